#pragma once
// The month's results carried into the yearly wage-list file after the
// computation (MZ_MZLMP.DTA, label 'L', one 20201-byte record per master
// record at the employee's FPOS, twelve month blocks of 1682 bytes).
//
// Everything the transfer reads is read and checked before anything is
// written: a short or damaged wage-list or output-items file, a record of
// another employee, an item that does not fit its block stop the transfer
// with their message and leave every file as it was. A new wage-list file
// is built beside the old place and renamed into it, so a stopped program
// never leaves half a file that the next January would refuse. Running the
// transfer of a month again rewrites that month's block whole, which is how
// an interrupted transfer is completed.

#include <cstddef>
#include <cstdint>
#include <string>

namespace pel::payrolldata {

inline constexpr std::size_t kWageListBlockStart = 4;
// Offsets within a month block.
inline constexpr std::size_t kMzlCodeSlots = 0;      // 4 x 32-bit, type 5
inline constexpr std::size_t kMzlHourItems = 38;     // + 4 i, i = 1..80, type 2
inline constexpr std::size_t kMzlWageItems = 358;    // + 4 i, i = 1..180, type 1
inline constexpr std::size_t kMzlDeductions = 1078;  // + 4 i, i = 1..90, type 3
inline constexpr std::size_t kMzlTimeFirst = 1440;   // + 2 i, i = 1..60, type 4 high half
inline constexpr std::size_t kMzlTimeSecond = 1560;  // + 2 i, i = 1..60, type 4 low half

// Where month m (1-12) begins in a wage-list record.
[[nodiscard]] constexpr std::size_t WageListBlockOffset(int month) {
  return kWageListBlockStart + 1682 * static_cast<std::size_t>(month - 1);
}

// Answers whether the wage-list file must be created (a new company); stop
// tells a false answer that ends the transfer (its reason was shown).
[[nodiscard]] bool CheckPreviousMonthWageList(int month, bool& stop);

// The transfer of the processed month of the current period: the wage-list
// file created for a new company (new_company set), the month's output
// items of every employee written into his block, the master records'
// first wage-list month and month marks written back. False after the
// message of what stopped it.
[[nodiscard]] bool W_PrihraniMZL_MP(bool& new_company);

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// The month's sick-pay compensations (MZ_NAHPN.DTA, 79-byte records
// without a label) appended to the yearly file MZ_PNROK.DTA (label 'P'),
// which a new company starts afresh (the old one kept as MZ_PNROK.PUV).
// The yearly file is rebuilt beside its place and renamed into it; a month
// file that is not whole records stops the step before anything changes.
[[nodiscard]] bool W_PrihraniPracNesch(bool new_company);

}  // namespace pel::payrolldata

namespace pel::master {
class TExtObjectListKmen;
}

namespace pel::payrolldata {

// Before the year change: every employee of the list has the wage-list
// record of his own ID at his FPOS; false after the message naming the
// first who has not. Without a wage-list file every employee's first month
// with wage lists is cleared instead (and the answer is true).
[[nodiscard]] bool CheckPayrollSheetLinks(master::TExtObjectListKmen& list);

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// The month's tax-related items appended to the tax-surcharges file
// MZ_DANFI.DAT (33-byte records behind its label): wage item 6 with a
// period 1-12; deductions 23, 48, 49 with a period below 13, and 46, 50
// with period 99 or the previous year. January starts the file afresh. The
// file is replaced whole, and records of the processed month already in it
// are replaced rather than appended twice, so running the step again after
// an interruption leaves each item once.
[[nodiscard]] bool AddTaxSurchargeRecords();

}  // namespace pel::payrolldata

namespace pel::payrolldata {

// After a successful computation: the wage-list transfer, the tax
// surcharges and the sick-leave transfer in this order, each skipped while
// its marker lies in the suite's tests folder (SES1A.CON, SES2.CON,
// SES1B.CON). A failed step says which and ends with false.
[[nodiscard]] bool CreateComputationReportSets();

// The report-set steps a marker file of the tests folder switches off:
// SES1A.CON the wage-list transfer, SES1B.CON the sick-leave transfer and
// the report date, SES2.CON the tax surcharges and the levy, insured
// persons and holiday-export steps.
struct TReportSetSwitches {
  bool ses1a = false;
  bool ses1b = false;
  bool ses2 = false;
};
// Reads the markers of tests_dir (no folder: nothing is switched off).
[[nodiscard]] TReportSetSwitches ReadReportSetSwitches(const std::string& tests_dir);
// The markers of the current suite's tests folder.
[[nodiscard]] TReportSetSwitches CurrentReportSetSwitches();

}  // namespace pel::payrolldata

namespace pel::payrolldata {
// The statutory employer liability insurance of a quarter, paid with the
// levies of its last month: the company's rate (per mille) of the quarter's
// actual social-insurance bases, rounded half away from zero to whole
// crowns, and never below the minimum premium of 100 crowns.
inline constexpr std::int32_t kMinimumLiabilityPremium = 100;
[[nodiscard]] std::int32_t LiabilityInsurancePremium(double rate_per_mille, std::int64_t quarter_base_sum);
// Whether an employee's month counts towards that insurance, by the
// wage list's activity kind, its specification and the rebate indicator:
// kinds 0-2, 5, 8 and 22, and kind 3 only with specification 0 or 3; the
// rebate indicator below 4 or 7.
[[nodiscard]] bool MonthCountsForLiabilityInsurance(int activity_kind, int activity_specification, int rebate);
}  // namespace pel::payrolldata
