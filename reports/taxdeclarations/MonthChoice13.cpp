/*
 * Settles one month out of an allowed set. ChooseMonth clamps the month, answers by itself when
 * none or one is allowed, and otherwise asks the installed dialog or falls back to a search. The
 * dialog is kept in the application context, where SetMonth13Dialog swaps it and returns the
 * previous one.
 */
#include "reports/taxdeclarations/MonthChoice13.h"

#include <algorithm>
#include <utility>

#include "core/inform/F_Inform.h"
#include "base/app/AppContext.h"

namespace pel::reports::taxdecl {

namespace {

TMonth13Dialog& Dialog() {
  struct TState : TMonth13Dialog {};
  return base::CurrentAppContext().LayerState<TState>();
}

bool Allowed(const TAllowedMonths13& allowed, int month) {
  return month >= 1 && month <= 13 && allowed[static_cast<std::size_t>(month - 1)];
}

}  // namespace

TAllowedMonths13 AllowMonthsUpTo(int last) {
  TAllowedMonths13 allowed{};
  for (int m = 1; m <= std::min(last, 13); ++m) allowed[static_cast<std::size_t>(m - 1)] = true;
  return allowed;
}

bool FindSoleAllowedMonth(const TAllowedMonths13& allowed, int& month) {
  if (std::count(allowed.begin(), allowed.end(), true) != 1) return false;
  month = static_cast<int>(std::find(allowed.begin(), allowed.end(), true) - allowed.begin()) + 1;
  return true;
}

bool AnyMonthAllowed(const TAllowedMonths13& allowed) {
  return std::find(allowed.begin(), allowed.end(), true) != allowed.end();
}

TMonth13Dialog SetMonth13Dialog(TMonth13Dialog dialog) { return std::exchange(Dialog(), std::move(dialog)); }

bool ChooseMonth(int& month, int year, const TAllowedMonths13& allowed) {
  month = std::clamp(month, 1, 13);
  if (!AnyMonthAllowed(allowed)) {
    core::InformOk("Chyba", "Není k dispozici žádný měsíc na výběr");
    return false;
  }
  if (FindSoleAllowedMonth(allowed, month)) return true;
  if (Dialog()) return Dialog()(month, year, allowed);
  if (Allowed(allowed, month)) return true;
  int chosen = 0;
  // With month 5 and 2, 8, 9 allowed, 2 is taken and kept. With month 1 and 8, 9 allowed, 8 is
  // taken first and 9 replaces it.
  for (int m = 1; m <= 13; ++m)
    if (Allowed(allowed, m) && (m <= month || chosen == 0 || chosen > month)) chosen = m;
  month = chosen;
  return true;
}

}  // namespace pel::reports::taxdecl
