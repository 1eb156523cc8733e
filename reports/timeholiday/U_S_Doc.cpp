#include "reports/timeholiday/U_S_Doc.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/employee_month_items.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkSchedules.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

const std::array<std::string, 53> kMarkers = {
    "  ", "MD", " N", " O", "NU", "PU", " K", "PR", "JP", " D", "PV", "SV", "PO", " R", "NV", " A", "MV", " T",
    "SN", "MS", "VC", "RD", "PP", " V", " X", " S", " d", " /", "SC", "ZV", "zv", " n", " o", " a", "md", "pu",
    "nu", " k", "pr", "jp", "pv", "sv", "po", " r", "nv", " t", "sn", "OV", "ov", "HO", "OT", "ot", "rd"};

constexpr std::uint8_t kAttendance = 27, kHoliday = 25, kOutside = 24;

// The part-day marker of an hour deviation; 0 leaves the day as it is.
std::uint8_t PartDayMarker(int code, int reason) {
  switch (code) {
    case 1001: return 34;
    case 1002: return 31;
    case 1003: return 32;
    case 1004: return 36;
    case 1005: return 35;
    case 1006: return 37;
    case 1007: return 38;
    case 1008: return 39;
    case 1009: return 26;
    case 1010: return 40;
    case 1011: return 41;
    case 1012: return 42;
    case 1013: return 43;
    case 1014: return 44;
    case 1015: return 33;
    case 1017: return 45;
    case 1018: return 46;
    case 1021: return reason == 7 ? 51 : 52;
    case 1042: return 30;
    case 1045: return 48;
    default: return 0;
  }
}

// The marker a whole-day absence of a working day gets; 0 for a code
// that marks nothing.
std::uint8_t WorkingDayMarker(int code) {
  switch (code) {
    case 8: return 49;
    case 37: return 22;
    case 38: return 23;
    case 39: return 28;
    case 42: return 29;
    case 45: return 47;
    default: break;
  }
  if ((code >= 7 && code <= 20) || (code >= 22 && code <= 36)) return static_cast<std::uint8_t>(code);
  return 0;
}

bool InMonth(const core::TYPDATUM& d, const TAttendanceMonth& m) { return d.ROK == m.year && d.MES == m.month; }

int ParseDay(std::string_view s) {
  int n = 0;
  (void)std::from_chars(s.data(), s.data() + s.size(), n);
  return n;
}

struct TDocRun : TJobRunState {
  int sort_choice = 0;
  std::pair<int, int> layout_month{2000, 1};
};
TDocRun& Run() { return base::CurrentAppContext().LayerState<TDocRun>(); }

}  // namespace

const std::string& DayMarkerText(int code) { return kMarkers[code >= 0 && code <= 52 ? code : 0]; }

TAttendanceMonth AttendanceMonth(int year, int month, std::uint8_t p124, bool state_out,
                                 const records::TRocKalData_obj* calendar) {
  TAttendanceMonth m;
  m.year = year;
  m.month = std::clamp(month, 1, 12);
  m.days = core::DaysInMonthOfYear(year, m.month);
  m.p124 = p124;
  m.state_out = state_out;
  for (int d = 1; d <= m.days; ++d) {
    const std::string w = core::WeekdayAbbrev(year, m.month, d);
    m.weekend[d] = w == "So" || w == "Ne";
    m.weekday_holiday[d] = calendar && calendar->IsWeekdayHoliday(m.month, d);
  }
  return m;
}

TDayMarkers BuildDayMarkers(const TAttendanceMonth& m, const TAttendanceEmployee& e) {
  TDayMarkers day{};
  const int D = std::clamp(m.days, 0, 31);
  if (m.p124 == 80 && e.category < 3)
    for (int d = 1; d <= D; ++d)
      if (!m.weekday_holiday[d] && !m.weekend[d]) day[d] = kAttendance;
  for (int d = 1; d <= D; ++d)
    if (m.weekday_holiday[d]) day[d] = kHoliday;
  if (InMonth(e.start, m) && e.start.DEN > 1)
    for (int d = 1; d < std::min<int>(e.start.DEN, D + 1); ++d) day[d] = kOutside;
  if (InMonth(e.end, m) && e.end.DEN >= 1)
    for (int d = e.end.DEN; d <= D; ++d) day[d] = kOutside;
  if (!m.state_out) return day;

  const auto working_day = [&](int d) {
    return e.scheduled ? (*e.scheduled)[d] != 0 : !m.weekend[d];
  };
  int previous_to = -1;
  for (const TAttendanceAbsence& a : e.absences) {
    const int code = a.code;
    int from = a.from, to = a.to;
    if (code >= 1 && code <= 45 && a.kind == payrolldata::kMsoDayDeviation) {
      if (from == 32) from = 1;
      if (to == 32) to = D;
      if (from == 33 && previous_to >= 0) from = previous_to + 1;
      // The days of the record that lie in the month; a day past its end
      // (a stored 31 in a shorter month) marks nothing.
      from = std::max(from, 1);
      to = std::min(to, D);
      if ((code >= 1 && code <= 6) || code == 21) {
        for (int d = from; d <= to; ++d) day[d] = a.reason == 7 ? 50 : static_cast<std::uint8_t>(code);
      } else if (e.category < 3) {
        const std::uint8_t marker = WorkingDayMarker(code);
        const bool holiday_stays = code == 7 || (code >= 9 && code <= 12);
        if (marker != 0)
          for (int d = from; d <= to; ++d) {
            if (!working_day(d) || (holiday_stays && day[d] == kHoliday)) continue;
            day[d] = marker;
          }
      }
    } else if (to >= 1 && to <= 32) {
      if (const std::uint8_t marker = PartDayMarker(code, a.reason); marker != 0) day[to] = marker;
    }
    previous_to = a.to;
  }
  return day;
}

bool AttendanceRowFilter(master::Type_Kmen_obj& e) {
  if (e.ItemInteger("Zrusen") != 0) return false;
  const auto status = e.ItemInteger("Y10d");
  return status < 8 || (status >= 20 && e.ItemInteger("Y10g") == 2);
}

TAttendanceEmployee AttendanceEmployee(master::Type_Kmen_obj& k, bool state_out) {
  TAttendanceEmployee e;
  e.category = k.ItemInteger("Y1c");
  e.start = k.ItemDate("Y3abc", true);
  e.end = k.ItemDate("Y10abc", true);
  if (auto* schedule = dynamic_cast<payrolldata::Type_RozvrhPD_obj*>(k.WorkSchedule())) {
    std::array<double, 33> hours{};
    for (int d = 1; d <= 31; ++d) hours[d] = schedule->DayHours(d);
    e.scheduled = hours;
  }
  if (!state_out) return e;
  const payrolldata::TKmenMonthlyItems* items = payrolldata::MonthlyItemsOf(k);
  if (!items || !items->deviations) return e;
  const int n = items->deviations->Count();
  for (int i = 0; i < n; ++i) {
    auto* r = dynamic_cast<payrolldata::Type_MSO_obj*>(items->deviations->RecordAt(i));
    if (!r) continue;
    e.absences.push_back({r->DeviationCodeOrKept(), static_cast<int>(r->TypPo()), static_cast<int>(r->FirstDay()),
                          static_cast<int>(r->LastDay()), static_cast<int>(r->Shared16())});
  }
  return e;
}

std::array<bool, 33> AttendanceWeekBoundaries(int year, int month) {
  std::array<bool, 33> flags{};
  const int D = core::DaysInMonthOfYear(year, month);
  for (int d = 2; d <= D; ++d) {
    const std::string w = core::WeekdayAbbrev(year, month, d - 1);
    if (w == "Pá" || w == "Ne") flags[d - 1] = true;
  }
  return flags;
}

DochTTableIndexFilter::DochTTableIndexFilter() = default;
DochTTableIndexFilter::~DochTTableIndexFilter() = default;

bool DochTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  const auto day_of = [&](std::string_view prefix) {
    return key.starts_with(prefix) && key.size() > prefix.size() ? ParseDay(key.substr(prefix.size())) : 0;
  };
  struct Row {
    const DochTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
    std::string& text;
  };
  // The employee's columns; the day columns below keep their stem and day.
  static constexpr auto kItems = platform::MakeComputedItems<void (*)(const Row&)>({
      // The department's number, with its name where the list knows it.
      {"_Utvar",
       [](const Row& r) {
         const std::int32_t number = r.e.ItemInteger("Y1b");
         r.text = std::to_string(number);
         if (r.view.EOLNazUt && r.view.EOLNazUt->FindByNumber(number))
           r.text += "  " + r.view.EOLNazUt->NameByNumber(number);
       }},
      {"_OsCis", [](const Row& r) { r.text = std::to_string(r.e.ItemInteger("Y1a")); }},
  });
  const auto* item = kItems.Find(key);
  const bool day_key = key.starts_with("_Sl") || key.starts_with("_De") || key.starts_with("_Da");
  if (!item && !day_key) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (item) {
    if (e) item->fn({*this, *e, text});
    return true;
  }
  if (key.starts_with("_Sl")) {
    const int d = day_of("_Sl");
    // The first day column rebuilds them; so does another row, whatever
    // order the engine reads the columns in.
    if (d == 1 || row != markers_row_ || list != markers_list_) {
      markers_ = e ? BuildDayMarkers(Month, AttendanceEmployee(*e, Month.state_out)) : TDayMarkers{};
      markers_row_ = row;
      markers_list_ = list;
    }
    if (d >= 1 && d <= 32) text = DayMarkerText(markers_[d]);
    return true;
  }
  const int d = day_of(key.substr(0, 3));
  if (d < 1 || d > Month.days) return true;
  if (key.starts_with("_De")) {
    text = core::WeekdayAbbrev(Month.year, Month.month, d);
  } else {
    text = (d < 10 ? " " : "") + std::to_string(d);
  }
  return true;
}

const std::vector<std::string>& AttendanceSortLines() {
  static const std::vector<std::string> lines = {
      "1 - Útvar + Jméno", "2 - Útvar + Osobní číslo", "3 - Útvar + Jméno ( stránkovat po útvarech )",
      "4 - Útvar + Osobní číslo ( stránkovat po útvarech )"};
  return lines;
}

int AttendanceSortChoice() { return Run().sort_choice; }
std::pair<int, int> AttendanceLayoutMonth() { return Run().layout_month; }

const std::vector<std::string>& AttendanceLegend() {
  static const std::vector<std::string> legend = {
      "A  - neomluvená absence",
      "D  - dovolená",
      "HO - Home office",
      "JP - výkon jiné práce podle §41 ZP",
      "K  - pracovní neschopnost - karanténa",
      "MD - mateřská dovolená",
      "MS - mimo evidenční stav",
      "MV - mimořádné volno neplacené",
      "N  - pracovní neschopnost pro nemoc",
      "NU - pracovní neschopnost pro nepracovní úraz",
      "NV - zákonné volno neplacené",
      "O  - pracovní neschopnost pro ošetřování člena rodiny",
      "OT - otcovská",
      "OV - osobní volno (free days)",
      "PP - překážky z důvodů povětrnostních vliv placené procentem z průměrného výdělku",
      "PR - prostoje placené procentem z průměrného výdělku, školení placené mzdovým tarifem",
      "PV - zákonné volno placené, překážky na straně zaměstnance",
      "PO - zákonné volno placené, překážky na straně organizace",
      "PU - pracovní neschopnost pro pracovní úraz, nemoc z povolání",
      "R  - zapůjčení zaměstnance jiné organizaci za refundaci mezd",
      "RD - rodičovská dovolená",
      "S  - svátek",
      "SC - služební cesta",
      "SN - studijní volno neplacené",
      "SV - studijní volno placené",
      "T  - výkon trestu, vyšetřovací vazba",
      "V  - výluka - volno placené procentem z průměrného výdělku",
      "VC - vojenské cvičení",
      "X  - neodpracované dny po skončení nebo před začátkem pracovního poměru",
      "ZV - zdravotní volno (sick days)",
      "Pozn. : zkratky malým písmem nejsou celodenní (indikují pouze část pracovní doby)"};
  return legend;
}

void PrepareAttendanceJob(printtemplates::TExtKovraSes& job, const DochTTableIndexFilter& view) {
  job.BeginProgress("Docházka pracovníků", 60);
  job.AddColumn("_Utvar", 0);
  job.AddColumn("_OsCis", 1);
  job.AddColumn("JmenoTituly", 1);
  for (int d = 1; d <= view.Month.days; ++d)
    for (const char* stem : {"_Sl", "_De", "_Da"}) job.AddColumn(stem + std::to_string(d), 1);
  job.ProgressInitialized();
  Run().layout_month = {view.Month.year, std::clamp(view.Month.month, 1, 12)};
  job.BuildLayout();
  std::string company = CompanyParameterText("P001");
  if (const std::string plant = CompanyParameterText("P006"); !plant.empty()) company += " (" + plant + ")";
  job.SetParameter(0, company);
  job.SetParameter(1, std::string());
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, "Docházka pracovníků za období " + CompanyParameterText("VP001"));
  int n = 4;
  for (const std::string& line : AttendanceLegend()) job.SetParameter(n++, line);
  // The legend block holds one row more than there are lines: it prints
  // nothing.
  job.SetParameter(n, std::string());
  job.PublishColumnNames();
}

void FreeAttendanceReport() { Run().Free(); }

void RunAttendanceReport() {
  FreeAttendanceReport();
  TDocRun& run = Run();
  run.params.Ensure();
  run.sort_choice = 0;
  run.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildAttendanceLayout, [] { return std::make_unique<DochTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && AttendanceRowFilter(*e);
      },
      {}, 0);
  auto& view = static_cast<DochTTableIndexFilter&>(*run.job->GetFilter());
  if (!view.EOLKmen || !SelectReportEmployees(view, "S3T")) return;
  const int list = view.AktIndexOL;
  (void)view.EOLKmen->NastavAktualIndexOL(list);
  if (view.RowCount(list) == 0) {
    // Nobody to print is said as such, never shown as an empty preview.
    core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
    return;
  }
  if (view.RowCount(list) > 2) {
    const int choice = ChooseSortOrder(AttendanceSortLines());
    if (choice == 1 || choice == 3) view.EOLKmen->SortByIndex(7, list, false);
    if (choice == 2 || choice == 4) view.EOLKmen->SortByIndex(2, list, false);
    run.sort_choice = choice >= 1 && choice <= 4 ? choice : 0;
  }
  params::TParam& p = params::CompanyParams();
  const bool out = p.GetStateLetter() == "O";
  view.Calendar = records::TRocKalData_obj::Create(p.GetYear(), false);
  if (out) {
    view.LoadMonthlyRecords(0, {}, {}, {}, false, false, true, list);
    (void)view.NaplnObjectListRozPrD(payrolldata::kFillYearWrite, 0, list, nullptr);
  }
  view.Month = AttendanceMonth(p.GetYear(), p.GetMonth(), p.GetParamP124(), out, view.Calendar.get());
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  PrepareAttendanceJob(*run.job, view);
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
