#pragma once
// The guarantee group of a tariff class: the row of the run's guaranteed-wage
// table (TABZARMZD) that the class belongs to; 0 for classes without one.

namespace pel::vypoc {

[[nodiscard]] constexpr int SkupinaZarucenaMzdy(int tarifni_trida) {
  if (tarifni_trida >= 1 && tarifni_trida <= 2) return 1;
  if (tarifni_trida >= 3 && tarifni_trida <= 5) return 2;
  if (tarifni_trida >= 6 && tarifni_trida <= 9) return 3;
  if (tarifni_trida >= 10 && tarifni_trida <= 14) return 4;
  if (tarifni_trida >= 15 && tarifni_trida <= 16) return 5;
  return 0;
}

}  // namespace pel::vypoc
