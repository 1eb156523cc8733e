/*
 * Checks the joiners and leavers list at two levels. The JoinersLeavers tests build a few
 * employees in memory, hang their list on a SeznamTTableIndexFilter and read the collected rows,
 * the looked-up texts and the sort order directly. The JoinersLeaversRun tests set up a company
 * with WriteCompany, run the report and search the captured pages, once also the PDF made from
 * them. For such a run the variant, the period resolver and the queued answer about paging have to
 * be in place beforehand, since the report asks for the range and the paging on its way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "printtemplates/KovraSes.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/output/SestVystup.h"
#include "reportengine/run/TSestava.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportUnits.h"
#include "reports/registers/U_S_Prac.h"
#include "testsupport/fixtures/outside_tool.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

using pel::core::MakePeriod;
using pel::testsupport::PageHas;

// Dates are texts such as "01.03.2026", and an empty one means the item is not set. `end` is the
// first day no longer employed, so "01.03.2026" is expected in the list as 28.02.2026.
struct JoinersLeaversPerson {
  std::string surname;
  int kind = 0;        // Y3f
  int scope = 0;       // Y3e
  std::string start;   // Y3abc
  std::string entry;   // Y8abc
  std::string end;     // Y10abc
  std::string due;     // Y62f
};

// The id doubles as the personal number. The checks are EXPECT because gtest's ASSERT macros
// return without a value and so do not compile in a function that returns the record.
std::unique_ptr<pel::master::Type_Kmen_obj> MakeJoinersLeavers(const JoinersLeaversPerson& p, int id) {
  auto k = std::make_unique<pel::master::Type_Kmen_obj>();
  k->m().set_i32(pel::master::kmen::ID_ZAM, id);
  k->m().set_i32(pel::master::kmen::OSCIS, id);
  k->m().set_text(pel::master::kmen::PRIJMENI, p.surname);
  k->m().set_text(pel::master::kmen::KRESTNI, "Jan");
  EXPECT_TRUE(k->SetItemByKey("Y3f", std::to_string(p.kind)));
  EXPECT_TRUE(k->SetItemByKey("Y3e", std::to_string(p.scope)));
  // An empty date is skipped rather than set, so the item keeps what a new record holds. The cases
  // without a start, an end or a due date rest on that.
  for (const auto& [key, date] : {std::pair{"Y3abc", p.start}, {"Y8abc", p.entry}, {"Y10abc", p.end}, {"Y62f", p.due}})
    if (!date.empty()) {
      EXPECT_TRUE(k->SetItemByKey(key, date)) << key;
    }
  return k;
}

class JoinersLeavers : public pel::testsupport::ReportCompanyTest {
 protected:
  // Ids count from 1 in the order given, while rows and RecordAt count from 0: the first person
  // has id 1 and is row 0. The view owns the list, and the records are moved into it.
  std::unique_ptr<pel::reports::SeznamTTableIndexFilter> View(const std::vector<JoinersLeaversPerson>& people) {
    auto view = std::make_unique<pel::reports::SeznamTTableIndexFilter>();
    view->EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    int id = 1;
    for (const auto& p : people) view->EOLKmen->Add(MakeJoinersLeavers(p, id++));
    return view;
  }
};

}  // namespace

TEST_F(JoinersLeavers, WhoIsListedInEachVariant) {
  // Over 01/2026 - 03/2026.
  const struct {
    const char* what;
    JoinersLeaversPerson p;
    // v1 is true exactly where `registered` is not empty. v2 needs the start or the end inside
    // January to March 2026. v3 needs employment reaching into the range, so it fails only for the
    // one who left on 30.06.2025 and the one who starts on 01.05.2026.
    bool v1, v2, v3;
    const char* end;         // as printed
    // Comes from the entry for a plain contract, but from the due date for kinds 2 and 22 and for
    // scope 3, even when that is empty. With entry 01.01.2020 and due date 01.02.2026, scope 0
    // prints 01.01.2020 and scope 3 prints 01.02.2026.
    const char* registered;  // as printed
  } cases[] = {
      {"an agreement with an entry but no due registration", {"A", 2, 0, "01.01.2026", "01.01.2026", "", ""},
       false, true, true, "", ""},
      {"small-scope work takes the due date", {"A", 0, 3, "01.01.2020", "01.01.2020", "", ""}, false, false, true, "", ""},
      {"an agreement registered on its due date", {"A", 2, 0, "01.01.2026", "01.01.2026", "", "15.01.2026"}, true,
       true, true, "", "15.01.2026"},
      {"an agreement of kind 22 likewise", {"A", 22, 0, "01.01.2026", "01.01.2026", "", "20.01.2026"}, true, true,
       true, "", "20.01.2026"},
      {"small-scope work registered on its due date", {"A", 0, 3, "01.01.2020", "01.01.2020", "", "01.02.2026"},
       true, false, true, "", "01.02.2026"},
      {"a contract of employment keeps its entry beside a due date",
       {"A", 0, 0, "01.01.2020", "01.01.2020", "", "01.02.2026"}, true, false, true, "", "01.01.2020"},
      {"an end on 1 March ends on the last of February", {"A", 0, 0, "01.01.2020", "01.01.2020", "01.03.2026", ""},
       true, true, true, "28.02.2026", "01.01.2020"},
      {"left in February after starting in 2020", {"A", 0, 0, "01.01.2020", "01.01.2020", "16.02.2026", ""},
       true, true, true, "15.02.2026", "01.01.2020"},
      {"still employed since 2020", {"A", 0, 0, "01.01.2020", "01.01.2020", "", ""}, true, false, true, "",
       "01.01.2020"},
      {"left before the range", {"A", 0, 0, "01.01.2020", "01.01.2020", "01.07.2025", ""}, true, false, false,
       "30.06.2025", "01.01.2020"},
      {"starts after the range", {"A", 0, 0, "01.05.2026", "01.05.2026", "", ""}, true, false, false, "", "01.05.2026"},
      {"no start date counts as started before any range", {"A", 0, 0, "", "", "", ""}, false, false, true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One person per view, so a variant yields one row or none. The three variants run on the same
    // view, which also shows that collecting for one does not disturb the next.
    auto view = View({c.p});
    const bool expected[] = {c.v1, c.v2, c.v3};
    for (int variant = 1; variant <= 3; ++variant) {
      SCOPED_TRACE(variant);
      const auto rows = view->CollectJoinersLeavers(variant, MakePeriod(1, 2026), MakePeriod(3, 2026), false);
      // Fatal on purpose: a wrong count ends the test before rows[0] is read. An expected empty
      // result goes on to the next variant.
      ASSERT_EQ(rows.size(), expected[variant - 1] ? 1u : 0u);
      if (rows.empty()) continue;
      EXPECT_EQ(rows[0].end, c.end);
      EXPECT_EQ(rows[0].registered, c.registered);
      EXPECT_EQ(rows[0].start, c.p.start);
    }
  }
  // Another variant lists nobody.
  EXPECT_TRUE(View({{"A", 0, 0, "01.01.2020", "01.01.2020", "", ""}})
                  ->CollectJoinersLeavers(4, MakePeriod(1, 2026), MakePeriod(3, 2026), false)
                  .empty());
}

// The kind picks the text and the scope adds its ending independently. Kind 10 has no text, so
// with scope 3 only the ending ", malého rozsahu" is left, leading comma included. Kinds 2 and 22
// share a text, as do 5 and 9.
TEST_F(JoinersLeavers, TheKindOfRelationshipAndItsSmallScope) {
  const struct {
    int kind, scope;
    const char* text;
  } cases[] = {{0, 0, "Zaměst. s prac. smlouvou"},
               {0, 3, "Zaměst. s prac. smlouvou, malého rozsahu"},
               {1, 0, "Dohoda o prac. činnosti"},
               {2, 0, "Dohoda o provedení práce"},
               {22, 0, "Dohoda o provedení práce"},
               {3, 0, "Společník s pracovní sml."},
               {4, 0, "Člen statutárního orgánu"},
               {5, 0, "Člen družstva"},
               {9, 0, "Člen družstva"},
               {6, 0, "Student / žák"},
               {7, 0, "Jednatel"},
               {8, 0, "Smluvní zaměstnanec"},
               {10, 0, ""},
               {10, 3, ", malého rozsahu"}};
  for (const auto& c : cases) EXPECT_EQ(pel::reports::EmploymentKindText(c.kind, c.scope), c.text) << c.kind;

  // Through the view's lookup, as the row takes it.
  auto view = View({{"A", 0, 3, "01.01.2020", "01.01.2020", "", ""}});
  double value = 0;
  std::string text;
  ASSERT_TRUE(view->GetRowItemByKey(0, "_DruhPP", -1, value, text));
  EXPECT_EQ(text, "Zaměst. s prac. smlouvou, malého rozsahu");
  // `text` still holds the kind of relationship from the call before, so the empty result also
  // proves that the lookup overwrites it.
  ASSERT_TRUE(view->GetRowItemByKey(0, "_RC", -1, value, text));
  EXPECT_EQ(text, "");  // no birth number: not a lone "/"
}

// The end weighs more than the start. Odešel started first, in 2019, but has an end and so goes
// last; the two without an end follow their start, 2020 before 2021. The resulting order is
// records 2, 1, 0.
TEST_F(JoinersLeavers, TheStartEndOrderPutsTheStillEmployedFirst) {
  auto view = View({{"Odešel", 0, 0, "01.01.2019", "", "01.03.2026", ""},
                    {"Trvá2", 0, 0, "01.06.2021", "", "", ""},
                    {"Trvá1", 0, 0, "01.01.2020", "", "", ""}});
  auto& list = *view->EOLKmen;
  EXPECT_LT(pel::reports::CompareByStartEnd(list.RecordAt(2), list.RecordAt(1)), 0);
  EXPECT_LT(pel::reports::CompareByStartEnd(list.RecordAt(1), list.RecordAt(0)), 0);
  EXPECT_EQ(pel::reports::CompareByStartEnd(list.RecordAt(1), list.RecordAt(1)), 0);
}

namespace {

class JoinersLeaversRun : public pel::testsupport::ReportRunTest {
 protected:
  // An empty resolver drops the one a test installed. That one may hold references to the test's
  // locals, as the counter `asked` below, and must not be called once they are gone.
  void ResetHooks() override { (void)pel::reports::SetReportPeriodRangeResolver({}); }
};

// rfind from position 0 can match only at the very start of a line, so a number elsewhere in a row
// does not count. Callers add a blank after the number, which keeps "102 " from matching 1020.
bool LineStarts(const pel::testsupport::ReportPage& page, const std::string& start) {
  for (const auto& line : page)
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

// An exit_month of 0 means no exit; otherwise the exit falls on the first of that month in 2026.
// The start month stays as NumberedEmployee gives it, and a test that needs another sets it
// afterwards.
pel::samples::RunEmployee JoinersLeaversEmployee(std::int32_t id, int start_year, int exit_month) {
  auto e = pel::testsupport::NumberedEmployee(id);
  e.surname = "Pracovnik" + std::to_string(id);
  e.start_year = start_year;
  if (exit_month) {
    e.exit_day = 1;
    e.exit_month = exit_month;
    e.exit_year = 2026;
  }
  return e;
}

}  // namespace

// The four people surround the range 01/2026 to 02/2026: 101 started long before it, 102 and 103
// inside it, 104 in the month just after. A bound taken one month too far would let 104 in.
TEST_F(JoinersLeaversRun, NumberListsTheChosenRangeTheSameTwiceInARow) {
  pel::samples::RunFixture run;
  auto february = JoinersLeaversEmployee(103, 2026, 0);
  february.start_month = 2;
  auto march = JoinersLeaversEmployee(104, 2026, 0);
  march.start_month = 3;
  WriteCompany(run, {JoinersLeaversEmployee(101, 2020, 0), JoinersLeaversEmployee(102, 2026, 0), february, march});
  // Selects variant 2, the one for those who started or left in the range.
  pel::base::StartParams().SetActionParameter(2);
  pel::reports::RegisterReportUnits();
  int asked = 0;
  (void)pel::reports::SetReportPeriodRangeResolver(
      [&](pel::core::TYPOBDOBI& from, pel::core::TYPOBDOBI& to, pel::core::TYPOBDOBI) {
        ++asked;
        from = MakePeriod(1, 2026);
        to = MakePeriod(2, 2026);
        return 1;
      });
  // The second round repeats the run in the same process, so state left over from the first would
  // show up as other pages or further questions.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    dialogs->clear();
    dialogs->queue_answer(::platform::Answer::No);  // no paging by departments
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(89, &shown);
    EXPECT_EQ(shown, 1) << dialogs->texts();
    ASSERT_EQ(pages.size(), 1u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Seznam zaměstnanců - nástupy, výstupy od 01/2026 do 02/2026"))
        << ::testing::PrintToString(pages);
    // The joiners of January and February, not the one employed all along
    // nor the one who starts in March.
    EXPECT_TRUE(LineStarts(pages[0], "102 ")) << ::testing::PrintToString(pages);
    EXPECT_TRUE(LineStarts(pages[0], "103 "));
    EXPECT_FALSE(LineStarts(pages[0], "101 "));
    EXPECT_FALSE(LineStarts(pages[0], "104 "));
    EXPECT_TRUE(PageHas(pages[0], "(*) Datum, kdy"));
    // The job is gone once the run is over; a job kept here would carry over into the next round.
    EXPECT_EQ(pel::reports::EmployeeJoinersLeaversJob(), nullptr);
    ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
    EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete stránkovat po útvarech: ");
  }
  // Once per round: the range is asked for anew and not remembered from the first run.
  EXPECT_EQ(asked, 2);

  // Declining the period choice creates nothing.
  (void)pel::reports::SetReportPeriodRangeResolver(
      [](pel::core::TYPOBDOBI&, pel::core::TYPOBDOBI&, pel::core::TYPOBDOBI) { return -1; });
  // Cleared so that the check below sees only this run. Its empty list also shows that the range
  // comes first: after a refusal the paging question is not asked.
  dialogs->clear();
  int shown = 0;
  EXPECT_TRUE(pel::testsupport::RunReportPages(89, &shown).empty());
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

TEST_F(JoinersLeaversRun, PagedByDepartmentsAndReadBackFromThePdf) {
  pel::samples::RunFixture run;
  std::vector<pel::samples::RunEmployee> people;
  for (int i = 0; i < 70; ++i) {
    auto e = JoinersLeaversEmployee(200 + i, 2026, 0);
    // Numbers 200 to 234 go to department 1 and 235 to 269 to department 2.
    e.department = i < 35 ? 1 : 2;
    people.push_back(e);
  }
  WriteCompany(run, people);
  pel::base::StartParams().SetActionParameter(3);
  pel::reports::RegisterReportUnits();
  (void)pel::reports::SetReportPeriodRangeResolver(
      [](pel::core::TYPOBDOBI& from, pel::core::TYPOBDOBI& to, pel::core::TYPOBDOBI) {
        // Both bounds are the same month, so the range is a single month and the title names it
        // twice.
        from = to = MakePeriod(2, 2026);
        return 1;
      });
  dialogs->queue_answer(::platform::Answer::Yes);
  std::string pdf;
  int pages = 0;
  // The report is called directly instead of by its number, so that the job can be read between
  // printing and freeing. After the Free call the job and its output must no longer be used.
  auto host_pages = pel::testsupport::CapturePreviewPages([&] {
    pel::reports::PrintEmployeeJoinersLeaversList(3);
    // Still open here: the job's output is what the preview had.
    if (auto* job = pel::reports::EmployeeJoinersLeaversJob(); job && job->Report().output) {
      (void)job->Report().output->WritePdf(pdf);
      // Stays 0 when there is no job or no output, and the comparison with the captured pages then
      // fails.
      pages = job->Report().output->PageCount();
    }
    pel::reports::FreeEmployeeJoinersLeaversList();
  });
  // Fatal, because the first and the last page are read below.
  ASSERT_GE(host_pages.size(), 2u);
  EXPECT_EQ(static_cast<int>(host_pages.size()), pages);
  // Each department starts on its own page under its heading.
  EXPECT_TRUE(PageHas(host_pages[0], "Útvar"));
  EXPECT_TRUE(LineStarts(host_pages[0], "200 "));
  EXPECT_FALSE(LineStarts(host_pages[0], "269 "));
  EXPECT_TRUE(LineStarts(host_pages.back(), "269 "));
  ASSERT_FALSE(pdf.empty());
  const std::string file = run.data_dir() + "seznam89.pdf";
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // qpdf opens it.
  std::ofstream(file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const auto text = pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"});
  // The title depends on the variant: this one has ", stavem" in it, which the title of variant 2
  // above does not.
  EXPECT_NE(text.output.find("Seznam zaměstnanců - nástupy, výstupy, stavem od 02/2026 do 02/2026"), std::string::npos)
      << text.output;
  EXPECT_NE(text.output.find("(*) Datum, kdy měl být zaměstnanec přihlášen"), std::string::npos);
}
