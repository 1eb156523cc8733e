#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/DeviationImport.h"

namespace pel::editors::deviations {
namespace {

constexpr const char* kIds[] = {"Y1a", "OdKod", "DenZa", "DenKo", "Hod", "min", "ZvlDN",
                                "MPrDatum", "Dnu", "OdZkr", "Jmeno", "Y1b", "Y10d"};
enum { cY1a, cOdKod, cDenZa, cDenKo, cHod, cMin, cZvlDN, cMPrDatum, cDnu };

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

}  // namespace

bool ReadAttendanceImportFile(const std::string& path, TImportGrid& grid, std::vector<TImportLine>& lines,
                              const std::function<std::string(std::string_view)>& convert) {
  grid.clear();
  const std::filesystem::path p(path);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(p, ec)) {
    lines.push_back({"Soubor :" + path + " neexistuje.", true});
    lines.push_back({"Import ukončen.", false, true, true});
    return false;
  }
  std::ifstream in(p, std::ios::binary);
  std::vector<std::string> text_lines;
  std::string raw;
  while (in && std::getline(in, raw)) {
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    text_lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, raw));
  }
  if (in.bad()) {
    lines.push_back({"Chyba při čtení souboru :" + path, true});
    lines.push_back({"Import ukončen.", false, true, true});
    return false;
  }
  const std::string ext = Upper(p.extension().string());
  const std::string stem = Upper(p.filename().string());
  const bool hundredths = ext == ".HSV" || ext == ".HXT";
  const bool fixed = ext == ".TXT" || ext == ".HXT";
  const bool day_marks = stem.rfind("LDOVOL", 0) == 0 && (ext == ".CSV" || ext == ".HSV");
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
    if (day_marks) {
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
  lines.push_back({"Načteno " + std::to_string(text_lines.size()) + " položek", false, false});
  for (std::size_t n = grid.size() - 1; n >= 1; --n) {
    TRow& r = grid[n];
    const std::string row_no = std::to_string(n);
    long long pn = 0;
    if (!WholeNumber(r[cY1a], pn) || pn < 1 || pn > 999999) {
      lines.push_back({"Odstraněna chybná položka osobního čísla " + r[cY1a] + " - řádek : " + row_no, true, false});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    lines.push_back({"Načtena data pro zam. oč : " + std::to_string(pn), false, false});
    const std::string code = convert ? convert(core::TrimSpaces(r[cOdKod])) : core::TrimSpaces(r[cOdKod]);
    long long c = 0;
    if (!WholeNumber(code, c) || c < 1 || c > 9999) {
      lines.push_back({"Odstraněna položka importu - řádek : " + row_no + " chybný kód " + code + " pro os.č. : " +
                           std::to_string(pn),
                       true, false});
      grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
      continue;
    }
    r[cY1a] = std::to_string(pn);
    r[cOdKod] = std::to_string(c);
    // The hours of a day-mark line are already what the screen takes.
    if (!day_marks) {
      long long h = 0, m = 0;
      const bool hours_ok = WholeNumber(r[cHod], h) && WholeNumber(r[cMin], m);
      const double total = hours_ok ? static_cast<double>(h) + static_cast<double>(m) / (hundredths ? 100.0 : 60.0)
                                    : -1.0;
      // Always with a point, whatever the process locale says.
      char digits[32];
      const auto res = std::to_chars(digits, digits + sizeof digits, total < 0 ? 0.0 : total,
                                     std::chars_format::fixed, 2);
      const std::string buf(digits, res.ptr);
      if (!hours_ok || total >= 1000.0) {
        lines.push_back({"Odstraněna položka importu - řádek : " + row_no + " chybné hodiny " +
                             (hours_ok ? std::string(buf) : r[cHod] + ":" + r[cMin]) + " (max. 999.99) pro oč : " +
                             std::to_string(pn),
                         true, false});
        grid.erase(grid.begin() + static_cast<std::ptrdiff_t>(n));
        continue;
      }
      r[cHod] = buf;
      r[cMin] = "0";
    }
    r[cMPrDatum] = r[cDenKo];
  }
  return true;
}

}  // namespace pel::editors::deviations
