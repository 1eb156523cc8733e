// Report 155 chooses its courses in the course code list the wiring
// installs, in pick mode: the marked courses' numbers, nothing when the user
// leaves; and the code lists' table forms reach the dispatcher.
#include <gtest/gtest.h>

#include <QTimer>
#include <string>
#include <vector>

#include "editors/personnel/history/forms/PersonnelCodeListScreen.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "programs/wiring/PersonnelCodeWiring.h"
#include "reports/personnelcourses/U_P_KurK.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace {

using namespace pel;
namespace h = editors::personnel::history;
namespace pc = reports::personnelcourses;

class PersonnelCodeWiring : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    qt_test_app();
    ReportCompanyTest::SetUp();
    tableview::TKovraRol::DefaultSortOnOpen = false;
    programs::InstallPersonnelCodeWiring();
    courses.SetEntry(0, "--");
    courses.SetEntry(3, "Školení řidičů");
    courses.SetEntry(4, "Svařování");
  }
  void TearDown() override {
    tableview::TKovraRol::DefaultSortOnOpen = true;
    (void)pc::SetCourseCodeChooser({});
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  payrolldata::TExtObjectListCis courses{5};
};

TEST_F(PersonnelCodeWiring, ReportCoursesAreChosenInTheCourseCodeList) {
  pc::TCourseCodeChooser chooser = pc::SetCourseCodeChooser({});
  ASSERT_TRUE(chooser);
  std::string title;
  QTimer::singleShot(0, [&] {
    h::TcnKovraRoluj* s = h::PersonnelCodeListScreen();
    if (s == nullptr || !s->Form) return;
    title = s->Setup.Title;
    s->Form->MarkRow(3);
    s->ExecuteAction(1);
  });
  std::vector<int> codes;
  EXPECT_TRUE(chooser(courses, codes));
  EXPECT_EQ(title, "Personální Číselník - Odborné kurzy  - výběr");
  EXPECT_EQ(codes, std::vector<int>{4});

  // Closed without the confirm action: no choice, the report stops.
  QTimer::singleShot(0, [] {
    if (h::TcnKovraRoluj* s = h::PersonnelCodeListScreen(); s && s->Form) s->Form->close();
  });
  codes = {1};
  EXPECT_FALSE(chooser(courses, codes));
  EXPECT_TRUE(codes.empty());
}

TEST_F(PersonnelCodeWiring, TheCodeListsReachTheDispatcher) {
  for (const int form : {50, 53, 64, 68, 224}) EXPECT_NE(tableview::TableFormOpener(form), nullptr) << form;
}

}  // namespace
