#include "ui/app/app_minimise.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "ui/tests/qt_test_app.h"

namespace {

// Only the forms that ask for it take the program down; any other window
// minimises alone, as usual.
TEST(AppMinimise, OnlyAFormThatAskedTakesTheOthersDown) {
  qt_test_app();
  QWidget form, plain, other;
  ui::MinimiseApplicationWith(&form);
  ui::MinimiseApplicationWith(&form);  // asking twice changes nothing
  for (QWidget* w : {&form, &plain, &other}) w->show();

  plain.showMinimized();
  EXPECT_FALSE(form.isMinimized());
  EXPECT_FALSE(other.isMinimized());

  plain.showNormal();
  form.showMinimized();
  EXPECT_TRUE(plain.isMinimized());
  EXPECT_TRUE(other.isMinimized());

  form.showNormal();
  EXPECT_FALSE(plain.isMinimized());
  EXPECT_FALSE(other.isMinimized());
}

// A window the user had minimised himself before stays down when the program
// comes back; so does one restored on its own (then the group is gone).
TEST(AppMinimise, RestoreBringsBackOnlyTheWindowsThatWentDownTogether) {
  qt_test_app();
  QWidget form, already_down, other;
  ui::MinimiseApplicationWith(&form);
  for (QWidget* w : {&form, &already_down, &other}) w->show();
  already_down.showMinimized();

  form.showMinimized();
  other.showNormal();  // from the taskbar
  EXPECT_FALSE(form.isMinimized());
  EXPECT_TRUE(already_down.isMinimized());

  // A window deleted while minimised with the others does no harm.
  auto* gone = new QWidget;
  gone->show();
  form.showMinimized();
  EXPECT_TRUE(gone->isMinimized());
  delete gone;
  form.showNormal();
  EXPECT_FALSE(other.isMinimized());
}

}  // namespace
