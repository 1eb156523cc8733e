#include "programs/wiring/SickLeaveWiring.h"

#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "reports/sickleave/CasePrint.h"
#include "reports/sickleave/NemPriPrint.h"
#include "sickleave/caseform/CaseDetailForm.h"
#include "sickleave/records/EmployeeMatching.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"

namespace pel::programs {

namespace {

// The employees a case can be linked to: the master file as it is now.
sickleave::EmployeeIndex MasterEmployees() {
  std::vector<sickleave::EmployeeIdentity> identities;
  master::TExtObjectListKmen list;
  if (list.Load({}) == core::LoadResult::Loaded)
    for (int i = 0; i < list.Count(); ++i)
      if (const master::Type_Kmen_obj* e = list.RecordAt(i)) identities.push_back(sickleave::MasterEmployeeIdentity(*e));
  return sickleave::EmployeeIndex(std::move(identities));
}

}  // namespace

void InstallSickLeaveScreens() {
  using List = sickleave::screens::TDPNKovraRoluj;
  List::OpenCaseDetail = [](List& screen, List::Case& c, int page) {
    const sickleave::EmployeeIndex employees = MasterEmployees();
    (void)sickleave::caseform::ShowCaseDetailForm(c, &screen.Cases(), &employees, page);
  };
  List::PrintChosenCases = [](List& screen, int kind) {
    if (kind == 2) {
      sickleaveprints::PrintSickLeaveCases(&screen.Cases());
      sickleaveprints::FreeSickLeaveCasePrint();
    } else if (kind == 3) {
      sickleaveprints::PrintNemPriAttachment(nullptr, &screen.Cases());
    }
  };
}

}  // namespace pel::programs
