// The grid form's export of its grid to files: the save dialog, the writers
// of engine/GridExport on a snapshot of the grid, and the remembered folder
// and file type.

#include <QApplication>
#include <QFileDialog>
#include <QStringList>
#include <filesystem>

#include "platform/dialogs/dialog_host.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

// "text|mask|text|mask" as the file dialog's filter list.
QStringList DialogFilters() {
  const QStringList parts = QString::fromStdString(GridExportFilter()).split('|');
  QStringList out;
  // Qt reads the masks from the last parentheses, separated by spaces, so "Text|*.A;*.B" becomes
  // "Text (*.A *.B)". The loop takes parts in pairs and drops a trailing part that has no partner.
  for (int i = 0; i + 1 < parts.size(); i += 2) out << parts[i] + " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
  return out;
}

// Returns the chosen path with the 1-based position of the selected filter, or nullopt when the
// dialog is cancelled. The position becomes the format number that RunExport hands to
// SaveGridToFile, so the filter order matters.
std::optional<std::pair<std::string, int>> AskWithFileDialog(QWidget* owner, const std::string& folder,
                                                             const std::string& name, int index) {
  QFileDialog dlg(owner, "Zadejte soubor pro uložení dat tabulky");
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = DialogFilters();
  dlg.setNameFilters(filters);
  // An index of 0 means nothing is remembered yet. It and any index past the list leave the
  // dialog's own initial filter selected.
  if (index >= 1 && index <= filters.size()) dlg.selectNameFilter(filters[index - 1]);
  dlg.setDefaultSuffix(QString::fromStdString(GridExportDefaultExt(index)).toLower());
  if (!folder.empty()) dlg.setDirectory(QString::fromStdString(folder));
  if (!name.empty()) dlg.selectFile(QString::fromStdString(name));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
  // indexOf counts from 0 and gives -1 for no match, so the result is 1 for the first filter and 0
  // when none matches.
  return std::make_pair(dlg.selectedFiles().first().toStdString(),
                        static_cast<int>(filters.indexOf(dlg.selectedNameFilter())) + 1);
}

void Warn(const std::string& text) { platform::show_message("Kovra", text, 'W'); }

}  // namespace

// Copies cells, marks, column properties and font by value, so the writers need no access to the
// grid widget. The row and column vectors are parallel: index r or c means the same row or column
// in each of them.
TGridExportData THrprik::ExportSnapshot() const {
  const auto& g = *Stringgrid;
  TGridExportData d;
  const int rows = g.RowCount(), cols = g.ColCount();
  d.cells.assign(static_cast<std::size_t>(rows), std::vector<std::string>(static_cast<std::size_t>(cols)));
  d.marked.assign(static_cast<std::size_t>(rows), false);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c)
      d.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = g.GetCells(c, r);
    // Row 0 is never reported as marked, whatever IsRowMarked would say.
    d.marked[static_cast<std::size_t>(r)] = r > 0 && IsRowMarked(r);
  }
  // Column alignment, type and length are read from a single sample row: row 1, or row 0 when the
  // grid has no second row.
  const int kind_row = rows > 1 ? 1 : 0;
  for (int c = 0; c < cols; ++c) {
    d.col_widths.push_back(g.ColWidths(c));
    d.col_align.push_back(g.GetCellAlignment(c, kind_row));
    d.col_kind.push_back(static_cast<core::TTypDat>(g.GetCellFormatCode(c, kind_row)));
    d.col_max_length.push_back(g.GetCellMaxLength(c, kind_row));
  }
  d.row_height = g.DefaultRowHeight();
  d.grid_width = g.width();
  d.grid_height = g.height();
  const QFont f = g.font();
  d.font_name = f.family().toStdString();
  // pointSize() is -1 for a font sized in pixels, so 8 points stands in for it.
  d.font_points = f.pointSize() > 0 ? f.pointSize() : 8;
  const QColor colour = g.palette().color(QPalette::Text);
  // Packed as 0xRRGGBB: red 255, green 128, blue 0 gives 0xFF8000.
  d.font_colour = (static_cast<std::uint32_t>(colour.red()) << 16) | (static_cast<std::uint32_t>(colour.green()) << 8) |
                  static_cast<std::uint32_t>(colour.blue());
  d.font_bold = f.bold();
  d.font_italic = f.italic();
  d.font_underline = f.underline();
  return d;
}

namespace {

void RunExport(THrprik& form, bool only_marked) {
  namespace fs = std::filesystem;
  std::string folder = form.FSettings.ExportPath;
  std::error_code ec;
  // A preset folder takes precedence over the remembered one. If missing it is created, but only
  // when the path is longer than 3 characters, so a bare root such as "C:\" is not attempted. If
  // creation fails, the remembered folder stays.
  if (!form.FPresetExportFolder.empty()) {
    if (fs::is_directory(form.FPresetExportFolder, ec)) folder = form.FPresetExportFolder;
    else if (form.FPresetExportFolder.size() > 3 && fs::create_directories(form.FPresetExportFolder, ec))
      folder = form.FPresetExportFolder;
  }
  // An empty folder makes AskWithFileDialog skip setDirectory. The error_code overload reports an
  // unreachable path as false instead of throwing.
  if (!fs::is_directory(folder, ec)) folder.clear();
  int index = form.FSettings.FilterIndex;
  if (only_marked && index == 0) index = 1;
  // FAskExportFile, when set, replaces the dialog and must follow the same contract: path plus
  // filter position, or nullopt to cancel.
  const auto chosen = form.FAskExportFile ? form.FAskExportFile(folder, form.FPresetExportFile, index)
                                          : AskWithFileDialog(&form, folder, form.FPresetExportFile, index);
  if (!chosen) {
    // Only the export of marked rows announces a cancel; the full export ends silently.
    if (only_marked) Warn("Export přerušen.");
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  bool raised = false;
  // The snapshot is taken here, after the dialog has closed, so it shows the grid as it is at the
  // moment of writing.
  const bool ok = SaveGridToFile(chosen->second, chosen->first, form.ExportSnapshot(), form.FExportOptions,
                                 only_marked, form.FCellvaneLibrary, &raised);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    // A full export that sets raised shows two messages, this one and then the general one; in
    // every other failure only the general one appears.
    if (raised && !only_marked) Warn("Chyba spuštění exportu.");
    Warn("Ukládání souboru se nezdařilo.");
    return;
  }
  // Reached only after a successful save, so a cancelled or failed export leaves the remembered
  // values alone. For "/data/out/a.xls" the folder kept is "/data/out".
  form.FSettings.ExportPath = fs::path(chosen->first).parent_path().string();
  form.FSettings.FilterIndex = chosen->second;
  form.SaveSettings();
}

}  // namespace

namespace {

// Exports all rows in one fixed format, without reading or updating the remembered folder and
// filter. It shows no message itself: false covers both a cancel and a failed write.
bool RunSingleExport(THrprik& form, TGridExportKind kind, const char* filter, const char* ext) {
  std::optional<std::string> name;
  if (form.FAskSingleExportFile) {
    name = form.FAskSingleExportFile(filter, ext);
  } else {
    const QStringList parts = QString::fromUtf8(filter).split('|');
    const QString chosen = QFileDialog::getSaveFileName(&form, {}, {}, parts.value(0) + " (" + parts.value(1) + ")");
    // getSaveFileName returns an empty string on cancel, which leaves name unset.
    if (!chosen.isEmpty()) name = chosen.toStdString();
  }
  if (!name) return false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The enum value serves as the same format number that RunExport gets from the filter position,
  // so the two numberings have to agree.
  const bool ok = SaveGridToFile(static_cast<int>(kind), WithExportExtension(*name, ext), form.ExportSnapshot(),
                                 form.FExportOptions, false, form.FCellvaneLibrary);
  QApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace

bool THrprik::SaveToXLS() {
  return RunSingleExport(*this, TGridExportKind::Xls, "XLS - tabulkový soubor (*.xls)|*.XLS", ".xls");
}
// Uses the same extension as SaveToXLS; only the kind passed on makes the output differ.
bool THrprik::SaveToTransFormXLS() {
  return RunSingleExport(*this, TGridExportKind::XlsTransposed,
                         "XLS - tabulkový soubor(transponovaně) (*.xls)|*.XLS", ".xls");
}
bool THrprik::SaveToXLSX() {
  return RunSingleExport(*this, TGridExportKind::Xlsx, "XLSX - tabulkový soubor excel 2007(*.xlsx)|*.XLSX", ".xlsx");
}
bool THrprik::SaveToCSV() {
  return RunSingleExport(*this, TGridExportKind::Csv, "CSV-textový soubor (*.csv)|*.CSV", ".csv");
}
bool THrprik::SaveToDbf() {
  return RunSingleExport(*this, TGridExportKind::Dbf, "DBF - dBase soubor (*.dbf)|*.DBF", ".dbf");
}
bool THrprik::SaveToHtml() {
  return RunSingleExport(*this, TGridExportKind::Html, "Html-webový soubor (*.html)|*.HTML", ".html");
}
bool THrprik::SaveToRTF() {
  return RunSingleExport(*this, TGridExportKind::Rtf, "RTF dokument (*.rtf)|*.RTF", ".rtf");
}
bool THrprik::SaveToTXT() {
  return RunSingleExport(*this, TGridExportKind::Txt, "Textový soubor (*.txt)|*.TXT", ".txt");
}

void THrprik::AExportDataToFileExecute() { RunExport(*this, false); }
void THrprik::AExportOznacenaDataToFileExecute() { RunExport(*this, true); }

}  // namespace pel::tableview
