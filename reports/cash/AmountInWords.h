#pragma once
// Whole crowns in Czech words for the line "SLOVY:" of the cash
// recapitulations (and the letters and certificates that print an amount
// in words), and the table of notes and coins a cash payment is counted
// into. Pure functions, no state.

#include <array>
#include <cstdint>
#include <string>

namespace pel::reports {

// The words of a whole amount, joined without blanks, in lower case;
// empty for 0, for a negative amount and for 1 000 000 000 or more.
[[nodiscard]] std::string AmountInWords(std::int32_t amount);
// "jednosto" .. "devětset" for 1..9; empty outside.
[[nodiscard]] std::string HundredsInWords(int hundreds);
// "jeden" .. "devět" for 1..9; empty for 0 and outside.
[[nodiscard]] std::string DigitInWords(int digit);
// 0..19 in full, 20..99 the word of the tens only; empty outside.
[[nodiscard]] std::string BelowHundredInWords(int number);

inline constexpr int kDenominationCount = 12;
using TDenominationCounts = std::array<std::int32_t, kDenominationCount>;

// 5000, 2000, 1000, 500, 200, 100, 50, 20, 10, 5, 2, 1.
extern const std::array<std::int32_t, kDenominationCount> DenominationValues;
// "_M5000" .. "_M1", "_MS5000" .. "_MS1", "5000" .. "1".
extern const std::array<const char*, kDenominationCount> DenominationCountKeys;
extern const std::array<const char*, kDenominationCount> DenominationSumKeys;
extern const std::array<const char*, kDenominationCount> DenominationHeadings;

// How a company pays out cash: the first character of "P028" ('A' pays in
// 5000 notes, 'X' keeps one 5000 back in smaller money, anything else none)
// and whether 2000 notes are paid.
struct TDenominationRules {
  char notes5000 = ' ';
  bool notes2000 = false;
  // The wage reports count nothing for an amount below 1.
  bool positive_only = false;
};

// The notes and coins of one amount, largest first. Division truncates
// toward zero, so a negative amount gives negative counts.
[[nodiscard]] TDenominationCounts CountDenominations(std::int32_t amount, const TDenominationRules& rules);

// The index of a count or running-count key in the table, or -1.
[[nodiscard]] int DenominationIndexOfCountKey(const std::string& key);
[[nodiscard]] int DenominationIndexOfSumKey(const std::string& key);

}  // namespace pel::reports
