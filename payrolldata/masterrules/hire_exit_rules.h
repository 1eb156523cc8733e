#pragma once
// Rules over the dates that open and close an employment relation, the
// organisational unit and the personal number. Every rule: True = pass; a
// failure sets Code/SubCode and reports through ReportCheckError. Rules
// with a processing-category argument pass at once for category 9 or more.

#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

// The minimum age for an employment relation arising on that date.
[[nodiscard]] int MinimumHireAge(TYPDATUM arising);

bool CheckHireYear(std::uint8_t kz, TYPDATUM birth, TYPDATUM arising, const std::string& items,
                   TRecHlasErr& rec);
bool CheckHireMonth(std::uint8_t kz, TYPDATUM arising, const std::string& items, TRecHlasErr& rec);
bool CheckHireAge(std::uint8_t kz, TYPDATUM birth, TYPDATUM arising, const std::string& items,
                  TRecHlasErr& rec);
bool CheckHirePeriod(std::uint8_t ps, TYPDATUM arising, const std::string& items, TRecHlasErr& rec);
// stored_428 / stored_429: the activity kind and special relation code the loaded
// master record holds.
bool CheckEntryNotBeforeHire(std::uint8_t kz, std::uint8_t dc, std::uint8_t stored_428,
                             TYPDATUM previous_exit_plus_one, TYPDATUM start_of_work,
                             TYPDATUM arising, std::uint8_t stored_429, std::uint8_t sc,
                             const std::string& items, TRecHlasErr& rec);
bool CheckHireNotAfterExit(std::uint8_t kz, TYPDATUM exit, TYPDATUM arising,
                           const std::string& items, TRecHlasErr& rec);
bool CheckEntryNotAfterExit(std::uint8_t kz, TYPDATUM exit, TYPDATUM start_of_work,
                            const std::string& items, TRecHlasErr& rec);
bool CheckExitDateGiven(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit, const std::string& items,
                        TRecHlasErr& rec);
bool CheckExitDateOfEndedEmployment(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit,
                                    const std::string& items, TRecHlasErr& rec);
bool CheckExitNotBeforePreviousYear(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit,
                                    const std::string& items, TRecHlasErr& rec);
bool CheckExitNotBeforePeriod(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit,
                              const std::string& items, TRecHlasErr& rec);
bool CheckExitInCurrentPeriod(std::uint8_t stored_50, TYPDATUM exit, std::uint8_t ps,
                              const std::string& items, TRecHlasErr& rec);
bool CheckTerminationComplete(TYPDATUM exit, std::uint8_t reason, const std::string& items,
                              TRecHlasErr& rec);
bool CheckExitReason(std::uint8_t kz, std::uint8_t ps, TYPDATUM exit, std::uint8_t reason,
                     const std::string& items, TRecHlasErr& rec);
bool CheckShortTermEmploymentAbolished(std::uint8_t ps, std::uint8_t sc, TYPDATUM arising,
                                       const std::string& items, TRecHlasErr& rec);
bool CheckUnitNotZero(std::int32_t unit, const std::string& items, TRecHlasErr& rec);

}  // namespace pel::payrolldata
