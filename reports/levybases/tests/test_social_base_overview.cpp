/*
 * Checks the overview of social insurance bases, report 77, from the premium formula up to
 * complete runs. SocialBaseView tests call Build to fill a view for March 2026, read its cells
 * through At, or render it through a job prepared for a variant. Row cells hold one employee's
 * values, while the _SP cells hold sums running down to the asked row, and the page end prints the
 * last of these. SocialBaseRun tests set the variant as the action parameter before starting the
 * report, then check the shown count, the totals and the dialogs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/constants/LegalConstants.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportSelection.h"
#include "reports/levybases/U_S_PrSP.h"
#include "reports/levybases/tests/levybases_fixture.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using namespace pel;
using pel::reports::levybases::PSPTTableIndexFilter;
using pel::testsupport::PageHas;
using pel::testsupport::recap::Person;

TEST(SocialBasePremium, RateTimesBaseRoundsUpEveryFractionAboveAThousandth) {
  // The rate and the maximum base of the year come from the statutory table.
  const double rate = payrolldata::ProcSPPrac(1, 0, 2026);
  // Compared with a tolerance because the rate is a double.
  EXPECT_NEAR(rate, 0.071, 1e-9);
  EXPECT_EQ(payrolldata::MaxVZSocPoj(2026), 2350416);
  struct Case {
    std::int64_t base, premium;
  };
  // 10001 x 0.071 = 710.071 gives 711, 100 gives 7.1 and so 8, 14 gives 0.994 and so 1, and the
  // year's maximum gives 166879.536 and so 166880. The thousandth of tolerance keeps exact
  // products such as 710 from going up to 711 through floating-point noise.
  for (const Case& c : {Case{10000, 710}, Case{10001, 711}, Case{0, 0}, Case{100, 8}, Case{14, 1},
                        Case{2350416, 166880}})
    EXPECT_EQ(reports::levybases::PremiumOfBase(rate, c.base), c.premium) << c.base;
}

// The first line that begins with `prefix` (empty when none).
std::string SocialBaseOverviewLine(const testsupport::ReportPage& page, const std::string& prefix) {
  for (const std::string& line : page)
    if (line.starts_with(prefix)) return line;
  return {};
}

class SocialBaseView : public testsupport::levybases::LevyPeriod {
 protected:
  // The job was made over *view and therefore goes first, then the view, then the period of the
  // base fixture.
  void TearDown() override {
    job.reset();
    view.reset();
    LevyPeriod::TearDown();
  }
  // Makes a fresh view, so running sums of an earlier Build in the same test cannot carry over.
  PSPTTableIndexFilter& Build(const std::vector<Person>& people) {
    view = std::make_unique<PSPTTableIndexFilter>();
    view->Month = 3;
    view->Year = 2026;
    Fill(*view, people);
    return *view;
  }
  std::string At(int row, const char* key) { return Cell(*view, row, key); }
  std::unique_ptr<PSPTTableIndexFilter> view;
  std::unique_ptr<printtemplates::TExtKovraSes> job;
};

// A: 30 000 of base with a loyalty bonus (not counted) and a travel
// refund; B: a concurrent employment; C: the discount applied and a
// pension; D: a pensioner outside the premium (Y65a 3).
const std::vector<Person> kSocialBaseOverviewPeople = {
    {1,
     {{"M_MesMzd", 30000}, {"M_VernostOdm", 1000}, {"M_NahrSluzVyl1", 500}, {"M_ZaklPojSoc", 30000}},
     {{"Y1a", "11"}, {"Y65a", "1"}}},
    {1,
     {{"M_MesMzd", 10001}, {"M_ZaklPojSoc", 10001}},
     {{"Y1a", "12"}, {"Y65a", "1"}, {"Y3j", "1"}}},
    {1,
     {{"M_MesMzd", 12000}, {"M_ZaklPojSoc", 10000}, {"M_VZSocPojSleva", 10000}, {"KD_SrazitPojistneSoc", 2},
      {"KD_DuvodSlevaPojKod", 'B'}, {"pd_Duchodce", 1}},
     {{"Y1a", "13"}, {"Y65a", "2"}}},
    {1,
     {{"M_MesMzd", 8000}, {"M_ZaklPojSoc", 8000}, {"M_SlevaDuch", 520}, {"pd_Duchodce", 1}},
     {{"Y1a", "14"}, {"Y65a", "3"}}}};

TEST_F(SocialBaseView, ValuesAndMarksOfARow) {
  Build(kSocialBaseOverviewPeople);
  struct Expect {
    int row;
    const char *gross, *expenses, *other, *base, *premium, *concurrent, *marks, *reason;
  };
  // The gross of row 0 is 30000 + 1000 + 500 = 31500, with the 500 shown again as expenses and the
  // 1000 as other income, while the premium takes the base alone: 30000 x 0.071 = 2130. In row 2
  // the discount with a discounted base gives A+, the pension adds /D and the reason B is put in
  // brackets. Row 3 has a base of 8000 but no premium, because its Y65a is 3.
  for (const Expect& x : {Expect{0, "31500", "500", "1000", "30000", "2130", " ", "", ""},
                          Expect{1, "10001", "0", "0", "10001", "711", "S", "", ""},
                          Expect{2, "12000", "0", "0", "10000", "710", " ", "A+/D", "[B]"},
                          Expect{3, "8000", "0", "0", "8000", "0", " ", "D", ""}}) {
    SCOPED_TRACE(x.row);
    EXPECT_EQ(At(x.row, "_HrubyPrijem"), x.gross);
    EXPECT_EQ(At(x.row, "_NahradyVydNed"), x.expenses);
    EXPECT_EQ(At(x.row, "_Ostat"), x.other);
    EXPECT_EQ(At(x.row, "_ZakladSP"), x.base);
    EXPECT_EQ(At(x.row, "_PojistVypoc71"), x.premium);
    EXPECT_EQ(At(x.row, "_Soubeh"), x.concurrent);
    EXPECT_EQ(At(x.row, "_MaSlevuPojAneboDuch"), x.marks);
    EXPECT_EQ(At(x.row, "_KodSlevyPoj"), x.reason);
  }
  // The discount of 520 is shown for the row even though its premium is 0.
  EXPECT_EQ(At(3, "_PojistSleva65"), "520");
  // Outside the sickness insurance (Y999b 0) the income less the refunds
  // and the items not counted is the non-participation, and the amount
  // over the maximum is what is left after it and the base.
  EXPECT_EQ(At(0, "_NeUcast_NP"), "30000");
  // 31500 - 500 - 1000 leaves 30000 of non-participation; taking that and the base of 30000 away
  // as well leaves -30000. The cell shows the negative amount and is not cut off at zero.
  EXPECT_EQ(At(0, "_NadMaxVz"), "-30000");
}

TEST_F(SocialBaseView, DiscountMarksWithoutAPension) {
  struct Case {
    std::int32_t discount_code, discounted_base;
    const char* marks;
  };
  // Code 2 alone gives A, and a discounted base above zero adds the plus. With code 1 the
  // discounted base of 100 has no effect and the mark stays empty.
  for (const Case& c : {Case{2, 0, "A"}, Case{2, 100, "A+"}, Case{1, 100, ""}}) {
    SCOPED_TRACE(c.marks);
    Build({{1, {{"M_ZaklPojSoc", 100}, {"KD_SrazitPojistneSoc", c.discount_code}, {"M_VZSocPojSleva", c.discounted_base}},
            {{"Y65a", "1"}}}});
    EXPECT_EQ(At(0, "_MaSlevuPojAneboDuch"), c.marks);
  }
}

// The kind of work, the excluded days, the rescuer mark and the mark of a
// base over the year's maximum (2 350 416 in 2026), which a concurrent job
// of kind 2 or 22 takes from its main job (Y3g) when its own is below it.
TEST_F(SocialBaseView, KindExcludedDaysRescuerAndMaximumMarks) {
  // Row 0 stands exactly at the maximum, which is enough for the mark. Row 1 has no amount of its
  // own and gets the mark through Y3g 41, which leads to row 0. Row 2 is one short of the maximum
  // and its Y3g 44 leads to no such amount. Rows 3 and 4 also name 41, but one has no concurrent
  // job and the other is of kind 3, so neither takes over the mark.
  Build({{1, {{"M_ZaklPojSoc", 100}, {"KD_VylouceneDny", 3}, {"KD_TypZamSP", 1}}, {{"Y3f", "1"}, {"Y66d", "2350416"}}},
         {1, {{"M_ZaklPojSoc", 100}, {"KD_TypZamSP", 2}}, {{"Y3f", "2"}, {"Y3j", "1"}, {"Y3g", "41"}}},
         {1, {{"M_ZaklPojSoc", 100}}, {{"Y3f", "22"}, {"Y3j", "1"}, {"Y3g", "44"}, {"Y66d", "2350415"}}},
         {1, {{"M_ZaklPojSoc", 100}}, {{"Y3f", "2"}, {"Y3g", "41"}}},
         {1, {{"M_ZaklPojSoc", 100}}, {{"Y3f", "3"}, {"Y3j", "1"}, {"Y3g", "41"}}}});
  struct Expect {
    int row;
    const char *kind, *excluded, *rescuer, *maximum;
  };
  // An absent maximum mark is a single space, whereas an absent rescuer mark is an empty text;
  // excluded days that were not given read as 0.
  for (const Expect& x : {Expect{0, "1", "3", "A", "M"}, Expect{1, "2", "0", "", "M"}, Expect{2, "22", "0", "", " "},
                          Expect{3, "2", "0", "", " "}, Expect{4, "3", "0", "", " "}}) {
    SCOPED_TRACE(x.row);
    EXPECT_EQ(At(x.row, "_DruhCinnosti"), x.kind);
    EXPECT_EQ(At(x.row, "_vnVylDnySoc"), x.excluded);
    EXPECT_EQ(At(x.row, "_JeHasicZachr"), x.rescuer);
    EXPECT_EQ(At(x.row, "_MMMM"), x.maximum);
  }
}

TEST_F(SocialBaseView, ReportTotalsAreTheSumsOfTheRowsWhateverTheOrderCellsAreAsked) {
  Build(kSocialBaseOverviewPeople);
  // Cells are asked backwards, twice for the same row and with row 1 left out, then once in order.
  // A total that simply added a row on each request would count row 0 several times.
  for (const std::vector<int>& order : {std::vector{3, 0, 0, 2}, std::vector{0, 1, 2, 3}}) {
    for (int row : order) (void)At(row, "_SPoleZakladSP");
  }
  struct Expect {
    const char *key, *at_end;
  };
  // Over the four rows the base is 30000 + 10001 + 10000 + 8000 = 58001 and the premium 2130 + 711
  // + 710 + 0 = 3551. _SPVzNormZam is the base without the discounted employee: 58001 - 10000 =
  // 48001.
  for (const Expect& x : {Expect{"_SPoleHrubyPrijem", "61501"}, Expect{"_SPoleZakladSP", "58001"},
                          Expect{"_SPolePojistVypoc71", "3551"}, Expect{"_SPoleOstat", "1000"},
                          Expect{"_SPSlevaPojVZ", "10000"}, Expect{"_SPSlevapojPocet", "1"},
                          Expect{"_SPVzNormZam", "48001"}, Expect{"_SPPojistSleva65", "520"}})
    EXPECT_EQ(At(3, x.key), x.at_end) << x.key;
  // Running: the second row's total is the first two rows'.
  EXPECT_EQ(At(1, "_SPoleZakladSP"), "40001");
  // Asked after later rows, and still only the first row's amount: a total belongs to its row, not
  // to the last request.
  EXPECT_EQ(At(0, "_SPoleZakladSP"), "30000");
}

TEST_F(SocialBaseView, WhoEntersEachVariant) {
  struct Case {
    int variant;
    std::vector<testsupport::recap::Value> sheet;
    std::vector<std::pair<std::string, std::string>> master;
    bool enters;
  };
  // In variant 0 a base admits the employee, but KD_ZFPDskutecny without a Y62f date keeps him out
  // even with a base of 100, and with the date he enters without one. Variant 4 takes even an
  // empty sheet. In variant 5 Y10d 10 enters without a wage, 25 needs one, and 40 stays out in
  // spite of one.
  const std::vector<Case> cases = {
      {0, {{"M_ZaklPojSoc", 100}}, {}, true},
      {0, {}, {}, false},
      {0, {{"KD_ZFPDskutecny", 20}}, {}, false},
      {0, {{"KD_ZFPDskutecny", 20}}, {{"Y62f", "01.02.2026"}}, true},
      {0, {{"KD_ZFPDskutecny", 20}, {"M_ZaklPojSoc", 100}}, {}, false},
      // Outside the sickness insurance nobody has incomes left out of it.
      {2, {{"M_VernostOdm", 300}}, {}, false},
      {4, {}, {}, true},
      {5, {}, {{"Y10d", "25"}}, false},
      {5, {{"M_MesMzd", 1}}, {{"Y10d", "25"}}, true},
      {5, {{"M_MesMzd", 1}}, {{"Y10d", "40"}}, false},
      {5, {}, {{"Y10d", "10"}}, true},
      {7, {{"M_ZaklPojSoc", 100}}, {}, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // The cases have no names, so the index is what identifies a failed one.
    SCOPED_TRACE(i);
    // One employee per view, hence row 0 in the check below.
    Build({{1, cases[i].sheet, cases[i].master}});
    EXPECT_EQ(reports::levybases::SocialBaseEmployeeTest(*view, *view->EOLKmen->RecordAt(0, -1), cases[i].variant),
              cases[i].enters);
  }
}

TEST_F(SocialBaseView, ThePrintedPageWithTotalsAndLegend) {
  Build(kSocialBaseOverviewPeople);
  // Both variants render the same view, and the figures below must be equal, so nothing summed in
  // the first pass may leak into the second. The variant given to the job does not drop employees
  // here; it changes only the line tested last.
  for (int variant : {0, 2}) {
    SCOPED_TRACE(variant);
    job = printtemplates::TExtKovraSes::CreateWithFilter(reports::levybases::BuildSocialBaseLayout, *view);
    job->SetOutputFile(period.data_dir() + "prsp.pts");
    reports::levybases::PrepareSocialBaseJob(*job, variant);
    const auto pages = testsupport::recap::RenderRowLines(*job);
    // An assertion and not an expectation, because the lines below index pages[0].
    ASSERT_EQ(pages.size(), 1u);
    const std::string all = ::testing::PrintToString(pages);
    const auto has = [&pages](const std::string& text) {
      for (const std::string& line : pages[0])
        if (line.find(text) != std::string::npos) return true;
      return false;
    };
    // The report end holds the sums of the printed rows: the company line
    // (gross income ... premium), the discounted and the other employees.
    EXPECT_EQ(testsupport::recap::TrailingFigures(SocialBaseOverviewLine(pages[0], "Celkem organiz")),
              (std::vector<long long>{61501, 0, 0, 0, 500, 0, 1000, 60001, 58001, -58001, 3551}))
        << all;
    // The count of discounted employees comes first, then their base.
    EXPECT_EQ(testsupport::recap::TrailingFigures(SocialBaseOverviewLine(pages[0], "Se slevou na")),
              (std::vector<long long>{1, 10000}));
    EXPECT_EQ(testsupport::recap::TrailingFigures(SocialBaseOverviewLine(pages[0], "Ostatní zaměst")), (std::vector<long long>{48001}));
    for (const char* text :
         {"Přehled o vyměřovacích základech sociálního pojištění za měsíc 03/2026", "Příjmení a jméno",
          "Os.čís.", "Hrubý", "Vysvětlivky :", "S - Zaměstnanec v souběhu", "A+/D", "[B]", "Zaměstnanec 4"})
      EXPECT_TRUE(has(text)) << text << all;
    // Compared with the variant and not just looked for, so the line must also be missing in
    // variant 0.
    EXPECT_EQ(has("/ výběr zaměstnanců s nezapočítatelnými příjmy /"), variant == 2) << all;
  }
}

class SocialBaseRun : public testsupport::statistics::StatisticsRun {
 protected:
  // The variant reaches the report only through the start parameters, so it has to be set before
  // the run starts.
  void RunVariant(int variant, std::vector<testsupport::ReportPage>& pages, int& shown) {
    base::StartParams().SetActionParameter(variant);
    pages = testsupport::recap::RunReportRowLines(77, &shown);
  }
};

TEST_F(SocialBaseRun, ByNumberPrintsTheOverviewOfTheMonth) {
  Sheets(3, {{1, {{"M_MesMzd", 20000}, {"M_ZaklPojSoc", 20000}}}, {1, {{"M_MesMzd", 10001}, {"M_ZaklPojSoc", 10001}}}},
         3, 3);
  run->write_wage_item_names();
  std::vector<testsupport::ReportPage> pages;
  int shown = 0;
  RunVariant(0, pages, shown);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 1u) << dialogs->texts();
  EXPECT_FALSE(SocialBaseOverviewLine(pages[0], "Přehled o vyměřovacích základech sociálního pojištění za měsíc 03/2026").empty());
  const std::vector<long long> totals = testsupport::recap::TrailingFigures(SocialBaseOverviewLine(pages[0], "Celkem organiz"));
  // Guards the fixed positions read below: the company line has gross income at 0 and the base at
  // 8, the same order as on the page printed from a view.
  ASSERT_GE(totals.size(), 9u) << ::testing::PrintToString(pages);
  EXPECT_EQ(totals[0], 30001);  // gross income
  EXPECT_EQ(totals[8], 30001);  // base
}

TEST_F(SocialBaseRun, RefusedAndEmptyRunsSayWhy) {
  Sheets(3, {{1, {{"M_ZaklPojSoc", 100}}}}, 3, 3);
  run->write_wage_item_names();
  struct Case {
    int variant;
    const char* said;
  };
  // Variant 3 is refused with a message of its own. Variant 9 finds nobody, although the month has
  // an employee with a base, and ends with the general message that there is no data.
  for (const Case& c : {Case{3, "Druhý pilíř k 01/2016 zrušen - sestava nebude vytvořena."},
                        Case{9, "Pro sestavu nejsou data"}}) {
    SCOPED_TRACE(c.variant);
    // Each case must find its own message, not one left by the case before.
    dialogs->clear();
    std::vector<testsupport::ReportPage> pages;
    int shown = 0;
    RunVariant(c.variant, pages, shown);
    EXPECT_EQ(shown, 0);
    EXPECT_NE(dialogs->texts().find(c.said), std::string::npos) << dialogs->texts();
  }
}

TEST_F(SocialBaseRun, PickedEmployeesOrNone) {
  Sheets(3, {{1, {{"M_ZaklPojSoc", 10000}}}, {1, {{"M_ZaklPojSoc", 20000}}}}, 3, 3);
  run->write_wage_item_names();
  struct Case {
    bool cancel;
    int shown;
  };
  // The same run with the choice of employees cancelled and then confirmed.
  for (const Case& c : {Case{true, 0}, Case{false, 1}}) {
    SCOPED_TRACE(c.cancel);
    dialogs->clear();
    // Stands in for the user's choice. Returning false means cancelled; otherwise `list` receives
    // the index list of the employees to print. The key is stored before either exit, so it can be
    // checked in both cases.
    std::string key;
    (void)reports::SetReportEmployeeSelector(
        [&key, &c](tableview::TExtTableIndexFilter& view, const std::string& selection_key, int& list) {
          key = selection_key;
          if (c.cancel) return false;
          // The second employee alone.
          list = view.EOLKmen->CreateFilteredIndexList(
              [](core::TObject* item, int) { return static_cast<master::Type_Kmen_obj*>(item)->PersonalNumber() == 102; });
          return true;
        });
    std::vector<testsupport::ReportPage> pages;
    int shown = 0;
    // The selector holds references to `key` and `c`, which live only for this round, so it is
    // removed right after the run and before an assertion could leave the test early.
    RunVariant(4, pages, shown);
    (void)reports::SetReportEmployeeSelector({});
    EXPECT_EQ(key, "W14T");
    EXPECT_EQ(shown, c.shown) << dialogs->texts();
    if (c.cancel) {
      // Cancelled: nothing said.
      EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
    } else {
      ASSERT_EQ(pages.size(), 1u);
      const std::vector<long long> totals = testsupport::recap::TrailingFigures(SocialBaseOverviewLine(pages[0], "Celkem organiz"));
      ASSERT_GE(totals.size(), 9u);
      // With both employees the base would be 30000; 20000 shows that only the picked one was
      // summed.
      EXPECT_EQ(totals[8], 20000);
    }
  }
}

TEST_F(SocialBaseRun, ATotalBeyondThirtyTwoBitsEndsTheRunInsteadOfWrapping) {
  // Two bases of 2 000 000 000 each fit into 32 signed bits, while their sum of 4 000 000 000
  // exceeds the limit of 2 147 483 647.
  Sheets(3,
         {{1, {{"M_ZaklPojSoc", 2'000'000'000}}}, {1, {{"M_ZaklPojSoc", 2'000'000'000}}}},
         3, 3);
  run->write_wage_item_names();
  std::vector<testsupport::ReportPage> pages;
  int shown = 0;
  RunVariant(0, pages, shown);
  EXPECT_EQ(shown, 0);
  EXPECT_NE(dialogs->texts().find("Chyba při spuštění sestavy - "), std::string::npos) << dialogs->texts();
  // The error must also name the cell whose total did not fit.
  EXPECT_NE(dialogs->texts().find("_SPoleZakladSP"), std::string::npos) << dialogs->texts();
}

}  // namespace
