// The button "Srážky - sestava" of the deduction page: the constant
// deductions listing of the one employee edited, from the record while the
// page is unchanged and from the screen once it is not. The report stands
// above the editors; the program's wiring gives the editor it.
#include <gtest/gtest.h>

#include <QApplication>

#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "programs/wiring/EditorsWiring.h"
#include "reports/wages/U_S_VypS.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
namespace sr = pel::master::sr_row;
using pel::testsupport::PageHas;

class EditorDeductionsReport : public testing::EditorFormTest {
 protected:
  void SetUp() override {
    programs::InstallMasterEditorReports(base::CurrentAppContext());
    (void)reports::SetConstantDeductionsDialog([this](const reports::TKonstSrazDialogInput& in) -> std::optional<reports::TKonstSrazParams> {
      asked.push_back(in.single_employee);
      return params;
    });
  }
  void TearDown() override {
    (void)reports::SetConstantDeductionsDialog({});
    base::CurrentAppContext().LayerOpeners<TMasterEditorReports>() = {};
  }

  std::vector<testsupport::ReportPage> ClickReport(int* shown) {
    return testsupport::CapturePreviewPages([this] { Click("btb_SrazkyZamSest"); }, shown);
  }
  std::vector<std::string> Said() {
    // The test company has no fund and bank code lists; their notices
    // are not the report's.
    std::vector<std::string> texts;
    for (const auto& m : company.host().entries())
      if (m.message.text.find("neexistuje") == std::string::npos) texts.push_back(m.message.text);
    return texts;
  }

  reports::TKonstSrazParams params;
  std::vector<bool> asked;
};

TEST_F(EditorDeductionsReport, AnUnchangedPageListsTheEditedRecordOnly) {
  company.WriteParamFile();
  base::StartParams().EnsureParamLockFile();
  OpenEmployee(0);
  f.PageControl1->setCurrentIndex(5);
  QApplication::processEvents();
  // Stored without the screen knowing: the report reads the record.
  auto* record = f.Session().EditedRecord();
  const auto at = [](int row, const auto& field) { return pel::master::Member(kmen::SR, row, field); };
  record->m().set_u8(at(2, sr::DRUH), 30);
  record->m().set_u8(at(2, sr::PORADI), 0);
  record->m().set_i32(at(2, sr::SAZBA), 4321);
  params.order_from = 0;
  int shown = 0;
  const auto pages = ClickReport(&shown);
  EXPECT_EQ(asked, std::vector<bool>{true});
  ASSERT_EQ(shown, 1) << ::testing::PrintToString(Said());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Zikmund"));
  EXPECT_TRUE(PageHas(pages[0], "4321"));
  EXPECT_TRUE(Said().empty()) << ::testing::PrintToString(Said());
  f.close();
}

TEST_F(EditorDeductionsReport, AChangedPageListsWhatTheScreenShowsAndLeavesTheRecord) {
  company.WriteParamFile();
  base::StartParams().EnsureParamLockFile();
  OpenEmployee(0);
  f.PageControl1->setCurrentIndex(5);
  QApplication::processEvents();
  // Only kind 15: the stored record has none, the screen one.
  params.kind_from = params.kind_to = 15;
  int shown = -1;
  (void)ClickReport(&shown);
  EXPECT_EQ(shown, 0) << "nothing of kind 15 is stored";
  company.host().clear();

  auto* order = f.findChild<ui::TDFDCmbBxEdit*>("cb_SR_Poradi_3");
  auto* kind = f.findChild<ui::TDFDCmbBxEdit*>("cb_SR_Druh_3");
  ASSERT_NE(order, nullptr);
  ASSERT_NE(kind, nullptr);
  order->SelectByNumber(42);
  kind->SelectByNumber(15);
  const auto pages = ClickReport(&shown);
  ASSERT_EQ(shown, 1) << ::testing::PrintToString(Said());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(PageHas(pages[0], "Zikmund"));
  EXPECT_TRUE(PageHas(pages[0], "42"));
  auto* record = f.Session().EditedRecord();
  EXPECT_EQ(record->m().u8(pel::master::Member(kmen::SR, 3, sr::PORADI)), 0);
  EXPECT_EQ(record->m().u8(pel::master::Member(kmen::SR, 3, sr::DRUH)), 0);
  EXPECT_EQ(asked, (std::vector<bool>{true, true}));
  f.close();
}

// Without the company parameters the report cannot start: the editor says
// so and stays.
TEST_F(EditorDeductionsReport, AFailingReportIsToldAndTheEditorStays) {
  OpenEmployee(0);
  int shown = -1;
  (void)ClickReport(&shown);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Said(), std::vector<std::string>{"Došlo k chybě buď při plnění dat nebo zpracování údajů"});
  EXPECT_TRUE(f.isVisible());
  f.close();
}

}  // namespace
}  // namespace pel::editors::master
