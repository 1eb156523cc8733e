#pragma once
// The wage step's posting of an employee's month: every amount of the
// month's wage-list items goes to the posting group of its wage type for the
// employee's posting category, under the employee's centre, activity and job;
// re-posted items move amounts between centres. What cannot be posted is
// left out and counted for the protocol, every amount of it.

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounting/engine/posting_model.h"

namespace pel::accounting {

class MessageLines;
class WorkFile;

inline constexpr std::string_view kMealAllowanceNotice =
    "Upozornění, M83(strav.paušál) byl pro účetní výstup automaticky ponížen, nadlimit uveden na M149";

struct WageEmployee {
  int category = 1;                // "Y59a"
  std::int32_t centre = 0;         // "Y59b"
  std::int32_t department = 0;     // "Y1b"
  std::int32_t activity = 0;       // "Y59c"
  std::int32_t job = 0;            // "Y59d"
  std::int32_t personal_number = 0;  // "Y1a"
  std::int32_t employee_id = 0;    // "Y1e"
  std::int32_t y6a = 0;
  int agreement_kind = 0;          // "Y3f"
  std::string name;                // "Jmeno"
  std::map<int, std::int32_t> items;        // slot 1 of the month's wage list
  std::map<int, std::int32_t> second_slot;  // slot 2
  // The production items the work-ticket module handed over into the month
  // (MZ_DAZUD.DTA): wage type and amount, in file order.
  std::vector<std::pair<int, std::int32_t>> production_items;
  [[nodiscard]] std::int32_t Item(int number) const;
};

// Whether the wage-list item is posted for the employee's month, and for a
// re-posted item.
[[nodiscard]] bool IsPostedWageItem(int item);
[[nodiscard]] bool IsRePostedWageItem(int item);

// The current centre, activity and job of the employee by format.
void SetWagePostingKeys(AccountingRunContext& context, const WageEmployee& e, int plant);

struct WagePostingSettings {
  int p315 = 0;
  int p124 = 0;
  int format_code = 0;
  bool deductions_have_dpp_account = false;
};

class WagePosting {
 public:
  // The family-4 work file (MZ_UCEMK.DTA) and the employee item file
  // (MZ_UCETD.DTA) may be absent.
  WagePosting(PostingModel& model, MessageLines& messages, WagePostingSettings settings,
              WorkFile* family4_file = nullptr, WorkFile* employee_items = nullptr);

  // The employee's month (his keys set before).
  void PostEmployeeMonth(const WageEmployee& e);
  // One re-posted item: taken off the employee's keys, put on the new centre.
  void PostRePostedItem(const WageEmployee& e, int item, std::int32_t amount, std::int32_t new_centre);
  void PostWageItem(int item, std::int32_t amount, const WageEmployee& e);
  // One production item taken out of the wage posting (the production step
  // posts it by itself), under the employee's current keys.
  void PostProductionItem(const WageEmployee& e, int wage_type, std::int32_t amount);
  void PostWageAmount(int wage_type, std::int32_t centre, std::int32_t activity, std::int32_t job,
                      std::int32_t amount, const WageEmployee& e);
  // The sort of the general list that the family's sheets read.
  void SortPostings();

  [[nodiscard]] std::int32_t GroupHundredSum() const { return group_100_sum_; }

 private:
  void WriteEmployeeItem(std::uint8_t code, std::int32_t amount, const WageEmployee& e);
  void PostAs93(std::int32_t amount, const WageEmployee& e, std::int32_t activity);

  PostingModel& model_;
  MessageLines& messages_;
  WagePostingSettings settings_;
  WorkFile* family4_file_;
  WorkFile* employee_items_;
  std::int32_t group_100_sum_ = 0;
};

}  // namespace pel::accounting
