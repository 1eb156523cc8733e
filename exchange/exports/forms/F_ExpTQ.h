#pragma once
// The window "Export údajů o zaměstnancích do TQ": three buttons for the
// employee file and three for the driver file (all, starting in the
// processing month, starting in the next one). Each narrows the employees,
// asks where to save, lets the user pick employees in the selection list
// and writes the file. The window cannot be closed while an export runs.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"
#include "exchange/exports/StaffExport.h"

class QPushButton;

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::exchange::exports {

// Where to save: the default name and the initial folder in, the chosen
// path out (none: cancelled). Throws on an error of the dialog.
using TStaffExportSavePath = std::function<std::optional<std::string>(const std::string& name, const std::string& folder)>;
// The selection list over the view, the preselection index current in the
// view's employee list (-1: every employee): the chosen employees as a new index list of the view's
// employees, cancelled when the list was closed without a choice.
using TStaffExportChooser =
    std::function<bool(tableview::TExtTableIndexFilter& view, int& chosen_index_list, bool& cancelled)>;
// Replace the two steps (tests); an empty function puts the window's own back.
void SetStaffExportSavePath(TStaffExportSavePath save_path);
void SetStaffExportChooser(TStaffExportChooser chooser);

class TF_ExportTQ : public QDialog {
  Q_OBJECT

 public:
  // view: the employees with their personal records linked; content: the
  // entries of code list 1 by ID.
  TF_ExportTQ(tableview::TExtTableIndexFilter& view, CodeListContent content, core::TYPOBDOBI period,
              QWidget* parent = nullptr);

  // One button's export; true when a file was written.
  bool RunExport(StaffExportFile file, StaffPreselection preselection);
  [[nodiscard]] bool Busy() const { return busy_; }

  QPushButton *b_ZamVsichni, *b_ZamAktualniObdobi, *b_ZamNasledujiciObdobi;
  QPushButton *b_RidVsichni, *b_RidAktualniObdobi, *b_RidNasledujiciObdobi;
  QPushButton* b_OK;

 protected:
  void done(int result) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  tableview::TExtTableIndexFilter& view_;
  CodeListContent content_;
  core::TYPOBDOBI period_;
  bool busy_ = false;
};

// The export with the company's employees, their personal records and code
// list 1, shown modally.
void OpenStaffExport();
// Registers it as table form 169.
void RegisterStaffExportTableForm();

}  // namespace pel::exchange::exports
