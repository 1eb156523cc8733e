#pragma once
// The settlement of tax withheld at source created from the payroll: the
// tax withheld from each month's payroll (wage-list lines of type 3 and
// code 26) is reported in the following month, so January holds last
// year's December and month j + 1 holds month j. Columns 1, 2 and 10 take
// that amount; the payer comes from the company parameters. The record is
// built whole in memory and the new file replaces the old one in one step,
// so a failed creation leaves the files as they were.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "filings/tax/TaxStatementGenerator.h"
#include "filings/withholding/WithholdingSettlement.h"

namespace pel::core {
class TObject;
}

namespace pel::filings::withholding {

inline constexpr int kWithholdingYear = 2026;

// One employee's withheld tax: last year's December and months 1..12 of
// the program year (only the months up to the processed one are read).
struct TWithholdingEmployee {
  std::string name;
  std::int32_t last_december = 0;
  std::array<std::int32_t, 12> months{};
};

struct TWithholdingInput {
  // P401-P716 and the processed month P016.
  tax::TTaxStatementCompany company;
  std::vector<TWithholdingEmployee> employees;
  // Whether last year's wage-list file was there to read December from.
  bool have_last_year = true;
};

// The months of the program year read: P016, with 12 (and the annual
// processing's 13) taken as 11, since month 12's tax belongs to next
// year's January.
[[nodiscard]] int WithholdingMonthsRead(int processed_month);

// The wage-list line filter: line type MzlTP 3 and code MzlKo 26.
[[nodiscard]] bool IsWithholdingTaxSheetLine(core::TObject* line, int index);

// M[1..12] by the month of payment and the table T[c][k] (columns 1..10,
// k 1..12 the months, 13 the totals). Nothing when a 32-bit sum overflows.
struct TWithholdingMonths {
  std::array<std::int32_t, 13> M{};                   // [k], 0 unused
  std::array<std::array<std::int32_t, 14>, 11> T{};  // [c][k], c 0 and k 0 unused
};
[[nodiscard]] std::optional<TWithholdingMonths> SumWithholdingTaxByMonth(const TWithholdingInput& input);

// The record as the creation writes it; nothing (after the message of the
// failing check) when part II overflows.
[[nodiscard]] std::optional<Type_SrazDanPrijVyuct_obj> BuildWithholdingSettlementRecord(
    const TWithholdingInput& input, const TWithholdingMonths& months);

// The whole creation from a prepared input: the question when the edited
// file exists (any answer but Yes: 1, nothing changed), the "Info" box
// without last year's wage lists, the record built, the new file put in
// place and then the edited one removed. 1 created or declined, 0 failed
// (after its message; the files as they were, unless only the edited
// file could not be removed).
[[nodiscard]] int CreateWithholdingSettlementFile(const TWithholdingInput& input, const TWithholdingPaths& paths);

// The same over the installed company period: the employees whose work
// status is not 40 with the withholding lines of months 1..N and of last
// year's December, read before the question (a failed reading: 0 after
// its message).
[[nodiscard]] int CreateWithholdingSettlementFile();
[[nodiscard]] bool CreateWithholdingSettlementFiles();

}  // namespace pel::filings::withholding
