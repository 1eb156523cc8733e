/*
 * Maps numeric item codes to places in the byte record of a Type_RZD_obj, and reads or writes
 * values through that mapping. RzdItem is the single lookup: it turns a code into an offset, a
 * kind and a width, and the readers and SetRzdItem start from its answer, so a layout change
 * belongs there. A code without a place yields zero, an empty date or empty text when read, and
 * false when set. Nothing is cached; each call works directly on the record passed in.
 */
#include "payrolldata/reconciliation/U_RZDItems.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "core/text/S_STR.h"
#include "platform/bytes/le_bytes.h"

namespace pel::payrolldata {

namespace {

using TRzdKind = TRzdItemKind;

// Twelve children of 127 bytes fill 630 to 2153, so the block ends exactly where item 10029 starts
// at 2154. A change to the length or the count shifts everything behind it.
constexpr std::size_t kRzdItemChildren = 630;
constexpr std::size_t kRzdItemChildLength = 127;
// The two spouse blocks (109 bytes each) and the supporting persons (106).
constexpr std::size_t kRzdItemSpouse = 2163;
constexpr std::size_t kRzdItemSpouseLength = 109;
// Follows from the spouse blocks: 2163 + 2 * 109 = 2381.
constexpr std::size_t kRzdItemPersons = 2381;
constexpr std::size_t kRzdItemPersonLength = 106;

// The places shared by a child, a spouse block and a person entry.
std::optional<TRzdItem> RzdPersonField(std::size_t entry, int index) {
  // The index is a private numbering of these five fields, not an item code or a remainder;
  // callers translate into it. Offsets count from the start of the entry, which lets three
  // differently sized blocks share them.
  switch (index) {
    case 0: return TRzdItem{entry + 1, TRzdKind::Text, 6};    // birth number, first part
    case 1: return TRzdItem{entry + 8, TRzdKind::Text, 4};    // second part
    case 2: return TRzdItem{entry + 13, TRzdKind::Date, 4};   // date of birth
    case 3: return TRzdItem{entry + 17, TRzdKind::Text, 20};  // first name
    case 4: return TRzdItem{entry + 38, TRzdKind::Text, 35};  // surname
    default: return std::nullopt;
  }
}

}  // namespace

// Tries the irregular items first, then the numeric ranges, whose offsets are calculated. Gaps
// inside a range return nullopt just like codes outside all of them.
std::optional<TRzdItem> RzdItem(int item) {
  struct TEntry {
    int item;
    TRzdItem field;
  };
  // Offsets do not follow the item numbers (9503 lies at 8, 9502 at 12), so these places have to
  // be listed. The search is linear and the codes are distinct, so the order of rows is free.
  static constexpr TEntry kFields[] = {
      {9501, {4, TRzdKind::Number, 4}},     {9502, {12, TRzdKind::Number, 4}},    {9503, {8, TRzdKind::Number, 4}},
      {9504, {16, TRzdKind::Text, 28}},     {9506, {57, TRzdKind::Text, 55}},     {9507, {113, TRzdKind::Text, 6}},
      {9508, {120, TRzdKind::Number, 1}},   {9509, {121, TRzdKind::Number, 2}},   {9511, {125, TRzdKind::Number, 4}},
      {9512, {129, TRzdKind::Date, 4}},     {9513, {133, TRzdKind::Number, 4}},   {9514, {137, TRzdKind::Number, 4}},
      {9516, {145, TRzdKind::Number, 4}},   {9540, {169, TRzdKind::Number, 1}},   {9542, {171, TRzdKind::Number, 4}},
      {9543, {175, TRzdKind::Number, 4}},   {9544, {179, TRzdKind::Number, 4}},   {9547, {189, TRzdKind::Number, 4}},
      {9548, {193, TRzdKind::Number, 4}},   {9550, {2162, TRzdKind::Number, 1}},  {9572, {281, TRzdKind::Number, 1}},
      {9573, {282, TRzdKind::Date, 4}},     {9574, {286, TRzdKind::Number, 4}},   {9575, {290, TRzdKind::Number, 4}},
      {9576, {294, TRzdKind::Number, 4}},   {9577, {298, TRzdKind::Text, 28}},    {9578, {327, TRzdKind::Text, 15}},
      {9579, {343, TRzdKind::Text, 15}},    {9580, {359, TRzdKind::Text, 254}},   {9581, {614, TRzdKind::Text, 6}},
      {9582, {621, TRzdKind::Text, 4}},     {9583, {626, TRzdKind::Number, 4}},   {10028, {53, TRzdKind::Number, 4}},
      {10029, {2154, TRzdKind::Number, 4}}, {10030, {2158, TRzdKind::Number, 4}},
  };
  for (const TEntry& e : kFields)
    if (e.item == item) return e.field;
  if (item >= 9528 && item <= 9539) return TRzdItem{157 + static_cast<std::size_t>(item - 9528), TRzdKind::Number, 1};
  // Twenty consecutive four-byte numbers: 9571 gives 201 + 4 * 19 = 277 and ends at 280, just
  // before item 9572 at 281.
  if (item >= 9552 && item <= 9571)
    return TRzdItem{201 + 4 * static_cast<std::size_t>(item - 9552), TRzdKind::Number, 4};
  // Nine codes per child, of which four have a place here. For 9601 the distance is 17: child 1
  // (from zero), remainder 8, so the surname at 630 + 127 + 38 = 795.
  if (item >= 9584 && item < 9584 + 9 * 12) {
    const std::size_t entry = kRzdItemChildren + kRzdItemChildLength * static_cast<std::size_t>((item - 9584) / 9);
    switch ((item - 9584) % 9) {
      case 0: return RzdPersonField(entry, 0);
      case 1: return RzdPersonField(entry, 1);
      case 2: return RzdPersonField(entry, 3);
      case 8: return RzdPersonField(entry, 4);
      default: return std::nullopt;
    }
  }
  // Dates of birth have their own run of codes, one per child, because the nine-code groups above
  // do not carry them. 10033 is the third child: 630 + 2 * 127 + 13 = 897.
  if (item >= 10031 && item <= 10042)
    return RzdPersonField(kRzdItemChildren + kRzdItemChildLength * static_cast<std::size_t>(item - 10031), 2);
  // Month columns 0 to 13 of each child: the order character, the ZTP/P flag.
  if (item >= 9692 && item < 9692 + 14 * 12)
    return TRzdItem{kRzdItemChildren + kRzdItemChildLength * static_cast<std::size_t>((item - 9692) / 14) + 81 +
                        static_cast<std::size_t>((item - 9692) % 14),
                    TRzdKind::Mark, 1};
  if (item >= 9860 && item < 9860 + 14 * 12)
    return TRzdItem{kRzdItemChildren + kRzdItemChildLength * static_cast<std::size_t>((item - 9860) / 14) + 95 +
                        static_cast<std::size_t>((item - 9860) % 14),
                    TRzdKind::Number, 1};
  // The spouse blocks: 10055-10069 and 10070-10084 item by item alike.
  if (item >= 10055 && item <= 10084) {
    // The quotient picks the block and the remainder the field: 10076 is 21 past the start, so
    // block 1, remainder 6, at 2163 + 109 + 74 = 2346.
    const std::size_t entry = kRzdItemSpouse + kRzdItemSpouseLength * static_cast<std::size_t>((item - 10055) / 15);
    switch ((item - 10055) % 15) {
      case 1: return RzdPersonField(entry, 0);
      case 2: return RzdPersonField(entry, 1);
      case 3: return RzdPersonField(entry, 2);
      case 4: return RzdPersonField(entry, 3);
      case 5: return RzdPersonField(entry, 4);
      // The child the rebate is claimed for, as its slot number: a byte,
      // so that the slots 10 to 12 are told from the first.
      case 6: return TRzdItem{entry + 74, TRzdKind::Number, 1};
      case 9: return TRzdItem{entry + 77, TRzdKind::Number, 1};   // spouse holds ZTP/P
      case 10: return TRzdItem{entry + 78, TRzdKind::Number, 1};  // rebate claimed
      case 11: return TRzdItem{entry + 79, TRzdKind::Number, 1};  // months of the rebate
      case 12: return TRzdItem{entry + 80, TRzdKind::Number, 1};  // of them with ZTP/P
      default: return std::nullopt;
    }
  }
  // Persons are numbered from 1 in the item helpers but from 0 in the record, hence p - 1.
  for (int p = 1; p <= 2; ++p) {
    const std::size_t entry = kRzdItemPersons + kRzdItemPersonLength * static_cast<std::size_t>(p - 1);
    const int base = RzdPersonBase(p);
    if (item >= base && item <= base + 4) {
      static constexpr int kOrder[] = {0, 1, 2, 3, 4};  // 10086 rc1 .. 10090 surname
      return RzdPersonField(entry, kOrder[item - base]);
    }
    // The offset is the distance from the item of month 1, so the twelve month items of a person
    // must stay consecutive.
    if (item >= RzdPersonMonthItem(p, 1) && item <= RzdPersonMonthItem(p, 12))
      return TRzdItem{entry + 74 + static_cast<std::size_t>(item - RzdPersonMonthItem(p, 1)), TRzdKind::Number, 1};
  }
  return std::nullopt;
}

// Upper limit that SetRzdItem enforces. Zero also stands for an item that is unknown or not a
// number.
std::int64_t RzdItemMaximum(int item) {
  const auto f = RzdItem(item);
  if (!f || f->kind != TRzdKind::Number) return 0;
  // Any width other than 1 or 2 is handled as a signed four-byte value, here as well as in
  // RzdItemInteger and SetRzdItem; a new width needs a branch in all three.
  switch (f->width) {
    case 1: return 255;
    case 2: return 65535;
    default: return std::numeric_limits<std::int32_t>::max();
  }
}

std::int64_t RzdItemInteger(const Type_RZD_obj& r, int item) {
  const auto f = RzdItem(item);
  // A result of 0 may therefore mean a stored zero, an unknown code or an item of another kind;
  // callers who must tell them apart have to ask RzdItem.
  if (!f || f->kind != TRzdKind::Number) return 0;
  // The length is not checked here: the record must reach at least offset + width bytes.
  const std::uint8_t* p = r.Record().data() + f->offset;
  switch (f->width) {
    case 1: return p[0];
    case 2: return ::platform::le::get_u16(p);
    default: return ::platform::le::get_i32(p);
  }
}

core::TYPDATUM RzdItemDate(const Type_RZD_obj& r, int item) {
  const auto f = RzdItem(item);
  if (!f || f->kind != TRzdKind::Date) return {};
  return core::GetTypDatum(r.Record().data() + f->offset);
}

std::string RzdItemText(const Type_RZD_obj& r, int item) {
  // These names are put together by the record from several fields, so they are answered before
  // the lookup; 10146, for instance, gives surname and first name.
  if (item >= 10146 && item <= 10149) return r.ComposedItem(item);
  const auto f = RzdItem(item);
  if (!f) return {};
  switch (f->kind) {
    case TRzdKind::Text: return r.Text(f->offset, f->width);
    case TRzdKind::Mark: {
      const auto c = static_cast<char>(r.Record()[f->offset]);
      // A zero byte means no mark and becomes empty text, matching SetRzdItem, which stores zero
      // for empty text.
      return c == 0 ? std::string() : std::string(1, c);
    }
    case TRzdKind::Date: {
      const core::TYPDATUM d = RzdItemDate(r, item);
      // Year 0 marks an unset date, shown as empty text, which RzdParseDate turns back into an
      // empty date.
      if (d.ROK == 0) return {};
      char buf[16];
      std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.DEN, d.MES, d.ROK);
      return buf;
    }
    case TRzdKind::Number: return std::to_string(RzdItemInteger(r, item));
  }
  return {};
}

namespace {

// Reads day.month.year. Returns true with an empty date for blank input, so clearing a date is a
// valid entry and not an error.
bool RzdParseDate(std::string_view text, core::TYPDATUM& date) {
  // Spaces go first, so "1. 2. 2025" is read as "1.2.2025" and ". ." still counts as blank.
  const std::string t = core::RemoveSpaces(text);
  if (t.empty() || t == "..") {
    date = {};
    return true;
  }
  int parts[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    // The first two parts must end at a dot, while the last takes all the remaining text. "1.2"
    // fails for want of a second dot, and "1.2.2025." fails because the final part is not all
    // digits.
    const std::size_t end = i < 2 ? t.find('.', at) : t.size();
    if (end == std::string::npos) return false;
    const auto [p, ec] = std::from_chars(t.data() + at, t.data() + end, parts[i]);
    // Requiring the whole part to be consumed rejects "12a", which from_chars alone would accept
    // as 12. An empty part, as in "1..2025", fails through ec.
    if (ec != std::errc() || p != t.data() + end) return false;
    at = end + 1;
  }
  return core::TryPackDate(parts[0], parts[1], parts[2], false, date);
}

}  // namespace

// Returns false for an unknown item, an unreadable date or a number out of range, in each case
// before any byte of the record is written.
bool SetRzdItem(Type_RZD_obj& r, int item, std::string_view text) {
  const auto f = RzdItem(item);
  if (!f) return false;
  std::uint8_t* p = r.Record().data() + f->offset;
  switch (f->kind) {
    case TRzdKind::Text: r.SetText(f->offset, f->width, std::string(text)); return true;
    // Just the first byte of the text is kept.
    case TRzdKind::Mark: p[0] = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]); return true;
    case TRzdKind::Date: {
      core::TYPDATUM d;
      // Parsed into a local first, so a rejected date leaves the stored one in place.
      if (!RzdParseDate(text, d)) return false;
      core::PutTypDatum(p, d);
      return true;
    }
    case TRzdKind::Number: {
      const std::string t = core::TrimSpaces(text);
      std::int64_t v = 0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
      // Empty text or text that is not wholly a number, such as "12a", counts as 0 and is stored
      // with a true result.
      if (ec != std::errc() || end != t.data() + t.size()) v = 0;
      // One- and two-byte fields are unsigned and refuse negatives; four-byte fields take the full
      // signed range. The check must precede the casts below: 256 in a one-byte field would
      // otherwise be stored as 0.
      const std::int64_t low = f->width == 4 ? std::numeric_limits<std::int32_t>::min() : 0;
      if (v < low || v > RzdItemMaximum(item)) return false;
      if (f->width == 1)
        p[0] = static_cast<std::uint8_t>(v);
      else if (f->width == 2)
        ::platform::le::put_u16(p, static_cast<std::uint16_t>(v));
      else
        ::platform::le::put_i32(p, static_cast<std::int32_t>(v));
      return true;
    }
  }
  return false;
}

}  // namespace pel::payrolldata
