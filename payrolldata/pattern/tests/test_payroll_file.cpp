// The payroll file pattern on a file of advance changes (MZ_ZALOH.DTA: a
// label of kind 'Z', then 47-byte records with the employee's identifier,
// his item Y11a and the amount as text), with the employees of a small
// stand-in master list, in a company folder of a temporary suite.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "payrolldata/pattern/payroll_file.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/Data_obj.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "payrolldata/pattern/tests/file_bytes.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

// The layout adds up to 47 bytes: the identifier from byte 0, Y11a as a length byte at 33 with six
// characters behind it (33 to 39), and the amount in the same form at 40 to 46.
constexpr std::int32_t kLength = 47;
constexpr int kCp1250 = 4;

struct Employee {
  std::int32_t id;
  std::string y11a;
};
using MasterList = std::map<std::int32_t, Employee>;

const std::string kReadError =
    "Chyba čtení dat z disku (změny záloh) nebo nekonzistence dat.\rInformujte prosím naši firmu";
const std::string kWriteError =
    "Chyba zápisu dat na disk (změny záloh) nebo nekonzistence dat.\rChybný řádek/věta bude "
    "vynechána a pokračujeme dále.\rInformujte prosím naši firmu";

// Passing 0 as the kind describes a file without a label, whose data starts at the first byte.
TPayrollFileSpec advance_spec(char label_kind = 'Z') {
  TPayrollFileSpec s;
  s.file_name = "MZ_ZALOH.DTA";
  s.record_length = kLength;
  s.label_kind = label_kind;
  s.display_names = {"Změny záloh", "Změn záloh", "Změnám záloh"};
  s.read_error_text = kReadError;
  s.write_error_text = kWriteError;
  return s;
}

// The employee is pointed to, not owned, so the master list has to outlive the record. A null
// employee is allowed and gives the tests a record that WriteRecord refuses.
class AdvanceChange : public records::Type_Data_obj {
 public:
  AdvanceChange(std::int32_t amount, const Employee* master) : amount_(amount), master_(master) {}
  // The amount is answered without an employee. For any other key a null employee gives true with
  // empty text and 0, while with an employee an unknown key gives false.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    text.clear();
    value = 0;
    if (key == "ZmenZ") {
      value = amount_;
      text = std::to_string(amount_);
      return true;
    }
    if (!master_) return true;
    if (key == "Y11a") {
      text = master_->y11a;
      return true;
    }
    return false;
  }
  std::int32_t amount_;
  const Employee* master_;
};

class AdvanceChangeList : public TPayrollRecordList<AdvanceChange> {
 public:
  // Only a reference to the master list is kept, so the caller's map must live as long as the list
  // and its records.
  AdvanceChangeList(const MasterList& master, TPayrollFileSpec spec = advance_spec())
      : TPayrollRecordList<AdvanceChange>(std::move(spec)), master_(master) {}

 protected:
  // A failed read, an amount that is no number and an unknown employee all end in nullptr, which
  // the list's Load answers with the file's read error. The Y11a stored at byte 33 is not read
  // back; the text comes from the master list.
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& s, std::int32_t n) override {
    std::vector<std::uint8_t> b(kLength);
    if (!s.ReadRawRecord(b, n)) return nullptr;
    int err = 0;
    const std::int32_t amount = core::ValInt(GetShortString(b, 40, 6, kCp1250), err);
    if (err != 0) return nullptr;
    // The identifier is stored lowest byte first: 0C 00 00 00 gives 12.
    const std::int32_t id = static_cast<std::int32_t>(b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24);
    const auto it = master_.find(id);
    if (it == master_.end()) return nullptr;
    // The record points straight into the map. That holds while the entry exists, because std::map
    // does not move its elements when others are added.
    return std::make_unique<AdvanceChange>(amount, &it->second);
  }
  // False for a record without an employee makes SaveAll show the write error and leave the record
  // out.
  bool WriteRecord(TPayrollFileStream& s, std::int32_t n, core::TObject& item) override {
    auto& r = static_cast<AdvanceChange&>(item);
    if (!r.master_) return false;
    // Starting from zeros keeps bytes 4 to 32, which no field here uses, the same from save to
    // save.
    std::vector<std::uint8_t> b(kLength, 0);
    const auto id = static_cast<std::uint32_t>(r.master_->id);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(id >> (8 * i));
    PutShortString(b, 33, 6, r.master_->y11a, kCp1250);
    PutShortString(b, 40, 6, std::to_string(r.amount_), kCp1250);
    return s.WriteRawRecord(b, n);
  }

 private:
  const MasterList& master_;
};

using pel::payrolldata::test::file_bytes;

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds a record without going through WriteRecord, so that a test can store an amount or
// identifier the list would refuse. Only the lowest byte of the identifier is set, which limits it
// to 255, and the Y11a field stays empty.
std::vector<std::uint8_t> raw_record(std::int32_t id, const std::string& amount) {
  std::vector<std::uint8_t> b(kLength, 0);
  b[0] = static_cast<std::uint8_t>(id);
  PutShortString(b, 40, 6, amount, kCp1250);
  return b;
}

struct PayrollFilePattern : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before ownership moves to the scoped host, so that tests can
    // still look at the recorded messages.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    master = {{11, {11, "Nováková"}}, {12, {12, "Černý"}}, {13, {13, "Dvořák"}}};
    path = company.period_data_dir() + "MZ_ZALOH.DTA";
    installed_period = period.Install();
  }
  void TearDown() override { installed_period.reset(); }

  // A file with the label and the given data records.
  void write_file(const std::vector<std::vector<std::uint8_t>>& records) {
    // The label takes the place of a whole record, with nothing but the kind filled in at byte 7.
    // A file with three data records is therefore 4 x 47 = 188 bytes long.
    std::vector<std::uint8_t> all(kLength, 0);
    all[7] = 'Z';
    for (const auto& r : records) all.insert(all.end(), r.begin(), r.end());
    write_bytes(path, all);
  }

  samples::CompanyFixture company{{.company = 2, .month = 4}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  MasterList master;
  std::string path;
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed_period;
};

}  // namespace

TEST_F(PayrollFilePattern, AMissingFileIsCreatedWithItsLabelInThePeriodFolderAndLoadsEmpty) {
  ASSERT_FALSE(fs::exists(path));
  AdvanceChangeList list(master);
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.GetFileName(), path);
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kLength));
  EXPECT_EQ(bytes[1], 3);                // plant
  EXPECT_EQ(bytes[2], 26);               // year less 2000
  EXPECT_EQ(bytes[3], 4);                // month
  // The record length is a two-byte number, lowest byte first: 47, then 0.
  EXPECT_EQ(bytes[4] | bytes[5] << 8, kLength);
  EXPECT_EQ(bytes[7], 'Z');
  EXPECT_EQ(bytes[12], 'I');
  EXPECT_TRUE(host->entries().empty());

  // A label without data records loads the same.
  AdvanceChangeList again(master);
  EXPECT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(again.Count(), 0);
}

TEST_F(PayrollFilePattern, SavedRecordsComeBackInOrderAndDeletedOnesShortenTheFile) {
  {
    AdvanceChangeList list(master);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    list.Add(std::make_unique<AdvanceChange>(1500, &master.at(12)));
    // This amount and the next take six characters each, the full width of the amount field.
    list.Add(std::make_unique<AdvanceChange>(-99999, &master.at(11)));
    list.Add(std::make_unique<AdvanceChange>(999999, &master.at(13)));
    // SaveAll needs the stream open for writing, which BeginEdit provides; Load alone is not
    // enough.
    ASSERT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    EXPECT_TRUE(list.EndEdit());
  }
  auto bytes = file_bytes(path);
  // The label and three records: 4 x 47 = 188 bytes.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(4 * kLength));
  EXPECT_EQ(bytes[kLength], 12);                    // identifier of record 1
  EXPECT_EQ(bytes[kLength + 33], 5);                // "Černý" in Windows-1250
  EXPECT_EQ(bytes[kLength + 34], 0xC8);             // "Č"
  EXPECT_EQ(bytes[kLength + 40], 4);                // "1500"
  {
    AdvanceChangeList list(master);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.RecordAt(0)->amount_, 1500);
    EXPECT_EQ(list.RecordAt(1)->amount_, -99999);
    // The text comes from the master list through the identifier, so it also shows that record 3
    // found its own employee.
    EXPECT_EQ(list.RecordAt(2)->ItemText("Y11a"), "Dvořák");
    EXPECT_EQ(list.RecordAt(2)->ItemValue("ZmenZ"), 999999);
    auto* found = list.FindFirst([](const AdvanceChange& r) { return r.master_->id == 11; });
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->amount_, -99999);
    EXPECT_EQ(list.FindFirst([](const AdvanceChange& r) { return r.master_->id == 99; }), nullptr);

    // Removing an item changes memory only. The file shrinks at SaveAll, which numbers the
    // remaining items from 1 and cuts the file behind the last one, here from 188 to 141 bytes.
    list.Delete(0);
    ASSERT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    EXPECT_TRUE(list.EndEdit());
  }
  EXPECT_EQ(file_bytes(path).size(), static_cast<std::size_t>(3 * kLength));
  AdvanceChangeList list(master);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.RecordAt(0)->amount_, -99999);
  EXPECT_TRUE(host->entries().empty()) << host->texts();
}

TEST_F(PayrollFilePattern, FiltersDecideWhichRecordsStay) {
  write_file({raw_record(11, "100"), raw_record(12, "200"), raw_record(13, "300")});
  AdvanceChangeList none(master);
  // A filter that rejects every record still counts as a successful load, because NotLoaded is
  // kept for files and records that cannot be read.
  EXPECT_EQ(none.Load([](core::TObject*, int) { return false; }), core::LoadResult::Loaded);
  EXPECT_EQ(none.Count(), 0);

  AdvanceChangeList some(master);
  EXPECT_EQ(some.Load([](core::TObject* o, int) {
              return static_cast<AdvanceChange*>(o)->amount_ >= 200;
            }),
            core::LoadResult::Loaded);
  ASSERT_EQ(some.Count(), 2);
  EXPECT_EQ(some.RecordAt(0)->amount_, 200);
}

TEST_F(PayrollFilePattern, ARecordThatCannotBeReadStopsTheLoadWithTheFilesMessage) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bad;
  };
  const std::vector<Case> cases = {
      {"a letter after the digits", raw_record(11, "12a")},
      {"an employee no longer in the master list", raw_record(77, "100")},
  };
  for (const Case& c : cases) {
    // The messages are counted per case, so those of the case before have to go first.
    host->clear();
    // The bad record stands between two good ones. A single message afterwards shows that the load
    // reports the failure once and not record by record.
    write_file({raw_record(12, "200"), c.bad, raw_record(13, "300")});
    AdvanceChangeList list(master);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded) << c.what;
    ASSERT_EQ(host->entries().size(), 1u) << c.what;
    EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
    EXPECT_EQ(host->entries()[0].message.text, kReadError);
  }
}

TEST_F(PayrollFilePattern, AFileCutInsideARecordIsRefusedAndLeftAsItWas) {
  write_file({raw_record(11, "100")});
  auto bytes = file_bytes(path);
  // The file grows from 94 to 114 bytes, two whole records and 20 bytes of a third, so its length
  // is no multiple of 47.
  bytes.resize(bytes.size() + 20, 0x55);
  write_bytes(path, bytes);
  AdvanceChangeList list(master);
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_TRUE(host->saw("Soubor Změn záloh není regulérní soubor {délka}")) << host->texts();
  // The refusal must not repair or cut the file; the odd bytes have to be there unchanged.
  EXPECT_EQ(file_bytes(path), bytes);
}

TEST_F(PayrollFilePattern, SaveAllLeavesOutARecordItCannotWriteAndNumbersTheRestOnwards) {
  AdvanceChangeList list(master);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  list.Add(std::make_unique<AdvanceChange>(100, &master.at(11)));
  // Without an employee this item fails in WriteRecord. The item with 300 then becomes record 2
  // instead of 3, so no gap is left in the file.
  list.Add(std::make_unique<AdvanceChange>(200, nullptr));
  list.Add(std::make_unique<AdvanceChange>(300, &master.at(13)));
  EXPECT_FALSE(list.SaveAll());  // not opened for writing
  ASSERT_TRUE(list.BeginEdit());
  EXPECT_TRUE(list.SaveAll());
  EXPECT_TRUE(list.EndEdit());
  // One message in all: the skipped item has its own, and the earlier SaveAll without BeginEdit
  // returned false silently.
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, kWriteError);

  AdvanceChangeList again(master);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.RecordAt(1)->amount_, 300);
}

TEST_F(PayrollFilePattern, RecordAtOutsideTheListShowsTheMessageAndGivesNothing) {
  write_file({raw_record(11, "100"), raw_record(12, "200"), raw_record(13, "300")});
  AdvanceChangeList list(master);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.RecordAt(3), nullptr);
  ASSERT_EQ(host->entries().size(), 1u);
  // The message compares the last valid position with the one asked for, so three records and
  // index 3 give 2 < 3.
  EXPECT_EQ(host->entries()[0].message.text, "CHYBA: Počet prvků je menší než hledaný Index: 2 < 3");
  // A negative position is replaced by Count() before the lookup, so -1 ends in the same
  // out-of-range message as 3 and not in an access before the first item.
  EXPECT_EQ(list.RecordAt(-1), nullptr);
  EXPECT_EQ(host->entries().size(), 2u);
  EXPECT_NE(list.RecordAt(2), nullptr);
}

TEST_F(PayrollFilePattern, AFileWithoutLabelHoldsDataFromItsFirstByte) {
  const std::string plain = company.period_data_dir() + "PLAIN.DTA";
  std::vector<std::uint8_t> all = raw_record(11, "5");
  const std::vector<std::uint8_t> second = raw_record(13, "7");
  all.insert(all.end(), second.begin(), second.end());
  write_bytes(plain, all);

  // With kind 0 the 94 bytes are two data records. Taken as a labelled file, the first of them
  // would be lost as the label.
  TPayrollFileSpec spec = advance_spec(0);
  spec.file_name = "PLAIN.DTA";
  AdvanceChangeList list(master, spec);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.RecordAt(1)->amount_, 7);
  list.Delete(0);
  ASSERT_TRUE(list.BeginEdit());
  EXPECT_TRUE(list.SaveAll());
  EXPECT_TRUE(list.EndEdit());
  const auto bytes = file_bytes(plain);
  // Saving must not add a label either: one record is left, so the file is 47 bytes long and
  // starts with identifier 13.
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kLength));
  EXPECT_EQ(bytes[0], 13);
  EXPECT_EQ(GetShortString(bytes, 40, 6, kCp1250), "7");
}

TEST(ShortStrings, AreCutToTheFieldAndNeverOverrun) {
  // The filler differs from zero, so a byte left alone can be told from one that was cleared. The
  // field under test has its length byte at 2 and its characters at 3 to 8.
  std::vector<std::uint8_t> b(16, 0xEE);
  PutShortString(b, 2, 6, "Příliš dlouhý", kCp1250);
  EXPECT_EQ(b[2], 6);
  EXPECT_EQ(b[9], 0xEE);  // the byte behind the field is untouched
  // The cut counts bytes of the code table, not of UTF-8: these six characters take six bytes in
  // Windows-1250 but nine in UTF-8.
  EXPECT_EQ(GetShortString(b, 2, 6, kCp1250), "Příliš");
  PutShortString(b, 2, 6, "ab", kCp1250);
  EXPECT_EQ(GetShortString(b, 2, 6, kCp1250), "ab");
  EXPECT_EQ(b[5], 0);  // the rest of the field is cleared
  b[2] = 200;          // a damaged length byte
  // The length 200 is taken as 6, the size of the field, so reading ends at byte 8. The result is
  // "ab" followed by the four cleared bytes.
  EXPECT_EQ(GetShortString(b, 2, 6, kCp1250).size(), 6u);
  // Offset 15 is the last byte of the buffer. Its filler would announce a long text, but no bytes
  // follow, so the result is empty.
  EXPECT_EQ(GetShortString(b, 15, 6, kCp1250), "");  // no room behind the length byte
}
