// The key-file import window: its settings kept between openings, the
// question before a missing folder is made, and the import's log.
#include "printtemplates/forms/U_QJKIMP.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "core/archive/digests.h"
#include "core/ini/ini_file.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "printtemplates/StoredReports.h"
#include "testsupport/fixtures/TempDir.h"

using namespace pel::printtemplates;

namespace {
QApplication& App() {
  static int argc = 1;
  static char name[] = "qjk_import_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
}  // namespace

TEST(QJKImportWindow, ImportsFromTheChosenFolderAndKeepsItsSettings) {
  App();
  pel::testsupport::TempDir dir;
  const pel::core::CipherSettings saved = pel::core::GetCipherSettings();
  pel::core::CipherSettings s = saved;
  s.container_key = "QwErTyUiOpAsDfGh";
  pel::core::SetCipherSettings(s);
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = h.get();
  platform::ScopedDialogHost guard(std::move(h));
  const std::string folder = dir.make_dir("klice");
  SaveKeyFile(folder + "eva.QJK", "Eva", "EVA@firma.cz", "heslo");
  const std::string ini = dir.path() + "Pelmora.INI";
  std::vector<std::string> stored;
  KeyImportEmployees employees;
  employees.list = {{"Malá Eva", "7", "eva@firma.cz", ""}};
  employees.store = [&](std::size_t, const std::string& key) {
    stored.push_back(key);
    return true;
  };
  {
    TQJKImportF form(employees, ini);
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("EdDirectory"));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->text().isEmpty());
    edit->setText(QString::fromStdString(folder));
    form.findChild<QCheckBox*>(QStringLiteral("ChBOverride"))->setChecked(true);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    EXPECT_EQ(stored, (std::vector<std::string>{pel::core::Md5Hex("heslo")}));
    EXPECT_EQ(form.findChild<QPlainTextEdit*>(QStringLiteral("MemInfo"))->toPlainText(),
              QStringLiteral("Malá Eva Os.čis.: 7 - Nastaveno Heslo\nNalezeno souborů pro import :1"));
  }
  pel::core::IniFile read;
  ASSERT_TRUE(read.Load(ini));
  EXPECT_EQ(read.ReadString("LOADQJKSET", "DIR", ""), folder);
  EXPECT_TRUE(read.ReadBool("LOADQJKSET", "CHOVERRIDE", false));

  TQJKImportF again(employees, ini);
  auto* edit = again.findChild<QLineEdit*>(QStringLiteral("EdDirectory"));
  EXPECT_EQ(edit->text().toStdString(), folder);
  edit->setText(QString::fromStdString(dir.path() + "nova"));
  host->queue_answer(platform::Answer::Yes);
  again.EdDirectoryExit();
  EXPECT_TRUE(host->saw("Nastavená složka " + dir.path() + "nova neexistuje.\n\rChcete ji založit ? "));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "nova"));
  pel::core::SetCipherSettings(saved);
}
