#include "editors/personnel/engine/EducationFields.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "core/codepages/code_pages.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "core/text/czech_collator.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"
#include "platform/files/update_lock.h"

namespace pel::editors::personnel {
namespace {

std::string upper_ascii(std::string_view s) {
  std::string out(s);
  // The texts are UTF-8, whose bytes above 127 can be negative as char, and passing a negative
  // value to toupper is undefined. Hence the cast.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string trim(std::string_view s) { return core::TrimSpaces(s); }

// The texts are listed in this order whatever the bits' order.
constexpr const char* kTextOrder[] = {"VSA", "SSB", "VOK", "SSS", "SSC", "VSB", "VSD", "VSM", "VSC", "VOS"};

constexpr unsigned kForeignTypes = 384;  // SSC, VSC

// The whole trimmed text must be a number: " 42 " gives 42, while "42a", an empty text or a value
// too large for int gives nothing. from_chars skips no blanks itself, so the trim has to come
// first.
std::optional<int> parse_int(std::string_view text) {
  const std::string t = trim(text);
  int value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size() || t.empty()) return std::nullopt;
  return value;
}

// Reads just the first four bytes, so "2005;..." gives 2005 without splitting the line. A line
// that is shorter or starts with anything but four digits has no year.
std::optional<int> year_of_line(std::string_view line) {
  if (line.size() < 4) return std::nullopt;
  for (std::size_t i = 0; i < 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return std::nullopt;
  return (line[0] - '0') * 1000 + (line[1] - '0') * 100 + (line[2] - '0') * 10 + (line[3] - '0');
}

// A column of -1, meaning not found, or one past the end of a short line reads as empty text, so
// callers need not check optional columns.
std::string field_at(const std::vector<std::string>& fields, int column) {
  if (column < 0 || static_cast<std::size_t>(column) >= fields.size()) return {};
  return trim(fields[static_cast<std::size_t>(column)]);
}

std::string join(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ';';
    out += fields[i];
  }
  return out;
}

// Sorted the Czech way, each text once.
std::vector<std::string> sorted_unique(std::vector<std::string> items) {
  const core::CzechCollator& collator = core::SharedCzechCollator();
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(items.size());
  // std::move is only a cast here. The text is really moved when the pair is built, after sort_key
  // has read it.
  for (std::string& item : items) keyed.emplace_back(collator.sort_key(item), std::move(item));
  // Pairs compare by key and then by text, so identical texts end up next to each other even if
  // different texts share a key. The comparison with out.back() below depends on that.
  std::sort(keyed.begin(), keyed.end());
  std::vector<std::string> out;
  for (auto& [key, text] : keyed)
    if (out.empty() || out.back() != text) out.push_back(std::move(text));
  return out;
}

// A list of one entry is selected; otherwise the previous choice when the
// list still holds it.
std::string reselect(const std::vector<std::string>& list, const std::string& previous) {
  if (list.size() == 1) return list.front();
  return std::find(list.begin(), list.end(), previous) != list.end() ? previous : std::string();
}

struct SharedDatabase {
  bool loaded = false;
  EducationLines lines;
};
// Returns a reference to the owning pointer, so callers can create, reset or destroy the database
// through it. The slot belongs to the current application context, not to a static variable, and
// is null until the database is first needed.
std::unique_ptr<SharedDatabase>& shared_database() {
  struct TSlot {
    std::unique_ptr<SharedDatabase> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

// ---- school types --------------------------------------------------------

const std::vector<SchoolType>& SchoolTypes() {
  static const std::vector<SchoolType> types = {
      {"SSB", 1, "Střední škola bez maturity[SSB]"},
      {"SSS", 2, "Střední škola s maturitou[SSS]"},
      {"VOS", 4, "Vyšší odborná škola (titul DiS.)[VOS]"},
      {"VOK", 8, "Konzervatoř[VOK]"},
      {"VSB", 16, "Vysoká škola - bakalářský studijní program (titul Bc.)[VSB]"},
      {"VSM", 32,
       "Vysoká škola - magisterský studijní program (titul  MUDr., MDDr., MVDr., Mgr., MgA., Ing., Ing. Mgr., Ing. "
       "Arch., po rig.zkoušce Pharm.Dr., JUDr., PhDr., RNDr., ThLic., ThDr.)[VSM]"},
      {"VSD", 64, "Vysoká škola - doktorský studijní program (titul Ph.D., Th.D., CSc., DrSc.)[VSD]"},
      {"VSC", 128, "Vysoká škola...zahraniční[VSC]"},
      {"SSC", 256, "Střední škola...zahraniční[SSC]"},
      {"VSA", 512, "Akademie věd (titul CSc., DrSc.)[VSA]"},
  };
  return types;
}

// Case and surrounding blanks do not matter: " vsb " gives 16. An unknown code gives 0, which
// matches no bit in any mask.
unsigned SchoolTypeFlagOf(std::string_view code) {
  const std::string wanted = upper_ascii(trim(code));
  for (const SchoolType& t : SchoolTypes())
    if (wanted == t.code) return t.bit;
  return 0;
}

// Walks kTextOrder, not the table, so flags 3 give SSB and then SSS, and flags 513 give VSA before
// SSB. A type added to the table must also be added to kTextOrder, or its text will not be listed.
std::vector<std::string> SchoolTypeTexts(unsigned flags) {
  std::vector<std::string> out;
  for (const char* code : kTextOrder) {
    const unsigned bit = SchoolTypeFlagOf(code);
    if ((flags & bit) == 0) continue;
    for (const SchoolType& t : SchoolTypes())
      if (t.bit == bit) out.emplace_back(t.text);
  }
  return out;
}

std::string SchoolTypeText(unsigned flags) {
  const std::vector<std::string> texts = SchoolTypeTexts(flags);
  return texts.empty() ? std::string() : texts.front();
}

std::string PlaceOfStudyCode(bool foreign) { return std::string(foreign ? kPlaceForeign : kPlaceCzech); }

// Returns a mask of SchoolType bits, or 0 for a year outside the study years. Any place other than
// the foreign one counts as Czech.
unsigned SchoolTypesForYear(int year, std::string_view place) {
  if (year < kFirstStudyYear || year > kLastStudyYear) return 0;
  if (place == kPlaceForeign) return kForeignTypes;
  // 619 is 512+64+32+8+2+1, that is VSA, VSD, VSM, VOK, SSS and SSB. The next step adds 16 for VSB
  // (635), the one after adds 4 for VOS (639), and from 2003 on the 512 of VSA is gone (127).
  if (year <= 1991) return 619;
  if (year <= 1995) return 635;
  if (year <= 2002) return 639;
  return 127;
}

std::vector<int> StudyYears() {
  std::vector<int> years;
  for (int y = kLastStudyYear; y >= kFirstStudyYear; --y) years.push_back(y);
  return years;
}

bool UsesGroupListOnly(int year, bool foreign) { return year <= 1990 || foreign; }

// Between 1991 and 2005 the type decides: for a Czech school in 2000, SSS uses the group list and
// VSM does not. Up to 1990 and for foreign schools the type is not looked at, and from 2006 on a
// Czech school does not use the list.
bool UsesGroupList(int year, bool foreign, std::string_view type_code) {
  if (UsesGroupListOnly(year, foreign)) return true;
  if (year >= 2006) return false;
  const std::string t = upper_ascii(trim(type_code));
  return t == "SSB" || t == "VOK" || t == "SSS" || t == "VOS" || t == "SSC" || t == "VSA";
}

// Gets the code back out of a displayed text, so "Fyzika[120]" gives "120". The list texts in this
// code end in such a bracket for this reason.
std::string BracketCode(std::string_view text, bool upper) {
  std::string code;
  core::TrailingBracketContent(text, true, code);
  code = trim(code);
  return upper ? upper_ascii(code) : code;
}

// ---- field groups --------------------------------------------------------

const std::vector<FieldGroup>& FieldGroups() {
  static const std::vector<FieldGroup> groups = {
      {"110", "Matematika a statistika"},
      {"120", "Fyzika"},
      {"130", "Chemie"},
      {"140", "Vědy o Zemi"},
      {"150", "Biologie"},
      {"161", "Ekologie"},
      {"162", "Ochrana a tvorba životního prostředí"},
      {"170", "Geografie"},
      {"180", "Informatika, výpočetní technika"},
      {"211", "Hornictví a hornická geologie"},
      {"212", "Hutnictví a slévárenství"},
      {"231", "Strojírenství"},
      {"232", "Strojírenská výroba"},
      {"261", "Elektrotechnika"},
      {"262", "Telekomunikační a výpočetní technika"},
      {"281", "Technická chemie"},
      {"282", "Chemie silikátů"},
      {"290", "Potravinářství a potravinářská chemie"},
      {"310", "Textilní výroba a oděvnictví"},
      {"321", "Kožedělná a obuvnická výroba"},
      {"322", "Zpracování plastů"},
      {"330", "Zpracování dřeva a výroba hudebních nástrojů"},
      {"341", "Polygrafie"},
      {"342", "Zpracování papíru, filmu a fotografie"},
      {"350", "Architektura a urbanismus"},
      {"361", "Stavebnictví"},
      {"362", "Geodézie a kartografie"},
      {"370", "Doprava a spoje"},
      {"380", "Speciální a interdisciplinární technické obory"},
      {"411", "Zemědělství"},
      {"412", "Lesnictví"},
      {"413", "Zahradnictví a rybářství"},
      {"430", "Veterinářství a veterinární prevence"},
      {"511", "Všeobecné lékařství"},
      {"512", "Zubní lékařství"},
      {"520", "Farmacie"},
      {"531", "Ošetřovatelství a porodní asistence"},
      {"532", "Zdravotnické obory s odbornou způsobilostí"},
      {"533", "Zdravotnická technika a laboratorní obory"},
      {"534", "Ochrana veřejného zdraví a ostatní zdravotnické obory"},
      {"611", "Filozofie"},
      {"612", "Teologie"},
      {"621", "Ekonomie"},
      {"622", "Ekonomika odvětví a podniku"},
      {"623", "Finance, účetnictví a pojišťovnictví"},
      {"630", "Ekonomika a administrativa"},
      {"640", "Podnikání v oborech, odvětvích"},
      {"651", "Gastronomie a hotelnictví"},
      {"652", "Turismus a cestovní ruch"},
      {"660", "Obchod"},
      {"671", "Politologie"},
      {"672", "Mezinárodní vztahy"},
      {"681", "Právo"},
      {"682", "Právní a veřejnosprávní činnost"},
      {"691", "Osobní služby"},
      {"692", "Provozní služby"},
      {"710", "Historické vědy"},
      {"720", "Publicistika, knihovnictví a informatika"},
      {"730", "Filologické vědy"},
      {"740", "Tělesná kultura, tělovýchova a sport"},
      {"751", "Pedagogika a učitelství"},
      {"752", "Sociální péče a sociální práce"},
      {"770", "Psychologie"},
      {"780", "Obecně odborná příprava"},
      {"810", "Vědy o umění a kultuře"},
      {"821", "Umění"},
      {"822", "Užité umění"},
      {"910", "Vojenství"},
      {"950", "Ostatní obory"},
  };
  return groups;
}

std::vector<std::string> FieldGroupTexts() {
  std::vector<std::string> texts;
  for (const FieldGroup& g : FieldGroups()) texts.push_back(std::string(g.name) + "[" + g.code + "]");
  return texts;
}

// Builds the text exactly as FieldGroupTexts does, so a decoded group can be found in the list by
// plain comparison. An unknown code gives an empty text, which the decode takes as not recognised.
std::string FieldGroupText(std::string_view code) {
  const std::string wanted = trim(code);
  for (const FieldGroup& g : FieldGroups())
    if (wanted == g.code) return std::string(g.name) + "[" + g.code + "]";
  return {};
}

// The decode reads this layout by fixed offsets: year at 0, school at 5, group at 11, type at 14.
// Year 1985, group 120 and type SSS give "1985.", the no-school mark, ".120SSS" and the tail. The
// group and the type must be three characters each, or the later parts shift.
std::string GroupEducationCode(int year, std::string_view group, std::string_view type) {
  return std::to_string(year) + "." + std::string(kNoSchool) + "." + std::string(group) + std::string(type) +
         std::string(kGroupCodeTail);
}

// ---- the database --------------------------------------------------------

std::vector<std::string> SplitEducationLine(std::string_view line) { return core::SplitFields(line, ';'); }

// Leaves out rok, fakulta_kod and databaze_datum: a database without them is still usable.
bool EducationColumns::complete() const {
  return typ_studia >= 0 && kod_obvzd >= 0 && obec_nazev >= 0 && kod_skoly >= 0 && skola_nazev >= 0 &&
         fakulta_nazev >= 0 && obor_kod >= 0 && obor_nazev >= 0 && program_kod >= 0 && program_nazev >= 0;
}

// The number of fields a line needs so that each required column exists: with the highest at index
// 11 it is 12. Meaningful only after complete() has held, because a missing column is -1 and would
// simply not count.
std::size_t EducationColumns::fields_needed() const {
  const int highest = std::max({typ_studia, kod_obvzd, obec_nazev, kod_skoly, skola_nazev, fakulta_nazev, obor_kod,
                                obor_nazev, program_kod, program_nazev});
  return static_cast<std::size_t>(highest + 1);
}

// Ignores case and blanks around the header names. The first match wins, and -1 means the column
// is absent.
int FindColumn(const std::vector<std::string>& header, std::string_view name) {
  const std::string wanted = upper_ascii(name);
  for (std::size_t i = 0; i < header.size(); ++i)
    if (upper_ascii(trim(header[i])) == wanted) return static_cast<int>(i);
  return -1;
}

int FindYearColumn(const std::vector<std::string>& header, int year) {
  return FindColumn(header, "CB" + std::to_string(year));
}

EducationColumns FindEducationColumns(const std::vector<std::string>& header) {
  EducationColumns c;
  c.rok = FindColumn(header, "rok");
  c.typ_studia = FindColumn(header, "typ_studia");
  c.kod_obvzd = FindColumn(header, "kod_obvzd");
  c.obec_nazev = FindColumn(header, "obec_nazev");
  c.kod_skoly = FindColumn(header, "kod_skoly");
  c.skola_nazev = FindColumn(header, "skola_nazev");
  c.fakulta_kod = FindColumn(header, "fakulta_kod");
  c.fakulta_nazev = FindColumn(header, "fakulta_nazev");
  c.obor_kod = FindColumn(header, "obor_kod");
  c.obor_nazev = FindColumn(header, "obor_nazev");
  c.program_kod = FindColumn(header, "program_kod");
  c.program_nazev = FindColumn(header, "program_nazev");
  c.databaze_datum = FindColumn(header, "DatabazeDatum");
  return c;
}

std::optional<std::pair<std::size_t, std::size_t>> YearRange(const EducationLines& lines, int year) {
  if (lines.size() < 3) return std::nullopt;
  const int column = FindYearColumn(SplitEducationLine(lines[0]), year);
  if (column < 0) return std::nullopt;
  const std::string value = field_at(SplitEducationLine(lines[1]), column);
  const std::size_t slash = value.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::optional<int> first = parse_int(std::string_view(value).substr(0, slash));
  const std::optional<int> last = parse_int(std::string_view(value).substr(slash + 1));
  // An index that names the header lines or lines past the end is damaged:
  // the year is treated as absent rather than read from the wrong lines.
  if (!first || !last || *first < 2 || *last < *first || static_cast<std::size_t>(*last) >= lines.size())
    return std::nullopt;
  return std::pair{static_cast<std::size_t>(*first), static_cast<std::size_t>(*last)};
}

std::string DatabaseDate(const EducationLines& lines) {
  if (lines.size() < 2) return {};
  const int column = FindColumn(SplitEducationLine(lines[0]), "DatabazeDatum");
  return field_at(SplitEducationLine(lines[1]), column);
}

EducationLines ReadEducationDatabase(const std::string& path) {
  EducationLines lines;
  std::ifstream in(path, std::ios::binary);
  if (!in) return lines;
  std::string line;
  while (std::getline(in, line)) {
    // Lines are stored with CR LF and getline removes only the LF. A CR left behind would stick to
    // the last field and be doubled on saving.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, line));
  }
  // A read error midway drops everything, so a part of the file is not taken for the whole and
  // then saved over it.
  if (in.bad()) lines.clear();
  return lines;
}

// Writes the encoding and line ends that ReadEducationDatabase expects. The last line gets its CR
// LF too; getline returns no extra empty line for it, so the line numbers in the year index
// survive a save and reload.
bool SaveEducationDatabase(const std::string& path, const EducationLines& lines, std::string* error) {
  std::vector<std::uint8_t> bytes;
  for (const std::string& line : lines) {
    const core::Bytes stored = core::FromUtf8(core::CodeTable::Windows1250, line);
    bytes.insert(bytes.end(), stored.begin(), stored.end());
    bytes.push_back('\r');
    bytes.push_back('\n');
  }
  return platform::write_file_atomically(path, bytes, error);
}

std::string EducationDatabasePath() {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start != nullptr ? start->GetEducationFieldsCsvPath() : std::string();
}

EducationLines& EnsureEducationDatabase() {
  std::unique_ptr<SharedDatabase>& db = shared_database();
  if (!db) db = std::make_unique<SharedDatabase>();
  if (!db->loaded) {
    const std::string path = EducationDatabasePath();
    db->lines = path.empty() ? EducationLines() : ReadEducationDatabase(path);
    // Set even when there is no path or the file could not be read, so a missing database is not
    // tried again on each lookup. ResetEducationDatabase allows a new attempt.
    db->loaded = true;
  }
  return db->lines;
}

// Empties the database but keeps the object, so a reference from EnsureEducationDatabase stays
// valid and sees the lines again after the next load. FreeEducationDatabase destroys the object,
// and such references must not be used afterwards.
void ResetEducationDatabase() {
  if (std::unique_ptr<SharedDatabase>& db = shared_database()) {
    db->lines.clear();
    db->loaded = false;
  }
}

void FreeEducationDatabase() { shared_database().reset(); }

bool RebuildYearIndexInFile(const std::string& path, std::string* error) {
  // Held until the function returns, so the read, the rebuild and the write form one step. Taking
  // it after the read could overwrite what another user saved in between.
  const platform::UpdateLock lock(path);
  if (!lock.locked()) {
    if (error) *error = "Databázi právě ukládá jiný uživatel.";
    return false;
  }
  EducationLines lines = ReadEducationDatabase(path);
  // False means the index already matches the records, so the file is left untouched and the call
  // succeeds.
  if (!RebuildYearIndex(lines)) return true;
  return SaveEducationDatabase(path, lines, error);
}

bool RebuildYearIndex(EducationLines& lines) {
  if (lines.size() < 2) return false;
  std::vector<std::string> header = SplitEducationLine(lines[0]);
  std::vector<std::string> values = SplitEducationLine(lines[1]);
  const auto store = [&](int year, std::size_t first, std::size_t last) {
    int column = FindYearColumn(header, year);
    if (column < 0) {
      // The value line may be shorter than the header. It is filled up first so that the value
      // appended below lands under its new column.
      if (values.size() < header.size()) values.resize(header.size());
      header.push_back("CB" + std::to_string(year));
      values.push_back("0");
      column = static_cast<int>(header.size()) - 1;
    }
    if (values.size() <= static_cast<std::size_t>(column)) values.resize(static_cast<std::size_t>(column) + 1);
    values[static_cast<std::size_t>(column)] = std::to_string(first) + "/" + std::to_string(last);
  };
  int block_year = 0;  // 0: no block open
  std::size_t block_first = 0;
  for (std::size_t i = 2; i <= lines.size(); ++i) {
    const int year = i < lines.size() ? year_of_line(lines[i]).value_or(0) : 0;
    if (block_year != 0 && year != block_year) {
      store(block_year, block_first, i - 1);
      block_year = 0;
    }
    // Must come after the close above: on the first line of a new year, the same step ends the old
    // block and opens the next one.
    if (year != 0 && block_year == 0) {
      block_year = year;
      block_first = i;
    }
  }
  const std::string new_header = join(header);
  const std::string new_values = join(values);
  const bool changed = new_header != lines[0] || new_values != lines[1];
  lines[0] = new_header;
  lines[1] = new_values;
  return changed;
}

// ---- the picker's lists --------------------------------------------------

std::string SchoolTextOf(const std::vector<std::string>& fields, const EducationColumns& c) {
  return field_at(fields, c.skola_nazev) + "..." + field_at(fields, c.fakulta_nazev) + " [" +
         field_at(fields, c.kod_skoly) + "]";
}

// The program part appears only when the record has a program code. The closing bracket holds
// kod_obvzd, which FillSchoolCombos later takes back out of the selected text as the resulting
// code.
std::string FieldTextOf(const std::vector<std::string>& fields, const EducationColumns& c) {
  const std::string program = field_at(fields, c.program_kod);
  std::string text = field_at(fields, c.obor_nazev) + " (" + field_at(fields, c.obor_kod) + ")";
  if (!program.empty()) text += "..." + field_at(fields, c.program_nazev) + " (" + program + ")";
  return text + "[" + field_at(fields, c.kod_obvzd) + "]";
}

// The level says which choice has just changed. Level 0 fills towns, schools and fields; level 1
// keeps the towns and narrows by the chosen town; from level 2 on only the fields are refilled,
// narrowed by the school as well. Lists that are not refilled stay unset, and their selection is
// carried over from chosen. Invalid input returns with filled not set.
SchoolComboFill FillSchoolCombos(const EducationLines& lines, int year, std::string_view type_code, int level,
                                 const SchoolChoice& chosen, const std::vector<std::string>& collected) {
  SchoolComboFill out;
  const std::string type = upper_ascii(trim(type_code));
  if (lines.size() < 3 || type.empty() || year < kFirstStudyYear || year > kLastStudyYear) return out;
  const EducationColumns columns = FindEducationColumns(SplitEducationLine(lines[0]));
  if (!columns.complete()) return out;
  // Narrowing needs the lines collected at level 0. Without them the call starts again from the
  // database.
  if (level > 0 && collected.empty()) level = 0;
  if (level == 0) {
    const auto range = YearRange(lines, year);
    if (!range) return out;
    // The semicolons make the type match a whole field, so ";VSB;" is not found inside a longer
    // text. The line is not split for this test.
    const std::string mark = ";" + type + ";";
    for (std::size_t i = range->first; i <= range->second; ++i) {
      if (lines[i].find(mark) != std::string::npos)
        out.collected.push_back(lines[i]);
      else if (out.collected.size() > 1)
        break;
    }
  } else {
    out.collected = collected;
  }
  out.filled = true;

  const std::string chosen_school = BracketCode(chosen.school);
  std::vector<std::string> towns, schools, fields;
  for (const std::string& line : out.collected) {
    const std::vector<std::string> f = SplitEducationLine(line);
    // Passed over here but still kept in collected, so the check is repeated at the next level.
    if (f.size() < columns.fields_needed()) continue;
    const std::string town = field_at(f, columns.obec_nazev);
    // Added before the filters, because the town list must not shrink to the town already chosen.
    towns.push_back(town);
    const bool town_fits = level == 0 || chosen.town.empty() || town == chosen.town;
    const bool school_fits = level < 2 || chosen_school.empty() || field_at(f, columns.kod_skoly) == chosen_school;
    if (!town_fits || !school_fits) continue;
    schools.push_back(SchoolTextOf(f, columns));
    fields.push_back(FieldTextOf(f, columns));
  }
  out.selected = chosen;
  if (level == 0) {
    out.towns = sorted_unique(std::move(towns));
    out.selected.town = reselect(*out.towns, chosen.town);
  }
  if (level <= 1) {
    out.schools = sorted_unique(std::move(schools));
    out.selected.school = reselect(*out.schools, chosen.school);
  }
  out.fields = sorted_unique(std::move(fields));
  out.selected.field = reselect(*out.fields, chosen.field);
  // A code results only when one field is selected, which reselect also does by itself when the
  // list has a single entry.
  out.code = out.selected.field.empty() ? std::string() : BracketCode(out.selected.field);
  return out;
}

// ---- the decode ----------------------------------------------------------

namespace {

// The database is asked for only when the code names a school.
template <typename Database>
EducationDecode decode(std::string_view code, Database&& database) {
  // The result is filled in step by step and each early return leaves it at the stage reached. A
  // code with a valid year that matches no record therefore comes back as Decoded, with its year,
  // but not recognised.
  EducationDecode d;
  d.code = trim(code);
  // substr throws when its start lies past the end, so the length has to be settled before the
  // code is cut up.
  if (d.code.size() < kEducationCodeLength) return d;
  d.stage = EducationDecode::Stage::BadYear;
  const std::optional<int> year = parse_int(std::string_view(d.code).substr(0, 4));
  if (!year || *year < kFirstStudyYear || *year > kLastStudyYear) return d;
  d.stage = EducationDecode::Stage::Decoded;
  d.year = *year;
  d.group = d.code.substr(5, 5) == kNoSchool;
  if (d.group) {
    const std::string type = upper_ascii(d.code.substr(14, 3));
    const unsigned flag = SchoolTypeFlagOf(type);
    d.type_text = SchoolTypeText(flag);
    d.field_text = FieldGroupText(d.code.substr(11, 3));
    d.foreign = type == "VSC" || type == "SSC";
    // A type the year does not offer there, or a group not in the list,
    // names nothing the picker could show.
    d.recognised = flag != 0 && (SchoolTypesForYear(d.year, PlaceOfStudyCode(d.foreign)) & flag) != 0 &&
                   !d.field_text.empty();
    return d;
  }
  // Reached only for codes that name a school, so group codes do not cause the shared database to
  // be loaded.
  const EducationLines& lines = database();
  const auto range = YearRange(lines, d.year);
  if (!range) return d;
  const EducationColumns columns = FindEducationColumns(SplitEducationLine(lines[0]));
  const std::string mark = ";" + d.code + ";";
  for (std::size_t i = range->first; i <= range->second; ++i) {
    // A cheap text search picks the candidates, and only those are split into fields.
    if (lines[i].find(mark) == std::string::npos) continue;
    const std::vector<std::string> f = SplitEducationLine(lines[i]);
    // A damaged line is passed over as the lists pass it over: the picker
    // could show none of its choices.
    if (!columns.complete() || f.size() < columns.fields_needed()) continue;
    d.recognised = true;
    d.type_text = SchoolTypeText(SchoolTypeFlagOf(field_at(f, columns.typ_studia)));
    d.town = field_at(f, columns.obec_nazev);
    d.school = SchoolTextOf(f, columns);
    d.field_text = FieldTextOf(f, columns);
    break;
  }
  return d;
}

}  // namespace

EducationDecode VyhledePolozkyDleOboruVzdelani(std::string_view code, const EducationLines& lines) {
  // The explicit reference return type matters: without it the lambda would return a copy of the
  // whole database on each decode.
  return decode(code, [&lines]() -> const EducationLines& { return lines; });
}

EducationDecode DecodeEducationCode(std::string_view code) {
  return decode(code, []() -> const EducationLines& { return EnsureEducationDatabase(); });
}

// The first call with a code that names a school may load the database from disk; later calls use
// the kept lines.
bool IsEducationCodeRecognised(std::string_view code) { return DecodeEducationCode(code).recognised; }

}  // namespace pel::editors::personnel
