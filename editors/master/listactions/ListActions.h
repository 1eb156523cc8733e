#pragma once
// The employee list's actions on master records: cancel and restore one
// employee or a whole unit, renumber a unit. Each reads the employee's
// record from the file under its lock before changing it, writes it back,
// records the status change in the GDPR log, and releases every lock it took
// whatever happened.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "editors/master/newemployee/RenewedEmployment.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::editors::master {

// What the actions ask of the running program.
struct TListActionEnv {
  bool multi_user = false;
  bool state_out = false;  // the company parameters are after the computation
  bool personnel_clerk_in_ipe = false;
  std::uint8_t edit_access_state = 0;  // access state of the edit right
  std::string access_message{};
  bool gdpr_log_kept = false;
  int processing_month = 1;
  int processing_year = 2026;
  int variant_code = 0;  // company parameter P018
  // Whether the company may run an action (company policy); unset: all.
  std::function<bool(int action)> company_allows{};
  // What the reset of a restored employment takes of the company.
  TRenewalCompany renewal{};
};

// The run's facts for the actions: the installation, the company's
// parameters and policy, and the logged-in user's edit right.
[[nodiscard]] TListActionEnv ListActionEnvOfRun();

// True when the master file's label says state IN (and, in a single-user
// installation, the company is not after the computation).
[[nodiscard]] bool MasterFileLabelIsIN(pel::master::TExtObjectListKmen& list, const TListActionEnv& env);

// One employee, the record locked by the caller or here; true when done.
[[nodiscard]] bool CancelEmployee(pel::master::TExtObjectListKmen& list, pel::master::Type_Kmen_obj& employee,
                                  const TListActionEnv& env);
[[nodiscard]] bool RestoreEmployee(pel::master::TExtObjectListKmen& list, pel::master::Type_Kmen_obj& employee,
                                   const TListActionEnv& env);

// The list's actions on the employee with this personal number.
[[nodiscard]] bool ToggleCancelEmployee(pel::master::TExtObjectListKmen& list, std::int32_t personal_number,
                                        const TListActionEnv& env);
[[nodiscard]] bool CancelUnit(pel::master::TExtObjectListKmen& list, std::int32_t personal_number,
                              const TListActionEnv& env);
[[nodiscard]] bool RestoreUnit(pel::master::TExtObjectListKmen& list, std::int32_t personal_number,
                               const TListActionEnv& env);
// "Obnovení prac. poměru": the ended employment of the employee with this
// personal number starts again as a new one of the same person (the year's
// figures cleared), after two questions.
[[nodiscard]] bool RestoreEmployment(pel::master::TExtObjectListKmen& list, std::int32_t personal_number,
                                     const TListActionEnv& env);
// `choose` gets the old unit and answers the new one (none: cancelled).
[[nodiscard]] bool RenumberUnit(pel::master::TExtObjectListKmen& list, std::int32_t personal_number,
                                const std::function<std::optional<std::int32_t>(std::int32_t)>& choose,
                                const TListActionEnv& env);

}  // namespace pel::editors::master
