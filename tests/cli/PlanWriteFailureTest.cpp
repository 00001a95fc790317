// `quorvex-cli plan` writes its output as it is made; an output that fails part way (a disk that
// fills) still ends in status 1 with the reason, never in a silent success.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "CliApp.h"
#include "PlanDocument.h"

namespace {

/// Takes the first nRoom bytes written to it, then fails as a full disk does.
class CFillingBuffer : public std::streambuf {
public:
    explicit CFillingBuffer(std::size_t nRoom) : m_nRoom(nRoom) {}
    const std::string& Text() const { return m_text; }

protected:
    std::streamsize xsputn(const char* p, std::streamsize n) override {
        const auto nTaken = static_cast<std::streamsize>(
            std::min(static_cast<std::size_t>(n), m_nRoom - m_text.size()));
        m_text.append(p, static_cast<std::size_t>(nTaken));
        if (nTaken < n) errno = ENOSPC;
        return nTaken;
    }
    int_type overflow(int_type ch) override {
        if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
        const char c = traits_type::to_char_type(ch);
        return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
    }

private:
    const std::size_t m_nRoom;
    std::string m_text;
};

TEST(PlanWriteFailure, OutputThatFillsPartWayIsStatusOne) {
    std::string text = R"({"cameras": [)";
    for (int i = 0; i < 3000; ++i)
        text += std::string(i > 0 ? ", " : "") + R"({"name": "Camera group )" + std::to_string(i) +
                R"(", "bitrate_kbps": 4096, "retention_days": 30})";
    text += "]}";
    const PlanReadResult read = ReadPlanJson(text);
    ASSERT_TRUE(read.plan) << read.strError;
    const PlanFigures figures = ComputePlan(*read.plan);
    struct Form {
        const char* pszOption;
        std::string strWhole;
    };
    const Form forms[] = {
        {nullptr, WritePlanText(*read.plan, figures, false)},
        {"--json", WritePlanFiguresJson(*read.plan, figures)},
        {"--csv", WritePlanFiguresCsv(*read.plan, figures)},
    };
    // Room for the first piece and part of the second.
    constexpr std::size_t kRoom = kPlanPieceBytes * 3 / 2;
    for (const Form& form : forms) {
        ASSERT_GT(form.strWhole.size(), kRoom) << form.pszOption;
        std::vector<const char*> argv = {"quorvex-cli", "plan", "-"};
        if (form.pszOption) argv.push_back(form.pszOption);
        std::istringstream in(text);
        CFillingBuffer disk(kRoom);
        std::ostream out(&disk);
        std::ostringstream err;
        const int nStatus = RunQuorvexCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
        EXPECT_EQ(nStatus, 1) << argv.back();
        EXPECT_EQ(err.str(), "quorvex-cli: cannot write the output: No space left on device\n")
            << argv.back();
        EXPECT_TRUE(disk.Text() == form.strWhole.substr(0, kRoom)) << argv.back();
    }
}

}  // namespace
