/*
 * Prints an annex of selected employees in two separate runs, one with identity columns and one
 * with yearly amounts. Each run filters the employees, sorts them, loads the wage data if the
 * amounts are wanted, sets up the columns and layout and executes the job. While rows are drawn,
 * the view computes this report's own columns on request and leaves other codes to its base class.
 * Both runs share one state record per application context, which holds the part, the year and the
 * job, so the year has to be stored before the employee filter is used.
 */
#include "reports/taxwithheld/U_S_PrVD.h"

#include <memory>
#include <utility>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

struct TAnnexRun {
  int part = 1;
  int year = 0;
  // One slot serves both parts: starting either part replaces the job left by the other.
  std::unique_ptr<printtemplates::TExtKovraSes> job;
  TReportCompanyParams params;
};

TAnnexRun& Run() { return base::CurrentAppContext().LayerState<TAnnexRun>(); }

// The money items of the income (list 1, by position).
bool IsIncomeItem(int n) {
  return (n >= 10 && n <= 70) || n == 74 || n == 75 || n == 76 || n == 79 || n == 90 || n == 93 || n == 94 ||
         n == 95 || n == 99;
}

std::string SPrVDWhole(double v) { return core::TrimSpaces(core::FormatRealFixed(8, 0, false, v)); }

std::string Trimmed(std::string s) { return core::TrimSpaces(s); }

// Adds the given items over months 1 to `last`, stopping at 12, and rounds to whole crowns only in
// the final text. List 1 is read with code 5008, any other list with 5009.
std::string SPrVDSum(master::Type_Kmen_obj& e, int last, int list, std::initializer_list<int> items) {
  double s = 0;
  // The running sum is cut to Real48 precision after every addition; converting once at the end
  // could give a different last digit.
  for (int m = 1; m <= last && m <= 12; ++m)
    for (int n : items) s = core::StoreAsReal48(s + payrolldata::WageListValueByCode(e, m, list, n, list == 1 ? 5008 : 5009, 0));
  return SPrVDWhole(s);
}

}  // namespace

int TaxStatementAnnexPart() { return Run().part; }

bool IsTaxAnnexEmployee(master::Type_Kmen_obj& e) {
  if (static_cast<std::uint8_t>(e.ItemValueByCode(14, 0)) != 1) return false;
  core::TYPDATUM end{};
  // No end date, or one with year 0, counts as still employed. Otherwise the preceding day
  // decides: an end date of 1 January 2026 gives 31 December 2025, so the employee is listed for
  // 2025 and not for 2026.
  if (!e.DayBeforeEndDate(true, end) || end.ROK == 0) return true;
  // Year 0 means that no run has stored one yet, and the company's current year stands in.
  const int year = Run().year != 0 ? Run().year : params::CompanyParams().GetYear();
  return end.ROK == year;
}

std::string AnnexSortKey(master::Type_Kmen_obj& e) {
  return e.ItemTextByCode(2998, 0) + Trimmed(e.ItemTextByCode(376, 0));
}

// Employees with the same state code and name compare as equal; there is no further criterion.
int CompareAnnexEmployees(master::Type_Kmen_obj& a, master::Type_Kmen_obj& b) {
  return core::SharedCzechCollator().compare(AnnexSortKey(a), AnnexSortKey(b));
}

PrVDTTableIndexFilter::PrVDTTableIndexFilter() = default;
PrVDTTableIndexFilter::~PrVDTTableIndexFilter() = default;

// The scan covers positions 10 to 99, so a position added to IsIncomeItem outside that range would
// also need wider loop bounds here.
std::string PrVDTTableIndexFilter::IncomeSum(master::Type_Kmen_obj& e) {
  double s = 0;
  for (int m = 1; m <= LastMonth && m <= 12; ++m)
    for (int n = 10; n <= 99; ++n)
      if (IsIncomeItem(n)) s = core::StoreAsReal48(s + payrolldata::WageListValueByCode(e, m, 1, n, 5008, 0));
  return SPrVDWhole(s);
}

std::string PrVDTTableIndexFilter::InsuranceSum(master::Type_Kmen_obj& e) { return SPrVDSum(e, LastMonth, 2, {18, 19}); }
std::string PrVDTTableIndexFilter::TaxBaseSum(master::Type_Kmen_obj& e) { return SPrVDSum(e, LastMonth, 1, {5, 9}); }
std::string PrVDTTableIndexFilter::TaxSum(master::Type_Kmen_obj& e) { return SPrVDSum(e, LastMonth, 2, {23, 26}); }

// Gaps inside the span don't show: the values 1, 0, 1 in months 1 to 3 give "1-3". The two ends
// use different tests, so a 2 in month 1 followed by a 1 in month 3 gives "3-3".
std::string PrVDTTableIndexFilter::AccountingMonthsText(master::Type_Kmen_obj& e) {
  int first = 0, last = 0;
  for (int m = 1; m <= LastMonth && m <= 12; ++m) {
    const std::string key = "Y26-" + std::to_string(m);
    const double v = e.ItemValue(key);
    if (first == 0 && static_cast<std::uint8_t>(v) == 1) first = m;
    if (static_cast<std::int32_t>(v) != 0) last = m;
  }
  return std::to_string(first) + "-" + std::to_string(last);
}

bool PrVDTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                             std::string& text, int occurrence, int code) {
  // The check relies on this report's codes being consecutive from kAnnexOrder to
  // kAnnexBirthNumber. A new code must extend the range as well as the switch, or the base class
  // will get it.
  if (code < kAnnexOrder || code > kAnnexBirthNumber)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  text.clear();
  value = 0;
  if (code == kAnnexOrder) {
    // Numbered from the row index alone, so row 0 prints "1." without looking up an employee.
    text = std::to_string(row + 1) + ".";
    return true;
  }
  // A negative list selects the active one. When no record is found the cell stays empty but still
  // counts as answered.
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list < 0 ? AktIndexOL : list) : nullptr;
  if (!e) return true;
  switch (code) {
    case kAnnexMonths: text = AccountingMonthsText(*e); break;
    case kAnnexPassport:
      if (master::IPersonalRecord* p = e->PersonalRecord()) text = Trimmed(p->PersonalItemText("PE002"));
      break;
    case kAnnexInsurance: text = InsuranceSum(*e); break;
    case kAnnexIncome: text = IncomeSum(*e); break;
    case kAnnexTaxBase: text = TaxBaseSum(*e); break;
    case kAnnexTax: text = TaxSum(*e); break;
    // The annex's own columns that the employee's master record answers.
    case kAnnexPostcode: text = Trimmed(e->m().text(master::kmen::ADRESAPSC)); break;
    case kAnnexTaxId: text = Trimmed(e->m().text(master::kmen::DICNEREZIDENT)); break;
    case kAnnexBirthNumber: text = Trimmed(e->ItemTextByCode(2996, 0)); break;
    default: break;
  }
  return true;
}

void PrepareTaxStatementAnnexJob(printtemplates::TExtKovraSes& job, int part, int year) {
  // Stored before BuildLayout runs, so that TaxStatementAnnexPart already returns this part while
  // the layout is built.
  Run().part = part;
  job.BeginProgress(part == 1 ? "Příloha č. 2 k Vyúčtování daně z příjmu" : "Příloha k Vyúčtování daně z příjmu", 500);
  if (part == 1) {
    for (int code : {kAnnexOrder, 2998, 377, 378, 387, 385, 2993, kAnnexPostcode, 2997}) job.AddColumnById(code, 1);
  } else {
    // The second number is the column kind passed to AddColumnById: 3 for the four sums, 1 for the
    // rest.
    const std::pair<int, int> columns[] = {{kAnnexOrder, 1},    {kAnnexTaxId, 1},     {kAnnexBirthNumber, 1},
                                           {kAnnexPassport, 1}, {kAnnexIncome, 3},    {kAnnexMonths, 1},
                                           {kAnnexInsurance, 3}, {kAnnexTaxBase, 3}, {kAnnexTax, 3}};
    for (const auto& [code, kind] : columns) job.AddColumnById(code, kind);
  }
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P029"));
  const std::string y = std::to_string(year);
  job.SetParameter(1, "zdaňovací období / část zdaňovacího období od 01.01." + y + " do 31.12." + y);
  job.PublishColumnNames();
}

namespace {

void PrintPart(int part) {
  TAnnexRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  run.year = p.GetYear();
  run.part = part;
  run.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildTaxStatementAnnexLayout, [] { return std::make_unique<PrVDTTableIndexFilter>(); },
      [](core::TObject* o, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(o);
        return e && IsTaxAnnexEmployee(*e);
      }, {}, 0);
  // The cast is unchecked and holds because the factory passed to CreateFull creates exactly this
  // view type; change both together.
  auto* view = static_cast<PrVDTTableIndexFilter*>(run.job->GetFilter());
  if (!view || !view->EOLKmen) return;
  view->EOLKmen->SortWithCompare(
      [](core::TObject* a, core::TObject* b) {
        return CompareAnnexEmployees(*static_cast<master::Type_Kmen_obj*>(a), *static_cast<master::Type_Kmen_obj*>(b));
      },
      -1, true);
  view->LastMonth = p.GetMonth() > 12 ? 12 : p.GetMonth();
  // Only the amounts part has columns for the passport and the sums, so the identity part skips
  // both loads. If the personal data can't be loaded, the run ends before anything is printed.
  if (part == 2) {
    if (!view->LoadPersonalData(false, false, -1)) return;
    view->LoadWageSheets(1, view->LastMonth, 2, -1, false, {});
  }
  PrepareTaxStatementAnnexJob(*run.job, part, run.year);
  (void)run.job->Execute(false);
}

// Serves both parts and may be called twice, since resetting an empty job does nothing. The stored
// part and year remain.
void FreePart() {
  TAnnexRun& run = Run();
  run.job.reset();
  run.params.Free();
}

}  // namespace

void PrintTaxStatementAnnexIdentity() { PrintPart(1); }
void PrintTaxStatementAnnexAmounts() { PrintPart(2); }
void FreeTaxStatementAnnexIdentity() { FreePart(); }
void FreeTaxStatementAnnexAmounts() { FreePart(); }

}  // namespace pel::reports
