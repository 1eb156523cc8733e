/*
 * Runs CreateManualEnd for the dpn25 generation on real files in a test directory. Reload builds a
 * file with one sickness and loads the list and its cases, the lambdas in hooks_ play the clerk
 * and the form, and Create makes the call. The tests then compare the outcome, the messages shown,
 * the records in memory and the bytes on disk, the last often against the snapshot in before_.
 * ExpectNoLockHeld closes most of them, since the locks have to be gone whatever the outcome.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <string>

#include "base/files/tests/file_test_support.h"
#include "sickleave/manual/engine/ManualEnd.h"
#include "sickleave/records/tests/dpn25_fixtures.h"

namespace pel::sickleave::manual {
namespace {

using dpn25::Type_Dpn_obj;
using dpn25::test::image_of;
using dpn25::test::notice;
using dpn25::test::packed_date;

// Differs from the start on 2 March and from the end dates 15 and 18 March, so a field that equals
// it cannot have been filled from one of those.
constexpr core::TYPDATUM kToday{20, 3, 2026};

class ManualEndCreation : public base::test::FileLayerTest {
 protected:
  // One sickness of employee 7 that started on 2 March 2026; the load
  // gives it its current state behind the start.
  void SetUp() override {
    FileLayerTest::SetUp();
    Reload();
  }
  void Reload() {
    // The cases were built on the list, so they go first; the other order would leave them
    // referring to a destroyed list.
    cases_.reset();
    list_.reset();
    Type_Dpn_obj start = notice("77", 1, "100", 3);
    start.SetEmployeeId(7);
    start.SetIncapacityFrom(packed_date(2, 3, 2026));
    make("MZ_DPN25.LCK", "");
    file_ = make("MZ_DPN25.DTA", dpn25::test::file_bytes({start}));
    list_ = std::make_unique<dpn25::TExtObjectListDpn25>(file_);
    ASSERT_EQ(list_->Load({}), core::LoadResult::Loaded);
    cases_ = std::make_unique<dpn25::TExtObjectListNeschopenka25>(*list_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
    ASSERT_EQ(cases_->Count(), 1);
    case_ = cases_->At(0);
    ASSERT_NE(case_->current, nullptr);
    // The start has number 0 and the current state 1, so the next number reserved at the end is 2.
    // The tests below count on these numbers.
    ASSERT_EQ(case_->current->GetRecordNumber(), 1);
    // The doctor and the origin are changed in memory only. Where they turn up in the file later,
    // Create has written them.
    case_->current->Fields().set(dpn25::kDoctor.name, "MUDr. Dvořák");
    case_->current->SetOrigin(3);
    // Taken after the load, so that whatever the load itself does to the file does not count as a
    // change made by Create.
    before_ = slurp(file_);
    // Messages from the load would upset the tests that count entries.
    dialogs_->clear();
  }
  ManualEndOutcome Create(ManualEndFormState form = {}) {
    return CreateManualEnd(*case_->current, *case_, *list_, form, hooks_, kToday);
  }
  // No lock of ours is left, the lock table has its one slot again, and
  // another program can take both numbers.
  void ExpectNoLockHeld() {
    auto* stream = list_->Stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->HasAnyLock());
    EXPECT_EQ(stream->GetLockSlots().size(), 1u);
    const std::string p = file_;
    // The stream's own view is checked above; this asks from a second process, which could not
    // lock a number still held here.
    base::test::HeldByChild other([&p] {
      // Static, so that the stream and its locks outlive the lambda.
      static std::unique_ptr<dpn25::TDpnStream> held;
      held = dpn25::TDpnStream::CreateSharedReadWrite(p);
      return held->LockRecord(1) && held->LockRecord(2);
    });
    EXPECT_TRUE(other.ok());
  }
  // The dialog enters the end date and a note; it sees the prefilled end.
  void EnterEnd(int day) {
    // `day` is captured by value because the hook runs later, inside Create, when this function
    // has long returned.
    hooks_.edit_end = [this, day](Type_Dpn_obj& end, const Type_Dpn_obj&) {
      // Read before the next line overwrites it, so a test can tell the prefilled date from the
      // entered one.
      seen_end_ = end.Fields().get(dpn25::INCAPACITY_TO);
      end.Fields().set(dpn25::INCAPACITY_TO, core::TYPDATUM{static_cast<std::uint8_t>(day), 3, 2026});
      end.SetRemark("Ukončeno ručně");
      return true;
    };
  }

  std::string file_;
  std::string before_;
  std::unique_ptr<dpn25::TExtObjectListDpn25> list_;
  // Declared after list_ and so destroyed before it, the same order Reload keeps.
  std::unique_ptr<dpn25::TExtObjectListNeschopenka25> cases_;
  dpn25::Type_Neschopenka_obj* case_ = nullptr;
  ManualEndHooks hooks_;
  core::TYPDATUM seen_end_{};
};

// Each of the first three rows also breaks the conditions that come later, so the caption proves
// the order and not just the presence of a check. The first row has no employee, a wrong kind,
// unsaved changes and a read-only tab, yet only the missing employee may be reported.
TEST_F(ManualEndCreation, RefusalsComeBeforeAnyLockInTheirOrder) {
  struct Case {
    const char* name;
    std::int32_t employee;
    std::uint8_t benefit;
    ManualEndFormState form;
    const char* caption;
  };
  const Case cases[] = {
      {"no employee, other kind, unsaved", 0, 2, {true, true}, "Není provázané na Kmen"},
      {"care case, unsaved", 7, 2, {true, true}, "Pouze nemocenská"},
      {"unsaved changes", 7, 0, {true, true}, "Info"},
      {"end tab read-only", 7, 0, {false, true}, "Nelze přidat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs_->clear();
    case_->current->SetEmployeeId(c.employee);
    case_->current->SetBenefitKind(c.benefit);
    EXPECT_EQ(Create(c.form), ManualEndOutcome::Refused);
    ASSERT_EQ(dialogs_->entries().size(), 1u);
    EXPECT_EQ(dialogs_->entries()[0].message.caption, c.caption);
    EXPECT_EQ(case_->end, nullptr);
    // The start and the current state; no end was added.
    EXPECT_EQ(list_->Count(), 2);
    ExpectNoLockHeld();
  }
  EXPECT_EQ(slurp(file_), before_);
}

// Follows one end date through the whole creation: 15 March stands in the current state and is
// offered to the dialog, the clerk enters 18 March, and this must arrive in the appended end, in
// the current state on disk and in the one in memory.
TEST_F(ManualEndCreation, TheConfirmedEndIsAppendedAndCarriedIntoTheCurrentState) {
  case_->current->Fields().set(dpn25::INCAPACITY_TO, core::TYPDATUM{15, 3, 2026});
  EnterEnd(18);
  bool shown = false;
  hooks_.show_current = [&shown](const Type_Dpn_obj& current) {
    // The number "2" is there only if the form is refreshed after the main record has taken over
    // the written copy.
    shown = current.GetNotificationId() == "2";
    return true;
  };
  ASSERT_EQ(Create(), ManualEndOutcome::Created);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(dialogs_->saw("Informace o ukončení je tedy k dispozici"));
  EXPECT_EQ(seen_end_, (core::TYPDATUM{15, 3, 2026}));  // the prefilled end

  const std::string bytes = slurp(file_);
  ASSERT_EQ(bytes.size(), 3u * dpn25::kFileRecordLength);
  // Record 2 begins after two full record lengths, directly behind the current state.
  const Type_Dpn_obj end = image_of(bytes, 2);
  EXPECT_EQ(end.GetKind(), 3);
  EXPECT_EQ(end.GetNotificationId(), "2");
  EXPECT_EQ(end.GetDecisionNumber(), "77");
  EXPECT_EQ(end.GetInternalId(), 3);
  EXPECT_EQ(end.GetEmployeeId(), 7);
  EXPECT_EQ(end.GetOrigin(), 1);
  EXPECT_EQ(end.GetIncapacityFrom(), packed_date(2, 3, 2026));
  EXPECT_EQ(end.Fields().get(dpn25::INCAPACITY_TO), (core::TYPDATUM{18, 3, 2026}));
  EXPECT_EQ(end.Fields().u8(dpn25::END_DATA), 1);  // the employer's end notice
  EXPECT_EQ(end.Fields().get(dpn25::MANUAL_ENTRY_DATE), kToday);
  EXPECT_EQ(end.Fields().text(dpn25::kDoctor.name), "MUDr. Dvořák");

  const Type_Dpn_obj current = image_of(bytes, 1);
  EXPECT_EQ(current.GetNotificationId(), "2");
  EXPECT_EQ(current.GetOrigin(), 5);  // "eDpn akt. ručního" becomes a manual update of the authority's
  EXPECT_EQ(current.Fields().get(dpn25::INCAPACITY_TO), (core::TYPDATUM{18, 3, 2026}));
  EXPECT_EQ(current.Fields().get(dpn25::UPDATE_DATE), kToday);
  EXPECT_EQ(current.GetRemark(), "Ukončeno ručně");
  // The start, record 0, has to stay byte for byte as it was.
  EXPECT_EQ(bytes.substr(0, dpn25::kFileRecordLength), before_.substr(0, dpn25::kFileRecordLength));

  ASSERT_NE(case_->end, nullptr);
  EXPECT_EQ(case_->end->GetRecordNumber(), 2);
  EXPECT_EQ(list_->Count(), 3);
  EXPECT_EQ(case_->current->Fields().get(dpn25::INCAPACITY_TO), (core::TYPDATUM{18, 3, 2026}));
  ExpectNoLockHeld();
}

TEST_F(ManualEndCreation, AnEndClearedByAChangeIsAnnouncedBeforeTheDialog) {
  // The end date is empty after Reload, which this message needs as well: with a date filled in,
  // the bit would not be looked at.
  case_->current->Fields().set(dpn25::CHANGED_ATTRIBUTES, static_cast<std::uint8_t>(2));
  std::size_t messages_before_dialog = 0;
  hooks_.edit_end = [&](Type_Dpn_obj&, const Type_Dpn_obj&) {
    messages_before_dialog = dialogs_->entries().size();
    return false;
  };
  EXPECT_EQ(Create(), ManualEndOutcome::Cancelled);
  // Counted inside the hook, so the message is known to come before the question and not merely at
  // some time during the call.
  ASSERT_EQ(messages_before_dialog, 1u);
  EXPECT_EQ(dialogs_->entries()[0].message.caption, "\"Neschopen Do\" byl změnou vynulován");
}

TEST_F(ManualEndCreation, CancellingOrAFailingDialogLeavesTheFileAndReleasesBothLocks) {
  bool locked_while_asked = false;
  hooks_.edit_end = [&](Type_Dpn_obj&, const Type_Dpn_obj&) {
    // Record 1 is the current state and record 2 the reserved number; both have to be held while
    // the clerk is thinking.
    locked_while_asked = list_->Stream()->HoldsRecord(1) && list_->Stream()->HoldsRecord(2);
    return false;
  };
  EXPECT_EQ(Create(), ManualEndOutcome::Cancelled);
  EXPECT_TRUE(locked_while_asked);
  EXPECT_EQ(case_->end, nullptr);
  ExpectNoLockHeld();

  // The exception leaves Create without passing a return, so only the destructors can restore the
  // case and release the locks.
  hooks_.edit_end = [](Type_Dpn_obj&, const Type_Dpn_obj&) -> bool { throw std::runtime_error("dialog"); };
  EXPECT_THROW((void)Create(), std::runtime_error);
  EXPECT_EQ(case_->end, nullptr);
  ExpectNoLockHeld();
  EXPECT_EQ(slurp(file_), before_);
  EXPECT_EQ(list_->Count(), 2);
}

// Makes one of the two writes fail by limiting the size of files this process may write.
TEST_F(ManualEndCreation, AFailedWriteIsReportedAndLeavesNoLockHeld) {
  struct Case {
    const char* name;
    bool current_fails;  // the current state's write lands behind the size limit
    const char* message;
    std::size_t records;
  };
  const Case cases[] = {
      {"the end's append fails", false, "ukončení DPN\rZměny se alespoň povedlo uložit do záložky Aktuální", 2},
      {"the current state's write fails", true, "Nepodařilo se uložit změny z Ukončení do Aktuální", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first row gets its current state written, so each row starts from a fresh file.
    Reload();
    EnterEnd(18);
    // Moves the current state's write to 1000 record lengths, far beyond the limit of 10 set
    // below, while the end at record 2 still fits.
    if (c.current_fails) case_->current->SetRecordNumber(1000);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default this signal ends the process; ignored, it lets the write fail with an error that
    // Create can report.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // With a limit of 2 records the current state at record 1 still fits and the end at record 2
    // does not.
    small.rlim_cur = (c.current_fails ? 10 : 2) * dpn25::kFileRecordLength;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for the whole process, so it is lifted straight after the call, before the
    // checks write any output.
    const ManualEndOutcome outcome = Create();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous_handler);
    EXPECT_TRUE(dialogs_->saw(c.message));
    EXPECT_EQ(slurp(file_).size(), c.records * dpn25::kFileRecordLength);
    if (c.current_fails) {
      // The end still goes in; the current state stays as the file has it.
      EXPECT_EQ(outcome, ManualEndOutcome::Created);
      // The new values went into the copy, and the main record takes the copy over only after a
      // successful write.
      EXPECT_NE(case_->current->GetNotificationId(), "2");
      EXPECT_EQ(case_->current->Fields().get(dpn25::INCAPACITY_TO), core::TYPDATUM{});
      EXPECT_EQ(image_of(slurp(file_), 2).GetKind(), 3);
    } else {
      EXPECT_EQ(outcome, ManualEndOutcome::Failed);
      EXPECT_EQ(case_->end, nullptr);
      EXPECT_EQ(list_->Count(), 2);
    }
    ExpectNoLockHeld();
  }
}

TEST_F(ManualEndCreation, AMainRecordThatIsNoCurrentStateStopsAndReleasesTheReservation) {
  Type_Dpn_obj* start = case_->start;
  ASSERT_NE(start, nullptr);
  // The start is of a kind other than 0 while the case does have a current state, which selects
  // the first of the two internal messages. The check follows the reservation, so a lock really
  // has to be released here.
  EXPECT_EQ(CreateManualEnd(*start, *case_, *list_, {}, hooks_, kToday), ManualEndOutcome::Failed);
  EXPECT_TRUE(dialogs_->saw("Není nastaven Obecný prvek jako aktuální"));
  EXPECT_EQ(case_->end, nullptr);
  ExpectNoLockHeld();
  EXPECT_EQ(slurp(file_), before_);
}

TEST_F(ManualEndCreation, ACurrentStateHeldByAnotherUserIsNotOverwritten) {
  const std::string p = file_;
  base::test::HeldByChild other([&p] {
    static std::unique_ptr<dpn25::TDpnStream> held;
    held = dpn25::TDpnStream::CreateSharedReadWrite(p);
    // Only the current state is held by the other process. Number 2 stays free, so the reservation
    // succeeds and the second lock is the one that fails.
    return held->LockRecord(1);
  });
  ASSERT_TRUE(other.ok());
  EnterEnd(18);
  EXPECT_EQ(Create(), ManualEndOutcome::Failed);
  EXPECT_TRUE(dialogs_->saw("Nejde zapsat záznam pro přenastavení údajů z Ukončení do Aktuální"));
  // ExpectNoLockHeld would not do here: its child also wants record 1, which the other process
  // still holds.
  EXPECT_FALSE(list_->Stream()->HasAnyLock());
  EXPECT_EQ(slurp(file_), before_);
}

}  // namespace
}  // namespace pel::sickleave::manual
