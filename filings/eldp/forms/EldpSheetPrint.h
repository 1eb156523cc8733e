#pragma once
// The print of the pension record sheets shared by both list screens: the
// chosen halves (or every sheet of the period not cancelled) over the form
// picture, previewed and printed, or built into a stored-report container
// with one member per employee for sending by e-mail.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "printtemplates/KovraSes.h"
#include "reports/insurance/EvList_Pts.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::payrolldata {
class TExtObjectListEvList;
class Type_EvList_obj;
}  // namespace pel::payrolldata

namespace pel::filings::eldpforms {

inline constexpr const char* kEldpNoSheetsToPrint =
    "Pro sestavu nejsou žádná data( pravděpodobně jsou nevyplněny ev. listy )... sestava nebude vytvořena !";
inline constexpr const char* kEldpSheetReportTitle = "Evidenční list důchodového pojištění";

enum class EldpPrintOption : int { Print = 1, BuildForSending = 2 };

// The employee of a half: by the employee ID the sheet keeps, else by its
// owner's personal number.
[[nodiscard]] master::Type_Kmen_obj* EldpSheetEmployee(master::TExtObjectListKmen* employees,
                                                       payrolldata::Type_EvList_obj& half);

// The halves as the print shows them: dates "D.M.RRRR", the birth number
// with its slash, the sheet's kind in two digits, a month mark "x" (blank
// for "N"), day counts blank when zero, amounts in groups of thousands,
// "_OsCisId" as "OsCis_" + personal number + " [" + employee ID + "]", and
// "Y1e", "Y10d", "Zrusen" of the employee's master record.
class EldpPrintView : public reports::EvListTTableIndexFilter {
 public:
  master::TExtObjectListKmen* Employees = nullptr;  // not owned; may be null

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// `holder`: the sheet list whose current index list holds the chosen halves
// (those without any line code are left out); null: the period's sheets
// with a line code that are not cancelled, read here. Option 1 previews
// and prints; option 2 builds the container and hands it back (null when
// nothing was built). No sheet to print: the message above, nothing made.
std::unique_ptr<printtemplates::IReportMemberSet> PrintEldpSheets(payrolldata::TExtObjectListEvList* holder,
                                                                  master::TExtObjectListKmen* employees,
                                                                  EldpPrintOption option, bool with_copy);

}  // namespace pel::filings::eldpforms
