#pragma once
// The windows of the month start: the two warnings before the payroll's
// and the personnel accountant's month ("F_VarovaniNovMes",
// "F_VarovaniNovMPe"), the choice whether two new employees of one name are
// one person ("F_Ipe2InNovZam") and the borderless form in which the salary
// history is filled ("FormMMZVH"). Their controls carry the names the
// tests and scripts find them by.

#include <functional>
#include <string>

#include "mainwindow/engine/MonthStartWarnings.h"
#include "mainwindow/forms/FormsBack.h"
#include "mainwindow/engine/PersonnelMonth.h"

class QWidget;

namespace pel::mainwindow {

// True for "Ano"; "Ne" is the default, A answers Ano, N and Esc Ne.
[[nodiscard]] bool ShowMonthStartWarning(QWidget* parent, TMonthStartKind kind);
// Ano, Ne or Storno (the default, also Esc and closing the window).
[[nodiscard]] TSameEmployeeChoice ShowSameEmployeeChoice(QWidget* parent, const master::Type_Kmen_obj& payroll,
                                                         const master::Type_Kmen_obj& ipe);
// Runs the fill once the form is up, shows "Dokončeno" or "Nedokončeno"
// and closes by itself; the form cannot be closed while the fill runs.
// `ending` gets the text the form ended with.
[[nodiscard]] bool ShowSalaryHistoryFill(QWidget* parent, const std::function<bool()>& fill,
                                         std::string* ending = nullptr);

// The three windows answer the month start's questions from now on; the
// result puts back what answered before.
TFormsBack InstallMonthStartForms();

}  // namespace pel::mainwindow
