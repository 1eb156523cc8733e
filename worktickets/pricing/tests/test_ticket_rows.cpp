// The rules of the ticket-entry table on rows of texts: the row kinds and
// their lines, the numbered checks with their limits, the pricing of time
// and piece rows (the module's cases), the hours-total settings, and the
// texts of a stored ticket.
#include <gtest/gtest.h>

#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/pricing/ticket_rows.h"

namespace wt = pel::worktickets;

namespace {

wt::TSupplementParams Params() {
  wt::TSupplementParams p;
  p.Set(220, 60);   // lockout 60 %
  p.Set(218, 80);   // downtime 80 %
  p.Set(206, 100);  // holiday 100 %
  p.Set(224, 500);  // difficult environment 5.00 Kč
  return p;
}

wt::Type_DazudNdx_obj EmployeeWithPayItems() {
  wt::Type_DazudNdx_obj e;
  e.PersonalNumber = 1001;
  e.AverageEarnings = 20000;  // 200.00 Kč an hour
  e.HourlyWage = 15000;
  e.PersonalEvaluation = 2000;
  e.DailyHours = 800;
  e.Category = 2;
  return e;
}

struct PricedTicketRows : ::testing::Test {
  PricedTicketRows() : tariff(folder.Folder(), {}, 0) {}
  wt::TTicketRowContext Ctx(int mode, bool entry20 = false) {
    wt::TTicketRowContext c;
    c.Mode = mode;
    c.Entry20 = entry20;
    c.Employee = &employee;
    c.Params = &params;
    c.Tariff = &tariff;
    return c;
  }
  wt::testing::WtFolder folder;
  wt::Type_DazudNdx_obj employee = EmployeeWithPayItems();
  wt::TSupplementParams params = Params();
  wt::TObjectListHsazby tariff;
};

}  // namespace

TEST(TicketRows, RowKindsFollowWageKindAndRateType) {
  struct Case {
    int w, r;
    bool entry20;
    int kind, rate_after;
  };
  for (const Case c : {Case{0, 1, false, -1, 1}, Case{55, 3, false, 9, 3}, Case{50, 0, false, 8, 2},
                       Case{72, 0, false, 10, 4}, Case{71, 0, false, 10, 4}, Case{71, 4, true, 1, 10},
                       Case{11, 1, false, 1, 1}, Case{11, 4, false, 3, 4}, Case{11, 6, false, 4, 6},
                       Case{11, -1, false, -1, -1}, Case{22, 2, false, 5, 2}, Case{22, 8, false, 7, 8},
                       Case{30, 9, false, 1, 9}, Case{12, 20, false, 1, 20}}) {
    SCOPED_TRACE(std::to_string(c.w) + "/" + std::to_string(c.r));
    int r = c.r;
    EXPECT_EQ(wt::RowKindOf(c.w, r, c.entry20), c.kind);
    EXPECT_EQ(r, c.rate_after);
  }
  // Line 8 forces work kind 0 and rate type 2, and clears the premium;
  // with entry type 20 the work kind stays editable.
  const auto line = wt::RowKindLine(0, 8, false);
  ASSERT_EQ(line.size(), 13U);
  EXPECT_EQ(line[5].first, "HCU13");
  EXPECT_EQ(line[5].second.What, wt::TCellRule::Kind::Force);
  EXPECT_EQ(line[6].second.Text, "2");
  EXPECT_EQ(line[11].second.Text, "");
  EXPECT_EQ(wt::RowKindLine(0, 8, true)[5].second.What, wt::TCellRule::Kind::Edit);
  // By document the first two columns are the employee's, without a unit.
  const auto by_document = wt::RowKindLine(3, 0, false);
  ASSERT_EQ(by_document.size(), 17U);
  EXPECT_EQ(by_document[0].first, "HCU2");
  EXPECT_EQ(by_document[1].first, "HMZ03");
  EXPECT_EQ(by_document[2].second.Text, "12");
  EXPECT_EQ(wt::TicketColumns(0).size(), 13U);
  EXPECT_EQ(wt::TicketColumns(1).size(), 18U);
  EXPECT_EQ(wt::TicketColumns(2).size(), 12U);
}

TEST_F(PricedTicketRows, ChecksHoldTheirLimits) {
  struct Case {
    int code;
    wt::TRowTexts row;
    bool entry20;
    std::string message;
  };
  const std::vector<Case> cases{
      {10, {{"HCU6", "300"}}, false, ""},
      {10, {{"HCU6", "300,01"}}, false, "Odpracované hodiny nesmí být větší než 300"},
      {10, {{"HCU6", "-99"}}, false, ""},
      {10, {{"HCU6", "-99.01"}}, false, "Odpracované hodiny nesmí být menší než -99"},
      {20, {{"HCU12", "655.33"}}, false, ""},
      {20, {{"HCU12", "655.34"}}, false, "Sazba nesmí být větší než 655"},
      {6070, {{"HCU5", "71"}, {"HCU11", "10"}}, true, ""},
      {6070, {{"HCU5", "71"}, {"HCU11", "10"}}, false,
       "Chybný typ sazby..denní sazba není povolenaChybný typ sazby u náhrad služebních výdajů - pouze 4 "},
      {6070, {{"HCU5", "22"}, {"HCU11", "5"}}, false, ""},
      {6070, {{"HCU5", "22"}, {"HCU11", "3"}}, false, "Chybný typ sazby u příplatku 22 - pouze 0 až 5"},
      {6100, {{"HCU11", "8"}, {"HCU16", "0"}}, false, "Chybí částka mzdy"},
      {6100, {{"HCU11", "8"}, {"HCU16", "1200"}}, false, ""},
      {6190, {{"HCU5", "50"}, {"HCU13", "699"}}, true, "Výkon musí být větší než 699 !!!!!!!!"},
      {6190, {{"HCU5", "50"}, {"HCU13", "700"}}, true, ""},
      {6190, {{"HCU5", "11"}, {"HCU13", "0"}}, true, "Musí být zadán nenulový výkon !!!!!!!!"},
      {6190, {{"HCU5", "50"}, {"HCU13", "0"}}, false, ""},
      {6160, {{"HCU18", "100"}, {"HCU19", "0"}}, false, "Chybí druh prémie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.message);
    std::string column;
    EXPECT_EQ(wt::CheckTicketRow(c.code, c.row, Ctx(0, c.entry20), column), c.message);
  }
  // Category 9 takes only rate types 0 and 4.
  employee.Category = 9;
  std::string column;
  EXPECT_EQ(wt::CheckTicketRow(6070, {{"HCU5", "11"}, {"HCU11", "2"}}, Ctx(0), column),
            "U pracovníků kategorie 9 lze zadat typ sazby pouze 0 nebo 4 ");
  EXPECT_EQ(column, "HCU11");
}

TEST_F(PricedTicketRows, TimeRowsArePricedByWageKindAndRateType) {
  tariff.Rows().push_back({});
  tariff.Rows().back().WorkType = 10;
  tariff.Rows().back().Rate = 10000;
  tariff.Rows().back().Premium = 200;
  // Rate type 6, 7.50 hours ("7,5" typed), tariff rate 100.00: 750 and a
  // premium of 2.00 an hour.
  wt::TRowTexts row{{"HCU5", "11"}, {"HCU11", "6"}, {"HCU6", "7,5"}, {"HCU13", "10"}, {"HCU15", "5"}};
  wt::PriceTimeRow(row, Ctx(0));
  EXPECT_EQ(row["HCU12"], "100.00");
  EXPECT_EQ(row["HCU16"], "750");
  EXPECT_EQ(row["HCU18"], "15");
  EXPECT_EQ(row["HCU15"], "0");
  EXPECT_EQ(row["HCU6"], "7.50");
  // Lockout, 3 days of an 8-hour day: 24.00 hours at 60 % of 200.00.
  wt::TRowTexts lockout{{"HCU5", "50"}, {"HCU11", "2"}, {"HCU7", "3"}};
  wt::PriceTimeRow(lockout, Ctx(0));
  EXPECT_EQ(lockout["HCU6"], "24.00");
  EXPECT_EQ(lockout["HCU12"], "120.00");
  EXPECT_EQ(lockout["HCU16"], "2880");
  // Rate type 8 keeps the wage typed.
  wt::TRowTexts typed{{"HCU5", "11"}, {"HCU11", "8"}, {"HCU16", "4321"}, {"HCU6", "8"}};
  wt::PriceTimeRow(typed, Ctx(0));
  EXPECT_EQ(typed["HCU16"], "4321");
  // The employee's hourly wage for rate type 1, a premium percentage of it.
  wt::TRowTexts hourly{{"HCU5", "11"}, {"HCU11", "1"}, {"HCU6", "8"}, {"HCU19", "30"}, {"HCU15", "10"}};
  wt::PriceTimeRow(hourly, Ctx(0));
  EXPECT_EQ(hourly["HCU12"], "150.00");
  EXPECT_EQ(hourly["HCU16"], "1200");
  EXPECT_EQ(hourly["HCU18"], "120");
  // Halves go to the even neighbour: 0.50 × 5 = 2.5 gives 2.
  wt::TRowTexts half{{"HCU5", "11"}, {"HCU11", "0"}, {"HCU6", "5"}, {"HCU12", "0.50"}};
  wt::PriceTimeRow(half, Ctx(0));
  EXPECT_EQ(half["HCU16"], "2");
}

TEST_F(PricedTicketRows, PieceRowsGetNormHoursAndFulfilment) {
  // Minutes: 30 units of 12 minutes are 6.00 norm hours; 5 hours worked
  // fulfil the norm to 120.00 %.
  wt::TRowTexts row{{"HCU5", "12"}, {"HCU11", "0"}, {"HCU6", "5"}, {"HCU10", "30"},
                    {"HCU8", "M"},  {"HCU9", "12"}, {"HCU12", "100"}};
  wt::PricePieceRow(row, Ctx(1));
  EXPECT_EQ(row["HCU17"], "6.00");
  EXPECT_EQ(row["HCU23"], "120.00");
  EXPECT_EQ(row["HCU16"], "600");
  // Rate type 6 without a piece row of the work kind: everything 0, "-".
  wt::TRowTexts none{{"HCU5", "12"}, {"HCU11", "6"}, {"HCU6", "5"}, {"HCU10", "30"}, {"HCU13", "77"},
                     {"HCU8", "H"},  {"HCU9", "2"},  {"HCU12", "90"}, {"HCU16", "900"}};
  wt::PricePieceRow(none, Ctx(1));
  EXPECT_EQ(none["HCU12"], "0.00");
  EXPECT_EQ(none["HCU16"], "0");
  EXPECT_EQ(none["HCU17"], "0.00");
  EXPECT_EQ(none["HCU23"], "0.00");
  EXPECT_EQ(none["HCU8"], "-");
}

TEST(TicketRows, CountedKindsOfTheHoursTotal) {
  const auto listed = wt::MakeTicketEntrySettings(" 010, 0, x, 16", "");
  EXPECT_EQ(listed.CountedList, (std::vector<int>{10, 16}));
  EXPECT_TRUE(wt::IsCountedInHours(listed, 10));
  EXPECT_TRUE(wt::IsCountedInHours(listed, 16));
  EXPECT_FALSE(wt::IsCountedInHours(listed, 11));
  const auto all = wt::MakeTicketEntrySettings("*", "20");
  EXPECT_TRUE(all.Entry20());
  EXPECT_TRUE(wt::IsCountedInHours(all, 93));
  const auto empty = wt::MakeTicketEntrySettings("", "0");
  for (int w : {10, 16, 18, 50, 56, 60, 61}) EXPECT_TRUE(wt::IsCountedInHours(empty, w)) << w;
  for (int w : {17, 20, 57, 62}) EXPECT_FALSE(wt::IsCountedInHours(empty, w)) << w;
}

TEST(TicketRows, StoredTicketTextsAndCellNumbers) {
  wt::Type_HCUM_obj t;
  ASSERT_TRUE(t.SetItemByKey("HCU6", "7,5"));
  ASSERT_TRUE(t.SetItemByKey("HCU12", "100"));
  ASSERT_TRUE(t.SetItemByKey("HCU14", "Z-12"));
  EXPECT_EQ(wt::TicketItemText(t, "HCU6", 0), "7.50");
  EXPECT_EQ(wt::TicketItemText(t, "HCU12", 0), "100.00");
  EXPECT_EQ(wt::TicketItemText(t, "HCU14", 0), "Z-12");
  EXPECT_EQ(wt::CellValue(" 12,5. "), 12.5);
  EXPECT_EQ(wt::CellValue("."), 0);
  EXPECT_EQ(wt::CellNumber("12"), 12);
  EXPECT_EQ(wt::CellNumber("12.5"), 0);
  EXPECT_EQ(wt::MoneyText(7.5), "7.50");
}
