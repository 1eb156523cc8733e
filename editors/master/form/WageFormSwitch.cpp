/*
 * Switches amount edits between the hourly and the monthly format when a wage form changes. A
 * change in either combo, unless the window is still opening, reapplies the format of all three
 * edits from the selected codes and updates the remembered states. The base wage and the
 * evaluation share one state, so the order of their calls matters.
 */
#include "editors/master/form/WageFormSwitch.h"

#include <QComboBox>

#include "editors/master/form/U_Kmen1_6.h"
#include "payrolldata/functions/PayrollFunctions.h"

namespace pel::editors::master {

namespace {
void Show(ui::TDFDNumEdit* amount, bool hourly, TAmountFormat format) {
  // The stored value stays; only how it is shown and typed changes.
  amount->ConfigureNumber(hourly ? 11 : 10, format.width, 0, format.maximum);
}
}  // namespace

// currently_hourly is a copy, so a caller may pass the same variable as hourly_state. Without an
// edit the state stays as it was, even when the new form is hourly.
void SwitchAmountEditWageForm(int new_wage_form, bool currently_hourly, bool& hourly_state, TAmountFormat monthly,
                              TAmountFormat hourly, ui::TDFDNumEdit* amount) {
  hourly_state = currently_hourly;
  if (amount == nullptr) return;
  const bool to_hourly = payrolldata::IsHourlyWageForm(new_wage_form);
  if (currently_hourly && to_hourly) {
    Show(amount, true, hourly);
    return;
  }
  Show(amount, to_hourly, to_hourly ? hourly : monthly);
  hourly_state = to_hourly;
}

}  // namespace pel::editors::master

namespace pel::editors::master {

void TF_Aktualizace_kmene::BuildWageFormSwitch() {
  for (const char* name : {"cb_MzdSoust", "cb_MzdSoustDalsiMes"}) {
    auto* combo = findChild<QComboBox*>(name);
    if (combo == nullptr) continue;
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      if (!opening_) ApplyWageForms();
    });
  }
}

void TF_Aktualizace_kmene::ApplyWageForms() {
  const auto form = [this](const char* combo) {
    auto* c = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(combo));
    // A missing combo or an empty selection counts as 0, which leads to the monthly format.
    return c != nullptr && c->currentIndex() >= 0 ? c->SelectedNumber() : 0;
  };
  const auto amount = [this](const char* name) { return dynamic_cast<ui::TDFDNumEdit*>(Named(name)); };
  const int wage_form = form("cb_MzdSoust");
  // A throwaway copy: the evaluation goes first and must leave hourly_wage_ alone, so that the
  // base wage below starts from the same old state.
  bool evaluation_state = hourly_wage_;
  SwitchAmountEditWageForm(wage_form, hourly_wage_, evaluation_state, kEvaluationMonthly, kEvaluationHourly,
                           amount("ne_OsOhod"));
  SwitchAmountEditWageForm(wage_form, hourly_wage_, hourly_wage_, kBaseWageMonthly, kBaseWageHourly,
                           amount("ne_MzdZaklad"));
  SwitchAmountEditWageForm(form("cb_MzdSoustDalsiMes"), hourly_next_wage_, hourly_next_wage_, kBaseWageMonthly,
                           kBaseWageHourly, amount("ne_MzdZakladDalsiMes"));
}

}  // namespace pel::editors::master
