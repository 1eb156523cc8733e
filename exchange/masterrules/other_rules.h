#pragma once
// Further rules of the checks before computation: work state 10, the tax
// residency of Czech citizens, the change of health insurer at a
// half-year, the cost centre, the agreement hours and the main relation
// number of a record that is no longer concurrent.

#include <cstdint>
#include <string>

#include "exchange/masterrules/change_value_rules.h"
#include "exchange/masterrules/rule_support.h"

namespace pel::exchange {

bool CheckWorkState10Entry(std::uint8_t ps, TYPDATUM arising, const std::string& items,
                           TRecHlasErr& rec);
bool CheckCitizenTaxResident(std::uint8_t tax_resident_14, std::uint8_t czech_citizen_94,
                             const std::string& items, TRecHlasErr& rec);
bool CheckHealthInsurerChange(std::uint8_t kz, std::uint8_t item_287, std::uint8_t until_month,
                              TRecHlasErr& rec, const std::string& items, std::int32_t insurer,
                              std::int32_t item_393, std::uint16_t until_year);
// A zero cost centre takes the department (and is reported as a notice).
bool CheckCostCentre(std::int32_t department, std::int32_t& cost_centre,
                     const IDepartmentList* departments, TRecHlasErr& rec,
                     const std::string& items);
bool CheckHireYearValue(TYPDATUM arising, const std::string& items, TRecHlasErr& rec,
                        double item_1632);
// The yearly hour limit of an agreement; nullopt-free: false when the kind
// has no limit.
[[nodiscard]] bool AgreementHourLimit(int year, std::uint8_t dc, double& hours);
bool CheckAgreementHourLimit(std::uint8_t kz, std::uint8_t dc, const std::string& items,
                             TRecHlasErr& rec, double hours_157, double hours_of_run);
// Editor: a record that is no longer concurrent forgets its main relation.
bool ClearConcurrentNumber(std::uint8_t kz, bool concurrent, std::int32_t& main_personal_number);

}  // namespace pel::exchange
