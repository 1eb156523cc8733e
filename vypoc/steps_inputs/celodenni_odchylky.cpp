// Full-day deviations: the day walk against the month's schedule, the
// counting of the deviation's days and hours, the balances drawn on its days
// and the work state of a deviation that runs into the next month.

#include <algorithm>
#include <array>

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_inputs/odchylky.h"
#include "vypoc/steps_inputs/steps_inputs.h"
#include "kontroly/files/KmenVeta.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc::vstupy {
namespace {

namespace kmen = master::kmen;
using kontroly::LS;
using kontroly::ROUNDORIG;
using kontroly::TKmenVeta;


// SNIZENI_HODNOT_NOCNI_PRACE: a night-work day inside the deviation is not
// worked at night.
void SNIZENI_HODNOT_NOCNI_PRACE(TRunContext& ctx, const TDen& den) {
  if (den.ind == 5) Pricti(ctx.MP.HODNOC(), -static_cast<std::int64_t>(std::min<std::int32_t>(den.h, 800)));
}

// SNIZENI_HODNOT_PLACENEHO_SVATKU: a public holiday inside the deviation.
void SNIZENI_HODNOT_PLACENEHO_SVATKU(TRunContext& ctx, TOdchylka& o, TDen& den) {
  const std::uint8_t kat = ctx.Mz().u8(kmen::KATZPRAC);
  if (kat != kKatZprac::SRozvrhem1 && kat != kKatZprac::SRozvrhem2) return;
  const int code = ctx.KODODCH;
  if (code == 7 || code == 9 || code == 10 || code == 11 || code == 37) {
    // The holiday is paid as a holiday: the day is no part of the deviation.
    den.h = 0;
    den.prirustek = 0;
    o.kal_dny -= 1;
    return;
  }
  Pricti(ctx.MP.SVATEKPLAC(), -static_cast<std::int64_t>(den.h));
  if (ctx.PD.SVATEKPLAC() > 0) --ctx.PD.SVATEKPLAC();
  if (ctx.KD.SVATEKPLAC() > 0) --ctx.KD.SVATEKPLAC();
  // Negated hours mark the holiday as used by this deviation.
  ctx.KL.set(payrolldata::rozpd::DEN_HOD, den.d, static_cast<std::int16_t>(-ctx.KL.i16(payrolldata::rozpd::DEN_HOD, den.d)));
}

void SnizeniSmen(TRunContext& ctx, const TDen& den) {
  if (den.smena >= 2 && den.smena <= 4 && ctx.PD.P(den.smena + 22) > 0) {
    Pricti(ctx.PD.P(den.smena + 22), -static_cast<std::int64_t>(den.prirustek));
  }
}

bool NemocNeboUraz(int code) { return code == 2 || code == 4 || code == 5; }

// The hours of children's-events leave still open this year (leave under
// the collective agreement, ZVLDNP 7).
std::int32_t ZbytekAkciDeti(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const std::int32_t tydne = mz.i16(kmen::SKUTUVAZEK);
  auto datum = [&](int i) { return mz.date(master::Member(kmen::NAHRPRACVOLNOAKCEDETI, i, master::nahr_row::DATUM)); };
  auto hodiny = [&](int i) { return static_cast<std::int32_t>(mz.i16(kmen::NAHRPRACVOLNOAKCEDETI_HOD, i)); };

  if (mes == 1) {
    std::int32_t leden = 0;
    for (int i = 1; i <= 7; ++i) {
      const core::TYPDATUM d = datum(i);
      if (d.MES == 1 && d.ROK == rok) leden += hodiny(i);
    }
    return tydne - leden;
  }
  std::array<std::int32_t, 14> za_mesic{};
  std::int32_t vse = 0;
  bool jiny_uvazek = false;
  for (int i = 1; i <= 7; ++i) {
    const core::TYPDATUM d = datum(i);
    vse += hodiny(i);
    if (d.MES >= 1 && d.MES <= 12) {
      za_mesic[d.MES] += hodiny(i);
      if (mz.i16(kmen::TYDENUVAZVMES, d.MES) != tydne) jiny_uvazek = true;
    }
  }
  const core::TYPDATUM prvni = datum(1);
  if (prvni.MES >= 1 && prvni.MES < mes && prvni.ROK == rok && jiny_uvazek) {
    std::int32_t podil = 0;  // percent of the year's entitlement used
    for (int m = prvni.MES; m <= std::min(mes, 12); ++m) {
      const std::int32_t uvazek = mz.i16(kmen::TYDENUVAZVMES, m);
      if (uvazek == 0) {
        if (za_mesic[m] != 0) {
          ZAPIS_INSTRUKCE(ctx, "POZOR! Nulový týdenní úvazek v měsíci, volno pro akce dětí z něj nelze přepočítat",
                          "Měsíc", LS(m, 0), "Hodiny volna", kontroly::RS(za_mesic[m] / 100.0, 0, 2));
        }
        continue;
      }
      podil += ROUNDORIG(static_cast<double>(za_mesic[m]) / uvazek * 100.0);
    }
    if (podil >= 100) return 0;
    return ROUNDORIG((100.0 - podil) / 100.0 * tydne) - za_mesic[mes];
  }
  return std::max<std::int32_t>(0, tydne - vse);
}

// Children's-events leave: the days' hours and the entries of the table.
void AkceDeti(TRunContext& ctx, int zac, int kon) {
  TKmenVeta mz = ctx.Mz();
  std::int32_t zbytek = ZbytekAkciDeti(ctx);
  for (int d = zac; d <= kon; ++d) {
    if (mz.u8(kmen::PRACSTAV) >= 10) continue;
    const std::uint8_t ind = ctx.KL.u8(payrolldata::rozpd::DEN_IND, d);
    const std::int32_t h = (ind == 3 || ind == 4) ? 0 : std::max<std::int32_t>(0, ctx.KL.i16(payrolldata::rozpd::DEN_HOD, d));
    if (h == 0) continue;
    Pricti(ctx.MP.HODAKCEDETI(), h);
    if (kontroly::JeDohoda(mz.u8(kmen::PRACPOMER))) continue;
    for (int i = 1; i <= 7; ++i) {
      const master::Field datum = master::Member(kmen::NAHRPRACVOLNOAKCEDETI, i, master::nahr_row::DATUM);
      if (mz.date(datum).DEN != 0) continue;
      std::int32_t zapis = 0;
      if (zbytek > 0) {
        mz.set_date(datum, core::TYPDATUM{static_cast<std::uint8_t>(d), ctx.PR.u8(mzparam::MESZPRAC), ctx.PR.u16(mzparam::ROKZPRAC)});
        if (h > zbytek) {
          zapis = zbytek;
          zbytek = 0;
        } else {
          zapis = h;
          zbytek -= h;
        }
      } else {
        // Used up: the entry takes what is left (nothing) and no date.
        zapis = zbytek;
      }
      mz.set_num(kmen::NAHRPRACVOLNOAKCEDETI_HOD, zapis, i);
      break;
    }
  }
}

// Paternity leave (21 with ZVLDNP 7): the compensation record, and the days
// counted when the leave is no longer than the law's 14 days.
void Otcovska(TRunContext& ctx, const TOdchylka& o, int zac, int kon) {
  TKmenVeta mz = ctx.Mz();
  ctx.NAHPN.Clear();
  ctx.NAHPN.set(payrolldata::nahpn::KODODCH, static_cast<std::int16_t>(ctx.TYPODCH * 1000 + ctx.KODODCH));
  ctx.NAHPN.set(payrolldata::nahpn::DENZAC, o.zac_zadany);
  ctx.NAHPN.set(payrolldata::nahpn::DENKON, o.kon_zadany);
  if (o.kal_dny < 0 || o.kal_dny > 255) throw core::RangeError("Počet dnů otcovské mimo rozsah");
  ctx.NAHPN.set(payrolldata::nahpn::DNYKALMES, static_cast<std::uint8_t>(o.kal_dny));
  ctx.NAHPN.set(payrolldata::nahpn::HODNEMOCI, o.hodiny);
  if (o.kal_dny <= 14) {
    Pricti(ctx.KD.OTCOVSKA(), o.kal_dny);
    Pricti(ctx.PD.OTCOVSKA(), o.prac_dny);
    Pricti(ctx.MP.OTCOVSKA(), o.hodiny);
    PrictiMz(mz, kmen::DNYOTCOVSKE, o.kal_dny);
    for (int d = zac; d <= kon; ++d) {
      if (ctx.DNYMESICE(d) == 1) Pricti(ctx.OTCOVSKACELODENNI, 1);
      if (ctx.DNYMESICE(d) == 11) PrictiMz(mz, kmen::OTCOVSKAPONAR, 1);
    }
  }
  ctx.NAHPN.set(payrolldata::nahpn::DNYKAL, static_cast<std::int16_t>(mz.u8(kmen::DNYOTCOVSKE)));
  ZAPIS_VETY_NAHRAD(ctx, mz.i32(kmen::PRUMZP));
}

// VYPOCET_TRVANI_ODCHYLKY: the day walk, then what the deviation's code and
// special value add after it.
void VYPOCET_TRVANI_ODCHYLKY(TRunContext& ctx, TOdchylka& o, int zac, int kon) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  for (int d = zac; d <= kon; ++d) {
    ctx.I = static_cast<std::uint8_t>(d);
    if (mz.u8(kmen::PRACSTAV) >= 10) continue;
    TDen den;
    den.d = d;
    den.h = ctx.KL.i16(payrolldata::rozpd::DEN_HOD, d);
    den.smena = ctx.KL.u8(payrolldata::rozpd::DEN_SMENA, d);
    den.ind = ctx.KL.u8(payrolldata::rozpd::DEN_IND, d);
    if (den.ind == 4) den.h = 0;
    den.prirustek = 1;
    // Sickness-type absences show in the attendance on days off too.
    if (((code >= 1 && code <= 6) || (code >= 19 && code <= 21)) && den.h == 0 && den.ind != 4) {
      ZapisDochazky(ctx, d, code, 0);
    }
    if (den.h <= 0) continue;
    switch (code) {
      case kDovolena:
        KONTROLA_ZUSTATKU_DOVOLENE(ctx, o, den);
        SNIZENI_HODNOT_NOCNI_PRACE(ctx, den);
        SnizeniSmen(ctx, den);
        break;
      case 39:
        if (den.ind != 3) Pricti(ctx.PD.CESTAAVOLNO(), den.prirustek);
        break;
      case kSickDay:
        KONTROLA_SICKDAYS(ctx, o, den);
        SNIZENI_HODNOT_NOCNI_PRACE(ctx, den);
        SnizeniSmen(ctx, den);
        break;
      case kFreeDay:
        KONTROLA_FREEDAYS(ctx, o, den);
        SNIZENI_HODNOT_NOCNI_PRACE(ctx, den);
        SnizeniSmen(ctx, den);
        break;
      default:
        if (den.ind == 3) {
          SNIZENI_HODNOT_PLACENEHO_SVATKU(ctx, o, den);
          if (code == 13 || code == 14 || code == 18 || code == 20) Pricti(ctx.MP.HODSVATEKNEMOC(), den.h);
        } else {
          SNIZENI_HODNOT_NOCNI_PRACE(ctx, den);
          SnizeniSmen(ctx, den);
        }
        if (NemocNeboUraz(code) && (ctx.ZVLDNP == 42 || ctx.ZVLDNP == 1042)) {
          // A sickness paid as a sick day: with 1042 only its first day.
          KONTROLA_SICKDAYS(ctx, o, den);
          if (ctx.ZVLDNP == 1042) ctx.ZVLDNP = 0;
        } else {
          Pricti(o.hodiny, den.h);
          Pricti(o.prac_dny, den.prirustek);
          ZapisDochazky(ctx, d, code, den.h);
        }
        break;
    }
  }

  const std::int32_t prumzp = mz.i32(kmen::PRUMZP);
  switch (code) {
    case 12: {
      const int proc = ctx.ZVLDNP == 0 ? 100 : ctx.ZVLDNP;
      Pricti(ctx.MP.NAHRPREKORG(), ROUNDORIG(o.hodiny / 100.0 * prumzp / 100.0 * proc / 100.0));
      break;
    }
    case 7:
      if (ctx.ZVLDNP == 1) Pricti(ctx.HODPROSTTARIFEM, o.hodiny);
      break;
    case 8:
      if (ctx.ZVLDNP == 1) Pricti(ctx.HODNAHRPRACETARIFEM, o.hodiny);
      break;
    case 11:
      if (ctx.ZVLDNP == 1) Pricti(ctx.HODSTUDTARIFEM, o.hodiny);
      break;
    case 13:
      if (ctx.ZVLDNP == 1) Pricti(ctx.HODREFUNTARIFEM, o.hodiny);
      break;
    case 10:
      if (ctx.ZVLDNP == 1) {
        Pricti(ctx.PD.DNYPLACKS(), o.prac_dny);
        const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
        if (SRozvrhem(kat) && ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) != kModifikace::RenumeraceAPrispevky) {
          Pricti(ctx.MP.HODPLACKS(), o.hodiny);
          Pricti(ctx.MP.ODMENA6(), ROUNDORIG(o.hodiny / 100.0 * prumzp / 100.0));
        }
      } else if (ctx.ZVLDNP == 7) {
        AkceDeti(ctx, zac, kon);
      }
      break;
    case 21:
      if (ctx.ZVLDNP == 7) Otcovska(ctx, o, zac, kon);
      break;
    default:
      break;
  }
}

// ZPRACOVANI_CELODENNI_ODCHYLKY: the duration and counting of the deviation.
// False when its days cannot be walked (the clerk is told).
bool ZPRACOVANI_CELODENNI_ODCHYLKY(TRunContext& ctx, TOdchylka& o) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  const std::uint8_t kat = mz.u8(kmen::KATZPRAC);
  if (code == kDovolena && BezRozvrhu(kat)) {
    CERPANIDOVOLENEKAT3_4(ctx);
    return true;
  }
  o.hodiny = 0;
  o.prac_dny = 0;
  const int dny = DnyMesice(ctx);
  int zac = ctx.DENZAC == 32 ? 1 : ctx.DENZAC;
  int kon = ctx.DENKON == 32 ? dny : ctx.DENKON;
  if (zac < 1 || kon > dny || zac > kon) {
    // Days outside the month (a start after the end, or a start right after
    // a deviation that already runs into next month) cannot be walked; the
    // item is left for the clerk rather than counted wrongly.
    ZAPIS_INSTRUKCE(ctx, "POZOR! Celodenní odchylka má chybné dny, nebyla zpracována", "Kód odchylky",
                    LS(ctx.TYPODCH * 1000 + code, 0), "Od dne", LS(ctx.DENZAC, 0), "Do dne", LS(ctx.DENKON, 0));
    o.kal_dny = 0;
    return false;
  }
  ctx.DENZAC = static_cast<std::uint8_t>(zac);
  ctx.DENKON = static_cast<std::uint8_t>(kon);
  o.kal_dny = kon - zac + 1;

  VYPOCET_TRVANI_ODCHYLKY(ctx, o, zac, kon);
  if (code == kDovolena) return true;  // its days were counted by the holiday balance

  if (code >= 14 && code <= 21) {
    for (int d = zac; d <= kon; ++d) {
      const std::uint8_t stav = ctx.DNYMESICE(d);
      if ((stav == 2 || stav == 12) && code != 15) Pricti(ctx.VOLNOPREDVSTUPEM, 1);
      if (stav == 11 && (code == 14 || code == 15 || code == 16 || code == 18 || code == 20)) {
        Pricti(ctx.DNYVOLNAPONAROKUNADUCH, 1);
      }
    }
  }
  if (code == 1 || code == 14 || code == 15 || code == 16 || code == 18 || code == 20 || code == 21) {
    for (int d = zac; d <= kon; ++d) {
      if (ctx.DNYMESICE(d) != 11) continue;
      switch (code) {
        case 1: PrictiMz(mz, kmen::MATERSKAPONAR, 1); break;
        case 15: PrictiMz(mz, kmen::ABSENCEPONAR, 1); break;
        case 21:
          if (ctx.ZVLDNP == 0) PrictiMz(mz, kmen::NEPLVOLNOPONAR, 1);
          break;
        default: PrictiMz(mz, kmen::NEPLVOLNOPONAR, 1); break;
      }
    }
  }
  NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(ctx, code, o.prac_dny, o.hodiny, o.kal_dny);
  if (code == 3 && ctx.ZVLDNP == 90) Pricti(ctx.KD.DLOUHEOCR(), o.kal_dny);
  return true;
}

}  // namespace

void CELODENNI_ODCHYLKA(TRunContext& ctx, TOdchylka& o) {
  TKmenVeta mz = ctx.Mz();
  const int code = ctx.KODODCH;
  o.zac_zadany = ctx.DENZAC;
  o.kon_zadany = ctx.DENKON;
  o.zprava_sick = false;
  o.zprava_free = false;
  if (!ZPRACOVANI_CELODENNI_ODCHYLKY(ctx, o)) return;
  if (code >= 1 && code <= 6) return;

  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  if (o.kon_zadany == 32) {
    // The deviation runs on into the next month: the work state follows it.
    switch (code) {
      case 16: mz.set_u8(kmen::PRACSTAV, 2); break;
      case 17: mz.set_u8(kmen::PRACSTAV, 5); break;
      case 18: mz.set_u8(kmen::PRACSTAV, 6); break;
      case 19: mz.set_u8(kmen::PRACSTAV, 7); break;
      case 21:
        if (ctx.ZVLDNP != 7) {
          mz.set_u8(kmen::PRACSTAV, 3);
          if (o.zac_zadany == 1) mz.set_u8(kmen::SRAZITZDRAVPOJ, 3);
          if (o.zac_zadany < 32 && mz.date(kmen::ZACRD).DEN == 0) {
            mz.set_date(kmen::ZACRD, core::TYPDATUM{o.zac_zadany, static_cast<std::uint8_t>(mes),
                                                   static_cast<std::uint16_t>(rok)});
          }
        }
        break;
      default: break;
    }
    const std::uint8_t stav = mz.u8(kmen::PRACSTAV);
    if (stav == 2 || (stav >= 4 && stav <= 30)) mz.set_i32(kmen::ZALOHA, 0);
  } else if (code == 21 && ctx.ZVLDNP != 7 && mz.date(kmen::KONRD).DEN == 0) {
    mz.set_date(kmen::KONRD, core::TYPDATUM{o.kon_zadany, static_cast<std::uint8_t>(mes),
                                           static_cast<std::uint16_t>(rok)});
  }
}

}  // namespace pel::vypoc::vstupy
