#pragma once
// The survey parameters that the ISP and ISPV returns take from the employer
// (MZ_PISP.TAB, worktickets::TISP): loading with the logged-in user's and
// the company's defaults, and the rules by which the parameters form turns
// what was typed into the record.

#include <cstdint>
#include <string>

#include "worktickets/settings/refund_survey.h"

namespace pel::params {
class TParam;
}

namespace pel::filings::statistics::surveyparams {

// The defaults of an empty file: the user's UctJP, Email and Phone, the
// company's VP009 and P002.
[[nodiscard]] worktickets::TIspDefaults SurveyDefaults();

// The period's record (TISP::Load result: 0 read, 3 short file, 8 not
// opened, the record then unchanged).
int LoadSurveyParameters(worktickets::TISP& record);
[[nodiscard]] int SaveSurveyParameters(const worktickets::TISP& record);

// What the form shows and takes; texts in UTF-8.
struct SurveyFormValues {
  std::string person, email, phone, name;
  std::string ico;       // the IČ as typed ("00001234" when loaded)
  std::string aa0019, aa0116, aa0119, aa0123;
  std::string district;  // "CZ0207" or an item "CZ0207...Mladá Boleslav"
  std::string aa0676;    // "4" or an item "4...kolektivní smlouva ..."
};

// The record as the form shows it: the IČ with leading zeros to 8 digits,
// the other numbers as decimal text ("" for 0), an empty district code
// replaced by `company_district` (trimmed, at most 6 characters) in the
// shown values and in `record`.
[[nodiscard]] SurveyFormValues SurveyValuesOfRecord(worktickets::TISP& record, const std::string& company_district);

// The text before the first "..." (a typed text without one stays whole).
[[nodiscard]] std::string CodeOfItem(const std::string& text);
// A whole number typed in an edit; 0 when it is not one or lies outside
// [0, maximum].
[[nodiscard]] std::int64_t TypedNumber(const std::string& text, std::int64_t maximum);
// The collective-agreement code of a typed text: 0, 2, 4 or 5, else 0.
[[nodiscard]] std::uint8_t CollectiveAgreementCode(const std::string& text);

// The company side of storing the form: the name for the record sheets
// (p050/p051) and the district code P097. Changed only while the company
// parameter record is held under its lock; false (nothing changed) when
// the record cannot be read with the lock or cannot be written.
class SurveyCompanyLink {
 public:
  virtual ~SurveyCompanyLink() = default;
  [[nodiscard]] virtual bool StoreNameAndDistrict(const std::string& name, const std::string& district) = 0;
};
// Through the process's company parameter object.
class CompanyParamsLink : public SurveyCompanyLink {
 public:
  [[nodiscard]] bool StoreNameAndDistrict(const std::string& name, const std::string& district) override;
};

// Puts the form's values into the record. When the name or (with the same
// name) a non-empty district code changed, the company's sheet name and
// P097 are written first through `company`; only when that succeeds does
// the record take the new name. Controls a mode hides still hold their
// loaded values, so they are written back unchanged.
void StoreSurveyValues(const SurveyFormValues& values, worktickets::TISP& record, SurveyCompanyLink& company);

}  // namespace pel::filings::statistics::surveyparams
