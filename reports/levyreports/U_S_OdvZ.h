#pragma once
// "Přehled odvodů": one line per levy payment of the processed month (the
// social-security levies, then the health insurers, then payments whose
// recipient is missing), with the payee, the bank, the account and the
// amount, then the health insurers' total and the grand total.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

// The lists a levy payment is read and linked with.
struct TLevyLists {
  payrolldata::TExtObjectListNazUt departments;
  payrolldata::TExtObjectListUcSraz kinds{&departments, 7};
  payrolldata::TExtObjectListBankPrik payers;
  payrolldata::TExtObjectListBankPrij payees{&payers, false};
  payrolldata::TExtObjectListBankyC banks;
  payrolldata::TExtObjectListPojistovna insurers;
  payrolldata::TExtObjectListOdvodZdrPoj health{&payees, &banks, &insurers};
  payrolldata::TExtObjectListOdvodSocPoj social{&payees, &banks};
};

class TOdvZpsTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  TOdvZpsTableIndexFilter();
  ~TOdvZpsTableIndexFilter() override;

  // Reads the bank, payee, insurer and levy-recipient lists of the period.
  void LoadLevyLists();
  // Reads the period's levy payments (every bank, every record), sorts them
  // by recipient code and splits them by recipient.
  void LoadLevyPayments();
  // Splits payments already in `Levies`.
  void SplitLevies();

  int RowCount(int list) override;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  [[nodiscard]] std::int64_t HealthInsurerTotal();
  [[nodiscard]] std::int64_t GrandTotal();

  TLevyLists Lists;
  std::unique_ptr<payrolldata::TExtObjectListOdvody> Levies;

 private:
  [[nodiscard]] payrolldata::Type_Odvody_obj* LevyOfRow(int row) const;
};

void BuildLeviesOverviewLayout(std::ostream& out);
// The period of the template's title ("MM_YYYY"), set by the job's preparation.
[[nodiscard]] const std::string& LeviesTitleSuffix();
// Columns, layout and header parameters of a job over a loaded view.
void PrepareLeviesOverviewJob(printtemplates::TExtKovraSes& job);

// The run and free procedures of report number 24.
void RunLeviesOverviewReport();
void FreeLeviesOverviewReport();

}  // namespace pel::reports
