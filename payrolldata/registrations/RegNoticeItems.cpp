/*
 * Finds where a registration item lies in the in-memory notice and reads or writes it there with a
 * check of its type. One table, built on first use from the fixed list and the computed places of
 * the repeating items, carries two indexes: one by item number and one by hexadecimal key. Setters
 * and getters go through the item number and throw when it has no place or the wrong type, while
 * the two public look-ups return nothing instead. Since both indexes lead to the same entries, a
 * value written by number is found again by key.
 */
#include "payrolldata/registrations/RegNoticeItems.h"

#include <array>
#include <cctype>
#include <charconv>
#include <unordered_map>
#include <cstdio>
#include <vector>

#include "core/text/S_NUM.h"

namespace pel::payrolldata {

namespace {

using T = ItemType;

// The whole text has to be a number: "12a" gives false although n has by then become 12, so n
// counts only when the result is true. Spaces, a leading plus and values beyond 64 bits fail as
// well.
bool WholeItemNumber(std::string_view text, std::int64_t& n) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size();
}

// Memory offsets of the 3335-byte notice. The action (10008) is the
// notice's kind byte; the first group are the fields the older keys name
// (birth number, names, addresses, dates, the unemployment block); the rest
// lie in the record's fields that the file keeps without an older key.
constexpr NoticeItemPlace kRegItemPlaces[] = {
    {"10008", 4, 0, T::Byte},       {"10005", 5, 0, T::Date},       {"10009", 9, 0, T::Date},
    {"10057", 13, 10, T::Text},     {"10053", 24, 35, T::Text},     {"10064", 60, 100, T::Text},    {"10054", 161, 24, T::Text},
    {"10055", 186, 10, T::Text},    {"10056", 197, 0, T::Date},     {"10063", 201, 35, T::Text},
    {"10066", 237, 20, T::Text},    {"10059", 258, 0, T::Char},     {"10067", 260, 2, T::Text},
    {"10077", 264, 48, T::Text},    {"10078", 313, 8, T::Text},     {"10082", 322, 11, T::Text},
    {"10080", 334, 48, T::Text},    {"10083", 383, 2, T::Text},     {"10513", 386, 48, T::Text},
    {"10514", 435, 8, T::Text},     {"10517", 444, 6, T::Text},     {"10516", 451, 48, T::Text},
    {"10223", 500, 0, T::Date},     {"10224", 504, 0, T::Date},     {"10239", 508, 2, T::Text},
    {"10113", 772, 0, T::Char},     {"10114", 773, 0, T::Date},     {"10506", 796, 50, T::Text},
    {"10507", 847, 12, T::Text},    {"10510", 860, 11, T::Text},    {"10509", 872, 50, T::Text},
    {"10511", 923, 2, T::Text},     {"10243", 932, 0, T::Char},     {"10102", 934, 0, T::Int16},
    {"10012", 1100, 37, T::Text},   {"10222", 1138, 10, T::Text},   {"10228", 1150, 22, T::Text},
    {"10376", 1173, 0, T::Byte},    {"10525", 1174, 0, T::Byte},    {"10378", 1271, 0, T::Char},
    {"10379", 1280, 0, T::Char},    {"10377", 1281, 0, T::Int32},   {"10380", 1286, 0, T::Byte},
    {"10051", 1847, 10, T::Text},   {"10061", 1868, 1, T::Text},    {"10062", 1870, 20, T::Text},
    {"10079", 1891, 8, T::Text},    {"10068", 1900, 2, T::Text},    {"10515", 1903, 8, T::Text},
    {"10069", 1912, 2, T::Text},    {"10070", 1915, 20, T::Text},   {"10071", 1936, 100, T::Text},
    {"10072", 2037, 2, T::Text},    {"10519", 2040, 48, T::Text},   {"10520", 2089, 8, T::Text},
    {"10521", 2098, 8, T::Text},    {"10523", 2107, 6, T::Text},    {"10522", 2114, 48, T::Text},
    {"10524", 2163, 2, T::Text},    {"10508", 2175, 12, T::Text},   {"10526", 2188, 250, T::Text},
    {"10527", 2439, 250, T::Text},  {"10528", 2690, 250, T::Text},  {"10529", 2941, 6, T::Text},
    {"10065", 1858, 2, T::Text},    {"10086", 2950, 0, T::Date},    {"10087", 2954, 0, T::Date},
    {"10085", 2958, 0, T::Char},    {"10428", 2964, 2, T::Text},    {"10105", 2961, 2, T::Text},
    {"10248", 3275, 1, T::Text},    {"10106", 2967, 1, T::Text},    {"10107", 2969, 3, T::Text},
    {"10108", 2973, 20, T::Text},   {"10109", 2994, 0, T::Date},    {"10110", 2998, 0, T::Date},
    {"10414", 3002, 0, T::Char},    {"10427", 3003, 0, T::Char},    {"10090", 3004, 0, T::Char},
    {"10459", 3005, 0, T::Date},    {"10234", 3009, 5, T::Text},    {"10235", 3015, 250, T::Text},
    {"10238", 3266, 0, T::Char},    {"10091", 3267, 1, T::Text},    {"10249", 3269, 5, T::Text},
    {"10502", 3277, 1, T::Text},    {"10255", 3279, 0, T::Char},    {"10407", 3280, 0, T::Char},
    {"10258", 3281, 0, T::Char},    {"10534", 3282, 2, T::Text},    {"10530", 3292, 0, T::Int32},
    {"10531", 3296, 0, T::Int32},   {"10532", 3300, 0, T::Int32},   {"10533", 3304, 0, T::Int32},
    {"10504", 3308, 1, T::Text},    {"10225", 3310, 2, T::Text},    {"10226", 3313, 1, T::Text},
    {"10227", 3315, 0, T::Date},    {"10115", 3291, 0, T::Char},    {"PENSK", 3289, 1, T::Text},
    {"PENSD", 3285, 0, T::Date},
};

// Both maps hold positions in places, so entries must not be reordered or removed once indexed.
// The views in places and by_item point into string literals or into names; a copy of the table
// would still point into the names of the original.
struct RegItemTable {
  std::vector<NoticeItemPlace> places;
  std::vector<std::string> names;  // owns the texts of the repeating items
  std::unordered_map<std::string_view, std::size_t> by_item;
  std::unordered_map<std::string, std::size_t> by_key;
};

// The table is a local static, built once on the first call and constant afterwards, so the views
// and references handed out stay valid.
const RegItemTable& RegItemPlaces() {
  static const RegItemTable table = [] {
    RegItemTable t;
    // All 34 names are stored before the first view of one is taken below. Adding a name later
    // could move the strings and leave those views dangling.
    t.names.reserve(12 * 2 + 5 * 2);
    for (int n = 1; n <= 12; ++n) {
      t.names.push_back(PeriodFromItem(n));
      t.names.push_back(PeriodToItem(n));
    }
    for (int n = 1; n <= 5; ++n) {
      t.names.push_back("10396_" + std::to_string(n));
      t.names.push_back("10397_" + std::to_string(n));
    }
    for (const NoticeItemPlace& p : kRegItemPlaces) t.places.push_back(p);
    // k walks through names in the order they were pushed, from and to by turns and then the two
    // text series by turns, so these loops must keep the order of the ones above.
    std::size_t k = 0;
    for (int n = 1; n <= 12; ++n) {
      // A period takes 8 bytes, two dates of 4. Period 3 begins at 1175 + 2 * 8 = 1191 with its
      // end date at 1195, and the twelfth ends just before 1271, where item 10378 lies.
      const std::size_t at = 1175 + static_cast<std::size_t>(n - 1) * 8;
      t.places.push_back({t.names[k++], at, 0, T::Date});
      t.places.push_back({t.names[k++], at + 4, 0, T::Date});
    }
    for (int n = 1; n <= 5; ++n) {
      // The steps are one byte more than the widths, for the length byte of a short string. The
      // five texts of 60 end at 1287 + 5 * 61 = 1592, exactly where the texts of 50 begin.
      t.places.push_back({t.names[k++], 1287 + static_cast<std::size_t>(n - 1) * 61, 60, T::Text});
      t.places.push_back({t.names[k++], 1592 + static_cast<std::size_t>(n - 1) * 51, 50, T::Text});
    }
    for (std::size_t i = 0; i < t.places.size(); ++i) {
      t.by_item.emplace(t.places[i].item, i);
      // Items that are no number, such as PENSK and PENSD, give the key "0" and are left out, so
      // they can be reached by name only. For a repeated key emplace keeps the first entry.
      if (std::string key = RegistrationItemKey(t.places[i].item); key != "0") t.by_key.emplace(std::move(key), i);
    }
    return t;
  }();
  return table;
}

// Turns a missing place into an exception, so that the typed accessors below need to check only
// the type.
NoticeItemPlace RequireRegItem(std::string_view item) {
  if (auto p = NoticeItemPlaceOf(item)) return *p;
  throw core::RangeError("registration item without a place: " + std::string(item));
}

}  // namespace

std::string RegistrationItemKey(std::string_view item_number) {
  std::string digits;
  for (const char c : item_number)
    if (c != '_') digits += c;
  std::int64_t n = 0;
  // A failed parse can leave leading digits in n, so it is reset here; a negative number also ends
  // up as the key "0".
  if (!WholeItemNumber(digits, n) || n < 0) n = 0;
  char buffer[24];
  // Sixteen hexadecimal digits and the closing zero are the longest result, which the buffer
  // holds. For example 10387_12 becomes 1038712 and then "FD978".
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(n));
  return buffer;
}

// The text must match exactly, with the underscore and the leading zero: "10386_01" is found,
// "10386_1" is not.
std::optional<NoticeItemPlace> NoticeItemPlaceOf(std::string_view item) {
  const RegItemTable& t = RegItemPlaces();
  const auto it = t.by_item.find(item);
  if (it == t.by_item.end()) return std::nullopt;
  return t.places[it->second];
}

std::optional<NoticeItemPlace> NoticeItemPlaceOfKey(std::string_view key) {
  std::string upper;
  // The stored keys are in upper case, so "fd909" has to become "FD909" to match. The cast to
  // unsigned char is needed because toupper is undefined for negative values.
  for (char c : key) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const RegItemTable& t = RegItemPlaces();
  const auto it = t.by_key.find(upper);
  if (it == t.by_key.end()) return std::nullopt;
  return t.places[it->second];
}

// Numbers below 10 get a leading zero, 3 giving "10386_03". The range is not checked here; 13
// gives a name without a place, which the accessors reject.
std::string PeriodFromItem(int n) { return "10386_" + std::string(n < 10 ? "0" : "") + std::to_string(n); }
std::string PeriodToItem(int n) { return "10387_" + std::string(n < 10 ? "0" : "") + std::to_string(n); }

void SetItemText(TSocPO26Rec& r, std::string_view item, std::string_view cp1250) {
  const NoticeItemPlace p = RequireRegItem(item);
  switch (p.type) {
    case T::Text: r.SetRawText(p.offset, p.width, cp1250); break;
    // Only the first byte is kept, and an empty text is stored as 0, which ItemText turns back
    // into an empty text.
    case T::Char: r.SetU8(p.offset, cp1250.empty() ? 0 : static_cast<std::uint8_t>(cp1250[0])); break;
    default: throw core::RangeError("registration item is not a text: " + std::string(item));
  }
}

void SetItemDate(TSocPO26Rec& r, std::string_view item, core::TYPDATUM d) {
  const NoticeItemPlace p = RequireRegItem(item);
  if (p.type != T::Date) throw core::RangeError("registration item is not a date: " + std::string(item));
  // A date takes four bytes: day, month, then the year in two. For 1 April 2026 they hold 1, 4 and
  // 2026.
  r.SetU8(p.offset, d.DEN);
  r.SetU8(p.offset + 1, d.MES);
  r.SetU16(p.offset + 2, d.ROK);
}

void SetItemNumber(TSocPO26Rec& r, std::string_view item, std::int64_t value) {
  const NoticeItemPlace p = RequireRegItem(item);
  switch (p.type) {
    // The value is narrowed to the size of the field without a range check, so the caller must
    // keep it in range: 300 in a byte item would be stored as 44.
    case T::Byte: r.SetU8(p.offset, static_cast<std::uint8_t>(value)); break;
    case T::Int16: r.SetU16(p.offset, static_cast<std::uint16_t>(value)); break;
    case T::Int32: r.SetI32(p.offset, static_cast<std::int32_t>(value)); break;
    default: throw core::RangeError("registration item is not a number: " + std::string(item));
  }
}

void SetItemFlag(TSocPO26Rec& r, std::string_view item, bool yes) {
  // Going through SetItemText lets a flag be either a Char item or a short Text item.
  SetItemText(r, item, yes ? "A" : "N");
}

std::string ItemText(const TSocPO26Rec& r, std::string_view item) {
  const NoticeItemPlace p = RequireRegItem(item);
  if (p.type == T::Text) return r.RawText(p.offset, p.width);
  if (p.type == T::Char) return r.U8(p.offset) == 0 ? std::string{} : std::string(1, static_cast<char>(r.U8(p.offset)));
  throw core::RangeError("registration item is not a text: " + std::string(item));
}

core::TYPDATUM ItemDate(const TSocPO26Rec& r, std::string_view item) {
  const NoticeItemPlace p = RequireRegItem(item);
  if (p.type != T::Date) throw core::RangeError("registration item is not a date: " + std::string(item));
  return core::TYPDATUM{r.U8(p.offset), r.U8(p.offset + 1), r.U16(p.offset + 2)};
}

std::int64_t ItemNumber(const TSocPO26Rec& r, std::string_view item) {
  const NoticeItemPlace p = RequireRegItem(item);
  switch (p.type) {
    // Byte and Int16 items are read as unsigned, so only an Int32 item can come back negative.
    case T::Byte: return r.U8(p.offset);
    case T::Int16: return r.U16(p.offset);
    case T::Int32: return r.I32(p.offset);
    default: throw core::RangeError("registration item is not a number: " + std::string(item));
  }
}

}  // namespace pel::payrolldata
