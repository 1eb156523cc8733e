// The order of the deduction step and its capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounting/engine/deduction_sort.h"
#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_protocol.h"

using namespace pel;
using namespace pel::accounting;

namespace {

// The table of the deduction step is built, sorted and checked for size here from plain lists,
// without work files. Building keeps the deductions that belong to the pass and gives each a text
// key that starts with the kind in three digits; the format decides whether department and
// category follow. Sorting then orders the entries by that key. The capacity check counts entries,
// and a deposited receivable takes two of them.
TEST(AccountingDeductionSort, PassesTakeTheirKindsAndFormatsChooseTheKey) {
  const std::vector<DeductionForSort> deductions = {
      {.kind = 5, .amount = 100, .department = 12, .person_category = 0},
      {.kind = 23, .amount = 50, .department = 12, .person_category = 0},  // a tax
      {.kind = 5, .amount = 0, .department = 12},                          // nothing to post
      {.kind = 52, .amount = 70, .department = 3, .person_category = 2},   // deposited
      {.kind = 20, .amount = 40, .department = 3},
  };
  struct Case {
    int pass, format;
    bool deposited;
    std::vector<std::string> keys;
  };
  // In pass 1 kind 5 in department 12 gives 005 and 0000012. The receivable of kind 52 appears
  // only with a deposited account, and then also as kind 2.
  const std::vector<Case> cases = {
      {1, 12, false, {"0050000012"}},
      {1, 21, false, {"005000"}},
      {1, 20, true, {"0050000012" "0000000000" "000", "0520000003" "0000000000" "002", "0020000003002"}},
      {1, 32, true, {"0050000012000", "0520000003002", "0020000003002"}},
      {2, 12, false, {"0230000012000"}},
      {2, 32, false, {"0230000012000", "0200000003000"}},
      {2, 21, false, {"023000"}},
      {2, 31, false, {"023000"}},  // a tax of kind 20 is posted in format 32, not in 31
  };
  for (const Case& c : cases) {
    const auto entries =
        BuildDeductionSortTable(c.pass, deductions, {.format_number = c.format, .deposited_account = c.deposited});
    std::vector<std::string> keys;
    for (const auto& e : entries) keys.push_back(e.key);
    EXPECT_EQ(keys, c.keys) << "pass " << c.pass << " format " << c.format;
  }
  auto deposited = BuildDeductionSortTable(1, deductions, {.format_number = 21, .deposited_account = true});
  ASSERT_EQ(deposited.size(), 3u);
  EXPECT_EQ(deposited[1].kind, 52);
  EXPECT_EQ(deposited[2].kind, 2) << "the second entry of a deposited receivable takes its ordinary kind";
  // Positions count from 0, so 3 is the receivable's place in the input, where the skipped tax and
  // zero amount are counted too.
  EXPECT_EQ(deposited[2].position, 3);
  SortDeductionSortTable(deposited);
  EXPECT_EQ(deposited.front().kind, 2);
  EXPECT_EQ(deposited.back().kind, 52);
}

TEST(AccountingDeductionSort, MoreDeductionsThanTheTableHoldsEndTheRun) {
  // 12998 ordinary entries and two for kind 51 make exactly 13000, which still fits; one more
  // deduction exceeds it.
  std::vector<DeductionForSort> deductions(kMaxDeductionSortEntries - 2, {.kind = 5, .amount = 1});
  deductions.push_back({.kind = 51, .amount = 1});
  EXPECT_EQ(CheckDeductionSortCapacity(deductions, nullptr), kMaxDeductionSortEntries);

  deductions.push_back({.kind = 5, .amount = 1});
  MessageLines messages;
  messages.Add("Výpis :");
  PostingProtocol protocol(messages, 1, "03/2026");
  EXPECT_THROW((void)CheckDeductionSortCapacity(deductions, &protocol), AccountingRangeError);
  ASSERT_EQ(protocol.Lines().size(), 2u);
  EXPECT_EQ(protocol.Lines()[1], "Srážky nelze zúčtovat: 13001 položek, nejvýše 13000");
}

}  // namespace
