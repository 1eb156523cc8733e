/*
 * Reads the employee's kind of relation from the master record, reports sums that leave their
 * range and finds the main record of a concurrent employment. Both overflow paths end in an
 * exception whose message names the sum or the field, so a step never goes on with a wrapped
 * amount.
 */
#include "vypoc/steps_levies/levies_common.h"

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "kontroly/files/KmenVeta.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc::levies {

void SumOverflow(const char* what) { throw_range_error(std::string("Přetečení součtu: ") + what); }

void AddMz(TKmenVeta& mz, const master::Field& f, std::int64_t b, int index) {
  checked_add_mz(mz, f, b, [&f](std::int64_t) { return "Přetečení součtu: " + std::string(f.name); }, index);
}

std::string Kc(std::int32_t v) { return kontroly::LS(v, 6); }

bool Dpp(const TKmenVeta& mz) {
  const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
  return JeDpp(pp);
}

bool DohodaNeboZmr(const TKmenVeta& mz) {
  const std::uint8_t pp = mz.u8(kmen::PRACPOMER);
  const std::uint8_t spec = mz.u8(kmen::SPECPRACPOM);
  return kontroly::JeDohoda(pp) || spec == 3 || spec == 4;
}

bool Leaver(const TKmenVeta& mz) {
  const std::uint8_t stav = mz.u8(kmen::PRACSTAV);
  return stav >= 20 && stav <= 29;
}

bool CtiHlavniZaznam(TRunContext& ctx, TKmenRecord& record, int& list_position) {
  // Without an open master list there is nothing to search, and callers keep to their own record.
  if (!ctx.files.KMEN) return false;
  return CtiZaznamDleId(ctx, ctx.Mz().i32(kmen::SOUBEHOSCIS_ID), record, list_position);
}

}  // namespace pel::vypoc::levies
