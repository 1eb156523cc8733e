/*
 * Checks how the notices of one decision number are gathered into a case, and what deleting,
 * cancelling and reloading a case does to the file. A notice list is loaded first and the case
 * list is built over it, so the cases point at that list's notices and changes made through a case
 * show up in both. Loading cases can itself write: it moves an end report to a newer end and, for
 * the 2025 notices, stores a merged current state. Several cases therefore compare the file's
 * bytes after a load, and some let a child process hold a lock or write at the same moment.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <set>

#include "base/files/tests/file_test_support.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"

namespace pel::sickleave::dpn {
namespace {

using test::image_of;
using test::notice;
using test::packed_date;

// The notice list is declared before the case list that is built from it, so the case list is
// destroyed first.
class DpnCase : public base::test::FileLayerTest {
 protected:
  std::string notices(const std::vector<Type_Dpn_obj>& records) {
    make("MZ_DPN.LCK", "");
    return make("MZ_DPN.DTA", test::file_bytes(records));
  }
  // A second call replaces both lists, so case and notice pointers taken earlier have to be
  // fetched again. A failed ASSERT leaves just this function and not the test that called it. The
  // final sort sets up the order that the search by decision number works over.
  void load(const std::string& path) {
    list_ = std::make_unique<TExtObjectListDpn>(path);
    ASSERT_EQ(list_->Load({}), core::LoadResult::Loaded);
    cases_ = std::make_unique<TExtObjectListNeschopenka>(*list_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
    cases_->SortByIndex(TExtObjectListNeschopenka::kOrderDecision, -1, false);
  }
  std::string stored_bytes() const { return slurp(path("MZ_DPN.DTA")); }
  std::unique_ptr<TExtObjectListDpn> list_;
  std::unique_ptr<TExtObjectListNeschopenka> cases_;
};

// Blanks and leading zeros do not separate cases: \"  77\", \"077\" and \"77\" are one number. Two
// cases remain, 77 and 99, because a lone cancellation, a notice with internal ID 0 and a deleted
// notice form none.
TEST_F(DpnCase, NoticesOfOneDecisionNumberFormOneCase) {
  load(notices({
      notice("  77", 1, "100", 3), notice("077", 2, "200", 3, packed_date(5, 3, 2024)),
      notice("77", 2, "150", 3, packed_date(9, 3, 2024)), notice("77", 2, "210", 3, packed_date(5, 3, 2024)),
      notice("77", 3, "999", 3), notice("77", 3, "1000", 3), notice("77", 5, "400", 3), notice("77", 5, "300", 3),
      notice("88", 6, "1", 4),                                               // a cancellation alone: no case
      notice("99", 1, "1", 5), notice("99", 6, "2", 5), notice("99", 6, "3", 5),  // the first cancellation
      notice("55", 1, "1", 0), notice("66", 201, "1", 6),                    // not valid, deleted
  }));
  ASSERT_EQ(cases_->Count(), 2);
  const Type_Neschopenka_obj* c = cases_->FindCaseByDecisionNumber("77");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->CaseId(), 3);
  // Compared as plain text, 999 would beat 1000; filled up with zeros to one length, 1000 is the
  // newer end.
  EXPECT_EQ(c->end->GetNotificationId(), "1000");  // padded comparison
  ASSERT_EQ(c->durations.size(), 2u);              // one per date, the newest
  // Notices 200 and 210 share 5 March, so 210 stays; 150 stays as the one of 9 March. The
  // durations stand by date, not by identifier, which makes 150 the last one, reached by selector
  // 99 as well as by selector 5.
  EXPECT_EQ(c->durations[0]->GetNotificationId(), "210");
  EXPECT_EQ(c->Duration(99)->GetNotificationId(), "150");
  EXPECT_EQ(c->Duration(5), c->durations[1]);
  EXPECT_EQ(c->Duration(7), nullptr);  // selector 7 is a fourth duration
  ASSERT_EQ(c->changes.size(), 2u);
  EXPECT_EQ(c->changes[0]->GetNotificationId(), "300");
  EXPECT_EQ(c->Leading(), c->end);
  const Type_Neschopenka_obj* cancelled = cases_->FindCaseByDecisionNumber("0099");
  ASSERT_NE(cancelled, nullptr);
  // Of two cancellations the first is kept, whereas of two ends the newer one counts. The mark
  // also reaches the start notice held by the case.
  EXPECT_EQ(cancelled->cancellation->GetNotificationId(), "2");
  EXPECT_TRUE(cancelled->IsCancelled());
  EXPECT_TRUE(cancelled->start->GetCancelled());
  EXPECT_EQ(cases_->FindCaseById(0), nullptr);
  EXPECT_EQ(cases_->FindCaseById(5), cancelled);
}

// What the table view shows is counted, not what the list holds: a
// narrowed view counts its own cases.
TEST_F(DpnCase, TheCaseCountIsTheTableViewsCases) {
  EXPECT_EQ(OlderCaseCount(nullptr), 0);
  load(notices({notice("11", 1, "1", 1), notice("22", 1, "2", 2), notice("33", 1, "3", 3), notice("44", 6, "4", 4)}));
  EXPECT_EQ(OlderCaseCount(cases_.get()), 3);
  // The number of the full view is remembered, since the new index list becomes the active one
  // below and the way back needs it.
  const int whole = cases_->PrectiIndexOL();
  const int own = cases_->CreateEmptyIndexList();
  cases_->AddToIndexList(cases_->FindCaseById(2), own);
  cases_->NastavAktualIndexOL(own);
  EXPECT_EQ(OlderCaseCount(cases_.get()), 1);
  // The full view has to be active again before the last index list is freed; otherwise the case
  // list would be left on a view that no longer exists.
  cases_->NastavAktualIndexOL(whole);
  cases_->FreeLastIndexList();
  EXPECT_EQ(OlderCaseCount(cases_.get()), 3);
}

// The report belongs to the case and not to one notice: when end 1000 takes the place of end 999,
// the date and the reason entered on the older end have to follow.
TEST_F(DpnCase, TheEndReportMovesToTheNewerEnd) {
  Type_Dpn_obj first = notice("A", 3, "999", 1);
  first.Fields().set(END_REPORT_DATE, core::WordToDate(packed_date(21, 3, 2024)));
  first.Fields().set(NOT_RETURNED_REASON, "Nevrátil se");
  const std::string p = notices({notice("A", 1, "1", 1), first, notice("A", 3, "1000", 1)});
  // Building the cases already copies the report and saves it, so the third record of the file
  // changes without any explicit save.
  load(p);
  const Type_Dpn_obj* end = cases_->At(0)->end;
  EXPECT_EQ(end->GetNotificationId(), "1000");
  EXPECT_EQ(end->Fields().text(NOT_RETURNED_REASON), "Nevrátil se");
  const Type_Dpn_obj stored = image_of(stored_bytes(), 2);
  EXPECT_EQ(stored.Fields().text(NOT_RETURNED_REASON), "Nevrátil se");
  EXPECT_EQ(core::DateToWord(stored.Fields().get(END_REPORT_DATE)), packed_date(21, 3, 2024));
}

TEST_F(DpnCase, OneDurationMakesSelectorFiveInvalid) {
  load(notices({notice("A", 1, "1", 1), notice("A", 2, "2", 1, packed_date(1, 3, 2024))}));
  ASSERT_EQ(cases_->Count(), 1);
  EXPECT_EQ(cases_->At(0)->Duration(5), nullptr);
  // Selector 2 is the first duration and 99 the last, so with a single duration they give the same
  // notice, while selector 5, the second, gives null.
  EXPECT_EQ(cases_->At(0)->Duration(2), cases_->At(0)->Duration(99));
}

TEST_F(DpnCase, DeleteMarksEveryNoticeAndReloadsWithoutTheCase) {
  const std::string p = notices({notice("A", 1, "1", 1), notice("A", 2, "2", 1, packed_date(1, 3, 2024)),
                                 notice("A", 3, "3", 1), notice("B", 1, "4", 2)});
  load(p);
  // Deleting adds 200 to the kind of the notices in their places: 1, 2 and 3 become 201, 202 and
  // 203. Records keep their positions, and the next load passes over the marked ones, which is how
  // the case disappears.
  ASSERT_TRUE(cases_->FindCaseByDecisionNumber("A")->DeleteCase(*list_));
  const std::string bytes = stored_bytes();
  ASSERT_EQ(bytes.size(), 4u * kFileRecordLength);  // nothing removed, nothing added
  EXPECT_EQ(image_of(bytes, 0).GetKind(), 201);
  EXPECT_EQ(image_of(bytes, 1).GetKind(), 202);
  EXPECT_EQ(image_of(bytes, 2).GetKind(), 203);
  EXPECT_EQ(image_of(bytes, 3).GetKind(), 1);
  load(p);
  ASSERT_EQ(cases_->Count(), 1);
  EXPECT_EQ(cases_->At(0)->DecisionNumber(), "B");
}

TEST_F(DpnCase, StornoAppendsOneCancellationAndCancelStornoTakesItBack) {
  const std::string p = notices({notice("A", 1, "1", 1), notice("A", 3, "3", 1)});
  load(p);
  Type_Neschopenka_obj* c = cases_->At(0);
  // The cancellation is a new record of kind 6 behind the last one, with the internal ID of the
  // case. The older notices get the cancelled mark; the new record does not, because its own mark
  // would make it void.
  ASSERT_TRUE(c->StornoCase(*list_));
  EXPECT_TRUE(c->IsCancelled());
  std::string bytes = stored_bytes();
  ASSERT_EQ(bytes.size(), 3u * kFileRecordLength);
  const Type_Dpn_obj made = image_of(bytes, 2);
  EXPECT_EQ(made.GetKind(), 6);
  EXPECT_EQ(made.GetRemark(), "Ruční storno");
  EXPECT_FALSE(made.GetCancelled());
  EXPECT_EQ(made.GetInternalId(), 1);
  EXPECT_TRUE(image_of(bytes, 0).GetCancelled());
  ASSERT_TRUE(c->StornoCase(*list_));  // a second time: no new record
  EXPECT_EQ(stored_bytes().size(), 3u * kFileRecordLength);

  load(p);
  c = cases_->At(0);
  EXPECT_TRUE(c->IsCancelled());
  // Taking the cancellation back removes no record. The notices lose their mark and the
  // cancellation receives it, so a case can hold a cancellation record and still not count as
  // cancelled.
  ASSERT_TRUE(c->CancelStorno(*list_));
  EXPECT_FALSE(c->IsCancelled());
  load(p);
  EXPECT_FALSE(cases_->At(0)->IsCancelled());
  EXPECT_TRUE(cases_->At(0)->cancellation->GetCancelled());  // the cancellation itself is void
}

TEST_F(DpnCase, ACaseAnotherUserHoldsIsLeftAlone) {
  const std::string p = notices({notice("A", 1, "1", 1), notice("A", 3, "3", 1)});
  const std::string before = stored_bytes();
  // The child process locks record 1, the end notice. Record 0 is free, yet all three operations
  // have to refuse the whole case, since changing just the start would leave it half deleted or
  // half cancelled.
  base::test::HeldByChild other([&p] {
    static std::unique_ptr<TDpnStream> held;  // the lock lives as long as the child's stream
    held = TDpnStream::CreateSharedReadWrite(p);
    return held->LockRecord(1);
  });
  ASSERT_TRUE(other.ok());
  load(p);
  Type_Neschopenka_obj* c = cases_->At(0);
  EXPECT_FALSE(c->DeleteCase(*list_));
  EXPECT_FALSE(c->StornoCase(*list_));
  EXPECT_FALSE(c->CancelStorno(*list_));
  EXPECT_EQ(stored_bytes(), before);
  // A case held by someone else is an expected outcome, so the refusal must not come up as an
  // error dialog.
  EXPECT_FALSE(dialogs_->saw("Chyba"));
}

// Two users cancelling cases by hand at the same time: each reserves the
// record behind the end under its lock, so no cancellation lands on
// another's number.
TEST_F(DpnCase, ConcurrentCancellationsNeverShareARecordNumber) {
  constexpr int kEach = 10;
  std::vector<Type_Dpn_obj> starts;
  for (int i = 0; i < 2 * kEach; ++i) starts.push_back(notice("C" + std::to_string(i), 1, "1", i + 1));
  const std::string p = notices(starts);
  // After the fork both processes run this on their own copies of the fixture's lists, so the file
  // is what they share. The result is the number of cases cancelled successfully.
  auto cancel = [&p, this](int from) {
    load(p);
    int done = 0;
    for (int i = from; i < from + kEach; ++i)
      if (cases_->FindCaseByDecisionNumber("C" + std::to_string(i))->StornoCase(*list_)) ++done;
    return done;
  };
  // The pipe serves as a starting signal: the child waits in read until the parent has written one
  // byte, so that both begin to load and append at about the same time.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    char c = 0;
    (void)!::read(go[0], &c, 1);
    // The child reports its count as its exit status, 10 when all went well. The value 99 stays in
    // place if an exception ends the work early, so it cannot pass for a full count.
    int code = 99;
    try {
      code = cancel(0);
    } catch (const std::exception&) {
    }
    ::_exit(code);
  }
  (void)!::write(go[1], "g", 1);
  const int parent_done = cancel(kEach);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kEach);
  EXPECT_EQ(parent_done, kEach);
  const std::string bytes = stored_bytes();
  // 20 starts and 20 cancellations make 40 records, four times kEach. The size alone would not
  // show which cancellations are there, hence the look at the records.
  ASSERT_EQ(bytes.size(), 4u * kEach * kFileRecordLength);
  // Had two cancellations landed on one record, a decision number would be missing and the set
  // would hold fewer than 20.
  std::set<std::string> cancelled;
  for (std::size_t n = 2 * kEach; n < 4 * kEach; ++n) {
    const Type_Dpn_obj r = image_of(bytes, n);
    EXPECT_EQ(r.GetKind(), 6);
    cancelled.insert(r.GetDecisionNumber());
  }
  EXPECT_EQ(cancelled.size(), 2u * kEach);
}

TEST_F(DpnCase, AFailedWriteStopsAtItsStepWithItsMessage) {
  const std::string p = notices({notice("A", 1, "1", 1), notice("A", 3, "3", 1), notice("A", 4, "", 1)});
  load(p);
  Type_Neschopenka_obj* c = cases_->At(0);
  // The end's write lands far behind a file size limit: the disk refuses it.
  c->end->SetRecordNumber(1000);
  // The limit applies to the whole process, so the old value is kept and put back right after the
  // attempt, before anything else is written.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Going over the file size limit raises SIGXFSZ, which by default ends the process. With the
  // signal ignored, the write returns an error instead, and that is the path to be tested.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = old;
  // Ten records leave room for the three real ones, while a write at record number 1000 starts far
  // beyond the limit and fails.
  small.rlim_cur = 10 * kFileRecordLength;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool deleted = c->DeleteCase(*list_);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous_handler);
  EXPECT_FALSE(deleted);
  // The message names what was done before the failure: the attachment alone. The end failed next,
  // so the start, which comes later, was not touched.
  EXPECT_TRUE(dialogs_->saw("Podařilo se zrušit pouze Přílohu PN Neschopenky"));
  const std::string bytes = stored_bytes();
  ASSERT_EQ(bytes.size(), 3u * kFileRecordLength);
  EXPECT_EQ(image_of(bytes, 2).GetKind(), 204);  // the attachment went first
  EXPECT_EQ(image_of(bytes, 0).GetKind(), 1);     // the start was never reached
  // Memory has to agree with the file after a partial failure: the attachment carries 204 in both,
  // and the end whose write failed is back at kind 3.
  EXPECT_EQ(c->attachment->GetKind(), 204);
  EXPECT_EQ(c->end->GetKind(), 3);
}

TEST(Dpn25Case, OtherBenefitKindsAreNewerByTimeAndAnEndCompetesWithTheStart) {
  using dpn25::Generation;
  // Benefit kind 2 makes this a care notice, where the time decides: identifier 1 at the later
  // time is newer than identifier 9 at the earlier one.
  auto care = [](const char* id, double when) {
    dpn25::Type_Dpn_obj r = dpn25::test::notice("D", 1, id, 1, 0, 2);
    r.SetNoticeDateTime(when);
    return r;
  };
  EXPECT_TRUE(Generation::Newer(care("1", 46000.5), care("9", 46000.25)));
  EXPECT_FALSE(Generation::Newer(care("9", 46000.25), care("1", 46000.5)));
  // For sickness the identifier decides, compared as a number would be, so 1000 is newer than 999.
  const dpn25::Type_Dpn_obj nem_a = dpn25::test::notice("D", 1, "1000");
  const dpn25::Type_Dpn_obj nem_b = dpn25::test::notice("D", 1, "999");
  EXPECT_TRUE(Generation::Newer(nem_a, nem_b));
  EXPECT_TRUE(Generation::kEndAgainstStart);
}

}  // namespace
}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn25 {
namespace {

using test::image_of;
using test::notice;
using test::packed_date;

class Dpn25Cases : public base::test::FileLayerTest {
 protected:
  std::string notices(const std::vector<Type_Dpn_obj>& records) {
    make("MZ_DPN25.LCK", "");
    return make("MZ_DPN25.DTA", test::file_bytes(records));
  }
  // Loading the case list brings the current states up to date and may append or rewrite records.
  // Bytes that are to show the file as it was must be read before this call. No order is set here,
  // so a test that searches or lists by order sorts first.
  void load(const std::string& path) {
    list_ = std::make_unique<TExtObjectListDpn25>(path);
    ASSERT_EQ(list_->Load({}), core::LoadResult::Loaded);
    cases_ = std::make_unique<TExtObjectListNeschopenka25>(*list_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
  }
  std::string stored_bytes() const { return slurp(path("MZ_DPN25.DTA")); }
  std::unique_ptr<TExtObjectListDpn25> list_;
  std::unique_ptr<TExtObjectListNeschopenka25> cases_;
};

// The 2025 case list keeps its two orders at 10 and 11: by the normalised
// decision number, and by the employee and then the start of the incapacity.
TEST_F(Dpn25Cases, OrdersByDecisionNumberAndByEmployeeAndStart) {
  struct Row {
    const char* decision;
    std::int32_t employee;
    std::uint32_t from;
  };
  // By decision number the padded values give 4, 30, 100, where plain text would put 100 before
  // 30. By employee, number 3 comes first with January (100) before March (4), and then employee 7
  // with 30.
  const Row rows[] = {{"30", 7, packed_date(1, 2, 2026)},
                      {" 4", 3, packed_date(5, 3, 2026)},
                      {"100", 3, packed_date(9, 1, 2026)}};
  std::vector<Type_Dpn_obj> records;
  std::int32_t internal = 0;
  for (const Row& r : rows) {
    ++internal;
    Type_Dpn_obj start = notice(r.decision, 1, std::to_string(internal), internal);
    start.SetEmployeeId(r.employee);
    start.SetIncapacityFrom(r.from);
    records.push_back(start);
  }
  load(notices(records));
  ASSERT_EQ(cases_->Count(), 3);
  auto order = [this](int number) {
    cases_->SortByIndex(number, -1, false);
    std::vector<std::string> decisions;
    for (int i = 0; i < cases_->Count(); ++i) decisions.push_back(ZeroPadTo18(cases_->At(i)->DecisionNumber()));
    return decisions;
  };
  const std::string d4 = ZeroPadTo18("4"), d30 = ZeroPadTo18("30"), d100 = ZeroPadTo18("100");
  EXPECT_EQ(TExtObjectListNeschopenka25::kOrderDecision, 10);
  EXPECT_EQ(TExtObjectListNeschopenka25::kOrderEmployeeStart, 11);
  EXPECT_EQ(order(10), (std::vector<std::string>{d4, d30, d100}));
  EXPECT_EQ(order(11), (std::vector<std::string>{d100, d4, d30}));
  // The search by decision number works over the order it names.
  (void)order(TExtObjectListNeschopenka25::kOrderDecision);
  ASSERT_NE(cases_->FindCaseByDecisionNumber("100"), nullptr);
  EXPECT_EQ(cases_->FindCaseByDecisionNumber("100")->EmployeeId(), 3);
}

TEST_F(Dpn25Cases, LoadingKeepsTheCurrentStateOfASicknessCaseUpToDate) {
  // Start and change differ on purpose: the surname and the beginning come from the start alone,
  // the end date from the change alone, and the street from both, so each merged value shows its
  // source.
  Type_Dpn_obj start = notice("A", 1, "100", 1);
  start.Fields().set(dpn25::PERSON_SURNAME, "Nováková");
  start.SetIncapacityFrom(packed_date(2, 3, 2026));
  start.Fields().set(kStayAddress[0].street, "Dlouhá 12");
  Type_Dpn_obj change = notice("A", 5, "150", 1);
  change.RecordBuffer()[1491] = 4 | 2;  // the addresses and the end change
  change.RecordBuffer()[1492] = 1;      // it corrects the start
  change.Fields().set(kStayAddress[0].street, "Jiná 1");
  change.Fields().set(INCAPACITY_TO, core::WordToDate(packed_date(20, 3, 2026)));
  const std::string p = notices({start, change});
  load(p);
  ASSERT_EQ(cases_->Count(), 1);
  const std::string bytes = stored_bytes();
  // The two notices stay as they were and the state is appended behind them as a third record of
  // kind 0.
  ASSERT_EQ(bytes.size(), 3u * kFileRecordLength);
  const Type_Dpn_obj state = image_of(bytes, 2);
  EXPECT_EQ(state.GetKind(), 0);
  // The state carries the identifier and kind of the notice merged last. A later load can tell
  // from them whether something newer has arrived.
  EXPECT_EQ(state.GetNotificationId(), "150");
  EXPECT_EQ(state.Fields().u8(dpn25::STATE), 5);  // the change was merged last
  EXPECT_EQ(state.RecordBuffer()[1492], 1);        // with the kind it corrects
  EXPECT_EQ(state.RecordBuffer()[1491], 6);
  EXPECT_EQ(state.Fields().text(kStayAddress[0].street), "Jiná 1");
  EXPECT_EQ(state.Fields().text(dpn25::PERSON_SURNAME), "Nováková");
  EXPECT_EQ(state.GetIncapacityFrom(), packed_date(2, 3, 2026));
  EXPECT_EQ(core::DateToWord(state.Fields().get(INCAPACITY_TO)), packed_date(20, 3, 2026));
  // The change altered the end of the incapacity, so it is recorded as the source of the end
  // although no end notice exists.
  EXPECT_EQ(state.Fields().text(MERGED_END_ID), "150");
  const core::TYPDATUM today = core::TodayDate();
  EXPECT_EQ(std::memcmp(&state.RecordBuffer()[813], &today, 4), 0);  // the day the change was merged

  // An unchanged case must not be written again; otherwise every load by every user would touch
  // the file.
  load(p);  // current now: nothing is written
  EXPECT_EQ(stored_bytes(), bytes);
  EXPECT_EQ(cases_->At(0)->current->GetRecordNumber(), 2);

  // A newer end arrives: the state takes it at the next load.
  Type_Dpn_obj end = notice("A", 3, "300", 1);
  end.Fields().set(INCAPACITY_TO, core::WordToDate(packed_date(25, 3, 2026)));
  // The new end is appended directly to the file and stands behind the state, so the state has to
  // keep record number 2 when it is rewritten.
  std::ofstream(path("MZ_DPN25.DTA"), std::ios::binary | std::ios::app) << test::file_bytes({end});
  load(p);
  const std::string later = stored_bytes();
  ASSERT_EQ(later.size(), 4u * kFileRecordLength);  // the state rewritten in its place
  EXPECT_EQ(image_of(later, 2).GetNotificationId(), "300");
  EXPECT_EQ(core::DateToWord(image_of(later, 2).Fields().get(INCAPACITY_TO)), packed_date(25, 3, 2026));
}

TEST_F(Dpn25Cases, ACurrentStateAnotherUserHoldsIsShownButNotStored) {
  Type_Dpn_obj state = notice("A", 0, "100", 1);
  // The state says that the start was merged last, so end 300 is still outstanding and the load
  // has a reason to write. The child holds exactly that state, at record 1.
  state.Fields().set(dpn25::STATE, static_cast<std::uint8_t>(1));
  const std::string p = notices({notice("A", 1, "100", 1), state, notice("A", 3, "300", 1)});
  const std::string before = stored_bytes();
  base::test::HeldByChild other([&p] {
    static std::unique_ptr<TDpnStream> held;
    held = TDpnStream::CreateSharedReadWrite(p);
    return held->LockRecord(1);
  });
  ASSERT_TRUE(other.ok());
  load(p);  // the newer end is merged, but the state cannot be written
  EXPECT_TRUE(dialogs_->saw("Nepůjde zapsat záznam pro Aktuální záznam - nešlo vyhradit"));
  EXPECT_EQ(stored_bytes(), before);
}

// A care case: its notices count in the order they arose (the change below
// has the smaller identifier but came later), and its state keeps the care
// fields: the hospitalisations a change adds, the doctor the care was
// handed over to, the dates and details of the end.
TEST_F(Dpn25Cases, TheStateOfACareCaseFollowsItsNoticesInTheOrderTheyArose) {
  // The time is given apart from the identifier, so that the two can be made to disagree.
  auto care = [](int kind, const char* id, double when) {
    Type_Dpn_obj r = notice("B", kind, id, 2, 0, 2);
    r.SetNoticeDateTime(when);
    r.Fields().set(dpn25::PERSON_FIRST_NAME, "Petr");
    r.Fields().set(dpn25::PERSON_SURNAME, "Novák");
    return r;
  };
  // Slots are counted from 0 here, while the record's fields count from 1.
  auto period = [](Type_Dpn_obj& r, int slot, int from, int to) {
    r.Fields().set(HOSPITALISED_FROM, slot + 1, core::WordToDate(packed_date(from, 3, 2026)));
    r.Fields().set(HOSPITALISED_TO, slot + 1, core::WordToDate(packed_date(to, 3, 2026)));
  };
  // The care details: the hand-over, the end's details and their dates.
  Type_Dpn_obj start = care(1, "700", 46082.25);
  start.Fields().set(CARE_DETAILS, 1, std::uint8_t{1});
  start.Fields().set(BENEFIT_FROM, core::WordToDate(packed_date(2, 3, 2026)));
  // Identifier 30 is lower than the start's 700, but its time is later. An order by identifier
  // would merge the start last and lose the order of events.
  Type_Dpn_obj change = care(5, "30", 46083.5);
  period(change, 0, 10, 12);
  change.Fields().set(HANDED_OVER, std::uint8_t{1});  // handed over to another doctor
  change.Fields().set(HANDOVER_DATE, core::WordToDate(packed_date(11, 3, 2026)));
  change.Fields().set(kHandoverDoctor.provider, "Nemocnice Jih");
  Type_Dpn_obj end = care(3, "40", 46090.75);
  end.Fields().set(CARE_DETAILS, 1, std::uint8_t{2});
  end.Fields().set(BENEFIT_FROM, core::WordToDate(packed_date(2, 3, 2026)));
  end.Fields().set(BENEFIT_TO, core::WordToDate(packed_date(20, 3, 2026)));
  Type_Dpn_obj alone = care(2, "50", 46084.0);  // a duration of a case without a start
  alone.SetDecisionNumber("C");
  const std::string p = notices({start, change, end, alone});
  load(p);
  EXPECT_TRUE(dialogs_->saw("údaje ze záložky Vznik nejsou k dispozici"));
  const std::string bytes = stored_bytes();
  // Four notices and one state: decision B gets a state, while C, which has a duration but no
  // start, is reported in a dialog and gets none.
  ASSERT_EQ(bytes.size(), 5u * kFileRecordLength);  // one state: the case without a start has none
  const Type_Dpn_obj state = image_of(bytes, 4);
  EXPECT_EQ(state.GetKind(), 0);
  EXPECT_EQ(state.GetDecisionNumber(), "B");
  EXPECT_EQ(state.GetNotificationId(), "40");
  EXPECT_EQ(state.Fields().u8(dpn25::STATE), 3);
  EXPECT_DOUBLE_EQ(state.GetNoticeDateTime(), 46090.75);
  // The end was merged after the change and says nothing of a hospitalisation or a hand-over, so
  // those values have to survive it. Details that the end does carry replace those of the start: 1
  // becomes 2.
  EXPECT_EQ(core::DateToWord(state.Fields().get(HOSPITALISED_FROM, 1)), packed_date(10, 3, 2026));
  EXPECT_EQ(state.Fields().u8(HANDED_OVER), 1);
  EXPECT_EQ(core::DateToWord(state.Fields().get(HANDOVER_DATE)), packed_date(11, 3, 2026));
  EXPECT_EQ(state.Fields().text(kHandoverDoctor.provider), "Nemocnice Jih");
  EXPECT_EQ(state.Fields().u8(CARE_DETAILS, 1), 2);  // the end's details
  EXPECT_EQ(core::DateToWord(state.Fields().get(BENEFIT_TO)), packed_date(20, 3, 2026));
  EXPECT_EQ(state.Fields().text(dpn25::PERSON_SURNAME), "Novák");

  // A change that arose before the end changes nothing; one that arose
  // after it adds its hospitalisation behind the first.
  Type_Dpn_obj earlier = care(5, "90", 46085.0);
  period(earlier, 0, 14, 15);
  std::ofstream(path("MZ_DPN25.DTA"), std::ios::binary | std::ios::app) << test::file_bytes({earlier});
  load(p);
  std::string after = stored_bytes();
  ASSERT_EQ(after.size(), 6u * kFileRecordLength);
  // The file has grown by the added notice, so the comparison takes the state's own record, the
  // one at position 4.
  EXPECT_EQ(after.substr(4 * kFileRecordLength, kFileRecordLength), bytes.substr(4 * kFileRecordLength, kFileRecordLength));
  // Identifier 10 is the lowest of the case, but the time is after the end. Its period stands in
  // the first slot of the change and has to move to the second slot of the state, since the first
  // is taken by 10 to 12 March.
  Type_Dpn_obj later = care(5, "10", 46091.0);
  period(later, 0, 16, 18);
  std::ofstream(path("MZ_DPN25.DTA"), std::ios::binary | std::ios::app) << test::file_bytes({later});
  load(p);
  after = stored_bytes();
  ASSERT_EQ(after.size(), 7u * kFileRecordLength);  // the state rewritten in its place
  const Type_Dpn_obj newer = image_of(after, 4);
  EXPECT_EQ(newer.GetNotificationId(), "10");
  EXPECT_EQ(core::DateToWord(newer.Fields().get(HOSPITALISED_FROM, 1)), packed_date(10, 3, 2026));
  EXPECT_EQ(core::DateToWord(newer.Fields().get(HOSPITALISED_FROM, 2)), packed_date(16, 3, 2026));
  EXPECT_EQ(core::DateToWord(newer.Fields().get(HOSPITALISED_TO, 2)), packed_date(18, 3, 2026));
}

// One user merging received notices while another builds the current
// states of its cases: both append behind the same end, through one
// reservation, so neither writes over a record the other has just added.
TEST_F(Dpn25Cases, MergesAndNewCurrentStatesAtOnceNeverShareARecordNumber) {
  // Both processes append 20 records behind the same 20 starts: the child one state for each case
  // it builds, the parent one cancellation for each received notice.
  constexpr int kEach = 20;
  std::vector<Type_Dpn_obj> starts;
  for (int i = 0; i < kEach; ++i) starts.push_back(notice("S" + std::to_string(i), 1, "1", i + 1));
  const std::string p = notices(starts);
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    char c = 0;
    (void)!::read(go[0], &c, 1);
    int code = 99;
    try {
      load(p);  // writes the state of every sickness case
      code = cases_->Count();
    } catch (const std::exception&) {
    }
    ::_exit(code);
  }
  (void)!::write(go[1], "g", 1);
  // Cancellations of decision numbers no case has: no state of their own.
  TExtObjectListDpn25 stored(p);
  // The merge needs the decision keys, and they are gathered during the load, so they are switched
  // on first; the list is then sorted as the merge expects it.
  stored.EnableDecisionKeys();
  ASSERT_EQ(stored.Load({}), core::LoadResult::Loaded);
  stored.SortByIndex(kOrderStored, -1, false);
  TExtObjectListDpn25 received("");
  for (int i = 0; i < kEach; ++i)
    received.Add(std::make_unique<Type_Dpn_obj>(notice("K" + std::to_string(i), kKindCancellation, "5").RecordBuffer()));
  received.SortByIndex(kOrderBatch, -1, false);
  const auto added = stored.AddReceivedNotices(received, nullptr, nullptr);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->size(), static_cast<std::size_t>(kEach));
  EXPECT_GE(WEXITSTATUS(status), kEach);
  const std::string bytes = stored_bytes();
  // 20 starts, 20 states and 20 cancellations. A record written over another would leave the file
  // shorter.
  ASSERT_EQ(bytes.size(), 3u * kEach * kFileRecordLength);
  std::set<std::string> states;
  std::set<std::string> cancelled;
  // The starts fill the first 20 positions, so the count begins behind them. States and
  // cancellations may be mixed in any order, hence two sets by kind; a lost record would show as a
  // missing decision number in one of them.
  for (std::size_t n = kEach; n < 3u * kEach; ++n) {
    const Type_Dpn_obj r = image_of(bytes, n);
    if (r.GetKind() == kKindCurrentState) states.insert(r.GetDecisionNumber());
    if (r.GetKind() == kKindCancellation) cancelled.insert(r.GetDecisionNumber());
  }
  EXPECT_EQ(states.size(), static_cast<std::size_t>(kEach));
  EXPECT_EQ(cancelled.size(), static_cast<std::size_t>(kEach));
}

}  // namespace
}  // namespace pel::sickleave::dpn25
