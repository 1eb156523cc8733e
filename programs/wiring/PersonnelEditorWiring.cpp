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
#include "payrolldata/codelists/U_Cis.h"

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

TPersonnelPage* MakeCoursesPageWithScreens(TPersonnelEditorContext& context, QWidget* parent) {
  TPersonnelPage* page = pers::courses::MakeCoursesPage(context, parent);
  auto* courses = dynamic_cast<pers::courses::TCoursesPage*>(page);
  if (courses == nullptr) return page;
  // One holder for the page's lifetime, so each code list is read once.
  auto codes = std::make_shared<h::TPersonnelCodeLists>();
  pers::courses::TCoursesPageCalls& calls = courses->Calls();
  calls.course_history_table = [codes, &context](payrolldata::TExtObjectListKurs& list) {
    const h::TCourseHistoryData data{&list, codes.get()};
    do h::ShowCourseHistory("W71T", context.readOnly, "", data, context.view, -1);
    while (h::CloseCourseHistory());
  };
  calls.check_history_table = [codes, &context](payrolldata::TExtObjectListLekProhl& list) {
    const h::TExaminationHistoryData data{&list, codes.get()};
    do h::ShowMedicalCheckHistory("W66T", context.readOnly, "", data, context.view, -1);
    while (h::CloseMedicalCheckHistory());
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
  pers::SetPersonnelPageFactories(personnel::paydev::MakePayDevelopmentPage, MakeCoursesPageWithScreens);
}

}  // namespace pel::programs
