#pragma once
// Saving the bulk change of one master item: every changed row written into
// the employee's master record under its record lock, the dependent items
// set, and each change appended to the master change log MZ_ZMKMA.DTA. A row
// that fails (its employee held by another user, unknown, a failed write, a
// failed holiday computation) is reported, counted and left unsaved, as it
// was, while the others go on.
//
// Each row is judged against its record as the file holds it at the save
// (read again under the record lock, or without locks read again just
// before): when another user saved the very item since the screen showed
// it (the row's current-value cell), the row is refused with "Tabulku
// mezitím uložil jiný uživatel." naming the employee and the item, unless
// the record already holds the new value. Without record locks only the
// fields the change set go into the record read once more.
//
// The records keep their texts in Windows-1250: a value with a letter it
// lacks, in any row, refuses the whole save before anything is written,
// told with the item, the employee and the letter (the attachment
// password, kept as its digest, takes any letter).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/holiday/HolidayEntitlement.h"

namespace pel::master {
class TExtObjectListKmen;
class TExtObjectListPers;
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListUzivData;
}

namespace pel::editors::bulk {

struct TBulkItemRow {
  std::string id_text;    // the row's "Y1e" cell
  std::string old_value;  // the current-value cell
  std::string new_value;  // the editable cell; receives nothing back
  bool saved = false;     // set when the row's record was written
};

struct TBulkItemSaveContext {
  bool multi_user = true;
  int processing_month = 0;  // 1-12; 13 in the annual close
  bool has_default_value = false;  // an empty new value becomes "0"
  // "Vyskytlo se již několik problémů během ukládání..." - true goes on.
  std::function<bool()> ask_go_on{};
  // The company's holiday values: with them a change of an item the holiday
  // entitlement depends on computes it again before the record is written.
  std::optional<pel::payrolldata::THolidayCompany> holiday{};
  // Told the index of each row as its turn comes (the progress bar).
  std::function<void(int row)> progress{};
};

// Whether the holiday entitlement depends on the master item.
[[nodiscard]] bool IsHolidayItem(const std::string& key);

// The limit of the edited value for one employee: for an item whose
// definition follows the employee's record (definition code byte 8, such as
// the rates kept with or without decimals) the largest value the employee's
// form of the definition can hold; otherwise `column_limit`.
[[nodiscard]] double EmployeeItemLimit(pel::master::Type_Kmen_obj& employee, const std::string& key,
                                       double column_limit);

// Saves the rows of the master item `key` (a code such as "4d" or "1b").
// True when no row failed.
bool SaveBulkMasterItem(pel::master::TExtObjectListKmen& list, const std::string& key, std::vector<TBulkItemRow>& rows,
                        const TBulkItemSaveContext& context);

// Saves the rows of the personnel item `key` (a code beginning "PE", such as
// "PE008" or "PE_KT01") into the employees' records of the personnel file:
// each changed row's record read again (under its lock, multi-user), set and
// written. "PE019" stores the MD5 digest of the typed text (the current
// value then shows the digest); "PE020" (payslips by e-mail) also sets the
// master record's switch VYPLATNILISTKYMAILEM through the master record's
// own locked write and the change log, before the personnel record is
// written. An employee without a personnel
// record is reported and counted. True when no row failed.
bool SaveBulkPersonnelItem(pel::master::TExtObjectListKmen& list, pel::master::TExtObjectListPers& personnel,
                           const std::string& key, std::vector<TBulkItemRow>& rows,
                           const TBulkItemSaveContext& context);

// Saves the rows of a user-defined item `key` ("PEUD_st01", "PEUD_d105" ...)
// into the employees' records of WP_UZD.DTA. An employee's values are
// guarded by the record lock of his personnel record (multi-user): the locks
// of every changed row are taken first, and one held by another user stops
// the save before anything is written ("S některými daty již pracuje jiný
// uživatel, zkuste měnit údaje později"). Each record is then read again
// (what others wrote in its other items is kept), set and written whole at
// its number; a failed write is reported and counted, the records written
// before stay as written. An employee without a personnel record or values,
// a value that cannot be set and a record of another employee at his number
// are reported, counted and skipped. True when no row failed.
bool SaveBulkUserDataItem(pel::master::TExtObjectListKmen& list, pel::master::TExtObjectListPers& personnel,
                          pel::payrolldata::TExtObjectListUzivData& values, const std::string& key,
                          std::vector<TBulkItemRow>& rows, const TBulkItemSaveContext& context);

// A row of several master items changed together (one value per key).
struct TBulkItemsRow {
  std::string id_text;                  // the row's "Y1e" cell
  std::vector<std::string> old_values;  // the current-value cells
  std::vector<std::string> new_values;  // the editable cells
  bool saved = false;                   // the record was written; old_values then hold the new ones
};
// Saves rows of several items at once: a row is written when any of its
// values differs (trailing spaces ignored), its changed items set together
// (an item left as shown keeps what the record holds), an empty value
// stored empty; nothing is logged. One changed item another user saved
// since the screen showed it refuses the whole row. The other rules are
// those of SaveBulkMasterItem (held, unknown and failed rows reported and
// skipped).
bool SaveBulkMasterItems(pel::master::TExtObjectListKmen& list, const std::vector<std::string>& keys,
                         std::vector<TBulkItemsRow>& rows, const TBulkItemSaveContext& context);

// "Data zaměstnance Idzam :... právě někdo edituje ..." with the other
// logged-in users.
[[nodiscard]] std::string HeldRecordMessage(std::int32_t id, const std::string& name);

}  // namespace pel::editors::bulk
