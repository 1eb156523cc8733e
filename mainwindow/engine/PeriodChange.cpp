/*
 * Moves the program between period folders by changing the global start parameters and dropping
 * whatever was read from the folder left behind. Both entry points first set the wanted period on
 * a copy and look for its parameter file there, so a missing file leaves the global state
 * untouched. Only then do they free the virtual master, reset the company parameters and install
 * the new start parameters. The log event comes after the switch.
 */
#include "mainwindow/engine/PeriodChange.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/login_records.h"
#include "records/logs/company_log.h"

namespace pel::mainwindow {

namespace {

constexpr std::uint8_t kOtherPeriodLogEvent = 8;
constexpr std::uint8_t kCurrentPeriodLogEvent = 9;
constexpr std::uint8_t kGroupViewLogEvent = 19;
constexpr std::uint8_t kMonthViewLogEvent = 20;

// 0 when nobody is logged in or the user has no login record.
int user_type() {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  return user != nullptr && user->LoginRecord() != nullptr ? user->LoginRecord()->Record().TypUc : 0;
}

}  // namespace

TPeriodChangeResult ChangePeriod(const TPeriodChangeSteps& steps, int posl_mes, int posl_stav) {
  base::TParamSpust_obj& sp = base::StartParams();
  int month = sp.GetMonth();
  int state = sp.GetState();
  try {
    // An unset chooser counts as a cancel. The current month and state go in as the starting
    // values.
    if (!steps.choose || !steps.choose(kPeriodChangePrompt, user_type(), month, state))
      return TPeriodChangeResult::Unchanged;
  } catch (const std::exception&) {
    return TPeriodChangeResult::Unchanged;
  }
  // Nothing has been freed or logged yet, so the same choice costs nothing.
  if (month == sp.GetMonth() && state == sp.GetState()) return TPeriodChangeResult::Unchanged;
  // Month 13 is accepted beside the calendar months. The ranges also keep the narrowing casts
  // below lossless.
  if (month < 1 || month > 13 || state < 1 || state > 3) return TPeriodChangeResult::Unchanged;

  // Switching into a folder without its parameter file would leave the
  // program with no company parameters at all.
  {
    base::TParamSpust_obj chosen(sp);
    chosen.SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
    std::error_code ec;
    // With the error code a path that cannot be examined counts as missing instead of throwing.
    if (!std::filesystem::is_regular_file(chosen.GetParamFilePath(), ec)) {
      core::InformOk("Chyba", "Zvolené období nelze nastavit - v jeho adresáři chybí soubor parametrů:\r" +
                                  chosen.GetParamFilePath());
      return TPeriodChangeResult::Unchanged;
    }
  }

  const bool current = month == posl_mes && state == posl_stav;
  try {
    // What was read from the old folder goes before SetPeriod changes the paths it came from.
    if (base::TGlobal* g = base::Global()) g->FreeVirtualMaster();
    params::ResetCompanyParams();
    sp.SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
    base::RefreshWageListArchiveNames();
    // Run mode 0 marks the current period, 1 any other: with the latest period 5/1, choosing 4/2
    // gives 1 and returning to 5/1 gives 0. A null result leaves `sp` in place.
    if (std::unique_ptr<base::TParamSpust_obj> moved = sp.WithRunMode(current ? 0 : 1))
      (void)base::SetStartParams(std::move(moved));  // `sp` is gone from here on
    if (!current && steps.restructure) (void)steps.restructure();
  } catch (const std::exception& e) {
    // Execution goes on after the message, since the period may already have changed: the
    // parameters are still reloaded and the event logged.
    core::InformOk("Chyba", e.what());
  }
  params::ResetCompanyParams();
  (void)params::CompanyParams();
  if (base::TGlobal* g = base::Global()) g->EnsureVirtualMasterLoaded();
  (void)records::AddCompanyLogEvent(current ? kCurrentPeriodLogEvent : kOtherPeriodLogEvent);
  params::ResetCompanyParams();
  base::RefreshWageListArchiveNames();
  return current ? TPeriodChangeResult::CurrentPeriod : TPeriodChangeResult::OtherPeriod;
}

bool SwitchGroupView(bool back_to_out) {
  const base::TParamSpust_obj& sp = base::StartParams();
  auto target = std::make_unique<base::TParamSpust_obj>(sp);
  // Kind digit 0 is the month's own view. From month 4 in state 1 the target is 4, state 2, digit
  // 2; the way back gives state 1 or 2 and digit 0.
  const bool to_group = sp.GetKindDigit() == 0;
  if (to_group) {
    target->SetPeriod(sp.GetMonth(), 2);
    target->SetKindDigit(2);
  } else {
    target->SetPeriod(sp.GetMonth(), back_to_out ? 2 : 1);
    target->SetKindDigit(0);
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(target->GetParamFilePath(), ec)) return false;
  if (base::TGlobal* g = base::Global()) g->FreeVirtualMaster();
  params::ResetCompanyParams();
  // The replaced parameters stay alive in `previous` until the read below proves the new folder
  // usable.
  std::unique_ptr<base::TParamSpust_obj> previous = base::SetStartParams(std::move(target));
  bool opened = false;
  try {
    opened = params::CompanyParams().ReadRecord(false) == base::TReadLockResult::Read;
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened) {
    // Parameters of the failed folder are dropped before the previous ones return, so the reload
    // below starts afresh.
    params::ResetCompanyParams();
    (void)base::SetStartParams(std::move(previous));
    try {
      (void)params::CompanyParams();
    } catch (const std::exception&) {
    }
    if (to_group || back_to_out)
      core::InformOk("Chyba", "Při pokusu načíst parametry skupiny vypočítaných zaměstnanců došlo k chybě\rZkuste "
                              "provést výpočet za skupinu znovu");
    else
      core::InformOk("Kritická chyba", "Při pokusu načíst parametry všech zaměstnanců IN došlo k chybě\r(Není se kam "
                                       "vrátit)\rKontaktujte prosím co nejdříve naši firmu");
    return false;
  }
  (void)records::AddCompanyLogEvent(to_group ? kGroupViewLogEvent : kMonthViewLogEvent);
  if (base::TGlobal* g = base::Global()) g->EnsureVirtualMasterLoaded();
  return true;
}

}  // namespace pel::mainwindow
