#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statements/U_S_P304.h"

namespace {

using pel::reports::P304TTableIndexFilter;
using pel::reports::Type_Utvar_obj;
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

class P304Statement : public pel::testsupport::recap::RecapPeriod {
 protected:
  // The pages of the people over months first..last.
  P304TTableIndexFilter& Build(const std::vector<Person>& people, int first, int last, int p124 = 0, int p018 = 0) {
    view = std::make_unique<P304TTableIndexFilter>();
    Fill(*view, people);
    // The months a person has values in are the months he has a wage list.
    for (std::size_t i = 0; i < people.size(); ++i)
      for (const Value& v : people[i].sheet)
        view->EOLKmen->RecordAt(static_cast<int>(i), -1)->m().set_i32(pel::master::kmen::MZLPOSNENUL_A,
                                                                      static_cast<std::int32_t>(i + 1), v.month);
    view->Run.P124 = p124;
    view->Run.P018 = p018;
    view->Run.FirstMonth = first;
    view->Run.LastMonth = last;
    view->FillMode = true;
    view->FillDepartments();
    view->FillMode = false;
    return *view;
  }
  // A column of a page as the report prints it.
  std::string Cell(int page, const std::string& key) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(view->GetRowItemByKey(page, key, -1, value, text));
    return text;
  }
  std::unique_ptr<P304TTableIndexFilter> view;
};

// An employee in employment with a classified occupation in every month.
Person Worker(int department, std::int32_t kzam, std::vector<Value> more = {}) {
  std::vector<Value> v = Months({1, 2, 3}, {{"u_KZAM", kzam}});
  v.insert(v.end(), more.begin(), more.end());
  return {department, v};
}

}  // namespace

// The statement category of one employee-month, from the activity, the
// accounting category and the KZAM code of the month or the master record.
TEST_F(P304Statement, CategoryOfAnEmployeeMonth) {
  struct Case {
    const char* what;
    std::vector<Value> sheet;
    const char* master_kzam;
    int category;
    bool listed;  // among the employees without KZAM
  };
  const Case cases[] = {
      {"pupil who is refunded", {{"KD_DruhCinnosti", 6}, {"pd_KatZuct", 7}}, "0", 3, false},
      {"refunded", {{"pd_KatZuct", 7}, {"u_KZAM", 24111}}, "0", 2, false},
      {"agreement to complete a job", {{"KD_DruhCinnosti", 2}}, "0", 1, false},
      {"seasonal agreement", {{"KD_DruhCinnosti", 22}}, "0", 1, false},
      {"KZAM of the month", {{"u_KZAM", 24111}}, "91111", 5, false},
      {"KZAM of the master record", {}, "71234", 10, false},
      {"four-digit code", {{"u_KZAM", 9999}}, "0", 0, false},
      {"quotient above nine", {{"u_KZAM", 112345}}, "0", 11, false},
      {"no KZAM anywhere", {}, "0", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Value> sheet = c.sheet;
    sheet.push_back({"KD_SkladbaMzd", 0});
    Build({{1, sheet, {{"Y6a", c.master_kzam}}}}, 3, 3);
    Type_Utvar_obj page(view->Run);
    view->Run.MissingKzam.clear();
    EXPECT_EQ(page.CategoryOf(*view->EOLKmen->RecordAt(0, -1), 3), c.category);
    EXPECT_EQ(view->Run.MissingKzam.size(), c.listed ? 1u : 0u);
  }
}

// A KZAM code whose class does not fit the category ends the run instead
// of being counted in a wrong row; so does a negative department.
TEST_F(P304Statement, RangeErrorsEndTheRun) {
  EXPECT_THROW(Build({Worker(1, 2600000)}, 1, 3), pel::core::RangeError);
  EXPECT_THROW(Build({Worker(-4, 24111)}, 1, 3), pel::core::RangeError);
}

// Columns 1-2 print the monthly average, 3-7 count the last month only.
TEST_F(P304Statement, AveragesOverTheRangeAndCountsAtItsEnd) {
  const Person p = Worker(1, 24111,
                          {{"pd_PrepStav", 100, 1}, {"pd_PrepStav", 100, 2}, {"pd_PrepStav", 50, 3},
                           {"pd_EvidStav", 100, 1}, {"pd_EvidStav", 100, 2}, {"pd_EvidStav", 100, 3},
                           {"pd_EvStav", 1, 1}, {"pd_EvStav", 1, 2}, {"pd_EvStav", 1, 3},
                           {"KD_Pohlavi", 1, 1}, {"KD_Pohlavi", 1, 2}, {"KD_Pohlavi", 1, 3}});
  Build({p}, 1, 3);
  ASSERT_EQ(view->RowCount(-1), 2);  // the department and the total
  struct Case {
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"_Pole2_2_1", "0.83"}, {"_Pole2_2_2", "1.00"}, {"_Pole2_2_3", "1"},  {"_Pole2_2_4", "1"},
      {"_Pole2_2_5", "0"},    {"_Pole2_5_1", "0.83"}, {"_Sum2_4_1", "0.83"}, {"_Sum1_4_3", "1"},
      {"_Pole1_4_1", "0.00"}, {"_Text2_2", "20 "},    {"_Text1_3", "Učni     "},
  };
  for (int page : {0, 1})
    for (const Case& c : cases) EXPECT_EQ(Cell(page, c.key), c.text) << page << " " << c.key;
  EXPECT_EQ(Cell(0, "_Utvar"), "Útvar:      1  ");
  EXPECT_EQ(Cell(1, "_Utvar"), "Organizace celkem: ");
  // A name the report does not know leaves the text alone.
  std::string text = "kept";
  double value = 0;
  EXPECT_TRUE(view->GetRowItemByKey(0, "_Pole2_6_1", -1, value, text));
  EXPECT_EQ(text, "kept");
  // One month: the month's own values.
  Build({p}, 3, 3);
  EXPECT_EQ(Cell(0, "_Pole2_2_1"), "0.50");
}

// Wages by variant: agreements move everything to other personal costs
// except under variant 40; the refunded count wages but no heads; item 71
// moves under P018 19.
TEST_F(P304Statement, WageColumnsByCategoryAndVariant) {
  const std::vector<Value> agreement = {{"KD_DruhCinnosti", 2},  {"pd_EvidStav", 100}, {"pd_EvStav", 1},
                                        {"M_MesMzd", 1000},       {"M_Prem_Nakl", 200},  {"M_OdmDohPrace", 500},
                                        {"M_OdmenyStatOrg", 70}, {"M_NahrSluzVyl1", 9}};
  const std::vector<Value> refunded = {{"pd_KatZuct", 7}, {"pd_EvidStav", 100}, {"pd_EvStav", 1},
                                       {"M_MesMzd", 3000}};
  struct Case {
    int p124, p018;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, "_Pole1_1_8", "0"},     {0, 0, "_Pole1_1_9", "0"},     {0, 0, "_Pole1_1_12", "0"},
      {0, 0, "_Pole1_1_13", "1770"}, {0, 0, "_Pole1_1_14", "9"},    {0, 0, "_Pole1_1_2", "1.00"},
      {40, 0, "_Pole1_1_8", "1000"}, {40, 0, "_Pole1_1_9", "200"},  {40, 0, "_Pole1_1_12", "1200"},
      {40, 0, "_Pole1_1_13", "500"}, {0, 19, "_Pole1_1_13", "1779"}, {0, 19, "_Pole1_1_14", "0"},
      {0, 0, "_Pole1_2_8", "3000"},  {0, 0, "_Pole1_2_12", "3000"}, {0, 0, "_Pole1_2_2", "0.00"},
      {0, 0, "_Pole1_2_3", "0"},     {0, 0, "_Pole1_4_12", "3000"}, {0, 0, "_Sum1_4_13", "1770"},
      {0, 0, "_Sum2_4_8", "0"},
  };
  for (const Case& c : cases) {
    Build({{1, agreement}, {1, refunded}}, 3, 3, c.p124, c.p018);
    EXPECT_EQ(Cell(0, c.key), c.text) << c.p124 << "/" << c.p018 << " " << c.key;
  }
}

// Section V counts the manual workers' days, section VI their basic wage
// components; half a day of leave counts whole.
TEST_F(P304Statement, WorkingTimeAndBasicWageComponents) {
  // Leave days by the statement's rounding: from 0.051 of a day up.
  struct Case {
    double days;
    int counted;
  };
  for (const Case& c : {Case{0.5, 1}, Case{0.05, 0}, Case{0.06, 1}, Case{0, 0}, Case{1.5, 2}, Case{2.5, 3},
                        Case{3.0, 3}})
    EXPECT_EQ(pel::reports::P304LeaveDays(c.days), c.counted) << c.days;
  // Through the wage list, where the leave is kept in tenths of a day.
  for (const auto& [leave, row3] : {std::pair{5, 1}, {15, 2}, {20, 2}}) {
    SCOPED_TRACE(leave);
    Build({Worker(1, 81111, {{"pd_DovolenaDny", leave}})}, 3, 3);
    EXPECT_EQ(Cell(0, "_Pole5_3"), std::to_string(row3));
  }
  const std::vector<Value> days = {{"u_KZAM", 71111},      {"KD_ZFPDskutecny", 22}, {"KD_Materska", 2},
                                   {"pd_PocetOdprDnu", 15}, {"pd_Pocet2sm", 4},      {"pd_Nemoc", 3},
                                   {"pd_Absence", 1},       {"pd_DnySickDays", 10},   {"h_HodCelkem", 12050},
                                   {"h_Prescas1", 250},     {"M_MesMzd", 20000},     {"M_UkolMzd", 4000},
                                   {"M_PripPresc", 300},    {"M_NahrDovolena", 900}};
  Build({{1, days}}, 3, 3);
  struct Row {
    const char* key;
    const char* text;
  };
  // Row 1 = 22 - 2; row 4 = 15 + 5; row 2 = 20 - 0 - 20; hours rounded.
  const Row rows[] = {{"_Pole5_1", "20"}, {"_Pole5_5", "15"}, {"_Pole5_6", "11"}, {"_Pole5_10", "5"},
                      {"_Pole5_15", "1"}, {"_Pole5_4", "20"}, {"_Pole5_2", "0"},  {"_Pole5_16", "120"},
                      {"_Pole5_17", "2"}, {"_P5_715", "0"},   {"_P5_710", "4"},   {"_P5_616", "0"},
                      {"_Pole6_1", "20000"}, {"_Pole6_2", "4000"}, {"_Pole6_3", "300"}, {"_Pole6_9", "900"},
                      {"_Pole6_10", "25200"}, {"_P6_710", "25200"}, {"_P6_610", "0"}, {"_Pole6_20", "0"}};
  for (int page : {0, 1})
    for (const Row& r : rows) EXPECT_EQ(Cell(page, r.key), r.text) << page << " " << r.key;
  EXPECT_EQ(Cell(0, "_Pole4_2_8"), "25200");
  EXPECT_EQ(Cell(0, "_Pole4_5_12"), "25200");
}

// Pages per department in the list's order, the total last; the KZAM
// warning names each employee once however many months lack the code.
TEST_F(P304Statement, DepartmentPagesAndTheKzamWarning) {
  Build({Worker(1, 24111, Months({1, 2, 3}, {{"M_MesMzd", 100}})), Worker(1, 24111, {{"M_MesMzd", 50}}),
         {2, Months({1, 2, 3}, {{"KD_SkladbaMzd", 1}})}, Worker(5, 24111, {{"M_MesMzd", 7, 2}})},
        1, 3);
  ASSERT_EQ(view->RowCount(-1), 4);
  EXPECT_EQ(Cell(0, "_Pole2_2_8"), "350");
  EXPECT_EQ(Cell(1, "_Pole2_2_8"), "0");
  EXPECT_EQ(Cell(1, "_Utvar"), "Útvar:      2  ");
  EXPECT_EQ(Cell(2, "_Pole2_2_8"), "7");
  EXPECT_EQ(Cell(3, "_Pole2_2_8"), "357");
  EXPECT_EQ(Cell(3, "_Pole2_2_12"), "357");
  ASSERT_EQ(view->Run.MissingKzam.size(), 1u);
  const std::string id = *view->Run.MissingKzam.begin();
  EXPECT_EQ(pel::reports::P304MissingKzamText(view->Run.MissingKzam),
            "P3-04 Chyba - chybí údaje o (6a)KZAM u zaměstnanců Idzam :" + id + "\n\rNejsou v sestavě započítáni.");
  EXPECT_TRUE(pel::reports::P304MissingKzamText({}).empty());
}

TEST(P304Title, OneMonthOrARange) {
  EXPECT_EQ(pel::reports::P304Title(3, 3, 2026), "Podklad pro výkaz práce P3-04 za období 03/2026 (zrušen)");
  EXPECT_EQ(pel::reports::P304Title(1, 3, 2026), "Podklad pro výkaz práce P3-04 za období 01 - 03/2026 (zrušen)");
}

// The employees the statement takes, by work status, exit date and
// activity.
TEST_F(P304Statement, EmployeesTaken) {
  struct Case {
    const char* status;
    const char* exit;
    const char* activity;
    const char* special;
    bool taken;
  };
  const Case cases[] = {
      {"0", "", "0", "0", true},          {"7", "", "1", "0", true},         {"22", "", "0", "0", true},
      {"22", "15.06.2025", "0", "0", false}, {"22", "15.01.2026", "0", "0", true}, {"30", "", "0", "0", false},
      {"10", "", "0", "0", false},        {"0", "", "3", "0", true},         {"0", "", "3", "2", false},
      {"0", "", "4", "0", false},         {"0", "", "22", "0", true},        {"0", "", "6", "0", true},
  };
  for (const Case& c : cases) {
    pel::master::Type_Kmen_obj e;
    ASSERT_TRUE(e.SetItemByKey("Y10d", c.status));
    if (*c.exit) {
      ASSERT_TRUE(e.SetItemByKey("Y10j", c.exit)) << c.exit;
    }
    ASSERT_TRUE(e.SetItemByKey("Y3f", c.activity));
    ASSERT_TRUE(e.SetItemByKey("Y3e", c.special));
    EXPECT_EQ(pel::reports::IncludeInP304(e), c.taken) << c.status << " " << c.exit << " " << c.activity;
  }
}

// Which rows of sections V and VI a manual worker or office worker fills,
// by KZAM class and variant: class 5 counts its working time only under
// variants 50 and 30, class 6 has rows of its own only under variant 40,
// class 7 always; their row 15 leaves out the sick and free days.
TEST_F(P304Statement, SectionsByClassAndVariant) {
  struct Case {
    std::int32_t kzam;
    int p124;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {51111, 0, "_Pole5_5", "0"},   {51111, 50, "_Pole5_5", "10"}, {51111, 30, "_Pole5_5", "10"},
      {51111, 0, "_Pole6_21", "900"}, {51111, 0, "_Pole6_30", "900"}, {51111, 0, "_Pole6_1", "0"},
      {21111, 0, "_Pole6_11", "900"}, {21111, 0, "_Pole6_20", "900"}, {21111, 0, "_Pole5_5", "0"},
      {61111, 0, "_Pole5_5", "10"},  {61111, 0, "_P5_65", "0"},     {61111, 40, "_P5_65", "10"},
      {61111, 40, "_P6_61", "900"},  {61111, 40, "_P6_610", "900"}, {61111, 40, "_P5_615", "2"},
      {61111, 40, "_Pole5_15", "3"}, {61111, 40, "_P5_616", "8"},   {61111, 0, "_P5_616", "0"},
      {71111, 0, "_P5_75", "10"},    {71111, 0, "_P5_715", "2"},    {71111, 0, "_P6_71", "900"},
      {71111, 0, "_Pole6_1", "900"}, {81111, 40, "_P5_65", "0"},    {81111, 0, "_Pole5_16", "8"},
  };
  for (const Case& c : cases) {
    Build({{1,
            {{"u_KZAM", c.kzam},
             {"pd_PocetOdprDnu", 10},
             {"pd_Prostoje", 2},
             {"pd_DnyFreeDays", 10},
             {"h_HodCelkem", 800},
             {"M_MesMzd", 900}}}},
          3, 3, c.p124);
    EXPECT_EQ(Cell(0, c.key), c.text) << c.kzam << "/" << c.p124 << " " << c.key;
  }
  // Concurrent employment: hours, but no days.
  Build({{1, {{"u_KZAM", 81111}, {"pd_PocetOdprDnu", 10}, {"h_HodCelkem", 800}}, {{"Y3j", "1"}}}}, 3, 3);
  EXPECT_EQ(Cell(0, "_Pole5_5"), "0");
  EXPECT_EQ(Cell(0, "_Pole5_16"), "8");
}
