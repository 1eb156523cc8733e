#pragma once
// The parameters every employer's tax form of this folder prints: the
// company, its address, who made the form and his telephone, the
// company's tax number and the date.

#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"

namespace pel::reports::taxdecl {

// 0 company name "P001", 1 its address (layout 2), 2 the logged-in user's
// name and 3 his telephone (empty without a user), 4 the tax number of
// `tax_id_key`, 5 today as "DD.MM.RRRR" when "P406" is set, else empty.
void SetEmployerParameters(printtemplates::TExtKovraSes& job, const std::string& tax_id_key);

// A key of `prefix` followed by a number 1..`last`; 0 when it is not one.
[[nodiscard]] int NumberedKey(std::string_view key, std::string_view prefix, int last);

}  // namespace pel::reports::taxdecl
