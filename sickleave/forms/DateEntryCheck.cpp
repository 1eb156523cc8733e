/*
 * Passes the typed text to JudgeDateEntry and turns the verdict into a message or a rewritten
 * edit.
 */
#include "sickleave/forms/DateEntryCheck.h"

#include "core/inform/F_Inform.h"
#include "sickleave/screens/engine/DateEntry.h"

namespace pel::sickleave::forms {

bool CheckDateEntry(QLineEdit* edit, const std::string& item_name, bool required, bool not_after_today,
                    core::TYPDATUM today) {
  if (edit == nullptr) return false;
  const screens::TDateEntryVerdict v =
      screens::JudgeDateEntry(edit->text().toStdString(), item_name, required, not_after_today, today);
  if (!v.accepted) {
    core::InformOk("Chyba", v.message, edit->window());
    return false;
  }
  // An accepted empty entry is left alone; rewriting a date in another form fires the edit's
  // textChanged.
  if (!v.empty) edit->setText(QString::fromStdString(v.text));
  return true;
}

}  // namespace pel::sickleave::forms
