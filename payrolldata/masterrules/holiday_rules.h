#pragma once
// Rules over holidays, leave balances and the hours fund of the average
// earnings. A message flag selects the editor's form of a message (with a
// carriage return) when set and the protocol's form when clear.

#include <array>
#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

bool CheckFreeDays(bool run, const std::string& items, double annual_entitlement,
                   double entitlement, double draw, TRecHlasErr& rec);
bool CheckAverageEarningsHours(std::uint8_t kz, const std::string& items, double hours_fund,
                               TRecHlasErr& rec);
bool CheckMaternityLeaveBalance(bool message_flag, std::uint8_t kz, std::uint8_t ps,
                                std::int16_t balance, const std::string& items, TRecHlasErr& rec);
bool CheckMaternityLeaveDays(std::uint8_t kz, std::uint8_t ps, std::int16_t calendar_days,
                             const std::string& items, TRecHlasErr& rec);
bool CheckStatutoryHolidayCategory(std::uint8_t dc, std::uint8_t holiday_category,
                                   const std::string& items, TRecHlasErr& rec);
bool CheckHoliday2020Balance(bool message_flag, std::uint8_t kz, std::uint8_t holiday_category,
                             double annual_entitlement, double balance_2020,
                             const std::string& items, TRecHlasErr& rec);
bool CheckDailyHoursAndPreviousYearsBalance(bool message_flag, std::uint8_t kz, std::uint8_t dc,
                                            std::uint8_t holiday_category,
                                            double annual_entitlement, double daily_hours,
                                            double previous_years_balance,
                                            const std::string& items, TRecHlasErr& rec);
bool CheckPreviousYearsHolidayDraw(const std::string& items, double balance, double draw,
                                   TRecHlasErr& rec);
bool CheckHolidayDrawVsBalance(const std::string& items, double balance_2020, double draw_2020,
                               TRecHlasErr& rec);
// stored: the annual entitlement kept for each month, January first, in
// tenths of its unit.
bool CheckStoredAnnualEntitlement(std::uint8_t ps, std::uint8_t dc, TYPDATUM arising,
                                  const std::array<std::int16_t, 12>& stored,
                                  double annual_entitlement, const std::string& items,
                                  TRecHlasErr& rec);
bool CheckAgreementAnnualEntitlement(std::uint8_t ps, std::uint8_t dc,
                                     std::uint8_t holiday_category, const std::string& items,
                                     TRecHlasErr& rec);
// Editor only.
bool CheckMaternityLeaveBalanceLimit(std::int16_t balance, const std::string& items,
                                     TRecHlasErr& rec);
bool CheckSickDaysDraw(const std::string& items, double entitlement, double draw,
                       TRecHlasErr& rec);

}  // namespace pel::payrolldata
