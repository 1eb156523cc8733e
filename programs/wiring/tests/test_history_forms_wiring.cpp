// An employee's course and medical-check histories open as table forms 13
// and 65 of the dispatcher, as the installed program registers them, over
// the list that the personnel editor opens them over; without such a list
// the screen says its data were not filled and shows nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "editors/personnel/courses/forms/CoursesPage.h"
#include "editors/personnel/editor/F_Pers1_6.h"
#include "editors/personnel/history/forms/HistoryScreens.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/startup/PelmoraApp.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/dialogs/dialog_host.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/state/process_state.h"
#include "programs/wiring/PelmoraWiring.h"
#include "programs/wiring/tests/installed_program_test.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "samples/sample_users.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/reports/personnel_files.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
namespace h = editors::personnel::history;
namespace pf = testsupport::personnel;
// Two fixtures reach the history screens from two sides. HistoryFormsWiring calls the dispatcher
// itself over lists it has loaded, with a THistoryListOpening in scope to name the list, while
// CoursesPageHistory builds the personnel editor and clicks its button. In both, a zero timer is
// armed before the screen opens; it reads the open screen from inside the event loop and closes
// it. The screen is gone once the dispatcher is done, so what a test compares is copied out by the
// timer first.
constexpr std::int32_t kEmployee = 51;

class HistoryFormsWiring : public programs::tests::InstalledProgramTest {
 protected:
  HistoryFormsWiring() : InstalledProgramTest({.month = 3, .plant = 3}) {}
  void SetUp() override {
    InstalledProgramTest::SetUp();
    // Lists 5, 7 and 8 are the numbers that course_codes_, check_codes_ and firms_ are constructed
    // with. Codes 3 and 4 are the kinds of the course entries written below, and code 2 that of
    // the medical check.
    pf::WritePersonnelCodeList(5, {{3, "Skoleni ridicu"}, {4, "Svarovani"}});
    pf::WritePersonnelCodeList(7, {{2, "Vstupni prohlidka"}});
    pf::WritePersonnelCodeList(8, {{8, "Poliklinika Jih"}});
    // The list objects were constructed with the fixture, before these files were written, so
    // loading has to wait until here.
    ASSERT_EQ(course_codes_.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(check_codes_.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(firms_.Load(nullptr), core::LoadResult::Loaded);
  }

  // What the screen of a form shows when the dispatcher opens it over the
  // view: its title and its rows' descriptions.
  template <class Screen>
  std::pair<std::string, std::vector<std::string>> Shown(int form, Screen* (*screen)()) {
    // Stays empty if the screen never appears, so the caller's comparison fails on the title
    // instead of on stale data.
    std::pair<std::string, std::vector<std::string>> shown;
    // The timer goes with this scope: a screen that never opens leaves
    // nothing to fire into a later test.
    QTimer timer;
    timer.setSingleShot(true);
    // The lambda captures locals by reference. That holds because the timer is declared after the
    // result and is destroyed before it.
    QObject::connect(&timer, &QTimer::timeout, [&] {
      Screen* s = screen();
      if (s == nullptr || s->Form == nullptr) return;
      shown.first = s->Title();
      // The description column is looked up by its identifier, so the test does not depend on the
      // order of the columns.
      int col = 0;
      while (col < s->Columns.Count() && s->Columns.Items(col)->Ident != "UH001") ++col;
      for (int row = 0; row < s->GetDataRowCount(); ++row) {
        std::string text;
        s->GetCellText(row, col, text);
        shown.second.push_back(text);
      }
      // Closing the form lets the OpenTableForm call below return.
      s->Form->close();
    });
    // Armed before the opening: the timer fires once the screen's own event loop runs, and nothing
    // after OpenTableForm could reach the screen while it is open.
    timer.start(0);
    mainwindow::OpenTableForm(form, false, "", &view_, nullptr, -1);
    return shown;
  }

  samples::TestCompanyPeriod period_{{.year = 2026, .month = 3, .plant = 3}};
  // Declared after period_ and so released before it. The code lists below are constructed with
  // the period already installed.
  std::unique_ptr<base::ScopedCompanyPeriod> installed_ = period_.Install();
  // The tests' course and check lists are given pointers to these. As fixture members they outlive
  // the lists, which are locals of the tests.
  payrolldata::TExtObjectListPersCis course_codes_{5}, check_codes_{7}, firms_{8};
  tableview::TExtTableIndexFilter view_;
};

TEST_F(HistoryFormsWiring, TheCourseHistoryOpensOverTheEditorsList) {
  // The same second argument, 1, is used to write the entries and to construct the list that reads
  // them; the medical checks use 5.
  pf::WriteEntries(kEmployee, 1, {{.text = "Ridici 2025", .kind = 3}, {.text = "Svarovani CO2", .kind = 4}});
  payrolldata::TExtObjectListKurs courses(kEmployee, 1, &course_codes_, &firms_);
  ASSERT_EQ(courses.Load(nullptr), core::LoadResult::Loaded);
  // Has to stay in scope while the form opens: it is what hands the list to the screen, and
  // without it the screen reports missing data, as the last test of this fixture shows.
  const h::THistoryListOpening opening(courses);
  const auto shown = Shown<h::TuhnKovraRoluj>(h::kCourseHistoryForm, &h::CourseHistoryScreen);
  EXPECT_EQ(shown.first, "Historie - zvláštní znalosti a speciální kursy") << dialogs_->texts();
  EXPECT_EQ(shown.second, (std::vector<std::string>{"Ridici 2025", "Svarovani CO2"}));
  EXPECT_EQ(h::CourseHistoryScreen(), nullptr) << "closed and freed by the dispatcher's row";
}

TEST_F(HistoryFormsWiring, TheMedicalCheckHistoryOpensOverTheEditorsList) {
  pf::WriteEntries(kEmployee, 5, {{.text = "Vstupni", .kind = 2}});
  payrolldata::TExtObjectListLekProhl checks(kEmployee, 5, &check_codes_, &firms_);
  ASSERT_EQ(checks.Load(nullptr), core::LoadResult::Loaded);
  const h::THistoryListOpening opening(checks);
  const auto shown = Shown<h::TLekPKovraRoluj>(h::kExaminationHistoryForm, &h::MedicalCheckHistoryScreen);
  EXPECT_EQ(shown.first, "Historie - lékařské prohlídky");
  EXPECT_EQ(shown.second, std::vector<std::string>{"Vstupni"});
}

// Opened without the editor's list, or over a list of the other history,
// the screen does not open and says so.
TEST_F(HistoryFormsWiring, WithoutTheListOfItsClassTheScreenSaysItsDataAreMissing) {
  // A list of medical checks, which makes it the wrong class for the course form in the second
  // case.
  payrolldata::TExtObjectListLekProhl checks(kEmployee, 5, &check_codes_, &firms_);
  const struct {
    int form;
    core::TExtObjectList* list;
    const char* said;
  } cases[] = {
      {h::kCourseHistoryForm, nullptr, "Chyba při načítání dat do formuláře: Historie - zvláštní znalosti a speciální kursy"},
      {h::kCourseHistoryForm, &checks, "Chyba při načítání dat do formuláře: Historie - zvláštní znalosti a speciální kursy"},
      {h::kExaminationHistoryForm, nullptr, "Chyba při načítání dat do formuláře: Historie - lékařské prohlídky"},
  };
  for (const auto& c : cases) {
    // The first two cases expect the same text. Without the clearing, the second would pass on the
    // message left by the first.
    dialogs_->clear();
    // Lives for one round of the loop, so the third case starts again without a list although the
    // second had one.
    std::unique_ptr<h::THistoryListOpening> opening;
    if (c.list != nullptr) opening = std::make_unique<h::THistoryListOpening>(*c.list);
    // No timer is armed here, as no screen should open and the call should return by itself.
    mainwindow::OpenTableForm(c.form, false, "", &view_, nullptr, -1);
    EXPECT_TRUE(dialogs_->saw(c.said)) << c.form << ": " << dialogs_->texts();
    // Both screens are checked in each case, so a form that opened the other history by mistake
    // would be noticed too.
    EXPECT_EQ(h::CourseHistoryScreen(), nullptr);
    EXPECT_EQ(h::MedicalCheckHistoryScreen(), nullptr);
  }
}

}  // namespace

namespace {

// The user's way: the personnel data editor of the installed program, its
// page "Školení - Lékaři" and the courses' button of the history table.
class CoursesPageHistory : public ::testing::Test {
 protected:
  // The order matters: the company's files are written first, then the parameters are read, the
  // user is stored and logged in, and the program is installed last. TearDown undoes the
  // process-wide settings made here.
  void SetUp() override {
    (void)qt_test_app();
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    files_.WriteParam();
    files_.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}});
    std::ofstream(files_.path("MZ_KMEN.LCK"), std::ios::binary) << std::string(64, ' ');
    // The master record points at personnel record 1.
    {
      // The first kSize bytes of the file are skipped. The one employee's record is the second
      // block, from kSize up to twice kSize.
      constexpr std::size_t kRecord = pel::master::kmen::kSize;
      std::vector<std::uint8_t> master = files_.ReadFile("MZ_KMEN.DTA");
      pel::master::FieldBytes(std::span<std::uint8_t>(master).subspan(kRecord, kRecord))
          .set_i32(pel::master::kmen::PPOS, 1);
      // Opening the stream truncates the file, so the whole content is written back, including the
      // block that was not changed.
      std::ofstream(files_.path("MZ_KMEN.DTA"), std::ios::binary)
          .write(reinterpret_cast<const char*>(master.data()), static_cast<std::streamsize>(master.size()));
    }
    std::ofstream(base::StartParams().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
    // The employee is the one with id 11 in the master file above; the course entry written at the
    // end of this method uses the same id.
    pf::WritePersonnelFile({11});
    base::TParamSpust_obj& sp = base::StartParams();
    // The user is stored under the number that the start parameters already carry, and the rights
    // below go to the same number.
    samples::WriteUsers(sp, {{.id = sp.GetUserNumber(), .type = 2, .login = "kralova",
                                  .password_form = "cccccccc", .first = "Jana", .last = "Králová"}});
    samples::WriteRights(sp, {{.user = sp.GetUserNumber(), .rights = -1}});
    // The session is taken before the user is loaded and kept in a member, so that it lasts
    // through the test until TearDown drops it.
    session_ = samples::HoldUserSession(sp, "kralova");
    ASSERT_TRUE(params::LoadLoggedInUser(15));
    tableview::TExtTableIndexFilter::SetPersonalDataChecked(true);
    base::SetNetworkLockingOn(true);
    // context_ is also the current context, through scope_, so code that asks for the current one
    // finds what is installed here.
    programs::InstallPelmoraProgram(context_, services_);
    // A static of the class, which would carry over into later tests; TearDown sets it back to
    // true.
    tableview::TKovraRol::DefaultSortOnOpen = false;
    pf::WritePersonnelCodeList(5, {{3, "Skoleni ridicu"}});
    pf::WritePersonnelCodeList(7, {{2, "Vstupni prohlidka"}});
    pf::WritePersonnelCodeList(8, {{8, "Poliklinika Jih"}});
    pf::WriteEntries(11, 1, {{.text = "Ridici 2025", .kind = 3}});
  }
  // The form goes first because it was given references to the view and to a master record that
  // the view owns. Both go before the parameters and the field definitions are released.
  void TearDown() override {
    form_.reset();
    view_.reset();
    tableview::TKovraRol::DefaultSortOnOpen = true;
    base::SetNetworkLockingOn(false);
    params::ResetLoggedInUser();
    session_.reset();
    params::ResetCompanyParams();
    records::FreeDfdFiles();
    platform::reset_process_state();
  }

  // scope_ refers to context_, so it has to be declared after it and is left first.
  base::AppContext context_;
  base::ScopedAppContext scope_{context_};
  params::TPelmoraStartServices services_;
  testsupport::PeriodFilesFixture files_{{.month = 5, .state = 1}};
  std::unique_ptr<params::TUserSession> session_;
  std::unique_ptr<tableview::TExtTableIndexFilter> view_;
  std::unique_ptr<editors::personnel::TF_Aktualizace_pers> form_;
};

// Follows the button from the click to the opened screen, so it covers the page's own call as well
// as the registration of the form. The one course expected is the entry that SetUp wrote for
// employee 11.
TEST_F(CoursesPageHistory, TheHistoryButtonOpensTableForm13OverTheEmployeesCourses) {
  view_ = std::make_unique<tableview::TExtTableIndexFilter>();
  // The master list has to be loaded before the personal data, and the form takes its record 0,
  // the only employee written.
  view_->EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  ASSERT_EQ(view_->EOLKmen->Load({}), core::LoadResult::Loaded);
  ASSERT_TRUE(view_->LoadPersonalData(false, false, -1));
  form_ = std::make_unique<editors::personnel::TF_Aktualizace_pers>(nullptr, *view_->EOLKmen->RecordAt(0), *view_);
  form_->show();
  QApplication::processEvents();
  auto* pages = form_->findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(pages, nullptr);
  // The page is made current and pending events are run before its button is used.
  pages->setCurrentIndex(editors::personnel::TF_Aktualizace_pers::kCourses);
  QApplication::processEvents();
  auto* button = form_->findChild<QPushButton*>("b_ZadKurs_TabHistorie");
  ASSERT_NE(button, nullptr);
  // Qt ignores clicks on a disabled button; without this check the failure would show only as an
  // empty title.
  ASSERT_TRUE(button->isEnabled());
  std::string title;
  // Minus one tells a screen that never opened from one that opened with no rows.
  int rows = -1;
  // The timer goes with this scope: a screen that never opens leaves
  // nothing to fire into a later test.
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    h::TuhnKovraRoluj* s = h::CourseHistoryScreen();
    if (s == nullptr || s->Form == nullptr) return;
    title = s->Title();
    rows = s->Courses().Count();
    s->Form->close();
  });
  // Armed before the click, since the click itself opens the screen and the timer is what closes
  // it.
  timer.start(0);
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(title, "Historie - zvláštní znalosti a speciální kursy");
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(h::CourseHistoryScreen(), nullptr);
}

// The page's two report buttons run the reports, which stand above the
// editors and come with the program's pages.
TEST_F(CoursesPageHistory, TheInstalledPageRunsTheCoursesAndChecksReports) {
  view_ = std::make_unique<tableview::TExtTableIndexFilter>();
  view_->EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
  ASSERT_EQ(view_->EOLKmen->Load({}), core::LoadResult::Loaded);
  ASSERT_TRUE(view_->LoadPersonalData(false, false, -1));
  form_ = std::make_unique<editors::personnel::TF_Aktualizace_pers>(nullptr, *view_->EOLKmen->RecordAt(0), *view_);
  form_->show();
  auto* pages = form_->findChild<QTabWidget*>("PageControl1");
  ASSERT_NE(pages, nullptr);
  pages->setCurrentIndex(editors::personnel::TF_Aktualizace_pers::kCourses);
  QApplication::processEvents();
  // Found by its class, with no object name given.
  auto* page = form_->findChild<editors::personnel::courses::TCoursesPage*>();
  ASSERT_NE(page, nullptr);
  // Looks only at whether the two calls are set; neither report is run here.
  EXPECT_TRUE(page->Calls().course_report);
  EXPECT_TRUE(page->Calls().check_report);
}

}  // namespace
