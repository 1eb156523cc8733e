/*
 * Tests the report set: reading its file of bare records, showing fields as text by key, and
 * sorting by composed keys. Line builds a record, and the tests either write its raw bytes to a
 * file or put it straight into a list. Loading drops unusable records, while sorting rearranges
 * the list in place by the texts that SortKey makes.
 */
#include <gtest/gtest.h>

#include "worktickets/files/report_set.h"
#include "worktickets/files/tests/wt_test_support.h"

namespace pel::worktickets {
namespace report_set_tests {

using testing::WtFolder;

TType_HrubeMzdySes Line(std::int32_t employee, std::int32_t department, std::int32_t work, const std::string& unit,
                        std::uint8_t wage_kind, std::int32_t hours = 750) {
  TType_HrubeMzdySes r;
  r.SetTicketType(1);
  r.SetHomeCostCentre(5);
  r.SetEmployee(employee);
  r.SetDepartment(department);
  r.SetWageKind(wage_kind);
  r.SetHours(hours);
  r.SetNormHours(600);
  r.SetShift(2);
  r.SetWorkType(work);
  r.SetUnitCode(unit);
  r.SetWage(1500);
  // Set by hand, because this key is normally filled when a file is loaded.
  r.PersonalNumberKey = employee;
  return r;
}

TEST(WtReportSet, LoadsValidRecordsAndSavesThemWithoutALabel) {
  WtFolder f;
  Bytes file;
  for (const auto& r : {Line(11, 120, 7, "Čep", 10), Line(0, 120, 7, "X", 10), Line(-4, 1, 1, "Y", 1),
                        Line(22, 125, 7, "Z-1", 12)}) {
    // The records follow one another from byte 0, with no label in front.
    file.insert(file.end(), r.Raw().begin(), r.Raw().end());
  }
  file.push_back(0x55);  // a piece of a record at the end
  f.Write(kReportSetFileName, file);

  TExtObjectListHrubeMzdySes list;
  list.LoadFromFile(f.Path(kReportSetFileName));
  // Employee numbers 0 and -4 are dropped and the single byte at the end is ignored, so 11 and 22
  // remain.
  ASSERT_EQ(list.Records().size(), 2u);
  EXPECT_EQ(list.Records()[0].UnitCode(), "Čep");
  EXPECT_EQ(list.Records()[1].PersonalNumberKey, 22);
  EXPECT_EQ(list.Records()[0].RowItemText("Hms05"), "  7.50");
  EXPECT_EQ(list.Records()[0].RowItemText("Hms09"), "Čep");
  // An unknown key gives an empty text, not an error.
  EXPECT_EQ(list.Records()[0].RowItemText("Hms99"), "");

  // Keyed by employee ID, the stored number is no personal number.
  TExtObjectListHrubeMzdySes by_id("IdZam");
  by_id.LoadFromFile(f.Path(kReportSetFileName));
  EXPECT_EQ(by_id.Records()[0].PersonalNumberKey, -1);

  TExtObjectListHrubeMzdySes missing;
  missing.LoadFromFile(f.Path("HMZ_SE01.DTA"));
  EXPECT_TRUE(missing.Records().empty());
  // Loading a file that is not there creates it and leaves the list empty.
  EXPECT_TRUE(FileExists(f.Path("HMZ_SE01.DTA")));
}

// The hours' text is the same whatever locale the machine runs in.
TEST(WtReportSet, HoursAreShownWithADecimalPointInSixColumns) {
  const struct {
    std::int32_t hundredths;
    const char* text;
  } cases[] = {{750, "  7.50"}, {0, "  0.00"}, {5, "  0.05"}, {-50, " -0.50"}, {123456, "1234.56"}};
  // Six is the least width: 123456 needs seven characters and is not cut. For -50 the sign must
  // survive although the whole part is zero.
  for (const auto& c : cases) {
    EXPECT_EQ(Line(1, 1, 1, "X", 1, c.hundredths).RowItemText("Hms05"), c.text) << c.hundredths;
  }
  EXPECT_EQ(Line(1, 1, 1, "X", 1).RowItemText("Hms06"), "  6.00");
}

TEST(WtReportSet, SortOrdersCompareTheirKeyTexts) {
  const auto a = Line(11, 120, 7, "AB", 10);
  // Numbers are padded with zeros so that comparing texts orders them by value. Order 1 joins
  // 000120, 000011 and 10: department, employee and wage kind.
  EXPECT_EQ(TExtObjectListHrubeMzdySes::SortKey(a, 1), "00012000001110");
  EXPECT_EQ(TExtObjectListHrubeMzdySes::SortKey(a, 3), "00000000AB00012010");
  // Order 5 joins work 00007, the unit padded to ten, the department digits 12 and wage kind 10.
  EXPECT_EQ(TExtObjectListHrubeMzdySes::SortKey(a, 5), "0000700000000AB1210");

  TExtObjectListHrubeMzdySes list;
  // Order 5 takes only the first two digits of the cost centre: 120 and
  // 125 of one kind of work and order stand together, in list order.
  list.Records() = {Line(1, 125, 7, "A", 10), Line(2, 300, 7, "A", 10), Line(3, 120, 7, "A", 10),
                    Line(4, 120, 3, "A", 10)};
  // Work 3 comes first. Employees 1 and 3 then have equal keys, so the sort must be stable to keep
  // them in list order; 300 gives 30 and comes last.
  list.SortBy(5);
  std::vector<std::int32_t> order;
  for (const auto& r : list.Records()) order.push_back(r.Employee());
  EXPECT_EQ(order, (std::vector<std::int32_t>{4, 1, 3, 2}));
  // Order 1 uses the whole department, so 120 now comes before 125, and employees 3 and 4 are
  // ordered by number.
  list.SortBy(1);
  order.clear();
  for (const auto& r : list.Records()) order.push_back(r.Employee());
  EXPECT_EQ(order, (std::vector<std::int32_t>{3, 4, 1, 2}));
}

}  // namespace report_set_tests
}  // namespace pel::worktickets
