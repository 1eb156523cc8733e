#pragma once
// Report 131, the annex to the annual statement of withheld income tax for
// the employees with a foreign identification (master item 14 set): part 1
// their identity and address ("sl. 1" to "sl. 8"), part 2 their year's
// amounts ("sl. 9" to "sl. 16"), two reports over the same employees in the
// same order, so that line n of both parts is one person.

#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The columns of this report's own values.
inline constexpr int kAnnexOrder = 65001;
inline constexpr int kAnnexMonths = 65002;
inline constexpr int kAnnexPassport = 65003;
inline constexpr int kAnnexInsurance = 65004;
inline constexpr int kAnnexIncome = 65005;
inline constexpr int kAnnexTaxBase = 65006;
inline constexpr int kAnnexTax = 65007;
// The postcode, tax ID and birth number from the master record.
inline constexpr int kAnnexPostcode = 65008;
inline constexpr int kAnnexTaxId = 65009;
inline constexpr int kAnnexBirthNumber = 65010;

// 1 the identity part, 2 the amounts part.
[[nodiscard]] int TaxStatementAnnexPart();

// Listed: item 14 is 1 and the employment has not ended before or after
// the processed year (the day before the end date lies in it).
[[nodiscard]] bool IsTaxAnnexEmployee(master::Type_Kmen_obj& e);
// The state code directly followed by the trimmed name.
[[nodiscard]] std::string AnnexSortKey(master::Type_Kmen_obj& e);
[[nodiscard]] int CompareAnnexEmployees(master::Type_Kmen_obj& a, master::Type_Kmen_obj& b);

class PrVDTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PrVDTTableIndexFilter();
  ~PrVDTTableIndexFilter() override;

  bool GetRowItemByCode(int row, std::string_view key, int list, double& value, std::string& text, int occurrence,
                        int code) override;

  // The year's sums of months 1 to LastMonth, in whole crowns.
  [[nodiscard]] std::string IncomeSum(master::Type_Kmen_obj& e);
  [[nodiscard]] std::string InsuranceSum(master::Type_Kmen_obj& e);
  [[nodiscard]] std::string TaxBaseSum(master::Type_Kmen_obj& e);
  [[nodiscard]] std::string TaxSum(master::Type_Kmen_obj& e);
  // "first-last": the first month whose "Y26-m" is 1 and the last whose is
  // not 0 ("0-0" when neither is found).
  [[nodiscard]] std::string AccountingMonthsText(master::Type_Kmen_obj& e);

  int LastMonth = 0;
};

// Columns, layout and parameters of one part's job over a loaded view.
void PrepareTaxStatementAnnexJob(printtemplates::TExtKovraSes& job, int part, int year);

void BuildTaxStatementAnnexLayout(std::ostream& out);
void PrintTaxStatementAnnexIdentity();
void PrintTaxStatementAnnexAmounts();
void FreeTaxStatementAnnexIdentity();
void FreeTaxStatementAnnexAmounts();

}  // namespace pel::reports
