// Monthly bonuses, bonuses for a period and benefits in kind.
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/wage_common.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace wages;

// A bonus code must name a wage item of the average table (10 ... 96).
void KontrolaKodu(const TRunContext& ctx, int kod) { (void)ctx.TAB_PRUMZP[kod]; }

// Turns one bonus slot into an amount by its rate type; an unknown type yields 0. For type 1 the
// rate counts tenths of a percent: a base of 20000 with rate 125 gives 20000 / 100 * 125 / 10 =
// 2500, that is 12.5 %.
std::int32_t PremieMesicni(TRunContext& ctx, int kod, int typ, std::int32_t sazba, std::int64_t zaklad) {
  TVetaMPolozek& mp = ctx.MP;
  switch (typ) {
    case 0:
      return HodinySazba(mp.HODCELKEM(), sazba);
    case 1:
      if (Modifikace(ctx, kModifikace::PremieZeZadaneCastky)) {
        // The entered amount of the item is the base and leaves the averages.
        const std::int32_t zadano = mp.M(kod);
        const std::int32_t castka = R(static_cast<double>(zadano) * sazba / 1000.0);
        // The entered amount must leave both the averages and the item, because PREMIE_MESICNI
        // adds the returned bonus to the same item. With 8000 entered and rate 250, the averages
        // get -8000 and the item ends at 2000, not at 10000.
        NAPOCETPRUMERUZPDLEOBDOBI(ctx, static_cast<std::uint8_t>(kod), 0, -zadano);
        mp.M(kod) = 0;
        return castka;
      }
      return R(static_cast<double>(zaklad) / 100.0 * sazba / 10.0);
    case 2:
      if (mp.ZFPDPLNY() <= 0) {
        ZAPIS_INSTRUKCE(ctx, "POZOR !!! Nulový fond pracovní doby - prémie nebyla vypočtena", "Prémie na MP" + Cislo(kod, 2),
                        Cislo(sazba, 6));
        return 0;
      }
      // The rate is the amount for a full month, cut to the share of shift hours in the full fund:
      // 3000 with 120 of 160 hours gives 2250.
      return R(static_cast<double>(sazba) / mp.ZFPDPLNY() * mp.HODSMENA());
    case 3:
      return sazba;
    default:
      return 0;
  }
}

// Regime 1 pays in the last month of a period and regime 2 in the first month of the next one. A
// quarterly bonus is thus due in months 3, 6, 9, 12 or in 1, 4, 7, 10.
bool MesicVyplaty(int obdobi, int rezim, int mes) {
  if (obdobi == 1) return true;
  if (rezim == 1) {
    if (obdobi == 3) return mes % 3 == 0;
    if (obdobi == 6) return mes == 6 || mes == 12;
    if (obdobi == 12) return mes == 12;
  } else if (rezim == 2) {
    if (obdobi == 3) return mes == 1 || mes == 4 || mes == 7 || mes == 10;
    if (obdobi == 6) return mes == 1 || mes == 7;
    if (obdobi == 12) return mes == 1;
  }
  return false;
}

// Clears the accumulated base in the first month of a period, whatever the payout regime. Periods
// 0 and 1 clear it every month; a period outside the listed ones leaves it growing.
void NULOVANIPREMIOVEZAKLADNY(int obdobi, int mes, std::int64_t& zaklad) {
  bool nulovat = false;
  if (obdobi == 0 || obdobi == 1) nulovat = true;
  else if (obdobi == 3) nulovat = mes == 1 || mes == 4 || mes == 7 || mes == 10;
  else if (obdobi == 6) nulovat = mes == 1 || mes == 7;
  else if (obdobi == 12) nulovat = mes == 1;
  if (nulovat) zaklad = 0;
}

void NAPOCETPREMIOVEZAKLADNY(TRunContext& ctx, std::int64_t& zaklad) {
  TVetaMPolozek& mp = ctx.MP;
  const std::uint8_t soust = ctx.Mz().u8(kmen::MZDSOUST);
  if (Modifikace(ctx, kModifikace::PremieZeZakladniMzdy) && (soust == 0 || soust == 2)) {
    zaklad += ctx.ZAKLADNIMZDA;
  } else {
    zaklad += std::int64_t{mp.MESMZD()} + mp.CASMZD() + mp.UKOLMZD() + mp.STALAMZDA() + mp.ZAKLMZDPRESC() +
              mp.ZAKLMZDOSTAT();
  }
  if (Modifikace(ctx, kModifikace::PremieVcetneOsobnihoOhodnoceni)) zaklad += mp.OSOHOD();
  if (Modifikace(ctx, kModifikace::PremieBezPrescasu)) zaklad -= mp.ZAKLMZDPRESC();
}

// The base is carried from month to month in pole_zakladu of the master record, so a month's run
// both reads and rewrites it. A slot with item 0 leaves that field untouched.
void VYPOCETPREMIEZAOBDOBI(TRunContext& ctx, int kod, int obdobi, int procent, const master::Field& pole_zakladu) {
  if (kod == 0) return;
  KontrolaKodu(ctx, kod);
  kontroly::TKmenVeta mz = ctx.Mz();
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const int rezim = ctx.PR.num(mzparam::PREMIE);
  std::int64_t zaklad = mz.i32(pole_zakladu);
  const bool vyplata = MesicVyplaty(obdobi, rezim, mes);
  std::int32_t vyplaceno = 0;
  // The lambda holds zaklad by reference, so it pays from the base as it stands at the moment of
  // the call. That makes its order against nuluj_a_pricti decisive.
  auto plat = [&]() {
    vyplaceno = R(static_cast<double>(zaklad) * procent / 100.0);
    Add(ctx.MP.M(kod), vyplaceno);
    if (vyplaceno > 0) ctx.JSOUPREMIE = true;
    if (DoPrumeru(ctx, kod)) {
      NAPOCETPRUMERUZPDLEOBDOBI(ctx, static_cast<std::uint8_t>(kod), static_cast<std::uint8_t>(obdobi), vyplaceno);
    }
  };
  auto nuluj_a_pricti = [&]() {
    NULOVANIPREMIOVEZAKLADNY(obdobi, mes, zaklad);
    if (obdobi > 0) NAPOCETPREMIOVEZAKLADNY(ctx, zaklad);
  };
  // Regime 2 pays before the base is reset: in April it pays January to March, then starts the new
  // quarter with April's wages. Regime 1 adds March first and pays the same three months in March.
  // With another regime the base is only kept up, even for period 1.
  if (rezim == 2) {
    if (vyplata) plat();
    nuluj_a_pricti();
  } else {
    nuluj_a_pricti();
    if (rezim == 1 && vyplata) plat();
  }
  mz.set_i32(pole_zakladu, To32(zaklad));
  // The message only informs the clerk; the bonus has already been booked by plat.
  if (vyplaceno > 0 && mz.u8(kmen::PRACSTAV) > 19) {
    ZAPIS_INSTRUKCE(ctx, "POZOR !! Zaměstnanec má ukončený pracovní poměr - výplata prémií za období",
                    "Prémie na MP" + Cislo(kod, 2), Cislo(vyplaceno, 6));
  }
}

}  // namespace

void PREMIE_MESICNI(TRunContext& ctx) {
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::uint8_t soust = mz.u8(kmen::MZDSOUST);
  std::int64_t zaklad = MesicniMzda(soust) ? std::int64_t{mp.MESMZD()} + mp.ZAKLMZDPRESC()
                                           : std::int64_t{mp.CASMZD()} + mp.UKOLMZD() + mp.ZAKLMZDPRESC();
  if (Modifikace(ctx, kModifikace::PremieVcetneOsobnihoOhodnoceni)) zaklad += mp.OSOHOD();
  // This replaces the whole base, including the OSOHOD added just above, so it has to come last.
  if (Modifikace(ctx, kModifikace::VernostniBonus) && soust == 0) zaklad = mz.i32(kmen::MZDZAKLAD);

  struct TPremie {
    const master::Field& kod;
    const master::Field& typ;
    const master::Field& sazba;
    bool prvni;
  };
  const TPremie premie[] = {{kmen::PREMCASKOD, kmen::PREMCASTYPSAZ, kmen::PREMCASSAZBA, true},
                            {kmen::PREMCASKODII, kmen::PREMCASTYPSAZII, kmen::PREMCASSAZBAII, false}};
  for (const TPremie& p : premie) {
    const int kod = mz.u8(p.kod);
    // 88 and 89 name the employer's contributions, computed later from the
    // month's insured income (PRISPEVEK88_89_PROCENTEM, or
    // PRISPEVEK88_89_ZOVARID under variant 64).
    if (kod == 0 || kod == 88 || kod == 89) continue;
    KontrolaKodu(ctx, kod);
    std::int32_t castka = PremieMesicni(ctx, kod, mz.u8(p.typ), mz.i32(p.sazba), zaklad);
    // Only the first slot takes this extra, in tenths of a percent of the bonus: 2000 with PREMIE8
    // at 150 becomes 2300. PREMIE8 is then cleared as used up.
    if (p.prvni && Modifikace(ctx, kModifikace::PrispevkyDoLimitu180Dnu) && mp.PREMIE8() != 0) {
      Add(castka, R(castka / 100.0 * mp.PREMIE8() / 10.0));
      mp.PREMIE8() = 0;
    }
    Add(mp.M(kod), castka);
    if (DoPrumeru(ctx, kod)) AddMz(ctx, kmen::HRUBAMZDACTVRTLETI, castka);
  }
}

// The two slots are independent: separate item, period, percentage and base field, so one may be
// quarterly while the other is yearly.
void PREMIEZAOBDOBI(TRunContext& ctx) {
  kontroly::TKmenVeta mz = ctx.Mz();
  VYPOCETPREMIEZAOBDOBI(ctx, mz.u8(kmen::PREMMESKOD), mz.u8(kmen::PREMMESOBD), mz.u8(kmen::PREMMESPROC),
                        kmen::PREMMESZAKLAD);
  VYPOCETPREMIEZAOBDOBI(ctx, mz.u8(kmen::PREMMESKOD2), mz.u8(kmen::PREMMESOBD2), mz.u8(kmen::PREMMESPROC2),
                        kmen::PREMMESZAKLAD2);
}

void NATURALIE(TRunContext& ctx) {
  kontroly::TKmenVeta mz = ctx.Mz();
  const std::int16_t byt = mz.i16(kmen::KCSBYT);
  const std::int16_t palivo = mz.i16(kmen::KCSPALIVO);
  if (byt > 0) {
    Add(ctx.MP.NATURALIE1(), byt);
    if (DoPrumeru(ctx, 58)) AddMz(ctx, kmen::HRUBAMZDACTVRTLETI, byt);
  }
  if (palivo > 0) {
    Add(ctx.MP.NATURALIE2(), palivo);
    if (DoPrumeru(ctx, 59)) AddMz(ctx, kmen::HRUBAMZDACTVRTLETI, palivo);
  }
}

}  // namespace pel::vypoc
