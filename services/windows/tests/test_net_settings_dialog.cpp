// The connection settings dialog: controls filled from the object, "&Uložit"
// enabled by a change, saved back (passwords enciphered), the question on
// closing with unsaved changes, and the owned object freed when another
// one is handed over. The cloud page: filled from the file's own section,
// its password never shown back, saved with the rest only on "&Uložit",
// and only to an https server.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "services/backup/archive_settings.h"
#include "services/net/ConnectionSettings.h"
#include "services/net/net_settings.h"
#include "services/windows/ConnectionSettingsDialog.h"
#include "params/users/user_rights.h"
#include "services/windows/tests/services_ui_app.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"

namespace pel::services {
namespace {

// Keeps the settings file in a temporary folder and runs without start parameters, so the dialog
// works on the file of the object handed to it. Tests edit the controls, click, and then judge the
// result by the bytes of the file or by a freshly loaded object.
class NetSettingsDialogTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The parameters in force are taken out and owned by previous_ until TearDown hands them back;
    // skipping that would leave later tests without any.
    previous_ = base::SetStartParams(nullptr);
    ResetConnectionLog();
  }
  void TearDown() override {
    ResetConnectionLog();
    (void)base::SetStartParams(std::move(previous_));
  }
  std::string ini() const { return dir_.path() + "Refresko.INI"; }
  // Binary mode keeps line ends and zero bytes as they are, so two results can be compared byte
  // for byte. A file that can't be opened gives an empty string.
  std::string ini_text() const {
    std::ifstream in(ini(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A file with the connection settings, a section of someone else and a
  // configured cloud whose CA lies beside the file.
  void write_configured_file() {
    // This stream truncates the file, so it must come before SaveCloudSettings, which adds its
    // section to what is there. "[Jine]" is the foreign section that a save has to leave alone.
    std::ofstream(ini()) << "[Downloader]\r\nProxy=proxy.firma.cz\r\nDoLog=0\r\n[Jine]\r\nKlic=zustava\r\n";
    // A failed ASSERT leaves this helper but not the calling test, which would go on with a
    // half-written file.
    ASSERT_TRUE(SaveCloudSettings(ini(), {"https://zalohy.example.cz", "firma42", "Stare*Heslo1", "ca.pem"}));
  }
  // Looks on one page only, because buttons such as "Storno" and "&Zavřít" are labelled alike
  // across pages. The text must match exactly, with its "&"; null if there is none.
  static QPushButton* button(QWidget* page, const char* text) {
    for (auto* b : page->findChildren<QPushButton*>())
      if (b->text() == QString::fromUtf8(text)) return b;
    return nullptr;
  }

  samples::TempDir dir_;
  std::unique_ptr<base::TParamSpust_obj> previous_;
};

TEST_F(NetSettingsDialogTest, FillsEditsAndSavesOnlyAfterAChange) {
  TKovraNetSet set(ini());
  set.PortalUser = "firma";
  // The ampersand checks that the password passes unchanged through the edit here and through the
  // file further down.
  set.PortalPassword = "p&w";
  set.DoLog = false;
  TFNastavPrip d;
  EXPECT_EQ(d.Pages->currentIndex(), 2);  // "Připojení" at the first opening
  d.Prepare(&set, false, 1);
  // The third argument of Prepare is the page to show, counted from 0; it replaces the initial
  // page 2.
  EXPECT_EQ(d.Pages->currentIndex(), 1);
  EXPECT_EQ(d.Pages->tabText(1), QString::fromUtf8("Uživatel"));
  EXPECT_EQ(d.edLUsername->text(), "firma");
  EXPECT_EQ(d.edLPassword->text(), "p&w");
  EXPECT_EQ(d.edLPassword->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(d.ChBUseSSL->isChecked());
  // The save buttons of the pages share one "changed" state: filling the controls in Prepare must
  // not set it, an edit on any page enables them all, and one save disables them all.
  for (auto* b : {d.Bts3n, d.BtS2, d.btS2n}) EXPECT_FALSE(b->isEnabled());

  d.edProxyServer->setText("gate");
  // The blanks around it are cut off on saving: "  sec " is read back as "sec" below.
  d.edPassword->setText("  sec ");
  d.ChbDomenLogin->setChecked(true);
  for (auto* b : {d.Bts3n, d.BtS2, d.btS2n}) EXPECT_TRUE(b->isEnabled());
  QTest::mouseClick(d.BtS2, Qt::LeftButton);
  for (auto* b : {d.Bts3n, d.BtS2, d.btS2n}) EXPECT_FALSE(b->isEnabled());

  // A second object reads the file anew, so these checks see what was written and not what the
  // dialog still holds in memory.
  TKovraNetSet loaded(ini());
  EXPECT_EQ(loaded.ProxyServer, "gate");
  EXPECT_EQ(loaded.ProxyPassword, "sec");
  EXPECT_EQ(loaded.PortalPassword, "p&w");
  EXPECT_TRUE(loaded.DomainLogin);

  // An index outside the pages keeps the page shown last.
  d.Prepare(&set, false, 7);
  EXPECT_EQ(d.Pages->currentIndex(), 1);
}

TEST_F(NetSettingsDialogTest, ClosingWithUnsavedChangesAsksAndSavesOnYesOnly) {
  // No comes first on purpose: the file has no proxy port yet, so an unwanted save would show up
  // as "9999" where "" is expected. After Yes the file holds "8080".
  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
    TKovraNetSet set(ini());
    TFNastavPrip d;
    d.Prepare(&set, false, 0);
    d.edProxyPort->setText(answer == platform::Answer::Yes ? "8080" : "9999");
    host_->clear();
    host_->queue_answer(answer);
    // The closing button is taken as the last one found on the page; the ASSERT on its text stops
    // the test if the layout changes, before a wrong button is clicked.
    auto* close = d.Pages->currentWidget()->findChildren<QPushButton*>().last();
    ASSERT_EQ(close->text(), QString::fromUtf8("&Zavřít"));
    QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_EQ(host_->entries().size(), 1u);
    EXPECT_EQ(host_->entries()[0].message.caption, "Ukládání");
    EXPECT_EQ(host_->entries()[0].message.text, "Chcete před odchodem uložit nastavení ?");
    EXPECT_EQ(TKovraNetSet(ini()).ProxyPort, answer == platform::Answer::Yes ? "8080" : "")
        << static_cast<int>(answer);
  }
  // Nothing changed: no question.
  TKovraNetSet set(ini());
  TFNastavPrip d;
  d.Prepare(&set, false, 0);
  host_->clear();
  QTest::mouseClick(d.Pages->currentWidget()->findChildren<QPushButton*>().last(), Qt::LeftButton);
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(NetSettingsDialogTest, ADamagedFileIsKeptAndTheSaveSaysNothingWasStored) {
  TKovraNetSet set(ini());
  TFNastavPrip d;
  d.Prepare(&set, false, 0);
  // The length is given because the text holds a zero byte, at which the plain constructor would
  // stop: 14 + 22 bytes for the two lines with their line ends, plus the two bytes at the end,
  // make 38.
  const std::string damaged("[Downloader]\r\nProxy=proxy.firma.cz\r\n\0\x7f", 38);
  // Overwritten after the dialog was filled, so it is the save that meets the damaged file.
  std::ofstream(ini(), std::ios::binary | std::ios::trunc) << damaged;
  d.edProxyServer->setText("gate");
  host_->clear();
  QTest::mouseClick(d.BtS2, Qt::LeftButton);
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_NE(host_->entries()[0].message.text.find("Nastavení nebylo uloženo."), std::string::npos);
  EXPECT_TRUE(d.BtS2->isEnabled());  // the changes are still there to save
  // The refused save must leave the bytes alone, so that whatever is still readable in the file
  // isn't lost.
  EXPECT_EQ(ini_text(), damaged);
}

TEST_F(NetSettingsDialogTest, TheCloudPageIsFilledFromTheFileAndSavedWithItsPasswordEnciphered) {
  namespace fs = std::filesystem;
  write_configured_file();
  TKovraNetSet set(ini());
  TFNastavPrip d;
  d.Prepare(&set, false, 3);
  ASSERT_EQ(d.Pages->currentIndex(), 3);
  EXPECT_EQ(d.Pages->tabText(3), "Cloud");
  // The controls are found by their object names, so renaming one in the dialog breaks this test
  // at the ASSERT below, before any of the pointers is used.
  auto* host = d.findChild<QLineEdit*>("edCloudHost");
  auto* user = d.findChild<QLineEdit*>("edCloudUser");
  auto* password = d.findChild<QLineEdit*>("edCloudPassword");
  auto* ca = d.findChild<QLineEdit*>("edCloudCaFile");
  auto* note = d.findChild<QLabel*>("lbCloudPassword");
  auto* clear = d.findChild<QCheckBox*>("chbCloudClearPassword");
  auto* save = d.findChild<QPushButton*>("BtSCloud");
  ASSERT_TRUE(host && user && password && ca && note && clear && save);
  EXPECT_EQ(host->text(), "https://zalohy.example.cz");
  EXPECT_EQ(user->text(), "firma42");
  EXPECT_EQ(password->text(), "");  // the stored one is never put back
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(note->text().contains(QString::fromUtf8("prázdné pole ponechá uložené heslo")));
  // The file holds the relative "ca.pem", but the edit shows it resolved against the folder of the
  // settings file.
  EXPECT_EQ(fs::path(ca->text().toStdString()), fs::path(dir_.path()) / "ca.pem");
  EXPECT_FALSE(save->isEnabled());

  // A new password and a CA file chosen below the settings folder.
  user->setText("firma43");
  password->setText("Nove#Heslo7");
  std::string chooser_start;
  // Stands in for the file chooser, which would otherwise wait for the user. It notes the path it
  // was started with and answers with a file in a subfolder.
  d.ChooseCaFile = [&](const std::string& start) {
    chooser_start = start;
    return dir_.path() + "certs/zalohy.pem";
  };
  QTest::mouseClick(d.findChild<QPushButton*>("btCloudCaFile"), Qt::LeftButton);
  EXPECT_EQ(fs::path(chooser_start), fs::path(dir_.path()) / "ca.pem");
  EXPECT_EQ(ca->text().toStdString(), dir_.path() + "certs/zalohy.pem");
  ASSERT_TRUE(save->isEnabled());
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
  EXPECT_FALSE(save->isEnabled());
  EXPECT_EQ(password->text(), "");  // not left in the edit after the save

  const std::string text = ini_text();
  // Neither the new password nor the replaced one may appear in the file as plain text; that the
  // new one was stored at all is shown by loading it below.
  EXPECT_EQ(text.find("Nove#Heslo7"), std::string::npos) << text;
  EXPECT_EQ(text.find("Stare*Heslo1"), std::string::npos) << text;
  EXPECT_NE(text.find("CaFile=certs/zalohy.pem"), std::string::npos) << text;  // kept relative
  // The save rewrites its own values and must carry over the foreign section and the proxy set
  // earlier.
  EXPECT_NE(text.find("Klic=zustava"), std::string::npos) << text;
  EXPECT_NE(text.find("Proxy=proxy.firma.cz"), std::string::npos) << text;
  // The file holds a password, so its permissions must be exactly read and write for the owner,
  // with nothing for group or others.
  EXPECT_EQ(fs::status(ini()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  TCloudSettings read = LoadCloudSettings(ini());
  EXPECT_EQ(read.Host, "https://zalohy.example.cz");
  EXPECT_EQ(read.User, "firma43");
  EXPECT_EQ(read.Password, "Nove#Heslo7");
  EXPECT_EQ(fs::path(read.CaFile), fs::path(dir_.path()) / "certs/zalohy.pem");

  // An empty password edit keeps the stored password; the check box clears it.
  d.Prepare(&set, false, 3);
  user->setText("firma44");
  QTest::mouseClick(save, Qt::LeftButton);
  read = LoadCloudSettings(ini());
  EXPECT_EQ(read.User, "firma44");
  EXPECT_EQ(read.Password, "Nove#Heslo7");
  // The box can be used only while a password is stored. Once it has been cleared, the box is
  // disabled and the note changes.
  ASSERT_TRUE(clear->isEnabled());
  clear->setChecked(true);
  QTest::mouseClick(save, Qt::LeftButton);
  // Clearing affects the password alone; the user saved a step earlier stays.
  EXPECT_EQ(LoadCloudSettings(ini()).Password, "");
  EXPECT_EQ(LoadCloudSettings(ini()).User, "firma44");
  EXPECT_FALSE(clear->isEnabled());
  EXPECT_EQ(note->text(), QString::fromUtf8("Heslo není uloženo."));
}

// The main window's "Nastavení odesílání" opens the dialog on the file the
// cloud transfer reads: Refresko.INI of the installation's GLOBAL/WIN.
TEST(ConnectionSettingsMenu, OpensTheDialogOnTheInstallationsFile) {
  (void)test::App();
  samples::CompanyFixture company{{.company = 4, .month = 3, .state = 1}};
  // Puts the previous editor back when the test ends, even if it leaves early. Its initializer
  // also installs an empty editor, which is why the first call below gives false.
  struct Restore {
    TConnectionSettingsEditor previous;
    ~Restore() { (void)SetConnectionSettingsEditor(std::move(previous)); }
  } restore{SetConnectionSettingsEditor({})};
  EXPECT_FALSE(EditConnectionSettings());
  InstallConnectionSettingsEditor();
  std::string opened_on;
  // EditConnectionSettings blocks in the modal dialog, so this is queued first and runs inside it:
  // it notes the file and then rejects the dialog, which lets the call return.
  QTimer::singleShot(0, [&] {
    if (TFNastavPrip* d = NetSettingsDialog()) {
      if (d->Settings() != nullptr) opened_on = d->Settings()->SettingsFile;
      d->reject();
    }
  });
  // True says that the editor was opened, not that anything was saved: the dialog has just been
  // rejected.
  EXPECT_TRUE(EditConnectionSettings());
  EXPECT_EQ(opened_on, company.params().GetGlobalWinDir() + "Refresko.INI");
  // Destroyed here, while the application and the company fixture still exist, so that no later
  // test gets this dialog.
  DestroyNetSettingsDialog();
}

TEST_F(NetSettingsDialogTest, StornoWritesNothing) {
  write_configured_file();
  const std::string before = ini_text();
  TKovraNetSet set(ini());
  TFNastavPrip d;
  d.Prepare(&set, false, 3);
  // Changes both the cloud section and the proxy, so a partial write of either would show in the
  // comparison of the whole file.
  d.edCloudHost->setText("https://jiny.example.cz");
  d.edCloudPassword->setText("Nove#Heslo7");
  d.edProxyPort->setText("3128");
  QTest::mouseClick(button(d.Pages->currentWidget(), "Storno"), Qt::LeftButton);
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(ini_text(), before);
  // Unlike "&Zavřít", "Storno" drops unsaved changes without asking.
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(NetSettingsDialogTest, ACloudServerThatIsNotHttpsIsRefusedAndNothingWritten) {
  write_configured_file();
  const std::string before = ini_text();
  for (const char* address : {"http://zalohy.example.cz", "zalohy.example.cz", "ftp://zalohy.example.cz", "https://",
                              "https:///zalohy", "https://zalohy example.cz", "https//zalohy.example.cz"}) {
    SCOPED_TRACE(address);
    TKovraNetSet set(ini());
    TFNastavPrip d;
    // Opened on page 0 so that the check for page 3 below proves the refusal brings the cloud page
    // with the wrong address to the front.
    d.Prepare(&set, false, 0);
    d.edCloudHost->setText(address);
    // A valid change elsewhere: the wrong address must hold back the whole save, not just the
    // cloud section.
    d.edProxyPort->setText("3128");
    host_->clear();
    QTest::mouseClick(d.Bts3n, Qt::LeftButton);
    ASSERT_EQ(host_->entries().size(), 1u);
    EXPECT_EQ(host_->entries()[0].message.kind, 'E');
    EXPECT_NE(host_->entries()[0].message.text.find("musí začínat \"https://\""), std::string::npos)
        << host_->entries()[0].message.text;
    EXPECT_EQ(ini_text(), before);
    EXPECT_TRUE(d.BtSCloud->isEnabled());  // still unsaved
    EXPECT_EQ(d.Pages->currentIndex(), 3);

    // Closing with "save" asked and answered Yes keeps the dialog open.
    host_->clear();
    host_->queue_answer(platform::Answer::Yes);
    // The button is looked up on the current page, which the refusal has just switched to the
    // cloud page.
    QTest::mouseClick(button(d.Pages->currentWidget(), "&Zavřít"), Qt::LeftButton);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(ini_text(), before);
  }
  // An https address in any case, with a trailing slash, and an empty one pass.
  for (const auto& [address, stored] : {std::pair{"  HTTPS://Zalohy.example.cz/ ", "HTTPS://Zalohy.example.cz"},
                                        std::pair{"", ""}}) {
    // Each round loads what the round before it stored, so the empty address is a real change and
    // enables the button.
    TKovraNetSet set(ini());
    TFNastavPrip d;
    d.Prepare(&set, false, 3);
    d.edCloudHost->setText(address);
    host_->clear();
    ASSERT_TRUE(d.BtSCloud->isEnabled());
    QTest::mouseClick(d.BtSCloud, Qt::LeftButton);
    EXPECT_TRUE(host_->entries().empty()) << host_->texts();
    EXPECT_FALSE(d.BtSCloud->isEnabled());  // saved
    EXPECT_EQ(LoadCloudSettings(ini()).Host, stored);
    // The password edit was left empty, so the stored password survives even when the server is
    // emptied.
    EXPECT_EQ(LoadCloudSettings(ini()).Password, "Stare*Heslo1");
  }
}

}  // namespace
}  // namespace pel::services

namespace pel::services {
namespace {

// The backups page: the office types its own backup password twice; the
// passwords in force are never shown, an empty pair keeps its password
// (today's, by default), and no message holds a password.
class ArchivePasswordPageTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Drops the settings held in memory, so each test reads them again for its own company folder.
    ResetArchiveSettings();
    // The right is asked through this hook, which reads may_change_ at the time of the call, so a
    // test can switch it while a dialog is open.
    base::CurrentAppContext().LayerOpeners<TServiceWindowOpeners>().may_change_archive_passwords = [this] {
      return may_change_;
    };
  }
  void TearDown() override {
    // The hook captures this fixture and must be removed before the fixture is destroyed, or a
    // later call would use a dead object.
    base::CurrentAppContext().LayerOpeners<TServiceWindowOpeners>().may_change_archive_passwords = nullptr;
    ResetArchiveSettings();
  }
  std::string ini() const { return company_.global_win_dir() + "ARCHIV.INI"; }
  // Searches the texts of the recorded messages. An empty secret is found in any text, so callers
  // must not pass one.
  bool any_message_holds(const std::string& secret) const {
    for (const auto& e : host_->entries())
      if (e.message.text.find(secret) != std::string::npos) return true;
    return false;
  }

  samples::CompanyFixture company_{{.company = 3, .month = 5, .state = 1}};
  bool may_change_ = true;
};

TEST_F(ArchivePasswordPageTest, TheOfficeSetsItsOwnPasswordTypedTwiceAndNeverSeesOne) {
  // Taken before anything is set: refused saves must leave the period password equal to this, and
  // the alternate one must still match after the successful save.
  const std::string builtin_period = GetArchiveSettings().period_password;
  const std::string builtin_alternate = GetArchiveSettings().alternate_password;
  TKovraNetSet set(company_.global_win_dir() + "Refresko.INI");
  TFNastavPrip d;
  d.Prepare(&set, false, 4);
  EXPECT_EQ(d.Pages->tabText(4), QString::fromUtf8("Zálohy"));
  for (QLineEdit* e : {d.edArchivePassword, d.edArchivePassword2, d.edAltArchivePassword, d.edAltArchivePassword2}) {
    EXPECT_TRUE(e->text().isEmpty()) << "a password in force is never put into an edit";
    EXPECT_EQ(e->echoMode(), QLineEdit::Password);
  }
  EXPECT_NE(d.lbArchivePassword->text().toStdString().find("dodává každé instalaci"), std::string::npos);

  // One refused attempt: the two edits and a part of the message expected. The right is granted
  // unless a row says otherwise.
  struct Refused {
    const char* what;
    std::string first, second;
    const char* told;
    bool may_change = true;
  };
  // Each row is wrong in one way only, so the message shows which rule refused it. The first row,
  // for example, has a matching pair and fails just for the missing right.
  for (const Refused& r : {Refused{"without the edit right", "Nase*Heslo1", "Nase*Heslo1", "právem editace", false},
                           Refused{"typed differently", "Nase*Heslo1", "Nase*Heslo2", "Hesla záloh se neshodují"},
                           Refused{"nothing typed", "", "", "Nové heslo nebylo zadáno"},
                           Refused{"a blank at the end", "Nase*Heslo ", "Nase*Heslo ", "nesmí začínat ani končit"}}) {
    SCOPED_TRACE(r.what);
    host_->clear();
    // The dialog was filled while the right was held, so a refusal here shows that the right is
    // asked again later and not remembered.
    may_change_ = r.may_change;
    d.edArchivePassword->setText(QString::fromStdString(r.first));
    d.edArchivePassword2->setText(QString::fromStdString(r.second));
    QTest::mouseClick(d.BtSArchive, Qt::LeftButton);
    EXPECT_TRUE(host_->saw(r.told)) << host_->texts();
    EXPECT_EQ(GetArchiveSettings().period_password, builtin_period);
    // A refusal must change neither the settings in memory nor create the file.
    EXPECT_FALSE(std::filesystem::exists(ini()));
    if (!r.first.empty()) {
      EXPECT_FALSE(any_message_holds(r.first));
    }
  }

  host_->clear();
  may_change_ = true;
  // The accented letters check that the password keeps its UTF-8 form through the edit, the
  // settings and the file.
  d.edArchivePassword->setText(QString::fromUtf8("Naše*Vlastní*Heslo"));
  d.edArchivePassword2->setText(QString::fromUtf8("Naše*Vlastní*Heslo"));
  QTest::mouseClick(d.BtSArchive, Qt::LeftButton);
  EXPECT_TRUE(host_->saw("Heslo záloh bylo uloženo")) << host_->texts();
  EXPECT_FALSE(any_message_holds("Naše*Vlastní*Heslo"));
  EXPECT_EQ(GetArchiveSettings().period_password, "Naše*Vlastní*Heslo");
  EXPECT_EQ(GetArchiveSettings().alternate_password, builtin_alternate) << "the empty pair keeps today's";
  EXPECT_TRUE(d.edArchivePassword->text().isEmpty());
  EXPECT_NE(d.lbArchivePassword->text().toStdString().find("vlastním heslem kanceláře"), std::string::npos);
  // Every program of the office reads it from the installation's file.
  ResetArchiveSettings();
  EXPECT_EQ(GetArchiveSettings().period_password, "Naše*Vlastní*Heslo");
  EXPECT_TRUE(ArchivePasswordsAreOwn());
}

}  // namespace
}  // namespace pel::services
