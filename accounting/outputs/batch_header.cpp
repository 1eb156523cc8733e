/*
 * Builds a dBASE table with a single record and an empty memo file beside it. The table is laid
 * out from a constant field list, each field is first stored blank, and then the four fields that
 * carry a value are overwritten by their index. The steps depend on their order: fields are added
 * before values are stored, the record is written after all values, and the memo file comes last.
 * The first step that fails ends the work with false.
 */
#include "accounting/outputs/batch_header.h"

#include <filesystem>

#include <vector>

#include "core/dates/S_DATE.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "platform/files/shared_file.h"

namespace pel::accounting::outputs {

namespace {

// One column of the table: its dBASE type letter, its width and its decimal places.
struct Field {
  const char* name;
  char type;
  int length;
  int decimals;
};

// The order is part of the contract: values are stored by position and the caller's numbers follow
// the same index. Inserting a column shifts the literal indexes 3, 11 and 62 used below.
constexpr Field kFields[kBatchHeaderFields] = {
    {"DATUM_VYST", 'D', 8, 0},  {"DATUM_SPL", 'D', 8, 0},   {"DATUM_UCT", 'D', 8, 0},   {"DOKLAD_1", 'C', 12, 0},
    {"DOKLAD_2", 'C', 12, 0},   {"TYP_ZAP", 'C', 1, 0},     {"ZNAK_UCT", 'C', 5, 0},    {"SYMBOLY", 'C', 20, 0},
    {"PAR_ZNAK", 'C', 12, 0},   {"BANK_UCET", 'C', 44, 0},  {"SPEC_SYMB", 'C', 10, 0},  {"POPIS_TEXT", 'C', 30, 0},
    {"DRUH_UCT", 'C', 5, 0},    {"MENA", 'C', 3, 0},        {"CELKEM_KC", 'N', 11, 2},  {"CELKEMCIZI", 'N', 11, 2},
    {"KURZ", 'N', 9, 3},        {"DATUM_DPH", 'D', 8, 0},   {"DATUM_UZP", 'D', 8, 0},   {"TYP_DPH", 'C', 5, 0},
    {"ZAKL_DPH_Z", 'N', 11, 2}, {"DPH_Z", 'N', 11, 2},      {"ZAKL_DPH_S", 'N', 11, 2}, {"DPH_S", 'N', 11, 2},
    {"ZAKL_DPH_D", 'N', 11, 2}, {"DPH_D", 'N', 11, 2},      {"ZAKL_DPH_N", 'N', 11, 2}, {"TYPMIMODPH", 'C', 5, 0},
    {"CASTKAMIMO", 'N', 11, 2}, {"STREDISKO", 'C', 5, 0},   {"VYKON", 'C', 5, 0},       {"ZAKAZKA", 'C', 5, 0},
    {"ZAUCTOVANI", 'M', 10, 0}, {"POZNAMKA", 'M', 10, 0},   {"FIRMA", 'C', 5, 0},       {"F_NAZEV", 'C', 40, 0},
    {"F_ODDELENI", 'C', 20, 0}, {"F_TITUL", 'C', 15, 0},    {"F_JMENO", 'C', 20, 0},    {"F_PRIJMENI", 'C', 20, 0},
    {"F_AK_TITUL", 'C', 10, 0}, {"F_ULICE", 'C', 28, 0},    {"F_CISLO_PO", 'C', 10, 0}, {"F_CISLO_OR", 'C', 5, 0},
    {"F_ULICE_SP", 'C', 40, 0}, {"F_PSC", 'C', 5, 0},       {"F_MISTO", 'C', 20, 0},    {"F_STAT", 'C', 4, 0},
    {"F_IC", 'C', 11, 0},       {"F_DIC", 'C', 15, 0},      {"F_PLATCE", 'L', 1, 0},    {"F_TELEFON", 'C', 24, 0},
    {"F_FAX", 'C', 24, 0},      {"F_EMAIL", 'C', 40, 0},    {"F_BANKUCET", 'C', 44, 0}, {"F_SPEC_SYM", 'C', 10, 0},
    {"F_MENA", 'C', 3, 0},      {"F_SPLATN", 'N', 3, 0},    {"F_SLEVY", 'C', 60, 0},    {"F_ALT_KEY", 'C', 20, 0},
    {"F_KOD", 'C', 13, 0},      {"F_POZNAMKA", 'C', 40, 0}, {"F_POZN_1", 'C', 76, 0},   {"F_POZN_2", 'C', 76, 0},
    {"F_POZN_3", 'C', 76, 0}};

// Translates the dBASE type letter into the kind letter that the table writer expects for incoming
// values; a type without its own case, here 'C', is treated as text.
char InputKind(char type) {
  switch (type) {
    case 'D': return 'D';
    case 'N': return 'R';
    case 'M': return 'f';
    case 'L': return 'b';
    default: return 'S';
  }
}

}  // namespace

bool WriteImportBatchHeader(const std::string& path, const std::string& designation, int today_year,
                            int today_month, int today_day, std::array<std::int32_t, kBatchHeaderFields>& numbers) {
  std::error_code ec;
  // An earlier file goes first, so a later failure cannot leave last run's header looking like the
  // new one; an error, such as no file to remove, is ignored.
  std::filesystem::remove(path, ec);
  payrolldata::Type_Db_obj table("");
  if (!table.PrepareOutput(path, false, false, 4)) return false;
  table.SetVersionByte(0x83);
  for (int i = 0; i < kBatchHeaderFields; ++i) {
    payrolldata::TDbfFieldDef def{-1,
                                  InputKind(kFields[i].type),
                                  kFields[i].name,
                                  kFields[i].type,
                                  kFields[i].length,
                                  static_cast<std::uint8_t>(kFields[i].decimals)};
    // On failure the numbers of the fields added so far have already been stored, so the caller
    // should not use the array after false.
    if (!table.AddFieldGetNumber(def, numbers[static_cast<std::size_t>(i)])) return false;
  }
  const std::string text = "Importní dávka z mezd";
  // Starts at 1 because field 0 gets its date below. Fields 3, 11 and 62 are blanked here and then
  // overwritten, so this loop has to run before those stores.
  for (int i = 1; i < kBatchHeaderFields; ++i) {
    // The writer takes no blank logical: an unset flag is "F".
    const bool stored = kFields[i].type == 'L' ? table.StoreFieldValue(0, i, false, false)
                                               : table.StoreFieldValue(0, i, true, std::string());
    if (!stored) return false;
  }
  const std::int64_t today = core::DateToWord({static_cast<std::uint8_t>(today_day), static_cast<std::uint8_t>(today_month),
                                                static_cast<std::uint16_t>(today_year)});
  // The four filled fields are DATUM_VYST (0), DOKLAD_1 (3), POPIS_TEXT (11) and F_POZN_1 (62);
  // the two text fields get the same words.
  if (!table.StoreFieldValue(0, 0, false, today) || !table.StoreFieldValue(0, 3, false, designation) ||
      !table.StoreFieldValue(0, 11, false, text) || !table.StoreFieldValue(0, 62, false, text))
    return false;
  if (!table.ZapisData()) return false;
  // The version byte promises a memo file beside the table; its memo fields
  // are all empty, so it is the bare 512-byte header whose next free block
  // is 1. Without it the readers refuse the table.
  std::vector<std::uint8_t> memo(512, 0);
  memo[0] = 1;
  const std::filesystem::path table_path(path);
  std::filesystem::path memo_path = table_path;
  // The memo name follows the letter case of the table's extension, so that the two match where
  // file names are case-sensitive: x.dbf gets x.dbt, while x.DBF gets x.DBT.
  memo_path.replace_extension(table_path.extension() == ".dbf" ? ".dbt" : ".DBT");
  return ::platform::write_file_atomically(memo_path.string(), memo);
}

}  // namespace pel::accounting::outputs
