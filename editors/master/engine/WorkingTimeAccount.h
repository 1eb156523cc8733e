#pragma once
// The working-time account of the master-record editor, without a window:
// for the companies of client list A the account group on the page
// "Průměrné výdělky" is shown, its "in the account" mark enabled by the
// work status and the dates, the fixed wage and the account's average
// locked once the account has begun, and the account's dates follow the
// start and the actual end of the employment.
#include <optional>

#include "core/dates/S_DATE.h"

namespace pel::editors::master {

// What the account's controls show: the enabling of `chb_JE_vKPD` and the
// locks of the fixed wage (12c) and the average (38d); none: left as it is.
struct TWorkingTimeAccountStates {
  bool group_shown = false;
  std::optional<bool> mark_enabled{};
  std::optional<bool> fixed_wage_read_only{};
  std::optional<bool> average_read_only{};
  friend bool operator==(const TWorkingTimeAccountStates&, const TWorkingTimeAccountStates&) = default;
};

struct TWorkingTimeAccountInput {
  bool company_in_list = false;
  bool state_out = false;
  int work_status = 0;
  core::TYPDATUM start{};          // de_Nastup
  core::TYPDATUM account_start{};  // de_KontoPD_Od
  core::TYPOBDOBI processed{};
  double fixed_wage = 0;  // ne_StalaMzdaMes
  double average = 0;     // ne_PrumKontoPD
};

// The refresh of the account's controls; for a company outside the list
// nothing changes and the group stays hidden. `enabled_first` is the
// enabling the change handlers do before the refresh, which the refresh
// may take back.
[[nodiscard]] TWorkingTimeAccountStates RefreshWorkingTimeAccount(const TWorkingTimeAccountInput& in,
                                                                  bool enabled_first = false);
// The change of the processing category refreshes the account for work
// status 0 or 10, the change of the work status for category 1 or 2;
// none: the handler leaves the account alone.
[[nodiscard]] std::optional<TWorkingTimeAccountStates> AccountOnCategoryChange(const TWorkingTimeAccountInput& in);
[[nodiscard]] std::optional<TWorkingTimeAccountStates> AccountOnWorkStatusChange(const TWorkingTimeAccountInput& in,
                                                                                 int processing_category);

// What the adjustments of the account's dates need: they run only for a
// company of the list, with page 0 changed and the employee marked as in
// the account.
struct TAccountDatesInput {
  bool company_in_list = false;
  bool basic_page_changed = false;
  bool in_account = false;  // chb_JE_vKPD
  core::TYPDATUM start{};          // de_Nastup
  core::TYPDATUM actual_end{};     // de_SkutVystup
  core::TYPDATUM account_start{};  // de_KontoPD_Od
  core::TYPDATUM account_end{};    // de_KontoPD_Do
  core::TYPOBDOBI processed{};
  int span_months = 0;  // P919
};

// The new start of the account (none: it stays): an employment beginning
// in the processed month moves an account already begun to its start.
[[nodiscard]] std::optional<core::TYPDATUM> AdjustHoursAccountStart(const TAccountDatesInput& in);
// The new end of the account (none: it stays): an actual end after the
// account's start ends the account, at the latest at the end of its span
// of P919 months. Without a span (P919 of 0) or without the account's
// start there is no span to end at, and the end stays.
[[nodiscard]] std::optional<core::TYPDATUM> AdjustHoursAccountEnd(const TAccountDatesInput& in);

}  // namespace pel::editors::master
