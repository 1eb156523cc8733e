#pragma once
// The table print of a grid form ("Tisk tabulky"): a page template built
// anew at each print from the grid's visible columns and the form's table
// print settings, written as the user's ".pts" file, and a row-mode print
// job whose rows are the grid's cells (all data rows or only the marked
// ones), shown in the report engine's preview.
//
// The grid form is reached through IGridPrintSource, so the template and
// the job are built and tested without a window.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "tableview/engine/GridExport.h"

namespace pel::tableview {
struct TGridPrintSettings;
}

namespace pel::printtemplates::WPRollpts {

// What the table print reads of the grid form. Grid column 0 holds the row
// numbers and is never printed; print column n is grid column n + 1, and it
// is printed when its width on screen is not 0.
class IGridPrintSource {
 public:
  virtual ~IGridPrintSource();
  // Row-number column included.
  [[nodiscard]] virtual int GridColumnCount() const = 0;
  [[nodiscard]] virtual int ColumnWidth(int grid_col) const = 0;
  [[nodiscard]] virtual std::string ColumnCaption(int grid_col) const = 0;
  [[nodiscard]] virtual std::string ColumnHint(int grid_col) const = 0;
  // The cell data kind (3: thousands with blanks in print).
  [[nodiscard]] virtual int ColumnDataKind(int grid_col) const = 0;
  // The column's alignment in the grid: 0 left, 1 right, 2 centre.
  [[nodiscard]] virtual int ColumnAlignment(int grid_col) const = 0;
  // The data rows of the grid (header row excluded) and their cells.
  [[nodiscard]] virtual int DataRowCount() const = 0;
  [[nodiscard]] virtual std::string DataCell(int grid_col, int data_row) const = 0;
  // Whether only the marked rows print, and the marked data rows in grid
  // order (0-based data rows).
  [[nodiscard]] virtual bool PrintOnlyMarked() const = 0;
  [[nodiscard]] virtual std::vector<int> MarkedDataRows() const = 0;
  // The form's title, "( ", the company name, " )".
  [[nodiscard]] virtual std::string TableTitle() const = 0;
  // The processing period as month/year.
  [[nodiscard]] virtual std::string PeriodText() const = 0;
  // The form's print info lines (none: an empty list).
  [[nodiscard]] virtual std::vector<std::string> PrintInfoLines() const = 0;
  [[nodiscard]] virtual TptsFont TableFont() const = 0;
  // The form's table print settings; the print may change the heading
  // position, which the form's next settings save keeps.
  [[nodiscard]] virtual tableview::TGridPrintSettings& PrintSettings() = 0;
  // The width of a text in a font, in template units. The default counts
  // 3/5 of the font size per character.
  [[nodiscard]] virtual int TextWidth(const std::string& text, const TptsFont& font) const;
};

// The grid as the form's export snapshot holds it (row 0 the captions,
// column 1's marks), with the form's print settings and texts.
class TSnapshotPrintSource : public IGridPrintSource {
 public:
  TSnapshotPrintSource(tableview::TGridExportData data, tableview::TGridPrintSettings& settings, std::string title,
                       std::string period, std::vector<std::string> info_lines, bool only_marked);
  int GridColumnCount() const override;
  int ColumnWidth(int grid_col) const override;
  std::string ColumnCaption(int grid_col) const override;
  std::string ColumnHint(int grid_col) const override;
  int ColumnDataKind(int grid_col) const override;
  int ColumnAlignment(int grid_col) const override;
  int DataRowCount() const override;
  std::string DataCell(int grid_col, int data_row) const override;
  bool PrintOnlyMarked() const override { return only_marked_; }
  std::vector<int> MarkedDataRows() const override;
  std::string TableTitle() const override { return title_; }
  std::string PeriodText() const override { return period_; }
  std::vector<std::string> PrintInfoLines() const override { return info_lines_; }
  TptsFont TableFont() const override;
  tableview::TGridPrintSettings& PrintSettings() override { return settings_; }

 private:
  [[nodiscard]] std::string Cell(int col, int row) const;
  tableview::TGridExportData data_;
  tableview::TGridPrintSettings& settings_;
  std::string title_, period_;
  std::vector<std::string> info_lines_;
  bool only_marked_;
};

// Today's date and the current date and time as the header and footer
// print them.
struct TPrintMoment {
  std::string date;       // short date format
  std::string date_time;  // default date-time format
};
[[nodiscard]] TPrintMoment CurrentPrintMoment();
// The processing period as "MM/YYYY" (empty before start-up).
[[nodiscard]] std::string ProcessingPeriodText();

// A header or footer setting as printed: "--" nothing, "Datum", "Datum a
// čas", "Období mzdy", "Období mzdy a datum" their values (exact,
// case-sensitive comparison), "Číslo stránky" the page number; anything
// else literally.
struct TPageText {
  std::string text;
  bool page_number = false;
};
[[nodiscard]] TPageText ResolvePageText(const std::string& setting, const TPrintMoment& moment,
                                        const std::string& period_text);

// The column anchor k: "TabSvis_" and k with at least two digits.
[[nodiscard]] std::string ColumnAnchorName(int k);
// 0 → 1 (left), 1 → 2 (right), 2 → 4 (centre), anything else 0.
[[nodiscard]] int AlignmentBits(int index);
// left 1, top 2, right 4, bottom 8.
[[nodiscard]] int FrameLineBits(const bool flags[4]);
// The report field of print column n: "X" and n.
[[nodiscard]] std::string ColumnFieldName(int print_col);
// The printed print columns (0-based), in grid order.
[[nodiscard]] std::vector<int> VisiblePrintColumns(const IGridPrintSource& source);

// Writes the page template of the table print into `out`. An anchor error
// is shown through its own display and ends the building with nothing
// written.
void BuildTablePrintTemplate(IGridPrintSource& source, const TPrintMoment& moment, std::ostream& out);

// The file name of the template: the trimmed login when it is a plain
// name (IsPlainLoginName), else the program name; then ".pts".
[[nodiscard]] std::string GridPrintTemplateFileName(const std::string& login, const std::string& program_name);

// The print job of the grid: a row-mode job whose record n is printed row
// n; the values are read from the grid when the engine asks for them.
class TRolujKovraSes : public printtemplates::TExtKovraSes {
 public:
  // `template_folder` empty: the start parameters' template folder; the
  // login empty: the logged-in user's.
  static std::unique_ptr<TRolujKovraSes> CreateForGrid(IGridPrintSource& source, const TPrintMoment& moment,
                                                       const std::string& template_folder = {},
                                                       const std::string& login = {});
  // The values of the current row, one per printed column.
  [[nodiscard]] std::vector<std::string> RowValues(int print_row) const;
  void FillReportRow(reportengine::TSestava& report) override;
  [[nodiscard]] int GridRowCount() const { return row_count_; }

 private:
  TRolujKovraSes(IGridPrintSource& source, TLayoutBuilder builder);
  IGridPrintSource& source_;
  std::vector<int> columns_;
  int row_count_ = 0;
};

// A whole table print: the job replaces the current one, its template is
// written, its fields published, and the preview opens; with no row to
// print "Pro sestavu nejsou žádná data ... sestava nebude vytvořena !" and
// no preview. False when nothing was shown. The job keeps the source until
// the next print or its release (an open preview still reads it); a print
// that throws releases both. `template_folder` as for CreateForGrid.
bool PrintGrid(std::unique_ptr<IGridPrintSource> source, const std::string& template_folder = {});
// The current job (nullptr when none) and its release.
[[nodiscard]] TRolujKovraSes* CurrentGridPrintJob();
void FreeGridPrintJob();

}  // namespace pel::printtemplates::WPRollpts
