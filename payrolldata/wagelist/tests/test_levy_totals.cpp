#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "core/text/S_NUM.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "platform/dialogs/recording_dialog_host.h"

namespace pel::payrolldata {
namespace {

// A month's wage list as named items.
struct Month {
  std::map<std::pair<int, std::string>, double> items;
  Month& set(int kind, const std::string& name, double v) {
    items[{kind, name}] = v;
    return *this;
  }
  WageListMonthReader reader() const {
    return [this](int kind, std::string_view name) {
      const auto it = items.find({kind, std::string(name)});
      return it == items.end() ? 0.0 : it->second;
    };
  }
};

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
  EXPECT_FALSE(Contains(NetIncomeItemPositions(), "M_NahrNPVZakVysi"));

  Month m;
  m.set(kWageListAmounts, "M_MesMzd", 30000)
      .set(kWageListAmounts, "M_KonkurencniDol", 1000)
      .set(kWageListAmounts, "M_NahrNPVZakVysi", 500)
      .set(kWageListDeductions, "S_SocPoj", 2130)
      .set(kWageListDeductions, "S_ZdrPoj", 1350)
      .set(kWageListDeductions, "S_DanZeMzdy", 1930)
      .set(kWageListDeductions, "S_Srz48", 40);
  EXPECT_DOUBLE_EQ(GrossWageOfMonth(m.reader()), 30500);
  EXPECT_EQ(NetWageOfMonth(m.reader()), 31000 - 2130 - 1350 - 1930 - 40);
  EXPECT_EQ(EmployeeInsuranceOfMonth(m.reader()), 3480);
  EXPECT_EQ(EmployerHealthInsuranceOfMonth(m.set(kWageListAmounts, "M_ZaklZPOrg", 30000).reader(), 2026), 4050);

  // A concurrent employment paid with the main one: no net, no insurance,
  // and the health insurance of the concurrent formula.
  m.set(kWageListCodes, "KD_Soubeh", 1)
      .set(kWageListAmounts, "M_ZaklZPSkutecny", 20000)
      .set(kWageListAmounts, "M_SrazZPzamnec", 900);
  EXPECT_EQ(NetWageOfMonth(m.reader()), 0);
  EXPECT_EQ(EmployeeInsuranceOfMonth(m.reader()), 0);
  EXPECT_EQ(EmployerHealthInsuranceOfMonth(m.reader(), 2026), 1800);
}

TEST(LevyTotalsTest, EmployerSocialInsuranceByKindOfBase) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  Month m;
  m.set(kWageListAmounts, "M_ZaklPojSoc", 50000)
      .set(kWageListAmounts, "M_VZSocPojHasic", 10000)
      .set(kWageListAmounts, "M_VZSocPojRizikoveZam", 10000)
      .set(kWageListAmounts, "M_VZSocPojSleva", 20000);
  // 2026: normal 0.248 of 30000, rescue 0.298 and high-risk 0.278 of
  // 10000 each, less 0.05 of the discount base.
  EXPECT_EQ(EmployerSocialInsuranceOfMonth(m.reader(), {5, 2026}), 7440 + 2980 + 2780 - 1000);
}

TEST(LevyTotalsTest, ContributionStatementTotals) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  TContributionTotals t;
  Month ordinary;
  ordinary.set(kWageListAmounts, "M_ZaklPojSoc", 30000).set(kWageListCodes, "KD_SrazitPojistneSoc", 1);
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
  EXPECT_EQ(t.normal_base, 30000 + 12000);
  EXPECT_EQ(t.high_risk_base, 3000);
  EXPECT_EQ(t.employee_insurance, 2130 + 1065);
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
  const TContributionTotals before = t;
  AddSocialInsuranceTotals(other.reader(), false, 2026, t);
  EXPECT_EQ(t.agreement_discount, 300);
  EXPECT_EQ(t.agreement_discount_base, 10000);
  EXPECT_EQ(t.normal_base, before.normal_base);
  EXPECT_EQ(t.employee_insurance, before.employee_insurance);

  Month broken;
  broken.set(kWageListCodes, "KD_SrazitPojistneSoc", 256);
  EXPECT_THROW(AddSocialInsuranceTotals(broken.reader(), false, 2026, t), core::RangeError);
}

}  // namespace
}  // namespace pel::payrolldata
