// The insured periods of an employee's year: from his months' insurers and
// his employment's bounds, then merged per insurer into runs of days up to
// the processed month.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "payrolldata/monthtransfer/InsuredPersons.h"

using namespace pel::payrolldata;
using pel::core::TYPDATUM;

namespace {

// Feeds month-by-month insurers and employment dates to the first step, and hand-made periods to
// the second, comparing both as short texts. The first step cuts an employee's year into periods;
// the second joins the periods of one insurer and ends them with the processed month. Dates
// default to 2026, the year both steps are called with, because the texts show no year.
TYPDATUM InsuredPersonsD(int day, int month, int year = 2026) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}
// "insurer d.m.-d.m." per period.
std::string Text(const std::vector<TInsuredPeriod>& periods) {
  // Periods appear in the order they were returned, so the comparison also fixes their order. No
  // periods give an empty text.
  std::string s;
  for (const TInsuredPeriod& p : periods) {
    s += (s.empty() ? "" : ", ") + std::to_string(p.insurer) + " " + std::to_string(p.from.DEN) + "." +
         std::to_string(p.from.MES) + ".-" + std::to_string(p.to.DEN) + "." + std::to_string(p.to.MES) + ".";
  }
  return s;
}
std::array<int, 12> Months(std::initializer_list<int> first, int rest) {
  std::array<int, 12> a{};
  // Every month gets the rest value first, then the listed ones overwrite from January on: {201
  // five times}, 211 means 201 to May and 211 from June. The list may hold at most twelve values.
  a.fill(rest);
  std::size_t i = 0;
  for (int v : first) a[i++] = v;
  return a;
}

}  // namespace

TEST(InsuredPersons, PeriodsFollowTheMonthsInsurersAndTheEmploymentsBounds) {
  struct Case {
    const char* what;
    std::array<int, 12> insurers;
    TYPDATUM start, end;
    std::string periods;
  };
  // An empty end date means the employment goes on. Bounds cut the month they fall in: a start on
  // 15 February turns 1.2. into 15.2., an end on 15 March turns 31.3. into 15.3. Months with 0,
  // kNotInsured or a code from 1000 up break a run, so 111 before and after such a month gives two
  // periods.
  const Case cases[] = {
      {"a change of insurer in June", Months({201, 201, 201, 201, 201}, 211), InsuredPersonsD(1, 1, 2020), {},
       "201 1.1.-31.5., 211 1.6.-31.12."},
      {"March processed: later months not insured", Months({111, 111, 111}, kNotInsured), InsuredPersonsD(1, 1, 2020), {},
       "111 1.1.-31.3."},
      {"started on 15 February", Months({0, 111, 111}, kNotInsured), InsuredPersonsD(15, 2), {}, "111 15.2.-31.3."},
      {"left on 15 March", Months({111, 111, 111}, kNotInsured), InsuredPersonsD(1, 1, 2020), InsuredPersonsD(15, 3), "111 1.1.-15.3."},
      {"left last year", Months({}, kNotInsured), InsuredPersonsD(1, 1, 2020), InsuredPersonsD(31, 12, 2025), ""},
      {"a month without insurance between", Months({111, 0, 111}, kNotInsured), InsuredPersonsD(1, 1, 2020), {},
       "111 1.1.-31.1., 111 1.3.-31.3."},
      {"an insurer code of 1000 and above is none", Months({111, 1000, 111}, kNotInsured), InsuredPersonsD(1, 1, 2020), {},
       "111 1.1.-31.1., 111 1.3.-31.3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto periods = InsuredPeriodsOfYear(101, c.insurers, c.start, c.end, 2026);
    EXPECT_EQ(Text(periods), c.periods);
    for (const TInsuredPeriod& p : periods) EXPECT_EQ(p.employee, 101);
  }
}

TEST(InsuredPersons, AnInsurersPeriodsMergeIntoRunsOfDaysUpToTheProcessedMonth) {
  // Insurer and employee are the same throughout, as the merge is given the periods of one insurer
  // at a time.
  auto period = [](TYPDATUM from, TYPDATUM to) { return TInsuredPeriod{from, to, 111, 101}; };
  struct Case {
    const char* what;
    std::vector<TInsuredPeriod> group;
    int month;
    std::string merged;
  };
  // In the first case the second period lies inside the first, so the end must stay 31.3. and not
  // fall back to 10.2. Periods also join without sharing a day: 31.1. and 1.2. are neighbours,
  // whereas 10.1. and 20.1. leave nine days between them and stay apart. With month 3, an end of
  // 31.12. becomes 31.3., and a period starting on 1.5. disappears.
  const Case cases[] = {
      {"the whole year so far", {period(InsuredPersonsD(1, 1), InsuredPersonsD(31, 3)), period(InsuredPersonsD(1, 2), InsuredPersonsD(10, 2))}, 3, "111 1.1.-31.3."},
      {"two periods meeting at a month's end", {period(InsuredPersonsD(1, 1), InsuredPersonsD(31, 1)), period(InsuredPersonsD(1, 2), InsuredPersonsD(28, 2))}, 3,
       "111 1.1.-28.2."},
      {"overlapping periods", {period(InsuredPersonsD(5, 1), InsuredPersonsD(20, 1)), period(InsuredPersonsD(10, 1), InsuredPersonsD(31, 1))}, 3, "111 5.1.-31.1."},
      {"a gap of days", {period(InsuredPersonsD(1, 1), InsuredPersonsD(10, 1)), period(InsuredPersonsD(20, 1), InsuredPersonsD(31, 1))}, 3, "111 1.1.-10.1., 111 20.1.-31.1."},
      {"a period beyond the processed month ends with it", {period(InsuredPersonsD(1, 3), InsuredPersonsD(31, 12))}, 3, "111 1.3.-31.3."},
      {"a period after the processed month", {period(InsuredPersonsD(1, 5), InsuredPersonsD(31, 12))}, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Text(MergeInsuredPeriods(c.group, c.month, 2026)), c.merged);
  }
}
