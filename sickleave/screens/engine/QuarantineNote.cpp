/*
 * Finds a quarantine or isolation word in a note by its first letters, and rewrites the note after
 * the user's choice, working on single-byte Windows-1250 text throughout.
 */
#include "sickleave/screens/engine/QuarantineNote.h"

#include "core/codepages/code_pages.h"

namespace pel::sickleave::screens {

namespace {

// Changes ASCII letters only and keeps the length, so a position found in the copy is valid in the
// note itself.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

std::string Cp1250(std::string_view utf8) {
  const auto bytes = core::FromUtf8(core::CodeTable::Windows1250, utf8);
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace

int QuarantineStateOfNote(std::string_view note) {
  const std::string upper = Upper(note);
  if (upper.find("KARAN") != std::string::npos) return kQuarantine;
  if (upper.find("IZOL") != std::string::npos) return kIsolation;
  return kNoQuarantine;
}

std::string NoteWithQuarantineChoice(std::string_view note, int found, int choice, std::size_t max) {
  std::string result(note);
  if (choice != found && found != kNoQuarantine) {
    const std::string upper = Upper(note);
    const std::size_t at = upper.find(found == kQuarantine ? "KARAN" : "IZOL");
    // Near the end of the note, erase removes just the bytes that are left.
    if (at != std::string::npos) result.erase(at, found == kQuarantine ? 9 : 7);
  }
  if (choice == kQuarantine) result += Cp1250(" Karanténa");
  if (choice == kIsolation) result += Cp1250(" Izolace");
  // The cut comes last, so a long note can lose part of the appended word.
  if (result.size() > max) result.resize(max);
  return result;
}

}  // namespace pel::sickleave::screens
