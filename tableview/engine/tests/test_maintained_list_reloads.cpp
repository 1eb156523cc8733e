// The code lists the code-list screens maintain, read anew from their files:
// the view holds the fresh list, and whatever was made over the old one (the
// funds over the recipients, the deduction accounts over the cost centres)
// goes on reading entries that are still alive, however the file changed.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/CompanyFixture.h"

namespace pel::tableview {
namespace {

namespace fs = std::filesystem;

struct Row {
  std::int32_t code;
  std::string text;
};

class MaintainedListReloads : public ::testing::Test {
 protected:
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    records::SetGroupUserDirectoryFactory([] { return std::make_unique<NoUsers>(); });
  }
  void TearDown() override {
    records::SetGroupUserDirectoryFactory({});
    records::FreeDfdFiles();
  }
  // The groups need someone who may be their contact.
  class NoUsers : public records::IGroupUserDirectory {
   public:
    bool Load() override { return true; }
    records::Type_Data_obj* FindById(std::int32_t) override { return nullptr; }
    std::vector<std::string> IdTexts() override { return {}; }
    std::vector<std::string> LoginTexts() override { return {}; }
  };
  // The installation's fund code list, which the creditors stand on.
  void InstallFundCodes() {
    auto& p = company_.params();
    fs::create_directories(p.GetGlobalTabDir());
    const auto codes = payrolldata::BuiltInFundCodeList();
    std::ofstream(p.GetGlobalTabDir() + "TFONCONS.TAB", std::ios::binary)
        .write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
    fs::create_directories(p.GetModuleDir(5));
    fs::create_directories(fs::path(p.GetFundsTablePath()).parent_path());
  }

  // The list's file rewritten with the entries `add` puts into the list
  // (the first `keep` entries of the loaded list stay).
  template <class List>
  static void Rewrite(List& list, const std::function<void(List&)>& add, int keep = 0) {
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    while (list.Count() > keep) list.Delete(list.Count() - 1);
    add(list);
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    ASSERT_TRUE(list.EndEdit());
  }
  // PRIJNOVA.TAB with the payees (code, account); the payer table empty.
  static void WriteRecipients(const std::vector<Row>& rows) {
    payrolldata::TExtObjectListBankPrik payers;
    ASSERT_EQ(payers.Load({}), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrij list(&payers, false);
    Rewrite<payrolldata::TExtObjectListBankPrij>(list, [&](auto& l) {
      for (const Row& r : rows) {
        auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
        payee->SetRecipientCode(r.code);
        payee->SetAccount(r.text);
        l.Add(std::move(payee));
      }
    });
  }
  static void WriteCentres(const std::vector<Row>& rows) {
    payrolldata::TExtObjectListNazUt list;
    Rewrite<payrolldata::TExtObjectListNazUt>(list, [&](auto& l) {
      for (const Row& r : rows) {
        auto centre = std::make_unique<payrolldata::Type_NazUt_obj>();
        centre->SetNumber(r.code);
        centre->SetName(r.text);
        l.Add(std::move(centre));
      }
    });
  }
  static void WritePlaces(const std::vector<Row>& rows) {
    payrolldata::TExtObjectListMvpZuj list;
    // The "none" entry stays.
    Rewrite<payrolldata::TExtObjectListMvpZuj>(
        list,
        [&](auto& l) {
          for (const Row& r : rows) {
            auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
            place->Fields().set(payrolldata::mvpzuj::MVPCI, r.code);
            place->SetMunicipalityName(r.text);
            l.Add(std::move(place));
          }
        },
        1);
  }

  samples::CompanyFixture company_{{.company = 13, .month = 3}};
  platform::ScopedDialogHost host_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost& dialogs_ = static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
};

// Each edit a user of another workstation can make: row 5 removed, row 6
// renamed, row 9 added.
const std::vector<Row> kBefore{{5, "111"}, {6, "222"}, {8, "333"}};
const std::vector<Row> kAfter{{6, "999"}, {8, "333"}, {9, "444"}};

TEST_F(MaintainedListReloads, FundsMadeOverTheRecipientsKeepReadingTheEntriesTheyHeldAfterAFreshRead) {
  InstallFundCodes();
  WriteRecipients(kBefore);
  TExtTableIndexFilter view;
  view.EnsureCreditorList();
  ASSERT_NE(view.EOLSpolFond, nullptr);
  ASSERT_NE(view.EOLBankPrij->FindByRecipientCode(5), nullptr);
  // A fund paying to recipients 5 and 6, linked as the fund screen links them.
  payrolldata::Type_SpolFond_obj fund(view.EOLBankPrij.get(), view.EOLFondyC.get(), view.EOLBankyC.get());
  ASSERT_TRUE(fund.SetItemByKey("PjKod@1", "5"));
  ASSERT_TRUE(fund.SetItemByKey("PjKod@2", "6"));
  payrolldata::TExtObjectListBankPrij* old_list = view.EOLBankPrij.get();

  WriteRecipients(kAfter);
  ASSERT_TRUE(view.ReloadBankRecipients()) << dialogs_.texts();
  // The view holds what the file holds now, with its pick texts.
  ASSERT_NE(view.EOLBankPrij.get(), old_list);
  EXPECT_EQ(view.EOLBankPrij->FindByRecipientCode(5), nullptr);
  ASSERT_NE(view.EOLBankPrij->FindByRecipientCode(9), nullptr);
  EXPECT_EQ(view.EOLBankPrij->FindByRecipientCode(6)->Account(), "999");
  EXPECT_FALSE(view.EOLBankPrij->GetCodeList(-1).empty());
  EXPECT_EQ(view.EOLBankPrij->PayerList(), view.EOLBankPrik.get());
  // The fund's entries are the old ones, alive (a freed one would be read here).
  EXPECT_EQ(fund.Payee(1)->RecipientCode(), 5);
  EXPECT_EQ(fund.Payee(1)->Account(), "111");
  EXPECT_EQ(fund.Payee(2)->Account(), "222");
  EXPECT_EQ(view.RetainedLists(), 2U);  // the recipients and their payers

  // The creditors read anew are made over the recipients held now.
  ASSERT_TRUE(view.ReloadCreditors()) << dialogs_.texts();
  EXPECT_EQ(fund.Payee(1)->RecipientCode(), 5);
  EXPECT_EQ(view.RetainedLists(), 5U);
  EXPECT_NE(view.EOLVeritel, nullptr);
  EXPECT_NE(view.EOLFondyC, nullptr);
}

TEST_F(MaintainedListReloads, DeductionAccountsOverTheCostCentresKeepTheirCentreAfterAFreshRead) {
  WriteCentres({{1, "Výroba"}, {2, "Sklad"}, {3, "Správa"}});
  TExtTableIndexFilter view;
  view.EnsureAccountingCentres();
  ASSERT_NE(view.EOLZuctSk, nullptr);
  payrolldata::Type_NazUt_obj* held = view.EOLNazUt->FindByNumber(2);
  ASSERT_NE(held, nullptr);

  WriteCentres({{1, "Výroba"}, {3, "Ředitelství"}, {4, "Expedice"}});
  ASSERT_TRUE(view.ReloadCostCentres()) << dialogs_.texts();
  EXPECT_EQ(view.EOLNazUt->FindByNumber(2), nullptr);
  EXPECT_EQ(view.EOLNazUt->FindByNumber(3)->GetName(), "Ředitelství");
  ASSERT_NE(view.EOLNazUt->FindByNumber(4), nullptr);
  EXPECT_EQ(view.RetainedLists(), 1U);
  EXPECT_EQ(held->GetName(), "Sklad");
}

TEST_F(MaintainedListReloads, PlacesAndGroupsReadAnewReplaceTheListHeldAndAFailedReadKeepsIt) {
  WritePlaces(kBefore);
  TExtTableIndexFilter view;
  ASSERT_TRUE(view.ReloadPlacesOfWork());
  payrolldata::Type_MvpZuj_obj* held = view.EOLMvpZuj->FindByNumber(5);
  ASSERT_NE(held, nullptr);
  WritePlaces(kAfter);
  ASSERT_TRUE(view.ReloadPlacesOfWork());
  EXPECT_EQ(view.EOLMvpZuj->FindByNumber(5), nullptr);
  EXPECT_EQ(view.EOLMvpZuj->FindByNumber(6)->MunicipalityName(), "999");
  ASSERT_NE(view.EOLMvpZuj->FindByNumber(9), nullptr);
  EXPECT_FALSE(view.EOLMvpZuj->GetCodeList(-1).empty());
  EXPECT_EQ(held->MunicipalityName(), "111");

  ASSERT_TRUE(view.ReloadEmployeeGroups()) << dialogs_.texts();
  ASSERT_NE(view.EOLSkupZam, nullptr);
  EXPECT_EQ(view.EOLSkupZam->FindByNumber(7), nullptr);

  // A file that cannot be read: the list held stays.
  payrolldata::TExtObjectListMvpZuj* before = view.EOLMvpZuj.get();
  fs::remove(before->Path());
  fs::create_directory(before->Path());
  EXPECT_FALSE(view.ReloadPlacesOfWork());
  EXPECT_EQ(view.EOLMvpZuj.get(), before);
  EXPECT_NE(view.EOLMvpZuj->FindByNumber(9), nullptr);
}

}  // namespace
}  // namespace pel::tableview
