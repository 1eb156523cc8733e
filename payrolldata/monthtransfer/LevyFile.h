#pragma once
// The pieces of the month's levy file (MZ_HP.DTA: 51-byte records from the
// first byte on, no label) that do not depend on the employee table: the
// health-insurance sums of one employee and the record layout.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "master/kmen/kmen_fwd.h"
#include "core/statutory/statutory_values.h"
#include "core/dates/S_DATE.h"
#include "core/protocol/ExtInfotext.h"
#include "payrolldata/accounting/levy_payments.h"
#include "payrolldata/wagelist/LevyTotals.h"

namespace pel::payrolldata {

class TExtObjectListPojistovna;
class TExtObjectListOdvodSocPoj;
class TExtObjectListOdvodZdrPoj;

// Levy kinds and the deduction numbers their records carry.
enum class TLevyKind : std::uint16_t { Social = 1, IncomeTax = 2, SpecialRateTax = 3, Union = 4, Liability = 5 };
[[nodiscard]] std::uint8_t LevyDeductionNumber(TLevyKind kind);
inline constexpr std::uint8_t kHealthInsurerDeductionNumber = 19;

// The total health-insurance premium of an assessment base (the whole
// rate of the year, 13.5 % in 2026) and the employee's share of it (his
// share of the base he shares, the whole rate of the part he pays alone),
// in crowns: any fraction of a thousandth of a crown or more rounds up.
[[nodiscard]] std::int32_t HealthPremiumTotal(std::int32_t base, const core::statutory::HealthRates& rates);
[[nodiscard]] std::int32_t HealthPremiumEmployeeShare(std::int32_t base, std::int32_t employer_part,
                                                      std::int32_t employee_part,
                                                      const core::statutory::HealthRates& rates);

// One record: the recipient's payee and output codes, the amount, the
// deduction number and the levy kind (or the insurer code of a health
// insurer's record); every other byte zero.
[[nodiscard]] TOdvodyFileRecord MakeLevyRecord(std::int32_t payee_code, std::uint8_t output_code, std::int32_t amount,
                                               std::uint8_t deduction_number, std::uint16_t kind_or_insurer);

// One employee of the levy run: what the master record says and the
// month's wage list.
struct TLevyEmployee {
  std::int32_t personal_number = 0;
  std::string name;       // the full name, the second key of the run's order
  bool concurrent = false;  // 3j
  int insurer = 0;          // 65c
  bool marked = false;      // 22i, for the social-insurance totals
  WageListMonthReader read;
};

struct TLevyPayee {
  std::int32_t payee_code = 0;
  std::uint8_t output_code = 0;
};
struct THealthLevyPayee {
  std::uint16_t insurer = 0;
  TLevyPayee payee;
};
struct TLevyInsurer {
  std::uint16_t code = 0;
  std::string short_name;
};

// The month's wage list of the processed year of an employee whose wage
// lists are loaded, as the
// levy run reads it: amounts, deductions, codes (MzlKD) and the month's
// statistics (MzlPD). The employee must outlive the reader.
[[nodiscard]] WageListMonthReader WageListReaderOf(master::Type_Kmen_obj& employee, int month);
// The employees of the loaded master list the levy run takes: without the
// loader's marker and with output items.
[[nodiscard]] std::vector<TLevyEmployee> LevyEmployeesOf(master::TExtObjectListKmen& list, int month);

// What the levy run needs besides the employees.
struct TLevyRunInput {
  core::TYPOBDOBI period{};
  // The insurer list (any order) with the insurer 99 that takes the sums
  // of codes it does not hold.
  std::vector<TLevyInsurer> insurers;
  // The recipients of levy kinds 1 to 5 and of the health insurers in the
  // order of their list.
  std::array<TLevyPayee, 5> other{};
  std::vector<THealthLevyPayee> health;
  // The statutory liability insurance premium of the month (0 outside the
  // quarter's last month).
  std::int32_t liability_premium = 0;
};

// The run's insurers and recipients from the company's lists: the insurer
// list, the other levies' recipients by their number 1 to 5 and the health
// insurers' recipients in the levy table's order.
[[nodiscard]] TLevyRunInput LevyRunInputOf(const TExtObjectListPojistovna& insurers,
                                           const TExtObjectListOdvodSocPoj& others,
                                           const TExtObjectListOdvodZdrPoj& health, core::TYPOBDOBI period,
                                           std::int32_t liability_premium);

// Sums what the company pays for the month to each recipient and writes
// MZ_HP.DTA whole (path): the other levies, then each health insurer's
// recipient, then the liability insurance, each only for an amount of at
// least 1 crown. Per-employee problems are lines of the protocol; money
// that ends with the unset insurer or insurer 99 is shown and answers false
// after the file is written. A failed write answers false and leaves the
// old file as it was; the protocol is shown when it holds errors.
bool W_VytvoreniOdvodu(const std::vector<TLevyEmployee>& employees, const TLevyRunInput& input,
                       const std::string& path,
                       core::TExtInfotext& protocol);

}  // namespace pel::payrolldata
