// The master records' positions into the schedule, output-items and
// gross-wage files rebuilt from those files: damaged files refused with
// their message, cancelled records and individual schedule numbers kept,
// and the master file written in one step that never overwrites a record
// another user holds.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthtransfer/ControlTables.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/dazud.h"
#include "records/layouts/vystu.h"
#include "samples/run_fixture.h"
#include "samples/stored_records.h"

using namespace pel;
using namespace pel::payrolldata;
namespace kmen = master::kmen;
using samples::RecordView;

namespace {

// Rebuilds master record positions from small period files that each test writes into its own
// fixture directory. Patch plants known positions in the stored master file, the repair runs, and
// the file is read back, so the first, second and last tests judge what reached the disk. The
// schedule test instead loads a list and looks at the repaired records in memory. The fixture
// shares the data directory and a recording dialog host, whose collected texts are the messages
// the tests compare.
constexpr std::size_t kKmen = 16381;

// Binary mode keeps the bytes exact for whole-file comparisons. A file that cannot be opened reads
// as an empty string, the same as an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // next line reads them.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Output-items records: a header (ID, count, type 0) and its items.
std::string ControlTablesBlock(std::int32_t id, int items) {
  // Six bytes per record, plus one record for the header: two items give 18 bytes, records 0-2, so
  // a block appended after it starts at position 3.
  std::string b(6 * static_cast<std::size_t>(items + 1), '\0');
  platform::ByteView header = RecordView(b, 0, vypoc::vystu::kSize);
  header.set(vypoc::vystu::ID_ZAM, id);
  // The count is a single byte, so a block can state at most 255 items.
  header.set(vypoc::vystu::POCPOL, static_cast<std::uint8_t>(items));
  return b;
}
// Gross-wage records after a label record, by employee ID.
std::string GrossWages(const std::vector<std::int32_t>& ids) {
  // The label takes 18 bytes as record 0, which makes 1 the position of the first gross wage.
  std::string f(18, '\0');
  for (std::int32_t id : ids) {
    std::string r(18, '\0');
    RecordView(r, 0, dazud::kSize).set(dazud::ID_ZAM, id);
    f += r;
  }
  return f;
}

class ControlTables : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 3});
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto employees = samples::RunFixture::three_employees(fixture->options());
    // Clears the third employee's exit date before the period files are written.
    employees[2].exit_day = employees[2].exit_month = employees[2].exit_year = 0;
    fixture->write_period_files(employees);
    dir = fixture->data_dir();
    WriteFile(dir + "MZ_PARAM.LCK", "");
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, because the guard owns the host from then on. It
    // is valid only until TearDown resets the guard.
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    params::ResetCompanyParams();
    guard.reset();
    records::FreeDfdFiles();
  }
  // Sets a field of master record n (1-3) on disk.
  template <typename Set>
  void Patch(int n, Set set) {
    // The whole file is read, one record changed in place and everything written back, so the
    // other records and the file length stay as they were.
    std::string m = ReadFile(dir + "MZ_KMEN.DTA");
    set(MasterAt(m, n));
    WriteFile(dir + "MZ_KMEN.DTA", m);
  }
  // A field of master record n (1-3) on disk.
  std::int32_t StoredI32(int n, const master::Field& f) const {
    std::string m = ReadFile(dir + "MZ_KMEN.DTA");
    return MasterAt(m, n).i32(f);
  }
  std::uint16_t StoredU16(int n, const master::Field& f) const {
    std::string m = ReadFile(dir + "MZ_KMEN.DTA");
    return MasterAt(m, n).u16(f);
  }
  static master::FieldBytes MasterAt(std::string& image, int n) {
    // Record 0 is passed over: records 1-3 begin at bytes 16381, 32762 and 49143. The result works
    // on the caller's string, which must stay alive and unresized while it is used.
    return master::FieldBytes(samples::ImageBytes(image, kKmen * static_cast<std::size_t>(n), kKmen));
  }
  bool Restore() {
    // Dropped before the repair so that it starts without parameters from an earlier step, and
    // again afterwards so that none of its own carry over. The result is kept first, as the second
    // reset comes between the call and the return.
    params::ResetCompanyParams();
    const bool ok = RestoreInputControlTables();
    params::ResetCompanyParams();
    return ok;
  }
  std::string Messages() const { return host->texts(); }

  std::unique_ptr<samples::RunFixture> fixture;
  std::string dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
};

}  // namespace

TEST_F(ControlTables, OutputItemAndGrossWagePositionsFollowTheFiles) {
  // 101 has items at 0, 103 at 3; 102 has none. 102 has gross wages at
  // 4-6 after 103's at 1-3; an unknown employee's record is skipped.
  WriteFile(dir + "MZ_VYSTU.DTA", ControlTablesBlock(101, 2) + ControlTablesBlock(103, 1));
  WriteFile(dir + "MZ_DAZUD.DTA", GrossWages({103, 103, 103, 102, 102, 102, 999}));
  // The planted values 7, 5 and 0 all differ from the expected 0, -1 and 3, so a repair that
  // skipped a record would show.
  Patch(1, [](master::FieldBytes r) { r.set_i32(kmen::VFPOS, 7); });
  Patch(2, [](master::FieldBytes r) { r.set_i32(kmen::VFPOS, 5); });
  Patch(3, [](master::FieldBytes r) { r.set_i32(kmen::VFPOS, 0); });
  ASSERT_TRUE(Restore()) << Messages();
  EXPECT_EQ(Messages(), "");
  EXPECT_EQ(StoredI32(1, kmen::VFPOS), 0);
  // Position 0 is a real place in the output items, where 101's block starts, so "none" has to be
  // -1 here.
  EXPECT_EQ(StoredI32(2, kmen::VFPOS), -1);
  EXPECT_EQ(StoredI32(3, kmen::VFPOS), 3);
  EXPECT_EQ(StoredU16(1, kmen::HFPOS), 0);
  EXPECT_EQ(StoredU16(2, kmen::HFPOS), 4);
  EXPECT_EQ(StoredU16(3, kmen::HFPOS), 1);

  // An employee without items whose VFPOS is 0 is left alone; files that
  // hold only their label or nothing change nothing.
  Patch(2, [](master::FieldBytes r) { r.set_i32(kmen::VFPOS, 0); });
  WriteFile(dir + "MZ_VYSTU.DTA", ControlTablesBlock(101, 2) + ControlTablesBlock(103, 1));
  // Only the label is left, yet the positions 4 and 1 found by the first run must survive. The
  // image below is taken after the patch and so includes them.
  WriteFile(dir + "MZ_DAZUD.DTA", GrossWages({}));
  const std::string before = ReadFile(dir + "MZ_KMEN.DTA");
  ASSERT_TRUE(Restore()) << Messages();
  EXPECT_EQ(ReadFile(dir + "MZ_KMEN.DTA"), before);
}

TEST_F(ControlTables, FilesOfTheWrongSizeStopTheRepairAndChangeNothing) {
  struct Case {
    const char* what;
    std::string vystu, dazud;  // "-" no file
    bool ok;
    const char* message;
  };
  // The sizes are tested against the record lengths: 600 is 100 x 6, 601 leaves one byte over, and
  // the cut gross wages have 18 + 18 + 3 = 39 bytes, three more than two records.
  const Case cases[] = {
      {"600 bytes of output items", std::string(600, '\0'), "-", true, ""},
      {"601 bytes of output items", std::string(601, '\0'), "-", false,
       "Soubor výstupních položek není regulérní soubor - nesprávná velikost"},
      {"gross wages cut short", "-", GrossWages({101}) + "abc", false,
       "Soubor hrubých mezd není regulérní soubor - nesprávná velikost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Removing a file that does not exist is no error, so each case starts without either file,
    // whatever the previous one wrote.
    std::filesystem::remove(dir + "MZ_VYSTU.DTA");
    std::filesystem::remove(dir + "MZ_DAZUD.DTA");
    if (std::string(c.vystu) != "-") WriteFile(dir + "MZ_VYSTU.DTA", c.vystu);
    if (std::string(c.dazud) != "-") WriteFile(dir + "MZ_DAZUD.DTA", c.dazud);
    // A planted position makes a half-done repair visible: the cut gross-wage file still has 101
    // at position 1, so a run that carried on would have replaced the 9.
    Patch(1, [](master::FieldBytes r) { r.set_u16(kmen::HFPOS, 9); });
    const std::string before = ReadFile(dir + "MZ_KMEN.DTA");
    // The host collects messages across cases; without this a refusal from an earlier case could
    // satisfy a later one.
    host->clear();
    EXPECT_EQ(Restore(), c.ok);
    EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
    if (!c.ok) {
      EXPECT_EQ(ReadFile(dir + "MZ_KMEN.DTA"), before);
    }
  }
}

TEST_F(ControlTables, SchedulePositionsOfSharedAndIndividualSchedules) {
  // Shared schedules lie at the position of their number, which is how
  // the program stores KALPOS for them; an individual schedule (100-199) is
  // found by the employee's ID and keeps its number. Cancelled records and
  // those the computation does not process are left alone.
  struct Case {
    const char* what;
    std::uint8_t schedule;
    std::uint16_t kalpos;
    std::uint8_t cancelled, category;
    std::uint8_t schedule_after;
    std::uint16_t kalpos_after;
  };
  // The first value is the schedule number for a shared schedule and the employee's ID for an
  // individual one, the second tells whether the record is used, the third is its position.
  // Employee 101's schedule 150 is therefore found through {101, 1, 120} and gets position 120.
  const std::vector<TScheduleSlot> schedules = {{5, 1, 5}, {6, 0, 6}, {101, 1, 120}};
  const Case cases[] = {
      {"a shared schedule", 5, 5, 0, 1, 5, 5},
      {"an unused schedule record", 6, 6, 0, 1, 0, 0},
      {"no such schedule", 9, 9, 0, 1, 0, 0},
      {"the individual schedule", 150, 0, 0, 1, 150, 120},
      {"the individual schedule already right", 150, 120, 0, 1, 150, 120},
      {"no schedule at all", 0, 0, 0, 1, 0, 0},
      {"a cancelled record", 9, 9, 1, 1, 9, 9},
      {"not processed", 9, 9, 0, 3, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four fields are set each time, since the record on disk still carries those of the
    // previous case.
    Patch(1, [&](master::FieldBytes r) {
      r.set_u8(kmen::KALENDAR, c.schedule);
      r.set_u16(kmen::KALPOS, c.kalpos);
      r.set_u8(kmen::EINDIKACEZRUSENEVETY, c.cancelled);
      r.set_u8(kmen::KATZPRAC, c.category);
    });
    params::ResetCompanyParams();
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    // A reference into the list, not a copy, so the checks after the repair see the repaired
    // record.
    const master::Type_Kmen_obj& e = *list.FindById(101);
    // Makes sure loading left the planted position alone, so that any later difference comes from
    // the repair.
    ASSERT_EQ(e.m().u16(kmen::KALPOS), c.kalpos);
    bool changed = false;
    ASSERT_TRUE(RepairCalendarPositions(list, schedules, changed));
    EXPECT_EQ(e.m().u8(kmen::KALENDAR), c.schedule_after);
    EXPECT_EQ(e.m().u16(kmen::KALPOS), c.kalpos_after);
    // The flag must be set exactly when a field differs: 150 at 0 moves to 120 and counts as a
    // change, 150 already at 120 does not.
    EXPECT_EQ(changed, c.schedule_after != c.schedule || c.kalpos_after != c.kalpos);
  }
}

TEST_F(ControlTables, ARecordAnotherUserHoldsStopsTheRepairAndTheFileStaysAsItWas) {
  WriteFile(dir + "MZ_VYSTU.DTA", ControlTablesBlock(101, 2) + ControlTablesBlock(103, 1));
  // Gives the repair something to write, as 101's items start at 0 and not at 7.
  Patch(1, [](master::FieldBytes r) { r.set_i32(kmen::VFPOS, 7); });
  base::SetNetworkLockingOn(true);
  (void)params::CompanyParams();
  // A second list in the same process plays the other user. It must stay alive, with its lock,
  // until the repair has run.
  master::TExtObjectListKmen other;
  ASSERT_EQ(other.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(other.LockForChange(*other.RecordAt(0), false), base::TReadLockResult::Read);
  // Taken after the lock, so that anything locking itself might write is already part of the
  // image.
  const std::string before = ReadFile(dir + "MZ_KMEN.DTA");
  host->clear();
  // Called directly and not through Restore, which would drop the company parameters loaded above.
  EXPECT_FALSE(RestoreInputControlTables());
  EXPECT_FALSE(host->entries().empty());
  EXPECT_EQ(ReadFile(dir + "MZ_KMEN.DTA"), before);
  base::SetNetworkLockingOn(false);
}
