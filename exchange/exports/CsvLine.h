#pragma once
// Lines of the semicolon files the exports hand to outside systems: every
// field is followed by ";" (the last one too), nothing is quoted, lines end
// with CR LF and the bytes are Windows-1250. An unset date is written
// "NULL", never as a zero date.
//
// Since nothing is quoted, a field can never carry the separator or a line
// break: a ";" in a value becomes "," and a CR, LF or other control
// character a blank, so that a stray character in a master item never
// shifts the receiver's columns or splits a line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::exchange::exports {

inline constexpr std::string_view kCsvNull = "NULL";

// The value as it may stand in a field (UTF-8 in, UTF-8 out).
[[nodiscard]] std::string CsvFieldText(std::string_view utf8);

class CsvLine {
 public:
  // A text field (UTF-8).
  CsvLine& Text(std::string_view utf8);
  CsvLine& Empty() { return Text({}); }
  CsvLine& Number(std::int64_t value);
  // A date already written as text: empty, "00.00.0000" or the like of an
  // unset date gives "NULL".
  CsvLine& DateText(std::string_view text);

  // The fields as UTF-8 with their separators, without the line end.
  [[nodiscard]] const std::string& Utf8() const { return text_; }
  // The Windows-1250 bytes of the line with CR LF.
  [[nodiscard]] std::string Bytes() const;
  [[nodiscard]] int FieldCount() const { return fields_; }

 private:
  std::string text_;
  int fields_ = 0;
};

// The file's bytes of these lines.
[[nodiscard]] std::string CsvFileBytes(const std::vector<CsvLine>& lines);
// Writes the lines as the whole file, never leaving it half-written: on
// failure false, the old file (if any) untouched, and `error` says why.
[[nodiscard]] bool WriteCsvFile(const std::string& path, const std::vector<CsvLine>& lines,
                                std::string* error = nullptr);

}  // namespace pel::exchange::exports
