/*
 * Collects the company and folder settings the fund writers need and formats the values that go
 * into payment files and symbols. Functions with a width or range limit throw TFundFieldError
 * instead of cutting a value, so callers must be ready to catch it. Widths are counted in
 * characters.
 */
#include "payments/funds/engine/FundEnvironment.h"

#include <limits>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::payments {

// The values are copied, so later parameter changes do not reach an environment already made.
TFundEnvironment FundEnvironmentFromParams(const base::TParamSpust_obj& start, params::TParam& param) {
  TFundEnvironment env;
  env.company_id = core::TrimSpaces(param.GetCompanyId());
  env.company_name = param.GetCompanyName();
  const core::TYPOBDOBI period = param.GetPeriod();
  env.year = period.ROK;
  env.month = period.MES;
  env.backup_drive = param.GetBackupDriveLetter();
  env.tab_dir = start.GetFundsTabDir();
  env.data_dir = start.GetFundsDataDir();
  env.funds_file = start.GetFundsFilePath();
  return env;
}

namespace fundtext {

namespace {
// An empty text is refused, as are signs, inner blanks and decimal points.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}
}  // namespace

std::string CompanyIdNumber(const std::string& id, int width) {
  const std::string t = core::TrimSpaces(id);
  if (!AllDigits(t)) throw TFundFieldError("IČO firmy (" + t + ") není celé číslo");
  // Leading zeros go before the width is tested, so 0012345678 fits width 8. An ID of only zeros
  // keeps one and is padded again.
  std::size_t first = t.find_first_not_of('0');
  const std::string digits = first == std::string::npos ? "0" : t.substr(first);
  if (static_cast<int>(digits.size()) > width)
    throw TFundFieldError("IČO firmy (" + t + ") má více než " + std::to_string(width) + " číslic");
  return std::string(static_cast<std::size_t>(width) - digits.size(), '0') + digits;
}

// Unlike CompanyIdNumber, it accepts letters and counts leading zeros towards the width.
std::string CompanyIdText(const std::string& id, int width) {
  return ZeroPadded(core::TrimSpaces(id), width, "IČO firmy");
}

void CheckAmountRange(std::int64_t crowns) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  // Dividing the limits avoids multiplying the amount, which could overflow: 21474836 crowns pass,
  // 21474837 are refused.
  if (crowns > kMax / 100 || crowns < kMin / 100)
    throw TFundFieldError("Částka " + std::to_string(crowns) +
                          " Kč je mimo rozsah, který lze v haléřích zapsat (32bitové číslo)");
}

std::string Amount(std::int64_t crowns) {
  CheckAmountRange(crowns);
  return std::to_string(crowns) + ".00";
}

std::string ZeroPadded(const std::string& text, int width, const std::string& what) {
  const std::size_t n = core::utf8_length(text);
  // Must come before the subtraction below, which is unsigned and would wrap to a huge count for a
  // longer text.
  if (static_cast<int>(n) > width)
    throw TFundFieldError(what + " (" + text + ") je delší než " + std::to_string(width) + " znaků");
  return std::string(static_cast<std::size_t>(width) - n, '0') + text;
}

std::string Symbol(const std::string& text, const std::string& what) {
  if (core::utf8_length(text) > 10)
    throw TFundFieldError("Symbol " + what + " (" + text + ") je delší než 10 znaků");
  return text;
}

std::string WithoutBlanksAndZeros(const std::string& text) {
  std::string out;
  // Inner zeros go too: "100 200" becomes "12".
  for (char c : text)
    if (c != ' ' && c != '0') out += c;
  return out;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Month 9 gives '9', 10 gives 'A' and 12 gives 'C'.
char HexMonth(int month) { return month < 10 ? static_cast<char>('0' + month) : static_cast<char>('A' + month - 10); }

}  // namespace fundtext

}  // namespace pel::payments
