// Cellvane: one workbook per loaded library, filled cell by cell and
// written as an .xlsx file when the export ends. Texts arrive in the
// system code page (Windows-1250), or as UTF-8 through the ...Utf8 entry,
// and enter the workbook as Unicode.

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <locale.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"

#define CELLVANE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Cell {
  enum Kind { Empty, Text, Number, Date };
  Cell() = default;
  explicit Cell(Kind k) : kind(k) {}
  Kind kind = Empty;
  std::string text;  // UTF-8
  double value = 0;
  int style = 0;
  int borders = 0;
  bool wrap = false;
};

struct Workbook {
  std::string file;
  std::string sheet;
  std::string range;
  std::vector<std::vector<Cell>> rows;
  std::map<int, int> widths;  // column -> pixels
};

// The library's single workbook, from the start of an export to its end.
std::unique_ptr<Workbook> g_book;

std::string Text(const char* s) {
  return s ? pel::core::ToUtf8(pel::core::CodeTable::Windows1250, s) : std::string();
}

Cell* Place(int row, int column) {
  if (!g_book || row < 0 || column < 0) return nullptr;
  auto& rows = g_book->rows;
  while (static_cast<int>(rows.size()) < row + 1) rows.emplace_back();
  auto& r = rows[static_cast<std::size_t>(row)];
  while (static_cast<int>(r.size()) < column + 1) r.push_back(Cell{Cell::Text});
  return &r[static_cast<std::size_t>(column)];
}

std::string ColumnLetters(int n) {
  std::string s;
  while (n > 0) {
    int r = (n - 1) % 26;
    s.insert(s.begin(), static_cast<char>('A' + r));
    n = (n - 1) / 26;
  }
  return s;
}

// Replaces one member of the written archive.
void ReplaceMember(const std::string& file, const char* name, const std::string& content) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), 0, &err);
  if (!z) return;
  zip_source_t* src = zip_source_buffer(z, strdup(content.c_str()), content.size(), 1);
  if (src && zip_file_add(z, name, src, ZIP_FL_OVERWRITE) < 0) zip_source_free(src);
  zip_close(z);
}

std::string ReadMember(const std::string& file, const char* name) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_RDONLY, &err);
  if (!z) return {};
  std::string out;
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) == 0) {
    zip_file_t* f = zip_fopen(z, name, 0);
    if (f) {
      out.resize(st.size);
      zip_fread(f, out.data(), st.size);
      zip_fclose(f);
    }
  }
  zip_close(z);
  return out;
}

// The spreadsheet writer formats numbers with the C library, which follows
// the locale's decimal separator; a workbook must always have full stops,
// so the writing thread uses the C numbers for the time of the write.
class CNumericLocale {
 public:
  CNumericLocale() {
    locale_t base = duplocale(uselocale(static_cast<locale_t>(0)));
    c_ = base ? newlocale(LC_NUMERIC_MASK, "C", base) : static_cast<locale_t>(0);
    if (!c_ && base) freelocale(base);
    if (c_) old_ = uselocale(c_);
  }
  ~CNumericLocale() {
    if (c_) {
      uselocale(old_);
      freelocale(c_);
    }
  }
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

 private:
  locale_t c_ = static_cast<locale_t>(0);
  locale_t old_ = static_cast<locale_t>(0);
};

void Write(const Workbook& b) {
  CNumericLocale c_numbers;
  lxw_workbook* wb = workbook_new(b.file.c_str());
  if (!wb) throw std::runtime_error("the workbook file cannot be created");
  lxw_worksheet* ws = workbook_add_worksheet(wb, b.sheet.c_str());
  // One format per style, border, alignment and wrap combination.
  std::map<int, lxw_format*> formats;
  auto format_for = [&](const Cell& c) {
    // A date without a time of day shows as a date alone.
    const bool day_only = c.kind == Cell::Date && c.value == std::floor(c.value);
    int key = c.style | (c.borders << 4) | (c.wrap ? 256 : 0) | (static_cast<int>(c.kind) << 9) | (day_only ? 4096 : 0);
    auto it = formats.find(key);
    if (it != formats.end()) return it->second;
    lxw_format* f = workbook_add_format(wb);
    format_set_font_name(f, "Tahoma");
    format_set_font_size(f, 10);
    if (c.style & 1) format_set_bold(f);
    if (c.style & 2) format_set_italic(f);
    if (c.style & 4) format_set_underline(f, LXW_UNDERLINE_SINGLE);
    if (c.style & 8) format_set_font_strikeout(f);
    if (c.borders & 1) format_set_top(f, LXW_BORDER_THIN);
    if (c.borders & 2) format_set_right(f, LXW_BORDER_THIN);
    if (c.borders & 4) format_set_bottom(f, LXW_BORDER_THIN);
    if (c.borders & 8) format_set_left(f, LXW_BORDER_THIN);
    if (c.wrap) format_set_text_wrap(f);
    if (c.kind == Cell::Number) format_set_align(f, LXW_ALIGN_RIGHT);
    if (c.kind == Cell::Date) {
      format_set_num_format(f, day_only ? "d.m.yyyy" : "d.m.yyyy h:mm");
      format_set_align(f, LXW_ALIGN_CENTER);
    }
    formats[key] = f;
    return f;
  };
  for (const auto& [col, px] : b.widths)
    worksheet_set_column_pixels(ws, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                static_cast<uint32_t>(px), nullptr);
  for (std::size_t r = 0; r < b.rows.size(); ++r) {
    for (std::size_t c = 0; c < b.rows[r].size(); ++c) {
      const Cell& cell = b.rows[r][c];
      auto row = static_cast<lxw_row_t>(r);
      auto col = static_cast<lxw_col_t>(c);
      switch (cell.kind) {
        case Cell::Text:
          if (!cell.text.empty()) worksheet_write_string(ws, row, col, cell.text.c_str(), format_for(cell));
          else if (cell.style || cell.borders) worksheet_write_blank(ws, row, col, format_for(cell));
          break;
        case Cell::Number: worksheet_write_number(ws, row, col, cell.value, format_for(cell)); break;
        case Cell::Date: worksheet_write_number(ws, row, col, cell.value, format_for(cell)); break;
        default: break;
      }
    }
  }
  std::string left = "&L&\"Times New Roman,Bold Italic\"&13&U" + b.sheet;
  std::string header = left + "&C&A&R&D, &T";
  worksheet_set_header(ws, header.c_str());
  worksheet_set_footer(ws, "&C&P / &N\n&F");
  if (!b.range.empty()) {
    // The name covers the whole filled area: the widest row gives its
    // last column (an empty first row would otherwise give no column).
    int cols = 0;
    for (const auto& row : b.rows) cols = std::max(cols, static_cast<int>(row.size()));
    std::string ref = "='" + b.sheet + "'!$A$1:$" + ColumnLetters(cols) + "$" + std::to_string(b.rows.size());
    workbook_define_name(wb, b.range.c_str(), ref.c_str());
  }
  lxw_error e = workbook_close(wb);
  if (e != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(e));
  // The application names of the workbook part and the document properties.
  std::string wbxml = ReadMember(b.file, "xl/workbook.xml");
  auto p = wbxml.find("<fileVersion ");
  auto q = p == std::string::npos ? p : wbxml.find("/>", p);
  if (q != std::string::npos) {
    std::string fv = b.range.empty() ? "<fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4505\"/>"
                                     : "<fileVersion appName=\"kovra\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4506\"/>";
    wbxml.replace(p, q + 2 - p, fv);
    ReplaceMember(b.file, "xl/workbook.xml", wbxml);
  }
  std::string app = ReadMember(b.file, "docProps/app.xml");
  auto a = app.find("<Application>");
  auto ae = a == std::string::npos ? a : app.find("</Application>", a);
  if (ae != std::string::npos) {
    app.replace(a, ae - a, "<Application>Kovra");
    ReplaceMember(b.file, "docProps/app.xml", app);
  }
}

}  // namespace

CELLVANE_EXPORT void ZalozExportSoubor(const char* file_name, const char* sheet_name, const char* range_name) {
  auto b = std::make_unique<Workbook>();
  b->file = file_name ? file_name : "";
  b->sheet = Text(sheet_name);
  if (b->sheet.empty()) b->sheet = "Export";
  b->range = Text(range_name);
  g_book = std::move(b);
}

namespace {
void PlaceText(int row, int column, std::string utf8, int width, int font_style) {
  Cell* c = Place(row, column);
  if (!c) return;
  if (c->kind != Cell::Text) *c = Cell{Cell::Text};
  c->text = std::move(utf8);
  c->style = font_style;
  if (c->text.find('\r') != std::string::npos) c->wrap = true;
  g_book->widths[column] = width + 15;
}
}  // namespace

CELLVANE_EXPORT void PridejStringPrvek(int row, int column, const char* text, int width, int font_style) {
  PlaceText(row, column, Text(text), width, font_style);
}

// The text as UTF-8: names in any script (Cyrillic, Polish ...) that the
// system code page cannot hold.
CELLVANE_EXPORT void PridejStringPrvekUtf8(int row, int column, const char* utf8, int width, int font_style) {
  PlaceText(row, column, utf8 ? std::string(utf8) : std::string(), width, font_style);
}

namespace {
void PlaceValue(int row, int column, int width, double value, int font_style, Cell::Kind kind) {
  Cell* c = Place(row, column);
  if (!c) return;
  *c = Cell{kind};
  c->value = value;
  c->style = font_style;
  g_book->widths[column] = width + 15;
}
}  // namespace

CELLVANE_EXPORT void PridejNumberPrvek(int row, int column, int width, double value, int font_style) {
  PlaceValue(row, column, width, value, font_style, Cell::Number);
}

CELLVANE_EXPORT void PridejDateTimePrvek(int row, int column, int width, double value, int font_style) {
  PlaceValue(row, column, width, value, font_style, Cell::Date);
}

CELLVANE_EXPORT void ZapisRadekStrings(const char* const* texts, int count, int include_first) {
  if (!g_book) return;
  g_book->rows.emplace_back();
  auto& r = g_book->rows.back();
  for (int i = include_first ? 0 : 1; i < count; ++i) {
    Cell c{Cell::Text};
    c.text = Text(texts[i]);
    c.borders = 15;
    r.push_back(c);
  }
}

CELLVANE_EXPORT void UkonciExport() {
  if (!g_book) return;
  std::unique_ptr<Workbook> b = std::move(g_book);
  Write(*b);
}

CELLVANE_EXPORT void NactiXLSXSoubor(const char* target_file, const char*) {
  // Reading a source workbook has no caller in the suite; the workbook
  // starts empty for the target file.
  ZalozExportSoubor(target_file, nullptr, nullptr);
}
