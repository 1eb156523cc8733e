// Fixed-width lines of ČSOB, KPB, GE Capital Bank and Živnobanka, whole, and
// a number wider than its field, which refuses the order instead of being cut.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>

#include "payments/bank/tests/payment_file_fixture.h"
#include "core/codepages/code_pages.h"
#include "platform/clock/clock.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// The first order fills the recipient prefix and the specific symbol; the second lacks them along
// with the variable symbol, and its constant is 0. This shows the filler of each format: for the
// missing variable symbol ČSOB writes ten zeros, KPB and Živnobanka ten blanks, while the constant
// stays 0000 in the latter two.
std::vector<OrderSpec> FixedWidthFilesTwoOrders(std::uint16_t bank) {
  OrderSpec a{.orderer_bank = bank, .recipient_prefix = "35", .specific = "77"};
  OrderSpec b{.orderer_bank = bank, .recipient_number = "111", .amount = 2000, .variable = "", .constant = 0,
              .recipient = 2, .text = "Exekuce", .group = kGroupLevy};
  return {a, b};
}

}  // namespace

// The clock stands still because the ČSOB line carries a time stamp that would otherwise change
// between runs. The member when must stay declared before fixed, since members are initialised in
// that order.
struct FixedWidthFiles : PaymentFileTest {
  std::chrono::system_clock::time_point when = std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} +
                                               std::chrono::hours{11} + std::chrono::minutes{7} +
                                               std::chrono::seconds{58};
  platform::ScopedFixedClock fixed{when};
  // The local time as an MS-DOS date-time value, ten digits.
  std::string DosStamp() const {
    // The stamp is in local time, so the expected value is worked out in the zone of the machine
    // and not written down as a constant.
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm l{};
    localtime_r(&t, &l);
    // Years count from 1980, with the month and day in the low nine bits: 05.03.2026 gives 46 *
    // 512 + 3 * 32 + 5 = 23653.
    const std::uint32_t date = static_cast<std::uint32_t>((l.tm_year + 1900 - 1980) * 512 + (l.tm_mon + 1) * 32 + l.tm_mday);
    // Seconds are stored in steps of two, so 58 becomes 29. At 11:07:58 the value is 11 * 2048 + 7
    // * 32 + 29 = 22781.
    const std::uint32_t time = static_cast<std::uint32_t>(l.tm_hour * 2048 + l.tm_min * 32 + l.tm_sec / 2);
    // The date forms the upper 16 bits. In a UTC zone the two values above give 1550145789, which
    // already fills the ten digits.
    return core::IntToStrPadLeft("0", (static_cast<std::int64_t>(date) << 16) | time, 10);
  }
};

TEST_F(FixedWidthFiles, EachFormatWritesItsWholeLines) {
  const std::string zeros10(10, '0');
  const std::string zeros20(20, '0');
  // The literals are split at field borders to keep the widths readable; adjacent ones are joined
  // by the compiler before any + is applied.
  const struct {
    const char* name;
    int format;
    std::uint16_t bank;
    std::vector<std::pair<const char*, std::string>> params;
    const char* file_name;
    std::string content;
  } cases[] = {
      {"ČSOB line", 7, 300, {{"UB033", "2"}}, "CSOB_2603_S_00000000_00.TXT",
       "11" "0000000001000" "00" "260310" "CZK" "0001" "0000000558" "000019" "0001234562" + zeros20 + "0800" "   "
       "000035" "2000123456" "0000000077" "0000000123" + DosStamp() + "0001\n"
       "11" "0000000002000" "00" "260310" "CZK" "0002" "0000000000" "000019" "0001234562" + zeros20 + "0800" "   "
       "000000" "0000000111" "0000000000" "0000000000" + DosStamp() + "0002\n"},
      {"KPB", 12, 0, {}, "KPB0326.DAT",
       "35-2000123456/0800     " "00000001000" ".00" "       123" "0558" "              77\n"
       "111/0800               " "00000002000" ".00" "          " "0000" "                \n"},
      {"GE Capital Bank", 14, 600, {{"UB004", "GE"}}, "GE2603.050",
       "0001234562" "000019" "2000123456" "000035" "0800" "000" + zeros10 + "0000000077" + zeros10 + "0000000123"
       "Komercni banka      " "                    " "0000000558" "000000001000" "00" " " "20260310" "CZK" "1"
       "000" "00" "     " "00000000" "20260310" "P V5         \n"
       "0001234562" "000019" "0000000111" "000000" "0800" "000" + zeros10 + zeros10 + zeros10 + zeros10 +
           "Komercni banka      " "Exekuce             " "0000000000" "000000002000" "00" " " "20260310" "CZK"
           "1" "000" "00" "     " "00000000" "20260310" "P V          \n"},
      {"Živnobanka", 18, 2700, {}, "ZIBA_2603_S_20260305_.DAT",
       "000019" "0001234562" "2700" "000035" "2000123456" "0800" "       123" "0558" "        77" "      1000" "00"
       "10032026\n"
       "000019" "0001234562" "2700" "000000" "0000000111" "0800" "          " "0000" "          " "      2000" "00"
       "10032026\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one file, so the output of the previous one has to go first.
    std::filesystem::remove_all(Out());
    TKonkrB& p = Params(c.format, c.params);
    TExtObjectListObecB& l = List(c.format, FixedWidthFilesTwoOrders(c.bank));
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(c.format), c.bank)) << testing::PrintToString(ErrorLines());
    EXPECT_EQ(OutFiles(), std::vector<std::string>{c.file_name});
    EXPECT_EQ(ReadText(Out() + c.file_name), CrLf(c.content));
  }
}

TEST_F(FixedWidthFiles, AConstantSymbolWiderThanItsFieldRefusesTheOrder) {
  TKonkrB& p = Params(18, {});
  std::vector<OrderSpec> orders = FixedWidthFilesTwoOrders(2700);
  // Five digits for a field of four. Cut to 1234 or 2345 it would be a different, valid-looking
  // symbol, so the order must be refused.
  orders[1].constant = 12345;
  TExtObjectListObecB& l = List(18, orders);
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(18), 2700));
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Konstantní symbol \"12345\" je delší než 4 znaků, příkaz nelze zapsat"});
  // The first order is fine, but one refused order stops the whole file.
  EXPECT_FALSE(std::filesystem::exists(Working(18)));
  EXPECT_TRUE(OutFiles().empty());
}

TEST_F(FixedWidthFiles, ExpbTakesTheKindFromTheTextAndTheStoredOrdersKeepTheRest) {
  TKonkrB& p = Params(17, {});
  // The text starts with the kind, 24, followed by the name. Prefix and number together fill all
  // 16 places of the account field, so the file shows them without the dash that 19-1234562 keeps.
  OrderSpec full{.recipient_prefix = "123456", .recipient_number = "1234567890", .amount = 1500, .specific = "77",
                 .text = "24Dvořák Petr"};
  // This text has no digits in front. Its first two characters are dropped all the same, leaving
  // UČTOVÁNO, and the kind is written as " 0".
  OrderSpec summary{.amount = 700, .variable = "", .constant = 0, .recipient = 2, .text = "SOUČTOVÁNO"};
  TExtObjectListObecB& l = List(17, {full, summary});
  const ExportFolders folders{dir.path() + "data/", dir.path() + "ses/"};
  ASSERT_TRUE(ExportOrders(l, p, ctx, folders, 0)) << testing::PrintToString(ErrorLines());
  // The names are padded to 20 characters before conversion. Kamenický uses one byte per
  // character, so the field is 20 bytes wide despite the accents.
  const std::string name1 = core::FromUtf8(core::CodeTable::Kamenicky, "Dvořák Petr         ");
  const std::string name2 = core::FromUtf8(core::CodeTable::Kamenicky, "UČTOVÁNO            ");
  // Amounts are in hundredths here, 1500 becoming 150000, and the due date stands before the issue
  // date.
  EXPECT_EQ(ReadText(Out() + "MZSPOTX.SES"),
            "000000" "000000" + name1 + "1234561234567890" "0800" "19-1234562      " "0100" "       123" "0558"
            "          77" "      150000" "10032026  " "05032026  " "24\r\n"
            "000000" "000000" + name2 + "2000123456      " "0800" "19-1234562      " "0100" "          " "0000"
            "            " "       70000" "10032026  " "05032026  " " 0\r\n");
  const auto stored = ReadOrderSetFile(dir.path() + "data/B17xSxxx.DTA", kKindAllDeductions);
  ASSERT_EQ(stored.size(), 2u);
  // The stored orders keep the name without the two leading characters, just as the file shows it.
  EXPECT_EQ(stored[0]->Text(13), "Dvořák Petr");
  EXPECT_EQ(stored[1]->Text(13), "UČTOVÁNO");
}

TEST_F(FixedWidthFiles, ExpbClearsEveryEarlierSesAndDatFileOutOfTheBackupFolder) {
  TKonkrB& p = Params(17, {});
  std::filesystem::create_directories(Out());
  // The mixed-case B.Dat checks that the extension is matched whatever its case. MZSPOTX.SES also
  // exists beforehand, so the new file has to replace an old one of the same name.
  for (const char* name : {"MZSPOTX.SES", "old.dat", "B.Dat", "KEEP.TXT"}) std::ofstream(Out() + name) << "old";
  TExtObjectListObecB& l = List(17, {OrderSpec{.text = "24Dvořák Petr"}});
  const ExportFolders folders{dir.path() + "data/", dir.path() + "ses/"};
  ASSERT_TRUE(ExportOrders(l, p, ctx, folders, 0)) << testing::PrintToString(ErrorLines());
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"KEEP.TXT", "MZSPOTX.SES"}));
  // The name alone would also match a file that was never replaced, so the content is checked too.
  EXPECT_NE(ReadText(Out() + "MZSPOTX.SES"), "old");
}
