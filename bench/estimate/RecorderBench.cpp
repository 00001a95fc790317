// The recorders of a site: a plan of 10,000 groups (first fit, no search), and a table of plans
// of up to 4 groups and 60 cameras: random ones, and the hardest a hunt finds (plans changed one
// figure at a time, kept when the search needs more nodes). Run with
// --benchmark_counters_tabular=true. The CPU column is the figure to watch (goal: under 1 s a
// plan); `nodes` are those searched, `proven` the plans whose count is shown least.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>
#include <vector>

#include "Recorders.h"

namespace {

struct Plan {
    std::vector<RecorderGroup> groups;
    RecorderModel model;
    std::vector<RecorderLayout> layouts;
};

RecorderAnswer Answer(const Plan& plan) {
    return PlanRecorders(plan.groups, plan.model, plan.layouts, 1);
}

Plan ManyGroups() {
    Plan plan;
    std::mt19937 random(7);
    for (int g = 0; g < 10'000; ++g) {
        // 1 to 4 cameras of 1 to 9 Mbit/s kept 1 to 60 days.
        const auto kbps = 1'000 + random() % 8'000;
        plan.groups.push_back(
            {1 + static_cast<std::int64_t>(random() % 4), kbps,
             static_cast<PlanUInt128>(kbps) * 125 * 86'400 * (1 + random() % 60)});
    }
    plan.model.nChannels = 64;
    plan.model.nIncomingMbps = 320;
    plan.model.nBays = 16;
    plan.model.nSharedSpares = 1;
    // 8 TB disks at 90 %: RAID 6 of 8 (6 data disks) and RAID 5 of 5 (4).
    const PlanUInt128 disk = 8'000'000'000'000;
    plan.layouts = {{8, 0, disk * 6 * 9 / 10, disk}, {5, 0, disk * 4 * 9 / 10, disk}};
    return plan;
}

// A plan of up to 4 groups and 60 cameras whose limits are of a size, so that each can bind.
Plan RandomPlan(std::mt19937& random) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Plan plan;
    plan.model.nChannels = pick(2, 16);
    plan.model.nIncomingMbps = pick(10, 100);
    plan.model.nReservePercent = pick(0, 3) * 10;
    plan.model.nBays = pick(2, 24);
    plan.model.nSharedSpares = pick(0, 1);
    const std::int64_t limit = static_cast<std::int64_t>(RecorderLimitKbps(plan.model));
    const int nGroups = pick(1, 4);
    int left = pick(nGroups, 60);
    for (int g = 0; g < nGroups; ++g) {
        const int n = g + 1 == nGroups ? left : pick(1, left - (nGroups - g - 1));
        left -= n;
        plan.groups.push_back(
            {n, static_cast<PlanUInt128>(std::max<std::int64_t>(1, limit / pick(2, 12))),
             static_cast<PlanUInt128>(pick(1, 40))});
    }
    for (int l = pick(1, 4); l-- > 0;)
        plan.layouts.push_back({pick(1, 6), pick(0, 1), static_cast<PlanUInt128>(pick(5, 40)), 1});
    return plan;
}

std::vector<Plan> RandomPlans(int n) {
    std::mt19937 random(25);
    std::vector<Plan> plans;
    while (static_cast<int>(plans.size()) < n) {
        Plan plan = RandomPlan(random);
        if (!Answer(plan).refusal) plans.push_back(plan);
    }
    return plans;
}

// One figure of the plan changed, the plan kept within 4 groups and 60 cameras.
Plan Changed(Plan plan, std::mt19937& random) {
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    RecorderGroup& g =
        plan.groups[static_cast<std::size_t>(pick(0, static_cast<int>(plan.groups.size()) - 1))];
    std::int64_t cameras = 0;
    for (const RecorderGroup& group : plan.groups) cameras += group.nCameras;
    switch (pick(0, 4)) {
        case 0:
            g.nCameras = std::max<std::int64_t>(
                1, std::min<std::int64_t>(g.nCameras + pick(-3, 3), g.nCameras + 60 - cameras));
            break;
        case 1:
            g.streamKbps = std::max<PlanUInt128>(
                1, g.streamKbps * static_cast<PlanUInt128>(pick(80, 125)) / 100);
            break;
        case 2:
            g.cameraBytes = static_cast<PlanUInt128>(
                std::max(1, static_cast<int>(g.cameraBytes) + pick(-3, 3)));
            break;
        case 3:
            plan.model.nChannels = std::max(1, plan.model.nChannels + pick(-2, 2));
            break;
        default:
            plan.model.nBays = std::max(1, plan.model.nBays + pick(-2, 2));
            break;
    }
    return plan;
}

// The most nodes a layout's count and arrays took (the spread has a share of its own).
std::uint64_t MostSearched(const RecorderAnswer& a) {
    std::uint64_t most = 0;
    for (std::size_t i = 0; i < a.layouts.size(); ++i)
        most = std::max(most, a.layouts[i].nNodes - (i == 0 ? a.nSpreadNodes : 0));
    return most;
}

// The hardest plans earlier, longer hunts found: 1.5 and 2.6 million nodes for one layout.
std::vector<Plan> FoundHard() {
    Plan first;
    first.model.nChannels = 7;
    first.model.nIncomingMbps = 72;
    first.model.nReservePercent = 30;
    first.model.nBays = 17;
    first.model.nSharedSpares = 1;
    first.groups = {{26, 4'737, 17}, {6, 12'600, 15}, {19, 10'080, 34}, {6, 9'239, 36}};
    first.layouts = {{2, 1, 5, 1}, {2, 0, 27, 1}, {3, 1, 10, 1}, {4, 0, 38, 1}};
    Plan second;
    second.model.nChannels = 11;
    second.model.nIncomingMbps = 89;
    second.model.nBays = 15;
    second.model.nSharedSpares = 1;
    second.groups = {{16, 6'896, 7}, {9, 21'366, 6}, {23, 27'589, 24}, {10, 8'834, 23}};
    second.layouts = {{1, 1, 11, 1}, {6, 1, 19, 1}, {1, 0, 22, 1}};
    return {first, second};
}

// The hardest plans a hunt finds: the hardest of many random plans, each changed one figure at
// a time while the count and arrays of a layout need more nodes.
std::vector<Plan> HardestPlans(int nRandom, int nStarts, int nSteps) {
    std::vector<std::pair<std::uint64_t, Plan>> found;
    for (const Plan& plan : FoundHard()) found.emplace_back(MostSearched(Answer(plan)), plan);
    for (const Plan& plan : RandomPlans(nRandom))
        found.emplace_back(MostSearched(Answer(plan)), plan);
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    found.resize(std::min<std::size_t>(found.size(), static_cast<std::size_t>(nStarts) + 2));
    std::mt19937 random(2026);
    for (auto& [nodes, plan] : found)
        for (int i = 0; i < nSteps; ++i) {
            Plan next = Changed(plan, random);
            const RecorderAnswer a = Answer(next);
            if (!a.refusal && MostSearched(a) > nodes) {
                plan = next;
                nodes = MostSearched(a);
            }
        }
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Plan> plans;
    for (const auto& [nodes, plan] : found) plans.push_back(plan);
    return plans;
}

void BM_RecordersManyGroups(benchmark::State& state) {
    const Plan plan = ManyGroups();
    RecorderAnswer answer;
    for (auto _ : state) {
        answer = Answer(plan);
        benchmark::DoNotOptimize(answer.nNeeded);
    }
    state.counters["groups"] = static_cast<double>(plan.groups.size());
    state.counters["recorders"] = static_cast<double>(answer.nNeeded);
    state.counters["bound"] = static_cast<double>(answer.lowerBound);
    state.counters["proven"] = answer.bLeast;
    state.counters["nodes"] = static_cast<double>(answer.nNodes);
}
BENCHMARK(BM_RecordersManyGroups)->Unit(benchmark::kMillisecond);

// Every plan of the table once an iteration; the slowest plan's CPU time as a counter.
void RunTable(benchmark::State& state, const std::vector<Plan>& plans) {
    double slowest = 0;
    std::uint64_t nodes = 0, most = 0;
    int proven = 0, aboveBound = 0;
    for (auto _ : state) {
        nodes = most = 0;
        proven = aboveBound = 0;
        for (const Plan& plan : plans) {
            const std::clock_t start = std::clock();
            const RecorderAnswer a = Answer(plan);
            slowest = std::max(slowest, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
            nodes += a.nNodes;
            most = std::max(most, MostSearched(a));
            proven +=
                a.bLeast && std::all_of(a.layouts.begin(), a.layouts.end(), [&](const auto& l) {
                    return l.nRecorders > a.nNeeded || (l.bCountLeast && l.bArraysLeast);
                });
            aboveBound += static_cast<PlanUInt128>(a.nNeeded) > a.lowerBound;
        }
    }
    state.counters["plans"] = static_cast<double>(plans.size());
    state.counters["proven"] = proven;
    state.counters["above_bound"] = aboveBound;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["most_layout_nodes"] = static_cast<double>(most);
    state.counters["slowest_s"] = slowest;
}

void BM_RecordersRandomPlans(benchmark::State& state) {
    static const std::vector<Plan> plans = RandomPlans(1'000);
    RunTable(state, plans);
}
BENCHMARK(BM_RecordersRandomPlans)->Unit(benchmark::kMillisecond);

void BM_RecordersHardestPlans(benchmark::State& state) {
    static const std::vector<Plan> plans = HardestPlans(1'000, 10, 60);
    RunTable(state, plans);
}
BENCHMARK(BM_RecordersHardestPlans)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
