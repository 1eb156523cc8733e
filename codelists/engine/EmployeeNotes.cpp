/*
 * Links the row shown in the list to its note. NoteOfRow must run first: it sets the employee, the
 * current note and the time that note was saved, and Save works from these three fields. Save
 * changes the current note through the checked save, or adds one when the employee has none. Both
 * refresh the note list before they look anything up.
 */
#include "codelists/engine/EmployeeNotes.h"

#include <cstdlib>
#include <utility>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "records/logs/log_record_io.h"

namespace pel::codelists {

TEmployeeNotes::TEmployeeNotes(master::TExtObjectListKmen* masters,
                               std::unique_ptr<records::TExtObjectListMzPoznZamestnanci> notes)
    : masters_(masters), notes_(std::move(notes)) {}

std::string NoteOverwriteQuestion(const std::string& stored) {
  return "Jiný uživatel právě poznámku upravil, chcete přepsat vašim textem ? \n\rPůvodní text :" + stored;
}

std::string TEmployeeNotes::NoteOfRow(const std::string& key) {
  // Cleared before anything can fail, so that a row without a known employee does not leave the
  // previous row's note open to Save.
  current_ = nullptr;
  employee_id_ = -1;
  seen_time_ = 0;
  if (!notes_ || masters_ == nullptr) return {};
  int error = 0;
  std::int32_t number = core::ValInt(core::TrimSpaces(key), error);
  // The sign is only the list's mark, so "-1234" looks up 1234. An unreadable key becomes 1, which
  // the next line turns away together with a real 1.
  number = error != 0 ? 1 : std::abs(number);
  if (number == 1) return {};
  master::Type_Kmen_obj* employee = masters_->FindByPersonalNumber(number);
  if (employee == nullptr) return {};
  employee_id_ = employee->EmployeeId();
  if (!notes_->RefreshIfChanged()) {
    core::ShowInfoBox("Vnitřní chyba ukládání, poznámka nejde uložit, nelze pře-nahrát.", 'W');
    return {};
  }
  current_ = notes_->FindByEmployeeId(employee_id_);
  // The employee ID stays set here, which lets Save add a first note for this employee.
  if (current_ == nullptr) return {};
  seen_time_ = current_->SavedTime();
  return current_->NoteText();
}

TEmployeeNotes::TResult TEmployeeNotes::Save(const std::string& text,
                                             const std::function<bool(const std::string&)>& overwrite,
                                             std::string& stored_text) {
  stored_text.clear();
  if (!notes_) return TResult::Refused;
  const std::string wanted = core::TrimSpaces(text);
  // The limit applies to the trimmed text and counts characters, not bytes: "č" is one character
  // although UTF-8 stores it in two bytes.
  if (core::utf8_length(wanted) > records::kNoteMaxChars) {
    core::ShowInfoBox(kNoteTooLongMessage, 'W');
    return TResult::Refused;
  }
  if (!notes_->RefreshIfChanged()) {
    core::ShowInfoBox("Vnitřní chyba ukládání, poznámka nejde uložit, nelze přenahrát.", 'W');
    return TResult::Refused;
  }
  // A note may have been added since the row was shown. It then goes through the checked save,
  // with `seen_time_` still 0, instead of a second note being added for the same employee.
  if (current_ == nullptr && employee_id_ >= 0) current_ = notes_->FindByEmployeeId(employee_id_);
  const std::int32_t user = core::CurrentUserId();
  if (current_ != nullptr) {
    using S = records::TExtObjectListMzPoznZamestnanci::TNoteSave;
    switch (notes_->SaveNoteChecked(*current_, user, wanted, seen_time_, true, overwrite)) {
      case S::Saved:
        seen_time_ = current_->SavedTime();
        return TResult::Saved;
      case S::Unchanged:
        seen_time_ = current_->SavedTime();
        return TResult::Unchanged;
      case S::KeptStored:
        // The stored text goes back to the editor, so its time becomes the one the next save
        // starts from.
        seen_time_ = current_->SavedTime();
        stored_text = current_->NoteText();
        return TResult::KeptStored;
      case S::TooLong:
        core::ShowInfoBox(kNoteTooLongMessage, 'W');
        return TResult::Refused;
      case S::Failed:
        core::ShowInfoBox("Vnitřní chyba ukládání věty do souboru.", 'W');
        return TResult::Refused;
    }
    return TResult::Refused;
  }
  // Also stops the -1 that NoteOfRow leaves when it finds no employee.
  if (employee_id_ < 100) {
    core::ShowInfoBox("Vnitřní chyba ukládání, není nastaven idzam.", 'W');
    return TResult::Refused;
  }
  current_ = notes_->AddNote(user, employee_id_, false, wanted, records::logs::LogClockNow());
  if (current_ == nullptr) {
    core::ShowInfoBox("Vnitřní chyba ukládání věty do souboru.", 'W');
    return TResult::Refused;
  }
  seen_time_ = current_->SavedTime();
  return TResult::Saved;
}

}  // namespace pel::codelists
