#pragma once
// Scrambled personal texts of the payroll files and the name sort code of
// the employee list. Both work on stored bytes (Kamenický), never on UTF-8.
//
// The scrambling is the suite's one stored-text scrambler (the same five
// alphabets the payroll program uses for the same fields), so a text
// scrambled by either program reads back in the other; its switch is the
// process-wide one.

#include <string>
#include <string_view>

namespace pel::kontroly {

void SetJXRKODUJ(bool on);

// Position i (from 1) goes from alphabet 0 to alphabet i mod 4 (0 read as 4),
// and back; both return the input while the switch is off.
[[nodiscard]] std::string JXRKODUJSTR(std::string_view bytes);
[[nodiscard]] std::string JXRDEKODUJSTR(std::string_view bytes);

// Name sort code: every character of a name key becomes one code byte whose
// byte order is the Czech alphabetical order (blank first, digits, then
// A Á Ä B C Č D Ď E É Ě ... H CH I ... Z Ž, each capital just before its
// small letter); the pairs "CH", "Ch" and "ch" become one code each, so the
// code can be shorter than the name. A byte outside the table is kept
// behind an escape byte, so every text codes and decodes back exactly.
void KODUJCES(std::string& name_bytes);

}  // namespace pel::kontroly
