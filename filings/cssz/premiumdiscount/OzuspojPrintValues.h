#pragma once
// The values of the two prints of the premium-discount notice, by column
// number ("R" + number): the notice form (kind Form) and the confirmation
// for the employee (kind EmployeeNotice). "X" marks a box.

#include <string>

namespace pel::filings {

class TOzuspojRecObj;
struct TOzuspojTexts;

enum class TOzuspojPrint { Form, EmployeeNotice };

// The column's text; empty for a column the print does not fill. Without
// an employee every column is empty, without a record object its type,
// dates and reason marks, without a contact its contact columns.
[[nodiscard]] std::string OzuspojPrintValue(TOzuspojPrint print, int column, const TOzuspojRecObj* rec,
                                            const TOzuspojTexts* employee);

// The column number of a name "R1" .. "R15" (0 for another name).
[[nodiscard]] int OzuspojPrintColumnNumber(const std::string& name);

}  // namespace pel::filings
