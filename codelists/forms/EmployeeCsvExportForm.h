#pragma once
// The employee export for the outside payroll application Tollerwick as the
// employee list runs it: the dialog that asks for the folder and file name,
// then the writer with its protocol window.

#include <cstdint>
#include <string>
#include <vector>

#include <QDialog>

class QAction;
class QLineEdit;
class QPushButton;

namespace ui {
class TInfotextForm;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::codelists {

// Folder (EdExpPath) and file name (EdFileName); "Exportovat" closes it
// with the export wanted, "Zavřít", Esc and the window's close without.
// A wanted export stays open while the file name is empty or the folder
// shorter than three characters.
class TExportFormTollerwickDbCSV : public QDialog {
  Q_OBJECT

 public:
  TExportFormTollerwickDbCSV(const std::string& folder, const std::string& file_name, QWidget* parent = nullptr);

  [[nodiscard]] bool ExportWanted() const { return export_wanted_; }
  // The trimmed folder as "Exportovat" took it, and the trimmed file name.
  [[nodiscard]] const std::string& ExportFolder() const { return export_folder_; }
  [[nodiscard]] const std::string& FileName() const { return file_name_; }

  QLineEdit* EdExpPath = nullptr;
  QLineEdit* EdFileName = nullptr;
  QPushButton* BExport = nullptr;
  QPushButton* BClose = nullptr;
  // "Ulož exportní adresář": the folder into the company's settings;
  // enabled once the folder changes, disabled again once stored.
  QAction* MSaveFolder = nullptr;

  void done(int result) override;
  void reject() override;

 private:
  bool export_wanted_ = true;
  std::string export_folder_;
  std::string file_name_;
};

// The export folder of the company as last stored, trimmed; empty when none
// was stored. It lives in the program's settings file (MainTab.ini of the
// suite's shared folder, the company's section).
[[nodiscard]] std::string StoredEmployeeExportFolder();
// Stores the folder there under the file's lock; false, with "Chyba zápisu
// dat." told, when the file could not be had or written (it is then left as
// it was).
bool SaveEmployeeExportFolder(const std::string& folder);

// The protocol window of the export, made at the first export and reused.
[[nodiscard]] ui::TInfotextForm* EmployeeExportProtocolWindow();

// The export over the list's employees with these IDs: the dialog, then
// the file. False when the user cancelled or nothing was written.
bool ExportEmployeesCsv(tableview::TExtTableIndexFilter* data, const std::vector<std::int32_t>& employee_ids);

}  // namespace pel::codelists
