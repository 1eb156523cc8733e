#pragma once
// "RM.CSV": the requests to register a sick-leave case with the authority
// ("A") or to cancel its registration ("N") that the sick-leave notice
// client takes from its export folder. Ten ";"-separated fields a line in
// Windows-1250, CR LF, sorted ignoring letter case, each request once; a
// request replaces its twin of the opposite mark.

#include <cstdint>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::sickleave {

struct CaseRegistration {
  std::string decision_number;  // Windows-1250, as all texts here
  std::string first_name;
  std::string surname;
  core::TYPDATUM birth_date;
  std::string birth_number;
  std::string benefit_code;  // "NEM", "OSE", ...; empty: from the decision number
  std::int32_t personal_number = 0;
  std::string employee_surname;
  std::string employee_first_name;
  std::string mark;  // "A" or "N"
};

// "DLO", "PPM", "OSE", "OPP" by the last letter of a decision number.
[[nodiscard]] std::string CareBenefitKindCode(const std::string& decision_number);

// The request's line. A ";" or a line break inside a field would shift the
// fields the client reads, so each becomes a blank.
[[nodiscard]] std::string CaseRegistrationLine(const CaseRegistration& request);
// Puts the request into the sorted lines, taking out its twin.
void AddCaseRegistrationLine(std::vector<std::string>& lines, const CaseRegistration& request);
// Adds the request to the file, creating it; the file is replaced whole
// (never left half-written). False with the reason when it cannot be read
// or written; the file then keeps its former content.
[[nodiscard]] bool UpdateCaseRegistrationFile(const std::string& path, const CaseRegistration& request,
                                              std::string* error = nullptr);

}  // namespace pel::sickleave
