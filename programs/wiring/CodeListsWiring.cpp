#include "programs/wiring/CodeListsWiring.h"

#include <cstdint>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/EmployeeCsvExportForm.h"
#include "codelists/forms/EmployeeList.h"
#include "editors/master/form/F_NovZam.h"
#include "editors/master/form/ListActionsRun.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "editors/personnel/editor/F_Pers1_6.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/viewers/DatView3.h"

namespace pel::programs {

void InstallCodeListsWiring() {
  pel::codelists::RegisterCodeListTableForms();
  // The follow-up the user chose in the employee list, with the employees
  // it chose, goes on to the main window's loop round the list.
  pel::tableview::WrapTableFormOpener(pel::codelists::kEmployeeListForm, [](pel::tableview::TTableFormOpener open) {
    return [open = std::move(open)](const pel::tableview::TTableFormCall& call) {
      const bool again = open(call);
      pel::mainwindow::SetEmployeeListFollowUp(pel::codelists::GetEmployeeListResult(),
                                               pel::tableview::SelectedEmployees().list);
      return again;
    };
  });
  // "Nový zaměstnanec" of the employee list adds employees to its list.
  pel::codelists::TabAkKmUdKovraRoluj::AddNewEmployeeAction() = pel::editors::master::AddNewEmployeeFromList;
  // The employee list's buttons that have their operations so far.
  using Employees = pel::codelists::TabAkKmUdKovraRoluj;
  using View = pel::tableview::TExtTableIndexFilter;
  auto on_list = [](bool (*action)(pel::master::TExtObjectListKmen&, std::int32_t)) {
    return [action](View* data, std::int32_t number) { return data && data->EOLKmen && action(*data->EOLKmen, number); };
  };
  Employees::Operations().CancelOrRestoreEmployee = on_list(pel::editors::master::ToggleCancelEmployeeOfRun);
  Employees::Operations().RestoreEmployment = on_list(pel::editors::master::RestoreEmploymentOfRun);
  Employees::Operations().CancelDepartment = on_list(pel::editors::master::CancelUnitOfRun);
  Employees::Operations().RestoreDepartment = on_list(pel::editors::master::RestoreUnitOfRun);
  Employees::Operations().RenumberDepartment = on_list(pel::editors::master::RenumberUnitOfRun);
  // The master data as they were before the computation, read-only.
  Employees::Operations().MasterDataBeforeComputation = [](View*, std::int32_t number) {
    pel::editors::master::PreviewMasterINOfRun(number);
    return false;
  };
  // "Personální data": the personnel data editor over the current employee.
  Employees::Operations().PersonnelData = [](View* data, std::int32_t id) {
    pel::editors::personnel::OpenPersonnelEditorForEmployee(nullptr, data, id);
  };
  Employees::Operations().DeleteArchivedEmployees = [](View* data, const std::vector<std::int32_t>& ids) {
    return data && data->EOLKmen && pel::editors::master::DeleteEmployeesFromArchiveOfRun(*data->EOLKmen, ids);
  };
  pel::codelists::InstallEmployeeScreenOperations();
  // "Export pro Tollerwick" of the list's pop-up menu.
  Employees::Operations().ExportEmployees = pel::codelists::ExportEmployeesCsv;
  Employees::Operations().ShowDocuments = [](const std::string& folder, const std::string& user_text,
                                           const std::string& name, const std::string& id_text) {
    ui::ShowEmployeeDocuments(0, nullptr, folder, user_text, name, id_text);
  };
}

}  // namespace pel::programs
