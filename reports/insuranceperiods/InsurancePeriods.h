#pragma once
// What the builders of the registration form and of the leavers'
// certificates share: the periods of pension insurance of the last two
// years from the employee's monthly participation marks, the severance pay
// due at the end of employment in average monthly earnings, and the checked
// average net earnings. Their remarks go to the warning protocols
// (WarningProtocols.h).

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class Type_PotUP_obj;
}

namespace pel::reports::insuranceperiods {

// Protocol line kinds used here.
inline constexpr std::uint8_t kInfoLine = 6;
inline constexpr std::uint8_t kErrorLine = 2;

// The processing period the builders judge by.
struct ProcessingPeriod {
  int year = 0;
  int month = 0;
  bool state_in = true;  // 'I': the wages are not yet computed
};
// The company's period; all zero without one.
[[nodiscard]] ProcessingPeriod CurrentProcessingPeriod();

struct PeriodRow {
  core::TYPDATUM from{}, to{};
  friend bool operator==(const PeriodRow&, const PeriodRow&) = default;
};

// Everything the scan of the participation marks reads, taken from the
// master record by ScanInputsOf.
struct PeriodScanInputs {
  // [0] the year before last, [1] last year, [2] the processing year;
  // each month's mark ('A' and 'B' in either case count as insured).
  std::array<std::array<char, 12>, 3> marks{};
  ProcessingPeriod period;
  bool insured_as_employment = false;
  std::uint8_t work_status = 0;
  core::TYPDATUM entry{};        // the date of entry (item 41)
  core::TYPDATUM last_day{};     // the day before the end date; empty without one
  core::TYPDATUM actual_exit{};  // the actual exit (SKUTVYSTUP)
  bool starts_this_month = false;  // item 46 is the first day of the processing month
  int mode = 1;                  // 1 and 2 certificates, others the registration
  std::string label;             // personal number, a blank, the full name
};

struct ProtocolLine {
  std::uint8_t kind = kInfoLine;
  std::string text;
  friend bool operator==(const ProtocolLine&, const ProtocolLine&) = default;
};

struct PeriodScanResult {
  std::vector<PeriodRow> rows;  // rows 1.. in order: at most 4 (certificate) or 12
  bool periods_present = false;
  bool inconsistent = false;    // the scan stopped on the inconsistency message
  std::vector<ProtocolLine> lines;
};

[[nodiscard]] inline bool IsCertificateMode(int mode) { return mode == 1 || mode == 2; }
[[nodiscard]] bool IsInsuredMark(char mark);

// The periods of the marks: gaps end a period; the periods that find no
// row are listed after the "navíc další řádek" line.
[[nodiscard]] PeriodScanResult ScanInsurancePeriods(const PeriodScanInputs& in);

// Status 0 or 10 (or 20 with the end in the processing month) with one of
// the relationship pairs (kind / special kind) insured as an employment.
[[nodiscard]] bool IsInsuredAsEmployment(master::Type_Kmen_obj& employee, const ProcessingPeriod& period);
// The end date (item 636) in the processing month, kind (item 19) 0-3, 5, 22.
[[nodiscard]] bool EndsInProcessingMonth(master::Type_Kmen_obj& employee, const ProcessingPeriod& period);
// Work status (item 47) 20 or more, kind (item 19) 0-3, 5, 22.
[[nodiscard]] bool EmploymentEnded(master::Type_Kmen_obj& employee);

[[nodiscard]] PeriodScanInputs ScanInputsOf(master::Type_Kmen_obj& employee, int mode,
                                            const ProcessingPeriod& period);

// ---- severance ------------------------------------------------------------------------

struct SeveranceTable {
  int p318 = 0, p319 = 0, p320 = 0;  // multiples by length of employment
  std::uint8_t variant = 0;          // the customer variant (P018)
};
// The company parameters' table; zero without parameters.
[[nodiscard]] SeveranceTable CurrentSeveranceTable();

struct Severance {
  std::uint8_t paid = 0;
  std::uint8_t kind = 0;
  std::uint16_t multiple = 0;
  friend bool operator==(const Severance&, const Severance&) = default;
};
// By the reason of leaving: 3, 5 organisational reasons by the length of
// employment from `entry` to `end`; 17, 22, 32, 33 twelve months; `extra`
// (the first monthly wage item's "Obdob") added to the multiple.
[[nodiscard]] Severance SeveranceFor(int reason, core::TYPDATUM entry, core::TYPDATUM end, int extra,
                                     const SeveranceTable& table);
// The employee's severance: his reason of leaving, end date (Y10abc) and
// first monthly wage item, the current company parameters.
void SeveranceOfEmployee(master::Type_Kmen_obj& employee, core::TYPDATUM entry, std::uint8_t& paid,
                         std::uint8_t& kind, std::uint16_t& multiple);

// ---- the builder ----------------------------------------------------------------------

// Modes 1 and 2 fill the certificate record (relationship kind, employed-
// until date, rows 1-4, the insured flag and, unless the work status is
// 10, the severance); other modes fill `registration` with rows 1-12. The
// remarks go to the warning protocols with `target`.
void BuildInsurancePeriods(master::Type_Kmen_obj& employee, int mode, core::TYPDATUM& entry, int target,
                           std::array<PeriodRow, 12>* registration, payrolldata::Type_PotUP_obj* certificate);

// ---- the average net earnings ---------------------------------------------------------

inline constexpr const char* kAverageUnknownText =
    " - průměrný výdělek nelze určit, buď si ve formuláři poeditujte sami nebo zpracujte až v příštím měsici IN";

// The average net monthly earnings of a certificate: 0 without a stored
// average (Y38c) before the computation, and 0 without one during parental
// leave (work status 3 or 23); a negative result is told to the protocols.
[[nodiscard]] std::int32_t AverageNetEarningsChecked(master::Type_Kmen_obj& employee, bool no_end_routing,
                                                     int target, bool unused = false);

}  // namespace pel::reports::insuranceperiods
