#include "filings/jmhz/creation/JmhzKmenSource.h"

#include <stdexcept>
#include <string>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "filings/eldp/creation/EldpMonthPeriods.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "filings/records/U_JMHZAlias.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/withholding_certificates.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationItems.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "reports/confirmations/SheetItems.h"

namespace pel::filings::jmhzcreation {
namespace {
constexpr const char* kHours = "MzlHo";
namespace rzd = ::pel::payrolldata::rzd;
namespace vyprzd = ::pel::payrolldata::vyprzd;

// A text field of the record in the Windows-1250 bytes the report record
// keeps; every byte of that table has its character, so they are the bytes
// stored.
template <class F, class... I>
std::string StoredText(const platform::ConstByteView& fields, const F& field, I... idx) {
  return core::FromUtf8(core::CodeTable::Windows1250, fields.text(field, idx...));
}
}  // namespace

JmhzSettlementChild SettlementChildOf(const payrolldata::Type_RZD_obj& record, int c) {
  if (c < 1 || c > 12)
    throw std::invalid_argument("Neplatné číslo dítěte ročního zúčtování (1..12): " + std::to_string(c));
  const platform::ConstByteView f = record.Fields();
  JmhzSettlementChild child;
  child.first_name = StoredText(f, rzd::DITE_JMENO, c);
  child.surname = StoredText(f, rzd::DITE_PRIJMENI, c);
  child.birth_number1 = StoredText(f, rzd::DITE_RC1, c);
  child.birth_number2 = StoredText(f, rzd::DITE_RC2, c);
  child.birth_date = f.get(rzd::DITE_NAROZEN, c);
  for (int m = 1; m <= 12; ++m) {
    child.orders[static_cast<std::size_t>(m - 1)] = f.ch(rzd::DITE_PORADI, c, m);
    child.ztpp[static_cast<std::size_t>(m - 1)] = f.u8(rzd::DITE_ZTPP, c, m);
  }
  return child;
}

JmhzSettlement SettlementOf(const payrolldata::Type_RZD_obj& record, const payrolldata::Type_VypRZD_obj* refund) {
  JmhzSettlement s;
  s.request_month = record.RequestMonth();
  s.computed = record.Settles();
  s.accounting_month = record.Fields().u8(rzd::MESIC_ZPRACOVANI);
  for (int c = 1; c <= 12; ++c) s.children.push_back(SettlementChildOf(record, c));
  // The first spouse block and the two other maintaining persons, whose
  // texts the report record keeps in Windows-1250.
  const auto text = [&record](int item) {
    return core::FromUtf8(core::CodeTable::Windows1250, core::TrimSpaces(payrolldata::RzdItemText(record, item)));
  };
  const auto person = [&](int birth1, int birth2, int born, int first, int last) {
    JmhzSettlementPerson p;
    p.first_name = text(first);
    p.surname = text(last);
    const std::string second = text(birth2);
    p.birth_number = second.empty() ? std::string() : text(birth1) + second;
    p.birth_date = payrolldata::RzdItemDate(record, born);
    return p;
  };
  s.spouse.person = person(10056, 10057, 10058, 10059, 10060);
  s.spouse.ztpp = payrolldata::RzdItemInteger(record, 10064) != 0;
  s.spouse.months = std::to_string(payrolldata::RzdItemInteger(record, 10066));
  s.spouse.ztpp_months = std::to_string(payrolldata::RzdItemInteger(record, 10067));
  s.spouse.children = {static_cast<int>(payrolldata::RzdItemInteger(record, 10061)),
                       static_cast<int>(payrolldata::RzdItemInteger(record, 10076))};
  for (int p = 1; p <= 2; ++p) {
    const int base = payrolldata::RzdPersonBase(p);
    JmhzSettlementPerson& out = s.persons[static_cast<std::size_t>(p - 1)];
    out = person(base, base + 1, base + 2, base + 3, base + 4);
    for (int m = 1; m <= 12; ++m)
      out.months[static_cast<std::size_t>(m - 1)] =
          payrolldata::RzdItemInteger(record, payrolldata::RzdPersonMonthItem(p, m)) == 1;
  }
  if (refund != nullptr)
    s.result = JmhzSettlementResult{refund->TaxToRefund(), refund->BonusToPay(),
                                    refund->Fields().i32(vyprzd::SLEVA_MANZEL),
                                    refund->Fields().i32(vyprzd::SLEVA_DETI)};
  return s;
}

JmhzKmenSource::JmhzKmenSource(master::Type_Kmen_obj& employee, int month, int year,
                               tableview::TExtTableIndexFilter* holder)
    : e_(employee), month_(month), year_(year), holder_(holder) {}

double JmhzKmenSource::H(int n) { return payrolldata::WageListValue(e_, month_, 0, n, {}, kHours, 0); }
std::int64_t JmhzKmenSource::A(int n) { return payrolldata::WageListInteger(e_, month_, 1, n, {}, kHours, 0); }
double JmhzKmenSource::AValue(int n) { return payrolldata::WageListValue(e_, month_, 1, n, {}, kHours, 0); }
std::int64_t JmhzKmenSource::NamedA(std::string_view name) {
  return payrolldata::WageListInteger(e_, month_, 1, 0, name, kHours, 0);
}
std::int64_t JmhzKmenSource::S(int n) { return payrolldata::WageListInteger(e_, month_, 2, n, {}, kHours, 0); }
// The wage sheet knows its deductions by number only: the name is the
// deduction kind's variable name.
std::int64_t JmhzKmenSource::NamedS(std::string_view name) {
  const int kind = payrolldata::DeductionVariableIndex(name);
  return kind == 0 ? 0 : S(kind);
}
std::int32_t JmhzKmenSource::KD(int n) { return payrolldata::WageListInteger(e_, month_, 3, n, {}, "MzlKD", 0); }
double JmhzKmenSource::PD(int n) { return payrolldata::WageListValue(e_, month_, 3, n, {}, "MzlPD", 0); }
std::string JmhzKmenSource::Item(std::string_view key) { return e_.ItemText(key); }
bool JmhzKmenSource::Flag(std::string_view key) { return e_.ItemBool(key); }
core::TYPDATUM JmhzKmenSource::Date(std::string_view key) { return e_.ItemDate(key, true); }
std::string JmhzKmenSource::ItemByCode(int code) { return e_.ItemTextByCode(code, 0); }
std::int32_t JmhzKmenSource::EmployeeId() { return e_.EmployeeId(); }
std::string JmhzKmenSource::Surname() { return e_.ItemText("Y104a"); }
std::string JmhzKmenSource::FirstName() { return e_.ItemText("Y104b"); }
bool JmhzKmenSource::ExcludedFlag() { return e_.ExcludedFlag(); }
bool JmhzKmenSource::MarkedByLoader() { return e_.LoadMarker() != 0; }
bool JmhzKmenSource::CountsAsEmployedInMonth() {
  return eldpcreation::EmployedInProcessedMonth(e_, eldpcreation::EldpPeriod{year_, month_, true});
}
double JmhzKmenSource::NetWageOfMonth() { return static_cast<double>(reports::confirmations::NetWageOfMonth(e_, month_)); }
std::optional<JmhzPlaceOfWork> JmhzKmenSource::PlaceOfWork(int number) {
  return places ? places(number) : std::nullopt;
}
std::optional<JmhzWageItemFlags> JmhzKmenSource::WageItem(int n) {
  return wage_items ? wage_items(n) : std::nullopt;
}
bool JmhzKmenSource::PensionRows(eldpcreation::TEldpRowTable& rows) {
  eldpcreation::ResetEldpRowTable();
  const bool made = eldpcreation::CreateEldpData(8, &e_, holder_);
  rows = eldpcreation::EldpRowTable;
  return made;
}
std::optional<int> JmhzKmenSource::SettlementRequestMonth() {
  if (settlement != nullptr) return settlement->RequestMonth();
  return settlement_request ? settlement_request() : std::nullopt;
}
std::optional<JmhzSettlement> JmhzKmenSource::Settlement() {
  if (settlement == nullptr) return JmhzEmployeeSource::Settlement();
  return SettlementOf(*settlement, refund);
}
std::optional<JmhzAdvanceCertificate> JmhzKmenSource::AdvanceCertificate() {
  if (advance_certificate == nullptr) return std::nullopt;
  const payrolldata::Type_PotZdP_obj& c = *advance_certificate;
  return JmhzAdvanceCertificate{c.Amount(5509), c.Amount(5511), c.Amount(5515), c.Amount(5516)};
}
std::optional<JmhzWithholdingCertificate> JmhzKmenSource::WithholdingCertificate() {
  if (withholding_certificate == nullptr) return std::nullopt;
  return JmhzWithholdingCertificate{withholding_certificate->Amount(8005), withholding_certificate->Amount(8006)};
}

}  // namespace pel::filings::jmhzcreation
