/*
 * Checks the sick-pay register at three depths: the text helpers for kind and day range, the row
 * collection with its running totals, and a full run of report 126. The first three tests build
 * their records in memory through one helper, which fills a raw record and lets the record object
 * read it. The run test writes a company and its sick-pay records through the fixtures, registers
 * the report units and looks for texts on the printed pages.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "tableview/engine/U_WTIF.h"
#include "reports/registers/U_S_NaRo.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "reports/registers/tests/sick_pay_year.h"

namespace {

using pel::payrolldata::TVetaNahradPriPN;
using pel::payrolldata::Type_NahrPN_obj;
using pel::reports::TNahrRokTableIndexFilter;
using pel::testsupport::PageHas;

// The tables below fill this by position, so the order of the members matters. A case that stops
// after `total` means an absence from day 1 to day 10 with no special value.
struct Rec {
  int month;
  char kind;
  int absence;
  int paid;
  int total;
  int start = 1, end = 10;
  int special = 0;
};

// Fills the file layout and lets ReadFileRecord take it over, so the object gets its values from a
// record and not item by item. Month and days are narrowed to one byte and the absence code to
// two, so test values have to fit.
Type_NahrPN_obj MakeSickPayRegister(const Rec& r) {
  TVetaNahradPriPN f;
  f.set(pel::payrolldata::nahpn::MESIC, static_cast<std::uint8_t>(r.month));
  f.set(pel::payrolldata::nahpn::KODM, r.kind);
  f.set(pel::payrolldata::nahpn::KODODCH, static_cast<std::int16_t>(r.absence));
  f.set(pel::payrolldata::nahpn::NAHRADAVYPLAC, r.paid);
  f.set(pel::payrolldata::nahpn::NAHRADACELK, r.total);
  f.set(pel::payrolldata::nahpn::DENZAC, static_cast<std::uint8_t>(r.start));
  f.set(pel::payrolldata::nahpn::DENKON, static_cast<std::uint8_t>(r.end));
  Type_NahrPN_obj o;
  o.ReadFileRecord(f);
  // The special value is not part of the record filled above; it is set by key once the record has
  // been read, because the object has to hold its data first.
  if (r.special) {
    EXPECT_TRUE(o.SetItemByKey("ZvlDn", std::to_string(r.special)));
  }
  return o;
}

class SickPayRegister : public pel::testsupport::ReportCompanyTest {};

}  // namespace

TEST_F(SickPayRegister, TheKindOfEachRecord) {
  // Letter and code alone do not settle the text. 'V' with 2 and a total of 1 is a compensation,
  // 'V' with 4 and a total of 0 an incapacity, and 'X' with 3 changes from "OČR" to long-term care
  // once the special value is 90. Pairs with no text of their own, such as 'V' with 1, give an
  // empty string.
  const struct {
    Rec r;
    const char* text;
  } cases[] = {
      {{1, '3', 2, 1, 1}, "Náhrada nad limit "},       {{1, 'T', 6, 1, 1}, "Příspěvek karanténa"},
      {{1, 'V', 2, 1, 1}, "Náhrada za PN zák.výši"},    {{1, 'V', 4, 1, 0}, "Pracovní neschopnost"},
      {{1, 'V', 3, 1, 0}, "OČR"},                        {{1, 'V', 6, 1, 0}, "Karanténa"},
      {{1, 'V', 1, 1, 0}, ""},                           {{1, 'X', 1, 1, 0}, "Mateřská dovolená"},
      {{1, 'X', 3, 1, 0, 1, 10, 90}, "Dlouhodobé ošetřování"}, {{1, 'X', 3, 1, 0}, "OČR"},
      {{1, 'X', 5, 1, 0}, "Pracovní úraz"},              {{1, 'X', 21, 1, 0}, "Otcovská dovolená"},
      {{1, 'X', 7, 1, 0}, ""},
  };
  for (const auto& c : cases) {
    Type_NahrPN_obj o = MakeSickPayRegister(c.r);
    EXPECT_EQ(TNahrRokTableIndexFilter::CompensationKindText(o), c.text) << c.r.kind << c.r.absence;
  }
}

TEST_F(SickPayRegister, TheDaysOfTheAbsenceInItsMonth) {
  // Days 0 and 32 stand outside the month. A start of 0 leaves the first day out, a start of 32
  // prints as 01, and an end of 32 prints as the month's last day, so 5 to 32 in April gives
  // "05-30.04.". Two zeros give an empty text.
  const struct {
    int start, end, month;
    const char* text;
  } cases[] = {
      {3, 17, 2, "03-17.02."}, {0, 17, 2, "-17.02."}, {32, 17, 2, "01-17.02."},
      {1, 32, 2, "01-28.02."}, {0, 0, 2, ""},        {5, 32, 4, "05-30.04."},
  };
  for (const auto& c : cases) {
    Type_NahrPN_obj o = MakeSickPayRegister({c.month, 'V', 2, 1, 1, c.start, c.end});
    EXPECT_EQ(TNahrRokTableIndexFilter::PeriodFromToText(o, c.month, 2026), c.text) << c.start << "-" << c.end;
  }
  // The last day depends on the year passed in: an end of 32 in February gives 28 for 2026 above
  // and 29 for the leap year 2028.
  Type_NahrPN_obj leap = MakeSickPayRegister({2, 'V', 2, 1, 1, 1, 32});
  EXPECT_EQ(TNahrRokTableIndexFilter::PeriodFromToText(leap, 2, 2028), "01-29.02.");
}

TEST_F(SickPayRegister, RunningTotalsStartAgainForEachEmployee) {
  TNahrRokTableIndexFilter view;
  view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  // The tables receive raw pointers, so this vector keeps the records alive while rows are
  // collected. Its growth moves only the unique_ptrs, and the addresses handed out stay valid.
  std::vector<std::unique_ptr<Type_NahrPN_obj>> owned;
  // The third person has no records and must add no row, which leaves 3 + 1 = 4 rows.
  const std::vector<std::vector<Rec>> people = {
      {{1, 'V', 2, 1000, 1000}, {3, 'V', 2, 501, 501}, {3, 'V', 2, 0, 0}},
      {{2, 'V', 2, 300, 300}},
      {},
  };
  int id = 1;
  for (const auto& recs : people) {
    auto k = std::make_unique<pel::master::Type_Kmen_obj>();
    k->m().set_i32(pel::master::kmen::ID_ZAM, id);
    k->m().set_i32(pel::master::kmen::OSCIS, 100 + id);
    auto table = std::make_unique<pel::payrolldata::TNahrPNPosObj>();
    for (const Rec& r : recs) {
      owned.push_back(std::make_unique<Type_NahrPN_obj>(MakeSickPayRegister(r)));
      table->Add(r.month, owned.back().get());
    }
    k->SetSickPayCases(std::move(table), true);
    view.EOLKmen->Add(std::move(k));
    ++id;
  }
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildSickPayRegisterLayout, view);
  // Eighteen columns cover the cell indexes 3, 7 and 16 read below; they are added before the row
  // table is built.
  for (int i = 0; i < 18; ++i) job->AddColumn("c" + std::to_string(i), 1);
  job->BuildRowTable();
  pel::reports::CollectSickPayRegisterRows(*job, view, -1, 3, 2026);
  const auto& rows = *job->RowTable();
  ASSERT_EQ(rows.Count(), 4);
  // The total runs on within one person, 1000 and then 1000 + 501 = 1501, and starts again at 300
  // for the next. The record with nothing paid keeps 1501 and shows an empty code.
  const struct {
    const char* person;
    const char* total;
    const char* code;
  } expected[] = {{"101", "1000", "V"}, {"101", "1501", "V"}, {"101", "1501", ""}, {"102", "300", "V"}};
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    // The number in brackets counts the persons: rows 0 to 2 belong to the first, row 3 to the
    // second.
    EXPECT_EQ(rows.GetCellText(r, 3), std::string("OsCis_") + expected[r].person + " [" + std::to_string(r < 3 ? 1 : 2) + "]");
    EXPECT_EQ(rows.GetCellText(r, 16), expected[r].total);
    EXPECT_EQ(rows.GetCellText(r, 7), expected[r].code);
  }
  // Only the months up to the processed one.
  auto january = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildSickPayRegisterLayout, view);
  for (int i = 0; i < 18; ++i) january->AddColumn("c" + std::to_string(i), 1);
  january->BuildRowTable();
  pel::reports::CollectSickPayRegisterRows(*january, view, -1, 1, 2026);
  // Of the four records only the first person's January one is left; the second person's is from
  // February.
  EXPECT_EQ(january->RowTable()->Count(), 1);
}

namespace {

class SickPayRegisterRun : public pel::testsupport::ReportRunTest {};

}  // namespace

TEST_F(SickPayRegisterRun, NumberListsTheYearsRecordsTheSameTwiceInARow) {
  pel::samples::RunFixture run;
  WriteCompany(run, {pel::testsupport::NumberedEmployee(101)});
  // The amounts are chosen so that the footer can be told from the rows: 1234 + 766 = 2000.
  ASSERT_NO_FATAL_FAILURE(pel::reports::registers_tests::WriteSickPayYear(101, 2, {{1, 1234}, {2, 766}}));
  pel::reports::RegisterReportUnits();
  // The second round would show state left over from the first, such as totals that were not
  // reset.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialogs->clear();
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(126, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHas(pages[0], "příloha mzdového listu")) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "1 234"));
    // The group's footer: the year's total so far.
    EXPECT_TRUE(PageHas(pages[0], "2 000"));
  }
  // The employees come from the selection list kept under "S28T"; leaving
  // it without a choice ends the run without a word.
  std::string key;
  (void)pel::reports::SetReportEmployeeSelector(
      [&key](pel::tableview::TExtTableIndexFilter&, const std::string& k, int&) {
        key = k;
        return false;
      });
  dialogs->clear();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(126, &shown).empty());
  EXPECT_EQ(shown, 0);
  // The key proves that the selector was asked, so the empty result comes from its refusal and not
  // from an earlier end of the run.
  EXPECT_EQ(key, "S28T");
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  (void)pel::reports::SetReportEmployeeSelector({});
}
