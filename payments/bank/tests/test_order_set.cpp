// The order set: which orders it takes, its sort orders, the sums per
// recipient with their refusals, the specific-symbol check and the pages of
// the printed collective orders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payments/bank/order_set.h"

using namespace pel;
using namespace pel::payments::bank;

namespace {

// Builds small payment orders, puts them into an order list, runs one operation on it and compares
// the outcome. A Spec describes an ordinary positive order by default, so a test names just the
// fields that matter to it, and Order turns it into an object the list can own. Shape and Errors
// then flatten the list and its protocol to strings, so whole results compare in one step.
struct Spec {
  std::int32_t group = kGroupOtherDeduction;
  std::uint8_t orderer = 1;
  std::int32_t recipient = 1;
  std::int32_t amount = 100;
  bool summed = false;
  const char* variable = "1";
  const char* text = "";
  std::uint8_t kind = 0;
  std::uint16_t orderer_bank = 100;
  const char* orderer_number = "1234562";
};

// The recipient's account 4455 and bank 800 are fixed; the refusal text with 4455/0800 further
// down relies on them.
std::unique_ptr<Type_ObecB_obj> Order(const Spec& s) {
  auto o = std::make_unique<Type_ObecB_obj>(7, kKindAllDeductions);
  o->SetOrderGroup(s.group);
  o->SetOrdererCode(s.orderer);
  o->SetRecipientCode(s.recipient);
  o->SetAmount(s.amount);
  o->SetSummed(s.summed);
  o->SetText(10, s.variable);
  o->SetText(13, s.text);
  o->SetDeductionKind(s.kind);
  o->SetOrdererBankCode(s.orderer_bank);
  o->SetText(3, s.orderer_number);
  o->SetText(8, "4455");
  o->SetRecipientBankCode(800);
  return o;
}

std::vector<std::string> Shape(const TExtObjectListObecB& l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.Count(); ++i) {
    const Type_ObecB_obj& o = *l.OrderAt(i);
    // The parentheses keep recipient and amount outside the choice of mark; without them they
    // would be appended to the last branch alone.
    out.push_back((o.IsSummary() ? "=" : o.IsSummedOrder() ? "+" : "") + std::to_string(o.RecipientCode()) + ":" +
                  std::to_string(o.Amount()));
  }
  return out;
}

std::vector<std::string> Errors(TExtObjectListObecB& l) {
  std::vector<std::string> out;
  for (const auto& line : l.Protocol().Lines())
    if (line.Kind == core::kLineError) out.push_back(line.Text);
  return out;
}

}  // namespace

// The summary row follows the last order of its run: 100 + 200 - 50 gives =1:250. There is none
// when the total is negative (300 - 400), nor when a lone summed order is followed by one that is
// not summed.
TEST(OrderSet, RunsToOneRecipientAreSummedAndTheirRefusalsReported) {
  const struct {
    const char* name;
    std::vector<Spec> orders;
    std::vector<std::string> shape;
    std::vector<std::string> errors;
  } cases[] = {
      {"a run with a correction, then another recipient",
       {{.amount = 100, .summed = true}, {.amount = 200, .summed = true}, {.amount = -50, .summed = true, .kind = 2},
        {.recipient = 2, .amount = 70}},
       {"+1:100", "+1:200", "+1:-50", "=1:250", "2:70"},
       {}},
      {"a correction larger than the run",
       {{.amount = 100, .summed = true}, {.amount = 200, .summed = true}, {.amount = -400, .summed = true, .kind = 2}},
       {"+1:100", "+1:200", "+1:-400"},
       {"Na účet s Kódem příjemce: 1 a číslem účtu: 4455/0800\r   Toto se může stát u exekucí: BUĎ není vybrané "
        "správné \"součtovací třídění\" NEBO oprava exekuce je vyšší nežli spočítaná"}},
      {"other symbols to the same recipient",
       {{.amount = 100, .summed = true}, {.amount = 200, .summed = true, .variable = "2"}},
       {"+1:100", "+1:200", "=1:200"},
       {"Nelze součtovat (SpecSymb,VarSymb,KonstSymb). Kód příjemce: 1 (,2,0); a SOUČTOVÁNO  (,1,0)"}},
      {"a summed order followed by one not summed to the same recipient",
       {{.amount = 100, .summed = true}, {.amount = 200}},
       {"+1:100", "1:200"},
       {}},
      {"orders not summed", {{.amount = 100}, {.recipient = 2, .amount = 200}}, {"1:100", "2:200"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TExtObjectListObecB l(7, kKindAllDeductions, 0, 0);
    for (const Spec& s : c.orders) l.Add(Order(s));
    l.SumByRecipient();
    EXPECT_EQ(Shape(l), c.shape);
    EXPECT_EQ(Errors(l), c.errors);
    EXPECT_EQ(l.ErrorFlag(), !c.errors.empty());
  }
}

// A negative amount needs three things at once: the summed flag, one of the listed deduction
// kinds, and a list that is not for levies. Each negative order refused below breaks just one of
// them.
TEST(OrderSet, TakesPositiveOrdersAndOnlyAdmittedNegativeCorrections) {
  TExtObjectListObecB l(7, kKindAllDeductions, 0, 0);
  EXPECT_TRUE(l.AddBuiltOrder(Order({.amount = 1})));
  EXPECT_FALSE(l.AddBuiltOrder(Order({.amount = 0})));
  for (std::uint8_t kind : {1, 2, 11, 27, 59}) EXPECT_TRUE(l.AddBuiltOrder(Order({.amount = -5, .summed = true, .kind = kind})));
  EXPECT_FALSE(l.AddBuiltOrder(Order({.amount = -5, .summed = false, .kind = 2})));
  EXPECT_FALSE(l.AddBuiltOrder(Order({.amount = -5, .summed = true, .kind = 22})));
  TExtObjectListObecB levies(7, kKindLevies, 0, 0);
  EXPECT_FALSE(levies.AddBuiltOrder(Order({.amount = -5, .summed = true, .kind = 2})));
}

TEST(OrderSet, SortOrdersCompareGroupAndOrdererAsText) {
  TExtObjectListObecB l(7, kKindAllDeductions, 8, 0);  // orderer, amount
  l.Add(Order({.orderer = 2, .recipient = 1, .amount = 5}));
  l.Add(Order({.orderer = 12, .recipient = 2, .amount = 900}));
  // This payout has orderer 2, which sorts last among orderers; its first place shows that the
  // group is compared before the orderer.
  l.Add(Order({.group = kGroupPayout, .orderer = 2, .recipient = 3, .amount = 7}));
  l.Add(Order({.orderer = 12, .recipient = 4, .amount = 80}));
  l.Sort();
  // Payouts (group "0") first; orderer 12 before orderer 2 as text.
  EXPECT_EQ(Shape(l), (std::vector<std::string>{"3:7", "4:80", "2:900", "1:5"}));

  // In Czech order Č follows C, and Ch counts as a letter after H: Cibulka, Čermák, Hora, Chalupa.
  // Plain byte comparison would put Chalupa first and Čermák last.
  TExtObjectListObecB by_name(7, kKindAllDeductions, 4, 0);  // orderer, name, Czech order
  by_name.Add(Order({.recipient = 1, .text = "Čermák"}));
  by_name.Add(Order({.recipient = 2, .text = "Chalupa"}));
  by_name.Add(Order({.recipient = 3, .text = "Hora"}));
  by_name.Add(Order({.recipient = 4, .text = "Cibulka"}));
  by_name.Sort();
  EXPECT_EQ(Shape(by_name), (std::vector<std::string>{"4:100", "1:100", "3:100", "2:100"}));
}

TEST(OrderSet, SpecificSymbolsPassTheWeightedCheck) {
  const struct {
    const char* symbol;
    int result;
  } cases[] = {{"0001234561", 0}, {"0001234562", 1}, {"000123456", 4}, {"", 4},
               {"0101234561", 3}, {"000123A561", 2}, {"00012345610", 4}};
  // A symbol that is not exactly ten characters long gives 4. A wrong last digit gives 1 and a
  // letter 2, while changing just the second digit of the good symbol gives 3.
  for (const auto& c : cases) EXPECT_EQ(CheckSpecificSymbolMod10(c.symbol), c.result) << c.symbol;
  // The ten entries all differ, so a result shows which one was read: the one at the number of the
  // lowest kind bit. 0x0006 has bits 1 and 2 and gives table[1] = 4.
  const std::uint8_t table[10] = {3, 4, 5, 6, 7, 8, 9, 1, 2, 0};
  EXPECT_EQ(DefaultSortKind(0x0006, table), 4);
  EXPECT_EQ(DefaultSortKind(0x0200, table), 0);
  EXPECT_EQ(DefaultSortKind(0x0100, table), 2);
  EXPECT_EQ(DefaultSortKind(0, table), 0);
}

// 60000 + 50000 would make 110000, so the second order stays off the first page. The 150000 order
// passes the limit by itself and precedes the 50000 in singles, though it was added last.
TEST(OrderSet, CsobPagesStayBelowAHundredThousandAndLargeOrdersGoAlone) {
  TExtObjectListObecB l(7, kKindAllDeductions, 0, 0);
  l.Add(Order({.amount = 60000, .orderer_bank = 300}));
  l.Add(Order({.amount = 50000, .orderer_bank = 300}));
  l.Add(Order({.amount = 150000, .orderer_bank = 300}));
  const auto divided = l.BuildPrintPages(17, true);
  ASSERT_EQ(divided.pages.size(), 17u);
  EXPECT_EQ(divided.pages[0]->Amount(), 60000);
  EXPECT_EQ(divided.pages[1]->Amount(), 0);  // an empty row
  ASSERT_EQ(divided.singles.size(), 2u);
  EXPECT_EQ(divided.singles[0]->Amount(), 150000);
  EXPECT_EQ(divided.singles[1]->Amount(), 50000);

  // The same list is paged again, so the first call must leave its orders in place. With false the
  // limit does not apply and all three share one page.
  const auto whole = l.BuildPrintPages(17, false);
  ASSERT_EQ(whole.pages.size(), 17u);
  EXPECT_EQ(whole.pages[2]->Amount(), 150000);
  EXPECT_TRUE(whole.singles.empty());

  // Another orderer account ends the page; a page of one order is no page.
  TExtObjectListObecB accounts(7, kKindAllDeductions, 0, 0);
  accounts.Add(Order({.amount = 10}));
  accounts.Add(Order({.amount = 20, .orderer_number = "999"}));
  accounts.Add(Order({.amount = 30, .orderer_number = "999"}));
  const auto split = accounts.BuildPrintPages(17, true);
  ASSERT_EQ(split.pages.size(), 17u);
  EXPECT_EQ(split.pages[0]->Amount(), 20);
  ASSERT_EQ(split.singles.size(), 1u);
  EXPECT_EQ(split.singles[0]->Amount(), 10);
}

// The first sum is exactly the 32-bit maximum; the next two lie one beyond either end.
TEST(OrderSet, SumsOutsideThirtyTwoBitsAreErrors) {
  EXPECT_EQ(AddAmounts(2'000'000'000, 147'483'647), 2'147'483'647);
  EXPECT_THROW((void)AddAmounts(2'000'000'000, 147'483'648), TAmountOverflow);
  EXPECT_THROW((void)AddAmounts(-2'000'000'000, -147'483'649), TAmountOverflow);
  TExtObjectListObecB l(7, kKindAllDeductions, 0, 0);
  l.Add(Order({.amount = 2'000'000'000, .summed = true}));
  l.Add(Order({.amount = 2'000'000'000, .summed = true}));
  // The run totals 4000000000. The exception leaves SumByRecipient instead of becoming a protocol
  // line like the other refusals.
  EXPECT_THROW(l.SumByRecipient(), TAmountOverflow);
}
