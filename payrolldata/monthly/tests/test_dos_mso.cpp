// The month's input per employee: counting and compacting entries, the
// check against the master file, locked reads and refused unlocking
// writes, the deviation kinds and the variable names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "core/text/utf8.h"
#include "payrolldata/monthly/month_input_file.h"
#include "platform/bytes/record.h"
#include "records/layouts/dosmso.h"
#include "records/layouts/mesp.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// Entry (group, position) of a block, or the entry itself as (1, 1).
void Use(std::span<std::uint8_t> record, int group, int position, std::int32_t id, std::uint16_t code) {
  // Group and position count from 1. Just the id and the code are written, so other fields of the
  // entry keep their content.
  platform::ByteView entry(platform::ByteView(record).writable_bytes(dosmso::POLOZKA, group, position));
  entry.set(mesp::ID_ZAM, id);
  entry.set(mesp::KOD, code);
}
// Gives typed reading of an entry's bytes in place, so the record behind the span must outlive the
// view.
platform::ConstByteView EntryFields(std::span<std::uint8_t> entry) {
  return platform::ConstByteView(std::span<const std::uint8_t>(entry));
}

// Writes zeros only, for checks that go by file sizes. With 0 for the header and the records the
// file exists but is empty.
void write_file(const std::string& path, std::size_t header, std::size_t records, std::size_t length) {
  std::vector<std::uint8_t> b(header + records * length, 0);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Installs the period and the recording dialog host for each test, so that refusals can be checked
// by the message they show.
struct MonthlyItems : ::testing::Test {
  void SetUp() override {
    // Records are locked as a multi-user installation locks them, whatever
    // an earlier test of the process left switched.
    base::SetNetworkLockingOn(true);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    dir = company.period_data_dir();
  }
  void TearDown() override { installed.reset(); }
  // The latest message shown, or an empty string before the first one. A call that shows nothing
  // leaves the previous text here, so it proves a message only right after a call that is expected
  // to give one.
  std::string last() const { return host->entries().empty() ? "" : host->entries().back().message.text; }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string dir;
};

}  // namespace

TEST(MonthlyRecord, CountingAndCompactingEntries) {
  TMonthlyFileRecord r{};
  // Leaves a gap at positions 3 and 4, so that the number of used entries and the first free
  // position can be told apart.
  for (int p : {1, 2, 5}) Use(r, 2, p, 10, 30);
  Use(r, 3, 4, 10, 7);
  Use(r, 3, 9, 10, 8);
  Use(r, 1, 3, 10, 0);  // no code: unused
  int first_free = -1;
  // The group argument counts from 0 here, unlike in Use: 1 means the entries put into group 2.
  // Positions 1, 2 and 5 are used, so the count is 3 and the first free position is also 3.
  EXPECT_EQ(CountMonthlyItemEntries(r, 1, first_free), 3);
  EXPECT_EQ(first_free, 3);
  // Argument 4 counts over the groups together: 3 in group 2 and 2 in group 3. The entry in group
  // 1 has an id but no code and adds nothing. No free position is given then, hence 0.
  EXPECT_EQ(CountMonthlyItemEntries(r, 4, first_free), 5);
  EXPECT_EQ(first_free, 0);
  // An argument beyond the known ones counts nothing.
  EXPECT_EQ(CountMonthlyItemEntries(r, 5, first_free), 0);
  TMonthlyFileRecord full{};
  for (int p = 1; p <= 22; ++p) Use(full, 3, p, 1, 1);
  EXPECT_EQ(CountMonthlyItemEntries(full, 2, first_free), 22);
  // A full group answers one past its last position, so a caller must compare the result with 22
  // before writing there.
  EXPECT_EQ(first_free, 23);

  TDosMSORecord memory{};
  // Compacting closes the gaps within a group and keeps the order: codes 7 and 8 move from
  // positions 4 and 9 to 1 and 2, and the positions behind them are empty.
  CompactMonthlyRecordForMemory(r, memory);
  Type_DosMSO_obj o(memory);
  EXPECT_EQ(EntryFields(o.Entry(3, 1)).u16(mesp::KOD), 7);
  EXPECT_EQ(EntryFields(o.Entry(3, 2)).u16(mesp::KOD), 8);
  for (int p = 3; p <= 22; ++p) EXPECT_TRUE(IsEmptyMonthlyItemEntry(o.Entry(3, p))) << p;
  // The entry with an id but no code is not carried over to the front of its group.
  EXPECT_TRUE(IsEmptyMonthlyItemEntry(o.Entry(1, 1)));
}

TEST_F(MonthlyItems, TheFileMustMatchTheMasterFile) {
  EXPECT_TRUE(CheckMonthlyItemsMatchMaster());  // neither exists
  // The master file is given without a separate header, because its label takes up the first of
  // the 100 records.
  write_file(dir + "MZ_KMEN.DTA", 0, 100, 16381);
  EXPECT_FALSE(CheckMonthlyItemsMatchMaster());
  EXPECT_EQ(last(), "Soubor měsíčních položek neexistuje a soubor kmene ano");
  write_file(dir + "MZ_MESP.DTA", 29, 100, 1914);
  EXPECT_FALSE(CheckMonthlyItemsMatchMaster());
  // The label of the monthly file counts as one record too, so 100 blocks make 101 against the
  // master's 100. With 99 blocks below, both sides are 100.
  EXPECT_EQ(last(), "Soubor kmene má jinou velikost než soubor měsíčních položek\r100 <> 101");
  write_file(dir + "MZ_MESP.DTA", 29, 99, 1914);
  EXPECT_TRUE(CheckMonthlyItemsMatchMaster());
  // A file of zero length, without even a label, is deleted by the check, which then answers true
  // although the master file is there.
  write_file(dir + "MZ_MESP.DTA", 0, 0, 0);
  EXPECT_TRUE(CheckMonthlyItemsMatchMaster());
  EXPECT_FALSE(std::filesystem::exists(dir + "MZ_MESP.DTA"));
  write_file(dir + "MZ_MESP.DTA", 0, 0, 0);
  // Relabelling treats an empty file the same way: it is removed and the call succeeds.
  EXPECT_TRUE(RelabelMonthlyItemsFile(true));
  EXPECT_FALSE(std::filesystem::exists(dir + "MZ_MESP.DTA"));
  write_file(dir + "MZ_MESP.DTA", 29, 2, 1914);
  EXPECT_TRUE(RelabelMonthlyItemsFile(true));
  std::ifstream in(dir + "MZ_MESP.DTA", std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  // Relabelling replaces the 29-byte label and leaves the length at 3857 bytes, so the two blocks
  // are neither cut nor moved.
  EXPECT_EQ(bytes.size(), 29u + 2 * 1914);
  EXPECT_EQ(bytes[7], 'M');
  // The label gives the length of the header record the computation checks
  // it by, not the length of an employee's block.
  EXPECT_EQ(bytes[4] | bytes[5] << 8, 29);
}

TEST_F(MonthlyItems, LockedRecordsBetweenTwoUsersAndRefusedUnlockingWrites) {
  write_file(dir + "MZ_MESP.DTA", 29, 3, 1914);
  TExtObjectListDosMSO list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  Type_DosMSO_obj* second = list.FindByRecordNumber(2);
  ASSERT_TRUE(second);

  // Writing with unlock what was never locked is refused.
  Use(second->Entry(2, 1), 1, 1, 55, 12);
  // The list was loaded without locking its records, so there is no lock for the write to release.
  EXPECT_FALSE(list.Stream()->WriteRecord(*second, true));
  EXPECT_EQ(last(), "Nastaveno \"Odemknout\" a není zamknuto");

  // Two streams on the same file stand for two users; the locking switched on in SetUp is what
  // makes them shut each other out.
  TDosMSOstream mine(dir + "MZ_MESP.DTA"), theirs(dir + "MZ_MESP.DTA");
  Type_DosMSO_obj a, b;
  ASSERT_EQ(mine.ReadRecord(a, 2, true), TMonthlyReadResult::Read);
  // The second user still gets the data, but with an answer that tells it apart from a locked
  // read, and a message is shown. Code that goes on to write must therefore test for Read exactly.
  EXPECT_EQ(theirs.ReadRecord(b, 2, true), TMonthlyReadResult::ReadButLocked);
  EXPECT_EQ(host->entries().back().message.caption, "Nelze \"zamknout\"");
  Use(a.Entry(2, 1), 1, 1, 55, 12);
  // Writing with unlock saves the record and releases the lock in one call. The next read proves
  // both: the other stream now gets the lock and finds id 55.
  EXPECT_TRUE(mine.WriteRecord(a, true));
  ASSERT_EQ(theirs.ReadRecord(b, 2, true), TMonthlyReadResult::Read);
  EXPECT_EQ(EntryFields(b.Entry(2, 1)).i32(mesp::ID_ZAM), 55);
}

TEST(DeviationKinds, TableEntriesAndTheirTexts) {
  TExtObjectListOdchylky list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 74);
  EXPECT_EQ(list.GetItem(0)->GetAbbreviation(), "C: Mateřská dovolená");
  Type_Odchylka_obj* hourly = list.FindByCode(1021);
  ASSERT_TRUE(hourly);
  // The short code drops the thousands: 1021 is shown as 21.
  EXPECT_EQ(hourly->ItemText("VOdK"), "21");
  EXPECT_EQ(hourly->GetAbbreviation(), "H: Otcovská hod.");
  EXPECT_FALSE(hourly->IsDayKind());
  // An unknown key gives an empty text.
  EXPECT_EQ(hourly->ItemText("Nic"), "");
  // For 1021 the answer turns on the second argument, no at 6 and yes at 7, while 1045 is checked
  // even at 0.
  EXPECT_TRUE(IsDeviationScheduleChecked(1021, 7));
  EXPECT_FALSE(IsDeviationScheduleChecked(1021, 6));
  EXPECT_TRUE(IsDeviationScheduleChecked(1045, 0));
  EXPECT_EQ(HourItemIndex("h_Dovolena"), 9);
  // Names are matched with their case, and 0 means not found, so valid indexes start at 1.
  EXPECT_EQ(HourItemIndex("h_dovolena"), 0);
  EXPECT_EQ(CalendarDayItemIndex("KD_Rezerva60"), 60);
  EXPECT_EQ(WorkingDayItemIndex("pd_DnyFreeDays"), 60);
}

// The built-in kinds are exactly the codes the monthly input accepts and the
// computation reads: day kinds (the month's walk from DZ to DK) first, then
// the hour kinds, the paid-out holiday and the corrections of past overtime.
TEST(DeviationKinds, BuiltInTableHoldsTheCodesOfTheMonthlyInput) {
  const auto& table = DeviationKindTable();
  std::set<int> expected;
  // Both ends of a range belong to it. The first five ranges give the 27 day kinds and the other
  // six the 47 hour kinds, 74 together; a new kind in the table needs its code here as well.
  const std::pair<int, int> ranges[] = {{1, 21},       {35, 35},     {37, 39},     {42, 42},     {45, 45},
                                        {1001, 1018},  {1021, 1038}, {1040, 1045}, {1052, 1052}, {2009, 2009},
                                        {9024, 9026}};
  for (auto [from, to] : ranges)
    for (int c = from; c <= to; ++c) expected.insert(c);
  std::set<int> codes;
  for (const TDeviationKind& k : table) codes.insert(k.code);
  // Comparing whole sets catches a missing code as well as one that does not belong.
  EXPECT_EQ(codes, expected);  // 74 distinct codes

  // Positions 1-27 ("C: ") are the day kinds, the rest ("H: ") hour kinds.
  for (int p = 1; p <= kDeviationKinds; ++p) {
    SCOPED_TRACE(p);
    EXPECT_EQ(table[p - 1].code < 1000, p <= 27);
    EXPECT_FALSE(table[p - 1].short_name.empty());
    // Counted in characters, not bytes, because Czech letters with diacritics take two bytes in
    // UTF-8.
    EXPECT_LE(core::utf8_length(table[p - 1].short_name), 20u);
    EXPECT_FALSE(table[p - 1].text.empty());
  }
  // The hour forms of kinds 1-18 follow the day kinds in their order.
  for (int p = 28; p <= 45; ++p) {
    // Position 28 pairs with position 1 and position 45 with position 18, so inserting a day kind
    // among the first 18 without its hour form breaks the pairing.
    EXPECT_EQ(table[p - 1].code, table[p - 28].code + 1000);
    EXPECT_EQ(table[p - 1].short_name, table[p - 28].short_name);
    EXPECT_EQ(table[p - 1].text, table[p - 28].text);
  }
  // The hour form of day kind 21 stands last in the table, outside the paired run, and has a name
  // of its own.
  EXPECT_EQ(table[73].code, 1021);

  TExtObjectListOdchylky list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // The last field is read only for codes 1000 to 1999, which have a day kind 1000 lower; for 9
  // and 9025 it has no effect.
  struct Case {
    std::int16_t code;
    const char* abbreviation;
    bool same_text_as_day_kind;
  };
  const Case cases[] = {
      {9, "C: Dovolená", false},          {1009, "H: Dovolená", true},
      {1042, "H: Zdr.volno(sick days)", true}, {1037, "H: Překážky-počasí", true},
      {1021, "H: Otcovská hod.", false},  {1035, "H: Hod. noční směna", false},
      {9025, "H: Opr.přesčasu 1025", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Type_Odchylka_obj* kind = list.FindByCode(c.code);
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->GetAbbreviation(), c.abbreviation);
    // The remainder holds for each family of codes: 9 stays 9, 1042 gives 42 and 9025 gives 25.
    EXPECT_EQ(kind->ItemText("VOdK"), std::to_string(c.code % 1000));
    if (c.code >= 1000 && c.code < 2000) {
      Type_Odchylka_obj* day = list.FindByCode(static_cast<std::int16_t>(c.code - 1000));
      ASSERT_TRUE(day);
      // Comparing the result with the flag also fails when two texts that should differ are the
      // same.
      EXPECT_EQ(kind->ItemText("OdTxt") == day->ItemText("OdTxt"), c.same_text_as_day_kind);
    }
  }
  // A pick list never shows two kinds alike.
  std::set<std::string> shown;
  for (int i = 0; i < list.Count(); ++i) shown.insert(list.GetItem(i)->GetAbbreviation());
  // Two kinds with the same text would fall together in the set and leave fewer than 74.
  EXPECT_EQ(shown.size(), 74u);
  // The descriptions keep their no-break spaces.
  EXPECT_NE(list.FindByCode(10)->ItemText("OdTxt").find("s\u00A0akcí pro děti a\u00A0mládež"), std::string::npos);
  // The no-break space is written as an escape since it looks like a plain space in the source; a
  // plain space in the table would make the search fail.
  EXPECT_NE(list.FindByCode(21)->ItemText("OdTxt").find("nezadáno\u00A0rodičovská"), std::string::npos);
}

