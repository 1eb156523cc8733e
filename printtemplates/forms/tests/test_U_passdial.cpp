// The containers' password dialog: its three layouts, the input check of the
// key-file form, the remembered token behind the masked box, and the dialog
// installed for the containers opening a file end to end.
#include "printtemplates/forms/U_passdial.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "core/archive/digests.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::printtemplates;

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "printtemplates_ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

THeaderList FileHeader() {
  THeaderList h;
  h.Add("QJONAME=Výplatní páska");
  h.Add("QJOOWNER=Jana Nováková");
  h.Add("QJOFROM=Mzdová účetní");
  h.Add("QJOOPOZN=01/2026");
  h.Add("DATE=31.01.2026 10:15:00");
  return h;
}

struct PasswordDialog : ::testing::Test {
  void SetUp() override {
    App();
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    guard.reset();
    SetPasswordDialog(nullptr);
  }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

}  // namespace

TEST_F(PasswordDialog, ThreeLayouts) {
  const THeaderList header = FileHeader();
  struct Case {
    const char* what;
    const THeaderList* header;
    std::string mode;
    bool remember;
    QString caption;
    QSize size;
    std::vector<const char*> shown, hidden;
  };
  const std::vector<Case> cases = {
      {"file information", &header, "X", true, "Zadání hesla", {426, 307},
       {"PnInfo", "LbCap", "ChbSavePassword", "EdPassword", "PassLabel"},
       {"EdName", "EdSurname", "EdEmail", "EdRepeatPassword", "StarPassword", "LbRequired"}},
      {"key file", nullptr, "K", true, "Zadání hesla do souboru s klíčem ", {360, 240},
       {"EdEmail", "EdRepeatPassword", "LbRepeatPassword", "StarEmail", "StarPassword",
        "StarRepeat", "LbRequired", "ChbSavePassword"},
       {"EdName", "EdSurname", "PnInfo", "LbCap"}},
      {"simple", nullptr, "X", false, "Zadání hesla", {340, 120},
       {"PassLabel", "EdPassword", "ChbSavePassword", "BtnConfirm", "BtnCancel"},
       {"PnInfo", "LbCap", "EdEmail", "EdRepeatPassword", "EdName", "LbRequired"}},
  };
  for (const Case& c : cases) {
    TQJOPasswordDlg dlg;
    dlg.Prepare("Zadejte prosím heslo", c.header, c.mode, "", c.remember);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), c.caption) << c.what;
    EXPECT_EQ(dlg.size(), c.size) << c.what;
    for (const char* n : c.shown) {
      auto* w = dlg.findChild<QWidget*>(n);
      ASSERT_TRUE(w) << n;
      EXPECT_TRUE(w->isVisible()) << c.what << " " << n;
    }
    for (const char* n : c.hidden) EXPECT_FALSE(dlg.findChild<QWidget*>(n)->isVisible()) << c.what << " " << n;
    EXPECT_EQ(dlg.PassLabel->text(), "Zadejte prosím heslo");
    EXPECT_EQ(dlg.EdPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.EdPassword->text(), "X");
    // The key-file form always starts unticked.
    EXPECT_EQ(dlg.ChbSavePassword->isChecked(), c.mode == "X" && c.remember) << c.what;
    EXPECT_TRUE(dlg.BtnConfirm->isDefault());
  }
  TQJOPasswordDlg dlg;
  dlg.Prepare("p", &header, "X", "", false);
  EXPECT_EQ(dlg.LbOwner->text(), "Jana Nováková");
  EXPECT_EQ(dlg.LbOutputOf->text(), "Výplatní páska");
  EXPECT_EQ(dlg.LbCreatedBy->text(), "Mzdová účetní");
  EXPECT_EQ(dlg.LbNote->text(), "01/2026");
  EXPECT_EQ(dlg.LbCreated->text(), "31.01.2026 10:15:00");
}

// The key-file form refuses incomplete input with its reason and stays
// open; complete input gives the e-mail, the user name and the password.
TEST_F(PasswordDialog, KeyFileInputCheck) {
  struct Case {
    const char* email;
    const char* password;
    const char* repeat;
    const char* reason;  // null: accepted
  };
  for (const Case c : {Case{"", "tajne1", "tajne1", "nevyplněn e-mail"},
                       Case{"jana@", "tajne1", "tajne1", "nekorektně zadaný e-mail"},
                       Case{"jana@firma.cz", "", "", "chybné heslo"},
                       Case{"jana@firma.cz", "tajn", "tajn", "chybné heslo ( min. 6 znaků )"},
                       Case{"jana@firma.cz", "tajne1", "tajne2", "hesla se neshodují."},
                       Case{" jana@firma.cz ", "tajne1", "tajne1", nullptr}}) {
    host->clear();
    TQJOPasswordDlg dlg;
    dlg.Prepare("Zadejte heslo", nullptr, "K", "", false);
    dlg.show();
    QTest::keyClicks(dlg.EdEmail, c.email);
    dlg.EdPassword->clear();
    QTest::keyClicks(dlg.EdPassword, c.password);
    QTest::keyClicks(dlg.EdRepeatPassword, c.repeat);
    QTest::mouseClick(dlg.BtnConfirm, Qt::LeftButton);
    if (c.reason) {
      EXPECT_TRUE(dlg.isVisible()) << c.reason;
      ASSERT_EQ(host->entries().size(), 1u) << c.reason;
      EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
      EXPECT_EQ(host->entries()[0].message.text, std::string("Zadejte prosím znovu - ") + c.reason);
    } else {
      EXPECT_EQ(dlg.result(), QDialog::Accepted);
      EXPECT_TRUE(host->entries().empty());
      const PasswordAnswer a = dlg.Answer();
      EXPECT_EQ(a.mode, "jana@firma.cz");
      EXPECT_EQ(a.user_name, "NEZADÁNO_NEZADÁNO");
      EXPECT_EQ(a.password, "tajne1");
    }
  }
  // The simple form only wants a password.
  TQJOPasswordDlg dlg;
  dlg.Prepare("p", nullptr, "X", "", false);
  dlg.show();
  dlg.EdPassword->clear();
  QTest::mouseClick(dlg.BtnConfirm, Qt::LeftButton);
  EXPECT_TRUE(host->saw("Zadejte prosím znovu - chybné heslo"));
  EXPECT_TRUE(dlg.isVisible());
}

// A remembered token sits in the masked box; typing forgets it, unticking
// empties the box, ticking an empty box brings the token back behind a
// placeholder, and cancelling forgets it.
TEST_F(PasswordDialog, RememberedTokenBehindTheBox) {
  const std::string token(96, '1');
  const THeaderList header = FileHeader();
  {
    TQJOPasswordDlg dlg;
    dlg.Prepare("p", &header, "X", token, true);
    EXPECT_EQ(dlg.EdPassword->text().toStdString(), token);
    EXPECT_EQ(dlg.Answer().token, token);
    dlg.ChbSavePassword->setChecked(false);
    EXPECT_TRUE(dlg.EdPassword->text().isEmpty());
    EXPECT_EQ(dlg.Answer().token, "");
    dlg.ChbSavePassword->setChecked(true);
    EXPECT_EQ(dlg.EdPassword->text(), "666666");
    EXPECT_EQ(dlg.Answer().token, token);
    QTest::keyClicks(dlg.EdPassword, "x");
    EXPECT_EQ(dlg.Answer().token, "");
  }
  {
    TQJOPasswordDlg dlg;
    dlg.Prepare("p", &header, "X", token, true);
    dlg.show();
    QTest::mouseClick(dlg.BtnCancel, Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(dlg.Answer().password, "");
    EXPECT_EQ(dlg.Answer().token, "");
  }
}

// Installed for the containers, the dialog asks for the password of an
// enciphered container with its file information and opens it.
TEST_F(PasswordDialog, OpensAContainerThroughTheDialog) {
  pel::core::CipherSettings saved = pel::core::GetCipherSettings();
  pel::core::CipherSettings s = saved;
  s.container_key = "AbCdEfGhIjKlMnOp";
  pel::core::SetCipherSettings(s);

  TQJOPasswordDlg* seen = nullptr;
  QString owner;
  TQJOFileSetObject qjo;
  qjo.Password = "Silne-Heslo";
  qjo.Header = std::make_unique<THeaderList>(FileHeader());
  qjo.Content = std::make_unique<TByteStream>(TByteStream{'o', 'k'});
  qjo.Output = std::make_unique<TByteStream>();
  ASSERT_TRUE(qjo.Save());

  InstallPasswordDialog();
  QTimer::singleShot(0, [&] {
    seen = qobject_cast<TQJOPasswordDlg*>(QApplication::activeModalWidget());
    if (!seen) return;
    owner = seen->LbOwner->text();
    seen->EdPassword->clear();
    QTest::keyClicks(seen->EdPassword, "Silne-Heslo");
    QTest::mouseClick(seen->BtnConfirm, Qt::LeftButton);
  });
  std::string failure, token;
  std::unique_ptr<THeaderList> header;
  const auto content = ReadQJOStream(*qjo.Output, failure, header, token, "", {});
  ASSERT_TRUE(seen);
  EXPECT_EQ(owner, "Jana Nováková");
  ASSERT_TRUE(content) << failure;
  EXPECT_EQ(*content, (TByteStream{'o', 'k'}));

  pel::core::SetCipherSettings(saved);
}
