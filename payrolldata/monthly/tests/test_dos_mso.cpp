// The month's input per employee: counting and compacting entries, the
// check against the master file, locked reads and refused unlocking
// writes, the deviation kinds and the variable names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/monthly/U_DosMSO.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/CompanyFixture.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

void Use(std::span<std::uint8_t> record, int group, int position, std::int32_t id, std::uint16_t code) {
  const std::size_t at = (group - 1) * 22 * 29 + (position - 1) * 29;
  platform::le::put_i32(record.data() + at, id);
  platform::le::put_u16(record.data() + at + 15, code);
}

void write_file(const std::string& path, std::size_t header, std::size_t records, std::size_t length) {
  std::vector<std::uint8_t> b(header + records * length, 0);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

struct MonthlyItems : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    dir = company.period_data_dir();
  }
  void TearDown() override { installed.reset(); }
  std::string last() const { return host->entries().empty() ? "" : host->entries().back().message.text; }
  testsupport::CompanyFixture company{{.company = 2, .month = 4}};
  testsupport::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<params::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string dir;
};

}  // namespace

TEST(MonthlyRecord, CountingAndCompactingEntries) {
  TMonthlyFileRecord r{};
  for (int p : {1, 2, 5}) Use(r, 2, p, 10, 30);
  Use(r, 3, 4, 10, 7);
  Use(r, 3, 9, 10, 8);
  Use(r, 1, 3, 10, 0);  // no code: unused
  int first_free = -1;
  EXPECT_EQ(CountMonthlyItemEntries(r, 1, first_free), 3);
  EXPECT_EQ(first_free, 3);
  EXPECT_EQ(CountMonthlyItemEntries(r, 4, first_free), 5);
  EXPECT_EQ(first_free, 0);
  EXPECT_EQ(CountMonthlyItemEntries(r, 5, first_free), 0);
  TMonthlyFileRecord full{};
  for (int p = 1; p <= 22; ++p) Use(full, 3, p, 1, 1);
  EXPECT_EQ(CountMonthlyItemEntries(full, 2, first_free), 22);
  EXPECT_EQ(first_free, 23);

  TDosMSORecord memory{};
  CompactMonthlyRecordForMemory(r, memory);
  Type_DosMSO_obj o(memory);
  EXPECT_EQ(platform::le::get_u16(o.Entry(3, 1).data() + 15), 7);
  EXPECT_EQ(platform::le::get_u16(o.Entry(3, 2).data() + 15), 8);
  for (int p = 3; p <= 22; ++p) EXPECT_TRUE(IsEmptyMonthlyItemEntry(o.Entry(3, p))) << p;
  EXPECT_TRUE(IsEmptyMonthlyItemEntry(o.Entry(1, 1)));
}

TEST_F(MonthlyItems, TheFileMustMatchTheMasterFile) {
  EXPECT_TRUE(CheckMonthlyItemsMatchMaster());  // neither exists
  write_file(dir + "MZ_KMEN.DTA", 0, 100, 16381);
  EXPECT_FALSE(CheckMonthlyItemsMatchMaster());
  EXPECT_EQ(last(), "Soubor měsíčních položek neexistuje a soubor kmene ano");
  write_file(dir + "MZ_MESP.DTA", 29, 100, 1914);
  EXPECT_FALSE(CheckMonthlyItemsMatchMaster());
  EXPECT_EQ(last(), "Soubor kmene má jinou velikost než soubor měsíčních položek\r100 <> 101");
  write_file(dir + "MZ_MESP.DTA", 29, 99, 1914);
  EXPECT_TRUE(CheckMonthlyItemsMatchMaster());
  write_file(dir + "MZ_MESP.DTA", 0, 0, 0);
  EXPECT_TRUE(CheckMonthlyItemsMatchMaster());
  EXPECT_FALSE(std::filesystem::exists(dir + "MZ_MESP.DTA"));
  write_file(dir + "MZ_MESP.DTA", 0, 0, 0);
  EXPECT_TRUE(RelabelMonthlyItemsFile(true));
  EXPECT_FALSE(std::filesystem::exists(dir + "MZ_MESP.DTA"));
  write_file(dir + "MZ_MESP.DTA", 29, 2, 1914);
  EXPECT_TRUE(RelabelMonthlyItemsFile(true));
  std::ifstream in(dir + "MZ_MESP.DTA", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(bytes.size(), 29u + 2 * 1914);
  EXPECT_EQ(bytes[7], 'M');
}

TEST_F(MonthlyItems, LockedRecordsBetweenTwoUsersAndRefusedUnlockingWrites) {
  write_file(dir + "MZ_MESP.DTA", 29, 3, 1914);
  TExtObjectListDosMSO list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  Type_DosMSO_obj* second = list.FindByRecordNumber(2);
  ASSERT_TRUE(second);
  EXPECT_EQ(list.GetItem(3), nullptr);
  EXPECT_EQ(last(), "Počet prvků \"EOLDosMSO\" je menší než hledaný Index: 2 < 3");

  // Writing with unlock what was never locked is refused.
  Use(second->Entry(2, 1), 1, 1, 55, 12);
  EXPECT_FALSE(list.Stream()->WriteRecord(*second, true));
  EXPECT_EQ(last(), "Nastaveno \"Odemknout\" a není zamknuto");

  TDosMSOstream mine(dir + "MZ_MESP.DTA"), theirs(dir + "MZ_MESP.DTA");
  Type_DosMSO_obj a, b;
  ASSERT_EQ(mine.ReadRecord(a, 2, true), TMonthlyReadResult::Read);
  EXPECT_EQ(theirs.ReadRecord(b, 2, true), TMonthlyReadResult::ReadButLocked);
  EXPECT_EQ(host->entries().back().message.caption, "Nelze \"zamknout\"");
  Use(a.Entry(2, 1), 1, 1, 55, 12);
  EXPECT_TRUE(mine.WriteRecord(a, true));
  ASSERT_EQ(theirs.ReadRecord(b, 2, true), TMonthlyReadResult::Read);
  EXPECT_EQ(platform::le::get_i32(b.Entry(2, 1).data()), 55);
  EXPECT_FALSE(MonthlyItemsFileExists(7));
}

TEST(DeviationKinds, TableEntriesAndTheirTexts) {
  std::array<TDeviationKind, kDeviationKinds> table{};
  table[0] = {1, "Mateřská", "Mateřská dovolená"};
  table[27] = {1021, "Neplacené volno hodinové dlouhé", "Hodinové neplacené volno"};
  for (int i = 1; i < kDeviationKinds; ++i)
    if (table[i].code == 0) table[i].code = static_cast<std::int16_t>(i < 27 ? i + 1 : 1000 + i - 6);
  SetDeviationKindTable(table);
  TExtObjectListOdchylky list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 74);
  EXPECT_EQ(list.GetItem(0)->GetAbbreviation(), "C: Mateřská");
  Type_Odchylka_obj* hourly = list.FindByCode(1021);
  ASSERT_TRUE(hourly);
  EXPECT_EQ(hourly->ItemText("VOdK"), "21");
  EXPECT_EQ(hourly->GetAbbreviation(), "H: Neplacené volno hodi");
  EXPECT_EQ(DeviationKindTable()[27].short_name, "Neplacené volno hodi");  // 20 characters
  EXPECT_FALSE(hourly->IsDayKind());
  EXPECT_EQ(hourly->ItemText("Nic"), "");
  EXPECT_TRUE(IsDeviationScheduleChecked(1021, 7));
  EXPECT_FALSE(IsDeviationScheduleChecked(1021, 6));
  EXPECT_TRUE(IsDeviationScheduleChecked(1045, 0));
  EXPECT_EQ(HourItemIndex("h_Dovolena"), 9);
  EXPECT_EQ(HourItemIndex("h_dovolena"), 0);
  EXPECT_EQ(CalendarDayItemIndex("KD_Rezerva60"), 60);
  EXPECT_EQ(WorkingDayItemIndex("pd_DnyFreeDays"), 60);
  SetDeviationKindTable({});
}
