/*
 * Works out, from the code of an item, which values its column may take, and checks edited cells
 * against them before saving. ItemColumnSetup picks a rule through SetupOf and fills the value
 * list from the caller's callback; the finished setup is what CheckColumnBeforeSave later needs.
 * An empty value list means no restriction, not that nothing is allowed. ShownItemValue and
 * StoredItemValue convert between the stored integer and the decimal text using the same scale, so
 * they have to be changed together.
 */
#include "editors/bulk/engine/BulkItemColumns.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenItems.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/ColumnChoice.h"

namespace pel::editors::bulk {
namespace {

using S = TItemValueSource;

// Strips spaces only; tabs and other white space stay and make Integer refuse the text.
std::string Trim(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// Accepts a text only if all of it is one integer: " 12 " gives 12, while "12a", "12.5", "+5", an
// empty text and a number too large for long long give nullopt.
std::optional<long long> Integer(const std::string& text) {
  const std::string t = Trim(text);
  long long v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return v;
}

std::string Lower(std::string s) {
  // The cast is needed because tolower is undefined for negative values, which the bytes of
  // accented letters are where char is signed. The work goes byte by byte, so it suits plain ASCII
  // codes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool Contains(const std::string& code, std::string_view part) { return code.find(part) != std::string::npos; }

// "13b"-"17b", "41-1"-"41-12" and the like: the prefix, a number in the
// range, the suffix.
bool InRange(const std::string& code, std::string_view prefix, int first, int last, std::string_view suffix = {}) {
  // Demands at least one character between prefix and suffix, which also keeps the length
  // subtractions below from wrapping round.
  if (code.size() <= prefix.size() + suffix.size() || code.rfind(prefix, 0) != 0) return false;
  if (code.compare(code.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
  const std::string middle = code.substr(prefix.size(), code.size() - prefix.size() - suffix.size());
  // A leading zero or sign is refused, so each number has one spelling: "41-1" is in the range and
  // "41-01" is not.
  if (middle.empty() || middle[0] == '0' || middle[0] == '+' || middle[0] == '-') return false;
  const auto n = Integer(middle);
  return n && *n >= first && *n <= last;
}

bool HasCodeTable(const std::string& code) {
  // The stated size must equal the number of entries. A larger one would compile and add empty
  // entries, and an empty code would then be found in the table.
  static constexpr std::array<std::string_view, 43> kItems = {
      "4a",  "4b",  "4c",  "6b",   "9b",  "18b",  "18d",   "20b", "20c", "21b", "21c", "52d", "56c", "59a", "60b",
      "65a", "65b", "6e",  "9e",   "6f",  "4f",   "23b",   "23c", "19b", "19d", "109e", "6m", "6n",  "6k",  "PE042",
      "51s", "PE020", "4c1", "4b1", "4a1", "62m", "6l",    "6q",  "2v",  "3o",  "61c", "61f", "2h"};
  static constexpr std::array<std::string_view, 3> kMore = {"3n", "2z", "2w"};
  if (std::find(kItems.begin(), kItems.end(), code) != kItems.end()) return true;
  if (std::find(kMore.begin(), kMore.end(), code) != kMore.end()) return true;
  return InRange(code, "", 13, 17, "b") || InRange(code, "", 13, 17, "c") || InRange(code, "64L", 1, 12) ||
         InRange(code, "64P", 1, 12) || InRange(code, "64_", 1, 12);
}

// "700a" .. "749a": the creditors of the 50 deduction rows.
bool IsCreditorItem(const std::string& code) {
  if (code.size() != 4 || code[0] != '7' || code[3] != 'a') return false;
  if (!std::isdigit(static_cast<unsigned char>(code[1])) || !std::isdigit(static_cast<unsigned char>(code[2])))
    return false;
  // The two middle digits are the row: "712a" gives 12 and passes, "750a" gives 50 and does not.
  return (code[1] - '0') * 10 + (code[2] - '0') <= 49;
}

// The first matching rule wins. Exact codes and the narrower patterns come before the general code
// table, so a new rule for a code also listed in HasCodeTable has to stand above that test. A code
// without a rule gets the default setup.
TItemColumnSetup SetupOf(const std::string& code) {
  const auto coded = [](std::string lookup, int kind, S source) {
    return TItemColumnSetup{std::move(lookup), kind, 1, source, {}};
  };
  const auto fixed = [](S source) { return TItemColumnSetup{{}, 228, 2, source, {}}; };
  if (code == "1c") return coded("KatZpKod", 27, S::ProcessingCategories);
  if (code == "3e") return coded("KodSpecPracPom", 30, S::SpecialRelationKinds);
  if (code == "3f") return coded("PracPomerKod", 29, S::RelationKinds);
  if (code == "6a") return coded("KodKZam", 228, S::Occupations);
  if (code == "59b") return coded("NUT01", 15, S::Departments);
  if (code == "1b") return coded("", 15, S::Departments);
  if (code == "65c") return coded("KodPojistovna", 3, S::HealthInsurers);
  if (code == "40a") return coded("8601", 176, S::PlacesOfWork);
  if (code == "40b") return coded("", 176, S::PlacesOfWork);
  if (code == "3h") return coded("Y1e", 6, S::EmployeeIds);
  if (code == "PE008") return coded("Cislo", 49, S::PersonnelCodeList1);
  if (code == "PE009") return coded("Cislo", 50, S::PersonnelCodeList2);
  if (code == "PE018") return coded("Cislo", 52, S::PersonnelCodeList4);
  if (Contains(code, "PE_JJ")) return coded("Cislo", 51, S::PersonnelCodeList3);
  if (Contains(code, "PE_JS")) return coded("Cislo", 63, S::PersonnelCodeList6);
  // Written out in full because its third value is 5, which neither helper above produces.
  if (code == "4d") return TItemColumnSetup{{}, 228, 5, S::WorkSchedules, {}};
  if (Contains(code, "PE_KT")) return fixed(S::CareKinds);
  if (Contains(code, "PE_R")) return fixed(S::RelationshipKinds);
  if (InRange(code, "41-", 1, 12)) return fixed(S::DaysOfMonth);
  if (code == "6i") return fixed(S::List6i);
  if (code == "6d") return fixed(S::List6d);
  if (IsCreditorItem(code)) return fixed(S::Creditors);
  if (HasCodeTable(code)) return fixed(S::ItemCodeTable);
  return {};
}

// Whether the item's number stands for the item: the table's key at the
// number is the code (a personnel code under the table's own spelling). The
// rules of this file are keyed on the code, the number keys only the
// numbered ones; "PE018" answers the number of the item before it, and
// keeps its own list by being the one alias allowed.
bool CodeMatchesItsNumber(const std::string& code, int number) {
  if (number < 0) return true;  // not in the table: no numbered rule applies
  const std::string stored = tableview::MasterItemKeyAt(number);
  // A personnel code is compared without its first two letters, so "PE_KT01" agrees with the
  // stored key "_KT01".
  if (stored == code || (code.rfind("PE_", 0) == 0 && stored == code.substr(2))) return true;
  return code == "PE018" && number == 94;
}

}  // namespace

std::string ShownItemValue(const std::string& key, const std::string& stored) {
  const int scale = pel::master::kmen_items::StoredScale(key);
  if (scale == 1) return stored;
  // Text that is not a whole number is shown as it is stored instead of being turned into 0. With
  // a scale of 100, "12345" is formatted from 123.45.
  const std::optional<long long> v = Integer(stored);
  if (!v) return stored;
  return core::FormatRealFixed(0, 2, core::DecimalSeparator() == ',', static_cast<double>(*v) / scale);
}

std::optional<std::string> StoredItemValue(const std::string& key, const std::string& shown) {
  const int scale = pel::master::kmen_items::StoredScale(key);
  if (scale == 1) return shown;
  std::string t = Trim(shown);
  // An empty cell stays empty and does not become 0.
  if (t.empty()) return t;
  // Comma and point are both taken as the decimal sign. A text with two of them, such as
  // "1,234.5", becomes "1.234.5" and is refused below.
  for (char& c : t)
    if (c == ',') c = '.';
  // from_chars does not accept a leading plus sign, so it is stepped over.
  const char* b = t.data() + (t[0] == '+' ? 1 : 0);
  double v = 0;
  const auto r = std::from_chars(b, t.data() + t.size(), v);
  // The isfinite test is needed because from_chars also reads "inf" and "nan", which llround
  // cannot turn into a usable number.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  // Rounding matters: 0.29 * 100 comes out slightly below 29 in binary, and cutting off the
  // fraction would store 28.
  return std::to_string(std::llround(v * scale));
}

int BulkItemNumber(const std::string& code) {
  // The column key of a personnel item is "PE" + the table's key ("_KT01").
  if (code.rfind("PE_", 0) == 0) {
    const int n = tableview::MasterItemNumber(code.substr(2));
    // If the shortened key is not found with a positive number, the full code is looked up
    // instead.
    if (n > 0) return n;
  }
  return tableview::MasterItemNumber(code);
}

// Both ends of the range count, and a text that is not empty comes back unchanged.
std::string BlankForMonthItems(int number, const std::string& text) {
  return number >= 548 && number <= 583 && text.empty() ? std::string(" ") : text;
}

TItemColumnSetup ItemColumnSetup(const std::string& code, bool build, const TItemValueLines& lines) {
  if (!build) return {};
  // A code that disagrees with the table gets a message and an empty setup, so its column has no
  // value list.
  if (!CodeMatchesItsNumber(code, BulkItemNumber(code))) {
    platform::show_message(platform::kInfoCaption, "Interní chyba - " + code + " alias se neshoduje s case.", 'W');
    return {};
  }
  TItemColumnSetup setup = SetupOf(code);
  if (setup.source == S::DaysOfMonth) {
    // These 32 values, 0 to 31, are made here, so they are available even without the lines
    // callback.
    for (int d = 0; d <= 31; ++d) setup.values.push_back(std::to_string(d));
    return setup;
  }
  if (setup.source == S::None || !lines) return setup;
  std::vector<std::string> data = lines(setup.source, code);
  // A list that could not be read limits nothing: no framing line alone.
  if (data.empty()) return setup;
  switch (setup.source) {
    case S::SpecialRelationKinds: {
      std::vector<std::string> once;
      for (std::string& line : data) {
        // The code is taken out before the line is moved away. Lines are compared by code alone,
        // so of "5 [A]" and "5 [B]" only the first is kept.
        const std::string c = ValueListCode(line);
        if (std::none_of(once.begin(), once.end(), [&](const std::string& o) { return ValueListCode(o) == c; }))
          once.push_back(std::move(line));
      }
      data = std::move(once);
      break;
    }
    case S::Occupations:
    case S::List6d: data.insert(data.begin(), "0"); break;
    case S::List6i: data.insert(data.begin(), "--"); break;
    case S::HealthInsurers:
      // The 0 is added after sorting so that it stays last; sorting afterwards would bring it to
      // the front. The order is that of text, so "10" comes before "9".
      std::sort(data.begin(), data.end());
      data.emplace_back("0");
      break;
    case S::EmployeeIds:
      std::sort(data.begin(), data.end());
      break;
    case S::WorkSchedules: data.emplace_back("0"); break;
    default: break;
  }
  setup.values = std::move(data);
  return setup;
}

std::string ValueListCode(const std::string& line) {
  // The code ends at the first " [": "12 [Praha]" gives "12". A line without a bracket is a code
  // as a whole.
  const std::size_t bracket = line.find(" [");
  return Trim(bracket == std::string::npos ? line : line.substr(0, bracket));
}

// Returns the index of the first refused row, or -1 when all pass. Accepted values are written
// back into new_values on the way, so rows before a refused one may already be trimmed or
// adjusted.
int CheckColumnBeforeSave(const std::string& code, const TItemColumnSetup& setup,
                          const std::vector<std::string>& old_values, std::vector<std::string>& new_values,
                          const std::function<bool(std::size_t row, std::string& value)>& check_cell, bool show) {
  if (code.empty()) return -1;
  const int number = BulkItemNumber(code);
  for (std::size_t r = 0; r < new_values.size(); ++r) {
    std::string value = Trim(new_values[r]);
    // A row beyond the end of old_values is treated as having been empty.
    const std::string old = r < old_values.size() ? Trim(old_values[r]) : std::string();
    // Unchanged cells are not checked, so an old value that is no longer in the list does not
    // block saving the others.
    if (value == old) continue;
    long long schedule = -1;
    // A schedule number of 100 or more skips the list check below. Text that is not a number
    // becomes -1 and is therefore still checked.
    if (code == "4d") schedule = Integer(value).value_or(-1);
    std::string listed = value;
    if (code == "6d") {
      // Only the last three digits are looked up: 2015 is searched for as "15", yet 2015 itself is
      // what gets saved.
      if (const auto n = Integer(value); n && *n >= 1000) listed = std::to_string(*n % 1000);
    }
    if (!setup.values.empty() && schedule < 100) {
      const std::string wanted = Lower(listed);
      const bool known = std::any_of(setup.values.begin(), setup.values.end(),
                                     [&](const std::string& line) { return Lower(ValueListCode(line)) == wanted; });
      if (!known) {
        // In the month items an emptied cell is stored as one space. The continue also skips
        // check_cell for that row.
        if (value.empty() && BlankForMonthItems(number, value) == " ") {
          new_values[r] = " ";
          continue;
        }
        if (show)
          platform::show_message(platform::kInfoCaption,
                                 "Nová hodnota položky není povolena (rozbalte si menu položky a vyberte jinou "
                                 "povolenou hodnotu).",
                                 'W');
        return static_cast<int>(r);
      }
    }
    // check_cell gets the value by reference and may change it; the line after stores whatever it
    // left there. It runs after the list check, so its own change is not looked up in the list.
    if (check_cell && !check_cell(r, value)) return static_cast<int>(r);
    new_values[r] = value;
  }
  return -1;
}

}  // namespace pel::editors::bulk
