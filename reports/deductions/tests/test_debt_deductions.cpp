// Reports 49 and 179 run by their numbers over a company with deductions
// for two creditors, a trade-union section and a creditor above 20000:
// lines, kind and creditor footers and the report's totals on the rendered
// pages, the kinds left out or typed, the sort choice and sums that do not
// fit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payrolldata/deductions/DeductionSelection.h"
#include "reportengine/output/SestVystup.h"
#include "reports/deductions/U_S_Srz.h"
#include "reports/deductions/tests/deduction_run_fixture.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/outside_tool.h"

namespace {

using namespace pel;
using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;
using pel::testsupport::RunReportPages;
using pel::testsupport::deductions::Creditor;
using pel::testsupport::deductions::Deduction;
using DebtDeductionsLines = std::vector<std::vector<std::string>>;

// Runs the two debt reports over a small month of data and compares the rendered text with sums
// worked out by hand. Start loads creditors and deductions, then the parameters, the variant and
// the dialog answers are set, and Pages runs a report by its number and hands back its pages; the
// tests keep to that order. Documents and ExpectFooters pick the deductions and the footers out of
// those pages. The last test builds the job itself and reads its PDF back with outside tools.
const std::vector<Creditor> kDebtDeductionsCreditors = {
    {5, "BANKA", "Banka Praha"}, {9, "SPORIT", "Spořitelna"}, {10003, "ODB3", "Odbory tři"}};

// Creditor 5: kind 1 for 101, 102 and 103 (only 102 and 103 with arrears),
// kind 10 for 103; creditor 9: kind 1 for 104, kind 22 for 101. The
// trade-union section and creditor 20000 belong to other lists.
const std::vector<Deduction> kDeductions = {
    {101, 5, 1, 1000, 5000, 0, 20000, "DOK-A"}, {102, 5, 1, 700, 1400, 300, 10000, "DOK-B"},
    {103, 5, 10, 250, 0, 0, 4750, "DOK-C"},     {101, 9, 22, 60, 0, 0, 0, "DOK-D"},
    {104, 9, 1, 400, 800, 100, 3600, "DOK-E"},  {103, 10003, 30, 150, 0, 0, 0, "DOK-F"},
    {102, 20000, 5, 90, 0, 0, 0, "DOK-G"},      {103, 5, 1, 100, 0, 50, 0, "DOK-H"}};

class DebtDeductions : public testsupport::deductions::DeductionRun {
 protected:
  // The documents in the order printed.
  static std::vector<std::string> Documents(const std::vector<ReportPage>& pages) {
    std::vector<std::string> out;
    for (const std::string& line : AllLines(pages)) {
      // A mark is five bytes, DOK- and one letter, so a longer one would be cut and two of them
      // could look alike. Lines without a mark, such as headings and footers, are passed over.
      const auto at = line.find("DOK-");
      if (at != std::string::npos) out.push_back(line.substr(at, 5));
    }
    return out;
  }
  // Each line with the label holds its fragments, in the order given.
  static void ExpectFooters(const std::vector<ReportPage>& pages, const std::string& label, const DebtDeductionsLines& expected) {
    const std::vector<std::string> lines = LinesWith(pages, {label});
    // The counts have to match first, since the loop below indexes expected by the line's
    // position. A failed ASSERT leaves only this helper, so the calling test goes on to its next
    // check.
    ASSERT_EQ(lines.size(), expected.size()) << label;
    for (std::size_t i = 0; i < lines.size(); ++i)
      for (const std::string& f : expected[i]) EXPECT_NE(lines[i].find(f), std::string::npos) << lines[i] << " / " << f;
  }
};

TEST_F(DebtDeductions, GroupsByCreditorAndKindWithTheSumsOfThePrintedLines) {
  Start(kDebtDeductionsCreditors, kDeductions);
  ChooseSort(2);
  const std::vector<ReportPage> pages = Pages(49);
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  EXPECT_EQ(sort_lines, (std::vector<std::string>{"1 - Jméno", "2 - Osobní číslo", "3 - Útvar + Jméno",
                                                  "4 - Útvar + Osobní číslo"}));
  // Creditor, kind, personal number; creditors from 10000 never.
  EXPECT_EQ(Documents(pages), (std::vector<std::string>{"DOK-A", "DOK-B", "DOK-H", "DOK-C", "DOK-E", "DOK-D"}));
  EXPECT_TRUE(PageHas(pages[0], "Srážky ze mzdy zaměstnanců za období"));
  for (const char* heading : {"Útvar", "OsČís", "Jméno", "Čís.dokl.", "Splátka", "Nedopl.", "Zůstatek"})
    EXPECT_TRUE(PageHas(pages[0], heading)) << heading;
  EXPECT_EQ(LinesWith(pages, {"Věřitel", "BANKA", "Banka Praha"}).size(), 1u);
  // Kind 1 of creditor 5 adds DOK-A, DOK-B and DOK-H: 1000 + 700 + 100 = 1 800 deducted, 0 + 300 +
  // 50 = 350 in arrears, 20000 + 10000 + 0 = 30 000 left. The rows after it are 5/10, 9/1 and
  // 9/22.
  ExpectFooters(pages, "Celkem srážka",
                {{"1 800", "350", "30 000"}, {"250", "4 750"}, {"400", "100", "3 600"}, {"60"}});
  ExpectFooters(pages, "Součet za věř.", {{"2 050", "350", "34 750"}, {"460", "100", "3 600"}});
  // 2 050 + 460 = 2 510. DOK-F's 150 and DOK-G's 90, for creditors from 10000 up, would make it 2
  // 750 if they got in.
  ExpectFooters(pages, "CELKEM", {{"2 510", "450", "38 350"}});
  // The amounts paid so far are never summed.
  EXPECT_TRUE(LinesWith(pages, {"6 400"}).empty());
}

TEST_F(DebtDeductions, KindTwentyTwoIsLeftOutWhereTheCompanySaysAndTypedKindsChoose) {
  struct Case {
    const char* what;
    int variant;
    const char* p124;
    std::vector<std::optional<std::string>> typed;
    std::vector<std::string> documents;
    std::string total;  // of the deducted amounts
  };
  // Without DOK-D the total is 2 510 - 60 = 2 450. The list 01, 10 reaches the same sum by naming
  // its kinds: 1000 + 700 + 100 + 250 + 400.
  const Case cases[] = {
      {"all kinds", 0, "0", {}, {"DOK-A", "DOK-B", "DOK-H", "DOK-C", "DOK-E", "DOK-D"}, "2 510"},
      {"P124 86 leaves 22 out", 0, "86", {}, {"DOK-A", "DOK-B", "DOK-H", "DOK-C", "DOK-E"}, "2 450"},
      {"typed 22 prints it even so", 1, "86", {"22"}, {"DOK-D"}, "60"},
      {"typed -22", 1, "0", {"-22"}, {"DOK-A", "DOK-B", "DOK-H", "DOK-C", "DOK-E"}, "2 450"},
      {"typed 01, 10 after a wrong entry", 1, "0", {"1,x", " ,01, 10,"}, {"DOK-A", "DOK-B", "DOK-H", "DOK-C", "DOK-E"},
       "2 450"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(kDebtDeductionsCreditors, kDeductions);
    Set("P124", c.p124);
    Variant(c.variant);
    ChooseSort(1);
    // Answers are queued before Pages, which runs the dialogs, and are used in order: 1,x goes to
    // the first prompt, the corrected list to the one after it.
    for (const auto& t : c.typed) dialogs->queue_text(t);
    const std::vector<ReportPage> pages = Pages(49);
    ASSERT_FALSE(pages.empty()) << dialogs->texts();
    EXPECT_EQ(Documents(pages), c.documents);
    ExpectFooters(pages, "CELKEM", {{c.total}});
  }
}

TEST_F(DebtDeductions, EndsWithoutOutputWhenTheUserClosesADialogOrNothingPasses) {
  struct Case {
    const char* what;
    int sort;
    std::vector<std::optional<std::string>> typed;
    const char* message;
  };
  // A lone 0 ends the dialog like a cancel, while 0,5 is a valid list whose 0 blocks the 5 as
  // well. That run gets as far as looking for data and finds none, hence the different message.
  const Case cases[] = {
      {"sort closed", 0, {}, "Sestava nebude vytvořena - nebylo vybráno třídění"},
      {"kinds cancelled", 1, {std::nullopt}, "Nejsou vybrány žádné druhy srážek, sestava se nevytvoří."},
      {"zero typed", 1, {"0"}, "Nejsou vybrány žádné druhy srážek, sestava se nevytvoří."},
      {"0,5 passes nothing", 1, {"0,5"}, "Pro sestavu nejsou data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(kDebtDeductionsCreditors, kDeductions);
    Variant(1);
    ChooseSort(c.sort);
    for (const auto& t : c.typed) dialogs->queue_text(t);
    // Starts at -1 so that the 0 expected below must come from the run and is not the value it
    // began with.
    int shown = -1;
    EXPECT_TRUE(Pages(49, &shown).empty());
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(dialogs->saw(c.message)) << dialogs->texts();
  }
}

TEST_F(DebtDeductions, APagePerCreditorWhenTheOptionTableAsks) {
  // N leaves creditors 5 and 9 together on a single page; A puts creditor 9 on a second one.
  for (const auto& [flag, pages] : {std::pair{"N", 1u}, {"A", 2u}}) {
    SCOPED_TRACE(flag);
    Start(kDebtDeductionsCreditors, kDeductions);
    Set("PL105", flag);
    ChooseSort(2);
    const std::vector<ReportPage> out = Pages(49);
    ASSERT_EQ(out.size(), pages) << dialogs->texts();
    EXPECT_TRUE(PageHas(out.back(), "SPORIT"));
    EXPECT_TRUE(PageHas(out.back(), "CELKEM"));
  }
}

TEST_F(DebtDeductions, TheCostCentreByNameWhenTheCompanyAsks) {
  // Employee 101 belongs to centre 1 and 102 to centre 2. With P325 at 0 the fragment holds the
  // centre's number, the blanks before it and the personal number, so it checks the alignment too;
  // with 1 the name is looked for instead.
  for (const auto& [p325, first, second] :
       {std::tuple{"0", "         1  101", "         2  102"}, {"1", "Výroba", "Správa"}}) {
    SCOPED_TRACE(p325);
    Start(kDebtDeductionsCreditors, kDeductions);
    WriteCostCentres({{1, "Výroba"}, {2, "Správa"}});
    Set("P325", p325);
    ChooseSort(2);
    const std::vector<ReportPage> pages = Pages(49);
    EXPECT_EQ(LinesWith(pages, {first, "DOK-A"}).size(), 1u) << ::testing::PrintToString(pages);
    EXPECT_EQ(LinesWith(pages, {second, "DOK-B"}).size(), 1u);
  }
}

TEST_F(DebtDeductions, SumsBeyondThirtyTwoBitsEndTheRunInsteadOfWrapping) {
  // Either amount fits a signed 32-bit integer, which ends at 2 147 483 647, but both fall in
  // creditor 5's kind 1 and add up to 4 000 000 000.
  Start(kDebtDeductionsCreditors, {{101, 5, 1, 2'000'000'000, 0, 0, 0, "DOK-A"}, {102, 5, 1, 2'000'000'000, 0, 0, 0, "DOK-B"}});
  ChooseSort(2);
  int shown = -1;
  EXPECT_TRUE(Pages(49, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Chyba při spuštění sestavy")) << dialogs->texts();
  // A wrapped sum would read 4 000 000 000 - 4 294 967 296 = -294 967 296.
  EXPECT_FALSE(dialogs->saw("-294 967 296")) << dialogs->texts();
}

TEST_F(DebtDeductions, ArrearsListOnlyTheDeductionsNotDeductedInFull) {
  Start(kDebtDeductionsCreditors, kDeductions);
  ChooseSort(2);
  const std::vector<ReportPage> pages = Pages(179);
  ASSERT_FALSE(pages.empty()) << dialogs->texts();
  EXPECT_TRUE(PageHas(pages[0], "Nedoplatky srážek se zadanou sazbou za období"));
  EXPECT_TRUE(PageHas(pages[0], "Bylo splaceno"));
  // 101's deduction without arrears does not split creditor 5's kind 1.
  EXPECT_EQ(Documents(pages), (std::vector<std::string>{"DOK-B", "DOK-H", "DOK-E"}));
  // The middle amount is what was due: 700 deducted + 300 in arrears = 1 000.
  EXPECT_EQ(LinesWith(pages, {"DOK-B", "700", "1 000", "300"}).size(), 1u);
  // For creditor 5, 700 + 100 = 800 deducted and 1 000 + 150 = 1 150 due. Just one kind per
  // creditor has arrears here, so the creditor footers below repeat these numbers.
  ExpectFooters(pages, "Celkem srážka", {{"800", "1 150", "350"}, {"400", "500", "100"}});
  ExpectFooters(pages, "Součet za věř.", {{"800", "1 150", "350"}, {"400", "500", "100"}});
  ExpectFooters(pages, "CELKEM", {{"1 200", "1 650", "450"}});

  // Kind 22 with arrears, left out by the company's parameters: no line and
  // nothing in the sums, and creditor 9's kind 1 keeps its own group.
  for (const auto& [p124, documents, total] :
       {std::tuple{"0", std::vector<std::string>{"DOK-B", "DOK-H", "DOK-E", "DOK-X"}, "1 230"},
        {"86", std::vector<std::string>{"DOK-B", "DOK-H", "DOK-E"}, "1 200"}}) {
    SCOPED_TRACE(p124);
    std::vector<Deduction> with_22 = kDeductions;
    // Its 30 deducted shows in the total, 1 200 + 30 = 1 230, when kind 22 is let in. It goes into
    // a copy because kDeductions is const and shared by the tests.
    with_22.push_back({102, 9, 22, 30, 0, 70, 0, "DOK-X"});
    Start(kDebtDeductionsCreditors, with_22);
    Set("P124", p124);
    ChooseSort(2);
    const std::vector<ReportPage> again = Pages(179);
    EXPECT_EQ(Documents(again), documents);
    ExpectFooters(again, "CELKEM", {{total}});
  }
}

TEST_F(DebtDeductions, ThePrintedSheetsReadBackWithTheirHeadingsAndTotals) {
  Start(kDebtDeductionsCreditors, kDeductions);
  struct Case {
    bool arrears;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {false, {"Srážky ze mzdy zaměstnanců za období", "Uhrazeno", "Nedopl.", "Součet za věř.", "2 510",
               "38 350"}},
      {true, {"Nedoplatky srážek se zadanou sazbou za období", "Mělo být splaceno", "Nebylo splaceno",
              "1 650"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arrears);
    auto job = reports::deductions::TSrzKovraSes::Create(
        c.arrears ? reports::deductions::BuildDeductionArrearsLayout : reports::deductions::BuildDebtDeductionsLayout,
        2);
    job->SetOutputFile(run->data_dir() + "srazky.pts");
    job->GetFilter()->LoadDeductions(9, 0, 0, 255, payrolldata::deduction_codes::kBelow10000, true, 0, {}, -1);
    reports::deductions::PrepareDebtDeductionsJob(*job, c.arrears, false);
    const reportengine::TSestVystup* output = job->Execute(true);
    ASSERT_NE(output, nullptr) << dialogs->texts();
    std::string pdf;
    ASSERT_TRUE(output->WritePdf(pdf));
    const std::string file = run->data_dir() + "srazky.pdf";
    // The stream is a temporary, closed at the end of the statement, so the whole PDF is on disk
    // before qpdf opens it. Binary mode keeps line-end bytes inside the PDF from being translated.
    std::ofstream(file, std::ios::binary) << pdf;
    const auto check = testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    // The layout option keeps the words of a row together on one line, and the lone dash sends the
    // text to standard output, where the search below reads it.
    const auto text = testsupport::RunTool({"pdftotext", "-layout", file, "-"});
    for (const std::string& t : c.texts) EXPECT_NE(text.output.find(t), std::string::npos) << t << "\n" << text.output;
  }
}

}  // namespace
