// The months of the processing year an employee's dates cover, and the
// sorting of the employees' monthly wage-history lists.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/recordlist/TExtObjectList.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"

namespace pel::master {
namespace {

using core::TYPDATUM;
using testing::MasterEnv;

TYPDATUM D(int d, int m, int y) { return core::PackDate(d, m, y); }

// The processing period is May 2026.
TEST(KmenEmploymentMonths, MarksTheMonthsWithinTheDatesAndTheEmployment) {
  MasterEnv env;
  const TYPDATUM none{};
  struct Case {
    const char* what;
    TYPDATUM start, end;  // Y3abc, Y10abc
    TYPDATUM from, to;
    const char* marked;   // months 1-12, 'x' marked
  };
  const Case cases[] = {
      {"open end runs to the processing month", none, none, D(1, 2, 2026), none, ".xxxx......."},
      {"no from marks nothing", none, none, none, D(1, 3, 2026), "............"},
      {"from of an earlier year starts in January", none, none, D(1, 6, 2025), D(15, 3, 2026), "xxx........."},
      {"from after to: the two are exchanged", none, none, D(20, 4, 2026), D(1, 2, 2026), ".xxx........"},
      {"to of an earlier year marks nothing", none, none, D(1, 1, 2025), D(31, 12, 2025), "............"},
      {"from of a later year marks nothing", none, none, D(1, 1, 2027), none, "............"},
      {"to of a later year stops at the processing month", none, none, D(1, 2, 2026), D(1, 1, 2027), ".xxxx......."},
      {"employment starting this year", D(10, 3, 2026), none, D(1, 1, 2026), none, "..xxx......."},
      {"employment starting after the processing month", D(10, 7, 2026), none, D(1, 1, 2026), none, "............"},
      {"end of employment limits the months", none, D(1, 4, 2026), D(1, 1, 2026), none, "xxx........."},
      {"employment ended last year", none, D(1, 1, 2026), D(1, 1, 2025), none, "............"},
      {"start of an earlier year is not a limit", D(1, 9, 2020), none, D(1, 4, 2026), D(30, 4, 2026), "...x........"},
  };
  for (const Case& c : cases) {
    Type_Kmen_obj k;
    if (!core::IsEmptyDate(c.start)) {
      ASSERT_TRUE(k.SetItemByKey("Y3abc", core::DateToDotText(c.start)));
    }
    if (!core::IsEmptyDate(c.end)) {
      ASSERT_TRUE(k.SetItemByKey("Y10abc", core::DateToDotText(c.end)));
    }
    std::array<std::uint8_t, 12> flags{};
    k.MarkEmploymentMonths(c.from, c.to, 7, flags);
    std::string marked;
    for (std::uint8_t f : flags) marked += f == 7 ? 'x' : (f == 0 ? '.' : '?');
    EXPECT_EQ(marked, c.marked) << c.what;
  }
}

TEST(KmenEmploymentMonths, OtherMonthsKeepTheirFlags) {
  MasterEnv env;
  Type_Kmen_obj k;
  std::array<std::uint8_t, 12> flags;
  flags.fill(1);
  k.MarkEmploymentMonths(D(1, 3, 2026), D(31, 3, 2026), 0, flags);
  EXPECT_EQ(flags, (std::array<std::uint8_t, 12>{1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

// Whole months of the processing year (May 2026).
TEST(KmenEmploymentMonths, WholeMonthsOfTheYearBetweenTwoDates) {
  MasterEnv env;
  const TYPDATUM none{};
  struct Case {
    const char* what;
    TYPDATUM start;  // Y3abc
    TYPDATUM from, to;
    const char* marked;
  };
  const Case cases[] = {
      {"whole months", none, D(1, 2, 2026), D(30, 4, 2026), ".xxx........"},
      {"parts of months do not count", none, D(15, 2, 2026), D(15, 4, 2026), "..x........."},
      {"open end runs to December", none, D(1, 3, 2026), none, "..xxxxxxxxxx"},
      {"from last year without an end: up to the processing month", none, D(1, 6, 2025), none, "xxxxx......."},
      {"from last year to a date this year", none, D(1, 6, 2025), D(15, 3, 2026), "xx.........."},
      {"to of an earlier year marks nothing", none, D(1, 1, 2025), D(31, 12, 2025), "............"},
      {"from the start of this year's employment", D(10, 3, 2026), D(1, 3, 2026), none, "xxxxx......."},
  };
  for (const Case& c : cases) {
    Type_Kmen_obj k;
    if (!core::IsEmptyDate(c.start)) {
      ASSERT_TRUE(k.SetItemByKey("Y3abc", core::DateToDotText(c.start)));
    }
    std::array<std::uint8_t, 12> flags{};
    k.MarkMonthsInYear(c.from, c.to, 7, flags);
    std::string marked;
    for (std::uint8_t f : flags) marked += f == 7 ? 'x' : (f == 0 ? '.' : '?');
    EXPECT_EQ(marked, c.marked) << c.what;
  }
}

// A month list that orders its numbers.
struct Numbers : core::TObject {
  explicit Numbers(int v) : value(v) {}
  int value;
};
class NumberList : public core::TExtObjectList {
 public:
  NumberList() { InitSortFunctions(); }
  void InitSortFunctions() override {
    sort_functions_ = {[](core::TObject* a, core::TObject* b) {
      return static_cast<Numbers*>(a)->value - static_cast<Numbers*>(b)->value;
    }};
  }
  std::string text() {
    std::string t;
    for (int i = 0; i < Count(); ++i) t += std::to_string(static_cast<Numbers*>(Items(i))->value);
    return t;
  }
};

}  // namespace
}  // namespace pel::master
