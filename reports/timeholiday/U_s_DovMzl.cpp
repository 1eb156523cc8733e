/*
 * Lists each employee's holiday as unbroken runs of days, with a total, and warns when the listed
 * sums disagree with the holiday-draw record. RunHolidayPeriods loads the employees and their draw
 * records, drops those without holiday hours, lets the user select and order the rest, and loads
 * the wage sheets. PrepareHolidayPeriodsJob sets up the columns and layout, and its CollectRows
 * call copies the rows of HolidayPeriodRows into the job's table. The view carries month, year,
 * paging and the loaded lists between these steps, so it must be filled before the job is
 * prepared.
 */
#include "reports/timeholiday/U_s_DovMzl.h"

#include <algorithm>
#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

constexpr const char* kCaption = "Upozornění";

// Right-aligned in their fields, as the checks compare them.
std::string Days(int width, double v) { return core::RealToStrPadLeft(" ", width, 1, v); }
std::string Hours(int width, double v) { return core::RealToStrPadLeft(" ", width, 2, v); }

// The parts are narrowed to the date's small fields without a check, so callers must pass a real
// calendar day; write_period passes days it has met in the month's loop.
std::string SDovMzlDateText(int year, int month, int day) {
  return core::DateToDotText(core::TYPDATUM{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month),
                                            static_cast<std::uint16_t>(year)});
}

// The disagreement between what the periods list and what the record
// holds, told when the days or (with equal days) the hours differ as printed.
void CheckAgainstRecord(const std::string& subject, double listed_days, double record_days, double listed_hours,
                        double record_hours) {
  // Comparing the printed texts, days to one decimal and hours to two, keeps the rounding noise of
  // added doubles from raising a message: 0.1 + 0.2 against 0.3 prints alike and passes.
  const std::string ld = Days(3, listed_days), rd = Days(3, record_days);
  const std::string lh = Hours(5, listed_hours), rh = Hours(5, record_hours);
  if (ld == rd && lh == rh) return;
  (void)core::InformOk(kCaption, subject + " kontrola\r" + "Dny dovolené: " + ld + " vs. " + rd + "\r" + " NEBO \r" +
                                     "Hodiny dovolené: " + lh + " vs. " + rh);
}

struct TDovMzlRun : TJobViewRunState<TDovMzlKovraSes, TDovMzlTableIndexFilter> {
  // A copy of the view's paging, kept so that HolidayPeriodsPaging can answer without being given
  // the view.
  int paging = 0;
};
TDovMzlRun& Run() { return base::CurrentAppContext().LayerState<TDovMzlRun>(); }

// The order is shared by three places: these names, kKinds below and the cells pushed by the row
// lambda in HolidayPeriodRows. A column added or moved in one must be added or moved in the
// others, or values land under the wrong name.
const char* const kSDovMzlColumns[] = {"_Strankuj", "_UtvarNeboOsCis", "Y1b", "NUT02", "_OsCis", "JmenoTituly",
                                "_Od",       "_Do",             "_Dny", "_Hodiny", "Y38c"};
constexpr int kKinds[] = {0, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0};

}  // namespace

TDovMzlTableIndexFilter::TDovMzlTableIndexFilter() = default;
TDovMzlTableIndexFilter::~TDovMzlTableIndexFilter() = default;

std::vector<std::vector<std::string>> HolidayPeriodRows(TDovMzlTableIndexFilter& view, int list) {
  std::vector<std::vector<std::string>> rows;
  if (!view.EOLKmen) return rows;
  const int average_item = KnownWageSheetItem(payrolldata::WageItemNumberOfAlias("M_PrumerZP"),
                                              "Přehled dovolené", "M_PrumerZP");
  // The qualified call goes to the base class's own count, whatever the view may override.
  const int count = view.TExtTableIndexFilter::RowCount(list);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, list);
    if (!e) continue;
    const payrolldata::Type_CerpDov_obj* draw = view.HolidayDrawOf(*e);
    const std::int32_t department = e->ItemInteger("Y1b");
    const std::string number = std::to_string(e->ItemInteger("Y1a"));
    const std::string name = core::TrimSpaces(e->ItemText("JmenoTituly"));
    std::string department_name;
    // A department not found in the list, or no list at all, leaves the name empty and the row is
    // still written.
    if (view.EOLNazUt && view.EOLNazUt->FindByNumber(department))
      department_name = view.EOLNazUt->NameByNumber(department);
    // Paging 1 keys the page by department, 2 by employee number, and any other value leaves the
    // key empty. The group key is the number under paging 2 and the department otherwise.
    const std::string paging_key =
        view.Paging == 1 ? std::to_string(department) : view.Paging == 2 ? number : std::string();
    const std::string group_key = view.Paging == 2 ? number : std::to_string(department);
    auto row = [&](std::string osc, std::string jmeno, std::string od, std::string d, std::string dny,
                   std::string hod, std::string prumer) {
      rows.push_back({paging_key, group_key, std::to_string(department), department_name, std::move(osc),
                      std::move(jmeno), std::move(od), std::move(d), std::move(dny), std::move(hod),
                      std::move(prumer)});
    };

    // Declared outside the month loop, so number and name are printed on the employee's first
    // period and left blank on later ones, even in later months.
    bool first = true;
    double record_days = 0, record_hours = 0, listed_days = 0, listed_hours = 0;
    // Mind the argument order: hours come before days here and in GetDayUsage below, but after
    // them in GetMonthUsage. All are doubles, so a swap would compile.
    if (draw) draw->GetPeriodUsage(1, view.Month, view.Year, record_hours, record_days);
    for (int m = 1; m <= view.Month && draw; ++m) {
      double month_days = 0, month_hours = 0;
      draw->GetMonthUsage(m, view.Year, month_days, month_hours);
      // A month without hours gets neither rows nor its own check. Days recorded in it still count
      // in record_days, so they can show up in the check over the whole period.
      if (month_hours == 0) continue;
      std::string average;
      double value = 0;
      (void)payrolldata::WageListData(*e, m, 1, average_item, {}, "MzlHo", average, value, 0);
      double period_days = 0, period_hours = 0, listed_month_days = 0, listed_month_hours = 0;
      int start = 0, last = 0;
      // Writes the open run and zeroes its sums. The zeroing matters beyond the sums: period_hours
      // equal to 0 is how the day loop knows that no run is open and that the next holiday day is
      // a new start.
      auto write_period = [&] {
        row(first ? number : std::string(), first ? name : std::string(), SDovMzlDateText(view.Year, m, start),
            SDovMzlDateText(view.Year, m, last), Days(3, period_days), Hours(5, period_hours), core::TrimSpaces(average));
        first = false;
        period_days = period_hours = 0;
      };
      const int days = core::DaysInMonthOfYear(view.Year, m);
      // Holiday of 8 hours on the 3rd, 4th and 5th opens a run at 3 and moves last to 5; the 6th,
      // with no hours, closes it as 3 to 5 with 3 days and 24 hours. A day off without holiday
      // hours splits a run in the same way.
      for (int d = 1; d <= days; ++d) {
        double h = 0, n = 0;
        draw->GetDayUsage(m, d, h, n);
        if (h > 0) {
          if (period_hours == 0) start = d;
          last = d;
          period_days += n;
          period_hours += h;
          listed_month_days += n;
          listed_month_hours += h;
          listed_days += n;
          listed_hours += h;
        } else if (period_hours > 0) {
          write_period();
        }
      }
      // Closes a run that reaches the last day of the month. Holiday from the 30th into the next
      // month therefore gives two rows, each with the average read for its own month.
      if (period_hours > 0) write_period();
      CheckAgainstRecord("Pro zaměstnance: " + number + " " + name + " nesouhlasí v měsíci " + std::to_string(m),
                         listed_month_days, month_days, listed_month_hours, month_hours);
    }
    CheckAgainstRecord("Pro zaměstnance: " + number + " " + name + " nesouhlasí za celé období", listed_days,
                       record_days, listed_hours, record_hours);
    // The total is written for every employee met, even without a draw record, and its fields are
    // one character wider than those of the periods. The blank row after it still carries the
    // paging and group keys, so it stays with the same employee or department.
    row({}, "Součet celkem", {}, {}, Days(4, listed_days), Hours(6, listed_hours), {});
    row({}, {}, {}, {}, {}, {}, {});
  }
  return rows;
}

// The view is kept by reference and must outlive the job.
TDovMzlKovraSes::TDovMzlKovraSes(printtemplates::TLayoutBuilder builder, TDovMzlTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

TDovMzlKovraSes::~TDovMzlKovraSes() = default;

void TDovMzlKovraSes::CollectRows(int list) {
  core::TRadkySloupceSes* table = RowTable();
  // Without a row table nothing is collected and nothing is reported, so BuildRowTable has to run
  // before this.
  if (!table) return;
  const int n = view_.EOLKmen ? view_.TExtTableIndexFilter::RowCount(list) : 0;
  BeginSubProgress("Práce s daty", 0, n);
  for (const auto& row : HolidayPeriodRows(view_, list)) {
    table->NewItem();
    for (const std::string& cell : row) table->AddCell(cell);
    table->CommitItem();
  }
  // Progress counts employees, not table rows, and moves once at the end, because the rows are
  // made in one call.
  SubProgressStep(std::to_string(n) + " / " + std::to_string(n), n);
  EndSubProgress();
}

const std::vector<std::string>& HolidayPeriodSortLines() {
  // The position of a line, counted from 1, picks its entry in HolidayPeriodOrderOfLine, so texts
  // and orders must be changed together.
  static const std::vector<std::string> lines = {
      "1 - Útvar + Jméno",
      "2 - Útvar + Osobní číslo",
      "3 - Útvar + Jméno (stránkovat po útvarech)",
      "4 - Útvar + Osobní číslo (stránkovat po útvarech)",
      "5 - Jméno (stránkovat po zaměstnancích)",
      "6 - Osobní číslo (stránkovat po zaměstnancích)",
      "7 - Útvar + Jméno (stránkovat po zaměstnancích)",
      "8 - Útvar + Osobní číslo (stránkovat po zaměstnancích)",
  };
  return lines;
}

THolidayPeriodOrder HolidayPeriodOrderOfLine(int line) {
  static constexpr THolidayPeriodOrder kOrders[] = {{0, -1}, {0, 7}, {0, 2}, {1, 7}, {1, 2},
                                                    {2, 5},  {2, 1}, {2, 7}, {2, 2}};
  if (line < 1 || line > 8) return kOrders[0];
  return kOrders[line];
}

void PrepareHolidayPeriodsJob(TDovMzlKovraSes& job, TDovMzlTableIndexFilter& view, int list,
                              const std::string& period_text) {
  // Stored ahead of BuildLayout, so a layout that asks HolidayPeriodsPaging gets the value of this
  // run and not of the last one.
  Run().paging = view.Paging;
  job.BeginProgress("Přehled dovolené", 200);
  for (std::size_t c = 0; c < std::size(kSDovMzlColumns); ++c) job.AddColumn(kSDovMzlColumns[c], kKinds[c]);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(list);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Přehled dovolené od počátku roku do " + period_text);
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(4, "příloha mzdového listu");
  job.PublishColumnNames();
}

int HolidayPeriodsPaging() { return Run().paging; }

void FreeHolidayPeriods() { Run().Free(); }

void RunHolidayPeriods() {
  // An earlier run is freed first; replacing run.view below would otherwise destroy a view that an
  // older job still refers to.
  FreeHolidayPeriods();
  TDovMzlRun& run = Run();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  std::string period_text;
  if (p.IsStateOut()) {
    period_text = p.GetPeriodText();
  } else {
    (void)core::InformOk(kCaption,
                         "V aktuálním období zpracování jste ve stavu IN-před výpočtem\rProto nebudou data "
                         "aktuálního měsíce k dispozici");
    period_text = core::PeriodToSlashText(p.GetPreviousPeriod());
  }
  run.view = std::make_unique<TDovMzlTableIndexFilter>();
  TDovMzlTableIndexFilter& view = *run.view;
  view.Month = std::clamp<int>(p.GetMonth(), 1, 12);
  view.Year = p.GetYear();
  view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  (void)view.EOLKmen->Load([](core::TObject* item, int) {
    // An item that is not an employee record, a set cancel flag or one of the four statuses keeps
    // the item out of the list.
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    if (!e || e->CancelFlag() != 0) return false;
    const std::int32_t status = e->ItemInteger("Y10d");
    return status != 10 && status != 30 && status != 40 && status != 50;
  });
  // Without its holiday-draw record an employee has nothing to list; the
  // loader has told what went wrong.
  (void)view.LoadHolidayDraw(-1);
  const int month = view.Month, year = view.Year;
  (void)view.EOLKmen->RemoveWhere([&view, month, year](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    const payrolldata::Type_CerpDov_obj* draw = e ? view.HolidayDrawOf(*e) : nullptr;
    if (!draw) return true;
    double hours = 0, days = 0;
    draw->GetPeriodUsage(1, month, year, hours, days);
    // Zero hours from January to the chosen month would give just an empty total, so the employee
    // is dropped. Hours decide here as they do for the months in HolidayPeriodRows.
    return hours == 0;
  });
  if (view.TExtTableIndexFilter::RowCount(-1) == 0) {
    core::ShowInfoBox("Pro sestavu nejsou data ... sestava nebude vytvořena !", 'I');
    return;
  }
  if (!SelectReportEmployees(view, "S190T")) return;
  // Read after the selection; wage sheets, sorting and rows below all work on this list, while the
  // count before the dialog was taken over list -1.
  const int list = view.AktIndexOL;
  const int selected = view.TExtTableIndexFilter::RowCount(list);
  if (selected == 0) {
    core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
    return;
  }
  // HolidayPeriodRows reads the monthly average from these sheets, so they are loaded before the
  // rows are collected.
  view.LoadWageSheets(1, month, 1, list, false, {});
  THolidayPeriodOrder order;
  if (selected > 1) order = HolidayPeriodOrderOfLine(ChooseSortOrder(HolidayPeriodSortLines(), "Vyberte typ třídění a stránkování:"));
  if (order.sort >= 0) view.EOLKmen->SortByIndex(order.sort, list, true);
  // Must be set before the job is prepared, since both the row keys and the stored paging are
  // taken from it.
  view.Paging = order.paging;
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  run.job = std::make_unique<TDovMzlKovraSes>(BuildHolidayPeriodsLayout, view);
  PrepareHolidayPeriodsJob(*run.job, view, list, period_text);
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
