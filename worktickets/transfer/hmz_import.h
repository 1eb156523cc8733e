#pragma once
// The file side of bringing the work-ticket module's results into the
// payroll period: the workplaces' file pairs (gross wages MZ_HMZnn.DTA of
// 18-byte records behind a label of kind 'H', report set HMZ_SEnn.DTA of
// 42-byte records), finding them in a source folder, copying a pair into
// the period's data folder, and merging the copied pairs into the period's
// MZ_DAZUD.DTA and HMZ_SES.DTA with personal numbers replaced by employee
// IDs. Source folders are only read. Each merged file is built whole and
// swapped in at once, so a failed merge leaves the former file.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::int32_t kGrossWageRecordLength = 18;
inline constexpr const char* kStateInOnlyMessage =
    "Import dat do úlohy mzdy lze provádět pouze ve stavu In (před výpočtem úlohy Mzdy).\r\n"
    "Vraťte se před výpočet a zkuste prosím znovu.";

// "MZ_HMZ" / "HMZ_SE" + two digits + extension; number 0 the module's own
// pair "MZ_DAZUD" / "HMZ_SES".
[[nodiscard]] std::string HmzFileName(const std::string& prefix, const std::string& extension, int number);
[[nodiscard]] inline std::string GrossWageFileOf(int number) { return HmzFileName("MZ_HMZ", ".DTA", number); }
[[nodiscard]] inline std::string ReportSetFileOf(int number) { return HmzFileName("HMZ_SE", ".DTA", number); }

// The workplace number kept in the module's parameter file (its field
// SKUPINAHMZ, old 2000-byte layout or current); outside
// 1 to 99 it counts as 1; -1 when the file cannot be read.
[[nodiscard]] int ReadHmzWorkplaceNumber(const std::string& path);

struct THMzdyPracoviste {
  std::int32_t SourceNumber = -1;  // 0 the module's own pair
  std::string Folder;              // ends with '/'
  std::int32_t TargetNumber = -1;
  // "Pracoviště 07".
  [[nodiscard]] std::string Caption() const;
};

// The workplaces of a source folder, in ascending number: from the module
// the unnumbered pair with its parameter file; a folder named DAZUDnn only
// pair nn in it; any other folder the sub-folders Dazud01 ... Dazud99, or,
// when none holds a pair, the pairs in the folder itself.
[[nodiscard]] std::vector<THMzdyPracoviste> ScanSource(const std::string& folder, bool from_module);
// The pairs already copied into the period's data folder.
[[nodiscard]] std::vector<THMzdyPracoviste> LoadedWorkplaces(const std::string& period_folder);

// The company values a workplace's label must match.
struct TPayrollPeriod {
  std::uint8_t PlantNumber = 0;
  std::uint16_t Year = 0;
  std::uint8_t Month = 0;
  char StateLetter = 'I';
};
// Why a gross-wage file's label does not belong to the period; empty when it does.
[[nodiscard]] std::string DescribeLabelMismatch(const Bytes& label, const TPayrollPeriod& period);

enum class TImportResult { Copied, FilesMissing, WrongFile, CopyFailed };
// Copies one workplace's pair into the period folder under its target
// number after checking the gross-wage label (the module's messages) and
// that both files are whole records of their kind (DescribeCutRecords): a
// cut file leaves the period as it was. A failed copy of the report set
// removes the gross-wage copy again.
[[nodiscard]] TImportResult ImportWorkplace(const THMzdyPracoviste& workplace, const std::string& period_folder,
                                            const TPayrollPeriod& period);

// An employee's ID by personal number; nothing for an unknown number.
using TEmployeeIdOf = std::function<std::optional<std::int32_t>(std::int32_t personal_number)>;

struct TGrossWageMerge {
  bool Ok = false;
  // Per employee ID the record number of the first record written for him
  // (the label is record 0): what his master item HfPos is to hold.
  std::map<std::int32_t, std::int32_t> Positions;
};
// Builds MZ_DAZUD.DTA of the period from the loaded workplaces in
// ascending order (a fresh label, then every record of a known employee
// with the ID in its first four bytes) and swaps it in. A workplace whose
// label does not match, or whose file is not whole records, ends the merge
// with its message, leaving the period's file as it was.
[[nodiscard]] TGrossWageMerge MergeGrossWages(const std::string& period_folder,
                                              const std::vector<THMzdyPracoviste>& loaded,
                                              const TPayrollPeriod& period, const TEmployeeIdOf& employee_id_of);
// Builds HMZ_SES.DTA of the period the same way (bytes 5-8 the ID); a cut
// copy ends it with its message.
[[nodiscard]] bool MergeReportSets(const std::string& period_folder, const std::vector<THMzdyPracoviste>& loaded,
                                   const TEmployeeIdOf& employee_id_of);

}  // namespace pel::worktickets
