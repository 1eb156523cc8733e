// The gross-wage hand-over file of the period: its stream's record locks
// and label, the items of an employee's group, and the merge of the holiday
// records that rewrites the file and points the master records at the
// groups' new places.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "payrolldata/grosswages/U_HrubeMzdy.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

std::string Header(std::int32_t key, std::uint16_t details, std::int32_t norm_hours = 0) {
  std::string r(18, '\0');
  std::memcpy(r.data(), &key, 4);
  std::memcpy(r.data() + 4, &details, 2);
  r[7] = 1;
  std::memcpy(r.data() + 8, &norm_hours, 4);
  return r;
}

std::string Detail(std::int32_t key, std::uint8_t kind, std::int32_t crowns, std::int32_t hundredths,
                   std::int32_t centre = 0) {
  std::string r(18, '\0');
  std::memcpy(r.data(), &key, 4);
  r[4] = static_cast<char>(kind);
  std::memcpy(r.data() + 6, &crowns, 4);
  std::memcpy(r.data() + 10, &hundredths, 4);
  std::memcpy(r.data() + 14, &centre, 4);
  return r;
}

std::string Label() {
  std::string r(18, '\0');
  r[1] = 3;
  r[2] = 26;
  r[3] = 5;
  r[4] = 18;
  r[6] = 6;
  r[7] = 'H';
  r[12] = 'I';
  return r;
}

struct GrossWageGroups : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    files.WriteParam();
    files.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .hfpos = 1},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .hfpos = 7},
                       {.id = 13, .oscis = 103, .name = "ČERNÁ EVA", .hfpos = 8}});
  }
  void WriteFile(const std::string& bytes) {
    std::ofstream(files.path("MZ_DAZUD.DTA"), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string ReadFile() {
    std::ifstream in(files.path("MZ_DAZUD.DTA"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::uint16_t HfPosOnDisk(int record) {
    const auto r = files.ReadRecord("MZ_KMEN.DTA", static_cast<int>(master::kmen::kSize), record);
    return static_cast<std::uint16_t>(r[master::kmen::HFPOS.offset] | (r[master::kmen::HFPOS.offset + 1] << 8));
  }

  testsupport::PeriodFilesFixture files{{.month = 5, .plant = 3}};
  testsupport::TestCompanyPeriod period{{.year = 2026, .month = 5, .plant = 3}};
  std::unique_ptr<params::ScopedCompanyPeriod> installed = period.Install();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

TEST_F(GrossWageGroups, HolidayRecordsMergeAndTheFileIsWrittenBackWithTheMasterLinks) {
  // Jan: three holiday records around a piece wage; Petr: a header without
  // details; Eva: one holiday record only.
  const std::string jan = Header(11, 4) + Detail(11, 52, 100, 800, 5) + Detail(11, 10, 1000, 1000, 5) +
                          Detail(11, 52, 200, 1600, 5) + Detail(11, 52, 50, 400, 6);
  const std::string petr = Header(12, 0);
  const std::string eva = Header(13, 1) + Detail(13, 52, 70, 700);
  WriteFile(Label() + jan + petr + eva);

  ASSERT_TRUE(ConsolidateGrossWageFile(nullptr)) << host->texts();

  const std::string merged_jan =
      Header(11, 2) + Detail(11, 10, 1000, 1000, 5) + Detail(11, 52, 350, 2800, 6);
  // Reverse order of the groups; the group without details is gone.
  EXPECT_EQ(ReadFile(), Label() + eva + merged_jan);
  EXPECT_EQ(HfPosOnDisk(1), 3);  // Jan behind Eva's two records
  EXPECT_EQ(HfPosOnDisk(2), 7);  // Petr has no group any more: left as it was
  EXPECT_EQ(HfPosOnDisk(3), 1);
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

TEST_F(GrossWageGroups, NothingToMergeLeavesTheFileAlone) {
  const struct Case {
    const char* what;
    std::string file;
  } cases[] = {
      {"only the label", Label()},
      // One group is never consolidated, however many holiday records it has.
      {"one group", Label() + Header(11, 2) + Detail(11, 52, 100, 800) + Detail(11, 52, 200, 1600)},
      {"single holiday records", Label() + Header(11, 1) + Detail(11, 52, 100, 800) + Header(13, 1) +
                                     Detail(13, 52, 10, 100)},
  };
  for (const Case& c : cases) {
    WriteFile(c.file);
    EXPECT_TRUE(ConsolidateGrossWageFile(nullptr)) << c.what;
    EXPECT_EQ(ReadFile(), c.file) << c.what;
    EXPECT_EQ(HfPosOnDisk(1), 1) << c.what;
  }
  // No file: nothing to do.
  fs::remove(files.path("MZ_DAZUD.DTA"));
  EXPECT_TRUE(ConsolidateGrossWageFile(nullptr));
  EXPECT_FALSE(fs::exists(files.path("MZ_DAZUD.DTA")));
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

TEST_F(GrossWageGroups, AMasterFileInAnotherUsersHandsStopsTheRewriteBeforeAnyChange) {
  const std::string file = Label() + Header(11, 2) + Detail(11, 52, 100, 800) + Detail(11, 52, 200, 1600) +
                           Header(13, 1) + Detail(13, 10, 10, 100);
  WriteFile(file);
  auto other = master::TKmenStream::CreateWithSecondFile(files.path("MZ_KMEN.DTA"));
  ASSERT_TRUE(other->LockWholeFile());
  EXPECT_FALSE(ConsolidateGrossWageFile(nullptr));
  EXPECT_EQ(host->texts().find("Chyba,nelze přihrát dazud, jiný uživatel právě edituje kmenové položky.") !=
                std::string::npos,
            true)
      << host->texts();
  EXPECT_EQ(ReadFile(), file);
  other.reset();
  host->clear();
  EXPECT_TRUE(ConsolidateGrossWageFile(nullptr)) << host->texts();
  EXPECT_EQ(ReadFile(), Label() + Header(13, 1) + Detail(13, 10, 10, 100) + Header(11, 1) +
                            Detail(11, 52, 300, 2400));
  EXPECT_EQ(HfPosOnDisk(1), 3);
  EXPECT_EQ(HfPosOnDisk(3), 1);
}

TEST_F(GrossWageGroups, RowItemsReadBothFormsOfTheRecord) {
  WriteFile(Label() + Header(11, 1, 1234) + Detail(11, 52, 350, 2800, 6));
  TExtObjectListHrubeMzdyZam list;
  ASSERT_TRUE(list.LoadFromFile(files.path("MZ_DAZUD.DTA")));
  THrubeMzdyZam* g = list.FindById(11);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(list.FindById(12), nullptr);
  const struct Case {
    int row;
    const char* key;
    const char* text;
    double value;
  } cases[] = {
      {0, "Hm000", "11", 11},     {0, "Hm001", "1", 1},       {0, "Hm003", "1", 1},
      {0, "Hm004", "  12.34", 12.34}, {1, "Hm009", "52", 52},  {1, "Hm011", "350", 350},
      {1, "Hm012", "28.00", 28},  {1, "Hm013", "6", 6},       {1, "Hm005", "52", 52},
      {1, "Hm008", "6", 6},       {2, "Hm011", "", 0},        {1, "Hm099", "", 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    std::string text = "x";
    EXPECT_FALSE(g->GetRowItemByKey(c.row, c.key, 0, value, text));
    EXPECT_EQ(text, c.text) << c.row << " " << c.key;
    EXPECT_DOUBLE_EQ(value, c.value) << c.row << " " << c.key;
  }
  g->SumAmountAndHours(false);
  EXPECT_EQ(g->AmountTotal, 350);
  EXPECT_DOUBLE_EQ(g->HoursTotal, 28.0);
  core::TObjectList groups(false);
  groups.AddRef(g);
  auto all = CollectDetailRecords(groups);
  ASSERT_EQ(all->RecordCount(), 1);
  EXPECT_EQ(all->RecordAt(0), g->RecordAt(1));
  // A second load lets the file go and keeps what was loaded.
  EXPECT_TRUE(list.LoadFromFile(files.path("MZ_DAZUD.DTA")));
  EXPECT_EQ(list.FileStream(), nullptr);
  EXPECT_EQ(list.Count(), 1);
}

TEST_F(GrossWageGroups, RecordLocksOfTheStream) {
  WriteFile(Label() + Header(11, 1) + Detail(11, 52, 350, 2800));
  auto mine = THrubeMzdyStream::CreateForUpdate(files.path("MZ_DAZUD.DTA"), 0);
  // A reader can take no lock: it sees a record as another user's.
  auto theirs = THrubeMzdyStream::CreateForRead(files.path("MZ_DAZUD.DTA"), 0);
  TVetaHrubychMezd r{};
  // Writing with unlock what was never locked would overwrite another's change.
  EXPECT_FALSE(mine->WriteRecord(r.Bytes(), 2, true));
  EXPECT_EQ(host->entries().back().message.text, "Nastaveno \"Odemknout\" a není zamknuto");
  ASSERT_EQ(mine->ReadRecordLocked(r.Bytes(), 2, true), TReadLockResult::Read);
  EXPECT_EQ(r.KCS(), 350);
  host->clear();
  TVetaHrubychMezd seen{};
  EXPECT_EQ(theirs->ReadRecordLocked(seen.Bytes(), 2, true), TReadLockResult::ReadButLocked);
  EXPECT_EQ(seen.KCS(), 350);
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.caption, "Nelze \"zamknout\"");
  r.SetKCS(400);
  EXPECT_TRUE(mine->WriteRecord(r.Bytes(), 2, true));
  EXPECT_FALSE(mine->IsRecordLocked(2));
  mine.reset();
  auto later = THrubeMzdyStream::CreateForUpdate(files.path("MZ_DAZUD.DTA"), 0);
  EXPECT_EQ(later->ReadRecordLocked(seen.Bytes(), 2, true), TReadLockResult::Read);
  EXPECT_EQ(seen.KCS(), 400);
}

TEST_F(GrossWageGroups, TheLabelCarriesKindHAndItsByteSix) {
  WriteFile(std::string(18, '\0'));
  auto s = THrubeMzdyStream::CreateForUpdate(files.path("MZ_DAZUD.DTA"), 0);
  ASSERT_TRUE(s->WriteFileLabel('H', false));
  s.reset();
  const std::string label = ReadFile().substr(0, 18);
  EXPECT_EQ(label[7], 'H');
  EXPECT_EQ(label[6], 6);
  EXPECT_EQ(label[4], 18);
  EXPECT_EQ(label[1], 3);
  EXPECT_EQ(label[3], 5);
}

}  // namespace
