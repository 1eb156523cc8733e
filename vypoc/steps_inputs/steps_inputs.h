#pragma once
// The month's inputs of one employee: the monthly items into the working
// records (full-day and hourly deviations, wage items, deductions,
// corrections), drawing of holiday, sick days and personal days, and the
// worked time and days of a schedule employee.
//
// Every step works on the run context of the current employee.

#include <cstdint>

namespace pel::vypoc {

class TRunContext;

// Item ctx.K (1 ... POCET_POLOZEK) into the working records: corrections,
// full-day and hourly deviations (with the holiday, sick-day and
// personal-day balances they draw), wage items, contribution items and the
// sums of the deductions entered for the month.  Deviations whose days
// cannot be placed in the month are left out with an instruction.
void ZPRACOVANI_MESICNICH_VSTUPU(TRunContext& ctx);
// Hours of a deviation code on a day of the attendance record VD (only for
// categories 1 and 2 and a day 1 ... 31; a fourth code of a day is dropped).
void ZAPISODCHDODOCHAZKY(TRunContext& ctx, std::uint8_t day, std::uint16_t code, std::int16_t hours);
// A holiday item (HODODCH hours) of an employee of category 3 or 4, drawn
// from the 2020, last year's and this year's balances in that order.
void CERPANIDOVOLENEKAT3_4(TRunContext& ctx);
// Worked time and days of a schedule employee from the fund and the
// deviations (MP.HODSMENA, MP.HODCELKEM, PD.POCETODPRDNU).
void VYPOCET_ODPRACOVANE_DOBY(TRunContext& ctx);

}  // namespace pel::vypoc
