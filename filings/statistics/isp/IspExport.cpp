/*
 * Builds the ISP salary survey file and its text protocol from the monthly wage lists.
 * ExportIspFile clears the target, loads and sorts the employees, and hands them to
 * BuildIspReturn, which writes the header and lets Run::Employee add one element per reported
 * employee. SumMonths supplies the yearly sums for that element, while Run gathers protocol lines,
 * the error count and the totals. The totals reach the employer element only after the last
 * employee. The protocol and the XML are saved at the very end, and errors in the data are counted
 * but do not stop the export.
 */
#include "filings/statistics/isp/IspExport.h"

#include "filings/statistics/common/IspAverageEarnings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/statistics/isp/ISPSchema.h"
#include "filings/statistics/params/SurveyParameters.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::filings::statistics::isp {

namespace {

using master::Type_Kmen_obj;

// Indexed by the last month of the period minus one. June and December break the numbering
// pattern: 6 gives ISP1POL.XML and 12 gives ISPROK.XML.
constexpr const char* kFileNames[12] = {"ISP01.XML", "ISP02.XML", "ISP03.XML", "ISP04.XML",
                                        "ISP05.XML", "ISP1POL.XML", "ISP07.XML", "ISP08.XML",
                                        "ISP09.XML", "ISP10.XML", "ISP11.XML", "ISPROK.XML"};

std::int64_t Nearest(double v) { return core::RoundHalfEvenToInt64(static_cast<long double>(v)); }

// The first n characters of a UTF-8 text.
std::string Utf8Left(const std::string& s, std::size_t n) {
  // The lead byte tells how many bytes a character takes, so an accented letter counts as one and
  // is not cut in half. On a truncated last character i can pass the end, hence the min below.
  std::size_t i = 0, count = 0;
  while (i < s.size() && count < n) {
    const auto c = static_cast<unsigned char>(s[i]);
    i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  return s.substr(0, std::min(i, s.size()));
}

// Counts the bytes that are not continuation bytes (10xxxxxx): "Chybí" takes six bytes but gives
// 5.
std::size_t Utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (const char ch : s)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return n;
}

std::string Padded(const std::string& s, std::size_t width) {
  std::string out = Utf8Left(s, width);
  // The subtraction is unsigned. For well-formed UTF-8 it cannot wrap, because Utf8Left has
  // already limited the text to width characters.
  out.append(width - Utf8Length(out), ' ');
  return out;
}

// A date counts as missing when its year is zero; day and month are not looked at.
bool IsSet(core::TYPDATUM d) { return d.ROK != 0; }

// Pads with leading zeros to eight digits, so 1234567 becomes "01234567". A longer number keeps
// its first eight characters.
std::string Ico8(std::int64_t value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(value));
  return std::string(buf).substr(0, 8);
}

// Item numbers of the wage list, by slot.
namespace h {
constexpr int Nemoc = 2, UrazNeprac = 4, UrazPrac = 5, Karantena = 6, Prostoje = 7, Dovolena = 9, Refundace = 13;
constexpr int Prescas1 = 24, Prescas2 = 25, Prescas3 = 26, SvatekSmena = 27, SvatekPresc1 = 28, SvatekPresc2 = 29;
constexpr int HodCelkem = 36, HodPrekPocasi = 37, HodVyluky = 38, HodNahrKarantena = 39;
constexpr int HodPrvni3DnyNem = 55, HodPlacNahrPN = 57;
}  // namespace h
namespace pd {
constexpr int EvStav = 29, PrepStav = 35;
}
namespace kd {
constexpr int Materska = 1, Refundace = 13, Trest = 17, MimoEvStav = 19, RodDovol = 21, ZFPDskutecny = 23;
}

// Reads single wage list items of one employee for month m. The third argument of the calls picks
// the kind of value: 0 for hours, 1 for amounts, 3 for days, where "MzlPD" and "MzlKD" separate
// working from calendar days. AmountInt takes the integer read, AmountRounded rounds the
// fractional value here.
struct MonthReader {
  Type_Kmen_obj& e;
  double Hours(int m, int n) const { return payrolldata::WageListValue(e, m, 0, n, {}, "MzlHo", 0); }
  double Amount(int m, int n) const { return payrolldata::WageListValue(e, m, 1, n, {}, "MzlHo", 0); }
  std::int32_t AmountInt(int m, int n) const { return payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0); }
  std::int64_t AmountRounded(int m, int n) const { return Nearest(Amount(m, n)); }
  double WorkDays(int m, int n) const { return payrolldata::WageListValue(e, m, 3, n, {}, "MzlPD", 0); }
  std::int32_t WorkDaysInt(int m, int n) const { return payrolldata::WageListInteger(e, m, 3, n, {}, "MzlPD", 0); }
  std::int32_t CalendarDaysInt(int m, int n) const {
    return payrolldata::WageListInteger(e, m, 3, n, {}, "MzlKD", 0);
  }
};

// The sums over the months of one employee.
struct MonthSums {
  // Members with a and a number feed the survey element of that number, some of them also as part
  // of a larger total. The double members hold hours, except pd35, which holds days.
  double h36 = 0, overtime = 0, downtime = 0, holiday = 0, sick = 0, first_days = 0, absence = 0, pd35 = 0;
  std::int64_t a145 = 0, a146 = 0, a147 = 0, a148 = 0, a162 = 0, a239 = 0, a240 = 0, a151 = 0, a153 = 0, a154 = 0;
  std::int64_t a157 = 0, a161 = 0, a158 = 0, a159 = 0, a750 = 0, a1597 = 0, a603 = 0, a1595 = 0;
  std::int64_t counted_days = 0;
};

// Adds up months 1 to `months`. Several items go into more than one sum on purpose of the survey's
// overlapping columns, so the sums must not simply be added together; Run::Employee picks those
// that make up the total pay.
MonthSums SumMonths(Type_Kmen_obj& e, int months) {
  const MonthReader r{e};
  MonthSums s;
  double share_total = 0, base_total = 0;
  for (int m = 1; m <= months; ++m) {
    const double h36 = r.Hours(m, h::HodCelkem);
    s.h36 += h36;
    s.overtime += r.Hours(m, h::Prescas1) + r.Hours(m, h::Prescas2) + r.Hours(m, h::Prescas3) +
                  r.Hours(m, h::SvatekPresc1) + r.Hours(m, h::SvatekPresc2);
    // The range 7 to 13 includes holiday (9), so these hours also appear in s.holiday below.
    for (int n = h::Prostoje; n <= h::Refundace; ++n) s.downtime += r.Hours(m, n);
    s.downtime += r.Hours(m, h::HodPrekPocasi) + r.Hours(m, h::HodVyluky) + r.Hours(m, h::HodNahrKarantena);
    s.holiday += r.Hours(m, h::Dovolena);
    s.sick += r.Hours(m, h::Nemoc) + r.Hours(m, h::UrazNeprac) + r.Hours(m, h::UrazPrac) + r.Hours(m, h::Karantena);
    s.first_days += r.Hours(m, h::HodPrvni3DnyNem) + r.Hours(m, h::HodPlacNahrPN);
    for (int n = 2; n <= 16; ++n) s.absence += r.Hours(m, n);
    for (const int n : {18, 20, 22, 30, 37, 38, 39}) s.absence += r.Hours(m, n);
    s.pd35 += r.WorkDays(m, pd::PrepStav);

    // The holiday share of the month's salary leaves the base pay.
    base_total += r.AmountInt(m, 10) + r.AmountInt(m, 11) + r.AmountInt(m, 12) + r.AmountInt(m, 13) +
                  r.AmountInt(m, 14);
    const double t = r.Hours(m, h::SvatekSmena) + r.Hours(m, h::SvatekPresc1) + r.Hours(m, h::SvatekPresc2);
    if (t > 0 && h36 != 0) {
      // The public holiday hours take their proportional part of item 10. With an amount of 30000,
      // 150 hours in total and 15 holiday hours, 3000 moves from base_total to share_total. Both
      // running totals are rounded in each such month, so they stay whole numbers and the casts
      // after the loop lose nothing. The test on h36 prevents a division by zero.
      const double share = t * r.Amount(m, 10) / h36;
      share_total = static_cast<double>(Nearest(share_total + share));
      base_total = static_cast<double>(Nearest(base_total - share));
    }
    s.a147 += r.AmountInt(m, 15);
    s.a148 += r.AmountInt(m, 29);
    s.a162 += r.AmountInt(m, 19);
    s.a239 += r.AmountInt(m, 21);
    s.a240 += r.AmountInt(m, 22);
    s.a151 += r.AmountInt(m, 25);
    s.a153 += r.AmountInt(m, 17);
    s.a154 += r.AmountInt(m, 24);
    // Item 40 is left out because it has its own sum, a161, and the total pay adds both.
    for (int n = 30; n <= 48; ++n)
      if (n != 40) s.a157 += r.AmountRounded(m, n);
    s.a161 += r.AmountInt(m, 40);
    for (int n = 49; n <= 57; ++n) s.a158 += r.AmountRounded(m, n);
    // Items 52 and 57 are already inside a158, so a159 is a part of that sum and not an addition
    // to it.
    s.a159 += r.AmountInt(m, 52) + r.AmountInt(m, 57);
    s.a750 += r.AmountRounded(m, 86);
    // Item 26 counts only in months where item 43 is at least 1.
    if (r.AmountInt(m, 43) >= 1) s.a1597 += r.AmountRounded(m, 26);
    s.a603 += r.AmountRounded(m, 28);
    s.a1595 += r.AmountRounded(m, 24);

    // Calendar days less the excluded kinds of absence. 31 days with 28 of them under item 1 leave
    // 3. A month that comes out negative adds nothing, so it cannot eat into the days of other
    // months.
    const std::int64_t k = r.CalendarDaysInt(m, kd::ZFPDskutecny) - r.CalendarDaysInt(m, kd::Materska) -
                           r.CalendarDaysInt(m, kd::Refundace) - r.CalendarDaysInt(m, kd::Trest) -
                           r.CalendarDaysInt(m, kd::MimoEvStav) - r.CalendarDaysInt(m, kd::RodDovol);
    if (k > 0) s.counted_days += k;
  }
  s.a145 = static_cast<std::int64_t>(base_total);
  s.a146 = static_cast<std::int64_t>(share_total);
  return s;
}

// The rate of the last of the five allowances of a wage kind whose rate
// type is 2 or 4; `fallback` when none.
std::int32_t AllowanceRate(Type_Kmen_obj& e, int wage_kind, std::int32_t fallback) {
  // The loop does not stop at a match, so with two matching slots, say Y14 and Y16, the rate of
  // Y16 wins. In each slot the suffix c holds the wage kind, b the rate type and a the rate.
  std::int32_t v = fallback;
  for (int n = 13; n <= 17; ++n) {
    const std::string y = "Y" + std::to_string(n);
    const std::int32_t type = e.ItemInteger(y + "b");
    if (e.ItemInteger(y + "c") == wage_kind && (type == 2 || type == 4)) v = e.ItemInteger(y + "a");
  }
  return v;
}

std::string Int(std::int64_t v) { return std::to_string(v); }

// State of one export. BuildIspReturn fills it by position, so the order of the data members
// matters, and `in` is only a reference that must outlive the run. Line and Error both write to
// the protocol, but only Error raises the count that ExportIspFile returns.
struct Run {
  const IspRunInput& in;
  int day_of_year = 0;
  core::TYPDATUM period_end{};
  IspReturn out;
  double sum_aa0136 = 0;

  void Line(const std::string& text) { out.protocol.push_back(text); }
  void Error(const std::string& text) {
    out.protocol.push_back(text);
    ++out.errors;
  }

  void Employee(Type_Kmen_obj& e, TXMLZamestnavatel& employer, bool& in_window);
};

// Checks one employee, writes the findings to the protocol and, if there is anything to report,
// adds the element and updates the totals. in_window becomes true once the dates fit the period,
// even when the employee is then left out for lack of pay; the caller uses it for progress only.
void Run::Employee(Type_Kmen_obj& e, TXMLZamestnavatel& employer, bool& in_window) {
  in_window = false;
  const int M = in.months;
  const core::TYPDATUM entry = e.ItemDate("Y8abc", true);
  const core::TYPDATUM leaving = e.ItemDate("Y10abc", true);
  // Negative when the entry lies after the period's end. Someone who enters on the very last day
  // gives 0 and is skipped as well, unless a leaving date is set.
  const int to_end = core::DaysFromTo(entry, period_end);
  if (to_end < 0) return;
  if (!IsSet(leaving) && to_end == 0) return;
  in_window = true;

  // Tenure runs to the leaving date if that falls on or before the period's end, otherwise to the
  // period's end. The span Y67abc to Y68abc is added when its end is set.
  std::int64_t D = IsSet(leaving) && core::DaysFromTo(leaving, period_end) >= 0 ? core::DaysFromTo(entry, leaving)
                                                                                : to_end;
  const core::TYPDATUM relation_end = e.ItemDate("Y68abc", true);
  if (IsSet(relation_end)) D += core::DaysFromTo(e.ItemDate("Y67abc", true), relation_end);

  const std::string prefix =
      Padded(core::TrimSpaces(e.ItemText("Y1a")) + "(" + Int(e.ItemInteger("Y1e")) + ") " + e.ItemText("Jmeno"), 35);
  const std::string education = e.ItemText("Y6e");
  if (Utf8Left(education, 1) == "-") Error(prefix + " Chybí vzdělání");
  const std::int32_t kzam = e.ItemInteger("Y6a");
  if (kzam == 0) Line(prefix + " Chybí KZAM");
  const std::uint8_t tariff_class = e.ItemByte("Y4a");
  const std::uint8_t tariff_step = e.ItemByte("Y4b");
  if (tariff_class == 0) Error(prefix + " Chybí tarifní třída");
  if (tariff_step == 0) Error(prefix + " Chybí tarifní stupeň");

  const MonthSums s = SumMonths(e, M);
  const std::int64_t K0 = s.counted_days;
  // Makes the day count inclusive. If the wage lists show more counted days than the dates allow,
  // the larger number is used, except for a count of 1, which is reported as 0.01 years.
  D += 1;
  if (D > 1 && K0 > D) D = K0;
  const double tenure = D == 1 ? 0.01 : static_cast<double>(D) / 365.0;
  // Adding 0.49 before rounding pushes almost any remainder up to the next hundredth of a year:
  // 365 days give 1, while 366 days give 100.27 + 0.49 = 100.76 and so 1.01.
  const double aa0225 = static_cast<double>(Nearest(tenure * 100 + 0.49)) / 100;

  // The sums that may be added without counting money twice. a1595 stays out because it comes from
  // the same item 24 as a154, and a159 because it is contained in a158.
  const std::int64_t aa0150 = s.a146 + s.a151 + s.a153 + s.a154 + s.a239 + s.a240 + s.a1597 + s.a603 + s.a750;
  const std::int64_t aa0144 = s.a145 + s.a147 + s.a148 + s.a162 + aa0150 + s.a157 + s.a161 + s.a158;
  // The absence hours are never reported lower than sickness and holiday together.
  const double aa0744 = std::max(s.absence, s.sick + s.holiday);

  // Leaves before any total or counter is touched and before an element exists. Errors reported
  // above for this employee still count.
  if (s.pd35 == 0 && aa0144 == 0) {
    Line(prefix + " Nezařazen");
    return;
  }
  // Monthly average to three decimals: 5.5 over 6 months gives 0.917. The rounded value goes into
  // the total, so AA0114 agrees with the sum of the reported AA0136 values.
  const double aa0136 = static_cast<double>(Nearest(s.pd35 * 1000 / M)) / 1000;
  sum_aa0136 += aa0136;
  std::int64_t K = K0;
  const core::TYPDATUM adjusted_leaving = e.ItemDate("DATE_UpravVystup", true);
  // The state comes from the last month's wage list. A zero there is replaced by 2 if an adjusted
  // leaving date is set, otherwise by 1. An average of zero in AA0136 overrides both with 2 and
  // clears the counted days.
  std::int32_t aa0137 = MonthReader{e}.WorkDaysInt(M, pd::EvStav);
  if (aa0137 == 0) aa0137 = IsSet(adjusted_leaving) ? 2 : 1;
  if (aa0136 == 0) {
    K = 0;
    aa0137 = 2;
  }
  const std::int32_t concurrent = e.ItemInteger("Y3j");
  const bool selected = aa0137 == 1 && concurrent == 0;
  if (selected) ++out.selected;

  const std::uint8_t category = e.ItemByte("Y1c");
  const double actual_week = e.ItemValue("Y5a");
  const double statutory_week = e.ItemValue("Y5b");
  double aa0131 = category < 3 ? actual_week : 0;
  // For this kind the weekly hours are derived from the average and the share of the period
  // covered by counted days, in whole hours and capped at the full week. With a 40 hour week, an
  // average of 0.5 and 181 days, K = 181 gives 20 and K = 90 gives 40. With K at zero the full
  // week stays and nothing is divided.
  if (e.ItemInteger("Y3e") == 5) {
    aa0131 = in.full_week_hours;
    if (K > 0)
      aa0131 = std::min<double>(
          static_cast<double>(Nearest(in.full_week_hours * aa0136 * day_of_year / static_cast<double>(K))),
          in.full_week_hours);
  }

  ++out.exported;
  Line(prefix + " Ve stavu :" + (selected ? "A" : "N") + "  Mzda celkem (AA0144):" + Int(aa0144));
  out.income += aa0144;

  // True when the agreed week is shorter than the statutory one, and then to_full scales rates up:
  // 10000 at 20 of 40 hours becomes 20000. Requiring actual_week above zero also protects the
  // division. In other cases to_full only rounds.
  const bool full_time = category < 3 && actual_week > 0 && actual_week < statutory_week && e.ItemInteger("Y4c") == 0;
  const auto to_full = [&](double v) -> std::int64_t {
    return full_time ? Nearest(v * statutory_week / actual_week) : Nearest(v);
  };

  // The setters below run in the order the elements get in the saved file, so moving a call moves
  // its element.
  TXMLZamestnanec& z = employer.Get_zamestnanec().Add();
  // The identifier is raised by 10, as the protocol's heading tells the reader: 7 is written as
  // 17. With a nonzero Y3j the number comes from Y3g instead of Y1e.
  z.Set_AA0126(Int((concurrent != 0 ? e.ItemInteger("Y3g") : e.ItemInteger("Y1e")) + 10));
  // The year of birth is the year part of the date of birth (2abc).
  z.Set_AA0231(Int(e.ItemDate("Y2abc", true).ROK));
  z.Set_AA0211(e.ItemInteger("Y2e") + 1);
  z.Set_AA0223(Utf8Left(education, 1));
  z.Set_AA0033(Utf8Left(e.ItemText("Y61f"), 2));
  z.Set_AA0013(Int(kzam));
  z.Set_AA0125(e.ItemText("Y6h") == "A" ? 1 : 2);
  z.Set_AA0130("10");
  z.Set_AA0131(IspDecimal(aa0131, 3));
  z.Set_AA0225(IspDecimal(aa0225, 2));
  z.Set_AA0132(IspDecimal(s.h36, 2));
  z.Set_AA0133(IspDecimal(s.overtime, 2));
  z.Set_AA0134(IspDecimal(s.downtime, 2));
  z.Set_AA0135(IspDecimal(s.holiday, 2));
  z.Set_AA0136(IspDecimal(aa0136, 3));
  z.Set_AA0137(aa0137);
  z.Set_AA0127(tariff_class);
  z.Set_AA0128(tariff_step);
  const std::int32_t scale = e.ItemByte("Y4f");
  // Only 1, 2 and 4 are passed on; every other value is written as 0.
  z.Set_AA0129(Int(scale == 1 || scale == 2 || scale == 4 ? scale : 0));
  z.Set_AA0138(static_cast<std::int32_t>(full_time ? to_full(e.ItemValue("Y12a")) : e.ItemInteger("Y12a")));
  // Without a matching allowance, kind 17 falls back to the rate in Y12b, kind 25 to zero.
  z.Set_AA0139(static_cast<std::int32_t>(to_full(AllowanceRate(e, 17, e.ItemInteger("Y12b")))));
  z.Set_AA0140(static_cast<std::int32_t>(to_full(AllowanceRate(e, 25, 0))));
  z.Set_AA0142(0);
  z.Set_AA0144(static_cast<std::int32_t>(aa0144));
  z.Set_AA0145(static_cast<std::int32_t>(s.a145));
  z.Set_AA0146(static_cast<std::int32_t>(s.a146));
  z.Set_AA0147(static_cast<std::int32_t>(s.a147));
  z.Set_AA0148(static_cast<std::int32_t>(s.a148));
  z.Set_AA0162(static_cast<std::int32_t>(s.a162));
  z.Set_AA0239(static_cast<std::int32_t>(s.a239));
  z.Set_AA0240(static_cast<std::int32_t>(s.a240));
  z.Set_AA0151(static_cast<std::int32_t>(s.a151));
  z.Set_AA0153(static_cast<std::int32_t>(s.a153));
  z.Set_AA0154(static_cast<std::int32_t>(s.a154));
  z.Set_AA0156(0);
  z.Set_AA0157(static_cast<std::int32_t>(s.a157));
  z.Set_AA0163(0);
  z.Set_AA0161(static_cast<std::int32_t>(s.a161));
  z.Set_AA0158(static_cast<std::int32_t>(s.a158));
  z.Set_AA0159(static_cast<std::int32_t>(s.a159));
  // The average is computed only when the current processing month is the last month of the
  // period; otherwise the value stored in Y38c is taken.
  const double hourly = in.processing_month == M ? IspAverageHourlyEarnings(&e, in.year) : e.ItemValue("Y38c");
  z.Set_AA0165(IspDecimal(hourly, 0));
  const std::string status = Int(e.ItemInteger("Y6f"));
  z.Set_AA0091(status);
  if (status == "0") Error(prefix + "Chybí kód postavení v zaměstnání 6f");
  z.Set_AA0745(IspDecimal(s.sick, 2));
  z.Set_AA0218(static_cast<std::int32_t>(K));
  z.Set_AA0744(IspDecimal(aa0744, 2));
  z.Set_AA1587(IspDecimal(s.first_days, 2));
  z.Set_AA0690(Utf8Left(e.ItemText("Y6i"), 6));
  z.Set_AA0749(0);
  std::string left;
  // The date is written as eight digits, 5 March 2024 as 20240305, and only together with state 2.
  if (aa0137 == 2 && IsSet(adjusted_leaving)) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04u%02u%02u", unsigned{adjusted_leaving.ROK}, unsigned{adjusted_leaving.MES},
                  unsigned{adjusted_leaving.DEN});
    left = buf;
  }
  z.Set_AA0568(left);
  const std::uint8_t disability = e.ItemByte("Y23c");
  const std::uint8_t degree = e.ItemByte("Y6n");
  std::int32_t aa0085 = 0;
  // 3 and 5 map straight to 3. For 2 and 4 the degree in Y6n decides, with 1 as the default; a
  // degree of 0 keeps that default and a degree of 3 is written as 3, but both are reported as
  // errors.
  if (disability == 3 || disability == 5) {
    aa0085 = 3;
  } else if (disability == 2 || disability == 4) {
    aa0085 = 1;
    if (degree == 2) aa0085 = 2;
    if (degree == 3) aa0085 = 3;
    if (degree == 0) Error(prefix + " Chyba, rozlište si prosím 1 a 2 stupeň invalidity na kmenovém údaji 6n)");
    if (degree == 3) Error(prefix + " Chyba, neschodují se stupně invalidity, opravte si prosím (údaj 6n a 23c)");
  }
  z.Set_AA0085(aa0085);
  z.Set_AA1586(2);
  z.Set_AA0750(static_cast<std::int32_t>(s.a750));
  z.Set_AA1597(static_cast<std::int32_t>(s.a1597));
  z.Set_AA0603(static_cast<std::int32_t>(s.a603));
  z.Set_AA1595(static_cast<std::int32_t>(s.a1595));
  z.Set_AA1596(static_cast<std::int32_t>(s.a1595));
  std::int32_t aa1594 = 0;
  // Pay in a1595 requires a nonzero group. If none is entered, the file gets 1 and the error asks
  // the user to correct the record.
  if (s.a1595 >= 1) {
    aa1594 = e.ItemByte("Y6k");
    if (aa1594 == 0) {
      aa1594 = 1;
      Error(prefix +
            " Chyba, zadejte si prosím nenulovou skupinu prací podle míry ztěžujících vlivů pracovních podmínek"
            " na kmenovém údaji 6k");
    }
  }
  z.Set_AA1594(aa1594);
  z.Set_AA1592(0);
  z.Set_AA1598(0);
  z.Set_AA1593(0);
  std::int32_t aa1591 = 0;
  // Anything that does not start with "N" counts as a managerial post, an empty text included. A
  // missing level is written as 1 and reported.
  if (Utf8Left(e.ItemText("Y6g"), 1) != "N") {
    aa1591 = e.ItemByte("Y6m");
    if (aa1591 == 0) {
      aa1591 = 1;
      Error(prefix + " Chyba, rozlište si prosím stupeň řízení u vedoucího pracovníka na kmenovém údaji 6m)");
    }
  }
  z.Set_AA1591(aa1591);
  z.Set_AA0150(static_cast<std::int32_t>(aa0150));
}

// Formats the local time. The longest result the callers ask for has 19 characters; a format that
// needs more than the buffer would leave its contents undefined.
std::string NowText(const char* format) {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, format, &tm);
  return buf;
}

void Warn(const std::string& text) { platform::show_message(platform::kInfoCaption, text, 'W'); }

}  // namespace

std::string IspDefaultFileName(int months) { return months >= 1 && months <= 12 ? kFileNames[months - 1] : ""; }

// The record filter that ExportIspFile hands to the table load. All conditions must hold together;
// the pay and date checks follow later in Run::Employee.
bool IspEmployeeFilter(master::Type_Kmen_obj& e) {
  if (e.MPPNM() == 0 || e.LoadMarker() != 0) return false;
  const std::uint8_t state = e.ItemByte("Y10d");
  const std::uint8_t wage_system = e.ItemByte("Y4c");
  return state != 10 && state != 30 && e.ItemByte("Y3f") == 0 && e.ItemByte("Y1c") < 9 && e.ItemByte("Y23a") < 4 &&
         (wage_system == 0 || wage_system == 2);
}

double IspAverageHourlyEarnings(master::Type_Kmen_obj* e, int year) {
  // Both surveys report the one average of the shared survey code.
  return e == nullptr ? 0 : statistics::IspAverageHourlyEarnings(*e, year);
}

std::string IspDecimal(double value, int places) {
  const double scale = std::pow(10.0, places);
  // Rounds first, then prints without trailing zeros: 1.234 at two places gives "1.23", 12.50
  // gives "12.5" and 3 gives "3".
  double v = static_cast<double>(Nearest(value * scale)) / scale;
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  std::string s = buf;
  // %.15g changes to exponent notation for very large or very small numbers. These are printed
  // again in fixed notation and lose their trailing zeros here.
  if (s.find('e') != std::string::npos) {
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    s = buf;
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
  }
  // printf takes the decimal separator from the C locale, while the file needs a point.
  std::replace(s.begin(), s.end(), ',', '.');
  return s;
}

// Builds the document and the protocol in memory and saves nothing. The clock values and the
// period come from `in`, and progress may be empty.
IspReturn BuildIspReturn(const IspRunInput& in, const worktickets::TISP& survey, master::TExtObjectListKmen& employees,
                         const std::function<void(int, int)>& progress) {
  Run run{in, 0, {}, {}, 0};
  const int M = in.months;
  // The period ends on the last day of month M. For February 2024 that is the 29th, and
  // day_of_year becomes 59 + 1 = 60.
  run.period_end = core::TYPDATUM{static_cast<std::uint8_t>(core::DaysInMonthOfYear(in.year, M)),
                                  static_cast<std::uint8_t>(M), static_cast<std::uint16_t>(in.year)};
  run.day_of_year = core::DaysFromTo(core::TYPDATUM{1, 1, static_cast<std::uint16_t>(in.year)}, run.period_end) + 1;
  run.out.document = pel::xml::TXMLDocument::Create();
  // root and employer are references into the document held by run.out, so that document must stay
  // in place until the last setter below.
  TXMLISP& root = GetISP(*run.out.document);
  root.Get_rok().Add(Int(in.year));
  root.Get_ICOpredkladatele().Add(Ico8(survey.AA0017()));
  root.Get_predkladatel().Add(survey.Organisation());
  root.Get_autor().Add(survey.Person());
  root.Get_mail().Add(survey.Email());
  root.Get_telefon().Add(survey.Phone());
  root.Get_AA0226().Add("1-" + Int(M));
  root.Get_vytvoreno().Add(in.created);

  TXMLZamestnavatel& employer = root.Get_zamestnavatel().Add();
  employer.Set_AA0019(Int(survey.AA0019()));
  employer.Set_AA0179(survey.AA0179());
  employer.Set_AA0116(survey.AA0116());
  employer.Set_AA0123(survey.AA0123());
  employer.Set_AA0119(survey.AA0119());
  employer.Set_AA0017(Ico8(in.company_ico));
  employer.Set_AA0110(in.today);
  employer.Set_AA0113("");
  employer.Set_AA0676(survey.AA0676());

  run.Line(in.stamp);
  run.Line(std::string("Protokol o tvorbě souboru ") + IspDefaultFileName(M));
  const std::uint8_t agreement = survey.AA0676();
  if (agreement != 2 && agreement != 4 && agreement != 5)
    run.Error("V parametrech ISP není vyplněn typ kolektivní AA0676 smlouvy.");
  run.Line(" ");
  run.Line("Upozornění..ve výstupním souboru je id zaměstnance o 10 vyšší.");
  run.Line(" ");
  run.Line("Os.Číslo(Idzam) + Osoba             Informace");

  const int count = employees.CountOf(-1);
  for (int i = 0; i < count; ++i) {
    Type_Kmen_obj* e = employees.RecordAt(i, -1);
    if (e == nullptr) continue;
    bool in_window = false;
    run.Employee(*e, employer, in_window);
    // Employees outside the period do not report, so the position passed on can jump.
    if (in_window && progress) progress(i, count);
  }

  run.Line(" ");
  run.Line("Celkem vybraných zaměstnanců (AA0115): " + Int(run.out.selected));
  run.Line("Celkem příjem (AA0118) : " + Int(run.out.income));
  run.Line("Celkový počet vět :" + Int(run.out.exported));

  // These values are known only after the loop. As first touched here, their elements also stand
  // after the employees in the file.
  employer.Set_AA0114(IspDecimal(run.sum_aa0136, 4));
  employer.Set_AA0115(run.out.selected);
  employer.Set_AA0118(static_cast<std::int32_t>(run.out.income));
  run.out.document->SetDeclaration("1.0", "windows-1250");
  // A member of a local is not moved implicitly on return, so without std::move it would be
  // copied.
  return std::move(run.out);
}

std::string IspProtocolBytes(const std::vector<std::string>& lines) {
  std::string text;
  // Each line is converted from UTF-8 to Windows-1250 and ends with CR LF, the last one included.
  for (const std::string& line : lines) text += core::FromUtf8(core::CodeTable::Windows1250, line) + "\r\n";
  return text;
}

// Collects the company parameters and the clock in one place, so that BuildIspReturn gets them as
// plain input.
IspRunInput IspRunInputNow(int months) {
  params::TParam& p = params::CompanyParams();
  IspRunInput in;
  in.months = months;
  in.year = p.GetYear();
  in.processing_month = p.GetMonth();
  in.full_week_hours = p.GetWeeklyWorkingHours();
  in.company_ico = p.CompanyIdNumber();
  in.created = NowText("%Y-%m-%dT%H:%M:%S");
  in.stamp = NowText("%Y-%m-%d %H:%M:%S");
  in.today = NowText("%Y%m%d");
  return in;
}

// Returns the number of errors in the protocol, or kIspAbandoned when it gives up before loading
// anything. Failures to load or save are thrown.
int ExportIspFile(int months, tableview::TExtTableIndexFilter* table, const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A file in use by someone is not touched. Once the removal succeeds the previous export is
  // gone, even if a later step gives up or throws.
  if (fs::exists(path, ec) && (platform::is_file_held(path) || !fs::remove(path, ec) || ec)) {
    Warn("Nelze smazat předchozí soubor " + path + "\n\r export přerušen.");
    return kIspAbandoned;
  }
  const base::TParamSpust_obj& start = base::StartParams();
  if (!fs::exists(start.GetPeriodDataDir(0) + "MZ_MZLMP.DTA", ec)) {
    Warn("Chybí soubor mzdových listů...výstup ukončen");
    return kIspAbandoned;
  }
  std::unique_ptr<tableview::TExtTableIndexFilter> own;
  // A caller's table is used as it is and has its employee list replaced. Otherwise `own` keeps a
  // temporary table alive to the end of the function.
  if (table == nullptr) {
    own = std::make_unique<tableview::TExtTableIndexFilter>();
    table = own.get();
  }
  const IspRunInput in = IspRunInputNow(months);
  // Clearing the old list first gives the check below its meaning: a list left from an earlier
  // load cannot pass for the new one.
  table->EOLKmen.reset();
  table->NaplnData_Kmen_MzlPol(IspEmployeeFilter, {}, 1, months, 2, true, false, false, false);
  if (!table->EOLKmen) throw std::runtime_error("Zaměstnance nelze načíst.");
  table->EOLKmen->SortByIndex(1, -1, false);

  worktickets::TISP survey;
  (void)surveyparams::LoadSurveyParameters(survey);

  platform::DialogHost& host = platform::dialog_host();
  const int bar = host.progress_begin("Práce s daty", 0, table->EOLKmen->CountOf(-1));
  IspReturn r;
  // The progress bar is closed on both paths, and the exception goes on to the caller unchanged.
  try {
    r = BuildIspReturn(in, survey, *table->EOLKmen, [&](int i, int n) {
      host.progress_step(bar, Int(i) + " / " + Int(n), i);
    });
  } catch (...) {
    host.progress_end(bar);
    throw;
  }
  host.progress_end(bar);

  const std::string ses_dir = start.GetPeriodSesDir();
  fs::create_directories(ses_dir, ec);
  // The protocol is written before the XML, so it can be read even when saving the survey file
  // fails.
  const std::string protocol = IspProtocolBytes(r.protocol);
  std::string error;
  if (!platform::write_file_atomically(ses_dir + kIspProtocolFileName,
                                       std::vector<std::uint8_t>(protocol.begin(), protocol.end()), &error))
    throw std::runtime_error("Protokol nelze uložit: " + error);
  if (!r.document->SaveToFile(path, true, &error)) throw std::runtime_error("Soubor " + path + " nelze uložit: " + error);
  // A nonzero count does not mean that the file is missing; it was saved along with its protocol.
  return r.errors;
}

}  // namespace pel::filings::statistics::isp
