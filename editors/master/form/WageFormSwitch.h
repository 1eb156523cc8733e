#pragma once
// The amount edits of the employee editor under the two wage forms: under
// the hourly wage the stored whole number counts hellers, and the edit
// shows it in crowns with two decimals; under a monthly wage it shows the
// stored number itself. Switching the form keeps the stored hundredths.

#include "ui/recordcontrols/DFDEdit.h"

namespace pel::editors::master {

struct TAmountFormat {
  int width = 0;       // characters the edit takes
  double maximum = 0;  // the largest amount it takes
};

// hourly_state becomes currently_hourly, then follows new_wage_form
// (IsHourlyWageForm: code 1). Nothing for no edit.
void SwitchAmountEditWageForm(int new_wage_form, bool currently_hourly, bool& hourly_state, TAmountFormat monthly,
                              TAmountFormat hourly, ui::TDFDNumEdit* amount);

// The editor's formats: the base wage (and next month's) 6 digits monthly,
// 7 characters hourly (up to 9999.99); the personal evaluation 5 and 6.
inline constexpr TAmountFormat kBaseWageMonthly{6, 999999}, kBaseWageHourly{7, 9999.99};
inline constexpr TAmountFormat kEvaluationMonthly{5, 99999}, kEvaluationHourly{6, 999.99};

}  // namespace pel::editors::master
