#include "reports/payslips/FormPayslip.h"

#include <algorithm>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <stdexcept>
#include <string>
#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/PayslipCsv.h"
#include "reports/payslips/PayslipEmployeeTest.h"
#include "reports/payslips/PayslipRun.h"

namespace pel::reports {

namespace {

struct RunState {
  std::uint8_t mode = 2;
  std::uint8_t variant = 0;
  bool holiday_2020 = false;
  std::int32_t employee_id = -1;
  std::unique_ptr<VlFTTableIndexFilter> own_view;
  VlFTTableIndexFilter* view = nullptr;
  bool narrowed = false;
  int caller_list = -1;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
  std::unique_ptr<printtemplates::IReportMemberSet> member_set;
};

// The installation's client lists the payslip reads ("E=" and "F=" of the
// client-list file): empty unless an installation names its company.
constexpr params::ClientIdSet kVariant10Companies = params::ClientIdSet::E;
constexpr params::ClientIdSet kFixedWagePartCompanies = params::ClientIdSet::F;

RunState& SVlFState() { return base::CurrentAppContext().LayerState<RunState>(); }

TPayslipLayoutProc& LayoutSlot() {
  struct TState {
    TPayslipLayoutProc proc = BuildPayslipLayout;
  };
  return base::CurrentAppContext().LayerState<TState>().proc;
}

// The company parameters the payslip tests are single bytes.
std::uint8_t ParameterByte(const std::string& key) {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->ItemByte(key) : 0;
}
bool ParameterSet(const std::string& key) { return ParameterByte(key) != 0; }

void EnsureDepartments(VlFTTableIndexFilter& view) {
  if (!ParameterSet("P325") || view.EOLNazUt) return;
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
}

// The columns in the order the layout binds them; kinds as the job formats
// them (3 grouped, 4 blank at zero, 7 both).
using ColumnList = std::vector<std::pair<const char*, int>>;

const ColumnList& MainColumns() {
  static const ColumnList columns = {
      {"_Utvar", 0}, {"Y1a", 0}, {"_OsCisId", 1}, {"JmenoTituly", 1}, {"_ZkratkaZdr", 1}, {"_OdpracDny", 0},
      {"_SickDays", 0}, {"_FreeDays", 0}, {"_KCSickDays", 0}, {"_KCFreeDays", 0},
      {"_DovNarokDny", 4}, {"_DovNarokDnyHod", 4}, {"_DovNarokLonskaDny", 4}, {"_DovNarokLonskaDnyHod", 4},
      {"_DovNarok2020Dny", 4}, {"_DovNarok2020PrepocDoHod", 4}, {"_DovKraceniHod", 4}, {"_DovKraceniDen", 4},
      {"_DovZustatekHod", 4}, {"_DovZustatekDen", 4}, {"_DovCerpaniMesHod", 4}, {"_DovCerpaniMesDen", 4},
      {"_DovCerpaniRokHod", 4}, {"_DovCerpaniRokDen", 4}, {"_DovHvZustatekDen", 1}, {"_DovHvZustatekLonskaHod", 1},
      {"_DovHvNarokDny", 1}, {"_DovHvNarokLonskaHod", 1}, {"_DovHvNarok2020DoHod", 1},
      {"_NeplacNepr", 4}, {"_Absence", 4}, {"_ZakladniMzda", 1}, {"_UkolHod", 4}, {"_CasHod", 4}, {"_OsOhod", 7},
      {"_Premie", 7}, {"_Odmeny", 7}, {"_Naturalie", 7}, {"_DividTant", 7}, {"_Odstupne", 7}, {"_OstVypl", 7},
      {"_Podily", 7}, {"_DoplMinMzda", 4}, {"_DalsiPlat", 7}, {"_UkolMz", 7}, {"_CasMz", 7}, {"_OdmZivJub", 7},
      {"_DoplZarucMzda", 7}, {"_OstZvysZakl", 7},
      {"_NahrPrekazkyHod", 4}, {"_NahrDovolenaHod", 4}, {"_NahrPrekazky", 4}, {"_NahrDovolena", 7},
      {"_PNNadLimitHod", 4}, {"_PNNadLimit", 4}, {"_PripOstVolit", 4}, {"_PripProstredi", 4}, {"_PripVedeni", 4},
      {"_vnHodNoc", 4}, {"_vnHodRezimy", 4}, {"_HodSoNe", 4}, {"_PripPrescHod", 4}, {"_PripSvatHod", 4},
      {"_PripValor", 4}, {"_PripNocni", 4}, {"_PripPracPoh", 4}, {"_PripRezimy", 4}, {"_PripSobNed", 4},
      {"_PripOstatni", 4}, {"_PripPresc", 4}, {"_PripSvat", 4},
      {"_HrubaMzda", 7}, {"_DohodyVedlCin", 7}, {"_OdvOrgSocPoj", 7}, {"_OdvOrgZdrPoj", 7}, {"_SluzAuto", 7},
      {"_ZaklDane", 7}, {"_SlevaNaPopl", 7}, {"_DanMes", 7}, {"_DanZvyhodneni", 7}, {"_ZaklDaneZvl", 7},
      {"_ZakladSP", 7}, {"_ZakladZP", 7}, {"_PrispBenefity", 7}, {"_PopPrSFoB", 1}, {"_UrazOdskod1", 7},
      {"_KalDnyPN", 4}, {"_HodNahrNP", 4}, {"_CistyPrijem", 7}, {"_VypoctenaDan", 7}, {"_SlevaNaDeti", 7},
      {"_PrispStrav", 7}, {"_DanZvlastSaz", 7}, {"_DanBonus", 7}, {"_PojZdrav", 7}, {"_PojSocialni", 7},
      {"_PenPojist", 7}, {"_UrazOdskod2", 7}, {"_NahradaNP", 7}, {"_NahrSluzVylohDan", 7}, {"_NahrSluzVyloh", 7},
      {"_SrazZakon", 7}, {"_SrazPojistka", 7}, {"_PujckaFKSP", 7}, {"_PensS24", 7}, {"_Vratka", 7},
      {"_DoplatNaUcet", 7}, {"_PensPrip", 7}, {"_ZivPojist", 7}, {"_SrazZakonOst", 7}, {"_SrazZmocneni", 7},
      {"_PujckaSTSP", 7}, {"_SrazSporeni", 7}, {"_SrazOstatni", 7}};
  return columns;
}

const ColumnList& PayoutColumns() {
  static const ColumnList columns = {
      {"_Zaloha", 7},  {"_ZalohaMimorad", 7}, {"_PreplatekMzd", 7},  {"_DoplatekMzd", 7}, {"_NepenezniPlneni", 7},
      {"_Ucet", 1},    {"_HvSPOrg", 1},       {"_HvZPOrg", 1},       {"_TextHvSPZPOrg", 1}, {"_MzdaTarif", 3},
      {"_MzdaText", 1}, {"_NPrumer", 0},      {"_PrumerZP", 0}};
  return columns;
}

}  // namespace

std::uint8_t PayslipOutputMode() { return SVlFState().mode; }
std::uint8_t PayslipVariant() { return SVlFState().variant; }
bool PayslipHoliday2020Column() { return SVlFState().holiday_2020; }
void SetPayslipRunSettings(std::uint8_t mode, std::uint8_t variant, bool holiday_2020_column) {
  SVlFState().mode = mode;
  SVlFState().variant = variant;
  SVlFState().holiday_2020 = holiday_2020_column;
}

bool IsPayslipVariant10Company(std::string_view id) {
  const std::string trimmed = core::TrimSpaces(id);
  for (const std::string& listed : params::ClientIdList(kVariant10Companies))
    if (!listed.empty() && listed == trimmed) return true;
  return false;
}
bool IsFixedWagePartCompany(std::string_view id) {
  const std::string trimmed = core::TrimSpaces(id);
  for (const std::string& listed : params::ClientIdList(kFixedWagePartCompanies))
    if (!listed.empty() && listed == trimmed) return true;
  return false;
}

std::uint8_t DecidePayslipVariant(std::uint8_t p124, std::uint8_t p018, std::uint8_t p125,
                                  std::string_view company_id) {
  if (IsPayslipVariant10Company(company_id)) return 10;
  switch (p124) {
    case 11: return 4;
    case 12: return 6;
    case 21: return 3;
    case 81: return 7;
    case 85: return 8;
    case 89: return 2;
    default: break;
  }
  if (p018 == 27) return 1;
  return p125 == 32 ? 9 : 0;
}

bool FindPayslipEmployees(VlFTTableIndexFilter& view, int last_month, std::vector<TPayslipBlockRow>& rows,
                          bool& holiday_2020, tableview::TEmployeeChoiceRows* offer,
                          const TListedEmployees* listed) {
  holiday_2020 = false;
  // The employee test reads the processed month's sheet alone and the
  // holiday check the master record: without an offer, whose items may be
  // of any month, the months before are not read.
  params::TParam* p = params::CompanyParamsOrNull();
  const int first_month = offer == nullptr && p != nullptr && p->GetMonth() == last_month ? last_month : 1;
  // Of an employee who passes only his days of 2020 are looked at, which
  // the pass reads without converting him.
  TPassingLook look;
  look.seen = [&holiday_2020](const TPassingEmployee& e) {
    if (e.Holiday2020Remaining()) holiday_2020 = true;
  };
  return FindPassingEmployees(view, last_month, rows, look, offer, listed, first_month);
}

void PreparePayslipJob(printtemplates::TExtKovraSes& job, const std::string& free_text) {
  const std::uint8_t mode = PayslipOutputMode();
  if (mode == 51) {
    job.AddColumn("_UliceCislo", 1);
    job.AddColumn("_PscObec", 1);
  }
  for (const auto& [name, kind] : MainColumns()) job.AddColumn(name, kind);
  if (PayslipVariant() == 3) {
    for (const char* name : {"_SrazPHM", "_SrazTelef", "_NahrPoplLekar", "_SrazObedy"}) job.AddColumn(name, 7);
  } else {
    job.AddColumn("_SrazRoh", 7);
  }
  for (const auto& [name, kind] : PayoutColumns()) job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.AllowSaveToEmployeeDocuments(mode == 2);
  job.BuildLayout();
  params::TParam* p = params::CompanyParamsOrNull();
  const std::string company = p ? p->GetCompanyName() : std::string();
  job.SetParameter(0, company);
  job.SetParameter(1, p ? p->GetPlantName() : std::string());
  job.SetParameter(2, company);
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(4, "Výplatní lístek za " + (p ? p->GetPeriodText() : std::string()));
  job.SetParameter(5, free_text);
  job.PublishColumnNames();
}

namespace {

// The run of both entries: over a caller's view, over the listed employees
// read in blocks (false when they cannot be read so, nothing run then), or
// over the company.
bool RunPayslips(std::int32_t employee_id, tableview::TExtTableIndexFilter* caller_view, int choice,
                 const TListedEmployees* listed) {
  RunState& s = SVlFState();
  s.mode = choice == 0 ? 1 : choice == 51 ? 51 : choice == 99 ? 99 : 2;
  s.employee_id = employee_id;
  s.params.Ensure();
  params::TParam& p = params::CompanyParams();
  s.variant = DecidePayslipVariant(p.GetParamP124(), p.GetCustomVariantCode(), p.GetParamP125(), p.GetCompanyId());
  const int month = p.GetMonth();
  const int year = p.GetYear();
  // The annual close (13) loads the year's twelve sheets; none is its own,
  // so nobody passes the employee test and the job says there is no data.
  const int last_sheet = std::min(month, 12);

  if (caller_view != nullptr) {
    auto* view = dynamic_cast<VlFTTableIndexFilter*>(caller_view);
    if (view == nullptr) throw std::invalid_argument("Výplatní lístek: předaná data nejsou data výplatních lístků.");
    s.view = view;
    EnsureDepartments(*view);
    s.caller_list = view->AktIndexOL;
    view->LoadWageSheets(1, last_sheet, 1, s.caller_list, false, {});
    if (!view->EOLKmen) throw std::invalid_argument("Výplatní lístek: předaná data nemají seznam zaměstnanců.");
    const int narrowed = view->EOLKmen->CreateFilteredIndexListOf(
        [](core::TObject* item, int) { return PayslipEmployeeTest(static_cast<master::Type_Kmen_obj*>(item)); },
        s.caller_list);
    s.narrowed = true;
    view->AktIndexOL = narrowed;
  } else {
    s.own_view = std::make_unique<VlFTTableIndexFilter>();
    s.view = s.own_view.get();
    EnsureDepartments(*s.view);
    // The run goes through the company a block at a time, holding no more
    // than one: the selection list, where one is installed, is offered the
    // employees who pass by the items it shows alone.
    // A caller's rows are the choice already made.
    const TEmployeeChoice choice{"SVF14T", 0, 4, "Y1a"};
    const bool choosing = EmployeeChooserInstalled() && employee_id == -1 && listed == nullptr;
    const std::vector<std::string> keys = choosing ? EmployeeChoiceKeys(choice) : std::vector<std::string>{};
    std::vector<TPayslipBlockRow> rows;
    bool blocks = false;
    if (!choosing || !keys.empty()) {
      ScopedRowFilterEmployee only(employee_id);
      auto offer = choosing ? std::make_unique<tableview::TEmployeeChoiceRows>(keys) : nullptr;
      blocks = FindPayslipEmployees(*s.view, last_sheet, rows, s.holiday_2020, offer.get(), listed) &&
               (choosing || listed != nullptr || rows.size() == 1 || !EmployeeChooserInstalled());
      if (!blocks && listed != nullptr) {
        FreePayslipReport();
        return false;
      }
      if (blocks && offer && rows.size() != 1) {
        int list = -1;
        if (!KeepChosenRows(*s.view, rows, std::move(offer), [&] { return ChooseEmployees(*s.view, choice, list); }))
          return true;  // closed without a choice
      }
    }
    if (blocks) {
      s.view->ReadRowsInBlocks(std::move(rows), PayslipBlockSize(), last_sheet, listed != nullptr);
      s.params.Ensure();
    }
    int passed = -1;
    if (!blocks) {
      // The wage sheets are filed for the accessors only once the load
      // keeps an employee, so the test runs over the loaded list.
      ScopedRowFilterEmployee only(employee_id);
      // The wage-list file is read where it lies, not copied whole.
      if (s.view->FillsFromSharedMaster())
        s.view->NaplnData_Kmen_MzlPol({}, {}, 1, last_sheet, 1, false, false, false, false);
      else
        s.view->LoadEmployeeRangeFromFiles({}, {}, 1, last_sheet, 1, false, false, false, false, 0, -1);
      passed = s.view->EOLKmen->CreateFilteredIndexList(
          [](core::TObject* item, int) { return PayslipEmployeeTest(static_cast<master::Type_Kmen_obj*>(item)); });
    }
    if (!blocks) {
      s.holiday_2020 = false;
      const int count = s.view->RowCount(passed);
      for (int r = 0; r < count && !s.holiday_2020; ++r)
        if (auto* e = s.view->EOLKmen->RecordAt(r, passed))
          s.holiday_2020 = PayslipRemaining2020Days(*e) > 0;
      s.view->AktIndexOL = passed;
      // With more than one employee the user picks from the selection list;
      // without one installed every employee who passed is printed.
      if (count != 1 && EmployeeChooserInstalled()) {
        int list = -1;
        if (!ChooseEmployees(*s.view, choice, list)) return true;  // closed without a choice
        s.view->AktIndexOL = list;
      }
      s.params.Ensure();
    }
  }
  s.view->Month = month;
  s.view->Year = year;
  s.view->FixedWagePartWording = IsFixedWagePartCompany(p.GetCompanyId());

  s.job = printtemplates::TExtKovraSes::CreateWithFilter(LayoutSlot(), *s.view);
  std::string free_text;
  if (s.variant == 6) {
    bool ok = false;
    free_text = core::InputTextDialog("Zadejte text:", "Zadejte", 100, ok);
    if (!ok) free_text.clear();
  }
  s.view->EnsureLevyLists(1);
  s.job->BeginProgress("Výplatní lístek do formuláře", 300);
  if (s.mode == 99) {
    ExportPayslipsToCsv(*s.view, s.view->AktIndexOL);
    s.job.reset();
    return true;
  }
  PreparePayslipJob(*s.job, free_text);
  if (choice < 2 || s.mode == 51) {
    (void)s.job->Execute(false);
    return true;
  }
  const int print_option = s.variant == 7 || s.variant == 8 ? p.GetParamP124() : 0;
  (void)StorePayslips(*s.job, s.member_set, print_option);
  return true;
}

}  // namespace

void RunPayslipReport(std::int32_t employee_id, tableview::TExtTableIndexFilter* caller_view, int choice) {
  (void)RunPayslips(employee_id, caller_view, choice, nullptr);
}

bool RunPayslipReportOf(const std::vector<std::int32_t>& employee_ids, int choice) {
  const TListedEmployees listed(employee_ids);
  return RunPayslips(-1, nullptr, choice, &listed);
}

bool StorePayslips(printtemplates::TExtKovraSes& job, std::unique_ptr<printtemplates::IReportMemberSet>& set,
                   int print_option) {
  job.KeyItemName = "Y1e";
  if (tableview::TExtTableIndexFilter* view = job.GetFilter()) {
    reportengine::TSestava& report = job.Report();
    report.EndPage = std::max(report.EndPage, view->RowCount(view->AktIndexOL) + 1);
  }
  const bool stored = job.SaveToQjfFileSet(set, {}, print_option);
  // A block that no longer held the chosen employees left pages without
  // them: such a set is not handed on.
  auto* payslips = dynamic_cast<TPayslipBlockView*>(job.GetFilter());
  if (payslips && !payslips->BlocksIntact()) {
    set.reset();
    return false;
  }
  return stored;
}

void RunPayslipReportByAction(std::int32_t employee_id) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::int32_t second = sp ? sp->GetActionParameter() : 0;
  const int choice = second == 1 ? 0 : second == 51 ? 51 : second == 99 ? 99 : 1;
  RunPayslipReport(employee_id, nullptr, choice);
}

void FreePayslipReport() {
  RunState& s = SVlFState();
  s.employee_id = -1;
  SetRowFilterEmployee(kNoRowFilterEmployee);
  s.job.reset();
  if (s.own_view) {
    s.own_view.reset();
  } else if (s.narrowed && s.view) {
    // The caller's view loses only what this run added to it.
    if (s.view->EOLKmen) s.view->EOLKmen->FreeLastIndexList();
    s.view->AktIndexOL = s.caller_list;
    s.view->ReleaseWageSheets(s.caller_list);
  }
  s.view = nullptr;
  s.narrowed = false;
  s.caller_list = -1;
  s.params.Free();
}

VlFTTableIndexFilter* PayslipView() { return SVlFState().view; }
std::int32_t PayslipRunEmployeeId() { return SVlFState().employee_id; }
std::unique_ptr<printtemplates::IReportMemberSet>& PayslipMemberSet() { return SVlFState().member_set; }

}  // namespace pel::reports
