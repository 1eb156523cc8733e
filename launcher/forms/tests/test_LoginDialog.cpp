// The log-in dialog and the user details dialog, driven as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "launcher/forms/LoginDialog.h"
#include "launcher/forms/tests/launcher_test_app.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::launcher {
namespace {

// Types as a keyboard would, diacritics included (QTest's own typing knows
// only ASCII keys).
void type(QWidget* w, const QString& text) {
  // Each character travels as the text of a key press with key code 0. A line edit inserts the
  // event's text, so letters without a key of their own arrive as well.
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

// Call this before opening the dialog. The timer fires once the modal dialog runs its event loop,
// and `act` must end by closing the dialog, or the call that opened it never returns.
template <typename Dialog>
void when_shown(std::function<void(Dialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

// Records the message boxes the dialogs raise, so a refusal can be read back instead of waiting
// for a person.
class LauncherDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override { (void)kovra_test::App(); }
  std::unique_ptr<platform::RecordingDialogHost> owned_ = std::make_unique<platform::RecordingDialogHost>();
  // Members are initialised in the order they are declared, so rec_ is bound while owned_ still
  // holds the host. The move into host_ changes the owner, not the object, and rec_ stays valid.
  // Reordering these three would bind it to null.
  platform::RecordingDialogHost& rec_ = *owned_;
  platform::ScopedDialogHost host_{std::move(owned_)};
};

// Each case opens the dialog, fills it in from the timer and compares the returned pair. An empty
// result means that OK was refused and the dialog was then cancelled.
TEST_F(LauncherDialogsTest, LoginAndPasswordAsTyped) {
  struct Case {
    const char* name;
    std::string login;          // given to the dialog
    bool editable;
    bool repeat;
    const char* typed_login;    // nullptr: not typed
    const char* password;
    const char* password2;
    std::optional<std::pair<std::string, std::string>> result;
    const char* refusal;        // shown before the dialog could close
  } const cases[] = {
      {"typed", "", true, false, " novak ", "Tajne1", "", std::pair<std::string, std::string>{"novak", "Tajne1"},
       nullptr},
      {"given login, read-only", "novak", false, true, nullptr, "Nove*2", "Nove*2",
       std::pair<std::string, std::string>{"novak", "Nove*2"}, nullptr},
      {"the repeated password differs", "", true, true, "eva", "Tajne1", "Tajne2", std::nullopt,
       "Zadaná hesla se neshodují"},
      {"no login", "", true, false, "  ", "x", "", std::nullopt, "Zadejte uživatelské jméno"},
  };
  // The login is trimmed before it is judged: " novak " comes back as "novak", while two blanks
  // become empty and are refused.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rec_.clear();
    when_shown<TF_EditPass>([&c](TF_EditPass& d) {
      // A given login is locked unless it may be edited. In the second case "novak" with editable
      // false gives true, in the others the login is empty and the field stays open.
      EXPECT_EQ(d.ed_Login->isReadOnly(), !c.login.empty() && !c.editable);
      EXPECT_EQ(d.ed_Heslo->echoMode(), QLineEdit::Password);
      EXPECT_EQ(d.ed_Heslo->maxLength(), 8);
      EXPECT_EQ(d.ed_Login->maxLength(), 8);
      // The longest login shows whole in its field.
      EXPECT_GE(d.ed_Login->width(), d.ed_Login->fontMetrics().horizontalAdvance(QString(8, QLatin1Char('W'))));
      EXPECT_EQ(d.ed_Heslo2->isVisibleTo(&d), c.repeat);
      // setText puts the login in at once and cuts it at the field's 8 characters; " novak " has 7
      // and fits whole.
      if (c.typed_login != nullptr) d.ed_Login->setText(QString::fromUtf8(c.typed_login));
      QTest::keyClicks(d.ed_Heslo, QString::fromUtf8(c.password));
      QTest::keyClicks(d.ed_Heslo2, QString::fromUtf8(c.password2));
      d.b_OK->click();
      // A refused OK leaves the dialog open; Storno ends it.
      if (d.isVisible()) d.b_Storno->click();
    });
    // Blocks until the lambda above has closed the dialog.
    const auto r = AskLoginAndPassword("Přihlaste se prosím do aplikace KOVRA", "Popis\rdruhý řádek", c.login,
                                       c.editable, c.repeat);
    // Must stop the case on a mismatch, as c.result is dereferenced below whenever the dialog
    // returned a pair.
    ASSERT_EQ(r.has_value(), c.result.has_value());
    if (r) {
      EXPECT_EQ(r->login, c.result->first);
      EXPECT_EQ(r->password, c.result->second);
    }
    if (c.refusal != nullptr) { EXPECT_TRUE(rec_.saw(c.refusal)) << rec_.texts(); }
  }
}

// The same record goes through the dialog several times, and each run starts from what the one
// before left in it. The return value tells whether anything was stored.
TEST_F(LauncherDialogsTest, DetailsStoredTrimmedAndCut) {
  params::TWPassRecord r;
  r.ID = 7;
  r.UTyp = params::kUserActive;
  r.Login = "novak";
  r.First = "Eva";
  // Storno keeps the record.
  when_shown<TF_UserInfo>([](TF_UserInfo& d) {
    QTest::keyClicks(d.ed_Jmeno, "x");
    d.b_Zrusit->click();
  });
  EXPECT_FALSE(ShowUserDetails(r, true));
  EXPECT_EQ(r.First, "Eva");
  // OK without a change changes nothing.
  when_shown<TF_UserInfo>([](TF_UserInfo& d) { d.b_OK->click(); });
  EXPECT_FALSE(ShowUserDetails(r, true));

  when_shown<TF_UserInfo>([](TF_UserInfo& d) {
    EXPECT_EQ(d.ed_ID->text(), "007");
    EXPECT_TRUE(d.ed_ID->isReadOnly());
    EXPECT_TRUE(d.ed_Login->isReadOnly());
    d.ed_Titul->clear();
    QTest::keyClicks(d.ed_Titul, "  Ing. Mgr. et Mgr.");  // 10 characters are stored
    d.ed_Prijmeni->clear();
    type(d.ed_Prijmeni, QString::fromUtf8("Nováková  "));
    QTest::keyClicks(d.ed_Telefon, "777 123 456");
    d.cb_TypUc->setCurrentIndex(1);
    d.b_OK->click();
  });
  ASSERT_TRUE(ShowUserDetails(r, true));
  // Trimmed first, then cut: without its two leading blanks the text is "Ing. Mgr. et Mgr.", and
  // its first 10 characters end in a blank, which stays. Cutting first would have left "Ing. Mgr".
  EXPECT_EQ(r.Titul, "Ing. Mgr. ");
  EXPECT_EQ(r.Last, "Nováková");
  EXPECT_EQ(r.Phone, "777 123 456");
  EXPECT_EQ(r.TypUc, 1);

  // Without the right to change it, the type stays; the administrator's is hidden.
  when_shown<TF_UserInfo>([](TF_UserInfo& d) {
    EXPECT_FALSE(d.cb_TypUc->isEnabled());
    // A disabled combo box still obeys setCurrentIndex, so this checks that the dialog ignores the
    // new index when it stores. TypUc is 1 from the previous run.
    d.cb_TypUc->setCurrentIndex(0);
    // Some real change is needed here, since OK on an unchanged record returns false.
    QTest::keyClicks(d.ed_Email, "eva@firma.cz");
    d.b_OK->click();
  });
  ASSERT_TRUE(ShowUserDetails(r, false));
  EXPECT_EQ(r.TypUc, 1);
  EXPECT_EQ(r.Email, "eva@firma.cz");
  r.UTyp = params::kUserAdministrator;
  // Made directly and not shown, which is enough for isVisibleTo to tell what the form would
  // display.
  TF_UserInfo admin(r, false);
  EXPECT_FALSE(admin.cb_TypUc->isVisibleTo(&admin));
  EXPECT_FALSE(admin.lb_TypUc->isVisibleTo(&admin));
}

}  // namespace
}  // namespace pel::launcher
