/*
 * Judges the text of wage-item rows: single cells, the period values offered for a code, and whole
 * grids before they are saved. Texts are trimmed and read by ParseWhole or ParseAmount, then
 * compared with code sets and ranges that depend on the screen. Cell checks answer with a verdict,
 * row checks with the first refused row. The code checks go through RuleOrder, which names the
 * rules to try, and Rule, which holds their conditions and messages. Nothing is kept between
 * calls, so each result depends on the arguments and the constants alone.
 */
#include "editors/monthly/wageitems/engine/WageItemRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "core/dates/S_CALENDAR.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_NUM.h"
#include "payrolldata/constants/LegalConstants.h"

namespace pel::editors::wageitems {

namespace {

using S = TWageScreen;

bool CodeAmong(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }
// Both ends belong to the range, and a range whose lo is above hi holds nothing.
bool Between(long long v, long long lo, long long hi) { return v >= lo && v <= hi; }

// Marks the verdict as refused; a check that has no objection returns a default-constructed
// verdict instead.
TCellVerdict RefusedCell(std::string message) {
  TCellVerdict v;
  v.accepted = false;
  v.message = std::move(message);
  return v;
}

// ---- the sets of the code rules by screen ----

bool InCollectiveSet(S s, int c) {  // SB
  // The day columns go without 83, 84, 85 and 99, which other screens have in their sets.
  if (s == S::DayColumns) return CodeAmong(c, {6, 65, 66, 77, 80, 81, 87, 88, 89});
  if (CodeAmong(c, {6, 65, 66, 77, 80, 81, 83, 84, 85, 87, 88, 89})) return true;
  return c == 99 && s != S::CashDesk;
}
// The codes are spelled out by hand to match InCollectiveSet, so a change to one needs the same
// change in the other.
const char* CollectiveMessage(S s) {
  if (s == S::DayColumns) return "U hromadných brigád nelze zadat MP 6,65,66,77,80,81,87,88,89";
  return s == S::CashDesk ? "U hromadných brigád nelze zadat MP 6,65,66,77,80,81,83,84,85,87,88,89"
                          : "U hromadných brigád nelze zadat MP 6,65,66,77,80,81,83,84,85,87,88,89,99";
}
// This set lists what is permitted, unlike the other two, which list what is forbidden: rule 13
// refuses a code that is not in it.
bool InStatutorySet(S s, int c) {  // S4
  if (s == S::DayColumns)
    return CodeAmong(c, {6, 47, 58, 59, 66, 80, 81, 83, 91, 92}) || Between(c, 71, 73) || Between(c, 87, 89) ||
           Between(c, 94, 97);
  if (CodeAmong(c, {6, 47, 58, 59, 66, 67, 80, 81, 83, 84, 91, 92}) || Between(c, 71, 73) || Between(c, 86, 89) ||
      Between(c, 94, 97))
    return true;
  // The day columns have returned above, so 85 remains for the documents and the cash desk, and 99
  // below for the documents and the employee screen.
  if (c == 85) return s != S::Employee;
  if (c == 99) return s != S::CashDesk;
  return false;
}
const char* StatutoryMessage(S s) {
  switch (s) {
    case S::CashDesk:
      return "U druhu činnosti = 4 (statutáři) lze zadat pouze MP 6,47,58,59,66,67,71..73,80,81,83,84,85,86..89,91..97 ";
    case S::Employee:
      return "U druhu činnosti = 4 (statutáři) lze zadat pouze MP 6,47,58,59,66,67,71..73,80,81,83,84,86..89,91..97,99 ";
    case S::DayColumns:
      return "U druhu činnost = 4 (statutáři) lze zadat pouze MP 6,47,58,59,66,71..73,80,81,83,87..89,91..97 ";
    // Documents leaves the switch for the last return, so every path yields a message.
    case S::Documents:
      break;
  }
  return "U druhu činnosti = 4 (statutáři) lze zadat pouze MP 6,47,58,59,66,67,71..73,80,81,83,84,85,86..89,91..97,99 ";
}
// Codes forbidden to an employee whose concurrency is 1. Although 65 is missing for the employee
// screen, rule 7 refuses it for any concurrency but 0, and rule 7 stands before rule 16 in every
// order.
bool InSecondarySet(S s, int c) {  // SJ
  if (s == S::DayColumns) return CodeAmong(c, {6, 65, 77, 87, 88, 89, 94, 95});
  if (CodeAmong(c, {6, 77, 84, 85, 87, 88, 89, 94, 95})) return true;
  if (c == 65) return s != S::Employee;
  if (c == 99) return s != S::CashDesk;
  return false;
}
const char* SecondaryMessage(S s) {
  switch (s) {
    case S::CashDesk:
      return "U vedlejší činnosti nelze zadat MP 6,65,77,84,85,87,88,89,94 a 95";
    case S::Employee:
      return "U vedlejší činnosti nelze zadat MP 6,77,84,85,87,88,89,94,95,99";
    case S::DayColumns:
      return "U vedlejší činnosti nelze zadat MP 6,65,77,87,88,89,94 a 95";
    case S::Documents:
      break;
  }
  return "U vedlejší činnosti nelze zadat MP 6,65,77,84,85,87,88,89,94,95,99";
}

// One code rule: its message when it refuses, nullopt when it passes.
std::optional<std::string> Rule(int n, S s, int c, const TWageEmployee& e) {
  // The employee screen words several of the same refusals differently.
  const bool w44 = s == S::Employee;
  // The numbers are only labels that RuleOrder refers to. A number without a case passes, so a new
  // rule needs both a case here and a place in the orders.
  switch (n) {
    case 1:
      if (CodeAmong(c, {80, 81}) && !CodeAmong(e.category, {1, 2}))
        return w44 ? "MP 80 a 81 lze zadat jen u kategorie zpracování 1 a 2."
                   : "MP 80 a 81  lze zadat jen u kategorie zpracování 1 a 2.";
      break;
    case 2:
      if (e.category == 9 && InCollectiveSet(s, c)) return CollectiveMessage(s);
      break;
    case 3:
      if (c == 70) return "MP " + std::to_string(c) + " nelze zadat..zrušena";
      break;
    case 4:
      if (c == 60 && e.activity != 1)
        return "Odměna z dohody o činnosti pouze pro A3f-DruhCinnosti=1(dohoda o pracovní činnosti)";
      break;
    case 5:
      // Activity 22 is accepted beside 2 except in the day columns, where only 2 will do.
      if (c == 61 && (s == S::DayColumns ? e.activity != 2 : !CodeAmong(e.activity, {2, 22})))
        return "Odměna z dohody o provedení práce pouze pro A3f-DruhCinnosti=2(dohoda o provedení práce)";
      break;
    case 6:
      // Starts from the activity, not from the code: activity 8 leaves only 78 and 95. Rule 14 is
      // the counterpart that keeps 78 away from other activities.
      if (e.activity == 8 && !CodeAmong(c, {78, 95})) return "U pronajatých zaměstnanců lze zadat pouze MP 78, MP 95 ";
      break;
    case 7:
      if (c == 65 && (e.activity != 3 || e.concurrency != 0))
        return "MP 65 lze zadat pouzem u druhu činnost = 3 (společmíků) a nelze zadat v souběhu";
      break;
    case 8:
      if (c == 83 && e.concurrency != 0)
        return "MP 83 stavenkový příspěvek lze zadat pouze na hlavní pracovní poměr.";
      break;
    case 9:
      if (c == 85 && e.concurrency != 0) return "MP 85 (DIP) lze zadat pouze na hlavní pracovní poměr.";
      break;
    case 10:
      if (c == 66 && !CodeAmong(e.activity, {4, 9}))
        return w44 ? "MP 66 lze zadat pouze u druhu činnosti = 4 a 9"
                   : "Odměny členu lze zadat jen pouze u členů.org - druhu činnosti = 4 a 9";
      break;
    case 11:
      if (c == 47 && !CodeAmong(e.activity, {0, 4}))
        return w44 ? "MP 47 lze zadat pouze u druhu činnosti = 0 nebo 4 "
                   : "Podil na zisku členů stat.org lze zadat pouze u druhu činnosti 0 nebo 4";
      break;
    case 12:
      if (c == 49 && e.activity != 7) return "Odměny jednatele lze zadat pouze u činnosti 7";
      break;
    case 13:
      if (e.activity == 4 && !InStatutorySet(s, c)) return StatutoryMessage(s);
      break;
    case 14:
      if (c == 78 && e.activity != 8) {
        std::string m = "MP 78 lze zadat pouze u pronajatých zaměstnanců ( drun činnosti = 8 )";
        return w44 ? m + "." : m;
      }
      break;
    case 15:
      // Code 95 is in the statutory set and so passes rule 13; this narrows it to employees whose
      // concurrency is not 1. Rule 16 would refuse it as well, but it is tried later, so this
      // message is the one shown.
      if (e.activity == 4 && c == 95 && e.concurrency == 1)
        return "U druhu činnost = 4 (statutáři) lze zadat pouze MP 95 pouze, když není v souběhu.";
      break;
    case 16:
      // Applies to a concurrency of exactly 1, while rules 7, 8 and 9 react to any value other
      // than 0.
      if (e.concurrency == 1 && InSecondarySet(s, c)) return SecondaryMessage(s);
      break;
    default:
      break;
  }
  return std::nullopt;
}

// The first rule that refuses supplies the message, so the order matters and not just the choice
// of rules. For category 9 and code 80 both rules 1 and 2 refuse: the cash desk shows the text of
// rule 1, the employee screen that of rule 2. Rule 8 is tried at the cash desk only, and rule 9 is
// left out for the day columns.
std::vector<int> RuleOrder(S s) {
  switch (s) {
    case S::CashDesk:
      return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    case S::Employee:
      return {2, 1, 9, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16};
    case S::DayColumns:
      return {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 14, 15, 16};
    case S::Documents:
      break;
  }
  return {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16};
}

// For these codes the period cell holds the order of a deduction. PeriodListForCode makes the same
// exception for 99, whose period is locked at the cash desk.
bool IsDeductionOrderCode(S s, int c) {
  if (CodeAmong(c, {84, 85, 87, 88, 89})) return true;
  return c == 99 && s != S::CashDesk;
}

// A period read for the checks: empty is 0; nullopt when it is no number.
std::optional<long long> ReadNumberOrZero(std::string_view text) {
  const std::string t = TrimSpaces(text);
  if (t.empty()) return 0;
  return ParseWhole(t);
}

// A real number with "," or "." as the decimal separator.
std::optional<double> ParseAmount(std::string_view text) {
  std::string t = TrimSpaces(text);
  if (t.empty()) return 0.0;
  // from_chars knows only the point, whatever the locale, so "12,5" is read as 12.5. A text with
  // both separators, such as "1,234.5", ends up with two points and is refused because the second
  // one is left unread.
  std::replace(t.begin(), t.end(), ',', '.');
  double v = 0;
  const char* b = t.data();
  if (*b == '+') ++b;
  const auto [p, ec] = std::from_chars(b, t.data() + t.size(), v);
  // The whole text must be used up. The finite test is needed because from_chars also reads words
  // such as "inf" and "nan".
  if (ec != std::errc() || p != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

// Removes spaces only; a tab or a line break stays and makes the number parsers fail.
std::string TrimSpaces(std::string_view text) {
  const auto b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

// Reads a whole number that fills the entire text: "12a" and "12 " give nullopt, as does a value
// too large for long long. It does not trim, so callers pass trimmed text.
std::optional<long long> ParseWhole(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const char* b = text.data();
  const char* e = b + text.size();
  // from_chars accepts a minus sign but no plus sign, so the plus is skipped by hand; a lone "+"
  // leaves nothing to read and fails below.
  if (*b == '+') ++b;
  long long v = 0;
  const auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e || b == e) return std::nullopt;
  return v;
}

bool IsValidWageItemCode(int code) { return code == 6 || (code >= 10 && code <= 99); }

// Changes the caller's text as well as judging it: it is trimmed, and an empty cell or "-" becomes
// "0" while still being refused. Negative amounts pass; other spellings of zero such as "00" are
// refused after parsing.
TCellVerdict CheckAmountCell(std::string& text) {
  text = TrimSpaces(text);
  if (text.empty() || text == "0" || text == "-") {
    text = "0";
    return RefusedCell(kZeroAmount);
  }
  const auto v = ParseWhole(text);
  if (!v) return RefusedCell("Chybně zadaná částka - zadejte celé koruny.");
  if (*v == 0) return RefusedCell(kZeroAmount);
  return {};
}

// Tries the rules of the screen in turn and returns the first message. The code is expected to be
// a valid one already, as CheckCodeCell makes sure.
std::optional<std::string> CodeRuleRefusal(TWageScreen screen, int code, const TWageEmployee& employee) {
  for (const int n : RuleOrder(screen))
    if (auto m = Rule(n, screen, code, employee)) return m;
  return std::nullopt;
}

TCellVerdict CheckCodeCell(TWageScreen screen, std::string_view text, const TWageEmployee* employee) {
  const std::string t = TrimSpaces(text);
  // An empty cell passes while the row is being filled in; CheckRowsReadable refuses a missing
  // code at saving.
  if (t.empty()) return {};
  const auto code = ParseWhole(t);
  const std::string sep = screen == S::Employee ? "M " : "M";
  if (!code || !IsValidWageItemCode(static_cast<int>(*code)))
    return RefusedCell("Mzdová položka " + sep + t + " nelze zadat.");
  // A row naming no employee cannot be checked against one: it is refused
  // rather than let through unchecked.
  if (employee == nullptr) return RefusedCell(kMissingPersonalNumber);
  if (auto m = CodeRuleRefusal(screen, static_cast<int>(*code), *employee)) return RefusedCell(*m);
  return {};
}

// Codes with a list of their own are picked out first, and has_period counts only for the general
// ranges near the end. CheckPeriodCell judges the typed values separately, so a change to a list
// may need one there too.
TPeriodList PeriodListForCode(TWageScreen screen, int code, bool has_period) {
  using L = TPeriodList;
  const bool cash = screen == S::CashDesk;
  if (code == 6) return L::BonusMonth;
  if (CodeAmong(code, {51, 86})) return L::Quarantine;
  if (code == 67) return L::SeveranceMonths;
  if (code == 83) return L::MealDays;
  if (CodeAmong(code, {84, 85, 88})) return L::DeductionOrderExtended;
  if (code == 87) return L::DeductionOrder;
  if (code == 89) return cash ? L::DeductionOrderExtended : L::DeductionOrder;
  if (code == 94) return L::Quarter;
  if (CodeAmong(code, {95, 97})) return L::YesNo;
  if (code == 96) return L::BaseIncrease;
  if (code == 99) return cash ? L::Locked : L::DeductionOrder;
  // The gaps in these ranges are codes already answered above, such as 51, 67 and 83 to 89. Codes
  // 10 to 29 match nothing and end as Locked.
  if (Between(code, 30, 50) || Between(code, 52, 66) || Between(code, 68, 82) || Between(code, 90, 93))
    return has_period ? L::Quarter : L::Locked;
  return L::Locked;
}

// Each entry starts with the number to be stored, and any explanation follows in brackets. Month
// and year are used by the bonus list only.
std::vector<std::string> PeriodListItems(TPeriodList list, int month, int year) {
  std::vector<std::string> out;
  auto range = [&out](int from, int to) {
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
  };
  switch (list) {
    case TPeriodList::Locked:
      break;
    case TPeriodList::Quarter:
      out = {"0 [ za běžný měsíc ]", "3 [ za čtvrtletí ]", "6 [ za pololetí ]", "9 [ za tři čtvrtletí ]",
             "12 [ za rok ]"};
      break;
    case TPeriodList::BonusMonth:
      // Only months before the given one are offered: month 4 gives 1, 2 and 3, and month 1 gives
      // none. The years below stop before the given year in the same way.
      for (int k = 1; k < month; ++k) out.push_back(std::to_string(k) + " [" + core::MonthNameCapital(k) + "]");
      for (int y = 2010; y < year; ++y) out.push_back(std::to_string(y) + " [Rok]");
      break;
    case TPeriodList::Quarantine:
      out = {"0 [nerozlišeno]", "6 [karanténa]"};
      break;
    case TPeriodList::SeveranceMonths:
      range(0, 24);
      break;
    case TPeriodList::MealDays:
      out = {"0 [bez kontrol]", "1 [den]"};
      // The Czech word for days changes with the number, hence separate loops for 2 to 4 and from
      // 5 up.
      for (int d = 2; d <= 4; ++d) out.push_back(std::to_string(d) + " [dny]");
      for (int d = 5; d <= 31; ++d) out.push_back(std::to_string(d) + " [dnů]");
      break;
    case TPeriodList::DeductionOrder:
      range(0, 49);
      break;
    case TPeriodList::DeductionOrderExtended:
      // The second block repeats the orders 0 to 49 raised by 100; CheckPeriodCell takes the 100
      // off again before testing the range.
      range(0, 49);
      range(100, 149);
      break;
    case TPeriodList::YesNo:
      range(0, 1);
      break;
    case TPeriodList::BaseIncrease:
      out = {"0 [ zvýšení obou vyměřovacích základů ]", "1 [ zvýšení základu SP ]", "2 [ zvýšení základu ZP ]",
             "3 [ zvýšení základu ZP, doplatek do min VZ ]"};
      break;
  }
  return out;
}

// Relates the number of days p to the amount in the same row. Nothing is compared when the amount
// is empty, zero or negative, since both conditions ask for an amount above 0.
TCellVerdict CheckMealAllowance(long long p, const TPeriodContext& context) {
  const auto a = ParseAmount(context.amount_text);
  if (!a) return RefusedCell("Chybně zadaná částka příspěvku stravného.");
  // The verdict carries a message but is not marked as refused, so the clerk can go on.
  // CheckRowsBeforeSave stops the same state at saving, except at the cash desk.
  if (p == 0 && *a > 0 && context.meal_above_limit) {
    TCellVerdict v;
    v.message = "Počet dnů u příspěvku stravného musí být vyplněn.";
    v.program_box = true;
    return v;
  }
  if (p > 0 && *a > 0 && !context.meal_above_limit) {
    // Without a rate for the year there is no limit to compare with, so the cell is refused
    // instead of passing unchecked.
    if (!context.meal_rate) {
      TCellVerdict v = RefusedCell(payrolldata::MissingStatutoryYearText("MaxStravPausal "));
      v.program_box = true;
      return v;
    }
    // The limit grows with the days: at a rate of 100 and 5 days it is 500, so an amount of 500
    // passes and 501 is refused.
    const double limit = *context.meal_rate * static_cast<double>(p);
    if (static_cast<double>(payrolldata::LevyRound(static_cast<long double>(*a))) > limit) {
      const std::string rate = core::FormatRealFixed(4, 2, false, *context.meal_rate);
      const std::string max = core::FormatRealFixed(4, 2, false, limit);
      // For several days the message adds the permitted maximum; for a single day it would equal
      // the rate, so the shorter text is used.
      if (p > 1)
        return RefusedCell("Chybný počet dnů období nebo částka příspěvku stravného - přípustná hodnota na den je " +
                           rate + " Kč." + "\n\r" + "Má tedy být max. " + max + " Kč. ");
      TCellVerdict v = RefusedCell("Chybný počet dnů nebo částka příspěku stravného - přípustná hodnota na den je " +
                                   rate + " Kč.");
      v.program_box = true;
      return v;
    }
  }
  return {};
}

// Judges the period by the code in the same row. The code groups are tested one after another and
// each returns its own result, so a code reaches only the first group it belongs to. The text is
// rewritten when the cell is empty or zero and for codes 10 to 29.
TCellVerdict CheckPeriodCell(TWageScreen screen, std::string& text, std::string_view code_text,
                             const TPeriodContext& context) {
  std::string t = TrimSpaces(text);
  if (t.empty() || t == "0") {
    t = "0";
    text = t;
  }
  const auto code_read = ParseWhole(TrimSpaces(code_text));
  // An unreadable code says nothing about the period; the code cell has its own check.
  if (!code_read) return {};
  const int code = static_cast<int>(*code_read);
  const auto parsed = ParseWhole(t);
  // Codes whose period has to be a number. For the rest, such as 80 to 82 and 98, an unreadable
  // text is passed over here, and CheckRowsReadable refuses it at saving.
  const bool checked_code = code == 6 || Between(code, 30, 67) || Between(code, 68, 79) || Between(code, 83, 97) ||
                            (code == 99 && screen != S::CashDesk);
  if (!parsed) {
    if (checked_code) return RefusedCell("Chybné období - zadejte číslo.");
    return {};
  }
  const long long p = *parsed;
  // Folds the raised orders onto the plain ones: 149 becomes 49 and passes, 150 becomes 50 and
  // fails, and 75 stays 75 and fails too.
  const long long q = p >= 100 ? p - 100 : p;

  if (code == 6) {
    const long long last_year = screen == S::Employee ? 2025 : context.year - 1;
    // A period of 0 passes at this point, but CheckRowsBeforeSave asks for code 6 to have one
    // filled in.
    if (Between(p, 0, 12) || Between(p, 2010, last_year)) return {};
    return RefusedCell(
        "Chybné období - přípustný jen měsíc (případně minulé roky), na které byl uplatněn daňový bonus.");
  }
  if (Between(code, 10, 29)) {
    // These codes take no period: whatever number was typed is replaced by 0 and the cell is
    // locked.
    text = "0";
    TCellVerdict v;
    v.lock_period = true;
    v.message = "Chyba Kovra v kódu (WMesMDokl..62)!!!";
    return v;
  }
  if (CodeAmong(code, {51, 86})) {
    // The range test works on the full 64-bit value, because the cast may cut a huge number down
    // to a permitted one: 4294967302 would turn into 6.
    if (CodeAmong(static_cast<int>(p), {0, 6}) && Between(p, 0, 6)) return {};
    return RefusedCell("Chybné období - přípustná hodnota je pouze 0,6 !!!");
  }
  if (Between(code, 30, 50) || Between(code, 52, 66) || Between(code, 68, 79) || Between(code, 90, 94)) {
    if (Between(p, 0, 12) && CodeAmong(static_cast<int>(p), {0, 3, 6, 9, 12})) return {};
    return RefusedCell("Chybné období - přípustné hodnoty jsou 0,3,6,9,12 !!!");
  }
  if (code == 67) {
    // Zero is a permitted exception here, and CheckSeveranceRows adds a warning for it before
    // saving.
    if (p >= 0) return {};
    return RefusedCell(
        "Chybné období - počet měsíců odstupného musí být zadán (0 - vyjímka pro odstupné při exekuci ) !!!");
  }
  if (code == 83) return CheckMealAllowance(p, context);
  if (IsDeductionOrderCode(screen, code)) {
    if (p >= 0 && Between(q, 0, 49)) return {};
    return RefusedCell(std::string("Chybné pořadí srážky - přípustné hodnoty jsou 0..") + "49" +
                       " a 100..149 (sloupec Obd.) !!!");
  }
  if (CodeAmong(code, {95, 97})) {
    if (Between(p, 0, 1)) return {};
    return RefusedCell("Chybné období - přípustné hodnoty jsou 0 nebo 1 !!!");
  }
  if (code == 96) {
    if (!Between(p, 0, 3)) return RefusedCell("Chybné období - přípustné hodnoty jsou 0,1,2,3 !!!");
    // The test is left out when no employee is known; period 3 then passes.
    if (p == 3 && context.employee != nullptr && context.employee->concurrency != 0)
      return RefusedCell(
          "Pro souběh nelze zadat Období = 3...zvýšení základu ZP s doplatkem do min.VZ si zadejte na hlavním "
          "pracovním poměru !!!");
    return {};
  }
  return {};
}

// Counts how often the person appears in the column and adds the items already stored. With a
// limit of 22, 20 rows and 1 stored item pass, while 21 rows and 1 stored item are refused.
TCellVerdict CheckEmployeeItemCount(std::string_view text, const std::vector<std::string>& column_texts,
                                    int stored_items, bool name_cell) {
  const std::string t = TrimSpaces(text);
  // In the number column "0" stands for no employee and is not counted; in the name column it is
  // treated like any other text.
  if (t.empty() || (!name_cell && t == "0")) return {};
  // Keeps a negative count from lowering the number of stored items.
  const int n = std::max(0, core::CountTextInList(&column_texts, t)) + stored_items;
  if (n < kMaxItemsPerEmployee) return {};
  if (name_cell) return RefusedCell("U zaměstnance ( " + t + " ) již zádán maximální počet položek( 22 )!!!");
  return RefusedCell("U zaměstnance ( Osobní čís.:" + t + " ) již zádán maximální počet položek( 22 )!!!");
}

std::optional<TRowRefusal> CheckRowsBeforeSave(TWageScreen screen, const std::vector<TWageRow>& rows,
                                               bool meal_above_limit) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto code = ParseWhole(TrimSpaces(rows[i].code));
    // An unreadable period is taken as 0 and so as not filled in. Rows without a readable code are
    // skipped, as reporting them is the task of CheckRowsReadable.
    const auto period = ReadNumberOrZero(rows[i].period).value_or(0);
    if (!code || period != 0) continue;
    const std::string row = std::to_string(i + 1);
    if (*code == 6)
      return TRowRefusal{static_cast<int>(i + 1), "Obdob",
                         "Doplňte si prosím období na řádku " + row + "\r\n" +
                             "( pro mzdovou položku 6 musí být odbobí vyplněno)"};
    if (*code == 83 && meal_above_limit && screen != S::CashDesk)
      return TRowRefusal{static_cast<int>(i + 1), "Obdob",
                         "Doplňte si prosím období (počet dnů) na řádku " + row + "\r\n" +
                             "( pro mzdovou položku 83 musí být odbobí vyplněno)"};
  }
  return std::nullopt;
}

std::optional<TRowRefusal> CheckSeveranceRows(TWageScreen screen, const std::vector<TWageRow>& rows,
                                              std::vector<std::string>& warnings) {
  if (screen == S::CashDesk) return std::nullopt;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // An unreadable code is an empty optional, which never equals 67, so such rows are skipped as
    // well.
    if (ParseWhole(TrimSpaces(rows[i].code)) != 67) continue;
    // An empty or unreadable period becomes -1, and a typed -1 is refused in the same way.
    const long long p = ParseWhole(TrimSpaces(rows[i].period)).value_or(-1);
    if (p == -1)
      return TRowRefusal{static_cast<int>(i + 1), "Obdob",
                         "Chybné období (řádek " + std::to_string(i + 1) + ")" + "\n\r" +
                             " - počet měsíců odstupného musí být vyplněn (0 - vyjímka pro odstupné při exekuci )  !!!"};
    // Zero only adds a warning, one for each such row, and the check goes on to the next row.
    if (p == 0)
      warnings.emplace_back(
          "Upozornění, máte zadáno období = 0, tzn. budete si na sestavách počet měsíců vyplňovat sami.");
  }
  return std::nullopt;
}

// The last check of numbers before they are converted for storing. It stops at the first bad cell
// and reports its row counted from 1, with the column it stands in.
std::optional<TRowRefusal> CheckRowsReadable(TWageScreen screen, const std::vector<TWageRow>& rows,
                                             const TEmployeeExists& exists) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TWageRow& r = rows[i];
    const int n = static_cast<int>(i + 1);
    const std::string row = "Řádek " + std::to_string(n) + ": ";
    // Rows of the employee screen belong to the one employee being edited, so no personal number
    // is expected and exists may be empty.
    if (screen != S::Employee) {
      const std::string pn = TrimSpaces(r.personal_number);
      const auto number = ParseWhole(pn);
      // The bounds make the conversion to 32 bits below exact, so the lookup cannot be asked for a
      // different person's number.
      if (!number || *number <= 0 || *number > 2147483647LL)
        return TRowRefusal{n, "Y1a", row + kMissingPersonalNumber + " - řádek nelze uložit."};
      // Without a lookup function no employee can be confirmed, so every number is refused.
      if (!exists || !exists(static_cast<std::int32_t>(*number)))
        return TRowRefusal{n, "Y1a",
                           row + "Zaměstnanec ( Osobní čís.:" + pn + " ) nenalezen - řádek nelze uložit."};
    }
    const struct {
      const char* column;
      const std::string& text;
      // Only the period may be left empty.
      bool empty_ok;
    } cells[] = {{"Kod", r.code, false}, {"KcM", r.amount, false}, {"Obdob", r.period, true}};
    for (const auto& c : cells) {
      const std::string t = TrimSpaces(c.text);
      if (t.empty() && c.empty_ok) continue;
      const auto v = ParseWhole(t);
      // Keeps the values within what a 32-bit number holds, so that WriteRow can narrow the amount
      // without changing it.
      if (!v || *v < -2147483647LL || *v > 2147483647LL)
        return TRowRefusal{n, c.column, row + "nečitelné číslo \"" + t + "\" ve sloupci " + c.column +
                                            " - řádek nelze uložit."};
    }
  }
  return std::nullopt;
}

}  // namespace pel::editors::wageitems
