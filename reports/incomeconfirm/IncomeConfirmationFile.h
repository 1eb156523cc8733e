#pragma once
// The confirmations of taxable income of the period, built at once for all
// employees from their master records: MZ_NPZP.DTA, the label slot and one
// confirmation per employee. What the form cannot hold (a fifth child, a
// third disability run, month texts too long, a child rebate in a month
// without the monthly rebate flag) goes into the "Protokol varování".
//
// The file is built under a temporary name beside it and put in place only
// when every record was written, so a failed run leaves the period's files
// as they were.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/kmen_fwd.h"
#include "payrolldata/certificates/income_certificates.h"

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports {

// The tax year of this edition, printed as the tax period.
inline constexpr const char* kIncomeConfirmationYearText = "2026";
inline constexpr int kIncomeConfirmationYear = 2026;

inline constexpr const char* kIncomeConfirmationProtocolCaption = "Protokol varování";
inline constexpr const char* kIncomeConfirmationProgressCaption = "Vytvoření potvrzení zdanitelných příjmů";

// The degree texts of the disability rows by the monthly value 0-5; the
// editor's pick lists show the same six.
[[nodiscard]] const std::array<std::string, 6>& DisabilityDegreeTexts();

// Every run of consecutive flagged months as "first-last" (a single month
// too: "5-5"), runs joined by ",".
[[nodiscard]] std::string ZtpMonthRunsText(const std::array<bool, 12>& flags);

// What one creation run shares between the employees.
struct TIncomeConfirmationRun {
  int month = 12;        // the processed month (P016)
  int year = kIncomeConfirmationYear;  // the processing year (P015)
  bool settled = false;  // the answer to the annual-settlement question
  core::TExtInfotext* protocol = nullptr;
  core::TYPDATUM today{};
};

// The selection of the employees who get a confirmation (a record with the
// load marker, not finished in state IN, without payroll sheets, of
// category 9, in a concurrent employment, or with no income and no
// declaration month is left out). An employee of a repeated employment
// adds its ID to `repeated` (sorted, no duplicates).
[[nodiscard]] bool IsIncomeConfirmationEmployee(master::Type_Kmen_obj& employee, int month, bool state_out,
                                                std::vector<std::int32_t>* repeated);
// Of one person's chain of linked employments only the last stays: an
// employee whose own ID and following-employment ID are both among the
// repeated IDs of the loaded employees is removed.
void KeepLastLinkedEmployments(master::TExtObjectListKmen& employees, std::vector<std::int32_t> repeated);

// Fills the confirmation of one employee (cleared first), warnings and the
// two questions of too many children or disability runs included. The
// sequence number is left to the caller.
void BuildIncomeConfirmation(master::Type_Kmen_obj& employee, const TIncomeConfirmationRun& run,
                             payrolldata::Type_PotZdP_obj& record);

// The creation run: true when the file is to be shown (built now, or the
// user kept the edited file); false after a failure, whose message was
// shown. The period's files change only when it answers true after a build.
[[nodiscard]] bool CreateIncomeConfirmationFile();

// The table dispatcher's forms 47 and 92 build the file before their screen.
void RegisterIncomeConfirmationPreparations();

// ---- for tests and the benchmark ---------------------------------------------

// Loads the employees that the filter takes, with their payroll sheets of
// months 1 to `month`, into the view's employee list. The default reads the
// period's master and sheet files.
using TIncomeConfirmationLoader = std::function<void(const std::function<bool(master::Type_Kmen_obj&)>& filter,
                                                     int month, tableview::TExtTableIndexFilter& view)>;
TIncomeConfirmationLoader SetIncomeConfirmationLoader(TIncomeConfirmationLoader loader);

// Writes one confirmation through the stream; the default is the stream's
// own record writer.
using TIncomeConfirmationWriter =
    std::function<bool(payrolldata::TPotZdPStream& stream, const payrolldata::Type_PotZdP_obj& record)>;
TIncomeConfirmationWriter SetIncomeConfirmationWriter(TIncomeConfirmationWriter writer);

// The temporary name the file is built under.
[[nodiscard]] std::string IncomeConfirmationBuildPath(const std::string& final_path);

}  // namespace pel::reports
