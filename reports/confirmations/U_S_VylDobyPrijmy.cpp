/*
 * Builds the rows of the excluded periods report from two years of wage lists. The print function
 * loads a view that keeps only the matching day entries, puts a job over it and sets the years
 * before the job collects its rows. Collecting marks the months with entries on one scale of 24,
 * adds their neighbours and writes the rows. Incomes are read from the wage-list files separately,
 * because the view's tables do not hold them.
 */
#include "reports/confirmations/U_S_VylDobyPrijmy.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/program_settings.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// The unit owns the view; the job only borrows it, so the view outlives a
// job that fails half way and is freed with the run.
std::unique_ptr<VdpTTableIndexFilter> g_vdp_view;
TJobRun<VdpKovraSes> g_vdp;

// The wage-list slot of the day entries and of the wage items.
constexpr int kDaySlot = 3;
constexpr int kWageItemSlot = 1;
constexpr int kWageItemTable = 5008;

// Looks through every slot, not just the day entries; a missing list counts as empty.
bool HasEntryInMonths(const payrolldata::TMzlMonthTable& table, int last_month) {
  for (int m = 1; m <= last_month; ++m)
    for (int slot = 0; slot < payrolldata::kWageListSlotCount; ++slot)
      if (const payrolldata::TMzlMonthList* list = table.At(m, slot); list && list->Count() > 0) return true;
  return false;
}

std::string MonthText(int month, int year) {
  char b[40];
  std::snprintf(b, sizeof b, "%02d/%04d", month, year);
  return b;
}

}  // namespace

// The three tests share text and value, so each comparison must directly follow its own read. An
// entry with MzlTP 4, MzlKo "5" and MzlKD 3 is kept; with MzlKD 0 it is dropped, and so is one
// where a key cannot be read.
bool IsExcludedPeriodEntry(core::TObject* item, int) {
  auto* entry = dynamic_cast<payrolldata::Type_MzlPol_obj*>(item);
  if (!entry) return false;
  std::string text;
  double value = 0;
  if (!entry->GetItemByKey("MzlTP", text, value) || value != 4) return false;
  if (!entry->GetItemByKey("MzlKo", text, value) || (text != "4" && text != "5" && text != "6")) return false;
  return entry->GetItemByKey("MzlKD", text, value) && value > 0;
}

// An item without a caption is shown as its number.
std::string ExcludedPeriodCaption(int item) {
  switch (item) {
    case 4: return "úraz mimo zaměstnání";
    case 5: return "pracovní úraz";
    case 6: return "karanténa";
    default: return std::to_string(item);
  }
}

// With only index 11 marked and last 14, the result is 10, 11 and 12, so the neighbours cross the
// turn of the year. Each index is visited once, so a month between two marked ones is not
// repeated.
std::vector<int> MonthsAroundExcludedPeriods(const std::vector<bool>& excluded, int last) {
  std::vector<int> months;
  for (int m = 0; m <= last; ++m) {
    // Indexes below 0, after last or past the end of the vector count as not excluded, so the
    // neighbour tests need no checks of their own.
    const auto at = [&](int n) { return n >= 0 && n <= last && n < static_cast<int>(excluded.size()) && excluded[n]; };
    if (at(m - 1) || at(m) || at(m + 1)) months.push_back(m);
  }
  return months;
}

// Defined here so that the header needs only the forward declaration. A null stream stands for a
// year that has no file to read.
struct VdpMonthlyIncome::Streams {
  std::unique_ptr<payrolldata::TMzlPolStream> last_year, this_year;
  int item = 0;
};

VdpMonthlyIncome::VdpMonthlyIncome() : streams_(std::make_unique<Streams>()) {
  streams_->item = KnownWageSheetItem(payrolldata::WageItemNumberOfAlias("M_ZaklPojSoc"), "Potvrzení o vyloučených dobách",
                                      "M_ZaklPojSoc");
  // Without start parameters both streams stay null and Of returns zeros.
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (!sp) return;
  const auto open = [](const std::string& path) -> std::unique_ptr<payrolldata::TMzlPolStream> {
    std::error_code ec;
    if (path.empty() || !std::filesystem::exists(path, ec)) return nullptr;
    return payrolldata::TMzlPolStream::CreateForRead(path, 0);
  };
  streams_->last_year = open(sp->GetWageListFilePath(true));
  streams_->this_year = open(sp->GetWageListFilePath(false));
}

// Defaulted here and not in the header, because unique_ptr needs the complete Streams type to
// delete it.
VdpMonthlyIncome::~VdpMonthlyIncome() = default;

// The result has 24 places whatever could be read. A missing stream, a failed load, or a month
// without the item leaves its places at zero, so the caller can index it without checks but cannot
// tell a missing record from a zero income.
std::vector<std::int64_t> VdpMonthlyIncome::Of(master::Type_Kmen_obj& employee) {
  std::vector<std::int64_t> income(2 * payrolldata::kWageListMonthCount, 0);
  const auto read = [&](payrolldata::TMzlPolStream* stream, bool previous_year, int offset) {
    if (!stream) return;
    // A table of its own: the employee's tables keep what the view loaded.
    // The compact load the view made leaves the employee's way of reading
    // as it was.
    payrolldata::TMzlMonthTable table;
    auto entries = payrolldata::TExtObjectListMzlPol::Create();
    // The stream is lent to the list for this one load and detached before the result is tested,
    // so the failing path detaches it too.
    entries->UseStream(stream);
    const bool ok = entries->LoadForMaster(employee, table, {}, 1, payrolldata::kWageListMonthCount, 1, previous_year);
    entries->UseStream(nullptr);
    if (!ok) return;
    // Months count from 1 in the table and from 0 in the result: March of this year lands at 12 +
    // 3 - 1 = 14.
    for (int m = 1; m <= payrolldata::kWageListMonthCount; ++m) {
      payrolldata::TMzlMonthList* list = table.At(m, kWageItemSlot);
      payrolldata::Type_MzlPol_obj* entry = list ? payrolldata::FindWageListItem(*list, streams_->item) : nullptr;
      std::string text;
      double value = 0;
      if (entry && entry->GetItem({}, kWageItemTable, value, text, streams_->item))
        income[offset + m - 1] = core::RoundHalfEvenToInt64(value);
    }
    // The entries go before the table that points at them.
    table.Clear();
  };
  read(streams_->last_year.get(), true, 0);
  read(streams_->this_year.get(), false, payrolldata::kWageListMonthCount);
  return income;
}

std::unique_ptr<VdpKovraSes> VdpKovraSes::CreateOver(printtemplates::TLayoutBuilder builder, VdpTTableIndexFilter& view) {
  view.ResetAliases();
  return std::unique_ptr<VdpKovraSes>(new VdpKovraSes(std::move(builder), &view, false));
}

// A thirteenth period becomes December, which keeps the last index in CollectRows at 23 or below,
// inside its vectors of 24.
void VdpKovraSes::SetYears(int this_year, int processed_month) {
  year_ = this_year;
  processed_month_ = std::clamp(processed_month, 1, payrolldata::kWageListMonthCount);
}

void VdpKovraSes::CollectRows(int list) {
  tableview::TExtTableIndexFilter* view = GetFilter();
  core::TRadkySloupceSes* rows = RowTable();
  if (!view || !view->EOLKmen || !rows) return;
  constexpr int kMonths = payrolldata::kWageListMonthCount;
  // Last year's months 0..11, this year's from 12 up to the processed month.
  const int last = kMonths + processed_month_ - 1;
  // Created once for the whole run, so the files are opened once and not again for each employee.
  VdpMonthlyIncome incomes;
  const int count = view->RowCount(list);
  BeginSubProgress("Práce s daty", 0, count);
  for (int r = 0; r < count; ++r) {
    SubProgressStep(std::to_string(r + 1) + " / " + std::to_string(count), r + 1);
    master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(r, list);
    payrolldata::TKmenWageLists* tables = e ? payrolldata::WageListTablesOrNull(*e) : nullptr;
    if (!tables) continue;
    const std::string name = core::TrimSpaces(e->ItemTextByCode(2992, 0));
    // The kept entries of each month.
    std::vector<std::vector<payrolldata::Type_MzlPol_obj*>> entries(2 * kMonths);
    // Parallel to entries: the same index means the same month in both. The entries are pointers
    // borrowed from the employee's tables and are used only within this pass of the loop.
    std::vector<bool> excluded(2 * kMonths, false);
    const auto gather = [&](const payrolldata::TMzlMonthTable* table, int offset, int last_month) {
      if (!table) return;
      for (int m = 1; m <= last_month; ++m) {
        const payrolldata::TMzlMonthList* list_of_month = table->At(m, kDaySlot);
        if (!list_of_month) continue;
        for (int i = 0; i < list_of_month->Count(); ++i) {
          auto* entry = dynamic_cast<payrolldata::Type_MzlPol_obj*>(list_of_month->Items(i));
          // The padded places of a positional load are placeholders.
          if (!entry || !IsExcludedPeriodEntry(entry, i)) continue;
          entries[offset + m - 1].push_back(entry);
          excluded[offset + m - 1] = true;
        }
      }
    };
    // Last year is gathered in full, this year only up to the processed month, so no entry is
    // marked beyond last.
    gather(tables->PrevYearWageLists, 0, kMonths);
    gather(tables->WageLists, kMonths, processed_month_);
    const std::vector<int> months = MonthsAroundExcludedPeriods(excluded, last);
    // Leaves the employee out of the report before the incomes are fetched, which spares reading
    // the files for someone with nothing to show.
    if (months.empty()) continue;
    const std::vector<std::int64_t> income = incomes.Of(*e);
    for (int m : months) {
      // Turns the index back into a calendar month: 11 is December of last year, 12 is January of
      // this year.
      const std::string period = m < kMonths ? MonthText(m + 1, year_ - 1) : MonthText(m - kMonths + 1, year_);
      const std::string earned = std::to_string(income[m]);
      // The cells must follow the order in which PrepareExcludedPeriodsConfirmationJob adds its
      // columns: name, period, kind, days, income.
      const auto row = [&](const std::string& kind, const std::string& days, const std::string& amount) {
        rows->NewItem();
        rows->AddCell(name);
        rows->AddCell(period);
        rows->AddCell(kind);
        rows->AddCell(days);
        rows->AddCell(amount);
        rows->CommitItem();
      };
      if (entries[m].empty()) row("", "", earned);
      // Two entries in one month give two rows, the second with an empty income, so the same
      // amount does not appear twice.
      for (std::size_t i = 0; i < entries[m].size(); ++i)
        row(ExcludedPeriodCaption(entries[m][i]->GetListKind()), std::to_string(entries[m][i]->DayHalf(5007)),
            i == 0 ? earned : std::string());
    }
  }
  EndSubProgress();
}

// SetYears must have been called before, because collecting the rows uses the year and the
// processed month.
void PrepareExcludedPeriodsConfirmationJob(VdpKovraSes& job) {
  job.BeginProgress("Potvrzení o vyloučených dobách - příjmech", 120);
  job.AddColumnById(2992, 1);
  job.AddColumn("Obdobi", 1);
  job.AddColumn("Doba", 1);
  job.AddColumn("Dny", 1);
  job.AddColumn("Prijem", 1);
  // Comes after the columns are added, since the collected cells are matched to them by position.
  LayOutAndCollectRows(job);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void PrintExcludedPeriodsConfirmation(int) {
  FreeExcludedPeriodsConfirmation();
  g_vdp.params.Ensure();
  params::TParam& company = params::CompanyParams();
  const int processed = std::clamp<int>(company.GetMonth(), 1, payrolldata::kWageListMonthCount);
  g_vdp_view = std::make_unique<VdpTTableIndexFilter>();
  // An entry in either the full or the filtered table is enough; months after the processed one
  // are not looked at.
  const auto this_year = [processed](master::Type_Kmen_obj& e) {
    payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(e);
    return t && (HasEntryInMonths(t->full, processed) || HasEntryInMonths(t->filtered, processed));
  };
  const auto last_year = [](master::Type_Kmen_obj& e) {
    payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(e);
    return t && HasEntryInMonths(t->previous, payrolldata::kWageListMonthCount);
  };
  // The same entry test is passed for both years, so this year's and last year's lists are kept by
  // one rule.
  g_vdp_view->LoadEmployeesWithBothYears(this_year, last_year, IsExcludedPeriodEntry, IsExcludedPeriodEntry, 1,
                                         processed, 1, true, true);
  g_vdp.job = VdpKovraSes::CreateOver(BuildExcludedPeriodsConfirmationLayout, *g_vdp_view);
  // Has to precede the preparation below; with the defaults the periods would be printed for year
  // 0.
  g_vdp.job->SetYears(company.GetYear(), processed);
  PrepareExcludedPeriodsConfirmationJob(*g_vdp.job);
  (void)g_vdp.job->Execute(false);
}

void FreeExcludedPeriodsConfirmation() {
  // The job borrows the view: it goes first.
  g_vdp.job.reset();
  g_vdp_view.reset();
  g_vdp.params.Free();
}


}  // namespace pel::reports
