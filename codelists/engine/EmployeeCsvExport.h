#pragma once
// The employee export for the outside payroll application Tollerwick: one
// CSV line per marked employee in that application's import layout. UTF-8
// without a byte-order mark, ";" after every field (the last one too), no
// quoting, CR LF, dates as DD.MM.RRRR. Cancelled employees, ended
// employments (working state 20 and above) and concurrent employments are
// reported and left out.

#include <cstdint>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/TExtObjectListKmen.h"

namespace pel::codelists {

inline constexpr const char* kEmployeeCsvHeader =
    "*Osobní číslo (personalNumber);*Typ pracovního poměru (employmentType);*E-mail (email);*Jméno (firstname);"
    "Příjmení (lastname);*Středisko (unit);*Historie daňových slev (ANO/NE) (taxhistory);"
    "*Datum nástupu do zaměstnání (dateOfEmployment);Datum odchodu (dateOfQuit);Adresa (permanentAddress);"
    "Jazyk (language);Pohlaví (gender);Datum narození (birthdate);(nationality);"
    "Daňový resident ČR (ANO/NE)(czechTaxResidence);Rodné číslo (nationalIDNumber);"
    "Typ dokladu prokazující Vaši totožnost (foreignIDType);Číslo dokladu prokazujícího Vaši totožnost "
    "(foreignIDNumber);Stát, který doklad vydal (foreignIDCountry);Vaše identifikace ve státu daňové rezidence "
    "(foreignTaxIdentification);Stát, jehož jste daňovým rezidentem (foreignTaxResidentOfState);";

// The name the export proposes: company ID in eight digits, year, month in
// two digits and the number of marked employees ("00012345_2026_01_5.csv").
[[nodiscard]] std::string ProposedEmployeeCsvName(std::int32_t company_id, int year, int month, int count);

// The line of one employee, fields each followed by ";" (no line end).
[[nodiscard]] std::string EmployeeCsvLine(master::Type_Kmen_obj& employee);

// Writes `folder` + `file_name` (folder with its trailing separator) for the
// employees of the IDs in their order, reporting into the protocol. False
// when nothing is written: no employees, an ID without a master record, or
// no employee left to export. The file is replaced whole, so a failed
// write leaves the one there before.
[[nodiscard]] bool WriteEmployeeCsv(master::TExtObjectListKmen* employees, const std::string& folder,
                                    const std::string& file_name, const std::vector<std::int32_t>& ids,
                                    core::TExtInfotext& protocol);

}  // namespace pel::codelists
