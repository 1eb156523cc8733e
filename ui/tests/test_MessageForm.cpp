// The program's own message form: its buttons by name, the results of a
// click, the keyboard rules, which buttons each variant shows, and the
// layout that sizes the window to the text.
#include <gtest/gtest.h>

#include <QApplication>

#include "qt_test_app.h"
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/dialogs/MessageForm.h"
#include "ui/dialogs/qt_dialog_host.h"

using ui::TF_Informuj;

namespace {
QApplication& app() { return qt_test_app(); }

QPushButton* button(QWidget* form, const char* name) {
  return form->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Opens the form without blocking, clicks the named button and gives the result.
int click(TF_Informuj& form, const char* name) {
  form.setResult(-1);
  // open() shows the form and returns at once, unlike exec(), so the click is made by this same
  // call and the result is there to read right after it. A form can be opened again, which lets
  // one test click several of its buttons in turn.
  form.open();
  button(&form, name)->click();
  return form.result();
}

// Sends a key to the open form and gives its result (-1 while still open).
int press(TF_Informuj& form, int key) {
  form.setResult(-1);
  form.open();
  // The key goes to the form itself, not to the button that has the focus, so the form's own key
  // handling decides the answer; sendEvent returns only after it has been handled.
  QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(&form, &ev);
  const int r = form.isVisible() ? -1 : form.result();
  form.hide();
  return r;
}

// Left unscoped so that a case can be streamed into a failure message, where it shows as its
// number: 0 for Ok, 1 for YesNo, 2 for YesNoStorno, 3 for OkStorno.
enum Variant { Ok, YesNo, YesNoStorno, OkStorno };

std::unique_ptr<TF_Informuj> make(Variant v, const std::string& text = "Text",
                                  bool default_yes = true) {
  switch (v) {
    case Ok: return TF_Informuj::CreateOk(nullptr, "Titulek", text);
    case YesNo: return TF_Informuj::CreateYesNo(nullptr, "Titulek", text, default_yes);
    case YesNoStorno: return TF_Informuj::CreateYesNoStorno(nullptr, "Titulek", text, default_yes);
    case OkStorno: return TF_Informuj::CreateOkStorno(nullptr, "Titulek", text);
  }
  return nullptr;
}
}  // namespace

// The answer belongs to the variant, not to the button: b_Yes gives 1 where it reads OK and 6
// where it reads Ano, and b_No gives 7 as Ne but 2 as Storno. OkStorno hides b_Storno and cancels
// with b_No.
TEST(TF_Informuj, ButtonsOfEachVariantAndWhatAClickAnswers) {
  app();
  struct Case {
    Variant variant;
    bool yes_shown, no_shown, storno_shown;
    QString yes_text, no_text;
    int yes_result, no_result;
  };
  const std::vector<Case> cases = {
      {Ok, true, false, false, "OK", "Ne", 1, 7},
      {YesNo, true, true, false, "Ano", "Ne", 6, 7},
      {YesNoStorno, true, true, true, "Ano", "Ne", 6, 7},
      {OkStorno, true, true, false, "OK", "Storno", 1, 2},
  };
  for (const Case& c : cases) {
    auto f = make(c.variant);
    ASSERT_TRUE(button(f.get(), "b_Yes") && button(f.get(), "b_No") && button(f.get(), "b_Storno"));
    // isHidden() is asked because the form is not open yet: isVisible() would be false for every
    // button of an unshown window, hidden or not.
    EXPECT_EQ(!button(f.get(), "b_Yes")->isHidden(), c.yes_shown) << c.variant;
    EXPECT_EQ(!button(f.get(), "b_No")->isHidden(), c.no_shown) << c.variant;
    EXPECT_EQ(!button(f.get(), "b_Storno")->isHidden(), c.storno_shown) << c.variant;
    EXPECT_EQ(button(f.get(), "b_Yes")->text(), c.yes_text);
    EXPECT_EQ(button(f.get(), "b_No")->text(), c.no_text);
    EXPECT_EQ(button(f.get(), "b_Storno")->text(), QString("Storno"));
    EXPECT_EQ(click(*f, "b_Yes"), c.yes_result) << c.variant;
    if (c.no_shown) {
      EXPECT_EQ(click(*f, "b_No"), c.no_result) << c.variant;
    }
    if (c.storno_shown) {
      EXPECT_EQ(click(*f, "b_Storno"), 2) << c.variant;
    }
  }
}

TEST(TF_Informuj, KeyboardRules) {
  app();
  struct Case {
    Variant variant;
    bool default_yes;
    int key;
    int expected;  // -1: the form stays open
  };
  const std::vector<Case> cases = {
      {YesNo, false, Qt::Key_A, 6},        // "A" answers Ano even when Ne is the default
      {YesNo, true, Qt::Key_N, 7},
      {YesNo, false, Qt::Key_Return, 7},   // Enter presses the default (focused) button
      {YesNo, true, Qt::Key_Return, 6},
      {YesNo, true, Qt::Key_Escape, -1},   // no Storno: Escape does nothing
      {YesNoStorno, true, Qt::Key_Escape, 2},
      {Ok, true, Qt::Key_Escape, 1},
      {Ok, true, Qt::Key_A, -1},           // the button reads "OK", not "Ano"
      {OkStorno, true, Qt::Key_Escape, 2},
  };
  for (const Case& c : cases) {
    auto f = make(c.variant, "Text", c.default_yes);
    EXPECT_EQ(press(*f, c.key), c.expected) << c.variant << " key " << c.key;
  }
}

// Closing gives 2 even for YesNo, which shows no Storno button and ignores Escape, so whoever asks
// a plain yes or no question must expect this third answer.
TEST(TF_Informuj, CloseBoxAnswersStorno) {
  app();
  auto f = make(YesNo);
  f->open();
  f->close();
  EXPECT_EQ(f->result(), 2);
}

// Widths here are 9 for each character of the longest line plus 42, unless the variant's minimum
// is larger; heights are 21 for each line plus five more rows of 21. For one line that is (1 + 5)
// * 21 = 126.
TEST(TF_Informuj, LaysTheTextOutLineByLineAndSizesItself) {
  app();
  // An empty text: one empty line, the variant's minimum width.
  auto empty = make(YesNo, "");
  EXPECT_EQ(empty->LineCount(), 1);
  EXPECT_EQ(empty->WindowWidth(), empty->MinWidth());
  EXPECT_EQ(empty->MinWidth(), 213);
  EXPECT_EQ(empty->WindowHeight(), 6 * 21);

  auto two = make(Ok, "Prvni\rDruha radka");
  ASSERT_EQ(two->LineCount(), 2);
  auto* l0 = two->findChild<QLabel*>("L_InfoText_0");
  auto* l1 = two->findChild<QLabel*>("L_InfoText_1");
  ASSERT_TRUE(l0 && l1);
  EXPECT_EQ(l0->text(), QString("Prvni"));
  EXPECT_EQ(l1->text(), QString("Druha radka"));
  EXPECT_EQ(l0->y(), 22);
  EXPECT_EQ(l1->y(), 43);
  // "Druha radka" is the longest line with 11 characters: 9 * 11 + 42 = 141. The labels stand one
  // row apart, 22 + 21 = 43.
  EXPECT_EQ(two->TextWidth(), 141);
  EXPECT_EQ(l0->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

  // A long text of many lines: the window grows with the longest line and
  // the number of lines, the labels span it and the buttons sit below them.
  std::string text;
  const std::string longest(60, 'x');
  // Each of the twelve pieces ends in a carriage return, which separates the lines, and the last
  // line has none, which makes 13; the eighth is the 60 characters that set the width, 9 * 60 + 42
  // = 582.
  for (int i = 0; i < 12; ++i) text += (i == 7 ? longest : "řádek " + std::to_string(i)) + "\r";
  text += "poslední";
  auto big = make(YesNoStorno, text);
  EXPECT_EQ(big->LineCount(), 13);
  EXPECT_EQ(big->WindowWidth(), 9 * 60 + 42);
  EXPECT_EQ(big->WindowHeight(), (13 + 5) * 21);
  EXPECT_EQ(big->width(), big->WindowWidth());
  for (int i = 0; i < 13; ++i) {
    auto* l = big->findChild<QLabel*>(QString("L_InfoText_%1").arg(i));
    ASSERT_TRUE(l) << i;
    EXPECT_EQ(l->x(), 1);
    EXPECT_EQ(l->width(), big->WindowWidth() - 2);
  }
  const int top = 15 * 21;
  // The space left by three buttons of 75 is split into four gaps, in whole numbers: (582 - 225) /
  // 4 = 89. The buttons start at 89, 253 and 417, on the row at 315.
  const int first = (big->WindowWidth() - 3 * 75) / 4;
  EXPECT_EQ(button(big.get(), "b_Yes")->pos(), QPoint(first, top));
  EXPECT_EQ(button(big.get(), "b_No")->pos(), QPoint(2 * first + 75, top));
  EXPECT_EQ(button(big.get(), "b_Storno")->pos(), QPoint(3 * first + 150, top));
  EXPECT_GE(big->height(), top + button(big.get(), "b_Yes")->height());

  // The title bar's excess height is added to the window height.
  auto tall = TF_Informuj::CreateOk(nullptr, "T", "", 7);
  EXPECT_EQ(tall->WindowHeight(), 7 + 6 * 21);
  EXPECT_EQ(tall->WindowWidth(), 117);
}

TEST(TF_Informuj, OwnCaptions) {
  app();
  auto two = TF_Informuj::CreateTwoCaptions(nullptr, "T", "t", "Tiskárna", "Soubor", false);
  EXPECT_EQ(button(two.get(), "b_Yes")->text(), QString::fromUtf8("Tiskárna"));
  // The width counts characters, not bytes: "Tiskárna" has 8 letters, though 9 bytes in UTF-8, and
  // gets 72.
  EXPECT_EQ(button(two.get(), "b_Yes")->width(), 9 * 8);
  EXPECT_EQ(button(two.get(), "b_No")->width(), 9 * 6);
  EXPECT_EQ(press(*two, Qt::Key_Return), 7);

  // Three captions, as the question with "Ano všem" asks them.
  platform::Message m{"T", "t", 'Q', platform::MessageStyle::InformForm};
  // Captions go to b_Yes, b_No and b_Storno in that order and change nothing about the answers:
  // "Ne" lands on b_Storno, so it gives 2 and not 7.
  m.button_captions = {"Ano", "Ano všem", "Ne"};
  auto all = ui::make_inform_form(m, platform::Buttons::YesNoCancel, platform::Answer::Yes);
  EXPECT_EQ(button(all.get(), "b_No")->text(), QString::fromUtf8("Ano všem"));
  EXPECT_EQ(button(all.get(), "b_Storno")->text(), QString("Ne"));
  EXPECT_EQ(click(*all, "b_No"), 7);
  EXPECT_EQ(click(*all, "b_Storno"), 2);
  EXPECT_EQ(press(*all, Qt::Key_Escape), -1);  // no button reads "Storno"

  m.button_captions = {"Pokračovat"};
  auto one = ui::make_inform_form(m, platform::Buttons::Ok, platform::Answer::Ok);
  EXPECT_EQ(button(one.get(), "b_Yes")->text(), QString::fromUtf8("Pokračovat"));
}

TEST(QtDialogHost, FormStyleMessagesShowTheForm) {
  app();
  ui::QtDialogHost host;
  QString seen;
  // ask() does not return until the form is answered, so the click has to be queued before the
  // call; the zero timer fires once the form's event loop runs. It looks the form up among the
  // top-level windows, since the host makes it and hands out no pointer.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TF_Informuj*>(w); f && f->isVisible()) {
        seen = f->windowTitle();
        button(f, "b_Storno")->click();
      }
  });
  const platform::Message m{"Dotaz", "Uložit změny?", 'Q', platform::MessageStyle::InformForm};
  EXPECT_EQ(host.ask(m, platform::Buttons::YesNoCancel, platform::Answer::Yes),
            platform::Answer::Cancel);
  EXPECT_EQ(seen, QString("Dotaz"));

  QString second;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TF_Informuj*>(w); f && f->isVisible()) {
        second = button(f, "b_No")->text();
        button(f, "b_No")->click();
      }
  });
  platform::Message own = m;
  own.button_captions = {"Ano", "Ano všem", "Ne"};
  EXPECT_EQ(static_cast<int>(host.ask(own, platform::Buttons::YesNoCancel, platform::Answer::Yes)), 7);
  EXPECT_EQ(second, QString::fromUtf8("Ano všem"));
}

TEST(QtDialogHost, OwnCaptionsNameTheButtonsOfEitherStyle) {
  app();
  platform::Message m{"Tisk", "Kam?", 'Q', platform::MessageStyle::InformForm};
  m.button_captions = {"Tiskárna", "Soubor"};
  m.size_buttons_to_captions = true;
  auto sized = ui::make_inform_form(m, platform::Buttons::YesNo, platform::Answer::No);
  EXPECT_EQ(button(sized.get(), "b_Yes")->text(), QString::fromUtf8("Tiskárna"));
  EXPECT_EQ(button(sized.get(), "b_Yes")->width(), 9 * 8);
  EXPECT_EQ(press(*sized, Qt::Key_Return), 7);  // the second is the default

  // The same two captions without fitted widths, now over OkCancel: "Soubor" still names b_No, but
  // its click answers 2, as the Storno of that pair does.
  m.size_buttons_to_captions = false;
  auto standard = ui::make_inform_form(m, platform::Buttons::OkCancel, platform::Answer::Ok);
  EXPECT_EQ(button(standard.get(), "b_Yes")->text(), QString::fromUtf8("Tiskárna"));
  EXPECT_EQ(button(standard.get(), "b_No")->text(), QString("Soubor"));
  EXPECT_EQ(click(*standard, "b_No"), 2);

  m.style = platform::MessageStyle::SystemBox;
  auto box = ui::make_message_box(m, platform::Buttons::YesNo, platform::Answer::Yes);
  EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QString::fromUtf8("Tiskárna"));
  EXPECT_EQ(box->button(QMessageBox::No)->text(), QString("Soubor"));
}
