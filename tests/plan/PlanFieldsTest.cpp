// The table of a plan's keys against what is made from it and what is written after it: each key
// read and written back at its least, its default and its most, refused beyond them; the guide's
// and the manual page's lists of keys; the page's labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PlanDocument.h"
#include "PlanFields.h"
#include "TextHelpers.h"
#include "WebPageLanguageKeys.h"

namespace {

// The keys of one object of a plan, as written, in order.
using Members = std::vector<std::pair<std::string, std::string>>;

void Set(Members& members, const std::string& key, const std::string& literal) {
    for (auto& [k, v] : members)
        if (k == key) {
            v = literal;
            return;
        }
    members.emplace_back(key, literal);
}

void Remove(Members& members, const std::string& key) {
    std::erase_if(members, [&](const auto& member) { return member.first == key; });
}

std::string ObjectText(const Members& members) {
    std::string text = "{";
    for (const auto& [key, literal] : members)
        text += (text.size() > 1 ? ", \"" : "\"") + key + "\": " + literal;
    return text + "}";
}

// A segment of a timetable that records on motion, as its share requires.
const Members kEventsSegment{{"record", "\"events\""}, {"event_percent", "50"}};

// A plan around one object: a group by the camera's bit rate or by the selections (NTSC, so that
// every frame rate is taken, at 1 frame a second, which every standard takes), and the storage;
// a segment of a timetable is the group's only one, beside an events segment on sundays when
// the key keeps events apart.
struct PlanAround {
    Members group{{"bitrate_kbps", "1000"}, {"retention_days", "30"}};
    Members storage;
    Members segment;
    bool bSchedule = false;
    std::string otherSegments;  // after the segment, with a comma before each

    explicit PlanAround(const PlanField& field) {
        if (field.family == PlanFamily::Selections)
            group = {{"standard", "\"NTSC\""},
                     {"resolution", "\"1080P\""},
                     {"quality", "\"Good\""},
                     {"fps", "1"},
                     {"retention_days", "30"}};
        if (field.object == PlanObject::Storage) storage = {{"disk_tb", "8"}};
        bSchedule = field.object == PlanObject::Segment || field.key == "event_retention_days";
        if (field.key == "event_retention_days") {
            segment = {{"on", "\"mon-sat\""}};
            otherSegments = ", {\"on\": \"sun\", \"record\": \"events\", \"event_percent\": 5}";
        }
        if (field.object == PlanObject::Segment && field.key == "event_percent")
            segment = kEventsSegment;
    }
    Members& Holder(const PlanField& field) {
        if (field.object == PlanObject::Segment) return segment;
        return field.object == PlanObject::Storage ? storage : group;
    }
    // Sets a key of the object; a segment recording events gets its share.
    void Set(const PlanField& field, const std::string& literal) {
        ::Set(Holder(field), std::string(field.key), literal);
        if (field.object == PlanObject::Segment && literal == "\"events\"")
            ::Set(segment, "event_percent", "50");
    }
    std::string Text() const {
        Members withSchedule = group;
        if (bSchedule)
            ::Set(withSchedule, "schedule", "[" + ObjectText(segment) + otherSegments + "]");
        return "{\"cameras\": [" + ObjectText(withSchedule) +
               "], \"storage\": " + (storage.empty() ? "null" : ObjectText(storage)) + "}";
    }
};

// A timetable of n segments that do not overlap: each on a day of its own, or at an hour of its
// own of that day.
std::string SegmentsLiteral(std::int64_t n) {
    std::string text = "[";
    for (std::int64_t i = 0; i < n; ++i) {
        const std::string from = TimeOfDayText(static_cast<std::int32_t>(i / 7 * 20));
        const std::string to = TimeOfDayText(static_cast<std::int32_t>(i / 7 * 20 + 10));
        text += std::string(i > 0 ? ", " : "") + "{\"on\": \"" +
                std::string(DayName(static_cast<std::int32_t>(i % 7))) + "\", \"from\": \"" + from +
                "\", \"to\": \"" + to + "\"}";
    }
    return text + "]";
}

// A value of the table's as JSON.
std::string Literal(const PlanField& field, std::int64_t n) {
    switch (field.kind) {
        case PlanKind::Text:
            return "\"" + std::string(static_cast<std::size_t>(n), 'x') + "\"";
        case PlanKind::Selection:
            return "\"" + std::string(PlanChoiceName(field.choices, static_cast<int>(n))) + "\"";
        case PlanKind::Thousandths:
            return ThousandthsText(n);
        case PlanKind::Time:
        case PlanKind::Days:
            return "\"" + PlanValueText(field, n) + "\"";
        case PlanKind::Segments:
            return SegmentsLiteral(n);
        case PlanKind::Integer:
            break;
    }
    return std::to_string(n);
}

// Index of a selection's last choice; a text's "least" is the empty text.
std::int64_t Least(const PlanField& field) {
    return field.kind == PlanKind::Selection || field.kind == PlanKind::Text ? 0 : field.nLeast;
}
std::int64_t Most(const PlanField& field) {
    return field.kind == PlanKind::Selection ? PlanChoiceCount(field.choices) - 1 : field.nMost;
}

// A list of n values from the least on: distinct, as a list must be.
std::string ListLiteral(const PlanField& field, std::size_t n) {
    std::string text = "[";
    const std::size_t nChoices = field.kind == PlanKind::Selection
                                     ? static_cast<std::size_t>(PlanChoiceCount(field.choices))
                                     : n;
    for (std::size_t i = 0; i < n; ++i)
        text += (i > 0 ? ", " : "") +
                Literal(field, Least(field) + static_cast<std::int64_t>(i % nChoices));
    return text + "]";
}

struct Case {
    std::string what, literal;
};

// Each key read at its least, its default and its most (a list key also as a list of one and
// of the most values): what is read differs from the plan without the key unless the value is
// the default, and writing the plan and reading it again gives the same plan, so a writer that
// leaves a key out, or a reader that ignores one, fails here.
TEST(PlanFields, EachKeyReadAndWrittenAtItsLeastDefaultAndMost) {
    for (const PlanField& field : kPlanFields) {
        const std::string key(field.key);
        std::vector<Case> cases{{"least", Literal(field, Least(field))},
                                {"most", Literal(field, Most(field))}};
        if (field.presence == PlanPresence::Default)
            cases.push_back({"default", Literal(field, field.nDefault)});
        if (field.nMaxItems > 1) {
            cases.push_back({"a list of one", ListLiteral(field, 1)});
            const std::size_t nMost =
                field.kind == PlanKind::Selection
                    ? std::min(field.nMaxItems,
                               static_cast<std::size_t>(PlanChoiceCount(field.choices)))
                    : field.nMaxItems;
            cases.push_back({"the longest list", ListLiteral(field, nMost)});
        }
        const std::string defaultLiteral =
            field.presence == PlanPresence::Default ? Literal(field, field.nDefault) : "";

        PlanAround without(field);
        Remove(without.Holder(field), key);
        const PlanReadResult plain = ReadPlanJson(without.Text());
        // A segment's share is required when it records events, as the one around it does.
        const bool bRequiredHere = field.presence == PlanPresence::Required ||
                                   (field.object == PlanObject::Segment && key == "event_percent");

        std::vector<SitePlan> read;
        for (const Case& c : cases) {
            PlanAround around(field);
            around.Set(field, c.literal);
            SCOPED_TRACE(key + " at its " + c.what + ": " + around.Text());
            const PlanReadResult first = ReadPlanJson(around.Text());
            ASSERT_TRUE(first.plan) << first.strError;
            if (!bRequiredHere) {
                ASSERT_TRUE(plain.plan) << plain.strError;
                EXPECT_EQ(*first.plan == *plain.plan, c.literal == defaultLiteral)
                    << "the plan without " << key << " reads as with " << c.literal;
            }
            const std::string written = WritePlanJson(*first.plan);
            const PlanReadResult again = ReadPlanJson(written);
            ASSERT_TRUE(again.plan) << again.strError;
            EXPECT_TRUE(*again.plan == *first.plan) << "written:\n" << written;
            read.push_back(*first.plan);
        }
        EXPECT_FALSE(read[0] == read[1]) << key << ": its least and its most read alike";
    }
}

// Beyond its bounds each key is refused, naming it: below the least, above the most, a name not
// in its catalogue, a text too long, a list too long.
TEST(PlanFields, EachKeyRefusedBeyondItsBounds) {
    for (const PlanField& field : kPlanFields) {
        const std::string key(field.key);
        std::vector<std::string> beyond;
        switch (field.kind) {
            case PlanKind::Integer:
            case PlanKind::Thousandths:
                beyond = {Literal(field, field.nLeast - 1), Literal(field, field.nMost + 1)};
                break;
            case PlanKind::Text:
                beyond = {Literal(field, field.nMost + 1)};
                break;
            case PlanKind::Selection:
                beyond = {"\"" + std::string(PlanChoiceName(field.choices, 0)) + "x\""};
                break;
            case PlanKind::Time:
                // Only 00:00 to 24:00 are times of day at all.
                for (const std::int64_t n : {field.nLeast - 1, field.nMost + 1})
                    if (n >= 0 && n <= kMinutesPerDay) beyond.push_back(Literal(field, n));
                beyond.push_back("\"7:00\"");
                break;
            case PlanKind::Days:
                beyond = {"\"mon-fry\"", "[\"mon-wed\", \"tue\"]", "[\"all\"]", "[]"};
                break;
            case PlanKind::Segments:
                beyond = {Literal(field, field.nLeast - 1), Literal(field, field.nMost + 1)};
                break;
        }
        if (field.nMaxItems > 1) beyond.push_back(ListLiteral(field, field.nMaxItems + 1));
        for (const std::string& literal : beyond) {
            PlanAround around(field);
            around.Set(field, literal);
            SCOPED_TRACE(around.Text());
            const PlanReadResult read = ReadPlanJson(around.Text());
            EXPECT_FALSE(read.plan);
            EXPECT_NE(read.strError.find(key), std::string::npos) << read.strError;
        }
    }
}

std::string SourceFile(const std::string& path) {
    std::ifstream file(std::string(QUORVEX_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// 100000 as the guide writes it: "100,000".
std::string Grouped(std::int64_t n) {
    std::string digits = std::to_string(n);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

std::set<std::string> TableKeys(PlanObject object) {
    std::set<std::string> keys;
    for (const PlanField& field : kPlanFields)
        if (field.object == object) keys.emplace(field.key);
    return keys;
}

// The guide's table of an object's keys: each row's cells, by key.
std::vector<std::vector<std::string>> GuideRows(const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    bool bInside = false;
    for (const std::string& line : Lines(SourceFile("docs/site-plans.md"))) {
        if (line.starts_with("#")) bInside = line == heading;
        if (!bInside || !line.starts_with("| `")) continue;
        std::vector<std::string> cells;
        std::size_t nAt = 1;
        for (std::size_t nBar; (nBar = line.find(" |", nAt)) != std::string::npos; nAt = nBar + 2)
            cells.push_back(line.substr(nAt + 1, nBar - nAt - 1));
        cells[0] = cells[0].substr(1, cells[0].size() - 2);  // the key without its backticks
        rows.push_back(cells);
    }
    return rows;
}

// The guide lists every key of each object, with the table's bounds and default.
TEST(PlanFields, GuideListsEveryKeyWithItsBoundsAndDefault) {
    const std::pair<PlanObject, const char*> sections[] = {
        {PlanObject::Group, "### A camera group"},
        {PlanObject::Segment, "### A segment of a timetable"},
        {PlanObject::Storage, "### The storage"}};
    for (const auto& [object, heading] : sections) {
        SCOPED_TRACE(heading);
        std::set<std::string> keys;
        for (const std::vector<std::string>& row : GuideRows(heading)) {
            ASSERT_EQ(row.size(), 4u) << row[0];
            keys.insert(row[0]);
            const PlanField* field = FindPlanField(object, row[0]);
            if (field == nullptr) continue;  // named below
            const std::string& values = row[1];
            const std::string& byDefault = row[2];
            SCOPED_TRACE(row[0] + " | " + values + " | " + byDefault);
            const PlanField* dependency = PlanDependency(*field);
            if (field->kind == PlanKind::Integer && field->mostFor != nullptr) {
                for (int i = 0; i < PlanChoiceCount(dependency->choices); ++i)
                    EXPECT_NE(values.find(
                                  Grouped(field->nLeast) + " to " + Grouped(field->mostFor(i)) +
                                  " (" + std::string(PlanChoiceName(dependency->choices, i)) + ")"),
                              std::string::npos);
            } else if (field->kind == PlanKind::Integer && field->leastFor != nullptr) {
                EXPECT_NE(values.find("at most " + Grouped(field->nMost)), std::string::npos);
            } else if (field->kind == PlanKind::Integer) {
                EXPECT_TRUE(
                    values.starts_with(Grouped(field->nLeast) + " to " + Grouped(field->nMost)));
            } else if (field->kind == PlanKind::Thousandths) {
                EXPECT_NE(values.find("at most " + Grouped(field->nMost / 1000) + ", at most 3 " +
                                      "decimals"),
                          std::string::npos);
            } else if (field->kind == PlanKind::Time) {
                EXPECT_TRUE(values.starts_with("`" + PlanValueText(*field, field->nLeast) +
                                               "` to `" + PlanValueText(*field, field->nMost) +
                                               "`"));
            } else if (field->kind == PlanKind::Days) {
                EXPECT_TRUE(values.starts_with("`" + PlanValueText(*field, kAllDays) + "`"));
            } else if (field->kind == PlanKind::Segments) {
                EXPECT_NE(values.find(Grouped(field->nLeast) + " to " + Grouped(field->nMost)),
                          std::string::npos);
            } else if (field->kind == PlanKind::Text) {
                EXPECT_NE(values.find("up to " + Grouped(field->nMost) + " characters"),
                          std::string::npos);
            } else if (dependency == nullptr) {
                for (int i = 0; i < PlanChoiceCount(field->choices); ++i)
                    EXPECT_NE(
                        values.find("`" + std::string(PlanChoiceName(field->choices, i)) + "`"),
                        std::string::npos);
            }
            if (field->nMaxItems > 1) {
                EXPECT_NE(values.find("or a list of 1 to " + std::to_string(field->nMaxItems)),
                          std::string::npos);
            }
            if (field->presence == PlanPresence::Default) {
                EXPECT_EQ(byDefault, field->kind == PlanKind::Integer
                                         ? Grouped(field->nDefault)
                                         : "`" + PlanValueText(*field, field->nDefault) + "`");
            }
            if (field->presence == PlanPresence::Required) {
                EXPECT_TRUE(byDefault.starts_with("required"));
            }
        }
        EXPECT_EQ(keys, TableKeys(object));
    }
}

// The manual page names every key in its paragraph on the plan, in bold.
TEST(PlanFields, ManualPageNamesEveryKey) {
    std::set<std::string> named;
    bool bInside = false;
    for (const std::string& line : Lines(SourceFile("packaging/man/quorvex-cli.1.in"))) {
        if (line.starts_with("The plan is an object with")) bInside = true;
        if (line.starts_with("A key the plan does not know")) bInside = false;
        if (!bInside) continue;
        for (const char* pszMacro : {".B ", ".BR "})
            if (line.starts_with(pszMacro)) {
                const std::string word = line.substr(std::string(pszMacro).size());
                named.insert(word.substr(0, word.find(' ')));
            }
    }
    std::set<std::string> keys;
    for (const PlanObjectInfo& object : kPlanObjects) {
        keys.emplace(object.key);
        for (const std::string& key : TableKeys(object.object)) keys.insert(key);
    }
    EXPECT_EQ(named, keys);
}

// Each key's label is a text of the page that every language file is checked for.
TEST(PlanFields, LabelsAreCheckedLanguageKeys) {
    std::set<std::string_view> labels;
    for (const PlanField& field : kPlanFields) {
        EXPECT_NE(std::find(kCheckedLanguageKeys.begin(), kCheckedLanguageKeys.end(), field.label),
                  kCheckedLanguageKeys.end())
            << field.key << ": " << field.label;
        EXPECT_TRUE(labels.insert(field.label).second) << field.label << " labels two keys";
    }
}

}  // namespace
