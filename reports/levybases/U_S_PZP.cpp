/*
 * Computes the health insurance levies of one month and prints them as report 43, by insurer, or
 * report 73, by cost centre and insurer. A run rebuilds the state kept in the application context,
 * fills and sorts the employee list, checks that the sums fit into 32 bits, and only then creates,
 * prepares and executes the print job. The filter answers the job's column keys row by row, taking
 * sums from the quantities of each employee and restarting them where a group begins. Group starts
 * are found by comparing neighbouring rows, so the list must be sorted before any sum is asked
 * for.
 */
#include "reports/levybases/U_S_PZP.h"

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/levybases/CostCentreLevies.h"

namespace pel::reports::levybases {

namespace {

constexpr const char* kUnit = "U_S_PZP";

// Group-sum and total keys of the quantities, in their order.
constexpr const char* kGroup43[] = {"_cvnZakladSkupina", "_cvnPojistneSkupina", "_cvnOrganizaceSkupina",
                                    "_cvnZamestnanciSkupina", "_cvnCelkemSkupina"};
// Index i means the same quantity in the key arrays and in the result of QuantitiesOf: for report
// 43 the base, the whole premium, the employer's part, the employee's part and the sum of both
// parts. Reordering one without the others puts sums under the wrong key.
constexpr const char* kTotal43[] = {"_cvnZaklad", "_cvnPojistne", "_cvnOrganizace", "_cvnZamestnanci", "_cvnCelkem"};
constexpr const char* kInsurer73[] = {"_cvnZakladSkupinaPoj", "_cvnZPOrganSkupinaPoj", "_cvnZPZamestSkupinaPoj",
                                      "_cvnZPCelkemSkupinaPoj"};
constexpr const char* kCentre73[] = {"_cvnZakladSkupinaUtv", "_cvnZPOrganSkupinaUtv", "_cvnZPZamestSkupinaUtv",
                                     "_cvnZPCelkemSkupinaUtv"};
// "_cvnCelkem" is also in kTotal43, there at index 4 and here at 3; GetRowItemByKey looks only in
// the arrays of its own report, so the two do not meet.
constexpr const char* kTotal73[] = {"_cvnZakladCelkem", "_cvnZPOrganCelkem", "_cvnZPZamestCelkem", "_cvnCelkem"};

std::int64_t Money(master::Type_Kmen_obj& e, int month, const char* key) {
  const int n = KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(key), kUnit, key);
  return payrolldata::WageListInteger(e, month, 1, n, {}, "MzlHo", 0);
}

// Kept per application context, so the job and its view outlive RunHealthLevies and stay until the
// next run or FreeHealthLevies.
struct TRun : TJobViewRunState<printtemplates::TExtKovraSes, THealthLevyFilter> {};
TRun& Run() { return base::CurrentAppContext().LayerState<TRun>(); }

}  // namespace

// Both reports leave out employees whose VfPos is -1 or whose insurer code Y65c is 0. Report 43
// also demands that Y3j is 0, so an employee with Y3j = 1 can appear in report 73 alone.
bool HealthLevyEmployeeTest(master::Type_Kmen_obj& e, THealthLevyReport report) {
  if (e.VfPos() == -1 || e.ItemInteger("Y65c") == 0) return false;
  return report == THealthLevyReport::kByCentre73 || e.ItemInteger("Y3j") == 0;
}

THealthLevyFilter::THealthLevyFilter(THealthLevyReport report) : Report(report) {}
THealthLevyFilter::~THealthLevyFilter() = default;

std::array<std::int64_t, 5> THealthLevyFilter::QuantitiesOf(master::Type_Kmen_obj& e) {
  const int m = Month;
  const double total = payrolldata::ProcZPCelkem(Year), employee = payrolldata::ProcZPPrac(Year);
  const std::int64_t a = Money(e, m, "M_ZaklPojZdrav");
  const THealthPremium p = HealthPremiumOf(a, Money(e, m, "M_ZaklZPOrg"), Money(e, m, "M_ZaklZPPrac"), total, employee);
  if (Report == THealthLevyReport::kByInsurer43) return {a, p.total, p.employer, p.employee, p.employer + p.employee};
  // The part of the base left out, with its own employer and employee parts.
  const THealthPremium left_out =
      HealthPremiumOf(e.ItemInteger("Y971"), e.ItemInteger("Y969"), e.ItemInteger("Y970"), total, employee);
  const std::int64_t employer = p.employer - left_out.employer;
  const int n = KnownWageSheetItem(payrolldata::DeductionVariableIndex("S_ZdrPoj"), kUnit, "S_ZdrPoj");
  // The employee's part in report 73 is the amount withheld, read from the wage list and not
  // computed from the rate. With 900 for the employer, 90 of it left out and 405 withheld, the row
  // gives 810, 405 and 1215.
  const std::int64_t withheld = payrolldata::WageListInteger(e, m, 2, n, {}, "MzlHo", 0);
  // The fifth slot is only a filler: report 73 has four quantities and its key loop stops at 4.
  return {a - e.ItemInteger("Y971"), employer, withheld, employer + withheld, 0};
}

bool THealthLevyFilter::NewInsurerGroup(int row, int list) {
  master::Type_Kmen_obj* k = EOLKmen->RecordAt(row, list);
  master::Type_Kmen_obj* before = row > 0 ? EOLKmen->RecordAt(row - 1, list) : nullptr;
  // The first row begins a group, and so does a row whose own record or predecessor is missing.
  if (!k || !before) return true;
  if (Report == THealthLevyReport::kByInsurer43)
    return static_cast<std::uint16_t>(k->ItemInteger("Y65c")) != static_cast<std::uint16_t>(before->ItemInteger("Y65c"));
  // A change of cost centre starts a new insurer group too: when centre 20 follows centre 10 with
  // the same insurer, its sums begin afresh.
  return k->ItemInteger("Y59b") != before->ItemInteger("Y59b") || k->ItemInteger("Y65c") != before->ItemInteger("Y65c");
}

bool THealthLevyFilter::NewCentreGroup(int row, int list) {
  master::Type_Kmen_obj* k = EOLKmen->RecordAt(row, list);
  master::Type_Kmen_obj* before = row > 0 ? EOLKmen->RecordAt(row - 1, list) : nullptr;
  return !k || !before || k->ItemText("Y59b") != before->ItemText("Y59b");
}

// Adds up in 64 bits and throws as soon as a single quantity or a running sum leaves the 32-bit
// range: 2,000,000,000 + 200,000,000 is above 2,147,483,647. The test runs after each addition, so
// a partial sum that is too large throws even if later negative rows would bring it back.
void THealthLevyFilter::CheckTotalsFit(int list) {
  if (!EOLKmen) return;
  std::array<std::int64_t, 5> sum{};
  const int count = RowCount(list);
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, list);
    if (!e) continue;
    const auto q = QuantitiesOf(*e);
    for (std::size_t i = 0; i < q.size(); ++i) {
      sum[i] += q[i];
      if (sum[i] < std::numeric_limits<std::int32_t>::min() || sum[i] > std::numeric_limits<std::int32_t>::max() ||
          q[i] < std::numeric_limits<std::int32_t>::min() || q[i] > std::numeric_limits<std::int32_t>::max())
        throw core::RangeError("Součet zdravotního pojištění přesahuje rozsah celého čísla, sestavu nelze vytvořit");
    }
  }
}

bool THealthLevyFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value, std::string& text) {
  key = key.substr(0, 50);
  // Null when there is no list, the row is out of range or it has no record; the base class then
  // answers the key.
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  const bool by_insurer = Report == THealthLevyReport::kByInsurer43;
  const auto whole = [&](double v) {
    // Report 43 hands its sums over as text only.
    value = by_insurer ? 0 : v;
    text = std::to_string(static_cast<std::int64_t>(v));
    return true;
  };
  const int count = RowCount(list);
  // Makes the callback that gives the running sums a row's quantities and whether the row begins a
  // group. A missing record counts as zeros and begins a group, in line with the two group tests.
  const auto facts = [&](bool centre_level) {
    return [this, list, centre_level](int r) {
      master::Type_Kmen_obj* k = EOLKmen->RecordAt(r, list);
      TRunningSums<5>::TValues v{};
      if (k) {
        const auto q = QuantitiesOf(*k);
        for (std::size_t i = 0; i < q.size(); ++i) v[i] = static_cast<double>(q[i]);
      }
      return std::pair{v, centre_level ? NewCentreGroup(r, list) : NewInsurerGroup(r, list)};
    };
  };
  // Called only once a sum key has matched, so the employee's own columns cost no summing. The two
  // levels need separate members because their sums restart at different rows.
  const auto inner = [&]() -> const TRunningSums<5>::TAt& { return inner_.At(row, list, count, facts(false)); };
  const auto outer = [&]() -> const TRunningSums<5>::TAt& { return outer_.At(row, list, count, facts(true)); };
  if (by_insurer) {
    for (std::size_t i = 0; i < 5; ++i) {
      if (key == kGroup43[i]) return whole(inner().group[i]);
      if (key == kTotal43[i]) return whole(inner().total[i]);
    }
  } else {
    for (std::size_t i = 0; i < 4; ++i) {
      if (key == kInsurer73[i]) return whole(inner().group[i]);
      if (key == kCentre73[i]) return whole(outer().group[i]);
      if (key == kTotal73[i]) return whole(outer().total[i]);
    }
  }
  // The table's functions are plain function pointers, so their lambdas cannot capture; everything
  // they need comes in through this bundle of references.
  struct Row {
    THealthLevyFilter& view;
    master::Type_Kmen_obj& e;
    bool by_insurer;
    std::string& text;
    double& value;
  };
  // The employee's own columns; false sends the key on to the base.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Row&)>({
      // Report 73 only groups by cost centre.
      {"_NaklStredisko",
       [](const Row& r) {
         if (r.by_insurer) return false;
         r.value = r.e.ItemInteger("Y59b");
         r.text = r.e.ItemText("Y59b");
         return true;
       }},
      {"_Pojistovna",
       [](const Row& r) {
         r.value = r.e.ItemInteger("Y65c");
         r.text = r.e.ItemText("Y65c");
         return true;
       }},
      // The insurer's short name; report 73 looks its code up in one byte.
      {"_NazevZdr",
       [](const Row& r) {
         // Cleared before the lookup, so an unknown insurer or an absent list leaves an empty
         // name. The key still counts as answered and does not reach the base class.
         r.value = 0;
         r.text.clear();
         const std::int32_t code = r.e.ItemInteger("Y65c");
         const std::uint16_t looked =
             r.by_insurer ? static_cast<std::uint16_t>(code) : static_cast<std::uint8_t>(code);
         if (r.view.EOLOdvodZdrPoj)
           if (payrolldata::Type_OdvodZdrPoj_obj* o = r.view.EOLOdvodZdrPoj->FindByInsurerCode(looked))
             r.text = o->InsurerShortName();
         return true;
       }},
  });
  if (const auto* item = kItems.Find(key))
    if (item->fn({*this, *e, by_insurer, text, value})) return true;
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

void PrepareHealthLevyJob(printtemplates::TExtKovraSes& job, THealthLevyFilter& view) {
  const bool by_insurer = view.Report == THealthLevyReport::kByInsurer43;
  job.BeginProgress(by_insurer ? "Zdravotní pojištění - za období" : "Zdravotní pojištění - odvody", 60);
  if (by_insurer) {
    job.AddColumn("_Pojistovna", 0);
    job.AddColumn("_NazevZdr", 1);
    for (const char* key : kGroup43) job.AddColumn(key, 3);
    for (const char* key : kTotal43) job.AddColumn(key, 3);
  } else {
    job.AddColumn("_NaklStredisko", 0);
    job.AddColumn("_Pojistovna", 0);
    job.AddColumn("_NazevZdr", 1);
    for (std::size_t i = 0; i < 4; ++i) {
      job.AddColumn(kInsurer73[i], 3);
      job.AddColumn(kCentre73[i], 3);
      job.AddColumn(kTotal73[i], 3);
    }
  }
  job.ProgressInitialized();
  job.BuildLayout();
  // The month is padded to two digits: month 3 of 2024 gives "03/2024".
  const std::string period = core::IntToStrPadLeft("0", view.Month, 2) + "/" + std::to_string(view.Year);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, core::FormatShortDate(core::TodayDate()));
  if (by_insurer) {
    job.SetParameter(2, "Zdravotní pojištění - za období " + period);
    job.SetParameter(3, CompanyParameterText("P006"));
    job.SuppressEmployeeOutputs(true);
  } else {
    job.SetParameter(2, "Zdravotní pojištění - odvody dle nákladových středisek a pojišťoven");
    job.SetParameter(3, "- za období " + period);
    job.SetParameter(4, CompanyParameterText("P006"));
  }
  job.PublishColumnNames();
}

namespace {

void RunHealthLevies(THealthLevyReport report) {
  TRun& run = Run();
  // The job goes first because it was created with a reference to the view.
  run.job.reset();
  run.view.reset();
  if (report == THealthLevyReport::kByInsurer43 && !WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& company = params::CompanyParams();
  run.view = std::make_unique<THealthLevyFilter>(report);
  THealthLevyFilter& view = *run.view;
  view.Month = company.GetMonth();
  view.Year = company.GetYear();
  view.EnsureLevyLists(1);
  view.NaplnData_Kmen_MzlPol([report](master::Type_Kmen_obj& e) { return HealthLevyEmployeeTest(e, report); }, {},
                             view.Month, view.Month, 1, false, true, true, false);
  // The sort must bring equal insurers together, for report 73 within their cost centre, because
  // the group tests look only at the row before. An unsorted list would split one insurer into
  // several groups.
  if (view.EOLKmen) view.EOLKmen->SortByIndex(report == THealthLevyReport::kByInsurer43 ? 23 : 20, -1, true);
  // Comes before the job is created, so sums that are too large end the run with an exception and
  // nothing is printed.
  view.CheckTotalsFit(view.AktIndexOL);
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(
      report == THealthLevyReport::kByInsurer43 ? BuildHealthLevyLayout43 : BuildHealthLevyLayout73, view);
  PrepareHealthLevyJob(*run.job, view);
  (void)run.job->Execute(false);
}

}  // namespace

void RunHealthLevies43() { RunHealthLevies(THealthLevyReport::kByInsurer43); }
void RunHealthLevies73() { RunHealthLevies(THealthLevyReport::kByCentre73); }

void FreeHealthLevies() { Run().Free(); }

}  // namespace pel::reports::levybases
