#pragma once
// The anonymous mode of the payroll program and the anonymised backup: the
// month's data are copied into the run mode's "ANN" folders, every file the
// registry marks personal through its record anonymiser, and the program
// works there (run mode 3) until it switches back to the start parameters
// it had before. The anonymised backup enters the mode for one action,
// packs the period's anonymised archive and hands it on.

#include <functional>
#include <string>
#include <vector>

namespace pel::mainwindow {

// Whether start parameters from before the anonymous mode are kept (the
// mode, or an anonymised backup, is in progress).
[[nodiscard]] bool AnonymousModeSaved();

// Enters run mode 3 on a fresh anonymised copy of the month (IN or OUT as
// the program stands). `menu_busy` is the main window's flag of a running
// command: a running command refuses, and it is held meanwhile. False after
// the message of the failing step, with the previous start parameters in
// force again.
[[nodiscard]] bool ZapnoutAnonym(bool& menu_busy);
// Back to the start parameters kept by ZapnoutAnonym.
bool VypnoutAnonym();

// The company parameters of the folder in use read again after a work mode
// could not be entered; a record that cannot be read is told.
void ReopenCompanyParams();

// The folder the anonymised archive is exported to; the window program
// installs the folder dialog "Vyberte adresář pro uložení zálohy" (an empty
// answer: none chosen). Without one no folder is chosen.
using TChooseBackupFolder = std::function<std::string(const std::string& initial)>;
TChooseBackupFolder SetChooseBackupFolder(TChooseBackupFolder choose);

// Copies each file into a chosen folder and deletes the sources (also when
// no folder is chosen): 0 nothing copied, 1 some, 2 all.
int ExportBackupToFolder(const std::vector<std::string>& files);

// The anonymised backup from start to end: state OUT asks whether the OUT
// or the IN data go; the anonymous mode is entered, the archive packed by
// the backup request 2004 and handed on, and the mode left again whatever
// happened: `upload` sends it into the company's cloud folder, otherwise it
// is copied into a chosen folder. `menu_busy` as for ZapnoutAnonym.
void AnonymBackupAction(bool upload, bool& menu_busy);

// The private (encrypted) backup of the period: the data-maintenance
// request 8 packs it into the given folder (in OUT the IN archive too).
bool CreatePrivateBackupArchive(const std::string& folder);
// Packs it into the temporary folder and sends the archives into the
// company's cloud folder (after the question whether it is agreed with the
// maker) or copies them into a chosen folder.
void PrivateBackupAction(bool upload);

}  // namespace pel::mainwindow
