// A plan file too large is refused by its size before any of it is read: the bytes the process
// reads (Linux counts them in /proc/self/io) show it, whatever the machine's speed. The count
// also holds the runtime's own reads (Wine reads a few KiB of its own files now and then), so the
// bound is far above those and far below the 64 MiB that reading the file would count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CliApp.h"
#include "TempDir.h"

namespace {

// Bytes this process has asked read(2) and its kin for so far, or -1 where it is not counted.
long long BytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long n = 0;
    while (io >> key >> n)
        if (key == "rchar:") return n;
    return -1;
}

int RunPlan(const std::string& path, std::string& strErr) {
    const std::vector<const char*> argv = {"quorvex-cli", "plan", path.c_str()};
    std::istringstream in;
    std::ostringstream out, err;
    const int nStatus = RunQuorvexCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    strErr = err.str();
    return nStatus;
}

constexpr long long kFarBelowTheFile = 1 << 20;

TEST(PlanFileSize, LargeFileIsRefusedUnread) {
    if (BytesRead() < 0) GTEST_SKIP() << "this system does not count the bytes read";
    const CTempDir dir;
    const std::string path = dir.Write("large.json", "");
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    // Sparse files: no disk is used for what is never written.
    for (const std::uintmax_t nSize : {std::uintmax_t{64 << 20} + 1, std::uintmax_t{1} << 40}) {
        std::error_code error;
        std::filesystem::resize_file(file, nSize, error);
        if (error) continue;  // a file system that holds no file this large
        std::string strErr;
        const long long nBefore = BytesRead();
        const int nStatus = RunPlan(path, strErr);
        const long long nRead = BytesRead() - nBefore;
        EXPECT_EQ(nStatus, 2) << nSize;
        EXPECT_EQ(strErr, "quorvex-cli: \"" + path + "\" is larger than 64 MiB\n");
        EXPECT_LT(nRead, kFarBelowTheFile)
            << nSize << " bytes: " << nRead << " read before the refusal";
    }
}

}  // namespace
