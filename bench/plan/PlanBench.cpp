// A site plan of 10,000 camera groups, half by selections and half by their own bit rate, with
// names, storage and arrays: read from JSON, computed and written as JSON, and each step alone
// (the figures as JSON, CSV and the table, and the plan itself in canonical JSON).
// Run with --benchmark_counters_tabular=true; the CPU column is the figure to watch (target:
// well under a second for the whole road).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "PlanDocument.h"

namespace {

// An even number, so that the two kinds of group, chosen by the parity of the index, come out at
// 5,000 each.
constexpr int kGroups = 10'000;

// The seed is fixed, so each benchmark of a run gets the same plan. Keep the values within what
// ReadPlanJson accepts: the benchmarks that time a later step first read this text to get their
// plan.
std::string LargePlan() {
    static const char* const kResolutions[] = {"D1", "720", "1080P", "4M", "5M", "4K", "8M"};
    static const char* const kQualities[] = {"Worst", "Worse",  "General",
                                             "Good",  "Better", "Excellent"};
    std::mt19937 random(7);
    std::string plan = "{\"cameras\": [\n";
    for (int i = 0; i < kGroups; ++i) {
        // The comma goes before each group but the first, as JSON allows none after the last.
        plan += i ? ",\n" : "";
        plan += "{\"name\": \"Group " + std::to_string(i) + "\", ";
        if (i % 2 == 0) {
            // Here fps runs from 1 to 25 and igap from 2 to 12. Both branches end in a comma and a
            // space, because the members common to both kinds follow.
            plan += std::string("\"codec\": \"") + (random() % 2 ? "H264" : "H265") +
                    "\", \"resolution\": \"" + kResolutions[random() % 7] + "\", \"quality\": \"" +
                    kQualities[random() % 6] + "\", \"fps\": " + std::to_string(1 + random() % 25) +
                    ", \"igap\": " + std::to_string(2 + random() % 11) + ", ";
        } else {
            plan += "\"bitrate_kbps\": " + std::to_string(1 + random() % 100'000) +
                    ", \"audio_kbps\": " + std::to_string(random() % 129) + ", ";
        }
        // Adding 1 after the remainder keeps zero out: a draw of 48 gives 48 % 24 + 1 = 1 hour, a
        // draw of 47 gives 24.
        plan += "\"count\": " + std::to_string(1 + random() % 100'000) +
                ", \"hours_per_day\": " + std::to_string(1 + random() % 24) +
                ", \"event_percent\": " + std::to_string(1 + random() % 100) +
                ", \"retention_days\": " + std::to_string(1 + random() % 3650) + "}";
    }
    plan +=
        "\n], \"storage\": {\"disk_tb\": 22.5, \"raid\": \"raid6\", \"disks_per_array\": 12, "
        "\"hot_spares\": 1, \"arrays\": 10000}}\n";
    return plan;
}

void BM_PlanReadComputeWriteJson(benchmark::State& state) {
    const std::string text = LargePlan();
    for (auto _ : state) {
        const PlanReadResult read = ReadPlanJson(text);
        if (!read.plan) state.SkipWithError(read.strError.c_str());
        const std::string json = WritePlanFiguresJson(*read.plan, ComputePlan(*read.plan));
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["groups"] = kGroups;
    state.counters["input_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PlanReadComputeWriteJson)->Unit(benchmark::kMillisecond);

void BM_PlanRead(benchmark::State& state) {
    const std::string text = LargePlan();
    for (auto _ : state) {
        // The result lives for one turn, so the time includes destroying the parsed plan as well
        // as building it.
        const PlanReadResult read = ReadPlanJson(text);
        benchmark::DoNotOptimize(read.plan);
    }
}
BENCHMARK(BM_PlanRead)->Unit(benchmark::kMillisecond);

void BM_PlanCompute(benchmark::State& state) {
    // The plan is read once, outside the timed loop, and held by value, since the read result it
    // comes from is gone at the end of this statement.
    const SitePlan plan = *ReadPlanJson(LargePlan()).plan;
    for (auto _ : state) {
        const PlanFigures figures = ComputePlan(plan);
        benchmark::DoNotOptimize(figures.bytes);
    }
}
BENCHMARK(BM_PlanCompute)->Unit(benchmark::kMillisecond);

void BM_PlanWriteJson(benchmark::State& state) {
    const SitePlan plan = *ReadPlanJson(LargePlan()).plan;
    // The writer takes the plan together with the figures computed from it; computing them here
    // keeps ComputePlan out of the measured time.
    const PlanFigures figures = ComputePlan(plan);
    for (auto _ : state) {
        const std::string json = WritePlanFiguresJson(plan, figures);
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_PlanWriteJson)->Unit(benchmark::kMillisecond);

void BM_PlanWriteCsv(benchmark::State& state) {
    const SitePlan plan = *ReadPlanJson(LargePlan()).plan;
    const PlanFigures figures = ComputePlan(plan);
    for (auto _ : state) {
        const std::string csv = WritePlanFiguresCsv(plan, figures);
        benchmark::DoNotOptimize(csv.data());
    }
}
BENCHMARK(BM_PlanWriteCsv)->Unit(benchmark::kMillisecond);

// The plan itself in canonical JSON, as the page stores it after every change.
void BM_PlanWriteCanonical(benchmark::State& state) {
    // The canonical form is written from the plan alone, so no figures are computed for it.
    const SitePlan plan = *ReadPlanJson(LargePlan()).plan;
    for (auto _ : state) {
        const std::string json = WritePlanJson(plan);
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_PlanWriteCanonical)->Unit(benchmark::kMillisecond);

void BM_PlanWriteTable(benchmark::State& state) {
    const SitePlan plan = *ReadPlanJson(LargePlan()).plan;
    const PlanFigures figures = ComputePlan(plan);
    for (auto _ : state) {
        // The text is made and freed within each turn, as in the JSON and CSV benchmarks, so the
        // three times can be compared.
        const std::string text = WritePlanText(plan, figures, false);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_PlanWriteTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
