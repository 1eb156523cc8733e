/*
 * Checks the rules for tax discounts, students and children in payroll periods chosen per case,
 * since many results depend on the processed month. Single-value rules go through the shared table
 * runner with their period, expected numbers and text. The rule for the whole children table has
 * its own case type and loop, because its finding also names a row and a column. The last test
 * calls its rule directly and reuses one record between calls.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/tax_child_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

using rules_test::RunCases;

// Dates are given as day, month, year. In March 2026 a study that ended on 28 February contradicts
// student flag 1, and one ending on 1 March contradicts flag 0. A student born on 1 February 2000
// has reached 26 and is refused with flag 1, while flag 2 is accepted at 27.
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

// The first part of a birth number is read as year, month, day: "000301" is 1 March 2000. That
// child reaches 26 in March 2026, so the discount is refused in that month and accepted in
// February. An end set to March 2026 is refused already in January. A start in the birth month
// passes and one month earlier does not. Six blanks count as an empty row.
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

namespace {

// Builds a row whose discount starts in January 2020, before the periods tested here, with the
// same mark in each month. The end is not set; the case of an ended discount fills it in
// afterwards.
ChildRow Child(const char* first, const char* second, char mark) {
  ChildRow row;
  row.birth_first = first;
  row.birth_second = second;
  row.from_month = 1;
  row.from_year = 2020;
  row.marks.fill(mark);
  return row;
}

// The numbers in a row are positional: 0, 1, 3, 3, 4, 1, 3 means ps 0, claim 1, months 3 to 3,
// then sub 4 expected at row 1, column 3. Rows and columns count from 1, and column 0 means the
// column is not compared.
struct MarksCase {
  const char* name;
  int year, month;
  ChildrenTable table;
  std::uint8_t ps, claim;
  int first, last;
  int sub;  // -1: passes
  int row, column;
  std::string text;
};

}  // namespace

TEST(TaxChildRules, ChildTableMarks) {
  ChildrenTable two_twos{};
  two_twos[0] = Child("150101", "1234", '2');
  two_twos[1] = Child("170101", "1234", '2');
  // A copy, so it differs from the table before it in the marks alone: two rows with 2 in a month
  // are refused, two rows with 3 are accepted.
  ChildrenTable two_threes = two_twos;
  two_threes[0].marks.fill('3');
  two_threes[1].marks.fill('3');
  ChildrenTable blank_with_n{};
  // Marks are indexed from 0, so index 2 is March and is reported as column 3. Index 12 is
  // therefore month 13.
  blank_with_n[0].marks[2] = 'N';
  // The equal numbers stand at indexes 0 and 3, and the text names them as rows 1 and 4. The marks
  // differ, 1 and 2, so the month does not hold the same number twice.
  ChildrenTable same_number{};
  same_number[0] = Child("150101", "1234", '1');
  same_number[3] = Child("150101", "1234", '2');
  // Used twice: with ps 0 the dash is an error with sub 3, with ps 10 in month 4 it is a notice
  // with sub 103.
  ChildrenTable dash_while_running{};
  dash_while_running[0] = Child("150101", "1234", '-');
  ChildrenTable ended{};
  ended[0] = Child("150101", "1234", '1');
  // The discount ends in December 2026, so a 1 in February 2027 lies two months behind the end.
  ended[0].to_month = 12;
  ended[0].to_year = 2026;

  const std::vector<MarksCase> cases = {
      {"two rows with 2 in one month", 2026, 3, two_twos, 0, 1, 3, 3, 4, 1, 3,
       "Chyba (3561/4): Dítě na řádku 1 v 03/2026: je \"1\" nebo \"2\" jako na řádku 2 [ Údaj(-e): Děti ]"},
      {"two rows with 3", 2026, 3, two_threes, 0, 1, 3, 3, -1, 0, 0, ""},
      {"blank row with N", 2026, 3, blank_with_n, 0, 1, 3, 3, 1, 1, 3,
       "Chyba (3561/1): Dítě na řádku 1 v 03/2026: je jiný symbol než \"-\", \"X\" a RodČ není zadáno "
       "[ Údaj(-e): Děti ]"},
      // The tested month carries the processing year, also for month 13.
      {"the processing year in the text", 2027, 3, blank_with_n, 0, 1, 3, 3, 1, 1, 3,
       "Chyba (3561/1): Dítě na řádku 1 v 03/2027: je jiný symbol než \"-\", \"X\" a RodČ není zadáno "
       "[ Údaj(-e): Děti ]"},
      {"month 13 is January after the processing year", 2027, 12,
       [] { ChildrenTable t{}; t[0].marks[12] = 'N'; return t; }(), 0, 1, 13, 13, 1, 1, 13,
       "Chyba (3561/1): Dítě na řádku 1 v 01/2028: je jiný symbol než \"-\", \"X\" a RodČ není zadáno "
       "[ Údaj(-e): Děti ]"},
      {"the same birth number twice", 2026, 3, same_number, 0, 1, 3, 3, 6, 1, 0,
       "Chyba (3561/6): Dítě na řádku: 1 má stejné Rodné číslo jako na řádku 4 [ Údaj(-e): Děti ]"},
      {"a dash while the discount runs", 2026, 3, dash_while_running, 0, 1, 3, 3, 3, 1, 3, ""},
      {"a dash in the next-month case is a notice", 2026, 3, dash_while_running, 10, 1, 4, 4, 103, 1, 4,
       "Upozornění (3561/103): Dítě na řádku 1 v 04/2026: nejpozdějí příští měsíc zadejte číslo (1,2,3) "
       "[ Údaj(-e): Děti ]"},
      {"a number after the discount ended", 2027, 2, ended, 0, 1, 2, 2, 5, 1, 2,
       "Chyba (3561/5): Dítě na řádku 1 v 02/2027: není \"-\" nebo \"N\" nebo \"X\" a období DO < 02/2027 "
       "[ Údaj(-e): Děti ]"},
      {"no claim with a number", 2026, 3, two_threes, 0, 0, 3, 3, 7, 1, 3, ""},
  };
  for (const MarksCase& c : cases) {
    // Set per case, since the cases differ in year and month and the year appears in the expected
    // text.
    rules_test::PeriodGuard period(c.year, c.month);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    // The last month goes in before the first one, the reverse of their order in the case. Both
    // are int, so a swap would compile unnoticed.
    const bool passed = CheckChildTableMarks(1, c.ps, c.claim, "Děti", rec, c.last, c.first, c.table, 0);
    // The notice with sub 103 is expected to return false as well, so here the return value does
    // not separate notices from errors.
    EXPECT_EQ(passed, c.sub == -1) << c.name;
    if (c.sub == -1) continue;
    EXPECT_EQ(rec.Code, 3561) << c.name;
    EXPECT_EQ(rec.SubCode, c.sub) << c.name;
    EXPECT_EQ(rec.Row, c.row) << c.name;
    // The finding on a repeated birth number concerns the row as a whole and has no month to
    // compare.
    if (c.column != 0) {
      EXPECT_EQ(rec.Column, c.column) << c.name;
    }
    if (!c.text.empty()) {
      EXPECT_EQ(rec.Text, c.text) << c.name;
    }
  }
}

// The start is passed as month, year but the end as year, month. In March 2026 a discount starting
// in 05/2026 has not begun, so mark 1 gives sub 1. The end 0, 0 means open-ended and appears as
// "neohraničeno" in the text.
TEST(TaxChildRules, TaxBenefitMarkOutsideThePeriod) {
  rules_test::PeriodGuard period(2026, 3);
  TRecHlasErr rec = rules_test::ProtocolRecord();
  EXPECT_FALSE(CheckTaxBenefitMark(2, 5, 2026, '1', 0, 0, "Děti", rec));
  EXPECT_EQ(rec.SubCode, 1);
  EXPECT_EQ(rec.Row, 2);
  EXPECT_EQ(rec.Text,
            "Chyba (3562/1): Daňové zvýhodnění v aktuálním měsíci může nabývat pouze hodnot \"-\" nebo "
            "\"N\"\rpro zadané období Aktuálního daňového zvýhodnění (05/2026 - neohraničeno) "
            "[ Údaj(-e): Děti ]");
  // Now the period ended in February 2026, before the processed month. The record still holds sub
  // 1 from the call above, so reading 2 proves that this call wrote it.
  EXPECT_FALSE(CheckTaxBenefitMark(3, 1, 2025, '2', 2026, 2, "Děti", rec));
  EXPECT_EQ(rec.SubCode, 2);
  // Outside the period N is accepted, with the same dates that refused mark 2.
  EXPECT_TRUE(CheckTaxBenefitMark(3, 1, 2025, 'N', 2026, 2, "Děti", rec));
}
