#include "mainwindow/engine/MenuRights.h"

#include <filesystem>
#include <initializer_list>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "platform/files/shared_file.h"
#include "params/users/rights_file.h"

namespace pel::mainwindow {

namespace {

constexpr std::int16_t kRightView = 4;
constexpr std::int16_t kRightReports = 8;
constexpr std::int16_t kRightEdit = 16;
constexpr std::int16_t kRightNewMonth = 64;

bool file_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(platform::resolve_path_case(path), ec);
}

bool param_set(params::TParam& p, std::string_view key) {
  std::string text;
  double value = 0;
  if (!p.GetItemByKey(key, text, value)) return false;
  return value != 0 || text == "A" || text == "a";
}

int param_number(params::TParam& p, std::string_view key) {
  std::string text;
  double value = 0;
  return p.GetItemByKey(key, text, value) ? static_cast<int>(value) : 0;
}

class Rules {
 public:
  Rules(IActionMenu& menu) : menu_(menu) {}
  void E(std::initializer_list<int> items) {
    for (int i : items) menu_.EnableItemByAction(i);
  }
  void D(std::initializer_list<int> items) {
    for (int i : items) menu_.DisableItemByAction(i);
  }
  void ED(bool on, std::initializer_list<int> items) { on ? E(items) : D(items); }

 private:
  IActionMenu& menu_;
};

}  // namespace

MenuRightsInputs GatherMenuRightsInputs() {
  MenuRightsInputs in;
  base::TParamSpust_obj& sp = base::StartParams();
  params::TParam& p = params::CompanyParams();
  params::Type_Uziv_obj* user = params::LoggedInUser();
  // A right counts when the rights word holds its bit, whatever the run mode;
  // "now" means present in the current period.
  auto has = [&](std::int16_t bit) { return user != nullptr && (user->Rights() & bit) != 0; };
  in.run_mode = sp.GetRunMode();
  in.kind_digit = sp.GetKindDigit();
  in.start_state = sp.GetState();
  in.start_month = sp.GetMonth();
  in.view = has(kRightEdit) || has(kRightView);
  in.reports = has(kRightReports);
  in.compute = has(pel::params::kRightCompute);
  in.compute_now = in.compute && in.run_mode == 0;
  in.new_month_now = has(kRightNewMonth) && in.run_mode == 0;
  in.out = p.IsStateOut();
  in.p124 = p.GetParamP124();
  in.p016 = param_number(p, "P016");
  in.p081 = param_set(p, "P081");
  in.p024 = p.IsParamP024Set();
  in.vp006 = p.IsVp006Set();
  if (user != nullptr && user->LoginRecord() != nullptr) in.user_type = user->LoginRecord()->Record().TypUc;
  const std::string ico = p.GetCompanyId();
  in.client_list_a = params::IsClientIdSetA(ico);
  in.client_list_b = params::IsClientIdSetB(ico);
  in.marker_edit_mzl = params::MarkerEditMzlExists();
  in.marker_nov_zam = params::MarkerNovZamExists();
  in.marker_pve_akce = params::MarkerPveAkceExists();
  in.marker_pers_nov_mes = params::MarkerPersNovMesExists();
  in.marker_spec_pril = params::MarkerSpecPrilExists();
  in.gdpr_log_exists = file_exists(sp.GetGdprLogFilePath(0));
  in.funds_programs_installed = p.FundsProgramsInstalled();
  in.annual_tax_file_exists = file_exists(sp.GetTaxReconciliationDir() + "RZ25RD.DTA");
  const std::string period = sp.GetPayrollDataDir(true);
  in.hmz_ses_exists = file_exists(period + "HMZ_SES.DTA");
  in.premium_overview_exists = file_exists(period + "MZ_PPPoj.DTA");
  in.hlasp_file_exists = p.HlaspFileExists();
  for (int i = 1; i <= 8; ++i) in.prh_file_exists[i] = p.PrhFileExists(i);
  in.pzp_file_exists = p.PzpFileExists();
  in.pzps_file_exists = p.PzpsFileExists();
  in.up_file_exists = p.UpFileExists();
  in.accounting_files_exist = p.AccountingFilesExist();
  in.previous_period_data_exists = p.PeriodDataExists(false);
  in.period_data_exists = p.PeriodDataExists(true);
  in.archive_period_exists = p.ArchivePeriodExists();
  in.jmhz_file_exists = file_exists(sp.GetPeriodTabDir(true) + "MZ_JMHZ.DTA");
  in.gross_wage_program_exists = p.ModuleProgramFileExists();
  in.funds_module_program_exists = p.ModuleFiveProgramExists();
  if (user != nullptr) {
    in.task_gross_wages = user->HasTaskRight(1);
    in.task_banks = user->HasTaskRight(3);
    in.task_funds = user->HasTaskRight(5);
    in.task_submission = user->HasTaskRight(16);
    in.task_sick_leave = user->HasTaskRight(19);
  }
  return in;
}

void ApplyMenuRights(IActionMenu& menu, const MenuRightsInputs& in) {
  Rules r(menu);
  const int M = in.run_mode;
  const bool OUT = in.out;
  const bool S3 = in.start_state == 3;
  const bool C = in.compute;
  const bool C0 = in.compute_now;
  const bool group_kind = in.kind_digit == 1 || in.kind_digit == 2 || in.kind_digit == 6 || in.kind_digit == 8;

  // 1. Input files.
  if (!in.view) {
    r.D({1});
  } else {
    r.E({1});
    if (OUT) {
      r.D({3, 11});
      if (in.marker_edit_mzl) r.D({500, 9, 36, 448});
      else r.D({12});
      r.D({544});
    } else if (M == 1) {
      r.D({10, 453, 278, 564, 11, 12, 544});
    } else {
      if (!in.marker_edit_mzl) r.D({532});
      if (!in.marker_nov_zam) r.D({564});
      if (in.p124 != 81) r.D({544});
    }
    if (!in.gdpr_log_exists) r.D({572});
  }
  // 2. Parameters, calendar, schedules and code lists.
  if (!in.view) {
    r.D({17});
  } else {
    r.E({17});
    if (M != 0 || OUT) r.D({39});
    if (!in.funds_programs_installed) r.D({40});
  }
  // 3.
  r.D({52});
  // 4. Computation, advances and annual tax settlement.
  if (C && !S3) {
    r.E({59});
    if (!in.annual_tax_file_exists) r.D({436});
    if (!in.hmz_ses_exists) r.D({210});
    if (M == 1) {
      r.D({61, 368, 62, 63, 512, 525, 67, 69, 70, 454});
    } else if (M == 2) {
      if (OUT) r.D({59});
      r.D({61, 368, 62, 63, 512, 525, 67, 71});
    } else {
      if (OUT) r.D({61, 368, 62, 512, 525, 67, 69, 70, 454});
      if (in.start_month == 13) r.D({71});
    }
  } else {
    r.D({59});
  }
  // 5. Settlement.
  if (OUT) {
    r.E({73});
    if (!in.reports) r.D({74});
    if (!in.p024) r.D({75});
    if (in.client_list_a) r.E({73});
    else r.D({85});
    if (in.p124 != 28 && in.p124 != 33 && in.p124 != 88 && in.p124 != 89) r.D({360});
    if (!(in.view && in.premium_overview_exists)) r.D({467});
  } else {
    r.D({73});
  }
  // 6.
  r.ED(in.vp006, {143, 144});
  r.ED(OUT, {148, 149});
  r.ED(OUT, {151, 166, 167, 173, 174, 200, 201, 146});
  // 7.
  r.D({542, 220, 222, 223, 233, 240});
  switch (in.p124) {
    case 28: r.E({222}); break;
    case 33: r.E({223}); break;
    case 50: r.E({220}); break;
    case 61: r.E({233}); break;
    case 62: r.E({240}); break;
    default: break;
  }
  // 8.
  if (OUT) {
    r.E({592});
    if (in.p016 > 2) r.D({268});
    r.D({593, 602, 603, 594});
  } else {
    r.D({592});
  }
  // 9.
  if (!in.view) {
    r.D({243, 246});
  } else {
    r.E({243});
    if (!in.hlasp_file_exists) r.D({245});
    r.E({246});
    static constexpr int kOverviewItems[] = {249, 252, 255, 258, 261, 264};
    for (int i = 1; i <= 6; ++i)
      if (!in.prh_file_exists[i]) menu.DisableItemByAction(kOverviewItems[i - 1]);
    r.D({265});
    if (!in.prh_file_exists[8]) r.D({569});
  }
  // 10.
  r.ED(in.view && OUT, {270});
  // 11.
  r.ED(in.pzp_file_exists, {480, 481});
  r.ED(in.pzps_file_exists, {509, 510});
  r.ED(in.up_file_exists, {517, 473});
  // 12. The outputs' view and copy (302) are a tile of their own beside
  // the accounting group, not inside it: enabling the group does not open
  // them again once the run has written its files, and closing it does not
  // close them.
  if (in.p024) {
    r.E({300});
    r.ED(in.accounting_files_exist, {302});
  } else {
    r.D({300, 302});
  }
  // 13.
  r.D({310});
  // 14.
  if (in.p124 == 33) {
    r.E({492});
    r.ED(in.view, {495});
  } else {
    r.D({492});
  }
  // 15.
  r.ED(in.client_list_b, {284});
  // 16.
  r.ED(M != 2, {363, 364});
  // 17.
  r.D({486});
  // 18. Data copies and restores.
  if (group_kind) {
    r.ED(OUT, {371});
    r.D({372, 385, 401, 485});
    if (!in.p081) r.D({373, 386, 402});
  } else if (M == 0) {
    r.E({370});
    if (C0) {
      if (OUT) {
        r.D({372, 485});
      } else {
        r.D({371, 385});
        if (S3 || in.user_type == 1 || !in.previous_period_data_exists) r.D({487});
      }
      if (!in.archive_period_exists) r.D({486});
      if (!(S3 && in.user_type == 1 && in.period_data_exists)) r.D({613});
    } else {
      r.D({371, 372, 385, 485});
    }
    if (!in.p081) r.D({373, 386, 402});
  } else if (M == 1) {
    r.E({370});
    r.D({371, 372, 385, 485});
    if (!in.p081) r.D({373, 386, 402});
  } else {
    if (!(C && OUT)) r.D({371});
    r.ED(in.marker_pve_akce, {370});
    r.D({372, 385, 485});
    if (!in.p081) r.D({373, 386, 402});
  }
  // 19.
  if (C0) {
    r.E({405, 452, 98});
    if (OUT || S3) r.D({456});
  } else {
    r.D({405, 452, 98});
  }
  // 20.
  r.ED(!(OUT || S3), {407});
  r.ED(M == 0, {408});
  // 21.
  if (OUT) {
    r.E({673, 674});
  } else {
    r.D({673});
    r.ED(in.jmhz_file_exists, {674});
  }
  // 22. New month.
  if (group_kind || !OUT) {
    r.D({410});
  } else {
    r.E({410});
    if (in.user_type == 1) {
      r.D({489});
      if (!in.marker_pers_nov_mes) r.D({490});
    } else {
      if (!in.new_month_now) r.D({489});
      r.D({490});
    }
  }
  // 23.
  r.E({411});
  // 24.
  r.ED(C && (M == 0 || M == 1) && ((in.p124 >= 81 && in.p124 <= 85) || in.mailing_list_client), {412});
  // 25.
  if (M == 3) r.D({555});
  else r.E({555, 640});
  // 26.
  if (!in.marker_spec_pril) r.D({597});
  // 27. - 30. Modules.
  r.ED(M == 0 && in.gross_wage_program_exists && in.task_gross_wages, {421});
  r.ED(in.task_banks, {464});
  r.ED(in.funds_module_program_exists && in.task_funds && (M == 0 || M == 1), {465});
  r.ED(in.task_submission, {502});
  r.ED(in.task_sick_leave, {582});
}

void EnableMenuByUserRights(IActionMenu& menu) {
  ApplyMenuRights(menu, GatherMenuRightsInputs());
  menu.RefreshChain();
}

}  // namespace pel::mainwindow
