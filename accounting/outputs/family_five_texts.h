#pragma once
// The texts that every family-5 layout prepares from a posting.

#include <string>

#include "accounting/outputs/output_context.h"

namespace pel::accounting::outputs {

struct FamilyFiveTexts {
  std::string debit;       // "311-100" and five spaces (format 53: at most 7)
  std::string credit;      // 12 characters
  std::string amount;      // L8(R8 amount) + ".00"
  std::string hundredths;  // the amount followed by "00"
  std::string unit;        // at most 8; "0" becomes empty
};

[[nodiscard]] FamilyFiveTexts PrepareFamilyFiveTexts(const Posting& p, int format_number);

}  // namespace pel::accounting::outputs
