// The funds table and its payee checks: the payee-code rule of every
// payment mode, the account, symbol and summation findings, the warnings on
// constant symbols, and FONDY.TAB read and written with the fund code list.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/spolfond.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::record_dialogs;
namespace fs = std::filesystem;

namespace {

// The payee fields the checks look at. Defaults let a row name what matters to it: {5, 3552} is
// payee 5 with that symbol, no summation and no account.
struct Payee {
  std::int32_t code;
  std::int32_t symbol = 0;
  bool sums = false;
  const char* prefix = "";
  const char* account = "";
  std::uint16_t bank = 0;
};

// Turns a table row into a payee record. The record is given a pointer to payers, and the caller
// owns the result.
std::unique_ptr<Type_BankPrij_obj> make(TExtObjectListBankPrik& payers, const Payee& p) {
  auto r = std::make_unique<Type_BankPrij_obj>(&payers);
  r->SetRecipientCode(p.code);
  r->SetConstantSymbol(p.symbol);
  r->SetAddUp(p.sums);
  r->SetPrefix(p.prefix);
  r->SetAccount(p.account);
  r->SetBankCode(p.bank);
  return r;
}

// Setup for the checks that work on payees alone, without a funds table or a company.
struct FundChecks : ::testing::Test {
  void SetUp() override { host = record_dialogs(dialogs); }
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  TExtObjectListBankPrik payers;
};

}  // namespace

TEST_F(FundChecks, PayeeCodesByFundAndPaymentMode) {
  struct Case {
    int fund;
    bool single;
    std::int32_t c1, c2;
    const char* message;  // empty: passes
  };
  // The rows show four kinds of rule. Funds 2, 27 and 17 want equal codes, fund 11 wants different
  // ones in both modes, and fund 4 wants equal codes for bulk payment but accepts 5 and 7 for
  // single payments. Funds 3 and 29 have no rule and give the internal error even when both codes
  // are equal. A second code of 0 means there is no second payee, so 5 with 0 passes.
  const Case cases[] = {
      {2, true, 5, 7, "SPFZMĚNA: pro jednotlivé platby musí být shodný kód příjemce za zam. i org.; číslo účtu: 3092910207 / 0100"},
      {2, true, 5, 0, ""},
      {2, true, 5, 5, ""},
      {27, false, 5, 7, "SPPSZMĚNA: pro hromadnou platbu musí být shodný kód příjemce za zam. i org.; číslo účtu: 27 – 1840220297 / 0100"},
      {11, true, 5, 5, "APF pro jednotlivé platby musí být různý kód příjemce za zam. a org."},
      {11, false, 5, 5, "APF pro hromadnou platbu musí být různý kód příjemce za zam. a org."},
      {11, false, 5, 7, ""},
      {4, true, 5, 7, ""},
      {4, false, 5, 7, "AXP pro hromadnou platbu musí být shodný kód příjemce za zam. i org."},
      {17, true, 5, 7, "CPZ pro jednotlivé platby musí být shodný kód příjemce za zam. i org.; oba KS doporučeno 3558"},
      {17, false, 5, 7, "CPZ pro hromadnou platbu musí být shodný kód příjemce za zam. i org.; oba KS doporučeno 3558"},
      {3, true, 0, 0, "Interní chyba pro číslo fondu: 3 - neuveden v KontrolaErrorBankPrijFondy"},
      {29, false, 1, 1, "Interní chyba pro číslo fondu: 29 - neuveden v KontrolaErrorBankPrijFondy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fund) + (c.single ? " single" : " bulk"));
    // Starts with leftover text so that a passing check is seen to clear the message, not merely
    // to leave it alone.
    std::string message = "old";
    // The expected result follows from the row's text: an empty message means true, any other
    // means false.
    EXPECT_EQ(KontrolaKodPrijemcuFondy(c.fund, c.single, c.c1, message, c.c2), *c.message == 0);
    EXPECT_EQ(message, c.message);
  }
}

TEST_F(FundChecks, AccountSymbolAndSummationFindings) {
  // Meets every bulk rule of fund 2: account 3092910207 at bank 100, symbol 3558 and summation on.
  // The record below breaks all three at once.
  const Payee spf_ok{5, 3558, true, "", "3092910207", 100};
  const Payee spf_other{7, 558, false, "", "123", 800};
  // Result and message are separate expectations because an account finding by itself adds text
  // but leaves the result true.
  struct Case {
    const char* what;
    int fund;
    bool single;
    Payee p1, p2;  // code 0: absent
    bool result;
    const char* message;
  };
  // Findings are collected in the order account, symbol, summation, each led by a carriage return.
  // Blanks around the prefix and account are ignored, so " 3092910207 " matches. The last row
  // differs: a broken payee-code rule ends the check at once, and its text has no leading carriage
  // return.
  const Case cases[] = {
      {"account notices keep the result", 2, true, {5, 0, false, "", "999", 100}, {0}, true,
       "\rSPFZMĚNA: pro jednotlivé platby za zaměstnance musí být číslo účtu:  – 3092910207 / 0100"},
      {"matching account", 2, true, {5, 0, false, " ", " 3092910207 ", 100}, {0}, true, ""},
      {"bulk: account, symbol, summation", 2, false, spf_other, {0}, false,
       "\rSPFZMĚNA: pro hromadnou platbu za zaměstnance musí být číslo účtu:  – 3092910207 / 0100"
       "\rSPFZMĚNA: pro hromadnou platbu za zaměstnance musí být Konstantní symbol: 3558"
       "\rSPF pro hromadnou platbu musí být nastaveno v tabulce příjemců Součtování"},
      {"bulk all right", 2, false, spf_ok, spf_ok, true, ""},
      {"single: symbols differ", 5, true, {5, 3552}, {6, 558}, false,
       "\rCPF pro jednotlivé platby mají mít shodné konstantní symboly pro zam. i org. v tabulce příjemců (doporučen 3552)"},
      {"single: 558 is 0558", 5, true, {5, 558}, {6, 558}, true, ""},
      {"single: equal symbols", 11, true, {5, 3552}, {6, 3552}, false,
       "\rAPF pro jednotlivé platby nesmí být shodné konstantní symboly pro zam. a org. v tabulce příjemců"},
      {"single: no summation", 4, true, {5, 0, true}, {6, 0, true}, false,
       "\rAXP pro jednotlivé platby za zaměstnance nesmí být nastaveno v tabulce příjemců Součtování"
       "\rAXP pro jednotlivé platby za organizaci nesmí být nastaveno v tabulce příjemců Součtování"},
      {"bulk: equal symbols and summation", 13, false, {5, 3552, true}, {6, 3552}, false,
       "\rAZP pro hromadnou platbu nesmí být shodné konstantní symboly pro zam. a org. v tabulce příjemců"
       "\rAZP pro hromadnou platbu za zaměstnance nesmí být nastaveno v tabulce příjemců Součtování"},
      {"code rule first", 4, false, {5}, {7}, false, "AXP pro hromadnou platbu musí být shodný kód příjemce za zam. i org."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both records are built for every row, but a code of 0 makes the call below pass a null
    // pointer, which is how an absent payee is given to the check.
    auto p1 = make(payers, c.p1);
    auto p2 = make(payers, c.p2);
    std::string message = "old";
    EXPECT_EQ(KontrolaErrorBankPrijFondy(c.fund, c.single, c.p1.code ? p1.get() : nullptr, message,
                                         c.p2.code ? p2.get() : nullptr),
              c.result);
    EXPECT_EQ(message, c.message);
  }
}

// The warning check treats its message differently from the error check: with nothing to warn
// about it returns true and leaves the text as it was, so "old" survives.
TEST_F(FundChecks, WarningsOnConstantSymbols) {
  struct Case {
    int fund;
    bool single;
    std::int32_t s1, s2;  // 0: payee absent
    const char* message;  // "old" when no warning
  };
  // For fund 11 in bulk mode, a warning about the first payee replaces the text and one about the
  // second is appended after a carriage return. With 3558 and 3558 only the second payee is at
  // odds, so the result still begins with "old". For fund 5, the single payee 3552 passes, while
  // 3552 beside 558 is warned about. Fund 9 accepts two equal symbols and warns when they differ.
  const Case cases[] = {
      {5, true, 3552, 558, "VAROVÁNÍ CPF pro jednotlivé platby za zam. i org. je doporučen konstantní symbol 0558 nebo dříve 3552"},
      {5, true, 558, 558, "old"},
      {5, true, 3552, 0, "old"},
      {11, false, 3552, 3558,
       "VAROVÁNÍ APF pro hromadnou platbu za zaměstnance je doporučen konstantní symbol 3558"
       "\rVAROVÁNÍ APF pro hromadnou platbu za organizaci je doporučen konstantní symbol 3552"},
      {11, false, 3558, 3558, "old\rVAROVÁNÍ APF pro hromadnou platbu za organizaci je doporučen konstantní symbol 3552"},
      {7, true, 138, 3558, "old"},
      {9, false, 3552, 3552, "old"},
      {9, false, 3552, 3558, "VAROVÁNÍ CSOS pro hromadnou platbu je doporučen konstantní symbol 3558 nebo 3552"},
      {2, false, 1, 2, "old"},
      {3, true, 1, 1, "Interní chyba pro číslo fondu: 3 - neuveden v KontrolaErrorBankPrijFondy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fund) + (c.single ? " single" : " bulk"));
    // The payee codes are fixed at 5 and 6, so the rows differ by fund, mode and symbols alone. A
    // symbol of 0 stands for a missing payee and is passed as null below.
    auto p1 = make(payers, {5, c.s1});
    auto p2 = make(payers, {6, c.s2});
    std::string message = "old";
    const bool warned = std::string(c.message) != "old";
    EXPECT_EQ(KontrolaWarningBankPrijFondy(c.fund, c.single, c.s1 ? p1.get() : nullptr, message,
                                           c.s2 ? p2.get() : nullptr),
              !warned);
    EXPECT_EQ(message, c.message);
  }
}

namespace {

// Builds what a funds table depends on: a fund code list on disk, the installed funds, one bank
// and three payees. The tests then create and save the table itself.
struct FundsTable : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fs::create_directories(company.params().GetGlobalTabDir());
    // The code list must be on disk before funds is loaded further down. The stream is a
    // temporary, so the file is closed by the end of the statement.
    const auto codes = BuiltInFundCodeList();
    std::ofstream(company.params().GetGlobalTabDir() + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), codes.size());
    fs::create_directories(company.params().GetModuleDir(5));
    fs::create_directories(fs::path(company.params().GetFundsTablePath()).parent_path());
    path = company.params().GetFundsTablePath();
    // Five funds are installed. Fund 7 is present without its company variant, which decides the
    // type text that the code list gives for it.
    TInstalledFunds installed;
    installed.funds = {2, 5, 7, 11, 17};
    installed.fund7_company = false;
    funds = std::make_unique<TExtObjectListFondyC>(installed);
    EXPECT_EQ(funds->Load(nullptr), core::LoadResult::Loaded);
    // The first argument, 3, is the number by which the table refers to this bank: a test sets
    // "bcKVy" to "3" and finds 3 in the saved BANKA field.
    banks.Add(std::make_unique<Type_BankyC_obj>(Type_BankyC_obj::Make(3, 800, "ČS", "Česká spořitelna", 0)));
    payees = std::make_unique<TExtObjectListBankPrij>(&payers, false);
    // The unused payee stands for code 0, so a fund whose payee field is still zero finds a record
    // and not nothing.
    payees->Add(Type_BankPrij_obj::CreateUnused(&payers));
    payees->Add(make(payers, {12, 3558}));
    payees->Add(make(payers, {13, 3552}));
  }
  samples::CompanyFixture company{{.company = 13, .month = 1}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  // Declared ahead of payees, which is given its address, so that it is destroyed after it.
  TExtObjectListBankPrik payers;
  TExtObjectListBankyC banks;
  std::unique_ptr<TExtObjectListFondyC> funds;
  std::unique_ptr<TExtObjectListBankPrij> payees;
};

}  // namespace

TEST_F(FundsTable, FundCodeListOfTheInstalledFunds) {
  ASSERT_EQ(funds->Count(), 5);  // 1, 3 ... never; 6 not installed
  EXPECT_EQ(funds->RecordAt(0)->FundNumber(), 2);
  EXPECT_EQ(funds->RecordAt(0)->FundCode(), "SPF");
  EXPECT_EQ(FindFundByNumberQuiet(*funds, 7)->ItemText("fTypP"), "PenTran");  // without its company variant
  EXPECT_EQ(FindFundByNumberQuiet(*funds, 11)->ItemText("fTypP"), "NEZNÁMÝ");
  EXPECT_EQ(FindFundByNumberQuiet(*funds, 17)->ItemText("fNaz"), "Životní pojištění České pojišťovny");
  EXPECT_EQ(FindFundByNumberQuiet(*funds, 6), nullptr);
  // One fund kind can have several deduction kinds, so the answer is a set: kind 4 gives 24 and
  // 74. Kind 0 gives an empty set.
  EXPECT_EQ(FundKindDeductionKinds(4), (std::set<int>{24, 74}));
  EXPECT_TRUE(FundKindDeductionKinds(0).empty());
  EXPECT_EQ(FundKindContributionItem(2), 87);
}

TEST_F(FundsTable, NewTableThenTheSixFieldsOfEachListedFund) {
  {
    TExtObjectListSpolFond list(payees.get(), funds.get(), &banks);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    // Loading a missing table creates it as one record filled with zeros.
    EXPECT_EQ(file_bytes(path), std::vector<std::uint8_t>(kSpolFondFileRecordLength, 0));
    // The five entries come from the installed funds in the code list, not from the file, which
    // holds nothing but zeros at this point.
    ASSERT_EQ(list.Count(), 5);
    Type_SpolFond_obj& spf = *list.FindByFundNumber(2);
    EXPECT_EQ(spf.ItemText("KodF"), "0");
    EXPECT_EQ(spf.ItemText("JPlat"), "Ne");
    EXPECT_EQ(spf.ItemText("PjKod@2"), "0");  // code 0 finds the table's unused payee
    // A record made outside the list has not been tied to any payee or fund, so its items are
    // empty text. That differs from the "0" of a listed fund, whose code 0 finds the unused payee.
    Type_SpolFond_obj bare(payees.get(), funds.get(), &banks);
    EXPECT_EQ(bare.ItemText("PjKod@2"), "");  // no payee 2 at all
    EXPECT_EQ(bare.ItemText("fZkr"), "");
    // The suffixes @1 and @2 pick the two payees of a fund, saved in PRIJEMCE1 and PRIJEMCE2.
    // Codes 12 and 13 exist in the payee list built by SetUp.
    ASSERT_TRUE(spf.SetItemByKey("PjKod@1", "12"));
    ASSERT_TRUE(spf.SetItemByKey("PjKod@2", "13"));
    ASSERT_TRUE(spf.SetItemByKey("bcKVy", "3"));
    ASSERT_TRUE(spf.SetItemByKey("KodF", "1234"));
    // Blanks around the word are accepted; " Ano " is saved as 1.
    ASSERT_TRUE(spf.SetItemByKey("JPlat", " Ano "));
    EXPECT_EQ(spf.ItemText("PjKod@1"), "12");
    EXPECT_EQ(spf.ItemText("fZkr"), "SPF");
    // The look-up by code sees the new value before anything is saved, and returns the very record
    // that was changed.
    EXPECT_EQ(list.FindByFundCode(1234), &spf);
    ASSERT_TRUE(list.FindByFundNumber(17)->SetItemByKey("DeaF", "Ano"));
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    ASSERT_TRUE(list.EndEdit());
  }
  auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kSpolFondFileRecordLength));
  // The file is a single record with one slot for each fund number, so the second argument of the
  // reads below is the fund number, here 2.
  const platform::ConstByteView fund_table{std::span<const std::uint8_t>(bytes)};
  EXPECT_EQ(fund_table.u16(spolfond::KODF, 2), 1234);
  EXPECT_EQ(fund_table.u8(spolfond::BANKA, 2), 3);
  EXPECT_EQ(fund_table.i32(spolfond::PRIJEMCE1, 2), 12);
  EXPECT_EQ(fund_table.i32(spolfond::PRIJEMCE2, 2), 13);
  EXPECT_EQ(fund_table.u8(spolfond::JPLAT, 2), 1);
  // Fund 17 is read by raw offset: slots are 101 bytes long and start with fund 1, so its slot
  // begins at 16 * 101 = 1616 and the flag is byte 1628.
  EXPECT_EQ(bytes[16 * 101 + 12], 1);  // fund 17 deactivated

  // Only the active funds: a save would write the others as zeros.
  host->clear();
  TExtObjectListSpolFond active(payees.get(), funds.get(), &banks);
  // Fund 17 was deactivated above, so four of the five funds pass the filter.
  ASSERT_EQ(active.Load(FilterActiveFund), core::LoadResult::Loaded);
  EXPECT_EQ(active.Count(), 4);
  ASSERT_TRUE(active.BeginEdit());
  // The refusal comes from the filter, not from a missing edit: BeginEdit has just succeeded.
  EXPECT_FALSE(active.SaveAll());
  active.EndEdit();
  EXPECT_EQ(file_bytes(path), bytes);
}

namespace {

// A fresh installation has no fund code list: the list is the built-in one
// and is laid down for the other programs; a file too short to read is
// still refused, never replaced.
TEST(FundCodeList, AFreshInstallationGetsTheBuiltInList) {
  samples::CompanyFixture company{{.company = 13, .month = 1}};
  const std::string path = company.params().GetGlobalTabDir() + "TFONCONS.TAB";
  // Removing a file that does not exist is no error, so this holds whether or not the fixture has
  // laid one down.
  fs::remove(path);
  TExtObjectListFondyC fresh;
  ASSERT_EQ(fresh.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_GT(fresh.Count(), 0);
  const auto built_in = BuiltInFundCodeList();
  // Load itself writes the built-in list to disk, and the bytes must match it exactly.
  EXPECT_EQ(file_bytes(path), std::vector<std::uint8_t>(built_in.begin(), built_in.end()));

  // This second load finds the file just written and must give as many funds as the built-in list
  // did.
  TExtObjectListFondyC from_file;
  ASSERT_EQ(from_file.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(from_file.Count(), fresh.Count());

  std::ofstream(path, std::ios::binary | std::ios::trunc) << "short";
  TExtObjectListFondyC short_file;
  // A file of five bytes makes Load throw instead of returning a result, so a caller has to be
  // ready for both. The size check below shows that the bad file was not overwritten.
  EXPECT_ANY_THROW((void)short_file.Load(nullptr));
  EXPECT_EQ(file_bytes(path).size(), 5u);
}

}  // namespace
