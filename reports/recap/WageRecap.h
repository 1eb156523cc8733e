#pragma once
// "Rekapitulace výplat": the wage sheets of all employees over one month or
// a range of months added up into 104 fixed items, each split into the
// agreements to complete a job ("DPP"), the agreements to perform work
// ("DPČ"), everybody else ("OSTATNÍ") and the total ("CELKEM"), one block
// per department and one for the company. After the last month of a
// quarter the same unit prints the quarter's statutory liability insurance
// ("Zákonné pojištění odpovědnosti").

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kRecapItemCount = 104;

// The column names looked up without a copy of the key.
struct TRecapKeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
inline constexpr int kRecapColumnCount = 4;  // DPP, DPČ, OSTATNÍ, CELKEM

// One item: its column stem ("_ZaklMzdaUkol") and its caption with the
// leading spaces that indent it under its group.
struct TRecapItem {
  const char* stem;
  const char* caption;
};
// Item 1 .. 104.
[[nodiscard]] const TRecapItem& RecapItem(int item);
// Whether the item gets columns and a row under the variant code ("P124").
[[nodiscard]] bool IsRecapItemPrinted(int item, int variant);
// "DPP", "DPČ", "OSTATNÍ", "CELKEM" for column 1 .. 4.
[[nodiscard]] const char* RecapColumnHeading(int column);
// The department column of item and column ("_ZaklMzdaUkol#1"); the company
// column has "S_" before it.
[[nodiscard]] std::string RecapColumnName(int item, int column, bool company);
// The column 1 .. 3 an activity kind of the month counts in.
[[nodiscard]] int RecapActivityColumn(std::int32_t activity);

// An employee's values of one month: entry i is item i (1 .. 104, 93
// stays 0: it is worked out from the bases), with the column the month's
// activity puts them in.
struct TRecapMonthValues {
  std::array<std::int32_t, kRecapItemCount + 1> item{};
  int column = 3;
};
void RecapMonthValuesOf(master::Type_Kmen_obj& employee, int month, int variant, int year, TRecapMonthValues& out);

// The recapitulation's choices of the run, kept between runs as the run
// sets them.
struct TPaymentRecapState {
  int Mode = 1;  // 1 one month, 3 a range, 2 the liability insurance
  int FromMonth = 1;
  int ToMonth = 1;
  int Variant = 0;
  bool NoData = false;
  std::string TaxBonusWarning1, TaxBonusWarning2;
};
[[nodiscard]] TPaymentRecapState& PaymentRecapState();

// The view of the recapitulation. The running sums are worked out once for
// the whole list before the job reads a column (PrepareSums), so a column
// of any row may be read in any order and as often as the engine likes: a
// department column holds the sum of its department up to the row, a
// company column the sum of all rows up to it.
class RVLTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  RVLTTableIndexFilter();
  ~RVLTTableIndexFilter() override;

  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  int RowCount(int list) override;

  // core::RangeError when a sum leaves the 32 bits of the report.
  void PrepareSums(int list);
  // The tax-bonus balance of the rows over the months of the range into
  // the warning of the state.
  void CheckTaxBonusBalance(int list);
  // The three month bases, their sum and the premium of the quarter from
  // the statutory-insurance records (EOLUceZakPoj).
  void ComputeLiabilityInsurance();

  int Mode = 1;
  int FromMonth = 1;
  int ToMonth = 1;
  int Variant = 0;
  int Year = 0;
  bool NoData = false;

  std::array<std::int32_t, 3> MonthBases{};
  std::int32_t BaseSum = 0;
  std::int32_t Premium = 0;
  double RatePerMille = 0;

 private:
  [[nodiscard]] std::int32_t Stored(int row, int slot, int column, bool company) const;

  std::vector<int> printed_;          // printed items in item order
  std::array<int, kRecapItemCount + 1> slot_{};  // item -> index in printed_, -1 hidden
  std::unordered_map<std::string, int, TRecapKeyHash, std::equal_to<>> keys_;    // column name -> slot * 8 + company * 4 + column - 1
  std::vector<std::int32_t> department_;  // per row: printed slot x column, the running department sums
  std::vector<int> block_of_row_;
  std::vector<std::int64_t> company_before_block_;  // per block: the company sums before it
  std::vector<std::int32_t> company_levy_;  // per row: item 93 of the company, columns 1 .. 4
};

// The liability insurance of a quarter: the minimum premium's two texts
// ("Minimální pojistné : " and "100") for a premium of 0 to 99, else empty.
[[nodiscard]] std::pair<std::string, std::string> LiabilityMinimumPremium(std::int32_t premium);

// Whether the run lists the employee: in mode 2 everyone; otherwise one on
// maternity leave, absent for sickness or injury, or with any figure of
// months from..to that the recapitulation adds up.
[[nodiscard]] bool PaymentRecapRowFilter(master::Type_Kmen_obj& employee, int mode, int from, int to);

void BuildPaymentRecapLayout(std::ostream& out);

// Columns, layout and parameters of a job over the view's current list.
void PreparePaymentRecapJob(printtemplates::TExtKovraSes& job, RVLTTableIndexFilter& view);
void PrepareLiabilityInsuranceJob(printtemplates::TExtKovraSes& job, RVLTTableIndexFilter& view, int quarter_month);

// The month range of the run: the processing month as the proposal; false
// when the user cancels. The window programs install the dialog; without
// it the processing month alone is taken.
using TRecapMonthAsker = std::function<bool(int current, int& from_month, int& to_month)>;
TRecapMonthAsker SetRecapMonthAsker(TRecapMonthAsker asker);
// The range as the installed asker answers it (the recapitulations share it).
bool AskRecapMonthRange(int current, int& from_month, int& to_month);

// The run and free procedures of the dispatcher; the run hands back the
// last month of the range (0 when it stopped before the range was chosen).
int RunPaymentRecap();
void FreePaymentRecap();
void RunLiabilityInsuranceReport(int quarter_month);
void FreeLiabilityInsuranceReport();

}  // namespace pel::reports
