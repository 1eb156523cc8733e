#pragma once
// Rules over the wage supplement rows, the employer's contributions, the
// premium rows and the meal allowance.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

// The admissible wage kinds of a supplement row, 0 (none) first.
[[nodiscard]] std::span<const int> SupplementWageKinds();

bool CheckSupplementWageKindGiven(std::uint8_t kz, std::uint8_t rate_type, std::int32_t wage_kind,
                                  double rate, const std::string& items, TRecHlasErr& rec);
bool CheckSupplementRateTypeGiven(std::uint8_t kz, std::int32_t wage_kind, std::uint8_t rate_type,
                                  double rate, const std::string& items, TRecHlasErr& rec);
bool CheckSupplementRate(std::uint8_t kz, std::int32_t wage_kind, std::uint8_t rate_type,
                         double rate, const std::string& items, TRecHlasErr& rec);
bool CheckSupplementWageKind(bool skip_table, std::uint8_t kz, std::uint8_t ps,
                             std::int32_t wage_kind, std::uint8_t dc, const std::string& items,
                             TRecHlasErr& rec);
bool CheckSupplementRateType(std::uint8_t kz, std::uint8_t rate_type, const std::string& items,
                             TRecHlasErr& rec);
// by_classification: the editor ran it for a changed activity kind or
// special relation code (else for a changed supplement row).
bool CheckSupplementRateTypeForScope(bool editor, bool by_classification, std::uint8_t dc,
                                     std::uint8_t rate_type, std::uint8_t sc,
                                     const std::string& items, TRecHlasErr& rec);
bool CheckRateTypeForWageKind(std::int32_t wage_kind, std::uint8_t rate_type,
                              const std::string& items, TRecHlasErr& rec);
bool CheckContractWageKind(std::uint8_t kz, std::int32_t wage_kind, bool contract_from_2024,
                           const std::string& items, TRecHlasErr& rec);
bool CheckConcurrentEmploymentContributions(bool long_texts, bool concurrent,
                                            std::int32_t wage_kind, const std::string& items,
                                            TRecHlasErr& rec);
// wage_kinds: the supplement rows' wage kinds in row order (row 1 = 13c);
// deduction_kinds: the deduction rows' kinds in row order.
bool CheckWageItemDeductionPairs(bool notice, std::uint8_t ps,
                                 const std::vector<std::int32_t>& wage_kinds, TRecHlasErr& rec,
                                 const std::vector<std::int32_t>& deduction_kinds);
// The premium rules report under the Code the caller set, with SubCode 0.
bool CheckPremiumPeriodOrPercent(std::uint8_t kz, std::uint8_t period, double percentage,
                                 const std::string& items, TRecHlasErr& rec);
bool CheckPremiumCodePresent(std::uint8_t kz, std::uint8_t period, std::uint8_t premium_code,
                             const std::string& items, TRecHlasErr& rec);
bool CheckPremiumCode(std::uint8_t kz, std::uint8_t premium_code, double amount,
                      const std::string& items, TRecHlasErr& rec);
bool CheckMealLumpSumExclusive(const std::string& items, TRecHlasErr& rec, double lump_sum,
                               double voucher_deduction);
bool CheckMealVoucherDeductionExclusive(const std::string& items, TRecHlasErr& rec,
                                        double lump_sum, double voucher_deduction);
bool CheckMealAllowanceLimit(const std::string& items, TRecHlasErr& rec, double lump_sum);

}  // namespace pel::payrolldata
