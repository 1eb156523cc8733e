#pragma once
// What the prints of the tax forms share: the sheet shift of the company
// parameters and the small texts the boxes of the forms take.

#include <cstdint>
#include <initializer_list>
#include <string>

namespace pel::filings::tax {

// The company parameter of the print's shift ("p063" across, "p064" down)
// in template units; 0 without company parameters.
[[nodiscard]] int CompanyPrintShift(const char* key);

// The non-empty parts, trimmed, joined by single blanks.
[[nodiscard]] std::string JoinNameParts(std::initializer_list<std::string> parts);

// An amount with its integer part grouped by threes with single spaces.
[[nodiscard]] std::string TaxAmountText(std::int32_t value);
// The same, empty for 0.
[[nodiscard]] std::string TaxAmountTextBlankZero(std::int32_t value);

}  // namespace pel::filings::tax
