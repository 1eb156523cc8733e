// What the quarter's end leaves for the next quarter: the average hourly
// earnings the compensations are paid from, and the weekly working time of
// the quarter (an employment's weekly hours weighted by calendar days, or
// an agreement's hours spread over the weeks it could work).
#include "kontroly/base/U_MZPFLB.h"
#include "records/calendar/RocKal.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/context/checked_math.h"
#include "vypoc/steps_outputs/outputs_common.h"
#include "vypoc/steps_outputs/steps_outputs.h"
#include "vypoc/context/zarucena_mzda.h"
#include "vypoc/context/kody.h"

namespace pel::vypoc {

using namespace outputs;

namespace {

// The guarantee group of a tariff class; classes above 16 have none.
// An hourly rate (hundredths of a crown) for the statutory weekly hours of
// the employee, rounded up to whole tens of hellers.  A zero statutory week
// of a damaged record gives 0 and the instruction, so nothing is raised.
std::int32_t SazbaProUvazek(TRunContext& ctx, std::int32_t sazba, std::int32_t zakon) {
  if (zakon == 0) {
    (void)divide_or_zero(ctx, 4000.0, zakon, "zákonný týdenní úvazek");
    return 0;
  }
  return SazbaProZakonnyUvazek(sazba, zakon);
}

int DnyMesice(const TRunContext& ctx, int rok, int mes) {
  if (ctx.RKAL) return ctx.RKAL->DaysInMonth(mes);
  return kontroly::POCETDNUVOBDOBI(rok, mes);
}

// The months of the quarter the employee belonged to it: from its first
// month, or from the start of an employment begun this year within it, to
// the processed month; with the day the first of them is counted from.
struct MesiceCtvrtleti {
  int od = 0;
  int do_ = 0;
  int den_od = 1;
};

MesiceCtvrtleti Ctvrtleti(TRunContext& ctx) {
  const TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  MesiceCtvrtleti q;
  q.do_ = ctx.PR.u8(mzparam::MESZPRAC);
  q.od = q.do_ - 2;
  const int nastup_m = mz.u8(kmen::NASTUPM);
  if (mz.u16(kmen::NASTUPR) == rok && nastup_m >= q.od && nastup_m <= 12) {
    q.od = nastup_m;
    q.den_od = std::max(1, static_cast<int>(mz.u8(kmen::NASTUPD)));
  }
  return q;
}

}  // namespace

std::int32_t PRUMER_ZP(TRunContext& ctx) {
  TKmenVeta mz = ctx.Mz();
  const std::int32_t hodiny = mz.i32(kmen::HODCTVRTLETI);
  // A quarter without worked hours (a long sickness, unpaid leave) has no
  // average of its own; the compensations then use the one they have.
  if (hodiny <= 0) return 0;
  const std::int32_t fond = mz.i32(kmen::FONDPD_Q);
  const std::int32_t podil_iq = mz.i32(kmen::HRUBAMZDAIQ);
  // Bonuses paid for longer periods count by the share of the quarter's
  // fund the employee worked.
  const std::int64_t vydelek =
      std::int64_t{mz.i32(kmen::HRUBAMZDACTVRTLETI)} +
      (fond > 0 ? R(static_cast<double>(podil_iq) / fond * hodiny) : std::int64_t{podil_iq});
  std::int32_t prumer = R(static_cast<double>(vydelek) / hodiny * 100.0 * 100.0);
  if (prumer <= 0) return prumer;

  const std::int32_t zakon = mz.i16(kmen::ZAKONUVAZEK);
  prumer = std::max(prumer, SazbaProUvazek(ctx, ZAKMINMZDAHOD(ctx.Obdobi(), mz.u8(kmen::DUCHODCE)), zakon));

  const int typorg = ctx.PR.u8(mzparam::TYPORGANIZACE);
  const int pp = mz.u8(kmen::PRACPOMER);
  const int spec = mz.u8(kmen::SPECPRACPOM);
  const int g = SkupinaZarucenaMzdy(mz.u8(kmen::TARIFTRIDA));
  if (typorg >= 1 && typorg <= 3 && g != 0 && (ZakladniPomer(pp, spec))) {
    prumer = std::max(prumer, SazbaProUvazek(ctx, ctx.TABZARMZD(g).SAZBA_HOD, zakon));
  }
  return prumer;
}

std::int32_t VYPOCETTPD_Q(TRunContext& ctx) {
  const TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const MesiceCtvrtleti q = Ctvrtleti(ctx);
  if (q.od < 1 || q.do_ > 12) return 0;
  if (q.od <= q.do_) {
    bool stejne = true;
    for (int m = q.od + 1; m <= q.do_; ++m) {
      if (mz.i16(kmen::TYDENUVAZVMES, m) != mz.i16(kmen::TYDENUVAZVMES, q.od)) stejne = false;
    }
    if (stejne) return mz.i16(kmen::TYDENUVAZVMES, q.od) * 10;
  }
  std::int64_t dny = 0;
  std::int64_t vazene = 0;
  for (int m = q.od; m <= q.do_; ++m) {
    int d = DnyMesice(ctx, rok, m);
    if (m == q.od) d = std::max(0, d - q.den_od + 1);
    dny += d;
    vazene += std::int64_t{d} * mz.i16(kmen::TYDENUVAZVMES, m) * 10;
  }
  return kontroly::RoundUp(divide_or_zero(ctx, static_cast<double>(vazene), static_cast<double>(dny), "dny čtvrtletí"));
}

std::int32_t VYPOCETTYDENNIHOUVAZKUDPC(TRunContext& ctx) {
  const TKmenVeta mz = ctx.Mz();
  const int rok = ctx.PR.u16(mzparam::ROKZPRAC);
  const MesiceCtvrtleti q = Ctvrtleti(ctx);
  if (q.od < 1 || q.do_ > 12 || q.od > q.do_) return 0;
  const int dny = kontroly::DNY_OD_DO(rok, q.od, q.den_od, rok, q.do_, DnyMesice(ctx, rok, q.do_));
  if (dny <= 0) return 0;
  return kontroly::RoundUp(mz.i32(kmen::HODCTVRTLETI) * 10.0 / (dny / 7.0));
}

}  // namespace pel::vypoc
