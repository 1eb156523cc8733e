#pragma once
// Rules that keep the classification of an employment consistent:
// processing category, activity kind and its special relation code, work state,
// settlement category, weekly hours and the base pay items.

#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

bool CheckProcessingCategory(std::uint8_t kz, std::uint8_t ps, std::uint8_t dc,
                             const std::string& items, TRecHlasErr& rec);
bool CheckActivitySpecification(std::uint8_t sc, std::uint8_t dc, const std::string& items,
                                TRecHlasErr& rec);
bool CheckActivityKind22Start(std::uint8_t ps, std::uint8_t dc, const std::string& items,
                              TRecHlasErr& rec);
bool CheckAgreementAllowedValues(std::uint8_t dc, std::uint8_t ps, const std::string& items,
                                 TRecHlasErr& rec);
bool CheckNoScheduleForCategory(std::uint8_t kz, std::int32_t schedule, const std::string& items,
                                TRecHlasErr& rec);
// caption_choice 1 or 2: the finding is a notice; else an error.
bool CheckAgreementSettlementCategory(int caption_choice, std::uint8_t dc, std::uint8_t category,
                                      const std::string& items, TRecHlasErr& rec);
bool CheckKzamGiven(std::uint8_t sc, std::uint8_t category, std::uint8_t dc, std::int32_t kzam,
                    const std::string& items, TRecHlasErr& rec);
bool CheckWeeklyHours(std::uint8_t kz, std::uint8_t ps, std::uint8_t dc, double legal_hours,
                      double actual_hours, const std::string& legal_items,
                      const std::string& actual_items, TRecHlasErr& rec);
// After the notice of categories 3 and above the rule returns the warning flag.
bool CheckActualWeeklyHours(bool warning_passes, std::uint8_t kz, double actual_hours,
                            double legal_hours, const std::string& items, TRecHlasErr& rec);
bool CheckZeroBasicWage(bool warning_passes, std::uint8_t kz, std::uint8_t dc, double basic_wage,
                        const std::string& items, TRecHlasErr& rec);
bool CheckStatutoryBodyBasicWage(std::uint8_t dc, double basic_wage, const std::string& items,
                                 TRecHlasErr& rec);
bool CheckStatutoryBodyPersonalBonus(std::uint8_t dc, double personal_bonus,
                                     const std::string& items, TRecHlasErr& rec);
bool CheckStatutoryRepresentativeMark(const std::string& mark_62e, std::uint8_t previous_dc,
                                      std::uint8_t dc, const std::string& items, TRecHlasErr& rec);
// Clears the advance when it reports.
bool CheckAdvanceOnlyInState0(std::uint8_t kz, std::uint8_t ps, double& advance,
                              const std::string& items, TRecHlasErr& rec);
bool CheckZeroOrAtLeast1000(std::uint8_t kz, std::int16_t amount, const std::string& items,
                            TRecHlasErr& rec);
bool CheckForeignerAddress(std::uint8_t foreigner, std::uint8_t residency,
                           const std::string& municipality, const std::string& postal_code,
                           const std::string& items, TRecHlasErr& rec);

// The working-time account rules take their items and pass every input.
bool CheckTimeAccountDates(TYPDATUM from, TYPDATUM to, const std::string& items, TRecHlasErr& rec);
bool CheckTimeAccountFrom(TYPDATUM from, const std::string& items, TRecHlasErr& rec);
bool CheckTimeAccountTo(TYPDATUM to, const std::string& items, TRecHlasErr& rec);
bool CheckTimeAccountCategory(std::uint8_t kz, double fixed_wage, const std::string& items,
                              TRecHlasErr& rec);
bool CheckTimeAccountWorkState(std::uint8_t ps, double fixed_wage, const std::string& items,
                               TRecHlasErr& rec);

// Editor helpers that report no finding.
// Category 8 or less with exactly 0 hours: the company's full weekly time.
void DefaultWeeklyHours(std::uint8_t kz, double& hours, bool& changed);
// Stores value into target when the target is 0.
bool SetIfZero(std::int32_t value, std::int32_t& target);
// Category 2 or less outside work state 0: clears an advance of 1 or more
// and tells the user.
bool ResetAdvanceOutsideState0(std::uint8_t kz, std::uint8_t ps, double& advance);

}  // namespace pel::payrolldata
