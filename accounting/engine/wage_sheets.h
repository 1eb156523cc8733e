#pragma once
// The wage posting sheet "Zúčtování mezd za období": the sorted general
// posting list of the wage step laid out by the format family, with group
// subtotals, the credit side per credit account, the document total and the
// recapitulation of the debit side. As it prints it writes the wage work
// records (MZ_UCETM.DTA; in family 4 the credit totals also to MZ_UCEMK.DTA).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "accounting/engine/general_items.h"
#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_sheets.h"

namespace pel::accounting {

class MessageLines;
class WorkFile;

inline constexpr std::string_view kWageSheetFile = "MZ_UCETM.SES";
inline constexpr int kMaxDebitRecapitulation = 303;

// The debit side per debit account; a 304th account is a range error.
class DebitRecapitulation {
 public:
  void Add(std::int32_t account, std::int64_t amount);
  void Sort();
  [[nodiscard]] const std::vector<std::pair<std::int32_t, std::int64_t>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<std::int32_t, std::int64_t>> entries_;
};

// "P" for groups 7 and 8, "A" for 43 and 89, a space for the other groups
// up to 101 (modulo 1000), nothing above.
[[nodiscard]] std::string GroupFlagChar(std::int32_t group);

// The account text of family 5: "521-100"; in format 53 with an activity or
// centre also their digits (12 characters). A product leaving 32 bits is a
// range error.
[[nodiscard]] std::string WageAccountText(std::int32_t account, std::int32_t activity, std::int32_t centre,
                                          int format_number);

// What format 39 prints of the employee of an entry.
struct WageSheetEmployee {
  std::int32_t centre = 0;           // "Y59b"
  std::int32_t value = 0;            // "Y1b"
  std::int32_t personal_number = 0;  // "Y1a"
};

struct WageSheetSettings {
  bool class4_by_activity = true;  // the answer to the class-4 question
  // Format 51: the insurer totals (code, amount) of the insurance step.
  std::vector<std::pair<int, std::int32_t>> insurer_totals;
  // Format 39: the employee of an ID, none when unknown.
  std::function<std::optional<WageSheetEmployee>(std::int32_t employee_id)> employee_of;
};

// Prints the sheet of the run's family; file 3 is read in family 4 only.
void PrintWageSheet(PostingModel& model, SheetState& sheet, const SheetHeading& heading,
                    const WageSheetSettings& settings, MessageLines& messages, WorkFile* file1, WorkFile* file3);

}  // namespace pel::accounting
