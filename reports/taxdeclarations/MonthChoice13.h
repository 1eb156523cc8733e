#pragma once
// The month of a confirmation among the months a report allows: 1 to 12 of
// the processed year and 13, the January after it (shown as "01/" and the
// next year). The window programs install the dialog "Vyberte měsíc"
// (forms/F_Mesic13); the report units only call ChooseMonth.

#include <array>
#include <functional>

namespace pel::reports::taxdecl {

// Index 0 is month 1, index 12 month 13.
using TAllowedMonths13 = std::array<bool, 13>;

// Months 1..last allowed (13 at most), the others not.
[[nodiscard]] TAllowedMonths13 AllowMonthsUpTo(int last);

// True, with `month` set, when exactly one month is allowed.
[[nodiscard]] bool FindSoleAllowedMonth(const TAllowedMonths13& allowed, int& month);
[[nodiscard]] bool AnyMonthAllowed(const TAllowedMonths13& allowed);

// The dialog: true on "OK" with `month` the choice; false on "Storno" with
// `month` as it came.
using TMonth13Dialog = std::function<bool(int& month, int year, const TAllowedMonths13& allowed)>;
TMonth13Dialog SetMonth13Dialog(TMonth13Dialog dialog);

// The month is first kept within 1..13. No month allowed: "Není k
// dispozici žádný měsíc na výběr" under "Chyba" and false. One month
// allowed: that month without asking, true. Otherwise the dialog; without
// a dialog installed the month itself when allowed, else the last allowed
// month before it (or the last allowed at all), true.
bool ChooseMonth(int& month, int year, const TAllowedMonths13& allowed);

}  // namespace pel::reports::taxdecl
