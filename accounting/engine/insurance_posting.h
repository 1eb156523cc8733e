#pragma once
// The employer's insurance of the month as postings: each employee's social
// base is split by rate class and collected per posting group, the levy is
// computed on the company-wide bases at the end (so that the posted total is
// the company's levy), health insurance is posted as an amount, and the
// quarterly statutory liability insurance is shared by centre.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "accounting/engine/posting_model.h"
#include "core/dates/S_DATE.h"

namespace pel::accounting {

class PostingProtocol;

// The insurance rounding: add 0.499, then half away from zero, so any
// fraction of at least 0.001 rounds up.
[[nodiscard]] std::int32_t InsuranceRound(double x);

// The social bases of one rate class each.
struct SocialBases {
  std::int32_t B = 0;  // normal
  std::int32_t S = 0;  // normal with the premium discount
  std::int32_t Z = 0;  // rescue services
  std::int32_t K = 0;  // rescue services with the discount
  std::int32_t R = 0;  // high risk
  std::int32_t L = 0;  // high risk with the discount
};

// The levy of the six bases for the period.
[[nodiscard]] std::int32_t SocialLevy(const SocialBases& bases, core::TYPOBDOBI period);

// Adds the base s (of which r is high risk) to the bases; the letter of the
// last part added.
char SplitSocialBase(std::int32_t s, std::int32_t r, bool rescue, bool discount, SocialBases& bases);

// The employee's values the insurance step reads.
struct InsuranceEmployee {
  int category = 1;             // "Y59a"
  std::int32_t centre = 0;      // "Y59b"
  std::int32_t department = 0;  // "Y1b"
  std::int32_t activity = 0;    // "Y59c"
  std::int32_t job = 0;         // "Y59d"
  std::int32_t employee_id = 0; // "Y1e"
  int insurer = 0;              // "Y65c"
  std::int32_t y972 = 0;
  std::int32_t y988 = 0;
  std::int32_t y999b = 0;
  int insured_kind = 0;         // "KD_JePojisten" of the month
  std::int32_t personal_number = 0;  // "Y1a"
  std::map<int, std::int32_t> items;  // the month's wage-list items by number
  [[nodiscard]] std::int32_t Item(int number) const;
};

// The employer's health insurance of the employee.
[[nodiscard]] std::int32_t EmployerHealth(const InsuranceEmployee& e);

// The current centre, activity, job and insurer of the employee by format.
void SetInsurancePostingKeys(AccountingRunContext& context, const InsuranceEmployee& e, int plant);

struct InsuranceRun {
  SocialBases company{};
  SocialBases adjustment{};
  std::int32_t adjusted_levy = 0;
  core::TYPOBDOBI period{};
};

// One employee's social base and health amount into the accumulation table.
void PostEmployeeInsurance(PostingModel& model, InsuranceRun& run, const InsuranceEmployee& e,
                           PostingProtocol* protocol);

// The accumulation entries in the order the levy is balanced and the trace
// written: group, category, centre, activity and job.
void SortInsurancePostings(InsuranceAccumulator& accumulator);

struct RePostedItem;
struct ProductionWageItem;
class MessageLines;

// What the adjustments ask of the run: the employee of an ID (null when
// none), the insurance kind "SocPo" of a wage item (0 when unknown) and
// whether the department list knows a centre.
struct InsuranceAdjustmentLookups {
  std::function<const InsuranceEmployee*(std::int32_t employee_id)> employee;
  std::function<int(int wage_item)> social_kind;
  std::function<bool(std::int32_t centre)> known_centre;
};

// The insurance of the re-posted items moved from the employee's keys to
// the item's new centre: the social levy of the part of his remaining base
// the item takes, the health insurance of its amount. A zero new centre is
// a protocol line and the item is skipped; an unknown one a protocol line.
void AdjustInsuranceForRePostedItems(PostingModel& model, const InsuranceRun& run,
                                     const std::vector<RePostedItem>& items, const InsuranceAdjustmentLookups& lookups,
                                     int plant, PostingProtocol& protocol);

// Format 25 with production wages: the social levy of the production wages
// is posted directly and its base moved from the company's bases to the
// adjustment bases (so the balancing leaves it out); their health insurance
// is taken off.
void AdjustInsuranceForProductionWages(PostingModel& model, InsuranceRun& run,
                                       const std::vector<ProductionWageItem>& items,
                                       const InsuranceAdjustmentLookups& lookups, PostingProtocol& protocol);

// Each social entry's amount becomes the levy of its own bases; the last
// entry of at least 1 takes what the entries lack or exceed against the
// company's levy.
void BalanceSocialInsurance(InsuranceAccumulator& accumulator, const InsuranceRun& run);

// The entries as they are posted (refund subtracted, health groups back to
// their own number) and the lines of the trace MZ_UCETP.SES.
[[nodiscard]] std::vector<std::string> WriteInsuranceTrace(InsuranceAccumulator& accumulator, int format_number);

// The entries merged into the general list.
void TransferInsurancePostings(const InsuranceAccumulator& accumulator, GeneralPostingList& general,
                               int format_number);

// Whether the month carries the quarter's liability insurance.
[[nodiscard]] bool LiabilityInsuranceDue(int month, double p041);

struct LiabilityRecord {
  std::int32_t centre_key = 0;
  std::int32_t key2 = 0;
  std::int32_t base = 0;
};

// The liability insurance (parameter P041 per mille of the bases, at least
// 100 in total) shared by centre and appended as postings of group 101.
// Returns the levy.
std::int32_t PostLiabilityInsurance(const std::vector<LiabilityRecord>& records, double p041,
                                    GeneralPostingList& general);

}  // namespace pel::accounting
