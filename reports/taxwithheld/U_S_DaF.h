#pragma once
// Report 5, two reports one after the other: "Přeplatky / nedoplatky daně",
// the tax adjustments entered month by month (corrections of advances,
// rebates and bonuses, annual-settlement refunds) with the overpayments and
// underpayments of each kind, and "Podklad pro vyúčtování daně", the year's
// advance tax figures month by month for the statement of withheld tax.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "printtemplates/KovraSes.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

namespace daf {

inline constexpr int kKinds = 6;
using TKindTotals = std::array<std::int64_t, kKinds>;

// Overpayments (totals of 0 or less) and underpayments of each kind.
struct TOverUnder {
  TKindTotals over{};
  TKindTotals under{};
  void Add(const TKindTotals& totals);
};

// The last column of an adjustment row, from the record's period.
[[nodiscard]] std::string PeriodLabel(std::uint16_t period, int processing_year);
// Right-aligned in eight characters, without decimals.
[[nodiscard]] std::string Amount8(std::int64_t v);

// One month of the statement basis, summed over the employees.
struct TBasisMonth {
  std::int64_t tax = 0;            // S_DanZeMzdy
  std::int64_t deduction46 = 0;    // S_Srz46
  std::int64_t deduction48 = 0;    // S_Srz48
  std::int64_t deduction49 = 0;    // S_Srz49
  std::int64_t refund = 0;         // S_VratkaDane
  std::int64_t bonus_fix = 0;      // M_OpravaDanBon
  std::int64_t bonus = 0;          // M_DanBonus
  std::int64_t after_rebates = 0;  // M_DanPoSleve
  std::int64_t employees = 0;
  TOverUnder entered;   // the adjustments entered in the month
  TOverUnder concerns;  // the adjustments that concern the month
};

inline constexpr int kBasisRows = 16;
inline constexpr int kBasisColumns = 13;  // the months and their total
// Cell (row, column) at [row - 1][column - 1]; months after last_month
// and row 1 and 2 of the total stay empty.
using TBasisTable = std::array<std::array<std::string, kBasisColumns>, kBasisRows>;
[[nodiscard]] TBasisTable BasisTable(const std::array<TBasisMonth, 12>& months, int last_month);

}  // namespace daf

class DanFTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  DanFTTableIndexFilter();
  ~DanFTTableIndexFilter() override;

  int LastMonth = 0;
  int Year = 0;
  std::array<daf::TOverUnder, 12> Months{};
  daf::TOverUnder YearTotals;
  daf::TBasisTable Basis{};
};

// Page kind 1 collects the adjustment rows; page kind 2 the one row of the
// statement basis.
class DanFTKovraSes : public printtemplates::TExtKovraSes {
 public:
  DanFTKovraSes(printtemplates::TLayoutBuilder builder, DanFTTableIndexFilter& view, int page_kind);
  ~DanFTKovraSes() override;
  void CollectRows(int list) override;

 private:
  void CollectAdjustments(int list);
  DanFTTableIndexFilter& view_;
  int page_kind_;
};

// A view over the listed employees (a first non-zero sheet, not
// cancelled) in the master list's sort order, with the wage sheets of the
// months up to the processed one.
[[nodiscard]] std::unique_ptr<DanFTTableIndexFilter> NewTaxOverpaymentView(int sort);

// The basis over a loaded view: wage sheets of months 1..LastMonth and the
// tax adjustments.
[[nodiscard]] std::array<daf::TBasisMonth, 12> SumTaxStatementBasis(DanFTTableIndexFilter& view);

bool RunTaxOverpaymentReport();
void EndTaxOverpaymentReport();
void RunTaxStatementBasis();
void FreeTaxOverpaymentReports();

}  // namespace pel::reports
