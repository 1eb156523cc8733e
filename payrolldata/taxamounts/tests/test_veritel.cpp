// The creditors of wage deductions: the built-in and fund creditors ahead
// of the file's own, a file creditor shadowed by a fund, saving only the own
// creditors without gaps, the fund flag, and a file with a number outside
// the creditor range.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "core/text/utf8.h"
#include "platform/bytes/record.h"
#include "records/layouts/verit.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;

namespace fs = std::filesystem;

namespace {

// The number of the creditor stored at record `index` of the file's bytes.
std::int32_t CreditorAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  const platform::ConstByteView r(std::span<const std::uint8_t>(bytes).subspan(index * kVeritelRecordLength,
                                                                               kVeritelRecordLength));
  return r.i32(verit::VERITEL);
}

struct Creditors : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fs::create_directories(company.params().GetGlobalTabDir());
    const auto codes = BuiltInFundCodeList();
    std::ofstream(company.params().GetGlobalTabDir() + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), codes.size());
    TInstalledFunds installed;
    installed.funds = {2, 17};
    fund_codes = std::make_unique<TExtObjectListFondyC>(installed);
    ASSERT_EQ(fund_codes->Load(nullptr), core::LoadResult::Loaded);
    AddFund(2, 400);
    AddFund(17, 0);  // a fund without code has no creditor
    fs::create_directories(company.params().GetPeriodDataDir(0));
    path = company.params().GetPeriodDataDir(0) + "MZ_VERIT.DTA";
  }
  void AddFund(int number, std::uint16_t code) {
    TWVetaSpolFond entry;
    entry.KodF = code;
    entry.Fund = FindFundByNumberQuiet(*fund_codes, number);
    funds.Add(std::make_unique<Type_SpolFond_obj>(nullptr, entry, fund_codes.get(), nullptr));
  }
  void WriteFile(const std::vector<std::pair<std::int32_t, std::string>>& creditors) {
    std::vector<std::uint8_t> bytes;
    for (const auto& [number, abbr] : creditors) {
      platform::ByteRecord<verit::kSize> raw;
      raw.set(verit::VERITEL, number);
      raw.set(verit::ZKRVER, abbr);
      raw.set(verit::NAZVER, "  Název " + abbr + "  ");
      bytes.insert(bytes.end(), raw.Bytes().begin(), raw.Bytes().end());
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  samples::CompanyFixture company{{.company = 3, .month = 4}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::unique_ptr<TExtObjectListFondyC> fund_codes;
  TExtObjectListSpolFond funds{nullptr, nullptr, nullptr};
  std::string path;
};

}  // namespace

TEST_F(Creditors, MissingFileGivesBuiltInAndFundCreditorsAndIsCreatedEmpty) {
  TExtObjectListVeritel list(&funds);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(list.DisplayList(), (std::vector<std::string>{"0 [--]", "400 [SPF]"}));
  EXPECT_EQ(list.FindByNumber(400)->GetFund(), funds.RecordAt(0));
  EXPECT_EQ(list.FindByNumber(400)->ItemText("JeFondem"), "");
  double v = 0;
  std::string t;
  list.FindByNumber(400)->GetItemByKey("JeFondem", t, v);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(list.FindByNumber(400)->NazVer, core::utf8_substr(FindFundByNumberQuiet(*fund_codes, 2)->ItemText("fNaz"), 0, 40));
}

TEST_F(Creditors, FileCreditorsFollowAndOneShadowedByAFundIsDropped) {
  WriteFile({{12, "  KB  "}, {400, "STARY"}, {7, "Exekutor"}});
  TExtObjectListVeritel list(&funds);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.DisplayList(), (std::vector<std::string>{"0 [--]", "400 [SPF]", "12 [KB]", "7 [Exekutor]"}));
  EXPECT_EQ(list.GetItem(2)->NazVer, "Název   KB");
  EXPECT_EQ(list.GetItem(3)->JeFondem, 2);  // its record number in the file
  list.FillNumberCodeList();
  EXPECT_EQ(list.GetCodeList(-1)[3], "7...Exekutor");

  // A filter sees the built-in and fund creditors as well.
  TExtObjectListVeritel own(&funds);
  ASSERT_EQ(own.Load([](core::TObject* c, int) { return static_cast<Type_Veritel_obj*>(c)->IsOwn(); }),
            core::LoadResult::Loaded);
  EXPECT_EQ(own.DisplayList(), (std::vector<std::string>{"12 [KB]", "7 [Exekutor]"}));
}

TEST_F(Creditors, SaveWritesOnlyOwnCreditorsWithoutGapsAndCutsTheFile) {
  WriteFile({{12, "KB"}, {13, "CS"}, {14, "UCB"}, {15, "MB"}});
  {
    TExtObjectListVeritel list(&funds);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 6);
    list.Delete(5);
    list.Delete(3);
    // An own creditor between the fund creditors is saved as well; one that
    // was made a fund creditor, and one made own again, follow the flag.
    auto moved = list.Extract(2);
    list.Add(std::move(moved));
    ASSERT_TRUE(list.FindByNumber(14)->SetItemByKey("JeFondem", "1"));
    EXPECT_EQ(list.FindByNumber(14)->GetFund(), nullptr);  // no fund has code 14
    ASSERT_TRUE(list.FindByNumber(400)->SetItemByKey("JeFondem", "0"));
    EXPECT_EQ(list.FindByNumber(400)->GetFund(), nullptr);
    EXPECT_EQ(list.FindByNumber(400)->JeFondem, 0);
    auto added = std::make_unique<Type_Veritel_obj>(&funds);
    ASSERT_TRUE(added->SetItemByKey("Veritel", "21"));
    ASSERT_TRUE(added->SetItemByKey("ZkrVer", "Příliš dlouhá zkratka"));
    EXPECT_EQ(added->ZkrVer, "Příliš dlo");
    list.Add(std::move(added));
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 3u * kVeritelRecordLength);
  EXPECT_EQ(CreditorAt(bytes, 0), 400);
  EXPECT_EQ(CreditorAt(bytes, 1), 12);
  EXPECT_EQ(CreditorAt(bytes, 2), 21);
  EXPECT_TRUE(std::all_of(bytes.begin() + 56, bytes.begin() + kVeritelRecordLength, [](auto b) { return b == 0; }));

  // On the next load the saved 400 is shadowed by the fund again.
  TExtObjectListVeritel list(&funds);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.DisplayList(), (std::vector<std::string>{"0 [--]", "400 [SPF]", "12 [KB]", "21 [Příliš dlo]"}));
}

TEST_F(Creditors, NumbersOutsideTheCreditorRange) {
  WriteFile({{12, "KB"}, {40000, "BAD"}});
  const auto before = file_bytes(path);
  TExtObjectListVeritel list(&funds);
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(host->saw("Došlo k neočekáváné chybě: Věřitelé-NaplnData"));
  EXPECT_EQ(file_bytes(path), before);

  // Edits can never store such a number.
  Type_Veritel_obj c(&funds);
  c.Veritel = 5;
  for (const char* bad : {"40000", "-1", "abc", "99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(c.SetItemByKey("Veritel", bad));
    EXPECT_EQ(c.Veritel, 5);
  }
  EXPECT_TRUE(c.SetItemByKey("Veritel", "32767"));
  EXPECT_EQ(c.Veritel, 32767);
}
