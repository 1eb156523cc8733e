/*
 * Estimates an employee's hourly earnings in three variants, each with the formula as text beside
 * its result. The calculation first settles which quarter counts, then picks the record that
 * supplies the quarter's amounts, takes the numbers from it or from typed input, and finally
 * computes the variants. Master lists, calendars and the guaranteed wage come in through
 * replaceable functions, so the period and the arithmetic need no files. The program's own
 * versions of these functions keep loaded master lists and calendars in the current app context.
 */
#include "editors/master/engine/ProbableEarnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "core/app/message_box.h"
#include "core/dates/S_CALENDAR.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "records/calendar/RocKal.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;

namespace {

// Halves to even, as the averages have always been rounded.
double to_hundredths(double x) { return std::nearbyint(x * 100) / 100; }

// Whole-number division groups the months by three: month 8 gives 7 / 3 = 2, then 2 * 3 + 1 = 7.
// Expects months from 1 up.
int quarter_first_month(int month) { return (month - 1) / 3 * 3 + 1; }

std::string n(double v) { return EarningsNumberText(v); }

}  // namespace

std::string EarningsNumberText(double value) {
  // Catches infinities and NaN too, so the formula text stays readable whatever the input.
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[64];
  // Fifteen significant digits drop trailing zeros and hide binary remainders: 0.1 + 0.2 prints as
  // 0.3.
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string out(buf);
  for (char& c : out)
    if (c == '.') c = core::DecimalSeparator();
  return out;
}

// The wage terms come from the record being edited, the quarter's totals from `data`. Both may be
// the same record, namely when the current quarter is calculated. Weekly hours are stored in
// hundredths: 4000 means 40 hours.
TEarningsNumbers EarningsNumbersOf(const pel::master::Type_Kmen_obj& edited, const pel::master::Type_Kmen_obj& data) {
  TEarningsNumbers out;
  const auto& e = edited.m();
  const auto& d = data.m();
  out.wage_form = e.u8(kmen::MZDSOUST);
  out.actual_weekly = e.i16(kmen::SKUTUVAZEK) / 100.0;
  out.legal_weekly = e.i16(kmen::ZAKONUVAZEK) / 100.0;
  // Under the hourly wage the base counts hellers.
  out.base_wage = out.wage_form == 1 ? e.i32(kmen::MZDZAKLAD) / 100.0 : e.i32(kmen::MZDZAKLAD);
  out.rating = e.i32(kmen::OSOHOD);
  out.quarter_days = to_hundredths(d.i16(kmen::DNYCTVRTLETI));
  out.quarter_hours = to_hundredths(d.i32(kmen::HODCTVRTLETI) / 100.0);
  out.quarter_gross = std::nearbyint(static_cast<double>(d.i32(kmen::HRUBAMZDACTVRTLETI)));
  out.longer_period = std::nearbyint(static_cast<double>(d.i32(kmen::HRUBAMZDAIQ)));
  out.quarter_fund = to_hundredths(d.i32(kmen::FONDPD_Q) / 100.0);
  return out;
}

// Variant 1 divides the quarter's wages by the hours worked, variant 2 spreads the wage over an
// average month, and variant 3 over the weekdays in `days`. A formula's text is written even when
// a zero divisor leaves its result unset.
TEarningsVariants ComputeEarningsVariants(const TEarningsNumbers& v, const std::array<int, 3>& days) {
  TEarningsVariants out;
  const double w = v.base_wage + v.rating;
  const double a = v.actual_weekly;
  const double b = v.legal_weekly;
  const int qd = days[0] + days[1] + days[2];
  double hours_sum = 0;
  std::string hours_text;
  for (int i = 0; i < 3; ++i) {
    // Weekly hours are spread over five days: 40 hours and 21 weekdays give 168 hours for the
    // month.
    const double h = a * days[i] / 5;
    hours_sum += h;
    hours_text += (i > 0 ? "+" : "") + n(h);
  }
  switch (v.wage_form) {
    case 0:
      out.formula2 = n(w) + ":" + n(a) + ":" + n(kWeeksPerAverageMonth) + " = ";
      if (a > 0) out.result2 = n(to_hundredths(w / a / kWeeksPerAverageMonth));
      out.formula3 = "3x" + n(w) + ":(" + hours_text + ") =";
      // With w = 30000, a = 40 and 21, 20 and 22 weekdays, the hours are 168 + 160 + 176 = 504 and
      // the result is 90000 / 504 = 178.57.
      if (qd > 0 && a > 0) out.result3 = n(to_hundredths(3 * w / hours_sum));
      break;
    case 1:
      out.formula2 = out.formula3 = kEarningsHourlyRate;
      // The hourly rate is the base wage itself; the rating in `w` is not added, and the weekdays
      // play no part.
      out.result2 = out.result3 = n(v.base_wage);
      break;
    case 2:
      out.formula2 = n(w) + ":" + n(b) + ":" + n(kWeeksPerAverageMonth) + " = ";
      out.formula3 = "3x" + n(w) + ":" + n(b) + "*" + n(a) + ":(" + hours_text + ") =";
      if (b > 0) {
        out.result2 = n(to_hundredths(w / b / kWeeksPerAverageMonth));
        // The wage is scaled from legal to actual hours: 30000 with b = 40 and a = 20 gives 45000
        // over 252 hours, again 178.57. Under wage form 0 the same 20 hours would give 90000 / 252
        // = 357.14.
        if (qd > 0 && a > 0) out.result3 = n(to_hundredths((3 * w / b) * a / hours_sum));
      }
      break;
    default:
      break;
  }
  const double hours = v.quarter_hours;
  const double fund = v.quarter_fund;
  if (fund > 0)
    out.formula1 = "(" + n(v.quarter_gross) + "+(" + n(v.longer_period) + "/" + n(fund) + "*" + n(hours) + "))/" +
                   n(hours) + "=";
  else
    out.formula1 = "(" + n(v.quarter_gross) + "+" + n(v.longer_period) + ")/" + n(hours) + "=";
  // With a gross of 90000, a longer period's wage of 12000, a fund of 500 and 400 hours worked,
  // the share is 9600 and the result 99600 / 400 = 249. The share is rounded to a whole number
  // first, a step the formula text does not show. Without a fund the longer period's wage counts
  // in full.
  if (hours > 0) {
    // The longer period's wage counts for the share of its hours worked.
    const double share = fund > 0 ? std::nearbyint(v.longer_period / fund * hours) : v.longer_period;
    out.result1 = n(to_hundredths((v.quarter_gross + share) / hours));
  }
  return out;
}

// Works on dates alone. `r` is the month from which the quarter is derived and `y` its year; both
// start at the processing period and move to the last day for work statuses 20 to 27.
TEarningsPeriod EarningsPeriodOf(const TEarningsFacts& f) {
  TEarningsPeriod p;
  p.purpose = f.purpose;
  const int m = std::min(f.processing_month, 12);
  int r = m;
  int y = f.processing_year;
  if (f.work_status >= 20 && f.work_status <= 27) {
    if (f.last_day.ROK == f.processing_year) {
      r = f.last_day.MES;
    } else {
      p.formulas = kEarningsOutsideYear;
      // Year 0 means there is no last day, so no quarter can be named and the headers stay empty.
      // With a date in another year the headers are still built, and the function returns right
      // after them.
      if (f.last_day.ROK == 0) {
        p.stop = TEarningsStop::BeforeHeaders;
        return p;
      }
      p.stop = TEarningsStop::AfterHeaders;
      r = f.last_day.MES;
      y = f.last_day.ROK;
    }
  }
  if (p.purpose == 0) {
    // The quarter before the one containing `r`: month 5 gives 4 - 1 = 3 in the same year, month 2
    // gives 12 in the year before.
    p.quarter_end = r <= 3 ? 12 : quarter_first_month(r) - 1;
    p.quarter_year = r <= 3 ? y - 1 : y;
    const int entry_month = f.entry.MES;
    // With processing month 5 the previous quarter ends in month 3, so someone who entered in
    // month 4 of that year has no wages in it and counts as new.
    p.new_employee = (f.entry.ROK == p.quarter_year && entry_month > p.quarter_end) ||
                     (f.entry.ROK == f.processing_year && entry_month >= m);
    if (p.new_employee) {
      // A new employee is calculated from the current quarter: changing the purpose steers the
      // caption, the first month and, later, the choice of record. The quarter's end and year keep
      // their values.
      r = m;
      y = f.processing_year;
      p.purpose = 1;
    }
  } else {
    p.quarter_end = m;
    p.quarter_year = y;
  }
  p.reference_month = r;
  if (p.new_employee) {
    p.left_header = "Aktuální kmenové údaje zaměstnance (nový nástup):";
  } else {
    p.left_header = "Aktuální data:";
    p.right_header = "Za období: " + core::QuarterMonthsText(p.quarter_end, std::to_string(p.quarter_year));
    p.right_header_shown = true;
  }
  if (p.stop == TEarningsStop::AfterHeaders) return p;
  p.variant1_caption = p.purpose == 1
                           ? "1. varianta - podle průměru z již odpracovaných dnů v aktuálním čtvrtletí:"
                           : "1. varianta - podle průměru z již odpracovaných dnů v min. čtvrtletí:";
  p.variant1_caption += "\n...(mzda za čtvrtletí(38b) + mzda obdobi(39a)) / odpr. hodiny čtvtletí(35a)";
  // A period that gets this far has `y` equal to the processing year, because a last day in
  // another year has already returned.
  p.calendar_year = f.processing_year;
  if (p.purpose == 0) {
    // First month of the previous quarter: month 5 gives 4 - 3 = 1, and months 1 to 3 give 10 with
    // the calendar of the year before.
    p.first_month = r <= 3 ? 10 : quarter_first_month(r) - 3;
    if (r <= 3) p.calendar_year = f.processing_year - 1;
  } else {
    p.first_month = quarter_first_month(r);
  }
  return p;
}

// ---- sources ----

namespace {

// One loaded master list with the date its file had when it was loaded; -1 until then.
struct TQuarterList {
  std::unique_ptr<pel::master::TExtObjectListKmen> list;
  std::int64_t file_date = -1;
};

std::map<int, TQuarterList>& quarter_lists() {
  struct TSlot {
    std::map<int, TQuarterList> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

std::string quarter_master_path(int list_month) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return {};
  // Months above 12 mean the previous year: 24 is its December.
  const std::string dir =
      list_month <= 12 ? sp->GetYearModulePeriodDataDir(list_month, 2) : sp->GetPrevYearPeriodDataDir(list_month - 12, 2);
  return dir + "MZ_KMEN.DTA";
}

}  // namespace

// Gives the master list at the end of a quarter, loaded on first use. Month 0 yields no list, but
// with `reload_all` it empties the store. The list belongs to the store: pointers to it end when
// its file changes and it is asked for again, or when the lists are released.
pel::master::TExtObjectListKmen* QuarterEndMasterList(int month, bool reload_all) {
  if (month != 0 && month != 3 && month != 6 && month != 9 && month != 12) {
    (void)core::ShowInfoBox(kEarningsBadMonth, 'E');
    return nullptr;
  }
  if (reload_all) ReleaseQuarterEndMasterLists();
  if (month == 0) return nullptr;
  // December always means that of the previous year, since it is asked for when the previous
  // quarter reaches back over the turn of the year.
  const int list_month = month == 12 ? 24 : month;
  TQuarterList& slot = quarter_lists()[month];
  const std::string path = quarter_master_path(list_month);
  if (slot.list && base::FileAgeOf(path) != slot.file_date) slot.list.reset();
  if (!slot.list) {
    auto list = std::make_unique<pel::master::TExtObjectListKmen>();
    list->MonthSelector = list_month;
    list->MonthState = 2;
    // The date is taken before loading, so a file changed during the load has a different date at
    // the next call and is read again.
    slot.file_date = base::FileAgeOf(path);
    (void)list->Load({});
    slot.list = std::move(list);
  }
  return slot.list.get();
}

// Destroys the lists, so no pointer obtained from QuarterEndMasterList may be used afterwards.
void ReleaseQuarterEndMasterLists() { quarter_lists().clear(); }

// The calendar of a year is set up once and kept in the app context, so asking for three months in
// a row does not read the file three times.
int CalendarWeekdaysInMonth(int year, int month) {
  struct TCalendars {
    std::map<int, std::unique_ptr<records::TRocKalData_obj>> by_year;
  };
  auto& calendars = pel::base::CurrentAppContext().LayerState<TCalendars>().by_year;
  auto& calendar = calendars[year];
  if (!calendar) {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    if (sp != nullptr && year == sp->GetYear()) {
      // The period's own calendar, as the clerk edited it; never written here.
      try {
        auto own = std::make_unique<records::TRocKalData_obj>(year, sp->GetAnnualCalendarFilePath());
        own->LoadFromFile();
        // A file that holds another year is not used; like a failed load, it leads to the
        // generated calendar below.
        if (own->Year() == year) calendar = std::move(own);
      } catch (const std::exception&) {
        calendar.reset();
      }
    }
    if (!calendar) calendar = records::TRocKalData_obj::CreateGenerated(year);
  }
  return calendar->WeekdaysInMonth(month);
}

// Without company parameters the program's processing year applies, with no wage classification. A
// caller with a loaded list can pass it; otherwise one is loaded for this call, and `own` keeps it
// alive until the wage is found.
double GuaranteedHourlyWageOfRecord(const pel::master::Type_Kmen_obj& record,
                                    const payrolldata::TExtObjectListZarucMzd* list) {
  const auto& m = record.m();
  bool classification = false;
  int year = base::kProcessingYear;
  if (params::TParam* param = params::CompanyParamsOrNull()) {
    classification = param->HasWageClassification();
    year = param->GetYear();
  }
  // The levels of the year in hand, not of the year of the first call.
  std::unique_ptr<payrolldata::TExtObjectListZarucMzd> own;
  if (list == nullptr) {
    own = std::make_unique<payrolldata::TExtObjectListZarucMzd>(0, year);
    (void)own->Load({});
    list = own.get();
  }
  double rate = 1;
  bool not_found = false;
  try {
    payrolldata::RaiseToGuaranteedWage(list, m.u8(kmen::PRACPOMER), m.u8(kmen::SPECPRACPOM), m.u8(kmen::TARIFTRIDA),
                                       m.u8(kmen::DUCHODCE), m.i16(kmen::ZAKONUVAZEK) / 100.0, not_found, rate,
                                       classification, year);
  } catch (const core::statutory::StatutoryYearMissing&) {
    // The message named the year the statutory table lacks: no minimum is
    // shown rather than one of another year.
    return 0;
  }
  return rate;
}

// The quarter ends asked for here are 3, 6, 9 or 12, as EarningsPeriodOf forms them for purpose 0,
// so the message about a bad month does not come up on this path.
TEarningsSources ProgramEarningsSources() {
  TEarningsSources s;
  s.quarter_record = [](int quarter_end, std::int32_t id) -> const pel::master::Type_Kmen_obj* {
    pel::master::TExtObjectListKmen* list = QuarterEndMasterList(quarter_end, false);
    return list != nullptr ? list->FindById(id) : nullptr;
  };
  s.weekdays = CalendarWeekdaysInMonth;
  s.guaranteed_wage = [](const pel::master::Type_Kmen_obj& r) { return GuaranteedHourlyWageOfRecord(r, nullptr); };
  return s;
}

TEarningsView FillProbableEarnings(const pel::master::Type_Kmen_obj& edited, int purpose, int processing_month,
                                   int processing_year, const TEarningsNumbers* typed,
                                   const TEarningsSources& sources) {
  TEarningsView view;
  auto& record = const_cast<pel::master::Type_Kmen_obj&>(edited);
  view.title = "Kalkulačka pravděpodobného výdělku - " + record.FullName(false) + " (os.číslo " +
               std::to_string(record.m().i32(kmen::OSCIS)) + ")";
  TEarningsFacts facts;
  facts.purpose = purpose;
  facts.processing_month = processing_month;
  facts.processing_year = processing_year;
  facts.work_status = record.m().u8(kmen::PRACSTAV);
  (void)record.DayBeforeEndDate(true, facts.last_day);
  (void)record.EntryDate(true, facts.entry);
  view.period = EarningsPeriodOf(facts);
  TEarningsPeriod& p = view.period;
  // The reason takes the place of all three formulas, and no record is looked up.
  if (p.stop != TEarningsStop::None) {
    view.variants.formula1 = view.variants.formula2 = view.variants.formula3 = p.formulas;
    return view;
  }
  const pel::master::Type_Kmen_obj* data = &edited;
  // Tests the purpose in the period, not the argument: for a new employee it has become 1, and the
  // edited record supplies the quarter's amounts as well.
  if (p.purpose == 0) data = sources.quarter_record ? sources.quarter_record(p.quarter_end, record.EmployeeId()) : nullptr;
  if (data == nullptr) {
    view.variants.formula1 = view.variants.formula2 = view.variants.formula3 = kEarningsNoData;
    return view;
  }
  // Typed numbers replace those of the records entirely, but only once a record was found.
  // `numbers_shown` is then false, which tells the caller that the numbers are its own input.
  view.numbers = typed != nullptr ? *typed : EarningsNumbersOf(edited, *data);
  view.numbers_shown = typed == nullptr;
  view.guaranteed_wage = sources.guaranteed_wage ? sources.guaranteed_wage(edited) : 0;
  std::array<int, 3> days{};
  // Wage form 1 does not use weekdays, so no calendar is loaded for it. The first month is 1, 4, 7
  // or 10, so adding 2 stays within the year.
  if (view.numbers.wage_form != 1 && sources.weekdays) {
    for (int i = 0; i < 3; ++i) days[i] = sources.weekdays(p.calendar_year, p.first_month + i);
  }
  view.variants = ComputeEarningsVariants(view.numbers, days);
  return view;
}

}  // namespace pel::editors::master
