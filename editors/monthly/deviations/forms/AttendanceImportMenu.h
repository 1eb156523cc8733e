#pragma once
// The import menu the month's input forms share; each screen gives it what
// it says and reads ("Import docházky" of the monthly deviations, "Import
// srážek" of the deductions and "Import mzdových položek" of the wage-item
// documents). Each is refused after the computation ("Importovat lze len
// před výpočtem."), asks before it replaces rows the clerk has not posted
// yet, reads the file chosen (a name of the day or of the period proposed),
// lets the screen complete the rows and put them in place of the grid's, and
// shows the protocol. Nothing is saved: the clerk saves the grid as usual.

#include <QMenu>

#include <functional>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"

class QAction;

namespace pel::tableview {
class THrprik;
class TKovraRol;
}

namespace pel::editors::deviations {

// What one import menu says and does.
struct TImportFileMenuSetup {
  const char* caption;         // of the menu and its action
  const char* object_name;     // of the menu
  const char* action_name;
  const char* question;        // before rows not yet posted are replaced
  const char* dialog_caption;
  const char* filter;
  const char* heading;         // the protocol's first line
  std::function<std::string()> proposed;  // the file name proposed
  std::function<bool(const std::string& path, TImportGrid&, std::vector<TImportLine>&)> read;
  // Completes the rows and puts them in place; true when it did.
  std::function<bool(TImportGrid, std::vector<TImportLine>&)> import;
};

class TImportFileMenu : public QMenu {
 public:
  TImportFileMenu(tableview::THrprik* form, TImportFileMenuSetup setup);

  QAction* ImportAction;
  std::string Folder;  // the last folder a file was chosen in
  // Chooses the file (folder, proposed name); empty when cancelled. Unset:
  // the file dialog.
  std::function<std::string(const std::string& folder, const std::string& proposed)> FChooseFile;
  // Whether the month is computed (imports refused); unset: the company
  // parameters' state.
  std::function<bool()> FStateOut;
  // The protocol's lines of the last import.
  std::vector<TImportLine> Protocol;

  // True when rows were put in place of the grid's.
  bool ImportFile();

 private:
  tableview::THrprik* form_;
  TImportFileMenuSetup setup_;
};

// The attendance file proposed for a day: "DDMMRR.TXT".
[[nodiscard]] std::string AttendanceFileNameFor(int day, int month, int year);
// The deduction file proposed for a period: "SR" + MM + YYYY + ".TXT".
[[nodiscard]] std::string DeductionFileNameFor(int month, int year);
// The wage-item file proposed for a period: "MZ" + MM + YYYY + ".TXT".
[[nodiscard]] std::string WageItemFileNameFor(int month, int year);

// The rows of an import grid (identifiers in row 0) in place of the
// screen's rows, column by identifier, then the cells the rows leave
// closed emptied; the protocol tells both steps.
void PutImportedRows(tableview::TKovraRol& screen, const TImportGrid& grid, std::vector<TImportLine>& lines);

// The course of a screen's import hook: "Doplňují se navazující údaje",
// the rows completed by `complete` with the screen's employees and the
// codes' `abbreviation`, put in place of the grid's, "Import ukončen".
// False (the grid as it was) when the completion refuses the file.
using TCompleteImportedRows = bool (*)(TImportGrid&, const TImportLookups&, std::vector<TImportLine>&);
bool ImportCompletedRows(tableview::TKovraRol& screen, TImportGrid grid, std::vector<TImportLine>& lines,
                         TCompleteImportedRows complete, std::function<bool(int, std::string&)> abbreviation);

}  // namespace pel::editors::deviations
