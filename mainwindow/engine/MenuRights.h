#pragma once
// Which items of the main tile menu the logged-in user may start
// (EnableMenuByUserRights). Items are addressed only by their menu action
// numbers; enabling an item enables everything below it, so every rule first
// enables a group and then disables single items inside it, in a fixed order
// where a later rule wins.

#include <cstdint>
#include <string>

namespace pel::mainwindow {

// The menu the rules work on: the window's tile menu.
class IActionMenu {
 public:
  virtual ~IActionMenu() = default;
  // The item with the action number and every item of its submenus.
  virtual void EnableItemByAction(int action) = 0;
  virtual void DisableItemByAction(int action) = 0;
  // Redraws the open submenu chain after the rules.
  virtual void RefreshChain() {}
};

// What the rules look at, worked out once per call.
struct MenuRightsInputs {
  bool view = false;         // V: edit right (16) or, failing that, view right (4)
  bool reports = false;      // R: reports right (8)
  bool compute = false;      // C: computation right (32)
  bool compute_now = false;  // C0: computation right in the current period
  bool new_month_now = false;  // N0: new-month right (64) in the current period
  bool out = false;          // company parameters in state OUT
  int run_mode = 0;          // M
  int kind_digit = 0;        // K
  int start_state = 1;       // S (3 = IPE)
  int start_month = 1;
  int p124 = 0;
  int p016 = 0;              // the month parameter
  bool p081 = false;
  bool p024 = false;         // reports created
  bool vp006 = false;
  int user_type = 0;         // the user's "TypUc"
  bool client_list_a = false;  // the company's ID is in client list A
  bool client_list_b = false;
  bool mailing_list_client = false;
  // Marker files of the tests folder.
  bool marker_edit_mzl = false;
  bool marker_nov_zam = false;
  bool marker_pve_akce = false;
  bool marker_pers_nov_mes = false;
  bool marker_spec_pril = false;
  // Files and programs.
  bool gdpr_log_exists = false;          // "GDPRLOG.DTA" in the year's log folder
  bool funds_programs_installed = false;
  bool annual_tax_file_exists = false;   // "RZ25RD.DTA"
  bool hmz_ses_exists = false;           // "HMZ_SES.DTA" in the period folder
  bool premium_overview_exists = false;  // "MZ_PPPoj.DTA" in the period folder
  bool hlasp_file_exists = false;
  bool prh_file_exists[9] = {};          // overview files 1 .. 8 (index = number)
  bool pzp_file_exists = false;
  bool pzps_file_exists = false;
  bool up_file_exists = false;
  bool accounting_files_exist = false;   // "MZ_UCET*.DTA"
  bool previous_period_data_exists = false;
  bool period_data_exists = false;
  bool archive_period_exists = false;
  bool jmhz_file_exists = false;         // "MZ_JMHZ.DTA" in the period table folder
  bool gross_wage_program_exists = false;
  bool funds_module_program_exists = false;
  // Task rights of the modules.
  bool task_gross_wages = false;     // 1
  bool task_banks = false;           // 3
  bool task_funds = false;           // 5
  bool task_submission = false;      // 16
  bool task_sick_leave = false;      // 19
};

// The inputs for the logged-in user, the start parameters and the company
// parameters (made when missing, and left).
[[nodiscard]] MenuRightsInputs GatherMenuRightsInputs();

// The rules, in their order, on the menu.
void ApplyMenuRights(IActionMenu& menu, const MenuRightsInputs& in);

// GatherMenuRightsInputs, ApplyMenuRights, then the menu's RefreshChain.
void EnableMenuByUserRights(IActionMenu& menu);

}  // namespace pel::mainwindow
