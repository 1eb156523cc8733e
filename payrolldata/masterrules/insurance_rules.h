#pragma once
// Rules over social and health insurance: participation, the payer and
// the insurer of health insurance, job seekers, pensions and the cases in
// which the state pays the health insurance.

#include <cstdint>
#include <string>

#include "payrolldata/masterrules/rule_support.h"

namespace pel::payrolldata {

// The table of levy accounts as far as the rules need it.
class ILevyAccounts {
 public:
  virtual ~ILevyAccounts() = default;
  [[nodiscard]] virtual bool HasAccountFor(std::int32_t insurer) const = 0;
};

// skip_table: the editor holds no levy table and passes true. A null
// table with skip_table off counts as a table without accounts.
bool CheckInsurerInLevyTable(bool skip_table, const ILevyAccounts* table, std::uint8_t kz,
                             std::int32_t insurer, std::uint8_t dc, std::uint8_t payer_65b,
                             TYPDATUM exit, std::uint8_t ps, const std::string& items,
                             TRecHlasErr& rec);
bool CheckInsurerToPeriodGiven(std::uint8_t month, std::uint16_t year, const std::string& items,
                               TRecHlasErr& rec);
bool CheckJobSeekerAgreement(std::uint8_t kz, std::uint8_t dc, std::uint8_t job_seeker,
                             std::uint8_t payer_65b, const std::string& items, TRecHlasErr& rec);
bool CheckInvalidityDegree(bool warning_passes, std::uint8_t kz, bool concurrent,
                           std::uint8_t degree, std::uint8_t pension, const std::string& items,
                           TRecHlasErr& rec);
bool CheckActivityWithoutSocialInsurance(std::uint8_t kz, std::uint8_t dc, std::uint8_t sc,
                                         std::uint8_t participation_65a, std::uint8_t claim_23a,
                                         const std::string& items, TRecHlasErr& rec);
bool CheckActivityWithSocialInsurance(std::uint8_t kz, std::uint8_t sc, std::uint8_t dc,
                                      std::uint8_t participation_65a, std::uint8_t claim_23a,
                                      const std::string& items, TRecHlasErr& rec);
bool CheckApprenticeHealthInsurance(std::uint8_t kz, std::uint8_t dc, std::uint8_t claim_23a,
                                    std::uint8_t payer_65b, const std::string& items,
                                    TRecHlasErr& rec);
bool CheckHealthInsuranceRequired(std::uint8_t kz, std::uint8_t dc, std::uint8_t claim_23a,
                                  std::uint8_t payer_65b, const std::string& items,
                                  TRecHlasErr& rec);

struct StatePaidHealthInputs {
  std::uint8_t kz = 0, ps = 0, dc = 0;
  std::uint8_t payer_65b = 0;
  std::uint8_t job_seeker = 0;
  std::int16_t maternity_balance = 0;  // 53b
  TYPDATUM end_of_study{};
  TYPDATUM exit{};
  TYPDATUM end_of_parental_allowance{};  // 54nop
  TYPDATUM end_of_parental_leave{};      // 54def
  TYPDATUM start_of_parental_allowance{};// 54abc
  TYPDATUM birth{};
  std::uint8_t claim_23a = 0;
  std::uint8_t invalidity_for_tax = 0;
  std::uint8_t student = 0;
  std::uint8_t pension = 0;
  bool concurrent = false;
};
// Fails with 3281/1-8; the notices 9 and 10 leave it passing.
bool CheckStatePaidHealthInsurance(const StatePaidHealthInputs& in, const std::string& items,
                                   TRecHlasErr& rec);

}  // namespace pel::payrolldata
