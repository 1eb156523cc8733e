/*
 * Serves the tax offices, their workplaces and form codes, and the municipalities with their ZUJ
 * codes. The office list is fixed here; the other three come from an imported table through
 * LoadCodeTable and fall back to short shipped lists when that returns no rows. Nothing is kept
 * between calls, so each call loads its table again. A municipality is passed around as an index
 * into Municipalities(): FindZujIndex and ParseZujText produce it, FormatZujEntry turns it back
 * into text, and it holds only while the table stays the same.
 */
#include "records/builtin/U_Uzemi.h"

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "records/builtin/code_table_import.h"

namespace pel::records {
namespace {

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

const std::vector<std::string> kShippedWorkplaces = {
    "0...Nevyplněno",    "2402...AŠ",       "2103...BENEŠOV",          "2104...BEROUN",
    "2811...ŽAMBERK",    "2515...ŽATEC",    "2914...ŽĎÁR NAD SÁZAVOU",
};

const std::vector<std::pair<int, int>> kShippedFormCodes = {
    {2000, 451}, {2100, 452}, {2200, 453}, {2300, 454}, {2400, 455}, {2500, 456}, {2600, 457},
    {2700, 458}, {2800, 459}, {2900, 460}, {3000, 461}, {3100, 462}, {3200, 463}, {3300, 464},
    {4000, 13},  {2001, 1},   {2002, 2},   {2102, 60},  {2103, 21},  {2201, 77},  {2401, 128},
    {2402, 124}, {3001, 288}, {3311, 306}, {3312, 403},
};

const std::vector<ZujRow> kShippedMunicipalities = {
    {"554979", "ABERTAMY", "OKRES KARLOVY VARY", "3403"},
    {"531367", "ADAMOV", "OKRES KUTNÁ HORA", "3205"},
    {"535826", "ADAMOV", "OKRES ČESKÉ BUDĚJOVICE", "3301"},
    {"581291", "ADAMOV", "OKRES BLANSKO", "3701"},
    {"562424", "ŽUPANOVICE", "OKRES JINDŘICHŮV HRADEC", "3303"},
};

// The name of an entry "code...name" whose code equals the text.
std::string name_in(const std::vector<std::string>& entries, int code) {
  // The code is compared with all that stands before the first dot, so 240 does not match 2400. In
  // "2400...KARLOVARSKÝ KRAJ" the dot is at 4 and the name starts at 7, past the three dots. An
  // unknown code gives an empty string.
  const std::string wanted = core::IntToString(code);
  for (const std::string& e : entries) {
    const auto dot = e.find('.');
    if (dot != std::string::npos && e.substr(0, dot) == wanted) return e.substr(dot + 3);
  }
  return {};
}

}  // namespace

const std::vector<std::string>& TaxOffices() { return kOffices; }

std::vector<std::string> TaxWorkplaces() {
  const auto rows = LoadCodeTable(CodeTableId::TaxWorkplaces);
  if (rows.empty()) return kShippedWorkplaces;
  // The shipped list already begins with this entry; here it goes in front of the imported rows,
  // so both sources offer it first.
  std::vector<std::string> out = {"0...Nevyplněno"};
  for (const auto& r : rows)
    if (r.size() >= 2) out.push_back(r[0] + "..." + r[1]);
  return out;
}

std::string TaxOfficeName(int code) { return name_in(kOffices, code); }
std::string TaxWorkplaceName(int code) { return name_in(TaxWorkplaces(), code); }

int TaxOfficeFormCode(int code) {
  const auto rows = LoadCodeTable(CodeTableId::TaxFormCodes);
  // An imported table replaces the shipped pairs as a whole: a code missing from it gives 0 even
  // if kShippedFormCodes has it. The first row with the code decides, and a value that does not
  // parse gives 0 as well.
  if (!rows.empty()) {
    const std::string wanted = core::IntToString(code);
    for (const auto& r : rows) {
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
  if (t.empty() || t == "0") return -1;
  const auto rows = Municipalities();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].code == t) return static_cast<int>(i);
  return -1;
}

void FormatZujEntry(int index, bool bracketed, std::string& text) {
  const auto rows = Municipalities();
  if (index < 0 || static_cast<std::size_t>(index) >= rows.size())
    throw core::RangeError("ZUJ index out of range: " + std::to_string(index));
  text = FormatZujRow(rows[static_cast<std::size_t>(index)], bracketed);
}

std::string FormatZujRow(const ZujRow& r, bool bracketed) {
  return bracketed ? r.name + " ( ZUJ " + r.code + " ) [ okres " + r.district + " ]"
                   : r.name + " ( ZUJ " + r.code + " ) okres " + r.district;
}

int ParseZujText(std::string_view text) {
  const std::string t = core::TrimSpaces(text);
  if (t.empty() || t == "nenastaveno") return -1;
  const auto paren = t.find('(');
  if (paren == std::string::npos) return FindZujIndex("");
  // In "ABERTAMY ( ZUJ 554979 ) okres ..." the part from the bracket on has the code at characters
  // 6 to 11, counted from 0. This ties the parser to the wording of FormatZujRow and to codes of
  // six characters.
  return FindZujIndex(core::utf8_substr(t.substr(paren), 6, 6));
}

}  // namespace pel::records
