/*
 * Fills two combo boxes, one with report template files and one with the installed printers. The
 * template box keeps a list of file names beside its entries, in the same order, and turns the
 * chosen row into a file name that it passes to SetReportName. Its entries come from a callback
 * or, without one, from a folder scan. Both boxes rebuild their list each time the popup opens and
 * find the earlier choice again by its shown text.
 */
#include "reportdesigner/widgets/sestavyc.h"

#include <fnmatch.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "platform/process/process.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/Printers.h"

namespace pel::reportdesigner {

namespace {

constexpr std::size_t kMaxEntryLength = 128;

std::string Cut(const std::string& text) { return core::utf8_substr(text, 0, kMaxEntryLength); }

std::string ProgramFolder() {
  const std::filesystem::path own = platform::own_program_path();
  return own.empty() ? std::string("./") : own.parent_path().string() + "/";
}

}  // namespace

TComboBoxPredloha::TComboBoxPredloha(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  // Qt sends activated only for a choice by the user, so FillAndSelect, which sets the row in
  // code, calls TellBound itself.
  connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int) { TellBound(); });
}

void TComboBoxPredloha::SetReportMask(const std::string& mask) {
  std::filesystem::path p(mask);
  // Whatever extension the mask has is replaced: "vyp/a*.txt" becomes "vyp/a*.pts".
  p.replace_extension(".pts");
  report_mask_ = p.generic_string();
}

void TComboBoxPredloha::SetReportDir(const std::string& dir) {
  report_dir_ = dir;
  // An empty folder stays empty; with a slash added it would mean the root of the file system.
  if (!report_dir_.empty() && report_dir_.back() != '/') report_dir_ += '/';
}

void TComboBoxPredloha::AddTemplate(const std::string& file_name, const std::string& label) {
  // Each file name needs exactly one entry, as the row number is the index into files_.
  files_.push_back(file_name);
  addItem(QString::fromStdString(label.empty() ? std::filesystem::path(file_name).filename().string() : label));
}

void TComboBoxPredloha::Reload() {
  clear();
  files_.clear();
  // The callback replaces the folder scan entirely; entries it adds through AddTemplate keep their
  // file names.
  if (OnNactiSeznam) {
    OnNactiSeznam(*this);
    return;
  }
  const std::filesystem::path mask(report_mask_);
  // "vyp/a*.pts" is split into the folder "vyp/" and the pattern "a*.pts", because fnmatch below
  // sees only bare file names.
  const std::string mask_folder = mask.has_parent_path() ? mask.parent_path().generic_string() + "/" : "";
  const std::string pattern = mask.filename().string();
  const std::string folder = (ReportDirIgnore ? ProgramFolder() : report_dir_) + mask_folder;
  std::error_code ec;
  // A folder that is missing or cannot be read ends the loop through ec and leaves the list empty,
  // without an exception.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string found = it->path().filename().string();
    if (fnmatch(pattern.c_str(), found.c_str(), FNM_CASEFOLD) != 0) continue;
    const std::string name = ReportNameOfFile(it->path().string());
    // Stored in lower case with the mask's folder but without the report folder: "vyp/Mzda.PTS"
    // becomes "vyp/mzda.pts". FillAndSelect relies on this form.
    AddTemplate(Cut(core::utf8_lower(mask_folder + found)), Cut(name.empty() ? found : name));
  }
}

void TComboBoxPredloha::FillAndSelect(const std::string& file_name) {
  Reload();
  // With no match nothing is selected, and TellBound then passes on an empty file name.
  setCurrentIndex(-1);
  const std::string wanted = core::utf8_lower(file_name);
  for (std::size_t i = 0; i < files_.size(); ++i) {
    if (files_[i] == wanted) {
      setCurrentIndex(static_cast<int>(i));
      break;
    }
  }
  TellBound();
}

std::string TComboBoxPredloha::SelectedTemplateFile() const {
  const int i = currentIndex();
  // An entry without a file name of its own, past the end of files_, counts as no template.
  return i >= 0 && static_cast<std::size_t>(i) < files_.size() ? files_[static_cast<std::size_t>(i)] : std::string();
}

void TComboBoxPredloha::TellBound() {
  if (!SetReportName) return;
  try {
    SetReportName(SelectedTemplateFile());
  } catch (...) {
    // A definition that cannot take the file keeps its own.
  }
}

void TComboBoxPredloha::showPopup() {
  // Read before Reload empties the box. If the text is no longer listed, findText gives -1 and
  // nothing is selected.
  const QString shown = currentText();
  Reload();
  setCurrentIndex(findText(shown, Qt::MatchExactly));
  QComboBox::showPopup();
}

// Looks for the first line starting with "I" whose second field is 0 and returns its third field;
// an empty result makes Reload show the file name instead. Each read takes the next field off the
// front of line, so the order of the calls matters.
std::string TComboBoxPredloha::ReportNameOfFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t from = 0;
  while (from < bytes.size()) {
    std::size_t end = bytes.find('\n', from);
    // A last line without a line end runs to the end of the bytes; from then passes the size and
    // the loop stops.
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(from, end - from);
    from = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] != 'I') continue;
    line = core::ToUtf8(core::CodeTable::Windows1250, line);
    (void)reportengine::ReadField(line);
    if (reportengine::ReadIntField(line, 0) != 0) continue;
    return reportengine::ReadField(line);
  }
  return {};
}

TComboBoxPrinter::TComboBoxPrinter(QWidget* parent) : QComboBox(parent) { setEditable(false); }

// An index of -1 asks for the default printer, or the first one when none is marked. With three
// printers and the second as default, -1 selects row 1, while 5 selects nothing.
void TComboBoxPrinter::FillPrinters(int printer_index) {
  clear();
  const auto& printers = reportengine::InstalledPrinters();
  int current = printers.empty() ? -1 : 0;
  for (std::size_t i = 0; i < printers.size(); ++i) {
    addItem(QString::fromStdString(printers[i].name));
    if (printers[i].is_default) current = static_cast<int>(i);
  }
  if (printer_index == -1) printer_index = current;
  setCurrentIndex(printer_index >= 0 && printer_index < count() ? printer_index : -1);
}

// Searches the current printer list by name, since the box may have been filled from an older one
// in which the positions differed.
int TComboBoxPrinter::SelectedPrinterIndex() const {
  const std::string name = SelectedPrinterName();
  if (name.empty()) return -1;
  const auto& printers = reportengine::InstalledPrinters();
  for (std::size_t i = 0; i < printers.size(); ++i)
    if (printers[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string TComboBoxPrinter::SelectedPrinterName() const {
  return currentIndex() < 0 ? std::string() : currentText().toStdString();
}

void TComboBoxPrinter::showPopup() {
  const QString shown = currentText();
  // Must come before the list is asked for again, so that printers added or removed in the
  // meantime are noticed.
  reportengine::ForgetPrinters();
  clear();
  for (const auto& p : reportengine::InstalledPrinters()) addItem(QString::fromStdString(p.name));
  // A printer that has gone leaves nothing selected, so another one is not chosen silently in its
  // place.
  setCurrentIndex(findText(shown, Qt::MatchExactly));
  QComboBox::showPopup();
}

}  // namespace pel::reportdesigner
