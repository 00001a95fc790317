// The planner's arithmetic for weekly timetables at their largest: 10,000 groups, each with a
// timetable of 64 segments on every day (448 stretches of recording a week) and retentions of up
// to 3,650 days for continuous video and for events apart. ComputePlan finds each group's and the
// site's most held at once, the busiest days and the weeks. The site is made once, outside the
// timing; with argument 1 no group has a retention of its own, and the days that fit 10,000
// installed arrays are found instead. Counters: peak_mb is the process's most resident memory
// (VmHWM) after the runs, plan_mb its resident memory once the plan is made.
//     build/release/bin/quorvex_schedule_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

#include "SitePlan.h"

namespace {

constexpr int kGroups = 10'000;
constexpr int kSegments = 64;

// bInstalled: no group has a retention, and the days that fit installed arrays are looked for.
SitePlan ScheduledSite(bool bInstalled) {
    std::mt19937 random(26);
    SitePlan plan;
    plan.groups.reserve(kGroups);
    for (int i = 0; i < kGroups; ++i) {
        CameraGroup g;
        g.nBitrateKbps = 1 + static_cast<std::int32_t>(random() % 100'000);
        g.nCount = 1 + static_cast<std::int32_t>(random() % 100'000);
        g.retentionDays = 1 + static_cast<std::int32_t>(random() % 3'650);
        g.eventRetentionDays = 1 + static_cast<std::int32_t>(random() % 3'650);
        // 64 stretches of at most 22 minutes in slots of 22 minutes, every day, every other one
        // on motion.
        for (int s = 0; s < kSegments; ++s) {
            ScheduleSegment segment;
            segment.nFromMinute = s * 22 + static_cast<std::int32_t>(random() % 11);
            segment.nToMinute = segment.nFromMinute + 1 + static_cast<std::int32_t>(random() % 11);
            if (s % 2 == 1) {
                segment.record = RecordKind::Events;
                segment.eventPercent = 1 + static_cast<std::int32_t>(random() % 100);
            }
            g.schedule.push_back(segment);
        }
        if (bInstalled) g.retentionDays.reset(), g.eventRetentionDays.reset();
        plan.groups.push_back(std::move(g));
    }
    if (bInstalled) {
        PlanStorage storage;
        storage.diskMilliTB = {22'000};
        storage.raids = {RaidLevel::Raid6};
        storage.disksPerArray = {12};
        storage.arrays = 10'000;
        plan.storage = storage;
    }
    return plan;
}

// A line of /proc/self/status in MB, such as VmHWM.
double StatusMegabytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key + ":")) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

void BM_ScheduledSite(benchmark::State& state) {
    const SitePlan plan = ScheduledSite(state.range(0) != 0);
    const double planMb = StatusMegabytes("VmRSS");
    for (auto _ : state) {
        const PlanFigures figures = ComputePlan(plan);
        benchmark::DoNotOptimize(figures.bytes);
    }
    state.counters["groups"] = kGroups;
    state.counters["segments"] = kSegments;
    state.counters["plan_mb"] = planMb;
    state.counters["peak_mb"] = StatusMegabytes("VmHWM");
}
// 0: every group kept its own days; 1: none, on installed arrays.
BENCHMARK(BM_ScheduledSite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
