// Cost of one estimate and of one figure, beside the C library's "%.3f" (which rounds halves to
// even and so cannot be used for the figure, but sets the speed to beat), and of one JSON result
// line written by hand beside nlohmann-json.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "EstimateText.h"
#include "StorageEstimate.h"
#include "VideoCatalogues.h"

namespace {

// The fixed seed gives the same 4096 requests on each call, so runs are timed on equal input. The
// loops wrap their index with & 4095, which works only because the size is a power of two; a new
// size needs a new mask.
std::vector<EstimateRequest> Requests() {
    std::mt19937 random(1);
    std::vector<EstimateRequest> requests(4096);
    for (EstimateRequest& r : requests) {
        // Each remainder keeps its field between 0 and one less than the divisor: nHour runs from
        // 0 to 24, nMinute from 0 to 60.
        r.nVideoStandard = static_cast<int>(random() % 2);
        r.nVideoCodec = static_cast<int>(random() % 2);
        r.nResolution = static_cast<int>(random() % 32);
        r.nQuality = static_cast<int>(random() % 6);
        r.nFps = static_cast<int>(random() % 25);
        r.nIGap = static_cast<int>(random() % 11);
        r.nYear = static_cast<int>(random() % 6);
        r.nMonth = static_cast<int>(random() % 13);
        r.nDay = static_cast<int>(random() % 32);
        r.nHour = static_cast<int>(random() % 25);
        r.nMinute = static_cast<int>(random() % 61);
    }
    return requests;
}

// Totals spread over the three units, most of them shown with decimals.
std::vector<std::uint64_t> Totals() {
    std::mt19937_64 random(2);
    std::vector<std::uint64_t> totals(4096);
    // The shift is 25 to 48 places, so a 64-bit draw keeps at most 39 to 16 bits. The totals thus
    // fall on both sides of 2^20 and 2^30, the limits at which the baseline below changes its
    // scaling.
    for (std::uint64_t& t : totals) t = random() >> (25 + random() % 24);
    return totals;
}

void BM_CalculateStorage(benchmark::State& state) {
    const std::vector<EstimateRequest> requests = Requests();
    std::size_t i = 0;
    for (auto _ : state) {
        // The index wraps without a branch: i = 4095 picks the last request, i = 4096 the first
        // again.
        StorageEstimate e = CalculateStorage(requests[i++ & 4095]);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_CalculateStorage);

void BM_FormatStorageSize(benchmark::State& state) {
    const std::vector<std::uint64_t> totals = Totals();
    std::size_t i = 0;
    for (auto _ : state) {
        StorageSize size = FormatStorageSize(totals[i++ & 4095]);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(BM_FormatStorageSize);

void BM_FormatStorageFigure(benchmark::State& state) {
    const std::vector<std::uint64_t> totals = Totals();
    std::size_t i = 0;
    char szFigure[kMaxStorageFigureLength + 1];
    const char* pszUnit = nullptr;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatStorageFigure(totals[i++ & 4095], szFigure, &pszUnit));
        // The loop writes szFigure but does not read it; the clobber makes the compiler count
        // those writes as seen, so that it keeps them.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FormatStorageFigure);

// The same unit choice and narrowing, with the digits from snprintf.
void BM_SnprintfBaseline(benchmark::State& state) {
    const std::vector<std::uint64_t> totals = Totals();
    std::size_t i = 0;
    char szFigure[32];
    for (auto _ : state) {
        const std::uint64_t t = totals[i++ & 4095];
        int n;
        // Both limits are exclusive: 1048576 is printed whole, 1572864 as 1536.000 (divided by
        // 1024) and 3221225472 as 3072.000 (divided by 1048576). The cast to float comes before
        // the scaling and leaves 24 significant bits, so 1073741825 becomes 1073741824 and prints
        // as 1024.000.
        if (t > (1ull << 30))
            n = std::snprintf(szFigure, sizeof szFigure, "%.3f",
                              static_cast<double>(std::ldexp(static_cast<float>(t), -20)));
        else if (t > (1ull << 20))
            n = std::snprintf(szFigure, sizeof szFigure, "%.3f",
                              static_cast<double>(std::ldexp(static_cast<float>(t), -10)));
        else
            n = std::snprintf(szFigure, sizeof szFigure, "%llu",
                              static_cast<unsigned long long>(t));
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SnprintfBaseline);

void BM_JsonLineByHand(benchmark::State& state) {
    const std::vector<EstimateRequest> requests = Requests();
    std::vector<StorageEstimate> estimates;
    for (const EstimateRequest& r : requests) estimates.push_back(CalculateStorage(r));
    std::string line;
    std::size_t i = 0;
    for (auto _ : state) {
        // Emptying the string keeps its storage, so after the first turns the loop times the
        // writing rather than the allocation.
        line.clear();
        AppendResultJson(line, estimates[i++ & 4095]);
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_JsonLineByHand);

void BM_JsonLineNlohmann(benchmark::State& state) {
    const std::vector<EstimateRequest> requests = Requests();
    std::vector<StorageEstimate> estimates;
    for (const EstimateRequest& r : requests) estimates.push_back(CalculateStorage(r));
    std::string line;
    std::size_t i = 0;
    for (auto _ : state) {
        const StorageEstimate& e = estimates[i++ & 4095];
        // ordered_json keeps the members in the order they are added, where plain json would sort
        // them by key. The object is built anew in each turn, so its allocations are part of the
        // cost.
        nlohmann::ordered_json object;
        object["seconds"] = e.nSeconds;
        object["kbps"] = e.nKbps;
        object["kb_per_second"] = e.ullKBPerSec;
        object["total_kb"] = e.ullTotalKB;
        object["figure"] = e.strSpace.str();
        object["unit"] = e.strUnit.str();
        line = object.dump();
        line += '\n';
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(BM_JsonLineNlohmann);

}  // namespace

BENCHMARK_MAIN();
