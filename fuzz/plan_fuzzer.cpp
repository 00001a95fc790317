// libFuzzer entry for the plan reader: whatever the text, reading never fails other than by a
// refusal of one line, an accepted plan is JSON as the JSON library reads it whole (the reader
// hands the library the text through its own pass over the tokens), and it computes, prints,
// and comes back from its canonical JSON as the same plan, written the same way.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "PlanDocument.h"

namespace {

[[noreturn]] void Fail(const char* pszWhat, const std::string& detail) {
    std::fprintf(stderr, "plan reader: %s\n%s\n", pszWhat, detail.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const PlanReadResult read = ReadPlanJson(text);
    if (!read.plan) {
        if (read.strError.empty()) Fail("refused without a reason", std::string(text));
        if (read.strError.find('\n') != std::string::npos)
            Fail("a refusal of more than one line", read.strError);
        return 0;
    }
    if (!read.strError.empty()) Fail("a plan and a refusal at once", read.strError);
    if (!nlohmann::json::accept(text)) Fail("a plan accepted that is not JSON", std::string(text));
    const PlanFigures figures = ComputePlan(*read.plan);
    WritePlanText(*read.plan, figures, false);
    WritePlanText(*read.plan, figures, true);
    WritePlanFiguresJson(*read.plan, figures);
    WritePlanFiguresCsv(*read.plan, figures);

    const std::string canonical = WritePlanJson(*read.plan);
    const PlanReadResult again = ReadPlanJson(canonical);
    if (!again.plan) Fail("its canonical form is refused", again.strError + "\n" + canonical);
    if (!(*again.plan == *read.plan)) Fail("its canonical form reads as another plan", canonical);
    if (WritePlanJson(*again.plan) != canonical) Fail("its canonical form moves", canonical);
    if (WritePlanFiguresJson(*again.plan, ComputePlan(*again.plan)) !=
        WritePlanFiguresJson(*read.plan, figures))
        Fail("its canonical form computes otherwise", canonical);
    return 0;
}
