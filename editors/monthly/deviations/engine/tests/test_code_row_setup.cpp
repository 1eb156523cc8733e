// What a chosen code does to its row: the cells it opens and empties and
// the values offered for the days, ZVL and days cells (March 2026, 22
// working days).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/CellRules.h"
#include "editors/monthly/deviations/engine/CodeRowSetup.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

using TList = std::vector<std::string>;

TList Upto(int n, std::initializer_list<const char*> extra = {}) {
  TList out;
  for (int d = 1; d <= n; ++d) out.push_back(std::to_string(d));
  for (const char* e : extra) out.push_back(e);
  return out;
}

TCodeRowSetup RowFor(int code, const TWorkingMonthMaster& k, const TPracovMes* month = nullptr, bool clear = true) {
  return CodeRowSetup({.code = code, .year = 2026, .month = 3, .days_in_month = 31, .working_days = 22, .clear = clear},
                      k, month);
}

// Which cells open: S start, E end, D Den(Datum), H hours, N days, Z ZVL.
std::string Open(const TCodeRowSetup& r) {
  std::string out;
  for (const auto& [cell, mark] : {std::pair{&r.start, 'S'}, std::pair{&r.end, 'E'}, std::pair{&r.hour_day, 'D'},
                                   std::pair{&r.hours, 'H'}, std::pair{&r.days, 'N'}, std::pair{&r.zvl, 'Z'}})
    if (cell->editable) out += mark;
  return out;
}

TEST(CodeRowSetup, CellsEachCodeOpensAndTheDaysOffered) {
  TWorkingMonthMaster k;
  struct Case {
    int code;
    int category;
    std::string open;
    std::optional<TList> start, end;
  } cases[] = {
      {2, 1, "SZ", Upto(31, {"32", "33"}), Upto(31, {"32"})},
      {18, 1, "S", Upto(31), Upto(31, {"32"})},
      {9, 1, "S", Upto(31), Upto(31)},
      {9, 3, "H", std::nullopt, std::nullopt},  // hours of a holiday, no days
      {1043, 1, "N", std::nullopt, std::nullopt},
      {1002, 1, "SZ", Upto(31, {"32", "33"}), Upto(31, {"32"})},
      {1009, 1, "DH", std::nullopt, std::nullopt},
      {1036, 1, "HN", std::nullopt, std::nullopt},
      {1027, 1, "DHNZ", std::nullopt, std::nullopt},
      {1052, 1, "H", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    k.category = static_cast<std::uint8_t>(c.category);
    const TCodeRowSetup r = RowFor(c.code, k);
    EXPECT_TRUE(r.applies) << c.code;
    EXPECT_EQ(Open(r), c.open) << c.code;
    EXPECT_EQ(r.start.pick_list, c.start) << c.code;
    EXPECT_EQ(r.end.pick_list, c.end) << c.code;
  }
  EXPECT_FALSE(RowFor(500, k).applies);
  // The holiday of categories 3 and 4 and code 1043 have no end day.
  k.category = 3;
  EXPECT_TRUE(RowFor(9, k).end.emptied);
  EXPECT_TRUE(RowFor(1009, k).end.emptied);
  EXPECT_TRUE(RowFor(1009, k).start.emptied);
  EXPECT_FALSE(RowFor(1009, k, nullptr, false).start.emptied);  // loaded: nothing else emptied
}

TEST(CodeRowSetup, ValuesOfTheZvlAndDaysCells) {
  auto host = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
  TWorkingMonthMaster k;
  k.schedule_hours = [](int) { return 8.0; };
  EXPECT_EQ(RowFor(1, k).zvl.pick_list, (TList{"0", "998", "999"}));
  EXPECT_EQ(RowFor(1, k).zvl.value, "0");
  EXPECT_TRUE(RowFor(1, k).zvl.value_if_empty);
  EXPECT_FALSE(RowFor(12, k).zvl.value.has_value());  // a percentage starts empty
  EXPECT_EQ(RowFor(12, k).zvl.pick_list->size(), 101u);
  EXPECT_EQ(RowFor(1021, k).zvl.value, "7");
  EXPECT_FALSE(RowFor(1021, k).zvl.value_if_empty);
  EXPECT_EQ(RowFor(1024, k).days.pick_list, (TList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));  // 31 - 22
  EXPECT_EQ(RowFor(1031, k).days.pick_list->size(), 32u);
  EXPECT_EQ(RowFor(1031, k).zvl.pick_list, (TList{"0", "999 [náhrada bude vypočtena]"}));
  EXPECT_TRUE(RowFor(9, k).zvl.emptied);
  // Care offers the month the certificate was issued for some activities.
  EXPECT_EQ(RowFor(3, k).zvl.pick_list->size(), 3u);
  k.activity = 2;
  EXPECT_EQ(RowFor(3, k).zvl.pick_list, (TList{"0", "3 [ měsíc vystavení OČR  ]", "2 [ měsíc vystavení OČR  ]",
                                              "90 [dlouhodobé ošetřování]", "999 [nepočítat náhradu]"}));
  // Paternity: offered until it is drawn, while it runs the days go on.
  EXPECT_EQ(RowFor(21, k).zvl.pick_list, (TList{"0 [rodičovská]", "7 [otcovská]"}));
  k.paternity_days = 14;
  TPracovMes drawn(&k, 31, 3, 2026, 8, nullptr);
  EXPECT_EQ(RowFor(21, k, &drawn).zvl.pick_list, (TList{"0"}));
  k.paternity_days = 3;
  TPracovMes running(&k, 31, 3, 2026, 8, nullptr);
  EXPECT_EQ(RowFor(21, k, &running).start.pick_list, Upto(31, {"32"}));
}

// A loaded ZVL the cell does not offer is refused; a typed one is not.
TEST(CodeRowSetup, ZvlOutsideItsListWhenLoaded) {
  std::string message;
  TBenefitCellInput in{.value = "999", .code = 2, .silent = true, .in_pick_list = false};
  EXPECT_FALSE(CheckBenefitValue(in, message));
  EXPECT_EQ(message, "Hodnota není povolena.");
  in.silent = false;
  EXPECT_TRUE(CheckBenefitValue(in, message));
}

}  // namespace
}  // namespace pel::editors::deviations
