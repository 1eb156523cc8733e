#include "sickleave/xml/CaseListFilings.h"

#include <charconv>
#include <string>
#include <utility>

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::xml {

namespace {

// The codes below 4000 are the master record's; a case answers them only
// for an employee it is not linked to.
bool IsMasterCode(int code) { return code > 0 && code < 4000; }

// A whole text that is a number; 0 for anything else (a date, a name).
double NumberOfText(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty()) return 0;
  double v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && end == t.data() + t.size() ? v : 0;
}

struct Dpn25Items {
  using Case = dpn25::Type_Neschopenka_obj;
  static bool Item(const Case& c, int code, int selector, std::string& text, double& value) {
    return dpn25::CaseItemByCode(c, code, selector, text, value);
  }
};
struct Dpn20Items {
  using Case = dpn::Type_Neschopenka_obj;
  static bool Item(const Case& c, int code, int selector, std::string& text, double& value) {
    return dpn::CaseItemByCode(c, code, selector, text, value);
  }
};

template <class Items>
class TStoredCaseFiling final : public IFilingCase {
 public:
  using Case = typename Items::Case;
  TStoredCaseFiling(const Case& c, const master::Type_Kmen_obj* employee, CaseFilingReading reading)
      : case_(c), employee_(const_cast<master::Type_Kmen_obj*>(employee)), reading_(reading) {}

  [[nodiscard]] std::string ItemText(int code) const override {
    std::string text;
    double value = 0;
    (void)Read(code, reading_.selector, text, value);
    return text;
  }
  [[nodiscard]] double ItemValue(int code) const override { return ValueAt(code, reading_.selector); }
  [[nodiscard]] double OwnItemValue(int code) const override { return ValueAt(code, reading_.own_selector); }
  [[nodiscard]] bool HasMasterRecord() const override { return employee_ != nullptr; }
  [[nodiscard]] std::string MasterText(const std::string& key) const override {
    std::string text;
    double value = 0;
    if (employee_ == nullptr || !employee_->GetItemByKey(key, text, value)) return {};
    return text;
  }
  [[nodiscard]] double MasterValue(const std::string& key) const override {
    std::string text;
    double value = 0;
    if (employee_ == nullptr || !employee_->GetItemByKey(key, text, value)) return 0;
    return value != 0 ? value : NumberOfText(text);
  }
  [[nodiscard]] std::int32_t InternalId() const override { return case_.CaseId(); }

 private:
  bool Read(int code, int selector, std::string& text, double& value) const {
    if (Items::Item(case_, code, selector, text, value)) return true;
    text.clear();
    value = 0;
    if (!IsMasterCode(code) || employee_ == nullptr) return false;
    text = employee_->ItemTextByCode(code, 0);
    value = employee_->ItemValueByCode(code, 0);
    return true;
  }
  [[nodiscard]] double ValueAt(int code, int selector) const {
    std::string text;
    double value = 0;
    if (!Read(code, selector, text, value)) return 0;
    return value != 0 ? value : NumberOfText(text);
  }

  const Case& case_;
  master::Type_Kmen_obj* employee_;
  CaseFilingReading reading_;
};

template <class Items, class List, class EmployeeOf>
std::unique_ptr<TStoredCaseFilings> CasesOf(List& list, const EmployeeOf& employee_of, std::function<void()> restore,
                                            CaseFilingReading reading) {
  using Case = typename Items::Case;
  std::vector<std::unique_ptr<IFilingCase>> cases;
  core::TExtObjectList* view = list.GetIndexList(list.PrectiIndexOL());
  for (int i = 0; view != nullptr && i < view->Count(); ++i) {
    const auto* c = dynamic_cast<const Case*>(view->Items(i));
    if (c == nullptr) continue;
    const master::Type_Kmen_obj* employee =
        employee_of ? employee_of(*c) : static_cast<const master::Type_Kmen_obj*>(c->EmployeeRecord());
    cases.push_back(std::make_unique<TStoredCaseFiling<Items>>(*c, employee, reading));
  }
  return std::make_unique<TStoredCaseFilings>(std::move(cases), std::move(restore));
}

std::string ParamText(params::TParam& company, const char* key) {
  std::string text;
  double value = 0;
  (void)company.GetItemByKey(key, text, value);
  return core::TrimSpaces(text);
}

}  // namespace

TStoredCaseFilings::TStoredCaseFilings(std::vector<std::unique_ptr<IFilingCase>> cases, std::function<void()> restore)
    : cases_(std::move(cases)), restore_(std::move(restore)) {}

TStoredCaseFilings::~TStoredCaseFilings() = default;

void TStoredCaseFilings::RestoreIndex() {
  std::function<void()> restore = std::move(restore_);
  restore_ = nullptr;
  if (restore) restore();
}

const IFilingCase& TStoredCaseFilings::CaseAt(int position) const {
  return *cases_.at(static_cast<std::size_t>(position));
}

std::unique_ptr<TStoredCaseFilings> FilingCasesOfList(dpn25::TExtObjectListNeschopenka25& list,
                                                      EmployeeOfCase25 employee_of, std::function<void()> restore,
                                                      CaseFilingReading reading) {
  return CasesOf<Dpn25Items>(list, employee_of, std::move(restore), reading);
}

std::unique_ptr<TStoredCaseFilings> FilingCasesOfList(dpn::TExtObjectListNeschopenka& list,
                                                      EmployeeOfCase20 employee_of, std::function<void()> restore,
                                                      CaseFilingReading reading) {
  return CasesOf<Dpn20Items>(list, employee_of, std::move(restore), reading);
}

FilingCompany FilingCompanyOf(params::TParam& company) {
  FilingCompany f;
  f.name = ParamText(company, "P001");
  f.ico = ParamText(company, "P002");
  f.year = company.GetYear();
  f.month = company.GetMonth();
  f.ossz_code = ParamText(company, "P059");
  if (f.ossz_code.empty()) f.ossz_code = "0";
  f.variable_symbol = ParamText(company, "P088");
  std::string text;
  double value = 0;
  f.distraint_note = company.GetItemByKey("P407", text, value) && (value != 0 || NumberOfText(text) != 0);
  return f;
}

}  // namespace pel::sickleave::xml
