/*
 * Lets a report obtain a range of months through two replaceable callbacks kept in the current
 * application context, and checks what goes in and what comes back. ResolveReportSpan builds on
 * ResolveReportPeriodRange and fits the answer to its bounds, while AskPeriodRange refuses bad
 * input before the form is asked and a bad answer after it. With no callback installed both can
 * still succeed, on the current period or on the range given.
 */
#include "reports/frame/PeriodRange.h"

#include <algorithm>
#include <utility>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "base/app/AppContext.h"

namespace pel::reports {

namespace {

// The local type derived from the callback makes the slot distinct by type, so another callback
// with the same signature would not share its place in the context.
TReportPeriodRangeResolver& ResolverSlot() {
  struct TState : TReportPeriodRangeResolver {};
  return base::CurrentAppContext().LayerState<TState>();
}
TPeriodRangeForm& FormSlot() {
  struct TState : TPeriodRangeForm {};
  return base::CurrentAppContext().LayerState<TState>();
}

// Strictly later: two equal periods are not after one another, so a range of a single month passes
// the checks.
bool After(core::TYPOBDOBI a, core::TYPOBDOBI b) { return core::ComparePeriods(">", 0, a, b); }

}  // namespace

// The swap leaves the previous callback in the by-value parameter, so the caller gets it back and
// can install it again.
TReportPeriodRangeResolver SetReportPeriodRangeResolver(TReportPeriodRangeResolver resolver) {
  std::swap(resolver, ResolverSlot());
  return resolver;
}

int ResolveReportPeriodRange(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI current) {
  if (!ResolverSlot()) {
    from = to = current;
    return 1;
  }
  return ResolverSlot()(from, to, current);
}

// With lower 1/2023 and current 3/2024, an answer of 11/2022 to 9/2024 is first cut to 1/2023 to
// 3/2024, fifteen months, and then shortened at its start to 4/2023 to 3/2024.
int ResolveReportSpan(core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI current, core::TYPOBDOBI lower) {
  const int answer = ResolveReportPeriodRange(from, to, current);
  if (answer != 1) return answer;
  // Numbers the months without gaps so that they can be clamped and subtracted across years:
  // 3/2026 gives 2026 * 12 + 2 = 24314, and period() turns that back into month 24314 % 12 + 1 = 3
  // and year 2026.
  const auto key = [](core::TYPOBDOBI p) { return p.ROK * 12 + p.MES - 1; };
  const auto period = [](int k) {
    return core::TYPOBDOBI{static_cast<std::uint8_t>(k % 12 + 1), static_cast<std::uint16_t>(k / 12)};
  };
  // std::clamp requires its low bound not to exceed the high one, so a lower bound after the
  // current month is pulled back to it; the span is then that one month.
  if (key(lower) > key(current)) lower = current;
  const auto within = [&](core::TYPOBDOBI p) { return period(std::clamp(key(p), key(lower), key(current))); };
  from = within(from);
  to = within(to);
  // The ends are put in order before the length is measured. A range chosen backwards is turned
  // round here, whereas AskPeriodRange refuses it.
  if (key(from) > key(to)) std::swap(from, to);
  if (key(to) - key(from) >= 12) from = period(key(to) - 11);
  return 1;
}

TPeriodRangeForm SetPeriodRangeForm(TPeriodRangeForm form) {
  std::swap(form, FormSlot());
  return form;
}

bool AskPeriodRange(const std::string& caption, core::TYPOBDOBI& from, core::TYPOBDOBI& to, core::TYPOBDOBI lower,
                    core::TYPOBDOBI upper) {
  const char* const tail = "\rInformujte prosím neprodleně naši firmu";
  const auto wrong = [tail](const std::string& what) {
    (void)core::InformOk("Interní chyba", what + tail);
    return false;
  };
  const std::string order = "Interní chyba - nesprávně zvoleny parametry\r";
  // Empty periods are ruled out before the comparisons, so the order checks work on filled
  // periods. The first failure is the one reported.
  if (core::IsEmptyPeriod(lower)) return wrong("Interní chyba - nevyplněná Dolni mez pro období");
  if (core::IsEmptyPeriod(upper)) return wrong("Interní chyba - nevyplněná Horní mez pro období");
  if (core::IsEmptyPeriod(from)) return wrong("Interní chyba - nevyplněná startovní hodnota Od období");
  if (core::IsEmptyPeriod(to)) return wrong("Interní chyba - nevyplněná startovní hodnota Do období");
  if (After(lower, from)) return wrong(order + "(DolniMezObdobi > OdObdobi)");
  if (After(from, upper)) return wrong(order + "(OdObdobi > HorniMezObdobi)");
  if (After(lower, to)) return wrong(order + "(DolniMezObdobi > DoObdobi)");
  if (After(to, upper)) return wrong(order + "(DoObdobi > HorniMezObdobi)");
  if (After(from, to)) return wrong(order + "(OdObdobi > DoObdobi)");
  if (!FormSlot()) return true;
  // The form works on copies, so a cancel or a refused answer leaves the caller's from and to as
  // they were.
  core::TYPOBDOBI f = from, t = to;
  if (!FormSlot()(caption, f, t, lower, upper)) return false;
  // A form that hands back a range turned round or outside the bounds has
  // not given a range.
  if (After(f, t) || After(lower, f) || After(t, upper)) return false;
  from = f;
  to = t;
  return true;
}

}  // namespace pel::reports
