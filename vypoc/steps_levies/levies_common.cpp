#include "vypoc/steps_levies/levies_common.h"

#include <limits>

#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/U_Priprava.h"
#include "vypoc/output/U_Vystupy.h"

namespace pel::vypoc::levies {

std::int32_t Checked(std::int64_t v, const char* what) {
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) {
    throw core::RangeError(std::string("Přetečení součtu: ") + what);
  }
  return static_cast<std::int32_t>(v);
}

void Add(std::int32_t& a, std::int64_t b, const char* what) { a = Checked(std::int64_t{a} + b, what); }

void AddMz(TKmenVeta& mz, const master::Field& f, std::int64_t b, int index) {
  const std::int64_t v = std::int64_t{mz.Num(f, index)} + b;
  mz.SetNum(f, Checked(v, std::string(f.name).c_str()), index);
}

std::string Kc(std::int32_t v) { return kontroly::LS(v, 6); }

bool Dpp(const TKmenVeta& mz) {
  const std::uint8_t pp = mz.U8(kmen::PRACPOMER);
  return pp == 2 || pp == 22;
}

bool DohodaNeboZmr(const TKmenVeta& mz) {
  const std::uint8_t pp = mz.U8(kmen::PRACPOMER);
  const std::uint8_t spec = mz.U8(kmen::SPECPRACPOM);
  return pp == 1 || pp == 2 || pp == 22 || spec == 3 || spec == 4;
}

bool Leaver(const TKmenVeta& mz) {
  const std::uint8_t stav = mz.U8(kmen::PRACSTAV);
  return stav >= 20 && stav <= 29;
}

bool CtiHlavniZaznam(TRunContext& ctx, TKmenRecord& record, int& list_position) {
  if (!ctx.files.KMEN) return false;
  return CtiZaznamDleId(ctx, ctx.Mz().I32(kmen::SOUBEHOSCIS_ID), record, list_position);
}

double Podil(TRunContext& ctx, double a, double b, const std::string& co) {
  if (b != 0.0) return a / b;
  ZAPIS_INSTRUKCE(ctx, "POZOR! Nulový dělitel (" + co + ") - výsledek je 0, zkontrolujte údaje zaměstnance");
  return 0.0;
}

}  // namespace pel::vypoc::levies
