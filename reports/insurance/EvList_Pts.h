#pragma once
// The print of the pension record sheets over the picture of the official
// form: one sheet half per body, on a half-height page, or twice on one
// full page ("Tisk včetně kopie na stejné stránce"). The sheet list of the
// period gives the rows; the column of each printed field is the sheet's
// item key.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr const char* kRecordSheetPrintTitle = "Evidenční důchodové pojištění";

// Set by the sheet print before the layout is built. fixed_origin: the
// output modes that print on a fixed origin (-12, 0) instead of the
// company's print shift p057/p058.
void SetRecordSheetPrintSwitches(bool with_copy, bool fixed_origin);

void BuildRecordSheetLayout(std::ostream& out);
// The layout builder the sheet print names.
[[nodiscard]] printtemplates::TLayoutBuilder RecordSheetLayoutBuilder();

// The printed halves as rows (not owned). "_OsCisId" is the employee
// number; the postcode prints in groups of three and two digits ("120
// 00"); any other key is the half's item.
class EvListTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  std::vector<payrolldata::Type_EvList_obj*> Halves;

  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// "12000" → "120 00"; any other text as it is.
[[nodiscard]] std::string RecordSheetPostcode(std::string_view text);

// Columns, layout and the report parameters of a job over such a view.
void PrepareRecordSheetJob(printtemplates::TExtKovraSes& job);

}  // namespace pel::reports
