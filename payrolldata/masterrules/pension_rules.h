#pragma once
// Rules over the pension items, the retirement dates and the disability
// periods.

#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

bool CheckSicknessInsuranceDays(bool editor, std::int16_t days_63d, std::int16_t days_63e,
                                TRecHlasErr& rec, const std::string& items, TYPDATUM entitlement,
                                TYPDATUM retirement, std::int16_t days_63f);
bool CheckPensionerRetirementDate(bool editor, std::uint8_t kz, std::uint8_t pension,
                                  TRecHlasErr& rec, const std::string& items, TYPDATUM retirement,
                                  std::uint8_t dc, TYPDATUM entitlement, bool last);
bool CheckRetirementDateWithoutPensioner(bool editor, bool concurrent, TYPDATUM retirement,
                                         TRecHlasErr& rec, const std::string& items,
                                         std::uint8_t pension);
// An empty entitlement date takes a filled retirement date; always true.
bool DefaultPensionEntitlementDate(TYPDATUM retirement, TYPDATUM& entitlement);
bool CheckInvalidityPensionDate(std::uint8_t kz, std::uint8_t ps, std::uint8_t pension,
                                TRecHlasErr& rec, const std::string& items, TYPDATUM item_440,
                                std::uint8_t dc);
// The entitlement date against the statutory retirement date of the
// birth date, the woman flag and the raised children.
bool CheckRetirementEntitlementDate(bool concurrent, TYPDATUM birth, std::uint8_t participation_65a,
                                    TRecHlasErr& rec, const std::string& items, TYPDATUM entitlement,
                                    int children, bool woman, std::uint8_t dc);
// The items text of a finding names the items concerned by their labels.
bool CheckDisabilityPeriods(std::uint8_t kz, TYPDATUM zp_from, TYPDATUM zp_to, TRecHlasErr& rec,
                            const std::string& items, TYPDATUM tzp_to, TYPDATUM tzp_from);
bool CheckDisabledEmployeeDates(std::uint8_t dc, std::uint8_t sc, std::uint8_t pension,
                                TRecHlasErr& rec, const std::string& items, TYPDATUM tzp_from,
                                TYPDATUM zp_from, std::uint8_t tax_invalidity);

}  // namespace pel::payrolldata
