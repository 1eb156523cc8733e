#pragma once
// The transfer of the production file that the import stored in the period
// into the payroll's gross-wage hand-over MZ_DAZUD.DTA: each production
// wage code converted into a payroll wage type, every record checked
// against the employee's master data, the accepted records grouped behind
// one header record per employee, each employee's HfPos pointing at his
// header. For the outside system's DBF summary the report set HMZ_SES.DTA
// is rebuilt from the rows transferred. Every finding goes to the protocol.
//
// The run is all or nothing for the period: the hand-over file is built in
// memory and replaced whole under the master file's whole-file lock, with
// every HfPos set (0 for an employee the run gave nothing); a run that
// stops leaves the former hand-over and positions.

#include <cstdint>
#include <optional>
#include <string>

#include "worktickets/transfer/production_files.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::payrolldata {
class Type_IferDbf_obj;
}
namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::worktickets {

struct TProductionTransfer {
  TProductionSource Kind = TProductionSource::Binary;  // Binary or SummaryDbf
  TProductionPeriod Period;
  std::string PeriodFolder;  // ending with '/'
  bool StateOut = false;
  int CustomVariant = 0;  // company parameter P018
  int MaxDays = 0;        // company parameter P099
  // None: the period has no conversion table MZ_PREV.TAB.
  std::optional<TPayrollWageTypeOf> WageTypeOf;
};

struct TProductionTransferResult {
  bool Completed = false;
  int Skipped = 0;
  int Transferred = 0;
  std::int64_t Total = 0;  // crowns
};

// The production record of a DBF summary row and what did not parse (an
// empty text when everything did). Amount, hours and days are rounded
// halves to even.
struct TParsedSummaryRow {
  TProductionRecord Record;
  std::string Error;
};
[[nodiscard]] TParsedSummaryRow ParseIferRow(const payrolldata::Type_IferDbf_obj& row);

// The conversion of the period (MZ_PREV.TAB with the wage items); none
// when the table is missing or cannot be read.
[[nodiscard]] std::optional<TPayrollWageTypeOf> PeriodWageConversion();

// Runs the transfer; `employees` null: the period's master list is loaded
// for it. Asks before replacing an existing hand-over file and for the
// control amount of an employee's wage.
TProductionTransferResult TransferProductionToPayroll(const TProductionTransfer& transfer,
                                                      master::TExtObjectListKmen* employees,
                                                      core::TExtInfotext& protocol);

}  // namespace pel::worktickets
