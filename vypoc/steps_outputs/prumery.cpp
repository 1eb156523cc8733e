// The bases of the average earnings: the month's wages and hours into the
// running quarter, bonuses paid for longer periods spread over the quarters,
// the sickness-benefit base of the month, and the gross-wage records of an
// employee computed without a schedule.
#include "kontroly/files/PeriodFiles.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_outputs/outputs_common.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

using namespace outputs;

namespace {

bool DoPrumeru(const TRunContext& ctx, int item) {
  return item >= 10 && item <= 96 && ctx.TAB_PRUMZP.Is(item, 'A');
}

// The wage items of the gross-wage records that count into the quarter's
// earnings for the average.
bool PolozkaHrubychMezdDoPrumeru(int k) {
  return (k >= 30 && k <= 40) || (k >= 43 && k <= 61) || k == 63 || k == 64 || (k >= 67 && k <= 70) ||
         (k >= 74 && k <= 76) || k == 79 || (k >= 90 && k <= 93);
}

// The sickness-benefit average is kept for the insured kinds of employment.
bool MaVymerovaciZakladNP(const TKmenVeta& mz) {
  const int pp = mz.u8(kmen::PRACPOMER);
  if ((pp >= 0 && pp <= 3) || pp == 5 || pp == kPracPomer::Jednatel || pp == kPracPomer::ClenOrganu ||
      pp == kPracPomer::DppZemedelska) {
    return true;
  }
  if (pp == kPracPomer::StatutarniOrgan) return mz.u8(kmen::SPECPRACPOM) != 6;
  if (pp == kPracPomer::Pronajem) return mz.u8(kmen::SRAZITPOJISTNESOC) != 0;
  return false;
}

}  // namespace

void NAPOCETPRUMERUZPDLEOBDOBI(TRunContext& ctx, std::uint8_t polozka, std::uint8_t obdobi, std::int32_t castka) {
  TKmenVeta mz = ctx.Mz();
  if (mz.u8(kmen::PRACSTAV) >= 20 || !DoPrumeru(ctx, polozka)) return;
  switch (obdobi) {
    case 0: case 1: case 3: case 50: case 53:
      AddMz(mz, kmen::HRUBAMZDACTVRTLETI, castka);
      break;
    case 6: case 56: {
      const std::int32_t h = R(castka / 2.0);
      Add(ctx.NAPOCET1Q, h, "NAPOCET1Q");
      Add(ctx.NAPOCET2Q, std::int64_t{castka} - h, "NAPOCET2Q");
      break;
    }
    case 9: case 59: {
      const std::int32_t t = R(castka / 3.0);
      Add(ctx.NAPOCET1Q, t, "NAPOCET1Q");
      Add(ctx.NAPOCET2Q, t, "NAPOCET2Q");
      Add(ctx.NAPOCET3Q, std::int64_t{castka} - 2 * std::int64_t{t}, "NAPOCET3Q");
      break;
    }
    case 12: case 62: {
      const std::int32_t f = R(castka / 4.0);
      Add(ctx.NAPOCET1Q, f, "NAPOCET1Q");
      Add(ctx.NAPOCET2Q, f, "NAPOCET2Q");
      Add(ctx.NAPOCET3Q, f, "NAPOCET3Q");
      Add(ctx.NAPOCET4Q, std::int64_t{castka} - 3 * std::int64_t{f}, "NAPOCET4Q");
      break;
    }
    default:
      break;
  }
}

void MZDOVE_POLOZKY_MIMO_PRAC_STAV(TRunContext& ctx) {
  if (ctx.IDX_POS() <= 0 || !ctx.files.DAZUD) return;
  const std::int32_t pozice = ctx.Entry().HFPOS;
  if (pozice == 0) return;
  kontroly::TVetaHrubychMezd hlavicka;
  if (!ctx.files.DAZUD->TryReadRecord(pozice, hlavicka)) return;
  const int pocet = hlavicka.u16(payrolldata::dazud::POCETVET);
  if (pocet >= 256) return;
  TKmenVeta mz = ctx.Mz();
  const bool modif29 = ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) == kModifikace::PremieDoPrumeruPoObdobich;
  for (int i = 1; i <= pocet; ++i) {
    kontroly::TVetaHrubychMezd d;
    // A block shorter than its header says is a damaged file: the run stops
    // with the file's name rather than compute without the wages.
    ctx.files.DAZUD->ReadRecord(pozice + i, d);
    const int k = d.u8(payrolldata::dazud::DRUHMZDY);
    if (k == 0 || k > 180) break;
    const std::int32_t kc = d.i32(payrolldata::dazud::KCS);
    Add(ctx.MP.M(k), kc, "mzdová položka");
    if (PolozkaHrubychMezdDoPrumeru(k) && DoPrumeru(ctx, k)) {
      if (modif29 && (k == 32 || k == 33 || k == 35)) {
        NAPOCETPRUMERUZPDLEOBDOBI(ctx, static_cast<std::uint8_t>(k), k == 32 ? 6 : k == 33 ? 9 : 12, kc);
      } else {
        AddMz(mz, kmen::HRUBAMZDACTVRTLETI, kc);
      }
    }
    if (k == 41 || k == 42) NAPOCETPRUMERUZPDLEOBDOBI(ctx, static_cast<std::uint8_t>(k), 12, kc);
  }
}

void NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  for (int k = 10; k <= 29; ++k) {
    if (DoPrumeru(ctx, k)) AddMz(mz, kmen::HRUBAMZDACTVRTLETI, mp.M(k));
  }
  AddMz(mz, kmen::HRUBAMZDAIQ, ctx.NAPOCET1Q);
  AddMz(mz, kmen::HRUBAMZDAIIQ, ctx.NAPOCET2Q);
  AddMz(mz, kmen::HRUBAMZDAIIIQ, ctx.NAPOCET3Q);
  AddMz(mz, kmen::HRUBAMZDAIVQ, ctx.NAPOCET4Q);
  AddMz(mz, kmen::DNYCTVRTLETI, ctx.PD.POCETODPRDNU());
  AddMz(mz, kmen::HODCTVRTLETI, mp.HODCELKEM());

  if (MaVymerovaciZakladNP(mz)) {
    mz.set_i32(kmen::VYMZAKLNP, To32(std::int64_t{mz.i32(kmen::VYMZAKLNEPCIN)} + mp.ZAKLSPSKUTECNY()), 13);
    std::int64_t vyloucene = ctx.KD.VYLOUCENEDNY();
    for (int k : {1, 2, 3, 4, 5, 6, 14, 16, 17, 19, 20, 21}) vyloucene += ctx.KD.K(k);
    vyloucene -= std::int64_t{ctx.VOLNOPREDVSTUPEM} + ctx.DNYPNNEVYLOUCENE;
    ctx.KD.VYLOUCENEDNY() = To16(vyloucene, "KD.VYLOUCENEDNY");
    // The calendar days of the month that count for the sickness-benefit
    // average; a count outside the byte ends the run as any overflow does.
    mz.set_num(kmen::KDNYPRUMNP,
              To32(std::int64_t{mz.u8(kmen::KDNYPRUMNP, 13)} + ctx.KD.ZFPDSKUTECNY() - ctx.KD.VYLOUCENEDNY() -
                   ctx.KD.KDPREDVSTUPEM()),
              13);
  }

  const int pp = mz.u8(kmen::PRACPOMER);
  if (JeDpp(pp)) {
    for (int k = 10; k <= 16; ++k) {
      Add(mp.ODMDOHPRACE(), mp.M(k), "ODMDOHPRACE");
      mp.M(k) = 0;
    }
    if (mp.HODCELKEM() > 0 && mp.ODMDOHPRACE() == 0) {
      ZAPIS_INSTRUKCE(ctx,
                      "POZOR - Zaměstnanec na DPP má odpracované hodiny a nemá odměnu,zadejte sazbu na 12a nebo "
                      "měsíční položku M61");
    }
  }
  if (pp == kPracPomer::Dpc) {
    const int kat = mz.u8(kmen::KATZPRAC);
    if (kat == kKatZprac::SRozvrhem1 || kat == kKatZprac::BezRozvrhu4) {
      Add(mp.ODMDOHCINN(), std::int64_t{mp.MESMZD()} + mp.CASMZD() + mp.UKOLMZD(), "ODMDOHCINN");
      mp.MESMZD() = 0;
      mp.CASMZD() = 0;
      mp.UKOLMZD() = 0;
    }
    if (mp.HODCELKEM() > 0 && mp.ODMDOHCINN() == 0) {
      ZAPIS_INSTRUKCE(ctx,
                      "POZOR - Zaměstnanec na DPČ má odpracované hodiny a nemá odměnu,zadejte sazbu na 12a nebo "
                      "měsíční položku M60");
    }
  }
}

}  // namespace pel::vypoc
