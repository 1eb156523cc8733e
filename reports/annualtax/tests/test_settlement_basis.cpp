// Report 132: the month texts, the children's marks, the sums over all
// payers, and a lone settlement run by number on its own page.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"
#include "reports/annualtax/SettlementItems.h"
#include "reports/annualtax/U_S_RZPo.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::payrolldata::Type_RZD_obj;
using pel::reports::AnnualSettlementBasisColumn;
using pel::reports::ChildFirstNameItem;
using pel::reports::ChildMarkFlagItem;
using pel::reports::ChildMarkItem;

namespace rzd = pel::payrolldata::rzd;

// The view writes straight into the bytes of s, so s is complete when it is returned. Fields not
// set here stay zero, which lets each test add just the values it is about.
Type_RZD_obj Settlement(std::int32_t id) {
  Type_RZD_obj s;
  platform::ByteView f = s.Fields();
  f.set(rzd::ID_ZAM, id);
  f.set(rzd::OSCIS, id);
  f.set(rzd::JMENO, "Eva");
  f.set(rzd::PRIJMENI, "Malá");
  f.set(rzd::ZUCTOVAT, 1);
  f.set(rzd::MESIC_ZADOSTI, 2);
  return s;
}

}  // namespace

// Request month 4 lies outside the printed range 1 to 3 and gives a dash, whereas processing month
// 12 is printed. Zero gives a dash in both texts.
TEST(SettlementBasisColumns, RequestAndProcessingMonthTexts) {
  struct Case {
    int request, processing;
    const char* requested;
    const char* processed;
  };
  const Case cases[] = {{0, 0, "Zažádal měsíci : -", " Zpracováno v měsíci : -"},
                        {4, 3, "Zažádal měsíci : -", " Zpracováno v měsíci : 3"},
                        {2, 12, "Zažádal měsíci : 2", " Zpracováno v měsíci : 12"},
                        {1, 0, "Zažádal měsíci : 1", " Zpracováno v měsíci : -"}};
  for (const Case& c : cases) {
    Type_RZD_obj s = Settlement(1);
    s.Fields().set(rzd::MESIC_ZADOSTI, static_cast<std::uint8_t>(c.request));
    s.Fields().set(rzd::MESIC_ZPRACOVANI, static_cast<std::uint8_t>(c.processing));
    EXPECT_EQ(AnnualSettlementBasisColumn(s, 65016), c.requested) << c.request;
    EXPECT_EQ(AnnualSettlementBasisColumn(s, 65015), c.processed) << c.processing;
  }
}

// The flag adds its z to a numbered mark only: X stays blank and A stays A although both are
// flagged. A mark byte of zero prints as nothing.
TEST(SettlementBasisColumns, ChildMarksAndTheChildrenLine) {
  struct Case {
    char mark;
    bool flag;
    const char* printed;
  };
  const Case cases[] = {{'X', true, ""}, {'-', false, ""}, {'2', true, "2z"}, {'2', false, "2"},
                        {'3', true, "3z"}, {'A', true, "A"}, {0, false, ""}};
  for (const Case& c : cases) {
    Type_RZD_obj s = Settlement(1);
    // Child 2 in May.
    s.Fields().set(rzd::DITE_PORADI, 2, 5, c.mark);
    s.Fields().set(rzd::DITE_ZTPP, 2, 5, c.flag ? 1 : 0);
    EXPECT_EQ(AnnualSettlementBasisColumn(s, pel::reports::ChildMarkItem(2, 5)), c.printed)
        << static_cast<int>(c.mark) << " " << c.flag;
  }
  // The heading depends on the first child's name, so it is empty until a name is set. The name
  // column then joins first name and surname.
  Type_RZD_obj s = Settlement(1);
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65014), "");
  s.Fields().set(rzd::DITE_JMENO, 1, "Petr");
  s.Fields().set(rzd::DITE_PRIJMENI, 1, "Malý");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65014), "Sleva na děti:");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, pel::reports::ChildFirstNameItem(1)), "Petr Malý");
}

// Every other payer has a different amount, so a payer left out or counted twice changes the
// total. Income is 400000 + 150000 = 550000, advances 60000 + 1500 = 61500, bonuses 1000 + 15 =
// 1015. Column 65009 is the third other payer, hence 30000.
TEST(SettlementBasisColumns, SumsOverThisAndTheOtherPayers) {
  Type_RZD_obj s = Settlement(1);
  platform::ByteView f = s.Fields();
  f.set(rzd::PRIJEM, 400000);         // income here
  f.set(rzd::ZALOHY, 60000);          // advances here
  f.set(rzd::BONUS_VYPLACENY, 1000);  // bonus here
  for (int p = 0; p < 5; ++p) {
    f.set(rzd::PRIJEM_JINI, p + 1, 10000 * (p + 1));
    f.set(rzd::ZALOHY_JINI, p + 1, 100 * (p + 1));
    f.set(rzd::BONUS_JINI, p + 1, p + 1);
  }
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65001), "400000");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65002), "550000");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65004), "550000");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65005), "61500");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65006), "1015");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 65009), "30000");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 9508), "Ano");
  EXPECT_EQ(AnnualSettlementBasisColumn(s, 10998), "OsCis_1 [1]");
}

// The sheet shows what of the two pension products with a state
// contribution is deducted, as the editor does: only what is above their
// common yearly threshold of 20 400 Kč.
TEST(SettlementBasisColumns, PensionContributionsDeductedAboveTheirThreshold) {
  // Exactly 20400 deducts nothing and 20401 deducts 1. Two contributions of 12000, each below the
  // threshold, deduct 24000 - 20400 = 3600 because they are added first.
  struct Case {
    std::int32_t insurance, savings;
    const char* deducted;
  } cases[] = {{0, 0, "0"}, {20400, 0, "0"}, {0, 20401, "1"}, {12000, 12000, "3600"}, {0, 68400, "48000"}};
  for (const Case& c : cases) {
    Type_RZD_obj s = Settlement(1);
    s.Fields().set(rzd::POL9547, c.insurance);
    s.Fields().set(rzd::POL9543, c.savings);
    EXPECT_EQ(AnnualSettlementBasisColumn(s, 65017), c.deducted) << c.insurance << " + " << c.savings;
    // The entered contributions print as entered.
    EXPECT_EQ(AnnualSettlementBasisColumn(s, 9543), std::to_string(c.savings));
  }
}

// Save needs the start parameters, so a test creates its RunFixture and writes the company before
// calling it, and runs the report afterwards.
class SettlementBasisByNumber : public pel::testsupport::ReportRunTest {
 protected:
  // The settlements of employees 101, 102, ... written into the file.
  void Save(const std::vector<Type_RZD_obj>& settlements) {
    const auto& sp = pel::base::StartParams();
    std::filesystem::create_directories(sp.GetTaxReconciliationDir());
    const std::string file = sp.GetTaxReconciliationDir() + "RZ25RD.DTA";
    // A failed ASSERT leaves only Save; the calling test goes on with whatever is in the file by
    // then.
    ASSERT_TRUE(pel::payrolldata::EnsureReconciliationFile(false));
    {
      // The label's year byte as the year change of 2026 leaves it.
      std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
      // Opened for reading and writing, the file keeps its content and only its third byte
      // changes. The enclosing block closes the stream before the list loads the file.
      f.seekp(2);
      f.put(static_cast<char>(26));
    }
    // The list's year 2026 agrees with the byte 26 just written, although the file's name carries
    // the settled year 25.
    pel::payrolldata::TExtObjectListRZD list(2026);
    list.SetFileName(file);
    ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const Type_RZD_obj& s : settlements) {
      // The list takes ownership of its items, so each record is copied into a new object and the
      // caller's settlements stay untouched.
      auto item = std::make_unique<Type_RZD_obj>();
      item->SetRecord(s.Record());
      list.Add(std::move(item));
    }
    // Saving is bracketed by BeginEdit and EndEdit, so the report opens the file after the edit
    // has ended.
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    list.EndEdit();
  }
};

// The run by number does not ask for a page per employee; the single row brings it about.
// Contributions of 25400 show 25400 - 20400 = 5000 as deducted, and child 1's mark 1 with its flag
// in month 1 prints as 1z.
TEST_F(SettlementBasisByNumber, ALoneSettlementOfTheFilePrintsItsSheet) {
  pel::samples::RunFixture run;
  WriteCompany(run, {pel::testsupport::NumberedEmployee(101)});
  Type_RZD_obj s = Settlement(101);
  s.Fields().set(rzd::PRIJEM, 321000);
  s.Fields().set(rzd::POL9543, 25400);
  s.Fields().set(rzd::DITE_JMENO, 1, "Petr");
  s.Fields().set(rzd::DITE_PORADI, 1, 1, '1');
  s.Fields().set(rzd::DITE_ZTPP, 1, 1, 1);
  Save({s});
  pel::reports::RegisterReportUnits();
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(132, &shown);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  for (const char* expected : {"Podklad pro roční zúčtování daně za rok 2025", "Eva Malá", "Ano Zažádal",
                               "321000", "25400", "Z toho penzijní připojištění a spoření nad 20400 Kč:", "5000",
                               "Sleva na děti:", "Petr                   1z", "Rodné číslo:"})
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], expected)) << expected << "\n" << ::testing::PrintToString(pages[0]);
  // No dialog is expected, and any that appeared is reported with its text.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

// With more than one settlement two sheets share a page, so three fill two pages and the third
// stands alone on the last.
TEST_F(SettlementBasisByNumber, SeveralSettlementsShareThePages) {
  pel::samples::RunFixture run;
  WriteCompany(run, {pel::testsupport::NumberedEmployee(101), pel::testsupport::NumberedEmployee(102),
                     pel::testsupport::NumberedEmployee(103)});
  std::vector<Type_RZD_obj> settlements;
  for (std::int32_t id : {101, 102, 103}) {
    settlements.push_back(Settlement(id));
    settlements.back().Fields().set(rzd::PRIJMENI, "Prijmeni" + std::to_string(id));
  }
  Save(settlements);
  pel::reports::RegisterReportUnits();
  const auto pages = pel::testsupport::RunReportPages(132);
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Prijmeni101"));
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Prijmeni102"));
  EXPECT_TRUE(pel::testsupport::PageHas(pages[1], "Prijmeni103"));
}

namespace {

// The items by number land at the places of the stored record, counted by
// hand, and read back as they were written; what the record refuses leaves
// it unchanged.
TEST(SettlementItemsByNumber, ItemsReachTheirPlacesInTheRecord) {
  struct Case {
    int item;
    const char* text;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
  };
  // Numbers are stored low byte first: 258 is 0x0102 and becomes 02 01, and -2 becomes FE FF FF
  // FF. Texts start with a length byte and use one byte per letter, so "Malá" has length 4 and
  // ends in E1. Each child takes 127 bytes from offset 630 on, which puts child 12 at 630 + 11 *
  // 127 = 2027.
  const Case cases[] = {
      {9501, "258", 4, {0x02, 0x01, 0, 0}},
      {9509, "513", 121, {0x01, 0x02}},
      {9504, "Eva", 16, {3, 'E', 'v', 'a'}},
      {9577, "Malá", 298, {4, 'M', 'a', 'l', 0xE1}},
      {9539, "3", 168, {3}},
      {9571, "-2", 277, {0xFE, 0xFF, 0xFF, 0xFF}},
      {9584 + 9 * 11 + 8, "Nový", 630 + 11 * 127 + 38, {4, 'N', 'o', 'v', 0xFD}},
      {ChildFirstNameItem(2), "Jan", 630 + 127 + 17, {3, 'J', 'a', 'n'}},
      {ChildMarkItem(12, 13), "2", 630 + 11 * 127 + 81 + 13, {'2'}},
      {ChildMarkFlagItem(1, 0), "1", 630 + 95, {1}},
      {10030, "7", 2158, {7, 0, 0, 0}},
      {10064, "1", 2240, {1}},
      {10065, "1", 2241, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Type_RZD_obj s;
    ASSERT_TRUE(pel::reports::SetSettlementItemText(s, c.item, c.text));
    const auto& r = s.Record();
    // The whole record is compared, so a write that runs past its field, or lands in a second
    // place, fails as well.
    for (std::size_t i = 0; i < r.size(); ++i) {
      const bool inside = i >= c.offset && i < c.offset + c.bytes.size();
      EXPECT_EQ(r[i], inside ? c.bytes[i - c.offset] : 0) << i;
    }
    EXPECT_EQ(pel::reports::SettlementItemText(s, c.item), c.text);
  }
  // Among these, 256 is one more than a byte can hold, -1 goes to a field without a sign, and
  // "12a" and the empty text are not numbers.
  const struct {
    int item;
    const char* text;
  } refused[] = {{9508, "256"}, {9509, "-1"}, {9501, "12a"}, {9501, ""}, {9587, "1"}, {9512, "1.1.2025"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.item);
    // A filled record is used because on an empty one a refusal that cleared fields would go
    // unnoticed.
    Type_RZD_obj s = Settlement(1);
    const Type_RZD_obj::Buffer before = s.Record();
    EXPECT_FALSE(pel::reports::SetSettlementItemText(s, c.item, c.text));
    EXPECT_EQ(s.Record(), before);
  }
}

// The first spouse's flags the import sets are the ones the settlement
// editor reads, and setting them keeps the spouse's birth number.
TEST(SettlementItemsByNumber, TheSpouseFlagsAreTheEditorsAndKeepTheSpouse) {
  Type_RZD_obj s = Settlement(1);
  platform::ByteView f = s.Fields();
  f.set(rzd::MANZEL_RC1, 1, "855101");
  f.set(rzd::MANZEL_RC2, 1, "1234");
  ASSERT_TRUE(pel::reports::SetSettlementItemText(s, 10065, "1"));
  ASSERT_TRUE(pel::reports::SetSettlementItemText(s, 10064, "1"));
  // The flags are written through the reports' item numbers and read through the payroll data's,
  // so the two mappings must agree on the same bytes.
  EXPECT_EQ(pel::payrolldata::RzdItemInteger(s, 10065), 1);
  EXPECT_EQ(pel::payrolldata::RzdItemInteger(s, 10064), 1);
  EXPECT_EQ(f.text(rzd::MANZEL_RC1, 1), "855101");
  EXPECT_EQ(f.text(rzd::MANZEL_RC2, 1), "1234");
  // The second spouse's flag must not be touched by setting the first one's.
  EXPECT_EQ(f.u8(rzd::MANZEL_SLEVA, 2), 0);
  // The two flags are neighbouring bytes, 2240 and 2241, so clearing one with too wide a write
  // would also clear the other.
  ASSERT_TRUE(pel::reports::SetSettlementItemText(s, 10064, "0"));
  EXPECT_EQ(pel::reports::SettlementItemInteger(s, 10064), 0);
  EXPECT_EQ(pel::reports::SettlementItemInteger(s, 10065), 1);
}

}  // namespace
