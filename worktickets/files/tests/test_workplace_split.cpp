// The department-to-workplace record MzSezHr.DAT: its 500 bytes, the last
// entry of a department winning, a shorter save clearing the entries
// behind, and more than 100 pairs refused with the file unchanged.
#include <gtest/gtest.h>

#include "records/layouts/mzsezhr.h"
#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/files/workplace_split.h"

namespace wt = pel::worktickets;
using wt::testing::WtFolder;

TEST(WorkplaceSplit, RecordRoundTripsAndLastEntryWins) {
  WtFolder f;
  const std::string path = f.Path(wt::kSplitFileName);
  // A missing file is created empty and reads as zeros.
  EXPECT_EQ(wt::LoadWorkplaceSplit(path).WorkplaceOf(10), 0);
  EXPECT_TRUE(wt::FileExists(path));
  ASSERT_TRUE(wt::SaveWorkplaceSplit(path, {{1, 10}, {1, 9}, {12, 300}, {3, 10}}));
  const wt::Bytes b = f.Read(wt::kSplitFileName);
  ASSERT_EQ(b.size(), 500U);
  const platform::ConstByteView bytes{std::span<const std::uint8_t>(b)};
  EXPECT_EQ(bytes.i32(wt::mzsezhr::DEPARTMENT, 1), 10);
  EXPECT_EQ(bytes.i32(wt::mzsezhr::DEPARTMENT, 3), 300);
  EXPECT_EQ(b[400], 1);
  EXPECT_EQ(b[402], 12);
  EXPECT_EQ(b[403], 3);
  const wt::Type_NazUtHmz_obj r = wt::LoadWorkplaceSplit(path);
  EXPECT_EQ(r.WorkplaceOf(10), 3);
  EXPECT_EQ(r.WorkplaceOf(300), 12);
  EXPECT_EQ(r.ToRecord(), b);
  // A file of any other size is no record: zeros.
  f.Write(wt::kSplitFileName, wt::Bytes(499, 7));
  EXPECT_EQ(wt::LoadWorkplaceSplit(path).WorkplaceOf(0x07070707), 0);
}

TEST(WorkplaceSplit, ShorterSaveLeavesNoStalePairsAndOverflowIsRefused) {
  WtFolder f;
  const std::string path = f.Path(wt::kSplitFileName);
  std::vector<wt::TWorkplacePair> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back({static_cast<std::uint8_t>(i % 99 + 1), i});
  ASSERT_TRUE(wt::SaveWorkplaceSplit(path, hundred));
  ASSERT_TRUE(wt::SaveWorkplaceSplit(path, {{5, 1}}));
  const wt::Type_NazUtHmz_obj r = wt::LoadWorkplaceSplit(path);
  EXPECT_EQ(r.WorkplaceOf(1), 5);
  for (int i = 2; i <= 100; ++i) EXPECT_EQ(r.WorkplaceOf(i), 0) << i;
  const wt::Bytes before = f.Read(wt::kSplitFileName);
  hundred.push_back({7, 101});
  EXPECT_FALSE(wt::SaveWorkplaceSplit(path, hundred));
  EXPECT_EQ(f.Read(wt::kSplitFileName), before);
}
