#pragma once
// Item codes that mean another field than the line of their definition file
// that they number. The lines of a definition file cannot move: stored
// files, saved column views and the change log hold keys and positions of
// lines as they stand. So the code is sent to the line of the field it
// means, and every access by code (reports, table views, bulk changes,
// readers and writers by number) follows this one table through
// Type_DFDFiles_Cntnr::FindByCode. A line whose own code was sent elsewhere
// answers the code that reaches it, or none (ItemCodeOf).
//
// The target is named by the field the line defines, as the record layout
// names it, so that the master layout's named items can be checked
// against it when they are compiled.

#include <string_view>

namespace pel::records {

struct RedirectedItemCode {
  int file;                // definition file
  int code;                // the item code as the rules number it
  std::string_view field;  // the field it means: the name of its line
};

inline constexpr RedirectedItemCode kRedirectedItemCodes[] = {
    // The file's code 28 lies over the legal week and its code 29 over
    // another field.
    {1, 28, "SKUTUVAZEK"},   // actual weekly working hours, 5a
    {1, 29, "ZAKONUVAZEK"},  // legal weekly working hours, 5b
};

}  // namespace pel::records
