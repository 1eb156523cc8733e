/*
 * Adds up a month's health insurance premiums per insurer and writes them as a file of
 * fixed-length records. ComputeHealthPaymentOverview takes the month, due date and path from the
 * company's settings and loads the employees. BuildHealthPaymentOverview turns those with an
 * insurer code into plain values, ComputeOverviewTotals sums them without touching files, and
 * WriteHealthPaymentOverview stores the result. The totals depend on the wage list values of the
 * same month for which the employees were loaded. A failed write is shown in a message box and
 * returned as false.
 */
#include "filings/healthoverview/HealthPaymentOverview.h"

#include <algorithm>
#include <set>
#include <span>
#include <tuple>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::healthoverview {

namespace {

// Year comes first, so tuples compare in calendar order: 31 January 2026 is (2026, 1, 31) and
// sorts before (2026, 2, 1).
auto Key(const core::TYPDATUM& d) { return std::tuple(d.ROK, d.MES, d.DEN); }

// Whether the employee may count as an insured person by work status: 28
// and above never, 20 to 27 only while the employment lasts beyond the
// month's first day.
bool CountsByStatus(const THealthOverviewEmployee& e, const core::TYPDATUM& first_day) {
  if (e.work_status >= 28) return false;
  // Year 0 marks a missing end date, and without one the employee does not count. The comparison
  // is strict, so an employment that ends on the first day itself does not count either.
  if (e.work_status >= 20) return e.end_date.ROK != 0 && Key(e.end_date) > Key(first_day);
  return true;
}

// Reads an item as text and strips blanks at both ends. The call's result is ignored: text starts
// empty, and empty or blank text returns an empty string.
std::string Text(master::Type_Kmen_obj& e, std::string_view key) {
  std::string text;
  double value = 0;
  (void)e.GetItemByKey(key, text, value);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Y65c holds the code as text; a text that is no number is no insurer.
int InsurerOf(master::Type_Kmen_obj& e) {
  const std::string text = Text(e, "Y65c");
  int code = 0;
  for (char c : text) {
    // The limit is tested before the next digit is added, so the value cannot exceed 655359 and
    // int does not overflow. A longer number gives 0, as does any character that is not a digit.
    if (c < '0' || c > '9' || code > 65535) return 0;
    code = code * 10 + (c - '0');
  }
  return code;
}

}  // namespace

THealthOverviewEmployee HealthOverviewEmployeeOf(master::Type_Kmen_obj& e, const payrolldata::WageListMonthReader& read) {
  THealthOverviewEmployee out;
  out.insurer = InsurerOf(e);
  out.insured_kind = static_cast<int>(read(payrolldata::kWageListCodes, "KD_JePojisten"));
  out.actual_days = static_cast<std::int32_t>(read(payrolldata::kWageListCodes, "KD_ZFPDskutecny"));
  out.base = static_cast<std::int32_t>(read(payrolldata::kWageListAmounts, "M_ZaklPojZdrav"));
  // Just the low byte counts, so a value of 256 would be taken as 0.
  out.item986 = e.ItemInteger("Y986") & 0xFF;
  out.further_employment = e.ItemInteger("Y3j") != 0;
  out.work_status = e.ItemInteger("Y10d");
  // The zero date set here is what CountsByStatus recognises by its year.
  if (!e.EndDate(true, out.end_date)) out.end_date = {};
  out.identity_key =
      IdentityKeyOf(Text(e, "Y2f"), Text(e, "Y2g"), e.ItemInteger("Y2h") != 0, Text(e, "Y2i"), Text(e, "Y2j"));
  return out;
}

// Looks at the low 16 bits, so a code of 65536, which InsurerOf can return, counts as none.
bool HasHealthInsurerCode(master::Type_Kmen_obj& e) { return (InsurerOf(e) & 0xFFFF) != 0; }

bool BuildHealthPaymentOverview(master::TExtObjectListKmen& list, int month, int year, const core::TYPDATUM& first_day,
                                std::string_view due_date, const std::string& path, const THealthWageSheet& wage_sheet) {
  std::vector<THealthOverviewEmployee> employees;
  employees.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) {
    auto* k = list.ItemAs<master::Type_Kmen_obj>(i);
    if (k == nullptr || !HasHealthInsurerCode(*k)) continue;
    // A wage sheet supplied by the caller takes precedence; without one the values come from the
    // employee's wage list for the month.
    const payrolldata::WageListMonthReader read = wage_sheet ? wage_sheet(*k, month) : payrolldata::WageListReaderOf(*k, month);
    employees.push_back(HealthOverviewEmployeeOf(*k, read));
  }
  return WriteHealthPaymentOverview(path, ComputeOverviewTotals(employees, first_day, year, due_date));
}

// Identifies the person, not the employment, so that several employments of one person fall
// together in the set of insured persons. With y2h set, y2i and y2j go in front of the other two
// parts; otherwise they are left out.
std::string IdentityKeyOf(std::string_view y2f, std::string_view y2g, bool y2h, std::string_view y2i,
                          std::string_view y2j) {
  std::string key;
  if (y2h) {
    key += y2i;
    key += y2j;
  }
  key += y2f;
  key += y2g;
  return key;
}

// Rounding happens per employee, so an insurer's premium is a sum of rounded amounts and can
// differ from the rate applied to the summed bases.
std::int32_t HealthPremiumOf(std::int32_t base, int year) {
  return static_cast<std::int32_t>(
      payrolldata::LevyRound(static_cast<long double>(payrolldata::ProcZPCelkem(year)) * base));
}

// Decides both which insurers are reported and the order of the records in the file. Employees
// with a code outside this list are left out of the totals.
const std::vector<int>& OverviewInsurerOrder() {
  static const std::vector<int> order = {111, 201, 205, 207, 209, 211, 213, 99};
  return order;
}

std::vector<THealthOverviewTotals> ComputeOverviewTotals(const std::vector<THealthOverviewEmployee>& employees,
                                                         const core::TYPDATUM& first_day, int year,
                                                         std::string_view due_date) {
  const auto& order = OverviewInsurerOrder();
  std::vector<THealthOverviewTotals> records(order.size());
  // Shares its index with records and order: position k means the same insurer in all three.
  std::vector<std::set<std::string>> persons(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) records[k].insurer = order[k];

  for (const auto& e : employees) {
    // Kinds 1 to 3 take part, and a nonzero item986 brings in an employee of another kind too.
    if (!(e.insured_kind >= 1 && e.insured_kind <= 3) && e.item986 == 0) continue;
    const auto at = std::find(order.begin(), order.end(), e.insurer);
    if (e.insurer == 0 || at == order.end()) continue;
    const auto k = static_cast<std::size_t>(at - order.begin());
    auto& r = records[k];
    // A further employment is paid with its main one.
    if (!e.further_employment) {
      r.premium += HealthPremiumOf(e.base, year);
      r.bases += e.base;
    }
    // Counts employments, while the set below counts persons. Someone with a main and a further
    // employment at one insurer, both with days worked, adds 2 here and 1 there.
    ++r.counted;
    if (!CountsByStatus(e, first_day) || e.actual_days <= 0) continue;
    persons[k].insert(e.identity_key);
  }

  std::vector<THealthOverviewTotals> kept;
  for (std::size_t k = 0; k < records.size(); ++k) {
    auto& r = records[k];
    // An insurer stays in the overview if it has an insured person or a positive premium; counted
    // employments alone do not keep it.
    if (persons[k].empty() && r.premium <= 0) continue;
    r.insured = static_cast<std::int32_t>(persons[k].size());
    r.due_date = std::string(due_date);
    kept.push_back(std::move(r));
  }
  return kept;
}

bool WriteHealthPaymentOverview(const std::string& path, const std::vector<THealthOverviewTotals>& records) {
  // Tested before the records are built, so a file open elsewhere gets its own message with the
  // advice to try again later.
  if (platform::is_file_held(path)) {
    core::ShowInfoBox("Soubor (" + path + ")\n\r" + "nelze přepsat - pravděpodobně jej někdo edituje.\n\r" +
                          "-zkuste akci opakovat později",
                      'W');
    return false;
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(records.size() * payrolldata::kPrehledPlatPojRecordLength);
  for (const auto& r : records) {
    // A new record for each insurer, so no item can carry over from the previous one.
    payrolldata::Type_PrehledPlatPoj_obj record;
    (void)record.SetItemByKey("P_PojK", std::to_string(r.insurer));
    (void)record.SetItemByKey("P_PocetZamPlatci", std::to_string(r.counted));
    (void)record.SetItemByKey("P_PocetZamPrehled", std::to_string(r.insured));
    (void)record.SetItemByKey("P_VymZakladZP", std::to_string(r.bases));
    (void)record.SetItemByKey("P_Pojistne", std::to_string(r.premium));
    (void)record.SetItemByKey("P_Splatnost", r.due_date);
    bytes.insert(bytes.end(), record.Record().begin(), record.Record().end());
  }
  std::string why;
  if (platform::write_file_atomically(path, bytes, &why, platform::FileModeRule::DataFile)) return true;
  core::ShowInfoBox("Soubor (" + path + ")\n\rnelze zapsat: " + why, 'E');
  return false;
}

bool ComputeHealthPaymentOverview() {
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth(), year = p.GetYear();
  const std::string path = base::StartParams().GetPremiumPaymentsOverviewFilePath();
  const core::TYPDATUM first_day{1, static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)};
  tableview::TExtTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol([](master::Type_Kmen_obj& e) { return HasHealthInsurerCode(e); }, {}, month, month, 1,
                             false, false, false, false);
  // Stands in when the view has no employee list. The totals are then empty, and the file is still
  // written, without records.
  master::TExtObjectListKmen none;
  return BuildHealthPaymentOverview(view.EOLKmen ? *view.EOLKmen : none, month, year, first_day, p.ItemText("VP002"),
                                    path);
}

}  // namespace pel::filings::healthoverview
