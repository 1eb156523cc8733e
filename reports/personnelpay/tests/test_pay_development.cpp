// Report 114's rows and spreadsheet over the employees' salary and
// function histories: the range of months, the current record, the
// premium rows and the spreadsheet checked byte for byte.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/history/SalaryHistory.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnelpay/u_P_MVyv.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reportengine/output/SestVystup.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::reports::personnelpay {
namespace {

using Entry = std::vector<std::pair<std::string, std::string>>;

class PersonnelPayDevelopment : public testsupport::recap::RecapPeriod {
 protected:
  // The employee of row `row` with these history records, oldest first.
  void History(int row, const std::vector<Entry>& entries) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(row);
    auto list = std::make_unique<payrolldata::TExtObjectListMZVHist>(e, nullptr, nullptr);
    for (const Entry& entry : entries) {
      auto h = std::make_unique<payrolldata::Type_MZVHist_obj>();
      for (const auto& [key, text] : entry) EXPECT_TRUE(h->SetItemByKey(key, text)) << key;
      (void)list->Add(std::move(h));
    }
    e->SetSalaryHistory(std::move(list));
  }
  tableview::TExtTableIndexFilter view;
};

TEST(PersonnelPayDevelopmentRange, MonthsFromTwentyYearsBackToTheProcessedDecember) {
  const auto [from, to] = PayDevelopmentRange(2026);
  EXPECT_EQ(from.month, 1);
  EXPECT_EQ(from.year, 2006);
  EXPECT_EQ(to.month, 12);
  EXPECT_EQ(to.year, 2026);
  const struct Case {
    int month, year;
    bool in;
  } cases[] = {{12, 2005, false}, {1, 2006, true}, {6, 2016, true}, {12, 2026, true}, {1, 2027, false}};
  for (const Case& c : cases)
    EXPECT_EQ(InPayDevelopmentRange(c.month, c.year, from, to), c.in) << c.month << "/" << c.year;
  // a narrower range counts months, not days
  EXPECT_TRUE(InPayDevelopmentRange(3, 2025, {3, 2025}, {3, 2025}));
  EXPECT_FALSE(InPayDevelopmentRange(4, 2025, {3, 2025}, {3, 2025}));
}

TEST_F(PersonnelPayDevelopment, RecordsInRangeWithTheCurrentOneAndThePremiums) {
  Fill(view, {{1, {}, {{"Y1a", "101"}, {"Y10d", "0"}}}, {2, {}, {{"Y1a", "102"}, {"Y10d", "20"}}},
              {1, {}, {{"Y1a", "103"}}}});
  History(0, {{{"PFZmD", "15.03.2004"}, {"PFMzd", "18000"}},
              {{"PFZmD", "01.01.2020"}, {"PFMzd", "25000"}, {"PFSkU", "40"}, {"PFFun", "Účetní"},
               {"PFPh2", "500"}, {"PFPt2", "Směnnost"}, {"PFPh4", "1200"}, {"PFPt4", "Vedení"}},
              {{"PFZmD", "01.02.2026"}, {"PFMzd", "27000"}}});
  // only a record before the range: no row at all
  History(1, {{{"PFZmD", "01.05.2001"}, {"PFMzd", "9000"}}});
  // the third has no history loaded
  const auto [from, to] = PayDevelopmentRange(2026);
  const auto rows = PayDevelopmentRows(view, -1, from, to);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0][1], "101");
  EXPECT_EQ(rows[0][0], "Zaměstnanec 1");
  EXPECT_EQ(rows[0][8], "25000.00");
  EXPECT_EQ(rows[0][10], "40.00");
  EXPECT_EQ(rows[0][11], "Účetní");
  EXPECT_EQ(rows[0][12], "01.01.2020");
  // premiums 2 and 4, the first labelled
  EXPECT_EQ(rows[1][0], "");
  EXPECT_EQ(rows[1][1], "101");
  EXPECT_EQ(rows[1][13], "Příplatky:");
  EXPECT_EQ(rows[1][14], "500");
  EXPECT_EQ(rows[1][15], "Směnnost");
  EXPECT_EQ(rows[2][13], "");
  EXPECT_EQ(rows[2][14], "1200");
  EXPECT_EQ(rows[2][15], "Vedení");
  for (int c = 4; c <= 12; ++c) EXPECT_EQ(rows[1][c], "") << c;
  // the last record of the history is the current one
  EXPECT_EQ(rows[3][12], "aktuální");
  EXPECT_EQ(rows[3][8], "27000.00");

  EXPECT_TRUE(AcceptPayDevelopmentEmployee(*view.EOLKmen->RecordAt(0)));
  EXPECT_FALSE(AcceptPayDevelopmentEmployee(*view.EOLKmen->RecordAt(1)));
}

std::string Rec(std::initializer_list<int> words, const std::string& tail = {}) {
  std::string s;
  for (int w : words) {
    s += static_cast<char>(w & 0xFF);
    s += static_cast<char>((w >> 8) & 0xFF);
  }
  return s + tail;
}

std::string Dbl(double v) {
  std::string s(8, '\0');
  std::memcpy(s.data(), &v, 8);  // little-endian, as the format
  return s;
}

// The printed report: the department and employee groups over the
// records and the premium rows under their record.
TEST_F(PersonnelPayDevelopment, PrintedReportReadsBack) {
  Fill(view, {{1, {}, {{"Y1a", "101"}}}, {1, {}, {{"Y1a", "102"}}}});
  History(0, {{{"PFZmD", "01.01.2020"}, {"PFMzd", "25000"}, {"PFFun", "Účetní"}, {"PFPh3", "800"},
               {"PFPt3", "Vedení"}},
              {{"PFZmD", "01.02.2026"}, {"PFMzd", "27000"}}});
  History(1, {{{"PFZmD", "01.05.2001"}, {"PFMzd", "9000"}}});
  Set("P004", "1");
  auto job = std::make_unique<TMzVyvojKovraSes>(BuildPayDevelopmentLayout, &view, false);
  const auto [from, to] = PayDevelopmentRange(2026);
  job->SetOutputFile(period.data_dir() + "vyvoj.pts");
  PreparePayDevelopmentJob(*job, -1, from, to);
  const reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "vyvoj.pdf";
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  const auto check = testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string printed = testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  for (const char* text : {"Platový vývoj", "OsČís", "DatumZm", "Útvar :", "101", "Zaměstnanec 1", "01.01.2020",
                           "25 000.00", "Účetní", "Příplatky:", "800", "Vedení", "aktuální", "27 000.00"})
    EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
  // the second employee's only record lies before the range: not even his name
  EXPECT_EQ(printed.find("Zaměstnanec 2"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("9 000"), std::string::npos) << printed;
  // the premium row follows its record, the current record after both
  EXPECT_LT(printed.find("01.01.2020"), printed.find("Příplatky:"));
  EXPECT_LT(printed.find("Příplatky:"), printed.find("aktuální"));
}

TEST_F(PersonnelPayDevelopment, SpreadsheetByteForByte) {
  Fill(view, {{7, {}, {{"Y1a", "101"}}}});
  History(0, {{{"PFZmD", "01.01.2020"}, {"PFMzd", "25000"}, {"PFSkU", "40"}, {"PFOsO", "1500"}, {"PFTTr", "9"},
               {"PFFun", "Účetní"}, {"PFPh1", "700"}, {"PFPt1", "Příplatek"}},
              {{"PFZmD", "01.02.2026"}, {"PFMzd", "27000"}}});
  const auto [from, to] = PayDevelopmentRange(2026);
  const auto w = [](const std::string& utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); };
  const auto label = [&](int r, int c, const std::string& t) {
    const std::string b = w(t);
    return Rec({0x0204, static_cast<int>(b.size()) + 8, r, c, 0, static_cast<int>(b.size())}, b);
  };
  const auto number = [](int r, int c, double v) { return Rec({0x0203, 14, r, c, 0}, Dbl(v)); };
  // the worksheet's header as every report's worksheet has it (its bytes
  // are the report output's to test)
  std::string expected;
  reportengine::WriteXlsHeader(expected);
  int c = 0;
  for (const char* caption : {"OsČís", "Útvar", "Jméno", "DatZměny", "Úvazek", "Mzda", "OsOhod", "Třída", "Zařazení"})
    expected += label(0, c++, caption);
  const std::string name = "Zaměstnanec 1";
  expected += number(1, 0, 101) + number(1, 1, 7) + label(1, 2, name) + label(1, 3, "01.01.2020") +
              label(1, 4, "40.00") + label(1, 5, "25000.00") + label(1, 6, "1500") + label(1, 7, "9") +
              label(1, 8, "Účetní");
  expected += number(2, 0, 101) + number(2, 1, 7) + label(2, 2, name) + label(2, 3, "aktuální") + label(2, 4, "0.00") +
              label(2, 5, "27000.00") + label(2, 6, "0") + label(2, 7, "0") + Rec({0x0201, 6, 2, 8, 0});
  expected += Rec({0x0A, 0});
  const std::string sheet = PayDevelopmentSheet(view, -1, from, to);
  EXPECT_EQ(sheet, expected);
  // and as a spreadsheet program reads it
  const std::string file = period.data_dir() + "vyvoj.xls";
  std::ofstream(file, std::ios::binary) << sheet;
  const auto cells = testsupport::OldWorkbookCells(file);
  EXPECT_EQ(cells.at("A2"), "float:101.0");
  EXPECT_EQ(cells.at("C2"), "str:Zaměstnanec 1");
  EXPECT_EQ(cells.at("I2"), "str:Účetní");
  EXPECT_EQ(cells.at("D3"), "str:aktuální");
  EXPECT_EQ(cells.count("I3"), 0u);  // blank
  // outside the range nothing but the captions
  const std::string empty = PayDevelopmentSheet(view, -1, {1, 2027}, {12, 2027});
  const std::size_t captions_end = expected.find(number(1, 0, 101));
  EXPECT_EQ(empty, expected.substr(0, captions_end) + Rec({0x0A, 0}));
}

}  // namespace
}  // namespace pel::reports::personnelpay

#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"

namespace pel::reports::personnelpay {
namespace {

class PersonnelPayDevelopmentByNumber : public testsupport::ReportRunTest {
 protected:
  void ResetHooks() override {
    (void)SetReportEmployeeSelector({});
    (void)personnelcourses::SetAllOrPeriodDialog({});
  }
  void Start() {
    samples::RunOptions options;
    options.month = 3;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {testsupport::NumberedEmployee(101), testsupport::NumberedEmployee(102)});
    RegisterReportUnits();
  }
  std::unique_ptr<samples::RunFixture> run;
};

// Over the fixture's company the histories cannot be read (no wage-item
// table): the employees have no rows and the report says so.
TEST_F(PersonnelPayDevelopmentByNumber, RangeSelectionAndNoRowsWithoutHistories) {
  Start();
  TPayPeriod offered_from, offered_to;
  bool confirm = false;
  (void)personnelcourses::SetAllOrPeriodDialog([&](core::TYPOBDOBI, core::TYPOBDOBI& from, core::TYPOBDOBI& to) {
    offered_from = {from.MES, from.ROK};
    offered_to = {to.MES, to.ROK};
    return confirm;
  });
  std::string key;
  (void)SetReportEmployeeSelector([&key](tableview::TExtTableIndexFilter&, const std::string& k, int& list) {
    key = k;
    list = -1;
    return true;
  });
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(114, &shown).empty());
  EXPECT_EQ(offered_from.month, 1);
  EXPECT_EQ(offered_from.year, 2006);
  EXPECT_EQ(offered_to.month, 12);
  EXPECT_EQ(offered_to.year, 2026);
  // cancelled: no selection, nothing said
  EXPECT_EQ(key, "");
  EXPECT_TRUE(dialogs->entries().empty());
  confirm = true;
  EXPECT_TRUE(testsupport::RunReportPages(114, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(key, "S08T");
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou data ... sestava nebude vytvořena !")) << dialogs->texts();
}

// A company of the spreadsheet list is asked whether it wants the
// spreadsheet; yes writes the file it names instead of the report, a
// cancelled file dialog says so, other companies are not asked.
TEST_F(PersonnelPayDevelopmentByNumber, SpreadsheetInsteadOfTheReport) {
  Start();
  (void)personnelcourses::SetAllOrPeriodDialog([](core::TYPOBDOBI, core::TYPOBDOBI&, core::TYPOBDOBI&) { return true; });
  (void)SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int& list) {
    list = -1;
    return true;
  });
  const std::string company = params::CompanyParams().GetCompanyId();
  ASSERT_FALSE(company.empty());
  params::SetClientIdList(params::ClientIdSet::PayDevelopmentSheet, {"99999999", company});
  const std::string path = run->data_dir() + "vyvoj.xls";
  std::string offered_name;
  const auto previous = SetPayDevelopmentSheetChooser([&](const std::string&, const std::string& name) {
    offered_name = name;
    return path;
  });
  struct Restore {
    TPayDevelopmentSheetChooser previous;
    ~Restore() {
      (void)SetPayDevelopmentSheetChooser(std::move(previous));
      params::SetClientIdList(params::ClientIdSet::PayDevelopmentSheet, {});
    }
  } restore{previous};

  dialogs->queue_answer(platform::Answer::Yes);
  int shown = 0;
  EXPECT_TRUE(testsupport::RunReportPages(114, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->saw("Chcete vytvořit raději excel tabulku místo sestavy?")) << dialogs->texts();
  EXPECT_EQ(offered_name, "PlatovyFunkcniVyvoj");
  // the histories of this company cannot be read: the captions alone
  std::ifstream in(path, std::ios::binary);
  const std::string written{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GE(written.size(), 24u);
  EXPECT_EQ(written.substr(0, 4), std::string("\x09\x02\x06\x00", 4));  // BOF
  EXPECT_EQ(written.substr(10, 6), std::string("\x42\x00\x02\x00\xE2\x04", 6));  // code page 1250
  EXPECT_EQ(written.substr(written.size() - 4), std::string("\x0A\x00\x00\x00", 4));  // EOF
  EXPECT_NE(written.find(core::FromUtf8(core::CodeTable::Windows1250, "Zařazení")), std::string::npos);

  // the file dialog cancelled
  dialogs->clear();
  (void)SetPayDevelopmentSheetChooser([](const std::string&, const std::string&) { return std::string(); });
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(testsupport::RunReportPages(114, &shown).empty());
  EXPECT_TRUE(dialogs->saw("Akce byla přerušena")) << dialogs->texts();

  // No: the report as always
  dialogs->clear();
  dialogs->queue_answer(platform::Answer::No);
  (void)testsupport::RunReportPages(114, &shown);
  EXPECT_TRUE(dialogs->saw("Pro sestavu nejsou data ... sestava nebude vytvořena !")) << dialogs->texts();

  // a company outside the list is not asked
  params::SetClientIdList(params::ClientIdSet::PayDevelopmentSheet, {"99999999"});
  dialogs->clear();
  (void)testsupport::RunReportPages(114, &shown);
  EXPECT_FALSE(dialogs->saw("Chcete vytvořit raději excel tabulku místo sestavy?")) << dialogs->texts();
}

}  // namespace
}  // namespace pel::reports::personnelpay
