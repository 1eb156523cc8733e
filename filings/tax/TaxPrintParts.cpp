/*
 * Supplies the tax form prints with a sheet shift from the company parameters and with joined
 * names and grouped amounts as text.
 */
#include "filings/tax/TaxPrintParts.h"

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"

namespace pel::filings::tax {

int CompanyPrintShift(const char* key) {
  params::TParam* company = params::CompanyParamsOrNull();
  if (!company) return 0;
  std::string text;
  double value = 0;
  // The cast cuts toward zero, so 2.7 gives 2; a key that is not found gives 0.
  return company->GetItemByKey(key, text, value) ? static_cast<int>(value) : 0;
}

std::string JoinNameParts(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& part : parts) {
    const std::string p = core::TrimSpaces(part);
    if (p.empty()) continue;
    // The blank depends on what is already in out, so {"", " Jan ", "Novák"} gives "Jan Novák".
    if (!out.empty()) out += ' ';
    out += p;
  }
  return out;
}

std::string TaxAmountText(std::int32_t value) { return core::InsertThousandsSpaces(std::to_string(value)); }

std::string TaxAmountTextBlankZero(std::int32_t value) { return value == 0 ? std::string() : TaxAmountText(value); }

}  // namespace pel::filings::tax
