/*
 * Builds the overview of one quarter's paid wages split into components, on two lines per
 * employee. The run asks for the quarter, gives it to the view together with the last month to
 * cover, sorts the employees and loads the sheets of that span. PaidWageComponents splits a month
 * into six sums, Facts spreads them over 24 places for the two lines, and GetRowItemByCode finds a
 * place from the digits of a code. Row filter, employee order, gross wage and cell text come from
 * the monthly overview.
 */
#include "reports/wages/U_S_SakQ.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/wages/U_S_SaRm.h"

namespace pel::reports {

namespace {

struct TSakQRun : TJobRunState {};
TSakQRun& Run() { return base::CurrentAppContext().LayerState<TSakQRun>(); }

// Both ends of a range are included, so a single code is written as a pair of equal numbers.
// Ranges that overlap within one call would count the shared codes twice.
std::int64_t SumOf(master::Type_Kmen_obj& e, int month, std::initializer_list<std::pair<int, int>> ranges) {
  std::int64_t sum = 0;
  for (const auto& [from, to] : ranges)
    for (int code = from; code <= to; ++code) sum += payrolldata::WageListIntegerByCode(e, month, 1, code, 5008, 0);
  return sum;
}

}  // namespace

// The order of the six sums matters: Facts puts the first three on line A and the last three on
// line B. The first five need not add up to the gross wage, which also takes in codes such as 18,
// 30 to 34 and 74 that belong to none of them.
std::array<std::int64_t, 6> PaidWageComponents(master::Type_Kmen_obj& e, int month) {
  if (!HasPaidWageSheet(e, month)) return {};
  // Code 86 is a compensation and a part of the gross wage: it counts in both.
  return {SumOf(e, month, {{10, 14}, {16, 16}, {19, 19}}),
          SumOf(e, month, {{35, 35}}),
          SumOf(e, month, {{50, 57}, {86, 86}}),
          SumOf(e, month, {{17, 17}}),
          SumOf(e, month, {{15, 15}, {20, 29}, {36, 38}}),
          PaidGrossWage(e, month)};
}

TQuarterCaptions QuarterCaptions(int quarter) {
  switch (quarter) {
    case 2: return {{"Duben", "Květen", "Červen"}, "Suma II. Q"};
    case 3: return {{"Červenec", "Srpen", "Září"}, "Suma III. Q"};
    case 4: return {{"Říjen", "Listopad", "Prosinec"}, "Suma IV. Q"};
    // A number outside 2 to 4 gets the captions of the first quarter.
    default: return {{"Leden", "Únor", "Březen"}, "Suma I. Q"};
  }
}

namespace sakq {

TTPlusWTableIndexFilter::TTPlusWTableIndexFilter() = default;
TTPlusWTableIndexFilter::~TTPlusWTableIndexFilter() = default;

// With Quarter 2, j = 2 is month 5: its first three sums go to v[3] to v[5], the other three to
// v[15] to v[17], and they are also added to the quarter's v[9] to v[11] and v[21] to v[23].
TTPlusWTableIndexFilter::TSums::TValues TTPlusWTableIndexFilter::Facts(master::Type_Kmen_obj& e) const {
  TSums::TValues v{};
  for (int j = 1; j <= 3; ++j) {
    const int month = 3 * Quarter - 3 + j;
    // Months after the processed one stay 0. With Quarter 2 and LastMonth 5 the loop ends at June,
    // and the quarter's sums cover April and May.
    if (month > LastMonth) break;
    const std::array<std::int64_t, 6> c = PaidWageComponents(e, month);
    for (int k = 0; k < 3; ++k) {
      // A 3j-2..3j and B 3j-2..3j, and the quarter's A and B 10..12.
      v[static_cast<std::size_t>(3 * j - 3 + k)] += static_cast<double>(c[static_cast<std::size_t>(k)]);
      v[static_cast<std::size_t>(12 + 3 * j - 3 + k)] += static_cast<double>(c[static_cast<std::size_t>(3 + k)]);
      v[static_cast<std::size_t>(9 + k)] += static_cast<double>(c[static_cast<std::size_t>(k)]);
      v[static_cast<std::size_t>(21 + k)] += static_cast<double>(c[static_cast<std::size_t>(3 + k)]);
    }
  }
  return v;
}

bool TTPlusWTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                               std::string& text, int occurrence, int code) {
  const int level = code / 1000;
  const int line = (code % 1000) / 100;
  const int i = code % 100;
  if (level < 60 || level > 63 || line > 1 || i < 1 || i > 12)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  value = 0;
  text.clear();
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  // Prepare has to run before facts_ is indexed by the row.
  Prepare(row, list);
  const TSums::TValues* v = &facts_[static_cast<std::size_t>(row)];
  if (level > 60) {
    v = &FooterSums(row, list, level, kPaidWagesCategoryCode, kPaidWagesDepartmentCode);
  }
  return PaidWageCell(static_cast<std::int64_t>((*v)[static_cast<std::size_t>(12 * line + i - 1)]), value, text);
}

}  // namespace sakq

// Base pay and evaluation are requested by their master item codes here, so the base class answers
// them and not this view's own codes.
void PreparePaidWagesByComponentJob(printtemplates::TExtKovraSes& job, int year, int quarter) {
  job.BeginProgress("Přehled vyplacených mezd za čtvrtletí", 60);
  for (int code : {kPaidWagesNameCode, kPaidWagesDepartmentCode, kPaidWagesBasePayCode, kPaidWagesEvaluationCode,
                   kPaidWagesCategoryCode})
    job.AddColumnById(code, 1);
  for (int i = 1; i <= 12; ++i) {
    job.AddColumnById(60000 + i, 0);
    job.AddColumnById(60100 + i, 0);
  }
  // Both lines are summed at the three footer levels: 61000 to 63000 carry line A and 61100 to
  // 63100 line B.
  for (int i = 1; i <= 12; ++i)
    for (int level : {61000, 62000, 63000, 61100, 62100, 63100}) job.AddColumnById(level + i, 0);
  job.ProgressInitialized();
  job.BuildLayout();
  const TQuarterCaptions captions = QuarterCaptions(quarter);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Přehled vyplacených mezd za " + std::to_string(quarter) + ". čtvrtletí roku " +
                          std::to_string(year));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  // Parameters 3 to 5 head the month columns and 6 the quarter's sum; the layout has to use the
  // same numbers.
  for (int j = 0; j < 3; ++j) job.SetParameter(3 + j, captions.months[static_cast<std::size_t>(j)]);
  job.SetParameter(6, captions.sum);
  job.PublishColumnNames();
}

void FreePaidWagesByComponentReport() { Run().Free(); }

// The steps resemble RunPaidWagesOverview, but the view also needs its Quarter, and the sheets are
// loaded for that quarter alone. Quarter and LastMonth must be set before the first cell is read,
// since Facts works out its months from them.
void RunPaidWagesByComponentReport() {
  FreePaidWagesByComponentReport();
  TSakQRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int month = std::clamp<int>(p.GetMonth(), 1, 12);
  // "Storno" ends the run without a word.
  const int quarter = ChooseQuarter(month);
  if (quarter < 1 || quarter > 4) return;
  run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 1, BuildPaidWagesByComponentLayout, [] { return std::make_unique<sakq::TTPlusWTableIndexFilter>(); },
      PaidWagesByMonthRowFilter, {}, 0);
  auto& view = static_cast<sakq::TTPlusWTableIndexFilter&>(*run.job->GetFilter());
  view.Quarter = quarter;
  view.LastMonth = month;
  if (view.EOLKmen) SortByCategoryDepartmentName(*view.EOLKmen, -1);
  // For quarter 2 with month 5 processed this loads months 4 to 5; the minimum stops the span at
  // the processed month.
  view.LoadWageSheets(3 * quarter - 2, std::min(3 * quarter, month), 2, -1, false, {});
  PreparePaidWagesByComponentJob(*run.job, p.GetYear(), quarter);
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
