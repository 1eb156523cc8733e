#include "accounting/engine/general_items.h"

#include <algorithm>

namespace pel::accounting {

std::string ItemKeyPart(std::int32_t value) {
  std::string s = std::to_string(value);
  if (s.size() > 8) s.resize(8);
  return std::string(8 - s.size(), '0') + s;
}

void TLisTObecUcetPrvekObj::AddWageItem(std::int32_t account, std::int32_t centre, std::int32_t kind,
                                        std::int32_t amount) {
  auto item = std::make_unique<TObecUcetPrvekObj>();
  item->account = account;
  item->centre = centre;
  item->kind = kind;
  item->amount = amount;
  items_.push_back(std::move(item));
}

void TLisTObecUcetPrvekObj::AddDeductionItem(std::int32_t deduction_account, std::int32_t centre,
                                             std::int32_t kind, std::int32_t deduction_code,
                                             std::int32_t deduction_amount) {
  auto item = std::make_unique<TObecUcetPrvekObj>();
  item->deduction_account = deduction_account;
  item->centre = centre;
  item->kind = kind;
  item->deduction_code = deduction_code;
  item->deduction_amount = deduction_amount;
  items_.push_back(std::move(item));
}

const TObecUcetPrvekObj* TLisTObecUcetPrvekObj::ItemAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

void TLisTObecUcetPrvekObj::SortByAccountAndCentre() {
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
    return ItemKeyPart(a->account) + ItemKeyPart(a->centre) < ItemKeyPart(b->account) + ItemKeyPart(b->centre);
  });
}

void TLisTObecUcetPrvekObj::SortByDeductionAccountAndCentre() {
  std::stable_sort(items_.begin(), items_.end(), [](const auto& a, const auto& b) {
    return ItemKeyPart(a->deduction_account) + ItemKeyPart(a->centre) <
           ItemKeyPart(b->deduction_account) + ItemKeyPart(b->centre);
  });
}

}  // namespace pel::accounting
