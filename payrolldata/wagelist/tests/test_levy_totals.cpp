/*
 * Checks the sums a month's wage list yields: gross and net wage, employee insurance, the
 * employer's social and health levies, and the running totals of a contribution statement. A small
 * in-memory month stands in for the wage list; its reader is handed to the functions under test,
 * which look items up by kind and name. The employer levies are also fed from plain item structs,
 * and both ways must give one result. Expected values are written out as sums, so a changed rate
 * or item set shows which part moved. Amounts that don't fit 32 bits must end in core::RangeError.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/text/S_NUM.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::payrolldata {
namespace {

// A month's wage list as named items.
struct Month {
  // Keyed by kind and name together, so an amount and a code of the same name would be separate
  // items.
  std::map<std::pair<int, std::string>, double> items;
  // Returns the month itself so calls can be chained. Setting an item again replaces its value, it
  // doesn't add to it.
  Month& set(int kind, const std::string& name, double v) {
    items[{kind, name}] = v;
    return *this;
  }
  WageListMonthReader reader() const {
    // The lambda holds a pointer to this month, not a copy: it sees items set later and must not
    // be called once the month is gone.
    return [this](int kind, std::string_view name) {
      const auto it = items.find({kind, std::string(name)});
      // An item never set reads as 0, so a test names just the items that matter to it.
      return it == items.end() ? 0.0 : it->second;
    };
  }
};

// The sets hold item numbers, so the alias is turned into its number before the search.
bool Contains(const std::vector<int>& set, const char* alias) {
  return std::find(set.begin(), set.end(), WageItemNumberOfAlias(alias)) != set.end();
}

TEST(LevyTotalsTest, IncomeSetsOfTheGrossAndNetWage) {
  for (const char* out : {"M_NahrNPNadZakVysi", "M_NahrSluzVyl1", "M_NahrSluzVyl3", "M_NahrSkody", "M_KonkurencniDol"})
    EXPECT_FALSE(Contains(GrossWageItemPositions(), out)) << out;
  for (const char* in : {"M_MesMzd", "M_Premie8", "M_NahrNPVZakVysi", "M_NahrRefund"})
    EXPECT_TRUE(Contains(GrossWageItemPositions(), in)) << in;
  for (const char* in : {"M_KonkurencniDol", "M_NahrNPNadZakVysi", "M_PrijemSoubeh", "M_OdmenaStatSoubeh"})
    EXPECT_TRUE(Contains(NetIncomeItemPositions(), in)) << in;
  // This item is in the gross set but not the net one; M_KonkurencniDol and M_NahrNPNadZakVysi are
  // the reverse. Neither set contains the other, so net can't be worked out from gross.
  EXPECT_FALSE(Contains(NetIncomeItemPositions(), "M_NahrNPVZakVysi"));

  Month m;
  m.set(kWageListAmounts, "M_MesMzd", 30000)
      .set(kWageListAmounts, "M_KonkurencniDol", 1000)
      .set(kWageListAmounts, "M_NahrNPVZakVysi", 500)
      .set(kWageListDeductions, "S_SocPoj", 2130)
      .set(kWageListDeductions, "S_ZdrPoj", 1350)
      .set(kWageListDeductions, "S_DanZeMzdy", 1930)
      .set(kWageListDeductions, "S_Srz48", 40);
  // 30000 + 500; the 1000 of M_KonkurencniDol stays out.
  EXPECT_DOUBLE_EQ(GrossWageOfMonth(m.reader()), 30500);
  // Income here is 30000 + 1000, without the 500 that counted in the gross. All four deductions
  // come off, leaving 25550.
  EXPECT_EQ(NetWageOfMonth(m.reader()), 31000 - 2130 - 1350 - 1930 - 40);
  EXPECT_EQ(EmployeeInsuranceOfMonth(m.reader()), 3480);
  // 30000 * 0.135 = 4050. The set call changes m itself, so this base is still there for the
  // concurrent case below.
  EXPECT_EQ(EmployerHealthInsuranceOfMonth(m.set(kWageListAmounts, "M_ZaklZPOrg", 30000).reader(), 2026), 4050);

  // A concurrent employment paid with the main one: no net, no insurance,
  // and the health insurance of the concurrent formula.
  m.set(kWageListCodes, "KD_Soubeh", 1)
      .set(kWageListAmounts, "M_ZaklZPSkutecny", 20000)
      .set(kWageListAmounts, "M_SrazZPzamnec", 900);
  EXPECT_EQ(NetWageOfMonth(m.reader()), 0);
  EXPECT_EQ(EmployeeInsuranceOfMonth(m.reader()), 0);
  // 20000 * 0.135 = 2700, less the employee's 900. The base of 30000 set earlier plays no part.
  EXPECT_EQ(EmployerHealthInsuranceOfMonth(m.reader(), 2026), 1800);
}

TEST(LevyTotalsTest, EmployerSocialInsuranceByKindOfBase) {
  // A named local, so it lasts to the end of the test; an unnamed temporary would be destroyed at
  // the end of this statement.
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  Month m;
  // The rescue and high-risk bases are parts of the 50000, which leaves 30000 at the normal rate.
  // The discount base lowers the levy without reducing any base.
  m.set(kWageListAmounts, "M_ZaklPojSoc", 50000)
      .set(kWageListAmounts, "M_VZSocPojHasic", 10000)
      .set(kWageListAmounts, "M_VZSocPojRizikoveZam", 10000)
      .set(kWageListAmounts, "M_VZSocPojSleva", 20000);
  // 2026: normal 0.248 of 30000, rescue 0.298 and high-risk 0.278 of
  // 10000 each, less 0.05 of the discount base.
  EXPECT_EQ(EmployerSocialInsuranceOfMonth(m.reader(), {5, 2026}), 7440 + 2980 + 2780 - 1000);
}

// The levies from their items as a caller fills them answer as the same
// items read by their names: each item has its own field, every base the
// rules tell apart moves the sum its own way, and a concurrent employment
// takes the health formula of its actual base.
TEST(LevyTotalsTest, EmployerLeviesFromTheirItemsAnswerAsReadByName) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  // Rows use designated initializers, which must follow the order in which the item structs
  // declare their fields. An overlap item adds to its partner: 6000 + 4000 of rescue makes 10000
  // at 0.298, and the other 20000 gives 4960.
  struct Case {
    const char* what;
    TEmployerSocialInsuranceItems social;
    TEmployerHealthInsuranceItems health;
    std::int32_t social_levy, health_levy;
  };
  // 2026: normal 0.248, rescue 0.298, high-risk 0.278, discount 0.05;
  // health 0.135.
  const Case cases[] = {
      {"nothing", {}, {}, 0, 0},
      {"normal base", {.base = 30000}, {.employer_part = 100, .employer_base = 30000}, 7440, 4150},
      {"rescue and its overlap", {.base = 30000, .rescue = 6000, .rescue_overlap = 4000}, {}, 4960 + 2980, 0},
      {"high risk and its overlap",
       {.base = 30000, .high_risk = 7000, .high_risk_overlap = 3000},
       {},
       4960 + 2780,
       0},
      {"discount and its overlap", {.base = 30000, .discount = 15000, .discount_overlap = 5000}, {}, 7440 - 1000, 0},
      {"items rounded to whole crowns", {.base = 29999.5}, {}, 7440, 0},
      {"concurrent employment",
       {},
       {.overlap = 1, .actual_base = 20000, .employee_part = 900, .employer_part = 5000, .employer_base = 30000},
       0,
       1800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh month for each row, so nothing carries over from the row before.
    Month m;
    // Ties each struct field to its item name. A field paired with the wrong name would make the
    // two readings below disagree in the rows that use it.
    m.set(kWageListAmounts, "M_ZaklPojSoc", c.social.base)
        .set(kWageListAmounts, "M_VZSocPojHasic", c.social.rescue)
        .set(kWageListAmounts, "M_VZSocPojSoubehHasic", c.social.rescue_overlap)
        .set(kWageListAmounts, "M_VZSocPojRizikoveZam", c.social.high_risk)
        .set(kWageListAmounts, "M_VZSocPojSoubehRizikoveZam", c.social.high_risk_overlap)
        .set(kWageListAmounts, "M_VZSocPojSleva", c.social.discount)
        .set(kWageListAmounts, "M_VZSocPojSoubehSleva", c.social.discount_overlap)
        .set(kWageListCodes, "KD_Soubeh", c.health.overlap)
        .set(kWageListAmounts, "M_ZaklZPSkutecny", c.health.actual_base)
        .set(kWageListAmounts, "M_SrazZPzamnec", c.health.employee_part)
        .set(kWageListAmounts, "M_ZdravPojOrg", c.health.employer_part)
        .set(kWageListAmounts, "M_ZaklZPOrg", c.health.employer_base);
    EXPECT_EQ(EmployerSocialInsuranceOfMonth(c.social, {5, 2026}), c.social_levy);
    EXPECT_EQ(EmployerSocialInsuranceOfMonth(m.reader(), {5, 2026}), c.social_levy);
    EXPECT_EQ(EmployerHealthInsuranceOfMonth(c.health, 2026), c.health_levy);
    EXPECT_EQ(EmployerHealthInsuranceOfMonth(m.reader(), 2026), c.health_levy);
  }
  // An item beyond a whole amount's range stops the levy as the read did.
  EXPECT_THROW((void)EmployerSocialInsuranceOfMonth(TEmployerSocialInsuranceItems{.rescue = 3e9}, {5, 2026}),
               core::RangeError);
  // The overlap is a flag in use, yet it is held to the same 32-bit range as the amounts.
  EXPECT_THROW((void)EmployerHealthInsuranceOfMonth(TEmployerHealthInsuranceItems{.overlap = 3e9}, 2026),
               core::RangeError);
}

// A month's net wage and insurance sums stay whole amounts of 32 bits up to
// both ends and stop with the range error one crown beyond; the net rounds
// its sum half to even first, so a half beyond the end can still come in.
TEST(LevyTotalsTest, SumsAtTheEndsOfAWholeAmount) {
  // A double holds both ends exactly, and the halves next to them too, so the rows below test the
  // rounding and not the precision of their inputs.
  constexpr double kMax = 2147483647, kMin = -2147483648.0;
  struct Case {
    const char* what;
    double wage, deduction_a, deduction_b;
    std::optional<std::int32_t> net, insurance;  // none: the range error
  };
  // Net is wage - a - b, insurance is a + b, and each is checked against the range by itself. With
  // a = kMax and b = 1 the net is exactly kMin and fits, while the insurance is 2147483648 and
  // throws. On halves, kMax - 0.5 goes to the even 2147483646, but kMax + 0.5 goes to 2147483648,
  // one too many.
  const Case cases[] = {
      {"the largest net", kMax, 0, 0, 2147483647, 0},
      {"a half below it rounds to even", kMax - 1.5, 0, 0, 2147483646, 0},
      {"a half above the largest rounds up beyond it", kMax + 0.5, 0, 0, std::nullopt, 0},
      {"a half above the largest less a half", kMax - 0.5, 0, 0, 2147483646, 0},
      {"one beyond the largest", kMax + 1, 0, 0, std::nullopt, 0},
      {"the smallest net", 0, kMax, 1, kMin, std::nullopt},
      {"a half below the smallest rounds to even", kMin - 0.5, 0, 0, kMin, 0},
      {"one below the smallest", kMin - 1, 0, 0, std::nullopt, 0},
      {"the largest insurance", 0, kMax - 1, 1, -2147483647, 2147483647},
      {"deductions of the other sign", 0, kMin, 0, std::nullopt, kMin},
      {"both deductions of the other sign", 0, kMin, -1, std::nullopt, std::nullopt},
      {"no number", std::numeric_limits<double>::infinity(), 0, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Month m;
    m.set(kWageListAmounts, "M_MesMzd", c.wage)
        .set(kWageListDeductions, "S_SocPoj", c.deduction_a)
        .set(kWageListDeductions, "S_ZdrPoj", c.deduction_b);
    // Tests whether a value is present, not whether it is nonzero: an expected 0 is still
    // compared.
    if (c.net)
      EXPECT_EQ(NetWageOfMonth(m.reader()), *c.net);
    else
      EXPECT_THROW((void)NetWageOfMonth(m.reader()), core::RangeError);
    if (c.insurance)
      EXPECT_EQ(EmployeeInsuranceOfMonth(m.reader()), *c.insurance);
    else
      EXPECT_THROW((void)EmployeeInsuranceOfMonth(m.reader()), core::RangeError);
  }
  // The employer's social levy is the sum of its bases' levies, a large one
  // as a small one.
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  // Rescue takes up the whole base, so nothing is left at the normal rate: 2147483647 * 0.298
  // gives 639950127. The discount base is negative, so taking off its 5 percent adds 107374182.
  EXPECT_EQ(EmployerSocialInsuranceOfMonth(
                TEmployerSocialInsuranceItems{.base = kMax, .rescue = kMax, .discount = kMin}, {5, 2026}),
            639950127 + 107374182);
}

TEST(LevyTotalsTest, ContributionStatementTotals) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  TContributionTotals t;
  Month ordinary;
  ordinary.set(kWageListAmounts, "M_ZaklPojSoc", 30000).set(kWageListCodes, "KD_SrazitPojistneSoc", 1);
  // t gathers over the calls, so the expectations after each later month include the earlier ones.
  AddSocialInsuranceTotals(ordinary.reader(), false, 2026, t);
  EXPECT_EQ(t.employee_insurance, 2130);  // 2130.499 rounds down
  EXPECT_EQ(t.normal_base, 30000);

  Month pensioner;
  pensioner.set(kWageListAmounts, "M_ZaklPojSoc", 20000)
      .set(kWageListAmounts, "M_ZaklSocPojSoubeh", 5000)
      .set(kWageListAmounts, "M_VZSocPojRizikoveZam", 3000)
      .set(kWageListAmounts, "M_SlevaDuch", 500)
      .set(kWageListAmounts, "M_VZSocPojSleva", 15000)
      .set(kWageListCodes, "KD_SrazitPojistneSoc", 2);
  AddSocialInsuranceTotals(pensioner.reader(), true, 2026, t);
  // 20000 less the concurrent 5000 is 15000, and less the high-risk 3000 it is 12000.
  EXPECT_EQ(t.normal_base, 30000 + 12000);
  EXPECT_EQ(t.high_risk_base, 3000);
  // The insurance is taken from 15000, high-risk part included: 15000 * 0.071 = 1065.
  EXPECT_EQ(t.employee_insurance, 2130 + 1065);
  // The discount is kept out of employee_insurance and shows just in this total.
  EXPECT_EQ(t.employee_insurance_after_discounts, 2130 + 1065 - 500);
  EXPECT_EQ(t.pensioner_discount, 500);
  EXPECT_EQ(t.pensioner_discount_base, 15000);
  EXPECT_EQ(t.pensioner_discount_count, 1);
  EXPECT_EQ(t.marked_count, 1);
  EXPECT_EQ(t.discount_count, 1);
  EXPECT_EQ(t.discount_base, 15000);

  // Another kind of employment: the discounts count, no base, no insurance.
  Month other;
  other.set(kWageListAmounts, "M_ZaklPojSoc", 10000)
      .set(kWageListAmounts, "M_SlevaDPPZem", 300)
      .set(kWageListCodes, "KD_TypZamSP", 3)
      .set(kWageListCodes, "KD_SrazitPojistneSoc", 1);
  // A copy taken before the call, to show which totals the month leaves alone.
  const TContributionTotals before = t;
  AddSocialInsuranceTotals(other.reader(), false, 2026, t);
  EXPECT_EQ(t.agreement_discount, 300);
  // The month's 10000 lands here as the base of the discount and not in normal_base.
  EXPECT_EQ(t.agreement_discount_base, 10000);
  EXPECT_EQ(t.normal_base, before.normal_base);
  EXPECT_EQ(t.employee_insurance, before.employee_insurance);

  Month broken;
  // 256 is one more than a byte can hold, and the call must throw rather than wrap it to 0.
  broken.set(kWageListCodes, "KD_SrazitPojistneSoc", 256);
  EXPECT_THROW(AddSocialInsuranceTotals(broken.reader(), false, 2026, t), core::RangeError);
}

}  // namespace
}  // namespace pel::payrolldata
