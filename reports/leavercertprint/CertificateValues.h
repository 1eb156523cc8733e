#pragma once
// What both certificate prints read of a certificate record and of the
// company: item texts and numbers asked by code, dates as "DD.MM.RRRR", the
// record of the current index list, and the job over the screen's view.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"

namespace pel::reports::leavercertprint {

[[nodiscard]] std::string ItemText(payrolldata::Type_PotUP_obj& c, int code);
[[nodiscard]] std::int64_t ItemNumber(payrolldata::Type_PotUP_obj& c, int code);
// The date item as "DD.MM.RRRR"; empty for an empty or unreadable date.
[[nodiscard]] std::string ItemDate(payrolldata::Type_PotUP_obj& c, int code);
// Record `record` of the list's current index list; nullptr outside it.
[[nodiscard]] payrolldata::Type_PotUP_obj* RecordOf(payrolldata::TExtObjectListPotUP& list, int record);
[[nodiscard]] int ChosenCount(payrolldata::TExtObjectListPotUP& list);
// "OsCis_" + personal number + " [" + employee ID + "]".
[[nodiscard]] std::string GroupKey(const std::string& personal_number, const std::string& employee_id);
[[nodiscard]] std::string UserItem(const char* key);

// The rows are the records of the list's current index list and every cell
// comes from the value function, so there is nothing to collect.
class TCertificateJob : public printtemplates::TExtKovraSes {
 public:
  TCertificateJob(printtemplates::TLayoutBuilder builder, tableview::TExtTableIndexFilter& view)
      : TExtKovraSes(std::move(builder), &view, false) {}
  void CollectRows(int) override {}
};

// A job's run state: the job and whether it made the company parameters.
struct TJobHold {
  std::unique_ptr<TCertificateJob> job;
  bool made_params = false;
  // Makes the company parameters when none are in place.
  void EnsureCompanyParams();
  // Frees the job and the parameters it made.
  void Free();
};

// The checks before a job: a view, and at least one record chosen. False
// after the message.
[[nodiscard]] bool CanPrint(tableview::TExtTableIndexFilter* view, payrolldata::TExtObjectListPotUP& list);

using TColumns = std::vector<std::pair<int, int>>;  // code, kind
inline constexpr int kTextColumn = 1;
inline constexpr int kNumberColumn = 3;

}  // namespace pel::reports::leavercertprint
