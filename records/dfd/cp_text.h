#pragma once
// The code pages that the definition files and the record buffers store
// their texts in, and the conversions to and from the UTF-8 of memory. One
// place, so that every reader and writer of this layer converts alike.

#include <string>
#include <string_view>

namespace pel::records {

// Stored Windows-1250 bytes -> UTF-8, and back.
[[nodiscard]] std::string Cp1250ToUtf8(std::string_view bytes);
[[nodiscard]] std::string Utf8ToCp1250(std::string_view text);
// Stored Kamenický bytes -> UTF-8, and back.
[[nodiscard]] std::string KamenickyToUtf8(std::string_view bytes);
[[nodiscard]] std::string Utf8ToKamenicky(std::string_view text);
// Kamenický bytes -> Windows-1250 bytes (the name of a .DTC definition).
[[nodiscard]] std::string KamenickyToCp1250(std::string_view bytes);

}  // namespace pel::records
