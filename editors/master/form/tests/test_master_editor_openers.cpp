// The table screens the master-record editor opens for its employee: the
// work-schedule calendar and the order of the standing deductions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "editors/master/engine/EditorBindings.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/tests/editor_code_lists.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
namespace sr = pel::master::sr_row;
using pel::master::Member;
using testing::EditorCompany;

struct Opened {
  int form = -1;
  bool read_only = false;
  std::string parameter;
  int row_id = 0;
  tableview::TExtTableIndexFilter* filter = nullptr;
  std::vector<std::int32_t> marked;
};

class EditorOpeners : public ::testing::Test {
 protected:
  EditorOpeners() {
    (void)qt_test_app();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
    // Schedule 7 and two deduction rows the order screen can exchange, in
    // the file: the editor reads the record anew when it opens.
    auto setup = company.OpenList();
    pel::master::Type_Kmen_obj* e = setup->FindById(101);
    e->m().set_u8(kmen::KALENDAR, 7);
    for (const auto& [r, order, rate] : {std::tuple{0, 1, 150}, std::tuple{1, 2, 900}}) {
      e->m().set_u8(Member(kmen::SR, r, sr::PORADI), static_cast<std::uint8_t>(order));
      e->m().set_u8(Member(kmen::SR, r, sr::DRUH), 3);
      e->m().set_i32(Member(kmen::SR, r, sr::SAZBA), rate);
    }
    EXPECT_TRUE(setup->FileStream()->WriteRecord(e->Image(), true));
    setup.reset();
    table.EOLKmen = company.OpenList();
    testing::GiveTableCodeLists(company, table);
    testing::WriteSchedules(company, {7});
    employee = table.EOLKmen->FindById(101);
  }
  ~EditorOpeners() override { tableview::ClearTableFormOpeners(); }
  // Registers a stand-in screen for `form` that notes its call and then runs `act`.
  void Stand(int form, std::function<void(const tableview::TTableFormCall&)> act = {}) {
    tableview::RegisterTableFormOpener(form, {});  // the stand-in of an earlier step goes
    tableview::RegisterTableFormOpener(form, [this, act](const tableview::TTableFormCall& c) {
      opened = {c.form, c.read_only, c.parameter, c.row_id, c.filter, tableview::SelectedEmployees().numbers};
      if (act) act(c);
      return false;
    });
  }
  std::int32_t Rate(TF_Aktualizace_kmene& f, int r) {
    return f.findChild<ui::TDFDNumEdit*>("ne_SR_Sazba_" + QString::number(r))->AsInteger();
  }

  EditorCompany company;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  tableview::TExtTableIndexFilter table;
  pel::master::Type_Kmen_obj* employee = nullptr;
  Opened opened;
};

TEST_F(EditorOpeners, TheScheduleButtonShowsTheEmployeesCalendarForViewingOnTheChosenSchedule) {
  Stand(40);
  TF_Aktualizace_kmene f;
  f.EditorTable = &table;
  f.OpenRecord(*table.EOLKmen, *employee, {}, env);
  ASSERT_FALSE(f.Session().ReadOnlyMode);
  f.findChild<QPushButton*>("b_RozvrhPracDoby")->click();
  EXPECT_EQ(opened.form, 40);
  EXPECT_TRUE(opened.read_only);
  // 1000 + the schedule: the calendar takes the marked number as an employee ID.
  EXPECT_EQ(opened.parameter, "1007");
  EXPECT_EQ(opened.marked, std::vector<std::int32_t>{101});
  EXPECT_EQ(opened.filter, &table);
  f.close();
}

TEST_F(EditorOpeners, AConfirmedDeductionOrderIsShownInTheRowsAndSavedByTheEditor) {
  // The order screen exchanges the rows in the editor's own master object.
  Stand(180, [](const tableview::TTableFormCall& c) { c.filter->EOLKmen->FindById(c.row_id)->SwapDeductionRows(0, 1); });
  TF_Aktualizace_kmene f;
  f.EditorTable = &table;
  f.OpenRecord(*table.EOLKmen, *employee, {}, env);
  f.findChild<QPushButton*>("btb_SrazkyZamPreskup")->click();
  EXPECT_EQ(opened.form, 180);
  EXPECT_EQ(opened.row_id, 101);
  EXPECT_TRUE(opened.read_only);
  EXPECT_EQ(opened.filter, &table);
  EXPECT_EQ(Rate(f, 0), 900);
  EXPECT_EQ(Rate(f, 1), 150);
  EXPECT_TRUE(company.Messages().empty()) << ::testing::PrintToString(company.Messages());
  (void)f.SaveRecord();
  EXPECT_EQ(company.ReadBack(1).m().i32(Member(kmen::SR, 0, sr::SAZBA)), 900);
  EXPECT_EQ(company.ReadBack(1).m().i32(Member(kmen::SR, 1, sr::SAZBA)), 150);
  f.close();
}

TEST_F(EditorOpeners, UnsavedDeductionChangesStopTheOrderScreenAndOtherPagesDoNot) {
  Stand(180);
  TF_Aktualizace_kmene f;
  f.EditorTable = &table;
  f.OpenRecord(*table.EOLKmen, *employee, {}, env);
  const std::int32_t shown = Rate(f, 1);
  f.findChild<ui::TDFDNumEdit*>("ne_SR_Sazba_1")->SetAsInteger(901);
  f.findChild<QPushButton*>("btb_SrazkyZamPreskup")->click();
  EXPECT_EQ(opened.form, -1);
  EXPECT_EQ(company.Messages(),
            std::vector<std::string>{"Info: Na formuláři srážek jste něco editovali, před touto akcí musíte změny uložit"});
  // The rate put back as shown is no change, and a change on another page
  // does not count; nothing moved, so nothing is refilled.
  f.findChild<ui::TDFDNumEdit*>("ne_SR_Sazba_1")->SetAsInteger(shown);
  QLineEdit* surname = nullptr;
  for (const TEditorBinding& b : EditorBindings())
    if (b.item == 377) surname = f.findChild<QLineEdit*>(b.control);
  ASSERT_NE(surname, nullptr);
  surname->setText("Adamová");
  f.findChild<QPushButton*>("btb_SrazkyZamPreskup")->click();
  EXPECT_EQ(opened.form, 180);
  EXPECT_EQ(Rate(f, 1), shown);
  EXPECT_EQ(surname->text(), "Adamová");
  f.close();
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

bool said(const testing::EditorCompany& company, const std::string& text) {
  for (const std::string& m : company.Messages())
    if (m.find(text) != std::string::npos) return true;
  return false;
}

// The employee list's look at the master data before the computation: refused
// while the period is not computed and without the state-IN master file;
// otherwise the employee as the IN file holds him, read-only, in a list of
// its own (the period's OUT master file is not what it shows).
TEST(MasterPreviewIn, ShowsTheInRecordReadOnlyOnlyAfterTheComputation) {
  (void)qt_test_app();
  testing::EditorCompany company;
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
  company.WriteParamFile();
  params::ResetCompanyParams();
  PreviewMasterINOfRun(1);
  EXPECT_TRUE(said(company, "Info: Mzdy jsou již před výpočtem")) << ::testing::PrintToString(company.Messages());

  // After the computation: the period in OUT, its master file changed since.
  const std::string in_dir = base::StartParams().GetPeriodDataDir(0);
  base::StartParams().SetPeriod(5, 2);
  const std::string out_dir = base::StartParams().GetPeriodDataDir(0);
  const std::string in_master = base::StartParams().GetPeriodInMasterFilePath();
  ASSERT_EQ(in_master, in_dir + "MZ_KMEN.DTA");
  std::filesystem::create_directories(out_dir);
  std::filesystem::copy_file(in_dir + "MZ_PARAM.DTA", out_dir + "MZ_PARAM.DTA");
  {
    auto param = params::TParam::Create(out_dir + "MZ_PARAM.DTA");
    ASSERT_TRUE(param->SetItemByKey("P023", "20260531"));  // the day of the computation
    ASSERT_TRUE(param->WriteRecord(false));
  }
  company.WriteMasterFileAt(out_dir + "MZ_KMEN.DTA", {{.id = 101, .number = 1, .surname = "Bedrna", .ppos = 1}});
  params::ResetCompanyParams();
  std::filesystem::rename(in_master, in_master + ".aside");
  PreviewMasterINOfRun(1);
  EXPECT_TRUE(said(company, "Chyba: Neexistuje buď adresář nebo soubor\r" + in_master))
      << ::testing::PrintToString(company.Messages());
  std::filesystem::rename(in_master + ".aside", in_master);

  bool shown = false;
  QTimer::singleShot(0, [&shown] {
    auto* f = qobject_cast<TF_Aktualizace_kmene*>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    shown = true;
    EXPECT_EQ(f->Session().Mode, TEditorMode::PreviewIN);
    EXPECT_TRUE(f->Session().ReadOnlyMode);
    bool in_surname = false;
    for (QLineEdit* e : f->findChildren<QLineEdit*>()) in_surname = in_surname || e->text() == QStringLiteral("Adam");
    EXPECT_TRUE(in_surname);
    QTest::keyClick(f->focusWidget() != nullptr ? f->focusWidget() : f, Qt::Key_Escape);
  });
  PreviewMasterINOfRun(1);
  EXPECT_TRUE(shown);
  EXPECT_EQ(company.ReadBackFrom(out_dir + "MZ_KMEN.DTA", 1).m().text(kmen::PRIJMENI), "Bedrna");
  EXPECT_EQ(company.ReadBackFrom(in_master, 1).m().text(kmen::PRIJMENI), "Adam");
  params::ResetCompanyParams();
}

}  // namespace
}  // namespace pel::editors::master
