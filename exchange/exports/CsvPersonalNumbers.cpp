/*
 * Appends personal numbers to the lines of a semicolon file by looking up each line's first field.
 * The names are first prepared and checked, then the conversion reads the whole input, changes its
 * lines in memory and writes them in one go. The conversion takes its lookup as a function, so it
 * does not depend on the master file; the two-argument form supplies that lookup and shows the
 * protocol. Lines stay in Windows-1250 throughout, and only the name is converted for the search.
 */
#include "exchange/exports/CsvPersonalNumbers.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "core/codepages/code_pages.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "platform/files/shared_file.h"

namespace pel::exchange::exports {

namespace fs = std::filesystem;

namespace {

std::string StripQuotes(std::string_view text) {
  // The two ends never cross: for a text of quotation marks alone, first runs up to last, the
  // second loop does not start and the result is empty.
  std::size_t first = 0, last = text.size();
  while (first < last && text[first] == '"') ++first;
  while (last > first && text[last - 1] == '"') --last;
  return std::string(text.substr(first, last - first));
}

std::string TrimName(std::string_view name) { return StripQuotes(core::TrimSpaces(name)); }

// Compares in three steps, because equivalent() needs files that exist. If either is missing, as
// an output not yet written may be, the resolved paths are compared instead, which still matches
// "a/../x.csv" with "x.csv". A path that cannot be resolved counts as different.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  if (fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec) && !ec) return true;
  const fs::path ca = fs::weakly_canonical(a, ec);
  if (ec) return false;
  const fs::path cb = fs::weakly_canonical(b, ec);
  return !ec && ca == cb;
}

}  // namespace

std::vector<std::string> SplitCsvLine(std::string_view line, char separator) {
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  // With the separator appended every field ends in one, so "a;" holds "a"
  // and an empty last field.
  const std::string text = std::string(line) + separator;
  std::size_t start = 0;
  while (start < text.size()) {
    // The appended separator means find always succeeds here. "a;;b" becomes "a;;b;" and gives
    // "a", an empty field and "b".
    const std::size_t end = text.find(separator, start);
    fields.push_back(StripQuotes(std::string_view(text).substr(start, end - start)));
    start = end + 1;
  }
  return fields;
}

std::vector<std::string> CsvFileLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a line end runs to the end of the bytes; start then becomes size + 1 and
    // the loop stops. "a\r\nb" and "a\r\nb\r\n" both give "a" and "b".
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

std::string PrepareCsvCompletion(std::string& input_path, std::string& output_path) {
  input_path = TrimName(input_path);
  output_path = TrimName(output_path);
  // Must stay ahead of the removal below, which would otherwise delete the input itself.
  if (SameFile(input_path, output_path)) return "Vstupní a výstupní soubor je stejný. Převod přerušen.";
  std::error_code ec;
  if (fs::exists(output_path, ec)) {
    if (!fs::remove(output_path, ec) || ec) return "Výstupní soubor nelze přepsat. Převod přerušen.";
  }
  if (!fs::is_regular_file(input_path, ec)) return "Soubor " + input_path + " nelze načíst.Převod přerušen.";
  return {};
}

CsvCompletion CompletePersonalNumbers(const std::string& input_path, const std::string& output_path,
                                      const NameToPersonalNumbers& find) {
  CsvCompletion run;
  core::TExtInfotext& p = run.protocol;
  p.AddLine("Zahájeno načtítání údajů do sloupce", core::kLineHeading);
  p.AddLine("******************************", core::kLinePlain);
  p.AddLine("Soubor : " + input_path, core::kLinePlain);
  std::ifstream in(input_path, std::ios::binary);
  // Returns with ok still false, which makes the caller that shows the protocol add its error
  // message.
  if (!in) return run;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return run;
  std::vector<std::string> lines = CsvFileLines(bytes);
  if (lines.size() < 2) {
    p.AddLine("Data nenalezena.", core::kLineErrorEmphasised);
    p.AddLine("Převod se nezdařil", core::kLineInfoEmphasised);
    // ok is true although nothing was written: the protocol already tells of the failure, and
    // false would bring up a further message box. Use written to learn whether there is an output
    // file.
    run.ok = true;
    return run;
  }
  // The header is not counted, so a file of 5 lines reports 4; blank lines are included although
  // the loop skips them.
  p.AddLine("Hledáno " + std::to_string(lines.size() - 1) + " položek.", core::kLineInfoEmphasised);
  if (SplitCsvLine(lines[0]).empty()) {
    p.AddLine("Chybná struktura importního souboru.", core::kLineErrorEmphasised);
    p.AddLine("Převod se nezdařil", core::kLineInfoEmphasised);
    run.ok = true;
    return run;
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = SplitCsvLine(lines[i]);
    if (fields.empty()) continue;
    // The finder gets UTF-8, while the line itself is left in its original bytes and only has text
    // appended.
    const std::string name = core::ToUtf8(core::CodeTable::Windows1250, fields[0]);
    const std::string numbers = find(name);
    if (numbers.empty()) continue;
    // With the numbers "12*57" the line "A;B" becomes "A;B;12*57". A line without a match is
    // written with its fields unchanged.
    lines[i] += ";" + numbers;
    ++run.completed_lines;
  }
  // With no match at all the header stays as it was, yet the output file is still written. Every
  // line ends in CR LF there, even if the input used LF alone.
  if (run.completed_lines > 0) lines[0] += ";OsCis";
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  if (!::platform::write_file_atomically(
          output_path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(out.data()), out.size())))
    return run;
  run.written = true;
  run.ok = true;
  p.AddLine("Převod do souboru " + output_path + " ukončen.", core::kLineInfoEmphasised);
  return run;
}

bool CompletePersonalNumbers(const std::string& input_path, const std::string& output_path) {
  CsvCompletion run;
  try {
    master::TExtObjectListKmen employees;
    if (employees.Load({}) != core::LoadResult::Loaded) throw std::runtime_error("master file");
    // The assignment happens only when the conversion returns. If loading or converting throws,
    // run keeps its initial state, so the viewer gets a protocol without any of the lines gathered
    // so far.
    run = CompletePersonalNumbers(input_path, output_path, [&](std::string_view name) {
      return employees.PersonalNumbersByNamePrefix(name);
    });
  } catch (const std::exception&) {
    run.ok = false;
  }
  core::TProtocolWindowSettings settings;
  (void)core::ProtocolViewer().ShowProtocol(run.protocol, settings);
  if (!run.ok) (void)core::InformOk("Chyba", "Převod se nezdařil.");
  return run.ok;
}

}  // namespace pel::exchange::exports
