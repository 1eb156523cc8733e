/*
 * Selects the month's employees by report variant, works out nineteen figures for each from the
 * month's wage lists, and feeds them to the print job cell by cell. RunSocialBaseReport sets the
 * view's month and year before filling the list, because the selection test, the calculation and
 * the cell reader all depend on them. RowValues keeps the figures per row, and both the running
 * totals and the range check draw on it. That makes the order fill, sort, check, then create the
 * job: values read before the rows have their final order would stay with the wrong employees.
 */
#include "reports/levybases/U_S_PrSP.h"

#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::levybases {

namespace {

constexpr const char* kUnit = "U_S_PrSP";

// Entry i - 1 names the total of value i in ValuesOf, so the order here must follow that
// numbering: "_SPoleZakladSP" stands at index 8 and totals v[9]. The range check also takes the
// key for its message from here.
constexpr const char* kTotalKeys[kSocialBaseValues] = {
    "_SPoleHrubyPrijem", "_SPoleAuto",      "_SPolePrispNad24000", "_SPoleZvysZakPoj", "_SPoleNahradyVydNed",
    "_SPoleNahradyUraz", "_SPoleOstat",     "_SPoleNeUcast_NP",    "_SPoleZakladSP",   "_SPolePojistVypoc71",
    "_SPoleNadMaxVz",    "_SPSlevaPojVZ",   "_SPSlevapojPocet",    "_SPZachrHasVZ",    "_SPZachrHasPocet",
    "_SPVzNormZam",      "_SPBenefity",     "_SPBenefZdr",         "_SPPojistSleva65"};

// The keys of the values a row prints beside their totals.
constexpr std::pair<const char*, int> kValueKeys[] = {
    {"_HrubyPrijem", 1},   {"_Auto", 2},        {"_PrispNad24000", 3}, {"_ZvysZakPoj", 4},
    {"_NahradyVydNed", 5}, {"_NahradyUraz", 6}, {"_Ostat", 7},         {"_NeUcast_NP", 8},
    {"_ZakladSP", 9},      {"_PojistVypoc71", 10}, {"_NadMaxVz", 11},  {"_Benefity", 17},
    {"_BenefZdr", 18},     {"_PojistSleva65", 19}};

std::int64_t Money(master::Type_Kmen_obj& e, int month, const char* key) {
  const int n = KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(key), kUnit, key);
  return payrolldata::WageListInteger(e, month, 1, n, {}, "MzlHo", 0);
}
// Reads by plain item number, for the loops over number ranges where no alias is looked up.
std::int64_t SPrSPItem(master::Type_Kmen_obj& e, int month, int number) {
  return payrolldata::WageListInteger(e, month, 1, number, {}, "MzlHo", 0);
}
// Kept apart from Days because "_vnVylDnySoc" needs the same lookup but reads the item as a real
// number, not as an integer.
int CalendarItem(const char* key) {
  return KnownWageSheetItem(payrolldata::CalendarDayItemIndex(key), kUnit, key);
}
// Integer reading suits the calendar items used as codes, such as "KD_SrazitPojistneSoc" compared
// with 2 or "KD_TypZamSP" compared with 1.
std::int32_t Days(master::Type_Kmen_obj& e, int month, const char* key) {
  return payrolldata::WageListInteger(e, month, 3, CalendarItem(key), {}, "MzlKD", 0);
}
std::int32_t WorkingDays(master::Type_Kmen_obj& e, int month, const char* key) {
  const int n = KnownWageSheetItem(payrolldata::WorkingDayItemIndex(key), kUnit, key);
  return payrolldata::WageListInteger(e, month, 3, n, {}, "MzlPD", 0);
}
bool IsConcurrent(master::Type_Kmen_obj& e) { return e.ItemInteger("Y3j") != 0; }

// Gives value 5. The same sum is taken out of values 7, 8 and 11, so an item added here moves all
// of them.
std::int64_t Expenses(master::Type_Kmen_obj& e, int m) {
  return Money(e, m, "M_NahrSluzVyl1") + Money(e, m, "M_NahrSluzVyl2") + Money(e, m, "M_NahrSluzVyl3") +
         Money(e, m, "M_VedlCin_FV") + Money(e, m, "M_VedlCin_Pod");
}
std::int64_t Injuries(master::Type_Kmen_obj& e, int m) {
  return Money(e, m, "M_NahrZtrataVyd") + Money(e, m, "M_NahrSkody") + Money(e, m, "M_StatniPrisp");
}
// Items 84, 85 and 87 to 89 stay out of the gross. The range is wider than that of SumNotCounted,
// which does not look at 78 or 80 to 82; those count as income and are not deducted there.
std::int64_t GrossIncome(master::Type_Kmen_obj& e, int m) {
  std::int64_t sum = 0;
  for (int n = 10; n <= 83; ++n) sum += SPrSPItem(e, m, n);
  sum += SPrSPItem(e, m, 86);
  for (int n = 90; n <= 93; ++n) sum += SPrSPItem(e, m, n);
  return sum;
}

struct TRun : TJobViewRunState<printtemplates::TExtKovraSes, PSPTTableIndexFilter> {
  int variant = 0;
};
TRun& Run() { return base::CurrentAppContext().LayerState<TRun>(); }

}  // namespace

// The product is formed in long double before LevyRound turns it into whole crowns. At a rate of
// 0.071 a base of 10,000 gives 710, while 10,001 gives 710.071 and so 711.
std::int64_t PremiumOfBase(double rate, std::int64_t base) {
  return payrolldata::LevyRound(static_cast<long double>(rate) * static_cast<long double>(base));
}

PSPTTableIndexFilter::PSPTTableIndexFilter() = default;
PSPTTableIndexFilter::~PSPTTableIndexFilter() = default;

// Remembers the answer per item number, so the definition is searched once for each item and not
// once per employee. The number indexes an array of 100, so it must lie in 0 to 99; the callers go
// up to 93. An item without a definition is remembered as counted.
bool PSPTTableIndexFilter::NotCounted(int item) {
  signed char& known = not_counted_[static_cast<std::size_t>(item)];
  if (known == 0) {
    if (!EOLNazMPol) EnsureWageItems(0);
    payrolldata::Type_NazMPol_obj* definition = EOLNazMPol ? EOLNazMPol->FindByNumber(item) : nullptr;
    known = definition && definition->ItemInteger("SocPo") == 1 ? 2 : 1;
  }
  return known == 2;
}

// The stored rows are dropped when another list is asked for or the row count changes. A new order
// of the same number of rows goes unnoticed, so sort before the first call. The returned reference
// holds until the store is next rebuilt.
const TSocialBaseValues& PSPTTableIndexFilter::RowValues(int row, int list) {
  const int count = RowCount(list);
  if (values_list_ != list || static_cast<int>(row_values_.size()) != count) {
    values_list_ = list;
    row_values_.assign(static_cast<std::size_t>(count), {});
    row_known_.assign(static_cast<std::size_t>(count), false);
  }
  // A static all-zero set lets a row outside the list return a reference that stays valid.
  static const TSocialBaseValues kNone{};
  if (row < 0 || row >= count) return kNone;
  const auto at = static_cast<std::size_t>(row);
  if (!row_known_[at]) {
    master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
    row_values_[at] = e ? ValuesOf(*e) : TSocialBaseValues{};
    row_known_[at] = true;
  }
  return row_values_[at];
}

// ValuesOf passes true for `with_83`; the selection of variant 2 passes false, so item 83 alone
// does not bring an employee into that report.
std::int64_t PSPTTableIndexFilter::SumNotCounted(master::Type_Kmen_obj& e, bool with_83) {
  std::int64_t sum = 0;
  const auto add = [&](int n) {
    if (NotCounted(n)) sum += SPrSPItem(e, Month, n);
  };
  for (int n = 10; n <= 77; ++n) add(n);
  add(79);
  if (with_83) add(83);
  add(86);
  for (int n = 90; n <= 93; ++n) add(n);
  return sum;
}

// Slot 0 stays unused and zero. The order of the assignments matters: 7 needs 5 and 6, 8 needs 1
// to 7, 10 needs 9, and 11 needs 17 and 18, which is why those two are filled ahead of it.
TSocialBaseValues PSPTTableIndexFilter::ValuesOf(master::Type_Kmen_obj& e) {
  const int m = Month;
  TSocialBaseValues v{};
  v[1] = GrossIncome(e, m);
  v[2] = Money(e, m, "M_ZaklDanSluzAuTO");
  v[3] = Money(e, m, "M_ZdanCastM87M89");
  v[4] = Money(e, m, "M_ZvyseniZaklSP");
  v[5] = Expenses(e, m);
  v[6] = Injuries(e, m);
  // Expenses and injury compensation have columns of their own, so they are taken out of the rest:
  // 3,000 not counted, of which 2,000 are expenses, leaves 1,000 here.
  v[7] = SumNotCounted(e, true) - v[5] - v[6];
  const std::int32_t participation = e.ItemInteger("Y999b");
  // With participation code 0 or 2 the income left after the deductions goes to this value as a
  // whole; other codes leave it 0.
  v[8] = participation == 0 || participation == 2 ? v[1] - v[5] - v[6] + v[2] + v[3] - v[7] + v[4] : 0;
  v[9] = Money(e, m, "M_ZaklPojSoc") - (IsConcurrent(e) ? 0 : e.ItemInteger("Y972"));
  const std::int32_t code = e.ItemInteger("Y65a");
  // The range is tested before the cast to eight bits, so a code such as 256 cannot wrap round to
  // 0 and pick a rate. Codes outside 0 to 2 give no premium.
  v[10] = code >= 0 && code <= 2
              ? PremiumOfBase(payrolldata::ProcSPPrac(static_cast<std::uint8_t>(code), 0, Year), v[9])
              : 0;
  v[17] = Money(e, m, "M_ZdanCastM94Benefity");
  v[18] = Money(e, m, "M_ZdanCastM98BenefZdr");
  // What no other column explains is taken as the amount over the maximum. Gross 50,000 with
  // expenses 2,000, other uncounted items 1,000 and a base of 40,000 leaves 7,000, if the
  // remaining parts are zero.
  v[11] = v[1] + v[2] + v[3] + v[4] - v[5] - v[6] - v[7] - v[8] - v[9] + v[17] + v[18];
  v[12] = Money(e, m, "M_VZSocPojSleva");
  v[13] = Days(e, m, "KD_SrazitPojistneSoc") == 2 ? 1 : 0;
  // A 1 or 0 per employee, so that the total of this value is a head count; value 15 works the
  // same way.
  v[14] = Money(e, m, "M_VZSocPojHasic");
  v[15] = Days(e, m, "KD_TypZamSP") == 1 ? 1 : 0;
  // The base goes here only if the employee has no amount in value 12 or 14, so a discounted base
  // does not enter this total as well.
  v[16] = v[14] != 0 || v[12] != 0 ? 0 : v[9];
  v[19] = Money(e, m, "M_SlevaDuch");
  return v;
}

// Goes through RowValues, so the work is kept for printing. Sums are held in 64 bits and tested
// after each addition: a total that leaves the 32-bit range part way stops the report even if
// later negative rows would bring it back.
void PSPTTableIndexFilter::CheckTotalsFit(int list) {
  if (!EOLKmen) return;
  TSocialBaseValues total{};
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  const int count = RowCount(list);
  for (int r = 0; r < count; ++r) {
    const TSocialBaseValues& v = RowValues(r, list);
    for (int i = 1; i <= kSocialBaseValues; ++i) {
      total[static_cast<std::size_t>(i)] += v[static_cast<std::size_t>(i)];
      for (std::int64_t x : {v[static_cast<std::size_t>(i)], total[static_cast<std::size_t>(i)]})
        if (x < kMin || x > kMax)
          throw core::RangeError(std::string("Součet ") + kTotalKeys[i - 1] +
                                 " přesahuje rozsah celého čísla, sestavu nelze vytvořit");
    }
  }
}

// Tries the total keys first, then the row values, then the employee's marks. Keys without a
// leading underscore, unknown keys and rows without a record go to the base class.
bool PSPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  key = key.substr(0, 50);
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e || !key.starts_with('_')) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  const auto whole = [&](std::int64_t v) {
    value = static_cast<double>(v);
    text = std::to_string(v);
    return true;
  };
  for (int i = 1; i <= kSocialBaseValues; ++i)
    if (key == kTotalKeys[i - 1]) {
      const int count = RowCount(list);
      // The callback hands over one row's values, moved from numbering by 1 to indexes from 0. Its
      // `false` says that no row starts a new group, as this report reads just the running company
      // total.
      const auto& sums = sums_.At(row, list, count, [&](int r) {
        const TSocialBaseValues& v = RowValues(r, list);
        TRunningSums<kSocialBaseValues>::TValues out{};
        for (int n = 1; n <= kSocialBaseValues; ++n)
          out[static_cast<std::size_t>(n - 1)] = static_cast<double>(v[static_cast<std::size_t>(n)]);
        return std::pair{out, false};
      });
      return whole(static_cast<std::int64_t>(sums.total[static_cast<std::size_t>(i - 1)]));
    }
  // Values 12 to 16 have no key here; they are printed through their totals alone.
  for (const auto& [name, n] : kValueKeys)
    if (key == name) return whole(RowValues(row, list)[static_cast<std::size_t>(n)]);
  // Carries the cell's context to the lambdas below, which capture nothing so that they fit a
  // constant table of function pointers. It holds references and must not outlive the call.
  struct Row {
    PSPTTableIndexFilter& view;
    master::Type_Kmen_obj& e;
    int m;
    std::string& text;
    double& value;
    bool Word(std::string s) const {
      value = 0;
      text = std::move(s);
      return true;
    }
    // The same test sets value 13, so the printed mark and the head count agree as long as both
    // are changed together.
    bool Discount() const { return Days(e, m, "KD_SrazitPojistneSoc") == 2; }
  };
  // The employee's marks beside the bases.
  static constexpr auto kItems = platform::MakeComputedItems<bool (*)(const Row&)>({
      {"_DruhCinnosti",
       [](const Row& r) {
         const std::int64_t kind = r.e.ItemInteger("Y3f");
         r.value = static_cast<double>(kind);
         r.text = std::to_string(kind);
         return true;
       }},
      {"_Soubeh", [](const Row& r) { return r.Word(IsConcurrent(r.e) ? "S" : " "); }},
      {"_vnVylDnySoc",
       [](const Row& r) {
         const double days =
             payrolldata::WageListValue(r.e, r.m, 3, CalendarItem("KD_VylouceneDny"), {}, "MzlKD", 0);
         // Written as a negation so that zero, negative and not-a-number values all print "0".
         if (!(days > 0)) return r.Word("0");
         return r.Word(core::FormatRealFixed(0, 0, false, core::RoundReal(2, days)));
       }},
      {"_MaSlevuPojAneboDuch",
       [](const Row& r) {
         // The possible marks are "A", "A+", "D", "A/D", "A+/D" and an empty text. The plus shows
         // that the discount also has an amount above zero.
         std::string s;
         if (r.Discount()) s = Money(r.e, r.m, "M_VZSocPojSleva") > 0 ? "A+" : "A";
         if (WorkingDays(r.e, r.m, "pd_Duchodce") != 0) s += s.empty() ? "D" : "/D";
         return r.Word(s);
       }},
      {"_JeHasicZachr", [](const Row& r) { return r.Word(Days(r.e, r.m, "KD_TypZamSP") == 1 ? "A" : ""); }},
      {"_KodSlevyPoj",
       [](const Row& r) {
         const bool discount = r.Discount();
         const std::int32_t reason = Days(r.e, r.m, "KD_DuvodSlevaPojKod");
         // The code is printed as a character, so it has to fit one byte and not be zero: 65
         // prints "[A]".
         if (!discount || reason <= 0 || reason > 255) return r.Word("");
         return r.Word(std::string("[") + static_cast<char>(reason) + "]");
       }},
      // Over the year's maximum base, or a concurrent job whose main job is.
      {"_MMMM",
       [](const Row& r) {
         const std::int64_t maximum = payrolldata::MaxVZSocPoj(r.view.Year);
         // Reaching the maximum exactly already counts as over.
         bool over = r.e.ItemInteger("Y66d") >= maximum;
         const std::int32_t kind = r.e.ItemInteger("Y3f");
         if (!over && (kind == 2 || kind == 22) && IsConcurrent(r.e)) {
           // A concurrent job of kind 2 or 22 takes the mark from the job named by its "Y3g". If
           // that record is not found, the row stays unmarked.
           master::Type_Kmen_obj* main = r.view.EOLKmen->FindById(r.e.ItemInteger("Y3g"));
           over = main && main->ItemInteger("Y66d") >= maximum;
         }
         return r.Word(over ? "M" : " ");
       }},
  });
  if (const auto* item = kItems.Find(key)) return item->fn({*this, *e, Month, text, value});
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Runs while the list is being filled, so it calls ValuesOf directly; the per-row store has no
// rows to refer to yet. The view's month and year must already be set.
bool SocialBaseEmployeeTest(PSPTTableIndexFilter& view, master::Type_Kmen_obj& e, int variant) {
  // Applies ahead of the variants, so even variant 4, which takes everyone else, drops these
  // records.
  if (e.VfPos() == -1 || e.LoadMarker() != 0) return false;
  const int m = view.Month;
  const std::int32_t participation = e.ItemInteger("Y999b");
  switch (variant) {
    case 0:
    case 1:
      // With days in "KD_ZFPDskutecny" the participation code or a date in "Y62f" decides, and the
      // base may be zero. Without such days a base above zero is required.
      if (Days(e, m, "KD_ZFPDskutecny") > 0)
        return participation == 1 || participation == 4 || !core::IsNullDate(e.ItemDate("Y62f", true));
      return Money(e, m, "M_ZaklPojSoc") > 0;
    case 2: {
      if (participation != 1 && participation != 3 && participation != 4) return false;
      const TSocialBaseValues v = view.ValuesOf(e);
      // Expenses and injuries are tested on their own as well, so an employee qualifies through
      // them even when their items are not marked as uncounted.
      return view.SumNotCounted(e, false) != 0 || v[5] != 0 || v[6] != 0;
    }
    case 4: return true;
    case 5: {
      const std::int32_t status = e.ItemInteger("Y10d");
      if (status == 40) return false;
      // In these states a zero base needs some gross income to keep the row; with a nonzero base
      // the employee stays in. States outside 20 to 27, other than 40, are taken without looking
      // at amounts.
      if (status >= 20 && status <= 27) {
        const TSocialBaseValues v = view.ValuesOf(e);
        if (v[9] == 0) return v[1] != 0;
      }
      return true;
    }
    default: return false;
  }
}

// Registers the columns, builds the layout, then fills the header parameters. A key the layout
// prints has to be listed among the columns here and answered by GetRowItemByKey.
void PrepareSocialBaseJob(printtemplates::TExtKovraSes& job, int variant) {
  job.BeginProgress("Vyměřovací základy", 100);
  for (const auto& [name, kind] :
       {std::pair{"Y1a", 1}, {"JmenoTituly", 1}, {"_DruhCinnosti", 3}, {"_Soubeh", 1}, {"_HrubyPrijem", 3},
        {"_Auto", 3}, {"_PrispNad24000", 3}, {"_Benefity", 3}, {"_BenefZdr", 3}, {"_ZvysZakPoj", 3},
        {"_NahradyVydNed", 3}, {"_NahradyUraz", 3}, {"_Ostat", 3}, {"_NeUcast_NP", 3}, {"_ZakladSP", 3},
        {"_MMMM", 3}, {"_vnVylDnySoc", 3}, {"_NadMaxVz", 3}, {"_JeHasicZachr", 1}, {"_MaSlevuPojAneboDuch", 1},
        {"_KodSlevyPoj", 1}, {"_PojistVypoc71", 3}, {"_PojistSleva65", 3}})
    job.AddColumn(name, kind);
  for (const char* key : kTotalKeys) job.AddColumn(key, 3);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Přehled o vyměřovacích základech sociálního pojištění za měsíc " +
                          CompanyParameterText("VP001"));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(4, "  Pol. nezapočítatelné do VZ");
  job.SetParameter(5, variant == 2 ? "/ výběr zaměstnanců s nezapočítatelnými příjmy /" : "");
  job.PublishColumnNames();
}

void RunSocialBaseReport() {
  TRun& run = Run();
  // The job was created over the view, so it is released first. Both go before the file check, so
  // a run that stops early leaves no earlier report behind.
  run.job.reset();
  run.view.reset();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Without start parameters the report runs as variant 0.
  run.variant = start ? start->GetActionParameter() : 0;
  if (run.variant == 3) {
    (void)core::InformOk("Info", "Druhý pilíř k 01/2016 zrušen - sestava nebude vytvořena.");
    return;
  }
  params::TParam& company = params::CompanyParams();
  int sort = 0;
  // Translates the company's option code into the sort index: 11 becomes 2 and 12 becomes 7, for
  // example. Codes not listed sort by index 0.
  switch (company.GetOptionTableCode(9)) {
    case 1: sort = 1; break;
    case 2: sort = 5; break;
    case 11: sort = 2; break;
    case 12: sort = 7; break;
    default: break;
  }
  run.view = std::make_unique<PSPTTableIndexFilter>();
  PSPTTableIndexFilter& view = *run.view;
  // Has to precede the filling below, whose test reads both fields through the captured view.
  view.Month = company.GetMonth();
  view.Year = company.GetYear();
  view.EnsureWageItems(0);
  const int variant = run.variant;
  view.NaplnData_Kmen_MzlPol([&view, variant](master::Type_Kmen_obj& e) { return SocialBaseEmployeeTest(view, e, variant); },
                             {}, view.Month, view.Month, 1, true, true, true, false);
  // Variant 4 leaves the choice of rows to the selection step and skips the configured sort. When
  // the selection returns false, no job is created.
  if (variant == 4) {
    if (!SelectReportEmployees(view, "W14T")) return;
  } else if (view.EOLKmen) {
    view.EOLKmen->SortByIndex(sort, -1, true);
  }
  // Comes once the rows are final and before the job exists, so an overflow ends the run with
  // nothing printed.
  view.CheckTotalsFit(view.AktIndexOL);
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildSocialBaseLayout, view);
  PrepareSocialBaseJob(*run.job, variant);
  (void)run.job->Execute(false);
}

void FreeSocialBaseReport() { Run().Free(); }

}  // namespace pel::reports::levybases
