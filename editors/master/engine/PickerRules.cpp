/*
 * Holds the fixed table that ties pick buttons to code lists and fields, and the rules applied
 * before and after a pick. A button's name is looked up in the table, which yields the entry, the
 * row and the name of the field to write; the entry's set then decides whether a code is accepted.
 * For lists that can be edited while open, a separate decision says what the field keeps, and a
 * message is built for a value that has vanished. The functions share no changing state and show
 * nothing themselves.
 */
#include "editors/master/engine/PickerRules.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace pel::editors::master {

namespace {

using W = TPickWrite;
using S = TPickSet;
using V = TPickViewOnly;
using M = TMaintainedList;

// Columns follow the member order of TPicker, and those left out take its defaults. That is why
// entries with a maintained list spell out S::Any and V::Never before it. Rows from 0 to 49 stand
// for fifty buttons in one entry. The kind does not identify an entry: 18 occurs three times, each
// time with a different set of accepted codes.
constexpr TPicker kPickers[] = {
    {"b_KatZprac", "cb_KatZprac", -1, -1, 1},
    {"b_PracStav", "cb_PracStav", -1, -1, 2},
    {"b_DruhCinnosti", "cb_DruhCinnosti", -1, -1, 3, W::ComboNumber, S::Any, V::ActivityLocked},
    {"b_SpecCinnosti", "cb_SpecCinnosti", -1, -1, 4},
    {"b_UplatneniSlevy", "cb_UplatneniSlevy", -1, -1, 5},
    {"b_PP_TypSaz_", "cb_PP_TypSaz_", 1, 5, 7},
    {"b_KatProDov", "cb_KatProDov", -1, -1, 8, W::ComboNumber, S::Any, V::Category3or4},
    {"b_SR_Zapis_", "cb_SR_Zapis_", 0, 49, 9, W::ComboNumber, S::Any, V::Concurrent},
    {"b_ZapisBankrot", "cb_ZapisBankrot", -1, -1, 9, W::ComboNumber, S::Any, V::Concurrent},
    {"b_Pojistovna", "cb_Pojistovna", -1, -1, 14},
    {"b_SR_Druh_", "cb_SR_Druh_", 0, 49, 15, W::ComboNumber, S::DeductionKind, V::Concurrent},
    {"b_KZAM", "ne_KZAM", -1, -1, 16, W::PlainNumber},
    {"b_Lau1", "cb_Lau1", -1, -1, 17, W::ComboCodeText},
    {"b_PP_Druh_", "cb_PP_Druh_", 1, 5, 18, W::ComboNumber, S::SupplementWageKind},
    {"b_PremMesKod_", "cb_PremMesKod_", 1, 2, 18, W::ComboNumber, S::MonthlyPremium},
    {"b_PremCasKod_", "cb_PremCasKod_", 1, 2, 18, W::ComboNumber, S::TimePremium},
    {"b_DuvodSlevaPoj", "cb_DuvodSlevaPoj", -1, -1, 27, W::ComboFirstChar},
    {"b_JKP", "ne_JKP", -1, -1, 127, W::PlainNumber},
    {"b_Utvar", "cb_Utvar", -1, -1, 20, W::ComboNumber, S::Any, V::Never, M::Units},
    {"b_StredZuct", "cb_StredZuct", -1, -1, 20, W::ComboNumber, S::Any, V::Never, M::Units},
    {"b_Funkce", "cb_Funkce", -1, -1, 57, W::ComboNumber, S::Any, V::Never, M::Functions},
    {"b_FunkceDalsiMes", "cb_FunkceDalsiMes", -1, -1, 57, W::ComboNumber, S::Any, V::Never, M::Functions},
    {"Bt_ZujSkutecny", "cb_FU_KodMistoVykonuZUJobceSkutecne", -1, -1, 177, W::ComboNumber, S::Any, V::Never,
     M::PlacesOfWork},
    {"Bt_ZujSmlouva", "cb_FU_KodMistoVykonuZUJobceSmlouva", -1, -1, 177, W::ComboNumber, S::Any, V::Never,
     M::PlacesOfWork},
    {"b_SkupZam", "cb_SkupZam", -1, -1, 122, W::ComboNumber, S::Any, V::Never, M::EmployeeGroups},
    {"b_SR_PenUstav_", "cb_SR_PenUstav_", 0, 49, 13, W::ComboNumber, S::Any, V::Concurrent, M::Recipients},
    {"b_PenUstavBankrot", "cb_PenUstavBankrot", -1, -1, 13, W::ComboNumber, S::Any, V::Concurrent, M::Recipients},
    {"b_SR_Prijemce_", "cb_SR_Prijemce_", 0, 49, 24, W::ComboNumber, S::Any, V::Concurrent, M::Creditors},
    {"b_PrijemceBankrot", "cb_PrijemceBankrot", -1, -1, 24, W::ComboNumber, S::Any, V::Concurrent, M::Creditors},
};

// Both ends of a range belong to it, so a single code is written as a pair of equal numbers, such
// as {48, 48}.
bool InRanges(int code, std::initializer_list<std::pair<int, int>> ranges) {
  return std::ranges::any_of(ranges, [code](const auto& r) { return code >= r.first && code <= r.second; });
}

}  // namespace

// The table has static storage, so the span and the entry pointers given out by FindPicker stay
// valid.
std::span<const TPicker> Pickers() { return kPickers; }

std::optional<TPickerTarget> FindPicker(std::string_view button) {
  for (const TPicker& p : kPickers) {
    const std::string_view name = p.button;
    if (p.first_row < 0) {
      if (button == name) return TPickerTarget{&p, -1, p.field};
      continue;
    }
    // The bare prefix without a row number is no button.
    if (!button.starts_with(name) || button.size() == name.size()) continue;
    const std::string_view digits = button.substr(name.size());
    int row = -1;
    // The digits must reach the end of the name: "b_SR_Druh_12" gives row 12 and the field
    // "cb_SR_Druh_12", while "b_SR_Druh_12x" leaves an "x" over and does not match.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), row);
    if (error != std::errc{} || end != digits.data() + digits.size()) continue;
    // The name has matched this prefix, and no other entry begins with it, so a row out of range
    // ends the search.
    if (row < p.first_row || row > p.last_row) return std::nullopt;
    return TPickerTarget{&p, row, std::string(p.field) + std::to_string(row)};
  }
  return std::nullopt;
}

bool IsAdmissiblePick(TPickSet set, int code, int custom_variant) {
  // Applies to S::Any as well: whatever the set, a code must fit into one byte.
  if (code < 0 || code > 255) return false;
  switch (set) {
    case S::Any: return true;
    case S::SupplementWageKind:
      return InRanges(code, {{0, 0},   {13, 14}, {16, 18}, {21, 40}, {42, 48}, {58, 61}, {63, 64}, {66, 66},
                             {69, 69}, {71, 78}, {82, 82}, {85, 85}, {87, 92}, {94, 96}, {98, 99}});
    // For example 38 and 42 are accepted, while 41 falls between two ranges and is refused. Code 0
    // is admitted here, but not among the deduction kinds.
    case S::MonthlyPremium: return InRanges(code, {{0, 0}, {30, 38}, {42, 46}, {48, 48}});
    case S::TimePremium:
      return InRanges(code, {{0, 0}, {30, 38}, {42, 46}, {48, 48}}) ||
             (custom_variant == 64 && InRanges(code, {{88, 89}, {99, 99}}));
    case S::DeductionKind:
      return InRanges(code, {{1, 17}, {22, 22}, {24, 24}, {27, 27}, {30, 44}, {59, 59}, {61, 90}});
  }
  return false;
}

std::string RefusedPickText(const std::string& code) { return "Hodnotu " + code + " nelze vybrat v této nabídce"; }

// A result has either a kind to open or a caption and text to show, never both; a scale outside 0
// to 4 is reported as an internal error.
TSalaryScaleAction SalaryScaleAction(int scale) {
  switch (scale) {
    case 0:
      return {0, "Info",
              "Abychom mohli zobrazit tu správnou z tabulek Stupnice platových tarifů, tak musíte vybrat\r"
              "v poli: 4f-Stup.plat.tar. tyto hodnoty z číselníku "};
    case 1: return {123, "", ""};
    case 2: return {124, "", ""};
    case 3: return {0, "Info", "Stupnici máte vybránu mimo tabulky"};
    case 4: return {126, "", ""};
    default: return {0, "Chyba", "Interní chyba"};
  }
}

TMaintainedPickOutcome MaintainedPickOutcome(bool list_changed, bool multi_user, std::optional<int> chosen,
                                             int previous, bool previous_in_list) {
  TMaintainedPickOutcome out;
  // Here `chosen` may be empty, and an empty `select` leaves the field as it is. With several
  // users the list is treated as changed even when this user did not edit it.
  if (!list_changed && !multi_user) {
    out.select = chosen;
    return out;
  }
  out.rebuild_entries = true;
  // A fresh choice wins without regard to the previous value, even if that value's row is gone.
  if (chosen) {
    out.select = chosen;
  } else if (previous == 0) {
    // 0 is the empty value, so it is not looked up in the list and cannot count as cancelled.
    out.select = 0;
  } else if (previous_in_list) {
    out.select = previous;
    out.restore_marks = true;
  } else {
    // For example, with 7 in the field, nothing chosen and row 7 deleted in the screen, the field
    // goes to 0 and the caller is told to report it.
    out.select = 0;
    out.cancelled = true;
  }
  return out;
}

std::string CancelledValueMessage(TMaintainedList list, int value, bool bankruptcy, int order) {
  const std::string v = std::to_string(value);
  // Common ending of the first four messages; it starts with a line break, so it is appended
  // directly to the value. Recipients and creditors have an ending of their own.
  const std::string reset =
      "\ra tato hodnota již nemůže být u žádného zaměstnance použita\r"
      "Pokud zrušenou hodnotu používají další zaměstnanci, tak jim bude vynulována a\r"
      "je možné, že program nebude dávat správné výsledky";
  switch (list) {
    case M::Units: return "V číselníku Útvarů jste zrušili řádek s hodnotou: " + v + reset;
    case M::Functions: return "V tabulce funkcí jste zrušili řádek s hodnotou: " + v + reset;
    case M::PlacesOfWork: return "V číselníku jste zrušili řádek s hodnotou: " + v + reset;
    case M::EmployeeGroups: return "V číselníku Skupin zaměstnanců jste zrušili řádek s hodnotou: " + v + reset;
    case M::Recipients:
      // The bankruptcy wording leaves `order` out; it appears only in the text for the deduction
      // rows.
      return "V tabulce příjemců jste zrušili řádek s hodnotou kódu příjemce: " + v + "\r" +
             (bankruptcy ? std::string("(příjemci - bankrot) a tento kód příjemce již nemůže být použit.")
                         : "(v pořadí: " + std::to_string(order) +
                               " ) a tento kód příjemce již nemůže být použit pro srážky.") +
             "\rHodnotu tedy vynulujeme !";
    case M::Creditors:
      return "V tabulce věřitelů jste zrušili řádek s hodnotou: " + v + "\r" +
             (bankruptcy ? std::string("(věřitelé - bankrot) a tato hodnota již nemůže být použita.")
                         : "(v pořadí: " + std::to_string(order) + " ) a tato hodnota již nemůže být použita pro srážky.") +
             "\rHodnotu tedy vynulujeme !";
    case M::None: break;
  }
  return {};
}

}  // namespace pel::editors::master
