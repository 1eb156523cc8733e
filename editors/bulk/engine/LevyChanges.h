#pragma once
// "Změna odvodů pro banky": the clerk raises or lowers chosen levies of the
// period's levy file for the bank by whole crowns before the bank orders are
// made. The rows (seven health insurers, five other levies), their limits and
// the applying live here without Qt; the dialog only edits the rows. The levy
// file stays locked for editing across the whole dialog.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::payrolldata {
class Type_Odvody_obj;
class TExtObjectListOdvody;
class TExtObjectListOdvodZdrPoj;
class TExtObjectListOdvodSocPoj;
}  // namespace pel::payrolldata

namespace pel::editors::bulk {

// In the order of the direction list's items.
enum class TLevyDirection { Decrease = 0, Keep = 1, Increase = 2 };

inline constexpr std::int64_t kLevyIncreaseMaximum = 99999999;

struct TLevyRow {
  bool health = true;  // the "Zdravotní pojišťovny" group, else the other levies
  int code = 0;        // insurer code or recipient 1-5
  std::string name;
  payrolldata::Type_Odvody_obj* record = nullptr;  // none: the row cannot be used
  std::int64_t old_amount = 0;
  TLevyDirection direction = TLevyDirection::Keep;
  std::int64_t change = 0;
};

// The twelve rows with their records found in the split list; a list that was
// never split reports its internal error and leaves its rows without records.
[[nodiscard]] std::vector<TLevyRow> LevyChangeRows(const payrolldata::TExtObjectListOdvody& levies);

// The largest change a row accepts: the old amount when lowering (an amount
// never goes below zero), 99999999 when raising, 0 when kept.
[[nodiscard]] std::int64_t LevyChangeMaximum(const TLevyRow& row);

// A direction set to "neměnit" clears the change; a change is clamped to the
// row's range.
void SetLevyDirection(TLevyRow& row, TLevyDirection direction);
void SetLevyChange(TLevyRow& row, std::int64_t change);

[[nodiscard]] bool AnyLevyChange(const std::vector<TLevyRow>& rows);

// Writes the new amounts into the records in memory.
void ApplyLevyChanges(const std::vector<TLevyRow>& rows);

// The dialog: true when it closed with "OK, uložit" (the rows then say what
// to change).
using TAskLevyChanges = std::function<bool(std::vector<TLevyRow>&)>;

// Loads, splits and sorts the levy list, locks the levy file, asks, writes
// every record back when asked to and unlocks. False when the file could not
// be locked or something failed on the way; true when the dialog ran to its
// end, changed or not. A levy file that cannot be read is reported by its
// load and nothing is locked or written.
[[nodiscard]] bool ChangeLeviesForBank(payrolldata::TExtObjectListOdvody& levies,
                                       payrolldata::TExtObjectListOdvodZdrPoj* health,
                                       payrolldata::TExtObjectListOdvodSocPoj* social, const TAskLevyChanges& ask);

// The action as the dispatcher runs it: loads the period's lists and the levy
// file for the bank, then ChangeLeviesForBank.
[[nodiscard]] bool SaveLevyFileForBank(const TAskLevyChanges& ask);

}  // namespace pel::editors::bulk
