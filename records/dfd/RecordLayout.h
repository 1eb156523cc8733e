#pragma once
// The layout texts of the stored record kinds (records/definitions/layouts/)
// and the header of typed field constants written from each at build time.
//
// A layout text has the form of the definition sources (DFDSource.h):
// UTF-8, "#" comment lines, key=value header lines, then one line per field:
//
//   kind=mesp                  the namespace of the constants (lower case)
//   namespace=pel::payrolldata the namespace that holds it
//   size=29                    the record length in bytes
//   codepage=kamenicky         the code page of its texts: kamenicky, cp1250
//                              (Windows-1250) or bytes (kept as stored)
//   ID_ZAM||0|4|i32||          a field
//   variant=wage               the fields below share bytes with other variants
//
// Columns of a field line, separated by "|":  name | key | offset | width |
// type | array | code page.  The name is the constant's (upper case, "-"
// for reserved bytes that nothing names); the key is the item key reports
// ask for, the name when left empty; the offset counts from 0 and "=NAME"
// gives a field the bytes (offset, width, array) of an earlier one; types:
// i32 i16 u16 u8 char (little-endian numbers, one character), f64 (a
// little-endian IEEE double, the logs' date-time values), text (a length
// byte and width - 1 characters), date (day, month, year of 2 bytes), raw
// (bytes of any width from 2 copied as they stand), bytes (reserved only).
// An array gives per dimension "first..last*stride", the first dimension
// first ("1..12*524,1..31*16"); the offset is the first element's. A text's
// code page is the kind's when left empty.
//
// The code of a field is its place among the named fields. Every byte of the
// record is covered exactly once by the fields before the first variant
// together with those of each variant (aliases aside), so the layout is the
// whole record: the generator refuses a gap or an overlap, and the header
// it writes checks the same total width at compile time.
//
// A linked kind is a record that a stream converts field by field into
// another one whose items a definition file places (the company parameters
// into the items of definition file 17). Three more header lines and two
// more columns say so:
//
//   items=17                    the definition file of the items
//   linked=mzparam ParamField FieldKind
//                               the namespace (inside the kind's) of one
//                               converted constant per field, its type and
//                               the enumeration of the conversions
//   include=params/company/ParamFieldKinds.h
//                               the header that declares those
//   NAME||0|71|text|||Text:kK+kPadded|P001
//                               ... | conversion | item
//
// A conversion is an enumerator, then after ":" its flags joined by "+";
// the item is the key of the definition the field meets, empty for none.
// The item's place and size come from the definition source, so they
// cannot disagree with it, and an item the file lacks stops the build. In
// an array the key and the item take the element's index for "#" ("##":
// two digits). A converted constant is {offset, width, conversion, flags,
// item offset (0-based), item size, key, item key}, one per element, and
// the namespace's kFields lists every element by offset.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/dfd/DFDSource.h"

namespace pel::records {

struct LayoutDim {
  int first = 1;
  int count = 1;
  std::size_t stride = 0;
};

struct LayoutField {
  std::string name;  // empty for reserved bytes
  std::string key;
  int code = 0;      // 0 for reserved bytes
  std::size_t offset = 0;
  std::size_t width = 0;
  std::string type;
  std::vector<LayoutDim> dims;
  std::string code_page;  // texts only
  int variant = -1;       // -1: the common part
  std::string alias_of;   // the field whose bytes this one names again
  int line = 0;
  // Of a linked kind only:
  std::string conversion;          // the enumerator
  std::vector<std::string> flags;  // the flags' names
  std::string item;                // the item key, "#" for the index
};

// The item of the other record that one element of a field meets.
struct LinkedItem {
  std::string key;  // empty for none
  std::size_t offset = 0;  // 0-based
  std::size_t size = 0;
};

struct RecordLayout {
  std::string kind;
  std::string name_space;
  std::size_t size = 0;
  std::string code_page;
  std::vector<std::string> variants;
  std::vector<LayoutField> fields;  // in text order, reserved bytes included
  // Of a linked kind only:
  int items_file = 0;
  std::string linked_ns, linked_type, linked_enum;
  std::string include;
  // The constants of every item of the definition file (itemtable=).
  std::string item_table_ns, item_table_type;
  int item_table_line = 0;
};

// The place of an item of a definition file by its key (any case); false
// when the file has no such item.
using ItemPlaces = std::function<bool(int file, std::string_view key, std::size_t& offset, std::size_t& size)>;
// The places of the items of the shipped definition sources in that folder
// (records/definitions/), read from their texts.
[[nodiscard]] ItemPlaces DefinitionSourceItems(const std::filesystem::path& folder);
// One item of a definition file.
struct DefinitionItem {
  std::string key;
  std::size_t offset = 0;  // 0-based
  std::size_t size = 0;
};
// Every item of a definition file, in the file's order; empty when there is
// no such file.
using ItemTables = std::function<std::vector<DefinitionItem>(int file)>;
// The item tables of the shipped definition sources in that folder.
[[nodiscard]] ItemTables DefinitionSourceItemTables(const std::filesystem::path& folder);
// The items the elements of a linked field meet, first element first;
// throws DfdSourceError naming the field's line for an item that the
// definition file lacks.
[[nodiscard]] std::vector<LinkedItem> LinkedItems(const RecordLayout& layout, const LayoutField& field,
                                                  const ItemPlaces& items, std::string_view origin);

// Reads a layout text; `origin` names it in error messages (DfdSourceError).
[[nodiscard]] RecordLayout ParseRecordLayout(std::string_view text, std::string_view origin);
// The C++ header of the kind's field constants; `origin` is named in it. A
// linked kind needs the places of its items, one with an item table the
// items of its definition file.
[[nodiscard]] std::string RecordLayoutHeader(const RecordLayout& layout, std::string_view origin,
                                             const ItemPlaces& items = {}, const ItemTables& tables = {});
// Writes "<kind>.h" into the folder when its text differs from what is
// there (so an unchanged layout rebuilds nothing); returns its path.
std::filesystem::path WriteRecordLayoutHeader(const RecordLayout& layout, std::string_view origin,
                                              const std::filesystem::path& folder, const ItemPlaces& items = {},
                                              const ItemTables& tables = {});

}  // namespace pel::records
