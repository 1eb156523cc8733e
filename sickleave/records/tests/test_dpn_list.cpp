/*
 * Drives TExtObjectListDpn against real files in a test directory: a case stores fixture records
 * in MZ_DPN.DTA, loads them, merges a second list that lives in memory or edits a record, then
 * reads the file back and checks single records by their position. The merge expects prepared
 * lists, so the helpers sort both the stored list and the batch by kOrderStored; before
 * cancellations are applied, both are sorted again by kOrderBatch.
 */
#include <gtest/gtest.h>

#include "base/files/tests/file_test_support.h"
#include "sickleave/records/DpnList.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn_fixtures.h"

// The older list runs the same rules as the 2025 one (their tests cover the
// merge in depth); these cases check that the rules reach the older file
// at its own record length and offsets, and the older list's own orders.
namespace pel::sickleave::dpn {
namespace {

using test::image_of;
using test::notice;
using test::packed_date;

class DpnList : public base::test::FileLayerTest {
 protected:
  std::string notices(const std::vector<Type_Dpn_obj>& records) {
    make("MZ_DPN.LCK", "");
    return make("MZ_DPN.DTA", test::file_bytes(records));
  }
  // The decision keys are switched on before Load, because they are gathered while the records are
  // read. EXPECT_EQ stands here since the ASSERT macros do not compile in a function that returns
  // a value, so a failed load still hands back its list.
  static std::unique_ptr<TExtObjectListDpn> loaded(const std::string& path) {
    auto list = std::make_unique<TExtObjectListDpn>(path);
    list->EnableDecisionKeys();
    EXPECT_EQ(list->Load({}), core::LoadResult::Loaded);
    list->SortByIndex(kOrderStored, -1, false);
    return list;
  }
  // The empty path ties this list to no file. A record is rebuilt from its image bytes alone, so
  // whatever the object holds outside RecordBuffer does not come along.
  static std::unique_ptr<TExtObjectListDpn> batch(std::vector<Type_Dpn_obj> received) {
    auto list = std::make_unique<TExtObjectListDpn>("");
    for (Type_Dpn_obj& r : received) list->Add(std::make_unique<Type_Dpn_obj>(r.RecordBuffer()));
    list->SortByIndex(kOrderStored, -1, false);
    return list;
  }
  std::string stored_bytes() const { return slurp(path("MZ_DPN.DTA")); }
};

// One record has internal ID 0, one is marked replaced (220 + 2) and one deleted (200 + 1). The
// highest ID is still 9, from the replaced record, so an ID is not handed out twice.
TEST_F(DpnList, OnlyInvalidRecordsLoadAsAnEmptyListButCountTheirIds) {
  auto list = loaded(notices({notice("A", 1, "1", 0), notice("B", 222, "2", 9), notice("C", 201, "3", 4)}));
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->HighestInternalId(), 9);
  EXPECT_TRUE(list->Problems().empty());
}

TEST_F(DpnList, DamagedFileAndSaveThatCannotWrite) {
  const std::string whole = test::file_bytes({notice("A", 1, "1"), notice("B", 2, "2")});
  make("MZ_DPN.LCK", "");
  const std::string cut = make("MZ_DPN.DTA", whole.substr(0, whole.size() - 7));
  TExtObjectListDpn damaged(cut);
  EXPECT_EQ(damaged.Load({}), core::LoadResult::NotLoaded);
  EXPECT_EQ(stored_bytes(), whole.substr(0, whole.size() - 7));

  // The refused save has to leave the modified flag set, since that flag is what makes the second
  // SaveAll, on a writable stream, store the remark.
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

TEST_F(DpnList, MergeDropsDuplicatesReplacesAnOlderDurationAndCancelsOnce) {
  const std::uint32_t as_of = packed_date(10, 3, 2024);
  Type_Dpn_obj start = notice("D1", 1, "100", 7);
  start.SetEmployeeId(42);
  auto list = loaded(notices({start, notice("D1", 2, "200", 7, as_of), notice("D2", 1, "300", 8)}));
  // The second 250 is a duplicate and is dropped, so three of the four go in. The first 250 has
  // the same date as the stored 200 and a higher number, so the 200 gets kind 2 + 220 = 222.
  auto received = batch({notice("D1", 2, "250", 0, as_of), notice("D1", 2, "250", 0, as_of), notice("D1", 5, "260"),
                         notice("D1", 5, "261")});
  NoticeProtocol protocol;
  const auto added = list->AddReceivedNotices(*received, nullptr, &protocol);
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->size(), 3u);  // the newer duration and both changes
  EXPECT_EQ(protocol.Count("Odstraněna duplicitní notifikace (trvání) ID: 250"), 1);
  std::string bytes = stored_bytes();
  // Three stored records plus three added. The new duration lands at position 3 and takes internal
  // ID 7 and employee 42 from its case.
  ASSERT_EQ(bytes.size(), 6u * kFileRecordLength);
  EXPECT_EQ(image_of(bytes, 1).GetKind(), 222);
  EXPECT_EQ(image_of(bytes, 1).GetSecondDate(), as_of);  // kept whole in its place
  EXPECT_EQ(image_of(bytes, 3).GetInternalId(), 7);
  EXPECT_EQ(image_of(bytes, 3).GetEmployeeId(), 42);

  list->SortByIndex(kOrderBatch, -1, false);
  auto cancel = batch({notice("D1", 6, "900")});
  cancel->SortByIndex(kOrderBatch, -1, false);
  ASSERT_TRUE(list->ApplyCancellations(*cancel, &protocol));
  EXPECT_EQ(protocol.Count("Rozhodnutím ČSSZ stornovány notifikace s číslem rozhodnutí = D1"), 1);
  bytes = stored_bytes();
  EXPECT_EQ(static_cast<unsigned char>(bytes[2612]), 200);
  EXPECT_TRUE(image_of(bytes, 4).GetCancelled());
  EXPECT_FALSE(image_of(bytes, 2).GetCancelled());
}

TEST_F(DpnList, OrdersByPersonAndNewestStartFirst) {
  Type_Dpn_obj by_number = notice("D1", 1, "5");
  by_number.SetPerson("Jan", "Novák", "8001011234", 0);
  Type_Dpn_obj by_date = notice("D1", 1, "5");
  by_date.SetPerson("Jan", "Novák", "", packed_date(2, 1, 1980));
  // Without a birth number the key starts with the date of birth as year, month, day and four
  // zeros, so 2 January 1980 gives 8001020000 and sorts among the birth numbers.
  EXPECT_EQ(TExtObjectListDpn::KeyOrder1(by_number).substr(0, 10), "8001011234");
  EXPECT_EQ(TExtObjectListDpn::KeyOrder1(by_date).substr(0, 10), "8001020000");

  auto list = batch({notice("D1", 1, "100"), notice("D1", 1, "999"), notice("D1", 1, "150")});
  list->SortByIndex(kOrderNewestFirst, -1, false);
  EXPECT_EQ(list->At(0)->GetNotificationId(), "999");
  EXPECT_EQ(list->At(2)->GetNotificationId(), "100");
}

}  // namespace
}  // namespace pel::sickleave::dpn

namespace pel::sickleave::dpn {
namespace {

TEST_F(DpnList, TheUnreadIndexStartsWithTheStoredNoticesAndOnlyGrows) {
  const std::string index = path("UnReadNotIndex.DTA");
  Type_Dpn_obj care = notice("C", 1, "50", 2, 0, 2);  // not sickness: never unread here
  auto list = loaded(notices({notice("A", 1, "100", 1), notice("A", 4, "", 1), care}));
  list->SetUnreadIndexPath(index);
  // With no index file yet, the first merge also enters the stored notices. The attachment has no
  // identifier and gives no line; notice B gets internal ID 3, one above the care notice's 2,
  // although care itself is not listed.
  auto received = batch({notice("B", 1, "300")});
  ASSERT_TRUE(list->AddReceivedNotices(*received, nullptr, nullptr).has_value());
  EXPECT_EQ(slurp(index), "100=1\r\n300=3\r\n");
  std::vector<std::string> lines;
  EXPECT_FALSE(list->CollectUnreadEntries(lines, false));  // the index exists now
  EXPECT_TRUE(list->CollectUnreadEntries(lines, true));
  EXPECT_EQ(lines.size(), 2u);
  EXPECT_TRUE(list->MergeUnreadIndex(lines));  // nothing new: the file stays as it is
  EXPECT_EQ(slurp(index), "100=1\r\n300=3\r\n");
  auto more = batch({notice("D", 2, "400", 0, packed_date(1, 3, 2024))});
  ASSERT_TRUE(list->AddReceivedNotices(*more, nullptr, nullptr).has_value());
  EXPECT_EQ(slurp(index), "100=1\r\n300=3\r\n400=4\r\n");
}

}  // namespace
}  // namespace pel::sickleave::dpn
