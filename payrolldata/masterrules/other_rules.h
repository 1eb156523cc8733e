#pragma once
// Further rules of the checks before computation: work state 10, the tax
// residency of Czech citizens, the change of health insurer at a
// half-year, the cost centre, the agreement hours and the main relation
// number of a record that is no longer concurrent.

#include <cstdint>
#include <span>
#include <string>

#include "payrolldata/masterrules/change_value_rules.h"
#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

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
// check_switch: the check run's own switch (first byte of its settings).
bool CheckTimeAccountAverage(TYPDATUM account_from, TYPDATUM account_to, bool check_switch,
                             TRecHlasErr& rec, const std::string& items, double average);
bool CheckMinimumWage(bool check_switch, const std::string& items, TRecHlasErr& rec,
                      double average_hourly_wage_136, double legal_weekly_hours_29);
// master_part: the 28 bytes of the master record with five entries of a
// kind byte and a value byte, 6 bytes apart.
bool CheckTaxDiscountAtExit(std::uint8_t ps, TYPDATUM actual_exit, std::span<const std::uint8_t> master_part,
                            TRecHlasErr& rec, const std::string& items, std::uint8_t claim,
                            bool concurrent, bool monthly_items_present);
bool CheckSickLeaveContinuation(std::uint8_t ps, std::int32_t sick_on_last_day_250, TYPDATUM date_46,
                                TRecHlasErr& rec, const std::string& items, std::int32_t this_month_code,
                                bool continuation_present, std::int32_t previous_code_1581);
// Editor: a record that is no longer concurrent forgets its main relation.
bool ClearConcurrentNumber(std::uint8_t kz, bool concurrent, std::int32_t& main_personal_number);

}  // namespace pel::payrolldata
