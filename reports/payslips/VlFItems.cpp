// The payslip's columns: how the payslip data view reads each printed
// figure from the employee's master record, his wage sheets of the
// processed month (and months 1 to it) and the company parameters.

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/TPDate.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "params/company/TParam.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DfdDefinition.h"
#include "records/dfd/Udaj_spec.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/FormPayslip.h"

namespace pel::reports {

// A figure's key as the columns write it: a literal of this file ("M_..."_k),
// each with the numbers its name has in the tables of names kept beside
// its text for the life of the program (the tables are fixed), so that a
// column reads a figure's number where its key is written.
struct VlFTTableIndexFilter::Key {
  struct Literal {
    std::string_view text;
    // A number plus one for each table of names; 0 until it is looked up.
    mutable std::array<std::atomic<int>, 5> numbers{};
  };
  const Literal* literal;
  [[nodiscard]] std::string_view Text() const { return literal->text; }
};

namespace {
template <std::size_t N>
struct KeyText {
  consteval KeyText(const char (&s)[N]) {  // NOLINT(google-explicit-constructor)
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  char chars[N]{};
};
template <KeyText T>
struct KeyLiteral {
  static constexpr KeyText kText = T;
  static constinit inline const VlFTTableIndexFilter::Key::Literal literal{
      std::string_view(kText.chars, sizeof kText.chars - 1)};
};
template <KeyText T>
constexpr VlFTTableIndexFilter::Key operator""_k() {
  return VlFTTableIndexFilter::Key{&KeyLiteral<T>::literal};
}
}  // namespace

// What the view keeps of the figures its columns read. The figures of the
// row's month read so far: a payslip reads some three hundred and fifty of
// them a row, many of them more than once (the gross income by three
// columns, a deduction by the sum and its own line), each a search through
// the month's list, and the row's master record and sheets do not change
// while its columns are read. The number each key has in its table is
// found by name once for the program and kept by the key (Key): finding a
// name costs more than reading the figure.
class VlFTTableIndexFilter::RowFigures {
 public:
  // The lists by slot, slot 3's two tables apart.
  static constexpr int kLists = 5, kNumbers = 256;
  // The tables of names: the amounts', the deductions', the hours', the
  // working days' and the calendar days'.
  static constexpr int kNameTables = 5;

  // The master items of a run's columns that the employee's record answers
  // (those the view does not work out, and a column's that gives up), each
  // key's definition found once for the view: a RowItem's number is its
  // place here plus one.
  int KeyedNumber(std::string_view key) {
    key = key.substr(0, records::kMaxItemKeyChars);
    for (std::size_t i = 0; i < keyed_.size(); ++i)
      if (keyed_[i].Key() == key) return static_cast<int>(i) + 1;
    keyed_.emplace_back(key);
    return static_cast<int>(keyed_.size());
  }
  [[nodiscard]] master::Type_Kmen_obj::KeyedItem& Keyed(int number) {
    return keyed_[static_cast<std::size_t>(number) - 1];
  }

  // A row (or a single column) begins: nothing read of it yet.
  void NewRow() {
    known_.fill(0);
    whole_.reset();
    kept_masters_ = 0;
    kept_others_ = 0;
    kept_by_name_ = 0;
    other_hours_taken_.fill(false);
  }
  [[nodiscard]] const double* Find(int list, int number) const {
    const std::size_t i = Index(list, number);
    return Known(i) ? &values_[i] : nullptr;
  }
  void Keep(int list, int number, double value) {
    const std::size_t i = Index(list, number);
    known_[i / 64] |= std::uint64_t{1} << (i % 64);
    values_[i] = value;
  }
  [[nodiscard]] static bool Holds(int number) { return number > 0 && number < kNumbers; }
  // A figure of the row's month it has read (0 where its list was taken
  // whole without it); null where it has not been read.
  [[nodiscard, gnu::always_inline]] const double* AtHand(int list, int number) const {
    if (!Holds(number)) return nullptr;
    const std::size_t i = Index(list, number);
    if (Known(i)) return &values_[i];
    return whole_[static_cast<std::size_t>(list)] ? &kNone : nullptr;
  }
  // A list whose every figure of the row is known: those it holds are kept,
  // any other reads 0. Taken whole the first time a figure of it is not
  // known yet (once a row instead of a search for each figure asked for).
  [[nodiscard]] bool Whole(int list) const { return whole_[static_cast<std::size_t>(list)]; }
  // The sum of the figures first to last of a list taken whole, added in
  // their order as they are read one by one (0 for those it does not hold).
  // A list holds a few dozen of its numbers: the sum goes through those it
  // holds, a word of the marks at a time. Leaving out the 0 the others read
  // leaves the sum as it is to its last bit (it begins at +0, which adding
  // never turns into -0).
  [[nodiscard]] double SumOfWhole(int list, int first, int last) const {
    double s = 0;
    if (first > last) return s;
    const std::size_t from = Index(list, first), to = Index(list, last) + 1;
    for (std::size_t w = from / 64; w * 64 < to; ++w) {
      std::uint64_t bits = known_[w];
      if (w == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
      if ((w + 1) * 64 > to) bits &= ~std::uint64_t{0} >> ((w + 1) * 64 - to);
      for (; bits != 0; bits &= bits - 1)
        s += values_[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
    }
    return s;
  }
  template <class Each>
  void TakeWhole(int list, Each each) {
    whole_[static_cast<std::size_t>(list)] =
        each([this, list](int number, double value) {
          if (Holds(number)) Keep(list, number, value);
        });
  }

  // A master item the row's columns read by the same key, its value and
  // its whole number apart as the record gives them (the average earnings
  // by two captions, the kind of pay by both halves of the paid amount).
  template <class Read>
  auto MasterItem(const char* key, bool whole, Read read) {
    for (std::size_t i = 0; i < kept_masters_; ++i)
      if (masters_[i].key == key && masters_[i].whole == whole) return static_cast<decltype(read())>(masters_[i].value);
    const auto v = read();
    if (kept_masters_ < masters_.size()) masters_[kept_masters_++] = {key, whole, static_cast<double>(v)};
    return v;
  }

  // A key's number in its table, looked up by name the first time any row
  // of the program reads it.
  [[gnu::always_inline]] static int NumberOf(int table, int (*number_of_name)(std::string_view), Key key) {
    const int found = NumberFound(table, key);
    if (found >= 0) [[likely]]
      return found;
    return NumberFrom(table, number_of_name, key);
  }
  // The number a key was found to have; -1 where it has not been looked up.
  [[nodiscard, gnu::always_inline]] static int NumberFound(int table, Key key) {
    return key.literal->numbers[static_cast<std::size_t>(table)].load(std::memory_order_relaxed) - 1;
  }
  [[gnu::noinline]] static int NumberFrom(int table, int (*number_of_name)(std::string_view), Key key) {
    const int number = number_of_name(key.Text());
    key.literal->numbers[static_cast<std::size_t>(table)].store(number + 1, std::memory_order_relaxed);
    return number;
  }

  // A name the levy rules read the sheet by, found once for the view's life
  // (their names are not literals of this file: they are kept by content).
  int NumberOfName(int table, int (*number_of_name)(std::string_view), std::string_view name) {
    auto& known = named_[static_cast<std::size_t>(table)];
    if (name.size() > known[0].text.size()) return number_of_name(name);
    // The rules ask by the same literals every row: a name is first looked
    // for where its text lay when it was last found, and there compared
    // whole (a text of the same place may have become another since).
    NamedAt& at = named_at_[static_cast<std::size_t>(table)][NamedPlaceOf(name.data())];
    if (at.at == name.data() && at.size == name.size()) {
      const Named& n = known[at.index];
      if (std::memcmp(n.text.data(), name.data(), name.size()) == 0) return n.number;
    }
    // The names share their first letters ("M_", "S_"): their last one
    // tells most of them apart before they are compared whole.
    for (std::size_t i = 0; i < kept_named_[static_cast<std::size_t>(table)]; ++i)
      if (known[i].size == name.size() && (name.empty() || known[i].text[name.size() - 1] == name.back()) &&
          std::memcmp(known[i].text.data(), name.data(), name.size()) == 0) {
        at = {name.data(), name.size(), i};
        return known[i].number;
      }
    const int number = number_of_name(name);
    if (std::size_t& kept = kept_named_[static_cast<std::size_t>(table)]; kept < known.size()) {
      at = {name.data(), name.size(), kept};
      Named& n = known[kept++];
      std::memcpy(n.text.data(), name.data(), name.size());
      n.size = name.size();
      n.number = number;
    }
    return number;
  }

  // An amount the sheet reads by its name as written, once a row.
  template <class Read>
  double ByName(const char* at, std::size_t size, Read read) {
    for (std::size_t i = 0; i < kept_by_name_; ++i)
      if (by_name_[i].at == at && by_name_[i].size == size) return by_name_[i].value;
    const double v = read();
    if (kept_by_name_ < by_name_.size()) by_name_[kept_by_name_++] = {at, size, v};
    return v;
  }

  // The figures of the row's other months the year's columns sum (the
  // hours and days of holiday of each month up to the row's).
  [[nodiscard]] const double* FindOther(int month, int list, int number) const {
    for (std::size_t i = 0; i < kept_others_; ++i)
      if (others_[i].month == month && others_[i].list == list && others_[i].number == number) return &others_[i].value;
    return nullptr;
  }
  void KeepOther(int month, int list, int number, double value) {
    if (kept_others_ < others_.size()) others_[kept_others_++] = {month, list, number, value};
  }
  // The hours of the row's other months of the year: the year's columns
  // sum a few items of each month up to the row's, and a month's list is
  // taken whole the first time one of them is asked for (once a month
  // instead of a search for each item). Null where the month's list was
  // not taken whole; a figure its list does not hold reads 0.
  static constexpr int kYearMonths = 12;
  [[nodiscard]] static bool HoldsOtherHours(int month, int number) {
    return month >= 1 && month <= kYearMonths && Holds(number);
  }
  [[nodiscard]] const double* OtherHour(int month, int number) const {
    const auto m = static_cast<std::size_t>(month - 1);
    if (!other_hours_whole_[m]) return nullptr;
    const std::size_t i = m * kNumbers + static_cast<std::size_t>(number);
    return (other_hours_known_[i / 64] >> (i % 64) & 1) != 0 ? &other_hours_[i] : &kNone;
  }
  [[nodiscard]] bool OtherHoursTaken(int month) const { return other_hours_taken_[static_cast<std::size_t>(month - 1)]; }
  template <class Each>
  void TakeOtherHours(int month, Each each) {
    const auto m = static_cast<std::size_t>(month - 1);
    for (std::size_t w = m * kNumbers / 64; w < (m + 1) * kNumbers / 64; ++w) other_hours_known_[w] = 0;
    other_hours_taken_[m] = true;
    other_hours_whole_[m] = each([this, m](int number, double value) {
      if (!Holds(number)) return;
      const std::size_t i = m * kNumbers + static_cast<std::size_t>(number);
      other_hours_known_[i / 64] |= std::uint64_t{1} << (i % 64);
      other_hours_[i] = value;
    });
  }

  // The company parameters' bytes the columns test and the client variant,
  // read once for a run (the columns' resolving begins one) rather than
  // once a row: a run does not change them. A column read alone reads each
  // where it asks.
  void NewRun(std::uint8_t variant) {
    run_params_ = nullptr;
    kept_params_ = 0;
    run_variant_ = variant;
    in_run_ = true;
  }
  [[nodiscard]] std::uint8_t RunVariant() const { return run_variant_; }
  // Lends a column's formatting the copy its grouping takes.
  [[nodiscard]] std::string& Scratch() { return scratch_; }
  template <class Read>
  std::uint8_t ParameterByte(std::string_view key, const void* params, Read read) {
    if (!in_run_ || params == nullptr) return read();
    if (run_params_ != params) {
      run_params_ = params;
      kept_params_ = 0;
    }
    // The parameters' names are a few letters: kept as one number each.
    if (key.empty() || key.size() > sizeof(std::uint64_t)) return read();
    std::uint64_t name = 0;
    for (const char c : key) name = name << 8 | static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kept_params_; ++i)
      if (params_[i].name == name && params_[i].size == key.size()) return params_[i].byte;
    const std::uint8_t b = read();
    if (kept_params_ < params_.size()) params_[kept_params_++] = {name, key.size(), b};
    return b;
  }

  // The texts of the figures shown in hours and days: a figure's text
  // depends on the figure alone (to its last bit), and a month's payslips
  // show the same few figures (0 above all) again and again. Whole crowns
  // are written as they are rounded: that costs less than finding them here.
  // Each text is kept with whether the kinds blank at zero blank it.
  struct FormattedText {
    bool known = false;
    bool blank_at_zero = false;
    std::uint64_t bits = 0;
    std::string text;
  };
  template <class Format>
  const FormattedText& Formatted(int format, double x, Format format_of) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    auto& texts = formatted_[static_cast<std::size_t>(format)];
    FormattedText& t = texts[static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 58) % texts.size()];
    if (!t.known || t.bits != bits) {
      t.text = format_of(x);
      t.blank_at_zero = printtemplates::ColumnValueIsZero(t.text);
      t.bits = bits;
      t.known = true;
    }
    return t;
  }
  template <class Format>
  void Formatted(int format, double x, std::string& text, Format format_of) {
    text = Formatted(format, x, format_of).text;
  }

 private:
  std::vector<master::Type_Kmen_obj::KeyedItem> keyed_;
  struct Master {
    const char* key = nullptr;
    bool whole = false;
    double value = 0;
  };
  struct Other {
    int month = 0, list = 0, number = 0;
    double value = 0;
  };
  struct Param {
    std::uint64_t name = 0;
    std::size_t size = 0;
    std::uint8_t byte = 0;
  };
  static std::size_t Index(int list, int number) { return static_cast<std::size_t>(list * kNumbers + number); }
  static constexpr double kNone = 0.0;
  std::array<Master, 8> masters_{};
  std::size_t kept_masters_ = 0;
  struct Named {
    std::array<char, 40> text{};
    std::size_t size = 0;
    int number = 0;
  };
  std::array<std::array<Named, 32>, kNameTables> named_{};
  std::array<std::size_t, kNameTables> kept_named_{};
  // Where a name kept above lay when it was last asked for, by that place.
  struct NamedAt {
    const char* at = nullptr;
    std::size_t size = 0;
    std::size_t index = 0;
  };
  static constexpr std::size_t kNamedPlaces = 64;
  static std::size_t NamedPlaceOf(const char* at) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(at) * 0x9E3779B97F4A7C15ull) >> 58);
  }
  std::array<std::array<NamedAt, kNamedPlaces>, kNameTables> named_at_{};
  struct ByNameValue {
    const char* at = nullptr;
    std::size_t size = 0;
    double value = 0;
  };
  std::array<Other, 64> others_{};
  // The other months' hours (TakeOtherHours): whether each month's list was
  // taken for the row and whether whole, its figures and which it holds.
  std::array<bool, kYearMonths> other_hours_taken_{};
  std::array<bool, kYearMonths> other_hours_whole_{};
  std::array<double, kYearMonths * kNumbers> other_hours_{};
  std::array<std::uint64_t, kYearMonths * kNumbers / 64> other_hours_known_{};
  std::array<ByNameValue, 32> by_name_{};
  std::size_t kept_by_name_ = 0;
  std::size_t kept_others_ = 0;
  bool in_run_ = false;
  std::uint8_t run_variant_ = 0;
  std::string scratch_;
  const void* run_params_ = nullptr;
  std::array<Param, 16> params_{};
  std::size_t kept_params_ = 0;
  // Hours, days, the flexible two and one decimals.
  std::array<std::array<FormattedText, 64>, 4> formatted_{};
  [[nodiscard]] bool Known(std::size_t i) const { return (known_[i / 64] >> (i % 64) & 1) != 0; }
  // Which figures of the lists are held, a bit each.
  std::array<std::uint64_t, kLists * kNumbers / 64> known_{};
  std::bitset<kLists> whole_;
  std::array<double, kLists * kNumbers> values_{};
};

namespace {

using Key = VlFTTableIndexFilter::Key;
using RowFigures = VlFTTableIndexFilter::RowFigures;

// The master items the columns read by their keys, each key's definition
// found once a thread rather than by every record's read.
using KeyedItem = master::Type_Kmen_obj::KeyedItem;
struct ColumnMasterItems {
  KeyedItem y1b{"Y1b"}, y3f{"Y3f"}, y3j{"Y3j"}, y4c{"Y4c"}, y12a{"Y12a"}, y38c{"Y38c"}, y51v{"Y51v"}, y51w{"Y51w"},
      y65c{"Y65c"};
};
ColumnMasterItems& MasterItems() {
  thread_local ColumnMasterItems items;
  return items;
}
// The texts of the items by number a row shows (the personal number and
// the ID), as ItemTextByCode gives them, each read by its line of
// definition file 1 found once a thread and definition set. A line whose
// display depends on the record, or a record of another file, takes
// ItemTextByCode itself.
struct CodedText {
  explicit CodedText(int c) : code(c) {}
  int code;
  std::uint64_t generation = 0;
  records::Type_Udaj_spec_obj spec;
  bool found = false, direct = false;
  // A whole number shown in digit places alone (both items are): its text
  // trimmed is its digits, or the places' stars where they do not fit.
  std::size_t whole_places = 0;
};
// The digits of a whole number and its minus, written from `end` back;
// where they begin.
char* WholeDigitsBefore(std::int64_t value, char* end) {
  std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  char* at = end;
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--at = '-';
  return at;
}
// What the definition's picture makes of a whole number in digit places,
// trimmed of its spaces, appended to a text: the number, or a star for
// each place where the number and its sign do not fit them.
void AppendWholeInPlacesTrimmed(std::int64_t value, std::size_t places, std::string& out) {
  char digits[24];
  char* const end = digits + sizeof digits;
  const char* const begin = WholeDigitsBefore(value, end);
  const auto size = static_cast<std::size_t>(end - begin);
  if (size > places) out.append(places, '*');
  else out.append(begin, size);
}
// A line's text as ItemTextByCode gives it, appended to a text.
void AppendCodedText(master::Type_Kmen_obj& e, CodedText& line, std::string& out) {
  if (e.DfdFile() == 1) {
    if (const std::uint64_t now = records::DfdFilesGeneration(); line.generation != now) {
      line.spec = records::Type_Udaj_spec_obj{};
      line.found = line.spec.LoadByCode(1, line.code, 0);
      const records::DfdDefinition& d = line.spec.Definition();
      line.direct = line.found && d[records::dfd_offset::kCodeByte] != 8;
      line.whole_places = line.direct ? records::WholeDigitPlaces(d) : 0;
      line.generation = now;
    }
    if (!line.found) return;
    if (line.whole_places != 0) {
      double value = 0;
      // As the read of its text: nothing where the record has no room for it.
      if (e.ReadItemValue(line.spec, value))
        AppendWholeInPlacesTrimmed(static_cast<std::int64_t>(value), line.whole_places, out);
      return;
    }
    if (line.direct) {
      thread_local std::string text;
      double value = 0;
      (void)e.ReadItem(line.spec, text, value);
      out.append(core::TrimSpacesView(text));
      return;
    }
  }
  out.append(e.ItemTextByCode(line.code, 0));
}

// The whole number of an item that holds one (a byte or a 4-byte number of
// no decimals), as ItemInteger gives it.
std::int32_t WholeItem(KeyedItem& item, master::Type_Kmen_obj& e) {
  return static_cast<std::int32_t>(item.Value(e));
}

// One month's wage sheet by item key. Only the amounts have names the wage
// sheet resolves itself; the other parts are read by the number their key
// has in its own table.
struct Sheet {
  master::Type_Kmen_obj& e;
  int month;
  // The row's figures read so far and the keys' numbers.
  RowFigures& figures;
  // Read as a row of a run's resolved columns: the run's parameters serve.
  bool in_run = false;

  // The list's table is what a figure depends on: slot 3 is read from two
  // tables, the working days' by their list's name, and they are kept apart.
  static constexpr int kCalendarDays = 4;
  // What the row has read already answers here; the rest reads the sheet.
  [[nodiscard, gnu::always_inline]] double Value(int m, int slot, int number, std::string_view list, int kept) const {
    if (m == month && RowFigures::Holds(number)) {
      if (const double* v = figures.Find(kept, number)) return *v;
      if (figures.Whole(kept)) return 0.0;
    }
    return Read(m, slot, number, list, kept);
  }
  [[gnu::noinline]] double Read(int m, int slot, int number, std::string_view list, int kept) const {
    if (number == 0) return 0.0;
    if (!RowFigures::Holds(number)) return payrolldata::WageListValue(e, m, slot, number, {}, list, 0);
    if (m != month) {
      if (kept == 0 && RowFigures::HoldsOtherHours(m, number)) {
        if (!figures.OtherHoursTaken(m))
          figures.TakeOtherHours(m, [&](const auto& keep) {
            return payrolldata::EachWageListValue(e, m, slot, list, 0, keep);
          });
        if (const double* v = figures.OtherHour(m, number)) return *v;
      }
      if (const double* v = figures.FindOther(m, kept, number)) return *v;
      const double v = payrolldata::WageListValue(e, m, slot, number, {}, list, 0);
      figures.KeepOther(m, kept, number, v);
      return v;
    }
    if (const double* v = figures.Find(kept, number)) return *v;
    if (figures.Whole(kept)) return 0.0;
    figures.TakeWhole(kept, [&](const auto& keep) {
      return payrolldata::EachWageListValue(e, m, slot, list, 0, keep);
    });
    if (const double* v = figures.Find(kept, number)) return *v;
    if (figures.Whole(kept)) return 0.0;
    const double v = payrolldata::WageListValue(e, m, slot, number, {}, list, 0);
    figures.Keep(kept, number, v);
    return v;
  }
  // An amount by its alias is the amount of the alias's number, but for the
  // gross income, whose alias as written the wage sheet itself tells apart.
  // A figure the row has at hand is read where its key is written; the
  // rest (a key not yet found, a figure not yet read) in one call.
  [[nodiscard, gnu::always_inline]] double M(Key key) const {
    const int number = figures.NumberFound(0, key);
    if (number != kGrossIncomeNumber)
      if (const double* v = figures.AtHand(1, number)) return *v;
    return ReadM(key);
  }
  [[nodiscard, gnu::noinline]] double ReadM(Key key) const {
    const int number = figures.NumberOf(0, payrolldata::WageItemNumberOfAlias, key);
    if (number == 0 || number == kGrossIncomeNumber)
      return figures.ByName(key.Text().data(), key.Text().size(),
                            [&] { return payrolldata::WageListValue(e, month, 1, 0, key.Text(), "MzlHo", 0); });
    return Mn(number);
  }
  static constexpr int kGrossIncomeNumber = 111;
  // A figure as the levy rules ask for it (WageListReaderOf), from what the
  // row has read: an amount by its alias (a name no amount has reads 0,
  // the gross income the wage sheet tells apart itself), a deduction, a
  // calendar-day or a working-day item by its name in its own table.
  [[nodiscard]] double Named(int kind, std::string_view name) const {
    switch (kind) {
      case payrolldata::kWageListAmounts: {
        const int number = figures.NumberOfName(0, payrolldata::WageItemNumberOfAlias, name);
        if (number == 0 || number == kGrossIncomeNumber)
          return payrolldata::WageListValue(e, month, 1, 0, name, "MzlHo", 0);
        return Mn(number);
      }
      case payrolldata::kWageListDeductions:
        return Value(month, 2, figures.NumberOfName(1, payrolldata::DeductionVariableIndex, name), "MzlHo", 2);
      case payrolldata::kWageListCodes:
        return Value(month, 3, figures.NumberOfName(4, payrolldata::CalendarDayItemIndex, name), "MzlKD",
                     kCalendarDays);
      case payrolldata::kWageListStatistics:
        return Value(month, 3, figures.NumberOfName(3, payrolldata::WorkingDayItemIndex, name), "MzlPD", 3);
      default: return 0.0;
    }
  }
  [[nodiscard]] payrolldata::WageListMonthReader Reader() const {
    return [this](int kind, std::string_view name) { return Named(kind, name); };
  }
  // A master item's value and its whole number, read once a row.
  [[nodiscard]] double Item(KeyedItem& item) const {
    return figures.MasterItem(item.Key().data(), false, [&] { return item.Value(e); });
  }
  [[nodiscard]] std::int32_t Integer(KeyedItem& item) const {
    return figures.MasterItem(item.Key().data(), true, [&] { return WholeItem(item, e); });
  }
  [[nodiscard, gnu::always_inline]] double Mn(int n) const { return Value(month, 1, n, "MzlHo", 1); }
  [[nodiscard, gnu::always_inline]] double S(Key key) const {
    if (const double* v = figures.AtHand(2, figures.NumberFound(1, key))) return *v;
    return ReadS(key);
  }
  [[nodiscard, gnu::noinline]] double ReadS(Key key) const {
    return Value(month, 2, figures.NumberOf(1, payrolldata::DeductionVariableIndex, key), "MzlHo", 2);
  }
  [[nodiscard, gnu::always_inline]] double Sn(int n) const { return Value(month, 2, n, "MzlHo", 2); }
  [[nodiscard, gnu::always_inline]] double H(Key key, int m = 0) const {
    if (m == 0 || m == month)
      if (const double* v = figures.AtHand(0, figures.NumberFound(2, key))) return *v;
    return ReadH(key, m);
  }
  [[nodiscard, gnu::noinline]] double ReadH(Key key, int m) const {
    return Value(m ? m : month, 0, figures.NumberOf(2, payrolldata::HourItemIndex, key), "MzlHo", 0);
  }
  [[nodiscard, gnu::always_inline]] double PD(Key key, int m = 0) const {
    if (m == 0 || m == month)
      if (const double* v = figures.AtHand(3, figures.NumberFound(3, key))) return *v;
    return ReadPD(key, m);
  }
  [[nodiscard, gnu::noinline]] double ReadPD(Key key, int m) const {
    return Value(m ? m : month, 3, figures.NumberOf(3, payrolldata::WorkingDayItemIndex, key), "MzlPD", 3);
  }
  [[nodiscard, gnu::always_inline]] double KD(Key key) const {
    if (const double* v = figures.AtHand(kCalendarDays, figures.NumberFound(4, key))) return *v;
    return ReadKD(key);
  }
  [[nodiscard, gnu::noinline]] double ReadKD(Key key) const {
    return Value(month, 3, figures.NumberOf(4, payrolldata::CalendarDayItemIndex, key), "MzlKD", kCalendarDays);
  }
  [[nodiscard]] double HYear(Key key) const {
    double s = 0;
    for (int m = 1; m <= month; ++m) s += H(key, m);
    return s;
  }
  [[nodiscard]] double PDYear(Key key) const {
    double s = 0;
    for (int m = 1; m <= month; ++m) s += PD(key, m);
    return s;
  }
  [[nodiscard]] double SumM(std::initializer_list<Key> keys) const {
    double s = 0;
    for (auto k : keys) s += M(k);
    return s;
  }
  [[nodiscard]] double SumH(std::initializer_list<Key> keys) const {
    double s = 0;
    for (auto k : keys) s += H(k);
    return s;
  }
  // A run of amounts or deductions: a row's list is mostly taken whole by
  // then, and summed where it is held.
  [[nodiscard]] double SumMn(int first, int last) const { return SumOf(1, first, last); }
  [[nodiscard]] double SumSn(int first, int last) const { return SumOf(2, first, last); }
  [[nodiscard]] double SumOf(int list, int first, int last) const {
    if (figures.Whole(list) && RowFigures::Holds(first) && RowFigures::Holds(last))
      return figures.SumOfWhole(list, first, last);
    double s = 0;
    for (int n = first; n <= last; ++n) s += Value(month, list, n, "MzlHo", list);
    return s;
  }
};

// Whole crowns: to the nearest, halves to the even neighbour.
std::string Whole(double v) { return core::Int64ToString(static_cast<std::int64_t>(std::nearbyint(v))); }
// A figure already rounded to whole crowns (not 0) appended to a text as
// Whole writes it.
[[gnu::noinline]] void AppendWhole(double rounded, std::string& text) {
  char digits[24];
  char* const end = digits + sizeof digits;
  const char* const begin = WholeDigitsBefore(static_cast<std::int64_t>(rounded), end);
  text.append(begin, static_cast<std::size_t>(end - begin));
}
// A figure already rounded to whole crowns, written into a column's text
// (its storage kept from row to row), as Whole writes it. The text is
// cleared and appended to, not replaced (a replacement weighs what it
// overwrites first); most of a payslip's figures are 0, written where the
// column is.
[[gnu::always_inline]] inline void WholeInto(double rounded, std::string& text) {
  text.clear();
  if (rounded == 0) {
    text.push_back('0');
    return;
  }
  AppendWhole(rounded, text);
}
// The three digits of each number below a thousand.
constexpr auto kThreeDigits = [] {
  std::array<char, 3000> digits{};
  for (int n = 0; n < 1000; ++n) {
    digits[static_cast<std::size_t>(3 * n)] = static_cast<char>('0' + n / 100);
    digits[static_cast<std::size_t>(3 * n + 1)] = static_cast<char>('0' + n / 10 % 10);
    digits[static_cast<std::size_t>(3 * n + 2)] = static_cast<char>('0' + n % 10);
  }
  return digits;
}();
// A figure already rounded to whole crowns (not 0) appended to a text as
// Whole writes it and grouped as the job groups it: the digits go in
// threes from the last one, a space between.
[[gnu::noinline]] void AppendGroupedWhole(double rounded, std::string& text) {
  char digits[32];
  char* const end = digits + sizeof digits;
  const auto whole = static_cast<std::int64_t>(rounded);
  std::uint64_t magnitude = whole < 0 ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
  char* at = end;
  for (; magnitude >= 1000; magnitude /= 1000) {
    at -= 4;
    at[0] = ' ';
    std::memcpy(at + 1, &kThreeDigits[static_cast<std::size_t>(3 * (magnitude % 1000))], 3);
  }
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (whole < 0) *--at = '-';
  text.append(at, static_cast<std::size_t>(end - at));
}
std::string Hours(double v) { return core::FormatRealFixed(7, 2, false, v); }
std::string Days(double v) { return core::FormatRealFixed(7, 1, false, v); }
std::string Flex2(double v) { return core::FormatRealOmitZeroDecimals(7, 2, false, v); }
std::string Flex1(double v) { return core::FormatRealOmitZeroDecimals(7, 1, false, v); }

// The company parameters the payslip tests are single bytes.
std::uint8_t ParameterByte(const Sheet& s, std::string_view key) {
  params::TParam* p = params::CompanyParamsOrNull();
  const auto read = [&]() -> std::uint8_t { return p ? p->ItemByte(key) : 0; };
  return s.in_run ? s.figures.ParameterByte(key, p, read) : read();
}
bool ParameterSet(const Sheet& s, std::string_view key) { return ParameterByte(s, key) != 0; }
int ParameterInt(const Sheet& s, std::string_view key) { return ParameterByte(s, key); }

// A flag of the master record: its text is neither blank nor "0". Of a
// byte of no decimals (as Y3j) that is its value other than 0, read without
// its text made.
bool MasterFlag(master::Type_Kmen_obj& e, KeyedItem& item) { return item.Value(e) != 0; }

// By the kind of the employment (19), as the holiday items hold it.
bool IsAgreement(const payrolldata::THolidayItems& items) {
  const int kind = items.relation_kind;
  return kind == 1 || kind == 2 || kind == 22;
}

double GrossSet(const Sheet& s) {
  return s.SumMn(10, 70) + s.SumMn(74, 76) + s.SumMn(78, 81) + s.Mn(90) + s.Mn(93);
}
// The net set over the row's gross set (GrossSet), which the row reads once.
double NetSet(const Sheet& s, double gross) { return gross + s.Mn(77) + s.Mn(82) + s.Mn(83) + s.Mn(86); }

double OtherDeductions(const Sheet& s, bool variant3) {
  if (variant3)
    return s.Sn(9) + s.Sn(10) + s.SumSn(12, 15) + s.Sn(24) + s.Sn(28) + s.Sn(30) + s.Sn(31) + s.Sn(33) +
           s.SumSn(35, 45) + s.Sn(47) + s.SumSn(59, 90);
  return s.Sn(9) + s.Sn(10) + s.SumSn(12, 14) + s.Sn(16) + s.Sn(28) + s.SumSn(30, 45) + s.Sn(47) +
         s.SumSn(59, 73) + s.SumSn(75, 90);
}

// The name of the month's parameter of paid holidays ("PNS" and the month
// in two digits), written where it is asked for rather than made a row.
struct TMonthParameterName {
  explicit TMonthParameterName(int month) {
    if (month >= 0 && month <= 99) {
      text_[3] = static_cast<char>('0' + month / 10);
      text_[4] = static_cast<char>('0' + month % 10);
      size_ = 5;
    } else {
      other_ = "PNS" + core::IntToStrPadLeft("0", month, 2);
    }
  }
  operator std::string_view() const {  // NOLINT(google-explicit-constructor)
    return size_ ? std::string_view(text_, size_) : std::string_view(other_);
  }

 private:
  char text_[5] = {'P', 'N', 'S', '0', '0'};
  std::size_t size_ = 0;
  std::string other_;
};
TMonthParameterName PaidHolidayParameter(int month) { return TMonthParameterName(month); }

double PaidObstacleHours(const Sheet& s) {
  double h = s.SumH({"h_Prostoje"_k, "h_VolnoPlacPrac"_k, "h_StudiumPlac"_k, "h_VolnoPlacOrga"_k, "h_Refundace"_k,
                     "h_Vojna"_k, "h_HodPrekPocasi"_k, "h_HodVyluky"_k});
  if (s.KD("KD_MzdSoust_HrBrig"_k) == 1 || ParameterSet(s, PaidHolidayParameter(s.month)))
    h += s.H("h_SvatekPlac"_k);
  return h;
}

double NetIncome(const Sheet& s, double gross) {
  return NetSet(s, gross) + s.M("M_OpravaDanBon"_k) + s.M("M_DanBonus"_k) - s.S("S_SocPoj"_k) - s.S("S_ZdrPoj"_k) -
         s.S("S_DanZeMzdy"_k) - s.S("S_DanZvlSaz"_k) - s.S("S_Srz46"_k) - s.S("S_Srz48"_k) - s.S("S_Srz49"_k) -
         s.S("S_VratkaDane"_k) + s.M("M_PrijemSoubeh"_k) + s.M("M_OdmenaStatSoubeh"_k) + s.M("M_OstPrijemSoubEH"_k);
}

double PremiumValue(const Sheet& s, int variant) {
  switch (variant) {
    case 1: return s.M("M_Prem_Nakl"_k);
    case 2:
      return s.SumM(
          {"M_Premie1"_k, "M_Premie2"_k, "M_Premie3"_k, "M_Premie4"_k, "M_Premie5"_k, "M_Premie7"_k, "M_Premie8"_k});
    case 10: return s.M("M_Prem_Nakl"_k) + s.SumMn(32, 38);
    default: return s.M("M_Prem_Nakl"_k) + s.SumMn(31, 38);
  }
}
double RewardsValue(const Sheet& s, int variant) {
  if (variant == 1) return s.M("M_Premie1"_k);
  return s.SumMn(42, 48) + (variant == 10 ? s.M("M_Premie1"_k) : 0);
}
double PersonalEvaluation(const Sheet& s, int variant) {
  return s.M("M_MOsOhod"_k) + (variant == 2 ? s.M("M_Prem_Nakl"_k) : 0);
}
double DividendsValue(const Sheet& s) { return s.M("M_OdmenyStatOrg"_k) + s.M("M_OdmStatOrg"_k); }
double JubileeValue(const Sheet& s) { return s.M("M_Odstupne_Ost"_k) + s.M("M_VernostOdm"_k); }
double TimeWage(const Sheet& s) {
  return s.SumM({"M_MesMzd"_k, "M_CasMzd"_k, "M_PodilMzd"_k, "M_StalaMzda"_k, "M_ZaklMzdPresc"_k, "M_ZaklMzdOstat"_k,
                 "M_OdmenaUcnu"_k, "M_OdmJPodnikat"_k, "M_OdmDohCinn"_k, "M_OdmDohPrace"_k});
}
double ObstacleComp(const Sheet& s) {
  return s.SumM({"M_NahrPriVyluce"_k, "M_NahrPrekPrac"_k, "M_NahrStudium"_k, "M_NahrPrekOrg"_k, "M_NahrSvatek"_k,
                 "M_NahrRefund"_k});
}
double HolidayComp(const Sheet& s) { return s.M("M_NahrDovolena"_k) + s.M("M_NahrNevybrDov"_k); }
double UnpaidAbsence(const Sheet& s) {
  return s.SumH({"h_ZakVolnoNepl"_k, "h_MimVolnoNepl"_k, "h_Trest"_k, "h_StudiumNepl"_k, "h_MimoEvStav"_k,
                 "h_RodDovol"_k, "h_SvatekNepl"_k});
}
double PaidAmount(const Sheet& s) {
  return s.Integer(MasterItems().y3f) == 8 ? s.M("M_CistaPronajemZam"_k) : s.M("M_VyplacenaMzd "_k);
}

double SocialLevy(const Sheet& s, int year) {
  const auto read = s.Reader();
  core::TYPOBDOBI period{};
  period.ROK = static_cast<std::uint16_t>(year);
  period.MES = static_cast<std::uint8_t>(s.month);
  return payrolldata::EmployerSocialInsuranceOfMonth(read, period);
}
double HealthLevy(const Sheet& s, int year) {
  return payrolldata::EmployerHealthInsuranceOfMonth(s.Reader(), year);
}

}  // namespace

namespace {

TPayslipHoliday HolidayOf(master::Type_Kmen_obj& e, const payrolldata::THolidayItems& items,
                          const payrolldata::TShiftLengths& shifts) {
  TPayslipHoliday h;
  h.remaining_2020_days = PayslipRemaining2020Days(e);
  const double hours_2020 = h.remaining_2020_days * shifts.of_kind_0;
  // Item 1632 counts as whole hours from 0 to 255.
  const double carried_over = std::clamp(std::nearbyint(items.entitlement_parts[2]), 0.0, 255.0);
  const double base = core::RoundReal(2, items.entitlement_parts[0] + carried_over);
  const double additional = core::RoundReal(2, items.entitlement_parts[3]);
  const double other = payrolldata::RemainingHolidayHoursOther(items);
  const double own = items.entitlement_parts[1] + other + base + additional - items.correction_hours -
                     items.taken_hours;
  h.balance_hours = core::RoundReal(2, own + hours_2020);
  const double shift = shifts.of_kind_1;
  h.balance_days =
      shift > 0 ? core::RoundReal(1, payrolldata::RoundToHalfUnits(own / shift) + h.remaining_2020_days) : 0;
  return h;
}

}  // namespace

double PayslipRemaining2020Days(master::Type_Kmen_obj& e) {
  ColumnMasterItems& items = MasterItems();
  return std::max(items.y51w.Value(e) - items.y51v.Value(e), 0.0);
}

TPayslipHoliday PayslipHolidayOf(master::Type_Kmen_obj& e) {
  // The holiday items as every holiday rule reads them, so the week is the
  // actual one and the adjustment and the cut for absence are read by name.
  return PayslipHolidayOf(e, payrolldata::HolidayItemsOf(e));
}

TPayslipHoliday PayslipHolidayOf(master::Type_Kmen_obj& e, const payrolldata::THolidayItems& items) {
  return HolidayOf(e, items, payrolldata::ShiftLengths(items));
}

void BasicWageCaptionInto(double wage, bool hourly, bool fixed, std::string& out) {
  out.clear();
  if (wage == 0) {
    out.append(fixed ? "  Pevná složka mzdy" : "   Základní mzda");
    return;
  }
  if (fixed)
    out.append(hourly            ? "  Pevná složka mzdy (hod.)  "
               : wage >= 100000 ? "  Pevná složka mzdy  "
                                : "  Pevná složka mzdy (měs.)  ");
  else
    out.append(hourly ? "   Základní mzda (hod.)   " : "   Základní mzda (měs.)   ");
  if (hourly) {
    std::string amount;
    core::InsertThousandsSpacesInto(core::FormatRealFixed(7, 2, false, wage), amount);
    out.append(amount);
    return;
  }
  // Whole crowns, grouped as they are written.
  const double rounded = std::nearbyint(wage);
  if (rounded == 0) out.push_back('0');
  else AppendGroupedWhole(rounded, out);
}

void CompensationsCaptionInto(double average, std::string& out) {
  out.clear();
  if (!(average > 0)) {
    out.append("Náhrady mezd");
    return;
  }
  out.append(average > 99000 ? "Náhrady mezd (hod. pr.:  " : "Náhrady mezd (hod. pr. :  ")
      .append(core::FormatRealFixed(7, 2, false, core::RoundReal(2, average)))
      .append(" Kč)");
}

// The columns by key, each a function of one employee's row. A payslip
// reads some hundred columns per employee, so a column is found by one
// search of the sorted table, not by trying each key in turn.
namespace {
namespace payslip_columns {


// What the holiday columns share, from the master record's holiday items.
struct Holiday {
  payrolldata::THolidayItems items;
  TPayslipHoliday h;
  double entitlement_sum = 0;
  double entitlement_days = 0;
  double last_year_days = 0;
  double hours_2020 = 0;
};

Holiday HolidayColumnsOf(master::Type_Kmen_obj& e) {
  Holiday d{payrolldata::HolidayItemsOf(e), {}};
  const payrolldata::TShiftLengths shifts = payrolldata::ShiftLengths(d.items);
  d.h = HolidayOf(e, d.items, shifts);
  const auto& parts = d.items.entitlement_parts;
  d.entitlement_sum = parts[0] + parts[1] + parts[2] + parts[3];
  // The shift of kind 1 both day counts are reckoned in (reckoning it
  // rounds through the six-byte real).
  const double shift = shifts.of_kind_1;
  d.entitlement_days = d.entitlement_sum > 0 ? payrolldata::HoursInDays(d.entitlement_sum, shift, true) : 0;
  d.last_year_days = payrolldata::HoursInDays(d.items.second_part_hours, shift, true);
  d.hours_2020 = payrolldata::HolidayHours175(d.items);
  return d;
}

struct Row {
  VlFTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  const Sheet& s;
  int v;  // the client variant
  // The column being read: its value and where its text goes. One row
  // serves all the columns of an employee's row, each pointing it at its
  // own text.
  double value = 0;
  std::string* out = nullptr;
  // The kind the column's job shows its cells in, where the view writes
  // them so (ResolveShownRowItem; 0 where the job formats them itself): 0
  // again once the column wrote its text so.
  int kind = 0;
  // What several columns of one row share, made once for the row by the
  // first column that reads it.
  std::optional<Holiday> shared_holiday{};
  std::optional<double> shared_social{};
  std::optional<double> shared_health{};
  std::optional<bool> shared_flagged{};
  std::optional<double> shared_gross{};

  // The next column's value and text.
  void Next(std::string& text, int shown_as = 0) {
    value = 0;
    out = &text;
    kind = shown_as;
  }

  const Holiday& holiday() {
    if (!shared_holiday) shared_holiday = HolidayColumnsOf(e);
    return *shared_holiday;
  }
  double social() {
    if (!shared_social) shared_social = SocialLevy(s, view.Year);
    return *shared_social;
  }
  double health() {
    if (!shared_health) shared_health = HealthLevy(s, view.Year);
    return *shared_health;
  }
  // The gross set: some seventy wage items, summed by three columns.
  double gross() {
    if (!shared_gross) shared_gross = GrossSet(s);
    return *shared_gross;
  }
  // The master's (Y3j) flag, read by a dozen columns of the row: a read of
  // a master item by its key costs as much as a whole column.
  bool flagged() {
    if (!shared_flagged) ReadFlagged();
    return *shared_flagged;
  }
  // Apart from the columns that test it: they are many and small.
  [[gnu::noinline]] void ReadFlagged() { shared_flagged = MasterFlag(e, MasterItems().y3j); }

  // A whole-crown column; the (Y3j) ones show 0 for a flagged employee.
  // The flag is read only by the columns it concerns. Whole crowns are
  // written as they are rounded: that costs less than finding the text
  // kept for the figure. Written where each column calls it: some seventy
  // columns a row write a whole figure, most of them 0.
  [[gnu::always_inline]] bool whole(double x, bool zero_when_flagged = false) {
    if (zero_when_flagged && flagged()) x = 0;
    value = std::nearbyint(x);
    std::string& text = *out;
    text.clear();
    // Most of a payslip's figures are 0: "0", which kinds 4 and 7 blank.
    if (value == 0) {
      if (kind != 4 && kind != 7) text.push_back('0');
    } else if (kind == 3 || kind == 7) {
      AppendGroupedWhole(value, text);
    } else {
      AppendWhole(value, text);
    }
    kind = 0;
    return true;
  }
  bool hours(double x) {
    value = x;
    return shown(s.figures.Formatted(0, x, Hours));
  }
  // A figure's kept text written as the column's kind shows it: blank at
  // zero for kinds 4 and 7 and as it is otherwise for kind 4 (the figures
  // of hours and days are mostly 0); kinds that group it are grouped by
  // the job's formatting after.
  bool shown(const RowFigures::FormattedText& t) {
    if ((kind == 4 || kind == 7) && t.blank_at_zero) {
      out->clear();
      kind = 0;
      return true;
    }
    *out = t.text;
    if (kind == 4) kind = 0;
    return true;
  }
  bool str(std::string t) {
    *out = std::move(t);
    return true;
  }
  bool str(std::string_view t) {
    out->clear();
    out->append(t);
    return true;
  }
  bool str(const char* t) { return str(std::string_view(t)); }
  bool blank_days(double x) {
    if (x == 0) return str("");
    return shown(s.figures.Formatted(1, x, Days));
  }
  bool blank_whole(double x) {
    const double rounded = std::nearbyint(x);
    if (rounded == 0) return str("");
    WholeInto(rounded, *out);
    return true;
  }
  bool star(bool on) { return str(on ? "*" : ""); }
  bool flex2(double x) {
    value = x;
    return shown(s.figures.Formatted(2, x, Flex2));
  }
};

bool Concurrent(Row& r) { return r.s.M("M_PrijemSoubeh"_k) > 0; }

constexpr auto kColumns = platform::MakeComputedItems<bool (*)(Row&)>({
    // ---- identity and days ----
    {"_Utvar",
     [](Row& r) {
       if (ParameterSet(r.s, "P325"))
         return r.str(r.view.EOLNazUt ? r.view.EOLNazUt->NameByNumber(WholeItem(MasterItems().y1b, r.e))
                                      : std::string());
       const std::string text = MasterItems().y1b.Text(r.e);
       return r.str(core::TrimSpacesView(text));
     }},
    {"_OsCisId",
     [](Row& r) {
       // Written into the column's text, whose room the row before left.
       thread_local CodedText number_line{2}, id_line{4};
       std::string& out = *r.out;
       out.assign("OsCis_", 6);
       AppendCodedText(r.e, number_line, out);
       out.append(" [", 2);
       AppendCodedText(r.e, id_line, out);
       out.push_back(']');
       return true;
     }},
    {"JmenoTituly", [](Row& r) { return ParameterSet(r.s, "P922") && r.str("-"); }},
    {"_ZkratkaZdr",
     [](Row& r) {
       auto* z = r.view.EOLOdvodZdrPoj
                     ? r.view.EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(WholeItem(MasterItems().y65c, r.e)))
                     : nullptr;
       return r.str(z ? z->InsurerShortName() : std::string());
     }},
    {"_OdpracDny", [](Row& r) { return r.whole(std::max(std::nearbyint(r.s.PD("pd_PocetOdprDnu"_k)), 0.0)); }},
    {"_SickDays",
     [](Row& r) {
       const int p902 = ParameterInt(r.s, "P902");
       return r.blank_days(p902 >= 10 && p902 <= 12 ? r.s.H("h_HodSickDays"_k) : r.s.PD("pd_DnySickDays"_k));
     }},
    {"_FreeDays", [](Row& r) { return r.blank_days(r.s.PD("pd_DnyFreeDays"_k)); }},
    {"_KCSickDays", [](Row& r) { return r.blank_whole(r.s.M("M_NahrSickDays"_k)); }},
    {"_KCFreeDays", [](Row& r) { return r.blank_whole(r.s.M("M_NahrFreeDays"_k)); }},
    {"_UliceCislo", [](Row& r) { return r.str(r.e.MailingAddressText(4)); }},
    {"_PscObec", [](Row& r) { return r.str(r.e.MailingAddressText(5)); }},

    // ---- holiday ----
    {"_DovNarokDny", [](Row& r) { return r.flex2(r.holiday().entitlement_days); }},
    {"_DovNarokDnyHod", [](Row& r) { return r.flex2(r.holiday().entitlement_sum); }},
    {"_DovNarokLonskaDny", [](Row& r) { return r.flex2(r.holiday().last_year_days); }},
    {"_DovNarokLonskaDnyHod", [](Row& r) { return r.flex2(r.holiday().items.second_part_hours); }},
    {"_DovNarok2020Dny", [](Row& r) { return r.flex2(r.holiday().items.entitlement_days); }},
    {"_DovNarok2020PrepocDoHod", [](Row& r) { return r.flex2(r.holiday().hours_2020); }},
    {"_DovKraceniHod", [](Row& r) { return r.flex2(r.holiday().items.correction_hours); }},
    {"_DovKraceniDen", [](Row& r) { return r.str(""); }},
    {"_DovZustatekHod", [](Row& r) { return r.flex2(r.holiday().h.balance_hours); }},
    {"_DovZustatekDen",
     [](Row& r) {
       const Holiday& d = r.holiday();
       if (d.items.alternative_shift <= 0 && IsAgreement(d.items)) return r.str("");
       r.value = d.h.balance_days;
       return r.shown(r.s.figures.Formatted(3, d.h.balance_days, Flex1));
     }},
    {"_DovCerpaniMesHod", [](Row& r) { return r.flex2(core::RoundReal(2, r.s.H("h_Dovolena"_k))); }},
    {"_DovCerpaniMesDen", [](Row& r) { return r.flex2(core::RoundReal(1, r.s.PD("pd_DovolenaDny"_k))); }},
    {"_DovCerpaniRokHod", [](Row& r) { return r.flex2(r.s.HYear("h_Dovolena"_k)); }},
    {"_DovCerpaniRokDen",
     [](Row& r) {
       const Holiday& d = r.holiday();
       const double own = r.s.HYear("h_Dovolena"_k) - r.s.HYear("h_CerpDov2020"_k) - r.s.HYear("h_DovLonskaHod"_k);
       if (std::fabs(own - d.items.taken_hours) > 0.005) return r.str("");
       return r.flex2(r.s.PDYear("pd_DovolenaDny"_k));
     }},
    {"_DovHvZustatekDen", [](Row& r) { return r.star(r.holiday().h.balance_days != 0); }},
    {"_DovHvZustatekLonskaHod", [](Row& r) { return r.star(r.holiday().h.balance_hours != 0); }},
    {"_DovHvNarokDny", [](Row& r) { return r.star(r.holiday().entitlement_days != 0); }},
    {"_DovHvNarokLonskaHod", [](Row& r) { return r.star(r.holiday().last_year_days != 0); }},
    {"_DovHvNarok2020DoHod", [](Row& r) { return r.star(r.holiday().hours_2020 != 0); }},
    {"_ExDZH", [](Row& r) { return r.hours(r.holiday().h.balance_hours); }},
    {"_DovCel",
     [](Row& r) {
       const Holiday& d = r.holiday();
       return r.hours(d.items.second_part_hours + d.entitlement_sum);
     }},

    // ---- absence, hours and wage parts ----
    {"_NeplacNepr", [](Row& r) { return r.hours(UnpaidAbsence(r.s)); }},
    {"_Absence", [](Row& r) { return r.hours(r.s.H("h_Absence"_k)); }},
    {"_ZakladniMzda",
     [](Row& r) {
       // Written into the column's text, whose room the row before left.
       ColumnMasterItems& items = MasterItems();
       BasicWageCaptionInto(items.y12a.Value(r.e), WholeItem(items.y4c, r.e) == 1, r.view.FixedWagePartWording,
                            *r.out);
       return true;
     }},
    {"_UkolHod", [](Row& r) { return r.hours(r.s.H("h_HodUkol"_k)); }},
    {"_CasHod", [](Row& r) { return r.hours(r.s.H("h_HodCelkem"_k) - r.s.H("h_HodUkol"_k)); }},
    {"_OsOhod", [](Row& r) { return r.whole(PersonalEvaluation(r.s, r.v)); }},
    {"_Premie", [](Row& r) { return r.whole(PremiumValue(r.s, r.v)); }},
    {"_Odmeny", [](Row& r) { return r.whole(RewardsValue(r.s, r.v)); }},
    {"_Naturalie", [](Row& r) { return r.whole(r.s.M("M_Naturalie1"_k) + r.s.M("M_Naturalie2"_k)); }},
    {"_DividTant", [](Row& r) { return r.whole(DividendsValue(r.s)); }},
    {"_Odstupne", [](Row& r) { return r.whole(r.v == 1 ? r.s.M("M_Premie3"_k) : r.s.M("M_Odstupne"_k)); }},
    {"_OstVypl",
     [](Row& r) {
       return r.whole(r.s.SumM({"M_Volit63"_k, "M_OdmZN"_k, "M_Volit64"_k, "M_Volit69"_k, "M_PronajemZamest"_k,
                                "M_Stipendia"_k, "M_Dividendy"_k, "M_KonkurencniDol"_k, "M_Volit90"_k}));
     }},
    {"_Podily",
     [](Row& r) {
       const Sheet& s = r.s;
       return r.whole(r.v == 1   ? s.M("M_Premie2"_k)
                      : r.v == 2 ? s.M("M_Podily1"_k) + s.M("M_Premie6"_k)
                                 : s.M("M_Podily1"_k));
     }},
    {"_DoplMinMzda", [](Row& r) { return r.whole(r.s.M("M_DoplMinMzda"_k)); }},
    {"_DalsiPlat",
     [](Row& r) {
       const int p004 = ParameterInt(r.s, "P004");
       return r.whole(p004 == 1 || p004 == 2 ? r.s.M("M_ZaklMzdOstat"_k) : 0);
     }},
    {"_UkolMz", [](Row& r) { return r.whole(r.s.M("M_UkolMzd"_k)); }},
    {"_CasMz", [](Row& r) { return r.whole(TimeWage(r.s)); }},
    {"_OdmZivJub", [](Row& r) { return r.whole(JubileeValue(r.s)); }},
    {"_DoplZarucMzda", [](Row& r) { return r.whole(r.s.M("M_DoplTarifPrum"_k)); }},
    {"_OstZvysZakl", [](Row& r) { return r.whole(r.s.M("M_ZvysZaklDan"_k) - r.s.M("M_ZaklDanSluzAuTO"_k)); }},

    // ---- compensations and supplements ----
    {"_NahrPrekazkyHod", [](Row& r) { return r.hours(PaidObstacleHours(r.s)); }},
    {"_NahrDovolenaHod", [](Row& r) { return r.hours(r.s.H("h_Dovolena"_k) + r.s.H("h_HodNevybrDov"_k)); }},
    {"_NahrPrekazky", [](Row& r) { return r.whole(ObstacleComp(r.s)); }},
    {"_NahrDovolena", [](Row& r) { return r.whole(HolidayComp(r.s)); }},
    {"_PNNadLimitHod", [](Row& r) { return r.hours(0); }},
    {"_PNNadLimit", [](Row& r) { return r.str(""); }},
    {"_PripOstVolit", [](Row& r) { return r.whole(r.s.M("M_PripPreferen"_k)); }},
    {"_PripProstredi", [](Row& r) { return r.whole(r.s.M("M_PripProstredi"_k)); }},
    {"_PripVedeni", [](Row& r) { return r.whole(r.s.M("M_PripVedeni"_k)); }},
    {"_vnHodNoc", [](Row& r) { return r.hours(r.s.H("h_HodNoc"_k)); }},
    {"_vnHodRezimy", [](Row& r) { return r.hours(r.s.SumH({"h_Hod2smena"_k, "h_Hod3smena"_k, "h_Hod4Smena"_k})); }},
    {"_HodSoNe", [](Row& r) { return r.hours(r.s.H("h_HodSoNe2"_k) + r.s.H("h_HodSoNe1"_k)); }},
    {"_PripPrescHod",
     [](Row& r) {
       return r.hours(
           r.s.SumH({"h_Prescas1"_k, "h_Prescas2"_k, "h_Prescas3"_k, "h_SvatekPresc1"_k, "h_SvatekPresc2"_k}));
     }},
    {"_PripSvatHod",
     [](Row& r) { return r.hours(r.s.SumH({"h_SvatekSmena"_k, "h_SvatekPresc1"_k, "h_SvatekPresc2"_k})); }},
    {"_PripValor", [](Row& r) { return r.whole(r.s.M("M_PripValor"_k)); }},
    {"_PripOstatni", [](Row& r) { return r.whole(r.s.M("M_PripValor"_k)); }},
    {"_PripNocni", [](Row& r) { return r.whole(r.s.M("M_PripNoc"_k)); }},
    {"_PripPracPoh", [](Row& r) { return r.whole(r.s.M("M_OdmPohotovost"_k)); }},
    {"_PripRezimy", [](Row& r) { return r.whole(r.s.M("M_PripRezimy"_k)); }},
    {"_PripSobNed", [](Row& r) { return r.whole(r.s.M("M_PripSobNed"_k)); }},
    {"_PripPresc", [](Row& r) { return r.whole(r.s.M("M_PripPresc"_k)); }},
    {"_PripSvat", [](Row& r) { return r.whole(r.s.M("M_PripSvatek"_k)); }},

    // ---- gross pay, levies and tax ----
    {"_HrubaMzda", [](Row& r) { return r.whole(r.gross()); }},
    {"_DohodyVedlCin", [](Row& r) { return r.whole(r.s.M("M_PrijemSoubeh"_k) + r.s.M("M_OdmenaStatSoubeh"_k)); }},
    {"_OdvOrgSocPoj", [](Row& r) { return r.whole(r.social()); }},
    {"_OdvOrgZdrPoj", [](Row& r) { return r.whole(r.health()); }},
    {"_SluzAuto", [](Row& r) { return r.whole(r.s.M("M_ZaklDanSluzAuTO"_k)); }},
    {"_ZaklDane", [](Row& r) { return r.whole(r.s.M("M_ZaklDanMes"_k) + r.s.M("M_ZakladDan23"_k)); }},
    {"_SlevaNaPopl",
     [](Row& r) { return r.whole(r.s.M("M_SlevaNaPrac"_k) + r.s.M("M_SlevaNaInval"_k) - r.s.S("S_Srz48"_k), true); }},
    {"_DanMes", [](Row& r) { return r.whole(r.s.S("S_DanZeMzdy"_k) + r.s.S("S_Srz48"_k) + r.s.S("S_Srz49"_k)); }},
    {"_DanZvyhodneni", [](Row& r) { return r.whole(r.s.M("M_DanZvyhodneni"_k)); }},
    {"_ZaklDaneZvl",
     [](Row& r) {
       return r.whole(r.s.M("M_ZaklDanZvlSaz"_k) + r.s.M("M_ZaklSrazDaneDPP"_k) + r.s.M("M_ZaklSrazDaneM66"_k));
     }},
    {"_ZakladSP", [](Row& r) { return r.whole(r.s.M("M_ZaklPojSoc"_k)); }},
    {"_ZakladZP", [](Row& r) { return r.whole(r.s.M("M_ZaklPojZdrav"_k)); }},
    {"_PrispBenefity", [](Row& r) { return r.whole(r.s.M("M_Benefity"_k) + r.s.M("M_BenefityZdr"_k)); }},
    {"_PopPrSFoB", [](Row& r) { return r.str("Nepeněž.benefity"); }},
    {"_UrazOdskod1", [](Row& r) { return r.whole(r.s.M("M_NahrZtrataVyd"_k) + r.s.M("M_StatniPrisp"_k)); }},
    {"_KalDnyPN",
     [](Row& r) {
       const Sheet& s = r.s;
       return r.whole(s.KD("KD_Materska"_k) + s.KD("KD_Nemoc"_k) + s.KD("KD_OCR"_k) + s.KD("KD_UrazNeprac"_k) +
                      s.KD("KD_UrazPrac"_k) + s.KD("KD_Karantena"_k));
     }},
    {"_HodNahrNP",
     [](Row& r) {
       const double h = r.s.H("h_HodPlacNahrPN"_k);
       r.value = h;
       return r.str(h > 0 ? core::FormatRealFixed(6, 2, false, h) + " /" : std::string());
     }},
    {"_CistyPrijem", [](Row& r) { return r.whole(NetIncome(r.s, r.gross()), true); }},
    {"_VypoctenaDan", [](Row& r) { return r.whole(r.s.M("M_VypoctenaDan"_k)); }},
    {"_SlevaNaDeti", [](Row& r) { return r.whole(r.s.M("M_SlevaNaDeti"_k) - r.s.S("S_Srz49"_k)); }},
    {"_PrispStrav", [](Row& r) { return r.whole(r.s.Mn(83)); }},
    {"_DanZvlastSaz", [](Row& r) { return r.whole(r.s.S("S_DanZvlSaz"_k)); }},
    {"_DanBonus", [](Row& r) { return r.whole(r.s.M("M_OpravaDanBon"_k) + r.s.M("M_DanBonus"_k)); }},
    {"_PojZdrav", [](Row& r) { return r.whole(r.s.S("S_ZdrPoj"_k)); }},
    {"_PojSocialni", [](Row& r) { return r.whole(r.s.S("S_SocPoj"_k)); }},
    {"_PenPojist", [](Row& r) { return r.whole(0); }},
    {"_UrazOdskod2", [](Row& r) { return r.whole(r.s.M("M_NahrSkody"_k)); }},
    {"_NahradaNP", [](Row& r) { return r.whole(r.s.M("M_NahrNPVZakVysi"_k) + r.s.M("M_OstPrijemSoubEH"_k)); }},
    {"_NahrSluzVylohDan", [](Row& r) { return r.whole(r.s.M("M_SluzVydDan"_k)); }},
    {"_NahrSluzVyloh",
     [](Row& r) {
       return r.whole(
           r.s.SumM(
               {"M_NahrSluzVyl1"_k, "M_NahrSluzVyl2"_k, "M_NahrSluzVyl3"_k, "M_VedlCin_Pod"_k, "M_NahradySoubeh"_k}) +
           (r.v == 3 ? 0 : r.s.M("M_VedlCin_FV"_k)));
     }},

    // ---- deductions ----
    {"_SrazZakon", [](Row& r) { return r.whole(r.s.S("S_Vyzivne"_k) + r.s.S("S_SrazZakon"_k), true); }},
    {"_SrazPojistka", [](Row& r) { return r.whole(r.s.S("S_SrazPojistka"_k), true); }},
    {"_PujckaFKSP", [](Row& r) { return r.whole(r.s.S("S_PujckyFKSP1"_k) + r.s.S("S_PujckyFKSP2"_k), true); }},
    {"_PensS24",
     [](Row& r) { return r.whole(r.s.S("S_PenzPripoj"_k) + r.s.S("S_Srz15"_k) + r.s.S("S_DoplPenzSpor"_k)); }},
    {"_Vratka", [](Row& r) { return r.whole(-(r.s.S("S_VratkaDane"_k) + r.s.S("S_Srz46"_k)), true); }},
    {"_DoplatNaUcet", [](Row& r) { return r.whole(r.s.S("S_DoplatekNaUc"_k)); }},
    {"_PensPrip",
     [](Row& r) { return r.whole(r.s.M("M_PrispPPucet"_k) + r.s.M("M_PrispDPS"_k) + r.s.M("M_PrispPDP"_k)); }},
    {"_ZivPojist",
     [](Row& r) { return r.whole(r.s.M("M_PrispZivotPoj"_k) + r.s.M("M_OstPrispPPoj"_k) + r.s.M("M_DIP"_k)); }},
    {"_SrazZakonOst",
     [](Row& r) {
       return r.whole(r.s.S("S_SrazZakonOst"_k) + r.s.S("S_VykonRozhod"_k) + r.s.S("S_OsobniBankrot"_k), true);
     }},
    {"_SrazZmocneni", [](Row& r) { return r.whole(r.s.S("S_ZmocneniUhr"_k), true); }},
    {"_PujckaSTSP", [](Row& r) { return r.whole(r.s.S("S_PujckyCS"_k), true); }},
    {"_SrazSporeni", [](Row& r) { return r.whole(r.s.S("S_Sporeni"_k), true); }},
    {"_SrazOstatni", [](Row& r) { return r.whole(OtherDeductions(r.s, r.v == 3)); }},
    // Columns of one variant: another leaves them to the view below.
    {"_SrazPHM", [](Row& r) { return r.v == 3 && r.whole(r.s.S("S_Srz34"_k), true); }},
    {"_SrazTelef", [](Row& r) { return r.v == 3 && r.whole(r.s.S("S_Telefon"_k), true); }},
    {"_NahrPoplLekar", [](Row& r) { return r.v == 3 && r.whole(r.s.M("M_VedlCin_FV"_k)); }},
    {"_SrazObedy", [](Row& r) { return r.whole(r.s.S("S_Srz32"_k), true); }},
    {"_SrazRoh", [](Row& r) { return r.v != 3 && r.whole(r.s.S("S_PrispOdborum"_k), true); }},

    // ---- payout and notes ----
    {"_Zaloha", [](Row& r) { return r.whole(r.s.S("S_Zaloha"_k), true); }},
    {"_ZalohaMimorad", [](Row& r) { return r.whole(r.s.S("S_ZalohaMim"_k), true); }},
    {"_PreplatekMzd",
     [](Row& r) {
       const double p = PaidAmount(r.s);
       return r.whole(p < 0 ? -p : 0, true);
     }},
    {"_DoplatekMzd",
     [](Row& r) {
       const double p = PaidAmount(r.s);
       return r.whole(p >= 0 ? p : 0, true);
     }},
    {"_NepenezniPlneni", [](Row& r) { return r.whole(std::max(r.s.M("M_Poukazky"_k), 0.0)); }},
    {"_Ucet",
     [](Row& r) {
       std::string account;
       if (r.s.S("S_DoplatekNaUc"_k) != 0) r.view.EmployeeBankAccountText(r.e, account);
       return r.str(account.empty() ? std::string() : "Mzda na účet:   " + account);
     }},
    {"_HvSPOrg", [](Row& r) { return r.str(Concurrent(r) && r.social() >= 1 ? "**" : ""); }},
    {"_HvZPOrg", [](Row& r) { return r.str(Concurrent(r) && r.health() >= 1 ? "**" : ""); }},
    {"_TextHvSPZPOrg",
     [](Row& r) {
       const bool concurrent = Concurrent(r);
       const double social = r.social(), health = r.health();
       return r.str(concurrent && (social > 0 || health >= 1)
                        ? "; ** sečtená hodnota za všechny pracovní poměry zaměstnance"
                        : "");
     }},
    {"_MzdaText",
     [](Row& r) {
       if (r.v != 4) return r.str("");
       return r.str(WholeItem(MasterItems().y4c, r.e) == 1 ? "Hodinový tarif Kč/hod. : " : "Základní mzda Kč : ");
     }},
    {"_MzdaTarif",
     [](Row& r) {
       if (r.v != 4) return r.str("");
       ColumnMasterItems& items = MasterItems();
       const double w = items.y12a.Value(r.e);
       r.value = w;
       return r.str(WholeItem(items.y4c, r.e) == 1 ? Hours(w) : Whole(w));
     }},
    {"_PrumerZP",
     [](Row& r) {
       const double avg = r.s.Item(MasterItems().y38c);
       std::string& out = *r.out;
       out.clear();
       if (avg > 0)
         out.append("Příplatky za práci ( hodinový průměr:  ").append(Hours(core::RoundReal(2, avg))).append(" Kč )");
       else
         out.append("Příplatky za práci");
       return true;
     }},
    {"_NPrumer",
     [](Row& r) {
       CompensationsCaptionInto(r.s.Item(MasterItems().y38c), *r.out);
       return true;
     }},

    // ---- the CSV export's own columns ----
    {"_ZakMzdE", [](Row& r) { return r.whole(r.s.M("M_UkolMzd"_k) + TimeWage(r.s)); }},
    {"_ALLOdmeny",
     [](Row& r) {
       const Sheet& s = r.s;
       return r.whole(RewardsValue(s, r.v) + s.M("M_OdmZN"_k) + DividendsValue(s) + PremiumValue(s, r.v) +
                      s.M("M_PripPreferen"_k) + JubileeValue(s) + PersonalEvaluation(s, r.v));
     }},
    {"_?AllPripl",
     [](Row& r) {
       return r.whole(r.s.SumM({"M_PripSobNed"_k, "M_PripSvatek"_k, "M_PripPresc"_k, "M_PripValor"_k,
                                "M_PripRezimy"_k, "M_OdmPohotovost"_k, "M_PripVedeni"_k, "M_PripProstredi"_k,
                                "M_PripNoc"_k, "M_DoplMinMzda"_k}));
     }},
    {"_NahAll",
     [](Row& r) {
       return r.whole(ObstacleComp(r.s) + HolidayComp(r.s) + r.s.M("M_NahrSickDays"_k) + r.s.M("M_NahrFreeDays"_k));
     }},
    {"_OdHodC", [](Row& r) { return r.hours(r.s.H("h_HodUkol"_k) + (r.s.H("h_HodCelkem"_k) - r.s.H("h_HodUkol"_k))); }},
    {"_NHodC",
     [](Row& r) {
       const Sheet& s = r.s;
       return r.hours(PaidObstacleHours(s) + s.H("h_Dovolena"_k) + s.H("h_HodNevybrDov"_k) + s.H("h_HodFreeDays"_k) +
                      s.H("h_HodSickDays"_k));
     }},
    {"_BNHodC", [](Row& r) { return r.hours(r.s.H("h_Absence"_k) + UnpaidAbsence(r.s)); }},
    {"_NSD", [](Row& r) { return r.hours(r.e.ItemValueByCode(1650, 0)); }},
    {"_ZSD",
     [](Row& r) { return r.hours(std::max(r.e.ItemValueByCode(1650, 0) - r.e.ItemValueByCode(1649, 0), 0.0)); }},
    {"_HPNV", [](Row& r) { return r.hours(r.s.H("h_HodProNahrVolno"_k)); }},
    {"_ONCelkem",
     [](Row& r) { return r.whole(r.social() + r.gross() + r.health()); }},
    {"_OdFirm", [](Row& r) { return r.whole(r.social() + r.health()); }},
});

// A column as a job's run resolved it: the column and the kind the view
// writes its cells in (0 where the job formats them itself). A resolved
// item points at one of these, kept for the program.
using VlFItemsColumn = decltype(kColumns)::Item;
struct ShownColumn {
  const VlFItemsColumn* column;
  int kind;
};
constexpr std::array<int, 4> kShownKinds{0, 3, 4, 7};
constexpr auto kShownColumns = [] {
  std::array<std::array<ShownColumn, kColumns.size()>, kShownKinds.size()> shown{};
  for (std::size_t k = 0; k < kShownKinds.size(); ++k)
    for (std::size_t i = 0; i < kColumns.size(); ++i) shown[k][i] = {&kColumns.Items()[i], kShownKinds[k]};
  return shown;
}();
const ShownColumn* ShownColumnOf(const VlFItemsColumn& column, int kind) {
  const auto at = static_cast<std::size_t>(&column - kColumns.Items().data());
  const auto k = static_cast<std::size_t>(std::find(kShownKinds.begin(), kShownKinds.end(), kind) - kShownKinds.begin());
  return &kShownColumns[k < kShownKinds.size() ? k : 0][at];
}

}  // namespace payslip_columns
}  // namespace

VlFTTableIndexFilter::VlFTTableIndexFilter() = default;
VlFTTableIndexFilter::~VlFTTableIndexFilter() = default;

VlFTTableIndexFilter::RowFigures& VlFTTableIndexFilter::Figures() {
  if (!figures_) figures_ = std::make_unique<RowFigures>();
  return *figures_;
}

bool VlFTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  if (RowsInBlocks()) {
    row = BlockRow(row);
    list = -1;
    if (row < 0) return false;
  }
  auto* e = EOLKmen && row >= 0 && row < EOLKmen->CountOf(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e != nullptr && Column(*e, key, value, text)) return true;
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

bool VlFTTableIndexFilter::Column(master::Type_Kmen_obj& e, std::string_view key, double& value,
                                  std::string& text) {
  const auto* column = payslip_columns::kColumns.Find(key);
  if (column == nullptr) return false;
  // The figures a single column reads are kept for it alone.
  Figures().NewRow();
  const Sheet s{e, Month, Figures()};
  payslip_columns::Row row{*this, e, s, PayslipVariant()};
  row.Next(text);
  const bool found = column->fn(row);
  value = row.value;
  return found;
}

tableview::TRowItem VlFTTableIndexFilter::ResolveRowItem(std::string_view key) {
  return ResolveShownRowItem(key, 0);
}

tableview::TRowItem VlFTTableIndexFilter::ResolveShownRowItem(std::string_view key, int kind) {
  key = key.substr(0, 50);
  Figures().NewRun(PayslipVariant());
  const auto* column = payslip_columns::kColumns.Find(key);
  const void* own = nullptr;
  // A job's column of a formatting kind is written as the kind shows it
  // where it is read.
  const bool shown = column != nullptr && printtemplates::ColumnKindFormats(kind);
  if (column != nullptr) own = payslip_columns::ShownColumnOf(*column, shown ? kind : 0);
  return tableview::TRowItem{std::string(key), own, Figures().KeyedNumber(key), shown};
}

void VlFTTableIndexFilter::ReadRowItems(int row, int list, const std::vector<tableview::TRowItem>& items,
                                        std::vector<std::string>& texts) {
  using payslip_columns::ShownColumn;
  // A row read in blocks is a row of its block, as GetRowItemByKey takes it.
  if (RowsInBlocks()) {
    row = BlockRow(row);
    list = -1;
    if (row < 0) {
      for (std::string& t : texts) t.clear();
      return;
    }
  }
  auto* e = EOLKmen && row >= 0 && row < EOLKmen->CountOf(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  const auto others = [&](std::size_t i) {
    double value = 0;
    texts[i].clear();
    // The record the base view would find for the row, read by the key
    // resolved for the run.
    if (e != nullptr && items[i].number > 0) {
      (void)Figures().Keyed(items[i].number).Read(*e, texts[i], value);
    } else {
      (void)TExtTableIndexFilter::GetRowItemByKey(row, items[i].key, list, value, texts[i]);
    }
    // A column the view writes as its kind shows it is shown so when the
    // record answers for it too.
    if (const auto* shown = static_cast<const ShownColumn*>(items[i].own); shown != nullptr && shown->kind != 0)
      printtemplates::FormatColumnValueInPlace(texts[i], shown->kind, Figures().Scratch());
  };
  // Items of the master record alone (a record's key, say) need no sheet:
  // making one and the row's variant costs more than their reads.
  const bool any_column =
      std::any_of(items.begin(), items.end(), [](const tableview::TRowItem& item) { return item.own != nullptr; });
  if (e == nullptr || !any_column) {
    for (std::size_t i = 0; i < items.size(); ++i) others(i);
    return;
  }
  // The row's sheet, variant and shared figures serve all its columns.
  RowFigures& figures = Figures();
  figures.NewRow();
  const Sheet s{*e, Month, figures, true};
  payslip_columns::Row r{*this, *e, s, figures.RunVariant()};
  // The columns write only their own cells: the lists stay as they are.
  const tableview::TRowItem* item = items.data();
  std::string* text = texts.data();
  for (std::size_t i = 0, n = items.size(); i < n; ++i) {
    if (const auto* shown = static_cast<const ShownColumn*>(item[i].own)) {
      text[i].clear();
      r.Next(text[i], shown->kind);
      if (shown->column->fn(r)) {
        // What a column wrote other than a whole figure is shown as the
        // job would show it.
        if (r.kind != 0) printtemplates::FormatColumnValueInPlace(text[i], r.kind, figures.Scratch());
        continue;
      }
    }
    others(i);
  }
}

std::string PayslipItemText(VlFTTableIndexFilter& view, int row, std::string_view key, int list) {
  double value = 0;
  std::string text;
  if (!view.GetRowItemByKey(row, key.substr(0, 50), list, value, text)) return {};
  return core::TrimSpaces(text);
}

}  // namespace pel::reports
