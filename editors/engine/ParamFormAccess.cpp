/*
 * Decides at opening how much of the computation parameters a form may change, and later stores
 * them. DecideParamAccess tries the locking read and reports in lock_held whether it succeeded;
 * WriteComputationParameters takes that same fact as an argument and refuses to write without it.
 * Reading, writing and relabelling come in as callables, so the rules here touch no file
 * themselves. DefaultRelabelSteps supplies the real relabelling calls.
 */
#include "editors/engine/ParamFormAccess.h"

#include "payrolldata/advances/AdvanceChangeFile.h"
#include "payrolldata/grosswages/GrossWages.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/sickpay/U_NahrPN.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::editors {

ParamAccessDecision DecideParamAccess(const ParamAccessInputs& in) {
  ParamAccessDecision d;
  if (!in.company_allowed) {
    d.access = ParamAccess::Restricted;
    d.status = kStatusCompanyRestricted;
    return d;
  }
  // An empty callable counts as a failed read, so the form ends up disabled instead of the call
  // throwing.
  const base::TReadLockResult r = in.read_with_lock ? in.read_with_lock() : base::TReadLockResult::NotRead;
  if (r != base::TReadLockResult::Read) {
    d.access = ParamAccess::Disabled;
    d.status = kStatusLockFailed;
    return d;
  }
  // From here on the lock is held even if access becomes Restricted, so a restricted form can
  // still save. With run_mode 1 and no edit right the status is kStatusNotCurrentPeriod and
  // lock_held stays true.
  d.lock_held = true;
  if (in.run_mode != 0 && in.run_mode != 2) {
    d.access = ParamAccess::Restricted;
    d.status = kStatusNotCurrentPeriod;
  } else if (!in.has_edit_right) {
    d.access = ParamAccess::Restricted;
    d.status = kStatusNoRights;
  } else if (in.after_computation) {
    d.access = ParamAccess::Restricted;
    d.status = kStatusAfterComputation;
  }
  return d;
}

std::vector<RelabelStep> DefaultRelabelSteps() {
  // The labels keep their period; only the plant number changes.
  return {
      {"master file", [] { return payrolldata::RelabelMasterFile(); }},
      {"monthly items", [] { return payrolldata::RelabelMonthlyItemsFile(false); }},
      {"work schedules", [] { return payrolldata::RelabelScheduleFile(false); }},
      {"advance changes", [] { return payrolldata::ResetAdvanceChangesFile(false); }},
      {"wage list", [] { return payrolldata::RelabelWageListFile(false); }},
      {"gross wages", [] { return payrolldata::ResetGrossWageFile(false); }},
      {"sick-pay compensations", [] { return payrolldata::ResetSickPayCompensationFile(false); }},
      {"holiday draw", [] { return payrolldata::RelabelHolidayDrawFile(false); }},
  };
}

bool WriteComputationParameters(const std::function<bool(bool unlock)>& write, bool unlock,
                                bool lock_held, bool plant_changed,
                                const std::vector<RelabelStep>& steps) {
  if (!lock_held) {
    platform::show_message("Chyba", kParamNotLocked, 'W');
    return false;
  }
  if (!write(unlock)) {
    platform::show_message("Chyba", kParamWriteFailed, 'W');
    return false;
  }
  // Labels follow only a successful write. The steps' results are dropped, so true means that the
  // record was written, not that every label was.
  if (plant_changed)
    for (const RelabelStep& step : steps)
      if (step.run) (void)step.run();
  return true;
}

}  // namespace pel::editors
