#pragma once
// Re-posted wage items: amounts of one wage item of one employee charged to
// another cost centre than his own. The file (MZ_EdUcPol.DTA in the period
// table folder) is a plain run of 42-byte records from byte 0; its record
// count is the size divided by 42, so a tail shorter than a record is not a
// record. The wage step moves each item between the two centres.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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

// The own items' file as their screen keeps it: held open from the opening
// until the screen closes, so that no other program or screen changes it
// meanwhile (they may read it); a save puts the whole new file in place and
// the file stays held. An AccountingIoError when the file is held by
// another, cannot be made or read, or is shorter than one record.
class RePostedItemsFile {
 public:
  // Opens the file, making it empty when it is missing.
  explicit RePostedItemsFile(std::string path);
  ~RePostedItemsFile();
  RePostedItemsFile(const RePostedItemsFile&) = delete;
  RePostedItemsFile& operator=(const RePostedItemsFile&) = delete;

  [[nodiscard]] std::vector<RePostedItem> Read();
  void Write(const std::vector<RePostedItem>& items);
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  struct Held;
  std::string path_;
  std::unique_ptr<Held> held_;
};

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

// ---- the screen's rules (no window) ------------------------------------------

// The wage items that may be entered by hand: 6 and 10-99.
[[nodiscard]] bool IsEnterableWageItem(int number);

// The master facts of a row's employee that the screen shows and checks.
struct RePostedEmployee {
  std::int32_t employee_id = 0;      // "IdZam"
  std::int32_t personal_number = 0;  // "Y1a"
  std::string name{};                // "Jmeno"
  std::int32_t home_centre = 0;      // "Y59b"
  int work_status = 0;               // "Y10d"
  int processing_category = 0;       // "Y1c"
  int rebate = 0;                    // "Y23a"
  int activity_kind = 0;             // "Y3f"
  int concurrent = 0;                // "Y3j"
};
// The employee of a personal number; null when the wages know none.
using RePostedEmployeeLookup = std::function<const RePostedEmployee*(std::int32_t personal_number)>;

// Why a wage item cannot be entered for the employee (the first rule that
// applies), or nothing.
[[nodiscard]] std::optional<std::string> RePostedWageItemRefusal(int number, const RePostedEmployee& employee);
// An amount that is empty, "0" or "-": "Pozor nulová částka !!!".
[[nodiscard]] std::optional<std::string> RePostedAmountRefusal(std::string_view text);

// A row of the screen as texts: personal number, wage item, amount, centre.
struct RePostedRow {
  std::string personal_number{};
  std::string wage_item{};
  std::string amount{};
  std::string new_centre{};
};

// The personal number of a text: trimmed, a whole number above 0; nothing
// for an empty text, "0" or anything that is not a number.
[[nodiscard]] std::optional<std::int32_t> RePostedPersonalNumber(std::string_view text);

// The first row that a save must refuse: one without a personal number or
// with one no employee of the wages has (a record without its employee
// would be stored otherwise).
struct RePostedRowRefusal {
  int row = 0;  // 0-based
  std::string message;
};
[[nodiscard]] std::optional<RePostedRowRefusal> CheckRePostedRowsBeforeSave(const std::vector<RePostedRow>& rows,
                                                                            const RePostedEmployeeLookup& employee);
// The rows as records, the employee ID taken from the employee of the
// personal number (rows the save check refuses never get here).
[[nodiscard]] std::vector<RePostedItem> RePostedRowsToItems(const std::vector<RePostedRow>& rows,
                                                            const RePostedEmployeeLookup& employee);

// The check of an imported grid (row 0 names the columns) before it is
// taken over: the name and the wage item's abbreviation filled in, rows of
// no employee deleted, and so are rows whose personal number is empty or
// not a number. The lines for the message window (error or not); false
// when the file lacks a required column and nothing may be taken over.
struct RePostedImportLine {
  std::string text;
  bool error = false;
};
bool CheckImportedRePostedRows(std::vector<std::vector<std::string>>& grid, const RePostedEmployeeLookup& employee,
                               const std::function<std::optional<std::string>(int wage_item)>& abbreviation,
                               std::vector<RePostedImportLine>& lines);

// The wage step's moves: each item of a known employee with a new centre,
// the employee's keys set whenever the employee changes.
void PostRePostedItems(WagePosting& posting, AccountingRunContext& context, const std::vector<RePostedItem>& items,
                       const std::function<const WageEmployee*(std::int32_t employee_id)>& employee, int plant);

}  // namespace pel::accounting
