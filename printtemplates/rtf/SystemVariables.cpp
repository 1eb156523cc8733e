/*
 * Gives the numbered system variables and the text or abbreviation of coded master items as
 * strings for output. SystemVariables parses the number out of a variable's name and answers from
 * statutory values or from a year calendar made on first need and then kept. The item functions
 * strip the name's prefix, trim the raw value and pass it, as a number or as text, to the matching
 * lookup of the ItemTextSource. An item code or number without a rule gives an empty string or
 * "0", not an error.
 */
#include "printtemplates/rtf/SystemVariables.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "payrolldata/constants/LegalConstants.h"
#include "records/calendar/RocKal.h"

namespace pel::printtemplates::rtf {
namespace {

// Control characters go as well as spaces, since they sort below the space. The cast to unsigned
// keeps bytes from 0x80 up, as in accented letters, from comparing as negative and being cut off.
std::string trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return std::string(s.substr(b, e - b));
}

// The whole text must be a number: "007" gives 7, "12a" and "" give nothing. from_chars accepts a
// minus but no plus, so a leading plus is removed first.
std::optional<long> whole_number(std::string_view s) {
  if (s.empty()) return std::nullopt;
  if (s.front() == '+') s.remove_prefix(1);
  long v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// The item code of a "TXT_" or "ZKR_" name.
std::string_view code_of(std::string_view name, std::string_view prefix) {
  // A name without the prefix is taken as the code itself.
  return name.substr(0, prefix.size()) == prefix ? name.substr(prefix.size()) : name;
}

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

// Stores the source without calling it; a SystemVariables asked for statutory values alone makes
// no calendar.
SystemVariables::SystemVariables(int processing_year, int processing_month, CalendarSource calendar)
    : year_(processing_year), month_(processing_month), source_(std::move(calendar)) {}

// Defined here because the header just forward-declares the calendar class, and unique_ptr needs
// the complete type to delete it.
SystemVariables::~SystemVariables() = default;

// The reference stays valid as long as this object, which owns the calendar and does not replace
// it once made.
const records::Type_RocKal_obj& SystemVariables::Calendar() {
  if (!calendar_) {
    if (source_)
      calendar_ = source_(year_);
    else
      calendar_ = records::TRocKalData_obj::Create(year_, false);
  }
  return *calendar_;
}

std::string SystemVariables::SystemVariableValue(std::string_view variable, int month) {
  // Stays -1 when the name has no digits after its third character or has anything behind them,
  // and so ends at the final "0".
  int number = -1;
  if (variable.size() > 3) {
    const std::string_view digits = variable.substr(3);
    int v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (ec == std::errc() && end == digits.data() + digits.size()) number = v;
  }
  // The order matters: a month out of range first becomes the processing month, and that may
  // itself be 0 or 13, which then counts as January.
  if (month < 1 || month > 12) month = month_;
  if (month == 0 || month == 13) month = 1;
  // Used for variable 44, which ignores the month asked for.
  const int processing_month = month_ >= 1 && month_ <= 12 ? month_ : 1;
  if (number == 1) return std::to_string(payrolldata::PrumernaMzda(year_));
  if (number == 2) return std::to_string(payrolldata::MinMzdaDanBon(year_));
  if (number == 3) return std::to_string(payrolldata::MezPro23procentDan(year_));
  // The twelve numbers stand for January to December: 4 - 3 = 1 and 15 - 3 = 12. The ranges from
  // 18 and from 32 work the same way with 17 and 31.
  if (number >= 4 && number <= 15) return std::to_string(Calendar().WorkingDaysInMonth(number - 3));
  if (number == 16) return std::to_string(Calendar().WorkingDaysInMonth(month));
  if (number == 17) return std::to_string(Calendar().WorkingDaysInYear());
  if (number >= 18 && number <= 29) return std::to_string(Calendar().WeekdayHolidaysInMonth(number - 17));
  if (number == 30) return std::to_string(Calendar().WeekdayHolidaysInMonth(month));
  if (number == 31) return std::to_string(Calendar().WeekdayHolidaysInYear());
  if (number >= 32 && number <= 43) return std::to_string(Calendar().DaysInMonth(number - 31));
  if (number == 44) return std::to_string(Calendar().DaysInMonth(processing_month));
  if (number == 45) {
    (void)Calendar();  // made here as for every calendar variable
    return std::to_string(leap(year_) ? 366 : 365);
  }
  if (number == 46) return std::string();
  return "0";
}

std::string CodeTableText(std::string_view value, const std::vector<std::string>& table) {
  const std::string v = trimmed(value);
  const std::optional<long> number = whole_number(v);
  for (const std::string& entry : table) {
    const std::size_t dots = entry.find("...");
    if (dots == std::string::npos) continue;
    const std::string code = trimmed(std::string_view(entry).substr(0, dots));
    // With a numeric value, "01" matches the code "1", and a code that is no number matches
    // nothing. The first matching entry wins.
    const bool same = number ? whole_number(code) == number : code == v;
    if (same) return entry.substr(dots + 3);
  }
  return std::string();
}

std::string TextItemValue(std::string_view name, std::string_view raw_value, ItemTextSource& view) {
  const std::string_view code = code_of(name, "TXT_");
  const std::string raw = trimmed(raw_value);
  // A value that is no whole number reaches the numeric lookups as -9999, which keeps it apart
  // from a real 0.
  const int number = static_cast<int>(whole_number(raw).value_or(-9999));
  if (code == "56c" || code == "10e" || code == "4c" || code == "2e" || code == "2d" || code == "6e")
    return CodeTableText(raw, view.FixedTable(code));
  if (code == "10d") return view.WorkStateName(number);
  if (code == "6c") return view.JobPositionText(raw);
  if (code == "PE009") return view.PersonnelCodeText(2, raw);
  if (code == "PE018") return view.PersonnelCodeText(4, raw);
  if (code == "PE008") return view.PersonnelCodeText(1, raw);
  if (code == "1b" || code == "59b") return view.DepartmentName(number);
  if (code == "1f") return view.GroupName(number);
  if (code == "3j") return number != 0 ? "Ano" : "Ne";
  // Number 0 means no wage kind and gives an empty text without asking the view; a deduction
  // number is passed on even when it is 0.
  if (tableview::IsWageKindItem(code)) return number == 0 ? std::string() : view.WageItemName(number);
  if (tableview::IsDeductionKindItem(code)) return view.DeductionText(number);
  return std::string();
}

std::string AbbrevItemValue(std::string_view name, std::string_view raw_value, ItemTextSource& view) {
  const std::string_view code = code_of(name, "ZKR_");
  const std::string raw = trimmed(raw_value);
  const int number = static_cast<int>(whole_number(raw).value_or(-9999));
  if (tableview::IsWageKindItem(code)) return number == 0 ? std::string() : view.WageItemAbbrev(number);
  if (tableview::IsDeductionKindItem(code)) return view.DeductionAbbrev(number);
  if (code == "3f") return CodeTableText(raw, view.FixedTable(code));
  if (code == "6c") return view.JobPositionAbbrev(raw);
  return std::string();
}

}  // namespace pel::printtemplates::rtf
