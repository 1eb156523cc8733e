#pragma once
// The code lists that turn the coded attributes of the older portal formats
// into words. Each look-up compares the code trimmed and without regard to
// case, takes the first matching row and gives the empty text for a code
// that is not in its list (the listing line then shows its label alone).
// The lists the registration screens already keep (ONZ actions, employment
// kinds, pension kinds, marital status, offices, countries) are theirs;
// only the registration's own lists live here.

#include <string>
#include <string_view>

namespace pel::clients::listing {

[[nodiscard]] std::string RegistrationActionText(std::string_view code);
[[nodiscard]] std::string OnzActionText(std::string_view code);
[[nodiscard]] std::string EmploymentKindText(std::string_view code);
[[nodiscard]] std::string OnzEmploymentKindText(std::string_view code);
[[nodiscard]] std::string PensionKindText(std::string_view code);
[[nodiscard]] std::string OnzPensionKindText(std::string_view code);
[[nodiscard]] std::string MaritalStatusText(std::string_view code);
[[nodiscard]] std::string SexText(std::string_view code);
[[nodiscard]] std::string CountryName(std::string_view code);
[[nodiscard]] std::string OsszName(std::string_view code);

}  // namespace pel::clients::listing
