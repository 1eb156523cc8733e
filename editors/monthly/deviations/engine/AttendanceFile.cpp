#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <memory>

#include <shapefil.h>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/DeviationImport.h"
#include "payrolldata/textimport/TextImport.h"

namespace pel::editors::deviations {
namespace textimport = payrolldata::textimport;
namespace {

constexpr const char* kIds[] = {"Y1a", "OdKod", "DenZa", "DenKo", "Hod", "min", "ZvlDN",
                                "MPrDatum", "Dnu", "OdZkr", "Jmeno", "Y1b", "Y10d"};
enum { cY1a, cOdKod, cDenZa, cDenKo, cHod, cMin, cZvlDN, cMPrDatum, cDnu };
constexpr int kIdCount = static_cast<int>(std::size(kIds));

// Trimmed, without leading zeros; an empty field reads "0".
std::string Field(std::string_view text) { return textimport::NormaliseCell(text); }

// A whole number; false for anything else (a sign, a point, letters).
bool WholeNumber(const std::string& t, long long& value) {
  if (t.empty() || t.size() > 12 || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
    return false;
  value = std::stoll(t);
  return true;
}

// Whole or decimal hours ("2", "2.50", "2,5"); false for anything else.
bool DecimalNumber(const std::string& t, double& value) {
  std::string d = t;
  std::replace(d.begin(), d.end(), ',', '.');
  if (d.empty() || d.size() > 15 || d.find_first_not_of("0123456789.") != std::string::npos ||
      std::count(d.begin(), d.end(), '.') > 1 || d == ".")
    return false;
  const auto res = std::from_chars(d.data(), d.data() + d.size(), value);
  return res.ec == std::errc() && res.ptr == d.data() + d.size();
}

std::string Upper(std::string t) {
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return t;
}

using TRow = std::vector<std::string>;

// The engine's protocol lines in the form the screens' protocol takes.
void AppendProtocol(const core::TExtInfotext& protocol, std::vector<TImportLine>& lines) {
  for (const core::TInfoDruh& l : protocol.Lines()) {
    const bool error = l.Kind == core::kLineError || l.Kind == core::kLineErrorEmphasised;
    const bool bold = l.Kind == core::kLineErrorEmphasised || l.Kind == core::kLineInfoEmphasised ||
                      l.Kind == core::kLineHeading;
    lines.push_back({l.Text, error, bold, l.Kind == core::kLineInfoEmphasised});
  }
}

// Shapelib reports through hooks that carry no pointer of their own; the
// file being read and its messages live here for the one read running on
// this thread.
thread_local std::string* t_dbf_path = nullptr;
thread_local std::string* t_dbf_error = nullptr;
thread_local SAFile (*t_default_open)(const char*, const char*) = nullptr;

// Shapelib looks for "<stem>.dbf" or "<stem>.DBF" only; the file chosen is
// opened whatever the case of its extension.
SAFile OpenChosenFile(const char* name, const char* access) {
  const std::string ext = Upper(std::filesystem::path(name).extension().string());
  return t_default_open(ext == ".DBF" && t_dbf_path ? t_dbf_path->c_str() : name, access);
}

void CollectDbfError(const char* message) {
  if (t_dbf_error == nullptr) return;
  if (!t_dbf_error->empty()) *t_dbf_error += "; ";
  *t_dbf_error += message;
}

// The fields named by a column identifier (compared without regard to
// case) become the grid's columns in the file's order; other fields are not
// read. A file without the identifiers the screen needs is refused by the
// screen, not here. Numeric identifiers are read as the text form reads
// them; hours may carry decimals. Deleted records are skipped. False when
// the header or a record cannot be read: a half-read file imports nothing.
// A header that claims more records than the file's size holds is refused
// with `refusal` before a single record is read: the count comes from the
// file and sizes nothing until checked.
bool ReadDbfRows(std::string path, TImportGrid& grid, std::size_t& records, std::string& refusal) {
  std::string error;
  t_dbf_path = &path, t_dbf_error = &error;
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  t_default_open = hooks.FOpen;
  hooks.FOpen = OpenChosenFile;
  hooks.Error = CollectDbfError;
  struct Reset {
    ~Reset() { t_dbf_path = nullptr, t_dbf_error = nullptr; }
  } reset;
  const std::unique_ptr<DBFInfo, void (*)(DBFHandle)> dbf(DBFOpenLL(path.c_str(), "rb", &hooks), DBFClose);
  if (!dbf || !error.empty()) return false;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return false;
  const std::uintmax_t header_length = static_cast<std::uintmax_t>(std::max(dbf->nHeaderLength, 0));
  const std::uintmax_t record_length = static_cast<std::uintmax_t>(std::max(dbf->nRecordLength, 1));
  const std::uintmax_t room = size > header_length ? (size - header_length) / record_length : 0;
  if (dbf->nRecords < 0 || static_cast<std::uintmax_t>(dbf->nRecords) > room) {
    refusal = "Soubor :" + path + " je poškozen - hlavička udává " + std::to_string(dbf->nRecords) +
              " vět, soubor jich pojme " + std::to_string(room) + ".";
    return false;
  }
  std::vector<std::pair<int, int>> fields;  // field, identifier
  std::vector<std::string> header;
  for (int f = 0; f < DBFGetFieldCount(dbf.get()); ++f) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    (void)DBFGetFieldInfo(dbf.get(), f, name, nullptr, nullptr);
    for (int id = 0; id < kIdCount; ++id) {
      if (Upper(name) != Upper(kIds[id])) continue;
      if (std::none_of(fields.begin(), fields.end(), [&](const auto& p) { return p.second == id; })) {
        fields.emplace_back(f, id);
        header.emplace_back(kIds[id]);
      }
      break;
    }
  }
  const auto has = [&](int id) { return std::any_of(fields.begin(), fields.end(), [&](const auto& p) { return p.second == id; }); };
  // The last day is what the screen's Den(Datum) column shows.
  if (has(cDenKo) && !has(cMPrDatum)) header.emplace_back(kIds[cMPrDatum]);
  grid.clear();
  grid.push_back(header);
  records = 0;
  for (int rec = 0; rec < DBFGetRecordCount(dbf.get()); ++rec) {
    if (DBFIsRecordDeleted(dbf.get(), rec)) continue;
    TRow row(header.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
      const char* raw = DBFReadStringAttribute(dbf.get(), rec, fields[i].first);
      if (raw == nullptr || !error.empty()) {
        grid.clear();
        return false;
      }
      const std::string value = core::ToUtf8(core::CodeTable::Windows1250, raw);
      const int id = fields[i].second;
      row[i] = id == cHod ? core::TrimSpaces(value) : id <= cDnu ? Field(value) : core::TrimSpaces(value);
      if (id == cHod && row[i].empty()) row[i] = "0";
    }
    grid.push_back(std::move(row));
    ++records;
  }
  return true;
}

// A missing file is told and ends the import.
bool ImportFileExists(const std::filesystem::path& p, std::vector<TImportLine>& lines) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(p, ec)) return true;
  lines.push_back({"Soubor :" + p.string() + " neexistuje.", true});
  lines.push_back({"Import ukončen.", false, true, true});
  return false;
}

// A file refused is told and ends the import (false).
bool RefuseImportFile(const std::string& why, std::vector<TImportLine>& lines) {
  lines.push_back({why, true});
  lines.push_back({"Import ukončen.", false, true, true});
  return false;
}

}  // namespace

bool ReadAttendanceImportFile(const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines,
                              const std::function<std::string(std::string_view)>& convert) {
  grid.clear();
  const std::filesystem::path p(path);
  if (Upper(p.extension().string()) != ".DBF") {
    core::TExtInfotext protocol;
    const bool read = textimport::ImportAttendanceFile(path, grid, protocol, convert);
    AppendProtocol(protocol, lines);
    if (!read) grid.clear();
    return read;
  }
  if (!ImportFileExists(p, lines)) return false;
  std::size_t read_count = 0;
  std::string refusal;
  if (!ReadDbfRows(path, grid, read_count, refusal)) {
    grid.clear();
    return RefuseImportFile(refusal.empty() ? "Chyba při čtení souboru :" + path : refusal, lines);
  }
  lines.push_back({"Načteno " + std::to_string(read_count) + " položek", false, false});
  // The columns by identifier: a file of its own fields may lack some, and
  // a file without a personal number or a code is refused by the screen.
  const auto column = [&](int id) {
    const auto it = std::find(grid[0].begin(), grid[0].end(), kIds[id]);
    return it == grid[0].end() ? -1 : static_cast<int>(it - grid[0].begin());
  };
  const int pn_col = column(cY1a), code_col = column(cOdKod), hod_col = column(cHod), min_col = column(cMin),
            last_col = column(cDenKo), day_col = column(cMPrDatum);
  if (pn_col < 0 || code_col < 0) return true;
  const auto at = [](TRow& r, int c) -> std::string& { return r[static_cast<std::size_t>(c)]; };
  for (std::size_t n = grid.size() - 1; n >= 1; --n) {
    TRow& r = grid[n];
    const std::string row_no = std::to_string(n);
    long long pn = 0;
    if (!WholeNumber(at(r, pn_col), pn) || pn < 1 || pn > 999999) {
      lines.push_back(
          {"Odstraněna chybná položka osobního čísla " + at(r, pn_col) + " - řádek : " + row_no, true, false});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    lines.push_back({"Načtena data pro zam. oč : " + std::to_string(pn), false, false});
    const std::string trimmed = core::TrimSpaces(at(r, code_col));
    const std::string code = convert ? convert(trimmed) : trimmed;
    long long c = 0;
    if (!WholeNumber(code, c) || c < 1 || c > 9999) {
      lines.push_back({"Odstraněna položka importu - řádek : " + row_no + " chybný kód " + code + " pro os.č. : " +
                           std::to_string(pn),
                       true, false});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    at(r, pn_col) = std::to_string(pn);
    at(r, code_col) = std::to_string(c);
    // A DBF field holds decimal hours, the minutes beside them.
    if (hod_col >= 0) {
      const std::string hod_text = at(r, hod_col), min_text = min_col < 0 ? "0" : at(r, min_col);
      long long m = 0;
      double hours = 0.0;
      const bool hours_ok = WholeNumber(min_text, m) && DecimalNumber(hod_text, hours);
      const double total = hours_ok ? hours + static_cast<double>(m) / 60.0 : -1.0;
      // Always with a point, whatever the process locale says.
      char digits[32];
      const auto res = std::to_chars(digits, digits + sizeof digits, total < 0 ? 0.0 : total,
                                     std::chars_format::fixed, 2);
      const std::string buf(digits, res.ptr);
      // Compared as written: 999.996 hours would read 1000.00.
      if (!hours_ok || total >= 999.995) {
        lines.push_back({"Odstraněna položka importu - řádek : " + row_no + " chybné hodiny " +
                             (hours_ok ? std::string(buf) : hod_text + ":" + min_text) + " (max. 999.99) pro oč : " +
                             std::to_string(pn),
                         true, false});
        grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
        continue;
      }
      at(r, hod_col) = buf;
      if (min_col >= 0) at(r, min_col) = "0";
    }
    if (last_col >= 0 && day_col >= 0) at(r, day_col) = at(r, last_col);
  }
  return true;
}

// The deduction and wage-item files are the text import engine's; the
// deduction screen's grid keeps its thirteen columns.
bool ReadDeductionImportFile(const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines) {
  core::TExtInfotext protocol;
  const bool read = textimport::ImportDeductionsFile(path, grid, protocol);
  AppendProtocol(protocol, lines);
  if (!read) grid.clear();
  for (auto& row : grid) row.resize(13);
  return read;
}

bool ReadWageItemImportFile(const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines) {
  core::TExtInfotext protocol;
  const bool read = textimport::ImportWageItemsFile(path, grid, protocol);
  AppendProtocol(protocol, lines);
  if (!read) grid.clear();
  return read;
}

}  // namespace pel::editors::deviations
