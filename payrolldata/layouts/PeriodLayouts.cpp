/*
 * Fills the text fields of two period records through their layout constants, with numbers padded
 * into fixed columns first.
 */
#include "payrolldata/layouts/PeriodLayouts.h"

#include <string>

#include "core/codepages/code_pages.h"

namespace pel::payrolldata {

void TVetaNazvuMzdovychPolozek::SetFlags(std::string_view dopodilu, std::string_view socpoj,
                                         std::string_view prumzp) {
  set(nazmz::DOPODILU, dopodilu);
  set(nazmz::SOCPOJ, socpoj);
  set(nazmz::PRUMZP, prumzp);
}

namespace {
// Pads with spaces on the left, so 101 in width 6 gets three. The size test keeps the unsigned
// subtraction from wrapping; longer numbers stay whole.
std::string RightAligned(std::int32_t v, std::size_t width) {
  std::string s = std::to_string(v);
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}
}  // namespace

void TVetaProtokoluChyb::Set(std::int32_t oscis, std::int32_t cislo, std::string_view utf8_text) {
  set(chyby::OSCIS, RightAligned(oscis, 6));
  set(chyby::CISLO, RightAligned(cislo, 4));
  set(chyby::NAZEV, utf8_text);
}

}  // namespace pel::payrolldata
