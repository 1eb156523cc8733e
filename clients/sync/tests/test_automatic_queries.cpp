/*
 * Checks which queries AutomaticQueries asks for when the day is fixed at 10 March 2026. The
 * fixture owns the list of stored items and supplies callbacks that write every added query and
 * every synchronization back into it. A test puts items in the list, clears the record of added
 * queries, calls a create method and reads what arrived. One AutomaticQueries object is reused
 * while the list changes under it, so it has to look at the current items on each call.
 */
#include <gtest/gtest.h>

#include "clients/sync/AutomaticQueries.h"

namespace pel::clients::sync {
namespace {

struct Added {
  std::string via;
  std::string name;
  std::string document;
};

struct Fixture {
  std::vector<store::QueryItem> items;
  std::vector<Added> added;
  int syncs = 0;
  // The adding and synchronizing callbacks capture this, so the fixture must stay in place and
  // outlive the AutomaticQueries object that receives them.
  QueryCreationServices Services() {
    QueryCreationServices s;
    s.today = [] { return answers::QueryDate{2026, 3, 10}; };
    auto doc = [](const char* kind) {
      return [kind](const answers::QueryDate& f, const answers::QueryDate& t) {
        return std::optional<std::string>(std::string(kind) + answers::DateText(f) + "/" + answers::DateText(t));
      };
    };
    s.build_dzdpn = doc("DZDPN ");
    s.build_dznp = doc("DZNP ");
    s.add_dzdpn = [this](const std::optional<std::string>& d, const std::string& n) {
      // A missing document is recorded as empty text, which the document comparisons below would
      // then reject.
      added.push_back({"dzdpn", n, d.value_or("")});
    };
    s.add_dznp = [this](const std::optional<std::string>& d, const std::string& n) {
      added.push_back({"dznp", n, d.value_or("")});
    };
    s.start_synchronization = [this] { ++syncs; };
    return s;
  }
  // The defaults describe a finished query without error. The creation time is written day first,
  // unlike the dates inside the name.
  void Add(const std::string& name, const std::string& created, int state = store::kStateReady,
           const std::string& error = "0") {
    store::QueryItem item;
    item.name = name;
    item.created = created;
    item.state = state;
    item.error_number = error;
    items.push_back(item);
  }
};

TEST(SickLeaveAutoQueries, RecentQueriesTryShorterWindowsDownToTwentyFiveDays) {
  Fixture f;
  AutomaticQueries q(f.items, f.Services(), false);
  // Ten days back from 10 March is 28 February, and 21 more give 7 February, the start expected
  // below.
  q.CreateRecentDzdpnQuery(31);
  q.CreateRecentDznpQuery(31);
  ASSERT_EQ(f.added.size(), 2u);
  EXPECT_EQ(f.added[0].via, "dzdpn");
  EXPECT_EQ(f.added[0].name, "2026-02-07_2026-03-10_A");
  EXPECT_EQ(f.added[0].document, "DZDPN 2026-02-07/2026-03-10");
  EXPECT_EQ(f.added[1].via, "dznp");
  EXPECT_EQ(f.added[1].name, "2026-02-07__2026-03-10_B");
  EXPECT_EQ(f.added[1].document, "DZNP 2026-02-07/2026-03-10");

  // Today's query of 31 days exists: the 30-day window is asked.
  f.Add("2026-02-07_2026-03-10_A", "10.03.2026 08:00:00");
  f.added.clear();
  q.CreateRecentDzdpnQuery(31);
  ASSERT_EQ(f.added.size(), 1u);
  EXPECT_EQ(f.added[0].name, "2026-02-08_2026-03-10_A");
  // A query of yesterday, or an erroneous one, does not count; one failed
  // with error 300 does.
  f.items.clear();
  f.Add("2026-02-07_2026-03-10_A", "09.03.2026 08:00:00");
  f.Add("2026-02-07_2026-03-10_A", "10.03.2026 08:00:00", store::kStateFailed, "12");
  f.added.clear();
  q.CreateRecentDzdpnQuery(31);
  ASSERT_EQ(f.added.size(), 1u);
  EXPECT_EQ(f.added[0].name, "2026-02-07_2026-03-10_A");
  // This item stands behind two that do not count for the same name, so the search must not stop
  // at the first match.
  f.Add("2026-02-07_2026-03-10_A", "10.03.2026 08:00:00", store::kStateFailed, "300");
  f.added.clear();
  q.CreateRecentDzdpnQuery(31);
  ASSERT_EQ(f.added.size(), 1u);
  EXPECT_EQ(f.added[0].name, "2026-02-08_2026-03-10_A");

  // All windows 31 to 25 days exist: only a cycle.
  f.items.clear();
  // Seven items are added, with starts from 2026-02-07 to 2026-02-13.
  for (int days = 31; days >= 25; --days) {
    f.Add(answers::DateText(DaysBefore({2026, 3, 10}, days)) + "_2026-03-10_A", "10.03.2026 07:00:00");
  }
  f.added.clear();
  q.CreateRecentDzdpnQuery(31);
  EXPECT_TRUE(f.added.empty());
  EXPECT_EQ(f.syncs, 1);
}

TEST(SickLeaveAutoQueries, ShownClientOnlySynchronizesAndMonthQueriesAreMadeOnce) {
  Fixture f;
  AutomaticQueries shown(f.items, f.Services(), true);
  shown.CreateRecentDzdpnQuery(31);
  shown.CreateRecentDznpQuery(31);
  EXPECT_TRUE(f.added.empty());
  EXPECT_EQ(f.syncs, 2);

  AutomaticQueries q(f.items, f.Services(), false);
  // Month comes first, then year. February 2024 has 29 days, so the document must end on the 29th.
  q.CreateMonthDzdpnQuery(2, 2024);
  q.CreateMonthDznpQuery(12, 2025);
  ASSERT_EQ(f.added.size(), 2u);
  EXPECT_EQ(f.added[0].name, "M2024-02_A");
  EXPECT_EQ(f.added[0].document, "DZDPN 2024-02-01/2024-02-29");
  // The monthly DZNP query goes through the DZDPN adding step.
  EXPECT_EQ(f.added[1].via, "dzdpn");
  EXPECT_EQ(f.added[1].name, "N2025-12_B");
  EXPECT_EQ(f.added[1].document, "DZNP 2025-12-01/2025-12-31");

  // An older item of the month counts whatever its date; an erroneous one
  // only when loaded today with error 300.
  f.Add("M2024-02_A", "01.03.2024 08:00:00");
  f.Add("N2025-12_B", "10.03.2026 08:00:00", store::kStateFailed, "5");
  f.added.clear();
  q.CreateMonthDzdpnQuery(2, 2024);
  q.CreateMonthDznpQuery(12, 2025);
  ASSERT_EQ(f.added.size(), 1u);
  EXPECT_EQ(f.added[0].name, "N2025-12_B");
  f.Add("N2025-12_B", "10.03.2026 09:00:00", store::kStateFailed, "300");
  f.added.clear();
  q.CreateMonthDznpQuery(12, 2025);
  EXPECT_TRUE(f.added.empty());
}

}  // namespace
}  // namespace pel::clients::sync
