#pragma once
// The end-of-month steps of one employee: severance and retirement pay, the
// meal-voucher deduction, the child-age instructions, output items and
// attendance, averages, agreements' weekly hours and work-ticket
// compensations.
//
// Every step works on the run context of the current employee.

#include <cstdint>
#include <string>

namespace pel::vypoc {

class TRunContext;

// Severance pay.
void ODSTUPNE(TRunContext& ctx);
// Severance pay of the twelve-month kind.
void ODSTUPNE12(TRunContext& ctx);
// Retirement pay.
void ODCHODNE(TRunContext& ctx);
// The deduction for meal vouchers.
void SRAZKAZASTRAVENKY(TRunContext& ctx);
// Instructions about the age of child row 1 ... 12.
void KONTROLA_VEKU_DITETE(TRunContext& ctx, std::uint8_t dite);
// Output items, headcount and attendance record.
void ZAPIS_VYSTUPNICH_MZDOVYCH_A_CASOVYCH_POLOZEK(TRunContext& ctx);
// Average hourly earnings for the next quarter.
[[nodiscard]] std::int32_t PRUMER_ZP(TRunContext& ctx);
// The quarter's weekly working time (thousandths of an hour).
[[nodiscard]] std::int32_t VYPOCETTPD_Q(TRunContext& ctx);
// Weekly hours of an agreement on work activity.
[[nodiscard]] std::int32_t VYPOCETTYDENNIHOUVAZKUDPC(TRunContext& ctx);
// Weekly working time of an agreement to perform work.
void VYPOCETTYDENNIHOUVAZKUDPP(TRunContext& ctx);
// A wage item of a period into the average-earnings base.
void NAPOCETPRUMERUZPDLEOBDOBI(TRunContext& ctx, std::uint8_t polozka, std::uint8_t obdobi, std::int32_t castka);
// Wage items of an employee out of employment for the averages.
void MZDOVE_POLOZKY_MIMO_PRAC_STAV(TRunContext& ctx);
// Worked time and wages for the averages.
void NAPOCET_ODPRACOVANE_DOBY_A_MEZD_PRO_PRUMERNE_VYDELKY(TRunContext& ctx);
// Protocol record 3285 for a missing health insurer.
void ZAPIS_CHYBEJICI_ZP_DPP_DPC_ZMR(TRunContext& ctx, const std::string& druh, std::int32_t prijem, std::int32_t limit);
// Compensations from work tickets.
void NAHRADY_Z_PRAC_LISTKU(TRunContext& ctx);

}  // namespace pel::vypoc
