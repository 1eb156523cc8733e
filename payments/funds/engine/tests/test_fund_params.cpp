// The fund parameter file: created once with the writer's defaults (and
// the settings of the fund module's earlier files where they exist), its
// 1171-byte layout, the fund's own items through fields A and B, and the
// shipped fund code list.
#include <gtest/gtest.h>

#include "payments/funds/engine/FundWriters.h"
#include "payments/funds/engine/tests/fund_fixture.h"
#include "payrolldata/pattern/payroll_file.h"

namespace pel::payments::test {
namespace {

struct FundParams : FundFixture {
  // An old parameter file: the record length, the flag character and the
  // short strings at their positions.
  void WriteOld(const std::string& name, std::size_t length, std::size_t flag_at, char flag,
                std::vector<std::pair<std::size_t, std::string>> texts) {
    std::string bytes(length, '\0');
    bytes[flag_at] = flag;
    for (const auto& [pos, text] : texts) {
      bytes[pos] = static_cast<char>(text.size());
      bytes.replace(pos + 1, text.size(), text);
    }
    dir.write_file("FONDY/TAB/" + name, bytes);
  }
  std::string Item(TKonkrF& w, const char* key) { return w.ItemText(key); }
};

TEST_F(FundParams, NewFileTakesTheWritersDefaults) {
  struct Case {
    int fund;
    const char* file;
    const char* id;
    const char* text;
  };
  const Case cases[] = {{2, "SPF_NF.TAB", "61672033", "ČSPS"},  {11, "APF_NF.TAB", "25612603", "AZPS"},
                        {17, "CPZ_NF.TAB", "", ""},             {20, "CQPF_NF.TAB", "27916430", "CPS"},
                        {28, "REPS_NF.TAB", "09701125", "Rentea"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    auto w = CreateFundWriter(c.fund, env);
    ASSERT_TRUE(w->OpenParamFile());
    EXPECT_EQ(w->ParamFilePath(), env.tab_dir + c.file);
    EXPECT_EQ(Item(*w, "F0006"), c.id);
    EXPECT_EQ(Item(*w, "F0007"), c.text);
    EXPECT_EQ(Item(*w, "F0001"), "0");
    EXPECT_EQ(Item(*w, "F0003"), "1");
    const auto bytes = ReadBytes(w->ParamFilePath());
    ASSERT_EQ(bytes.size(), 1171u);
    EXPECT_EQ(bytes[47], 1);
    EXPECT_EQ(bytes[172], c.fund);
    EXPECT_EQ(payrolldata::GetShortString(bytes, 130, 20, 4), c.id);
    EXPECT_EQ(payrolldata::GetShortString(bytes, 173, 30, 4), c.text);
  }
}

TEST_F(FundParams, OwnItemsTravelThroughFieldsAAndB) {
  struct Case {
    int fund;
    std::string a, b;         // the file's fields
    const char* key1;         // the first own item
    std::string item1;
    const char* key2 = nullptr;
    std::string item2 = {};
  };
  const Case cases[] = {
      {7, "1234", "", "F0701", "001234"},
      {4, "", "ABC", "F0401", "AB"},
      {11, " 7 ", "", "F1101", ""},
      {21, "", "123", "F2101", "12"},
      {13, "9876543210", "05", "F1301", "9876543210", "F1302", "05"},
      {22, "12345", "4", "F2201", "12345", "F2202", "4"},
      {26, "  654321  ", "", "F2601", "654321"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("fund " + std::to_string(c.fund));
    auto w = CreateFundWriter(c.fund, env);
    ASSERT_TRUE(w->OpenParamFile());
    auto bytes = ReadBytes(w->ParamFilePath());
    payrolldata::PutShortString(bytes, 151, 20, c.a, 4);
    payrolldata::PutShortString(bytes, 204, 10, c.b, 4);
    dir.write_file("FONDY/TAB/" + std::filesystem::path(w->ParamFilePath()).filename().string(),
                   std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(w->ReadData());
    EXPECT_EQ(Item(*w, c.key1), c.item1);
    if (c.key2) {
      EXPECT_EQ(Item(*w, c.key2), c.item2);
    }
    // Written back, the items stand in their fields again.
    ASSERT_TRUE(w->WriteData());
    const auto again = ReadBytes(w->ParamFilePath());
    const std::string a = payrolldata::GetShortString(again, 151, 20, 4);
    const std::string b = payrolldata::GetShortString(again, 204, 10, 4);
    EXPECT_EQ(c.key2 ? b : (a.empty() ? b : a), c.key2 ? c.item2 : c.item1);
  }
}

// Every fund's items, its own ones at their full width, come back from
// the parameter file as they were given: no item runs into the next one's
// bytes in memory or in the file.
TEST_F(FundParams, EveryFundsItemsComeBackFromItsFile) {
  const int funds[] = {2, 4, 5, 6, 7, 9, 11, 13, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28};
  const std::pair<const char*, std::string> common[] = {
      {"F0001", "1"},
      {"F0002", std::string(40, 'd')},
      {"F0003", "0"},
      {"F0004", "Ž:" + std::string(38, 'k')},
      {"F0006", "12345678"},
      {"F0007", "Úhrn " + std::string(25, 't')},
  };
  for (const int fund : funds) {
    SCOPED_TRACE("fund " + std::to_string(fund));
    std::vector<std::pair<std::string, std::string>> given;
    {
      auto w = CreateFundWriter(fund, env);
      ASSERT_TRUE(w->OpenParamFile());
      for (const auto& [key, text] : common) {
        ASSERT_TRUE(w->SetItemByKey(key, text)) << key;
        given.emplace_back(key, text);
      }
      for (int n = 1; n <= 2; ++n) {
        const std::string code = w->OwnItemCode(n);
        if (code.empty()) continue;
        // Digits, so fund 7's zero padding leaves a full-width item as it is.
        const std::string text = std::string("9876543210").substr(0, static_cast<std::size_t>(w->OwnItemWidth(n)));
        ASSERT_TRUE(w->SetItemByKey(code, text)) << code;
        given.emplace_back(code, text);
      }
      ASSERT_TRUE(w->WriteData());
    }
    auto again = CreateFundWriter(fund, env);
    ASSERT_TRUE(again->OpenParamFile());
    ASSERT_TRUE(again->ReadData());
    for (const auto& [key, text] : given) EXPECT_EQ(Item(*again, key.c_str()), text) << key;
    EXPECT_EQ(again->BackupToDiskette(), true);
    EXPECT_EQ(again->CopyToOtherMedium(), false);
  }
}

TEST_F(FundParams, NnComposesItsSymbolFromTheBlock) {
  // Field A 1234 reads as 001234; the symbol is 9, 1234, the payment
  // year's last digit, the payment month and 00.
  auto w = CreateFundWriter(7, env);
  ASSERT_TRUE(w->OpenParamFile());
  w->SetOwnItem(1, "1234");
  ASSERT_TRUE(w->WriteData());
  ASSERT_TRUE(w->ReadData());
  EXPECT_EQ(Item(*w, "F0701"), "001234");
  EXPECT_EQ(w->Symbol1(1), "9123470100");
  EXPECT_EQ(w->Symbol1(2), "9123470100");
}

TEST_F(FundParams, StoredAepfReadsAsCps) {
  auto w = CreateFundWriter(20, env);
  ASSERT_TRUE(w->OpenParamFile());
  for (const auto& [stored, read] : std::vector<std::pair<std::string, std::string>>{
           {"AEPF", "CPS"}, {"AEPS", "CPS"}, {"AEPFX", "AEPFX"}, {"Jiný", "Jiný"}}) {
    ASSERT_TRUE(w->SetItemByKey("F0007", stored));
    EXPECT_EQ(Item(*w, "F0007"), read);
  }
}

TEST_F(FundParams, OldParametersAreTakenOnceWhenTheFileIsNew) {
  struct Case {
    int fund;
    const char* old;
    std::size_t length, flag_at;
    char flag;
    std::vector<std::pair<std::size_t, std::string>> texts;
    std::string backup, folder;
    const char* key;
    std::string item;
  };
  const Case cases[] = {
      {2, "SPF_F.TAB", 642, 121, 'a', {{122, "  C:\\ZALOHA  "}}, "1", "C:\\ZALOHA", "F0007", "ČSPS"},
      {2, "SPF_F.TAB", 642, 121, 'N', {{122, "D:\\X"}}, "0", "D:\\X", "F0006", "61672033"},
      {7, "ING_F.TAB", 572, 51, 'A', {{52, "E:\\"}, {93, "3"}, {5, "12"}}, "1", "E:\\", "F0701", "030012"},
      {13, "AZP_F.TAB", 591, 49, 'x', {{50, ""}, {115, "0123456789"}, {5, "4"}}, "0", "", "F1302", "4"},
      {17, "CPZ_F.TAB", 590, 16, 'A', {{17, "F:\\"}, {5, "1234567890"}}, "1", "F:\\", "F1701", "1234567890"},
      {20, "AEPF_F.TAB", 705, 30, 'A', {{31, "G:\\"}, {14, "98765"}}, "1", "G:\\", "F2001", "98765"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.old);
    WriteOld(c.old, c.length, c.flag_at, c.flag, c.texts);
    auto w = CreateFundWriter(c.fund, env);
    ASSERT_TRUE(w->OpenParamFile());
    EXPECT_EQ(Item(*w, "F0001"), c.backup);
    EXPECT_EQ(Item(*w, "F0002"), c.folder);
    EXPECT_EQ(Item(*w, c.key), c.item);
    std::filesystem::remove(w->ParamFilePath());
  }
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();

  // An existing parameter file is neither defaulted nor converted again.
  WriteOld("SPF_F.TAB", 642, 121, 'A', {{122, "C:\\NEW"}});
  auto w = CreateFundWriter(2, env);
  ASSERT_TRUE(w->OpenParamFile());
  ASSERT_TRUE(w->SetItemByKey("F0002", "C:\\MINE"));
  ASSERT_TRUE(w->WriteData());
  auto again = CreateFundWriter(2, env);
  ASSERT_TRUE(again->OpenParamFile());
  EXPECT_EQ(Item(*again, "F0002"), "C:\\MINE");
}

// Every shape of the old files: the switch, the folder and each own item
// the fund takes, a text trimmed before it is cut to its item's width, the
// two texts fund 7 joins, and the second own item of fund 13.
TEST_F(FundParams, EveryOldFileShapeGivesItsSwitchFolderAndOwnItems) {
  struct Case {
    int fund;
    const char* old;
    std::size_t length, flag_at;
    char flag;
    std::vector<std::pair<std::size_t, std::string>> texts;
    std::string backup, folder;
    std::vector<std::pair<const char*, std::string>> items;
  };
  const Case cases[] = {
      {4, "WINT_F.TAB", 591, 49, 'A', {{50, " H:\\FOND "}, {5, "  345"}}, "1", "H:\\FOND", {{"F0401", "34"}}},
      {5, "CPF_F.TAB", 573, 52, 'n', {{53, "C:"}, {5, "1234567"}}, "0", "C:", {{"F0501", "12345"}}},
      {6, "KBF_F.TAB", 598, 77, 'A', {{78, "K:\\"}, {120, " 98765 "}}, "1", "K:\\", {{"F0601", "98765"}}},
      {7, "ING_F.TAB", 572, 51, 'a', {{52, "I:"}, {93, "1"}, {5, " 987 "}}, "1", "I:", {{"F0701", "010987"}}},
      {7, "ING_F.TAB", 572, 51, 'B', {{52, ""}}, "0", "", {{"F0701", "000000"}}},
      {9, "CSOS_F.TAB", 589, 68, 'A', {{69, "S:"}, {119, "ABCDE"}}, "1", "S:", {{"F0901", "ABCD"}}},
      {11, "APF_F.TAB", 591, 49, 'A', {{50, "A:"}, {5, "7"}}, "1", "A:", {{"F1101", "7"}}},
      {13, "AZP_F.TAB", 591, 49, 'A', {{50, "Z:"}, {115, "   0123456789XYZ"}, {5, "456"}}, "1", "Z:",
       {{"F1301", "0123456789"}, {"F1302", "45"}}},
      {16, "GEN_F.TAB", 590, 51, 'A', {{52, "G:"}, {5, "24680"}}, "1", "G:", {{"F1601", "2468"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.old) + " " + c.backup);
    WriteOld(c.old, c.length, c.flag_at, c.flag, c.texts);
    auto w = CreateFundWriter(c.fund, env);
    ASSERT_TRUE(w->OpenParamFile());
    EXPECT_EQ(Item(*w, "F0001"), c.backup);
    EXPECT_EQ(Item(*w, "F0002"), c.folder);
    for (const auto& [key, item] : c.items) EXPECT_EQ(Item(*w, key), item) << key;
    std::filesystem::remove(w->ParamFilePath());
  }
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

TEST_F(FundParams, ShortOldFileIsToldAndTheDefaultsStand) {
  dir.write_file("FONDY/TAB/ING_F.TAB", "short");
  auto w = CreateFundWriter(7, env);
  ASSERT_TRUE(w->OpenParamFile());
  EXPECT_TRUE(dialogs->saw("Nepodařilo se nám převést nastavení NN z původních parametrů ING"));
  EXPECT_TRUE(dialogs->saw("Vyplňte si prosím v parametrech znovu"));
  EXPECT_EQ(Item(*w, "F0006"), "63078074");
  EXPECT_EQ(Item(*w, "F0701"), "");
  EXPECT_TRUE(std::filesystem::exists(w->ParamFilePath()));
}

TEST_F(FundParams, ShortParameterFileDoesNotOpen) {
  dir.write_file("FONDY/TAB/SPF_NF.TAB", std::string(100, '\0'));
  auto w = CreateFundWriter(2, env);
  EXPECT_FALSE(w->OpenParamFile());
}

// The parameter form's edit: the file held from BeginEdit, written through
// the held file, refused to a second editor, let go and read again by
// EndEdit.
TEST_F(FundParams, AnEditHoldsTheFileUntilItEnds) {
  auto w = CreateFundWriter(5, env);
  ASSERT_TRUE(w->OpenParamFile());
  w->BeginEdit();
  EXPECT_TRUE(w->Editing());
  auto other = CreateFundWriter(5, env);
  ASSERT_TRUE(other->OpenParamFile());  // reading stays open to others
  EXPECT_ANY_THROW(other->BeginEdit());
  EXPECT_FALSE(other->Editing());
  w->SetOwnItem(1, "12345");
  ASSERT_TRUE(w->WriteData());
  EXPECT_EQ(ReadBytes(w->ParamFilePath()).size(), static_cast<std::size_t>(kKonkrFFileRecordLength));
  ASSERT_TRUE(other->ReadData());
  EXPECT_EQ(other->OwnItem(1), "12345");
  w->SetOwnItem(1, "99");  // not written: the end reads the file again
  w->EndEdit();
  EXPECT_FALSE(w->Editing());
  EXPECT_EQ(w->OwnItem(1), "12345");
  other->BeginEdit();
  EXPECT_TRUE(other->Editing());
}

}  // namespace
}  // namespace pel::payments::test
