// The employer's insurance postings: the split of the social base by class,
// the company levy posted exactly, and the quarter's liability insurance.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "accounting/engine/insurance_posting.h"
#include "accounting/engine/posting_protocol.h"
#include "payrolldata/constants/LegalConstants.h"

using namespace pel;
using namespace pel::accounting;

namespace {

constexpr core::TYPOBDOBI kPeriod{3, 2026};

TEST(AccountingInsurancePosting, TheSocialBaseIsSplitByRateClass) {
  struct Case {
    std::int32_t s, r;
    bool rescue, discount;
    char letter;
    SocialBases want;
  };
  const std::vector<Case> cases = {
      {20000, 5000, false, false, 'B', {.B = 15000, .R = 5000}},
      {20000, 5000, false, true, 'S', {.S = 15000, .L = 5000}},
      {20000, 20000, false, false, 'R', {.R = 20000}},
      {20000, 0, true, false, 'Z', {.Z = 20000}},
      {20000, 5000, true, true, 'K', {.K = 20000}},
      {0, 0, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    SocialBases bases;
    EXPECT_EQ(SplitSocialBase(c.s, c.r, c.rescue, c.discount, bases), c.letter) << c.s << "/" << c.r;
    EXPECT_EQ(bases.B, c.want.B);
    EXPECT_EQ(bases.S, c.want.S);
    EXPECT_EQ(bases.Z, c.want.Z);
    EXPECT_EQ(bases.K, c.want.K);
    EXPECT_EQ(bases.R, c.want.R);
    EXPECT_EQ(bases.L, c.want.L);
  }
  EXPECT_EQ(InsuranceRound(10.001), 11);
  EXPECT_EQ(InsuranceRound(10.0), 10);
}

PostingModel ModelOfFormat(int format) {
  PostingModel model;
  model.context.format_number = format;
  model.context.format_family = FormatFamily(format);
  model.context.insurance_by_centre = true;
  model.social_row.fill(0);
  model.social_row[1] = 20;
  model.social_row[7] = 93;
  InsurerEntry vzp;
  vzp.code = 111;
  vzp.groups.fill(30);
  model.insurers.Add(vzp);
  return model;
}

InsuranceEmployee HighRiskEmployee() {
  InsuranceEmployee e;
  e.category = 1;
  e.centre = 400;
  e.insurer = 111;
  e.items = {{3, 20000}, {4, 20000}, {137, 5000}};
  return e;
}

TEST(AccountingInsurancePosting, AnEmployeesBasesAndHealthAmountGoToHisGroups) {
  PostingModel model = ModelOfFormat(21);
  InsuranceRun run{.period = kPeriod};
  const InsuranceEmployee e = HighRiskEmployee();
  SetInsurancePostingKeys(model.context, e, 1);
  PostEmployeeInsurance(model, run, e, nullptr);
  ASSERT_EQ(model.insurance.Count(), 2);
  const InsurancePosting& social = model.insurance.Entries()[0];
  EXPECT_EQ(social.group, 20);
  EXPECT_EQ(social.centre, 400);
  EXPECT_EQ(social.amount, 20000) << "the whole base under the letter of its last part";
  EXPECT_EQ(social.base_r, 0);
  const InsurancePosting& health = model.insurance.Entries()[1];
  EXPECT_EQ(health.group, 130);
  EXPECT_EQ(health.amount, 1800) << "13.5 % less 4.5 % of the base";
  EXPECT_EQ(run.company.B, 15000);
  EXPECT_EQ(run.company.R, 5000);

  // Category 7 posts only refunds and takes its base back off the company.
  InsuranceEmployee agreement = e;
  agreement.category = 7;
  agreement.items = {{3, 10000}, {4, 10000}};
  PostEmployeeInsurance(model, run, agreement, nullptr);
  EXPECT_EQ(run.company.B, 15000);
  ASSERT_EQ(model.insurance.Count(), 3);
  EXPECT_EQ(model.insurance.Entries()[0].refund, 0);
  EXPECT_EQ(model.insurance.Entries()[1].refund, -900) << "his whole employer's health";
  const InsurancePosting& own = model.insurance.Entries()[2];
  EXPECT_EQ(own.group, 93) << "category 7's own column of the social row";
  EXPECT_EQ(own.amount, 0);
  EXPECT_EQ(own.refund, -InsuranceRound(static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, kPeriod)) * 10000));
}

TEST(AccountingInsurancePosting, AnInsurerWithoutGroupIsCountedAndTold) {
  PostingModel model = ModelOfFormat(21);
  InsurerEntry other;
  other.code = 207;
  other.groups.fill(31);
  model.insurers.Add(other);  // two rows: the code decides
  InsuranceRun run{.period = kPeriod};
  InsuranceEmployee e = HighRiskEmployee();
  e.insurer = 211;
  MessageLines messages;
  messages.Add("Výpis :");
  PostingProtocol protocol(messages, 1, "03/2026");
  PostEmployeeInsurance(model, run, e, &protocol);
  EXPECT_EQ(model.insurance.Count(), 1);
  EXPECT_EQ(model.errors.B(98 - 9), 1800);
  ASSERT_EQ(protocol.Lines().size(), 2u);
  EXPECT_EQ(protocol.Lines()[1], "Nenalezen kód ZP 211 v tabulce 2.4.2");
}

TEST(AccountingInsurancePosting, TheCompanyLevyIsPostedExactly) {
  // Three groups whose own levies each round up: together they would post
  // more than the levy of the company's bases.
  InsuranceAccumulator accumulator;
  PostingErrorCounters counters;
  InsuranceRun run{.period = kPeriod};
  for (std::int32_t group : {20, 21, 22}) {
    accumulator.Add(group, 'B', 0, 0, 0, 1001, 0, 0, 0, 21, counters, nullptr);
    run.company.B += 1001;
  }
  accumulator.Add(130, 0, 0, 0, 0, 500, 0, 0, 111, 21, counters, nullptr);
  const std::int32_t own = SocialLevy({.B = 1001}, kPeriod);
  const std::int32_t company = SocialLevy(run.company, kPeriod);
  ASSERT_NE(3 * own, company) << "the fixture must round apart";
  BalanceSocialInsurance(accumulator, run);
  const auto& entries = accumulator.Entries();
  EXPECT_EQ(entries[0].amount + entries[1].amount + entries[2].amount, company);
  EXPECT_EQ(entries[0].amount, own);
  EXPECT_EQ(entries[1].amount, own);
  EXPECT_EQ(entries[2].amount, company - 2 * own);
  EXPECT_EQ(entries[3].amount, 500) << "health entries are not touched";
}

TEST(AccountingInsurancePosting, TraceAndTransferPostTheAmountLessTheRefund) {
  InsuranceAccumulator accumulator;
  PostingErrorCounters counters;
  accumulator.Add(20, 'B', 7, 0, 0, 3000, 200, 0, 0, 65, counters, nullptr);
  accumulator.Add(130, 0, 7, 0, 0, 900, 0, 0, 111, 65, counters, nullptr);
  const std::vector<std::string> lines = WriteInsuranceTrace(accumulator, 65);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "UcSk  20 Stred 7 Vykon 0 Akce  97 Kc    2800 KcDP  0 refundace 0 KatZuct 0");
  EXPECT_EQ(lines[1], "UcSk  30 Stred 7 Vykon 0 Akce  98 Kc    900 KcDP  0 refundace 0 KatZuct 0");
  GeneralPostingList general;
  general.Append({.group = 30, .centre = 7, .job = 98, .amount = 100});
  TransferInsurancePostings(accumulator, general, 65);
  ASSERT_EQ(general.Count(), 2);
  EXPECT_EQ(general.Entries()[0].amount, 1000);
  EXPECT_EQ(general.Entries()[1].amount, 2800);
}

TEST(AccountingInsurancePosting, LiabilityInsuranceIsAtLeast100AndOnlyAtTheQuarter) {
  for (int month = 1; month <= 13; ++month)
    EXPECT_EQ(LiabilityInsuranceDue(month, 4.2), month == 3 || month == 6 || month == 9 || month == 12) << month;
  EXPECT_FALSE(LiabilityInsuranceDue(3, 0));

  struct Case {
    std::vector<LiabilityRecord> records;
    std::int32_t levy;
    std::vector<std::int32_t> amounts;  // by centre, ascending
  };
  const std::vector<Case> cases = {
      {{{5, 0, 4000}, {2, 0, 5524}}, 100, {23, 77}},  // a computed levy of 40: the last share takes the rest
      {{}, 100, {100}},
      {{{1, 0, 100500}, {2, 0, 100500}, {3, 0, 100500}}, 1266, {422, 422, 422}},
      {{{1, 0, 100300}, {2, 0, 100300}, {3, 0, 100300}}, 1264, {421, 421, 422}},
  };
  for (const Case& c : cases) {
    GeneralPostingList general;
    EXPECT_EQ(PostLiabilityInsurance(c.records, 4.2, general), c.levy);
    std::vector<std::int32_t> amounts;
    for (const GeneralPosting& p : general.Entries()) {
      EXPECT_EQ(p.group, 101);
      amounts.push_back(p.amount);
    }
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(std::accumulate(amounts.begin(), amounts.end(), 0), c.levy);
  }
}

}  // namespace
