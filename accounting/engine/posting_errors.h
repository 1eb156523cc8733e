#pragma once
// What the accounting run could not post, counted per wage type, category
// group and posting group for the protocol, and the range error that ends
// the run when a table, an index or an amount leaves its bounds. Amounts are
// whole crowns in 32 bits.

#include <array>
#include <cstdint>

#include "core/text/S_NUM.h"

namespace pel::accounting {

class AccountingRangeError : public core::RangeError {
 public:
  using core::RangeError::RangeError;
};

inline constexpr int kWageTypeSlots = 360;
inline constexpr int kGroupSlots = 303;

// a + b, or AccountingRangeError when the sum leaves 32 bits.
[[nodiscard]] std::int32_t CheckedAdd(std::int32_t a, std::int64_t b);

class PostingErrorCounters {
 public:
  void Clear();
  // Wage types 10-369; below 10 nothing is counted.
  void CountMissingWageType(int wage_type, std::int64_t amount);
  void CountMissingWageTypeAt(int slot, std::int64_t amount);
  void CountMissingCategoryGroup(int wage_type, std::int64_t amount);
  void CountMissingGroupAccounts(std::int32_t group, std::int64_t amount);
  [[nodiscard]] std::int32_t A(int slot) const { return a_.at(static_cast<std::size_t>(slot)); }
  [[nodiscard]] std::int32_t B(int slot) const { return b_.at(static_cast<std::size_t>(slot)); }
  [[nodiscard]] std::int32_t C(int slot) const { return c_.at(static_cast<std::size_t>(slot)); }
  [[nodiscard]] bool HasErrors() const { return has_errors_; }

 private:
  std::array<std::int32_t, kWageTypeSlots + 1> a_{};
  std::array<std::int32_t, kWageTypeSlots + 1> b_{};
  std::array<std::int32_t, kGroupSlots + 1> c_{};
  bool has_errors_ = false;
};

}  // namespace pel::accounting
