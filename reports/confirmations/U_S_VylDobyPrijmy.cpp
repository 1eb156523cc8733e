#include "reports/confirmations/U_S_VylDobyPrijmy.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "payrolldata/wagelist/U_KmenMzl.h"
#include "payrolldata/wagelist/U_MzlPol.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// The unit owns the view; the job only borrows it, so the view outlives a
// job that fails half way and is freed with the run.
std::unique_ptr<VdpTTableIndexFilter> g_vdp_view;
std::unique_ptr<VdpKovraSes> g_vdp_job;
TReportCompanyParams g_vdp_params;

// The wage-list slot of the day entries.
constexpr int kDaySlot = 3;

bool HasEntryInMonths(const payrolldata::TMzlMonthTable& table, int last_month) {
  for (int m = 1; m <= last_month; ++m)
    for (int slot = 0; slot < payrolldata::kWageListSlotCount; ++slot)
      if (const payrolldata::TMzlMonthList* list = table.At(m, slot); list && list->Count() > 0) return true;
  return false;
}

std::string MonthText(int month, int year) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d/%04d", month, year);
  return b;
}

}  // namespace

bool IsExcludedPeriodEntry(core::TObject* item, int) {
  auto* entry = dynamic_cast<payrolldata::Type_MzlPol_obj*>(item);
  if (!entry) return false;
  std::string text;
  double value = 0;
  if (!entry->GetItemByKey("MzlTP", text, value) || value != 4) return false;
  if (!entry->GetItemByKey("MzlKo", text, value) || (text != "4" && text != "5" && text != "6")) return false;
  return entry->GetItemByKey("MzlKD", text, value) && value > 0;
}

std::string ExcludedPeriodCaption(int item) {
  switch (item) {
    case 4: return "úraz mimo zaměstnání";
    case 5: return "pracovní úraz";
    case 6: return "karanténa";
    default: return std::to_string(item);
  }
}

std::unique_ptr<VdpKovraSes> VdpKovraSes::CreateOver(printtemplates::TLayoutBuilder builder, VdpTTableIndexFilter& view) {
  view.ResetAliases();
  return std::unique_ptr<VdpKovraSes>(new VdpKovraSes(std::move(builder), &view, false));
}

void VdpKovraSes::SetYears(int this_year, int processed_month) {
  year_ = this_year;
  processed_month_ = std::clamp(processed_month, 1, payrolldata::kWageListMonthCount);
}

void VdpKovraSes::CollectRows(int list) {
  tableview::TExtTableIndexFilter* view = GetFilter();
  core::TRadkySloupceSes* rows = RowTable();
  if (!view || !view->EOLKmen || !rows) return;
  const int count = view->RowCount(list);
  BeginSubProgress("Práce s daty", 0, count);
  for (int r = 0; r < count; ++r) {
    SubProgressStep(std::to_string(r + 1) + " / " + std::to_string(count), r + 1);
    master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(r, list);
    payrolldata::TKmenWageLists* tables = e ? payrolldata::WageListTablesOrNull(*e) : nullptr;
    if (!tables) continue;
    const std::string name = core::TrimSpaces(e->ItemTextByCode(2992, 0));
    const auto year_rows = [&](const payrolldata::TMzlMonthTable* table, int year, int last_month) {
      if (!table) return;
      for (int m = 1; m <= last_month; ++m) {
        const payrolldata::TMzlMonthList* entries = table->At(m, kDaySlot);
        if (!entries) continue;
        for (int i = 0; i < entries->Count(); ++i) {
          auto* entry = dynamic_cast<payrolldata::Type_MzlPol_obj*>(entries->Items(i));
          // The padded places of a positional load are placeholders.
          if (!entry || !IsExcludedPeriodEntry(entry, i)) continue;
          rows->NewItem();
          rows->AddCell(name);
          rows->AddCell(MonthText(m, year));
          rows->AddCell(ExcludedPeriodCaption(entry->GetListKind()));
          rows->AddCell(std::to_string(entry->DayHalf(5007)));
          rows->CommitItem();
        }
      }
    };
    year_rows(tables->PrevYearWageLists, year_ - 1, payrolldata::kWageListMonthCount);
    year_rows(tables->WageLists, year_, processed_month_);
  }
  EndSubProgress();
}

void PrepareExcludedPeriodsConfirmationJob(VdpKovraSes& job) {
  job.BeginProgress("Potvrzení o vyloučených dobách - příjmech", 120);
  job.AddColumnById(2992, 1);
  job.AddColumn("Obdobi", 1);
  job.AddColumn("Doba", 1);
  job.AddColumn("Dny", 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(-1);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void PrintExcludedPeriodsConfirmation(int) {
  FreeExcludedPeriodsConfirmation();
  g_vdp_params.Ensure();
  params::TParam& company = params::CompanyParams();
  const int processed = std::clamp<int>(company.GetMonth(), 1, payrolldata::kWageListMonthCount);
  g_vdp_view = std::make_unique<VdpTTableIndexFilter>();
  const auto this_year = [processed](master::Type_Kmen_obj& e) {
    payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(e);
    return t && (HasEntryInMonths(t->full, processed) || HasEntryInMonths(t->filtered, processed));
  };
  const auto last_year = [](master::Type_Kmen_obj& e) {
    payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(e);
    return t && HasEntryInMonths(t->previous, payrolldata::kWageListMonthCount);
  };
  g_vdp_view->LoadEmployeesWithBothYears(this_year, last_year, IsExcludedPeriodEntry, IsExcludedPeriodEntry, 1,
                                         processed, 1, true, true);
  g_vdp_job = VdpKovraSes::CreateOver(BuildExcludedPeriodsConfirmationLayout, *g_vdp_view);
  g_vdp_job->SetYears(company.GetYear(), processed);
  PrepareExcludedPeriodsConfirmationJob(*g_vdp_job);
  (void)g_vdp_job->Execute(false);
}

void FreeExcludedPeriodsConfirmation() {
  // The job borrows the view: it goes first.
  g_vdp_job.reset();
  g_vdp_view.reset();
  g_vdp_params.Free();
}

VdpKovraSes* ExcludedPeriodsConfirmationJob() { return g_vdp_job.get(); }
VdpTTableIndexFilter* ExcludedPeriodsConfirmationView() { return g_vdp_view.get(); }

}  // namespace pel::reports
