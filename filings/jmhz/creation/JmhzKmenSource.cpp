#include "filings/jmhz/creation/JmhzKmenSource.h"

#include "filings/eldp/creation/EldpMonthPeriods.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/deductionkinds/U_UcSraz.h"
#include "payrolldata/wagelist/U_KmenMzl.h"
#include "reports/confirmations/SheetItems.h"

namespace pel::filings::jmhzcreation {
namespace {
constexpr const char* kHours = "MzlHo";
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
  return settlement_request ? settlement_request() : std::nullopt;
}

}  // namespace pel::filings::jmhzcreation
