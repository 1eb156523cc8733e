#include <gtest/gtest.h>

#include <QApplication>

#include "qt_test_app.h"
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/dialogs/MessageForm.h"
#include "ui/dialogs/qt_dialog_host.h"
#include "core/app/owned_message_box.h"
#include "platform/dialogs/message_owner.h"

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

// A message of a control stands over that control's window and on top of
// it; one whose widget is gone goes over the active window.
TEST(QtDialogHost, AnOwnedMessageStandsOverItsControlsWindow) {
  app();
  QWidget window;
  auto* inner = new QWidget(&window);
  auto* control = new QPushButton(inner);
  {
    const platform::ScopedMessageOwner owner(static_cast<QWidget*>(control));
    auto box = ui::make_message_box(Message{"Kovra info :", "Uloženo", 'I'}, Buttons::Ok, Answer::Ok);
    EXPECT_EQ(box->parentWidget(), &window);
    EXPECT_TRUE(box->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }
  int gone = 0;
  const platform::ScopedMessageOwner owner(&gone);
  auto box = ui::make_message_box(Message{"Kovra info :", "Uloženo", 'I'}, Buttons::Ok, Answer::Ok);
  EXPECT_EQ(box->parentWidget(), QApplication::activeWindow());
}

// Right after a window closed none is active yet: the program's one
// window shown owns the box, so that the focus comes back to it when the
// box closes; with two shown the box cannot tell whose it is and has no
// owner.
TEST(QtDialogHost, WithNoWindowActiveTheOneShownOwnsTheMessage) {
  app();
  for (const bool second_shown : {false, true}) {
    SCOPED_TRACE(second_shown ? "two windows shown" : "one window shown");
    QWidget window, other;
    window.show();
    if (second_shown) other.show();
    // Shown, not yet activated by the window system: its events wait.
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    auto box = ui::make_message_box(Message{"Info", "Zahájení nového měsíce proběhlo úspěšně", 'I'}, Buttons::Ok, Answer::Ok);
    auto form = ui::make_inform_form(Message{"Info", "Zahájení nového měsíce proběhlo úspěšně", 'I'}, Buttons::Ok, Answer::Ok);
    EXPECT_EQ(box->parentWidget(), second_shown ? nullptr : &window);
    EXPECT_EQ(form->parentWidget(), second_shown ? nullptr : &window);
  }
}

// The payroll's own call: a box owned by a control is shown over the
// control's window.
TEST(QtDialogHost, AnOwnedInfoBoxIsShownOverTheControlsWindow) {
  app();
  platform::ScopedDialogHost host(std::make_unique<ui::QtDialogHost>());
  QWidget window;
  auto* control = new QPushButton(&window);
  window.show();
  QWidget* parent = nullptr;
  QString title;
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      parent = box->parentWidget();
      title = box->windowTitle();
      box->button(QMessageBox::Ok)->click();
    }
  });
  EXPECT_TRUE(pel::core::ShowInfoBoxOwned("Uloženo", static_cast<QWidget*>(control), 'I'));
  EXPECT_EQ(parent, &window);
  EXPECT_EQ(title, QString("Kovra info :"));
}
