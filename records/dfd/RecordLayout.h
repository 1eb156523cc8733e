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
// i32 u32 i16 u16 u8 char (little-endian numbers, one character), bool (a byte,
// 0 false and 1 true), f64 (a little-endian IEEE double, the logs' date-time
// values), text (a length byte and width - 1 characters), date (day, month,
// year of 2 bytes), period (month, year of 2 bytes), time (hour, minute,
// second of a byte each), ref (4 bytes of a
// reference held in memory, of no meaning on disk), raw (bytes of any width
// from 2 copied as they stand), bytes (reserved only), record:<kind> (one
// row of the kind of that layout text, whose size is its width) and label
// (the file's label, which record 0 holds in its first bytes in place of
// the fields there: at byte 0, one per kind, not counted where the fields
// cover the record). "=FIRST..LAST" gives a field the bytes from the start
// of FIRST to the end of LAST, two earlier single fields (a date over its
// day, month and year fields).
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
// two digits); in a table of two dimensions the first "#" takes the row's
// index and the second the column's. A converted constant is {offset,
// width, conversion, flags, item offset (0-based), item size, key, item
// key}, one per element (NAME[rows][columns] for a table), and the
// namespace's kFields lists every element by offset.
//
// A typed kind keeps the field constants of a record family that reads its
// fields through its own accessors (the master record, KmenRecord.h):
//
//   typed=FieldOf FieldType Field
//                               the template of the constants, the
//                               enumeration of their types and the plain
//                               field type of the table
//   include=master/kmen/KmenField.h
//                               the header that declares those
//
// A constant is FieldOf<FieldType::Int32> NAME{"NAME", offset, bytes of all
// elements, FieldType::Int32, elements, first index (0 for one value),
// element width}; the enumerators are Int32 Int16 UInt16 UInt8 Char Bool8
// Text Date Period Reference Label Record for i32 ... record. kFields lists
// the constants in the plain type, those over other fields' bytes left out,
// and kItems the fields by key and code (platform::FieldInfo). A typed kind
// has no variants, no raw or f64 fields and arrays of one dimension whose
// elements lie side by side.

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
  std::string alias_of;   // the field (FIRST..LAST) whose bytes this one names again
  std::string row_kind;   // a record's: the kind of its rows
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
  // Of a typed kind only:
  std::string typed_template, typed_enum, typed_plain;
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
