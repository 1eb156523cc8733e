#pragma once
// The note page of the employee list: the shared note of the employee on
// the current row and its save. A note holds at most 508 characters: a
// longer text is refused with a message, never cut. The save holds the
// note file across the check for another user's save and the write, so a
// save of another user can never be lost between them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/dates/S_DATE.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "records/notes/EmployeeNoteFile.h"

namespace pel::codelists {

inline constexpr const char* kNoteTooLongMessage = "Poznámka může mít nejvýše 508 znaků, delší text nelze uložit.";

class TEmployeeNotes {
 public:
  TEmployeeNotes(master::TExtObjectListKmen* masters, std::unique_ptr<records::TExtObjectListMzPoznZamestnanci> notes);

  // The note of a row by its key (the personal number, "-" before it when
  // the row has no instruction); empty without one. Makes it the current
  // note and remembers the employee and the time it was saved.
  [[nodiscard]] std::string NoteOfRow(const std::string& key);
  [[nodiscard]] std::int32_t CurrentEmployeeId() const { return employee_id_; }

  enum class TResult { Saved, Unchanged, KeptStored, Refused };
  // Saves the editor's text as the current note. A note another user saved
  // since it was shown is put to `overwrite` (the question of the page);
  // after a no, `stored_text` is the text the file keeps, for the editor.
  [[nodiscard]] TResult Save(const std::string& text, const std::function<bool(const std::string&)>& overwrite,
                             std::string& stored_text);

  [[nodiscard]] records::TExtObjectListMzPoznZamestnanci& Notes() { return *notes_; }

 private:
  master::TExtObjectListKmen* masters_;
  std::unique_ptr<records::TExtObjectListMzPoznZamestnanci> notes_;
  records::Type_MzPoznZamestnanci_obj* current_ = nullptr;
  std::int32_t employee_id_ = -1;
  core::TDateTime seen_time_ = 0;
};

// The question of a note another user changed, with the stored text.
[[nodiscard]] std::string NoteOverwriteQuestion(const std::string& stored);

}  // namespace pel::codelists
