#pragma once
// Insurance and tax of one employee, the processing by schedule kind, the
// month totals into the master record, net pay and the wage floors.
//
// Every step works on the run context of the current employee.

#include <cstdint>

namespace pel::vypoc {

class TRunContext;

// Participation in sickness, pension and health insurance.
void ZJISTENIUCASTINEMOCENSKEHOPOJISTENI(TRunContext& ctx);
// The month's counted agreement income into the agreement totals.
void ZAPISVZ_DOHOD_KPP(TRunContext& ctx);
// Social and health insurance of the month.
void SRAZKAPOJISTNEHO(TRunContext& ctx);
// Tax of the month.
void ZDANENI_MZDY(TRunContext& ctx);
// The monthly rebates, the child benefit and the bonus of a computed tax
// (DANVYPOC) and the advance income (ZDANITPRIJEM); results in this order.
void SLEVY_NA_DANI(TRunContext& ctx, std::int32_t DANVYPOC, std::int32_t ZDANITPRIJEM, std::int32_t& SLEVANAPRAC,
                   std::int32_t& SLEVANAINVAL, std::int32_t& SLEVANADANIMES, std::int32_t& DANZVYHODNENIMES,
                   std::int32_t& DANPOSLEVE, std::int32_t& DANBONUS);
// The month's schedule and working-time fund.
void ZPRACOVANI_VETY_PRACOVNIKA_ROZVRH_PRACOVNI_DOBY(TRunContext& ctx);
// Categories 1 and 2 in employment.
void ZPRACOVANI_VETY_PRACOVNIKA_S_ROZVRHEM_PRACOVNI_DOBY(TRunContext& ctx);
// Categories 3 and 4.
void ZPRACOVANI_VETY_PRACOVNIKA_BEZ_ROZVRHU_PRACOVNI_DOBY(TRunContext& ctx);
// Categories 3 and 4 with PRACPOMER 8 (hired-out employee).
void ZPRACOVANI_VETY_PRACOVNIKA_PRONAJEM_ZAMESTNANCE(TRunContext& ctx);
// Category 9 (mass temporary work).
void ZPRACOVANI_VETY_PRACOVNIKA_HROMADNE_BRIGADY(TRunContext& ctx);
// Categories 1 and 2 out of employment or leaving on the first day.
void ZPRACOVANI_VETY_PRACOVNIKA_JE_MIMO_PRACOVNI_POMER(TRunContext& ctx);
// The month's totals into the master record.
void NAPOCET_MESICNICH_POLOZEK_DO_UHRNU(TRunContext& ctx);
// The wage compared with the floors.
[[nodiscard]] std::int32_t MZDAPROSTANOVENIMINIMALNIMZDY(TRunContext& ctx);
// Top-up to the minimum wage.
void DOPLATEK_DO_MINIMALNI_MZDY(TRunContext& ctx);
// Top-up to the guaranteed wage.
void DOPLATEK_DO_ZARUCENE_MZDY(TRunContext& ctx);
// Top-up to the tariff; the sum of the tariff items.
[[nodiscard]] std::int32_t VYPOCETDOPLATKUDOTARIFU(TRunContext& ctx);
// The pay-out amount.
void VYPOCET_MZDY_K_VYPLATE(TRunContext& ctx);
// A rate scaled to the employee's part-time load.
[[nodiscard]] std::int32_t SAZBAZKRUVAZ(TRunContext& ctx, std::int32_t sazba);

}  // namespace pel::vypoc
