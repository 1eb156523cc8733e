// Table "W67T" of the table dispatcher: the view choice form ("Výběrová
// tabulka") shown maximised and modal, once; the dispatcher returns to its
// caller when the form is closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <functional>

#include "mainwindow/engine/TableDispatch.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/TVybtab.h"
#include "tableview/forms/TableScreens.h"
#include "ui/tests/qt_test_app.h"

namespace {

TEST(SelectionTable, TheDispatchersTableW67TShowsTheViewChoiceFormUntilItIsClosed) {
  (void)qt_test_app();
  pel::tableview::ClearTableFormOpeners();
  pel::tableview::RegisterTableScreens();
  int shown = 0;
  bool maximised = false, modal = false;
  // Each showing is closed as soon as it is up; a second one would count.
  QObject guard;
  std::function<void()> close_when_shown = [&] {
    auto* form = qobject_cast<pel::tableview::TVybtab*>(QApplication::activeModalWidget());
    if (form == nullptr || !form->isVisible()) return QTimer::singleShot(10, &guard, close_when_shown);
    ++shown;
    maximised = form->windowState().testFlag(Qt::WindowMaximized);
    modal = form->isModal();
    form->reject();
  };
  QTimer::singleShot(0, &guard, close_when_shown);
  const pel::mainwindow::TTableRow& row = pel::mainwindow::TableRowOf(66);
  pel::mainwindow::DispatchTableForm(66, false, "", 0, nullptr, nullptr, -1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(maximised);
  EXPECT_TRUE(modal);
  EXPECT_TRUE(row.once);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "back at the caller, no form left open";
  pel::tableview::ClearTableFormOpeners();
}

}  // namespace
