// Files that are not INI text, or not files at all, in the place of an INI file: every lookup
// must come back (no hang, no crash) with the default, and memory must not grow with the file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "ProfileReader.h"
#include "ProfileString.h"
#include "TempDir.h"

namespace {

std::string Lookup(const std::string& path, const char* key = "k") {
    char buf[300];
    AfxGetPrivateProfileString("S", key, "<default>", buf, sizeof buf, path.c_str());
    return buf;
}

// Finds one key like the lookup does, and tells how much of the file it read to do so.
class CFindKey : public CProfileVisitor {
public:
    explicit CFindKey(std::string key) : m_key(std::move(key)) {}
    std::size_t SectionCap() const override { return 1; }
    std::size_t KeyCap() const override { return m_key.size(); }
    std::size_t ValueCap() const override { return 300; }
    Next OnSection(const CProfileField& name) override {
        return name.Kept() == "S" && name.IsWhole() ? Next::Take : Next::Stop;
    }
    Next OnKey(const CProfileField& key) override {
        return key.IsWhole() && key.Kept() == m_key ? Next::Take : Next::Skip;
    }
    Next OnValue(const CProfileField& value) override {
        found = std::string(value.Kept());
        return Next::Stop;
    }
    std::string found = "<none>";

private:
    std::string m_key;
};

long PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ProfileBadFile, MissingOrUnnamedFileGivesTheDefault) {
    CTempDir dir;
    EXPECT_EQ(Lookup(dir.Path() + "absent.ini"), "<default>");
    EXPECT_EQ(Lookup(""), "<default>");
    EXPECT_EQ(Lookup(dir.Path() + "no-such-folder/a.ini"), "<default>");
}

TEST(ProfileBadFile, FolderInPlaceOfTheFile) {
    CTempDir dir;
    std::filesystem::create_directory(dir.Path() + "Config.ini");
    EXPECT_EQ(Lookup(dir.Path() + "Config.ini"), "<default>");
}

TEST(ProfileBadFile, FifoIsNeverOpened) {
    // With nobody writing, opening a FIFO for reading would block for ever: the reader must not.
    CTempDir dir;
    const std::string path = dir.Path() + "fifo.ini";
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(Lookup(path), "<default>");
    CFindKey find("k");
    EXPECT_FALSE(ReadProfile(path.c_str(), find).bOpened);
}

TEST(ProfileBadFile, DevicesAreNeverRead) {
    // /dev/zero would never end; /dev/null is a device even though it reads as empty.
    for (const char* device : {"/dev/zero", "/dev/null", "/dev/urandom"}) {
        CFindKey find("k");
        const ProfileReadResult r = ReadProfile(device, find);
        EXPECT_FALSE(r.bOpened) << device;
        EXPECT_EQ(r.nBytesRead, 0u) << device;
        EXPECT_EQ(Lookup(device), "<default>") << device;
    }
}

TEST(ProfileBadFile, LinksAreFollowedToWhatTheyName) {
    CTempDir dir;
    const std::string target = dir.Write("real.ini", "[S]\nk=v\n");
    std::filesystem::create_symlink(target, dir.Path() + "good.ini");
    std::filesystem::create_symlink("/dev/zero", dir.Path() + "zero.ini");
    std::filesystem::create_symlink(dir.Path() + "gone.ini", dir.Path() + "dangling.ini");
    EXPECT_EQ(Lookup(dir.Path() + "good.ini"), "v");
    EXPECT_EQ(Lookup(dir.Path() + "zero.ini"), "<default>");
    EXPECT_EQ(Lookup(dir.Path() + "dangling.ini"), "<default>");
}

TEST(ProfileBadFile, UnreadableFile) {
    CTempDir dir;
    const std::string path = dir.Write("locked.ini", "[S]\nk=v\n");
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(Lookup(path), "<default>");
        return;
    }
    // Root reads whatever the mode says, so the lookup runs in a child that gives root up.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::access(path.c_str(), R_OK) == 0) {
            ::_exit(2);
        }
        ::_exit(Lookup(path) == "<default>" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2) GTEST_SKIP() << "cannot drop root privileges here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an unreadable file did not give the default";
}

TEST(ProfileBadFile, ReadErrorGivesTheDefault) {
    // A regular file whose first read fails (EIO): what even root cannot read.
    const char* path = "/proc/self/mem";
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode)) GTEST_SKIP() << "no " << path;
    CFindKey find("k");
    const ProfileReadResult r = ReadProfile(path, find);
    EXPECT_TRUE(r.bOpened);
    EXPECT_EQ(r.nBytesRead, 0u);
    EXPECT_EQ(find.found, "<none>");
    EXPECT_EQ(Lookup(path), "<default>");
}

TEST(ProfileBadFile, BinaryGarbageHidesNothingAfterIt) {
    std::mt19937 random(20261215);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) c = static_cast<char>(random());
    CTempDir dir;
    // Garbage alone, in any section position, gives the default...
    EXPECT_EQ(Lookup(dir.Write("g.ini", garbage)), "<default>");
    EXPECT_EQ(Lookup(dir.Write("g2.ini", "[S]\n" + garbage)), "<default>");
    // ...and a clean section after it is still read.
    EXPECT_EQ(Lookup(dir.Write("g3.ini", garbage + "\n[S]\nk=after\n")), "after");
}

TEST(ProfileBadFile, NulBytesAreOrdinaryBytesThatEndAText) {
    using namespace std::string_literals;
    CTempDir dir;
    EXPECT_EQ(Lookup(dir.Write("n1.ini", "\0\0\0\n[S]\nk=v\n"s)), "v");
    EXPECT_EQ(Lookup(dir.Write("n2.ini", "[S]\nk=a\0b\n"s)), "a");
    EXPECT_EQ(Lookup(dir.Write("n3.ini", "[S]\nk\0=v\nk=w\n"s)), "w");
    EXPECT_EQ(Lookup(dir.Write("n4.ini", "[S\0]\nk=v\n"s)), "<default>");
    EXPECT_EQ(Lookup(dir.Write("n5.ini", std::string(100000, '\0'))), "<default>");
}

TEST(ProfileBadFile, InvalidUtf8IsPassedThrough) {
    CTempDir dir;
    const std::string path =
        dir.Write("u.ini", "[S]\n\xC0\xAF=x\nk=\xED\xA0\x80 \xF8\x88\x80\x80\x80\nj=\xE2\x82\n");
    EXPECT_EQ(Lookup(path), "\xED\xA0\x80 \xF8\x88\x80\x80\x80");
    EXPECT_EQ(Lookup(path, "\xC0\xAF"), "x");
    EXPECT_EQ(Lookup(path, "j"), "\xE2\x82");
}

class ProfileHugeFile : public ::testing::Test {
protected:
    // A sparse file: hundreds of megabytes long, but next to no disk space or time to create.
    std::string MakeSparse(const std::string& head, std::uint64_t nHole, const std::string& tail) {
        const std::string path = m_dir.Write("huge.ini", head);
        const int fd = ::open(path.c_str(), O_WRONLY);
        EXPECT_GE(fd, 0);
        EXPECT_EQ(::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(head.size() + nHole)),
                  static_cast<ssize_t>(tail.size()));
        ::close(fd);
        return path;
    }
    static constexpr std::uint64_t kHole = 512ull << 20;
    CTempDir m_dir;
};

TEST_F(ProfileHugeFile, FoundAnswerStopsTheReading) {
    const std::string path = MakeSparse("[S]\nk=early\n", kHole, "\nlate=1\n");
    CFindKey find("k");
    const ProfileReadResult r = ReadProfile(path.c_str(), find);
    EXPECT_EQ(find.found, "early");
    EXPECT_LE(r.nBytesRead, 64u * 1024) << "read on after the answer was known";
    EXPECT_EQ(Lookup(path), "early");
}

TEST_F(ProfileHugeFile, EndOfTheSectionStopsTheReading) {
    const std::string path = MakeSparse("[S]\nk=1\n[T]\n", kHole, "\n");
    CFindKey find("absent");
    const ProfileReadResult r = ReadProfile(path.c_str(), find);
    EXPECT_EQ(find.found, "<none>");
    EXPECT_LE(r.nBytesRead, 64u * 1024);
}

TEST_F(ProfileHugeFile, AnswerBehindTheHoleIsFoundInBoundedMemory) {
    // The hole is one line of NUL bytes inside the section: a reader that keeps whole lines, or
    // the whole file, grows by hundreds of megabytes here.
    const long nPeakBefore = PeakRssKb();
    const std::string path = MakeSparse("[S]\n", kHole, "\nk=late\n");
    EXPECT_EQ(Lookup(path), "late");
    const long nGrowthKb = PeakRssKb() - nPeakBefore;
    EXPECT_LT(nGrowthKb, 64 * 1024) << "peak memory grew by " << nGrowthKb << " KB";
}

}  // namespace
