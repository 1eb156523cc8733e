// The hours of a deviation row against its day in the employee's month:
// the day's limit (free hours left, the DK of day-with-hours codes, the
// Den(Datum) of hourly ones), the 24-hour limit of premium hours, and the
// warnings that fail only when typed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/CellRules.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::editors::deviations {
namespace {

class DeviationDayHours : public ::testing::Test {
 protected:
  DeviationDayHours() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    master_.personal_number = 17;
    master_.daily_hours = 8;
    master_.holiday_hours_of_year = 160;
    master_.schedule_hours = [](int) { return 8.0; };
    master_.schedule_indicator = [](int) { return 0; };
  }
  // March 2026, 8 hours every day, 4 hours of day 10 already taken by a
  // stored hourly deviation.
  std::unique_ptr<TPracovMes> Month() {
    return std::make_unique<TPracovMes>(&master_, 31, 3, 2026, 8.0, &stored_);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& e : host_->entries()) out.push_back(e.message.text);
    return out;
  }

  TWorkingMonthMaster master_;
  std::vector<TDeviationEntry> stored_ = {{1010, 0, 10, 4, 0}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
};

TEST_F(DeviationDayHours, HoursAboveTheDayWarnSilentlyAndFailWhenTyped) {
  const std::string over_dk5 = "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 5 je max: 8.00 hod)";
  const std::string over_dk32 = "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 32 je max: 8.00 hod)";
  const std::string over_day10 = "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: 10 je max: 4.00 hod)";
  const std::string over_24 = "Počet hodiny přesáhl 24.\n\r(na: 3 je max: 24 hod)";
  struct Case {
    const char* hours;
    int code;
    const char* dk;
    const char* day;  // Den(Datum)
    bool shown;
    bool ok;
    std::string message;
  } cases[] = {
      {"8", 1002, "5", "", true, true, ""},
      {"8,5", 1002, "5", "", true, false, over_dk5},
      {"8.5", 1002, "5", "", false, true, over_dk5},  // a loaded cell keeps its value
      {"9", 1021, "32", "", true, false, over_dk32},  // 32 stands for the last day
      {"9", 1002, "", "", true, true, ""},            // no DK, no day to measure
      {"", 1002, "5", "", true, true, ""},
      {"4", 1010, "", "10", true, true, ""},
      {"4.5", 1010, "", "10", true, false, over_day10},  // what the stored deviation left
      {"4.5", 1045, "", "10", false, true, over_day10},
      {"9", 1010, "", "0", true, true, ""},  // an hourly deviation without a day
      {"9", 1011, "", "10", true, true, ""},  // not an hourly code of the month
      {"24", 1024, "", "3", true, true, ""},
      {"24.5", 1024, "", "3", true, false, over_24},
      {"24.5", 1026, "", "3", false, true, over_24},
      {"30", 1024, "", "0", true, true, ""},
      {"30", 1027, "", "3", true, true, ""},
  };
  auto month = Month();
  for (const Case& c : cases) {
    std::string message = "stale";
    EXPECT_EQ(CheckDayHours({c.hours, c.code, c.dk, c.day, c.shown}, month.get(), message), c.ok)
        << c.code << " " << c.hours;
    EXPECT_EQ(message, c.message) << c.code << " " << c.hours;
  }
  EXPECT_TRUE(Shown().empty());  // the screen shows the failure, the rule does not
}

TEST_F(DeviationDayHours, WithoutAMonthOnlyTheTwentyFourHoursCount) {
  std::string message;
  EXPECT_TRUE(CheckDayHours({"30", 1002, "5", "", true}, nullptr, message));
  EXPECT_EQ(message, "");
  EXPECT_FALSE(CheckDayHours({"25", 1022, "", "3", true}, nullptr, message));
  EXPECT_EQ(message, "Počet hodiny přesáhl 24.\n\r(na: 3 je max: 24 hod)");
}

TEST_F(DeviationDayHours, HolidayHoursInformAboutTheBalanceAndNeverFail) {
  master_.holiday_hours_of_year = 0;
  std::string message;
  EXPECT_TRUE(CheckDayHours({"8", 9, "6", "", false}, Month().get(), message));
  EXPECT_EQ(message, "Zaměstnanec nemá nárok na dovolenou. Zkontrolujte si prosím.");
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(CheckDayHours({"8", 9, "6", "", true}, Month().get(), message));
  EXPECT_EQ(Shown(), std::vector<std::string>{message});
  // Holiday in hours on a day: the balance is shown when typed, the cell
  // still passes.
  EXPECT_TRUE(CheckDayHours({"4", 1009, "", "11", true}, Month().get(), message));
  EXPECT_EQ(message, "");
  EXPECT_EQ(Shown().size(), 2U);
}

TEST(DeviationHourDay, PremiumHoursAboveTwentyFourOnADay) {
  struct Case {
    int code;
    const char* day;
    const char* hours;
    bool shown;
    bool ok;
    const char* message;
  } cases[] = {
      {1022, "5", "24", true, true, ""},
      {1022, "5", "25", true, false, "Na zadané datum nelze zadat více jak 24 hod."},
      {1026, "5", "25", false, true, "Na zadané datum nelze zadat více jak 24 hod."},
      {1022, "0", "25", true, true, ""},
      {1022, "", "25", true, true, ""},
      {1027, "5", "30", true, true, ""},
  };
  for (const Case& c : cases) {
    std::string message = "stale";
    EXPECT_EQ(CheckHourDayHours(c.code, c.day, c.hours, c.shown, message), c.ok) << c.code << " " << c.day;
    EXPECT_EQ(message, c.message) << c.code << " " << c.day;
  }
}

}  // namespace
}  // namespace pel::editors::deviations
