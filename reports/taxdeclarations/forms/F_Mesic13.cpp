/*
 * Hooks the month dialog into ChooseMonth: a modal TF_VyberMesic runs there, and the month is
 * written back only on acceptance, so cancelling leaves it untouched.
 */
#include "reports/taxdeclarations/forms/F_Mesic13.h"

#include "reports/levies/forms/F_Mesic.h"
#include "reports/taxdeclarations/MonthChoice13.h"

namespace pel::reports::taxdecl {

void InstallMonth13Dialog() {
  (void)SetMonth13Dialog([](int& month, int year, const TAllowedMonths13& allowed) {
    TF_VyberMesic form(nullptr, allowed, year, static_cast<std::uint8_t>(month));
    if (form.exec() != QDialog::Accepted) return false;
    month = form.ChosenMonth();
    return true;
  });
}

}  // namespace pel::reports::taxdecl
