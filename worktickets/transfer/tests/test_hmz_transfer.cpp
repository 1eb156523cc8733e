/*
 * Runs the transfer that merges the workplaces' gross-wage files into one period file, and the
 * clearing that undoes it, against real files in a temporary period. The fixture writes three
 * employees, two workplace files and their session files. The tests then read back the merged
 * bytes, the positions in the master file and the messages shown. A successful transfer replaces
 * personal numbers with employee IDs and points each employee at his first merged record, while a
 * refused one must leave the positions as they were.
 */
#include <gtest/gtest.h>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/files/S_Soubor.h"
#include "platform/bytes/record.h"
#include "records/layouts/dazud.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/files/report_set.h"
#include "worktickets/transfer/hmz_transfer.h"

namespace pel::worktickets {
namespace hmz_transfer_tests {

using testing::Append;
namespace dazud = payrolldata::dazud;

const TPayrollPeriod kMay{3, 2026, 5, 'I'};

// The merged file is expected to begin with this same label, so one helper serves for input and
// expectation. Another month makes a workplace file that does not belong to kMay.
Bytes Label(std::uint8_t month = 5) {
  Bytes l = MakeLabelRecord({3, 2026, month, false}, 18, 'H');
  l[6] = 6;
  return l;
}

// A header record (kind byte 1) and one piece-wage detail per employee.
Bytes Group(std::int32_t personal_number, std::int32_t crowns) {
  // The number goes into both records because the transfer rewrites both: Group(102, 500) on input
  // must come out equal to Group(12, 500). POCETVET is 1 for the single detail that follows.
  platform::ByteRecord<dazud::kSize> h;
  h.set(dazud::OSCIS, personal_number);
  h.set(dazud::POCETVET, std::uint16_t{1});
  h.set(dazud::PRACLIST, std::uint8_t{1});
  platform::ByteRecord<dazud::kSize> d;
  d.set(dazud::OSCIS, personal_number);
  d.set(dazud::DRUHMZDY, std::uint8_t{10});
  d.set(dazud::KCS, crowns);
  Bytes group(h.Bytes().begin(), h.Bytes().end());
  Append(group, Bytes(d.Bytes().begin(), d.Bytes().end()));
  return group;
}

struct WtPeriodWithWorkplaces : ::testing::Test {
  void SetUp() override {
    files.WriteParam();
    // The old positions 9 and 4 are deliberately not 0 and match no result of the transfer, so a
    // test can tell untouched from reset or newly set.
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 9},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 4},
                       {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"}});
    // Petr (102) stands in the first workplace and Jan (101) in the second, so the merged order
    // differs from the order of the master file.
    Bytes w1 = Label();
    Append(w1, Group(102, 500));
    Append(w1, Group(999, 700));  // nobody has this personal number
    Bytes w2 = Label();
    Append(w2, Group(101, 300));
    Write("MZ_HMZ01.DTA", w1);
    Write("MZ_HMZ02.DTA", w2);
    Bytes s;
    platform::ByteRecord<hmzses::kSize> line;
    line.set(hmzses::EMPLOYEE, 101);
    Append(s, Bytes(line.Bytes().begin(), line.Bytes().end()));
    Write("HMZ_SE01.DTA", s);
    Write("HMZ_SE02.DTA", {});
  }
  void Write(const std::string& name, const Bytes& bytes) { WriteWholeFile(files.path(name), bytes); }
  std::uint16_t HfPosOnDisk(int record) {
    // The position is two bytes, low byte first. Record 1 is the first employee written in SetUp.
    const auto r = files.ReadRecord("MZ_KMEN.DTA", static_cast<int>(master::kmen::kSize), record);
    return static_cast<std::uint16_t>(r[master::kmen::HFPOS.offset] | (r[master::kmen::HFPOS.offset + 1] << 8));
  }

  testsupport::PeriodFilesFixture files{{.month = 5, .plant = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5, .plant = 3}};
  // Installing needs the period built above it. Members are destroyed in reverse order, so the
  // installation ends before the period and the files go.
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  testing::WtFolder messages;
};

TEST_F(WtPeriodWithWorkplaces, WtTransferPointsEveryEmployeeAtHisFirstRecord) {
  const auto loaded = LoadedWorkplaces(PeriodDataFolder());
  ASSERT_EQ(loaded.size(), 2u);
  ASSERT_EQ(TransferWorkplacesStepwise(loaded, kMay, true, nullptr), TTransferOutcome::Done) << messages.Messages();
  const Bytes merged = ReadWholeFile(files.path("MZ_DAZUD.DTA")).value();
  Bytes expected = Label();
  // The expected groups carry the IDs 12 and 11. The group of 999 is missing altogether, and the
  // check for empty messages below shows that dropping it is silent.
  Bytes petr = Group(12, 500);
  Bytes jan = Group(11, 300);
  Append(expected, petr);
  Append(expected, jan);
  EXPECT_EQ(merged, expected);
  EXPECT_EQ(HfPosOnDisk(1), 3);  // Jan behind Petr's two records
  // Positions count the records behind the label from 1: Petr has 1 and 2, so Jan starts at 3. An
  // employee without records gets 0.
  EXPECT_EQ(HfPosOnDisk(2), 1);
  EXPECT_EQ(HfPosOnDisk(3), 0);
  const Bytes sessions = ReadWholeFile(files.path("HMZ_SES.DTA")).value();
  // One session record in all, as the second workplace's session file is empty; its employee
  // changes from 101 to 11.
  ASSERT_EQ(sessions.size(), 42u);
  EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(sessions)).i32(hmzses::EMPLOYEE), 11);
  EXPECT_EQ(messages.Messages(), "");
}

TEST_F(WtPeriodWithWorkplaces, WtTransferRefusesOutsideStateInAndKeepsAWrongPeriodOut) {
  const auto loaded = LoadedWorkplaces(PeriodDataFolder());
  // The period is the same as in the successful transfer, so it is the flag alone that causes this
  // refusal.
  EXPECT_EQ(TransferWorkplacesStepwise(loaded, kMay, false, nullptr), TTransferOutcome::GrossWagesNotMerged);
  EXPECT_EQ(messages.Messages(), kStateInOnlyMessage);
  EXPECT_FALSE(FileExists(files.path("MZ_DAZUD.DTA")));

  Bytes april = Label(4);
  Append(april, Group(103, 100));
  Write("MZ_HMZ03.DTA", april);
  Write("HMZ_SE03.DTA", {});
  // The workplaces are loaded again because the earlier list was taken before the third one was
  // written. One label of April stops the whole merge, although the other two files fit.
  EXPECT_EQ(TransferWorkplacesStepwise(LoadedWorkplaces(PeriodDataFolder()), kMay, true, nullptr),
            TTransferOutcome::GrossWagesNotMerged);
  EXPECT_FALSE(FileExists(files.path("MZ_DAZUD.DTA")));
  EXPECT_EQ(HfPosOnDisk(1), 9);
  EXPECT_EQ(HfPosOnDisk(2), 4);
}

}  // namespace hmz_transfer_tests
}  // namespace pel::worktickets

namespace pel::worktickets {
namespace hmz_transfer_tests {

// Clearing the hand-over resets every position first, under the master
// file's lock: while another user holds the master file nothing changes.
TEST_F(WtPeriodWithWorkplaces, ClearingResetsEveryPositionAndRemovesTheHandOver) {
  Write("MZ_DAZUD.DTA", Label());
  Write("HMZ_SES.DTA", Bytes(42, 1));
  // The switch outlives this test, so the former value is kept and put back at the end.
  const bool locking = base::IsNetworkLockingOn();
  base::SetNetworkLockingOn(true);
  {
    master::TExtObjectListKmen other;
    ASSERT_EQ(other.Load(nullptr), core::LoadResult::Loaded);
    other.OpenForWrite();
    ASSERT_TRUE(other.FileStream()->LockWholeFile());
    // This call asks for the session file to be removed too. That file is still there at the end
    // of the test, so the refusal spared it as well.
    EXPECT_FALSE(ClearTransferredData(nullptr, true));
    EXPECT_EQ(messages.Messages(),
              "Chyba, nelze pracovat se soubory hmezd, jiný uživatel právě edituje kmenové položky.");
    EXPECT_TRUE(FileExists(files.path("MZ_DAZUD.DTA")));
    EXPECT_EQ(HfPosOnDisk(1), 9);
    other.FileStream()->UnlockAll();
  }
  // The other user's lock is released and its object gone by now, so the same clearing succeeds.
  EXPECT_TRUE(ClearTransferredData(nullptr, false));
  EXPECT_EQ(HfPosOnDisk(1), 0);
  EXPECT_EQ(HfPosOnDisk(2), 0);
  EXPECT_FALSE(FileExists(files.path("MZ_DAZUD.DTA")));
  EXPECT_TRUE(FileExists(files.path("HMZ_SES.DTA")));  // not asked for
  base::SetNetworkLockingOn(locking);
}

}  // namespace hmz_transfer_tests
}  // namespace pel::worktickets
