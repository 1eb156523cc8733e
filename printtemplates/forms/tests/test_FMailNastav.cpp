#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "core/archive/digests.h"
#include "printtemplates/forms/FMailNastav.h"
#include "testsupport/fixtures/recording_dialog_host.h"

#include "core/archive/signatures.h"
#include "samples/TempDir.h"

namespace pel::printtemplates {
namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "test";
  static char* argv[] = {name, nullptr};
  if (!qApp) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QCoreApplication::instance());
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct MailSettingsWindow : ::testing::Test {
  MailSettingsWindow() {
    App();
    host = new platform::RecordingDialogHost();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::unique_ptr<platform::DialogHost>(host));
    saved = core::GetCipherSettings();
    core::CipherSettings c = saved;
    c.container_key = "QwErTyUiOpAsDfGh";
    core::SetCipherSettings(c);
    set_dir = dir.path() + "Set/";
  }
  ~MailSettingsWindow() override { core::SetCipherSettings(saved); }
  template <class T>
  T* find(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
  }
  samples::TempDir dir;
  std::string set_dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
  core::CipherSettings saved;
};

TEST_F(MailSettingsWindow, OnlyWhatUlozitTookIsKeptAndWritten) {
  {
    TFmEmailNastav w(set_dir, 3);
    auto* server = find<QLineEdit>(w, "EdSmtpServer");
    auto* save = find<QPushButton>(w, "BtnUlozit2");
    EXPECT_FALSE(save->isEnabled());
    server->setText(QStringLiteral("smtp.firma.cz"));
    find<QCheckBox>(w, "ChbUseSsl")->setChecked(true);
    find<QLineEdit>(w, "EdPassword")->setText(QStringLiteral("Tajné"));
    EXPECT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(w.Record().SmtpServer, "smtp.firma.cz");
    // A change closed with "Zavřít" does not reach the record.
    server->setText(QStringLiteral("jiny.cz"));
    QTest::mouseClick(find<QPushButton>(w, "BtnZavrit"), Qt::LeftButton);
    EXPECT_EQ(w.Record().SmtpServer, "smtp.firma.cz");
    w.show();  // the next showing fills the controls from the record
    EXPECT_EQ(server->text(), QStringLiteral("smtp.firma.cz"));
  }
  TFmEmailNastav again(set_dir, 3);
  EXPECT_EQ(again.Record().SmtpServer, "smtp.firma.cz");
  EXPECT_TRUE(again.Record().UseSsl);
  EXPECT_EQ(again.Record().Password, "Tajné");
  EXPECT_EQ(slurp(services::mail::EmailSettingsPath(set_dir, 3)).find("Tajn"), std::string::npos);
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(MailSettingsWindow, TheEditsPopupMenuCutsCopiesAndPastes) {
  TFmEmailNastav w(set_dir, 3);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  auto* server = find<QLineEdit>(w, "EdSmtpServer");
  auto* port = find<QLineEdit>(w, "EdSmtpPort");
  // Right-clicks the edit and clicks the item of the pop-up menu.
  const auto choose = [](QLineEdit* e, const char* item) {
    const QPoint at = e->rect().center();
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, e->mapToGlobal(at));
    QApplication::sendEvent(e, &right);
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    QAction* chosen = nullptr;
    for (QAction* a : popup->actions())
      if (a->text() == QString::fromUtf8(item)) chosen = a;
    ASSERT_NE(chosen, nullptr) << item;
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
  };
  server->setFocus();
  QTest::keyClicks(server, QStringLiteral("smtp.firma.cz"));
  server->selectAll();
  choose(server, "&Kopírovat");
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("smtp.firma.cz"));
  port->setFocus();
  port->selectAll();
  QTest::keyClicks(port, QStringLiteral("587"));
  port->selectAll();
  choose(port, "Vyjmou&t");
  EXPECT_EQ(port->text(), QString());
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("587"));
  server->end(false);
  choose(server, "&Vložit");
  EXPECT_EQ(server->text(), QStringLiteral("smtp.firma.cz587"));
}

TEST_F(MailSettingsWindow, ADamagedFileIsReportedAndKeptWhenTheWindowGoes) {
  std::filesystem::create_directories(set_dir);
  const std::string path = services::mail::EmailSettingsPath(set_dir, 3);
  const std::string damaged = std::string("\x03\x00srv\x02\x00", 7) + "25";  // cut inside item 3
  std::ofstream(path, std::ios::binary) << damaged + std::string("\x09\x00", 2);
  const std::string before = slurp(path);
  { TFmEmailNastav w(set_dir, 3); }
  EXPECT_TRUE(host->saw("Chyba při načítání nastavovacích parametrů !!!"));
  EXPECT_EQ(slurp(path), before);
}

// The pass phrase is the mail module's setting: the window reads it from
// Mail.ini of the settings folder keeps the digest of the phrase; none set
// (the installed state), a value that is no digest, or the digest of a text
// that is not nine lower-case letters lets no text switch the mode on.
TEST_F(MailSettingsWindow, TheTestModeShowsTheSecretsOnlyForThePassPhraseOfTheSettings) {
  struct Step {
    const char* entered;
    bool on;
  };
  struct Case {
    std::optional<std::string> setting;  // none: no Mail.ini at all
    std::vector<Step> steps;
  };
  const std::string digest = core::Sha256HexOfBytes("abcdefghi");
  std::string lower_digest = digest;
  for (char& ch : lower_digest) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const std::vector<Case> cases = {
      {digest, {{"abcdefghi", true}, {"abcdefghx", false}, {"abcdefghi", true}, {"", false}}},
      {lower_digest, {{"abcdefghi", true}}},
      {std::nullopt, {{"abcdefghi", false}, {"", false}}},
      {"", {{"", false}, {"abcdefghi", false}}},
      // The phrase itself is no digest: the file never opens the mode with it.
      {"abcdefghi", {{"abcdefghi", false}}},
      {core::Sha256HexOfBytes("Abcdefghi"), {{"Abcdefghi", false}}},
      {core::Sha256HexOfBytes("abcdefgh"), {{"abcdefgh", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting ? *c.setting : "(no file)");
    std::filesystem::create_directories(set_dir);
    std::filesystem::remove(set_dir + services::mail::kMailModuleSettingsFile);
    if (c.setting)
      std::ofstream(set_dir + services::mail::kMailModuleSettingsFile, std::ios::binary)
          << "[Mail]\r\nTestModePassPhraseSha256=" << *c.setting << "\r\n";
    TFmEmailNastav w(set_dir, 3);
    auto* secret = find<QLineEdit>(w, "EdClientSecret");
    auto* refresh = find<QLineEdit>(w, "EdRefreshToken");
    for (const Step& step : c.steps) {
      SCOPED_TRACE(step.entered);
      host->queue_text(std::string(step.entered));
      w.AskTestMode();
      EXPECT_EQ(TFmEmailNastav::TestMode(), step.on);
      EXPECT_EQ(secret->echoMode(), step.on ? QLineEdit::Normal : QLineEdit::Password);
      EXPECT_EQ(refresh->echoMode(), secret->echoMode());
    }
  }
  EXPECT_FALSE(TFmEmailNastav::TestMode());
}

}  // namespace
}  // namespace pel::printtemplates
