#pragma once
// The value rules of the foreigner notice documents: dates, house and
// orientation numbers, postcodes and the education codes.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::filings::foreigners {

// A date counts as filled when its day is set.
[[nodiscard]] inline bool IsFilled(core::TYPDATUM d) { return d.DEN != 0; }
// "RRRR-MM-DD".
[[nodiscard]] std::string XmlDate(core::TYPDATUM d);

// The number of an orientation text: the whole text (spaces removed) when
// it is an integer, else its digits in order; 0 without digits.
[[nodiscard]] std::int32_t OrientationValue(std::string_view text);
// The first character that is not a digit (spaces removed), lower-cased;
// empty when there is none.
[[nodiscard]] std::string OrientationLetter(std::string_view text);
// The integer value of a house number; 0 when the text is no integer.
[[nodiscard]] std::int32_t HouseNumber(std::string_view text);
// The text with every space removed ("110 00" gives "11000").
[[nodiscard]] std::string WithoutSpaces(std::string_view text);
// An education code is given unless empty, "-" or the NUL character.
[[nodiscard]] bool IsEducationGiven(std::string_view code);

// A name part of a file name that stays inside the chosen folder: path
// separators and the characters file systems refuse become "_".
[[nodiscard]] std::string PlainFileNamePart(std::string_view text);

}  // namespace pel::filings::foreigners
