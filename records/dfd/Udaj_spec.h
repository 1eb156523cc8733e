#pragma once
// The field description through which the program handles one item
// definition, and the conversions every read and write of an item goes
// through: raw bytes to text, raw bytes to a number, text to raw bytes.
//
// Texts in and out are UTF-8; the raw bytes hold Windows-1250 texts. Range
// errors are core::RangeError and leave the record unchanged.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/recordlist/TObject.h"
#include "records/dfd/DFDFiles.h"

namespace pel::records {

// The work buffer of the text-to-raw conversion.
using ItemWorkBuffer = std::array<std::uint8_t, 256>;

// Per type code 0-23: the power of ten by which the stored integer is divided.
// Asked by every read of an item: answered where it is asked.
[[nodiscard]] constexpr int TypeDecimals(int type_code) {
  constexpr std::array<int, 24> kDecimals = {0, 1, 2, 0, 1, 2, 0, 1, 2, 4, 0, 2,
                                             0, 0, 0, 0, 3, 4, 0, 0, 0, 0, 0, 1};
  return type_code >= 0 && type_code < 24 ? kDecimals[static_cast<std::size_t>(type_code)] : 0;
}
// Codes 0-11, 16, 17, 23: the value is read as a number.
[[nodiscard]] constexpr bool IsNumericTypeCode(int t) { return (t >= 0 && t <= 11) || t == 16 || t == 17 || t == 23; }
// The places of a whole number whose picture is digit places alone ('9' or
// '#'), which its text is written into straight from its stored integer;
// 0 for any other item.
[[nodiscard]] std::size_t WholeDigitPlaces(const DfdDefinition& d);

class Type_Udaj_spec_obj : public core::TObject {
 public:
  Type_Udaj_spec_obj() = default;

  [[nodiscard]] bool LoadByKey(int file_number, std::string_view key);
  // File 1 for a key that starts with a digit, else file 2.
  [[nodiscard]] bool LoadByKeyDefaultFile(std::string_view key);
  // The occurrence is not taken over here; SetOccurrence does that.
  [[nodiscard]] bool LoadByCode(int file_number, int code, int occurrence = 0);
  void Assign(const Type_Udaj_spec_obj& other) { *this = other; }
  void SetFormatText(std::string_view text) { format_text_ = std::string(text); }
  void SetOccurrence(std::uint16_t n) { occurrence_ = n; }
  // Reconfigures the field description for an input without a record item.
  void SetNumberFormat(int type_code, int display_width, double minimum, double maximum);

  [[nodiscard]] const DfdDefinition& Definition() const { return def_; }
  void SetDefinition(const DfdDefinition& d, int file_number) {
    def_ = d;
    file_number_ = static_cast<std::uint8_t>(file_number);
  }
  [[nodiscard]] std::uint8_t FileNumber() const { return file_number_; }
  [[nodiscard]] const std::string& FormatText() const { return format_text_; }
  [[nodiscard]] std::uint16_t Occurrence() const { return occurrence_; }

  [[nodiscard]] int TypeCode() const { return DefTypeCode(def_); }
  [[nodiscard]] int Size() const { return DefSize(def_); }
  [[nodiscard]] int Decimals() const;
  [[nodiscard]] int DisplayWidth() const;
  [[nodiscard]] double MinValue() const;
  [[nodiscard]] double MaxValue() const;
  // Whether the definition sets limits for an edit: any limit that is not 0.
  [[nodiscard]] bool HasValueLimits() const;
  [[nodiscard]] bool IsNumericType() const { return IsNumericTypeCode(TypeCode()); }

 private:
  DfdDefinition def_{};
  std::uint8_t file_number_ = 0;
  std::string format_text_;
  std::uint16_t occurrence_ = 0;
};

// The raw value as a number (0 for the types without one).
[[nodiscard]] double RawItemToNumber(std::span<const std::uint8_t> raw, const DfdDefinition& d);
// The raw value as the item's text, written into `out`, whose room a caller
// reading many items keeps from one read to the next.
void FormatRawItemInto(std::span<const std::uint8_t> raw, const DfdDefinition& d, std::string& out);
// The item's text and value as a read of the item gives them: the value of
// a numeric type (or a date), of a short text that reads as a whole number,
// else 0.
void ReadRawItemInto(std::span<const std::uint8_t> raw, const DfdDefinition& d, std::string& text, double& value);
// The text as raw bytes of the item. The buffer starts as a copy of
// `current` (the item's bytes now; zeros beyond), so where a conversion
// writes nothing or stops part-way the item keeps what it held. Throws
// core::RangeError, and then nothing is to be stored.
[[nodiscard]] ItemWorkBuffer ParseItemTextToRaw(const DfdDefinition& d, std::string_view text,
                                                std::span<const std::uint8_t> current = {});
// The picture with every "9" made a "#".
[[nodiscard]] std::string PictureWithHashes(const DfdDefinition& d);
[[nodiscard]] double ScaledToValue(std::int32_t scaled, int type_code);
// Rounded with halves to even; throws core::RangeError outside 32 bits.
[[nodiscard]] std::int32_t ValueToScaled(int type_code, double value);
// Copies the item's Size bytes.
void CopyItemBytes(std::uint8_t* target, const Type_Udaj_spec_obj& spec,
                   std::span<const std::uint8_t> raw);

// The nearest integer, halves to the even neighbour (the rounding of the
// stored integers and of the integer accessors).
[[nodiscard]] long double RoundHalfEven(long double x);
// The same of a double, with the same value.
[[nodiscard]] double RoundHalfEven(double x);

}  // namespace pel::records
