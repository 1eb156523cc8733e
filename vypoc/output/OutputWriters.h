#pragma once
// The writers of the run's instruction, compensation and deduction files.
// Every step of the computation calls them for the current employee (MZ);
// each appends one record at the end of its file, and a failed write ends
// the run (TGorvaxFileError).

#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::vypoc {

class TRunContext;

// ZAPIS_INSTRUKCE: one instruction (text and up to four label/value pairs,
// UTF-8; empty where not needed).  The texts are stored in the program's
// code page and scrambled.  TYPINSTR is 1, 2 while VYPOCETHRUBYCHMEZD is set,
// 20 while KONCIPP is set (20 wins). The texts are views: most are the
// program's own literals, and a text met before is not made again.
void ZAPIS_INSTRUKCE(TRunContext& ctx, std::string_view text, std::string_view d1 = {}, std::string_view k1 = {},
                     std::string_view d2 = {}, std::string_view k2 = {}, std::string_view d3 = {},
                     std::string_view k3 = {}, std::string_view d4 = {}, std::string_view k4 = {});

// ZAPIS_VETY_NAHRAD: completes the prepared record ctx.NAHPN (month, id,
// department, birth date, sex, VYPPRUMNP = vyp_prum_np) and appends it; with
// the parameter record's numbering on, a paid record of kind 'V' advances
// PORCISNAHRMES.
void ZAPIS_VETY_NAHRAD(TRunContext& ctx, std::int32_t vyp_prum_np);

// The arguments of one deduction print line.
struct TSrazkaProTisk {
  std::uint8_t DRUH = 0;
  std::int32_t SRAZKA = 0;
  std::int32_t NEDOPLATEK = 0;
  std::int32_t ZUSTATEK = 0;
  std::int16_t VERITEL = 0;
  std::string CISDOKL;  // stored bytes, at most 50
  std::uint8_t VYSTUP = 0;
  std::int32_t PENUSTAV = 0;
  std::int32_t DOSUDUHRAZENO = 0;
  std::string DOPLNENI;  // stored bytes, at most 50
  std::string POZNAMKA;  // stored bytes, at most 90
  std::int32_t DEPONOVANO = 0;
  core::TYPDATUM DATUMDORUCENI{};
  std::uint8_t CISLORADKU = 0;
};

// ZAPIS_VETY_SRAZEK_SRT: appends one deduction print line of the current
// employee, then the warnings on an unpaid deduction.
void ZAPIS_VETY_SRAZEK_SRT(TRunContext& ctx, const TSrazkaProTisk& s);

}  // namespace pel::vypoc
