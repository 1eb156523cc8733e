#include "reports/timeholiday/U_S_Noc.h"

#include <memory>

#include <algorithm>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/U_NazUt.h"
#include "payrolldata/functions/U_ItemKeys.h"
#include "payrolldata/monthly/U_DosMSO.h"
#include "payrolldata/wagelist/U_KmenMzl.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kItems[] = {"", "h_Hod4Smena", "h_HodNoc"};

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string Fixed(double v) { return core::FormatRealFixed(10, 2, false, v); }

std::string ItemCode(int r) {
  std::string code;
  payrolldata::HourItemCodeOfAlias(kItems[r], code);
  return code;
}

struct TNocRun {
  std::unique_ptr<NocHodTKovraSes> job;
  std::unique_ptr<NocHodTTableIndexFilter> view;
  TReportCompanyParams params;
  bool paging = false;
};
TNocRun& Run() {
  static TNocRun run;
  return run;
}

}  // namespace

std::string NightHoursPeriodText(int first, int last, int year) {
  return TwoDigits(first) + " - " + TwoDigits(last) + " / " + std::to_string(year);
}

NocHodTTableIndexFilter::NocHodTTableIndexFilter() = default;
NocHodTTableIndexFilter::~NocHodTTableIndexFilter() = default;

bool NocHodTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                              std::string& text) {
  return TExtTableIndexFilter::GetRowItemByKey(row, key.substr(0, 50), list, value, text);
}

std::vector<std::vector<std::string>> NightHoursRows(NocHodTTableIndexFilter& view, int list) {
  std::vector<std::vector<std::string>> rows;
  if (!view.EOLKmen) return rows;
  const int from = view.FirstMonth, to = view.LastMonth;
  const int item_numbers[] = {0, payrolldata::HourItemIndex(kItems[1]), payrolldata::HourItemIndex(kItems[2])};
  const std::string codes[] = {"", ItemCode(1), ItemCode(2)};
  auto in_period = [&](int m) { return m >= from && m <= to; };
  // Appends the fourteen cells of a sum table's item: nothing to show
  // while the item has no hours.
  auto sum_cells = [&](std::vector<std::string>& cells, const NocHodTTableIndexFilter::TSums& sums, int r) {
    if (sums[r][13] == 0) {
      cells.insert(cells.end(), 14, std::string());
      return;
    }
    cells.push_back(codes[r]);
    for (int j = 1; j <= 12; ++j) cells.push_back(in_period(j) ? Fixed(sums[r][j]) : std::string());
    cells.push_back(Fixed(sums[r][13]));
  };
  std::int32_t last_department = 0;
  const int count = view.TExtTableIndexFilter::RowCount(list);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
    if (!e) continue;
    bool first_line = true;
    for (int r = 1; r <= 2; ++r) {
      if (r == 1) {
        const std::int32_t department = e->ItemInteger("Y1b");
        if (last_department == 0) last_department = department;
        if (department != last_department) {
          view.DepartmentSums = {};
          last_department = department;
        }
      }
      if (!payrolldata::HasWageListValueInMonths(*e, from, to, 0, item_numbers[r], {}, "MzlHo", 0)) continue;
      std::vector<std::string> cells;
      const std::string number = core::TrimSpaces(e->ItemText("Y1b"));
      std::string name = number;
      if (view.EOLNazUt && view.EOLNazUt->FindByNumber(e->ItemInteger("Y1b")))
        name += "  " + view.EOLNazUt->NameByNumber(e->ItemInteger("Y1b"));
      cells.push_back(name);
      cells.push_back(number);
      cells.push_back(first_line ? std::to_string(e->ItemInteger("Y1a")) : std::string());
      cells.push_back(first_line ? core::TrimSpaces(e->ItemText("JmenoTituly")) : std::string());
      cells.push_back(codes[r]);
      for (int j = 1; j <= 12; ++j) {
        if (!in_period(j)) {
          cells.emplace_back();
          continue;
        }
        std::string text;
        double value = 0;
        (void)payrolldata::WageListData(*e, j, 0, item_numbers[r], {}, "MzlHo", text, value, 0);
        cells.push_back(text.empty() ? "0.00" : text);
        view.DepartmentSums[r][j] += value;
        view.OrganisationSums[r][j] += value;
      }
      const double total = payrolldata::WageListValueSum(*e, from, to, 0, item_numbers[r], {}, "MzlHo", 0);
      cells.push_back(Fixed(total));
      view.DepartmentSums[r][13] += total;
      view.OrganisationSums[r][13] += total;
      for (const auto* sums : {&view.DepartmentSums, &view.OrganisationSums})
        for (int s = 1; s <= 2; ++s) sum_cells(cells, *sums, s);
      rows.push_back(std::move(cells));
      first_line = false;
    }
  }
  return rows;
}

NocHodTKovraSes::NocHodTKovraSes(printtemplates::TLayoutBuilder builder, NocHodTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

NocHodTKovraSes::~NocHodTKovraSes() = default;

void NocHodTKovraSes::CollectRows(int list) {
  core::TRadkySloupceSes* table = RowTable();
  if (!table) return;
  const int n = view_.EOLKmen ? view_.TExtTableIndexFilter::RowCount(list) : 0;
  BeginSubProgress("Práce s daty", 0, n);
  for (const auto& row : NightHoursRows(view_, list)) {
    table->NewItem();
    for (const std::string& cell : row) table->AddCell(cell);
    table->CommitItem();
  }
  SubProgressStep(std::to_string(n) + " / " + std::to_string(n), n);
  EndSubProgress();
}

namespace {

std::vector<std::pair<std::string, int>> Columns() {
  std::vector<std::pair<std::string, int>> c = {
      {"_UtvarNaz", 1}, {"Y1b", 0}, {"_OsCisEmpty", 1}, {"_JmenoEmpty", 1}, {"NocHodZkratka", 1}};
  for (int j = 1; j <= 12; ++j) c.emplace_back("_NocHod" + std::to_string(j), 0);
  c.emplace_back("_NocHodSuma", 0);
  for (const char* stem : {"_SkupinaUtvar", "_Hodnota"})
    for (int r = 1; r <= 2; ++r) {
      // The organisation's code column has its own name.
      c.emplace_back((std::string(stem) == "_Hodnota" ? "_Nadpis" : stem) + std::to_string(r), 0);
      for (int j = 1; j <= 13; ++j) c.emplace_back(stem + std::to_string(r) + std::to_string(j), 0);
    }
  return c;
}

}  // namespace

void SetNightHoursPaging(bool per_department) { Run().paging = per_department; }
bool NightHoursPaging() { return Run().paging; }

bool PrepareNightHoursJob(NocHodTKovraSes& job, int year) {
  auto& view = static_cast<NocHodTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress("Noční hodiny", 60);
  for (const auto& [name, kind] : Columns()) job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(-1);
  if (!job.RowTable() || job.RowTable()->Count() == 0) {
    (void)core::InformOk("Informace", "Sestavě nevyhovuje ani jeden zaměstnanec");
    return false;
  }
  params::TParam* p = params::CompanyParamsOrNull();
  job.SetParameter(0, p ? p->GetCompanyName() : std::string());
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(2, "Přehled o nočních hodinách za období   " +
                          NightHoursPeriodText(view.FirstMonth, view.LastMonth, year));
  job.SetParameter(3, p ? p->GetPlantName() : std::string());
  job.PublishColumnNames();
  return true;
}

void FreeNightHours() {
  TNocRun& run = Run();
  run.job.reset();
  run.view.reset();
  run.params.Free();
}

void RunNightHours() {
  FreeNightHours();
  TNocRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const std::uint8_t order = p.GetOptionTableCode(12);
  run.paging = p.GetOptionTableFlag(12);
  run.view = std::make_unique<NocHodTTableIndexFilter>();
  NocHodTTableIndexFilter& view = *run.view;
  view.FirstMonth = 1;
  view.LastMonth = std::max(1, static_cast<int>(p.GetMonth()));
  view.NaplnData_Kmen_MzlPol({}, {}, view.FirstMonth, view.LastMonth, 1, false, false, false, false);
  if (!view.EOLKmen) return;
  // Department, then personal number or name.
  view.EOLKmen->SortByIndex(order == 1 ? 2 : 7, -1, false);
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  run.job = std::make_unique<NocHodTKovraSes>(BuildNightHoursLayout, view);
  if (!PrepareNightHoursJob(*run.job, p.GetYear())) return;
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
