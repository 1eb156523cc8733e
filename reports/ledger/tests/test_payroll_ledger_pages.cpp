// The payroll ledger as printed: the page of one employee with its
// personal lines, month headings, figures and children, and the register
// that follows the ledgers of more than one employee.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/ledger/PayrollLedger.h"
#include "reports/ledger/tests/ledger_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using testsupport::PageHas;
using testsupport::ledger::Put;

// Renders ledgers straight from the fixture's view, with no dispatcher or employee chooser in
// between. Tests therefore fill the employee first and render afterwards, since the figures are
// worked out from the view's records at that point.
class PayrollLedgerPages : public testsupport::ledger::LedgerEmployee {
 protected:
  // Returns one entry per printed page, for January to March 2026. Mode 1 titles the page with the
  // year, mode 3 with the month range. Preparing the job also fills view->Register, which the
  // register job later prints from.
  std::vector<testsupport::ReportPage> Render(int mode) {
    view->Settings.from_month = 1;
    view->Settings.to_month = 3;
    view->Settings.year = 2026;
    // -1 stands for the whole employee list, without a filtered index, so records added to EOLKmen
    // by a test are printed too.
    view->AktIndexOL = -1;
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::WritePayrollLedgerLayout, *view);
    job->SetOutputFile(period.data_dir() + "mzl.pts");
    reports::PreparePayrollLedgerJob(*job, *view, mode);
    return testsupport::RenderReportPages(*job);
  }
  // Gives the first line containing the text, or an empty string when there is none. A search in
  // that empty result then fails the caller's expectation.
  static std::string LineWith(const testsupport::ReportPage& page, const std::string& text) {
    for (const auto& line : page)
      if (line.find(text) != std::string::npos) return line;
    return {};
  }
};

}  // namespace

TEST_F(PayrollLedgerPages, TheLedgerPageShowsThePersonAndTheFiguresOfEachMonth) {
  // The basic wage totals 30000 + 30000 + 31500 = 91500. Item 48 is subtracted in the rebate
  // correction row, so 120 prints as -120.
  Set({{1, 'M', 10, "30000"}, {2, 'M', 10, "30000"}, {3, 'M', 10, "31500"}, {2, 'H', 36, "152.25"},
       {3, 'S', 48, "120"}});
  ASSERT_TRUE(employee->SetItemByCode(19, 0, "1"));
  AddChild({1, "Novák", "Petr", "150312", "1234", "11"});
  const auto pages = Render(1);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  const auto& page = pages[0];
  // The heading lines overlap by design (the title over the department,
  // the name over the personal lines), so the texts are looked for alone.
  EXPECT_TRUE(PageHas(page, "za rok 2026"));
  EXPECT_TRUE(PageHas(page, "Organizace: Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(page, "Nováková Jana"));
  EXPECT_TRUE(PageHas(page, "Dohoda o pracovní činnosti"));
  EXPECT_TRUE(PageHas(page, "PP:  - trvá"));
  EXPECT_TRUE(PageHas(page, "Místo narození:"));
  EXPECT_TRUE(PageHas(page, "Celkem:"));
  const std::string wage = LineWith(page, "Základní mzda");
  // The gaps are part of the match, so a change of column widths or alignment fails here even when
  // the figures are right.
  EXPECT_NE(wage.find("30000   30000  31500"), std::string::npos) << wage;
  EXPECT_TRUE(PageHas(page, "152.25"));
  EXPECT_TRUE(PageHas(page, "-120"));
  EXPECT_TRUE(PageHas(page, "******"));
  EXPECT_TRUE(PageHas(page, "-- Děti: daňové zvýhodnění"));
  EXPECT_NE(LineWith(page, "Novák Petr 150312/1234").find("1       1"), std::string::npos);
  // The total stands under the end of the title: read from its column.
  double value = 0;
  std::string text;
  // Confirms that printed row 15 is the basic wage, because the two item codes below are built
  // from that row number.
  ASSERT_EQ(core::TrimSpaces(view->Data.titles[15]), "Základní mzda");
  // Figure codes advance by 20 per row, with the column added: 59980 + 20 * 15 + 13 = 60293 is row
  // 15, column 13, the total after the twelve months.
  ASSERT_TRUE(view->GetRowItemByCode(0, "", -1, value, text, 0, 59980 + 20 * 15 + 13));
  EXPECT_EQ(text, "91500");
  EXPECT_EQ(value, 91500);
  // Title codes advance by one per row, so 63015 is the title of row 15.
  ASSERT_TRUE(view->GetRowItemByCode(0, "", -1, value, text, 0, 63000 + 15));
  EXPECT_EQ(core::TrimSpaces(text), "Základní mzda");
}

TEST_F(PayrollLedgerPages, ChosenMonthsAreNamedInTheTitle) {
  const auto pages = Render(3);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "období 1-3/2026"));
  // The full range 1 to 12 leaves the months out of the title; a shorter one names both ends.
  EXPECT_EQ(reports::PayrollLedgerTitle(1, 12, 2026), "MZL2026");
  EXPECT_EQ(reports::PayrollLedgerTitle(1, 5, 2026), "MZL_1do5_2026");
}

// Two employees: a page each, and the register lists both in order.
TEST_F(PayrollLedgerPages, TheRegisterListsEveryPrintedLedger) {
  auto second = std::make_unique<master::Type_Kmen_obj>();
  second->m().set_i32(master::kmen::ID_ZAM, 31);
  second->m().set_text(master::kmen::PRIJMENI, "Dvořák");
  second->m().set_text(master::kmen::KRESTNI, "Karel");
  ASSERT_TRUE(second->SetItemByKey("Y1a", "77"));
  ASSERT_TRUE(second->SetItemByCode(4, 0, "1"));
  // The list takes ownership and second is null from here on. Being added last, this employee gets
  // page 2 and register number 2.
  view->EOLKmen->Add(std::move(second));
  const auto pages = Render(1);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages[0], "Nováková Jana"));
  EXPECT_TRUE(PageHas(pages[1], "Dvořák Karel"));
  ASSERT_EQ(view->Register.size(), 2u);

  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::WritePayrollLedgerLayout, *view);
  job->SetOutputFile(period.data_dir() + "mzl2.pts");
  // Has to follow Render, which left the two register entries in the view.
  reports::PrepareLedgerRegisterJob(*job, *view);
  const auto list = testsupport::RenderReportPages(*job);
  ASSERT_EQ(list.size(), 1u) << ::testing::PrintToString(list);
  EXPECT_TRUE(PageHas(list[0], "Seznam mzdových listů za rok 2026"));
  const std::string first = LineWith(list[0], "Nováková Jana"), next = LineWith(list[0], "Dvořák Karel");
  EXPECT_NE(first.find("1234"), std::string::npos) << first;
  // The order number ends the line. Comparing one character is enough while the numbers have a
  // single digit.
  EXPECT_EQ(core::TrimSpaces(first).back(), '1') << first;
  EXPECT_NE(next.find("77"), std::string::npos) << next;
  EXPECT_EQ(core::TrimSpaces(next).back(), '2') << next;
}

// A run over more employees than the old register held keeps an entry for
// every ledger it prints, numbered on.
TEST_F(PayrollLedgerPages, TheRegisterHasNoUpperLimit) {
  constexpr int kMore = 1600;
  for (int n = 0; n < kMore; ++n) {
    auto other = std::make_unique<master::Type_Kmen_obj>();
    other->m().set_i32(master::kmen::ID_ZAM, 1000 + n);
    other->m().set_text(master::kmen::PRIJMENI, "Zaměstnanec");
    other->m().set_text(master::kmen::KRESTNI, std::to_string(n));
    ASSERT_TRUE(other->SetItemByKey("Y1a", std::to_string(2000 + n)));
    view->EOLKmen->Add(std::move(other));
  }
  view->AktIndexOL = -1;
  auto job = printtemplates::TExtKovraSes::CreateWithFilter(reports::WritePayrollLedgerLayout, *view);
  job->SetOutputFile(period.data_dir() + "mzl3.pts");
  reports::PreparePayrollLedgerJob(*job, *view, 1);
  // Preparing the job has already entered every ledger, so no page is rendered here. The extra one
  // is the fixture's own employee.
  ASSERT_EQ(view->Register.size(), static_cast<std::size_t>(kMore) + 1);
  EXPECT_EQ(view->Register.back().order, kMore + 1);
  // The last n is 1599, giving personal number 3599 at order 1601.
  EXPECT_EQ(view->Register.back().personal_number, std::to_string(2000 + kMore - 1));
  EXPECT_EQ(view->RowCount(-1), kMore + 1);
}
