#pragma once
// The editor shown on one employee of May 2026 ("Zikmund", ID 101) in a
// company of the test build, the user typing into named controls and
// leaving them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>

#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master::testing {

class EditorFormTest : public ::testing::Test {
 protected:
  // Opens the employee with the given employment state, for editing;
  // without hours his weekly and daily hours are 0.
  void OpenEmployee(std::uint8_t status, bool with_hours = true) {
    company.WriteMasterFile({Employee(status, with_hours)});
    OpenWritten(101);
    ASSERT_FALSE(f.Session().ReadOnlyMode);
  }
  // Born on 15 March 1980, with the birth number of that day, employed
  // since 1 February 2020, working 40 of 40 hours a week.
  static Person Employee(std::uint8_t status, bool with_hours = true) {
    return {.id = 101,
            .number = 1,
            .surname = "Zikmund",
            .status = status,
            .ppos = 1,
            .entry = core::PackDate(1, 2, 2020),
            .weekly_hundredths = static_cast<std::int16_t>(with_hours ? 4000 : 0),
            .actual_weekly_hundredths = static_cast<std::int16_t>(with_hours ? 4000 : 0),
            .born = core::PackDate(15, 3, 1980),
            .birth_number1 = "800315",
            .birth_number2 = "0001"};
  }
  // Opens the employee of that ID of the master file as written.
  void OpenWritten(std::int32_t id) {
    base::SetNetworkLockingOn(true);
    list = company.OpenList();
    f.OpenRecord(*list, *list->FindById(id), {}, env);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  }
  template <typename T>
  T* Control(const char* name) {
    auto* c = f.findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  // A button clicked by its name, and what it set off run.
  void Click(const char* button) {
    auto* b = Control<QPushButton>(button);
    ASSERT_NE(b, nullptr);
    b->click();
    QApplication::processEvents();
  }
  // Typed key by key (ASCII only: the test key map knows no others), then
  // left for another control.
  void TypeAndLeave(QLineEdit* edit, const QString& text, QWidget* next) {
    edit->setFocus();
    QApplication::processEvents();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    next->setFocus();
    QApplication::processEvents();
  }
  // The code lists of the test build are not loaded: the combo gets its own.
  void Select(const char* combo, int number) {
    auto* c = Control<ui::TDFDCmbBxEdit>(combo);
    c->SetItemsFromArray({"0 - žádná", "1 - první", "2 - druhá", "3 - třetí", "9 - devátá"});
    c->SelectByNumber(number);
    ASSERT_EQ(c->SelectedNumber(), number) << combo;
  }

  bool app_ = (static_cast<void>(qt_test_app()), true);  // before any widget
  EditorCompany company;
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  TF_Aktualizace_kmene f;
};

}  // namespace pel::editors::master::testing
