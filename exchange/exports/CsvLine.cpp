/*
 * Collects fields as UTF-8 text and turns them into Windows-1250 bytes only when a line or the
 * whole file is asked for. Numbers and dates go through the same path as plain text, so cleaning,
 * separator and field count are handled in one place. The file writer joins all lines in memory
 * before it touches the disk.
 */
#include "exchange/exports/CsvLine.h"

#include <cstdio>
#include <span>
#include <vector>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::exchange::exports {

std::string CsvFieldText(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    // Without the cast, a signed char holding a UTF-8 byte from 0x80 up would be negative, count
    // as below 0x20 and turn into a blank.
    const auto u = static_cast<unsigned char>(c);
    if (c == ';')
      out += ',';
    else if (u < 0x20 || u == 0x7F)
      out += ' ';
    else
      out += c;
  }
  return out;
}

CsvLine& CsvLine::Text(std::string_view utf8) {
  text_ += CsvFieldText(utf8);
  text_ += ';';
  ++fields_;
  return *this;
}

CsvLine& CsvLine::Number(std::int64_t value) { return Text(std::to_string(value)); }

CsvLine& CsvLine::DateText(std::string_view text) {
  // An unset date prints as blanks, dots, dashes, slashes and zeros only.
  bool unset = true;
  for (const char c : text)
    if (c != ' ' && c != '.' && c != '-' && c != '/' && c != '0') unset = false;
  // The 1 in "01.00.0000" is enough to keep the text as it stands.
  return unset ? Text(kCsvNull) : Text(text);
}

std::string CsvLine::Bytes() const { return core::FromUtf8(core::CodeTable::Windows1250, text_) + "\r\n"; }

std::string CsvFileBytes(const std::vector<CsvLine>& lines) {
  std::string bytes;
  for (const CsvLine& line : lines) bytes += line.Bytes();
  return bytes;
}

bool WriteCsvFile(const std::string& path, const std::vector<CsvLine>& lines, std::string* error) {
  const std::string bytes = CsvFileBytes(lines);
  return ::platform::write_file_atomically(
      path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), error);
}

}  // namespace pel::exchange::exports
