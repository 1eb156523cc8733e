#pragma once
// The confirmations of income taxed by withholding at the special rate
// ("Potvrzení o zdanitelných příjmech - srážkou"), built at once for every
// employee with such income: MZ_NPZPS.DTA, one record per employee in
// descending order of employee ID, numbered from 0. A chain of linked
// employments gets one confirmation, on its last record.
//
// The file is built under a temporary name beside it and put in place only
// when every record was written, so a failed run leaves the period's files
// (the edited MZ_EPZPS.DTA included) as they were.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/kmen_fwd.h"
#include "payrolldata/certificates/withholding_certificates.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::withholdingconfirm {

inline constexpr int kWithholdingConfirmationCreationForm = 155;
inline constexpr const char* kWithholdingConfirmationProgressCaption =
    "Vytvoření potvrzení zdanitelných příjmů - srážková daň";
inline constexpr const char* kWithholdingConfirmationProtocolCaption = "Protokol varování";

// The residence texts of codes 0, 1 and 2, as the form's list shows them.
[[nodiscard]] const std::array<std::string, 3>& WithholdingResidenceTexts();

// The months text of the counting months (index 0 = January) up to the
// processing month: "3 - 5" when every month from the first counting one to
// the processing month counts and the run is longer than one month, else the
// counting months joined by "," ("3,4,5", "2,4", "5"); empty without any.
// first and last answer the first and last counting month (0 without any).
[[nodiscard]] std::string WithholdingMonthsText(const std::array<bool, 12>& counting, int processing_month,
                                                int& first, int& last);

// What one month of an employee says about the withholding tax.
struct TWithholdingMonth {
  bool rebate = false;       // master item Y23y<m> is not 0
  std::int32_t activity = 0; // the activity kind of the month's sheet
  std::int32_t tax = 0;      // the tax at the special rate of the month's sheet
};

// The warning lines for the months first .. last (none when first is 0):
// a month with the monthly rebate and withholding tax under an agreement
// (activity 2 or 22), or neither under an agreement nor under a treaty
// (activity 4 or 7 with residence 1 or 2). Each warning is three lines.
[[nodiscard]] std::vector<std::string> WithholdingWarnings(std::int32_t personal_number, const std::string& surname,
                                                           const std::string& first_name, int residence, int first,
                                                           int last, const std::array<TWithholdingMonth, 13>& months);

// The employees who get a confirmation: payroll data, category not 9, not a
// secondary employment, base of the special-rate tax (Y31a) above 0.
[[nodiscard]] bool IsWithholdingConfirmationEmployee(master::Type_Kmen_obj& employee);
// Removes every employee whose following employment is in the list too.
void KeepLastEmploymentOfChains(master::TExtObjectListKmen& employees);

// Reads the sheet values of month m of the employee. The default reads the
// activity kind (MzlKD) and the special-rate tax (MzlHo) of the loaded
// sheets.
using TWithholdingSheetReader = std::function<TWithholdingMonth(master::Type_Kmen_obj& employee, int month)>;
[[nodiscard]] TWithholdingMonth ReadWithholdingMonth(master::Type_Kmen_obj& employee, int month);

struct TWithholdingRun {
  int month = 12;  // the processing month (P016)
  core::TYPDATUM today{};
  TWithholdingSheetReader sheets;  // ReadWithholdingMonth when empty
};

// Fills the record of one employee (cleared first; the position is left to
// the caller) and appends the warnings of its months to `warnings`.
void BuildWithholdingConfirmation(master::Type_Kmen_obj& employee, const TWithholdingRun& run,
                                  payrolldata::Type_PotZdPs_obj& record, std::vector<std::string>& warnings);

// The creation run (table form 155): true when the file was built or the
// user kept the edited file; false after a failure, whose message was shown.
bool CreateWithholdingConfirmationFile();
void RegisterWithholdingConfirmationCreation();

// ---- for tests and the benchmark ---------------------------------------------

// Loads the employees that the filter takes, with their payroll sheets of
// months 1 to `month`, into the view's employee list. The default reads the
// period's master and sheet files.
using TWithholdingLoader = std::function<void(const std::function<bool(master::Type_Kmen_obj&)>& filter, int month,
                                              tableview::TExtTableIndexFilter& view)>;
TWithholdingLoader SetWithholdingLoader(TWithholdingLoader loader);
TWithholdingSheetReader SetWithholdingSheetReader(TWithholdingSheetReader reader);
// Writes one record through the stream; the default is the stream's own.
using TWithholdingWriter =
    std::function<bool(payrolldata::TPotZdPsStream& stream, const payrolldata::Type_PotZdPs_obj& record)>;
TWithholdingWriter SetWithholdingWriter(TWithholdingWriter writer);
// The temporary name the file is built under.
[[nodiscard]] std::string WithholdingConfirmationBuildPath(const std::string& final_path);

}  // namespace pel::reports::withholdingconfirm
