#pragma once
// The code of an employee's field of education as the earnings survey
// takes it (30 characters: year, school, field group, school type, the
// rest), the school types and field groups it is made of, and the national
// register's database of schools and fields (LOborVzdelani.csv in the ISPV
// folder): reading it, finding a year's lines, filling the picker's lists
// and decoding a code back into the picker's choices. No Qt: the picker
// window and the new-employee import both stand on this.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pel::editors::personnel {

inline constexpr int kFirstStudyYear = 1955;
inline constexpr int kLastStudyYear = 2026;
// The year the picker offers first.
inline constexpr int kDefaultStudyYear = 1990;
inline constexpr std::size_t kEducationCodeLength = 30;
// School identification of a code that names a field group only.
inline constexpr std::string_view kNoSchool = "00000";
// Characters 18-30 of a code built from the group list.
inline constexpr std::string_view kGroupCodeTail = "00.00000.0000";
// Places of study as the school types are offered for them.
inline constexpr std::string_view kPlaceCzech = "CR";
inline constexpr std::string_view kPlaceForeign = "Z";

// ---- school types --------------------------------------------------------

struct SchoolType {
  const char* code;
  unsigned bit;
  const char* text;  // ends with the code in square brackets
};
// In the order of their bits (SSB first).
[[nodiscard]] const std::vector<SchoolType>& SchoolTypes();
// The bit of a code, trimmed and in upper case; 0 for anything else.
[[nodiscard]] unsigned SchoolTypeFlagOf(std::string_view code);
// The texts of a bit set in the order the picker lists them.
[[nodiscard]] std::vector<std::string> SchoolTypeTexts(unsigned flags);
// The first of those texts; empty for no known bit.
[[nodiscard]] std::string SchoolTypeText(unsigned flags);
[[nodiscard]] std::string PlaceOfStudyCode(bool foreign);
// The school types a year offers at that place; 0 outside the years.
[[nodiscard]] unsigned SchoolTypesForYear(int year, std::string_view place);
// The picker's years, the latest first.
[[nodiscard]] std::vector<int> StudyYears();
// Group mode: the field combo holds the group list and no school is chosen
// (up to 1990, abroad, or before 2006 for the secondary-level types).
[[nodiscard]] bool UsesGroupListOnly(int year, bool foreign);
[[nodiscard]] bool UsesGroupList(int year, bool foreign, std::string_view type_code);

// The text in the square brackets at the end of a choice, in upper case
// when asked; empty when the text does not end with them.
[[nodiscard]] std::string BracketCode(std::string_view text, bool upper = false);

// ---- field groups --------------------------------------------------------

struct FieldGroup {
  const char* code;  // three digits
  const char* name;
};
[[nodiscard]] const std::vector<FieldGroup>& FieldGroups();
// Each group as the field combo shows it: name, "[", code, "]".
[[nodiscard]] std::vector<std::string> FieldGroupTexts();
// That text of one code; empty for a code not in the list.
[[nodiscard]] std::string FieldGroupText(std::string_view code);
// Year, ".00000.", group, type and the fixed tail.
[[nodiscard]] std::string GroupEducationCode(int year, std::string_view group, std::string_view type);

// ---- the database --------------------------------------------------------

using EducationLines = std::vector<std::string>;  // UTF-8, one per line of the file

// A line split at ";" (no quoting), the fields as they stand.
[[nodiscard]] std::vector<std::string> SplitEducationLine(std::string_view line);

// Column positions of the header (line 0), found by name without regard to
// case; -1 where a column is missing.
struct EducationColumns {
  int rok = -1, typ_studia = -1, kod_obvzd = -1, obec_nazev = -1, kod_skoly = -1, skola_nazev = -1,
      fakulta_kod = -1, fakulta_nazev = -1, obor_kod = -1, obor_nazev = -1, program_kod = -1,
      program_nazev = -1, databaze_datum = -1;
  // Every column a school or field choice is built from is there.
  [[nodiscard]] bool complete() const;
  // Fields a line must have to be read (the highest of those positions + 1).
  [[nodiscard]] std::size_t fields_needed() const;
};
[[nodiscard]] int FindColumn(const std::vector<std::string>& header, std::string_view name);
[[nodiscard]] int FindYearColumn(const std::vector<std::string>& header, int year);
[[nodiscard]] EducationColumns FindEducationColumns(const std::vector<std::string>& header);

// The first and last line of a year from its index value "first/last" in
// line 1; nullopt when the year has no column, or the value does not name
// lines of the file (2 .. last line, first not after last).
[[nodiscard]] std::optional<std::pair<std::size_t, std::size_t>> YearRange(const EducationLines& lines, int year);
// "DatabazeDatum" of line 1; empty when the column or its value is missing.
[[nodiscard]] std::string DatabaseDate(const EducationLines& lines);

// Reads the file (Windows-1250, CR LF or LF); an empty list for a missing
// or unreadable file.
[[nodiscard]] EducationLines ReadEducationDatabase(const std::string& path);
// Writes the lines back in Windows-1250 with CR LF, replacing the file whole.
[[nodiscard]] bool SaveEducationDatabase(const std::string& path, const EducationLines& lines,
                                         std::string* error = nullptr);

// The database every picker of the run shares, read from the start
// parameters' ISPV folder the first time one needs it.
[[nodiscard]] EducationLines& EnsureEducationDatabase();
// Read again on next use (after an update of the file).
void ResetEducationDatabase();
// Releases it at the end of the program.
void FreeEducationDatabase();
// The file the shared database is read from; empty without start
// parameters.
[[nodiscard]] std::string EducationDatabasePath();

// Rewrites the year index of line 1 from the year blocks of lines 2 on,
// adding a missing year column to lines 0 and 1; true when it changed
// anything. A line whose first four characters are not a year belongs to
// no block.
bool RebuildYearIndex(EducationLines& lines);
// The same on the file as it is now, under its lock, as the users of the
// company share it: written only when the index changed. False, with
// `error` set, when the lock was not had within a moment or the write
// failed; the file then stays as it was.
[[nodiscard]] bool RebuildYearIndexInFile(const std::string& path, std::string* error = nullptr);

// ---- the picker's lists --------------------------------------------------

// What is chosen in the town, school and field combos (their texts).
struct SchoolChoice {
  std::string town, school, field;
};

struct SchoolComboFill {
  // False: year, type, database or year column missing, the combos stay.
  bool filled = false;
  // The lines of the year and type, kept for the later levels.
  std::vector<std::string> collected;
  // The lists a level replaces (levels 0: all three, 1: schools and fields,
  // 2: fields), sorted without duplicates; nullopt where the list stays.
  std::optional<std::vector<std::string>> towns, schools, fields;
  // What is selected afterwards; empty: nothing.
  SchoolChoice selected;
  // The code the field gives; empty when no field is selected.
  std::string code;
};

// The school's and the field's texts of one database line.
[[nodiscard]] std::string SchoolTextOf(const std::vector<std::string>& fields, const EducationColumns& columns);
[[nodiscard]] std::string FieldTextOf(const std::vector<std::string>& fields, const EducationColumns& columns);

// Fills the combos at a level (0 towns, 1 schools of the chosen town, 2
// fields of the chosen school) from the year's lines of the type; a level
// above 0 without collected lines is taken as level 0. Lines too short for
// the header's columns are passed over.
[[nodiscard]] SchoolComboFill FillSchoolCombos(const EducationLines& lines, int year, std::string_view type_code,
                                               int level, const SchoolChoice& chosen,
                                               const std::vector<std::string>& collected);

// ---- the decode ----------------------------------------------------------

struct EducationDecode {
  enum class Stage {
    TooShort,  // fewer than 30 characters: nothing is touched
    BadYear,   // the combos were cleared, the year is not one of the list
    Decoded,
  };
  Stage stage = Stage::TooShort;
  bool recognised = false;
  std::string code;  // the trimmed code
  int year = 0;
  bool foreign = false;
  bool group = false;  // the code names a field group, no school
  // The choices to select: the type's text, and the group's or the
  // database line's field text; with a database line also its town and
  // school.
  std::string type_text, field_text, town, school;
};

// Recognises a code: a group code whose type the year offers at its place
// and whose group is in the list, or a code of the year's database lines.
[[nodiscard]] EducationDecode VyhledePolozkyDleOboruVzdelani(std::string_view code, const EducationLines& lines);
// The same over the shared database, read only for a code that names a
// school.
[[nodiscard]] EducationDecode DecodeEducationCode(std::string_view code);
// Whether that decode recognises the code (the import's check).
[[nodiscard]] bool IsEducationCodeRecognised(std::string_view code);

}  // namespace pel::editors::personnel
