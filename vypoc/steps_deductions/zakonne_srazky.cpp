// The statutory deductions: current maintenance, the insolvency advance,
// maintenance arrears and other preferential claims out of the second
// third, everything by order out of the first third, a tax refund given to
// an execution, and the personal bankruptcy that replaces them all.
#include <algorithm>
#include "core/statutory/statutory_values.h"
#include <array>
#include <string>
#include <vector>

#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_deductions/U_SRAZKY.h"
#include "vypoc/steps_deductions/srazky_detail.h"

namespace pel::vypoc::srazky {
namespace {

// Rows sharing an order number: how many and their balances.  Indexed by the
// whole byte range of the order, so that a row numbered above 50 is taken
// like any other instead of falling outside the table.
struct TDuplicitniPoradi {
  std::array<int, 256> DUPLICITNIPORADI{};
  std::array<std::int64_t, 256> ZUSTATKYDUPLPORADI{};
  void Pricti(std::uint8_t poradi, std::int64_t zustatek) {
    ++DUPLICITNIPORADI[poradi];
    ZUSTATKYDUPLPORADI[poradi] += zustatek;
  }
};

// The share of a proportional group; 0 outside one.
double Pomer(bool proporcni, std::int64_t tretina, std::int64_t soucet) {
  if (!proporcni || soucet <= 0) return 0.0;
  return static_cast<double>(tretina) / static_cast<double>(soucet);
}

// Rows of one order are a group: when the third does not cover the group's
// balances, its rows share the third in proportion to them, and the rounding
// remainder goes to the last row paid only in part once the group is done.
struct TSkupinaPoradi {
  bool prvni = true;
  int poradi = 0;
  bool proporcni = false;
  double pomer = 0.0;
  std::int64_t zbytek = 0;
  TPrvekSrazky* posledni = nullptr;

  [[nodiscard]] bool Zacina(int poradi_radku) const { return prvni || poradi_radku > poradi; }
  // The row that takes the finished group's remainder, or none.
  [[nodiscard]] TPrvekSrazky* Doplatit() const { return proporcni && zbytek > 0 ? posledni : nullptr; }
  void Otevri(std::uint8_t poradi_radku, const TDuplicitniPoradi& dupl, std::int64_t tretina) {
    prvni = false;
    poradi = poradi_radku;
    posledni = nullptr;
    zbytek = 0;
    proporcni = dupl.DUPLICITNIPORADI[poradi_radku] > 1 && tretina < dupl.ZUSTATKYDUPLPORADI[poradi_radku];
    pomer = Pomer(proporcni, tretina, dupl.ZUSTATKYDUPLPORADI[poradi_radku]);
  }
};

}  // namespace

void TSrazkyZeMzdy::VYPOCET_BEZNEHO_VYZIVNEHO() {
  // R in hundredths of a percent of each instalment that the second third covers.
  std::int64_t r = 10000;
  if (TRETINA2 < VYZIVNEBEZNE) {
    r = kontroly::ROUNDORIG(static_cast<double>(TRETINA2) * 10000.0 / static_cast<double>(VYZIVNEBEZNE));
  }
  std::int64_t zbytek = VYZIVNEBEZNE;
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if (e.DRUH != 1) continue;
    zbytek -= e.KESRAZENI;
    // Truncated toward zero, in whole numbers so no binary fraction cuts a crown.
    std::int64_t podil = e.KESRAZENI * r / 10000;
    if (r != 10000 && (TRETINA2 < podil || zbytek == 0)) podil = TRETINA2;  // the last one takes what is left
    const bool mel_zustatek = e.ZUSTATEK > 0;
    const std::int64_t neuhrazeno = e.KESRAZENI - podil;
    e.UHRADA = podil;
    e.ZUSTATEK += neuhrazeno;  // unpaid current maintenance becomes arrears
    TRETINA2 -= podil;
    VYZIVNENEDOPL += neuhrazeno;
    if (!mel_zustatek && neuhrazeno > 0) VYZIVNECELK += e.KESRAZENI;
  }
}

void TSrazkyZeMzdy::VYPOCET_SRAZKY_ZALOHY_INSOLVENCE() {
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if (e.DRUH != 59) continue;
    const std::int64_t platba = std::min(e.KESRAZENI, TRETINA1 + TRETINA2);
    e.UHRADA = platba;
    e.ZUSTATEK -= platba;
    TRETINA2 -= platba;
    if (TRETINA2 < 0) {
      TRETINA1 += TRETINA2;
      TRETINA2 = 0;
    }
    SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(platba, 59);
  }
}

void TSrazkyZeMzdy::VYPOCET_NEDOPLATKU_VYZIVNEHO() {
  std::vector<TPrvekSrazky*> nedoplatky;
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if ((e.DRUH == 1 || e.DRUH == 11) && e.ZUSTATEK > 0) nedoplatky.push_back(&e);
  }
  const std::int64_t t = TRETINA2;
  if (VYZIVNENEDOPL < t) {
    for (TPrvekSrazky* e : nedoplatky) {
      e->UHRADA += e->ZUSTATEK;
      TRETINA2 -= e->ZUSTATEK;
      e->ZUSTATEK = 0;
    }
    return;
  }

  // Proportional by instalments.  The instalments' sum can be 0 (arrears rows
  // without an instalment): then no share is computed and the last row takes
  // the third, with one warning.
  bool varovano = false;
  auto na_splatku = [&](std::int64_t pool) {
    if (VYZIVNECELK == 0) {
      if (!varovano) (void)divide_or_zero(ctx_, static_cast<double>(pool), 0.0, "VYZIVNECELK");
      varovano = true;
      return 0.0;
    }
    return static_cast<double>(pool) / static_cast<double>(VYZIVNECELK);
  };
  std::int64_t n = t;
  std::vector<std::int64_t> prvni(nedoplatky.size(), 0);
  for (std::size_t j = 0; j < nedoplatky.size(); ++j) {
    TPrvekSrazky& e = *nedoplatky[j];
    prvni[j] = kontroly::ROUNDORIG(na_splatku(t) * static_cast<double>(e.KESRAZENI));
    if (prvni[j] > e.ZUSTATEK) {
      VYZIVNECELK -= e.KESRAZENI;
      n -= e.ZUSTATEK;
    }
  }
  TPrvekSrazky* posledni = nullptr;
  for (std::size_t j = 0; j < nedoplatky.size(); ++j) {
    TPrvekSrazky& e = *nedoplatky[j];
    if (prvni[j] > e.ZUSTATEK) {
      e.UHRADA += e.ZUSTATEK;
      TRETINA2 -= e.ZUSTATEK;
      e.ZUSTATEK = 0;
      continue;
    }
    std::int64_t podil = kontroly::ROUNDORIG(na_splatku(n) * static_cast<double>(e.KESRAZENI));
    podil = std::min(podil, TRETINA2);
    e.UHRADA += podil;
    e.ZUSTATEK -= podil;
    TRETINA2 -= podil;
    posledni = &e;
  }
  if (posledni != nullptr && TRETINA2 != 0) {
    posledni->UHRADA += TRETINA2;
    posledni->ZUSTATEK -= TRETINA2;
    TRETINA2 = 0;
  }
}

void TSrazkyZeMzdy::VYPOCET_OSTATNICH_PREDNOSTNICH_SRAZEK() {
  TDuplicitniPoradi dupl;
  for (int k = 0; k < POCETPRVKU; ++k) {
    const TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if (e.DRUH == 2 && e.PORADI > 0) dupl.Pricti(e.PORADI, e.ZUSTATEK);
  }
  TSkupinaPoradi sk;
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if (e.DRUH != 2) continue;
    if (sk.Zacina(e.PORADI)) {
      if (TPrvekSrazky* p = sk.Doplatit()) {
        p->UHRADA += sk.zbytek;
        p->ZUSTATEK -= sk.zbytek;
        TRETINA2 -= sk.zbytek;
      }
      sk.Otevri(e.PORADI, dupl, TRETINA2);
    }
    const std::int64_t podil =
        sk.pomer == 0.0 ? TRETINA2 : kontroly::ROUNDORIG(static_cast<double>(e.ZUSTATEK) * sk.pomer);
    std::int64_t platba = 0;
    if (podil >= e.KESRAZENI) {
      platba = e.KESRAZENI;
    } else {
      platba = podil;
      sk.posledni = &e;
    }
    platba = std::min(platba, TRETINA2);
    e.UHRADA = platba;
    e.ZUSTATEK -= platba;
    e.KESRAZENI -= platba;
    sk.zbytek = TRETINA2 - platba;
    TRETINA2 -= platba;
  }
}

void TSrazkyZeMzdy::VYPOCET_SRAZEK_DLE_PORADI() {
  TDuplicitniPoradi dupl;
  for (int k = 0; k < POCETPRVKU; ++k) {
    const TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if (e.PORADI == 0) continue;
    const bool vyzivne = (e.DRUH == 1 || e.DRUH == 11) && e.ZUSTATEK > 0;
    const bool splatka = (e.DRUH == 2 || e.DRUH == 27) && e.KESRAZENI > 0;
    if (vyzivne || splatka) dupl.Pricti(e.PORADI, e.ZUSTATEK + e.UHRADA);
  }
  TSkupinaPoradi sk;
  auto zaplat = [&](TPrvekSrazky& e, std::int64_t platba) {
    e.UHRADA += platba;
    TRETINA1 -= platba;
    e.ZUSTATEK -= platba;
  };
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(k)];
    if (e.DRUH != 1 && e.DRUH != 2 && e.DRUH != 11 && e.DRUH != 27) continue;
    if (sk.Zacina(e.PORADI)) {
      if (TPrvekSrazky* p = sk.Doplatit()) {
        zaplat(*p, sk.zbytek);
        SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(sk.zbytek, p->DRUH);
      }
      sk.Otevri(e.PORADI, dupl, TRETINA1);
    }
    auto podil_prvku = [&] {
      return sk.pomer == 0.0
                 ? TRETINA1
                 : std::int64_t{kontroly::ROUNDORIG(static_cast<double>(e.ZUSTATEK + e.UHRADA) * sk.pomer)};
    };
    if (e.DRUH == 2 || e.DRUH == 27) {
      const std::int64_t podil = podil_prvku();
      sk.zbytek = TRETINA1 - podil;
      if (e.KESRAZENI > 0) {
        if (podil >= e.KESRAZENI) {
          zaplat(e, TRETINA1 < e.KESRAZENI ? TRETINA1 : e.KESRAZENI);
        } else if (TRETINA1 < podil) {
          zaplat(e, TRETINA1);
        } else {
          zaplat(e, podil);
          if (podil > 0) sk.posledni = &e;
        }
      }
    } else if (e.ZUSTATEK > 0) {
      const std::int64_t podil = podil_prvku();
      sk.zbytek = TRETINA1 - podil;
      if (podil >= e.ZUSTATEK) {
        zaplat(e, TRETINA1 < e.ZUSTATEK ? TRETINA1 : e.ZUSTATEK);
      } else if (TRETINA1 < podil) {
        zaplat(e, TRETINA1);
      } else {
        zaplat(e, podil);
        sk.posledni = &e;
      }
    }
    // Everything this element paid this month, current maintenance included.
    SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(e.UHRADA, e.DRUH);
  }
}

void TSrazkyZeMzdy::VRATKA_DANE_NA_EXEKUCI() {
  const int radek = mz_.u8(kmen::RADEKPROSRAZKUVRATKYDANE);
  // Only rows 1 ... 50 exist; another number names no row.
  if (radek < 1 || radek > kRadku || ctx_.SRZ.S(50) >= 0) return;
  const int i = radek - 1;
  const std::uint8_t poradi = mz_.u8(Sr(i, sr::PORADI));
  if (poradi == 0) return;
  TPrvekSrazky* e = nullptr;
  for (int k = 0; k < POCETPRVKU; ++k) {
    TPrvekSrazky& p = POLESRAZ[static_cast<std::size_t>(k)];
    if (p.INDVETY == i && p.DRUH > 0) {
      e = &p;
      break;
    }
  }
  if (e == nullptr) return;
  const std::int64_t castka = std::min<std::int64_t>(-std::int64_t{ctx_.SRZ.S(50)}, e->ZUSTATEK);
  // Nothing left to pay on the execution: the refund stays with the employee.
  if (castka <= 0) return;

  ZAPIS_INSTRUKCE(ctx_,
                  "Zaměstnanci byla sražena vratka daně na exekuci s pořadím " + kontroly::LS(poradi, 2) +
                      " na řádku " + kontroly::LS(radek, 2),
                  "Sražená vratka daně", Kc6(castka));
  const int druh = mz_.u8(Sr(i, sr::DRUH));
  SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(castka, druh);
  PrictiSr(mz_, i, sr::DOSUDUHRAZENO, castka);
  const bool deponovano = mz_.u8(Sr(i, sr::ZAPIS)) == 0;
  if (deponovano) PrictiSr(mz_, i, sr::DEPONOVANO, castka);
  PrictiSr(mz_, i, sr::ZUSTATEK, -castka);
  e->ZUSTATEK -= castka;

  TSrazkaProTisk s;
  s.DRUH = static_cast<std::uint8_t>(druh);
  s.SRAZKA = Kc32(castka, "vratka daně");
  s.VERITEL = mz_.i16(Sr(i, sr::PRIJEMCE));
  s.CISDOKL = mz_.text_bytes(Sr(i, sr::CISDOKL));
  s.VYSTUP = mz_.u8(Sr(i, sr::ZAPIS));
  s.PENUSTAV = mz_.i32(Sr(i, sr::PENUSTAV));
  s.DOSUDUHRAZENO = JeZakonnaSrazka(druh) ? mz_.i32(Sr(i, sr::DOSUDUHRAZENO)) : 0;
  s.DOPLNENI = mz_.text_bytes(Sr(i, sr::DOPLNENI));
  s.POZNAMKA = mz_.text_bytes(Sr(i, sr::POZNAMKA));
  s.DEPONOVANO = mz_.i32(Sr(i, sr::DEPONOVANO));
  s.DATUMDORUCENI = mz_.date(Sr(i, sr::DATUMDORUCENI));
  s.CISLORADKU = static_cast<std::uint8_t>(radek);
  ZAPIS_VETY_SRAZEK_SRT(ctx_, s);

  if (mz_.i32(Sr(i, sr::ZUSTATEK)) <= 0) {
    if (deponovano) {
      mz_.set_u8(Sr(i, sr::PORADI), 0);
    } else {
      VymazRadek(mz_, i);
    }
    mz_.set_u8(kmen::RADEKPROSRAZKUVRATKYDANE, 0);
    // The refund settled the row this month and nothing else was paid on
    // it: its element gets no second line saying the instalment is unpaid.
    if (e->UHRADA == 0) e->DRUH = 0;
  }
}

void TSrazkyZeMzdy::OSOBNIBANKROT() {
  const std::int64_t sazba = mz_.i32(Bankrot(bankrot::SAZBA));
  const std::int64_t dluh = mz_.i32(Bankrot(bankrot::DLUH));
  std::int64_t castka = (sazba == 0 || sazba > TRETINA1 + TRETINA2) ? TRETINA1 + TRETINA2 : sazba;
  if (castka < dluh) {
    TRETINA1 = 0;
    TRETINA2 = 0;
  } else {
    castka = dluh;
    if (TRETINA2 < castka) {
      TRETINA1 -= castka - TRETINA2;
      TRETINA2 = 0;
    } else {
      TRETINA2 -= castka;
    }
  }
  castka += ctx_.UPRAVABANKROT;
  SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(castka, 25);

  const master::Field dosud = Bankrot(bankrot::DOSUDUHRAZENO);
  mz_.set_i32(dosud, Kc32(std::int64_t{mz_.i32(dosud)} + castka, "BANKROT.DOSUDUHRAZENO"));
  if (mz_.u8(Bankrot(bankrot::ZAPIS)) == 0) {
    const master::Field dep = Bankrot(bankrot::DEPONOVANO);
    mz_.set_i32(dep, Kc32(std::int64_t{mz_.i32(dep)} + castka, "BANKROT.DEPONOVANO"));
    ZAPIS_INSTRUKCE(ctx_, "POZOR - Deponovaný bankrot. Neobvyklé!!! Kontaktujte firmu KOVRA");
  }
  mz_.set_i32(Bankrot(bankrot::DLUH), Kc32(dluh - castka, "BANKROT.DLUH"));

  TSrazkaProTisk s;
  s.DRUH = 25;
  s.SRAZKA = Kc32(castka, "bankrot");
  s.NEDOPLATEK = sazba > 0 ? Kc32(sazba - castka, "bankrot") : 0;
  s.ZUSTATEK = mz_.i32(Bankrot(bankrot::DLUH));
  s.VERITEL = mz_.i16(Bankrot(bankrot::PRIJEMCE));
  s.CISDOKL = mz_.text_bytes(Bankrot(bankrot::CISDOKL));
  s.VYSTUP = mz_.u8(Bankrot(bankrot::ZAPIS));
  s.PENUSTAV = mz_.i32(Bankrot(bankrot::PENUSTAV));
  s.DOSUDUHRAZENO = mz_.i32(dosud);
  s.DEPONOVANO = mz_.i32(Bankrot(bankrot::DEPONOVANO));
  ZAPIS_VETY_SRAZEK_SRT(ctx_, s);

  // The insolvency ends 5 years after its start (3 years for one begun after
  // October 2024); the clerk hears of it a month ahead.
  const core::TYPDATUM zacatek = mz_.date(Bankrot(bankrot::ZACATEK));
  const bool pet_let =
      !core::statutory::law_in_force(core::statutory::LawChange::kDebtDischargeInThreeYears, zacatek.ROK, zacatek.MES);
  const int konec = zacatek.ROK + (pet_let ? 5 : 3);
  const int rok = ctx_.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx_.PR.u8(mzparam::MESZPRAC);
  const bool pristi_mesic = mes <= 11 ? (konec == rok && zacatek.MES == mes + 1)
                                      : (konec == rok + 1 && zacatek.MES == 1);
  if (pristi_mesic) {
    ZAPIS_INSTRUKCE(ctx_, pet_let ? "Příští měsíc uplyne 5 let od začátku insolvence "
                                  : "Příští měsíc uplynou 3 roky od začátku insolvence ");
  }
}

}  // namespace pel::vypoc::srazky
