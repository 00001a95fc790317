// A plan file or a language file too large is refused by its size before any of it is read: the
// bytes the process reads (Linux counts them in /proc/self/io) show it, whatever the machine's
// speed. The count also holds the runtime's own reads (Wine reads a few KiB of its own files now
// and then), so the bound is far above those and far below the size that reading the file would
// count.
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

struct CliRun {
    int nStatus;
    std::string out;
    std::string err;
};

CliRun RunCli(const std::vector<std::string>& args) {
    std::vector<const char*> argv = {"quorvex-cli"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::istringstream in;
    std::ostringstream out, err;
    const int nStatus = RunQuorvexCli(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {nStatus, out.str(), err.str()};
}

constexpr long long kFarBelowTheFile = 1 << 20;

TEST(FileSizeLimit, LargeFileIsRefusedUnread) {
    if (BytesRead() < 0) GTEST_SKIP() << "this system does not count the bytes read";
    const CTempDir dir;
    const std::string plan = dir.Write("large.json", "");
    const std::string language = dir.Write("English.lang", "");
    struct Row {
        const std::string& path;
        std::vector<std::string> args;
        int nStatus;
        std::string out;  // standard output, then standard error
        std::string err;
    };
    const Row rows[] = {
        {plan, {"plan", plan}, 2, "", "quorvex-cli: \"" + plan + "\" is larger than 64 MiB\n"},
        {language,
         {"lang-check", "--dir", dir.Path()},
         2,
         "Config.ini: not found, so the language is English\nlanguage file: " + language +
             "\nnot checked: the file is larger than 1 MiB, the most a language file may be\n",
         ""},
    };
    for (const Row& row : rows) {
        const std::filesystem::path file(std::u8string(row.path.begin(), row.path.end()));
        // Sparse files: no disk is used for what is never written.
        for (const std::uintmax_t nSize : {std::uintmax_t{64 << 20} + 1, std::uintmax_t{1} << 40}) {
            std::error_code error;
            std::filesystem::resize_file(file, nSize, error);
            if (error) continue;  // a file system that holds no file this large
            const long long nBefore = BytesRead();
            const CliRun run = RunCli(row.args);
            const long long nRead = BytesRead() - nBefore;
            EXPECT_EQ(run.nStatus, row.nStatus) << row.args[0] << " " << nSize;
            EXPECT_EQ(run.out, row.out);
            EXPECT_EQ(run.err, row.err);
            EXPECT_LT(nRead, kFarBelowTheFile) << row.args[0] << ", " << nSize
                                               << " bytes: " << nRead << " read before the refusal";
        }
        std::filesystem::resize_file(file, 0);
    }
}

}  // namespace
