#pragma once
// The building of a period's JMHZ report after the month's computation:
// the parameter record of the submission and one report record per
// reported employee. The new report is built in a file of its own beside
// MZ_JMHZ.DTA and put in its place only when complete, so a failed or
// killed run leaves the previous report as it was.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "filings/jmhz/creation/JmhzEmployeeFill.h"

namespace pel::filings::jmhzcreation {

inline constexpr const char* kJmhzNotOutMessage = "Chyba - JMHZ lze generovat jen po výpočtu aktuálního měsíce. ";
inline constexpr int kJmhzBackupCount = 40;

// The totals of the month's social-insurance contribution statement.
struct JmhzPvpojTotals {
  std::int64_t base_a = 0, premium_a = 0, base_b = 0, premium_b = 0, base_c = 0, premium_c = 0;
  std::int64_t employer_premium = 0, employee_premium = 0, premium_total = 0;
  std::int16_t employer_discount_count = 0;
  std::int64_t employer_discount_bases = 0, employer_discount = 0;
  std::int16_t pensioner_discount_count = 0;
  std::int64_t pensioner_discount_bases = 0, pensioner_discounts = 0;
  std::int16_t fruit_discount_count = 0;
  std::int64_t fruit_discount_bases = 0, fruit_discounts = 0;
  std::int64_t premium_to_pay = 0;
};

// The three texts of the mandatory share of disabled employees.
struct JmhzDisabledShare {
  std::string share = "0", average = "0", disabled = "0";
};

struct JmhzCreationInputs {
  std::string report_path;  // MZ_JMHZ.DTA of the period
  bool state_out = false;
  int month = 0, year = 0;
  bool normal_run_mode = true;
  std::string p924, p925, p088;  // items 10214, 10220, 10221
  // January: whether last year's certificate files are there.
  bool advance_certificates = false, withholding_certificates = false;
  // December: computes the share; false when it could not.
  std::function<bool(JmhzDisabledShare&)> disabled_share;
  // Loads or computes the statement; false stops the creation.
  std::function<bool(JmhzPvpojTotals&)> pvpoj;
  // Completes the company's address and country items before the build.
  std::function<void()> complete_company;
  // Readies the company data and the employees; false stops the creation.
  std::function<bool()> prepare;
  payrolldata::TExtObjectListCis* guid_register = nullptr;
  std::function<bool()> save_register;
  // The master list in its order; nullptr where a master record is missing.
  std::vector<JmhzEmployeeSource*> employees;
  JmhzCompanyItems company;
  JmhzPremiumRates rates;
  // Item 10005; the current time with its zone when unset.
  std::function<std::string()> now;
};

struct JmhzCreationResult {
  JmhzProtocol protocol;
  int written = 0;
  bool built = false;  // a new report was put in place
};

// The employee filter of the creation.
[[nodiscard]] bool IsJmhzReportedEmployee(JmhzEmployeeSource& e);

// True when the report may be shown: built, or kept at the user's wish.
bool CreateJmhzReport(std::uint8_t state, JmhzCreationInputs& in, JmhzCreationResult& result);

// Copies the file to the first free name of its numbered backups (MZ_JMHZ1.DTA
// ... MZ_JMHZ40.DTA beside it); false when there is no file or no free name.
bool CopyToNumberedBackup(const std::string& path, int count = kJmhzBackupCount);

// The time in ISO 8601 with seconds and the local zone offset.
[[nodiscard]] std::string DateTimeToIsoTextWithZone();

}  // namespace pel::filings::jmhzcreation
