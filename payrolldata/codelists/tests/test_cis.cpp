// The personnel code lists and the job-function table: the "--" entry, the
// round trip, the conversion of the older function table and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/codelists/NumberedCodeLists.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"
#include "payrolldata/pattern/tests/file_bytes.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

using pel::payrolldata::test::file_bytes;

// The folder is made first because an output stream creates a file but not its missing parents. An
// existing file is replaced whole, so a test states the complete content.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds one 45-byte record: the number at the start, the text from offset 4. Only the lowest byte
// of the number is written, so a test can use 0 to 255 here.
std::vector<std::uint8_t> cis(std::int32_t number, const std::string& text) {
  std::vector<std::uint8_t> r(kCisRecordLength, 0);
  r[0] = static_cast<std::uint8_t>(number);
  PutShortString(r, 4, 40, text, 4);
  return r;
}

struct CodeLists : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer is taken before the move, which leaves h empty. It stays usable for reading
    // the recorded messages only as long as dialogs keeps the host alive.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

}  // namespace

TEST_F(CodeLists, AMissingListIsCreatedAndHoldsTheDashEntry) {
  TExtObjectListPersCis list(1);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_TRUE(fs::exists(PersonnelCodeListPath(1)));
  EXPECT_EQ(fs::path(PersonnelCodeListPath(1)).filename(), "xWP_NAROD.TAB");
  // The one entry is the dash entry, put in by the load itself.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.NewNumberContentList(), (std::vector<std::string>{"0 [--]"}));
  EXPECT_EQ(list.ContentByNumber(0), "--");
  EXPECT_EQ(list.ContentByNumber(5), "");
}

TEST_F(CodeLists, EntriesSaveInOrderWithoutTheDashAndZeroEntries) {
  const std::string path = PersonnelCodeListPath(3);
  std::vector<std::uint8_t> all = cis(7, "čeština");
  for (const auto& r : {cis(0, "prázdná"), cis(2, "angličtina")}) all.insert(all.end(), r.begin(), r.end());
  write_bytes(path, all);
  {
    TExtObjectListPersCis list(3);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    // Three stored records plus the dash entry. A stored record numbered 0 is kept on loading and
    // dropped only on saving.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.NewNumberContentList(),
              (std::vector<std::string>{"0 [--]", "7 [čeština]", "0 [prázdná]", "2 [angličtina]"}));
    list.SetEntry(2, "English");  // an existing number: changed, nothing added
    list.SetEntry(9, "němčina");
    EXPECT_EQ(list.Count(), 5);
    ASSERT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    EXPECT_TRUE(list.Saved());
    list.EndEdit();
  }
  // Of the five entries the dash and "prázdná" have number 0 and are left out; 7, 2 and 9 remain,
  // 3 * 45 = 135 bytes.
  EXPECT_EQ(file_bytes(path).size(), 3u * kCisRecordLength);
  TExtObjectListPersCis again(3);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  // The order is that of the file with the new entry last, not sorted by number.
  EXPECT_EQ(again.NewNumberContentList(),
            (std::vector<std::string>{"0 [--]", "7 [čeština]", "2 [English]", "9 [němčina]"}));
}

TEST_F(CodeLists, ADamagedListIsNotLoadedAndStaysAsItWas) {
  const std::string path = PersonnelCodeListPath(2);
  auto bytes = cis(1, "Dílna");
  // 60 bytes are one whole record and 15 bytes over, so the length is no multiple of 45.
  bytes.resize(60, 0);
  write_bytes(path, bytes);
  TExtObjectListPersCis list(2);
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  // Neither the readable first record nor the dash entry remains after a refused load.
  EXPECT_EQ(list.Count(), 0);
  EXPECT_FALSE(host->entries().empty());
  EXPECT_EQ(file_bytes(path), bytes);
}

TEST_F(CodeLists, TheOldFunctionTableIsConvertedOnce) {
  const std::string old_path = company.params().GetPeriodTabDir(true) + "MZ_FUNC.TAB";
  std::vector<std::uint8_t> all = cis(3, "Vedoucí výrobního úseku a skladového hospodářství");
  for (const auto& r : {cis(0, "nic"), cis(4, "Účetní")}) all.insert(all.end(), r.begin(), r.end());
  write_bytes(old_path, all);
  TExtObjectListExtMzdyCis list(1);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  const auto bytes = file_bytes(ExtCodeListPath(1));
  // The load has already written the new table, before any SaveAll: 3 * 199 = 597 bytes, the
  // record numbered 0 included.
  ASSERT_EQ(bytes.size(), 597u);
  ASSERT_EQ(list.Count(), 4);
  // Two entries now have the number 0; the dash entry stands first and is the one found, not
  // "nic".
  EXPECT_EQ(list.ContentById(0), "--");
  // The old table held 40 characters; the abbreviation takes 30 of them.
  EXPECT_EQ(list.ContentById(3), "Vedoucí výrobního úseku a skladového hos");
  EXPECT_EQ(list.AbbreviationById(4), "Účetní");
  ASSERT_TRUE(list.BeginEdit());
  EXPECT_TRUE(list.SaveAll());
  list.EndEdit();
  // Saving drops the converted record numbered 0 too, leaving 3 and 4.
  EXPECT_EQ(file_bytes(ExtCodeListPath(1)).size(), 2u * 199);

  // Without either file: an empty table with the dash entry.
  fs::remove(ExtCodeListPath(1));
  // The old table must go as well, or the next load would convert it again instead of starting
  // empty.
  fs::remove(old_path);
  TExtObjectListExtMzdyCis fresh(1);
  ASSERT_EQ(fresh.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(fresh.Count(), 1);
  EXPECT_TRUE(fs::exists(ExtCodeListPath(1)));
}
