// The editor's field-of-education button: the picker opens on the code the
// field holds and gives its code back on "Převzít"; "Zrušit" keeps the old.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

#include "editors/master/form/tests/editor_form_fixture.h"
#include "editors/personnel/engine/EducationFields.h"
#include "editors/personnel/forms/FOboryVyb.h"

namespace pel::editors::master {
namespace {

using personnel::TOboryVybForm;

class EditorEducationField : public testing::EditorFormTest {
 protected:
  void SetUp() override {
    personnel::FreeEducationDatabase();
    OpenEmployee(1);
  }
  void TearDown() override { personnel::FreeEducationDatabase(); }

  // Presses the button; the picker, once up, is looked at and then chooses
  // the group and closes with the button given.
  void Pick(const std::string& group, const char* close) {
    QTimer::singleShot(0, [this, group, close] {
      auto* picker = qobject_cast<TOboryVybForm*>(QApplication::activeModalWidget());
      ASSERT_NE(picker, nullptr);
      year_shown = picker->CBRok->currentText().toStdString();
      field_shown = picker->CbObor->currentText().toStdString();
      const int at = picker->CbObor->findText(QString::fromStdString(group));
      if (at >= 0) {
        picker->CbObor->setCurrentIndex(at);
        emit picker->CbObor->activated(at);
      }
      QTest::mouseClick(picker->findChild<QPushButton*>(close), Qt::LeftButton);
    });
    QTest::mouseClick(Control<QPushButton>("b_OborVzdelani"), Qt::LeftButton);
  }
  QLineEdit* Field() { return Control<QLineEdit>("se_OborVzdelani"); }

  std::string year_shown, field_shown;
};

TEST_F(EditorEducationField, PickerTakesTheChosenCodeBackOnlyOnOk) {
  Field()->setText(QStringLiteral("1990.00000.110SSS00.00000.0000"));
  Pick("Fyzika[120]", "BtnZrusit");
  EXPECT_EQ(year_shown, "1990");
  EXPECT_EQ(field_shown, "Matematika a statistika[110]");
  EXPECT_EQ(Field()->text(), "1990.00000.110SSS00.00000.0000");
  EXPECT_FALSE(f.PageChecks().PageChanged[1]);

  Pick("Fyzika[120]", "BtnPrevzit");
  EXPECT_EQ(Field()->text(), "1990.00000.120SSS00.00000.0000");
  // The page of the field is changed, so the code is saved with it.
  EXPECT_TRUE(f.PageChecks().PageChanged[1]);
}

}  // namespace
}  // namespace pel::editors::master
