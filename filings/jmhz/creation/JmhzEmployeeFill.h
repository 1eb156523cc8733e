#pragma once
// The report record of one employee for the processed month, filled from
// the payroll results of the month and written to the report being built.
// The payroll values come through JmhzEmployeeSource, so the same filling
// runs over a computed company and over prepared values.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"
#include "filings/eldp/creation/EldpCreation.h"
#include "filings/records/JmhzRecords.h"
#include "filings/records/U_JMHZAlias.h"

namespace pel::payrolldata {
class TExtObjectListCis;
}

namespace pel::filings::jmhzcreation {

// The protocol "Protokol tvorby JMHZ": plain lines, errors and warnings.
enum class JmhzLineKind : std::uint8_t { Plain = 0, Error = 1, Warning = 2 };
struct JmhzProtocolLine {
  std::string text;
  JmhzLineKind kind = JmhzLineKind::Plain;
};
struct JmhzProtocol {
  std::vector<JmhzProtocolLine> lines;
  void Add(std::string text, JmhzLineKind kind) { lines.push_back({std::move(text), kind}); }
  [[nodiscard]] bool HasMarkedLines() const;
  [[nodiscard]] bool Has(std::string_view fragment) const;
};

struct JmhzPlaceOfWork {
  std::string name, municipality, note;
};
struct JmhzWageItemFlags {
  double dan = 0, pruzp = 0;  // "Dan" and "PruZP" of the wage-item table
};

// The employee's annual tax settlement of last year as the first quarter's
// reports carry it.
struct JmhzSettlementResult {
  std::int64_t tax = 0;              // over/underpayment of tax
  std::int64_t bonus = 0;            // over/underpayment of the tax bonus
  std::int64_t spouse_rebate = 0;
  std::int64_t child_advantage = 0;
};
// A person the settlement names: the spouse of the rebate, or another
// person who maintains the same children (with the months he does). Texts
// are Windows-1250 bytes as the report record keeps them; the birth number
// is its two parts joined, empty without its second part.
struct JmhzSettlementPerson {
  std::string first_name, surname, birth_number;
  core::TYPDATUM birth_date{};
  std::array<bool, 12> months{};
};
struct JmhzSettlementSpouse {
  JmhzSettlementPerson person;
  bool ztpp = false;                 // holds a ZTP/P card
  std::string months, ztpp_months;   // months of the rebate, of them with ZTP/P
  std::array<int, 2> children{};     // child entries (1-based) the rebate names; 0 none
};
struct JmhzSettlement {
  int request_month = 0;     // 0: the employee did not ask
  bool computed = false;     // the employer settles it
  int accounting_month = 0;  // the month whose payroll takes the result
  // The computed result; looked up only when computed and asked for.
  std::optional<JmhzSettlementResult> result;
  // The settlement's children in their order.
  std::vector<JmhzSettlementChild> children;
  JmhzSettlementSpouse spouse;
  std::array<JmhzSettlementPerson, 2> persons;
};
// Last year's certificates of taxable income (items by their numbers).
struct JmhzAdvanceCertificate {
  std::int64_t i5509 = 0, i5511 = 0, i5515 = 0, i5516 = 0;
};
struct JmhzWithholdingCertificate {
  std::int64_t i8005 = 0, i8006 = 0;
};

// What the filling reads of one employee. H: hours (wage sheet part 0), A:
// amounts (part 1), S: taxes and deductions (part 2), KD/PD: calendar and
// working days (part 3); a missing item reads 0.
class JmhzEmployeeSource {
 public:
  virtual ~JmhzEmployeeSource() = default;
  virtual double H(int n) = 0;
  virtual std::int64_t A(int n) = 0;
  virtual double AValue(int n) = 0;  // an amount read as a fractional value
  virtual std::int64_t NamedA(std::string_view name) = 0;
  virtual std::int64_t S(int n) = 0;
  virtual std::int64_t NamedS(std::string_view name) = 0;
  virtual std::int32_t KD(int n) = 0;
  virtual double PD(int n) = 0;
  // Master items by key, trimmed text; dates packed (empty when unset).
  virtual std::string Item(std::string_view key) = 0;
  virtual bool Flag(std::string_view key) = 0;  // a yes/no master item
  virtual core::TYPDATUM Date(std::string_view key) = 0;
  virtual std::string ItemByCode(int code) = 0;
  virtual std::int32_t EmployeeId() = 0;
  virtual std::string Surname() = 0;
  virtual std::string FirstName() = 0;
  virtual bool ExcludedFlag() = 0;
  virtual bool MarkedByLoader() = 0;
  virtual bool CountsAsEmployedInMonth() = 0;
  virtual double NetWageOfMonth() = 0;
  virtual std::optional<JmhzPlaceOfWork> PlaceOfWork(int number) = 0;
  virtual std::optional<JmhzWageItemFlags> WageItem(int n) = 0;
  // The month's pension rows; false when none could be made.
  virtual bool PensionRows(eldpcreation::TEldpRowTable& rows) = 0;
  // The request month of the employee's annual settlement; nullopt when
  // there is none.
  virtual std::optional<int> SettlementRequestMonth() = 0;
  // The whole settlement; by default only its request month.
  virtual std::optional<JmhzSettlement> Settlement() {
    const std::optional<int> q = SettlementRequestMonth();
    if (!q) return std::nullopt;
    JmhzSettlement s;
    s.request_month = *q;
    return s;
  }
  // The employee's certificates of last year; nullopt when there is none.
  virtual std::optional<JmhzAdvanceCertificate> AdvanceCertificate() { return std::nullopt; }
  virtual std::optional<JmhzWithholdingCertificate> WithholdingCertificate() { return std::nullopt; }
};

// The company parameters the filling checks.
struct JmhzCompanyItems {
  int p018 = 0;   // the hours regime (40)
  int p004 = 0;   // share of disabled employees (3, 4: above half)
  bool p301 = false;  // protected workshop
  int p233 = 0, p302 = 0;  // deductions for damages and for meals
  int p031 = 0;   // pay day
};
// The premium rates of the processed period.
struct JmhzPremiumRates {
  double employer_normal = 0, employer_rescue = 0, employer_high_risk = 0;
  double employee = 0;
};

// Answers of FillJmhzEmployeeRecord.
inline constexpr int kJmhzFillWritten = 0;
inline constexpr int kJmhzFillNothing = 1;
inline constexpr int kJmhzFillFailed = 2;
inline constexpr int kJmhzFillWriteFailed = 3;

struct JmhzFillContext {
  int month = 0, year = 0;
  bool recreate = false;
  // January: last year's certificate files are there.
  bool advance_certificates = false, withholding_certificates = false;
  payrolldata::TExtObjectListCis* guid_register = nullptr;
  std::string form_type = "R";
  JmhzProtocol* protocol = nullptr;
  TParJMHZHlasRec* parameters = nullptr;  // the submission sums grow here
  std::int32_t record_counter = 1;
  JmhzCompanyItems company;
  JmhzPremiumRates rates;
  // Writes the record at its CisloVety; false or an exception is a failed write.
  std::function<bool(const TJMHZHlasRec&)> write;
};

// Builds and writes the employee's record. 0 written, 1 nothing to report,
// 2 the filling failed (told in the protocol), 3 the write failed. The
// record as built is left in `record`.
int FillJmhzEmployeeRecord(bool& flag, JmhzFillContext& ctx, JmhzEmployeeSource& src, TJMHZHlasRec& record);

// Number texts of the record: thousandths, hundredths (halves to even,
// the system's decimal separator, no trailing zeros).
[[nodiscard]] std::string JmhzF3(double x);
[[nodiscard]] std::string JmhzF2(double x);
// A premium part rounded up to whole crowns (a fraction below 0.0001 dropped).
[[nodiscard]] std::int64_t JmhzPremiumPart(double base, double rate);

}  // namespace pel::filings::jmhzcreation
