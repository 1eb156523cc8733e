/*
 * Works out the month's social and health insurance figures of the selected employees, groups them
 * by cost centre and hands them to a print job as finished rows and header parameters.
 * RunCostCentre drives both reports: it fills the employee list, EmployeeOf turns each record into
 * plain figures, BuildCostCentreTables groups them, and PrepareCostCentreJob writes the result
 * into the job. View and job stay in the run state of the application context until the next run
 * or FreeCostCentreLevies. Keys, table fields and layout columns are matched by position, so their
 * order must agree.
 */
#include "reports/levybases/U_S_Utv.h"

#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::levybases {

namespace {

constexpr const char* kUnit = "U_S_Utv";
// The order is that of Fields: the columns are added from here and the cells are filled from
// there. A key moved on one side alone would print its amounts under another heading without any
// error.
constexpr const char* kValueKeys[] = {"_ZakladSP", "_OdvodySP", "_PracSP",  "_ZakladZP",
                                      "_OdvodyZP", "_PracZP",   "_OdvZpSp", "_PracZpSp"};

std::int64_t Money(master::Type_Kmen_obj& e, int month, const char* key) {
  const int n = KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(key), kUnit, key);
  return payrolldata::WageListInteger(e, month, 1, n, {}, "MzlHo", 0);
}

// Both overloads must list the eight values in the same order, because entries become row cells
// and totals become header parameters under the same columns.
std::vector<std::int64_t> Fields(const TCentreEntry& e) {
  return {e.social_base,     e.social_employer, e.social_employee, e.health_base,
          e.health_employer, e.health_employee, e.employer_total,  e.employee_total};
}
std::vector<std::int64_t> Fields(const TCentreTotals& e) {
  return {e.social_base,     e.social_employer, e.social_employee, e.health_base,
          e.health_employer, e.health_employee, e.employer_total,  e.employee_total};
}

struct TRun : TJobViewRunState<printtemplates::TExtKovraSes, TUtvTableIndexFilter> {};
TRun& Run() { return base::CurrentAppContext().LayerState<TRun>(); }

// Without company parameters the answer is no and the centres print as numbers. Rows and the kind
// of the first column both depend on this test, so cells and column change together.
bool ShowsCentreNames(const TUtvTableIndexFilter& view) {
  params::TParam* p = params::CompanyParamsOrNull();
  return view.Report == TCostCentreReport::kAll57 && p && p->ItemInteger("P325") != 0;
}

}  // namespace

bool CostCentreEmployeeTest(master::Type_Kmen_obj& e) { return e.VfPos() != -1 && e.ItemInteger("Y65c") != 0; }

TUtvTableIndexFilter::TUtvTableIndexFilter(TCostCentreReport report) : Report(report) {}
TUtvTableIndexFilter::~TUtvTableIndexFilter() = default;

// Reads Month, Year and Report, so all three must be set before the first employee is taken.
TCostCentreEmployee TUtvTableIndexFilter::EmployeeOf(master::Type_Kmen_obj& e) {
  const int m = Month;
  TCostCentreEmployee x;
  x.centre = e.ItemText("Y59b");
  x.centre_number = e.ItemInteger("Y59b");
  x.social_base = Money(e, m, "M_ZaklPojSoc") - e.ItemInteger("Y972");
  const std::int32_t insured = payrolldata::WageListInteger(
      e, m, 3, KnownWageSheetItem(payrolldata::CalendarDayItemIndex("KD_JePojisten"), kUnit, "KD_JePojisten"), {},
      "MzlKD", 0);
  x.insured = insured == 1 || insured == 4;
  x.rescue = Money(e, m, "M_VZSocPojHasic") != 0;
  x.discounted = Money(e, m, "M_VZSocPojSleva") != 0;
  x.high_risk = Money(e, m, "M_VZSocPojRizikoveZam");
  x.pensioner_discount = Money(e, m, "M_SlevaDuch");
  // Just the low byte of Y65a reaches the rate lookup; a value of 258 would be passed as 2.
  x.employee_rate = payrolldata::ProcSPPrac(static_cast<std::uint8_t>(e.ItemInteger("Y65a") & 0xFF), 0, Year);
  // The full base is kept apart from the reduced one. With a = 30000 and Y971 = 5000 the table
  // gets a base of 25000, while the premium is still computed from 30000 and then lowered by Y988.
  const std::int64_t a = Money(e, m, "M_ZaklPojZdrav");
  x.health_base = a - e.ItemInteger("Y971");
  // Tested before Y971 is taken off, so an employee whose base is reduced to 0 still counts as
  // having one. When a is 0, the premium step is skipped and Y988 is not subtracted either.
  x.has_health_base = a != 0;
  if (x.has_health_base)
    x.health_employer = HealthPremiumOf(a, Money(e, m, "M_ZaklZPOrg"), Money(e, m, "M_ZaklZPPrac"),
                                        payrolldata::ProcZPCelkem(Year), payrolldata::ProcZPPrac(Year))
                            .employer -
                        e.ItemInteger("Y988");
  // The two reports take the employee's premium from different sources: report 57 from a wage
  // item, report 109 from the deduction S_ZdrPoj, which is read with list kind 2 instead of 1.
  if (Report == TCostCentreReport::kAll57) {
    x.health_employee = Money(e, m, "M_SrazZPzamnec");
  } else {
    const int n = KnownWageSheetItem(payrolldata::DeductionVariableIndex("S_ZdrPoj"), kUnit, "S_ZdrPoj");
    x.health_employee = payrolldata::WageListInteger(e, m, 2, n, {}, "MzlHo", 0);
  }
  // The limit itself belongs to the blue-collar side: 60000 gives true, 59999 false.
  x.blue_collar = e.ItemInteger("Y6a") >= 60000;
  return x;
}

// A missing employee list counts as zero employees, and the tables are then built from an empty
// vector. Null records are skipped, so the vector may be shorter than the row count.
void TUtvTableIndexFilter::BuildCostCentreTable() {
  std::vector<TCostCentreEmployee> employees;
  const int count = EOLKmen ? RowCount(AktIndexOL) : 0;
  employees.reserve(static_cast<std::size_t>(count));
  for (int r = 0; r < count; ++r)
    if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, AktIndexOL)) employees.push_back(EmployeeOf(*e));
  const core::TYPOBDOBI period = core::MakePeriod(Month, Year);
  // The 64-bit parts are narrowed only after the range test: 2147483647 passes, 2147483648 raises
  // RangeError. The exception leaves before the assignment, so Tables keeps its former content.
  Tables = BuildCostCentreTables(employees, Report, [period](const TSocialParts& p) -> std::int64_t {
    const auto fit = [](std::int64_t v) {
      if (v < INT32_MIN || v > INT32_MAX)
        throw core::RangeError("Základ pojištění dle středisek přesahuje rozsah celého čísla, sestavu nelze vytvořit");
      return static_cast<std::int32_t>(v);
    };
    return payrolldata::EmployerSocialLevy(fit(p.normal), fit(p.rescue), fit(p.high_risk), fit(p.normal_discount),
                                           fit(p.rescue_discount), fit(p.high_risk_discount), period);
  });
}

// Reads Tables, so BuildCostCentreTable must have run. A row has 1 + 8 = 9 cells in report 57 and
// 1 + 3 * 8 = 25 in report 109, the same number as the columns added in PrepareCostCentreJob.
std::vector<std::vector<std::string>> TUtvTableIndexFilter::Rows() const {
  std::vector<std::vector<std::string>> rows;
  const TCentreTable& all = Tables[0];
  const bool names = ShowsCentreNames(*this);
  // The field last is an inclusive index. Position i has to mean the same centre in all three
  // tables, because the centre is read from the first one and the split values by the same i.
  for (int i = 0; i <= all.last && i < static_cast<int>(all.entries.size()); ++i) {
    const TCentreEntry& entry = all.entries[static_cast<std::size_t>(i)];
    if (entry.centre == 0) continue;
    std::vector<std::string> row;
    std::string centre = std::to_string(entry.centre);
    // The number remains as the label when no names are loaded, the centre is not among them or
    // its name is blank after trimming.
    if (names && Departments && Departments->FindByNumber(entry.centre)) {
      const std::string name = core::TrimSpaces(Departments->NameByNumber(entry.centre));
      if (!name.empty()) centre = name;
    }
    row.push_back(centre);
    const int tables = Report == TCostCentreReport::kSplit109 ? 3 : 1;
    for (int t = 0; t < tables; ++t)
      for (std::int64_t v : Fields(Tables[static_cast<std::size_t>(t)].entries[static_cast<std::size_t>(i)]))
        row.push_back(std::to_string(v));
    rows.push_back(std::move(row));
  }
  return rows;
}

void PrepareCostCentreJob(printtemplates::TExtKovraSes& job, TUtvTableIndexFilter& view) {
  const bool split = view.Report == TCostCentreReport::kSplit109;
  job.BeginProgress("Sociální a zdravotní pojištění", 50);
  job.AddColumn("_NaklStr", split ? 0 : ShowsCentreNames(view) ? 1 : 0);
  for (const char* key : kValueKeys) job.AddColumn(key, 3);
  // The suffix loop must stay the outer one: Rows appends all eight values of Tables[1] and then
  // all eight of Tables[2].
  if (split)
    for (const char* suffix : {"D", "T"})
      for (const char* key : kValueKeys) job.AddColumn(std::string(key) + suffix, 3);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  for (const auto& row : view.Rows()) {
    job.RowTable()->NewItem();
    for (const std::string& cell : row) job.RowTable()->AddCell(cell);
    job.RowTable()->CommitItem();
  }
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, "Sociální a zdravotní pojištění");
  job.SetParameter(3, " ");
  job.SetParameter(4, "- dle nákladových středisek za období " + core::IntToStrPadLeft("0", view.Month, 2) + "/" +
                          std::to_string(view.Year));
  job.SetParameter(5, CompanyParameterText("P006"));
  // Eight totals take nine places. With first = 6 and false they go to 6, 7, 9 and 10 to 14,
  // leaving 8 empty; with first = 15 and true to 15, 16, 17 and 19 to 23, leaving 18 empty. The
  // layouts skip the same places.
  const auto put = [&job](int first, const TCentreTotals& totals, bool employee_at_first_gap) {
    const std::vector<std::int64_t> f = Fields(totals);
    const auto text = [](std::int64_t v) { return core::InsertThousandsSpaces(std::to_string(v)); };
    job.SetParameter(first, text(f[0]));
    job.SetParameter(first + 1, text(f[1]));
    // Report 57 leaves the third place empty and puts the employees' social
    // levy after it; report 109 the other way round.
    job.SetParameter(first + 2, employee_at_first_gap ? text(f[2]) : "");
    job.SetParameter(first + 3, employee_at_first_gap ? "" : text(f[2]));
    for (int i = 3; i < 8; ++i) job.SetParameter(first + 1 + i, text(f[static_cast<std::size_t>(i)]));
  };
  put(6, view.Tables[0].totals, split);
  if (split) {
    put(15, view.Tables[1].totals, true);
    put(24, view.Tables[2].totals, true);
  }
  job.PublishColumnNames();
}

namespace {

void RunCostCentre(TCostCentreReport report) {
  TRun& run = Run();
  // The job is created over a reference to the view, so it has to be destroyed first.
  run.job.reset();
  run.view.reset();
  run.params.Ensure();
  params::TParam& company = params::CompanyParams();
  run.view = std::make_unique<TUtvTableIndexFilter>(report);
  TUtvTableIndexFilter& view = *run.view;
  view.Month = company.GetMonth();
  view.Year = company.GetYear();
  view.NaplnData_Kmen_MzlPol(CostCentreEmployeeTest, {}, view.Month, view.Month, 1, false, true, true, false);
  if (view.EOLKmen) view.EOLKmen->SortByIndex(19, -1, true);
  // The names are loaded whatever P325 says; ShowsCentreNames decides later whether they are used.
  if (report == TCostCentreReport::kAll57) {
    view.Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
    (void)view.Departments->Load({});
  }
  // Needs the employee list and the period set above, and must come before PrepareCostCentreJob,
  // which reads the finished tables.
  view.BuildCostCentreTable();
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(
      report == TCostCentreReport::kAll57 ? BuildCostCentreLayout57 : BuildCostCentreLayout109, view);
  PrepareCostCentreJob(*run.job, view);
  (void)run.job->Execute(false);
}

}  // namespace

void RunCostCentreLevies57() { RunCostCentre(TCostCentreReport::kAll57); }
void RunCostCentreLevies109() { RunCostCentre(TCostCentreReport::kSplit109); }

void FreeCostCentreLevies() { Run().Free(); }

}  // namespace pel::reports::levybases
