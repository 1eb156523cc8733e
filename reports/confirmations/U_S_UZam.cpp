/*
 * Prepares and prints the labour office confirmation from the wage lists of this year and last
 * year. The print function picks employees and a period, loads the wage sheets the period needs
 * and hands its months to the view, then prepares and runs the job. While the job reads its
 * columns, the view turns column codes into text, mostly from one grid that is refilled for each
 * employee. The months must therefore be set before the job is prepared, and the first grid cell
 * must be read before the others.
 */
#include "reports/confirmations/U_S_UZam.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

// Outlives the print call, since the job stays here after it returns. A new run drops the old job
// first, and the free function releases the run.
TJobRun<printtemplates::TExtKovraSes> g_uzam;

// The wage-list tables the form reads: wage items, deductions, day entries
// and the month's codes.
constexpr int kWageItems = 5008;
// A table number goes with a fixed slot in the calls below: wage items with slot 1, deductions
// with slot 2, both day tables with slot 3.
constexpr int kDeductions = 5009;
constexpr int kDayEntries = 5007;
constexpr int kDayCodes = 5006;

// Numbers the months without a gap at New Year, so periods can be subtracted and compared as
// integers. March 2024 gives 2024 * 12 + 3 - 1 = 24290.
int MonthIndex(core::TYPOBDOBI p) { return p.ROK * 12 + p.MES - 1; }

// The inverse of MonthIndex: 24290 % 12 + 1 = 3 and 24290 / 12 = 2024, so March 2024 again.
core::TYPOBDOBI PeriodOfIndex(int index) { return core::MakePeriod(index % 12 + 1, index / 12); }

// Here and in the helpers below, year is not a calendar year: 0 reads this year's lists and 1 last
// year's.
std::int64_t SUZamItem(master::Type_Kmen_obj& e, int month, int year, int slot, int table, int position) {
  return payrolldata::WageListIntegerByCode(e, month, slot, position, table, year);
}

// Both ends of a range count, so a single position is written {11, 11}. Ranges in one call must
// not overlap, or the shared positions are added twice.
std::int64_t SUZamItems(master::Type_Kmen_obj& e, int month, int year, int slot, int table,
                   std::initializer_list<std::pair<int, int>> ranges) {
  std::int64_t sum = 0;
  for (const auto& [from, to] : ranges)
    for (int n = from; n <= to; ++n) sum += SUZamItem(e, month, year, slot, table, n);
  return sum;
}

std::int64_t WageItems(master::Type_Kmen_obj& e, int month, int year, std::initializer_list<std::pair<int, int>> r) {
  return SUZamItems(e, month, year, 1, kWageItems, r);
}

std::int64_t Deductions(master::Type_Kmen_obj& e, int month, int year, std::initializer_list<std::pair<int, int>> r) {
  return SUZamItems(e, month, year, 2, kDeductions, r);
}

// The error_code overload is used so that a file system error does not throw; it counts as a
// missing file, as do absent start parameters and an empty path.
bool LastYearListExists() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return false;
  const std::string path = sp->GetWageListFilePath(true);
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

int ProgramYear() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetYear() : base::kProcessingYear;
}

}  // namespace

// November 2023 to February 2024 gives 24289 - 24286 + 1 = 4 months.
int PeriodMonthCount(core::TYPOBDOBI from, core::TYPOBDOBI to) { return MonthIndex(to) - MonthIndex(from) + 1; }

// A month outside the processed year is flagged as last year's, so the period must not reach back
// further than one year. A from later than to gives an empty list.
std::vector<TUZamMonth> LabourOfficeIncomeMonths(core::TYPOBDOBI from, core::TYPOBDOBI to, int processed_year) {
  std::vector<TUZamMonth> months;
  for (int i = MonthIndex(from); i <= MonthIndex(to); ++i) {
    const core::TYPOBDOBI p = PeriodOfIndex(i);
    months.push_back({p.MES, p.ROK, p.ROK != processed_year});
  }
  return months;
}

std::int64_t UZamTTableIndexFilter::ExecutionDeductions(master::Type_Kmen_obj& e, int month, int year) {
  return Deductions(e, month, year, {{1, 2}, {11, 11}, {25, 25}, {27, 27}});
}

// A value at position 44 of the day entries makes the whole month 0, before anything is summed.
// Otherwise the difference is returned as it is and can be negative when the deductions exceed the
// items.
std::int64_t UZamTTableIndexFilter::NetClaim(master::Type_Kmen_obj& e, int month, int year) {
  if (payrolldata::HasWageListValueByCode(e, month, 3, 44, kDayEntries, year)) return 0;
  return WageItems(e, month, year, {{10, 70}, {74, 76}, {78, 86}, {90, 90}, {93, 93}, {99, 99}, {102, 102}, {108, 108}}) -
         Deductions(e, month, year, {{18, 19}, {23, 23}, {26, 26}, {46, 46}, {48, 50}});
}

std::string UZamTTableIndexFilter::EmploymentKindText(master::Type_Kmen_obj& e) {
  return e.ItemIntegerByCode(21, 0) != 0 ? "Druh pracovního poměru: souběžný" : "Druh pracovního poměru: hlavní";
}

// Without a last day the employment is shown as still running.
std::string UZamTTableIndexFilter::EmploymentPeriodText(master::Type_Kmen_obj& e) {
  const std::string start = core::TrimSpaces(e.ItemTextByCode(41, 0));
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  if (!confirmations::HasDate(last)) return start + " - dosud trvá";
  return start + " - " + core::DateToDotText(last);
}

// The grid is shared by all rows of the report, so it is emptied first; otherwise cells not
// written for this employee would show the previous one's figures. Rows without a put below, such
// as 4 or 7, and columns beyond the chosen months stay empty.
void UZamTTableIndexFilter::FillMonthGrid(master::Type_Kmen_obj& e) {
  for (auto& row : grid_) row.fill(std::string());
  const bool concurrent = e.ItemInteger("Y3j") != 0;
  // Keeps the column index inside the grid even if more than seven months were set.
  const int columns = std::min<int>(static_cast<int>(months_.size()), kUZamGridColumns);
  for (int j = 0; j < columns; ++j) {
    const int m = months_[j].month;
    const int y = months_[j].last_year ? 1 : 0;
    const auto put = [&](int row, std::int64_t value) { grid_[row - 1][j] = std::to_string(value); };
    put(1, WageItems(e, m, y, {{10, 70}, {74, 76}, {79, 81}, {90, 90}, {93, 93}, {99, 99}}));
    put(2, WageItems(e, m, y, {{50, 57}, {75, 76}, {79, 81}, {93, 93}}));
    put(3, SUZamItem(e, m, y, 1, kWageItems, 67));
    put(5, SUZamItem(e, m, y, 1, kWageItems, 3));
    put(6, SUZamItem(e, m, y, 2, kDeductions, 18));
    put(8, SUZamItem(e, m, y, 1, kWageItems, 4));
    put(9, SUZamItem(e, m, y, 2, kDeductions, 19));
    put(11, SUZamItem(e, m, y, 3, kDayCodes, 40));
    put(12, SUZamItem(e, m, y, 1, kWageItems, 5));
    // The rebate is claimed with the main employment only.
    if (!concurrent)
      put(13, SUZamItem(e, m, y, 1, kWageItems, 101) + SUZamItem(e, m, y, 1, kWageItems, 103) +
                  SUZamItem(e, m, y, 2, kDeductions, 48));
    put(14, SUZamItem(e, m, y, 1, kWageItems, 121));
    put(15, Deductions(e, m, y, {{23, 23}, {48, 49}}));
    put(17, SUZamItem(e, m, y, 1, kWageItems, 51) + SUZamItem(e, m, y, 1, kWageItems, 86));
    const std::int64_t claim = NetClaim(e, m, y);
    put(18, claim);
    put(19, claim);
    // Unlike most rows, which print a zero, this one stays empty when nothing was deducted.
    if (const std::int64_t executions = ExecutionDeductions(e, m, y); executions > 0) put(20, executions);
  }
}

bool UZamTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                            std::string& text, int occurrence, int code) {
  // Undoes UZamGridCode: 60034 gives offset 33, so row 33 / 10 + 1 = 4 and column 60034 % 10 = 4.
  // The test for a negative offset is needed because integer division rounds towards zero and
  // would place codes just below 60001 in row 1. Codes ending in 0, 8 or 9 match no column and go
  // to the base.
  const int offset = code - UZamGridCode(1, 1);
  const int grid_row = offset / 10 + 1, grid_column = code % 10;
  const bool grid = offset >= 0 && grid_row <= kUZamGridRows && grid_column >= 1 && grid_column <= kUZamGridColumns;
  if (!grid && code != 60358 && code != 60359)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  // Without an employee the code still counts as handled, with empty text and value 0, and does
  // not fall through to the base.
  if (!e) return true;
  if (code == 60358) {
    text = EmploymentKindText(*e);
  } else if (code == 60359) {
    text = EmploymentPeriodText(*e);
  } else {
    // The engine reads a record's columns in their order: the first cell
    // rebuilds the grid for the employee.
    if (code == UZamGridCode(1, 1)) FillMonthGrid(*e);
    text = GridCell(grid_row, grid_column);
  }
  return true;
}

// The job must have been created with a UZamTTableIndexFilter, because the cast is not checked at
// run time.
void PrepareLabourOfficeIncomeConfirmationJob(printtemplates::TExtKovraSes& job, bool crosses_year) {
  auto* view = static_cast<UZamTTableIndexFilter*>(job.GetFilter());
  job.BeginProgress("Potvrzení zaměstnavatele", 60);
  for (int code : {377, 378, 6, 2996, 60358, 60359}) job.AddColumnById(code, 1);
  // Row by row, column by column, so that 60001 precedes the other grid cells; GetRowItemByCode
  // relies on that to fill the grid in time.
  for (int i = 1; i <= kUZamGridRows; ++i)
    for (int j = 1; j <= kUZamGridColumns; ++j) job.AddColumnById(UZamGridCode(i, j), 1);
  job.ProgressInitialized();
  // Must precede BuildLayout, as the layout builder receives only a stream and cannot be told
  // otherwise.
  SetLabourOfficeIncomeLayoutCrossesYear(crosses_year);
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, params::FormatStreetLine(CompanyParameterText("P012"), CompanyParameterText("P908"),
                                               CompanyParameterText("P011"), CompanyParameterText("P046"),
                                               CompanyParameterText("P073")));
  job.SetParameter(2, CompanyParameterText("P013") + "  " + CompanyParameterText("P012"));
  job.SetParameter(3, params::CompanyParamsOrNull() ? params::CompanyParams().GetCompanyId() : std::string());
  job.SetParameter(4, params::CompanyParamsOrNull() ? std::to_string(params::CompanyParams().GetYear()) : std::string());
  // The month captions take parameters 5 onwards, one per column in the order of the months; seven
  // months end at parameter 11.
  int n = 5;
  if (view)
    for (const TUZamMonth& m : view->Months()) job.SetParameter(n++, core::PeriodToSlashText(core::MakePeriod(m.month, m.year)));
  job.PublishColumnNames();
}

void PrintLabourOfficeIncomeConfirmation() {
  g_uzam.job.reset();
  g_uzam.params.Ensure();
  g_uzam.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildLabourOfficeIncomeConfirmationLayout, [] { return std::make_unique<UZamTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        // Accepts an employee when either of the two values is non-zero; an object of another type
        // fails the cast and is refused.
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && (e->MPPNM() != 0 || e->PosMzlMinRok() != 0);
      },
      {}, 0);
  auto* view = static_cast<UZamTTableIndexFilter*>(g_uzam.job->GetFilter());
  if (!SelectReportEmployees(*view, "S44T")) return;
  g_uzam.params.Ensure();
  params::TParam& company = params::CompanyParams();
  const int year = company.GetYear();
  // A thirteenth period closes the year: its months are December's.
  core::TYPOBDOBI end = core::MakePeriod(std::clamp<int>(company.GetMonth(), 1, 12), year);
  if (!(company.IsStateOut() && company.IsParamP024Set())) {
    // The current month is not computed yet, so the period ends one month earlier. In January that
    // is December of last year, which needs last year's lists.
    end = core::SubPeriods(1, end);
    (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!");
  }
  // Decides below whether the period may start before the program year.
  const bool last_year_list = LastYearListExists();
  core::TYPOBDOBI from, to;
  for (;;) {
    // Each round starts again from the widest choice: an end of 5/2024 offers 5/2023 to 5/2024,
    // from which at most seven months may be taken.
    core::TYPOBDOBI start = core::SubPeriods(12, end);
    if (!last_year_list) {
      const int program_year = ProgramYear();
      if (end.ROK != program_year) {
        (void)core::InformOk("Sestava nelze vytvořit",
                             "Pro sestavu nejsou dostupné potřebné údaje...není dostupný žádný vypočtený měsíc.");
        return;
      }
      // Without last year's lists an end of 3/2024 offers 1/2024 to 3/2024 instead of starting in
      // 3/2023.
      if (start.ROK < program_year) start = core::MakePeriod(1, program_year);
    }
    from = start;
    to = end;
    if (ResolveReportPeriodRange(from, to, end) != 1) return;
    // A period entered backwards is turned round, so the checks below can rely on from not being
    // later than to.
    if (MonthIndex(to) < MonthIndex(from)) std::swap(from, to);
    if (PeriodMonthCount(from, to) > kUZamMaxMonths) {
      (void)core::InformOk("Chybné období", "Může být vybráno max. 7 měsíců!");
      continue;
    }
    // Only the months whose wage lists are there: last year's and this
    // year's up to the last computed month.
    if (MonthIndex(from) < MonthIndex(start) || MonthIndex(to) > MonthIndex(end)) {
      (void)core::InformOk("Chybné období", "Období musí ležet v rozmezí " + core::PeriodToSlashText(start) + " - " +
                                                core::PeriodToSlashText(end) + "!");
      continue;
    }
    break;
  }
  // Also true when the whole period lies in last year; then only the second load below runs. For
  // 11/2023 to 2/2024 with 2024 processed, the first load takes months 1 to 2 and the second 11 to
  // 12.
  const bool crosses = from.ROK != year;
  if (to.ROK == year) view->LoadWageSheets(crosses ? 1 : from.MES, to.MES, 2, view->AktIndexOL, false, {});
  if (crosses) view->LoadWageSheets(from.MES, from.ROK == to.ROK ? to.MES : 12, 2, view->AktIndexOL, true, {});
  // Needed before the job is prepared, which reads the months for its captions; the grid uses the
  // same list for its columns.
  view->SetMonths(LabourOfficeIncomeMonths(from, to, year));
  PrepareLabourOfficeIncomeConfirmationJob(*g_uzam.job, crosses);
  (void)g_uzam.job->Execute(false);
}

void FreeLabourOfficeIncomeConfirmation() { g_uzam.Free(); }


}  // namespace pel::reports
