#pragma once
// The text helpers the payment files share, under the names the payment
// writers use. Each is one of the core's own helpers (named beside it), kept
// in one place so that no writer builds its own.

#include <cstdint>
#include <string>
#include <string_view>

namespace pel::core {

// prefix + "-" (only when the trimmed prefix is neither empty nor "0") +
// number + "/" + the bank code as 4 digits; with zero_fill the prefix is
// zero-filled to 6 and the number to 10 digits first (FormatBankAccountNumber).
[[nodiscard]] std::string FormatBankAccount(std::string_view prefix, std::string_view number,
                                            std::int32_t bank_code, bool zero_fill);
// Ten characters of the local time: last digit of the year, month, day, hour,
// minute, and the second divided by 6 (NowCompactStamp10; the wall clock of
// platform/clock, which tests fix).
[[nodiscard]] std::string ShortTimeStampId();
// The local time as "YYYY-MM-DDTHH:MM:SS" (NowIsoText).
[[nodiscard]] std::string NowIsoDateTime();
// Blanks turned into zeros; "0" when the result is empty or only zeros
// (ZeroIfAllZeros).
[[nodiscard]] std::string SymbolOrZero(std::string_view text);

}  // namespace pel::core
