#pragma once
// The yearly holiday entitlement of one employee (STANOVENINAROKUNADOVOLENOU),
// computed on the master record and stored in its holiday fields.

#include <cstdint>

#include "kontroly/files/KmenVeta.h"

namespace pel::records {
class Type_RocKal_obj;
}

namespace pel::kontroly {

// What the computation takes from the company parameters.
struct TNarokDovParams {
  int year = 0;                       // processed year
  int month = 0;                      // processed month 1-12
  std::int16_t rocninarokdovkat2 = 0; // ROCNINAROKDOVKAT2, tenths of a day
  std::uint8_t typorganizace = 0;     // TYPORGANIZACE
  std::uint8_t dovkratitzaabsenci = 0;// DOVKRATITZAABSENCI
};

// The yearly entitlement of a holiday category in tenths of a day, or -1
// when the category keeps the stored value.
[[nodiscard]] int RocniNarokKategorie(int category, std::int16_t rocninarokdovkat2);

// Mode 1 projects from the processed month on, 2 from the next month; 3 as 2
// and, after a maternity leave, the holiday left for the rest of the year
// (ZUSTDOVPOMDHOD) and the entitlement it earns in the next year
// (NAROKDOVPOMDPRISTIROKHOD).
// The weekly time of an agreement is taken as 20 hours and restored.
void STANOVENINAROKUNADOVOLENOU(TKmenVeta& mz, const TNarokDovParams& params,
                                const records::Type_RocKal_obj& calendar, int mode);

}  // namespace pel::kontroly
