#pragma once
// The sick-leave case list in the window programs: its case detail form
// over the master file's employees, with the case's frames and the end and
// attachment sections, and its prints.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "sickleave/caseform/CaseDetailForm.h"
#include "sickleave/manual/forms/F_RucVznikDpn25.h"
#include "sickleave/xml/CaseListFilings.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}

namespace pel::base {
class AppContext;
}

namespace pel::payrolldata {
class TExtObjectListBankPrij;
}

namespace pel::filings::registrations {
class TExportMenu;
}

namespace pel::programs {

// The bank payee list the attachment's account is looked up in, loaded on
// first use; none (or a null list): no payee is known.
using PayeeSource = std::function<const payrolldata::TExtObjectListBankPrij*()>;

// Fills the sick-leave screens' openers of both generations on the context.
void InstallSickLeaveScreens(base::AppContext& context);

// What the payroll program plugs into the sick leave: the 2025 case list
// (form 215, action 640), the screens' openers (InstallSickLeaveScreens) and
// the annex to a benefit claim for chosen employees (report 208).
void InstallSickLeaveWiring(base::AppContext& context);

// The employees the case detail form offers and links: those of the given
// master list (the case list screen's), else of the master file loaded for
// the form's time. The records the index points at live as long as the
// list does, so a case linked in the form keeps a valid employee.
struct CaseFormEmployees {
  explicit CaseFormEmployees(master::TExtObjectListKmen* screen_list);
  ~CaseFormEmployees();
  CaseFormEmployees(const CaseFormEmployees&) = delete;
  CaseFormEmployees& operator=(const CaseFormEmployees&) = delete;
  [[nodiscard]] master::Type_Kmen_obj* Find(std::int32_t id) const;

  std::unique_ptr<master::TExtObjectListKmen> own;
  master::TExtObjectListKmen* list = nullptr;
  std::unique_ptr<sickleave::EmployeeIndex> index;
};

// What the 2025 detail form of one case shows in its frames and sections:
// a read-only frame per earlier duration and per change, the current state
// as the frame the user corrects, the end notice's and the attachment's
// sections over the case's records, the prints of the end notice and of
// the attachment over the case list (none: no print; the case alone is the
// list's choice while it prints) and the exports of the end notice and of
// the attachment by the list's export menu, its HUZPN and NEMPRI entries of
// the current row switched to the 2025 writers for the run (none: no
// export). A failed print or export is told; the form stays open. Given the
// list's notices, "Vytvoření Ukončení ručně" writes the end entered by hand
// among them. The attachment's payment to an account takes the account of
// the employee's deduction rows from the payee list. The case must outlive
// the form.
[[nodiscard]] sickleave::caseform::CaseFormServices CaseFormParts(
    sickleave::dpn25::Type_Neschopenka_obj& c, sickleave::dpn25::TExtObjectListNeschopenka25* cases,
    filings::registrations::TExportMenu* export_menu = nullptr,
    sickleave::dpn25::TExtObjectListDpn25* notices = nullptr, PayeeSource payees = {});

// The same of the older detail form: the older twins of the end notice's
// and the attachment's sections over the case's older records; the end
// notice's print over the case list (none: no print) and its export, which
// runs the case list's export of the current row's end notice in the older
// layout (none: no export); the older two-page attachment print of the case
// over the case list with the employees the list links, and the attachment's
// export by the list's menu with the older writer, its account looked up as
// on the 2025 form. The case must outlive the form.
[[nodiscard]] sickleave::caseform::OlderCaseFormServices OlderCaseFormParts(
    sickleave::dpn::Type_Neschopenka_obj& c, sickleave::dpn::TExtObjectListNeschopenka* cases = nullptr,
    sickleave::xml::EmployeeOfCase20 employee_of = {}, filings::registrations::TExportMenu* export_menu = nullptr,
    std::function<void()> export_current_end = {}, PayeeSource payees = {});

// The export menu of a case list's grid form, or none.
[[nodiscard]] filings::registrations::TExportMenu* ExportMenuOf(QWidget* list_form);

// The manual start entry as the case list opens it: the employees of the
// list's master records (none: no employee to offer), the case list the
// decision number must be new to, the company's variable symbol and IČO,
// and the notice client of the start and company parameters.
[[nodiscard]] sickleave::manual::ManualStartContext ManualStartParts(master::TExtObjectListKmen* employees,
                                                                     const sickleave::dpn25::TExtObjectListNeschopenka25* cases);

// The shift-length look-up of the manual start entry over the employee's
// master record: his schedule or daily hours in the processing month, an
// earlier month's data before it (`older`: the older list's copy).
[[nodiscard]] sickleave::manual::ShiftLengthLookup ManualStartShiftLength(bool older);

// The form over a case made of the start notice the case list prepared;
// true when the clerk added it. The notice keeps the employee linked.
[[nodiscard]] bool EnterStartByHand(sickleave::manual::ManualStartContext& context,
                                    sickleave::dpn25::Type_Dpn_obj& start, QWidget* parent = nullptr);
// The older list's: the same form over the older notice layout.
[[nodiscard]] bool EnterStartByHand(sickleave::manual::ManualStartContext& context,
                                    sickleave::dpn::Type_Dpn_obj& start, QWidget* parent = nullptr);

}  // namespace pel::programs
