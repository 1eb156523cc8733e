#pragma once
// The guarantee group of a tariff class: the row of the run's guaranteed-wage
// table (TABZARMZD) that the class belongs to; 0 for classes without one.

#include <cstdint>

namespace pel::vypoc {

// An hourly rate of the 40-hour week (hundredths of a crown) for a shorter
// statutory week (hundredths of an hour), raised in proportion and rounded
// up to whole ten hellers.  The week must not be 0.
[[nodiscard]] std::int32_t SazbaProZakonnyUvazek(double sazba_40, std::int32_t zakonuvazek);

[[nodiscard]] constexpr int SkupinaZarucenaMzdy(int tarifni_trida) {
  if (tarifni_trida >= 1 && tarifni_trida <= 2) return 1;
  if (tarifni_trida >= 3 && tarifni_trida <= 5) return 2;
  if (tarifni_trida >= 6 && tarifni_trida <= 9) return 3;
  // Classes 10 to 16 share the fourth and highest level the law knows.
  if (tarifni_trida >= 10 && tarifni_trida <= 16) return 4;
  return 0;
}

}  // namespace pel::vypoc
