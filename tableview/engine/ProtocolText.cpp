/*
 * Rewrites a protocol message for display: trims it, applies literal replacements in a fixed order
 * and treats a leading "*" as the mark of an instruction.
 */
#include "tableview/engine/ProtocolText.h"

#include <utility>

#include "core/text/S_STR.h"

namespace pel::tableview {

std::string NormalizeProtocolText(std::string_view text, bool keep_instructions_bare) {
  std::string t = core::TrimSpaces(text);
  if (t.empty()) return std::string(text);
  const bool instruction = t[0] == '*';
  if (!instruction) {
    while (!t.empty() && t.back() == ']') t.pop_back();
    // The longer phrase goes first because it contains the one replaced next, and would no longer
    // match after that replacement.
    t = core::ReplaceAllText(t, "Chyba : není vyplněno [ Údaj(-e):", "Chyba - není vyplněn údaj: ");
    t = core::ReplaceAllText(t, "[ Údaj(-e):", "- údaj: ");
  }
  // In this order: the upper-case forms first, so that "POZOR!" ends as
  // "Pozor - ".
  static constexpr std::pair<const char*, const char*> kReplacements[] = {
      {"Prac.byla", "Zaměstnanci byla"},
      {"Chyba :", "Chyba -"},
      {"POZOR", "Pozor"},
      {"Pozor!", "Pozor - "},
      {"Pozor !", "Pozor - "},
      {"UPOZORNĚNÍ", "Upozornění"},
      {"Upozornění :", "Upozornění -"},
      {"Upozornění!", "Upozornění - "},
      {"Upozornění !", "Upozornění - "},
      {"PracStav", "Pracovní stav"},
      {"neplac.", "neplacené"},
  };
  for (const auto& [from, to] : kReplacements) t = core::ReplaceAllText(t, from, to);
  if (instruction) {
    // Only the mark goes, not the blanks behind it: "* POZOR" ends as " Pozor" when kept bare.
    t.erase(0, 1);
    if (!keep_instructions_bare) t = "Instrukce - " + t;
  }
  return t;
}

}  // namespace pel::tableview
