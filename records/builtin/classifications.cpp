/*
 * Builds the lists of occupations, activities, school staff and districts, and answers lookups by
 * code, pick-list texts and region numbers. Each list constructor fetches its rows through
 * LoadCodeTable, uses the shipped rows when none come back, skips rows with fewer than two columns
 * and adds one entry for each of the others. A list is therefore a snapshot: a table imported
 * later shows up only in a newly built list. The region functions use fixed data and do not look
 * at the imported tables.
 */
#include "records/builtin/classifications.h"

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "records/builtin/code_table_import.h"

namespace pel::records {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// The shipped rows are all or nothing: a single imported row is enough to replace them, and the
// two sources are not merged.
Rows rows_or(CodeTableId id, const Rows& shipped) {
  Rows rows = LoadCodeTable(id);
  return rows.empty() ? shipped : rows;
}

std::string pad_right(const std::string& text, int width) {
  return core::PadRightToWidth(" ", text, width);
}

std::string trim_right(const std::string& text) {
  return core::TrimRepeated(" ", text, false, true);
}

// Text that is no number, or one that ValInt rejects with RangeError, becomes 0. A table row with
// such a code is still added, under code 0, instead of stopping the whole list from being built.
std::int32_t to_int(const std::string& text) {
  int code = 0;
  try {
    const std::int32_t v = core::ValInt(core::TrimSpaces(text), code);
    return code == 0 ? v : 0;
  } catch (const core::RangeError&) {
    return 0;
  }
}

const Rows kShippedOccupations = {
    {"111", "Zákonodárci a nejvyšší úředníci veřejné správy, politických a zájmových organizací"},
    {"3109", "Ostatní zaměstnanci v ozbrojených silách (kromě generálů, důstojníků a "
             "poddůstojníků)"},
};
const Rows kShippedActivities = {
    {"0", "Daduro, obchod a služby neuvedené v přílohách 1 až 3 živnostenského zákona"},
    {"01.1", "Pěstování plodin jiných než trvalých"},
    {"99.00", "Činnosti exteritoriálních organizací a orgánů"},
};
// Only the base categories stand here. TObjectListJKP derives two more entries from each, so one
// row added here adds three to the list.
const Rows kShippedSchoolStaff = {
    {"101", "Učitelé všeobecně vzdělávacích a odborných předmětů na střední škole"},
    {"131", "Učitelé mateřských škol"},
    {"999", "Dohody, studenti"},
};
const std::vector<std::pair<std::string, std::string>> kShippedDistricts = {
    {"CZ0100", "Praha"}, {"CZ0201", "Benešov"}, {"CZ0202", "Beroun"},
    {"CZ0203", "Kladno"}, {"CZ0204", "Kolín"}, {"CZ0205", "Kutná Hora"},
    {"CZ0206", "Mělník"}, {"CZ0207", "Mladá Boleslav"}, {"CZ0208", "Nymburk"},
    {"CZ0209", "Praha-východ"}, {"CZ020A", "Praha-západ"}, {"CZ020B", "Příbram"},
    {"CZ020C", "Rakovník"}, {"CZ0311", "České Budějovice"}, {"CZ0312", "Český Krumlov"},
    {"CZ0313", "Jindřichův Hradec"}, {"CZ0314", "Písek"}, {"CZ0315", "Prachatice"},
    {"CZ0316", "Strakonice"}, {"CZ0317", "Tábor"}, {"CZ0321", "Domažlice"},
    {"CZ0322", "Klatovy"}, {"CZ0323", "Plzeň-město"}, {"CZ0324", "Plzeň-jih"},
    {"CZ0325", "Plzeň-sever"}, {"CZ0326", "Rokycany"}, {"CZ0327", "Tachov"},
    {"CZ0411", "Cheb"}, {"CZ0412", "Karlovy Vary"}, {"CZ0413", "Sokolov"},
    {"CZ0421", "Děčín"}, {"CZ0422", "Chomutov"}, {"CZ0423", "Litoměřice"},
    {"CZ0424", "Louny"}, {"CZ0425", "Most"}, {"CZ0426", "Teplice"},
    {"CZ0427", "Ústí nad Labem"}, {"CZ0511", "Česká Lípa"}, {"CZ0512", "Jablonec n.Nisou"},
    {"CZ0513", "Liberec"}, {"CZ0514", "Semily"}, {"CZ0521", "Hradec Králové"},
    {"CZ0522", "Jičín"}, {"CZ0523", "Náchod"}, {"CZ0524", "Rychnov nad Kněžnou"},
    {"CZ0525", "Trutnov"}, {"CZ0531", "Chrudim"}, {"CZ0532", "Pardubice"},
    {"CZ0533", "Svitavy"}, {"CZ0534", "Ústí nad Orlicí"}, {"CZ0631", "Havlíčkův Brod"},
    {"CZ0632", "Jihlava"}, {"CZ0633", "Pelhřimov"}, {"CZ0634", "Třebíč"},
    {"CZ0635", "Žďár nad Sázavou"}, {"CZ0641", "Blansko"}, {"CZ0642", "Brno-město"},
    {"CZ0643", "Brno-venkov"}, {"CZ0644", "Břeclav"}, {"CZ0645", "Hodonín"},
    {"CZ0646", "Vyškov"}, {"CZ0647", "Znojmo"}, {"CZ0711", "Jeseník"},
    {"CZ0712", "Olomouc"}, {"CZ0713", "Prostějov"}, {"CZ0714", "Přerov"},
    {"CZ0715", "Šumperk"}, {"CZ0721", "Kroměříž"}, {"CZ0722", "Uherské Hradiště"},
    {"CZ0723", "Vsetín"}, {"CZ0724", "Zlín"}, {"CZ0801", "Bruntál"},
    {"CZ0802", "Frýdek-Místek"}, {"CZ0803", "Karviná"}, {"CZ0804", "Nový Jičín"},
    {"CZ0805", "Opava"}, {"CZ0806", "Ostrava-město"}, {"CZZZZZ", "Extra-Regio"},
};

// The financing-source variants of a base school-staff category: OZD is
// base + 1000; ESF is 2000 + base for the codes that fit four digits and
// "21" before the last three digits otherwise, as the published list has it.
std::int32_t esf_code(std::int32_t base) {
  // The codes listed here get five digits, such as 21110 for 110; the rest are added to 2000, so
  // 101 gives 2101 and 999 gives 2999.
  static const std::pair<int, int> special[] = {
      {102, 21102}, {110, 21110}, {111, 21111}, {112, 21112}};
  for (const auto& [b, c] : special)
    if (b == base) return c;
  return 2000 + base;
}

}  // namespace

Type_KZam_obj::Type_KZam_obj(std::int32_t code, std::string padded_name, int row)
    : TCodeListItem("KodKZam", "TxtKZam", code, std::move(padded_name)), row_(row) {}

Type_CzNace_obj::Type_CzNace_obj(std::string code, std::string name, int)
    : TCodeListItem("KodCzNace", "TxtCzNace", std::move(code), std::move(name)) {}

Type_JKP_obj::Type_JKP_obj(std::int32_t code, std::string name)
    : TCodeListItem("KodJKP", "TxtJKP", code, std::move(name)) {}

Type_Lau_obj::Type_Lau_obj(std::string code, std::string padded_name, int)
    : TCodeListItem("KodKLau", "TxtLau", std::move(code), std::move(padded_name)) {}

TObjectListKZam::TObjectListKZam() {
  int row = 0;
  // The row number goes up only for rows that are added, so skipped ones leave no gap. Names are
  // padded to 100 here and trimmed again by PickList.
  for (const auto& r : rows_or(CodeTableId::Occupations, kShippedOccupations))
    if (r.size() >= 2)
      Add(std::make_unique<Type_KZam_obj>(to_int(r[0]), pad_right(r[1], 100), ++row));
}

Type_KZam_obj* TObjectListKZam::FindByCode(std::int32_t code) const {
  return dynamic_cast<Type_KZam_obj*>(FindCode(code));
}

std::vector<std::string> TObjectListKZam::PickList() const {
  // The leading "0" shifts the texts by one against the records: text n belongs to RecordAt(n -
  // 1).
  std::vector<std::string> out = {"0"};
  for (int i = 0; i < Count(); ++i)
    out.push_back(std::to_string(RecordAt(i)->CodeValue()) + " [" +
                  core::TrimSpaces(RecordAt(i)->StoredText()) + "]");
  return out;
}

TObjectListCzNace::TObjectListCzNace() {
  int row = 0;
  for (const auto& r : rows_or(CodeTableId::Activities, kShippedActivities))
    if (r.size() >= 2) Add(std::make_unique<Type_CzNace_obj>(r[0], r[1], ++row));
}

// Codes are compared as text, so the leading zero and the dot count: "01.1" is found, "1.1" is
// not. Of equal codes the first row wins.
Type_CzNace_obj* TObjectListCzNace::FindByCodeText(std::string_view text) const {
  const std::string t = core::TrimSpaces(text);
  for (int i = 0; i < Count(); ++i)
    if (core::TrimSpaces(RecordAt(i)->CodeText()) == t)
      return dynamic_cast<Type_CzNace_obj*>(RecordAt(i));
  return nullptr;
}

TObjectListJKP::TObjectListJKP() {
  // An imported table is taken as it is and has to bring its own OZD and ESF rows; the variants
  // are derived only for the shipped categories. These come in the order 101, 131, 999, 1101,
  // 1131, 1999, 2101, 2131, 2999.
  Rows rows = LoadCodeTable(CodeTableId::SchoolStaff);
  if (rows.empty()) {
    // The base categories, then the same for OZD and for ESF.
    for (const auto& r : kShippedSchoolStaff) rows.push_back(r);
    for (const auto& r : kShippedSchoolStaff)
      rows.push_back({std::to_string(to_int(r[0]) + 1000), "OZD - " + r[1]});
    for (const auto& r : kShippedSchoolStaff)
      rows.push_back({std::to_string(esf_code(to_int(r[0]))), "ESF - " + r[1]});
  }
  for (const auto& r : rows)
    if (r.size() >= 2) Add(std::make_unique<Type_JKP_obj>(to_int(r[0]), r[1]));
}

std::vector<std::string> TObjectListJKP::PickList() const {
  std::vector<std::string> out = {"0"};
  for (int i = 0; i < Count(); ++i)
    out.push_back(core::TrimSpaces(RecordAt(i)->CodeText()) + " [" +
                  core::TrimSpaces(RecordAt(i)->StoredText()) + "]");
  return out;
}

TObjectListLau::TObjectListLau() {
  int row = 0;
  // rows_or works on rows of columns, so the pairs are rebuilt in that shape. The padding width 19
  // below is the length of the longest shipped name, "Rychnov nad Kněžnou".
  Rows shipped;
  for (const auto& [code, name] : kShippedDistricts) shipped.push_back({code, name});
  for (const auto& r : rows_or(CodeTableId::Districts, shipped))
    if (r.size() >= 2) Add(std::make_unique<Type_Lau_obj>(r[0], pad_right(r[1], 19), ++row));
}

// Counts from 1, so with the shipped rows 2 gives "CZ0201 [Benešov]". For 0 or a number past the
// end RecordAt returns nullptr and the result is empty.
std::string TObjectListLau::FormatDistrictEntryBracketed(int n) const {
  const TCodeListItem* e = RecordAt(n - 1);
  return e ? e->CodeText() + " [" + trim_right(e->StoredText()) + "]" : std::string();
}

// Counts from 0, so add 1 to the result before passing it to FormatDistrictEntryBracketed; a miss
// then becomes 0 and yields an empty text.
int TObjectListLau::IndexOfCode(std::string_view text) const {
  const std::string t = core::TrimSpaces(text);
  for (int i = 0; i < Count(); ++i)
    if (core::TrimSpaces(RecordAt(i)->CodeText()) == t) return i;
  return -1;
}

const std::vector<std::pair<std::string, std::string>>& ShippedDistricts() { return kShippedDistricts; }

const std::vector<std::pair<std::string, std::string>>& Regions() {
  // The position sets the number RegionNumberOf returns, so inserting a region in the middle or
  // changing the order would renumber the ones after it.
  static const std::vector<std::pair<std::string, std::string>> r = {
      {"CZ010", "Hlavní město Praha"}, {"CZ020", "Středočeský kraj"},
      {"CZ031", "Jihočeský kraj"},     {"CZ032", "Plzeňský kraj"},
      {"CZ041", "Karlovarský kraj"},   {"CZ042", "Ústecký kraj"},
      {"CZ051", "Liberecký kraj"},     {"CZ052", "Královéhradecký kraj"},
      {"CZ053", "Pardubický kraj"},    {"CZ063", "Kraj Vysočina"},
      {"CZ064", "Jihomoravský kraj"},  {"CZ071", "Olomoucký kraj"},
      {"CZ072", "Zlínský kraj"},       {"CZ080", "Moravskoslezský kraj"},
      {"CZZZZ", "Extra-Regio"},
  };
  return r;
}

std::string RegionCodeOf(std::string_view text) {
  return core::utf8_substr(core::TrimSpaces(text), 0, 5);
}

int RegionNumberOf(std::string_view district_code) {
  // "CZ0642" is cut to "CZ064", the eleventh region, so the result is 11; "CZZZZZ" gives 15. The
  // comparison is exact, so lower-case letters give -1.
  const std::string code = RegionCodeOf(district_code);
  const auto& regions = Regions();
  for (std::size_t i = 0; i < regions.size(); ++i)
    if (regions[i].first == code) return static_cast<int>(i) + 1;
  return -1;
}

}  // namespace pel::records
