/*
 * Prints the two premiums of each employee with department and company sums. The job is created
 * with a row filter and a view factory, and while printing it asks the view for cells by key. Keys
 * beginning with an underscore are looked up in a table of small functions, which read the row's
 * own four amounts or the running sums; the rest go to the base class. The amounts keep one order
 * throughout: premium 1, premium 2, base 1, base 2.
 */
#include "reports/wages/U_S_Pre.h"

#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

struct TPreRun : TJobRunState {};
TPreRun& Run() { return base::CurrentAppContext().LayerState<TPreRun>(); }

// Padded to six characters so that numbers line up: 12 gets four blanks in front.
std::string DepartmentNumberText(std::int32_t department) {
  return core::PadLeftToWidth(" ", std::to_string(department), 6);
}

namespace premium_items {

using Sums = TRunningSums<4>::TAt;

// Everything an item function may need for one cell. It holds references to the caller's locals
// and output arguments, so it must not outlive the call that builds it.
struct Row {
  const PreTTableIndexFilter& view;
  std::int32_t department;
  const TRunningSums<4>::TValues& own;  // premiums 1 and 2, bases 1 and 2
  const Sums& sums;
  std::string& text;
  double& value;
};

// The cast drops any fraction, but nothing is lost here: premiums are already rounded to whole
// numbers and the bases are integers.
bool Whole(Row& r, double v) {
  r.value = v;
  r.text = std::to_string(static_cast<std::int64_t>(v));
  return true;
}

// The index is fixed at compile time, which lets one template fill several table entries as plain
// function pointers. 0 and 1 select the premiums, 2 and 3 the bases.
template <std::size_t I>
bool Own(Row& r) { return Whole(r, r.own[I]); }
template <std::size_t I>
bool OfGroup(Row& r) { return Whole(r, r.sums.group[I]); }
template <std::size_t I>
bool OfCompany(Row& r) { return Whole(r, r.sums.total[I]); }

// The entries are function pointers, so the lambdas can capture nothing and get all their data
// through Row. An employee's own bases have no entry here, since the report prints them from the
// record items "Y18c" and "Y19c".
constexpr auto kSPreItems = platform::MakeComputedItems<bool (*)(Row&)>({
    // The department's number, with its name where the list knows it.
    {"_Utvar",
     [](Row& r) {
       r.text = DepartmentNumberText(r.department);
       if (r.view.Departments && r.view.Departments->FindByNumber(r.department))
         r.text += "  " + r.view.Departments->NameByNumber(r.department);
       r.value = r.department;
       return true;
     }},
    {"_Utvar1",
     [](Row& r) {
       r.text = DepartmentNumberText(r.department);
       r.value = r.department;
       return true;
     }},
    {"_Premie", Own<0>},
    {"_Premie2", Own<1>},
    {"_SumaPrem", OfGroup<0>},
    {"_SumaPrem2", OfGroup<1>},
    {"_SumaZakl", OfGroup<2>},
    {"_SumaZakl2", OfGroup<3>},
    {"_CelkPrem", OfCompany<0>},
    {"_CelkPrem2", OfCompany<1>},
    {"_CelkZakl", OfCompany<2>},
    {"_CelkZakl2", OfCompany<3>},
});

}  // namespace premium_items

}  // namespace

// The product is taken in long double, so it can't overflow a 64-bit integer before the division.
// 1050 at 5 % is 52.5 and gives 52, while 1150 at 5 % is 57.5 and gives 58.
std::int64_t PremiumOf(std::int64_t base, std::int64_t percentage) {
  return core::RoundHalfEvenToInt64(static_cast<long double>(base) * percentage / 100);
}

// An object that is null or not an employee record is rejected by the cast. Only the bases are
// tested, so an employee with a base but a percentage of 0 is listed with a premium of 0.
bool PremiumBaseRowFilter(core::TObject* item, int) {
  auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
  return e && (e->ItemInteger("Y18c") > 0 || e->ItemInteger("Y19c") > 0) && e->CancelFlag() != 1;
}

PreTTableIndexFilter::PreTTableIndexFilter() = default;
PreTTableIndexFilter::~PreTTableIndexFilter() = default;

// Plain record keys leave at the first check, before any sums are worked out. An underscore key
// missing from the table still reaches the base class at the end.
bool PreTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e || !key.starts_with('_')) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  // Used for both the row's own amounts and the sums, so the two can't differ. The mask keeps only
  // the low byte of the percentage, giving 0..255: a byte read as -56 counts as 200.
  const auto premiums = [](master::Type_Kmen_obj& k) {
    const std::int64_t base1 = k.ItemInteger("Y18c"), base2 = k.ItemInteger("Y19c");
    return TRunningSums<4>::TValues{static_cast<double>(PremiumOf(base1, k.ItemInteger("Y18a") & 0xFF)),
                                    static_cast<double>(PremiumOf(base2, k.ItemInteger("Y19a") & 0xFF)),
                                    static_cast<double>(base1), static_cast<double>(base2)};
  };
  const int count = RowCount(list);
  // A missing record adds four zeros and opens a new group, as does the row after it. Otherwise a
  // group opens where the department differs from the row before.
  const auto& sums = sums_.At(row, list, count, [&](int r) {
    master::Type_Kmen_obj* k = EOLKmen->RecordAt(r, list);
    master::Type_Kmen_obj* before = r > 0 ? EOLKmen->RecordAt(r - 1, list) : nullptr;
    const bool new_group = !k || !before || k->ItemInteger("Y1b") != before->ItemInteger("Y1b");
    return std::pair{k ? premiums(*k) : TRunningSums<4>::TValues{}, new_group};
  });
  if (const auto* item = premium_items::kSPreItems.Find(key)) {
    const TRunningSums<4>::TValues own = premiums(*e);
    premium_items::Row r{*this, e->ItemInteger("Y1b"), own, sums, text, value};
    return item->fn(r);
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Expects a job whose view is a PreTTableIndexFilter, as the cast is unchecked. The departments
// are loaded here, before the job is executed, because "_Utvar" adds their names; a failed load is
// ignored and a number not found prints alone.
void PreparePremiumBaseJob(printtemplates::TExtKovraSes& job) {
  auto& view = static_cast<PreTTableIndexFilter&>(*job.GetFilter());
  view.Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.Departments->Load({});
  job.BeginProgress("Základna pro výpočet prémií", 60);
  for (const auto& [name, kind] :
       {std::pair{"_Utvar", 0}, {"_Utvar1", 0}, {"Y1a", 0}, {"JmenoTituly", 1}, {"_Premie", 3}, {"_Premie2", 3},
        {"_SumaPrem", 3}, {"_SumaZakl", 3}, {"_CelkPrem", 3}, {"_CelkZakl", 3}, {"_SumaPrem2", 3}, {"_SumaZakl2", 3},
        {"_CelkPrem2", 3}, {"_CelkZakl2", 3}, {"Y18b", 0}, {"Y18a", 0}, {"Y18c", 3}, {"Y19b", 0}, {"Y19a", 0},
        {"Y19c", 3}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Prémiová základna a výpočet prémií k " + CompanyParameterText("VP003"));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void RunPremiumBaseReport() {
  TPreRun& run = Run();
  run.job.reset();
  run.params.Ensure();
  // "PT113": by personal number, else by name, within the department.
  const int order = params::CompanyParams().GetOptionTableCode(13);
  // Either sort order keeps a department's employees together, which the subtotals rely on.
  run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 1, BuildPremiumBaseLayout, [] { return std::make_unique<PreTTableIndexFilter>(); }, PremiumBaseRowFilter,
      {}, order == 1 ? 2 : 7);
  PreparePremiumBaseJob(*run.job);
  (void)run.job->Execute(false);
}

void FreePremiumBaseReport() { Run().Free(); }

}  // namespace pel::reports
