// HSOF's fixed-width lines, plain and in the Seiwin 5 variant: the
// accounting values each kind of order takes, a levy's recipient from its
// text, the file names, and the backup folder cleared of the format's
// earlier files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/codepages/code_pages.h"
#include "payments/bank/tests/payment_file_fixture.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// Runs the HSOF export over orders whose accounting links differ. ThreeOrders gives a deduction
// linked to its kind record, a levy with no link and a fund contribution linked to its wage item,
// so one file shows where each account and invoice number comes from. Exporting shortens the
// levy's text in the list itself, so a list serves for one export only.
struct HsofFile : PaymentFileTest {
  // A deduction with its kind (invoice month "12" + the month, the plant in
  // the cost centre, debit account 3310), a levy whose text carries its
  // recipient after the 15 characters of the kind, and a fund contribution
  // linked to its wage item only.
  Items kind{{"FakM1", "12"}, {"FakM2", "mm"}, {"OsUc2", "zz"}, {"UcetD", "3310"}};
  Items wage_item{{"THPr.UcetD", "379"}};

  // The levy's text is "Exekuce kraj" (12 characters) and three blanks, so its recipient starts
  // after character 15. The first order takes invoice 001203 from "12" and month 03, and its "zz"
  // cost centre becomes plant 000007.
  TExtObjectListObecB& ThreeOrders() {
    ctx.plant_number = 7;
    TExtObjectListObecB& l = List(4, {OrderSpec{.recipient_prefix = "35", .specific = "77", .text = "Dvořák Petr"},
                                      OrderSpec{.recipient_number = "111", .amount = 2000, .variable = "", .constant = 0,
                                                .recipient = 2, .text = "Exekuce kraj   Finanční úřad",
                                                .group = kGroupLevy},
                                      OrderSpec{.recipient_number = "4455", .amount = 300, .variable = "9911",
                                                .recipient = 3, .text = "Penzijní fond", .group = kGroupFund}});
    // The orders are handed the addresses of these records. Both are fixture members, so they are
    // still there when the export reads them.
    l.OrderAt(0)->SetDeductionKindRecord(&kind);
    l.OrderAt(2)->SetWageItem(&wage_item);
    l.sequence_number = 1;
    l.send_date = TYPDATUM{12, 3, 2026};
    return l;
  }
};

// The expected names are padded to 20 characters before conversion. Both code tables use one byte
// a letter, so the field is still 20 bytes wide, which the UTF-8 source text would not be.
std::string Kam(const char* text) { return core::FromUtf8(core::CodeTable::Kamenicky, text); }
std::string Win(const char* text) { return core::FromUtf8(core::CodeTable::Windows1250, text); }

}  // namespace

TEST_F(HsofFile, EachOrderTakesItsAccountingValuesInBothVariants) {
  const struct {
    const char* name;
    platform::Answer seiwin;
    // The plain name is built from the send date and the sequence number: HS, 6 for 2026, 03 for
    // March, then after the point day 12 and sequence 1.
    const char* file_name;
    // The variants pad differently. Account 379 is filled with zeros on the left as 000379 in the
    // plain file and on the right as 379000 for Seiwin; an amount of 1000 is zero-filled with
    // ".00" in the first and blank-filled with ",00" in the second.
    std::string content;
  } cases[] = {
      {"plain, names in the code table of UB077", platform::Answer::No, "HS603.121",
       "3" "26" "03" "00" "007" "00" "001203" "0000" "000007" "000" + Kam("Dvořák Petr         ") + "003310"
       "05032026" "10032026" "35-2000123456     " "0800" "       123" "      0558" "        77" " " "1" " 4"
       "000000001000" ".00" "000000000000" ".00\r\n"
       "3" "26" "03" "00" "007" "00" "000000" "0000" "000000" "000" + Kam("Finanční úřad       ") + "000000"
       "05032026" "10032026" "111               " "0800" "          " "      0000" "          " " " "1" " 4"
       "000000002000" ".00" "000000000000" ".00\r\n"
       "3" "26" "03" "00" "007" "00" "000003" "0000" "000007" "000" + Kam("Penzijní fond       ") + "000379"
       "05032026" "10032026" "4455              " "0800" "      9911" "      0558" "          " " " "1" " 4"
       "000000000300" ".00" "000000000000" ".00\r\n"},
      {"Seiwin 5", platform::Answer::Yes, "HSBA3.001",
       "4" "2026" "03" "007" "        " "    000007" "   " + Win("Dvořák Petr         ") + "331000"
       "20260305" "20260310" "35-2000123456     " "0800" "       123" "      0558" " 1" "00  " "        77"
       "          " "        1000" ",00" + std::string(25, ' ') + "\r\n"
       "4" "2026" "03" "007" "        " "    000000" "   " + Win("Finanční úřad       ") + "000000"
       "20260305" "20260310" "111               " "0800" "          " "      0000" " 1" "00  " "          "
       "          " "        2000" ",00" + std::string(25, ' ') + "\r\n"
       "4" "2026" "03" "007" "        " "    000007" "   " + Win("Penzijní fond       ") + "379000"
       "20260305" "20260310" "4455              " "0800" "      9911" "      0558" " 1" "00  " "          "
       "          " "         300" ",00" + std::string(25, ' ') + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases write to the same folder, and the file list below is compared exactly, so nothing
    // may be left from the case before.
    std::filesystem::remove_all(Out());
    // UB077 is 2 in both cases, yet it shows only in the plain file, whose names are in Kamenický.
    // The Seiwin names are in Windows-1250 all the same.
    TKonkrB& p = Params(4, {{"UB004", "HS"}, {"UB077", "2"}});
    TExtObjectListObecB& l = ThreeOrders();
    // The writer asks which variant to produce, so the answer has to be queued before the call,
    // one for each export.
    host->queue_answer(c.seiwin);
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(4), 0)) << testing::PrintToString(ErrorLines());
    ASSERT_EQ(OutFiles(), std::vector<std::string>{c.file_name});
    EXPECT_EQ(ReadText(Out() + c.file_name), c.content);
    // The levy keeps the kind's part of its text for the stored orders.
    EXPECT_EQ(l.OrderAt(1)->Text(13), "Exekuce kraj");
  }
}

TEST_F(HsofFile, TheExportClearsTheFormatsEarlierFilesAndStoresTheLevysShortText) {
  TKonkrB& p = Params(4, {{"UB004", "HS"}});
  std::filesystem::create_directories(Out());
  // Two names start with HS and must go. XHS1.TXT has the same letters further on and must stay,
  // which shows that the start of the name decides. Each stream is a temporary, closed before the
  // export begins.
  for (const char* name : {"HS509.011", "HS512.301", "OTHER.TXT", "XHS1.TXT"}) std::ofstream(Out() + name) << "old";
  TExtObjectListObecB& l = ThreeOrders();
  host->queue_answer(platform::Answer::No);
  const ExportFolders folders{dir.path() + "data/", dir.path() + "ses/"};
  ASSERT_TRUE(ExportOrders(l, p, ctx, folders, 0)) << testing::PrintToString(ErrorLines());
  EXPECT_EQ(OutFiles(), (std::vector<std::string>{"HS603.121", "OTHER.TXT", "XHS1.TXT"}));
  const auto stored = ReadOrderSetFile(dir.path() + "data/B04xSxxx.DTA", kKindAllDeductions);
  ASSERT_EQ(stored.size(), 3u);
  // The stored order carries the shortened text, so the recipient is cut off before the orders are
  // saved. The levy also keeps its second place in the set.
  EXPECT_EQ(stored[1]->Text(13), "Exekuce kraj");
}

TEST_F(HsofFile, ADebitAccountWiderThanItsFieldRefusesTheOrderAndLeavesNoFile) {
  TKonkrB& p = Params(4, {{"UB004", "HS"}});
  // Seven digits against a field of six. The order is refused, since a cut account would post to a
  // different one.
  Items wide{{"UcetD", "3310001"}};
  TExtObjectListObecB& l = List(4, {OrderSpec{}});
  l.OrderAt(0)->SetDeductionKindRecord(&wide);
  host->queue_answer(platform::Answer::No);
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(4), 0));
  // Stops the test here if there is no message, because front() on an empty vector is undefined.
  ASSERT_FALSE(ErrorLines().empty());
  EXPECT_EQ(ErrorLines().front(), "Účet MD \"3310001\" je delší než 6 znaků, příkaz nelze zapsat");
  EXPECT_FALSE(std::filesystem::exists(Working(4)));
  EXPECT_TRUE(OutFiles().empty());
}

// A summary order of fund contributions has no link when its constituents'
// wage items differ; it posts to their debit account when they share one.
TEST_F(HsofFile, ASummaryOrderPostsToTheDebitAccountItsWholeRunShares) {
  // Records a and b are separate objects with the same account, so the first case passes only if
  // the accounts themselves are compared and not the links.
  Items a{{"THPr.UcetD", "379"}}, b{{"THPr.UcetD", "379"}}, other{{"THPr.UcetD", "378"}};
  const struct {
    const char* name;
    Items* second;
    const char* debit;
  } cases[] = {{"the same account", &b, "000379"}, {"two accounts", &other, "000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(Out());
    TKonkrB& p = Params(4, {{"UB004", "HS"}});
    const OrderSpec fund{.recipient_number = "4455", .amount = 300, .group = kGroupFund};
    TExtObjectListObecB& l = List(4, {fund, fund});
    // The orders have to be marked for summing before SumByRecipient runs. It then adds one
    // summary order to the two it covers, which makes the count three.
    for (int i = 0; i < 2; ++i) l.OrderAt(i)->SetSummed(true);
    l.OrderAt(0)->SetWageItem(&a);
    l.OrderAt(1)->SetWageItem(c.second);
    l.SumByRecipient();
    ASSERT_EQ(l.Count(), 3);
    l.send_date = TYPDATUM{12, 3, 2026};
    host->queue_answer(platform::Answer::No);
    ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(4), 0)) << testing::PrintToString(ErrorLines());
    // The sequence number is left unset here, so the name ends in 0, not in 1 as with ThreeOrders.
    const std::string line = ReadText(Out() + "HS603.120");
    // The debit account takes columns 51 to 56 counted from zero, so 57 characters are the least
    // that substr can read it from. The fields ahead of it add up as 12 + 6 + 4 + 6 + 3 + 20 = 51.
    ASSERT_GE(line.size(), 57u);
    EXPECT_EQ(line.substr(51, 6), c.debit);
    EXPECT_EQ(line.substr(12, 6), "000003");  // a fund order's invoice is the month
  }
}
