/*
 * Turns the numeric item codes of an annual settlement record into places in its bytes, and reads
 * or writes the value there as a number, a date or a text. FindItem does the mapping: single
 * fields come from a fixed table, repeated ones from the table, index and column that
 * ReconciliationItemPlaceOf gives. RzdItem adds the filter that hides editor-only items from the
 * sheet, and the readers and SetRzdItem go through it. The kind and width found there decide how
 * the bytes are interpreted, so reading and writing must keep the same split by width.
 */
#include "payrolldata/reconciliation/ReconciliationItems.h"

#include <charconv>
#include <cstdio>
#include <limits>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "payrolldata/startmaps/start_maps.h"
#include "records/layouts/rzd.h"

namespace pel::payrolldata {

namespace {

using TRzdKind = TRzdItemKind;

// The code page of the record's texts, as its kind declares them.
constexpr core::CodeTable kTextTable = core::CodeTable::Windows1250;

// The place of an element of a field of the record's kind, each index
// counted from its dimension's first.
template <class F, class... I>
constexpr std::size_t ElementOf(const F&, I... idx) {
  static_assert(sizeof...(I) == F::kRank);
  std::size_t off = F::kOffset;
  // The fold below runs left to right and moves k along with the indices, so each index is paired
  // with its own dimension. With a first of 1 and a stride of 4, index 3 adds (3 - 1) * 4 = 8
  // bytes. The upper bound of an index is not checked here.
  std::size_t k = 0;
  ((off += static_cast<std::size_t>(static_cast<int>(idx) - F::kDims[k].first) * F::kDims[k].stride, ++k), ...);
  return off;
}
template <class F, class... I>
constexpr TRzdItem NumberOf(const F& f, I... idx) {
  return {ElementOf(f, idx...), TRzdKind::Number, static_cast<int>(F::kWidth)};
}
// A text's width is its characters, the length byte not counted.
template <class F, class... I>
constexpr TRzdItem TextOf(const F& f, I... idx) {
  // A field of 21 bytes gives a width of 20.
  return {ElementOf(f, idx...), TRzdKind::Text, static_cast<int>(F::kWidth) - 1};
}
template <class F, class... I>
constexpr TRzdItem DateOf(const F& f, I... idx) {
  return {ElementOf(f, idx...), TRzdKind::Date, static_cast<int>(F::kWidth)};
}
template <class F, class... I>
constexpr TRzdItem MarkOf(const F& f, I... idx) {
  // The width is fixed at 1 because a mark is read and written as a single byte.
  return {ElementOf(f, idx...), TRzdKind::Mark, 1};
}
// An item only the editor addresses.
constexpr TRzdItem EditorOnly(TRzdItem f) {
  f.on_sheet = false;
  return f;
}

std::optional<TRzdItem> FindItem(int item) {
  struct TEntry {
    int item;
    TRzdItem field;
  };
  // Built at compile time, so a wrong number of indices fails the build. An entry without
  // EditorOnly can also be reached by the sheet, so wrapping or unwrapping one changes what an
  // import may set.
  static constexpr TEntry kFields[] = {
      {9501, NumberOf(rzd::ID_ZAM)},         {9502, NumberOf(rzd::OSCIS)},
      {9503, EditorOnly(NumberOf(rzd::STREDISKO))},
      {9504, TextOf(rzd::JMENO)},
      {9506, TextOf(rzd::ADRESA)},           {9507, TextOf(rzd::PSC)},
      {9508, NumberOf(rzd::ZUCTOVAT)},       {9509, NumberOf(rzd::SLEVA_MANZEL)},
      {9511, NumberOf(rzd::DARY)},
      {9512, EditorOnly(DateOf(rzd::VYSTUP_LONI))},
      {9513, NumberOf(rzd::ZALOHY)},         {9514, NumberOf(rzd::PRIJEM)},
      {9516, NumberOf(rzd::POL9516)},        {9540, NumberOf(rzd::MESIC_ZADOSTI)},
      {9542, NumberOf(rzd::UROKY)},          {9543, NumberOf(rzd::POL9543)},
      {9544, NumberOf(rzd::POL9544)},        {9547, NumberOf(rzd::POL9547)},
      {9548, NumberOf(rzd::BONUS_VYPLACENY)}, {9550, NumberOf(rzd::MESIC_ZPRACOVANI)},
      {9572, NumberOf(rzd::ZKONTROLOVANO)},
      {9573, EditorOnly(DateOf(rzd::NASTUP))},
      {9574, EditorOnly(NumberOf(rzd::POL9574))},
      {9575, NumberOf(rzd::BONUS_DOPLATEK)},
      {9576, NumberOf(rzd::VRATKA_DANE)},    {9577, TextOf(rzd::PRIJMENI)},
      {9578, TextOf(rzd::TITUL_PRED)},       {9579, TextOf(rzd::TITUL_ZA)},
      {9580, TextOf(rzd::POZNAMKA)},         {9581, TextOf(rzd::RC1)},
      {9582, TextOf(rzd::RC2)},              {9583, NumberOf(rzd::POL9583)},
      {10028, NumberOf(rzd::UROKY_OD_2021)}, {10029, NumberOf(rzd::SLEVA_EXEKUCE)},
      {10030, NumberOf(rzd::POL10030)},
  };
  for (const TEntry& e : kFields)
    if (e.item == item) return e.field;
  // The repeated items, by their place in the record's item-code tables.
  const TReconciliationItemPlace at = ReconciliationItemPlaceOf(item);
  const int i = at.index;
  const int col = at.column;
  switch (at.table) {
    case 1: return NumberOf(rzd::INVALIDITA, i);
    // The other employers' columns, five items each.
    case 2: return NumberOf(rzd::PRIJEM_JINI, i);
    case 3: return NumberOf(rzd::POL9557, i);
    case 4: return NumberOf(rzd::ZALOHY_JINI, i);
    case 5: return NumberOf(rzd::BONUS_JINI, i);
    // Child i: its birth number, first name and surname.
    case 6: return TextOf(rzd::DITE_RC1, i);
    case 7: return TextOf(rzd::DITE_RC2, i);
    case 8: return TextOf(rzd::DITE_JMENO, i);
    case 14: return TextOf(rzd::DITE_PRIJMENI, i);
    // Month columns 0 to 13 of each child: the order character, the ZTP/P flag.
    case 15: return MarkOf(rzd::DITE_PORADI, i, col);
    case 16: return NumberOf(rzd::DITE_ZTPP, i, col);
    case 17: return EditorOnly(DateOf(rzd::DITE_NAROZEN, i));
    // The spouse rows: of them the sheet's imports set only the first
    // spouse's ZTP/P and rebate.
    case 20: return EditorOnly(TextOf(rzd::MANZEL_RC1, i));
    case 21: return EditorOnly(TextOf(rzd::MANZEL_RC2, i));
    case 22: return EditorOnly(DateOf(rzd::MANZEL_NAROZEN, i));
    case 23: return EditorOnly(TextOf(rzd::MANZEL_JMENO, i));
    case 24: return EditorOnly(TextOf(rzd::MANZEL_PRIJMENI, i));
    // The child the rebate is claimed for, as its slot number: a byte, so
    // that the slots 10 to 12 are told from the first.
    case 25:
      // Only column 0 has a place in the record; another column counts as an unknown item.
      if (col == 0) return EditorOnly(NumberOf(rzd::MANZEL_DITE, i));
      return std::nullopt;
    case 26: return i == 1 ? NumberOf(rzd::MANZEL_ZTPP, i) : EditorOnly(NumberOf(rzd::MANZEL_ZTPP, i));
    case 27: return i == 1 ? NumberOf(rzd::MANZEL_SLEVA, i) : EditorOnly(NumberOf(rzd::MANZEL_SLEVA, i));
    case 28: return EditorOnly(NumberOf(rzd::MANZEL_MESICE, i));
    case 29: return EditorOnly(NumberOf(rzd::MANZEL_MESICE_ZTPP, i));
    default: break;
  }
  // The supporting persons: the record holds two of the tables' three rows.
  if (i < 1 || i > 2) return std::nullopt;
  // The check above has to come first: ElementOf would compute an offset past the second person
  // for row 3 instead of refusing it.
  switch (at.table) {
    case 33: return EditorOnly(TextOf(rzd::OSOBA_RC1, i));
    case 34: return EditorOnly(TextOf(rzd::OSOBA_RC2, i));
    case 35: return EditorOnly(DateOf(rzd::OSOBA_NAROZEN, i));
    case 36: return EditorOnly(TextOf(rzd::OSOBA_JMENO, i));
    case 37: return EditorOnly(TextOf(rzd::OSOBA_PRIJMENI, i));
    case 38:
      // Months count from 1 here, unlike the children's month columns, which start at 0.
      if (col >= 1 && col <= 12) return EditorOnly(NumberOf(rzd::OSOBA_MESIC, i, col));
      return std::nullopt;
    default: break;
  }
  return std::nullopt;
}

}  // namespace

// These go from a position to its item code, the opposite way to FindItem. The table numbers must
// match the cases there, or a code would lead to another field.
int RzdChildBirthNumber1Item(int c) { return ReconciliationItemCode(6, c); }
int RzdChildBirthNumber2Item(int c) { return ReconciliationItemCode(7, c); }
int RzdChildFirstNameItem(int c) { return ReconciliationItemCode(8, c); }
int RzdChildSurnameItem(int c) { return ReconciliationItemCode(14, c); }
int RzdChildBirthDateItem(int c) { return ReconciliationItemCode(17, c); }
int RzdChildOrderItem(int c, int m) { return ReconciliationItemCode(15, c, m); }
int RzdChildZtppItem(int c, int m) { return ReconciliationItemCode(16, c, m); }
int RzdInvalidityItem(int m) { return ReconciliationItemCode(1, m); }
int RzdOtherIncomeItem(int k) { return ReconciliationItemCode(2, k); }
int RzdOtherAdvancesItem(int k) { return ReconciliationItemCode(4, k); }
int RzdOtherBonusItem(int k) { return ReconciliationItemCode(5, k); }
int RzdPersonBase(int p) { return ReconciliationItemCode(33, p); }
int RzdPersonMonthItem(int p, int m) { return ReconciliationItemCode(38, p, m); }

std::optional<TRzdItem> RzdItem(int item, TRzdItemUse use) {
  std::optional<TRzdItem> f = FindItem(item);
  // To the sheet an editor-only item looks the same as an unknown code, so reads give an empty
  // value and writes are refused.
  if (f && use == TRzdItemUse::Sheet && !f->on_sheet) return std::nullopt;
  return f;
}

// The largest value the field's storage holds: 255 for one byte, 65535 for two, 2147483647
// otherwise. An item that is unknown or no number gives 0. SetRzdItem uses this as its upper
// bound.
std::int64_t RzdItemMaximum(int item) {
  const auto f = RzdItem(item);
  if (!f || f->kind != TRzdKind::Number) return 0;
  switch (f->width) {
    case 1: return 255;
    case 2: return 65535;
    default: return std::numeric_limits<std::int32_t>::max();
  }
}

// An unknown or non-numeric item gives 0, which a caller cannot tell from a stored zero. One- and
// two-byte fields are unsigned, the wider ones signed.
std::int64_t RzdItemInteger(const Type_RZD_obj& r, int item, TRzdItemUse use) {
  const auto f = RzdItem(item, use);
  if (!f || f->kind != TRzdKind::Number) return 0;
  const platform::ConstByteView v = r.Fields();
  switch (f->width) {
    case 1: return v.U8(f->offset);
    case 2: return v.U16(f->offset);
    default: return v.I32(f->offset);
  }
}

core::TYPDATUM RzdItemDate(const Type_RZD_obj& r, int item) {
  const auto f = RzdItem(item);
  if (!f || f->kind != TRzdKind::Date) return {};
  return core::GetTypDatum(r.Record().data() + f->offset);
}

std::string RzdItemText(const Type_RZD_obj& r, int item, TRzdItemUse use) {
  // These four are composed by the record rather than read from one place, so they are answered
  // before the lookup and whatever the use.
  if (item >= 10146 && item <= 10149) return r.ComposedItem(item);
  const auto f = RzdItem(item, use);
  if (!f) return {};
  switch (f->kind) {
    case TRzdKind::Text:
      return core::ToUtf8(kTextTable, r.Fields().RawText(f->offset, static_cast<std::size_t>(f->width)));
    case TRzdKind::Mark: {
      const auto c = static_cast<char>(r.Record()[f->offset]);
      // A zero byte means no mark and must become an empty text, not a text holding a zero
      // character.
      return c == 0 ? std::string() : std::string(1, c);
    }
    case TRzdKind::Date: {
      const core::TYPDATUM d = RzdItemDate(r, item);
      // Year 0 marks a date that is not set; it shows as an empty text instead of zeros.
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

bool RzdParseDate(std::string_view text, core::TYPDATUM& date) {
  const std::string t = core::RemoveSpaces(text);
  // An empty text and a bare ".." both mean no date, and that is a success: the date is cleared.
  if (t.empty() || t == "..") {
    date = {};
    return true;
  }
  int parts[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int i = 0; i < 3; ++i) {
    // The first two parts end at a dot, the last at the end of the text. For "1.2.2020" the parts
    // start at 0, 2 and 4; "1.2" fails because no second dot is found.
    const std::size_t end = i < 2 ? t.find('.', at) : t.size();
    if (end == std::string::npos) return false;
    const auto [p, ec] = std::from_chars(t.data() + at, t.data() + end, parts[i]);
    // The whole part must be digits, so "1..2020" and "1.2.2020." are refused.
    if (ec != std::errc() || p != t.data() + end) return false;
    at = end + 1;
  }
  return core::TryPackDate(parts[0], parts[1], parts[2], false, date);
}

}  // namespace

// Returns false for an item unknown to this use, a bad date or a number out of range. Values are
// checked before anything is written, so a refusal leaves the record unchanged.
bool SetRzdItem(Type_RZD_obj& r, int item, std::string_view text, TRzdItemUse use) {
  const auto f = RzdItem(item, use);
  if (!f) return false;
  std::uint8_t* p = r.Record().data() + f->offset;
  switch (f->kind) {
    case TRzdKind::Text:
      // The width counts Windows-1250 characters, so the conversion comes first: "č" takes two
      // bytes in UTF-8 but one in the record.
      r.Fields().SetRawText(f->offset, static_cast<std::size_t>(f->width), core::FromUtf8(kTextTable, text));
      return true;
    // Only the first character is kept, so "1z" stores '1'; the ZTP/P flag is an item of its own.
    case TRzdKind::Mark: p[0] = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]); return true;
    case TRzdKind::Date: {
      core::TYPDATUM d;
      if (!RzdParseDate(text, d)) return false;
      core::PutTypDatum(p, d);
      return true;
    }
    case TRzdKind::Number: {
      const std::string t = use == TRzdItemUse::Editor ? core::TrimSpaces(text) : std::string(text);
      std::int64_t v = 0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
      if (ec != std::errc() || end != t.data() + t.size()) {
        if (use == TRzdItemUse::Sheet) return false;
        // In the editor a text that is no number, such as "" or "12a", counts as 0. The reset is
        // needed because from_chars has already put 12 into v for "12a".
        v = 0;
      }
      // Narrow fields take no negative values: for a one-byte item both -1 and 256 are refused
      // rather than wrapped by the casts below.
      const std::int64_t low = f->width == 4 ? std::numeric_limits<std::int32_t>::min() : 0;
      if (v < low || v > RzdItemMaximum(item)) return false;
      platform::ByteView fields = r.Fields();
      if (f->width == 1)
        fields.SetU8(f->offset, static_cast<std::uint8_t>(v));
      else if (f->width == 2)
        fields.SetU16(f->offset, static_cast<std::uint16_t>(v));
      else
        fields.SetI32(f->offset, static_cast<std::int32_t>(v));
      return true;
    }
  }
  return false;
}

}  // namespace pel::payrolldata
