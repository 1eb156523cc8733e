#include "params/company/social_security_offices.h"

#include "records/builtin/registration_code_tables.h"

namespace pel::params {
// The one table of the offices is the built-in code list's (records/builtin),
// which the office code combo shows too.
std::string SocialSecurityOfficeName(int number) { return records::SocialSecurityOfficeName(number); }

std::string RegistrationChangeKindText(std::uint8_t kind) {
  switch (kind) {
    case 1: return "Jméno";
    case 10: return "Adresa";
    case 11: return "Jm,Adr";
    case 100: return "AdrČR";
    case 101: return "Jm,AdrČR";
    case 111: return "Jm,Adr,AdrČR";
    default: return {};
  }
}

}  // namespace pel::params
