/*
 * Fills parameters 0 to 5 of a print job and parses numbered column keys such as those of the
 * child lines.
 */
#include "reports/taxdeclarations/FormParameters.h"

#include <algorithm>

#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::taxdecl {

namespace {

}  // namespace

void SetEmployerParameters(printtemplates::TExtKovraSes& job, const std::string& tax_id_key) {
  params::TParam* p = params::CompanyParamsOrNull();
  job.SetParameter(0, CompanyParameterText("P001"));
  // Only the address needs a guard here, since it is read through the pointer.
  job.SetParameter(1, p ? core::TrimSpaces(p->FormatCompanyAddress(2)) : std::string());
  job.SetParameter(2, LoggedInUserText("UctJP"));
  job.SetParameter(3, LoggedInUserText("Phone"));
  job.SetParameter(4, CompanyParameterText(tax_id_key));
  const std::string dated = CompanyParameterText("P406");
  job.SetParameter(5, !dated.empty() && dated != "0" ? core::DateToDotText(core::TodayDate()) : std::string());
}

int NumberedKey(std::string_view key, std::string_view prefix, int last) {
  if (key.size() <= prefix.size() || key.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view digits = key.substr(prefix.size());
  // At most two digits reach std::stoi, so it can neither throw nor overflow.
  if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  const int n = std::stoi(std::string(digits));
  // With prefix "_Jmeno" and last 5, "_Jmeno3" gives 3, while "_Jmeno0" and "_Jmeno6" give 0.
  return n >= 1 && n <= last ? n : 0;
}

}  // namespace pel::reports::taxdecl
