/*
 * Posts the employer's social and health insurance to centres and accounts. For each employee the
 * posting keys are set in the run context first and the postings then go into the accumulator;
 * re-posted items and production wages shift parts of them. Social entries hold assessment bases
 * until BalanceSocialInsurance turns them into levies that agree with the company total.
 * WriteInsuranceTrace then nets the refunds and removes the 100 that marks some groups, so it must
 * follow balancing and come before TransferInsurancePostings. The quarterly liability insurance is
 * worked out separately from its own records.
 */
#include "accounting/engine/insurance_posting.h"

#include <algorithm>
#include <cmath>

#include "accounting/engine/posting_protocol.h"
#include "accounting/engine/production_wage_posting.h"
#include "accounting/engine/reposted_items.h"
#include "accounting/engine/text_helpers.h"
#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::accounting {

std::int32_t InsuranceRound(double x) { return core::RoundHalfAwayToInt(x + 0.499); }

std::int32_t SocialLevy(const SocialBases& b, core::TYPOBDOBI period) {
  // The six bases have one type, so a swapped argument would still compile; the order here is B,
  // Z, R, S, K, L.
  return payrolldata::EmployerSocialLevy(b.B, b.Z, b.R, b.S, b.K, b.L, period);
}

// Adds the employee's base to the company bases and returns the letter of the part added last.
// With s = 30000 and r = 10000, without rescue or discount, R grows by 10000, B by 20000 and the
// result is 'B'. With r equal to s only R grows and the result is 'R'. Rescue takes the whole of s
// and ignores r. Without rescue, zero s and r add nothing and return 0.
char SplitSocialBase(std::int32_t s, std::int32_t r, bool rescue, bool discount, SocialBases& bases) {
  if (rescue) {
    std::int32_t& base = discount ? bases.K : bases.Z;
    base = CheckedAdd(base, s);
    return discount ? 'K' : 'Z';
  }
  char letter = 0;
  if (r >= 1) {
    std::int32_t& base = discount ? bases.L : bases.R;
    base = CheckedAdd(base, r);
    letter = discount ? 'L' : 'R';
  }
  if (r < s) {
    std::int32_t& base = discount ? bases.S : bases.B;
    base = CheckedAdd(base, std::int64_t{s} - r);
    letter = discount ? 'S' : 'B';
  }
  return letter;
}

// An item the employee does not have reads as 0, so callers need no presence check.
std::int32_t InsuranceEmployee::Item(int number) const {
  const auto it = items.find(number);
  return it == items.end() ? 0 : it->second;
}

std::int32_t EmployerHealth(const InsuranceEmployee& e) {
  const double h = e.Item(4);
  // The full premium less the employee's share, each rounded on its own. A base of 20000 gives
  // 2700 - 900 = 1800. Item 98 counts at the full 13.5 % in the part taken off, so the employer
  // pays nothing on it: with 1000 of it the result is 2700 - 990 = 1710.
  return InsuranceRound(h * 0.135) -
         InsuranceRound((h - e.Item(8) - e.Item(98)) * 0.045 + e.Item(98) * 0.135) - e.y988;
}

void SetInsurancePostingKeys(AccountingRunContext& ctx, const InsuranceEmployee& e, int plant) {
  const int f = ctx.format_number;
  // The context outlives the employee. Without this reset, formats that set no activity or job
  // would post under those of the previous employee.
  ctx.current_activity = 0;
  ctx.current_job = 0;
  // Without posting by centre the key is 0; otherwise the department stands in for a missing
  // centre.
  ctx.current_centre = ctx.insurance_by_centre ? (e.centre != 0 ? e.centre : e.department) : 0;
  if ((f >= 10 && f <= 19) || f == 38 || (f >= 60 && f <= 80)) {
    ctx.current_activity = e.activity >= 1 ? e.activity : (plant == 99 && e.department == 99 ? 800 : 700);
    if (f == 10 || f == 16 || f == 66 || f == 76) ctx.current_job = e.job;
  } else if (f == 21) {
    // Department and centre share one number: department 123 with centre 45 gives 12 * 100000 + 45
    // = 1200045.
    if (ctx.insurance_by_centre) ctx.current_centre = (e.department / 10) * 100000 + e.centre;
    ctx.current_activity = e.activity;
  } else if (f == 25 || f == 51) {
    ctx.current_activity = e.activity;
  } else if (f == 26 || f == 83 || f == 85 || f == 87) {
    if (e.activity > 0) ctx.current_activity = e.activity;
    ctx.current_job = e.job;
  } else if (f == 31 || f == 57) {
    ctx.current_activity = e.activity;
  } else if (f == 36 || f == 86 || f == 88 || f == 89) {
    ctx.current_activity = e.activity;
    ctx.current_job = e.job;
  } else if (f == 39) {
    // The employee's id travels in the centre field, whatever the by-centre setting.
    // WriteInsuranceTrace copies it to the employee field later.
    ctx.current_centre = e.employee_id;
    ctx.current_activity = e.activity;
    ctx.current_job = e.job;
  }
}

namespace {
bool NoWageType93Part(int f) {
  return (f >= 10 && f <= 19) || f == 38 || f == 65 || f == 80 || f == 86 || f == 88 || f == 89;
}
}  // namespace

// Reads the centre, activity and job from the context, so SetInsurancePostingKeys must have run
// for this same employee just before.
void PostEmployeeInsurance(PostingModel& model, InsuranceRun& run, const InsuranceEmployee& e,
                           PostingProtocol* protocol) {
  AccountingRunContext& ctx = model.context;
  const int f = ctx.format_number;
  const std::int32_t s = CheckedAdd(e.Item(3), -std::int64_t{e.y972});
  const std::int32_t h = e.Item(4);
  const bool rescue = e.Item(173) >= 1;
  const std::int32_t r = CheckedAdd(e.Item(137), -std::int64_t{e.Item(138)});
  const bool high_risk = r >= 1;
  const bool discount = e.Item(154) >= 1;
  const char letter = SplitSocialBase(s, high_risk ? r : 0, rescue, discount, run.company);
  const std::int32_t health = EmployerHealth(e);
  const double rate = static_cast<double>(payrolldata::EmployerSocialRate(rescue, high_risk, discount, run.period));

  int c = e.category;
  std::int32_t b93 = e.Item(93);
  // These formats do not separate the item 93 part, and category 7 is posted as category 1. This
  // has to happen before the category picks the account row.
  if (NoWageType93Part(f)) {
    b93 = 0;
    if (c == 7) c = 1;
  }
  if (c < 1 || c > kCategories) throw AccountingRangeError("Kategorie mimo rozsah");
  const std::int32_t social_group = model.social_row[static_cast<std::size_t>(c)];
  // The 100 added here keeps health groups apart from social ones; balancing skips groups whose
  // last three digits are 100 or more.
  const std::int32_t health_group = 100 + model.insurers.InsurerGroup(e.insurer, c);
  const std::int32_t social_job = f == 51 ? 1000000 : ctx.current_job;
  auto add = [&](std::int32_t group, char base_letter, std::int32_t job, std::int32_t amount, std::int32_t refund,
                 int insurer) {
    model.insurance.Add(group, base_letter, ctx.current_centre, ctx.current_activity, job, amount, refund, c,
                        insurer, f, model.errors, protocol);
  };

  // Moves the cost of the item 93 part to the category 7 groups. The trace later subtracts
  // refunds, so -90 here adds 90 to that group, while +90 on the employee's own posting below
  // takes 90 away.
  if (c != 7 && b93 != 0 && e.y999b >= 1) {
    const std::int32_t group93 = model.social_row[7];
    if (s != 0) add(group93, 0, social_job, 0, -InsuranceRound(rate * b93), -1);
    if (h != 0) add(100 + group93, 0, ctx.current_job, 0, -InsuranceRound(b93 * 0.09), -1);
  }
  if (c != 7) {
    // The amount is the assessment base, not the levy; balancing converts it later. The health
    // posting below already carries its final amount.
    if (s != 0) add(social_group, letter, social_job, s, InsuranceRound(rate * b93), 0);
    if (h != 0) add(health_group, 0, ctx.current_job, health, InsuranceRound(b93 * 0.09), e.insurer);
    return;
  }
  // The amount stays 0 so that balancing finds no base to convert. The levy goes in as a negative
  // refund and turns positive in the trace: 0 - (-2500) = 2500.
  if (s != 0) add(social_group, 0, social_job, 0, -InsuranceRound(rate * s), 0);
  if (h != 0) add(health_group, 0, ctx.current_job, 0, -health, e.insurer);
  std::int32_t& base = rescue ? (discount ? run.company.K : run.company.Z) : (discount ? run.company.S : run.company.B);
  base = CheckedAdd(base, -std::int64_t{s});
}

// Orders by group, category, centre, activity and job, compared as fixed-width text. Postings are
// copied back into the same slots, so a pointer taken earlier may now show a different posting.
// The order also matters to balancing, which gives the rounding difference to the last positive
// entry.
void SortInsurancePostings(InsuranceAccumulator& accumulator) {
  auto key = [](const InsurancePosting& e) {
    return IntRight(e.group, 8) + IntRight(e.category, 1) + IntRight(e.centre, 6) + IntRight(e.activity, 8) +
           IntRight(e.job, 4);
  };
  std::vector<std::pair<std::string, InsurancePosting>> keyed;
  keyed.reserve(accumulator.Entries().size());
  for (const InsurancePosting& e : accumulator.Entries()) keyed.emplace_back(key(e), e);
  // Neighbours out of order swap, so equal keys keep their order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) accumulator.Entries()[i] = keyed[i].second;
}

namespace {

struct EmployeeRate {
  bool rescue = false, high_risk = false, discount = false;
  explicit EmployeeRate(const InsuranceEmployee& e)
      : rescue(e.Item(173) >= 1), high_risk(e.Item(137) >= 1), discount(e.Item(154) >= 1) {}
  [[nodiscard]] double Rate(core::TYPOBDOBI period) const {
    return static_cast<double>(payrolldata::EmployerSocialRate(rescue, high_risk, discount, period));
  }
  // The class base of the employee's rate among the six.
  [[nodiscard]] std::int32_t& ClassBase(SocialBases& b) const {
    // Rescue is tested first, so an employee with both flags falls under K or Z, as in
    // SplitSocialBase. The result is a reference, so callers change the base itself.
    if (rescue) return discount ? b.K : b.Z;
    if (high_risk) return discount ? b.L : b.R;
    return discount ? b.S : b.B;
  }
};

int CategoryOf(const InsuranceEmployee& e) {
  // The category serves as an index into the account row, so a value out of range ends the run
  // before the lookup.
  if (e.category < 1 || e.category > kCategories) throw AccountingRangeError("Kategorie mimo rozsah");
  return e.category;
}

}  // namespace

void AdjustInsuranceForRePostedItems(PostingModel& model, const InsuranceRun& run,
                                     const std::vector<RePostedItem>& items, const InsuranceAdjustmentLookups& lookups,
                                     int plant, PostingProtocol& protocol) {
  AccountingRunContext& ctx = model.context;
  const int f = ctx.format_number;
  std::vector<RePostedItem> sorted = items;
  // Groups each employee's items together, because the remaining base is used up across them; the
  // stable sort keeps their given order.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RePostedItem& a, const RePostedItem& b) { return a.employee_id < b.employee_id; });
  const InsuranceEmployee* previous = nullptr;
  std::int64_t remaining = 0;
  for (const RePostedItem& item : sorted) {
    const InsuranceEmployee* e = lookups.employee ? lookups.employee(item.employee_id) : nullptr;
    if (e == nullptr) continue;
    if (item.new_centre == 0) {
      protocol.AddProtocolLine("Nulové nové nákladové středisko...mzdová položka " + std::to_string(item.wage_item) +
                               " nebude přeúčtována (Os.číslo :" + std::to_string(e->personal_number) + ")");
      continue;
    }
    // An unknown centre is reported but still posted, unlike a zero centre, which skips the item.
    if (lookups.known_centre && !lookups.known_centre(item.new_centre))
      protocol.AddProtocolLine("Neznámé nákladové středisko " + std::to_string(item.new_centre) +
                               "...Není uvedeno v tabulce 2.9.1. Seznam středisek");
    const int social = lookups.social_kind ? lookups.social_kind(item.wage_item) : 0;
    const EmployeeRate rate(*e);
    // Employees are compared by address, so the lookup must return the same pointer for the same
    // id. Otherwise the remaining base would start afresh with each item.
    if (e != previous) {
      previous = e;
      SetInsurancePostingKeys(ctx, *e, plant);
      remaining = e->insured_kind == 1 || e->insured_kind == 4 ? std::int64_t{e->Item(3)} - e->y972 : 0;
    }
    const int c = CategoryOf(*e);
    auto add = [&](std::int32_t group, std::int32_t centre, std::int32_t amount, int insurer) {
      model.insurance.Add(group, 0, centre, ctx.current_activity, e->job, amount, 0, c, insurer, f, model.errors,
                          &protocol);
    };
    if (social == 0) {
      // Caps the moved wages at the employee's social base: with 5000 left, items of 3000 and 4000
      // move 3000 and then 2000. A negative item posts nothing here but raises what is left for
      // the items after it.
      const std::int64_t moved = std::min<std::int64_t>(item.amount, remaining);
      remaining -= moved;
      if (moved >= 1) {
        const std::int32_t levy = InsuranceRound(rate.Rate(run.period) * static_cast<double>(moved));
        // With the 100 added, balancing leaves these finished levies alone instead of treating
        // them as bases. The trace takes the 100 off again, so they end up in the social group.
        const std::int32_t group = model.social_row[static_cast<std::size_t>(c)] + 100;
        add(group, item.new_centre, levy, 0);
        // The same rounded levy is added to the new centre and taken from the old one, so the
        // total does not change.
        add(group, ctx.current_centre, -levy, 0);
      }
    }
    if ((e->insured_kind == 1 || e->insured_kind == 2) && (social == 0 || social == 2) && item.amount >= 1) {
      // Health is moved on the whole item and is not limited by the remaining social base.
      const std::int32_t health = InsuranceRound(item.amount * 0.09);
      const std::int32_t group = 100 + model.insurers.InsurerGroup(e->insurer, c);
      add(group, ctx.current_centre, -health, e->insurer);
      add(group, item.new_centre, health, e->insurer);
    }
  }
}

void AdjustInsuranceForProductionWages(PostingModel& model, InsuranceRun& run,
                                       const std::vector<ProductionWageItem>& items,
                                       const InsuranceAdjustmentLookups& lookups, PostingProtocol& protocol) {
  AccountingRunContext& ctx = model.context;
  const int f = ctx.format_number;
  std::vector<const ProductionWageItem*> sorted;
  // Items without an employee are left out here, so the comparison and the loop below can use the
  // employee without a check.
  for (const ProductionWageItem& item : items)
    if (item.employee) sorted.push_back(&item);
  std::stable_sort(sorted.begin(), sorted.end(), [](const ProductionWageItem* a, const ProductionWageItem* b) {
    return a->employee->employee_id < b->employee->employee_id;
  });
  const InsuranceEmployee* previous = nullptr;
  std::int64_t remaining = 0;
  for (const ProductionWageItem* item : sorted) {
    const InsuranceEmployee* e = lookups.employee ? lookups.employee(item->employee->employee_id) : nullptr;
    if (e == nullptr) continue;
    // Wage type 96 counts as kind 0 without a lookup, and so do all types when no lookup is given.
    const int social = item->wage_type == 96 ? 0 : (lookups.social_kind ? lookups.social_kind(item->wage_type) : 0);
    const EmployeeRate rate(*e);
    if (e != previous) {
      previous = e;
      remaining = (e->insured_kind == 1 || e->insured_kind == 4) && social == 0
                      ? std::int64_t{e->Item(3)} - e->y972
                      : 0;
    }
    const int c = CategoryOf(*e);
    // Every posting of the record stays under the employee's own keys.
    auto add = [&](std::int32_t group, std::int32_t amount, int insurer) {
      model.insurance.Add(group, 0, e->centre, e->activity, e->job, amount, 0, c, insurer, f, model.errors,
                          &protocol);
    };
    if (social == 0) {
      const std::int64_t moved = std::min<std::int64_t>(item->amount, remaining);
      remaining -= moved;
      if (moved >= 1) {
        const std::int32_t levy = InsuranceRound(rate.Rate(run.period) * static_cast<double>(moved));
        add(model.social_row[static_cast<std::size_t>(c)] + 100, levy, 0);
        std::int32_t& company = rate.ClassBase(run.company);
        // The moved base leaves the company bases and goes into the adjustment, while its levy is
        // summed separately. Balancing needs all three to rebuild its target, so they have to
        // change together.
        company = CheckedAdd(company, -moved);
        std::int32_t& adjustment = rate.ClassBase(run.adjustment);
        adjustment = CheckedAdd(adjustment, moved);
        run.adjusted_levy = CheckedAdd(run.adjusted_levy, levy);
      }
    }
    if ((e->insured_kind == 1 || e->insured_kind == 2) && (social == 0 || social == 2) && item->amount >= 1)
      add(100 + model.insurers.InsurerGroup(e->insurer, c), -InsuranceRound(item->amount * 0.09), e->insurer);
  }
}

// Must run once: it overwrites each social base with its levy, and a second run would levy the
// levies.
void BalanceSocialInsurance(InsuranceAccumulator& accumulator, const InsuranceRun& run) {
  SocialBases total = run.company;
  total.B = CheckedAdd(total.B, run.adjustment.B);
  total.S = CheckedAdd(total.S, run.adjustment.S);
  total.Z = CheckedAdd(total.Z, run.adjustment.Z);
  total.K = CheckedAdd(total.K, run.adjustment.K);
  total.R = CheckedAdd(total.R, run.adjustment.R);
  total.L = CheckedAdd(total.L, run.adjustment.L);
  // The target is the levy on the full bases, adjusted wages included, less the levy already
  // posted for those wages.
  const std::int64_t target = std::int64_t{SocialLevy(total, run.period)} - run.adjusted_levy;
  std::int64_t sum = 0;
  InsurancePosting* last_positive = nullptr;
  for (InsurancePosting& e : accumulator.Entries()) {
    // Passes over health groups and the adjustment postings marked with the extra 100: group 1105
    // leaves 105 and is skipped, group 1005 leaves 5 and is converted.
    if (e.group % 1000 >= 100) continue;
    e.amount = SocialLevy({e.amount, e.base_s, e.base_z, e.base_k, e.base_r, e.base_l}, run.period);
    sum += e.amount;
    if (e.amount >= 1) last_positive = &e;
  }
  // Separate rounding can make the entries differ from the levy on the total. With a target of 300
  // and a sum of 302, the last positive entry gives up 2. If no entry is positive, the difference
  // is left as it is.
  if (last_positive && sum != target) last_positive->amount = CheckedAdd(last_positive->amount, target - sum);
}

// Besides building the text lines, this changes the accumulator itself. A second call would
// subtract the refunds again.
std::vector<std::string> WriteInsuranceTrace(InsuranceAccumulator& accumulator, int f) {
  std::vector<std::string> lines;
  for (InsurancePosting& e : accumulator.Entries()) {
    // Has to come before the 100 is removed, because the job number depends on it.
    if (f == 65) e.job = e.group <= 100 ? 97 : 98;
    if (e.group % 1000 > 100) e.group -= 100;
    // An amount of 1000 with a refund of 90 leaves 910, and this net figure is what the transfer
    // passes on.
    e.amount = CheckedAdd(e.amount, -std::int64_t{e.refund});
    if (f == 39) e.employee_id = e.centre;
    lines.push_back("UcSk  " + std::to_string(e.group) + (f == 39 ? " Idzam " : " Stred ") +
                    std::to_string(f == 39 ? e.employee_id : e.centre) + " Vykon " + std::to_string(e.activity) +
                    " Akce  " + std::to_string(e.job) + " Kc    " + std::to_string(e.amount) + " KcDP  0" +
                    " refundace 0" + " KatZuct " + std::to_string(e.category));
  }
  return lines;
}

void TransferInsurancePostings(const InsuranceAccumulator& accumulator, GeneralPostingList& general, int f) {
  for (const InsurancePosting& e : accumulator.Entries()) {
    GeneralPosting p;
    p.group = e.group;
    p.centre = e.centre;
    p.activity = e.activity;
    p.job = e.job;
    p.amount = e.amount;
    p.category = static_cast<std::uint8_t>(e.category & 0xFF);
    if (f == 39) p.employee_id = e.employee_id;
    general.Post(p, true);
  }
}

// True in months 3, 6, 9 and 12 when the rate is positive. The lower bound is needed because month
// 0 also divides by 3.
bool LiabilityInsuranceDue(int month, double p041) { return p041 > 0 && month % 3 == 0 && month >= 3 && month <= 12; }

std::int32_t PostLiabilityInsurance(const std::vector<LiabilityRecord>& records, double p041,
                                    GeneralPostingList& general) {
  struct Share {
    std::int32_t centre_key = 0, key2 = 0;
    std::int64_t base = 0;
    std::int32_t amount = 0;
  };
  constexpr std::size_t kMaxShares = 2000;
  std::vector<Share> shares;
  std::int64_t total = 0;
  // With no records a single empty share remains, so the minimum levy still has a posting to go
  // to.
  if (records.empty()) shares.push_back({});
  for (const LiabilityRecord& r : records) {
    total += r.base;
    auto it = std::find_if(shares.begin(), shares.end(),
                           [&](const Share& s) { return s.centre_key == r.centre_key && s.key2 == r.key2; });
    if (it == shares.end()) {
      if (shares.size() >= kMaxShares) throw AccountingRangeError("Překročena kapacita: podíly středisek");
      shares.push_back({r.centre_key, r.key2, 0, 0});
      // Adding an element may move the vector's storage, so the iterator is taken again.
      it = shares.end() - 1;
    }
    it->base += r.base;
  }
  const std::int32_t levy =
      std::max<std::int32_t>(100, core::RoundHalfAwayToInt(p041 * static_cast<double>(total) / 1000.0));
  // The sort sets the posting order and also which share counts as the last non-zero one below.
  std::stable_sort(shares.begin(), shares.end(), [](const Share& a, const Share& b) {
    return IntRight(a.centre_key, 6) + IntRight(a.key2, 8) < IntRight(b.centre_key, 6) + IntRight(b.key2, 8);
  });
  std::int64_t sum = 0;
  Share* last_non_zero = nullptr;
  for (Share& s : shares) {
    s.amount = core::RoundHalfAwayToInt(p041 * static_cast<double>(s.base) / 1000.0);
    sum += s.amount;
    if (s.amount != 0) last_non_zero = &s;
  }
  if (sum != levy) {
    // Makes the shares add up to the levy. At a rate of 4.2, bases of 10000 and 0 give 42 and 0,
    // so the first share takes the missing 58 and becomes 100. If all shares are zero, the first
    // in order takes the whole levy.
    Share& takes = last_non_zero ? *last_non_zero : shares.front();
    takes.amount = CheckedAdd(takes.amount, levy - sum);
  }
  for (const Share& s : shares) {
    GeneralPosting p;
    p.group = 101;
    p.activity = s.key2;
    p.centre = s.centre_key;
    p.amount = s.amount;
    general.Append(p);
  }
  return levy;
}

}  // namespace pel::accounting
