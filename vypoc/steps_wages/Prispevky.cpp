// Employer contributions booked to deductions, and the taxable part of
// benefits and contributions.
#include <algorithm>

#include "vypoc/context/TRunContext.h"
#include "vypoc/employee/EmployeeSetup.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/output/OutputWriters.h"
#include "vypoc/steps_wages/steps_wages.h"
#include "vypoc/steps_wages/wage_common.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {
namespace {

using namespace wages;
namespace sr = master::sr_row;

master::Field SrPole(int radek, const master::Field& pole) { return master::Member(kmen::SR, radek, pole); }

// A kind outside the list returns a null pointer, and the caller then writes no message at all.
const char* NenalezenaSrazka(std::uint8_t druh) {
  switch (druh) {
    case 15: return "POZOR !!! Nenalezena srážka 15 s nenulovým pořadím pro příspěvek na životní poj. M87";
    case 17: return "POZOR !!! Nenalezena srážka 17 s nenulovým pořadím pro příspěvek na DIP M85";
    case 24: return "POZOR !!! Nenalezena srážka 24 s nenulovým pořadím pro příspěvek na penz.připoj. M89";
    case 74: return "POZOR !!! Nenalezena srážka 74 s nenulovým pořadím pro příspěvek na dopl.penz.spoř. M88";
    case 75: return "POZOR !!! Nenalezena srážka 75 s nenulovým pořadím pro příspěvek na penz.poj M84";
    case 76: return "POZOR !!! Nenalezena srážka 76 s nenulovým pořadím pro příspěvek na poj.DP M99";
    default: return nullptr;
  }
}

// One contribution of the family that the month's inputs attach to deductions.
struct TPrispevek {
  int kod;                        // the input item code
  std::uint8_t srazka;            // the deduction kind that transfers it
  // A pointer to the accessor, not to a value: the item is reached through the record of the
  // current run and can be changed through the returned reference.
  std::int32_t& (TVetaMPolozek::*polozka)();
  // Raised when the month has an input of this kind; while it is down, the walk over the inputs is
  // skipped for the entry.
  bool TWorkScalars::*priznak;
  const char* zaporny;            // before the order
  const char* popis_s_poradim;
  const char* popis_bez_poradi;
  const char* prirazen;
  const char* nenalezen;
};

// One entry for each contribution, so that a single loop can serve all of them. The item code is
// the wage item plus 100: 187 belongs to item 87 and 199 to item 99.
const TPrispevek kPrispevky[] = {
    {187, 15, &TVetaMPolozek::PRISPZIVOTPOJ, &TWorkScalars::ZIVPRISP87MES,
     "Příspěvek na životní poj. M87 u srážky 15 s pořadím ", "Příspěvek na životní poj. M87 ",
     "Příspěvek na životní poj. M87 ",
     "Příspěvek na živ.poj. M87 z měsíčních vstupů byl přiřazen srážce 15 s pořadím ",
     "POZOR !!! Nenalezena srážka 15 s nenulovym pořadím pro příspěvek na životní poj. M87"},
    {188, 74, &TVetaMPolozek::PRISPDPS, &TWorkScalars::PRISP88MES,
     "Příspěvek na dopl.penz.spoř. M88 u srážky 74 s pořadím ", "Přísp. na dopl.penz.spoř. M88",
     "Přísp. na dopl.penz.spoř. M88",
     "Příspěvek na dopl.penz.spoř. M88 z měs. vstupů byl přiřazen srážce 74 s pořadím ",
     "POZOR !!! Nenalezena srážka 74 s nenulovym pořadím pro příspěvek na dopl.penz.spoř. M88"},
    {189, 24, &TVetaMPolozek::PRISPPPUCET, &TWorkScalars::PRISP89MES,
     "Příspěvek na penz.připoj. M89 u srážky 24 s pořadím ", "Příspěvek na penz.připoj. M89 ",
     "Příspěvek na penz.připoj. M89",
     "Příspěvek na penz.připoj. M89 z měs. vstupů byl přiřazen srážce 24 s pořadím ",
     "POZOR !!! Nenalezena srážka 24 s nenulovym pořadím pro příspěvek na penz.připoj. M89"},
    {185, 17, &TVetaMPolozek::DIP, &TWorkScalars::PRISP85MES, "Příspěvek na DIP M85 u srážky 17 s pořadím ",
     "Příspěvek na DIP M85 ", "Příspěvek na DIP M85",
     "Příspěvek na DIP M85 z měs. vstupů byl přiřazen srážce 17 s pořadím ",
     "POZOR !!! Nenalezena srážka 17 s nenulovym pořadím pro příspěvek na DIP M85"},
    {184, 75, &TVetaMPolozek::PRISPPP, &TWorkScalars::PRISP84MES, "Příspěvek na PP M84 u srážky 75 s pořadím ",
     "Příspěvek na PP M84 ", "Příspěvek na PP M84",
     "Příspěvek na PP M84 z měs. vstupů byl přiřazen srážce 75 s pořadím ",
     "POZOR !!! Nenalezena srážka 75 s nenulovym pořadím pro příspěvek na PP M84"},
    {199, 76, &TVetaMPolozek::PRISPPDP, &TWorkScalars::PRISP99MES, "Příspěvek na PDP M99 u srážky 76 s pořadím ",
     "Příspěvek na PDP M99 ", "Příspěvek na PDP M99",
     "Příspěvek na PDP M99 z měs. vstupů byl přiřazen srážce 76 s pořadím ",
     "POZOR !!! Nenalezena srážka 76 s nenulovym pořadím pro příspěvek na PDP M99"},
};

// The monthly inputs of the family into the deductions that transfer them.
void PriradPrispevkyZMesicnichVstupu(TRunContext& ctx) {
  kontroly::TKmenVeta mz = ctx.Mz();
  // The item variables are the driver's; this walk must leave them as it found them.
  const TItemVars ulozene = static_cast<const TItemVars&>(ctx);
  for (const TPrispevek& p : kPrispevky) {
    if (!(ctx.*p.priznak)) continue;
    for (int k = 1; k <= ctx.POCET_POLOZEK(); ++k) {
      // The index has to be set before the call, which loads the item's code, amount and period
      // into the variables read below.
      ctx.K = static_cast<std::uint8_t>(k);
      PRESUN_MESICNICH_VSTUPU_DO_PRACOVNICH_PROMENNYCH(ctx);
      if (ctx.KODODCH != p.kod) continue;
      int obdobi = ctx.OBDOBI;
      // Values from 100 up carry the order in their last two digits: 103 means order 3. A result
      // of 0 means that no order was given.
      if (obdobi >= 100) obdobi -= 100;
      bool nalezena = false;
      // A negative balance cannot stay on a deduction, so the shortfall is returned to the wage
      // item. A balance of 200 with an input of -500 makes -300: the item grows by 300 and the
      // balance is set to 0.
      auto zaporny = [&](int radek, std::int64_t soucet, const char* popis) {
        ZAPIS_INSTRUKCE(ctx, std::string(p.zaporny) + Cislo(mz.u8(SrPole(radek, sr::PORADI)), 2) + " je záporný",
                        popis, Cislo(To32(soucet), 0), "Bude vynulován", "");
        Add((ctx.MP.*p.polozka)(), -soucet);
        mz.set_i32(SrPole(radek, sr::ZUSTATEK), 0);
      };
      for (int i = 0; i <= 49; ++i) {
        if (mz.u8(SrPole(i, sr::DRUH)) != p.srazka) continue;
        const int poradi = mz.u8(SrPole(i, sr::PORADI));
        const std::int64_t soucet = std::int64_t{mz.i32(SrPole(i, sr::ZUSTATEK))} + ctx.KCODCH;
        if (obdobi > 0) {
          // With an order given, only deductions of that kind and order take the amount. The
          // search does not stop at the first one, and KCODCH is left as it is.
          if (poradi != obdobi) continue;
          nalezena = true;
          if (soucet >= 0) mz.set_i32(SrPole(i, sr::ZUSTATEK), To32(soucet));
          else zaporny(i, soucet, p.popis_s_poradim);
        } else {
          // Without an order, the first deduction with a nonzero order takes the amount. KCODCH is
          // zeroed afterwards, and this test then turns the remaining rows away.
          if (poradi == 0 || ctx.KCODCH == 0) continue;
          nalezena = true;
          if (soucet >= 0) {
            mz.set_i32(SrPole(i, sr::ZUSTATEK), To32(soucet));
            ZAPIS_INSTRUKCE(ctx, std::string(p.prirazen) + Cislo(poradi, 2));
          } else {
            zaporny(i, soucet, p.popis_bez_poradi);
          }
          // An input without an order belongs to one deduction only.
          ctx.KCODCH = 0;
        }
      }
      if (!nalezena) ZAPIS_INSTRUKCE(ctx, p.nenalezen);
    }
  }
  static_cast<TItemVars&>(ctx) = ulozene;
}

// The two bonus slots of the master record that may name the employer's
// contributions 88 and 89: item, rate type, rate and the flag of a
// contribution counted from 2024.
struct TSlotPrispevku {
  const master::Field& kod;
  const master::Field& typ;
  const master::Field& sazba;
  const master::Field& od2024;
};
const TSlotPrispevku kSlotyPrispevku[] = {
    {kmen::PREMCASKOD, kmen::PREMCASTYPSAZ, kmen::PREMCASSAZBA, kmen::PP20COD2024},
    {kmen::PREMCASKODII, kmen::PREMCASTYPSAZII, kmen::PREMCASSAZBAII, kmen::PP21COD2024}};

// The taxable part of a benefit against its yearly limit.
std::int32_t ZdanitelnaCast(TRunContext& ctx, std::int32_t mesic, std::int32_t rok, std::int32_t hranice,
                            const std::string& zprava, const char* popis) {
  std::int64_t zdanit = 0;
  // rok is the total before this month. With a limit of 20000 and 18000 so far, a benefit of 5000
  // is taxed on 3000; with 21000 so far it is taxed whole.
  if (mesic > 0) {
    const std::int64_t celkem = std::int64_t{rok} + mesic;
    if (rok >= hranice) zdanit = mesic;
    else if (celkem >= hranice) zdanit = celkem - hranice;
    // Reaching the limit exactly also writes the message, with a taxed part of 0.
    if (celkem >= hranice) {
      ZAPIS_INSTRUKCE(ctx, zprava + Cislo(hranice, 6) + " Kč", popis, Cislo(To32(celkem), 0), "Zdaněná část",
                      Cislo(To32(zdanit), 0));
    }
  } else if (mesic < 0 && rok >= hranice) {
    // A refund takes back tax only on what was above the limit. At 21000 against 20000, a refund
    // of 3000 gives -1000, while one of 500 gives -500.
    const std::int64_t prebytek = std::int64_t{rok} - hranice;
    zdanit = -std::int64_t{mesic} > prebytek ? -prebytek : mesic;
  }
  return To32(zdanit);
}

}  // namespace

// Books a contribution to a deduction of the given kind: first to an empty one, else on top of the
// last in order, else with a message. Deductions of order 0 are passed over in both searches.
void ZAPISPRISPEVEKDOZUSTATKUSRAZKY(TRunContext& ctx, std::uint8_t druh, std::int32_t castka) {
  kontroly::TKmenVeta mz = ctx.Mz();
  for (int poradi = 1; poradi <= 49; ++poradi) {
    // The order is the outer loop, so the lowest order with a zero balance wins even if it stands
    // further down the table.
    for (int i = 0; i <= 49; ++i) {
      if (mz.u8(SrPole(i, sr::DRUH)) == druh && mz.u8(SrPole(i, sr::PORADI)) == poradi &&
          mz.i32(SrPole(i, sr::ZUSTATEK)) == 0) {
        mz.set_i32(SrPole(i, sr::ZUSTATEK), castka);
        return;
      }
    }
  }
  // No empty deduction was left, so the highest order takes the amount in addition to its balance.
  // With orders 1 and 2 both filled it goes to 2; of equal orders the first row is kept.
  int nejvyssi = -1;
  for (int i = 0; i <= 49; ++i) {
    if (mz.u8(SrPole(i, sr::DRUH)) != druh) continue;
    const int poradi = mz.u8(SrPole(i, sr::PORADI));
    if (poradi != 0 && (nejvyssi < 0 || poradi > mz.u8(SrPole(nejvyssi, sr::PORADI)))) nejvyssi = i;
  }
  if (nejvyssi >= 0) {
    const master::Field zustatek = SrPole(nejvyssi, sr::ZUSTATEK);
    mz.set_i32(zustatek, To32(std::int64_t{mz.i32(zustatek)} + castka));
    return;
  }
  if (const char* zprava = NenalezenaSrazka(druh)) ZAPIS_INSTRUKCE(ctx, zprava);
}

void PRISPEVEK88_89_ZOVARID(TRunContext& ctx) {
  // Variant 64 gives the contributions by the monthly-bonus rate types of
  // the two bonus slots that name items 88 and 89.
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  std::int64_t zaklad = MesicniMzda(mz.u8(kmen::MZDSOUST))
                            ? std::int64_t{mp.MESMZD()} + mp.ZAKLMZDPRESC()
                            : std::int64_t{mp.CASMZD()} + mp.UKOLMZD() + mp.ZAKLMZDPRESC();
  for (const TSlotPrispevku& s : kSlotyPrispevku) {
    const std::uint8_t kod = mz.u8(s.kod);
    // Other codes in these slots are ordinary bonuses, which PREMIE_MESICNI books; it leaves out
    // 88 and 89 for the same reason.
    if (kod != 88 && kod != 89) continue;
    const std::int32_t sazba = mz.i32(s.sazba);
    std::int32_t castka = 0;
    switch (mz.u8(s.typ)) {
      case 0: castka = HodinySazba(mp.HODCELKEM(), sazba); break;
      case 1: castka = R(static_cast<double>(zaklad) / 100.0 * sazba / 10.0); break;
      // A zero fund gives 0 without a message here, unlike the same rate type in PremieMesicni.
      case 2: castka = mp.ZFPDPLNY() > 0 ? R(static_cast<double>(sazba) / mp.ZFPDPLNY() * mp.HODSMENA()) : 0; break;
      case 3: castka = sazba; break;
      default: break;
    }
    Add(mp.M(kod), castka);
    ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, kod == 88 ? 74 : 24, castka);
    // Only item 88 has a sum for the rules from 2024; a flag set in a slot that names 89 has no
    // effect.
    if (kod == 88 && mz.u8(s.od2024) != 0) Add(ctx.M88OD2024, castka);
  }
}

// Counts the contributions as a share of the month's insured income, so the items in that income
// must be complete by now. Only rate type 1 gives an amount; the other types book 0.
void PRISPEVEK88_89_PROCENTEM(TRunContext& ctx) {
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  // The income is taken once, before either contribution is booked: the
  // second contribution must not be counted from the first.
  std::int64_t prijem = 0;
  for (int k = 10; k <= 94; ++k) {
    if (ctx.TAB_SOCPOJ.Is(k, 'A')) prijem += mp.M(k);
  }
  for (const TSlotPrispevku& s : kSlotyPrispevku) {
    const std::uint8_t kod = mz.u8(s.kod);
    if (kod != 88 && kod != 89) continue;
    // The rate is in tenths of a percent: an income of 30000 with rate 30 gives 900.
    const std::int32_t castka =
        mz.u8(s.typ) == 1 ? R(static_cast<double>(prijem) / 100.0 * mz.i32(s.sazba) / 10.0) : 0;
    ZAPISPRISPEVEKDOZUSTATKUSRAZKY(ctx, kod == 88 ? 74 : 24, castka);
    if (kod == 88 && mz.u8(s.od2024) != 0) Add(ctx.M88OD2024, castka);
    Add(mp.M(kod), castka);
  }
}

void ZDANITELNA_CAST_BENEFITU(TRunContext& ctx) {
  if (Modifikace(ctx, kModifikace::RenumeraceAPrispevky) || Modifikace(ctx, kModifikace::BezZdanitelnychBenefitu)) return;
  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::int32_t prumerna = PRUMERNAMZDA(ctx.Obdobi());
  // General benefits are measured against half of the average wage and health benefits against the
  // whole of it, with a separate yearly total for each, so one does not use up the limit of the
  // other.
  mp.ZDANCASTM94BENEFITY() =
      ZdanitelnaCast(ctx, mp.BENEFITY(), mz.i32(kmen::BENEFITY), prumerna / 2,
                     "POZOR!!! Úhrn vyplacených benefitů přesáhl hranici poloviny průměrné mzdy", "Úhrn vypl.benefitů");
  mp.ZDANCASTM98BENEFZDR() =
      ZdanitelnaCast(ctx, mp.BENEFITYZDR(), mz.i32(kmen::BENEFITYZDRAV), prumerna,
                     "POZOR!!! Úhrn vyplacených zdrav.benefitů přesáhl hranici průměrné mzdy", "Úhrn vypl.zdr.benefitů");
}

void ZDANITELNA_CAST_PRISPEVKU(TRunContext& ctx) {
  // Has to run first: a negative balance found there changes the contribution items that are
  // summed below.
  PriradPrispevkyZMesicnichVstupu(ctx);

  kontroly::TKmenVeta mz = ctx.Mz();
  TVetaMPolozek& mp = ctx.MP;
  const std::int32_t limit = NEZDZIVPENSPOJ(ctx.Obdobi());
  const std::int32_t rok = mz.i32(kmen::PRISPZIVPOJ);
  // What the earlier months of the year left of the limit; a year already over it leaves 0, so
  // nothing more becomes tax-free.
  std::int64_t zbyva = rok >= limit ? 0 : std::int64_t{limit} - rok;

  const std::int64_t celkem = std::int64_t{mp.PRISPPP()} + mp.DIP() + mp.PRISPZIVOTPOJ() + mp.PRISPDPS() +
                              mp.PRISPPPUCET() + mp.PRISPPDP();
  if (celkem > 0) {
    // The 30000 only triggers a message. The taxed part below follows the statutory limit whatever
    // happens here.
    if (Modifikace(ctx, kModifikace::RenumeraceAPrispevky) && mz.i32(kmen::PROFESE) != 10 && celkem + rok > 30000) {
      ZAPIS_INSTRUKCE(ctx, "POZOR!!! Příspěvky na životní a pensijní poj. přesáhly hranici" + Cislo(30000, 6) + " Kč");
    }
    // With a limit of 50000 and 48000 used, contributions of 5000 are taxed on 3000. When the
    // limit is not exceeded, the field is not written.
    if (rok >= limit) mp.ZDANCASTM87M89() = To32(celkem);
    else if (celkem + rok > limit) mp.ZDANCASTM87M89() = To32(celkem + rok - limit);
  } else if (celkem < 0 && rok >= limit) {
    // Refunds reverse tax only down to the limit: at 52000 against 50000, a total of -5000 gives
    // -2000.
    const std::int64_t prebytek = std::int64_t{rok} - limit;
    mp.ZDANCASTM87M89() = To32(-celkem > prebytek ? -prebytek : celkem);
  }

  // The limit left is spent on the contributions in a fixed order; the
  // part of a contribution that goes to a product of the rules from 2024 is
  // also counted into the year's field of that product.
  struct TCerpani {
    std::int32_t prispevek;
    std::int32_t& nedan;
    const master::Field* rocni;  // grows by the part from 2024, or by the whole tax-free part
    std::int32_t od2024;
    bool cely;                   // the year's field takes the whole tax-free part
  };
  // The order of the rows is the order in which the limit is spent, so moving a row changes which
  // contribution is still tax-free. The amounts are copied here, while nedan refers to the record
  // and receives the result.
  TCerpani poradi[] = {
      {mp.PRISPPPUCET(), mp.NEDANM89(), nullptr, 0, false},
      {mp.PRISPDPS(), mp.NEDANM88(), &kmen::NEDANPRISPDPSPOR, ctx.M88OD2024, false},
      {mp.PRISPPP(), mp.NEDANM84(), &kmen::NEDANPRISPPPOJ, ctx.M84OD2024, false},
      {mp.PRISPZIVOTPOJ(), mp.NEDANM87(), &kmen::NEDANPRISPZIVPOJ, 0, true},
      {mp.DIP(), mp.NEDANM85(), &kmen::NEDANPRISPDIP, ctx.M85OD2024, false},
      {mp.PRISPPDP(), mp.NEDANM139(), &kmen::NEDANPRISPPDP, 0, true},
  };
  for (TCerpani& c : poradi) {
    // Once the limit is used up, the remaining rows are left alone. A negative contribution does
    // pass, and subtracting it below gives room back to the rows after it.
    if (zbyva <= 0 || c.prispevek == 0) continue;
    std::int64_t do_roku = 0;
    if (c.prispevek <= zbyva) {
      c.nedan = c.prispevek;
      zbyva -= c.prispevek;
      do_roku = c.cely ? c.prispevek : c.od2024;
    } else {
      c.nedan = To32(zbyva);
      // The older part of a contribution uses the limit first. With 3000 left, a contribution of
      // 5000 of which 4000 is from 2024 has 1000 older, so 2000 goes to the year's field. The
      // clamp keeps the result between 0 and the part from 2024.
      do_roku = c.cely ? zbyva : std::clamp<std::int64_t>(zbyva - (std::int64_t{c.prispevek} - c.od2024), 0, c.od2024);
      zbyva = 0;
    }
    // The item kept under the older rules alone has no yearly field and is skipped.
    if (c.rocni != nullptr && do_roku != 0) AddMz(ctx, *c.rocni, do_roku);
  }
}

}  // namespace pel::vypoc
