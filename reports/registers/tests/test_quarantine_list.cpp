/*
 * Checks the quarantine and isolation list, first on records built in memory and then as a
 * complete run by report number. The QuarantineList fixture keeps the records, the view over them
 * and the print job, and its tests go through them in that order: Build, then the totals, the row
 * table or the rendered sheet. The QuarantineListRun test writes a sick pay file with
 * WriteSickPayYear instead and puts a chooser in place of the sort dialog. Build and Render both
 * default to or use month 3, and the two have to agree for rows to appear.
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
#include "printtemplates/tests/print_job_pages.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "reports/registers/QuarantineList.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "reports/registers/tests/sick_pay_year.h"

namespace {

using pel::testsupport::PageHas;

// One compensation record. Only absences such as 6, 84 and 1006 belong in the list; code 2 is
// sickness and serves as the record that has to stay out.
struct QuarantineListCase {
  char kind;          // KodM
  int absence;        // KodOd
  int paid;           // NahrV
  int total;          // NahCe
  // Has a default so that most cases give four values; a case that needs a reduced average of 0
  // adds a fifth.
  int reduced = 100;  // RPrNP
};

// The two parts of the birth number are stored as given, leading blank included, which the test of
// the totals needs.
struct QuarantineListEmployee {
  std::string birth1, birth2;
  std::vector<QuarantineListCase> cases;
};

class QuarantineList : public pel::testsupport::ReportCompanyTest {
 protected:
  // Replaces the view on each call, so a reference from an earlier call is no longer valid. Ids
  // count from 1 and personal numbers from 101. The month is written into each record and is also
  // the one it is filed under in the table.
  pel::reports::TNahrNPTableIndexFilter& Build(const std::vector<QuarantineListEmployee>& people, int month = 3) {
    view = std::make_unique<pel::reports::TNahrNPTableIndexFilter>();
    view->EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    int id = 1;
    for (const auto& p : people) {
      auto k = std::make_unique<pel::master::Type_Kmen_obj>();
      k->m().set_i32(pel::master::kmen::ID_ZAM, id);
      k->m().set_i32(pel::master::kmen::OSCIS, 100 + id);
      k->m().set_text(pel::master::kmen::RODNECIS1, p.birth1);
      k->m().set_text(pel::master::kmen::RODNECIS2, p.birth2);
      auto table = std::make_unique<pel::payrolldata::TNahrPNPosObj>();
      for (const QuarantineListCase& c : p.cases) {
        pel::payrolldata::TVetaNahradPriPN f;
        f.set(pel::payrolldata::nahpn::MESIC, static_cast<std::uint8_t>(month));
        f.set(pel::payrolldata::nahpn::ID_ZAM, id);
        f.set(pel::payrolldata::nahpn::KODM, c.kind);
        f.set(pel::payrolldata::nahpn::KODODCH, static_cast<std::int16_t>(c.absence));
        f.set(pel::payrolldata::nahpn::NAHRADAVYPLAC, c.paid);
        f.set(pel::payrolldata::nahpn::NAHRADACELK, c.total);
        f.set(pel::payrolldata::nahpn::REDPRUMNP, c.reduced);
        f.set(pel::payrolldata::nahpn::NAHRADAZAK, c.paid);
        auto r = std::make_unique<pel::payrolldata::Type_NahrPN_obj>();
        r->ReadFileRecord(f);
        // The table gets a plain pointer and does not own the record, so `records` takes it over
        // on the next line. The object stays at the same address when its unique_ptr is moved.
        table->Add(month, r.get());
        records.push_back(std::move(r));
      }
      k->SetSickPayCases(std::move(table), true);
      view->EOLKmen->Add(std::move(k));
      ++id;
    }
    return *view;
  }

  // Replaces the job, so anything needed from the previous one has to be taken before. The
  // returned pages are separate values and outlast it.
  std::vector<pel::testsupport::ReportPage> Render() {
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildQuarantineListLayout, *view);
    job->SetOutputFile(period.data_dir() + "karanteny.pts");
    pel::reports::PrepareQuarantineListJob(*job, *view, 3);
    return pel::testsupport::RenderReportPages(*job);
  }

  // The order of these three members matters: they are destroyed from the last to the first, so
  // the job goes before the view it works on, and the view before the records its tables point to.
  // Build only adds here, so records of earlier calls live until the test ends.
  std::vector<std::unique_ptr<pel::payrolldata::Type_NahrPN_obj>> records;
  std::unique_ptr<pel::reports::TNahrNPTableIndexFilter> view;
  std::unique_ptr<pel::printtemplates::TExtKovraSes> job;
};

}  // namespace

TEST_F(QuarantineList, TotalsCountEachPersonOfAPaidContributionOnce) {
  auto& v = Build({
      {"123456", "7890", {{'V', 6, 1000, 1000}, {'3', 84, 500, 500}, {'T', 6, 300, 300}}},
      // The same birth number stored with a leading blank, under another
      // personal number: the same person.
      {" 23456", "0001", {{'T', 1006, 200, 200}}},
      {"023456", "0001", {{'T', 6, 100, 100}}},
      // No contribution paid: summed, not counted.
      {"999999", "9999", {{'T', 6, 0, 0}}},
      // Sickness is neither listed nor summed.
      {"555555", "5555", {{'V', 2, 999, 999}}},
  });
  // The contributions add up to 300 + 200 + 100 + 0 = 600, and with 1000 and 500 the grand total
  // is 2100. The count is 2: the first person, and " 23456" and "023456" taken as one.
  v.ComputeTotals(3);
  EXPECT_EQ(v.StatutoryTotal, 1000);
  EXPECT_EQ(v.AboveLimitTotal, 500);
  EXPECT_EQ(v.ContributionTotal, 600);
  EXPECT_EQ(v.GrandTotal, 2100);
  EXPECT_EQ(v.ContributionPersonCount, 2);
  // Another month has none of them.
  v.ComputeTotals(4);
  // The same view is used again, so zeros here prove that each call starts its totals afresh
  // instead of adding to the 2100.
  EXPECT_EQ(v.GrandTotal, 0);
  EXPECT_EQ(v.ContributionPersonCount, 0);
}

// With a total of 0 the code cell is empty and the absence decides the text: 6 gives "Karanténa",
// 84 nothing. With a total, the kind decides. The rate is missing for a contribution and for a
// reduced average of 0.
TEST_F(QuarantineList, TheKindOfCompensationAndTheCodeShown) {
  const struct {
    QuarantineListCase c;
    const char* code;  // the benefit-code cell
    const char* kind;
    bool rate_shown;
  } cases[] = {
      {{'V', 6, 500, 0}, "", "Karanténa", true},
      {{'V', 6, 500, 500}, "V", "Náhrada za PN zák.", true},
      {{'V', 84, 500, 0}, "", "", true},
      {{'3', 6, 500, 500}, "3", "Náhrada nad limit ", true},
      {{'T', 6, 500, 500}, "T", "Karanténa příspěvek", false},  // a contribution has no rate
      {{'V', 6, 500, 500, 0}, "V", "Náhrada za PN zák.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    Build({{"111111", "1111", {c.c}}});
    job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildQuarantineListLayout, *view);
    // Columns 0 to 21, since cell 21 is the highest one read below. They are added before the row
    // table is built, and the rows are collected into that table last.
    for (int i = 0; i < 22; ++i) job->AddColumn("c" + std::to_string(i), 1);
    job->BuildRowTable();
    pel::reports::CollectQuarantineRows(*job, *view, 3);
    // A record with a total of 0 still makes a row. Fatal, because the cells of row 0 are read
    // next.
    ASSERT_EQ(job->RowTable()->Count(), 1);
    EXPECT_EQ(job->RowTable()->GetCellText(0, 4), c.code);
    EXPECT_EQ(job->RowTable()->GetCellText(0, 5), c.kind);
    EXPECT_EQ(job->RowTable()->GetCellText(0, 6), "Doklad: ............................ ");
    // Only whether the cell is filled is compared; the message shows its text when that is wrong.
    EXPECT_EQ(!job->RowTable()->GetCellText(0, 17).empty(), c.rate_shown) << job->RowTable()->GetCellText(0, 17);
    // Printed even where the rate is not: a reduced average of 0 gives a text ending in "0".
    EXPECT_EQ(job->RowTable()->GetCellText(0, 21), "Průměr dle ZP reduk.: " + std::to_string(c.c.reduced));
  }
}

// The amounts are chosen so that the sum gives itself away: 1500 + 2000 = 3500, while 999 can come
// only from the sickness record.
TEST_F(QuarantineList, TheSheetListsTheRecordsAndTheTotals) {
  Build({{"123456", "7890", {{'V', 6, 1500, 1500}, {'T', 6, 2000, 2000}, {'V', 2, 999, 999}}}});
  const auto pages = Render();
  ASSERT_EQ(pages.size(), 1u);
  const auto& page = pages[0];
  EXPECT_TRUE(PageHas(page, "Karantény a izolace za období 03/2026")) << ::testing::PrintToString(pages);
  // The grand total of the two quarantine records, not the sickness.
  EXPECT_TRUE(PageHas(page, "3 500"));
  EXPECT_FALSE(PageHas(page, "999"));
  std::string pdf;
  // The PDF is taken from the job of this Render and has to be written before the second Render
  // below replaces it.
  ASSERT_TRUE(job->Report().output->WritePdf(pdf));
  const std::string file = period.data_dir() + "karanteny.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  EXPECT_EQ(pel::testsupport::RunTool({"qpdf", "--check", file}).exit_code, 0);
  const auto text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  EXPECT_NE(text.find("Vyplacené náhrady celkem:"), std::string::npos) << text;
  EXPECT_NE(text.find("3 500"), std::string::npos) << text;
  for (const char* t : {"Náhrada za PN zák.", "Karanténa příspěvek", "Počet zaměstnanců s karanténním"})
    EXPECT_NE(text.find(t), std::string::npos) << t;

  // A month without such records prints the header and zero totals.
  Build({{"123456", "7890", {{'V', 2, 999, 999}}}});
  const auto empty = Render();
  ASSERT_EQ(empty.size(), 1u);
  EXPECT_TRUE(PageHas(empty[0], "Karantény a izolace za období 03/2026"));
  EXPECT_FALSE(PageHas(empty[0], "999"));
  // This text stands in each row, so its absence shows that no row was printed.
  EXPECT_FALSE(PageHas(empty[0], "Doklad"));
}

namespace {

class QuarantineListRun : public pel::testsupport::ReportRunTest {
 protected:
  // Removes the chooser a test installed, so that it does not answer for a later one.
  void ResetHooks() override { (void)pel::reports::SetSortChooser({}); }
};

}  // namespace

TEST_F(QuarantineListRun, NumberPrintsTheMonthsRecordsTheSameTwiceInARow) {
  pel::samples::RunFixture run;
  WriteCompany(run, {pel::testsupport::NumberedEmployee(101)});
  // The helper's ASSERTs only leave the helper itself; this wrapper makes the test stop too.
  // February is written ahead of January, and only its 1234 may be printed, so the record has to
  // be found by its month and not by its place in the file.
  ASSERT_NO_FATAL_FAILURE(pel::reports::registers_tests::WriteSickPayYear(101, 6, {{2, 1234}, {1, 777}}));
  pel::reports::RegisterReportUnits();
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialogs->clear();
    (void)pel::reports::SetSortChooser([](const std::vector<std::string>& lines, const std::string& caption,
                                          const std::string&) {
      EXPECT_EQ(lines.size(), 4u);
      EXPECT_EQ(caption, "Vyberte třídění ... :");
      return 2;
    });
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(210, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(PageHas(pages[0], "1 234")) << ::testing::PrintToString(pages);
    EXPECT_FALSE(PageHas(pages[0], "777"));  // January's
    // The sort goes through the chooser, so a good run leaves no dialog behind. The last check of
    // the test relies on that, as the dialogs are not cleared before it.
    EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
  }
  // Closed without a sort: said, and nothing printed.
  (void)pel::reports::SetSortChooser({});
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(210, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Sestava nebude vytvořena - nebylo vybráno třídění"));
}
