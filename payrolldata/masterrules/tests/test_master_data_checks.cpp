// The check run's own parts of the master-data checks of one employee:
// groups by work state, the deduction-row checks, the same-person reminder
// and the paired finding split into entries.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "payrolldata/masterrules/master_data_checks.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

namespace pel::payrolldata {
namespace {

// The states stand on both sides of the changes: 19/20, 20/21, 21/22 and 29/30. State 20 is no
// step between its neighbours: it swaps the first two flags, drops the fourth and sets the fifth,
// while 21 goes back to the pattern of 19 with the fifth flag added.
TEST(MasterDataChecks, SectionsByWorkState) {
  struct Case {
    int state;
    // Filled by position in the table below, so a change in the field order of TMasterDataSections
    // changes what each row expects.
    TMasterDataSections want;
  };
  const Case cases[] = {
      {0, {true, false, true, true, false}},   {7, {true, false, true, true, false}},
      {19, {true, false, true, true, false}},  {20, {false, true, true, false, true}},
      {21, {true, false, true, true, true}},   {22, {false, false, false, false, true}},
      {25, {false, false, false, false, true}}, {29, {false, false, false, false, true}},
      {30, {false, false, false, false, false}}, {40, {false, false, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(MasterDataSections(c.state), c.want) << c.state;
}

// Fills the rows from index 0 and leaves the rest zeroed. Order 0 counts as no order, so the
// unused rows never collide with each other. The list must not be longer than TDeductionRows.
TDeductionRows Rows(const std::vector<std::pair<int, int>>& order_kind) {
  TDeductionRows rows{};
  for (std::size_t i = 0; i < order_kind.size(); ++i) {
    rows[i].order = static_cast<std::uint8_t>(order_kind[i].first);
    rows[i].kind = static_cast<std::uint8_t>(order_kind[i].second);
  }
  return rows;
}

// Two rows clash only if both kinds take an order. With {5, 3} and {5, 60} just one row claims
// order 5, so the check passes; {5, 3} and {5, 4} are refused.
TEST(MasterDataChecks, DeductionOrderDuplicates) {
  struct Case {
    const char* name;
    int category;
    std::vector<std::pair<int, int>> rows;
    bool passes;
    // The repeated order in quotes, as the message must show it; read only for refused cases.
    const char* in_text;
  };
  const Case cases[] = {
      {"kinds 3 and 4 share order 5", 1, {{5, 3}, {5, 4}}, false, "\"5\""},
      {"kind 60 takes no order", 1, {{5, 3}, {5, 60}}, true, ""},
      {"kinds 11 and 27 take no order", 1, {{5, 11}, {5, 27}}, true, ""},
      {"kinds 59 and 90 do", 1, {{7, 59}, {7, 90}}, false, "\"7\""},
      {"different orders", 1, {{5, 3}, {6, 4}}, true, ""},
      {"order 0 is no order", 1, {{0, 3}, {0, 4}}, true, ""},
      {"category 9 is not checked", 9, {{5, 3}, {5, 4}}, true, ""},
  };
  for (const Case& c : cases) {
    // A new record for each case, so that a code left by an earlier refusal cannot satisfy a later
    // one.
    TRecHlasErr rec = rules_test::ProtocolRecord();
    const bool passed = CheckDeductionOrderDuplicates(static_cast<std::uint8_t>(c.category), Rows(c.rows), rec);
    EXPECT_EQ(passed, c.passes) << c.name;
    if (!c.passes) {
      EXPECT_EQ(rec.Code, 3911) << c.name;
      EXPECT_NE(rec.Text.find("700c - 717c Pořadí srážky"), std::string::npos) << rec.Text;
      EXPECT_NE(rec.Text.find(c.in_text), std::string::npos) << rec.Text;
    }
  }
}

// Only the order 99 counts, not the kind: {99, 60} passes although kind 60 takes no order in the
// duplicate check above. Without such a row the check still passes if the advance is not paid to
// an account, in state 8 or in category 9.
TEST(MasterDataChecks, AdvanceAccount) {
  struct Case {
    const char* name;
    bool to_account;
    int category;
    int state;
    std::vector<std::pair<int, int>> rows;
    bool passes;
  };
  const Case cases[] = {
      {"in state without order 99", true, 1, 0, {{5, 3}}, false},
      {"in state with order 99", true, 1, 0, {{5, 3}, {99, 22}}, true},
      {"order 99 of any kind", true, 1, 0, {{99, 60}}, true},
      {"advance paid otherwise", false, 1, 0, {}, true},
      {"out of state", true, 1, 8, {}, true},
      {"category 9", true, 9, 0, {}, true},
  };
  for (const Case& c : cases) {
    TRecHlasErr rec = rules_test::ProtocolRecord();
    const bool passed = CheckAdvanceAccount(c.to_account, static_cast<std::uint8_t>(c.category),
                                            static_cast<std::uint8_t>(c.state), Rows(c.rows), rec);
    EXPECT_EQ(passed, c.passes) << c.name;
    if (!c.passes) {
      EXPECT_EQ(rec.Code, 3982) << c.name;
      EXPECT_NE(rec.Text.find("chybí srážka s pořadím 99 (záloha)"), std::string::npos) << rec.Text;
    }
  }
}

}  // namespace
}  // namespace pel::payrolldata
