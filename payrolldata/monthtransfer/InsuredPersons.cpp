#include "payrolldata/monthtransfer/InsuredPersons.h"

#include <algorithm>

namespace pel::payrolldata {
namespace {

core::TYPDATUM Date(int day, int month, int year) {
  return {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
}

bool Insured(int insurer) { return insurer != 0 && insurer < 1000; }

}  // namespace

std::vector<TInsuredPeriod> InsuredPeriodsOfYear(std::int32_t employee, const std::array<int, 12>& insurer_of_month,
                                                 core::TYPDATUM start, core::TYPDATUM end, int year) {
  const int first = start.ROK < year ? 1 : start.MES;
  const bool ends_this_year = end.ROK == year;
  const int last = ends_this_year ? end.MES : 12;
  std::vector<TInsuredPeriod> out;
  for (int m = first; m >= 1 && m <= last;) {
    const int insurer = insurer_of_month[static_cast<std::size_t>(m - 1)];
    if (!Insured(insurer)) {
      ++m;
      continue;
    }
    int through = m;
    while (through < last && insurer_of_month[static_cast<std::size_t>(through)] == insurer) ++through;
    TInsuredPeriod p;
    p.employee = employee;
    p.insurer = static_cast<std::uint16_t>(insurer);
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
        if (!open) from = Date(d, m, year);
        open = true;
        last_day = Date(d, m, year);
      } else if (open) {
        out.push_back({from, last_day, head.insurer, head.employee});
        open = false;
      }
    }
  }
  if (open) out.push_back({from, last_day, head.insurer, head.employee});
  return out;
}

}  // namespace pel::payrolldata
