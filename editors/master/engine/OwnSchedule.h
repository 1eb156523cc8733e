#pragma once
// The employee's own work schedule (number 100 and up: the schedule record
// that carries his employee ID) as the editor's opening found it, and what
// becomes of it when the clerk gives it up for a general schedule or none:
// at the close its record is freed in the schedule file, under the
// record's lock and through the stream of the schedule list that read it,
// so that the file has one writer.
#include <cstdint>

namespace pel::payrolldata {
class TExtObjectListRozvrhPD;
class Type_RozvrhPD_obj;
}  // namespace pel::payrolldata

namespace pel::editors::master {

struct TOwnSchedule {
  std::uint8_t number = 0;    // 0: he has none
  std::int32_t position = 0;  // its record in the schedule file
  // Its record in the schedule list of the opening; never read here, as
  // the list may have been read anew since.
  payrolldata::Type_RozvrhPD_obj* record = nullptr;
};

enum class TOwnScheduleOutcome : std::uint8_t {
  Untouched,  // nothing to free, or not yet (a save the editor stays open after)
  Freed,      // his record is free in the schedule file now
  NotFreed,   // it could not be freed; told "Chyba"
  Differs,    // the own schedule chosen is not the one of the opening; told "Interní chyba"
};

// `chosen` is the schedule number the editor shows now; `saved` the one the
// master file holds for him since the last save: a schedule the master
// file still names is never freed. At the close (`closing`) a given-up own
// schedule is freed and forgotten, also when that fails. `schedules` is
// the table's schedule list (none: nothing can be written).
TOwnScheduleOutcome ReconcileOwnSchedule(TOwnSchedule& own, std::int32_t employee_id, std::uint8_t chosen,
                                         std::uint8_t saved, bool closing,
                                         payrolldata::TExtObjectListRozvrhPD* schedules);

inline constexpr const char* kOwnScheduleNotFreed =
    "Změnili jsme rozvrh pracovní doby, ale v uloženém souboru se nepodařil konkrétní rozvrh zaměstnance zrušit\r"
    "Nemělo by být kritické";
inline constexpr const char* kOwnScheduleDiffers =
    "Aktuálně vybraný rozvrh je pro zaměstnance konkrétní, ale liší se od konkrétního rozvrhu, se kterým se "
    "spouštělo\rKontaktujte prosím naši firmu";

}  // namespace pel::editors::master
