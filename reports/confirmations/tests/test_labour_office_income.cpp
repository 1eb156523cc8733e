// Report 163: the months of a period that may cross the year, the form's
// lines of a month read from this year's or last year's wage lists, the
// kind and period of employment, and the layout's line 4 by the period.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/output/SestVystup.h"
#include "reports/confirmations/U_S_UZam.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/payslips/tests/payslip_fixture.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "testsupport/main/test_dirs.h"
#include "samples/run_fixture.h"
#include "reportengine/definition/TakingReportHost.h"

namespace {

using pel::reports::UZamGridCode;
using pel::reports::UZamTTableIndexFilter;
using Sheet = std::vector<pel::testsupport::payslips::SheetValue>;

// Checks report 163 on two levels. The first fixture writes the wage lists of two years from these
// records, loads them into a view and compares single cells, the grid behind them and one printed
// layout. The second writes a whole company, runs the report by its number with scripted period
// answers and reads the pages back from the PDF. In the view tests the months are set before a
// cell is read, and reading the first cell of a row builds the grid that GridCell then shows.
struct LabourOfficeIncomePerson {
  Sheet this_year{};
  Sheet last_year{};
  std::vector<std::pair<std::string, std::string>> master{};
};

// The person at index i gets number 41 + i and record i + 1 in both years' files. The master
// record built in FillBoth repeats these numbers, so the wage lists and the view's rows stay in
// step.
class LabourOfficeIncome : public pel::testsupport::recap::RecapPeriod {
 protected:
  // Both years' wage lists written and loaded positionally, as the report
  // loads them.
  void FillBoth(UZamTTableIndexFilter& view, const std::vector<LabourOfficeIncomePerson>& people) {
    // One call writes one year's file. The lambda returns nothing, which ASSERT_TRUE needs, and a
    // failed assertion leaves just the lambda, not FillBoth.
    const auto write = [&](bool last_year) {
      auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(
          period.company().params().GetWageListFilePath(last_year), 1);
      // The file label comes first, then the records, counted from 1.
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < people.size(); ++i) {
        pel::payrolldata::TWageListDRecord r{};
        pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(41 + i));
        for (const auto& v : last_year ? people[i].last_year : people[i].this_year)
          pel::testsupport::payslips::PutSheetValue(r, v);
        ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    };
    write(false);
    write(true);
    // Both files are opened for reading only after both have been written.
    auto now = pel::payrolldata::TMzlPolStream::CreateForRead(period.company().params().GetWageListFilePath(false), 0);
    auto before = pel::payrolldata::TMzlPolStream::CreateForRead(period.company().params().GetWageListFilePath(true), 0);
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    for (std::size_t i = 0; i < people.size(); ++i) {
      auto k = std::make_unique<pel::master::Type_Kmen_obj>();
      k->m().set_i32(pel::master::kmen::ID_ZAM, static_cast<std::int32_t>(41 + i));
      // Both position fields hold i + 1, the place where the record was written. They are set
      // before the loads below, which find the wage lists by position.
      k->m().set_u16(pel::master::kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_i32(pel::master::kmen::MZLPOSMINROK, static_cast<std::int32_t>(i + 1));
      for (const auto& [key, text] : people[i].master) EXPECT_TRUE(k->SetItemByKey(key, text)) << key;
      // Two loads fill the same master record, one from each year's file; the last argument tells
      // the years apart.
      EXPECT_TRUE(pel::payrolldata::LoadWageListsForMaster(*k, *now, 2, false));
      EXPECT_TRUE(pel::payrolldata::LoadWageListsForMaster(*k, *before, 2, true));
      view.EOLKmen->Add(std::move(k));
    }
  }
  // Takes either a grid code from UZamGridCode or a plain one such as 60358; the key is built from
  // the same number as the code.
  static std::string Cell(UZamTTableIndexFilter& view, int row, int code) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(view.GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return text;
  }
};

TEST(LabourOfficeIncomeMonths, ThePeriodsMonthsInOrderLastYearFirst) {
  using pel::core::MakePeriod;
  // Both ends of a period count: 10/2025 to 3/2026 is three months of each year, so 6. The case
  // from 7/2025 to 2/2026 lists no months and checks only the count, 6 + 2 = 8.
  const struct Case {
    pel::core::TYPOBDOBI from, to;
    int count;
    std::vector<std::pair<int, int>> months;  // month, year
  } cases[] = {
      {MakePeriod(10, 2025), MakePeriod(3, 2026), 6, {{10, 2025}, {11, 2025}, {12, 2025}, {1, 2026}, {2, 2026}, {3, 2026}}},
      {MakePeriod(1, 2026), MakePeriod(2, 2026), 2, {{1, 2026}, {2, 2026}}},
      // An end moved back from January lies wholly in last year.
      {MakePeriod(6, 2025), MakePeriod(12, 2025), 7,
       {{6, 2025}, {7, 2025}, {8, 2025}, {9, 2025}, {10, 2025}, {11, 2025}, {12, 2025}}},
      {MakePeriod(7, 2025), MakePeriod(2, 2026), 8, {}},
      {MakePeriod(3, 2026), MakePeriod(3, 2026), 1, {{3, 2026}}},
  };
  for (const Case& c : cases) {
    // The casts print the month as a number even where its type is the size of a character.
    SCOPED_TRACE(testing::Message() << int(c.from.MES) << "/" << c.from.ROK << "-" << int(c.to.MES) << "/" << c.to.ROK);
    EXPECT_EQ(pel::reports::PeriodMonthCount(c.from, c.to), c.count);
    const auto months = pel::reports::LabourOfficeIncomeMonths(c.from, c.to, 2026);
    // Fatal on purpose: the loop below indexes the returned months by the expected ones, so the
    // sizes have to agree first.
    ASSERT_EQ(static_cast<int>(months.size()), c.count);
    for (std::size_t i = 0; i < c.months.size(); ++i) {
      EXPECT_EQ(months[i].month, c.months[i].first);
      EXPECT_EQ(months[i].year, c.months[i].second);
      // The flag follows from the year passed to the call, here 2026; a month of any other year in
      // these cases is marked as last year's.
      EXPECT_EQ(months[i].last_year, c.months[i].second != 2026);
    }
  }
}

TEST_F(LabourOfficeIncome, TheFormsLinesOfEachMonthFromItsYearsWageList) {
  UZamTTableIndexFilter view;
  // December of last year: gross items, a compensation, severance and the
  // insurance; February of this year: the tax lines and an execution.
  const Sheet december = {{1, 10, 20000, 12}, {1, 52, 1000, 12}, {1, 67, 5000, 12}, {1, 3, 26000, 12},
                          {1, 4, 26000, 12},  {2, 18, 1846, 12}, {2, 19, 1170, 12}, {3, 40, 111, 12},
                          {1, 71, 999, 12}};
  // The last number of each value is its month. No value is given for January, so its column shows
  // what a line prints when the month has nothing to add.
  const Sheet february = {{1, 10, 30000, 2}, {1, 86, 400, 2}, {1, 51, 600, 2},  {1, 5, 31000, 2},
                          {1, 101, 2570, 2}, {1, 103, 30, 2}, {2, 48, 100, 2},  {1, 121, 1267, 2},
                          {2, 23, 4650, 2},  {2, 49, 50, 2},  {2, 1, 2000, 2},  {2, 27, 500, 2},
                          {1, 99, 300, 2},   {1, 108, 70, 2}, {2, 26, 200, 2}};
  FillBoth(view, {{february, december}});
  // Columns follow this order and not the calendar number: December is column 1, January 2 and
  // February 3.
  view.SetMonths({{12, 2025, true}, {1, 2026, false}, {2, 2026, false}});
  ASSERT_EQ(Cell(view, 0, UZamGridCode(1, 1)), "26000");  // fills the grid
  const struct Line {
    int row;
    const char* december;
    const char* january;
    const char* february;
  } lines[] = {
      {1, "26000", "0", "30900"},  // 10 + 52 + 67 (71 is not counted) / 10 + 51 + 99 (86 is not counted)
      {2, "1000", "0", "600"},     {3, "5000", "0", "0"},      {4, "", "", ""},          {5, "26000", "0", "0"},
      {6, "1846", "0", "0"},       {7, "", "", ""},            {8, "26000", "0", "0"},   {9, "1170", "0", "0"},
      {10, "", "", ""},            {11, "111", "0", "0"},      {12, "0", "0", "31000"},  {13, "0", "0", "2700"},
      {14, "0", "0", "1267"},      {15, "0", "0", "4800"},     {16, "", "", ""},         {17, "0", "0", "1000"},
      // 26000 - 1846 - 1170 / 30000 + 600 + 400 + 300 + 70 - 4650 - 100 - 50 - 200
      {18, "22984", "0", "26370"}, {19, "22984", "0", "26370"}, {20, "", "", "2500"},    {21, "", "", ""},
      {22, "", "", ""},            {23, "", "", ""},
  };
  for (const Line& l : lines) {
    SCOPED_TRACE(l.row);
    EXPECT_EQ(view.GridCell(l.row, 1), l.december);
    EXPECT_EQ(view.GridCell(l.row, 2), l.january);
    EXPECT_EQ(view.GridCell(l.row, 3), l.february);
    // The grid has room for seven months; columns past the three that were set have to stay empty,
    // not "0".
    for (int j = 4; j <= 7; ++j) EXPECT_EQ(view.GridCell(l.row, j), "") << j;
    // The same value has to come out by cell code, the way the layout asks for it.
    EXPECT_EQ(Cell(view, 0, UZamGridCode(l.row, 3)), l.february);
  }
}

TEST_F(LabourOfficeIncome, ConcurrentEmploymentHasNoRebateAndAMarkedMonthNoClaims) {
  UZamTTableIndexFilter view;
  // These values name no month and are still read in March, so the test relies on March being the
  // default month of a sheet value.
  const Sheet march = {{1, 10, 30000}, {1, 101, 2570}, {2, 23, 3000}};
  // The second employee's month is marked in the day entries (44).
  FillBoth(view, {{march, {}, {{"Y3j", "1"}}}, {{{1, 10, 30000}, {3, 44, 1 << 16}}}});
  // A single month, so the whole test reads column 1.
  view.SetMonths({{3, 2026, false}});
  (void)Cell(view, 0, UZamGridCode(1, 1));
  EXPECT_EQ(view.GridCell(13, 1), "");
  // 30000 - 3000 = 27000; the withheld rebate does not change this line.
  EXPECT_EQ(view.GridCell(18, 1), "27000");
  (void)Cell(view, 1, UZamGridCode(1, 1));
  EXPECT_EQ(view.GridCell(13, 1), "0");
  EXPECT_EQ(view.GridCell(1, 1), "30000");
  EXPECT_EQ(view.GridCell(18, 1), "0");
  EXPECT_EQ(view.GridCell(19, 1), "0");
  // The first cell rebuilds the grid: nothing of the other employee stays.
  (void)Cell(view, 0, UZamGridCode(1, 1));
  // GridCell takes no employee, as the grid holds one at a time. Had the second employee's grid
  // stayed, this would still read "0".
  EXPECT_EQ(view.GridCell(18, 1), "27000");
}

TEST_F(LabourOfficeIncome, KindAndPeriodOfEmployment) {
  UZamTTableIndexFilter view;
  // The second employee differs by an end date and the concurrent mark, so the two rows cover both
  // wordings of each text.
  FillBoth(view, {{{}, {}, {{"Y8abc", "01.09.2024"}}},
                  {{}, {}, {{"Y8abc", "01.09.2024"}, {"Y10abc", "16.03.2026"}, {"Y3j", "1"}}}});
  view.SetMonths({{3, 2026, false}});
  EXPECT_EQ(Cell(view, 0, 60358), "Druh pracovního poměru: hlavní");
  EXPECT_EQ(Cell(view, 0, 60359), "01.09.2024 - dosud trvá");
  EXPECT_EQ(Cell(view, 1, 60358), "Druh pracovního poměru: souběžný");
  // As in report 142, the stored date is the day after the last one: 16.03.2026 prints as
  // 15.03.2026.
  EXPECT_EQ(Cell(view, 1, 60359), "01.09.2024 - 15.03.2026");
}

TEST_F(LabourOfficeIncome, LineFourNamesLastYearsInsuranceOnlyWhenThePeriodCrossesTheYear) {
  // The company's name is set before the layout is built and is looked for on the printed page
  // below.
  Set("P001", "Firma s.r.o.");
  for (const bool crosses : {true, false}) {
    SCOPED_TRACE(crosses);
    UZamTTableIndexFilter view;
    // Both rounds get the same wage lists, with December in last year's file. Only the months set
    // below decide whether December is printed.
    FillBoth(view, {{{{1, 10, 30000, 1}}, {{1, 10, 20000, 12}}, {{"Y8abc", "01.09.2024"}}}});
    if (crosses) view.SetMonths({{12, 2025, true}, {1, 2026, false}});
    else view.SetMonths({{1, 2026, false}});
    auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(
        pel::reports::BuildLabourOfficeIncomeConfirmationLayout, view);
    job->SetOutputFile(period.data_dir() + "up_prijmy.pts");
    // The flag is handed over separately from the view's months, so it has to agree with what
    // SetMonths was given above.
    pel::reports::PrepareLabourOfficeIncomeConfirmationJob(*job, crosses);
    // The output is a plain pointer obtained from the job, so the job is kept alive until the PDF
    // has been written.
    const pel::reportengine::TSestVystup* output = job->Execute(true);
    ASSERT_NE(output, nullptr);
    ASSERT_EQ(output->PageCount(), 1);
    std::string pdf;
    ASSERT_TRUE(output->WritePdf(pdf));
    const std::string pdf_file = period.data_dir() + "up_prijmy.pdf";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // qpdf opens it.
    std::ofstream(pdf_file, std::ios::binary) << pdf;
    const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    // With -layout pdftotext keeps the cells of a printed row on one text line, so labels and
    // values can be searched as they stand on the page.
    const std::string printed = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
    const auto has = [&printed](const std::string& text) { return printed.find(text) != std::string::npos; };
    EXPECT_EQ(has("Soc. poj.+ důch. spoření zam. min. rok (Kč)"), crosses) << printed;
    EXPECT_EQ(has("Sociální pojištění (Kč)"), !crosses);
    EXPECT_EQ(has("12/2025"), crosses);
    for (const char* text : {"01/2026", "Firma s.r.o.", "Údaje o zaměstnanci", "Zaměstnavatel", "Datum nar.:",
                             "Hrubá mzda včetně náhrad a odstupné(Kč)", "01.09.2024 - dosud trvá",
                             "Zbývá doplatit (Kč)", "Daňový bonus není mzdovým nárokem", "zaměstnance.",
                             "razítko a podpis zaměstnavatele"})
      EXPECT_TRUE(has(text)) << text << "\n" << printed;
  }
}

}  // namespace

// ---- run by number -------------------------------------------------------------

namespace {

using pel::core::TYPOBDOBI;

// The preview taken over: the text of each page of the PDF, read back
// after qpdf has checked it.
class PdfTakingHost : public pel::reportengine::TTakingReportHost {
 public:
  explicit PdfTakingHost(std::string folder) : folder_(std::move(folder)) {}
  std::vector<std::string> texts;

 private:
  void Take(pel::reportengine::TPreviewRequest& r) override {
    // A request without an output has no pages to take and is passed over.
    if (!r.output) return;
    std::string pdf;
    ASSERT_TRUE(r.output->WritePdf(pdf));
    // The number is the count of pages taken so far, so a later preview in the same run gets a new
    // file name once a page has been kept. A new host starts again from 0 and overwrites the file.
    const std::string file = folder_ + "uzam" + std::to_string(texts.size()) + ".pdf";
    std::ofstream(file, std::ios::binary) << pdf;
    const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const std::string text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
    // The pages apart at their form feeds.
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find('\f', at);
      const std::string page = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
      // Pieces of nothing but blanks and line ends are dropped, because the tests take the number
      // of texts as the number of printed pages.
      if (page.find_first_not_of(" \n") != std::string::npos) texts.push_back(page);
      // Without a further form feed this was the last piece; going on would compute the next start
      // from npos.
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  std::string folder_;
};

// The whole-number words at the end of the first line that has `label`.
std::vector<long long> FiguresAfter(const std::string& text, const std::string& label) {
  const std::size_t at = text.find(label);
  // A missing label gives an empty list, which differs from a row of zeros, so the comparison
  // shows that the line was not printed.
  if (at == std::string::npos) return {};
  const std::size_t end = text.find('\n', at);
  // Takes what lies between the label and the end of its line. For a line with the label and then
  // "0 30000" the result is {0, 30000}.
  std::istringstream words(text.substr(at + label.size(), end == std::string::npos ? std::string::npos : end - at - label.size()));
  std::vector<long long> figures;
  // std::stoll throws on a word that does not begin with a number, so the label passed in has to
  // cover the whole text before the figures.
  for (std::string w; words >> w;) figures.push_back(std::stoll(w));
  return figures;
}

std::size_t LabourOfficeIncomeCount(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search moves on by one character after each hit, so overlapping hits would count too; for
  // "/2025" there are none.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Runs the report the way the program does, by number through the dispatcher. The dialogs are
// replaced by hooks, and the pages arrive through PdfTakingHost. A test creates the run fixture,
// writes the company, sets `folder` and registers the report units before it calls Run.
class LabourOfficeIncomeByNumber : public pel::testsupport::ReportRunTest {
 protected:
  // The resolver that Run installs refers to local variables of Run, so it must not be left in
  // place for later callers.
  void ResetHooks() override {
    (void)pel::reports::SetReportEmployeeSelector({});
    (void)pel::reports::SetReportPeriodRangeResolver({});
  }

  // Employees 101 and 102 with both years' wage lists linked.
  void WriteCompanyWithLists(pel::samples::RunFixture& run, bool last_year_file) {
    std::vector<pel::samples::RunEmployee> employees;
    for (std::int32_t id : {101, 102}) {
      auto e = pel::testsupport::NumberedEmployee(id);
      e.surname = "Zamestnanec" + std::to_string(id);
      e.first_name = "Jan";
      // The names are stored coded: the pages tell the employees apart by
      // the date of birth.
      e.birth_day = id - 100;
      employees.push_back(e);
    }
    WriteCompany(run, employees);
    {
      // Opened for reading and writing without truncation, since the company's master file already
      // exists and is edited in place. The enclosing block closes it before the wage lists are
      // written.
      std::fstream f(run.data_dir() + "MZ_KMEN.DTA", std::ios::binary | std::ios::in | std::ios::out);
      ASSERT_TRUE(f.good());
      for (int r = 1; r <= 2; ++r)
        pel::master::testing::EditStoredMasterRecord(f, r, [r](pel::master::StoredFieldBytes& m) {
          // Record r points to wage list r in both years, the same order in which the lists are
          // written below.
          for (const auto* field : {&pel::master::kmen::MZLPOSPRVNINENULMES, &pel::master::kmen::MZLPOSMINROK})
            m.set_i32(*field, r);
        });
      ASSERT_TRUE(f.good());
    }
    const auto write = [](const std::string& path, const std::vector<Sheet>& sheets) {
      auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < sheets.size(); ++i) {
        pel::payrolldata::TWageListDRecord r{};
        // Numbers from 101 up match the employees made above. An employee with an empty sheet
        // still gets a record that holds just the number.
        pel::payrolldata::WageListFields(r).set(pel::payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(101 + i));
        for (const auto& v : sheets[i]) pel::testsupport::payslips::PutSheetValue(r, v);
        ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
      }
    };
    // This year: February in the period, March not yet computed.
    write(pel::base::StartParams().GetWageListFilePath(false),
          {{{1, 10, 30000, 2}, {1, 10, 99999, 3}, {2, 18, 2130, 2}}, {}});
    // Last year: July lies before the period that is accepted.
    if (last_year_file)
      write(pel::base::StartParams().GetWageListFilePath(true),
            {{{1, 10, 77777, 7}, {1, 10, 11111, 8}, {1, 10, 20000, 12}, {2, 18, 1420, 12}}, {}});
  }

  // Runs the report with the period dialog answering from `answers` in
  // turn (from, to; an empty from cancels) and gives the pages' texts.
  std::vector<std::string> Run(const std::vector<std::pair<TYPOBDOBI, TYPOBDOBI>>& answers) {
    // Each run starts with an empty record, so the tests count only the questions of the latest
    // one.
    asked.clear();
    std::size_t next = 0;
    (void)pel::reports::SetReportPeriodRangeResolver([&](TYPOBDOBI& from, TYPOBDOBI& to, TYPOBDOBI current) {
      // Noted before from and to are overwritten, so this keeps what the report offered and not
      // what the script answered.
      asked.push_back({from, to, current});
      // A script that has run out cancels as well. The report asks again after a refusal, so
      // repeating an answer here could keep it asking without end.
      if (next >= answers.size() || answers[next].first.ROK == 0) return 0;
      from = answers[next].first;
      to = answers[next].second;
      ++next;
      return 1;
    });
    PdfTakingHost host(folder);
    // The host receives the previews only inside this scope, so it is in place before the report
    // is dispatched.
    pel::reportengine::ScopedReportHost scope(&host);
    pel::reportengine::dispatch::DispatchReport(163, -1);
    return host.texts;
  }

  // Empties the log after reading it, so each comparison sees only the messages since the previous
  // call. The order of the messages is kept and is part of what the tests compare.
  std::vector<std::string> Said() {
    std::vector<std::string> said;
    for (const auto& e : dialogs->entries()) said.push_back(e.message.caption + ": " + e.message.text);
    dialogs->clear();
    return said;
  }

  // One question of the period dialog: the offered range and the current month, as they were on
  // entry.
  struct Asked {
    TYPOBDOBI from, to, current;
  };
  std::vector<Asked> asked;
  std::string folder;
};

// Written as Said joins a message: caption, colon, text.
const std::string kBeforeComputation = "Před výpočtem: Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!";

TEST_F(LabourOfficeIncomeByNumber, EightMonthsRefusedSevenAcceptedTheSameTwiceInARow) {
  using pel::core::MakePeriod;
  pel::samples::RunOptions options;
  options.month = 3;
  // With this state March counts as not yet computed, which is why the message appears and the
  // offer ends with February.
  options.state = 1;
  pel::samples::RunFixture run(options);
  pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  WriteCompanyWithLists(run, true);
  folder = run.data_dir();
  pel::reports::RegisterReportUnits();
  // The second round has to repeat the first exactly, so nothing of the refused period or the
  // printed pages may carry over.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // July to February is 6 + 2 = 8 months and is refused; August to February is 5 + 2 = 7 and is
    // accepted.
    const auto pages = Run({{MakePeriod(7, 2025), MakePeriod(2, 2026)}, {MakePeriod(8, 2025), MakePeriod(2, 2026)}});
    // In March before the computation the period ends with February; the
    // dialog offers the twelve months back and comes again after a refusal.
    EXPECT_EQ(Said(), (std::vector<std::string>{kBeforeComputation, "Chybné období: Může být vybráno max. 7 měsíců!"}));
    ASSERT_EQ(asked.size(), 2u);
    // Both questions carry the same offer: the refused range does not replace it.
    for (const Asked& a : asked) {
      EXPECT_EQ(a.from, MakePeriod(2, 2025));
      EXPECT_EQ(a.to, MakePeriod(2, 2026));
      EXPECT_EQ(a.current, MakePeriod(2, 2026));
    }
    // One page per employee.
    ASSERT_EQ(pages.size(), 2u);
    const std::string& first = pages[0];
    EXPECT_NE(first.find("Datum nar.: 01.01.1980"), std::string::npos) << first;
    EXPECT_NE(pages[1].find("Datum nar.: 02.01.1980"), std::string::npos) << pages[1];
    EXPECT_NE(first.find("08/2025 09/2025"), std::string::npos) << first;
    // August to December give five headings of last year, January and February two of this year.
    // The dates of birth are written with dots and do not add to the count.
    EXPECT_EQ(LabourOfficeIncomeCount(first, "/2025"), 5u) << first;
    EXPECT_EQ(LabourOfficeIncomeCount(first, "/2026"), 2u) << first;
    EXPECT_NE(first.find("Soc. poj.+ důch. spoření zam. min. rok (Kč)"), std::string::npos) << first;
    // Last year's months from last year's wage list, July and March left out.
    EXPECT_EQ(FiguresAfter(first, "Hrubá mzda včetně náhrad a odstupné(Kč)"),
              (std::vector<long long>{11111, 0, 0, 0, 20000, 0, 30000}))
        << first;
    // Item 18 was stored for December (1420) and February (2130), the fifth and seventh of the
    // printed months.
    EXPECT_EQ(FiguresAfter(first, "Soc. poj.+ důch. spoření zam. min. rok (Kč)"),
              (std::vector<long long>{0, 0, 0, 0, 1420, 0, 2130}));
    // An employee with empty wage lists still gets a page, with seven zeros and not blanks.
    EXPECT_EQ(FiguresAfter(pages[1], "Hrubá mzda včetně náhrad a odstupné(Kč)"), (std::vector<long long>(7, 0)));
  }
  // A cancelled period dialog prints nothing and says nothing more.
  EXPECT_TRUE(Run({{}}).empty());
  EXPECT_EQ(Said(), std::vector<std::string>{kBeforeComputation});
  // Nor does a cancelled selection, not even the state's box.
  (void)pel::reports::SetReportEmployeeSelector(
      [](pel::tableview::TExtTableIndexFilter&, const std::string& key, int&) {
        // The selector is asked with the report's own key; returning false stands for a cancelled
        // selection.
        EXPECT_EQ(key, "S44T");
        return false;
      });
  EXPECT_TRUE(Run({{MakePeriod(8, 2025), MakePeriod(2, 2026)}}).empty());
  // The period was never asked for, so the employee selection comes before both the state's
  // message and the period dialog.
  EXPECT_TRUE(asked.empty());
  EXPECT_TRUE(Said().empty());
}

TEST_F(LabourOfficeIncomeByNumber, WithoutLastYearsListThePeriodStaysInTheProgramsYear) {
  using pel::core::MakePeriod;
  const struct Case {
    int month;
    std::vector<std::string> said;
    bool asked;
  } cases[] = {
      // March: the offer starts with January; a range of this year is printed
      // with this year's line 4.
      {3, {kBeforeComputation}, true},
      // January before its computation: no computed month at all.
      {1,
       {kBeforeComputation,
        "Sestava nelze vytvořit: Pro sestavu nejsou dostupné potřebné údaje...není dostupný žádný vypočtený měsíc."},
       false},
  };
  // Each case has its own run fixture and registers the report units itself, so both ways out of
  // the loop body clear them again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    pel::samples::RunOptions options;
    options.month = c.month;
    options.state = 1;
    pel::samples::RunFixture run(options);
    pel::records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    WriteCompanyWithLists(run, false);
    folder = run.data_dir();
    pel::reports::RegisterReportUnits();
    // The same answer is prepared for both cases. In January it stays unused, because the report
    // stops before it asks.
    const auto pages = Run({{MakePeriod(1, 2026), MakePeriod(2, 2026)}});
    EXPECT_EQ(Said(), c.said);
    ASSERT_EQ(asked.size(), c.asked ? 1u : 0u);
    if (!c.asked) {
      EXPECT_TRUE(pages.empty());
      pel::reportengine::dispatch::ClearReportUnits();
      continue;
    }
    // With last year's file present the offer began with 2/2025; without it, it begins with
    // January of this year.
    EXPECT_EQ(asked[0].from, MakePeriod(1, 2026));
    EXPECT_EQ(asked[0].to, MakePeriod(2, 2026));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages[0].find("Sociální pojištění (Kč)"), std::string::npos) << pages[0];
    // January has no items and gives 0, February gives 30000. The 99999 stored for March stays out
    // because the period ends before it.
    EXPECT_EQ(FiguresAfter(pages[0], "Hrubá mzda včetně náhrad a odstupné(Kč)"), (std::vector<long long>{0, 30000}));
    pel::reportengine::dispatch::ClearReportUnits();
  }
}

}  // namespace
