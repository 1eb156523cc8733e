#include "editors/master/engine/WorkingTimeAccount.h"

#include "editors/master/engine/DerivedValues.h"

namespace pel::editors::master {

namespace {

bool in_processed_period(core::TYPDATUM date, core::TYPOBDOBI processed) {
  return core::DateToPeriod(date) == processed;
}

}  // namespace

TWorkingTimeAccountStates RefreshWorkingTimeAccount(const TWorkingTimeAccountInput& in, bool enabled_first) {
  TWorkingTimeAccountStates s;
  if (!in.company_in_list) return s;
  s.group_shown = true;
  if (enabled_first) s.mark_enabled = true;
  // After the computation, and outside the states of an employee yet to be
  // paid in full, nobody enters the account.
  if (in.state_out || (in.work_status != 0 && in.work_status != 10)) {
    s.mark_enabled = false;
    return s;
  }
  if (core::IsEmptyDate(in.start)) return s;
  s.mark_enabled = true;
  // Of an employee who started before the processed month the fixed wage
  // and the average are already paid out, unless he has not yet been in
  // work status 10 (starting next month).
  const bool locked = !in_processed_period(in.start, in.processed) && in.work_status != 10;
  s.fixed_wage_read_only = locked;
  s.average_read_only = locked;
  if (!core::IsEmptyDate(in.account_start)) {
    if (in_processed_period(in.account_start, in.processed)) {
      // An account begun this month keeps the values once they are given.
      s.fixed_wage_read_only = in.fixed_wage != 0;
      s.average_read_only = in.average != 0;
    } else {
      s.mark_enabled = false;
    }
  }
  return s;
}

std::optional<TWorkingTimeAccountStates> AccountOnCategoryChange(const TWorkingTimeAccountInput& in) {
  if (!in.company_in_list || (in.work_status != 0 && in.work_status != 10)) return std::nullopt;
  return RefreshWorkingTimeAccount(in, true);
}

std::optional<TWorkingTimeAccountStates> AccountOnWorkStatusChange(const TWorkingTimeAccountInput& in,
                                                                   int processing_category) {
  if (!in.company_in_list || (processing_category != 1 && processing_category != 2)) return std::nullopt;
  return RefreshWorkingTimeAccount(in, true);
}

namespace {

bool adjusts(const TAccountDatesInput& in) { return in.company_in_list && in.basic_page_changed && in.in_account; }

}  // namespace

std::optional<core::TYPDATUM> AdjustHoursAccountStart(const TAccountDatesInput& in) {
  if (!adjusts(in) || core::IsEmptyDate(in.start)) return std::nullopt;
  if (!in_processed_period(in.start, in.processed) || core::IsEmptyDate(in.account_start)) return std::nullopt;
  return in.start;
}

std::optional<core::TYPDATUM> AdjustHoursAccountEnd(const TAccountDatesInput& in) {
  if (!adjusts(in) || core::IsEmptyDate(in.account_end)) return std::nullopt;
  return HoursAccountEnd(in.account_start, in.actual_end, in.span_months);
}

}  // namespace pel::editors::master
