// Levy payments: own-bank records skipped, the bank filter, the specific
// symbol of insurer 211, the split into health, social and other levies, and
// payments written back where they were read, codes included.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "platform/bytes/le_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "platform/bytes/record.h"
#include "records/layouts/odvodyfile.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
namespace le = platform::le;

namespace {

// Builds levy records, loads them through lists with different settings and checks which ones
// stay, how they are divided and what is written back. A payment refers to its payee, bank and
// recipient by code, and the list resolves these in the tables filled by the fixture. The division
// into health, social and other levies is a separate step after loading, and the look-ups by
// recipient answer only once it has run. Writing goes back to the file the records were read from.
std::vector<std::uint8_t> levy(std::int32_t payee, std::uint8_t bank, std::int32_t amount, std::uint8_t kind,
                               std::uint16_t recipient) {
  std::vector<std::uint8_t> r(kOdvodyFileRecordLength, 0);
  platform::ByteView rec(r);
  rec.set(odvodyfile::PRIJEMCE, payee);
  rec.set(odvodyfile::BANKA, bank);
  rec.set(odvodyfile::KC, amount);
  rec.set(odvodyfile::DRUH, kind);
  rec.set(odvodyfile::KZPOO, recipient);
  return r;
}

// The tables are declared before the lists that get their addresses, so they are built earlier and
// destroyed later. Moving one below its users would break that order.
struct LevyPayments : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    (void)base::SetCompanyPeriod(&period);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetHpFilePath();
    for (auto [code, out] : {std::pair{0, 0}, {1, 1}, {3, 3}, {4, 4}})
      banks.Add(std::make_unique<Type_BankyC_obj>(Type_BankyC_obj::Make(out, static_cast<std::uint16_t>(800 + code), "B", "Banka", 0)));
    // Payee 13 is left out on purpose, as a later test needs a code that the table cannot resolve.
    for (std::int32_t code : {10, 11, 12}) {
      auto p = std::make_unique<Type_BankPrij_obj>(&payers);
      p->SetRecipientCode(code);
      p->SetSpecificSymbol("999");
      payees.Add(std::move(p));
    }
    // The health levies know insurer 111 alone and the social ones number 1, so a payment to
    // another recipient has no levy record to match.
    insurers.Add(std::make_unique<Type_Pojistovna_obj>(111, 1));
    auto vzp = std::make_unique<Type_OdvodZdrPoj_obj>(&payees, &banks, &insurers);
    ASSERT_TRUE(vzp->SetItemByKey("KodPojistovna", "111"));
    health.Add(std::move(vzp));
    auto social_security = std::make_unique<Type_OdvodSocPoj_obj>(&payees, &banks);
    social_security->SetNumberAndLabel(1, "Sociální pojištění");
    social.Add(std::move(social_security));
  }
  // The period is a member of the fixture, so the program must let go of its address before the
  // fixture is destroyed.
  void TearDown() override { (void)base::SetCompanyPeriod(nullptr); }
  void write(const std::vector<std::uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  samples::CompanyFixture company{{.company = 15, .month = 3}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 3}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  TExtObjectListNazUt departments;
  TExtObjectListUcSraz kinds{&departments, 7};
  TExtObjectListBankPrik payers;
  TExtObjectListBankPrij payees{&payers, false};
  TExtObjectListBankyC banks;
  TExtObjectListPojistovna insurers;
  TExtObjectListOdvodZdrPoj health{&payees, &banks, &insurers};
  TExtObjectListOdvodSocPoj social{&payees, &banks};
};

}  // namespace

TEST_F(LevyPayments, OwnBankSkipBankFilterAndTheSplit) {
  // The amounts are all different and serve as names for the records. Banks 0 and 1 are the ones
  // left out when own-bank records are skipped, which removes 100 and 200.
  write(joined({levy(10, 0, 100, 0, 111), levy(10, 1, 200, 0, 111), levy(11, 3, 300, 0, 211),
                levy(12, 3, 400, 0, 1), levy(12, 4, 500, 0, 4), levy(10, 3, 600, 0, 111), levy(0, 4, 700, 0, 0)}));
  struct Case {
    std::uint8_t bank_filter;
    bool skip_own;
    std::vector<std::int32_t> amounts;
  };
  // Filter 255 lets every bank through. Filter 3 keeps the payments of bank 3, which are 300, 400
  // and 600.
  for (const Case& c : {Case{255, true, {300, 400, 500, 600, 700}}, Case{255, false, {100, 200, 300, 400, 500, 600, 700}},
                        Case{3, false, {300, 400, 600}}}) {
    TExtObjectListOdvody list(&kinds, &payees, &banks, c.bank_filter, c.skip_own);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    std::vector<std::int32_t> got;
    for (int i = 0; i < list.Count(); ++i) got.push_back(list.RecordAt(i)->AmountKc());
    EXPECT_EQ(got, c.amounts) << int(c.bank_filter) << c.skip_own;
  }

  TExtObjectListOdvody list(&kinds, &payees, &banks, 255, true);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // Without the division there is nothing to search, so the answer is null and a message is shown.
  EXPECT_EQ(list.FindHealthLevy(111), nullptr);  // before the split
  EXPECT_TRUE(host->saw("Hledá se Kód zdravotní pojišťovny"));
  // Five payments are in the list at this point: 300 to recipient 211, 400 to 1, 500 to 4, 600 to
  // 111 and 700 to 0.
  list.SplitByRecipient(&health, &social);
  const auto amounts = [](const std::vector<Type_Odvody_obj*>& view) {
    std::vector<std::int32_t> out;
    for (auto* r : view) out.push_back(r->AmountKc());
    return out;
  };
  EXPECT_EQ(amounts(list.HealthLevies()), (std::vector<std::int32_t>{600}));
  EXPECT_EQ(amounts(list.SocialLevies()), (std::vector<std::int32_t>{400}));
  EXPECT_EQ(amounts(list.OtherLevies()), (std::vector<std::int32_t>{300, 500, 700}));  // 211 and 4 have no levy record
  EXPECT_EQ(list.FindHealthLevy(111)->AmountKc(), 600);
  EXPECT_EQ(list.FindSocialLevy(1)->AmountKc(), 400);
  // Each record was written with kind 0. The 600 to insurer 111 at index 3 now has kind 1, and the
  // 500 without a levy record keeps 0.
  EXPECT_EQ(list.RecordAt(2)->LevyKind(), 0);
  EXPECT_EQ(list.RecordAt(3)->LevyKind(), 1);
  list.SortByIndex(2, -1, false);
  // The health levy comes first and the social one second. An order by amount would start with 300
  // or 700 instead.
  EXPECT_EQ(list.RecordAt(0)->AmountKc(), 600);
  EXPECT_EQ(list.RecordAt(1)->AmountKc(), 400);
}

TEST_F(LevyPayments, SpecificSymbolAndWritingBack) {
  // Payee 13 is not in the payee table: its code is kept on writing.
  const auto original = joined({levy(11, 3, 300, 0, 211), levy(12, 3, 400, 0, 205), levy(13, 1, 50, 0, 111),
                                levy(0, 3, 10, 0, 211)});
  write(original);
  TExtObjectListOdvody list(&kinds, &payees, &banks, 255, false);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  // For insurer 211 the symbol is made from the period, month 03 and year 26, and replaces the 999
  // of the payee. Recipient 205 keeps the payee's 999.
  EXPECT_EQ(list.RecordAt(0)->SpecificSymbol(), "0326");
  EXPECT_EQ(list.RecordAt(1)->SpecificSymbol(), "999");
  // This payment also goes to 211, but without a payee the period is not used.
  EXPECT_EQ(list.RecordAt(3)->SpecificSymbol(), "");  // no payee
  EXPECT_EQ(list.RecordAt(1)->ItemText("KZPOO"), "205");
  EXPECT_TRUE(host->saw("13"));  // the missing payee code was reported once
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.WriteAll());
  list.EndEdit();
  // The symbol 0326 and the unresolved payee 13 leave no trace in the file: the codes go back as
  // they were read.
  EXPECT_EQ(file_bytes(path), original);
}
