/*
 * Sums the employees, taken in cost-centre order, into one table entry per centre in a single
 * pass. Each employee goes into the tables he belongs to; a change of centre closes the entry and
 * clears the centre's sums, while the company sums run on. The employer's social levy is worked
 * out only when a centre closes, from the parts SocialPartsOf gives, and the last centre takes
 * what the earlier ones leave of the company levy. The sums are range-checked before the tables
 * are handed out.
 */
#include "reports/levybases/CostCentreLevies.h"

#include <limits>

#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::reports::levybases {

namespace {

std::int64_t Up(long double x) { return payrolldata::LevyRound(x); }

// One table's sums while the employees go by.
struct TGroup {
  TCentreTable table;
  TSocialParts centre_parts, company_parts;
  std::int64_t centre_social_base = 0;  // white-collar: the sum of b
  std::int64_t centre_up_qb = 0, centre_s = 0, centre_h = 0, centre_e = 0, centre_z = 0;
  // Levy already given to the centres closed so far; the last centre gets the company levy less
  // this.
  std::int64_t closed_employer = 0;

  // Clears one centre's sums only. The table, company_parts and closed_employer have to survive,
  // as the last centre's levy is built from them.
  void ResetCentre() {
    centre_parts = {};
    centre_social_base = 0;
    centre_up_qb = centre_s = centre_h = centre_e = centre_z = 0;
  }
};

enum class TKind { kAll, kBlue, kWhite };

// For kWhite the inner comparison is false == blue_collar, so it holds for anyone not blue-collar.
// Blue and white therefore split the table of all without overlap.
bool Member(TKind kind, const TCostCentreEmployee& e) {
  return kind == TKind::kAll || (kind == TKind::kBlue) == e.blue_collar;
}

void Totals(TCentreEntry& entry) {
  entry.employer_total = entry.social_employer + entry.health_employer;
  entry.employee_total = entry.social_employee + entry.health_employee;
}

void CheckFits(std::int64_t v) {
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
    throw core::RangeError("Součet pojištění dle středisek přesahuje rozsah celého čísla, sestavu nelze vytvořit");
}

void CheckTable(const TCentreTable& t) {
  for (const TCentreEntry& e : t.entries)
    for (std::int64_t v : {e.social_base, e.social_employer, e.social_employee, e.health_base, e.health_employer,
                           e.health_employee, e.employer_total, e.employee_total})
      CheckFits(v);
  const TCentreTotals& c = t.totals;
  for (std::int64_t v : {c.social_base, c.social_employer, c.social_employee, c.health_base, c.health_employer,
                         c.health_employee, c.employer_total, c.employee_total})
    CheckFits(v);
}

}  // namespace

THealthPremium HealthPremiumOf(std::int64_t a, std::int64_t o, std::int64_t w, double total_rate,
                               double employee_rate) {
  THealthPremium p;
  p.total = Up(static_cast<long double>(a) * total_rate);
  // With a = 20000, o = 0, w = 1000 and rates 0.135 and 0.045 the total is 2700, the employee's
  // 855 + 135 = 990 and the employer's 1710. Only two figures are rounded; the third is their
  // difference, so the shares always add up to the total.
  p.employee = Up(static_cast<long double>(a - o - w) * employee_rate + static_cast<long double>(w) * total_rate);
  p.employer = p.total - p.employee;
  return p;
}

TSocialParts& TSocialParts::operator+=(const TSocialParts& o) {
  normal += o.normal;
  normal_discount += o.normal_discount;
  rescue += o.rescue;
  rescue_discount += o.rescue_discount;
  high_risk += o.high_risk;
  high_risk_discount += o.high_risk_discount;
  return *this;
}

TSocialParts SocialPartsOf(const TCostCentreEmployee& e) {
  TSocialParts p;
  if (!e.insured) return p;
  const std::int64_t b = e.social_base, r = e.high_risk;
  // A rescue base goes whole into one part; high_risk is not looked at for such an employee.
  if (e.rescue) {
    (e.discounted ? p.rescue_discount : p.rescue) = b;
    return p;
  }
  // The high-risk share is cut out of the base: b = 30000 and r = 10000 give 20000 normal and
  // 10000 high-risk. With r equal to b the normal part stays 0.
  if (r < b) (e.discounted ? p.normal_discount : p.normal) = b - r;
  if (r > 0) (e.discounted ? p.high_risk_discount : p.high_risk) = r;
  return p;
}

TCentreTables BuildCostCentreTables(const std::vector<TCostCentreEmployee>& employees, TCostCentreReport report,
                                    const TSocialLevy& levy) {
  const bool split = report == TCostCentreReport::kSplit109;
  std::array<TGroup, 3> groups;
  const int kinds = split ? 3 : 1;
  const auto kind_of = [](int g) { return g == 0 ? TKind::kAll : g == 1 ? TKind::kBlue : TKind::kWhite; };

  // The centre's social employer of each table, once the all and the
  // blue-collar ones are known.
  const auto close = [&](std::int32_t centre, bool last) {
    std::int64_t employer[3] = {0, 0, 0};
    for (int g = 0; g < kinds; ++g) {
      TGroup& s = groups[static_cast<std::size_t>(g)];
      const TKind kind = kind_of(g);
      // The white-collar levy is never computed by itself. It is the difference set below, so that
      // blue and white add up to the table of all despite rounding.
      if (kind == TKind::kWhite) continue;
      if (!last) {
        employer[g] = levy(s.centre_parts);
      } else {
        s.table.totals.social_employer = levy(s.company_parts);
        // With a company levy of 1000 and 400 + 350 already closed, the last centre gets 250.
        employer[g] = s.table.totals.social_employer - s.closed_employer;
      }
    }
    if (split) {
      employer[2] = employer[0] - employer[1];
      if (last) groups[2].table.totals.social_employer = groups[0].table.totals.social_employer -
                                                        groups[1].table.totals.social_employer;
    }
    for (int g = 0; g < kinds; ++g) {
      TGroup& s = groups[static_cast<std::size_t>(g)];
      TCentreEntry entry;
      entry.centre = centre;
      // The sum of b and the sum of the parts agree as long as high_risk lies between 0 and b.
      entry.social_base = kind_of(g) == TKind::kWhite ? s.centre_social_base : s.centre_parts.Sum();
      entry.social_employer = employer[g];
      entry.social_employee = s.centre_up_qb - s.centre_s;
      s.table.totals.social_employee += entry.social_employee;
      entry.health_base = s.centre_h;
      entry.health_employer = s.centre_e;
      entry.health_employee = s.centre_z;
      Totals(entry);
      if (!last) s.closed_employer += entry.social_employer;
      s.table.entries.push_back(entry);
    }
  };

  for (std::size_t i = 0; i < employees.size(); ++i) {
    const TCostCentreEmployee& e = employees[i];
    // Only neighbours are compared, so the input must be grouped by centre; a centre that comes
    // back later would get a second entry.
    if (i > 0 && e.centre != employees[i - 1].centre) {
      close(employees[i - 1].centre_number, false);
      for (TGroup& g : groups) g.ResetCentre();
    }
    const TSocialParts parts = SocialPartsOf(e);
    // Report 109 counts the employee's premium only on an insured base.
    const std::int64_t counted_base = split && !e.insured ? 0 : e.social_base;
    // Rounded for each employee before summing, not once on the centre's sum.
    const std::int64_t up_qb = Up(static_cast<long double>(e.employee_rate) * counted_base);
    for (int g = 0; g < kinds; ++g) {
      const TKind kind = kind_of(g);
      if (!Member(kind, e)) continue;
      TGroup& s = groups[static_cast<std::size_t>(g)];
      if (e.insured) {
        s.centre_parts += parts;
        s.company_parts += parts;
        s.centre_social_base += e.social_base;
        s.table.totals.social_base += e.social_base;
      }
      s.centre_up_qb += up_qb;
      s.centre_s += e.pensioner_discount;
      s.centre_h += e.health_base;
      s.table.totals.health_base += e.health_base;
      if (e.has_health_base) {
        s.centre_e += e.health_employer;
        s.table.totals.health_employer += e.health_employer;
      }
      s.centre_z += e.health_employee;
      s.table.totals.health_employee += e.health_employee;
    }
    if (i + 1 == employees.size()) {
      close(e.centre_number, true);
      TCentreEntry& all_last = groups[0].table.entries.back();
      const int index = static_cast<int>(groups[0].table.entries.size()) - 1;
      // A last centre without any base is folded into the one before. The table of all decides for
      // every table; their entries run in step because close adds one to each.
      const bool merge = all_last.health_base == 0 && all_last.social_base == 0 && employees.size() > 1 && index > 0;
      for (int g = 0; g < kinds; ++g) {
        TCentreTable& t = groups[static_cast<std::size_t>(g)].table;
        TCentreEntry& entry = t.entries.back();
        if (merge) {
          TCentreEntry& previous = t.entries[static_cast<std::size_t>(index - 1)];
          previous.social_employer += entry.social_employer;
          Totals(previous);
          // The folded entry stays in the vector, but last now stops before it.
          t.last = index - 1;
        } else {
          // A negative remainder of the company levy (the centres before
          // rounded up more than the company's) is no levy to post.
          if (split && entry.social_employer < 0) entry.social_employer = 0;
          Totals(entry);
          t.last = index;
        }
      }
    }
  }
  // Without employees the loop above never ran, and the tables come back with zero totals and last
  // at -1. For kAll57 the second and third tables stay that way too.
  for (int g = 0; g < kinds; ++g) {
    TCentreTable& t = groups[static_cast<std::size_t>(g)].table;
    t.totals.employer_total = t.totals.social_employer + t.totals.health_employer;
    t.totals.employee_total = t.totals.social_employee + t.totals.health_employee;
    CheckTable(t);
  }
  TCentreTables out;
  for (int g = 0; g < 3; ++g) out[static_cast<std::size_t>(g)] = std::move(groups[static_cast<std::size_t>(g)].table);
  return out;
}

}  // namespace pel::reports::levybases
