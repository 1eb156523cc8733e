#pragma once
// The order in which the deduction step posts: one sort entry per deduction
// of the pass (two for a deposited receivable), keyed by kind and, by
// format, department, credit account and person category. The table holds
// at most 13000 entries; a month with more deductions cannot be posted and
// ends the run with an error instead of leaving the deductions out.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::accounting {

class PostingProtocol;

inline constexpr int kMaxDeductionSortEntries = 13000;

struct DeductionForSort {
  int kind = 0;                    // "sDruh"
  std::int32_t amount = 0;         // "sSraz"
  std::int32_t department = 0;
  int person_category = 0;         // "sDrZa" after the agreement rule
  std::int32_t credit_account = 0; // only where the format keys by it
};

struct DeductionSortEntry {
  int position = 0;  // in the deduction list
  int kind = 0;
  std::string key;
};

struct DeductionSortSettings {
  int format_number = 0;
  bool deposited_account = false;  // "UcDep" set
  bool split_by_centre = true;
};

// 1 → 51, 2 → 52, 11 → 53, 25 → 55, 27 → 54; other kinds stay.
[[nodiscard]] int DepositedDeductionKind(int kind);
// 51 → 1, 52 → 2, 53 → 11, 54 → 27, 55 → 25; other kinds stay.
[[nodiscard]] int OrdinaryDeductionKind(int kind);

// The entries of pass 1 (deductions) or 2 (taxes) in list order.
[[nodiscard]] std::vector<DeductionSortEntry> BuildDeductionSortTable(int pass,
                                                                      const std::vector<DeductionForSort>& deductions,
                                                                      const DeductionSortSettings& settings);
void SortDeductionSortTable(std::vector<DeductionSortEntry>& entries);

// One entry per deduction, two for kinds 51-55. Over the capacity the
// protocol tells it and an AccountingRangeError ends the run.
int CheckDeductionSortCapacity(const std::vector<DeductionForSort>& deductions, PostingProtocol* protocol);

}  // namespace pel::accounting
