// The users, passwords and rights window, driven as the administrator and
// as a user would, on a fresh installation's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest/QTest>
#include <deque>
#include <filesystem>
#include <optional>

#include <unistd.h>

#include "launcher/forms/F_UzivH.h"
#include "launcher/forms/tests/launcher_test_app.h"
#include "params/users/tests/users_test_support.h"

namespace pel::launcher {
namespace {

using params::test::kCompanyId;
using params::test::kDivision;

// The answers the user would give in the log-in and details dialogs.
class ScriptedUserDialogs : public params::IUserDialogs {
 public:
  // Answers are taken from the front, one for each log-in question. A queued nullopt and an empty
  // queue both count as a cancelled dialog.
  std::deque<std::optional<params::TLoginAndPassword>> logins;
  std::deque<std::optional<params::TWPassRecord>> details;
  // Both dialogs add their caption here in the order they are asked, so front() is the first
  // question since the fixture was made.
  std::vector<std::string> captions;
  std::optional<params::TLoginAndPassword> AskLoginAndPassword(const std::string& caption, const std::string&,
                                                               const std::string&, bool, bool) override {
    captions.push_back(caption);
    if (logins.empty()) return std::nullopt;
    auto r = logins.front();
    logins.pop_front();
    return r;
  }
  bool ShowUserDetails(params::TWPassRecord& record, bool) override {
    captions.push_back("Podrobné údaje");
    // A queued nullopt is consumed, so the answers behind it stay in step with later questions. An
    // empty queue has nothing to pop, and front() may not be called on it.
    if (details.empty() || !details.front()) {
      if (!details.empty()) details.pop_front();
      return false;
    }
    // Copied before the pop, because pop_front destroys the element that front() refers to.
    const params::TWPassRecord d = *details.front();
    details.pop_front();
    // The other fields, such as ID and Login, keep what the caller passed in.
    record.First = d.First;
    record.Last = d.Last;
    record.Phone = d.Phone;
    return true;
  }
};

params::TWPassRecord named(const char* first, const char* last, const char* phone) {
  params::TWPassRecord r;
  r.First = first;
  r.Last = last;
  r.Phone = phone;
  return r;
}

// The texts a list of the window shows, top to bottom.
std::vector<std::string> rows(const QWidget& w, const char* list) {
  // The list is found by its Qt object name. A wrong name fails the test and yields no rows
  // instead of dereferencing null.
  const auto* view = w.findChild<QListView*>(QString::fromLatin1(list));
  EXPECT_NE(view, nullptr) << list;
  std::vector<std::string> out;
  if (view == nullptr) return out;
  for (int r = 0; r < view->model()->rowCount(); ++r)
    out.push_back(view->model()->index(r, 0).data().toString().toStdString());
  return out;
}

// SetUp puts a users file with "admin" (1) and "novak" (2) on disk and loads it. The windows a
// test opens work on the same users_ and rights_, so a change made in one shows in the next, while
// login() reads the file again to prove what was stored.
class UsersWindowTest : public params::test::UsersTest {
 protected:
  void SetUp() override {
    (void)kovra_test::App();
    UsersTest::SetUp();
    // Written before CreateUserFile, so that the settings are in place when the first passwords
    // are made.
    fixture_->write_file(relative(params::PasswordSettingsPath(sp())),
                         "[Password]\r\nSalt=000102030405060708090a0b0c0d0e0f\r\nIterations=1000\r\n");
    // Becomes user 2. Phone stays empty on purpose: the password test relies on it to make the
    // window ask for the details.
    params::TWPassRecord first;
    first.Login = "novak";
    first.First = "Eva";
    first.Last = "Nováková";
    ASSERT_TRUE(params::CreateUserFile(sp(), first, "Tajne1"));
    load();
  }
  // Builds both lists from the files. The rights list is given its path here and starts empty, so
  // a test can count the records it causes.
  void load() {
    users_ = std::make_unique<params::TExtObjectListWPass>();
    ASSERT_TRUE(users_->DefaultNaplnData());
    rights_ = std::make_unique<params::TExtObjectListWright>();
    rights_->SetFileName(sp().GetUserRightsFilePath());
    rights_->SetUserFilter(-1);
  }
  // Mode 0 shows the actor's own record, 1 administers the active users, 2 the inactive ones. The
  // actor is the ID of the user who is logged in and must exist in users_, as the result of
  // FindById is dereferenced at once. The company's tasks give the row order the tests click by:
  // row 0 is MZDY (15), row 1 BANKY (3).
  std::unique_ptr<TF_Uzivatele> open(int mode, std::int32_t actor) {
    return std::make_unique<TF_Uzivatele>(mode, *users_, *rights_, users_->FindById(actor)->Record(),
                                          std::vector<TUserAdminCompany>{{"Firma A", kCompanyId, kDivision,
                                                                          {{15, "MZDY"}, {3, "BANKY"}}}},
                                          script_);
  }
  // Loads the users file into a fresh list, so the result tells what was saved and not what users_
  // holds in memory. None means that the log-in succeeded.
  params::TLoginFailure login(const std::string& name, const std::string& password) {
    params::TExtObjectListWPass fresh;
    EXPECT_TRUE(fresh.DefaultNaplnData());
    return fresh.CheckLoginAndPassword(name, password, 0).failure;
  }

  std::unique_ptr<params::TExtObjectListWPass> users_;
  std::unique_ptr<params::TExtObjectListWright> rights_;
  ScriptedUserDialogs script_;
  // Queue the answers before the click that raises the questions, because the click returns only
  // after the window has handled them.
  void rec_answers(std::initializer_list<platform::Answer> answers) {
    for (const platform::Answer a : answers) dialogs_->queue_answer(a);
  }
};

// User 2 gets a level for task 15 through the window, then a record for task 3 is stored behind
// its back to see how the window shows it.
TEST_F(UsersWindowTest, AdministratorSetsRightsLevelsByTask) {
  auto w = open(1, 1);
  // visualRect is in the viewport's coordinates, so the click goes to the viewport and not to the
  // list itself.
  const auto click_task = [&w](int row) {
    auto* tasks = w->findChild<QListView*>("Lb_Ulohy");
    QTest::mouseClick(tasks->viewport(), Qt::LeftButton, {}, tasks->visualRect(tasks->model()->index(row, 0)).center());
  };
  const auto full_rights_shown = [&w] { return w->findChild<QRadioButton*>("rb_FullRights")->isChecked(); };
  // The file holds the administrator too, but he is not listed.
  EXPECT_EQ(rows(*w, "Lb_Uzivatele"), std::vector<std::string>{"novak"});
  EXPECT_EQ(rows(*w, "Lb_Ulohy"), (std::vector<std::string>{"MZDY", "BANKY"}));
  EXPECT_EQ(w->lb_Id->text().toStdString(), "ID: 002   Eva Nováková");
  // No record: every right.
  EXPECT_TRUE(full_rights_shown());
  // The level and the flag are chosen first and the button then stores both in a single record: 7
  // for this level, with NoPre set.
  w->findChild<QRadioButton*>("rb_CtiVse")->click();
  w->cb_NoPre->click();
  w->b_PravaNastavit->click();
  ASSERT_EQ(rights_->Count(), 1);
  const params::Type_Wright_obj* r = rights_->FindRights(2, kCompanyId, kDivision, 15);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->StoredPrava(), 7);
  EXPECT_TRUE(r->NoPre());
  // The payroll program reads the same rule from the file.
  hold_session("novak");
  params::Type_Uziv_obj u;
  ASSERT_TRUE(u.LoadForTask(2, 0, 15));
  EXPECT_EQ(u.Rights(), 7);

  // The two payroll-only levels cannot be set for the banks; a stored one shows as every right.
  click_task(1);
  EXPECT_FALSE(w->findChild<QRadioButton*>("rb_EdSesVyp")->isEnabled());
  EXPECT_FALSE(w->findChild<QRadioButton*>("rb_VypZmenStav")->isEnabled());
  // This goes past the window, so its buttons know nothing of the new record. Choosing row 0 and
  // then row 1 again makes the window look up the rights for task 3 anew.
  ASSERT_TRUE(params::TUserAdministration(*users_, *rights_, 1).SetRights(2, kCompanyId, kDivision, 3, 127, false));
  click_task(0);
  click_task(1);
  EXPECT_TRUE(full_rights_shown());
  // Pressing the button without a change writes nothing.
  const auto size = std::filesystem::file_size(sp().GetUserRightsFilePath());
  w->b_PravaNastavit->click();
  EXPECT_EQ(std::filesystem::file_size(sp().GetUserRightsFilePath()), size);
}

// Takes one user through his whole life: added, deactivated, then deleted for good. Each step
// needs the state left by the one before.
TEST_F(UsersWindowTest, AddDeactivateRestoreAndDelete) {
  auto w = open(1, 1);
  script_.logins.push_back(params::TLoginAndPassword{"dvorak", "Heslo3"});
  script_.details.push_back(named("Jan", "", ""));  // incomplete: asked again
  script_.details.push_back(named("Jan", "Dvořák", "123"));
  // Answers the question the window asks while adding the user. One click thus uses up one log-in,
  // two details and one answer.
  rec_answers({platform::Answer::Yes});
  w->b_Pridat->click();
  EXPECT_EQ(script_.captions.front(), "Nový uživatel - zadejte přihlašovací údaje");
  // The new user stands first although he was added last, which is why SelectUser(0) further down
  // picks dvorak.
  EXPECT_EQ(rows(*w, "Lb_Uzivatele"), (std::vector<std::string>{"dvorak", "novak"}));
  EXPECT_TRUE(dialogs_->saw("tak při jejich vytváření uživatelem: dvorak"));
  // IDs 1 and 2 are taken by the users from SetUp, so the new one gets 3.
  EXPECT_EQ(users_->FindById(3)->Record().Last, "Dvořák");
  EXPECT_EQ(login("dvorak", "Heslo3"), params::TLoginFailure::None);

  // The same login again is refused.
  script_.logins.push_back(params::TLoginAndPassword{"novak", "x"});
  w->b_Pridat->click();
  EXPECT_TRUE(dialogs_->saw("Dané uživatelské jméno je již používáno"));

  w->SelectUser(0);
  rec_answers({platform::Answer::Yes});
  w->b_Odebrat->click();
  EXPECT_EQ(rows(*w, "Lb_Uzivatele"), std::vector<std::string>{"novak"});
  // A deactivated user is refused with the same result as an unknown login, yet his record is
  // kept: the window in mode 2 still lists him.
  EXPECT_EQ(login("dvorak", "Heslo3"), params::TLoginFailure::LoginNotFound);

  auto inactive = open(2, 1);
  EXPECT_EQ(rows(*inactive, "Lb_Uzivatele"), std::vector<std::string>{"dvorak"});
  EXPECT_FALSE(inactive->b_Pridat->isVisible() && inactive->b_Pridat->isEnabled());
  rec_answers({platform::Answer::Yes});
  // This deletes the last inactive user, so the window reports that none is left and closes itself
  // as accepted.
  inactive->b_Smazat->click();
  EXPECT_TRUE(dialogs_->saw("Již není žádný neaktivní uživatel"));
  EXPECT_EQ(inactive->result(), QDialog::Accepted);
  EXPECT_EQ(users_->CountOf(1), 1);

  // Drops the messages recorded so far, so that saw() below can match only what the next window
  // says.
  dialogs_->clear();
  auto none = open(2, 1);
  // With nobody to list, the message comes while the window is being made. The caller can ask
  // HasUsers() to learn that there is nothing to show.
  EXPECT_FALSE(none->HasUsers());
  EXPECT_TRUE(dialogs_->saw("Žádný uživatel není odložen jako neaktivní"));
}

TEST_F(UsersWindowTest, AUserSeesHisOwnRecordAndChangesOnlyHisPassword) {
  auto w = open(0, 2);
  EXPECT_EQ(w->lb_Uzivatel->text().toStdString(), "Uživatel novak");
  EXPECT_EQ(rows(*w, "Lb_Uzivatele"), std::vector<std::string>{"novak"});
  EXPECT_FALSE(w->b_PravaNastavit->isEnabled());
  // The window is not shown in this test, so isVisible() would be false for every button.
  // isVisibleTo tells whether the button would appear with its window.
  EXPECT_FALSE(w->b_Pridat->isVisibleTo(w.get()));
  script_.logins.push_back(params::TLoginAndPassword{"novak", "Nove*2"});
  script_.details.push_back(named("Eva", "Nováková", "777"));
  w->b_Heslo->click();
  EXPECT_EQ(script_.captions.front(), "Změna hesla, zadejte");
  EXPECT_EQ(login("novak", "Nove*2"), params::TLoginFailure::None);
  // The phone was missing, so the details were asked.
  EXPECT_EQ(users_->FindById(2)->Record().Phone, "777");

  // Opened as the administration by a user who is none, nothing changes.
  auto forged = open(1, 2);
  // The queued answer gives the add something to work with. Had it gone through, "novy" would
  // exist and the log-in check at the end would find it.
  script_.logins.push_back(params::TLoginAndPassword{"novy", "x"});
  dialogs_->clear();
  forged->b_Pridat->click();
  forged->findChild<QRadioButton*>("rb_NoRights")->click();
  forged->b_PravaNastavit->click();
  EXPECT_TRUE(dialogs_->saw("Tuto změnu smí provést jen přihlášený administrátor"));
  EXPECT_EQ(rights_->Count(), 0);
  EXPECT_EQ(login("novy", "x"), params::TLoginFailure::LoginNotFound);
}

// The administrator maps further accounts of the computer to a user by name
// (typed, then "Přiřadit účet" or Enter) and takes one away again; the users
// file keeps each, and an account the computer does not know is refused.
// The window of a user who is no administrator changes nothing.
TEST_F(UsersWindowTest, TheAdministratorMapsAndUnmapsAccountsOfTheComputer) {
  // The effective account of the test process is the one user 2 is mapped to when SetUp makes the
  // users file.
  const std::string own = params::OsAccountName(static_cast<std::uint32_t>(::geteuid()));
  const std::optional<std::uint32_t> nobody = params::OsAccountNamed("nobody");
  // The expected lists need two different accounts. Where "nobody" does not exist, or the test
  // itself runs as it, they could not be told apart.
  if (!nobody || *nobody == static_cast<std::uint32_t>(::geteuid())) GTEST_SKIP() << "no account \"nobody\"";
  // Reads user 2's accounts from the file on each call, so every step checks what was saved.
  const auto mapped = [&] {
    params::TExtObjectListWPass fresh;
    EXPECT_TRUE(fresh.DefaultNaplnData());
    return fresh.FindById(2)->Record().OsAccounts;
  };
  auto w = open(1, 1);
  // Shown, because setFocus and the simulated keys and clicks below need a visible window.
  w->show();
  ASSERT_TRUE(w->gb_Ucty->isVisibleTo(w.get()));
  EXPECT_EQ(rows(*w, "Lb_Ucty"), std::vector<std::string>{own}) << "the installing account";

  // `after` is the whole list expected on file once the case is done. `refusal` is nullptr where
  // no message is looked for.
  struct Case {
    const char* typed;
    bool by_enter;
    std::vector<std::uint32_t> after;
    const char* refusal;
  };
  const std::uint32_t me = static_cast<std::uint32_t>(::geteuid());
  // The cases build on each other, so their order matters: the list grows from {me} to {me,
  // nobody} in the first and stays so through the unknown name and the repeated one.
  const std::vector<Case> cases = {
      {"nobody", false, {me, *nobody}, nullptr},
      {"neni-takovy-ucet", true, {me, *nobody}, "Účet počítače neni-takovy-ucet neexistuje"},
      {"nobody", true, {me, *nobody}, nullptr},  // once only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialogs_->clear();
    w->ed_Ucet->setFocus();
    // Typing adds to the text already there, so what the previous case left must go first.
    w->ed_Ucet->clear();
    QTest::keyClicks(w->ed_Ucet, QString::fromUtf8(c.typed));
    if (c.by_enter)
      QTest::keyClick(w->ed_Ucet, Qt::Key_Return);
    else
      QTest::mouseClick(w->b_UcetPridat, Qt::LeftButton);
    EXPECT_EQ(mapped(), c.after);
    if (c.refusal != nullptr) {
      EXPECT_TRUE(dialogs_->saw(c.refusal)) << dialogs_->texts();
    }
  }
  EXPECT_EQ(rows(*w, "Lb_Ucty"), (std::vector<std::string>{own, "nobody"}));

  // Row 0 is the installing account. It can be taken away like the others, which leaves "nobody"
  // alone.
  w->Lb_Ucty->setCurrentIndex(w->Lb_Ucty->model()->index(0, 0));
  QTest::mouseClick(w->b_UcetOdebrat, Qt::LeftButton);
  EXPECT_EQ(mapped(), std::vector<std::uint32_t>{*nobody});
  EXPECT_EQ(rows(*w, "Lb_Ucty"), std::vector<std::string>{"nobody"});

  // The user's own record shows no accounts, and a forged administration
  // maps nothing.
  auto mine = open(0, 2);
  EXPECT_FALSE(mine->gb_Ucty->isVisibleTo(mine.get()));
  auto forged = open(1, 2);
  forged->show();
  dialogs_->clear();
  // This account was unmapped above, so it is free again. The refusal therefore comes from who the
  // actor is, not from a duplicate.
  forged->ed_Ucet->setText(QString::fromStdString(own));
  QTest::mouseClick(forged->b_UcetPridat, Qt::LeftButton);
  EXPECT_TRUE(dialogs_->saw("Tuto změnu smí provést jen přihlášený administrátor"));
  EXPECT_EQ(mapped(), std::vector<std::uint32_t>{*nobody});
}

}  // namespace
}  // namespace pel::launcher
