#pragma once
// What one notice of the premium discount holds: the run's record object,
// the contact person and the texts the file, the form, the prints and the
// checks read.

#include <cstdint>
#include <optional>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::filings {

class TOzuspojRecObj {
 public:
  // 0 none chosen, 1 notice of intent (přihlášení), 2 end of the discount
  // (odhlášení), 3 cancellation (storno).
  std::int32_t SubmissionType = 0;
  core::TYPDATUM StartDate{};  // datumOd; year 0: none
  core::TYPDATUM EndDate{};    // datumDo
  std::int32_t EmployeeId = 0;
  // First character of the sickness-insurance participation, as a number.
  std::int32_t ParticipationCode = 0;
  // The reason letter "a" to "g", "-" for none.
  std::string Reason;
};

// The contact person of the notice: the logged-in user's "First", "Last",
// "Phone" and "Email".
struct TOzuspojContact {
  std::string First;
  std::string Last;
  std::string Phone;
  std::string Email;
};

// The notice's texts as the file, the form and the prints show them:
// trimmed, the IČO right-aligned in 8 with "0" in front, the company name
// cut to 100 characters, the dates as "RRRR-MM-DD".
struct TOzuspojTexts {
  std::string OfficeCode;      // P059
  std::string VariableSymbol;  // P088
  std::string CompanyId;       // P002
  std::string CompanyName;     // P001
  std::string PersonalNumber;  // "Y1a"
  std::string FirstName;       // 378
  std::string Surname;         // 377
  std::string BirthDate;       // date item 6
  std::string BirthNumber;     // 2995
  std::optional<TOzuspojContact> Contact;
};

}  // namespace pel::filings
