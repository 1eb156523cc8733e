/*
 * Lists employees by health insurer with their assessment base and premium, for the whole company
 * or one chosen insurer. RunHealthBaseReport asks for the order, fills and sorts the list through
 * HealthBaseEmployeeTest, checks the totals and starts the job, which then asks the view for each
 * cell. Cell values come from two key tables: one for texts, counts and running sums, and one for
 * whole-crown amounts that the range check uses too. The sums by insurer depend on the rows of one
 * insurer standing together.
 */
#include "reports/levybases/U_S_PrZP.h"

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/activity/KmenClassification.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::levybases {

namespace {

constexpr const char* kUnit = "U_S_PrZP";

// The columns whose sums the insurer's footer and the report end print
// (the template's functions add them up).
constexpr const char* kSummed[] = {"_HrMzda",        "_Auto",       "_ZpPp",       "_ZvysVZ",   "_NezapPrij",
                                   "_VymZaklMinMzd", "_PojistPrac", "_PojistOrg", "_PojistCelk"};

std::int64_t Money(master::Type_Kmen_obj& e, int month, const char* key) {
  const int n = KnownWageSheetItem(payrolldata::WageItemNumberOfAlias(key), kUnit, key);
  return payrolldata::WageListInteger(e, month, 1, n, {}, "MzlHo", 0);
}
// Day counts are read as real numbers here, so fractions survive until DaysText rounds them.
double Days(master::Type_Kmen_obj& e, int month, const char* key) {
  const int n = KnownWageSheetItem(payrolldata::CalendarDayItemIndex(key), kUnit, key);
  return payrolldata::WageListValue(e, month, 3, n, {}, "MzlKD", 0);
}
double WorkingDays(master::Type_Kmen_obj& e, int month, const char* key) {
  const int n = KnownWageSheetItem(payrolldata::WorkingDayItemIndex(key), kUnit, key);
  return payrolldata::WageListValue(e, month, 3, n, {}, "MzlPD", 0);
}
// The health premium taken from the wage, read from the deductions (list 2). The employer's part
// is worked out as what remains of the whole premium.
std::int64_t Withheld(master::Type_Kmen_obj& e, int month) {
  const int n = KnownWageSheetItem(payrolldata::DeductionVariableIndex("S_ZdrPoj"), kUnit, "S_ZdrPoj");
  return payrolldata::WageListInteger(e, month, 2, n, {}, "MzlHo", 0);
}
// Days as printed: to two decimals, then whole, halves away from zero; "0"
// unless above 0.
std::string DaysText(double days) {
  // The two roundings can differ from a single one: 2.496 becomes 2.50 and then 3, where rounding
  // once would give 2. The negated test also turns a not-a-number into "0".
  if (!(days > 0)) return "0";
  return core::FormatRealFixed(0, 0, false, core::RoundReal(2, days));
}

struct TRun : TJobViewRunState<printtemplates::TExtKovraSes, PZPTTableIndexFilter> {};
TRun& Run() { return base::CurrentAppContext().LayerState<TRun>(); }

}  // namespace

PZPTTableIndexFilter::PZPTTableIndexFilter() = default;
PZPTTableIndexFilter::~PZPTTableIndexFilter() = default;

// Categories 0 to 3 and 7 of "Y23a" owe the premium. The premium columns, "_Auto" and "_ZpPp" show
// 0 for the others, while the base is shown regardless.
bool PZPTTableIndexFilter::QualifiesForPremium(master::Type_Kmen_obj& e) {
  const std::int32_t c = e.ItemInteger("Y23a");
  return (c >= 0 && c <= 3) || c == 7;
}

// Passes on the day before "Y10abc", the same day that HealthBaseEmployeeTest uses to place the
// end of employment in a month. Any result other than 1 counts as not insured.
bool PZPTTableIndexFilter::InsuredInMonth(master::Type_Kmen_obj& e) {
  return payrolldata::IsInsuredInMonth(payrolldata::WageListReaderOf(e, Month), e.ItemValue("Y986"),
                                       static_cast<std::uint8_t>(e.ItemInteger("Y10d") & 0xFF),
                                       core::DayBefore(e.ItemDate("Y10abc", true)), core::MakePeriod(Month, Year)) ==
         1;
}

namespace {
namespace health_amounts {

using View = PZPTTableIndexFilter;
using Employee = master::Type_Kmen_obj;

// The premium is paid for the employee only in the categories that owe it.
bool Qualifies(Employee& e) { return View::QualifiesForPremium(e); }
std::int32_t Participation(Employee& e) { return e.ItemInteger("Y999b"); }

// Income outside the base, found in one of two ways. Codes 0 and 4 take the gross without its
// concurrent parts, plus "M_PrispStravne"; other codes add up the items marked "SocPo" 1. The
// amount in "Y980b" is added in both cases.
std::int64_t Unpaid(View& v, Employee& e) {
  const int m = v.Month;
  const std::int32_t participation = Participation(e);
  std::int64_t part = 0;
  if (participation == 0 || participation == 4) {
    part = Money(e, m, "M_HrubyPrijem") - Money(e, m, "M_NahradySoubeh") - Money(e, m, "M_OstPrijemSoubEH") -
           Money(e, m, "M_PrijemSoubeh") - Money(e, m, "M_OdmenaStatSoubeh") + Money(e, m, "M_PrispStravne");
    // The floor applies before "Y980b" is added: gross 5,000 against concurrent parts of 6,000
    // gives 0, and with 300 in "Y980b" the result is 300.
    if (part < 0) part = 0;
  } else {
    // Asked for here as well, so this branch does not rely on the caller having loaded the
    // definitions.
    v.EnsureWageItems(0);
    const auto add = [&](int n) {
      // An item without a definition adds nothing.
      payrolldata::Type_NazMPol_obj* d = v.EOLNazMPol ? v.EOLNazMPol->FindByNumber(n) : nullptr;
      if (d && d->ItemInteger("SocPo") == 1) part += payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0);
    };
    for (int n = 10; n <= 79; ++n) add(n);
    add(83);
    add(86);
    for (int n = 90; n <= 93; ++n) add(n);
  }
  return e.ItemInteger("Y980b") + part;
}

// The whole premium is rounded once and the employer's part is the difference from what was
// withheld, so the two printed parts add up to it. At a rate of 0.135 a base of 20,000 gives
// 2,700; with 900 withheld, 1,800 falls to the employer.
std::int64_t WholePremium(View& v, Employee& e) {
  return payrolldata::LevyRound(static_cast<long double>(Money(e, v.Month, "M_ZaklPojZdrav")) *
                                payrolldata::ProcZPCelkem(v.Year));
}

// The computed columns of an employee in whole crowns: the summed ones
// (kSummed) and the base.
constexpr auto kAmounts = platform::MakeComputedItems<std::int64_t (*)(View&, Employee&)>({
    {"_HrMzda", [](View& v, Employee& e) -> std::int64_t { return Money(e, v.Month, "M_HrubyPrijem"); }},
    {"_Auto",
     [](View& v, Employee& e) -> std::int64_t {
       const std::int32_t participation = Participation(e);
       // The amount in "Y980a" counts for every employee who owes the premium; the car item joins
       // it for participation codes 1 and 2 alone.
       return Qualifies(e) ? e.ItemInteger("Y980a") + (participation == 1 || participation == 2
                                                           ? Money(e, v.Month, "M_ZaklDanSluzAuTO")
                                                           : 0)
                           : 0;
     }},
    {"_ZpPp",
     [](View& v, Employee& e) -> std::int64_t { return Qualifies(e) ? Money(e, v.Month, "M_ZdanCastM87M89") : 0; }},
    {"_ZvysVZ",
     [](View& v, Employee& e) -> std::int64_t {
       const int m = v.Month;
       // Four separate additions to the base in one column. Unlike "_Auto" and "_ZpPp", it does
       // not ask whether the employee owes the premium.
       return Money(e, m, "M_ZvyseniZaklZP") + Money(e, m, "M_ZdanCastM94Benefity") +
              Money(e, m, "M_ZdanCastM98BenefZdr") + e.ItemInteger("Y975");
     }},
    {"_NezapPrij", [](View& v, Employee& e) { return Unpaid(v, e); }},
    {"_VymZaklMinMzd", [](View& v, Employee& e) -> std::int64_t { return Money(e, v.Month, "M_VymZaklMinMzd"); }},
    {"_VymerZakl", [](View& v, Employee& e) -> std::int64_t { return Money(e, v.Month, "M_ZaklPojZdrav"); }},
    {"_PojistPrac", [](View& v, Employee& e) -> std::int64_t { return Qualifies(e) ? Withheld(e, v.Month) : 0; }},
    {"_PojistOrg",
     [](View& v, Employee& e) -> std::int64_t { return Qualifies(e) ? WholePremium(v, e) - Withheld(e, v.Month) : 0; }},
    {"_PojistCelk", [](View& v, Employee& e) -> std::int64_t { return Qualifies(e) ? WholePremium(v, e) : 0; }},
});

}  // namespace health_amounts
}  // namespace

// Lets the range check use the same functions that fill the cells, so the checked and printed
// amounts cannot drift apart. A key missing from the table gives 0 without any error, so a
// misspelled one would go unchecked.
std::int64_t PZPTTableIndexFilter::AmountOf(master::Type_Kmen_obj& e, std::string_view key) {
  const auto* amount = health_amounts::kAmounts.Find(key);
  return amount ? amount->fn(*this, e) : 0;
}

const TRunningSums<kHealthBaseSums>::TAt& PZPTTableIndexFilter::SumsAt(int row, int list) {
  // The insurer's sums restart where Y65c changes; the company's run on.
  const int m = Month;
  return sums_.At(row, list, RowCount(list), [&](int r) {
    master::Type_Kmen_obj* k = EOLKmen->RecordAt(r, list);
    // The previous row is needed to see where the insurer changes; the first row has none and so
    // opens a group.
    master::Type_Kmen_obj* before = r > 0 ? EOLKmen->RecordAt(r - 1, list) : nullptr;
    TRunningSums<kHealthBaseSums>::TValues v{};
    if (k) {
      // Slots 0 and 1 hold 1 or 0 and thus count employees. Slots 2 and 3 both hold the base:
      // GetRowItemByKey reads slot 2 from the group sums for "_SumaPojVZ" and slot 3 from the
      // company totals for "_CelkemVZ".
      v[0] = InsuredInMonth(*k) ? 1 : 0;
      v[1] = Money(*k, m, "M_NahrNPVZakVysi") != 0 ? 1 : 0;
      v[2] = v[3] = static_cast<double>(Money(*k, m, "M_ZaklPojZdrav"));
    }
    // Compares neighbours only, so rows ordered 111, 205, 111 would form three groups and the last
    // would start from zero again. A missing record on either side also starts a group.
    return std::pair{v, !k || !before || k->ItemInteger("Y65c") != before->ItemInteger("Y65c")};
  });
}

namespace {
namespace health_items {

// One employee's row as the report's own items read it.
struct Row {
  // Holds references to the caller's `value` and `text`, so it is good for one call. The table
  // functions capture nothing and get all they need through it.
  PZPTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  int row;
  int list;
  double& value;
  std::string& text;

  bool whole(std::int64_t v) const {
    value = static_cast<double>(v);
    text = std::to_string(v);
    return true;
  }
  // Text cells set the number to 0, so no value from an earlier cell is left in the caller's
  // variable.
  bool word(std::string s) const {
    value = 0;
    text = std::move(s);
    return true;
  }
};

using Fn = bool (*)(const Row&);

}  // namespace health_items
}  // namespace

// Looks in the table of texts and sums first, then among the amounts. Keys without a leading
// underscore, keys in neither table and rows without a record are left to the base class.
bool PZPTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                           std::string& text) {
  using health_items::Row;
  static constexpr auto kItems = platform::MakeComputedItems<health_items::Fn>({
      {"_vnPocetPlatcuZP",
       [](const Row& r) { return r.whole(static_cast<std::int64_t>(r.view.SumsAt(r.row, r.list).group[0])); }},
      {"_vnPocetPlatcuNP",
       [](const Row& r) { return r.whole(static_cast<std::int64_t>(r.view.SumsAt(r.row, r.list).group[1])); }},
      {"_SumaPojVZ",
       [](const Row& r) { return r.whole(static_cast<std::int64_t>(r.view.SumsAt(r.row, r.list).group[2])); }},
      {"_CelkemVZ",
       [](const Row& r) { return r.whole(static_cast<std::int64_t>(r.view.SumsAt(r.row, r.list).total[3])); }},
      {"_DruhZam", [](const Row& r) { return r.word(std::to_string(r.e.ItemInteger("Y3f"))); }},
      {"_KatPoj",
       [](const Row& r) {
         const std::int32_t c = r.e.ItemInteger("Y65b");
         // Categories other than 1 to 3 are all printed as 4.
         return r.whole(c >= 1 && c <= 3 ? c : 4);
       }},
      {"_KDZam", [](const Row& r) { return r.word(DaysText(Days(r.e, r.view.Month, "KD_ZFPDskutecny"))); }},
      {"_Odprdny", [](const Row& r) { return r.word(DaysText(WorkingDays(r.e, r.view.Month, "pd_PocetOdprDnu"))); }},
      {"_KDny191",
       [](const Row& r) {
         // The ten kinds of absence are added unrounded and rounded once at the end, so half days
         // of different kinds can make up a whole one.
         double sum = 0;
         for (const char* k : {"KD_Materska", "KD_Nemoc", "KD_OCR", "KD_UrazNeprac", "KD_UrazPrac", "KD_Karantena",
                               "KD_Trest", "KD_MimoEvStav", "KD_Vojna", "KD_RodDovol"})
           sum += Days(r.e, r.view.Month, k);
         return r.word(DaysText(sum));
       }},
      {"_ZPStat",
       [](const Row& r) {
         const std::int32_t pension = r.e.ItemInteger("Y56c");
         // Needs the company setting, category 3 in "Y65b" and pension code 2 or 3 together.
         // Otherwise the cell stays empty and does not show a 0.
         if (r.view.StatePayerDeduction && r.e.ItemInteger("Y65b") == 3 && (pension == 2 || pension == 3))
           return r.whole(payrolldata::ZPStat(r.view.Year, r.view.Month));
         return r.word("");
       }},
      {"_ZkratkaZdr",
       [](const Row& r) {
         // Stays empty when the levy lists are not loaded or hold no recipient for the insurer's
         // code.
         std::string s;
         if (r.view.EOLOdvodZdrPoj)
           if (payrolldata::Type_OdvodZdrPoj_obj* o =
                   r.view.EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(r.e.ItemInteger("Y65c"))))
             s = o->InsurerShortName();
         return r.word(s);
       }},
      {"_RodneCis",
       [](const Row& r) {
         // A nonzero "Y2h" switches to the number kept in two parts, joined by a slash.
         if (r.e.ItemInteger("Y2h") != 0) return r.word(r.e.ItemText("Y2i") + "/" + r.e.ItemText("Y2j"));
         return r.word(r.e.ItemText("STR_RodneCis"));
       }},
  });
  key = key.substr(0, 50);
  // The row is tested against the list before the record is fetched, so the functions in both
  // tables can count on an existing employee.
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e || !key.starts_with('_')) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  const Row r{*this, *e, row, list, value, text};
  if (const auto* item = kItems.Find(key)) return item->fn(r);
  if (const auto* amount = health_amounts::kAmounts.Find(key)) return r.whole(amount->fn(*this, *e));
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

// Works through the rows on its own, without the running sums. The totals are kept in 64 bits and
// tested after each row, so the run stops at the first one that no longer fits 32 bits.
void PZPTTableIndexFilter::CheckTotalsFit(int list) {
  if (!EOLKmen) return;
  // One place more than kSummed: the last adds up "_VymerZakl", which is not in that list but is
  // summed by SumsAt.
  std::vector<std::int64_t> sum(std::size(kSummed) + 1, 0);
  const int count = RowCount(list);
  for (int r = 0; r < count; ++r) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(r, list);
    if (!e) continue;
    for (std::size_t i = 0; i <= std::size(kSummed); ++i) {
      sum[i] += AmountOf(*e, i < std::size(kSummed) ? kSummed[i] : "_VymerZakl");
      if (sum[i] < std::numeric_limits<std::int32_t>::min() || sum[i] > std::numeric_limits<std::int32_t>::max())
        throw core::RangeError("Součet přehledu zdravotního pojištění přesahuje rozsah celého čísla, sestavu nelze "
                               "vytvořit");
    }
  }
}

// Concurrent jobs are left out first, then other insurers. An employee who is insured and owes the
// premium is taken at once; the later tests catch those who still have something to show in the
// month.
bool HealthBaseEmployeeTest(PZPTTableIndexFilter& view, master::Type_Kmen_obj& e, int insurer) {
  if (e.ItemInteger("Y3j") != 0) return false;
  // An insurer of 0 or below means no restriction.
  if (insurer > 0 && e.ItemInteger("Y65c") != insurer) return false;
  if (PZPTTableIndexFilter::QualifiesForPremium(e) && view.InsuredInMonth(e)) return true;
  const std::int32_t kind = e.ItemInteger("Y3f");
  const int m = view.Month;
  // Kind 6 is decided by "Y971" alone; the wage items and days below are not looked at for it.
  if (kind == 6) {
    if (e.ItemInteger("Y971") != 0) return true;
  } else if (e.ItemInteger("Y1c") < 9 && e.VfPos() != -1) {
    // A single nonzero amount among these items is enough, even a negative one, since each is
    // tested separately and not as a sum.
    for (int n : {4, 98, 99, 104, 105, 106, 107, 111})
      if (payrolldata::WageListInteger(e, m, 1, n, {}, "MzlHo", 0) != 0) return true;
    if (WorkingDays(e, m, "pd_PocetOdprDnu") != 0) return true;
  }
  if (kind == 4) {
    const std::int32_t status = e.ItemInteger("Y10d");
    if (status < 20) return true;
    if (status == 20) {
      // With state 20 the employment must have ended in the report month. For a "Y10abc" of 1 June
      // the day before is 31 May, so the employee still belongs in the May report.
      const core::TYPDATUM before_end = core::DayBefore(e.ItemDate("Y10abc", true));
      return before_end.MES == m && before_end.ROK == view.Year;
    }
  }
  return false;
}

// The month and year must be set on the view before the job reads its cells. A column added here
// also needs a key that GetRowItemByKey can answer.
void PrepareHealthBaseJob(printtemplates::TExtKovraSes& job, PZPTTableIndexFilter& view) {
  job.BeginProgress("Přehled ZP", 80);
  for (const auto& [name, kind] :
       {std::pair{"Y1a", 0}, {"JmenoTituly", 1}, {"_RodneCis", 1}, {"_DruhZam", 0}, {"_KatPoj", 0}, {"_KDZam", 0},
        {"_Odprdny", 0}, {"_KDny191", 0}, {"_HrMzda", 0}, {"_Auto", 0}, {"_ZpPp", 0}, {"_ZvysVZ", 0},
        {"_NezapPrij", 0}, {"_VymZaklMinMzd", 0}, {"_VymerZakl", 0}, {"_SumaPojVZ", 0}, {"_CelkemVZ", 0},
        {"_PojistPrac", 0}, {"_PojistOrg", 0}, {"_PojistCelk", 0}, {"Y65c", 1}, {"_ZkratkaZdr", 1}, {"_ZPStat", 1},
        {"_vnPocetPlatcuZP", 0}, {"_vnPocetPlatcuNP", 0}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, "Přehled o vyměřovacích základech a pojistném na zdravotní pojištění zaměstnanců v měsíci " +
                          CompanyParameterText("VP001"));
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  // Depends on the same flag that allows "_ZPStat" to be filled, so the heading and the column
  // appear together.
  job.SetParameter(4, view.StatePayerDeduction ? "Odpočet" : "");
  job.PublishColumnNames();
}

void RunHealthBaseReport() {
  TRun& run = Run();
  // The job goes before the view it was created over, and both before the file check, so that an
  // early return leaves no old report in place.
  run.job.reset();
  run.view.reset();
  int insurer = -1;
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& company = params::CompanyParams();
  run.view = std::make_unique<PZPTTableIndexFilter>();
  PZPTTableIndexFilter& view = *run.view;
  view.StatePayerDeduction = company.ItemInteger("P004") > 2;
  const int line = ChooseSortOrder({"1 - Pojišťovna - Jméno", "2 - Pojišťovna - Útvar - Jméno",
                                    "3 - Pojišťovna - Útvar - Osobní číslo", "4 - Podle jména za vybranou pojišťovnu"});
  int sort = 0;
  switch (line) {
    case 1:
    case 4: sort = 18; break;
    case 2: sort = 23; break;
    case 3: sort = 17; break;
    // No choice from the menu does not cancel the report: the order comes from the company's
    // option, where 1 gives index 17, 2 gives 18 and anything else 0.
    default: {
      const int code = company.GetOptionTableCode(8);
      sort = code == 1 ? 17 : code == 2 ? 18 : 0;
    }
  }
  view.Month = company.GetMonth();
  view.Year = company.GetYear();
  // The levy lists are needed right away for the insurer choice below and later for the short
  // names in "_ZkratkaZdr".
  view.EnsureLevyLists(1);
  if (line == 4) {
    // Stays 0 if no insurer is picked, and the report then covers them all.
    insurer = 0;
    const std::vector<std::string> insurers =
        view.EOLOdvodZdrPoj ? view.EOLOdvodZdrPoj->InsurerPickList(true) : std::vector<std::string>{};
    const int chosen = ChooseSortOrder(insurers, "Vyberte zdr. pojišťovnu ... :");
    if (chosen >= 1 && chosen <= static_cast<int>(insurers.size())) {
      int code = 0;
      // The insurer's number is read from the first three characters of the chosen line, so the
      // lines must begin with it. Text that is not a number sets `code` and gives -1, which again
      // means every insurer.
      const std::int32_t n = core::ValInt(core::TrimSpaces(insurers[static_cast<std::size_t>(chosen - 1)].substr(0, 3)), code);
      insurer = code == 0 ? n : -1;
    }
  }
  // The test reads month, year and definitions through the captured view, so both fields are set
  // by now. The chosen insurer is copied into the lambda.
  view.NaplnData_Kmen_MzlPol([&view, insurer](master::Type_Kmen_obj& e) { return HealthBaseEmployeeTest(view, e, insurer); },
                             {}, view.Month, view.Month, 1, true, true, true, false);
  if (view.EOLKmen) view.EOLKmen->SortByIndex(sort, -1, true);
  view.EnsureWageItems(0);
  // Placed after the definitions are loaded, as "_NezapPrij" depends on them, and before the job
  // is created, so a sum that does not fit stops the run before printing.
  view.CheckTotalsFit(view.AktIndexOL);
  run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildHealthBaseLayout, view);
  PrepareHealthBaseJob(*run.job, view);
  (void)run.job->Execute(false);
}

void FreeHealthBaseReport() { Run().Free(); }

}  // namespace pel::reports::levybases
