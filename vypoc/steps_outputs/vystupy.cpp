// The last step of an employee's month: the headcount and classification
// values of the month, the employee's block of output items in
// MZ_VYSTU.DTA, the holiday taken into the holiday-usage record and the
// attendance record in MZ_DOCH.DTA.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "kontroly/files/PeriodFiles.h"
#include "params/company/WeeklyHours.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/VetaVystupu.h"
#include "vypoc/steps_outputs/outputs_common.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

using namespace outputs;

namespace {

kontroly::TPeriodFile& Soubor(const std::unique_ptr<kontroly::TPeriodFile>& file, const char* name) {
  if (!file) throw kontroly::TGorvaxFileError(name, "Soubor není otevřen");
  return *file;
}

// The partner record of a concurrent employment in the employee list, by
// its id; null when it is not listed.
const kontroly::TMzdyNdxVeta* Partner(const TRunContext& ctx, std::int32_t id) {
  for (int i = 1; i <= ctx.MAXPOCETPRACOVNIKU; ++i) {
    const kontroly::TMzdyNdxVeta& e = ctx.MZDYNDX.Entry(i);
    if (e.ID_ZAM == id) return &e;
  }
  return nullptr;
}

// The period covers the whole month: from its 1st or earlier, to no date or
// its last day or later.
bool PokryvaMesic(const core::TYPDATUM& od, const core::TYPDATUM& do_, int rok, int mes) {
  if (od.ROK == 0) return false;
  const int prvni = rok * 10000 + mes * 100 + 1;
  const int posledni = rok * 10000 + mes * 100 + kontroly::POCETDNUVOBDOBI(rok, mes);
  const int o = od.ROK * 10000 + od.MES * 100 + od.DEN;
  const int d = do_.ROK * 10000 + do_.MES * 100 + do_.DEN;
  return o <= prvni && (do_.ROK == 0 || d >= posledni);
}

// Step 1: full-time equivalents and the headcount of the month.
void Stavy(TRunContext& ctx, TKmenVeta& mz) {
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const int stav = mz.u8(kmen::PRACSTAV);
  if (!(pp == kPracPomer::PracovniPomer || pp == 5 || (pp == kPracPomer::Spolecnik && (spec == 0 || spec == 3))) ||
      stav == 2) {
    return;
  }
  const TKalendarniDny& kd = ctx.KD;
  TPracovniDny& pd = ctx.PD;
  const TVetaMPolozek& mp = ctx.MP;
  const bool maly = spec == 2 || spec == 3;
  std::int64_t p = 0;
  if (maly) {
    for (int k = 1; k <= 6; ++k) p += kd.K(k);
  }
  std::int64_t q = (std::int64_t{kd.ZFPDSKUTECNY()} - kd.MATERSKA() - kd.REFUNDACE() - kd.TREST() -
                    kd.MIMOEVSTAV() - kd.VOJNA() - kd.RODDOVOL()) * 100;
  if (q < 0) q = 0;
  if (maly && mp.HODCELKEM() == 0 && p == 0) q = 0;

  const int kat = mz.u8(kmen::KATZPRAC);
  const double dni = ctx.PR.u8(mzparam::MESPOCDNI);
  const double prac_dni = ctx.PR.u8(mzparam::MESPOCPRACDNI);
  // A share of nothing is nothing: only a value to divide asks for the
  // divisor, so an empty month of a damaged record does not warn.
  auto podil = [&ctx](double a, double b, const char* co) { return a == 0.0 ? 0.0 : divide_or_zero(ctx, a, b, co); };
  if (SRozvrhem(kat)) {
    const double na_uvazek =
        podil(static_cast<double>(mz.i16(kmen::SKUTUVAZEK)) * q, mz.i16(kmen::ZAKONUVAZEK), "zákonný úvazek");
    pd.PREPSTAV() = To16(R(podil(na_uvazek, dni, "počet dnů měsíce")), "PD.PREPSTAV");
  } else if ((BezRozvrhu(kat) || kat == kKatZprac::HromadneBrigady) && prac_dni > 0) {
    const double fond = prac_dni * params::WeeklyHoursOfStored(ctx.PR.num(mzparam::ZAKONUVAZ)) / 5.0;
    pd.PREPSTAV() =
        To16(R(podil(static_cast<double>(std::int64_t{mp.HODCELKEM()} + mp.DOVOLENA()), fond, "týdenní úvazek firmy")),
             "PD.PREPSTAV");
  }

  auto evidencni = [&](int kategorie) {
    if (kategorie >= 1 && kategorie <= 4) {
      pd.EVIDSTAV() = To16(R(podil(static_cast<double>(q), dni, "počet dnů měsíce")), "PD.EVIDSTAV");
    } else if (kategorie == 9 && prac_dni > 0) {
      pd.EVIDSTAV() = To16(R(pd.POCETODPRDNU() * 100.0 / prac_dni), "PD.EVIDSTAV");
    }
  };
  if (!ctx.SOUBEH) {
    evidencni(kat);
  } else if (const kontroly::TMzdyNdxVeta* partner = Partner(ctx, mz.i32(kmen::SOUBEHOSCIS_ID));
             partner != nullptr && (partner->PRACSTAV == 1 || partner->PRACSTAV == 3)) {
    evidencni(partner->KATZPRAC);
  }

  const bool odchazi = mz.u8(kmen::VYSTMES) != 0 && mz.u8(kmen::VYSTUPM) == ctx.PR.u8(mzparam::MESZPRAC);
  if (kat < 9 && (spec < 2 || (maly && (mp.HODCELKEM() > 0 || p > 0))) && (stav == 0 || stav == 6) && !odchazi) {
    pd.EVSTAV() = 1;
  }
}

// Step 2: the employee's classification of the month.
void Zarazeni(TRunContext& ctx, TKmenVeta& mz) {
  TVetaMPolozek& mp = ctx.MP;
  TKalendarniDny& kd = ctx.KD;
  TPracovniDny& pd = ctx.PD;
  mp.SKUTUVAZVMES() = mz.i16(kmen::SKUTUVAZEK);
  mp.ZAKONUVAZVMES() = mz.i16(kmen::ZAKONUVAZEK);
  mp.MZDZAKLAD() = mz.i32(kmen::MZDZAKLAD);
  kd.MZDSOUST_HRBRIG() = mz.u8(kmen::KATZPRAC) == kKatZprac::HromadneBrigady ? 9 : mz.u8(kmen::MZDSOUST);
  kd.JKP() = mz.i16(kmen::JKP);
  kd.SKLADBAMZD() = mz.u8(kmen::SKLADBAMZD);
  kd.PRACPOM() = mz.u8(kmen::PRACPOMER);
  kd.SPECPRACPOM() = mz.u8(kmen::SPECPRACPOM);
  kd.UPLATNENISLEVY() = mz.u8(kmen::UPLATNENISLEVY);
  kd.RODSTAV() = mz.u8(kmen::RODSTAV);
  kd.POHLAVI() = mz.u8(kmen::POHLAVI);
  kd.STUDUJICI() = mz.u8(kmen::STUDUJICI);
  kd.SOUBEH() = mz.u8(kmen::SOUBEH);
  kd.SRAZITPOJISTNESOC() = mz.u8(kmen::SRAZITPOJISTNESOC);
  kd.DUVODSLEVAPOJ() = mz.u8(kmen::DUVODSLEVAPOJ);
  kd.DNYPNNEVYLOUC() = ctx.DNYPNNEVYLOUCENE;
  pd.PRACSTAV() = mz.u8(kmen::PRACSTAV);
  pd.TARIFTRIDA() = mz.u8(kmen::TARIFTRIDA);
  pd.TARIFST() = mz.u8(kmen::TARIFST);
  pd.KATZUCT() = mz.u8(kmen::KATZUCT);
  pd.KATZPRAC() = mz.u8(kmen::KATZPRAC);
  pd.DNYSICKDAYSNAROK() = mz.u8(kmen::SICKDAYSNAROK);
  pd.DNYFREEDAYSNAROK() = mz.u8(kmen::FREEDAYSNAROK);
  pd.DUCHODCE() = mz.u8(kmen::DUCHODCE);
  kd.TYPZAMSP() = (mz.u8(kmen::PRISPRIZIKKAT3) != 0 && mp.HODRIZIKOKAT3() > 0) ? 0 : mz.u8(kmen::TYPZAMSP);
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  if (mes >= 1 && mes <= 12) {
    if (PokryvaMesic(mz.date(kmen::ZPS1_OD), mz.date(kmen::ZPS1_DO), rok, mes)) kd.STUPENZPS() = 1;
    if (PokryvaMesic(mz.date(kmen::ZPS2_OD), mz.date(kmen::ZPS2_DO), rok, mes)) kd.STUPENZPS() = 2;
  }
}

// Steps 3 to 7: concurrent bases, the holiday paid within the monthly wage,
// sick and free days in tenths, insurance of the month and the income of
// an agreement to perform work.
void Mesicni(TRunContext& ctx, TKmenVeta& mz) {
  TVetaMPolozek& mp = ctx.MP;
  if (!ctx.SOUBEH) {
    mp.VZSOCPOJSOUBEHHASIC() = mz.i32(kmen::VZSOCPOJSOUBEHHASIC);
    mp.VZSOCPOJSOUBEHRIZIKOVEZAM() = mz.i32(kmen::VZSOCPOJSOUBEHRIZIKOVEZAM);
    mp.VZSOCPOJSOUBEHSLEVA() = mz.i32(kmen::VZSOCPOJSOUBEHSLEVA);
  }
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  const int soust = mz.u8(kmen::MZDSOUST);
  if ((soust == 0 || soust == 2 || soust == 3) && mes >= 1 && mes <= 12 &&
      ctx.PR.num(mzparam::Element(mzparam::NAHRSVATEKMESMZDA, mes)) == 0) {
    mp.SVATEKPLAC() = ctx.HODSVMESMZD;
    ctx.PD.SVATEKPLAC() = ctx.PLACENYSVATEKMESMZDA;
    ctx.KD.SVATEKPLAC() = ctx.PLACENYSVATEKMESMZDA;
  }
  ctx.PD.DNYSICKDAYS() = To16(std::int64_t{ctx.PD.DNYSICKDAYS()} * 10 + ctx.PULDNYSICKDAYS, "PD.DNYSICKDAYS");
  ctx.PD.DNYFREEDAYS() = To16(std::int64_t{ctx.PD.DNYFREEDAYS()} * 10 + ctx.PULDNYFREEDAYS, "PD.DNYFREEDAYS");

  const int slevy = mz.u8(kmen::UPLATNENISLEVY);
  if (slevy <= 3 || slevy == 7) {
    int pojisten = -1;
    if (ctx.JEPOJISTEN) pojisten = 1;
    else if (ctx.POUZESOCPOJ) pojisten = 4;
    else if (ctx.JEPOJISTENZP) pojisten = 2;
    if (pojisten > 0) {
      ctx.KD.JEPOJISTEN() = static_cast<std::int16_t>(pojisten);
      mz.set_u8(kmen::POJISTENMES, static_cast<std::uint8_t>(pojisten));
    }
  }

  const int pp = mz.u8(kmen::PRACPOMER);
  if (JeDpp(pp) && mz.u8(kmen::PRACSTAV) <= 19) {
    std::int64_t prijem = mp.PRIJEMDPP();
    for (int k = 10; k <= 93; ++k) {
      if (ctx.TAB_SOCPOJ.Is(k, 'A')) prijem += mp.M(k);
    }
    prijem += std::int64_t{mp.ZAKLDANSLUZAUTO()} + mp.ZVYSENIZAKLSP() + mp.ZDANCASTM87M89() +
              mp.ZDANCASTM94BENEFITY() + mp.ZDANCASTM98BENEFZDR();
    mp.PRIJEMDPP() = To32(prijem, "PRIJEMDPP");
  }
}

// Step 8: warnings on a company car without the fuel deduction and on
// contributions of an employee out of the headcount.
void Upozorneni(TRunContext& ctx, TKmenVeta& mz) {
  if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::RenumeraceAPrispevky && mz.u16(kmen::SLUZAUTO) != 0 && ctx.SRZ.S(32) == 0) {
    ZAPIS_INSTRUKCE(ctx, "POZOR - Zaměstnanec nemá srážku za benzin S32");
  }
  if (mz.u8(kmen::PRACSTAV) == 0) return;
  const TVetaMPolozek& mp = ctx.MP;
  struct Prispevek {
    std::int32_t castka;
    const char* text;
    const char* stitek;
  };
  const Prispevek prispevky[] = {
      {mp.PRISPZIVOTPOJ(), "POZOR - Zaměstnanec mimo evid.stav a má příspěvek na životní poj. M87",
       "Příspěvek na životní poj. M87 "},
      {mp.PRISPDPS(), "POZOR - Zaměstnanec mimo evid.stav a má příspěvek na dopl.penz.spoř. M88",
       "Přísp. na dopl.penz.spoř. M88 "},
      {mp.PRISPPPUCET(), "POZOR - Zaměstnanec mimo evid.stav a má příspěvek na penz.připoj. M89 ",
       "Příspěvek na penz.připoj. M89 "},
      {mp.DIP(), "POZOR - Zaměstnanec mimo evid.stav a má příspěvek na DIP M85 ", "Příspěvek na penz.připoj. M85 "},
      {mp.PRISPPP(), "POZOR - Zaměstnanec mimo evid.stav a má příspěvek na PP M84 ", "Příspěvek na penz.připoj. M84 "},
  };
  for (const Prispevek& p : prispevky) {
    if (p.castka > 0) ZAPIS_INSTRUKCE(ctx, p.text, p.stitek, kontroly::LS(p.castka, 6));
  }
}

// Step 10: the employee's block of MZ_VYSTU.DTA.
void BlokVystupu(TRunContext& ctx, TKmenVeta& mz) {
  constexpr std::size_t kMaxPolozek = 255;  // the header counts them in one byte
  // The most items an employee can have: the four codes, then every hour,
  // amount, deduction and day item.
  constexpr std::size_t kMoznychPolozek = 4 + 80 + 180 + 90 + 60;
  const TVetaMPolozek& mp = ctx.MP;
  // The header and its items go to the file in one write: a write of each
  // six-byte record on its own cost a seek and a pass through the file's
  // layers, for some fifty records of every employee. The items are put in
  // place behind the header as they are made.
  std::vector<std::uint8_t>& blok = ctx.output_block;
  blok.resize((kMoznychPolozek + 1) * vystu::kSize);
  std::size_t pocet = 0;
  auto pridej = [&](const TVetaVystupu& r) {
    ++pocet;
    std::memcpy(blok.data() + pocet * vystu::kSize, r.Span().data(), vystu::kSize);
  };
  pridej(TVetaVystupu::Polozka(mz.i32(kmen::UTVAR), 1, TVetaVystupu::kKod));
  pridej(TVetaVystupu::Polozka(mz.i32(kmen::STREDZUCT), 2, TVetaVystupu::kKod));
  pridej(TVetaVystupu::Polozka(mz.i32(kmen::VYKONZUCT), 3, TVetaVystupu::kKod));
  pridej(TVetaVystupu::Polozka(mz.i32(kmen::KZAM), 4, TVetaVystupu::kKod));
  // Item k is element k - 1 of its range.
  const std::span<const std::int32_t> hodiny = mp.Hs(1, 80);
  for (int k = 1; k <= 80; ++k) {
    const std::int32_t h = hodiny[static_cast<std::size_t>(k - 1)];
    if (h != 0 || k == 10 || k == 14 || k == 24 || k == 36) {
      pridej(TVetaVystupu::Polozka(h, static_cast<std::uint8_t>(k), TVetaVystupu::kHodiny));
    }
  }
  const std::span<const std::int32_t> castky = mp.Ms(1, 180);
  for (int k = 1; k <= 180; ++k) {
    const std::int32_t m = castky[static_cast<std::size_t>(k - 1)];
    if (m != 0) pridej(TVetaVystupu::Polozka(m, static_cast<std::uint8_t>(k), TVetaVystupu::kCastka));
  }
  if (!ctx.SOUBEH) {
    const std::span<const std::int32_t> srazky = ctx.SRZ.Ss(1, 90);
    for (int k = 1; k <= 90; ++k) {
      const std::int32_t s = srazky[static_cast<std::size_t>(k - 1)];
      if (s != 0) pridej(TVetaVystupu::Polozka(s, static_cast<std::uint8_t>(k), TVetaVystupu::kSrazka));
    }
  }
  const std::span<const std::int16_t> pd = ctx.PD.Ps(1, 60);
  const std::span<const std::int16_t> kd = ctx.KD.Ks(1, 60);
  for (int k = 1; k <= 60; ++k) {
    const std::int16_t p = pd[static_cast<std::size_t>(k - 1)];
    const std::int16_t d = kd[static_cast<std::size_t>(k - 1)];
    if (p != 0 || d != 0 || k == 2 || k == 9 || k == 14 || k == 23 || k == 28) {
      pridej(TVetaVystupu::Dny(p, d, static_cast<std::uint8_t>(k)));
    }
  }
  if (pocet > kMaxPolozek) {
    throw core::RangeError("Příliš mnoho výstupních položek zaměstnance (" + std::to_string(pocet) +
                           " > 255), MZ_VYSTU.DTA");
  }
  kontroly::TPeriodFile& file = Soubor(ctx.files.VYSTU, "MZ_VYSTU.DTA");
  TVetaVystupu hlavicka;
  hlavicka.set(vystu::ID_ZAM, mz.i32(kmen::ID_ZAM));
  hlavicka.set(vystu::POCPOL, static_cast<std::uint8_t>(pocet));
  const std::int32_t pozice = ctx.AKTVYSTPOS;
  std::memcpy(blok.data(), hlavicka.Span().data(), vystu::kSize);
  file.WriteRecords(pozice, std::span<const std::uint8_t>(blok).first((pocet + 1) * vystu::kSize));
  if (ctx.IDX_POS() > 0) ctx.Entry().VFPOS = pozice;
  ctx.AKTVYSTPOS = To32(std::int64_t{pozice} + 1 + static_cast<std::int64_t>(pocet), "AKTVYSTPOS");
}

// What a deviation code does to the hours worked of its day: -1 takes its
// hours off, +1 adds them, 0 leaves the day.
int VlivOdchylky(std::uint16_t kod, std::int32_t typ_sick, std::int32_t typ_free) {
  if ((kod >= 1 && kod <= 7) || (kod >= 9 && kod <= 21) || kod == 37 || kod == 38 || (kod >= 1001 && kod <= 1021) ||
      kod == 1031 || kod == 1037 || kod == 1038) {
    return -1;
  }
  if (kod == 42 || kod == 1042) return (typ_sick != 0 && typ_sick != 10) ? -1 : 0;
  if (kod == 45 || kod == 1045) return typ_free != 0 ? -1 : 0;
  if ((kod >= 1024 && kod <= 1026) || (kod >= 1028 && kod <= 1030)) return 1;
  return 0;
}

// Step 11: the attendance record of an employee with a schedule.
void Dochazka(TRunContext& ctx, TKmenVeta& mz) {
  const int kat = mz.u8(kmen::KATZPRAC);
  if (kat != kKatZprac::SRozvrhem1 && kat != kKatZprac::SRozvrhem2) return;
  const std::int32_t typ_sick = ctx.PR.num(mzparam::TYPSICKDAYS);
  const std::int32_t typ_free = ctx.PR.num(mzparam::TYPFREEDAYS);
  const int dni = kontroly::POCETDNUVOBDOBI(ctx.PR.u16(mzparam::ROKZPRAC), ctx.PR.u8(mzparam::MESZPRAC));
  TVetaDochazky& vd = ctx.VD;
  for (int d = 1; d <= dni && d <= 31; ++d) {
    const std::int16_t zapsano = vd.i16(doch::ODPRACHOD, d);
    std::int64_t hod = zapsano;
    // A slot without hours changes nothing: its code is not asked.
    for (int slot = 1; slot <= 3; ++slot) {
      const std::int16_t hodiny = vd.i16(doch::ODCHYLKA_HOD, d, slot);
      if (hodiny != 0) hod += std::int64_t{VlivOdchylky(vd.u16(doch::ODCHYLKA_KOD, d, slot), typ_sick, typ_free)} * hodiny;
    }
    if (hod < 0) hod = 0;
    // Most days have no deviation: their hours stay as they are written.
    if (hod != zapsano) vd.set(doch::ODPRACHOD, d, To16(hod, "ODPRACHOD"));
  }
  kontroly::TPeriodFile& file = Soubor(ctx.files.DOCH, "MZ_DOCH.DTA");
  file.Write(file.RecordCount(), vd.Span());
}

}  // namespace

void ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  Stavy(ctx, mz);
  Zarazeni(ctx, mz);
  Mesicni(ctx, mz);
  Upozorneni(ctx, mz);
  const int mes = ctx.PR.u8(mzparam::MESZPRAC);
  if (ctx.PD.DOVOLENA() > 0 && mes >= 1 && mes <= 12) {
    ctx.Dov().set(payrolldata::dovol::POCDNU, mes, ctx.PD.DOVOLENA());
    ctx.Dov().set(payrolldata::dovol::POCHOD, mes, To16(ctx.MP.DOVOLENA(), "POCHOD"));
    ctx.Dov().set(payrolldata::dovol::NAHRADA, mes, ctx.MP.NAHRDOVOLENA());
  }
  BlokVystupu(ctx, mz);
  Dochazka(ctx, mz);
}

}  // namespace pel::vypoc
