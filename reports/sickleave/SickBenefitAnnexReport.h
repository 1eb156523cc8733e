#pragma once
// Report 208: the annex to a benefit claim for chosen employees, its cases
// built in memory from their master records (an older-layout notice of the
// employee with the attachment worked out from the master record) and
// printed as the older cases' annex, two pages per employee.

#include <memory>
#include <string>

#include "sickleave/records/DpnCase.h"

namespace pel::core {
class TExtInfotext;
}
namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::payrolldata {
class TExtObjectListBankPrij;
}

namespace pel::sickleaveprints {

inline constexpr const char* kAnnexReportOnlyInJune = "Lze spustit pouze v období 06/2021, po výpočtu";
inline constexpr const char* kAnnexCaseBuildFailed = "Došlo k neočekávané chybě při plnění objektů Neschopenek z Kmene";
inline constexpr const char* kAnnexReportFailed = "Při této akci došlo k chybě";
inline constexpr const char* kAnnexSelectionKey = "SVC14T";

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

// One employee's case: a notice of kind 2 from 1 July 2021 with his ID,
// names, birth number and birth date, and its attachment worked out from
// his master record (payees: none pays in cash). The case joins `list`.
void BuildAnnexCaseFromMaster(AnnexCaseList& list, master::Type_Kmen_obj& employee,
                              const payrolldata::TExtObjectListBankPrij* payees, core::TExtInfotext& protocol);

// Report 208; false when it did not print (outside June after the
// computation, cancelled, failed).
bool PrintSickBenefitAnnexReport();

// Registers the report unit "U_S_DpnPpN" of report 208.
void RegisterSickBenefitAnnexReportUnit();

}  // namespace pel::sickleaveprints
