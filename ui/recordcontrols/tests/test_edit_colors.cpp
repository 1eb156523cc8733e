/*
 * Gives one focus colour to six widgets through ui::SetEditColor and reads it back from the Base
 * role of each palette: four must carry it, a push button and a subclass of QLineEdit must not.
 */
#include <QApplication>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/edit_colors.h"
#include "ui/recordcontrols/tests/records_ui_app.h"

namespace pel::records {
namespace {

using test::app;

// Adds nothing to QLineEdit, so only its dynamic type can make the difference in the test.
class DerivedLineEdit : public QLineEdit {};

TEST(EditColors, ExactClassesTakeTheColourOthersKeepTheirs) {
  app();
  ui::TDFDStrEdit bound;
  QLineEdit plain;
  QTextEdit memo;
  ui::TDFDYesNoEdit yes_no;
  QPushButton button;
  DerivedLineEdit derived;
  for (QWidget* w : std::initializer_list<QWidget*>{&bound, &plain, &memo, &yes_no, &button, &derived})
    ui::SetEditColor(w, ui::kFocusedEditable);
  ui::SetEditColor(nullptr, ui::kFocusedEditable);
  for (QWidget* w : std::initializer_list<QWidget*>{&bound, &plain, &memo, &yes_no})
    EXPECT_EQ(w->palette().color(QPalette::Base), ui::kFocusedEditable) << typeid(*w).name();
  for (QWidget* w : std::initializer_list<QWidget*>{&button, &derived})
    EXPECT_NE(w->palette().color(QPalette::Base), ui::kFocusedEditable) << typeid(*w).name();
}

}  // namespace
}  // namespace pel::records
