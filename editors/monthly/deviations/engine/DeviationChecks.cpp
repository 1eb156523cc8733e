/*
 * Checks single values of a deviation row and of a bank account, keeping no state between calls. A
 * failing check goes through Fail or FailBank, which store the text, show it on request and return
 * false; a passing one leaves the message as it was, so callers must go by the result. Two
 * functions also change their argument: the column check may rename the column, and the blanking
 * function empties a zero cell.
 */
#include "editors/monthly/deviations/engine/DeviationChecks.h"

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::editors::deviations {
namespace {

// The suffix goes only into the box; the stored message stays without it.
bool Fail(std::string text, bool show, std::string& message, std::string_view shown_suffix = {}) {
  message = std::move(text);
  if (show) core::ShowInfoBox(message + std::string(shown_suffix), 'W');
  return false;
}

// The bank checks answer through the program's own box.
bool FailBank(std::string text, bool show, std::string& message) {
  message = std::move(text);
  if (show) platform::dialog_host().show_message({"Kovra", message, 'W', platform::MessageStyle::InformForm});
  return false;
}

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// True for an empty text as well, so callers test for empty first to give the right message.
bool AllZeros(std::string_view t) { return t.find_first_not_of('0') == std::string_view::npos; }

}  // namespace

bool CheckDeviationDayOrder(int from, int to, bool show, std::string& message) {
  // Starts 32 and 33 lie before the month and count as day 1, so 32 to 1 passes while 15 to 10
  // fails. An end of 32 passes for any start.
  if (from > 31) from = 1;
  if (to < from) return Fail("Datum začátku odchylky nesmí být vetší než datum ukončení !!!", show, message);
  return true;
}

bool CheckWorkStatusForDeviations(int code, int work_status, bool show, std::string& message) {
  // Has to come before the test for 2 and above, which would catch these statuses too. Here a row
  // without a code still passes; with statuses 2 to 9 it is refused like any other.
  if (work_status > 9) {
    if (code <= 0) return true;
    return Fail(work_status == 10 ? "Budoucí pracovní poměr - nelze zadat odchylky"
                                  : "Ukončený pracovní poměr - nelze zadat odchylky",
                show, message);
  }
  if (work_status >= 2)
    return Fail("Zaměstnanec není v prac. stavu - nelze zadat odchylky ", show, message, " (ukončete escape)");
  return true;
}

bool CheckDeviationCodeForEmployee(int code, int category, int activity, bool show, std::string& message) {
  if (activity == 8) return Fail("Pronajatému zaměstnanci ( druh činnosti 8 ) nelze zadat odchylky ", show, message);
  if (category == 9) {
    if (code == 1036) return true;
    return Fail("Chybný kód - pro Kat.Zprac. = 9 je určen kód 1036", show, message);
  }
  // Below this line only categories 3 and 4 are restricted; the others accept any code.
  if (category != 3 && category != 4) return true;
  if (InRange(code, 1, 6) || InRange(code, 1001, 1006)) {
    if (activity == 6) return Fail("Chybný kód - není účast na nemoc.pojištění.", show, message);
    // Day and hour variants share one rule: 1003 becomes 3 and passes, 1004 becomes 4 and is
    // refused.
    const int base = code > 1000 ? code - 1000 : code;
    if (base == 1 || base == 3) return true;
    return Fail("Chybný kód odchylky - lze zadat jen u kategorií 1 a 2 (po dobu nemoci si přezadejte).", show,
                message);
  }
  const bool agreement_code = code == 9 || code == 20 || code == 21 || InRange(code, 1021, 1029) ||
                              InRange(code, 1032, 1035) || code == 1040 || code == 1041 || code == 1043 ||
                              code == 1044 || code == 1052 || InRange(code, 9024, 9026);
  // These codes are refused only for activities 2 and 22. The test must return here, or a pass
  // would depend on the rules below.
  if (agreement_code) {
    if (activity == 2 || activity == 22)
      return Fail("Chybný kód časové odchylky u dohody o provedení práce", show, message);
    return true;
  }
  if (code == 42 || code == 45 || code == 1042 || code == 1045)
    return Fail("Chybný kód časové odchylky u kategorie zpracování " + std::to_string(category) + ".", show,
                message);
  return true;
}

bool IsDeviationColumnApplicable(int code, std::string& column, int category) {
  const bool hour_day = column == "MPrDatum";
  if (InRange(code, 1001, 1006) || code == 1021) return !hour_day;
  // For these codes the hour-day column supplies the record's end day, so the grid's own DenKo is
  // refused to keep it from writing the same field. With code 1016, MPrDatum returns true and
  // comes back as DenKo, while DenKo returns false.
  if (code == 1009 || code == 1010 || InRange(code, 1014, 1018) || code == 1042 || code == 1045) {
    if (column == "DenKo") return false;
    if (hour_day) column = "DenKo";
    return true;
  }
  // Both columns are accepted here, and either one ends up in the record's end day.
  if (code == 1022 || code == 1023 || InRange(code, 1027, 1029) || code == 1035 || code == 1041 ||
      InRange(code, 1024, 1026) || InRange(code, 1032, 1034)) {
    if (hour_day) column = "DenKo";
    return true;
  }
  if (code == 1031) return true;
  if (code == 9 && column == "Hod") return category == 3 || category == 4;
  return !hour_day;
}

void BlankZeroDeviationCell(std::string_view column, std::string& cell) {
  if (column == "DenZa" || column == "DenKo" || column == "OdKod") {
    if (core::TrimSpaces(cell) == "0") cell.clear();
    return;
  }
  if (column != "Hod") return;
  std::string t = core::TrimSpaces(cell);
  // Strips zeros, then points, then commas from both ends of a copy: "0,00" becomes "," and then
  // nothing, so the cell is emptied. "8,00" leaves "8", and the cell keeps the text as typed.
  for (char c : {'0', '.', ','}) {
    const auto a = t.find_first_not_of(c);
    if (a == std::string::npos) {
      t.clear();
      break;
    }
    t = t.substr(a, t.find_last_not_of(c) - a + 1);
  }
  if (t.empty()) cell.clear();
}

bool CheckBankCode(std::string_view text, std::string& message, bool show) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return FailBank("Chybně zadán směrový kód - nesmí být prázdný", show, message);
  if (AllZeros(t)) return FailBank("Chybně zadán zadán směrový kód - nesmí být nulový", show, message);
  return true;
}

bool CheckAccountNumber(std::string_view text, std::string& message, bool show) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return FailBank("Chybně zadané číslo účtu - nesmí být prázdné", show, message);
  if (AllZeros(t)) return FailBank("Chybně zadané číslo účtu - nesmí být nulové", show, message);
  // Leading zeros are cut before the digits are checked, so "000123" is checked as "123". The zero
  // test above guarantees that a non-zero character is found.
  return CheckAccountNumberDigits(t.substr(t.find_first_not_of('0')), message, show);
}

namespace {
bool CheckAccountPart(std::string_view text, bool prefix, std::string& message, bool show) {
  // Remainders 0 and 11 pass, 13 is reported as a hyphen in the number, and any other value gives
  // the general text. The prefix flag changes only the wording.
  const std::uint8_t r = core::BankAccountCheckRemainder(text);
  if (r == 0 || r == 11) return true;
  const std::string t(text);
  if (r == 13)
    return FailBank(prefix ? "Chybně zadáno - pomlčka v předčíslí [" + t + "]"
                           : "Chybně zadáno - pomlčka v čísle účtu [" + t + "]",
                    show, message);
  return FailBank(prefix ? "Chybně zadané přečíslí [" + t + "]" : "Chybně zadané číslo účtu [" + t + "]", show,
                  message);
}
}  // namespace

bool CheckAccountNumberDigits(std::string_view text, std::string& message, bool show) {
  return CheckAccountPart(text, false, message, show);
}

bool CheckAccountPrefix(std::string_view text, std::string& message, bool show) {
  return CheckAccountPart(text, true, message, show);
}

}  // namespace pel::editors::deviations
