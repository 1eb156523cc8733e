/*
 * Gathers the facts that decide whether an employee-list action may run, then hands them with the
 * list and the personal number to the function doing the action. The facts are read anew on each
 * run, so a changed user or setting counts from the next action. Renumbering also gets a callback
 * that asks for the new unit.
 */
#include "editors/master/form/ListActionsFromList.h"

#include <optional>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "params/files/S_Soubor.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "params/users/U_Prepinace.h"
#include "params/users/U_Uziv.h"
#include "payrolldata/departments/U_NazUt.h"
#include "tableview/forms/F_InpCmb.h"

namespace pel::editors::master {

namespace {

constexpr std::uint8_t kStateIpe = 3;
constexpr std::int16_t kEditRight = 16;

// A failed lookup yields 0, so a missing "P326" means no GDPR log and a missing "P018" gives
// variant 0.
double ParamValue(params::TParam& param, const char* key) {
  std::string text;
  double value = 0;
  return param.GetItemByKey(key, text, value) ? value : 0.0;
}

// The units of the company's unit list, offered by their numbers.
std::optional<std::int32_t> ChooseNewUnit(std::int32_t old_unit) {
  payrolldata::TExtObjectListNazUt units;
  std::vector<std::string> items;
  std::vector<std::int32_t> numbers;
  // Both vectors grow in the same step and skip the same null entries, so a position in the combo
  // is also the position in `numbers`. If the load fails, both stay empty and the dialog still
  // opens.
  if (units.Load(nullptr) == core::LoadResult::Loaded)
    for (int i = 0; i < units.Count(); ++i)
      if (auto* u = static_cast<payrolldata::Type_NazUt_obj*>(units.Items(i))) {
        numbers.push_back(u->GetNumber());
        items.push_back(std::to_string(u->GetNumber()));
      }
  const int chosen = tableview::AskComboChoice("Vyberte nové středisko",
                                               "Původní: " + std::to_string(old_unit) + ".      Vyberte nové:", 0,
                                               "", items, 12);
  // With units 10, 20 and 35, index 2 returns 35; -1 or 3 returns no unit.
  if (chosen < 0 || chosen >= static_cast<int>(numbers.size())) return std::nullopt;
  return numbers[static_cast<std::size_t>(chosen)];
}

}  // namespace

TListActionEnv ListActionEnvOfProgram() {
  TListActionEnv env;
  env.multi_user = params::IsNetworkLockingOn();
  params::TParam& param = params::CompanyParams();
  env.state_out = param.IsStateOut();
  env.processing_month = param.GetMonth();
  env.processing_year = param.GetYear();
  env.gdpr_log_kept = ParamValue(param, "P326") != 0;
  env.variant_code = static_cast<int>(ParamValue(param, "P018"));
  // Unchecked editing would let anybody cancel employees: no user, no right.
  env.edit_access_state = params::kAccessNoRight;
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    // Must come before the two reads below, which take the state and message from the same user
    // object.
    user->EvaluateAccess(kEditRight, true);
    env.edit_access_state = user->AccessState();
    env.access_message = user->AccessMessage();
    std::string text;
    double value = 0;
    const bool personnel_clerk = user->GetItemByKey("TypUc", text, value) && value == 1;
    const params::TParamSpust_obj* start = params::StartParamsOrNull();
    // Without start parameters the flag stays false, even for a clerk.
    env.personnel_clerk_in_ipe = personnel_clerk && start != nullptr && start->GetState() == kStateIpe;
  }
  const std::string company = param.GetCompanyId();
  // The company ID is captured by copy, so the callback stays usable after this function returns.
  env.company_allows = [company](int action) { return params::KontrolaAkceIco(action, company, true); };
  return env;
}

bool RunMasterListAction(pel::master::TExtObjectListKmen& list, int action, std::int32_t personal_number) {
  const TListActionEnv env = ListActionEnvOfProgram();
  switch (action) {
    case kToggleCancelAction:
      return ToggleCancelEmployee(list, personal_number, env);
    case kCancelUnitAction:
      return CancelUnit(list, personal_number, env);
    case kRestoreUnitAction:
      return RestoreUnit(list, personal_number, env);
    case kRenumberUnitAction:
      return RenumberUnit(list, personal_number, &ChooseNewUnit, env);
    // An unknown action number touches no record and reports no change.
    default:
      return false;
  }
}

}  // namespace pel::editors::master
