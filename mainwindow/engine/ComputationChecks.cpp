/*
 * Guards a month's computation from both sides and builds the settlement reports after it.
 * RunComputationChecks tests the period's input files, runs the data checks and lets the user
 * decide on what they found; ShowComputationProtocol then reads the protocol file the computation
 * left. BuildSettlementReports drives BuildMonthReportSets, which runs the report steps in a fixed
 * order through RunReportSetSteps. The two share parameter item P024: it is zeroed before the
 * build, gets the date after a complete one and is read back as proof. A false result stops the
 * caller's sequence, and most refusals show their message on the spot through fail.
 */
#include "mainwindow/engine/ComputationChecks.h"

#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

#include "core/files/drive_questions.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "payrolldata/holidayexport/HolidayExportFiles.h"
#include "payrolldata/masterrules/check_run_driver.h"
#include "payrolldata/masterrules/master_file_checks.h"
#include "payrolldata/masterrules/rule_settings.h"
#include "mainwindow/engine/PeriodLogEvent.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/errorlog/ErrorLog.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/departments/Departments.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DfdDefinition.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/monthtransfer/InsuredPersons.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "records/calendar/RocKal.h"
#include "records/logs/company_log.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

// Both protocol files lie in the period's data folder. They are cleared before the checks, so a
// protocol found by ShowComputationProtocol cannot be a leftover that RunComputationChecks managed
// to delete.
constexpr const char* kProtocolFile = "MZ_CHYBY.DTA";
constexpr const char* kWarningsFile = "WM_CHYBY.DTA";
constexpr const char* kParamFileText =
    "BUĎ nelze pracovat se souborem parametrů\rNEBO nějaká jiná interní chyba\rkontaktujte naši firmu";
constexpr const char* kProtocolFileError = "Došlo k chybě při práci se souborem chybových hlášení";
constexpr const char* kReportsFailed = "Při vytváření sestav došlo k chybě";
constexpr std::int16_t kRightReports = 8;
constexpr std::uint8_t kReportsLogEvent = 3;
// Exactly 10 MB free still passes; 9 MB refuses the computation.
constexpr std::int64_t kMinimumFreeMB = 10;

// The error code keeps an unreadable path from throwing: it counts as not there, and so does a
// directory.
bool exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The result of the deletion is dropped on purpose: a file that cannot be removed stays and does
// not stop the run.
void remove_if_there(const std::string& path) {
  if (exists(path)) (void)core::RemoveFileForce(path);
}

// Shows the message and returns false, so a check can refuse with a single return statement.
bool fail(const char* caption, const std::string& text) {
  core::InformOk(caption, text);
  return false;
}

// For these kinds ShowComputationProtocol passes over a protocol without errors silently; for the
// other kinds the user sees it even then.
bool first_run_kind(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

// A show step given by the caller replaces the protocol's own window. Either way the result is the
// button pressed, which the callers compare with kProtocolMasterDataButton.
int show_protocol(const TComputationCheckSteps& steps, payrolldata::TExtObjectListMzErrorLog& protocol, bool after) {
  return steps.show ? steps.show(protocol, after) : protocol.ShowProtocol(after);
}


// The suite's own check run: the period's employees (work state 30 kept,
// for its reminder) with their month items over the code lists the items
// name.
bool own_check_run(payrolldata::TExtObjectListMzErrorLog& protocol, bool& converted) {
  const base::TParamSpust_obj& sp = base::StartParams();
  tableview::TExtTableIndexFilter view;
  // The view owns the code lists that the tables and links below point into. It is declared first
  // and therefore destroyed last, so those pointers hold for the whole check run.
  view.EnsureMsoPrerequisites(true, true, 1, true);
  // Every cost centre must name a department of the list.
  if (!view.EOLNazUt || view.EOLNazUt->Count() == 0)
    return fail("Chyba", "Není naplněn Seznam středisek - nabídka 2.9.1.");
  const payrolldata::TDepartmentTable departments(*view.EOLNazUt);
  master::TExtObjectListKmen list;
  // The master stream must be open as well as the list loaded, because the rules get that stream
  // further down. A list marked as damaged is refused even when it loaded.
  if (list.LoadWithStatuses(nullptr, 0, true, false, false) != core::LoadResult::Loaded || list.DataDamaged ||
      list.FileStream() == nullptr)
    return fail("Chyba", "Nelze pracovat se souborem kmene");
  if (!view.EOLOdchylky) return fail("Chyba", "Nelze načíst číselník odchylek");
  // Plain pointers into the view's lists, with no ownership. A list the view does not hold leaves
  // its link null; only the deviations were tested above.
  payrolldata::TMsoLinks links;
  links.wage_items = view.EOLNazMPol.get();
  links.accounts = view.EOLUcSraz.get();
  links.banks = view.EOLBankyC.get();
  links.payees = view.EOLBankPrij.get();
  links.deviations = view.EOLOdchylky.get();
  // Every insurer an employee names must have its account in the levy
  // table; the table's own message tells when it cannot be read.
  view.EnsureLevyLists(1);
  const payrolldata::TLevyAccountTable levy_accounts(*view.EOLOdvodZdrPoj);
  payrolldata::TChecksBeforeComputation setup;
  setup.inputs.levy_accounts = &levy_accounts;
  setup.inputs.departments = &departments;
  // A deduction paid to a payee names him by his code: without the table
  // every such row would be reported as naming no payee.
  setup.inputs.payees = view.EOLBankPrij.get();
  // A finding names its master item by the label and name the field
  // definitions give it; an item they do not hold keeps its code.
  setup.inputs.item_text = [](int code) {
    // A code with a definition gives its key, a blank and its name; code 123 without one, or with
    // no definition files at all, gives just "123".
    records::Type_DFDFiles_Cntnr* files = records::DfdFiles();
    const records::DfdDefinition* d = files != nullptr ? files->FindByCode(1, code) : nullptr;
    return d != nullptr ? records::DefKey(*d) + " " + records::DefName(*d) : std::to_string(code);
  };
  setup.run.gross_wage_path = sp.GetPeriodDataDir(0) + "MZ_DAZUD.DTA";
  // The rules read the month's length (without it every deviation's days
  // would be out of the month), the company's switches and rates and the
  // year's statutory limits: without them those rules never apply.
  setup.run.employees.company =
      payrolldata::monthchecks::MonthCheckCompanyOf(params::CompanyParams().Record(), sp.GetYear(), sp.GetMonth());
  setup.rules = payrolldata::RuleSettingsOf(params::CompanyParams());
  setup.master_stream = list.FileStream();
  payrolldata::TScheduleFillState schedules;
  std::unique_ptr<records::TRocKalData_obj> calendar;
  try {
    calendar = records::TRocKalData_obj::Create(sp.GetYear(), false);
  } catch (const std::exception&) {
    // Without the year's calendar only employees with a schedule are laid out.
  }
  // The rules ask for the same employee's days one after another.
  const master::Type_Kmen_obj* last = nullptr;
  // Remembers the answer for the last employee, an empty one included, so a missing schedule is
  // not looked up again for each day. The employee is recognised by address, so the list must not
  // be reloaded while the checks run.
  std::optional<payrolldata::monthchecks::TMonthSchedule> last_schedule;
  // The callbacks capture the locals of this function by reference. They may be called only until
  // RunChecksBeforeComputation returns and must not be stored beyond it.
  setup.run.employees.fill_schedules = [&] {
    return payrolldata::NaplnObjectListRozPrD(&list, schedules, payrolldata::kFillAllAssignEach, 0, -1, &protocol);
  };
  setup.run.employees.schedule = [&](const master::Type_Kmen_obj& k) {
    if (&k != last) {
      last = &k;
      last_schedule = MonthScheduleForChecks(list, schedules, calendar.get(), sp.GetYear(), sp.GetMonth(), k);
    }
    return last_schedule;
  };
  return payrolldata::RunChecksBeforeComputation(list, protocol, *view.EOLOdchylky, links, setup, converted);
}

// The input the console cannot do without.
bool month_input_complete(const base::TParamSpust_obj& sp) {
  // The checks run in this order and the first failure ends them, so the user sees one reason at a
  // time. An incomplete parameter record is refused without a message from here.
  const std::string data = sp.GetPeriodDataDir(0);
  if (!params::CompanyParams().IsRecordComplete()) return false;
  // The employer's social-security levy cannot be computed without its variant.
  if (params::MemU8(params::CompanyParams().Record(), params::item::P315) == 0)
    return fail("Chyba", "Není nastavena Varianta odvodu SP v Parametrech - nabídka 2.1.");
  if (!exists(data + "MZ_KMEN.DTA")) return fail("Chyba", "Chybí kmenový soubor\r" + data + "MZ_KMEN.DTA");
  // The schedule file is made with its label when the month has none yet.
  if (!payrolldata::EnsureScheduleFileLabel()) return false;
  if (!payrolldata::CheckScheduleFileLabel()) return false;
  if (!exists(data + "MZ_NAZMZ.DTA"))
    return fail("Chyba", "Chybí tabulka mzdových položek \r" + data + "MZ_NAZMZ.DTA");
  // Here the presence of the file is the obstacle: the import table must be gone from the period's
  // table folder before the month can be computed.
  if (exists(sp.GetPeriodTabDir(false) + "MZ_IMPZM.TAB"))
    return fail("Chyba",
                "Není přihrán soubor smluvených změn údajů zaměstnanců z Portál Vireo\rNEBO přihrán již "
                "transformovaný soubor se změnami údajů z předchozích období na aktuálníPřihrejte dávku v nabídce "
                "1.4.6.");
  // The wage-item table the console reads must have its length (the
  // gross-wage file is read by the check run itself).
  if (!payrolldata::CheckWageItemFileSize()) return false;
  // A backslash in place of a drive letter means a network path, which has no drive to ask for
  // free space, so the test is left out.
  const char drive = sp.GetDriveLetter();
  if (drive != '\\' && core::FreeDiskSpaceMB(drive) < kMinimumFreeMB)
    return fail("Chyba", "Na disku je méně jak " + std::to_string(kMinimumFreeMB) + " MB volného místa");
  return true;
}

// The period's employees and their wage lists up to the processed month,
// read once for every step of the report sets that walks them.
class TReportSetEmployees {
 public:
  // Reads the employees at the first call and returns the same list afterwards. A failed load
  // throws, which RunReportSetSteps turns into a message and the outcome Failed.
  master::TExtObjectListKmen& List() {
    if (!view_.EOLKmen) {
      view_.NaplnData_Kmen_MzlPol({}, {}, 1, base::StartParams().GetMonth(), 1, true, true, true, true);
      if (!view_.EOLKmen) throw std::runtime_error("master list");
    }
    return *view_.EOLKmen;
  }
  // Does not load the employees; a step that needs them in the view calls List first.
  tableview::TExtTableIndexFilter& View() { return view_; }

 private:
  tableview::TExtTableIndexFilter view_;
};

core::TYPOBDOBI processed_period() {
  const base::TParamSpust_obj& sp = base::StartParams();
  return {static_cast<std::uint8_t>(sp.GetMonth()), static_cast<std::uint16_t>(sp.GetYear())};
}

}  // namespace

// Without the employee's schedule every day would count as not worked, and
// a holiday from Monday to Friday would "start on a non-working day".
std::optional<payrolldata::monthchecks::TMonthSchedule> MonthScheduleForChecks(
    master::TExtObjectListKmen& list, payrolldata::TScheduleFillState& schedules,
    const records::Type_RocKal_obj* calendar, int year, int month, const master::Type_Kmen_obj& k) {
  // The employee's calendar number chooses the source: 0 lays the month out from the weekly hours,
  // 1 to 99 fills the schedule of that number, 100 and above fills the employee's own one.
  const int number = k.m().u8(master::kmen::KALENDAR);
  const payrolldata::Type_RozvrhPD_obj* own = nullptr;
  payrolldata::Type_RozvrhPD_obj general;
  if (number != 0) {
    const int type = number >= 100 ? payrolldata::kFillEmployee : payrolldata::kFillNumber;
    // The schedule is taken from the employee only after a successful fill. A failed fill, or a
    // schedule object of another type, leaves the pointer null and gives no schedule.
    if (payrolldata::NaplnObjectListRozPrD(&list, schedules, type, k.EmployeeId(), -1, nullptr))
      own = dynamic_cast<const payrolldata::Type_RozvrhPD_obj*>(k.WorkSchedule());
    if (own == nullptr) return std::nullopt;
  } else {
    // Weekly hours can be laid out only over a calendar, so without the year's calendar these
    // employees get no schedule.
    if (calendar == nullptr) return std::nullopt;
    // The weekly load is stored in hundredths of an hour: 3750 stands for 37.5 hours.
    general.BuildFromWeeklyHours(k.m().u8(master::kmen::PRACPOMER), k.m().i16(master::kmen::SKUTUVAZEK) / 100.0,
                                 {.year = year, .month = month, .calendar = calendar});
    own = &general;
  }
  payrolldata::monthchecks::TMonthSchedule s;
  // Days are indexed from 1, so element 0 is not filled here. The loop runs to 31 for shorter
  // months too. Copying the values lets the result outlive the local general schedule.
  for (int d = 1; d <= 31; ++d) {
    s.hours[static_cast<std::size_t>(d)] = own->DayHours(d);
    s.kind[static_cast<std::size_t>(d)] = own->DayIndicator(d);
  }
  return s;
}

// The steps share one employee holder through the shared pointer, so the master file and wage
// lists are read once, by whichever step runs first. The holder lives as long as any copy of the
// steps does.
TReportSetSteps SuiteReportSetSteps() {
  auto data = std::make_shared<TReportSetEmployees>();
  TReportSetSteps steps;
  steps.quarterly_insurance = [data] {
    const base::TParamSpust_obj& sp = base::StartParams();
    // The rate is kept as a whole number of per mille.
    const double rate = params::MemU8(params::CompanyParams().Record(), params::item::P041);
    return payrolldata::CreateQuarterlyInsuranceFile(data->List(), sp.GetMonth(), rate,
                                                     sp.GetPeriodDataDir(0) + "MZ_UCEZP.DTA");
  };
  steps.levies = [data](std::int32_t premium) {
    const core::TYPOBDOBI period = processed_period();
    // The list is fetched before the view is used, so the levy lists are added to a view that
    // already holds the employees.
    master::TExtObjectListKmen& list = data->List();
    tableview::TExtTableIndexFilter& view = data->View();
    view.EnsureLevyLists(3);
    // A missing levy list returns false instead of throwing, so RunReportSetSteps reports it under
    // the name of the levies step.
    if (!view.EOLPojistovna || !view.EOLOdvodSocPoj || !view.EOLOdvodZdrPoj) return false;
    core::TExtInfotext protocol;
    return payrolldata::W_VytvoreniOdvodu(
        payrolldata::LevyEmployeesOf(list, period.MES),
        payrolldata::LevyRunInputOf(*view.EOLPojistovna, *view.EOLOdvodSocPoj, *view.EOLOdvodZdrPoj, period, premium),
        base::StartParams().GetHpFilePath(), protocol);
  };
  steps.insured_persons = [data] {
    const core::TYPOBDOBI period = processed_period();
    return payrolldata::BuildInsuredPersonsList(data->List(), period.MES, period.ROK,
                                                base::StartParams().GetSezpFilePath());
  };
  steps.holiday_exports = [data] {
    const int variant = params::HolidayExportVariant(params::CompanyParams().GetCompanyId());
    // Variant 0 means the company has no such export. That counts as success, so the remaining
    // steps and the report date are not affected.
    if (variant == 0) return true;
    const base::TParamSpust_obj& sp = base::StartParams();
    return payrolldata::RunHolidayExports(
        data->List(), {variant, sp.GetPeriodDataDir(0), sp.GetSuiteProgramDir(), processed_period()});
  };
  return steps;
}

// True means the computation may go on. The flag to_master_data is cleared first and set only by
// the protocol window's button, in which case the result is false.
bool RunComputationChecks(const TComputationCheckSteps& steps, const std::string& saved_items_path,
                          bool& to_master_data) {
  to_master_data = false;
  const base::TParamSpust_obj& sp = base::StartParams();
  const std::string data = sp.GetPeriodDataDir(0);
  remove_if_there(data + kProtocolFile);
  remove_if_there(data + kWarningsFile);
  try {
    if (!month_input_complete(sp)) {
      // The parameters are reset on each refusal, just as they are after the check run on the
      // normal path.
      params::ResetCompanyParams();
      return false;
    }
  } catch (const std::exception&) {
    params::ResetCompanyParams();
    return fail("Interní chyba", kParamFileText);
  }

  payrolldata::TExtObjectListMzErrorLog protocol(true);
  bool converted = false;
  bool ran = false;
  try {
    // A check run given by the caller replaces the suite's own. Exceptions from either end here as
    // a message and a refusal.
    ran = steps.check_run ? steps.check_run(protocol, converted) : own_check_run(protocol, converted);
  } catch (const std::exception&) {
    ran = fail("Chyba", "Došlo k chybě při kontrolách dat nebo práci se souborem chybových hlášení");
  }
  params::ResetCompanyParams();
  // From here on the findings are taken from the protocol object. The file is removed so that
  // ShowComputationProtocol will not later take the findings of these checks for those of the
  // computation. The warnings file goes only if it is empty.
  remove_if_there(data + kProtocolFile);
  (void)core::RemoveFileIfEmpty(data + kWarningsFile);
  // No message is added here, so a check run that returns false has to tell its reason itself.
  if (!ran) return false;

  if (protocol.Count() > 0) {
    try {
      to_master_data = show_protocol(steps, protocol, false) == kProtocolMasterDataButton;
    } catch (const std::exception&) {
      return fail("Chyba", kProtocolFileError);
    }
    // One real error is enough to stop, and so is the wish to go to the master data, even when all
    // findings are permitted ones.
    if (!protocol.NoErrors() || to_master_data) return false;
    // The question is whether to correct the findings now, so Yes stops the computation and No
    // carries on with the permitted errors.
    if (core::InformYesNo("Pokračovat?", "Byly zjištěny pouze povolené chyby, chcete je nyní opravit?", false) ==
        core::mrYes)
      return false;
    remove_if_there(data + kWarningsFile);
    remove_if_there(data + kProtocolFile);
  }
  // The second run works on the company's own month items: what the
  // checks changed here must reach it.
  if (converted && !saved_items_path.empty()) {
    // The path is split for the copy routine: "D/SAVE/A.DTA" gives the folder "D/SAVE/" and the
    // name "A.DTA". The saved path must therefore contain a folder. The copy is made only when the
    // run goes on, after the user's decision.
    const fs::path target(saved_items_path);
    if (!core::CopyFileChecked(data, "MZ_MESP.DTA", target.parent_path().string() + "/",
                               target.filename().string(), 2, false))
      return fail("Chyba", "Nelze uložit opravené měsíční položky:\r" + saved_items_path);
  }
  return true;
}

// Wraps RunComputationChecks with the default steps for a caller that knows only the saved path.
std::function<bool(const std::string& saved_items_path)> MenuComputationChecks(
    std::function<void()> to_master_data) {
  return [to_master_data = std::move(to_master_data)](const std::string& saved_items_path) {
    bool asked = false;
    const bool go_on = RunComputationChecks({}, saved_items_path, asked);
    // The callback runs after the checks have returned, when their lists and protocol are already
    // destroyed, so the master data can be opened without them. An empty callback is allowed; the
    // result is then still false.
    if (asked && to_master_data) to_master_data();
    return go_on;
  };
}

// True means nothing stands in the way of the next step. No protocol file, or an empty one that
// could be removed, counts as a computation without findings.
bool ShowComputationProtocol(const TComputationCheckSteps& steps, int kind, bool& to_master_data) {
  to_master_data = false;
  const std::string data = base::StartParams().GetPeriodDataDir(0);
  if (!exists(data + kProtocolFile)) return true;
  if (core::RemoveFileIfEmpty(data + kProtocolFile) && !exists(data + kProtocolFile)) return true;
  try {
    payrolldata::TExtObjectListMzErrorLog protocol(false);
    // The protocol object would otherwise be able to take the file with it; here it has to remain
    // after the window closes.
    protocol.SetDeleteFileOnDestroy(false);
    master::TExtObjectListKmen employees;
    // The employees only add names to the findings. When they cannot be loaded, the import gets a
    // null list and the protocol is shown all the same.
    const bool named = employees.LoadWithStatuses(nullptr, 0, true, false, false) == core::LoadResult::Loaded;
    // Writing must have begun before the console's protocol is imported. If either step fails, the
    // result is false without a message from here.
    if (!protocol.BeginWriting() || !protocol.ImportConsoleProtocol(true, named ? &employees : nullptr)) {
      params::ResetCompanyParams();
      return false;
    }
    params::ResetCompanyParams();
    if (first_run_kind(kind) && protocol.NoErrors()) return true;
    to_master_data = show_protocol(steps, protocol, true) == kProtocolMasterDataButton;
    // Asking for the master data stops the sequence even when the protocol holds no errors.
    return protocol.NoErrors() && !to_master_data;
  } catch (const std::exception&) {
    params::ResetCompanyParams();
    return fail("Chyba", kProtocolFileError);
  }
}

// Runs the steps in order and stops at the first failure. An empty step is skipped and does not
// count against the outcome; a switched-off one gives Incomplete, which keeps the report date from
// being written.
TReportSetsOutcome RunReportSetSteps(const TReportSetSteps& steps, const payrolldata::TReportSetSwitches& off,
                                     int kind_digit) {
  const auto failed = [](const std::string& step) {
    core::InformOk("Chyba", "Při vytváření sestav došlo k chybě\r" + step);
    return TReportSetsOutcome::Failed;
  };
  try {
    std::int32_t premium = 0;
    // The insurance step goes first because the levies need its premium; without the step the
    // premium stays 0. It has its own catch because it is the first to load the employees in the
    // suite's steps, and the message names that loading.
    if (steps.quarterly_insurance) {
      payrolldata::TQuarterlyInsurance quarter;
      try {
        quarter = steps.quarterly_insurance();
      } catch (const std::exception&) {
        core::InformOk("Chyba", "Nelze pokračovat, neočekávaná chyba při\rtvorbě sestav v prostředí windows(Načtení "
                                "Kmene - Mzdových listů)");
        return TReportSetsOutcome::Failed;
      }
      if (!quarter.ok) return TReportSetsOutcome::Failed;
      premium = quarter.premium;
    }
    // The switch is tested only after the insurance step, so the quarterly file is still made
    // while levies, insured persons and holiday exports are left out.
    if (off.ses2) return TReportSetsOutcome::Incomplete;
    if (steps.levies && !steps.levies(premium)) return failed("Murtelo - Win vytvoření odvodů");
    if (steps.insured_persons && !steps.insured_persons())
      return failed("Murtelo - Win vytvoření seznamu pojištěnců");
    // Only runs with kind digit 0 make the holiday export; for other digits it is passed over as
    // if it had succeeded.
    if (kind_digit == 0 && steps.holiday_exports && !steps.holiday_exports()) {
      core::InformOk("Chyba", "Při vytváření exportu přibližného zůstatku dovolených došlo k chybě");
      return TReportSetsOutcome::Failed;
    }
    // With this switch on, all the steps above have run, yet the outcome is still Incomplete.
    return off.ses1b ? TReportSetsOutcome::Incomplete : TReportSetsOutcome::Complete;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nelze pokračovat, neočekávaná chyba při\rtvorbě sestav v prostředí windows");
    return TReportSetsOutcome::Failed;
  }
}

// True covers both a complete build and one shortened by switches; only P024 tells them apart,
// with a date for the first and 0 for the second.
bool BuildMonthReportSets(bool make_sets, const TReportSetSteps& steps) {
  // Opens the parameter file anew, changes this one item in the record read and writes the record
  // back. A file that cannot be opened or read gives false and nothing is written.
  const auto set_p024 = [](std::int32_t value) {
    params::ResetCompanyParams();
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    if (!p || p->ReadRecord(true) != base::TReadLockResult::Read) return false;
    params::SetMemI32(p->RecordBuffer(), params::item::P024, value);
    const bool written = p->WriteRecord(true);
    params::ResetCompanyParams();
    return written;
  };
  // The zero is written before any work, so a failure or exception at any later point leaves the
  // month marked as having no reports.
  if (!set_p024(0)) return fail("Chyba", kParamFileText);
  if (make_sets && !payrolldata::CreateComputationReportSets()) return false;
  const TReportSetsOutcome outcome =
      RunReportSetSteps(steps, payrolldata::CurrentReportSetSwitches(), base::StartParams().GetKindDigit());
  // Switched-off steps build nothing to report: the month stays without
  // its report date, as after a failure, but nothing failed.
  if (outcome != TReportSetsOutcome::Complete) return outcome == TReportSetsOutcome::Incomplete;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The building date as the record keeps it: the digits DDMMRRRR.
  const std::int32_t date = local.tm_mday * 1000000 + (local.tm_mon + 1) * 10000 + (local.tm_year + 1900);
  if (!set_p024(date)) return fail("Chyba", kParamFileText);
  return true;
}

// Checks the user's right, builds, logs the event, then verifies the result in the parameter file.
// True is returned only when P024 holds a nonzero value there.
bool BuildSettlementReports(const TSettlementReportSteps& steps, bool final_message, bool started_outside_menu,
                            int computation_kind) {
  const params::Type_Uziv_obj* user = params::LoggedInUser();
  // With nobody logged in the rights word is 0, so the right is missing and nothing is built.
  if (!params::HasRightBit(user != nullptr ? user->Rights() : std::int16_t{0}, kRightReports, true)) {
    params::ResetCompanyParams();
    return false;
  }
  try {
    const bool built = steps.build ? steps.build() : BuildMonthReportSets(true, SuiteReportSetSteps());
    params::ResetCompanyParams();
    if (!built) return fail("Chyba", kReportsFailed);
    (void)(steps.add_log_event ? steps.add_log_event() : AddPeriodLogEvent(kReportsLogEvent));
    params::ResetCompanyParams();
  } catch (const std::exception&) {
    params::ResetCompanyParams();
    return fail("Interní chyba", "Při vytváření Win-sestav došlo k interní chybě\rkontaktujte naši firmu");
  }
  try {
    // Read afresh from the file: a builder that skipped its work must not
    // pass for one that finished.
    std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
    // A zero here also catches the suite's builder when switches shortened it: that builder
    // returned true but left the date out, so the user gets the failure message.
    const bool made = p != nullptr && params::MemI32(p->Record(), params::item::P024) != 0;
    p.reset();
    params::ResetCompanyParams();
    if (!made) return fail("Chyba", kReportsFailed);
  } catch (const std::exception&) {
    params::ResetCompanyParams();
    return fail("Interní chyba", "Při vytváření sestav došlo k interní chybě\rkontaktujte naši firmu");
  }
  // A separate report run gets the short message, a run after a computation the one that mentions
  // it. Kind 6 started outside the menu ends silently, but still with true.
  if (final_message)
    core::InformOk("Info", "Základní sestavy vyúčtování byly vytvořeny");
  else if (!(started_outside_menu && computation_kind == 6))
    core::InformOk("Info", "Výpočet proběhl a základní sestavy vyúčtování byly vytvořeny");
  return true;
}

}  // namespace pel::mainwindow
