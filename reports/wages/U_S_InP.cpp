/*
 * Lists agreed monthly salaries by department with a sum that grows down the department. The run
 * procedure creates the job together with its filter, loads the two lookup lists into that filter,
 * sets up columns and header texts, and then executes. Cells are computed on demand: a request by
 * key reaches the filter, which works out the salary, sum or name from the employee's master
 * record and leaves unknown keys to its base class. The job lives in one file-wide run object
 * until the free procedure is called.
 */
#include "reports/wages/U_S_InP.h"

#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// One run for the whole process: starting the report again replaces the job held here.
TJobRun<printtemplates::TExtKovraSes> g_run;

// a * b / c rounded to the nearest integer, halves to the even one.
std::int64_t ScaleHalfEven(std::int64_t a, std::int64_t b, std::int64_t c) {
  // Multiplying before dividing keeps the fraction for the rounding below. The product must fit in
  // 64 bits and c must not be zero.
  std::int64_t num = a * b;
  if (c < 0) {
    num = -num;
    c = -c;
  }
  // C++ division truncates toward zero, so a negative remainder is moved up to 0..c-1 and the
  // quotient down by one. For -7 / 2, q = -3 and r = -1 become -4 and 1; the tie then stays at the
  // even -4. 5 / 2 gives 2 and 7 / 2 gives 4.
  std::int64_t q = num / c, r = num % c;
  if (r < 0) {
    r += c;
    --q;
  }
  if (2 * r > c || (2 * r == c && (q % 2 != 0))) ++q;
  return q;
}

}  // namespace

// A salary of 30000 agreed for 30 actual hours against 40 legal ones shows as 30000 * 40 / 30 =
// 40000. Kind 2 is not scaled, whatever the hours.
std::int64_t InventoryMonthlyWage(master::Type_Kmen_obj& e) {
  const std::int64_t salary = e.ItemInteger("Y12a");
  if (salary == 0) return 0;
  const std::int32_t kind = e.ItemInteger("Y4c");
  const std::int32_t relation = e.ItemInteger("Y1c");
  const std::int32_t actual = e.ItemInteger("Y5a");
  const std::int32_t legal = e.ItemInteger("Y5b");
  // Without actual hours there is nothing to scale by: the salary is
  // shown as agreed rather than divided by zero.
  if ((relation == 1 || relation == 2) && legal != actual && kind == 0 && actual != 0)
    return ScaleHalfEven(salary, legal, actual);
  return kind == 0 || kind == 2 ? salary : 0;
}

// The slash is there even when both parts are empty.
std::string BirthNumberText(master::Type_Kmen_obj& e) {
  return core::TrimSpaces(e.ItemText("Y2f")) + "/" + core::TrimSpaces(e.ItemText("Y2g"));
}

// Defined here, where the list classes held by unique_ptr are complete types.
InvPlatuTTableIndexFilter::InvPlatuTTableIndexFilter() = default;
InvPlatuTTableIndexFilter::~InvPlatuTTableIndexFilter() = default;

// Fills the running sums of the whole list in one pass and then answers from the cache, which is
// rebuilt when the list or its row count changes. Rows of one department must be adjacent, and the
// order and salaries must stay put while the job uses them.
std::int64_t InvPlatuTTableIndexFilter::DepartmentSumAt(int row, int list) {
  const int count = RowCount(list);
  if (sums_list_ != list || static_cast<int>(sums_.size()) != count) {
    sums_.assign(static_cast<std::size_t>(count), 0);
    sums_list_ = list;
    std::int64_t sum = 0;
    std::int32_t previous = 0;
    for (int r = 0; r < count; ++r) {
      auto* e = EOLKmen ? EOLKmen->RecordAt(r, list) : nullptr;
      const std::int64_t w = e ? InventoryMonthlyWage(*e) : 0;
      const std::int32_t department = e ? e->ItemInteger("Y1b") : 0;
      // Departments 1, 1, 2 with 100, 200, 50 give 100, 300, 50, so the last row of a department
      // carries its total.
      sum = r > 0 && department == previous ? sum + w : w;
      previous = department;
      sums_[static_cast<std::size_t>(r)] = sum;
    }
  }
  return row >= 0 && row < count ? sums_[static_cast<std::size_t>(row)] : 0;
}

bool InvPlatuTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                std::string& text) {
  text.clear();
  value = 0;
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // Bundles what an item needs, so the lambdas below capture nothing and fit a constant table of
  // plain function pointers.
  struct Row {
    InvPlatuTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
    int row, list;
    std::string& text;
    double& value;
  };
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Row&)>({
      {"_Utvar", [](const Row& r) { r.text = std::to_string(r.e.ItemInteger("Y1b")); }},
      {"NUT02",
       [](const Row& r) {
         r.text = r.view.Departments ? r.view.Departments->NameByNumber(r.e.ItemInteger("Y1b")) : std::string();
       }},
      {"_RC", [](const Row& r) { r.text = BirthNumberText(r.e); }},
      {"_Funkce",
       [](const Row& r) {
         auto* entry = r.view.Functions ? r.view.Functions->FindById(r.e.ItemInteger("Y6c")) : nullptr;
         r.text = entry ? entry->ItemText("Zkr") : std::string();
       }},
      {"_Mzda",
       [](const Row& r) {
         const std::int64_t w = InventoryMonthlyWage(r.e);
         r.value = static_cast<double>(w);
         r.text = std::to_string(w);
       }},
      // The running sum of the department, printed while above zero.
      {"_SumaMzda",
       [](const Row& r) {
         const std::int64_t sum = r.view.DepartmentSumAt(r.row, r.list);
         r.value = static_cast<double>(sum);
         // The text stays empty, as cleared above, for a sum of zero or less, while the numeric
         // value is set either way.
         if (sum > 0) r.text = std::to_string(sum);
       }},
  });
  const auto* item = kItems.Find(key);
  // Columns such as "JmenoTituly" and "Y4a" are not in the table and are answered by the base
  // class.
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  item->fn({*this, *e, row, list, text, value});
  return true;
}

void PrepareSalaryInventoryJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Inventura platů", 50);
  for (const auto& [name, kind] : {std::pair{"_Utvar", 1}, {"_RC", 1}, {"JmenoTituly", 1}, {"NUT02", 1},
                                   {"_Funkce", 1}, {"Y4a", 1}, {"_Mzda", 3}, {"_SumaMzda", 3}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, "Inventura platů za období " + ProcessedMonthText() + "/" + CompanyParameterText("P015"));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

void RunSalaryInventoryReport() {
  g_run.params.Ensure();
  // The closing 7 is the sort by department and name, which the running department sums depend on.
  g_run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 0, BuildSalaryInventoryLayout, [] { return std::make_unique<InvPlatuTTableIndexFilter>(); }, {}, {}, 7);
  auto* view = static_cast<InvPlatuTTableIndexFilter*>(g_run.job->GetFilter());
  // Both lists must be in place before the job runs; without them the name and function columns
  // would come out blank.
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->Departments->Load({});
  view->Functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  (void)view->Functions->Load({});
  PrepareSalaryInventoryJob(*g_run.job);
  (void)g_run.job->Execute(false);
}

void FreeSalaryInventoryReport() { g_run.Free(); }


}  // namespace pel::reports
