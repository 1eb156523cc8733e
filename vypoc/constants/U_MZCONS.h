#pragma once
// The statutory values of the computation in the console's units: whole
// crowns, hundredths of a crown or of an hour, and rates as fractions.  The
// values come from the suite's one yearly table (payrolldata/constants).
//
// Each function takes the processed period (the parameter record's year and
// month) unless it names its own year argument.  A processed year that the
// table does not know is never computed with zeros: the function throws
// kontroly::TGorvaxFailure naming itself, and the run ends with the action
// code as its exit code.

#include <cstdint>

#include "core/statutory/statutory_values.h"

namespace pel::vypoc {

// The processed period of the run: ROKZPRAC and MESZPRAC of the parameter record.
struct TZpracObdobi {
  int ROKZPRAC = 0;
  int MESZPRAC = 0;
};

[[nodiscard]] std::int32_t MAXHODDOHODY(TZpracObdobi p);           // hundredths of an hour
[[nodiscard]] std::int32_t MAXHODDOHODYZEM(TZpracObdobi p);        // hundredths of an hour
[[nodiscard]] std::int32_t MAXPRIJDPPZEMPROSLEVU(TZpracObdobi p);  // crowns
// Pensioner kind DUCHODCE of the master record (kinds 2 and 3 had lower rates).
[[nodiscard]] std::int32_t ZAKMINMZDA(TZpracObdobi p, std::uint8_t pensioner_kind);     // crowns a month
[[nodiscard]] std::int32_t ZAKMINMZDAHOD(TZpracObdobi p, std::uint8_t pensioner_kind);  // hundredths of a crown
[[nodiscard]] std::int32_t MINMZDADANBON(TZpracObdobi p);
// SOCPOJISTNE: the company pays the reduced premium (decides in 2011-2014).
[[nodiscard]] double PROCSPORGSP(TZpracObdobi p, bool socpojistne_reduced);
// Contribution type 1 ordinary, 2 pension savings; 0 gives 0 from 2013 on.
[[nodiscard]] double PROCSPPRAC(TZpracObdobi p, std::uint8_t contribution_type);
[[nodiscard]] std::int32_t MAXVZSOCPOJ(TZpracObdobi p);  // crowns a year
[[nodiscard]] std::int32_t NEZDZIVPENSPOJ(TZpracObdobi p);
// Monthly advance income tax of a base in crowns.
[[nodiscard]] std::int32_t VYPOCETDANE(TZpracObdobi p, std::int32_t tax_base);
[[nodiscard]] std::uint16_t ZPSTAT(std::uint16_t year, std::uint8_t month);
[[nodiscard]] std::uint16_t SLEVADANPRAC(TZpracObdobi p);
// Child order 1, 2, 3; any other order 0.
[[nodiscard]] std::uint16_t SLEVADITE(TZpracObdobi p, std::uint8_t order);
[[nodiscard]] std::uint16_t HRANICESP_MR(std::uint16_t year);
[[nodiscard]] std::int32_t HRANICESP_DPP_2025(std::uint16_t year);
[[nodiscard]] std::int32_t MEZPROSOLIDARNIDAN(TZpracObdobi p);
[[nodiscard]] std::int32_t HRANICESRAZDANE(TZpracObdobi p);
[[nodiscard]] std::int32_t MAXSTRAVPAUSAL(TZpracObdobi p);           // hundredths of a crown
[[nodiscard]] std::int32_t PRUMERNAHODPROPRACIDETI(TZpracObdobi p);  // hundredths of a crown an hour
[[nodiscard]] std::int32_t PRUMERNAMZDA(TZpracObdobi p);
[[nodiscard]] std::uint16_t VYDAJEINSSPRAVCE(TZpracObdobi p);

// The rates and limits the computation used to write as bare numbers, from
// the same table and with the same refusal of an unknown year.
[[nodiscard]] core::statutory::HealthRates HealthRates(TZpracObdobi p);
[[nodiscard]] double WorkingPensionerDiscountRate(TZpracObdobi p);
[[nodiscard]] core::statutory::EmployerSurcharges EmployerSurcharges(TZpracObdobi p);
[[nodiscard]] double EmployerDiscountRate(TZpracObdobi p);
[[nodiscard]] core::statutory::PartTimeDiscountConditions PartTimeDiscountConditions(TZpracObdobi p);
[[nodiscard]] core::statutory::IncomeTaxRates IncomeTaxRates(TZpracObdobi p);
[[nodiscard]] std::int32_t DisabilityCredit(TZpracObdobi p, int code);
[[nodiscard]] core::statutory::SickPayReductionLimits SickPayReductionLimits(TZpracObdobi p);
// The terms of executions for the pay of the processed month.
[[nodiscard]] core::statutory::ExecutionTerms ExecutionTerms(TZpracObdobi p);
[[nodiscard]] core::statutory::GuaranteedPayLevels GuaranteedPayLevels(TZpracObdobi p);

}  // namespace pel::vypoc
