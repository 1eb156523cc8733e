#pragma once
// The certificate file of the period's leavers (MZ_NUP.DTA): one record per
// employee in scope, from which the labour-office confirmation and the
// credit certificate are printed. The file is assembled in memory and put in
// place in one step, so a build that fails half-way never leaves a file that
// the list would show as built.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"
#include "master/kmen/kmen_fwd.h"
#include "payrolldata/certificates/leaver_certificates.h"

namespace pel::reports::leavercerts {

inline constexpr std::uint8_t kLabourOfficeKind = 1;
inline constexpr std::uint8_t kCreditCertificateKind = 2;

// Items 8117 (0 not stated, 1 "BYLO", 2 "NEBYLO") and 8118 (0, 1..7) of the
// master's reason-of-leaving code (item Y10e).
struct LeavingReasonMarks {
  std::uint8_t ended = 0;
  std::uint8_t reason = 0;
  friend bool operator==(const LeavingReasonMarks&, const LeavingReasonMarks&) = default;
};
[[nodiscard]] LeavingReasonMarks MapLeavingReason(int code);

// The stored kind of the legal relationship: 0, 1, 2 and 22 as they are,
// every other master code 3.
[[nodiscard]] std::uint8_t RelationshipKindOf(int master_code);

// Months 1-12: no last day, or a last day in the processing year or later.
// The annual close (month 13): a last day in January of the processing year.
[[nodiscard]] bool IsCertificateCandidate(master::Type_Kmen_obj& employee, std::uint16_t processing_year,
                                          bool annual_close);

// What the payroll results and the company parameters give a certificate.
// The defaults are the least the master record alone answers; the insurance
// history and the severance rules of the payroll results extend them.
class CertificateSources {
 public:
  virtual ~CertificateSources();
  // Relationship kind, employed-until date, the insurance periods and the
  // insured flag, and (unless the work status is 10) the severance fields.
  // By default: one period from the start of employment to the employed-
  // until date, insured for employment and DPČ, no severance.
  virtual void BuildInsurancePeriods(master::Type_Kmen_obj& employee, std::uint8_t kind,
                                     payrolldata::Type_PotUP_obj& record);
  // Item 8116; warnings go to `warnings`. By default 0.
  virtual std::int32_t AverageNetEarningsChecked(master::Type_Kmen_obj& employee, std::vector<std::string>& warnings);
  // The profession's text in the profession code list; by default empty.
  virtual std::string ProfessionText(std::int32_t code);
  // Company parameter P406: processed on today when the employee stays.
  virtual bool ProcessedTodayWhenStaying() { return false; }
  // Whether one of the severance multiples P318, P319, P320 is 0.
  virtual bool SeveranceMultiplesMissing() { return false; }
  virtual core::TYPDATUM Today();
};

// The record of one employee at the sequence number (its record number).
[[nodiscard]] payrolldata::Type_PotUP_obj FillCertificateRecord(master::Type_Kmen_obj& employee,
                                                                std::int32_t sequence, std::uint8_t kind,
                                                                CertificateSources& sources,
                                                                std::vector<std::string>& warnings);

struct CertificateBuild {
  std::uint8_t kind = kLabourOfficeKind;
  std::string folder;  // the period data folder
  std::uint16_t processing_year = 0;
  bool annual_close = false;
  bool multi_user = false;
};

inline constexpr const char* kSeveranceWarning =
    "V parametrech (nabídka 2.1.), záložka Sazby příplatků a náhrad, není vyplněna sekce Odstupné";

// Builds MZ_NUP.DTA in the folder for the candidates of the list, in the
// order of their full names. True when the certificate list may be opened:
// the file was built, the user kept the edited file, or another user holds
// the old file in a multi-user installation. The warnings of the build are
// appended to `warnings`.
[[nodiscard]] bool VytvorPotUP(const CertificateBuild& build, master::TExtObjectListKmen& employees,
                               CertificateSources& sources, std::vector<std::string>& warnings);

// The sources of the current period: the company parameters P406 and
// P318-P320, the profession code list, the insurance periods and severance
// of the participation marks and the checked average net earnings, whose
// remarks go to the warning protocol `protocol` (reports/insuranceperiods).
class PeriodCertificateSources : public CertificateSources {
 public:
  PeriodCertificateSources();
  ~PeriodCertificateSources() override;
  void BuildInsurancePeriods(master::Type_Kmen_obj& employee, std::uint8_t kind,
                             payrolldata::Type_PotUP_obj& record) override;
  std::int32_t AverageNetEarningsChecked(master::Type_Kmen_obj& employee, std::vector<std::string>& warnings) override;
  std::string ProfessionText(std::int32_t code) override;
  bool ProcessedTodayWhenStaying() override { return processed_today_; }
  bool SeveranceMultiplesMissing() override { return severance_missing_; }

 private:
  struct Professions;
  std::unique_ptr<Professions> professions_;
  bool processed_today_ = false, severance_missing_ = false;
};

// The build of the current period for the dispatcher's action: the whole
// master list, the processing year and month (13 the annual close) and the
// installation's multi-user flag. The three warning protocols are created
// afresh with kind - 1 as the current one and stay for the caller to show
// (ShowProtocolErrorFilter) and free; the current protocol's lines are also
// appended to `warnings`.
[[nodiscard]] bool VytvorPotUP(std::uint8_t kind, std::vector<std::string>& warnings);

// The average net earnings of the employee as if he left the day after
// `last_day`: a copy of his master record with that end date, without the
// zero-without-average rule, for the current period.
[[nodiscard]] std::int32_t AverageNetWithLastDay(const master::Type_Kmen_obj& employee, core::TYPDATUM last_day);

// The certificate list mode a build of the kind opens: 0 for the
// labour-office confirmation, 1 otherwise.
[[nodiscard]] inline int ListModeOfKind(std::uint8_t kind) { return kind == kLabourOfficeKind ? 0 : 1; }

// The selection rule of the certificate list's load
// (TExtObjectListPotUP::LoadForEmployees) for the list mode: mode 0 every
// certificate whose employee is in the master list, mode 1 only those who
// leave in the processing month.
[[nodiscard]] inline int CertificateLoadRule(int mode) { return mode == 1 ? 1 : 0; }

}  // namespace pel::reports::leavercerts
