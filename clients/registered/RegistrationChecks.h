#pragma once
// The checks of a registered case before it is saved, and the requests the
// table's rows give (what the table form does with its edit fields).

#include <string>
#include <string_view>

#include "clients/registered/RegisteredTable.h"
#include "clients/registered/RequestLists.h"

namespace pel::clients::registered {

// A decision number, trimmed: 8 or 18 characters, ending in L, M, N, T or
// Z (either case), held by no other row (compared ignoring letter case;
// `own_row` is the row being edited, -1 for a new one). `last_letter` is
// the upper-cased last character whenever the length is right.
bool TestCisloRozhodnuti(const RegisteredTable& table, std::string_view decision_number, int own_row,
                         std::string& message, char& last_letter);

// The edit fields of a case as the user filled them (Windows-1250).
struct CaseFields {
  std::string decision_number;
  std::string first_name;
  std::string surname;
  std::string birth_date;  // "DD.MM.YYYY" as shown; empty or ".  ." when none
  std::string birth_number;
};
// The decision number, and then the insured person: nothing for a number
// ending in Z, else a birth number of 9 or 10 digits ("/" left out), or
// the surname with the birth date.
bool TestJeVseVyplneno(const RegisteredTable& table, const CaseFields& fields, int own_row, std::string& message);

// The request line of the edit fields: no employee and no benefit code.
[[nodiscard]] RegistrationLine FormRequestLine(const CaseFields& fields, bool deregistration);
// The request line of a row with all its columns.
[[nodiscard]] RegistrationLine RowRequestLine(const RegisteredRow& row, bool deregistration);

// Every row still in "Automatická registrace" is queued in `path` and then
// shown as sent; the number of rows queued.
int QueueAutomaticRegistrations(RegisteredTable& table, const std::string& path);

}  // namespace pel::clients::registered
