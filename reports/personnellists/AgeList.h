#pragma once
// The employees born in a chosen month with the age they reach in the
// processing year (report 187), by department.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "printtemplates/KovraSes.h"
#include "reports/frame/report_fwd.h"
#include "reports/personnellists/PersonnelLists.h"

namespace pel::reports::personnellists {

// The month the age list is made for (1-12).
void SetAgeListMonth(int month);
// Not a secondary employment record, work status outside 20..27, born in
// the chosen month.
[[nodiscard]] bool AcceptAgeListEmployee(core::TObject* item, int index);

class NarTTableIndexFilter : public DepartmentListFilter {
 public:
  // "_DatNar" the date of birth "DD.MM.RRRR"; "_Vek" the processing year
  // less the year of birth (text and value); "_Nazev" the department name;
  // the department number "Y1b" without the blanks of its field.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  int Year = 0;
};

void BuildAgeListLayout(std::ostream& out);

void RunAgeList();
void FreeAgeList();

}  // namespace pel::reports::personnellists
