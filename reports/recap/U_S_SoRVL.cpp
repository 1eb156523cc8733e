/*
 * Recapitulates the employees' deductions over a range of months, by department and for the whole
 * company. RunOtherDeductionsRecap loads the employees, keeps those with a figure, sorts them and
 * hands the view to the job. PrepareOtherDeductionsJob then fills the shared state and the caption
 * procedure, has the view work out its sums and builds the layout, which reads that state. The
 * printed figures come from GetRowItemByKey, which looks them up in the table PrepareSums made for
 * the current order of rows. The run's objects stay in one file-wide holder until the next run or
 * the free procedure.
 */
#include "reports/recap/U_S_SoRVL.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/recap/WageRecap.h"

namespace pel::reports {

namespace {

namespace kmen = master::kmen;

// The sums are added up in 64 bits and narrowed here, so a total of 2147483648 stops the run with
// an error instead of wrapping to a negative figure.
std::int32_t Checked32(std::int64_t v) {
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError("Rekapitulace ostatních srážek: součet přesahuje rozsah sestavy (" + std::to_string(v) +
                           ").");
  return static_cast<std::int32_t>(v);
}

// The local type gives this slot its own LayerState instance; the TState in OtherDeductionsState
// is a different type and so a different instance.
TDeductionCaptionProc& CaptionSlot() {
  struct TState : TDeductionCaptionProc {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The deduction kinds the run loaded, for the captions.
const payrolldata::TExtObjectListUcSraz* g_kinds = nullptr;

}  // namespace

std::string OtherDeductionName(int item) { return payrolldata::DeductionVariableName(item); }

// Variant 70 prints item 46 and hides 9, 31 and 32; other variants do the reverse. Together with
// the fixed exclusions this leaves 53 printed items under variant 70 and 55 otherwise. A number
// outside 1 to 90 counts as hidden.
bool IsDeductionItemHidden(int item, int variant) {
  if (item < 1 || item > kOtherDeductionCount) return true;
  // The legal deductions, the levies, the tax, the advances and the
  // payouts have rows of their own in the payment recapitulation.
  if (item <= 8 || item == 11 || item == 15 || (item >= 17 && item <= 27) || item == 29 ||
      (item >= 48 && item <= 58) || item == 74)
    return true;
  if (variant == 70) return item == 9 || item == 31 || item == 32;
  return item == 46;
}

// Item 9 starts with "S9" and two spaces, item 46 with "S46" and one, so the texts line up in a
// fixed-width font. Without an installed procedure only the number remains.
std::string OtherDeductionCaption(int item) {
  const std::string text = CaptionSlot() ? CaptionSlot()(item) : std::string();
  return core::PadRightToWidth(" ", "S" + std::to_string(item), 3) + " " + text;
}

std::string DeductionCaptionText(int item) {
  // The installed procedure outlives a run, while FreeRun clears the pointer, so a call between
  // runs ends here with an empty text.
  if (g_kinds == nullptr) return {};
  const std::string name = core::TrimSpaces(g_kinds->GetNameOfKind(item));
  return name.empty() ? core::TrimSpaces(g_kinds->GetAbbreviationOfKind(item)) : name;
}

TDeductionCaptionProc SetDeductionCaptionProc(TDeductionCaptionProc proc) {
  return std::exchange(CaptionSlot(), std::move(proc));
}

TOtherDeductionsState& OtherDeductionsState() {
  struct TState : TOtherDeductionsState {};
  return base::CurrentAppContext().LayerState<TState>();
}

void BuildDeductionCompanyColumnNames() {
  auto& names = OtherDeductionsState().CompanyColumns;
  // Entry 0 stays unused so that the item number is the index. The "S_" prefix has to match the
  // keys made in PrepareSums, or the view would not find the company columns.
  for (int i = 1; i <= kOtherDeductionCount; ++i) names[static_cast<std::size_t>(i)] = "S_" + OtherDeductionName(i);
}

SoRVLTTableIndexFilter::SoRVLTTableIndexFilter() = default;
SoRVLTTableIndexFilter::~SoRVLTTableIndexFilter() = default;

int SoRVLTTableIndexFilter::RowCount(int list) { return EOLKmen ? EOLKmen->CountOf(list) : 0; }

// Builds one line of running sums per row. Employees with 100 and 50 in one department and 30 in
// the next give department sums 100, 150, 30 and company sums 100, 150, 180, so a department's
// last row holds its total and the list's last row the company's. This needs the employees of a
// department next to each other in the list.
void SoRVLTTableIndexFilter::PrepareSums(int list) {
  printed_.clear();
  keys_.clear();
  for (int i = 1; i <= kOtherDeductionCount; ++i)
    if (!IsDeductionItemHidden(i, Variant)) {
      const int slot = static_cast<int>(printed_.size());
      // Slots count printed items only. With 55 of them a line has 112 fields: item 9 takes fields
      // 0 and 1, item 10 takes 2 and 3, and the two totals 110 and 111.
      keys_.emplace(OtherDeductionName(i), slot * 2);
      keys_.emplace("S_" + OtherDeductionName(i), slot * 2 + 1);
      printed_.push_back(i);
    }
  keys_.emplace("_lSumaAll", -1);
  keys_.emplace("_SumaAll", -2);
  const std::size_t width = printed_.size() * 2 + 2;
  const int rows = RowCount(list);
  sums_.assign(static_cast<std::size_t>(std::max(rows, 0)) * width, 0);
  std::vector<std::int64_t> dept(printed_.size(), 0), company(printed_.size(), 0);
  std::int64_t dept_total = 0, company_total = 0;
  std::int32_t previous = 0;
  for (int r = 0; r < rows; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, list);
    // An empty record counts as department 0, adds nothing and still gets its line of sums.
    const std::int32_t department = e ? e->m().i32(kmen::UTVAR) : 0;
    if (r == 0 || department != previous) {
      std::fill(dept.begin(), dept.end(), 0);
      dept_total = 0;
    }
    previous = department;
    for (std::size_t s = 0; e != nullptr && s < printed_.size(); ++s)
      for (int m = FromMonth; m <= ToMonth; ++m) {
        const std::int32_t v = payrolldata::WageListInteger(*e, m, 2, printed_[s], {}, "MzlHo", 0);
        dept[s] += v;
        company[s] += v;
        dept_total += v;
        company_total += v;
      }
    std::int32_t* out = sums_.data() + static_cast<std::size_t>(r) * width;
    for (std::size_t s = 0; s < printed_.size(); ++s) {
      out[2 * s] = Checked32(dept[s]);
      out[2 * s + 1] = Checked32(company[s]);
    }
    out[width - 2] = Checked32(dept_total);
    out[width - 1] = Checked32(company_total);
  }
}

bool SoRVLTTableIndexFilter::GetRowItemByKey(int row, std::string_view key_in, int list, double& value,
                                             std::string& text) {
  const std::string_view key = key_in.substr(0, 50);
  value = 0;
  text.clear();
  const int rows = RowCount(list);
  // Before PrepareSums the table is empty, so no row is known and a sum column gives 0. Only the
  // size is compared, so the list must be the one the sums were made for.
  const bool known_row = row >= 0 && row < rows && sums_.size() >= static_cast<std::size_t>(rows) * (printed_.size() * 2 + 2);
  // The employee's department by its name; the sums are found by their keys below.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(const SoRVLTTableIndexFilter&, master::Type_Kmen_obj&)>({
      {"NUT02",
       [](const SoRVLTTableIndexFilter& view, master::Type_Kmen_obj& e) {
         return view.EOLNazUt ? view.EOLNazUt->NameByNumber(e.m().i32(kmen::UTVAR)) : std::string();
       }},
  });
  if (const auto* item = kItems.Find(key)) {
    master::Type_Kmen_obj* e = known_row ? EOLKmen->RecordAt(row, list) : nullptr;
    if (e != nullptr) text = item->fn(*this, *e);
    return true;
  }
  const auto it = keys_.find(key);
  if (it == keys_.end()) return TExtTableIndexFilter::GetRowItemByKey(row, key_in, list, value, text);
  std::int32_t n = 0;
  if (known_row) {
    const std::size_t width = printed_.size() * 2 + 2;
    const std::int32_t* at = sums_.data() + static_cast<std::size_t>(row) * width;
    n = it->second == -1 ? at[width - 2] : it->second == -2 ? at[width - 1] : at[it->second];
  }
  value = n;
  text = std::to_string(n);
  return true;
}

// ---- the run -------------------------------------------------------------------------

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct TRun : TJobViewRunState<printtemplates::TExtKovraSes, SoRVLTTableIndexFilter> {};

TRun g_run;

// The job was created over the view and g_kinds points into it, so both are dropped before the
// view.
void FreeRun() {
  g_run.job.reset();
  g_kinds = nullptr;
  g_run.view.reset();
  g_run.params.Free();
}

}  // namespace

// The employee has a figure of the months: a wage item, a deduction or an
// absence. Every deduction item counts, so that an employee whose month
// holds nothing but a numbered deduction is not left out of the totals.
bool OtherDeductionsRowFilter(master::Type_Kmen_obj& e, int from, int to) {
  if (e.ItemInteger("Y10d") == 3) return true;
  const auto any = [&](int slot, int n, const char* list) {
    return payrolldata::HasWageListValueInMonths(e, from, to, slot, n, {}, list, 0);
  };
  for (const char* kd : {"KD_Materska", "KD_Nemoc", "KD_OCR", "KD_UrazNeprac", "KD_UrazPrac"})
    if (any(3, payrolldata::CalendarDayItemIndex(kd), "MzlKD")) return true;
  for (int n = 1; n <= 94; ++n)
    if (any(1, n, "MzlHo")) return true;
  for (int n = 1; n <= kOtherDeductionCount; ++n)
    if (any(2, n, "MzlHo")) return true;
  return false;
}

// The order matters: variant, company column names and captions must be in place before
// BuildLayout, because the layout function gets nothing but a stream.
void PrepareOtherDeductionsJob(printtemplates::TExtKovraSes& job, SoRVLTTableIndexFilter& view) {
  TOtherDeductionsState& st = OtherDeductionsState();
  st.FromMonth = view.FromMonth;
  st.ToMonth = view.ToMonth;
  st.Variant = view.Variant;
  BuildDeductionCompanyColumnNames();
  // The layout asks for the caption of every printed item.
  g_kinds = view.EOLUcSraz.get();
  (void)SetDeductionCaptionProc(DeductionCaptionText);
  job.BeginProgress("Rekapitulace výplat - ostatní srážky", 1000);
  job.AddColumn("Y1b", 1);
  job.AddColumn("NUT02", 1);
  for (int i = 1; i <= kOtherDeductionCount; ++i)
    if (!IsDeductionItemHidden(i, view.Variant)) {
      job.AddColumn(OtherDeductionName(i), 3);
      job.AddColumn(st.CompanyColumns[static_cast<std::size_t>(i)], 3);
    }
  job.AddColumn("_lSumaAll", 3);
  job.AddColumn("_SumaAll", 3);
  // The sums belong to the rows in their present order; sorting or filtering the list after this
  // would give employees the sums of other rows.
  view.PrepareSums(view.AktIndexOL);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string year = std::to_string(view.Year);
  job.SetParameter(0, CompanyParameterText("P001"));
  // Months 3 to 3 print as "03/" and the year, months 1 to 3 as "01 - 03/" and the year.
  if (view.FromMonth == view.ToMonth)
    job.SetParameter(1, "Rekapitulace výplat (rozpis ostatních srážek) za období " + TwoDigits(view.FromMonth) + "/" + year);
  else
    job.SetParameter(1, "Rekapitulace výplat(rozpis ostatní srážek) za období " + TwoDigits(view.FromMonth) + " - " +
                            TwoDigits(view.ToMonth) + "/" + year);
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.SetParameter(4, "Celkem :");
  job.SetParameter(5, "");
  job.PublishColumnNames();
}

int RunOtherDeductionsRecap() {
  FreeRun();
  if (!WageSheetFileExists()) return 0;
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  int from = 0, to = 0;
  if (!AskRecapMonthRange(p.GetMonth(), from, to)) return 0;
  auto view = std::make_unique<SoRVLTTableIndexFilter>();
  view->FromMonth = from;
  view->ToMonth = to;
  view->Variant = p.GetParamP124();
  view->Year = p.GetYear();
  view->NaplnData_Kmen_MzlPol({}, {}, from, to, 1, false, true, true, false);
  // The view is still local here, so the throw destroys it and leaves the holder without a view or
  // a job.
  if (!view->EOLKmen) throw core::RangeError("Nejsou naplněna kmenová data zaměstnanců.");
  const int list = view->EOLKmen->CreateFilteredIndexListOf(
      [from, to](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && OtherDeductionsRowFilter(*e, from, to);
      },
      -1);
  view->AktIndexOL = view->EOLKmen->NastavAktualIndexOL(list);
  const std::uint8_t order = p.GetOptionTableCode(1);
  // Option codes 2 and 12 choose sort index 7, other codes index 2. The running sums follow the
  // order made here.
  view->EOLKmen->SortByIndex(order == 2 || order == 12 ? 7 : 2, view->AktIndexOL, false);
  view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->EOLNazUt->Load({});
  // The deduction kinds get a plain pointer to the department names, so those are created first.
  view->EOLUcSraz = std::make_unique<payrolldata::TExtObjectListUcSraz>(view->EOLNazUt.get(), 0);
  (void)view->EOLUcSraz->Load({});
  // The job is given the view by reference, so the view moves to its lasting place before the job
  // is made.
  g_run.view = std::move(view);
  g_run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildOtherDeductionsRecapLayout, *g_run.view);
  PrepareOtherDeductionsJob(*g_run.job, *g_run.view);
  (void)g_run.job->Execute(false);
  return to;
}

void FreeOtherDeductionsRecap() { FreeRun(); }


}  // namespace pel::reports
