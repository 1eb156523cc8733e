#pragma once
// Re-posted wage items: amounts of one wage item of one employee charged to
// another cost centre than his own. The file (MZ_EdUcPol.DTA in the period
// table folder) is a plain run of 42-byte records from byte 0; its record
// count is the size divided by 42, so a tail shorter than a record is not a
// record. The wage step moves each item between the two centres.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pel::accounting {

class WagePosting;
struct WageEmployee;
struct AccountingRunContext;

inline constexpr std::size_t kRePostedRecordLength = 42;
inline constexpr std::string_view kRePostedItemsFile = "MZ_EdUcPol.DTA";

struct RePostedItem {
  std::int32_t employee_id = 0;  // "Hms00"
  std::int32_t new_centre = 0;   // "Hms03"
  std::uint8_t wage_item = 0;    // "Hms04"
  std::int32_t amount = 0;       // "Hms10"
};

// The items of the file in file order, without those of no employee (an ID
// of 0 or below). A missing file holds none; a file shorter than one record,
// or one that cannot be read, is an AccountingIoError and is left as it is.
[[nodiscard]] std::vector<RePostedItem> ReadRePostedItems(const std::string& path);
// Puts the items in place of the file in one step.
void WriteRePostedItems(const std::string& path, const std::vector<RePostedItem>& items);

// A monthly wage item as the derivation reads it.
struct MonthlyWageItem {
  std::int32_t centre = 0;
  std::uint8_t wage_item = 0;
  std::int32_t amount = 0;
};

// One item for every monthly wage item charged to a centre of its own that
// is not the employee's posting centre; appended, the number added returned.
int AddRePostedItemsFromMonthlyItems(std::int32_t employee_id, std::int32_t posting_centre,
                                     const std::vector<MonthlyWageItem>& monthly, std::vector<RePostedItem>& items);

// The wage step's moves: each item of a known employee with a new centre,
// the employee's keys set whenever the employee changes.
void PostRePostedItems(WagePosting& posting, AccountingRunContext& context, const std::vector<RePostedItem>& items,
                       const std::function<const WageEmployee*(std::int32_t employee_id)>& employee, int plant);

}  // namespace pel::accounting
