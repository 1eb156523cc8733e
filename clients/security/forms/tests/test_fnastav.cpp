// The settings form driven by its controls, offscreen, over files on disk.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <sstream>

#include "clients/security/forms/Fnastav.h"
#include "clients/security/settings_save.h"
#include "clients/security/tests/security_fixture.h"
#include "core/app/map_links.h"
#include "samples/TempDir.h"
#include "ui/tests/qt_test_app.h"

namespace pel::clients::security {
namespace {

namespace pki = ::pel::testsupport::pki;
using test::SharedPki;

// Reads in binary mode so that the "\r\n" line ends checked below survive. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test gets its own temporary folder tree, and nothing is mocked below the form: settings,
// key file and certificate stores are real files under Root(). Form() builds the window over them,
// the tests work its widgets by object name, and results are read back from the widgets, from
// messages or from the written INI text.
class ClientSettingsForm : public ::testing::Test {
 protected:
  // box is built from Root(), which reads dir, so dir has to stay declared before box in the
  // member list. qt_test_app() runs before any form is made, because Qt widgets need an
  // application object.
  ClientSettingsForm() : box(Root() / "home" / "secret.key") {
    qt_test_app();
    folders.set_dir = Root() / "Kovrawire/Data/Set";
    folders.users_dir = Root() / "2026/Kovrawire";
    folders.default_archive = (Root() / "Kovrawire/Archiv/").string();
    folders.default_cert_dir = (Root() / "2026/Kovrawire/Key/").string();
    folders.default_input = (Root() / "EXPORT/FIRMA007/").string();
    folders.default_output = (Root() / "Kovrawire/Export/").string();
    // Only the archive and certificate folders are created. The default input and output folders
    // are left as mere paths.
    std::filesystem::create_directories(folders.default_archive);
    std::filesystem::create_directories(folders.default_cert_dir);
  }
  std::filesystem::path Root() const { return std::filesystem::path(dir.path()); }
  // Each call destroys the previous files and stores objects and builds new ones over the same
  // folders. A second form therefore sees what the first one saved to disk, and the tests work
  // only with the form made last.
  std::unique_ptr<TFmNastav> Form(ClientKind kind) {
    files = std::make_unique<ClientSettingsFiles>(folders, kEndpoints, box, 7);
    stores = std::make_unique<CertificateStores>(CertStoreFolders{Root() / "suite", Root() / "user", {}}, sink());
    return std::make_unique<TFmNastav>(kind, *files, *stores, sink(), kEndpoints);
  }
  // Stores a message as its kind, a colon and the text, so a warning reads "W:text". The lambda
  // holds this, so it must not be called after the fixture is gone.
  MessageSink sink() {
    return [this](char kind, const std::string& text) { messages.push_back(std::string(1, kind) + ":" + text); };
  }
  template <class T>
  T* Find(TFmNastav& form, const char* name) {
    // EXPECT is used because gtest's ASSERT macros need a function returning void. A missing
    // widget is reported by its name and the null pointer is still returned.
    T* w = form.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Without these two fields saving adds a warning about the user parameters, as the folder test
  // below shows, and a check for no messages would fail.
  void FillUser(TFmNastav& form) {
    Find<QLineEdit>(form, "EdPvsUserName")->setText("1234567890");
    Find<QLineEdit>(form, "EdPvsUserEmail")->setText("mzdy@firma.cz");
  }
  std::string Ini() const { return ReadFile(folders.set_dir / "SetForm.INI"); }

  const PortalEndpoints kEndpoints{"https://prod.portal.test/VREP/submission",
                                   "https://test.portal.test/VREP/submission"};
  pel::samples::TempDir dir;
  SettingsFolders folders;
  SecretBox box;
  std::unique_ptr<ClientSettingsFiles> files;
  std::unique_ptr<CertificateStores> stores;
  std::vector<std::string> messages;
};

// Follows one commercial certificate through three forms: the sick-leave client saves it, the
// submission client saves over the same file without losing it, and a third form clears it.
TEST_F(ClientSettingsForm, CommercialCertificateFromDiskIsSavedUnderItsOwnKeys) {
  ASSERT_TRUE(pki::WritePfx((Root() / "kom.pfx").string(), SharedPki().other, "KomHeslo"));
  auto form = Form(ClientKind::SickLeave);
  EXPECT_EQ(form->findChild<QPushButton*>("BitBtn4"), nullptr) << "the signing certificate is chosen elsewhere";
  FillUser(*form);
  Find<QPushButton>(*form, "BitBtn2")->click();
  EXPECT_EQ(Find<QLabel>(*form, "LbVyber")->text().toStdString(), "Výběr komerčního certifikátu pro šifrování dotazu");
  Find<QComboBox>(*form, "CbCertLocation")->setCurrentIndex(3);
  // Qt emits signals such as activated or editingFinished for the user's own input, not for values
  // set by code. The test therefore calls ChooseLocation and FileNameChanged itself.
  form->ChooseLocation(3);
  // The password goes in before FileNameChanged is called, since the PFX file was written under it
  // and the certificate's name is expected right after that call.
  Find<QLineEdit>(*form, "EdHeslo")->setText("KomHeslo");
  // The path is entered in double quotes, and the form is expected to strip them and show the bare
  // path.
  Find<QLineEdit>(*form, "Adr4")->setText(QString::fromStdString("\"" + (Root() / "kom.pfx").string() + "\""));
  form->FileNameChanged();
  EXPECT_EQ(Find<QLineEdit>(*form, "Adr4")->text().toStdString(), (Root() / "kom.pfx").string()) << "quotes removed";
  EXPECT_EQ(Find<QLineEdit>(*form, "EdUserName")->text().toStdString(), "Jiný příjemce");
  Find<QPushButton>(*form, "BtSaveCert")->click();
  EXPECT_TRUE(Find<QPushButton>(*form, "BtUlozit2")->isEnabled());
  ASSERT_TRUE(form->SaveNastav());
  // The streamed part of a gtest check is evaluated only when the check fails, so messages[0] is
  // never read from an empty vector.
  EXPECT_TRUE(messages.empty()) << messages[0];
  const std::string ini = Ini();
  // Location 3 is the file on disk chosen above, while the signing certificate, never chosen here,
  // stays at 0.
  EXPECT_NE(ini.find("QVX_KFLocation=3\r\n"), std::string::npos);
  EXPECT_NE(ini.find("QVX_SFLocation=0\r\n"), std::string::npos);
  EXPECT_NE(ini.find("QVX_KFSoubName=" + (Root() / "kom.pfx").string() + "\r\n"), std::string::npos);
  // The password must not stand in the INI file as plain text. That it was kept all the same is
  // shown further down, where the next form gets it back.
  EXPECT_EQ(ini.find("KomHeslo"), std::string::npos);
  // Saving turns the button off again, after taking over the certificate had turned it on.
  EXPECT_FALSE(Find<QPushButton>(*form, "BtUlozit2")->isEnabled());

  // The e-submission client saves its own choices and keeps this one.
  auto other = Form(ClientKind::Submission);
  FillUser(*other);
  Find<QLineEdit>(*other, "EdNetUserPass")->setText("ProxyHeslo");
  ASSERT_TRUE(other->SaveNastav());
  // The commercial choice was made by the other client, so saving here must leave its location and
  // password alone.
  EXPECT_NE(Ini().find("QVX_KFLocation=3\r\n"), std::string::npos);
  EXPECT_EQ(Ini().find("ProxyHeslo"), std::string::npos);
  EXPECT_EQ(other->Settings().k.password, "KomHeslo");

  // "Vymazat" clears the commercial choice.
  auto again = Form(ClientKind::SickLeave);
  EXPECT_EQ(again->Settings().proxy_password, "ProxyHeslo");
  Find<QPushButton>(*again, "BtnVymazKomC")->click();
  ASSERT_TRUE(again->SaveNastav());
  // One search string spans two lines, so it also fixes that the file name key directly follows
  // the location key.
  EXPECT_NE(Ini().find("QVX_KFLocation=0\r\nQVX_CFSoubName="), std::string::npos);
  EXPECT_NE(Ini().find("QVX_KFSoubName=\r\n"), std::string::npos);
}

// Tries a certificate with no private key first and then one with a key in the same open form, so
// the second choice also has to clear the refusal left by the first.
TEST_F(ClientSettingsForm, SigningCertificateNeedsItsKey) {
  std::filesystem::create_directories(Root() / "user/My");
  ASSERT_TRUE(pki::WriteFile((Root() / "user/My/novak.cer").string(), SharedPki().signer.CertDer()));
  // The PFX has the same base name as novak.cer and lies in the same folder. It supplies the key
  // and must not show up as a certificate of its own, hence the single line expected below.
  ASSERT_TRUE(pki::WritePfx((Root() / "user/My/novak.pfx").string(), SharedPki().signer, "P"));
  // Only the certificate is written, with no key in the file or beside it.
  ASSERT_TRUE(pki::WriteFile((Root() / "bez_klice.cer").string(), SharedPki().authority.cert_pem));
  auto form = Form(ClientKind::Submission);
  Find<QPushButton>(*form, "BitBtn4")->click();
  EXPECT_EQ(Find<QLabel>(*form, "LbVyber")->text().toStdString(), "Výběr certifikátu pro el. podpis");

  // From disk without a key: refused.
  form->ChooseLocation(3);
  Find<QLineEdit>(*form, "Adr4")->setText(QString::fromStdString((Root() / "bez_klice.cer").string()));
  form->FileNameChanged();
  EXPECT_EQ(Find<QLabel>(*form, "LbKlic")->text().toStdString(),
            "Pozor tento certifikát neobsahuje podpisový klíč - vyberte si prosím jiný!");
  EXPECT_FALSE(Find<QPushButton>(*form, "BtSaveCert")->isEnabled());

  // From the personal store, whose key lies beside it: taken.
  Find<QComboBox>(*form, "CbCertLocation")->setCurrentIndex(1);
  form->ChooseLocation(1);
  QComboBox* lines = Find<QComboBox>(*form, "CbCertInfo");
  ASSERT_EQ(lines->count(), 1);
  lines->setCurrentIndex(0);
  form->ChooseLine(lines->itemText(0));
  // An empty label means the earlier warning about the missing key is gone.
  EXPECT_TRUE(Find<QLabel>(*form, "LbKlic")->text().isEmpty());
  EXPECT_EQ(Find<QLineEdit>(*form, "EdSerial")->text().toStdString(), "1A2B3C4D");
  Find<QPushButton>(*form, "BtSaveCert")->click();
  FillUser(*form);
  ASSERT_TRUE(form->SaveNastav());
  EXPECT_NE(Ini().find("QVX_SFLocation=1\r\n"), std::string::npos);
  EXPECT_NE(Ini().find("QVX_SFSerialN=1A2B3C4D\r\n"), std::string::npos);
  // Only the first ten characters of the line are compared, so the way the rest is stored is not
  // fixed by this test.
  EXPECT_NE(Ini().find("QVX_SFInfo=" + lines->itemText(0).toStdString().substr(0, 10)), std::string::npos);
}

// Visits location 4 while it is still empty, then exports a PFX from disk into it and checks that
// the form moves there by itself.
TEST_F(ClientSettingsForm, SecureStorageShowsItsKindAndExportReplacesTheCopy) {
  ASSERT_TRUE(pki::WritePfx((Root() / "s.pfx").string(), SharedPki().signer, "P"));
  auto form = Form(ClientKind::Submission);
  Find<QPushButton>(*form, "BitBtn4")->click();
  form->ChooseLocation(4);
  EXPECT_EQ(Find<QComboBox>(*form, "CbKind")->currentText().toStdString(), "Nenaplněno");
  form->ChooseLocation(3);
  Find<QLineEdit>(*form, "EdHeslo")->setText("P");
  Find<QLineEdit>(*form, "Adr4")->setText(QString::fromStdString((Root() / "s.pfx").string()));
  form->FileNameChanged();
  Find<QPushButton>(*form, "BtExport")->click();
  // The test never selects index 4 in the list, so the export must have switched it.
  EXPECT_EQ(Find<QComboBox>(*form, "CbCertLocation")->currentIndex(), 4);
  EXPECT_EQ(Find<QComboBox>(*form, "CbKind")->currentText().toStdString(), "Podepisovací");
  EXPECT_EQ(Find<QLineEdit>(*form, "EdSerial")->text().toStdString(), "1A2B3C4D");
  // The stored copy must equal the source byte for byte. Two missing files would also compare
  // equal, but s.pfx was asserted as written at the start.
  EXPECT_EQ(ReadFile(folders.set_dir / "1S.dat"), ReadFile(Root() / "s.pfx"));
  EXPECT_TRUE(messages.empty()) << messages[0];
}

// A missing archive folder and empty user fields do not stop saving: SaveNastav still returns true
// and gives one warning for each, the folder first.
TEST_F(ClientSettingsForm, WarningsOfSavingAndTheFolderReset) {
  auto form = Form(ClientKind::Submission);
  Find<QLineEdit>(*form, "EdArchiv")->setText(QString::fromStdString((Root() / "nikde").string()));
  ASSERT_TRUE(form->SaveNastav());
  // An assertion, because the next lines index both messages.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_TRUE(messages[0].starts_with("W:Byl uložen chybně nekorektně uvedený adresář pro archivaci")) << messages[0];
  EXPECT_TRUE(messages[1].starts_with("W:Uživatelské prametry nejsou")) << messages[1];
  // The folder is kept although it does not exist, and a closing slash is added: ".../nikde"
  // becomes ".../nikde/".
  EXPECT_EQ(form->Settings().archive_dir, (Root() / "nikde").string() + "/");

  form->ResetFolders();  // the default answer is "Ne"
  EXPECT_EQ(Find<QLineEdit>(*form, "EdArchiv")->text().toStdString(), (Root() / "nikde").string() + "/");
  std::string asked;
  // Answers yes and keeps the question, so that its wording can be checked as well as its effect.
  form->ask_yes_no = [&](const std::string& q) {
    asked = q;
    return true;
  };
  form->ResetFolders();
  EXPECT_EQ(asked, "Opravdu chcete obnovit nastavení adresářů na základní nastavení ?");
  EXPECT_EQ(Find<QLineEdit>(*form, "EdArchiv")->text().toStdString(), folders.default_archive);
  EXPECT_EQ(Find<QLineEdit>(*form, "EdOpenXml")->text().toStdString(), folders.default_input);
}

TEST_F(ClientSettingsForm, AuthorityCertificateIsInstalledIntoTheStoreToChooseFrom) {
  // Set before Form() is called, because that is where folders is handed on. The closing slash
  // matters too, since the file name is later appended as plain text.
  folders.authority_cert_dir = (Root() / "2026/Kovrawire/Cer/").string();
  auto form = Form(ClientKind::Submission);
  Find<QPushButton>(*form, "BtReCert")->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "W:Šifrovací certifikát nenalezen.");
  std::filesystem::create_directories(folders.authority_cert_dir);
  ASSERT_TRUE(pki::WriteFile(folders.authority_cert_dir + "Sifrovaci.cer", SharedPki().authority.CertDer()));
  // Emptied so that the count of one below belongs to the second click alone.
  messages.clear();
  Find<QPushButton>(*form, "BtReCert")->click();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "W:Pokračujte nabídkou nainstalovat certifikát\n\r(po instalaci ho nezapomeňte nastavit).");
  Find<QPushButton>(*form, "BitBtn3")->click();
  form->ChooseLocation(2);
  QComboBox* lines = Find<QComboBox>(*form, "CbCertInfo");
  // The store at location 2 was empty in this fresh folder tree, so its single line is the
  // certificate just installed.
  ASSERT_EQ(lines->count(), 1);
  form->ChooseLine(lines->itemText(0));
  EXPECT_EQ(Find<QLineEdit>(*form, "EdSerial")->text().toStdString(), "0C55");
  EXPECT_EQ(form->findChild<QPushButton*>("BitBtn2"), nullptr) << "no commercial certificate in this client";
}

// The addresses the browser was started with.
std::vector<std::string> g_opened;
// Takes the place of the real launcher and starts nothing. It notes the last argument, which is
// where the address is expected, in a global that the test has to clear itself.
int OpenedAddress(const std::string&, const std::vector<std::string>& arguments) {
  if (!arguments.empty()) g_opened.push_back(arguments.back());
  return 42;
}

// "&WWW oznámení změny" beside the signing certificate opens the authority's
// page for announcing a new qualified certificate; the sick-leave client
// has no such button.
TEST_F(ClientSettingsForm, TheSigningGroupOpensTheCertificateAnnouncementPage) {
  // The launcher, the preferred browser and PATH belong to the whole process, so their old values
  // are kept here and put back by the last lines of the test.
  const auto launcher = core::SetBrowserLauncher(OpenedAddress);
  // The preferred browser is looked up on the path: a stand-in there.
  const std::filesystem::path stand_in = Root() / "bin" / "firefox";
  std::filesystem::create_directories(stand_in.parent_path());
  // The temporary stream closes the file at the end of this statement, before its permissions are
  // changed.
  std::ofstream(stand_in) << "#!/bin/sh\n";
  std::filesystem::permissions(stand_in, std::filesystem::perms::owner_all);
  // Copied into a string because the pointer from getenv may no longer be valid after setenv.
  const std::string search_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", stand_in.parent_path().c_str(), 1);
  const std::string preferred = core::GetPreferredBrowser();
  core::SetPreferredBrowser("firefox");
  g_opened.clear();

  auto form = Form(ClientKind::Submission);
  QPushButton* announce = Find<QPushButton>(*form, "BitBtn15");
  ASSERT_NE(announce, nullptr);
  EXPECT_EQ(announce->text().toStdString(), "&WWW oznámení změny");
  announce->click();
  // Comparing the whole vector also proves that one click opens exactly one address.
  EXPECT_EQ(g_opened, std::vector<std::string>{"https://eportal.cssz.cz/web/portal/tiskopisy-usrcert"});
  EXPECT_EQ(Form(ClientKind::SickLeave)->findChild<QPushButton*>("BitBtn15"), nullptr);

  core::SetPreferredBrowser(preferred);
  ::setenv("PATH", search_path.c_str(), 1);
  core::SetBrowserLauncher(launcher);
}

TEST_F(ClientSettingsForm, OptionsAndPageAreKeptFromRunToRun) {
  const std::filesystem::path program = Root() / "program";
  std::filesystem::create_directories(program);
  {
    auto form = Form(ClientKind::SickLeave);
    form->LoadFormState(program);
    // The program folder is still empty, so this is the default value.
    EXPECT_FALSE(form->ShowCommunicationWindow());
    Find<QCheckBox>(*form, "ChbShowComm")->setChecked(true);
    Find<QTabWidget>(*form, "PageControl1")->setCurrentIndex(4);
    ASSERT_TRUE(form->SaveFormState());
  }
  auto form = Form(ClientKind::SickLeave);
  form->LoadFormState(program);
  EXPECT_TRUE(form->ShowCommunicationWindow());
  EXPECT_FALSE(form->AutomaticSynchronizationDisabled());
  // Index 4 is the fifth tab, so a form that merely opened on its first page would fail here.
  EXPECT_EQ(Find<QTabWidget>(*form, "PageControl1")->currentIndex(), 4);
  EXPECT_FALSE(Find<QCheckBox>(*form, "ChbNoAutoSync")->isEnabled()) << "the user cannot change it";
}

}  // namespace
}  // namespace pel::clients::security
