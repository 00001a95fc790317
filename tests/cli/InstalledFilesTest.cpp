// Joining the programs' folder with the relative place of the installed documentation.
#include <gtest/gtest.h>

#include <string>

#include "InstalledFiles.h"
#include "Platform.h"

namespace {

// Written with "/"; the expected result is given the platform's separator before comparing.
std::string Native(std::string path) {
    for (char& c : path)
        if (c == '/') c = platform::kPathSeparator;
    return path;
}

TEST(InstalledFiles, JoinRelativePath) {
    struct Case {
        const char* pszFolder;
        const char* pszRelative;
        const char* pszExpected;
    };
    const Case cases[] = {
        // Debian's layout: the programs in a folder of lib/, the guide under share/doc.
        {"/usr/lib/x86_64-linux-gnu/quorvex/", "../../../share/doc/quorvex/site-plans.md",
         "/usr/share/doc/quorvex/site-plans.md"},
        {"/home/a/.local/lib/quorvex/", "../../share/doc/quorvex/site-plans.md",
         "/home/a/.local/share/doc/quorvex/site-plans.md"},
        // One folder for both, as on Windows and in the build tree.
        {"/opt/q/", "site-plans.md", "/opt/q/site-plans.md"},
        {"/opt/q/", "./site-plans.md", "/opt/q/site-plans.md"},
        {"/opt/q/", "doc//site-plans.md", "/opt/q/doc/site-plans.md"},
        // A folder name that merely starts with dots is a name.
        {"/opt/q/", "..doc/site-plans.md", "/opt/q/..doc/site-plans.md"},
        // More ".." than components stops at the root.
        {"/q/", "../../../site-plans.md", "/site-plans.md"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinRelativePath(Native(c.pszFolder), c.pszRelative), Native(c.pszExpected))
            << c.pszFolder << " + " << c.pszRelative;
    }
}

}  // namespace
