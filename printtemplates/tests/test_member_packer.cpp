#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "printtemplates/MemberPacker.h"

using pel::printtemplates::TMemberPacker;
using pel::printtemplates::TPacking;

namespace {

struct Taken {
  int n;
  std::string member, tag;
};

struct Mode {
  const char* name;
  TPacking packing;
};
// Both ways of packing keep every promise but where the packing runs.
const Mode kModes[] = {{"on a thread", TPacking::kOnThread}, {"in line", TPacking::kInLine}};

}  // namespace

// However the packing and the layout interleave, the members come back in
// page order with their tags, packed off the submitting thread (or on it,
// in line) and taken on it, and never more pages wait than allowed (the
// memory of a long set).
TEST(MemberPacker, MembersComeInPageOrderAndFewWait) {
  for (const Mode& mode : kModes)
    for (const std::size_t in_flight : {std::size_t{1}, std::size_t{3}, std::size_t{8}}) {
      SCOPED_TRACE(mode.name);
      SCOPED_TRACE(in_flight);
      const auto submitter = std::this_thread::get_id();
      std::atomic<bool> packed_aside{true};
      std::vector<Taken> taken;
      int given = 0;
      std::size_t most_waiting = 0;
      {
        TMemberPacker packer(
            [&](const std::shared_ptr<const std::string>& page, const pel::core::TKnownSameAsBefore&) {
              if (std::this_thread::get_id() == submitter) packed_aside = false;
              return "<" + *page + ">";
            },
            [&](int n, std::string member, std::string tag) {
              EXPECT_EQ(std::this_thread::get_id(), submitter);
              most_waiting = std::max(most_waiting, static_cast<std::size_t>(given - static_cast<int>(taken.size())));
              taken.push_back({n, std::move(member), std::move(tag)});
            },
            in_flight, mode.packing);
        EXPECT_EQ(packer.OnThread(), mode.packing == TPacking::kOnThread);
        for (int i = 0; i < 200; ++i) {
          ++given;
          packer.Submit(std::make_shared<const std::string>(std::string(static_cast<std::size_t>(i % 7), 'x') +
                                                             std::to_string(i)),
                        "k" + std::to_string(i));
        }
        packer.Finish();
        EXPECT_EQ(taken.size(), 200u);
        packer.Finish();  // nothing is left to take a second time
      }
      ASSERT_EQ(taken.size(), 200u);
      for (int i = 0; i < 200; ++i) {
        const auto& t = taken[static_cast<std::size_t>(i)];
        EXPECT_EQ(t.n, i);
        EXPECT_EQ(t.member, "<" + std::string(static_cast<std::size_t>(i % 7), 'x') + std::to_string(i) + ">");
        EXPECT_EQ(t.tag, "k" + std::to_string(i));
      }
      EXPECT_EQ(packed_aside, mode.packing == TPacking::kOnThread);
      // Counted from before each page is given: that page and the ones in
      // flight before it; in line, the page alone.
      EXPECT_LE(most_waiting, mode.packing == TPacking::kInLine ? 1 : in_flight + 1);
    }
}

// A page given shared is packed as it stands and let go once packed: the
// caller that shares it (a page series writing later pages in the rooms
// of earlier ones) holds the last reference by the time its member is
// taken; an empty page given as none is packed as an empty one.
TEST(MemberPacker, SharedPagesAreLetGoOnceTheirMembersAreTaken) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    std::vector<std::shared_ptr<const std::string>> pages;
    std::vector<std::string> taken;
    {
      TMemberPacker packer([](const std::shared_ptr<const std::string>& page, const pel::core::TKnownSameAsBefore&) { return "<" + *page + ">"; },
                           [&](int n, std::string member, std::string) {
                             const auto& page = pages[static_cast<std::size_t>(n)];
                             EXPECT_EQ(page.use_count(), page ? 1 : 0);
                             taken.push_back(std::move(member));
                           },
                           3, mode.packing);
      for (int i = 0; i < 20; ++i) {
        pages.push_back(i == 7 ? nullptr : std::make_shared<const std::string>(std::to_string(i)));
        packer.Submit(pages.back(), {});
      }
      packer.Finish();
    }
    ASSERT_EQ(taken.size(), 20u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(taken[static_cast<std::size_t>(i)], i == 7 ? "<>" : "<" + std::to_string(i) + ">");
  }
}

// A page whose packing fails is rethrown to the submitter in its turn; the
// pages before it are taken, none after it, and the packer still ends
// (dropping what waits) instead of hanging.
TEST(MemberPacker, AFailedPackingStopsTheMembersAtThatPage) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    std::vector<int> taken;
    bool thrown = false;
    {
      TMemberPacker packer(
          [](const std::shared_ptr<const std::string>& page, const pel::core::TKnownSameAsBefore&) {
            if (*page == "5") throw std::runtime_error("cannot pack");
            return *page;
          },
          [&](int n, std::string, std::string) { taken.push_back(n); }, 3, mode.packing);
      try {
        for (int i = 0; i < 20; ++i) packer.Submit(std::make_shared<const std::string>(std::to_string(i)), {});
        packer.Finish();
      } catch (const std::runtime_error& e) {
        thrown = std::string(e.what()) == "cannot pack";
      }
      // Pages given after the failure are not taken either.
      EXPECT_NO_THROW(packer.Submit(std::make_shared<const std::string>("21"), {}));
      EXPECT_NO_THROW(packer.Finish());
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4}));
  }
}

// Left to choose, the packer packs in line where the program may run on
// one or two processors only, and on its own thread where it may run on
// more.
TEST(MemberPacker, OnOneOrTwoProcessorsThePagesArePackedInLine) {
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  const auto packs_on_thread = [] {
    const auto submitter = std::this_thread::get_id();
    bool aside = false;
    std::vector<std::string> taken;
    TMemberPacker packer(
        [&](const std::shared_ptr<const std::string>& page, const pel::core::TKnownSameAsBefore&) {
          aside = std::this_thread::get_id() != submitter;
          return *page;
        },
        [&](int, std::string member, std::string) { taken.push_back(std::move(member)); });
    for (int i = 0; i < 5; ++i) packer.Submit(std::make_shared<const std::string>(std::to_string(i)), {});
    packer.Finish();
    EXPECT_EQ(taken, (std::vector<std::string>{"0", "1", "2", "3", "4"}));
    EXPECT_EQ(packer.OnThread(), aside);
    return packer.OnThread();
  };
  // The first `count` processors the program may run on.
  const auto first = [&](int count) {
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&some) < count; ++cpu)
      if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &some);
    return some;
  };
  struct Case {
    int processors;
    bool on_thread;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{CPU_COUNT(&all), CPU_COUNT(&all) > 2}}) {
    if (c.processors > CPU_COUNT(&all)) continue;
    SCOPED_TRACE(std::to_string(c.processors) + " processors");
    const cpu_set_t allowed = first(c.processors);
    ASSERT_EQ(::sched_setaffinity(0, sizeof allowed, &allowed), 0);
    const bool on_thread = packs_on_thread();
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(on_thread, c.on_thread);
  }
}
