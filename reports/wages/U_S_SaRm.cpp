/*
 * Builds the overview of gross wages paid month by month, and holds the wage rule, the average,
 * the employee order and the run sequence it shares with other overviews. A run frees the previous
 * one, makes the job and its view, sorts the employees, loads their wage sheets and then sets up
 * columns and header. When cells are asked for by code, Facts has reduced an employee's sheets to
 * 14 numbers, and GetRowItemByCode serves them for one row or summed for a footer. The run state
 * is kept in the application context, so the job outlasts the function that started it.
 */
#include "reports/wages/U_S_SaRm.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// None of these codes lies in 10 to 70, the range PaidGrossWage adds in its own loop. A code from
// that range put here would be counted twice.
constexpr int kGrossWageCodes[] = {74, 75, 76, 79, 86, 87, 90, 93};

struct TSaRmRun : TJobRunState {};
TSaRmRun& Run() { return base::CurrentAppContext().LayerState<TSaRmRun>(); }

std::string SixDigits(std::int32_t v) { return core::PadLeftToWidth("0", std::to_string(v), 6); }

}  // namespace

bool HasPaidWageSheet(const master::Type_Kmen_obj& e, int month) {
  return payrolldata::HasWageListInMonths(e, month, month, 0);
}

std::int64_t PaidGrossWage(master::Type_Kmen_obj& e, int month) {
  if (!HasPaidWageSheet(e, month)) return 0;
  std::int64_t sum = 0;
  for (int code = 10; code <= 70; ++code) sum += payrolldata::WageListIntegerByCode(e, month, 1, code, 5008, 0);
  for (int code : kGrossWageCodes) sum += payrolldata::WageListIntegerByCode(e, month, 1, code, 5008, 0);
  return sum;
}

// The zero test keeps an employee or group without sheets from causing a division by zero. Halves
// go to the even number: 100001 over 2 months is 50000.5 and gives 50000, while 100003 over 2 is
// 50001.5 and gives 50002.
std::int64_t PaidWageAverage(double total, double months) {
  if (months == 0) return 0;
  return core::RoundHalfEvenToInt64(static_cast<long double>(total) / months);
}

// The key is one text compared as a whole, so the numbers need a fixed width to sort as numbers:
// category 3 and department 12 start it with 000003000012, whereas an unpadded 10 would come
// before 9. Making the keys first spares the item lookups and the collation in each comparison.
void SortByCategoryDepartmentName(master::TExtObjectListKmen& list, int index_list) {
  const core::CzechCollator& collator = core::SharedCzechCollator();
  std::unordered_map<const core::TObject*, std::string> keys;
  const int count = list.CountOf(index_list);
  keys.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = list.RecordAt(i, index_list);
    if (!e) continue;
    keys[e] = SixDigits(e->ItemIntegerByCode(kPaidWagesCategoryCode, 0)) +
              SixDigits(e->ItemIntegerByCode(kPaidWagesDepartmentCode, 0)) +
              collator.sort_key(core::TrimSpaces(e->ItemTextByCode(kPaidWagesNameCode, 0)));
  }
  list.SortWithCompare(
      [&keys](core::TObject* a, core::TObject* b) {
        // An object that got no key above receives an empty one here, which compares lower than a
        // real key.
        const std::string& ka = keys[a];
        const std::string& kb = keys[b];
        return ka < kb ? -1 : (kb < ka ? 1 : 0);
      },
      index_list, false);
}

bool PaidWageCell(std::int64_t v, double& value, std::string& text) {
  value = static_cast<double>(v);
  text = std::to_string(v);
  return true;
}

// The view from make_view must derive from TPaidWagesView, as the cast below is unchecked. The
// sort has to come before any cell is read, because the views index their facts by row number.
void RunPaidWagesOverview(std::unique_ptr<printtemplates::TExtKovraSes>& job,
                          const std::function<void(std::ostream&)>& layout,
                          const std::function<std::unique_ptr<tableview::TExtTableIndexFilter>()>& make_view,
                          const core::TItemFilter& rows,
                          const std::function<void(printtemplates::TExtKovraSes&, int year, int month)>& prepare) {
  params::TParam& p = params::CompanyParams();
  const int month = std::clamp<int>(p.GetMonth(), 1, 12);
  job = printtemplates::TExtKovraSes::CreateFull(0, 1, layout, make_view, rows, {}, 0);
  auto& view = static_cast<TPaidWagesView&>(*job->GetFilter());
  view.LastMonth = month;
  if (view.EOLKmen) SortByCategoryDepartmentName(*view.EOLKmen, -1);
  view.LoadWageSheets(1, month, 2, -1, false, {});
  prepare(*job, p.GetYear(), month);
  (void)job->Execute(false);
}

// The cast gives null for a null item or another kind of object, and such items are left out. The
// component overview selects its rows with this filter too.
bool PaidWagesByMonthRowFilter(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  return e && e->MPPNM() != 0;
}

namespace sarm {

TTPlusWTableIndexFilter::TTPlusWTableIndexFilter() = default;
TTPlusWTableIndexFilter::~TTPlusWTableIndexFilter() = default;

// Sheets of 30000 in month 1 and 32000 in month 3 give v[0] = 30000, v[2] = 32000, v[12] = 62000
// and v[13] = 2. A month whose sheet has a gross wage of 0 still counts in v[13] and so lowers the
// average.
TTPlusWTableIndexFilter::TSums::TValues TTPlusWTableIndexFilter::Facts(master::Type_Kmen_obj& e) const {
  TSums::TValues v{};
  const int last = std::clamp(LastMonth, 0, 12);
  for (int m = 1; m <= last; ++m) {
    if (!HasPaidWageSheet(e, m)) continue;
    const auto gross = static_cast<double>(PaidGrossWage(e, m));
    v[static_cast<std::size_t>(m - 1)] = gross;
    v[12] += gross;
    v[13] += 1;
  }
  return v;
}

// The thousands of a code choose the level, 60 for the employee and 61 to 63 for the footers; the
// rest chooses the value. 60003 is the employee's third month, 60013 his average, and 62013 the
// average of footer level 62. Other codes go to the base class.
bool TTPlusWTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                               std::string& text, int occurrence, int code) {
  const bool own = (code >= 60001 && code <= 60015) || (code >= 61001 && code <= 61013) ||
                   (code >= 62001 && code <= 62013) || (code >= 63001 && code <= 63013);
  if (!own) return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  // A row without a record is answered as handled, with value 0 and an empty text.
  if (!e) return true;
  Prepare(row, list);
  if (code <= 60015) {
    const TSums::TValues& f = facts_[static_cast<std::size_t>(row)];
    const int i = code - 60000;
    if (i <= 12) return PaidWageCell(static_cast<std::int64_t>(f[static_cast<std::size_t>(i - 1)]), value, text);
    if (i == 13) return PaidWageCell(PaidWageAverage(f[12], f[13]), value, text);
    return PaidWageCell(e->ItemIntegerByCode(i == 14 ? kPaidWagesBasePayCode : kPaidWagesEvaluationCode, 0), value,
                        text);
  }
  const TSums::TValues& sums =
      FooterSums(row, list, code / 1000, kPaidWagesCategoryCode, kPaidWagesDepartmentCode);
  const int i = code % 1000;
  // The average is taken from the summed wages and months, not from the employees' averages: 62000
  // over 2 months and 30000 over 1 give 92000 / 3, shown as 30667.
  if (i == 13) return PaidWageCell(PaidWageAverage(sums[12], sums[13]), value, text);
  return PaidWageCell(static_cast<std::int64_t>(sums[static_cast<std::size_t>(i - 1)]), value, text);
}

}  // namespace sarm

void PreparePaidWagesByMonthJob(printtemplates::TExtKovraSes& job, int year, int month) {
  job.BeginProgress("Přehled vyplacených mezd dle měsíců", 60);
  for (int code : {kPaidWagesNameCode, kPaidWagesDepartmentCode, kPaidWagesCategoryCode})
    job.AddColumnById(code, 1);
  // These codes must stay within the ranges GetRowItemByCode accepts as its own; the footers stop
  // at 13 because base pay and evaluation are not summed.
  for (int i = 1; i <= 15; ++i) job.AddColumnById(60000 + i, 0);
  for (int i = 1; i <= 13; ++i)
    for (int level : {61000, 62000, 63000}) job.AddColumnById(level + i, 0);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string y = std::to_string(year);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Přehled vyplacených mezd za rok " + y + " dle měsíců");
  job.SetParameter(2, "Hrubá mzda za jednotlivé měsíce do " + std::to_string(month) + ".měsíce " + y);
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void FreePaidWagesByMonthReport() { Run().Free(); }

void RunPaidWagesByMonthReport() {
  FreePaidWagesByMonthReport();
  TSaRmRun& run = Run();
  // Without the wage sheet file the run ends silently, with the previous report already freed.
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  RunPaidWagesOverview(
      run.job, BuildPaidWagesByMonthLayout, [] { return std::make_unique<sarm::TTPlusWTableIndexFilter>(); },
      PaidWagesByMonthRowFilter, PreparePaidWagesByMonthJob);
}

}  // namespace pel::reports
