// The masked edit: what each mask position takes, the separator exchange,
// literal jumps, the empty time, validation on leaving and Esc.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/grid/XMask.h"
#include "ui/tests/qt_test_app.h"

using ui::EditMaskRules;
using ui::TCustomMaskEdit;

namespace {
// An edit on a shown window with the focus, as a user meets it.
struct AppFirst {
  AppFirst() { qt_test_app(); }
};
struct Shown : AppFirst {
  QWidget window;
  TCustomMaskEdit* edit;
  explicit Shown(const QString& mask) {
    edit = new TCustomMaskEdit(&window);
    edit->SetEditMask(mask);
    window.show();
    QApplication::setActiveWindow(&window);
    edit->setFocus();
  }
  ~Shown() { edit->setModified(false); }  // no validation as the window goes
  void type(const QString& keys) { QTest::keyClicks(edit, keys); }
};
}  // namespace

TEST(EditMaskRules, ParsesSaveFlagBlankAndPositions) {
  struct Case {
    const char* mask;
    int max_chars;
    bool save;
    char blank;
    const char* empty;
  } cases[] = {
      {"!99/99/0000;1;_", 10, true, '_', "__.__.____"},
      {"99:99;0;*", 5, false, '*', "**:**"},
      {"!999990", 6, true, '_', "______"},
      {"\\K9;0", 2, false, '_', "K_"},
      {">LL<ll", 4, true, '_', "____"},
  };
  for (const Case& c : cases) {
    const EditMaskRules r{QString::fromUtf8(c.mask)};
    EXPECT_EQ(r.MaxChars(), c.max_chars) << c.mask;
    EXPECT_EQ(r.MaskSave(), c.save) << c.mask;
    EXPECT_EQ(r.MaskBlank(), QLatin1Char(c.blank)) << c.mask;
    EXPECT_EQ(r.EmptyText(), QString::fromUtf8(c.empty)) << c.mask;
  }
}

TEST(EditMaskRules, ValuesAndFormatting) {
  const EditMaskRules time_saved(QStringLiteral("99:99;1;_"));
  EXPECT_EQ(time_saved.Value(QStringLiteral("12:3_")), QStringLiteral("12:3 "));
  const EditMaskRules time_plain(QStringLiteral("99:99;0;_"));
  EXPECT_EQ(time_plain.Format(QStringLiteral("1230")), QStringLiteral("12:30"));
  EXPECT_EQ(time_plain.Value(QStringLiteral("12:30")), QStringLiteral("1230"));
  const EditMaskRules right(QStringLiteral("!999990;0;_"));
  EXPECT_EQ(right.Format(QStringLiteral("42")), QStringLiteral("____42"));
  EXPECT_EQ(right.Value(QStringLiteral("____42")), QStringLiteral("42"));
  const EditMaskRules upper(QStringLiteral(">LL<l"));
  EXPECT_EQ(upper.CheckChar(0, QLatin1Char('a')), QLatin1Char('A'));
  EXPECT_EQ(upper.CheckChar(2, QLatin1Char('B')), QLatin1Char('b'));
  EXPECT_TRUE(upper.CheckChar(0, QLatin1Char('1')).isNull());
  EXPECT_EQ(EditMaskRules(QStringLiteral("0")).CheckChar(0, QLatin1Char(' ')), QLatin1Char(' '));
  EXPECT_EQ(EditMaskRules(QStringLiteral("#")).CheckChar(0, QLatin1Char('-')), QLatin1Char('-'));
}

TEST(TCustomMaskEdit, TypingByMaskPositions) {
  struct Case {
    const char* mask;
    const char* keys;
    const char* shown;
  } cases[] = {
      // A comma or full stop has no place in a digit-only mask.
      {"!999990;0;_", "1,2.3", "123___"},
      // A full stop becomes the comma of the mask and jumps past it.
      {"999,99;1;_", "12.5", "12_,5_"},
      {"999,99;1;_", "12,5", "12_,5_"},
      // ":" in the hours goes on to the minutes.
      {"99:99;1;_", "1:3", "1_:3_"},
      // A day or month of one digit, as people write it, takes its zero.
      {"!99/99/0000;1;_", "1.2.2026", "01.02.2026"},
      {"99/99/00;1;_", "1.2.26", "01.02.26"},
      // The separator typed after a full day or hour, where the cursor has
      // already gone past it, is that separator, not the next one.
      {"!99/99/0000;1;_", "10.02.2026", "10.02.2026"},
      {"!99/99/0000;1;_", "10.2.2026", "10.02.2026"},
      {"99:99;1;_", "12:30", "12:30"},
      {"LL", "a1b", "ab"},
  };
  for (const Case& c : cases) {
    Shown s(QString::fromUtf8(c.mask));
    s.edit->SetText(QString());
    s.edit->SetCursor(0);
    s.type(QString::fromUtf8(c.keys));
    EXPECT_EQ(s.edit->EditText(), QString::fromUtf8(c.shown)) << c.mask << " " << c.keys;
  }
}

// A date typed as people write it is that date once the edit is left, in
// the mask's own form; what is no date stays as typed for the validation.
TEST(TCustomMaskEdit, ADateTypedAsPeopleWriteItIsShownInItsOwnFormOnLeaving) {
  struct Case {
    const char* mask;
    const char* keys;
    const char* shown;
  } cases[] = {
      {"!99/99/0000;1;_", "1.2.2026", "01.02.2026"},
      {"!99/99/0000;1;_", "01.02.26", "01.02.2026"},
      {"!99/99/0000;1;_", "1.2.26", "01.02.2026"},
      {"!99/99/0000;1;_", "15.3.80", "15.03.1980"},
      {"!99/99/0000;1;_", "31.12.1999", "31.12.1999"},
      {"!99/99/0000;1;_", "1.2.", "01.02.____"},
      {"!99/99/0000;1;_", "1.2.2", "01.02.2___"},
      // Not a date of the calendar: left as typed.
      {"!99/99/0000;1;_", "31.2.26", "31.02.26__"},
      {"99/99/00;1;_", "1.2.26", "01.02.26"},
      {"99:99;1;_", "1:3", "1_:3_"},
  };
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  platform::ScopedDialogHost host(std::move(owned));
  for (const Case& c : cases) {
    Shown s(QString::fromUtf8(c.mask));
    s.edit->SetText(QString());
    s.edit->SetCursor(0);
    s.type(QString::fromUtf8(c.keys));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(s.edit, &out);
    EXPECT_EQ(s.edit->EditText(), QString::fromUtf8(c.shown)) << c.mask << " " << c.keys;
  }
}

TEST(TCustomMaskEdit, EmptyTimeStaysEmptyAndTimeValueIsShownWithItsSeparator) {
  Shown saved(QStringLiteral("99:99;1;_"));
  saved.edit->SetText(QString());
  EXPECT_EQ(saved.edit->text(), QString());
  EXPECT_EQ(saved.edit->Text(), QString());
  Shown plain(QStringLiteral("99:99;0;_"));
  plain.edit->SetText(QStringLiteral("1230"));
  EXPECT_EQ(plain.edit->text(), QStringLiteral("12:30"));
  EXPECT_EQ(plain.edit->Text(), QStringLiteral("1230"));
}

TEST(TCustomMaskEdit, LeavingWithABlankInARequiredDigitFailsAndEscRestores) {
  auto owned = std::make_unique<platform::RecordingDialogHost>();
  auto& rec = *owned;
  platform::ScopedDialogHost host(std::move(owned));
  Shown s(QStringLiteral("00;1;_"));
  s.edit->SetText(QStringLiteral("12"));
  s.edit->SetCursor(0);
  s.type(QStringLiteral(" "));
  EXPECT_EQ(s.edit->EditText(), QStringLiteral(" 2"));
  EXPECT_THROW(s.edit->ValidateEdit(), ui::EDBEditError);
  EXPECT_EQ(s.edit->CursorPos(), 0);

  // Enter reports the failure through the dialog host, with the edit's text.
  QTest::keyClick(s.edit, Qt::Key_Return);
  ASSERT_FALSE(rec.entries().empty());
  EXPECT_EQ(rec.entries().back().message.text, ui::kEDBEditErrorText);

  // Esc takes back what was typed since entering; a second Esc is not the edit's.
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(s.edit, &esc);
  EXPECT_TRUE(esc.isAccepted());
  EXPECT_EQ(s.edit->EditText(), QStringLiteral("12"));
  QKeyEvent esc2(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(s.edit, &esc2);
  EXPECT_FALSE(esc2.isAccepted());
}

// A message box over the edit's window takes the focus while it is shown;
// back in the window the edit is as it was left, its selected text typed
// over. Entering it from another control puts the caret on the first place.
TEST(TCustomMaskEdit, BackInItsWindowAfterABoxTheEditKeepsItsSelection) {
  Shown s(QStringLiteral("00;1;_"));
  s.edit->SetText(QStringLiteral("30"));
  s.edit->selectAll();
  QWidget box;
  box.show();
  QApplication::setActiveWindow(&box);
  QApplication::setActiveWindow(&s.window);
  ASSERT_TRUE(s.edit->hasFocus());
  EXPECT_EQ(s.edit->selectedText(), QStringLiteral("30"));
  s.type(QStringLiteral("27"));
  EXPECT_EQ(s.edit->EditText(), QStringLiteral("27"));
}

TEST(TCustomMaskEdit, DeleteBackspaceAndPaste) {
  Shown s(QStringLiteral("99:99;1;_"));
  s.edit->SetText(QStringLiteral("12:34"));
  s.edit->SetCursor(3);
  QTest::keyClick(s.edit, Qt::Key_Backspace);  // skips the colon back to the 2
  EXPECT_EQ(s.edit->EditText(), QStringLiteral("1_:34"));
  s.edit->SetCursor(4);
  QTest::keyClick(s.edit, Qt::Key_Delete);
  EXPECT_EQ(s.edit->EditText(), QStringLiteral("1_:3_"));

  QGuiApplication::clipboard()->setText(QStringLiteral("0915"));
  s.edit->SetCursor(0);
  s.edit->PasteFromClipboard();
  EXPECT_EQ(s.edit->EditText(), QStringLiteral("09:15"));
  QGuiApplication::clipboard()->setText(QStringLiteral("1x:45"));
  s.edit->SetCursor(0);
  s.edit->PasteFromClipboard();
  EXPECT_EQ(s.edit->EditText(), QStringLiteral("1_:45"));
}
