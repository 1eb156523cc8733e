/*
 * Checks the exit dialog, whose captions, visible buttons and title depend on a version number.
 * Most tests build TOdchodPar directly, while the last one goes through RunExitDialog with a
 * request. Choice() holds the code of the way out once exec() has returned, so clicks are queued
 * with a zero timer before the modal loop starts. App() runs first, since widgets need an
 * application object.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "tableview/forms/SaveDial.h"
#include "tableview/forms/tests/test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using pel::tableview::TExitDialogRequest;
using pel::tableview::TOdchodPar;

namespace {


QString T(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(TOdchodPar, CaptionsFollowTheVersion) {
  App();
  struct Case {
    int version;
    bool save_enabled;
    const char* main;  // nullptr: hidden
    const char* save;  // nullptr: hidden
    const char* dont_save;
    const char* storno;
    const char* title;
  };
  // Negative versions lack the main button, and -4 also hides the save button, which leaves a
  // plain yes/no question. The trailing spaces belong to the captions, because the texts are
  // compared exactly.
  const Case cases[] = {
      {1, true, "&Přihrát do souboru položek", "&Uložit ", "&Neukládat/Znovu načíst ", "&Storno",
       "Změna editace formuláře "},
      {2, true, "&Přihrát do souboru položek/Odejít", "&Uložit /Odejít", "&Neukládat /Odejít",
       "&Storno", ""},
      {2, false, "&Přihrát do souboru položek/Odejít", "&Uložit /Odejít", "Odejít", "&Storno", ""},
      {-1, true, nullptr, "&Uložit ", "&Neukládat/Znovu načíst ", "&Storno",
       "Změna editace formuláře "},
      {-2, true, nullptr, "&Uložit /Odejít", "&Neukládat /Odejít", "&Storno", ""},
      {-3, true, nullptr, "&Uložit ", "&Neukládat ", "&Storno", ""},
      {-4, true, nullptr, nullptr, "Ano", "Ne", ""},
  };
  for (const Case& c : cases) {
    TOdchodPar d(nullptr, c.version, c.save_enabled, true, true, "položek", "Formulář");
    d.show();
    SCOPED_TRACE(c.version);
    EXPECT_EQ(d.LbHlavicka->text(), T("Formulář"));
    EXPECT_EQ(d.BtMain->isVisible(), c.main != nullptr);
    if (c.main) {
      EXPECT_EQ(d.BtMain->text(), T(c.main));
    }
    EXPECT_EQ(d.BtLeavSave->isVisible(), c.save != nullptr);
    if (c.save) {
      EXPECT_EQ(d.BtLeavSave->text(), T(c.save));
    }
    // The enabled state is checked for hidden buttons too: version -4 hides BtLeavSave, yet it
    // must still report enabled.
    EXPECT_EQ(d.BtLeavSave->isEnabled(), c.save_enabled);
    EXPECT_EQ(d.BtLeaveDontSave->text(), T(c.dont_save));
    EXPECT_EQ(d.BtStorno->text(), T(c.storno));
    EXPECT_EQ(d.windowTitle(), T(c.title));
    d.close();
  }
  // Version -2 has an empty title of its own, so the text seen here can come only from the last
  // argument.
  TOdchodPar captioned(nullptr, -2, true, true, false, "", "H", "Vlastní");
  EXPECT_EQ(captioned.windowTitle(), T("Vlastní"));
}

TEST(TOdchodPar, EachWayOutGivesItsCode) {
  App();
  struct Case {
    const char* button;  // nullptr: Esc; "close": the window's close button
    int version;
    int code;
  };
  const Case cases[] = {{"BtLeavSave", -2, 106}, {"BtLeaveDontSave", -2, 107},
                        {"BtMain", 2, 108},      {"BtStorno", -2, 0},
                        {"BtLeaveDontSave", -4, 107}, {"BtStorno", -4, 0},
                        {nullptr, -2, 0},        {"close", -1, 0}};
  for (const Case& c : cases) {
    TOdchodPar d(nullptr, c.version, true, true, true, "x", "Formulář");
    // Before any choice the code is -1, which stays distinct from the 0 that BtStorno, Esc and the
    // close button give.
    EXPECT_EQ(d.Choice(), -1);
    QTimer::singleShot(0, &d, [&] {
      if (!c.button) {
        QTest::keyClick(&d, Qt::Key_Escape);
      } else if (std::string(c.button) == "close") {
        d.close();
      } else {
        QTest::mouseClick(d.findChild<QPushButton*>(c.button), Qt::LeftButton);
      }
    });
    d.exec();
    EXPECT_EQ(d.Choice(), c.code) << (c.button ? c.button : "Esc") << " " << c.version;
  }
}

TEST(TOdchodPar, UnknownVersionIsReportedAndKeepsTheDesignCaptions) {
  App();
  platform::ScopedDialogHost scoped(std::make_unique<platform::RecordingDialogHost>());
  // The scope has taken ownership of the host, so the test fetches it back through dialog_host().
  auto* host = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  TOdchodPar d(nullptr, 5, true, true, true, "", "H");
  EXPECT_EQ(host->texts(), "neplatna aVerze odchod formulare (unit saveDial) ");
  EXPECT_EQ(d.BtLeavSave->text(), T("&Uložit/..."));
  EXPECT_EQ(d.BtMain->text(), T("Zobrazený Text/..."));
}

TEST(TOdchodPar, RunsForTheEditCycle) {
  App();
  TExitDialogRequest r{2, false, true, true, "položek", "Dávku položek"};
  // RunExitDialog creates the dialog itself, so the queued step has to find it among the visible
  // top-level windows.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TOdchodPar*>(w); d && d->isVisible()) {
        EXPECT_FALSE(d->BtLeavSave->isEnabled());
        d->BtMain->click();
      }
  });
  EXPECT_EQ(pel::tableview::RunExitDialog(nullptr, r), 108);
}
