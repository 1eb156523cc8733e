#pragma once
// The texts the printed statement places over the official form, by the
// report's parameter numbers.

#include <string>
#include <vector>

#include "filings/pvpoj/PvpojStatement.h"

namespace pel::filings::pvpoj {

inline constexpr const char* kPvpojPrintTitle = "Přehled o výši pojistného a vyplacených dávkách";
inline constexpr int kPvpojPrintParameters = 33;

// Parameters 0-32: names and address as stored, amounts grouped in threes
// by spaces, the month with two digits, the country by its Czech name (the
// code itself when the table does not know it). The agricultural figures
// are not printed.
[[nodiscard]] std::vector<std::string> PvpojPrintParameters(const TPvpSPRec& record);

}  // namespace pel::filings::pvpoj
