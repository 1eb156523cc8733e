// The values file of the user-defined employee items: the 10044-byte record
// in Windows-1250 both ways, the list read from record 1 on, and its
// look-ups.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/userdata/UserDataValues.h"
#include "platform/bytes/record.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/uzdpol.h"
#include "records/layouts/wpuzd.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

namespace fs = std::filesystem;

// Only items 1 and 20 are filled, the two ends of the item list, so an index that is off by one
// shows at either end.
Type_UzivData_obj Values(std::int32_t id, const std::string& short_text) {
  Type_UzivData_obj r;
  r.employee_id = id;
  r.values[0].short_text = short_text;
  r.values[19].long_text = "Dlouhý text položky dvacet";
  // Packed date: the year in the upper 16 bits, then a byte each for month and day. 0x07EA is
  // 2026, 0x0C is 12 and 0x12 is 18, which reads as 18.12.2026.
  r.values[19].date1 = 0x07EA0C12;
  // A day without month or year. It has to survive the file round trip as a number, although its
  // text by key is empty.
  r.values[19].date2 = 7;
  return r;
}

class UserDataFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder name, so the tests of this fixture do not meet in one
    // file.
    dir_ = fs::temp_directory_path() / ("uzd_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Leftovers of a run that ended before TearDown would otherwise be read as this test's data,
    // and the missing-file test needs the file to be absent.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "WP_UZD.DTA").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Record 0 (never read) and the records at 1, 2, ... in order.
  void Write(const std::vector<Type_UzivData_obj>& records, const std::string& tail = {}) {
    std::ofstream out(path_, std::ios::binary | std::ios::trunc);
    // A recognisable filler instead of zeros: if record 0 were loaded or overwritten, the counts
    // or the first byte would tell.
    out << std::string(kUzivDataFileRecordLength, '\x55');
    for (const Type_UzivData_obj& r : records) {
      const auto bytes = r.ToFileRecord();
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    out << tail;
  }
  fs::path dir_;
  std::string path_;
};

}  // namespace

TEST(UserDataRecord, FileRecordRoundTripInWindows1250) {
  Type_UzivData_obj r = Values(42, "Řidič VZV");
  r.values[1].long_text = std::string(130, 'x');  // longer than its 100
  const auto bytes = r.ToFileRecord();
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kUzivDataFileRecordLength));
  // Item numbers 1-20, the short text padded to 20 single-byte characters.
  const platform::ConstByteView stored{std::span<const std::uint8_t>(bytes)};
  // Two layouts are nested here: the record's layout gives the bytes of item n, counted from 1,
  // and the item's own layout finds the number inside them.
  const auto item_number = [&](int n) {
    return platform::ConstByteView(stored.field_bytes(records::wpuzd::POLOZKA, n)).i32(records::uzdpol::CISLO);
  };
  EXPECT_EQ(item_number(1), 1);
  EXPECT_EQ(item_number(20), 20);
  // The length byte follows the 4-byte item number. It holds 20 and not 9, the length of the name,
  // because the padding counts as text.
  EXPECT_EQ(bytes[4], 20);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 5), 20), "\xD8" "idi\xE8 VZV           ");
  // Items 21-40 are zeros; the owner at 10040.
  EXPECT_TRUE(std::all_of(bytes.begin() + 20 * 251, bytes.begin() + 10040, [](std::uint8_t b) { return b == 0; }));
  // Forty items of 251 bytes end at 10040, and the 4-byte owner completes the 10044 bytes.
  EXPECT_EQ(stored.i32(records::wpuzd::ID_ZAM), 42);

  Type_UzivData_obj back;
  // The record number comes from the caller: the 9 is passed in beside the bytes.
  back.FromFileRecord(bytes, 9);
  EXPECT_EQ(back.employee_id, 42);
  EXPECT_EQ(back.record_number, 9);
  EXPECT_EQ(back.values[0], r.values[0]);
  EXPECT_EQ(back.values[19], r.values[19]);
  // Item 2 is not compared with its source, as it lost 30 of its 130 characters on the way to the
  // file.
  EXPECT_EQ(back.values[1].long_text, std::string(100, 'x'));

  std::string text;
  double value = 0;
  // One call fills both forms of the value, the text and the number.
  EXPECT_TRUE(back.GetItemByKey("PEUD_idZ", text, value));
  EXPECT_EQ(text, "42");
  EXPECT_EQ(value, 42);
}

TEST_F(UserDataFile, ListReadsFromRecordOneAndFindsByIdAndNumber) {
  // The middle record has owner 0 and must still count, since record numbers follow from the place
  // in the file. The 100 bytes at the end are shorter than a record and must not become a fourth
  // one.
  Write({Values(11, "a"), Values(0, ""), Values(13, "c")}, std::string(100, '\x01'));  // a piece behind
  TExtObjectListUzivData list;
  list.SetFileName(path_);
  list.Load();
  ASSERT_EQ(list.Count(), 3);
  // List indexes start at 0 and record numbers at 1, so index 0 holds record 1.
  EXPECT_EQ(list.RecordAt(0)->record_number, 1);
  EXPECT_EQ(list.RecordAt(2)->record_number, 3);
  EXPECT_EQ(list.RecordAt(3), nullptr);
  ASSERT_NE(list.FindByEmployeeId(13), nullptr);
  EXPECT_EQ(list.FindByEmployeeId(13)->values[0].short_text, "c");
  EXPECT_EQ(list.FindByEmployeeId(12), nullptr);
  EXPECT_EQ(list.FindByRecordNumber(2)->employee_id, 0);
  EXPECT_EQ(list.FindByRecordNumber(4), nullptr);
}

// Single records read again and written in place: a record beyond the end
// reads empty and is written at its number, the neighbours stay whole, and
// record 0 is never written.
TEST_F(UserDataFile, SingleRecordsAreReadAgainAndWrittenWholeAtTheirNumbers) {
  Write({Values(11, "a"), Values(12, "b")});
  TExtObjectListUzivData list;
  list.SetFileName(path_);
  // The single-record calls below work on the file opened here, without a Load before them.
  list.OpenForUpdate();
  Type_UzivData_obj r;
  ASSERT_TRUE(list.ReadFromFile(2, r));
  EXPECT_EQ(r.employee_id, 12);
  EXPECT_EQ(r.record_number, 2);
  r.values[0].short_text = "B";
  // The target is the record's own number, 2, which ReadFromFile has set.
  ASSERT_TRUE(list.WriteRecord(r));
  Type_UzivData_obj beyond;
  // The file ends after record 2. Reading record 5 still succeeds and sets the number, so the
  // result can be filled in and written.
  ASSERT_TRUE(list.ReadFromFile(5, beyond));
  EXPECT_EQ(beyond.employee_id, 0);
  EXPECT_EQ(beyond.record_number, 5);
  beyond.employee_id = 15;
  ASSERT_TRUE(list.WriteRecord(beyond));
  Type_UzivData_obj zero = Values(99, "nula");
  zero.record_number = 0;
  EXPECT_FALSE(list.WriteRecord(zero));
  EXPECT_FALSE(list.ReadFromFile(0, zero));
  // Closed before the file is looked at from outside, so that its size and bytes are final.
  list.CloseFile();

  // Records 0 to 5 make six: writing number 5 also brought 3 and 4 into being.
  EXPECT_EQ(fs::file_size(path_), 6u * kUzivDataFileRecordLength);
  std::ifstream in(path_, std::ios::binary);
  EXPECT_EQ(in.get(), 0x55);  // record 0 as it was
  list.Load();
  // The gap records 3 and 4 are listed as well, giving five without record 0.
  ASSERT_EQ(list.Count(), 5);
  EXPECT_EQ(list.FindByEmployeeId(11)->values[0].short_text, "a");
  EXPECT_EQ(list.FindByEmployeeId(12)->values[0].short_text, "B");
  // Item 20 was not touched by the change to item 1, so it shows that the whole record went back.
  EXPECT_EQ(list.FindByEmployeeId(12)->values[19], Values(12, "b").values[19]);
  EXPECT_EQ(list.FindByEmployeeId(15)->record_number, 5);
}

TEST_F(UserDataFile, AMissingFileIsCreatedEmpty) {
  TExtObjectListUzivData list;
  list.SetFileName(path_);
  list.Load();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(fs::exists(path_));
  // Not even a record 0 is written into the new file.
  EXPECT_EQ(fs::file_size(path_), 0u);
}

namespace {

// The key look-ups need the definition files, which are shared by the whole process, so each test
// loads them and frees them again.
class UserDataItems : public ::testing::Test {
 protected:
  void SetUp() override { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  void TearDown() override { records::FreeDfdFiles(); }
};

}  // namespace

// Every value key of the definition file lies where the memory record keeps
// it: entry i at (i - 1) x 134, the item number at 0 (32-bit), the short
// text at 4 (a length byte and 20 characters), the long text at 25 (100),
// the two packed dates at 126 and 130; the employee ID at 5360.
TEST_F(UserDataItems, EveryKeyResolvesToItsOffsetTypeAndWidth) {
  // The offset counts from the start of one item, and the size is in bytes. A text's size is one
  // more than its width because of the length byte; a date takes 4 bytes but shows 10 characters.
  struct Kind {
    const char* key;
    int offset, type, size, width;
  };
  const Kind kinds[] = {{"_id", 0, 10, 4, 2},
                        {"_st", 4, 14, 21, 20},
                        {"_lt", 25, 14, 101, 100},
                        {"_d1", 126, 13, 4, 10},
                        {"_d2", 130, 13, 4, 10}};
  records::Type_DFDFiles_Cntnr* dfd = records::DfdFiles();
  ASSERT_NE(dfd, nullptr);
  // Five keys for each item, and one for the owner.
  EXPECT_EQ(dfd->Count(kUzivDataDfdFile), 5 * kUzivDataItems + 1);
  for (int item = 1; item <= kUzivDataItems; ++item) {
    for (const Kind& k : kinds) {
      // The item number always has two digits: "_st01" for item 1, "_st20" for item 20.
      const std::string key = k.key + std::string(item < 10 ? "0" : "") + std::to_string(item);
      const records::DfdDefinition* d = dfd->FindByKey(kUzivDataDfdFile, key);
      ASSERT_NE(d, nullptr) << key;
      // Definition positions count from 1, hence the - 1. The long text of item 3 lies at 2 x 134
      // + 25 = 293.
      EXPECT_EQ(records::DefPosition(*d) - 1, (item - 1) * 134 + k.offset) << key;
      EXPECT_EQ(records::DefTypeCode(*d), k.type) << key;
      EXPECT_EQ(records::DefSize(*d), k.size) << key;
      EXPECT_EQ(records::DefWidthByte(*d), k.width) << key;
    }
  }
  const records::DfdDefinition* owner = dfd->FindByKey(kUzivDataDfdFile, "_idZ");
  ASSERT_NE(owner, nullptr);
  // 5360 is 40 x 134, so the owner follows forty item places.
  EXPECT_EQ(records::DefPosition(*owner) - 1, 5360);
  EXPECT_EQ(records::DefTypeCode(*owner), 10);
  EXPECT_EQ(records::DefSize(*owner), 4);
}

TEST_F(UserDataItems, ValuesAreReadAndSetByKeyInTheMemoryRecord) {
  Type_UzivData_obj r = Values(42, "Řidič VZV");
  std::string text;
  double value = 0;
  struct Read {
    const char* key;
    const char* text;
  };
  // The last two digits are the item, so "PEUD_d120" is the first date of item 20 and "PEUD_d101"
  // that of item 1. The prefix "PEUD" may be left out.
  for (const Read& c : {Read{"PEUD_st01", "Řidič VZV"}, Read{"_st01", "Řidič VZV"},
                        Read{"PEUD_lt20", "Dlouhý text položky dvacet"}, Read{"PEUD_d120", "18.12.2026"},
                        Read{"PEUD_d220", ""}, Read{"PEUD_st02", ""}, Read{"PEUD_d101", ""},
                        Read{"PEUD_id07", "7"}, Read{"PEUD_idZ", "42"}}) {
    // True means that the key is known, not that there is a value: the empty texts and dates
    // return true too.
    EXPECT_TRUE(r.GetItemByKey(c.key, text, value)) << c.key;
    EXPECT_EQ(r.ItemText(c.key), c.text) << c.key;
  }
  EXPECT_FALSE(r.GetItemByKey("PEUD_xx01", text, value));
  EXPECT_FALSE(r.GetItemByKey("PEUDDud01", text, value));  // the definitions are the company's

  ASSERT_TRUE(r.SetItemByKey("PEUD_st05", "Žluťoučký kůň"));
  ASSERT_TRUE(r.SetItemByKey("PEUD_lt05", std::string(130, 'y')));
  ASSERT_TRUE(r.SetItemByKey("PEUD_d205", "01.02.2027"));
  // An all-zero date text clears the date that Values had set.
  ASSERT_TRUE(r.SetItemByKey("PEUD_d120", "00.00.0000"));
  EXPECT_EQ(r.values[4].short_text, "Žluťoučký kůň");
  EXPECT_EQ(r.values[4].long_text, std::string(100, 'y'));
  // 01.02.2027 packed: 0x07EB is 2027, then month 02 and day 01.
  EXPECT_EQ(r.values[4].date2, 0x07EB0201u);
  EXPECT_EQ(r.values[19].date1, 0u);
  EXPECT_EQ(r.values[0].short_text, "Řidič VZV");  // the others stay
  EXPECT_EQ(r.ItemText("PEUD_d205"), "01.02.2027");
  // Item numbers and the owner are not set by key.
  for (const char* key : {"PEUD_id05", "PEUD_idZ", "PEUDDud01", "PEUD_st21", "PEUD_st00"}) {
    // The item has to be 1 to 20, so 21 and 00 are refused. The number and owner keys can be read
    // but not set.
    EXPECT_FALSE(r.SetItemByKey(key, "9")) << key;
    EXPECT_FALSE(Type_UzivData_obj::IsWritableKey(key)) << key;
  }
  EXPECT_EQ(r.employee_id, 42);
}
