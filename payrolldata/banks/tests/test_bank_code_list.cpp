// The bank code list: which entries of the one record are listed, the
// lookups and their messages, the built-in format table, and a missing or
// damaged file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/files/S_Soubor.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

// The delivered file: entry i is format i of the built-in table with output
// code 10 + i, except that entries 9 and 15 share output code 50.
std::vector<std::uint8_t> delivered_file() {
  std::vector<std::uint8_t> all;
  for (int i = 0; i < kBankFormatCount; ++i) {
    const Type_BankyC_obj& f = BankFormatTable(i);
    // Without the exception the codes run from 10 to 41, so 50 collides with no other entry and
    // belongs to 9 and 15 alone.
    const std::uint8_t code = (i == 9 || i == 15) ? 50 : static_cast<std::uint8_t>(10 + i);
    const auto entry = Type_BankyC_obj::Make(code, f.BankCode(), f.ShortName(), f.Name(), f.KindByte());
    // The raw record bytes are appended with no header or separator, so entry i starts at byte i *
    // 516 and the 32 entries make 16512 bytes.
    all.insert(all.end(), entry.RecordBuffer().begin(), entry.RecordBuffer().end());
  }
  return all;
}

// Each test gets its own company folder and dialog recorder. No bank file is written here: a test
// that needs one writes it to path first, and the missing-file test relies on its absence.
struct BankCodeList : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    // The root is joined without a separator, so it has to end with one.
    path = company.root() + "banks/TBANCONS.TAB";
  }
  std::string last_text() const {
    // With nothing recorded the answer is an empty string, so a missing message fails the
    // comparison instead of calling back() on an empty container.
    return host->entries().empty() ? std::string() : host->entries().back().message.text;
  }
  samples::CompanyFixture company{};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

TEST_F(BankCodeList, ListsEntryZeroAndTheInstalledFormatsNeverOneAndTwo) {
  write_bytes_making_folder(path, delivered_file());
  struct Case {
    const char* name;
    std::vector<int> installed;  // empty: all
    std::vector<std::string> short_names;
  };
  // The -1 stands for an empty set: the loop below skips it, no bit is set and entry 0 alone is
  // listed. In the second case bits 1 and 2 are set, yet only 5 (KB) and 27 (FIO) join entry 0.
  const std::vector<Case> cases = {
      {"none installed", {-1}, {"----"}},
      {"formats 1, 2, 5 and 27", {1, 2, 5, 27}, {"----", "KB", "FIO"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TExtObjectListBankyC list;
    list.SetFileName(path);
    std::bitset<kBankFormatCount> installed;
    for (int f : c.installed)
      if (f >= 0) installed.set(static_cast<std::size_t>(f));
    list.SetInstalledFormats(installed);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.ShortNameList(), c.short_names);
    EXPECT_EQ(list.GetFileStream(), nullptr);  // closed after the load
  }
  // SetInstalledFormats is not called on this list, so nothing is filtered by installation: 32
  // entries less 1 and 2 give the 30 expected.
  TExtObjectListBankyC all;
  all.SetFileName(path);
  ASSERT_EQ(all.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(all.Count(), 30);
  EXPECT_EQ(all.RecordAt(1)->ShortName(), "HP");  // file order, 1 and 2 left out
  EXPECT_EQ(all.OutputCodeList().front(), "10");
  // Codes 11 and 12 belong to the omitted entries 1 and 2, so 13, from entry 3, follows 10
  // directly.
  EXPECT_EQ(all.OutputCodeList()[1], "13");
  // The entry is the file's 516 bytes as they stand.
  const auto bytes = delivered_file();
  // List index 3 is file entry 5, because two entries before it are left out; hence the offset 5 *
  // 516 = 2580 below.
  const auto& kb = all.RecordAt(3)->RecordBuffer();
  EXPECT_TRUE(std::equal(kb.begin(), kb.end(), bytes.begin() + 5 * 516));
}

TEST_F(BankCodeList, LookupsFindTheFirstMatchOrReportTheMiss) {
  write_bytes_making_folder(path, delivered_file());
  TExtObjectListBankyC list;
  list.SetFileName(path);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);

  Type_BankyC_obj* shared = FindBankByOutputCode(list, 50);
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->ShortName(), "RFB");  // the earlier of the two in list order
  // Entry 1 carries code 11 in the file but is not listed, so the lookup misses. The quiet form
  // must leave the recorder empty, which is checked before the reporting form adds its message.
  EXPECT_EQ(FindBankByOutputCodeQuiet(list, 11), nullptr);
  EXPECT_TRUE(host->entries().empty());
  EXPECT_EQ(FindBankByOutputCode(list, 11), nullptr);
  EXPECT_EQ(last_text(), "CHYBA: Nenašel jsem KodVyst: 11");

  // The stored short name is "KB", so this match also shows that letter case is ignored.
  Type_BankyC_obj* kb = list.FindByShortName("kb");
  ASSERT_NE(kb, nullptr);
  EXPECT_EQ(kb->BankCode(), 100);
  EXPECT_EQ(kb->ItemText("bcSmK"), "100");
  EXPECT_EQ(kb->ItemText("bcNaz"), "Komerční banka");
  EXPECT_EQ(list.FindByShortName("xyz"), nullptr);
  EXPECT_EQ(last_text(), "CHYBA: Nenašel jsem Zkratku: xyz");

  // The list holds 30 entries, so 30 is the first index past the end; the message names the last
  // valid index, 29, and the one asked for.
  EXPECT_EQ(list.RecordAt(30), nullptr);
  EXPECT_EQ(last_text(), "CHYBA: Počet prvků je menší než hledaný Index: 29 < 30");

  list.FillPickTexts();
  // The list is still in file order here, and entry 5 has output code 10 + 5 = 15.
  EXPECT_EQ(list.GetCodeList(-1).at(3), "15...KB");
  list.SortByIndex(2, -1, false);
  EXPECT_EQ(list.RecordAt(0)->ShortName(), "----");
  EXPECT_EQ(list.RecordAt(1)->ShortName(), "CITI");
  EXPECT_EQ(list.RecordAt(29)->ShortName(), "ZIBA");
  list.SortByIndex(1, -1, false);
  EXPECT_EQ(list.RecordAt(0)->ShortName(), "----");
  // Two entries share code 50 and take the last two places. The code is compared rather than the
  // short name, so the test does not depend on how the tie is ordered.
  EXPECT_EQ(list.RecordAt(29)->OutputCode(), 50);
}

TEST_F(BankCodeList, BuiltInFormatTable) {
  struct Case {
    int format;
    std::uint16_t bank_code;
    const char* short_name;
    std::uint8_t kind;
  };
  for (const Case& c : std::vector<Case>{{0, 0, "----", 0}, {3, 0, "HP", 11}, {5, 100, "KB", 2},
                                         {11, 800, "NCS", 5}, {29, 710, "CNB", 1}, {31, 8150, "HSBC", 1}}) {
    SCOPED_TRACE(c.format);
    const Type_BankyC_obj& f = BankFormatTable(c.format);
    // Output codes come from the file; these built-in rows carry 0, which is why delivered_file()
    // supplies its own.
    EXPECT_EQ(f.OutputCode(), 0);
    EXPECT_EQ(f.BankCode(), c.bank_code);
    EXPECT_EQ(f.ShortName(), c.short_name);
    EXPECT_EQ(f.KindByte(), c.kind);
  }
  EXPECT_EQ(BankFormatTable(23).Name(), "ČSOB: zahraniční příkazy k úhradě");
  // Valid formats are 0 to 31, so 32 and -1 are the nearest values outside the range.
  EXPECT_THROW((void)BankFormatTable(32), std::out_of_range);
  EXPECT_THROW((void)BankFormatTable(-1), std::out_of_range);
}

// The missing file has to be tried first, since the loop afterwards creates it. Absence raises an
// exception, while a wrong size gives a message and NotLoaded.
TEST_F(BankCodeList, MissingFileRaisesCodeThreeAndADamagedOneIsNotTaken) {
  {
    TExtObjectListBankyC list;
    list.SetFileName(path);
    try {
      (void)list.Load(nullptr);
      ADD_FAILURE() << "no exception";
    } catch (const base::TVeryCommonFileStreamException& e) {
      EXPECT_EQ(e.ErrorCode(), 3);
      EXPECT_EQ(std::string(e.what()), "Číselník bank neexistuje\rinformujte naši firmu...");
    }
    EXPECT_EQ(list.Count(), 0);
  }
  auto whole = delivered_file();
  // An empty file, one a byte short (16511) and one with a whole extra record (17028) are all
  // refused, so being a multiple of 516 is not enough.
  for (std::size_t size : {std::size_t{0}, whole.size() - 1, whole.size() + 516}) {
    SCOPED_TRACE(size);
    std::vector<std::uint8_t> bytes = whole;
    bytes.resize(size, 0);
    write_bytes_making_folder(path, bytes);
    TExtObjectListBankyC list;
    list.SetFileName(path);
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_NE(last_text().find("není regulérní soubor"), std::string::npos);
    EXPECT_EQ(test::file_bytes(path), bytes);  // left as it was
  }
}
