#pragma once
// Percent-encoding of a value for a web address or a form body.
#include <string>
#include <string_view>

namespace pel::core {

// Every byte but A-Z a-z 0-9 - . _ ~ as "%" and two upper-case hexadecimal
// digits (UTF-8 letters byte by byte).
[[nodiscard]] std::string PercentEncode(std::string_view value);

// The bytes of a percent-encoded value ("%" and two hexadecimal digits);
// a "%" without two digits after it stays as it is.
[[nodiscard]] std::string PercentDecode(std::string_view value);

}  // namespace pel::core
