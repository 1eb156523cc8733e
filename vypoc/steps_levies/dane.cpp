// Tax of the month: the advance or the final withholding tax, the taxpayer's
// and the children's rebates and the child bonus.
#include <algorithm>

#include "kontroly/base/U_MZPFLB.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/kody.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_levies/levies_common.h"
#include "vypoc/steps_levies/steps_levies.h"
#include "vypoc/steps_outputs/steps_outputs.h"

namespace pel::vypoc {
namespace {

using namespace levies;
namespace sr = master::sleva_row;

// The withholding tax of a base, rounded down to whole crowns.
std::int32_t Srazkova(TZpracObdobi p, std::int32_t zaklad) {
  // The product is formed in 64 bits before the division, so a large base cannot overflow on the
  // way. At 15 percent a base of 3 333 gives 499.95 and the tax is 499.
  return Checked(std::int64_t{zaklad} * IncomeTaxRates(p).withholding_percent / 100, "srážková daň");
}

// Working amounts of one ZDANENI_MZDY call, in crowns. ZDANITELNYPRIJEM is split into
// PRIJEMZALDAN, taxed by the advance, and ZAKLSRAZDAN, taxed by withholding; ZAKLZALDAN is the
// rounded advance base. PRIJEMDPP is the agreement income of this record, ODMENYDPP that of the
// person.
struct TDanState {
  std::int32_t ZDANITELNYPRIJEM = 0;
  std::int32_t PRIJEMZALDAN = 0;
  std::int32_t ZAKLZALDAN = 0;
  std::int32_t ZAKLSRAZDAN = 0;
  std::int32_t DAN = 0;
  std::int32_t ODMENYDPP = 0;
  std::int32_t PRIJEMDPP = 0;
  bool SRAZKOVADAN = false;
};

void DANENI_SRAZKOVOU_DANI(TRunContext& ctx, TKmenVeta& mz, TDanState& d) {
  // A zero or negative base books nothing and writes no instruction.
  if (d.ZAKLSRAZDAN <= 0) return;
  TVetaMPolozek& mp = ctx.MP;
  AddMz(mz, kmen::PRIJEMSRAZDAN, d.ZAKLSRAZDAN);
  Add(mp.PRIJEMSRAZDAN(), d.ZAKLSRAZDAN, "PRIJEMSRAZDAN");
  AddMz(mz, kmen::ZAKLZVLDANE, d.ZAKLSRAZDAN);
  Add(mp.ZAKLDANZVLSAZ(), d.ZAKLSRAZDAN, "ZAKLDANZVLSAZ");
  const std::int32_t dan = Srazkova(ctx.Obdobi(), d.ZAKLSRAZDAN);
  Add(ctx.SRZ.S(26), dan, "SRZ.S[26]");
  d.SRAZKOVADAN = true;
  if (mp.ZAKLDANZVLSAZ() > 0) mz.set_u8(kmen::ZUCTSRAZDAN, 1, ctx.PR.u8(mzparam::MESZPRAC));
  ZAPIS_INSTRUKCE(ctx, "Zaměstnanec nepodepsal prohlášení k dani a platí srážkovou daň", "Příjem daněný srážkovou daní",
                  Kc(d.ZAKLSRAZDAN), "Základ srážkové daně:", Kc(d.ZAKLSRAZDAN), "Srážková daň:", Kc(dan));
}

// Books the withholding tax of agreement rewards. ZDANENI_MZDY has already added this income to
// ZAKLSRAZDANEDPP and PRIJEMSRAZDAN of the month, so only the master record, the deduction and the
// instruction are left; adding the month's fields here would count them twice.
void VYPOCET_SRAZKOVE_DANE_DPP(TRunContext& ctx, TKmenVeta& mz, TDanState& d) {
  TVetaMPolozek& mp = ctx.MP;
  AddMz(mz, kmen::PRIJEMSRAZDAN, d.ODMENYDPP);
  AddMz(mz, kmen::ZAKLZVLDANE, mp.ZAKLSRAZDANEDPP());
  const std::int32_t dan = Srazkova(ctx.Obdobi(), mp.ZAKLSRAZDANEDPP());
  Add(ctx.SRZ.S(26), dan, "SRZ.S[26]");
  mz.set_u8(kmen::ZUCTSRAZDAN, 1, ctx.PR.u8(mzparam::MESZPRAC));
  ZAPIS_INSTRUKCE(ctx, "Zaměstnanec nepodepsal prohlášení k dani a platí srážkovou daň z DPP",
                  "Příjem daněný srážkovou daní", Kc(d.ODMENYDPP), "Základ srážkové daně:", Kc(mp.ZAKLSRAZDANEDPP()),
                  "Srážková daň:", Kc(dan));
}

}  // namespace

// Takes the rebates off the tax in a fixed order: taxpayer, disability, children. Each one gets
// only what the earlier ones left, so the tax never goes below zero, and the unused part of the
// children's rebate can become the bonus. The results go out through the reference parameters,
// which are cleared first.
void SLEVY_NA_DANI(TRunContext& ctx, std::int32_t DANVYPOC, std::int32_t ZDANITPRIJEM, std::int32_t& SLEVANAPRAC,
                   std::int32_t& SLEVANAINVAL, std::int32_t& SLEVANADANIMES, std::int32_t& DANZVYHODNENIMES,
                   std::int32_t& DANPOSLEVE, std::int32_t& DANBONUS) {
  TKmenVeta mz = ctx.Mz();
  const TZpracObdobi p = ctx.Obdobi();
  const int mes = p.MESZPRAC;
  const std::uint8_t uplat = mz.u8(kmen::UPLATNENISLEVY);
  SLEVANAPRAC = SLEVANAINVAL = SLEVANADANIMES = DANZVYHODNENIMES = DANPOSLEVE = DANBONUS = 0;
  std::int32_t dan = DANVYPOC;

  // A tax of 2 000 with a rebate of 2 500 uses 2 000 of it; the other 500 is lost, not paid out.
  SLEVANAPRAC = std::min<std::int32_t>(SLEVADANPRAC(p), std::max(dan, 0));
  dan -= SLEVANAPRAC;

  const std::int32_t polovina = MINMZDADANBON(p) / 2;
  if (ctx.PR.u8(mzparam::MODIFIKACEVYPOCTU) != kModifikace::BezSlevNaInvalidituADeti && mz.u8(kmen::REZIDENT) == 0 && uplat == 1) {
    // The disability degree is stored for the month before it is read back two lines below, so the
    // write has to come first.
    if (mes >= 1 && mes <= 12) mz.set_u8(kmen::INVALIDITA, mz.u8(kmen::SLEVAINVAL), mes);
    SLEVANAINVAL =
        std::min(std::max(dan, 0), DisabilityCredit(p, mes >= 1 && mes <= 12 ? mz.u8(kmen::INVALIDITA, mes) : 0));
    dan -= SLEVANAINVAL;

    // Year and month as one number, such as 202505, so that periods compare as plain integers.
    const int ym = p.ROKZPRAC * 100 + mes;
    for (int i = 1; i <= 12; ++i) {
      if (mz.text_view(master::Member(kmen::SLEVANADETI, i, sr::RODCIS1)).empty()) continue;
      const int odrok = mz.u16(master::Member(kmen::SLEVANADETI, i, sr::ODROK));
      // A child without a starting year is not claimed yet.
      if (odrok == 0) continue;
      if (ym < odrok * 100 + mz.u8(master::Member(kmen::SLEVANADETI, i, sr::ODMES))) continue;
      const int dorok = mz.u16(master::Member(kmen::SLEVANADETI, i, sr::DOROK));
      // The last month still counts: an end of 202505 gives the rebate in May and none in June. A
      // DOROK of 0 leaves the claim open.
      if (dorok != 0 && ym > dorok * 100 + mz.u8(master::Member(kmen::SLEVANADETI, i, sr::DOMES))) continue;
      KONTROLA_VEKU_DITETE(ctx, static_cast<std::uint8_t>(i));
      // The child's order is kept as a character for each month; anything but '1' to '3' means no
      // rebate in this month.
      const char poradi = static_cast<char>(mz.u8(master::Member(kmen::SLEVANADETI, i, sr::MESVYSEDANZVYH), mes));
      if (poradi < '1' || poradi > '3') continue;
      const int ztpp = mz.u8(master::Member(kmen::SLEVANADETI, i, sr::ZTPP), mes);
      // A ZTPP of 1 doubles the child's rate, since the factor is ztpp + 1.
      Add(DANZVYHODNENIMES, std::int64_t{ztpp + 1} * SLEVADITE(p, static_cast<std::uint8_t>(poradi - '0')),
          "DANZVYHODNENIMES");
    }
    // Children counted in SLEVAVICEDETI rather than in the twelve rows each get the rate of the
    // third child.
    Add(DANZVYHODNENIMES, std::int64_t{mz.u8(kmen::SLEVAVICEDETI)} * SLEVADITE(p, 3), "DANZVYHODNENIMES");
    // The bonus starts as the full children's rebate and is cut below by the part used against
    // tax. With no tax left it stays whole.
    DANBONUS = ZDANITPRIJEM < polovina ? 0 : DANZVYHODNENIMES;
    if (dan > 0) {
      if (dan >= DANZVYHODNENIMES) {
        SLEVANADANIMES = DANZVYHODNENIMES;
        dan -= DANZVYHODNENIMES;
        DANBONUS = 0;
      } else {
        // With 1 000 of tax left and a rebate of 3 000, 1 000 is used as rebate and 2 000 becomes
        // the bonus. The test on DANBONUS keeps a bonus already refused for low income at zero.
        SLEVANADANIMES = dan;
        if (DANBONUS > 0) DANBONUS = DANZVYHODNENIMES - dan;
        dan = 0;
      }
    }
  }
  if (uplat != 7) {
    if (ZDANITPRIJEM < polovina) DANBONUS = 0;
    DANPOSLEVE = dan;
    // A bonus under 50 crowns is not paid.
    if (DANBONUS < 50) DANBONUS = 0;
  }
}

// Collects the taxable income, divides it between the advance and the withholding tax, then books
// both. A concurrent record only stores its share and leaves before the tax; the main record adds
// the SOUBEH sums from its master record and is taxed for the whole person.
void ZDANENI_MZDY(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const TZpracObdobi p = ctx.Obdobi();
  const std::uint8_t uplat = mz.u8(kmen::UPLATNENISLEVY);
  const std::uint8_t rezident = mz.u8(kmen::REZIDENT);
  TDanState d;

  // Preparation.
  Add(mp.ZVYSZAKLDAN(),
      std::int64_t{mz.u16(kmen::SLUZAUTO)} + mp.ZDANCASTM87M89() + mp.ZDANCASTM94BENEFITY() + mp.ZDANCASTM98BENEFZDR(),
      "ZVYSZAKLDAN");
  if (Dpp(mz)) {
    for (int i = 10; i <= 94; ++i) {
      const std::int32_t m = mp.M(i);
      if (m != 0 && ctx.TAB_SOCPOJ.Is(i, 'A')) Add(d.PRIJEMDPP, m, "PRIJEMDPP");
    }
    Add(d.PRIJEMDPP, mp.ZVYSZAKLDAN(), "PRIJEMDPP");
  }
  {
    TKmenRecord partner_rec{platform::ForOverwrite{}};
    int partner_pos = 0;
    // The partner record is read only when it was found; otherwise the totals come from the
    // employee's own record.
    const bool partner = ctx.SOUBEH && CtiHlavniZaznam(ctx, partner_rec, partner_pos);
    const TKmenVeta hlavni = partner ? partner_rec.f() : mz;
    d.ODMENYDPP = Checked(std::int64_t{hlavni.i32(kmen::VZDOHODYPRACE)} + hlavni.i32(kmen::DOPLDOHODYPRACE), "ODMENYDPP");
    // Without a first pass over the person's agreements the totals are still
    // empty; the record's own reward is then the person's reward.
    if (d.ODMENYDPP == 0) d.ODMENYDPP = d.PRIJEMDPP;
  }
  // The amounts of the concurrent records go in before the record's own, because later tests look
  // at the sum.
  Add(mp.ZAKLDANZVLSAZ(), mz.i32(kmen::ZAKLZVLDANSOUBEH), "ZAKLDANZVLSAZ");
  Add(mp.ZAKLSRAZDANEDPP(), mz.i32(kmen::ZAKLZVLDANDPPSOUBEH), "ZAKLSRAZDANEDPP");
  Add(mp.PRIJEMSRAZDAN(), mz.i32(kmen::PRIJEMSRAZDANSOUBEH), "PRIJEMSRAZDAN");
  // An item without an amount adds nothing.
  const std::span<const std::int32_t> polozky = mp.Ms(10, 95);
  for (int k = 10; k <= 95; ++k) {
    const std::int32_t m = polozky[static_cast<std::size_t>(k - 10)];
    // Dividends belong to the taxable set but are withheld separately below; counting them here
    // would tax them twice.
    if (m != 0 && ZdanitelnaPolozka(k) && k != kDividendy) Add(d.ZDANITELNYPRIJEM, m, "ZDANITELNYPRIJEM");
  }
  if (ctx.FMT == 1 && !ctx.SOUBEH) {
    Add(d.ZDANITELNYPRIJEM, -(std::int64_t{mp.ODSTUPNE()} + mz.i32(kmen::ODSTUPNESOUBEH)), "ZDANITELNYPRIJEM");
  }

  // Mass temporary workers: the whole income by withholding.
  if (mz.u8(kmen::KATZPRAC) == kKatZprac::HromadneBrigady) {
    if (d.ZDANITELNYPRIJEM != 0) {
      Add(mp.ZAKLDANZVLSAZ(), d.ZDANITELNYPRIJEM, "ZAKLDANZVLSAZ");
      // A negative income still corrects the base, but no negative tax is booked.
      if (d.ZDANITELNYPRIJEM > 0) Add(ctx.SRZ.S(26), Srazkova(p, d.ZDANITELNYPRIJEM), "SRZ.S[26]");
      AddMz(mz, kmen::ZAKLZVLDANE, mp.ZAKLDANZVLSAZ());
    }
    return;
  }

  // Advance or withholding.
  if (rezident <= 2) {
    // For a REZIDENT above 2 this whole split is skipped and PRIJEMZALDAN stays 0.
    Add(d.ZDANITELNYPRIJEM, mz.i32(kmen::PRIJEMZALDANSOUBEH), "ZDANITELNYPRIJEM");
    d.PRIJEMZALDAN = d.ZDANITELNYPRIJEM;
    const bool bez_prohlaseni = uplat == 0 || uplat == 5;
    const std::int32_t limit_dpp = HRANICESP_DPP_2025(p.ROKZPRAC);
    // Without a declaration, agreement income of a person below the limit leaves the advance and
    // moves to the withholding base. The limit is tested on ODMENYDPP, the person's sum, while the
    // amount moved is this record's own PRIJEMDPP.
    if (Dpp(mz) && bez_prohlaseni && d.ODMENYDPP < limit_dpp) {
      Add(d.ZDANITELNYPRIJEM, -std::int64_t{d.PRIJEMDPP}, "ZDANITELNYPRIJEM");
      Add(d.PRIJEMZALDAN, -std::int64_t{d.PRIJEMDPP}, "PRIJEMZALDAN");
      Add(mp.ZAKLSRAZDANEDPP(), d.PRIJEMDPP, "ZAKLSRAZDANEDPP");
      Add(mp.PRIJEMSRAZDAN(), d.PRIJEMDPP, "PRIJEMSRAZDAN");
    }
    if (!ctx.SOUBEH) {
      const std::int32_t hranice = HRANICESRAZDANE(p);
      // For a REZIDENT of 1 or 2 this amount counts towards the limit but does not enter the base.
      const std::int64_t odmstat = rezident == 0 ? 0 : mz.i32(kmen::ODMSTATSOUBEH);
      if (bez_prohlaseni) {
        if (d.ODMENYDPP >= limit_dpp) {
          // Once the agreements reach the limit they go to the advance, and the other income is
          // tested alone. Of 14 000 with 12 000 from agreements, the remaining 2 000 is withheld
          // if it is below hranice; otherwise all 14 000 is taxed by the advance.
          const std::int64_t zbytek = std::int64_t{d.ZDANITELNYPRIJEM} - d.ODMENYDPP;
          if (zbytek > 0 && zbytek + odmstat < hranice) {
            d.ZAKLSRAZDAN = Checked(zbytek, "ZAKLSRAZDAN");
            d.PRIJEMZALDAN = d.ODMENYDPP;
          } else {
            d.PRIJEMZALDAN = d.ZDANITELNYPRIJEM;
          }
        } else {
          if (mp.ZAKLSRAZDANEDPP() > 0) VYPOCET_SRAZKOVE_DANE_DPP(ctx, mz, d);
          const std::int64_t test = std::int64_t{d.ZDANITELNYPRIJEM} + odmstat;
          // An income exactly at hranice already belongs to the advance.
          if (test > 0 && test < hranice) {
            d.ZAKLSRAZDAN = d.ZDANITELNYPRIJEM;
            d.PRIJEMZALDAN = 0;
          } else {
            d.PRIJEMZALDAN = d.ZDANITELNYPRIJEM;
          }
        }
      } else {
        d.PRIJEMZALDAN = d.ZDANITELNYPRIJEM;
      }
    }
  }

  // Dividends and the employer's premiums of a concurrent record.
  if (!ctx.SOUBEH && mp.DIVIDENDY() != 0) {
    Add(mp.ZAKLDANZVLSAZ(), mp.DIVIDENDY(), "ZAKLDANZVLSAZ");
    Add(mp.PRIJEMSRAZDAN(), mp.DIVIDENDY(), "PRIJEMSRAZDAN");
    Add(ctx.SRZ.S(26), Srazkova(p, mp.DIVIDENDY()), "SRZ.S[26]");
  }
  if (ctx.SOUBEH) {
    // SRAZKAPOJISTNEHO has already passed the employer's premiums of a concurrent record to the
    // main record when that was found, so they must not stay here as well.
    mp.SOCPOJORG() = 0;
    mp.ZDRAVPOJORG() = 0;
  }
  Add(mp.ZDANPRIJEMZALDAN(), d.PRIJEMZALDAN, "ZDANPRIJEMZALDAN");
  if (ctx.SOUBEH) return;

  // Withholding and advance.
  DANENI_SRAZKOVOU_DANI(ctx, mz, d);
  // Up to 100 crowns the base is not rounded, and ZAKLZALDAN stays 0.
  if (d.PRIJEMZALDAN < 101) {
    mp.ZAKLDANMES() = d.PRIJEMZALDAN;
  } else {
    // Rounds up to whole hundreds: 20 101 + 99 = 20 200, so the base is 20 200, while 20 100 stays
    // as it is.
    d.ZAKLZALDAN = Checked((std::int64_t{d.PRIJEMZALDAN} + 99) / 100 * 100, "ZAKLZALDAN");
    const std::int32_t mez = MEZPROSOLIDARNIDAN(p);
    if (d.ZAKLZALDAN < mez) {
      mp.ZAKLDANMES() = d.ZAKLZALDAN;
    } else {
      // Only the part above mez goes to ZAKLDAN23; a base equal to mez puts 0 there.
      mp.ZAKLDANMES() = mez;
      mp.ZAKLDAN23() = d.ZAKLZALDAN - mez;
    }
  }
  AddMz(mz, kmen::DANZAKLAD, d.ZAKLZALDAN);
  AddMz(mz, kmen::ZDANPRIJEM, d.PRIJEMZALDAN);
  if (uplat != 7) {
    if (d.PRIJEMZALDAN > 0) {
      d.DAN = VYPOCETDANE(p, d.PRIJEMZALDAN);
      mp.VYPOCTENADAN() = d.DAN;
    }
    std::int32_t slevanaprac = 0, slevanainval = 0, slevanadanimes = 0, zvyhodneni = 0, posleve = 0, bonus = 0;
    // Other values of uplat get no rebates, and the computed tax stands as it is.
    if (uplat == 1 || uplat == 6) {
      SLEVY_NA_DANI(ctx, d.DAN, d.PRIJEMZALDAN, slevanaprac, slevanainval, slevanadanimes, zvyhodneni, posleve,
                    bonus);
      d.DAN = posleve;
    }
    mp.SLEVANAPRAC() = slevanaprac;
    mp.SLEVANAINVAL() = slevanainval;
    mp.SLEVANADETI() = slevanadanimes;
    mp.DANZVYHODNENI() = zvyhodneni;
    mp.DANBONUS() = bonus;
    mp.DANPOSLEVE() = d.DAN;
    Add(ctx.SRZ.S(23), d.DAN, "SRZ.S[23]");
  }
  if (ctx.FMT == 1 && std::int64_t{mp.ODSTUPNE()} + mz.i32(kmen::ODSTUPNESOUBEH) > 0) {
    // With FMT 1 the ODSTUPNE amounts were taken out of the taxable income above, so S(23) here is
    // the tax without them.
    mz.set_i32(kmen::DANBEZODSTUPNEHO, ctx.SRZ.S(23));
  }
}

}  // namespace pel::vypoc
