#include "programs/wiring/PersonnelEditorWiring.h"

#include <memory>
#include <string>
#include <vector>

#include "editors/personnel/courses/forms/CoursesPage.h"
#include "editors/personnel/editor/F_Pers1_6.h"
#include "editors/personnel/history/engine/PersonnelCodeLists.h"
#include "editors/personnel/history/forms/HistoryScreens.h"
#include "editors/personnel/history/forms/PersonnelCodeListScreen.h"
#include "editors/personnel/paydev/forms/PayDevelopmentPage.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/app/AppContext.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "reports/personnelcourses/U_P_Kurz.h"
#include "reports/personnelcourses/u_P_PLP.h"

namespace pel::programs {

namespace {

namespace pers = editors::personnel;
namespace h = pers::history;

// The courses page's form numbers of its code lists and the personnel code
// list each one shows.
int CodeListOfForm(int form) {
  if (form == 69) return h::kFirmCodeList;
  if (form == 65) return h::kExaminationCodeList;
  return h::kCourseCodeList;
}

// The open courses page's code lists, which the history screens it opens
// through the dispatcher read too.
struct TPageCodeLists {
  std::weak_ptr<h::TPersonnelCodeLists> codes;
};
TPageCodeLists& PageCodeLists() { return base::CurrentAppContext().LayerState<TPageCodeLists>(); }

// The history screen of a form number over the employee's list, through the
// dispatcher's row.
void OpenHistoryForm(TPersonnelEditorContext& context, int form, core::TExtObjectList& list) {
  const h::THistoryListOpening opening(list);
  mainwindow::OpenTableForm(form, context.readOnly, "", context.view, nullptr, -1);
}

TPersonnelPage* MakeCoursesPageWithScreens(TPersonnelEditorContext& context, QWidget* parent) {
  TPersonnelPage* page = pers::courses::MakeCoursesPage(context, parent);
  auto* courses = dynamic_cast<pers::courses::TCoursesPage*>(page);
  if (courses == nullptr) return page;
  // One holder for the page's lifetime, so each code list is read once.
  auto codes = std::make_shared<h::TPersonnelCodeLists>();
  pers::courses::TCoursesPageCalls& calls = courses->Calls();
  PageCodeLists().codes = codes;
  // The page's reports of the employee's courses and medical checks.
  calls.course_report = [&context](int kind, std::int32_t id) {
    reports::personnelcourses::RunCoursesReport(kind, context.view, id);
    reports::personnelcourses::FreeCoursesReport();
  };
  calls.check_report = [&context](int kind, std::int32_t id) {
    reports::personnelcourses::RunMedicalChecksReport(kind, context.view, id);
    reports::personnelcourses::FreeMedicalChecksReport();
  };
  calls.course_history_table = [codes, &context](payrolldata::TExtObjectListKurs& list) {
    OpenHistoryForm(context, h::kCourseHistoryForm, list);
  };
  calls.check_history_table = [codes, &context](payrolldata::TExtObjectListLekProhl& list) {
    OpenHistoryForm(context, h::kExaminationHistoryForm, list);
  };
  calls.code_list_table = [codes](int form, std::int32_t /*current*/, bool& changed) -> std::string {
    // The pick shows the list read-only, so nothing in it changes.
    changed = false;
    const int number = CodeListOfForm(form);
    payrolldata::TExtObjectListCis* list = codes->Get(number);
    std::vector<int> chosen;
    if (list == nullptr || !h::PickPersonnelCodes(*list, number, chosen) || chosen.empty()) return {};
    const payrolldata::Type_Cis_obj* entry = list->FindByNumber(chosen.front());
    return std::to_string(chosen.front()) + (entry != nullptr ? "..." + entry->GetContent() : std::string());
  };
  return page;
}

}  // namespace

void InstallPersonnelEditorPages() {
  h::RegisterHistoryTableForms([] { return PageCodeLists().codes.lock().get(); });
  pers::SetPersonnelPageFactories(editors::personnel::paydev::MakePayDevelopmentPage, MakeCoursesPageWithScreens);
}

}  // namespace pel::programs
