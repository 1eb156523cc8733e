/*
 * Looks up the texts behind the codes used in registering employees and builds the pick lists that
 * offer them. The small tables are constant arrays, while the activity types and the sorted
 * countries are built on first use and then stay for the whole run. The lookups that return a bool
 * and a text run through lookup or lookup_pairs, which write the text only on a hit. The three
 * pick lists are shared, changeable vectors that stay empty until their Build function has run;
 * each has one extra row in front, so the table's first row stands at index 1.
 */
#include "records/builtin/registration_code_tables.h"

#include <algorithm>
#include <array>

#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "records/builtin/code_table_import.h"

namespace pel::records {
using core::SameTrimmedText;
using core::TrimSpaces;
namespace {

struct Pair {
  const char* code;
  const char* text;
};

const Pair kNoticeTypes[] = {
    {"1", "Oznámení o nástupu do zaměstnání"},
    {"2", "Oznámení o skončení zaměstnání"},
    {"3", "Změna chybných údajů zaměstnance(nebo doregistrace)"},
    {"5", "Oprava chybných údajů zaměstnance"},
    {"6", "Převod zaměstnance k jinému VS"},
    {"9", "Vznik příslušnosti k českým právním předpisům"},
    {"10", "Skončení příslušnosti k českým právním předpisům"},
};

const Pair kThreeState[] = {{"P", "poslední"}, {"S", "současný"}, {"N", "není"}};

const Pair kMaritalStatus[] = {
    {"1", "svobodný(á)"}, {"2", "ženatý (vdaná)"}, {"4", "rozvedený(á)"}, {"5", "ovdovělý(á)"}};

const Pair kPensionKinds[] = {
    {"0", "nepobírá"},
    {"1", "starobní"},
    {"2", "invalidní 3. stupně"},
    {"3", "invalidní částečný"},
    {"8", "invalidní 1. nebo 2. stupně"},
    {"A", "cizí charakteru starobního"},
    {"B", "cizí charakteru invalidního 3. stupně"},
    {"C", "cizí charakteru invalidního 1. nebo 2. stupně"},
};

struct Activity {
  std::string code, text;
  char short_code;
};

// Built once, on the first call, and returned by reference after that. The order of the push_back
// calls is the order of the pick list, and a code must appear only once, because a lookup stops at
// the first match.
const std::vector<Activity>& activities() {
  static const std::vector<Activity> a = [] {
    std::vector<Activity> v;
    v.push_back({"1", "první pracovní poměr", '1'});
    v.push_back({"2", "druhý pracovní poměr u téhož zaměstnavatele", '2'});
    const char* ordinals_m[] = {"třetí", "čtvrtý", "pátý", "šestý", "sedmý", "osmý", "devátý"};
    // The code and the word move together: i = 0 gives "3" with "třetí", i = 6 gives "9" with
    // "devátý".
    for (int i = 0; i < 7; ++i)
      v.push_back({std::to_string(3 + i),
                   std::string(ordinals_m[i]) + " pracovní poměr u téhož zaměstnavatele",
                   char('3' + i)});
    v.push_back({"10", "osoby se zdravotním postižením v teoretické a praktické přípravě pro zaměstnání", 'a'});
    v.push_back({"11", "osoby s příjmem v důsledku škod vzniklých při plnění pracovních úkolů", 'b'});
    v.push_back({"12", "osoby s příjmem vypláceným na základě smluvního vztahu prostřednictvím "
                       "osoby se sídlem nebo bydlištěm v zahraničí", 'c'});
    v.push_back({"13", "osoby s příjmem ze závislé činnosti vyplácené plátcem, u kterého není "
                       "závislá činnost vykonávána", 'd'});
    v.push_back({"14", "neuvolněný člen zastupitelstva", 'e'});
    v.push_back({"15", "příslušníci Celní správy", 'v'});
    v.push_back({"16", "příslušníci Vězeňské služby", 'w'});
    v.push_back({"98", "člen volební komise (mimo JMHZ) - není účast na pojištění", 't'});
    v.push_back({"99", "studenti (mimo JMHZ) v\u00A0teoretické a praktické přípravě pro zaměstnání - "
                       "není účast na pojištění", 'u'});
    v.push_back({"A", "dohoda o pracovní činnosti", 'A'});
    const char* ordinals_f[] = {"druhá", "třetí", "čtvrtá", "pátá", "šestá", "sedmá",
                                "osmá",  "devátá", "desátá"};
    // The letters run from B with "druhá" (i = 0) to J with "desátá" (i = 8), so the word list
    // needs one entry for each step.
    for (int i = 0; i < 9; ++i)
      v.push_back({std::string(1, char('B' + i)),
                   std::string(ordinals_f[i]) + " dohoda o pracovní činnosti u téhož zaměstnavatele",
                   char('B' + i)});
    v.push_back({"K", "dobrovolný pracovník pečovatelské služby", 'K'});
    v.push_back({"L", "domácký zaměstnanec", 'L'});
    v.push_back({"M", "osoby pečující a osoby (pěstouni) v evidenci ve zvláštních případech (§ 47i "
                      "zák. č.359/1999 Sb.)", 'M'});
    v.push_back({"N", "smluvní zaměstnanec", 'N'});
    v.push_back({"O", "člen družstva", 'O'});
    v.push_back({"P", "prokuristé", 'P'});
    v.push_back({"Q", "členové kolektivních orgánů právnických osob", 'Q'});
    v.push_back({"R", "likvidátoři", 'R'});
    v.push_back({"S", "společník, jednatel, komanditista, ředitel o.p.s., osoby pověřené obchodním "
                      "vedením", 'S'});
    v.push_back({"T", "první dohoda o provedení práce u téhož zaměstnavatele", 'T'});
    // Only the first six words are used here: U is the second agreement and Z (i = 5) the seventh.
    for (int i = 0; i < 6; ++i)
      v.push_back({std::string(1, char('U' + i)),
                   std::string(ordinals_f[i]) + " dohoda o provedení práce u téhož zaměstnavatele",
                   char('U' + i)});
    const char* last[] = {"osmá", "devátá", "desátá"};
    const char shorts[] = {'q', 'r', 's'};
    // After Z the single letters are used up, so the eighth to tenth agreements take two
    // characters: ZA, ZB and ZC.
    for (int i = 0; i < 3; ++i)
      v.push_back({std::string("Z") + char('A' + i),
                   std::string(last[i]) + " dohoda o provedení práce u téhož zaměstnavatele",
                   shorts[i]});
    return v;
  }();
  return a;
}

// Each code has three digits with no leading zero, so the decimal text of an office number equals
// its code; SocialSecurityOfficeName relies on this. The order here is also that of the pick list.
const Pair kOffices[] = {
    {"110", "Praha 10"}, {"111", "Praha 1"}, {"112", "Praha 2"}, {"113", "Praha 3"},
    {"114", "Praha 4"}, {"115", "Praha 5"}, {"116", "Praha 6"}, {"117", "Praha 7"},
    {"118", "Praha 8"}, {"119", "Praha 9"}, {"121", "Jihozápadní Město"}, {"122", "Modřany"},
    {"123", "Praha 23 - Jižní Město"}, {"220", "Benešov"}, {"221", "Beroun"}, {"222", "Kladno"},
    {"223", "Kolín"}, {"224", "Kutná Hora"}, {"225", "Mělník"}, {"226", "Mladá Boleslav"},
    {"227", "Nymburk"}, {"228", "Praha - východ"}, {"229", "Praha - západ"}, {"230", "Příbram"},
    {"231", "Rakovník"}, {"332", "České Budějovice"}, {"333", "Český Krumlov"},
    {"334", "Jindřichův Hradec"}, {"335", "Pelhřimov"}, {"336", "Písek"}, {"337", "Prachatice"},
    {"338", "Strakonice"}, {"339", "Tábor"}, {"440", "Domažlice"}, {"441", "Cheb"},
    {"442", "Karlovy Vary"}, {"443", "Klatovy"}, {"444", "Plzeň - město"}, {"445", "Plzeň - jih"},
    {"446", "Plzeň - sever"}, {"447", "Rokycany"}, {"448", "Sokolov"}, {"449", "Tachov"},
    {"550", "Česká Lípa"}, {"551", "Děčín"}, {"552", "Chomutov"}, {"553", "Jablonec nad Nisou"},
    {"554", "Liberec"}, {"555", "Litoměřice"}, {"556", "Louny"}, {"557", "Most"},
    {"558", "Teplice"}, {"559", "Ústí nad Labem"}, {"660", "Havlíčkův Brod"},
    {"661", "Hradec Králové"}, {"662", "Chrudim"}, {"663", "Jičín"}, {"664", "Náchod"},
    {"665", "Pardubice"}, {"666", "Rychnov nad Kněžnou"}, {"667", "Semily"}, {"668", "Svitavy"},
    {"669", "Trutnov"}, {"670", "Ústí nad Orlicí"}, {"771", "Blansko"}, {"772", "Brno - město"},
    {"773", "Brno - venkov"}, {"774", "Břeclav"}, {"775", "Zlín"}, {"776", "Hodonín"},
    {"777", "Jihlava"}, {"778", "Kroměříž"}, {"779", "Prostějov"}, {"780", "Třebíč"},
    {"781", "Uherské Hradiště"}, {"782", "Vyškov"}, {"783", "Znojmo"}, {"784", "Žďár nad Sázavou"},
    {"884", "Jeseník"}, {"885", "Bruntál"}, {"886", "Frýdek - Místek"}, {"887", "Karviná"},
    {"888", "Nový Jičín"}, {"889", "Olomouc"}, {"890", "Opava"}, {"891", "Ostrava - město"},
    {"892", "Přerov"}, {"893", "Šumperk"}, {"894", "Vsetín"},
};

// The rows of the administration's state codes that the program ships; an
// installation imports the full list.
const std::array<std::array<const char*, 3>, 12> kShippedCsszStates = {{
    {"061", "CZ", "Česká republika"}, {"063", "SK", "Slovensko"}, {"004", "DE", "Německo"},
    {"072", "UA", "Ukrajina"},        {"060", "PL", "Polsko"},    {"064", "HU", "Maďarsko"},
    {"001", "FR", "Francie"},         {"003", "NL", "Nizozemsko"}, {"005", "IT", "Itálie"},
    {"006", "GB", "Spojené království"}, {"007", "IE", "Irsko"},
    {"958", "QU", "Státy a území nevymezené"},
}};

const CountryRow kIsoCountries[] = {
#include "iso_countries.inc"
};

bool same_code(std::string_view a, std::string_view b) { return SameTrimmedText(a, b); }

// `get` turns a row into a pair of code and text, which lets tables of different row types share
// the search. On a miss `text` keeps what the caller had in it.
template <class Table, class Get>
bool lookup(const Table& table, std::string_view code, std::string& text, Get get) {
  for (const auto& row : table)
    if (same_code(get(row).first, code)) {
      text = get(row).second;
      return true;
    }
  return false;
}

bool lookup_pairs(const Pair* begin, const Pair* end, std::string_view code, std::string& text) {
  for (const Pair* p = begin; p != end; ++p)
    if (same_code(p->code, code)) {
      text = p->text;
      return true;
    }
  return false;
}

// Takes the length from the array's type, so a table can grow without a count to keep in step.
template <std::size_t N>
bool lookup_pairs(const Pair (&table)[N], std::string_view code, std::string& text) {
  return lookup_pairs(table, table + N, code, text);
}

}  // namespace

bool RegistrationNoticeText(std::string_view code, std::string& text) {
  return lookup_pairs(kNoticeTypes, code, text);
}
bool LastCurrentNoneText(std::string_view code, std::string& text) {
  return lookup_pairs(kThreeState, code, text);
}
bool MaritalStatusText(std::string_view code, std::string& text) {
  return lookup_pairs(kMaritalStatus, code, text);
}
bool PensionKindText(std::string_view code, std::string& text) {
  return lookup_pairs(kPensionKinds, code, text);
}
bool SocialSecurityOfficeNameByText(std::string_view code, std::string& text) {
  return lookup_pairs(kOffices, code, text);
}
bool ActivityTypeText(std::string_view code, std::string& text) {
  return lookup(activities(), code, text,
                [](const Activity& a) { return std::pair<std::string, std::string>(a.code, a.text); });
}
// Compares the characters exactly, where ActivityTypeText goes through SameTrimmedText: here "A "
// with a blank is not a code. Letter case counts as well.
bool IsActivityTypeCode(std::string_view code) {
  for (const Activity& a : activities())
    if (a.code == code) return true;
  return false;
}
bool CountryNameByCode(std::string_view code, std::string& text) {
  return lookup(Countries(), code, text, [](const CountryRow& r) {
    return std::pair<std::string, std::string>(r.alpha2, r.name);
  });
}

// The views point into string literals, so they stay valid after the returned vector is gone.
std::vector<std::pair<std::string_view, std::string_view>> SocialSecurityOffices() {
  std::vector<std::pair<std::string_view, std::string_view>> rows;
  for (const Pair& p : kOffices) rows.emplace_back(p.code, p.text);
  return rows;
}

// 110 becomes "110" and gives "Praha 10"; a number without an office, such as 0, gives an empty
// text.
std::string SocialSecurityOfficeName(int number) {
  const std::string text = std::to_string(number);
  for (const Pair& p : kOffices)
    if (text == p.code) return p.text;
  return {};
}

// Sorted once, on the first call, by the Czech order of the names; a comparison of raw bytes would
// put Č after Z. Callers share the one vector by reference, and BuildCountryPickList takes its
// last row as the sign of a finished list.
const std::vector<CountryRow>& Countries() {
  static const std::vector<CountryRow> rows = [] {
    std::vector<CountryRow> v(std::begin(kIsoCountries), std::end(kIsoCountries));
    std::stable_sort(v.begin(), v.end(), [](const CountryRow& a, const CountryRow& b) {
      return core::utf8_compare_czech(a.name, b.name) < 0;
    });
    return v;
  }();
  return rows;
}

// Empty until BuildActivityTypePickList has run. The reference is to the shared list itself, so a
// change made through it is seen by the other callers.
std::vector<std::string>& ActivityTypePickList() {
  static std::vector<std::string> l;
  return l;
}
std::vector<std::string>& SocialSecurityOfficePickList() {
  static std::vector<std::string> l;
  return l;
}
std::vector<std::string>& CountryPickList() {
  static std::vector<std::string> l;
  return l;
}

// Assigning the first row drops what an earlier call built, so calling again does not double the
// rows. The rows read like "1...první pracovní poměr", the code before the dots.
void BuildActivityTypePickList() {
  auto& l = ActivityTypePickList();
  l = {"-"};
  for (const Activity& a : activities()) l.push_back(a.code + "..." + a.text);
}

void BuildSocialSecurityOfficePickList() {
  auto& l = SocialSecurityOfficePickList();
  l = {"0...Nevyplněno"};
  for (const Pair& p : kOffices) l.push_back(std::string(p.code) + "..." + p.text);
}

void BuildCountryPickList() {
  auto& l = CountryPickList();
  const auto& rows = Countries();
  // The list is taken as already built when its last row matches the last country, and it is then
  // left as it is. Both tests for empty come first because back() needs at least one element. With
  // no countries the list is just "--".
  if (!rows.empty() && !l.empty() && l.back() == rows.back().alpha2 + "..." + rows.back().name)
    return;
  l = {"--"};
  for (const CountryRow& r : rows) l.push_back(r.alpha2 + "..." + r.name);
}

}  // namespace pel::records
