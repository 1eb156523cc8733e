// The financing of school staff from the menu's table form 227: the list of
// the month's employees opens the P1-04 financing form of the current row's
// employee through "Aktualizace údajů", stepping through the list's rows,
// and its second button copies the financing into the earlier months.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/JmhzIdentifiers.h"
#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/SchoolStaff.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "platform/state/process_state.h"
#include "reports/statementforms/P104FinancovaniForm.h"
#include "testsupport/editors/editor_test_support.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;

class SchoolStaffFinancing : public ::testing::Test {
 protected:
  void SetUp() override {
    qt_test_app();
    company.WriteParamFile();
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adámek"}, {.id = 102, .number = 2, .surname = "Bílá"}});
    mainwindow::RegisterListFrames();
    codelists::RegisterCodeListTableForms();
    reports::InstallP104FinancingForm();
  }
  void TearDown() override { platform::reset_process_state(); }
  editors::master::testing::EditorCompany company;
};

TEST_F(SchoolStaffFinancing, TheListOpensTheFinancingFormOfTheCurrentEmployee) {
  std::string shown_title, frame_second;
  int rows = 0;
  bool stepping = false;
  QTimer::singleShot(0, [&] {
    codelists::TP104FKovraRoluj* s = codelists::SchoolStaffFinancingScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Form, nullptr);
    // The list closes whatever the checks below find.
    struct Close {
      codelists::TP104FKovraRoluj* s;
      ~Close() { s->Form->close(); }
    } close{s};
    rows = s->GetDataRowCount();
    s->Form->Stringgrid->SetRow(2);
    auto* update = s->Form->findChild<QPushButton*>(QStringLiteral("BtPrevzit1"));
    auto* copy = s->Form->findChild<QPushButton*>(QStringLiteral("BtSes3"));
    ASSERT_NE(update, nullptr);
    ASSERT_NE(copy, nullptr);
    frame_second = copy->text().toStdString();
    QTimer::singleShot(0, [&] {
      QWidget* form = QApplication::activeModalWidget();
      ASSERT_NE(form, nullptr);
      shown_title = form->windowTitle().toStdString();
      auto* next = form->findChild<QToolButton*>(QStringLiteral("SPNext"));
      stepping = next != nullptr && next->isEnabled();
      form->close();
    });
    update->click();
  });
  mainwindow::OpenTableForm(227, false, "", nullptr, nullptr, 37);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(frame_second, codelists::kSchoolStaffFinancingCopyCaption);
  EXPECT_EQ(shown_title, "P104 - financování zaměstnance") << ::testing::PrintToString(company.Messages());
  EXPECT_TRUE(stepping) << "two rows: the form steps through them";
}

// The second button copies the listed employees' financing into the master
// files of the earlier months of the year (here April's): what the copy
// wrote is read back from April's file.
TEST_F(SchoolStaffFinancing, TheSecondButtonCopiesTheFinancingIntoTheEarlierMonths) {
  const std::string april = company.dir().substr(0, company.dir().size() - std::string("05/IN/DTA/").size()) +
                            "04/IN/DTA/MZ_KMEN.DTA";
  std::filesystem::create_directories(std::filesystem::path(april).parent_path());
  company.WriteMasterFileAt(april, {{.id = 101, .number = 1, .surname = "Adámek"}});
  ASSERT_EQ(codelists::LoadMonthMasterList(4, true)->Count(), 1) << "April is the month the copy finds";
  QTimer::singleShot(0, [&] {
    codelists::TP104FKovraRoluj* s = codelists::SchoolStaffFinancingScreen();
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Form, nullptr);
    // The employee's financing as the financing form left it.
    ASSERT_TRUE(s->DataObject->EOLKmen->FindById(101)->SetItemByCode(1912, 0, "1"));
    if (auto* copy = s->Form->findChild<QPushButton*>(QStringLiteral("BtSes3"))) copy->click();
    s->Form->close();
  });
  mainwindow::OpenTableForm(227, false, "", nullptr, nullptr, 37);
  const std::vector<std::string> told = company.Messages();
  EXPECT_NE(std::find(told.begin(), told.end(), "Kovra info :: Nahráno a uloženo."), told.end()) << ::testing::PrintToString(told);
  std::unique_ptr<master::TExtObjectListKmen> on_disk = codelists::LoadMonthMasterList(4, true);
  ASSERT_NE(on_disk, nullptr);
  master::Type_Kmen_obj* april_record = on_disk->FindById(101);
  ASSERT_NE(april_record, nullptr);
  for (const int code : codelists::SchoolStaffFinancingItemCodes())
    EXPECT_EQ(april_record->ItemBoolByCode(code, 0), code == 1912) << code;
}

}  // namespace
