// The departments file: empty records left out, the order by number, names
// through Kamenický without trailing blanks, the code lists and a damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/departments/Departments.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "payrolldata/pattern/tests/file_bytes.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using pel::payrolldata::test::file_bytes;

// Truncating matters in the damaged-file test, where this replaces the file that an earlier Load
// created on the same path.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds one raw record by hand, the number in bytes 0 and 1 with the low byte first: 300 becomes
// 44, 1. The name field starts at offset 4, and untouched bytes stay zero, so a saved file can be
// compared byte for byte.
std::vector<std::uint8_t> record(std::int32_t number, const std::string& name) {
  std::vector<std::uint8_t> r(kNazUtFileRecordLength, 0);
  r[0] = static_cast<std::uint8_t>(number);
  r[1] = static_cast<std::uint8_t>(number >> 8);
  PutShortString(r, 4, 30, name, 2);
  return r;
}

struct Departments : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before the move, since h is null afterwards. The recorder belongs
    // to the scoped host, so host is usable as long as dialogs lives.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    path = company.period_data_dir() + "MZ_NAZUT.DTA";
  }
  // Records are joined back to back with nothing in front, because this file has no header record.
  void write_records(const std::vector<std::vector<std::uint8_t>>& records) {
    std::vector<std::uint8_t> all;
    for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
    write_bytes(path, all);
  }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

TEST_F(Departments, LoadLeavesOutEmptyRecordsSortsByNumberAndSavingCompacts) {
  // The numbers are out of order on purpose, and the record numbered 0 still carries a name, so
  // the test shows that the number alone makes a record empty.
  write_records({record(300, "Údržba   "), record(0, "smazaný"), record(12, "Účtárna a řízení")});
  {
    TExtObjectListNazUt list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.RecordAt(0)->GetNumber(), 12);
    EXPECT_EQ(list.RecordAt(0)->ItemText("NUT02"), "Účtárna a řízení");
    EXPECT_EQ(list.RecordAt(1)->GetName(), "Údržba");  // trailing blanks gone
    EXPECT_EQ(list.NameByNumber(300), "Údržba");
    EXPECT_EQ(list.NameByNumber(5), "");
    list.BuildCodeList(true);
    EXPECT_EQ(list.GetCodeList(-1), (std::vector<std::string>{"0...nenastaveno", "12...Účtárna a řízení",
                                                              "300...Údržba"}));
    EXPECT_EQ(list.NewNumberNameList(),
              (std::vector<std::string>{"12 [Účtárna a řízení]", "300 [Údržba]"}));
    ASSERT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    EXPECT_TRUE(list.EndEdit());
  }
  // The saved file holds two records where three were written: the empty one is gone, the rest are
  // in number order and the blanks after "Údržba" are not stored.
  std::vector<std::uint8_t> expected = record(12, "Účtárna a řízení");
  const auto second = record(300, "Údržba");
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(file_bytes(path), expected);
}

TEST_F(Departments, EmptyListsAndADamagedFile) {
  TExtObjectListNazUt empty;
  ASSERT_EQ(empty.Load(nullptr), core::LoadResult::Loaded);  // created when missing
  EXPECT_TRUE(std::filesystem::exists(path));
  empty.BuildCodeList(true);
  EXPECT_EQ(empty.GetCodeList(-1), (std::vector<std::string>{"0...nenastaveno"}));
  empty.BuildNumberCodeList(true);
  EXPECT_EQ(empty.GetCodeList(-1), (std::vector<std::string>{"0"}));
  std::vector<std::string> numbers, names;
  empty.NewNumberAndNameLists(numbers, names);
  EXPECT_EQ(numbers, (std::vector<std::string>{"--"}));
  EXPECT_EQ(names, (std::vector<std::string>{"--"}));

  // Twenty bytes end inside the name field, so not even one record is whole. Load must then fail,
  // keep the list empty, tell the user and leave the file's bytes as they were.
  auto cut = record(5, "Sklad");
  cut.resize(20);
  write_bytes(path, cut);
  TExtObjectListNazUt damaged;
  EXPECT_EQ(damaged.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(damaged.Count(), 0);
  EXPECT_FALSE(host->entries().empty());
  EXPECT_EQ(file_bytes(path), cut);
}

// Plain byte order would put "Chemie" before "Hala" and "Čistírna" after it. In Czech, "Ch" is a
// letter of its own following "H", and "Č" follows "C".
TEST(DepartmentOrder, ByNameFollowsCzechOrder) {
  Type_NazUt_obj ch, h, c;
  ch.SetName("Chemie");
  h.SetName("Hala");
  c.SetName("Čistírna");
  EXPECT_EQ(CompareDepartmentsByName(&h, &ch), -1);  // "Ch" after "H"
  EXPECT_EQ(CompareDepartmentsByName(&c, &h), -1);
  EXPECT_EQ(CompareDepartmentsByName(&h, &h), 0);
}
