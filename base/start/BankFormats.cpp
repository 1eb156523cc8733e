/*
 * Turns a bank format number into its parameter file name, 5 giving KB.TAB.
 */
#include "base/start/BankFormats.h"

namespace pel::base {

std::string BankFormatParamFileName(int format) {
  if (format <= 0 || format >= kBankFormatRowCount) return {};
  return std::string(kBankFormatRows[static_cast<std::size_t>(format)].short_name) + ".TAB";
}

}  // namespace pel::base
