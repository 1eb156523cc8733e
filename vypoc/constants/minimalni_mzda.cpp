#include "vypoc/constants/minimalni_mzda.h"

#include <cmath>
#include <string>

#include "kontroly/base/U_MZPFLB.h"
#include "core/statutory/statutory_values.h"
#include "vypoc/constants/U_MZCONS.h"
#include "vypoc/context/TRunContext.h"
#include "vypoc/output/OutputWriters.h"

namespace pel::vypoc {
namespace {

constexpr std::int32_t kTydenRadku[5] = {0, 4000, 3875, 3750, 3500};

void Upozorni(TRunContext& ctx, const char* co, const std::string& hodnota) {
  if (ctx.ZPRAVAZAKONNAMINMZDA) return;
  ctx.ZPRAVAZAKONNAMINMZDA = true;
  ZAPIS_INSTRUKCE(ctx, "POZOR! V parametrech firmy chybí minimální mzda, použita zákonná", co, hodnota);
}

// The statutory hourly rate of a shorter week: the table's own where the
// law lists it, else the 40-hour rate raised in proportion up to whole hellers.
std::int32_t ZakonnaHodinova(TZpracObdobi p, std::int32_t tyden) {
  if (const auto v = core::statutory::min_hourly_wage_for_week(p.ROKZPRAC, tyden)) return *v;
  const std::int32_t t40 = ZAKMINMZDAHOD(p, 0);
  if (tyden == 4000) return t40;
  return static_cast<std::int32_t>(std::ceil(static_cast<double>(t40) * 4000.0 / tyden - 1e-9));
}

}  // namespace

int RadekTabMM(std::int32_t zakonuvazek) {
  switch (zakonuvazek) {
    case 3875: return 2;
    case 3750: return 3;
    case 3500: return 4;
    default: return 1;
  }
}

std::int32_t MinimalniMzdaMesicni(TRunContext& ctx) {
  const std::int32_t tab = ctx.PR.i16(mzparam::TABMMMES, 1);
  if (tab > 0) return tab;
  const std::int32_t zakonna = ZAKMINMZDA(ctx.Obdobi(), 0);
  Upozorni(ctx, "Zákonná min.mzda", kontroly::LS(zakonna, 6));
  return zakonna;
}

std::int32_t MinimalniMzdaHodinova(TRunContext& ctx, int radek) {
  if (radek < 1 || radek > 4) radek = 1;
  const std::int32_t tab = ctx.PR.i16(mzparam::TABMMHOD, radek, 1);
  if (tab > 0) return tab;
  const std::int32_t zakonna = ZakonnaHodinova(ctx.Obdobi(), kTydenRadku[radek]);
  Upozorni(ctx, "Zákonná min.hod.mzda", kontroly::RS(zakonna / 100.0, 7, 2));
  return zakonna;
}

}  // namespace pel::vypoc
