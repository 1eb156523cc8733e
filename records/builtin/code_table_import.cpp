/*
 * Reads the imported table files into rows of text columns. A table's id picks the file name and
 * separator from one fixed list, and the file is looked for in a folder kept for the whole
 * process. Nothing is cached: LoadCodeTable opens the file anew on each call, so a table replaced
 * on disk shows at the next one.
 */
#include "records/builtin/code_table_import.h"

#include <fstream>

namespace pel::records {
namespace {

std::string& table_folder() {
  static std::string folder;
  return folder;
}

const std::vector<CodeTableSpec>& specs() {
  static const std::vector<CodeTableSpec> s = {
      {CodeTableId::Occupations, "CZISCO.TAB", {"CHODNOTA", "TEXT"}},
      {CodeTableId::Activities, "CZNACE.TAB", {"CHODNOTA", "TEXT"}},
      {CodeTableId::Districts, "LAU1.TAB", {"CHODNOTA", "TEXT"}},
      {CodeTableId::CsszStates, "CSSZSTAT.TAB", {"KOD", "ISO", "NAZEV"}},
      {CodeTableId::TaxWorkplaces, "FUPRAC.TAB", {"KOD", "NAZEV"}},
      {CodeTableId::TaxFormCodes, "FUKODY.TAB", {"KOD", "CISLO"}},
      {CodeTableId::Municipalities, "ZUJ.TAB", {"CHODNOTA", "TEXT", "OKRES", "KODOKRES"}},
      {CodeTableId::SchoolStaff, "JKP.TAB", {"KOD", "NAZEV"}},
      {CodeTableId::PostOffices, "PSCZKRAT.TXT", {"PSC", "ZKRATKA"}, ';'},
  };
  return s;
}

}  // namespace

const CodeTableSpec& CodeTableSpecOf(CodeTableId id) {
  for (const auto& s : specs())
    if (s.id == id) return s;
  return specs().front();
}

void SetCodeTableFolder(std::string folder) {
  // An empty folder stays empty because LoadCodeTable takes that as not set; with a slash added it
  // would read from the root.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  table_folder() = std::move(folder);
}
const std::string& CodeTableFolder() { return table_folder(); }

CodeTableRows LoadCodeTable(CodeTableId id) {
  CodeTableRows rows;
  if (table_folder().empty()) return rows;
  const CodeTableSpec& spec = CodeTableSpecOf(id);
  std::ifstream in(table_folder() + spec.file_name, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // A file placed by hand may end its lines the Windows way.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> cols;
    std::string cur;
    for (char c : line) {
      if (c == spec.separator) {
        cols.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    // The last column has no separator after it, so a line with one tab gives two columns and a
    // blank line gives one empty column.
    cols.push_back(cur);
    rows.push_back(std::move(cols));
  }
  return rows;
}

}  // namespace pel::records
