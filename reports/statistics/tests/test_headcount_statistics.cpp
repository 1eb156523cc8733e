/*
 * Checks the headcount statistics at three depths: its text helpers, the rule for who is counted,
 * and the printed lines compared blank for blank. The in-memory tests describe employees as a
 * full-time equivalent plus a function that changes the master record; the fixture fills a view
 * from them, asks for the lines of March 2026, and small helpers pick out a block or a row by how
 * it starts. The last two tests instead prepare master, wage list and code table files on disk,
 * and run report 211 by its number. They share one routine with the same expected figures, so the
 * two sources of district names must lead to the same result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/kmen/tests/master_file_edit.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "records/builtin/code_table_import.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/statistics/U_S_kar.h"
#include "reports/statistics/tests/statistics_run_fixture.h"
#include "samples/TempDir.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/fixtures/code_tables.h"

namespace {

namespace kmen = pel::master::kmen;
using pel::master::FieldBytes;
using pel::reports::NumberOrBlankText;
using pel::testsupport::recap::Person;

// One employee: the month's full-time equivalent in hundredths and what
// differs from a Czech man born in 1980 in district CZ0201 (Benešov).
struct HeadcountStatisticsEmployee {
  // Goes into pd_PrepStav of the employee's wage sheet: 50 adds 0.5 to the printed sums, 200 adds
  // 2.
  std::int32_t fte = 100;
  // Runs after the defaults are written, so it may overwrite them. The default does nothing, which
  // makes {100} the plain employee.
  std::function<void(FieldBytes&)> set = [](FieldBytes&) {};
};

// The day and month stay 1 January whatever the year, so year 0 gives a date that lacks just its
// year; the case without a year of birth relies on that.
void Born(FieldBytes& m, int year) { m.set_date(kmen::NAROZEN, pel::core::TYPDATUM{1, 1, static_cast<std::uint16_t>(year)}); }
pel::core::TYPDATUM OnFirstOfJanuary(int year) { return {1, 1, static_cast<std::uint16_t>(year)}; }

// The lines of a block: from the line that starts with `heading` up to the
// next district's heading.
std::vector<std::string> Block(const std::vector<std::string>& lines, const std::string& heading) {
  // The heading's own line comes first in the result. The result is empty when no line starts with
  // the heading, and the last block runs to the end of the report.
  std::vector<std::string> out;
  bool in = false;
  for (const auto& l : lines) {
    // Tested before the heading is looked for, and only once inside a block. A district's own
    // heading therefore doesn't end its block, while the next " Okres " line does and is left out.
    if (in && l.rfind(" Okres ", 0) == 0) break;
    if (l.rfind(heading, 0) == 0) in = true;
    if (in) out.push_back(l);
  }
  return out;
}

// Gives the first line that starts with the label. Lines such as the men's count repeat in several
// blocks, so a caller who means one block must pass that block and not the whole report.
std::string HeadcountStatisticsRow(const std::vector<std::string>& lines, const std::string& label) {
  for (const auto& l : lines)
    if (l.rfind(label, 0) == 0) return l;
  // A text in place of an empty string, so that a failed comparison shows which label was missing.
  return "(no line " + label + ")";
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  // The text for a missing line begins with a bracket and the starts used here with a blank, so a
  // missing line can't pass for a match.
  return HeadcountStatisticsRow(lines, start).rfind(start, 0) == 0;
}

// A counted line: the label, the count in 9 and the full-time equivalent
// in 7 characters, blanks for nothing.
std::string Counted(const std::string& label, int count, int fte) {
  // The full-time equivalent is given as it prints, already rounded to a whole number. Counts 2
  // and 3 give the label, eight blanks, 2, six blanks, 3; two zeros give 16 blanks.
  return label + NumberOrBlankText(count, 9) + NumberOrBlankText(fte, 7);
}

// Holds what one call of Lines needs. Places of work are added first, then Lines builds a new
// view, takes the places over and returns the report's text.
class HeadcountStatistics : public pel::testsupport::recap::RecapPeriod {
 protected:
  void TearDown() override {
    // Members are destroyed only after TearDown has finished, so without this the view would
    // outlive the base fixture's own teardown.
    view.reset();
    RecapPeriod::TearDown();
  }

  // Fill has to come before the changes, because they are made on the records it puts into the
  // view; employee i is taken to be record i of the master list.
  std::vector<std::string> Lines(const std::vector<HeadcountStatisticsEmployee>& employees) {
    view = std::make_unique<pel::reports::TPEUPTTableIndexFilter>();
    std::vector<Person> people;
    for (const auto& e : employees) people.push_back(Person{1, {{"pd_PrepStav", e.fte}}});
    Fill(*view, people);
    for (std::size_t i = 0; i < employees.size(); ++i) {
      // The handle is a copy, but it writes through to the record in the list, so nothing has to
      // be stored back.
      FieldBytes m = view->EOLKmen->RecordAt(static_cast<int>(i))->m();
      // Personal numbers follow the order of the list from 101, which is how a test knows whom a
      // message names: the second employee is 102.
      m.set_i32(kmen::OSCIS, static_cast<std::int32_t>(101 + i));
      Born(m, 1980);
      m.set_text(kmen::LAU1, "CZ0201");
      // Must stay last: a test that clears the district or changes the year of birth would
      // otherwise be overruled by the defaults above.
      employees[i].set(m);
    }
    // Hands the list to the view and leaves the fixture's pointer null, so a second call in the
    // same test has no places unless they are added again.
    view->EOLMvpZuj = std::move(places);
    // The processed month is fixed here; ages, disabilities, pensions and the date in the header
    // are expected as of March 2026.
    return pel::reports::HeadcountStatisticsLines(*view, 3, 2026);
  }

  // Call it before Lines, which passes the list on. The list is made with the first place, so a
  // test without places hands over a null pointer.
  void AddPlace(std::int32_t number, const std::string& municipality) {
    if (!places) places = std::make_unique<pel::payrolldata::TExtObjectListMvpZuj>();
    auto p = std::make_unique<pel::payrolldata::Type_MvpZuj_obj>();
    // The number an employee's record refers to in FU_KODMISTOVYKONUZUJOBCESMLOUVA; the two must
    // agree for the municipality to be found.
    p->Fields().set(pel::payrolldata::mvpzuj::MVPCI, number);
    p->SetMunicipalityName(municipality);
    places->Add(std::move(p));
  }

  // Kept in the fixture, not in Lines, so that it can be released at a set moment in TearDown.
  std::unique_ptr<pel::reports::TPEUPTTableIndexFilter> view;
  std::unique_ptr<pel::payrolldata::TExtObjectListMvpZuj> places;
};

}  // namespace

// The report's columns rest on these helpers, so the edges matter: a width of zero or less gives
// an empty text, not an error.
TEST(HeadcountStatisticsText, FieldsOfFixedWidth) {
  EXPECT_EQ(pel::reports::SpacesText(3), "   ");
  EXPECT_EQ(pel::reports::SpacesText(0), "");
  EXPECT_EQ(pel::reports::SpacesText(-2), "");
  // Zero becomes blanks, a minus sign takes up one place of the width, and a number too long for
  // its column is printed whole: 123456 in a width of 3 stays six characters and pushes the rest
  // of the line to the right.
  const struct {
    std::int64_t value;
    int width;
    const char* text;
  } numbers[] = {{0, 6, "      "}, {12, 6, "    12"}, {-3, 4, "  -3"}, {123456, 3, "123456"}};
  for (const auto& c : numbers) EXPECT_EQ(NumberOrBlankText(c.value, c.width), c.text) << c.value;
  EXPECT_EQ(pel::reports::PadRightWithSpaces("Brno", 6), "Brno  ");
  // Unlike a number, a text that is too long is cut. The width counts characters and not bytes: in
  // UTF-8 the four letters kept here take six bytes.
  EXPECT_EQ(pel::reports::PadRightWithSpaces("Ústí nad Labem", 4), "Ústí");
}

// Who the report counts: the loader's marks, concurrent employments, other
// kinds of activity and records without a wage list stay out; of those who
// left, only who left in the processed month counts.
TEST_F(HeadcountStatistics, WhoIsCounted) {
  // The functions get the whole employee object and not just its fields, since the loader's mark
  // is set on the object itself.
  const struct {
    const char* what;
    std::function<void(pel::master::Type_Kmen_obj&)> set;
    bool counted;
  } cases[] = {
      {"employed", [](pel::master::Type_Kmen_obj&) {}, true},
      {"marked by the loader", [](pel::master::Type_Kmen_obj& e) { (void)e.SetLoadMarker(1); }, false},
      {"a concurrent employment", [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(kmen::SOUBEH, 1); }, false},
      {"an agreement", [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(kmen::PRACPOMER, 1); }, false},
      {"a partner with a contract", [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(kmen::PRACPOMER, 3); }, true},
      {"no wage list", [](pel::master::Type_Kmen_obj& e) { e.m().set_i32(kmen::MZLPOSPRVNINENULMES, 0); }, false},
      {"left in the processed month",
       [](pel::master::Type_Kmen_obj& e) {
         // Work state 20 alone doesn't decide; the date of leaving does. The three cases with this
         // state differ only in that date.
         e.m().set_u8(kmen::PRACSTAV, 20);
         e.m().set_date(kmen::SKUTVYSTUP, {15, 3, 2026});
       },
       true},
      {"left a month earlier",
       [](pel::master::Type_Kmen_obj& e) {
         // The last day of February, just outside the processed month.
         e.m().set_u8(kmen::PRACSTAV, 20);
         e.m().set_date(kmen::SKUTVYSTUP, {28, 2, 2026});
       },
       false},
      {"left in March a year before",
       [](pel::master::Type_Kmen_obj& e) {
         // The same day and month as the counted case, but a year earlier, so a comparison of the
         // month alone would fail here.
         e.m().set_u8(kmen::PRACSTAV, 20);
         e.m().set_date(kmen::SKUTVYSTUP, {15, 3, 2025});
       },
       false},
      {"another work state", [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(kmen::PRACSTAV, 10); }, false},
  };
  for (const auto& c : cases) {
    pel::master::Type_Kmen_obj e;
    // Set before the case's own change, so that the change alone decides the outcome; the case
    // without a wage list puts it back to 0.
    e.m().set_i32(kmen::MZLPOSPRVNINENULMES, 1);
    c.set(e);
    EXPECT_EQ(pel::reports::IsHeadcountEmployee(e, 3, 2026), c.counted) << c.what;
  }
}

// One employee in one district: the company block is left out and the
// district's block carries his figures, the pensioners by the pension date.
TEST_F(HeadcountStatistics, WhoCountsOnWhichLineOfTheDistrict) {
  using Rows = std::vector<std::pair<std::string, std::string>>;  // a line's start, the whole line
  // Pairs the label without its trailing blanks with the full expected line. The row is thus found
  // even when its padding is off, and the comparison then shows the line as printed.
  const auto counted = [](const std::string& label, int count, int fte) {
    return std::pair{label.substr(0, label.find_last_not_of(' ') + 1), Counted(label, count, fte)};
  };
  // The education and CZ-ISCO rows have a label of 32 characters and three columns of 6, 7 and 7.
  // The third column stays blank in these cases, and a row without figures ends in 20 blanks.
  const std::string blank7(7, ' ');
  const std::string isco_total = " Celkem" + std::string(25, ' ');
  // A case lists just the rows it is about; other rows of the district are not checked for it.
  const struct {
    const char* what;
    std::function<void(FieldBytes&)> set;
    Rows rows;
  } cases[] = {
      {"born in 1971 is 55 and over", [](FieldBytes& m) { Born(m, 1971); },
       {counted(" Počet zaměstnanců 55+              ", 1, 1)}},
      {"born in 1972 is not", [](FieldBytes& m) { Born(m, 1972); },
       {counted(" Počet zaměstnanců 55+              ", 0, 0)}},
      {"no year of birth counts as 55 and over", [](FieldBytes& m) { Born(m, 0); },
       {counted(" Počet zaměstnanců 55+              ", 1, 1)}},
      {"disabled in both groups: twice OZP, once TZP",
       [](FieldBytes& m) {
         // Both dates have come by March 2026, so one full-time employee shows as 2 and 2 on the
         // OZP line. That line adds up disabilities, not people, while TZP takes him once.
         m.set_date(kmen::ZPS1_OD, OnFirstOfJanuary(2020));
         m.set_date(kmen::ZPS2_OD, OnFirstOfJanuary(2026));
       },
       {counted(" Počet zaměstnanců OZP              ", 2, 2), counted(" Počet zaměstnanců TZP              ", 1, 1)}},
      {"a disability from 2027 does not count", [](FieldBytes& m) { m.set_date(kmen::ZPS2_OD, OnFirstOfJanuary(2027)); },
       {counted(" Počet zaměstnanců OZP              ", 0, 0), counted(" Počet zaměstnanců TZP              ", 0, 0)}},
      {"the district counts the pension date", [](FieldBytes& m) { m.set_date(kmen::DUCHOD, OnFirstOfJanuary(2026)); },
       {counted(" Počet zaměstnanců důchodců         ", 1, 1)}},
      {"not the entitlement date", [](FieldBytes& m) { m.set_date(kmen::NAROK, OnFirstOfJanuary(2020)); },
       {counted(" Počet zaměstnanců důchodců         ", 0, 0)}},
      {"a woman", [](FieldBytes& m) { m.set_u8(kmen::POHLAVI, 1); },
       {counted(" Počet zaměstnanců muži             ", 0, 0), counted(" Počet zaměstnanců ženy             ", 1, 1)}},
      {"a Slovak",
       [](FieldBytes& m) {
         // The kind of foreigner and the citizenship work together: kind 1 with SK goes to the
         // Slovaks, and he leaves the line of the Czechs.
         m.set_u8(kmen::CIZINEC, 1);
         m.set_text(kmen::STOBCANSTVI, "SK");
       },
       {counted(" Cizinci - Slováci                  ", 1, 1), counted(" Češi                               ", 0, 0)}},
      {"another citizen of the EU",
       [](FieldBytes& m) {
         // The same kind 1 as the Slovak's, so here the citizenship alone moves him to the EU
         // line.
         m.set_u8(kmen::CIZINEC, 1);
         m.set_text(kmen::STOBCANSTVI, "DE");
       },
       {counted(" Cizinci - EU/EHP                   ", 1, 1), counted(" Cizinci - Slováci                  ", 0, 0)}},
      {"another foreigner", [](FieldBytes& m) { m.set_u8(kmen::CIZINEC, 2); },
       {counted(" Cizinci - ostatní                  ", 1, 1)}},
      {"education K is secondary with the leaving exam", [](FieldBytes& m) { m.set_ch(kmen::VZDELANI, 'K'); },
       {{" Střední s maturitou", " Střední s maturitou                 1      1" + blank7},
        {" Úhrnem", " Úhrnem                              1      1" + blank7}}},
      {"education F counts only in the total", [](FieldBytes& m) { m.set_ch(kmen::VZDELANI, 'F'); },
       {{" Zakladní a bez vzděláni", " Zakladní a bez vzděláni        " + std::string(20, ' ')},
        {" Úhrnem", " Úhrnem                              1      1" + blank7}}},
      {"CZ-ISCO 51201 is major group 5", [](FieldBytes& m) { m.set_i32(kmen::KZAM, 51201); },
       {{"  5 ", "  5" + std::string(29, ' ') + "     1      1" + blank7},
        {" Celkem", isco_total + "     1      1" + blank7}}},
      {"CZ-ISCO 0 is in no group", [](FieldBytes& m) { m.set_i32(kmen::KZAM, 0); },
       {{" Celkem", isco_total + std::string(20, ' ')}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One employee at 100 hundredths, so a line that takes him once shows 1 and 1.
    const auto lines = Lines({{100, c.set}});
    // Looks for a line of figures and not for the heading, because the heading can be printed with
    // no figures of the company under it.
    EXPECT_FALSE(HasLineStarting(Block(lines, " Údaje po za celou firmu :"), " Počet zaměstnanců muži"));
    const auto district = Block(lines, " Okres Benešov");
    // Stops the test before the first element of an empty block is read, and prints the whole
    // report to show what came instead.
    ASSERT_FALSE(district.empty()) << ::testing::PrintToString(lines);
    EXPECT_EQ(district[0], " Okres Benešov                          počet  přepoč. počet");
    for (const auto& [label, line] : c.rows) EXPECT_EQ(HeadcountStatisticsRow(district, label), line);
  }
  // An employee whose counting breaks off is reported by a message, so no message means that the
  // cases were counted to the end.
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

// Employees in two districts print the company block too, whose
// pensioners go by the entitlement date; an employee without a district of
// his own falls back to the company's, and without that to "???".
TEST_F(HeadcountStatistics, RegionsDistrictsAndTheCompanyBlock) {
  // The company sits in Ostrava-město, the first employee in the default Benešov. The second has
  // his district cleared and takes the company's, which makes the two districts the company block
  // needs.
  Set("P097", "CZ0806");
  const auto lines = Lines({{100, [](FieldBytes& m) { m.set_date(kmen::NAROK, OnFirstOfJanuary(2020)); }},
                            {200, [](FieldBytes& m) {
                               m.set_text(kmen::LAU1, "");
                               // Only the pension date, while the first employee has only the
                               // entitlement date; each block can therefore pick just one of the
                               // two as a pensioner.
                               m.set_date(kmen::DUCHOD, OnFirstOfJanuary(2021));
                             }}});
  // Two people with 1 and 2 full-time equivalents make 3.
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet zaměstnanců celkem"), Counted(" Počet zaměstnanců celkem           ", 2, 3));
  // The tab is part of the printed label; the comparison is exact, so blanks in its place would
  // fail.
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet Středočeský"), Counted(" Počet Středočeský kraj    \t        ", 1, 1));
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet Moravskoslezský"), Counted(" Počet Moravskoslezský kraj\t        ", 1, 2));
  const auto company = Block(lines, " Údaje po za celou firmu :");
  // The figures 1 and 1 belong to the first employee, found by his entitlement date; the second
  // would have brought 1 and 2.
  EXPECT_EQ(HeadcountStatisticsRow(company, " Počet zaměstnanců důchodců"), Counted(" Počet zaměstnanců důchodců         ", 1, 1));
  // The same employee is no pensioner in his district, because he has no pension date.
  EXPECT_EQ(HeadcountStatisticsRow(Block(lines, " Okres Benešov"), " Počet zaměstnanců důchodců"),
            Counted(" Počet zaměstnanců důchodců         ", 0, 0));
  EXPECT_EQ(HeadcountStatisticsRow(Block(lines, " Okres Ostrava-město"), " Počet zaměstnanců důchodců"),
            Counted(" Počet zaměstnanců důchodců         ", 1, 2));

  Set("P097", "");
  const auto unknown = Lines({{100, [](FieldBytes& m) { m.set_text(kmen::LAU1, "XX99"); }}, {100}});
  EXPECT_EQ(HeadcountStatisticsRow(unknown, " Počet ???"), Counted(" Počet ??? kraj                     ", 1, 1));
  EXPECT_TRUE(HasLineStarting(unknown, " Okres ???                              počet  přepoč. počet"));
  EXPECT_TRUE(HasLineStarting(Block(unknown, " Údaje po za celou firmu :"), " Počet zaměstnanců muži"));
}

// The header with the last day of the month, the places of work by their
// municipality, part-time work, and full-time equivalents rounded halves to
// even.
TEST_F(HeadcountStatistics, HeaderPlacesOfWorkAndPartTime) {
  AddPlace(5, "Brno");
  const auto lines = Lines({{50, [](FieldBytes& m) { m.set_i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA, 5); }},
                            {200, [](FieldBytes& m) {
                               m.set_u8(kmen::POHLAVI, 1);
                               // Part-time work is judged from these two fields, 2000 against
                               // 4000, and not from the full-time equivalent: this woman at 2.00
                               // is on the part-time line, the first employee at 0.50 is not.
                               m.set_i16(kmen::SKUTUVAZEK, 2000);
                               m.set_i16(kmen::ZAKONUVAZEK, 4000);
                             }}});
  // Lines are read by their index up to 5 below, so a shorter report must stop the test here.
  ASSERT_GE(lines.size(), 6u);
  // Only the start of the line is compared, up to the padded company name; what follows it is left
  // open.
  EXPECT_EQ(lines[0].rfind(" " + pel::reports::PadRightWithSpaces("Zkušební firma s.r.o.", 67), 0), 0u) << lines[0];
  EXPECT_EQ(lines[2], " Počet zaměstnanců organizace           počet  přepoč. počet stav k: 31.03.2026");
  // 0.5 + 2 = 2.5 prints as 2.
  EXPECT_EQ(lines[4], Counted(" Počet zaměstnanců celkem           ", 2, 2));
  EXPECT_EQ(lines[5], std::string(69, '*'));
  // 0.5 rounds to the even 0, and a zero prints as blanks, so the place shows one person and no
  // full-time equivalent.
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet obec Brno"), Counted(" Počet obec Brno                    ", 1, 0));
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet obec ???"), Counted(" Počet obec ???                      ", 1, 2));
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Zaměstnanci na zkrácený úvazek"), " Zaměstnanci na zkrácený úvazek      1 z toho ženy  1");
}

// No employee counted: the header and the company block with blanks, no
// region, place or district lines.
TEST_F(HeadcountStatistics, NobodyCountedPrintsBlanks) {
  const auto lines = Lines({});
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet zaměstnanců celkem"), Counted(" Počet zaměstnanců celkem           ", 0, 0));
  // Found although there are no districts: the company block drops its figures for exactly one
  // district, not for none.
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet zaměstnanců muži"), Counted(" Počet zaměstnanců muži             ", 0, 0));
  EXPECT_FALSE(HasLineStarting(lines, " Okres "));
  EXPECT_FALSE(HasLineStarting(lines, " Počet obec"));
  // The heading of the districts is printed regardless and, with nothing to follow it, is the last
  // line.
  EXPECT_EQ(lines.back(), " Údaje po okresech :");
}

// An employee whose counting fails is named; what was counted for him so
// far stays, and the others are counted.
TEST_F(HeadcountStatistics, AFailedEmployeeIsNamedAndTheOthersCount) {
  // Code 51201 belongs to major group 5, its first of five digits; by the same division 100000
  // would be in group 10, and CZ-ISCO has only the groups 0 to 9.
  const auto lines = Lines({{100, [](FieldBytes& m) { m.set_i32(kmen::KZAM, 100000); }},
                            {100, [](FieldBytes& m) {
                               // Sex is 0 for a man and 1 for a woman elsewhere in these tests.
                               // The message gives the personal number and not the field, so this
                               // case doesn't show which of the two values stops the counting.
                               m.set_u8(kmen::POHLAVI, 2);
                               m.set_ch(kmen::VZDELANI, 'M');
                             }},
                            {100}});
  // One message for each of the two failing employees; the third must add none.
  ASSERT_EQ(dialogs->entries().size(), 2u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.text, "Chyba Os. číslo 101");
  EXPECT_EQ(dialogs->entries()[1].message.text, "Chyba Os. číslo 102");
  // The total takes in the two who failed, since they were added to it before their counting broke
  // off.
  EXPECT_EQ(HeadcountStatisticsRow(lines, " Počet zaměstnanců celkem"), Counted(" Počet zaměstnanců celkem           ", 3, 3));
  // Only the third reached his district.
  EXPECT_EQ(HeadcountStatisticsRow(Block(lines, " Okres Benešov"), " Počet zaměstnanců muži"),
            Counted(" Počet zaměstnanců muži             ", 1, 1));
}

namespace {

// Goes the whole way from the files to the printed page, where the fixture above calls the
// function for the lines directly.
class HeadcountStatisticsRun : public pel::testsupport::statistics::StatisticsRun {
 protected:
  void TearDown() override {
    // The folder is set for the whole program and would outlast this fixture, so later tests would
    // go on looking for tables in a directory made for this one.
    pel::records::SetCodeTableFolder("");
    StatisticsRun::TearDown();
  }
  // Report 211 by its number for a company in Brno with two employees: the
  // company's district names the block of its employees, twice in a row
  // alike.
  void RunForTwoInBrno() {
    Start(3);
    // The company's code is what leads to the heading "Okres Brno-město" expected on the page.
    ASSERT_TRUE(pel::params::CompanyParams().SetItemByKey("P097", "CZ0642"));
    // Each employee's wage list at his own place, with the month's full-time
    // equivalent (1 and 0.5).
    {
      // Opened for both reading and writing, which keeps the content; for writing alone the file
      // would be emptied. The enclosing braces close it, so the changes are on disk before the
      // report reads it.
      std::fstream f(pel::base::StartParams().GetMasterFilePath(), std::ios::binary | std::ios::in | std::ios::out);
      ASSERT_TRUE(f.good());
      // Here r is the employee's record and also the position of his first wage list, so the
      // records written below must go to the same positions.
      for (int r = 1; r <= 2; ++r)
        pel::master::testing::EditStoredMasterRecord(
            f, r, [r](pel::master::StoredFieldBytes& m) { m.set_i32(kmen::MZLPOSPRVNINENULMES, r); });
      ASSERT_TRUE(f.good());
      auto s = pel::payrolldata::TMzlPolStream::CreateForUpdate(pel::base::StartParams().GetWageListFilePath(false), 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (int r = 1; r <= 2; ++r) {
        pel::payrolldata::TWageListDRecord record{};
        // Record 1 belongs to employee 101 and record 2 to employee 102.
        pel::payrolldata::WageListFields(record).set(pel::payrolldata::mzlmp::ID_ZAM, 100 + r);
        // 100 and 50 hundredths for month 3 add up to 1.5.
        pel::testsupport::recap::PutValue(record, {"pd_PrepStav", r == 1 ? 100 : 50, 3});
        ASSERT_TRUE(s->WriteRecord(record, r));
      }
    }
    // Keeps the pages of the first round; the second must equal them, which fails if a run leaves
    // something behind that changes the next one.
    std::vector<pel::testsupport::ReportPage> first;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      // Clears the messages of the round before, so that the check at the end of the loop speaks
      // of this round alone.
      dialogs->clear();
      int shown = 0;
      const auto pages = pel::testsupport::RunReportPages(211, &shown);
      EXPECT_EQ(shown, 1) << dialogs->texts();
      ASSERT_FALSE(pages.empty()) << dialogs->texts();
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Počet zaměstnanců organizace")) << ::testing::PrintToString(pages);
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "stav k: 31.03.2026"));
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Údaje po okresech :"));
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Počet Jihomoravský kraj"));
      EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Okres Brno-město"));
      const auto& page = pages[0];
      // Gives the index of the first line that starts with the text once its leading blanks are
      // skipped, or the page's size when there is none. Blank lines have to be passed over first,
      // because comparing from a position that doesn't exist would throw.
      const auto at = [&page](const std::string& start) {
        for (std::size_t i = 0; i < page.size(); ++i)
          if (page[i].find_first_not_of(' ') != std::string::npos &&
              page[i].compare(page[i].find_first_not_of(' '), start.size(), start) == 0)
            return i;
        return page.size();
      };
      // 1 + 0.5 prints as 2, halves to even.
      ASSERT_LT(at("Počet zaměstnanců celkem"), page.size());
      // The last two numbers of the line are compared as values, so the page's spacing doesn't
      // matter here.
      EXPECT_EQ(pel::testsupport::recap::TrailingFigures(page[at("Počet zaměstnanců celkem")]),
                (std::vector<long long>{2, 2}));
      // Both employees in one district: the company block is left out and
      // the district's carries the figures.
      ASSERT_LT(at("Údaje po za celou firmu :") + 1, page.size());
      // The line for part-time work follows the company heading at once, which proves that no
      // figures stand between them.
      EXPECT_EQ(at("Zaměstnanci na zkrácený úvazek"), at("Údaje po za celou firmu :") + 1);
      // The bound includes the line after the heading, as that is the one read next.
      ASSERT_LT(at("Okres Brno-město") + 1, page.size());
      EXPECT_EQ(pel::testsupport::recap::TrailingFigures(page[at("Okres Brno-město") + 1]),
                (std::vector<long long>{2, 2}));
      EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
      // Only the first round has nothing to compare with, so it stores its pages instead.
      if (round == 0) first = pages;
      else EXPECT_EQ(pages, first);
    }
  }
  // Belongs to the fixture so that the directory lasts through the whole test, both rounds of the
  // report included.
  pel::samples::TempDir tables;
};

}  // namespace

TEST_F(HeadcountStatisticsRun, ByItsNumberOverTheImportedDistricts) {
  // Comes first because WriteCodeTable below is given no path, just the table and its rows.
  pel::records::SetCodeTableFolder(tables.path());
  // A short table is enough: the run needs CZ0642, the company's district, and the other rows show
  // that more districts in the table don't disturb the page.
  pel::testsupport::WriteCodeTable(pel::records::CodeTableId::Districts, {{"CZ0100", "Praha"},
                                                                          {"CZ0201", "Benešov"},
                                                                          {"CZ0202", "Beroun"},
                                                                          {"CZ0642", "Brno-město"},
                                                                          {"CZ0806", "Ostrava-město"},
                                                                          {"CZZZZZ", "Extra-Regio"}});
  RunForTwoInBrno();
}

// Without an installation's table the program's own districts serve: every
// district of the country has its block.
TEST_F(HeadcountStatisticsRun, ByItsNumberOverTheShippedDistricts) {
  // The folder is set but stays without a table of districts, so the names can't come from it; the
  // expected page is the same as with the imported table.
  pel::records::SetCodeTableFolder(tables.path());
  RunForTwoInBrno();
}
