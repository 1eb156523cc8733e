// ABO files (.KPC) as whole files per bank type, the KB file-number interval,
// the split files of Česká spořitelna and the orders a file must refuse.
#include <gtest/gtest.h>

#include <filesystem>

#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// Two orders from one orderer account, a third from another.
std::vector<OrderSpec> ThreeOrders(std::uint16_t orderer_bank) {
  // Orders a and b share the orderer's code and account and so land in one group with the sum 1000
  // + 2500, written as 350000. Order c differs in both and opens a second group.
  OrderSpec a;
  a.orderer_bank = orderer_bank;
  OrderSpec b = a;
  b.recipient_prefix = "35";
  b.recipient_number = "987650";
  b.recipient_bank = 300;
  b.amount = 2500;
  // Empty and zero symbols are there on purpose: the file shows the variable symbol as 0 and the
  // constant one as 0000 behind the bank code, "03000000". The specific symbol 77 follows only
  // where it is given.
  b.variable = "";
  b.constant = 0;
  b.specific = "77";
  b.recipient = 2;
  OrderSpec c = a;
  c.orderer = 2;
  c.orderer_prefix = "0";
  c.orderer_number = "7654322";
  c.recipient_number = "115";
  c.recipient_bank = 100;
  c.amount = 700;
  c.variable = "9";
  c.constant = 308;
  c.recipient = 3;
  return {a, b, c};
}

// One whole expected file. The bank code is used twice, as the orderer's bank in the orders and as
// the bank given to the export. The content has plain line ends, which CrLf converts before the
// comparison.
struct AboCase {
  const char* name;
  int format;
  std::vector<std::pair<const char*, std::string>> params;
  std::uint16_t bank_code;
  int orders;  // how many of ThreeOrders
  const char* file_name;
  const char* content;
};

}  // namespace

using AboFiles = PaymentFileTest;

TEST_F(AboFiles, EachBankTypeWritesItsWholeFile) {
  // The expected texts show where the parameters go. In the IPB header the name fills 20
  // characters, then come UB021 in ten digits (0000000999), UB022 and UB024 in three each (001,
  // 050) and UB025 in six (000042). The next line joins UB023 and UB028 to 007012. The 0308 at the
  // end of the group line is UB026.
  const std::vector<AboCase> cases = {
      {"KB",
       5,
       {{"UB004", "KB"}, {"UB012", "Pila Šumava s.r.o."}, {"UB013", "12345"}, {"UB014", "1"}, {"UB015", "5"},
        {"UB016", "10"}, {"UB017", "123"}},
       100,
       3,
       "KB2603_S_20260305_20260305__S.KPC",
       "UHL1050326PILA SUMAVA S.R.O.  0000012345001010000123000000\n"
       "1 1501 001000 0100\n"
       "2 19-1234562 00000000350000 100326\n"
       "2000123456 100000 123 08000558\n"
       "35-987650 250000 0 03000000 77\n"
       "3 +\n"
       "2 7654322 00000000070000 100326\n"
       "115 70000 9 01000308\n"
       "3 +\n"
       "5 +\n"},
      {"FIO: no keys, accounts zero-filled",
       27,
       {{"UB117", "Pila Šumava"}, {"UB118", "1"}, {"UB119", "3"}, {"UB120", "99"}},
       2010,
       3,
       "FIO_2603_S_20260305.KPC",
       "UHL1050326PILA SUMAVA         0000000000001099\n"
       "1 1501 003000 2010\n"
       "2 000019-0001234562 00000000350000 100326\n"
       "000000-2000123456 100000 123 08000558\n"
       "000035-0000987650 250000 0 03000000 77\n"
       "3 +\n"
       "2 000000-0007654322 00000000070000 100326\n"
       "000000-0000000115 70000 9 01000308\n"
       "3 +\n"
       "5 +\n"},
      {"IPB: constant symbol of the group, names in the file",
       6,
       {{"UB004", "IPB"}, {"UB020", "Pila Šumava s.r.o."}, {"UB021", "999"}, {"UB022", "1"}, {"UB023", "7"},
        {"UB024", "50"}, {"UB025", "42"}, {"UB026", "308"}, {"UB028", "12"}, {"UB122", "A"}},
       300,
       2,
       "IPB2603_S_20260305_20260305__S.KPC",
       "UHL1050326PILA SUMAVA S.R.O.  0000000999001050000042000000\n"
       "1 1501 007012 0300\n"
       "2 19-1234562 00000000350000 100326 0308\n"
       "2000123456 100000 123 08000558 AV:NOVAK JAN\n"
       "35-987650 250000 0 03000000 77 AV:NOVAK JAN\n"
       "3 +\n"
       "5 +\n"},
  };
  for (const AboCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the file of the case before would still be listed by OutFiles, and the
    // comparison with a single name would fail.
    std::filesystem::remove_all(Out());
    TKonkrB& p = Params(c.format, c.params);
    std::vector<OrderSpec> orders = ThreeOrders(c.bank_code);
    // Keeps the first orders only; with two, order c and its second group drop out, as in the IPB
    // case.
    orders.resize(static_cast<std::size_t>(c.orders));
    TExtObjectListObecB& l = List(c.format, orders);
    // A failed ASSERT leaves the whole test, not just this case, so the protocol's errors are
    // printed with it.
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(c.format), c.bank_code)) << testing::PrintToString(ErrorLines());
    EXPECT_EQ(OutFiles(), std::vector<std::string>{c.file_name});
    EXPECT_EQ(ReadText(Out() + c.file_name), CrLf(c.content));
  }
}

TEST_F(AboFiles, KbCountsItsFileNumberWithinTheIntervalOnTheSameCodeDate) {
  // With UB014 = 2 and UB015 = 3, the number after the last one is used when the stored date is
  // the issue date or empty: 4 + 1 = 005. Another date starts again at UB015, 003. A last number
  // of 0 would give 1, which is below UB014, so 002 is used.
  const struct {
    const char* last_date;
    int last_number;
    const char* file_number;
  } cases[] = {{"05.03.2026", 4, "005"}, {"", 4, "005"}, {"04.03.2026", 4, "003"}, {"05.03.2026", 0, "002"}};
  for (const auto& c : cases) {
    TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB014", "2"}, {"UB015", "3"}, {"UB016", "9"},
                            {"UB124", c.last_date}, {"UB125", std::to_string(c.last_number)}});
    TExtObjectListObecB& l = List(5, {OrderSpec{}});
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(5), 100));
    const std::string file = ReadText(Out() + "KB2603_S_20260305_20260305__S.KPC");
    // Skips the header line and takes ten characters: the seven of "1 1501 " and the three digits
    // of the file number.
    EXPECT_EQ(file.substr(file.find("\r\n") + 2, 10), std::string("1 1501 ") + c.file_number) << c.last_date;
  }

  // Past the interval's end: the user may move the end, else nothing is written.
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "9"}, {"UB124", "05.03.2026"}, {"UB125", "9"}});
  // The answer has to wait in the queue before the export asks. The last number 9 on the same date
  // leads to 10, past the end of 9 in UB016.
  host->queue_answer(platform::Answer::No);
  TExtObjectListObecB& refused = List(5, {OrderSpec{}});
  EXPECT_FALSE(WritePaymentFile(refused, p, ctx, Working(5), 100));
  // The copies from the loop above still lie in Out(), so the refusal is checked on the working
  // file and not on that folder.
  EXPECT_FALSE(std::filesystem::exists(Working(5)));
  EXPECT_EQ(ErrorLines().front(), "První číslo souboru je větší než koncový interval souboru");
  host->queue_answer(platform::Answer::Yes);
  TExtObjectListObecB& moved = List(5, {OrderSpec{}});
  ASSERT_TRUE(WritePaymentFile(moved, p, ctx, Working(5), 100));
  // Yes raises the stored end of the interval to the number just used, so both the parameter and
  // the list show 10.
  EXPECT_EQ(p.ItemValue("UB016"), 10);
  EXPECT_EQ(moved.kb_file_number, 10);
}

TEST_F(AboFiles, KbPutsAtMostNineteenItemsInAGroup) {
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}});
  // Twenty equal orders of 1000 split into 19 and 1: the first group sums to 1900000 and the
  // second to 100000. The second search also shows that the first group is closed directly before
  // the next one opens.
  TExtObjectListObecB& l = List(5, std::vector<OrderSpec>(20));
  ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(5), 100));
  const std::string file = ReadText(Out() + "KB2603_S_20260305_20260305__S.KPC");
  EXPECT_NE(file.find("2 19-1234562 00000001900000 100326\r\n"), std::string::npos);
  EXPECT_NE(file.find("3 +\r\n2 19-1234562 00000000100000 100326\r\n"), std::string::npos);
}

TEST_F(AboFiles, SplitFilesOfCeskaSporitelnaHoldTheLimitEachWithTheNextFileNumber) {
  TKonkrB& p = Params(13, {{"UB004", "SPB"}, {"UB076", "3"}, {"UB081", "50"}, {"UB045", "7"}, {"UB043", "1"}});
  // One order more than the limit of 50 in UB081, so the second file holds a single order. All 50
  // of the first file stand in one group with the sum 5000000; the KB limit of 19 items does not
  // apply to this format.
  TExtObjectListObecB& l = List(13, std::vector<OrderSpec>(51, OrderSpec{.orderer_bank = 800}));
  ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(13), 800)) << testing::PrintToString(ErrorLines());
  ASSERT_EQ(OutFiles(), (std::vector<std::string>{"SPB2603_S_20260305_007.KPC", "SPB2603_S_20260305_008.KPC"}));
  const std::string first = ReadText(Out() + "SPB2603_S_20260305_007.KPC");
  const std::string second = ReadText(Out() + "SPB2603_S_20260305_008.KPC");
  // The number starts at UB045 = 7 and must agree in the file's name and in its second line; the
  // next file has 008 in both.
  EXPECT_NE(first.find("\r\n1 1501 007"), std::string::npos);
  EXPECT_NE(first.find("2 19-1234562 00000005000000 100326\r\n"), std::string::npos);
  EXPECT_TRUE(first.ends_with("3 +\r\n5 +\r\n"));
  EXPECT_NE(second.find("\r\n1 1501 008"), std::string::npos);
  EXPECT_NE(second.find("2 19-1234562 00000000100000 100326\r\n"), std::string::npos);
}

TEST_F(AboFiles, AnOrderThatDoesNotFitItsFieldsIsRefusedAndNothingIsLeft) {
  // 12345 fits the 16-bit fields of an order but not the four digits of the file, so the export
  // itself has to refuse it. For modulo 11, prefix 36 gives 6*1 + 3*2 = 12, which 11 does not
  // divide, while 35 gives 11. The last case uses orderer code 2 so that the message can be seen
  // to name the faulty order.
  const struct {
    const char* name;
    OrderSpec order;
    const char* error_start;
  } cases[] = {
      {"a constant symbol of five digits", OrderSpec{.constant = 12345}, "Konstantní symbol \"12345\""},
      {"a bank code of five digits", OrderSpec{.recipient_bank = 12345}, "Směrový kód příjemce \"12345\""},
      // The bank refuses an account that fails modulo 11: checked as written.
      {"a recipient's number failing modulo 11", OrderSpec{.recipient_number = "2000123457"},
       "Číslo účtu příjemce (kód 1) 2000123457 neprošlo kontrolou modulo 11."},
      {"a recipient's prefix failing modulo 11", OrderSpec{.recipient_prefix = "36"},
       "Číslo účtu příjemce (kód 1) 36-2000123456 neprošlo kontrolou modulo 11 (předčíslí)."},
      {"an orderer's account failing modulo 11", OrderSpec{.orderer = 2, .orderer_number = "1234567"},
       "Číslo účtu příkazce (kód 2) 19-1234567 neprošlo kontrolou modulo 11."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Out());
    TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}});
    // A valid order comes first: one bad order refuses the whole file, not just its own line.
    TExtObjectListObecB& l = List(5, {OrderSpec{}, c.order});
    EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(5), 100));
    EXPECT_TRUE(l.ErrorFlag());
    ASSERT_FALSE(ErrorLines().empty());
    // Only the start is compared, since some of the messages go on after the part given here.
    EXPECT_TRUE(ErrorLines().front().starts_with(c.error_start)) << ErrorLines().front();
    EXPECT_FALSE(std::filesystem::exists(Working(5)));
    EXPECT_TRUE(OutFiles().empty());
  }
}

TEST_F(AboFiles, SumsBeyondThirtyTwoBitsAreErrorsNeverWrapped) {
  TKonkrB& p = Params(5, {{"UB004", "KB"}, {"UB016", "999"}});
  // Each amount fits 32 signed bits (at most 2147483647), but their sum of 4000000000 does not.
  TExtObjectListObecB& l = List(5, {OrderSpec{.amount = 2'000'000'000}, OrderSpec{.amount = 2'000'000'000}});
  EXPECT_THROW((void)l.SumOfWrittenOrders(), TAmountOverflow);
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(5), 100));
  EXPECT_FALSE(std::filesystem::exists(Working(5)));
  EXPECT_TRUE(OutFiles().empty());
  // The exception seen above does not leave the export: it comes back as false, with this as the
  // last error line.
  EXPECT_EQ(ErrorLines().back(), "Během vytváření došlo k chybě");
}

TEST_F(AboFiles, AFileNameFromTheParametersMustBeAPlainName) {
  // UB004 is the start of the file name. A step to the parent folder, an absolute path and a blank
  // inside the name are each refused, and no copy is made.
  for (const char* prefix : {"../KB", "/tmp/KB", "K B"}) {
    TKonkrB& p = Params(5, {{"UB004", prefix}, {"UB016", "999"}});
    TExtObjectListObecB& l = List(5, {OrderSpec{}});
    EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(5), 100)) << prefix;
    EXPECT_FALSE(std::filesystem::exists(Working(5)));
    EXPECT_TRUE(OutFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "KB2603_S_20260305_20260305__S.KPC"));
  }
}
