// The two sort orders of the refund list and its selection by employee ID.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// The personal number runs against the department, so an order by it would
// show.
Type_VypRZD_obj Refund(std::int32_t id, std::int32_t department, const std::string& surname, const std::string& first) {
  Type_VypRZD_obj r;
  platform::ByteView f = r.Fields();
  f.set(vyprzd::ID_ZAM, id);
  f.set(vyprzd::STREDISKO, department);
  f.set(vyprzd::OSCIS, 1000 - department);
  f.set(vyprzd::PRIJMENI, surname);
  f.set(vyprzd::JMENO, first);
  return r;
}

std::vector<std::int32_t> Sorted(std::vector<Type_VypRZD_obj> list,
                                 int (*compare)(const Type_VypRZD_obj&, const Type_VypRZD_obj&)) {
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return compare(a, b) < 0; });
  std::vector<std::int32_t> ids;
  for (const auto& r : list) ids.push_back(r.EmployeeId());
  return ids;
}

TEST(RefundOrder, ByDepartmentThenNameAndByNameInCzechOrder) {
  const std::vector<Type_VypRZD_obj> list = {
      Refund(1, 12, "Adam", "Jan"), Refund(2, 7, "Čermák", "Petr"), Refund(3, 7, "Cibulka", "Eva"),
      Refund(4, 12, "  Chalupa", "Jiří"), Refund(5, 12, "Hora", "Ota"),
  };
  // Department 7 before 12 (both six digits); "Ch" after "H", "Č" after "C";
  // leading blanks do not count.
  EXPECT_EQ(Sorted(list, CompareRefundsByNumberName), (std::vector<std::int32_t>{3, 2, 1, 5, 4}));
  EXPECT_EQ(Sorted(list, CompareRefundsByName), (std::vector<std::int32_t>{1, 3, 2, 5, 4}));
  EXPECT_EQ(RefundSortKeyNumberName(list[1]), "000007Čermák Petr" + std::string(48 - 11, ' '));

  // Names compare on their first 48 characters only.
  const auto a = Refund(6, 1, std::string(28, 'N'), std::string(19, 'M') + "A");
  const auto b = Refund(7, 1, std::string(28, 'N'), std::string(19, 'M') + "B");
  EXPECT_EQ(CompareRefundsByName(a, b), 0);
  EXPECT_EQ(RefundSortKeyName(a).size(), 48u);
  // Behind the department the name is cut there too.
  EXPECT_EQ(CompareRefundsByNumberName(a, b), 0);
}

TEST(RefundOrder, SelectionByEmployeeIdAtAnIndex) {
  const auto r = Refund(501, 1, "Adam", "Jan");
  const std::vector<std::int32_t> ids = {77, 501};
  EXPECT_FALSE(RefundMatchesIdAt(0, ids, r));
  EXPECT_TRUE(RefundMatchesIdAt(1, ids, r));
  EXPECT_THROW((void)RefundMatchesIdAt(2, ids, r), core::RangeError);
  EXPECT_THROW((void)RefundMatchesIdAt(-1, ids, r), core::RangeError);
}

}  // namespace
