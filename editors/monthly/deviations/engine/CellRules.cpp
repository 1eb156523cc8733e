/*
 * Tests the hours, ZVL and days values of a deviation row and hands back a pass flag with a Czech
 * message. Each check clears the message, then runs its rules in order, and the first one that
 * refuses decides the result. Two checks can pass and still leave a message behind, so callers
 * must read the flag and the text separately. Nothing is kept between calls: the month is read
 * through a const pointer and the limits come from the payroll constants and statutory tables.
 */
#include "editors/monthly/deviations/engine/CellRules.h"

#include <charconv>
#include <cstdlib>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/WorkingMonth.h"
#include "payrolldata/constants/LegalConstants.h"
#include "core/statutory/statutory_values.h"

namespace pel::editors::deviations {
namespace {

bool In(int code, int from, int to) { return code >= from && code <= to; }

std::string Plain(double v) {
  char digits[32];
  const auto res = std::to_chars(digits, digits + sizeof digits, v);
  return std::string(digits, res.ptr);
}

std::string TwoDecimals(double v) { return core::FormatRealFixed(0, 2, false, v); }

double Hours(const std::string& text) { return static_cast<double>(core::StrToRealDefLocale(core::TrimSpaces(text), 0)); }

// Scheduled hours for a day the deviation continues over, else what is
// left free of the day.
double DayLimit(const TPracovMes& month, int day) {
  return month.DayState(day) == 6 ? month.ScheduledHours(day) : month.DayFreeHours(day);
}

}  // namespace

// The four code groups below do not overlap, so a code meets at most one limit and the order of
// the blocks does not affect the result.
bool CheckDayHours(const TDayHoursInput& in, const TPracovMes* month, std::string& message) {
  message.clear();
  if (core::TrimSpaces(in.text).empty()) return true;
  const double h = Hours(in.text);
  const int c = in.code;
  const int hour_day = CellNumber(in.hour_day);
  if (month != nullptr && (In(c, 1001, 1006) || c == 1021)) {
    const int dk = CellNumber(in.last_day);
    // A DK of 32 stands for the last day, so in a 30-day month it is measured against day 30. An
    // empty or unreadable DK arrives as 0 and skips the limit.
    if (dk >= 1 && dk <= 32) {
      const int day = dk == 32 ? month->DaysInMonth() : dk;
      const double limit = DayLimit(*month, day);
      if (h > limit) {
        message = "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: " + core::TrimSpaces(in.last_day) +
                  " je max: " + TwoDecimals(limit) + " hod)";
        return !in.shown;
      }
    }
  }
  // Exactly 24 hours pass. Without a readable day hour_day is 0 and the limit is not applied.
  if (In(c, 1022, 1026) && hour_day > 0 && h > 24) {
    message = "Počet hodiny přesáhl 24.\n\r(na: " + core::TrimSpaces(in.hour_day) + " je max: 24 hod)";
    return !in.shown;
  }
  if (c == 9 && month != nullptr) {
    CheckHolidayEntitlement(*month, in.shown, c, h, message);
    return true;
  }
  // These codes need a real day of the month: 32 has no meaning here, and a day outside 1 to
  // DaysInMonth skips the limit.
  const bool hourly = c == 1009 || c == 1010 || In(c, 1014, 1018) || c == 1042 || c == 1045;
  if (hourly && month != nullptr && hour_day >= 1 && hour_day <= month->DaysInMonth()) {
    const double limit = DayLimit(*month, hour_day);
    if (h > limit) {
      message = "Hodiny odchylky jsou větší než denní úvazek v rozvrhu.\n\r(na: " + core::TrimSpaces(in.hour_day) +
                " je max: " + TwoDecimals(limit) + " hod)";
      return !in.shown;
    }
    // Reached only when the day limit held. The text goes to a local string, so unlike code 9 a
    // passing 1009 returns an empty message.
    if (c == 1009 && in.shown && h > 0) {
      std::string info;
      CheckHolidayEntitlement(*month, true, c, h, info);
    }
  }
  return true;
}

bool CheckHourDayHours(int code, const std::string& day, const std::string& hours, bool shown, std::string& message) {
  message.clear();
  if (In(code, 1022, 1026) && CellNumber(day) > 0 && Hours(hours) > 24) {
    message = "Na zadané datum nelze zadat více jak 24 hod.";
    return !shown;
  }
  return true;
}

bool CheckHoursValue(const THoursCellInput& in, std::string& message) {
  message.clear();
  const std::string t = core::TrimSpaces(in.text);
  if (t.empty()) return true;
  const double h = static_cast<double>(core::StrToRealDefLocale(t, 0));
  const auto fail = [&](std::string m) {
    message = std::move(m);
    return false;
  };
  if (h >= 1000) return fail("Počet hodin v hodinové odchylce musí být menší než 999,99");
  const int c = in.code;
  // Codes left out here, such as 1032 to 1034 and 1036, may hold zero or negative hours. Code 1041
  // is left out too, because it takes corrections in both directions and refuses only zero.
  const bool positive_only = In(c, 1001, 1018) || In(c, 1021, 1031) || c == 1035 || In(c, 1037, 1040) ||
                             c == 1042 || c == 1044 || c == 1045 || c == 1052;
  if (positive_only && h <= 0) return fail("Počet hodin v hodinové odchylce musí být větší než 0");
  if (c == 1027 && h > 48) return fail("Počet hodin v odchylce 1027 nesmí být větší než 48");
  if (c == 1041 && h == 0) return fail("Počet hodin v hodinové odchylce musí být větší, nebo menší než 0");
  // The entered hours are added to those already worked, so agreement_hours must not contain this
  // cell yet or it would count twice. With a limit of 300 and 290 worked, 10 more pass and 11 are
  // refused.
  if (c == 1036 && (in.activity == 2 || in.activity == 22) && in.category < 9) {
    const std::int32_t limit = payrolldata::RelationTypeLimit(in.activity, in.year);
    if (in.agreement_hours + h > limit)
      return fail("Počet hodin na dohodu o provedení práce přesáhl " + std::to_string(limit) + "!!!" + "\n\r" +
                  "Doposud je odracováno : " + Plain(in.agreement_hours) + " hod.");
  }
  return true;
}

bool CheckBenefitValue(const TBenefitCellInput& in, std::string& message) {
  message.clear();
  const int c = in.code;
  const std::string& v = in.value;
  const bool paternity_code = c == 21 || c == 1021;
  // A plain zero ends here for most codes and skips the pick-list test. Codes 3, 9, 21 and 1021 go
  // on, and for 3, 21 and 1021 zero has rules of its own below.
  if (v == "0" && c != 3 && c != 9 && !paternity_code) return true;
  const auto fail = [&](std::string m) {
    message = std::move(m);
    return false;
  };
  // A typed value with a point is refused with an empty message, so the caller cannot take an
  // empty text as a pass.
  if (!in.one_employee && v.find('.') != std::string::npos)
    return fail(in.silent ? "Desetinná hodnota není povolena." : "");
  if (in.silent && !in.in_pick_list) return fail("Hodnota není povolena.");
  const int dz = in.first_day, dk = in.last_day;
  const int to = dk == 32 ? in.days_in_month : dk;
  if (c == 3 && v == "0") {
    const int from = dz == 32 ? 1 : dz;
    // Both ends count. DZ 32 and DK 16 give days 1 to 16, a length of 16 that passes; on the
    // one-employee screen the extra day makes it 17 and it is refused. For DZ 33 the length means
    // nothing, which is why the test exempts it.
    int length = (dz == 0 || dk == 0) ? 0 : std::abs(to - from) + 1;
    if (in.one_employee && dz == 32 && dk != 0) ++length;
    if (length > 16 && dz != 33) return fail("Upozornění - přečerpané očr...nesmí trvat déle než 16 dnů.");
  }
  if (c == 10 && v == "7" && in.concurrent_employment)
    return fail("Chyba - volno placené zaměstnavatelem lze zadat jen na hlavním prac. poměru.");
  if (paternity_code && v != "7" && dz == 33)
    return fail("Rodičovská nemůže navazovat na otcovskou(pokud otcovská, tak si prosím zadejte ZVL=7 )");
  if (paternity_code && v == "0" && dz == 32)
    return fail("Navazující odchylka z minulého měsísíce Dz = 32, lze použít jen u otcovské ZVL = 7)");
  if (paternity_code && v == "7") {
    const bool continues = dz == 32;
    const int from = continues ? 1 : dz;
    // Code 1021 counts as one day and an unresolved start of 33 as none. DZ 5 to DK 18 is 14 days
    // and passes, while DK 19 makes 15 and fails.
    const int length = c == 1021 ? 1 : (dz == 33 ? 0 : std::abs(to - from) + 1);
    const int drawn = in.paternity_days;
    if (length > 14 && dz != 33) return fail("Přečerpaná otcovská - nesmí trvat déle než 14 dnů.");
    // Days already drawn but not continued with DZ 32: once the law change is in force a new
    // stretch may take up to 7 days, before it only a start on day 1 is refused.
    if (drawn > 0 && !continues) {
      if (core::statutory::law_in_force(core::statutory::LawChange::kPaternityFirstMonth, in.year, in.month)) {
        if (length > 7 && dz != 33) return fail("Přečerpaná otcovská s loňskou - nesmí trvat déle než 7 dnů.");
      } else if (dz == 1) {
        return fail("(E525)Na otcovskou z min. měsíce lze navázat jen dnem začátku Dz = 32)");
      }
    }
    if (drawn == 0 && continues) return fail("Nelze navázat na otcovskou z min. měsíce, opravte si den začátku Dz.)");
    // The total holds for continued leave as well: with 10 days drawn, DZ 32 to DK 4 reaches 14
    // and passes, DK 5 is refused.
    if (length + drawn > 14) return fail("Přečerpaná otcovská - nesmí trvat déle než 14 dnů.( 57g + zadaná > 14dní)");
  }
  return true;
}

// The whole trimmed text must be digits with at most a leading minus: "12a", "1.5", "+5" and a
// number too large for int all give 0. A typed "0" therefore looks the same as an empty cell.
int CellNumber(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  int v = 0;
  const auto res = std::from_chars(t.data(), t.data() + t.size(), v);
  return res.ec == std::errc() && res.ptr == t.data() + t.size() ? v : 0;
}

}  // namespace pel::editors::deviations
