#pragma once
// The client documents of one company: report 152, its wage assessment,
// and report 153, its employment contract on two pages, one document per
// employee marked in the selection list, each with the client's logo.
// Page 2 follows only a page 1 that printed: after a closed selection or
// a failed personal-data load it is skipped. No Qt.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/frame/report_fwd.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::personnelpay {

// "Zkušební doba se nesjednává." for 0 months, otherwise the sentence with
// " měsíc.", " měsíce." (2 - 4) or " měsíců." (5 and more).
[[nodiscard]] std::string ProbationSentence(std::uint8_t months);
// The payday sentence with day d, the Friday before (d - 1) and the Monday
// after (d + 1), each a byte as the company stores its payday.
[[nodiscard]] std::string PaydaySentence(std::uint8_t day);
// The fixed texts of the contract: page 1 n = 1..5, page 2 n = 1..10;
// empty outside.
[[nodiscard]] std::string ContractText(int page, int n);

// Report 152's columns: "_Jmeno", "_Narozen", "_Adresa", "_Platnost",
// "_Ucinnost", "_Mzda", "_TarTr", "_Funkce", "_Splatnost", "_Text1",
// "_Text2", "_Datum"; other keys go to the base view.
class PlatVymJRTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;
};

// Report 153's columns: the fixed texts "_Text11".."_Text15" and
// "_Text21".."_Text210", "_Jmeno", "_Nastup", "_Narozen", "_Adresa",
// "_Datum", "_Funkce", "_PracText", "_PracPom", "_ZkusDoba"; other keys go
// to the base view.
class PracSmlJRTTableIndexFilter : public tableview::TExtTableIndexFilter {
 public:
  PracSmlJRTTableIndexFilter();
  ~PracSmlJRTTableIndexFilter() override;
  void SetRelationText(std::string text) { relation_ = std::move(text); }
  std::unique_ptr<payrolldata::TExtObjectListCis> workplaces;
  bool GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) override;

 private:
  std::string relation_;
};

// The signatory: the abbreviation of the functions' entry P086, empty
// without one or for "--".
[[nodiscard]] std::string SignatoryAbbreviation(tableview::TExtTableIndexFilter& view);

// The page of report 153 its layout builds: 1, or 2 while page 2 runs.
[[nodiscard]] int ClientContractPageInBuild();

void BuildClientWageAssessmentLayout(std::ostream& out);
void BuildClientContractLayout(std::ostream& out);

// Columns, layout and parameters of report 152 over a loaded view.
void PrepareClientWageAssessmentJob(printtemplates::TExtKovraSes& job, PlatVymJRTTableIndexFilter& view);
void RunClientWageAssessment();
void FreeClientWageAssessment();
void RunClientContractPage1();
void FreeClientContractPage1();
void RunClientContractPage2();
void FreeClientContractPage2();

}  // namespace pel::reports::personnelpay
