/*
 * Serves the tax offices, their workplaces, their form numbers and the municipalities as lists and
 * look-ups. Except for the offices, which are fixed here, a table is read through LoadCodeTable at
 * every call, and the shipped rows stand in only when that gives no rows; the two are not merged.
 * The look-ups run over the same lists that callers get, so an index or name agrees with the table
 * in force at that moment. Municipality texts are written and read back by a pair of functions
 * that must keep to one layout.
 */
#include "records/builtin/territorial_code_tables.h"

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "records/builtin/code_table_import.h"

namespace pel::records {
namespace {

// After the unset entry the order is that of the Czech names, not of the codes, so a search by
// code has to go through the list. The vector is filled during static initialisation; static
// objects of other source files must not read it while they are being built.
const std::vector<std::string> kOffices = {
    "0...Nevyplněno",
    "2000...HLAVNÍ MĚSTO PRAHA",
    "2200...JIHOČESKÝ KRAJ",
    "3000...JIHOMORAVSKÝ KRAJ",
    "2400...KARLOVARSKÝ KRAJ",
    "2900...KRAJ VYSOČINA",
    "2700...KRÁLOVÉHRADEC. KR.",
    "2600...LIBERECKÝ KRAJ",
    "3200...MORAVSKOSLEZS. KR.",
    "3100...OLOMOUCKÝ KRAJ",
    "2800...PARDUBICKÝ KRAJ",
    "2300...PLZEŇSKÝ KRAJ",
    "4000...SPECIALIZOVANÝ",
    "2100...STŘEDOČESKÝ KRAJ",
    "2500...ÚSTECKÝ KRAJ",
    "3300...ZLÍNSKÝ KRAJ",
};

// The territorial workplaces in the order the settlement forms list them.
const std::vector<std::string> kShippedWorkplaces = {
    "0...Nevyplněno", "2402...AŠ", "2103...BENEŠOV", "2104...BEROUN", "2502...BÍLINA", "3006...BLANSKO",
    "2202...BLATNÁ", "2304...BLOVICE", "3204...BOHUMÍN", "3007...BOSKOVICE", "2105...BRANDÝS N.L. - ST.BOL.",
    "3001...BRNO I", "3002...BRNO II", "3003...BRNO III", "3004...BRNO IV", "3005...BRNO VENKOV",
    "2702...BROUMOV", "3205...BRUNTÁL", "3008...BŘECLAV", "3009...BUČOVICE", "2902...BYSTŘICE NAD PERN.",
    "3302...BYSTŘICE POD HOSTÝNEM", "2106...ČÁSLAV", "2602...ČESKÁ LÍPA", "2201...ČESKÉ BUDĚJOVICE",
    "2107...ČESKÝ BROD", "2203...ČESKÝ KRUMLOV", "3206...ČESKÝ TĚŠÍN", "2204...DAČICE", "2503...DĚČÍN",
    "2703...DOBRUŠKA", "2108...DOBŘÍŠ", "2305...DOMAŽLICE", "2704...DVŮR KRÁLOVÉ", "3207...FRÝDEK-MÍSTEK",
    "2603...FRÝDLANT", "3208...FRÝDLANT NAD OSTRAV.", "3209...FULNEK", "3210...HAVÍŘOV",
    "2903...HAVLÍČKŮV BROD", "2802...HLINSKO", "3211...HLUČÍN", "3010...HODONÍN", "3303...HOLEŠOV",
    "2803...HOLICE", "2306...HORAŽĎOVICE", "2307...HORŠOVSKÝ TÝN", "2705...HOŘICE", "2109...HOŘOVICE",
    "2701...HRADEC KRÁLOVÉ", "3102...HRANICE", "2904...HUMPOLEC", "3011...HUSTOPEČE", "2403...CHEB",
    "2504...CHOMUTOV", "2905...CHOTĚBOŘ", "2804...CHRUDIM", "3012...IVANČICE", "2604...JABLONEC NAD NISOU",
    "2706...JAROMĚŘ", "3103...JESENÍK", "2707...JIČÍN", "2901...JIHLAVA", "2605...JILEMNICE",
    "2205...JINDŘICHŮV HRADEC", "2505...KADAŇ", "2206...KAPLICE", "2401...KARLOVY VARY", "3212...KARVINÁ",
    "2110...KLADNO", "2308...KLATOVY", "2111...KOLÍN", "3213...KOPŘIVNICE", "2708...KOSTELEC NAD ORLICÍ",
    "2309...KRALOVICE", "2112...KRALUPY NAD VLTAVOU", "2404...KRASLICE", "3214...KRNOV", "3304...KROMĚŘÍŽ",
    "2113...KUTNÁ HORA", "3013...KYJOV", "2906...LEDEČ NAD SÁZAVOU", "2601...LIBEREC", "2506...LIBOCHOVICE",
    "2507...LITOMĚŘICE", "2805...LITOMYŠL", "3105...LITOVEL", "2508...LITVÍNOV", "2509...LOUNY",
    "3305...LUHAČOVICE", "2405...MARIÁNSKÉ LÁZNĚ", "2114...MĚLNÍK", "3014...MIKULOV", "2207...MILEVSKO",
    "2115...MLADÁ BOLESLAV", "2116...MNICHOVO HRADIŠTĚ", "2806...MORAVSKÁ TŘEBOVÁ",
    "2907...MORAVSKÉ BUDĚJOVICE", "3015...MORAVSKÝ KRUMLOV", "2510...MOST", "2709...NÁCHOD",
    "2908...NÁMĚŠŤ NAD OSLAVOU", "2310...NEPOMUK", "2117...NERATOVICE", "2710...NOVÁ PAKA", "2606...NOVÝ BOR",
    "2711...NOVÝ BYDŽOV", "3215...NOVÝ JIČÍN", "2118...NYMBURK", "3101...OLOMOUC", "3216...OPAVA",
    "3217...ORLOVÁ", "3201...OSTRAVA I", "3202...OSTRAVA II", "3203...OSTRAVA III", "2406...OSTROV NAD OHŘÍ",
    "3306...OTROKOVICE", "2909...PACOV", "2801...PARDUBICE", "2910...PELHŘIMOV", "2208...PÍSEK", "2301...PLZEŇ",
    "2303...PLZEŇ-JIH", "2302...PLZEŇ-SEVER", "2511...PODBOŘANY", "2119...PODĚBRADY", "2101...PRAHA - VÝCHOD",
    "2102...PRAHA ZÁPAD", "2001...PRAHA 1", "2010...PRAHA 10", "2002...PRAHA 2", "2003...PRAHA 3",
    "2004...PRAHA 4", "2005...PRAHA 5", "2006...PRAHA 6", "2007...PRAHA 7", "2008...PRAHA 8", "2009...PRAHA 9",
    "2011...PRAHA-JIŽNÍ MĚSTO", "2012...PRAHA-MODŘANY", "2209...PRACHATICE", "3106...PROSTĚJOV",
    "2807...PŘELOUČ", "3107...PŘEROV", "2311...PŘEŠTICE", "2120...PŘÍBRAM", "2121...RAKOVNÍK",
    "2312...ROKYCANY", "2512...ROUDNICE NAD LABEM", "3307...ROŽNOV POD RADH.", "2513...RUMBURK",
    "2712...RYCHNOV NAD KNĚŽ.", "2122...ŘÍČANY", "2123...SEDLČANY", "2607...SEMILY", "2124...SLANÝ",
    "3016...SLAVKOV U BRNA", "2210...SOBĚSLAV", "2407...SOKOLOV", "2211...STRAKONICE", "2314...STŘÍBRO",
    "2315...SUŠICE", "2808...SVITAVY", "3108...ŠTERNBERK", "3109...ŠUMPERK", "2212...TÁBOR", "2313...TACHOV",
    "2608...TANVALD", "2911...TELČ", "2514...TEPLICE", "3017...TIŠNOV", "2213...TRHOVÉ SVINY", "2713...TRUTNOV",
    "2912...TŘEBÍČ", "2214...TŘEBOŇ", "3218...TŘINEC", "2609...TURNOV", "2215...TÝN NAD VLTAVOU",
    "3309...UHERSKÉ HRADIŠTĚ", "3308...UHERSKÝ BROD", "3104...KONICE", "2610...ŽELEZNÝ BROD",
    "2501...ÚSTÍ NAD LABEM", "2809...ÚSTÍ NAD ORLICÍ", "3311...VALAŠSKÉ KLOBOUKY", "3310...VALAŠSKÉ MEZIŘÍČÍ",
    "2913...VELKÉ MEZIŘÍČÍ", "3018...VESELÍ NAD MORAVOU", "2216...VIMPERK", "2125...VLAŠIM", "2217...VODŇANY",
    "2126...VOTICE", "2714...VRCHLABÍ", "3312...VSETÍN", "2810...VYSOKÉ MÝTO", "3019...VYŠKOV", "3110...ZÁBŘEH",
    "3301...ZLÍN", "3020...ZNOJMO", "2811...ŽAMBERK", "2515...ŽATEC", "2914...ŽĎÁR NAD SÁZAVOU",
};

// The codes cover offices and some workplaces alike. A workplace may be in the list above and have
// no row here: 2003 is PRAHA 3 there, but its form number comes out as 0.
const std::vector<std::pair<int, int>> kShippedFormCodes = {
    {2000, 451}, {2100, 452}, {2200, 453}, {2300, 454}, {2400, 455}, {2500, 456}, {2600, 457},
    {2700, 458}, {2800, 459}, {2900, 460}, {3000, 461}, {3100, 462}, {3200, 463}, {3300, 464},
    {4000, 13},  {2001, 1},   {2002, 2},   {2102, 60},  {2103, 21},  {2201, 77},  {2401, 128},
    {2402, 124}, {3001, 288}, {3311, 306}, {3312, 403},
};

// Names repeat, as ADAMOV does in three districts, so only the code tells rows apart. The position
// of a row is the index that FindZujIndex returns and FormatZujEntry takes.
const std::vector<ZujRow> kShippedMunicipalities = {
    {"554979", "ABERTAMY", "OKRES KARLOVY VARY", "3403"},
    {"531367", "ADAMOV", "OKRES KUTNÁ HORA", "3205"},
    {"535826", "ADAMOV", "OKRES ČESKÉ BUDĚJOVICE", "3301"},
    {"581291", "ADAMOV", "OKRES BLANSKO", "3701"},
    {"562424", "ŽUPANOVICE", "OKRES JINDŘICHŮV HRADEC", "3303"},
};

// The name of an entry "code...name" whose code equals the text.
std::string name_in(const std::vector<std::string>& entries, int code) {
  // Compared as text and in full: 200 does not match "2000...", and a code stored with a leading
  // zero would not be found by its number.
  const std::string wanted = core::IntToString(code);
  for (const std::string& e : entries) {
    // The first dot ends the code, so dots in a name do no harm, as in "2105...BRANDÝS N.L. -
    // ST.BOL.". For "2402...AŠ" the dot is at 4 and the name starts at 7, behind the three dots.
    const auto dot = e.find('.');
    if (dot != std::string::npos && e.substr(0, dot) == wanted) return e.substr(dot + 3);
  }
  return {};
}

}  // namespace

const std::vector<std::string>& TaxOffices() { return kOffices; }

// Returned by value because the rows may come from a freshly loaded table; callers that need
// several look-ups can keep the result.
std::vector<std::string> TaxWorkplaces() {
  const auto rows = LoadCodeTable(CodeTableId::TaxWorkplaces);
  // Tests the loaded rows, not the usable ones: a table whose rows are all too short gives the
  // unset entry alone, not the shipped workplaces.
  if (rows.empty()) return kShippedWorkplaces;
  // Imported rows get the unset entry put in front, which the shipped list already contains.
  std::vector<std::string> out = {"0...Nevyplněno"};
  for (const auto& r : rows)
    if (r.size() >= 2) out.push_back(r[0] + "..." + r[1]);
  return out;
}

std::string TaxOfficeName(int code) { return name_in(kOffices, code); }
// The temporary list lives until name_in has returned, and the name is a copy, so nothing points
// into it afterwards.
std::string TaxWorkplaceName(int code) { return name_in(TaxWorkplaces(), code); }

int TaxOfficeFormCode(int code) {
  const auto rows = LoadCodeTable(CodeTableId::TaxFormCodes);
  // An imported table decides alone. With only 2000 and 2401 in it, 4000 gives 0, although the
  // shipped rows have 13 for it.
  if (!rows.empty()) {
    const std::string wanted = core::IntToString(code);
    for (const auto& r : rows) {
      // The first row with the code settles the result, even when its number can't be read and 0
      // is returned.
      if (r.size() < 2 || r[0] != wanted) continue;
      int err = 0;
      const int v = core::ValInt(r[1], err);
      return err == 0 ? v : 0;
    }
    return 0;
  }
  for (const auto& [from, to] : kShippedFormCodes)
    if (from == code) return to;
  return 0;
}

// Rows with fewer than four fields are dropped, so an index counts the rows kept, not the lines of
// the table. It holds only as long as the same table is in force.
std::vector<ZujRow> Municipalities() {
  const auto rows = LoadCodeTable(CodeTableId::Municipalities);
  if (rows.empty()) return kShippedMunicipalities;
  std::vector<ZujRow> out;
  for (const auto& r : rows)
    if (r.size() >= 4) out.push_back({r[0], r[1], r[2], r[3]});
  return out;
}

int FindZujIndex(std::string_view text) {
  const std::string t = core::TrimRepeated(" ", text, true, true);
  // Unset values end here, before the table is loaded.
  if (t.empty() || t == "0") return -1;
  const auto rows = Municipalities();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].code == t) return static_cast<int>(i);
  return -1;
}

void FormatZujEntry(int index, bool bracketed, std::string& text) {
  const auto rows = Municipalities();
  // The sign is tested first, since a negative index cast to an unsigned type would become a huge
  // number. On a throw the caller's text is left as it was.
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
    throw core::RangeError("ZUJ index out of range: " + std::to_string(index));
  text = FormatZujRow(rows[static_cast<std::size_t>(index)], bracketed);
}

// ParseZujText relies on " ( ZUJ " standing before the code, so a change of that part has to be
// made in both. The brackets concern only the district and don't affect the reading back.
std::string FormatZujRow(const ZujRow& r, bool bracketed) {
  return bracketed ? r.name + " ( ZUJ " + r.code + " ) [ okres " + r.district + " ]"
                   : r.name + " ( ZUJ " + r.code + " ) okres " + r.district;
}

int ParseZujText(std::string_view text) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty() || t == "nenastaveno") return -1;
  const auto paren = t.find('(');
  // A text without a parenthesis holds no code; the empty search text makes the result -1.
  if (paren == std::string::npos) return FindZujIndex("");
  // Counted from the parenthesis, "( ZUJ " takes positions 0 to 5 and the code the six after it:
  // "( ZUJ 581291 )" gives "581291". Codes must therefore be six characters long.
  return FindZujIndex(core::utf8_substr(t.substr(paren), 6, 6));
}

}  // namespace pel::records
