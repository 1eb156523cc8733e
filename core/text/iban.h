#pragma once
// The international bank account number's own check.

#include <string_view>

namespace pel::core {

// Whether an IBAN (spaces allowed, any case) has the form ISO 13616 gives
// it, two letters, two digits and 11 to 30 letters or digits, and its
// check digits pass ISO 7064 mod 97-10.
[[nodiscard]] bool IsValidIban(std::string_view iban);

}  // namespace pel::core
