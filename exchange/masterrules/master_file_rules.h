#pragma once
// Rules that change or compare the master file itself: the change of an
// employee's personal number (written to the file at once) and the LastID
// of two master-file labels.

#include <cstdint>
#include <string>

#include "exchange/masterrules/rule_support.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::params {
struct TFileLabel;
}

namespace pel::exchange {

// Run when the user leaves "1a" with a changed number. Refuses a number
// another employee has ("Osobní číslo: ... již existuje."), asks "Uložit
// nové osobní číslo?", then stores the new number and the previous one
// ("1g", PUVOSCIS) in the employee's record of the master file under a
// record lock, and the new number in the edited record. In a multi-user
// installation the whole change runs under the company's exclusive-action
// lock of the given kind letter. False (3492/1, not reported) when
// anything refuses; the editor then puts the previous number back.
bool ChangePersonalNumber(master::TExtObjectListKmen& list, master::Type_Kmen_obj& edited,
                          std::int32_t previous_number, const std::string& items,
                          std::int32_t new_number, TRecHlasErr& rec, char lock_kind_letter = 'M');

// True when the LastID of the two labels is equal. Otherwise, with a pair
// text, the difference is shown; with repair the lower LastID is raised to
// the higher, changed is set and the result is true (the caller writes
// both labels); without repair false.
bool CheckMasterLastIdEqual(params::TFileLabel& a, params::TFileLabel& b, const std::string& pair_text,
                            bool& changed, bool repair);

}  // namespace pel::exchange
