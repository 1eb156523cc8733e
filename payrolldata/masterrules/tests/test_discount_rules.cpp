/*
 * Checks the insurance discount on two levels: one relation by itself, and the relations of one
 * person taken together. The first test alters a passing set of items in one respect per row and
 * expects a given sub-code of 3255. The second builds a main and a concurrent relation and changes
 * them step by step, so its calls depend on the order in which they stand.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "payrolldata/masterrules/discount_rules.h"
#include "payrolldata/masterrules/tests/rules_test_support.h"

using namespace pel::payrolldata;
using rules_test::D;

namespace {

// A discount for a relation that arose before the processing month (March 2026).
DiscountItems Discount() {
  // Passes the check as it stands, so a finding in a row comes from the fields that row changes.
  DiscountItems d;
  d.participation_65a = 2;
  d.registration_65m = D(1, 3, 2026);
  d.from_65j = D(1, 3, 2026);
  d.reason = 'c';
  d.birth = D(10, 6, 1990);
  d.arising = D(1, 1, 2020);
  return d;
}

struct DiscountRulesCase {
  const char* name;
  std::function<void(DiscountItems&)> change;
  // Goes to the rule as its first argument. The last two table rows differ only in it: the same
  // items give sub-code 25 with false and pass with true.
  bool warning_passes;
  int sub;  // -1: passes
};

}  // namespace

TEST(DiscountRules, EmployerInsuranceDiscount) {
  const std::vector<DiscountRulesCase> cases = {
      {"whole month from the 1st", [](DiscountItems&) {}, false, -1},
      {"from the 2nd", [](DiscountItems& d) { d.from_65j = D(2, 3, 2026); }, false, 10},
      {"reason g, 21 on the 1st", [](DiscountItems& d) { d.reason = 'g'; d.birth = D(1, 3, 2005); }, false, 14},
      {"reason a, 55 after arising in the month", [](DiscountItems& d) {
         // Someone born on 15 March 1971 turns 55 on 15 March 2026, two weeks after the discount
         // starts on the 1st, and that gives sub-code 13.
         d.reason = 'a'; d.birth = D(15, 3, 1971); }, false, 13},
      {"registration 31 January 2023 without a discount", [](DiscountItems& d) {
         d.participation_65a = 1; d.from_65j = {}; d.registration_65m = D(31, 1, 2023); }, false, 101},
      {"agreement with a discount", [](DiscountItems& d) { d.dc = 2; }, false, 51},
      {"no reason", [](DiscountItems& d) { d.reason = ' '; }, false, 5},
      {"organisation type 3 with a pension, checks", [](DiscountItems& d) {
         d.organisation_type = 3; d.pension = 2; }, false, 25},
      {"the same in the editor", [](DiscountItems& d) { d.organisation_type = 3; d.pension = 2; }, true, -1},
  };
  rules_test::PeriodGuard period(2026, 3);
  for (const DiscountRulesCase& c : cases) {
    DiscountItems d = Discount();
    // Works on a fresh copy, so no change carries over into the next row.
    c.change(d);
    TRecHlasErr rec = rules_test::ProtocolRecord();
    EXPECT_EQ(CheckEmployerInsuranceDiscount(c.warning_passes, d, "65a", rec), c.sub == -1) << c.name;
    if (c.sub != -1) {
      EXPECT_EQ(rec.Code, 3255) << c.name;
      EXPECT_EQ(rec.SubCode, c.sub) << c.name << " " << rec.Text;
    }
  }
}

TEST(DiscountRules, SingleDiscountOverAPersonsRelations) {
  rules_test::PeriodGuard period(2026, 3);
  DiscountRelation main;
  main.employee_id = 1;
  main.personal_number = 100;
  main.participation_65a = 2;
  main.reason = 'c';
  main.actual_hours = 5;
  // The copy takes over participation 2 and reason c, which makes two discounts for one person.
  // The link to the main relation is main_employee_id, set below.
  DiscountRelation concurrent = main;
  concurrent.employee_id = 2;
  concurrent.main_employee_id = 1;
  concurrent.personal_number = 101;
  concurrent.concurrent = true;
  concurrent.actual_hours = 2.5;
  DiscountRelation other;
  other.employee_id = 3;
  other.personal_number = 300;

  std::vector<ProtocolEntry> protocol;
  EXPECT_FALSE(CheckSingleInsuranceDiscount(main, {main, concurrent, other}, protocol));
  // An ASSERT, because the next line reads the first entry and must not run on an empty protocol.
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0].text,
            "Chyba (3259/2): Zaměstnanec může mít jedinou Slevu na SP. Vy máte zadáno více - OČ HPP: 100; "
            "OČ souběhy: 101; Počet slev: 2 [ Údaj(-e): 65a-srážet SP ]");

  // With one discount left, the rule gets as far as the hours. It still adds those of the
  // concurrent relation: 5 + 2.5 = 7.50, just under the lower limit of 8.
  concurrent.participation_65a = 1;
  protocol.clear();
  EXPECT_FALSE(CheckSingleInsuranceDiscount(main, {main, concurrent, other}, protocol));
  ASSERT_EQ(protocol.size(), 1u);
  EXPECT_EQ(protocol[0].text,
            "Chyba (3259/1): Suma skutečných úvazků za všechny pracovní poměry zaměstnance není mezi 8-30 "
            "hodinami: 7.50 [ Údaj(-e): 65a-srážet SP ]");
  // The same 7.50 hours pass with reason g, so the hours limit depends on the reason.
  main.reason = 'g';
  protocol.clear();
  EXPECT_TRUE(CheckSingleInsuranceDiscount(main, {main, concurrent, other}, protocol));
  EXPECT_TRUE(protocol.empty());

  EXPECT_FALSE(CheckSingleInsuranceDiscount(main, {other}, protocol));
  ASSERT_EQ(protocol.size(), 1u);
  // Compares the beginning of the text only: rfind with position 0 can match nowhere but at the
  // start.
  EXPECT_EQ(protocol[0].text.rfind("Int. chyba (3259/11): Nenalezen ID: 1.", 0), 0u) << protocol[0].text;
}
