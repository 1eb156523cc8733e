/*
 * Translates between the wage item numbers 1 to 180 and their aliases. One constant table in the
 * order of the numbers serves both directions: a number is an index into it, and an alias is
 * looked up in two indexes built from it on first use. An alias spelled as in the table is
 * answered from the hashed index; another spelling goes on to a search in upper case. The table
 * and the built indexes do not change, so no call depends on an earlier one.
 */
#include "payrolldata/wageitems/wage_item_aliases.h"

#include <algorithm>
#include <functional>
#include <map>
#include <unordered_map>

#include "core/text/utf8.h"

namespace pel::payrolldata {

namespace {

// Entry n - 1 is the alias of wage item n. Item 7's alias ends with a blank
// as it always has; lists that address it keep that spelling.
constexpr std::array<const char*, kWageItemCount> kAliases = {
    "M_SocPojOrg",
    "M_ZdravPojOrg",
    "M_ZaklPojSoc",
    "M_ZaklPojZdrav",
    "M_ZaklDanMes",
    "M_OpravaDanBon",
    "M_VyplacenaMzd ",
    "M_ZaklZPOrg",
    "M_ZaklDanZvlSaz",
    "M_MesMzd",
    "M_CasMzd",
    "M_UkolMzd",
    "M_PodilMzd",
    "M_StalaMzda",
    "M_ZaklMzdPresc",
    "M_ZaklMzdOstat",
    "M_MOsOhod",
    "M_OdmenaUcnu",
    "M_DoplMinMzda",
    "M_PripSvatek",
    "M_PripPresc",
    "M_PripSobNed",
    "M_PripPreferen",
    "M_PripProstredi",
    "M_PripVedeni",
    "M_PripRezimy",
    "M_PripValor",
    "M_PripNoc",
    "M_DoplTarifPrum",
    "M_Prem_Nakl",
    "M_Premie1",
    "M_Premie2",
    "M_Premie3",
    "M_Premie4",
    "M_Premie5",
    "M_Premie6",
    "M_Premie7",
    "M_Premie8",
    "M_OdmJPodnikat",
    "M_OdmPohotovost",
    "M_Podily1",
    "M_Podily2",
    "M_Odmena1",
    "M_Odmena2",
    "M_Odmena3",
    "M_Odmena4",
    "M_TantiemyStatOrg",
    "M_Odmena6",
    "M_OdmStatOrg",
    "M_NahrPriVyluce",
    "M_NahrNPNadZakVysi",
    "M_NahrDovolena",
    "M_NahrPrekPrac",
    "M_NahrStudium",
    "M_NahrPrekOrg",
    "M_NahrSvatek",
    "M_NahrNevybrDov",
    "M_Naturalie1",
    "M_Naturalie2",
    "M_OdmDohCinn",
    "M_OdmDohPrace",
    "M_OdmZN",
    "M_Volit63",
    "M_Volit64",
    "M_Dividendy",
    "M_OdmenyStatOrg",
    "M_Odstupne",
    "M_Odstupne_Ost",
    "M_Volit69",
    "M_VernostOdm",
    "M_NahrSluzVyl1",
    "M_NahrSluzVyl2",
    "M_NahrSluzVyl3",
    "M_Stipendia",
    "M_SluzVydDan",
    "M_NahrZtrataVyd",
    "M_NahrSkody",
    "M_PronajemZamest",
    "M_StatniPrisp",
    "M_NahrSickDays",
    "M_NahrFreeDays",
    "M_KonkurencniDol",
    "M_PrispStravne",
    "M_OstPrispPPoj",
    "M_DIP",
    "M_NahrNPVZakVysi",
    "M_PrispZivotPoj",
    "M_PrispDPS",
    "M_PrispPPucet",
    "M_Volit90",
    "M_VedlCin_FV",
    "M_VedlCin_Pod",
    "M_NahrRefund",
    "M_Benefity",
    "M_ZvysZaklDan",
    "M_ZvysZaklPoj",
    "M_ZdanCastM87M89",
    "M_ZaklZPPrac",
    "M_PrijemSoubeh",
    "M_ZaklSPSkutecny",
    "M_SlevaNaPrac",
    "M_DanBonus",
    "M_SlevaNaInval",
    "M_ZaklSrazDaneDPP",
    "M_ZaklSrazDaneM66",
    "M_VymZaklMinMzd",
    "M_NahradySoubeh",
    "M_OstPrijemSoubEH",
    "M_ZaklDanSluzAuTO",
    "M_ZaklZPSkutecny",
    "M_HrubyPrijem",
    "M_CistyPrijem",
    "M_ZdanitPrijem",
    "M_NahrLonskaDov",
    "M_CistaPronajemZam",
    "M_VypDoplMinMzd",
    "M_NahrPrevDov",
    "M_VypoctenaDan",
    "M_SlevaNaDeti",
    "M_DanPoSleve",
    "M_DanZvyhodneni",
    "M_ZaklZdrPojSoubeh",
    "M_ZaklZPPracSoubeh",
    "M_ZaklSocPojSoubeh",
    "M_ZaklZPOrgSoubeh",
    "M_CestaMzda",
    "M_Poukazky",
    "M_VZzaNevyloucDobu",
    "M_PrumerZP",
    "M_ZdanPrijem",
    "M_PojistneOrg",
    "M_OdmenaStatSoubeh",
    "M_PoukazkySODEXHO",
    "M_CistyPrijemSrazky",
    "M_UslaMzda",
    "M_SlevaDuch",
    "M_VZSocPojRizikoveZam",
    "M_VZSocPojSoubehRizikoveZam",
    "M_PrispPDP",
    "Odchodne10",
    "M_StravneSoub",
    "M_SlevaDPPZem",
    "M_VZDPPZem",
    "M_Rez144",
    "M_Rez145",
    "M_Rez146",
    "M_ZvyseniZaklSP",
    "M_ZvyseniZaklZP",
    "M_StravneNadZakVysi",
    "M_ZakladDan23",
    "M_NeuplatnenaNezabCast",
    "M_ZvysZaklDanSoubeh",
    "M_SazProNahrPN",
    "M_VZSocPojSleva",
    "M_PrijemSrazDan",
    "M_SrazZPzamnec",
    "M_PrijemStatNerez",
    "M_DosazStalaMzda",
    "M_ZdanCastM94Benefity",
    "M_SPOrgRefundace",
    "M_ZPOrgRefundace",
    "M_MzdZaklad",
    "M_M66Bravost",
    "M_M42Bravost",
    "M_NahrPocasi37",
    "M_NedanM89",
    "M_Nahr52dZP",
    "M_NedanM88",
    "M_NedanM87",
    "M_NedanM84",
    "M_NedanM85",
    "M_NedanM139",
    "M_VZSocPojHasic",
    "M_NahrAkceDeti",
    "M_VZSocPojSoubehHasic",
    "M_VZSocPojSoubehSleva",
    "M_PrijemDPP",
    "M_BenefityZdr",
    "M_ZdanCastM98BenefZdr",
    "M_Rezerva180",
};

}  // namespace

// Hands out the table itself: entry n - 1 belongs to item n, and the range check is the caller's.
// Comparing a key with an entry, as the wage lists do for item 111, is case-sensitive, unlike
// WageItemNumberOfAlias.
const std::array<const char*, kWageItemCount>& WageItemAliases() { return kAliases; }

std::string WageItemAlias(int n) {
  // Checked before the index is made: for 0, n - 1 would turn into the largest size_t, and 181
  // would read past the last entry.
  if (n < 1 || n > kWageItemCount) return {};
  return kAliases[static_cast<std::size_t>(n - 1)];
}

namespace {

// Finds an alias in whatever case it is written: m_mesmzd becomes M_MESMZD, which the map holds
// with 10. Nothing here trims, so the trailing blank of item 7's alias is part of its key.
int CaseBlindNumberOfAlias(std::string_view alias) {
  // The longest alias in the table has 27 characters, so the cut at 50 shortens only texts that
  // could not match anyway.
  const std::string key = core::utf8_upper(core::utf8_substr(alias, 0, 50));
  // Built on first use; the table never changes.
  static const std::map<std::string, int> by_upper = [] {
    std::map<std::string, int> m;
    // Counts down so that, should two aliases be equal in upper case, the lowest number is written
    // last and stays.
    for (int n = kWageItemCount; n >= 1; --n)
      m[core::utf8_upper(kAliases[static_cast<std::size_t>(n - 1)])] = n;
    return m;
  }();
  if (const auto it = by_upper.find(key); it != by_upper.end()) return it->second;
  for (int n = 1; n <= kWageItemCount; ++n)
    if (alias == kAliases[static_cast<std::size_t>(n - 1)]) return n;
  return 0;
}

}  // namespace

int WageItemNumberOfAlias(std::string_view alias) {
  // A cell names its item by the alias as written: the answer for each
  // alias is indexed once, so that only other spellings pay for the
  // case-blind search. Hashed: a month's payslips ask some million times,
  // and a search through the sorted names compared eight of them each.
  static const std::unordered_map<std::string_view, int> as_written = [] {
    // The keys are views of the string literals in kAliases, which last as long as the program, so
    // no text is copied.
    std::unordered_map<std::string_view, int> m;
    // The number is taken from the case-blind search and not from the position, so both ways give
    // one answer even for aliases that differ only in case.
    for (const char* a : kAliases) m.emplace(a, CaseBlindNumberOfAlias(a));
    return m;
  }();
  // This counts bytes, not characters; a longer view is left to the search below, which applies
  // the limit in characters.
  if (alias.size() <= 50)
    if (const auto it = as_written.find(alias); it != as_written.end()) return it->second;
  return CaseBlindNumberOfAlias(alias);
}

}  // namespace pel::payrolldata
