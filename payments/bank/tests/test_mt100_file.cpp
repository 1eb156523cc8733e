// Payments abroad as SWIFT MT100 batches, whole files of both banks, and the
// country check of the recipient's SWIFT code and IBAN.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/codepages/code_pages.h"
#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// Gives both banks the same foreign orders, so the expected files differ only by the rules of each
// format. The SWIFT code and IBAN are set after the list is built, and a test may overwrite one to
// break the match between them.
struct Mt100Files : PaymentFileTest {
  TExtObjectListObecB& Abroad(int format, std::uint16_t bank, int count) {
    std::vector<OrderSpec> orders{OrderSpec{.orderer_bank = bank}, OrderSpec{.orderer_bank = bank, .amount = 2500}};
    // Count may be 1 or 2. The resize drops the second order for 1, while a larger count would
    // read past the ends of the two arrays below.
    orders.resize(static_cast<std::size_t>(count));
    TExtObjectListObecB& l = List(format, orders);
    const char* swift[] = {"GIBASKBX", "TATRSKBXXXX"};
    const char* iban[] = {"SK3112000000198742637541", "SK0511000000002600000011"};
    for (int i = 0; i < count; ++i) {
      // Text 21 is the recipient's SWIFT code and 22 the IBAN. The country is in letters five and
      // six of the first and at the start of the second, SK in both.
      l.OrderAt(i)->SetText(21, swift[i]);
      l.OrderAt(i)->SetText(22, iban[i]);
    }
    return l;
  }
};

}  // namespace

TEST_F(Mt100Files, CsobWritesItsBatchWithTheTotalsInTheHeader) {
  TKonkrB& p = Params(23, {{"UB093", "Pila Šumava s.r.o."}, {"UB095", "Praha"}});
  TExtObjectListObecB& l = Abroad(23, 300, 2);
  ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(23), 300)) << testing::PrintToString(ErrorLines());
  // The same two-line block, name and town in ISO 8859-2, appears in the header's :05: and in the
  // :50: of each message.
  const std::string d = core::FromUtf8(core::CodeTable::Iso8859_2, "Pila Šumava s.r.o.\r\nPraha");
  // Only the message number, SWIFT code, amount and IBAN change between messages. The orderer's
  // account is prefix 19 filled to six digits and number 1234562 filled to ten.
  auto message = [&](const char* n, const char* swift, const char* amount, const char* iban) {
    return "{1:F01CEKOCZPPXXX0001" + std::string(n) + "}{2:I100" + swift + "N1}{4:\r\n\r\n:32A:260310CZK" + amount +
           ",00\r\n:50:" + d + "\r\n:52D:0000190001234562\r\n\r\nCZK\r\n SK SK\r\n:57A:" + swift + "\r\n:59:/" + iban +
           "\r\nID0\r\nOC\r\n:71A:SHA\r\n:72:01 00 00 00\r\n\r\n\r\n-}";
  };
  // The header comes first but depends on all the orders: 3500,00 is 1000 + 2500, and 00002 is
  // their count. A "$" stands between messages, with none after the last, and no line end closes
  // the file.
  EXPECT_EQ(ReadText(Out() + "20260305.W1SE"),
            ":01:\r\n:02:3500,00          \r\n:03:00002\r\n:04:CEKOCZPPXXX\r\n:05:" + d + "\r\n:07:\r\n" +
                message("000001", "GIBASKBX", "1000", "SK3112000000198742637541") + "$" +
                message("000002", "TATRSKBXXXX", "2500", "SK0511000000002600000011"));
}

TEST_F(Mt100Files, RaiffeisenPadsShortSwiftCodesAndNamesItsBatch) {
  // UB132 becomes the two-digit batch number 07. It ends the file name after the full date and is
  // repeated in :07:, where the year has two digits.
  TKonkrB& p = Params(28, {{"UB128", "Pila Šumava žije"}, {"UB132", "7"}});
  TExtObjectListObecB& l = Abroad(28, 5500, 1);
  ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(28), 5500)) << testing::PrintToString(ErrorLines());
  // The name goes out in PC Latin 2 and in capitals, except that ž stays small. The comparison is
  // byte for byte, so that letter matters.
  const std::string d = core::FromUtf8(core::CodeTable::PcLatin2, "PILA ŠUMAVA žIJE");
  const std::string blanks(35, ' ');
  // The eight-character code GIBASKBX is filled in two ways: to twelve with AXXX in the message
  // header, and to eleven with blanks in :57A:. The other bank's file leaves it at eight.
  EXPECT_EQ(ReadText(Out() + "2026030507.CFA"),
            ":01:\r\n:02:1000,00          \r\n:03:00001\r\n:04:RZBCCZPP\r\n:05:" + d +
                "\r\n:07:26030507.CFA\r\n{1:F015500XXXXAXXX0001000001}{2:I100GIBASKBXAXXXN1}{4:\r\n:20:" +
                std::string(16, ' ') + "\r\n:32A:260310CZK1000,00\r\n:50:" + d +
                "\r\n:52D:0000190001234562\r\n0000190001234562\r\nCZK CZK\r\n000 SK SK\r\n:57A:GIBASKBX   \r\n:57D:"
                "SLOVENSKA SPORITELNA,A.S.\r\nX\r\nX\r\n:59:/SK3112000000198742637541\r\nID0\r\nOC\r\n:70:MZDA "
                "03/2026\r\n:71A:BN1\r\n:72:00 00 00 00\r\n" +
                blanks + "\r\n" + blanks + "\r\n-}");
}

TEST_F(Mt100Files, ARecipientOfAnotherCountryThanItsBankIsRefused) {
  TKonkrB& p = Params(23, {});
  TExtObjectListObecB& l = Abroad(23, 300, 1);
  // A Czech IBAN beside the Slovak SWIFT code set by Abroad, so only the pair is at odds.
  l.OrderAt(0)->SetText(22, "CZ6508000000192000145399");
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(23), 300));
  // The message gives the IBAN's country first, then the SWIFT code's. A bare CR parts them from
  // the sentence, so this is a single error line.
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{
                              "Kód země v IBAN zaměstnance je různý od kódu země ve SWIFT zaměstnance.\rCZ <> SK"});
  EXPECT_FALSE(std::filesystem::exists(Working(23)));
  EXPECT_TRUE(OutFiles().empty());
}
