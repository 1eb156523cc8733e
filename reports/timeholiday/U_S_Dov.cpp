/*
 * Prints the holiday overview: one run asks for the sort order and options, loads the employees
 * that pass the row filter, lets an installed chooser narrow them, and renders the rows through a
 * print job. The settings are completed before the load, since the filter, the grouping and the
 * column texts depend on them. The view answers the job key by key: plain columns come from cached
 * holiday facts, summed columns from running sums built for the whole list at once. The job refers
 * to the view, so it is dropped before the view goes out of scope.
 */
#include "reports/timeholiday/U_S_Dov.h"

#include <algorithm>
#include <utility>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "payrolldata/departments/Departments.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

// What the running sums add for a row, in the order of the summed columns.
enum TSum { kTaken, kAdditional, kThisYear, kDays2020, kPrevious, kTotalHours, kTotalDays };

// Formats into a field of width 9 and trims the padding, so short values carry no leading blanks.
std::string Fixed(int decimals, double v) { return core::TrimSpaces(core::FormatRealFixed(9, decimals, false, v)); }
// The rounding argument r and the printed decimals d are independent: a column called with 1 and 2
// goes through RoundReal with 1 but still shows two decimals.
std::string Rounded(int r, int d, double v) { return Fixed(d, core::RoundReal(r, v)); }

// The result is indexed by TSum, so the order here has to follow that enum. A further summed
// column needs an enum value, an entry here, a row in kSumColumns and a larger kSums.
std::array<double, DovTTableIndexFilter::kSums> RowValues(const THolidayFacts& f,
                                                          const THolidayOverviewSettings& s) {
  return {f.taken,
          RemainingAdditionalHours(f, s.Mode()),
          RemainingThisYearHours(f, s.Mode()),
          Remaining2020Days(f),
          RemainingPreviousYearsHours(f),
          TotalRemainingHours(f, s.zero_additional),
          TotalRemainingDays(f, s.zero_additional)};
}

// Ties the subtotal key and the company total key of one summed column to the same slot of the
// running sums; the two may differ in decimals and in how they show zero.
struct TSumColumn {
  const char* group_key;
  const char* total_key;
  TSum sum;
  int group_decimals;
  int total_decimals;
  bool group_zero;  // "0" when not above 0 (and not only-unused)
  bool total_zero;
};
// Subtotal and total are set apart on purpose of the table: kPrevious shows one decimal and a
// blank zero in the subtotal, but two decimals and a written zero in the total.
constexpr TSumColumn kSumColumns[] = {
    {"_SumaDovCerpaniHod", "_CelkDovCerpaniHod", kTaken, 2, 2, false, false},
    {"_SumaZbyvaDodatHod", "_CelkZbyvaDodatHod", kAdditional, 2, 2, false, false},
    {"_SumaZbyvaLetosHod", "_CelkZbyvaLetosHod", kThisYear, 2, 2, false, false},
    {"_SumaZbyvaPLonskeDnu", "_CelkZbyvaLonskeDnu", kDays2020, 1, 1, false, false},
    {"_SumaZbyvaLonskeHod", "_CelkZbyvaLonskeHod", kPrevious, 1, 2, false, true},
    {"_SumaZbyvaCelkemPrepocHod", "_CelkZbyvaCelkemPrepocHod", kTotalHours, 2, 2, true, true},
    {"_SumaZbyvaCelkemPrepocDnu", "_CelkZbyvaCelkemPrepocDnu", kTotalDays, 2, 2, true, true},
};

// Stays installed from run to run; while it is empty, a run prints every loaded employee.
THolidayOverviewChooser g_chooser;
// Held outside the run so that FreeHolidayOverview can drop it. It must not outlive the view of
// the run, which is a local of RunHolidayOverview.
std::unique_ptr<printtemplates::TExtKovraSes> g_job;

}  // namespace

// The position in this list is the line number that ApplyHolidayOverviewSortLine expects, counted
// from 1, so both have to change together.
const std::vector<std::string>& HolidayOverviewSortLines() {
  static const std::vector<std::string> lines = {
      "1 - Útvar + Jméno",
      "2 - Útvar + Osobní číslo",
      "3 - Výplatní místo + Jméno",
      "4 - Výplatní místo + Osobní číslo",
      "5 - Jméno",
      "6 - Osobní číslo",
      "7 - Nákladové středisko + Osobní číslo",
      "8 - Nákladové středisko - seznam",
      "9 - Podle setřídění tabulky",
  };
  return lines;
}

bool ApplyHolidayOverviewSortLine(int line, THolidayOverviewSettings& s) {
  static constexpr int kSortOfLine[] = {7, 2, 12, 11, 5, 1, 19, 19, 0};
  if (line < 1 || line > 9) return false;
  s.sort_number = kSortOfLine[line - 1];
  s.cost_centre_list = line == 8;
  return true;
}

void ApplyHolidayOverviewCompanyFlags(std::uint8_t p124, int month, bool state_out, THolidayOverviewSettings& s) {
  s.valuation = p124 == 28 || p124 == 77 || (month == 12 && state_out);
  // Has to follow the line above: with 82 in December and the state out, that line switches
  // valuation on and this one takes it back.
  if (p124 == 82) s.valuation = false;
  s.basic_first = p124 == 81;
  s.state = {state_out, month};
}

// The record checks come first, so the holiday figures are worked out only for employees who can
// still qualify. only_unused and zero_additional must already be set when this is called.
bool HolidayOverviewRowFilter(master::Type_Kmen_obj& e, const THolidayOverviewSettings& s) {
  if (e.Cancelled || e.CancelFlag() == 1) return false;
  if (e.WorkStatus() >= 8) return false;
  const THolidayFacts f = HolidayFactsOf(e);
  return s.only_unused ? HasUnusedHoliday(f, s.zero_additional) : HasHolidayFigures(f);
}

DovTTableIndexFilter::DovTTableIndexFilter() = default;
// Defined here because the header only forward-declares the department list, and unique_ptr needs
// the complete type to destroy it.
DovTTableIndexFilter::~DovTTableIndexFilter() = default;

// The number that NewGroup compares: the department for sorts 2 and 7, the pay point for 11 and
// 12, the cost centre for 19. Ungrouped sorts give 0.
std::int32_t DovTTableIndexFilter::GroupNumber(master::Type_Kmen_obj& e) const {
  switch (Settings.sort_number) {
    case 2:
    case 7: return e.ItemInteger("Y1b");
    case 11:
    case 12: return e.ItemInteger("Y7a");
    case 19: return e.ItemInteger("Y59b");
    default: return 0;
  }
}

// Compares neighbouring rows only, so subtotals are right only when the list is sorted by the
// group. With numbers 1, 2, 1 the third row would open a new group instead of continuing the
// first. The cost-centre list runs through as a single group.
bool DovTTableIndexFilter::NewGroup(master::Type_Kmen_obj& previous, master::Type_Kmen_obj& current) const {
  const int s = Settings.sort_number;
  if (s == 19 && Settings.cost_centre_list) return false;
  if (s != 2 && s != 7 && s != 11 && s != 12 && s != 19) return false;
  return GroupNumber(previous) != GroupNumber(current);
}

// Builds the sums of all rows in one pass and then just looks them up. Hours of 10 and 5 in one
// department and 8 in the next give subtotals 10, 15, 8 and totals 10, 15, 23. The returned
// reference holds until the next rebuild.
const DovTTableIndexFilter::TRunningSums& DovTTableIndexFilter::SumsAt(int row, int list) {
  const int count = EOLKmen ? RowCount(list) : 0;
  // Row 0 starts a new reading: the order or the settings may have changed
  // since the last one.
  const bool restart = row == 0 && last_row_ != 0;
  // Stored before the sums are looked up, so the second summed column asked for on row 0 finds 0
  // here and does not rebuild them.
  last_row_ = row;
  // A change of settings with the same list and row count is noticed only by a reading that
  // returns to row 0.
  if (restart || sums_list_ != list || static_cast<int>(sums_.size()) != count) {
    sums_.assign(static_cast<std::size_t>(count), {});
    sums_list_ = list;
    master::Type_Kmen_obj* previous = nullptr;
    for (int r = 0; r < count; ++r) {
      auto* e = EOLKmen->RecordAt(r, list);
      auto& now = sums_[static_cast<std::size_t>(r)];
      // A missing record counts as zeros, so the company total carries on unchanged across it.
      const auto values = e ? RowValues(HolidayFactsOf(*e), Settings) : std::array<double, kSums>{};
      // A missing record also ends the group: it restarts the subtotal itself, and the row after
      // it restarts again because previous is null.
      const bool restart = r == 0 || !previous || !e || NewGroup(*previous, *e);
      for (int i = 0; i < kSums; ++i) {
        // On row 0 this binds to the row itself only to have something to refer to; both sums take
        // the plain values there.
        const auto& before = r > 0 ? sums_[static_cast<std::size_t>(r - 1)] : now;
        // Each step is stored as Real48, so the next row adds to the already converted sum and not
        // to a more exact one.
        now.group[i] = core::StoreAsReal48(restart ? values[i] : before.group[i] + values[i]);
        now.total[i] = core::StoreAsReal48(r == 0 ? values[i] : before.total[i] + values[i]);
      }
      previous = e;
    }
  }
  // Static, so the reference stays valid for a row outside the list.
  static const TRunningSums kNone{};
  return row >= 0 && row < count ? sums_[static_cast<std::size_t>(row)] : kNone;
}

namespace {
namespace holiday_items {

// One employee's row of the overview as its computed items read it.
struct Row {
  DovTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  const THolidayFacts& f;
  const THolidayOverviewSettings& s;
  std::int32_t unit;  // the department, or the cost centre when sorted by it
  const std::string& zero_text;
  double& value;
  std::string& text;

  // A zero leaves the text blank. The numeric value is not set here and stays 0 for these columns.
  void nonzero(double v, int r, int d) const {
    if (v != 0) text = Rounded(r, d, v);
  }
  [[nodiscard]] double rate() const {
    return HolidayAverageRate(f, s.zero_additional, s.state, e.ItemValue("Y38c"), e.ItemValue("Y38e"), 0);
  }
};

using Fn = void (*)(const Row&);

// Looked up by key before the summed columns and the base class. A key listed here counts as
// handled even when its function writes nothing, as with _Nestrankovano, which therefore stays
// blank and is not passed on to the base.
constexpr auto kSDovItems = platform::MakeComputedItems<Fn>({
    {"_DovZustatMR", [](const Row& r) { r.nonzero(r.f.previous_years, 1, 2); }},
    {"_DovCerpaniLonske", [](const Row& r) { r.nonzero(r.f.previous_taken, 1, 2); }},
    {"_DovZustatPMR", [](const Row& r) { r.nonzero(r.f.remainder2020, 1, 1); }},
    {"_DovCerpaniPLonske", [](const Row& r) { r.nonzero(r.f.taken2020, 1, 1); }},
    {"_DovNarokHodUpravaHod",
     [](const Row& r) { r.nonzero(core::StoreAsReal48(r.f.entitlement + r.f.adjustment), 2, 2); }},
    {"_DovDodatkovaHod",
     [](const Row& r) {
       if (!r.s.zero_additional) r.nonzero(r.f.additional, 2, 2);
     }},
    {"_DovPrevodHod", [](const Row& r) { r.nonzero(r.f.transfer, 2, 2); }},
    {"_DovKraceniHod", [](const Row& r) { r.nonzero(AbsenceReductionHours(r.f), 2, 2); }},
    {"_DovCerpaniHod", [](const Row& r) { r.nonzero(r.f.taken, 2, 2); }},
    {"_ZbyvaDodatHod", [](const Row& r) { r.nonzero(RemainingAdditionalHours(r.f, r.s.Mode()), 2, 2); }},
    {"_ZbyvaPLonskeDnu", [](const Row& r) { r.nonzero(Remaining2020Days(r.f), 1, 1); }},
    {"_ZbyvaLonskeHod", [](const Row& r) { r.nonzero(RemainingPreviousYearsHours(r.f), 1, 2); }},
    {"_ZbyvaLetosHod", [](const Row& r) { r.nonzero(RemainingThisYearHours(r.f, r.s.Mode()), 2, 2); }},
    {"_ZbyvaCelkemPrepocHod",
     [](const Row& r) {
       const double v = TotalRemainingHours(r.f, r.s.zero_additional);
       // A zero total is written out, unlike the other hour columns, except when only unused
       // holiday is shown, where zero_text is empty.
       r.text = v == 0 ? r.zero_text : Rounded(2, 2, v);
     }},
    {"ZbyvaCelkemPrepocDnu",
     [](const Row& r) {
       const double v = TotalRemainingDays(r.f, r.s.zero_additional);
       r.text = v == 0 ? r.zero_text : Rounded(2, 1, v);
     }},
    // Only a valued overview prices the holiday left.
    {"_Prumer",
     [](const Row& r) {
       if (r.s.valuation) r.nonzero(r.rate(), 2, 2);
     }},
    {"_DohadUcet",
     [](const Row& r) {
       if (!r.s.valuation) return;
       const std::int64_t amount = HolidayAccrualAmount(r.f, r.s.zero_additional, r.rate());
       // The value is passed on even when the amount is zero or negative; only the text stays
       // blank then.
       r.value = static_cast<double>(amount);
       if (amount > 0) r.text = std::to_string(amount);
     }},
    {"_Utvar",
     [](const Row& r) {
       // The number is the fallback. The name replaces it only in the cost-centre list, for a
       // company in cost_centre_name_companies, and when the unit is found among the departments.
       r.text = std::to_string(r.unit);
       if (!r.s.cost_centre_list || !r.view.Departments) return;
       const std::string id = core::TrimSpaces(CompanyParameterText("P002"));
       const auto& named = r.s.cost_centre_name_companies;
       if (std::find(named.begin(), named.end(), id) != named.end()) {
         if (auto* d = r.view.Departments->FindByNumber(r.unit)) r.text = d->GetName();
       }
     }},
    {"_MistoVypl", [](const Row& r) { r.text = std::to_string(r.e.ItemInteger("Y7a")); }},
    {"_Nestrankovano", [](const Row&) {}},
    {"NUT02",
     [](const Row& r) { r.text = r.view.Departments ? r.view.Departments->NameByNumber(r.unit) : std::string(); }},
});

}  // namespace holiday_items
}  // namespace

// Tries the computed items, then the summed columns, then the base class. Outputs are cleared
// first, so a key that writes nothing yields an empty text and 0.
bool DovTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  text.clear();
  value = 0;
  auto* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  const THolidayOverviewSettings& s = Settings;
  // The department is where the cost-centre sort groups: every user of the
  // view, the selection list among them, sees the cost centre there.
  if (key == "Y1b" && s.sort_number == 19) return TExtTableIndexFilter::GetRowItemByKey(row, "Y59b", list, value, text);

  // Every column of a row reads the same figures: read them once a row.
  if (row == 0 || e != facts_of_) {
    // Row 0 reads the figures again even when the pointer is unchanged, so a new reading does not
    // reuse those of an earlier one.
    facts_ = HolidayFactsOf(*e);
    facts_of_ = e;
  }
  const THolidayFacts& f = facts_;
  const std::string zero_text = s.only_unused ? "" : "0";
  const bool by_cost_centre = s.sort_number == 19;
  const std::int32_t unit = by_cost_centre ? e->ItemInteger("Y59b") : e->ItemInteger("Y1b");

  const holiday_items::Row r{*this, *e, f, s, unit, zero_text, value, text};
  if (const auto* item = holiday_items::kSDovItems.Find(key)) {
    item->fn(r);
    return true;
  }
  for (const TSumColumn& c : kSumColumns) {
    // One entry answers for two keys; this flag picks the group or the total array, the decimals
    // and the zero rule.
    const bool group = key == c.group_key;
    if (!group && key != c.total_key) continue;
    const TRunningSums& sums = SumsAt(row, list);
    const double v = group ? sums.group[c.sum] : sums.total[c.sum];
    // Handed over unrounded and with its sign, whatever the text below shows.
    value = v;
    if (v > 0) {
      // The company's 2020 days are written as they add up, unrounded.
      text = !group && c.sum == kDays2020 ? Fixed(1, v)
                                          : Rounded(2, group ? c.group_decimals : c.total_decimals, v);
    } else if (group ? c.group_zero : c.total_zero) {
      text = zero_text;
    }
    return true;
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// March 2024 before its computation gives the last day of February 2024, after it the last day of
// March. Month 0, which the caller passes without company parameters, ends in the January branch.
std::string HolidayOverviewAsOfDate(bool state_out, int year, int month) {
  if (state_out) return core::LastDayOfMonthText(year, month);
  if (month > 1) return core::LastDayOfMonthText(year, month - 1);
  return "1.1." + std::to_string(year);
}

void PrepareHolidayOverviewJob(printtemplates::TExtKovraSes& job, const DovTTableIndexFilter& view) {
  // Has to precede BuildLayout, because the layout builder follows these settings and not the
  // view.
  SetHolidayOverviewLayoutSettings(view.Settings);
  job.BeginProgress("Přehled dovolené", 30);
  static const char* const kColumns[] = {
      "_Utvar", "_MistoVypl", "Y1a", "JmenoTituly", "_DovZustatMR", "_DovCerpaniLonske", "_DovZustatPMR",
      "_DovCerpaniPLonske", "_DovNarokHodUpravaHod", "_DovDodatkovaHod", "_DovPrevodHod", "_DovKraceniHod",
      "_DovCerpaniHod", "_ZbyvaDodatHod", "_ZbyvaPLonskeDnu", "_ZbyvaLonskeHod", "_ZbyvaLetosHod",
      "_ZbyvaCelkemPrepocHod", "ZbyvaCelkemPrepocDnu", "NUT02", "_Prumer", "_DohadUcet"};
  for (const char* name : kColumns) {
    const std::string n = name;
    job.AddColumn(n, n == "JmenoTituly" ? 1 : n == "_DohadUcet" ? 3 : 0);
  }
  for (const TSumColumn& c : kSumColumns) job.AddColumn(c.group_key, 0);
  for (const TSumColumn& c : kSumColumns) job.AddColumn(c.total_key, 0);
  job.ProgressInitialized();
  job.BuildLayout();
  // The parameters may be absent; year and month then fall back to 0 and the state counts as not
  // out.
  params::TParam* p = params::CompanyParamsOrNull();
  const bool out = p && p->GetStateLetter() == "O";
  const int year = p ? p->GetYear() : 0;
  const int month = p ? p->GetMonth() : 0;
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, std::string(view.Settings.zero_additional
                                      ? "Přehled o čerpání dovolené (s nulovou dodatkovou dov.) k "
                                      : "Přehled o čerpání dovolené k ") +
                          HolidayOverviewAsOfDate(out, year, month));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
}

// Hands back the chooser installed before, so a caller can put it back later.
THolidayOverviewChooser SetHolidayOverviewChooser(THolidayOverviewChooser chooser) {
  return std::exchange(g_chooser, std::move(chooser));
}

void FreeHolidayOverview() { g_job.reset(); }

void RunHolidayOverview() {
  FreeHolidayOverview();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the action is 0, which leaves zero_additional off.
  const auto action = static_cast<std::uint8_t>(sp ? sp->GetActionParameter() : 0);
  THolidayOverviewSettings settings;
  // Asked before anything is loaded, so giving up here leaves nothing to release.
  if (!ApplyHolidayOverviewSortLine(ChooseSortOrder(HolidayOverviewSortLines()), settings)) {
    (void)core::InformOk("Sestava nevytvořena", "Sestava nebude vytvořena - nebylo vybráno třídění");
    return;
  }
  settings.zero_additional = action > 2;
  settings.only_unused =
      core::AskYesNoInfo("Zobrazit pouze zaměstnance s nevyčerpanou dovolenou ?") == platform::Answer::Yes;

  TReportCompanyParams company;
  company.Ensure();
  // Frees the company parameters on every way out, exceptions included. Being declared before the
  // view, it is destroyed after it.
  struct TFreeParams {
    TReportCompanyParams& p;
    ~TFreeParams() { p.Free(); }
  } free_params{company};
  params::TParam& p = params::CompanyParams();
  ApplyHolidayOverviewCompanyFlags(p.GetParamP124(), p.GetMonth(), p.GetStateLetter() == "O", settings);

  auto view = std::make_unique<DovTTableIndexFilter>();
  // The view gets a copy, so every setting has to be final by now.
  view->Settings = settings;
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  (void)view->EOLKmen->Load([&settings](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    return e && HolidayOverviewRowFilter(*e, settings);
  });
  if (settings.sort_number != 0) view->EOLKmen->SortByIndex(settings.sort_number, -1, false);
  view->Departments = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->Departments->Load({});

  // Remembered before the chooser runs; it is the list printed when the chooser hands back no list
  // of its own.
  const int previous = view->EOLKmen->PrectiIndexOL();
  int chosen = -1;
  THolidaySelection selection = THolidaySelection::Chosen;
  try {
    // With no rows the chooser is skipped and the selection stays Chosen, so the empty case is
    // reported below.
    if (g_chooser && view->RowCount(-1) > 0) selection = g_chooser(*view, chosen);
    if (selection == THolidaySelection::Chosen) {
      const int list = chosen >= 0 ? chosen : previous;
      (void)view->EOLKmen->NastavAktualIndexOL(list);
      view->AktIndexOL = list;
      // Nobody to print is said as such, never shown as an empty preview.
      if (view->RowCount(list) == 0) {
        core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
      } else {
        g_job = printtemplates::TExtKovraSes::CreateWithFilter(BuildHolidayOverviewLayout, *view);
        PrepareHolidayOverviewJob(*g_job, *view);
        (void)g_job->Execute(false);
        g_job.reset();
      }
    } else if (selection == THolidaySelection::NothingMarked) {
      core::ShowInfoBox("Pro sestavu nejsou vybrána žádná data.", 'W');
    }
  } catch (const std::exception& ex) {
    // The view is still alive here, so the job is dropped before the data it refers to.
    g_job.reset();
    core::ShowReportStartError(ex.what());
  }
  // Reached after a failure as well, since the handler above does not return. By now the job that
  // read the chosen list is gone.
  if (chosen >= 0) view->EOLKmen->FreeLastIndexList();
}

}  // namespace pel::reports
