#pragma once
// Data maintenance of a company's payroll: the folders and archive names a
// backup or restore works with, the check of a backup folder, the full
// restore of a period with the parameter fix-up that follows it, the check
// of a period's data and the safety copy of a period folder.
//
// A restore never leaves a mix of the old and the restored period: the
// files go through the safe replace, and every refusal, failed check or
// exception before the replace is committed puts the old files back.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/start/ActionJournal.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::services {

// The progress bar of a run: a text and a position from 0 to 20.
using TManipBar = std::function<void(std::string_view text, int position)>;

// The folders and archive of the running request (folders native, ending
// with "/"). They keep their last values between runs.
struct TManipState {
  std::string BackupFolder;
  std::string DisketteRoot;
  std::string MediumFolder;
  std::string ArchiveName;
  // The archive folder all companies shared when the company's setting
  // still names it (its backups now go to the company's own folder, and a
  // restore reads an archive there only when the own folder lacks it);
  // empty otherwise.
  std::string EarlierBackupFolder;
};
[[nodiscard]] TManipState& ManipState();

// The period whose month archive a restore code reads. The previous-month
// wage-list restores (133, 143, 153) read December of the year before when
// the current month is January.
struct TArchivePeriod {
  int month = 0;
  int year = 0;
  bool out = false;
};
[[nodiscard]] TArchivePeriod RestoreArchivePeriod(int code, int month, int year);
// "MZIN"/"MZOU" + month + two-digit year + ".ZIP" for a month-archive restore
// code, "MZOU12" + the previous year for the December restores (108, 118,
// 128); empty for codes that read no month archive.
[[nodiscard]] std::string RestoreArchiveName(int code, int month, int year);

// Checks, normalises and creates a backup folder or a medium folder. The
// folder is given as stored ("D:\ARCHIV", "\\SERVER\SHARE\X", or a native
// "/path"); on success it becomes the native folder with a trailing "/".
[[nodiscard]] bool OsetriUpravVratZalozniDisk(std::string& folder, bool medium, bool by_caller);
// The label that names the folder in the messages of the check.
[[nodiscard]] std::string BackupFolderLabel(bool medium, bool by_caller);
// The folder choice offered when a medium is missing; the Qt programs
// install the folder window, without one nothing is chosen.
using TChooseFolder = std::function<bool(const std::string& caption, const std::string& label,
                                         const std::string& start, std::string& chosen)>;
TChooseFolder SetChooseFolder(TChooseFolder chooser);
// Deletes the folder with everything in it; false on any failure.
[[nodiscard]] bool RemoveFolderQuietly(const std::string& folder);

// The consistency check of the period's data after a restore and before a
// new month. The file checks of the period can be replaced (tests); an
// empty function puts the built-in ones back.
using TPeriodDataChecks = std::function<bool()>;
TPeriodDataChecks SetPeriodDataChecks(TPeriodDataChecks checks);
[[nodiscard]] bool CheckPeriodDataIntegrity(std::string_view caller_text);

// The three lists of a full restore ("\r"-separated folder + mask lines).
struct TRestoreLists {
  std::string delete_list;
  std::string replace_list;
  std::string by_date_list;
};
[[nodiscard]] TRestoreLists BuildRestoreLists(int code);

// A restore keeps a journal in the company's payroll folder from the moment
// its replace begins; the next start (or the next restore) undoes a restore
// stopped before its commit, finishes one stopped after it, and removes the
// work folders a stopped restore left in the temporary folder. False when
// something could not be put back (told; the journal stays).
using base::RestoreJournalPath;
bool RecoverInterruptedRestore(base::TParamSpust_obj& sp);

// Restores the period (or the annual tax files for 152, 162, 172) from
// ManipState().BackupFolder + ArchiveName. params_before is the 2750-byte
// company record as it was before; keep_settings tells afterwards whether
// the user wants the archiving settings before the restore kept.
[[nodiscard]] bool RestorePeriod(const TManipBar& bar, int code,
                                 std::span<const std::uint8_t> params_before, bool& keep_settings);

// The wage-list restore: the wage lists and the holiday draw of the backup
// are merged employee by employee into copies of the current files, the
// sick-leave register is taken whole, and the three files replace the
// period's files together only when the merge succeeded; a failed period
// check or any exception afterwards puts the previous files back.
// Employees are found by ID; the lookup gives the record position their
// master record keeps and their name for the messages.
struct TWageListEmployee {
  int position = 0;
  std::string name;
};
using TWageListLookup = std::function<std::optional<TWageListEmployee>(std::int32_t id)>;
// Replaces the lookup (tests); an empty function puts back the one that
// loads the period's master list with employees of every status.
TWageListLookup SetWageListLookup(TWageListLookup lookup);
[[nodiscard]] bool RestoreWageLists(const TManipBar& bar);

// The table groups of a table restore.
inline constexpr int kTablesAccounting = 1;  // accounting tables of the period
inline constexpr int kTablesBanks = 2;       // bank recipients and payers
inline constexpr int kTablesFunds = 4;       // the funds table
// Restores the chosen table groups from ManipState()'s archive; outside the
// current-month run mode the bank and funds groups are restored only when
// the user insists. Bank tables, and the funds table in the current month,
// are taken only where the archive's copy differs in date and the user
// agrees, or where the table is missing or empty.
[[nodiscard]] bool RestoreTables(const TManipBar& bar, int groups);
// Restores the suite's settings files ("*.INI" of the year's shared folder).
[[nodiscard]] bool RestoreUserSettings(const TManipBar& bar);

// The payroll backup of the period (kind 0), the annual tax files (1) or the
// next year's tax file (2) into ManipState()'s archive on the disk, medium
// and diskette targets asked for; every target gets the archive password,
// the diskette's smaller archive without "PERS.ZIP" too. True also when a
// later target failed after the first archive was written (reported) and
// when the user declined to overwrite an existing archive.
[[nodiscard]] bool BackupPeriodData(const TManipBar& bar, int code, bool to_disk, bool to_diskette,
                                    bool to_medium, int kind, bool ask_overwrite);
// Packs the personnel data (and the per-employee folder when asked) into
// "PERS.ZIP" of the temporary folder and copies it into the personnel folder.
[[nodiscard]] bool BuildPersonnelZip(bool with_employee_folder);
// The complete personnel copy (codes 6, 26, 36, 236): "PERS.ZIP" copied as
// ManipState()'s archive to the disk and, by the code, the medium and the
// diskette; false only when the archive or its disk copy cannot be made.
[[nodiscard]] bool BackupPersonnelComplete(int code, bool ask_overwrite);

// Packs the period's data, tables and reports under bare names into
// ManipState().BackupFolder + ArchiveName; an empty period succeeds.
[[nodiscard]] bool BackupSafeCopy();
// "SAFE_" + month + "IN"/"OU" + today "RRRRMMDD" + ".ZIP".
[[nodiscard]] std::string SafeCopyArchiveName(int month, bool in_state);

}  // namespace pel::services
