#pragma once
// The monthly deviations form's menu "Import docházky": asks before it
// replaces rows the clerk has not posted yet, reads the attendance file
// chosen (named after today's date by default), lets the screen complete
// the rows and put them in place of the grid's, and shows the protocol.
// Nothing is saved: the clerk saves the grid as usual.

#include <QMenu>

#include <functional>
#include <string>
#include <vector>

#include "editors/monthly/deviations/engine/DeviationImport.h"

class QAction;

namespace pel::tableview {
class THrprik;
}

namespace pel::editors::deviations {

class TMespOdoklKovraRoluj;

class TAttendanceImportMenu : public QMenu {
 public:
  TAttendanceImportMenu(tableview::THrprik* form, TMespOdoklKovraRoluj* screen);

  QAction* ImportAction;
  std::string Folder;  // the last folder a file was chosen in
  // Chooses the file (folder, proposed name); empty when cancelled. Unset:
  // the file dialog.
  std::function<std::string(const std::string& folder, const std::string& proposed)> FChooseFile;
  // The protocol's lines of the last import.
  std::vector<TImportLine> Protocol;

  // True when rows were put in place of the grid's.
  bool ImportAttendanceFile();

 private:
  tableview::THrprik* form_;
  TMespOdoklKovraRoluj* screen_;
};

// The attendance file proposed for a day: "DDMMRR.TXT".
[[nodiscard]] std::string AttendanceFileNameFor(int day, int month, int year);

// Gives the monthly deviations form its import menu (grid frame factory).
void RegisterAttendanceImportMenu();

}  // namespace pel::editors::deviations
