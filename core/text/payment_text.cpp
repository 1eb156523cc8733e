/*
 * Forwards the payment writers' names to the core's own helpers: each function passes its
 * arguments on and returns the resulting text, adding no state and no checks of its own.
 */
#include "core/text/payment_text.h"

#include "core/dates/S_DATETEXT.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"

namespace pel::core {

std::string FormatBankAccount(std::string_view prefix, std::string_view number, std::int32_t bank_code,
                              bool zero_fill) {
  std::string result;
  FormatBankAccountNumber(prefix, number, bank_code, zero_fill, result);
  return result;
}

std::string ShortTimeStampId() { return NowCompactStamp10(); }

std::string NowIsoDateTime() { return NowIsoText(); }


std::string SymbolOrZero(std::string_view text) { return ZeroIfAllZeros(text); }

}  // namespace pel::core
