#pragma once
// Identifiers the authorities' filings take as GUIDs.
#include <string>

namespace pel::core {

// A new random GUID (version 4) in the registry form: upper-case
// hexadecimal groups 8-4-4-4-12 in braces. The bytes come from the kernel's
// cryptographic random source; std::system_error when it gives none.
[[nodiscard]] std::string NewRegistryGuid();

}  // namespace pel::core
