#pragma once
// The code lists the program builds once at start and never writes: the
// health-insurer notice codes, the reasons of the social-insurance premium
// discount, and the pick lists of disability states, education levels and
// the bases of a foreign employee's access to the labour market ("code...
// text" entries). The work statuses, special employment kinds, rebate
// claims, wage-rate types and holiday categories are the tables of
// U_PracStav and U_CodeLists.

#include <string>
#include <vector>

namespace pel::records {

struct TInsurerNoticeCode {
  std::string code;  // one letter
  std::string label;
  std::string explanation;
};
struct TPremiumDiscountReason {
  int code;
  std::string text;
  std::string short_text;
};

[[nodiscard]] const std::vector<TInsurerNoticeCode>& InsurerNoticeCodes();      // 23
[[nodiscard]] const std::vector<TPremiumDiscountReason>& PremiumDiscountReasons();  // 8
[[nodiscard]] const std::vector<std::string>& DisabilityPickList();          // 6
[[nodiscard]] const std::vector<std::string>& EducationPickList();           // 17
[[nodiscard]] const std::vector<std::string>& LabourMarketBasisPickList();   // 22

}  // namespace pel::records
