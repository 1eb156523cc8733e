#pragma once
// Personal numbers added to a semicolon file whose lines name employees
// only: every data line whose first field (surname and first name, or the
// other way round, or the start of either) names active employees gets
// ";" and their personal numbers joined by "*"; the header then gets
// ";OsCis". The input is only read, the master file never changed.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/protocol/ExtInfotext.h"

namespace pel::exchange::exports {

// The personal numbers of the active employees whose name starts with the
// text, joined by "*"; empty when none.
using NameToPersonalNumbers = std::function<std::string(std::string_view name)>;

// The fields of a line split at the separator; quotation marks at the start
// and at the end of a field are dropped (all of them, blanks kept); an empty
// line has no field.
[[nodiscard]] std::vector<std::string> SplitCsvLine(std::string_view line, char separator = ';');

// The file's lines (Windows-1250 bytes, as they stand), CR LF or LF ended;
// the line end after the last line makes no further line.
[[nodiscard]] std::vector<std::string> CsvFileLines(std::string_view bytes);

struct CsvCompletion {
  bool ok = false;          // false: "Převod se nezdařil." was said
  bool written = false;     // the output file was written
  int completed_lines = 0;  // data lines that got numbers
  core::TExtInfotext protocol;
};

// The checks of the two names before anything happens (both trimmed of
// blanks and of quotation marks at their ends). The same file under two
// names (a path through another folder, a link) counts as the same file
// and is refused before the output is deleted. An existing output file is
// deleted. Empty text: go on; else the message that stopped it.
[[nodiscard]] std::string PrepareCsvCompletion(std::string& input_path, std::string& output_path);

// The conversion with a finder of names. The output is written whole or
// not at all.
[[nodiscard]] CsvCompletion CompletePersonalNumbers(const std::string& input_path,
                                                    const std::string& output_path,
                                                    const NameToPersonalNumbers& find);
// The same over the master file of the current company period (employees
// not cancelled and below work state 20); "Převod se nezdařil." is shown
// on a failure, the protocol through the protocol viewer.
bool CompletePersonalNumbers(const std::string& input_path, const std::string& output_path);

}  // namespace pel::exchange::exports
