#pragma once
// The program-wide names of the payroll's data files, tables, report sets and
// archives, so that no unit spells a name itself; the registry of a company's
// data files that the month-cycle copy walks; the folder kinds of that registry.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pel::base {

// The file-name table: 269 slots, numbered 0..268.  Slots 217 and 245..247 stay
// empty; the "x_", "xWP_", "a_", "p_" and "Rez" slots name retired files and keep
// their place so that the numbers do not move.
inline constexpr int kDataFileSlotCount = 269;
inline constexpr int kSlotWageListArchive = 39;      // MZ_MLMPL.DTA, MZ_ML13.DTA in month 13
inline constexpr int kSlotMonthlyItemsArchive = 133;  // MZ_MPMPPL.DTA, MZ_MPL13.DTA in month 13

class TDataFileNames {
 public:
  // The name of a slot; an empty text for a slot outside 0..268.
  [[nodiscard]] const std::string& Slot(int slot) const;
  // The yearly installation log "JXR2026.LOG".
  [[nodiscard]] const std::string& InstallationLog() const { return installation_log_; }

  void Fill();
  void SetSlot(int slot, std::string name);

 private:
  std::array<std::string, kDataFileSlotCount> slots_;
  std::string installation_log_;
};

// The table of the run; filled on first use and by ResetDataFileNames.
[[nodiscard]] const TDataFileNames& DataFileNames();
void ResetDataFileNames();

// Slot 39 and slot 133 follow the month of the program-wide start parameters:
// the month-13 names in the annual close, the regular ones otherwise.
void SelectWageListArchiveName();
void SelectMonthlyItemsArchiveName();
void RefreshWageListArchiveNames();

// Personnel file names: per-employee files (kinds 1..9; an empty text
// outside) and the user-data definitions of the name table.
class TPersonnelFileNames {
 public:
  [[nodiscard]] const std::string& PerEmployee(int kind) const;
  [[nodiscard]] const std::string& UserDataDefs() const;  // WP_DUZD.DTA
};
[[nodiscard]] const TPersonnelFileNames& PersonnelFileNames();

// "PR" + the number text trimmed, padded on the left with zeros to six
// characters (a longer text cut to six) + ".TXT".
[[nodiscard]] std::string PrintFileName(std::string_view number_text);

// Folder kinds of the registry and their four-letter codes.
enum TObecSouborFolder : std::uint8_t {
  kMDTA = 1, kMTAB = 2, kBTAB = 3, kFTAB = 4, kMRZD = 5, kPDTA = 6,
  kPTAB = 7, kLOGD = 8, kLOGP = 9, kMARC = 10, kGMDT = 11,
};
// The code of a folder kind; any other kind shows an internal error and gives nothing.
[[nodiscard]] std::string VratZkratkuAdrDleTypObecSoubor(int kind);

// One company data file of the registry.
struct TObecSouborIndikRec {
  const char* Description;
  const char* FileName;
  bool Mandatory;       // a missing file stops the copy ("Soubor je povinný: ")
  bool HasLockFile;     // the .LCK companion is copied with it
  std::uint8_t CopyClass;  // 0..7: which month-cycle copy carries it
  std::uint8_t Folder;     // TObecSouborFolder
  bool PersonalData;    // anonymised when copied into the anonymised run mode
  bool Flag;
  std::uint32_t RecordLength;  // 0 for files without fixed records
};
inline constexpr int kObecSouborCount = 183;
// The working copy of the registry (1-based numbers in the documentation are
// index + 1 here).
[[nodiscard]] const std::array<TObecSouborIndikRec, kObecSouborCount>& ObecSouborRegistry();

}  // namespace pel::base
