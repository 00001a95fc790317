// Where the program finds itself: the executable's real path and its splitting into parts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ModulePath.h"
#include "Platform.h"

namespace {

// Each part keeps its own punctuation: the drive its colon, the directory its closing separator,
// the extension its dot. Nothing is dropped, so the four texts joined must equal path, and a new
// row has to be written that way.
struct SplitCase {
    const char* path;
    const char* drive;
    const char* dir;
    const char* name;
    const char* ext;
};

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

// The fields are compared one by one before the join, because the join alone would also hold for a
// split in the wrong place.
TEST_P(SplitPathTest, GivesDirectoryNameAndExtension) {
    const SplitCase& c = GetParam();
    const SplitPathParts parts = SplitPath(c.path);
    EXPECT_EQ(parts.strDrive, CString(c.drive));
    EXPECT_EQ(parts.strDir, CString(c.dir));
    EXPECT_EQ(parts.strFileName, CString(c.name));
    EXPECT_EQ(parts.strExt, CString(c.ext));
    // The parts joined give the path back.
    EXPECT_EQ(parts.strDrive + parts.strDir + parts.strFileName + parts.strExt, CString(c.path));
}

#ifdef _WIN32
// A share path has no drive, so server and share stay in the directory part. "C:x.exe" has a drive
// but no directory, and a path that ends in a separator has neither name nor extension.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTest,
    ::testing::Values(SplitCase{"C:\\Program Files\\Quorvex\\quorvex.exe",
                                "C:", "\\Program Files\\Quorvex\\", "quorvex", ".exe"},
                      // Both separators count, as the runtime's splitter takes them.
                      SplitCase{"D:/apps\\q.v1/app.bin", "D:", "/apps\\q.v1/", "app", ".bin"},
                      SplitCase{"\\\\server\\share\\x.exe", "", "\\\\server\\share\\", "x", ".exe"},
                      SplitCase{"C:\\用户\\程序\\quorvex.exe", "C:", "\\用户\\程序\\", "quorvex",
                                ".exe"},
                      SplitCase{"C:x.exe", "C:", "", "x", ".exe"},
                      SplitCase{"C:\\dir\\", "C:", "\\dir\\", "", ""},
                      SplitCase{"relative", "", "", "relative", ""},
                      SplitCase{"", "", "", "", ""}));

// The two characters of the drive are its letter and colon, so the test needs an executable
// started from a lettered drive. It also fixes the program's file name: a renamed test target must
// be renamed here too.
TEST(ModulePathTest, IsTheFullPathOfTheRunningExecutable) {
    const CString path = AfxGetModuleFileName();
    const SplitPathParts parts = SplitPath(path);
    EXPECT_EQ(parts.strDrive.GetLength(), 2) << path.str();
    EXPECT_EQ(parts.strFileName + parts.strExt, CString("quorvex_modulepath_tests.exe"));
    EXPECT_EQ(platform::GetPathKind(path), platform::PathKind::RegularFile);
}
#else
// No path here yields a drive, not even "C:/prog/x.exe", where "C:" stays in the directory. The
// extension starts at the last dot after the last separator: "b.c.d" gives "b.c" and ".d", the dot
// in "q.v1" does not count, and ".hidden" is all extension with an empty name.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitPathTest,
    ::testing::Values(SplitCase{"/usr/lib/quorvex/quorvex", "", "/usr/lib/quorvex/", "quorvex", ""},
                      SplitCase{"/quorvex", "", "/", "quorvex", ""},
                      SplitCase{"/opt/q.v1/app.bin", "", "/opt/q.v1/", "app", ".bin"},
                      SplitCase{"/opt/.hidden", "", "/opt/", "", ".hidden"},
                      SplitCase{"/a/b.c.d", "", "/a/", "b.c", ".d"},
                      // A backslash is part of a file name here, not a separator.
                      SplitCase{"/srv/share\\bin/x", "", "/srv/share\\bin/", "x", ""},
                      SplitCase{"C:/prog/x.exe", "", "C:/prog/", "x", ".exe"},
                      SplitCase{"/home/用户/程序/quorvex", "", "/home/用户/程序/", "quorvex", ""},
                      SplitCase{"/dir/", "", "/dir/", "", ""},
                      SplitCase{"relative", "", "", "relative", ""},
                      SplitCase{"", "", "", "", ""}));

TEST(ModulePathTest, IsTheRealPathOfTheRunningExecutable) {
    // With a null second argument realpath allocates the result itself, so the test owns it and
    // must free it.
    char* real = ::realpath("/proc/self/exe", nullptr);
    ASSERT_NE(real, nullptr);
    EXPECT_EQ(AfxGetModuleFileName(), CString(real));
    std::free(real);
}
#endif

}  // namespace
