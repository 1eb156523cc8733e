/*
 * Calls single rules with literal values and compares the return value, the codes and, in places,
 * the whole message. The rules also depend on state that is not among their arguments: the current
 * period, set through PeriodGuard, and the company settings, set through SetRuleSettings. Both
 * must be in place before a rule is called. Findings come back in the TRecHlasErr passed by
 * reference, and some rules also change a value of the caller, such as the cost centre.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/other_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

namespace {
// Knows department 12 only, so both 7 and 13 in the cost centre test are unknown to it.
class Departments : public IDepartmentList {
 public:
  bool FindByNumber(std::int32_t number) const override { return number == 12; }
};
}  // namespace

// In January 2027 the insurer check refuses 12 with 2026, with subcode 1 when the insurers differ
// and 2 when both are 111; the same call with 11 passes. For work state 10, a start on 1 March is
// refused in March 2026 and one on 1 April is accepted.
TEST(OtherRules, InsurerChangeWorkStateAndResidency) {
  {
    rules_test::PeriodGuard period(2027, 1);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    EXPECT_FALSE(CheckHealthInsurerChange(1, 1, 12, rec, "65ef", 111, 201, 2026));
    EXPECT_EQ(rec.SubCode, 1);
    EXPECT_FALSE(CheckHealthInsurerChange(1, 1, 12, rec, "65ef", 111, 111, 2026));
    EXPECT_EQ(rec.SubCode, 2);
    EXPECT_TRUE(CheckHealthInsurerChange(1, 1, 11, rec, "65ef", 111, 111, 2026));
  }
  rules_test::PeriodGuard period(2026, 3);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  EXPECT_FALSE(CheckWorkState10Entry(10, D(1, 3, 2026), "10d", rec));
  EXPECT_EQ(rec.Text, "Chyba (3190): Chybný pracovní stav 10 (Nástup je zadán v aktuálním měsíci) [ Údaj(-e): 10d ]");
  EXPECT_TRUE(CheckWorkState10Entry(10, D(1, 4, 2026), "10d", rec));
  EXPECT_FALSE(CheckCitizenTaxResident(0, 1, "23e", rec));
  EXPECT_EQ(rec.Code, 3234);
  EXPECT_FALSE(CheckHireYearValue(D(1, 1, 2020), "x", rec, 5));
  EXPECT_EQ(rec.SubCode, 2);
}

// A zero centre is filled from the department, here 7, yet the call returns false because the
// filling itself is reported as 3490/2.
TEST(OtherRules, CostCentre) {
  rules_test::PeriodGuard period(2026, 3);
  Departments departments;
  RuleCompanySettings variant9;
  variant9.custom_variant_code = 9;
  for (const RuleCompanySettings* settings : {static_cast<const RuleCompanySettings*>(nullptr), static_cast<const RuleCompanySettings*>(&variant9)}) {
    const RuleCompanySettings* previous = SetRuleSettings(settings);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    std::int32_t centre = 0;
    EXPECT_FALSE(CheckCostCentre(7, centre, &departments, rec, "59b"));
    EXPECT_EQ(centre, 7);
    EXPECT_EQ(rec.SubCode, 2);
    EXPECT_EQ(rec.Text, "Upozornění (3490/2): Hodnota je nulová. Naplníme hodnotou pole Útvar ! ( 7 ) [ Údaj(-e): 59b ]");
    centre = 13;
    // Centre 13 is not in the list: it is refused without settings and accepted under variant 9.
    EXPECT_EQ(CheckCostCentre(7, centre, &departments, rec, "59b"), settings != nullptr);
    // Put back before the test ends, since variant9 is a local object and the settings are held by
    // pointer. The checks above are EXPECTs, so a failure does not skip this line.
    SetRuleSettings(previous);
  }
}

// The limit itself is still allowed: in 2026 kind 2 passes with 300 and fails with 300.01.
TEST(OtherRules, AgreementHours) {
  struct Case {
    int year;
    std::uint8_t dc;
    double sum;
    bool passes;
  };
  const Case cases[] = {
      {2026, 2, 300, true}, {2026, 2, 300.01, false}, {2026, 22, 1280, true}, {2026, 22, 1281, false},
      {2026, 1, 5000, true}, {2010, 2, 150.5, false}, {2027, 2, 300.5, false},
  };
  for (const Case& c : cases) {
    rules_test::PeriodGuard period(c.year, 3);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    EXPECT_EQ(CheckAgreementHourLimit(1, c.dc, "157", rec, c.sum, 0), c.passes) << c.year << "/" << int(c.dc);
  }
  rules_test::PeriodGuard period(2026, 3);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  // The two hour values are added before the comparison: 200 + 100.5 = 300.50, over 300.00.
  EXPECT_FALSE(CheckAgreementHourLimit(1, 2, "157", rec, 200, 100.5));
  EXPECT_EQ(rec.Text, "Chyba (3994): Odpracované hodiny na dohodu: 300.50 jsou větší než: 300.00 [ Údaj(-e): 157 ]");
  double limit = 0;
  // False means that no limit applies. Kind 0 has none in 2026 but has one of 100 in 2006, so the
  // year matters as well as the kind.
  EXPECT_FALSE(AgreementHourLimit(2026, 0, limit));
  EXPECT_TRUE(AgreementHourLimit(2006, 0, limit));
  EXPECT_EQ(limit, 100);

  std::int32_t main = 55;
  EXPECT_FALSE(ClearConcurrentNumber(1, true, main));
  EXPECT_TRUE(ClearConcurrentNumber(1, false, main));
  EXPECT_EQ(main, 0);
}
