/*
 * Prints a table as a report whose template is built on the spot. PrintGrid takes over a source,
 * CreateForGrid picks the columns, the row count and the template file, and the job then builds
 * the layout and runs, asking RowValues for the cells of one record at a time. Print column n is
 * grid column n + 1, because grid column 0 is never printed, and the field name "X" + n ties a
 * template cell to its value. Source and job stay together in a slot of the application context
 * after a successful print, until the next print or an explicit release.
 */
#include "printtemplates/WPRollpts.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <sstream>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "core/app/current_user.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "reportengine/run/TSestava.h"
#include "tableview/engine/GridSettings.h"

namespace pel::printtemplates::WPRollpts {

IGridPrintSource::~IGridPrintSource() = default;

// An estimate of three fifths of the font size per character: 10 characters at size 10 give 60.
// Characters are counted, not bytes, so accented letters do not widen a text.
int IGridPrintSource::TextWidth(const std::string& text, const TptsFont& font) const {
  return static_cast<int>(core::utf8_length(text)) * font.size * 3 / 5;
}

namespace {

// Only the parts that the setting names replace those of the fallback; a text that cannot be
// parsed gives the fallback unchanged.
TptsFont FontOfSetting(const std::string& text, const TptsFont& fallback) {
  TptsFont f = fallback;
  const auto parsed = tableview::ParseGridFontText(text);
  if (!parsed) return f;
  if (!parsed->name.empty()) f.name = parsed->name;
  if (parsed->charset) f.charset = *parsed->charset;
  if (parsed->size) f.size = *parsed->size;
  if (parsed->style) f.style = *parsed->style;
  return f;
}

std::string Two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// The widest of the texts in the font, plus the font size.
int WidestText(const IGridPrintSource& s, const std::vector<std::string>& texts, const TptsFont& font) {
  // The width starts at 0, so an empty list gives the font size alone.
  int w = 0;
  for (const auto& t : texts) w = std::max(w, s.TextWidth(core::TrimSpaces(t), font));
  return w + font.size;
}

// Hidden columns are included, so their captions also count wherever this row is measured.
std::vector<std::string> HeaderRow(const IGridPrintSource& s) {
  std::vector<std::string> row;
  for (int c = 1; c < s.GridColumnCount(); ++c) row.push_back(s.ColumnCaption(c));
  return row;
}

template <class E>
void SetCondition(E& element, const char* condition) {
  // The double quotes become part of the stored condition.
  element.SetAttributeCount(20);
  element.TextA = std::string("\"") + condition + "\"";
}

}  // namespace

TSnapshotPrintSource::TSnapshotPrintSource(tableview::TGridExportData data, tableview::TGridPrintSettings& settings,
                                           std::string title, std::string period,
                                           std::vector<std::string> info_lines, bool only_marked)
    : data_(std::move(data)),
      settings_(settings),
      title_(std::move(title)),
      period_(std::move(period)),
      info_lines_(std::move(info_lines)),
      only_marked_(only_marked) {}

// Row 0 of the snapshot holds the captions and the data follow from row 1. A position outside the
// table, or beyond the end of a short row, reads as empty text.
std::string TSnapshotPrintSource::Cell(int col, int row) const {
  if (row < 0 || row >= static_cast<int>(data_.cells.size())) return {};
  const auto& r = data_.cells[static_cast<std::size_t>(row)];
  return col >= 0 && col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)] : std::string();
}

int TSnapshotPrintSource::GridColumnCount() const { return static_cast<int>(data_.col_widths.size()); }
// Unlike the neighbouring getters this one has no default: a column out of range throws.
int TSnapshotPrintSource::ColumnWidth(int c) const { return data_.col_widths.at(static_cast<std::size_t>(c)); }
std::string TSnapshotPrintSource::ColumnCaption(int c) const { return Cell(c, 0); }
std::string TSnapshotPrintSource::ColumnHint(int c) const { return Cell(c, 0); }
// A column without a stored kind counts as 1. Only the upper end is checked, so c must not be
// negative; the same holds for ColumnAlignment.
int TSnapshotPrintSource::ColumnDataKind(int c) const {
  return c < static_cast<int>(data_.col_kind.size()) ? static_cast<int>(data_.col_kind[static_cast<std::size_t>(c)])
                                                     : 1;
}
int TSnapshotPrintSource::ColumnAlignment(int c) const {
  return c < static_cast<int>(data_.col_align.size()) ? data_.col_align[static_cast<std::size_t>(c)] : 0;
}
// The caption row is not counted, and a snapshot without any rows gives 0 instead of -1.
int TSnapshotPrintSource::DataRowCount() const { return std::max(0, static_cast<int>(data_.cells.size()) - 1); }
std::string TSnapshotPrintSource::DataCell(int c, int r) const { return Cell(c, r + 1); }
// The marks are indexed like the cells, caption row included, so marks on snapshot rows 1 and 3
// give the data rows 0 and 2.
std::vector<int> TSnapshotPrintSource::MarkedDataRows() const {
  std::vector<int> rows;
  for (std::size_t r = 1; r < data_.marked.size(); ++r)
    if (data_.marked[r]) rows.push_back(static_cast<int>(r) - 1);
  return rows;
}
TptsFont TSnapshotPrintSource::TableFont() const {
  TptsFont f;
  f.name = data_.font_name;
  f.size = data_.font_points;
  // Style bits: 1 bold, 2 italic, 4 underlined, so bold and underlined is 5.
  f.style = (data_.font_bold ? 1 : 0) | (data_.font_italic ? 2 : 0) | (data_.font_underline ? 4 : 0);
  f.charset = 238;
  return f;
}

// Both texts come from one reading of the clock, so they cannot disagree around midnight. The hour
// is not padded: "05.03.2024 7:04:09".
TPrintMoment CurrentPrintMoment() {
  const auto now = core::NowDateTimeRec();
  TPrintMoment m;
  m.date = Two(now.day) + "." + Two(now.month) + "." + std::to_string(now.year);
  m.date_time = m.date + " " + std::to_string(now.hour) + ":" + Two(now.minute) + ":" + Two(now.second);
  return m;
}

// March 2024 gives "03/2024"; without start parameters the text is empty.
std::string ProcessingPeriodText() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? Two(sp->GetMonth()) + "/" + std::to_string(sp->GetYear()) : std::string();
}

// The setting is either one of these exact choices or free text, which is printed as it stands.
// Callers take an empty text to mean that nothing is printed, so the page number choice returns
// its own name to stay non-empty. A missing period makes "Období mzdy" empty and so drops that
// line.
TPageText ResolvePageText(const std::string& setting, const TPrintMoment& moment, const std::string& period_text) {
  if (setting == "--") return {};
  if (setting == "Datum") return {moment.date, false};
  if (setting == "Datum a čas") return {moment.date_time, false};
  if (setting == "Období mzdy") return {period_text, false};
  if (setting == "Období mzdy a datum") return {period_text + " " + moment.date, false};
  if (setting == "Číslo stránky") return {setting, true};
  return {setting, false};
}

// Anchor 0 is the left edge of the table; the k-th printed column, counted from 1, lies between
// anchors k - 1 and k.
std::string ColumnAnchorName(int k) { return "TabSvis_" + Two(k); }

// Turns a choice index into an alignment bit. An index outside 0 to 2 gives 0, which the template
// builder reads as "use the column's own alignment".
int AlignmentBits(int index) {
  switch (index) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 4;
    default: return 0;
  }
}

// One bit for each side of the frame; all four set give 15, the value the default look uses.
int FrameLineBits(const bool flags[4]) {
  return (flags[0] ? 1 : 0) + (flags[1] ? 2 : 0) + (flags[2] ? 4 : 0) + (flags[3] ? 8 : 0);
}

std::string ColumnFieldName(int print_col) { return "X" + std::to_string(print_col); }

// Columns of width 0 are left out but keep their number, so the result can have gaps: grid widths
// 30, 80, 0, 60 give the print columns 0 and 2.
std::vector<int> VisiblePrintColumns(const IGridPrintSource& source) {
  std::vector<int> cols;
  for (int c = 1; c < source.GridColumnCount(); ++c)
    if (source.ColumnWidth(c) != 0) cols.push_back(c - 1);
  return cols;
}

// Settles texts, fonts and sizes first, then sets the anchors, then places elements that refer to
// those anchors by name, and saves last. It also writes to the print settings of the source when
// default headings are chosen.
void BuildTablePrintTemplate(IGridPrintSource& src, const TPrintMoment& moment, std::ostream& out) {
  auto& s = src.PrintSettings();
  const std::string period = src.PeriodText();
  const TPageText H = ResolvePageText(core::TrimSpaces(s.PT_ZahlaviStranek), moment, period);
  const TPageText F = ResolvePageText(core::TrimSpaces(s.PT_ZapatiStranek), moment, period);

  const TptsFont table = src.TableFont();
  // This font serves the page header and footer as well as the explanatory block; its bold variant
  // FB is for the title and the block's headings.
  const TptsFont FI = s.PT_DefaultInfoText ? table : FontOfSetting(s.PT_InfTextFont, table);
  TptsFont FB = FI;
  FB.style |= 1;

  TptsFont FH;
  int head_align = 0, head_frame = 0;
  if (s.PT_DefaultNadpisSloupcu) {
    FH = table;
    head_align = 4;
    head_frame = 15;
    // Standard headings stand upright; the form keeps that choice.
    s.PT_PoziceTextuNadpisSloupcu = 1;
  } else {
    FH = FontOfSetting(s.PT_NadpisSloupcuFont, table);
    head_align = AlignmentBits(s.PT_ZarovnaniTextuNadpisSloupcu);
    head_frame = FrameLineBits(s.PT_RamNadpisSloupcu);
  }
  const auto header_row = HeaderRow(src);
  int rotation = 0, Wv = 0, Hh = 0;
  // A turned heading swaps its measures: the column needs only two font sizes of width, while the
  // longest caption sets the height. With size 10 and a widest text of 60 the height is 60 + 10 +
  // 10 = 80. A non-zero Wv also marks the turned case for the column widths below.
  if (s.PT_PoziceTextuNadpisSloupcu == 1) {
    rotation = 90;
    Wv = 2 * FH.size;
    Hh = WidestText(src, header_row, FH) + FH.size;
  } else {
    Hh = 2 * FH.size;
  }

  TptsFont FT;
  // With the default body the alignment stays 0, so each cell follows its own column.
  int body_align = 0, body_frame = 0;
  if (s.PT_DefaultTeloTabulky) {
    FT = table;
    body_frame = 15;
  } else {
    FT = FontOfSetting(s.PT_TeloTabulkyFont, table);
    body_align = AlignmentBits(s.PT_ZarovnaniTextuTeloTabulky);
    body_frame = FrameLineBits(s.PT_RamTeloTabulky);
  }

  const std::vector<int> cols = VisiblePrintColumns(src);
  const int m = static_cast<int>(cols.size());
  const std::vector<std::string> info_lines = src.PrintInfoLines();

  try {
    TptsSestava t("Tisk tabulky");
    t.SetOrientation(s.PT_Orientace + 2);
    t.AssignFont(FT);
    t.SetMargins(s.PT_StrankaOkraj[0], s.PT_StrankaOkraj[1], s.PT_StrankaOkraj[2], s.PT_StrankaOkraj[3]);

    // Leaves room for one more text line of two font sizes when a page header is printed.
    int S0 = H.text.empty() ? 2 * FI.size : 4 * FI.size;
    int S3 = 2;
    if (s.PT_ZobrazInfText) {
      int I = FI.size * (m + 2);
      if (!info_lines.empty()) I += FI.size * (static_cast<int>(info_lines.size()) + 2);
      (s.PT_UmisteniInfText == 1 ? S3 : S0) += I;
    }

    // The same anchor names are set anew for each section; the last argument keeps them apart.
    // Number 7 holds the left-to-right positions that the elements of several sections share.
    t.AddAnchor(2 * FI.size, "TabVyskaText", nullptr, 0);
    t.AddAnchor(4 * FI.size, "TabVyskaText2", nullptr, 0);
    t.AddAnchor(-2, "TabVodZac", nullptr, 0);
    t.AddAnchorRelative("TabVodKon", 0, S0, "TabVodZac", nullptr);
    t.AddAnchor(-2, "TabVodZac", nullptr, 1);
    t.AddAnchorRelative("TabVodKon", 1, 2 * FI.size + Hh, "TabVodZac", nullptr);
    t.AddAnchor(2 * FI.size, "TabVyskaText", nullptr, 1);
    t.AddAnchor(-2, "TabVodZac", nullptr, 2);
    t.AddAnchorRelative("TabVodKon", 2, 2 * FT.size, "TabVodZac", nullptr);
    // The footer's anchors exist only when there is a footer text, so the footer element below is
    // placed under the same condition.
    if (!F.text.empty()) {
      t.AddAnchor(-2, "TabVodZac", nullptr, 4);
      t.AddAnchorRelative("TabVyskaText", 4, 2 * FI.size, "TabVodZac", nullptr);
    }
    t.AddAnchor(-2, "TabVodZac", nullptr, 3);
    t.AddAnchor(2 * FI.size, "TabVyskaText", nullptr, 3);
    t.AddAnchorRelative("TabVodKon", 3, S3, "TabVodZac", nullptr);

    t.AddAnchor(0, "TabLeva", nullptr, 7);
    t.AddAnchor(t.RightEdge(), "TabPravaStrana", nullptr, 7);
    t.AddAnchor(5, ColumnAnchorName(0), nullptr, 7);
    for (int k = 1; k <= m; ++k) {
      const int grid_col = cols[static_cast<std::size_t>(k - 1)] + 1;
      int w = 0;
      if (s.PT_SirkySloupcuDleTabulky) {
        // A table width of 60 gives w = 70, and the next anchor then lies 75 after the previous
        // one.
        w = src.ColumnWidth(grid_col) + 10;
      } else {
        const int heading = Wv != 0 ? Wv : src.TextWidth(core::TrimSpaces(src.ColumnCaption(grid_col)), FH) + FH.size;
        std::vector<std::string> cells;
        cells.reserve(static_cast<std::size_t>(src.DataRowCount()));
        // Every data row is measured, even when only the marked ones are printed, so a long
        // unmarked cell can widen its column.
        for (int r = 0; r < src.DataRowCount(); ++r) cells.push_back(src.DataCell(grid_col, r));
        w = std::max(heading, WidestText(src, cells, FT));
      }
      t.AddAnchorRelative(ColumnAnchorName(k), 7, w + 5, ColumnAnchorName(k - 1), nullptr);
    }

    const TAlignSet header_align = static_cast<TAlignSet>(AlignmentBits(s.PT_UmisteniZahlaviStranek));
    // Makes a new element at each call, since an element is handed over when placed and the header
    // is placed twice. The page number element gets its style afterwards because its constructor
    // is given none.
    auto page_text = [&](const TPageText& p, TAlignSet align) -> std::unique_ptr<TptsObec_Text> {
      if (p.page_number) {
        auto e = std::make_unique<TptsCisloStrany>(0, 0, 0, 0, FI.name, FI.size, align);
        e->SetStyle(FI.style);
        return e;
      }
      return TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, FI.name, FI.size, p.text, align, FI.style);
    };
    if (!H.text.empty())
      t.PlaceElement(0, "TabLeva", "TabVodZac", "TabPravaStrana", "TabVyskaText", page_text(H, header_align));

    if (s.PT_ZobrazInfText) {
      const int section = s.PT_UmisteniInfText == 1 ? 3 : 0;
      // The left part of the block is as wide as the widest caption; the explanations start right
      // of it.
      const int X2 = WidestText(src, header_row, FI) + 10;
      const int R = t.RightEdge();
      const int rh = 2 * FI.size;
      const TAlignSet left = static_cast<TAlignSet>(1);
      // Takes the edges of a box and turns them into the position and size that placing needs.
      auto text_at = [&](int x0, int x1, int y0, int y1, const std::string& text, const TptsFont& f) {
        t.PlaceElementAt(section, x0, y0, x1 - x0, y1 - y0,
                         TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, f.name, f.size, text, left, f.style));
      };
      text_at(0, R, 0, rh + 2, "Položky sestavy :", FB);
      for (int k = 0; k < m; ++k) {
        const int grid_col = cols[static_cast<std::size_t>(k)] + 1;
        text_at(0, X2, rh * (k + 1), rh * (k + 2), core::TrimSpaces(src.ColumnCaption(grid_col)), FI);
        text_at(X2, R, rh * (k + 1), rh * (k + 2), "= " + core::TrimSpaces(src.ColumnHint(grid_col)), FI);
      }
      if (!info_lines.empty()) {
        // Rows 0 to m are taken by the heading and one line per column. With 3 columns and 2 extra
        // lines, this heading is row 4, the lines are rows 5 and 6, and the blank closing line is
        // row 7.
        int row = m + 1;
        text_at(0, R, rh * row, rh * (row + 1), "Doplňující informace  : ", FB);
        for (const auto& line : info_lines) {
          ++row;
          text_at(0, R, rh * row, rh * (row + 1), line, FI);
        }
        ++row;
        text_at(0, R, rh * row, rh * (row + 1), " ", FI);
      }
    }

    if (!H.text.empty()) {
      auto& e = t.PlaceElement(1, "TabLeva", "TabVodZac", "TabPravaStrana", "TabVyskaText", page_text(H, header_align));
      // This condition and that of the title below exclude each other, so the two elements can
      // share the same place.
      SetCondition(e, "%4>1");
    }

    auto& title = t.PlaceElement(1, "TabLeva", "TabVodZac", "TabPravaStrana", "TabVyskaText",
                                 TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, FB.name, FB.size, src.TableTitle(),
                                                                        static_cast<TAlignSet>(1), FB.style));
    SetCondition(title, "%4=1");

    for (int k = 0; k < m; ++k) {
      const int grid_col = cols[static_cast<std::size_t>(k)] + 1;
      // A fixed alignment from the settings wins; 0 leaves the choice to the column.
      const int align = head_align != 0 ? head_align : AlignmentBits(src.ColumnAlignment(grid_col));
      auto e = TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, FH.name, FH.size,
                                                      core::TrimSpaces(src.ColumnCaption(grid_col)),
                                                      static_cast<TAlignSet>(align), FH.style);
      e->SetFrameSet(static_cast<TFrameSet>(head_frame));
      e->Option1 = rotation;
      e->Option2 = rotation;
      t.PlaceElement(1, ColumnAnchorName(k), "TabVyskaText", ColumnAnchorName(k + 1), "TabVodKon", std::move(e));
    }

    for (int k = 0; k < m; ++k) {
      const int n = cols[static_cast<std::size_t>(k)];
      const int align = body_align != 0 ? body_align : AlignmentBits(src.ColumnAlignment(n + 1));
      // The field name must equal the one CreateForGrid registers for the same column, or the cell
      // finds no value: print column 2 is "X2" in both places.
      auto e = TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, FT.name, FT.size, ColumnFieldName(n),
                                                      ColumnFieldName(n), static_cast<TAlignSet>(align), FT.style);
      e->SetFrameSet(static_cast<TFrameSet>(body_frame));
      t.PlaceElement(2, ColumnAnchorName(k), "TabVodZac", ColumnAnchorName(k + 1), "TabVodKon", std::move(e));
    }

    if (!F.text.empty())
      t.PlaceElement(4, ColumnAnchorName(0), "TabVodZac", "TabPravaStrana", "TabVyskaText",
                     page_text(F, static_cast<TAlignSet>(AlignmentBits(s.PT_UmisteniZapatiStranek))));

    // Nothing is saved until every element is in place, so a table error before this point leaves
    // the stream untouched. Such an error ends in a message; exceptions of other types go on to
    // the caller.
    t.SaveToStream(out);
  } catch (const TTabException& e) {
    platform::show_message(platform::kInfoCaption, e.what(), 'E');
  }
}

// The login becomes part of a file name, so it is used only when it passes as a plain login name;
// otherwise the program's name takes its place.
std::string GridPrintTemplateFileName(const std::string& login, const std::string& program_name) {
  const std::string trimmed = core::TrimSpaces(login);
  return (IsPlainLoginName(trimmed) ? trimmed : program_name) + ".pts";
}

// ---- the job

TRolujKovraSes::TRolujKovraSes(IGridPrintSource& source, TLayoutBuilder builder)
    : TExtKovraSes(std::move(builder), nullptr, false), source_(source) {}

std::unique_ptr<TRolujKovraSes> TRolujKovraSes::CreateForGrid(IGridPrintSource& source, const TPrintMoment& moment,
                                                             const std::string& template_folder,
                                                             const std::string& login) {
  // The layout builder keeps this pointer and the job a reference, so the source must outlive the
  // job. The moment is captured by value: the printed time is that of the job's creation, whenever
  // the layout is built.
  auto* src = &source;
  std::unique_ptr<TRolujKovraSes> job(new TRolujKovraSes(
      source, [src, moment](std::ostream& out) { BuildTablePrintTemplate(*src, moment, out); }));
  job->columns_ = VisiblePrintColumns(source);
  // Columns are added in the order in which RowValues returns its values. Kind 3 is passed on, any
  // other kind becomes 0.
  for (int n : job->columns_) job->AddColumn(ColumnFieldName(n), source.ColumnDataKind(n + 1) == 3 ? 3 : 0);
  // The count is fixed here, while RowValues reads the marks afresh for each row.
  job->row_count_ = source.PrintOnlyMarked() ? static_cast<int>(source.MarkedDataRows().size()) : source.DataRowCount();
  job->SetRecordCount(job->row_count_);

  std::string user = login;
  if (user.empty()) {
    auto facts = core::CurrentUserFacts();
    // Without a login given or known, the user is loaded, but only when start parameters exist. If
    // that fails too, the name stays empty and the file name falls to the rule of
    // GridPrintTemplateFileName.
    if (!facts && base::StartParamsOrNull() && params::LoadLoggedInUser(15)) facts = core::CurrentUserFacts();
    if (facts) user = facts->Login;
  }
  std::string folder = template_folder;
  if (folder.empty()) folder = job->ReportFolder();
  if (!folder.empty() && folder.back() != '/') folder += '/';
  std::error_code ec;
  // An existing folder is no error, and a failure does not throw here because of the error code.
  std::filesystem::create_directories(folder, ec);
  job->SetOutputFile(folder + GridPrintTemplateFileName(user, job->ProgramFileName()));
  return job;
}

// Returns one value for each printed column, even for a row that does not exist. When only marked
// rows are printed, the print row is a position in the list of marks; outside that list the data
// row becomes -1 and the values start as empty texts.
std::vector<std::string> TRolujKovraSes::RowValues(int print_row) const {
  std::vector<std::string> values;
  int data_row = print_row;
  if (source_.PrintOnlyMarked()) {
    const auto marked = source_.MarkedDataRows();
    data_row = print_row >= 0 && print_row < static_cast<int>(marked.size()) ? marked[static_cast<std::size_t>(print_row)] : -1;
  }
  for (int n : columns_) {
    std::string text = data_row >= 0 ? core::TrimSpaces(source_.DataCell(n + 1, data_row)) : std::string();
    // Grouping comes after trimming and applies to columns of kind 3 alone.
    if (source_.ColumnDataKind(n + 1) == 3) text = core::InsertThousandsSpaces(text);
    values.push_back(std::move(text));
  }
  return values;
}

// The current record serves directly as the print row, counted from 0.
void TRolujKovraSes::FillReportRow(reportengine::TSestava& report) { report.field_captions = RowValues(CurrentRecord()); }

namespace {
// The job reads its rows from its source for as long as a preview stays
// open, so the slot keeps the two together; the job goes first.
struct TGridPrintSlot {
  // Declared before the job so that automatic destruction, which runs in reverse order, also
  // removes the job first.
  std::unique_ptr<IGridPrintSource> source;
  std::unique_ptr<TRolujKovraSes> job;
  void Free() {
    job.reset();
    source.reset();
  }
};
TGridPrintSlot& JobSlot() { return base::CurrentAppContext().LayerState<TGridPrintSlot>(); }
}  // namespace

// Null when no job is held. The pointer is good only until the next PrintGrid or FreeGridPrintJob.
TRolujKovraSes* CurrentGridPrintJob() { return JobSlot().job.get(); }
void FreeGridPrintJob() { JobSlot().Free(); }

bool PrintGrid(std::unique_ptr<IGridPrintSource> source, const std::string& template_folder) {
  TGridPrintSlot& slot = JobSlot();
  // The old job must go before the new source moves in; otherwise the assignment would destroy a
  // source that this job still refers to.
  slot.Free();
  slot.source = std::move(source);
  try {
    slot.job = TRolujKovraSes::CreateForGrid(*slot.source, CurrentPrintMoment(), template_folder);
    TRolujKovraSes& job = *slot.job;
    job.BuildLayout();
    job.PublishColumnNames();
    // The layout is already built at this point, and the job stays in the slot after this refusal
    // as well.
    if (job.GridRowCount() <= 0) {
      platform::show_message(platform::kInfoCaption, "Pro sestavu nejsou žádná data ... sestava nebude vytvořena !",
                             'I');
      return false;
    }
    (void)job.Execute(false);
  } catch (...) {
    // A print that failed leaves no half-built job for the next one.
    FreeGridPrintJob();
    // The caller still gets the exception once the slot is empty.
    throw;
  }
  // True means that the run ended without an exception; the result of Execute is not taken into
  // account.
  return true;
}

}  // namespace pel::printtemplates::WPRollpts
