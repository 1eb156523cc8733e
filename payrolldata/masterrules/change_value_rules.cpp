/*
 * Judges the new value of one change and brings it into the form in which it is taken.
 * CheckChangeItem looks the item up in the agreed table, compares the label in the file form, and
 * then branches on the item ID into a text, whole-number or decimal rule, followed for some items
 * by a check against the department list, the family-status codes or the weekly hours. Findings go
 * two ways: a full line into the sink and, through Raise, a severity with a short message into the
 * row. A refused value leaves the row's value fields as they were, so callers must look at the
 * severity before using them.
 */
#include "payrolldata/masterrules/change_value_rules.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "payrolldata/masterrules/category_rules.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kNew = "Nová hodnota";

// Lookup takes the first match, so the order is free but an ID must stand here once. max_length is
// read only for the items without a case of their own in CheckChangeItem; the others pass their
// limits as literals there, and a change in this table alone does not move them.
constexpr std::array kAgreedItems = {
    AgreedItem{1, "1b", 6, false},     AgreedItem{254, "59b", 6, false},
    AgreedItem{9, "2d", 1, false},     AgreedItem{28, "5a", 5, true},
    AgreedItem{53, "12a", 8, false},   AgreedItem{54, "12b", 8, false},
    AgreedItem{377, "104a", 28, false}, AgreedItem{379, "104c", 10, true},
    AgreedItem{614, "104d", 15, true}, AgreedItem{385, "109a", 40, true},
    AgreedItem{386, "109b", 10, true}, AgreedItem{387, "109c", 40, false},
    AgreedItem{388, "109d", 6, false}, AgreedItem{389, "109e", 2, false},
    AgreedItem{439, "109f", 8, true},  AgreedItem{899, "106", 40, true},
    AgreedItem{900, "116p", 10, true}, AgreedItem{901, "116o", 8, true},
    AgreedItem{902, "107", 40, false}, AgreedItem{903, "108", 6, false},
};

// The messages of one row in its form.
class RowMessages {
 public:
  // Keeps references to the row and the sink, so it must not outlive them. The personal number is
  // turned into text once here, while the label is read from the row each time a head is built.
  RowMessages(TWVetaImportZmen& row, int row_number, bool file_form, ChangeCheckSink& sink)
      : row_(row), n_(std::to_string(row_number)), oc_(std::to_string(row.personal_number)),
        file_(file_form), sink_(sink) {}

  bool file() const { return file_; }
  const std::string& n() const { return n_; }
  const std::string& oc() const { return oc_; }

  std::string ErrorHead() const { return Head("Chyba: "); }
  std::string WarningHead() const { return Head("Varování: "); }

  // An error line with the head of the form; the row takes severity 6.
  bool Error(const std::string& file_text, const std::string& stored_text, const std::string& row_message) {
    // The line goes into the sink even when the row already has severity 6 and keeps its earlier
    // message. The result is false throughout, so that a rule can report and fail in one return
    // statement.
    sink_.Error(ErrorHead() + (file_ ? file_text : stored_text));
    row_.Raise(kSeverityError, row_message);
    return false;
  }
  void Warning(const std::string& file_text, const std::string& stored_text, const std::string& row_message) {
    // A row that is already postponed or worse gets the protocol line, but its severity and
    // message do not change.
    sink_.Warning(WarningHead() + (file_ ? file_text : stored_text));
    row_.Raise(kSeverityWarning, row_message);
  }

 private:
  // The file form points to the record by its number in the file; a stored change has no such
  // line, so its head names only the employee and the label.
  std::string Head(const char* kind) const {
    if (file_)
      return std::string(kind) + "{záznam č.: " + n_ + " pro osobní číslo: " + oc_ +
             " } data položky - OZN_UDAJE [" + row_.label + "]\r";
    return std::string(kind) + "{Data ke změně z předešlého období} pro osobní číslo [" + oc_ +
           "]\r        Pro změnu údaje: \"" + row_.label + "\", ";
  }

  TWVetaImportZmen& row_;
  std::string n_, oc_;
  bool file_;
  ChangeCheckSink& sink_;
};

std::string strip_leading_zeros(const std::string& value) {
  // The last character is never removed: "007" gives "7" and "000" gives "0". A sign stops the
  // stripping, so "-05" stays.
  std::size_t i = 0;
  while (i + 1 < value.size() && value[i] == '0') ++i;
  return value.substr(i);
}

// A 32-bit whole number: optional leading blanks and sign, then decimal
// digits, or hexadecimal digits after "$" or "0x".
bool parse_int32(const std::string& text, std::int32_t& out) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing is left after the blanks, sign or prefix: "", "-" and "$" are not numbers.
  if (i >= text.size()) return false;
  std::uint64_t value = 0;
  const char* first = text.data() + i;
  const char* last = text.data() + text.size();
  // Parsing into an unsigned type refuses a second sign, as in "--5", and comparing end with last
  // refuses a tail, as in "12a".
  const auto [end, ec] = std::from_chars(first, last, value, base);
  if (ec != std::errc() || end != last) return false;
  const std::int64_t v = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  // The test on the unsigned value comes first because a huge one changes sign in the cast:
  // 18446744073709551615 would become -1 and pass the range. The limit 0x80000000 still lets
  // -2147483648 through.
  if (value > 0x80000000ull || v < std::numeric_limits<std::int32_t>::min() ||
      v > std::numeric_limits<std::int32_t>::max())
    return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool parse_decimal(const std::string& text, double& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars does not accept a leading plus sign, so it is skipped by hand.
  if (*first == '+') ++first;
  // The fixed format refuses exponents, and the decimal separator is "." whatever the locale. With
  // a tail, as in "1.2x", out is already written although the result is false; use it only on
  // true.
  const auto [end, ec] = std::from_chars(first, last, out, std::chars_format::fixed);
  return ec == std::errc() && end == last;
}

// Rule 1: a text of at most max characters, cut with a warning.
void text_rule(TWVetaImportZmen& row, RowMessages& m, int max) {
  // This rule has no failing result. Length and cut count characters, not bytes, so an accented
  // letter is not split; a text of 43 characters under a limit of 40 keeps its first 40, and the
  // warning shows the whole original.
  const std::string value = row.new_value;
  std::string taken = value;
  if (core::utf8_length(value) > static_cast<std::size_t>(max)) {
    taken = core::utf8_substr(value, 0, max);
    const std::string l = std::to_string(max);
    m.Warning("       " + std::string(kNew) + " je delší než " + l + " znaků. Údaj bude zkrácen." +
                  "        Původní hodnota: " + value,
              std::string(kNew) + " je delší než " + l + " znaků. Údaj bude zkrácen.\r" + "        [" +
                  value + "]",
              std::string(kNew) + " byla zkrácena na maximální povolenou délku");
  }
  row.new_value = taken;
  row.numeric = false;
  row.text = taken;
}

// Shared by the number rules. Unlike a text, a number that is too long is refused, since cutting
// digits off would give a different number.
bool length_error(RowMessages& m, const std::string& value, int max) {
  const std::string l = std::to_string(max);
  return m.Error("       " + std::string(kNew) + " je delší než " + l + " znaků.\r" + "        Hodnota: " + value,
                 std::string(kNew) + " je delší než " + l + " znaků.\r" + "        [" + value + "]",
                 std::string(kNew) + " překročena délka údaje");
}

// Rule 2: a whole number of at most max characters.
bool whole_rule(const std::string& given, RowMessages& m, int max, std::int32_t& out) {
  // Zeros go before the length is measured, so "0000123" fits a limit of 6 as "123". A minus sign
  // counts as a character. An empty value passes the length test and is refused as not a number.
  const std::string value = strip_leading_zeros(given);
  if (core::utf8_length(value) > static_cast<std::size_t>(max)) return length_error(m, value, max);
  if (!parse_int32(value, out))
    return m.Error("       " + std::string(kNew) + " není číslem [" + value + "]",
                   std::string(kNew) + " není číslem:\r" + "        [" + value + "]",
                   std::string(kNew) + " není číslem");
  return true;
}

// Rule 3: rule 2 within 0-255.
bool small_rule(const std::string& given, RowMessages& m, int max, std::int32_t& out) {
  // When the range test fails, out already holds the refused number, so it may be used only after
  // a true result.
  if (!whole_rule(given, m, max, out)) return false;
  if (out >= 0 && out <= 255) return true;
  const std::string value = strip_leading_zeros(given);
  return m.Error("       " + std::string(kNew) + " není v rozsahu 0-255 [" + value + "]",
                 std::string(kNew) + " není v rozsahu 0-255 [" + value + "]",
                 std::string(kNew) + " není v rozsahu 0-255");
}

// Rule 4: a decimal number with `decimals` decimals and at most max
// characters; text is left normalised ("37,50").
bool decimal_rule(const std::string& given, RowMessages& m, int decimals, int max,
                  std::string& text, double& out) {
  std::string value = given;
  // Only the first point is replaced. "1,234.50" becomes "1,234,50" and is refused below for too
  // many decimals, not read as a thousand. The warning stays in the sink even if the value fails
  // later.
  if (const auto point = value.find('.'); point != std::string::npos) {
    value[point] = ',';
    m.Warning("        data obsahují desetinnou tečku, změníme nastavení na čárku: " + given,
              "data obsahují desetinnou tečku, změníme nastavení na čárku: \r        [" + given + "]",
              "Desetinná tečka změněna na čárku");
  }
  {
    // Unlike strip_leading_zeros this may remove the last zero as well; one is put back in front
    // of a comma. "007,5" gives "7,5", while "0,5" and ",5" both give "0,5".
    std::size_t i = 0;
    while (i < value.size() && value[i] == '0') ++i;
    value.erase(0, i);
    if (!value.empty() && value[0] == ',') value.insert(0, "0");
  }
  const auto comma = value.find(',');
  // A value without a decimal part is refused, not completed: "38" does not become "38,00".
  if (comma == std::string::npos)
    return m.Error("       " + std::string(kNew) + " není desetinná a dle domluvy desetinnou část musí obsahovat [" + value + "]",
                   std::string(kNew) + " není desetinná a dle domluvy desetinnou částu musí obsahovat: \r        [" + value + "]",
                   std::string(kNew) + " není desetinná a dle domluvy desetinnou část musí obsahovat");
  // For "37,5" there is one character after the comma, so one zero is added and the text becomes
  // "37,50".
  const std::size_t have = value.size() - comma - 1;
  if (have > static_cast<std::size_t>(decimals))
    return m.Error("       " + std::string(kNew) + " počet desetinných míst je vyšší nežli očekávaný [" + value + "]",
                   std::string(kNew) + " - počet desetinných míst je vyšší nežli očekávaný: \r        [" + value + "]",
                   std::string(kNew) + " počet desetinných míst je vyšší nežli očekávaný");
  // The subtraction is unsigned; the test above keeps it from wrapping to a huge count.
  value.append(decimals - have, '0');
  // The length is measured after padding and includes the comma: with two decimals and a limit of
  // 5, "99,99" fits, but "100,5" has grown to "100,50" and does not.
  if (core::utf8_length(value) > static_cast<std::size_t>(max)) return length_error(m, value, max);
  // Only the copy for parsing gets the point; the text handed back keeps the comma.
  std::string with_point = value;
  with_point[comma] = '.';
  if (!parse_decimal(with_point, out))
    return m.Error("       " + std::string(kNew) + " není číslem [" + value + "]",
                   std::string(kNew) + " není číslem [" + value + "]", std::string(kNew) + " není číslem");
  text = value;
  return true;
}

}  // namespace

void TWVetaImportZmen::Raise(int new_severity, const std::string& message) {
  if (new_severity <= severity) return;
  severity = new_severity;
  // Cut by characters, so the stored message remains valid UTF-8; the sink line holds the longer
  // wording.
  row_message = core::utf8_substr(message, 0, 100);
}

void ChangeCheckSink::Error(const std::string& text) {
  // The kind is not a row severity: here 2 stands for an error and 6 for a warning, whereas
  // severity 6 on a row is an error.
  lines.push_back({ChangeProtocolLine::Window::Errors, 2, text});
  error_flag = true;
}

void ChangeCheckSink::Warning(const std::string& text) {
  lines.push_back({ChangeProtocolLine::Window::Warnings, 6, text});
  warning_flag = true;
}

const AgreedItem* FindAgreedItem(std::uint16_t item_id) {
  for (const AgreedItem& item : kAgreedItems)
    if (item.item_id == item_id) return &item;
  // A hit points into the static table, so it stays valid for the whole run and must not be freed.
  return nullptr;
}

int KontrDb_Utvar(std::int32_t number, const IDepartmentList* departments, int row_number,
                  bool error_window, std::string& message, ChangeCheckSink& sink, bool report,
                  const std::string& label, std::int32_t personal_number) {
  // With error_window false the line moves to the warnings window but remains an error: kind 2,
  // and the error flag is set. With report false neither the lines nor the flag change.
  auto error_line = [&](const std::string& text) {
    if (!report) return;
    if (error_window) sink.Error(text);
    else {
      sink.lines.push_back({ChangeProtocolLine::Window::Warnings, 2, text});
      sink.error_flag = true;
    }
  };
  // A missing list is an error even when nothing is to be reported; the caller then learns of it
  // only from the result and the message.
  if (departments == nullptr) {
    error_line("KONTAKTUJTE NAŠI FIRMU - Interní chyba - není naplněna proměnná seznamu "
               "útvarů/středisek [U_DbKontr:KontrDb_Utvar:EOLNazUt]");
    message = "Interní chyba - není naplněna proměnná seznamu útvarů";
    return 6;
  }
  // With report false the number is not looked up at all, so 0 does not prove that the department
  // exists. The message is written only together with result 6, and raising the row is left to the
  // caller.
  if (!report || departments->FindByNumber(number)) return 0;
  error_line("Chyba: {záznam č.: " + std::to_string(row_number) + " osobního čísla: " +
             std::to_string(personal_number) + " } data položky - " + label + " [" +
             std::to_string(number) + "] chybí v číselníku středisek/útvarů");
  message = "Hodnota není v číselníku středisek/útvarů";
  return 6;
}

int CheckFamilyStatusCode(int code, int row_number, std::int32_t personal_number,
                          bool error_window, std::string& message, ChangeCheckSink& sink,
                          bool report, const std::string& label) {
  const std::string head = "{záznam č.: " + std::to_string(row_number) + " osobního čísla: " +
                           std::to_string(personal_number) + " } data položky - " + label + " [";
  if (code >= 1 && code <= 6) return 0;
  // Zero means not stated: a warning, which goes to the warnings window whatever error_window
  // says. Negative codes fall through to the error below.
  if (code == 0) {
    if (report) sink.Warning("Varování: " + head + "0]. Není uvedeno");
    message = "Není uvedeno";
    return 3;
  }
  // Here report silences only the lines; the result and the message are the same either way,
  // unlike in the department check.
  if (report) {
    const std::string line = "Chyba: " + head + std::to_string(code) + "]. Hodnota mimo číselník";
    if (error_window) sink.Error(line);
    else {
      sink.lines.push_back({ChangeProtocolLine::Window::Warnings, 2, line});
      sink.error_flag = true;
    }
  }
  message = "Hodnota mimo číselník";
  return 6;
}

ChangeItemOutcome CheckChangeItem(TWVetaImportZmen& row, int row_number, bool file_form,
                                  const ChangeEmployeeItems& employee,
                                  const IDepartmentList* departments, ChangeCheckSink& sink) {
  RowMessages m(row, row_number, file_form, sink);
  const std::string id = std::to_string(row.item_id);
  const AgreedItem* item = FindAgreedItem(row.item_id);
  // Must come before the label test, which reads the item found.
  if (item == nullptr) {
    sink.Error("Chyba: {záznam č.: " + m.n() + " pro osobní číslo: " + m.oc() + " }\r" +
               "        data položky - ID_UDAJE nejsou smluvená [IDudaje: " + id + "]");
    row.Raise(kSeverityError, "Nesmluvené ID údaje [" + id + "]");
    return ChangeItemOutcome::NotAgreed;
  }
  // The label must name the item exactly, letter case included.
  if (file_form && row.label != item->label) {
    sink.Error(m.ErrorHead() + "        neodpovídá ID údaje [" + id + "]");
    row.Raise(kSeverityError, "Označení údaje si neodpovídají [" + row.label + " : " + id + "]");
    return ChangeItemOutcome::LabelMismatch;
  }
  // The value as given, kept for the messages and checks below.
  const std::string value = row.new_value;
  // Within a case, an early break means the value was refused: the finding is recorded, and
  // new_value, numeric and number stay untouched. The assignments at the end of a case are reached
  // only by a value that is taken, with or without a warning.
  switch (row.item_id) {
    case 1:
    case 254: {
      std::int32_t number = 0;
      if (!whole_rule(value, m, 6, number)) break;
      if (file_form) {
        std::string message;
        // This check writes its own protocol line, so only the row is left to be raised. The
        // stored form below words its line differently and treats a missing list like a missing
        // department.
        if (KontrDb_Utvar(number, departments, row_number, true, message, sink, true, row.label,
                          row.personal_number) == 6) {
          row.Raise(kSeverityError, message);
          break;
        }
      } else if (departments == nullptr || !departments->FindByNumber(number)) {
        m.Error("", "hodnotu tohoto údaje nelze změnit, neexistuje v číselníku útvarů-středisek\r        [" + value + "]",
                "Hodnota není v číselníku středisek/útvarů");
        break;
      }
      // The text is rebuilt from the number, so "000123" is stored as "123".
      row.new_value = std::to_string(number);
      row.numeric = true;
      row.number = number;
      break;
    }
    case 9: {
      std::int32_t code = 0;
      // One character after stripping allows 0 to 9; the family-status test below narrows that to
      // 0 to 6.
      if (!small_rule(value, m, 1, code)) break;
      if (file_form) {
        std::string message;
        const int result = CheckFamilyStatusCode(code, row_number, row.personal_number, true, message,
                                                 sink, true, row.label);
        if (result == 6) {
          row.Raise(kSeverityError, message);
          break;
        }
        // Zero is taken in both forms, with a warning: it continues to the assignments below and
        // is stored as "0".
        if (result == 3) row.Raise(kSeverityWarning, message);
      } else if (code > 6) {
        m.Error("", "hodnota není v číselníku Rodinný stav\r        [" + value + "]",
                "Hodnota není v číselníku Rodinný stav");
        break;
      } else if (code == 0) {
        sink.Warning("Varování: {Data ke změně z předešlého období} pro osobní číslo: " + m.oc() +
                     "\r        údaj \"" + row.label + "\", nová hodnota: [" + value +
                     "] je nulová - neurčený Rodinný stav");
        row.Raise(kSeverityWarning, "Zkontrolujte si správnou hodnotu Rodinný stav");
      }
      row.new_value = std::to_string(code);
      row.numeric = true;
      row.number = code;
      break;
    }
    case 28: {
      std::string text;
      double hours = 0;
      if (!decimal_rule(value, m, 2, 5, text, hours)) break;
      // A reference, not a copy: both checks receive this same record, and its Code, SubCode and
      // Text are read after them. The second check runs only if the first passes, so it cannot
      // replace the first one's finding.
      TRecHlasErr& rec = core::ProtocolCheckResult();
      bool taken = CheckWeeklyHours(employee.kz, employee.ps, employee.dc, employee.legal_hours, hours,
                                    "5b-Zákonný úvazek", "5a-Skutečný úvazek", rec) &&
                   CheckActualWeeklyHours(false, employee.kz, hours, employee.legal_hours,
                                          "5a-Skutečný úvazek + 5b-Zákonný úvazek", rec);
      if (!taken) {
        // This one combination is a notice: the hours are still taken and the row gets a warning.
        // Other refusals are errors and leave the value alone.
        const bool notice = rec.Code == 3262 && rec.SubCode == 2;
        const std::string head =
            file_form ? "{záznam č.: " + m.n() + " pro osobní číslo: " + m.oc() + " } data položky 5a-Skutečný úvazek: \r        "
                      : "{Data ke změně z předešlého období} pro osobní číslo: " + m.oc() + " data položky 5a-Skutečný úvazek: \r        ";
        if (!notice) {
          sink.Error("Chyba: " + head + rec.Text);
          row.Raise(kSeverityError, rec.Text);
          break;
        }
        sink.Warning("Varování: " + head + rec.Text);
        row.Raise(kSeverityWarning, rec.Text);
      }
      row.new_value = core::FormatRealFixed(5, 2, true, hours);
      row.numeric = true;
      row.number = hours;
      break;
    }
    case 53:
    case 54: {
      // The separator in the value decides how it is read; the wage system only decides whether a
      // warning is given. A value that does not fit the wage system is therefore still taken.
      const bool hourly = employee.wage_system == 1;
      const bool has_separator = value.find_first_of(".,") != std::string::npos;
      const int severity_before = row.severity;
      bool warned = false;
      // The ending must begin with "]", which closes the bracket opened before the value.
      auto warn = [&](const char* ending) {
        const std::string head =
            file_form ? "Varování: {záznam č.: " + m.n() + " pro osobní číslo: " + m.oc() + " } data položky - OZN_UDAJE\r"
                      : "Varování: {Data ke změně z předešlého období} pro osobní číslo: " + m.oc() + "\r";
        sink.Warning(head + "        údaj \"" + row.label + "\", nová hodnota: [" + value + ending);
        row.Raise(kSeverityWarning, std::string("Zkontrolujte si správnou hodnotu ") +
                                        (row.item_id == 53 ? "ve mzdovém základu" : "v osobním ohodnocení"));
        warned = true;
      };
      std::int64_t amount = 0;
      if (has_separator) {
        if (!hourly)
          warn("] obsahuje desetinnou čárku,\r        v kmenových údajích není v údaji Mzdová soustava nastavena Hodinová. Zkontrolujte si hodnoty!");
        std::string text;
        double rate = 0;
        if (!decimal_rule(value, m, 2, 7, text, rate)) break;
        // A decimal rate is kept in hundredths: "125,50" becomes 12550. Rounding is needed because
        // binary fractions can fall just short: 1.15 times 100 is slightly below 115 and would be
        // cut to 114.
        amount = core::RoundHalfAwayToInt64(static_cast<long double>(rate) * 100);
      } else {
        if (hourly)
          warn("] neobsahuje desetinnou čárku,\r        v kmenových údajích je v údaji Mzdová soustava nastavena Hodinová. Zkontrolujte si hodnoty!");
        std::int32_t whole = 0;
        // Without a separator the number is taken unscaled: "25000" stays 25000.
        if (!whole_rule(value, m, 8, whole)) break;
        amount = whole;
      }
      // The typed number is set even where the text is kept. Replacing "125,50" by "12550" would
      // lose the separator, on which both the reading and the warning depend when the change is
      // checked again. A point changed to a comma does not count as warned here.
      row.numeric = true;
      row.number = static_cast<double>(amount);
      // A change already postponed keeps its text as given after a warning.
      if (!(warned && severity_before == kSeverityPostponed)) row.new_value = std::to_string(amount);
      break;
    }
    default:
      // A row whose new value is missing is left alone; the text rule would otherwise mark it as
      // holding an empty text.
      if (row.severity == kSeverityMissing) break;
      text_rule(row, m, item->max_length);
      break;
  }
  // Processed means only that the item's rule was run, also when it refused the value; the row's
  // severity tells the two apart.
  return ChangeItemOutcome::Processed;
}

}  // namespace pel::payrolldata
