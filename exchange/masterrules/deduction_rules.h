#pragma once
// Rules over the deduction rows and the personal-bankruptcy block.

#include <cstdint>
#include <string>

#include "exchange/masterrules/rule_support.h"

namespace pel::exchange {

// The editor may hand back a corrected kind (kind_filled set).
bool CheckDeductionKindGiven(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                             bool& kind_filled, const std::string& items, std::uint8_t& kind);
bool CheckDeductionKindAllowed(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               bool& kind_filled, const std::string& items, std::uint8_t& kind);
bool CheckDeductionRateNonZero(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               const std::string& items, bool rate_not_zero, std::uint8_t kind);
bool CheckDeductionReferenceOrder(std::uint8_t referenced_order, int referenced_row,
                                  const std::string& items, TRecHlasErr& rec);
bool CheckDeductionReferenceKind(std::uint8_t referenced_order, std::uint8_t referenced_kind,
                                 int referenced_row, TRecHlasErr& rec, const std::string& items);
bool CheckDeductionDebtBalance(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               const std::string& items, bool balance_not_zero, std::uint8_t kind);
bool CheckBankruptcyDeductionKind(std::uint8_t order, std::uint8_t rate, std::uint8_t kind,
                                  TRecHlasErr& rec, const std::string& items);
bool CheckBankruptcyOutputCode(std::uint8_t kz, std::uint8_t order, std::int32_t payee_code,
                               TRecHlasErr& rec, const std::string& items, std::uint8_t output_code);
bool CheckPersonalBankruptcyItems(double debt, TYPDATUM start, const std::string& creditor,
                                  TRecHlasErr& rec, const std::string& items, double paid,
                                  std::int32_t payee_code, std::uint8_t output_code,
                                  const std::string& note);
bool CheckDepositedBankruptcy(TYPDATUM start, double debt, double deposited, TRecHlasErr& rec,
                              const std::string& items, std::uint8_t output_code);
bool CheckBankruptcyDebtGiven(std::uint8_t kz, TYPDATUM start, std::uint8_t output_code,
                              TRecHlasErr& rec, const std::string& items, double debt,
                              std::int32_t item_500);

}  // namespace pel::exchange
