/*
 * Prints what employees were paid over a month range, one row each, with group and organisation
 * sums beside the employee's own values. RunPaidWagesReport asks for months and sorting, fills and
 * sorts the view's employee list, then calls PreparePaidWagesJob, which sets up the columns and
 * has CollectPaidWageRows write the rows. The amounts come from PaidWageMonthValues, month by
 * month. The view's flags and months must be set and its list sorted before rows are collected,
 * because a group ends where neighbouring rows differ. The job stays in the application context's
 * run state until the next run or FreePaidWagesReport.
 */
#include "reports/wages/U_S_Vyp.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/RunningSums.h"

namespace pel::reports {

namespace {

constexpr const char* kSVypReport = "Přehled vyplacených mezd zaměstnanců";

// The order follows the indexes of TPaidWageValues, so the fourth name, "_Dan", takes index 3.
// PreparePaidWagesJob turns each name into three columns with the suffixes "", "Celk" and "Zav".
constexpr std::array<const char*, kPaidWageValueCount> kValueColumns = {
    "_HrMzda", "_Odvody", "_HrMzdaOdv", "_Dan", "_SocPoj", "_Zdrpoj", "_NezdPrij", "_NahrNP", "_DanBonus", "_CistPrij"};

// The wage items of the gross wage, by number.
const std::vector<int>& GrossWageItems() {
  static const std::vector<int> items = [] {
    std::vector<int> v;
    const auto range = [&v](int from, int to) {
      for (int n = from; n <= to; ++n) v.push_back(n);
    };
    // Both bounds are inclusive. The numbers left out between 10 and 82 (18, 71 to 73 and 77) are
    // in kUntaxedItems; an item in both lists would count twice in the net income.
    range(10, 17);
    range(19, 70);
    range(74, 76);
    range(78, 82);
    for (int n : {90, 93, 99, 132}) v.push_back(n);
    return v;
  }();
  return items;
}
constexpr int kUntaxedItems[] = {18, 71, 72, 73, 77, 83, 91, 92};

// The numbers come from three tables and fit only their own reader: wage items go with Wage, tax,
// social and health with Deduction, and concurrent_days with section 3 of the wage list.
struct TNamedItems {
  int concurrent_compensation, sick_pay, other_concurrent, bonus, bonus_correction;
  int tax[6];
  int social, health;
  int concurrent_days;
};

// The named items looked up once; a name the tables do not know stops the
// report rather than reading as a zero.
const TNamedItems& Named() {
  // Filled on the first call and kept until the program ends, so later calls need no name lookups.
  // If the initialiser throws, the next call runs it again.
  static const TNamedItems n = [] {
    const auto wage = [](const char* name) {
      return KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(name), kSVypReport, name);
    };
    const auto deduction = [](const char* name) {
      return KnownWageSheetItem(payrolldata::DeductionVariableIndex(name), kSVypReport, name);
    };
    TNamedItems t{};
    t.concurrent_compensation = wage("M_NahradySoubeh");
    t.sick_pay = wage("M_NahrNPVZakVysi");
    t.other_concurrent = wage("M_OstPrijemSoubEH");
    t.bonus = wage("M_DanBonus");
    t.bonus_correction = wage("M_OpravaDanBon");
    const char* const tax[] = {"S_DanZeMzdy", "S_DanZvlSaz", "S_Srz46", "S_Srz48", "S_Srz49", "S_VratkaDane"};
    // The bound must match both the name list above and the size of TNamedItems::tax.
    for (int i = 0; i < 6; ++i) t.tax[i] = deduction(tax[i]);
    t.social = deduction("S_SocPoj");
    t.health = deduction("S_ZdrPoj");
    t.concurrent_days = KnownWageSheetItem(payrolldata::CalendarDayItemIndex("KD_Soubeh"), kSVypReport, "KD_Soubeh");
    return t;
  }();
  return n;
}

// Reads section 1 of the wage list, while Deduction reads section 2. An item number passed to the
// wrong one of the two would silently address another item.
std::int64_t Wage(master::Type_Kmen_obj& e, int month, int item) {
  return payrolldata::WageListInteger(e, month, 1, item, {}, "MzlHo", 0);
}
std::int64_t Deduction(master::Type_Kmen_obj& e, int month, int item) {
  return payrolldata::WageListInteger(e, month, 2, item, {}, "MzlHo", 0);
}

std::string Value10(std::int64_t v) { return core::FormatRealFixed(10, 0, false, static_cast<double>(v)); }

struct TVypRun : TJobRunState {
  int first = 1, last = 1;
};
// The state belongs to the current application context, so a run and a later FreePaidWagesReport
// reach the same job only under the same context.
TVypRun& Run() { return base::CurrentAppContext().LayerState<TVypRun>(); }

}  // namespace

// Indexes 1 and 2 stay zero from the initialiser. The net at index 9 is calculated, not read:
// gross 30000, untaxed 500, tax 2000, social 2100 and health 1350 give 30000 + 500 - 2000 - 2100 -
// 1350 = 25050.
TPaidWageValues PaidWageMonthValues(master::Type_Kmen_obj& e, int month) {
  const TNamedItems& n = Named();
  TPaidWageValues v{};
  for (int item : GrossWageItems()) v[0] += Wage(e, month, item);
  for (int item : n.tax) v[3] += Deduction(e, month, item);
  v[4] = Deduction(e, month, n.social);
  v[5] = Deduction(e, month, n.health);
  v[6] = Wage(e, month, n.concurrent_compensation);
  for (int item : kUntaxedItems) v[6] += Wage(e, month, item);
  v[7] = Wage(e, month, n.sick_pay) + Wage(e, month, n.other_concurrent);
  v[8] = Wage(e, month, n.bonus) + Wage(e, month, n.bonus_correction);
  v[9] = v[0] + v[6] + v[7] + v[8] - v[3] - v[4] - v[5];
  return v;
}

// One month without concurrent days is enough: counts of 31, 0 and 31 for months 3 to 5 accept the
// employee at month 4. The sums later cover the whole range, not just that month. If first_month
// is after last_month, nobody is accepted.
bool AcceptPaidWagesEmployee(master::Type_Kmen_obj& e, int first_month, int last_month) {
  if (e.LoadMarker() != 0 || e.MPPNM() == 0) return false;
  const int item = Named().concurrent_days;
  for (int m = first_month; m <= last_month; ++m)
    if (payrolldata::WageListValue(e, m, 3, item, {}, "MzlKD", 0) <= 0) return true;
  return false;
}

// by_name is tested first because the sort by name sets ByCostCentre too, and the title must then
// speak of names.
std::string PaidWagesTitle(bool by_name, bool by_cost_centre, int first_month, int last_month, int year) {
  std::string t = std::string(kSVypReport) + " " +
                  (by_name ? "Příjmení a jména" : by_cost_centre ? "dle středisek" : "dle místa výplaty");
  char b[48];
  if (first_month == last_month)
    std::snprintf(b, sizeof b, " za měsíc  %02d/%d", first_month, year);
  else
    std::snprintf(b, sizeof b, " za období  %02d - %02d/%d", first_month, last_month, year);
  return t + b;
}

int PaidWagesSortNumber(int line) {
  constexpr int kSorts[] = {7, 2, 12, 11, 5};
  return line >= 1 && line <= 5 ? kSorts[line - 1] : 0;
}

bool VyplMzdTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                               std::string& text) {
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Works in two passes: the first gathers values and group numbers for the whole list, the second
// writes rows while the running sums look them up by index. Without a loaded list it returns 0,
// which the caller reports as no matching employee.
int CollectPaidWageRows(printtemplates::TExtKovraSes& job, VyplMzdTTableIndexFilter& view) {
  if (!view.EOLKmen) return 0;
  const int list = view.AktIndexOL;
  const int count = view.EOLKmen->CountOf(list);
  // Sorting by name also takes Y1b for the group text, although the sums are then not split by it.
  const char* group_item = view.ByCostCentre || view.ByName ? "Y1b" : "Y7a";
  // Each employee's values once; the group and organisation sums run over
  // every employee of the sorted list, listed or not.
  std::vector<TRunningSums<kPaidWageValueCount>::TValues> values(static_cast<std::size_t>(count));
  std::vector<std::int64_t> groups(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
    // A missing record keeps its zeros in both vectors, so the indexes still line up with the
    // list.
    if (!e) continue;
    auto& v = values[static_cast<std::size_t>(i)];
    for (int m = view.FirstMonth; m <= view.LastMonth; ++m) {
      const TPaidWageValues month = PaidWageMonthValues(*e, m);
      for (int k = 0; k < kPaidWageValueCount; ++k) v[static_cast<std::size_t>(k)] += static_cast<double>(month[k]);
    }
    groups[static_cast<std::size_t>(i)] = e->ItemInteger(group_item);
  }
  TRunningSums<kPaidWageValueCount> sums;
  const auto facts = [&](int r) {
    const auto at = static_cast<std::size_t>(r);
    // Groups 100, 100, 200 restart the group sum at row 2 only. This relies on the list being
    // sorted by the group; sorted by name it never restarts. The test r > 0 guards the access to
    // at - 1.
    const bool restart = !view.ByName && r > 0 && groups[at] != groups[at - 1];
    return std::pair{values[at], restart};
  };
  core::TRadkySloupceSes& rows = *job.RowTable();
  view.EOLKmen->ProgressBegin("Práce s daty", 0, count);
  int listed = 0;
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
    const auto& own = values[static_cast<std::size_t>(i)];
    // Asked for before the row is tested, so an employee who is not listed still takes part in the
    // sums.
    const auto& at = sums.At(i, list, count, facts);
    // Only a net income that rounds to zero drops the row; a negative one is listed.
    if (e && core::RoundHalfAwayToInt64(own[9]) != 0) {
      rows.NewItem();
      const std::int64_t group = groups[static_cast<std::size_t>(i)];
      std::string group_text = core::PadLeftToWidth(" ", std::to_string(group), 6);
      if (view.EOLNazUt && view.EOLNazUt->FindByNumber(static_cast<std::int32_t>(group)))
        group_text += "  " + view.EOLNazUt->NameByNumber(static_cast<std::int32_t>(group));
      // The cells must follow the AddColumn order of PreparePaidWagesJob: the group text, four
      // employee items, 3 x 10 values and the closing "0" for "_JmenoIndex", 36 in all.
      rows.AddCell(group_text);
      for (const char* k : {"Y1b", "Y7a", "Y1a", "JmenoTituly"}) rows.AddCell(e->ItemText(k));
      for (const auto* set : {&own, &at.group, &at.total})
        for (double v : *set) rows.AddCell(Value10(core::RoundHalfAwayToInt64(v)));
      rows.AddCell("0");
      rows.CommitItem();
      ++listed;
    }
    view.EOLKmen->ProgressStep(std::to_string(i) + " / " + std::to_string(count), i);
  }
  view.EOLKmen->ProgressEnd();
  return listed;
}

// The order of steps matters: the layout flags are set before BuildLayout, and BuildRowTable comes
// before CollectPaidWageRows, which dereferences the row table.
int PreparePaidWagesJob(printtemplates::TExtKovraSes& job, VyplMzdTTableIndexFilter& view, int year) {
  SetPaidWagesLayoutFlags(view.ByCostCentre, view.ByName);
  job.BeginProgress(kSVypReport, 50);
  // The names are compared as string_view because == on two const char* would compare addresses.
  for (const char* c : {"_UtvarNaz", "Y1b", "Y7a", "Y1a", "JmenoTituly"})
    job.AddColumn(c, std::string_view(c) == "_UtvarNaz" || std::string_view(c) == "JmenoTituly" ? 1 : 0);
  // All ten plain columns come first, then the ten "Celk" and the ten "Zav". They receive the own
  // values, the group sums and the organisation sums in that order.
  for (const char* suffix : {"", "Celk", "Zav"})
    for (const char* c : kValueColumns) job.AddColumn(std::string(c) + suffix, 0);
  job.AddColumn("_JmenoIndex", 0);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  const int rows = CollectPaidWageRows(job, view);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, PaidWagesTitle(view.ByName, view.ByCostCentre, view.FirstMonth, view.LastMonth, year));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
  return rows;
}

void RunPaidWagesReport() {
  TVypRun& run = Run();
  // The previous job is dropped before the questions, so a cancelled run leaves no old report
  // behind.
  run.job.reset();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  int first = p.GetMonth(), last = first;
  if (!AskReportMonths(p.GetMonth(), first, last)) return;
  const int sort = PaidWagesSortNumber(
      ChooseSortOrder({"1 - Útvar + Příjmení a jméno", "2 - Útvar + Osobní číslo", "3 - Výplatní místo + Příjmení a jméno",
                       "4 - Výplatní místo + Osobní číslo", "5 - Příjmení a jména"}));
  if (sort == 0) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  run.first = first;
  run.last = last;
  run.job = printtemplates::TExtKovraSes::CreateForTable([] { return std::make_unique<VyplMzdTTableIndexFilter>(); },
                                                         BuildPaidWagesLayout);
  // The cast holds because the factory passed to CreateForTable makes exactly this type.
  auto& view = static_cast<VyplMzdTTableIndexFilter&>(*run.job->GetFilter());
  view.FirstMonth = first;
  view.LastMonth = last;
  view.ByCostCentre = sort == 2 || sort == 5 || sort == 7;
  view.ByName = sort == 5;
  view.NaplnData_Kmen_MzlPol(
      [first, last](master::Type_Kmen_obj& e) { return AcceptPaidWagesEmployee(e, first, last); }, {}, first, last,
      1, true, true, true, true);
  // Must come before PreparePaidWagesJob, whose group sums depend on this order.
  if (view.EOLKmen) view.EOLKmen->SortByIndex(sort, view.AktIndexOL, true);
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  if (PreparePaidWagesJob(*run.job, view, p.GetYear()) == 0) {
    (void)core::InformOk("Informace", "Sestavě nevyhovuje ani jeden zaměstnanec");
    return;
  }
  (void)run.job->Execute(false);
}

void FreePaidWagesReport() { Run().Free(); }

}  // namespace pel::reports
