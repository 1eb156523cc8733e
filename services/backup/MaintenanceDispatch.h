#pragma once
// A data-maintenance request (a backup copy or a restore of the company's
// payroll data) and its dispatcher: the request takes a private copy of the
// company parameters, the dispatcher works out the folders, asks the
// confirming questions, composes the archive name, prepares diskettes and
// calls the copy or restore routine of the code (PayrollMaintenance.h).

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "services/backup/PayrollMaintenance.h"

namespace pel::params {
class Type_Param_obj;
}

namespace pel::services {

class Type_ManipParam_obj {
 public:
  Type_ManipParam_obj();
  // Unless the code is 244 the program-wide company parameters are created
  // again: a restore may have replaced their file.
  ~Type_ManipParam_obj();
  Type_ManipParam_obj(const Type_ManipParam_obj&) = delete;
  Type_ManipParam_obj& operator=(const Type_ManipParam_obj&) = delete;

  // Stores the request; unless the code is 244 takes a private copy of the
  // company parameters and releases the program-wide ones, so that nothing
  // holds the parameter file while files are replaced.
  void Prepare(std::uint16_t code, bool ask_overwrite, const std::string& target_folder);
  // Runs the request under a progress bar "Archív".
  [[nodiscard]] bool Run();

  std::uint16_t Code = 0;
  bool AskOverwrite = false;
  std::string TargetFolder;
  std::unique_ptr<params::Type_Param_obj> Params;
  // The backup folder at its whole length where the record's item holds
  // only its start and the running period's parameter file is not the
  // record's own; empty: read from that file.
  std::string WholeBackupFolder;
};

// The window programs install the choices the dispatcher needs; without
// them a table restore is cancelled.
struct TManipChoices {
  // The table groups of a table restore (kTables* flags).
  std::function<bool(int& groups)> table_groups;
  // A month among those whose archive exists (index 1..12).
  std::function<bool(std::uint8_t& month, const std::array<bool, 13>& available)> month;
};
TManipChoices SetManipChoices(TManipChoices choices);

// The caption of a code ("Kopie souborů na disketu" ...); empty for codes
// without one.
[[nodiscard]] std::string ManipCaption(int code);
// The archive name of a backup code (step "Poskládání názvu zip souboru");
// empty for restore codes, whose name comes from RestoreArchiveName.
[[nodiscard]] std::string BackupArchiveNameOf(int code, const params::Type_Param_obj& params);

// The prompt before a copy that involves a diskette; true when confirmed
// (codes 34 to 37 ask nothing).
[[nodiscard]] bool AskDisketteForCopy(const std::string& archive, const Type_ManipParam_obj& request);

// A backup in state OUT first backs up the same month's IN state through a
// nested request with the OUT period's archiving settings (codes 2, 3, 4,
// 8, 9, 24, 34, 234); nothing happens in state IN or without an IN period.
void BackupInStateFirst(const Type_ManipParam_obj& request);

// The dispatcher; true only when the routine of the code reported success.
[[nodiscard]] bool RunMaintenance(const TManipBar& bar, Type_ManipParam_obj& request);

}  // namespace pel::services
