#pragma once
// Payment orders built from the payroll's records: a deduction (also a net
// pay to an account, an advance or a fund contribution) or a levy payment.
// The records are read by their item keys, so any record class that answers
// them serves (the deduction rows, the levy list).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "payments/bank/payment_orders.h"

namespace pel::payments::bank {

class TKonkrB;

enum class DeductionMode : std::uint8_t { Deduction = 0, Fund = 1, Advance = 2 };

// What a builder takes besides the record.
struct OrderSources {
  records::Type_Data_obj* employee = nullptr;  // the deduction's employee
  // The deduction-kind record of a kind, the wage-item record of a fund
  // kind 87-89 (nullptr when there is none).
  std::function<records::Type_Data_obj*(int kind)> deduction_kind;
  std::function<records::Type_Data_obj*(int kind)> wage_item;
  std::uint8_t accounting_output = 0;
  std::uint8_t sort_kind = 0;
};

// The order of a deduction record; nullptr with `error` set when a value
// does not fit its field of the order (an account or symbol would be cut, a
// constant symbol above 65535): such an order is refused, never shortened.
[[nodiscard]] std::unique_ptr<Type_ObecB_obj> BuildOrderFromDeduction(records::Type_Data_obj& deduction,
                                                                      DeductionMode mode, TKonkrB& params,
                                                                      const OrderSources& sources, std::string& error);
// The order of a levy payment record (its deduction-kind record given).
[[nodiscard]] std::unique_ptr<Type_ObecB_obj> BuildOrderFromLevy(records::Type_Data_obj& levy,
                                                                 records::Type_Data_obj* deduction_kind,
                                                                 std::string& error);

}  // namespace pel::payments::bank
