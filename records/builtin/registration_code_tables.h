#pragma once
// The code tables of the registrations and statements: registration notice
// types, the three-state list, marital status, activity types, pension
// kinds, district social-security offices, countries (short and in full,
// from the system's ISO 3166-1 data with Czech names) and the state codes
// of the social-security administration; their look-ups and the global pick
// lists of the code combo boxes ("code...text").

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::records {

// Text look-ups: the code compared trimmed and without regard to case; the
// first matching row wins; false and text unchanged when none matches.
[[nodiscard]] bool RegistrationNoticeText(std::string_view code, std::string& text);
[[nodiscard]] bool LastCurrentNoneText(std::string_view code, std::string& text);
[[nodiscard]] bool MaritalStatusText(std::string_view code, std::string& text);
[[nodiscard]] bool ActivityTypeText(std::string_view code, std::string& text);
// Whether the code is one of the activity types exactly as it stands (case
// and blanks count: a stored "a" or "ZD" is none).
[[nodiscard]] bool IsActivityTypeCode(std::string_view code);
[[nodiscard]] bool PensionKindText(std::string_view code, std::string& text);
[[nodiscard]] bool CountryNameByCode(std::string_view code, std::string& text);
[[nodiscard]] bool SocialSecurityOfficeNameByText(std::string_view code, std::string& text);

[[nodiscard]] std::string SocialSecurityOfficeName(int number);
// The offices in ascending order of their three-digit codes: code and name.
[[nodiscard]] std::vector<std::pair<std::string_view, std::string_view>> SocialSecurityOffices();

struct CountryRow {
  std::string numeric, alpha2, name, alpha3, full_name;
};
// The countries ordered by their Czech short name.
[[nodiscard]] const std::vector<CountryRow>& Countries();

// The global pick lists, filled on request and kept until the program ends.
std::vector<std::string>& ActivityTypePickList();
std::vector<std::string>& SocialSecurityOfficePickList();
std::vector<std::string>& CountryPickList();
void BuildActivityTypePickList();
void BuildSocialSecurityOfficePickList();
// Does nothing when the list already ends with the last country.
void BuildCountryPickList();

}  // namespace pel::records
