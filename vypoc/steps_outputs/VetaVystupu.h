#pragma once
// NOVAVETAVYSTCASOVYCH_MZDOVYCHPOLOZEK: one 6-byte record of MZ_VYSTU.DTA,
// the month's output items from which the payroll program builds the wage
// list, payslips and statistics.  Per employee a header (vystu::ID_ZAM,
// POCPOL, MES) is followed by POCPOL items told apart by their last byte
// (vystu::TYP); the fields are those of the kind's layout text.

#include <cstdint>

#include "records/layouts/vystu.h"
#include "vypoc/output/OutputRecords.h"

namespace pel::vypoc {

class TVetaVystupu : public TOutputRecord<vystu::kSize> {
 public:
  // The last byte of an item: what it holds.
  enum Typ : std::uint8_t { kCastka = 1, kHodiny = 2, kSrazka = 3, kDny = 4, kKod = 5 };

  [[nodiscard]] static TVetaVystupu Polozka(std::int32_t hodnota, std::uint8_t ident, Typ typ) {
    TVetaVystupu r;
    r.set(vystu::HODN, hodnota);
    r.set(vystu::IDENT, ident);
    r.set(vystu::TYP, typ);
    return r;
  }
  // Days: PD.P[k] and KD.K[k] in place of the value.
  [[nodiscard]] static TVetaVystupu Dny(std::int16_t pd, std::int16_t kd, std::uint8_t k) {
    TVetaVystupu r;
    r.set(vystu::PD, pd);
    r.set(vystu::KD, kd);
    r.set(vystu::IDENT, k);
    r.set(vystu::TYP, kDny);
    return r;
  }
};
static_assert(sizeof(TVetaVystupu) == 6);

}  // namespace pel::vypoc
