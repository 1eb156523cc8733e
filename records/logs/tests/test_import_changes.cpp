/*
 * Tests the files of parked import changes: the conversion between a change and its stored record,
 * and how the list loads, appends and saves them. Records are written straight to the file first,
 * then a list works on it, and the file is read again as bytes or through a second list. Each kind
 * number has its own file, so tests pick a kind and prepare only that one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/stored_text_scrambler.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/le_bytes.h"
#include "platform/bytes/record.h"
#include "records/layouts/importzmen.h"
#include "records/logs/import_changes.h"
#include "records/logs/tests/stored_file_support.h"
#include "samples/CompanyFixture.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;
using ImportChangesBytes = std::vector<std::uint8_t>;
using test::read_all;

// Gives a change with fixed times and period, so that tests differ only in personal number and new
// value. The two times are a day and a quarter apart minus half a day: 46083.25 shows as
// 2026/03/02 06:00:00.
TWVetaImportZmen change(std::int32_t personal, const std::string& value) {
  TWVetaImportZmen r;
  r.personal_number = personal;
  r.item_code = 104;
  r.item = "104a";
  r.time = 46082.5;
  r.period = core::MakePeriod(3, 2026);
  r.new_value = value;
  r.second_value = "druhá";
  r.second_time = 46083.25;
  return r;
}

// Stands in for an employee's master record. It answers the same number whatever key is asked, so
// a test can make it disagree with a change's own personal number.
class Master : public Type_Data_obj {
 public:
  explicit Master(int number) : number_(number) {}
  bool GetItemByKey(std::string_view, std::string& text, double& value) override {
    value = number_;
    text = std::to_string(number_);
    return true;
  }

 private:
  int number_;
};

class ImportChangesTest : public ::testing::Test {
 protected:
  void SetUp() override { base::SetFileCreationDelay(0); }
  [[nodiscard]] std::string path(int kind) const { return ImportChangesFolder(kind) + ImportChangesFileName(kind); }
  // Writes records numbered from 10 with values v0, v1 and so on, replacing what the file held. A
  // count of 4 gives personal numbers 10, 11, 12 and 13.
  void write_changes(int kind, int count) const {
    fs::create_directories(ImportChangesFolder(kind));
    std::ofstream out(path(kind), std::ios::binary);
    for (int i = 0; i < count; ++i) {
      const TImportZmenFileRecord r = ImportZmenFileRecord(change(10 + i, "v" + std::to_string(i)));
      out.write(reinterpret_cast<const char*>(r.data()), kImportZmenRecordSize);
    }
  }

  samples::CompanyFixture fixture_{{.company = 7, .month = 3, .state = 2}};
  // host_ must stay declared before scoped_: members are initialised in that order, and scoped_
  // takes ownership of the object host_ points to.
  platform::RecordingDialogHost* host_ = new platform::RecordingDialogHost;
  platform::ScopedDialogHost scoped_{std::unique_ptr<platform::RecordingDialogHost>(host_)};
};

TEST_F(ImportChangesTest, RecordsRoundTripByteForByteWithPaddedScrambledTexts) {
  const TImportZmenFileRecord raw = ImportZmenFileRecord(change(41, "abc"));
  // Byte 124 is the length byte of the new value and the text follows from 125. The length is the
  // full 100 even for "abc", since the text is padded with 97 blanks before scrambling; reading
  // back drops the blanks.
  EXPECT_EQ(raw[124], 100);
  EXPECT_EQ(core::UnscrambleStoredText(std::string(reinterpret_cast<const char*>(raw.data() + 125), 100)),
            "abc" + std::string(97, ' '));
  const TWVetaImportZmen back = ImportZmenFromFile(raw, 3);
  EXPECT_EQ(back.new_value, "abc");
  EXPECT_EQ(back.second_value, "druhá");
  EXPECT_EQ(back.record_number, 3);
  EXPECT_EQ(ImportZmenFileRecord(back), raw);
  EXPECT_EQ(ImportChangesFileName(0), "MZ_IMPZM.TAB");
  EXPECT_EQ(ImportChangesFileName(4), "MZ_IMPZM04.DTA");

  Type_ImportZmen_obj obj(back);
  double value = 0;
  std::string text;
  ASSERT_TRUE(obj.GetItem("", 10573, value, text, 0));
  EXPECT_EQ(text, "2026/03");
  ASSERT_TRUE(obj.GetItem("", 10572, value, text, 0));
  EXPECT_EQ(text, "2026/03/02 06:00:00");
}

TEST_F(ImportChangesTest, AnEmptyFileGoesWithItsListAndAppendsFollowTheFile) {
  {
    TExtObjectListImportZmen list(5);
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    // Loading creates the file if there is none. The list's end at the closing brace then removes
    // it again, because nothing was put into it.
    EXPECT_TRUE(fs::exists(path(5)));
  }
  EXPECT_FALSE(fs::exists(path(5)));

  write_changes(0, 5);
  TExtObjectListImportZmen list(0);
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.AppendNew());  // only loaded changes: nothing to write
  EXPECT_EQ(fs::file_size(path(0)), 5u * kImportZmenRecordSize);
  list.Add(std::make_unique<Type_ImportZmen_obj>(change(20, "nová")));
  list.Add(std::make_unique<Type_ImportZmen_obj>(change(21, "další")));
  // The master answers 99 while the change says 22. Such a change is reported and left out of the
  // file.
  Master other(99);
  TWVetaImportZmen wrong = change(22, "cizí");
  wrong.master = &other;
  list.Add(std::make_unique<Type_ImportZmen_obj>(wrong));
  // Succeeds although one change is refused: 20 and 21 join the five stored records, which makes
  // seven.
  ASSERT_TRUE(list.AppendNew());
  EXPECT_EQ(host_->entries().back().message.text,
            "V ukládaném záznamu nesouhlasí Osobní číslo s odkazem na Kmenové osobní číslo");
  const ImportChangesBytes bytes = read_all(path(0));
  ASSERT_EQ(bytes.size(), 7u * kImportZmenRecordSize);
  // Record 6 is the last of the seven and starts at byte 6 * 401 = 2406. It must be change 21, so
  // the refused change left no gap or record behind it.
  const ::platform::ConstByteView last(std::span<const std::uint8_t>(bytes).subspan(6 * importzmen::kSize, importzmen::kSize));
  EXPECT_EQ(last.i32(importzmen::OSCIS), 21);
}

TEST_F(ImportChangesTest, FilteredLoadNeverSavesAwayWhatItLeftOut) {
  write_changes(0, 4);
  {
    TExtObjectListImportZmen list(0);
    // Keeps the even numbers, so 10 and 12 are in the list while 11 and 13 exist only in the file.
    ASSERT_EQ(list.Load([](core::TObject* o, int) {
      return static_cast<Type_ImportZmen_obj*>(o)->Record().personal_number % 2 == 0;
    }), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 2);
    // Removes 10, the first change the filter let through.
    list.Delete(0);
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    ASSERT_TRUE(list.EndEdit());
  }
  TExtObjectListImportZmen all(0);
  ASSERT_EQ(all.Load({}), core::LoadResult::Loaded);
  std::vector<std::int32_t> numbers;
  for (int i = 0; i < all.Count(); ++i) numbers.push_back(all.RecordAt(i)->Record().personal_number);
  // Of 10, 11, 12 and 13 only the deleted 10 is gone. The list's own changes are written first and
  // the ones the filter left out follow, hence 12, 11, 13.
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{12, 11, 13}));
}

}  // namespace
}  // namespace pel::records
