// The plain-paper payslip's computed items: header cells, holiday values,
// hour sums and tax lines read from the employee's master record and his
// wage sheet of the processed month, and the four section tests.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "platform/bytes/computed_items.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wagelist/LevyTotals.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DfdDefinition.h"
#include "records/dfd/Udaj_spec.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/PlainPayslip.h"

namespace pel::reports {

namespace {

struct Sheet {
  master::Type_Kmen_obj& e;
  int month;
  const TPlainPayslipFigures* figures = nullptr;
  // In line: the computed items sum some hundred figures a payslip, the
  // list's name a literal whose test then folds away.
  [[nodiscard, gnu::always_inline]] double Value(int slot, int number, std::string_view list) const {
    if (number == 0) return 0.0;
    if (figures) return figures->Value(slot, number, IsWorkingDayList(list));
    return payrolldata::WageListValue(e, month, slot, number, {}, list, 0);
  }
  // The month's list read by its items' names, as the levy figures read it.
  [[nodiscard]] payrolldata::WageListMonthReader Reader() const {
    if (figures) return figures->Reader();
    return payrolldata::WageListReaderOf(e, month);
  }
  // The items of the employer's levies, by their numbers where the
  // figures are held (each name's number found once, not looked up by
  // every payslip's levy), else by their names.
  [[nodiscard]] payrolldata::TEmployerSocialInsuranceItems SocialInsuranceItems() const {
    if (!figures) return payrolldata::EmployerSocialInsuranceItemsOf(Reader());
    payrolldata::TEmployerSocialInsuranceItems items;
    items.rescue = M<"M_VZSocPojHasic">();
    items.rescue_overlap = M<"M_VZSocPojSoubehHasic">();
    items.high_risk = M<"M_VZSocPojRizikoveZam">();
    items.high_risk_overlap = M<"M_VZSocPojSoubehRizikoveZam">();
    items.base = M<"M_ZaklPojSoc">();
    items.discount = M<"M_VZSocPojSleva">();
    items.discount_overlap = M<"M_VZSocPojSoubehSleva">();
    return items;
  }
  [[nodiscard]] payrolldata::TEmployerHealthInsuranceItems HealthInsuranceItems() const {
    if (!figures) return payrolldata::EmployerHealthInsuranceItemsOf(Reader());
    payrolldata::TEmployerHealthInsuranceItems items;
    items.overlap = KD<"KD_Soubeh">();
    items.actual_base = M<"M_ZaklZPSkutecny">();
    items.employee_part = M<"M_SrazZPzamnec">();
    items.employer_part = M<"M_ZdravPojOrg">();
    items.employer_base = M<"M_ZaklZPOrg">();
    return items;
  }
  // A wage item by its alias; the alias goes along, as the gross income
  // is told by it too.
  template <TPlainPayslipName key>
  [[nodiscard]] double M() const {
    const int n = plain_payslip_names::Wage<key>();
    if (figures) return figures->Value(1, n);
    return payrolldata::WageListValue(e, month, 1, n, key.view(), "MzlHo", 0);
  }
  [[nodiscard]] double Mn(int n) const { return Value(1, n, "MzlHo"); }
  template <TPlainPayslipName key>
  [[nodiscard]] double S() const {
    return Value(2, plain_payslip_names::Deduction<key>(), "MzlHo");
  }
  [[nodiscard]] double Sn(int n) const { return Value(2, n, "MzlHo"); }
  template <TPlainPayslipName key>
  [[nodiscard]] double H() const {
    return Value(0, plain_payslip_names::Hour<key>(), "MzlHo");
  }
  template <TPlainPayslipName key>
  [[nodiscard]] double KD() const {
    return Value(3, plain_payslip_names::CalendarDay<key>(), "MzlKD");
  }
  // Summed in the order written.
  template <TPlainPayslipName... keys>
  [[nodiscard]] double SumH() const {
    return (0.0 + ... + H<keys>());
  }
  template <TPlainPayslipName... keys>
  [[nodiscard]] double SumKD() const {
    return (0.0 + ... + KD<keys>());
  }
};

std::uint8_t ParameterByte(const std::string& key) {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->ItemByte(key) : 0;
}
std::string CompanyId() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->GetCompanyId() : std::string();
}

std::string Width51(double v) { return core::FormatRealFixed(5, 1, false, v); }
std::string Whole(double v) { return core::Int64ToString(static_cast<std::int64_t>(std::nearbyint(v))); }

// A positive zero's rounded value and its text: most figures a payslip
// asks for are absent, and rounding and formatting each anew is most of
// what an absent one costs. A negative zero takes the common way.
bool IsPositiveZero(double v) { return v == 0 && !std::signbit(v); }
const std::pair<double, std::string>& FixedZero() {
  static const std::pair<double, std::string> zero = [] {
    const double value = core::RoundReal(2, 0.0);
    return std::pair{value, core::FormatRealFixed(7, 2, false, value)};
  }();
  return zero;
}

using MasterKey = TPlainPayslipMasterKey;
using MasterCode = TPlainPayslipMasterCode;

// The master record keeps holiday hours in hundredths and days in tenths.
double MasterHours(master::Type_Kmen_obj& e, MasterCode code) { return PlainPayslipMasterValue(e, code) / 100; }
double MasterDays(master::Type_Kmen_obj& e, MasterCode code) { return PlainPayslipMasterValue(e, code) / 10; }

bool IsAgreementKind(int kind) { return kind == 1 || kind == 2 || kind == 22; }
bool IsAgreement(master::Type_Kmen_obj& e) {
  // The byte as the read by number rounds it; a value no whole number holds
  // takes that read for its message.
  const double r = records::RoundHalfEven(PlainPayslipMasterValue(e, MasterCode::c19));
  const int kind = r >= -9.2e18 && r <= 9.2e18 ? static_cast<std::uint8_t>(static_cast<std::int64_t>(r))
                                                 : e.ItemByteByCode(19, 0);
  return IsAgreementKind(kind);
}

bool BirthNextMonth(master::Type_Kmen_obj& e, int month) {
  const core::TYPDATUM birth = e.ItemDate("Y2abc", true);
  return birth.MES != 0 && birth.MES == month % 12 + 1;
}

}  // namespace

namespace {

constexpr std::string_view kMasterKeys[] = {"Y1a",  "Y1b",  "Y1e",  "Y3e",   "Y3f",   "Y4c",
                                            "Y5a",  "Y5b",  "Y5c",  "Y7a",   "Y12a",  "Y12b",
                                            "Y38c", "Y65c", "Y104a", "Y104b", "Y104c", "Y104d"};
constexpr int kMasterCodes[] = {19, 30, 175, 187, 1629, 1630, 1673, 1674};

// The thread's resolved keys and codes. A code's line is read as it stands
// where its display does not depend on the record (the read by number
// applies the record's format to the others).
using KeyedItem = master::Type_Kmen_obj::KeyedItem;
static_assert(static_cast<std::size_t>(TPlainPayslipMasterKey::Y104d) + 1 == std::size(kMasterKeys));
static_assert(static_cast<std::size_t>(TPlainPayslipMasterCode::c1674) + 1 == std::size(kMasterCodes));
template <std::size_t... i>
std::array<KeyedItem, sizeof...(i)> KeyedItemsOf(std::index_sequence<i...>) {
  return {KeyedItem(kMasterKeys[i])...};
}
struct PlainMasterItems {
  std::array<KeyedItem, std::size(kMasterKeys)> keyed =
      KeyedItemsOf(std::make_index_sequence<std::size(kMasterKeys)>{});
  std::uint64_t generation = 0;
  std::array<records::Type_Udaj_spec_obj, std::size(kMasterCodes)> spec{};
  std::array<bool, std::size(kMasterCodes)> found{}, direct{};
};
PlainMasterItems& MasterItems() {
  thread_local PlainMasterItems items;
  return items;
}

}  // namespace

void PlainPayslipMasterTextInto(master::Type_Kmen_obj& e, TPlainPayslipMasterKey key, std::string& out) {
  double value = 0;
  (void)MasterItems().keyed[static_cast<std::size_t>(key)].Read(e, out, value);
  // Trimmed where it lies, as the record's ItemText trims it: most texts
  // have no spaces to lose, and are left as read.
  const std::string_view kept = core::TrimSpacesView(out);
  if (kept.size() != out.size()) {
    const auto from = static_cast<std::size_t>(kept.data() - out.data());
    out.erase(from + kept.size());
    out.erase(0, from);
  }
}

double PlainPayslipMasterValue(master::Type_Kmen_obj& e, TPlainPayslipMasterKey key) {
  return MasterItems().keyed[static_cast<std::size_t>(key)].Value(e);
}

std::int32_t PlainPayslipMasterInteger(master::Type_Kmen_obj& e, TPlainPayslipMasterKey key) {
  // Rounded as ItemInteger rounds; a value beyond its range takes that read
  // for its error.
  const double r = records::RoundHalfEven(PlainPayslipMasterValue(e, key));
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return e.ItemInteger(kMasterKeys[static_cast<std::size_t>(key)]);
  return static_cast<std::int32_t>(r);
}

double PlainPayslipMasterValue(master::Type_Kmen_obj& e, TPlainPayslipMasterCode code) {
  const auto i = static_cast<std::size_t>(code);
  // Another definition file than the employee's own reads by number.
  if (e.DfdFile() != 1) return e.ItemValueByCode(kMasterCodes[i], 0);
  PlainMasterItems& items = MasterItems();
  if (const std::uint64_t now = records::DfdFilesGeneration(); items.generation != now) {
    for (std::size_t c = 0; c < std::size(kMasterCodes); ++c) {
      items.spec[c] = records::Type_Udaj_spec_obj{};
      items.found[c] = items.spec[c].LoadByCode(1, kMasterCodes[c], 0);
      items.direct[c] = items.found[c] && items.spec[c].Definition()[records::dfd_offset::kCodeByte] != 8;
    }
    items.generation = now;
  }
  if (!items.found[i]) return 0;
  if (!items.direct[i]) return e.ItemValueByCode(kMasterCodes[i], 0);
  double value = 0;
  (void)e.ReadItemValue(items.spec[i], value);
  return value;
}

TPlainPayslipFigures::TPlainPayslipFigures(master::Type_Kmen_obj& e, int month, std::vector<double>* storage)
    : e_(e), month_(month), values_(storage ? *storage : own_) {
  // Outside the year every read throws as the single read does.
  static_assert(kSlots == payrolldata::kWageListSlotCount);
  // The last slot holds no figure a payslip shows or tests: it is left to
  // the single read (no places read in the pass) instead of read whole for
  // every payslip.
  for (int slot = 0; slot <= kSlots; ++slot) {
    const int places = slot == kSlots - 1 ? 0 : payrolldata::WageListSlotPlaces(slot == kSlots ? 3 : slot);
    if (slot < kSlots) places_[static_cast<std::size_t>(slot)] = places;
    start_[static_cast<std::size_t>(slot + 1)] = start_[static_cast<std::size_t>(slot)] + places;
  }
  if (month < 1 || month > 12) return;
  read_ = true;
  values_.resize(static_cast<std::size_t>(start_[kSlots + 1]));
  const std::span<double> all(values_);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (places_[static_cast<std::size_t>(slot)] == 0) continue;
    const auto from = static_cast<std::size_t>(start_[static_cast<std::size_t>(slot)]);
    const auto places = static_cast<std::size_t>(places_[static_cast<std::size_t>(slot)]);
    payrolldata::WageListValuesOfMonth(e, month, slot, 0, all.subspan(from, places),
                                       slot == 3 ? all.subspan(static_cast<std::size_t>(start_[kSlots]), places)
                                                 : std::span<double>{});
  }
}

double TPlainPayslipFigures::ReadAsAsked(int slot, int number, bool working_days) const {
  // Outside the places read (or the year) the figure is read as asked.
  return number == 0 ? 0.0
                     : payrolldata::WageListValue(e_, month_, slot, number, {}, working_days ? "MzlPD" : "MzlHo", 0);
}

namespace {

// The number of a month list's figure by its name, as
// payrolldata::WageListReaderOf finds it (0 for a name it does not know).
// The names are those of fixed tables, so a name's number never changes:
// the levy rules ask every payslip the same dozen names, and each is looked
// up once for the thread, found again by its text (the same literal first
// by where it lies) instead of hashed for every payslip.
int NumberOfListName(int kind, std::string_view name) {
  struct Known {
    int kind;
    const char* data;
    std::string name;
    int number;
  };
  thread_local std::vector<Known> known;
  for (const Known& k : known)
    if (k.data == name.data() && k.kind == kind && k.name == name) return k.number;
  for (const Known& k : known)
    if (k.kind == kind && k.name == name) return k.number;
  int number = 0;
  switch (kind) {
    case payrolldata::kWageListAmounts: number = payrolldata::WageListItemNumberOfKey(5008, name); break;
    case payrolldata::kWageListDeductions: number = payrolldata::DeductionVariableIndex(name); break;
    case payrolldata::kWageListCodes: number = payrolldata::CalendarDayItemIndex(name); break;
    case payrolldata::kWageListStatistics: number = payrolldata::WorkingDayItemIndex(name); break;
    default: break;
  }
  // An unusual caller asking many names takes the lookup each time.
  if (known.size() < 64) known.push_back({kind, name.data(), std::string(name), number});
  return number;
}

}  // namespace

double TPlainPayslipFigures::Wage(std::string_view key) const {
  const int n = NumberOfListName(payrolldata::kWageListAmounts, key);
  return n == 0 ? 0.0 : Value(1, n);
}

payrolldata::WageListMonthReader TPlainPayslipFigures::Reader() const {
  return [this](int kind, std::string_view name) {
    switch (kind) {
      case payrolldata::kWageListAmounts: return Wage(name);
      case payrolldata::kWageListDeductions: return Value(2, NumberOfListName(kind, name));
      case payrolldata::kWageListCodes: return Value(3, NumberOfListName(kind, name));
      case payrolldata::kWageListStatistics: return Value(3, NumberOfListName(kind, name), true);
      default: return 0.0;
    }
  };
}

TPlainPayslipListedCompany ListedCompanyOf(const TPlainPayslipCompanyLists& lists, std::string_view company_id) {
  TPlainPayslipListedCompany listed;
  listed.c1 = IsListedCompany(lists.c1, company_id);
  listed.holiday_line = IsListedCompany(lists.holiday_line, company_id);
  listed.zero_items = IsListedCompany(lists.zero_items, company_id);
  listed.anniversary = IsListedCompany(lists.anniversary, company_id);
  listed.voucher = IsListedCompany(lists.voucher, company_id);
  listed.client_set_f = params::IsClientIdSetF(company_id);
  listed.fixed_wage_part = IsFixedWagePartCompany(company_id);
  return listed;
}

bool IsListedCompany(params::ClientIdSet list, std::string_view company_id) {
  const std::string id = core::TrimSpaces(company_id);
  const std::vector<std::string>& ids = params::ClientIdList(list);
  return !id.empty() && std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::string AnniversaryText(int entry_month, int entry_year, int month, int year) {
  if (entry_month != month || entry_year >= year || entry_year <= 0) return {};
  const int n = year - entry_year;
  std::string years = n == 1 ? "1 rok" : n <= 4 ? std::to_string(n) + " roky" : std::to_string(n) + " let";
  return "Už jste s námi " + years + "! Děkujeme za spolupráci";
}

// The computed items by key, each a function of one employee's row; a key
// is found by one search of the sorted table.
namespace {
namespace plain_payslip_items {

struct Row {
  VLTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  const Sheet& s;
  const TPlainPayslipSettings& run;
  double& value;
  std::string& text;
  TPlainPayslipShared* shared;

  // The company's ID stays here for an item asked without a payslip (made
  // only then: a payslip's items each make a row).
  std::optional<std::string> own_company{};

  [[nodiscard]] std::uint8_t Byte(std::string_view key) const {
    return shared ? shared->parameter_byte(key) : ParameterByte(std::string(key));
  }
  // The same by a literal key: a payslip's items each ask it, kept for the
  // collection being written.
  template <TPlainPayslipName key>
  [[nodiscard]] std::uint8_t Byte() const {
    if (shared && shared->collection != 0)
      return PlainPayslipParameterByte<key>(shared->collection, shared->parameter_byte);
    return Byte(key.view());
  }
  [[nodiscard]] const std::string& Company() {
    if (shared) return shared->company_id();
    own_company = CompanyId();
    return *own_company;
  }
  // Whether a company list names the company: told once a collection for
  // the payslips being written.
  [[nodiscard]] bool Listed(bool TPlainPayslipListedCompany::*flag,
                            params::ClientIdSet TPlainPayslipCompanyLists::*list) {
    if (shared && shared->listed) return shared->listed->*flag;
    return IsListedCompany(PlainPayslipCompanyLists().*list, Company());
  }
  // Whether the company is in the client set F, and among the companies of
  // the fixed wage part: told once a collection for the payslips being
  // written.
  [[nodiscard]] bool ClientSetF() {
    return shared && shared->listed ? shared->listed->client_set_f : params::IsClientIdSetF(Company());
  }
  [[nodiscard]] bool FixedWagePart() {
    return shared && shared->listed ? shared->listed->fixed_wage_part : IsFixedWagePartCompany(Company());
  }
  // The employee's personal number as the payslip shows it.
  [[nodiscard]] std::string Number() const {
    if (shared && shared->number) return *shared->number;
    std::string number;
    PlainPayslipMasterTextInto(e, MasterKey::Y1a, number);
    if (shared) shared->number = number;
    return number;
  }
  // The kind of employment, which two of the header's items show.
  [[nodiscard]] int EmploymentKind() const {
    if (!shared) return PlainPayslipMasterInteger(e, MasterKey::Y3f);
    if (!shared->employment_kind) shared->employment_kind = PlainPayslipMasterInteger(e, MasterKey::Y3f);
    return *shared->employment_kind;
  }
  // The holiday items of the payslip being written, read once for all the
  // holiday cells (null for an item asked alone, which reads its own).
  [[nodiscard]] const payrolldata::THolidayItems* HolidayItems() const {
    if (!shared) return nullptr;
    if (!shared->holiday_items) shared->holiday_items = payrolldata::HolidayItemsOf(e);
    return &*shared->holiday_items;
  }
  [[nodiscard]] TPayslipHoliday Holiday() const {
    if (!shared) return PayslipHolidayOf(e);
    if (!shared->holiday) shared->holiday = PayslipHolidayOf(e, *HolidayItems());
    return *shared->holiday;
  }
  [[nodiscard]] std::pair<std::string, std::string> MailingAddress() const {
    if (!shared) return e.MailingAddressLines();
    if (!shared->mailing_address) shared->mailing_address = e.MailingAddressLines();
    return *shared->mailing_address;
  }

  bool str(std::string&& t) {
    text = std::move(t);
    return true;
  }
  // A literal or a kept text goes into the caller's text, whose room a
  // writer keeps from one item to the next.
  bool str(std::string_view t) {
    text.assign(t);
    return true;
  }
  bool str(const char* t) { return str(std::string_view(t)); }
  bool str(const std::string& t) { return str(std::string_view(t)); }
  bool fixed(double v, std::string_view unit = {}) {
    // The value is the figure rounded as its text shows it: rounded once.
    if (IsPositiveZero(v)) {
      value = FixedZero().first;
      text = FixedZero().second;
    } else {
      value = core::RoundReal(2, v);
      core::FormatRealFixedInto(2, false, value, text);
    }
    if (!unit.empty()) text.append(unit);
    return true;
  }
  bool whole(double v) {
    value = std::nearbyint(v);
    return str(Whole(v));
  }
};

std::string_view EmploymentKindText(master::Type_Kmen_obj& e, int kind) {
  switch (kind) {
    case 0: return "Zaměstnanec s pracovní smlouvou";
    case 1: return "Dohoda o PČ";
    case 2:
    case 22: return "Dohoda o PP";
    case 3:
      return PlainPayslipMasterInteger(e, MasterKey::Y3e) == 1 ? "Společník bez pracovní smlouvou"
                                                               : "Společník s pracovní smlouvou";
    case 4: return "člen statutárního orgánu";
    case 5: return "člen družstva";
    case 6: return "student / žák";
    case 7: return "jednatel";
    case 8: return "smluvní zaměstnanec";
    case 9: return "člen orgánu družstva";
    default: return "";
  }
}

bool AnniversaryCompany(Row& r) {
  return r.Listed(&TPlainPayslipListedCompany::anniversary, &TPlainPayslipCompanyLists::anniversary);
}

std::string DepartmentText(Row& r) {
  if (r.Byte<"P325">() != 0)
    return r.view.EOLNazUt ? r.view.EOLNazUt->NameByNumber(PlainPayslipMasterInteger(r.e, MasterKey::Y1b)) : "";
  std::string department;
  PlainPayslipMasterTextInto(r.e, MasterKey::Y1b, department);
  return department;
}

constexpr auto kVlTItemsItems = platform::MakeComputedItems<bool (*)(Row&)>({
    {"_MistoVyplaty", [](Row& r) { return r.whole(PlainPayslipMasterInteger(r.e, MasterKey::Y7a)); }},
    {"_OsCisId",
     [](Row& r) {
       std::string id;
       PlainPayslipMasterTextInto(r.e, MasterKey::Y1e, id);
       r.text.assign("OsCis_").append(r.Number()).append(" [").append(id).append("]");
       return true;
     }},
    {"_UliceCislo", [](Row& r) { return r.str(r.MailingAddress().first); }},
    {"_PscObec", [](Row& r) { return r.str(r.MailingAddress().second); }},

    // ---- holiday ----
    // Items 1673, 175, 1630, 1674, 19 and 187 as the holiday items hold
    // them: each the same read of its line.
    {"_DovZustPredchRokyHod",
     [](Row& r) {
       const auto* h = r.HolidayItems();
       return r.fixed(h ? h->second_part_hours : MasterHours(r.e, MasterCode::c1673));
     }},
    // The entitlement's parts and the cut for absence by name: codes 1631
    // and 1634 of the definitions lie on a reserve and on the adjustment.
    {"_DovNarokHod",
     [](Row& r) { return r.fixed(payrolldata::HolidayEntitlementLessHours(r.e, r.run.holiday_adjustment), "h"); }},
    {"_DovZustat2020dny",
     [](Row& r) {
       const auto* h = r.HolidayItems();
       r.value = h ? h->entitlement_days : MasterDays(r.e, MasterCode::c175);
       return r.str(Width51(r.value));
     }},
    {"_DovCerpani2020dny",
     [](Row& r) {
       const auto* h = r.HolidayItems();
       r.value = h ? h->taken_days : MasterDays(r.e, MasterCode::c1630);
       return r.str(Width51(r.value) + "d");
     }},
    {"_DovCerpaniLonskeHod",
     [](Row& r) {
       const auto* h = r.HolidayItems();
       return r.fixed(h ? h->second_part_taken : MasterHours(r.e, MasterCode::c1674));
     }},
    {"_DovCerpaniHod", [](Row& r) { return r.fixed(MasterHours(r.e, MasterCode::c1629), "h"); }},
    {"_DovKraceniHod", [](Row& r) { return r.fixed(payrolldata::HolidayReductionHours(r.e), "h"); }},
    {"_DovZustatekDnu",
     [](Row& r) {
       const auto* items = r.HolidayItems();
       if ((items ? IsAgreementKind(items->relation_kind) : IsAgreement(r.e)) &&
           PlainPayslipMasterValue(r.e, MasterCode::c30) == 0)
         return r.str("");
       const TPayslipHoliday h = r.Holiday();
       const double shift = items ? items->daily_hours : PlainPayslipMasterValue(r.e, MasterCode::c187) / 100;
       r.value = core::RoundReal(1, h.balance_days - (shift > 0 ? r.run.holiday_adjustment / shift : 0));
       return r.str(Width51(r.value) + "d");
     }},
    {"_DovZustatekHod",
     [](Row& r) { return r.fixed(r.Holiday().balance_hours - r.run.holiday_adjustment, "h"); }},

    // ---- hours ----
    {"_CasHod", [](Row& r) { return r.fixed(r.s.H<"h_HodCelkem">() - r.s.H<"h_HodUkol">()); }},
    {"_PripPrescHod",
     [](Row& r) {
       return r.fixed(r.s.SumH<"h_Prescas1", "h_Prescas2", "h_Prescas3", "h_SvatekPresc1", "h_SvatekPresc2">());
     }},
    {"_PripSvatHod",
     [](Row& r) { return r.fixed(r.s.SumH<"h_SvatekSmena", "h_SvatekPresc1", "h_SvatekPresc2">()); }},
    {"_NeplacNepr",
     [](Row& r) {
       return r.fixed(r.s.SumH<"h_ZakVolnoNepl", "h_MimVolnoNepl", "h_Trest", "h_StudiumNepl", "h_MimoEvStav",
                               "h_RodDovol", "h_SvatekNepl">());
     }},
    {"_SobotaNe", [](Row& r) { return r.fixed(r.s.H<"h_HodSoNe2">() + r.s.H<"h_HodSoNe1">()); }},
    {"_NahrDovolenaHod", [](Row& r) { return r.fixed(r.s.H<"h_Dovolena">() + r.s.H<"h_HodNevybrDov">()); }},
    {"_NahrPrekazkyHod",
     [](Row& r) {
       return r.fixed(r.s.SumH<"h_Prostoje", "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga", "h_Refundace",
                               "h_HodPrekPocasi", "h_Vojna", "h_HodVyluky">());
     }},
    {"_KalDnyNem",
     [](Row& r) {
       const double d =
           r.s.SumKD<"KD_Materska", "KD_Nemoc", "KD_OCR", "KD_UrazNeprac", "KD_UrazPrac", "KD_Karantena">();
       return r.whole(static_cast<std::int16_t>(std::nearbyint(d)));
     }},

    // ---- header texts ----
    {"_ZaklMzdaHodTarif",
     [](Row& r) {
       if (PlainPayslipMasterInteger(r.e, MasterKey::Y4c) == 1) return r.str("Hodinový tarif:");
       if (r.Byte<"P018">() == 40) return r.str("Měsíční FIX:");
       if (r.FixedWagePart()) return r.str("Pevná složka mzdy:");
       return r.str("Základní mzda:");
     }},
    {"_VOsOhT",
     [](Row& r) {
       if (r.Byte<"P124">() == 86) return r.str("měs.VARIABL:");
       if (r.ClientSetF()) return r.str("Bonus:  ");
       if (r.Listed(&TPlainPayslipListedCompany::c1, &TPlainPayslipCompanyLists::c1))
         return r.str("Variabilní složka:  ");
       return r.str("Osobní ohodnocení:  ");
     }},
    {"_VOsOhH",
     [](Row& r) {
       std::string t;
       PlainPayslipMasterTextInto(r.e, MasterKey::Y12b, t);
       // Items 5a and 5b are read only where the wage is reckoned from them.
       if (r.Byte<"P124">() == 87 && PlainPayslipMasterInteger(r.e, MasterKey::Y4c) == 2 && t != "0") {
         const double y5a = PlainPayslipMasterValue(r.e, MasterKey::Y5a),
                      y5b = PlainPayslipMasterValue(r.e, MasterKey::Y5b);
         if (y5a != 0 && y5b != 0) return r.whole(y5a * (PlainPayslipMasterValue(r.e, MasterKey::Y12b) / y5b));
       }
       return r.str(t);
     }},
    {"_PremiePatrol", [](Row& r) { return r.str(r.ClientSetF() ? "0" : ""); }},
    {"_PracPomer", [](Row& r) { return r.str(EmploymentKindText(r.e, r.EmploymentKind())); }},
    {"_PrumNahrVyjT", [](Row& r) { return r.str("Průměr náhrady:  "); }},
    {"_PrumNahrVyjH",
     [](Row& r) {
       PlainPayslipMasterTextInto(r.e, MasterKey::Y38c, r.text);
       return true;
     }},
    {"_SkutUvazek",
     [](Row& r) {
       const int kind = r.EmploymentKind();
       if (kind == 2 || kind == 22) return r.str("");
       // 5c and 5a are kept in hundredths of an hour.
       const double daily = PlainPayslipMasterValue(r.e, MasterKey::Y5c) / 100;
       return r.fixed(daily != 0 ? daily : r.e.m().i16(master::kmen::SKUTUVAZEK) / 500.0);
     }},
    {"CisloUctu",
     [](Row& r) {
       std::string account;
       r.view.EmployeeBankAccountText(r.e, account);
       account = core::TrimSpaces(account);
       if (account.empty()) return r.str("");
       return r.str((r.run.long_format ? "Mzda na účet:  " : "Číslo účtu:  ") + account);
     }},

    // ---- tax and levies ----
    {"_SlevaNaPrac",
     [](Row& r) { return r.whole(r.s.M<"M_SlevaNaPrac">() + r.s.M<"M_SlevaNaInval">() - r.s.S<"S_Srz48">()); }},
    {"_SlevaNaDeti", [](Row& r) { return r.whole(r.s.M<"M_SlevaNaDeti">() - r.s.S<"S_Srz49">()); }},
    {"_DanovyBonus", [](Row& r) { return r.whole(r.s.M<"M_DanBonus">() + r.s.M<"M_OpravaDanBon">()); }},
    {"_HrubyPrijem", [](Row& r) { return r.whole(r.s.M<"M_ZdanitPrijem">()); }},
    {"_OdvOrgSocPoj",
     [](Row& r) {
       core::TYPOBDOBI period{};
       period.ROK = static_cast<std::uint16_t>(r.run.year);
       period.MES = static_cast<std::uint8_t>(r.run.month);
       return r.whole(payrolldata::EmployerSocialInsuranceOfMonth(r.s.SocialInsuranceItems(), period));
     }},
    {"_OdvOrgZdrPoj",
     [](Row& r) {
       return r.whole(payrolldata::EmployerHealthInsuranceOfMonth(r.s.HealthInsuranceItems(), r.run.year));
     }},

    // ---- closing texts ----
    {"gBlahoprani",
     [](Row& r) {
       params::TParam* p = params::CompanyParamsOrNull();
       if (!AnniversaryCompany(r) && r.run.birthday_wishes && BirthNextMonth(r.e, r.run.month))
         return r.str("Firma " + (p ? core::TrimSpaces(p->GetCompanyName()) : std::string()));
       return r.str("");
     }},
    {"gBlahoprani1",
     [](Row& r) {
       if (AnniversaryCompany(r)) {
         if (!r.run.anniversary_text) return r.str("");
         const core::TYPDATUM entry = r.e.ItemDate("Y3abc", true);
         return r.str(AnniversaryText(entry.MES, entry.ROK, r.run.month, r.run.year));
       }
       if (r.run.birthday_wishes && BirthNextMonth(r.e, r.run.month))
         return r.str("Vám přeje všechno nejlepší k narozeninám");
       return r.str("");
     }},
    {"gZadanyText", [](Row& r) { return r.str(r.view.Message); }},
    {"_KomentKrizek",
     [](Row& r) {
       if (r.s.KD<"KD_Soubeh">() == 0 && r.s.M<"M_PrijemSoubeh">() >= 1)
         return r.str("(#) sečtená hodnota za všechny pracovní poměry zaměstnance");
       return r.str("");
     }},
    {"L_Jmeno", [](Row& r) { return r.Byte<"P922">() != 0 && r.str("-"); }},
    {"_VUtvar", [](Row& r) { return r.str(DepartmentText(r)); }},
    {"L_Utvar", [](Row& r) { return r.str(DepartmentText(r)); }},
});

// The layout's own names of columns the inherited view answers.
constexpr std::pair<std::string_view, std::string_view> kInheritedNames[] = {
    {"L_Jmeno", "JmenoTituly"},
    {"L_OsCis", "Y1a"},
};

}  // namespace plain_payslip_items
}  // namespace

VLTTableIndexFilter::VLTTableIndexFilter() = default;
VLTTableIndexFilter::~VLTTableIndexFilter() = default;

bool VLTTableIndexFilter::ReadBesideBlock() {
  // As over the whole list, payslips without the personnel records are
  // still made; the load that failed has told why, and once is enough.
  if (PersonalDataInBlocks && !LoadPersonalData(false, false, -1)) PersonalDataInBlocks = false;
  return true;
}

bool VLTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) {
  text.clear();
  value = 0;
  key = key.substr(0, 50);
  master::Type_Kmen_obj* e = RowEmployee(row, list);
  if (e != nullptr && Item(*e, key, value, text)) return true;
  for (const auto& [name, inherited] : plain_payslip_items::kInheritedNames)
    if (key == name) {
      key = inherited;
      break;
    }
  return TPayslipBlockView::GetRowItemByKey(row, key, list, value, text);
}

bool VLTTableIndexFilter::Item(master::Type_Kmen_obj& e, std::string_view key, double& value, std::string& text,
                               TPlainPayslipShared* shared) {
  return ItemAt(ItemPlace(key), e, value, text, shared);
}

int VLTTableIndexFilter::ItemPlace(std::string_view key) {
  const auto* item = plain_payslip_items::kVlTItemsItems.Find(key);
  return item == nullptr ? -1 : static_cast<int>(item - plain_payslip_items::kVlTItemsItems.Items().data());
}

bool VLTTableIndexFilter::ItemAt(int place, master::Type_Kmen_obj& e, double& value, std::string& text,
                                 TPlainPayslipShared* shared) {
  const auto items = plain_payslip_items::kVlTItemsItems.Items();
  if (place < 0 || static_cast<std::size_t>(place) >= items.size()) return false;
  const TPlainPayslipSettings& run = shared && shared->settings ? *shared->settings : PlainPayslipSettings();
  const Sheet s{e, run.month, shared ? shared->figures : nullptr};
  plain_payslip_items::Row row{*this, e, s, run, value, text, shared};
  return items[static_cast<std::size_t>(place)].fn(row);
}

namespace {

// The sheet the section tests read: the employee's figures where the
// caller read them (and their month), else the sheet of the run's month.
Sheet SectionSheet(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures) {
  return Sheet{e, figures ? figures->Month() : PlainPayslipSettings().month, figures};
}

// The deductions the deduction section's test counts.
constexpr auto kCountedDeductions = [] {
  std::array<std::uint8_t, 90> kinds{};
  std::size_t count = 0;
  for (int n = 1; n <= 90; ++n)
    if ((n >= 1 && n <= 17) || n == 24 || n == 25 || (n >= 27 && n <= 45) || n == 47 || n == 59 ||
        (n >= 61 && n <= 90))
      kinds[count++] = static_cast<std::uint8_t>(n);
  return std::pair{kinds, count};
}();

}  // namespace

bool VLTTableIndexFilter::HasWages(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures) const {
  const Sheet s = SectionSheet(e, figures);
  // The figures read in the pass in a row, the numbers beyond them as asked.
  int n = 1;
  if (figures)
    for (const double v : figures->Slot(1).first(std::min<std::size_t>(figures->Slot(1).size(), 180))) {
      if (v != 0) return true;
      ++n;
    }
  for (; n <= 180; ++n)
    if (s.Mn(n) != 0) return true;
  return false;
}

bool VLTTableIndexFilter::HasEmployerContributions(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures) const {
  const Sheet s = SectionSheet(e, figures);
  for (int n : {84, 85, 87, 88, 89, 94, 178})
    if (s.Mn(n) != 0) return true;
  return false;
}

bool VLTTableIndexFilter::HasUntaxedItems(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures) const {
  const Sheet s = SectionSheet(e, figures);
  if (s.Sn(46) != 0 || s.Sn(50) != 0) return true;
  for (int n : {71, 72, 73, 77, 83, 86, 91, 92, 107, 108})
    if (static_cast<std::int64_t>(s.Mn(n)) != 0) return true;
  return false;
}

bool VLTTableIndexFilter::HasDeductions(master::Type_Kmen_obj& e, const TPlainPayslipFigures* figures) const {
  const Sheet s = SectionSheet(e, figures);
  const auto& [kinds, count] = kCountedDeductions;
  const std::span<const double> read = figures ? figures->Slot(2) : std::span<const double>{};
  // A payslip's test: the deductions read in the pass, most of them absent,
  // gone through without a test of where each lies.
  if (read.size() >= kinds[count - 1]) {
    for (std::size_t i = 0; i < count; ++i)
      if (read[static_cast<std::size_t>(kinds[i]) - 1] != 0) return true;
    return false;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const auto n = static_cast<std::size_t>(kinds[i]);
    if ((n <= read.size() ? read[n - 1] : s.Sn(kinds[i])) != 0) return true;
  }
  return false;
}

}  // namespace pel::reports
