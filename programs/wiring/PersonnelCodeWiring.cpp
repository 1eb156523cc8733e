/*
 * Lends the personnel code lists to a report by a callback: the report passes its own course list
 * and result vector, and the pick runs only when the callback is called.
 */
#include "programs/wiring/PersonnelCodeWiring.h"

#include <vector>

#include "editors/personnel/history/engine/PersonnelCodeLists.h"
#include "editors/personnel/history/forms/PersonnelCodeListScreen.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "reports/personnelcourses/U_P_KurK.h"

namespace pel::programs {

void InstallPersonnelCodeWiring() {
  namespace h = editors::personnel::history;
  h::RegisterPersonnelCodeListForms();
  (void)reports::personnelcourses::SetCourseCodeChooser(
      [](payrolldata::TExtObjectListCis& courses, std::vector<int>& codes) {
        // The pick's answer goes back unchanged, and codes is the caller's own vector.
        return h::PickPersonnelCodes(courses, h::kCourseCodeList, codes);
      });
}

}  // namespace pel::programs
