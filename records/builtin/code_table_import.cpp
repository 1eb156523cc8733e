#include "records/builtin/code_table_import.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/files/shared_file.h"

namespace pel::records {
using core::SameTrimmedText;
using core::TrimSpaces;
namespace {

std::string& table_folder() {
  static std::string folder;
  return folder;
}

const std::vector<CodeTableSpec>& specs() {
  static const std::vector<CodeTableSpec> s = {
      {CodeTableId::Occupations, "CZISCO.TAB", {"CHODNOTA", "TEXT"}, {3, 4, 5}},
      {CodeTableId::Activities, "CZNACE.TAB", {"CHODNOTA", "TEXT"}, {}},
      {CodeTableId::Districts, "LAU1.TAB", {"CHODNOTA", "TEXT"}, {}},
      {CodeTableId::CsszStates, "CSSZSTAT.TAB", {"KOD", "ISO", "NAZEV"}, {3}},
      {CodeTableId::TaxWorkplaces, "FUPRAC.TAB", {"KOD", "NAZEV"}, {4}},
      {CodeTableId::TaxFormCodes, "FUKODY.TAB", {"KOD", "CISLO"}, {4}},
      {CodeTableId::Municipalities, "ZUJ.TAB", {"CHODNOTA", "TEXT", "OKRES", "KODOKRES"}, {6}},
      {CodeTableId::SchoolStaff, "JKP.TAB", {"KOD", "NAZEV"}, {3, 4, 5}},
  };
  return s;
}

std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// One CSV line into fields; false for an unclosed quote.
bool split_csv(const std::string& line, char sep, std::vector<std::string>& fields) {
  fields.clear();
  std::string cur;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cur += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cur += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == sep) {
      fields.push_back(TrimSpaces(cur));
      cur.clear();
    } else {
      cur += c;
    }
  }
  fields.push_back(TrimSpaces(cur));
  return !quoted;
}

bool valid_utf8(const std::string& s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

bool code_ok(const std::string& code, const CodeTableSpec& spec) {
  if (code.empty()) return false;
  if (spec.code_digit_lengths.empty()) return code.find('\t') == std::string::npos;
  if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  return std::find(spec.code_digit_lengths.begin(), spec.code_digit_lengths.end(), code.size()) !=
         spec.code_digit_lengths.end();
}

}  // namespace

const CodeTableSpec& CodeTableSpecOf(CodeTableId id) {
  for (const auto& s : specs())
    if (s.id == id) return s;
  return specs().front();
}

void SetCodeTableFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  table_folder() = std::move(folder);
}
const std::string& CodeTableFolder() { return table_folder(); }

CodeTableRows LoadCodeTable(CodeTableId id) {
  CodeTableRows rows;
  if (table_folder().empty()) return rows;
  std::ifstream in(table_folder() + CodeTableSpecOf(id).file_name, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cols;
    std::string cur;
    for (char c : line) {
      if (c == '\t') {
        cols.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    cols.push_back(cur);
    rows.push_back(std::move(cols));
  }
  return rows;
}

bool ImportCodeTableCsv(CodeTableId id, const std::string& csv_path, std::string& error) {
  const CodeTableSpec& spec = CodeTableSpecOf(id);
  error.clear();
  if (table_folder().empty()) {
    error = "Není nastaven adresář číselníků";
    return false;
  }
  std::ifstream in(csv_path, std::ios::binary);
  if (!in) {
    error = "Soubor " + csv_path + " nelze číst";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  std::string text = all.str();
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  if (!valid_utf8(text)) text = core::ToUtf8(core::CodeTable::Windows1250, text);

  std::vector<std::string> lines;
  {
    std::istringstream s(text);
    std::string line;
    while (std::getline(s, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
  }
  while (!lines.empty() && TrimSpaces(lines.back()).empty()) lines.pop_back();
  if (lines.empty()) {
    error = "Soubor " + csv_path + " je prázdný";
    return false;
  }
  const char sep = std::count(lines[0].begin(), lines[0].end(), ';') >
                           std::count(lines[0].begin(), lines[0].end(), ',')
                       ? ';'
                       : ',';
  std::vector<std::string> header;
  if (!split_csv(lines[0], sep, header)) {
    error = "Chybná hlavička souboru " + csv_path;
    return false;
  }
  std::vector<std::size_t> wanted;
  for (const std::string& name : spec.csv_columns) {
    const auto it = std::find_if(header.begin(), header.end(), [&](const std::string& h) {
      return upper_ascii(h) == upper_ascii(name);
    });
    if (it == header.end()) {
      error = "V souboru " + csv_path + " chybí sloupec " + name;
      return false;
    }
    wanted.push_back(static_cast<std::size_t>(it - header.begin()));
  }
  std::string out;
  std::set<std::string> codes;
  std::vector<std::string> fields;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const std::string where = "Řádek " + std::to_string(n + 1) + " souboru " + csv_path;
    if (TrimSpaces(lines[n]).empty()) continue;
    if (!split_csv(lines[n], sep, fields) || fields.size() != header.size()) {
      error = where + " nemá " + std::to_string(header.size()) + " polí";
      return false;
    }
    std::string row;
    for (std::size_t k = 0; k < wanted.size(); ++k) {
      const std::string& v = fields[wanted[k]];
      if (v.find('\t') != std::string::npos) {
        error = where + " obsahuje tabulátor";
        return false;
      }
      row += (k ? "\t" : "") + v;
    }
    const std::string& code = fields[wanted[0]];
    if (!code_ok(code, spec)) {
      error = where + ": chybný kód \"" + code + "\"";
      return false;
    }
    if (!codes.insert(code).second) {
      error = where + ": kód \"" + code + "\" je uveden dvakrát";
      return false;
    }
    out += row + "\n";
  }
  if (codes.empty()) {
    error = "Soubor " + csv_path + " neobsahuje žádné řádky";
    return false;
  }
  std::string why;
  if (!platform::write_file_atomically(table_folder() + spec.file_name,
                                       std::vector<std::uint8_t>(out.begin(), out.end()), &why)) {
    error = "Číselník nelze zapsat: " + why;
    return false;
  }
  return true;
}

}  // namespace pel::records
