#include "vypoc/context/checked_math.h"

#include "core/text/S_NUM.h"
#include "vypoc/output/OutputWriters.h"

namespace pel::vypoc {

void throw_range_error(const std::string& text) { throw core::RangeError(text); }

double divide_or_zero(TRunContext& ctx, double a, double b, std::string_view co) {
  if (b != 0.0) return a / b;
  ZAPIS_INSTRUKCE(ctx, "POZOR! Nulový dělitel (" + std::string(co) + ") - výsledek je 0, zkontrolujte údaje zaměstnance");
  return 0.0;
}

}  // namespace pel::vypoc
