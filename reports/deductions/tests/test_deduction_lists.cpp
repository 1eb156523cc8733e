// Reports 48, 50, 51 and 41 run by their numbers: the groups each forms
// from the month's deductions, their sums against the printed lines, the
// payees' accounts, the trade-union line and the fund variants.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "reports/deductions/U_S_SrO.h"
#include "reports/deductions/U_S_Srr.h"
#include "reports/deductions/FundDeductionReport.h"
#include "reports/deductions/tests/deduction_run_fixture.h"
#include "reports/frame/ReportSelection.h"
#include "payrolldata/deductions/tests/unlinked_deduction.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;
using pel::testsupport::RunReportPages;
using pel::testsupport::deductions::Creditor;
using pel::testsupport::deductions::Deduction;
using pel::testsupport::deductions::Payee;
using DeductionListsLines = std::vector<std::vector<std::string>>;

// Runs the employee deductions, the union dues, the recapitulation and the fund deductions, and
// compares their rendered lines with sums worked out by hand. A test loads its month with Start,
// sets parameters, a variant or answers where it needs them, and gets the text from Pages;
// Documents gives the order of the deductions and ExpectLines checks the lines under a label.
// Smaller tests call the sort, account and variant functions directly, so a wrong mapping shows
// without a whole report.
const std::vector<Creditor> kDeductionListsCreditors = {{5, "BANKA", "Banka Praha"}, {6, "FOND", "Fond"},
                                          {9, "SPORIT", "Spořitelna"}, {10001, "ODB1", "Odbory jedna"},
                                          {10002, "ODB2", "Odbory dvě"}, {10003, "ODB3", "Odbory tři"},
                                          {10007, "ODB7", "Odbory sedm"}};

class DeductionLists : public testsupport::deductions::DeductionRun {
 protected:
  // The employee selector is set through a free function, so one left by a test would stay in
  // place for those after it; it is emptied here. The base call has to stay, as this override
  // replaces the base's own resetting.
  void ResetHooks() override {
    DeductionRun::ResetHooks();
    (void)pel::reports::SetReportEmployeeSelector({});
  }
  static std::vector<std::string> Documents(const std::vector<ReportPage>& pages) {
    std::vector<std::string> out;
    for (const std::string& line : AllLines(pages)) {
      const auto at = line.find("DOK-");
      if (at != std::string::npos) out.push_back(line.substr(at, 5));
    }
    return out;
  }
  static void ExpectLines(const std::vector<ReportPage>& pages, const std::string& label, const DeductionListsLines& expected) {
    const std::vector<std::string> lines = LinesWith(pages, {label});
    ASSERT_EQ(lines.size(), expected.size()) << label << ::testing::PrintToString(pages);
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (const std::string& f : expected[i]) EXPECT_NE(lines[i].find(f), std::string::npos) << lines[i] << " / " << f;
  }
};

// ---- report 48 ----------------------------------------------------------------------

const std::vector<Deduction> kEmployeeDeductions = {
    {101, 5, 1, 1000, 5000, 0, 20000, "DOK-A", 500}, {101, 9, 3, 200, 0, 20, 800, "DOK-B", 600},
    {102, 5, 1, 700, 1400, 300, 10000, "DOK-C", 700}, {103, 9, 1, 400, 0, 0, 0, "DOK-D", 0},
    {104, 10003, 30, 150, 0, 0, 0, "DOK-U", 0}};
const std::vector<Payee> kPayees = {{500, "19", "123456789", 100}, {600, "", "2345", 300}};

TEST(DeductionListSorts, OptionCodesChooseTheSortAndUnknownCodesStillSort) {
  struct Case {
    int code, cost_centre_sort, union_employees, union_deductions;
  };
  // Codes 1 and 11 choose the same sort, and so do 2 and 12. An unknown code such as 5 gives 0 for
  // the cost-centre list but falls back to the sorts of code 1, 2 and 9, for the union list.
  for (const Case& c : {Case{1, 8, 2, 9}, Case{11, 8, 2, 9}, Case{2, 6, 7, 7}, Case{12, 6, 7, 7}, Case{0, 0, 2, 9},
                        Case{5, 0, 2, 9}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(reports::deductions::SrOSortOfOptionCode(c.code), c.cost_centre_sort);
    EXPECT_EQ(reports::deductions::SrrSortOfOptionCode(c.code).employees, c.union_employees);
    EXPECT_EQ(reports::deductions::SrrSortOfOptionCode(c.code).deductions, c.union_deductions);
  }
}

TEST_F(DeductionLists, EmployeeDeductionsByCostCentreWithAccountsAndSums) {
  for (int number : {48, 184}) {
    SCOPED_TRACE(number);
    Start(kDeductionListsCreditors, kEmployeeDeductions, kPayees);
    Set("PT105", "1");
    const std::vector<ReportPage> pages = Pages(number);
    ASSERT_FALSE(pages.empty()) << dialogs->texts();
    EXPECT_TRUE(dialogs->saw("Chcete součtovat za zaměstnance"));
    EXPECT_TRUE(PageHas(pages[0], "Srážky ze mzdy na úhradu dluhu zaměstnance za období"));
    // Cost centre, personal number, kind; the union section never.
    EXPECT_EQ(Documents(pages), (std::vector<std::string>{"DOK-A", "DOK-B", "DOK-D", "DOK-C"}));
    // The account column is narrower than the text on the text pages.
    EXPECT_EQ(LinesWith(pages, {"DOK-A", "23456789 / 0100"}).size(), 1u);
    EXPECT_EQ(LinesWith(pages, {"DOK-B", " 2345 / 0300"}).size(), 1u);
    // An unknown payee and none at all leave the account empty.
    for (const char* document : {"DOK-C", "DOK-D"}) {
      // DOK-C names payee 700, which kPayees does not hold, and DOK-D names payee 0.
      const auto lines = LinesWith(pages, {document});
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].find(" / "), std::string::npos) << lines[0];
    }
    // Employee 101 has DOK-A and DOK-B: 1000 + 200 = 1 200 deducted, 0 + 20 = 20 in arrears, 20000
    // + 800 = 20 800 left. 103 comes before 102 because the cost centre leads the sort: 101 and
    // 103 are in centre 1, 102 in centre 2.
    ExpectLines(pages, "Součet za zaměstnance",
                {{"1 200", "20", "20 800"}, {"400", "0", "0"}, {"700", "300", "10 000"}});
    ExpectLines(pages, "Součet za útvar", {{"1 600", "20", "20 800"}, {"700", "300", "10 000"}});
    // 1 600 + 700 = 2 300. DOK-U's 150, for a union section, would make it 2 450.
    ExpectLines(pages, "Organizace celkem", {{"2 300", "320", "30 800"}});
  }
}

TEST_F(DeductionLists, ThePayeesAccountWithItsPrefixAndFourDigitBankCode) {
  payrolldata::TExtObjectListBankPrik payers;
  struct Case {
    const char *prefix, *account;
    std::uint16_t bank;
    const char* text;
  };
  // The bank code is padded to four digits, 100 to 0100, and the hyphen is printed only with a
  // prefix. Without an account number the text is empty even where a prefix and a bank code are
  // set.
  const Case cases[] = {{"19", "123456789", 100, "19-123456789 / 0100"},
                        {"", "2345", 300, "2345 / 0300"},
                        {"", "2345", 1234, "2345 / 1234"},
                        {"19", "", 100, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    payrolldata::Type_BankPrij_obj payee(&payers);
    payee.SetPrefix(c.prefix);
    payee.SetAccount(c.account);
    payee.SetBankCode(c.bank);
    auto d = pel::payrolldata::deduction_test::UnlinkedDeduction();
    // The deduction is given the address of a local. payee is declared before d and so destroyed
    // after it, which keeps the pointer valid to the end of the pass.
    d->SetPayee(&payee);
    EXPECT_EQ(reports::deductions::PayeeAccountText(*d), c.text);
  }
  EXPECT_EQ(reports::deductions::PayeeAccountText(*pel::payrolldata::deduction_test::UnlinkedDeduction()), "");
}

TEST_F(DeductionLists, EmployeeDeductionsInTheLoadersOrderRepeatACostCentre) {
  Start(kDeductionListsCreditors, kEmployeeDeductions, kPayees);
  // Has to be queued before the run that asks the question. After No there are no employee
  // footers, but the employee headings are still printed.
  dialogs->queue_answer(::platform::Answer::No);
  const std::vector<ReportPage> pages = Pages(48);
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  // Creditor and kind: centre 1, 2, then 1 again with its own sums.
  EXPECT_EQ(Documents(pages), (std::vector<std::string>{"DOK-A", "DOK-C", "DOK-D", "DOK-B"}));
  EXPECT_TRUE(LinesWith(pages, {"Součet za zaměstnance"}).empty());
  // 101 after 103 heads an employee group of its own again.
  std::vector<std::string> employees;
  for (const std::string& line : AllLines(pages))
    if (line == "101" || line == "102" || line == "103") employees.push_back(line);
  EXPECT_EQ(employees, (std::vector<std::string>{"101", "102", "103", "101"}));
  // The second group of centre 1 holds DOK-D and DOK-B, 400 + 200 = 600 and 0 + 20 = 20, and does
  // not carry on from the first group's 1 000. The grand total below equals that of the sorted
  // list, since a new order moves no amounts.
  ExpectLines(pages, "Součet za útvar", {{"1 000", "0", "20 000"}, {"700", "300", "10 000"}, {"600", "20", "800"}});
  ExpectLines(pages, "Organizace celkem", {{"2 300", "320", "30 800"}});
}

TEST_F(DeductionLists, EmployeeDeductionsEndQuietlyWhenTheSelectionIsLeft) {
  Start(kDeductionListsCreditors, kEmployeeDeductions, kPayees);
  (void)reports::SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string& key, int&) {
    EXPECT_EQ(key, "S40T");
    // False means that the user left the selection; the run then has to end before the question
    // about sums is asked.
    return false;
  });
  int shown = -1;
  EXPECT_TRUE(Pages(48, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_FALSE(dialogs->saw("Chcete součtovat")) << dialogs->texts();
}

// ---- report 50 ----------------------------------------------------------------------

const std::vector<Deduction> kUnionDeductions = {
    {101, 10003, 30, 150, 0, 10, 15000, "DOK-1"}, {102, 10007, 30, 200, 0, 0, 20000, "DOK-2"},
    {103, 10003, 30, 120, 0, 5, 12000, "DOK-3"},  {104, 5, 1, 999, 0, 0, 0, "DOK-4"},
    {104, 20000, 5, 888, 0, 0, 0, "DOK-5"}};

TEST_F(DeductionLists, UnionDuesBySectionEvenWithAnUnknownOptionCode) {
  // 5 is the unknown code; sections and sums have to come out the same as for 1 and 2.
  for (const char* code : {"1", "2", "5"}) {
    SCOPED_TRACE(code);
    Start(kDeductionListsCreditors, kUnionDeductions);
    Set("PT105", code);
    const std::vector<ReportPage> pages = Pages(50);
    ASSERT_FALSE(pages.empty()) << dialogs->texts();
    EXPECT_TRUE(PageHas(pages[0], "Srážky ze mzdy - příspěvky odborům za období"));
    ExpectLines(pages, "Odborový úsek ", {{"10003"}, {"10007"}});
    // Section 10003 adds DOK-1 and DOK-3, 150 + 120 = 270 and 10 + 5 = 15, although a deduction
    // for section 10007 lies between them in the data.
    ExpectLines(pages, "Součet za odborový", {{"270", "15"}, {"200", "0"}});
    ExpectLines(pages, "CELKEM", {{"470", "15"}});
    // Neither creditors below 10000 nor from 20000.
    EXPECT_TRUE(LinesWith(pages, {"999"}).empty());
    EXPECT_TRUE(LinesWith(pages, {"888"}).empty());
  }
}

// ---- report 51 ----------------------------------------------------------------------

TEST_F(DeductionLists, RecapitulationPutsTheFundKindsApartAndAllSectionsOnOneLine) {
  // Kinds 24, 74 and 15 belong to M89, M88 and M87: their balances go to those columns instead of
  // the common one, while their deducted amounts are still added to the first column.
  Start(kDeductionListsCreditors, {{101, 5, 1, 1000, 0, 0, 20000, "DOK-1"},
                     {102, 5, 24, 300, 0, 0, 5000, "DOK-2"},
                     {103, 9, 15, 200, 0, 0, 1000, "DOK-3"},
                     {104, 9, 74, 100, 0, 0, 700, "DOK-4"},
                     {101, 10001, 30, 150, 0, 10, 0, "DOK-5"},
                     {102, 10002, 30, 120, 0, 0, 0, "DOK-6"},
                     {103, 20000, 5, 90, 0, 0, 0, "DOK-7"}});
  const std::vector<ReportPage> pages = Pages(51);
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "srážek ze mzdy na úhradu dluhu zaměstnance"));
  // Splátka, Nedoplatek, Zůstatek, M89, M88, M87, Počet.
  const std::vector<std::string> lines = AllLines(pages);
  std::vector<std::string> creditors;
  for (const std::string& line : lines) {
    // The keys are looked for in the first twenty bytes alone, so an amount further right cannot
    // pass for a creditor number. Lines with Věřitel are headings and are dropped. A row matching
    // two keys would be taken twice and break the count of four below.
    const std::string trimmed = line.substr(0, 20);
    for (const char* key : {"     5", "     9", "Odbory", "CELKEM"})
      if (trimmed.find(key) != std::string::npos && line.find("Věřitel") == std::string::npos) creditors.push_back(line);
  }
  ASSERT_EQ(creditors.size(), 4u) << testing::PrintToString(lines);
  const auto expect_row = [](const std::string& line, const std::vector<std::string>& values) {
    std::vector<std::string> words;
    std::string text = line;
    // The columns are wide enough that the grouped numbers keep one blank.
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
      // A column ends at two blanks in a row or at a blank that closes the line, so the single
      // blank in 1 300 does not split it. The loop goes one step past the text to push the last
      // word, and the size is tested first so that text[i] is not read there.
      const bool gap = i == text.size() || (text[i] == ' ' && (i + 1 >= text.size() || text[i + 1] == ' '));
      if (gap) {
        if (!word.empty()) words.push_back(word);
        word.clear();
        while (i + 1 < text.size() && text[i + 1] == ' ') ++i;
      } else {
        word += text[i];
      }
    }
    EXPECT_EQ(words, values) << line;
  };
  // 1000 + 300 = 1 300 deducted. DOK-1 leaves 20 000 in the common balance and DOK-2, of kind 24,
  // leaves 5 000 under M89; the closing 2 counts the deductions.
  expect_row(creditors[0], {"5", "1 300", "0", "20 000", "5 000", "0", "0", "2"});
  expect_row(creditors[1], {"9", "300", "0", "0", "0", "700", "1 000", "2"});
  expect_row(creditors[2], {"Odbory", "270", "10", "0", "0", "0", "0", "2"});
  // 1 300 + 300 + 270 = 1 870 over 6 deductions. DOK-7, for creditor 20000, would make it 1 960
  // over 7.
  expect_row(creditors[3], {"CELKEM", "1 870", "10", "20 000", "5 000", "700", "1 000", "6"});

  // Union sections alone: the one line holds all of them, the first too.
  Start(kDeductionListsCreditors, {{101, 10001, 30, 150, 0, 10, 0, "DOK-5"},
                     {102, 10002, 30, 120, 0, 0, 0, "DOK-6"},
                     {103, 10007, 30, 80, 0, 0, 0, "DOK-8"}});
  const std::vector<ReportPage> unions = Pages(51);
  ASSERT_FALSE(unions.empty()) << dialogs->texts();
  const std::vector<std::string> odbory = LinesWith(unions, {"Odbory"});
  ASSERT_EQ(odbory.size(), 1u);
  expect_row(odbory[0], {"Odbory", "350", "10", "0", "0", "0", "0", "3"});
}

// ---- report 41 ----------------------------------------------------------------------

TEST(FundDeductionVariants, EachVariantItsKindTitleAndHeading) {
  struct Case {
    int variant, kind;
    const char *template_title, *heading, *progress;
  };
  // Variants 0 and 7 are unknown and get kind 0, the title of variant 1 and an empty heading,
  // without an error.
  const Case cases[] = {
      {1, 24, "Srážky - penzijní připojištění", "M[89]", "Penzijní pojištění"},
      {2, 74, "Srážky - doplňkové penzijní pojištění", "M[88]", "Doplňkové penzijní pojištění"},
      {3, 15, "Srážky - doplňkové životní pojištění", "M[87]", "Doplňkové životní pojištění"},
      {4, 17, "Srážky - DIP(dlouhodobý investiční produkt)", "M[85]", "DIP(dlouhodobý investiční produkt)"},
      {5, 75, "Srážky - penzijní pojištění", "M[84]", "Penzijní pojištění"},
      {6, 76, "Srážky - Pojištění dlouhodobé péče", "M[99]", "Pojištění dlouhodobé péče"},
      {0, 0, "Srážky - penzijní připojištění", "", ""},
      {7, 0, "Srážky - penzijní připojištění", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    const reports::deductions::TFundVariant v = reports::deductions::FundVariant(c.variant);
    EXPECT_EQ(v.kind, c.kind);
    EXPECT_EQ(v.template_title, c.template_title);
    EXPECT_EQ(v.heading, c.heading);
    EXPECT_EQ(v.progress, c.progress);
  }
  // One more than a byte can hold: this is refused with an exception, unlike the merely unknown 7.
  EXPECT_THROW((void)reports::deductions::FundVariant(256), core::RangeError);
}

const std::vector<Deduction> kFundDeductions = {
    {101, 5, 15, 500, 0, 0, 300, "DOK-1"}, {102, 6, 15, 200, 0, 0, 100, "DOK-2"},
    {103, 5, 24, 900, 0, 0, 400, "DOK-3"}, {104, 5, 1, 999, 0, 0, 0, "DOK-4"}};

TEST_F(DeductionLists, FundDeductionsOfTheVariantsKindByCreditor) {
  Start(kDeductionListsCreditors, kFundDeductions);
  Variant(3);
  const std::vector<ReportPage> pages = Pages(41);
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "Seznam zaměstnanců - životní pojištění za období"));
  EXPECT_TRUE(PageHas(pages[0], "M[87]"));
  EXPECT_EQ(Documents(pages), (std::vector<std::string>{"DOK-1", "DOK-2"}));
  // The last amount is the sum of the two before it, 500 + 300 = 800. Variant 3 asks for kind 15,
  // so DOK-3 of kind 24 and DOK-4 of kind 1 stay out.
  EXPECT_EQ(LinesWith(pages, {"DOK-1", "500", "300", "800"}).size(), 1u);
  // Two creditors, even of the same kind of fund, are two groups.
  ExpectLines(pages, "Součet za věřitele", {{"500", "300", "800"}, {"200", "100", "300"}});
  ExpectLines(pages, "CELKEM", {{"700", "400", "1 100"}});
}

TEST_F(DeductionLists, FundDeductionsOfAnotherVariantEndWithoutData) {
  // 7 maps to kind 0, which no deduction here has, so the run ends for lack of data. 300 does not
  // fit a byte and ends as a failed run instead.
  for (int variant : {7, 300}) {
    SCOPED_TRACE(variant);
    Start(kDeductionListsCreditors, kFundDeductions);
    Variant(variant);
    int shown = -1;
    EXPECT_TRUE(Pages(41, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(dialogs->saw(variant == 7 ? "Pro sestavu nejsou data" : "Chyba při spuštění sestavy"))
        << dialogs->texts();
  }
}

}  // namespace
