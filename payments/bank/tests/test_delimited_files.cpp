// Citibank's three files, HypoVereinsbank's "D;MNL;" lines and the ČNB
// "FS5;" file, whole, and the orderer rules of Citibank.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// Both orders leave the orderer prefix empty, because the Citibank rules tested below refuse one.
// The second order drops the recipient prefix and the specific and variable symbols and has
// constant 0, so each format shows how it writes a missing value: the D;MNL; line ends its account
// part with "0800;;111;;0000;" where the first order gives "0800;35;2000123456;123;0558;77;".
std::vector<OrderSpec> DelimitedFilesTwoOrders(std::uint16_t bank) {
  OrderSpec a{.orderer_prefix = "", .orderer_bank = bank, .recipient_prefix = "35", .specific = "77"};
  OrderSpec b{.orderer_prefix = "", .orderer_bank = bank, .recipient_number = "111", .amount = 2000, .variable = "",
              .constant = 0, .recipient = 2};
  return {a, b};
}

}  // namespace

using DelimitedFiles = PaymentFileTest;

TEST_F(DelimitedFiles, EachFormatWritesItsWholeFile) {
  const std::string dft1 = "#CZ#DFT#20260310####11#CZK#1000.00##1234562#####123#77#558######CZ-DFT" +
                           std::string(18, '#') + "#35-2000123456#MZDY0326######0800" + std::string(41, '#');
  // An empty field keeps its separator, so positions never shift: "1234562#####123#77#558" becomes
  // "1234562#######0" once the variable and specific symbols are missing. The zero constant is
  // still written, as a single 0.
  const std::string dft2 = "#CZ#DFT#20260310####11#CZK#2000.00##1234562#######0######CZ-DFT" + std::string(18, '#') +
                           "#111#MZDY0326######0800" + std::string(41, '#');
  // 92 positions: 91 separators on every line.
  EXPECT_EQ(std::count(dft1.begin(), dft1.end(), '#'), 91);
  // These counts check the expected text itself, so a miscounted run of separators fails here and
  // not as an obscure difference between two long lines.
  EXPECT_EQ(std::count(dft2.begin(), dft2.end(), '#'), 91);
  // UB039 selects which of the three Citibank files format 10 writes. The closing records add up
  // both orders: Citi Online ends with count 002 and 3000.00, ČNB with KON;2;3000.
  const struct {
    const char* name;
    int format;
    std::uint16_t bank;
    std::vector<std::pair<const char*, std::string>> params;
    const char* file_name;
    std::string content;
  } cases[] = {
      {"Citibank DTA", 10, 2600, {{"UB039", "1"}}, "CITI_2603_S_20260310.DAT",
       "0\nCZK\n1\n1000.00\n2\n10/03/26\n3\n0326xSxxx\n4\n0001234562\n10\n0800\n11\n2000123456\n12\n35\n13\n77\n14\n"
       "123\n16\n11\n17\n0558\n-1\n"
       "0\nCZK\n1\n2000.00\n2\n10/03/26\n3\n0326xSxxx\n4\n0001234562\n10\n0800\n11\n111\n16\n11\n17\n0000\n-1"},
      {"Citi Online", 10, 2600, {{"UB039", "2"}, {"UB041", "Pila Šumava"}}, "LCY-0001234562-00000000-000.txt",
       "1,\"001\",\"0001234562\",\"\",\"10032026\",1000.00,\"35\",\"2000123456\",\"0800\",\"0558\",\"0000000123\","
       "\"77\",\"PILA SUMAVA M0326\"\n"
       "1,\"002\",\"0001234562\",\"\",\"10032026\",2000.00,\"\",\"0000000111\",\"0800\",\"0000\",\"0000000000\",\"\","
       "\"PILA SUMAVA M0326\"\n9,\"002\",3000.00\n"},
      {"Citibank #CZ#DFT#", 10, 2600, {{"UB039", "3"}}, "20260310_Mzdy2603_S.TXT", dft1 + "\n" + dft2 + "\n"},
      {"HypoVereinsbank D;MNL;", 15, 3800, {{"UB083", "3"}}, "HYPO_2603_S_20260305.CSV",
       "D;MNL;1000,00;11;20260310;1234562;0800;35;2000123456;123;0558;77;;;;;;MZDY;;;;\n"
       "D;MNL;2000,00;11;20260310;1234562;0800;;111;;0000;;;;;;;MZDY;;;;\n"},
      {"ČNB FS5", 29, 710, {{"UB133", "4711"}, {"UB134", "3"}}, "4711_05032026_03.pla",
       "FS5;4711;050326;03;B;0;B\n"
       "PRT;1;;U;0000000001234562;0000352000123456;0800;1000;CZK;100326;123;0558;77;MZDY 03/2026\n"
       "PRT;2;;U;0000000001234562;0000000000000111;0800;2000;CZK;100326;;;;MZDY 03/2026\nKON;2;3000\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so a file left by the previous case would spoil the exact file
    // list expected below.
    std::filesystem::remove_all(Out());
    TKonkrB& p = Params(c.format, c.params);
    TExtObjectListObecB& l = List(c.format, DelimitedFilesTwoOrders(c.bank));
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(c.format), c.bank)) << testing::PrintToString(ErrorLines());
    EXPECT_EQ(OutFiles(), std::vector<std::string>{c.file_name});
    // The table spells line ends as \n and CrLf adapts them for the comparison. The DTA content
    // ends without one, after its last -1.
    EXPECT_EQ(ReadText(Out() + c.file_name), CrLf(c.content));
  }
}

TEST_F(DelimitedFiles, CitibankRefusesOrdererPrefixesAndCitiOnlineASecondOrderer) {
  TKonkrB& p = Params(10, {{"UB039", "2"}});
  std::vector<OrderSpec> orders = DelimitedFilesTwoOrders(2600);
  // A prefix made up only of zeros is still a prefix to this rule; only an empty one passes.
  orders[0].orderer_prefix = "000000";
  orders[1].orderer_number = "7654322";
  TExtObjectListObecB& l = List(10, orders);
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(10), 2600));
  // Both faults are reported in one run, so the check does not stop at the first refused order.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{"Novák Jan 000000 - dle CitiBank nesmí mít ABO příkazce předčíslí",
                                                    "Pro Citi Online musí být jediný příkazce"}));
  // A refusal must leave neither the working file nor a copy in the output folder.
  EXPECT_FALSE(std::filesystem::exists(Working(10)));
  EXPECT_TRUE(OutFiles().empty());
}
