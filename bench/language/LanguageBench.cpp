// Lookups as the window makes them at start-up, and lookups through a huge sparse file.
// Run: quorvex_language_bench [--benchmark_filter=...]; peak_rss_MB is the process's high-water
// mark after the benchmark, so run a huge-file benchmark alone to read its own figure.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MultiLanguage.h"
#include "ProfileString.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder holding Config.ini and one shipped language file.
class CBenchFolder {
public:
    explicit CBenchFolder(const std::string& language) {
        char pattern[] = "/tmp/quorvex-bench-XXXXXX";
        m_path = std::string(::mkdtemp(pattern)) + "/";
        fs::copy_file(std::string(QUORVEX_SHIPPED_LANGUAGES) + "/" + language + ".lang",
                      m_path + language + ".lang");
        const std::string config = "[themes]\nSolution=" + language + "\n";
        WriteFile(m_path + "Config.ini", config);
    }
    ~CBenchFolder() { fs::remove_all(m_path); }
    const std::string& Path() const { return m_path; }
    static void WriteFile(const std::string& path, const std::string& bytes) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::write(fd, bytes.data(), bytes.size()) < 0) std::abort();
        ::close(fd);
    }

private:
    std::string m_path;
};

// The window's start-up lookups, in its order: caption, 14 labels, 11 empty lists, the empty
// figure field, the button, then the six quality grades.
std::vector<CString> StartupKeys() {
    std::vector<CString> keys = {"Quorvex.Title",  "Quorvex.Resolution",  "Quorvex.Quality",
                                 "Quorvex.FPS",    "Quorvex.VideoFormat", "Quorvax.Space2",
                                 "Quorvex.Year",   "Quorvex.Month",       "Quorvex.Day",
                                 "Quorvex.Hour",   "Quorvex.Min",         CString('-', 77),
                                 "Quorvax.Space1", "Quorvex.IGap",        "Quorvex.Video"};
    for (int i = 0; i < 12; ++i) keys.emplace_back("");
    keys.emplace_back("Quorvax.Calculate");
    for (const char* grade : {"Quorvex.Worst", "Quorvex.Worse", "Quorvex.General", "Quorvex.Good",
                              "Quorvex.Better", "Quorvex.Excellent"}) {
        keys.emplace_back(grade);
    }
    return keys;
}

double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_StartupLookups(benchmark::State& state, const char* language) {
    CBenchFolder folder(language);
    const std::vector<CString> keys = StartupKeys();
    CMultiLanguage::InitLanguage(folder.Path().c_str());
    for (auto _ : state) {
        for (const CString& key : keys) benchmark::DoNotOptimize(CMultiLanguage::Translate(key));
    }
    state.counters["lookups"] = static_cast<double>(keys.size());
}
BENCHMARK_CAPTURE(BM_StartupLookups, English, "English")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StartupLookups, SimplifiedChinese, "SimplifiedChinese")
    ->Unit(benchmark::kMicrosecond);

void BM_InitLanguage(benchmark::State& state) {
    CBenchFolder folder("English");
    for (auto _ : state) CMultiLanguage::InitLanguage(folder.Path().c_str());
}
BENCHMARK(BM_InitLanguage)->Unit(benchmark::kMicrosecond);

// A sparse file of 512 MB: the entry either before the hole (found at once) or after it.
void BM_HugeFile(benchmark::State& state, bool bAfterHole) {
    constexpr off_t kHole = 512LL << 20;
    CBenchFolder folder("English");
    const std::string path = folder.Path() + "Huge.lang";
    const std::string head = bAfterHole ? "[String]\n" : "[String]\nQuorvex.Title=early\n";
    CBenchFolder::WriteFile(path, head);
    const int fd = ::open(path.c_str(), O_WRONLY);
    const std::string tail = "\nQuorvex.Title=late\n";
    if (::pwrite(fd, tail.data(), tail.size(), static_cast<off_t>(head.size()) + kHole) < 0) {
        std::abort();
    }
    ::close(fd);
    char buf[kLanguageTextBufferSize];
    for (auto _ : state) {
        AfxGetPrivateProfileString("String", "Quorvex.Title", "", buf, sizeof buf, path.c_str());
        benchmark::DoNotOptimize(buf);
    }
    state.counters["peak_rss_MB"] = PeakRssMb();
    state.counters["file_MB"] = static_cast<double>(kHole + head.size() + tail.size()) / (1 << 20);
}
BENCHMARK_CAPTURE(BM_HugeFile, EntryFirst, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_HugeFile, EntryAfter512MB, true)->Unit(benchmark::kMillisecond);

// 64 MB of short entries in the section, ended by LF or by lone CR, and the key missing: the
// whole section is read, line by line.
void BM_ManyLines(benchmark::State& state, const char* eol) {
    CBenchFolder folder("English");
    const std::string path = folder.Path() + "Many.lang";
    std::string text = std::string("[String]") + eol;
    const std::string line = std::string("Quorvex.Other=some text") + eol;
    while (text.size() < (64u << 20)) text += line;
    CBenchFolder::WriteFile(path, text);
    char buf[kLanguageTextBufferSize];
    for (auto _ : state) {
        AfxGetPrivateProfileString("String", "Quorvex.Title", "", buf, sizeof buf, path.c_str());
        benchmark::DoNotOptimize(buf);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK_CAPTURE(BM_ManyLines, LF, "\n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManyLines, CR, "\r")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ManyLines, CRLF, "\r\n")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
