#pragma once
// The base of every record class: items read and written by short key or by
// numeric code, as text or as a value, through the record's definition file.
// A record class decides only where its bytes lie (ItemAddress, or the
// buffers of Type_DataStdRec_obj) and may replace any lookup.
//
// Keys: the definition key (five characters count), optionally followed by
// "@" and a format text, which the record class may read from the field
// qualifier (a layout variant or a sub-record number). Texts are UTF-8.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "core/dates/S_DATE.h"
#include "core/recordlist/TObject.h"
#include "records/dfd/Udaj_spec.h"

namespace pel::records {

// The value of a table view's row item: nothing, a number or a text.
using ItemVariant = std::variant<std::monostate, double, std::string>;

// Keys longer than this are cut.
inline constexpr std::size_t kMaxItemKeyChars = 50;
// The longest record of the program: no item lies beyond this position.
inline constexpr int kMaxItemPosition = 16381;

class Type_Data_obj : public core::TObject {
 public:
  Type_Data_obj() = default;                 // no definition file bound
  explicit Type_Data_obj(int dfd_file);      // bound to definition file 1-110
  ~Type_Data_obj() override = default;

  void SetDfdFile(int file_number) { dfd_file_ = static_cast<std::uint8_t>(file_number); }
  [[nodiscard]] int DfdFile() const { return dfd_file_; }

  // ---- the lookups a record class may replace ----
  virtual void BeforeItemAccess(const DfdDefinition& definition);
  // The item's bytes (Size of them), or nullptr when the record has no
  // storage for it.
  [[nodiscard]] virtual std::uint8_t* ItemAddress(const Type_Udaj_spec_obj& spec);
  virtual bool GetItemByKey(std::string_view key, std::string& text, double& value);
  virtual bool GetItem(std::string_view key, int code, double& value, std::string& text,
                       int occurrence);
  virtual bool GetItemByCodeOnly(int code, int occurrence, double& value, std::string& text);
  // What GetItemByKey and GetItem give as the value, for the readers that
  // never look at the text: a record class whose items can skip writing
  // their text replaces these; the others answer through the lookups above.
  virtual bool GetItemValueByKey(std::string_view key, double& value);
  virtual bool GetItemValueByCode(int code, int occurrence, double& value);
  virtual bool GetRowItemByKey(int row, std::string_view key, int list, double& value,
                               std::string& text);
  virtual bool GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                std::string& text, int occurrence, int code);
  virtual bool GetRowItemVariant(int row, int code, int list, ItemVariant& value,
                                 std::string& text, int extra1, int extra2);
  virtual bool GetDefaultItem(int number, std::string_view key, int ignored, double& value,
                              std::string& text);
  virtual bool SetRawItemByKey(std::string_view key, std::span<const std::uint8_t> raw);
  virtual bool SetRawItemByCode(int code, int occurrence, std::span<const std::uint8_t> raw);
  virtual bool SetItemByKey(std::string_view key, std::string_view text);
  virtual bool SetItemByCode(int code, int occurrence, std::string_view text);

  // ---- the steps under them ----
  [[nodiscard]] bool ReadItem(const Type_Udaj_spec_obj& spec, std::string& text, double& value);
  // ReadItem's text alone, for a caller that never reads the value.
  [[nodiscard]] bool ReadItemText(const Type_Udaj_spec_obj& spec, std::string& text);
  // ReadItem's value alone: a number is not written out as its picture.
  [[nodiscard]] bool ReadItemValue(const Type_Udaj_spec_obj& spec, double& value);
  // Throws core::RangeError for a text that does not fit the item.
  [[nodiscard]] ItemWorkBuffer ParseItemText(const Type_Udaj_spec_obj& spec, std::string_view text);
  [[nodiscard]] bool WriteRawItem(const Type_Udaj_spec_obj& spec, std::span<const std::uint8_t> raw);

  // ---- typed accessors ----
  [[nodiscard]] std::string ItemText(std::string_view key);
  [[nodiscard]] std::string ItemTextByCode(int code, int occurrence);
  [[nodiscard]] std::string ItemTextByCodeRaw(int code, int occurrence, bool untrimmed);
  [[nodiscard]] std::string RowItemTextByKey(int row, std::string_view key, int list);
  [[nodiscard]] double ItemValue(std::string_view key);
  [[nodiscard]] double ItemValueByCode(int code, int occurrence);
  // Rounded halves to even, then the low 8/16 bits.
  [[nodiscard]] std::uint8_t ItemByte(std::string_view key);
  [[nodiscard]] std::uint8_t ItemByteByCode(int code, int occurrence);
  [[nodiscard]] std::uint16_t ItemWord(std::string_view key);
  // Rounded halves to even; core::RangeError outside 32 bits.
  [[nodiscard]] std::int32_t ItemInteger(std::string_view key);
  [[nodiscard]] std::int32_t ItemIntegerByCode(int code, int occurrence);
  [[nodiscard]] std::int32_t ItemIntegerByCodeFirst(int code);
  [[nodiscard]] bool ItemBool(std::string_view key);
  [[nodiscard]] bool ItemBoolByCode(int code, int occurrence);
  // "A"/"N", or "Ano"/"Ne" in the long form.
  [[nodiscard]] std::string YesNoText(std::string_view key, bool long_form);
  // The first character of the untrimmed text; 0 for an empty text.
  [[nodiscard]] char32_t ItemChar(std::string_view key);
  // The item's text as a date "DD.MM.RRRR"; "00.00.0000" when the lookup fails.
  [[nodiscard]] core::TYPDATUM ItemDate(std::string_view key, bool allow_empty);
  [[nodiscard]] core::TYPDATUM ItemDateByCode(int code, int occurrence, bool allow_empty);
  // "00.00.0000", or the date written with the mask when it is not empty.
  void ItemDateText(std::string_view key, bool allow_empty, std::string& text, std::string_view mask);

 protected:
  // The qualifier of a key: "@" and what follows become its format
  // text; the bound file, or file 1/2 by the key's first character.
  [[nodiscard]] bool SpecByKey(std::string_view key, Type_Udaj_spec_obj& spec) const;
  [[nodiscard]] bool SpecByCode(int code, int occurrence, Type_Udaj_spec_obj& spec) const;

 private:
  std::uint8_t dfd_file_ = 0;
};

// A record whose items lie in its own buffers.
class Type_DataStdRec_obj : public Type_Data_obj {
 public:
  explicit Type_DataStdRec_obj(int dfd_file) : Type_Data_obj(dfd_file) {}

  // The secondary buffer when the definition says so, else the record
  // buffer, at the item's 1-based position. core::RangeError for a position
  // outside 1-16381 or an item that does not lie wholly in its buffer.
  [[nodiscard]] std::uint8_t* ItemAddress(const Type_Udaj_spec_obj& spec) override;

  // The bytes of one record as read and written.
  [[nodiscard]] virtual std::span<std::uint8_t> RecordBuffer() = 0;
  // The buffer of the items flagged secondary; none unless a record has one.
  [[nodiscard]] virtual std::span<std::uint8_t> SecondaryBuffer(const Type_Udaj_spec_obj& spec);
};

// The system message box with "Kovra info :" and a warning icon; True.
bool ShowTopmostWarning(const std::string& text);

}  // namespace pel::records
