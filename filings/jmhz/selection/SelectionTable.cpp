/*
 * Turns column definitions into grid columns and works out the text of any cell for an employee
 * row. The constructor expands the definitions by month and sum; CellText then picks the column,
 * gets the text from CellValue for a plain item or from FormulaText for a composed one, applies
 * the conditions and substitutes the zero text. FormulaText calls CellValue once per component and
 * temporarily changes the shared definition to do so. Reading cells also changes state: column
 * widths grow and row statuses build up, so both are complete only after the cells have been read.
 */
#include "filings/jmhz/selection/SelectionTable.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "reportengine/expression/SestCalc.h"

namespace pel::filings::jmhzselection {
namespace {

// Serves as cell text and as failure signal: FormulaText compares component values with it and
// gives up on a match.
constexpr const char* kError = "Error";

// Strips control characters as well as spaces. The unsigned cast keeps UTF-8 bytes above 127 from
// counting as negative and being cut off.
std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

bool IsDigit19(char c) { return c >= '1' && c <= '9'; }

// A component "code" + one character + the source kind (two digits when
// the second-last character is 1..9, else one).
struct Component {
  std::string code;
  char marker = 0;
  int kind = 0;
};

// Reads from the end: "H12+3" gives code H12, marker + and kind 3, while "H12+11" gives kind 11
// because the second-last character is 1 to 9. A marker in front of a one-digit kind therefore
// can't be one of those digits. At least one character must remain for the code.
std::optional<Component> SplitComponent(const std::string& part) {
  if (part.size() < 3) return std::nullopt;
  const std::size_t digits = IsDigit19(part[part.size() - 2]) ? 2 : 1;
  if (part.size() < digits + 2) return std::nullopt;
  Component c;
  const std::string kind = part.substr(part.size() - digits);
  for (char ch : kind)
    if (ch < '0' || ch > '9') return std::nullopt;
  c.kind = std::stoi(kind);
  c.marker = part[part.size() - digits - 1];
  c.code = part.substr(0, part.size() - digits - 1);
  return c;
}

// A number of a value text under both separators; throws when it is none.
double StrictNumber(const std::string& text) {
  std::string s = Trim(text);
  if (s.empty()) return 0;
  for (auto& c : s)
    if (c == ',') c = '.';
  double d = 0;
  if (!reportengine::ParsePointNumber(s, d)) throw std::invalid_argument("no number: " + text);
  return d;
}

std::string NumberText(double value) { return reportengine::FormatGeneral(value); }

// A date "DD.MM.RRRR" (also with ",") as a comparable number; 0 when unreadable.
long DateNumber(const std::string& text) {
  std::string s = Trim(text);
  for (auto& c : s)
    if (c == ',') c = '.';
  int d = 0, m = 0, y = 0;
  char tail = 0;
  if (std::sscanf(s.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail) != 3) return 0;
  if (d < 1 || d > 31 || m < 1 || m > 12 || y < 1) return 0;
  return static_cast<long>(y) * 10000 + m * 100 + d;
}

// An empty operand is found in any value, so codes 1 and 2 then hold and codes 3 and 4 fail.
bool Contains(const std::string& value, const std::string& operand, bool ignore_case) {
  if (!ignore_case) return value.find(operand) != std::string::npos;
  return core::utf8_lower(value).find(core::utf8_lower(operand)) != std::string::npos;
}

// Codes 1 to 4 compare text, 5 to 10 numbers, 11 and 12 test for blank, and 13 to 18 compare
// dates. Code 0 holds for any value, and blank numbers count as 0.
bool ConditionHolds(int code, const std::string& value, const std::string& operand) {
  const auto num = [](const std::string& t) { return reportengine::TextToNumber(Trim(t).empty() ? "0" : t); };
  switch (code) {
    case 0: return true;
    case 1: return Contains(value, operand, false);
    case 2: return Contains(value, operand, true);
    case 3: return !Contains(value, operand, false);
    case 4: return !Contains(value, operand, true);
    case 5: return num(value) < num(operand);
    case 6: return num(value) > num(operand);
    case 7: return num(value) >= num(operand);
    case 8: return num(value) <= num(operand);
    case 9: return num(value) == num(operand);
    case 10: return num(value) != num(operand);
    case 11: return Trim(value).empty();
    case 12: return !Trim(value).empty();
    case 13: return DateNumber(value) > DateNumber(operand);
    case 14: return DateNumber(value) < DateNumber(operand);
    case 15: return DateNumber(value) >= DateNumber(operand);
    case 16: return DateNumber(value) <= DateNumber(operand);
    case 17: return DateNumber(value) == DateNumber(operand);
    case 18: return DateNumber(value) != DateNumber(operand);
    default: return false;
  }
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  // The search resumes behind the inserted text, so a replacement that contains the searched text
  // can't loop forever.
  for (std::size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + with.size()))
    text.replace(p, what.size(), with);
}

struct WageTable {
  char letter;
  int last;
};
// Each letter has its highest item number: H80 is accepted and H81 gives an error, while a letter
// not listed here gives an empty cell.
constexpr WageTable kWageTables[] = {{'H', 80}, {'K', 60}, {'M', 180}, {'P', 60}, {'S', 90}, {'U', 4}};

}  // namespace

// Negative indexes mean months of the previous year: -11 is labelled L11, and YearOfMonthIndex
// turns it into 2025 when the processing year is 2026.
std::string MonthLabel(int month_index) {
  return month_index < 0 ? "L" + std::to_string(-month_index) : std::to_string(month_index);
}

int YearOfMonthIndex(int month_index, int processing_year) {
  return month_index < 0 ? processing_year - 1 : processing_year;
}

std::string CzechMonthName(int month) {
  static const char* const kNames[] = {"leden", "únor", "březen", "duben", "květen", "červen",
                                       "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : std::string();
}

// Lists months in calendar order: -11 to 2 gives -11, -12, 1, 2, since last year's months grow in
// absolute value. There is no month 0, so it is left out, and the result is cut at 24 entries.
std::vector<int> MonthsOfRange(int from, int to) {
  std::vector<int> out;
  if (from < 0 && to > 0) {
    for (int m = -from; m <= 12; ++m) out.push_back(-m);
    for (int m = 1; m <= to; ++m) out.push_back(m);
  } else if (from < 0 && to < 0) {
    for (int m = -from; m <= -to; ++m) out.push_back(-m);
  } else {
    for (int m = from; m <= to; ++m)
      if (m != 0) out.push_back(m);
  }
  if (out.size() > 24) out.resize(24);
  return out;
}

// For -11 to 2 in 2026 this gives "( listopad 2025 - únor 2026 )"; equal ends give a single month.
std::string RangeCaption(int from, int to, int processing_year) {
  const auto part = [&](int m) {
    return CzechMonthName(std::abs(m)) + " " + std::to_string(YearOfMonthIndex(m, processing_year));
  };
  if (from == to) return "( " + part(from) + " )";
  return "( " + part(from) + " - " + part(to) + " )";
}

// Lengths are counted in characters, not bytes, because Czech letters take more than one byte in
// UTF-8. At position 4 a caption of 39 characters is shortened to 34, the note's head takes 41,
// and 41 + 39 = 80 just fits one line. With 40 characters the head stands alone, followed by
// slices of 80 and an empty line.
std::string AbbreviateNote(const std::string& caption, int position, std::vector<std::string>& notes) {
  if (core::utf8_length(caption) <= 33) return caption;
  const std::string shortened = core::utf8_substr(caption, 0, 30) + "..." + std::to_string(position + 1);
  const std::string head = "Pozn.-" + shortened + "=";
  if (core::utf8_length(head) + core::utf8_length(caption) <= 80) {
    notes.push_back(head + caption);
    return shortened;
  }
  notes.push_back(head);
  const std::size_t n = core::utf8_length(caption);
  for (std::size_t p = 0; p < n; p += 80) notes.push_back(core::utf8_substr(caption, p, 80));
  notes.emplace_back();
  return shortened;
}

// One definition can yield several columns, and the stored definition index is how CellText finds
// its way back from a column to the definition.
std::vector<GridColumn> BuildGridColumns(const std::vector<SelectionColumn>& defs, const SelectionTableRun& run,
                                         int processing_month, int processing_year,
                                         std::vector<std::string>& notes) {
  std::vector<GridColumn> out;
  for (std::size_t d = 0; d < defs.size(); ++d) {
    const SelectionColumn& def = defs[d];
    GridColumn base;
    base.definition = static_cast<int>(d);
    base.width = def.width;
    base.max_length = def.width;
    const std::string& part = def.displayed_part;
    if (part == "Rok" || part == "Měsíc" || part == "Den" || (def.numeric && part == "Hodnota")) {
      base.type = ColumnType::Number;
      base.align = ColumnAlign::Right;
    } else if (def.date && part == "Hodnota") {
      base.type = ColumnType::Date;
      base.align = ColumnAlign::Centre;
    }
    std::string id_base;
    for (char c : def.item_name)
      if (c != ' ') id_base += c;
    const auto add = [&](GridColumn c, const std::string& caption) {
      c.short_caption = AbbreviateNote(caption, static_cast<int>(d), notes);
      out.push_back(std::move(c));
    };
    const int mode = def.month_mode;
    if (mode == -2 || mode == 0) {
      GridColumn c = base;
      c.id = id_base;
      c.long_caption = def.long_caption;
      c.sum = def.sum;
      c.month = processing_month;
      add(c, def.short_caption);
      continue;
    }
    // Modes 4 and -1 leave the choice to the run. Without either flag they give monthly columns,
    // with only months_summed just the sum, and with both flags the months followed by the sum.
    const bool by_run = mode == 4 || mode == -1;
    const bool months = mode == 1 || mode == 3 || (by_run && !(run.months_summed && !run.months_individually));
    const bool sum = mode == 2 || mode == 3 || (by_run && run.months_summed);
    if (months) {
      for (int m : MonthsOfRange(run.month_from, run.month_to)) {
        GridColumn c = base;
        c.id = id_base + std::to_string(m);
        c.long_caption = def.long_caption + " (" + CzechMonthName(std::abs(m)) + " " +
                         std::to_string(YearOfMonthIndex(m, processing_year)) + ")";
        c.sum = def.sum;
        c.month = m;
        add(c, def.short_caption + "(" + MonthLabel(m) + ")");
      }
    }
    if (sum) {
      GridColumn c = base;
      c.id = id_base + std::to_string(run.month_from);
      const auto name = [&](int m) {
        return CzechMonthName(std::abs(m)) + " " + std::to_string(YearOfMonthIndex(m, processing_year));
      };
      c.long_caption = def.long_caption + " ( součet " + name(run.month_from) + " až " + name(run.month_to) + " )";
      c.sum = def.sum;
      // Marks the column as a sum: CellValue then adds up the run's range instead of reading one
      // month.
      c.month = kSumMonth;
      add(c, def.short_caption + "(" + MonthLabel(run.month_from) + "-" + MonthLabel(run.month_to) + ")");
    }
    // Reached only by modes other than those handled above, which get one plain column for the
    // processing month.
    if (!months && !sum) {
      GridColumn c = base;
      c.id = id_base;
      c.long_caption = def.long_caption;
      c.sum = def.sum;
      c.month = processing_month;
      add(c, def.short_caption);
    }
  }
  return out;
}

// An entry is a two-digit code, a connector and an operand. With "0701000,0802000" the value 1500
// passes both >= 1000 and <= 2000 and gives 1, while 2500 fails the second and gives 2. Returns 0
// when no entry counted. As commas separate entries, an operand can't contain one.
int EvaluateColumnCondition(const std::string& value, const std::string& conditions) {
  if (conditions.empty()) return 0;
  bool counted = false;
  bool result = false;
  char previous_connector = '0';
  std::size_t start = 0;
  while (start <= conditions.size()) {
    std::size_t comma = conditions.find(',', start);
    if (comma == std::string::npos) comma = conditions.size();
    const std::string entry = conditions.substr(start, comma - start);
    start = comma + 1;
    // Too short, non-numeric or unknown entries are passed over without touching the connector, so
    // the one from the last counted entry still applies.
    if (entry.size() <= 2) continue;
    int code = 0;
    if (entry[0] < '0' || entry[0] > '9' || entry[1] < '0' || entry[1] > '9') continue;
    code = (entry[0] - '0') * 10 + (entry[1] - '0');
    if (code > 18) continue;
    const std::string operand = entry.size() > 3 ? entry.substr(3) : std::string();
    const bool holds = ConditionHolds(code, value, operand);
    // An entry's connector joins it to the next counted one: '0' means and, anything else or.
    // Evaluation runs strictly left to right, with no precedence of and over or.
    if (!counted) result = holds;
    else if (previous_connector == '0') result = result && holds;
    else result = result || holds;
    counted = true;
    previous_connector = entry[2];
  }
  if (!counted) return 0;
  return result ? 1 : 2;
}

// Separators at both ends are dropped, but empty pieces inside stay: "&A&&B&" gives A, an empty
// text and B.
std::vector<std::string> SplitByChar(const std::string& text, char separator) {
  std::string s = Trim(text);
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == separator) ++b;
  while (e > b && s[e - 1] == separator) --e;
  s = s.substr(b, e - b);
  std::vector<std::string> out;
  if (s.empty()) return out;
  // The added separator closes the last piece, so the loop needs no special case for it.
  s += separator;
  std::size_t from = 0;
  for (std::size_t p = s.find(separator); p != std::string::npos; p = s.find(separator, from)) {
    out.push_back(s.substr(from, p - from));
    from = p + 1;
  }
  return out;
}

// "01PjK" gives master key 801b and field PjKod, and "BT" as slot gives 8Ab. Characters after the
// fifth are ignored.
std::optional<BankItemKey> BankItemKeys(const std::string& code) {
  if (code.size() < 5) return std::nullopt;
  BankItemKey key;
  const std::string slot = code.substr(0, 2);
  if (slot == "BT") {
    key.master_key = "8Ab";
  } else {
    // The digit check comes first so that std::stoi can't throw on a malformed slot.
    if (slot.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    key.master_key = std::to_string(std::stoi(slot) + 800) + "b";
  }
  static const std::pair<const char*, const char*> kFields[] = {
      {"PjK", "PjKod"}, {"PjP", "PjPre"}, {"PjC", "PjCUc"}, {"PjS", "PjSmK"}, {"Hdd", "HddVS"},
      {"Var", "VarS"},  {"Kon", "KonS"},  {"Sou", "Souct"}, {"Poz", "Pozn"},  {"Swi", "Swift"},
      {"IBA", "IBAN"},  {"Nak", "Nakl"},  {"Spe", "SpecS"}, {"Fpo", "Fpos"}};
  const std::string f = code.substr(2, 3);
  for (const auto& [abbr, field] : kFields)
    if (f == abbr) {
      key.field = field;
      return key;
    }
  return std::nullopt;
}

SelectionTable::SelectionTable(std::vector<SelectionColumn> defs, SelectionTableRun run, SelectionData& data,
                               int processing_month, int processing_year)
    : defs_(std::move(defs)),
      run_(std::move(run)),
      data_(data),
      processing_month_(processing_month),
      processing_year_(processing_year) {
  // Uses the members, because the parameters have already been moved from.
  columns_ = BuildGridColumns(defs_, run_, processing_month_, processing_year_, notes_);
}

// With processing month 3, month 5 gives an empty text, 2 or -11 is read from that month's data,
// and 3, 0 or an index beyond 12 either way reads the current master. A month without data also
// gives an empty text.
std::string SelectionTable::MasterItemOfMonth(int row, const std::string& code, int month) {
  if (month == kSumMonth) return {};
  if (month != 0 && month != processing_month_ && month >= -12 && month <= 12) {
    if (month > processing_month_) return {};
    return data_.MasterItemInMonth(row, code, month).value_or(std::string());
  }
  return data_.MasterItem(row, code);
}

std::string SelectionTable::WageSheetItemSum(int row, int from, int to, char table, int item) {
  // A single month is passed through as the sheet's own text; only a real range is parsed and
  // reformatted.
  if (from == to) return data_.WageListText(row, table, item, from);
  try {
    const int lo = std::min(from, to), hi = std::max(from, to);
    std::vector<int> months;
    // Last year's months count down from December: -12 is December, so a
    // range from last October into this year is -12..-10 and then 1..to.
    if (lo < 0 && hi > 0) {
      for (int m = -12; m <= lo; ++m) months.push_back(m);
      for (int m = 1; m <= hi; ++m) months.push_back(m);
    } else {
      for (int m = lo; m <= hi; ++m)
        if (m != 0) months.push_back(m);
    }
    long double total = 0;
    for (int m : months) total += StrictNumber(data_.WageListText(row, table, item, m));
    return NumberText(static_cast<double>(total));
  } catch (...) {
    // Any failure in the range ends here with its own text, so one unreadable month spoils the
    // whole sum rather than making it too low.
    return "Nelze sečíst";
  }
}

// The definition isn't constant: the source kind is taken from it, and FormulaText sets that
// before calling. A prefix %1 to %5 on the item code asks for year, month, day, description or
// abbreviation and is cut off before the lookup.
std::string SelectionTable::CellValue(int row, SelectionColumn& def, int month, const std::string& item_code) {
  try {
    std::string code = item_code;
    int override_part = 0;
    if (code.size() >= 2 && code[0] == '%' && code[1] >= '1' && code[1] <= '5') {
      override_part = code[1] - '0';
      code = code.substr(2);
    }
    if (code.empty()) return kError;
    std::string text;
    switch (def.source_kind) {
      case kSourceNone: return {};
      case kSourceMasterOfMonth:
        if (month == kSumMonth) {
          long double sum = 0;
          for (int m = std::max(run_.month_from, 1); m <= run_.month_to; ++m) {
            const std::string v = MasterItemOfMonth(row, code, m);
            sum += reportengine::TextToNumber(Trim(v).empty() ? "0" : v);
          }
          // The sum goes through Real48 storage before it is rounded to hundredths; swapping the
          // two steps could change a borderline result.
          const double stored = core::StoreAsReal48(static_cast<double>(sum));
          text = NumberText(std::round(stored * 100) / 100);
        } else {
          text = MasterItemOfMonth(row, code, month);
        }
        break;
      case kSourceWageSheet: {
        if (code == "ZvolMes") {
          // Zero is shown for an index above 12, and CellText then replaces it with the zero text
          // of the column type.
          text = month > 12 ? "0" : std::to_string(month);
          break;
        }
        const auto* t = std::find_if(std::begin(kWageTables), std::end(kWageTables),
                                     [&](const WageTable& w) { return w.letter == code[0]; });
        if (t == std::end(kWageTables)) return {};
        const std::string number = code.substr(1);
        // Only digits get through to std::stoi; a number too large for int still throws and ends
        // as an error text in the catch below.
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return kError;
        const int item = std::stoi(number);
        if (item < 1 || item > t->last) return kError;
        def.wage_item_number = item;
        // For an ordinary column both ends are the same month, which makes WageSheetItemSum return
        // the text unchanged.
        const int from = month == kSumMonth ? run_.month_from : month;
        const int to = month == kSumMonth ? run_.month_to : month;
        text = WageSheetItemSum(row, from, to, t->letter, item);
        break;
      }
      case kSourceCompanyParameter: text = data_.CompanyParameter(code); break;
      case kSourcePersonal:
        if (code.rfind("PE", 0) != 0) {
          text = data_.MasterItem(row, "PE" + code);
        } else if (code == "PE018S" || code == "PE009S" || code == "PE008S") {
          const int list = code == "PE018S" ? 4 : (code == "PE009S" ? 2 : 1);
          // The trailing S is cut off to read the stored code, so PE018S reads PE018 and looks its
          // text up in list 4.
          text = data_.PersonalCodeListText(list, Trim(data_.MasterItem(row, code.substr(0, 5))));
        } else {
          text = data_.MasterItem(row, code);
        }
        break;
      case kSourceTaxRefund: text = data_.TaxRefundItem(row, code); break;
      case kSourceAnnualSettlement: text = data_.AnnualSettlementItem(row, code); break;
      case kSourcePersonalExtra: text = data_.MasterItem(row, "PEUD" + code); break;
      case kSourceBankPayee: {
        const auto key = BankItemKeys(code);
        if (!key) return kError;
        const std::string payee = Trim(data_.MasterItem(row, key->master_key));
        // A blank or zero payee leaves the cell empty without a lookup.
        if (!payee.empty() && reportengine::TextToNumber(payee) != 0) text = data_.BankPayeeField(payee, key->field);
        break;
      }
      case kSourceCalendar:
        if (month == kSumMonth) {
          long double sum = 0;
          for (int m = std::max(run_.month_from, 1); m <= run_.month_to; ++m) {
            const std::string v = data_.CalendarValue(code, m);
            sum += reportengine::TextToNumber(Trim(v).empty() ? "0" : v);
          }
          const double stored = core::StoreAsReal48(static_cast<double>(sum));
          text = NumberText(std::round(stored * 100) / 100);
        } else {
          text = data_.CalendarValue(code, month);
        }
        break;
      default: text = data_.MasterItem(row, code); break;
    }
    const std::string& part = def.displayed_part;
    if ((def.date || override_part != 0) && text != kError) {
      // Cuts by fixed positions in DD.MM.RRRR: "05.03.2026" gives 2026 from position 6, 03 from 3
      // and 05 from 0. Text too short for the part gives zeros.
      const auto piece = [&](std::size_t pos, std::size_t n, std::size_t need, const char* zero) {
        return text.size() < need ? std::string(zero) : text.substr(pos, n);
      };
      if (part == "Rok" || override_part == 1) text = piece(6, 4, 10, "0000");
      else if (part == "Měsíc" || override_part == 2) text = piece(3, 2, 5, "00");
      else if (part == "Den" || override_part == 3) text = piece(0, 2, 2, "00");
    }
    // The text found so far is the code to look up; without a list name of its own the definition
    // uses the item code as the list's name.
    if (part == "Popis" || override_part == 4)
      text = data_.CodeListText(def.text_name.empty() ? code : def.text_name, text, false);
    else if (part == "Zkratka" || override_part == 5)
      text = data_.CodeListText(def.abbrev_name.empty() ? code : def.abbrev_name, text, true);
    return text;
  } catch (...) {
    return kError;
  }
}

// The item name, without leading X, holds parts joined by &. "##$" starts a text template, "###" a
// calculation, and anything else is a signed sum of components. For example "###&a*b&H1a3&H2b3"
// puts the values of H1 and H2 in place of a and b and calculates the result.
std::string SelectionTable::FormulaText(int row, SelectionColumn& def, int month) {
  std::string name = Trim(def.item_name);
  while (!name.empty() && name[0] == 'X') name.erase(0, 1);
  const std::vector<std::string> parts = SplitByChar(name, '&');
  if (parts.empty()) return kError;
  const std::uint8_t kind = def.source_kind;
  const std::uint8_t item_class = def.item_class;
  // The definition serves all rows and possibly several columns, so every exit must put both
  // fields back. Otherwise the next cell would see item class 1 and be read as a plain item of the
  // last component's kind.
  const auto restore = [&] {
    def.source_kind = kind;
    def.item_class = item_class;
  };
  try {
    std::string out;
    const bool templ = parts[0] == "##$";
    const bool formula = parts[0] == "###";
    const auto value_of = [&](const Component& c) {
      def.source_kind = static_cast<std::uint8_t>(c.kind);
      def.item_class = 1;
      // With this flag master items come from the processing month whatever month the column
      // stands for, sum columns included.
      const int m = run_.master_by_processing_month && c.kind == kSourceMasterOfMonth ? processing_month_ : month;
      return CellValue(row, def, m, c.code);
    };
    if (templ || formula) {
      if (parts.size() < 2) {
        restore();
        return kError;
      }
      out = parts[1];
      for (std::size_t i = 2; i < parts.size(); ++i) {
        // Short parts are skipped here, whereas in the signed sum they make the whole cell an
        // error.
        if (parts[i].size() < 3) continue;
        const auto c = SplitComponent(parts[i]);
        if (!c) throw std::invalid_argument("bad component");
        std::string v = value_of(*c);
        if (v == kError) {
          restore();
          return kError;
        }
        if (templ) {
          ReplaceAll(out, std::string("(") + c->marker + ")", v);
        } else {
          // The calculation needs a number with a decimal point at each marker, so a blank becomes
          // 0 and "10,5" becomes "10.5". Replacement also runs over values already inserted, so a
          // marker must not be a character that occurs in numbers.
          if (Trim(v).empty()) v = "0";
          for (auto& ch : v)
            if (ch == ',') ch = '.';
          ReplaceAll(out, std::string(1, c->marker), Trim(v));
        }
      }
      if (formula) {
        reportengine::TCalcType result;
        int pos = 0;
        if (reportengine::Evaluate(out, result, pos) != 0 || result.kind != reportengine::kCalcNumber) {
          restore();
          return kError;
        }
        out = NumberText(result.number);
      }
    } else {
      long double sum = 0;
      for (const std::string& p : parts) {
        const auto c = SplitComponent(p);
        if (!c) throw std::invalid_argument("bad component");
        const std::string v = value_of(*c);
        if (v == kError) {
          restore();
          return kError;
        }
        const double n = reportengine::TextToNumber(Trim(v).empty() ? "0" : v);
        // The marker is the sign: "H1+3&H2-3" gives H1 minus H2. Any marker other than +
        // subtracts.
        sum += c->marker == '+' ? n : -n;
      }
      out = NumberText(static_cast<double>(sum));
    }
    restore();
    return out;
  } catch (...) {
    restore();
    return kError;
  }
}

std::string SelectionTable::CellText(int row, int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return kError;
  GridColumn& col = columns_[static_cast<std::size_t>(column)];
  SelectionColumn& def = defs_[static_cast<std::size_t>(col.definition)];
  std::string text = kError;
  if (def.item_class == 2) text = FormulaText(row, def, col.month);
  else text = CellValue(row, def, col.month, def.item_code);

  if (run_.filter_rule) {
    int result = 0;
    // Mode 0 checks all columns, 1 only the monthly ones and 2 only the sums. The condition sees
    // the text before the zero text replaces it.
    if (run_.condition_mode == 0 || (run_.condition_mode == 1 && col.month != kSumMonth) ||
        (run_.condition_mode == 2 && col.month == kSumMonth))
      result = EvaluateColumnCondition(text, def.conditions);
    // Statuses are created at the first cell that needs them: "0" is undecided, "1" met and "2"
    // not met.
    if (run_.remove_rows && row_status_.empty())
      row_status_.assign(static_cast<std::size_t>(std::max(0, data_.EmployeeCount())), "0");
    std::string* status =
        run_.remove_rows && row >= 0 && row < static_cast<int>(row_status_.size()) ? &row_status_[static_cast<std::size_t>(row)] : nullptr;
    if (result == 1) {
      // If one condition suffices, a met one wins for the whole row whatever the reading order.
      // Otherwise a single failure sticks and later successes can't undo it.
      if (status && (run_.one_condition_suffices || *status != "2")) *status = "1";
    } else if (result == 2) {
      text = run_.notmet_prefix + (run_.notmet_replacement.empty() ? text : run_.notmet_replacement);
      if (status && !(run_.one_condition_suffices && *status == "1")) *status = "2";
    }
  }
  const std::string t = Trim(text);
  // Only these exact texts count as zero; "0,00", for instance, stays as it is.
  if (t == "0" || t.empty() || t == "--" || t == "-") {
    text = col.type == ColumnType::Text ? run_.zero_text_text
                                        : (col.type == ColumnType::Date ? run_.zero_text_date : run_.zero_text_number);
  }
  // Measured after all substitutions, in characters, with one to spare. The width only grows, so
  // it is final once all rows of the column have been read.
  const int len = static_cast<int>(core::utf8_length(text));
  if (col.max_length < len + 1) col.max_length = len + 1;
  return text;
}

}  // namespace pel::filings::jmhzselection
