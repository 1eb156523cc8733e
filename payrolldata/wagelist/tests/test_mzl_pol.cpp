// Wage-list D records: the working form without part B, loading with and
// without a filter, the identifier check, the entry's rescaled values, the
// file checks and the records' heads kept for a later read.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/mzlprac.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// The dialog host goes in before the company period, and TearDown takes the period out while that
// host still stands, since dialogs is only destroyed with the fixture's members. The raw pointer
// host is owned by dialogs and is valid just as long.
struct WageList : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move, which leaves h empty.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.params().GetWageListFilePath(false);
  }
  void TearDown() override { installed.reset(); }
  // Writes a new label and then the records, numbered from 1, so records[0] becomes record 1. A
  // failed ASSERT in here ends only this helper and not the test that called it, as gtest returns
  // from the current function.
  void write(const std::vector<TWageListDRecord>& records) {
    auto s = TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    for (std::size_t i = 0; i < records.size(); ++i) ASSERT_TRUE(s->WriteRecord(records[i], static_cast<int>(i + 1)));
  }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

// A disk record whose twelve months all carry the same two marks: part B filled with 0xAB, which
// loading has to leave out, and the value 7 in wage item 10, which has to survive. An id of 0
// makes the record count as empty although its months are filled.
TWageListDRecord MzlPolRecord(std::int32_t id) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    // A view into r and not a copy, so the two sets below write straight into the record. Months
    // count from 1.
    platform::ByteView block = WageListFields(WageListFields(r).writable_bytes(mzlmp::MESIC, m));
    block.set(mzlmes::CASTB, std::string(mzlmes::CASTB.kWidth, '\xAB'));  // part B
    block.set(mzlmes::SKUP1, 10, 7);                                        // wage item 10
  }
  r[20190] = 0xCD;  // tail
  return r;
}

}  // namespace

// The middle record has identifier 0. Without a filter it is dropped and two of the three remain;
// a filter that accepts everything brings it back, so the filter decides in place of the check for
// empty records.
TEST_F(WageList, DRecordsLoadWithoutPartBAndEmptyOnesOnlyWithAFilter) {
  write({MzlPolRecord(30), MzlPolRecord(0), MzlPolRecord(10)});
  TExtObjectListNewMzlPol list(false);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  // An empty record stands in for a missing item, so the check of wage item 10 fails instead of a
  // null pointer being followed.
  const auto& r = list.Items(0) ? static_cast<Type_NewMzlPol_obj*>(list.Items(0))->Record() : TNewMzlPolRecord{};
  // None of the 0xAB bytes of part B may show up here in the working form.
  EXPECT_EQ(r[4 + 16], 0);
  EXPECT_EQ(WageListFields(WageListFields(r).field_bytes(mzlprac::MESIC, 1)).i32(mzlmes::SKUP1, 10), 7);
  EXPECT_EQ(WageListFields(r).i32(mzlprac::CISVETY), 1);
  list.SortByIndex(1, -1, false);
  ASSERT_TRUE(list.FindByEmployeeId(30));
  // The number is the record's place in the file and not in the list: 30 was written first and
  // keeps 1 after the sort.
  EXPECT_EQ(list.FindByEmployeeId(30)->GetRecordNumber(), 1);
  // 20 lies between the two loaded identifiers, so a search that settled for a neighbour would be
  // noticed.
  EXPECT_EQ(list.FindByEmployeeId(20), nullptr);
  TExtObjectListNewMzlPol all(false);
  ASSERT_EQ(all.Load([](core::TObject*, int) { return true; }), core::LoadResult::Loaded);
  EXPECT_EQ(all.Count(), 3);
}

// The results seen here are 0 for a record that belongs to the employee asked for, 3 with a dialog
// when it holds another identifier (30 in the file, 31 asked for), and 99 for record number 0.
TEST_F(WageList, SingleRecordsAreCheckedAgainstTheEmployee) {
  write({MzlPolRecord(30)});
  TWageListDRecord buffer{};
  EXPECT_EQ(LoadWageListDRecord(buffer, 1, false, 30), 0);
  EXPECT_EQ(LoadWageListDRecord(buffer, 1, false, 31), 3);
  EXPECT_EQ(host->entries().back().message.caption, "Kritická chyba");
  // Filled with ones so that the zero expected after the refused call can only come from the call
  // clearing the buffer.
  buffer.fill(1);
  EXPECT_EQ(LoadWageListDRecord(buffer, 0, true, 30), 99);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_TRUE(CheckWageListFileSize());
  EXPECT_TRUE(RelabelWageListFile(true));
  // Leaves a file of zero bytes. Relabelling such a file still succeeds, but removes it instead of
  // writing a label.
  std::ofstream(path, std::ios::trunc).close();
  EXPECT_TRUE(RelabelWageListFile(true));
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Stored values are integers, and the alias or the code decides how many decimals they carry: 125
// reads as 12.5 under the longer alias and as 125 under the plain one, while 123456 becomes
// 12.3456 under code 5008 with 153.
TEST(WageListEntry, ValuesRescaledByAliasAndCode) {
  Type_MzlPol_obj e;
  e.Set(1, 4, 9, 3, 125);
  EXPECT_EQ(e.ItemText("MzlPD.pd_DovolenaDny"), "12.5");
  EXPECT_EQ(e.ItemValue("MzlPD.pd_DovolenaDny"), 12.5);
  EXPECT_EQ(e.ItemText("MzlPD"), "125");
  double v = 0;
  std::string t;
  ASSERT_TRUE(RescaleByCode(5008, 153, 123456, v, t));
  EXPECT_EQ(v, 12.3456);
  EXPECT_EQ(t, "12.3456");
  EXPECT_FALSE(RescaleByCode(5008, 10, 5, v, t));
  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* host = h.get();
  platform::ScopedDialogHost dialogs(std::move(h));
  // Only a point is accepted as the decimal sign. The comma gives one dialog and a refusal; the
  // same number with a point is stored with two decimals, 7.5 as 750.
  EXPECT_FALSE(e.SetItemByCode(5010, 3, "7,5"));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "MzlPol_obj - DataS není číslem: 7,5 (H3)");
  EXPECT_TRUE(e.SetItemByCode(5010, 3, "7.5"));
  EXPECT_EQ(e.StoredValue(), 750);
}

namespace {

// A head of a wage-list record with the given bytes set, the rest zero.
std::vector<std::uint8_t> HeadWith(std::size_t size, std::initializer_list<std::pair<std::size_t, std::uint8_t>> set) {
  std::vector<std::uint8_t> head(size, 0);
  for (const auto& [at, value] : set) head[at] = value;
  return head;
}

}  // namespace

TEST(KeptSheetHeads, GiveBackTheBytesKeptOrNothing) {
  // Heads of 5,050 bytes (the months through March) whose last piece is
  // short, set at the edges of pieces, of runs of them, and at both ends.
  const std::vector<std::uint8_t> scattered =
      HeadWith(5050, {{0, 0x3D}, {7, 1}, {8, 2}, {23, 0xFF}, {24, 9}, {2047, 4}, {4095, 5}, {5049, 0x80}});
  std::vector<std::uint8_t> run(5050, 0);
  // Four hundred bytes without a zero among them, as the values run from 1 to 251. They repeat
  // every 251 bytes, so a piece given back at a wrong offset would not match.
  for (std::size_t i = 1000; i < 1400; ++i) run[i] = static_cast<std::uint8_t>(i % 251 + 1);
  const std::vector<std::uint8_t> zero(5050, 0);
  const std::vector<std::uint8_t> full(5050, 0xA7);

  TKeptSheetHeads kept;
  kept.Clear("any");
  // Records must be kept in rising order, but gaps are allowed: 3, 4, 9, 10. After 10, both 10
  // itself and 7 are refused, and the later reads show that the refused calls changed nothing.
  ASSERT_TRUE(kept.Keep(3, scattered));
  ASSERT_TRUE(kept.Keep(4, zero));
  ASSERT_TRUE(kept.Keep(9, run));
  ASSERT_TRUE(kept.Keep(10, full));
  EXPECT_FALSE(kept.Keep(10, scattered)) << "a record kept twice";
  EXPECT_FALSE(kept.Keep(7, scattered)) << "a record out of order";
  // Four whole heads would be 20,200 bytes. Only the full one needs all of its 5,050, the run
  // needs about 400 and the scattered one a few pieces, which leaves room below the limit of
  // 11,100.
  EXPECT_LT(kept.Bytes(), 2 * 5050 + 1000) << "only the pieces that are not zero are kept";

  // The size is the number of bytes asked for, and a shorter request gets the beginning of what
  // was kept. Asking for 1,200 bytes of the run ends inside its filled stretch from 1000 to 1399.
  const struct {
    const char* what;
    std::int32_t record;
    std::size_t size;
    const std::vector<std::uint8_t>* expected;  // null: not given back
  } cases[] = {
      {"bytes here and there", 3, 5050, &scattered},
      {"all zero", 4, 5050, &zero},
      {"one run", 9, 5050, &run},
      {"none zero", 10, 5050, &full},
      {"the first bytes of a longer head", 3, 4096, &scattered},
      {"a run cut short", 9, 1200, &run},
      {"the months through February of a head through March", 10, 3368, &full},
      {"more than was kept", 3, 5051, nullptr},
      {"a record passed over", 7, 5050, nullptr},
      {"a record beyond the last", 11, 16, nullptr},
      {"a record before the first", 1, 16, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Whatever the buffer held before: what was kept replaces all of it.
    std::vector<std::uint8_t> head(c.size, 0x11);
    const bool given = kept.Fill(c.record, head);
    EXPECT_EQ(given, c.expected != nullptr);
    if (c.expected != nullptr)
      EXPECT_TRUE(std::equal(head.begin(), head.end(), c.expected->begin()));
    else
      EXPECT_EQ(head, std::vector<std::uint8_t>(c.size, 0x11)) << "left untouched";
  }
}

TEST(KeptSheetHeads, KeepNoMoreThanTheirBudgetAndOnlyOfTheFileAsItWas) {
  const std::vector<std::uint8_t> full(5050, 0x42);
  // Room for 15,150 bytes, which is exactly three full heads. The third is refused all the same,
  // so either more than the heads' own bytes is counted or the limit itself may not be reached.
  TKeptSheetHeads kept(3 * 5050);
  kept.Clear("any");
  EXPECT_TRUE(kept.Keep(1, full));
  EXPECT_TRUE(kept.Keep(2, full));
  EXPECT_FALSE(kept.Keep(3, full)) << "beyond the budget";
  EXPECT_TRUE(kept.Keep(4, std::vector<std::uint8_t>(5050, 0))) << "a head of nothing but zeros takes no room";
  std::vector<std::uint8_t> head(5050);
  // A refused head leaves a gap that reads as not kept, while the heads before it stay readable.
  EXPECT_FALSE(kept.Fill(3, head));
  EXPECT_TRUE(kept.Fill(2, head));
  EXPECT_EQ(head, full);

  // The file they are of: written where it lies, grown or put in place by
  // another, it is no longer the file they were kept of.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kept_sheet_heads_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "MZ_MZLPOL.DTA").string();
  // The mode decides what happens to the old content. Opened with in and out, "y" replaces the
  // first byte and the length stays 8; with app the file grows to 9 bytes; trunc starts it afresh.
  const auto write = [&path](const std::string& bytes, std::ios::openmode mode) {
    std::ofstream out(path, std::ios::binary | mode);
    out << bytes;
  };
  const struct {
    const char* what;
    std::function<void()> change;
    bool unchanged;
  } cases[] = {
      {"nothing", [] {}, true},
      {"a record written where it lies", [&] { write("y", std::ios::in | std::ios::out); }, false},
      {"a record added", [&] { write("z", std::ios::app); }, false},
      {"another file put in its place",
       [&] {
         // The same bytes, of another file.
         std::filesystem::rename(path, path + ".old");
         // The first file lives on under its new name, so the file system cannot give its identity
         // to this one. Name, size and content are equal, and the change must be noticed
         // nevertheless.
         write("abcdefgh", std::ios::trunc);
       },
       false},
      {"the file removed", [&] { std::filesystem::remove(path); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case leaves the file changed or gone, so it is written anew first. Clear has to come
    // after that, because the state it finds is the one FileUnchanged compares with.
    write("abcdefgh", std::ios::trunc);
    kept.Clear(path);
    ASSERT_TRUE(kept.Keep(1, full));
    c.change();
    EXPECT_EQ(kept.FileUnchanged(), c.unchanged);
    EXPECT_EQ(kept.Path(), path);
  }
  kept.Clear();
  EXPECT_FALSE(kept.FileUnchanged()) << "of no file";
  std::filesystem::remove_all(dir);
}
