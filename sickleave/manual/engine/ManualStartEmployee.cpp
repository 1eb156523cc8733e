/*
 * Turns master records into plain values for the manual start form. The list function runs the
 * single-record function over the employees in turn, and that one reads the field bytes, picks one
 * of two addresses and adds the contacts if a personal-data record is linked. The result owns its
 * texts, but its `master` pointer still refers to the source record, which therefore has to
 * outlive it.
 */
#include "sickleave/manual/engine/ManualStartEmployee.h"

#include "core/app/birth_numbers.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"

namespace pel::sickleave::manual {

ManualStartEmployee ManualStartEmployeeOf(const master::Type_Kmen_obj& employee) {
  namespace kmen = master::kmen;
  const master::FieldBytes m = employee.m();
  // Trims the text, so spaces stored around a value do not reach the form.
  const auto text = [&m](const auto& field) { return core::TrimSpaces(m.text(field)); };
  ManualStartEmployee e;
  e.id = employee.EmployeeId();
  e.personal_number = employee.PersonalNumber();
  e.surname = text(kmen::PRIJMENI);
  e.first_name = text(kmen::KRESTNI);
  e.birth_number = core::JoinBirthNumberParts(m.text_bytes(kmen::RODNECIS1), m.text_bytes(kmen::RODNECIS2));
  e.birth_date = core::DateToDotTextBlank(m.date(kmen::NAROZEN));
  if (m.flag(kmen::CIZINEC)) {
    e.street = text(kmen::POBYTCRULICE);
    e.house_number = text(kmen::POBYTCRCISLOPOP);
    e.orientation_number = text(kmen::POBYTCRCISLOORI);
    e.town = text(kmen::POBYTCROBEC);
    e.postcode = text(kmen::POBYTCRPSC);
    e.country = "CZ";
  } else {
    e.street = text(kmen::ADRESAULICE);
    e.house_number = text(kmen::ADRESACISLO);
    e.orientation_number = text(kmen::ADRESACISLOORIENTACNI);
    e.town = text(kmen::ADRESAOBEC);
    e.postcode = text(kmen::ADRESAPSC);
    e.country = text(kmen::ADRESASTAT);
  }
  e.activity_type = text(kmen::DRUHCINNOSTIPROCSSZS2);
  // The cast gives null both when no record is linked and when it is of another type; the contacts
  // then stay empty.
  if (const auto* personal = dynamic_cast<const master::Type_Pers_obj*>(employee.PersonalRecord())) {
    e.telephone = personal->ContactPhone();
    e.email = personal->ContactEmail();
  }
  e.master = &employee;
  return e;
}

std::vector<ManualStartEmployee> ManualStartEmployeesOf(master::TExtObjectListKmen& employees) {
  std::vector<ManualStartEmployee> out;
  out.reserve(static_cast<std::size_t>(employees.Count()));
  // Entries without a record are skipped, so the result can be shorter than Count() and its
  // indexes need not match the list's.
  for (int i = 0; i < employees.Count(); ++i)
    if (const master::Type_Kmen_obj* k = employees.RecordAt(i)) out.push_back(ManualStartEmployeeOf(*k));
  return out;
}

}  // namespace pel::sickleave::manual
