#pragma once
// What the fund writers take from the company and the start parameters: the
// company's ID and name, the processing period, the backup drive and the
// funds module's folders. Filled once per run from the parameters, or by a
// test directly.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pel::params {
class TParam;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::payments {

struct TFundEnvironment {
  std::string company_id;    // P002, trimmed
  std::string company_name;  // P001
  int year = 0;              // the processing period
  int month = 0;
  char backup_drive = 'A';
  std::string tab_dir;     // the funds module's table folder, ending with '/'
  std::string data_dir;    // the funds module's data folder, ending with '/'
  std::string funds_file;  // MZ_FOND.DTA that the bank payments take up

  // The month after the processing period (December: January of the next
  // year; the annual close 13 counts as December).
  [[nodiscard]] int PaymentYear() const { return month >= 12 ? year + 1 : year; }
  [[nodiscard]] int PaymentMonth() const { return month >= 12 ? 1 : month + 1; }
};

[[nodiscard]] TFundEnvironment FundEnvironmentFromParams(const base::TParamSpust_obj& start, params::TParam& param);

// A value that does not fit the field of a payment file or a symbol: the
// export refuses it with the message rather than cut it.
class TFundFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Texts and numbers of the payment files. Each throws TFundFieldError
// where the value would not fit.
namespace fundtext {
// The company ID as a whole number with leading zeros to the width
// (IČO8, IČO10); a text that is not a whole number or has more digits than
// the width is refused.
[[nodiscard]] std::string CompanyIdNumber(const std::string& id, int width);
// The company ID text zero-padded on the left to the width; a longer text
// is refused.
[[nodiscard]] std::string CompanyIdText(const std::string& id, int width);
// Whole crowns with two decimals and a point ("1500.00"); an amount whose
// hundredths leave the signed 32-bit range is refused.
[[nodiscard]] std::string Amount(std::int64_t crowns);
// Refuses an amount or sum whose hundredths leave the signed 32-bit range.
void CheckAmountRange(std::int64_t crowns);
// The text zero-padded on the left to the width; a longer one is refused
// with the field's name in the message.
[[nodiscard]] std::string ZeroPadded(const std::string& text, int width, const std::string& what);
// A symbol of at most ten characters; a longer one is refused.
[[nodiscard]] std::string Symbol(const std::string& text, const std::string& what);
// Every blank and every "0" removed.
[[nodiscard]] std::string WithoutBlanksAndZeros(const std::string& text);
[[nodiscard]] std::string TwoDigits(int n);
// m of the file names: 1-9, then A, B, C.
[[nodiscard]] char HexMonth(int month);
}  // namespace fundtext

}  // namespace pel::payments
