#pragma once
// Rules over the deduction rows and the personal-bankruptcy block.

#include <cstdint>
#include <string>

#include <vector>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {
class TExtObjectListBankPrij;

// The editor may hand back a corrected kind (kind_filled set).
bool CheckDeductionKindGiven(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                             bool& kind_filled, const std::string& items, std::uint8_t& kind);
bool CheckDeductionKindAllowed(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               bool& kind_filled, const std::string& items, std::uint8_t& kind);
bool CheckDeductionRateNonZero(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               const std::string& items, bool rate_not_zero, std::uint8_t kind);
// The payee code a row of order 99 and kind 22, or an output code that
// needs a payee (1, 3 to 31), must have.
bool CheckDeduction22PayeeCodes(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                                const std::string& payee_items, const std::string& output_items,
                                bool payee_code_given, std::uint8_t output_code, std::uint8_t kind);
// A row of kind 11 names a payee of the table whose bank is Česká
// spořitelna (0800). A miss is also reported by the table itself (or
// counted while it collects errors); without a table every code misses.
bool CheckDeductionPayeeExists(bool editor, std::uint8_t kz, std::uint8_t order, TRecHlasErr& rec,
                               const std::string& items, std::int32_t payee_code,
                               payrolldata::TExtObjectListBankPrij* payees, std::uint8_t kind);
// An advance to an account needs a row of order 99; found_row is its
// index (-1 when none).
bool CheckDeductionOrderSequence(bool editor, std::uint8_t ps, bool advance_to_account,
                                 TRecHlasErr& rec, const std::string& items, int& found_row,
                                 const std::vector<std::uint8_t>& orders);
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
// Five years since the start of a bankruptcy, by today's date.
bool CheckBankruptcyFiveYears(std::uint8_t ps, TYPDATUM start, double debt, TRecHlasErr& rec,
                              const std::string& items);
bool CheckBankruptcyDebtGiven(std::uint8_t kz, TYPDATUM start, std::uint8_t output_code,
                              TRecHlasErr& rec, const std::string& items, double debt,
                              std::int32_t item_500);

}  // namespace pel::payrolldata
