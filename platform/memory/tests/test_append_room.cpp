// The room for runs kept until all go: every run stays whole and apart
// from the others wherever the regions end, a large run takes a region of
// its own without losing the rest of the one before, and the room moved
// keeps its runs where they are.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/memory/append_room.h"

namespace {

using platform::AppendRoom;

struct TakenRun {
  std::uint8_t* at;
  std::size_t size;
  std::uint8_t fill;
};

// Runs of the sizes given, over and over, each filled with its own byte.
std::vector<TakenRun> TakeRuns(AppendRoom& room, const std::vector<std::size_t>& sizes, std::size_t total) {
  std::vector<TakenRun> runs;
  std::size_t taken = 0;
  for (std::size_t i = 0; taken < total; ++i) {
    const std::size_t size = sizes[i % sizes.size()];
    std::vector<std::uint8_t> bytes(size, static_cast<std::uint8_t>(i * 7 + 1));
    runs.push_back({room.Keep(bytes.data(), size), size, bytes.empty() ? std::uint8_t{0} : bytes[0]});
    taken += size;
  }
  return runs;
}

void ExpectWhole(const std::vector<TakenRun>& runs) {
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const TakenRun& r = runs[i];
    // An empty run's room may be null, which memcmp must not be given.
    if (r.size == 0) continue;
    const std::vector<std::uint8_t> want(r.size, r.fill);
    ASSERT_EQ(std::memcmp(r.at, want.data(), r.size), 0) << "run " << i << " of " << r.size << " bytes";
  }
}

TEST(AppendRoom, RunsStayWholeAndApartAcrossRegions) {
  constexpr std::size_t kRegion = AppendRoom::kRegionBytes;
  struct Case {
    const char* name;
    std::vector<std::size_t> sizes;
  };
  const Case cases[] = {
      // Pages of a month: none divides the region, so most regions end
      // with a rest too short for the next run.
      {"pages of some kilobytes", {9973, 10211, 8807, 12007}},
      // The largest run sharing a region and the smallest owning one.
      {"an eighth of a region and a byte more", {kRegion / 8, kRegion / 8 + 1, 100}},
      // Runs far larger than a region between small ones: the small ones
      // go on in the region they were in.
      {"large runs between small ones", {3000, 3 * kRegion + 5, 3000, 0, 2 * kRegion}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppendRoom room;
    const std::vector<TakenRun> runs = TakeRuns(room, c.sizes, 5 * kRegion);
    ExpectWhole(runs);
    EXPECT_GE(room.RegionCount(), 3u);
    // Moved, the room keeps the runs where they are; the room moved from
    // holds nothing and takes runs anew.
    AppendRoom moved;
    moved = std::move(room);
    ExpectWhole(runs);
    const std::vector<TakenRun> more = TakeRuns(room, c.sizes, kRegion);
    ExpectWhole(more);
    ExpectWhole(runs);
    AppendRoom assigned;
    (void)assigned.Take(10);
    assigned = std::move(moved);
    ExpectWhole(runs);
    EXPECT_EQ(moved.RegionCount(), 0u);
    assigned.Clear();
    EXPECT_EQ(assigned.RegionCount(), 0u);
  }
}

// Runs of the regions' pages side by side with no room lost between: a
// month's packed pages take about their own bytes.
TEST(AppendRoom, SmallRunsFillTheirRegion) {
  AppendRoom room;
  std::uint8_t* first = room.Take(1000);
  std::uint8_t* last = first;
  std::size_t runs = 1;
  for (; runs < AppendRoom::kRegionBytes / 1000; ++runs) {
    std::uint8_t* next = room.Take(1000);
    EXPECT_EQ(next, last + 1000) << runs;
    last = next;
  }
  EXPECT_EQ(room.RegionCount(), 1u);
  std::memset(first, 1, static_cast<std::size_t>(last + 1000 - first));
  (void)room.Take(1000);
  EXPECT_EQ(room.RegionCount(), 2u);
}

}  // namespace
