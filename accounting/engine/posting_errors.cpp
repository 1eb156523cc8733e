/*
 * Adds 32-bit amounts with a range check and collects unposted amounts in three slot arrays. The
 * counting methods turn a wage type or group into a slot and hand it to CountAt, which also raises
 * the shared error flag until Clear.
 */
#include "accounting/engine/posting_errors.h"

#include <limits>

namespace pel::accounting {

std::int32_t CheckedAdd(std::int32_t a, std::int64_t b) {
  const std::int64_t sum = std::int64_t{a} + b;
  if (sum < std::numeric_limits<std::int32_t>::min() || sum > std::numeric_limits<std::int32_t>::max())
    throw AccountingRangeError("Přetečení částky při zúčtování");
  return static_cast<std::int32_t>(sum);
}

void PostingErrorCounters::Clear() {
  a_.fill(0);
  b_.fill(0);
  c_.fill(0);
  has_errors_ = false;
}

namespace {
// Slot 0 stays unused. Wage type 10 lands in slot 1 and 369 in slot 360, while 370 throws. A zero
// amount still sets the flag.
template <std::size_t N>
void CountAt(std::array<std::int32_t, N>& sums, int slot, std::int64_t amount, bool& flag) {
  if (slot < 1 || slot >= static_cast<int>(N)) throw AccountingRangeError("Index chyby mimo rozsah");
  auto& sum = sums[static_cast<std::size_t>(slot)];
  sum = CheckedAdd(sum, amount);
  flag = true;
}
}  // namespace

void PostingErrorCounters::CountMissingWageType(int wage_type, std::int64_t amount) {
  if (wage_type < 10) return;
  CountAt(a_, wage_type - 9, amount, has_errors_);
}

void PostingErrorCounters::CountMissingWageTypeAt(int slot, std::int64_t amount) {
  CountAt(a_, slot, amount, has_errors_);
}

void PostingErrorCounters::CountMissingCategoryGroup(int wage_type, std::int64_t amount) {
  if (wage_type < 10) return;
  CountAt(b_, wage_type - 9, amount, has_errors_);
}

void PostingErrorCounters::CountMissingGroupAccounts(std::int32_t group, std::int64_t amount) {
  CountAt(c_, group % 1000, amount, has_errors_);
}

}  // namespace pel::accounting
