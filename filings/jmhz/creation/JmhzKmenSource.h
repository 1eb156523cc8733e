#pragma once
// The filling's view of a computed employee: the master record and the
// wage sheet of the processed month, read as the payroll wrote them.

#include <functional>
#include <optional>

#include "filings/jmhz/creation/JmhzEmployeeFill.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}
namespace pel::payrolldata {
class Type_RZD_obj;
class Type_VypRZD_obj;
class Type_PotZdP_obj;
class Type_PotZdPs_obj;
}

namespace pel::filings::jmhzcreation {

// The settlement as the filling reads it from the reconciliation record
// (request month, settle mark, accounting month, children) and its
// computed refund (nullptr when there is none).
[[nodiscard]] JmhzSettlement SettlementOf(const payrolldata::Type_RZD_obj& record,
                                          const payrolldata::Type_VypRZD_obj* refund);
// Child c (1-12) of the reconciliation record as its fields hold it; another
// number raises std::invalid_argument.
[[nodiscard]] JmhzSettlementChild SettlementChildOf(const payrolldata::Type_RZD_obj& record, int c);

class JmhzKmenSource : public JmhzEmployeeSource {
 public:
  // `holder` is the view the month's pension rows are built over (may be null).
  JmhzKmenSource(master::Type_Kmen_obj& employee, int month, int year,
                 tableview::TExtTableIndexFilter* holder = nullptr);

  // The places of work and the wage-item table, when the caller has them.
  std::function<std::optional<JmhzPlaceOfWork>(int)> places;
  std::function<std::optional<JmhzWageItemFlags>(int)> wage_items;
  std::function<std::optional<int>()> settlement_request;
  // The employee's settlement with its refund, and last year's
  // certificates, when the caller found them (nullptr: none).
  const payrolldata::Type_RZD_obj* settlement = nullptr;
  const payrolldata::Type_VypRZD_obj* refund = nullptr;
  const payrolldata::Type_PotZdP_obj* advance_certificate = nullptr;
  const payrolldata::Type_PotZdPs_obj* withholding_certificate = nullptr;

  double H(int n) override;
  std::int64_t A(int n) override;
  double AValue(int n) override;
  std::int64_t NamedA(std::string_view name) override;
  std::int64_t S(int n) override;
  std::int64_t NamedS(std::string_view name) override;
  std::int32_t KD(int n) override;
  double PD(int n) override;
  std::string Item(std::string_view key) override;
  bool Flag(std::string_view key) override;
  core::TYPDATUM Date(std::string_view key) override;
  std::string ItemByCode(int code) override;
  std::int32_t EmployeeId() override;
  std::string Surname() override;
  std::string FirstName() override;
  bool ExcludedFlag() override;
  bool MarkedByLoader() override;
  bool CountsAsEmployedInMonth() override;
  double NetWageOfMonth() override;
  std::optional<JmhzPlaceOfWork> PlaceOfWork(int number) override;
  std::optional<JmhzWageItemFlags> WageItem(int n) override;
  bool PensionRows(eldpcreation::TEldpRowTable& rows) override;
  std::optional<int> SettlementRequestMonth() override;
  std::optional<JmhzSettlement> Settlement() override;
  std::optional<JmhzAdvanceCertificate> AdvanceCertificate() override;
  std::optional<JmhzWithholdingCertificate> WithholdingCertificate() override;

 private:
  master::Type_Kmen_obj& e_;
  int month_, year_;
  tableview::TExtTableIndexFilter* holder_;
};

}  // namespace pel::filings::jmhzcreation
