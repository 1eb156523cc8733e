#pragma once
// The items of an annual-settlement record by their numbers, read and
// written as texts the way the settlement editor, the basis sheet and the
// imports address them. A record class of this year has no definition file
// to look the numbers up in, so their places in the record stand here, once
// for every caller.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "payrolldata/reconciliation/TaxReconciliation.h"

namespace pel::payrolldata {

enum class TRzdItemKind : std::uint8_t {
  Number,  // a byte, word or 32-bit integer
  Mark,    // one stored character, none for a zero byte
  Text,    // a length byte and up to `width` characters
  Date,    // day, month, year (16 bits); all zero for none
};

struct TRzdItem {
  std::size_t offset = 0;
  TRzdItemKind kind = TRzdItemKind::Number;
  // Bytes of a number (1, 2, 4); characters of a text.
  int width = 0;
  // The basis sheet, the notes and the imports address the item too; the
  // editor's own items (the dates, the cost centre, item 9574, the spouses
  // but for the first one's two flags, the supporting persons) are not theirs.
  bool on_sheet = true;
};

// Whose rules an item is read and written by.
enum class TRzdItemUse : std::uint8_t {
  // The settlement editor and the JMHZ source: every item the record holds;
  // a number text is taken without its surrounding spaces, and one that does
  // not parse (an empty control, "-") stores 0.
  Editor,
  // The basis sheet, the notes and the imports: only the items on the sheet
  // (another reads "" and 0 and is refused); a number text must be a whole
  // number as it stands, anything else is refused and leaves the item as it
  // was, so that a bad value of a file never clears what the record held.
  Sheet,
};

[[nodiscard]] std::optional<TRzdItem> RzdItem(int item, TRzdItemUse use = TRzdItemUse::Editor);
// The largest number an item holds (0 for an item that is not a number).
[[nodiscard]] std::int64_t RzdItemMaximum(int item);

// The item as text: numbers in decimal, texts as stored, a date as
// "DD.MM.RRRR" ("" for none), a mark as its character; the composed items
// as the record composes them; "" for a number the record does not hold.
[[nodiscard]] std::string RzdItemText(const Type_RZD_obj& record, int item, TRzdItemUse use = TRzdItemUse::Editor);
// A number item's value (0 for any other item).
[[nodiscard]] std::int64_t RzdItemInteger(const Type_RZD_obj& record, int item,
                                          TRzdItemUse use = TRzdItemUse::Editor);
[[nodiscard]] core::TYPDATUM RzdItemDate(const Type_RZD_obj& record, int item);

// Writes an item from its text: a number as `use` takes its text; a text
// longer than the item is cut; a date takes "D.M.RRRR" or nothing ("",
// ".  ."); a mark its first character. False, the record unchanged, for a
// number the item cannot hold, a date that does not exist, a composed or an
// unknown item.
[[nodiscard]] bool SetRzdItem(Type_RZD_obj& record, int item, std::string_view text,
                              TRzdItemUse use = TRzdItemUse::Editor);

// Item numbers of the repeated groups (c child 1-12, m month 1-12 or a
// month column 0-13, p supporting person 1-2), read from the record's
// item-code tables.
[[nodiscard]] int RzdChildBirthNumber1Item(int c);
[[nodiscard]] int RzdChildBirthNumber2Item(int c);
[[nodiscard]] int RzdChildFirstNameItem(int c);
[[nodiscard]] int RzdChildSurnameItem(int c);
[[nodiscard]] int RzdChildBirthDateItem(int c);
[[nodiscard]] int RzdChildOrderItem(int c, int m);
[[nodiscard]] int RzdChildZtppItem(int c, int m);
[[nodiscard]] int RzdInvalidityItem(int m);
// Another payer k (1-5): income, tax advances and tax bonuses.
[[nodiscard]] int RzdOtherIncomeItem(int k);
[[nodiscard]] int RzdOtherAdvancesItem(int k);
[[nodiscard]] int RzdOtherBonusItem(int k);
// The first of the five items of a supporting person (its first birth-number part).
[[nodiscard]] int RzdPersonBase(int p);
[[nodiscard]] int RzdPersonMonthItem(int p, int m);

}  // namespace pel::payrolldata
