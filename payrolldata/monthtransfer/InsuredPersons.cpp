/*
 * Builds the year's list of insured persons from the monthly wage-list data.
 * BuildInsuredPersonsList reads the insurer of twelve months for an employee and has
 * InsuredPeriodsOfYear cut his employment into periods with one insurer. InsuredPersonsOfYear then
 * groups the periods by insurer and person, and MergeInsuredPeriods joins those that touch or
 * overlap and cuts them at the end of the chosen month. The result is saved as one file.
 */
#include "payrolldata/monthtransfer/InsuredPersons.h"

#include <algorithm>
#include <map>
#include <utility>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/insured_persons.h"
#include "payrolldata/monthtransfer/LevyFile.h"

namespace pel::payrolldata {
namespace {

core::TYPDATUM Date(int day, int month, int year) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

bool Insured(int insurer) { return insurer != 0 && insurer < 1000; }

}  // namespace

// With a start in an earlier year, no end, insurer 5 in months 1 to 3 and insurer 7 from month 4,
// the result is 1.1. to 31.3. and 1.4. to 31.12.
std::vector<TInsuredPeriod> InsuredPeriodsOfYear(std::int32_t employee, const std::array<int, 12>& insurer_of_month,
                                                 core::TYPDATUM start, core::TYPDATUM end, int year) {
  const int first = start.ROK < year ? 1 : start.MES;
  // An end in another year, the zero date included, counts as open to December, so the caller has
  // to drop employments that ended before the year.
  const bool ends_this_year = end.ROK == year;
  const int last = ends_this_year ? end.MES : 12;
  std::vector<TInsuredPeriod> out;
  for (int m = first; m >= 1 && m <= last;) {
    const int insurer = insurer_of_month[static_cast<std::size_t>(m - 1)];
    if (!Insured(insurer)) {
      ++m;
      continue;
    }
    // The array counts from 0, so index through is already the month after through; the loop below
    // extends the run while that month has the same insurer.
    int through = m;
    while (through < last && insurer_of_month[static_cast<std::size_t>(through)] == insurer) ++through;
    TInsuredPeriod p;
    p.employee = employee;
    p.insurer = static_cast<std::uint16_t>(insurer);
    // The real start day applies only when the run begins in the month of the start; a run
    // beginning later starts on the 1st.
    p.from = (m == start.MES && start.ROK == year) ? Date(start.DEN, m, year) : Date(1, m, year);
    if (ends_this_year && through == end.MES) {
      p.to = Date(end.DEN, through, year);
    } else if (through < 12) {
      // The insurer changes, or the months after it are not insured.
      p.to = Date(core::DaysInMonthOfYear(year, through), through, year);
    } else {
      p.to = Date(31, 12, year);
    }
    out.push_back(p);
    m = through + 1;
  }
  return out;
}

// The group must hold one insurer and one person, because the results take both from its first
// period. Periods ending 15.3. and starting 16.3. become one, while a single free day between them
// leaves two.
std::vector<TInsuredPeriod> MergeInsuredPeriods(const std::vector<TInsuredPeriod>& group, int month, int year) {
  std::vector<TInsuredPeriod> out;
  if (group.empty()) return out;
  const TInsuredPeriod& head = group.front();
  const core::TYPDATUM year_start = Date(1, 1, year);
  const core::TYPDATUM through = Date(core::DaysInMonthOfYear(year, month), month, year);
  for (const TInsuredPeriod& p : group) {
    if (p.from == year_start && p.to == through) {
      out.push_back({year_start, through, head.insurer, head.employee});
      return out;
    }
  }
  // Day table of the year up to the end of `month`.
  std::array<std::array<bool, 32>, 13> marked{};
  for (const TInsuredPeriod& p : group) {
    if (p.from.ROK != year || p.to.ROK != year) continue;
    for (int m = p.from.MES; m <= p.to.MES && m <= 12; ++m) {
      const int first = m == p.from.MES ? p.from.DEN : 1;
      const int last = m == p.to.MES ? p.to.DEN : core::DaysInMonthOfYear(year, m);
      // The limits keep the index within 1 to 31 even for a date whose day is 0.
      for (int d = std::max(first, 1); d <= last && d <= 31; ++d)
        marked[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)] = true;
    }
  }
  bool open = false;
  core::TYPDATUM from{}, last_day{};
  for (int m = 1; m <= month; ++m) {
    const int days = core::DaysInMonthOfYear(year, m);
    for (int d = 1; d <= days; ++d) {
      if (marked[static_cast<std::size_t>(m)][static_cast<std::size_t>(d)]) {
        // The run stays open across the end of a month, so 31.1. and 1.2. belong together.
        if (!open) from = Date(d, m, year);
        open = true;
        last_day = Date(d, m, year);
      } else if (open) {
        out.push_back({from, last_day, head.insurer, head.employee});
        open = false;
      }
    }
  }
  // A run reaching the last day of the chosen month has no unmarked day after it to close it.
  if (open) out.push_back({from, last_day, head.insurer, head.employee});
  return out;
}

std::vector<TInsuredPeriod> InsuredPersonsOfYear(const std::vector<TInsuredPeriod>& periods, int month, int year) {
  // The key order also sets the output order: by insurer, then by person.
  std::map<std::pair<std::uint16_t, std::int32_t>, std::vector<TInsuredPeriod>> groups;
  for (const TInsuredPeriod& p : periods) groups[{p.insurer, p.employee}].push_back(p);
  std::vector<TInsuredPeriod> out;
  for (auto& [key, group] : groups) {
    std::stable_sort(group.begin(), group.end(), [](const TInsuredPeriod& a, const TInsuredPeriod& b) {
      return std::pair(a.from.MES, a.from.DEN) < std::pair(b.from.MES, b.from.DEN);
    });
    for (const TInsuredPeriod& p : MergeInsuredPeriods(group, month, year)) out.push_back(p);
  }
  return out;
}

bool BuildInsuredPersonsList(master::TExtObjectListKmen& list, int month, int year, const std::string& path,
                             const TMonthWageList& wage_list) {
  namespace kmen = master::kmen;
  std::vector<TInsuredPeriod> periods;
  for (int i = 0; i < list.Count(); ++i) {
    auto* k = list.ItemAs<master::Type_Kmen_obj>(i);
    if (k == nullptr || k->LoadMarker() != 0 || k->WorkStatus() >= 30) continue;
    const bool concurrent = k->m().u8(kmen::SOUBEH) != 0;
    // Records sharing this key are treated as one person, so their periods with the same insurer
    // are merged later.
    const std::int32_t key = concurrent ? k->m().i32(kmen::SOUBEHOSCIS_ID) : k->EmployeeId();
    std::array<int, 12> insurers{};
    for (int m = 1; m <= 12; ++m) {
      // A wage_list passed in replaces the usual reader. Twelve months are read whatever month is
      // asked for; the cut comes in the merge.
      const WageListMonthReader read = wage_list ? wage_list(*k, m) : WageListReaderOf(*k, m);
      const auto insured = static_cast<int>(read(kWageListCodes, "KD_JePojisten"));
      insurers[static_cast<std::size_t>(m - 1)] =
          insured != 0 && insured != 4 ? static_cast<int>(read(kWageListStatistics, "pd_Pojistovna")) : kNotInsured;
    }
    const auto add = [&](core::TYPDATUM start, core::TYPDATUM end) {
      for (const TInsuredPeriod& p : InsuredPeriodsOfYear(key, insurers, start, end, year)) periods.push_back(p);
    };
    core::TYPDATUM end{};
    // Without an end date the zero date is passed on, which means still employed.
    if (!k->DayBeforeEndDate(true, end)) end = {};
    if (end.ROK == 0 || end.ROK >= year)
      add({k->m().u8(kmen::NASTUPD), k->m().u8(kmen::NASTUPM), k->m().u16(kmen::NASTUPR)}, end);
    core::TYPDATUM second_end{};
    // A second employment period is added only if its end lies in this year and, once moved back
    // by DayBeforeDateY68abc, has not slipped into the previous one. It uses the same insurer
    // table, and any overlap with the first period disappears in the merge.
    if (k->DateY68abc(true, second_end) && second_end.ROK == year) {
      core::TYPDATUM adjusted{};
      core::TYPDATUM second_start{};
      if (k->DayBeforeDateY68abc(true, adjusted) && adjusted.ROK >= year && k->DateY67abc(true, second_start))
        add(second_start, adjusted);
    }
  }
  TExtObjectListSeznamPoj out(static_cast<std::uint16_t>(year));
  out.SetFileName(path);
  for (const TInsuredPeriod& p : InsuredPersonsOfYear(periods, month, year))
    out.Add(std::make_unique<Type_SeznamPoj_obj>(TWVetaSeznamPoj{p.from, p.to, p.insurer, p.employee}));
  return out.SaveAll();
}

}  // namespace pel::payrolldata
