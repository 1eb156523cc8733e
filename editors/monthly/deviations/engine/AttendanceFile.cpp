#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <shapefil.h>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/DeviationImport.h"

namespace pel::editors::deviations {
namespace {

constexpr const char* kIds[] = {"Y1a", "OdKod", "DenZa", "DenKo", "Hod", "min", "ZvlDN",
                                "MPrDatum", "Dnu", "OdZkr", "Jmeno", "Y1b", "Y10d"};
enum { cY1a, cOdKod, cDenZa, cDenKo, cHod, cMin, cZvlDN, cMPrDatum, cDnu };
constexpr int kIdCount = static_cast<int>(std::size(kIds));

std::vector<std::string> Split(const std::string& line, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(line);
  while (std::getline(in, part, sep)) parts.push_back(part);
  if (!line.empty() && line.back() == sep) parts.emplace_back();
  return parts;
}

// Trimmed, without leading zeros; an empty field reads "0".
std::string Field(std::string_view text) {
  std::string t = core::TrimSpaces(text);
  const std::size_t nz = t.find_first_not_of('0');
  t = nz == std::string::npos ? std::string() : t.substr(nz);
  return t.empty() ? "0" : t;
}

std::string Columns(const std::string& line, std::size_t from, std::size_t to) {
  if (line.size() < from) return {};
  return line.substr(from - 1, std::min(line.size(), to) - (from - 1));
}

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

TRow NewRow() { return TRow(std::size(kIds)); }

// One line of day marks: runs of "D" are holidays over those days, "d" a
// holiday hour day (881 for the whole shift, else the hours that follow).
bool DayMarks(const std::string& line, TImportGrid& grid, std::vector<TImportLine>& lines) {
  const std::vector<std::string> f = Split(line, ';');
  if (f.empty()) return true;
  const std::string pn = Field(f[0]);
  int run_from = 0;
  const auto close_run = [&](int last) {
    if (run_from == 0) return;
    TRow r = NewRow();
    r[cY1a] = pn, r[cOdKod] = "9", r[cDenZa] = std::to_string(run_from), r[cDenKo] = std::to_string(last);
    grid.push_back(std::move(r));
    run_from = 0;
  };
  for (int day = 1; day <= 31 && day < static_cast<int>(f.size()); ++day) {
    const std::string mark = core::TrimSpaces(f[static_cast<std::size_t>(day)]);
    if (mark == "D") {
      if (run_from == 0) run_from = day;
      continue;
    }
    close_run(day - 1);
    if (mark.empty()) continue;
    if (mark[0] == 'd') {
      const std::string hours = mark.substr(1);
      long long whole = 0;
      std::string value = hours.empty() ? "881" : hours;
      if (!hours.empty() && !WholeNumber(hours, whole) && hours.find_first_not_of("0123456789.,") != std::string::npos) {
        lines.push_back({"Os.čis. " + pn + " chybny údaj struktury importu " + mark, true});
        continue;
      }
      TRow r = NewRow();
      r[cY1a] = pn, r[cOdKod] = "1009", r[cDenKo] = std::to_string(day), r[cHod] = value;
      grid.push_back(std::move(r));
      continue;
    }
    lines.push_back({"Os.čis. " + pn + " chybny údaj struktury importu " + mark, true});
  }
  close_run(std::min(31, static_cast<int>(f.size()) - 1));
  return true;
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
bool ReadDbfRows(std::string path, TImportGrid& grid, std::size_t& records) {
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

// How the rows of a file form are read: hours with minutes or hundredths,
// whole or decimal hours, or rows made from day marks.
struct TFileForm {
  bool hundredths = false;
  bool day_marks = false;
  bool decimal_hours = false;
};

// The text forms: every line a row below the full identifier row. False on
// a read error.
// The lines of a text file, from the code page the attendance systems
// write. False on a read error.
bool ReadFileLines(const std::filesystem::path& p, std::vector<std::string>& text_lines) {
  std::ifstream in(p, std::ios::binary);
  std::string raw;
  while (in && std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    text_lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, raw));
  }
  return !in.bad();
}

bool ReadTextRows(const std::filesystem::path& p, TImportGrid& grid, std::vector<TImportLine>& lines,
                  TFileForm& form, std::size_t& read_count) {
  const std::string ext = Upper(p.extension().string());
  std::vector<std::string> text_lines;
  if (!ReadFileLines(p, text_lines)) return false;
  const std::string stem = Upper(p.filename().string());
  form.hundredths = ext == ".HSV" || ext == ".HXT";
  const bool fixed = ext == ".TXT" || ext == ".HXT";
  form.day_marks = stem.rfind("LDOVOL", 0) == 0 && (ext == ".CSV" || ext == ".HSV");
  // An export with a company heading carries extra fields and dates with a
  // time; it is brought to the plain separated form first.
  if (text_lines.size() >= 2 && text_lines[0].find("Spolecnost;ICO;") != std::string::npos) {
    for (std::string& l : text_lines) {
      std::vector<std::string> f = Split(l, ';');
      std::vector<std::string> kept;
      for (std::size_t i = 0; i < f.size(); ++i)
        if (i != 0 && i != 1 && i != 3 && i != 4) kept.push_back(f[i]);
      for (std::size_t i = 2; i <= 3 && i < kept.size(); ++i)
        kept[i] = kept[i].size() > 6 ? kept[i].substr(0, kept[i].size() - 6) : std::string();
      l.clear();
      for (std::size_t i = 0; i < kept.size(); ++i) l += (i ? ";" : "") + kept[i];
    }
  }
  grid.emplace_back(std::begin(kIds), std::end(kIds));
  for (const std::string& l : text_lines) {
    if (form.day_marks) {
      const std::size_t from = grid.size();
      (void)DayMarks(l, grid, lines);
      for (std::size_t i = from; i < grid.size(); ++i)
        for (int c = cY1a; c <= cDnu; ++c)
          if (grid[i][static_cast<std::size_t>(c)].empty()) grid[i][static_cast<std::size_t>(c)] = "0";
      continue;
    }
    TRow r = NewRow();
    std::string first, last, mark;
    if (fixed) {
      r[cY1a] = Field(Columns(l, 1, 6)), r[cOdKod] = Field(Columns(l, 8, 11));
      first = Columns(l, 13, 14), last = Columns(l, 16, 17);
      r[cHod] = Field(Columns(l, 19, 21)), r[cMin] = Field(Columns(l, 22, 23));
      mark = Columns(l, 25, 27);
    } else {
      const std::vector<std::string> f = Split(l, ';');
      const auto at = [&](std::size_t i) { return i < f.size() ? f[i] : std::string(); };
      r[cY1a] = Field(at(0)), r[cOdKod] = Field(at(1)), first = at(2), last = at(3), r[cHod] = Field(at(4));
      r[cMin] = "0", mark = at(5);
    }
    r[cDenZa] = Field(first), r[cDenKo] = Field(last), r[cDnu] = Field(mark);
    grid.push_back(std::move(r));
  }
  read_count = text_lines.size();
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

// A file that cannot be read is told and ends the import (false).
bool ImportFileUnreadable(const std::string& path, std::vector<TImportLine>& lines) {
  lines.push_back({"Chyba při čtení souboru :" + path, true});
  lines.push_back({"Import ukončen.", false, true, true});
  return false;
}

}  // namespace

bool ReadAttendanceImportFile(const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines,
                              const std::function<std::string(std::string_view)>& convert) {
  grid.clear();
  const std::filesystem::path p(path);
  if (!ImportFileExists(p, lines)) return false;
  const std::string ext = Upper(p.extension().string());
  const bool dbf = ext == ".DBF";
  std::size_t read_count = 0;
  TFileForm form;
  form.decimal_hours = dbf;
  if (dbf) {
    if (!ReadDbfRows(path, grid, read_count)) {
      grid.clear();
      return ImportFileUnreadable(path, lines);
    }
  } else if (!ReadTextRows(p, grid, lines, form, read_count)) {
    return ImportFileUnreadable(path, lines);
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
    // The hours of a day-mark line are already what the screen takes.
    if (!form.day_marks && hod_col >= 0) {
      const std::string hod_text = at(r, hod_col), min_text = min_col < 0 ? "0" : at(r, min_col);
      long long h = 0, m = 0;
      double hours = 0.0;
      bool hours_ok = WholeNumber(min_text, m);
      if (form.decimal_hours) {
        hours_ok = hours_ok && DecimalNumber(hod_text, hours);
      } else {
        hours_ok = hours_ok && WholeNumber(hod_text, h);
        hours = static_cast<double>(h);
      }
      const double total = hours_ok ? hours + static_cast<double>(m) / (form.hundredths ? 100.0 : 60.0) : -1.0;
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

namespace {

// The four fields of a wage-item or deduction line in place of the grid.
enum { fY1a, fCode, fAmount, fFourth };

// Reads a file of four-field lines (personal number, code, amount, the
// fourth field) into the grid under `ids`: ".TXT" in fixed columns 1-6,
// 8-11, 13-19 and 21-24, any other name with the fields separated by ";".
// Then, from the last row up, a row whose personal number is not 1-999999
// is removed, and `check` decides on the others (false removes the row).
bool ReadFourFieldFile(const std::string& path, const std::vector<std::string>& ids, TImportGrid& grid,
                       std::vector<TImportLine>& lines,
                       const std::function<bool(TRow&, const std::string& row, const std::string& number)>& check) {
  grid.clear();
  const std::filesystem::path p(path);
  if (!ImportFileExists(p, lines)) return false;
  std::vector<std::string> text_lines;
  if (!ReadFileLines(p, text_lines)) return ImportFileUnreadable(path, lines);
  lines.push_back({"Načteno " + std::to_string(text_lines.size()) + " položek", false, false});
  grid.push_back(ids);
  const bool fixed = Upper(p.extension().string()) == ".TXT";
  for (const std::string& l : text_lines) {
    TRow r(ids.size());
    if (fixed) {
      r[fY1a] = Field(Columns(l, 1, 6)), r[fCode] = Field(Columns(l, 8, 11));
      r[fAmount] = Field(Columns(l, 13, 19)), r[fFourth] = Field(Columns(l, 21, 24));
    } else {
      const std::vector<std::string> f = Split(l, ';');
      for (std::size_t i = 0; i < 4; ++i) r[i] = Field(i < f.size() ? f[i] : std::string());
    }
    grid.push_back(std::move(r));
  }
  for (std::size_t n = grid.size() - 1; n >= 1; --n) {
    TRow& r = grid[n];
    const std::string row_no = std::to_string(n);
    long long pn = 0;
    if (!WholeNumber(r[fY1a], pn) || pn < 1 || pn > 999999) {
      lines.push_back({"Odstraněna chybná položka osobního čísla " + r[fY1a] + " - řádek : " + row_no, true, false});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    const std::string number = std::to_string(pn);
    lines.push_back({"Načtena data pro zam. oč : " + number, false, false});
    if (!check(r, row_no, number)) {
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    r[fY1a] = number;
  }
  return true;
}

// An amount that is not whole becomes 0, told with the row (the two files'
// lines differ in the blank before the row).
void ZeroAmountUnlessWhole(TRow& r, const std::string& row_part, const std::string& number,
                           std::vector<TImportLine>& lines) {
  long long amount = 0;
  if (WholeNumber(r[fAmount], amount)) return;
  lines.push_back({"Vynulována částka mzdové položky (" + r[fAmount] + row_part + " chybná hodnota pro oč : " + number,
                   true, true});
  r[fAmount] = "0";
}

}  // namespace

bool ReadDeductionImportFile(const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines) {
  static const std::vector<std::string> kDeductionIds = {"Y1a", "DruhS", "KcS", "Verit", "ZkrSr", "Jmeno", "Y1b",
                                                         "Y10d", "", "", "", "", ""};
  return ReadFourFieldFile(path, kDeductionIds, grid, lines,
                           [&lines](TRow& r, const std::string& row_no, const std::string& number) {
                             long long kind = 0;
                             if (!WholeNumber(r[fCode], kind)) kind = 0;
                             if (kind == 0 || kind >= 100) {
                               lines.push_back({"Odstraněna položka importu - řádek : " + row_no + " chybný kód " +
                                                    r[fCode] + " pro oč : " + number,
                                                false, true, true});
                               return false;
                             }
                             if (kind >= 91) {
                               lines.push_back({"Odstraněna položka importu - řádek : " + row_no + " chybný kód: " +
                                                    r[fCode] + " pro oč : " + number,
                                                true, true});
                               return false;
                             }
                             ZeroAmountUnlessWhole(r, ")- řádek : " + row_no, number, lines);
                             return true;
                           });
}

bool ReadWageItemImportFile(const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines) {
  static const std::vector<std::string> kWageItemIds = {"Y1a", "Kod", "KcM", "Obdob", "ZkrMP", "Jmeno", "Y1b",
                                                        "Y10d"};
  return ReadFourFieldFile(path, kWageItemIds, grid, lines,
                           [&lines](TRow& r, const std::string& row_no, const std::string& number) {
                             long long code = 0;
                             if (!WholeNumber(r[fCode], code) || code < 1 || code > 99) {
                               lines.push_back({"Odstraněna položka importu - řádek : " + row_no + " chybný druh " +
                                                    r[fCode] + " pro oč : " + number,
                                                false, true, true});
                               return false;
                             }
                             r[fCode] = std::to_string(code);
                             ZeroAmountUnlessWhole(r, ") - řádek : " + row_no, number, lines);
                             return true;
                           });
}

}  // namespace pel::editors::deviations
