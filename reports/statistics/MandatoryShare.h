#pragma once
// The yearly mandatory share of employees with disabilities (ZP, severe
// TZP): recalculated headcounts by statutory weekly time, the mandatory
// number, the fulfilment by employment, the shortfall and its levy.  The
// arithmetic alone, over the facts a view read from the wage sheets, so the
// report, the announcement and the silent check of the monthly employer
// report count the same.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pel::reports {

inline constexpr int kZpsGroupCount = 6;

// The weekly-time group (1..6) of a month by its statutory weekly hours:
// 40, 38.75, 37.5, 35, 30, anything else the company's own full time.
[[nodiscard]] int ZpsWeeklyGroup(double statutory_weekly_hours);

// One employee's months as the view read them.
struct ZpsEmployeeFacts {
  struct Month {
    // Worked, holiday, sickness and compensation hours (kinds 1..4).
    std::array<double, 4> hours{};
    int group = 6;
    // 0 none, 1 ZP, 2 TZP (a month in both periods is TZP).
    std::uint8_t mark = 0;
    [[nodiscard]] double Total() const { return hours[0] + hours[1] + hours[2] + hours[3]; }
  };
  std::array<Month, 12> months{};
  // Hours entered by hand (Y26b + Y26d, Y26c + Y26e), when they apply.
  bool manual = false;
  double manual_zp = 0, manual_tzp = 0;
};

struct ZpsGroups {
  std::array<double, kZpsGroupCount> weekly{40, 38.75, 37.5, 35, 30, 0};
  std::array<double, kZpsGroupCount> fund{};
};

struct ZpsResults {
  // 1 worked, 2 holiday, 3 sickness, 4 compensations, 5 all, 6 as ZP, 7 as TZP.
  std::array<double, 7> totals{};
  std::array<double, kZpsGroupCount> hours{}, hours_zp{}, hours_tzp{};
  std::array<double, kZpsGroupCount> headcount{}, headcount_zp{}, headcount_tzp{};
  double total_headcount = 0, mandatory = 0, fulfilment = 0, share = 0, shortfall = 0;
  double multiplier = 0;
  std::string multiplier_text = "0";
  std::int64_t levy = 0;
  // One mark per employee in the facts' order: '2' TZP, '1' ZP, '0' neither.
  std::string marks;
};

// An employee's hours as ZP and as TZP over months 1..last, manual hours
// included.
[[nodiscard]] std::array<double, 2> ZpsDisabledHours(const ZpsEmployeeFacts& e, int last_month);

// The whole computation over months 1..last; `average_wage` is the levy's
// average wage of the year.
[[nodiscard]] ZpsResults ComputeZpsResults(const std::vector<ZpsEmployeeFacts>& employees, int last_month,
                                           const ZpsGroups& groups, std::int32_t average_wage);

}  // namespace pel::reports
