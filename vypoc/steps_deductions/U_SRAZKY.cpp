#include "vypoc/steps_deductions/U_SRAZKY.h"

#include <algorithm>
#include <array>
#include <vector>

#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_deductions/srazky_detail.h"
#include "vypoc/steps_deductions/steps_deductions.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

void SRAZKY_ZE_MZDY(TRunContext& ctx) {
  srazky::TSrazkyZeMzdy s(ctx);
  s.Proved();
}

}  // namespace pel::vypoc

namespace pel::vypoc::srazky {

namespace {
// The wage items (10 to 93) the basis of the deductions takes, by code.
constexpr bool SrazitelnaPolozka(int i) {
  return (i >= 10 && i <= 61) || (i >= 63 && i <= 70) || i == 74 || i == 76 || (i >= 78 && i <= 82) || i == 86 ||
         i == 90 || i == 93;
}
constexpr auto kSrazitelnePolozky = [] {
  std::array<bool, 94> t{};
  for (int i = 0; i <= 93; ++i) t[static_cast<std::size_t>(i)] = SrazitelnaPolozka(i);
  return t;
}();
}  // namespace

void VymazRadek(kontroly::TKmenVeta& mz, int i) {
  const auto bytes = mz.bytes();
  const std::size_t od = kmen::SR.at(i);
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(od), sr::kSize, std::uint8_t{0});
  mz.set_text_bytes(Sr(i, sr::CISDOKL), std::string(50, ' '));
}

TSrazkyZeMzdy::TSrazkyZeMzdy(TRunContext& ctx) : ctx_(ctx), mz_(ctx.Mz()) {}

std::int64_t TSrazkyZeMzdy::DluhBankrotu() { return mz_.i32(Bankrot(bankrot::DLUH)); }

void TSrazkyZeMzdy::VycistiPrvky() {
  POLESRAZ.fill(TPrvekSrazky{});
  POCETPRVKU = 0;
}

void TSrazkyZeMzdy::SNIZENI_VYPLACENE_MZDY_A_NAPOCET_DO_PRISLUSNE_SRAZKY(std::int64_t dif, int kod_srazky) {
  std::int32_t& suma = ctx_.SRZ.S(kod_srazky);  // a kind outside 1 ... 90 ends the run here
  std::int32_t& vyplata = ctx_.MP.VYPLACENAMZD();
  const std::int32_t nova_vyplata = Kc32(std::int64_t{vyplata} - dif, "VYPLACENAMZD");
  suma = Kc32(std::int64_t{suma} + dif, "SRZ.S");
  vyplata = nova_vyplata;
}

void TSrazkyZeMzdy::Proved() {
  if (ctx_.SOUBEH) return;  // the person's main record takes the deductions
  VycistiPrvky();
  const int kat = mz_.u8(kmen::KATZPRAC);
  if (kat != kKatZprac::HromadneBrigady) {
    VYPOCET_ZAKLADNY_SRAZEK();
    if (DluhBankrotu() > 0) {
      // A personal bankruptcy replaces every other statutory deduction.
      OSOBNIBANKROT();
      ZAKONSRAZKY = true;
    } else {
      if (VYZIVNEBEZNE > 0) VYPOCET_BEZNEHO_VYZIVNEHO();
      if (ZALOHAINS) VYPOCET_SRAZKY_ZALOHY_INSOLVENCE();
      if (VYZIVNENEDOPL > 0 && TRETINA2 > 0) VYPOCET_NEDOPLATKU_VYZIVNEHO();
      if (OSTATPREDNOSTSR && TRETINA2 > 0) VYPOCET_OSTATNICH_PREDNOSTNICH_SRAZEK();
      if (SRAZKYZE2TRETIN || TRETINA2 <= BEZOMEZENI) {
        TRETINA1 += TRETINA2;
      } else {
        TRETINA1 += BEZOMEZENI;
      }
      TRETINA2 = 0;
      if (VYZIVNEBEZNE > 0 || VYZIVNENEDOPL > 0 || OSTATPREDNOSTSR || VYKONROZHODNUTI) VYPOCET_SRAZEK_DLE_PORADI();
      VRATKA_DANE_NA_EXEKUCI();
    }
  }

  ZAKLAD1 = std::max<std::int64_t>(ctx_.MP.VYPLACENAMZD(), 0);
  if (ctx_.PRACSTAV < 9 && mz_.u8(kmen::ROH) == 0 && ctx_.PR.num(mzparam::ROH) > 0 && kat < 9 && !ctx_.SOUBEH) {
    VYPOCET_SRAZKY_ODBORUM();
  }
  SRAZKA_STRAVENEK();
  JEDNORAZOVE_SRAZKY();
  if (kat >= 1 && kat <= 4) {
    if (OSTATNISRAZKY) VYPOCET_OSTATNICH_SRAZEK();
    ZAPIS_DO_POLE_SRAZEK_VE_VETE_PRACOVNIKA();
  }
  ZaverecneZpravy();
}

void TSrazkyZeMzdy::VYPOCET_ZAKLADNY_SRAZEK() {
  const TZpracObdobi obd = ctx_.Obdobi();
  const int rok = obd.ROKZPRAC;
  const int mes = obd.MESZPRAC;
  const TVetaMPolozek& mp = ctx_.MP;

  ZAKONSRAZKY = OSTATPREDNOSTSR = VYKONROZHODNUTI = ZALOHAINS = OSTATNISRAZKY = SRAZKYZE2TRETIN = false;
  ZAKLAD1 = NEZABCASTKA = NEUPLATNENANEZABCASTKA = TRETINA1 = TRETINA2 = BEZOMEZENI = 0;
  VYZIVNEBEZNE = VYZIVNENEDOPL = VYZIVNECELK = ZAKLPODPFOND = 0;
  POCETEXEKUCI = 0;

  ODSTUPNECELK = std::int64_t{mz_.i32(kmen::ODSTUPNESOUBEH)} + mp.ODSTUPNE();
  ODSTUPNEPOCMES = std::max<std::int64_t>(ctx_.PD.POCMESODSTUP(), mz_.u8(kmen::POCMESODSTUPNESOUB));

  // The incomes of the concurrent contracts and the wage items that can be seized.
  const std::int64_t soubehy = std::int64_t{mz_.i32(kmen::PRIJEMZALDANSOUBEH)} - mz_.i32(kmen::ZVYSZAKLDANSOUBEH) +
                               mz_.i32(kmen::OSTPRIJEMSOUBEH) + mz_.i32(kmen::PRIJEMSRAZDANSOUBEH);
  ZAKLAD1 = soubehy;
  const std::span<const std::int32_t> polozky = mp.Ms(10, 93);
  for (int i = 10; i <= 93; ++i) {
    if (kSrazitelnePolozky[static_cast<std::size_t>(i)]) ZAKLAD1 += polozky[static_cast<std::size_t>(i - 10)];
  }

  // Severance pay is seized apart from the wage, with the tax it carries.
  std::int64_t danodst = 0;
  if (core::statutory::law_in_force(core::statutory::LawChange::kSeveranceSeizedApart, rok, mes) && ODSTUPNECELK > 0) {
    ZAKLAD1 -= ODSTUPNECELK;
    const std::int32_t dan_bez_odstupneho = VYPOCETDANE(obd, Kc32(ZAKLAD1 + mp.ZVYSZAKLDAN(), "základ daně"));
    danodst = std::int64_t{mp.VYPOCTENADAN()} - dan_bez_odstupneho;
  }
  const std::int64_t snizdan = danodst + kontroly::ROUNDORIG(mp.ODMZN() * (IncomeTaxRates(obd).withholding_percent / 100.0));
  if (snizdan > 0) ZAKLAD1 += std::min<std::int64_t>(snizdan, ctx_.SRZ.S(23));

  for (int k : {18, 19, 23, 26, 48, 49}) ZAKLAD1 -= ctx_.SRZ.S(k);
  ctx_.MP.CISTYPRIJEMSRAZKY() = Kc32(ZAKLAD1, "CISTYPRIJEMSRAZKY");

  const std::int64_t upravy = std::int64_t{mz_.i32(kmen::UPRAVAZAKLNEZABAVITELNECASTKY)} +
                              mz_.i32(kmen::MESUPRAVAZAKLNEZABAVITELNECASTKY);
  ZAKLAD1 = std::max<std::int64_t>(ZAKLAD1 - upravy, 0);

  // The non-seizable amount: the debtor's part of the basis and a quarter of
  // that for each dependant, by the terms of the month of the pay.
  const core::statutory::ExecutionTerms terms = ExecutionTerms(obd);
  const int n = mz_.u8(kmen::VYZOSEXISTMIN);
  NEZABCASTKA = terms.ProtectedAmount(n);
  if (ZAKLAD1 == 0) {
    NEUPLATNENANEZABCASTKA = NEZABCASTKA;
  } else if (ZAKLAD1 < NEZABCASTKA) {
    NEUPLATNENANEZABCASTKA = NEZABCASTKA - ZAKLAD1;
  }
  ZAKLAD1 = std::max<std::int64_t>(ZAKLAD1 - NEZABCASTKA, 0);

  // Thirds up to the threshold L; above it the base is seized without limit.
  const std::int64_t l = terms.UnlimitedAbove();
  if (l <= ZAKLAD1) {
    BEZOMEZENI = ZAKLAD1 - l;
    TRETINA1 = l / 3;
    TRETINA2 = l / 3 + BEZOMEZENI;
  } else {
    TRETINA1 = TRETINA2 = ZAKLAD1 / 3;
  }

  // From 2026 the severance pay is seized as wages of the months it covers.
  if (core::statutory::law_in_force(core::statutory::LawChange::kSeveranceSeizedByMonths, rok, mes) &&
      ODSTUPNEPOCMES > 0) {
    const std::int32_t mesicni =
        Kc32(kontroly::ROUNDORIG(static_cast<double>(ODSTUPNECELK) / static_cast<double>(ODSTUPNEPOCMES)) -
                 std::int64_t{mz_.i32(kmen::UPRAVAZAKLNEZABAVITELNECASTKY)},
             "odstupné");
    const std::int64_t s = std::max<std::int64_t>(std::int64_t{mesicni} - VYPOCETDANE(obd, mesicni) - NEZABCASTKA, 0);
    if (l <= s) {
      BEZOMEZENI += ODSTUPNEPOCMES * (s - l);
      TRETINA1 += ODSTUPNEPOCMES * (l / 3);
      TRETINA2 += ODSTUPNEPOCMES * (l / 3 + s - l);
    } else {
      TRETINA1 += ODSTUPNEPOCMES * (s / 3);
      TRETINA2 += ODSTUPNEPOCMES * (s / 3);
    }
  }

  const bool modifikace20 = ctx_.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::PodpurnyFondProcentem;
  if (modifikace20) {
    ZAKLPODPFOND = soubehy;
    for (const std::int32_t v : mp.Ms(10, 94)) ZAKLPODPFOND += v;
  }

  // The active rows, counted executions, in the order of their numbers.
  struct TPoradi {
    std::uint8_t POR = 0;
    std::uint8_t INDEXKMENV = 0;
  };
  std::vector<TPoradi> poradisr;
  for (int i = 0; i < kRadku; ++i) {
    const std::uint8_t por = mz_.u8(Sr(i, sr::PORADI));
    if (por == 0) continue;
    const int druh = mz_.u8(Sr(i, sr::DRUH));
    if (druh == 1 || druh == 2 || druh == 11 || druh == 27) {
      ZAKONSRAZKY = true;
      if (mz_.u8(Sr(i, sr::BEZNARIZENI)) == 0) ++POCETEXEKUCI;
    }
    poradisr.push_back({por, static_cast<std::uint8_t>(i)});
  }

  // Four executions open the second third to them, except for a pensioner
  // whose first third does not cover an insolvency administrator.
  const int duchodce = mz_.u8(kmen::DUCHODCE);
  const bool duchodce_spravce = duchodce == 1 || duchodce == 3 || duchodce == 4 || duchodce == 7 ||
                                (duchodce == 2 && mz_.u8(kmen::STUPENINVALISP) == 2);
  if (core::statutory::law_in_force(core::statutory::LawChange::kSecondThirdClosedToExecutions, rok, mes)) {
    SRAZKYZE2TRETIN = false;
  } else if (duchodce_spravce && VYDAJEINSSPRAVCE(obd) >= TRETINA1) {
    SRAZKYZE2TRETIN = false;
  } else {
    SRAZKYZE2TRETIN = POCETEXEKUCI >= 4;
  }

  // Rows with the same number keep their row order.
  std::stable_sort(poradisr.begin(), poradisr.end(), [](const TPoradi& a, const TPoradi& b) { return a.POR < b.POR; });

  VycistiPrvky();
  const bool bankrot = DluhBankrotu() > 0;
  for (const TPoradi& p : poradisr) {
    const int i = p.INDEXKMENV;
    const int druh = mz_.u8(Sr(i, sr::DRUH));
    const std::int32_t zustatek_radku = mz_.i32(Sr(i, sr::ZUSTATEK));
    const bool bere = !bankrot || p.POR == 99 || (JePrispevek(druh) && zustatek_radku != 0);
    if (!bere) continue;
    TPrvekSrazky& e = POLESRAZ[static_cast<std::size_t>(POCETPRVKU++)];
    e.INDVETY = p.INDEXKMENV;
    e.PORADI = p.POR;
    e.DRUH = static_cast<std::uint8_t>(druh);
    e.KESRAZENI = mz_.i32(Sr(i, sr::SAZBA));
    e.POSLEDNI = false;
    if (druh == 1 && !bankrot) e.KESRAZENI = (ODSTUPNEPOCMES + 1) * e.KESRAZENI;
    if (JePrispevek(druh) && bankrot) e.KESRAZENI = 0;
    if (druh == 27) {
      const std::int64_t strop =
          SRAZKYZE2TRETIN ? TRETINA1 + TRETINA2 + BEZOMEZENI : TRETINA1 + BEZOMEZENI;
      if (e.KESRAZENI == 0 || e.KESRAZENI > strop) e.KESRAZENI = strop;
    }
    if (druh == 2 || druh == 59) {
      if (e.KESRAZENI == 0 || e.KESRAZENI > TRETINA1 + TRETINA2) e.KESRAZENI = TRETINA1 + TRETINA2;
    }
    if (druh == 14 && modifikace20) {
      // The rate is in hundredths of a percent of the support-fund base.
      e.KESRAZENI = kontroly::ROUNDORIG(static_cast<double>(ZAKLPODPFOND) * static_cast<double>(e.KESRAZENI) / 10000.0);
    }
    if (!JePrispevek(druh)) e.ZUSTATEK = zustatek_radku;

    if (druh == 1) {
      VYZIVNEBEZNE += e.KESRAZENI;
      if (e.ZUSTATEK > 0) {
        VYZIVNENEDOPL += e.ZUSTATEK;
        VYZIVNECELK += e.KESRAZENI;
      }
    } else if (druh == 11) {
      VYZIVNECELK += e.KESRAZENI;
      VYZIVNENEDOPL += e.ZUSTATEK;
    } else if (druh == 2) {
      OSTATPREDNOSTSR = true;
    } else if (druh == 27) {
      VYKONROZHODNUTI = true;
    } else if (druh == 59) {
      ZALOHAINS = true;
    } else if (JeOstatniSrazka(druh)) {
      OSTATNISRAZKY = true;
    }
    if (druh == 2 || druh == 27 || druh == 59 || JeOstatniSrazka(druh)) POSLEDNI_NEDOPLATEK(e);
  }
}

void TSrazkyZeMzdy::POSLEDNI_NEDOPLATEK(TPrvekSrazky& p) {
  if (p.ZUSTATEK > 0 && p.ZUSTATEK <= p.KESRAZENI) {
    p.KESRAZENI = p.ZUSTATEK;
    if (p.DRUH != 2 && p.DRUH != 27) p.ZUSTATEK = 0;
  }
}

void TSrazkyZeMzdy::ZaverecneZpravy() {
  if (ZAKONSRAZKY) {
    ctx_.MP.NEUPLATNENANEZABCAST() = Kc32(NEUPLATNENANEZABCASTKA, "NEUPLATNENANEZABCAST");
    const std::int64_t upravena = NEZABCASTKA + mz_.i32(kmen::UPRAVAZAKLNEZABAVITELNECASTKY) +
                                  mz_.i32(kmen::MESUPRAVAZAKLNEZABAVITELNECASTKY);
    if (NEUPLATNENANEZABCASTKA > 0) {
      ZAPIS_INSTRUKCE(ctx_, "Zaměstnanci nebyla uplatněna část nezabavitelné částky", "Celá nezabavitelná částka",
                      Kc6(NEZABCASTKA), "Upravená nezabavitelná částka", Kc6(upravena),
                      "Uplatněná nezabavitelná částka", Kc6(upravena - NEUPLATNENANEZABCASTKA),
                      "Neuplatněná nezabavitelná částka", Kc6(NEUPLATNENANEZABCASTKA));
    } else if (ctx_.KD.MATERSKA() > 0 || ctx_.KD.OCR() > 0 || ctx_.DAVKYNP) {
      ZAPIS_INSTRUKCE(ctx_, "Zaměstnanci se provádí zakonné srážky a pobírá dávky nem.pojištění ",
                      "Celá nezabavitelná částka", Kc6(NEZABCASTKA), "Upravená nezabavitelná částka", Kc6(upravena),
                      "Uplatněná nezabavitelná částka", Kc6(upravena));
    }
  }
  if (ctx_.MP.VYPLACENAMZD() < 0) {
    ZAPIS_INSTRUKCE(ctx_, "Zaměstnanec má přeplatek mzdy", "Přeplatek mzdy", Kc6(ctx_.MP.VYPLACENAMZD()));
  }
}

}  // namespace pel::vypoc::srazky
