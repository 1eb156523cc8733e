// Report 21, the average net monthly earnings, run by its number over a
// small company whose figures are worked out by hand below.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/netgross/AverageEarnings.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"
#include "core/codepages/code_pages.h"
#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/definition/ReportHost.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/LayoutParts.h"
#include "testsupport/fixtures/outside_tool.h"
#include "reportengine/definition/TakingReportHost.h"
#include "reports/frame/ReportSelection.h"
#include "reports/statistics/U_S_Cis.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::testsupport::PageHas;
using pel::samples::RunEmployee;

// 101: 187.50 an hour at 40 hours a week, with the taxpayer's declaration.
// 102: 50.00 an hour without a legal week (so no minimum-wage floor),
//      disability kind 4 and two children, whose rebates exceed the tax.
// 103: a statutory body (activity 4), never in the report.
// 104: left on 1 January 2026.
std::vector<RunEmployee> Staff() {
  std::vector<RunEmployee> staff;
  for (std::int32_t id : {101, 102, 103, 104}) {
    RunEmployee e = pel::testsupport::NumberedEmployee(id);
    e.social_insurance = 1;
    e.health_insurance = 1;
    e.declaration = 1;
    e.average_hourly = 18750;
    staff.push_back(e);
  }
  staff[1].average_hourly = 5000;
  staff[1].statutory_hours = 0;
  staff[1].children = "12";
  staff[2].employment = 4;
  staff[3].exit_day = 1;
  staff[3].exit_month = 1;
  staff[3].exit_year = 2026;
  staff[3].work_state = 20;
  return staff;
}

class AverageNetEarningsRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void ResetHooks() override {
    (void)pel::reports::SetReportEmployeeSelector({});
    pel::base::StartParams().SetActionParameter(0);
  }
  void StartCompany(int month = 2, int rules_year = 0, int state = 1) {
    pel::samples::RunOptions options;
    options.month = month;
    options.state = state;
    options.rules_year = rules_year;
    run.reset();  // the company before goes first, with its start parameters
    run = std::make_unique<pel::samples::RunFixture>(options);
    WriteCompany(*run, Staff());
    // Fields the fixture leaves at zero: the disability kind of 102 and the
    // averaging period's hours (480.00) and gross of all of them.
    std::fstream f(run->data_dir() + "MZ_KMEN.DTA", std::ios::binary | std::ios::in | std::ios::out);
    ASSERT_TRUE(f.good());
    put = [&f](int record, const pel::master::Field& field, std::int32_t v, int index) {
      pel::master::testing::EditStoredMasterRecord(
          f, record, [&](pel::master::StoredFieldBytes& m) { m.set_num(field, v, index); });
    };
    put(2, kmen::SLEVAINVAL, 4, 0);
    // The last day of 104's employment, from which the load derives the
    // exit date (the day after).
    pel::master::testing::EditStoredMasterRecord(f, 4, [](pel::master::StoredFieldBytes& m) {
      m.set_date(kmen::SKUTVYSTUP, pel::core::TYPDATUM{31, 12, 2025});
    });
    for (int r = 1; r <= 4; ++r) {
      put(r, kmen::HODCTVRTLETI, 48000, 0);
      put(r, kmen::HRUBAMZDACTVRTLETI, 90000, 0);
    }
    if (edit) edit();
    put = {};
    ASSERT_TRUE(f.good());
    f.close();
    pel::reports::RegisterReportUnits();
  }
  // Further fields of the master file, written before the run: record
  // (1 = 101), field, value, array index.
  std::function<void(int, const pel::master::Field&, std::int32_t, int)> put;
  std::function<void()> edit;
  std::vector<pel::testsupport::ReportPage> RunVariant(int variant, int* shown = nullptr) {
    pel::base::StartParams().SetActionParameter(variant);
    dialogs->clear();
    return pel::testsupport::RunReportPages(21, shown);
  }
};

// A view over the company's employees as the run loads them, for reading
// the rows' texts by column.
struct LoadedView {
  explicit LoadedView(pel::payrolldata::TEstimatePeriod period) {
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    (void)view.EOLKmen->LoadWithStatuses({}, 0, false, false, false);
    view.Period = period;
  }
  std::string Text(int row, int code) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view.GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return text;
  }
  int RowOf(std::int32_t id) { return view.EOLKmen->IndexOfId(id, -1); }
  pel::reports::CisTTableIndexFilter view;
};

// The net at the end of each row of the list (the rows with a gross of
// 32 610 or 8 696), top to bottom.
std::vector<std::string> NetsOfRows(const pel::testsupport::ReportPage& page) {
  std::vector<std::string> nets;
  for (const std::string& line : page) {
    if (line.find(" 32 610 ") == std::string::npos && line.find(" 8 696 ") == std::string::npos) continue;
    // The net closes the row in its last six characters.
    const std::string end = line.substr(line.size() - 6);
    nets.push_back(end.substr(end.find_first_not_of(' ')));
  }
  return nets;
}

}  // namespace

// The figures of each employee, by hand (2026: social 7.1 %, health a third
// of 13.5 %, both rounded up; tax 15 % of the base rounded up to hundreds; taxpayer rebate 2570;
// disability kind 4 1555; children 1267 and 1860; minimum wage 22400):
//  101: 187.50 × 40 × 4.348 = 32610; social 2315.31 -> 2316; health
//       4402.35 -> 4403 / 3 -> 1468; the tax base rounded up to hundreds,
//       32700 × 15 % = 4905, less 2570 is 2335; net 32610 - 2316 - 1468 -
//       2335 = 26491.
//  102: 50 × 40 × 4.348 = 8696; social 617.42 -> 618; health 1173.96 ->
//       1174 / 3 -> 392; tax 8700 × 15 % = 1305, all of it taken by the
//       taxpayer rebate; the children's 3127 leave a bonus of 3127 and a tax
//       of 0; net 8696 - 618 - 392 = 7686, with the bonus 10813. The
//       disability column shows the full 1555, above the tax.
TEST_F(AverageNetEarningsRun, FiguresOfEachEmployeeByHand) {
  StartCompany();
  (void)pel::params::CompanyParams();
  LoadedView loaded(pel::payrolldata::CurrentEstimatePeriod());
  struct Case {
    std::int32_t id;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {101, 65001, "32610"}, {101, 65006, "32610"}, {101, 65002, "2316"},  {101, 65003, "1468"},
      {101, 65004, "3784"},  {101, 65007, "4905"},  {101, 65010, "2570"},  {101, 65011, "0"},
      {101, 65009, "0"},     {101, 65008, "2335"},  {101, 65012, "0"},     {101, 65013, "26491"},
      {101, 65022, "26491"}, {101, 65023, "187.50"}, {101, 65019, "40"},
      {101, 65020, "dvacetšesttisícčtyřistadevadesátjeden  korun"},
      {102, 65001, "8696"},  {102, 65002, "618"},   {102, 65003, "392"},   {102, 65007, "1305"},
      {102, 65010, "1305"},  {102, 65011, "1555"},  {102, 65009, "3127"},  {102, 65008, "0"},
      {102, 65012, "3127"},  {102, 65013, "7686"},  {102, 65022, "10813"}, {102, 65023, "50.00"},
      {101, 10998, "OsCis_101 [101]"},
      {104, 65016, "do : 31.12.2025"}, {101, 65016, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(loaded.Text(loaded.RowOf(c.id), c.code), c.text) << c.id << " " << c.code;
}

// Every row of one employee shares one computation; another employee in
// between forces a new one, and so does the first again.
TEST_F(AverageNetEarningsRun, RowsOfOneEmployeeComputeOnce) {
  StartCompany();
  (void)pel::params::CompanyParams();
  LoadedView loaded(pel::payrolldata::CurrentEstimatePeriod());
  const int a = loaded.RowOf(101), b = loaded.RowOf(102);
  struct Step {
    int row, code, computations;
  };
  const Step steps[] = {{a, 65001, 1}, {a, 65013, 1}, {a, 65020, 1}, {a, 65014, 1},
                        {b, 65002, 2}, {b, 65012, 2}, {a, 65013, 3}};
  for (const Step& s : steps) {
    (void)loaded.Text(s.row, s.code);
    EXPECT_EQ(loaded.view.Computations(), s.computations) << s.row << " " << s.code;
  }
  // A net read first gives the same as after the gross.
  EXPECT_EQ(loaded.Text(b, 65013), "7686");
}

// Who is in which variant: a statutory body never; in the list of
// variant 3 an employee who left on 1 January only in the yearly run; the
// certificates take everybody else; an unknown variant nobody.
TEST_F(AverageNetEarningsRun, EmployeesOfEachVariant) {
  StartCompany();
  pel::master::TExtObjectListKmen list;
  (void)list.LoadWithStatuses({}, 0, false, false, false);
  struct Case {
    std::int32_t id;
    int variant;
    bool annual;
    bool taken;
  };
  const Case cases[] = {
      {101, 1, false, true},  {101, 4, false, true},  {101, 3, false, true},  {101, 2, false, false},
      {101, 5, false, false}, {103, 1, false, false}, {103, 3, true, false},  {104, 1, false, true},
      {104, 3, false, false}, {104, 3, true, true},
  };
  for (const Case& c : cases) {
    pel::master::Type_Kmen_obj* e = list.FindById(c.id);
    ASSERT_NE(e, nullptr) << c.id;
    EXPECT_EQ(pel::reports::AcceptAverageNetEmployee(*e, c.variant, c.annual, 2026), c.taken)
        << c.id << " variant " << c.variant << (c.annual ? " annual" : "");
  }

  // Variant 2 wants an ended employment that still counts (the byte after
  // the state 2) with item 50 at 2; the leaver of 1 January again only in
  // the yearly run.
  pel::master::Type_Kmen_obj* leaver = list.FindById(104);
  ASSERT_NE(leaver, nullptr);
  EXPECT_FALSE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, true, 2026));
  leaver->m().set_u8(kmen::KATZPRAC, 2);
  ASSERT_TRUE(leaver->SetItemByCode(50, 1, "2"));
  EXPECT_TRUE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, true, 2026));
  EXPECT_FALSE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, false, 2026));
  leaver->m().set_u8(kmen::KATZPRAC, 1);
  EXPECT_FALSE(pel::reports::AcceptAverageNetEmployee(*leaver, 2, true, 2026));
}

// By its number: the certificates ask for the employees under "S24T" and
// print nothing when the list is left; then one page for each chosen
// employee with its heading, the law and the net in figures and words.
TEST_F(AverageNetEarningsRun, CertificatesOfTheChosenEmployees) {
  StartCompany();
  std::string key;
  bool cancel = true;
  (void)pel::reports::SetReportEmployeeSelector(
      [&](pel::tableview::TExtTableIndexFilter& v, const std::string& selection_key, int& list) {
        key = selection_key;
        if (cancel) return false;
        list = v.EOLKmen->CreateFilteredIndexListOf(
            [](pel::core::TObject* item, int) {
              auto* e = dynamic_cast<pel::master::Type_Kmen_obj*>(item);
              return e && e->EmployeeId() != 104;
            },
            -1);
        return true;
      });
  int shown = 0;
  EXPECT_TRUE(RunVariant(1, &shown).empty());
  EXPECT_EQ(key, "S24T");
  EXPECT_EQ(shown, 0);

  cancel = false;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    const auto pages = RunVariant(4, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
    // The character page cuts what the layout lets overlap or overrun (the
    // law's line at size 12, the labels under their values); the PDF of
    // EachLayoutPrintsToPdf reads them whole.
    for (const auto& page : pages)
      for (const char* text : {"Průměrný ( pravděpodobný ) měsíční čistý výdělek",
                               "dle ust. § 353 a následujících zákona č. 262/2006 Sb.",
                               "Zaměstnavatel:", "Zaměstnanec:", "datum narození:", "V organizaci zaměstn",
                               "Pracovní úvazek - hodin týdně:", "Pracovně právní průměr:",
                               "Průměrný měsíční hrubý výdělek:", "Pojistné sociální:", "Pojistné zdravotní:",
                               "Pojistné sociální + zdravotní :", "Základ daně:", "Daň vypočtená:",
                               "Sleva na pracovníka:", "Sleva na invaliditu:", "Sleva na děti:", "Daň po slevě:",
                               "Průměrný( pravděpodobný )měsíční", "Slovy :", "Mzdová(ý) účetní :"})
        EXPECT_TRUE(PageHas(page, text)) << text << ::testing::PrintToString(page);
    EXPECT_TRUE(PageHas(pages[0], "26 491")) << ::testing::PrintToString(pages[0]);
    EXPECT_TRUE(PageHas(pages[0], "dvacetšesttisícčtyřistadevadesátjeden  korun")) << ::testing::PrintToString(pages[0]);
    EXPECT_TRUE(PageHas(pages[1], "7 686")) << ::testing::PrintToString(pages[1]);
    EXPECT_TRUE(PageHas(pages[1], "1 555")) << ::testing::PrintToString(pages[1]);
  }
}

// The list of variant 3: the employees of the period without the leaver and
// the statutory body, under the title with the period; nobody in a variant
// the report does not know.
TEST_F(AverageNetEarningsRun, ListOfTheEmployeesOfThePeriod) {
  StartCompany();
  int shown = 0;
  const auto pages = RunVariant(3, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  // The list's net is column 65022, with the bonus: 7 686 + 3 127 for 102.
  for (const char* text : {"Průměrný ( pravděpodobný ) měsíční čistý výdělek za období", "26 491", "10 813",
                           "Čistá"})
    EXPECT_TRUE(PageHas(pages[0], text)) << text << ::testing::PrintToString(pages[0]);
  // The narrow column of the personal number shows its last digit only, so
  // the rows are told by their gross: 101, 103 and 104 share 32 610, 102
  // alone has 8 696.
  EXPECT_EQ(NetsOfRows(pages[0]), (std::vector<std::string>{"26 491", "10 813"})) << ::testing::PrintToString(pages[0]);

  // A variant the report does not know takes nobody: the job's own word.
  EXPECT_TRUE(RunVariant(5, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Pro sestavu nejsou data"), std::string::npos) << dialogs->texts();
}

// A processing year the table of statutory values does not hold ends the
// run with the house's message before any page, rather than printing
// another year's levies.
TEST_F(AverageNetEarningsRun, AYearWithoutStatutoryValuesPrintsNothing) {
  StartCompany(2, pel::core::statutory::kYearWithoutStatutoryValues);
  int shown = 0;
  EXPECT_TRUE(RunVariant(3, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("(chybí aktuální rok)"), std::string::npos) << dialogs->texts();
}

// After the month's computation the declaration and the disability kind
// are the processing month's own: a declaration signed for January alone
// gives 101 no taxpayer rebate in February (net 32610 - 2316 - 1468 - 4905
// = 23921); one for February does.
TEST_F(AverageNetEarningsRun, AfterTheComputationTheMonthsOwnDeclarationCounts) {
  struct Case {
    int month_of_declaration;
    const char* rebate;
    const char* net;
  };
  const Case cases[] = {{1, "0", "23921"}, {2, "2570", "26491"}, {3, "0", "23921"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month_of_declaration);
    edit = [this, &c] { put(1, kmen::SLEVAMES, 1, c.month_of_declaration); };
    StartCompany(2, 0, 2);
    LoadedView loaded({2026, 2, 'O'});
    EXPECT_EQ(loaded.Text(loaded.RowOf(101), 65010), c.rebate);
    EXPECT_EQ(loaded.Text(loaded.RowOf(101), 65013), c.net);
    pel::reportengine::dispatch::ClearReportUnits();
    pel::params::ResetCompanyParams();
  }
}

// The yearly run (month 13) lists the leaver of 1 January too, and levies
// its estimate as December does.
TEST_F(AverageNetEarningsRun, TheYearlyRunListsEveryEmployment) {
  StartCompany(13);
  int shown = 0;
  const auto pages = RunVariant(3, &shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
  // 101, 102 and the leaver 104, whose month gives him no rebate.
  EXPECT_EQ(NetsOfRows(pages[0]), (std::vector<std::string>{"26 491", "7 686", "23 921"}))
      << ::testing::PrintToString(pages[0]);
  EXPECT_TRUE(PageHas(pages[0], "26 491")) << ::testing::PrintToString(pages[0]);
}

namespace {

// One element of the written template: area letter, kind, name, the
// rectangle by its edges, font name and size, style, alignment and text.
struct Element {
  std::string area;
  int kind = 0;
  std::string name;
  int left = 0, top = 0, right = 0, bottom = 0;
  std::string font;
  int size = 0, style = 0, align = 0;
  std::string text;
  auto operator<=>(const Element&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Element& e) {
  return o << e.area << "," << e.kind << "," << e.name << " [" << e.left << "," << e.top << "-" << e.right << ","
           << e.bottom << "] " << e.font << " " << e.size << " s" << e.style << " a" << e.align << " \"" << e.text
           << "\"";
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> f;
  std::string cur;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') quoted = !quoted;
    else if (c == ',' && !quoted) {
      f.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  f.push_back(cur);
  return f;
}

struct Template {
  std::vector<std::string> info;  // the I lines
  std::vector<Element> elements;
};

// The template the report's builder writes for the variant the last run
// started with, read back line by line.
Template BuiltTemplate() {
  std::ostringstream out;
  pel::reports::BuildAverageNetEarningsLayout(out);
  const std::string text = pel::core::ToUtf8(pel::core::CodeTable::Windows1250, out.str());
  Template t;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    const std::vector<std::string> f = Fields(line);
    if (f[0] == "I") {
      t.info.push_back(line);
      continue;
    }
    if (f.size() < 12) continue;
    const int left = std::stoi(f[3]), top = std::stoi(f[4]);
    // A graphic's code 8 is its pen, code 11 its edges, and it has no text.
    t.elements.push_back({f[0], std::stoi(f[1]), f[2], left, top, left + std::stoi(f[5]), top + std::stoi(f[6]), f[7],
                          std::stoi(f[8]), std::stoi(f[10]), std::stoi(f[11]), f.size() > 14 ? f[14] : ""});
  }
  return t;
}

constexpr int kL = 0, kR = 1, kC = 2;  // the alignments as written

// The header bands of both layouts.
int HeaderRow(const std::string& name) {
  static const std::map<std::string, int> rows = {
      {"Nadpis1Z", 10},  {"Nadpis1K", 30},  {"Nadpis2Z", 35},  {"Nadpis2K", 55}, {"Nadpis3Z", 58},
      {"Nadpis3K", 78},  {"UseckaZ", 98},   {"Nadpis4Z", 101}, {"Nadpis4K", 121}, {"Nadpis5Z", 126},
      {"Nadpis5K", 146}, {"UseckaK", 149}, {"Nadpis6Z", 152}, {"Nadpis6K", 172}};
  return rows.at(name);
}

std::vector<Element> ConfirmationElements() {
  const std::map<std::string, int> col = {
      {"LevyOkraj", 1}, {"Sloupec1Z", 11}, {"Sloupec1K", 111}, {"StredZ", 346}, {"StredK", 356},
      {"ICO", 231},     {"Od", 236},       {"Sloupec2Z", 366}, {"Sloupec2K", 616}, {"Do", 399},
      {"PravyOkraj", 700}, {"Sv1Z", 11},   {"Sv1K", 101},      {"Sv8Z", 51},     {"Sv2Z", 103},
      {"Sv10Z", 188},   {"Sv3Z", 253},     {"Sv3K", 403},      {"Sv4Z", 258},    {"Sv5Z", 283},
      {"Sv6Z", 503},    {"Sv7Z", 583},     {"Sv9Z", 473},      {"Sv7K", 661}};
  // Rows 01 to 24: start and end.
  const std::map<int, std::pair<int, int>> row = {
      {1, {12, 22}},   {2, {32, 42}},   {3, {52, 62}},   {4, {67, 77}},   {5, {82, 92}},   {7, {122, 142}},
      {8, {147, 167}}, {9, {172, 192}}, {10, {197, 217}}, {11, {222, 242}}, {12, {247, 267}}, {13, {272, 292}},
      {14, {297, 317}}, {15, {322, 342}}, {16, {347, 367}}, {17, {372, 392}}, {18, {397, 417}},
      {19, {422, 442}}, {20, {447, 467}}, {22, {497, 517}}, {23, {542, 562}}, {24, {607, 627}}};
  const std::string font = "Times New Roman";
  std::vector<Element> e;
  const auto head = [&](int kind, const std::string& name, const char* band, int size, int align) {
    e.push_back({"H", kind, name, col.at("LevyOkraj"), HeaderRow(std::string(band) + "Z"), col.at("PravyOkraj"),
                 HeaderRow(std::string(band) + "K"), font, size, 0, align, ""});
  };
  head(4, "0", "Nadpis1", 12, kL);
  head(4, "1", "Nadpis1", 12, kR);
  head(4, "2", "Nadpis2", 14, kC);
  head(4, "3", "Nadpis3", 12, kC);
  const auto in = [&](int r, int kind, const std::string& name, const char* l, const char* rr, int size, int style,
                      int align, const std::string& text) {
    e.push_back({"T", kind, name, col.at(l), row.at(r).first, col.at(rr), row.at(r).second, font, size, style,
                 align, text});
  };
  const auto label = [&](int r, const char* l, const char* rr, const std::string& text, int style = 0,
                         int align = kL, int size = 10) { in(r, 1, "0", l, rr, size, style, align, text); };
  const auto column = [&](int r, int code, const char* name, const char* l, const char* rr, int size = 10,
                          int style = 0, int align = kL) {
    in(r, 2, "AA" + std::to_string(code), l, rr, size, style, align, name);
  };
  const auto parameter = [&](int r, int n, const char* l, const char* rr, int size, int style = 0, int align = kL) {
    in(r, 4, std::to_string(n), l, rr, size, style, align, "");
  };
  label(1, "Sloupec1Z", "StredZ", "Zaměstnavatel:");
  parameter(1, 8, "ICO", "Sloupec2Z", 9);
  label(1, "Sloupec2Z", "Sloupec2K", "Zaměstnanec:");
  label(1, "Sloupec2Z", "Sloupec2K", "datum narození:  ", 0, kR, 9);
  column(1, 6, "NAROZEN", "Sloupec2K", "PravyOkraj", 9);
  parameter(2, 0, "Sloupec1Z", "StredZ", 10, pel::reports::pts::kBold);
  column(2, 2999, "JMENO", "Sloupec2Z", "Sloupec2K", 10, pel::reports::pts::kBold);
  parameter(3, 6, "Sloupec1Z", "StredZ", 9);
  column(3, 65017, "AdresaUlice", "Sloupec2Z", "PravyOkraj", 9);
  parameter(4, 7, "Sloupec1Z", "StredZ", 9);
  column(4, 65018, "AdresaObec", "Sloupec2Z", "PravyOkraj", 9);
  label(7, "Sv1Z", "Sv3Z", "V organizaci zaměstnán(a) od :");
  column(7, 17, "ZamOd", "Sv10Z", "Sv4Z");
  column(7, 65016, "ZamDo", "Sv4Z", "Sv6Z");
  label(8, "Sv1Z", "Sv3K", "Pracovní úvazek - hodin týdně:  ");
  column(8, 65019, "SkutUvazek", "Sv3Z", "Sv3K", 10, 0, kR);
  const struct {
    int row;
    const char* label;
    int code;
    const char* name;
  } lines[] = {{9, "Pracovně právní průměr:  ", 65023, "vnPPPrumer_k"},
               {10, "Průměrný měsíční hrubý výdělek:  ", 65001, "HrMzda"},
               {11, "Pojistné sociální:  ", 65002, "PojSoc"},
               {12, "Pojistné zdravotní:  ", 65003, "PojZdr"},
               {13, "Pojistné sociální + zdravotní :  ", 65004, "PojCelk"},
               {14, "Základ daně:  ", 65006, "ZakladDane"},
               {15, "Daň vypočtená:  ", 65007, "VypocDan"},
               {16, "Sleva na pracovníka:  ", 65010, "SlevaPopl"},
               {17, "Sleva na invaliditu:  ", 65011, "SlevaInval"},
               {18, "Sleva na děti:  ", 65009, "SlevaDeti"},
               {19, "Daň po slevě:  ", 65008, "DanPoSleve"},
               {20, "Průměrný( pravděpodobný )měsíční čistý výdělek:  ", 65013, "CistaMzda"}};
  for (const auto& l : lines) {
    const int style = l.row == 20 ? pel::reports::pts::kBold : 0;
    label(l.row, "Sv1Z", "Sv3K", l.label, style);
    column(l.row, l.code, l.name, "Sv3Z", "Sv3K", 10, style, kR);
  }
  label(23, "Sv1Z", "Sv3K", "Slovy :  ");
  column(23, 65020, "Slovy", "Sv2Z", "Sv7K", 9);
  label(24, "Sloupec2Z", "Sv7K", "Mzdová(ý) účetní :  ");
  parameter(24, 4, "Sloupec2Z", "Sv7K", 10, 0, kR);
  // The two frames of pen 2 from ctsRadek1Z (10) to the end of row 05.
  for (const auto& [l, r] : {std::pair{"LevyOkraj", "StredZ"}, {"StredK", "PravyOkraj"}})
    e.push_back({"T", 8, "0", col.at(l), 10, col.at(r), 92, "", 2, 0, 0, ""});
  std::sort(e.begin(), e.end());
  return e;
}

std::vector<Element> ListElements() {
  const std::map<std::string, std::pair<int, int>> col = {
      {"OsCis", {1, 31}},        {"Jmeno", {33, 153}},      {"HrMzda", {156, 216}},    {"PojPrac", {217, 267}},
      {"PojOrg", {268, 318}},    {"ZaklDane", {319, 379}},  {"VypocDan", {380, 430}},  {"SlevaPopl", {431, 471}},
      {"SlevaInval", {472, 512}}, {"SlevaDeti", {513, 553}}, {"DanPoSleve", {554, 604}}, {"DanBonus", {605, 640}},
      {"CistMzda", {641, 701}},  {"Str1", {656, 676}},      {"Str2", {681, 701}}};
  const std::string font = "Fulvia Condensed";
  std::vector<Element> e;
  const auto head = [&](int kind, const std::string& name, int l, int r, const char* band, int size, int align,
                        const std::string& text = "") {
    e.push_back({"H", kind, name, l, HeaderRow(std::string(band) + "Z"), r, HeaderRow(std::string(band) + "K"), font,
                 size, 0, align, text});
  };
  const int left = col.at("OsCis").first, right = col.at("CistMzda").second;
  head(4, "0", left, right, "Nadpis1", 12, kL);
  head(4, "1", left, right, "Nadpis2", 12, kR);
  head(4, "2", left, right, "Nadpis2", 12, kL);
  head(4, "3", left, right, "Nadpis3", 14, kC);
  // The page number, the slash and the count of pages.
  head(5, "3", 656, 676, "Nadpis1", 10, kR);
  head(1, "0", 656, 701, "Nadpis1", 10, kC, "/");
  head(5, "4", 681, 701, "Nadpis1", 10, kR);
  const auto caption = [&](const char* column, const char* band, const char* text, int align = kR) {
    head(1, "0", col.at(column).first, col.at(column).second, band, 10, align, text);
  };
  caption("OsCis", "Nadpis5", "OsČís");
  caption("Jmeno", "Nadpis5", "Příjmení a jméno", kL);
  caption("HrMzda", "Nadpis4", "Hrubá");
  caption("HrMzda", "Nadpis5", "mzda");
  head(1, "0", 217, 318, "Nadpis4", 10, kC, "  Pojistné zaměstnanec");
  caption("PojPrac", "Nadpis5", "sociální");
  caption("PojOrg", "Nadpis5", "zdravotní");
  caption("ZaklDane", "Nadpis4", "Základ");
  caption("ZaklDane", "Nadpis5", "daně");
  caption("VypocDan", "Nadpis5", "Daň");
  head(1, "0", 431, 553, "Nadpis4", 10, kC, "Slevy na dani");
  caption("SlevaPopl", "Nadpis5", "prac.");
  caption("SlevaInval", "Nadpis5", "inval.");
  caption("SlevaDeti", "Nadpis5", "děti");
  caption("DanPoSleve", "Nadpis4", "Daň po");
  caption("DanPoSleve", "Nadpis5", "slevě");
  caption("DanBonus", "Nadpis4", "Daň");
  caption("DanBonus", "Nadpis5", "bonus");
  caption("CistMzda", "Nadpis4", "Čistá");
  caption("CistMzda", "Nadpis5", "mzda");
  // The line of kind 10, pen 3.
  e.push_back({"H", 7, "0", left, 98, right, 149, "", 3, 0, 10, ""});
  const auto body = [&](const char* column, int code, const char* name, int align = kR) {
    e.push_back({"T", 2, "AA" + std::to_string(code), col.at(column).first, 3, col.at(column).second, 23, font, 10, 0,
                 align, name});
  };
  body("OsCis", 2, "OsCis");
  body("Jmeno", 2999, "Jmeno", kL);
  body("HrMzda", 65001, "HrMzda");
  body("PojPrac", 65002, "vnPojSoc_k");
  body("PojOrg", 65003, "vnPojZdr_k");
  body("ZaklDane", 65006, "ZakladDane");
  body("VypocDan", 65007, "VypocDan");
  body("SlevaPopl", 65010, "SlevaPopl");
  body("SlevaInval", 65011, "SlevaInval");
  body("SlevaDeti", 65009, "SlevaDeti");
  body("DanPoSleve", 65008, "DanPoSleve");
  body("DanBonus", 65012, "DanBonus");
  body("CistMzda", 65022, "CistaMzda");
  std::sort(e.begin(), e.end());
  return e;
}

// The same elements, each missing or extra one named.
void ExpectSameElements(std::vector<Element> got, const std::vector<Element>& expected) {
  std::sort(got.begin(), got.end());
  std::vector<Element> missing, extra;
  std::set_difference(expected.begin(), expected.end(), got.begin(), got.end(), std::back_inserter(missing));
  std::set_difference(got.begin(), got.end(), expected.begin(), expected.end(), std::back_inserter(extra));
  EXPECT_TRUE(missing.empty()) << "missing: " << ::testing::PrintToString(missing);
  EXPECT_TRUE(extra.empty()) << "extra: " << ::testing::PrintToString(extra);
}

// What a template says of its sections and group: the I lines from the
// sections on.
std::vector<std::string> SectionLines(const Template& t) {
  std::vector<std::string> out;
  for (const std::string& l : t.info)
    if (l.starts_with("I,0,") || l.starts_with("I,2,") || l.starts_with("I,3,1,") || l.starts_with("I,3,2,") ||
        l.starts_with("I,4,"))
      out.push_back(l);
  return out;
}

}  // namespace

// The template of each variant read back against the layout's tables:
// every element with its rectangle from the row and column anchors, its
// font, size, style and alignment; the title, the page format, the header's
// spacing, the body's new page and the group of each employee. Variant 4
// writes the template of 1, variant 3 that of 2; a variant the report does
// not know ends the build with the anchor error and writes nothing.
TEST_F(AverageNetEarningsRun, TheTemplateOfEachVariant) {
  StartCompany();
  (void)pel::reports::SetReportEmployeeSelector(
      [](pel::tableview::TExtTableIndexFilter&, const std::string&, int&) { return false; });
  std::map<int, std::string> bytes;
  std::map<int, Template> built;
  for (int variant : {1, 2, 3, 4}) {
    (void)RunVariant(variant);
    std::ostringstream out;
    pel::reports::BuildAverageNetEarningsLayout(out);
    bytes[variant] = out.str();
    built[variant] = BuiltTemplate();
  }
  EXPECT_EQ(bytes[4], bytes[1]);
  EXPECT_EQ(bytes[3], bytes[2]);

  pel::printtemplates::TptsSestava fresh;
  const std::string page_format = fresh.WriteAll().at(2);
  {
    SCOPED_TRACE("confirmation");
    ExpectSameElements(built[1].elements, ConfirmationElements());
    const std::vector<std::string> sections = SectionLines(built[1]);
    ASSERT_EQ(sections.size(), 5u) << ::testing::PrintToString(built[1].info);
    EXPECT_EQ(sections[0], "I,0,\"Průměrná čistá mzda\"");
    EXPECT_EQ(sections[1], page_format);
    // The header's spacing of 10 below its lowest band (Nadpis3K, 78).
    EXPECT_TRUE(sections[2].starts_with("I,3,1,")) << sections[2];
    EXPECT_EQ(Fields(sections[2]).at(4), "88") << sections[2];
    EXPECT_EQ(Fields(sections[3]).at(5), "1") << sections[3];
    EXPECT_TRUE(sections[4].starts_with("I,4,0,AA10998,")) << sections[4];
    EXPECT_EQ(Fields(sections[4]).back(), "1") << sections[4];
  }
  {
    SCOPED_TRACE("list");
    ExpectSameElements(built[2].elements, ListElements());
    const std::vector<std::string> sections = SectionLines(built[2]);
    ASSERT_EQ(sections.size(), 4u) << ::testing::PrintToString(built[2].info);
    EXPECT_EQ(sections[0], "I,0,\"Průměrná čistá mzda\"");
    EXPECT_EQ(sections[1], page_format);
    EXPECT_EQ(Fields(sections[2]).at(4), "159") << sections[2];  // UseckaK 149 + 10
    EXPECT_EQ(Fields(sections[3]).at(5), "0") << sections[3];
  }

  (void)RunVariant(5);
  EXPECT_NE(dialogs->texts().find("Nebylo nalezeno jméno tabulátoru: ctsRadek1Z"), std::string::npos)
      << dialogs->texts();
  std::ostringstream out;
  pel::reports::BuildAverageNetEarningsLayout(out);
  EXPECT_TRUE(out.str().empty());
}

namespace {

// Takes each output the run shows and keeps it as a PDF.
class PdfPages : public pel::reportengine::TTakingReportHost {
 public:
  std::vector<std::string> pdfs;

 private:
  void Take(pel::reportengine::TPreviewRequest& r) override {
    if (!r.output) return;
    std::string pdf;
    (void)r.output->WritePdf(pdf);
    pdfs.push_back(pdf);
  }
};

// The texts in the order given, each after the one before.
void ExpectInOrder(const std::string& text, const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& e : expected) {
    const std::size_t found = text.find(e, at);
    ASSERT_NE(found, std::string::npos) << "\"" << e << "\" after " << at << " in\n" << text;
    at = found + e.size();
  }
}

}  // namespace

// One page of each layout printed by the report's number to PDF: the file
// is sound, and its text reads in the layout's order, top to bottom.
TEST_F(AverageNetEarningsRun, EachLayoutPrintsToPdf) {
  StartCompany();
  (void)pel::reports::SetReportEmployeeSelector(
      [](pel::tableview::TExtTableIndexFilter& v, const std::string&, int& list) {
        list = v.EOLKmen->CreateFilteredIndexListOf(
            [](pel::core::TObject* item, int) {
              auto* e = dynamic_cast<pel::master::Type_Kmen_obj*>(item);
              return e && e->EmployeeId() == 101;
            },
            -1);
        return true;
      });
  const std::vector<std::string> expected[] = {
      {"Zkusebni firma s.r.o.", "Průměrný ( pravděpodobný ) měsíční čistý výdělek",
       "zjištěný dle ust. § 353 a následujících zákona č. 262/2006 Sb. zákoník práce", "Zaměstnavatel:", "IČ:",
       "Zaměstnanec:", "datum narození:", "V organizaci zaměstnán(a) od :", "Pracovní úvazek - hodin týdně:",
       "Pracovně právní průměr:", "Průměrný měsíční hrubý výdělek:", "32 610", "Pojistné sociální:", "2 316",
       "Pojistné zdravotní:", "1 468", "Pojistné sociální + zdravotní :", "Základ daně:", "Daň vypočtená:",
       "Sleva na pracovníka:", "2 570", "Sleva na invaliditu:", "Sleva na děti:", "Daň po slevě:", "2 335",
       "Průměrný( pravděpodobný )měsíční čistý výdělek:", "26 491", "Slovy :",
       "dvacetšesttisícčtyřistadevadesátjeden", "Mzdová(ý) účetní :"},
      {"Zkusebni firma s.r.o.", "Průměrný ( pravděpodobný ) měsíční čistý výdělek za období", "Hrubá", "Základ",
       "Daň po", "Čistá", "Příjmení a jméno", "mzda", "sociální", "daně", "Daň", "prac.", "inval.", "děti",
       "slevě", "bonus", "mzda", "32 610", "2 316", "1 468", "26 491", "8 696", "10 813"},
  };
  int index = 0;
  for (int variant : {1, 3}) {
    SCOPED_TRACE(variant);
    pel::base::StartParams().SetActionParameter(variant);
    dialogs->clear();
    pel::reportengine::EnsureGuiApplication();
    PdfPages host;
    {
      pel::reportengine::ScopedReportHost scope(&host);
      pel::reportengine::dispatch::DispatchReport(21, -1);
    }
    ASSERT_EQ(host.pdfs.size(), 1u) << dialogs->texts();
    const std::string pdf = ::testing::TempDir() + "average_net_" + std::to_string(variant) + ".pdf";
    std::ofstream(pdf, std::ios::binary) << host.pdfs[0];
    const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const auto text = pel::testsupport::RunTool({"pdftotext", "-layout", "-f", "1", "-l", "1", pdf, "-"});
    ASSERT_EQ(text.exit_code, 0) << text.output;
    ExpectInOrder(text.output, expected[index++]);
  }
}
