// The key-file import window: its settings kept between openings, the
// question before a missing folder is made, and the import's log.
#include "printtemplates/forms/U_QJKIMP.h"
#include "testsupport/main/test_dirs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "core/archive/digests.h"
#include "core/ini/ini_file.h"
#include "core/ini/ini_lock.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/StoredReports.h"
#include "core/text/S_STR.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/concurrent_rounds.h"
#include "testsupport/fixtures/period_files_fixture.h"

using namespace pel::printtemplates;

namespace {
// Qt allows one QApplication per process and needs it before the first widget. The static pointer
// builds it on the first call, and later calls return the same object. QApplication keeps a
// reference to argc and uses argv for as long as it lives, so both are static too.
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
  pel::samples::TempDir dir;
  // The cipher settings are shared by the whole process, so the old ones are kept here and put
  // back as the last step of the test.
  const pel::core::CipherSettings saved = pel::core::GetCipherSettings();
  pel::core::CipherSettings s = saved;
  s.container_key = "QwErTyUiOpAsDfGh";
  s.key_file_key = "instalace-5d0c8e2a71b4f936";
  pel::core::SetCipherSettings(s);
  auto h = std::make_unique<platform::RecordingDialogHost>();
  // The raw pointer is taken before the move because the guard owns the host from then on. It can
  // be used only while the guard lives.
  platform::RecordingDialogHost* host = h.get();
  platform::ScopedDialogHost guard(std::move(h));
  const std::string folder = dir.make_dir("klice");
  // The address is in upper case here and in lower case in the employee list below, so the key
  // that reaches store also shows that the match ignores case.
  SaveKeyFile(folder + "eva.QJK", "Eva", "EVA@firma.cz", "heslo");
  const std::string ini = dir.path() + "Pelmora.INI";
  std::vector<std::string> stored;
  KeyImportEmployees employees;
  employees.list = {{"Malá Eva", "7", "eva@firma.cz", ""}};
  // Collects the keys in place of writing them anywhere. The true it returns reports success,
  // which the log line "Nastaveno Heslo" then reflects.
  employees.store = [&](std::size_t, const std::string& key) {
    stored.push_back(key);
    return true;
  };
  {
    // The inner block destroys the window before the settings file is loaded below, so whatever
    // the window writes on its way out is on disk by then.
    TQJKImportF form(employees, ini);
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("EdDirectory"));
    ASSERT_TRUE(edit);
    EXPECT_TRUE(edit->text().isEmpty());
    edit->setText(QString::fromStdString(folder));
    form.findChild<QCheckBox*>(QStringLiteral("ChBOverride"))->setChecked(true);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Button1")), Qt::LeftButton);
    // The employee gets the MD5 digest of the password in hex, not the password itself.
    EXPECT_EQ(stored, (std::vector<std::string>{pel::core::Md5Hex("heslo")}));
    EXPECT_EQ(form.findChild<QPlainTextEdit*>(QStringLiteral("MemInfo"))->toPlainText(),
              QStringLiteral("Malá Eva Os.čis.: 7 - Nastaveno Heslo\nNalezeno souborů pro import :1"));
  }
  pel::core::IniFile read;
  ASSERT_TRUE(read.Load(ini));
  EXPECT_EQ(read.ReadString("LOADQJKSET", "DIR", ""), folder);
  EXPECT_TRUE(read.ReadBool("LOADQJKSET", "CHOVERRIDE", false));

  // A second window on the same settings file must come up with the folder the first one was
  // given.
  TQJKImportF again(employees, ini);
  auto* edit = again.findChild<QLineEdit*>(QStringLiteral("EdDirectory"));
  EXPECT_EQ(edit->text().toStdString(), folder);
  edit->setText(QString::fromStdString(dir.path() + "nova"));
  // The question is asked inside EdDirectoryExit, so its answer has to be queued before the call.
  host->queue_answer(platform::Answer::Yes);
  again.EdDirectoryExit();
  EXPECT_TRUE(host->saw("Nastavená složka " + dir.path() + "nova neexistuje.\n\rChcete ji založit ? "));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() + "nova"));
  pel::core::SetCipherSettings(saved);
}

// The program's settings file is shared by the users of the installation:
// closing the window, round after round, must not put back an older value
// of a key another user's save changed a moment before.
TEST(QJKImportWindow, ClosingTheWindowNeverUndoesAnotherUsersSettings) {
  App();
  pel::samples::TempDir dir;
  const std::string ini = dir.path() + "Pelmora.INI";
  constexpr int kSaves = 40;
  // Writer 0 opens and closes the window, writer 1 saves a key of its own in another section of
  // the same file. Each gets its round function from its index u, and the two run at the same
  // time.
  EXPECT_EQ(pel::testsupport::RunWritersAtOnce(
                2, kSaves,
                [&](int u) -> pel::testsupport::RoundWriter {
                  if (u == 0)
                    return [&](int i) {
                      // The window lives for one round and goes away at the return. The folder
                      // differs in each round, so each closing has a new value to save. The
                      // employee list is empty because nothing is imported.
                      TQJKImportF form({}, ini);
                      form.findChild<QLineEdit*>(QStringLiteral("EdDirectory"))
                          ->setText(QString::fromStdString("/klice/" + std::to_string(i)));
                      return true;
                    };
                  return [&](int i) {
                    pel::core::IniFile there;
                    // In round 0 nobody may have written the file yet, so a failed load is
                    // accepted then and only then.
                    if (!there.Load(ini) && i > 0) return false;
                    // The value left by the previous round must still be there. In round 5 that is
                    // "4"; had the window put back a copy read before round 4 was saved, N would
                    // be "3" and the round would return false.
                    if (i > 0 && there.ReadString("JINE", "N", "") != std::to_string(i - 1)) return false;
                    // The new value is set on the file object handed to the callback, not on the
                    // copy loaded above, which the other writer may have overtaken in the
                    // meantime.
                    return pel::core::UpdateSharedIniFile(
                        ini, [i](pel::core::IniFile& f) { f.WriteString("JINE", "N", std::to_string(i)); });
                  };
                }),
            0)
      << "another user's setting came back";
  pel::core::IniFile read;
  ASSERT_TRUE(read.Load(ini));
  // Rounds run from 0 to 39, so after 40 of them both writers' last values end in 39.
  EXPECT_EQ(read.ReadString("JINE", "N", ""), std::to_string(kSaves - 1));
  EXPECT_EQ(read.ReadString("LOADQJKSET", "DIR", ""), "/klice/" + std::to_string(kSaves - 1));
}

// The import over the company's files: the key reaches the personnel file
// of the employee whose e-mail matches, and nobody else's.
TEST(QJKImportWindow, KeysAreWrittenIntoThePersonnelFile) {
  App();
  pel::testsupport::PeriodFilesFixture fixture({.month = 5, .state = 2});
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  fixture.WriteParam();
  // The ids 11 and 12 are the link to the personal records written below. The number 102 is the
  // one the import's log must name.
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
  auto& sp = pel::base::StartParams();
  // The lock file is put in place before CompanyParams is called for the first time.
  std::ofstream(sp.GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
  (void)pel::params::CompanyParams();
  pel::tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
  const std::string path = sp.GetPersonnelMasterPathByKind(0);
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
  {
    // The block closes the writing stream before the import opens the same file.
    auto s = pel::master::TPersStream::Create(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('W', false));
    // Positions count from 1, so employee 11 gets position 1 and employee 12 position 2. The
    // reading at the end of the test relies on this.
    std::int32_t position = 1;
    for (const auto& [id, email] : {std::pair{11, "jan@firma.cz"}, std::pair{12, "eva@firma.cz"}}) {
      pel::master::TPersMemRecord r;
      r.set(pel::master::persmem::ID_ZAMESTNANCE, id);
      r.set(pel::master::persmem::POZICE, position++);
      pel::master::Type_Pers_obj p(r);
      ASSERT_TRUE(p.SetItemByKey("PE010", email));
      // The record is taken back from p, because the e-mail was set through p and not on r.
      ASSERT_TRUE(s->WriteRecord(p.Record(), false));
    }
  }
  const pel::core::CipherSettings saved = pel::core::GetCipherSettings();
  pel::core::CipherSettings cs = saved;
  cs.container_key = "QwErTyUiOpAsDfGh";
  cs.key_file_key = "instalace-5d0c8e2a71b4f936";
  pel::core::SetCipherSettings(cs);
  auto h = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* host = h.get();
  platform::ScopedDialogHost guard(std::move(h));
  pel::samples::TempDir dir;
  const std::string folder = dir.make_dir("klice");
  SaveKeyFile(folder + "eva.QJK", "Eva", "Eva@Firma.cz", "heslo");
  {
    // The view and its stream end with this block, so the file is read back afterwards through a
    // stream of its own.
    pel::tableview::TExtTableIndexFilter view;
    ASSERT_TRUE(view.LoadPersonalData(false, true, -1)) << host->texts();
    // The stream is opened first, since the employee list is built on it in the next step.
    view.EOLPers->OpenStream();
    KeyImportEmployees employees = KeyImportEmployeesOf(view, view.EOLPers->Stream());
    ASSERT_EQ(employees.list.size(), 2u);
    EXPECT_EQ(employees.list[1].email, "eva@firma.cz");
    const auto log = ImportKeyFiles(folder, false, employees);
    // The fixture's master records carry no surname and first name.
    EXPECT_EQ(log.front(), " Os.čis.: 102 - Nastaveno Heslo") << host->texts();
  }
  auto read = pel::master::TPersStream::CreateForRead(path);
  std::vector<std::string> passwords;
  // Position 1 must still have an empty password and position 2 the digest. Together they show
  // that the key went to the matching employee and did not touch the other.
  for (const std::int32_t position : {1, 2}) {
    pel::master::TPersMemRecord r;
    ASSERT_EQ(read->ReadRecord(r, position, -1, false, "", 0), pel::master::TPersReadResult::Read);
    pel::master::Type_Pers_obj p(r);
    passwords.push_back(pel::core::TrimSpaces(p.ItemText("PE019")));
  }
  EXPECT_EQ(passwords[0], "");
  EXPECT_EQ(passwords[1], pel::core::Md5Hex("heslo"));
  // Both the cipher settings and the company parameters outlive the test, so they are put back for
  // the tests that run after it in this process.
  pel::core::SetCipherSettings(saved);
  pel::params::ResetCompanyParams();
}
