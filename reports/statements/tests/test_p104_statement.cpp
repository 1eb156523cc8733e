// The education statement P1-04 collected over small employee-month tables
// whose figures are worked out by hand beside each case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payrolldata/wageitems/wage_item_aliases.h"
#include "reports/statements/P104Statement.h"

namespace {

using namespace pel::reports;

TP104Month P104StatementMonth(std::int32_t jkp, double headcount, std::int32_t kind = 0) {
  TP104Month m;
  m.jkp = jkp;
  m.kind = kind;
  m.converted = headcount;
  m.registered = headcount;
  m.hours_actual = 160;
  m.hours_statutory = 160;
  return m;
}

TP104Employee P104StatementEmployee() {
  TP104Employee e;
  e.message_prefix = "Os.číslo 7 Nová Eva ";
  e.y1c = 1;
  return e;
}

std::string P104StatementText(const TP104Totals& t, int kind, const std::string& name) {
  std::string text;
  EXPECT_TRUE(P104ValueText(t, kind, name, text)) << name << " on page kind " << kind;
  return text;
}

}  // namespace

// The collection counts by wage-item number; the numbers must stay those of
// the payroll's item names.
TEST(P104Statement, WageItemNumbersAreThoseOfTheItemNames) {
  struct Case {
    const char* name;
    int number;
  };
  for (const Case& c : {Case{"M_MesMzd", 10}, {"M_ZaklMzdPresc", 15}, {"M_MOsOhod", 17}, {"M_OdmenaUcnu", 18},
                        {"M_PripPresc", 21}, {"M_PripProstredi", 24}, {"M_PripVedeni", 25}, {"M_PripValor", 27},
                        {"M_OdmJPodnikat", 39}, {"M_Podily1", 41}, {"M_OdmStatOrg", 49}, {"M_NahrNPNadZakVysi", 51},
                        {"M_OdmDohCinn", 60}, {"M_OdmDohPrace", 61}, {"M_Odstupne", 67},
                        {"M_NahrNPVZakVysi", 86}, {"M_NahrRefund", 93}})
    EXPECT_EQ(pel::payrolldata::WageItemNumberOfAlias(c.name), c.number) << c.name;
}

TEST(P104Statement, QuarterOfTheProcessedMonth) {
  struct Case {
    int month, end;
  };
  for (const Case& c : {Case{1, 0}, {2, 0}, {3, 3}, {4, 3}, {5, 3}, {6, 6}, {8, 6}, {9, 9}, {10, 9}, {11, 9}, {12, 12}})
    EXPECT_EQ(P104QuarterEnd(c.month), c.end) << c.month;
}

TEST(P104Statement, StaffCategoryIsNormalisedAndChecked) {
  struct Case {
    std::int32_t stored, category;
    const char* message;  // after the prefix; empty: none
  };
  const std::string prefix = "Os.číslo 7 Nová Eva ";
  for (const Case& c : {
           Case{2212, 212, ""},
           {1101, 101, ""},
           {218, 218, ""},
           {152, 217, "- chybná  kategorie JKP = 152...od 01/2017 zrušena...přednastaveno na JKP = 217 (ostatní zaměstnanci)"},
           {2152, 217, "- chybná  kategorie JKP = 152...od 01/2017 zrušena...přednastaveno na JKP = 217 (ostatní zaměstnanci)"},
           {0, 217, "- chybná  kategorie JKP = 0...přednastaveno na JKP = 217 (ostatní zaměstnanci)"},
           {2000, 217, "- chybná  kategorie JKP = 0...přednastaveno na JKP = 217 (ostatní zaměstnanci)"},
           {119, 217, "- chybná  kategorie JKP = 119...přednastaveno na JKP = 217 (ostatní zaměstnanci)"},
       }) {
    std::string message;
    EXPECT_EQ(CheckP104Jkp(NormaliseP104Jkp(c.stored), prefix, message), c.category) << c.stored;
    EXPECT_EQ(message, *c.message ? prefix + c.message : std::string()) << c.stored;
  }
}

// 2212 is category 212 (pedagogical): page 1 rows 28/29 and page 3 rows
// 55/56. Headcount 1 in each month of the first quarter: 3 / 3 = 1; wages
// 30000 + 2000 bonus a month in G4 and G5: 96000 / 1000 = 96.
TEST(P104Statement, CategoryFromTheWageListWithItsOffset) {
  TP104Collector c(3, 2026);
  std::vector<TP104Month> months(3, P104StatementMonth(2212, 1.0));
  for (auto& m : months) {
    m.w[10] = 30000;
    m.w[31] = 2000;
  }
  c.AddEmployee(P104StatementEmployee(), months);
  c.Finalise();
  const TP104Totals& t = c.Totals();
  EXPECT_TRUE(c.Messages().empty());
  EXPECT_EQ(P104StatementText(t, 1, "_Pole5_28"), "1.0000");
  EXPECT_EQ(P104StatementText(t, 1, "_Pole5_29"), "96.000");
  EXPECT_EQ(P104StatementText(t, 3, "_Pole3_55"), "1.0000");
  EXPECT_EQ(P104StatementText(t, 3, "_Pole3_56"), "96.000");
  EXPECT_EQ(P104StatementText(t, 1, "_Pole5_12"), "0.0000");  // nothing non-pedagogical
}

// JKP 152 in all three months: three lines, one per month, and the months
// count in the non-pedagogical fields as category 217.
TEST(P104Statement, WithdrawnCategoryCountsAsOtherStaffWithALinePerMonth) {
  TP104Collector c(3, 2026);
  std::vector<TP104Month> months(3, P104StatementMonth(152, 1.0));
  c.AddEmployee(P104StatementEmployee(), months);
  c.Finalise();
  ASSERT_EQ(c.Messages().size(), 3u);
  for (const std::string& line : c.Messages())
    EXPECT_EQ(line, "Os.číslo 7 Nová Eva - chybná  kategorie JKP = 152...od 01/2017 zrušena...přednastaveno na JKP = "
                    "217 (ostatní zaměstnanci)");
  const TP104Totals& t = c.Totals();
  EXPECT_EQ(P104StatementText(t, 5, "_Pole3_19"), "1.0000");  // non-pedagogical headcount
  EXPECT_EQ(P104StatementText(t, 5, "_Pole3_38"), "1.0000");  // of categories 213 and 217
  EXPECT_EQ(P104StatementText(t, 3, "_Pole3_2"), "0.0000");   // not pedagogical
  EXPECT_EQ(P104StatementText(t, 1, "_Pole5_12"), "1.0000");
}

// A newcomer of March: the missing months count as 0, so 1 / 3.
// A processed month of the second quarter reads up to June: 3 / 6.
TEST(P104Statement, HeadcountsAreTheMonthlyAverageFromJanuary) {
  std::vector<TP104Month> march(3);
  march[2] = P104StatementMonth(101, 1.0);
  march[0].jkp = march[1].jkp = 101;
  TP104Collector q1(3, 2026);
  q1.AddEmployee(P104StatementEmployee(), march);
  q1.Finalise();
  EXPECT_EQ(P104StatementText(q1.Totals(), 2, "_Pole1_2"), "0.3333");
  EXPECT_EQ(P104StatementText(q1.Totals(), 2, "_Pole1_3"), "0.3333");
  EXPECT_EQ(P104StatementText(q1.Totals(), 1, "_Pole5_1"), "0.3333");  // the copy of field 1_2
  EXPECT_EQ(P104StatementText(q1.Totals(), 1, "_Pole5_4"), "0.3333");

  TP104Collector q2(6, 2026);
  std::vector<TP104Month> half(6, P104StatementMonth(101, 0.0));
  for (int m = 3; m < 6; ++m) half[static_cast<std::size_t>(m)].converted = 1.0;
  q2.AddEmployee(P104StatementEmployee(), half);
  q2.Finalise();
  EXPECT_EQ(P104StatementText(q2.Totals(), 2, "_Pole1_2"), "0.5000");
}

// Page 5's counts come from December alone: the first three quarters print
// "0.0000"; December counts an employee in the headcount once.
TEST(P104Statement, DecemberCountsOnPageFive) {
  for (int q : {3, 6, 9}) {
    TP104Collector c(q, 2026);
    c.AddEmployee(P104StatementEmployee(), std::vector<TP104Month>(static_cast<std::size_t>(q), P104StatementMonth(101, 1.0)));
    c.Finalise();
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole2_" + std::to_string(n)), "0.0000") << q;
  }
  TP104Collector c(12, 2026);
  TP104Employee e = P104StatementEmployee();
  e.y2e = 1;
  c.AddEmployee(e, std::vector<TP104Month>(12, P104StatementMonth(101, 1.0)));
  TP104Employee on_leave = P104StatementEmployee();
  on_leave.y10d = 1;  // maternity leave
  c.AddEmployee(on_leave, std::vector<TP104Month>(12, P104StatementMonth(101, 0.0)));
  c.Finalise();
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole2_1"), "1.0000");
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole2_2"), "1.0000");
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole2_3"), "0.0000");
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole2_4"), "1.0000");
}

// A leaver on the quarter's last day (state 20, employment ending 1 April)
// still counts where the leaver flag is asked for (page 5, group 6); a day
// earlier does not. Unpaid leave (state 2) leaves the headcounts of pages 2
// and 3.
TEST(P104Statement, LeaverOnTheQuarterEnd) {
  TP104Employee e = P104StatementEmployee();
  e.end_day = 1, e.end_month = 4, e.end_year = 2026;
  std::vector<TP104Month> months(3, P104StatementMonth(101, 1.0));
  for (auto& m : months) m.work_state = 20;
  TP104Collector c(3, 2026);
  c.AddEmployee(e, months);
  e.end_day = 31, e.end_month = 3;
  c.AddEmployee(e, months);
  c.Finalise();
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole6_5"), "1.000");
  EXPECT_EQ(P104StatementText(c.Totals(), 3, "_Pole3_2"), "2.0000");
  std::vector<TP104Month> unpaid(3, P104StatementMonth(101, 1.0));
  for (auto& m : unpaid) m.work_state = 2;
  TP104Collector u(3, 2026);
  u.AddEmployee(P104StatementEmployee(), unpaid);
  u.Finalise();
  EXPECT_EQ(P104StatementText(u.Totals(), 2, "_Pole1_2"), "0.0000");
  EXPECT_EQ(P104StatementText(u.Totals(), 3, "_Pole3_2"), "0.0000");
}

// 20 paid sick days in a 28-day February at full time: capped at 14, so
// 14 / 28 = 0.5 for the month and 0.5 / 3 over the quarter. Before May
// 2025 the days are sick days less the unpaid ones.
TEST(P104Statement, SickLeaveHeadcountIsCappedAtFourteenDays) {
  struct Case {
    int year;
    double paid, sick, unpaid;
    const char* text;
  };
  for (const Case& k : {Case{2026, 20, 0, 0, "0.1667"}, {2026, 7, 0, 0, "0.0833"}, {2025, 0, 10, 3, "0.0833"},
                        {2024, 0, 31, 0, "0.1609"}}) {  // leap February: 14 / 29 / 3
    std::vector<TP104Month> months(3, P104StatementMonth(101, 1.0));
    months[1].paid_sick_days = k.paid;
    months[1].sick_days = k.sick;
    months[1].unpaid_sick_days = k.unpaid;
    TP104Collector c(3, k.year);
    c.AddEmployee(P104StatementEmployee(), months);
    c.Finalise();
    EXPECT_EQ(P104StatementText(c.Totals(), 2, "_Pole1_35"), k.text) << k.year << " " << k.paid << " " << k.sick;
  }
}

// K = 1 (agreement) with wages in items 18 and 39, outside G3, still adds
// them to the contract split of page 1 (pedagogical: 15; all: 14).
TEST(P104Statement, AgreementWagesSplitOnPageOne) {
  std::vector<TP104Month> months(3, P104StatementMonth(101, 0.0, 1));
  months[0].w[18] = 1500;
  months[0].w[39] = 500;
  months[1].w[60] = 4000;
  TP104Collector c(3, 2026);
  c.AddEmployee(P104StatementEmployee(), months);
  c.Finalise();
  EXPECT_EQ(P104StatementText(c.Totals(), 1, "_Pole5_15"), "6.000");
  EXPECT_EQ(P104StatementText(c.Totals(), 1, "_Pole5_16"), "0.000");
  // 17 = 14 + the finished 1_7 (no employment wages here).
  EXPECT_EQ(P104StatementText(c.Totals(), 1, "_Pole5_17"), "6.000");
  EXPECT_EQ(P104StatementText(c.Totals(), 8, "_Pole1_23"), "4.000");  // agreements' rewards (row 123)
}

// An ESF project outside employment regulation: the agreement's reward on
// page 5 (7_7 and 7_10) and its headcount rounded (0.6 -> 1, 3 / 3).
TEST(P104Statement, EsfProjectOutsideRegulationOnPageFive) {
  TP104Employee e = P104StatementEmployee();
  e.sources.esf = e.sources.esfx = true;
  std::vector<TP104Month> months(3, P104StatementMonth(101, 0.6, 1));
  for (auto& m : months) {
    m.w[60] = 1000;
    m.w[61] = 1000;
  }
  TP104Collector c(3, 2026);
  c.AddEmployee(e, months);
  TP104Employee plain = P104StatementEmployee();  // state budget: not on page 5
  c.AddEmployee(plain, months);
  c.Finalise();
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole7_7"), "6.000");
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole7_8"), "6.000");
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole7_10"), "6.000");
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole7_1"), "1.0000");
  EXPECT_EQ(P104StatementText(c.Totals(), 7, "_Pole7_3"), "0.0000");  // K = 1
}

// "N" in Y6g moves the headcount to rows 340/342 from 388/390.
TEST(P104Statement, LeaderFlagNMovesTheHeadcount) {
  struct Case {
    std::int32_t jkp;
    const char* y6g;
    int page;
    const char* moved;
    const char* usual;
    const char* one;
    const char* zero;
  };
  // Page 4 prints field 75 with three decimals.
  for (const Case& k : {Case{101, "N", 3, "_Pole3_40", "_Pole3_65", "1.0000", "0.0000"},
                        {101, "A", 3, "_Pole3_65", "_Pole3_40", "1.0000", "0.0000"},
                        {217, "N", 5, "_Pole3_42", "_Pole3_75", "1.0000", "0.000"},
                        {217, "", 5, "_Pole3_75", "_Pole3_42", "1.000", "0.0000"}}) {
    TP104Employee e = P104StatementEmployee();
    e.y6g = k.y6g;
    TP104Collector c(3, 2026);
    c.AddEmployee(e, std::vector<TP104Month>(3, P104StatementMonth(k.jkp, 1.0)));
    c.Finalise();
    EXPECT_EQ(P104StatementText(c.Totals(), k.page, k.moved), k.one) << k.jkp << k.y6g;
    EXPECT_EQ(P104StatementText(c.Totals(), k.page, k.usual), k.zero) << k.jkp << k.y6g;
  }
}

// P1C-01 is filled in September of the third quarter only, never for an
// employee financed by other sources; the September fields of page 4
// (rows 376, 379) admit nobody.
TEST(P104Statement, SeptemberFormCellsOnlyInTheThirdQuarter) {
  TP104Employee e = P104StatementEmployee();
  e.y4a = 3, e.y4b = 2;  // grade 3, step 2
  std::vector<TP104Month> months(12, P104StatementMonth(101, 1.0));
  months[8].hours_actual = 80;  // half time in September
  TP104Collector q3(9, 2026);
  q3.AddEmployee(e, months);
  TP104Employee other = e;
  other.sources.oz = true;
  q3.AddEmployee(other, months);
  TP104Employee staff = e;
  q3.AddEmployee(staff, std::vector<TP104Month>(12, P104StatementMonth(217, 1.0)));
  q3.Finalise();
  std::string text;
  // Pedagogical step 2: row 16; non-pedagogical row 2 with its sum row 14.
  EXPECT_TRUE(P104ValueText(q3.Totals(), 6, P104CellName(16, 3), text));
  EXPECT_EQ(text, "0.500");
  EXPECT_TRUE(P104ValueText(q3.Totals(), 6, P104CellName(21, 3), text));
  EXPECT_EQ(text, "0.500");
  EXPECT_TRUE(P104ValueText(q3.Totals(), 6, P104CellName(2, 3), text));
  EXPECT_EQ(text, "1.000");
  EXPECT_TRUE(P104ValueText(q3.Totals(), 6, P104CellName(22, 3), text));
  EXPECT_EQ(text, "1.500");
  EXPECT_EQ(P104StatementText(q3.Totals(), 5, "_Pole3_63"), "0.0000");
  EXPECT_EQ(P104StatementText(q3.Totals(), 5, "_Pole3_64"), "0.0000");

  TP104Collector q4(12, 2026);
  q4.AddEmployee(e, months);
  q4.Finalise();
  EXPECT_TRUE(P104ValueText(q4.Totals(), 6, P104CellName(16, 3), text));
  EXPECT_EQ(text, "0.000");
}

// Financing steers the rows: supplementary activity only into 104, the
// bonus fund into 107 (F3) but not 103 (F1).
TEST(P104Statement, FinancingSourcesAdmitTheirRows) {
  struct Case {
    bool dc, fo, oz;
    const char* f3, *f4, *f5;
  };
  for (const Case& k : {Case{false, false, false, "1.0000", "0.0000", "0.0000"},
                        {true, false, false, "0.0000", "1.0000", "0.0000"},
                        {false, true, false, "0.0000", "0.0000", "0.0000"},
                        {false, false, true, "0.0000", "0.0000", "1.0000"}}) {
    TP104Employee e = P104StatementEmployee();
    e.sources.dc = k.dc, e.sources.fo = k.fo, e.sources.oz = k.oz;
    std::vector<TP104Month> months(3, P104StatementMonth(101, 1.0));
    for (auto& m : months) m.w[10] = 1000;
    TP104Collector c(3, 2026);
    c.AddEmployee(e, months);
    c.Finalise();
    EXPECT_EQ(P104StatementText(c.Totals(), 2, "_Pole1_3"), k.f3);
    EXPECT_EQ(P104StatementText(c.Totals(), 2, "_Pole1_4"), k.f4);
    EXPECT_EQ(P104StatementText(c.Totals(), 2, "_Pole1_5"), k.f5);
    // Row 107 takes every source of these (F3).
    EXPECT_EQ(P104StatementText(c.Totals(), 2, "_Pole1_7"), "3.000");
  }
}

// The names a page resolves: another page's group falls through to the
// view (false), page 5 sees groups 5, 2, 6 and 7.
TEST(P104Statement, PagesResolveTheirOwnGroups) {
  TP104Totals t;
  t.g1[2] = 1.23456;
  t.g5[4] = 2;
  t.g7[1] = 0.5;
  std::string text;
  EXPECT_FALSE(P104ValueText(t, 1, "_Pole1_2", text));
  EXPECT_TRUE(P104ValueText(t, 2, "_Pole1_2", text));
  EXPECT_EQ(text, "1.2346");
  EXPECT_FALSE(P104ValueText(t, 2, "_Pole1_61", text));
  EXPECT_FALSE(P104ValueText(t, 3, "_Pole5_4", text));
  EXPECT_TRUE(P104ValueText(t, 7, "_Pole5_4", text));
  EXPECT_EQ(text, "2.0000");
  EXPECT_TRUE(P104ValueText(t, 5, "_Pole7_1", text));
  EXPECT_EQ(text, "0.5000");
  EXPECT_TRUE(P104ValueText(t, 2, "_Pole6_1", text));
  EXPECT_EQ(text, "0.000");
  EXPECT_FALSE(P104ValueText(t, 6, "_Pole1_2", text));
}
