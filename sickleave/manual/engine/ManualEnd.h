#pragma once
// The end of a sickness entered by hand on the case detail form: the new
// end notice is built from the case's current state, completed by the
// clerk and written together with the current state it updates. The new
// record's number is reserved by a lock and the current state is locked
// before the clerk is asked; every way out releases both locks. The older
// notice file gets the same, for every benefit kind (its form hides the
// employer's end report of the other kinds itself).

#include <cstdint>
#include <functional>

#include "core/dates/S_DATE.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/DpnCase.h"

namespace pel::sickleave::manual {

// What the case detail form knows at the press of the button.
struct ManualEndFormState {
  bool unsaved = false;            // "Uložit" enabled
  bool end_tab_read_only = false;  // no right to add, or not allowed
};

// The form's side of the creation; empty hooks confirm and refresh.
template <class Record>
struct TManualEndHooks {
  // The manual end dialog over the new end notice; true when confirmed.
  std::function<bool(Record& end, const Record& current)> edit_end;
  // Shows the written current state; false when the form has no frame for it.
  std::function<bool(const Record& current)> show_current;
};
using ManualEndHooks = TManualEndHooks<dpn25::Type_Dpn_obj>;
using OlderManualEndHooks = TManualEndHooks<dpn::Type_Dpn_obj>;

enum class ManualEndOutcome : std::uint8_t {
  Refused,    // a precondition failed; nothing locked, nothing written
  Cancelled,  // the clerk left the dialog; nothing written
  Failed,     // a lock or a write failed (the message said which)
  Created,    // the end notice is in the file, the case and the list
};

// `main` is the form's main record (the case's current state when it is
// one). On Created the case's end is the new notice, owned by `notices`.
[[nodiscard]] ManualEndOutcome CreateManualEnd(dpn25::Type_Dpn_obj& main, dpn25::Type_Neschopenka_obj& c,
                                               dpn25::TExtObjectListDpn25& notices, const ManualEndFormState& form,
                                               const ManualEndHooks& hooks, core::TYPDATUM today);
[[nodiscard]] ManualEndOutcome CreateManualEnd(dpn::Type_Dpn_obj& main, dpn::Type_Neschopenka_obj& c,
                                               TNoticeList<dpn::Generation>& notices, const ManualEndFormState& form,
                                               const OlderManualEndHooks& hooks, core::TYPDATUM today);

}  // namespace pel::sickleave::manual
