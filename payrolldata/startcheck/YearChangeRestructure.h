#pragma once
// The year change of a company period's master files: the master files of
// the old year's form are brought to this year's once per period (marked by
// RESTRU2526 in the company parameters), the file of master-data changes is
// cut to this year's entries, and the yearly accumulators of a master record
// are cleared when the main window moves to a new year.
//
// Each master file is moved to its old-year name ("MZ_KMEN.25") and copied
// record by record into a new file, which is written under a temporary name
// and renamed into place only when it is complete: a failure half-way never
// leaves a half-written master file under the name the programs open.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pel::master {
struct KmenImage;
}

namespace pel::payrolldata {

inline constexpr std::int32_t kMasterRecordLength = 16381;

// Opens the master file shared, takes its size and closes it again; true
// when the size is a multiple of a master record. `state` is always 5 on
// return. A wrong size or a file that cannot be opened is told under
// "Chyba" and gives false. allow and query are kept for the callers.
[[nodiscard]] bool CheckMasterRecordSize(bool allow, bool query, int& state, std::int64_t& size);

// Which master file a restructure works on (what its failures mean).
enum class MasterFileKind : int {
  Other = 0,    // MZ_KMOPT.DTA, MZ_KMARO.DTA: failures are passed over
  Main = 1,     // MZ_KMEN.DTA: failures stop the start-up
  Archive = 2,  // MZ_KMARC.DTA: the user may go on without the archive
};

// The public-service tariff of the year change: a record of status 0-7, 10
// or 30 on salary scale 4 (STUPNICEPT) with a wage form of 0 or 2 and a
// step and class set gets, in a company with a wage classification, the
// tariff of that step and class as its base salary (MZDZAKLAD). A tariff
// the built-in table does not know, or a step or class outside the table,
// leaves the base salary as it is (Missing): a zero never replaces a salary.
enum class TariffUpdate { NotApplicable, Set, Missing };
[[nodiscard]] TariffUpdate ApplyPublicSalaryTariff(master::KmenImage& image, bool wage_classification,
                                                   int table_version);

// folder + name moved to folder + old_name and copied into a new file from
// record `first` on (1: record 0 is the label, kept with REZERVA2 = 0).
// True when the caller may go on. The employees whose tariff the table
// lacks are named in one "Info" message once the file is written.
[[nodiscard]] bool RestructureMasterFile(const std::string& folder, const std::string& name,
                                         const std::string& old_name, MasterFileKind kind, int first);

// The file of master-data changes (101-byte records) keeps only the entries
// of this year that are not views of the data ("Údaje"). Never fatal.
void ShortenMasterChangeFile(const std::string& name, const std::string& old_name);

// Copies the archive's "MZ_MPL13.DTA" to the previous year's wage-list path
// when that is missing (a period of months 1-12); false only when the copy
// failed.
[[nodiscard]] bool RestorePreviousYearWageLists();

// Employees with pension code 1 whose last December's record (same ID and
// personal number) had code 4 get code 4 again, also as the previous
// month's code. Needs the master file to itself (whole-file lock); true
// when the repair ran.
[[nodiscard]] bool CarryForwardDecemberCode();

// The whole restructure for the period of the installed start parameters:
// true when the period may be used. The company parameters are read afresh
// from the period's file (an object made here goes again at the end).
[[nodiscard]] bool RestructureMasterFilesForNewYear(bool allow);

// Clears the yearly accumulators of one working master record (the move to
// a new year, the copy of an employee). keep_additional_holiday: the
// company keeps DOVDODATKOVAHOD (the clients listed in the settings).
void ClearYearlyMasterData(master::KmenImage& image, bool keep_additional_holiday = false);

// The label extra byte REZERVA2 sits at this place of the 13 bytes on disk.
inline constexpr std::size_t kLabelReserve2Offset = 6;

}  // namespace pel::payrolldata
