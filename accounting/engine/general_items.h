#pragma once
// The per-account items that the posting sheets collect before they sum
// them by account and centre: wage items (kind 1) and deduction items
// (kind 2). The keys are the numbers as decimal text padded with '0' to
// eight characters (cut to eight), compared ordinally, so a negative
// number sorts by its text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pel::accounting {

struct TObecUcetPrvekObj {
  std::int32_t account = 0;
  std::int32_t centre = 0;
  std::int32_t amount = 0;
  std::int32_t deduction_account = 0;
  std::int32_t deduction_amount = 0;
  std::int32_t deduction_code = 0;
  std::int32_t kind = 0;
};

// A number's part of a key.
[[nodiscard]] std::string ItemKeyPart(std::int32_t value);

class TLisTObecUcetPrvekObj {
 public:
  void AddWageItem(std::int32_t account, std::int32_t centre, std::int32_t kind, std::int32_t amount);
  void AddDeductionItem(std::int32_t deduction_account, std::int32_t centre, std::int32_t kind,
                        std::int32_t deduction_code, std::int32_t deduction_amount);
  // None when the index is not below the count.
  [[nodiscard]] const TObecUcetPrvekObj* ItemAt(int index) const;
  [[nodiscard]] int Count() const { return static_cast<int>(items_.size()); }
  void SortByAccountAndCentre();
  void SortByDeductionAccountAndCentre();

 private:
  std::vector<std::unique_ptr<TObecUcetPrvekObj>> items_;
};

}  // namespace pel::accounting
