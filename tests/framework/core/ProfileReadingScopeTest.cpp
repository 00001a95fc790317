// A reading scope: lookups inside it read the file once, as it was when the scope began; outside
// it, and for any file it does not hold, every lookup reads the file anew.

#include <gtest/gtest.h>

#include <string>

#include "ProfileReadingScope.h"
#include "ProfileString.h"
#include "TempDir.h"

namespace {

// A result of "<default>" means that the key was not found. Values longer than 63 bytes would come
// back cut, so the tests keep them short.
std::string Lookup(const std::string& path, const char* key) {
    char buf[64];
    AfxGetPrivateProfileString("S", key, "<default>", buf, sizeof buf, path.c_str());
    return buf;
}

TEST(ProfileReadingScope, LookupsSeeTheFileAsItWasWhenTheScopeBegan) {
    CTempDir dir;
    const std::string path = dir.Write("a.lang", "[S]\nk=old\nj=kept\n");
    {
        const CProfileReadingScope reading(path.c_str());
        // The rewrite comes after the scope has begun and also removes j, so both "old" and "kept"
        // can only come from the held bytes.
        dir.Write("a.lang", "[S]\nk=new\n");
        EXPECT_EQ(Lookup(path, "k"), "old");
        EXPECT_EQ(Lookup(path, "j"), "kept");
        EXPECT_EQ(Lookup(path, "missing"), "<default>");
    }
    // The scope has ended with its block, so the same path now gives what is on disk, where j no
    // longer exists.
    EXPECT_EQ(Lookup(path, "k"), "new");
    EXPECT_EQ(Lookup(path, "j"), "<default>");
}

TEST(ProfileReadingScope, OtherFilesAreReadAnew) {
    CTempDir dir;
    const std::string held = dir.Write("held.lang", "[S]\nk=held\n");
    const std::string other = dir.Write("other.lang", "[S]\nk=one\n");
    // The scope holds one path only. The rewrite of the other file must show although a scope is
    // alive.
    const CProfileReadingScope reading(held.c_str());
    dir.Write("other.lang", "[S]\nk=two\n");
    EXPECT_EQ(Lookup(other, "k"), "two");
    EXPECT_EQ(Lookup(held, "k"), "held");
}

TEST(ProfileReadingScope, AFileItCouldNotHoldIsReadAtEveryLookup) {
    CTempDir dir;
    const std::string missing = dir.Path() + "late.lang";
    // The semicolons form one comment line of kMaxHeld bytes. With the 10 bytes before it and the
    // line end after it the file is kMaxHeld + 11 bytes long, just too large to be held, while k
    // can still be looked up.
    const std::string large = dir.Write(
        "large.lang", "[S]\nk=one\n" + std::string(CProfileReadingScope::kMaxHeld, ';') + "\n");
    const CProfileReadingScope readingMissing(missing.c_str());
    const CProfileReadingScope readingLarge(large.c_str());

    // Both scopes stay alive to the end of the test, so each changed answer below comes from a new
    // reading of the file and not from the end of a scope.
    EXPECT_EQ(Lookup(missing, "k"), "<default>");
    dir.Write("late.lang", "[S]\nk=here\n");
    EXPECT_EQ(Lookup(missing, "k"), "here");

    EXPECT_EQ(Lookup(large, "k"), "one");
    dir.Write("large.lang", "[S]\nk=two\n");
    EXPECT_EQ(Lookup(large, "k"), "two");
}

TEST(ProfileReadingScope, TheInnermostScopeAnswersAndTheOuterOneComesBack) {
    CTempDir dir;
    const std::string path = dir.Write("a.lang", "[S]\nk=first\n");
    const CProfileReadingScope outer(path.c_str());
    dir.Write("a.lang", "[S]\nk=second\n");
    {
        // The inner scope reads the file at its own start, when it already says "second", and does
        // not take over the outer scope's bytes.
        const CProfileReadingScope inner(path.c_str());
        EXPECT_EQ(Lookup(path, "k"), "second");
    }
    // The disk still says "second" here, so "first" proves that the outer scope kept its bytes
    // while the inner one answered.
    EXPECT_EQ(Lookup(path, "k"), "first");
}

}  // namespace
