#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reports/insurance/U_S_PZam.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "testsupport/fixtures/TestCurrentUser.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/frame/ReportUnits.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "reports/recap/tests/recap_fixture.h"

namespace {

using pel::core::MakePeriod;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

class MaintenanceConfirmation : public pel::testsupport::recap::RecapPeriod {
 protected:
  pel::reports::PZamTTableIndexFilter& Build(const std::vector<Value>& sheet, pel::core::TYPOBDOBI from,
                                             pel::core::TYPOBDOBI to) {
    view = std::make_unique<pel::reports::PZamTTableIndexFilter>();
    Fill(*view, {Person{1, sheet}});
    view->From = from;
    view->To = to;
    view->ProcessingYear = 2026;
    view->FillMonthTable(-1);
    return *view;
  }
  std::string Cell(int page, int row, int column) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByCode(page - 1, "", -1, value, text, 0, 60000 + 10 * (row - 1) + column));
    return text;
  }
  std::string Average(int page) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByCode(page - 1, "", -1, value, text, 0, 60177));
    return text;
  }
  std::unique_ptr<pel::reports::PZamTTableIndexFilter> view;
};

std::string AverageLine(const std::string& amount) {
  return "16. Průměrný čistý měsíční příjem za výše uvedené měsíce činí:   " + amount + ",- Kč.";
}

}  // namespace

// One employee's months: the gross wage from its parts, the net wage after
// tax (less the tax bonus) and the levies, the sick pay beside it.
TEST_F(MaintenanceConfirmation, TheRowsOfAMonthFromItsWageList) {
  Build({{"M_MesMzd", 20000, 2}, {"M_OdmPohotovost", 1000, 2}, {"M_NahrNPVZakVysi", 1500, 2}, {"M_DanBonus", 300, 2},
         {"S_DanZeMzdy", 2000, 2}, {"S_SocPoj", 1400, 2}, {"S_ZdrPoj", 900, 2}},
        MakePeriod(2, 2026), MakePeriod(2, 2026));
  const struct {
    int row;
    const char* text;
  } cases[] = {{1, "02/2026"},
               {5, "20000"},
               {9, "1000"},
               {10, "21000"},
               {11, "1500"},
               {12, "1700"},  // 2000 tax less the 300 bonus
               {13, "1400"},
               {14, "900"},
               {15, "18500"},  // 21000 + 1500 - 1700 - 1400 - 900
               {3, ""}};       // no absence
  for (const auto& c : cases) EXPECT_EQ(Cell(1, c.row, 1), c.text) << c.row;
  EXPECT_EQ(view->PageCount, 1);
  // A single month's average is its own net wage.
  EXPECT_EQ(Average(1), AverageLine("18500"));
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.text;
}

TEST_F(MaintenanceConfirmation, SixMonthsAPageEachWithItsAverage) {
  std::vector<Value> sheet;
  // Net wages of January to June add up to 60 003: the average 10 000.5
  // goes to the even neighbour.
  for (int m = 1; m <= 12; ++m) sheet.push_back({"M_MesMzd", m == 1 ? 10003 : m == 7 ? 12345 : 10000, m});
  const struct {
    int to_month;
    int pages;
    std::vector<std::string> averages;
  } cases[] = {
      {7, 2, {"10000", "12345"}},    // the seventh month alone on the second page
      {12, 2, {"10000", "10391"}},   // (12 345 + 5 x 10 000) / 6 = 10 390.83
      {13, 2, {"10000", "10391"}},   // the closing period is December
      {1, 1, {"10003"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to_month);
    Build(sheet, MakePeriod(1, 2026), MakePeriod(c.to_month, 2026));
    ASSERT_EQ(view->PageCount, c.pages);
    EXPECT_EQ(view->RowCount(-1), c.pages);
    for (int p = 1; p <= c.pages; ++p) EXPECT_EQ(Average(p), AverageLine(c.averages[static_cast<std::size_t>(p - 1)]));
  }
  // A period past four pages stops at the fourth rather than writing past
  // the table.
  Build(sheet, MakePeriod(1, 2026), MakePeriod(12, 2029));
  EXPECT_EQ(view->PageCount, 4);
  EXPECT_EQ(Cell(4, 1, 6), "12/2027");
  Build(sheet, MakePeriod(1, 2026), MakePeriod(7, 2026));
  EXPECT_EQ(Cell(2, 1, 1), "07/2026");
  EXPECT_EQ(Cell(2, 1, 2), "");  // the second page's other months stay empty
}

TEST_F(MaintenanceConfirmation, AbsentDaysByKindAndTheNameLinesOfVariantTwo) {
  Build({{"KD_Dovolena", 3, 3}, {"KD_Nemoc", 5, 3}, {"KD_Absence", 1, 3}, {"M_MesMzd", 100, 3}}, MakePeriod(3, 2026),
        MakePeriod(3, 2026));
  EXPECT_EQ(Cell(1, 3, 1), "D3,N5,Z1");
  double value = 0;
  std::string text = "x";
  ASSERT_TRUE(view->GetRowItemByCode(0, "", -1, value, text, 0, 60178));
  EXPECT_EQ(text, "");  // not variant 2
  view->Variant = 2;
  ASSERT_TRUE(view->GetRowItemByCode(0, "", -1, value, text, 0, 60178));
  EXPECT_EQ(text.rfind("Jméno zaměstnance: ", 0), 0u) << text;
}

// Seven months print two forms: the first with six months, the second
// with the seventh alone, each with its average; the court texts stay
// parameters.
TEST_F(MaintenanceConfirmation, SevenMonthsPrintTwoForms) {
  pel::testsupport::TestCurrentUser user{{.ID = 5, .Login = "novak"}};
  std::vector<Value> sheet;
  for (int m = 1; m <= 7; ++m) sheet.push_back({"M_MesMzd", m == 7 ? 12345 : 10000, m});
  Build(sheet, MakePeriod(1, 2026), MakePeriod(7, 2026));
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildMaintenanceConfirmationLayout, *view);
  job->SetOutputFile(period.data_dir() + "vyzivne.pts");
  pel::reports::PrepareMaintenanceConfirmationJob(*job, *view, "Okresní soud <Brno>", "Husova 15", "12 C 34/2026");
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  ASSERT_EQ(output->PageCount(), 2);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string file = period.data_dir() + "vyzivne.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  EXPECT_EQ(pel::testsupport::RunTool({"qpdf", "--check", file}).exit_code, 0);
  const auto text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  for (const char* t : {"Potvrzení zaměstnavatele", "Okresní soud <Brno>", "Sp.zn. 12 C 34/2026", "07/2026",
                        "činí: 10000,- Kč.", "činí: 12345,- Kč."})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
}

// Only an employee with a wage list whose own record is not flagged as
// excluded (the concurrent-employment byte) can be confirmed.
TEST(MaintenanceConfirmationFilter, TakesOnlyEmployeesWithAWageListThatAreNotExcluded) {
  const struct {
    std::int32_t first_wage_list;
    std::uint8_t excluded;
    bool taken;
  } cases[] = {{0, 0, false}, {7, 0, true}, {7, 1, false}, {0, 1, false}};
  for (const auto& c : cases) {
    pel::master::Type_Kmen_obj e;
    e.m().set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, c.first_wage_list);
    e.m().set_u8(pel::master::kmen::SOUBEH, c.excluded);
    EXPECT_EQ(e.ExcludedFlag(), c.excluded != 0);
    EXPECT_EQ(pel::reports::MaintenanceConfirmationEmployeeFilter(e), c.taken)
        << c.first_wage_list << " " << int{c.excluded};
  }
}

// With a stamp picture in the settings the layout asks whether to print it
// and places it between the table and the signature only when told so;
// without a picture it asks nothing.
TEST_F(MaintenanceConfirmation, TheStampIsPrintedWhenWanted) {
  const std::string stamp = pel::base::StartParams().GetStampImagePath(2);
  const auto layout = [] {
    std::ostringstream out;
    pel::reports::BuildMaintenanceConfirmationLayout(out);
    return out.str();
  };
  EXPECT_EQ(layout().find(stamp), std::string::npos);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

  std::filesystem::create_directories(std::filesystem::path(stamp).parent_path());
  std::ofstream(stamp, std::ios::binary) << "JPG";
  for (const auto answer : {::platform::Answer::Yes, ::platform::Answer::No}) {
    SCOPED_TRACE(answer == ::platform::Answer::Yes);
    dialogs->clear();
    dialogs->queue_answer(answer);
    const bool placed = layout().find(stamp) != std::string::npos;
    EXPECT_EQ(placed, answer == ::platform::Answer::Yes);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete tiskout i s razítkem ?");
  }
}

namespace {

class MaintenanceConfirmationRun : public pel::testsupport::ReportRunTest {};

}  // namespace

// Without this year's or last year's wage lists there is nothing to
// confirm: said each time, nothing shown, nothing left behind.
TEST_F(MaintenanceConfirmationRun, WithoutWageListsItSaysSoTwiceInARow) {
  pel::samples::RunFixture run;
  pel::samples::RunEmployee e;
  e.id = e.personal_number = 101;
  e.name_key = "ZAMESTNANEC101";
  WriteCompany(run, {e});
  pel::reports::RegisterReportUnits();
  for (int round = 0; round < 2; ++round) {
    dialogs->clear();
    int shown = 0;
    EXPECT_TRUE(pel::testsupport::RunReportPages(146, &shown).empty());
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.text,
              "Neexistují soubory mzdových listů. Ani loňský, ani letošní. Sestava nebude vytvořena.");
  }
}
