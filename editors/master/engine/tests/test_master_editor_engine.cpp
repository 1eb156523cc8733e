/*
 * Tests what happens to an employee's record from the opening of the editor to its closing: who
 * may edit, what the opening repairs, what a save writes, logs or refuses, and when locks go. The
 * session tests write a small company to disk, open a list over it, open a session on one record,
 * change that record in memory and save. Results are then read back from the file, because the
 * in-memory record would show a change even if nothing had been written. A second list over the
 * same file plays the other user, whose locks count once network locking is switched on. Messages
 * and answers pass through the company's recording dialog host, so answers are queued before the
 * call that asks.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "editors/master/engine/MasterEditorEngine.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "records/dfd/DFDFiles.h"
#include "records/logs/master_change_log.h"
#include "records/logs/log_record_io.h"
#include "records/notes/EmployeeNoteFile.h"
#include "platform/dialogs/dialog_host.h"
#include "samples/stored_records.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorCompany;
using testing::Person;

TEST(MasterEditorOpening, RightsPolicyArchivePreviewAndModesDecideReadOnlyAndStatus) {
  struct Case {
    const char* name;
    TOpeningFacts facts;
    bool state_out;
    int month;
    bool read_only;
    bool note_read_only;
    std::string status;
    std::string mode_text;
  };
  // A non-zero access state does not by itself lock the editor: state 1 still edits. The note has
  // its own right: states 4 and 16 close the record but leave the note open, while 8 and 2 close
  // both. For the mode text the preview goes before the OUT state, and OUT is not shown in month
  // 1: the same facts give "OUT" for month 5 and "Lock IN" for month 1.
  const Case cases[] = {
      {"editable", {}, false, 5, false, false, "", "    IN  "},
      {"auxiliary mode edits", {.access_state = 1}, false, 5, false, false, "", "    IN  "},
      {"not the current period", {.access_state = 4, .access_message = "Nejde o aktuální období"}, false, 5,
       true, false, "Nejde o aktuální období", "Lock IN  "},
      {"no edit right", {.access_state = 8, .access_message = "Nemáte právo"}, false, 5, true, true,
       "Nemáte právo", "Lock IN  "},
      {"anonymous mode", {.access_state = 2, .access_message = "Anonymní"}, false, 5, true, true, "Anonymní",
       "Lock IN  "},
      {"after computation", {.access_state = 16, .access_message = "Po výpočtu"}, true, 5, true, false,
       "Po výpočtu", "    OUT  "},
      {"after computation in January", {.access_state = 16, .access_message = "Po výpočtu"}, true, 1, true,
       false, "Po výpočtu", "Lock IN  "},
      {"preview of IN", {.preview_in = true}, true, 5, true, false, "", "    náhled na IN  "},
      {"company policy", {.company_allows_editing = false}, false, 5, true, true,
       "Nemáte povolenou editaci kmene", "Lock IN  "},
      {"archive", {.archive = true}, false, 5, true, false, "V archívu nelze editovat zaměstnance", "Lock IN  "},
      {"personnel clerk on a cancelled employee", {.cancelled = true, .personnel_clerk = true}, false, 5, true,
       false, "Personální účetní nemůže editovat zrušeného zaměstnance", "Lock IN  "},
      {"no notes list", {.notes_list_exists = false}, false, 5, false, true, "", "    IN  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TOpeningDecision d = DecideOpeningRights(c.facts);
    EXPECT_EQ(d.read_only, c.read_only);
    EXPECT_EQ(d.note_read_only, c.note_read_only);
    EXPECT_EQ(d.status_text, c.status);
    EXPECT_EQ(ModeText(EditorModeOf(d.read_only, c.state_out, c.month, c.facts.preview_in)), c.mode_text);
  }
  EXPECT_FALSE(DecideOpeningRights({.archive = true}).regis_poj_enabled);
  // The mode text brings its own blanks, so the caption joins it to the title and the period
  // without adding any.
  EXPECT_EQ(EditorCaption(TEditorMode::Editable, "05/2026", "Nováková", "Eva", 12),
            "Aktualizace kmenového souboru    IN  05/2026  -  Nováková Eva (12)");
}

class MasterEditorSession : public ::testing::Test {
 protected:
  EditorCompany company;
  // googletest builds a new fixture for each test, so a test may change env, for instance switch
  // multi_user off, without affecting the next one.
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
};

TEST_F(MasterEditorSession, CancelledLockedAndPreviewOpeningsStatusAndReleaseTheirLock) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}, {.id = 102, .number = 2, .surname = "Bílý"}});
  base::SetNetworkLockingOn(true);
  // Two lists over one file keep separate streams and so separate locks. The lock on 102 belongs
  // to the other list, which is why HasAnyLock on the first one stays false in the second case
  // below.
  auto other = company.OpenList();
  auto list = company.OpenList();
  // Another user edits employee 2.
  ASSERT_EQ(other->LockForChange(*other->FindById(102), false), pel::master::TReadLockResult::Read);

  struct Case {
    const char* name;
    std::int32_t id;
    TOpeningFacts facts;
    bool read_only;
    std::string status;
    bool lock_kept;
  };
  // Just the editable opening still holds its lock when Open returns. A read-only session that
  // kept one would shut other users out of a record it cannot change.
  const Case cases[] = {
      {"editable", 101, {}, false, "", true},
      {"locked by another user", 102, {}, true, kStatusLockedByOther, false},
      {"cancelled", 101, {.cancelled = true}, true, kStatusCancelled, false},
      {"preview of IN", 101, {.preview_in = true}, true, kStatusPreviewIN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TMasterEditorSession s;
    s.Open(*list, *list->FindById(c.id), c.facts, env);
    EXPECT_EQ(s.ReadOnlyMode, c.read_only);
    EXPECT_EQ(s.StatusText, c.status);
    EXPECT_EQ(list->FileStream()->HasAnyLock(), c.lock_kept);
    s.Close();
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
  }
}

TEST_F(MasterEditorSession, TheSecondOpeningOfALockedEmployeeIsReadOnlyAndCannotWriteOverTheFirst) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1}});
  base::SetNetworkLockingOn(true);
  auto list_a = company.OpenList();
  auto list_b = company.OpenList();
  TMasterEditorSession a;
  TMasterEditorSession b;
  a.Open(*list_a, *list_a->FindById(101), {}, env);
  ASSERT_FALSE(a.ReadOnlyMode);
  b.Open(*list_b, *list_b->FindById(101), {}, env);
  EXPECT_TRUE(b.ReadOnlyMode);
  EXPECT_EQ(b.StatusText, "S daty pracuje někdo jiný");
  // No blank stands before "Lock" because this mode text starts without any, unlike the one for
  // the editable mode.
  EXPECT_EQ(b.Caption, "Aktualizace kmenového souboruLock IN  05/2026  -  Adam Jan (1)");

  b.EditedRecord()->m().set_text(kmen::PRIJMENI, "Bedřich");
  // The change above reached the second session's record in memory only. The refusal must come
  // from Save itself, since nothing stops a caller from changing the record of a read-only
  // session.
  EXPECT_EQ(b.Save({}), TSaveOutcome::NotSaved);
  a.EditedRecord()->m().set_text(kmen::PRIJMENI, "Adamová");
  ASSERT_EQ(a.Save({.logged_items = {377, 378}}), TSaveOutcome::Saved);
  EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adamová");
  // The save keeps the lock: the first user still edits.
  EXPECT_TRUE(list_a->FileStream()->IsRecordLockedInSlot(0, 1));
  a.Close();

  records::TExtObjectListZmenKmenUd log;
  ASSERT_EQ(log.Load({}), core::LoadResult::Loaded);
  // Two item codes were handed to the save, but only the surname differs from the stored record,
  // so there is one entry. An unchanged item leaves no trace in the log.
  ASSERT_EQ(log.Count(), 1);
  EXPECT_EQ(log.RecordAt(0)->OldValue(), "Adam");
  EXPECT_EQ(log.RecordAt(0)->NewValue(), "Adamová");
  EXPECT_EQ(log.RecordAt(0)->EmployeeId(), 101);
  EXPECT_TRUE(a.ListRefreshNeeded);  // the surname shows in every list

  // Once the first user is done, the second opening edits and sees his save.
  b.Close();
  // The second list was loaded before the first user's save, so finding "Adamová" here shows that
  // Open reads the record from the file again. Without that, the next save would put the old
  // surname back.
  b.Open(*list_b, *list_b->FindById(101), {}, env);
  EXPECT_FALSE(b.ReadOnlyMode);
  EXPECT_EQ(b.EditedRecord()->m().text(kmen::PRIJMENI), "Adamová");
  b.Close();
}

// The editor logs each bound control under the code that reaches its item:
// the legal week (key "5b", the file's line 28) under code 29, the actual
// week under its own code, and each entry names its own item.
TEST_F(MasterEditorSession, TheWeeklyHoursAreLoggedUnderTheCodesThatReachThem) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}});
  auto list = company.OpenList();
  TMasterEditorSession s;
  s.Open(*list, *list->FindById(101), {}, env);
  s.EditedRecord()->m().set_i16(kmen::ZAKONUVAZEK, 4000);
  // The two values differ on purpose: if both codes led to the same item, the entries would carry
  // equal new values and the last check would fail.
  s.EditedRecord()->m().set_i16(kmen::SKUTUVAZEK, 3000);
  records::Type_DFDFiles_Cntnr& files = *records::DfdFiles();
  const int legal = files.CodeOf(1, *files.FindByKey(1, "5b"));
  const int actual = files.CodeOf(1, *files.FindByKey(1, "5a"));
  EXPECT_EQ(legal, 29);
  ASSERT_EQ(s.Save({.logged_items = {legal, actual}}), TSaveOutcome::Saved);
  s.Close();

  records::TExtObjectListZmenKmenUd log;
  ASSERT_EQ(log.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(log.Count(), 2);
  // Entries follow the order of logged_items, so the legal week comes first.
  EXPECT_EQ(log.RecordAt(0)->Item(), "5b");
  EXPECT_EQ(log.RecordAt(1)->Item(), "5a");
  EXPECT_NE(log.RecordAt(0)->NewValue(), log.RecordAt(1)->NewValue());
}

TEST_F(MasterEditorSession, ASaveAbandonedInTheReleaseStepOrAfterAFailedFillWritesNothingAndSaysSo) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  TMasterEditorSession s;
  s.Open(*list, *list->FindById(101), {}, env);
  s.EditedRecord()->m().set_text(kmen::PRIJMENI, "Změněný");
  company.host().clear();
  // The release step runs before anything is written, and its false abandons the whole save. The
  // surname changed above therefore stays in memory and the file keeps "Adam".
  EXPECT_EQ(s.Save({.release_table = [] { return false; }}), TSaveOutcome::NotSaved);
  EXPECT_EQ(company.Messages(), std::vector<std::string>{"Info: Údaje zaměstnance nebyly uloženy"});
  EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adam");
  // A release step that fails inside is told as such and writes nothing either.
  company.host().clear();
  // Save catches the exception itself and answers with a message of its own, different from the
  // one for a plain false. The caller sees NotSaved either way and needs no handler.
  EXPECT_EQ(s.Save({.release_table = []() -> bool { throw std::runtime_error("release table"); }}),
            TSaveOutcome::NotSaved);
  EXPECT_EQ(company.Messages(),
            std::vector<std::string>{"Info: Při kontrole řádků do: Exekuce po dokladech (oddeponování nebo jeho "
                                     "zrušení)\rdošlo k chybě. Překontrolujte prosím daná data - zatím je "
                                     "neukládáme\rKontaktujte prosím naši firmu"});
  EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adam");

  // Filling the controls failed: what they hold must never be saved.
  s.MarkOpenFailed();
  // This save has no release step that could stop it, so the refusal comes from the failed opening
  // alone.
  EXPECT_EQ(s.Save({}), TSaveOutcome::NotSaved);
  EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adam");
  s.Close();
  // Refused saves and a failed fill still leave an open session behind, and closing it must free
  // the record for others.
  EXPECT_FALSE(list->FileStream()->HasAnyLock());
}

TEST_F(MasterEditorSession, OpeningRepairsBirthSurnameAndCostCentreOnlyWhenEditable) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Dlouhopříjmenovávánínovákovává"}});
  auto list = company.OpenList();
  pel::master::Type_Kmen_obj& r = *list->FindById(101);
  r.m().set_text(kmen::RODNEJMENO, "");
  // The opening reads the record the file holds.
  ASSERT_TRUE(list->WriteChanged(r, false));

  TMasterEditorSession ro;
  // An opening without the edit right must leave the record as it is: the birth surname stays
  // empty, and nothing is marked for saving.
  ro.Open(*list, r, {.access_state = 8}, env);
  EXPECT_EQ(r.m().text(kmen::RODNEJMENO), "");
  EXPECT_FALSE(ro.SaveWithoutAsking);

  TMasterEditorSession s;
  env.multi_user = false;
  s.Open(*list, r, {}, env);
  // The empty birth surname is filled from the surname, whose 30 letters are cut to the first 25
  // that the item holds.
  EXPECT_EQ(r.m().text(kmen::RODNEJMENO), "Dlouhopříjmenovávánínovák");  // 25 characters
  EXPECT_EQ(r.ItemIntegerByCode(254, 0), 1);  // the department
  // The repair changed the record without the user's doing, so closing may save it without a
  // question he could not understand.
  EXPECT_TRUE(s.AutoRepaired && s.SaveWithoutAsking);

  r.SetItemByCode(254, 0, "77");
  ASSERT_TRUE(list->WriteChanged(r, false));
  env.cost_centre_exists = [](std::int32_t c) { return c != 77; };
  company.host().clear();
  s.Open(*list, r, {}, env);
  // An unknown cost centre is treated differently from an empty one: 77 is reset to 0 with a
  // warning, not replaced by the department.
  EXPECT_EQ(r.ItemIntegerByCode(254, 0), 0);
  ASSERT_EQ(company.host().entries().size(), 1u);
  EXPECT_EQ(company.host().entries()[0].message.caption, "Upozornění");
}

TEST_F(MasterEditorSession, AConcurrentEmploymentsLinkIsMendedInItsMainEmploymentUnderALock) {
  // Employee 140 is still on the entry sheet: the list below leaves him
  // out, but he is no dangling link.
  std::vector<std::int32_t> full{120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 999};
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Hlavní", .links = full},
                           {.id = 102, .number = 2, .surname = "Souběh", .concurrent = 1, .main_id = 101},
                           {.id = 103, .number = 3, .surname = "Dvojí", .links = {104, 104, 105}},
                           {.id = 104, .number = 4, .surname = "Druhý", .concurrent = 1, .main_id = 103},
                           {.id = 140, .number = 14, .surname = "Nástup", .status = 30},
                           {.id = 120, .number = 12, .surname = "A"},
                           {.id = 130, .number = 13, .surname = "B"},
                           {.id = 150, .number = 15, .surname = "C"},
                           {.id = 160, .number = 16, .surname = "D"},
                           {.id = 170, .number = 17, .surname = "E"},
                           {.id = 180, .number = 18, .surname = "F"},
                           {.id = 190, .number = 19, .surname = "G"},
                           {.id = 200, .number = 20, .surname = "H"},
                           {.id = 210, .number = 21, .surname = "I"},
                           {.id = 220, .number = 22, .surname = "J"}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList(false);
  // Makes sure the trap is set: 140 must be absent from the list yet present in the file. A check
  // for dangling links that asked the list alone would throw his link away.
  ASSERT_EQ(list->FindById(140), nullptr);

  // Reads the twelve slots from the file, not from the list. Employees 1 to 4 are also the first
  // four records written, so number and position in the file agree; keep it so when adding people.
  const auto links_of = [&](int fpos) {
    std::vector<std::int32_t> v;
    const auto img = company.ReadBack(fpos);
    for (int i = 1; i <= 12; ++i) v.push_back(img.m().i32(kmen::SOUBEHID, i));
    return v;
  };
  TMasterEditorSession s;
  // Opening the concurrent employment 102 is what changes record 101; no save is needed.
  s.Open(*list, *list->FindById(102), {}, env);
  // The text shows the main employment's personal number, 1, and not its id, 101.
  EXPECT_EQ(s.MainEmploymentText, "1");
  // Only the link to nobody made room for employee 102.
  EXPECT_EQ(links_of(1), (std::vector<std::int32_t>{120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 102}));
  s.Close();

  // A duplicate goes; a main record another user holds is left as it is.
  auto other = company.OpenList();
  ASSERT_EQ(other->LockForChange(*other->FindById(103), false), pel::master::TReadLockResult::Read);
  company.host().clear();
  s.Open(*list, *list->FindById(104), {}, env);
  // With record 103 locked elsewhere its links stay exactly as they were, though the message about
  // duplicates is still shown.
  EXPECT_EQ(links_of(3), (std::vector<std::int32_t>{104, 104, 105, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  ASSERT_FALSE(company.host().entries().empty());
  EXPECT_NE(company.host().entries()[0].message.text.find("musíme odstranit dulicity"), std::string::npos);
  s.Close();
  other->FileStream()->UnlockAll();
  s.Open(*list, *list->FindById(104), {}, env);
  // The second 104 is gone and 105 has moved up, so no empty slot is left between links. No record
  // here has the id 105, yet its link stays, as this list has free slots.
  EXPECT_EQ(links_of(3), (std::vector<std::int32_t>{104, 105, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  s.Close();
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(MasterEditorSession, AMasterFileWithADamagedEndRefusesTheSave) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}, {.id = 102, .number = 2, .surname = "Bílý"}});
  // The last record is cut short.
  std::filesystem::resize_file(company.master_path(), std::filesystem::file_size(company.master_path()) - 100);
  company.host().clear();
  auto list = company.OpenList();
  ASSERT_TRUE(list->DataDamaged);
  env.multi_user = false;
  TMasterEditorSession s;
  s.Open(*list, *list->FindById(101), {}, env);
  s.EditedRecord()->m().set_text(kmen::PRIJMENI, "Změněný");
  // The refusal covers the whole file: even a record before the damage is not written. Locking
  // plays no part, as multi_user is off.
  EXPECT_EQ(s.Save({}), TSaveOutcome::NotSaved);
  EXPECT_TRUE(company.host().saw("Kmen je poškozen, záznam zaměstnance nelze uložit"));
  EXPECT_EQ(company.ReadBack(1).m().text(kmen::PRIJMENI), "Adam");
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(MasterEditorSession, TheIdentityChangeCodeCountsEachChangedPartOnce) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}});
  env.multi_user = false;
  auto list = company.OpenList();
  TMasterEditorSession s;
  s.Open(*list, *list->FindById(101), {}, env);
  // The reference is taken once and used through all the steps, so it relies on Save keeping the
  // same record object for the life of the session.
  pel::master::Type_Kmen_obj& r = *s.EditedRecord();
  struct Step {
    const char* name;
    std::function<void()> change;
    int code;
  };
  // Each part has its own decimal place: 1 for the name, 10 for the permanent address, 100 for the
  // temporary one. The code grows over the saves of one session, so the steps build on each other
  // and their order matters: 1 + 10 = 11, the name again adds nothing, then 11 + 100 = 111.
  const Step steps[] = {
      {"nothing", [] {}, 0},
      {"name and permanent address", [&] {
         r.m().set_text(kmen::PRIJMENI, "Adamová");
         // A failed ASSERT in here leaves just the lambda, not the test; the steps then go on to
         // the save and the code check.
         ASSERT_TRUE(r.SetItemByCode(385, 0, "Dlouhá"));
       }, 11},
      {"the name again", [&] { r.m().set_text(kmen::PRIJMENI, "Nováková"); }, 11},
      {"temporary address", [&] { ASSERT_TRUE(r.SetItemByCode(899, 0, "Krátká")); }, 111},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    ASSERT_EQ(s.Save({}), TSaveOutcome::Saved);
    // The saved record carries it (the stored form of this build's master
    // definitions does not keep item 1623 yet).
    EXPECT_EQ(r.ItemIntegerByCode(1623, 0), step.code);
  }
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(MasterEditorSession, TheNoteIsSavedAndAnotherUsersNewerNoteIsOverwrittenOnlyWhenAsked) {
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam"}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  records::TExtObjectListMzPoznZamestnanci notes;
  ASSERT_TRUE(notes.CreateFile());
  (void)notes.Reload();
  TMasterEditorSession s;
  s.Open(*list, *list->FindById(101), {}, env);
  s.AttachNotes(&notes);
  std::string memo = "   ";
  // A memo of nothing but blanks counts as empty, so no note is made for the employee.
  EXPECT_FALSE(s.SaveNote(memo));  // nothing to save
  memo = " první ";
  EXPECT_TRUE(s.SaveNote(memo));
  // Blanks around the text are dropped before it is stored.
  EXPECT_EQ(s.NoteText(), "první");

  // Another user changes the note meanwhile.
  records::TExtObjectListMzPoznZamestnanci other;
  // The other user works through a list of his own, loaded after the first save, so the session's
  // attached list knows nothing of his change until it looks at the file.
  ASSERT_EQ(other.Load({}), core::LoadResult::Loaded);
  auto rec = other.FindByEmployeeId(101)->GetRecord();
  records::Type_MzPoznZamestnanci_obj theirs(rec);
  theirs.SetNoteText("jejich");
  rec = theirs.GetRecord();
  samples::StoreDouble(rec.Bytes().data() + 0, 12345.5);  // the save time
  ASSERT_TRUE(other.WriteNote(rec, false));

  company.host().queue_answer(platform::Answer::No);
  memo = "moje";
  // Answering No gives up the user's own text: the memo is both input and output, and it comes
  // back holding the note from the file.
  EXPECT_FALSE(s.SaveNote(memo));
  EXPECT_EQ(memo, "jejich");
  records::TExtObjectListMzPoznZamestnanci check;
  ASSERT_EQ(check.Load({}), core::LoadResult::Loaded);
  EXPECT_EQ(check.FindByEmployeeId(101)->NoteText(), "jejich");

  // Having seen their text, the next save is no conflict.
  memo = "moje";
  // No answer is queued this time. The refused save has already taken over their version as the
  // one last seen, so the same text now goes through without a question.
  EXPECT_TRUE(s.SaveNote(memo));
  ASSERT_EQ(check.Reload(), core::LoadResult::Loaded);
  EXPECT_EQ(check.FindByEmployeeId(101)->NoteText(), "moje");
  s.Close();
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(MasterEditorSession, SavingPointsTheRecordAtItsMainEmploymentAndLinksItThereUnderALock) {
  // Twelve links fill every slot. None of these ids belongs to a record in this file, yet a save
  // does not clear them to make room; it reports the limit and leaves the list alone.
  std::vector<std::int32_t> full{120, 130, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240};
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Hlavní"},
                           {.id = 102, .number = 2, .surname = "Souběh", .concurrent = 1},
                           {.id = 103, .number = 3, .surname = "Plný", .links = full},
                           {.id = 104, .number = 4, .surname = "Držený"}});
  base::SetNetworkLockingOn(true);
  auto list = company.OpenList();
  auto other = company.OpenList();
  const auto links_of = [&](int fpos) {
    std::vector<std::int32_t> v;
    const auto img = company.ReadBack(fpos);
    for (int i = 1; i <= 12; ++i) v.push_back(img.m().i32(kmen::SOUBEHID, i));
    return v;
  };
  const std::vector<std::int32_t> none(12, 0);
  struct Case {
    const char* name;
    std::int32_t main_number;
    bool held_by_other;
    std::int32_t stored_main_id;
    // The record whose links are checked. Where no main employment is found it is employee 1, to
    // show that nothing was linked there by mistake.
    int main_fpos;
    std::vector<std::int32_t> main_links;
    const char* message;
  };
  std::vector<std::int32_t> linked = none;
  linked[0] = 102;
  // The order of the rows matters, because they share one file: the fifth puts 102 into the first
  // slot of employee 1, and the sixth repeats it to show that no second link appears. When the
  // main employment is held or full, employee 102 still stores its id; only the link back is
  // missing.
  const Case cases[] = {
      {"no main employment", 0, false, 0, 1, none, nullptr},
      {"unknown personal number", 77, false, 0, 1, none, "Nebylo nalezeno osobní číslo hlavního pracovního poměru"},
      {"main employment held by another user", 4, true, 104, 4, none, "ovšem jiný uživatel již tento záznam používá"},
      {"no free slot left", 3, false, 103, 3, full, "ale již je dosažen limit pro jeho přidání."},
      {"linked in the first free slot", 1, false, 101, 1, linked, nullptr},
      {"linked already: written once", 1, false, 101, 1, linked, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.held_by_other) {
      ASSERT_EQ(other->LockForChange(*other->FindById(104), false), pel::master::TReadLockResult::Read);
    }
    TMasterEditorSession s;
    s.Open(*list, *list->FindById(102), {}, env);
    ASSERT_FALSE(s.ReadOnlyMode);
    // Cleared after Open, which can show messages of its own while mending links, so that just
    // those of the save are judged.
    company.host().clear();
    // A link that cannot be made is told to the user but does not fail the save of the employee
    // himself.
    ASSERT_EQ(s.Save({.main_personal_number = c.main_number}), TSaveOutcome::Saved);
    EXPECT_EQ(company.ReadBack(2).m().i32(kmen::SOUBEHOSCIS_ID), c.stored_main_id);
    EXPECT_EQ(links_of(c.main_fpos), c.main_links);
    if (c.message != nullptr) EXPECT_TRUE(company.host().saw(c.message)) << company.host().texts();
    else EXPECT_TRUE(company.Messages().empty()) << company.host().texts();
    s.Close();
    if (c.held_by_other) other->FileStream()->UnlockFromSlot(0);
    // Every lock of the save is gone.
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
  }
}

}  // namespace
}  // namespace pel::editors::master
