/*
 * Judges one typed value of an item, by its form first and then by how it fits the employee's
 * other items. CheckEditedValue is the entry: a date is settled by itself, while any other value
 * passes through CheckItemValue and then CheckRule, and the first refusal ends the check. The
 * value travels by reference: it is trimmed in place, so the later steps see the trimmed text, and
 * a rule may replace it. Nothing is kept between calls; what the rules compare with comes in
 * through the employee and context structures.
 */
#include "editors/bulk/engine/BulkItemRules.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::editors::bulk {
namespace {

// The answer is false whether or not the message is shown, so a check can report and refuse in one
// return.
bool Refuse(bool show, const std::string& text) {
  if (show) platform::show_message(platform::kInfoCaption, text, 'W');
  return false;
}

std::string Trim(std::string_view s) {
  // Only spaces are cut, not tabs. A text of nothing but spaces must leave early, as substr would
  // throw on npos.
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so "Kč" takes 3
// bytes but counts as 2.
std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// A number written with "." or "," as its separator; nullopt when it is none.
std::optional<double> Number(std::string_view text) {
  std::string t(Trim(text));
  // from_chars knows only the point. "1.234,5" turns into "1.234.5", stops at the second point and
  // is refused below.
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return std::nullopt;
  const char* b = t.data() + (t[0] == '+' ? 1 : 0);
  double v = 0;
  const auto r = std::from_chars(b, t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

// The whole text must be used up: "12x" and "3.0" give nullopt, as does a number beyond 64 bits.
std::optional<std::int64_t> Integer(std::string_view text) {
  const std::string t = Trim(text);
  if (t.empty()) return std::nullopt;
  const char* b = t.data() + (t[0] == '+' ? 1 : 0);
  std::int64_t v = 0;
  const auto r = std::from_chars(b, t.data() + t.size(), v);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::string Plain(double v) { return core::FormatRealOmitZeroDecimals(0, 2, core::DecimalSeparator() == ',', v); }

bool ValidDate(const std::string& v) {
  // The all-zero date stands for no date and would fail the calendar check. An empty text is
  // refused by the length test.
  if (v == "00.00.0000") return true;
  if (v.size() != 10 || v[2] != '.' || v[5] != '.') return false;
  const auto d = Integer(v.substr(0, 2));
  const auto m = Integer(v.substr(3, 2));
  const auto y = Integer(v.substr(6, 4));
  return d && m && y && core::IsValidDateParts(static_cast<int>(*y), static_cast<int>(*m), static_cast<int>(*d), true);
}

// The month in an item code such as "98a04" or "95612"; 0 when it is none.
int MonthOfHoursItem(const std::string& code) {
  if (code.size() != 5 || (code.rfind("98a", 0) != 0 && code.rfind("956", 0) != 0)) return 0;
  const auto m = Integer(code.substr(3, 2));
  return m && *m >= 1 && *m <= 12 ? static_cast<int>(*m) : 0;
}

// "41-3" gives 3; 0 tells CheckRule that the item is not one of these.
int MonthOfDaysItem(const std::string& code) {
  if (code.rfind("41-", 0) != 0) return 0;
  const auto m = Integer(code.substr(3));
  return m && *m >= 1 && *m <= 12 ? static_cast<int>(*m) : 0;
}

// Each item's branch returns by itself, and a code without a rule passes. An empty text or a lone
// separator gets through CheckItemValue, so `v` may be nullopt here.
bool CheckRule(const std::string& code, std::string& value, const TItemRuleEmployee& e, const TItemRuleContext& ctx,
               bool show) {
  const std::optional<double> v = Number(value);
  if (code == "4d") {
    if (e.category == 3 || e.category == 4 || e.category == 9) {
      value = "0";
      return true;
    }
    const std::int64_t wanted = Integer(value).value_or(0);
    // An unchanged schedule passes before the range tests. With 120 set, typing 120 is accepted
    // but 5 or 121 is refused; with 5 set, 0 to 99 is accepted and 100 refused.
    if (wanted == e.schedule) return true;
    if (e.schedule > 99)
      return Refuse(show,
                    "Zaměstnanci nelze zadat obecný rozvrh, již má zadán konkrétní!!!\n\rKonkrétní si můžete vymazat v "
                    "nabídce 1.1 - rozvrh pracovní doby");
    if (wanted > 99)
      return Refuse(show,
                    "Zaměstnanci nelze zadat konkrétní rozvrh!!!\n\rKonkrétní si zadejte v nabídce 1.1 - rozvrh "
                    "pracovní doby");
    return true;
  }
  if (code == "11a") {
    if (v && *v >= 1 && e.work_state != 0)
      return Refuse(show, "Zaměstnanci nelze nastavit zálohu.\n\rPřípustná pouze pro pracovní stav = 0.");
    return true;
  }
  if (code == "27a") {
    // Zero or an empty value always passes, so that the item can be cleared. Items 27a and 69a
    // exclude each other, and one has to be cleared before the other can be set.
    if (!v || *v <= 0) return true;
    if (e.meal_voucher > 0)
      return Refuse(show,
                    "Zaměstnanci nelze nastavit hodnotu pro stravné.\n\rMá již zadanou hodnotu stravenky na údaji 69a.");
    if (*v > ctx.meal_lump_maximum)
      return Refuse(show, "Nelze zadat stravné vyžší než " +
                              core::FormatRealFixed(0, 2, core::DecimalSeparator() == ',', ctx.meal_lump_maximum));
    return true;
  }
  if (code == "69a") {
    if (v && *v > 0 && e.meal_lump > 0)
      return Refuse(show,
                    "Zaměstnanci nelze nastavit hodnotu stravenky.\n\rMá již zadanou hodnotu na stravenkovém "
                    "paušálu..údaj 27a.");
    return true;
  }
  if (code == "51k") {
    // An empty value counts as -99, which keeps it below any entitlement that is not negative.
    const double drawn = v.value_or(-99);
    if (drawn > ctx.health_leave_entitlement)
      return Refuse(show, "Zaměstnanci nelze nastavit čepání zdravotního volna 51k větší (" + value + ")," + "\n\r" +
                              "než je nárok v parametrech 2.1 (" + Plain(ctx.health_leave_entitlement) + ")");
    return true;
  }
  if (code == "51m") {
    if (v && *v > e.personal_days)
      return Refuse(show,
                    "Zaměstnanci nelze nastavit nárok na osobní volno - freedays(51m) - je větší než zadaný roční "
                    "nárok (51o)");
    return true;
  }
  if (const int month = MonthOfHoursItem(code); month > 0) {
    if (v && *v > 40) return Refuse(show, "Počet hodin nemůže být větší jak 40 hodin...opravte si )");
    // In processing month 5 a positive value is accepted for "98a04" and refused for "98a05"; zero
    // passes in any month.
    if (v && *v > 0 && month >= ctx.processing_month)
      return Refuse(show, "Tato položka nelze editovat pro budoucí měsíce.");
    return true;
  }
  if (const int m = MonthOfDaysItem(code); m > 0) {
    // Up to 28 days fit every month, so the month is worked out only from 29 on.
    if (!v || *v < 29) return true;
    // Months are counted through from year 0 to carry over the year end. Start 11/2023 with "41-4"
    // gives 2023 * 12 + 10 + 3 = 24289, which is year 2024, month 2: 29 days pass, 30 are refused.
    const int index = e.start_year * 12 + (e.start_month - 1) + (m - 1);
    const int year = index / 12;
    const int month = index % 12 + 1;
    if (e.start_month >= 1 && e.start_month <= 12 && *v > core::DaysInMonthOfYear(year, month)) {
      const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
      return Refuse(show, "Chyba zadaný počet dnů je větší něž počet dnů v měsíci " + mm + "/" + std::to_string(year));
    }
    return true;
  }
  return true;
}

}  // namespace

int ItemTypeDecimals(int t) {
  switch (t) {
    case 0: case 3: case 6: case 10: return 0;
    case 1: case 4: case 7: case 23: return 1;
    case 2: case 5: case 8: case 11: return 2;
    case 16: return 3;
    case 9: case 17: return 4;
    // A type not listed is handled as text, so only its width is checked.
    default: return -1;
  }
}

bool CheckItemValue(std::string& value, const TItemDefinition& def, bool show, double limit) {
  value = Trim(value);
  int decimals = ItemTypeDecimals(def.data_type);
  // Each factor of ten in the scale adds a decimal place: scale 100 makes 0 places into 2, so
  // "37,25" is read as a decimal number. Text types stay at -1.
  for (int s = def.scale; decimals >= 0 && s >= 10; s /= 10) ++decimals;
  if (decimals < 0) {
    if (static_cast<int>(CharCount(value)) > def.width)
      return Refuse(show, "Nová hodnota položky je příliš dlouhá,\n\rmaximální počet znaků je  " +
                              std::to_string(def.width));
    return true;
  }
  // These count as nothing entered and are left as typed; a lone separator would otherwise fail as
  // no number.
  if (value.empty() || value == "." || value == "," || value == "0") return true;
  double number = 0;
  if (decimals > 0) {
    const std::optional<double> v = Number(value);
    if (!v) return Refuse(show, "Nová hodnota položky musí být číslo.");
    // Decimals are counted as typed, trailing zeros included: "1,50" is refused where one place is
    // allowed.
    const std::size_t sep = value.find_first_of(".,");
    const std::size_t after = sep == std::string::npos ? 0 : value.size() - sep - 1;
    if (static_cast<int>(after) > decimals)
      return Refuse(show, decimals == 1 ? std::string("Nová hodnota položky může mít maximálně 1 desetinné místo.")
                                        : "Nová hodnota položky může být maximálně na" + std::to_string(decimals) +
                                              " desetinná místa.");
    number = *v;
  } else {
    const std::optional<std::int64_t> v = Integer(value);
    if (!v) return Refuse(show, "Nová hodnota položky musí být celé číslo.");
    number = static_cast<double>(*v);
  }
  // A limit of zero or below means no limit; a value equal to the limit passes.
  if (limit > 0 && number > limit)
    return Refuse(show, "Nová hodnota položky nesmí být větší než " +
                            core::FormatRealFixed(0, decimals, core::DecimalSeparator() == ',', limit));
  return true;
}

bool CheckEditedValue(const std::string& code, std::string& value, const TItemDefinition& def, double limit,
                      const TItemRuleEmployee& employee, const TItemRuleContext& context, bool show) {
  if (def.data_type == 13) {
    value = Trim(value);
    return ValidDate(value) || Refuse(show, "Chybně zadané datum !!!");
  }
  // Has to run before the rules, which rely on the trimmed and checked value.
  if (!CheckItemValue(value, def, show, limit)) return false;
  if (employee.work_state == 30) return true;
  return CheckRule(code, value, employee, context, show);
}

}  // namespace pel::editors::bulk
