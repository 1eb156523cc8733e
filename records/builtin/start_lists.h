#pragma once
// The pick list of education levels ("code...text" entries), built once at
// start and never written. The work statuses, special employment kinds,
// rebate claims, wage-rate types and holiday categories are the tables of
// work_statuses and code_lists.

#include <string>
#include <vector>

namespace pel::records {

[[nodiscard]] const std::vector<std::string>& EducationPickList();           // 17

}  // namespace pel::records
