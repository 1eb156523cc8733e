#pragma once
// The display form of a computation protocol message, shared by the error
// list screen and the master-data browse tables' row messages.

#include <string>
#include <string_view>

namespace pel::tableview {

// Trimmed, with the protocol's shorthand written out ("Chyba :" as
// "Chyba -", "POZOR!" as "Pozor - " ...). A message that begins with "*" is
// an instruction: the "*" goes and, unless kept bare, "Instrukce - " comes
// in front. An empty (blank) text comes back unchanged.
[[nodiscard]] std::string NormalizeProtocolText(std::string_view text, bool keep_instructions_bare);

}  // namespace pel::tableview
