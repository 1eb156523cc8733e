#pragma once
// The printed list of the employees with a premium rebate ("SZPVPOJ -
// seznam zaměstnanců se slevou"): one row per record of the rebate list,
// printed after the premium statement when the list has records.

#include <iosfwd>
#include <string>
#include <string_view>

#include "tableview/engine/U_WTIF.h"

namespace pel::printtemplates {
class TExtKovraSes;
}
namespace pel::reportengine {
class TSestVystup;
}

namespace pel::filings::pvpoj {

inline constexpr const char* kRebateListPrintTitle = "SZPVPOJ - seznam zaměstnanců se slevou";
inline constexpr const char* kRebateListTemplateName = "SezPojZam.pts";

// The rows of the print: the records of the loaded rebate list under the
// current index list.
class SZPVPOJTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  [[nodiscard]] int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// The layout: the seven columns of a rebate record in the body, "podklad"
// at the report's end, the statement's form picture under the page.
void BuildRebateListTemplate(std::ostream& out);

// Prepares the job over `table` (its loaded rebate list, sorted by name and
// date) or, without one, over a table of its own with the rebate list of
// the processing year. Nothing (after the job's "no data" message) when the
// list is empty. The caller calls FreeRebateListPrint in every case.
[[nodiscard]] printtemplates::TExtKovraSes* BuildRebateListPrint(tableview::TExtTableIndexFilter* table);
void FreeRebateListPrint();
// The records of the current rebate list of the period (0 without one).
[[nodiscard]] int CurrentRebateCount();

}  // namespace pel::filings::pvpoj
