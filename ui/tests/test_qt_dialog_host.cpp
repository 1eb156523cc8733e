#include <gtest/gtest.h>

#include <QApplication>

#include "qt_test_app.h"
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/dialogs/qt_dialog_host.h"

using platform::Answer;
using platform::Buttons;
using platform::Message;

namespace {
QApplication& app() { return qt_test_app(); }

// Presses a button of the first message box that opens.
void press_when_shown(QMessageBox::StandardButton which, QString* seen_title,
                      QMessageBox::Icon* seen_icon) {
  QTimer::singleShot(0, [=] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        *seen_title = box->windowTitle();
        *seen_icon = box->icon();
        box->button(which)->click();
        return;
      }
    }
  });
}
}  // namespace

TEST(QtDialogHost, IconFollowsTheKindLetter) {
  app();
  struct Case { char kind; QMessageBox::Icon icon; };
  for (const Case c : {Case{'E', QMessageBox::Critical}, Case{'I', QMessageBox::Information},
                       Case{'Q', QMessageBox::Question}, Case{'W', QMessageBox::Warning},
                       Case{'x', QMessageBox::Warning}}) {
    auto box = ui::make_message_box(Message{"Kovra info :", "Text\rdruhý řádek", c.kind},
                                    Buttons::Ok, Answer::Ok);
    EXPECT_EQ(box->icon(), c.icon) << c.kind;
    EXPECT_EQ(box->windowTitle(), QString("Kovra info :"));
    EXPECT_EQ(box->text(), QString::fromUtf8("Text\ndruhý řádek"));
  }
}

TEST(QtDialogHost, QuestionReturnsThePressedButton) {
  app();
  ui::QtDialogHost host;
  QString title;
  QMessageBox::Icon icon{};
  press_when_shown(QMessageBox::No, &title, &icon);
  EXPECT_EQ(host.ask(Message{"Kovra info :", "Zkusit znovu?", 'Q'}, Buttons::YesNo, Answer::Yes),
            Answer::No);
  EXPECT_EQ(title, QString("Kovra info :"));
  EXPECT_EQ(icon, QMessageBox::Question);

  press_when_shown(QMessageBox::Ok, &title, &icon);
  host.show_message(Message{"Kovra info :", "Chyba zápisu", 'E'});
  EXPECT_EQ(icon, QMessageBox::Critical);
}
