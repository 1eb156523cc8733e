#pragma once
// Texts of numeric codes of the sickness-insurance registration: the names
// of the district social-security offices and the short texts of what a
// registration change notice changes.

#include <cstdint>
#include <string>

namespace pel::params {

// The office's name (UTF-8); empty when the number is not an office.
[[nodiscard]] std::string SocialSecurityOfficeName(int number);
// The column text of a change kind (1 name, 10 address, 100 Czech address,
// summed in decimal digits); empty for any other value.
[[nodiscard]] std::string RegistrationChangeKindText(std::uint8_t kind);

}  // namespace pel::params
