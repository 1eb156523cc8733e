/*
 * Lists the incomes of employees over a quarter, a year or a single month, as a basis for benefit
 * confirmations. The print function turns the action parameter into a period, creates the job with
 * its employee list, sets the period on the filter and loads the wage sheets for it. The
 * preparation then collects the rows by asking the filter for keyed items, which add monthly
 * amounts between the first and last month. The period must therefore be set and the sheets loaded
 * before rows are collected. A period whose last month precedes its first is valid and yields no
 * rows.
 */
#include "reports/confirmations/U_S_SDav.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/confirmations/U_S_ScR_New.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

TJobRun<SDavKovraSes> g_sdav;

// The amounts of a month the columns add over the period: the net income
// less the apprentice's reward, the compensation of sick pay, the reward,
// the employee's insurance and the company car.
constexpr SDavTTableIndexFilter::TMonthAmount kMonthAmounts[] = {
    [](master::Type_Kmen_obj& e, int m) {
      // The apprentice's reward has its own column, so it is taken off here to keep the total from
      // counting it twice. With a net wage of 20000 and a reward of 3000, the two columns show
      // 17000 and 3000, and together they add 20000 to the total.
      return confirmations::NetWageOfMonth(e, m) -
             static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_OdmenaUcnu"));
    },
    [](master::Type_Kmen_obj& e, int m) {
      return static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_NahrNPVZakVysi"));
    },
    [](master::Type_Kmen_obj& e, int m) {
      return static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_OdmenaUcnu"));
    },
    [](master::Type_Kmen_obj& e, int m) { return confirmations::EmployeeInsuranceOfMonth(e, m); },
    [](master::Type_Kmen_obj& e, int m) {
      return static_cast<std::int64_t>(confirmations::SheetValue(e, m, "M_ZaklDanSluzAuTO"));
    },
};

std::string DayMonthYear(int day, int month, int year) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d.%02d.%d", day, month, year);
  return b;
}

}  // namespace

void SDavTTableIndexFilter::SetPeriod(int kind, int first, int last, int year) {
  kind_ = kind;
  // The first month is forced into 1..12, but it is not compared with the last one: a last month
  // below the first stays as it is and stands for an empty period.
  first_ = std::clamp(first, 1, 12);
  // A period the payroll has not reached yet has no months.
  last_ = std::clamp(last, 0, 12);
  year_ = year;
}

std::int64_t SDavTTableIndexFilter::Sum(master::Type_Kmen_obj& e, TMonthAmount of_month) const {
  std::int64_t sum = 0;
  // An empty period never enters the loop and gives 0.
  for (int m = first_; m <= last_; ++m) sum += of_month(e, m);
  return sum;
}

std::string SDavTTableIndexFilter::EmploymentFromText(master::Type_Kmen_obj& e) const {
  using confirmations::DayKey;
  const core::TYPDATUM period_start{1, static_cast<std::uint8_t>(first_), static_cast<std::uint16_t>(year_)};
  core::TYPDATUM from = period_start;
  const core::TYPDATUM start = confirmations::EmploymentStart(e);
  // The later of the period start and the employment start is printed. For a quarter starting in
  // April, a start on 15 May gives 15.05., while one from an earlier year leaves 01.04.
  if (confirmations::HasDate(start) && DayKey(start) > DayKey(from)) {
    from.DEN = start.DEN;
    from.MES = start.MES;
  }
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  // Employment that ended before the period has no starting day in it; the single blank leaves the
  // explanation to the closing text beside it.
  if (confirmations::HasDate(last) && DayKey(last) < DayKey(period_start)) return " ";
  return DayMonthYear(from.DEN, from.MES, year_);
}

std::string SDavTTableIndexFilter::EmploymentToText(master::Type_Kmen_obj& e) const {
  using confirmations::DayKey;
  const core::TYPDATUM period_start{1, static_cast<std::uint8_t>(first_), static_cast<std::uint16_t>(year_)};
  // The end begins as the last calendar day of the period's last month, so February follows leap
  // years, and is only ever moved earlier.
  core::TYPDATUM to{static_cast<std::uint8_t>(core::DaysInMonthOfYear(year_, last_)), static_cast<std::uint8_t>(last_),
                    static_cast<std::uint16_t>(year_)};
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  if (confirmations::HasDate(last)) {
    // This test has to come before the next one: a last day before the period start is also before
    // its end and would otherwise be printed as a date outside the period.
    if (DayKey(last) < DayKey(period_start)) return "po ukončení PP";
    if (DayKey(last) < DayKey(to)) to = last;
  }
  return DayMonthYear(to.DEN, to.MES, to.ROK);
}

bool SDavTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  key = key.substr(0, 50);
  // The table's functions capture nothing, so whatever they need from the call travels in this
  // bundle of references.
  struct Row {
    const SDavTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
    std::string& text;
    double& value;
    // Writes the text only; the numeric value stays at the 0 set before the call.
    bool Amount(TMonthAmount of_month) const {
      text = std::to_string(view.Sum(e, of_month));
      return true;
    }
  };
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Row&)>({
      // An apprentice alone (category 9) prints no net income.
      {"Prijem",
       [](const Row& r) { return r.e.ItemInteger("Y1c") == 9 || r.Amount(kMonthAmounts[0]); }},
      {"NahrPN", [](const Row& r) { return r.Amount(kMonthAmounts[1]); }},
      {"Ucen", [](const Row& r) { return r.Amount(kMonthAmounts[2]); }},
      {"Pojisteni", [](const Row& r) { return r.Amount(kMonthAmounts[3]); }},
      {"Auto", [](const Row& r) { return r.Amount(kMonthAmounts[4]); }},
      // A value, no text; the net income of category 9 counts here all the same.
      {"Celkem",
       [](const Row& r) {
         // Adds onto the value, which relies on its having been reset to 0 before the item's
         // function is called.
         for (TMonthAmount of_month : kMonthAmounts) r.value += static_cast<double>(r.view.Sum(r.e, of_month));
         return true;
       }},
      {"Od",
       [](const Row& r) {
         r.text = r.view.EmploymentFromText(r.e) + " - " + r.view.EmploymentToText(r.e);
         return true;
       }},
  });
  const auto* item = kItems.Find(key);
  // Unknown keys are forwarded before the outputs are touched, so the base class receives them as
  // the caller passed them. The key itself has been cut to 50 bytes by then.
  if (!item) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  return item->fn({*this, *e, text, value});
}

std::unique_ptr<SDavKovraSes> SDavKovraSes::Create(printtemplates::TLayoutBuilder builder, int sort_number) {
  // The employee list is created, loaded and sorted while the filter is still held here; only then
  // is the filter handed to the job, which becomes its owner through the final true.
  auto view = std::make_unique<SDavTTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto& list = *view->EOLKmen;
  list.KeepStatus30 = false;
  list.KeepCancelled = true;
  (void)list.Load([](core::TObject* item, int) {
    // A list item of another type gives null in the cast and is rejected before its items are
    // read.
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    return e && e->ItemInteger("Zrusen") == 0 && e->FPos() != 0;
  });
  list.SortByIndex(sort_number, -1, true);
  return std::unique_ptr<SDavKovraSes>(new SDavKovraSes(std::move(builder), view.release(), true));
}

void SDavKovraSes::CollectRows(int list) {
  tableview::TExtTableIndexFilter* view = GetFilter();
  core::TRadkySloupceSes* rows = RowTable();
  if (!view || !rows) return;
  const int count = view->RowCount(list);
  BeginSubProgress("Práce s daty", 0, count);
  // One entry per column, in the order the columns are added in the preparation. The null entry
  // holds the place of "Celkem", which has a value but no text, so an empty cell is written and
  // "Od" stays in its own column.
  static const char* const kCells[] = {"Y1b", "Y1a", "JmenoTituly", "Prijem", "NahrPN", "Ucen", "Pojisteni",
                                       "Auto", nullptr, "Od"};
  for (int r = 0; r < count; ++r) {
    SubProgressStep(std::to_string(r + 1) + " / " + std::to_string(count), r + 1);
    double total = 0;
    std::string text;
    (void)view->GetRowItemByKey(r, "Celkem", list, total, text);
    // Employees with nothing to report in the period are left out, and so is a row without an
    // employee, whose total stays 0. A negative total is skipped too.
    if (total <= 0) continue;
    rows->NewItem();
    for (const char* key : kCells) {
      double value = 0;
      // Cleared for each cell so that the null entry does not repeat the text of the column before
      // it.
      text.clear();
      if (key) (void)view->GetRowItemByKey(r, key, list, value, text);
      rows->AddCell(text);
    }
    rows->CommitItem();
  }
  EndSubProgress();
}

void PrepareBenefitIncomeBasisJob(SDavKovraSes& job, SDavTTableIndexFilter& view) {
  job.BeginProgress("Podklad pro potvrzení o příjmech", 30);
  for (const auto& [name, kind] : {std::pair{"Y1b", 0}, {"Y1a", 0}, {"JmenoTituly", 1}, {"Prijem", 3}, {"NahrPN", 3},
                                   {"Ucen", 3}, {"Pojisteni", 3}, {"Auto", 3}, {"Celkem", 3}, {"Od", 1}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  // The layout builder receives just an output stream, so the choice of the year's columns is set
  // beforehand and must precede building the layout.
  SetBenefitIncomeBasisLayoutYear(view.Kind() == 5);
  job.BuildLayout();
  // The row table has to exist before rows are collected, because the collector returns at once
  // without one.
  job.BuildRowTable();
  job.CollectRows(-1);
  params::TParam* company = params::CompanyParamsOrNull();
  const std::string year = company ? std::to_string(company->GetYear()) : std::string();
  std::string period;
  if (view.Kind() >= 1 && view.Kind() <= 4)
    period = "státní sociální podpory za " + std::to_string(view.Kind()) + ". čtvrtletí " + year;
  else if (view.Kind() == 5)
    period = "státní sociální podpory za rok " + year;
  else {
    char month[8];
    // Two digits with a leading zero, so March prints as 03; for a single month the first and last
    // month are the same.
    std::snprintf(month, sizeof month, "%02d", view.FirstMonth());
    period = std::string("pomoci v hmotné nouzi za měsíc  ") + month + "/" + year;
  }
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Podklad pro potvrzení o příjmech k žádosti o dávky");
  job.SetParameter(3, period);
  job.SetParameter(4, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void PrintBenefitIncomeBasis() {
  g_sdav.job.reset();
  g_sdav.params.Ensure();
  params::TParam& company = params::CompanyParams();
  const int processed = std::clamp<int>(company.GetMonth(), 1, 12);
  const bool in_state = !company.IsStateOut();
  // In January before the calculation there is no earlier month of the year to report, so the run
  // ends before a job is created.
  if (processed == 1 && in_state) {
    (void)core::InformOk("Info", "Tuto sestavu nelze spustit v lednu před výpočtem");
    return;
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const std::int32_t variant = sp ? sp->GetActionParameter() : 0;
  const std::uint8_t option = company.GetOptionTableCode(10);
  // The company's option picks the sort index: 1 gives index 2, 2 gives index 7, and other values
  // keep index 0.
  const int sort = option == 1 ? 2 : option == 2 ? 7 : 0;
  int kind = 0;
  if (variant == 1) kind = ChooseQuarter(processed);
  else if (variant == 2) kind = 5;
  else if (variant == 3) kind = 6;
  // Zero means that no quarter was chosen or that the variant is unknown; either way nothing is
  // created.
  if (kind == 0) return;
  g_sdav.job = SDavKovraSes::Create(BuildBenefitIncomeBasisLayout, sort);
  auto* view = static_cast<SDavTTableIndexFilter*>(g_sdav.job->GetFilter());
  int first = 1, last = processed;
  if (kind == 6) {
    first = last = ChooseReportMonth(processed, processed);
  } else {
    // Quarter 3 gives 3 * 3 - 2 = 7, so it starts in July.
    first = kind == 5 ? 1 : kind * 3 - 2;
    // The last month can fall one short of the first. With April as the processed month, not yet
    // calculated, quarter 2 starts at 4 but ends at 3.
    last = SocRTTableIndexFilter::LastMonthOfPeriod(kind == 5 ? 0 : kind, processed,
                                                    CompanyParameterText("P020") != "I", company.IsParamP024Set());
  }
  view->SetPeriod(kind, first, last, company.GetYear());
  // For such an empty period no sheets are loaded, and every total comes out as 0, so the report
  // has no employee rows.
  if (view->LastMonth() >= view->FirstMonth())
    view->LoadWageSheets(view->FirstMonth(), view->LastMonth(), 1, -1, false, {});
  PrepareBenefitIncomeBasisJob(*g_sdav.job, *view);
  (void)g_sdav.job->Execute(false);
}

void FreeBenefitIncomeBasis() { g_sdav.Free(); }


}  // namespace pel::reports
