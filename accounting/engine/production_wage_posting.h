#pragma once
// The production-wage step: the gross wages that the work-ticket module
// hands over in its report set are posted by group, cost centre,
// calculation unit and kind of work into the detail list, written to
// MZ_UCETH.DTA and laid out on the gross-wage sheet (MZ_UCETH.SES). In
// format 25 the employer's insurance on each production amount is posted
// with them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accounting/engine/posting_model.h"
#include "accounting/engine/posting_sheets.h"
#include "core/dates/S_DATE.h"

namespace pel::accounting {

class MessageLines;
class PostingProtocol;
class WorkFile;

// The employee values the step reads.
struct ProductionEmployee {
  std::int32_t personal_number = 0;  // "Y1a"
  std::int32_t employee_id = 0;      // "Y1e"
  std::int32_t department = 0;       // "Y1b"
  int category = 1;                  // "Y59a"
  std::int32_t centre = 0;           // "Y59b"
  std::int32_t y6a = 0;
  std::int32_t y972 = 0;
  std::int32_t row3 = 0;    // "MzlHo" slot 1 row 3
  std::int32_t row173 = 0;  // the rate flags: rows 173, 137, 154
  std::int32_t row137 = 0;
  std::int32_t row154 = 0;
  int health_state = 0;  // "KD_JePojisten"
};

// One record of the report set; the employee is null when it links to none.
struct ProductionWageItem {
  int kind = 0;                // "Hms01"
  std::int32_t centre = 0;     // "Hms03"
  int wage_type = 0;           // "Hms04"
  double hours = 0;            // "Hms05"
  std::int32_t work_kind = 0;  // "Hms08"
  std::string unit{};            // "Hms09"
  std::int32_t amount = 0;     // "Hms10"
  const ProductionEmployee* employee = nullptr;
};

// The report set's order: personal number, centre and wage type.
[[nodiscard]] std::string ProductionWageSortKey(const ProductionWageItem& item);

// Whether the run posts production wages at all (the format, the variant
// and the user's answer).
[[nodiscard]] bool ProductionWagesPosted(const AccountingRunContext& context, bool answered_yes);

// One amount into the detail list: the group of the wage type for the
// production category (missing: counter A or B), merged, and in families 3
// and 4 its work record.
void AddDetailPosting(PostingModel& model, int wage_type, const ProductionEmployee& employee, std::int32_t centre_key,
                      const std::string& text, std::int32_t key, std::int32_t amount, std::int32_t second_amount,
                      std::int32_t value, WorkFile* file2);

// The production detail work record, or nothing (counter C) when the group
// is not a posting group.
void WriteProductionDetailRecord(PostingModel& model, std::int32_t group, std::int32_t amount,
                                 std::int32_t second_amount, const ProductionEmployee& employee,
                                 const std::string& text, std::int32_t value, std::int32_t centre_key, int wage_type,
                                 std::int32_t key, WorkFile* file2);

struct ProductionWageSettings {
  bool answered_yes = false;
  core::TYPOBDOBI period{};
  // The "SocPo" of a wage type; none when the type is unknown (format 25).
  std::function<int(int wage_type)> social_kind;
  std::string data_dir{};
  std::string report_dir{};
  SheetHeading heading;
};

// The whole step. The sheet is saved whenever it holds lines, also when a
// posting error ends the run (which passes on). True.
bool PostProductionWages(PostingModel& model, std::vector<ProductionWageItem> items,
                         const ProductionWageSettings& settings, MessageLines& messages, PostingProtocol& protocol);

}  // namespace pel::accounting
