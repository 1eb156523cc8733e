#pragma once
// The quarantine or isolation mark of a sickness's note: the manual end
// entry offers it as a choice and writes the choice back into the note.
// Notes are the record's Windows-1250 bytes.

#include <cstdint>
#include <string>
#include <string_view>

namespace pel::sickleave::screens {

inline constexpr int kNoQuarantine = 0;
inline constexpr int kQuarantine = 1;
inline constexpr int kIsolation = 2;

// "KARAN" anywhere (any case) is a quarantine, else "IZOL" an isolation.
[[nodiscard]] int QuarantineStateOfNote(std::string_view note);

// The note after the user's choice: a choice other than the found state
// removes the found marker word (9 characters from "KARAN", 7 from "IZOL"),
// then " Karanténa" or " Izolace" is appended for a quarantine or an
// isolation ("Není" appends nothing). The note is kept to `max` bytes.
[[nodiscard]] std::string NoteWithQuarantineChoice(std::string_view note, int found, int choice,
                                                   std::size_t max = 99);

}  // namespace pel::sickleave::screens
