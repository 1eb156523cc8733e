// What is taken from the rest of the paid wage: union dues, meal vouchers,
// the one-off deductions of the month's input and the contractual rows;
// then every element's result back into its row and one line per deduction
// into MZ_SRAZ.DTA.
#include <algorithm>
#include <string>

#include "core/text/S_NUM.h"
#include "kontroly/files/U_WDKJXR.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_deductions/U_SRAZKY.h"
#include "vypoc/steps_deductions/srazky_detail.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc::srazky {
namespace {

// Kinds that the month's input step books itself or that only a row of the
// master record carries: the one-off pass leaves them alone.
bool VynechatJednorazove(int druh) {
  switch (druh) {
    case 15: case 18: case 19: case 21: case 22: case 23: case 26: case 46: case 48: case 49: case 50:
      return true;
    default:
      return false;
  }
}

// The kinds that the other-deduction pass takes by order from what is left.
bool JeSmluvniSrazka(int druh) {
  return druh == 3 || druh == 4 || (druh >= 6 && druh <= 10) || (druh >= 12 && druh <= 17) || druh == 24 ||
         (druh >= 28 && druh <= 44) || (druh >= 61 && druh <= 90);
}

std::int16_t PR16(const TRunContext& ctx, const char* pole) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(ctx.PR.num(pole)));
}

}  // namespace

void TSrazkyZeMzdy::VYPOCET_SRAZKY_ODBORUM() {
  const TVetaMPolozek& mp = ctx_.MP;
  std::int64_t zaklad = std::int64_t{mz_.i32(kmen::PRIJEMZALDANSOUBEH)} + mz_.i32(kmen::PRIJEMSRAZDANSOUBEH) -
                        mz_.i32(kmen::ZVYSZAKLDANSOUBEH) + mz_.i32(kmen::OSTPRIJEMSOUBEH);
  for (int i = 10; i <= 93; ++i) {
    const bool bere = i <= 62 || i == 64 || (i >= 66 && i <= 70) || (i >= 74 && i <= 76) || (i >= 79 && i <= 81) ||
                      i == 86 || i == 90 || i == 93;
    if (bere) zaklad += mp.M(i);
  }
  zaklad += std::int64_t{mp.M(65)} * 15 / 100;
  if (mp.M(63) <= 7000) zaklad += std::int64_t{mp.M(63)} * 15 / 100;
  for (int k : {18, 19, 23, 26, 46, 48, 49, 50}) zaklad -= ctx_.SRZ.S(k);
  zaklad += std::int64_t{mp.OPRAVADANBON()} + mp.DANBONUS();
  if (ctx_.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::OdboryZeZakladnichMezd) {
    zaklad = 0;
    for (int i : {10, 11, 12, 13, 14, 15, 16, 18, 19}) zaklad += mp.M(i);
  }

  // The rate is in tenths of a percent.
  std::int64_t prispevek = 0;
  if (zaklad > 0) {
    prispevek = kontroly::ROUNDORIG(static_cast<double>(zaklad) * PR16(ctx_, "ROHSAZBA") / 1000.0);
  }
  const std::int16_t minimum = PR16(ctx_, "MINPRISPROH");
  const std::int16_t maximum = PR16(ctx_, "MAXPRISPROH");
  if (minimum > 0 && prispevek < minimum) prispevek = minimum;
  if (maximum > 0 && prispevek > maximum) prispevek = maximum;

  std::int64_t srazeno = 0;
  std::int64_t nesrazeno = 0;
  // Dues are taken whole or not at all.
  if (ctx_.PR.num(mzparam::ROH) == 2 || prispevek > ctx_.MP.VYPLACENAMZD() || DluhBankrotu() > 0) {
    nesrazeno = prispevek;
  } else {
    srazeno = prispevek;
    SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(prispevek, 29);
    ZAKLAD1 -= prispevek;
  }

  TSrazkaProTisk s;
  s.DRUH = 29;
  s.SRAZKA = Kc32(srazeno, "odbory");
  s.NEDOPLATEK = Kc32(nesrazeno, "odbory");
  s.ZUSTATEK = Kc32(zaklad, "odbory");
  s.VERITEL = static_cast<std::int16_t>(10000 + mz_.u8(kmen::VYBERCIROH));
  ZAPIS_VETY_SRAZEK_SRT(ctx_, s);
}

void TSrazkyZeMzdy::SRAZKA_STRAVENEK() {
  const int kod = static_cast<int>(ctx_.PR.num(mzparam::KODSRAZKYSTRAV));
  if (ctx_.STRAVENKY == 0 || kod == 0) return;
  ctx_.KODODCH = static_cast<std::uint16_t>(200 + kod);
  ctx_.KCODCH = ctx_.STRAVENKY;
  ctx_.VERITEL = ctx_.POCETSTRAVENEK;
  ctx_.KODPRIJ = 0;
  ctx_.KODVYSTB = 0;
  VYPOCET_JEDNORAZOVE_SRAZKY();
}

void TSrazkyZeMzdy::JEDNORAZOVE_SRAZKY() {
  if (!ctx_.SRAZKAJEDNORAZOVA) return;
  for (int k = 1; k <= ctx_.POCET_POLOZEK(); ++k) {
    if (k > static_cast<int>(ctx_.MVT.size())) throw core::RangeError("Index mimo rozsah pole MVT: " + std::to_string(k));
    if (ctx_.MVT[static_cast<std::size_t>(k - 1)].u16(payrolldata::mesp::KOD) % 1000 <= 200) continue;
    ctx_.K = static_cast<std::uint8_t>(k);
    PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(ctx_);
    if (VynechatJednorazove(ctx_.KODODCH - 200)) continue;
    VYPOCET_JEDNORAZOVE_SRAZKY();
  }
}

void TSrazkyZeMzdy::VYPOCET_JEDNORAZOVE_SRAZKY() {
  const int druh = ctx_.KODODCH - 200;
  const std::int64_t castka = ctx_.KCODCH;
  // The month's deduction sums know kinds 1 ... 90 only; an item of another
  // code is shown to the clerk and not deducted.
  if (druh < 1 || druh > 90) {
    ZAPIS_INSTRUKCE(ctx_, "POZOR! Srážka neznámého druhu nebyla provedena", "Druh srážky", kontroly::LS(druh, 6),
                    "Částka", Kc6(castka));
    return;
  }

  // Release of an amount deposited with the employer: written, not booked.
  if ((druh == 1 || druh == 2 || druh == 11 || druh == 25 || druh == 27) && ctx_.KODPRIJ > 0) {
    const int uvolneny = druh == 1 ? 51 : druh == 2 ? 52 : druh == 11 ? 53 : druh == 27 ? 54 : 55;
    int nalezeny = -1;
    for (int i = 0; i < kRadku && nalezeny < 0; ++i) {
      if (mz_.u8(Sr(i, sr::DRUH)) == druh && mz_.i32(Sr(i, sr::DEPONOVANO)) == castka &&
          mz_.u8(Sr(i, sr::ZAPIS)) == ctx_.KODVYSTB && mz_.i32(Sr(i, sr::PENUSTAV)) == ctx_.KODPRIJ) {
        nalezeny = i;
      }
    }
    TSrazkaProTisk s;
    s.DRUH = static_cast<std::uint8_t>(uvolneny);
    s.SRAZKA = Kc32(castka, "oddeponování");
    s.VERITEL = 21000;
    if (nalezeny >= 0) s.CISDOKL = mz_.text_bytes(Sr(nalezeny, sr::CISDOKL));
    s.VYSTUP = ctx_.KODVYSTB;
    s.PENUSTAV = ctx_.KODPRIJ;
    s.CISLORADKU = static_cast<std::uint8_t>(nalezeny >= 0 ? nalezeny : 101);
    ZAPIS_VETY_SRAZEK_SRT(ctx_, s);
    if (nalezeny >= 0) {
      mz_.set_i32(Sr(nalezeny, sr::DEPONOVANO), 0);
    } else if (druh == 25) {
      const master::Field dep = Bankrot(bankrot::DEPONOVANO);
      mz_.set_i32(dep, Kc32(std::int64_t{mz_.i32(dep)} - castka, "BANKROT.DEPONOVANO"));
    } else {
      ZAPIS_INSTRUKCE(ctx_,
                      "Oddeponování - částka se neshoduje s žádnou deponovanou srážkou, změnte udaj Deponovano sami",
                      "Druh srážky", kontroly::LS(druh, 6), "Částka k oddepon", Kc6(castka), "Kod Příjemce",
                      kontroly::LS(ctx_.KODPRIJ, 6));
    }
    return;
  }
  if (druh == 25) return;  // the month's adjustment of the bankruptcy, taken with it
  if ((druh == 1 || druh == 2 || druh == 11 || druh == 27) && ctx_.VERITEL > 0) return;

  std::int64_t veritel = ctx_.VERITEL;
  if (druh == 29) veritel = 10000 + mz_.u8(kmen::VYBERCIROH);

  const int kod_stravenek = static_cast<int>(ctx_.PR.num(mzparam::KODSRAZKYSTRAV));
  const bool stravenky = kod_stravenek != 0 && druh == kod_stravenek;
  std::int64_t srazeno = 0;
  std::int64_t nesrazeno = 0;
  if (stravenky && DluhBankrotu() > 0) {
    nesrazeno = castka;
  } else if (druh == 2 || druh == 5) {
    const std::int64_t vyplata = ctx_.MP.VYPLACENAMZD();
    if (castka < 0 || castka <= vyplata) {
      srazeno = castka;
      ZAKLAD1 = std::max<std::int64_t>(ZAKLAD1 - castka, 0);
    } else if (vyplata < 0) {
      nesrazeno = castka;
    } else {
      srazeno = vyplata;
      nesrazeno = castka - vyplata;
      ZAKLAD1 = 0;
    }
  } else {
    if (castka < 0 || castka <= ZAKLAD1) {
      srazeno = castka;
      ZAKLAD1 -= castka;
    } else if (ZAKLAD1 < 0) {
      nesrazeno = castka;
    } else {
      srazeno = ZAKLAD1;
      nesrazeno = castka - ZAKLAD1;
      ZAKLAD1 = 0;
    }
  }

  TSrazkaProTisk s;
  s.DRUH = static_cast<std::uint8_t>(druh);
  s.SRAZKA = Kc32(srazeno, "jednorázová srážka");
  s.NEDOPLATEK = Kc32(nesrazeno, "jednorázová srážka");
  if (stravenky) {
    s.CISDOKL = kontroly::JXRKODUJSTR(kontroly::LS(ctx_.POCETSTRAVENEK, 2));
  } else {
    s.VERITEL = static_cast<std::int16_t>(static_cast<std::uint16_t>(veritel));
  }
  ZAPIS_VETY_SRAZEK_SRT(ctx_, s);
  SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(srazeno, druh);
}

void TSrazkyZeMzdy::VYPOCET_OSTATNICH_SRAZEK() {
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if (e.DRUH == 5 || e.DRUH == 22) {
      const std::int64_t zaklad = ctx_.MP.VYPLACENAMZD();
      if (e.DRUH == 22) {
        // The row holds what the employee keeps; the rest of the pay goes.
        if (e.KESRAZENI < zaklad) {
          e.KESRAZENI = zaklad - e.KESRAZENI;
        } else {
          break;
        }
      }
      // An overpaid wage has nothing to give; a negative deduction would
      // only hide the overpayment.
      if (zaklad <= 0) continue;
      if (e.KESRAZENI <= zaklad) {
        e.UHRADA = e.KESRAZENI;
        ZAKLAD1 = std::max<std::int64_t>(ZAKLAD1 - e.KESRAZENI, 0);
      } else {
        e.UHRADA = zaklad;
        ZAKLAD1 = 0;
      }
      SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(e.UHRADA, e.DRUH);
    } else if (JeSmluvniSrazka(e.DRUH)) {
      if (ZAKLAD1 >= e.KESRAZENI) {
        e.UHRADA = e.KESRAZENI;
        ZAKLAD1 -= e.KESRAZENI;
      } else {
        e.UHRADA = ZAKLAD1;
        ZAKLAD1 = 0;
      }
      SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(e.UHRADA, e.DRUH);
    }
  }
}

void TSrazkyZeMzdy::ZAPIS_DO_POLE_SRAZEK_VE_VETE_PRACOVNIKA() {
  bool zastaveno = false;
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    const int i = e.INDVETY;
    const int druh = e.DRUH;
    // A kind 22 row that took nothing ends the contractual rows; the
    // statutory ones were deducted already and must reach their rows.
    if (zastaveno && !JeZakonnaSrazka(druh)) continue;
    const bool deponuje = mz_.u8(Sr(i, sr::ZAPIS)) == 0;

    if (druh == 2 || druh == 11 || druh == 27 || druh == 59) {
      PrictiSr(mz_, i, sr::DOSUDUHRAZENO, e.UHRADA);
      if (deponuje) PrictiSr(mz_, i, sr::DEPONOVANO, e.UHRADA);
    }
    if (druh == 1) {
      const std::int64_t rozdil = e.KESRAZENI - e.UHRADA;
      const master::Field z = Sr(i, sr::ZUSTATEK);
      mz_.set_i32(z, Kc32(std::max<std::int64_t>(std::int64_t{mz_.i32(z)} + rozdil, 0), "ZUSTATEK"));
      if (rozdil > 0) {
        ZAPIS_INSTRUKCE(ctx_, "Vznikl nedoplatek výživného", "Pořadí srážky", Kc6(e.PORADI), "Částka", Kc6(rozdil));
      }
      if (deponuje) PrictiSr(mz_, i, sr::DEPONOVANO, e.UHRADA);
    } else if (mz_.i32(Sr(i, sr::ZUSTATEK)) > 0 && !JePrispevek(druh)) {
      PrictiSr(mz_, i, sr::ZUSTATEK, -e.UHRADA);
      if (mz_.i32(Sr(i, sr::ZUSTATEK)) <= 0) e.POSLEDNI = true;
    }

    if (druh == 22 && e.UHRADA == 0) {
      zastaveno = true;
      continue;
    }

    if (druh > 0) {
      const std::int32_t sazba = mz_.i32(Sr(i, sr::SAZBA));
      std::int64_t nedoplatek = e.KESRAZENI - e.UHRADA;
      if (druh == 1) {
        nedoplatek = std::max<std::int64_t>(nedoplatek, 0);
      } else if (druh == 2 || druh == 27 || druh == 59) {
        nedoplatek = sazba > 0 ? sazba - e.UHRADA : 0;
      } else if (druh == 11) {
        nedoplatek = 0;
      }
      TSrazkaProTisk s;
      s.DRUH = static_cast<std::uint8_t>(druh);
      s.SRAZKA = Kc32(e.UHRADA, "srážka");
      s.NEDOPLATEK = Kc32(nedoplatek, "srážka");
      s.ZUSTATEK = mz_.i32(Sr(i, sr::ZUSTATEK));
      s.VERITEL = mz_.i16(Sr(i, sr::PRIJEMCE));
      s.CISDOKL = mz_.text_bytes(Sr(i, sr::CISDOKL));
      s.VYSTUP = mz_.u8(Sr(i, sr::ZAPIS));
      s.PENUSTAV = mz_.i32(Sr(i, sr::PENUSTAV));
      s.DOSUDUHRAZENO = (druh == 1 || JeZakonnaSrazka(druh)) ? mz_.i32(Sr(i, sr::DOSUDUHRAZENO)) : 0;
      s.DOPLNENI = mz_.text_bytes(Sr(i, sr::DOPLNENI));
      s.POZNAMKA = mz_.text_bytes(Sr(i, sr::POZNAMKA));
      s.DEPONOVANO = mz_.i32(Sr(i, sr::DEPONOVANO));
      s.DATUMDORUCENI = mz_.date(Sr(i, sr::DATUMDORUCENI));
      s.CISLORADKU = static_cast<std::uint8_t>(i + 1);
      ZAPIS_VETY_SRAZEK_SRT(ctx_, s);
      if (JePrispevek(druh)) mz_.set_i32(Sr(i, sr::ZUSTATEK), 0);
    }

    if (e.POSLEDNI) {
      if (druh == 2 || druh == 11 || druh == 27 || druh == 59) {
        mz_.set_u8(Sr(i, sr::PORADI), 0);
      } else {
        VymazRadek(mz_, i);
      }
    }
  }
}

}  // namespace pel::vypoc::srazky
