// The course and medical-check reports: the range of months and its text
// in the title, the employees they look at, and the reports 99 and 100 run
// by number over a company with personnel files, and report 99 from the
// personnel editor over its own view.

#include <gtest/gtest.h>

#include <fstream>

#include <memory>
#include <string>
#include <vector>

#include "core/archive/stored_text_scrambler.h"
#include "core/dates/S_DATE.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/courses/Courses.h"
#include "reportengine/output/SestVystup.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnelcourses/CourseRange.h"
#include "reports/personnelcourses/PersonnelLists.h"
#include "reports/personnelcourses/U_P_Kurz.h"
#include "testsupport/reports/personnel_files.h"
#include "reports/personnelcourses/U_P_KurK.h"
#include "reports/personnelcourses/u_P_KurA.h"
#include "reports/personnelcourses/u_P_PLP.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace {

namespace pc = pel::reports::personnelcourses;
namespace pf = pel::testsupport::personnel;
using pel::core::TYPDATUM;
using pel::core::TYPOBDOBI;
using pel::testsupport::PageHas;
using pel::testsupport::ReportPage;

std::string Dump(const std::vector<ReportPage>& pages) { return ::testing::PrintToString(pages); }

// Searches page by page, so a text broken over two pages is not found.
bool AnyPageHas(const std::vector<ReportPage>& pages, const std::string& text) {
  for (const auto& p : pages)
    if (PageHas(p, text)) return true;
  return false;
}

TEST(CourseRange, TheTitleTextNamesOneMonthARangeOrNothingForTheWidest) {
  // The widest range reaches 15 years to each side of the given year: 2026 - 15 = 2011 and 2026 +
  // 15 = 2041, from January to December.
  const pc::TCourseRange widest = pc::WidestCourseRange(2026, {2, 2026});
  EXPECT_EQ(widest.from, (TYPOBDOBI{1, 2011}));
  EXPECT_EQ(widest.to, (TYPOBDOBI{12, 2041}));
  const struct {
    TYPOBDOBI from, to;
    // The flag matters for a range of several months; the text for one month is the same with and
    // without it, and the widest range gives an empty text.
    bool leading_space;
    const char* text;
  } cases[] = {
      {{1, 2011}, {12, 2041}, true, ""},
      {{3, 2026}, {3, 2026}, true, "v měsíci 03/2026"},
      {{3, 2026}, {3, 2026}, false, "v měsíci 03/2026"},
      {{11, 2025}, {2, 2026}, true, " za období 11/2025 - 02/2026"},
      {{11, 2025}, {2, 2026}, false, "za období 11/2025 - 02/2026"},
      // Only the start of the widest range moved: a range.
      {{2, 2011}, {12, 2041}, true, " za období 02/2011 - 12/2041"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from the widest range and moves just its ends, since the text depends on
    // whether the range still equals the widest one.
    pc::TCourseRange r = widest;
    r.from = c.from;
    r.to = c.to;
    EXPECT_EQ(pc::CourseRangeText(r, c.leading_space), c.text);
  }
}

TEST(CourseRange, AnEntryCountsByItsMonthAndOneWithoutADateAlways) {
  pc::TCourseRange r = pc::WidestCourseRange(2026, {2, 2026});
  // March to May 2026. The cases sit on both edges: 28 February is out and 1 March in, 31 May is
  // in and 1 June out. April 2025 is out although its month number lies between 3 and 5, so the
  // year has to count as well.
  r.from = {3, 2026};
  r.to = {5, 2026};
  const struct {
    TYPDATUM date;
    bool in;
  } cases[] = {{{0, 0, 0}, true},     {{28, 2, 2026}, false}, {{1, 3, 2026}, true},
               {{31, 5, 2026}, true}, {{1, 6, 2026}, false},  {{15, 4, 2025}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.date.DEN) + "." + std::to_string(c.date.MES) + "." + std::to_string(c.date.ROK));
    EXPECT_EQ(pc::DateInCourseRange(c.date, r), c.in);
  }
}

class AllOrPeriodChoice : public pel::testsupport::ReportRunTest {
 protected:
  // The dialogs installed by these tests capture local variables by reference, so a hook must not
  // outlive the test that set it.
  void ResetHooks() override { (void)pc::SetAllOrPeriodDialog({}); }
};

TEST_F(AllOrPeriodChoice, AReversedRangeIsAnInternalErrorWithoutADialog) {
  // Stays false if the range is checked before the dialog is opened.
  bool asked = false;
  (void)pc::SetAllOrPeriodDialog([&](TYPOBDOBI, TYPOBDOBI&, TYPOBDOBI&) { return asked = true; });
  TYPOBDOBI from{5, 2026}, to{4, 2026};
  EXPECT_FALSE(pc::ChooseAllOrPeriod(from, to, {4, 2026}));
  EXPECT_FALSE(asked);
  ASSERT_EQ(dialogs->entries().size(), 1u);
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(dialogs->entries()[0].message.text,
            "Interní chyba - nesprávně zvoleny parametry\rInformujte prosím neprodleně naši firmu\r"
            "(OdObdobi > DoObdobi)");
  // The refused range is left as the caller passed it.
  EXPECT_EQ(from, (TYPOBDOBI{5, 2026}));
}

TEST_F(AllOrPeriodChoice, TheDialogsRangeOnOkTheGivenOneAfterACancel) {
  // In each case the dialog writes its own months into the references, also when it then answers
  // with a cancel. The last three fields say what the caller must see afterwards.
  const struct {
    bool ok;
    TYPOBDOBI chosen_from, chosen_to;
    bool answer;
    TYPOBDOBI from, to;
  } cases[] = {
      {true, {3, 2026}, {3, 2026}, true, {3, 2026}, {3, 2026}},
      {false, {3, 2026}, {3, 2026}, false, {1, 2011}, {12, 2041}},
      // A dialog that let a reversed range through is not believed.
      {true, {4, 2026}, {3, 2026}, false, {1, 2011}, {12, 2041}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ok);
    TYPOBDOBI seen_today{};
    (void)pc::SetAllOrPeriodDialog([&](TYPOBDOBI today, TYPOBDOBI& from, TYPOBDOBI& to) {
      seen_today = today;
      from = c.chosen_from;
      to = c.chosen_to;
      return c.ok;
    });
    // The range before the question. It has to survive a cancel and a reversed answer unchanged,
    // and give way to 03/2026 in the accepted case.
    TYPOBDOBI from{1, 2011}, to{12, 2041};
    EXPECT_EQ(pc::ChooseAllOrPeriod(from, to, {2, 2026}), c.answer);
    EXPECT_EQ(seen_today, (TYPOBDOBI{2, 2026}));
    EXPECT_EQ(from, c.from);
    EXPECT_EQ(to, c.to);
  }
  // Neither a cancel nor a reversed answer from the dialog brings up a message, unlike a reversed
  // range passed in by the caller.
  EXPECT_TRUE(dialogs->entries().empty());
}

// A company of March 2026: 101, 102 and 103 (who has no courses nor
// checks), 104 of work status 8; the code lists of courses, checks and
// firms.
class CourseReportsByNumber : public pel::testsupport::ReportRunTest {
 protected:
  // Puts back the dialogs, the menu action's parameter and the personal-data flag, which
  // WriteTheCompany and the tests change outside the fixture object.
  void ResetHooks() override {
    (void)pc::SetAllOrPeriodDialog({});
    (void)pc::SetCourseCodeChooser({});
    (void)pel::reports::SetReportEmployeeSelector({});
    pel::base::StartParams().SetActionParameter(0);
    pel::tableview::TExtTableIndexFilter::SetPersonalDataChecked(false);
  }

  // Writes the master file, the personnel file and the code lists, but no courses or checks: each
  // test adds the entries it needs before it runs a report.
  void WriteTheCompany() {
    auto employee = [](std::int32_t id, std::int32_t position, std::uint8_t state) {
      pel::samples::RunEmployee e = pel::testsupport::NumberedEmployee(id);
      // The position is the employee's place in the personnel file written below, counted from 1:
      // the file holds 101, 102, 104, 103, so 104 has position 3 and 103 position 4. Changing one
      // order without the other would link employees to the wrong record.
      e.personnel_position = position;
      // The master file keeps the names scrambled.
      e.surname = pel::core::ScrambleStoredText("Novak" + std::to_string(id));
      e.first_name = pel::core::ScrambleStoredText("Jan");
      e.work_state = state;
      // Gives the company a second department, which the counts per department need.
      if (id == 103) e.department = 2;
      return e;
    };
    WriteCompany(run, {employee(101, 1, 0), employee(102, 2, 0), employee(103, 4, 0), employee(104, 3, 8)});
    pf::WritePersonnelFile({101, 102, 104, 103});
    // The three code lists share no number, so a number looked up in the wrong list cannot give a
    // plausible name.
    pf::WritePersonnelCodeList(5, {{3, "Skoleni ridicu"}, {4, "Svarovani"}});
    pf::WritePersonnelCodeList(7, {{2, "Vstupni prohlidka"}, {6, "Periodicka prohlidka"}});
    pf::WritePersonnelCodeList(8, {{8, "Poliklinika Jih"}, {9, "Autoskola Vlcek"}});
    // The tests start the reports by number, which needs the report units registered.
    pel::reports::RegisterReportUnits();
    // The master and personal files agree; the start's repair is not what
    // these tests look at.
    pel::tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
  }

  // The range the dialog answers (nullptr: the user cancels).
  void AnswerRange(const TYPOBDOBI* from, const TYPOBDOBI* to) {
    (void)pc::SetAllOrPeriodDialog([=, this](TYPOBDOBI today, TYPOBDOBI& f, TYPOBDOBI& t) {
      // Today and the call are recorded before the answer, so a cancelled dialog counts as a call
      // too.
      dialog_today = today;
      ++dialog_calls;
      // The lambda keeps the pointers, not the months, so the periods passed to AnswerRange must
      // live until the report has run.
      if (!from) return false;
      f = *from;
      t = *to;
      return true;
    });
  }
  // Replaces the selection screen by an index list of the given numbers. It can pick only from
  // what the report has loaded: a number that the loading left out, such as 104, does not come
  // back by being named here.
  void ChooseEmployees(std::vector<std::int32_t> numbers) {
    (void)pel::reports::SetReportEmployeeSelector(
        [this, numbers](pel::tableview::TExtTableIndexFilter& view, const std::string& key, int& list) {
          selection_key = key;
          list = view.EOLKmen->CreateFilteredIndexList([numbers](pel::core::TObject* item, int) {
            auto* e = dynamic_cast<pel::master::Type_Kmen_obj*>(item);
            for (std::int32_t n : numbers)
              if (e && e->PersonalNumber() == n) return true;
            return false;
          });
          return true;
        });
  }
  // Adds a failure for each message shown, with its caption and text, so an unexpected dialog
  // explains itself in the test output.
  void NoMessages() {
    for (const auto& e : dialogs->entries()) ADD_FAILURE() << e.message.caption << ": " << e.message.text;
  }

  pel::samples::RunFixture run{[] {
    pel::samples::RunOptions o;
    // The company stands in March, the month the single-month tests ask for.
    o.month = 3;
    return o;
  }()};
  TYPOBDOBI dialog_today{};
  int dialog_calls = 0;
  std::string selection_key;
};

TEST_F(CourseReportsByNumber, CompletedCoursesOfTheWholeRangeWithTheirDatesAndPrice) {
  WriteTheCompany();
  // The fields of an entry are its text, the number in the course or check code list, the firm
  // number, the due date, the start, the end or date done, and the price. Here course 3 at firm 9
  // runs from 1 to 2 April 2026 for 1500.
  pf::WriteEntries(101, 1,
                   {{"Zakladni kurz", 3, 9, {}, {1, 4, 2026}, {2, 4, 2026}, 1500},
                    {"Bez data", 4, 8, {}, {}, {}, 0},
                    {"Davny kurz", 4, 8, {}, {5, 1, 2001}, {6, 1, 2001}, 300}});
  pf::WriteEntries(102, 1, {{"Obloukove svarovani", 4, 8, {}, {10, 2, 2026}, {12, 2, 2026}, 2400}});
  // This course lies well inside the range, so its absence from the page can come only from the
  // employee's work status.
  pf::WriteEntries(104, 1, {{"Kurz ve vystupu", 3, 9, {}, {1, 3, 2026}, {2, 3, 2026}, 100}});
  AnswerRange(nullptr, nullptr);
  (void)pc::SetAllOrPeriodDialog({});  // no dialog: every record
  ChooseEmployees({101, 102, 103, 104});
  // Parameter 2 asks for the completed courses, which are read from the files of kind 1 written
  // above.
  pel::base::StartParams().SetActionParameter(2);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(99, &shown);
  ASSERT_EQ(shown, 1) << Dump(pages);
  EXPECT_EQ(selection_key, "S07T");
  // The date column cuts its text, so the expected dates end in the middle of the year.
  for (const char* text : {"Historie uskutečněných kurzů zaměstnanců", "Zakladni kurz", "Skoleni ridicu",
                           "Autoskola Vlcek", "01.04-02.04.20", "1500,- Kč", "Bez data", "Obloukove svarovani",
                           "10.02-12.02.20", "2400,- Kč", "Splněno", "Cena kurzu", "Novak101 Jan",
                           "Novak102 Jan"})
    EXPECT_TRUE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
  // 2001 lies before the widest range; work status 8 is not looked at.
  for (const char* text : {"Davny kurz", "Kurz ve vystupu", "Novak104", "Novak103", "za období",
                           "v měsíci"})
    EXPECT_FALSE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
  NoMessages();
}

TEST_F(CourseReportsByNumber, RequiredCoursesOfOneMonthNameTheMonthInTheTitle) {
  WriteTheCompany();
  // 20 March falls into the chosen month and 1 April is the first day after it.
  pf::WriteEntries(101, 2,
                   {{"Brezen", 3, 9, {20, 3, 2026}, {}, {}, 0}, {"Duben", 3, 9, {1, 4, 2026}, {}, {}, 0}});
  // A completed course in the same month: it would appear if the report read the wrong kind of
  // file.
  pf::WriteEntries(101, 1, {{"Hotovy kurz", 3, 9, {}, {1, 3, 2026}, {2, 3, 2026}, 100}});
  const TYPOBDOBI march{3, 2026};
  AnswerRange(&march, &march);
  ChooseEmployees({101});
  pel::base::StartParams().SetActionParameter(1);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(99, &shown);
  ASSERT_EQ(shown, 1) << Dump(pages);
  // One run asks for the range once.
  EXPECT_EQ(dialog_calls, 1);
  EXPECT_TRUE(AnyPageHas(pages, "Budoucí kurzy zaměstnanců v měsíci 03/2026")) << Dump(pages);
  EXPECT_TRUE(AnyPageHas(pages, "Brezen")) << Dump(pages);
  EXPECT_TRUE(AnyPageHas(pages, "20.03.20")) << Dump(pages);
  for (const char* text : {"Duben", "Hotovy kurz", "Splněno", "Cena kurzu"})
    EXPECT_FALSE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
  NoMessages();
}

// Tries the two ways to give up one after the other: first the range is cancelled in both reports,
// then the range question is taken away and the selection itself refuses.
TEST_F(CourseReportsByNumber, ACancelledRangeOrSelectionPrintsNothing) {
  WriteTheCompany();
  pf::WriteEntries(101, 2, {{"Brezen", 3, 9, {20, 3, 2026}, {}, {}, 0}});
  pel::base::StartParams().SetActionParameter(1);
  AnswerRange(nullptr, nullptr);
  ChooseEmployees({101});
  for (const int number : {99, 100}) {
    SCOPED_TRACE(number);
    int shown = 0;
    (void)pel::testsupport::RunReportPages(number, &shown);
    EXPECT_EQ(shown, 0);
  }
  // One question from each of the two reports, neither of which goes on to print.
  EXPECT_EQ(dialog_calls, 2);
  (void)pc::SetAllOrPeriodDialog({});
  (void)pel::reports::SetReportEmployeeSelector(
      [](pel::tableview::TExtTableIndexFilter&, const std::string&, int&) { return false; });
  int shown = 0;
  (void)pel::testsupport::RunReportPages(99, &shown);
  EXPECT_EQ(shown, 0);
  NoMessages();
}

TEST_F(CourseReportsByNumber, MedicalChecksTheCompletedWithTheDateDoneTheRequiredWithout) {
  WriteTheCompany();
  // Both the due date, 1 April, and the date done, 3 April, are set, so the page shows which of
  // them stands in the column of the date done.
  pf::WriteEntries(101, 5, {{"Po uraze", 2, 8, {1, 4, 2026}, {}, {3, 4, 2026}, 0}});
  pf::WriteEntries(101, 6, {{"Kazdorocni", 6, 8, {30, 6, 2026}, {}, {}, 0}});
  // June 2029 lies within the widest range but outside the year answered below, so this check
  // drops out because of the user's answer.
  pf::WriteEntries(102, 6, {{"Mimo obdobi", 6, 8, {30, 6, 2029}, {}, {}, 0}});
  ChooseEmployees({101, 102});
  const TYPOBDOBI from{1, 2026}, to{12, 2026};
  AnswerRange(&from, &to);
  const struct {
    int variant;
    std::vector<const char*> present, absent;
  } cases[] = {
      {2,
       {"Historie lékařských prohlídek za období 01/2026 - 12/2026", "Po uraze", "Vstupni prohlidka", " 03.04.20",
        "Splněno", "Poliklinika Jih", "01.01.19", "Novak101 Jan"},
       {"Kazdorocni", "Mimo obdobi"}},
      {1,
       {"Budoucí lékařské prohlídky za období 01/2026 - 12/2026", "Kazdorocni", "Periodicka prohlidka", "30.06.20"},
       {"Po uraze", " 03.04.20", "Splněno", "Mimo obdobi"}},
  };
  // Both variants run over the same files, and what one must show the other must not, so a mix-up
  // of the two kinds fails in either direction.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    pel::base::StartParams().SetActionParameter(c.variant);
    int shown = 0;
    const auto pages = pel::testsupport::RunReportPages(100, &shown);
    ASSERT_EQ(shown, 1) << Dump(pages);
    EXPECT_EQ(selection_key, "S15T");
    for (const char* text : c.present) EXPECT_TRUE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
    for (const char* text : c.absent) EXPECT_FALSE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
  }
  // The dialog is offered today moved three months back.
  const TYPOBDOBI today = pel::core::DateToPeriod(pel::core::TodayDate());
  // Run in March 2026, the dialog would be offered December 2025.
  EXPECT_EQ(dialog_today, pel::core::SubPeriods(3, today));
  NoMessages();
}

TEST_F(CourseReportsByNumber, FromTheEditorOneEmployeeWithoutQuestionsAndTheViewGetsItsListsBack) {
  WriteTheCompany();
  pf::WriteEntries(101, 1, {{"Muj kurz", 3, 9, {}, {1, 4, 2026}, {2, 4, 2026}, 700}});
  // The editor has this course loaded as well, so it stays off the page only if the run is
  // narrowed to employee 101.
  pf::WriteEntries(102, 1, {{"Cizi kurz", 3, 9, {}, {1, 4, 2026}, {2, 4, 2026}, 800}});
  // A question for the range would be answered with a cancel, so asking it would also leave the
  // report unprinted; the selector below notes if it is called.
  AnswerRange(nullptr, nullptr);
  bool selected = false;
  (void)pel::reports::SetReportEmployeeSelector(
      [&](pel::tableview::TExtTableIndexFilter&, const std::string&, int&) { return selected = true; });
  // The editor's view: every employee, their personal data, the code lists
  // and the course histories loaded.
  pel::tableview::TExtTableIndexFilter editor;
  // The loading order the reports use themselves: employees, personal data, code lists, then
  // courses, with -1 for the whole list.
  ASSERT_TRUE(pc::LoadReportEmployees(editor, pc::AcceptCoursesReportEmployee));
  ASSERT_TRUE(editor.LoadPersonalData(false, false, -1)) << dialogs->texts();
  pc::LoadCourseCodeLists(editor);
  editor.EnsureUnits();
  ASSERT_TRUE(pc::LoadEmployeeCourses(editor, -1, 1));
  // The addresses are kept to show that the very same lists come back and not freshly loaded ones.
  const auto* employees = editor.EOLKmen.get();
  const auto* personal = editor.EOLPers.get();
  // The one-employee index list raises this number during the run; the release has to bring it
  // down again.
  const int lists_before = editor.EOLKmen->IndexListHighIndex();
  std::vector<std::vector<std::string>> cells;
  std::string pdf;
  const auto pages = pel::testsupport::CapturePreviewPages([&] {
    pc::RunCoursesReport(1, &editor, 101);
    // The rows are copied out while the job exists, since the release destroys it together with
    // its table.
    const pel::core::TRadkySloupceSes* rows = pc::CoursesReportJob()->RowTable();
    for (int r = 0; r < rows->Count(); ++r) {
      cells.emplace_back();
      for (int c = 0; c < rows->ColumnCount(); ++c) cells.back().push_back(rows->GetCellText(r, c));
    }
    // The same job rendered once more, for the file the printer gets.
    const pel::reportengine::TSestVystup* output = pc::CoursesReportJob()->Execute(true);
    if (output && output->WritePdf(pdf)) {
      std::ofstream(run.data_dir() + "kurzy.pdf", std::ios::binary) << pdf;
    }
    // Released inside the capture, after the cells and the PDF have been taken; the checks on the
    // editor's lists below depend on it.
    pc::FreeCoursesReport();
  });
  // The cells in full, as the printed page cuts the narrow ones.
  EXPECT_EQ(cells, (std::vector<std::vector<std::string>>{{"Novak101 Jan", "101", "1", "", "",
                                                           "Skoleni ridicu", "Muj kurz", "Autoskola Vlcek",
                                                           "01.04-02.04.2026", "700,- Kč"}}));
  EXPECT_EQ(dialog_calls, 0);
  EXPECT_FALSE(selected);
  EXPECT_TRUE(AnyPageHas(pages, "Historie uskutečněných kurzů zaměstnanců")) << Dump(pages);
  EXPECT_TRUE(AnyPageHas(pages, "Muj kurz")) << Dump(pages);
  EXPECT_TRUE(AnyPageHas(pages, "700,- Kč")) << Dump(pages);
  EXPECT_FALSE(AnyPageHas(pages, "Cizi kurz")) << Dump(pages);
  // Stops here when nothing was rendered, because the tools below would then have no file to read.
  ASSERT_FALSE(pdf.empty());
  const std::string pdf_file = run.data_dir() + "kurzy.pdf";
  // An outside reader judges the structure of the file: qpdf ends with 0 when its check finds
  // neither errors nor warnings.
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  // The dash makes pdftotext write to standard output, so the printed text is compared as a reader
  // of the file would see it.
  const std::string printed = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  for (const char* text : {"Historie uskutečněných kurzů zaměstnanců", "Novak101 Jan", "Skoleni ridicu",
                           "Školicí zařízení", "Muj kurz", "700,- Kč", "Útvar :"})
    EXPECT_NE(printed.find(text), std::string::npos) << text << "\n" << printed;
  EXPECT_EQ(printed.find("Cizi kurz"), std::string::npos) << printed;
  EXPECT_EQ(editor.EOLKmen.get(), employees);
  EXPECT_EQ(editor.EOLPers.get(), personal);
  // The course code list and the multi courses were lent too, and must not stay with the report.
  ASSERT_NE(editor.EOLCis5, nullptr);
  ASSERT_NE(editor.EOLKurs, nullptr);
  EXPECT_EQ(editor.EOLKmen->IndexListHighIndex(), lists_before) << "the one-employee list is freed";
  NoMessages();
}

// The line after the one holding `text` on some page (empty when none).
std::string LineAfter(const std::vector<ReportPage>& pages, const std::string& text) {
  // Skips blank lines but stays on the page of the match, so a text on the last line of a page has
  // no line after it. If just blank lines follow one match, the search goes on to the next.
  for (const auto& p : pages)
    for (std::size_t i = 0; i + 1 < p.size(); ++i)
      if (p[i].find(text) != std::string::npos) {
        for (std::size_t j = i + 1; j < p.size(); ++j)
          if (!p[j].empty()) return p[j];
      }
  return {};
}

TEST_F(CourseReportsByNumber, EveryCourseOfAnEmployeeUnderHimAndALineUnderOneWithout) {
  WriteTheCompany();
  pf::WriteEntries(101, 1,
                   {{"Hotovy kurz", 3, 9, {}, {1, 4, 2026}, {2, 4, 2026}, 700},
                    {"Kurz bez data", 4, 8, {}, {}, {}, 0}});
  // The required course is given a price of 900, so its absence from the page shows that the
  // report leaves prices of required courses out. Its due date in 2031 is expected as "20.03.20",
  // cut by the column.
  pf::WriteEntries(101, 2, {{"Budouci kurz", 4, 8, {20, 3, 2031}, {}, {}, 900}});
  // 102 has no entries at all and still has to be listed, with the separator directly under the
  // name.
  ChooseEmployees({101, 102});
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(165, &shown);
  ASSERT_EQ(shown, 1) << Dump(pages);
  EXPECT_EQ(selection_key, "S07T");
  EXPECT_EQ(dialog_calls, 0) << "no range is asked";
  for (const char* text : {"Kurzy zaměstnanců", "Novak101 Jan", "Hotovy kurz", "Skoleni ridicu", "Autoskola Vlcek",
                           "01.04 -", "700,- Kč", "Kurz bez data", "Budouci kurz", "20.03.20", "Splněno",
                           "Cena kurzu", "Novak102 Jan"})
    EXPECT_TRUE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
  // Neither the course without dates nor the required one has a price.
  for (const char* text : {" 0,- Kč", "900,- Kč", "00.00"})
    EXPECT_FALSE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
  // 102 has no course: the separator right under him.
  EXPECT_NE(LineAfter(pages, "Novak102 Jan").find("__________"), std::string::npos) << Dump(pages);
  // The counterpart: an employee with courses has a course on the next line, not the separator.
  EXPECT_EQ(LineAfter(pages, "Novak101 Jan").find("__________"), std::string::npos) << Dump(pages);
  NoMessages();
}

TEST_F(CourseReportsByNumber, EveryCheckOfAnEmployeeTheDateDoneEmptyWhenThereIsNone) {
  WriteTheCompany();
  // One check has a due date and no date done, the other the reverse, so each column is seen empty
  // once.
  pf::WriteEntries(101, 5, {{"Bez data", 2, 8, {1, 4, 2026}, {}, {}, 0}, {"Hotova", 2, 8, {}, {}, {3, 4, 2026}, 0}});
  pf::WriteEntries(101, 6, {{"Pristi", 6, 8, {30, 6, 2031}, {}, {}, 0}});
  // 103 has no checks and takes the part that 102 has in the course report above.
  ChooseEmployees({101, 103});
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(166, &shown);
  ASSERT_EQ(shown, 1) << Dump(pages);
  EXPECT_EQ(selection_key, "S15T");
  for (const char* text : {"Lékařské prohlídky zaměstnanců", "Novak101 Jan", "01.01.19", "Bez data", "Hotova",
                           " 03.04.20", "Pristi", "30.06.20", "Vstupni prohlidka", "Periodicka prohlidka",
                           "Poliklinika Jih", "Splněno", "Novak103 Jan"})
    EXPECT_TRUE(AnyPageHas(pages, text)) << text << "\n" << Dump(pages);
  // The check without a date done: its facility line holds no date.
  EXPECT_EQ(LineAfter(pages, "Bez data").find("00.00"), std::string::npos) << Dump(pages);
  // Without checks the separator follows the name directly.
  EXPECT_NE(LineAfter(pages, "Novak103 Jan").find("__________"), std::string::npos) << Dump(pages);
  NoMessages();
}

// A required course that stands for a multi course prints the multi
// course's kind and firm, each from its own code list.
TEST_F(CourseReportsByNumber, ARequiredCourseOfAMultiCourseTakesItsKindAndFirm) {
  WriteTheCompany();
  // Kind 3 holds the multi courses, which are written under ID 0 because they belong to no single
  // employee.
  pf::WriteEntries(0, 3, {{"Hromadne skoleni", 3, 9, {20, 3, 2026}, {}, {}, 0}});
  // The last field refers to the multi course. Text, course number and firm number are left empty
  // or 0, so whatever the page shows of them must come from the multi course.
  pf::WriteEntries(101, 2, {{"", 0, 0, {}, {}, {}, 0, 1}});
  ChooseEmployees({101});
  pel::base::StartParams().SetActionParameter(1);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(99, &shown);
  ASSERT_EQ(shown, 1) << Dump(pages);
  EXPECT_TRUE(AnyPageHas(pages, "Hromadne skoleni")) << Dump(pages);
  // The course line names the course kind, the line under it the firm.
  EXPECT_NE(LineAfter(pages, "Novak101 Jan").find("Skoleni ridicu"), std::string::npos) << Dump(pages);
  // Course number 3 has to be looked up in the course list and firm number 9 in the firm list.
  EXPECT_NE(LineAfter(pages, "Hromadne skoleni").find("Autoskola Vlcek"), std::string::npos) << Dump(pages);
  NoMessages();
}

// The line number of the first line holding the text on the first page
// that has it, counting the lines of the pages before it; -1 none.
int LineOf(const std::vector<ReportPage>& pages, const std::string& text) {
  // Numbers the lines through all pages, so positions on different pages compare: index 4 on the
  // second page after a first page of 60 lines gives 64.
  int offset = 0;
  for (const auto& p : pages) {
    for (std::size_t i = 0; i < p.size(); ++i)
      if (p[i].find(text) != std::string::npos) return offset + static_cast<int>(i);
    offset += static_cast<int>(p.size());
  }
  return -1;
}

TEST_F(CourseReportsByNumber, ChosenCoursesInTheirOrderWithCountsPerCourseAndDepartment) {
  WriteTheCompany();
  pf::WriteEntries(101, 2, {{"A3", 3, 9, {10, 3, 2026}, {}, {}, 0}, {"A4", 4, 8, {10, 4, 2026}, {}, {}, 0}});
  // The second course has the right number but falls in 2027, beyond the range answered below, so
  // it must neither print nor count.
  pf::WriteEntries(102, 2, {{"B3", 3, 9, {11, 3, 2026}, {}, {}, 0}, {"B3 pozde", 3, 9, {11, 3, 2027}, {}, {}, 0}});
  // Stored with course 4 ahead of course 3; the page must follow the chosen order, whatever the
  // order in the file.
  pf::WriteEntries(103, 2, {{"C4", 4, 8, {12, 4, 2026}, {}, {}, 0}, {"C3", 3, 9, {12, 3, 2026}, {}, {}, 0}});
  std::vector<std::string> offered;
  (void)pc::SetCourseCodeChooser([&](pel::payrolldata::TExtObjectListCis& courses, std::vector<int>& codes) {
    for (int i = 0; i < courses.Count(); ++i) offered.push_back(courses.RecordAt(i)->GetContent());
    // The reverse of the list's order, so the printed order can come only from the chooser.
    codes = {4, 3};
    return true;
  });
  const TYPOBDOBI from{1, 2026}, to{12, 2026};
  AnswerRange(&from, &to);
  int shown = 0;
  const auto pages = pel::testsupport::RunReportPages(155, &shown);
  ASSERT_EQ(shown, 1) << Dump(pages);
  // The chooser gets the list as loaded, with a "--" record ahead of the two entries the company
  // was given.
  EXPECT_EQ(offered, (std::vector<std::string>{"--", "Skoleni ridicu", "Svarovani"}));
  // The long title is cut at both ends on the text page.
  EXPECT_TRUE(AnyPageHas(pages, "udoucí kurzy - zaměstnanci ve vybraných kurzech za období 01/2026 - 12/20"))
      << Dump(pages);
  EXPECT_FALSE(AnyPageHas(pages, "B3 pozde")) << Dump(pages);
  // Course 4 first (chosen first), then course 3; within each, department
  // 1 before 2, each department counting its own.
  const std::vector<std::string> in_order = {
      "Svarovani", "A4", "Celkem útvar 1 - počet zaměstnanců : 1", "C4", "Celkem útvar 2 - počet zaměstnanců : 1",
      "Celkem kurz 4 - počet zaměstnanců : 2", "Skoleni ridicu", "A3", "B3", "Celkem útvar 1 - počet zaměstnanců : 2",
      "C3", "Celkem kurz 3 - počet zaměstnanců : 3"};
  // Each text must stand on a later line than the one before. LineOf finds first occurrences, so
  // the list names texts that first appear at that point; the total of department 2 under course 3
  // is left out, as the same words already stand under course 4.
  int previous = -1;
  for (const std::string& text : in_order) {
    const int line = LineOf(pages, text);
    EXPECT_GT(line, previous) << text << "\n" << Dump(pages);
    // A missing text gives -1 and must not lower the mark, or the texts after it would be checked
    // against nothing.
    if (line > previous) previous = line;
  }
  NoMessages();
}

}  // namespace
