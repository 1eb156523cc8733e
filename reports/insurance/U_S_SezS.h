#pragma once
// The register sheet of the company's partners, statutory-body members and
// executives for the social-security administration (report 82): the
// organisation's identification, one line per person and the empty grid of
// the year's months for the premiums. A sheet has fifteen person lines; a
// company with more such persons prints as many sheets as it needs.

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports {

inline constexpr int kPartnersPerSheet = 15;

struct TCompanyPartner {
  std::string name, address, birth_number, month_year, employed, function;
};

// Partners with a contract of employment, statutory-body members and
// executives ("Y3f" 3, 4 or 7).
[[nodiscard]] bool IsPartnerOrStatutoryMember(core::TObject* item, int index);

class SezSTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  SezSTTableIndexFilter();
  ~SezSTTableIndexFilter() override;

  // The persons of the employee list employed in the processing year
  // `year` (one who left in another year is skipped), in list order.
  void CollectPartners(int month, int year);

  // One row per sheet of fifteen persons.
  int RowCount(int list) override;
  // "_Jmeno_1" to "_Funkce_15": the entry of the sheet's n-th person, empty
  // past the last one; any other key goes to the employee's items.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

  std::unique_ptr<payrolldata::TExtObjectListExtMzdyCis> Functions;
  std::vector<TCompanyPartner> Partners;
};

void BuildCompanyPartnersLayout(std::ostream& out);

// Columns, layout and parameters of a job over a view whose persons are
// collected.
void PrepareCompanyPartnersJob(printtemplates::TExtKovraSes& job);

// Report 82.
void PrintCompanyPartnersList();
void FreeCompanyPartnersList();

}  // namespace pel::reports
