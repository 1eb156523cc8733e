// The printed list of the employees with a premium rebate: one line per
// record with its name, birth date, birth number, base, shorter working
// time (none for reason "g") and reason, the PDF sound and readable, and
// the dialog's print that adds the list after the statement only when the
// list has records.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "filings/pvpoj/PvpojCompanySource.h"
#include "filings/pvpoj/forms/PvpojForms.h"
#include "filings/pvpoj/forms/RebateListPrint.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/insurerforms/tests/insurer_forms_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::filings::pvpoj {
namespace {

using testsupport::PageHas;
using testsupport::ReportPage;

// Sets up two employees and a stored rebate list, then prints the list alone and through the
// dialog's print. A printed line joins two sources by employee id: the name and birth date come
// from the employee, while the birth number, base, reason and hours come from the rebate record.
// Company has to run before a print so that ids 101 and 102 exist, and WriteRebates decides
// whether there is a list to add. Pages are compared as lines of text, and the finished PDF is
// read back separately.
struct Rebate {
  std::int32_t id;
  std::int32_t base;
  char reason;
  double hours;
};

class RebateListPrint : public testsupport::insurerforms::InsurerFormRun {
 protected:
  // The list's print is freed while the fixture beneath it is still set up.
  void TearDown() override {
    FreeRebateListPrint();
    InsurerFormRun::TearDown();
  }
  void Company() {
    const auto named = [](const char* surname, const char* first_name, int day) {
      return testsupport::statistics::SheetEmployee{
          .sheet = {{"M_ZaklPojSoc", 30000, 2}, {"KD_SrazitPojistneSoc", 1, 2}},
          .person = [=](samples::RunEmployee& e) {
            // Names are stored scrambled, so finding the plain "Novakova" on the page also shows
            // that the print restores them.
            e.surname = core::ScrambleStoredText(surname);
            e.first_name = core::ScrambleStoredText(first_name);
            e.birth_day = day;
            e.birth_month = 5;
            e.birth_year = 1990;
          }};
    };
    // Ids 101 and 102.
    Sheets(2, {named("Novakova", "Eva", 12), named("Adamek", "Petr", 3)}, 2, 2);
    WriteBankCodeList();
  }
  static void WriteRebates(const std::vector<Rebate>& rows) {
    // Leaves an empty file at this path, cutting one that is already there, before the list is
    // opened and saved. The folder must exist, as an ofstream creates none.
    std::ofstream(base::StartParams().GetSsPremiumStatementNewFilePath(), std::ios::binary).flush();
    payrolldata::TExtObjectListSezSlevZamPVPOJ list(2026);
    list.OpenForWrite();
    for (const Rebate& r : rows) {
      payrolldata::TWVetaSezSlevZam w;
      w.IDZam = r.id;
      // Both employees get the same birth number, although their birth days differ.
      w.RodCis = "9005120001";
      w.VymerovaciZaklad = r.base;
      w.DuvodSlevy = r.reason;
      w.KratsiPracovniDoba = r.hours;
      list.Add(std::make_unique<payrolldata::Type_SezSlevZamPVPOJ_obj>(w));
    }
    // A fatal failure here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(list.SaveAll());
  }
  // Gives the first line containing the text, or null. The pointer leads into the page, so the
  // page must outlive it.
  static const std::string* LineWith(const ReportPage& page, const std::string& text) {
    const auto at = std::find_if(page.begin(), page.end(),
                                 [&](const std::string& line) { return line.find(text) != std::string::npos; });
    return at == page.end() ? nullptr : &*at;
  }
};

TEST_F(RebateListPrint, EachRebateIsALineAndReasonGHasNoShorterHours) {
  Company();
  // Both records carry hours, so an empty cell for 'g' can only come from the reason and not from
  // a missing value.
  WriteRebates({{101, 25000, 'g', 20}, {102, 12000, 'a', 20.5}});
  printtemplates::TExtKovraSes* job = BuildRebateListPrint(nullptr);
  ASSERT_NE(job, nullptr);
  const std::vector<ReportPage> pages = testsupport::RenderReportPages(*job);
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], kRebateListPrintTitle)) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[0], "podklad"));
  const std::string* g = LineWith(pages[0], "Novakova");
  const std::string* a = LineWith(pages[0], "Adamek");
  ASSERT_NE(g, nullptr) << ::testing::PrintToString(pages[0]);
  ASSERT_NE(a, nullptr);
  for (const char* text : {"Eva", "12.05.1990", "9005120001", "25 000"}) EXPECT_NE(g->find(text), std::string::npos) << *g;
  EXPECT_EQ(g->find("20,00"), std::string::npos) << *g;
  EXPECT_NE(a->find("20,50"), std::string::npos) << *a;
  // Day 3 while the record's birth number begins 900512: the date is taken from the employee and
  // not derived from the number.
  EXPECT_NE(a->find("03.05.1990"), std::string::npos) << *a;
  EXPECT_NE(a->find("12 000"), std::string::npos) << *a;

  // The same job is run again after the page check, this time for its output, which is read back
  // as a PDF.
  const reportengine::TSestVystup* out = job->Execute(true);
  ASSERT_NE(out, nullptr);
  const std::string text = PdfText(*out, "seznam_slev.pdf");
  EXPECT_NE(text.find("Novakova"), std::string::npos) << text;
  EXPECT_NE(text.find("Adamek"), std::string::npos) << text;
}

// The dialog's print: the statement alone without rebates, the statement
// and the list with them as one output.
TEST_F(RebateListPrint, TheDialogPrintsTheListAfterTheStatementOnlyWithRecords) {
  Company();
  const std::string dir = base::StartParams().GetPeriodDataDir(0);
  TPvpSPRec r;
  ASSERT_TRUE(CreatePvpojStatement(dir, CompanyPvpojSource(), r)) << dialogs->texts();
  // Makes sure that the first print really runs without rebates, otherwise the single page below
  // would prove nothing.
  ASSERT_EQ(CurrentRebateCount(), 0);
  int shown = 0;
  EXPECT_EQ(testsupport::CapturePreviewPages([&] { PrintPvpojStatementWithRebates(nullptr, dir); }, &shown).size(),
            1u);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  // Not even tried: no "no data" notice of the list.
  EXPECT_EQ(dialogs->texts().find("nejsou data"), std::string::npos) << dialogs->texts();

  WriteRebates({{101, 25000, 'b', 20}});
  ASSERT_EQ(CurrentRebateCount(), 1);
  // Reset so that the count belongs to the second print alone.
  shown = 0;
  const std::vector<ReportPage> pages =
      testsupport::CapturePreviewPages([&] { PrintPvpojStatementWithRebates(nullptr, dir); }, &shown);
  // Two pages but still one preview: the list is joined to the statement's output and not shown by
  // itself.
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages.back(), "Novakova")) << ::testing::PrintToString(pages.back());
}

}  // namespace
}  // namespace pel::filings::pvpoj
