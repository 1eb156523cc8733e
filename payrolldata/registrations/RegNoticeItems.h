#pragma once
// The registration items of a 2026 notice by their item numbers: the key
// under which a notice holds an item (the number without "_" written in
// hexadecimal, "10053" -> "2745", "10386_01" -> "FD909") and the place in
// the in-memory notice record where the builder puts each item it fills.
//
// The definitions (file 107) name only a few of these items by their keys;
// the rest are placed here, in the one table the builder writes by and the
// notice (Type_SocPO26_obj::GetItemByKey) answers keys from, so that whoever
// reads a notice by item number finds it where the builder wrote it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "payrolldata/registrations/SocPO26Record.h"

namespace pel::payrolldata {


enum class ItemType : std::uint8_t {
  Text,   // a short string of `width` characters
  Date,   // a packed date
  Byte,   // one byte number
  Char,   // one character ("A"/"N" flags among them)
  Int16,  // unsigned 16-bit
  Int32,  // signed 32-bit
};

// The record key of an item number: the number without "_" in upper-case
// hexadecimal (10053 "2745", 10386_01 "FD909"); "0" when it is no number.
[[nodiscard]] std::string RegistrationItemKey(std::string_view item_number);

struct NoticeItemPlace {
  std::string_view item;  // "10053", "10386_01"
  std::size_t offset = 0;  // in the memory record
  std::size_t width = 0;   // characters of a text
  ItemType type = ItemType::Text;
};

// The place of an item the builder fills; nothing for another number.
[[nodiscard]] std::optional<NoticeItemPlace> NoticeItemPlaceOf(std::string_view item);
// The same by the notice key ("2745", either letter case).
[[nodiscard]] std::optional<NoticeItemPlace> NoticeItemPlaceOfKey(std::string_view key);

// Typed access by item number. A number without a place is a
// core::RangeError: a misspelt item must not vanish silently.
void SetItemText(TSocPO26Rec& r, std::string_view item, std::string_view cp1250);
void SetItemDate(TSocPO26Rec& r, std::string_view item, core::TYPDATUM d);
void SetItemNumber(TSocPO26Rec& r, std::string_view item, std::int64_t value);
void SetItemFlag(TSocPO26Rec& r, std::string_view item, bool yes);
[[nodiscard]] std::string ItemText(const TSocPO26Rec& r, std::string_view item);
[[nodiscard]] core::TYPDATUM ItemDate(const TSocPO26Rec& r, std::string_view item);
[[nodiscard]] std::int64_t ItemNumber(const TSocPO26Rec& r, std::string_view item);

// The pension insurance period n (1-12): items 10386_nn (from) and 10387_nn (to).
[[nodiscard]] std::string PeriodFromItem(int n);
[[nodiscard]] std::string PeriodToItem(int n);

// The kind of a further pension (master 56g) and the date it is received
// from (56h): fields of the notice without an item number of their own.
inline constexpr std::string_view kPensionKindItem = "PENSK";
inline constexpr std::string_view kPensionFromItem = "PENSD";

// The fields of the record that carry no item number of the master record
// (the state of the place of work, the 973 flag, the employee id, the
// status character, the change code) are reached by their layout fields
// (records/layouts/socpo26.h).

}  // namespace pel::payrolldata
