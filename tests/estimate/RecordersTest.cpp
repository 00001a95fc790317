// The recorders of a site, checked against a brute force written here: every split of the cameras
// into recorders (every multiset of loads that adds up to the cameras), not the planner's search.
// Figures are small abstract numbers (a "byte" is any unit) so that the splits stay few.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "RecorderSearch.h"
#include "Recorders.h"
#include "SitePlan.h"

namespace {

using Load = std::vector<std::int64_t>;

struct Plan {
    std::vector<RecorderGroup> groups;
    RecorderModel model;
    std::vector<RecorderLayout> layouts;
    std::int32_t nGlobalSpares = 0;
};

RecorderGroup Group(std::int64_t cameras, std::int64_t kbps, std::int64_t bytes) {
    return {cameras, static_cast<PlanUInt128>(kbps), static_cast<PlanUInt128>(bytes)};
}

// incoming_mbps of 1 with no reserve is 1,000 kbit/s.
RecorderModel Model(std::int32_t channels, std::int32_t mbps, std::int32_t bays,
                    std::int32_t shared = 0) {
    RecorderModel model;
    model.nChannels = channels;
    model.nIncomingMbps = mbps;
    model.nBays = bays;
    model.nSharedSpares = shared;
    return model;
}

RecorderLayout Layout(std::int32_t width, std::int32_t hot, std::int64_t usable,
                      std::int64_t disk = 1) {
    return {width, hot, static_cast<PlanUInt128>(usable), static_cast<PlanUInt128>(disk)};
}

std::string Digits(PlanUInt128 n) {
    return FormatPlanInteger(n);
}

// --- The brute force -------------------------------------------------------------------------

struct Best {
    std::int64_t recorders = -1;  // -1: no split
    std::int64_t arrays = 0;
    std::int64_t pieces = 0;  // (group, recorder) pairs
    // The same, the pieces put before the arrays: what keeping the groups together costs.
    std::int64_t togetherArrays = 0, togetherPieces = 0;
};

struct BruteForce {
    const std::vector<RecorderGroup>& groups;
    std::int64_t channels, limit, capacity, usable;
    std::vector<Load> loads;  // every load that one recorder holds
    Best best;

    std::int64_t Bytes(const Load& x) const {
        std::int64_t b = 0;
        for (std::size_t g = 0; g < x.size(); ++g)
            b += x[g] * static_cast<std::int64_t>(groups[g].cameraBytes);
        return b;
    }
    bool Holds(const Load& x) const {
        std::int64_t n = 0, k = 0;
        for (std::size_t g = 0; g < x.size(); ++g) {
            n += x[g];
            k += x[g] * static_cast<std::int64_t>(groups[g].streamKbps);
        }
        return n > 0 && n <= channels && k <= limit && Bytes(x) <= capacity;
    }
    void AllLoads(Load& x, std::size_t g) {
        if (g == x.size()) {
            if (Holds(x)) loads.push_back(x);
            return;
        }
        for (x[g] = 0; x[g] <= groups[g].nCameras; ++x[g]) AllLoads(x, g + 1);
        x[g] = 0;
    }
    // Every multiset of loads: the loads of a split in the order of this list, so each split
    // is met once.
    void Splits(Load& left, std::size_t from, std::int64_t recorders, std::int64_t arrays,
                std::int64_t pieces) {
        if (std::all_of(left.begin(), left.end(), [](std::int64_t n) { return n == 0; })) {
            const auto mine = std::tuple(recorders, arrays, pieces);
            const auto together = std::tuple(recorders, pieces, arrays);
            if (best.recorders < 0 || mine < std::tuple(best.recorders, best.arrays, best.pieces)) {
                best.arrays = arrays;
                best.pieces = pieces;
            }
            if (best.recorders < 0 ||
                together < std::tuple(best.recorders, best.togetherPieces, best.togetherArrays)) {
                best.togetherArrays = arrays;
                best.togetherPieces = pieces;
            }
            best.recorders = best.recorders < 0 ? recorders : std::min(best.recorders, recorders);
            return;
        }
        for (std::size_t i = from; i < loads.size(); ++i) {
            const Load& x = loads[i];
            bool bWithin = true;
            for (std::size_t g = 0; g < x.size(); ++g) bWithin = bWithin && x[g] <= left[g];
            if (!bWithin) continue;
            std::int64_t held = 0;
            for (std::size_t g = 0; g < x.size(); ++g) {
                left[g] -= x[g];
                held += x[g] != 0 ? 1 : 0;
            }
            const std::int64_t b = Bytes(x);
            Splits(left, i, recorders + 1,
                   arrays + std::max<std::int64_t>(1, (b + usable - 1) / usable), pieces + held);
            for (std::size_t g = 0; g < x.size(); ++g) left[g] += x[g];
        }
    }
};

// The best split of the plan's cameras under one layout: the fewest recorders, then arrays, then
// pieces (and the arrays when the pieces come first).
Best BruteForceBest(const Plan& plan, const RecorderLayout& layout) {
    const std::int64_t maxArrays =
        (plan.model.nBays - plan.model.nSharedSpares) / (layout.nDisksPerArray + layout.nHotSpares);
    const auto usable = static_cast<std::int64_t>(layout.usableBytesPerArray);
    BruteForce brute{plan.groups,
                     plan.model.nChannels,
                     static_cast<std::int64_t>(RecorderLimitKbps(plan.model)),
                     maxArrays * usable,
                     usable,
                     {},
                     {}};
    if (maxArrays <= 0) return {};
    Load x(plan.groups.size(), 0);
    brute.AllLoads(x, 0);
    std::sort(brute.loads.begin(), brute.loads.end(), std::greater<>());
    Load left;
    for (const RecorderGroup& g : plan.groups) left.push_back(g.nCameras);
    brute.Splits(left, 0, 0, 0, 0);
    return brute.best;
}

// First-fit decreasing one camera at a time, the largest share of a recorder first: only to show
// which plans it gets wrong.
std::int64_t FirstFitDecreasing(const Plan& plan, const RecorderLayout& layout) {
    const std::int64_t maxArrays =
        (plan.model.nBays - plan.model.nSharedSpares) / (layout.nDisksPerArray + layout.nHotSpares);
    const double limits[3] = {
        static_cast<double>(plan.model.nChannels),
        static_cast<double>(RecorderLimitKbps(plan.model)),
        static_cast<double>(maxArrays * static_cast<std::int64_t>(layout.usableBytesPerArray))};
    std::vector<std::array<double, 3>> cameras;
    for (const RecorderGroup& g : plan.groups)
        for (std::int64_t i = 0; i < g.nCameras; ++i)
            cameras.push_back(
                {1.0, static_cast<double>(g.streamKbps), static_cast<double>(g.cameraBytes)});
    std::stable_sort(cameras.begin(), cameras.end(), [&](const auto& a, const auto& b) {
        auto share = [&](const auto& c) {
            return std::max({c[0] / limits[0], c[1] / limits[1], c[2] / limits[2]});
        };
        return share(a) > share(b);
    });
    std::vector<std::array<double, 3>> recorders;
    for (const auto& c : cameras) {
        auto it = std::find_if(recorders.begin(), recorders.end(), [&](const auto& r) {
            return r[0] + c[0] <= limits[0] && r[1] + c[1] <= limits[1] && r[2] + c[2] <= limits[2];
        });
        if (it == recorders.end()) it = recorders.insert(recorders.end(), {0.0, 0.0, 0.0});
        for (int d = 0; d < 3; ++d) (*it)[d] += c[d];
    }
    return static_cast<std::int64_t>(recorders.size());
}

// --- What every answer must hold -----------------------------------------------------------

// The chosen layout's kinds hold every camera once, each recorder within every limit, and the
// figures agree with each other and with the layout's totals.
void ExpectSound(const Plan& plan, const RecorderAnswer& answer) {
    ASSERT_FALSE(answer.refusal);
    ASSERT_FALSE(answer.layouts.empty());
    const RecorderLayoutAnswer& chosen = answer.layouts.front();
    const RecorderLayout& layout = plan.layouts[chosen.nLayout];
    std::vector<std::int64_t> placed(plan.groups.size(), 0);
    std::int64_t recorders = 0;
    PlanUInt128 arrays = 0, disks = 0;
    for (const RecorderKind& kind : answer.kinds) {
        std::int64_t n = 0;
        PlanUInt128 kbps = 0, bytes = 0;
        std::int32_t previous = -1;
        for (const auto& [g, count] : kind.cameras) {
            EXPECT_GT(g, previous);
            EXPECT_GT(count, 0);
            previous = g;
            placed[static_cast<std::size_t>(g)] += count * kind.nRecorders;
            n += count;
            kbps += static_cast<PlanUInt128>(count) *
                    plan.groups[static_cast<std::size_t>(g)].streamKbps;
            bytes += static_cast<PlanUInt128>(count) *
                     plan.groups[static_cast<std::size_t>(g)].cameraBytes;
        }
        EXPECT_EQ(kind.nCameras, n);
        EXPECT_LE(n, plan.model.nChannels);
        EXPECT_EQ(Digits(kind.bandwidthKbps), Digits(kbps));
        EXPECT_LE(kbps, answer.limitKbps);
        EXPECT_EQ(Digits(kind.neededBytes), Digits(bytes));
        EXPECT_GE(kind.arrays, 1u);
        EXPECT_LE(kind.arrays, static_cast<PlanUInt128>(chosen.nMaxArrays));
        EXPECT_LE(bytes, kind.arrays * layout.usableBytesPerArray);
        EXPECT_GT(bytes, (kind.arrays - 1) * layout.usableBytesPerArray);
        EXPECT_EQ(Digits(kind.capacityBytes), Digits(kind.arrays * layout.usableBytesPerArray));
        EXPECT_EQ(Digits(kind.disks),
                  Digits(kind.arrays *
                             static_cast<PlanUInt128>(layout.nDisksPerArray + layout.nHotSpares) +
                         static_cast<PlanUInt128>(plan.model.nSharedSpares)));
        EXPECT_EQ(Digits(kind.rawBytes), Digits(kind.disks * layout.diskBytes));
        recorders += kind.nRecorders;
        arrays += kind.arrays * static_cast<PlanUInt128>(kind.nRecorders);
        disks += kind.disks * static_cast<PlanUInt128>(kind.nRecorders);
    }
    for (std::size_t g = 0; g < plan.groups.size(); ++g)
        EXPECT_EQ(placed[g], plan.groups[g].nCameras) << "group " << g;
    // The most recorders first, then the most cameras of group 0, 1, ...
    auto order = [&](const RecorderKind& kind) {
        std::vector<std::int64_t> key{kind.nRecorders};
        key.resize(plan.groups.size() + 1, 0);
        for (const auto& [g, count] : kind.cameras) key[static_cast<std::size_t>(g) + 1] = count;
        return key;
    };
    for (std::size_t k = 1; k < answer.kinds.size(); ++k)
        EXPECT_GT(order(answer.kinds[k - 1]), order(answer.kinds[k]));
    EXPECT_EQ(recorders, answer.nNeeded);
    EXPECT_EQ(chosen.nRecorders, answer.nNeeded);
    EXPECT_EQ(Digits(chosen.arrays), Digits(arrays));
    EXPECT_EQ(Digits(chosen.disks), Digits(disks + static_cast<PlanUInt128>(plan.nGlobalSpares)));
    EXPECT_EQ(Digits(chosen.rawBytes), Digits(chosen.disks * layout.diskBytes));
    EXPECT_GE(static_cast<PlanUInt128>(answer.nNeeded), answer.lowerBound);
}

// The answer matches the brute force under every layout: each layout's count and arrays, the
// order of the layouts, the pieces of the spread shown, and the count proven least.
void ExpectBruteForce(const Plan& plan, const RecorderAnswer& answer) {
    ExpectSound(plan, answer);
    if (::testing::Test::HasFatalFailure() || answer.refusal) return;
    struct Row {
        std::size_t layout;
        Best best;
        std::int64_t disks, raw;
    };
    std::vector<Row> rows;
    for (std::size_t i = 0; i < plan.layouts.size(); ++i) {
        const Best best = BruteForceBest(plan, plan.layouts[i]);
        if (best.recorders < 0) continue;
        const RecorderLayout& l = plan.layouts[i];
        const std::int64_t disks = best.arrays * (l.nDisksPerArray + l.nHotSpares) +
                                   best.recorders * plan.model.nSharedSpares + plan.nGlobalSpares;
        rows.push_back({i, best, disks, disks * static_cast<std::int64_t>(l.diskBytes)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return std::tuple(a.best.recorders, a.disks, a.raw) <
               std::tuple(b.best.recorders, b.disks, b.raw);
    });
    ASSERT_EQ(answer.layouts.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("layout " + std::to_string(rows[i].layout));
        const RecorderLayoutAnswer& got = answer.layouts[i];
        EXPECT_EQ(got.nLayout, rows[i].layout);
        EXPECT_EQ(got.nRecorders, rows[i].best.recorders);
        EXPECT_EQ(Digits(got.arrays), std::to_string(rows[i].best.arrays));
        EXPECT_EQ(Digits(got.disks), std::to_string(rows[i].disks));
        EXPECT_TRUE(got.bCountLeast);
        EXPECT_TRUE(got.bArraysLeast);
    }
    EXPECT_EQ(answer.nNeeded, rows.front().best.recorders);
    EXPECT_TRUE(answer.bLeast);
    std::int64_t pieces = 0;
    for (const RecorderKind& kind : answer.kinds)
        pieces += kind.nRecorders * static_cast<std::int64_t>(kind.cameras.size());
    EXPECT_EQ(pieces, rows.front().best.pieces);
}

RecorderAnswer Answer(const Plan& plan) {
    return PlanRecorders(plan.groups, plan.model, plan.layouts, plan.nGlobalSpares);
}

// --- The table --------------------------------------------------------------------------------

struct Case {
    const char* pszWhat;
    Plan plan;
    std::int64_t nNeeded;  // worked by hand; the brute force must agree
    std::int64_t nBound;
    RecorderLimit boundBy;
};

TEST(Recorders, SmallPlansMatchTheBruteForce) {
    const Case cases[] = {
        {"the channels' bound holds: 9 cameras on 4 channels",
         {{Group(5, 100, 1), Group(4, 100, 1)}, Model(4, 10, 4), {Layout(1, 0, 10)}},
         3,
         3,
         RecorderLimit::Channels},
        {"whole cameras: 10 of 12 Mbit/s on 40 Mbit/s take 3 each",
         {{Group(10, 12'000, 1)}, Model(64, 40, 4), {Layout(1, 0, 100)}},
         4,
         3,
         RecorderLimit::Incoming},
        {"a reserve lowers the limit: 40 Mbit/s less 25 % takes 2 of 12 Mbit/s",
         {{Group(5, 12'000, 1)},
          [] {
              RecorderModel m = Model(64, 40, 4);
              m.nReservePercent = 25;
              return m;
          }(),
          {Layout(1, 0, 100)}},
         3,
         2,
         RecorderLimit::Incoming},
        // Each limit alone allows 2 recorders (6 cameras of 4, 1,800 of 1,000 kbit/s, 15 of 10
        // bytes). Two recorders would put two of the 500 kbit/s on one, which then takes nothing
        // else, and the other would hold 3 x 4 + 1 = 13 bytes.
        {"limits bind together",
         {{Group(3, 500, 1), Group(3, 100, 4)}, Model(4, 1, 2), {Layout(1, 0, 5)}},
         3,
         2,
         RecorderLimit::Channels},
        {"bytes decide: 5 cameras of 4 on 2 arrays of 5 take 2 each",
         {{Group(5, 1, 4)}, Model(64, 1, 2), {Layout(1, 0, 5)}},
         3,
         2,
         RecorderLimit::Storage},
        // Sizes 6 6 5 5 4 4 on recorders of 15 (3 arrays of 5): 30 in all fits 2 recorders as
        // 6+5+4 twice, but first fit puts 6+6 on the first and needs a third.
        {"first-fit decreasing needs one more",
         {{Group(2, 1, 6), Group(2, 1, 5), Group(2, 1, 4)}, Model(64, 1, 3), {Layout(1, 0, 5)}},
         2,
         2,
         RecorderLimit::Storage},
        // The same on the bit rate: 1,200 1,200 1,000 1,000 800 800 on 3,000 kbit/s.
        {"first-fit decreasing needs one more, on the bit rate",
         {{Group(2, 1'200, 1), Group(2, 1'000, 1), Group(2, 800, 1)},
          Model(64, 3, 1),
          {Layout(1, 0, 100)}},
         2,
         2,
         RecorderLimit::Incoming},
        // 3 free bays: 3 arrays of 5 hold 15 (2 recorders), of 10 hold all 30 (1 recorder);
        // the wide layouts hold one array of 10 (4 recorders) and tie on disks, 4 x 3 + 4
        // shared + 2 global, so the raw bytes decide between them.
        {"the layout with the fewest recorders, then the fewest disks, then raw bytes",
         {{Group(4, 1, 6), Group(2, 1, 3)},
          Model(8, 1, 4, 1),
          {Layout(1, 0, 5), Layout(3, 0, 10, 2), Layout(1, 0, 10), Layout(2, 1, 10)},
          2},
         1,
         1,
         RecorderLimit::Channels},
        // Recorders of 2 channels and up to 3 arrays of 10: A's 3 cameras of 11 bytes and B's 3
        // of 7 go 2 to a recorder on 3. A+A (22 bytes, 3 arrays), B+B (14, 2) and A+B (18, 2)
        // keep each group on 2 recorders with 7 arrays; A+B three times needs 6.
        {"keeping groups together costs an array",
         {{Group(3, 1, 11), Group(3, 1, 7)}, Model(2, 1, 3), {Layout(1, 0, 10)}},
         3,
         3,
         RecorderLimit::Channels},
        {"three groups, four limits' worth of cameras",
         {{Group(4, 300, 3), Group(3, 450, 2), Group(2, 200, 7)},
          Model(4, 1, 3),
          {Layout(1, 0, 4), Layout(2, 0, 4)}},
         4,
         3,
         RecorderLimit::Channels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        const RecorderAnswer answer = Answer(c.plan);
        ASSERT_FALSE(answer.refusal);
        EXPECT_EQ(answer.nNeeded, c.nNeeded);
        EXPECT_EQ(Digits(answer.lowerBound), std::to_string(c.nBound));
        EXPECT_EQ(answer.boundBy, c.boundBy);
        ExpectBruteForce(c.plan, answer);
    }
}

// The two plans above that first fit gets wrong are wrong for first fit, and keeping groups
// together does cost an array: the table rows mean what they say.
TEST(Recorders, TheHardRowsAreHard) {
    const Plan ffdStorage{
        {Group(2, 1, 6), Group(2, 1, 5), Group(2, 1, 4)}, Model(64, 1, 3), {Layout(1, 0, 5)}};
    const Plan ffdRate{{Group(2, 1'200, 1), Group(2, 1'000, 1), Group(2, 800, 1)},
                       Model(64, 3, 1),
                       {Layout(1, 0, 100)}};
    for (const Plan* plan : {&ffdStorage, &ffdRate}) {
        EXPECT_EQ(FirstFitDecreasing(*plan, plan->layouts[0]), 3);
        EXPECT_EQ(BruteForceBest(*plan, plan->layouts[0]).recorders, 2);
    }
    const Plan together{{Group(3, 1, 11), Group(3, 1, 7)}, Model(2, 1, 3), {Layout(1, 0, 10)}};
    const Best best = BruteForceBest(together, together.layouts[0]);
    EXPECT_EQ(best.arrays, 6);
    EXPECT_EQ(best.pieces, 6);
    EXPECT_EQ(best.togetherArrays, 7);
    EXPECT_EQ(best.togetherPieces, 4);
}

TEST(Recorders, RandomSmallPlansMatchTheBruteForce) {
    std::mt19937 random(25);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    int nWithMoreThanBound = 0;
    for (int i = 0; i < 300; ++i) {
        Plan plan;
        const int nGroups = pick(1, 3);
        for (int g = 0; g < nGroups; ++g)
            plan.groups.push_back(
                Group(pick(1, nGroups == 3 ? 3 : 5), pick(1, 9) * 100, pick(1, 9)));
        plan.model = Model(pick(1, 6), pick(1, 3), pick(1, 6), pick(0, 1));
        for (int l = pick(1, 3); l-- > 0;)
            plan.layouts.push_back(Layout(pick(1, 2), pick(0, 1), pick(2, 12), pick(1, 3)));
        plan.nGlobalSpares = pick(0, 2);
        const RecorderAnswer answer = Answer(plan);
        // Refused plans are checked on their own below; here the brute force must find no split.
        if (answer.refusal) {
            if (answer.refusal->reason == RecorderRefusal::Reason::TooMany) continue;
            for (const RecorderLayout& layout : plan.layouts)
                EXPECT_LT(BruteForceBest(plan, layout).recorders, 0) << i;
            continue;
        }
        SCOPED_TRACE("random plan " + std::to_string(i));
        ExpectBruteForce(plan, answer);
        nWithMoreThanBound += static_cast<PlanUInt128>(answer.nNeeded) > answer.lowerBound;
    }
    EXPECT_GT(nWithMoreThanBound, 10);  // the bound alone would not have done
}

// --- Refusals and the installed count ------------------------------------------------------------

TEST(Recorders, Refusals) {
    {
        SCOPED_TRACE("no array with its hot spares fits the bays beside the shared spares");
        const RecorderAnswer a = PlanRecorders({Group(1, 100, 1)}, Model(4, 1, 6, 2),
                                               {Layout(4, 1, 10), Layout(6, 0, 10)}, 0);
        ASSERT_TRUE(a.refusal);
        EXPECT_EQ(a.refusal->reason, RecorderRefusal::Reason::Bays);
        EXPECT_EQ(a.refusal->nBays, 6);
        EXPECT_EQ(a.refusal->nFewestBays, 7);
    }
    const struct {
        const char* pszWhat;
        std::vector<RecorderGroup> groups;
        RecorderLimit limit;
        const char* pszCamera;
        const char* pszLimit;
    } cameras[] = {
        {"a camera above the incoming limit",
         {Group(2, 100, 1), Group(1, 1'001, 1)},
         RecorderLimit::Incoming,
         "1001",
         "1000"},
        // The largest capacity of any layout: 2 arrays of 10 (the other holds 1 of 12).
        {"a camera above the largest capacity",
         {Group(2, 100, 1), Group(1, 100, 21)},
         RecorderLimit::Storage,
         "21",
         "20"},
    };
    for (const auto& c : cameras) {
        SCOPED_TRACE(c.pszWhat);
        const RecorderAnswer a =
            PlanRecorders(c.groups, Model(4, 1, 2), {Layout(1, 0, 10), Layout(2, 0, 12)}, 0);
        ASSERT_TRUE(a.refusal);
        EXPECT_EQ(a.refusal->reason, RecorderRefusal::Reason::Camera);
        EXPECT_EQ(a.refusal->nGroup, 1);
        EXPECT_EQ(a.refusal->limit, c.limit);
        EXPECT_EQ(Digits(a.refusal->cameraFigure), c.pszCamera);
        EXPECT_EQ(Digits(a.refusal->limitFigure), c.pszLimit);
    }
    {
        SCOPED_TRACE("more than 10,000 recorders, by the bound");
        const RecorderAnswer a =
            PlanRecorders({Group(20'001, 100, 1)}, Model(2, 1, 1), {Layout(1, 0, 10)}, 0);
        ASSERT_TRUE(a.refusal);
        EXPECT_EQ(a.refusal->reason, RecorderRefusal::Reason::TooMany);
        EXPECT_EQ(Digits(a.refusal->lowerBound), "10001");
    }
    {
        SCOPED_TRACE("more than 10,000 recorders, though the bound is within");
        // Cameras of 400 kbit/s on 1,000 go 2 to a recorder: 20,002 of them need 10,001, and
        // the bound is 8,001.
        const RecorderAnswer a =
            PlanRecorders({Group(20'002, 400, 1)}, Model(64, 1, 1), {Layout(1, 0, 1'000)}, 0);
        ASSERT_TRUE(a.refusal);
        EXPECT_EQ(a.refusal->reason, RecorderRefusal::Reason::TooMany);
        EXPECT_EQ(Digits(a.refusal->lowerBound), "8001");
    }
}

// Layouts that cannot serve are left out: no array fits the bays, or a camera outgrows it.
TEST(Recorders, LayoutsThatCannotServeAreLeftOut) {
    const Plan plan{
        {Group(3, 100, 8)}, Model(4, 1, 4), {Layout(5, 0, 50), Layout(1, 0, 1), Layout(2, 1, 10)}};
    const RecorderAnswer a = Answer(plan);
    ASSERT_FALSE(a.refusal);
    ASSERT_EQ(a.layouts.size(), 1u);
    EXPECT_EQ(a.layouts[0].nLayout, 2u);
    EXPECT_EQ(a.layouts[0].nMaxArrays, 1);
    EXPECT_EQ(Digits(a.layouts[0].maxCapacityBytes), "10");
    ExpectBruteForce(plan, a);
}

TEST(Recorders, InstalledCount) {
    // Searched: 10 cameras of 12 Mbit/s on 40 need 4, proven, against a bound of 3.
    const std::vector<RecorderGroup> small{Group(10, 12'000, 1)};
    // Too many count vectors to search (31^5): first fit finds 50 recorders against a bound of
    // 45 and cannot prove them.
    const std::vector<RecorderGroup> large(5, Group(30, 12'000, 1));
    const struct {
        const std::vector<RecorderGroup>* groups;
        std::int64_t count;
        const char* pszFits;
    } cases[] = {
        {&small, 4, "true"},  {&small, 5, "true"},  {&small, 3, "false"}, {&small, 2, "false"},
        {&large, 50, "true"}, {&large, 45, "null"}, {&large, 49, "null"}, {&large, 44, "false"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.groups->size()) + " groups, " + std::to_string(c.count));
        RecorderModel model = Model(64, 40, 1);
        model.count = c.count;
        const RecorderAnswer a = PlanRecorders(*c.groups, model, {Layout(1, 0, 1'000)}, 0);
        ASSERT_FALSE(a.refusal);
        const bool bSmall = c.groups == &small;
        EXPECT_EQ(a.nNeeded, bSmall ? 4 : 50);
        EXPECT_EQ(Digits(a.lowerBound), bSmall ? "3" : "45");
        EXPECT_EQ(a.bLeast, bSmall);
        EXPECT_EQ(a.fits ? (*a.fits ? "true" : "false") : "null", std::string(c.pszFits));
    }
    EXPECT_FALSE(PlanRecorders(small, Model(64, 40, 1), {Layout(1, 0, 1'000)}, 0).fits);
}

// A plan of 10,000 groups gets a sound first-fit answer.
TEST(Recorders, ManyGroups) {
    Plan plan;
    std::mt19937 random(7);
    for (int g = 0; g < 10'000; ++g)
        plan.groups.push_back(Group(1 + random() % 4, 1'000 + random() % 8'000, 1 + random() % 50));
    plan.model = Model(32, 100, 8, 1);
    plan.layouts = {Layout(4, 0, 150, 50), Layout(7, 0, 300, 50)};
    const RecorderAnswer a = Answer(plan);
    ExpectSound(plan, a);
    EXPECT_EQ(a.bLeast, static_cast<PlanUInt128>(a.nNeeded) == a.lowerBound);
}

// The search says when its nodes ran out, and claims nothing then: the plan of "limits bind
// together" above, whose 2 recorders it must search every split to refute.
TEST(Recorders, TheSearchSaysWhenItStopped) {
    const std::vector<RecorderGroup> groups{Group(3, 500, 1), Group(3, 100, 4)};
    ASSERT_TRUE(RecorderSearch::Takes(groups));
    RecorderSearch search(groups, 4, 1'000);
    std::vector<RecorderLoad> packing;
    std::uint64_t nodes = 0;
    EXPECT_EQ(search.FitCount(10, 2, 1, nodes, packing), RecorderSearch::Outcome::Stopped);
    nodes = 0;
    EXPECT_EQ(search.FitCount(10, 2, kRecorderSearchNodes, nodes, packing),
              RecorderSearch::Outcome::Impossible);
    EXPECT_GT(nodes, 1u);
    EXPECT_EQ(search.FitCount(10, 3, kRecorderSearchNodes, nodes, packing),
              RecorderSearch::Outcome::Found);
    ASSERT_EQ(packing.size(), 3u);
    // 3 arrays of 5 in all: a camera of each group on each recorder (4 + 1 bytes).
    nodes = 0;
    EXPECT_EQ(search.FitArrays(5, 2, 3, 3, std::nullopt, 1, nodes, packing),
              RecorderSearch::Outcome::Stopped);
    nodes = 0;
    EXPECT_EQ(search.FitArrays(5, 2, 3, 3, std::nullopt, kRecorderSearchNodes, nodes, packing),
              RecorderSearch::Outcome::Found);
    EXPECT_EQ(packing, std::vector<RecorderLoad>(3, RecorderLoad{1, 1}));
}

// The model's limit and the figures the planner hands over.
TEST(Recorders, FromThePlan) {
    RecorderModel model = Model(1, 40, 1);
    EXPECT_EQ(Digits(RecorderLimitKbps(model)), "40000");
    model.nReservePercent = 90;
    EXPECT_EQ(Digits(RecorderLimitKbps(model)), "4000");
    model.nIncomingMbps = 100'000;
    model.nReservePercent = 0;
    EXPECT_EQ(Digits(RecorderLimitKbps(model)), "100000000");

    SitePlan plan;
    plan.groups.resize(2);
    plan.groups[0].nBitrateKbps = 1'000;
    plan.groups[0].nAudioKbps = 24;
    plan.groups[0].nCount = 3;
    plan.groups[0].retentionDays = 10;
    plan.groups[1].nBitrateKbps = 500;
    plan.groups[1].retentionDays = 1;
    plan.groups[1].nHoursPerDay = 12;
    const std::vector<RecorderGroup> groups = RecorderGroupsOf(plan, ComputePlan(plan));
    ASSERT_EQ(groups.size(), 2u);
    // 1,024 kbit/s is 128,000 bytes a second: 11,059,200,000 a day, kept 10 days.
    EXPECT_EQ(groups[0].nCameras, 3);
    EXPECT_EQ(Digits(groups[0].streamKbps), "1024");
    EXPECT_EQ(Digits(groups[0].cameraBytes), "110592000000");
    EXPECT_EQ(Digits(groups[1].cameraBytes), "2700000000");

    StorageFigures layout;
    layout.nDisksPerArray = 6;
    layout.nHotSpares = 1;
    layout.usableBytesPerArray = 36;
    layout.diskBytes = 10;
    const RecorderLayout r = RecorderLayoutOf(layout);
    EXPECT_EQ(r.nDisksPerArray, 6);
    EXPECT_EQ(r.nHotSpares, 1);
    EXPECT_EQ(Digits(r.usableBytesPerArray), "36");
    EXPECT_EQ(Digits(r.diskBytes), "10");
}

}  // namespace
