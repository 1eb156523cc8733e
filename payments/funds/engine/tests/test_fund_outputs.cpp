// The month's fund outputs: made from the month's deduction records of the
// fund companies, created once, asked before they are created again or
// cancelled, and the title of a fund's list.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/archive/stored_text_scrambler.h"
#include "payments/funds/engine/FundOutputs.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/tests/fund_fixture.h"
#include "payrolldata/deductions/DeductionRecords.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "payrolldata/taxamounts/Creditors.h"
#include "payrolldata/deductions/tests/unlinked_deduction.h"

namespace pel::payments::test {
namespace {

struct FundOutputs : FundFixture {
  void SetUp() override {
    FundFixture::SetUp();
    payees = std::make_unique<payrolldata::TExtObjectListBankPrij>(&payers, false);
    companies = std::make_unique<payrolldata::TExtObjectListSpolFond>(payees.get(), nullptr, nullptr);
    owners.push_back(std::make_unique<FundCompany>(2, false, PayeeSpec{900, 558, true}, PayeeSpec{900, 558, true},
                                                   static_cast<std::uint16_t>(42)));
    (void)companies->Add(owners.back()->Release());
    Deduction(2, 500, 1000, "123456");
    // The fund's parameters as the user left them: the copy folder set.
    TFondy_obj setup(env);
    ASSERT_TRUE(setup.NaplnData(0, *companies));
    ASSERT_TRUE(setup.Writer(2)->SetItemByKey("F0002", dir.make_dir("KOPIE")));
    ASSERT_TRUE(setup.Writer(2)->WriteData());
  }
  bool Create(TFondy_obj& all) {
    return CreateFundOutputs(
        all, *companies,
        [this] {
          std::vector<TFundDeduction*> list;
          for (const auto& d : deductions) list.push_back(d.get());
          return list;
        },
        env.funds_file);
  }
  payrolldata::TExtObjectListBankPrik payers;
  std::unique_ptr<payrolldata::TExtObjectListBankPrij> payees;
  std::vector<std::unique_ptr<FundCompany>> owners;
  std::unique_ptr<payrolldata::TExtObjectListSpolFond> companies;
};

TEST_F(FundOutputs, ASecondRunAsksFirstAndNoKeepsTheFirstOutputs) {
  TFondy_obj all(env);
  ASSERT_TRUE(Create(all)) << dialogs->texts();
  EXPECT_TRUE(dialogs->saw("Soubory byly zpracovány"));
  ASSERT_TRUE(std::filesystem::exists(env.funds_file));
  const auto first = ReadBytes(env.funds_file);

  dialogs->clear();
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_TRUE(Create(all));
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Vytvořit znovu?");
  EXPECT_EQ(dialogs->entries()[0].default_answer, platform::Answer::No);
  EXPECT_EQ(ReadBytes(env.funds_file), first);

  dialogs->clear();
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(Create(all));
  EXPECT_TRUE(dialogs->saw("Soubory byly zpracovány"));
  EXPECT_EQ(ReadBytes(env.funds_file), first);
}

TEST_F(FundOutputs, CancellingDeletesOnlyTheJointFileAfterAsking) {
  EXPECT_TRUE(CancelFundOutputs(env.funds_file));  // nothing there: nothing asked
  EXPECT_TRUE(dialogs->entries().empty());
  TFondy_obj all(env);
  ASSERT_TRUE(Create(all));
  const std::string fund_file = all.Writer(2)->OutputPath(1);
  dialogs->clear();
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_TRUE(CancelFundOutputs(env.funds_file));
  EXPECT_TRUE(std::filesystem::exists(env.funds_file));
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(CancelFundOutputs(env.funds_file));
  EXPECT_FALSE(std::filesystem::exists(env.funds_file));
  EXPECT_TRUE(std::filesystem::exists(fund_file));
}

TEST_F(FundOutputs, TheRunTakesTheMonthsDeductionsOfTheFundCompaniesWithTheirContributions) {
  // Fund 2's creditor; an own creditor (an executor) is no fund.
  payrolldata::Type_Veritel_obj fund_creditor(companies.get());
  fund_creditor.Veritel = 42;
  fund_creditor.Fund = companies->FindByFundNumber(2);
  ASSERT_NE(fund_creditor.Fund, nullptr);
  payrolldata::Type_Veritel_obj executor(companies.get());
  executor.Veritel = 7;
  FakeMaster svoboda("Svoboda", "Karel", "750505", "1238", 12);
  struct Row {
    std::uint8_t kind;
    std::int32_t amount, balance;
    const char* document;
    payrolldata::Type_Veritel_obj* creditor;
  };
  payrolldata::TExtObjectListSrazky rows(0, nullptr, nullptr, nullptr);
  for (const Row& r : {Row{24, 700, 300, "C-77", &fund_creditor}, Row{11, 2500, 90000, "EX 1/26", &executor},
                       Row{24, 0, 450, "C-78", &fund_creditor}}) {
    payrolldata::TVetaSrazekProTisk f;
    f.set(payrolldata::sraz::ID_ZAM, 55);
    f.set(payrolldata::sraz::DRUH, r.kind);
    f.set(payrolldata::sraz::SRAZKA, r.amount);
    f.set(payrolldata::sraz::ZUSTATEK, r.balance);
    f.set(payrolldata::sraz::VERITEL, static_cast<std::int16_t>(r.creditor->Veritel));
    f.set(payrolldata::sraz::CISDOKL, core::ScrambleStoredText(r.document));
    auto d = pel::payrolldata::deduction_test::UnlinkedDeduction();
    d->ReadFileRecord(f);
    d->SetCreditor(r.creditor);
    d->SetMaster(&svoboda);
    (void)rows.Add(std::move(d));
  }
  const auto month = FundDeductionsOfMonth(rows);
  ASSERT_EQ(month.size(), 2u);  // the executor's deduction is left out
  EXPECT_EQ(month[0]->amount, 700);
  EXPECT_EQ(month[0]->contribution, 300);  // the employer's part, booked to the balance
  EXPECT_EQ(month[0]->kind, 24);
  EXPECT_EQ(month[0]->reference, "C-77");
  EXPECT_EQ(month[0]->employee_id, 55);
  EXPECT_EQ(month[0]->fund_number, 2);
  EXPECT_EQ(month[0]->master, &svoboda);
  EXPECT_EQ(month[1]->amount, 0);
  EXPECT_EQ(month[1]->contribution, 450);

  // Through the run into the fund's deductions file.
  TFondy_obj all(env);
  ASSERT_TRUE(CreateFundOutputs(
      all, *companies,
      [&] {
        std::vector<TFundDeduction*> list;
        for (const auto& d : month) list.push_back(d.get());
        return list;
      },
      env.funds_file))
      << dialogs->texts();
  TExtObjectListFondDSes file(2, env.data_dir);
  file.Load();
  ASSERT_EQ(file.Count(), 2);
  EXPECT_EQ(file.RecordAt(0)->FPrKr(), "Svoboda Karel");
  EXPECT_EQ(file.PartSum(1), 700);
  EXPECT_EQ(file.PartSum(2), 750);
  EXPECT_EQ(file.PartCount(1), 1);
}

TEST(FundListTitleText, PeriodAndTheFollowingOne) {
  EXPECT_EQ(FundListTitle(12, 2026, "SPF"), "Seznam srážek a příspěvků za: 12/2026 pro SPF na období 01/2027");
  EXPECT_EQ(FundListTitle(3, 2026, "CPZ"), "Seznam srážek a příspěvků za: 03/2026 pro CPZ na období 04/2026");
}

}  // namespace
}  // namespace pel::payments::test
