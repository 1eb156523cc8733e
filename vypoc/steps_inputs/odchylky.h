#pragma once
// What the month's input steps share among themselves: the deviation of the
// item being processed and the current day of its day walk, the checked
// counters and the routines that full-day and hourly deviations call on each
// other.  Nothing outside this folder includes it.

#include <cstdint>
#include <string>

#include "master/kmen/KmenLayout.h"
#include "vypoc/context/checked_math.h"

namespace pel::vypoc {

class TRunContext;

namespace vstupy {

// The deviation of one call of ZPRACOVANI_MESICNICH_VSTUPU.  The two message
// flags make each "nárok vyčerpán" instruction appear once per item, however
// many of its days fall into it.
struct TOdchylka {
  std::uint8_t zac_zadany = 0;  // first day as entered (32, 33 kept)
  std::uint8_t kon_zadany = 0;  // last day as entered (32 kept)
  std::int32_t kal_dny = 0;     // calendar days
  std::int32_t prac_dny = 0;    // working days
  std::int32_t hodiny = 0;      // hundredths of an hour
  bool zprava_sick = false;
  bool zprava_free = false;
};

// The current day of a full-day deviation's walk.
struct TDen {
  int d = 0;
  std::int32_t h = 0;         // the day's scheduled hours (0 on indicator 4)
  std::uint8_t ind = 0;       // 3 public holiday, 4 hours do not count, 5 night work
  std::uint8_t smena = 0;     // 2, 3, 4: second, third, fourth shift
  std::int32_t prirustek = 1; // working-day increment (0 for an absorbed holiday)
};

// A counter of its width grows by delta; a sum outside the width is the
// engine's range error, as the run's checked arithmetic has it.
template <class T>
void Pricti(T& counter, std::int64_t delta) {
  checked_add(counter, delta, [](std::int64_t v) { return "Přetečení počitadla výpočtu: " + std::to_string(v); });
}

// The same for a numeric field of the master record.
void PrictiMz(kontroly::TKmenVeta& mz, const master::Field& field, std::int64_t delta);

// Days of the processed month: the parameter record's count, or the
// calendar's when the record does not hold one.
[[nodiscard]] int DnyMesice(const TRunContext& ctx);

// Attendance write with hours of any width (narrowed with the range check).
void ZapisDochazky(TRunContext& ctx, int day, int code, std::int64_t hours);

// NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI.
void NAPOCET_DNU_HODIN_ODCHYLKY_DO_VYSTUP_POLI(TRunContext& ctx, int code, std::int32_t prac_dny,
                                              std::int32_t hodiny, std::int32_t kal_dny);

// Full-day (Part of the day walk) and hourly deviations of the current item.
void CELODENNI_ODCHYLKA(TRunContext& ctx, TOdchylka& o);
void HODINOVA_ODCHYLKA(TRunContext& ctx, TOdchylka& o);

// Drawing of balances for one day of a full-day deviation.
void KONTROLA_ZUSTATKU_DOVOLENE(TRunContext& ctx, TOdchylka& o, TDen& den);
void KONTROLA_SICKDAYS(TRunContext& ctx, TOdchylka& o, TDen& den);
void KONTROLA_FREEDAYS(TRunContext& ctx, TOdchylka& o, TDen& den);

// Sick days and personal days are in use under the company parameters.
[[nodiscard]] bool SickDaysPouzity(const TRunContext& ctx);
[[nodiscard]] bool FreeDaysPouzity(const TRunContext& ctx);
// Sick days are counted in hours (TYPSICKDAYS 10 and above).
[[nodiscard]] bool SickDaysVHodinach(const TRunContext& ctx);

inline constexpr int kNeplaceneVolno = 16;  // MIMVOLNONEPL
inline constexpr int kDovolena = 9;
inline constexpr int kSickDay = 42;
inline constexpr int kFreeDay = 45;

}  // namespace vstupy
}  // namespace pel::vypoc
