#pragma once
// NOVAVETAVYSTCASOVYCH_MZDOVYCHPOLOZEK: one 6-byte record of MZ_VYSTU.DTA,
// the month's output items from which the payroll program builds the wage
// list, payslips and statistics.  Per employee a header (ID_ZAM, POCPOL,
// MES) is followed by POCPOL items told apart by their last byte.

#include <cstdint>

#include "vypoc/output/OutputRecords.h"

namespace pel::vypoc {

class TVetaVystupu : public TOutputRecord<6> {
 public:
  // The last byte of an item: what it holds.
  enum Typ : std::uint8_t { kCastka = 1, kHodiny = 2, kSrazka = 3, kDny = 4, kKod = 5 };

  // ---- header ----
  [[nodiscard]] std::int32_t ID_ZAM() const { return I32(0); }
  void SetID_ZAM(std::int32_t v) { SetI32(0, v); }
  [[nodiscard]] std::uint8_t POCPOL() const { return U8(4); }
  void SetPOCPOL(std::uint8_t v) { SetU8(4, v); }
  [[nodiscard]] std::uint8_t MES() const { return U8(5); }

  // ---- items: value, index (KODHMS / IDENT / KODPDKD) and kind ----
  [[nodiscard]] std::int32_t HODN() const { return I32(0); }
  [[nodiscard]] std::uint8_t IDENT() const { return U8(4); }
  [[nodiscard]] std::uint8_t TYP() const { return U8(5); }
  // Days: PD.P[k] in bytes 0-1, KD.K[k] in bytes 2-3.
  [[nodiscard]] std::int16_t PD() const { return I16(0); }
  [[nodiscard]] std::int16_t KD() const { return I16(2); }

  [[nodiscard]] static TVetaVystupu Polozka(std::int32_t hodnota, std::uint8_t ident, Typ typ) {
    TVetaVystupu r;
    r.SetI32(0, hodnota);
    r.SetU8(4, ident);
    r.SetU8(5, typ);
    return r;
  }
  [[nodiscard]] static TVetaVystupu Dny(std::int16_t pd, std::int16_t kd, std::uint8_t k) {
    TVetaVystupu r;
    r.SetI16(0, pd);
    r.SetI16(2, kd);
    r.SetU8(4, k);
    r.SetU8(5, kDny);
    return r;
  }
};
static_assert(sizeof(TVetaVystupu) == 6);

}  // namespace pel::vypoc
