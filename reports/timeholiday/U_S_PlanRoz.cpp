/*
 * Prints the planned hours of selected employees as a grid of days. RunSchedules creates the job
 * and view, lets the user select employees, settles the variant and order, and loads the calendar,
 * schedules and department names. PrepareSchedulesJob then stores the day count, variant, day
 * flags and stamp in the run state, where the layout builder finds them, and adds the columns. The
 * view later turns column keys such as "_Sl7" into text, using the employee at the row for
 * schedule cells and only its own year and month for the day headings.
 */
#include "reports/timeholiday/U_S_PlanRoz.h"

#include <algorithm>
#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

struct TPlanRozRun : TJobRunState {
  TScheduleLayout layout;
};
TPlanRozRun& Run() { return base::CurrentAppContext().LayerState<TPlanRozRun>(); }

// The day of a "_Sl", "_De" or "_Da" key, 0 for any other key.
int DayOfKey(std::string_view key, std::string_view stem) {
  // A key is the stem with one or two digits after it: for the stem "_Sl", both "_Sl7" and "_Sl07"
  // give 7, while "_Sl", "_Sl32", "_Sl123" and "_SlA" give 0. The length test also keeps the
  // number below 100, so the sum cannot overflow.
  if (!key.starts_with(stem) || key.size() == stem.size() || key.size() > stem.size() + 2) return 0;
  int day = 0;
  for (char c : key.substr(stem.size())) {
    if (c < '0' || c > '9') return 0;
    day = day * 10 + (c - '0');
  }
  return day >= 1 && day <= 31 ? day : 0;
}

}  // namespace

std::string ScheduleDayCell(const payrolldata::Type_RozvrhPD_obj* schedule, int day) {
  if (!schedule) return {};
  const double hours = schedule->DayHours(day);
  if (hours <= 0) return {};
  std::string cell = core::TrimSpaces(core::FormatRealFixed(2, 2, false, hours));
  // The separator parts the shift from the digits of the hours. A letter already does that, so "S"
  // and "N" drop it: shift 2 adds "_2" on an ordinary day, but "S2" on a holiday and "N2" on a
  // night. Shift 1 is not shown.
  std::string separator = "_";
  switch (schedule->DayIndicator(day)) {
    case 3:
      cell += "S";
      separator.clear();
      break;
    case 4: return {};
    case 5:
      cell += "N";
      separator.clear();
      break;
    default: break;
  }
  const int shift = schedule->DayShift(day);
  if (shift >= 2 && shift <= 9) cell += separator + std::to_string(shift);
  return cell;
}

TScheduleDayFlags ScheduleDayFlags(int year, int month, const records::Type_RocKal_obj* calendar) {
  // The arrays are indexed by the day number itself, so element 0 stays false. The weekday tests
  // compare text and depend on WeekdayAbbrev giving exactly these Czech abbreviations.
  TScheduleDayFlags f;
  const int days = core::DaysInMonthOfYear(year, month);
  for (int d = 1; d < days; ++d) {
    const std::string w = core::WeekdayAbbrev(year, month, d);
    f.block_end[static_cast<std::size_t>(d)] = w == "Pá" || w == "Ne";
    f.weekend[static_cast<std::size_t>(d)] = w == "So" || w == "Ne";
    f.holiday[static_cast<std::size_t>(d)] = calendar && calendar->IsWeekdayHoliday(month, d);
  }
  return f;
}

// A missing place or date leaves a dotted line in its stead, 69 and 37 characters long.
std::string SchedulePlaceAndDate(const std::string& place, bool dated) {
  return "V " + (place.empty() ? std::string(69, '.') : place) + " " + "dne " +
         (dated ? core::DateToDotText(core::TodayDate()) : std::string(37, '.'));
}

planroz::DochTTableIndexFilter::DochTTableIndexFilter() = default;
planroz::DochTTableIndexFilter::~DochTTableIndexFilter() = default;

namespace {

// The employee's columns of the schedule list; a day's cell is told by its
// "_Sl" key and the day.
namespace schedule_items {

using View = planroz::DochTTableIndexFilter;

// Each entry pairs a key with a function that captures nothing, so that it converts to the plain
// function pointer the table stores. A further employee column needs an entry here and an
// AddColumn call in PrepareSchedulesJob.
constexpr auto kSPlanRozItems = platform::MakeComputedItems<std::string (*)(View&, master::Type_Kmen_obj&)>({
    {"_Utvar",
     [](View& view, master::Type_Kmen_obj& e) {
       // The name follows the number after two spaces; a department that is not found prints as
       // its number alone.
       const std::int32_t department = e.ItemInteger("Y1b");
       std::string text = std::to_string(department);
       if (view.EOLNazUt && view.EOLNazUt->FindByNumber(department))
         text += "  " + view.EOLNazUt->NameByNumber(department);
       return text;
     }},
    {"_OsCis", [](View&, master::Type_Kmen_obj& e) { return std::to_string(e.ItemInteger("Y1a")); }},
    {"_Rozvrh", [](View&, master::Type_Kmen_obj& e) { return "(" + core::TrimSpaces(e.ItemText("Y4d")) + ")"; }},
});

}  // namespace schedule_items

}  // namespace

// Tries the sources in turn: the weekday and date headings, which need only Year and Month, then
// the page items, then the employee's columns and day cells. Any other key, such as "JmenoTituly",
// goes to the base class. A key recognised here returns true even when there is no employee at the
// row; its text is then empty.
bool planroz::DochTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  text.clear();
  value = 0;
  if (int d = DayOfKey(key, "_De")) {
    text = core::WeekdayAbbrev(Year, Month, d);
    return true;
  }
  if (int d = DayOfKey(key, "_Da")) {
    // A one-digit day gets a leading space, so 5 and 12 both take two characters.
    text = (d < 10 ? " " : "") + std::to_string(d);
    return true;
  }
  // The items of the page rather than of an employee's row: the place and
  // date line under the signature.
  static constexpr auto kPageItems = platform::MakeComputedItems<std::string (*)(const DochTTableIndexFilter&)>({
      {"_MistoDne",
       [](const DochTTableIndexFilter& view) {
         if (!view.Signature) return std::string();
         // Today's date is filled in unless "P406" is empty, "0" or "N".
         const std::string dated = CompanyParameterText("P406");
         return SchedulePlaceAndDate(CompanyParameterText("P405"), !dated.empty() && dated != "0" && dated != "N");
       }},
  });
  if (const auto* page_item = kPageItems.Find(key)) {
    text = page_item->fn(*this);
    return true;
  }
  const auto* item = schedule_items::kSPlanRozItems.Find(key);
  const int day = item ? 0 : DayOfKey(key, "_Sl");
  if (item == nullptr && day == 0) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  // A missing schedule, or an object of another type, becomes a null pointer in the cast, which
  // ScheduleDayCell answers with an empty cell.
  text = item ? item->fn(*this, *e)
              : ScheduleDayCell(dynamic_cast<const payrolldata::Type_RozvrhPD_obj*>(e->WorkSchedule()), day);
  return true;
}

const std::vector<std::string>& ScheduleSortLines() {
  static const std::vector<std::string> lines = {
      "1 - Útvar + Jméno",
      "2 - Útvar + Osobní číslo",
      "3 - Útvar + Jméno ( stránkovat po útvarech )",
      "4 - Útvar + Osobní číslo ( stránkovat po útvarech )",
      "5 - Pro stránkách s podpisem (pro zaměstnance)",
  };
  return lines;
}

int ScheduleSortOfLine(int line) {
  switch (line) {
    case 1:
    case 3:
    case 5: return 7;
    case 2:
    case 4: return 2;
    default: return 1;
  }
}

// Applies the status rule of TallySheetEmployee after a limit on "Y1c".
bool ScheduleEmployee(master::Type_Kmen_obj& e) {
  if (e.CancelFlag() != 0 || e.ItemInteger("Y1c") > 2) return false;
  const std::int32_t status = e.ItemInteger("Y10d");
  return status < 8 || (status >= 20 && e.ItemInteger("Y10g") == 2);
}

void SetScheduleLayout(TScheduleLayout layout) { Run().layout = std::move(layout); }
const TScheduleLayout& ScheduleLayout() { return Run().layout; }

// The caller must have set the view's Year, Month and Calendar, from which the day count and flags
// are taken. The layout values have to be stored before BuildLayout runs, or the builder would
// read those of an earlier state.
void PrepareSchedulesJob(printtemplates::TExtKovraSes& job, planroz::DochTTableIndexFilter& view, int variant) {
  TScheduleLayout layout;
  layout.days = core::DaysInMonthOfYear(view.Year, view.Month);
  layout.variant = variant;
  layout.flags = ScheduleDayFlags(view.Year, view.Month, view.Calendar.get());
  // The stamp is fetched for the signature variant only; without start parameters its path stays
  // empty.
  if (variant == 5)
    if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) layout.stamp = sp->GetStampImagePathAsk();
  view.Signature = variant == 5;
  // Copied out because the layout is moved away on the next line, while the column loop still
  // needs the count.
  const int days = layout.days;
  SetScheduleLayout(std::move(layout));
  job.BeginProgress("Rozvrhy zaměstnanců", 60);
  for (const auto& [name, kind] : {std::pair{"_Utvar", 0}, {"_OsCis", 1}, {"_Rozvrh", 1}, {"JmenoTituly", 1},
                                   {"_MistoDne", 1}})
    job.AddColumn(name, kind);
  // Only days the month has get columns: 31 days add 93 to the five above, 98 in all.
  for (int d = 1; d <= days; ++d)
    for (const char* stem : {"_Sl", "_De", "_Da"}) job.AddColumn(stem + std::to_string(d), 1);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam* p = params::CompanyParamsOrNull();
  const std::string plant = CompanyParameterText("P006");
  const std::string period = p ? p->GetPeriodText() : std::string();
  job.SetParameter(0, CompanyParameterText("P001") + (plant.empty() ? std::string() : " (" + plant + ")"));
  job.SetParameter(1, "");
  // The signature variant leaves the date in the header empty; its date belongs to the "_MistoDne"
  // line.
  if (view.Signature) {
    job.SetParameter(2, "");
    job.SetParameter(3, "Rozvrh zaměstnance - " + period);
  } else {
    job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
    job.SetParameter(3, "Rozvrhy zaměstnanců za měsíc " + period);
  }
  job.SetParameter(4, "N  - noční");
  job.SetParameter(5, "S  - svátek");
  job.SetParameter(6, "Sm - směna");
  job.PublishColumnNames();
}

void FreeSchedules() { Run().Free(); }

void RunSchedules() {
  FreeSchedules();
  TPlanRozRun& run = Run();
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 1, BuildSchedulesLayout, [] { return std::make_unique<planroz::DochTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && ScheduleEmployee(*e);
      },
      {}, 0);
  auto* view = static_cast<planroz::DochTTableIndexFilter*>(run.job->GetFilter());
  // Tested before the selection opens, so the user is not asked to choose from an empty list.
  if (view->RowCount(-1) == 0) {
    core::ShowInfoBox("Pro sestavu nejsou data ... sestava nebude vytvořena !", 'I');
    return;
  }
  if (!SelectReportEmployees(*view, "S221T")) return;
  // From here on the selected employees count, and this index addresses them in the row count and
  // the sort.
  const int list = view->AktIndexOL;
  const int selected = view->RowCount(list);
  if (selected == 0) {
    core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
    return;
  }
  // One or two employees take variant 5 and are not sorted again, since the sort belongs to the
  // branch. With three or more, a negative answer or one above 5 becomes 0.
  int variant = 5;
  if (selected > 2) {
    variant = std::max(0, ChooseSortOrder(ScheduleSortLines()));
    if (variant > 5) variant = 0;
    view->EOLKmen->SortByIndex(ScheduleSortOfLine(variant), list, true);
  }
  // A month of 13 is taken as December and 0 as January. Year and month must be in place before
  // the calendar is created and the job prepared.
  view->Month = std::clamp<int>(p.GetMonth(), 1, 12);
  view->Year = p.GetYear();
  view->Calendar = records::TRocKalData_obj::Create(view->Year, false);
  (void)view->NaplnObjectListRozPrD(3, 0, -1, nullptr);
  // The "_Utvar" column looks up its names here, so the list is loaded before the job is executed.
  view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->EOLNazUt->Load({});
  PrepareSchedulesJob(*run.job, *view, variant);
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
