/*
 * Decides which kinds, amounts, codes and creditors a deduction row may hold, and how its creditor
 * cell behaves. The functions keep no state: cell checks answer with a verdict, the checks before
 * saving with the first refused row or nothing. Typed and loaded kinds have separate rules that
 * differ in their lists and order. Readability of whole rows is left to the wage-item check, whose
 * answer is translated to deduction columns.
 */
#include "editors/monthly/wageitems/engine/DeductionRules.h"

#include <algorithm>
#include <initializer_list>

#include "core/dates/S_CALENDAR.h"

namespace pel::editors::wageitems {

namespace {

bool In(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// The counterpart of "return {}", which in these checks means accepted without a message.
TCellVerdict Refused(std::string message) {
  TCellVerdict v;
  v.accepted = false;
  v.message = std::move(message);
  return v;
}

constexpr const char* kLeased = "U pronajatých zaměstnanců nelze zadat srážky";

}  // namespace

TCreditorCell CreditorCellForKind(std::string_view kind_text) {
  const std::string t = TrimSpaces(kind_text);
  if (t.empty()) return TCreditorCell::Locked;
  const auto kind = ParseWhole(t);
  // Text that is not a whole number leaves the cell editable; only an empty kind locks it.
  if (!kind) return TCreditorCell::Typed;
  if (*kind == 23) return TCreditorCell::CurrentMonth;
  if (*kind == 46 || *kind == 50) return TCreditorCell::Reconciliation;
  if (*kind == 48 || *kind == 49) return TCreditorCell::MonthCorrection;
  return TCreditorCell::Typed;
}

// Each item starts with its value, followed by a label in brackets. The locked and the typed cell
// get an empty list.
std::vector<std::string> CreditorListItems(TCreditorCell cell, int month, int year) {
  std::vector<std::string> out;
  // Earlier months of this year, then earlier years from 1999. For March 2001: 1, 2, 1999, 2000;
  // in January no month is offered.
  auto corrections = [&out, month, year] {
    for (int m = 1; m < month; ++m) out.push_back(std::to_string(m) + " [Oprava " + core::MonthNameCapital(m) + "]");
    for (int y = 1999; y < year; ++y) out.push_back(std::to_string(y) + " [Oprava Rok]");
  };
  switch (cell) {
    case TCreditorCell::Reconciliation:
      out.emplace_back("99 [RZD]");
      // Stops two years back because last year gets its own label below. For 2013: 99, 2010, 2011,
      // then 2012.
      for (int y = 2010; y <= year - 2; ++y) out.push_back(std::to_string(y) + " [oprava RZD za rok]");
      out.push_back(std::to_string(year - 1) + " [oprava RZD za aktuální rok]");
      break;
    case TCreditorCell::MonthCorrection:
      corrections();
      break;
    case TCreditorCell::CurrentMonth:
      out.emplace_back("0 [Oprava Akt.měsíc ]");
      corrections();
      break;
    case TCreditorCell::Locked:
    case TCreditorCell::Typed:
      break;
  }
  return out;
}

// The text is trimmed in place even when it is accepted, and a refused zero is left as "0" in the
// cell.
TCellVerdict CheckDeductionValueCell(std::string_view column, std::string& text, bool loaded) {
  text = TrimSpaces(text);
  const bool zero = text.empty() || text == "0" || text == "-";
  if (column == "KcS") {
    if (zero) {
      text = "0";
      return Refused(loaded ? "Nepovolena nulová částka !!!" : kZeroAmount);
    }
    if (!ParseWhole(text)) return Refused("Chybně zadaná částka - zadejte celé koruny.");
    return {};
  }
  // Bank and payee codes are checked only when typed; a loaded row passes with them as they are.
  if (loaded) return {};
  if (column == "bcKVy" && zero) {
    text = "0";
    return Refused("Kód výstupní banky nesmí být nulový!!!");
  }
  if (column == "PjKod" && zero) {
    text = "0";
    return Refused("Kód příjemce nesmí být nulový!!!");
  }
  return {};
}

void NormaliseCreditorCell(std::string& text) {
  text = TrimSpaces(text);
  if (text == "0") text.clear();
}

// The kind is judged before the employee, so a forbidden kind is reported even on a row with no
// personal number.
TCellVerdict CheckTypedKind(TDeductionScreen screen, int kind, std::string_view personal_number,
                            const TDeductionEmployee& employee) {
  const std::string k = std::to_string(kind);
  // This screen has a list of allowed kinds, the other two a list of forbidden ones.
  if (screen == TDeductionScreen::Deposited) {
    if (!In(kind, {1, 2, 11, 25, 27})) return Refused("Lze zadat pouze druh srážky 1, 2, 11,25,27 !!!");
  } else if (In(kind, {15, 17, 18, 19, 20, 22, 24, 59, 74, 75, 76})) {
    return Refused(screen == TDeductionScreen::Employee ? "Druh srážky ze mzdy : " + k + " zde nelze zadat !!!"
                                                        : "Druh srážku ze mzdy : " + k + " zde nelze zadat !!!");
  }
  if (screen != TDeductionScreen::Employee) {
    const std::string pn = TrimSpaces(personal_number);
    if (pn.empty())
      return Refused("Ukončete přes escape a vyplňte prosím nejdřív identifikační údaje zaměstnance.");
    if (!employee.found) return Refused("Zaměstnanec ( Osobní čís.:" + pn + " ) nenalezen");
  }
  // Applies on all three screens. None of the kinds allowed for deposited deductions is 23 or 26,
  // so there an employee with activity 8 is refused for every kind.
  if (employee.activity == 8 && !In(kind, {23, 26})) return Refused(kLeased);
  return {};
}

// Uses one forbidden list for all screens. Kind 59 is not in it, so it may be loaded although it
// cannot be typed.
TCellVerdict CheckLoadedKind(TDeductionScreen screen, int kind, std::string_view personal_number,
                             const TDeductionEmployee& employee) {
  if (In(kind, {15, 17, 18, 19, 20, 22, 24, 74, 75, 76}))
    return Refused("Druh srážky ze mzdy : " + std::to_string(kind) + " zde nelze zadat !!!");
  // The one-employee screen stops here: neither the concurrency nor the activity is looked at for
  // its loaded rows.
  if (screen == TDeductionScreen::Employee) return {};
  const std::string pn = TrimSpaces(personal_number);
  if (pn.empty()) return Refused("Nevyplněny údaje zaměstnance. !!!");
  if (!employee.found) return Refused("Zaměstnanec ( Osobní čís.:" + pn + " ) nenalezen");
  if (employee.concurrency == 1)
    return Refused(
        "Zaměstnanec ve vedlejším pracovním poměru ....nelze zadat srážky(zadejte si na hlavním pracovním poměru).");
  if (employee.activity == 8 && !In(kind, {23, 26})) return Refused(kLeased);
  return {};
}

std::optional<TRowRefusal> CheckCreditorsBeforeSave(const std::vector<TDeductionRow>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto kind = ParseWhole(TrimSpaces(rows[i].kind));
    // A kind that cannot be read is passed over here; the readability check reports it.
    if (!kind || !In(static_cast<int>(*kind), {46, 48, 49, 50})) continue;
    // An empty or unreadable creditor counts as 0. With kinds 7 and 48 and both creditors empty,
    // row 2 is refused, counted from 1.
    if (ParseWhole(TrimSpaces(rows[i].creditor)).value_or(0) != 0) continue;
    return TRowRefusal{static_cast<int>(i + 1), "Verit",
                       "Doplňte si prosím věřitele( období ) na řádku " + std::to_string(i + 1) + "\r\n" +
                           "(pro srážky 46,48,49,50 musí být uveden věřitel)"};
  }
  return std::nullopt;
}

std::optional<TRowRefusal> CheckDeductionRowsReadable(TDeductionScreen screen, const std::vector<TDeductionRow>& rows,
                                                      const TEmployeeExists& exists) {
  std::vector<TWageRow> as_wage;
  as_wage.reserve(rows.size());
  // Filled by position, so the order must follow the fields of the wage row: the creditor goes
  // where the period stands.
  for (const auto& r : rows) as_wage.push_back({r.personal_number, r.kind, r.amount, r.creditor});
  auto refusal = CheckRowsReadable(screen == TDeductionScreen::Employee ? TWageScreen::Employee
                                                                        : TWageScreen::Documents,
                                   as_wage, exists);
  if (refusal) {
    // The wage-item columns named in the message become the deduction's.
    const std::pair<const char*, const char*> names[] = {{"Kod", "DruhS"}, {"KcM", "KcS"}, {"Obdob", "Verit"}};
    // At most one pair matches, since no new name equals a later old one.
    for (const auto& [from, to] : names) {
      if (refusal->column != from) continue;
      refusal->column = to;
      const auto at = refusal->message.find(std::string("sloupci ") + from);
      // 8 is the length of "sloupci " with its space, so only the column name is replaced:
      // "sloupci KcM" becomes "sloupci KcS". A message without that phrase stays unchanged.
      if (at != std::string::npos) refusal->message.replace(at + 8, std::string(from).size(), to);
    }
  }
  return refusal;
}

}  // namespace pel::editors::wageitems
