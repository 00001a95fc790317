// Writes the plan fuzzer's dictionary: every key of the table of a plan's keys, every name a
// selection takes and every bound, each as a plan writes it, then the words of a file beside it.
// Made at build time, so that a new key reaches the fuzzer without a second list.
//     quorvex_plan_dict WORDS OUTPUT

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "PlanFields.h"

namespace {

// A dictionary entry: the token in double quotes, its own quotes and backslashes escaped.
std::string Entry(const std::string& token) {
    std::string entry = "\"";
    for (char ch : token) {
        if (ch == '"' || ch == '\\') entry += '\\';
        entry += ch;
    }
    return entry + "\"";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quorvex_plan_dict WORDS OUTPUT\n";
        return 2;
    }
    std::vector<std::string> tokens;
    std::set<std::string> seen;
    const auto add = [&](const std::string& token) {
        if (seen.insert(token).second) tokens.push_back(token);
    };
    for (const PlanObjectInfo& object : kPlanObjects) add(Quoted(object.key));
    for (const PlanField& field : kPlanFields) add(Quoted(field.key));
    for (const PlanField& field : kPlanFields) {
        for (int i = 0; i < PlanChoiceCount(field.choices); ++i)
            add(Quoted(PlanChoiceName(field.choices, i)));
        if (field.kind == PlanKind::Integer || field.kind == PlanKind::Thousandths) {
            add(PlanValueText(field, field.nLeast));
            add(PlanValueText(field, field.nMost));
        }
        if (field.kind == PlanKind::Time) {
            add(Quoted(PlanValueText(field, field.nLeast)));
            add(Quoted(PlanValueText(field, field.nMost)));
        }
        // Each day alone, every day, and a range that goes round the weekend.
        if (field.kind == PlanKind::Days) {
            for (std::int32_t d = 0; d < kDaysPerWeek; ++d)
                add(Quoted(PlanValueText(field, 1 << d)));
            add(Quoted(PlanValueText(field, kAllDays)));
            add(Quoted(std::string(DayName(kDaysPerWeek - 1)) + "-" + std::string(DayName(0))));
        }
    }

    std::ifstream words(argv[1], std::ios::binary);
    if (!words.is_open()) {
        std::cerr << "quorvex_plan_dict: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << "# Keys and words of a site plan, for libFuzzer's -dict option; made from the table of\n"
           "# the plan's keys (plan/PlanFields.h) and fuzz/plan-words.dict.\n";
    for (const std::string& token : tokens) out << Entry(token) << '\n';
    for (std::string line; std::getline(words, line);)
        if (!line.empty() && line[0] != '#') out << line << '\n';
    if (words.bad() || !out.flush()) {
        std::cerr << "quorvex_plan_dict: cannot read " << argv[1] << " or write " << argv[2]
                  << "\n";
        return 1;
    }
    return 0;
}
