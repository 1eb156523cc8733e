// Files of one line per order: the fixed-width single line of its banks and
// Deutsche Bank's semicolon file with that bank's rules.
#include <gtest/gtest.h>

#include <filesystem>

#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

using LineFiles = PaymentFileTest;

// Five banks share the first 111 characters of the line and differ in the orderer's bank code, the
// total width and the file name. One expected line is therefore adapted for each bank.
TEST_F(LineFiles, SingleLinesHaveTheirBanksWidths) {
  // The line opens with the order's counter 000001, then 11 and the date 260305, which puts the
  // bank code at offset 14. The amount has 15 digits, the last two for hundredths, so 1000 crowns
  // read 000000000100000.
  const std::string fields =
      "000001112603055500   0800   000000000100000260310000000055800000001230000000000000019000123456200000020001"
      "23456";
  const struct {
    int format;
    std::vector<std::pair<const char*, std::string>> params;
    std::uint16_t bank;
    const char* file_name;
    std::size_t width;
  } cases[] = {{9, {{"UB038", "1"}}, 5500, "RFB_2603_S_20260305_00.CFD", 171},
               {15, {{"UB083", "1"}}, 3800, "HYPO_2603_S_20260305.TXT", 251},
               {16, {}, 6800, "SBER_2603_S_20260305.TXT", 111},
               {21, {}, 6200, "COMB_2603_S_20260305.TXT", 251},
               {26, {}, 6000, "PPF_2603_S_20260305.TXT", 251}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file_name);
    std::filesystem::remove_all(Out());
    TKonkrB& p = Params(c.format, c.params);
    // The second order differs in account and amount, so its line can be told from the first.
    OrderSpec second{.orderer_bank = c.bank, .recipient_number = "77", .amount = 5};
    TExtObjectListObecB& l = List(c.format, {OrderSpec{.orderer_bank = c.bank}, second});
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(c.format), c.bank)) << testing::PrintToString(ErrorLines());
    ASSERT_EQ(OutFiles(), std::vector<std::string>{c.file_name});
    const std::string file = ReadText(Out() + c.file_name);
    const std::string bank = core::IntToStrPadLeft("0", c.bank, 4);
    std::string first = fields;
    first.replace(14, 4, bank);
    // Wider lines end in a text field that fills the rest: 60 characters for a width of 171 and
    // 140 for 251. At 111 there is no such field.
    if (c.width > 111) first += core::PadRightToWidth(" ", "MZDY 03/26", static_cast<int>(c.width - 111));
    // Checks the expected line itself, so a slip in building it is not taken for an error of the
    // writer.
    ASSERT_EQ(first.size(), c.width);
    // The two characters beyond the width are the line end, which is compared too.
    EXPECT_EQ(file.substr(0, c.width + 2), first + "\r\n");
    const std::string line2 = file.substr(c.width + 2);
    // What follows the first line is exactly one more line of the same width, so the file has no
    // header, trailer or third line.
    EXPECT_EQ(line2.size(), c.width + 2);
    EXPECT_TRUE(line2.starts_with("000002")) << line2;
    // Amount 5 as 500 hundredths in 15 digits, directly followed by the payment date 260310.
    EXPECT_NE(line2.find("000000000000500260310"), std::string::npos) << line2;
  }
}

TEST_F(LineFiles, DeutscheBankNamesFundPaymentsAndChecksItsRules) {
  // The text appears twice in a line and depends on the kind of order. The fund text for the
  // savings bank needs both prefix 27 and account 1840220297: with prefix 35 the general text is
  // used. Variable symbol 00042 loses its leading zeros and is written as 42.
  const struct {
    const char* name;
    OrderSpec order;
    const char* line;
  } cases[] = {
      {"a deduction", OrderSpec{.orderer_prefix = ""},
       "1234562;2000123456;;;0800;MZDY;;;123;MZDY;;;0558;;;;;1000,00;"},
      {"the pension fund of Česká spořitelna",
       OrderSpec{.orderer_prefix = "", .recipient_prefix = "27", .recipient_number = "1840220297",
                 .group = kGroupFund},
       "1234562;1840220297;27;;0800;SPF hrom. platba CSAS;;;123;SPF hrom. platba CSAS;;;0558;;;;;1000,00;"},
      {"the same account with another prefix",
       OrderSpec{.orderer_prefix = "", .recipient_prefix = "35", .recipient_number = "1840220297",
                 .group = kGroupFund},
       "1234562;1840220297;35;;0800;OC 0 KP 1 VER 5;;;123;OC 0 KP 1 VER 5;;;0558;;;;;1000,00;"},
      {"a levy keeps its text", OrderSpec{.orderer_prefix = "", .variable = "00042", .group = kGroupLevy},
       "1234562;2000123456;;;0800;OC 0 KP 1 VER 0;;;42;OC 0 KP 1 VER 0;;;0558;;;;;1000,00;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Out());
    TKonkrB& p = Params(25, {{"UB135", "1"}});
    // The table is constant, so the bank code common to the cases is put into a copy. The cases
    // clear the orderer's prefix themselves, because this format refuses one.
    OrderSpec o = c.order;
    o.orderer_bank = 7910;
    TExtObjectListObecB& l = List(25, {o});
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(25), 7910)) << testing::PrintToString(ErrorLines());
    EXPECT_EQ(ReadText(Out() + "DEUB_2603_S_20260305.CSV"), std::string(c.line) + "\r\n");
  }

  // A name typed with the file's separator or a line break in it stays one
  // field of one line: the bank would otherwise read the amount elsewhere.
  std::filesystem::remove_all(Out());
  {
    // With UB122 at A the levy's own text reaches the file; the levy above, without it, got the
    // general text. The semicolon turns into a comma, CR and LF into a blank each, hence the two
    // blanks before "ml.", and the accents are dropped.
    TKonkrB& p = Params(25, {{"UB135", "1"}, {"UB122", "A"}});
    TExtObjectListObecB& l = List(
        25, {OrderSpec{.orderer_prefix = "", .orderer_bank = 7910, .text = "Novák; Jan\r\nml.", .group = kGroupLevy}});
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(25), 7910)) << testing::PrintToString(ErrorLines());
    EXPECT_EQ(ReadText(Out() + "DEUB_2603_S_20260305.CSV"),
              "1234562;2000123456;;;0800;Novak, Jan  ml.;;;123;Novak, Jan  ml.;;;0558;;;;;1000,00;\r\n");
  }

  std::filesystem::remove_all(Out());
  TKonkrB& p = Params(25, {{"UB135", "1"}, {"UB122", "A"}});
  // Two rules are broken at once: the fixture's default orderer prefix 19 stays in, and a variable
  // symbol of zeros counts as not filled in.
  TExtObjectListObecB& l = List(25, {OrderSpec{.orderer_bank = 7910, .variable = "000", .text = "Wint Jan"}});
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(25), 7910));
  // Both messages are expected, in this order, so the check goes on after the first fault and the
  // user sees them together.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "Wint Jan 19 - dle Deutsche bank nesmí mít příkazce předčíslí",
                              "Není vyplněna hodnota položky: \"variabilní symbol\" (Jméno protistrany){interní "
                              "chyba?} - dle Deutsche bank musí být vyplněno"}));
  EXPECT_TRUE(OutFiles().empty());
}
