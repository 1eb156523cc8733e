#pragma once
// The company parameters at the payroll's start: the check that the parameter
// file belongs to the start code's period (or the creation of a folder for a
// company whose data the user restores from a backup, with a default
// parameter record), the period dialog's lines, and the refresh of the
// month's day counts.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "params/company/ParamLayout.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::params {

struct TPelmoraStartServices;
// The stored company parameter record.
inline constexpr std::size_t kParamFileBytes = static_cast<std::size_t>(kParamFileRecordSize);
using TParamFileRecord = std::array<std::uint8_t, kParamFileBytes>;

// n blanks.
[[nodiscard]] std::string BlankText(int n);

// The default record of a new company (every byte 0, then the texts blank and
// the letters and the period of today as the record's table gives them).
void DefaultParamRecord(std::span<std::uint8_t, kParamFileBytes> buffer);
// Report formats 1 to 15: a sort code other than 1, 2, 11, 12 becomes 1, a
// page letter other than 'A', 'N' becomes 'N'. True when nothing changed.
[[nodiscard]] bool CheckReportFormats(std::span<std::uint8_t, kParamFileBytes> buffer);
// Completes a new record: statutory weekly time, report formats, the days
// and working days of the processing month, the backup folder.
void NormalizeNewParamRecord(std::span<std::uint8_t, kParamFileBytes> buffer);
// The backup folder ("Archivace disk") a company gets when its record names
// none: the company's own archive folder beside the suite's programs, so
// that two companies' backups of one month never land on one file.
[[nodiscard]] std::string DefaultBackupFolder(const base::TParamSpust_obj& start);
// The archive folder beside the programs that every company was given
// before: older records still name it, and its backups are still read.
[[nodiscard]] std::string SharedBackupFolder(const base::TParamSpust_obj& start);
// The stored backup folder, or the company's default where the record is
// empty because the default did not fit it.
[[nodiscard]] std::string BackupFolderOrDefault(const std::string& stored, const base::TParamSpust_obj& start);

// ---- the period dialog "Vyberte období" -------------------------------------------------

// One line per month from the first to the last period: 14 blanks and "MM/RRRR".
[[nodiscard]] std::vector<std::string> PeriodDialogLines(core::TYPOBDOBI first,
                                                         core::TYPOBDOBI last);
// The period of a line (the first period when the line is -1 or out of range).
[[nodiscard]] core::TYPOBDOBI PeriodOfDialogLine(core::TYPOBDOBI first, int line,
                                                 std::size_t line_count);
// SelectPeriodDialog: shows the lines through the services with the period's
// line preselected; true when closed with OK, the chosen period in period.
[[nodiscard]] bool SelectPeriodDialog(const TPelmoraStartServices& services,
                                      const std::string& text, core::TYPOBDOBI& period,
                                      core::TYPOBDOBI first, core::TYPOBDOBI last);
// The period a new company starts with: today's month of the processing
// year, one month back when it is above January.
[[nodiscard]] core::TYPOBDOBI NewCompanyPreselectedPeriod(core::TYPDATUM today);

// ---- the two start-up procedures -----------------------------------------------------------

// True when the start continues: the period's parameter file exists and fits
// the start code's year, month and state, or a new company folder with its
// parameter file was made.
[[nodiscard]] bool PripZalozParametryPlusKontrolaNaParamSpust(const TPelmoraStartServices& services);

// Fills the days and working days of the processing month into the global
// company parameters when one of them is 0. True when the start continues.
[[nodiscard]] bool PripNaplnParamPocPracDniADalsi();

}  // namespace pel::params
