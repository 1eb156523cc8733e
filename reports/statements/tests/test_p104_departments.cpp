#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "reportengine/definition/PageSettings.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statements/U_S_PMPZ.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/reports/ReportPages.h"

namespace {

namespace pz = pel::reports::p104departments;
using pel::testsupport::recap::Person;
using pel::testsupport::recap::Value;

// The same items in each of the months given.
std::vector<Value> Months(std::initializer_list<int> months, std::initializer_list<Value> values) {
  std::vector<Value> out;
  for (int m : months)
    for (Value v : values) {
      v.month = m;
      out.push_back(v);
    }
  return out;
}

std::vector<Value> Join(std::vector<Value> a, const std::vector<Value>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class P104Departments : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    job.reset();
    view.reset();
    pz::P104DepartmentsState() = pz::TP104DepartmentsState{};
    RecapPeriod::TearDown();
  }

  // The people (in department order) collected for a page as the run
  // does; `processed` is the company's month, L follows from it.
  const pz::TObjectListUtvar& Collect(const std::vector<Person>& people, int page, int processed,
                                      std::vector<std::int32_t> selection) {
    pz::TP104DepartmentsState& st = pz::P104DepartmentsState();
    st = pz::TP104DepartmentsState{};
    st.Year = 2026;
    st.ProcessedMonth = processed;
    EXPECT_TRUE(pz::QuarterOfMonth(processed, st.LastMonth, st.QuarterText));
    st.Selection = std::move(selection);
    st.PageKind = page;
    view = std::make_unique<pz::PMPTTableIndexFilter>();
    Fill(*view, people);
    st.Collecting = true;
    view->CollectDepartments(-1);
    st.Collecting = false;
    return view->Departments;
  }

  // The printed text of a column of row `row`.
  std::string Text(int row, const std::string& key) {
    double value = 0;
    std::string text;
    EXPECT_TRUE(view->GetRowItemByKey(row, key, -1, value, text));
    return text;
  }

  std::unique_ptr<pz::PMPTTableIndexFilter> view;
  std::unique_ptr<pz::PMPTKovraSes> job;
};

double P1(const pz::Type_Utvar_obj& d, int n) { return d.Sections.Pole1[static_cast<std::size_t>(n - 1)]; }
double P3(const pz::Type_Utvar_obj& d, int n) { return d.Sections.Pole3[static_cast<std::size_t>(n - 1)]; }
double P5(const pz::Type_Utvar_obj& d, int n) { return d.Sections.Pole5[static_cast<std::size_t>(n - 1)]; }
double P6(const pz::Type_Utvar_obj& d, int n) { return d.Sections.Pole6[static_cast<std::size_t>(n - 1)]; }
double P4(const pz::Type_Utvar_obj& d, int r, int g) {
  return d.Sections.Pole4[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(g - 1)];
}

// The first quarter of a small school: department 1 with a teacher whose
// last month is half-time, an educator (114) and a non-pedagogical worker
// (205); department 2 with a month-less category (neither KD_JKP nor 6d),
// an agreement's reward and category 1300 (over 255); department 3 is not
// marked.
const std::vector<Person> kSchool = {
    {1,
     Join(Months({1, 2, 3}, {{"KD_JKP", 101}, {"pd_EvidStav", 100}, {"M_MesMzd", 20000}}),
          {{"pd_PrepStav", 100, 1}, {"pd_PrepStav", 100, 2}, {"pd_PrepStav", 50, 3}})},
    {1, Months({1, 2, 3}, {{"KD_JKP", 114}, {"pd_PrepStav", 100}, {"M_MesMzd", 10000}})},
    {1, Months({1, 2, 3}, {{"KD_JKP", 205}, {"pd_PrepStav", 100}, {"M_MesMzd", 12000}})},
    {2, Months({1, 2, 3}, {{"pd_PrepStav", 100}, {"M_MesMzd", 6000}})},
    {2, {{"KD_JKP", 101, 3}, {"KD_DruhCinnosti", 2, 3}, {"M_OdmDohPrace", 3000, 3}}},
    {2, Months({1, 2, 3}, {{"KD_JKP", 1300}, {"pd_PrepStav", 100}, {"M_MesMzd", 7000}})},
    {3, Months({1, 2, 3}, {{"KD_JKP", 101}, {"pd_PrepStav", 100}, {"M_MesMzd", 50000}})},
};

}  // namespace

// Page 1 over the first quarter: sections I and V by department against
// figures worked out by hand, the total as the sum of the marked
// departments only.
TEST_F(P104Departments, FirstQuarterByDepartmentsAgainstHandFigures) {
  const auto& list = Collect(kSchool, 1, 3, {2, 1});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].Caption, "Útvar:      1  ");
  EXPECT_EQ(list[1].Department, 2);
  EXPECT_EQ(list[2].Caption, "Celkem organizace");
  struct Case {
    int row;
    char section;
    int element;
    double expected;
  };
  const Case cases[] = {
      // Headcounts: (1 + 1 + 0.5) + 3 + 3 over three months.
      {0, '1', 2, 8.5 / 3},  {0, '1', 3, 8.5 / 3},  {0, '1', 5, 0},     {0, '1', 6, 1.0},
      // Wages in thousands: 60 000 + 30 000 + 36 000.
      {0, '1', 7, 126},      {0, '1', 8, 126},      {0, '1', 9, 126},   {0, '5', 1, 8.5 / 3},
      {0, '5', 2, 1.0},      {0, '5', 3, 126},      {0, '5', 4, 5.5 / 3}, {0, '5', 6, 5.5 / 3},
      // 114 is both a teacher and an educator in section V.
      {0, '5', 8, 1.0},      {0, '5', 5, 90},       {0, '5', 7, 90},    {0, '5', 9, 30},
      {0, '5', 12, 1.0},     {0, '5', 13, 36},      {0, '5', 17, 126},
      // Department 2: the month-less employee counts in the totals but in
      // no category; the agreement's reward is another payment.
      {1, '1', 2, 1.0},      {1, '1', 7, 18},       {1, '5', 4, 0},     {1, '5', 12, 0},
      {1, '5', 5, 0},        {1, '5', 13, 0},       {1, '1', 21, 3},    {1, '1', 22, 3},
      {1, '1', 23, 3},       {1, '5', 14, 3},       {1, '5', 15, 3},    {1, '5', 16, 0},
      {1, '5', 17, 21},
      // The organisation: departments 1 and 2, not 3.
      {2, '1', 2, 8.5 / 3 + 1}, {2, '1', 7, 144},   {2, '5', 4, 5.5 / 3}, {2, '5', 17, 147},
  };
  for (const Case& c : cases) {
    const auto& d = list[static_cast<std::size_t>(c.row)];
    const double got = c.section == '1' ? P1(d, c.element) : P5(d, c.element);
    EXPECT_NEAR(got, c.expected, 1e-9) << "row " << c.row << " Pole" << c.section << " " << c.element;
  }
  // One line per month without a category, naming the employee.
  ASSERT_EQ(view->Messages.Count(), 3);
  EXPECT_NE(view->Messages.GetStoredLine(0).Text.find("měsíc 1"), std::string::npos);
  EXPECT_NE(view->Messages.GetStoredLine(2).Text.find("měsíc 3"), std::string::npos);
  // The printed texts: three decimals, the page's own names only.
  EXPECT_EQ(Text(0, "_Pole5_1"), "2.833");
  EXPECT_EQ(Text(2, "_Pole5_17"), "147.000");
  EXPECT_EQ(Text(0, "_Pole2_1"), "0.000");
  EXPECT_EQ(Text(0, "_Pole1_7"), "");
  EXPECT_EQ(Text(0, "_Pole5_99"), "");
  EXPECT_EQ(Text(2, "_Utvar"), "Celkem organizace");
}

// Without any marked department nothing is listed, not even a total.
TEST_F(P104Departments, NoMarkedDepartmentGivesNoRows) {
  EXPECT_TRUE(Collect(kSchool, 1, 3, {7}).empty());
  EXPECT_EQ(view->RowCount(-1), 0);
}

// The other-sources flag: in the first quarter's processing months (3 to 5)
// from the master's 6d, later from the month's JKP; 1266 is category 212.
TEST_F(P104Departments, OtherSourcesFromTheMasterEarlyAndTheMonthLater) {
  struct Case {
    int processed;
    const char* y6d;
    int jkp;
    bool other;
  };
  const Case cases[] = {
      {3, "101", 1266, false}, {6, "101", 1266, true}, {4, "1101", 101, true}, {9, "1101", 101, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.processed);
    SCOPED_TRACE(c.jkp);
    std::vector<Value> sheet;
    for (int m = 1; m <= 9; ++m)
      for (Value v : {Value{"KD_JKP", c.jkp}, Value{"pd_PrepStav", 100}, Value{"M_MesMzd", 10000}}) {
        v.month = m;
        sheet.push_back(v);
      }
    const auto& list = Collect({{1, sheet, {{"Y6d", c.y6d}}}}, 1, c.processed, {1});
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(P1(list[0], 3), c.other ? 0 : 1, 1e-9);
    EXPECT_NEAR(P1(list[0], 5), c.other ? 1 : 0, 1e-9);
    // 10 000 a month over the L months, in thousands.
    const int months = pz::P104DepartmentsState().LastMonth;
    EXPECT_NEAR(P1(list[0], 7), months * 10, 1e-9);
    EXPECT_NEAR(P1(list[0], 20), c.other ? months * 10 : 0, 1e-9);
    // Both categories are pedagogical.
    EXPECT_NEAR(P5(list[0], 4), 1, 1e-9);
    view.reset();
  }
}

// Section III leaves out other sources and puts 114 among the educators
// only; the non-pedagogical lines need the full gate; not-a-manager lines.
TEST_F(P104Departments, SectionThreeByProfession) {
  const std::vector<Person> people = {
      {1, Months({1, 2, 3}, {{"KD_JKP", 114}, {"pd_PrepStav", 100}, {"M_MesMzd", 9000}}), {{"Y6g", "N"}}},
      {1, Months({1, 2, 3}, {{"KD_JKP", 207}, {"pd_PrepStav", 100}, {"M_MesMzd", 6000}})},
      {1, Months({1, 2, 3}, {{"KD_JKP", 1101}, {"pd_PrepStav", 100}, {"M_MesMzd", 40000}})},
  };
  // Processed month 6: JKP 1101 is paid from other sources.
  const auto& list = Collect(people, 3, 6, {1});
  ASSERT_EQ(list.size(), 2u);
  const auto& d = list[0];
  // Six months of L, three of them with wage lists.
  struct Case {
    int element;
    double expected;
  };
  for (const Case& c : std::vector<Case>{{2, 0.5}, {13, 0}, {15, 0.5}, {40, 0.5}, {3, 27}, {14, 0}, {16, 27},
                                         {41, 27}, {4, 27}, {19, 0.5}, {30, 0.5}, {20, 18}, {31, 18}, {21, 18},
                                         {32, 0}, {42, 0}})
    EXPECT_NEAR(P3(d, c.element), c.expected, 1e-9) << "Pole3 " << c.element;
  EXPECT_EQ(Text(0, "_Pole3_15"), "0.500");
  EXPECT_EQ(Text(0, "_Pole5_1"), "");
}

// Section VI: "další platy" counts any month with M_ZaklMzdOstat, even one
// from other sources; the standing wage entries weigh by Y5a / Y5b.
TEST_F(P104Departments, SectionSixCountsStandingEntries) {
  const std::vector<Person> people = {
      {1, Months({1, 2, 3}, {{"KD_JKP", 101}, {"pd_PrepStav", 100}}),
       {{"Y5a", "20"}, {"Y5b", "40"}, {"Y13c", "17"}, {"Y14c", "25"}, {"Y15c", "24"}, {"Y16c", "26"}}},
      {1, Months({1}, {{"KD_JKP", 1101}, {"M_ZaklMzdOstat", 500}, {"pd_PracStav", 2}}), {{"Y6d", "1101"}}},
  };
  const auto& list = Collect(people, 2, 3, {1});
  ASSERT_EQ(list.size(), 2u);
  const auto& d = list[0];
  EXPECT_NEAR(P6(d, 1), 0.5, 1e-9);
  EXPECT_NEAR(P6(d, 2), 0.5, 1e-9);
  EXPECT_NEAR(P6(d, 3), 0.5, 1e-9);
  EXPECT_NEAR(P6(d, 4), 0.5, 1e-9);
  EXPECT_NEAR(P6(d, 5), 1.0 / 3, 1e-9);
  EXPECT_EQ(Text(0, "_Pole6_5"), "0.333");
}

// Section II counts from the December list only; section IV from the
// September list, by salary grade and step at the weight Y5a / Y5b.
TEST_F(P104Departments, YearEndCountsAndSeptemberGrades) {
  const std::vector<Person> december = {
      {1, Months({12}, {{"KD_JKP", 101}}), {{"Y1c", "1"}, {"Y2e", "1"}}},
      {1, Months({12}, {{"KD_JKP", 101}, {"pd_PracStav", 1}}), {{"Y1c", "1"}}},
      {1, Months({12}, {{"KD_JKP", 101}}), {{"Y1c", "5"}}},
  };
  auto list = Collect(december, 1, 12, {1});
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Sections.Pole2, (std::array<std::int32_t, 5>{1, 1, 0, 1, 0}));
  EXPECT_EQ(Text(1, "_Pole2_4"), "1.000");
  view.reset();
  list = Collect(december, 1, 9, {1});
  EXPECT_EQ(list[0].Sections.Pole2, (std::array<std::int32_t, 5>{}));
  view.reset();

  const std::vector<Person> september = {
      {1, Months({9}, {{"KD_JKP", 205}}), {{"Y1c", "1"}, {"Y4a", "3"}, {"Y4b", "2"}, {"Y5a", "20"}, {"Y5b", "40"}}},
      {1, Months({9}, {{"KD_JKP", 101}}),
       {{"Y1c", "1"}, {"Y4a", "13"}, {"Y4b", "1"}, {"Y4f", "3"}, {"Y5a", "40"}, {"Y5b", "40"}}},
      // No weekly hours: weight 0.
      {1, Months({9}, {{"KD_JKP", 101}}), {{"Y1c", "1"}, {"Y4a", "13"}, {"Y4b", "1"}, {"Y5a", "40"}}},
      // An agreement does not count.
      {1, Months({9}, {{"KD_JKP", 101}, {"KD_DruhCinnosti", 1}}), {{"Y1c", "1"}, {"Y4a", "5"}, {"Y4b", "1"}, {"Y5a", "40"}, {"Y5b", "40"}}},
  };
  list = Collect(september, 4, 9, {1});
  ASSERT_EQ(list.size(), 2u);
  struct Cell {
    int row, grade;
    double expected;
  };
  for (const Cell& c : std::vector<Cell>{{2, 3, 0.5}, {14, 3, 0.5}, {22, 3, 0.5}, {15, 13, 1}, {20, 13, 1},
                                         {21, 13, 2}, {22, 13, 2}, {15, 5, 0}, {1, 3, 0}})
    EXPECT_NEAR(P4(list[0], c.row, c.grade), c.expected, 1e-9) << c.row << "/" << c.grade;
  EXPECT_EQ(Text(1, "_Pole4_21_13"), "2.000");
  EXPECT_EQ(Text(1, "_Pole5_1"), "");
}

TEST(P104DepartmentsTexts, QuarterCompanyIdAndNames) {
  struct Case {
    int month;
    bool ok;
    int last;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{1, false, 0, ""},
                                         {2, false, 0, ""},
                                         {3, true, 3, " 1."},
                                         {5, true, 3, " 1."},
                                         {6, true, 6, " 2."},
                                         {11, true, 9, " 3."},
                                         {12, true, 12, " 4."},
                                         {13, false, 0, ""}}) {
    int last = 0;
    std::string text;
    EXPECT_EQ(pz::QuarterOfMonth(c.month, last, text), c.ok) << c.month;
    if (c.ok) {
      EXPECT_EQ(last, c.last) << c.month;
      EXPECT_EQ(text, c.text) << c.month;
    }
  }
  EXPECT_EQ(pz::CompanyIdGrid("12345"), "0  0  0  1  2  3  4  5");
  EXPECT_EQ(pz::CompanyIdGrid("123456789012"), "1  2  3  4  5  6  7  8  9");
  EXPECT_EQ(pz::DepartmentCaption(12), "Útvar:     12  ");
  EXPECT_EQ(pz::PageColumnNames(4).size(), 352u);
  EXPECT_EQ(pz::PageColumnNames(4)[16 * 2 + 11], "_Pole4_3_12");
  EXPECT_EQ(pz::PageColumnNames(1).size(), 24u);
  EXPECT_EQ(pz::PageColumnNames(2).size(), 33u);
}

// Section VII only for the company kind 76 and the employees of Y59b 107 or
// 108; the agreement's rewards by category.
TEST_F(P104Departments, SectionSevenOnlyForExcludedStaff) {
  const std::vector<Person> people = {
      {1, Months({1, 2, 3}, {{"KD_JKP", 101}, {"pd_PrepStav", 60}, {"M_MesMzd", 10000}}), {{"Y59b", "107"}}},
      {1, {{"KD_JKP", 205, 3}, {"KD_DruhCinnosti", 2, 3}, {"M_OdmDohPrace", 4000, 3}}, {{"Y59b", "108"}}},
      {1, Months({1, 2, 3}, {{"KD_JKP", 101}, {"pd_PrepStav", 100}, {"M_MesMzd", 20000}})},
  };
  for (const char* kind : {"76", "75"}) {
    SCOPED_TRACE(kind);
    Set("P124", kind);
    const auto& list = Collect(people, 5, 3, {1});
    ASSERT_EQ(list.size(), 2u);
    const bool on = std::string(kind) == "76";
    const auto& p = list[0].Sections.Pole7;
    // 0.6 rounds to one person a month.
    EXPECT_NEAR(p[0], on ? 1 : 0, 1e-9);
    EXPECT_NEAR(p[1], on ? 30 : 0, 1e-9);
    EXPECT_NEAR(p[6], on ? 4 : 0, 1e-9);
    EXPECT_NEAR(p[7], 0, 1e-9);
    EXPECT_NEAR(p[8], on ? 4 : 0, 1e-9);
    EXPECT_EQ(Text(0, "_Pole7_9"), on ? "4.000" : "0.000");
    view.reset();
  }
}

// The printed pages: each marked department and then the organisation on
// a page of their own, page 1 with the form's header and the company's
// identification, page 4 landscape.
TEST_F(P104Departments, EveryPagePrintsPerDepartmentAndTotal) {
  Set("P002", "12345");
  for (int page = 1; page <= 5; ++page) {
    SCOPED_TRACE(page);
    (void)Collect(kSchool, page, 9, {1, 2});
    job = std::make_unique<pz::PMPTKovraSes>(pz::BuildP104DepartmentsLayout, *view);
    job->SetOutputFile(period.data_dir() + "pmpz.pts");
    auto recording = std::make_unique<pel::core::RecordingProtocolViewer>();
    const auto* shown = recording.get();
    pel::core::ScopedProtocolViewer viewer(std::move(recording));
    pz::PrepareP104DepartmentsJob(*job, page);
    // Page 1 lists the months without a category once, under its heading;
    // the later pages, which collect again, do not repeat it.
    if (page == 1) {
      ASSERT_EQ(shown->shown.size(), 1u);
      const auto& lines = shown->shown[0].lines;
      ASSERT_EQ(lines.size(), 2u + 3u);
      EXPECT_NE(lines[0].Text.find("6d-JKP"), std::string::npos);
      EXPECT_NE(lines[2].Text.find("Zaměstnanec 4"), std::string::npos) << lines[2].Text;
      EXPECT_NE(lines[4].Text.find("měsíc 3"), std::string::npos);
    } else {
      EXPECT_TRUE(shown->shown.empty());
    }
    const auto* output = job->Execute(true);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(pel::reportengine::PageSettings().orientation, page == 4 ? 1 : 0);
    const auto pages = pel::testsupport::recap::RowLines(*output);
    ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Útvar:      1")) << ::testing::PrintToString(pages[0]);
    EXPECT_TRUE(pel::testsupport::PageHas(pages[1], "Útvar:      2"));
    EXPECT_TRUE(pel::testsupport::PageHas(pages[2], "Celkem organizace"));
    const std::vector<std::string> expected = [page]() -> std::vector<std::string> {
      switch (page) {
        case 1:
          return {"MINISTERSTVO ŠKOLSTVÍ", "Škol ( MŠMT ) P 1-04", "za 1. -  3. čtvrtletí 2026",
                  "0  0  0  1  2  3  4  5", "4 3 4 0", "II. Zaměstnanci k 31.12.2026", "0517", "126.000"};
        case 2: return {"I. Zaměstnanci a mzdové prostředky", "0131", "0605", "Odesláno dne"};
        case 3: return {"0351", "0361", "Ř. 0341 a ř. 0343"};
        case 4:
          return {"k 30.9.2026", "třída 1.", "0429", "x", "Evidenční počet nepedagogických pracovníků přepočtený",
                  "Evidenční počet pedagogických pracovníků přepočtený"};
        default: return {"VII. Zaměstnanci", "0710"};
      }
    }();
    for (const std::string& text : expected)
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], text)) << text << ::testing::PrintToString(pages[0]);
    job.reset();
    view.reset();
  }
}
