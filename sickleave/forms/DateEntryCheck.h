#pragma once
// The date check of every sick-leave form over its edit: a refusal shows
// its message (caption "Chyba") and leaves the edit as typed; an accepted
// date is shown as DD.MM.RRRR. The forms pass the edit's hint as the name.

#include <QLineEdit>

#include <string>

#include "core/dates/S_DATE.h"

namespace pel::sickleave::forms {

// `today` is the form's day, taken once when it opened.
[[nodiscard]] bool CheckDateEntry(QLineEdit* edit, const std::string& item_name, bool required, bool not_after_today,
                                  core::TYPDATUM today);

}  // namespace pel::sickleave::forms
