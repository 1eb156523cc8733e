#pragma once
// The drop-down lists that the print-and-export dialog and the preview
// share: the report-definition files of a folder, and the system printers.

#include <QComboBox>
#include <functional>
#include <string>
#include <vector>

namespace pel::reportdesigner {

class TComboBoxPredloha : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboBoxPredloha(QWidget* parent = nullptr);

  // The mask of the definitions; its extension always becomes ".pts".
  void SetReportMask(const std::string& mask);
  [[nodiscard]] const std::string& ReportMask() const { return report_mask_; }
  // The folder, kept with a trailing delimiter.
  void SetReportDir(const std::string& dir);
  [[nodiscard]] const std::string& ReportDir() const { return report_dir_; }
  // True: the running program's folder is listed instead of ReportDir.
  bool ReportDirIgnore = true;
  // When set, fills the list instead of the folder scan.
  std::function<void(TComboBoxPredloha&)> OnNactiSeznam;
  // The definition the box is bound to: it is told the chosen file.
  std::function<void(const std::string& file)> SetReportName;

  void FillAndSelect(const std::string& file_name);
  void Reload();
  void AddTemplate(const std::string& file_name, const std::string& label);
  [[nodiscard]] std::string SelectedTemplateFile() const;

  // The report name of a definition file: the third field of its first
  // "I" line whose second field is 0; empty when there is none.
  [[nodiscard]] static std::string ReportNameOfFile(const std::string& path);

  void showPopup() override;

 private:
  void TellBound();
  std::vector<std::string> files_;  // the file of each entry
  std::string report_mask_ = "*.pts";
  std::string report_dir_;
};

class TComboBoxPrinter : public QComboBox {
  Q_OBJECT
 public:
  explicit TComboBoxPrinter(QWidget* parent = nullptr);
  // -1: the current printer (when there is any); below -1 or beyond the
  // last entry: nothing selected.
  void FillPrinters(int printer_index);
  [[nodiscard]] int SelectedPrinterIndex() const;
  [[nodiscard]] std::string SelectedPrinterName() const;
  void showPopup() override;
};

}  // namespace pel::reportdesigner
