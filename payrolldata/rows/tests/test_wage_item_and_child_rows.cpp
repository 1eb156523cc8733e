// The standing wage-item rows and the child-rebate rows of the master record.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/wageitems/WageItems.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::payrolldata {
namespace {

// Builds the raw row image by hand, so the tests fix the byte positions as well as the behaviour:
// byte 0 is the rate type, byte 1 the history flag, byte 13 the slot number. The rate is a 6-byte
// real at kRateOffset.
Type_KmenRadekMzdPol_obj WageItemRow(std::uint8_t rate_type, double rate, bool to_history) {
  Type_KmenRadekMzdPol_obj::Buffer b{};
  b[0] = rate_type;
  b[1] = to_history ? 1 : 0;
  // Every row built here claims slot 2; the key test reads it back from byte 13 of the image.
  b[13] = 2;
  core::DoubleToReal48(rate, b.data() + mzdpol_row::kRateOffset);
  Type_KmenRadekMzdPol_obj row;
  row.SetRecord(b);
  return row;
}

TEST(WageItemRows, RateTextFollowsTheRateType) {
  struct Case {
    std::uint8_t type;
    double rate;
    std::string text;
  };
  // Types 6, 1, 8, 11, 14 and 20 print two decimals, so 3 becomes 3.00 and 99.994 becomes 99.99.
  // Types 2, 0 and 5 print whole numbers: 125.6 becomes 126 and -10.4 becomes -10.
  const std::vector<Case> cases = {
      {6, 125.5, "125.50"}, {1, 0.25, "0.25"},   {8, 12345.678, "12345.68"}, {11, 3, "3.00"},
      {14, 99.994, "99.99"}, {20, 1, "1.00"},    {2, 125.6, "126"},          {2, 125.5, "126"},
      {0, 41500, "41500"},   {5, -10.4, "-10"},
  };
  for (const Case& c : cases) {
    Type_KmenRadekMzdPol_obj row = WageItemRow(c.type, c.rate, false);
    std::string text;
    double value = 0;
    EXPECT_TRUE(row.GetItemByKey("Sazba", text, value));
    EXPECT_EQ(text, c.text) << int(c.type) << " " << c.rate;
    // Rounding touches the text only. Type 2 with 125.6 shows 126, while the value stays the
    // stored 125.6, which a 6-byte real cannot hold exactly, so the expected side goes through the
    // same conversion.
    EXPECT_EQ(value, core::StoreAsReal48(c.rate));  // as the 6-byte real holds it
  }
}

TEST(WageItemRows, KeysOfTheRowAndOfItsWageItem) {
  Type_KmenRadekMzdPol_obj row = WageItemRow(6, 10, true);
  std::string text;
  double value = 0;
  EXPECT_TRUE(row.GetItemByKey("TypSazby", text, value));
  EXPECT_EQ(text, "6");
  EXPECT_EQ(value, 6);
  EXPECT_TRUE(row.GetItemByKey("DoPers", text, value));
  EXPECT_EQ(text, "A");
  EXPECT_EQ(value, 1);
  Type_KmenRadekMzdPol_obj off = WageItemRow(6, 10, false);
  EXPECT_TRUE(off.GetItemByKey("DoPers", text, value));
  EXPECT_EQ(text, "N");
  EXPECT_EQ(value, 0);

  // Without a link the wage-item keys answer nothing, still True.
  EXPECT_TRUE(row.GetItemByKey("Nazev", text, value));
  EXPECT_EQ(text, "");
  EXPECT_EQ(row.ItemCode(), 0);

  Type_NazMPol_obj item;
  item.SetNumber(112);
  item.SetAbbreviation("Osob.ohod.");
  item.SetName("Osobní ohodnocení");
  // The item lives on the stack of this test, so the row may only refer to it and must not delete
  // it.
  row.SetWageItem(&item);
  EXPECT_EQ(row.ItemCode(), 112);
  EXPECT_TRUE(row.GetItemByKey("Nazev", text, value));
  EXPECT_EQ(text, "Osobní ohodnocení");
  EXPECT_TRUE(row.GetItemByKey("ZkrMP", text, value));
  EXPECT_EQ(text, "Osob.ohod.");

  // The image keeps the slot and the rate, and never the link.
  const Type_KmenRadekMzdPol_obj::Buffer out = row.Record();
  EXPECT_EQ(out[13], 2);
  // The link is set at this point, yet bytes 3 to 6 must all be zero; the OR of the four is 0 only
  // then. A stored pointer would be meaningless in a row built later from the image.
  EXPECT_EQ(out[3] | out[4] | out[5] | out[6], 0);
  auto copy = Type_KmenRadekMzdPol_obj::CreateFromRecord(out);
  EXPECT_EQ(copy->Rate(), 10);
  EXPECT_EQ(copy->WageItem(), nullptr);
}

// A master record with children; texts as UTF-8.
struct Child {
  // Index of the child's entry in SLEVANADETI. Tests can leave gaps, so it need not match the
  // child's position in the list built later.
  int n;
  std::string birth1, birth2, first, surname;
};

std::unique_ptr<master::Type_Kmen_obj> MasterWith(const std::vector<Child>& children) {
  auto kmen = std::make_unique<master::Type_Kmen_obj>();
  master::FieldBytes m = kmen->m();
  using master::Member;
  namespace sl = master::sleva_row;
  for (const Child& c : children) {
    const auto at = [&](const master::Field& f) { return Member(master::kmen::SLEVANADETI, c.n, f); };
    m.set_text(at(sl::RODCIS1), c.birth1);
    m.set_text(at(sl::RODCIS2), c.birth2);
    m.set_text(at(sl::KRESTNI), c.first);
    m.set_text(at(sl::PRIJMENI), c.surname);
  }
  return kmen;
}

TEST(ChildRebateRows, FillTakesEveryChildWithANameOrBirthNumber) {
  // Entry 2 stays empty, so children 1 and 3 land at list positions 0 and 1. The blanks around Jan
  // must be gone when code 3003 is read.
  auto kmen = MasterWith({{1, "150312", "1234", " Jan ", "Novák"}, {3, "", "", "", "Dvořáková"}});
  master::FieldBytes m = kmen->m();
  using master::Member;
  namespace sl = master::sleva_row;
  const auto child1 = [&](const master::Field& f) { return Member(master::kmen::SLEVANADETI, 1, f); };
  m.set_date(child1(sl::DATUMNAR), core::TYPDATUM{12, 3, 2015});
  m.set_u8(child1(sl::ODMES), 1);
  m.set_u16(child1(sl::ODROK), 2026);
  m.set_u8(child1(sl::DOMES), 12);
  m.set_u16(child1(sl::DOROK), 2026);
  m.set_u8(child1(sl::XZTPP), 1);
  // Index 0 is blank and 1 to 13 hold Z. The expected answers follow code 3008 + index: 3008 gives
  // an empty text, 3009 and 3021 (index 13) give Z.
  for (int i = 0; i < 14; ++i) m.set_ch(child1(sl::MESVYSEDANZVYH), i == 0 ? ' ' : 'Z', i);
  // Stores 5 at index 2, and code 3024 must answer 1: a nonzero byte is reported as a flag, not as
  // its own value.
  m.set_u8(child1(sl::ZTPP), 5, 2);
  // Child 5 has months and a period, but no birth number and no name.
  const auto child5 = [&](const master::Field& f) { return Member(master::kmen::SLEVANADETI, 5, f); };
  m.set_u8(child5(sl::ODMES), 1);
  m.set_u16(child5(sl::ODROK), 2026);
  // The second part of a birth number does not count as one by itself, so this entry is left out
  // and the list still has two rows.
  m.set_text(child5(sl::RODCIS2), "9999");

  TExtObjectListSlevaDeti list;
  list.FillFromMaster(*kmen);
  ASSERT_EQ(list.Count(), 2);
  Type_SlevaDeti_obj* first = list.RecordAt(0);
  struct Case {
    int code;
    std::string text;
    double value;
  };
  const std::vector<Case> cases = {
      {3001, "150312", 0},     {3002, "1234", 0},  {3003, "Jan", 0},   {3007, "Novák", 0},
      {3004, "01/2026", 0},    {3005, "12/2026", 0},
      {3006, "", 0},  // the disability flag is not taken from the master record
      {3008, "", 0},           {3009, "Z", 0},     {3021, "Z", 0},
      {3022, "", 0},           {3024, "", 1},      {3036, "12.03.2015", 0},
      {3000, "", 0},           {3037, "", 0},
  };
  for (const Case& c : cases) {
    // Both outputs start with values no case expects, so a code that left them untouched would
    // fail. That matters for 3000 and 3037, which must return true and also clear text and value.
    std::string text = "x";
    double value = -1;
    // The code alone picks the item; the key text passed with it has no influence.
    EXPECT_TRUE(first->GetItem("ignored", c.code, value, text, 1));
    EXPECT_EQ(text, c.text) << c.code;
    EXPECT_EQ(value, c.value) << c.code;
  }
  EXPECT_EQ(list.RecordAt(1)->ItemTextByCode(3007, 1), "Dvořáková");
  EXPECT_EQ(list.RecordAt(1)->ItemTextByCode(3001, 1), "");

  // A filter refusing the row keeps it out; its index is the child's number.
  TExtObjectListSlevaDeti filtered;
  std::vector<int> asked;
  filtered.FillFromMaster(*kmen, [&](core::TObject*, int n) {
    asked.push_back(n);
    return n != 1;
  });
  // Entries without a name or birth number are dropped before the filter is asked, so 2, 4 and 5
  // never reach it.
  EXPECT_EQ(asked, (std::vector<int>{1, 3}));
  ASSERT_EQ(filtered.Count(), 1);
  EXPECT_EQ(filtered.RecordAt(0)->ItemTextByCode(3007, 1), "Dvořáková");
}

// Children 1, 2, 3 and 5 share one birth number, so the surname orders them, and the first name
// decides only between the two named Horák.
TEST(ChildRebateRows, SortByBirthNumberThenSurnameAndFirstNameInCzechOrder) {
  auto kmen = MasterWith({
      {1, "150312", "1234", "Petr", "Horák"},
      {2, "150312", "1234", "Adam", "Chvála"},
      {3, "150312", "1234", "Adam", "Horák"},
      {4, "90101", "12", "Eva", "Zelená"},  // padded with zeros: sorts first
      {5, "150312", "1234", "Eva", "Čermák"},
  });
  TExtObjectListSlevaDeti list;
  list.FillFromMaster(*kmen);
  list.SortByIndex(1, -1, false);
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i)
    names.push_back(list.RecordAt(i)->ItemTextByCode(3007, 1) + " " + list.RecordAt(i)->ItemTextByCode(3003, 1));
  // Unpadded, 90101 would sort after 150312. Czech order puts Č right after C and treats Ch as a
  // letter after H, so Chvála comes last, where a plain character comparison would put it before
  // Horák.
  EXPECT_EQ(names, (std::vector<std::string>{"Zelená Eva", "Čermák Eva", "Horák Adam", "Horák Petr", "Chvála Adam"}));
}

}  // namespace
}  // namespace pel::payrolldata

namespace pel::payrolldata {
namespace {

TEST(ChildRebateRows, TheListHoldsEveryChildOfTheMaster) {
  auto kmen = MasterWith({{1, "150312", "1234", "Jan", "Novák"}, {2, "170101", "2222", "Eva", "Nováková"}});
  EXPECT_EQ(BuildChildRebateList(*kmen).Count(), 2);
}

}  // namespace
}  // namespace pel::payrolldata
