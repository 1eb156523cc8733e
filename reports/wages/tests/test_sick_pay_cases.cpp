// Report 125, the sick-pay compensation cases: the variants' tests and
// titles, the numbering of the paid statutory compensations from the
// company's counter (written back under the parameter record's lock), the
// rows and totals, the rendered pages, and the entry by report number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/registers/tests/sick_pay_year.h"
#include "reports/wages/U_S_NeN.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using reports::nen::TNahrNPTableIndexFilter;

struct SickPayCasesCase {
  char item;          // KodM: 'V' 86, '3' 51, 'T' 84
  int absence;        // KodOd
  int paid;           // NahrV
  int total;          // NahCe
  int reduced = 0;    // RPrNP
};

// Goes through the file layout instead of setting the object directly, so the cases pass the same
// ReadFileRecord step as stored data. The total is written to both NAHRADACELK and NAHRADAZAK, and
// PROCZAK is a fixed 60. The default month 3 matches the month that job_for prepares.
std::unique_ptr<payrolldata::Type_NahrPN_obj> Record(const SickPayCasesCase& c, int month = 3, int employee = 1) {
  payrolldata::TVetaNahradPriPN f;
  f.set(payrolldata::nahpn::MESIC, static_cast<std::uint8_t>(month));
  f.set(payrolldata::nahpn::ID_ZAM, employee);
  f.set(payrolldata::nahpn::KODM, c.item);
  f.set(payrolldata::nahpn::KODODCH, static_cast<std::int16_t>(c.absence));
  f.set(payrolldata::nahpn::NAHRADAVYPLAC, c.paid);
  f.set(payrolldata::nahpn::NAHRADACELK, c.total);
  f.set(payrolldata::nahpn::REDPRUMNP, c.reduced);
  f.set(payrolldata::nahpn::NAHRADAZAK, c.total);
  f.set(payrolldata::nahpn::PROCZAK, 60);
  auto r = std::make_unique<payrolldata::Type_NahrPN_obj>();
  r->ReadFileRecord(f);
  return r;
}

// Works on employees built in memory. The tables get raw record pointers, so the owners stay in
// `records`, which is declared first and therefore destroyed last. It is not emptied between
// builds, so records of an earlier view stay alive while that view is being replaced.
class SickPayCasesView : public testsupport::ReportCompanyTest {
 protected:
  void TearDown() override {
    // The job was created over *view, so it has to go before the view, and both go before the base
    // fixture is torn down.
    job.reset();
    view.reset();
    ReportCompanyTest::TearDown();
  }
  // Replaces the view with one holding an employee per inner list, with ids from 1 and personal
  // numbers from 101. A job left from an earlier build must be reset first, because it was created
  // over the view that this call destroys.
  TNahrNPTableIndexFilter& Build(const std::vector<std::vector<SickPayCasesCase>>& people, int variant) {
    view = std::make_unique<TNahrNPTableIndexFilter>();
    view->Variant = variant;
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    int id = 1;
    for (const auto& cases : people) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(master::kmen::ID_ZAM, id);
      k->m().set_i32(master::kmen::OSCIS, 100 + id);
      k->m().set_text(master::kmen::PRIJMENI, "Nemocný " + std::to_string(id));
      auto table = std::make_unique<payrolldata::TNahrPNPosObj>();
      for (const SickPayCasesCase& c : cases) {
        auto r = Record(c, 3, id);
        // The raw employee pointer stays good after the list takes over `k`, since moving a
        // unique_ptr does not move the object.
        r->SetMaster(k.get());
        table->Add(3, r.get());
        records.push_back(std::move(r));
      }
      // A case of another month is neither listed nor summed.
      auto april = Record({'V', 2, 99999, 99999}, 4, id);
      table->Add(4, april.get());
      records.push_back(std::move(april));
      k->SetSickPayCases(std::move(table), true);
      view->EOLKmen->Add(std::move(k));
      ++id;
    }
    return *view;
  }
  // The fixture owns the returned job, so the pointer holds until the next call or TearDown. Each
  // call makes and prepares a new job, so with numbering on, a second call would draw on the
  // counter again. Rendering the returned job once more does not.
  printtemplates::TExtKovraSes* job_for(TNahrNPTableIndexFilter& v) {
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::nen::BuildCompensationLayout, v);
    job->SetOutputFile(period.data_dir() + "nahrady.pts");
    reports::nen::PrepareCompensationJob(*job, v, 3);
    return job.get();
  }
  // The cells of the rows, as collected.
  std::vector<std::vector<std::string>> Rows() {
    (void)job_for(*view);
    // Read straight from the row table without rendering a page, so the tests see a blank cell as
    // an empty string.
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < job->RowTable()->Count(); ++r) {
      std::vector<std::string> cells;
      for (int c = 0; c < job->RowTable()->ColumnCount(); ++c) cells.push_back(job->RowTable()->GetCellText(r, c));
      rows.push_back(cells);
    }
    return rows;
  }
  std::vector<std::unique_ptr<payrolldata::Type_NahrPN_obj>> records;
  std::unique_ptr<TNahrNPTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// Variant 2 takes a case only when it has a total but nothing paid: 0/1000 passes, while 0/0 and
// 500/0 do not. Variant 1 takes all four. Variant 3 still decides like variant 2, although its
// title is empty.
TEST_F(SickPayCasesView, VariantTestsAndTitles) {
  struct Row {
    SickPayCasesCase c;
    bool v1, v2;
  };
  for (const Row& row : {Row{{'V', 2, 1000, 1000}, true, false}, Row{{'V', 2, 0, 1000}, true, true},
                         Row{{'V', 2, 0, 0}, true, false}, Row{{'3', 2, 500, 0}, true, false}}) {
    auto r = Record(row.c);
    SCOPED_TRACE(std::to_string(row.c.paid) + "/" + std::to_string(row.c.total));
    EXPECT_EQ(reports::nen::VariantAccepts(1, *r), row.v1);
    EXPECT_EQ(reports::nen::VariantAccepts(2, *r), row.v2);
    EXPECT_EQ(reports::nen::VariantAccepts(3, *r), row.v2);
    // Numbers outside 1 to 3 must refuse the case, not fall back to some variant.
    for (int other : {0, 4, 255}) EXPECT_FALSE(reports::nen::VariantAccepts(other, *r)) << other;
  }
  EXPECT_EQ(reports::nen::VariantTitle(1), "Případy pracovní neschopnosti za období ");
  EXPECT_EQ(reports::nen::VariantTitle(2), "Nevyplacené případy pracovní neschopnosti za období ");
  EXPECT_EQ(reports::nen::VariantTitle(3), "");
}

// A number is drawn only for item 'V' with an amount paid; the absence code plays no part. The
// counter is raised before printing, so from 120 the first case gets 121. The three dotted cases
// in between use up nothing, and the last one gets 122.
TEST_F(SickPayCasesView, OnlyPaidStatutoryCasesAreNumbered) {
  TNahrNPTableIndexFilter filter;
  TNahrNPTableIndexFilter& view = filter;
  view.NumberDocuments = true;
  view.DocumentCounter = 120;
  const std::string dotted = "Doklad: ............................ ";
  struct Row {
    SickPayCasesCase c;
    std::string text;
  };
  for (const Row& row : {Row{{'V', 2, 1000, 1000}, "Doklad:    121"}, Row{{'3', 2, 400, 400}, dotted},
                         Row{{'V', 2, 0, 1000}, dotted}, Row{{'T', 6, 300, 300}, dotted},
                         Row{{'V', 6, 50, 50}, "Doklad:    122"}}) {
    auto r = Record(row.c);
    EXPECT_EQ(view.DocumentText(*r), row.text);
  }
  EXPECT_EQ(view.DocumentCounter, 122);
  // With numbering off even a paid 'V' case gets the dotted line, and the counter must not move.
  view.NumberDocuments = false;
  auto r = Record({'V', 2, 1000, 1000});
  EXPECT_EQ(view.DocumentText(*r), dotted);
  EXPECT_EQ(view.DocumentCounter, 122);
}

TEST_F(SickPayCasesView, TheSortChoiceOpensOnTheCompanysOrder) {
  for (const auto& [code, line] : {std::pair{5, 2}, {2, 3}, {7, 4}, {1, 1}, {0, 1}, {12, 1}})
    EXPECT_EQ(reports::nen::FirstSortLine(code), line) << code;
}

// Cells: 3 NahrV, 4 KodM, 5 kind, 6 document, 17 rate, 21 reduced average.
constexpr int kPaid = 3, kItem = 4, kKind = 5, kDocument = 6, kRate = 17, kReduced = 21;

// Five cases in two people. The paid amounts are 1000, 400 and 300, together 1700; the 700 is a
// total that was never paid, so it must not show up in the sums.
const std::vector<std::vector<SickPayCasesCase>> kSickPayCasesPeople = {
    // Only the second case has a reduced average: both lines show it.
    {{'V', 2, 1000, 1000, 0}, {'3', 2, 400, 400, 25000}, {'V', 2, 0, 0, 0}},
    {{'V', 2, 0, 700, 12000}, {'T', 6, 300, 300, 0}},
};

// Rows come in the order of the people and of their cases, so index 0 to 2 is the first person and
// 4 is the last case of the second.
TEST_F(SickPayCasesView, RowsOfVariantOne) {
  Build(kSickPayCasesPeople, 1);
  view->NumberDocuments = true;
  view->DocumentCounter = 7;
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][kKind], "Náhrada za PN zák.");
  EXPECT_EQ(rows[0][kDocument], "Doklad:      8");
  EXPECT_EQ(rows[0][kItem], "86");
  EXPECT_EQ(rows[1][kItem], "51");
  EXPECT_EQ(rows[4][kItem], "84");
  EXPECT_EQ(rows[0][kRate], "");  // no reduced average of its own
  EXPECT_EQ(rows[1][kKind], "Náhrada nad limit ");
  EXPECT_EQ(rows[1][kDocument], "Doklad: ............................ ");
  EXPECT_EQ(rows[0][kReduced], "Průměr dle ZP reduk.: 25000");
  EXPECT_EQ(rows[1][kReduced], "Průměr dle ZP reduk.: 25000");
  EXPECT_EQ(rows[2][kItem], "");  // no total: no item shown
  EXPECT_EQ(rows[2][kKind], "Pracovní neschopnost");
  EXPECT_EQ(rows[4][kKind], "Karanténa příspěvek");
  // One paid 'V' case among the five, so the counter goes from 7 to 8 only.
  EXPECT_EQ(view->DocumentCounter, 8);
  // The paid amounts are split by item: 'V' 1000, '3' 400, 'T' 300. The grand total is their sum,
  // 1700.
  EXPECT_EQ(view->StatutoryTotal, 1000);
  EXPECT_EQ(view->AboveLimitTotal, 400);
  EXPECT_EQ(view->ContributionTotal, 300);
  EXPECT_EQ(view->GrandTotal, 1700);
}

// Of the five cases only 0/700 is unpaid with a total, so one row remains. The grand total still
// covers the paid cases that the variant leaves out, which means summing must not be moved behind
// the variant test.
TEST_F(SickPayCasesView, VariantTwoListsTheUnpaidButSumsEverything) {
  Build(kSickPayCasesPeople, 2);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kPaid], "0");
  EXPECT_EQ(rows[0][kReduced], "Průměr dle ZP reduk.: 12000");
  EXPECT_EQ(view->GrandTotal, 1700);
}

TEST_F(SickPayCasesView, RenderedPagesOfBothVariants) {
  Build(kSickPayCasesPeople, 1);
  view->NumberDocuments = true;
  view->DocumentCounter = 120;
  // The elements as the engine placed them, a line per row.
  auto pages = testsupport::recap::RenderRowLines(*job_for(*view));
  ASSERT_FALSE(pages.empty());
  std::string all = ::testing::PrintToString(pages);
  for (const char* text : {"Případy pracovní neschopnosti za období", "Vyplacené náhrady v zákonné výši:",
                           "Vyplacené náhrady celkem:", "1 700", "vyplace", "Doklad:    121", "Nemocný 1"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << all;
  // 99999 is the amount of the April case that Build gives to everyone; seeing it would mean the
  // month was not respected.
  EXPECT_FALSE(PageHas(pages[0], "99999")) << all;
  // The same job rendered again numbers nothing again.
  (void)testsupport::RenderReportPages(*job);
  EXPECT_EQ(view->DocumentCounter, 121);

  // Build destroys the view this job was created with, so the job is dropped first.
  job.reset();
  Build(kSickPayCasesPeople, 2);
  pages = testsupport::recap::RenderRowLines(*job_for(*view));
  ASSERT_FALSE(pages.empty());
  all = ::testing::PrintToString(pages);
  // Variant 2 prints its own title and an unnumbered document line, with a blank before the colon.
  // That is why the numbered form can be searched for as "Doklad:" and must be absent, together
  // with the totals.
  EXPECT_TRUE(PageHas(pages[0], "Nevyplacené případy pracovní neschopnosti za období")) << all;
  EXPECT_TRUE(PageHas(pages[0], "Doklad : ....")) << all;
  for (const char* text : {"Vyplacené náhrady celkem:", "Doklad:    "}) EXPECT_FALSE(PageHas(pages[0], text)) << text;
  for (const std::string& line : pages[0]) {
    if (line.starts_with("Kód dávky")) {
      EXPECT_EQ(line.find("vyplace"), std::string::npos) << line;
    }
  }
}

// Runs report 125 by its number against a company written to disk, with the sort choice answered
// by hooks in place of a dialog.
class SickPayCasesRun : public testsupport::ReportRunTest {
 protected:
  // One test installs a chooser that captures a local variable by reference, so no hook may
  // outlive its test.
  void ResetHooks() override {
    (void)reports::SetSortChooser({});
    (void)reports::SetSortChooserFrom({});
  }
  void Start(int month, int variant) {
    samples::RunOptions options;
    options.month = month;
    run.reset();  // one company at a time
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {testsupport::NumberedEmployee(101)});
    base::StartParams().SetActionParameter(variant);
    reports::RegisterReportUnits();
    (void)reports::SetSortChooser([](const std::vector<std::string>& lines, const std::string&, const std::string&) {
      EXPECT_EQ(lines.size(), 4u);
      return 1;
    });
  }
  // The counter items of the parameter file, written as another user would.
  void SetCounters(const std::string& last, bool numbering) {
    auto p = params::TParam::Create();
    ASSERT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
    ASSERT_TRUE(p->SetItemByKey("P093", last));
    ASSERT_TRUE(p->SetItemByKey("P092", "0"));
    ASSERT_TRUE(p->SetItemByKey("P094", numbering ? "1" : ""));
    ASSERT_EQ(p->ItemValue("P094") != 0, numbering);
    ASSERT_TRUE(p->WriteRecord(true));
  }
  // Uses a new TParam each time, so the check does not rest on an object filled before the report
  // ran.
  std::int32_t StoredP092() { return params::TParam::Create()->ItemInteger("P092"); }
  std::unique_ptr<samples::RunFixture> run;
};

// Two February cases are numbered from 120, so P092 ends at 122. January's case takes no number.
TEST_F(SickPayCasesRun, VariantOneNumbersFromTheCounterAndWritesItBack) {
  Start(2, 1);
  ASSERT_NO_FATAL_FAILURE(SetCounters("120", true));
  ASSERT_NO_FATAL_FAILURE(reports::registers_tests::WriteSickPayYear(101, 2, {{2, 1234}, {2, 500}, {1, 777}}));
  // The choice that opens on a line is the one asked.
  int opened = -1;
  (void)reports::SetSortChooserFrom(
      [&opened](const std::vector<std::string>& lines, int first, const std::string&, const std::string&) {
        EXPECT_EQ(lines.size(), 4u);
        opened = first;
        return 4;
      });
  int shown = 0;
  const auto pages = testsupport::RunReportPages(125, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u);
  const std::string all = ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "1234")) << all;
  EXPECT_FALSE(PageHas(pages[0], "777")) << all;  // January's case
  EXPECT_EQ(StoredP092(), 122);
  // Still -1 if only the plain chooser from Start had been asked.
  EXPECT_GE(opened, 0);
  // The record is given back: another user may lock it now.
  auto other = params::TParam::Create();
  EXPECT_EQ(other->ReadRecord(true), base::TReadLockResult::Read);
  other->Unlock();
}

// P092 started at 0, so 120 here shows that the last number from P093 is written back even when no
// document took one.
TEST_F(SickPayCasesRun, NothingNumberedLeavesTheCounterAsItWas) {
  Start(2, 1);
  ASSERT_NO_FATAL_FAILURE(SetCounters("120", false));
  ASSERT_NO_FATAL_FAILURE(reports::registers_tests::WriteSickPayYear(101, 2, {{2, 1234}}));
  int shown = 0;
  (void)testsupport::RunReportPages(125, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  EXPECT_EQ(StoredP092(), 120);
}

// The other user's lock is held during the whole run, so the report must stop before showing a
// page. P092 staying 0 proves that nothing was written back.
TEST_F(SickPayCasesRun, AHeldParameterRecordShowsAndNumbersNothing) {
  Start(2, 1);
  ASSERT_NO_FATAL_FAILURE(SetCounters("120", true));
  ASSERT_NO_FATAL_FAILURE(reports::registers_tests::WriteSickPayYear(101, 2, {{2, 1234}}));
  auto other = params::TParam::Create();
  ASSERT_EQ(other->ReadRecord(true), base::TReadLockResult::Read);
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(125, &shown).empty());
  EXPECT_EQ(shown, 0);
  other->Unlock();
  EXPECT_EQ(StoredP092(), 0);
  EXPECT_EQ(params::TParam::Create()->ItemInteger("P093"), 120);
}

// January is tested first: month 1 gives its own message even for the retired variant. Dialogs are
// cleared after Start, so the count of one covers the report run alone.
TEST_F(SickPayCasesRun, TheRetiredVariantSaysSoAndBuildsNothing) {
  struct Row {
    int month;
    const char* text;
  };
  for (const Row& row : {Row{1, "V lednu není sestava dostupná, použijte loňskou verzi"},
                         Row{2, "Interní chyba - sestava již byla zrušena.\rKontaktujte prosím firmu Kovra\r"}}) {
    SCOPED_TRACE(row.month);
    Start(row.month, 3);
    dialogs->clear();
    int shown = 0;
    EXPECT_TRUE(testsupport::RunReportPages(125, &shown).empty());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.text, row.text);
    EXPECT_EQ(dialogs->entries()[0].message.caption, "Info");
  }
}

// A month without cases still gives a titled page. Removing the chooser means no sort is picked,
// and then there is no page, only the message.
TEST_F(SickPayCasesRun, VariantTwoShowsAMonthWithoutCasesAndNoSortNoReport) {
  Start(2, 2);
  int shown = 0;
  const auto pages = testsupport::RunReportPages(125, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Nevyplacené případy pracovní neschopnosti za období"));
  (void)reports::SetSortChooser({});
  EXPECT_TRUE(testsupport::RunReportPages(125, &shown).empty());
  EXPECT_TRUE(dialogs->saw("Sestava nebude vytvořena - nebylo vybráno třídění"));
}

}  // namespace
