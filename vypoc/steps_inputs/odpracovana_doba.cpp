// Worked time and worked days of an employee with a working-time schedule:
// the fund less the month's absences, and the days of the fund on which
// something was worked.

#include <algorithm>
#include <string>

#include "vypoc/context/TRunContext.h"
#include "vypoc/steps_inputs/odchylky.h"
#include "vypoc/steps_inputs/steps_inputs.h"
#include "kontroly/files/KmenVeta.h"

namespace pel::vypoc {

namespace kmen = master::kmen;

namespace {


// The part-day codes of the attendance that take worked hours off a day.
bool OdchylkaDne(const TRunContext& ctx, int code) {
  if ((code >= 1001 && code <= 1021) || code == 1031 || code == 1037 || code == 1038) return true;
  if (code == 1000 + vstupy::kSickDay) return vstupy::SickDaysPouzity(ctx);
  if (code == 1000 + vstupy::kFreeDay) return vstupy::FreeDaysPouzity(ctx);
  return false;
}

// Days taken off what is left; more than is left leaves nothing, never a
// negative count.
void Odecti(std::int16_t& zbyva, std::int32_t dny) {
  if (dny > zbyva) {
    zbyva = 0;
  } else {
    vstupy::Pricti(zbyva, -static_cast<std::int64_t>(dny));
  }
}

// VYPOCET_ODPRACOVANYCH_DNU.
void VYPOCET_ODPRACOVANYCH_DNU(TRunContext& ctx) {
  std::int16_t& dny = ctx.PD.POCETODPRDNU();
  vstupy::Pricti(dny, static_cast<std::int64_t>(ctx.PD.ZFPDSKUTECNY()) + ctx.ODPRDNYPRESCAS);
  for (int k = 1; k <= 22; ++k) Odecti(dny, ctx.PD.P(k));
  Odecti(dny, ctx.PD.SVATEKNEPL());
  Odecti(dny, ctx.PD.PREKPOCASI());
  Odecti(dny, ctx.PD.VYLUKY());
  if (vstupy::SickDaysPouzity(ctx)) Odecti(dny, ctx.PD.DNYSICKDAYS());
  if (vstupy::FreeDaysPouzity(ctx)) Odecti(dny, ctx.PD.DNYFREEDAYS());

  if (ctx.Mz().u8(kmen::KATZPRAC) >= 3 || dny <= 0) return;
  // Days on which the part-day deviations took all the hours worked.
  const int pocet = vstupy::DnyMesice(ctx);
  for (int d = 1; d <= pocet; ++d) {
    const std::int32_t odprac = ctx.VD.i16(doch::ODPRACHOD, d);
    if (odprac <= 0) continue;
    std::int32_t zbytek = odprac;
    // A slot without hours takes nothing off: its code is not asked.
    for (int slot = 1; slot <= 3; ++slot) {
      const std::int16_t hodiny = ctx.VD.i16(doch::ODCHYLKA_HOD, d, slot);
      if (hodiny != 0 && OdchylkaDne(ctx, ctx.VD.u16(doch::ODCHYLKA_KOD, d, slot))) zbytek -= hodiny;
    }
    if (zbytek <= 0 && ctx.VD.u8(doch::IND, d) != 4 && dny > 0) --dny;
  }
}

}  // namespace

void VYPOCET_ODPRACOVANE_DOBY(TRunContext& ctx) {
  TVetaMPolozek& mp = ctx.MP;
  const std::int64_t prescasy = static_cast<std::int64_t>(mp.PRESCAS1()) + mp.PRESCAS2() + mp.PRESCAS3() +
                                mp.SVATEKPRESC1() + mp.SVATEKPRESC2() + mp.HODPRONAHRVOLNO();
  auto nastav = [](std::int32_t& target, std::int64_t v) {
    target = 0;
    vstupy::Pricti(target, v);
  };
  if (ctx.ODCHYLKA1036) {
    // The month's worked hours were entered as a total (deviation 36).
    ctx.ODPRDNYPRESCAS = 0;
    nastav(mp.HODSMENA(), mp.HODCELKEM() - prescasy);
    mp.SVATEKPLAC() = std::max<std::int32_t>(0, mp.SVATEKPLAC() - mp.SVATEKSMENA());
    if (!kontroly::JeDohoda(ctx.Mz().u8(kmen::PRACPOMER)) && ctx.PD.POCETODPRDNU() == 0 && mp.HODCELKEM() > 0) {
      VYPOCET_ODPRACOVANYCH_DNU(ctx);
    }
    return;
  }
  VYPOCET_ODPRACOVANYCH_DNU(ctx);
  std::int64_t smena = static_cast<std::int64_t>(mp.ZFPDSKUTECNY()) - mp.HODNAHRVOLNA();
  for (int k = 1; k <= 21; ++k) smena -= mp.H(k);
  smena -= mp.HODPREKPOCASI();
  smena -= mp.HODVYLUKY();
  if (vstupy::SickDaysPouzity(ctx)) smena -= mp.HODSICKDAYS();
  if (vstupy::FreeDaysPouzity(ctx)) smena -= mp.HODFREEDAYS();
  smena -= mp.SVATEKPLAC();
  smena -= mp.SVATEKNEPL();
  nastav(mp.HODSMENA(), smena);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const bool svatek_v_mzde =
      mes >= 1 && mes <= 12 && ctx.PR.num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, mes)) == 1;
  if (ctx.Mz().u8(kmen::MZDSOUST) == 1 || svatek_v_mzde) {
    vstupy::Pricti(mp.HODSMENA(), mp.SVATEKSMENA());
    mp.SVATEKPLAC() = std::max<std::int32_t>(0, mp.SVATEKPLAC() - mp.SVATEKSMENA());
  }
  nastav(mp.HODCELKEM(), static_cast<std::int64_t>(mp.HODSMENA()) + prescasy);
}

}  // namespace pel::vypoc
