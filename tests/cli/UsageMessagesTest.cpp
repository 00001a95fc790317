// The nearest names offered for a misspelt option or command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UsageMessages.h"

namespace {

TEST(UsageMessages, NearestNames) {
    const std::vector<std::string> options = {"--help",   "--fps",  "--igap",  "--years",
                                              "--months", "--days", "--hours", "--minutes"};
    struct Case {
        const char* pszWord;
        std::vector<std::string> nearest;
    };
    const Case cases[] = {
        {"--dayz", {"--days"}},
        {"--DAYS", {"--days"}},         // letter case is no spelling fault
        {"--minute=5", {"--minutes"}},  // a value after "=" is not part of the name
        {"--ysear", {"--years"}},       // two neighbours swapped count once
        {"--fsp", {"--fps"}},
        {"--mo", {"--months"}},  // the one name that starts so
        {"--m", {}},             // too short to tell --months from --minutes
        {"--x", {}},             // three edits from --fps: not what was meant
        {"--", {}},
        {"--hourss", {"--hours"}},
        {"--ours", {"--hours"}},
    };
    for (const Case& c : cases) EXPECT_EQ(NearestNames(c.pszWord, options), c.nearest) << c.pszWord;
    // On a tie every nearest name is offered, in the order given.
    EXPECT_EQ(NearestNames("--fpz", {"--fps", "--fpx", "--fp"}),
              (std::vector<std::string>{"--fps", "--fpx", "--fp"}));
}

TEST(UsageMessages, EditDistance) {
    EXPECT_EQ(EditDistance("", "abc"), 3u);
    EXPECT_EQ(EditDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(EditDistance("ab", "ba"), 1u);
    EXPECT_EQ(EditDistance("Days", "dAYS"), 0u);
}

}  // namespace
