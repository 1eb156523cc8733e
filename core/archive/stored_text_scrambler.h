#pragma once
// The substitution through which personal texts of the logs, the instruction
// protocol, the employee notes and other files are stored, so that a plain
// file viewer does not show them. It is no protection against a determined
// reader. It works on stored bytes (Windows-1250), after conversion from
// UTF-8 on writing and before conversion to UTF-8 on reading; blanks and
// control characters stay, so every text keeps its length.

#include <string>
#include <string_view>
#include <vector>

namespace pel::core {

// One byte from alphabet InputKod to alphabet OutputKod (0 to 4); position is
// the 1-based place of the byte in its text, used only in the message.
// Bytes below 33 and 255 come back unchanged; an unknown alphabet shows an
// internal error and gives "X".
[[nodiscard]] char JxrKodCh2Ch(char byte, int position, int InputKod, int OutputKod);

// The scrambled form of stored bytes (or the bytes themselves while the
// switch is off), and the way back.
[[nodiscard]] std::string ScrambleStoredText(std::string_view bytes);
[[nodiscard]] std::string UnscrambleStoredText(std::string_view bytes);

// Every item in place; nothing for a missing list.
void ScrambleStringList(std::vector<std::string>* list);
void UnscrambleStringList(std::vector<std::string>* list);

// The process-wide switch, on from the start of the program.
void SetStoredTextScrambling(bool on);
[[nodiscard]] bool StoredTextScrambling();

}  // namespace pel::core
