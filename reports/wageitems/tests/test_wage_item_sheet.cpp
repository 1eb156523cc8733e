// The wage-item sheet's rows as the job writes them over a small period:
// the header of the employee, then line by line the five sections with the
// non-zero items three to a line, a separator after each section, and
// always the 50 lines the layout binds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TPoleObj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "reports/payslips/AbsenceTexts.h"
#include "reports/payslips/tests/payslip_fixture.h"
#include "reports/wageitems/U_S_Proh.h"

namespace {

using namespace pel;
using testsupport::payslips::MasterValue;
using testsupport::payslips::PayslipPerson;
using testsupport::payslips::SheetValue;

// Gathers sheet rows for small made-up periods and compares the written cells with literal lines;
// nothing is printed. Collect works in a fixed order: the employee list moves into a view, the
// columns are declared, the row table is built, and then the rows are gathered. Cell and Line read
// that table back by column name. The job keeps a reference to the view, so it has to be released
// before the view. The remaining tests call the text, visibility and month rules directly, without
// a job.
class WageItemSheet : public testsupport::payslips::PayslipPeriod {
 protected:
  reports::MPTKovraSes& Collect(const std::vector<PayslipPerson>& people) {
    View(people);
    sheet = std::make_unique<reports::TMPTTableIndexFilter>();
    // The employees change owner here, so view no longer holds them; each Collect has to begin
    // with View to get a fresh list.
    sheet->EOLKmen = std::move(view->EOLKmen);
    sheet->Month = testsupport::payslips::kMonth;
    job = std::make_unique<reports::MPTKovraSes>(reports::BuildWageItemSheetLayout, *sheet);
    reports::DeclareWageItemSheetColumns(*job);
    job->BuildRowTable();
    job->CollectRows(-1);
    return *job;
  }
  int ColumnIndex(const std::string& name) {
    for (int c = 0; c < job->ColumnCount(); ++c)
      if (job->ColumnName(c) == name) return c;
    ADD_FAILURE() << "no column " << name;
    return -1;
  }
  std::string Cell(int row, const std::string& column) {
    return job->RowTable()->GetCellText(row, ColumnIndex(column));
  }
  // Line n of a row: its heading and the three pairs, joined by "|".
  std::string Line(int row, int n) {
    std::string s = Cell(row, "_Nadpis" + std::to_string(n));
    for (int j = 1; j <= 3; ++j) {
      const std::string nj = std::to_string(n) + std::to_string(j);
      s += "|" + Cell(row, "_Text" + nj) + "|" + Cell(row, "_Hodnota" + nj);
    }
    return s;
  }
  void TearDown() override {
    job.reset();
    sheet.reset();
    PayslipPeriod::TearDown();
  }

  std::unique_ptr<reports::TMPTTableIndexFilter> sheet;
  std::unique_ptr<reports::MPTKovraSes> job;
};

std::string Hour(int n) { return reports::HourItemLabels()[static_cast<std::size_t>(n - 1)]; }
std::string WorkingDay(int n) { return reports::WorkingDayItemLabels()[static_cast<std::size_t>(n - 1)]; }
std::string CalendarDay(int n) { return reports::CalendarDayItemLabels()[static_cast<std::size_t>(n - 1)]; }
// What Line gives when heading and items are empty: six bars, one ahead of each text and each
// value.
const std::string kEmptyPairs = "||||||";

}  // namespace

TEST_F(WageItemSheet, ItemsFillTheLinesThreeAPairAndEachSectionEndsWithASeparator) {
  // Four hour items shown (39 and 47 never are), exactly three wage items,
  // no deduction, a calendar-day item never shown, one working-day item
  // beside one never shown; the second employee has nothing at all.
  Collect({{.sheet = {{0, 1, 800},
                      {0, 2, 150},
                      {0, 3, 1600},
                      {0, 39, 500},
                      {0, 47, 500},
                      {0, 5, 250},
                      {1, 6, 120},
                      {1, 50, 3000},
                      {1, 111, 45000},
                      {3, 25, 7 << 16},
                      {3, 29, 4},
                      {3, 30, 2}}},
           {.surname = "Prázdná", .first = "Eva"}});
  struct Case {
    int row, line;
    std::string text;
  };
  const std::string h = "Hodinové položky" + kEmptyPairs;
  // Hours are stored in hundredths, so 150 prints as 1.50, while wage amounts and day counts print
  // as they stand. Both day sections read group 3: the value 2 of item 30 sits in the low 16 bits
  // and appears under the working days only.
  const Case cases[] = {
      {0, 1, h},
      {0, 2, "|" + Hour(1) + "|8.00|" + Hour(2) + "|1.50|" + Hour(3) + "|16.00"},
      {0, 3, "|" + Hour(5) + "|2.50||||"},
      {0, 4, kEmptyPairs},
      {0, 5, "Mzdové položky" + kEmptyPairs},
      {0, 6, "|M 006 OpravaDaňBon|120|M 050 |3000|M 111 HrubýPříjem|45000"},
      {0, 7, kEmptyPairs},
      {0, 8, kEmptyPairs},
      {0, 9, "Srážkové položky" + kEmptyPairs},
      {0, 10, kEmptyPairs},
      {0, 11, kEmptyPairs},
      {0, 12, "Kalendářní dny" + kEmptyPairs},
      {0, 13, kEmptyPairs},
      {0, 14, kEmptyPairs},
      {0, 15, "Pracovní dny" + kEmptyPairs},
      {0, 16, "|" + WorkingDay(30) + "|2||||"},
      {0, 17, kEmptyPairs},
      {0, 18, kEmptyPairs},
      {0, 50, kEmptyPairs},
      // Every section of an empty sheet still takes three lines.
      {1, 1, h},
      {1, 2, kEmptyPairs},
      {1, 4, "Mzdové položky" + kEmptyPairs},
      {1, 13, "Pracovní dny" + kEmptyPairs},
      {1, 16, kEmptyPairs},
  };
  ASSERT_EQ(job->RowTable()->Count(), 2);
  for (const Case& c : cases) EXPECT_EQ(Line(c.row, c.line), c.text) << "row " << c.row << " line " << c.line;
  // The calendar-day label exists; it is just never printed.
  EXPECT_FALSE(CalendarDay(25).empty());
}

TEST_F(WageItemSheet, EveryRowHasExactlyTheDeclaredCells) {
  Collect({{.sheet = {{0, 1, 100}, {1, 10, 5}, {2, 5, 7}}}, {}});
  // Fifty lines of 7 cells, a heading and three pairs, make 350; the other 11 are header columns.
  // A change to either part also moves the last index, 360.
  ASSERT_EQ(job->ColumnCount(), 361);
  // The last cell of each row is the third value of line 50.
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(job->RowTable()->GetCellText(row, 360), "") << row;
    EXPECT_EQ(Line(row, 50), kEmptyPairs) << row;
  }
  // One item a section: heading, the item's line, the separator.
  EXPECT_EQ(Line(0, 7), "Srážkové položky" + kEmptyPairs);
  // Compares only the bar and the numbered prefix, 6 characters, because the abbreviation after
  // them depends on the deduction kinds loaded.
  EXPECT_EQ(Line(0, 8).substr(0, 6), "|S 05 ");
}

TEST_F(WageItemSheet, HeaderOfTheEmployee) {
  struct Case {
    std::vector<MasterValue> master;
    std::vector<SheetValue> sheet;
    const char* column;
    std::string text;
  };
  // 4000 comes out as 8.00, a fifth of 40.00, and a zero leaves the cell empty instead of printing
  // 0.00.
  const Case cases[] = {
      {{{"Y5a", 0, "4000"}}, {}, "_SkutUvazek", "8.00"},
      {{{"Y5a", 0, "0"}}, {}, "_SkutUvazek", ""},
      {{{"Y3j", 0, "1"}}, {}, "_Soubeh", "Souběh"},
      {{}, {}, "_Soubeh", "Hlavní činnost"},
      {{{"Y3f", 0, "22"}}, {}, "_DruhCinnosti", "dohoda o provedení práce"},
      {{{"Y7a", 0, "12"}}, {}, "_MistoVyplaty", "12"},
      {{}, {{3, payrolldata::WorkingDayItemIndex("pd_EvidStav"), 75}}, "_EvidPocet", "0.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    // Collect replaces the view before the job, so the previous case's job has to go first or it
    // would outlive the view it refers to.
    job.reset();
    sheet.reset();
    Collect({{.sheet = c.sheet, .master = c.master}});
    EXPECT_EQ(Cell(0, c.column), c.text);
  }
}

TEST(WageItemSheetTexts, ActivityKinds) {
  struct Case {
    int kind;
    const char* text;
  };
  for (const Case& c : {Case{0, "zaměstnanec"}, Case{1, "dohoda o pracovní činnosti"},
                        Case{2, "dohoda o provedení práce"}, Case{22, "dohoda o provedení práce"},
                        Case{6, "student/žák"}, Case{9, "člen orgánu družstva"}, Case{10, ""}, Case{-1, ""}})
    EXPECT_EQ(reports::ActivityKindText(c.kind), c.text) << c.kind;
}

TEST(WageItemSheetTexts, ComputedWageItemsByTheirShortNames) {
  struct Case {
    int n;
    const char* name;
  };
  for (const Case& c : {Case{1, "SocPojOrg"}, Case{6, "OpravaDaňBon"}, Case{7, "VyplacenáMzd"},
                        Case{111, "HrubýPříjem"}, Case{112, "ČistýPříjem"}, Case{180, "Rezerva180"},
                        Case{10, ""}, Case{96, ""}, Case{181, ""}})
    EXPECT_EQ(reports::ComputedWageItemShortName(c.n), c.name) << c.n;
  // The names with diacritics belong to the items they are said of.
  EXPECT_EQ(payrolldata::WageItemAlias(111), "M_HrubyPrijem");
  EXPECT_EQ(payrolldata::WageItemAlias(112), "M_CistyPrijem");
  // Null lists are allowed here: item 7 has a built-in name and needs no code list, while a
  // deduction is left with its number and a trailing space.
  EXPECT_EQ(reports::WageItemSheetLabel(2, 7, nullptr, nullptr), "M 007 VyplacenáMzd");
  EXPECT_EQ(reports::WageItemSheetLabel(3, 5, nullptr, nullptr), "S 05 ");
}

TEST(WageItemSheetTexts, ItemsThatAreNeverPrinted) {
  struct Case {
    int section;
    std::vector<int> never;
    std::vector<int> shown;
  };
  // In sections 2 and 3 the hidden numbers tested lie just outside 1-180 and 1-90. The day
  // sections have gaps of their own: 32 is shown in section 4 but not in 5, and 60 the other way
  // round.
  const Case cases[] = {
      {1, {39, 47, 67, 80}, {1, 38, 40, 46, 48, 66}},
      {2, {0, 181}, {1, 96, 180}},
      {3, {0, 91}, {1, 90}},
      {4, {25, 31, 34, 36, 39, 42, 44, 60}, {1, 24, 32, 33, 37, 38, 43}},
      {5, {29, 32, 36, 40, 42, 44, 58}, {1, 28, 30, 31, 37, 39, 41, 43, 59, 60}},
  };
  for (const Case& c : cases) {
    for (int n : c.never) EXPECT_FALSE(reports::WageItemSheetShows(c.section, n)) << c.section << "/" << n;
    for (int n : c.shown) EXPECT_TRUE(reports::WageItemSheetShows(c.section, n)) << c.section << "/" << n;
  }
}

TEST_F(WageItemSheet, TheStateDecidesTheMonthPrinted) {
  struct Case {
    int chosen;
    bool after, made;
    int month;
    const char* caption;
  };
  // January has no month before it, so stepping back from 1 gives 0 in both states, still with a
  // message. Only the case with computation and reports both done keeps its month silently.
  const Case cases[] = {
      {3, true, true, 3, nullptr},
      {3, false, true, 2, "Před výpočtem"},
      {1, false, true, 0, "Leden před výpočtem"},
      {3, true, false, 2, "Sestavy nevytvořeny"},
      {1, true, false, 0, "Sestavy nevytvořeny"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen * 100 + c.after * 10 + c.made);
    dialogs->clear();
    EXPECT_EQ(reports::WageItemSheetMonthAfterStateCheck(c.chosen, c.after, c.made), c.month);
    if (c.caption) {
      ASSERT_EQ(dialogs->entries().size(), 1u);
      EXPECT_EQ(dialogs->entries()[0].message.caption, c.caption);
    } else {
      EXPECT_TRUE(dialogs->entries().empty());
    }
  }
}
