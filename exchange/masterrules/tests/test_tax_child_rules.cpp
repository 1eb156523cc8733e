#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "exchange/masterrules/tax_child_rules.h"
#include "exchange/masterrules/tests/rules_test_support.h"

using namespace pel::exchange;
using rules_test::D;

namespace {

struct Case {
  const char* name;
  int year, month;
  std::function<bool(TRecHlasErr&)> rule;
  int code, sub;     // 0: passes
  std::string text;  // expected protocol text (empty: not compared)
};

void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    rules_test::PeriodGuard period(c.year, c.month);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    rec.Code = 77;
    const bool passed = c.rule(rec);
    EXPECT_EQ(passed, c.code == 0) << c.name;
    EXPECT_EQ(rec.Code, c.code == 0 ? 77 : c.code) << c.name;
    if (c.code != 0) {
      EXPECT_EQ(rec.SubCode, c.sub) << c.name;
    }
    if (!c.text.empty()) {
      EXPECT_EQ(rec.Text, c.text) << c.name;
    }
  }
}

}  // namespace

TEST(TaxChildRules, ClaimAndStudents) {
  RunCases({
      {"claim 6", 2026, 3, [](auto& r) { return CheckTaxDiscountClaim(1, 0, 0, 6, "23a", r); }, 0, 0, ""},
      {"claim 8", 2026, 3, [](auto& r) { return CheckTaxDiscountClaim(1, 0, 0, 8, "23a", r); }, 3410, 0,
       "Chyba (3410): Může nabývat 0, 1, 2, 3, 4, 5 nebo 7 [ Údaj(-e): 23a ]"},
      {"hired-out with claim 1", 2026, 3,
       [](auto& r) { return CheckTaxDiscountClaim(1, 8, 0, 1, "23a", r); }, 3410, 0, ""},
      {"claim 4 of a resident", 2026, 3,
       [](auto& r) { return CheckTaxDiscountClaim(1, 0, 0, 4, "23a", r); }, 3410, 0, ""},
      {"student whose study ended last month", 2026, 3,
       [](auto& r) { return CheckStudentEndOfStudy(1, 0, D(28, 2, 2026), 1, "23f", r); }, 3412, 1, ""},
      {"no student, study ends this month", 2026, 3,
       [](auto& r) { return CheckStudentEndOfStudy(1, 0, D(1, 3, 2026), 0, "23f", r); }, 3412, 2, ""},
      {"student older than 26", 2026, 3,
       [](auto& r) { return CheckStudentAge(1, D(1, 2, 2000), 1, "23b", r); }, 3411, 0,
       "Chyba (3411): Student je starší 26 let [ Údaj(-e): 23b ]"},
      {"student flag 2 at 27", 2026, 3,
       [](auto& r) { return CheckStudentAge(1, D(1, 2, 1999), 2, "23b", r); }, 0, 0, ""},
  });
}

TEST(TaxChildRules, ChildRows) {
  RunCases({
      {"child born 1 March 2000, discount in March 2026", 2026, 3,
       [](auto& r) { return CheckChildAge26(1, "000301", false, 0, 0, 2020, "Děti", r); }, 3540, 0,
       "Chyba (3540): Dítě dosáhlo 26 let - ukončete slevu [ Údaj(-e): Děti ]"},
      {"the same child in February 2026", 2026, 2,
       [](auto& r) { return CheckChildAge26(1, "000301", false, 0, 0, 2020, "Děti", r); }, 0, 0, ""},
      {"the same child, end March 2026", 2026, 1,
       [](auto& r) { return CheckChildAge26(1, "000301", false, 3, 2026, 2020, "Děti", r); }, 3540, 0, ""},
      {"children in a concurrent employment", 2026, 3,
       [](auto& r) { return CheckChildrenInMainEmployment(1, "100101", true, "Děti", r); }, 3500, 0, ""},
      {"blank row in a concurrent employment", 2026, 3,
       [](auto& r) { return CheckChildrenInMainEmployment(1, "      ", true, "Děti", r); }, 0, 0, ""},
      {"end month without year", 2026, 3,
       [](auto& r) { return CheckDiscountEndGiven(1, "100101", 0, 5, "Děti", r); }, 1, 0,
       "Chyba (3510): Chybí konec slevy - rok [ Údaj(-e): Děti ]"},
      {"start year without month", 2026, 3,
       [](auto& r) { return CheckDiscountStartGiven(1, "100101", 2020, 0, "Děti", r); }, 2, 0, ""},
      {"end without start", 2026, 3,
       [](auto& r) { return CheckDiscountEndWithoutStart(1, 0, "100101", 5, 2026, 0, 0, "Děti", r); },
       3525, 0, ""},
      {"start after end", 2026, 3,
       [](auto& r) { return CheckDiscountEndAfterStart(1, "100101", 2026, 6, 2026, 5, "Děti", r); },
       3530, 0, ""},
      {"start before the birth year", 2026, 3,
       [](auto& r) { return CheckDiscountStartNotBeforeBirthYear(1, 2009, "100101", "Děti", r); }, 3560, 0,
       "Chyba (3560): Rok začátku slevy je menší než rok narození (v rodném čísle)\r\"2009 < 2010\" "
       "[ Údaj(-e): Děti ]"},
      {"start before the birth month", 2026, 3,
       [](auto& r) { return CheckDiscountStartAfterBirth(1, "100501", 2010, 4, "Děti", r); }, 3550, 0, ""},
      {"start in the birth month", 2026, 3,
       [](auto& r) { return CheckDiscountStartAfterBirth(1, "100501", 2010, 5, "Děti", r); }, 0, 0, ""},
      {"end after 27th year", 2026, 3,
       [](auto& r) { return CheckDiscountEndAt26(1, "000301", 2027, 4, "Děti", r); }, 3580, 0, ""},
  });
}
