/*
 * Prints gross wages paid per quarter and year, with their monthly averages. Facts collects ten
 * numbers for an employee, five gross amounts and five month counts, and GetRowItemByCode turns a
 * column code into one of them or into an average. Footer columns follow the same path with summed
 * facts in place of the employee's own. The loading and running are left to the shared paid-wages
 * procedure, which is given this report's layout, view, filter and preparation.
 */
#include "reports/wages/U_S_SaRQ.h"

#include <algorithm>
#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/wages/U_S_SaRm.h"

namespace pel::reports {

namespace {

struct TSaRQRun : TJobRunState {};
TSaRQRun& Run() { return base::CurrentAppContext().LayerState<TSaRQRun>(); }

// The place of a quarter's (1-4) or the year's (5) gross wage and month
// count among the facts.
constexpr std::size_t Gross(int q) { return static_cast<std::size_t>(q - 1); }
// The gross amounts take slots 0..4 and the month counts 5..9: quarter 1 uses 0 and 5, the year 4
// and 9.
constexpr std::size_t Months(int q) { return static_cast<std::size_t>(q + 4); }

}  // namespace

// Wages are not tested, so an employee who was paid nothing still passes; only cancelled records
// and objects that are not employees are dropped.
bool PaidWagesByQuarterRowFilter(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  return e && e->CancelFlag() != 1;
}

namespace sarq {

TTPlusWTableIndexFilter::TTPlusWTableIndexFilter() = default;
TTPlusWTableIndexFilter::~TTPlusWTableIndexFilter() = default;

TTPlusWTableIndexFilter::TSums::TValues TTPlusWTableIndexFilter::Facts(master::Type_Kmen_obj& e) const {
  TSums::TValues v{};
  // Keeps the loop within the twelve months; a LastMonth of 0 or less leaves all facts at 0.
  const int last = std::clamp(LastMonth, 0, 12);
  for (int m = 1; m <= last; ++m) {
    // A month without a payroll sheet adds neither an amount nor a count, so it doesn't lower the
    // average.
    if (!HasPaidWageSheet(e, m)) continue;
    // Integer division maps months 1..3 to 1, 4..6 to 2 and 10..12 to 4: month 4 gives 6 / 3 = 2.
    const int q = (m + 2) / 3;
    const auto gross = static_cast<double>(PaidGrossWage(e, m));
    v[Gross(q)] += gross;
    v[Gross(5)] += gross;
    v[Months(q)] += 1;
    v[Months(5)] += 1;
  }
  return v;
}

// The thousands of the code choose the level, 60 for the employee and 61..63 for the footers, and
// the rest chooses the column 1..12. Code 61007 is thus column 7 of footer level 61. Other codes
// go to the base class, and a row without a record gives an empty cell.
bool TTPlusWTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                               std::string& text, int occurrence, int code) {
  const int level = code / 1000;
  const int i = code % 1000;
  if (level < 60 || level > 63 || i < 1 || i > 12)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  // Must run before facts_ is indexed by row.
  Prepare(row, list);
  const TSums::TValues* v = &facts_[static_cast<std::size_t>(row)];
  if (level == 60) {
    if (i == 1) return PaidWageCell(e->ItemIntegerByCode(kPaidWagesBasePayCode, 0), value, text);
    if (i == 2) return PaidWageCell(e->ItemIntegerByCode(kPaidWagesEvaluationCode, 0), value, text);
  } else {
    // The base pay and the evaluation are neither summed nor averaged.
    if (i <= 2) return PaidWageCell(0, value, text);
    // The footer facts hold both gross and month counts, so an average is weighted by months:
    // 30000 over one month and 60000 over three give 90000 / 4 = 22500, not the mean of 30000 and
    // 20000.
    v = &FooterSums(row, list, level, kPaidWagesCategoryCode, kPaidWagesDepartmentCode);
  }
  // 3, 5, 7, 9: a quarter's gross wage, 11 the year's; the even ones their
  // average over the months with a payroll sheet.
  const int q = (i - 1) / 2;
  // Columns come in pairs with the same q: 3 and 4 give 1, 9 and 10 give 4, 11 and 12 give 5, the
  // year.
  if (i % 2 == 1) return PaidWageCell(static_cast<std::int64_t>((*v)[Gross(q)]), value, text);
  return PaidWageCell(PaidWageAverage((*v)[Gross(q)], (*v)[Months(q)]), value, text);
}

}  // namespace sarq

void PreparePaidWagesByQuarterJob(printtemplates::TExtKovraSes& job, int year) {
  job.BeginProgress("Přehled vyplacených mezd dle čtvrtletí", 60);
  for (int code : {kPaidWagesNameCode, kPaidWagesDepartmentCode, kPaidWagesCategoryCode})
    job.AddColumnById(code, 1);
  for (int i = 1; i <= 12; ++i) job.AddColumnById(60000 + i, 0);
  // The footers are added column by column, not level by level: 61001, 62001, 63001, then 61002
  // and so on.
  for (int i = 1; i <= 12; ++i)
    for (int level : {61000, 62000, 63000}) job.AddColumnById(level + i, 0);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Přehled vyplacených mezd za rok " + std::to_string(year) + " dle čtvrtletí");
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void FreePaidWagesByQuarterReport() { Run().Free(); }

// Freeing comes before the check for wage sheets, so a run that stops there keeps no earlier job.
void RunPaidWagesByQuarterReport() {
  FreePaidWagesByQuarterReport();
  TSaRQRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  // The preparation callback receives a third number, which this report ignores because its title
  // names only the year.
  RunPaidWagesOverview(
      run.job, BuildPaidWagesByQuarterLayout, [] { return std::make_unique<sarq::TTPlusWTableIndexFilter>(); },
      PaidWagesByQuarterRowFilter,
      [](printtemplates::TExtKovraSes& job, int year, int) { PreparePaidWagesByQuarterJob(job, year); });
}

}  // namespace pel::reports
