/*
 * Prints the working-time account report, one row per employee and month with running sums per
 * employee. A run works out the range of months, loads the employees whose account is in force,
 * lets the user choose among them and only then collects the rows, which the view hands to the
 * print job key by key. The view, the job and the paging choice live in a run state kept by the
 * application context, where the layout builder can read the paging.
 */
#include "reports/timeholiday/U_S_KPDM.h"

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

// Limits the start of the range only when the processed period is not earlier than this itself.
constexpr core::TYPOBDOBI kAccountRulesFrom{2, 2024};

// The year decides first: 12/2023 comes before 2/2024 although its month number is higher.
bool Before(core::TYPOBDOBI a, core::TYPOBDOBI b) { return a.ROK != b.ROK ? a.ROK < b.ROK : a.MES < b.MES; }

double Hours(master::Type_Kmen_obj& e, int month, int item) {
  return payrolldata::WageListValue(e, month, 0, item, {}, "MzlHo", 0);
}

std::string SKPDMFixed(int width, double v) { return core::TrimSpaces(core::FormatRealFixed(width, 2, false, v)); }

// paging has to be set before the layout is built, as the layout builder reads it through
// WorkingTimeAccountPaging.
struct TKpdRun : TJobViewRunState<printtemplates::TExtKovraSes, TKPDMTableIndexFilter> {
  bool paging = false;
};
TKpdRun& Run() { return base::CurrentAppContext().LayerState<TKpdRun>(); }

}  // namespace

// For a processed period of 6/2024 and a start that falls in 2023, the start moves up to 2/2024.
// For 1/2024 it stays as computed, because that period itself lies before the limit.
TKpdRange KpdReportRange(core::TYPOBDOBI processing, int balancing_months) {
  TKpdRange r;
  r.end = processing;
  r.start = core::SubPeriods(balancing_months, processing);
  if (!Before(processing, kAccountRulesFrom) && Before(r.start, kAccountRulesFrom)) r.start = kAccountRulesFrom;
  return r;
}

// For 2024, an account from March 2022 to September 2024 gives months 1 to 9.
std::pair<int, int> KpdAccountMonths(int year, core::TYPDATUM start, core::TYPDATUM end) {
  return {year > start.ROK ? 1 : start.MES, year < end.ROK ? 12 : end.MES};
}

// Intersects the two spans of months: an account of 3 to 9 and a range of 5 to 12 share 5 to 9 and
// qualify. The check on from rejects the case where neither side supplies a real month.
bool KpdQualifies(std::pair<int, int> account, const TKpdRange& range) {
  const int from = std::max(account.first, range.FromMonth());
  const int to = std::min(account.second, range.ToMonth());
  return from <= to && from >= 1;
}

bool KpdAccountInForce(core::TYPDATUM start, core::TYPDATUM end, core::TYPOBDOBI processing, int balancing_months) {
  if (balancing_months == 0 || start.ROK == 0) return false;
  // Packs a date into one number that sorts by time: 15 June 2024 becomes 20240615.
  const auto key = [](int year, int month, int day) { return (year * 100 + month) * 100 + day; };
  // Day 31 serves for every month, because the number is only compared and no real day of the
  // month exceeds it.
  const int period_first = key(processing.ROK, processing.MES, 1), period_last = key(processing.ROK, processing.MES, 31);
  if (key(start.ROK, start.MES, start.DEN) > period_last) return false;
  return end.ROK == 0 || key(end.ROK, end.MES, end.DEN) >= period_first;
}

// The order of hours is fixed by the column keys: hours[0] is shown as _M3 and hours[6] as _M9.
// Moving an entry moves it to another printed column.
TKpdMonth KpdMonthValues(master::Type_Kmen_obj& e, int month) {
  TKpdMonth v;
  v.fixed = payrolldata::WageListInteger(e, month, 1, 158, {}, "MzlHo", 0);
  v.attained = payrolldata::WageListInteger(e, month, 1, 135, {}, "MzlHo", 0);
  v.hours[0] = Hours(e, month, 36);
  v.hours[1] = Hours(e, month, 9);
  for (int i = 1; i <= 6; ++i) v.hours[2] += Hours(e, month, i);
  for (int i : {7, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 37, 38, 48, 64, 66}) v.hours[3] += Hours(e, month, i);
  // Paid holidays count as an obstacle for temporary workers only.
  if (payrolldata::WageListInteger(e, month, 3, 26, {}, "MzlKD", 0) == 1) v.hours[3] += Hours(e, month, 42);
  v.hours[4] = Hours(e, month, 61);
  v.hours[5] = Hours(e, month, 63);
  // The difference of the two funds: 168 against 160 gives 8, and the result may be negative.
  v.hours[6] = v.hours[4] - v.hours[5];
  return v;
}

TKPDMTableIndexFilter::TKPDMTableIndexFilter() = default;
TKPDMTableIndexFilter::~TKPDMTableIndexFilter() = default;

// Replaces the earlier rows. Each row keeps a plain pointer to a record of EOLKmen, so the rows
// have to be collected again once that list is reloaded.
void TKPDMTableIndexFilter::CollectKpdRows(const TKpdRange& range, int year, int list) {
  rows_.clear();
  if (!EOLKmen) return;
  // The base class's count of employees is needed here; this class's own RowCount returns the
  // collected rows, which were just cleared.
  const int count = TExtTableIndexFilter::RowCount(list);
  std::int32_t previous_number = 0;
  bool any = false;
  TKpdMonth sums;
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, list);
    if (!e) continue;
    const auto account = KpdAccountMonths(year, e->ItemDate("Y30a", true), e->ItemDate("Y30b", true));
    if (!KpdQualifies(account, range)) continue;
    const std::int32_t number = e->ItemInteger("Y1a");
    for (int m = range.FromMonth(); m <= range.ToMonth(); ++m) {
      const TKpdMonth v = KpdMonthValues(*e, m);
      // A month with neither a fixed nor an attained wage gets no row, and its hours do not enter
      // the running sums.
      if (v.fixed == 0 && v.attained == 0) continue;
      TRow row;
      row.employee = e;
      row.month = m;
      row.values = v;
      // Two employees of one personal number in a row are one employee.
      if (!any || number != previous_number) {
        // Set on the first month that is kept, not the first of the range, so the heading still
        // appears when earlier months were skipped. any covers the very first row, whose number
        // could equal the initial 0.
        row.first = true;
        sums = {};
        previous_number = number;
        any = true;
      }
      sums.fixed += v.fixed;
      sums.attained += v.attained;
      for (std::size_t i = 0; i < v.hours.size(); ++i) sums.hours[i] += v.hours[i];
      // Copied after this month was added, so the employee's last row holds the full sums.
      row.sums = sums;
      rows_.push_back(row);
    }
  }
}

// Counts employee months, whatever list is asked for.
int TKPDMTableIndexFilter::RowCount(int) { return static_cast<int>(rows_.size()); }

bool TKPDMTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  text.clear();
  value = 0;
  if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
  const TRow& r = rows_[static_cast<std::size_t>(row)];
  master::Type_Kmen_obj& e = *r.employee;
  struct Line {
    const TRow& row;
    master::Type_Kmen_obj& e;
    std::string& text;
    // The employee's heading stands on the first line of the employee only.
    void First(std::string t) const {
      if (row.first) text = std::move(t);
    }
  };
  // Searched before the _M and _S prefixes below, which matters for _Mesic, as it starts with _M
  // too.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Line&)>({
      {"_Utvar", [](const Line& l) { l.First("Útvar: " + std::to_string(l.e.ItemInteger("Y1b"))); }},
      {"_OsCisText", [](const Line& l) { l.First("OsČís: " + std::to_string(l.e.ItemInteger("Y1a"))); }},
      {"_OsCis", [](const Line& l) { l.text = std::to_string(l.e.ItemInteger("Y1a")); }},
      {"_Jmeno", [](const Line& l) { l.First(core::TrimSpaces(l.e.ItemText("JmenoTituly"))); }},
      {"_KontoPD",
       [](const Line& l) {
         l.First("Konto PD od:  " + core::DateToDotText(l.e.ItemDate("Y30a", true)) + "    do:  " +
                 core::DateToDotText(l.e.ItemDate("Y30b", true)));
       }},
      {"_Mesic", [](const Line& l) { l.text = std::to_string(l.row.month); }},
  });
  if (const auto* item = kItems.Find(key)) {
    item->fn({r, e, text});
    return true;
  }
  // The month's values "_M1" to "_M9" and their running sums "_S1" to "_S9".
  if (key.starts_with("_M") || key.starts_with("_S")) {
    const bool sum = key.starts_with("_S");
    const TKpdMonth& v = sum ? r.sums : r.values;
    // Only a three-character key gives a column number: _M4 gives 4, while a longer key gives 0
    // and goes to the base class.
    const int n = key.size() == 3 ? key[2] - '0' : 0;
    if (n == 1 || n == 2) {
      const std::int32_t i = n == 1 ? v.fixed : v.attained;
      value = i;
      text = std::to_string(i);
    } else if (n >= 3 && n <= 9) {
      // _M3 reads hours[0] and _S9 reads hours[6]; columns 1 and 2 are the whole-number wages
      // handled above.
      value = v.hours[static_cast<std::size_t>(n - 3)];
      text = SKPDMFixed(sum ? 8 : 6, value);
    } else {
      return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
    }
  } else {
    return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  }
  return true;
}

void SetWorkingTimeAccountPaging(bool per_employee) { Run().paging = per_employee; }

namespace {
const char* const kSKPDMColumns[] = {"_Utvar", "_OsCisText", "_OsCis", "_Jmeno", "_KontoPD", "_Mesic"};
}

void PrepareWorkingTimeAccountJob(printtemplates::TExtKovraSes& job) {
  // Columns are added before the layout is built, and the column names are published last.
  job.BeginProgress("KontoPD - účet Mzdy, účet Pracovní doby", 60);
  for (const char* c : kSKPDMColumns) job.AddColumn(c, 1);
  for (int n = 1; n <= 9; ++n) job.AddColumn("_M" + std::to_string(n), 3);
  for (int n = 1; n <= 9; ++n) job.AddColumn("_S" + std::to_string(n), 3);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, "Konto pracovní doby - účet mzdy a pracovní doby");
  job.PublishColumnNames();
}

void FreeWorkingTimeAccount() { Run().Free(); }

void RunWorkingTimeAccount() {
  // Drops what the previous run left behind, since a finished run keeps its view and job in the
  // shared state.
  FreeWorkingTimeAccount();
  TKpdRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // The report needs the computed month, so it stops here before asking for or loading anything.
  if (!p.IsStateOut()) {
    (void)core::InformOk("Info", "Sestavu nelze spustit ve stavu IN, pouze OUT");
    return;
  }
  const int line = ChooseSortOrder({"1 - Stránkovat po zaměstnancích", "2 - Nestránkovat"});
  if (line != 1 && line != 2) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno stránkování");
    return;
  }
  run.paging = line == 1;
  const TKpdRange range = KpdReportRange(p.GetPeriod(), p.ItemInteger("P919"));
  run.view = std::make_unique<TKPDMTableIndexFilter>();
  TKPDMTableIndexFilter& view = *run.view;
  // The range may cross a year end and start with the higher month number: from month 11 to month
  // 2 the load begins at 2. The lower bound keeps it at 1 or above.
  const int load_from = std::max(1, std::min(range.FromMonth(), range.ToMonth()));
  const core::TYPOBDOBI processing = p.GetPeriod();
  const int balancing = p.ItemInteger("P919");
  view.NaplnData_Kmen_MzlPol(
      [processing, balancing](master::Type_Kmen_obj& e) {
        return KpdAccountInForce(e.ItemDate("Y30a", true), e.ItemDate("Y30b", true), processing, balancing);
      },
      {}, load_from, range.ToMonth(), 1, false, false, false, false);
  if (!view.EOLKmen) return;
  // Department, then name.
  view.EOLKmen->SortByIndex(7, -1, false);
  if (!SelectReportEmployees(view, "W14T")) return;
  // Has to come after the employee choice, because the rows are taken from the list that is
  // current in the view at this point.
  view.CollectKpdRows(range, p.GetYear(), view.AktIndexOL);
  if (view.Rows().empty()) {
    core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
    return;
  }
  // Created only once rows exist, so an empty choice ends with the message above and not with an
  // empty print.
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildWorkingTimeAccountLayout, view);
  PrepareWorkingTimeAccountJob(*run.job);
  (void)run.job->Execute(false);
}

bool WorkingTimeAccountPaging() { return Run().paging; }

}  // namespace pel::reports
