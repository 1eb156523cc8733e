#pragma once
// The month's social and health insurance by cost centre (reports 57 and
// 109): the employees, in cost-centre order, summed into one entry per
// centre. The employer's social levy of a centre is the levy on its own
// bases, rounded; the last centre gets the company levy (on the company's
// bases) less the centres before it, so that the centres add up to the
// company levy. Report 109 keeps the same table for the blue-collar ("D ")
// and the white-collar ("TH") employees beside the one of all employees.
//
// The table grows with the centres (no fixed limit of entries). Every sum
// is checked against the 32-bit range of the printed figures: beyond it the
// build raises core::RangeError, which ends the run with the dispatcher's
// message instead of a wrapped total.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::reports::levybases {

// The health premium of a base a, with o the part the employer alone pays
// and w the part the employee alone pays: the whole premium up(a × total),
// the employee's up((a − o − w) × employee + w × total) and the employer's
// the difference (up(x) = x + 0.499 to the nearest crown).
struct THealthPremium {
  std::int64_t total = 0;
  std::int64_t employee = 0;
  std::int64_t employer = 0;
};
[[nodiscard]] THealthPremium HealthPremiumOf(std::int64_t a, std::int64_t o, std::int64_t w, double total_rate,
                                             double employee_rate);

// The six social-base parts of an employee (or their sums).
struct TSocialParts {
  std::int64_t normal = 0, normal_discount = 0, rescue = 0, rescue_discount = 0, high_risk = 0,
               high_risk_discount = 0;
  [[nodiscard]] std::int64_t Sum() const {
    return normal + normal_discount + rescue + rescue_discount + high_risk + high_risk_discount;
  }
  TSocialParts& operator+=(const TSocialParts& o);
};

// What the table takes of one employee of the month.
struct TCostCentreEmployee {
  std::string centre;            // Y59b as text, compared between neighbours
  std::int32_t centre_number = 0;  // and as a number
  std::int64_t social_base = 0;  // b
  bool insured = false;          // KD_JePojisten 1 or 4
  bool rescue = false;           // M_VZSocPojHasic
  bool discounted = false;       // M_VZSocPojSleva
  std::int64_t high_risk = 0;    // r
  std::int64_t pensioner_discount = 0;  // s
  double employee_rate = 0;      // q
  std::int64_t health_base = 0;  // h
  bool has_health_base = false;  // M_ZaklPojZdrav not 0
  std::int64_t health_employer = 0;  // e
  std::int64_t health_employee = 0;  // z
  bool blue_collar = false;      // occupation code 60000 and above
};

// The six parts of an insured employee (all 0 when not insured).
[[nodiscard]] TSocialParts SocialPartsOf(const TCostCentreEmployee& e);

struct TCentreEntry {
  std::int32_t centre = 0;
  std::int64_t social_base = 0, social_employer = 0, social_employee = 0;
  std::int64_t health_base = 0, health_employer = 0, health_employee = 0;
  std::int64_t employer_total = 0, employee_total = 0;
};

struct TCentreTotals {
  std::int64_t social_base = 0, social_employer = 0, social_employee = 0;
  std::int64_t health_base = 0, health_employer = 0, health_employee = 0;
  std::int64_t employer_total = 0, employee_total = 0;
};

struct TCentreTable {
  std::vector<TCentreEntry> entries;  // only entries 0..last are printed
  TCentreTotals totals;
  int last = -1;
};

// The employer's social levy of a set of parts (EmployerSocialLevy of the
// processing period in the reports; tests may give their own).
using TSocialLevy = std::function<std::int64_t(const TSocialParts&)>;

enum class TCostCentreReport { kAll57, kSplit109 };

// [0] all employees, [1] blue-collar, [2] white-collar (the last two only
// for report 109).
using TCentreTables = std::array<TCentreTable, 3>;
[[nodiscard]] TCentreTables BuildCostCentreTables(const std::vector<TCostCentreEmployee>& employees,
                                                  TCostCentreReport report, const TSocialLevy& levy);

}  // namespace pel::reports::levybases
