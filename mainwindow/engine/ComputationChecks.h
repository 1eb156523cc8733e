#pragma once
// What the main window checks before the console computes a month and what
// it shows after: the month's input must be complete (parameters, master
// file, wage-item table, posted batches, disk space) and the check run over
// every employee must find no error; warnings alone let the user decide.
// After the computation the console's protocol is shown and its errors
// discard the run. Then the settlement reports of the computed month are
// built and the parameter record remembers them (P024).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "payrolldata/monthchecks/MonthItemChecks.h"
#include "payrolldata/monthtransfer/LiabilityInsuranceFile.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::payrolldata {
class TExtObjectListMzErrorLog;
struct TScheduleFillState;
}  // namespace pel::payrolldata
namespace pel::records {
class Type_RocKal_obj;
}

namespace pel::mainwindow {

inline constexpr int kProtocolMasterDataButton = 100;

struct TComputationCheckSteps {
  // The check run over the period's employees into the protocol; unset:
  // the suite's own over the master list of the period. `converted` tells
  // that the month items were changed on the way.
  std::function<bool(payrolldata::TExtObjectListMzErrorLog& protocol, bool& converted)> check_run;
  // Shows the protocol (after: false before the computation, true after)
  // and answers its modal result; unset: the protocol's own window.
  std::function<int(payrolldata::TExtObjectListMzErrorLog& protocol, bool after)> show;
};

// The employee's month as the checks before the computation read it: his
// own or numbered schedule (read into `schedules`), else the company's
// calendar of the year with his weekly hours; none when neither can be
// laid out.
[[nodiscard]] std::optional<payrolldata::monthchecks::TMonthSchedule> MonthScheduleForChecks(
    master::TExtObjectListKmen& list, payrolldata::TScheduleFillState& schedules,
    const records::Type_RocKal_obj* calendar, int year, int month, const master::Type_Kmen_obj& employee);

// The checks before a computation run in the current period. True lets the
// run go on; to_master_data tells that the user asked for the master data
// from the protocol. When the check run changed the month items, the
// period's MZ_MESP.DTA is kept in saved_items_path for the second run.
[[nodiscard]] bool RunComputationChecks(const TComputationCheckSteps& steps, const std::string& saved_items_path,
                                        bool& to_master_data);

// The check step of the menu's computation: the suite's own check run and
// the protocol's own window; to_master_data is called when the user asked
// for the master data from the protocol.
[[nodiscard]] std::function<bool(const std::string& saved_items_path)> MenuComputationChecks(
    std::function<void()> to_master_data);

// The protocol the console left (MZ_CHYBY.DTA): nothing to show answers
// true; a first run's protocol of warnings only is not shown; otherwise it
// is shown and false means the run must be discarded (errors, or the user
// went to the master data).
[[nodiscard]] bool ShowComputationProtocol(const TComputationCheckSteps& steps, int kind, bool& to_master_data);

struct TSettlementReportSteps {
  // Builds the month's reports; it clears P024 first and sets it to the
  // building date when everything was built. Unset: the suite's own, making the report sets.
  std::function<bool()> build;
  // Unset: company log event 3.
  std::function<bool()> add_log_event;
};

// Builds the settlement reports of the computed month and tells the user.
// final_message: the user asked for the reports alone; otherwise the
// message says that the computation and the reports are done (silent for
// a run of kind 6 started outside the menu). True when the parameter file
// holds P024 afterwards.
[[nodiscard]] bool BuildSettlementReports(const TSettlementReportSteps& steps, bool final_message,
                                          bool started_outside_menu, int computation_kind);

// The builder's steps around the month's files, run in this order: the
// quarter's liability insurance postings and premium, the levy file paying
// that premium, the list of insured persons and the holiday exports. An
// unset step is not run. Each failing step has shown its own message.
struct TReportSetSteps {
  std::function<payrolldata::TQuarterlyInsurance()> quarterly_insurance;
  std::function<bool(std::int32_t liability_premium)> levies;
  std::function<bool()> insured_persons;
  std::function<bool()> holiday_exports;
};

enum class TReportSetsOutcome {
  Failed,      // a step failed: the message is shown
  Complete,    // the reports are whole: the report date may be set
  Incomplete,  // steps were switched off: the report date stays unset
};

// The quarter's postings always; the levies, the insured persons and (kind
// digit 0 only) the holiday exports unless SES2.CON; SES1B.CON keeps the
// report date unset. A failed step ends the run.
[[nodiscard]] TReportSetsOutcome RunReportSetSteps(const TReportSetSteps& steps,
                                                   const payrolldata::TReportSetSwitches& off, int kind_digit);

// The suite's own steps over the period's employees with their wage lists
// up to the processed month, loaded once for all steps: the postings at
// the rate P041 into MZ_UCEZP.DTA, the levy file MZ_HP.DTA over the
// company's insurer list and levy table, the list of insured persons
// MZ_SEZP.DTA and the holiday export of the company's variant.
[[nodiscard]] TReportSetSteps SuiteReportSetSteps();

// The suite's own builder: P024 cleared, the month's report sets made
// (make_sets; the computation has made them already), the steps around the
// month's files as the tests folder's markers allow, then P024 := today as
// "DDMMRRRR" when nothing was switched off.
[[nodiscard]] bool BuildMonthReportSets(bool make_sets, const TReportSetSteps& steps = {});

}  // namespace pel::mainwindow
