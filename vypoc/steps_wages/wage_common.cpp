/*
 * Gives the wage steps one way to round, add and format amounts, so that equal inputs give equal
 * crowns in each step. Products are computed in floating point and rounded once at the end; sums
 * go through checked helpers that carry a Czech overflow text. The remaining functions answer
 * questions about parameters and wage systems.
 */
#include "vypoc/steps_wages/wage_common.h"

#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"

namespace pel::vypoc::wages {

std::int32_t R(double x) { return kontroly::ROUNDORIG(x); }

// Both factors become doubles before the division, because integer division would drop the
// hundredths: 500 hours at 25050 is 5 × 250.50 = 1252.50, rounded to 1253.
std::int32_t HodinySazba(std::int64_t hours, std::int64_t rate) {
  return R(static_cast<double>(hours) / 100.0 * static_cast<double>(rate) / 100.0);
}

std::int32_t Procentem(std::int64_t hours, std::int64_t base, std::int64_t percent) {
  return R(static_cast<double>(hours) / 100.0 * static_cast<double>(base) / 100.0 * static_cast<double>(percent) /
           100.0);
}

namespace {
std::string SoucetPolozek(std::int64_t) { return "Přetečení součtu mzdových položek"; }
std::string PocetDnu(std::int64_t) { return "Přetečení počtu dnů"; }
}  // namespace

std::int32_t To32(std::int64_t v) { return checked_narrow<std::int32_t>(v, SoucetPolozek); }
std::int16_t To16(std::int64_t v) { return checked_narrow<std::int16_t>(v, PocetDnu); }

void Add(std::int32_t& target, std::int64_t v) { checked_add(target, v, SoucetPolozek); }
void Add(std::int16_t& target, std::int64_t v) { checked_add(target, v, PocetDnu); }

void AddMz(TRunContext& ctx, const master::Field& f, std::int64_t v) {
  kontroly::TKmenVeta mz = ctx.Mz();
  checked_add_mz(mz, f, v, SoucetPolozek);
}

bool Modifikace(const TRunContext& ctx, int variant) { return ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == variant; }

int NahrSvatekMesMzda(const TRunContext& ctx) {
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  // The month serves as a 1-based index into the parameter array, so a value such as 0 or 13 has
  // to be stopped before the element is computed.
  if (mes < 1 || mes > 12) throw core::RangeError("Index mimo rozsah pole NAHRSVATEKMESMZDA");
  return ctx.PR.num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, mes));
}

bool MesicniMzda(std::uint8_t mzdsoust) { return mzdsoust == 0 || mzdsoust == 2 || mzdsoust == 3; }


bool DoPrumeru(const TRunContext& ctx, int code) { return ctx.TAB_PRUMZP.Is(code, 'A'); }

std::string Cislo(std::int32_t value, int width) { return kontroly::LS(value, width); }

std::string Setiny(std::int64_t hundredths, int width) {
  return kontroly::RS(static_cast<double>(hundredths) / 100.0, width, 2);
}

}  // namespace pel::vypoc::wages
