#pragma once
// What the foreigner notice documents are filled from: the notice's own
// items, the employee's master and personal data, the company parameters
// and the logged-in user, gathered once per notice. Texts are trimmed.

#include <cstdint>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::params {
class Type_Param_obj;
class Type_Uziv_obj;
}
namespace pel::payrolldata {
class Type_NastVystCiz_obj;
}

namespace pel::filings::foreigners {

struct TForeignerFacts {
  // The employee (master items).
  std::int32_t employee_id = 0;     // 4
  std::string personal_number;      // 2
  std::string name;                 // 376
  std::string surname;              // 377
  std::string first_name;           // 378
  core::TYPDATUM birth_date{};      // 6
  bool woman = false;               // 10
  int relation_kind = 0;            // 19
  std::string cz_isco;              // 31
  std::string education;            // 35
  std::string birth_place;          // 2975
  std::string citizenship;          // the code behind 2974 (261)
  std::string country;              // the code behind 2973 (389), of the permanent address
  // The permanent address (385, 386, 439, 387, 388) and its street line.
  std::string street, house_number, orientation_number, town, postcode;
  std::string street_line;
  // The contact address in the Czech Republic (899-903).
  std::string contact_street, contact_house, contact_orientation, contact_town, contact_postcode;
  // The first filled identity document of the personal record.
  bool has_personal_record = false;
  std::string document_number;
  std::string document_authority;

  // The notice.
  std::string request_id;           // 12038
  std::string previous_notice_id;   // 12039
  int branch = 0;                   // 12003
  core::TYPDATUM work_from{};       // 12006
  core::TYPDATUM work_to{};         // 12007
  std::string required_education;   // 12008
  bool agency = false;              // 12009
  int status = 0;                   // 12012
  std::string work_town, work_street, work_house, work_orientation, work_postcode;  // 12014-12018
  int permit_kind = 0;              // 12022
  int permit_branch = 0;            // 12023
  std::string permit_number;        // 12025
  core::TYPDATUM permit_issued{};   // 12026
  int employment_form = 0;          // 12027
  int variant = 0;                  // 12028
  std::string work_place_text;      // 12029
  int end_type = 0;                 // 12030
  core::TYPDATUM end_date{};        // 12031
  core::TYPDATUM permit_not_needed_from{};  // 12034
  std::string birth_number;         // 12035
  std::string insurance_number;     // 12036
  core::TYPDATUM permit_valid_until{};  // 12040
  std::string vacancy_number;       // 12041

  // The company (P001, P002, P011, P012, P013, P046, P073, P918).
  std::string company_name, company_id, company_street, company_town, company_postcode;
  std::string company_orientation, company_house, company_nace;
  // The logged-in user ("Ucetni", "Phone", "Email").
  std::string user_name, user_phone, user_email;
};

// Reads the notice's items (its own and those it answers from its linked
// master record), the employee's master and personal record and the company
// and user items; a missing company or user leaves their fields empty.
[[nodiscard]] TForeignerFacts ForeignerFactsOf(payrolldata::Type_NastVystCiz_obj& notice,
                                               master::Type_Kmen_obj& employee,
                                               params::Type_Param_obj* company, params::Type_Uziv_obj* user);

}  // namespace pel::filings::foreigners
