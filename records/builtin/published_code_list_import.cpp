/*
 * Turns a publisher's CSV file into the table file that LoadCodeTable reads. ReadSource gives
 * UTF-8 lines, Table splits them and finds columns by their header names, one of three readers
 * checks and reshapes the rows, and the result is written in one step at the end. These steps give
 * up by throwing Failure, which the import turns into the user's message, so nothing is written
 * once a check has failed. The readers put their columns in the order of the list's CodeTableSpec,
 * and dates are kept as YYYY-MM-DD text so that they compare as strings.
 */
#include "records/builtin/published_code_list_import.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "core/text/utf8.h"
#include "platform/files/shared_file.h"
#include "records/dfd/cp_text.h"

namespace pel::records {
namespace {

using Row = std::vector<std::string>;

// The name doubles as the mark of a list that can be imported: IsImportedFromPublisher takes an
// empty name as no. A list added here is read by ReadClassification unless ImportPublishedCodeList
// picks another reader for it.
const char* ListName(CodeTableId id) {
  switch (id) {
    case CodeTableId::Occupations: return "Klasifikace zaměstnání (CZ-ISCO)";
    case CodeTableId::Activities: return "Klasifikace ekonomických činností (CZ-NACE)";
    case CodeTableId::Districts: return "Okresy (LAU 1)";
    case CodeTableId::Municipalities: return "Obce (ZÚJ)";
    case CodeTableId::PostOffices: return "Zkratky pošt podle PSČ";
    default: return "";
  }
}

// Who publishes the list, as the messages name it.
const char* PublisherOf(CodeTableId id) { return id == CodeTableId::PostOffices ? "Česká pošta" : "ČSÚ"; }

// The file inside the archive the publisher hands out: Česká pošta packs its
// list of postal codes with their delivering post offices in db_pcobc.zip.
const char* ArchiveEntryOf(CodeTableId id) { return id == CodeTableId::PostOffices ? "zv_pcobc.csv" : ""; }

struct Failure {
  std::string text;
};

bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The leading byte tells the length of the sequence, 0 meaning a byte that cannot start one.
    // The "š" of Windows-1250, 0x9A, gives 0 and marks the file as not UTF-8, while the UTF-8 form
    // 0xC5 0xA1 gives 2 and its second byte passes the test for the top bits 10.
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

std::string AsciiLower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One line split at the separator; quoted fields may hold the separator and
// doubled quotes. Nothing when a quote stays open.
std::optional<Row> SplitLine(std::string_view line, char sep) {
  Row out;
  std::string cur;
  bool quoted = false;
  bool was_quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"') {
        if (i + 1 < line.size() && line[i + 1] == '"') {
          cur += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else {
        cur += c;
      }
    } else if (c == '"' && Trim(cur).empty()) {
      // A quote opens a field only when nothing but blanks came before it in that field; elsewhere
      // it is kept as an ordinary character. The blanks before it are dropped.
      quoted = true;
      was_quoted = true;
      cur.clear();
    } else if (c == sep) {
      out.push_back(was_quoted ? cur : Trim(cur));
      cur.clear();
      was_quoted = false;
    } else {
      cur += c;
    }
  }
  if (quoted) return std::nullopt;
  // The last field has no separator after it, so "a;b;" gives three fields, the third empty.
  out.push_back(was_quoted ? cur : Trim(cur));
  return out;
}

// The separator of the header line: a semicolon when the line has one
// outside quotes, a comma otherwise.
char SeparatorOf(std::string_view header) {
  bool quoted = false;
  for (char c : header) {
    if (c == '"') quoted = !quoted;
    if (!quoted && c == ';') return ';';
  }
  return ',';
}

// "31.12.2009" or "2009-12-31" as YYYY-MM-DD; empty for anything else.
std::string IsoDate(const std::string& text) {
  const std::string t = Trim(text);
  if (t.size() == 10 && t[4] == '-' && t[7] == '-') return t;
  int d = 0;
  int m = 0;
  int y = 0;
  char tail = 0;
  // The fourth conversion catches anything after the year: it makes the count 4 and the text is
  // refused. "1.3.2020" gives 3 and becomes "2020-03-01". The bound on the year keeps the result
  // at ten characters, which fit the buffer.
  if (std::sscanf(t.c_str(), "%d.%d.%d%c", &d, &m, &y, &tail) == 3 && d > 0 && d <= 31 && m > 0 && m <= 12 &&
      y > 0 && y <= 9999) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
  }
  return {};
}

// A text as a table file holds it: one line, no tab.
std::string CellText(const std::string& text) {
  // LoadCodeTable splits at every separator and knows no quoting, so a tab left in a text would
  // shift the columns after it and a line break would start a new row.
  std::string out = Trim(text);
  for (char& c : out)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return out;
}

struct Source {
  std::string name;  // the file's name, as messages give it
  std::vector<std::string> lines;
};

// The file as published; an archive gives its list's entry, and the
// messages name both.
Source ReadSource(const std::string& path, const char* archive_entry) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure{"Soubor " + path + " nelze otevřít."};
  std::stringstream ss;
  ss << in.rdbuf();
  std::string bytes = ss.str();
  Source s;
  s.name = std::filesystem::path(path).filename().string();
  // The archive is opened only for a list that has an entry name, and only when the file begins
  // with the signature of a ZIP file; the same list may thus be given as the bare CSV file.
  if (archive_entry[0] != '\0' && bytes.rfind("PK\x03\x04", 0) == 0) {
    try {
      const std::vector<std::uint8_t> entry = core::TKovraUnZipper(path).read_entry(archive_entry, false);
      bytes.assign(entry.begin(), entry.end());
    } catch (const core::FileOperationError&) {
      throw Failure{"Archiv " + s.name + " neobsahuje čitelný soubor " + archive_entry + "."};
    }
    s.name += std::string(" (") + archive_entry + ")";
  }
  // The byte order mark would otherwise stick to the first column's name, and Column would not
  // find it.
  if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
  // The publishers' older exports, and Česká pošta's lists still, are in
  // Windows-1250.
  if (!IsValidUtf8(bytes)) bytes = Cp1250ToUtf8(bytes);
  std::string line;
  std::istringstream lines(bytes);
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    s.lines.push_back(line);
  }
  while (!s.lines.empty() && Trim(s.lines.back()).empty()) s.lines.pop_back();
  // Table reads lines[0] as the header without looking, so at least one line must be left. Blank
  // lines at the end are gone by now, which makes a file of blank lines count as empty.
  if (s.lines.empty()) throw Failure{"Soubor " + s.name + " je prázdný."};
  return s;
}

// The header and data lines of one Source, split with the separator found in the header. It keeps
// a reference to the Source and the publisher's pointer, so both must outlive it.
class Table {
 public:
  Table(const Source& src, const char* publisher) : src_(src), publisher_(publisher) {
    sep_ = SeparatorOf(src.lines[0]);
    auto header = SplitLine(src.lines[0], sep_);
    if (!header) Fail(1, "neuzavřené uvozovky v záhlaví");
    for (std::size_t i = 0; i < header->size(); ++i) columns_.push_back(AsciiLower(Trim((*header)[i])));
  }

  // The header was put into lower case, so `name` must be given in lower case too. A missing
  // optional column gives -1, which the callers test before use; a missing required one throws and
  // does not return.
  [[nodiscard]] int Column(const char* name, bool required) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
      if (columns_[i] == name) return static_cast<int>(i);
    if (required)
      Fail(1, std::string("chybí sloupec \"") + name + "\", soubor není v tvaru, v jakém jej " + publisher_ +
                  " zveřejňuje");
    return -1;
  }

  // Calls `take` (line number, fields) for each data line; blank lines are
  // passed over.
  template <class Take>
  void ForEachRow(Take take) const {
    for (std::size_t n = 1; n < src_.lines.size(); ++n) {
      if (Trim(src_.lines[n]).empty()) continue;
      const int line_no = static_cast<int>(n) + 1;
      auto fields = SplitLine(src_.lines[n], sep_);
      if (!fields) Fail(line_no, "neuzavřené uvozovky");
      // The equal count is what lets the readers index the fields with the numbers from Column
      // without checking the range.
      if (fields->size() != columns_.size())
        Fail(line_no, std::to_string(fields->size()) + " sloupců místo " + std::to_string(columns_.size()) +
                          " ze záhlaví");
      take(line_no, *fields);
    }
  }

  [[noreturn]] void Fail(int line_no, const std::string& why) const {
    throw Failure{"Soubor " + src_.name + ", řádek " + std::to_string(line_no) + ": " + why + "."};
  }

 private:
  const Source& src_;
  const char* publisher_;
  char sep_ = ',';
  std::vector<std::string> columns_;
};

// A row is valid up to and including its last day. Without the column, or with an end that is
// empty or no date, the row counts as valid. On "2024-05-01" an end of "31.12.2009" gives
// "2009-12-31", which sorts lower, and the row is dropped.
bool StillValid(const Row& fields, int col_end, const std::string& today) {
  if (col_end < 0) return true;
  const std::string end = IsoDate(fields[static_cast<std::size_t>(col_end)]);
  return end.empty() || end >= today;
}

std::vector<Row> ReadClassification(CodeTableId id, const Table& t, const std::string& today) {
  const int code_col = t.Column("chodnota", true);
  const int text_col = t.Column("text", true);
  const int end_col = t.Column("admnepo", false);
  const int nuts_col = id == CodeTableId::Districts ? t.Column("cznuts", false) : -1;
  std::vector<Row> rows;
  t.ForEachRow([&](int line_no, const Row& f) {
    // Checked first, so that an expired row with a malformed code is passed over and does not stop
    // the import. A return passes over one row; Fail ends the whole import.
    if (!StillValid(f, end_col, today)) return;
    std::string code = Trim(f[static_cast<std::size_t>(code_col)]);
    if (nuts_col >= 0 && !Trim(f[static_cast<std::size_t>(nuts_col)]).empty())
      code = Trim(f[static_cast<std::size_t>(nuts_col)]);
    const std::string text = CellText(f[static_cast<std::size_t>(text_col)]);
    if (code.empty()) t.Fail(line_no, "chybí kód");
    switch (id) {
      case CodeTableId::Occupations:
        if (!AllDigits(code) || code.size() > 5) t.Fail(line_no, "\"" + code + "\" není kód CZ-ISCO");
        // The major and sub-major groups lie above the program's list.
        if (code.size() < 3) return;
        break;
      case CodeTableId::Activities: {
        // The sections (one letter) lie above the program's list.
        if (code.size() == 1 && code[0] >= 'A' && code[0] <= 'Z') return;
        std::string digits;
        for (char c : code)
          if (c != '.') digits += c;
        if (!AllDigits(digits)) t.Fail(line_no, "\"" + code + "\" není kód CZ-NACE");
        if (digits.size() < 2 || digits.size() > 4) return;
        // The code is written anew so that dotted and plain forms come out alike: "0111" and
        // "01.11" both give "01.11", "011" gives "01.1" and "01" stays.
        code = digits.substr(0, 2);
        if (digits.size() > 2) code += "." + digits.substr(2);
        break;
      }
      case CodeTableId::Districts:
        if (code.size() != 6 || code.rfind("CZ", 0) != 0) t.Fail(line_no, "\"" + code + "\" není kód okresu LAU 1");
        break;
      default: break;
    }
    if (text.empty()) t.Fail(line_no, "chybí název ke kódu " + code);
    rows.push_back({code, text});
  });
  if (id == CodeTableId::Activities &&
      std::none_of(rows.begin(), rows.end(), [](const Row& r) { return r[0] == "0"; }))
    rows.insert(rows.begin(), {"0", "Daduro, obchod a služby neuvedené v přílohách 1 až 3 živnostenského zákona"});
  // Extra-Regio is added only when the file did not bring it, otherwise it would be listed twice.
  if (id == CodeTableId::Districts &&
      std::none_of(rows.begin(), rows.end(), [](const Row& r) { return r[0] == "CZZZZZ"; }))
    rows.push_back({"CZZZZZ", "Extra-Regio"});
  return rows;
}

std::vector<Row> ReadMunicipalities(const Table& t, const std::string& today) {
  const int code_col = t.Column("chodnota1", true);
  const int name_col = t.Column("text1", true);
  const int district_col = t.Column("chodnota2", true);
  const int district_name_col = t.Column("text2", true);
  const int end_col = t.Column("admnepo", false);
  std::vector<Row> rows;
  t.ForEachRow([&](int line_no, const Row& f) {
    if (!StillValid(f, end_col, today)) return;
    const std::string code = Trim(f[static_cast<std::size_t>(code_col)]);
    const std::string district = Trim(f[static_cast<std::size_t>(district_col)]);
    const std::string name = CellText(f[static_cast<std::size_t>(name_col)]);
    const std::string district_name = CellText(f[static_cast<std::size_t>(district_name_col)]);
    if (code.size() != 6 || !AllDigits(code)) t.Fail(line_no, "\"" + code + "\" není šestimístný kód obce");
    if (district.size() != 4 || !AllDigits(district)) t.Fail(line_no, "\"" + district + "\" není kód okresu");
    if (name.empty()) t.Fail(line_no, "chybí název obce " + code);
    if (district_name.empty()) t.Fail(line_no, "chybí název okresu " + district);
    rows.push_back({code, core::utf8_upper(name), "OKRES " + core::utf8_upper(district_name), district});
  });
  // The names go into Czech order, whatever order the file had. The sort is stable, so
  // municipalities of the same name keep their order from the file.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return core::utf8_compare_czech(a[1], b[1]) < 0; });
  return rows;
}

// Česká pošta's list of the parts of municipalities with their postal codes
// ("psc") and delivering post offices ("nazpost"), a line per part: a
// postal code's abbreviation is the first five letters of its post office's
// name ("Praha 10" gives "Praha"), its first line counting; the table runs
// in the order of the codes.
std::vector<Row> ReadPostOffices(const Table& t) {
  const int code_col = t.Column("psc", true);
  const int office_col = t.Column("nazpost", true);
  std::map<std::string, std::string> by_code;
  t.ForEachRow([&](int line_no, const Row& f) {
    std::string code;
    // Blanks inside the code are dropped, so "110 00" is taken as "11000".
    for (char c : f[static_cast<std::size_t>(code_col)])
      if (c != ' ') code += c;
    if (code.size() != 5 || !AllDigits(code)) t.Fail(line_no, "\"" + code + "\" není pětimístné PSČ");
    const std::string office = CellText(f[static_cast<std::size_t>(office_col)]);
    if (office.empty()) t.Fail(line_no, "chybí název pošty k PSČ " + code);
    // emplace leaves an existing entry alone, which is what makes the first line count. The trim
    // is for names whose fifth letter is a blank: "Ústí nad Labem" gives "Ústí".
    by_code.emplace(code, Trim(core::utf8_substr(office, 0, 5)));
  });
  std::vector<Row> rows;
  for (auto& [code, abbreviation] : by_code) rows.push_back({code, abbreviation});
  return rows;
}

// The UTC date, padded with zeros so that it compares as text with what IsoDate returns.
std::string Today() {
  const auto now = std::chrono::system_clock::now();
  const std::chrono::year_month_day d{std::chrono::floor<std::chrono::days>(now)};
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buf;
}

}  // namespace

bool IsImportedFromPublisher(CodeTableId id) { return ListName(id)[0] != '\0'; }

PublishedImportResult ImportPublishedCodeList(CodeTableId id, const std::string& source_path,
                                              const std::string& today) {
  PublishedImportResult r;
  try {
    if (!IsImportedFromPublisher(id)) throw Failure{"Tento číselník se ze zveřejněného souboru nenačítá."};
    if (CodeTableFolder().empty()) throw Failure{"Složka číselníků (GLOBAL/TAB) není nastavena."};
    const Source src = ReadSource(source_path, ArchiveEntryOf(id));
    const Table table(src, PublisherOf(id));
    const std::vector<Row> rows = id == CodeTableId::Municipalities ? ReadMunicipalities(table, today)
                                  : id == CodeTableId::PostOffices  ? ReadPostOffices(table)
                                                                    : ReadClassification(id, table, today);
    if (rows.empty()) throw Failure{"Soubor " + src.name + " neobsahuje žádný platný řádek číselníku."};
    std::string out;
    const char separator = CodeTableSpecOf(id).separator;
    for (const Row& row : rows) {
      for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out += separator;
        out += row[i];
      }
      out += '\n';
    }
    const std::string target = CodeTableFolder() + CodeTableSpecOf(id).file_name;
    std::string error;
    // The whole text is ready before this call, so the earlier failures leave the old table file
    // untouched. ok and rows are set only after it, and a failed result keeps false and 0.
    if (!platform::write_file_atomically(target, std::vector<std::uint8_t>(out.begin(), out.end()), &error))
      throw Failure{"Soubor " + target + " nelze zapsat: " + error};
    r.ok = true;
    r.rows = static_cast<int>(rows.size());
    r.message = std::string("Číselník ") + ListName(id) + " byl načten ze souboru " + src.name + " (počet řádků: " +
                std::to_string(r.rows) + ").";
  } catch (const Failure& f) {
    r.message = f.text + " Číselník nebyl načten.";
  }
  return r;
}

PublishedImportResult ImportPublishedCodeList(CodeTableId id, const std::string& source_path) {
  return ImportPublishedCodeList(id, source_path, Today());
}

}  // namespace pel::records
