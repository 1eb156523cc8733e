// NCS's tagged lines for the savings bank's own program: the header, four
// lines an order and the closing line, the two records left for the
// Spořitel module, and the orders NCS refuses.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/codepages/code_pages.h"
#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// Supplies one set of parameters and two orders that NCS accepts. The first test follows them into
// the file and the stored records; the second spoils one thing at a time, so a refusal can only
// come from that change.
struct NcsFile : PaymentFileTest {
  TKonkrB& Ncs() {
    // UB101 is used three times: in the header, as the file name split after eight digits
    // (12345678.90A), and as the account of the first stored record. UB107 fills each VS line and
    // the records' variable symbol, and UB105 with UB106 make up the second record's account.
    return Params(11, {{"UB101", "1234567890"}, {"UB104", "7"}, {"UB100", "42"}, {"UB102", "Mzda "},
                       {"UB109", "1"}, {"UB107", "5555"}, {"UB105", "19"}, {"UB106", "987650"}, {"UB103", "2"},
                       {"UB099", "3"}, {"UB110", "1"}});
  }
  // An account ending in 8 with a specific symbol that passes modulo 10,
  // and one to an account without a symbol.
  std::vector<OrderSpec> TwoOrders() const {
    return {OrderSpec{.recipient_prefix = "35", .recipient_number = "2000123458", .specific = "0001000009"},
            OrderSpec{.recipient_number = "111", .amount = 2000, .variable = "", .constant = 0, .recipient = 2,
                      .text = "Dvořák Petr"}};
  }
  // PC Latin 2 has one byte a letter, so the blanks typed in the expected texts give the true
  // field width.
  static std::string Cp852(const char* text) { return core::FromUtf8(core::CodeTable::PcLatin2, text); }
};

}  // namespace

TEST_F(NcsFile, TheRunWritesItsLinesAndTheRecordsForTheSporitelModule) {
  TKonkrB& p = Ncs();
  TExtObjectListObecB& l = List(11, TwoOrders());
  // The full export is run, not just the file writer, because the records for the module are
  // looked for in the data folder.
  const ExportFolders folders{dir.path() + "data/", dir.path() + "ses/"};
  ASSERT_TRUE(ExportOrders(l, p, ctx, folders, 0)) << testing::PrintToString(ErrorLines());
  ASSERT_EQ(OutFiles(), std::vector<std::string>{"12345678.90A"});
  // An order gives BZ, TE, VK and VS lines. TE is UB102's "Mzda " and the text, 17 characters
  // together. VK is the order's own variable symbol, ten zeros if it has none. KZ closes with the
  // count 2 and the total 3000.
  EXPECT_EQ(ReadText(Out() + "12345678.90A"),
            "UZ:A" "000000" "1234567890" "0007" "260305" "2603" "00042" "6500\r\n"
            "NP:" + Cp852("Pila Šumava s.r.o.") + "\r\n"
            "BZ:11" "0000000001000" "00" "260310" "0000800" "000035" "2000123458" "0001000009" "0558\r\n"
            "TE:" + Cp852("Mzda Novák Jan   ") + "\r\n"
            "VK:0000000123\r\n"
            "VS:0000005555\r\n"
            "BZ:11" "0000000002000" "00" "260310" "0000800" "000000" "0000000111" "0000000000" "0000\r\n"
            "TE:" + Cp852("Mzda Dvořák Petr ") + "\r\n"
            "VK:0000000000\r\n"
            "VS:0000005555\r\n"
            "KZ:0000002" "0000000003000" "00" "0000000" "000000000000000\r\n");

  const auto records = ReadOrderSetFile(folders.data_dir + "MZ_SPORB.DTA", kKindAllDeductions);
  ASSERT_EQ(records.size(), 2u);
  const struct {
    std::int32_t amount;
    const char* prefix;
    const char* number;
    // The first record carries the total of the file, 1000 + 2000.
    const char* text;
  } expected[] = {{3000, "", "1234567890", "Úhrady modul Spořitel"}, {4, "19", "987650", "Poplatky modul Spořitel"}};
  // Amount, account and text differ between the records; the checks inside the loop with fixed
  // values hold for both.
  for (int r = 0; r < 2; ++r) {
    SCOPED_TRACE(r);
    const Type_ObecB_obj& o = *records[static_cast<std::size_t>(r)];
    EXPECT_EQ(o.BankType(), 3);
    EXPECT_EQ(o.Amount(), expected[r].amount);
    EXPECT_EQ(o.Text(3), "1234562");
    EXPECT_EQ(o.Text(7), expected[r].prefix);
    EXPECT_EQ(o.Text(8), expected[r].number);
    EXPECT_EQ(o.RecipientBankCode(), 800);
    EXPECT_EQ(o.Text(10), "5555");
    EXPECT_EQ(o.ConstantSymbol(), 138);
    EXPECT_EQ(o.Text(12), "");
    EXPECT_EQ(o.Text(13), expected[r].text);
    EXPECT_EQ(o.OrderGroup(), -3);
  }
}

TEST_F(NcsFile, OrdersNcsCannotTakeAreRefusedAndNoFileIsLeft) {
  // Each case changes one value of the accepted pair. Ten zeros count as no symbol, so they fail
  // for an account ending in 8. The symbols 0001000009 and 0001000007 differ only in the last
  // digit, and only the first passes modulo 10.
  const struct {
    const char* name;
    const char* specific;
    const char* second_orderer;
    bool summed;
    const char* error_end;
  } cases[] = {
      {"account ending in 8 without a symbol", "0000000000", "1234562", false,
       " - Číslo účtu končí na 8 a není vyplněn specifický symbol"},
      {"symbol failing modulo 10", "0001000007", "1234562", false, " - Specifický symbol neprošel testem \"modulo 10\""},
      {"symbol of five digits", "12345", "1234562", false, " - Specifický symbol má délku jinou než 10"},
      {"another orderer account", "0001000009", "7654322", false,
       ". Má jiné číslo účtu příkazce než první položka. U NCS NELZE!"},
      {"a summed order", "0001000009", "1234562", true, ". Má nastaveno součtování. U NCS NELZE!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Out());
    TKonkrB& p = Ncs();
    std::vector<OrderSpec> orders = TwoOrders();
    // The symbol goes to the first order, whose account ends in 8. The orderer account and the
    // summing flag go to the second, since the account is compared with that of the first item.
    orders[0].specific = c.specific;
    orders[1].orderer_number = c.second_orderer;
    TExtObjectListObecB& l = List(11, orders);
    if (c.summed) l.OrderAt(1)->SetSummed(true);
    EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(11), 0));
    ASSERT_FALSE(ErrorLines().empty());
    const std::string line = ErrorLines().front();
    // The start of the message is left open and only its end compared. The length is tested first,
    // because the unsigned subtraction would wrap on a shorter line, and a strictly greater length
    // also demands some text ahead of the ending.
    EXPECT_TRUE(line.size() > std::string(c.error_end).size() &&
                line.compare(line.size() - std::string(c.error_end).size(), std::string::npos, c.error_end) == 0)
        << line;
    EXPECT_FALSE(std::filesystem::exists(Working(11)));
    EXPECT_TRUE(OutFiles().empty());
  }
}
