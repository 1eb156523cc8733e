#pragma once
// What both books of the wage sheet share below their rows: the sizes of
// the two books, the settings that switch rows and titles, and the
// concurrent-relation test. This year's machinery and last year's rows
// both stand on it, so the rows need nothing of the machinery that shows
// and prints them.

#include <array>
#include <cstdint>

#include "reports/frame/report_fwd.h"

namespace pel::reports {

inline constexpr int kLedgerRows = 93;          // this year's output rows
inline constexpr int kLastYearLedgerRows = 95;  // last year's output rows
inline constexpr int kMaxLedgerRows = kLastYearLedgerRows;

// Which table of wage rows a ledger prints: this year's (report 0) or the
// one of last year's ledger (report 214), whose rows differ in places.
enum class TLedgerBook { ThisYear, LastYear };

// What decides the ledger's rows besides the wage lists: the month range
// and the company parameters that switch rows and titles.
struct TLedgerSettings {
  int from_month = 1;
  int to_month = 0;    // below from_month: an empty range
  int year = 0;        // "P015"
  bool p004 = false;   // "P004" not 0: row 16 apart from the basic wage
  int variant = 0;     // "P018"
  int p124 = 0;        // "P124"
  bool cafeterie = false;  // row 84 titled "Cafeterie"
  bool voucher = false;    // row 90 titled "Hodnota poukázky, Flexipass"
  TLedgerBook book = TLedgerBook::ThisYear;
};

// The titles of this year's rows 1-93 and of last year's rows 1-95 (index 0
// is no row), from one list of the titles both books share.
[[nodiscard]] const std::array<const char*, kLedgerRows + 1>& ThisYearLedgerTitles();
[[nodiscard]] const std::array<const char*, kLastYearLedgerRows + 1>& LastYearLedgerTitles();

// The employer's social and health insurance of the month, from the
// employee's wage list (the rows "** Odvod organizace ..." of both books).
[[nodiscard]] std::int32_t LedgerEmployerSocialInsurance(master::Type_Kmen_obj& employee, int year, int month);
[[nodiscard]] std::int32_t LedgerEmployerHealthInsurance(master::Type_Kmen_obj& employee, int year, int month);

// Whether the relation is a concurrent one in the month (5007/44 above 0).
[[nodiscard]] bool LedgerConcurrent(master::Type_Kmen_obj& employee, int month);

}  // namespace pel::reports
