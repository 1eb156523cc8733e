// The employer's insurance postings: the split of the social base by class,
// the company levy posted exactly, and the quarter's liability insurance.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "accounting/engine/insurance_posting.h"
#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/production_wage_posting.h"
#include "accounting/engine/reposted_items.h"
#include "payrolldata/constants/LegalConstants.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// The period behind the social rates in these tests. Expected levies are computed from it as well,
// so a change of the legal rate moves both sides of a comparison together.
constexpr core::TYPOBDOBI kPeriod{3, 2026};

TEST(AccountingInsurancePosting, TheSocialBaseIsSplitByRateClass) {
  struct Case {
    std::int32_t s, r;
    bool rescue, discount;
    char letter;
    SocialBases want;
  };
  // s is the whole base and r the part of it that goes to the high-risk letter: 20000 with r =
  // 5000 gives R = 5000 and B = 20000 - 5000 = 15000. The discount turns the pair B and R into S
  // and L. Rescue puts the whole base into Z, or into K with the discount, and leaves r aside. The
  // letter returned is R when r takes everything, and 0 for an empty base.
  const std::vector<Case> cases = {
      {20000, 5000, false, false, 'B', {.B = 15000, .R = 5000}},
      {20000, 5000, false, true, 'S', {.S = 15000, .L = 5000}},
      {20000, 20000, false, false, 'R', {.R = 20000}},
      {20000, 0, true, false, 'Z', {.Z = 20000}},
      {20000, 5000, true, true, 'K', {.K = 20000}},
      {0, 0, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    // Starts empty for each case, so a letter that the split must not touch shows up as a
    // difference from zero.
    SocialBases bases;
    EXPECT_EQ(SplitSocialBase(c.s, c.r, c.rescue, c.discount, bases), c.letter) << c.s << "/" << c.r;
    EXPECT_EQ(bases.B, c.want.B);
    EXPECT_EQ(bases.S, c.want.S);
    EXPECT_EQ(bases.Z, c.want.Z);
    EXPECT_EQ(bases.K, c.want.K);
    EXPECT_EQ(bases.R, c.want.R);
    EXPECT_EQ(bases.L, c.want.L);
  }
  // Insurance amounts round up to whole crowns: a fraction of 0.001 lifts 10.001 to 11, while an
  // even 10.0 stays.
  EXPECT_EQ(InsuranceRound(10.001), 11);
  EXPECT_EQ(InsuranceRound(10.0), 10);
}

// Builds the tables the insurance step reads. The social row is indexed by category: category 1
// goes to group 20, category 7 to 93, and the other columns stay zero. Insurer 111 has group 30 in
// each column, and its health insurance is posted as 130.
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

// Items 3 and 4 hold the bases of 20000, and item 137 the 5000 of them that fall under R.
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
  // The keys are taken from this employee before his insurance is posted; the entries then carry
  // his centre 400.
  SetInsurancePostingKeys(model.context, e, 1);
  PostEmployeeInsurance(model, run, e, nullptr);
  ASSERT_EQ(model.insurance.Count(), 2);
  const InsurancePosting& social = model.insurance.Entries()[0];
  EXPECT_EQ(social.group, 20);
  EXPECT_EQ(social.centre, 400);
  // At this stage the entry holds a base, not a levy; BalanceSocialInsurance turns it into money
  // later. The split into 15000 and 5000 is kept in run.company, from which the exact levy is
  // computed.
  EXPECT_EQ(social.amount, 20000) << "the whole base under the letter of its last part";
  EXPECT_EQ(social.base_r, 0);
  const InsurancePosting& health = model.insurance.Entries()[1];
  EXPECT_EQ(health.group, 130);
  // 20000 * (0.135 - 0.045) = 1800. Unlike the social entry, a health entry is money from the
  // start, and the balance leaves it alone.
  EXPECT_EQ(health.amount, 1800) << "13.5 % less 4.5 % of the base";
  EXPECT_EQ(run.company.B, 15000);
  EXPECT_EQ(run.company.R, 5000);

  // Category 7 posts only refunds and takes its base back off the company.
  InsuranceEmployee agreement = e;
  agreement.category = 7;
  agreement.items = {{3, 10000}, {4, 10000}};
  // He shares the centre and the insurer, so his health refund of 10000 * 0.09 = 900 joins the
  // existing entry of group 130, while his social part opens a third entry. His 10000 goes into
  // the company's B and out again, which leaves 15000.
  PostEmployeeInsurance(model, run, agreement, nullptr);
  EXPECT_EQ(run.company.B, 15000);
  ASSERT_EQ(model.insurance.Count(), 3);
  EXPECT_EQ(model.insurance.Entries()[0].refund, 0);
  EXPECT_EQ(model.insurance.Entries()[1].refund, -900) << "his whole employer's health";
  const InsurancePosting& own = model.insurance.Entries()[2];
  EXPECT_EQ(own.group, 93) << "category 7's own column of the social row";
  EXPECT_EQ(own.amount, 0);
  // The levy is rounded up as a positive amount and negated afterwards, so the size of the refund
  // is what gets rounded up.
  EXPECT_EQ(own.refund, -InsuranceRound(static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, kPeriod)) * 10000));
}

TEST(AccountingInsurancePosting, AnInsurerWithoutGroupIsCountedAndTold) {
  PostingModel model = ModelOfFormat(21);
  InsurerEntry other;
  other.code = 207;
  other.groups.fill(31);
  // With a single row the lookup would answer for whatever insurer is asked, and 211 would land in
  // group 30.
  model.insurers.Add(other);  // two rows: the code decides
  InsuranceRun run{.period = kPeriod};
  InsuranceEmployee e = HighRiskEmployee();
  e.insurer = 211;
  MessageLines messages;
  messages.Add("Výpis :");
  PostingProtocol protocol(messages, 1, "03/2026");
  PostEmployeeInsurance(model, run, e, &protocol);
  // The social entry is still posted; the missing insurer costs the health entry alone.
  EXPECT_EQ(model.insurance.Count(), 1);
  // Slots are the wage type less 9. Health insurance counts as type 98, so slot 89 holds the whole
  // 1800 that found no group.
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
  // Each group gets its base of 1001 under letter B, and the same base is added to run.company,
  // because the balance takes the total levy from there. B ends at 3003.
  for (std::int32_t group : {20, 21, 22}) {
    accumulator.Add(group, 'B', 0, 0, 0, 1001, 0, 0, 0, 21, counters, nullptr);
    run.company.B += 1001;
  }
  // Letter 0 together with an insurer code makes this a health entry, whose 500 is already an
  // amount to post.
  accumulator.Add(130, 0, 0, 0, 0, 500, 0, 0, 111, 21, counters, nullptr);
  // With a rate of 24.8 %, for example, 1001 gives 248.248, rounded up to 249, and three of them
  // 747. The company's 3003 gives 744.744, rounded up to 745, so the last group has to take 745 -
  // 498 = 247.
  const std::int32_t own = SocialLevy({.B = 1001}, kPeriod);
  const std::int32_t company = SocialLevy(run.company, kPeriod);
  // If another rate made the two sums equal, the checks below would pass without any balancing
  // having happened, so the test stops here in that case.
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
  // The trace prints group 130 as 30 and tells the two insurances apart by the job, 97 for social
  // and 98 for health. The amount is net of the refund: 3000 - 200 = 2800.
  const std::vector<std::string> lines = WriteInsuranceTrace(accumulator, 65);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "UcSk  20 Stred 7 Vykon 0 Akce  97 Kc    2800 KcDP  0 refundace 0 KatZuct 0");
  EXPECT_EQ(lines[1], "UcSk  30 Stred 7 Vykon 0 Akce  98 Kc    900 KcDP  0 refundace 0 KatZuct 0");
  GeneralPostingList general;
  // Has the keys the health entry gets on its transfer: group 30, centre 7, job 98. The 900
  // therefore joins these 100, while the social entry finds no match and is appended behind.
  general.Append({.group = 30, .centre = 7, .job = 98, .amount = 100});
  TransferInsurancePostings(accumulator, general, 65);
  ASSERT_EQ(general.Count(), 2);
  EXPECT_EQ(general.Entries()[0].amount, 1000);
  EXPECT_EQ(general.Entries()[1].amount, 2800);
}

TEST(AccountingInsurancePosting, LiabilityInsuranceIsAtLeast100AndOnlyAtTheQuarter) {
  // Month 13 is tried too, to show that nothing past December counts as a quarter's end.
  for (int month = 1; month <= 13; ++month)
    EXPECT_EQ(LiabilityInsuranceDue(month, 4.2), month == 3 || month == 6 || month == 9 || month == 12) << month;
  // Without a rate nothing is due, even in a quarter's last month.
  EXPECT_FALSE(LiabilityInsuranceDue(3, 0));

  struct Case {
    std::vector<LiabilityRecord> records;
    std::int32_t levy;
    std::vector<std::int32_t> amounts;  // by centre, ascending
  };
  // The rate is per mille. 4000 + 5524 = 9524 gives 40, below the minimum, so 100 is posted:
  // centre 2 takes 5524 * 0.0042 = 23 and centre 5, the last, 100 - 23 = 77. In the fourth case
  // 300900 gives 1263.78, rounded to 1264; each share of 421.26 becomes 421 and the third centre
  // takes 422. Without records the minimum is still posted, as one entry.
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
    // Shares are rounded one by one and need not add up by themselves; giving the remainder to the
    // last centre makes the sum exact.
    EXPECT_EQ(std::accumulate(amounts.begin(), amounts.end(), 0), c.levy);
  }
}

// The insurance of re-posted items follows them to their new centre: the
// levy of the part of the employee's remaining base each item takes, the
// health insurance of its whole amount.
TEST(AccountingInsurancePosting, RePostedItemsMoveTheirInsuranceToTheNewCentre) {
  InsuranceEmployee e = HighRiskEmployee();
  // Without item 137 the whole 20000 sits under B, so one rate is enough for the expected levies.
  e.items = {{3, 20000}, {4, 20000}};
  e.employee_id = 501;
  e.personal_number = 77;
  e.insured_kind = 1;
  const double rate = static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, kPeriod));
  struct Case {
    const char* what;
    std::vector<RePostedItem> items;
    std::vector<std::int32_t> moved;  // the base each item moves
    std::vector<std::int32_t> health_of;  // the amount each item's health insurance is of
    std::vector<std::string> protocol;
  };
  // An item is employee, new centre, wage type and amount. In the second case the base of 20000
  // gives 15000, then 5000 of the 10000 asked, then nothing for the 300, while health insurance
  // has no such limit and moves for all three. A zero centre stops the item with a message. An
  // unknown centre is told but the move still happens. An item whose employee is not found is
  // passed over without a word.
  const std::vector<Case> cases = {
      {"one item", {{501, 7, 12, 1500}}, {1500}, {1500}, {}},
      {"the remaining base runs out",
       {{501, 7, 12, 15000}, {501, 8, 13, 10000}, {501, 9, 14, 300}},
       {15000, 5000},
       {15000, 10000, 300},
       {}},
      {"zero centre", {{501, 0, 12, 1500}}, {}, {},
       {"Nulové nové nákladové středisko...mzdová položka 12 nebude přeúčtována (Os.číslo :77)"}},
      {"unknown centre", {{501, 66, 12, 1500}}, {1500}, {1500},
       {"Neznámé nákladové středisko 66...Není uvedeno v tabulce 2.9.1. Seznam středisek"}},
      {"no employee", {{999, 7, 12, 1500}}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    PostingModel model = ModelOfFormat(21);
    MessageLines messages;
    PostingProtocol protocol(messages, 1, "03/2026");
    InsuranceAdjustmentLookups lookups;
    // Hands out the address of e itself, so e has to outlive the call. The null for another id is
    // what the last case relies on.
    lookups.employee = [&](std::int32_t id) { return id == e.employee_id ? &e : nullptr; };
    lookups.social_kind = [](int) { return 0; };
    lookups.known_centre = [](std::int32_t centre) { return centre != 66; };
    AdjustInsuranceForRePostedItems(model, InsuranceRun{.period = kPeriod}, c.items, lookups, 1, protocol);
    std::vector<std::int32_t> social_moves, health_moves;
    std::int64_t total = 0;
    for (const InsurancePosting& p : model.insurance.Entries()) {
      total += p.amount;
      // A move is a pair of entries, a negative one at the old centre and a positive one at the
      // new, which is why the total must come to zero.
      if (p.centre == 400) continue;  // the part taken off the employee's centre
      // Moved social levies stand in group 120, the category's 20 plus 100. The vectors compare in
      // order, so the moves must follow the order of the items.
      if (p.group == 120) social_moves.push_back(p.amount);
      if (p.group == 130) health_moves.push_back(p.amount);
    }
    std::vector<std::int32_t> want_social, want_health;
    for (std::int32_t m : c.moved) want_social.push_back(InsuranceRound(rate * m));
    // The employer's share of 9 %: an item of 1500 moves 135.
    for (std::int32_t a : c.health_of) want_health.push_back(InsuranceRound(a * 0.09));
    EXPECT_EQ(social_moves, want_social) << c.what;
    EXPECT_EQ(health_moves, want_health) << c.what;
    EXPECT_EQ(total, 0) << c.what;  // moved, not added
    // The findings after the protocol's heading line.
    const auto& lines = protocol.Lines();
    // The heading exists only once something was told; skipping a line of an empty list would step
    // past its end.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + (lines.empty() ? 0 : 1), lines.end()), c.protocol) << c.what;
  }
}

// Format 25: the levy of the production wages is posted at once and their
// base leaves the company's bases for the adjustment, so that the company
// still posts exactly its levy.
TEST(AccountingInsurancePosting, ProductionWagesOfFormat25PostTheirLevyDirectly) {
  InsuranceEmployee e = HighRiskEmployee();
  e.items = {{3, 20000}, {4, 20000}};
  e.employee_id = 501;
  e.insured_kind = 1;
  ProductionEmployee worker;
  worker.employee_id = 501;
  // Together 25000, more than the base of 20000, so the second record meets the limit: the first
  // takes 5000 and leaves 15000 of its 20000.
  std::vector<ProductionWageItem> items = {{.kind = 1, .wage_type = 12, .amount = 5000, .employee = &worker},
                                           {.kind = 1, .wage_type = 96, .amount = 20000, .employee = &worker}};
  PostingModel model = ModelOfFormat(25);
  InsuranceRun run{.period = kPeriod};
  SetInsurancePostingKeys(model.context, e, 1);
  // The ordinary posting has to come first: it puts the 20000 into run.company.B that the
  // adjustment then takes out.
  PostEmployeeInsurance(model, run, e, nullptr);
  MessageLines messages;
  PostingProtocol protocol(messages, 1, "03/2026");
  InsuranceAdjustmentLookups lookups;
  lookups.employee = [&](std::int32_t id) { return id == e.employee_id ? &e : nullptr; };
  lookups.social_kind = [](int wage_type) { return wage_type == 96 ? 1 : 0; };
  AdjustInsuranceForProductionWages(model, run, items, lookups, protocol);
  const double rate = static_cast<double>(payrolldata::EmployerSocialRate(false, false, false, kPeriod));
  // The second record moves only what is left of the base (item 96 counts as
  // insured whatever its kind).
  const std::int32_t levy = InsuranceRound(rate * 5000) + InsuranceRound(rate * 15000);
  EXPECT_EQ(run.company.B, 0);
  EXPECT_EQ(run.adjustment.B, 20000);
  // The levy posted directly is remembered in the run, so that the balance can count it towards
  // the company's total.
  EXPECT_EQ(run.adjusted_levy, levy);
  SortInsurancePostings(model.insurance);
  BalanceSocialInsurance(model.insurance, run);
  std::int64_t social = 0, health = 0;
  for (const InsurancePosting& p : model.insurance.Entries()) {
    // With the thousands dropped, ordinary social groups lie below 100; group 120 holds what the
    // adjustment posted.
    if (p.group % 1000 < 100 || p.group == 120) social += p.amount;
    if (p.group == 130) health += p.amount;
  }
  EXPECT_EQ(social, SocialLevy({.B = 20000}, kPeriod));
  // Health insurance is taken off for the full amount of both records, not just up to the base:
  // 1800 - 450 - 1800 leaves -450 in group 130.
  EXPECT_EQ(health, EmployerHealth(e) - InsuranceRound(5000 * 0.09) - InsuranceRound(20000 * 0.09));
  EXPECT_TRUE(protocol.Lines().empty());
}

}  // namespace
