#pragma once
// The check of a new payroll-sheet item value typed on the mass-change
// screen: length for texts, number form, decimal places and the item's
// maximum for numbers.

#include <string>
#include <string_view>

namespace pel::codelists {

// Decimal places of a numeric data type of the field definitions; -1 for a
// type that is not numeric.
[[nodiscard]] int DecimalPlacesOfType(int type_code);

struct TItemValueCheck {
  bool accepted = true;
  std::string message;  // the refusal (kind W); empty when accepted
};
// `max_length` limits a text, `maximum` (above 0) a number.
[[nodiscard]] TItemValueCheck CheckNewItemValue(std::string_view value, int type_code, int max_length,
                                                double maximum);

}  // namespace pel::codelists
