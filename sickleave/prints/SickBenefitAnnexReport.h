#pragma once
// Report 208: the annex to a benefit claim for chosen employees, its cases
// built in memory from their master records (an older-layout notice of the
// employee with the attachment worked out from the master record) and
// printed as the older cases' annex, two pages per employee.

#include <array>
#include <memory>
#include <string>

#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "payrolldata/payrolldata_fwd.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/frame/report_fwd.h"
#include "sickleave/records/DpnCase.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::sickleave::prints {

inline constexpr const char* kAnnexReportOnlyInJune = "Lze spustit pouze v období 06/2021, po výpočtu";
inline constexpr const char* kAnnexCaseBuildFailed = "Došlo k neočekávané chybě při plnění objektů Neschopenek z Kmene";
inline constexpr const char* kAnnexReportFailed = "Při této akci došlo k chybě";
inline constexpr const char* kAnnexSelectionKey = "SVC14T";
inline constexpr const char* kAnnexThisYearWageListMissing = "Nepodařilo se otevřít soubor letošních mzdových listů";
inline constexpr const char* kAnnexLastYearWageListMissing = "Nepodařilo se otevřít soubor loňských mzdových listů";

// The employees the report offers: work status (Y10d) below 8, or 20 to 27
// with the date item 636 in June 2021.
[[nodiscard]] bool IsAnnexEmployee(master::Type_Kmen_obj& employee);

// The cases of the report, held in memory: the notices own the records, the
// case list the cases over them.
struct AnnexCaseList {
  AnnexCaseList();
  ~AnnexCaseList();
  std::unique_ptr<sickleave::dpn::TExtObjectListDpn> notices;
  std::unique_ptr<sickleave::dpn::TExtObjectListNeschopenka> cases;
};

// The wage-list files the run opened (none: no unpaid leave is stated).
struct AnnexWageLists {
  payrolldata::TMzlPolStream* this_year = nullptr;
  payrolldata::TMzlPolStream* last_year = nullptr;
};

// One employee's case: a notice of kind 2 from 1 July 2021 with his ID,
// names, birth number and birth date, and its attachment worked out from
// his master record (payees: none pays in cash), its further information
// the unpaid leave of his wage-list records. The case joins `list`.
void BuildAnnexCaseFromMaster(AnnexCaseList& list, master::Type_Kmen_obj& employee,
                              const payrolldata::TExtObjectListBankPrij* payees, core::TExtInfotext& protocol,
                              const AnnexWageLists& wage_lists = {});

// The days of unpaid leave of a month (1-12) of an employee's wage-list
// record: the four day counters of the month's block that count them.
[[nodiscard]] int UnpaidLeaveDaysOfMonth(const payrolldata::TWageListDRecord& sheet, int month);

// The employee's wage-list records of this and last year; null for one that
// could not be read (its months then give no days).
struct UnpaidLeaveSheets {
  const payrolldata::TWageListDRecord* this_year = nullptr;
  const payrolldata::TWageListDRecord* last_year = nullptr;
};

// The further information of an annex: the months of the reference year
// (rows 1-12 of the assessment table) with unpaid leave, each "MM/RRRR - Nd",
// after a prefix that says whether the first of them came from last year's
// record; empty when there is none; at most 200 characters. Last year's
// months come from last year's record, earlier ones give nothing; in a
// January only last year's months count.
[[nodiscard]] std::string UnpaidLeaveText(const std::array<master::TPeriodTableRow, master::kPeriodTableRows>& rows,
                                          const UnpaidLeaveSheets& sheets, int processing_month, int processing_year);

// Report 208; false when it did not print (outside June after the
// computation, cancelled, failed).
bool PrintSickBenefitAnnexReport();

// Registers the report unit "U_S_DpnPpN" of report 208.
void RegisterSickBenefitAnnexReportUnit();

}  // namespace pel::sickleave::prints
