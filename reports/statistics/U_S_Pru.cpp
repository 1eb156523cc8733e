/*
 * Prints, in the last month of a quarter, one row per employee setting the stored average of the
 * coming quarter against the hourly average worked out from the quarter's own gross and hours.
 * RunAverageEarningsReport fills and sorts a view of employees, and the job walks it in that
 * order: PruFactsOf reads the master items, EvaluatePruRow turns them into amounts and marks,
 * CollectRows writes the cells. The month range, sort choice and title suffix sit in a state
 * reached through the application context, so they must be set before the employees are loaded and
 * the rows collected.
 */
#include "reports/statistics/U_S_Pru.h"

#include <cstdio>
#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wages/GuaranteedWages.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// The order is that in which CollectRows adds its cells, and kKinds runs parallel to it; a column
// added or moved here has to follow in both places, as PreparePruJob indexes kKinds by this
// array's length.
constexpr const char* kSPruColumns[] = {"Utvar",    "Y1a",         "JmenoTituly", "Y38b",        "HrubaMzdaDelsiObd", "HodCtvrt",
                                    "DnyCtvrt", "PrumerZP",    "PrumerZPVyp", "PrumerZP38c", "P"};
constexpr int kKinds[] = {0, 0, 1, 3, 3, 0, 0, 0, 0, 0, 1};

std::string SPruFixed(int width, int decimals, double v) {
  return core::TrimSpaces(core::FormatRealFixed(width, decimals, false, v));
}

// Empty where the number prints as zero.
std::string FixedOrEmpty(int width, int decimals, double v) {
  // The printed text is tested rather than the number, so 0.004 at two decimals becomes "0.00" and
  // gives an empty cell, while 0.01 stays.
  const std::string s = SPruFixed(width, decimals, v);
  return s.find_first_not_of("0.-") == std::string::npos ? std::string() : s;
}

// The view stands before the job because the job keeps a reference to it: members are destroyed in
// reverse order, so the job goes first.
struct TPruUnitState {
  std::string suffix;
  int sort_choice = 1;
  int first_month = 1, last_month = 12;
  std::unique_ptr<PruTTableIndexFilter> view;
  std::unique_ptr<TPruKovraSes> job;
  TReportCompanyParams params;
};

TPruUnitState& SPruUnit() { return base::CurrentAppContext().LayerState<TPruUnitState>(); }

// Shared by both employee tests, which then part on Y10d: below 8 for the ordinary variants, 20 to
// 27 for the transferred employees.
bool CommonTest(master::Type_Kmen_obj& e) {
  return e.ItemInteger("Y1c") < 9 && e.LoadMarker() == 0 && e.ItemInteger("Y3f") != 6;
}

}  // namespace

const std::string& PruTitleSuffix() { return SPruUnit().suffix; }
void SetPruTitleSuffix(std::string suffix) { SPruUnit().suffix = std::move(suffix); }
int PruSortChoice() { return SPruUnit().sort_choice; }
void SetPruSortChoice(int choice) { SPruUnit().sort_choice = choice; }

TPruRow EvaluatePruRow(const TPruFacts& f, const TGuaranteedWage& guaranteed) {
  TPruRow r;
  // Both the share and the hourly average divide by or scale with the hours; at zero hours the
  // amounts stay 0 and no marker can arise, but the flag further down is still decided.
  if (f.hours > 0) {
    // With a longer fund, only the part falling on the quarter's hours is added, rounded half to
    // even; without one the whole amount is. Gross 60000, longer 9000, fund 1500 and 480 hours
    // give a share of 9000 * 480 / 1500 = 2880, so G is 62880 and the hourly average 131.00.
    const std::int64_t share = f.longer_fund > 0 ? core::RoundHalfEvenToInt64(static_cast<long double>(f.longer) *
                                                                               f.hours / f.longer_fund)
                                                 : f.longer;
    r.quarter_gross = f.gross + share;
    r.hourly = core::RoundReal(2, static_cast<double>(r.quarter_gross) / f.hours);
    r.longer_column = f.longer_fund > 0
                          ? core::RoundHalfEvenToInt64(static_cast<long double>(f.longer) / f.longer_fund * f.hours)
                          : static_cast<std::int64_t>(f.gross) + f.longer;
  }
  // Without a stored average there is nothing to compare with, and an h of 0 keeps the marker
  // empty.
  const double h = f.next > 0 ? r.hourly : 0;
  const auto parenthesised = [&] {
    std::string n = core::TrimSpaces(core::FormatRealFixed(10, 2, false, h));
    if (n.size() < 10) n.insert(0, 10 - n.size(), ' ');
    return "(" + n + ")";
  };
  // Equality is let through for the sake of the group mark alone; the parentheses need h strictly
  // below the stored average.
  if (h > 0 && h <= f.next) {
    const bool guaranteed_applies = f.activity == 0 || (f.activity == 3 && (f.special == 0 || f.special == 3));
    if (guaranteed_applies) {
      bool not_found = false;
      // An empty callback leaves not_found false, so the row falls back to the plain comparison
      // with the stored average.
      const double z = guaranteed ? guaranteed(f.group, f.weekly_hours, not_found) : 0;
      if (not_found) {
        // Here h is measured against the wage the callback returned, not the stored average: for
        // group 5 and a wage of 150, an h of 120 gives "(!5!)" and an h of 160 gives no marker at
        // all.
        if (h < z) r.marker = "(!" + std::to_string(f.group) + "!)";
      } else if (h < f.next) {
        r.marker = parenthesised();
      }
    } else if (h < f.next) {
      r.marker = parenthesised();
    }
  }
  // Exactly 21 days gives no flag. With a current average of 150 the limit is 180: a stored 180 is
  // "P", 181 is "P+". A current average of 0 makes every positive stored one "P+".
  if (f.days < 21.0) r.flag = f.next > 1.2 * f.current ? "P+" : "P";
  return r;
}

TPruFacts PruFactsOf(master::Type_Kmen_obj& e) {
  TPruFacts f;
  f.hours = e.ItemValue("Y35a");
  f.longer_fund = e.ItemValue("Y35b");
  f.days = e.ItemValue("Y38a");
  f.gross = e.ItemInteger("Y38b");
  f.longer = e.ItemInteger("Y39a");
  f.current = e.ItemValue("Y38c");
  f.next = e.ItemValue("Y38e");
  f.activity = e.ItemIntegerByCodeFirst(19);
  f.special = e.ItemIntegerByCodeFirst(18);
  f.group = e.ItemIntegerByCodeFirst(22);
  f.weekly_hours = e.ItemValue("Y5b");
  return f;
}

// A month that ends no quarter would also read as "I.", with the year unchanged;
// RunAverageEarningsReport turns such months away beforehand.
std::string PruHeading(int month, int year, const std::string& suffix) {
  const char* quarter = month == 3 ? "II." : month == 6 ? "III." : month == 9 ? "IV." : "I.";
  return std::string("Výpočet průměrných výdělků na ") + quarter + " čtvrtletí " +
         std::to_string(month == 12 ? year + 1 : year) + suffix;
}

bool AverageEarningsEmployeeTest(master::Type_Kmen_obj& e) { return CommonTest(e) && e.ItemInteger("Y10d") < 8; }

bool AverageEarningsTransferTest(master::Type_Kmen_obj& e) {
  if (!CommonTest(e)) return false;
  const std::int32_t status = e.ItemInteger("Y10d");
  if (status < 20 || status > 27 || e.ItemInteger("Y10e") != 16) return false;
  const core::TYPDATUM left = e.ItemDate("Y10j", true);
  params::TParam* p = params::CompanyParamsOrNull();
  // The quarter of the processing year, whatever year the program was made in.
  const int year = p ? p->GetYear() : 0;
  // The test is handed to the view as a plain function, so the month range reaches it through the
  // unit state and has to be set before the view is filled.
  const TPruUnitState& unit = SPruUnit();
  return left.ROK == year && left.MES >= unit.first_month && left.MES <= unit.last_month;
}

PruTTableIndexFilter::PruTTableIndexFilter() = default;
PruTTableIndexFilter::~PruTTableIndexFilter() = default;

// The view is kept by reference and must outlive the job.
TPruKovraSes::TPruKovraSes(printtemplates::TLayoutBuilder builder, PruTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

TPruKovraSes::~TPruKovraSes() = default;

void TPruKovraSes::CollectRows(int list) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows || !view_.EOLKmen) return;
  // The mark for a missing level comes back through not_found, which the table lookup takes as its
  // third argument, before the weekly hours.
  const TGuaranteedWage guaranteed = [this](int group, double weekly, bool& not_found) {
    return payrolldata::GuaranteedWageForLevel(view_.GuaranteedWages.get(), group, not_found, weekly, true);
  };
  const bool by_department = PruSortChoice() == 3 || PruSortChoice() == 4;
  const int count = view_.EOLKmen->CountOf(list);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view_.EOLKmen->RecordAt(i, list);
    if (!e) continue;
    const TPruFacts f = PruFactsOf(*e);
    const TPruRow r = EvaluatePruRow(f, guaranteed);
    // The prefix covers both "P" and "P+". Skipping before NewItem means a rejected employee
    // leaves no started row behind.
    if ((Variant == 2 || Variant == 4) && !r.flag.starts_with("P")) continue;
    std::string department;
    if (by_department) {
      const std::int32_t d = e->ItemInteger("Y1b");
      std::string number = std::to_string(d);
      // Padding to six places lines the numbers up, 123 becoming "   123"; longer numbers are kept
      // whole. A department missing from the list shows its number alone.
      if (number.size() < 6) number.insert(0, 6 - number.size(), ' ');
      department = number;
      if (view_.EOLNazUt && view_.EOLNazUt->FindByNumber(d)) department += "  " + view_.EOLNazUt->NameByNumber(d);
    }
    rows->NewItem();
    rows->AddCell(department);
    rows->AddCell(core::TrimSpaces(e->ItemText("Y1a")));
    rows->AddCell(e->ItemText("JmenoTituly"));
    rows->AddCell(f.gross != 0 ? std::to_string(f.gross) : std::string());
    rows->AddCell(r.longer_column != 0 ? std::to_string(r.longer_column) : std::string());
    rows->AddCell(FixedOrEmpty(9, 2, f.hours));
    rows->AddCell(FixedOrEmpty(9, 0, f.days));
    rows->AddCell(FixedOrEmpty(10, 2, f.next));
    rows->AddCell(r.marker);
    rows->AddCell(FixedOrEmpty(10, 2, f.current));
    rows->AddCell(r.flag);
    rows->CommitItem();
  }
}

// The order matters: CollectRows returns at once without a row table, so BuildRowTable comes
// first, and the rows follow the view's current sorting.
void PreparePruJob(TPruKovraSes& job, int month, int year) {
  job.BeginProgress("Průměrné výdělky" + PruTitleSuffix(), 1500);
  for (std::size_t i = 0; i < std::size(kSPruColumns); ++i) job.AddColumn(kSPruColumns[i], kKinds[i]);
  job.ProgressInitialized();
  job.BuildLayout();
  job.BuildRowTable();
  job.CollectRows(job.GetFilter()->AktIndexOL);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, PruHeading(month, year, PruTitleSuffix()));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

void RunAverageEarningsReport() {
  TPruUnitState& unit = SPruUnit();
  unit.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int month = p.GetMonth();
  if (month != 3 && month != 6 && month != 9 && month != 12) {
    (void)core::InformOk("Informace", "Výpočet průměrných výdělků se tvoří v měsících 3, 6, 9, 12");
    return;
  }
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  int variant = sp ? sp->GetActionParameter() : 1;
  if (variant < 1 || variant > 4) variant = 1;
  // The ordinary variants get the whole year, the transferred ones the three months of the
  // quarter: month 6 gives 4 to 6. AverageEarningsTransferTest reads this range.
  unit.first_month = variant <= 2 ? 1 : month - 2;
  unit.last_month = variant <= 2 ? 12 : month;
  // Translates the dialog's choice into the sort index of the employee list: choice 3, department
  // and name, is index 7.
  static const int kSortNumbers[] = {5, 1, 7, 2};
  const int choice = ChooseSortOrder({"1 - Jméno", "2 - Osobní číslo", "3 - Útvar + Jméno", "4 - Útvar + Osobní číslo"});
  if (choice < 1 || choice > 4) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  SetPruSortChoice(choice);
  SetPruTitleSuffix(variant > 2 ? " (převedení zaměstnanci)" : "");
  unit.view = std::make_unique<PruTTableIndexFilter>();
  PruTTableIndexFilter& view = *unit.view;
  view.NaplnData_Kmen_MzlPol(variant > 2 ? AverageEarningsTransferTest : AverageEarningsEmployeeTest, {}, 1, 1, 1,
                             false, false, false, false);
  if (!view.EOLKmen) return;
  // Sorting has to precede PreparePruJob, since CollectRows takes the employees by their position
  // in this list.
  view.EOLKmen->SortByIndex(kSortNumbers[choice - 1], view.AktIndexOL, false);
  view.EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view.EOLNazUt->Load({});
  view.GuaranteedWages = std::make_unique<payrolldata::TExtObjectListZarucMzd>(0);
  (void)view.GuaranteedWages->Load({});
  unit.job = std::make_unique<TPruKovraSes>(BuildAverageEarningsLayout, view);
  unit.job->Variant = variant;
  PreparePruJob(*unit.job, month, p.GetYear());
  (void)unit.job->Execute(false);
}

// The job goes before the view it refers to.
void FreeAverageEarningsReport() {
  TPruUnitState& unit = SPruUnit();
  unit.params.Free();
  unit.job.reset();
  unit.view.reset();
}

}  // namespace pel::reports
