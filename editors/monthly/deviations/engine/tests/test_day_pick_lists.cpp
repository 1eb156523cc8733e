// The days offered for the DZ, DK and Den(Datum) cells of a row, in March
// 2026 (weekends free) with a holiday on the 2nd to 4th, four hours of the
// 10th taken and a sickness on the 16th and 17th already posted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/monthly/deviations/engine/DayPickLists.h"
#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

// The texts of the days in the ranges, in order, then the extra items.
std::vector<std::string> Days(std::initializer_list<std::pair<int, int>> ranges,
                              std::initializer_list<const char*> extra = {}) {
  std::vector<std::string> out;
  for (const auto& [from, to] : ranges)
    for (int d = from; d <= to; ++d) out.push_back(std::to_string(d));
  for (const char* e : extra) out.push_back(e);
  return out;
}

class DayPickLists : public ::testing::Test {
 protected:
  DayPickLists() {
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::make_unique<platform::RecordingDialogHost>());
    master_.personal_number = 17;
    master_.daily_hours = 8;
    master_.holiday_hours_of_year = 160;
    // The 1st is a Sunday; the slots before and after the month are working days.
    master_.schedule_hours = [](int d) { return d >= 1 && d <= 31 && (d % 7 == 1 || d % 7 == 0) ? 0.0 : 8.0; };
    master_.schedule_indicator = [](int) { return 0; };
  }
  std::vector<std::string> List(int column, const char* code, const char* start = "", const char* zvl = "",
                                const char* hours = "") {
    TPracovMes month(&master_, 31, 3, 2026, 8.0, &stored_);
    message_.clear();
    return DayPickList({.column = column, .code = code, .start = start, .zvl = zvl, .hours = hours}, month,
                       message_);
  }

  TWorkingMonthMaster master_;
  std::vector<TDeviationEntry> stored_ = {{9, 2, 4, 0, 0}, {1010, 0, 10, 4, 0}, {2, 16, 17, 0, 0}};
  std::string message_;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(DayPickLists, DaysOfAnHourlyDeviation) {
  // Working days with the hours free; "0" first for codes without a day.
  EXPECT_EQ(List(kMPrDatum, "1010", "", "", "4"),
            Days({{0, 0}, {5, 6}, {9, 13}, {18, 20}, {23, 27}, {30, 31}}));
  EXPECT_EQ(List(kMPrDatum, "1009", "", "", "5"), Days({{5, 6}, {9, 9}, {11, 13}, {18, 20}, {23, 27}, {30, 31}}));
  EXPECT_EQ(List(kMPrDatum, "1024"), Days({{0, 31}}));  // premium hours on any day
  master_.employment_end = {21, 3, 2026};              // the 20th is the last day
  EXPECT_EQ(List(kMPrDatum, "1024"), Days({{0, 20}}));
  master_.employment_end = {1, 2, 2026};
  EXPECT_TRUE(List(kMPrDatum, "1024").empty());
  EXPECT_EQ(message_, "Již zadány všechny položky pro datum odchylky.");
}

TEST_F(DayPickLists, EndDaysRunUntilTheFirstTakenDay) {
  EXPECT_EQ(List(kDenKo, "2", "5"), Days({{5, 9}}));               // the 10th has hours
  EXPECT_EQ(List(kDenKo, "2", "18"), Days({{18, 31}}, {"32"}));    // on into April
  EXPECT_EQ(List(kDenKo, "9", "18"), Days({{18, 31}}));            // a holiday stops at the month's end
  EXPECT_EQ(List(kDenKo, "35", "5"), Days({{5, 31}}));             // night shifts on any day
  EXPECT_EQ(List(kDenKo, "2", "5", "997"), Days({{5, 5}}));        // a single day
  EXPECT_EQ(List(kDenKo, "1002", "32"), Days({{1, 1}}));
  EXPECT_EQ(List(kDenKo, "1002", "6"), Days({{6, 6}}));
  EXPECT_EQ(List(kDenKo, "4", "33"), Days({{18, 31}}, {"32"}));    // after the posted sickness
  master_.employment_end = {25, 3, 2026};  // the 24th is the last day: no April
  EXPECT_EQ(List(kDenKo, "2", "18"), Days({{18, 24}}));
  EXPECT_TRUE(List(kDenKo, "2", "3").empty());
  EXPECT_EQ(message_, "Již zadány všechny položky pro den konce odchylky.");
}

TEST_F(DayPickLists, StartDaysWithTheOtherMonths) {
  const auto free_days = Days({{1, 1}, {5, 9}, {11, 15}, {18, 31}});
  EXPECT_EQ(List(kDenZa, "9"), free_days);
  // A sickness may link to the posted one: "33" and the day after it.
  auto linked = free_days;
  linked.insert(linked.end(), {"33", "18"});
  EXPECT_EQ(List(kDenZa, "4"), linked);
  // Still running from February: it may also continue from the previous month.
  master_.running_sickness_days = 3;
  master_.running_incapacity_code = 2;
  auto continued = free_days;
  continued.insert(continued.end(), {"32", "33", "18"});
  EXPECT_EQ(List(kDenZa, "4"), continued);
  EXPECT_EQ(List(kDenZa, "3"), free_days);  // care continues no sickness
  master_.employment_end = {1, 3, 2026};
  EXPECT_TRUE(List(kDenZa, "9").empty());
  EXPECT_EQ(message_, "Již zadány všechny položky pro den začátku odchylky.");
}

}  // namespace
}  // namespace pel::editors::deviations
