// `quorvex-cli estimate --batch` on 1,000,000 lines, run as the program it is: its input from a
// file, or through a pipe that this benchmark fills in writes of 64 KiB as a producing program
// would; its output read back through a pipe and checked against the estimate. Real time is the
// figure (the work is done in the child process); the child's own CPU time is the counter
// cli_cpu_ms, and out_reads the number of reads that took its output, which shows whether the
// answers leave in large pieces or line by line.
//
//     quorvex_batch_bench [--cli PATH] [benchmark flags]
//
// --cli runs another build of the program (an older one, to compare).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "StorageEstimate.h"

extern char** environ;

namespace {

constexpr int kLines = 1'000'000;
constexpr std::size_t kPipeWrite = std::size_t{1} << 16;

std::string g_cliPath = QUORVEX_CLI_PATH;
std::string g_inputPath;  // the input file once written, removed at the end

struct Batch {
    std::string input;
    std::string expected;  // the answers, computed here by the estimate itself
    std::string inputPath;
};

// Requests spread over every list, half of the lines ending in CR LF.
const Batch& TheBatch() {
    static const Batch batch = [] {
        Batch b;
        std::mt19937 random(3);
        char line[128];
        for (int i = 0; i < kLines; ++i) {
            const EstimateRequest r{
                static_cast<int>(random() % 2),  static_cast<int>(random() % 2),
                static_cast<int>(random() % 32), static_cast<int>(random() % 6),
                static_cast<int>(random() % 25), static_cast<int>(random() % 11),
                static_cast<int>(random() % 6),  static_cast<int>(random() % 13),
                static_cast<int>(random() % 32), static_cast<int>(random() % 25),
                static_cast<int>(random() % 61)};
            std::snprintf(line, sizeof line, "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d%s", r.nVideoStandard,
                          r.nVideoCodec, r.nResolution, r.nQuality, r.nFps, r.nIGap, r.nYear,
                          r.nMonth, r.nDay, r.nHour, r.nMinute, i % 2 ? "\r\n" : "\n");
            b.input += line;
            const StorageEstimate e = CalculateStorage(r);
            b.expected += e.strSpace.str() + " " + e.strUnit.str() + "\n";
        }
        char szPath[] = "/tmp/quorvex-batch-bench-XXXXXX";
        const int fd = ::mkstemp(szPath);
        b.inputPath = szPath;
        std::string_view rest = b.input;
        while (fd >= 0 && !rest.empty()) {
            const ssize_t n = ::write(fd, rest.data(), rest.size());
            if (n <= 0) break;
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
        if (fd >= 0) ::close(fd);
        if (fd < 0 || !rest.empty()) b.inputPath.clear();
        g_inputPath = szPath;
        return b;
    }();
    return batch;
}

struct RunResult {
    bool bStarted = false;
    int nStatus = -1;
    std::string output;
    long nOutputReads = 0;
    double cpuMs = 0;
};

// One run of the program; its input from the file, or through a pipe fed by a thread here.
RunResult RunBatch(const Batch& batch, bool bPipeInput) {
    RunResult result;
    int outPipe[2];
    int inPipe[2] = {-1, -1};
    if (::pipe2(outPipe, O_CLOEXEC) != 0) return result;
    if (bPipeInput && ::pipe2(inPipe, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (bPipeInput)
        posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, batch.inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    std::vector<char*> argv = {g_cliPath.data(), const_cast<char*>("estimate"),
                               const_cast<char*>("--batch"), nullptr};
    pid_t pid = 0;
    result.bStarted =
        ::posix_spawn(&pid, g_cliPath.c_str(), &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(outPipe[1]);
    std::thread feeder;
    if (bPipeInput) {
        ::close(inPipe[0]);
        feeder = std::thread([&batch, fd = inPipe[1]] {
            std::string_view rest = batch.input;
            while (!rest.empty()) {
                const ssize_t n = ::write(fd, rest.data(), std::min(rest.size(), kPipeWrite));
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                rest.remove_prefix(static_cast<std::size_t>(n));
            }
            ::close(fd);
        });
    }
    result.output.reserve(batch.expected.size());
    std::vector<char> buffer(std::size_t{1} << 16);
    while (true) {
        const ssize_t n = ::read(outPipe[0], buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        ++result.nOutputReads;
        result.output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(outPipe[0]);
    if (feeder.joinable()) feeder.join();
    if (result.bStarted) {
        int nWait = 0;
        rusage usage{};
        while (::wait4(pid, &nWait, 0, &usage) < 0 && errno == EINTR) {
        }
        result.nStatus = WIFEXITED(nWait) ? WEXITSTATUS(nWait) : 128 + WTERMSIG(nWait);
        result.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    }
    return result;
}

void BM_Batch(benchmark::State& state, bool bPipeInput) {
    const Batch& batch = TheBatch();
    if (batch.inputPath.empty()) {
        state.SkipWithError("cannot write the input file");
        return;
    }
    double cpuMs = 0;
    double outputReads = 0;
    for (auto _ : state) {
        const RunResult run = RunBatch(batch, bPipeInput);
        if (!run.bStarted || run.nStatus != 0 || run.output != batch.expected) {
            state.SkipWithError(!run.bStarted      ? "cannot start quorvex-cli"
                                : run.nStatus != 0 ? "quorvex-cli failed"
                                                   : "the answers differ from the estimate");
            return;
        }
        cpuMs += run.cpuMs;
        outputReads += static_cast<double>(run.nOutputReads);
    }
    state.counters["cli_cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
    state.counters["out_reads"] =
        benchmark::Counter(outputReads, benchmark::Counter::kAvgIterations);
    state.counters["lines"] = kLines;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(batch.input.size()));
}
BENCHMARK_CAPTURE(BM_Batch, file, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Batch, pipe, true)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--cli" && i + 1 < argc) {
            g_cliPath = argv[++i];
        } else if (arg.substr(0, 6) == "--cli=") {
            g_cliPath = std::string(arg.substr(6));
        } else {
            std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
            return 2;
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    if (!g_inputPath.empty()) ::unlink(g_inputPath.c_str());
    benchmark::Shutdown();
    return 0;
}
