// Spreadsheet output: the grid of text elements as a BIFF worksheet (.xls)
// written here, or as an .xlsx workbook through the Cellvane library.

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/le_stream.h"
#include "platform/dialogs/dialog_host.h"
#include "reportengine/definition/SiReportElement.h"
#include "reportengine/expression/SestCalc.h"
#include "reportengine/output/SestVystup.h"

namespace pel::reportengine {

namespace {

using platform::le::append_u16_fitting;

void CheckCell(int column, int row) {
  if (row < 0 || row > 65535 || column < 0 || column > 65535) throw std::out_of_range("cell outside the sheet");
}

constexpr double kNotANumber = -999999999999999.0;

// What an element puts in its cell: every line it shows, one under another
// (a spreadsheet cell holds line breaks). Blank lines at its ends carry
// nothing. `utf8` is the same text in UTF-8 when a line kept characters
// Windows-1250 lacks; `several` tells a text of more than one line, which
// is never read as a number or a date.
struct ElementCell {
  std::string bytes;
  std::string utf8;
  bool several = false;
  std::size_t widest = 0;  // bytes of the longest line
};

ElementCell CellOf(const TVystPrvek& e) {
  const auto blank = [](const std::string& t) { return t.find_first_not_of(' ') == std::string::npos; };
  std::vector<const TRadek*> shown;
  for (int i = e.first_line; i <= e.last_line; ++i) shown.push_back(&e.lines->Line(i));
  while (shown.size() > 1 && blank(shown.back()->Text())) shown.pop_back();
  while (shown.size() > 1 && blank(shown.front()->Text())) shown.erase(shown.begin());
  ElementCell cell;
  cell.several = shown.size() > 1;
  bool wide = false;
  for (const TRadek* line : shown) wide = wide || !line->utf8.empty();
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const std::string t = shown[k]->Text();
    if (k > 0) {
      cell.bytes += '\n';
      if (wide) cell.utf8 += '\n';
    }
    cell.bytes += t;
    if (wide) cell.utf8 += shown[k]->utf8.empty() ? core::ToUtf8(core::CodeTable::Windows1250, t) : shown[k]->utf8;
    cell.widest = std::max(cell.widest, t.size());
  }
  return cell;
}

// The cell of the elements of one place: each one's text, a blank one
// left out, the rest side by side; two texts together are never read as a
// number or a date.
ElementCell CellOf(const std::vector<const TVystPrvek*>& elements) {
  ElementCell cell;
  bool wide = false;
  std::vector<ElementCell> parts;
  for (const TVystPrvek* e : elements) {
    ElementCell part = CellOf(*e);
    if (part.bytes.find_first_not_of(" \n") == std::string::npos && elements.size() > 1) continue;
    wide = wide || !part.utf8.empty();
    parts.push_back(std::move(part));
  }
  for (std::size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) {
      cell.bytes += ' ';
      cell.utf8 += ' ';
    }
    cell.bytes += parts[k].bytes;
    if (wide) cell.utf8 += parts[k].utf8.empty() ? core::ToUtf8(core::CodeTable::Windows1250, parts[k].bytes) : parts[k].utf8;
    cell.several = cell.several || parts[k].several || k > 0;
    cell.widest = std::max(cell.widest, parts[k].widest);
  }
  if (!wide) cell.utf8.clear();
  return cell;
}

// A code that only looks like a number: a number cell would drop its
// leading zero ("0800", a bank code), its "+" (a telephone number), the
// full stop of an ordinal ("1." of a month), or digits past the fifteen a
// spreadsheet keeps; an exponent is never printed in a report, so "12E4"
// is a code as well.
bool IsCodeText(const std::string& blanks_gone) {
  std::size_t i = blanks_gone[0] == '-' ? 1 : 0;
  if (blanks_gone[0] == '+' || blanks_gone.back() == ',') return true;
  if (i + 1 < blanks_gone.size() && blanks_gone[i] == '0' && std::isdigit(static_cast<unsigned char>(blanks_gone[i + 1])))
    return true;
  if (blanks_gone.find_first_of("eE") != std::string::npos) return true;
  return std::count_if(blanks_gone.begin(), blanks_gone.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) > 15;
}

// Whether the blanks inside a number's text part its thousands ("1 234,50",
// "-417 284"): any other blank parts a code that a number cell would join
// (the post code "602 00", "1 2").
bool BlanksPartThousands(const std::string& text) {
  std::vector<std::string> groups;
  std::size_t at = text.find_first_not_of(' ');
  while (at != std::string::npos) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    groups.push_back(text.substr(at, end - at));
    at = text.find_first_not_of(' ', end);
  }
  const auto digits = [](std::string_view g) {
    return !g.empty() && std::all_of(g.begin(), g.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  };
  for (std::size_t k = 0; k < groups.size() && groups.size() > 1; ++k) {
    const std::string& g = groups[k];
    const std::size_t whole = k + 1 == groups.size() ? std::min(g.find_first_of(".,"), g.size()) : g.size();
    const std::size_t from = k == 0 && g[0] == '-' ? 1 : 0;
    if (whole < from || !digits(std::string_view(g).substr(from, whole - from)) || (k > 0 && whole != 3) ||
        (k == 0 && whole - from > 3))
      return false;
  }
  return true;
}

// The spreadsheet number rule: full stops become the program's decimal
// separator, blanks go, and the rest must read as a number that keeps
// every sign of the text.
double CellNumber(const std::string& text) {
  if (!BlanksPartThousands(text)) return kNotANumber;
  std::string s;
  for (char c : text) {
    if (c == ' ') continue;
    s += c == '.' ? ',' : c;
  }
  if (s.empty() || IsCodeText(s)) return kNotANumber;
  const char sep = core::DecimalSeparator();
  for (auto& c : s)
    if (c == ',') c = sep;
  std::string t = s;
  for (auto& c : t)
    if (c == sep) c = '.';
  if (std::count(t.begin(), t.end(), '.') > 1) return kNotANumber;
  double v = 0;
  if (t.find_first_not_of("0123456789.-+eE") != std::string::npos || !ParsePointNumber(t, v)) return kNotANumber;
  return v;
}

// A text printed as a date, "1.2.2026" or "01.02.2026": its serial day
// number, or 0 when it is no date.
double CellDate(const std::string& text) {
  int parts[3] = {0, 0, 0};
  std::size_t digits[3] = {0, 0, 0};
  int k = 0;
  for (char c : text) {
    if (c == '.') {
      if (++k > 2) return 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      // A long run of digits is no date part; stop before the sum overflows.
      if (++digits[k] > 4) return 0;
      parts[k] = parts[k] * 10 + (c - '0');
    } else {
      return 0;
    }
  }
  if (k != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4) return 0;
  core::TYPDATUM d{};
  if (!core::TypedDotTextToDate(text, false, d)) return 0;
  return core::PackedDateToDateTime(d);
}

std::string Key(long long v) {
  char b[32];
  std::snprintf(b, sizeof b, "%09lld", v);
  return b;
}

// The grid walk shared by both formats: a row for each top and a column
// for each left of the elements, the pages' rows one after another. The
// elements that fall into one cell (a label and its value in one box) come
// together, in the order the page draws them, so that neither loses its
// text to the other.
template <typename CellWriter>
void WalkGrid(const TSestVystup& o, int first, int last, const std::vector<std::string>& omit, bool also_first,
              CellWriter&& write) {
  if (o.PageCount() == 0) return;
  first = std::max(first, 1);
  last = std::min(last, o.PageCount());
  // Each page's rows lie below the last row of the page before it, whether
  // that row is kept or omitted.
  std::vector<long long> bases;
  std::set<std::string> rows, cols;
  long long base = 0;
  for (int p = first; p <= last; ++p) {
    bases.push_back(base);
    std::set<std::string> page_rows;
    long long bottom = base;
    const auto page = o.ReadPage(p - 1);
    for (const auto& e : page->Elements()) {
      page_rows.insert(Key(base + e->top));
      cols.insert(Key(e->left));
      bottom = std::max(bottom, base + e->top + 1);
    }
    base = bottom;
    std::vector<std::string> keys(page_rows.begin(), page_rows.end());
    if (!omit.empty() && !keys.empty() && (also_first || p != first)) {
      for (int k = static_cast<int>(keys.size()); k >= 1; --k)
        if (std::find(omit.begin(), omit.end(), std::to_string(k)) != omit.end())
          keys.erase(keys.begin() + (k - 1));
    }
    rows.insert(keys.begin(), keys.end());
  }
  std::vector<std::string> row_list(rows.begin(), rows.end()), col_list(cols.begin(), cols.end());
  for (int p = first; p <= last; ++p) {
    base = bases[static_cast<std::size_t>(p - first)];
    std::vector<std::pair<std::pair<int, int>, std::vector<const TVystPrvek*>>> cells;  // (column, row), elements
    std::map<std::pair<int, int>, std::size_t> cell_at;
    const auto page = o.ReadPage(p - 1);
    for (const auto& e : page->Elements()) {
      if (!e->IsTextElement() || !e->lines || e->first_line > e->last_line) continue;
      std::string rk = Key(base + e->top);
      auto r = std::lower_bound(row_list.begin(), row_list.end(), rk);
      if (r == row_list.end() || *r != rk) continue;
      auto c = std::lower_bound(col_list.begin(), col_list.end(), Key(e->left));
      const std::pair<int, int> at{static_cast<int>(c - col_list.begin()), static_cast<int>(r - row_list.begin())};
      const auto [it, added] = cell_at.emplace(at, cells.size());
      if (added) cells.emplace_back(at, std::vector<const TVystPrvek*>{});
      cells[it->second].second.push_back(e.get());
    }
    for (const auto& [at, elements] : cells) write(CellOf(elements), *elements.front(), at.first, at.second);
    platform::dialog_host().process_events();
  }
}

}  // namespace

// The worksheet is one generation of the format throughout, the third
// (BIFF3): a reader takes the generation from the first record and reads
// the others by its rules, so a cell format of another generation is lost
// on it (a date shown as its day number) though another reader forgives it.
void WriteXlsHeader(std::string& out) {
  append_u16_fitting(out, 0x0209, 6, 0, 0x0010, 0);
  append_u16_fitting(out, 0x0042, 2, 1250);
  // The one font every cell format names: Arial of 10 points.
  const std::string font = "Arial";
  append_u16_fitting(out, 0x0231, 7 + static_cast<int>(font.size()), 200, 0, 0x7FFF);
  out += static_cast<char>(font.size());
  out += font;
  // The number formats, numbered as they come, and the cell formats over
  // them: 0 the general one, 1 a date.
  for (const std::string f : {"General", "D.M.YYYY"}) {
    append_u16_fitting(out, 0x001E, 1 + static_cast<int>(f.size()));
    out += static_cast<char>(f.size());
    out += f;
  }
  for (int format = 0; format < 2; ++format) {
    append_u16_fitting(out, 0x0243, 12);
    out += '\0';                         // the font
    out += static_cast<char>(format);
    append_u16_fitting(out, 0x0001);      // a cell's format, locked as a new cell is
    // No attribute group marked: Calc then takes the number format of the
    // record as it stands (with every group marked it reads the general
    // one), and so do other readers.
    out += '\0';
    out.append(7, '\0');                 // aligned as the value, no fill, no borders
  }
  append_u16_fitting(out, 0x0200, 10, 0, 0x4000, 0, 0x00FF, 0);
}

void WriteXlsEnd(std::string& out) {
  append_u16_fitting(out, 0x000A, 0);
}

void WriteXlsText(std::string& out, int column, int row, const std::string& cp1250) {
  CheckCell(column, row);
  if (cp1250.size() >= 65528) throw std::length_error("text too long for a cell");
  int n = static_cast<int>(cp1250.size());
  append_u16_fitting(out, 0x0204, 8 + n, row, column, 0, n);
  out += cp1250;
}

void WriteXlsBlank(std::string& out, int column, int row) {
  CheckCell(column, row);
  append_u16_fitting(out, 0x0201, 6, row, column, 0);
}

namespace {
void PutXlsNumber(std::string& out, int column, int row, double value, int cell_format) {
  CheckCell(column, row);
  append_u16_fitting(out, 0x0203, 14, row, column, cell_format);
  platform::le::append_f64(out, value);
}
}  // namespace

void WriteXlsNumber(std::string& out, int column, int row, double value) { PutXlsNumber(out, column, row, value, 0); }

void WriteXlsDate(std::string& out, int column, int row, double serial_day) {
  PutXlsNumber(out, column, row, serial_day, 1);
}

bool TSestVystup::WriteXls(std::string& out, int page, const std::vector<std::string>& omit_rows,
                           bool also_first) const {
  WriteXlsHeader(out);
  bool ok = true;
  try {
    int first = page < 0 ? 1 : page + 1, last = page < 0 ? PageCount() : page + 1;
    WalkGrid(*this, first, last, omit_rows, also_first, [&](const ElementCell& cell, const TVystPrvek&, int col, int row) {
      const std::string& t = cell.bytes;
      if (t.empty()) return WriteXlsBlank(out, col, row);
      if (cell.several) return WriteXlsText(out, col, row, t);
      double v = CellNumber(t);
      std::string cleaned;
      for (char c : t)
        if (c != ' ') cleaned += c;
      const double day = v == kNotANumber && !cleaned.empty() ? CellDate(cleaned) : 0;
      if (v != kNotANumber) WriteXlsNumber(out, col, row, v);
      else if (day > 0) WriteXlsDate(out, col, row, day);
      else WriteXlsText(out, col, row, t);
    });
  } catch (const TPageUnreadable&) {
    // Told by the caller, as a page unreadable is wherever it is read.
    throw;
  } catch (...) {
    ok = false;
  }
  WriteXlsEnd(out);
  return ok;
}

namespace {
using ZalozFn = void (*)(const char*, const char*, const char*);
using StringFn = void (*)(int, int, const char*, int, int);
using NumberFn = void (*)(int, int, int, double, int);
using EndFn = void (*)();

std::string ProgramFolder() {
  std::error_code ec;
  auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("./") : p.parent_path().string() + "/";
}
}  // namespace

bool TSestVystup::SaveXlsx(const std::string& file_name, int page, const std::vector<std::string>& omit_rows,
                           bool also_first, const std::string& library_path) const {
  const std::string lib_name = "libCellvane.so";
  std::string path = library_path.empty() ? ProgramFolder() + lib_name : library_path;
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    platform::show_message("Chyba", "Export neproveden, nenalezena externí knihovna " + ProgramFolder() + lib_name, 'E');
    return false;
  }
  struct Closer {
    void* h;
    ~Closer() { dlclose(h); }
  } closer{lib};
  auto zaloz = reinterpret_cast<ZalozFn>(dlsym(lib, "ZalozExportSoubor"));
  auto add_string = reinterpret_cast<StringFn>(dlsym(lib, "PridejStringPrvek"));
  auto add_number = reinterpret_cast<NumberFn>(dlsym(lib, "PridejNumberPrvek"));
  auto finish = reinterpret_cast<EndFn>(dlsym(lib, "UkonciExport"));
  auto add_date = reinterpret_cast<NumberFn>(dlsym(lib, "PridejDateTimePrvek"));
  // A library without it still takes the Windows-1250 text.
  auto add_utf8 = reinterpret_cast<StringFn>(dlsym(lib, "PridejStringPrvekUtf8"));
  if (!zaloz || !add_string || !add_number || !finish) {
    platform::show_message("Chyba", "Export neproveden, nenalezena externí knihovna " + ProgramFolder() + lib_name, 'E');
    return false;
  }
  // The workbook is written beside the target under a name of its own and
  // put in place only when complete, so a failed export leaves the old
  // file as it was and no half workbook.
  const std::string staged = file_name + ".~" + std::to_string(::getpid());
  std::error_code ec;
  std::filesystem::remove(staged, ec);
  struct Staged {
    const std::string& path;
    ~Staged() {
      std::error_code e;
      std::filesystem::remove(path, e);
    }
  } cleanup{staged};
  zaloz(staged.c_str(), nullptr, nullptr);
  std::string unreadable;
  try {
    int first = page < 0 ? 1 : page + 1, last = page < 0 ? PageCount() : page + 1;
    WalkGrid(*this, first, last, omit_rows, also_first, [&](const ElementCell& cell, const TVystPrvek& e, int col, int row) {
      int style = e.definition ? (e.definition->font.style & 7) : 0;
      const std::string& t = cell.bytes;
      std::string cleaned;
      for (char c : t)
        if (c != ' ' && c != '\n') cleaned += c;
      if (cleaned.empty()) return;
      const int hint = static_cast<int>(cell.widest) * 10;
      const double v = cell.several ? kNotANumber : CellNumber(t);
      const double day = add_date && !cell.several && v == kNotANumber ? CellDate(cleaned) : 0;
      if (v != kNotANumber) add_number(row, col, hint, v, style);
      else if (day > 0) add_date(row, col, hint, day, style);
      else if (add_utf8 && !cell.utf8.empty()) add_utf8(row, col, cell.utf8.c_str(), hint, style);
      else add_string(row, col, t.c_str(), hint, style);
    });
  } catch (const TPageUnreadable& ex) {
    unreadable = ex.what();
  } catch (...) {
  }
  try {
    finish();
  } catch (const std::exception& ex) {
    // A workbook that could not be written is no success.
    platform::show_message("Chyba", std::string("Export neproveden: ") + ex.what(), 'E');
    return false;
  }
  // Nor is one without a page's cells.
  if (!unreadable.empty()) {
    platform::show_message("Chyba", "Export neproveden: " + unreadable, 'E');
    return false;
  }
  std::filesystem::rename(staged, file_name, ec);
  if (ec) {
    platform::show_message("Chyba", "Soubor " + file_name + " nelze přepsat !!!", 'E');
    return false;
  }
  return true;
}

}  // namespace pel::reportengine
