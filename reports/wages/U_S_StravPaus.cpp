/*
 * Reports the month's meal allowances per employee, with sums by department or cost centre and for
 * the whole list. The run asks for a sort line, fills a view with the employees who have an
 * allowance in the processed month, sorts it to match, and makes the job over that view. The
 * chosen line steers several parts that must agree: the sort, the layout, the group column and the
 * point where group sums start anew. Cells are asked for by name, and row values and sums both
 * come from MealAllowanceValues.
 */
#include "reports/wages/U_S_StravPaus.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSStravPausTitle = "Příspěvek na stravné zaměstnanců";

// This state holds the view as well as the job. The view is made first and stays owned here while
// the job works on it, so it must live as long as the job.
struct TStravPausRun : TJobViewRunState<printtemplates::TExtKovraSes, TStravPausTableIndexFilter> {};
TStravPausRun& Run() { return base::CurrentAppContext().LayerState<TStravPausRun>(); }

// Shared by the row filter and the values, so an employee is listed on the same amount that is
// printed as his whole allowance.
std::int64_t WholeAllowance(master::Type_Kmen_obj& e, int month) {
  return payrolldata::WageListInteger(e, month, 1, 0, "M_PrispStravne", "MzlHo", 0);
}

std::string CostCentreKey(master::Type_Kmen_obj& e) {
  return core::PadLeftToWidth("0", std::to_string(e.m().i32(master::kmen::STREDZUCT)), 6);
}

}  // namespace

// The part within the limit is not read but worked out: a whole allowance of 2400 with 300 above
// the limit gives 2100. The order of the four values is relied on by the name tables in
// GetRowItemByKey.
std::array<std::int64_t, 4> MealAllowanceValues(master::Type_Kmen_obj& e, int month) {
  // The day items are addressed by their place in the day table.
  static const int kDays = payrolldata::WorkingDayItemIndex("pd_DnyStravne");
  const std::int64_t days = payrolldata::WageListInteger(e, month, 3, kDays, {}, "MzlPD", 0);
  const std::int64_t whole = WholeAllowance(e, month);
  const std::int64_t above = payrolldata::WageListInteger(e, month, 1, 0, "M_StravneNadZakVysi", "MzlHo", 0);
  return {days, whole - above, above, whole};
}

// The test is for an amount other than 0, so a negative allowance also lists the employee. An
// empty span of months gives false.
bool MealAllowanceRowFilter(master::Type_Kmen_obj& e, int first_month, int last_month) {
  if (e.MPPNM() <= 0 || e.LoadMarker() != 0) return false;
  for (int m = first_month; m <= last_month; ++m)
    if (WholeAllowance(e, m) != 0) return true;
  return false;
}

// Objects that are not employees come before employees and are equal among themselves, which keeps
// the order consistent. The padding makes the text comparison follow the numbers: 000009 comes
// before 000010.
int CompareByCostCentreAndName(core::TObject* a, core::TObject* b) {
  auto* x = dynamic_cast<master::Type_Kmen_obj*>(a);
  auto* y = dynamic_cast<master::Type_Kmen_obj*>(b);
  if (!x || !y) return x ? 1 : (y ? -1 : 0);
  const std::string kx = CostCentreKey(*x), ky = CostCentreKey(*y);
  if (kx != ky) return kx < ky ? -1 : 1;
  return core::SharedCzechCollator().compare(core::TrimSpaces(x->FullName(false)), core::TrimSpaces(y->FullName(false)));
}

TStravPausTableIndexFilter::TStravPausTableIndexFilter() = default;
TStravPausTableIndexFilter::~TStravPausTableIndexFilter() = default;

// The position of a name in its table is the index of its value, and 4 means not found.
// "_SumaCastkaNZVUtvar" is at 2 in kGroup, so it gives the group's sum of the part above the
// limit. The three tables must keep the order of MealAllowanceValues.
bool TStravPausTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                                 std::string& text) {
  key = key.substr(0, 50);
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  static constexpr std::string_view kOwn[] = {"pd_DnyStravne", "xPriplStravneZaklad", "M_StravneNadZakVysi",
                                              "M_PrispStravne"};
  static constexpr std::string_view kGroup[] = {"_SumaPocetDnuUtvar", "_SumaCastkaUtvar", "_SumaCastkaNZVUtvar",
                                                "_SumaCastkaUtvarCelkem"};
  static constexpr std::string_view kTotal[] = {"_SumaPocetDnuCelkem", "_SumaCastka", "_SumaCastkaNZVCelkem",
                                                "_SumaCastkaCelkem"};
  const auto find = [key](const std::string_view(&keys)[4]) {
    return static_cast<int>(std::find(std::begin(keys), std::end(keys), key) - std::begin(keys));
  };
  const int own = find(kOwn), group = find(kGroup), total = find(kTotal);
  // A row without a record goes to the base class, as do names found in none of the tables.
  if (!e || (own == 4 && group == 4 && total == 4))
    return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  value = 0;
  text.clear();
  const auto whole = [&](double v) {
    value = v;
    text = std::to_string(static_cast<std::int64_t>(v));
    return true;
  };
  if (own < 4) {
    const std::array<std::int64_t, 4> v = MealAllowanceValues(*e, Month);
    // A day count of 0 leaves its cell empty.
    if (own == 0 && v[0] == 0) return true;
    return whole(static_cast<double>(v[static_cast<std::size_t>(own)]));
  }
  // Sort line 1 has no groups and so no group sums.
  if (group < 4 && SortLine == 1) return true;
  const bool by_cost_centre = SortLine >= 4;
  // For a row the callback gives its four values and whether a new group starts there: at the
  // first row, at or after a missing record, or where the number differs from the row before.
  // Departments 10, 10, 20 start groups at rows 0 and 2. The list must therefore be sorted by the
  // same number, or one group would break into several.
  const auto& sums = sums_.At(row, list, RowCount(list), [&](int r) {
    master::Type_Kmen_obj* k = EOLKmen->RecordAt(r, list);
    master::Type_Kmen_obj* before = r > 0 ? EOLKmen->RecordAt(r - 1, list) : nullptr;
    TRunningSums<4>::TValues values{};
    if (k) {
      const std::array<std::int64_t, 4> v = MealAllowanceValues(*k, Month);
      for (std::size_t i = 0; i < 4; ++i) values[i] = static_cast<double>(v[i]);
    }
    const auto number = [by_cost_centre](master::Type_Kmen_obj& x) {
      return by_cost_centre ? x.m().i32(master::kmen::STREDZUCT) : x.ItemInteger("Y1b");
    };
    return std::pair{values, !k || !before || number(*k) != number(*before)};
  });
  // One of the two indexes is below 4 here, because the cases of no match and of an own value have
  // already returned.
  return whole(group < 4 ? sums.group[static_cast<std::size_t>(group)] : sums.total[static_cast<std::size_t>(total)]);
}

void PrepareMealAllowanceJob(printtemplates::TExtKovraSes& job) {
  auto& view = static_cast<TStravPausTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSStravPausTitle, 100);
  job.AddColumn(view.SortLine >= 4 ? "Y59b" : "Y1b", 0);
  for (const auto& [name, kind] :
       {std::pair{"Y1a", 0}, {"JmenoTituly", 1}, {"pd_DnyStravne", 1}, {"xPriplStravneZaklad", 3},
        {"M_StravneNadZakVysi", 3}, {"M_PrispStravne", 3}, {"_SumaPocetDnuUtvar", 3}, {"_SumaCastkaUtvar", 3},
        {"_SumaCastkaNZVUtvar", 3}, {"_SumaCastkaUtvarCelkem", 3}, {"_SumaPocetDnuCelkem", 3}, {"_SumaCastka", 3},
        {"_SumaCastkaNZVCelkem", 3}, {"_SumaCastkaCelkem", 3}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, "Příspěvek na stravné zaměstnanců za období " + CompanyParameterText("VP001"));
  job.PublishColumnNames();
}

void FreeMealAllowanceReport() { Run().Free(); }

void RunMealAllowanceReport() {
  FreeMealAllowanceReport();
  TStravPausRun& run = Run();
  run.params.Ensure();
  const int line = ChooseSortOrder({"1 - Jméno", "2 - Útvar + Jméno", "3 - Útvar + Jméno - stránkovat za útvar",
                                    "4 - Nákladové středisko + Jméno",
                                    "5 - Nákladové středisko + Jméno - stránkovat za útvar"});
  // A number outside 1 to 5 ends the run with a message, before a view is made.
  if (line < 1 || line > 5) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  const int month = std::clamp<int>(params::CompanyParams().GetMonth(), 1, 12);
  run.view = std::make_unique<TStravPausTableIndexFilter>();
  TStravPausTableIndexFilter& view = *run.view;
  // Both fields are set before the job is prepared, because the column choice and the cell values
  // depend on them.
  view.SortLine = line;
  view.Month = month;
  view.NaplnData_Kmen_MzlPol([month](master::Type_Kmen_obj& e) { return MealAllowanceRowFilter(e, month, month); },
                             {}, month, month, 1, true, false, false, false);
  if (!view.EOLKmen) return;
  if (line == 1)
    view.EOLKmen->SortByIndex(5, view.AktIndexOL, false);
  else if (line <= 3)
    view.EOLKmen->SortByIndex(7, view.AktIndexOL, false);
  else
    view.EOLKmen->SortWithCompare(CompareByCostCentreAndName, view.AktIndexOL, false);
  // The line is captured by value, so the layout function stays valid after this function returns.
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(
      [line](std::ostream& out) { BuildMealAllowanceLayout(out, line); }, view);
  PrepareMealAllowanceJob(*run.job);
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
