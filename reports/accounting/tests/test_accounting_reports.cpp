/*
 * Checks the accounting reports at two levels. The first tests hand made-up postings straight to
 * the functions that build detail rows, sort, recapitulate and format, and compare cells and sums
 * exactly. The later ones write binary posting files for a test company, run report 84 or 85 by
 * its number and search the printed pages for text. The company parameters P125 and P325 steer
 * which columns, signs and sides come out, so a test sets them before it runs a report. Overflow
 * and missing data are followed up to the message that the user sees.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/codepages/code_pages.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "records/layouts/ucses.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/accounting/AccountingReports.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using payrolldata::TWVetaUcSes;
using testsupport::PageHas;
using testsupport::ReportPage;

// An account of 0 means that the side is not used. The name is made from the kind, and fields not
// set here keep the record's defaults.
TWVetaUcSes Posting(std::int32_t kind, std::int32_t debit_account, std::int32_t credit_account, std::int32_t debit,
                    std::int32_t credit, std::int32_t centre = 0) {
  TWVetaUcSes p;
  p.Druh = kind;
  p.MDuc = debit_account;
  p.Ducet = credit_account;
  p.KcMD = debit;
  p.KcD = credit;
  p.NaklS = centre;
  p.Nazev = "Srážka " + std::to_string(kind);
  return p;
}

// Cells of a row by column name.
std::string AccountingReportsCell(const reports::accounting::TDetailRow& row, bool wages, const std::string& column) {
  const auto columns = reports::accounting::DetailColumns(wages);
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (column == columns[i].first) return row.cells.at(i);
  return "<none>";
}

TEST(PostingReportAccounts, ShownAndPlainFormsTotalsAndPeriods) {
  struct Case {
    const char *text, *shown, *plain;
  };
  // The dash is set even when nothing follows it ("311-"). Both forms stop after nine characters,
  // so the last digit of "5180001234" is lost from each.
  for (const Case& c : {Case{"518000", "518-000", "518000"}, Case{"0", "-", "0"}, Case{" 331200 ", "331-200", "331200"},
                        Case{"311", "311-", "311"}, Case{"5180001234", "518-000123", "518000123"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(reports::accounting::ShownAccount(c.text), c.shown);
    EXPECT_EQ(reports::accounting::PlainAccount(c.text), c.plain);
  }
  EXPECT_EQ(reports::accounting::TotalText(1234567), "1 234 567");
  EXPECT_EQ(reports::accounting::TotalText(-5000), "-5 000");
  EXPECT_EQ(reports::accounting::TotalText(0), "0");
  // Only the wage report pads the month, and a month of two digits looks the same in both.
  EXPECT_EQ(reports::accounting::PeriodText(false, 5, 2025), "5/2025");
  EXPECT_EQ(reports::accounting::PeriodText(true, 5, 2025), "05/2025");
  EXPECT_EQ(reports::accounting::PeriodText(true, 11, 2025), "11/2025");
}

// A negative posting under each receiving program: the printed amount and
// which side each account stands on.
TEST(PostingReportDetail, NegativePostingsByReceivingProgram) {
  struct Case {
    bool wages;
    int p125;
    const char *amount, *debit, *credit;
  };
  // The posting has no debit amount, so its credit of -250 is the one printed. "Exchanged" means
  // that 331000, posted on the credit side, is shown under debit and 518000 under credit.
  const Case cases[] = {
      {false, 21, "250", "331-000", "518-000"},   // absolute, exchanged
      {false, 22, "-250", "331-000", "518-000"},  // signed, exchanged
      {false, 5, "-250", "518-000", "331-000"},   // as posted
      {true, 22, "250", "331-000", "518-000"},    // wages: absolute under 22 too
      {true, 21, "250", "331-000", "518-000"},
      {true, 5, "-250", "518-000", "331-000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wages) + " P125 " + std::to_string(c.p125));
    // The two empty functions would throw std::bad_function_call if called, so this also shows
    // that neither is needed with p325 at 0 and a program other than 255.
    const auto rows = reports::accounting::BuildDetailRows({Posting(4, 518000, 331000, 0, -250)}, {c.wages, c.p125, 0}, {}, {});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(AccountingReportsCell(rows[0], c.wages, "_Kc"), c.amount);
    // With a single row the running sum must equal the amount, so the sum follows the same sign
    // rule as the cell.
    EXPECT_EQ(AccountingReportsCell(rows[0], c.wages, "_SumaKc"), c.amount);
    EXPECT_EQ(AccountingReportsCell(rows[0], c.wages, "_UcetMD"), c.debit);
    EXPECT_EQ(AccountingReportsCell(rows[0], c.wages, "_UcetD"), c.credit);
  }
}

// Which postings make rows, and the running sum of each kind: it restarts
// where the kind changes in list order and counts the postings that print
// no row.
TEST(PostingReportDetail, RowsAndRunningSumsOfEachKind) {
  const std::vector<TWVetaUcSes> postings = {
      Posting(0, 518000, 0, 900, 0),       // kind 0: never a row
      Posting(3, 518000, 0, 100, 0),       // debit amount wins over the credit
      Posting(3, 0, 331000, 0, 0),         // amount 0
      Posting(3, 0, 331000, 0, 250),       // credit amount when no debit
      Posting(5, 521000, 230000, 40, 40),  // wages: clearing account, no row
      Posting(5, 521000, 0, -30, 0),       // a negative debit keeps its amount
      Posting(3, 518000, 0, 7, 0),         // a second run of kind 3
  };
  struct Expected {
    const char *kind, *amount, *sum;
  };
  // Kind 3 runs 100, then 350; the posting of amount 0 prints nothing. Kind 5 runs 40, then 40 -
  // 30 = 10. The last posting starts kind 3 afresh at 7 instead of going on to 357.
  const std::vector<Expected> deductions = {{"3", "100", "100"}, {"3", "250", "350"}, {"5", "40", "40"},
                                            {"5", "-30", "10"},  {"3", "7", "7"}};
  // Here the amount of 0 does print, with the sum still at 100. The clearing posting prints no
  // row, yet its 40 is in the sum: the next row shows 10 and not -30.
  const std::vector<Expected> wages = {{"3", "100", "100"}, {"3", "0", "100"}, {"3", "250", "350"},
                                       {"5", "-30", "10"},  {"3", "7", "7"}};
  for (const bool w : {false, true}) {
    SCOPED_TRACE(w ? "wages" : "deductions");
    const auto rows = reports::accounting::BuildDetailRows(postings, {w, 5, 0}, {}, {});
    const auto& expected = w ? wages : deductions;
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(AccountingReportsCell(rows[i], w, "_Druh"), expected[i].kind);
      EXPECT_EQ(AccountingReportsCell(rows[i], w, "_Kc"), expected[i].amount);
      EXPECT_EQ(AccountingReportsCell(rows[i], w, "_SumaKc"), expected[i].sum);
    }
  }
}

TEST(PostingReportDetail, CentreNamesPreassignmentsAndTheDeductionOrder) {
  std::vector<TWVetaUcSes> postings = {Posting(7, 518000, 331000, 10, 10, 20), Posting(2, 518000, 331000, 5, 5, 30),
                                       Posting(7, 518000, 331000, 1, 1, 10)};
  // Sorts in place, and the rest of the test relies on the new order: kind 2 with centre 30, then
  // kind 7 with centres 10 and 20.
  reports::accounting::SortDeductionPostings(postings);
  EXPECT_EQ(postings[0].Druh, 2);
  EXPECT_EQ(postings[1].NaklS, 10);
  EXPECT_EQ(postings[2].NaklS, 20);

  const auto named = [](std::int32_t centre) { return centre == 10 ? std::string("Dílna") : std::string(); };
  // Records the account pairs asked for, to show both what the callback receives and how often it
  // is called.
  std::vector<std::pair<std::int32_t, std::int32_t>> asked;
  const auto prescription = [&](std::int32_t d, std::int32_t c) {
    asked.emplace_back(d, c);
    return std::string("PK1");
  };
  // p325 at 1 turns on the centre names and p125 at 255 the pre-assignments, so one build
  // exercises both callbacks.
  auto rows = reports::accounting::BuildDetailRows(postings, {false, 255, 1}, named, prescription);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(AccountingReportsCell(rows[1], false, "_NaklStrNaz"), "Dílna");
  EXPECT_EQ(AccountingReportsCell(rows[2], false, "_NaklStrNaz"), "");  // an unknown centre has no name
  EXPECT_EQ(AccountingReportsCell(rows[0], false, "_Predkontace"), "PK1");
  EXPECT_EQ(asked.front(), (std::pair<std::int32_t, std::int32_t>{518000, 331000}));
  // With p325 at 0 the same column holds the centre's number, although a name function is given.
  rows = reports::accounting::BuildDetailRows(postings, {false, 20, 0}, named, prescription);
  EXPECT_EQ(AccountingReportsCell(rows[1], false, "_NaklStrNaz"), "10");
  EXPECT_EQ(AccountingReportsCell(rows[1], false, "_Predkontace"), "");
  // The three calls are one for each row of the first build; the second build added none.
  EXPECT_EQ(asked.size(), 3u);  // asked only under 255
}

TEST(PostingReportRecap, RowsPerSideAndAccountWithTheirTotals) {
  const std::vector<TWVetaUcSes> postings = {
      Posting(1, 518000, 331000, 100, 100), Posting(2, 518000, 0, 50, 0),  Posting(0, 524000, 0, 9, 0),
      Posting(3, 0, 331000, 0, 20),         Posting(3, 311000, 518000, 5, 5),
  };
  const auto recap = reports::accounting::Recapitulate(postings, {false, 5, 0});
  struct Row {
    const char* account;
    std::int32_t debit, credit;
  };
  // Account 518000 is used on both sides and so has two rows, debit before credit: 100 + 50 = 150
  // and 5. Account 331000 collects 100 + 20 = 120. The posting of kind 0 counts here with its 9,
  // though it would make no detail row.
  const std::vector<Row> expected = {
      {"311-000", 5, 0}, {"331-000", 0, 120}, {"518-000", 150, 0}, {"518-000", 0, 5}, {"524-000", 9, 0}};
  ASSERT_EQ(recap.rows.size(), expected.size());
  // The totals are added up again from the rows, so a row left out of a total, or counted twice,
  // would show.
  std::int32_t debit = 0, credit = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(recap.rows[i].Ucet, expected[i].account);
    EXPECT_EQ(recap.rows[i].MaDatiKc, expected[i].debit);
    EXPECT_EQ(recap.rows[i].DalKc, expected[i].credit);
    debit += recap.rows[i].MaDatiKc;
    credit += recap.rows[i].DalKc;
  }
  EXPECT_EQ(recap.debit_total, debit);
  EXPECT_EQ(recap.credit_total, credit);

  // "&" leaves the postings of kind 0 out of the deductions' passes only.
  EXPECT_EQ(reports::accounting::Recapitulate(postings, {false, 38, 0}).debit_total, 155);
  EXPECT_EQ(reports::accounting::Recapitulate(postings, {true, 38, 0}).debit_total, 164);

  // A side that nothing uses has no row.
  const auto debit_only = reports::accounting::Recapitulate({Posting(1, 518000, 0, 10, 0)}, {false, 5, 0});
  ASSERT_EQ(debit_only.rows.size(), 1u);
  EXPECT_EQ(debit_only.rows[0].DalKc, 0);
  EXPECT_EQ(debit_only.credit_total, 0);
  const auto credit_only = reports::accounting::Recapitulate({Posting(1, 0, 331000, 0, 10)}, {false, 5, 0});
  ASSERT_EQ(credit_only.rows.size(), 1u);
  EXPECT_EQ(credit_only.rows[0].MaDatiKc, 0);
  EXPECT_TRUE(reports::accounting::Recapitulate({}, {false, 5, 0}).rows.empty());
}

// Under 21 and 22 the clearing account 230000 opens no credit row of its
// own: its amounts join the account before it.
TEST(PostingReportRecap, ClearingAccountJoinsTheAccountBefore) {
  // The clearing account is listed first on purpose. "Before" means the order of accounts and not
  // of the list: 221000 precedes 230000, so the 40 joins the 60 and makes 100.
  const std::vector<TWVetaUcSes> postings = {Posting(1, 0, 230000, 0, 40), Posting(1, 0, 221000, 0, 60)};
  for (const int p125 : {21, 22}) {
    SCOPED_TRACE(p125);
    const auto recap = reports::accounting::Recapitulate(postings, {false, p125, 0});
    ASSERT_EQ(recap.rows.size(), 1u);
    EXPECT_EQ(recap.rows[0].Ucet, "221-000");
    EXPECT_EQ(recap.rows[0].DalKc, 100);
    EXPECT_EQ(recap.credit_total, 100);
  }
  // The joining needs both the deductions and program 21 or 22; under program 5, or for wages
  // under 21, the two accounts keep their own rows.
  EXPECT_EQ(reports::accounting::Recapitulate(postings, {false, 5, 0}).rows.size(), 2u);
  EXPECT_EQ(reports::accounting::Recapitulate(postings, {true, 21, 0}).rows.size(), 2u);
}

TEST(PostingReportRecap, SumsLeavingThirtyTwoBitsAreRefused) {
  // Ten below the largest value: adding 20 leaves the range, while adding 10, as at the end of
  // this test, lands exactly on the limit and must pass.
  const std::int32_t big = std::numeric_limits<std::int32_t>::max() - 10;
  const std::vector<TWVetaUcSes> postings = {Posting(1, 518000, 0, big, 0), Posting(1, 518000, 0, 20, 0)};
  EXPECT_THROW((void)reports::accounting::Recapitulate(postings, {false, 5, 0}), core::RangeError);
  EXPECT_THROW((void)reports::accounting::BuildDetailRows(postings, {false, 5, 0}, {}, {}), core::RangeError);
  // No sum is needed to overflow here. Deductions under 21 print the absolute amount, and the
  // smallest 32-bit number has no positive counterpart in 32 bits.
  EXPECT_THROW((void)reports::accounting::BuildDetailRows({Posting(1, 518000, 0, std::numeric_limits<std::int32_t>::min(), 0)},
                                     {false, 21, 0}, {}, {}),
               core::RangeError);
  // Within range near the edge all is well.
  EXPECT_EQ(reports::accounting::Recapitulate({Posting(1, 518000, 0, big, 0), Posting(1, 518000, 0, 10, 0)}, {false, 5, 0}).debit_total,
            std::numeric_limits<std::int32_t>::max());
}

// ---- the reports by number over a company's posting files -----------------------

struct AccountingReportsStored {
  // Under program 255 the last number is the credit account and not an amount: {521000, 10, 1,
  // 30000, 331000} posts 30 000 to the debit of 521000 and the credit of 331000.
  std::int32_t account, kind, centre, debit, credit;
  const char* name;
};

class PostingReportRun : public testsupport::ReportCompanyTest {
 protected:
  // The base class goes first here and last in TearDown, so the report units are registered only
  // while the test company stands. They are cleared after each test so that none carries over to
  // the next.
  void SetUp() override {
    ReportCompanyTest::SetUp();
    reports::RegisterReportUnits();
  }
  void TearDown() override {
    reportengine::dispatch::ClearReportUnits();
    ReportCompanyTest::TearDown();
  }
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P125", p125));
    ASSERT_TRUE(p.SetItemByKey("P006", "Závod Sever"));
  }
  // The postings in the newer record layout: one account per record, the
  // amount on its side (a double entry under the program 255).
  void Write(int kind, const std::vector<AccountingReportsStored>& postings) {
    // The kind selects the file, 3 for deductions and 2 for wages. A second Write of the same kind
    // replaces the first, and the stream closes when the function returns, before a report can
    // read the file.
    std::ofstream out(base::StartParams().GetAccountingDataFilePath(kind), std::ios::binary | std::ios::trunc);
    for (const AccountingReportsStored& s : postings) {
      namespace ucses = payrolldata::ucses;
      payrolldata::TUcSesRawRecord r;
      // Marks the record as one of the newer layout, which decides how its account and amounts are
      // read.
      r.set(ucses::FORMAT, -1);
      r.set(ucses::UCET, s.account);
      r.set(ucses::DRUH, s.kind);
      r.set(ucses::NAKLS, s.centre);
      r.set(ucses::KCMD, s.debit);
      r.set(ucses::KCD, s.credit);
      r.set(ucses::NAZEV, s.name);
      out.write(reinterpret_cast<const char*>(r.Bytes().data()), static_cast<std::streamsize>(r.kSize));
    }
  }
  // The program used unless a test says otherwise. A test body runs after SetUp, so changing this
  // member there is not enough: the test must also set P125 in the company parameters.
  std::string p125 = "22";
};

// The lines that hold a text, over all pages.
std::vector<std::string> LinesWithAccountingReports(const std::vector<ReportPage>& pages, const std::string& text) {
  std::vector<std::string> found;
  for (const auto& page : pages)
    for (const auto& line : page)
      if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

TEST_F(PostingReportRun, DeductionsDetailThenRecapitulation) {
  Write(3, {{518000, 2, 1, 1200, 0, "Exekuce"},
            {331000, 2, 1, 0, -300, "Exekuce vratka"},
            {518000, 1, 1, 2500, 0, "Výživné"},
            {524000, 1, 2, 1500, 0, "Výživné"},
            {518000, 0, 0, 99, 0, "Bez druhu"}});
  int shown = 0;
  const auto pages = testsupport::RunReportPages(84, &shown);
  // One run of the report number shows two outputs, the detail and then the recapitulation;
  // pages.front() and pages.back() below rely on that order.
  EXPECT_EQ(shown, 2);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages.front(), "Zúčtování srážek za období 3/"));
  EXPECT_TRUE(PageHas(pages.front(), "Zkušební firma s.r.o."));
  EXPECT_TRUE(PageHas(pages.front(), "Závod Sever"));
  EXPECT_TRUE(PageHas(pages.front(), "Číslo a Název"));
  EXPECT_EQ(LinesWithAccountingReports(pages, "Bez druhu").size(), 0u);
  // Sorted by kind: the two of kind 1 with their footer, then kind 2,
  // whose negative credit keeps its sign and changes sides under 22.
  const auto footers = LinesWithAccountingReports(pages, "Celkem");
  ASSERT_GE(footers.size(), 3u) << ::testing::PrintToString(pages);
  // Kind 1 adds up to 2 500 + 1 500 = 4 000, and kind 2 to 1 200 - 300 = 900.
  EXPECT_NE(footers[0].find("4 000"), std::string::npos) << footers[0];
  EXPECT_NE(footers[1].find("900"), std::string::npos) << footers[1];
  const auto refund = LinesWithAccountingReports(pages, "Exekuce vratka");
  ASSERT_EQ(refund.size(), 1u);
  EXPECT_NE(refund[0].find("-300"), std::string::npos) << refund[0];
  EXPECT_LT(refund[0].find("331-000"), refund[0].find("-300"));
  // The refund was posted to the credit of 331000. Program 22 moves the account to the debit
  // column, and the empty credit side prints as "-".
  EXPECT_NE(refund[0].find("331-000   -"), std::string::npos) << refund[0];

  const auto& recap = pages.back();
  EXPECT_TRUE(PageHas(recap, "Rekapitulace zúčtování srážek za období 3/"));
  EXPECT_TRUE(PageHas(recap, "Kč Má Dáti"));
  EXPECT_TRUE(PageHas(recap, "Kontroloval:"));
  // Debit 518-000 of 3 700 with the posting of no kind, 524-000 of 1 500;
  // the credit of -300; the totals are the sums of the rows.
  const auto total = LinesWithAccountingReports({recap}, "Celkem");
  ASSERT_EQ(total.size(), 1u);
  // 1 200 + 2 500 + 1 500 + 99 = 5 299: the 99 of kind 0, absent from the detail, is part of the
  // recapitulation.
  EXPECT_NE(total[0].find("5 299"), std::string::npos) << total[0];
  EXPECT_NE(total[0].find("-300"), std::string::npos) << total[0];
}

TEST_F(PostingReportRun, WagesKeepTheFileOrderAndLeaveTheClearingAccountOut) {
  p125 = "255";
  // Re-made with the double-entry program.
  ASSERT_TRUE(params::CompanyParams().SetItemByKey("P125", p125));
  Write(2, {{521000, 10, 1, 30000, 331000, "Mzdy"},
            {524000, 20, 1, 10200, 336000, "Pojištění"},
            {521000, 10, 1, 5000, 331000, "Prémie"},
            {331000, 30, 1, 700, 230000, "Zúčtování"},
            {527000, 40, 1, 0, 379000, "Nula"}});
  int shown = 0;
  const auto pages = testsupport::RunReportPages(85, &shown);
  EXPECT_EQ(shown, 2);
  ASSERT_GE(pages.size(), 2u);
  EXPECT_TRUE(PageHas(pages.front(), "Zúčtování mezd za období 03/"));
  EXPECT_TRUE(PageHas(pages.front(), "Skupina a Název"));
  EXPECT_TRUE(LinesWithAccountingReports({pages.front()}, "230-000").empty());
  EXPECT_EQ(LinesWithAccountingReports(pages, "Nula").size(), 1u);  // amount 0 is a row here
  // Groups 10, 20, 10 again and 40: a footer for each run of the file.
  const auto footers = LinesWithAccountingReports({pages.front()}, "Celkem");
  // The clearing posting of kind 30 prints no row and so has no footer either. Kind 10 gets two,
  // since wages are not sorted and kind 20 stands between its postings.
  ASSERT_EQ(footers.size(), 4u) << ::testing::PrintToString(pages.front());
  EXPECT_NE(footers[0].find("30 000"), std::string::npos) << footers[0];
  EXPECT_NE(footers[1].find("10 200"), std::string::npos) << footers[1];
  EXPECT_NE(footers[2].find("5 000"), std::string::npos) << footers[2];
  const auto& recap = pages.back();
  EXPECT_TRUE(PageHas(recap, "Rekapitulace zúčtování mezd za období 03/"));
  const auto total = LinesWithAccountingReports({recap}, "Celkem");
  ASSERT_EQ(total.size(), 1u);
  // Both sides count the clearing posting.
  const auto first = total[0].find("45 900");
  ASSERT_NE(first, std::string::npos) << total[0];
  EXPECT_NE(total[0].find("45 900", first + 1), std::string::npos) << total[0];
}

// The detail's columns follow the receiving program: each layout builds
// (an anchor fault would leave only a message) and shows its headings.
TEST_F(PostingReportRun, DetailColumnsOfEachReceivingProgram) {
  struct Case {
    bool wages;
    const char* p125;
    const char* p325;
    std::vector<const char*> shown, hidden;
  };
  // The texts are matched as parts of a line, so "Střed" finds both "Střed." and "Středisko".
  // Program 255 is paired with p325 at 1 because the column sets hold Predkontace only then.
  const std::vector<Case> cases = {
      {false, "10", "0", {"Výkon", "Os.účet"}, {"Předkon."}},
      {false, "35", "0", {"Střed"}, {"Doklad"}},
      {false, "20", "0", {"Střed", "Doklad"}, {}},
      {false, "82", "1", {"Střed"}, {"Doklad"}},
      {false, "5", "0", {"Útvar", "Doklad"}, {}},
      {false, "255", "1", {"Předkon."}, {"Útvar"}},
      {false, "0", "1", {"Střed"}, {"Útvar"}},
      {true, "10", "0", {"Výkon", "Akce", "Fakt.m"}, {}},
      {true, "21", "0", {"Order"}, {}},
      {true, "31", "0", {"Výkon"}, {}},
      {true, "36", "0", {"Zakázka"}, {}},
      {true, "255", "1", {"Předkon."}, {}},
      {true, "82", "0", {"Střed"}, {"Doklad"}},
      {true, "5", "0", {"Doklad"}, {}},
  };
  // Written once for the whole loop: the cases differ only in the parameters, and each run reads
  // the same files again.
  Write(3, {{518000, 2, 1, 1200, 0, "Exekuce"}});
  Write(2, {{521000, 10, 1, 30000, 0, "Mzdy"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wages ? "wages " : "deductions ") + c.p125 + "/" + c.p325);
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P125", c.p125));
    // Both parameters are set in each round, so nothing remains of the case before.
    ASSERT_TRUE(params::CompanyParams().SetItemByKey("P325", c.p325));
    // The dialogs gather over the whole test; without clearing, a message from one case would be
    // counted against the next.
    dialogs->clear();
    int shown = 0;
    const auto pages = testsupport::RunReportPages(c.wages ? 85 : 84, &shown);
    EXPECT_EQ(shown, 2);
    // (The fixture holds no user session, which the job notes on its own.)
    for (const auto& m : dialogs->entries())
      if (m.message.text.find("Uživatele nelze") == std::string::npos)
        ADD_FAILURE() << m.message.caption << ": " << m.message.text;
    ASSERT_GE(pages.size(), 2u);
    const auto& detail = pages.front();
    EXPECT_TRUE(PageHas(detail, c.wages ? "Mzdy" : "Exekuce")) << ::testing::PrintToString(detail);
    for (const char* text : c.shown) EXPECT_TRUE(PageHas(detail, text)) << text << ::testing::PrintToString(detail);
    for (const char* text : c.hidden) EXPECT_FALSE(PageHas(detail, text)) << text << ::testing::PrintToString(detail);
  }
}

TEST_F(PostingReportRun, AnOverflowEndsTheRunWithTheDispatchersMessage) {
  // Both postings share kind and account, so the sum of the kind and the sum of the account each
  // go one past the limit, and the detail and the recapitulation fail separately.
  Write(3, {{518000, 2, 1, std::numeric_limits<std::int32_t>::max(), 0, "A"}, {518000, 2, 1, 1, 0, "B"}});
  int shown = 0;
  const auto pages = testsupport::RunReportPages(84, &shown);
  // Nothing is shown, not even a part: the range error comes before either output has pages.
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(pages.empty());
  std::vector<std::string> said;
  for (const auto& m : dialogs->entries()) said.push_back(m.message.text);
  ASSERT_EQ(said.size(), 2u) << ::testing::PrintToString(said);  // the detail and the recapitulation
  for (const auto& text : said) EXPECT_NE(text.find("Chyba při spuštění sestavy - Přetečení"), std::string::npos) << text;
}

TEST_F(PostingReportRun, NoPostingsGiveTheEmptyReportMessage) {
  // A posting of kind 0 alone leaves the detail without rows while the recapitulation still has
  // one, so exactly one of the two outputs appears, along with the message for the other.
  Write(3, {{518000, 0, 1, 100, 0, "Bez druhu"}});
  int shown = 0;
  (void)testsupport::RunReportPages(84, &shown);
  EXPECT_EQ(shown, 1);  // the recapitulation counts the posting of no kind
  bool empty_message = false;
  for (const auto& m : dialogs->entries())
    empty_message = empty_message || m.message.text.find("Pro sestavu nejsou data") != std::string::npos;
  EXPECT_TRUE(empty_message);
}

}  // namespace
