#pragma once
// The assignment of departments to the workplaces that enter work tickets,
// MzSezHr.DAT in the period's data folder: one 500-byte record without a
// label, 100 department numbers (32-bit) and behind them the 100 workplace
// numbers (1 to 99, one byte each) of the same entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "worktickets/files/wt_file.h"

namespace pel::worktickets {

inline constexpr std::size_t kSplitEntries = 100;
inline constexpr std::size_t kSplitRecordLength = kSplitEntries * 5;  // 500
inline constexpr const char* kSplitFileName = "MzSezHr.DAT";

struct TWorkplacePair {
  std::uint8_t Workplace = 0;
  std::int32_t Department = 0;
  bool operator==(const TWorkplacePair&) const = default;
};

struct Type_NazUtHmz_obj {
  std::array<std::int32_t, kSplitEntries> Departments{};  // entry k at k - 1
  std::array<std::uint8_t, kSplitEntries> Workplaces{};

  // The workplace of a department: the last entry that holds it; 0 none.
  [[nodiscard]] std::uint8_t WorkplaceOf(std::int32_t department) const;
  [[nodiscard]] Bytes ToRecord() const;
  [[nodiscard]] static Type_NazUtHmz_obj FromRecord(const std::uint8_t* record);
};

// The record of the file; a missing file is created empty, and a file that
// is not exactly one record reads as zeros.
[[nodiscard]] Type_NazUtHmz_obj LoadWorkplaceSplit(const std::string& path);

// Stores the pairs in their order as entries 1, 2, ...; the entries behind
// are cleared. More than 100 pairs do not fit the record: false, and the
// file is not touched. A failed write throws TWtFileError (the file then
// stays as it was).
bool SaveWorkplaceSplit(const std::string& path, const std::vector<TWorkplacePair>& pairs);

}  // namespace pel::worktickets
