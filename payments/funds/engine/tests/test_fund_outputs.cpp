// The month's fund outputs: created once, asked before they are created
// again or cancelled, and the title of a fund's list.
#include <gtest/gtest.h>

#include <filesystem>

#include "payments/funds/engine/U_FundOutputs.h"
#include "payments/funds/engine/U_Fondy.h"
#include "payments/funds/engine/tests/fund_fixture.h"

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

TEST(FundListTitleText, PeriodAndTheFollowingOne) {
  EXPECT_EQ(FundListTitle(12, 2026, "SPF"), "Seznam srážek a příspěvků za: 12/2026 pro SPF na období 01/2027");
  EXPECT_EQ(FundListTitle(3, 2026, "CPZ"), "Seznam srážek a příspěvků za: 03/2026 pro CPZ na období 04/2026");
}

}  // namespace
}  // namespace pel::payments::test
