// The record-sheet editor's work on the sheets: the row sums, the save of a
// half with its partner as one sheet (odd half first, personal data carried
// over) and the cancellation mark of both halves.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/accounting/record_sheets.h"
#include "records/dfd/DFDFiles.h"
#include "reports/insurance/RecordSheetEdit.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::reports {
namespace {

using payrolldata::TEvListFileRecord;
using payrolldata::TEvListRecord;
using payrolldata::TExtObjectListEvList;
using payrolldata::Type_EvList_obj;
using RecordSheetEditBytes = std::vector<std::uint8_t>;

// Reads the file as raw bytes, so that two states of it can be compared exactly. A file that
// cannot be opened gives an empty vector.
RecordSheetEditBytes ReadAllRecordSheetEdit(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return RecordSheetEditBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class RecordSheetEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // The pointer is taken before the host is moved into the guard, which owns it from then on; it
    // is good only as long as guard_ lives.
    dialogs_ = host.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path_ = company_.params().GetEldpFilePath();
  }
  void TearDown() override { records::FreeDfdFiles(); }

  // One half with its employee, part, surname and the excluded days of its rows.
  static TEvListRecord Half(std::int32_t owner, int part, const std::string& surname, int excluded) {
    Type_EvList_obj h;
    EXPECT_TRUE(h.SetItemByKey("EL001", std::to_string(owner)));
    EXPECT_TRUE(h.SetItemByKey("EL233", std::to_string(part)));
    EXPECT_TRUE(h.SetItemByKey("EL205", surname));
    EXPECT_TRUE(h.SetItemByKey("EL202", "2026"));
    // The values show which half and row they came from. Part 3 with 10 excluded days holds 11, 12
    // and 13 in B25 and 3 in each B19; part 4 with 15 holds 16, 17 and 18, and 4.
    for (int row = 1; row <= 3; ++row) {
      EXPECT_TRUE(h.SetItemByKey("B19_" + std::to_string(row), std::to_string(part)));
      EXPECT_TRUE(h.SetItemByKey("B25_" + std::to_string(row), std::to_string(excluded + row)));
      EXPECT_TRUE(h.SetItemByKey("B24_" + std::to_string(row), std::to_string(1000 * row)));
    }
    TEvListRecord r;
    h.CopyToRecord(r);
    return r;
  }

  // Employee 120 with two sheets (parts 1-2 and 3-4), each written whole.
  void WriteTwoSheets() {
    RecordSheetEditBytes file;
    // Sheet 0 joins parts 1 and 2 with 0 and 5 excluded days, sheet 1 parts 3 and 4 with 10 and
    // 15. The odd part is passed first.
    for (int sheet = 0; sheet < 2; ++sheet) {
      TEvListFileRecord raw;
      payrolldata::SheetToFileRecord(Half(120, 2 * sheet + 1, "Nováková", 10 * sheet),
                                     Half(120, 2 * sheet + 2, "Nováková", 10 * sheet + 5), raw);
      file.insert(file.end(), raw.begin(), raw.end());
    }
    // Opening a stream for writing does not create folders, so the folder has to be there first.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                 static_cast<std::streamsize>(file.size()));
  }

  samples::CompanyFixture company_{{.company = 8, .month = 12}};
  platform::RecordingDialogHost* dialogs_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
  std::string path_;
};

TEST_F(RecordSheetEdit, SavingAnEvenHalfWritesItsSheetOddHalfFirstWithThePersonalData) {
  WriteTwoSheets();
  TExtObjectListEvList list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // Each sheet in the file is loaded as two halves, so two sheets give four entries.
  ASSERT_EQ(list.Count(), 4);
  const RecordSheetEditBytes before = ReadAllRecordSheetEdit(path_);

  // The key is the employee number followed by the part: employee 120, part 4 gives 1204. Its
  // partner on the same sheet is 1203.
  Type_EvList_obj& half = *list.FindByKey(1204);
  ASSERT_TRUE(half.SetItemByKey("B25_2", "40"));
  ASSERT_TRUE(half.SetItemByKey("EL205", "Dvořáková"));
  ASSERT_TRUE(half.SetItemByKey("B30_1", "-"));
  // Load leaves the list open for reading only, and a save in that state is refused, so it is
  // closed and opened again for writing.
  list.CloseFile();
  list.OpenForWrite();
  ASSERT_TRUE(SaveRecordSheetHalf(list, half, true));
  list.CloseFile();
  EXPECT_EQ(half.ItemText("B30_1"), "");  // stored as a blank

  const RecordSheetEditBytes after = ReadAllRecordSheetEdit(path_);
  // The same size means that the sheet was written over its old place and not added at the end.
  ASSERT_EQ(after.size(), before.size());
  // The first sheet is untouched.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 1000, after.begin()));
  // A second list reads the file afresh, so the checks below see what was stored and not what the
  // first list holds in memory.
  TExtObjectListEvList again;
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  Type_EvList_obj& odd = *again.FindByKey(1203);
  Type_EvList_obj& even = *again.FindByKey(1204);
  // The surname was changed in half 1204 alone; the save carries it to 1203 as well, but not to
  // 1201 on the employee's other sheet.
  EXPECT_EQ(odd.ItemText("EL205"), "Dvořáková");
  EXPECT_EQ(even.ItemText("EL205"), "Dvořáková");
  EXPECT_EQ(again.FindByKey(1201)->ItemText("EL205"), "Nováková");
  // The odd half keeps its rows as rows 1-3, the even half's are rows 4-6.
  EXPECT_EQ(odd.ItemInteger("B25_2"), 12);
  // The edited 40 replaces the 17 that part 4 was written with, while the odd half above still has
  // its 10 + 2 = 12.
  EXPECT_EQ(even.ItemInteger("B25_2"), 40);
  EXPECT_EQ(odd.ItemText("B19_1"), "3");
  EXPECT_EQ(even.ItemText("B19_1"), "4");
}

TEST_F(RecordSheetEdit, ASaveThatCannotBeWrittenIsToldAndKeepsThePartner) {
  WriteTwoSheets();
  TExtObjectListEvList list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  const RecordSheetEditBytes before = ReadAllRecordSheetEdit(path_);
  // Part 2 this time, so the partner that must stay as it was is 1201.
  Type_EvList_obj& half = *list.FindByKey(1202);
  ASSERT_TRUE(half.SetItemByKey("EL205", "Dvořáková"));
  // Open for reading only: the write is refused.
  EXPECT_FALSE(SaveRecordSheetHalf(list, half, true));
  EXPECT_TRUE(dialogs_->saw("nepodařilo uložit"));
  // The new surname may reach the partner only once the write has succeeded; after a refusal
  // neither the partner in memory nor the file has changed.
  EXPECT_EQ(list.FindByKey(1201)->ItemText("EL205"), "Nováková");
  EXPECT_EQ(ReadAllRecordSheetEdit(path_), before);
}

}  // namespace
}  // namespace pel::reports
