#pragma once
// The main window's data-maintenance commands: the backup before an action
// (closing the program, the computation, the new month), the restore of an
// annual settlement and the copies and restores by number. Each prepares
// one data-maintenance request and hands it to ArchivniBezpecnostniKopie
// (services/backup/MaintenanceRequest), which runs it through the installed
// runner; without a runner the request is refused with a message and counts
// as not done.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/backup/MaintenanceRequest.h"

namespace pel::mainwindow {

using services::ArchivniBezpecnostniKopie;
using services::SetMaintenanceRunner;
using services::TMaintenanceRunner;
using services::TManipRequest;

// The backup before an action of the kind (0 closing, computation, new
// month; 1 the annual settlement backup command; 2 the next year's tax file
// before month 13), by the diskette and medium switches P081 and P082.
[[nodiscard]] TManipRequest BackupBeforeActionRequest(int kind, bool diskette, bool medium, bool state_out);
// The automatic safety copy when the program ends without the offered backup.
[[nodiscard]] TManipRequest SafetyCopyAtCloseRequest();
// "SHIFTOR.EXE" with a number (2152, 2162, 2172 ...): the restore of that
// code; nullopt after "Interní chyba" for a text that is not a number of
// 2000-67535.
[[nodiscard]] std::optional<TManipRequest> AnnualSettlementRestoreRequest(const std::string& number_text,
                                                                           bool state_out);
// "SHIFTOW.EXE" with a number: the copy or restore of that code; code 8
// carries the temporary folder, the anonymous run mode (3) asks nothing.
[[nodiscard]] std::optional<TManipRequest> CopyAndRestoreRequest(const std::string& number_text, bool state_out,
                                                                  int run_mode, const std::string& temp_dir);

// What a restore into IN needs afterwards: the period's restructuring and
// index rebuild (the window program installs PripRestrukturaPlusObnovyIndexu;
// without it the rebuild counts as failed) and the personal data loaded
// against the restored master (by default a table view's LoadPersonalData
// of every employee, `sync_mail` its first option).
struct TRestoreFollowUp {
  std::function<bool()> rebuild;
  std::function<bool(bool sync_mail)> load_personal_data;
};
// Installs the steps (an empty personal-data load is the default one); the
// previous ones.
TRestoreFollowUp SetRestoreFollowUp(TRestoreFollowUp steps);
// Whether a restore code restores the period's data, which then need the
// follow-up in state IN: 102-104, 112-114, 122-124.
[[nodiscard]] bool RestoreNeedsFollowUp(std::uint16_t code);

// The three commands over the company parameters and start parameters of
// the run.
bool BackupBeforeAction(int kind);
bool RestoreAnnualSettlement(const std::string& number_text);
// With `anonymised_copy` in the anonymous run mode the period's anonymised
// archive, built in the temporary folder, is copied on into the backup
// folder (P923). After a restore of the period's data in state IN the
// period is rebuilt in January and its personal data loaded again; a failed
// step gives false.
bool CopyAndRestore(const std::string& number_text, bool anonymised_copy = false);

}  // namespace pel::mainwindow
