// Report 80: the period from last December to November (or the month of an
// end or a start), the amount in figures and in words, the variants' load
// filter, and the confirmation printed by number.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/cash/AmountInWords.h"
#include "reports/childunion/U_S_ROH.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::reports::childunion::PROHTTableIndexFilter;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

// Checks the trade union confirmation first through the keys of a filled view, then as a printed
// PDF, and at last through the report's number. The tests on this fixture fill a
// PROHTTableIndexFilter with wage sheets and master fields, set the processed period and read
// texts back with Key. TradeUnionConfirmationByNumber instead writes a company to disk, where the
// master records must point to wage records written before, and drives the run by the action
// parameter and the employee selector, both of which are state shared beyond one test.
class TradeUnionConfirmation : public pel::testsupport::recap::RecapPeriod {};

// 100 a month paid from January to December.
std::vector<Value> MonthlyContributions() {
  std::vector<Value> sheet;
  // The amount grows with the month, from 100 in January to 1200 in December, so a total shows
  // which months it holds: 1500 is January to May, and letting December into 6600 would give 7800.
  for (int m = 1; m <= 12; ++m) sheet.push_back({"S_PrispOdborum", 100 * m, m});
  return sheet;
}

// Reads one key as text and drops the numeric value. A refused key fails the test through EXPECT,
// which does not stop it, so the caller still gets a string, empty if nothing was written to it.
std::string Key(PROHTTableIndexFilter& view, int row, const char* key) {
  std::string text;
  double value = 0;
  EXPECT_TRUE(view.GetRowItemByKey(row, key, -1, value, text));
  return text;
}

TEST_F(TradeUnionConfirmation, PeriodFromLastDecemberAndTheSumOfItsMonths) {
  struct Case {
    int month, year;
    // Pairs of a master field and its text. In these rows Y3abc carries the start of employment
    // and Y10abc its end; a row without either gets the full period from last December.
    std::vector<std::pair<std::string, std::string>> master;
    const char* expected;
  };
  // Contributions 100 x month: January to May 1500, to November 6600.
  const Case cases[] = {
      {5, 2024, {{"Y3abc", "01.02.2015"}}, "12/2023 až 5/2024 částku 1500,- Kč"},
      // Month 12 and the annual processing count January to November only.
      {12, 2024, {{"Y3abc", "01.02.2015"}}, "12/2023 až 11/2024 částku 6600,- Kč"},
      {13, 2024, {{"Y3abc", "01.02.2015"}}, "12/2023 až 11/2024 částku 6600,- Kč"},
      // The day before the end lies in March.
      {6, 2024, {{"Y3abc", "01.02.2015"}, {"Y10abc", "01.04.2024"}}, "12/2023 až 3/2024 částku 2100,- Kč"},
      // An end on the first of the month is the month before it.
      {6, 2024, {{"Y3abc", "01.02.2015"}, {"Y10abc", "02.03.2024"}}, "12/2023 až 3/2024 částku 2100,- Kč"},
      // An end after the processed month changes nothing.
      {6, 2024, {{"Y3abc", "01.02.2015"}, {"Y10abc", "01.10.2024"}}, "12/2023 až 6/2024 částku 2100,- Kč"},
      {6, 2024, {{"Y3abc", "15.03.2024"}}, "3/2024 až 6/2024 částku 2100,- Kč"},
      {6, 2024, {{"Y3abc", "15.12.2023"}}, "12/2023 až 6/2024 částku 2100,- Kč"},
      {6, 2024, {{"Y3abc", "15.11.2023"}}, "12/2023 až 6/2024 částku 2100,- Kč"},
      {6, 2024, {}, "12/2023 až 6/2024 částku 2100,- Kč"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A new view for each row keeps the employee and period of the previous row out of the result.
    PROHTTableIndexFilter view;
    Fill(view, {{1, MonthlyContributions(), c.master}});
    // The period has to be set before the key is read. In the rows for June the sum follows this
    // month and not the dates printed: 100 + 200 + ... + 600 = 2100, also where the text starts or
    // ends in March.
    view.SetProcessedPeriod(c.month, c.year);
    EXPECT_EQ(Key(view, 0, "_Datum"), c.expected);
  }
}

TEST_F(TradeUnionConfirmation, AmountInWordsAndZeroForAMemberWithoutContributions) {
  PROHTTableIndexFilter view;
  // Month 12 sums January to November, so 700 + 500 = 1200 is expected. The 999 of December is
  // there to be left out; counted in, it would give 2199. The second employee has an empty sheet.
  Fill(view, {{1, {{"S_PrispOdborum", 700, 1}, {"S_PrispOdborum", 500, 2}, {"S_PrispOdborum", 999, 12}}, {}},
              {1, {}, {}}});
  view.SetProcessedPeriod(12, 2024);
  EXPECT_EQ(Key(view, 0, "_Slovy"), "slovy:  " + pel::reports::AmountInWords(1200));
  // The words are spelled out once, so that a change inside AmountInWords shows here; the line
  // above would follow such a change unnoticed.
  EXPECT_EQ(Key(view, 0, "_Slovy"), "slovy:  jedentisícdvěstě");
  // An empty sheet gives a zero amount with the usual period, not an empty text.
  EXPECT_EQ(Key(view, 1, "_Datum"), "12/2023 až 11/2024 částku 0,- Kč");
  EXPECT_EQ(Key(view, 1, "_Slovy"), "slovy:  " + pel::reports::AmountInWords(0));
  // Other keys are the employee's own.
  EXPECT_EQ(Key(view, 0, "JmenoTituly"), view.EOLKmen->RecordAt(0)->FullNameWithTitles(false));
}

TEST_F(TradeUnionConfirmation, ThePrintedConfirmationReadsBack) {
  PROHTTableIndexFilter view;
  Fill(view, {{1, {{"S_PrispOdborum", 700, 1}, {"S_PrispOdborum", 500, 2}}, {{"Y2abc", "17.05.1984"}}}});
  view.SetProcessedPeriod(3, 2026);
  // The job works over the view, which is declared first and is therefore destroyed after the job.
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(
      pel::reports::childunion::BuildTradeUnitConfirmationLayout, view);
  job->SetOutputFile(period.data_dir() + "odbory.pts");
  pel::reports::childunion::PrepareTradeUnitConfirmationJob(*job);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "odbory.pdf";
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before qpdf opens it. Binary mode keeps line ends from being translated inside the PDF.
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The final dash sends the text to standard output, where RunTool picks it up.
  const std::string printed = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  // The literals are wrapped in std::string because one element is a concatenated string and a
  // braced list in a range for needs a single type. The words are searched with one space after
  // the colon, although the key itself returns two.
  for (const std::string& text :
       {std::string("Potvrzení odborové organizace"), std::string("jako odpočtu ze základu daně"),
        std::string("Zaměstnanec 1"), std::string("17.05.1984"), std::string("12/2025 až 3/2026 částku 1200,- Kč"),
        "slovy: " + pel::reports::AmountInWords(1200), std::string("Potvrzení se vydává podle §381 odst.1 písm. j)")})
    EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
}

TEST_F(TradeUnionConfirmation, VariantsChooseTheEmployeesWithAWageList) {
  PROHTTableIndexFilter view;
  Fill(view, {{1, {}, {}}, {1, {}, {{"Y3j", "1"}}}, {1, {}, {}}});
  auto& list = *view.EOLKmen;
  // A nonzero value here counts as having a wage list. The field is set directly, so no wage file
  // is needed for the filter.
  list.RecordAt(0)->m().set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, 1);
  list.RecordAt(1)->m().set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, 2);
  // The third has no wage list.
  list.RecordAt(2)->m().set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, 0);
  using pel::reports::childunion::IsTradeUnitEmployee;
  // Variant 1 takes the first employee only, variant 2 adds the one marked by Y3j, and the values
  // on either side, 0 and 3, take nobody.
  const struct {
    int variant;
    bool first, concurrent, without_list;
  } cases[] = {{1, true, false, false}, {2, true, true, false}, {0, false, false, false}, {3, false, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    EXPECT_EQ(IsTradeUnitEmployee(*list.RecordAt(0), c.variant), c.first);
    EXPECT_EQ(IsTradeUnitEmployee(*list.RecordAt(1), c.variant), c.concurrent);
    EXPECT_EQ(IsTradeUnitEmployee(*list.RecordAt(2), c.variant), c.without_list);
  }
  // The master-list loader's marker leaves the record out of variant 1.
  (void)list.RecordAt(0)->SetLoadMarker(1);
  EXPECT_FALSE(IsTradeUnitEmployee(*list.RecordAt(0), 1));
  // The same marker does not matter to variant 2.
  EXPECT_TRUE(IsTradeUnitEmployee(*list.RecordAt(0), 2));
}

// The report by number in May 2026 over two employees, their wage sheets
// and the selection list of variant 2.
class TradeUnionConfirmationByNumber : public pel::testsupport::ReportRunTest {
 protected:
  // Puts an empty selector back. The one installed by a test below captures that test's locals by
  // reference and must not be called after they are gone.
  void ResetHooks() override { (void)pel::reports::SetReportEmployeeSelector({}); }
  // Builds the data on disk in the order in which the parts depend on each other: company, wage
  // records, links from the master file, report registration. It returns void because the ASSERT
  // macros inside need that; they leave this function, not the test.
  void Start() {
    pel::samples::RunOptions options;
    options.month = 5;
    run = std::make_unique<pel::samples::RunFixture>(options);
    auto a = pel::testsupport::NumberedEmployee(101);
    a.surname = "Novak";
    a.first_name = "Jan";
    a.start_year = 2010;
    auto b = pel::testsupport::NumberedEmployee(102);
    b.surname = "Dvorak";
    b.first_name = "Petr";
    // A start on 10 March of the processed year makes this employee's period open at 3/2026, while
    // the start in 2010 leaves the other at 12/2025.
    b.start_day = 10;
    b.start_month = 3;
    b.start_year = 2026;
    WriteCompany(*run, {a, b});
    {
      // The inner block ends the scope of the stream before the master file is opened for editing.
      auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (int i = 0; i < 2; ++i) {
        pel::payrolldata::TWageListDRecord r{};
        pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, 101 + i);
        // Five equal months: 120 each for employee 101 gives 600, and 240 each for 102 gives 1200.
        // The different totals show whose sheet a page used.
        for (int m = 1; m <= 5; ++m)
          pel::testsupport::recap::PutValue(r, {"S_PrispOdborum", (i + 1) * 120, m});
        ASSERT_TRUE(s->WriteRecord(r, i + 1));
      }
    }
    // Opening for both reading and writing without truncation keeps the records that WriteCompany
    // stored.
    std::fstream kmen(pel::base::StartParams().GetMasterFilePath(), std::ios::in | std::ios::out | std::ios::binary);
    for (int r = 1; r <= 2; ++r)
      pel::master::testing::EditStoredMasterRecord(kmen, r, [r](pel::master::StoredFieldBytes& m) {
        // Record r of the master file points to wage record r, matching the position i + 1 used
        // when writing above. Left at zero, the employee would count as having no wage list and be
        // skipped.
        m.set_i32(pel::master::kmen::MZLPOSPRVNINENULMES, r);
      });
    ASSERT_TRUE(kmen.good());
    kmen.close();
    pel::reports::RegisterReportUnits();
  }
  std::unique_ptr<pel::samples::RunFixture> run;
};

TEST_F(TradeUnionConfirmationByNumber, EveryEmployeeOnAPageOfHisOwnWithPeriodAndWords) {
  Start();
  pel::base::StartParams().SetActionParameter(1);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(80, &shown);
  EXPECT_EQ(shown, 1);
  // The size is asserted, not just expected, because the pages are indexed below.
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  using pel::testsupport::PageHas;
  for (const auto& page : pages) {
    for (const char* text : {"Potvrzení odborové organizace", "zaplatil(a) v roce 2026 na příspěvcích",
                             "Základní ( místní ) odborová organizace", "Datum, podpis a razítko organizace"})
      EXPECT_TRUE(PageHas(page, text)) << text << "\n" << ::testing::PrintToString(page);
  }
  EXPECT_TRUE(PageHas(pages[0], "12/2025 až 5/2026 částku 600,- Kč")) << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[0], "slovy:  " + pel::reports::AmountInWords(600)));
  // The period opens in March, yet the amount holds all five months of the sheet, 5 x 240 = 1200.
  EXPECT_TRUE(PageHas(pages[1], "3/2026 až 5/2026 částku 1200,- Kč")) << ::testing::PrintToString(pages[1]);
  EXPECT_TRUE(PageHas(pages[1], "slovy:  " + pel::reports::AmountInWords(1200)));
  // A message raised during the run fails the test and shows its text.
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
}

TEST_F(TradeUnionConfirmationByNumber, SelectionListOfVariantTwoAndNothingWhenCancelled) {
  Start();
  pel::base::StartParams().SetActionParameter(2);
  std::string key;
  bool cancel = true;
  (void)pel::reports::SetReportEmployeeSelector(
      [&](pel::tableview::TExtTableIndexFilter& v, const std::string& selection_key, int& list) {
        // The key is stored before the cancel check, so it can be verified even for the run that
        // prints nothing.
        key = selection_key;
        if (cancel) return false;
        // On success the selector hands back the index of a filtered list holding employee 102
        // alone. An item of another type gives a null cast and is left out.
        list = v.EOLKmen->CreateFilteredIndexListOf(
            [](pel::core::TObject* item, int) {
              auto* e = dynamic_cast<pel::master::Type_Kmen_obj*>(item);
              return e && e->EmployeeId() == 102;
            },
            -1);
        return true;
      });
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(80, &shown).empty());
  EXPECT_EQ(key, "S36T");
  EXPECT_EQ(shown, 0);
  cancel = false;
  const auto pages = pel::testsupport::RunReportPages(80, &shown);
  // One page instead of two shows that the selected list, not the whole file, was printed.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "3/2026 až 5/2026 částku 1200,- Kč"));
  for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
  // The start parameters outlive this test, so the variant is put back to 0.
  pel::base::StartParams().SetActionParameter(0);
}

}  // namespace
