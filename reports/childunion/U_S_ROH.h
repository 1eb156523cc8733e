#pragma once
// Report 80: the trade union's confirmation, for each chosen employee, of
// the contributions he paid for the tax year, with the amount in figures
// and in words. The year runs from last December (kept in the master
// record) to November: this December belongs to next year's confirmation.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::childunion {

class PROHTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // The processed month ("P016", 1-13) and year ("P015").
  void SetProcessedPeriod(int month, int year) {
    month_ = month;
    year_ = year;
  }
  [[nodiscard]] int ProcessedMonth() const { return month_; }
  [[nodiscard]] int ProcessedYear() const { return year_; }

  // Last December ("Y69d") and this year's months up to the processed one,
  // November at most. Summed wide: a total beyond 32 bits is still the true
  // amount on the confirmation.
  [[nodiscard]] std::int64_t ContributionTotal(master::Type_Kmen_obj& employee) const;
  // "12/<last year>", or the month and year of a start in or after last
  // December ("3/2024").
  [[nodiscard]] std::string FirstMonthText(master::Type_Kmen_obj& employee) const;
  // "<first> až <last> částku <total>,- Kč".
  [[nodiscard]] std::string PeriodAmountText(master::Type_Kmen_obj& employee) const;

  // "_Slovy" the amount in words, "_Datum" the period and amount; other
  // keys go to the base.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  int month_ = 1;
  int year_ = 0;
};

// The load filter of the variant: only records with a wage list; variant 1
// of those the employees without concurrent employment and without the
// loader's marker, variant 2 all of them, any other variant none.
[[nodiscard]] bool IsTradeUnitEmployee(master::Type_Kmen_obj& employee, int variant);

void BuildTradeUnitConfirmationLayout(std::ostream& out);
// Columns, layout and parameters of a job over a loaded filter.
void PrepareTradeUnitConfirmationJob(printtemplates::TExtKovraSes& job);

// Report 80 in the variant the action gives (1 every employee, 2 the ones
// chosen in the selection list "S36T").
void PrintTradeUnitConfirmation(int variant);
void FreeTradeUnitConfirmation();

}  // namespace pel::reports::childunion
