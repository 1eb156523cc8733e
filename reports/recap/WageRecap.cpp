/*
 * Builds the payroll recapitulation and the quarterly liability insurance report, which share one
 * view class and one run holder. For the recapitulation, RunPaymentRecap picks months and
 * employees, RecapMonthValuesOf turns one employee's month into numbered items, PrepareSums
 * accumulates these by department and company, and GetRowItemByKey hands them to the print job by
 * column key. For the insurance report, ComputeLiabilityInsurance sums three monthly bases and
 * derives the premium. The choices of a run are also kept in PaymentRecapState, which has to be
 * filled before the layout is built. Employees must be sorted by department before the sums are
 * prepared.
 */
#include "reports/recap/WageRecap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <unordered_map>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "payrolldata/accounting/liability_insurance_bases.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

namespace kmen = master::kmen;

// Position is the item number: item n is entry n - 1, and the same n indexes the figures set in
// RecapMonthValuesOf. Inserting or moving an entry therefore shifts the captions against the
// figures, and also against the item numbers written out in IsRecapItemPrinted, kLevyItem and
// kFirstBase.
constexpr TRecapItem kSRVLItems[kRecapItemCount] = {
    {"_ZaklMzdaUkol", "Základní mzda: úkolová"},
    {"_ZaklMzdaCas", "               časová"},
    {"_ZaklMzdaMes", "               měsíční"},
    {"_ZaklMzdaOst", "               ostatní"},
    {"_ZaklMzdaPrescas", "               přesčasová práce"},
    {"_ZmenaOsobOhod", "Změna osobního ohodnocení"},
    {"_OsobOhod", "Osobní ohodnocení"},
    {"_PriplSvatek", "Příplatky: svátek"},
    {"_PriplPrescas", "           přesčas"},
    {"_PriplPracRezimy", "           pracovní režimy"},
    {"_PriplNocni", "           noční"},
    {"_PriplNajemne", "           nájemné"},
    {"_PriplSluzAuto", "           služební auto"},
    {"_PriplOstatni", "           ostatní"},
    {"_DoplMinMzdy", "Doplatek do minimální mzdy, do zaručené mzdy"},
    {"_OdmenaPohotovost", "Odměna za pohotovost"},
    {"_PremZNakladu", "Prémie a odměny: z nákladu"},
    {"_PremMesTHP", "                 měsíční THP"},
    {"_PremCtvrtletni", "                 čtvrtletní"},
    {"_PremRemunerace", "                 remunerace"},
    {"_PremOdmSpolClDr", "                 odměna společníků a členů družstev"},
    {"_PremZeZisku", "                 ostatní odměny"},
    {"_PremFondReditele", "                 fond ředitele"},
    {"_OdmClStatOrgPovinne", "Odměny členů statutárních orgánů - povinné členství"},
    {"_PodilyHospVysl", "Podíly na hospodářských výsledcích"},
    {"_NahrMzPrekazky", "Náhrady mezd: překážky"},
    {"_NahrMzSvatek", "              svátek"},
    {"_NahrMzRefundace", "              refundace"},
    {"_NahrMzDovolena", "              dovolená"},
    {"_NahrMzOstatni", "              náhrady při PN nad zákonnou výši"},
    {"_NahrMzDlePar54ZP", "              ostatní"},
    {"_Naturalie", "              dle §54 ZP"},
    {"_DohodyMimoPP", "Naturálie"},
    {"_DohodyPracCinnost", "Dohody o práci mimo pracovní poměr"},
    {"_DohodyProvedPrace", "Dohody o pracovní činnosti"},
    {"_NahrPNnadZakVysi", "Dohody o provedení práce"},
    {"_PodilySpolecniku", "Podíly na zisku společníků"},
    {"_OdmenyStatOrg", "Odměny členů statutárních orgánů"},
    {"_TantiemyStatOrg", "Tantiémy členů statutárních orgánů"},
    {"_Odstupne", "Odstupné, konkureční doložka"},
    {"_JubileaVernostOdmVyroci", "Odměny k výročí (i bývalých zaměstnanců)"},
    {"_PrijmyOON", "Ostatní příjmy"},
    {"_PrijmyMimoMz", "Ostatní příjmy mimo mzdové prostředky"},
    {"_PronajemPracSily", "Mezinárodní pronájem pracovní síly"},
    {"_UrazNemocPovolani", "Ztráta na výdělku - úraz, nemoc z povolání"},
    {"_NahradySluzVydaju", "Náhrady služebních výdajů daněné"},
    {"_ZdanitelnyPrijem", "Zdanitelný příjem *********************************"},
    {"_UrazoveOdskodneni", "Úrazové odškodnění"},
    {"__NahradyTHP", "Náhrady služebních výdajů: THP"},
    {"_NahradyStravne", "                           stravné"},
    {"_OdmenaUcnu", "                           nářadí"},
    {"_NahradyNaradi", "                           ošatné a stravné NVS"},
    {"_NahradyOsatne", "Náhrady služebních výdajů nezdaněné"},
    {"_NahradyNezdanene", "Náhrady při PN v zákonné výši"},
    {"_PrispStravne", "Příspěvek na stravné"},
    {"_HrubyPrijem", "Odměna učňů"},
    {"_NahradaPriNP", "Hrubý příjem **************************************"},
    {"_PojistneSoc", "Pojistné sociální"},
    {"_PojistneZdr", "Pojistné zdravotní"},
    {"_ZalohaDanZPrijmu", "Sražená záloha na daň po slevě"},
    {"_DanovyBonus", "Daňový bonus vyplacený"},
    {"_DanZvlastniSazbou", "Daň zvláštní sazbou"},
    {"_SrazkyZakonne", "Srážky: zákonné"},
    {"_SrazkyZmocneni", "        zmocnění k úhradám/půjčky"},
    {"_SrazkyPojistkyPujcky", "        pojistky - půjčky"},
    {"_SrazkyPujckyFKSP", "        půjčky z FKSP"},
    {"_SrazkySporeni", "        spoření"},
    {"_SrazkyNajmyCizi", "        nájmy cizí"},
    {"_SrazkyNamyVlastni", "        nájly vlastní"},
    {"_SrazkyObstavky", "        obstávky"},
    {"_SrazkyOprNaradi", "        opravy nářadí"},
    {"_PenzijniPripoj", "        penzijní připojištění"},
    {"_DoplnPenzijniSpor", "        doplňkové penzijní spoření"},
    {"_ZivotniPoj", "        životní pojištění"},
    {"_SrazkyOstatni", "        srážky ostatní"},
    {"_SrazkyPrispOdbory", "        příspěvky odborům"},
    {"_PreplatekRocZuct", "Přeplatek daně z ročního zúčtování"},
    {"_PrepNedopDanBonus", "Přeplatky/nedoplatky daň. bonusu z ročního zúčtování"},
    {"_Zaloha", "Záloha"},
    {"_ZalohaMimoradna", "Záloha mimořádná"},
    {"_PreplatekMzdy", "Přeplatek mzdy"},
    {"_DoplatekMzdy", "Doplatek mzdy *************************************"},
    {"_DoplPokladnou", "        z toho: pokladnou"},
    {"_DoplPostou", "                poštou"},
    {"_DoplNaUcet", "                doplatek na účet"},
    {"_DoplPronajemPracSily", "                mezinárodní pronájem prac. síly"},
    {"_UhrnVZSPOrgBezny", "VZ pro odvod soc. poj. org. běžní zaměstnanci"},
    {"_UhrnVZSPOrgZachranari", "VZ pro odvod soc. poj. org. hasiči/záchranáři"},
    {"_UhrnVZSPOrgRizikZam", "VZ pro odvod soc. poj. org. rizikové zaměstnání"},
    {"_UhrnVZSPOrgSeSlevou", "VZ pro odvod soc. poj. org. běžní zam. se slevou"},
    {"_UhrnVZSPOrgZachranariSeSlevou", "VZ pro odvod soc. poj. org. hasiči/záchr. se slevou"},
    {"_UhrnVZSPOrgRizikZamSeSlevou", "VZ pro odvod soc. poj. org. rizikové zam. se slevou"},
    {"_OdvOrgNemADuch", "Odvody organizace - pojištění nemocenské a důchodové"},
    {"_OdvOrgZdr", "                  - pojištění zdravotní"},
    {"_ZvysZaklDane", "Zvýšení základu daně"},
    {"_ZvysZaklPoj", "Zvýšení základu pojistného"},
    {"_UhrnPrispPP", "Úhrn příspěvků zaměstnavatele: Penzijní připojištění"},
    {"_UhrnPrispZP", "                               Životní pojištění"},
    {"_UhrnPrispDPS", "                               Doplňkové penzijní spoř."},
    {"_DIP", "                               Dlouhodobý invest. prod."},
    {"_UhrnPrispOstPP", "                               Penzijní pojištění"},
    {"_PrispojDP", "                               Přisp. poj. dl. péče"},
    {"_Benefity", "Benefity"},
    {"_BenefityZdr", "Benefity zdravotní"},
};

// Summed into item 38 when the activity is 4. M_OdmenyStatOrg and M_TantiemyStatOrg are left out
// on purpose of the sum: the first is added beside this list in the same item and the second has
// item 39, so putting either here would count it twice.
constexpr const char* kListA[] = {
    "M_MesMzd", "M_CasMzd", "M_UkolMzd", "M_PodilMzd", "M_StalaMzda", "M_ZaklMzdPresc", "M_ZaklMzdOstat", "M_MOsOhod", "M_OdmenaUcnu", "M_DoplMinMzda", "M_PripSvatek", "M_PripPresc", "M_PripSobNed", "M_PripPreferen", "M_PripProstredi", "M_PripVedeni", "M_PripRezimy", "M_PripValor", "M_PripNoc", "M_DoplTarifPrum", "M_Prem_Nakl", "M_Premie1", "M_Premie2", "M_Premie3", "M_Premie4", "M_Premie5", "M_Premie6", "M_Premie7", "M_Premie8", "M_OdmPohotovost", "M_Podily1", "M_Podily2", "M_Odmena1", "M_Odmena2", "M_Odmena3", "M_Odmena4", "M_Odmena6", "M_NahrPriVyluce", "M_NahrDovolena", "M_NahrPrekPrac", "M_NahrStudium", "M_NahrPrekOrg", "M_NahrSvatek", "M_NahrNevybrDov", "M_Naturalie1", "M_Naturalie2", "M_OdmZN", "M_Volit63", "M_Volit64", "M_Dividendy", "M_Odstupne", "M_Odstupne_Ost", "M_Volit69", "M_VernostOdm", "M_Stipendia", "M_NahrSickDays", "M_NahrFreeDays", "M_KonkurencniDol", "M_Volit90", "M_NahrRefund"};
// Taxable income.
constexpr const char* kListB[] = {
    "M_MesMzd", "M_CasMzd", "M_UkolMzd", "M_PodilMzd", "M_StalaMzda", "M_ZaklMzdPresc", "M_ZaklMzdOstat", "M_MOsOhod", "M_DoplMinMzda", "M_PripSvatek", "M_PripPresc", "M_PripSobNed", "M_PripPreferen", "M_PripProstredi", "M_PripVedeni", "M_PripRezimy", "M_PripValor", "M_PripNoc", "M_DoplTarifPrum", "M_Prem_Nakl", "M_Premie1", "M_Premie2", "M_Premie3", "M_Premie4", "M_Premie5", "M_Premie6", "M_Premie7", "M_Premie8", "M_OdmJPodnikat", "M_OdmPohotovost", "M_Podily1", "M_Podily2", "M_Odmena1", "M_Odmena2", "M_Odmena3", "M_Odmena4", "M_TantiemyStatOrg", "M_Odmena6", "M_OdmStatOrg", "M_NahrPriVyluce", "M_NahrNPNadZakVysi", "M_NahrDovolena", "M_NahrPrekPrac", "M_NahrStudium", "M_NahrPrekOrg", "M_NahrSvatek", "M_NahrNevybrDov", "M_Naturalie1", "M_Naturalie2", "M_OdmDohCinn", "M_OdmDohPrace", "M_OdmZN", "M_Volit63", "M_Volit64", "M_Dividendy", "M_OdmenyStatOrg", "M_Odstupne", "M_Odstupne_Ost", "M_Volit69", "M_VernostOdm", "M_Stipendia", "M_SluzVydDan", "M_NahrZtrataVyd", "M_PronajemZamest", "M_StatniPrisp", "M_NahrSickDays", "M_NahrFreeDays", "M_KonkurencniDol", "M_Volit90", "M_NahrRefund"};
// Gross income.
constexpr const char* kListC[] = {
    "M_MesMzd", "M_CasMzd", "M_UkolMzd", "M_PodilMzd", "M_StalaMzda", "M_ZaklMzdPresc", "M_ZaklMzdOstat", "M_MOsOhod", "M_OdmenaUcnu", "M_DoplMinMzda", "M_PripSvatek", "M_PripPresc", "M_PripSobNed", "M_PripPreferen", "M_PripProstredi", "M_PripVedeni", "M_PripRezimy", "M_PripValor", "M_PripNoc", "M_DoplTarifPrum", "M_Prem_Nakl", "M_Premie1", "M_Premie2", "M_Premie3", "M_Premie4", "M_Premie5", "M_Premie6", "M_Premie7", "M_Premie8", "M_OdmJPodnikat", "M_OdmPohotovost", "M_Podily1", "M_Podily2", "M_Odmena1", "M_Odmena2", "M_Odmena3", "M_Odmena4", "M_TantiemyStatOrg", "M_Odmena6", "M_OdmStatOrg", "M_NahrPriVyluce", "M_NahrNPNadZakVysi", "M_NahrDovolena", "M_NahrPrekPrac", "M_NahrStudium", "M_NahrPrekOrg", "M_NahrSvatek", "M_NahrNevybrDov", "M_Naturalie1", "M_Naturalie2", "M_OdmDohCinn", "M_OdmDohPrace", "M_OdmZN", "M_Volit63", "M_Volit64", "M_Dividendy", "M_OdmenyStatOrg", "M_Odstupne", "M_Odstupne_Ost", "M_Volit69", "M_VernostOdm", "M_NahrSluzVyl1", "M_NahrSluzVyl2", "M_NahrSluzVyl3", "M_Stipendia", "M_SluzVydDan", "M_NahrZtrataVyd", "M_NahrSkody", "M_PronajemZamest", "M_StatniPrisp", "M_NahrSickDays", "M_NahrFreeDays", "M_KonkurencniDol", "M_PrispStravne", "M_NahrNPVZakVysi", "M_Volit90", "M_VedlCin_FV", "M_VedlCin_Pod", "M_NahrRefund"};
// The other deductions.
constexpr const char* kListD70[] = {
    "S_Srz10", "S_Srz12", "S_Srz13", "S_Srz14", "S_Telefon", "S_PreplatMzdy", "S_Srz30", "S_Srz33", "S_Srz34", "S_Srz35", "S_Srz36", "S_Srz37", "S_Srz38", "S_Srz39", "S_Srz40", "S_Srz41", "S_Srz42", "S_Srz43", "S_Srz44", "S_Srz45", "S_Srz46", "S_Srz47", "S_ZalInsNakl", "S_Srz60", "S_Srz61", "S_Srz62", "S_Srz63", "S_Srz64", "S_Srz65", "S_Srz66", "S_Srz67", "S_Srz68", "S_Srz69", "S_Srz70", "S_Srz71", "S_Srz72", "S_Srz73", "S_Srz76", "S_Srz77", "S_Srz78", "S_Srz79", "S_Srz80", "S_Srz81", "S_Srz82", "S_Srz83", "S_Srz84", "S_Srz85", "S_Srz86", "S_Srz87", "S_Srz88", "S_Srz89", "S_Srz90"};
// Used for item 75 in the variants other than 70. It contains S_Srz9, S_Srz31 and S_Srz32, whose
// own lines (68, 69 and 71) are printed in variant 70 alone; there the shorter list leaves them
// out so that they don't appear twice.
constexpr const char* kListD[] = {
    "S_Srz9", "S_Srz10", "S_Srz12", "S_Srz13", "S_Srz14", "S_Telefon", "S_PreplatMzdy", "S_Srz30", "S_Srz31", "S_Srz32", "S_Srz33", "S_Srz34", "S_Srz35", "S_Srz36", "S_Srz37", "S_Srz38", "S_Srz39", "S_Srz40", "S_Srz41", "S_Srz42", "S_Srz43", "S_Srz44", "S_Srz45", "S_Srz47", "S_ZalInsNakl", "S_Srz60", "S_Srz61", "S_Srz62", "S_Srz63", "S_Srz64", "S_Srz65", "S_Srz66", "S_Srz67", "S_Srz68", "S_Srz69", "S_Srz70", "S_Srz71", "S_Srz72", "S_Srz73", "S_Srz76", "S_Srz77", "S_Srz78", "S_Srz79", "S_Srz80", "S_Srz81", "S_Srz82", "S_Srz83", "S_Srz84", "S_Srz85", "S_Srz86", "S_Srz87", "S_Srz88", "S_Srz89", "S_Srz90"};

// ---- reading one month of a wage sheet ---------------------------------------------

struct TNameHash {
  using is_transparent = void;
  // Together with is_transparent and std::equal_to<> this lets the cache be searched by
  // string_view, without building a std::string for each lookup.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// The slot and item number of a wage-sheet name ("M_" amounts, "S_"
// deductions, "KD_" calendar days). A name the tables do not know is a
// fault of this unit, said at once rather than summed as 0.
std::pair<int, int> SlotAndNumber(std::string_view name) {
  // Lives as long as the process, as the number of a name does not depend on the employee or the
  // month. Unknown names are not stored, so each use of one throws again.
  static std::unordered_map<std::string, std::pair<int, int>, TNameHash, std::equal_to<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::pair<int, int> r{0, 0};
  // The prefix decides both the slot and the table that is searched. A name with another prefix
  // keeps the pair 0, 0 and ends in the same error as a name its table does not know.
  if (name.starts_with("M_")) r = {1, payrolldata::WageItemNumberOfAlias(name)};
  else if (name.starts_with("S_")) r = {2, payrolldata::DeductionVariableIndex(name)};
  else if (name.starts_with("KD_")) r = {3, payrolldata::CalendarDayItemIndex(name)};
  if (r.second <= 0) throw core::RangeError("Rekapitulace výplat: neznámá položka mzdového listu " + std::string(name));
  cache.emplace(std::string(name), r);
  return r;
}

// Narrows a 64-bit sum to the 32 bits of the report and throws when it does not fit. The text in
// what names the item or total in the message, so that the figure can be traced.
std::int32_t Checked32(std::int64_t v, const char* what) {
  // A wrapped sum would print a plausible wrong figure in the recapitulation.
  if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min())
    throw core::RangeError(std::string("Rekapitulace výplat: ") + what + " přesahuje rozsah sestavy (" +
                           std::to_string(v) + ").");
  return static_cast<std::int32_t>(v);
}

// One employee's month, each item read once however many items name it.
class TSheet {
 public:
  // Keeps a reference to the employee, so the sheet must not outlive the record. A sheet serves
  // one month; the callers make a new one for each month rather than resetting the cache.
  TSheet(master::Type_Kmen_obj& e, int month) : e_(e), month_(month) {}

  // Names are the unit's own literals: each is resolved once, by its address.
  std::int32_t Get(const char* name) {
    // The map keeps the pointer and not the text. Pass only literals or other strings that live to
    // the end of the program: a buffer reused for another name would return the slot and number of
    // the earlier one.
    static std::unordered_map<const char*, std::pair<int, int>> resolved;
    auto it = resolved.find(name);
    if (it == resolved.end()) it = resolved.emplace(name, SlotAndNumber(name)).first;
    return Item(it->second.first, it->second.second);
  }
  // Takes the slot and number directly, which items 97 to 104 use for wage items read by number,
  // such as Item(1, 89). The number has to lie in 0 to 180, the size of the arrays; it is not
  // checked here.
  std::int32_t Item(int slot, int n) {
    auto& known = known_[static_cast<std::size_t>(slot)];
    auto& value = values_[static_cast<std::size_t>(slot)];
    const auto i = static_cast<std::size_t>(n);
    // A separate flag is needed because 0 is an ordinary value: testing the value itself would
    // read an empty item again each time it is named.
    if (!known[i]) {
      value[i] = payrolldata::WageListInteger(e_, month_, slot, n, {}, slot == 3 ? "MzlKD" : "MzlHo", 0);
      known[i] = true;
    }
    return value[i];
  }
  // Reads the value as a double and bypasses the integer cache. Item 94 uses it for the health
  // insurance base, so that rounding happens once, after the multiplication by the rate.
  double Real(const char* name) {
    const auto [slot, n] = SlotAndNumber(name);
    return payrolldata::WageListValue(e_, month_, slot, n, {}, slot == 3 ? "MzlKD" : "MzlHo", 0);
  }
  template <std::size_t N>
  std::int64_t Sum(const char* const (&names)[N]) {
    // Added in 64 bits, since several 32-bit amounts may exceed 32 bits together. The range is
    // checked later, when the finished item is stored.
    std::int64_t s = 0;
    for (const char* n : names) s += Get(n);
    return s;
  }
  std::int64_t Sum(std::initializer_list<const char*> names) {
    std::int64_t s = 0;
    for (const char* n : names) s += Get(n);
    return s;
  }

 private:
  // A reference, not a copy: what is cached below is a snapshot taken at the first read, and a
  // later change to the record is not seen by this sheet.
  master::Type_Kmen_obj& e_;
  int month_;
  // First index is the slot (1 amounts, 2 deductions, 3 calendar days), so position 0 stays
  // unused. The second is the item number, up to 180. A higher number needs both this array and
  // known_ enlarged.
  std::array<std::array<std::int32_t, 181>, 4> values_{};
  std::array<std::array<bool, 181>, 4> known_{};
};

}  // namespace

// Item numbers start at 1. A number outside the table throws, unlike in IsRecapItemPrinted, which
// answers false for it.
const TRecapItem& RecapItem(int item) {
  if (item < 1 || item > kRecapItemCount) throw core::RangeError("Položka rekapitulace mimo rozsah: " + std::to_string(item));
  return kSRVLItems[item - 1];
}

bool IsRecapItemPrinted(int item, int variant) {
  if (item < 1 || item > kRecapItemCount) return false;
  // These six are still calculated for each month, because PrepareSums collects them as the bases
  // of item 93.
  if (item >= 87 && item <= 92) return false;  // they only feed the employer's levy
  if (item == 32) return false;
  // Decided before the test for variant 70, so item 6 is hidden there too.
  if (item == 6) return variant == 53;
  // Some items are totals of others, and a variant prints either the total or its parts. With 300
  // in item 35 and 200 in item 36, variant 70 prints 500 in item 34, while the others print 300
  // and 200. For travel costs it is the other way round: variant 70 prints 49 to 52 and the others
  // their sum, item 53.
  if (variant == 70) return item != 35 && item != 36 && item != 53;
  // The items hidden here are contained in a printed one: 12 and 13 in 14, 18 to 20 in 17, 23 in
  // 22. Changing this list means changing the matching sums in RecapMonthValuesOf, or an amount is
  // printed twice or not at all.
  switch (item) {
    case 12: case 13: case 18: case 19: case 20: case 23: case 34: case 49: case 50: case 51: case 52:
    case 68: case 69: case 70: case 71: return false;
    default: return true;
  }
}

// Columns count from 1; a column outside 1 to 4 gets an empty heading rather than an error.
const char* RecapColumnHeading(int column) {
  static constexpr const char* kHeadings[] = {"DPP", "DPČ", "OSTATNÍ", "CELKEM"};
  return column >= 1 && column <= kRecapColumnCount ? kHeadings[column - 1] : "";
}

// The one place that forms column names. Item 1, column 4 gives "_ZaklMzdaUkol#4" for the
// department and "S__ZaklMzdaUkol#4" for the company. PrepareSums registers its keys and the job
// its columns through this function, so that both sides agree.
std::string RecapColumnName(int item, int column, bool company) {
  return std::string(company ? "S_" : "") + RecapItem(item).stem + "#" + std::to_string(column);
}

// Returns 1 to 3, matching the first three headings. Column 4, the total, is never returned;
// PrepareSums adds every amount to it as well.
int RecapActivityColumn(std::int32_t activity) {
  if (activity == 2 || activity == 22) return 1;
  if (activity == 1) return 2;
  return 3;
}

// Fills the items of one employee and month and the column they belong to. Item 93 is not set: the
// employer's social levy is worked out later from the summed bases in 87 to 92. Amounts moved
// between items by variant have to be moved on both sides, or the printed lines no longer add up.
void RecapMonthValuesOf(master::Type_Kmen_obj& e, int month, int variant, int year, TRecapMonthValues& out) {
  // The caller reuses one object for all months. Items 87 to 92 and 94 are set under conditions,
  // so without this reset they would keep the values of the month before.
  out = {};
  TSheet s(e, month);
  const std::int32_t activity = s.Get("KD_DruhCinnosti");
  out.column = RecapActivityColumn(activity);
  const bool board = activity == 4;  // members of a statutory body get no supplements nor compensations
  // Stores through the range check, with the item's caption in the error message. Index 0 of the
  // array is not used.
  const auto set = [&](int i, std::int64_t v) { out.item[static_cast<std::size_t>(i)] = Checked32(v, RecapItem(i).caption); };
  // Puts 0 for activity 4. The amounts are not lost, as kListA brings them into item 38 for such a
  // person.
  const auto unless_board = [&](int i, std::int64_t v) { set(i, board ? 0 : v); };

  set(1, s.Get("M_UkolMzd"));
  set(2, s.Get("M_CasMzd"));
  set(3, s.Get("M_MesMzd"));
  set(4, s.Sum({"M_PodilMzd", "M_StalaMzda"}) + (variant == 51 ? 0 : s.Get("M_ZaklMzdOstat")));
  set(5, s.Get("M_ZaklMzdPresc"));
  set(6, s.Get("M_ZaklMzdOstat"));
  set(7, s.Get("M_MOsOhod"));
  unless_board(8, s.Get("M_PripSvatek"));
  // Variant 30 counts weekend and leadership supplements as overtime, so they are missing from its
  // item 14. With M_PripPresc 500, M_PripSobNed 200, M_PripVedeni 100 and M_PripProstredi 50,
  // variant 30 gives 800 here and 50 in item 14, the other variants 500 and 350.
  unless_board(9, variant == 30 ? s.Sum({"M_PripPresc", "M_PripSobNed", "M_PripVedeni"}) : s.Get("M_PripPresc"));
  unless_board(10, s.Get("M_PripRezimy"));
  unless_board(11, s.Get("M_PripNoc"));
  unless_board(12, s.Get("M_PripPreferen"));
  unless_board(13, s.Get("M_PripValor"));
  // Item 14 takes what the variant does not show elsewhere. Variant 70 omits M_PripPreferen and
  // M_PripValor, because it prints them as items 12 and 13.
  if (variant == 30) unless_board(14, s.Sum({"M_PripPreferen", "M_PripProstredi", "M_PripValor"}));
  else if (variant == 70) unless_board(14, s.Sum({"M_PripSobNed", "M_PripProstredi", "M_PripVedeni"}));
  else unless_board(14, s.Sum({"M_PripSobNed", "M_PripPreferen", "M_PripProstredi", "M_PripVedeni", "M_PripValor"}));
  set(15, s.Sum({"M_DoplMinMzda", "M_DoplTarifPrum"}));
  set(16, s.Get("M_OdmPohotovost"));
  {
    std::int64_t v = s.Sum({"M_Prem_Nakl", "M_Premie4", "M_Premie5", "M_Premie6"});
    // Variant 70 prints these three as items 19, 18 and 20, so they must not be in the total as
    // well.
    if (variant != 70) v += s.Sum({"M_Premie1", "M_Premie2", "M_Premie3"});
    // In variant 72 both amounts go to item 41 instead.
    if (variant != 72) v += s.Sum({"M_Premie7", "M_Premie8"});
    set(17, v);
  }
  set(18, s.Get("M_Premie2"));
  set(19, s.Get("M_Premie1"));
  set(20, s.Get("M_Premie3"));
  set(21, s.Get("M_OdmJPodnikat"));
  set(22, s.Sum({"M_Odmena1", "M_Odmena3", "M_Odmena4", "M_Odmena6"}) +
              (variant == 70 ? 0 : s.Sum({"M_Podily2", "M_Odmena2"})));
  set(23, s.Get("M_Odmena2"));
  set(24, s.Get("M_OdmStatOrg"));
  set(25, s.Get("M_Podily1"));
  unless_board(26, s.Get("M_NahrPrekPrac"));
  unless_board(27, s.Get("M_NahrSvatek"));
  unless_board(28, s.Get("M_NahrRefund"));
  unless_board(29, s.Sum({"M_NahrDovolena", "M_NahrNevybrDov"}));
  set(30, s.Get("M_NahrNPNadZakVysi"));
  unless_board(31, s.Sum({"M_NahrPriVyluce", "M_NahrStudium", "M_NahrPrekOrg", "M_NahrSickDays", "M_NahrFreeDays"}));
  set(32, 0);
  unless_board(33, s.Sum({"M_Naturalie1", "M_Naturalie2"}));
  set(34, s.Sum({"M_OdmDohCinn", "M_OdmDohPrace"}));
  set(35, s.Get("M_OdmDohCinn"));
  set(36, s.Get("M_OdmDohPrace"));
  set(37, s.Get("M_Dividendy"));
  set(38, board ? s.Get("M_OdmenyStatOrg") + s.Sum(kListA) : 0);
  set(39, board ? s.Get("M_TantiemyStatOrg") : 0);
  set(40, s.Sum({"M_Odstupne", "M_KonkurencniDol"}));
  set(41, s.Sum({"M_Odstupne_Ost", "M_VernostOdm"}) + (variant == 72 ? s.Sum({"M_Premie7", "M_Premie8"}) : 0));
  set(42, s.Sum({"M_OdmZN", "M_Volit63", "M_Volit64", "M_Volit69", "M_Volit90"}));
  set(43, s.Get("M_Stipendia"));
  set(44, s.Get("M_PronajemZamest"));
  set(45, s.Sum({"M_NahrZtrataVyd", "M_StatniPrisp"}));
  set(46, s.Get("M_SluzVydDan"));
  set(47, s.Sum(kListB));
  set(48, s.Get("M_NahrSkody"));
  set(49, s.Get("M_NahrSluzVyl1"));
  set(50, s.Get("M_NahrSluzVyl2"));
  set(51, s.Get("M_NahrSluzVyl3"));
  set(52, s.Sum({"M_VedlCin_FV", "M_VedlCin_Pod"}));
  set(53, s.Sum({"M_NahrSluzVyl1", "M_NahrSluzVyl2", "M_NahrSluzVyl3", "M_VedlCin_FV", "M_VedlCin_Pod"}));
  set(54, s.Get("M_NahrNPVZakVysi"));
  set(55, s.Get("M_PrispStravne"));
  set(56, s.Get("M_OdmenaUcnu"));
  set(57, s.Sum(kListC));
  {
    // The value is passed on as an 8-bit number, so it is checked first. Without the check 256
    // would turn into 0 and silently select a different rate.
    const std::int32_t participation = s.Get("KD_SrazitPojistneSoc");
    if (participation < 0 || participation > 255)
      throw core::RangeError("KD_SrazitPojistneSoc mimo rozsah: " + std::to_string(participation));
    const double rate = payrolldata::ProcSPPrac(static_cast<std::uint8_t>(participation), 0, year);
    // M_ZaklSocPojSoubeh is taken off unless KD_Soubeh is set. With 40000 in M_ZaklPojSoc and
    // 10000 in M_ZaklSocPojSoubeh the base is 30000, or the full 40000 when KD_Soubeh is above 0.
    // The discount M_SlevaDuch is subtracted after the levy has been rounded.
    const std::int64_t base =
        std::int64_t{s.Get("M_ZaklPojSoc")} - (s.Get("KD_Soubeh") > 0 ? 0 : s.Get("M_ZaklSocPojSoubeh"));
    set(58, payrolldata::LevyRound(static_cast<long double>(base) * rate) - s.Get("M_SlevaDuch"));
  }
  set(59, s.Get("M_SrazZPzamnec"));
  set(60, s.Sum({"S_DanZeMzdy", "S_Srz49", "S_Srz48"}));
  set(61, s.Sum({"M_OpravaDanBon", "M_DanBonus"}));
  set(62, s.Get("S_DanZvlSaz"));
  set(63, s.Sum({"S_Vyzivne", "S_SrazZakonOst", "S_SrazZakon", "S_OsobniBankrot", "S_VykonRozhod"}));
  set(64, s.Get("S_ZmocneniUhr"));
  set(65, s.Sum({"S_SrazPojistka", "S_PujckyCS"}));
  set(66, s.Sum({"S_PujckyFKSP1", "S_PujckyFKSP2"}));
  set(67, s.Get("S_Sporeni"));
  set(68, s.Get("S_Srz9"));
  set(69, s.Get("S_Srz31"));
  set(70, s.Get("S_Srz15"));
  set(71, s.Get("S_Srz32"));
  set(72, s.Get("S_PenzPripoj"));
  set(73, s.Get("S_DoplPenzSpor"));
  set(74, s.Get("S_Srz15"));
  set(75, variant == 70 ? s.Sum(kListD70) : s.Sum(kListD));
  set(76, s.Get("S_PrispOdborum"));
  set(77, -std::int64_t{s.Get("S_VratkaDane")});
  set(78, -std::int64_t{s.Get("S_Srz46")});
  set(79, s.Get("S_Zaloha"));
  set(80, s.Get("S_ZalohaMim"));
  {
    // The sign decides the line. A payment of -350 gives 350 in item 81 and 0 in items 82 and 83.
    // A payment of 20000 with 5000 sent to an account gives 25000 in item 82, of which 20000 is
    // item 83 and 5000 item 85.
    const std::int32_t paid = s.Get("M_VyplacenaMzd ");
    set(81, paid < 0 ? -std::int64_t{paid} : 0);
    set(82, paid < 0 ? 0 : std::int64_t{paid} + s.Get("M_CistaPronajemZam") + s.Get("S_DoplatekNaUc"));
    set(83, paid < 0 ? 0 : paid);
  }
  set(84, 0);
  set(85, s.Get("S_DoplatekNaUc"));
  set(86, s.Get("M_CistaPronajemZam"));
  {
    // For other values the six bases remain 0, and the month adds nothing to the employer's levy.
    const std::int32_t insured = s.Get("KD_JePojisten");
    if (insured == 1 || insured == 4) {
      // h stands for a rescue-service base, d for the discount and r for the high-risk part of the
      // base. The conditions below use them to choose which of the six items receives the month.
      const bool h = s.Get("M_VZSocPojHasic") != 0, d = s.Get("M_VZSocPojSleva") != 0;
      const std::int32_t r = s.Get("M_VZSocPojRizikoveZam");
      const std::int64_t b = std::int64_t{s.Get("M_ZaklPojSoc")} - s.Get("M_ZaklSocPojSoubeh");
      // Ordinary, high-risk and rescue-service bases, each without and with the discount.
      if (!h && !d) set(87, b - r);
      // The high-risk part is split from the ordinary base, not added to it. With b = 30000, r =
      // 8000 and no discount, item 87 gets 22000 and item 88 gets 8000; with the discount the same
      // figures go to items 90 and 92.
      if (!h && r != 0 && !d) set(88, r);
      if (h && r == 0 && !d) set(89, b);
      if (!h && d) set(90, b - r);
      if (h && r == 0 && d) set(91, b);
      if (!h && r != 0 && d) set(92, r);
    }
  }
  // The employer's share is the rounded total levy less what was deducted from the employee. If
  // the total comes to 4050 and S_ZdrPoj is 1350, item 94 is 2700. With KD_Soubeh above 0 the item
  // stays 0.
  if (s.Get("KD_Soubeh") <= 0)
    set(94, payrolldata::LevyRound(static_cast<long double>(s.Real("M_ZaklPojZdrav")) *
                                   payrolldata::ProcZPCelkem(year)) -
                s.Get("S_ZdrPoj"));
  set(95, s.Get("M_ZvysZaklDan"));
  set(96, s.Sum({"M_ZvysZaklPoj", "M_ZaklDanSluzAuTO", "M_ZdanCastM87M89", "M_StravneNadZakVysi",
                 "M_ZdanCastM94Benefity", "M_ZdanCastM98BenefZdr"}));
  set(97, s.Item(1, 89));
  set(98, s.Item(1, 87));
  set(99, s.Item(1, 88));
  set(100, s.Item(1, 85));
  set(101, s.Item(1, 84));
  set(102, s.Item(1, 139));
  set(103, s.Item(1, 94));
  set(104, s.Item(1, 178));
}

// The state type is local to the function, so other code reaches this state through the function
// and not by asking the context for the type.
TPaymentRecapState& PaymentRecapState() {
  struct TState : TPaymentRecapState {};
  return base::CurrentAppContext().LayerState<TState>();
}

// ---- the view ------------------------------------------------------------------------

namespace {

// Handled apart from the other items throughout PrepareSums and Stored, since its totals are
// calculated from bases and are not sums of monthly values.
constexpr int kLevyItem = 93;
constexpr int kFirstBase = 87;  // 87 .. 92

// The employer's social levy of one month and column from its six bases:
// ordinary 87, high risk 88, rescue service 89, and the same with the
// discount 90, 92, 91.
std::int64_t MonthLevy(const std::array<std::int64_t, 6>& b, int month, int year) {
  // Narrowed with a check, because the bases of a whole company are summed in 64 bits while the
  // levy function is given 32-bit values.
  std::array<std::int32_t, 6> v{};
  for (std::size_t k = 0; k < 6; ++k) v[k] = Checked32(b[k], "vyměřovací základ");
  // The arguments run ordinary, rescue service, high risk, first without and then with the
  // discount. The items do not keep that order in their first half, where 88 is high risk and 89
  // rescue service, hence v[2] before v[1]; 90, 91 and 92 already match.
  return payrolldata::EmployerSocialLevy(v[0], v[2], v[1], v[3], v[4], v[5],
                                         core::TYPOBDOBI{static_cast<std::uint8_t>(month), static_cast<std::uint16_t>(year)});
}

// Bases by base item (0 .. 5), column (0 .. 3) and month (0 .. 11).
using TBases = std::array<std::array<std::array<std::int64_t, 6>, 12>, kRecapColumnCount>;

}  // namespace

// -1 marks an item that is not printed. A zero would point to the first printed item.
RVLTTableIndexFilter::RVLTTableIndexFilter() { slot_.fill(-1); }
RVLTTableIndexFilter::~RVLTTableIndexFilter() = default;

// Mode 2 is the insurance report, which has no employees: its single row exists so that the form
// is printed once.
int RVLTTableIndexFilter::RowCount(int list) { return Mode == 2 ? 1 : TExtTableIndexFilter::RowCount(list); }

// Stores running totals after each row, so the last row of a department holds the department's
// total and the last row of all the company's. A change of the department number starts a new
// block from zero; a department whose employees were not adjacent would be split into several
// blocks. Everything is rebuilt from empty, so the method may be called again for another list.
void RVLTTableIndexFilter::PrepareSums(int list) {
  printed_.clear();
  slot_.fill(-1);
  keys_.clear();
  for (int i = 1; i <= kRecapItemCount; ++i)
    if (IsRecapItemPrinted(i, Variant)) {
      // The slot is the item's position among the printed items and is the index used in the
      // stored sums, so hidden items take no space.
      slot_[static_cast<std::size_t>(i)] = static_cast<int>(printed_.size());
      for (int c = 1; c <= kRecapColumnCount; ++c) {
        // One number packs the place of a figure: slot * 8, plus 4 for the company, plus the
        // column from 0. GetRowItemByKey takes it apart the same way, so both must change
        // together.
        keys_.emplace(RecapColumnName(i, c, false), static_cast<int>(printed_.size()) * 8 + c - 1);
        keys_.emplace(RecapColumnName(i, c, true), static_cast<int>(printed_.size()) * 8 + 4 + c - 1);
      }
      printed_.push_back(i);
    }
  department_.clear();
  block_of_row_.clear();
  company_before_block_.clear();
  company_levy_.clear();
  const int rows = Mode == 2 ? 0 : RowCount(list);
  const std::size_t width = printed_.size() * kRecapColumnCount;
  department_.reserve(static_cast<std::size_t>(std::max(rows, 0)) * width);
  std::vector<std::int64_t> dept(width, 0), company(width, 0);
  // Indexed by column, month and base, in this order. The department bases restart with each
  // block, the company bases run through all rows.
  TBases dept_bases{}, company_bases{};
  const int levy_slot = slot_[kLevyItem];
  std::int32_t previous_department = 0;
  TRecapMonthValues v;
  for (int r = 0; r < rows; ++r) {
    // A missing record still goes through the loop with department 0 and no amounts. Skipping it
    // would shift the stored rows against the row numbers the print job asks for.
    master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(r, list) : nullptr;
    const std::int32_t department = e ? e->m().i32(kmen::UTVAR) : 0;
    // The test for the first row is needed because previous_department starts at 0, which may also
    // be the number of the first department. Without it no block would be open for that row.
    if (r == 0 || department != previous_department) {
      std::fill(dept.begin(), dept.end(), 0);
      dept_bases = {};
      // Keeps the company totals as they stood before the block. This one copy per department
      // replaces a full set of company sums per row, as Stored can add the department's running
      // total to it.
      company_before_block_.insert(company_before_block_.end(), company.begin(), company.end());
    }
    previous_department = department;
    // The index of the block just opened or still open. The lower limit of 1 avoids a division by
    // zero if no item were printed.
    block_of_row_.push_back(static_cast<int>(company_before_block_.size() / std::max<std::size_t>(width, 1)) - 1);
    for (int m = FromMonth; e != nullptr && m <= ToMonth; ++m) {
      RecapMonthValuesOf(*e, m, Variant, Year, v);
      const auto c = static_cast<std::size_t>(v.column - 1);
      for (std::size_t s = 0; s < printed_.size(); ++s) {
        const std::int32_t value = v.item[static_cast<std::size_t>(printed_[s])];
        // Most months fill few of the items; skipping zeros changes no sum.
        if (value == 0) continue;
        dept[s * 4 + c] += value;
        // Position 3 is the total column, which gets each amount besides the employee's own
        // column.
        dept[s * 4 + 3] += value;
        company[s * 4 + c] += value;
        company[s * 4 + 3] += value;
      }
      // Bases are kept separately for each month, because the levy is calculated month by month
      // for the period concerned and cannot be taken from a base summed over several months.
      for (std::size_t k = 0; k < 6; ++k) {
        const std::int32_t value = v.item[kFirstBase + k];
        const auto mm = static_cast<std::size_t>(m - 1);
        // The total column collects its own bases, so its levy is calculated like the others and
        // is not the sum of the three columns.
        for (const std::size_t col : {c, std::size_t{3}}) {
          dept_bases[col][mm][k] += value;
          company_bases[col][mm][k] += value;
        }
      }
    }
    // Recalculated after every row from all bases gathered so far, and then assigned instead of
    // added. Adding would count the earlier employees of the department again.
    if (levy_slot >= 0) {
      for (std::size_t col = 0; col < kRecapColumnCount; ++col) {
        std::int64_t d = 0, o = 0;
        for (int m = FromMonth; m <= ToMonth; ++m) {
          d += MonthLevy(dept_bases[col][static_cast<std::size_t>(m - 1)], m, Year);
          o += MonthLevy(company_bases[col][static_cast<std::size_t>(m - 1)], m, Year);
        }
        dept[static_cast<std::size_t>(levy_slot) * 4 + col] = d;
        // The company levy is stored for each row, four values at a time, since it cannot be
        // rebuilt as the total before the block plus the department's levy.
        company_levy_.push_back(Checked32(o, RecapItem(kLevyItem).caption));
      }
    }
    for (std::size_t k = 0; k < width; ++k) {
      department_.push_back(Checked32(dept[k], RecapItem(printed_[k / 4]).caption));
      // Checks the company totals now, although they are not stored here, so that Stored can
      // narrow them later without a check. The levy is left out because it was checked when it was
      // stored.
      if (static_cast<int>(k / 4) != levy_slot) (void)Checked32(company[k], RecapItem(printed_[k / 4]).caption);
    }
  }
}

// The row must be one that PrepareSums has processed, and slot and column count from 0. The caller
// tests the row first.
std::int32_t RVLTTableIndexFilter::Stored(int row, int slot, int column, bool company) const {
  const std::size_t width = printed_.size() * kRecapColumnCount;
  const std::size_t at = static_cast<std::size_t>(slot) * 4 + static_cast<std::size_t>(column);
  const std::int32_t dept = department_[static_cast<std::size_t>(row) * width + at];
  if (!company) return dept;
  if (printed_[static_cast<std::size_t>(slot)] == kLevyItem)
    return company_levy_[static_cast<std::size_t>(row) * 4 + static_cast<std::size_t>(column)];
  const auto block = static_cast<std::size_t>(block_of_row_[static_cast<std::size_t>(row)]);
  // If the company stood at 900 before the block and the department has reached 150 with this row,
  // the result is 1050. The cast fits because PrepareSums checked the same total for the same row.
  return static_cast<std::int32_t>(company_before_block_[block * width + at] + dept);
}

// Answers in a fixed order: the empty report, the department name, the prepared sums, and then the
// base class for any other key. The sums are read from storage, so PrepareSums must have run;
// before that no sum key is known and the base class is asked.
bool RVLTTableIndexFilter::GetRowItemByKey(int row, std::string_view key_in, int list, double& value,
                                           std::string& text) {
  // The lookups here use at most the first 50 characters, while the base class is given the whole
  // key.
  const std::string_view key = key_in.substr(0, 50);
  value = 0;
  text.clear();
  // With no employees each key returns value 0 and the text "0", except Y1b, which stays empty.
  if (NoData) {
    if (key != "Y1b") text = "0";
    return true;
  }
  const bool known_row = row >= 0 && row < static_cast<int>(block_of_row_.size());
  // The employee's department by its name; the figures are found by their keys below.
  static constexpr auto kSRVLItems = platform::MakeComputedItems<std::string (*)(const RVLTTableIndexFilter&, master::Type_Kmen_obj&)>({
      {"NUT02",
       [](const RVLTTableIndexFilter& view, master::Type_Kmen_obj& e) {
         // Without the list of departments the name is empty, which differs from the "0" returned
         // when there is no employee record for the row.
         return view.EOLNazUt ? view.EOLNazUt->NameByNumber(e.m().i32(kmen::UTVAR)) : std::string();
       }},
  });
  // This is the local table of keys and functions, which hides the table of captions of the same
  // name at the top of the namespace.
  if (const auto* item = kSRVLItems.Find(key)) {
    master::Type_Kmen_obj* e = known_row && EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
    text = e == nullptr ? "0" : item->fn(*this, *e);
    return true;
  }
  const auto it = keys_.find(key);
  if (it == keys_.end()) return TExtTableIndexFilter::GetRowItemByKey(row, key_in, list, value, text);
  // For example 31 stands for slot 3 (31 / 8), the company (31 / 4 = 7, odd) and column 3, the
  // total.
  const int slot = it->second / 8, company = (it->second / 4) % 2, column = it->second % 4;
  // In a report over several months item 86 is left blank: the key counts as handled, with value 0
  // and no text.
  if (printed_[static_cast<std::size_t>(slot)] == 86 && Mode == 3) return true;
  const std::int32_t n = known_row ? Stored(row, slot, column, company != 0) : 0;
  value = n;
  text = std::to_string(n);
  return true;
}

// Adds the tax withheld less bonuses paid over the rows and months of the report, and sets two
// lines of warning when the result is negative. It works on amounts read from the sheets again and
// does not need PrepareSums.
void RVLTTableIndexFilter::CheckTaxBonusBalance(int list) {
  TPaymentRecapState& st = PaymentRecapState();
  // Cleared first, because the state outlives a run and the warning of an earlier one would
  // otherwise be printed again.
  st.TaxBonusWarning1.clear();
  st.TaxBonusWarning2.clear();
  std::int64_t total = 0;
  const int rows = Mode == 2 ? 0 : RowCount(list);
  for (int r = 0; r < rows; ++r) {
    master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(r, list) : nullptr;
    for (int m = FromMonth; e != nullptr && m <= ToMonth; ++m) {
      TSheet s(*e, m);
      // In terms of the items this is 60 less 77, 78 and 61, as 77 and 78 hold their deductions
      // with the sign reversed. With 1000 withheld, S_VratkaDane at -200 and a bonus of 1500, the
      // month gives -700.
      total += s.Sum({"S_DanZeMzdy", "S_Srz48", "S_Srz49", "S_VratkaDane", "S_Srz46"}) -
               s.Sum({"M_OpravaDanBon", "M_DanBonus"});
    }
  }
  // A balance of exactly 0 gives no warning. The amount is printed without its sign, so -700 reads
  // as 700.
  if (total < 0) {
    st.TaxBonusWarning1 = "Úhrn  vyplacených  daňových  bonusů a vratky  daně  přesáhl celkový objem sražených";
    st.TaxBonusWarning2 = "záloh na daň o " + std::to_string(-total) + ",- Kč";
  }
}

// Sums the accounting bases of three months and calculates the premium. The quarter is the one
// ending with the current month of the company parameters; FromMonth and ToMonth are not used.
// Without a loaded list the bases and the premium are 0.
void RVLTTableIndexFilter::ComputeLiabilityInsurance() {
  MonthBases = {};
  BaseSum = 0;
  Premium = 0;
  params::TParam& p = params::CompanyParams();
  // The month before the quarter, so that the difference gives slots 1 to 3. In month 6 this is 3:
  // months 4, 5 and 6 get slots 1, 2 and 3, while month 3 gets 0 and is left out.
  const int first = p.GetMonth() - 3;
  std::array<std::int64_t, 3> bases{};
  for (int i = 0; EOLUceZakPoj && i < EOLUceZakPoj->Count(); ++i) {
    auto* r = dynamic_cast<records::Type_Data_obj*>(EOLUceZakPoj->Items(i));
    if (r == nullptr) continue;
    // A base of a month outside the quarter has no line of its own: it is
    // left out rather than written past the three months.
    const int slot = r->ItemIntegerByCodeFirst(5403) - first;
    if (slot < 1 || slot > 3) continue;
    // Several records may belong to one month, so they are added and not assigned.
    bases[static_cast<std::size_t>(slot - 1)] += r->ItemIntegerByCodeFirst(5404);
  }
  std::int64_t sum = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    MonthBases[k] = Checked32(bases[k], "vyměřovací základ");
    sum += bases[k];
  }
  BaseSum = Checked32(sum, "úhrn vyměřovacích základů");
  RatePerMille = p.ItemValue("P041");
  // The rate is per thousand, hence the division: 4.2 on a base of 250000 gives 1050. In the
  // default rounding mode nearbyint sends halves to the even number, so 0.5 becomes 0 and 1.5
  // becomes 2.
  Premium = Checked32(static_cast<std::int64_t>(std::nearbyint(RatePerMille * static_cast<double>(BaseSum) / 1000.0)),
                      "pojistné");
}

// Returns the caption and amount of the minimum for a premium of 0 to 99, and two empty texts from
// 100 up or below 0. It does not change the premium itself, which is printed as calculated.
std::pair<std::string, std::string> LiabilityMinimumPremium(std::int32_t premium) {
  if (premium >= 0 && premium <= 99) return {"Minimální pojistné : ", "100"};
  return {};
}

// ---- the runs ---------------------------------------------------------------------------

namespace {

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string ThousandsText(std::int64_t n) { return core::InsertThousandsSpaces(std::to_string(n)); }

// Pads on the left: 6 characters in a width of 10 get 4 spaces. A longer text is returned whole
// and never cut, so a large amount is pushed out of line but stays complete.
std::string SRVLRightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Holds the function that asks for the months; empty until SetRecapMonthAsker stores one.
TRecapMonthAsker& AskerSlot() {
  struct TState : TRecapMonthAsker {};
  return base::CurrentAppContext().LayerState<TState>();
}

struct TRecapRun : TJobViewRunState<printtemplates::TExtKovraSes, RVLTTableIndexFilter> {};

// One holder serves both reports, so starting either of them releases what the other has left.
TRecapRun g_run;

// The job goes first because in the recapitulation it was created over the view held here and must
// not outlive it.
void FreeRun() {
  g_run.job.reset();
  g_run.view.reset();
  g_run.params.Free();
}

}  // namespace

// An employee is in the recapitulation when he is on maternity leave, was
// absent for sickness or injury, or has any figure of the months that the
// recapitulation adds up.
bool PaymentRecapRowFilter(master::Type_Kmen_obj& e, int mode, int from, int to) {
  // The insurance report does not select employees.
  if (mode == 2) return true;
  if (e.ItemInteger("Y10d") == 3) return true;
  // True when the item has a value in at least one month of the range, so an employee with a
  // single month filled is included for the whole period.
  const auto any = [&](int slot, int n, const char* list) {
    return payrolldata::HasWageListValueInMonths(e, from, to, slot, n, {}, list, 0);
  };
  for (const char* kd : {"KD_Materska", "KD_Nemoc", "KD_OCR", "KD_UrazNeprac", "KD_UrazPrac"})
    if (any(3, SlotAndNumber(kd).second, "MzlKD")) return true;
  // These fixed ranges have to cover the items that RecapMonthValuesOf reads. If a new figure
  // comes from a number outside them, add it to the tests below, or an employee who has nothing
  // else drops out of the report and its totals.
  for (int n = 1; n <= 94; ++n)
    if (any(1, n, "MzlHo")) return true;
  for (const char* m : {"M_VZSocPojSleva", "M_VZSocPojHasic"})
    if (any(1, SlotAndNumber(m).second, "MzlHo")) return true;
  // Every item the recapitulation adds up lets the employee in, so that a
  // month with nothing but a numbered deduction or a contribution of items
  // 139 or 178 is not left out of the totals.
  for (const int n : {139, 178})
    if (any(1, n, "MzlHo")) return true;
  for (int n = 1; n <= 90; ++n)
    if (any(2, n, "MzlHo")) return true;
  return false;
}

// Returns the previous function, so that a caller can put it back afterwards.
TRecapMonthAsker SetRecapMonthAsker(TRecapMonthAsker asker) { return std::exchange(AskerSlot(), std::move(asker)); }

// Presets both months to the current one, limited to 1 to 12 (0 becomes 1, 13 becomes 12). Without
// an asker this preset is accepted; otherwise the asker's answer is returned, and false makes
// RunPaymentRecap stop without a report.
bool AskRecapMonthRange(int current, int& from_month, int& to_month) {
  from_month = to_month = std::clamp(current, 1, 12);
  if (!AskerSlot()) return true;
  return AskerSlot()(current, from_month, to_month);
}

// Expects a view whose months, variant, list and index are already set. The state is copied before
// BuildLayout, and the tax balance is checked before its two warnings are passed as parameters.
void PreparePaymentRecapJob(printtemplates::TExtKovraSes& job, RVLTTableIndexFilter& view) {
  // The layout reads the choices of the run from the state.
  TPaymentRecapState& st = PaymentRecapState();
  st.Mode = view.Mode;
  st.FromMonth = view.FromMonth;
  st.ToMonth = view.ToMonth;
  st.Variant = view.Variant;
  st.NoData = view.NoData;
  const int list = view.AktIndexOL;
  job.BeginProgress("Rekapitulace výplat", 1000);
  job.AddColumn("Y1b", 1);
  job.AddColumn("NUT02", 1);
  // All department columns come first, then the company ones. The same filter by variant is used
  // in PrepareSums, so each column added here has its key there.
  for (const bool company : {false, true})
    for (int i = 1; i <= kRecapItemCount; ++i)
      if (IsRecapItemPrinted(i, view.Variant))
        for (int c = 1; c <= kRecapColumnCount; ++c) job.AddColumn(RecapColumnName(i, c, company), 3);
  view.PrepareSums(list);
  view.CheckTaxBonusBalance(list);
  job.ProgressInitialized();
  job.BuildLayout();
  const std::string year = std::to_string(view.Year);
  job.SetParameter(0, CompanyParameterText("P001"));
  // One month is written as 03/year, a range as 01 - 03/year.
  job.SetParameter(1, "Rekapitulace výplat za období " + TwoDigits(view.FromMonth) +
                          (view.FromMonth == view.ToMonth ? "" : " - " + TwoDigits(view.ToMonth)) + "/" + year);
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, CompanyParameterText("P006"));
  job.SetParameter(4, st.TaxBonusWarning1);
  job.SetParameter(5, st.TaxBonusWarning2);
  job.PublishColumnNames();
}

// Here q is the last month of a quarter, 3, 6, 9 or 12; the headings count back from it to q - 2.
// The view calculates its figures before they are read for the parameters.
void PrepareLiabilityInsuranceJob(printtemplates::TExtKovraSes& job, RVLTTableIndexFilter& view, int q) {
  static constexpr const char* kQuarters[] = {" I. ", " II. ", " III. ", " IV. "};
  // Set again for the layout, which is built below, so the function does not depend on its caller
  // having set the mode.
  PaymentRecapState().Mode = 2;
  job.BeginProgress("Zákonné pojištění odpovědnosti", 100);
  view.ComputeLiabilityInsurance();
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam& p = params::CompanyParams();
  const std::string year = std::to_string(p.GetYear());
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, "Zákonné pojištění odpovědnosti za období " + TwoDigits(q - 2) + " - " + TwoDigits(q) + "/" + year);
  job.SetParameter(2, core::FormatShortDate(core::TodayDate()));
  for (int k = 0; k < 3; ++k) {
    // Each month takes two neighbouring parameters, caption and amount: 3 and 4, 5 and 6, 7 and 8.
    // Parameter 9 then follows for the total.
    job.SetParameter(3 + 2 * k, "Vyměřovací základ za měsíc " + TwoDigits(q - 2 + k) + " :");
    job.SetParameter(4 + 2 * k, SRVLRightAligned(ThousandsText(view.MonthBases[static_cast<std::size_t>(k)]), 10));
  }
  // Month 3 gives index 0 and month 12 index 3. The mask keeps the index within the four names for
  // any other q.
  job.SetParameter(9, std::string("Úhrn vyměřovací základů za") + kQuarters[(q / 3 - 1) & 3] + "čtvrtletí: ");
  job.SetParameter(10, SRVLRightAligned(ThousandsText(view.BaseSum), 10));
  job.SetParameter(11, "Sazba : " + core::FormatRealFixed(4, 1, false, view.RatePerMille) + " promile");
  job.SetParameter(12, "Pojistné : ");
  job.SetParameter(13, SRVLRightAligned(ThousandsText(view.Premium), 10));
  const auto [minimum, hundred] = LiabilityMinimumPremium(view.Premium);
  job.SetParameter(14, minimum);
  job.SetParameter(15, hundred);
  job.SetParameter(16, CompanyParameterText("P006"));
  job.PublishColumnNames();
}

// Returns the last month of the report, or 0 when there is no wage sheet file or the question
// about months was declined. A report without employees still runs and returns its month.
int RunPaymentRecap() {
  // Releases the previous run before any early return, so that no old job or view stays behind
  // when nothing new is started.
  FreeRun();
  TPaymentRecapState& st = PaymentRecapState();
  st.NoData = false;
  if (!WageSheetFileExists()) return 0;
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  st.Variant = p.GetParamP124();
  int from = 0, to = 0;
  if (!AskRecapMonthRange(p.GetMonth(), from, to)) return 0;
  st.FromMonth = from;
  st.ToMonth = to;
  // Mode 1 is a single month and mode 3 a range, which blanks item 86 in the view.
  st.Mode = from == to ? 1 : 3;

  auto view = std::make_unique<RVLTTableIndexFilter>();
  view->Mode = st.Mode;
  view->FromMonth = from;
  view->ToMonth = to;
  view->Variant = st.Variant;
  view->Year = p.GetYear();
  view->NaplnData_Kmen_MzlPol({}, {}, from, to, 1, false, true, true, false);
  if (!view->EOLKmen) throw core::RangeError("Nejsou naplněna kmenová data zaměstnanců.");
  // The filter reads mode and months from the state, so these must be set before the list is
  // created. Objects that are not employee records are left out.
  const int list = view->EOLKmen->CreateFilteredIndexListOf(
      [&st](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e != nullptr && PaymentRecapRowFilter(*e, st.Mode, st.FromMonth, st.ToMonth);
      },
      -1);
  view->AktIndexOL = view->EOLKmen->NastavAktualIndexOL(list);
  // The department blocks need the employees of a department together.
  const std::uint8_t order = p.GetOptionTableCode(1);
  // Must come before PreparePaymentRecapJob, as PrepareSums opens a block at every change of
  // department.
  view->EOLKmen->SortByIndex(order == 2 || order == 12 ? 7 : 2, view->AktIndexOL, false);
  // Counted on the filtered list, so it also covers the case where employees exist but none has a
  // figure in the months.
  st.NoData = view->RowCount(view->AktIndexOL) == 0;
  view->NoData = st.NoData;
  view->EOLNazUt = std::make_unique<payrolldata::TExtObjectListNazUt>();
  (void)view->EOLNazUt->Load({});
  // The view moves into the holder before the job is created, since the job is given a reference
  // to it there.
  g_run.view = std::move(view);
  g_run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildPaymentRecapLayout, *g_run.view);
  PreparePaymentRecapJob(*g_run.job, *g_run.view);
  (void)g_run.job->Execute(false);
  return to;
}

void FreePaymentRecap() { FreeRun(); }

// Does nothing unless q ends a quarter and the wage sheet file exists. Unlike in the
// recapitulation, the job creates its own view from the function it is given, so g_run.view stays
// empty and the view is reached through the job.
void RunLiabilityInsuranceReport(int q) {
  FreeRun();
  if (q != 3 && q != 6 && q != 9 && q != 12) return;
  if (!WageSheetFileExists()) return;
  g_run.params.Ensure();
  TPaymentRecapState& st = PaymentRecapState();
  st.ToMonth = q;
  st.Mode = 2;
  g_run.job = printtemplates::TExtKovraSes::CreateForTable(
      [] { return std::make_unique<RVLTTableIndexFilter>(); }, BuildPaymentRecapLayout);
  auto* view = dynamic_cast<RVLTTableIndexFilter*>(g_run.job->GetFilter());
  if (view == nullptr) throw core::RangeError("Zákonné pojištění odpovědnosti: chybí datový pohled.");
  view->Mode = 2;
  view->ToMonth = q;
  view->FromMonth = q - 2;
  view->Year = params::CompanyParams().GetYear();
  auto bases = std::make_unique<payrolldata::TExtObjectListUceZakPoj>();
  // Without loaded bases the run ends before anything is prepared or printed; the job already
  // created remains until the next FreeRun.
  if (bases->Load({}) != core::LoadResult::Loaded) return;
  view->EOLUceZakPoj = std::move(bases);
  PrepareLiabilityInsuranceJob(*g_run.job, *view, q);
  (void)g_run.job->Execute(false);
}

void FreeLiabilityInsuranceReport() { FreeRun(); }


}  // namespace pel::reports
