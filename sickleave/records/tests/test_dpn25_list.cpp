/*
 * Runs the notice list against real files in a scratch directory and compares the bytes left on
 * disk, so a wrong record number or a stray write shows up. A test typically writes a notice file,
 * loads it into a list, merges a received batch or saves, then reads the file again and turns
 * single records back into images. The stored list and the batch are both sorted before a merge,
 * and both are put in the same order for cancellations and answers. Two kinds of competition are
 * played by a second process: a record lock held elsewhere, and another merge running at the same
 * moment.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <vector>

#include "base/files/tests/file_test_support.h"
#include "platform/files/shared_file.h"
#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"

namespace pel::sickleave::dpn25 {
namespace {

using test::image_of;
using test::notice;
using test::packed_date;

class Dpn25List : public base::test::FileLayerTest {
 protected:
  // Records are laid one after another without a header, so a notice's index in the vector is its
  // record number in the file. The companion lock file is created beside it.
  std::string notices(const std::vector<Type_Dpn_obj>& records) {
    make("MZ_DPN25.LCK", "");
    return make("MZ_DPN25.DTA", test::file_bytes(records));
  }
  // The decision keys are enabled before the load, because loading is what fills them from the
  // records. Callers get the list in kOrderStored and must sort again where an operation is tested
  // in another order.
  static std::unique_ptr<TExtObjectListDpn25> loaded(const std::string& path) {
    auto list = std::make_unique<TExtObjectListDpn25>(path);
    list->EnableDecisionKeys();
    EXPECT_EQ(list->Load({}), core::LoadResult::Loaded);
    list->SortByIndex(kOrderStored, -1, false);
    return list;
  }
  // Builds the received side of a merge in memory. Each notice is copied into an object the list
  // owns, since the merge may drop entries from the batch.
  static std::unique_ptr<TExtObjectListDpn25> batch(std::vector<Type_Dpn_obj> received) {
    auto list = std::make_unique<TExtObjectListDpn25>("");
    for (Type_Dpn_obj& r : received) list->Add(std::make_unique<Type_Dpn_obj>(r.RecordBuffer()));
    list->SortByIndex(kOrderBatch, -1, false);
    return list;
  }
  // Reads the file afresh on each call, so a copy taken before an operation can be compared with
  // one taken after it.
  std::string stored_bytes() const { return slurp(path("MZ_DPN25.DTA")); }
};

// Eleven records go in and eight come out: the seven kinds 0 to 6 and the "077" one. The three
// left out are passed over silently, which is why no problem is reported.
TEST_F(Dpn25List, LoadsEveryKindButDeletedAndKeepsOneIdPerDecisionNumber) {
  std::vector<Type_Dpn_obj> records;
  // The arguments of notice() are decision number, kind, notification ID, internal ID, as-of date
  // and benefit kind.
  for (int k = 0; k <= 6; ++k) records.push_back(notice("  77", k, std::to_string(k), 3));
  records.push_back(notice("88", 203, "9", 12));  // deleted: not loaded, its ID still counts
  records.push_back(notice("077", 1, "10", 5));    // the same case written with other padding
  records.push_back(notice("99", 1, "11", 0));     // no internal ID: not valid
  records.push_back(notice("98", 1, "12", 6, 0, 7));  // benefit kind out of the tables
  auto list = loaded(notices(records));
  EXPECT_EQ(list->Count(), 8);
  // 12 comes from the deleted record. Were it ignored, the next new case could get an ID that a
  // deleted one had used.
  EXPECT_EQ(list->HighestInternalId(), 12);
  EXPECT_EQ(list->DecisionKeys().size(), 1u);
  // "  77" and "077" pad to the same 18-character key, and the ID met first, 3, stays although a
  // later record of that number carries 5.
  EXPECT_EQ(list->DecisionKeys().at(ZeroPadTo18("77")), "3");
  EXPECT_TRUE(list->Problems().empty());
}

// One broken record rejects the whole file, even though the first record is intact. Saving must
// then be refused too, because the empty list says nothing about what the file holds.
TEST_F(Dpn25List, DamagedFileLoadsNothingAndIsLeftAsItWas) {
  const std::string whole = test::file_bytes({notice("A", 1, "1"), notice("B", 2, "2")});
  make("MZ_DPN25.LCK", "");
  const std::string cut = make("MZ_DPN25.DTA", whole.substr(0, whole.size() - 100));
  TExtObjectListDpn25 list(cut);
  EXPECT_EQ(list.Load({}), core::LoadResult::NotLoaded);
  EXPECT_EQ(list.Count(), 0);
  ASSERT_EQ(list.Problems().size(), 1u);
  EXPECT_TRUE(dialogs_->saw("useknut"));
  EXPECT_FALSE(list.SaveAll());
  EXPECT_EQ(stored_bytes(), whole.substr(0, whole.size() - 100));
}

// A bad kind is handled more mildly than a cut file: the record is skipped and named by its number
// counted from 0, and its neighbours load.
TEST_F(Dpn25List, KindOutOfRangeIsNamedAndItsRecordStaysUntouched) {
  const std::string p = notices({notice("A", 1, "1", 1), notice("B", 150, "2", 2), notice("C", 3, "3", 3)});
  const std::string before = stored_bytes();
  auto list = loaded(p);
  EXPECT_EQ(list->Count(), 2);
  ASSERT_EQ(list->Problems().size(), 1u);
  EXPECT_NE(list->Problems()[0].find("Záznam č. 1"), std::string::npos);
  EXPECT_NE(list->Problems()[0].find("neznámý druh 150"), std::string::npos);
  // Marking everything as modified forces a real write of records 0 and 2. The bytes match
  // afterwards only if both go back to their own numbers and the skipped record 1 is not closed
  // up.
  for (int i = 0; i < list->Count(); ++i) list->At(i)->SetModified(true);
  EXPECT_TRUE(list->SaveAll());
  EXPECT_EQ(stored_bytes(), before);
}

// The notices are read many to a call: each must still come once, with its
// own record number (a save writes it there), whichever part of a call it
// lands in, and a damaged one named by its number.
TEST_F(Dpn25List, ALargeFileLoadsEveryRecordOnceAtItsOwnNumber) {
  std::vector<Type_Dpn_obj> records;
  for (int n = 0; n < 150; ++n) records.push_back(notice("D" + std::to_string(n), 1, std::to_string(n), n + 1));
  // Two neighbours in the middle and the very last record are damaged, so the numbering has to
  // stay right across a gap of two and at the end of the file.
  for (const int damaged : {63, 64, 149}) records[static_cast<std::size_t>(damaged)] = notice("X", 150, "x", 1);
  const std::string p = notices(records);
  const std::string before = stored_bytes();
  auto list = loaded(p);
  ASSERT_EQ(list->Count(), 147);
  std::set<std::int32_t> numbers;
  for (int i = 0; i < list->Count(); ++i) {
    const Type_Dpn_obj& r = *list->At(i);
    // Record n was built with internal ID n + 1 and notification ID n, so the number the list
    // assigned is checked against two values from the record's own content.
    EXPECT_EQ(r.GetInternalId(), r.GetRecordNumber() + 1);
    EXPECT_EQ(r.GetNotificationId(), std::to_string(r.GetRecordNumber()));
    numbers.insert(r.GetRecordNumber());
  }
  EXPECT_EQ(numbers.size(), 147u);
  ASSERT_EQ(list->Problems().size(), 3u);
  // The blank after the number keeps 63 from matching a longer number that begins with the same
  // digits.
  EXPECT_NE(list->Problems()[0].find("Záznam č. 63 "), std::string::npos);
  EXPECT_NE(list->Problems()[1].find("Záznam č. 64 "), std::string::npos);
  EXPECT_NE(list->Problems()[2].find("Záznam č. 149 "), std::string::npos);
  // Record 149 would have carried ID 150 but was swapped for a damaged one, so the highest ID left
  // is the 149 of record 148.
  EXPECT_EQ(list->HighestInternalId(), 149);
  for (int i = 0; i < list->Count(); ++i) list->At(i)->SetModified(true);
  EXPECT_TRUE(list->SaveAll());
  EXPECT_EQ(stored_bytes(), before);
}

// The modified flag may fall only after a successful write. If a failed save cleared it, the retry
// on the reopened stream would find nothing to do and the remark would be lost.
TEST_F(Dpn25List, SaveAllThatCannotWriteAnswersFalseAndKeepsTheFlag) {
  auto list = loaded(notices({notice("A", 1, "1"), notice("B", 1, "2")}));
  list->At(1)->SetRemark("změna");
  list->At(1)->SetModified(true);
  list->OpenForRead();  // a stream that refuses writes
  EXPECT_FALSE(list->SaveAll());
  EXPECT_TRUE(list->At(1)->GetModified());
  list->OpenShared();
  EXPECT_TRUE(list->SaveAll());
  EXPECT_FALSE(list->At(1)->GetModified());
  EXPECT_EQ(image_of(stored_bytes(), 1).GetRemark(), "změna");
}

TEST_F(Dpn25List, InternalIdsOfNewCasesFollowTheHighestAndRefuseAKnownNumber) {
  auto list = loaded(notices({notice("A", 1, "1", 4)}));
  Type_Dpn_obj fresh = notice("B", 1, "2", 0);
  ASSERT_TRUE(list->AssignNewInternalId(fresh));
  EXPECT_EQ(fresh.GetInternalId(), 5);
  // The earlier notice was never added to the list, yet its number is already known here:
  // assigning an ID also registers the decision number. The leading blank makes no difference, as
  // both spellings pad to the same key.
  Type_Dpn_obj again = notice(" B", 1, "3", 0);
  EXPECT_FALSE(list->AssignNewInternalId(again));
  EXPECT_TRUE(dialogs_->saw("ono tam již existuje"));
  EXPECT_TRUE(list->RenameDecisionKey("B", "C"));
  // Renaming moves the entry with its ID, so the case stays 5 under its new number; a number that
  // is not registered cannot be renamed.
  EXPECT_EQ(list->DecisionKeys().at(ZeroPadTo18("C")), "5");
  EXPECT_FALSE(list->RenameDecisionKey("nothing", "D"));
}

TEST_F(Dpn25List, DuplicatesInABatchAreDroppedAndReported) {
  auto list = loaded(notices({notice("A", 1, "100", 1)}));
  auto received = batch({notice("A", 1, "100"), notice("B", 2, "200", 0, packed_date(3, 3, 2026)),
                         notice("B", 2, "200", 0, packed_date(3, 3, 2026)), notice("C", 5, "300")});
  NoticeProtocol protocol;
  const auto added = list->AddReceivedNotices(*received, nullptr, &protocol);
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->size(), 2u);  // B's duration and C's change
  EXPECT_EQ(protocol.Count("Odstraněna duplicitní notifikace ("), 1);
  // The merge also thins out the batch it is given: of four notices two remain, as many as were
  // added. Code that walks the batch afterwards must not rely on its earlier count.
  EXPECT_EQ(received->Count(), 2);
  EXPECT_EQ(stored_bytes().size(), 3u * kFileRecordLength);
  // A's start was stored already; nothing is added a second time.
  auto second = batch({notice("A", 1, "100")});
  // A batch that adds nothing answers with no value instead of an empty list, so the result has to
  // be tested before it is dereferenced.
  EXPECT_FALSE(list->AddReceivedNotices(*second, nullptr, &protocol).has_value());
}

// Both durations have the same as-of date, so the date cannot tell them apart; the one with
// notification ID 300 takes the place of 200.
TEST_F(Dpn25List, NewerDurationReplacesTheStoredOneAndKeepsItsCase) {
  const std::uint32_t as_of = packed_date(10, 3, 2026);
  Type_Dpn_obj start = notice("D1", 1, "100", 7);
  start.SetEmployeeId(42);
  auto list = loaded(notices({start, notice("D1", 2, "200", 7, as_of)}));
  auto received = batch({notice("D1", 2, "300", 0, as_of)});
  NoticeProtocol protocol;
  const auto added = list->AddReceivedNotices(*received, nullptr, &protocol);
  ASSERT_TRUE(added.has_value());
  const std::string bytes = stored_bytes();
  ASSERT_EQ(bytes.size(), 3u * kFileRecordLength);
  // The replaced record keeps its place and gets 220 added to its kind, 2 becoming 222. Removing
  // it instead would shift the numbers of the records behind it.
  EXPECT_EQ(image_of(bytes, 1).GetKind(), 222);
  EXPECT_EQ(image_of(bytes, 1).GetNotificationId(), "200");  // kept in place, never removed
  const Type_Dpn_obj appended = image_of(bytes, 2);
  EXPECT_EQ(appended.GetNotificationId(), "300");
  EXPECT_EQ(appended.GetInternalId(), 7);
  EXPECT_EQ(appended.GetEmployeeId(), 42);  // the case's employee, from its start
  EXPECT_EQ(appended.GetOrigin(), 2);
}

// Unlike a duration, a newer start does not retire the stored one: record 0 stays the same byte
// for byte, and the new record takes over its employee and internal ID.
TEST_F(Dpn25List, NewerStartIsAppendedBesideTheStoredOne) {
  Type_Dpn_obj start = notice("D1", 1, "100", 7);
  start.SetEmployeeId(42);
  const std::string p = notices({start});
  const std::string before = stored_bytes();
  auto list = loaded(p);
  auto received = batch({notice("D1", 1, "150")});
  ASSERT_TRUE(list->AddReceivedNotices(*received, nullptr, nullptr).has_value());
  const std::string bytes = stored_bytes();
  EXPECT_EQ(bytes.substr(0, kFileRecordLength), before);
  EXPECT_EQ(image_of(bytes, 1).GetEmployeeId(), 42);
  EXPECT_EQ(image_of(bytes, 1).GetInternalId(), 7);
}

// Another program put a new notice file in place after the load (a whole
// rewrite renamed over it): the append must land behind that file's end,
// not behind the end of the one opened.
TEST_F(Dpn25List, AnAppendAfterTheFileWasReplacedLandsBehindTheNewFilesEnd) {
  const std::string p = notices({notice("D1", 1, "100", 7)});
  auto list = loaded(p);
  // The loaded file had one record, so its end was record 1. In the new file that place belongs to
  // D2, and an append there would overwrite it; the right number is 2.
  const std::string replaced = test::file_bytes({notice("D1", 1, "100", 7), notice("D2", 1, "200", 8)});
  ASSERT_TRUE(::platform::write_file_atomically(p, std::vector<std::uint8_t>(replaced.begin(), replaced.end())));
  auto received = batch({notice("D3", 1, "300")});
  ASSERT_TRUE(list->AddReceivedNotices(*received, nullptr, nullptr).has_value());
  const std::string bytes = stored_bytes();
  ASSERT_EQ(bytes.size(), 3 * static_cast<std::size_t>(kFileRecordLength));
  EXPECT_EQ(bytes.substr(0, replaced.size()), replaced);
  EXPECT_EQ(image_of(bytes, 2).GetNotificationId(), "300");
}

TEST_F(Dpn25List, NewCaseTakesTheNextInternalIdAndAnIdThatIsNoNumberRefusesTheNotice) {
  auto list = loaded(notices({notice("D1", 1, "100", 7)}));
  auto received = batch({notice("D2", 1, "200"), notice("D3", 1, "300")});
  // IDs are kept as text in the key map, so an entry that is no number can be planted. D3 must be
  // refused rather than given a fresh ID, while D2 still gets 8, the highest plus one.
  list->DecisionKeys()[ZeroPadTo18("D3")] = "x7";
  NoticeProtocol protocol;
  const auto added = list->AddReceivedNotices(*received, nullptr, &protocol);
  ASSERT_TRUE(added.has_value());
  ASSERT_EQ(added->size(), 1u);
  EXPECT_NE((*added)[0].find("ID:8"), std::string::npos);
  EXPECT_TRUE(dialogs_->saw("není Interní ID číslem"));
  EXPECT_EQ(stored_bytes().size(), 2u * kFileRecordLength);
}

TEST_F(Dpn25List, CancellationMarksEveryNoticeOfItsDecisionNumberOnce) {
  auto list = loaded(notices({notice("D1", 1, "100", 7), notice("D1", 2, "200", 7, packed_date(1, 3, 2026)),
                              notice("D2", 1, "300", 8)}));
  // loaded() leaves the list in kOrderStored; here it is brought into the order of the batch
  // before the two are matched by decision number.
  list->SortByIndex(kOrderBatch, -1, false);
  auto received = batch({notice("D1", 3, "400"), notice("D1", 6, "500")});
  NoticeProtocol protocol;
  ASSERT_TRUE(list->ApplyCancellations(*received, &protocol));
  // Two stored notices are marked but the protocol gets a single line, because it reports the
  // decision number and not the single notices.
  EXPECT_EQ(protocol.Count("Rozhodnutím ČSSZ stornovány notifikace s číslem rozhodnutí = "), 1);
  const std::string bytes = stored_bytes();
  EXPECT_TRUE(image_of(bytes, 0).GetCancelled());
  EXPECT_TRUE(image_of(bytes, 1).GetCancelled());
  EXPECT_FALSE(image_of(bytes, 2).GetCancelled());
  EXPECT_EQ(static_cast<unsigned char>(bytes[3343]), 200);
  EXPECT_TRUE(received->At(0)->GetCancelled());  // the batch's end of D1 too
}

// Two users merging at the same time: each locks the record behind the end
// before it writes, so no appended notice lands on another's number.
TEST_F(Dpn25List, ConcurrentAppendsNeverShareARecordNumber) {
  const std::string p = notices({notice("S", 1, "1", 1)});
  constexpr int kEach = 25;
  // Both processes run this with their own list and stream. The prefix keeps their decision
  // numbers apart, so a notice that was overwritten can be noticed as missing at the end.
  auto merge = [&p](const std::string& prefix) {
    auto list = loaded(p);
    std::vector<Type_Dpn_obj> received;
    for (int i = 0; i < kEach; ++i) received.push_back(notice(prefix + std::to_string(i), 1, std::to_string(i + 10)));
    auto b = batch(received);
    const auto added = list->AddReceivedNotices(*b, nullptr, nullptr);
    return added ? static_cast<int>(added->size()) : 0;
  };
  // The pipe is a starting gate: the child waits in read() until the parent writes a byte, so the
  // two merges overlap as far as possible.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    char c = 0;
    (void)!::read(go[0], &c, 1);
    // The exit status carries the number of added notices back to the parent. 99 differs from the
    // expected 25 and so marks an exception.
    int code = 99;
    try {
      code = merge("C");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "child: %s\n", e.what());
    }
    ::_exit(code);
  }
  (void)!::write(go[1], "g", 1);
  const int parent_added = merge("P");
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), kEach);
  EXPECT_EQ(parent_added, kEach);
  const std::string bytes = stored_bytes();
  ASSERT_EQ(bytes.size(), (1u + 2 * kEach) * kFileRecordLength);
  std::set<std::string> decisions;
  for (std::size_t n = 0; n < bytes.size() / kFileRecordLength; ++n)
    decisions.insert(image_of(bytes, n).GetDecisionNumber());
  // The size alone proves 51 records, the first one and 25 from each process; 51 different
  // decision numbers prove that none was written twice or replaced another.
  EXPECT_EQ(decisions.size(), 1u + 2 * kEach);
}

TEST_F(Dpn25List, StoredNoticeLockedByAnotherUserIsNeitherReplacedNorJoined) {
  const std::uint32_t as_of = packed_date(10, 3, 2026);
  const std::string p = notices({notice("D1", 2, "200", 7, as_of)});
  const std::string before = stored_bytes();
  // The lock has to belong to another process to stand for another user, and the static pointer
  // keeps it after the lambda returns.
  base::test::HeldByChild other([&p] {
    static std::unique_ptr<TDpnStream> held;  // the lock lives as long as the child's stream
    held = TDpnStream::CreateSharedReadWrite(p);
    return held->LockRecord(0);
  });
  ASSERT_TRUE(other.ok());
  auto list = loaded(p);
  auto received = batch({notice("D1", 2, "300", 0, as_of), notice("D2", 1, "400")});
  NoticeProtocol protocol;
  const auto added = list->AddReceivedNotices(*received, nullptr, &protocol);
  // The newer duration is not appended either when the old one cannot be locked and marked as
  // replaced; otherwise the case would have two valid durations for one date.
  EXPECT_EQ(protocol.Count("Nepodařilo se zamknout původní notifikaci ("), 1);
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->size(), 1u);  // the batch went on with the next notice
  const std::string bytes = stored_bytes();
  EXPECT_EQ(bytes.substr(0, kFileRecordLength), before);
  EXPECT_EQ(image_of(bytes, 1).GetDecisionNumber(), "D2");
}

TEST_F(Dpn25List, AnswersAreRefusedForAHeldRegistrationAnotherBenefitOrTwiceInABatch) {
  // The employer's registrations: a maternity case and a care case.
  const std::string p = notices({notice("500M", 1, "1", 4, 0, 3), notice("700N", 1, "1", 5, 0, 2)});
  const std::string before = stored_bytes();
  base::test::HeldByChild other([&p] {
    static std::unique_ptr<TDpnStream> held;
    held = TDpnStream::CreateSharedReadWrite(p);
    return held->LockRecord(0);
  });
  ASSERT_TRUE(other.ok());
  // Set up by hand because the answers are matched in kOrderAnswers, which the stored list and the
  // received one must share.
  auto list = std::make_unique<TExtObjectListDpn25>(p);
  list->EnableDecisionKeys();
  ASSERT_EQ(list->Load({}), core::LoadResult::Loaded);
  list->SortByIndex(kOrderAnswers, -1, false);
  auto answer = [](const char* decision, std::uint8_t benefit, double at) {
    Type_Dpn_obj a = notice(decision, 1, "A", 0, 0, benefit);
    a.SetNoticeDateTime(at);
    return a;
  };
  auto received = std::make_unique<TExtObjectListDpn25>("");
  // The four answers cover one outcome each: 500M meets the locked record 0, 700N comes with
  // benefit kind 6 where 2 is registered, the first 600N is added and its identical twin is
  // dropped.
  for (Type_Dpn_obj a : {answer("500M", 3, 45700.5), answer("700N", 6, 45700.5), answer("600N", 2, 45701.5),
                         answer("600N", 2, 45701.5)})
    received->Add(std::make_unique<Type_Dpn_obj>(a.RecordBuffer()));
  received->SortByIndex(kOrderAnswers, -1, false);
  NoticeProtocol protocol;
  const std::vector<std::string> added = list->AddResponses(*received, &protocol);
  EXPECT_EQ(added, (std::vector<std::string>{
                       "Přidána odpověď ČSSZ Vznik - Ošetřovné s číslem rozhodnutí: 600N Pro Ošetrovaná osoba  "}));
  EXPECT_EQ(protocol.Count("Nelze uložit (nelze zamknout) nová odpověď ČSSZ Vznik - Peněžitá pomoc v mateřství s "
                           "číslem rozhodnutí: 500M"),
            1);
  EXPECT_EQ(protocol.Count("Neočekávaná chyba - prvek Vznik - Dlouhodobé ošetřovné s číslem rozhodnutí: 700N Pro "
                           "Ošetrovaná osoba   je ve vašem seznamu uveden jako: Ošetřovné. Nelze zpracovat"),
            1);
  EXPECT_EQ(protocol.Count("Odstraněna duplicitní odpověď ČSSZ Vznik - Ošetřovné s číslem rozhodnutí: 600N"), 1);
  // The added answer appears in the returned lines, so the protocol holds just the refusals, all
  // flagged as errors.
  for (const auto& line : protocol.lines) EXPECT_TRUE(line.error) << line.text;
  const std::string bytes = stored_bytes();
  EXPECT_EQ(bytes.substr(0, 2 * kFileRecordLength), before);  // both registrations as they were
  ASSERT_EQ(bytes.size(), 3 * kFileRecordLength);
  EXPECT_EQ(image_of(bytes, 2).GetDecisionNumber(), "600N");
  EXPECT_EQ(image_of(bytes, 2).GetInternalId(), 6);  // a new case behind the highest
}

}  // namespace
}  // namespace pel::sickleave::dpn25
