#pragma once
// Report 166: every chosen employee (with his birth date and job function)
// followed by all his medical checks, the completed ones and then the
// required ones, each row closed by a separator line; an employee without
// any check is closed by the line himself.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelcourses {

class PLPAllTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PLPAllTTableIndexFilter();
  ~PLPAllTTableIndexFilter() override;
  // "NUT02" the department name, "_Funkce" the job function; the rest the base's.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  std::unique_ptr<payrolldata::TExtObjectListCis> Checks;
};

class TPLPAllKovraSes : public printtemplates::TExtKovraSes {
 public:
  using printtemplates::TExtKovraSes::TExtKovraSes;
  void CollectRows(int list) override;
};

void BuildEmployeeMedicalChecksLayout(std::ostream& out);
void RunEmployeeMedicalChecks();
void FreeEmployeeMedicalChecks();

}  // namespace pel::reports::personnelcourses
