#pragma once
// Rules over the previous employment relation, any pair of start and end
// dates, the parental leave, the birth of the last child and the children
// table's "more children" mark.

#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"
#include "payrolldata/masterrules/tax_child_rules.h"

namespace pel::payrolldata {

bool CheckPreviousEmploymentDates(std::uint8_t kz, TYPDATUM previous_start, TYPDATUM previous_end,
                                  const std::string& items, TRecHlasErr& rec);
bool CheckPreviousExitBeforeHire(std::uint8_t kz, TYPDATUM previous_end, TYPDATUM arising,
                                 const std::string& items, TRecHlasErr& rec);
bool CheckPreviousStartGiven(std::uint8_t kz, TYPDATUM previous_start, TYPDATUM previous_end,
                             const std::string& items, TRecHlasErr& rec);
bool CheckPreviousExitGiven(std::uint8_t kz, TYPDATUM previous_start, TYPDATUM previous_end,
                            const std::string& items, TRecHlasErr& rec);
// The code is the caller's; the rule sets only the subcode (1, 3, 2).
bool CheckDateRange(TYPDATUM start, TYPDATUM end, bool start_required, const std::string& items,
                    TRecHlasErr& rec, bool end_required);
bool CheckParentalLeaveStartGiven(std::uint8_t kz, TYPDATUM start, TYPDATUM end,
                                  const std::string& items, TRecHlasErr& rec);
bool CheckParentalLeaveDates(bool editor, std::uint8_t kz, std::uint8_t ps, const std::string& items,
                             TRecHlasErr& rec, std::int32_t item_180, TYPDATUM last_child_birth,
                             TYPDATUM end, TYPDATUM start);
bool CheckParentalLeaveStart(bool editor, std::uint8_t kz, std::uint8_t ps, TRecHlasErr& rec,
                             const std::string& items, TYPDATUM end, TYPDATUM start);
bool CheckParentalLeaveEnd(std::uint8_t kz, TYPDATUM end, TYPDATUM start, const std::string& items,
                           TRecHlasErr& rec);
bool CheckParentalLeaveAfterMaternity(std::uint8_t kz, std::uint8_t ps, TYPDATUM start,
                                      const std::string& items, TRecHlasErr& rec,
                                      std::int32_t maternity_days_188);
bool CheckChildBirthDateMonth(std::uint8_t kz, std::uint8_t ps, std::int32_t item_192,
                              TRecHlasErr& rec, const std::string& items, TYPDATUM last_child_birth);
bool CheckChildBirthDateGiven(std::uint8_t kz, std::uint8_t ps, std::int32_t maternity_days_188,
                              TRecHlasErr& rec, const std::string& items, TYPDATUM last_child_birth);
// Editor: a warning box for a birth before the processing month; always true.
bool WarnChildBirthInPastPeriod(std::uint8_t ps, TYPDATUM last_child_birth);
bool CheckMoreChildrenTable(std::uint8_t more_children_93, const ChildrenTable& children,
                            const std::string& items, TRecHlasErr& rec);

}  // namespace pel::payrolldata
