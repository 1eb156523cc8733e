#pragma once
// The personnel accountant's month ("MONTIVO.EXE 1") and its way back into
// the payroll. The personnel month opens the next month in state IPE for
// the personnel accountant alone while the payroll stays where it is; the
// payroll's own new month later takes its closed month (OUT) as the base,
// applies to it what the personnel accountant changed in IPE and adds the
// employees entered there. Both run under the new month's journal
// (MonthCycleJournal.h): a program stopped half-way leaves the month it was
// making to be discarded by the next start, never a half-merged one.

#include <functional>
#include <string>
#include <vector>

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::mainwindow {

// What the person at the screen chose for an employee entered both by the
// payroll and by the personnel accountant under one name.
enum class TSameEmployeeChoice { Same, Different, Stop };

// The items the two versions are shown by: caption, the name of the
// form's label ("L_M_" or "L_P_" before it) and the value.
struct TSameEmployeeItem {
  std::string caption, name, value;
};
[[nodiscard]] std::vector<TSameEmployeeItem> SameEmployeeItems(const master::Type_Kmen_obj& employee);
// First name and surname, as the question shows them.
[[nodiscard]] std::string SameEmployeeName(const master::Type_Kmen_obj& employee);

// The window that asks (the form of the two records side by side); unset:
// the question goes through the dialog host.
using TSameEmployeeForm =
    std::function<TSameEmployeeChoice(const master::Type_Kmen_obj& payroll, const master::Type_Kmen_obj& ipe)>;
// Installs the window and gives the previous one.
TSameEmployeeForm InstallSameEmployeeForm(TSameEmployeeForm form);

// Asks until a choice is confirmed: true with `same` for the same person or
// two different ones, false to stop the new month after all checks.
[[nodiscard]] bool AskSameNewEmployee(const master::Type_Kmen_obj& payroll, const master::Type_Kmen_obj& ipe,
                                      bool& same);

// Copies the items the personnel accountant keeps from the IPE version of
// an employee onto his payroll version (the caller writes it).
void ApplyPersonnelFieldsFromIpe(master::Type_Kmen_obj& payroll, const master::Type_Kmen_obj& ipe);

// The personnel work copy of the month now open in IN merged into its
// master file; true when done or when there is no work copy. Runs after the
// start parameters moved to the new month.
[[nodiscard]] bool MergeIpeIntoNewMonth();

// The steps of the personnel month that live elsewhere.
struct TPersonnelMonthSteps {
  std::function<bool()> confirm;  // "Zahájit personální nový měsíc zpracování?"
};

// True when the next month is now the current period in IPE.
[[nodiscard]] bool StartNewPersonnelMonth(const TPersonnelMonthSteps& steps);

// The work statuses of the personnel month just opened: the newly entered
// become employed, and when the month left was not computed those whose
// employment ended in it become the left ones. False after its message.
[[nodiscard]] bool ResetWorkStatusesForPersonnelMonth(bool left_month_computed);

}  // namespace pel::mainwindow
