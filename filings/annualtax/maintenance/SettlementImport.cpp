/*
 * Reads two kinds of semicolon-separated files and writes their values into the settlement records
 * the caller passes in. In both, the first line names the columns, and each later line is tied to
 * a record by personal number and then confirmed by a second check, the birth number in one import
 * and the surname in the other, before values are written. A missing required column stops the
 * import, a failed identity check drops the line, and a bad value drops only itself. Records
 * change in memory line by line and the list is saved once at the end, while refusals go to the
 * protocol.
 */
#include "filings/annualtax/maintenance/SettlementImport.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/protocol/ExtInfotext.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "filings/annualtax/maintenance/SettlementMaintenance.h"
#include "filings/annualtax/maintenance/TextFileLines.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationEntry.h"
#include "reports/annualtax/SettlementItems.h"

namespace pel::filings::annualtax {

namespace {
namespace rzd = ::pel::payrolldata::rzd;

using payrolldata::Type_RZD_obj;
// The conversion functions' own identifier for the code page, not the page number itself.
constexpr int kCp1250 = 4;
constexpr const char* kStars = "******************************";
constexpr const char* kNoList = "Data rzd_obj se nepodařilo načíst...import ukončen.";

// The names are tried in order, so an earlier name wins even when a later one stands further left:
// for the names "oč", "osobní číslo" and the header "osobní číslo;oč" the result is 1. The
// comparison is exact, so callers lower-case the header first. Returns -1 when no name is found.
int FindColumn(const std::vector<std::string>& header, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const auto it = std::find(header.begin(), header.end(), std::string(name));
    if (it != header.end()) return static_cast<int>(it - header.begin());
  }
  return -1;
}

// False both for a column missing from the header (-1) and for a line too short to reach it. An
// empty field that is present still counts; parsing decides about it later.
bool Has(const std::vector<std::string>& fields, int column) {
  return column >= 0 && static_cast<std::size_t>(column) < fields.size();
}

// Lets birth numbers written with and without the slash compare equal: "123456/7890" becomes
// "1234567890".
std::string WithoutSlashes(const std::string& s) { return core::RemoveChar(s, U'/'); }

// The first record of each personal number, as the list's own search finds
// it, without a pass over the list for every line.
class TRecordsByNumber {
 public:
  // emplace leaves an existing key alone, so of several records with one number the first in the
  // list stays. The map holds plain pointers into the list, so the records must not be removed
  // while this index is in use.
  explicit TRecordsByNumber(payrolldata::TExtObjectListRZD& list) : list_(list) {
    for (int i = 0; i < list.Count(); ++i) {
      Type_RZD_obj* r = list.GetItem(i);
      if (r != nullptr) (void)by_number_.emplace(r->PersonalNumber(), r);
    }
  }
  // A miss is not remembered, only a hit. AcceptNumber depends on this: it searches, adds the
  // missing record and searches again, and the second search must reach the list.
  [[nodiscard]] Type_RZD_obj* Find(std::int32_t number) {
    if (const auto it = by_number_.find(number); it != by_number_.end()) return it->second;
    // A record added since.
    Type_RZD_obj* r = list_.FindByPersonalNumber(number);
    if (r != nullptr) by_number_.emplace(number, r);
    return r;
  }

 private:
  payrolldata::TExtObjectListRZD& list_;
  std::unordered_map<std::int32_t, Type_RZD_obj*> by_number_;
};

// Whether a personal number may go on: the line refusals every import
// shares, in their order. The record found, or null after the message.
Type_RZD_obj* AcceptNumber(TRecordsByNumber& list, const std::vector<std::string>& fields, int column,
                           int k, const std::set<std::int32_t>& accepted, core::TExtInfotext& protocol,
                           std::int32_t& number, const std::function<bool(std::int32_t)>* add) {
  // Data lines are counted from 1 after the header, so row 1 in a message is the second of the
  // loaded lines.
  const std::string row = std::to_string(k);
  if (!Has(fields, column)) {
    protocol.AddLine("Chybný údaje pro osobní číslo řádek" + row + " ...nebude importován.", core::kLineError);
    return nullptr;
  }
  // -1 is refused together with text that gives no number, since the imports also use -1 to stand
  // for an unusable value.
  const std::optional<std::int32_t> n = ParseWholeNumber(fields[static_cast<std::size_t>(column)]);
  if (!n || *n == -1) {
    protocol.AddLine("Osobní číslo " + fields[static_cast<std::size_t>(column)] + " nelze zadat...nebude importováno.",
                     core::kLineError);
    return nullptr;
  }
  number = *n;
  const std::string pn = std::to_string(number);
  // The set is only read here. Callers add the number after their own identity check, so a line
  // refused for a wrong name or birth number does not block a later, correct line with the same
  // number.
  if (accepted.contains(number)) {
    protocol.AddLine("Osobní číslo " + pn + " je v importu více než jednou..řádek" + row + " ...nebude importován.",
                     core::kLineError);
    return nullptr;
  }
  Type_RZD_obj* r = list.Find(number);
  // Two things can switch adding off: a null pointer, as the RZD import passes, or an empty
  // function in the options.
  if (r == nullptr && add != nullptr && *add) {
    bool made = false;
    try {
      // An exception while adding counts as a failed addition, so it costs this one line and not
      // the whole import.
      made = (*add)(number);
    } catch (const std::exception&) {
      made = false;
    }
    // The callback reports only success or failure, so the new record itself has to be fetched
    // through the index.
    if (made) r = list.Find(number);
  }
  if (r == nullptr) {
    protocol.AddLine("Osobní číslo " + pn + " nenalezeno v datech ročního zúčtování..řádek" + row +
                         " ...nebude importován.",
                     core::kLineError);
  }
  return r;
}

}  // namespace

// ---- RZD.csv ------------------------------------------------------------------------

void ImportRzdCsv(payrolldata::TExtObjectListRZD* settlements, const std::string& path,
                  core::TExtInfotext& protocol) {
  // The heading and the path are written before the checks, so a stopped import still shows which
  // file it concerned.
  protocol.AddLine("Zahájeno načtítání RZD", core::kLineHeading);
  protocol.AddLine(kStars, core::kLinePlain);
  protocol.AddLine("Soubor : " + path, core::kLinePlain);
  if (settlements == nullptr) {
    protocol.AddLine(kNoList, core::kLineErrorEmphasised);
    return;
  }
  std::vector<std::string> lines;
  if (!LoadTextFileLines(path, lines, protocol, false)) {
    protocol.AddLine("Import ukončen.", core::kLineInfoEmphasised);
    return;
  }
  protocol.AddLine("Načteno " + std::to_string(lines.size()) + " položek", core::kLinePlain);
  if (lines.empty()) return;
  // Whole lines are converted before the header is lower-cased and compared, because the column
  // names in the code are UTF-8 and several contain accented letters.
  for (std::string& l : lines) l = core::ToUtf8(kCp1250, l);
  const std::vector<std::string> header = SplitSemicolonFields(core::utf8_lower(lines[0]));
  // All five columns are required here. They are checked one after another, so the message names
  // the first one missing, and the import ends before a record is touched or saved.
  const int c_number = FindColumn(header, {"oscis", "oč", "osobní číslo"});
  if (c_number < 0) {
    protocol.AddLine("Sloupec (oscis) osobní číslo nenalezen...import ukončen.", core::kLineErrorEmphasised);
    return;
  }
  const int c_birth = FindColumn(header, {"rc"});
  if (c_birth < 0) {
    protocol.AddLine("Sloupec (rc) rodné číslo nenalezen...import ukončen.", core::kLineErrorEmphasised);
    return;
  }
  const int c_income = FindColumn(header, {"prijem"});
  if (c_income < 0) {
    protocol.AddLine("Sloupec (prijem) příjem nenalezen...import ukončen.", core::kLineInfoEmphasised);
    return;
  }
  const int c_tax = FindColumn(header, {"dan"});
  if (c_tax < 0) {
    protocol.AddLine("Sloupec (dan) daň nenalezen...import ukončen.", core::kLineErrorEmphasised);
    return;
  }
  const int c_bonus = FindColumn(header, {"bonus"});
  if (c_bonus < 0) {
    protocol.AddLine("Sloupec bonus nenalezen...import ukončen.", core::kLineErrorEmphasised);
    return;
  }
  // A file with a header alone ends here, without a save.
  if (lines.size() < 2) return;
  std::set<std::int32_t> accepted;
  TRecordsByNumber records(*settlements);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int k = static_cast<int>(i);
    const std::string row = std::to_string(k);
    const std::vector<std::string> fields = SplitSemicolonFields(lines[i]);
    std::int32_t n = 0;
    // The null last argument means this import updates existing records and does not add any.
    Type_RZD_obj* r = AcceptNumber(records, fields, c_number, k, accepted, protocol, n, nullptr);
    if (r == nullptr) continue;
    const std::string pn = std::to_string(n);
    if (!Has(fields, c_birth)) {
      protocol.AddLine("Chybný údaje pro rodné číslo řádek" + row + " ...nebude importován.", core::kLineError);
      continue;
    }
    const std::string file_birth = WithoutSlashes(core::TrimSpaces(fields[static_cast<std::size_t>(c_birth)]));
    // The record keeps the birth number in two items. Each part is trimmed before joining, so
    // padding cannot end up in the middle: "123456 " and "7890" match "123456/7890" in the file.
    const std::string record_birth = WithoutSlashes(core::TrimSpaces(reports::SettlementItemText(*r, 9581)) +
                                                    core::TrimSpaces(reports::SettlementItemText(*r, 9582)));
    if (file_birth != record_birth) {
      protocol.AddLine("U osobního čísla " + pn + " se neshoduje importované rodné číslo " + file_birth +
                           " s údaji zaměstnance(" + record_birth + ")..řádek" + row + " ...nebude importován.",
                       core::kLineError);
      continue;
    }
    // The number is taken as used before its values are read, so a second line for it is refused
    // even if all the values on this one turn out bad.
    accepted.insert(n);
    struct TValue {
      int column, item;
      const char* label;
    };
    // The three values are independent of each other. A field the line does not reach leaves the
    // record's item as it was. Each label opens a bracket that the error message closes after the
    // field.
    for (const TValue& v : {TValue{c_income, 9514, "příjem("}, TValue{c_tax, 9513, "daň("},
                            TValue{c_bonus, 9548, "bonus("}}) {
      if (!Has(fields, v.column)) continue;
      const std::string& field = fields[static_cast<std::size_t>(v.column)];
      const std::optional<std::int32_t> value = ParseWholeNumber(field);
      if (!value || *value == -1) {
        protocol.AddLine(std::string("Chybný údaj pro ") + v.label + field + ")číslo řádek" + row +
                             " ...údaj nebude importován.",
                         core::kLineError);
        continue;
      }
      (void)reports::SetSettlementItemText(*r, v.item, std::to_string(*value));
    }
    protocol.AddLine("Zaměstnanec osobní číslo " + pn + " načten.", core::kLinePlain);
  }
  (void)SaveSettlements(*settlements);
}

// ---- ImportPayRZD.csv -------------------------------------------------------------------

namespace {

// MinusOne refuses only -1, which also stands for unreadable text; Negative refuses everything
// below zero. A field of -5 therefore passes the first and fails the second.
enum class TRefuse : std::uint8_t { MinusOne, Negative };
// One importable amount: where it is found, which item it goes to, how it is checked and how it is
// reported. The tag is appended to the line listing a record's changes; the prefixes open a
// bracket that the refusal message closes after the field.
struct TValueColumn {
  const char* header;
  int item;
  TRefuse refuse;
  bool capped;  // at the editor's limit of the item
  const char* tag;
  const char* prefix;
  const char* limit_prefix;  // null: the prefix
};

// The position of a row matters: ImportVendrimoCsv fills value_col by these indexes, one lookup
// per row. A row inserted or moved here needs the same change there, and a row without a lookup
// keeps -1 and is skipped for every line. Headers must be lower case, because the file's header is
// lower-cased before the comparison.
constexpr TValueColumn kValueColumns[] = {
    {"úhrn příjmů", 9552, TRefuse::MinusOne, false, "- příjem př.zam.", "Chybný údaj pro příjem(", nullptr},
    {"daň po slevách", 9562, TRefuse::MinusOne, false, "- daň př.zam.", "Chybný údaj pro daň(", nullptr},
    {"daňové bonusy", 9567, TRefuse::MinusOne, false, "- bonus př.zam.", "Chybný údaj pro bonus(", nullptr},
    {"doplňkové penzijní spoření", 9543, TRefuse::Negative, true, "- dop. penz. spoř.",
     "Chybný údaj pro doplňkové penzíjní spoření(", "Chybný údaj pro doplňkové penzíjní spoření ("},
    {"životní", 9544, TRefuse::Negative, true, "- ziv. poj.", "Chybný údaj pro životní pojištění(",
     "Chybný údaj pro životní pojištění ("},
    {"úrokdo2021", 9542, TRefuse::MinusOne, false, "- úroky do 2021", "Chybný údaj pro úroky do 2021 (", nullptr},
    {"úrokpo2021", 10028, TRefuse::Negative, false, "- úroky od 2021", "Chybný údaj pro úroky po 2021 (", nullptr},
    {"rzd dar", 9511, TRefuse::Negative, false, "- dary", "Chybný údaj pro dary (", nullptr},
    {"sleva na pojištění dlouhodobé péče", 9583, TRefuse::MinusOne, false, "- Poj. dlohodobé péče",
     "Chybný údaj pro poj. dlohodobé péče (", nullptr},
    {"sleva na dlouhodobý investiční produkt", 9516, TRefuse::Negative, true, "- DIP", "Chybný údaj pro DIP (",
     nullptr},
    {"penzijní pojištění u instituce penzijního pojištění", 10030, TRefuse::Negative, true, "- PenzPojInstPen",
     "Chybný údaj pro PenzPojInstPen (", nullptr},
    {"zastavené exekuce", 10029, TRefuse::MinusOne, false, "- exekuce", "Chybný údaj pro exekuce (", nullptr},
    {"penzijní připojištění se státním příspěvkem", 9547, TRefuse::MinusOne, true, "- PenzPripojSt",
     "Chybný údaj pro pro penzíjní připojištění se státním příspěvkem(",
     "Chybný údaj pro penzíjní připojištění se státním příspěvkem("},
};

struct TNamedColumn {
  std::vector<const char*> names;
  const char* missing;
};

// The information columns in the order their lines come, with the rest of
// each line.
struct TInfoColumn {
  const char* header;
  const char* before;
  const char* after;
};
// Messages follow the order of this table, while the lookups run in another order and assign by
// index (3 before 2, 7 before 6). For rows 4 to 7 the lookup spells the names itself, so editing
// the header here does not change what is searched for.
constexpr TInfoColumn kInfoColumns[] = {
    {"přd. zaměstnavatel děti", " si uplatňuje slevu na děti(", ") od př. zaměstnavatele, zkontrolujte si."},
    {"přd. zaměstnavatel čst. invalidita", " si uplatňuje slevu za částenou invaliditu (",
     ") od př. zaměstnavatele, zkontrolujte si."},
    {"přd. zaměstnavatel ztpp", " si uplatňuje ZTTP slevu (", ")  od př. zaměstnavatele, zkontrolujte si."},
    {"přd. zaměstnavatel plná invalidita", " si uplatňuje slevu za plnou invaliditu (",
     ")  od př. zaměstnavatele, zkontrolujte si."},
    {"děti", " si uplatňuje slevu na děti (", ") , zkontrolujte si."},
    {"č.inval", " si uplatňuje slevu za částenou invaliditu (", ") , zkontrolujte si."},
    {"ztpp", " si uplatňuje ZTPP (", ") , zkontrolujte si."},
    {"plná inval", " si uplatňuje slevu za plnou invaliditu (", ") , zkontrolujte si."},
};

// The three amounts are tied together: the threshold is 12 times the monthly amount (12 x 2070 =
// 24840) and the maximum 24 times (49680). A change to one calls for a look at the others.
constexpr std::int32_t kSpouseMaximum = 49680;
constexpr std::int32_t kSpouseMonth = 2070;
constexpr std::int32_t kSpouseZtpThreshold = 24840;

}  // namespace

// Returns true only when at least one record took a changed value. Early exits, and runs in which
// every value was refused or already the same, return false.
bool ImportVendrimoCsv(payrolldata::TExtObjectListRZD* settlements, const std::string& path,
                       core::TExtInfotext& protocol, const TVendrimoImport& options) {
  protocol.AddLine("Zahájeno načtítání údajů z vendrimu", core::kLineHeading);
  protocol.AddLine(kStars, core::kLinePlain);
  protocol.AddLine("Pozor neimportuje slevy na invaliditu, ZTPP a děti", core::kLinePlain);
  protocol.AddLine(kStars, core::kLinePlain);
  protocol.AddLine("Soubor : " + path, core::kLinePlain);
  if (settlements == nullptr) {
    protocol.AddLine(kNoList, core::kLineErrorEmphasised);
    return false;
  }
  std::vector<std::string> lines;
  if (!LoadTextFileLines(path, lines, protocol, true)) {
    protocol.AddLine("Import ukončen.", core::kLineInfoEmphasised);
    return false;
  }
  // What the program's code page cannot hold does not survive, as in the
  // records the values go to.
  std::vector<std::string> cleaned;
  // Lines are taken as UTF-8, passed through the code page and back, then trimmed, and blank ones
  // are dropped. Row numbers in later messages therefore count non-blank lines only: with a
  // header, a blank line and an employee, the employee is row 1.
  cleaned.reserve(lines.size());
  for (const std::string& l : lines) {
    std::string t = core::TrimSpaces(core::ToUtf8(kCp1250, core::FromUtf8(kCp1250, l)));
    if (!t.empty()) cleaned.push_back(std::move(t));
  }
  lines = std::move(cleaned);
  protocol.AddLine("Načteno " + std::to_string(lines.size()) + " položek", core::kLinePlain);
  if (lines.empty()) {
    protocol.AddLine("Změny v datech nenalezeny.", core::kLinePlain);
    return false;
  }
  std::vector<std::string> header = SplitSemicolonFields(core::utf8_lower(lines[0]));
  // Trimmed because FindColumn compares exactly and a padded column name would otherwise not be
  // found.
  for (std::string& h : header) h = core::TrimSpaces(h);
  // Only the number and the name are required, because together they identify the record; without
  // either no line could be matched.
  const int c_number = FindColumn(header, {"oč", "osobní číslo", "?osobní číslo"});
  if (c_number < 0) {
    protocol.AddLine("Sloupec \"Osobní číslo\" nenalezen...import ukončen.", core::kLineErrorEmphasised);
    return false;
  }
  const int c_name = FindColumn(header, {"příjmení a jméno"});
  if (c_name < 0) {
    protocol.AddLine("Sloupec \"Příjmení a Jméno\" nenalezen...import ukončen.", core::kLineErrorEmphasised);
    return false;
  }
  // The other columns only say they are missing, in the order they are
  // looked up.
  const auto look_up = [&](std::initializer_list<const char*> names, const std::string& shown, bool blue = false) {
    const int c = FindColumn(header, names);
    if (c < 0)
      protocol.AddLine("Sloupec \"" + shown + "\"" + (blue ? " příjem" : "") + " nenalezen.",
                       blue ? core::kLineInfoEmphasised : core::kLineErrorEmphasised);
    // The -1 is kept as the column's position. Has then answers false for every line, so the items
    // of a missing column stay untouched.
    return c;
  };
  // Starts at -1 everywhere, so an index left without a lookup behaves like a missing column.
  std::vector<int> value_col(std::size(kValueColumns), -1);
  value_col[0] = look_up({kValueColumns[0].header}, "Úhrn příjmů", true);
  value_col[1] = look_up({kValueColumns[1].header}, "Daň po slevách");
  value_col[2] = look_up({kValueColumns[2].header}, "Daňové bonusy");
  (void)look_up({"roční zúčtování (ano/ne)"}, "Roční zúčtování (ANO/NE)");
  (void)look_up({"předchozí zaměstnavatelé"}, "Předchozí zaměstnavatelé");
  std::vector<int> info_col(std::size(kInfoColumns), -1);
  info_col[0] = look_up({kInfoColumns[0].header}, "Přd. zaměstnavatel Děti");
  info_col[1] = look_up({kInfoColumns[1].header}, "Přd. zaměstnavatel čst. Invalidita");
  info_col[3] = look_up({kInfoColumns[3].header}, "Přd. zaměstnavatel plná Invalidita");
  info_col[2] = look_up({kInfoColumns[2].header}, "Přd. zaměstnavatel ZTPP");
  // Kept out of the value table because one amount here sets three items and has a range rule of
  // its own.
  const int c_spouse = look_up({"manželka"}, "Manželka");
  value_col[3] = look_up({kValueColumns[3].header}, "Doplňkové penzijní spoření");
  value_col[4] = look_up({kValueColumns[4].header}, "Životní");
  value_col[5] = look_up({kValueColumns[5].header}, "ÚrokDo2021");
  value_col[6] = look_up({kValueColumns[6].header}, "ÚrokPo2021");
  value_col[7] = look_up({kValueColumns[7].header}, "RZD dar");
  value_col[8] = look_up({kValueColumns[8].header}, "Sleva na pojištění dlouhodobé péče");
  value_col[9] = look_up({kValueColumns[9].header}, "Sleva na dlouhodobý investiční produkt");
  value_col[10] = look_up({kValueColumns[10].header}, "Penzijní pojištění u instituce penzijního pojištění");
  value_col[11] = look_up({kValueColumns[11].header}, "Zastavené exekuce");
  value_col[12] = look_up({kValueColumns[12].header}, "Penzijní připojištění se státním příspěvkem");
  info_col[4] = look_up({"děti"}, "Děti");
  info_col[5] = look_up({"č.inval", "č. inval"}, "Č.inval");
  info_col[7] = look_up({"plná inval"}, "Plná inval");
  info_col[6] = look_up({"ztpp"}, "ZTPP");

  bool any_changed = false;
  if (lines.size() >= 2) {
    std::set<std::int32_t> accepted;
    TRecordsByNumber records(*settlements);
    for (std::size_t i = 1; i < lines.size(); ++i) {
      const int k = static_cast<int>(i);
      const std::string row = std::to_string(k);
      const std::vector<std::string> fields = SplitSemicolonFields(lines[i]);
      std::int32_t n = 0;
      // With the options' callback, a number missing from the list may first be added as a new
      // taxpayer and then filled from the same line.
      Type_RZD_obj* r =
          AcceptNumber(records, fields, c_number, k, accepted, protocol, n, &options.add_taxpayer);
      if (r == nullptr) continue;
      const std::string pn = std::to_string(n);
      if (!Has(fields, c_name)) {
        protocol.AddLine("U osobního čísla " + pn + " se není vyplněno jméno a příjmení..řádek " + row +
                             " ...nebude importován.",
                         core::kLineError);
        continue;
      }
      const std::string file_name = core::utf8_upper(core::TrimSpaces(fields[static_cast<std::size_t>(c_name)]));
      const std::string surname = core::utf8_upper(core::TrimSpaces(reports::SettlementItemText(*r, 9577)));
      // The file holds the full name in one field, so the record's surname is only searched for
      // within it, with both in upper case. The test for an empty surname is needed because an
      // empty string is found in any text and would let every line through.
      if (surname.empty() || file_name.find(surname) == std::string::npos) {
        protocol.AddLine("U osobního čísla " + pn + " se neshoduje jméno a příjmení(" + file_name +
                             ") s údaji zaměstnance(" + surname + ")..řádek " + row + " ...nebude importován.",
                         core::kLineError);
        continue;
      }
      // Set before the test for a checked record, so a second line for such a record is reported
      // as a duplicate.
      accepted.insert(n);
      // A non-zero item 9572 marks a record already checked, and nothing from the file may
      // overwrite it.
      if (reports::SettlementItemInteger(*r, 9572) != 0) {
        protocol.AddLine("Osobní číslo " + pn + " je již zkontrolováno, nelze do něj importovat nové údaje..řádek " +
                             row + " ...nebude importován.",
                         core::kLineError);
        continue;
      }
      bool changed = false;
      std::string tags;
      const auto refuse = [&](const char* prefix, const std::string& field) {
        protocol.AddLine(prefix + field + ")u osobního čísla " + pn + "...údaj nebude importován.", core::kLineError);
      };
      // Each value goes through the same steps: parse, refuse, skip if equal, test the limit,
      // write. A refusal moves on to the next column, so the good values of a line are still
      // imported.
      for (std::size_t c = 0; c < std::size(kValueColumns); ++c) {
        const TValueColumn& col = kValueColumns[c];
        if (!Has(fields, value_col[c])) continue;
        const std::string& field = fields[static_cast<std::size_t>(value_col[c])];
        // Unreadable text becomes -1, which both refusal rules reject, so one test covers a bad
        // format and a bad value.
        const std::int32_t v = ParseWholeNumber(field).value_or(-1);
        if (col.refuse == TRefuse::MinusOne ? v == -1 : v < 0) {
          refuse(col.prefix, field);
          continue;
        }
        // Equality is tested before the limit, so a value the record already holds passes silently
        // even if it exceeds the limit, and it does not count as a change.
        if (v == reports::SettlementItemInteger(*r, col.item)) continue;
        // A value equal to the limit is accepted; only a higher one is refused whole, not cut down
        // to the limit.
        if (col.capped && v > payrolldata::RzdSavingsLimit(col.item)) {
          refuse(col.limit_prefix != nullptr ? col.limit_prefix : col.prefix, field);
          continue;
        }
        // A write that does not succeed adds neither the change nor its tag, so the summary lists
        // only what was stored.
        if (!reports::SetSettlementItemText(*r, col.item, std::to_string(v))) continue;
        changed = true;
        tags += col.tag;
      }
      if (Has(fields, c_spouse)) {
        const std::string& field = fields[static_cast<std::size_t>(c_spouse)];
        const std::int32_t v = ParseWholeNumber(field).value_or(-1);
        if (v == -1) {
          refuse("Chybný údaj pro slevu na manželku (", field);
        } else if (v != reports::SettlementItemInteger(*r, 9509)) {
          // Accepts 0, 1 and multiples of 2070 up to 49680: 4140 passes, 2071 leaves a remainder
          // of 1 and is refused. Below, item 10065 becomes "1" for any amount above 0 and item
          // 10064 only above 24840, so 24840 leaves 10064 at "0" while 26910 sets it to "1".
          if (v < 0 || v > kSpouseMaximum || (v > 1 && v % kSpouseMonth != 0)) {
            protocol.AddLine("Chybný údaj pro slevu na manželku (" + field + ")osobní číslo " + pn +
                                 "...údaj nebude importován.",
                             core::kLineError);
          } else {
            (void)reports::SetSettlementItemText(*r, 10065, v > 0 ? "1" : "0");
            (void)reports::SetSettlementItemText(*r, 10064, v > kSpouseZtpThreshold ? "1" : "0");
            (void)reports::SetSettlementItemText(*r, 9509, std::to_string(v));
            changed = true;
            tags += "- sleva na manželenku/a";
          }
        }
      }
      // These columns are only reported, never written to the record. The block stands before the
      // test for changes, so the lines also appear for an employee whose values all stayed the
      // same.
      if (options.info_lines) {
        for (std::size_t c = 0; c < std::size(kInfoColumns); ++c) {
          if (!Has(fields, info_col[c])) continue;
          const std::string& field = fields[static_cast<std::size_t>(info_col[c])];
          const std::optional<std::int32_t> v = ParseWholeNumber(field);
          // Empty, unreadable, zero and negative fields give no message, as nothing is being
          // claimed.
          if (v && *v > 0)
            protocol.AddLine("Zaměstnanec osobní číslo " + pn + kInfoColumns[c].before + field + kInfoColumns[c].after,
                             core::kLinePlain);
        }
      }
      // An unchanged record skips the recalculation below and keeps its computed amounts.
      if (!changed) continue;
      protocol.AddLine("Změněny údaje zaměstnance osobní číslo " + pn + "(" + tags + ")", core::kLineInfoEmphasised);
      if (r->Settles()) {
        // The settlement is computed on a separate object and only the bonus to pay and the tax to
        // refund are carried over. If the computation fails both are set to 0, so amounts based on
        // the old values do not remain.
        Type_RZD_obj copy;
        copy.SetRecord(r->Record());
        const bool computed = settlements->ComputeRecord(copy);
        r->Fields().set(rzd::BONUS_DOPLATEK, computed ? copy.BonusStillToPay() : 0);
        r->Fields().set(rzd::VRATKA_DANE, computed ? copy.TaxToRefund() : 0);
      }
      (void)reports::SetSettlementItemText(*r, 9572, "0");
      // One changed record is enough to have the list saved after the loop.
      any_changed = true;
    }
  }
  // The save comes once, after all lines, and is left out when nothing changed.
  if (any_changed) {
    (void)SaveSettlements(*settlements);
    protocol.AddLine("Import ukončen", core::kLinePlain);
  } else {
    protocol.AddLine("Změny v datech nenalezeny.", core::kLinePlain);
  }
  return any_changed;
}

}  // namespace pel::filings::annualtax
