// The sickness-benefit reference period of the employee: the table filled
// from the month items, its first and last day, and the check against the
// employment dates with its protocol lines and the probable-income question.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/protocol/ExtInfotext.h"
#include "master/kmen/MasterParams.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_test_support.h"

namespace pel::master {
namespace {

using core::MakePeriod;
using core::PackDate;
using testing::MasterEnv;

class PeriodTableTest : public ::testing::Test {
 protected:
  // The processing period of the test (MasterEnv's May 2026 unless replaced).
  void UsePeriod(int month, int year, char state = 'O') {
    period_ = std::make_unique<samples::TestCompanyPeriod>(
        samples::TestCompanyPeriodValues{.year = static_cast<std::uint16_t>(year),
                                             .month = static_cast<std::uint8_t>(month),
                                             .state = state});
    installed_ = period_->Install();
  }
  static void Set(Type_Kmen_obj& k, const std::vector<std::pair<std::string, std::string>>& items) {
    for (const auto& [key, text] : items) ASSERT_TRUE(k.SetItemByKey(key, text)) << key;
  }
  static void Months(Type_Kmen_obj& k, int days) {
    for (int i = 1; i <= 12; ++i) Set(k, {{"Y41-" + std::to_string(i), std::to_string(days)}});
  }
  int Questions() {
    int n = 0;
    for (const auto& e : env_.host().entries()) n += e.question ? 1 : 0;
    return n;
  }
  static std::string Lines(const core::TExtInfotext& w) {
    std::string out;
    for (const auto& l : w.Lines()) out += std::to_string(l.Kind) + ":" + l.Text + "\n";
    return out;
  }

  MasterEnv env_;
  std::unique_ptr<samples::TestCompanyPeriod> period_;
  std::unique_ptr<base::ScopedCompanyPeriod> installed_;
};

TEST_F(PeriodTableTest, FillReadsTheMonthsFromTheStartMonth) {
  Type_Kmen_obj k;
  Set(k, {{"Y41c", "3"}, {"Y41d", "2025"}, {"Y41e", "28"}, {"Y43e", "30000"}, {"Y41-1", "31"},
          {"Y43-1", "31000"}, {"Y41-12", "20"}, {"Y43-12", "42000"}, {"Y41a", "9"}});
  k.FillPeriodTable();
  const auto& t = k.PeriodTable();
  EXPECT_EQ(t[0], (TPeriodTableRow{MakePeriod(2, 2025), 30000, 28, 0}));
  EXPECT_EQ(t[1], (TPeriodTableRow{MakePeriod(3, 2025), 31000, 31, 0}));
  EXPECT_EQ(t[11].period, MakePeriod(1, 2026));
  EXPECT_EQ(t[12], (TPeriodTableRow{MakePeriod(2, 2026), 42000, 20, 0}));
  EXPECT_EQ(t[13], TPeriodTableRow{});  // the current month is not filled
  // Without a start month row 0 stays clear and rows 1-12 have no period.
  Type_Kmen_obj none;
  Set(none, {{"Y41e", "28"}, {"Y41-2", "30"}, {"Y43-2", "5000"}});
  none.FillPeriodTable();
  EXPECT_EQ(none.PeriodTable()[0], TPeriodTableRow{});
  EXPECT_EQ(none.PeriodTable()[2], (TPeriodTableRow{{}, 5000, 30, 0}));
  none.ClearPeriodTable();
  EXPECT_EQ(none.PeriodTable()[2], TPeriodTableRow{});
}

TEST_F(PeriodTableTest, MinimumCalendarDaysFromFebruary2018) {
  const struct {
    int month, year, shift, days;
  } cases[] = {{1, 2018, 0, 7},  {2, 2018, 0, 30}, {2, 2018, -1, 7},
               {1, 2018, 1, 30}, {12, 2017, 1, 7}, {5, 2026, 0, 30}};
  for (const auto& c : cases) {
    UsePeriod(c.month, c.year);
    EXPECT_EQ(MinCalendarDays(c.shift), c.days) << c.month << "/" << c.year << " " << c.shift;
  }
}

TEST_F(PeriodTableTest, DatesOfTheReferencePeriod) {
  Type_Kmen_obj k;
  // Entry in the processing period (May 2026).
  Set(k, {{"Y8abc", "10.05.2026"}});
  core::TYPDATUM from{}, to{};
  k.PeriodTableDates(from, to, PackDate(20, 5, 2026));
  EXPECT_EQ(from, PackDate(10, 5, 2026));
  EXPECT_EQ(to, PackDate(19, 5, 2026));
  Set(k, {{"Y10abc", "26.05.2026"}});  // ends: the day before the end
  k.PeriodTableDates(from, to, PackDate(3, 6, 2026));
  EXPECT_EQ(to, PackDate(25, 5, 2026));

  // An earlier entry: the rows of the table give the period.
  Type_Kmen_obj e;
  Set(e, {{"Y8abc", "15.05.2025"}, {"Y41c", "5"}, {"Y41d", "2025"}});
  e.FillPeriodTable();
  e.PeriodTableDates(from, to, PackDate(3, 5, 2026));
  EXPECT_EQ(from, PackDate(15, 5, 2025));
  EXPECT_EQ(to, PackDate(30, 4, 2026));
  Set(e, {{"Y8abc", "01.01.2020"}, {"Y10abc", "15.04.2026"}});
  e.PeriodTableDates(from, to, PackDate(3, 5, 2026));
  EXPECT_EQ(from, PackDate(1, 5, 2025));
  EXPECT_EQ(to, PackDate(14, 4, 2026));
}

TEST_F(PeriodTableTest, EntryInTheProcessingMonth) {
  UsePeriod(6, 2026);  // 30 days
  const struct {
    const char* name;
    int days;
    bool warn;
    bool result;
    int excluded;
    bool warned;
  } cases[] = {{"21 days agree", 21, false, true, 0, false},
               {"25 days, warned", 25, true, false, 0, true},
               {"25 days, no warning: stops", 25, false, false, 0, false},
               {"15 days leave 6 excluded", 15, false, true, 6, false}};
  for (const auto& c : cases) {
    Type_Kmen_obj k;
    Set(k, {{"Y8abc", "10.06.2026"}, {"Y41a", std::to_string(c.days)}, {"Y43a", "20000"}, {"Y41-5", "9"}});
    core::TExtInfotext w;
    std::int32_t income = 100;  // given already: no question
    EXPECT_EQ(k.CheckPeriodTable(w, c.warn, false, income, 0, 0), c.result) << c.name;
    EXPECT_EQ(k.PeriodTable()[1].period, MakePeriod(6, 2026)) << c.name;
    EXPECT_EQ(k.PeriodTable()[1].amount, 20000) << c.name;
    EXPECT_EQ(k.PeriodTable()[1].excluded, c.excluded) << c.name;
    EXPECT_EQ(Lines(w).find("neodpovídající počet kalendářních dní pro NP [06/2026]") != std::string::npos, c.warned)
        << c.name << "\n" << Lines(w);
    if (c.result) {
      EXPECT_EQ(k.PeriodTable()[5], TPeriodTableRow{}) << c.name;  // every other row cleared
    }
  }
  EXPECT_EQ(Questions(), 0);
}

TEST_F(PeriodTableTest, ShortEmploymentAsksOrReportsTheProbableIncome) {
  UsePeriod(6, 2026);
  Type_Kmen_obj k;
  Set(k, {{"Y1a", "42"}, {"Y8abc", "10.06.2026"}, {"Y41a", "21"}});
  core::TExtInfotext w;
  std::int32_t income = 0;
  // A cancel asks again; the confirmed crowns become hundredths.
  env_.host().queue_number(std::nullopt);
  env_.host().queue_number(12345.67);
  EXPECT_TRUE(k.CheckPeriodTable(w, false, false, income, 0, 0));
  EXPECT_EQ(income, 1234567);
  EXPECT_EQ(Questions(), 2);
  const auto& asked = env_.host().entries().back().message;
  EXPECT_EQ(asked.caption, "Zaměstnanec: 42 " + k.FullName(false) + " neodpracoval ani 30 kalendářních dní.");
  EXPECT_EQ(asked.text, "Pro Přílohu PN musíte zadat jeho Pravděpodobný příjem");

  // Report only (mode 1 swapped to 0): a protocol line, no question.
  income = 0;
  EXPECT_TRUE(k.CheckPeriodTable(w, false, true, income, 1, 0));
  EXPECT_NE(Lines(w).find("2:!! Zaměstnanec: 42 "), std::string::npos) << Lines(w);
  EXPECT_NE(Lines(w).find("Pro Přílohu mu musíte zadat Pravděpodobný příjem"), std::string::npos);
  EXPECT_EQ(w.Lines().front().Text, "----------");
  // Mode 1 neither asks nor reports.
  core::TExtInfotext quiet;
  EXPECT_TRUE(k.CheckPeriodTable(quiet, false, false, income, 1, 0));
  EXPECT_EQ(quiet.Count(), 0);
  EXPECT_EQ(Questions(), 2);

  // A session that never answers is not asked for ever.
  EXPECT_TRUE(k.CheckPeriodTable(quiet, false, false, income, 0, 0));
  EXPECT_EQ(income, 0);
  EXPECT_EQ(Questions(), 12);
}

TEST_F(PeriodTableTest, EarlierEntryClearsMonthsOutsideTheEmployment) {
  Type_Kmen_obj k;
  // Reference year 2025; employed since 2020, ended on 31.05.2025.
  Set(k, {{"Y8abc", "01.01.2020"}, {"Y10abc", "01.06.2025"}, {"Y41c", "1"}, {"Y41d", "2025"}});
  const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int i = 1; i <= 12; ++i) Set(k, {{"Y41-" + std::to_string(i), std::to_string(days[i - 1])}});
  Set(k, {{"Y41-3", "25"}, {"Y41-4", "31"}, {"Y41a", "10"}});
  core::TExtInfotext w;
  std::int32_t income = 0;
  EXPECT_TRUE(k.CheckPeriodTable(w, false, false, income, 0, 0));
  const auto& t = k.PeriodTable();
  EXPECT_EQ(t[0].excluded, 31);  // December 2024 without counted days
  EXPECT_EQ(t[3].excluded, 6);
  EXPECT_EQ(t[4].excluded, 0);  // 31 counted days of a 30-day month: reported, stored as 0
  EXPECT_EQ(t[5].period, MakePeriod(5, 2025));
  for (int i = 6; i <= 12; ++i) EXPECT_EQ(t[i], TPeriodTableRow{}) << i;
  EXPECT_EQ(t[13], TPeriodTableRow{});  // the employment ended before the period
  EXPECT_NE(Lines(w).find("2:Zaměstnanec: 0 " + k.FullName(false) +
                          " záložka Průměrné výdělky, oddíl dávky NP: neodpovídající počet kalendářních dní pro NP [04/2025]\n"
                          "0:Pro vaši akci prozatím upravíme, ale Vy musíte tento údaj opravit"),
            std::string::npos)
      << Lines(w);
  EXPECT_EQ(Questions(), 0);
}

TEST_F(PeriodTableTest, CurrentMonthAndTheSufficiencyChecks) {
  Type_Kmen_obj k;
  Set(k, {{"Y8abc", "01.01.2020"}, {"Y41c", "5"}, {"Y41d", "2025"}, {"Y41a", "31"}, {"Y43a", "33000"}});
  Months(k, 2);  // 24 days over the year
  core::TExtInfotext w;
  std::int32_t income = 0;
  EXPECT_TRUE(k.CheckPeriodTable(w, false, false, income, 0, 0));
  EXPECT_EQ(k.PeriodTable()[13], (TPeriodTableRow{MakePeriod(5, 2026), 33000, 31, 0}));
  EXPECT_NE(Lines(w).find(" neodpracoval aspoň 30 kalendářních dní. Vstup do zaměstnání má dříve nežli před rokem. "
                          "Možná nejde o vyplnění pravděpodobného příjmu..."),
            std::string::npos)
      << Lines(w);
  EXPECT_EQ(Questions(), 0);

  // Too many days in the current month: stops without the warning, reports with it.
  Set(k, {{"Y41a", "28"}, {"Y10abc", "28.05.2026"}});  // counted to the 27th
  core::TExtInfotext w2;
  EXPECT_FALSE(k.CheckPeriodTable(w2, false, false, income, 0, 0));
  EXPECT_EQ(w2.Count(), 0);
  EXPECT_FALSE(k.CheckPeriodTable(w2, true, false, income, 0, 0));
  EXPECT_NE(Lines(w2).find("pro NP - aktuální období[05/2026]"), std::string::npos) << Lines(w2);
  EXPECT_EQ(k.PeriodTable()[13].excluded, 0);

  // An entry after the compared period: a warning of kind 6, and the check ends.
  Type_Kmen_obj later;
  Set(later, {{"Y8abc", "01.07.2026"}});
  core::TExtInfotext w3;
  EXPECT_TRUE(later.CheckPeriodTable(w3, false, false, income, 0, 0));
  ASSERT_EQ(w3.Count(), 2);
  EXPECT_EQ(w3.GetStoredLine(1).Kind, core::kLineWarning);
  EXPECT_NE(w3.GetStoredLine(1).Text.find("má zadán vstup až po aktuálně zpracovávaném období"), std::string::npos);
}

}  // namespace
}  // namespace pel::master
