#pragma once
// "Import kalkulačních jednic(zakázek)", the import menu of the
// calculation-unit screen (form kind -17): after the question whether the
// previous rows may go, the chosen text file (proposed "Zakazky.TXT" in the
// remembered folder, else the module's table folder, else the program's) is
// read by the text import engine and its rows take the place of the grid's.
// The protocol window keeps what earlier runs wrote. Nothing is saved: the
// user saves the grid.

#include <QMenu>

#include <functional>
#include <string>

#include "core/protocol/ExtInfotext.h"

class QAction;

namespace pel::worktickets::forms {

class THKJKovraRoluj;

class TImporttMenu5 : public QMenu {
 public:
  TImporttMenu5(QWidget* parent, THKJKovraRoluj* screen, std::string table_folder);

  QAction* ImportAction;
  std::string Folder;  // the last folder a file was chosen in
  // Chooses the file (start folder, proposed name); empty when cancelled.
  // Unset: the file dialog.
  std::function<std::string(const std::string& folder, const std::string& proposed)> FChooseFile;
  // What the runs so far wrote.
  core::TExtInfotext Protocol;

  // True when rows were put in place of the grid's.
  bool ImportFile();

 private:
  THKJKovraRoluj* screen_;
  std::string table_folder_;
};

// Gives the calculation-unit screen its import menu (grid frame factory).
void RegisterCalcUnitImportMenu();

}  // namespace pel::worktickets::forms
