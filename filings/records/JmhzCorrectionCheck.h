#pragma once
// The check of the reports of January to April 2026, which may have
// indicated the taxpayer rebates wrongly: which of those months (as far as
// the processing year has come) hold an employee whose report should be
// corrected, and the steps of the correction, as the lines of a protocol.

#include <functional>
#include <memory>
#include <string>

#include "core/protocol/ExtInfotext.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::filings {

// Not cancelled, work status none of 10, 30, 31, 40, 50, and state of
// residence "CZ" or tax declaration code 2 or 3.
[[nodiscard]] bool JmhzEmployeeNeedsRebateCorrection(master::Type_Kmen_obj& employee);

// The master list of a month of the processed year, state IN (OUT when
// `in` is false), loaded without a filter; a failed load gives what was
// read. nullptr only when no list could be made.
[[nodiscard]] std::unique_ptr<master::TExtObjectListKmen> LoadMonthMasterList(int month, bool in);

// One line of the protocol in the style the window shows it: the headings
// bold, the progress through the months plain.
using TJmhzProtocolLine = std::function<void(const core::TDisplayLine&)>;
using TJmhzMonthLoader = std::function<std::unique_ptr<master::TExtObjectListKmen>(int month, bool in)>;

// The months to correct, latest first, each as "4/2026 "; empty for
// another year than 2026 or none to correct. Each month checked adds its
// lines to the protocol.
[[nodiscard]] std::string FindJmhzCorrectionMonths(int year, int month, const TJmhzProtocolLine& protocol,
                                                   const TJmhzMonthLoader& load = LoadMonthMasterList);

inline constexpr const char* kJmhzCorrectionCheckCaption = "Kontrola nutnosti oprav JMHZ 01-04/2026";
// The whole protocol of the check for the processing period.
void CheckJmhzCorrections2026(int year, int month, const TJmhzProtocolLine& protocol,
                              const TJmhzMonthLoader& load = LoadMonthMasterList);

}  // namespace pel::filings
