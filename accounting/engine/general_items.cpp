/*
 * Collects wage and deduction items in one owning list and sorts them by account and centre as
 * text. Both sorts share one helper and differ only in which account field leads the key.
 */
#include "accounting/engine/general_items.h"

#include <algorithm>

namespace pel::accounting {

// 123 becomes "00000123" and -5 becomes "000000-5". 1234567890 is cut to "12345678", so numbers
// sharing their first eight characters compare as equal.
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

// The plain account stays 0 here, so a sort by account puts these items at key "00000000".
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

// The list keeps ownership. Sorting moves the pointers and not the objects, so a pointer stays
// valid while its index may change.
const TObecUcetPrvekObj* TLisTObecUcetPrvekObj::ItemAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

namespace {
// Sorts by the text key of each item, built once per item rather than at
// every comparison.
template <class KeyOf>
void SortByKey(std::vector<std::unique_ptr<TObecUcetPrvekObj>>& items, KeyOf key_of) {
  std::vector<std::pair<std::string, std::unique_ptr<TObecUcetPrvekObj>>> keyed;
  keyed.reserve(items.size());
  for (auto& item : items) {
    std::string key = key_of(*item);
    keyed.emplace_back(std::move(key), std::move(item));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The items were moved out above, leaving empty slots; this loop refills each one, as both
  // vectors have the same size. Equal keys keep the order in which they were added.
  for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = std::move(keyed[i].second);
}
}  // namespace

void TLisTObecUcetPrvekObj::SortByAccountAndCentre() {
  SortByKey(items_, [](const TObecUcetPrvekObj& i) { return ItemKeyPart(i.account) + ItemKeyPart(i.centre); });
}

void TLisTObecUcetPrvekObj::SortByDeductionAccountAndCentre() {
  SortByKey(items_,
            [](const TObecUcetPrvekObj& i) { return ItemKeyPart(i.deduction_account) + ItemKeyPart(i.centre); });
}

}  // namespace pel::accounting
