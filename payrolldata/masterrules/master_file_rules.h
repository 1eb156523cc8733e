#pragma once
// Rules that change or compare the master file itself: the change of an
// employee's personal number (written to the file at once) and the LastID
// of two master-file labels.

#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"
#include "master/kmen/MasterLastId.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::base {
struct TFileLabel;
}

namespace pel::payrolldata {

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

// The LastID check lives with the master file; the rules use it from here.
using master::CheckMasterLastIdEqual;

}  // namespace pel::payrolldata
