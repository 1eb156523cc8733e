/*
 * Builds one text key per deduction and sorts the entries by it to give the posting order. The
 * builder filters by pass, joins zero-padded number parts in an order chosen by the format, and
 * stores each deduction's index, so the deduction list must stay unchanged while the entries are
 * in use. The capacity check is a separate call; building the table does not enforce the limit.
 */
#include "accounting/engine/deduction_sort.h"

#include <algorithm>
#include <initializer_list>

#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_protocol.h"

namespace pel::accounting {

namespace {
bool OneOfDeductionSort(int value, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), value) != set.end(); }
bool DeductionSortBetween(int v, int lo, int hi) { return v >= lo && v <= hi; }
// Padding makes text order match number order: at width 3, 31 gives "031", which sorts before
// "100". A longer number is kept whole and pushes the later key parts to the right.
std::string DeductionSortZeros(std::int64_t value, std::size_t width) {
  std::string s = std::to_string(value);
  return s.size() >= width ? s : std::string(width - s.size(), '0') + s;
}

// Any pass other than 1 counts as the second. Kinds 51-55 need the deposited account, and kinds 20
// and 21 are taken in the second pass for the listed formats alone.
bool TakenByPass(int pass, int kind, const DeductionSortSettings& s) {
  if (pass == 1)
    return DeductionSortBetween(kind, 1, 19) || kind == 22 || DeductionSortBetween(kind, 24, 45) || kind == 47 || kind == 59 ||
           DeductionSortBetween(kind, 61, 90) || (DeductionSortBetween(kind, 51, 55) && s.deposited_account);
  if (OneOfDeductionSort(kind, {23, 26, 46, 48, 49, 50})) return true;
  return (kind == 20 || kind == 21) && OneOfDeductionSort(s.format_number, {29, 32, 34, 35, 40, 41, 55, 59, 81, 82, 84});
}

std::string PassOneKey(int f, int kind, const std::string& K, const std::string& P, const std::string& A,
                       const std::string& C, bool split) {
  if (DeductionSortBetween(f, 10, 19) || OneOfDeductionSort(f, {38, 39, 80, 86, 88, 89}) || DeductionSortBetween(f, 60, 79)) return K + P;
  if (OneOfDeductionSort(f, {20, 24, 50, 87}) || DeductionSortBetween(f, 81, 85)) return split ? K + P + A + C : K + C;
  if (OneOfDeductionSort(f, {32, 34, 35})) return K + P + C;
  // Kinds other than 31 and 44 get seven zeros in place of the department, so the category stays
  // in the same columns: kind 30, category 4 gives "030" "0000000" "004".
  if (f == 54 || f == 56) return (kind == 31 || kind == 44) ? K + P + C : K + "0000000" + C;
  return K + C;
}

std::string PassTwoKey(int f, const std::string& K, const std::string& P, const std::string& C, bool split) {
  const bool by_department = DeductionSortBetween(f, 10, 20) || OneOfDeductionSort(f, {24, 32, 34, 35, 38, 39, 50}) || DeductionSortBetween(f, 60, 89);
  return by_department && split ? K + P + C : K + C;
}

// Unlike the pass 1 key, this one leaves out the credit account, and formats 32, 34 and 35 use the
// department only when split by centre.
std::string SecondEntryKey(int f, const std::string& K, const std::string& P, const std::string& C, bool split) {
  if (DeductionSortBetween(f, 10, 19) || OneOfDeductionSort(f, {38, 39, 86, 88, 89}) || DeductionSortBetween(f, 60, 80)) return K + P;
  if (OneOfDeductionSort(f, {20, 24, 32, 34, 35, 50, 87}) || DeductionSortBetween(f, 81, 85)) return split ? K + P + C : K + C;
  return K + C;
}
}  // namespace

int DepositedDeductionKind(int kind) {
  switch (kind) {
    case 1: return 51;
    case 2: return 52;
    case 11: return 53;
    case 25: return 55;
    case 27: return 54;
    default: return kind;
  }
}

int OrdinaryDeductionKind(int kind) {
  switch (kind) {
    case 51: return 1;
    case 52: return 2;
    case 53: return 11;
    case 54: return 27;
    case 55: return 25;
    default: return kind;
  }
}

std::vector<DeductionSortEntry> BuildDeductionSortTable(int pass, const std::vector<DeductionForSort>& deductions,
                                                        const DeductionSortSettings& s) {
  std::vector<DeductionSortEntry> entries;
  const int f = s.format_number;
  for (std::size_t i = 0; i < deductions.size(); ++i) {
    const DeductionForSort& d = deductions[i];
    if (d.amount == 0 || !TakenByPass(pass, d.kind, s)) continue;
    // The key takes the deposited number while the entry keeps the real kind: with a deposited
    // account, kind 1 sorts under "051" but is still reported as 1.
    const int key_kind = s.deposited_account ? DepositedDeductionKind(d.kind) : d.kind;
    const std::string K = DeductionSortZeros(key_kind, 3);
    const std::string P = DeductionSortZeros(d.department, 7);
    const std::string C = DeductionSortZeros(d.person_category, 3);
    const std::string A = DeductionSortZeros(d.credit_account, 10);
    const int position = static_cast<int>(i);
    entries.push_back({position, d.kind,
                       pass == 1 ? PassOneKey(f, d.kind, K, P, A, C, s.split_by_centre)
                                 : PassTwoKey(f, K, P, C, s.split_by_centre)});
    // The second entry sorts under the ordinary number: kind 53 yields one key starting "053" and
    // another starting "011", both pointing at the same deduction.
    if (pass == 1 && DeductionSortBetween(d.kind, 51, 55)) {
      const int back = OrdinaryDeductionKind(d.kind);
      entries.push_back({position, back, SecondEntryKey(f, DeductionSortZeros(back, 3), P, C, s.split_by_centre)});
    }
  }
  return entries;
}

void SortDeductionSortTable(std::vector<DeductionSortEntry>& entries) {
  // Stable, so deductions with equal keys stay in list order.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const DeductionSortEntry& a, const DeductionSortEntry& b) { return a.key < b.key; });
}

int CheckDeductionSortCapacity(const std::vector<DeductionForSort>& deductions, PostingProtocol* protocol) {
  int count = 0;
  // Zero amounts and both passes are counted, so this is an upper bound for either table. Exactly
  // 13000 still passes.
  for (const DeductionForSort& d : deductions) count += DeductionSortBetween(d.kind, 51, 55) ? 2 : 1;
  if (count > kMaxDeductionSortEntries) {
    const std::string text = "Srážky nelze zúčtovat: " + std::to_string(count) + " položek, nejvýše " +
                             std::to_string(kMaxDeductionSortEntries);
    if (protocol) protocol->AddProtocolLine(text);
    throw AccountingRangeError(text);
  }
  return count;
}

}  // namespace pel::accounting
