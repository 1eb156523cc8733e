#pragma once
// The employee as the manual start entry offers him: what the form shows
// and writes of the master record (and of its personal-data record, for
// the contacts), taken once when the form opens.

#include <cstdint>
#include <string>
#include <vector>

namespace pel::master {
class Type_Kmen_obj;
class TExtObjectListKmen;
}  // namespace pel::master

namespace pel::sickleave::manual {

// One employee the form offers, as the master list states him (UTF-8).
struct ManualStartEmployee {
  std::int32_t id = 0;
  std::string surname, first_name, birth_number, birth_date;  // birth date "DD.MM.RRRR"
  std::string telephone, email;
  std::string street, house_number, orientation_number, town, postcode, country;
  std::string activity_type;   // the master's type of activity for the social-security office
  std::int32_t personal_number = 0;
  const void* master = nullptr;  // linked to the case's notices
};

// The employee of a master record. A foreigner's address is his address
// of stay in the Czech Republic (country "CZ"), anyone else's the
// permanent one with its own country; the telephone and e-mail come from
// the linked personal-data record, empty without one.
[[nodiscard]] ManualStartEmployee ManualStartEmployeeOf(const master::Type_Kmen_obj& employee);
// Every employee of the list, in its order.
[[nodiscard]] std::vector<ManualStartEmployee> ManualStartEmployeesOf(master::TExtObjectListKmen& employees);

}  // namespace pel::sickleave::manual
