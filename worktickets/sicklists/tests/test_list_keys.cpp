/*
 * Checks the keys both as text, by length and position, and through the order the comparisons
 * give. The employee test sorts employments of one person and then varies the name and birth
 * number; the notice test does the same for person, decision, type and start. The last test runs
 * the discount filter over a small table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "worktickets/sicklists/list_keys.h"

namespace pel::worktickets {
namespace list_keys_tests {

// The casts are needed because brace initialisation refuses to narrow an int.
core::TYPDATUM Date(int d, int m, int y) {
  return core::TYPDATUM{static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

// First name, second birth-number part and birth date are fixed, so only the surname, the end and
// the first part can decide an order.
TEmployeeKeyItems Employee(const std::string& surname, core::TYPDATUM end, const std::string& rc1 = "510101") {
  return TEmployeeKeyItems{surname, "Jan", rc1, "123", Date(1, 1, 1951), end};
}

TEST(WtSickListKeys, EmployeesOfOnePersonOrderTheOpenEmploymentFirstThenTheLatestEnd) {
  // The open employment stands in the middle and the older end first, so the list passes only if
  // the sort really moves them.
  std::vector<TEmployeeKeyItems> list{Employee("Novák", Date(1, 1, 2024)), Employee("Novák", {}),
                                      Employee("Novák", Date(31, 12, 2025))};
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return CompareEmployeesByBirthNumber(a, b) < 0; });
  EXPECT_EQ(list[0].EndDate, core::TYPDATUM{});
  EXPECT_EQ(list[1].EndDate, Date(31, 12, 2025));
  EXPECT_EQ(list[2].EndDate, Date(1, 1, 2024));

  const std::string key = EmployeeKeyByBirthNumber(list[1]);
  // 10 + 28 + 20 + 8 characters; the end complement therefore starts at 58.
  ASSERT_EQ(key.size(), 66u);
  EXPECT_EQ(key.substr(0, 10), "5101010123");
  EXPECT_EQ(key.substr(58), "20010101");
  EXPECT_EQ(EmployeeKeyByBirthNumber(list[2]).substr(58), "20021231");
  const std::string by_date = EmployeeKeyByBirthDate(list[0]);
  // The eight-character date makes this key two shorter, and its end complement starts at 56.
  ASSERT_EQ(by_date.size(), 64u);
  EXPECT_EQ(by_date.substr(0, 8), "19510101");
  EXPECT_EQ(by_date.substr(56), "00000000");
  EXPECT_EQ(EmployeeKeyByBirthDate(TEmployeeKeyItems{}).substr(0, 8), "00000000");

  // The name form drops blanks and takes Czech capitals, in Windows-1250 order.
  EXPECT_EQ(CompareEmployeesByBirthNumber(Employee("Dvořák Novák", {}), Employee("DVOŘÁKNOVÁK", {})), 0);
  // A dictionary would put Ábel first; the keys follow byte values instead.
  EXPECT_LT(CompareEmployeesByBirthNumber(Employee("Šik", {}), Employee("Ábel", {})), 0);  // 0x8A before 0xC1
  // A blank first birth-number part sorts before every real birth number.
  const auto blank = Employee("Zeman", {}, "  ");
  // The second part "123" does not show either once the first is blank.
  EXPECT_EQ(EmployeeKeyByBirthNumber(blank).substr(0, 10), "0000000000");
  // The birth number outweighs the surname, so Zeman comes before Adam.
  EXPECT_LT(CompareEmployeesByBirthNumber(blank, Employee("Adam", {}, "000001")), 0);
}

TEST(WtSickListKeys, NoticesOrderByPersonDecisionTypeAndStart) {
  // With no birth number the person is made from the date, and the decision number loses its
  // blanks before it is padded to 18.
  const TNoticeKeyItems by_date{1, " 123456789 ", Date(5, 3, 1987), "", {}};
  EXPECT_EQ(NoticeKeyByPersonAndDecision(by_date), "8703050000" + std::string(9, '0') + "123456789" + "001" +
                                                       "00000000");
  EXPECT_EQ(NoticeKeyByPersonAndDecision(TNoticeKeyItems{}).substr(0, 10), "0000000000");
  // Type and birth date differ here, but the decision key holds neither.
  EXPECT_EQ(NoticeKeyByDecision(by_date), NoticeKeyByDecision(TNoticeKeyItems{0, "123456789", {}, "", {}}));
  EXPECT_EQ(NoticeKeyByDecisionAndType(by_date).size(), 29u);
  // A number of eleven characters keeps its first ten.
  EXPECT_EQ(NoticeKeyByPersonAndDecision(TNoticeKeyItems{0, "1", {}, "12345678901", {}}).substr(0, 10),
            "1234567890");

  // All three notices share person and decision, so the type decides first and then the start.
  const TNoticeKeyItems start{1, "AB", {}, "8703051234", Date(1, 2, 2026)};
  TNoticeKeyItems late_duration = start;
  late_duration.NotificationType = 2;
  late_duration.Start = Date(20, 2, 2026);
  TNoticeKeyItems early_duration = late_duration;
  early_duration.Start = Date(3, 2, 2026);
  std::vector<TNoticeKeyItems> list{late_duration, start, early_duration};
  std::sort(list.begin(), list.end(),
            [](const auto& a, const auto& b) { return CompareNoticesByPersonAndDecision(a, b) < 0; });
  EXPECT_EQ(list[0].NotificationType, 1);
  EXPECT_EQ(list[1].Start, Date(3, 2, 2026));
  EXPECT_EQ(list[2].Start, Date(20, 2, 2026));
  EXPECT_LT(CompareNoticesByDecisionAndType(early_duration, late_duration), 0);
  // Without type and start in the key the two notices tie.
  EXPECT_EQ(CompareNoticesByDecision(early_duration, late_duration), 0);
  // Types other than 2 ignore the start date.
  TNoticeKeyItems end_a = start, end_b = start;
  end_a.NotificationType = end_b.NotificationType = 3;
  end_b.Start = Date(9, 9, 2026);
  EXPECT_EQ(CompareNoticesByPersonAndDecision(end_a, end_b), 0);
}

TEST(WtSickListKeys, ThePremiumDiscountListKeepsUnmarkedEmployeesWithTheDiscount) {
  const struct {
    std::uint8_t y65a, marker;
    bool kept;
  } cases[] = {{0, 0, false}, {1, 0, false}, {3, 0, false}, {2, 0, true}, {2, 1, false}};
  // The cast makes a failure print a number instead of a character.
  for (const auto& c : cases) EXPECT_EQ(HasSocialInsuranceDiscount(c.y65a, c.marker), c.kept) << int{c.y65a};
}

}  // namespace list_keys_tests
}  // namespace pel::worktickets
