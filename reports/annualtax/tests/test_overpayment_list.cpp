// Report 133 run by number: which refunds pass the 50 CZK threshold, the
// running sums of the departments and the company, the order of the
// departments and the names, and the two refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "reports/annualtax/U_S_RZDS.h"
#include "reports/annualtax/tests/refund_fixture.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;
using pel::testsupport::annualtax::MakeRefunds;
using pel::testsupport::annualtax::TRefund;

// A test calls Company, then Choose, runs the report and reads the dialogs through Said. Company
// may be called again within one test to start over with other refunds.
class OverpaymentList : public pel::testsupport::ReportRunTest {
 protected:
  // An empty chooser replaces the one a test installed, so its mode does not carry over into
  // another test.
  void ResetHooks() override { (void)pel::reports::SetSortChooser({}); }
  void Company(const std::vector<TRefund>& refunds) {
    // The company before goes first: its end takes the start parameters.
    run.reset();
    // The new run must exist before the refund file is written, because the file's folder is taken
    // from the start parameters.
    run = std::make_unique<pel::samples::RunFixture>();
    WriteCompany(*run, {});
    pel::testsupport::annualtax::WriteRefundFile(MakeRefunds(refunds));
    pel::reports::RegisterReportUnits();
  }
  // The chooser outlives this call, so it captures the mode by value. In these tests 1 sorts by
  // name, 2 by department, 3 by department with a page for each, and 0 stands for no choice.
  void Choose(int mode) {
    (void)pel::reports::SetSortChooser(
        [mode](const std::vector<std::string>& lines, const std::string&, const std::string&) {
          EXPECT_EQ(lines.size(), 3u);
          return mode;
        });
  }
  // Empties the recorded dialogs after reading them, so a later call in a loop sees only the
  // messages of its own run.
  std::vector<std::string> Said() {
    std::vector<std::string> texts;
    for (const auto& e : dialogs->entries()) texts.push_back(e.message.caption + ": " + e.message.text);
    dialogs->clear();
    return texts;
  }
  std::unique_ptr<pel::samples::RunFixture> run;
};

bool AnyPageHas(const std::vector<ReportPage>& pages, const std::string& text) {
  for (const ReportPage& p : pages)
    if (PageHas(p, text)) return true;
  return false;
}

// A line of a page holding every one of the texts, in this order.
bool LineHas(const std::vector<ReportPage>& pages, const std::vector<std::string>& parts) {
  for (const ReportPage& p : pages)
    for (const std::string& line : p) {
      // The search goes on behind the previous match, so a repeated text needs a second
      // occurrence: "0", "51", "51" does not match a line with a single 51.
      std::size_t at = 0;
      bool all = true;
      for (const std::string& part : parts) {
        at = line.find(part, at);
        if (at == std::string::npos) {
          all = false;
          break;
        }
        at += part.size();
      }
      if (all) return true;
    }
  return false;
}

}  // namespace

// Tax and bonus count together, and the sum must exceed 50: 30 + 21 = 51 is listed, while 30 + 20
// and 60 - 10 are exactly 50 and are not. The company line adds up the listed rows only: tax 30 -
// 100 + 0 = -70, bonus 21 + 200 + 51 = 272, together 202.
TEST_F(OverpaymentList, FromTheDispatcherEveryRefundOfTheFileAboveFiftyCrowns) {
  Company({{101, 1, "Prvni", 30, 21},
           {102, 1, "Druhy", 30, 20},
           {103, 2, "Treti", -100, 200},
           {104, 2, "Ctvrty", 0, 51},
           {105, 2, "Paty", 60, -10}});
  Choose(1);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(133, &shown);
  EXPECT_TRUE(Said().empty());
  ASSERT_EQ(shown, 1);
  ASSERT_FALSE(pages.empty());
  EXPECT_TRUE(AnyPageHas(pages, "Roční zúčtování daně za rok 2025 - přeplatky"));
  struct Row {
    const char* name;
    bool listed;
    std::vector<std::string> line;
  };
  const Row rows[] = {
      {"Prvni", true, {"101", "Prvni Jan", "30", "21", "51"}},
      {"Druhy", false, {}},
      // An underpaid tax with a larger bonus: listed, the tax negative.
      {"Treti", true, {"103", "Treti Jan", "-100", "200", "100"}},
      {"Ctvrty", true, {"104", "Ctvrty Jan", "0", "51", "51"}},
      {"Paty", false, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(AnyPageHas(pages, r.name), r.listed) << ::testing::PrintToString(pages);
    if (r.listed) {
      EXPECT_TRUE(LineHas(pages, r.line)) << ::testing::PrintToString(pages);
    }
  }
  // By name: Ctvrty, Prvni, Treti; the company's sums of the listed rows.
  EXPECT_TRUE(LineHas(pages, {"Celkem organizace", "-70", "272", "202"})) << ::testing::PrintToString(pages);
  // Sorted by name, the list has no department sums.
  EXPECT_FALSE(AnyPageHas(pages, "Útvar celkem"));
}

// Both modes run over the same refunds and must give the same sums. Department 1 has 70 + 5 = 75
// tax and 50 bonus, department 2 has 100 + 500 = 600 and 20. The company's 675 and 70 show that
// its own sums are not reset along with the departments'.
TEST_F(OverpaymentList, DepartmentSumsRestartAtEachDepartmentAndModeThreeStartsItsPage) {
  for (int mode : {2, 3}) {
    SCOPED_TRACE(mode);
    Company({{201, 2, "Bily", 100, 0}, {202, 1, "Cerny", 70, 0}, {203, 2, "Adamec", 500, 20}, {204, 1, "Dvorak", 5, 50}});
    Choose(mode);
    const auto pages = pel::testsupport::RunReportPages(133);
    EXPECT_TRUE(Said().empty());
    ASSERT_FALSE(pages.empty());
    // Department 1 first (Cerny, Dvorak), then 2 (Adamec, Bily).
    EXPECT_TRUE(LineHas(pages, {"Útvar celkem", "75", "50", "125"})) << ::testing::PrintToString(pages);
    EXPECT_TRUE(LineHas(pages, {"Útvar celkem", "600", "20", "620"})) << ::testing::PrintToString(pages);
    EXPECT_TRUE(LineHas(pages, {"Celkem organizace", "675", "70", "745"})) << ::testing::PrintToString(pages);
    // Two departments make two pages in mode 3 and share one page in mode 2.
    EXPECT_EQ(pages.size(), mode == 3 ? 2u : 1u);
    if (mode == 3) {
      EXPECT_TRUE(PageHas(pages[0], "Cerny"));
      EXPECT_FALSE(PageHas(pages[0], "Bily"));
      EXPECT_TRUE(PageHas(pages[1], "Adamec"));
    }
    // Company registers the report units again in the next pass, so they are cleared here first.
    pel::reportengine::dispatch::ClearReportUnits();
  }
}

TEST_F(OverpaymentList, ByDepartmentTheDepartmentsInNumberOrderAndTheNamesInCzechOrder) {
  Company({{301, 12, "Adam", 100, 0}, {302, 7, "Čermák", 60, 0}, {303, 7, "Cibulka", 60, 0},
           {304, 7, "Chalupa", 60, 0}, {305, 7, "Hora", 60, 0}});
  Choose(2);
  const auto pages = pel::testsupport::RunReportPages(133);
  EXPECT_TRUE(Said().empty());
  std::vector<std::string> lines;
  for (const ReportPage& p : pages) lines.insert(lines.end(), p.begin(), p.end());
  // Returns the first line holding the text. A missing text records a failure and gives -1 instead
  // of stopping, so the remaining texts are still looked up. The first "Útvar celkem" found is
  // thus the one that closes department 7, and it has to come before Adam of department 12.
  const auto at = [&](const std::string& text) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    ADD_FAILURE() << text << " not printed: " << ::testing::PrintToString(lines);
    return -1;
  };
  // Department 7 before 12 though "12" is the smaller text; "Č" after "C",
  // "Ch" after "H".
  const std::vector<int> order = {at("Cibulka"), at("Čermák"), at("Hora"), at("Chalupa"),
                                  at("Útvar celkem"), at("Adam")};
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << ::testing::PrintToString(lines);
  // Four refunds of 60 make 240; Adam's 100 belongs to the other department.
  EXPECT_TRUE(LineHas(pages, {"Útvar celkem", "240"})) << ::testing::PrintToString(pages);
}

TEST_F(OverpaymentList, NothingAboveTheThresholdOrNoSortChosenEndsWithItsWord) {
  struct Case {
    std::vector<TRefund> refunds;
    int mode;
    const char* said;
  };
  // The first case has a refund of exactly 50 and an underpayment, the second an empty file. In
  // the third the refund would pass, so only the missing sort choice can end the run.
  const Case cases[] = {
      {{{301, 1, "Maly", 30, 20}, {302, 1, "Nedoplatek", -500, 0}},
       1,
       "Sestava nevytvořena: Sestava nebude vytvořena - není žádný zaměstnanec s přeplatkem daně > 50,- Kč"},
      {{}, 1, "Sestava nevytvořena: Sestava nebude vytvořena - není žádný zaměstnanec s přeplatkem daně > 50,- Kč"},
      {{{303, 1, "Velky", 3000, 0}}, 0, "Sestava nevytvořena: Sestava nebude vytvořena - nebylo vybráno třídění"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    Company(c.refunds);
    Choose(c.mode);
    int shown = 0;
    EXPECT_TRUE(pel::testsupport::RunReportPages(133, &shown).empty());
    EXPECT_EQ(shown, 0);
    // Comparing the whole list also fails when a second message appears.
    EXPECT_EQ(Said(), std::vector<std::string>{c.said});
    pel::reportengine::dispatch::ClearReportUnits();
  }
}

// The file holds one record, so taking 100 bytes off leaves no complete one. Reports 133 and 134
// must both refuse it with the same message.
TEST_F(OverpaymentList, ARefundFileCutShortIsSaidAndNothingPrinted) {
  for (int report : {133, 134}) {
    SCOPED_TRACE(report);
    Company({{401, 1, "Cely", 3000, 0}});
    const std::string file = pel::base::StartParams().GetTaxReconciliationDir() + "RZ25VRD.DTA";
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 100);
    Choose(1);
    int shown = 0;
    EXPECT_TRUE(pel::testsupport::RunReportPages(report, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Said(), std::vector<std::string>{"Chyba: Nelze načíst soubor vratek ročního zúčtování " + file});
    // The file stays as it was found.
    EXPECT_EQ(std::filesystem::file_size(file), pel::payrolldata::kVypRzdFileRecordLength - 100);
    pel::reportengine::dispatch::ClearReportUnits();
  }
}

TEST(OverpaymentListSelection, ChosenEmployeesInTheOrderOfTheirIdsAboveTheThreshold) {
  const auto refunds = MakeRefunds({{1, 1, "A", 100, 0}, {2, 1, "B", 10, 0}, {3, 1, "C", 40, 11}, {1, 1, "A2", 0, 60}});
  const std::vector<std::int32_t> ids{3, 2, 1};
  // Id 3 gives position 2 (40 + 11 = 51), id 2 gives nothing (10), and id 1 gives both of its
  // refunds, 0 and 3. Without ids the positions follow the file.
  EXPECT_EQ(pel::reports::SelectOverpaymentRows(refunds, &ids), (std::vector<int>{2, 0, 3}));
  EXPECT_EQ(pel::reports::SelectOverpaymentRows(refunds, nullptr), (std::vector<int>{0, 2, 3}));
  // A sum past 32 bits does not wrap into a negative one.
  const auto huge = MakeRefunds({{9, 1, "X", 2147483647, 2147483647}, {8, 1, "Y", -2147483647, -100}});
  // X sums to 4294967294, which would be -2 in 32 bits and be dropped; Y sums to -2147483747,
  // which would turn positive and be listed.
  EXPECT_EQ(pel::reports::SelectOverpaymentRows(huge, nullptr), (std::vector<int>{0}));
}
