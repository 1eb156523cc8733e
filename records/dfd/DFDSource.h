#pragma once
// The readable sources of the shipped definition files and the writer of the
// binary files made from them at build time.
//
// A source is UTF-8 text, one line per definition, in file order:
//
//   # anything after "#" at the start of a line is a comment
//   file=17                 the definition file number (1-110)
//   name=MzParam.DFD        the file name; must be the program's name of that number
//   base=0                  the base code; must be the program's base of that number
//   P001|Název organizace|Název|0|0|14|71|1||70|0|0|0|0
//
// Columns of a definition line, separated by "|" (blanks around a column are
// ignored):  key | name | short text | group | code byte | type | size |
// position | picture | width | minimum | maximum | help context | secondary.
// Minimum and maximum are written scaled (the value times ten to the type's
// decimals) as stored. The ordinal is the line's place among the
// definitions. A file named *.DTC keeps its names in Kamenický.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "records/dfd/DfdDefinition.h"

namespace pel::records {

// A source that breaks a rule; the text names the line and the rule.
class DfdSourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DfdSourceFile {
  int file_number = 0;
  std::string file_name;
  int base_code = 0;
  std::vector<DfdDefinition> definitions;  // position 1 first
};

// Reads a source text; `origin` names it in error messages.
[[nodiscard]] DfdSourceFile ParseDfdSource(std::string_view text, std::string_view origin);
// The bytes of the binary file: the header block, then one block per definition.
[[nodiscard]] std::vector<std::uint8_t> BuildDfdFileBytes(const DfdSourceFile& source);
// Writes the binary file into the folder under its own name (through a
// temporary file, so a failed write leaves an older file whole); returns its path.
std::filesystem::path WriteDfdFile(const DfdSourceFile& source, const std::filesystem::path& folder);

// The natural width in bytes of a type code's raw value (a text: 0, its size
// is its own); -1 for a code that is not valid.
[[nodiscard]] int DfdTypeWidth(int type_code);

}  // namespace pel::records
