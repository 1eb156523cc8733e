#pragma once
// The import menus that pour a file into the grid edit form: kind -16's
// "Import dat do editačního sloupce" (a key column and the column to fill),
// kind -19's "Import údajů" (the payee code finds the row) and kind -22's
// "Import CSV souboru seznamu zaměstnanců" (the portal's employee list).
// Each asks for the file (starting in the remembered folder while it
// exists, else the program's), reads it as its byte-order mark says (UTF-16,
// UTF-8, else Windows-1250), hands its lines to the form and shows the
// protocol; nothing is saved, the user saves the grid. The employee list is
// refused after the computation.

#include <QMenu>

#include <functional>
#include <string>

class QAction;

namespace pel::tableview {

class THrprik;

class TGridImportMenu : public QMenu {
 public:
  enum class Kind { Column, ByIdentifier, EmployeeList };
  // startText: the protocol's first line (none when empty); mainIdent: the
  // identifier of the import by identifier.
  TGridImportMenu(THrprik* form, Kind kind, const std::string& actionText, std::string startText,
                  std::string mainIdent = {});

  QAction* ImportAction;
  // The folder the file choice starts in (the form's import folder).
  std::string Folder;
  // Chooses the file to read, starting with "Dat.csv" in the folder; empty
  // when cancelled. Unset: the file dialog.
  std::function<std::string(const std::string& folder, const std::string& defaultName)> FChooseFile;
  // The employee list's company facts; unset: the company parameters (the
  // state after the computation, the variable symbol P088).
  std::function<bool()> FStateOut;
  std::function<std::string()> FCompanySymbol;

  // Reads the chosen file and runs the import; false when cancelled,
  // unreadable or refused.
  bool RunImport();

 private:
  THrprik* form_;
  Kind kind_;
  std::string start_text_;
  std::string main_ident_;
};

// Registers "TImporttMenu4", "TImportMenu14" and "TImporttMenu9" with the
// grid frame factory.
void RegisterGridImportMenus();
void UnregisterGridImportMenus();

}  // namespace pel::tableview
