// The line-tagged domestic order file (.CFD) as whole files per bank type.
#include <gtest/gtest.h>

#include <filesystem>

#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// Order a keeps the defaults of OrderSpec apart from the orderer's bank. Order b starts as a copy
// of it, so both share the orderer and differ only in the fields set below.
std::vector<OrderSpec> TaggedFileTwoOrders(std::uint16_t orderer_bank) {
  OrderSpec a{.orderer_bank = orderer_bank};
  OrderSpec b = a;
  b.recipient_prefix = "35";
  b.recipient_number = "987650";
  b.recipient_bank = 300;
  b.amount = 2500;
  // An empty variable symbol and a zero constant one test the zero filling: they come out as
  // ZK:0000000000 and EC:0000, or as a single 0 for Raiffeisen.
  b.variable = "";
  b.constant = 0;
  b.specific = "77";
  b.recipient = 2;
  return {a, b};
}

// The record of order b for the bank types that write the symbols as they are.
std::string SecondRecord(const std::string& hd, const std::string& ud, const std::string& di, const std::string& ki) {
  // The fixed parts follow from order b: the amount 2500 is written in hundredths as 250000, the
  // prefix 35 and number 987650 make the UK line, and the specific symbol 77 the AK line. What
  // differs between banks comes in as arguments.
  return hd + "\nKC:000000000250000 000000 CZK\nUD:" + ud + "\nDI:" + di + "\nUK:35 0000987650\nAK:77\nKI:" + ki +
         "\nEC:0000\nZK:0000000000\nAV:\n";
}

}  // namespace

using TaggedFiles = PaymentFileTest;

TEST_F(TaggedFiles, EachBankTypeWritesItsWholeFile) {
  // Padded to 35 characters: 18 of text and 17 spaces. The Raiffeisen case builds the same width
  // with std::string, as in 14 for KOMERCNI BANKA plus 21 spaces; an indented second line has its
  // three spaces on top of the 35.
  const std::string pila35 = "PILA SUMAVA S.R.O.                 ";
  const struct {
    const char* name;
    int format;
    std::uint16_t bank;
    std::vector<std::pair<const char*, std::string>> params;
    const char* file_name;
    // Written with plain \n and compared after CrLf. Where S1 is present it gives the number of
    // orders and their sum, here 2 and 100000 + 250000 = 350000.
    std::string content;
  } cases[] = {
      {"RBS: the plant line, S3 without a line end",
       22,
       5400,
       {},
       "RBS_2603_S_20260305.CFD",
       "HD:11 260310 5400 1 0800\nKC:000000000100000 000000 CZK\nUD:19 0001234562\nDI:" + pila35 +
           "\n   ZAVOD JIH\nUK: 2000123456\nAK:\nKI:OC 0 KP 1\n   VER 5\nEC:0558\nZK:0000000123\nAV:\n" +
           SecondRecord("HD:11 260310 5400 1 0300", "19 0001234562", pila35 + "\n   ZAVOD JIH",
                        "OC 0 KP 2\n   VER 5") +
           "S1:000000002 350000\nS3:000000000 000"},
      {"Oberbank: records numbered, the company in the orderer's account",
       24,
       8040,
       {},
       "OBRB_20260305_S.CFD",
       "HD:11 260310 8040 1 0800\nKC:000000000100000 000000 CZK\nUD:19 0001234562 PILA SUMAVA S.R.O.  \nDI:" +
           pila35 + "\n   ZAVOD JIH\nUK: 2000123456\nAK:\nKI:OC 0 KP 1\n   VER 5\nEC:0558\nZK:0000000123\nAV:\n" +
           SecondRecord("HD:11 260310 8040 2 0300", "19 0001234562 PILA SUMAVA S.R.O.  ", pila35 + "\n   ZAVOD JIH",
                        "OC 0 KP 2\n   VER 5") +
           "S1:000000002 350000\nS3:000000000 000"},
      {"ING: its own orderer lines, only S1 and without a line end",
       19,
       3500,
       {{"UB067", "Ing Praha"}, {"UB069", "Nám. Republiky"}},
       "ING_2603_S_20260305_.CFD",
       "HD:11 260310 3500 1 0800\nKC:000000000100000 000000 CZK\nUD:19 0001234562\nDI:ING PRAHA\n   NAM. "
       "REPUBLIKY\nUK: 2000123456\nAK:\nKI:OC 0 KP 1           \n   VER 5\nEC:0558\nZK:0000000123\nAV:\n" +
           SecondRecord("HD:11 260310 3500 1 0300", "19 0001234562", "ING PRAHA\n   NAM. REPUBLIKY",
                        "OC 0 KP 2           \n   VER 5") +
           "S1:000000002 350000"},
      {"HSBC: the address, no end lines",
       31,
       8150,
       {},
       "HSBC_20260305_S.CFD",
       "HD:11 260310 8150 1 0800\nKC:000000000100000 000000 CZK\nUD:19 0001234562\nDI:PILA SUMAVA S.R.O.\n   "
       "HLAVNI 5\n   PRAHA\nUK: 2000123456\nAK:\nKI:OC 0 KP 1           \n   VER 5\nEC:0558\nZK:0000000123\nAV:\n" +
           SecondRecord("HD:11 260310 8150 1 0300", "19 0001234562", "PILA SUMAVA S.R.O.\n   HLAVNI 5\n   PRAHA",
                        "OC 0 KP 2           \n   VER 5")},
      {"Raiffeisen: zeros shortened, the bank's lines and message in 35",
       9,
       5500,
       {{"UB038", "2"}},
       "RFB_2603_S_20260305_00.CFD",
       "HD:11 260310 5500 1 0800\nKC:000000000100000 000000 CZK\nUD:19 0001234562\nDI:KOMERCNI BANKA" +
           std::string(21, ' ') + "\n   PRAHA 1" + std::string(28, ' ') + "\nUK: 2000123456\nAK:0\nKI:" +
           std::string(35, ' ') + "\n   POMKP - 1\nEC:0558\nZK:0000000123\nAV:MZDY" + std::string(31, ' ') +
           "\nHD:11 260310 5500 1 0300\nKC:000000000250000 000000 CZK\nUD:19 0001234562\nDI:KOMERCNI BANKA" +
           std::string(21, ' ') + "\n   PRAHA 1" + std::string(28, ' ') + "\nUK:35 0000987650\nAK:77\nKI:" +
           std::string(35, ' ') + "\n   POMKP - 2\nEC:0\nZK:0\nAV:MZDY" + std::string(31, ' ') +
           "\nS1:000000002 350000\nS3:000000000 000"},
  };
  ctx.plant_name = "Závod Jih";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Emptied for each case, so that OutFiles below can only list what this bank type wrote.
    std::filesystem::remove_all(Out());
    // Only format 31 expects the street and town in its DI lines, so the other cases run with both
    // empty.
    ctx.street_line = c.format == 31 ? "Hlavní 5" : "";
    ctx.town = c.format == 31 ? "Praha" : "";
    // The plant name is not set again after this, so the Raiffeisen case that follows runs without
    // one too; its DI lines hold the bank instead.
    if (c.format == 31) ctx.plant_name = "";
    TKonkrB& p = Params(c.format, c.params);
    TExtObjectListObecB& l = List(c.format, TaggedFileTwoOrders(c.bank));
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(c.format), c.bank)) << testing::PrintToString(ErrorLines());
    // Comparing the whole listing also fails on an extra file, not only on a wrong name.
    EXPECT_EQ(OutFiles(), std::vector<std::string>{c.file_name});
    EXPECT_EQ(ReadText(Out() + c.file_name), CrLf(c.content));
  }
}

TEST_F(TaggedFiles, MessagesTakeThePeriodAndUnicreditRefusesTenNines) {
  // The month reaches both the file name (2612) and the message, where MM/RRRR becomes 12/2026.
  // The day stamp 20260305 stays as it was.
  ctx.month = 12;
  TKonkrB& p = Params(15, {{"UB083", "2"}, {"UB138", "Mzda MM/RRRR"}, {"UB139", "Exekuce"}});
  std::vector<OrderSpec> orders = TaggedFileTwoOrders(3800);
  // One order is enough, and the closing S1 line then shows a count of 1 and 100000.
  orders.resize(1);
  // Ten nines are shortened to nine and the file is still written; the change is reported as a
  // message, not as an error that stops the export.
  orders[0].variable = "9999999999";
  TExtObjectListObecB& l = List(15, orders);
  ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(15), 3800)) << testing::PrintToString(ErrorLines());
  const std::string file = ReadText(Out() + "HYPO_2612_S_20260305.CFD");
  EXPECT_NE(file.find("\r\nDI:KOMERCNI BANKA\r\n   PRAHA 1\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nKI:EXEKUCE\r\n   VER 5\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nZK:999999999\r\nAV:MZDA 12/2026\r\n"), std::string::npos);
  EXPECT_TRUE(file.ends_with("S1:000000001 100000\r\nS3:000000000 000\r\n"));
  EXPECT_EQ(host->entries().front().message.text,
            "V příkazu s kódem příjemce 1 je ve Variabilním symbolu 9999999999\rTakový VS Unicreditbank zakazuje. Z "
            "tohoto důvodu jsme VS o jednu devítku zkrátili...");
}

TEST_F(TaggedFiles, RaiffeisenNeedsTheOrderersBankName) {
  TKonkrB& p = Params(9, {{"UB038", "2"}});
  std::vector<OrderSpec> orders = TaggedFileTwoOrders(5500);
  // The first order is complete and only the second lacks the bank name, so this shows that one
  // bad order stops the whole file. The orderer code 7 is what the error must quote.
  orders[1].bank_name = "";
  orders[1].orderer = 7;
  TExtObjectListObecB& l = List(9, orders);
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(9), 5500));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Není vyplněn název banky v tabulce příkazců s kódem: 7"});
  // Neither the working file nor an output file may remain after a refusal.
  EXPECT_FALSE(std::filesystem::exists(Working(9)));
  EXPECT_TRUE(OutFiles().empty());
}
