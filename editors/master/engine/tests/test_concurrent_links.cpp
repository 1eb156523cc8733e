/*
 * Tests the rules and record changes that tie a person's main employment to the concurrent ones.
 * The first tests call the date, slot and take-over functions directly on records built in memory.
 * The fixture tests write a small master file, open it twice so that the second list plays another
 * user, run a link action in an editor session and then compare memory, disk and locks. An action
 * changes and locks the linked records in memory, a save writes them and lets them go, and closing
 * without a save must undo it all. The remaining tests cover the candidate list of main
 * employments and the defaults that fill the register controls. Most scenarios process May 2026,
 * so the dates in the cases are chosen around the turn of April and May.
 */
#include <gtest/gtest.h>

#include <charconv>

#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/DerivedValues.h"
#include "editors/master/engine/EditorChecks.h"
#include "payrolldata/constants/PublicSalaryScales.h"
#include "editors/master/engine/ConcurrentLinks.h"
#include "editors/master/engine/MasterEditorEngine.h"
#include "testsupport/editors/editor_test_support.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using pel::master::Type_Kmen_obj;
using testing::EditorCompany;
using testing::Person;

// A value-initialised date stands for the empty one: as an end date it means that the employment
// has not ended, as a start date that none was given.
constexpr core::TYPDATUM kNone{};
core::TYPDATUM PackedDay(int d, int m, int y) { return core::PackDate(d, m, y); }

// Each case feeds one date to three rules that read it differently: as the start of the new
// employment for the target status, as the end of the main one, and as the end of a previous one.
// With May 2026 processed, 30 April satisfies both end rules, 29 April only the successor rule and
// 1 May only the main rule. A start on 1 June gives status 10, while 1 July gives 30 again, so the
// status does not simply follow from the date being in the future.
TEST(ConcurrentLinkDates, TargetStatusEndedMainAndSuccessorFollowTheProcessingMonth) {
  struct Case {
    const char* name;
    core::TYPDATUM date;
    int month, year;
    std::uint8_t target;
    bool main_ended;
    bool successor;
  };
  const Case cases[] = {
      {"start next month", PackedDay(1, 6, 2026), 5, 2026, 10, false, false},
      {"start next month over the year", PackedDay(1, 1, 2027), 12, 2026, 10, false, false},
      {"in the processing month", PackedDay(15, 5, 2026), 5, 2026, 30, true, false},
      {"last day of the month before", PackedDay(30, 4, 2026), 5, 2026, 30, true, true},
      {"a day earlier", PackedDay(29, 4, 2026), 5, 2026, 30, false, true},
      {"first day of the processing month", PackedDay(1, 5, 2026), 5, 2026, 30, true, false},
      {"later", PackedDay(1, 7, 2026), 5, 2026, 30, false, false},
      // An employment not ended yet has no successor.
      {"empty", kNone, 5, 2026, 30, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RegisterTargetStatus(c.date, c.month, c.year), c.target);
    EXPECT_EQ(MainEmploymentEnded(c.date, c.month, c.year), c.main_ended);
    EXPECT_EQ(PreviousEmploymentTakesSuccessor(c.date, c.month, c.year), c.successor);
  }
}

// Slots are numbered from 1, so the loop runs from 1 to kConcurrentSlots inclusive. Empty slots
// come back as 0, which keeps the position of every id visible to the comparison.
std::vector<std::int32_t> SlotsOf(const Type_Kmen_obj& r) {
  std::vector<std::int32_t> v;
  for (int i = 1; i <= kConcurrentSlots; ++i) v.push_back(r.m().i32(kmen::SOUBEHID, i));
  return v;
}

// Fills a short expected list with zeros up to the slot count so that it compares equal to
// SlotsOf. Leftover ids behind the expected ones therefore fail a test too.
std::vector<std::int32_t> Padded(std::vector<std::int32_t> v) {
  v.resize(kConcurrentSlots, 0);
  return v;
}

// Record 101 is the former main employment and 102 the new one. The moved list drops 102, because
// an employment must not list itself, keeps the order of the others and appends 101 at the end.
TEST(ConcurrentLinkSlots, TheListMovesToTheNewMainFollowedByTheFormerMainButNeverItself) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> former;
    bool fits;
    std::vector<std::int32_t> moved;
  };
  // Twelve ids of which one is the new main employment: dropping 102 leaves eleven, and 101 takes
  // the twelfth slot, so the list just fits. The next vector has twelve foreign ids and leaves no
  // slot for 101.
  std::vector<std::int32_t> eleven{102, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  std::vector<std::int32_t> twelve{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  const Case cases[] = {
      {"empty", {}, true, {101}},
      {"the new main is left out", {102, 103}, true, {103, 101}},
      {"eleven others and the new main", eleven, true, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 101}},
      {"twelve others: no room", twelve, false, twelve},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto former = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 101, .links = c.former}));
    auto now = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 102}));
    // The expected slot is the one after the last used: an empty list gives 1, two ids give 3, and
    // a full list of twelve gives 0, the sign that there is no room. This holds because the test
    // lists have no gaps.
    EXPECT_EQ(FirstFreeConcurrentSlot(*former), c.former.size() < 12 ? static_cast<int>(c.former.size()) + 1 : 0);
    // A false result does not mean that nothing was moved. With twelve other ids the list still
    // goes over whole and the former main employment is emptied; only the former main's own id
    // finds no slot, and the caller has to deal with that.
    EXPECT_EQ(MoveConcurrentList(*former, *now), c.fits);
    EXPECT_EQ(SlotsOf(*now), Padded(c.moved));
    EXPECT_EQ(SlotsOf(*former), Padded({}));
  }
}

// Deductions are moved, not copied: after the call the rows must be in the new main employment and
// gone from the former one, otherwise the same deduction would stand in two records.
TEST(ConcurrentLinkSlots, TheDeductionsMoveToTheNewMainAndTheFormerMainsRowsAreEmptied) {
  namespace sr = pel::master::sr_row;
  namespace bk = pel::master::bankrot;
  using pel::master::Member;
  auto former = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 101}));
  auto now = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 102}));
  // Rows of these tables count from 0 here. PORADI is set to row + 1 so that even row 0 holds a
  // nonzero value whose clearing can be seen, and SAZBA is 1000 + row so that a row landing in the
  // wrong place shows up: row 17 must arrive as 18 and 1017.
  for (const int row : {0, 17, 49}) {
    former->m().set_u8(Member(kmen::SR, row, sr::PORADI), static_cast<std::uint8_t>(row + 1));
    former->m().set_u8(Member(kmen::SR, row, sr::DRUH), 5);
    former->m().set_i32(Member(kmen::SR, row, sr::SAZBA), 1000 + row);
  }
  former->m().set_date(Member(kmen::BANKROT, 0, bk::ZACATEK), PackedDay(1, 3, 2026));
  former->m().set_i32(Member(kmen::BANKROT, 0, bk::DLUH), 55000);
  MoveDeductionsFromMain(*former, *now);
  for (const int row : {0, 17, 49}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(now->m().u8(Member(kmen::SR, row, sr::PORADI)), row + 1);
    EXPECT_EQ(now->m().i32(Member(kmen::SR, row, sr::SAZBA)), 1000 + row);
    EXPECT_EQ(former->m().u8(Member(kmen::SR, row, sr::PORADI)), 0);
  }
  EXPECT_EQ(now->m().date(Member(kmen::BANKROT, 0, bk::ZACATEK)), PackedDay(1, 3, 2026));
  EXPECT_EQ(now->m().i32(Member(kmen::BANKROT, 0, bk::DLUH)), 55000);
  // The emptied bankruptcy row must read as having no date, not merely a different one.
  EXPECT_TRUE(core::IsEmptyDate(former->m().date(Member(kmen::BANKROT, 0, bk::ZACATEK))));
}

// Holds one company file, two lists over it and one editor session. The order of the members
// matters: they are destroyed from the last to the first, so the session goes before the lists it
// works on, and the lists before the company whose file they have open.
class ConcurrentActions : public ::testing::Test {
 protected:
  // Prepares a fresh file for a case. The order is fixed: the old lists are released, the file is
  // written with the optional amendments, locking is switched on, and only then are both lists
  // opened, so that the session's list and the other user's list see the same stored records.
  void Write(std::vector<Person> people, const std::function<void(pel::master::TExtObjectListKmen&)>& amend = {}) {
    // The lists of the previous case let the file go first.
    other.reset();
    list.reset();
    company.WriteMasterFile(people, amend);
    base::SetNetworkLockingOn(true);
    list = company.OpenList();
    other = company.OpenList();
  }
  // Opens the record in the session and insists on write access, since a read-only session could
  // not carry out the link actions. The messages are cleared last, so whatever a test later finds
  // at the host comes from the action and not from the opening. The function returns void because
  // ASSERT_FALSE leaves it with a plain return.
  void Open(std::int32_t id) {
    s.Open(*list, *list->FindById(id), {}, env);
    ASSERT_FALSE(s.ReadOnlyMode);
    company.host().clear();
  }
  // The id must be in the file that Write made, as the result of the search is dereferenced at
  // once. It gives the record in the session's list, with changes that are not saved yet.
  Type_Kmen_obj& R(std::int32_t id) { return *list->FindById(id); }
  // Reads the record again from the file at its position. Comparing this with R(id) tells a change
  // that is only in memory from one that was really written.
  pel::master::KmenImage Disk(std::int32_t id) { return company.ReadBack(R(id).FPos()); }
  // Whether another user could take the record now.
  bool Free(std::int32_t id) {
    // Tries the lock through the second list, which has its own file stream, so a lock held by the
    // session counts as a foreign one.
    const bool free = other->LockForChange(*other->FindById(id), false) == pel::master::TReadLockResult::Read;
    // The trial lock is dropped straight away, whether or not it succeeded. If it stayed, the
    // question itself would block the session's next attempt on that record.
    other->FileStream()->UnlockAll();
    return free;
  }

  EditorCompany company;
  // The processed month agrees with the period in the next member; the cases depend on both
  // meaning May 2026.
  TOpeningEnv env{.multi_user = true, .state_out = false, .processed_month = 5, .period_text = "05/2026"};
  TMasterEditorSession::TLinkPeriod may{.month = 5, .year = 2026};
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  std::unique_ptr<pel::master::TExtObjectListKmen> other;
  TMasterEditorSession s;
  // Output of PutIntoRegister: the status the employment is to get, 10 for a start in the next
  // month and 30 otherwise.
  std::uint8_t target = 0;
};

// The main employment has no end date, so it stays the main one and only gains an entry in its
// list. Slot 1 already holds 103, hence 102 goes to slot 2. The change is made in memory at once,
// and the lock keeps other users off the record until the save has written it.
TEST_F(ConcurrentActions, AnActiveMainEmploymentListsTheNewConcurrentOneInItsFirstFreeSlotLockedUntilTheSave) {
  Write({{.id = 101, .number = 1, .surname = "Hlavní", .links = {103}},
         {.id = 102, .number = 2, .surname = "Nový", .status = 30, .main_id = 101},
         {.id = 103, .number = 3, .surname = "Souběh", .concurrent = 1, .main_id = 101}});
  Open(102);
  ASSERT_TRUE(s.PutIntoRegister(may, {}, target));
  EXPECT_EQ(target, 30);
  EXPECT_EQ(SlotsOf(R(101)), Padded({103, 102}));
  EXPECT_EQ(R(102).m().i32(kmen::IDPROOPAKPOMER), 101);
  // Slot 1 holds the main employment until the save writes it.
  EXPECT_TRUE(list->FileStream()->IsRecordLockedInSlot(1, R(101).FPos()));
  EXPECT_FALSE(Free(101));
  // The personal number 1 is that of record 101, the main employment that stays. The tests in
  // which the edited employment itself becomes the main one pass 0 instead.
  ASSERT_EQ(s.Save({.main_personal_number = 1}), TSaveOutcome::Saved);
  EXPECT_EQ(Disk(101).m().i32(kmen::SOUBEHID, 2), 102);
  EXPECT_EQ(Disk(102).m().i32(kmen::SOUBEHOSCIS_ID), 101);
  EXPECT_TRUE(Free(101));
  s.Close();
  EXPECT_FALSE(list->FileStream()->HasAnyLock());
}

// A full list is reported to the user but does not fail the action: PutIntoRegister still returns
// true. What must not happen is a half-made link, so record 101 keeps every byte, is not held by
// the session and can be taken by others.
TEST_F(ConcurrentActions, AFullMainEmploymentIsReportedAndLeftUnlockedAndUnchanged) {
  std::vector<Person> people{{.id = 101, .number = 1, .surname = "Hlavní"},
                             {.id = 102, .number = 2, .surname = "Nový", .status = 30, .main_id = 101}};
  // The ids 200 to 211 fill all twelve slots. Each gets a record that points back to 101, so the
  // links agree in both directions and the only obstacle is the missing room.
  for (int i = 0; i < 12; ++i) {
    people[0].links.push_back(200 + i);
    people.push_back({.id = 200 + i, .number = 20 + i, .surname = "S", .concurrent = 1, .main_id = 101});
  }
  Write(people);
  Open(102);
  // Taken before the action, because the comparison below is between two states of the same record
  // in memory.
  const auto before = R(101).Image();
  ASSERT_TRUE(s.PutIntoRegister(may, {}, target));
  EXPECT_TRUE(company.host().saw("Počet souběhů překonal limit")) << company.host().texts();
  EXPECT_TRUE(company.host().saw("Kontaktujte prosím naši firmu"));
  EXPECT_TRUE(std::ranges::equal(R(101).Image().m().bytes(), before.m().bytes()));
  EXPECT_EQ(s.HeldMainEmployment(), nullptr);
  EXPECT_TRUE(Free(101));
  s.Close();
}

// The whole chain for an ended main employment: the list {102, 103} of 101 becomes {103, 101} in
// 102, the person's data go along, 101 turns into a concurrent employment of 102, and 103 is
// pointed to the new main one. All three records change, so all three have to be saved together.
TEST_F(ConcurrentActions, TheConcurrentEmploymentOfAnEndedMainOneTakesOverItsListAndBecomesItsSuccessor) {
  Write({{.id = 101, .number = 1, .surname = "Hlavní", .status = 20, .links = {102, 103}},
         {.id = 102, .number = 2, .surname = "Nový", .status = 30, .concurrent = 1, .main_id = 101},
         {.id = 103, .number = 3, .surname = "Souběh", .concurrent = 1, .main_id = 101}},
        [](auto& l) {
          Type_Kmen_obj& main = *l.FindById(101);
          // 30 April is the last day before the processed month, the one date for which both the
          // main employment counts as ended and a successor is allowed.
          main.m().set_date(kmen::SKUTVYSTUP, core::PackDate(30, 4, 2026));
          main.m().set_i32(kmen::ZDANPRIJEM, 180000);
          main.m().set_text(pel::master::Member(kmen::SLEVANADETI, 1, pel::master::sleva_row::PRIJMENI), "Malá");
        });
  Open(102);
  ASSERT_TRUE(s.PutIntoRegister(may, {}, target));
  // Tells that the person's data are to pass to the successor; the checks after the save show that
  // they did.
  EXPECT_TRUE(s.DataMustMove());
  ASSERT_EQ(s.Save({.main_personal_number = 0}), TSaveOutcome::Saved);
  // The year's income and the children go with the successor.
  const auto child = pel::master::Member(kmen::SLEVANADETI, 1, pel::master::sleva_row::PRIJMENI);
  EXPECT_EQ(Disk(102).m().i32(kmen::ZDANPRIJEM), 180000);
  EXPECT_EQ(core::TrimSpaces(Disk(102).m().text(child)), "Malá");
  // The child is taken away from the former main employment, so that the same child is not claimed
  // in two records.
  EXPECT_EQ(core::TrimSpaces(Disk(101).m().text(child)), "");
  // The former main employment is a concurrent one of its successor.
  EXPECT_EQ(Disk(101).m().u8(kmen::SOUBEH), 1);
  EXPECT_EQ(Disk(101).m().i32(kmen::SOUBEHOSCIS_ID), 102);
  EXPECT_EQ(Disk(101).m().i32(kmen::IDNASLEDNY), 102);
  EXPECT_EQ(SlotsOf(*Type_Kmen_obj::CreateFromRecord(Disk(101))), Padded({}));
  EXPECT_EQ(Disk(102).m().u8(kmen::SOUBEH), 0);
  EXPECT_EQ(Disk(102).m().i32(kmen::SOUBEHOSCIS_ID), 0);
  EXPECT_EQ(Disk(102).m().i32(kmen::IDPROOPAKPOMER), 101);
  EXPECT_EQ(SlotsOf(*Type_Kmen_obj::CreateFromRecord(Disk(102))), Padded({103, 101}));
  // The other concurrent employment follows the new main one.
  EXPECT_EQ(Disk(103).m().i32(kmen::SOUBEHOSCIS_ID), 102);
  s.Close();
  EXPECT_FALSE(list->FileStream()->HasAnyLock());
  EXPECT_TRUE(Free(101) && Free(103));
}

// An action must be all or nothing. It fails when any linked record is held by somebody else, and
// it is undone when the session closes without a save. Both link actions are tried against both
// kinds of failure.
TEST_F(ConcurrentActions, AnyFailureLeavesEveryRecordAsItWasWithNoLockLeft) {
  const auto setup = [&] {
    Write({{.id = 101, .number = 1, .surname = "Hlavní", .links = {102, 103}},
           {.id = 102, .number = 2, .surname = "Nový", .status = 30, .concurrent = 1, .main_id = 101},
           {.id = 103, .number = 3, .surname = "Souběh", .concurrent = 1, .main_id = 101}},
          [](auto& l) { l.FindById(101)->m().set_date(kmen::SKUTVYSTUP, core::PackDate(15, 5, 2026)); });
  };
  struct Case {
    const char* name;
    std::int32_t held_by_other;  // 0: none
    bool close_unsaved;
    bool set_as_main;
  };
  const Case cases[] = {
      {"main employment held by another user", 101, false, false},
      {"a concurrent employment held by another user", 103, false, false},
      {"closed without saving", 0, true, false},
      {"make main: main held by another user", 101, false, true},
      {"make main: a concurrent one held by another user", 103, false, true},
      {"make main: closed without saving", 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setup();
    Open(102);
    // Two snapshots of every record: before holds the image in memory and stored the one on disk.
    // An undo that missed either of them would be caught by its own comparison.
    std::vector<pel::master::KmenImage> before, stored;
    for (std::int32_t id : {101, 102, 103}) {
      before.push_back(R(id).Image());
      stored.push_back(Disk(id));
    }
    // A third list plays the other user here. It takes its lock after the session has opened 102,
    // so the session runs into it only when the action reaches for the linked record.
    auto holder = company.OpenList();
    if (c.held_by_other != 0) {
      ASSERT_EQ(holder->LockForChange(*holder->FindById(c.held_by_other), false), pel::master::TReadLockResult::Read);
    }
    const bool done = c.set_as_main ? s.SetAsMainEmployment({}) : s.PutIntoRegister(may, {}, target);
    // Only the cases without a foreign lock succeed, and those are exactly the ones closed without
    // saving, so one flag serves as the expected result of both.
    EXPECT_EQ(done, c.close_unsaved);
    if (c.held_by_other != 0) {
      EXPECT_TRUE(company.host().saw("ovšem jiný uživatel již tento záznam používá"));
    }
    // After a refused action the session stays open during the comparisons: the action itself must
    // have put everything back before it returned false. Only the successful action relies on
    // Close for the undo.
    if (c.close_unsaved) s.Close();
    int i = 0;
    for (std::int32_t id : {101, 102, 103}) {
      SCOPED_TRACE(id);
      EXPECT_TRUE(std::ranges::equal(R(id).Image().m().bytes(), before[i].m().bytes()));
      EXPECT_TRUE(std::ranges::equal(Disk(id).m().bytes(), stored[i].m().bytes()));
      ++i;
    }
    EXPECT_EQ(list->FileStream()->GetLockSlots().size() > 1 && list->FileStream()->IsRecordLockedInSlot(1, 0), false);
    holder->FileStream()->UnlockAll();
    // For the cases closed above this is a second Close, which must do no harm; for the refused
    // ones it is the first and gives up the lock on the edited record.
    s.Close();
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
    // Switched off so that the file of the next case is written without locking; Write turns it on
    // again before it opens the lists.
    base::SetNetworkLockingOn(false);
  }
}

// Here 104 is a previous employment and not a main one, linked only through IDPROOPAKPOMER of 102.
// It gets its successor only if it ended before May and the new employment does not wait for the
// next month: the last case has the April end that would qualify, yet the start on 1 June prevents
// it.
TEST_F(ConcurrentActions, OnlyAPreviousEmploymentEndedBeforeTheProcessingMonthGetsTheSuccessor) {
  struct Case {
    const char* name;
    core::TYPDATUM end;
    core::TYPDATUM start;  // of the new employment
    std::int32_t successor;
  };
  const Case cases[] = {
      {"ended in April", PackedDay(30, 4, 2026), kNone, 102},
      {"ends in May", PackedDay(10, 5, 2026), kNone, 0},
      // Not ended: no successor may take over.
      {"no end date", kNone, kNone, 0},
      {"the new one starts next month", PackedDay(30, 4, 2026), PackedDay(1, 6, 2026), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write({{.id = 102, .number = 2, .surname = "Nový", .status = 30, .entry = c.start},
           {.id = 104, .number = 4, .surname = "Dřívější", .status = 20}},
          [&](auto& l) {
            l.FindById(104)->m().set_date(kmen::SKUTVYSTUP, c.end);
            l.FindById(102)->m().set_i32(kmen::IDPROOPAKPOMER, 104);
          });
    Open(102);
    ASSERT_TRUE(s.PutIntoRegister(may, {}, target));
    EXPECT_EQ(target, core::IsEmptyDate(c.start) ? 30 : 10);
    // The previous employment is held only if it is going to be written. Without a successor there
    // is nothing to change in 104, so it must stay free for other users, as the next check
    // confirms.
    EXPECT_EQ(s.HeldEarlierEmployment() != nullptr, c.successor != 0);
    EXPECT_EQ(Free(104), c.successor == 0);
    ASSERT_EQ(s.Save({.main_personal_number = 0}), TSaveOutcome::Saved);
    EXPECT_EQ(Disk(104).m().i32(kmen::IDNASLEDNY), c.successor);
    // The link back to the previous employment stays in every case; only the forward link depends
    // on the dates.
    EXPECT_EQ(Disk(102).m().i32(kmen::IDPROOPAKPOMER), 104);
    s.Close();
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
    base::SetNetworkLockingOn(false);
  }
}

// The same exchange of roles as for an ended main employment, but asked for directly: 101 has no
// end date here. The list {102, 103} again becomes {103, 101}.
TEST_F(ConcurrentActions, MakingAConcurrentEmploymentTheMainOneSwapsTheRolesAndMovesTheList) {
  Write({{.id = 101, .number = 1, .surname = "Hlavní", .links = {102, 103}},
         {.id = 102, .number = 2, .surname = "Souběh", .concurrent = 1, .main_id = 101},
         {.id = 103, .number = 3, .surname = "Další", .concurrent = 1, .main_id = 101}});
  Open(102);
  ASSERT_TRUE(s.SetAsMainEmployment({}));
  // Both linked records are locked from the action until the save, since 101 loses its role and
  // 103 gets a new main employment.
  EXPECT_FALSE(Free(101));
  EXPECT_FALSE(Free(103));
  ASSERT_EQ(s.Save({.main_personal_number = 0}), TSaveOutcome::Saved);
  EXPECT_EQ(Disk(101).m().u8(kmen::SOUBEH), 1);
  EXPECT_EQ(Disk(101).m().i32(kmen::SOUBEHOSCIS_ID), 102);
  EXPECT_EQ(Disk(101).m().i32(kmen::IDNASLEDNY), 102);
  EXPECT_EQ(Disk(102).m().u8(kmen::SOUBEH), 0);
  EXPECT_EQ(Disk(102).m().i32(kmen::SOUBEHOSCIS_ID), 0);
  EXPECT_EQ(Disk(102).m().i32(kmen::IDPROOPAKPOMER), 101);
  EXPECT_EQ(SlotsOf(*Type_Kmen_obj::CreateFromRecord(Disk(102))), Padded({103, 101}));
  EXPECT_EQ(Disk(103).m().i32(kmen::SOUBEHOSCIS_ID), 102);
  EXPECT_TRUE(Free(101) && Free(103));
  s.Close();
}

// Record 999 does not exist in the file. Employment 102 has status 10, so the action refuses and
// even the dangling link stays as it was. Employment 105 may become the main one, but with no main
// record to exchange roles with, the callback decides whether the birth number is already taken.
TEST_F(ConcurrentActions, MakeMainDoesNothingForNextMonthsEmploymentAndChecksTheBirthNumberWithoutAMain) {
  Write({{.id = 102, .number = 2, .surname = "Souběh", .status = 10, .concurrent = 1, .main_id = 999},
         {.id = 105, .number = 5, .surname = "Bez", .concurrent = 1, .main_id = 999}});
  Open(102);
  EXPECT_FALSE(s.SetAsMainEmployment({}));
  EXPECT_EQ(R(102).m().i32(kmen::SOUBEHOSCIS_ID), 999);
  s.Close();
  for (const bool taken : {true, false}) {
    SCOPED_TRACE(taken);
    Open(105);
    int asked = 0;
    // The callback answers whether the number is taken, so the result of the action is its
    // opposite. The counter makes sure that it is asked exactly once.
    EXPECT_EQ(s.SetAsMainEmployment([&] { ++asked; return taken; }), !taken);
    EXPECT_EQ(asked, 1);
    // The link to the absent main employment is cleared in both passes, also when the action is
    // refused because the number is taken.
    EXPECT_EQ(R(105).m().i32(kmen::SOUBEHOSCIS_ID), 0);
    s.Close();
  }
}

// The edited employment is 101. Candidates are the employments with the same birth number that are
// not concurrent themselves: 102, 103, 104 and 107. Record 106 is left out as a concurrent one,
// 105 and 108 because they have another birth number.
TEST_F(ConcurrentActions, TheMainEmploymentComboListsTheNamedMainThenThePersonsOtherEmploymentsWithTheirWarnings) {
  // Everybody shares the birth date and the second part of the birth number, so only the first
  // part tells the persons apart. Parts 800315 and 0001 join to the 8003150001 passed to the call
  // under test.
  const auto p = [](std::int32_t id, std::int32_t number, const char* name, std::uint8_t status, const char* birth,
                    std::uint8_t concurrent = 0) {
    return Person{.id = id, .number = number, .surname = name, .status = status, .concurrent = concurrent,
                  .born = core::PackDate(15, 3, 1980), .birth_number1 = birth, .birth_number2 = "0001"};
  };
  Write({p(101, 1, "Souběh", 0, "800315", 1), p(102, 2, "Hlavní", 0, "800315"), p(103, 3, "Jiný", 0, "800315"),
         p(104, 4, "Ukončený", 25, "800315"), p(105, 5, "Cizí", 0, "700101"), p(106, 6, "Další", 0, "800315", 1),
         p(107, 7, "Mimo", 20, "800315"), p(108, 8, "Cizí hlavní", 0, "700101")});
  // Builds the expected line from the record itself, so the test fixes its layout and order and
  // not the wording of the items. The marker is passed with its own spacing: the others carry it
  // directly after the text, a named main employment after a space.
  const auto text = [&](std::int32_t id, const char* marker = "") {
    auto& r = R(id);
    return std::to_string(r.PersonalNumber()) + "..." + r.ItemTextByCode(2999, 0) + " " + r.ItemTextByCode(6, 0) +
           marker;
  };
  struct Case {
    const char* name;
    bool concurrent;
    const char* current;
    bool read_only;
    std::vector<std::string> items;
    int selected;
    std::vector<const char*> warnings;
  };
  const std::string others_after_2[] = {text(103), text(104, "[mimo stav]"), text(107, "[mimo stav]")};
  // Entry 0 stands for no main employment and opens every list; it is all that is left when the
  // employment is not concurrent. The named main employment comes next and is not repeated later:
  // with number 7 named, 107 moves from the end to the front. A number that is not found, such as
  // 77, gives a warning and falls back to the first candidate, while a read-only view falls back
  // silently.
  const Case cases[] = {
      {"named main and the others", true, "2...Hlavní", false,
       {"0", text(102), others_after_2[0], others_after_2[1], others_after_2[2]}, 1, {}},
      {"nothing named yet: the first other one is proposed", true, "0", false,
       {"0", text(102), text(103), text(104, "[mimo stav]"), text(107, "[mimo stav]")}, 1, {}},
      {"the named number is gone", true, "77", false,
       {"0", text(102), text(103), text(104, "[mimo stav]"), text(107, "[mimo stav]")}, 1,
       {"Zaměstnanci bylo buď změněno osobní číslo nebo"}},
      {"a main of another birth number is still shown", true, "8", false,
       {"0", text(108), text(102), text(103), text(104, "[mimo stav]"), text(107, "[mimo stav]")}, 1,
       {"Rodná čísla vedlejšího a hlavního pracovního poměru si neodpovídají"}},
      {"a main out of the working state", true, "7", false,
       {"0", text(107, " [mimo stav]"), text(102), text(103), text(104, "[mimo stav]")}, 1,
       {"Hlavní pracovní poměr je mimo pracovní stav (>=20)"}},
      {"read-only: no warning", true, "77", true,
       {"0", text(102), text(103), text(104, "[mimo stav]"), text(107, "[mimo stav]")}, 1, {}},
      {"not concurrent", false, "2", false, {"0"}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    company.host().clear();
    const auto got = FillMainEmploymentCandidates(*list, R(101), c.concurrent, c.current, "8003150001", c.read_only);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->items, c.items);
    EXPECT_EQ(got->selected, c.selected);
    EXPECT_EQ(got->text, c.items[static_cast<std::size_t>(c.selected)]);
    // Counting the messages as well as looking for them makes an unexpected extra warning fail the
    // case.
    EXPECT_EQ(company.host().entries().size(), c.warnings.size()) << company.host().texts();
    for (const char* w : c.warnings) EXPECT_TRUE(company.host().saw(w)) << company.host().texts();
  }
  // With this kind of source the call that filled the first case above gives no value at all,
  // which is different from a list holding just the entry 0.
  list->SourceKind = 4;
  EXPECT_FALSE(FillMainEmploymentCandidates(*list, R(101), true, "2", "8003150001", false).has_value());
}


// A save writes the record and then every linked record under its lock:
// a write that fails at any of them leaves all of them on disk as before.
TEST_F(ConcurrentActions, ASaveFailingAtAnyRecordWriteLeavesEveryRecordOnDiskAsItWas) {
  struct Case {
    const char* name;
    std::int32_t failing;            // the employee whose write fails
    std::int32_t restore_failing;    // the one whose putting back fails too (0: none)
  };
  // The failure moves through the writes one by one, so each case leaves a different number of
  // records already written that must be put back. The last case also lets one of the put-backs
  // fail.
  const Case cases[] = {
      {"the record itself", 102, 0},
      {"the ended main employment", 101, 0},
      {"its other concurrent employment", 103, 0},
      {"the previous employment", 104, 0},
      {"the previous employment, and the main cannot be put back", 104, 101},
  };
  const std::int32_t ids[] = {101, 102, 103, 104};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write({{.id = 101, .number = 1, .surname = "Hlavní", .status = 20, .links = {102, 103}},
           {.id = 102, .number = 2, .surname = "Nový", .status = 30, .concurrent = 1, .main_id = 101},
           {.id = 103, .number = 3, .surname = "Souběh", .concurrent = 1, .main_id = 101},
           {.id = 104, .number = 4, .surname = "Dřívější", .status = 20}},
          [](auto& l) {
            // The dates bring all four records into one save: 101 ended on 30 April and so hands
            // over its role, 104 ended on 31 March and so gets a successor.
            l.FindById(101)->m().set_date(kmen::SKUTVYSTUP, core::PackDate(30, 4, 2026));
            l.FindById(104)->m().set_date(kmen::SKUTVYSTUP, core::PackDate(31, 3, 2026));
            l.FindById(102)->m().set_i32(kmen::IDPROOPAKPOMER, 104);
          });
    std::vector<pel::master::KmenImage> stored;
    for (const std::int32_t id : ids) stored.push_back(Disk(id));
    Open(102);
    // These three checks are preconditions. If one of the links were not made, fewer records would
    // be written and the expected order below would not apply.
    ASSERT_TRUE(s.PutIntoRegister(may, {}, target));
    ASSERT_TRUE(s.DataMustMove());
    ASSERT_NE(s.HeldEarlierEmployment(), nullptr);
    std::vector<std::pair<std::int32_t, bool>> writes;
    TSaveSteps steps{.main_personal_number = 0};
    // The hook is asked before each write and answers true to make it fail. It also records the
    // call, so the test sees the exact sequence, with restoring telling a put-back from a first
    // write.
    steps.write_fails = [&](std::int32_t id, bool restoring) {
      writes.emplace_back(id, restoring);
      return restoring ? id == c.restore_failing : id == c.failing;
    };
    EXPECT_EQ(s.Save(steps), TSaveOutcome::NotSaved);
    // The record, then the main employment, its concurrent one, the
    // previous one; after a failure the written ones back, the last first.
    std::vector<std::pair<std::int32_t, bool>> expected;
    const std::int32_t order[] = {102, 101, 103, 104};
    int failed_at = 0;
    while (order[failed_at] != c.failing) expected.emplace_back(order[failed_at++], false);
    expected.emplace_back(c.failing, false);
    // Counts down from the record before the failed one to the first. If 104 fails, the expected
    // calls are 102, 101, 103 and 104 as writes, then 103, 101 and 102 as put-backs. The failed
    // record itself is not among them, and a put-back that fails, as 101 does in the last case,
    // does not stop the rest.
    for (int j = failed_at; j-- > 0;) expected.emplace_back(order[j], true);
    EXPECT_EQ(writes, expected);
    // A failure of the edited record is not reported as one of a linked employment, so the first
    // case must not show this text.
    EXPECT_EQ(company.host().saw("Nepodařilo se uložit navázaný pracovní poměr"), c.failing != 102);
    EXPECT_EQ(company.host().saw("Nepodařilo se vrátit původní údaje pracovního poměru"), c.restore_failing != 0);
    for (std::size_t i = 0; i < std::size(ids); ++i) {
      SCOPED_TRACE(ids[i]);
      // Only a record that could not be put back keeps the new write.
      EXPECT_EQ(std::ranges::equal(Disk(ids[i]).m().bytes(), stored[i].m().bytes()), ids[i] != c.restore_failing);
    }
    // The link action's records stay held as they are shown: saving again
    // writes them all.
    EXPECT_FALSE(Free(101) || Free(103) || Free(104));
    // A save without the hook must succeed from the state the failed one left behind. It proves
    // that the changes in memory and the locks survived the failure, even where 101 could not be
    // put back on disk.
    ASSERT_EQ(s.Save({.main_personal_number = 0}), TSaveOutcome::Saved);
    EXPECT_EQ(Disk(101).m().i32(kmen::IDNASLEDNY), 102);
    // The previous employment of 102 was 104 before the action; now it is the former main one. The
    // successor link of 104 still leads to 102.
    EXPECT_EQ(Disk(102).m().i32(kmen::IDPROOPAKPOMER), 101);
    EXPECT_EQ(Disk(103).m().i32(kmen::SOUBEHOSCIS_ID), 102);
    EXPECT_EQ(Disk(104).m().i32(kmen::IDNASLEDNY), 102);
    EXPECT_TRUE(Free(101) && Free(103) && Free(104));
    s.Close();
    EXPECT_FALSE(list->FileStream()->HasAnyLock());
    // Asked only after the close, since 102 is the record being edited; the linked ones were
    // already free after the save.
    EXPECT_TRUE(Free(102));
    base::SetNetworkLockingOn(false);
  }
}

// Goes on from a failed save with a close instead of a second attempt. The put-back restores the
// disk, but the memory still shows the new roles, so Close has to undo those too and release all
// three records.
TEST_F(ConcurrentActions, ClosingAfterAFailedSaveLeavesEveryRecordAsItWasWithNoLockLeft) {
  Write({{.id = 101, .number = 1, .surname = "Hlavní", .links = {102, 103}},
         {.id = 102, .number = 2, .surname = "Souběh", .concurrent = 1, .main_id = 101},
         {.id = 103, .number = 3, .surname = "Další", .concurrent = 1, .main_id = 101}});
  Open(102);
  std::vector<pel::master::KmenImage> stored, before;
  for (const std::int32_t id : {101, 102, 103}) {
    stored.push_back(Disk(id));
    before.push_back(R(id).Image());
  }
  ASSERT_TRUE(s.SetAsMainEmployment({}));
  TSaveSteps steps{.main_personal_number = 0};
  // Fails only the first write of 103; the put-backs are let through, so the disk can return fully
  // to its earlier state.
  steps.write_fails = [](std::int32_t id, bool restoring) { return !restoring && id == 103; };
  EXPECT_EQ(s.Save(steps), TSaveOutcome::NotSaved);
  s.Close();
  int i = 0;
  for (const std::int32_t id : {101, 102, 103}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(std::ranges::equal(Disk(id).m().bytes(), stored[i].m().bytes()));
    EXPECT_TRUE(std::ranges::equal(R(id).m().bytes(), before[i].m().bytes()));
    ++i;
  }
  EXPECT_FALSE(list->FileStream()->HasAnyLock());
  EXPECT_TRUE(Free(101) && Free(102) && Free(103));
}

// The controls as the register defaults read them: numbers, texts and
// dates by name.
class ShownControls : public TCheckedControls {
 public:
  explicit ShownControls(std::map<std::string, std::string, std::less<>> v) : values_(std::move(v)) {}
  // Goes through Real and cuts off the fraction, so 37.5 reads as 37.
  int Number(std::string_view name) const override { return static_cast<int>(Real(name)); }
  double Real(std::string_view name) const override {
    // Read as the C locale writes it, whatever locale the run has.
    const std::string t = Text(name);
    // Starts at 0 because from_chars leaves the value alone when there is no number to read. An
    // absent control, an empty text or a code such as CZ0100 therefore counts as 0, and the result
    // of the call can be ignored.
    double value = 0;
    (void)std::from_chars(t.data(), t.data() + t.size(), value);
    return value;
  }
  std::string Text(std::string_view name) const override {
    const auto it = values_.find(name);
    // A control that a case does not mention reads as empty instead of failing, so the cases list
    // just what matters to them.
    return it == values_.end() ? std::string{} : it->second;
  }
  core::TYPDATUM Date(std::string_view name) const override {
    const std::string t = Text(name);
    // Only the full form of ten characters is taken as a date, with the day at position 0, the
    // month at 3 and the year at 6: 02.05.2026 gives 2, 5 and 2026. An empty or shorter text is
    // the empty date.
    if (t.size() != 10) return core::EmptyDate();
    return PackedDay(std::stoi(t.substr(0, 2)), std::stoi(t.substr(3, 2)), std::stoi(t.substr(6)));
  }
  std::string Label(std::string_view name) const override { return std::string(name); }

 private:
  // The transparent comparison std::less<> lets find take a string_view without building a string
  // first.
  std::map<std::string, std::string, std::less<>> values_;
};

// What a default gave a control, as text: a date, a text or a number.
std::optional<std::string> GivenText(const std::vector<TDefaultValue>& given, const std::string& control) {
  // The first default for the control counts. A date goes before a text and a text before the
  // number, so a default with neither reads as its number, 0 included. No default at all is
  // nullopt, which keeps "set to 0" apart from "left alone".
  for (const TDefaultValue& v : given) {
    if (v.control != control) continue;
    if (!core::IsEmptyDate(v.date)) return core::DateToDotText(v.date);
    if (!v.text.empty()) return v.text;
    // The stream writes numbers in their shortest usual form, 8 and not 8.0, which is how the
    // cases spell them. Its default precision is six significant digits, enough for the values
    // used here.
    std::ostringstream number;
    number << v.number;
    return number.str();
  }
  return std::nullopt;
}

// Each case changes a few controls or company settings against a common base and names only the
// controls it is about. Other defaults that the call returns are not looked at.
TEST(ConcurrentRegisterDefaults, EachRuleFillsItsControlFromTheOthersAndTheCompany) {
  struct Case {
    const char* name;
    std::map<std::string, std::string, std::less<>> shown;
    std::function<void(TRegisterSettings&)> company;
    bool main_ended;
    std::vector<std::pair<std::string, std::string>> given;  // control, value ("" : not given)
  };
  // An active employee, kind 0, who has started on Saturday 2 May 2026.
  const std::map<std::string, std::string, std::less<>> base{
      {"cb_DruhCinnosti", "0"}, {"cb_KatZprac", "1"},        {"de_Nastup", "02.05.2026"},
      {"se_RodneCIS1", "900315"}, {"se_RodneCis2", "1234"},  {"de_Narozen", "15.03.1990"},
      {"ne_SkutUvazek", "37.5"}, {"ne_ZakonUvazek", "40"},   {"cb_Lau1", "CZ0100"},
      {"cb_SrazitZdravPoj", "0"}, {"cb_KatProDov", "1"}};
  // Copies the base and then sets the given controls, replacing those already there, so a case can
  // also blank one out with an empty text.
  const auto with = [&](std::initializer_list<std::pair<const std::string, std::string>> more) {
    auto m = base;
    for (const auto& [k, v] : more) m[k] = v;
    return m;
  };
  // Some values by hand: a woman's March becomes 03 + 50 = 53, so 900315 turns into 905315. Daily
  // hours are a fifth of the weekly ones, 37.5 / 5 = 7.5, or of the legal ones in category 6, 40 /
  // 5 = 8. The start on Saturday 2 May moves the entry to Monday 4 May, but an end on that same
  // Monday leaves it at 2 May. For the successor of an ended main employment the category is
  // replaced by the company's 6 first, and the daily hours already follow the new category.
  const Case cases[] = {
      {"a woman's birth number takes 50 in its month", with({{"cb_Pohlavi", "1"}}), {}, false,
       {{"se_RodneCIS1", "905315"}}},
      {"a man's birth number follows the date", with({{"se_RodneCIS1", "111111"}}), {}, false,
       {{"se_RodneCIS1", "900315"}}},
      {"a foreigner's birth number stays", with({{"cb_Cizinec", "1"}, {"se_RodneCIS1", "111111"}}), {}, false,
       {{"se_RodneCIS1", ""}}},
      {"an agreement without a birth number stays without one",
       with({{"cb_DruhCinnosti", "2"}, {"se_RodneCIS1", ""}, {"se_RodneCis2", ""}}), {}, false,
       {{"se_RodneCIS1", ""}, {"ne_DenniUvaz", "0"}}},
      {"legal hours of the company when none", with({{"ne_ZakonUvazek", "0"}}), {}, false,
       {{"ne_ZakonUvazek", "38.75"}}},
      {"legal hours kept", base, {}, false, {{"ne_ZakonUvazek", ""}}},
      {"accident insurance and health insurance of a main employment", base, {}, false,
       {{"cb_UcastNaNP", "1"}, {"cb_SrazitZdravPoj", "2"}}},
      {"kind 6 without a special activity has no accident insurance",
       with({{"cb_DruhCinnosti", "6"}, {"cb_SpecCinnosti", "0"}}), {}, false,
       {{"cb_UcastNaNP", "0"}, {"cb_SrazitZdravPoj", ""}}},
      {"kind 4 special 4", with({{"cb_DruhCinnosti", "4"}, {"cb_SpecCinnosti", "4"}}), {}, false,
       {{"cb_UcastNaNP", "0"}}},
      {"a concurrent employment pays health insurance as one", with({{"yn_Soubeh", "1"}}), {}, false,
       {{"cb_SrazitZdravPoj", "1"}}},
      {"a student under 26", with({{"cb_Studujici", "2"}, {"de_Narozen", "15.03.2005"}, {"se_RodneCIS1", "050315"}}),
       {}, false, {{"cb_SrazitZdravPoj", "3"}}},
      {"a student of 26 or more", with({{"cb_Studujici", "2"}}), {}, false, {{"cb_SrazitZdravPoj", "2"}}},
      {"a pensioner", with({{"cb_Duchodce", "3"}}), {}, false, {{"cb_SrazitZdravPoj", "3"}, {"cb_SlevaInval", "3"}}},
      {"a pensioner of kind 1 has no invalidity rebate", with({{"cb_Duchodce", "1"}}), {}, false,
       {{"cb_SlevaInval", "0"}}},
      {"no rebate claimed: no insurances", with({{"cb_UplatneniSlevy", "5"}, {"cb_Pojistovna", "111"}}), {}, false,
       {{"cb_UcastNaNP", "0"}, {"cb_SrazitZdravPoj", "0"}, {"cb_Pojistovna", "0"}, {"cb_PojistovnaMes", "0"},
        {"cb_PojistovnaRok", "0"}}},
      {"entry on the first working day", base, {}, false, {{"de_Vstup", "04.05.2026"}}},
      {"entry on the start when it ends before the first working day", with({{"de_Vystup", "04.05.2026"}}), {},
       false, {{"de_Vstup", "02.05.2026"}}},
      {"entry on the start for variant 23", base, [](TRegisterSettings& s) { s.variant = 23; }, false,
       {{"de_Vstup", "02.05.2026"}}},
      {"no entry date after a previous employment", with({{"DFDNumEdiIdPredPP", "104"}}), {}, false,
       {{"de_Vstup", ""}}},
      {"an entry date given stays", with({{"de_Vstup", "01.05.2026"}}), {}, false, {{"de_Vstup", ""}}},
      {"an ended employment gets reason 13", with({{"de_SkutVystup", "31.05.2026"}}), {}, false,
       {{"cb_DuvVystupu", "13"}}},
      {"daily hours from the actual weekly hours", base, {}, false, {{"ne_DenniUvaz", "7.5"}}},
      {"daily hours from the legal ones for category 6", with({{"cb_KatProDov", "6"}}), {}, false,
       {{"ne_DenniUvaz", "8"}}},
      {"daily hours of category 9 kept", with({{"cb_KatProDov", "9"}, {"ne_DenniUvaz", "6"}}), {}, false,
       {{"ne_DenniUvaz", ""}}},
      {"an ended main employment's successor takes the company's holiday category", base, {}, true,
       {{"cb_KatProDov", "6"}, {"ne_DenniUvaz", "8"}}},
      {"district of the company", with({{"cb_Lau1", "--"}}), {}, false, {{"cb_Lau1", "CZ0642"}}},
      {"no district anywhere", with({{"cb_Lau1", ""}}), [](TRegisterSettings& s) { s.district.clear(); }, false,
       {{"cb_Lau1", "--"}}},
      {"district kept", base, {}, false, {{"cb_Lau1", ""}}},
      {"sick days and free days of the company", base, {}, false,
       {{"ne_SickDaysNarok", "5"}, {"ne_SickDaysNarokHod", ""}, {"ne_FreeDaysRocNar", "3"},
        {"ne_FreeDaysNarok", "3"}, {"ne_FreeDaysCerp", "0"}}},
      {"sick days in hours", base, [](TRegisterSettings& s) { s.sick_days_kind = 3; }, false,
       {{"ne_SickDaysNarok", ""}, {"ne_SickDaysNarokHod", "40"}}},
      {"variant 59 has one free day", base, [](TRegisterSettings& s) { s.variant = 59; }, false,
       {{"ne_FreeDaysRocNar", "3"}, {"ne_FreeDaysNarok", "1"}}},
      {"variant 58 keeps the sick days, 56 the free days", base,
       [](TRegisterSettings& s) { s.variant = 58; }, false, {{"ne_SickDaysNarok", ""}, {"ne_FreeDaysNarok", "3"}}},
      {"variant 56", base, [](TRegisterSettings& s) { s.variant = 56; }, false,
       {{"ne_SickDaysNarok", "5"}, {"ne_FreeDaysNarok", ""}}},
      {"no entitlements of a concurrent employment", with({{"yn_Soubeh", "1"}}), {}, false,
       {{"ne_SickDaysNarok", ""}, {"ne_FreeDaysRocNar", ""}}},
      {"no entitlements of category 3", with({{"cb_KatZprac", "3"}}), {}, false,
       {{"ne_SickDaysNarok", ""}, {"ne_FreeDaysRocNar", ""}, {"ne_DenniUvaz", "8"}}},
      {"no tariff without the classification",
       with({{"cb_MzdSoust", "2"}, {"cb_StupnicePT", "1"}, {"cb_TarStupen", "2"}, {"cb_TarTrida", "5"}}), {}, false,
       {{"ne_MzdZaklad", ""}}},
      {"no tariff for hourly wages",
       with({{"cb_MzdSoust", "1"}, {"cb_StupnicePT", "1"}, {"cb_TarStupen", "2"}, {"cb_TarTrida", "5"}}),
       [](TRegisterSettings& s) { s.classification = true; }, false, {{"ne_MzdZaklad", ""}}},
      {"no tariff of scale 3",
       with({{"cb_MzdSoust", "2"}, {"cb_StupnicePT", "3"}, {"cb_TarStupen", "2"}, {"cb_TarTrida", "5"}}),
       [](TRegisterSettings& s) { s.classification = true; }, false, {{"ne_MzdZaklad", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, so settings changed by one case do not reach the next.
    TRegisterSettings company{.legal_weekly_hours = 38.75, .holiday_category = 6, .district = "CZ0642",
                              .sick_days = 5, .sick_days_kind = 1, .free_days = 3, .sick_hours = 40,
                              .processed_month = 5, .processed_year = 2026};
    // The weekend of 2-3 May 2026 is free; 1 May is a weekday holiday.
    company.working_day = [](core::TYPDATUM d) { return !(d.MES == 5 && (d.DEN == 2 || d.DEN == 3)); };
    // Runs after the common settings so that it can override them; an empty function means that
    // the case keeps them as they are.
    if (c.company) c.company(company);
    const auto given = RegisterDefaults(ShownControls(c.shown), company, c.main_ended);
    for (const auto& [control, value] : c.given) {
      SCOPED_TRACE(control);
      // A default that was not given becomes an empty text here, which is why an empty expected
      // value means that the control is left alone.
      EXPECT_EQ(GivenText(given, control).value_or(""), value);
    }
  }
}

// The classification is on, cb_MzdSoust is 2 and the scale is 1. The last three cases of the
// previous test each break one of these and get no wage base; with all of them met, the chosen
// table version gives 38990.
TEST(ConcurrentRegisterDefaults, TheTariffOfTheClassificationGivesTheWageBase) {
  TRegisterSettings company{.classification = true,
                            .tariff_table_version = payrolldata::kTariffTableFromApril2026,
                            .processed_month = 5,
                            .processed_year = 2026};
  const ShownControls shown(
      {{"cb_MzdSoust", "2"}, {"cb_StupnicePT", "1"}, {"cb_TarStupen", "12"}, {"cb_TarTrida", "10"}});
  EXPECT_EQ(GivenText(RegisterDefaults(shown, company, false), "ne_MzdZaklad"), "38990");
}

// One element of an array field, as a field of its own.
pel::master::Field Element(const pel::master::Field& f, int index) {
  // Starts from a copy of the array field, so properties other than the place and the size stay
  // those of the array.
  pel::master::Field one = f;
  one.offset = static_cast<std::uint16_t>(f.at(index));
  one.count = 1;
  // BytesOf and Fill work on width bytes. With the width of the whole array kept, they would run
  // from this element on into whatever follows the array.
  one.width = one.elem;
  return one;
}

// Returns a copy, so the bytes can be compared after the record has changed.
std::vector<std::uint8_t> BytesOf(const Type_Kmen_obj& r, const pel::master::Field& f) {
  const auto b = r.m().bytes().subspan(f.offset, f.width);
  return {b.begin(), b.end()};
}

// Writes the same raw byte over the whole field, whatever its type. The values need not make sense
// as dates or amounts; they only have to be recognisable after the take-over.
void Fill(Type_Kmen_obj& r, const pel::master::Field& f, std::uint8_t value) {
  auto b = r.m().bytes().subspan(f.offset, f.width);
  std::fill(b.begin(), b.end(), value);
}

// The person-level data move by the items their controls are bound to in
// definition file 1: every control of the take-over has its item there.
TEST(ConcurrentLinkData, EveryControlOfTheTakeOverIsBoundToAnItemOfTheDefinitionFile) {
  EditorCompany company;
  // The function returns the names of the controls that found no item, so comparing with an empty
  // list makes a failure print which ones are missing.
  EXPECT_EQ(TakeOverControlsLeft(), std::vector<std::string>{});
}

// Four kinds of data behave differently. Loaded items are copied and stay in the former record,
// some marks are moved, children are copied but removed only from an ended main employment, and of
// the supplements only the personal ones go over. Both ways of changing the main employment are
// run, because they differ in the children and in the health limitation.
TEST(ConcurrentLinkData, TotalsMarksChildrenAndPersonalSupplementsFollowTheNewMainEmployment) {
  namespace sleva = pel::master::sleva_row;
  namespace pp = pel::master::pp_row;
  using pel::master::Member;
  EditorCompany company;
  struct Item {
    const char* name;
    pel::master::Field field;
  };
  const Item loaded[] = {
      {"23f end of studies", kmen::KONECSTUDIA}, {"6n invalidity degree", kmen::STUPENINVALISP},
      {"42b hours of agreements", kmen::DOHODYODPRHOD}, {"66a income", kmen::ZDANPRIJEM},
      {"22a tax base", kmen::DANZAKLAD},         {"22b tax advance", kmen::DANZALOHA},
      {"22d child rebate", kmen::DANSLEVADETI},  {"22e tax bonus", kmen::DANBONUS},
      {"22f rebate paid", kmen::DANSLEVAPOPL},   {"66f benefits", kmen::BENEFITY},
      {"66h pension", kmen::NEDANPRISPPPRIP},    {"66j savings", kmen::NEDANPRISPDPSPOR},
      {"66m pension insurance", kmen::NEDANPRISPPPOJ}, {"66e life insurance", kmen::NEDANPRISPZIVPOJ},
      {"66k investment", kmen::NEDANPRISPDIP},   {"66c contributions", kmen::PRISPZIVPOJ},
      {"31c withheld income", kmen::PRIJEMSRAZDAN}, {"31a withheld base", kmen::ZAKLZVLDANE},
      {"31b withheld tax", kmen::DANSRAZKOU},    {"23y rebate of April", Element(kmen::SLEVAMES, 4)},
      {"23y rebate of December", Element(kmen::SLEVAMES, 12)}, {"25 invalidity of January", Element(kmen::INVALIDITA, 1)},
      {"25 invalidity of December", Element(kmen::INVALIDITA, 12)},
      {"42d hours of farmers' agreements", kmen::DOHODYODPRHODZEM}, {"66d social base of the year", kmen::VZSOCPOJ},
      {"66n health benefits", kmen::BENEFITYZDRAV}, {"66l long-term care", kmen::NEDANPRISPPDP},
      {"66h last month", kmen::NEDANPRISPPPRIPMES}, {"66j last month", kmen::NEDANPRISPDPSPORMES},
      {"66k last month", kmen::NEDANPRISPDIPMES}, {"66m last month", kmen::NEDANPRISPPPOJMES},
      {"66e last month", kmen::NEDANPRISPZIVPOJMES}, {"66l last month", kmen::NEDANPRISPPDPMES},
  };
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "ended main employment" : "make main");
    auto former = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 101}));
    auto now = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 102}));
    std::uint8_t v = 1;
    // Each field gets a byte value of its own, counted from 1. A field copied into the wrong place
    // or not at all then shows a different value, which a common filling would hide.
    for (const Item& i : loaded) Fill(*former, i.field, v++);
    // The health limitation (loaded, but not from an ended main employment)
    // and the advance to an account (moved).
    Fill(*former, kmen::TYPZDRAVOTNIHOOMEZENI, 4);
    // The new record starts with 9 so that the two outcomes can be told apart: it keeps the 9 when
    // the main employment has ended and takes the 4 when it is made the main one by hand.
    Fill(*now, kmen::TYPZDRAVOTNIHOOMEZENI, 9);
    Fill(*former, kmen::ZALOHANAUCET, 1);
    Fill(*now, kmen::ZALOHANAUCET, 0);
    former->m().set_i32(kmen::VZZDRPOJ, 415000);
    // The months accounted for the advance tax (1-11) and the withholding
    // tax (12) of the person.
    for (int month = 1; month <= 12; ++month) {
      former->m().set_u8(kmen::ZUCTOVANO, month < 12 ? 1 : 0, month);
      former->m().set_u8(kmen::ZUCTSRAZDAN, month == 12 ? 1 : 0, month);
      // The new record starts with every month marked. Only month 12 is marked in the former one,
      // so the take-over has to write the zeros as well; merging the marks would leave month 1 at
      // 1.
      now->m().set_u8(kmen::ZUCTSRAZDAN, 1, month);
    }
    // Child rows count from 1 and the first and the twelfth are filled, so a loop that stops early
    // or starts late is noticed.
    for (const int row : {1, 12}) {
      const auto m = [row](const pel::master::Field& f) { return Member(kmen::SLEVANADETI, row, f); };
      former->m().set_text(m(sleva::RODCIS1), "150101");
      former->m().set_text(m(sleva::RODCIS2), "1234");
      former->m().set_text(m(sleva::KRESTNI), "Eva");
      former->m().set_text(m(sleva::PRIJMENI), "Malá");
      former->m().set_u16(m(sleva::ODROK), 2025);
      former->m().set_u8(m(sleva::ODMES), 3);
      former->m().set_u16(m(sleva::DOROK), 2026);
      former->m().set_u8(m(sleva::DOMES), 12);
      former->m().set_date(m(sleva::DATUMNAR), PackedDay(1, 1, 2015));
      Fill(*former, m(sleva::MESVYSEDANZVYH), '2');
      Fill(*former, m(sleva::ZTPP), 1);
    }
    // Row 2 a personal supplement, row 3 one of the employment.
    former->m().set_u8(Member(kmen::PP, 2, pp::DRUH), 88);
    former->m().set_u8(Member(kmen::PP, 2, pp::TYPSAZ), 3);
    former->m().set_i32(Member(kmen::PP, 2, pp::SAZBA), 1500);
    // Row n has the bit n - 1: 0b110 marks row 2 with the value 2 and row 3 with the value 4. Only
    // row 2 is personal, so the new record must end up with 0b10.
    former->m().set_u8(kmen::PPBITDOMZVH, 0b110);
    // The setter takes the value first and the index second, so this marks row 2 with 1; the
    // reading further down passes only the index.
    former->m().set_u8(kmen::PP_SMLOD2024, 1, 2);
    former->m().set_u8(Member(kmen::PP, 3, pp::DRUH), 50);
    former->m().set_i32(Member(kmen::PP, 3, pp::SAZBA), 700);
    // The new employment has a supplement of its own in row 3. It must survive, while row 3 of the
    // former one stays where it was.
    now->m().set_u8(Member(kmen::PP, 3, pp::DRUH), 51);

    TakeOverPersonData(*former, *now, ended);

    // Starts again from 1 and walks the items in the same order as the filling, so each is
    // compared with the value it was given.
    v = 1;
    for (const Item& i : loaded) {
      SCOPED_TRACE(i.name);
      EXPECT_EQ(BytesOf(*now, i.field), std::vector<std::uint8_t>(i.field.width, v));
      // The former record keeps its loaded items in both ways of taking over; they are copied and
      // not moved.
      EXPECT_EQ(BytesOf(*former, i.field), std::vector<std::uint8_t>(i.field.width, v));
      ++v;
    }
    EXPECT_EQ(now->m().u8(kmen::TYPZDRAVOTNIHOOMEZENI), ended ? 9 : 4);
    EXPECT_EQ(former->m().u8(kmen::TYPZDRAVOTNIHOOMEZENI), 4);
    EXPECT_EQ(now->m().u8(kmen::ZALOHANAUCET), 1);
    EXPECT_EQ(former->m().u8(kmen::ZALOHANAUCET), 0);
    EXPECT_EQ(now->m().i32(kmen::VZZDRPOJ), 415000);
    EXPECT_EQ(former->m().i32(kmen::VZZDRPOJ), 415000);
    for (const int month : {1, 11, 12}) {
      SCOPED_TRACE(month);
      EXPECT_EQ(now->m().u8(kmen::ZUCTOVANO, month), month < 12 ? 1 : 0);
      EXPECT_EQ(now->m().u8(kmen::ZUCTSRAZDAN, month), month == 12 ? 1 : 0);
      EXPECT_EQ(former->m().u8(kmen::ZUCTOVANO, month), month < 12 ? 1 : 0);
    }
    for (const int row : {1, 12}) {
      SCOPED_TRACE(row);
      const auto m = [row](const pel::master::Field& f) { return Member(kmen::SLEVANADETI, row, f); };
      EXPECT_EQ(core::TrimSpaces(now->m().text(m(sleva::PRIJMENI))), "Malá");
      EXPECT_EQ(now->m().u16(m(sleva::DOROK)), 2026);
      EXPECT_EQ(now->m().date(m(sleva::DATUMNAR)), PackedDay(1, 1, 2015));
      EXPECT_EQ(BytesOf(*now, m(sleva::MESVYSEDANZVYH)), std::vector<std::uint8_t>(14, '2'));
      EXPECT_EQ(BytesOf(*now, m(sleva::ZTPP)), std::vector<std::uint8_t>(14, 1));
      // An ended main employment gives its children up; an active one keeps them.
      EXPECT_EQ(core::TrimSpaces(former->m().text(m(sleva::RODCIS1))), ended ? "" : "150101");
      EXPECT_EQ(core::TrimSpaces(former->m().text(m(sleva::KRESTNI))), ended ? "" : "Eva");
      EXPECT_EQ(former->m().u16(m(sleva::ODROK)), ended ? 0 : 2025);
      EXPECT_EQ(former->m().u8(m(sleva::DOMES)), ended ? 0 : 12);
      // An emptied child row does not get zeros everywhere: the months of this field go back to
      // the letter X, while the ZTPP bytes next checked go to 0.
      EXPECT_EQ(BytesOf(*former, m(sleva::MESVYSEDANZVYH)), std::vector<std::uint8_t>(14, ended ? 'X' : '2'));
      EXPECT_EQ(BytesOf(*former, m(sleva::ZTPP)), std::vector<std::uint8_t>(14, ended ? 0 : 1));
    }
    EXPECT_EQ(now->m().u8(Member(kmen::PP, 2, pp::DRUH)), 88);
    EXPECT_EQ(now->m().u8(Member(kmen::PP, 2, pp::TYPSAZ)), 3);
    EXPECT_EQ(now->m().i32(Member(kmen::PP, 2, pp::SAZBA)), 1500);
    // Only the personal supplement's history mark goes along, and the former
    // main carries none of its supplements into the history any more.
    EXPECT_EQ(now->m().u8(kmen::PPBITDOMZVH), 0b10);
    EXPECT_EQ(former->m().u8(kmen::PPBITDOMZVH), 0);
    EXPECT_EQ(now->m().u8(kmen::PP_SMLOD2024, 2), 1);
    EXPECT_EQ(former->m().u8(Member(kmen::PP, 2, pp::DRUH)), 0);
    EXPECT_EQ(former->m().i32(Member(kmen::PP, 2, pp::SAZBA)), 0);
    EXPECT_EQ(now->m().u8(Member(kmen::PP, 3, pp::DRUH)), 51);
    EXPECT_EQ(former->m().u8(Member(kmen::PP, 3, pp::DRUH)), 50);
    EXPECT_EQ(former->m().i32(Member(kmen::PP, 3, pp::SAZBA)), 700);
  }
}

// The kind of the former employment and its special kind are handed over in every case. The dates
// follow only if both employments are of the same kind and the former one ended strictly before
// the start: 30 April before 1 May qualifies, 1 May itself does not.
TEST(ConcurrentLinkData, AnEndedMainEmploymentOfTheSameKindEndedBeforeTheStartGivesItsDates) {
  EditorCompany company;
  struct Case {
    const char* name;
    std::uint8_t former_kind;
    core::TYPDATUM former_end;
    bool dates;
  };
  const Case cases[] = {
      {"same kind, ended before the start", 1, PackedDay(30, 4, 2026), true},
      {"same kind, ended on the start day", 1, PackedDay(1, 5, 2026), false},
      {"another kind", 2, PackedDay(30, 4, 2026), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto former = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 101}));
    auto now = Type_Kmen_obj::CreateFromRecord(testing::ImageOf({.id = 102, .entry = PackedDay(1, 5, 2026)}));
    former->m().set_u8(kmen::PRACPOMER, c.former_kind);
    former->m().set_u8(kmen::SPECPRACPOM, 4);
    former->m().set_date(kmen::NASTUP, PackedDay(1, 2, 2020));
    former->m().set_date(kmen::SKUTVYSTUP, c.former_end);
    now->m().set_u8(kmen::PRACPOMER, 1);
    now->m().set_date(kmen::NASTUP, PackedDay(1, 5, 2026));
    TakeOverPersonData(*former, *now, true);
    EXPECT_EQ(now->m().u8(kmen::PREDCHCIN), c.former_kind);
    EXPECT_EQ(now->m().u8(kmen::PREDCHSPECCIN), 4);
    // When a condition fails, both dates must stay empty together; a start without its end would
    // describe a previous employment only by half.
    EXPECT_EQ(now->m().date(kmen::PREDNAST), c.dates ? PackedDay(1, 2, 2020) : kNone);
    EXPECT_EQ(now->m().date(kmen::SKUTPREDVYST), c.dates ? c.former_end : kNone);
  }
}

}  // namespace
}  // namespace pel::editors::master
