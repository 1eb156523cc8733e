/*
 * Resolves the named columns of a payslip and sets up, runs and frees the print job that shows
 * them. PrepareVLbvstPayslipJob registers the column names and puts the view into phase 3.
 * GetRowItemByKey then answers a name for one employee row from the header items, Rules(), the
 * computed items and the holiday account, in that order, and leaves other names to the base class.
 * The run is kept in g_run between RunVLbvstPayslips and FreeVLbvstPayslips. The last functions
 * choose between this payslip and the one behind VL2TTableIndexFilter by a marker that is looked
 * up on each call.
 */
#include "reports/payslips/U_S_VLbvst.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/installation_switches.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/payslips/HolidayPayslipRun.h"
#include "reports/payslips/PayslipRun.h"
#include "reports/payslips/FormPayslip.h"
#include "reports/payslips/HolidayPayslip.h"

namespace pel::reports {

namespace {

// A column read as a figure of the payslip of HolidayPayslip or as wage-list
// items of the month (added, then taken away).
struct TColumnRule {
  // A nonzero number is passed to VL2Figure and the two lists are then ignored; 0 means the column
  // is the sum over plus and minus.
  int figure = 0;
  std::vector<std::string> plus;
  std::vector<std::string> minus;
};

// Built once, on the first call. std::less<> lets GetRowItemByKey search with a string_view
// without making a string. The match is exact, so a name here must equal the one given to
// AddColumn to the last character, including the space that ends "_SrazkovaDan ".
const std::map<std::string, TColumnRule, std::less<>>& Rules() {
  static const std::map<std::string, TColumnRule, std::less<>> rules = {
      {"_OdpracDny", {0, {"pd_PocetOdprDnu"}, {}}},
      {"_ZaklMzda", {19, {}, {}}},
      {"_KalDnyNemoci", {3, {}, {}}},
      {"_OdmenaStatutaru", {20, {}, {}}},
      {"_Prekazky", {4, {}, {}}},
      {"_NahradaPN", {21, {}, {}}},
      {"_NahradaPrekazky", {22, {}, {}}},
      {"_NahradaDovolena", {23, {}, {}}},
      {"_OdmenaProvize", {24, {}, {}}},
      {"_Odstupne", {0, {"M_Odstupne", "M_Odstupne_Ost"}, {}}},
      {"_Cafeterie", {0, {"M_Benefity"}, {}}},
      {"_PrevodCafeterie", {0, {"M_Benefity"}, {}}},
      {"_ZvysZaklDane", {0, {"M_ZvysZaklDan"}, {}}},
      {"_StrPausal", {0, {"M_PrispStravne"}, {}}},
      {"_PenzPojZam", {0, {"S_PenzPripoj", "S_DoplPenzSpor", "S_DIP"}, {}}},
      {"_PenzPojOrg", {0, {"M_PrispPPucet", "M_PrispDPS", "M_PrispPDP", "M_DIP"}, {}}},
      {"_ZivPojZam", {44, {}, {}}},
      {"_ZivPojOrg", {45, {}, {}}},
      {"_HrubaMzdaCelkem", {0, {"M_ZdanitPrijem"}, {"M_ZvysZaklDan"}}},
      {"_VymZaklSP", {0, {"M_ZaklPojSoc"}, {}}},
      {"_SocPojZam", {0, {"S_SocPoj"}, {}}},
      {"_SocPojOrg", {42, {}, {}}},
      {"_VymZaklZP", {0, {"M_ZaklPojZdrav"}, {}}},
      {"_ZdrPojZam", {0, {"S_ZdrPoj"}, {}}},
      {"_ZdrPojOrg", {43, {}, {}}},
      {"_ZaklOdvodDane", {13, {}, {}}},
      {"_DanVypoctena", {0, {"M_VypoctenaDan"}, {}}},
      {"_SlevaPoplatnika", {15, {}, {}}},
      {"_SlevaDeti", {37, {}, {}}},
      {"_ZalohaNaDan", {16, {}, {}}},
      {"_DanovyBonus", {38, {}, {}}},
      {"_SrazkovaDan ", {17, {}, {}}},
      {"_VratkaDane", {39, {}, {}}},
      {"_SrazkyStrav", {31, {}, {}}},
      {"_SrazkyPHM", {32, {}, {}}},
      {"_SrazkyTelefony", {33, {}, {}}},
      {"_SrazkyOstatni", {35, {}, {}}},
      {"_CistyPrijem", {0, {"M_CistyPrijem"}, {}}},
      {"_DoplatekNaUcet", {0, {"S_DoplatekNaUc"}, {}}},
  };
  return rules;
}

// One run for the whole program: RunVLbvstPayslips fills it and FreeVLbvstPayslips empties it.
THolidayPayslipRun g_run;

namespace bvst_items {

// Bundles what a computed column may need, so that the functions in the table share one signature.
// It holds references into the arguments of GetRowItemByKey and must not outlive that call.
struct Row {
  const BvstTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
  std::string& text;
  double& value;
};

// Sets the number and its printed form together. The result is always true, so a column function
// can return it directly as "this key is answered".
bool Real(std::string& text, double& value, int width, int decimals, double v) {
  value = v;
  text = core::FormatRealFixed(width, decimals, false, v);
  return true;
}

// The whole-number counterpart of Real: no padding and no decimals, and 0 is written as "0" rather
// than left blank.
bool Integer(Row& r, std::int32_t v) {
  r.value = v;
  r.text = std::to_string(v);
  return true;
}

// The columns the payslip computes itself, beyond the figures and sums of Rules().
constexpr auto kSVLbvstItems = platform::MakeComputedItems<bool (*)(Row&)>({
    // Secondary activity only for those whose concurrent remuneration is
    // not board remuneration.
    {"_VedlejsiCinnost",
     [](Row& r) {
       // Returning true without writing leaves the empty text and the 0 that GetRowItemByKey set
       // beforehand, so the column prints blank and the base class is not asked.
       if (r.e.ItemInteger("Y3j") != 0) return true;
       return Integer(r, VL2Figure(r.e, 46, r.view.Month, r.view.Year));
     }},
    {"_OdpracHod",
     [](Row& r) {
       // The item's name is first turned into its slot, number and list, which is the form
       // WageListValue reads by.
       const TPayslipItem hours = PayslipItemOf("h_HodCelkem");
       return Real(r.text, r.value, 7, 2,
                   payrolldata::WageListValue(r.e, r.view.Month, hours.slot, hours.number, {}, hours.list, 0));
     }},
    {"_FamilySickDays", [](Row& r) { return Real(r.text, r.value, 7, 1, r.e.ItemValue("Y51k")); }},
    // The holiday bonus columns stay empty.
    {"_DovBonusDenHvezda", [](Row&) { return true; }},
    {"_DovBonusovaHod", [](Row&) { return true; }},
    {"_DovBonusovaDen", [](Row&) { return true; }},
});

// Plays the part of Row for the holiday columns. It refers to an account that is a local of
// GetRowItemByKey, so it is valid just for that call.
struct HolidayRow {
  const TVL2Holiday& h;
  std::string& text;
  double& value;
};

// The holiday account's columns; the account is worked out once a key
// starts as one of them.
constexpr auto kHoliday = platform::MakeComputedItems<bool (*)(HolidayRow&)>({
    {"_DovNarokLetosHod", [](HolidayRow& r) { return Real(r.text, r.value, 7, 2, r.h.entitlement_hours); }},
    {"_DovNarokLoniHod", [](HolidayRow& r) { return Real(r.text, r.value, 7, 2, r.h.carried_hours); }},
    {"_DovCerpaniHod", [](HolidayRow& r) { return Real(r.text, r.value, 7, 2, r.h.taken_month_hours); }},
    {"_DovCerpaniDen", [](HolidayRow& r) { return Real(r.text, r.value, 7, 1, r.h.taken_month_days); }},
    {"_DCerpDenCelkHod", [](HolidayRow& r) { return Real(r.text, r.value, 7, 2, r.h.taken_year_hours); }},
    {"_DCerpDenCelkDen", [](HolidayRow& r) { return Real(r.text, r.value, 7, 1, r.h.taken_year_days); }},
    {"_DovZustatekHod", [](HolidayRow& r) { return Real(r.text, r.value, 7, 2, r.h.remaining_hours); }},
    {"_DovZustatekDen", [](HolidayRow& r) { return Real(r.text, r.value, 7, 1, r.h.remaining_days); }},
    {"_DovZustDenHvezda",
     [](HolidayRow& r) {
       // A mark instead of a number: any remaining days other than 0, negative ones included, give
       // "*". With exactly 0 the text stays empty; the value is left at 0 in both cases.
       if (r.h.remaining_days != 0) r.text = "*";
       return true;
     }},
});

}  // namespace bvst_items

}  // namespace

// Collects the keys from Rules(), so a new sum column is covered without a change here. Columns
// with a figure number add nothing, as their lists are empty. A key used by two columns comes back
// twice: "M_Benefity", for example, serves both "_Cafeterie" and "_PrevodCafeterie".
std::vector<std::string> VLbvstItemKeys() {
  std::vector<std::string> keys;
  for (const auto& [column, rule] : Rules()) {
    keys.insert(keys.end(), rule.plus.begin(), rule.plus.end());
    keys.insert(keys.end(), rule.minus.begin(), rule.minus.end());
  }
  return keys;
}

bool VLbvstRowFilter(master::Type_Kmen_obj& employee, int month) { return VL2RowFilter(employee, month); }

BvstTTableIndexFilter::BvstTTableIndexFilter() = default;
BvstTTableIndexFilter::~BvstTTableIndexFilter() = default;

bool BvstTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                            std::string& text) {
  // Tested before the phase and the row, so a restricted view blanks all but the identification
  // keys in whatever phase it is. Returning true marks the key as answered and keeps the base
  // class from supplying the real value.
  if (Restricted && !PayslipIdentificationKey(key)) {
    text.clear();
    value = 0;
    return true;
  }
  // Phase starts at 1 and PrepareVLbvstPayslipJob sets it to 3. In other phases the base class
  // answers and the columns below are not reached.
  if (Phase != 3) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  // The list pointer and the row range are checked before RecordAt. A missing list, a row outside
  // the range or a null record all end in the base class call.
  master::Type_Kmen_obj* e = EOLKmen && row >= 0 && row < RowCount(list) ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  if (PayslipHeaderItem(*this, *e, key, Month, Year, value, text)) return true;
  bvst_items::Row r{*this, *e, text, value};
  // Takes one of the two ways of TColumnRule. For "_HrubaMzdaCelkem" the figure is 0, so with
  // M_ZdanitPrijem 30000 and M_ZvysZaklDan 2000 the column shows 28000; "_ZaklMzda" has figure 19
  // and goes to VL2Figure.
  if (auto rule = Rules().find(key); rule != Rules().end()) {
    const TColumnRule& c = rule->second;
    return bvst_items::Integer(
        r, c.figure != 0 ? VL2Figure(*e, c.figure, Month, Year) : PayslipItemSum(*e, Month, c.plus, c.minus));
  }
  if (const auto* item = bvst_items::kSVLbvstItems.Find(key)) return item->fn(r);
  // The account is worked out anew for each such key, hence the test on the prefix first. The
  // "_DovBonus" columns share the prefix but were already answered from kSVLbvstItems. A key with
  // the prefix that kHoliday does not know goes on to the base class.
  if (key.starts_with("_Dov") || key.starts_with("_DCerp")) {
    const TVL2Holiday h = VL2HolidayAccount(*e, Month, true);
    bvst_items::HolidayRow holiday{h, text, value};
    if (const auto* item = bvst_items::kHoliday.Find(key)) return item->fn(holiday);
  }
  return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
}

void PrepareVLbvstPayslipJob(printtemplates::TExtKovraSes& job) {
  // Without phase 3 the view would pass the columns registered below to its base class. A filter
  // of another class is left as it is.
  if (auto* view = dynamic_cast<BvstTTableIndexFilter*>(job.GetFilter())) view->Phase = 3;
  job.BeginProgress("Výplatní listky", 400);
  // A name added here needs an answer in PayslipHeaderItem, Rules(), kSVLbvstItems, kHoliday or
  // the base class, spelled the same way.
  for (const auto& [name, kind] :
       {std::pair{"_Jmeno", 1},         {"_Obdobi", 1},           {"_OsCis", 0},           {"_Pobocka", 1},
        {"_MzdovyVymer", 1},            {"_ZkratkaZdr", 1},       {"_Ucet", 1},            {"_PrumNahr", 0},
        {"_OdpracHod", 0},              {"_OdpracDny", 0},        {"_ZaklMzda", 3},        {"_KalDnyNemoci", 0},
        {"_OdmenaStatutaru", 3},        {"_Prekazky", 0},         {"_NahradaPN", 3},       {"_DovNarokLetosHod", 0},
        {"_NahradaPrekazky", 3},        {"_DovNarokLoniHod", 0},  {"_NahradaDovolena", 3}, {"_DovBonusDenHvezda", 1},
        {"_DovBonusovaHod", 0},         {"_DovBonusovaDen", 0},   {"_OdmenaProvize", 3},   {"_DovCerpaniHod", 0},
        {"_DovCerpaniDen", 0},          {"_Odstupne", 3},         {"_DCerpDenCelkHod", 0}, {"_DCerpDenCelkDen", 0},
        {"_Cafeterie", 3},              {"_DovZustDenHvezda", 1}, {"_DovZustatekHod", 0},  {"_DovZustatekDen", 0},
        {"_ZvysZaklDane", 3},           {"_FamilySickDays", 0},   {"_VedlejsiCinnost", 3}, {"_StrPausal", 3},
        {"_PenzPojZam", 3},             {"_PenzPojOrg", 3},       {"_ZivPojZam", 3},       {"_ZivPojOrg", 3},
        {"_HrubaMzdaCelkem", 3},        {"_VymZaklSP", 3},        {"_SocPojZam", 3},       {"_SocPojOrg", 3},
        {"_VymZaklZP", 3},              {"_ZdrPojZam", 3},        {"_ZdrPojOrg", 3},       {"_ZaklOdvodDane", 3},
        {"_SrazkyStrav", 3},            {"_DanVypoctena", 3},     {"_SrazkyPHM", 3},       {"_SlevaPoplatnika", 3},
        {"_SlevaDeti", 3},              {"_SrazkyTelefony", 3},   {"_ZalohaNaDan", 3},     {"_DanovyBonus", 3},
        {"_SrazkovaDan ", 3},           {"_VratkaDane", 3},       {"_SrazkyOstatni", 3},   {"_CistyPrijem", 3},
        {"_DoplatekNaUcet", 3},         {"_PrevodCafeterie", 3}})
    job.AddColumn(name, kind);
  job.ProgressInitialized();
  job.BuildLayout();
  SetHolidayPayslipNotices(job, "");
  job.PublishColumnNames();
}

// Hands the shared run the three steps particular to this payslip: which employees to take, how
// the page is laid out and how the job is prepared.
bool RunVLbvstPayslips(BvstTTableIndexFilter* handed, int mode) {
  return g_run.Run(handed, mode, VLbvstRowFilter, BuildVLbvstPayslipLayout, PrepareVLbvstPayslipJob);
}

void FreeVLbvstPayslips() { g_run.Free(); }

bool HolidayPayslipIsOld() { return params::MarkerOldVLbvstExists(); }

// The class made here must fit the payslip that RunHolidayPayslips later picks. Both ask for the
// marker separately, so if it appears or goes in between, the run gets a view of the other class
// and returns false.
std::unique_ptr<tableview::TExtTableIndexFilter> NewHolidayPayslipView() {
  if (HolidayPayslipIsOld()) return std::make_unique<VL2TTableIndexFilter>();
  return std::make_unique<BvstTTableIndexFilter>();
}

// A null view is passed on as null. The cast also gives null for a view of the other class, so the
// two cases are told apart by testing view itself; the second returns false before anything is
// started.
bool RunHolidayPayslips(tableview::TExtTableIndexFilter* view, int mode) {
  if (HolidayPayslipIsOld()) {
    auto* own = dynamic_cast<VL2TTableIndexFilter*>(view);
    return (view == nullptr || own != nullptr) && RunVL2Payslips(own, mode);
  }
  auto* own = dynamic_cast<BvstTTableIndexFilter*>(view);
  return (view == nullptr || own != nullptr) && RunVLbvstPayslips(own, mode);
}

// Frees both without asking for the marker, so a run is released even if the marker has changed
// since it was started.
void FreeHolidayPayslips() {
  FreeVL2Payslips();
  FreeVLbvstPayslips();
}

}  // namespace pel::reports
