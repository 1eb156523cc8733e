/*
 * Runs the birth number and birth date rules through tables of small cases and compares the
 * verdict, the finding's code and sub code, and in some cases the exact protocol text. Each case
 * binds one rule call in a lambda, so rules with different signatures share one runner. That
 * runner installs the company settings, fixes the processing period to March 2026 and gives each
 * rule a fresh record. Ages in the cases are therefore counted against 2026.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/birth_number_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

namespace {

// The verdict and the finding are separate expectations, because a rule may write a finding and
// still pass, as the marker case at the end does.
struct BirthNumberRulesCase {
  const char* name;
  std::function<bool(TRecHlasErr&)> rule;
  bool passes;
  int code, sub;     // 0: no finding written
  std::string text;  // expected protocol text (empty: not compared)
};

// The rules reach the settings through an installed pointer, so the object must outlive the loop.
// The default argument is a temporary that lives until the calling statement ends, which is long
// enough.
void RunCasesBirthNumberRules(const std::vector<BirthNumberRulesCase>& cases, const RuleCompanySettings& settings = {}) {
  const RuleCompanySettings* previous = SetRuleSettings(&settings);
  rules_test::PeriodGuard period(2026, 3);
  for (const BirthNumberRulesCase& c : cases) {
    TRecHlasErr rec = rules_test::ProtocolRecord();
    // 77 is a sentinel that no case expects as a finding. If it is still there after the call, the
    // rule left the record's code alone.
    rec.Code = 77;
    EXPECT_EQ(c.rule(rec), c.passes) << c.name;
    EXPECT_EQ(rec.Code, c.code == 0 ? 77 : c.code) << c.name;
    if (c.code != 0) {
      EXPECT_EQ(rec.SubCode, c.sub) << c.name;
    }
    if (!c.text.empty()) {
      EXPECT_EQ(rec.Text, c.text) << c.name;
    }
  }
  // The checks above are EXPECT, not ASSERT, so a failing case still reaches this line and the
  // pointer to the settings is not left installed.
  SetRuleSettings(previous);
}

}  // namespace

TEST(BirthNumberRules, FirstPart) {
  auto first = [](const char* part) {
    return [=](TRecHlasErr& r) { return CheckBirthNumber(part, 1, false, r, "2f", 0); };
  };
  // A woman's month carries 50 more: 705228 has month 52, so it is 28 February 1970. 1970 was no
  // leap year, so 700229 names a day that does not exist. Year 15 is read as 2015, which makes 11
  // years in 2026.
  RunCasesBirthNumberRules({
      {"700229: no 29 February 1970", first("700229"), false, 3115, 0,
       "Chyba (3115): Rodné číslo - neexistující den \"29\" [ Údaj(-e): 2f ]"},
      {"woman's February", first("705228"), true, 0, 0, ""},
      {"month 13", first("701301"), false, 3115, 0, "Chyba (3115): Rodné číslo - měsíc \"13\" [ Údaj(-e): 2f ]"},
      {"younger than 14 by the year", first("150101"), false, 3115, 0, ""},
      {"short", first("7001"), false, 3115, 0,
       "Chyba (3115): Nejsou zadány všechny číslice (délka menší jak 6)\r a zadáno je \"7001\" [ Údaj(-e): 2f ]"},
      {"letters", first("70a101"), false, 3115, 0, ""},
      {"agreement without a birth number", [](auto& r) { return CheckBirthNumber("", 1, false, r, "2f", 2); },
       true, 0, 0, ""},
  });
}

TEST(BirthNumberRules, SuffixMatchAndDates) {
  RunCasesBirthNumberRules({
      {"1950 with 123", [](auto& r) { return CheckBirthNumberSuffix("123", 1, 0, r, "2f", 0, "", false, D(1, 1, 1950), "500101"); },
       true, 0, 0, ""},
      {"1950 with 1234", [](auto& r) { return CheckBirthNumberSuffix("1234", 1, 0, r, "2f", 0, "", false, D(1, 1, 1950), "500101"); },
       false, 3116, 0,
       "Chyba (3116): Za lomítkem jsou čtyři znaky a rok narození je menší než 54\r\"1950 ; 1234\" [ Údaj(-e): 2f ]"},
      {"1960 with 1234", [](auto& r) { return CheckBirthNumberSuffix("1234", 1, 0, r, "2f", 0, "", false, D(1, 1, 1960), "600101"); },
       true, 0, 0, ""},
      {"number of another date", [](auto& r) {
         return CheckBirthNumberMatchesBirthDate(false, 0, "800102", r, "2f", 0, 0, false, 1, D(1, 1, 1980), "0000");
       }, false, 3114, 1,
       "Chyba (3114/1): Rodné číslo neodpovídá datu narození \"01.01.1980 ; 800102\" [ Údaj(-e): 2f ]"},
      {"modulo 11 fails in the checks", [](auto& r) {
         // 8001010001 leaves 6 when divided by 11, while 8001010006 in the next case divides
         // evenly. Both agree with 1 January 1980, so only the divisibility differs.
         return CheckBirthNumberMatchesBirthDate(false, 10, "800101", r, "2f", 0, 0, false, 1, D(1, 1, 1980), "0001");
       }, false, 3114, 3, ""},
      {"a valid number", [](auto& r) {
         return CheckBirthNumberMatchesBirthDate(false, 0, "800101", r, "2f", 0, 0, false, 1, D(1, 1, 1980), "0006");
       }, true, 0, 0, ""},
      {"14 by the year, not by the month", [](auto& r) {
         // Born on 10 May 2012, the person is still 13 on 1 March 2026. The year rule below only
         // sees 2026 - 2012 = 14 and passes the same dates.
         return CheckBirthDateMinimumAge(1, 0, D(1, 3, 2026), r, "2abc", D(10, 5, 2012));
       }, false, 3117, 0, "Chyba (3117): Chybné datum narození - mladší 14 let [ Údaj(-e): 2abc ]"},
      {"the same by the year", [](auto& r) { return CheckBirthDateYear(D(10, 5, 2012), D(1, 3, 2026), 1, r, "2abc"); },
       true, 0, 0, ""},
      {"year 1900", [](auto& r) { return CheckBirthDateYear(D(10, 5, 1900), D(1, 3, 2026), 1, r, "2abc"); },
       false, 3111, 0, "Chyba (3111): Rok je menší než 1901 \"1900\" [ Údaj(-e): 2abc ]"},
  });
  RuleCompanySettings marker;
  // The call is the one that failed above with 3114/1. With the marker set the same finding is
  // written, but the verdict turns to true.
  marker.birth_number_marker = true;
  RunCasesBirthNumberRules({{"with the marker file it is reported but passes", [](auto& r) {
               return CheckBirthNumberMatchesBirthDate(false, 0, "800102", r, "2f", 0, 0, false, 1, D(1, 1, 1980), "0000");
             }, true, 3114, 1, ""}},
           marker);
  // Blanks count as empty, so the surname is filled in. The limit counts characters, not bytes:
  // the 25 kept characters take 30 bytes in UTF-8.
  std::string birth_surname = "  ";
  EXPECT_TRUE(FillBirthSurname(birth_surname, "Novotná-Procházková-Dvořáková"));
  EXPECT_EQ(birth_surname, "Novotná-Procházková-Dvořá");  // 25 characters
  // The field now holds a name, so the second call must refuse to overwrite it.
  EXPECT_FALSE(FillBirthSurname(birth_surname, "Jiná"));
}
