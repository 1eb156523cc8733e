/*
 * Checks how log-in records, the logged-in user and his rights to edit come out of the stored
 * users, rights and session files. The record tests build bytes or a TWPassRecord in memory and
 * read them through the keyed items of Type_WPass_obj, while the list tests go through a users
 * file. The UzivTest cases have users, a held session and usually rights in place before they call
 * LoadLoggedInUser or LoadForTask, which accept or refuse the user and fill six groups of rights.
 * The access tests carry a loaded user on to a state number and a message. Cases in a loop share
 * the suite, the recorded dialogs and the session token in the environment, so the loops put these
 * back before the next case.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "core/app/app_helpers.h"
#include "core/app/current_user.h"
#include "core/text/utf8.h"
#include "base/sessions/session_locks.h"
#include "params/users/tests/users_test_support.h"
#include "records/layouts/wpassproof.h"

using namespace pel::params;
using namespace pel::params::test;

namespace {

// Messages are compared as whole texts, so a changed letter or line break in the program fails
// these tests. Inside a message \r parts the lines.
constexpr const char* kRefusedRight =
    "Pro tuto akci nemáte přidělena administrátorem úlohy příslušná práva";
// Stands alone when no reason is known, and is followed by \r and the reason when the session or
// its proof was refused.
constexpr const char* kNotStarted = "Program nebyl správně spuštěn [přihlášený uživatel]";
constexpr const char* kUserUnreadable =
    "Prosíme - kontaktujte naši firmu.\rUživatele nelze přihlásit nebo zkontrolovat";
constexpr const char* kRightsUnreadable =
    "Prosíme - kontaktujte naši firmu.\rNelze zkontrolovat oprávnění uživatele k úloze";

}  // namespace

// ---- log-in records ------------------------------------------------------------------

TEST(WPassRecord, TextsConvertedTrimmedAndCut) {
  // The blanks around the login and the names are there to be trimmed; the values are the number,
  // the kind, the login, the password, the first name and the last name.
  StoredUser u{7, kUserActive, "  novak ", "tajne123", " Eva", "Nováková  "};
  auto bytes = stored_user_bytes(u);
  // A length byte beyond the field's width counts as the width.
  bytes[44] = 200;
  // Kamenicky takes one byte a character, so the 28 bytes copied from offset 45, just behind the
  // length byte at 44, are 28 characters. The expected surname therefore ends in "-D", its 28th
  // character, although the length byte says 200.
  const std::string long_last = pel::records::Utf8ToKamenicky("Žluťoučká-Koníčková-Příliš-Dlouhá");
  for (std::size_t i = 0; i < 28; ++i) bytes[45 + i] = static_cast<std::uint8_t>(long_last[i]);
  // The second argument is the record's position, which comes back unchanged as the item Fpos.
  Type_WPass_obj r(WPassRecordFromStored(bytes, 6));
  EXPECT_EQ(r.ItemText("Login"), "novak");
  EXPECT_EQ(r.ItemText("First"), "Eva");
  EXPECT_EQ(r.ItemText("Last"), "Žluťoučká-Koníčková-Příliš-D");
  // As text the number is filled with zeros to three digits, while ItemValue gives the plain 7.
  EXPECT_EQ(r.ItemText("ID"), "007");
  EXPECT_EQ(r.ItemValue("ID"), 7);
  EXPECT_EQ(r.ItemValue("Fpos"), 6);
  EXPECT_EQ(r.ItemValue("UTyp"), kUserActive);
}

TEST(WPassRecord, PasswordFieldIsComparedNeverShown) {
  StoredUser u{1, kUserActive, "novak", "tajne123", "Eva", "Nová"};
  const auto bytes = stored_user_bytes(u);
  Type_WPass_obj r(WPassRecordFromStored(bytes, 0));
  // Both outputs start with something in them, so the test sees that they are cleared. The key is
  // still answered with true, so a caller cannot tell it from an unknown key.
  for (const char* key : {"Heslo", "heslo", "Password"}) {
    std::string text = "x";
    double value = 3;
    EXPECT_TRUE(r.GetItemByKey(key, text, value));
    EXPECT_EQ(text, "");
    EXPECT_EQ(value, 0);
  }
  // The stored password field is the nine bytes 14 to 22. PasswordFormMatches takes them in their
  // stored form, not as the typed text; one changed bit is enough for a mismatch.
  std::vector<std::uint8_t> same(bytes.begin() + 14, bytes.begin() + 23);
  EXPECT_TRUE(r.PasswordFormMatches(same));
  same[3] ^= 1;
  EXPECT_FALSE(r.PasswordFormMatches(same));
  EXPECT_FALSE(r.PasswordFormMatches(std::span<const std::uint8_t>(same.data(), 8)));
}

TEST(WPassRecord, EveryItemAnswersItsField) {
  TWPassRecord rec;
  rec.ID = 42;
  rec.UTyp = 3;
  rec.TypUc = 2;
  rec.Fpos = 11;
  rec.Login = "novak";
  rec.First = "Eva";
  rec.Last = "Nová";
  rec.Phone = "603 111 222";
  rec.Email = "eva@example.cz";
  rec.Titul = "Ing.";
  Type_WPass_obj r(rec);
  // Text items answer the value 0 beside their text, and number items give both. Ucetni puts the
  // surname first, UctJP the first name.
  const struct {
    const char* key;
    double value;
    const char* text;
  } cases[] = {
      {"ID", 42, "042"},       {"UTyp", 3, "3"},          {"TypUc", 2, "2"},
      {"Fpos", 11, "11"},      {"Login", 0, "novak"},     {"First", 0, "Eva"},
      {"Last", 0, "Nová"},     {"Phone", 0, "603 111 222"}, {"Email", 0, "eva@example.cz"},
      {"Titul", 0, "Ing."},    {"Ucetni", 0, "Nová Eva"}, {"UctJP", 0, "Eva Nová"},
      // Keys are exact; an unknown one answers nothing and is not an error.
      {"email", 0, ""},        {"Heslo", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // Stale values show that GetItemByKey writes both outputs even for a key it does not know, so
    // a caller never goes on with what an earlier call left.
    std::string text = "stale";
    double value = -1;
    EXPECT_TRUE(r.GetItemByKey(c.key, text, value));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(text, c.text);
  }
}

TEST(WPassRecord, AccountantNames) {
  struct Case {
    std::string first, last, ucetni, uctjp;
  };
  const std::string first30 = "Bartoloměj-Maxmilián-Kryštůfek";  // 30 characters
  const std::string last25 = "Šťastná-Přemyslovská-Nová";        // 25 characters
  // The lengths are counted in characters, since accented letters take two bytes in UTF-8. If an
  // edit changed these names, the cuts worked out below would no longer hold.
  ASSERT_EQ(pel::core::utf8_length(first30), 30u);
  ASSERT_EQ(pel::core::utf8_length(last25), 25u);
  // In the long case UctJP takes 21 characters of the first name and then the whole surname, 21 +
  // 25 = 46, with no blank left between them. Ucetni keeps the surname whole and shortens the
  // first name instead.
  const Case cases[] = {
      {"Eva", "Nová", "Nová Eva", "Eva Nová"},
      // the surname, a blank and 23 characters of the first name: 49 in all
      {first30, last25, last25 + " " + pel::core::utf8_substr(first30, 0, 23),
       pel::core::utf8_substr(first30, 0, 21) + pel::core::utf8_substr(last25, 0, 28)},
  };
  for (const Case& c : cases) {
    TWPassRecord rec;
    rec.First = c.first;
    rec.Last = c.last;
    Type_WPass_obj r(rec);
    EXPECT_EQ(r.ItemText("Ucetni"), c.ucetni);
    EXPECT_EQ(r.ItemText("UctJP"), c.uctjp);
    EXPECT_LE(pel::core::utf8_length(r.ItemText("Ucetni")), 49u);
  }
}

class WPassListTest : public UsersTest {};

// Load keeps the order of the file, so index 4 is user 5. Slot 003 is listed as well, although a
// user whose slot is free cannot log in; a caller of the list has to look at the kind of each user
// himself.
TEST_F(WPassListTest, LoadAndFind) {
  write_standard_users();
  TExtObjectListWPass list;
  ASSERT_EQ(list.Load({}), pel::core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.IdTexts(), (std::vector<std::string>{"001", "002", "003", "004", "005"}));
  EXPECT_EQ(list.LoginTexts()[4], "novak");
  ASSERT_NE(list.FindById(5), nullptr);
  EXPECT_EQ(list.FindById(5)->ItemText("Last"), "Nováková");
  EXPECT_EQ(list.FindById(9), nullptr);
}

// Going over the limit is not a failed load: the result is still Loaded, the first 255 users stay
// usable and the message alone tells of the cut.
TEST_F(WPassListTest, MoreThan255UsersAreCutWithTheLimitMessage) {
  std::vector<StoredUser> users;
  // 257 is two more than fit, so the list must stop at the limit and not just drop the last user.
  for (int i = 1; i <= 257; ++i) users.push_back({i, kUserActive, "u" + std::to_string(i), "", "", ""});
  write_users(users);
  TExtObjectListWPass list;
  ASSERT_EQ(list.Load({}), pel::core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 255);
  EXPECT_TRUE(dialogs_->saw("Počet uživatelů systému přesáhl limit\rInformujte co nejdříve naši firmu"));
  EXPECT_EQ(dialogs_->entries()[0].message.caption, "Interní chyba");
}

// ---- the logged-in user ----------------------------------------------------------------

TEST(UzivGroups, TaskToGroup) {
  // Several task numbers share a group: 0, 2, 15 and 18 are all group 1, 1 and 17 are group 2. A
  // number with no group of its own, here 4 and 200, falls into group 1 as well.
  const std::pair<int, int> cases[] = {{0, 1},  {15, 1}, {2, 1},  {18, 1}, {1, 2},  {17, 2},
                                       {3, 3},  {5, 4},  {16, 5}, {19, 6}, {4, 1}, {200, 1}};
  for (auto [task, group] : cases) EXPECT_EQ(Type_Uziv_obj::GroupOfTask(task), group) << task;
  Type_Uziv_obj u;
  // The way back from a group gives one task number, the older code where there are two: group 1
  // answers 0, not 15, and group 2 answers 1, not 17.
  const int tasks[] = {0, 1, 3, 5, 16, 19};
  for (int g = 1; g <= 6; ++g) {
    EXPECT_EQ(u.GroupTask(g), tasks[g - 1]);
    // A user who was not loaded starts with 0 in each group, so nothing is granted before a load
    // succeeds.
    EXPECT_EQ(u.GroupRights(g), 0);
  }
  EXPECT_EQ(TaskNameOf(0), "DOS-MZDY");
  EXPECT_EQ(TaskNameOf(19), "KE-NKLIENT");
  // A task without a name is shown by its number.
  EXPECT_EQ(TaskNameOf(20), "20");
}

class UzivTest : public UsersTest {
 protected:
  // novak is user 5 of the standard users. LoadLoggedInUser looks at the held session and at the
  // user's own record, so the users are written first and the session is held after that; tests
  // that write the users file anew keep to this order.
  void SetUp() override {
    UsersTest::SetUp();
    write_standard_users();
    hold_session("novak");
  }
};

TEST_F(UzivTest, RightsOfEveryGroupComeFromTheRightsFile) {
  struct Case {
    const char* name;
    std::vector<StoredRight> rights;
    std::array<std::int16_t, 6> groups;  // after a payroll load
  };
  // In the first case group 1 takes 31 from task 15 and group 3 takes 15 from task 3. Group 4 gets
  // 0, because the funds of task 5 know all or nothing and 31 is not all. Groups 2 and 5 have no
  // record and so get -1, every right, and group 6 gets the -1 that was stored.
  const Case cases[] = {
      {"graded payroll and bank, all-or-nothing funds",
       {{.user = 5, .rights = 31, .task = 15},
        {.user = 5, .rights = 15, .task = 3},
        {.user = 5, .rights = 31, .task = 5},
        {.user = 5, .rights = -1, .task = 19}},
       {31, -1, 15, 0, -1, -1}},
      {"old task codes", {{.user = 5, .rights = 63, .task = 0}, {.user = 5, .rights = 0, .task = 1}},
       {63, 0, -1, -1, -1, -1}},
      {"funds with all rights, e-submission graded",
       {{.user = 5, .rights = 7, .task = 15}, {.user = 5, .rights = -1, .task = 5},
        {.user = 5, .rights = 3, .task = 16}},
       {7, -1, -1, -1, 3, -1}},
      {"records of another user, company or division do not count",
       {{.user = 5, .rights = 127, .task = 15},
        {.user = 2, .rights = 0, .task = 3},
        {.user = 5, .company = 87654321, .rights = 0, .task = 5},
        {.user = 5, .rights = 0, .task = 16, .division = 9}},
       {127, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_rights(c.rights);
    // A load for the payroll task fills all six groups in one go, which is why a single load
    // answers the whole row of expected words.
    ASSERT_TRUE(LoadLoggedInUser(15));
    Type_Uziv_obj* u = LoggedInUser();
    ASSERT_NE(u, nullptr);
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(u->GroupRights(g), c.groups[g - 1]) << "group " << g;
    EXPECT_EQ(u->Rights(), c.groups[0]);
    // The payroll is reported as task 0 even though 15 was asked for, and its name follows from
    // that 0.
    EXPECT_EQ(u->Task(), 0);
    EXPECT_EQ(u->ItemText("Uloha"), "DOS-MZDY");
    EXPECT_EQ(u->ItemValue("Prava"), c.groups[0]);
    EXPECT_EQ(u->ItemText("Login"), "novak");
    // Any word but 0 counts as having the task's right, so -1 for a missing record counts too.
    EXPECT_EQ(u->HasTaskRight(5), c.groups[3] != 0);
  }
  // The loaded user is the current user of every layer until he goes.
  EXPECT_EQ(pel::core::CurrentUserId(), 5);
  // Type_Uziv_obj also feeds the core layer's current user. Resetting must clear that as well, or
  // other layers would go on with a user who has left.
  const auto facts = pel::core::CurrentUserFacts();
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->Login, "novak");
  EXPECT_EQ(facts->Task, 0);
  ResetLoggedInUser();
  EXPECT_EQ(pel::core::CurrentUser(), nullptr);
}

TEST_F(UzivTest, ATaskOtherThanThePayrollLoadsOnlyItsGroup) {
  write_rights({{.user = 5, .rights = 31, .task = 15}, {.user = 5, .rights = 15, .task = 3}});
  ASSERT_TRUE(LoadLoggedInUser(3));
  Type_Uziv_obj* u = LoggedInUser();
  EXPECT_EQ(u->Rights(), 15);
  EXPECT_EQ(u->GroupRights(3), 15);
  // The 31 stored for task 15 is not read here, so the group stays at its starting 0. In a program
  // other than the payroll, 0 in another group can mean "not loaded" and not "refused".
  EXPECT_EQ(u->GroupRights(1), 0);
  // As text the word is put into words, here viewing and making outputs for 15. ItemValue on the
  // same key gives the number.
  EXPECT_EQ(u->ItemText("Prava"), "Prohlížení, tvorba výstupů");
}

TEST_F(UzivTest, FundsTaskWithAGradedWordIsRefused) {
  // Funds are all or nothing: 31 reads as no rights, which cannot start the task.
  write_rights({{.user = 5, .rights = 31, .task = 5}});
  EXPECT_FALSE(LoadLoggedInUser(5));
  EXPECT_EQ(LoggedInUser(), nullptr);
  // The whole dialog text is compared, so a second message beside the refusal would fail the test.
  EXPECT_EQ(dialogs_->texts(), kRefusedRight);
}

TEST_F(UzivTest, RefusalsWithTheirMessages) {
  struct Case {
    const char* name;
    std::function<void(UzivTest&)> arrange;
    const char* caption;
    const char* text;
  };
  // The viewing case holds 6, which is 4 + 2 without bit 1. Starting needs that bit: 7 loads
  // elsewhere in these tests and 6 is refused, though it allows more than 1 does.
  const Case cases[] = {
      {"a record of no rights",
       [](UzivTest& t) { t.write_rights({{.user = 5, .rights = 0, .task = 15}}); }, "Info",
       kRefusedRight},
      {"a record of no rights under the old task code",
       [](UzivTest& t) {
         // The record under task 0 answers a load of task 15, as both belong to group 1. The full
         // rights of user 2 must not help user 5.
         t.write_rights({{.user = 2, .rights = -1, .task = 15}, {.user = 5, .rights = 0, .task = 0}});
       },
       "Info", kRefusedRight},
      {"a record of viewing only, which cannot start the task",
       [](UzivTest& t) { t.write_rights({{.user = 5, .rights = 6, .task = 15}}); }, "Info",
       kRefusedRight},
      {"no company parameters to look the rights up under",
       [](UzivTest& t) {
         // The stored word would grant everything, so the refusal comes from the missing period
         // alone. Not being able to look rights up must not be taken for "no record", which would
         // give every right.
         t.write_rights({{.user = 5, .rights = -1, .task = 15}});
         (void)pel::base::SetCompanyPeriod(nullptr);
       },
       "Info", kRefusedRight},
      {"the session of the user has ended",
       [](UzivTest& t) {
         t.write_rights({{.user = 5, .rights = -1, .task = 15}});
         t.end_sessions();
       },
       "Chyba", kNotStarted},
      {"a session of another user does not count",
       [](UzivTest& t) {
         t.write_rights({{.user = 5, .rights = -1, .task = 15}});
         t.end_sessions();
         t.hold_session("dvorak");
       },
       "Chyba", kNotStarted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases change the rights file, the session and the company period, so all of them are set
    // back here. Without this a case could be refused for the reason of the one before it.
    std::filesystem::remove(sp().GetUserRightsFilePath());
    end_sessions();
    hold_session("novak");
    (void)SetCompanyPeriod(&period_);
    dialogs_->clear();
    c.arrange(*this);
    EXPECT_FALSE(LoadLoggedInUser(15));
    EXPECT_EQ(LoggedInUser(), nullptr);
    // One refusal shows one message; a second one would mean that the load went on after it had
    // failed.
    ASSERT_EQ(dialogs_->entries().size(), 1u) << dialogs_->texts();
    EXPECT_EQ(dialogs_->entries()[0].message.caption, c.caption);
    EXPECT_EQ(dialogs_->entries()[0].message.text, c.text);
  }
}

TEST_F(UzivTest, AStartCodeClaimingRightsChangesNothing) {
  // The launcher's word in the start code: all rights, for a user the rights
  // file gives only viewing, and for a user it does not know at all.
  SetUpSuite({.user = 5, .rights = 65535});
  write_standard_users();
  hold_session("novak");
  // Makes sure the claim really reached the program. 65535 has all 16 bits set, the same bits as
  // the stored word -1, so taking it over would grant everything.
  ASSERT_EQ(sp().GetTaskRightsWord(), 65535);

  write_rights({{.user = 5, .rights = 7, .task = 15}, {.user = 5, .rights = 0, .task = 3}});
  ASSERT_TRUE(LoadLoggedInUser(15));
  EXPECT_EQ(LoggedInUser()->Rights(), 7);
  EXPECT_EQ(LoggedInUser()->GroupRights(3), 0);
  // 7 lacks bit 16, the right to edit, so even the lenient question is answered with no.
  EXPECT_FALSE(UserMayEdit(false, true));

  write_rights({{.user = 2, .rights = -1, .task = 15}, {.user = 5, .rights = 0, .task = 15}});
  EXPECT_FALSE(LoadLoggedInUser(15));
  EXPECT_EQ(LoggedInUser(), nullptr);
  EXPECT_TRUE(dialogs_->saw(kRefusedRight));
}

TEST_F(UzivTest, UnreadableRightsFileRefuses) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Ten bytes do not make up one record, so nothing can be read and the start is refused. The
  // second file holds a whole record first, and the five bytes behind it are passed over.
  const Case cases[] = {
      {"shorter than one record", std::string(10, '\x05')},
      {"a good record and a cut one",
       as_text(stored_right_bytes({.user = 5, .rights = -1, .task = 15})) + std::string(5, '\0')},
  };
  // The cut tail of the second file is not a record; only a whole record
  // that cannot be read makes the file unreadable.
  {
    SCOPED_TRACE(cases[0].name);
    fixture_->write_file(relative(sp().GetUserRightsFilePath()), cases[0].bytes);
    EXPECT_FALSE(LoadLoggedInUser(15));
    EXPECT_EQ(LoggedInUser(), nullptr);
    EXPECT_TRUE(dialogs_->saw(kRightsUnreadable));
    // That text tells the user that the action will go on, which would contradict the refusal.
    EXPECT_FALSE(dialogs_->saw("Akci pustíme dále"));
  }
  {
    SCOPED_TRACE(cases[1].name);
    dialogs_->clear();
    fixture_->write_file(relative(sp().GetUserRightsFilePath()), cases[1].bytes);
    EXPECT_TRUE(LoadLoggedInUser(15));
    // The word comes from the whole record ahead of the cut tail.
    EXPECT_EQ(LoggedInUser()->Rights(), -1);
  }
}

TEST_F(UzivTest, UserRecordProblemsRefuse) {
  struct Case {
    const char* name;
    int user;
    const char* text;
  };
  const Case cases[] = {
      {"beyond the end of the user file", 9, kUserUnreadable},
      {"a free record", 3, kUserUnreadable},
      {"an inactive user", 4, kUserUnreadable},
  };
  // None of these words is 0, so the rights cannot be the cause and each refusal comes from the
  // user's own record.
  write_rights({{.user = 3, .rights = -1}, {.user = 4, .rights = -1}, {.user = 9, .rights = -1}});
  hold_session("stary");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_->clear();
    Type_Uziv_obj u;
    // The arguments are the user's number, the rights word of the start code and the task. The
    // word is 0 here, and another test passes 31 to show that it grants nothing.
    EXPECT_FALSE(u.LoadForTask(c.user, 0, 15));
    // A refused load leaves the object empty, without a record and without rights, so a caller who
    // overlooks the result still gets no access.
    EXPECT_EQ(u.LoginRecord(), nullptr);
    EXPECT_EQ(u.Rights(), 0);
    EXPECT_TRUE(dialogs_->saw(c.text)) << dialogs_->texts();
  }
}

TEST_F(UzivTest, NoUserNumberInTheStartCode) {
  Type_Uziv_obj u;
  // User 0 is no error for the object itself: the load succeeds but brings no record, and the 31
  // passed in does not become rights. LoadLoggedInUser is stricter and refuses the same start
  // code.
  EXPECT_TRUE(u.LoadForTask(0, 31, 15));
  EXPECT_EQ(u.LoginRecord(), nullptr);
  EXPECT_EQ(u.ItemValue("ID"), 0);
  EXPECT_EQ(u.ItemText("Login"), "");
  EXPECT_EQ(u.Rights(), 0);

  SetUpSuite({.user = 0, .rights = 31});
  EXPECT_FALSE(LoadLoggedInUser(15));
  EXPECT_EQ(LoggedInUser(), nullptr);
  EXPECT_EQ(dialogs_->texts(), kNotStarted);
}

TEST_F(UzivTest, SessionHeldAsTheSessionsUnitSeesIt) {
  write_rights({{.user = 5, .rights = 31, .task = 15}});
  // The sessions unit lists the held session as a logged-in user ...
  EXPECT_NE(pel::base::ListLoggedInUsers(sp().GetSuiteProgramDir(), "dvorak").find("NOVAK"), std::string::npos);
  // Blanks around the login are dropped and the case does not matter, since the file is NOVAK.USR.
  EXPECT_EQ(UserSessionState(sp(), " novak "), platform::SessionFileState::Live);
  ASSERT_TRUE(LoadLoggedInUser(15));
  // ... and once the launcher lets go of it, the user is not accepted again.
  end_sessions();
  EXPECT_NE(UserSessionState(sp(), "novak"), platform::SessionFileState::Live);
  // The session is looked at again on each load, so the successful load above does not carry over.
  EXPECT_FALSE(LoadLoggedInUser(15));
  EXPECT_TRUE(dialogs_->saw(kNotStarted));
  EXPECT_NE(UserSessionState(sp(), "../KOVRA/NOVAK"), platform::SessionFileState::Live);
  EXPECT_NE(UserSessionState(sp(), ""), platform::SessionFileState::Live);
}

// Before, any held file NOVAK.USR made novak live: another local account
// that opened it read-only and took a read lock started the payroll as
// novak. The session is now bound to the account and the launcher's token.
TEST_F(UzivTest, SessionBoundToTheAccountAndTheLaunchersToken) {
  write_rights({{.user = 5, .rights = -1, .task = 15}});
  // The cases below change this file's mode or owner, or the token in the environment. Each one
  // breaks a single condition, so that each reason is seen by itself.
  const std::string path = UserSessionFilePath(sp(), "novak");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    const char* why;
    bool needs_root;
  };
  const std::vector<Case> cases = {
      {"group may read it", [&] { ::chmod(path.c_str(), 0640); },
       "Soubor přihlášení uživatele je přístupný i jiným účtům počítače.", false},
      {"others may read it", [&] { ::chmod(path.c_str(), 0604); },
       "Soubor přihlášení uživatele je přístupný i jiným účtům počítače.", false},
      {"owned by another account", [&] { (void)::chown(path.c_str(), 65534, 65534); },
       "Soubor přihlášení uživatele patří jinému účtu počítače.", true},
      {"started without the token", [] { ::unsetenv(platform::kSessionTokenVariable); },
       "Program nebyl spuštěn pro přihlášení uživatele (chybí doklad přihlášení).", false},
      {"another token", [] { ::setenv(platform::kSessionTokenVariable, platform::new_session_token().c_str(), 1); },
       "Doklad přihlášení neodpovídá přihlášení uživatele.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Giving a file to another account takes root, so this case is passed over without a message
    // when the tests run as an ordinary user.
    if (c.needs_root && ::geteuid() != 0) continue;
    end_sessions();
    // A file left by the last case would keep its changed mode or owner, so it is removed and made
    // anew. Holding the session also puts the right token back into the environment after the
    // cases that took it away or changed it.
    std::filesystem::remove(path);
    hold_session("novak");
    // The same set-up must load before the change is made; only then does the refusal below come
    // from the change.
    ASSERT_TRUE(LoadLoggedInUser(15));
    dialogs_->clear();
    c.arrange();
    EXPECT_NE(UserSessionState(sp(), "novak"), platform::SessionFileState::Live);
    EXPECT_FALSE(LoadLoggedInUser(15));
    // The user loaded a few lines above is gone too, because a failed load does not leave the
    // former user in place.
    EXPECT_EQ(LoggedInUser(), nullptr);
    EXPECT_EQ(dialogs_->texts(), std::string(kNotStarted) + "\r" + c.why);
  }
  end_sessions();
  std::filesystem::remove(path);
  hold_session("novak");
  EXPECT_TRUE(LoadLoggedInUser(15));
}

// Before, a session file of the program's own account with the token of
// its start was enough: any account of the data files' group could make
// KOVRA/NOVAK.USR itself, with a token of its own, and start the payroll as
// novak without the password. The user's record must now prove the log-in.
TEST_F(UzivTest, SessionNeedsTheLaunchersProofInTheUsersRecord) {
  write_rights({{.user = 5, .rights = -1, .task = 15}});
  const std::string token = platform::session_token_of_run();
  // Changes the proof in user 5's record through the same stream the program uses. Records count
  // from 0, so he is at position 4. A failed ASSERT in here ends the lambda only, not the whole
  // test.
  auto with_proof = [&](const std::function<void(std::array<std::uint8_t, kSessionProofSize>&)>& change) {
    TWPassStream stream(sp().GetUserLoginFilePath());
    TWPassRecord r;
    ASSERT_EQ(stream.ReadRecord(r, 4, true), 0);
    change(r.SessionProof);
    ASSERT_TRUE(stream.WriteRecord(r));
  };
  struct Case {
    const char* what;
    std::function<void(std::array<std::uint8_t, kSessionProofSize>&)> change;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"a session file made by hand (no log-in recorded; an older users file)",
       [](auto& p) { p.fill(0); }, "Přihlášení uživatele nebylo ověřeno heslem v programu KOVRA."},
      {"the log-in of another session", [](auto& p) { p = SessionProofFor(platform::new_session_token()); },
       "Přihlášení uživatele nebylo ověřeno heslem v programu KOVRA."},
      {"the log-in made for another account",
       [&](auto& p) {
         // The proof fits the token and differs just in the account number, one above the running
         // account. That is why this case gets a reason of its own, while an empty proof and one
         // for another token share theirs.
         p = SessionProofFor(token);
         ::platform::ByteView(p).set(wpassproof::UCET, static_cast<std::int32_t>(::geteuid()) + 1);
       },
       "Uživatel byl přihlášen pod jiným účtem počítače."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts a good proof back after the last case spoiled it, and the load that follows shows that
    // it is good.
    ASSERT_TRUE(RecordSessionProof(sp(), 5, token));
    ASSERT_TRUE(LoadLoggedInUser(15));
    dialogs_->clear();
    with_proof(c.change);
    EXPECT_FALSE(LoadLoggedInUser(15));
    EXPECT_EQ(LoggedInUser(), nullptr);
    EXPECT_EQ(dialogs_->texts(), std::string(kNotStarted) + "\r" + c.why);
  }
  // The launcher's record after the password check makes it good again, and
  // a save of the user's details through the stream keeps it.
  ASSERT_TRUE(RecordSessionProof(sp(), 5, token));
  // Reads and writes the record without a change; a stream that dropped the proof on saving would
  // log the user out here.
  with_proof([](auto&) {});
  EXPECT_TRUE(LoadLoggedInUser(15));
  // Only the user's own record carries it: a free slot is nobody's.
  EXPECT_FALSE(RecordSessionProof(sp(), 3, token));
}

// A users file that another account could write maps nobody, not even the
// account that owns it.
TEST_F(UzivTest, AUsersFileOthersMayWriteMapsNobody) {
  write_rights({{.user = 5, .rights = -1, .task = 15}});
  ASSERT_TRUE(LoadLoggedInUser(15));
  // 0660 adds writing for the group and 0646 for others but not for the group, so each mode tests
  // one of the two bits. The session and the proof stay good, which leaves the mode of the users
  // file as the cause.
  for (const mode_t mode : {0660, 0646}) {
    SCOPED_TRACE(mode);
    ::chmod(sp().GetUserLoginFilePath().c_str(), mode);
    dialogs_->clear();
    EXPECT_FALSE(LoadLoggedInUser(15));
    EXPECT_EQ(dialogs_->texts(), std::string(kNotStarted) +
                                     "\rSoubor uživatelů smí přepsat i jiný účet počítače než účet administrátora -"
                                     " přihlášení z něj nelze ověřit.");
  }
}

// The attack itself, from another account of the group: it makes its own
// NOVAK.USR, holds it with its own token and starts the payroll program.
TEST_F(UzivTest, AnotherAccountsOwnSessionFileIsNoLogIn) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another account";
  write_rights({{.user = 5, .rights = -1, .task = 15}});
  // The session held by the test is let go and its file removed, so that the child can make its
  // own under the same name.
  end_sessions();
  open_the_suite_to_other_accounts();
  const std::string path = UserSessionFilePath(sp(), "novak");
  std::filesystem::remove(path);
  // A process that has given up root cannot take it back, so the other account is played in a
  // child and the test itself stays root.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group has to change first, because after setuid the process may no longer change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
    const std::string own = platform::new_session_token();
    ::setenv(platform::kSessionTokenVariable, own.c_str(), 1);
    platform::SharedFile held;
    if (platform::hold_session_file(held, path, own) != platform::SessionFileState::Live) _exit(4);
    // The session by itself is found good here, so the refusal that follows must come from the
    // account, which no user is assigned to.
    if (UserSessionState(sp(), "novak") != platform::SessionFileState::Live) _exit(5);
    dialogs_->clear();
    if (LoadLoggedInUser(15)) _exit(6);
    if (dialogs_->texts() != std::string(kNotStarted) +
                                 "\rUživatel není přiřazen účtu počítače, pod kterým program běží - přiřazení"
                                 " provede administrátor.")
      _exit(7);
    // The child leaves by _exit, or it would run on through the rest of the test program. Its
    // failed checks would not reach the parent, so each step has an exit code of its own, and 0
    // means that all of them held.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit code, so this is checked before the code is read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(UzivTest, AnotherAccountCannotStartTheProgramAsTheUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as another account";
  write_rights({{.user = 5, .rights = -1, .task = 15}});
  // Open the way to the suite, as a shared installation is open to the
  // suite's other accounts, so that only the session's own checks stand.
  // The suite creates its folders for its own group only; this test stands
  // for an installation whose folders another account can walk.
  open_the_suite_to_other_accounts();
  const std::string path = UserSessionFilePath(sp(), "novak");
  // The child inherits the environment, and with it the token of the session held by the parent.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
    // The probe of before: open the session read-only to lock it.
    if (::open(path.c_str(), O_RDONLY) >= 0) _exit(4);
    dialogs_->clear();
    // Even with the launcher's token in hand.
    if (LoadLoggedInUser(15)) _exit(5);
    // The owner of the session file is the reason given, although the token is right.
    if (dialogs_->texts() != std::string(kNotStarted) + "\rSoubor přihlášení uživatele patří jinému účtu počítače.")
      _exit(6);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The user's own program goes on.
  EXPECT_TRUE(LoadLoggedInUser(15));
}

TEST_F(UzivTest, WithoutARightsRecordEveryRight) {
  // The one rule of the launcher and the payroll program: a rights record
  // restricts, no record gives every right; so a fresh installation (the
  // administrator as user 1, the first user as 2, no rights yet) works.
  struct Case {
    const char* name;
    std::vector<StoredUser> users;
    // A missing file and an empty one are two cases: nullopt leaves the file removed, an empty
    // vector writes a file without records.
    std::optional<std::vector<StoredRight>> rights;  // nullopt: no rights file
    int user;
    bool granted;
  };
  const std::vector<StoredUser> fresh = {{1, kUserAdministrator, "admin", "x", "", ""},
                                         {2, kUserActive, "novak", "x", "Eva", "Nová"}};
  // The cases that expect a grant from a missing or empty file stand before the one whose file
  // holds a record. The loop does not remove the marker for written rights, and once that exists a
  // missing or empty file grants nothing.
  const Case cases[] = {
      {"a fresh installation's first user", fresh, std::nullopt, 2, true},
      {"the administrator", fresh, std::nullopt, 1, true},
      {"an empty rights file", fresh, std::vector<StoredRight>{}, 2, true},
      {"records of other users only", fresh, std::vector<StoredRight>{{.user = 1, .rights = 0, .task = 15}}, 2,
       true},
      {"an inactive user", {{1, kUserAdministrator, "admin", "x", "", ""}, {2, kUserInactive, "novak", "x", "", ""}},
       std::nullopt, 2, false},
      {"a free record", {{1, kUserAdministrator, "admin", "x", "", ""}, {0, kUserFree, "", "", "", ""}},
       std::nullopt, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_->clear();
    write_users(c.users);
    std::filesystem::remove(sp().GetUserRightsFilePath());
    if (c.rights) write_rights(*c.rights);
    end_sessions();
    // User numbers start at 1 and the vector at 0. A free record has no login, so novak's session
    // is held instead and the refusal comes from the record.
    hold_session(c.users[c.user - 1].login.empty() ? "novak" : c.users[c.user - 1].login);
    Type_Uziv_obj u;
    EXPECT_EQ(u.LoadForTask(c.user, 0, 15), c.granted);
    EXPECT_EQ(u.Rights(), c.granted ? -1 : 0);
    // A grant without records reaches all six groups, and a refusal leaves all six at 0.
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(u.GroupRights(g), c.granted ? -1 : 0) << "group " << g;
    if (!c.granted) { EXPECT_TRUE(dialogs_->saw(kUserUnreadable)); }
  }
  // A record of the user and task restricts him.
  write_users(fresh);
  write_rights({{.user = 2, .rights = 15, .task = 15}});
  end_sessions();
  hold_session("novak");
  Type_Uziv_obj u;
  ASSERT_TRUE(u.LoadForTask(2, 0, 15));
  EXPECT_EQ(u.Rights(), 15);
  // The record restricts its own group, 1, and group 3, which has no record, keeps every right.
  EXPECT_EQ(u.GroupRights(3), -1);
}

// Before, deleting or emptying the rights file gave every user every right
// again. Once a rights record was written (or seen), that is a loss: nothing
// is granted and the user is told why.
TEST_F(UzivTest, LostRightsFileGrantsNothingOnceRightsWereWritten) {
  const std::string rights = sp().GetUserRightsFilePath();
  struct Case {
    const char* name;
    std::function<void()> written;  // how the rights came to be written
    std::function<void()> lose;
  };
  // A record filled with zeros is enough: that one was written counts, not what it grants.
  const auto by_the_administration = [&] {
    TExtObjectListWright list;
    list.SetFileName(rights);
    (void)list.SetUserFilter(-1);
    TWrightRecord r{};
    ASSERT_NE(list.AppendRights(r), nullptr);
  };
  // Here the record does not go through the rights list. It is put into the file directly and then
  // read by a load, after which the rights must count as written.
  const auto seen_by_a_program = [&] {
    write_rights({{.user = 5, .rights = 15, .task = 15}});
    Type_Uziv_obj u;
    ASSERT_TRUE(u.LoadForTask(5, 0, 15));
    EXPECT_EQ(u.Rights(), 15);
  };
  const auto remove_file = [&] { std::filesystem::remove(rights); };
  const auto empty_file = [&] { write_rights({}); };
  const Case cases[] = {
      {"written by the administration, file deleted", by_the_administration, remove_file},
      {"written by the administration, file emptied", by_the_administration, empty_file},
      {"an older installation's records, file deleted", seen_by_a_program, remove_file},
      {"an older installation's records, file emptied", seen_by_a_program, empty_file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the marker of the last case would still be there, and the check after
    // c.written() would hold whether or not this case had left one.
    std::filesystem::remove(RightsWrittenMarkerPath(rights));
    write_rights({});
    c.written();
    EXPECT_TRUE(RightsWereWritten(rights));
    c.lose();
    dialogs_->clear();
    Type_Uziv_obj u;
    // The same missing or empty file gives every right in a fresh installation. The marker beside
    // it turns that into a refusal.
    EXPECT_FALSE(u.LoadForTask(5, 0, 15));
    EXPECT_EQ(u.Rights(), 0);
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(u.GroupRights(g), 0) << "group " << g;
    EXPECT_NE(dialogs_->texts().find("Soubor práv uživatelů chybí nebo je prázdný"), std::string::npos)
        << dialogs_->texts();
    EXPECT_FALSE(LoadLoggedInUser(15));
  }
  // The marker goes with the rights file's stem, so the year's copy of the
  // user files ("Z*.*") takes it along.
  EXPECT_EQ(std::filesystem::path(RightsWrittenMarkerPath(rights)).parent_path(),
            std::filesystem::path(rights).parent_path());
}

// ---- access -------------------------------------------------------------------------------

class AccessTest : public UsersTest {};

TEST_F(AccessTest, StatesAndMessagesByRunModeRightAndComputation) {
  struct Case {
    int run_mode;
    std::int16_t rights;
    std::int16_t bit;
    bool check_state;
    bool after_computation;
    int state;
    const char* message;
    bool may_edit;          // UserMayEdit(check_state, false) for bit 16
    bool may_edit_lenient;  // UserMayEdit(check_state, true) for bit 16
  };
  // The state is a sum: 1 for run mode 2, 2 for mode 3, 4 for mode 1, 8 for a missing right and 16
  // for a finished computation, which counts only with check_state. The last row is 1 + 8 + 16 =
  // 25. Bits 2 and 128 have no text for the missing right, so the message is empty for the one and
  // holds an empty line, two \r in a row, for the other.
  const Case cases[] = {
      {0, 31, 16, false, false, 0, "", true, true},
      {2, 15, 16, false, false, 9, "Pomocná editace a výpočet\rNemáte dostatečná práva pro editaci",
       false, false},
      {2, 31, 16, false, false, 1, "Pomocná editace a výpočet", false, true},
      {1, 31, 16, false, false, 4, "Není aktuální období zpracování", false, false},
      {3, 31, 16, false, false, 2, "\"Anonymní\" režim", false, false},
      {0, 31, 16, true, true, 16, "Mzdy jsou po výpočtu", false, false},
      {0, 31, 16, false, true, 0, "", true, true},
      {0, 15, 32, false, false, 8, "Nemáte dostatečná práva pro výpočet, vrácení před výpočet", false,
       false},
      {0, 3, 4, false, false, 8, "Nemáte dostatečná práva pro nahlížení ani editaci", false, false},
      {0, 7, 8, false, false, 8, "Nemáte dostatečná práva pro vytváření sestav", false, false},
      {0, 63, 64, false, false, 8, "Nemáte dostatečná práva pro zahájení nového měsíce", true, true},
      {0, 1, 2, false, false, 8, "", false, false},
      {2, 1, 128, true, true, 25, "Pomocná editace a výpočet\r\rMzdy jsou po výpočtu", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.run_mode) + " rights " + std::to_string(c.rights) +
                 " bit " + std::to_string(c.bit));
    // The run mode belongs to the start code, so the whole suite is taken down and set up again
    // for each row, and the users, session and rights with it.
    TearDown();
    SetUpSuite({.user = 5, .run_mode = c.run_mode});
    write_standard_users();
    hold_session("novak");
    write_rights({{.user = 5, .rights = c.rights, .task = 15}});
    // Set before the load and the evaluation, so that both already see the period's state.
    period_.after_computation = c.after_computation;
    ASSERT_TRUE(LoadLoggedInUser(15));
    Type_Uziv_obj* u = LoggedInUser();
    u->EvaluateAccess(c.bit, c.check_state);
    EXPECT_EQ(u->AccessState(), c.state);
    EXPECT_EQ(u->AccessMessage(), c.message);
    // UserMayEdit asks about bit 16 whatever the row's own bit is. With 63 and bit 64 the state is
    // 8, yet editing is allowed, as 63 contains 16.
    EXPECT_EQ(UserMayEdit(c.check_state, false), c.may_edit);
    // The lenient form forgives state 1, the auxiliary mode, and nothing else in this table: state
    // 1 is allowed, while 9, the same mode without the right, is not.
    EXPECT_EQ(UserMayEdit(c.check_state, true), c.may_edit_lenient);
  }
}

TEST_F(AccessTest, OneLineMessageAndNoUser) {
  // Nobody is loaded at this point, and without a user even the lenient question is answered with
  // no.
  EXPECT_FALSE(UserMayEdit(false, true));
  Type_Uziv_obj u;
  u.EvaluateAccess(16, false);
  // The 8 comes from the missing right alone, as a new object holds no rights.
  EXPECT_EQ(u.AccessState(), 8);
  TearDown();
  SetUpSuite({.user = 5, .run_mode = 2});
  Type_Uziv_obj v;
  v.EvaluateAccess(16, false);
  // The state here is 1 + 8, so there are two lines, and the one-line form joins them with a
  // semicolon in place of \r.
  EXPECT_EQ(v.GetAccessMessageOneLine(), "Pomocná editace a výpočet;Nemáte dostatečná práva pro editaci");
}
