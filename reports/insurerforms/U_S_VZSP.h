#pragma once
// The employer's certificate of the total of the social-insurance assessment
// bases of the processed year up to the processed month (report 123), one
// certificate a chosen employee, over the picture of the official form.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::insurerforms {

class PoVZTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  // _VymZakladSP, the employee's name, title, birth and address; other keys
  // go to the base.
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
  int Month = 0;  // the processed month: the bases of months 1 to it
  int Year = 0;
};

// The sum of "M_ZaklPojSoc" over months 1 to `month` leaving out the months
// of a concurrent employment ("KD_Soubeh"), capped at the year's maximum
// assessment base.
[[nodiscard]] std::int64_t SocialBaseOfYear(master::Type_Kmen_obj& employee, int month, int year);

void BuildSocialBaseCertificateLayout(std::ostream& out);

// Report 123 and its free procedure; the job stays until the free one.
void PrintSocialBaseCertificate();
void FreeSocialBaseCertificate();
[[nodiscard]] printtemplates::TExtKovraSes* SocialBaseCertificateJob();

}  // namespace pel::reports::insurerforms
