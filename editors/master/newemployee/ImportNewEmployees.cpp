#include "editors/master/newemployee/ImportNewEmployees.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "editors/personnel/engine/EducationFields.h"
#include "payrolldata/masterrules/supplement_rules.h"
#include "base/files/TCommonException.h"
#include "params/users/installation_switches.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "core/statutory/statutory_values.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "records/builtin/classifications.h"
#include "records/groups/EmployeeGroupFile.h"

namespace pel::editors::master {

namespace fs = std::filesystem;
namespace km = pel::master::kmen;

namespace {

// The variants a column is required in, one bit per variant 0..8.
using VariantMask = std::uint16_t;
constexpr VariantMask V(std::initializer_list<int> variants) {
  VariantMask m = 0;
  for (int v : variants) m = static_cast<VariantMask>(m | (1u << v));
  return m;
}
constexpr VariantMask kAll = V({0, 1, 2, 3, 4, 5, 6, 7, 8});

struct ColumnTable {
  std::array<TImportColumn, kImportColumnCount> columns{};
  std::array<VariantMask, kImportColumnCount> required{};
};

// The DBF type's program type: N with decimals a real, whole N by the
// target's width, C a text (or one character), D a date.
ColumnTable BuildColumns() {
  ColumnTable t;
  int n = 0;
  const auto add = [&](std::string name, char type, int len, int dec, char kind, VariantMask mask) {
    t.columns[static_cast<std::size_t>(n)] = {std::move(name), type, static_cast<std::uint8_t>(len),
                                              static_cast<std::uint8_t>(dec), kind};
    t.required[static_cast<std::size_t>(n)] = mask;
    ++n;
  };
  const VariantMask main = V({0, 2, 3, 5, 6, 7});
  add("UTVAR", 'N', 6, 0, 'L', main);
  add("OSOBNI_CIS", 'N', 6, 0, 'L', kAll);
  add("JMENO", 'C', 20, 0, 'S', kAll);
  add("PRIJMENI", 'C', 28, 0, 'S', kAll);
  add("POHLAVI", 'N', 1, 0, 'B', main);
  add("CIZINEC", 'N', 1, 0, 'B', main);
  add("REZIDENT", 'N', 1, 0, 'B', V({0, 5, 6, 7}));
  add("NAROZEN", 'D', 8, 0, 'D', main);
  add("RODNECIS", 'C', 11, 0, 'S', main);
  add("ADRULICE", 'C', 40, 0, 'S', main);
  add("ADRCISPOP", 'C', 10, 0, 'S', main);
  add("ADRCISORI", 'C', 8, 0, 'S', main);
  add("ADROBEC", 'C', 40, 0, 'S', main);
  add("ADRPSC", 'C', 6, 0, 'S', main);
  add("ADRSTAT", 'C', 2, 0, 'S', main);
  add("RODNEJMENO", 'C', 25, 0, 'S', main);
  add("TITULYPRED", 'C', 10, 0, 'S', main);
  add("TITULYZA", 'C', 15, 0, 'S', main);
  add("MISTONAR", 'C', 30, 0, 'S', main);
  add("STOBCAN", 'C', 2, 0, 'S', main);
  add("NASTUP", 'D', 8, 0, 'D', main);
  add("VYSTUP", 'D', 8, 0, 'D', main);
  add("DUVVYSTUP", 'N', 2, 0, 'B', main);
  add("POJISTOVNA", 'N', 3, 0, 'B', main);
  add("PLATSTUPEN", 'N', 2, 0, 'B', V({0}));
  add("PLATTRIDA", 'N', 2, 0, 'B', V({0, 6}));
  add("STUPLATAR", 'N', 1, 0, 'B', V({0}));
  add("MZDSOUST", 'N', 1, 0, 'B', main);
  add("MZDZAKLAD", 'N', 9, 2, 'R', main);
  add("OSOBOHOD", 'N', 8, 2, 'R', V({0, 2, 5, 7}));
  for (const char* name : {"UPLATSLEVY", "UCASTNASP", "SRAZETZP"}) add(name, 'N', 1, 0, 'B', V({0, 5, 7}));
  add("DUCHODCE", 'N', 1, 0, 'B', V({0, 2, 3, 5, 7}));
  add("RODSTAV", 'N', 1, 0, 'B', main);
  for (const char* name : {"STUDUJICI", "SLEVAINVAL"}) add(name, 'N', 1, 0, 'B', V({0, 2, 3, 5, 7}));
  const VariantMask bank = V({0, 3, 5, 6, 7});
  add("UCETKOD", 'N', 6, 0, 'L', bank);
  add("UCETPREDC", 'C', 6, 0, 'S', bank);
  add("UCETCISLO", 'C', 10, 0, 'S', bank);
  add("UCETSMKOD", 'N', 4, 0, 'W', bank);
  add("KODVYSTB", 'N', 2, 0, 'B', bank);
  add("UCETVARS", 'C', 10, 0, 'S', bank);
  add("UCETKONS", 'C', 4, 0, 'W', bank);
  add("UCETSPECS", 'C', 10, 0, 'S', bank);
  add("KATZPRAC", 'N', 1, 0, 'B', V({0, 5, 6, 7}));
  for (const char* name : {"DRUHCINN", "SPECCINN"}) add(name, 'N', 1, 0, 'B', V({0, 2, 5, 6, 7}));
  add("SKUTUVAZ", 'N', 5, 2, 'R', V({0, 2, 3, 6, 7}));
  add("ZAKONUVAZ", 'N', 5, 2, 'R', V({0, 7}));
  add("FUNKCE", 'N', 6, 0, 'L', V({0, 2, 6, 7}));
  add("KZAM", 'N', 5, 0, 'L', V({0, 2, 3, 6, 7}));
  add("KATZUCT", 'N', 1, 0, 'B', V({0, 5, 6, 7}));
  add("VYKONZUCT", 'N', 8, 0, 'L', V({0, 2, 5, 6}));
  add("VZDELANI", 'C', 1, 0, 'C', V({0, 2, 3, 5, 6}));
  add("LAU1", 'C', 6, 0, 'S', V({0, 3, 7}));
  add("ICSE", 'N', 4, 0, 'I', V({0, 2, 3, 7}));
  add("SKUPINAZAM", 'N', 9, 0, 'L', V({0}));
  add("KATPRODOV", 'N', 1, 0, 'B', V({0, 5, 7}));
  for (const char* name : {"ROCNARDOV", "DOVZUS2020"}) add(name, 'N', 4, 1, 'R', V({0, 5, 7}));
  for (const char* name : {"DOVUPRHOD", "DOVDODHOD", "DOVPREVHOD"}) add(name, 'N', 6, 2, 'R', V({0}));
  add("DOVCERPHOD", 'N', 6, 2, 'R', V({0, 5, 7}));
  add("DOVHODPRAC", 'N', 7, 2, 'R', V({0, 5}));
  add("DOVHNEODPR", 'N', 7, 2, 'R', V({0}));
  add("PRUMZP", 'N', 7, 2, 'R', V({0, 5, 6, 7}));
  add("DNYCTVRLET", 'N', 3, 0, 'I', V({0, 7}));
  add("HODCTVRLET", 'N', 7, 2, 'R', V({0, 7}));
  add("HRMZCTVRTL", 'N', 9, 0, 'L', V({0, 7}));
  add("FONDPDQ", 'N', 7, 2, 'R', V({0}));
  for (int q = 1; q <= 4; ++q) add("HRMZDA" + std::to_string(q) + "Q", 'N', 6, 0, 'L', V({0}));
  // The children: six in the default variant and in variant 5, five in
  // variant 2, four in variant 3; the default variant and variant 3 need all
  // seven columns of a child, variants 2 and 5 its birth number and names.
  const auto child_mask = [](int child, bool names) {
    VariantMask m = V({0, 5});
    if (child <= 4) m = static_cast<VariantMask>(m | V({3}));
    if (child <= 5) m = static_cast<VariantMask>(m | V({2}));
    return names ? m : static_cast<VariantMask>(m & V({0, 3}));
  };
  struct ChildColumn {
    const char* stem;
    char type;
    int len;
    char kind;
    bool names;
  };
  for (const ChildColumn& c : {ChildColumn{"SLEVDRODC", 'C', 11, 'S', true}, {"SLEVDJMEN", 'C', 20, 'S', true},
                               {"SLEVDPRIJ", 'C', 28, 'S', true}, {"SLEVDODOB", 'C', 7, 'S', false},
                               {"SLEVDDOOB", 'C', 7, 'S', false}, {"SLEVDZTP", 'N', 1, 'B', false},
                               {"SLEVDDZAM", 'C', 1, 'C', false}})
    for (int child = 1; child <= 6; ++child)
      add(c.stem + std::to_string(child), c.type, c.len, 0, c.kind, child_mask(child, c.names));
  add("DAVNPOBDOD", 'C', 7, 0, 'S', V({0}));
  for (int m = 1; m <= 12; ++m) add((m < 10 ? "NPKALDNY0" : "NPKALDNY") + std::to_string(m), 'N', 2, 0, 'B', V({0}));
  for (int m = 1; m <= 12; ++m) add((m < 10 ? "NPVYMZAK0" : "NPVYMZAK") + std::to_string(m), 'N', 7, 0, 'L', V({0}));
  add("EMAILZAM", 'C', 50, 0, 'S', V({0, 2, 5, 6, 7}));
  add("OBORVZDEL", 'C', 30, 0, 'S', V({0, 2}));
  add("ZKRZAM", 'C', 10, 0, 'S', V({0, 5}));
  add("PRIPLDRUH", 'N', 2, 0, 'B', V({6}));
  add("PRIPLTSAZ", 'N', 2, 0, 'B', V({6}));
  add("PRIPLSAZBA", 'N', 8, 2, 'R', V({6}));
  add("DCERP2020D", 'N', 4, 1, 'R', 0);
  return t;
}

const ColumnTable& Table() {
  static const ColumnTable table = [] {
    ColumnTable t = BuildColumns();
    // Variant 8 reads only the personal number and the names.
    for (int c = 0; c < kImportColumnCount; ++c)
      if (c != kColOsCis && c != kColJmeno && c != kColPrijmeni)
        t.required[static_cast<std::size_t>(c)] = static_cast<VariantMask>(t.required[static_cast<std::size_t>(c)] & ~V({8}));
    return t;
  }();
  return table;
}

// Variants other than 2, 3, 5, 6, 7 and 8 read as the default one.
std::uint8_t KnownVariant(std::uint8_t variant) {
  switch (variant) {
    case 2: case 3: case 5: case 6: case 7: case 8: return variant;
    default: return 0;
  }
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// With a decimal point whatever the process locale, as the items read it.
std::string Fixed(double v, int decimals) { return core::FormatRealFixed(0, decimals, false, v); }

}  // namespace

const std::array<TImportColumn, kImportColumnCount>& ImportColumns() { return Table().columns; }

bool IsImportColumnRequired(int column, std::uint8_t variant) {
  if (column < 0 || column >= kImportColumnCount) return false;
  return (Table().required[static_cast<std::size_t>(column)] & (1u << KnownVariant(variant))) != 0;
}

std::uint8_t ImportVariant(char p124, std::int32_t company_id, const TImportClientLists& lists) {
  std::uint8_t variant = 0;
  if (p124 == 'Q') variant = 2;
  if (p124 == 'c') variant = 8;
  // A company in several lists takes the last one that names it.
  if (Contains(lists.a, company_id)) variant = 3;
  if (Contains(lists.b, company_id)) variant = 5;
  if (Contains(lists.c, company_id)) variant = 7;
  if (Contains(lists.d, company_id)) variant = 6;
  return variant;
}

TImportClientLists InstallationImportClientLists() {
  const auto ids = [](params::ClientIdSet set) {
    std::vector<std::int32_t> out;
    for (const std::string& text : params::ClientIdList(set)) {
      std::int32_t id = 0;
      const char* end = text.data() + text.size();
      if (const auto [at, ec] = std::from_chars(text.data(), end, id); ec == std::errc() && at == end) out.push_back(id);
    }
    return out;
  };
  return {ids(params::ClientIdSet::A), ids(params::ClientIdSet::B), ids(params::ClientIdSet::C),
          ids(params::ClientIdSet::D)};
}
int ImportListMode(std::uint8_t variant) { return variant == 2 || variant == 6 ? variant : 4; }

payrolldata::Type_ParamDb_obj DefaultImportSettings(std::uint8_t variant, const std::string& company_root,
                                                    const std::string& payroll_folder) {
  payrolldata::Type_ParamDb_obj s = payrolldata::DefaultExchangeSettings(ImportListMode(variant));
  if (variant == 2) s.Folder = company_root + "ImportPP/";
  else if (variant == 6) s.Folder = company_root + "DBF/NASTUPY/";
  else s.Folder = payroll_folder + "DBF/";
  return s;
}

void LookUpInLists(TImportContext& ctx, const TImportLists& lists) {
  if (const auto* levies = lists.levies)
    ctx.insurer_has_levy_row = [levies](std::uint8_t insurer) { return levies->FindByInsurerCode(insurer) != nullptr; };
  if (const auto* groups = lists.groups)
    // Group 0 is the list's own "no group", known also to a list whose
    // file could not be read.
    ctx.employee_group_exists = [groups](std::int32_t group) {
      return group == 0 || groups->FindByNumber(group) != nullptr;
    };
  if (const auto* occupations = lists.occupations)
    ctx.kzam_exists = [occupations](std::int32_t code) { return occupations->FindByCode(code) != nullptr; };
  if (auto* functions = lists.functions) {
    ctx.function_exists = [functions](std::int32_t id) { return functions->FindById(id) != nullptr; };
    // 0 not opened yet, 1 open for writing, -1 refused (another user has
    // it): the entries of one file go in under one opening.
    auto editing = std::make_shared<int>(0);
    ctx.add_function = [functions, editing](std::int32_t id) {
      if (*editing == 0) *editing = functions->BeginEdit() ? 1 : -1;
      if (*editing < 0) return false;
      const std::string name = "Funkce č. " + std::to_string(id);
      auto entry = std::make_unique<payrolldata::Type_ExtCis_obj>();
      (void)entry->SetItemByKey("ID", std::to_string(id));
      (void)entry->SetItemByKey("Zkr", core::utf8_substr(name, 0, 30));
      (void)entry->SetItemByKey("Obsah", core::utf8_substr(name, 0, 99));
      functions->Add(std::move(entry));
      return true;
    };
    ctx.save_added_functions = [functions, editing] {
      if (*editing == 1) (void)functions->SaveAll();  // a failed write has told the user
      if (*editing != 0) (void)functions->EndEdit();
      *editing = 0;
    };
  }
}

struct TCompanyImportLists::Lists {
  Lists(payrolldata::TExtObjectListBankPrij* payees, payrolldata::TExtObjectListBankyC* banks)
      : levies(payees, banks, &insurers) {}
  payrolldata::TExtObjectListPojistovna insurers;
  payrolldata::TExtObjectListOdvodZdrPoj levies;
  records::TExtObjectListSkupZam groups;
  records::TObjectListKZam occupations;
};

TCompanyImportLists::TCompanyImportLists(payrolldata::TExtObjectListBankPrij* payees,
                                         payrolldata::TExtObjectListBankyC* banks,
                                         payrolldata::TExtObjectListExtCis* functions)
    : payees_(payees), banks_(banks), functions_(functions) {}

TCompanyImportLists::~TCompanyImportLists() = default;

void TCompanyImportLists::MakeReady(TImportContext& ctx) {
  if (!lists_) {
    lists_ = std::make_unique<Lists>(payees_, banks_);
    const auto load = [](core::TExtObjectList& list) {
      try {
        (void)list.Load({});
      } catch (const base::TCommonException& e) {
        e.Show();
      } catch (const std::exception&) {
        // The list stays empty: the rows then name each of its codes as
        // missing, and the file fails rather than passing unchecked.
      }
    };
    load(lists_->insurers);
    load(lists_->levies);
    load(lists_->groups);
  }
  LookUpInLists(ctx, {&lists_->levies, &lists_->groups, &lists_->occupations, functions_});
}

std::string TNewEmployeeImport::FormatText() const {
  std::string text;
  ctx_.settings.FormatText(text);
  return text;
}

std::vector<std::string> TNewEmployeeImport::CandidateFiles() const {
  return payrolldata::ImportFileList(payrolldata::PlainFilesOfFolder(ctx_.settings.Folder), kImportFilePrefix,
                                     ImportListMode(ctx_.variant), FormatText());
}

bool TNewEmployeeImport::RunImport(const std::string& file_name) {
  const std::string& folder = ctx_.settings.Folder;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    core::InformOk("Chyba", "Složka: " + folder + "neexistuje");
    return false;
  }
  const std::vector<std::string> candidates = CandidateFiles();
  if (candidates.empty()) {
    core::InformOk("Chyba", "V adresáři: " + folder + "\r" + "není jediný vstupní soubor dle specifikací, typu: " +
                                kImportFilePrefix + "*." + FormatText());
    return false;
  }
  // Only a listed file of the folder itself is read or moved: a name with a
  // folder part would reach files elsewhere.
  if (!payrolldata::IsPlainFileName(file_name) ||
      std::find(candidates.begin(), candidates.end(), file_name) == candidates.end()) {
    core::InformOk("Chyba", "Soubor: " + file_name + " není vstupním souborem složky: " + folder);
    return false;
  }
  const std::string base = file_name.substr(0, file_name.find('.'));
  // The listed name's own extension: a stamped file of an outside system
  // ends in ".txt".
  extension_ = file_name.substr(base.size() + 1);
  if (ctx_.make_lists_ready) ctx_.make_lists_ready(ctx_);
  const bool clean = ImportFile(base);
  (void)payrolldata::MoveProcessedFile(folder, folder + (clean ? "Uspech/" : "Neuspech/"), base, extension_);
  return clean;
}

bool TNewEmployeeImport::ImportFile(const std::string& base_name) {
  protocol_.clear();
  payrolldata::Type_Db_obj db("Import zaměstnanců");
  const bool text = ctx_.settings.FileKind == 2;
  const std::string path = ctx_.settings.Folder + base_name + "." + extension_;
  if (!db.PrepareOutput(path, text, true, ctx_.settings.CodePage)) return false;
  if (text) {
    if (!db.SetSeparators(payrolldata::FieldSeparatorText(ctx_.settings.FieldSeparator),
                          payrolldata::RecordSeparatorText(ctx_.settings.RecordSeparator), false, false,
                          payrolldata::DecimalSeparatorChar(ctx_.settings.DecimalSeparator)))
      return false;
  }
  field_of_column_.fill(-1);
  const auto& columns = ImportColumns();
  for (int c = 0; c < kImportColumnCount; ++c) {
    if (!IsImportColumnRequired(c, ctx_.variant)) continue;
    const TImportColumn& col = columns[static_cast<std::size_t>(c)];
    payrolldata::TDbfFieldDef f{-1, col.kind, col.name, col.dbf_type, col.length, col.decimals};
    std::int32_t number = -1;
    if (!db.AddFieldGetNumber(f, number)) return false;
    field_of_column_[static_cast<std::size_t>(c)] = number;
  }
  // A missing column fails the file here, before any row is read.
  bool ok = db.PrepareRead() && db.OpenInput() && db.CheckAllRows();
  pending_masters_.clear();
  pending_personnel_.clear();
  pending_recipients_.clear();
  if (ok) ok = ImportRows(db);
  const bool report = db.FinishReadReport(ctx_.settings.Folder + base_name + ".rtf");
  for (const auto& l : db.WarningsAndErrors().Lines()) protocol_ += std::to_string(l.Kind) + " " + l.Text + "\n";
  if (!ok || !report || db.ErrorsFlag) {
    // Nothing of a failed file reaches the hand-over: a later "OK" must not
    // add the rows that passed before its first error row.
    return false;
  }
  for (auto& m : pending_masters_) masters_.push_back(std::move(m));
  for (auto& p : pending_personnel_) personnel_.push_back(p);
  for (auto& p : pending_recipients_) recipients_.push_back(p);
  pending_masters_.clear();
  pending_personnel_.clear();
  pending_recipients_.clear();
  std::string ext;
  db.GetFileExtension(ext);
  core::InformOk("Info", "Soubor: " + base_name + ext + " (seznam zaměstnanců)\r" +
                             " byl zkontrolován a data budou přidána do kmenových údajů");
  return true;
}

namespace {

// One row's reading and its findings, in the forms of the protocol.
class RowReader {
 public:
  RowReader(payrolldata::Type_Db_obj& db, const std::array<std::int32_t, kImportColumnCount>& fields, std::int32_t row)
      : db_(db), fields_(fields), row_(row) {}

  [[nodiscard]] bool Has(int column) const { return fields_[static_cast<std::size_t>(column)] >= 0; }
  [[nodiscard]] std::string Name(int column) const { return ImportColumns()[static_cast<std::size_t>(column)].name; }

  std::string Text(int column) {
    if (!Has(column)) return "";
    payrolldata::TDbValue v;
    std::string cell;
    db_.CellText(row_, fields_[static_cast<std::size_t>(column)], cell);
    if (core::TrimSpaces(cell).empty()) return "";
    if (!db_.ConvertFieldValue(v, row_, false, fields_[static_cast<std::size_t>(column)])) return "";
    std::string text = core::TrimSpaces(v.Text);
    // The master record keeps Windows-1250 only: a letter it lacks would
    // be stored as another, so the row is refused, told once a column.
    if (const std::string refusal = core::Windows1250Refusal(text);
        !refusal.empty() && told_letters_.insert(column).second)
      Error(column, text, refusal);
    return text;
  }
  // A number of the column; an empty cell is zero, a cell that does not
  // convert has been reported by the exchange and reads as nothing.
  std::optional<double> Number(int column) {
    if (!Has(column)) return 0.0;
    std::string cell;
    db_.CellText(row_, fields_[static_cast<std::size_t>(column)], cell);
    if (core::TrimSpaces(cell).empty()) return 0.0;
    payrolldata::TDbValue v;
    if (!db_.ConvertFieldValue(v, row_, false, fields_[static_cast<std::size_t>(column)])) return std::nullopt;
    const char kind = ImportColumns()[static_cast<std::size_t>(column)].kind;
    return kind == 'R' || kind == 'd' ? v.Real : static_cast<double>(v.Int);
  }
  core::TYPDATUM Date(int column) {
    if (!Has(column)) return {};
    std::string cell;
    db_.CellText(row_, fields_[static_cast<std::size_t>(column)], cell);
    if (core::TrimSpaces(cell).empty()) return {};
    payrolldata::TDbValue v;
    if (!db_.ConvertFieldValue(v, row_, false, fields_[static_cast<std::size_t>(column)])) return {};
    return v.Date;
  }

  void SetPersonalNumber(std::int32_t n) { personal_ = n; }
  std::string Head(bool warning) const {
    return std::string(warning ? "Varování: {záznam č.: " : "Chyba: {záznam č.: ") + std::to_string(row_ + 1) +
           " osobního čísla: " + std::to_string(personal_) + " } data položky - ";
  }
  void Error(int column, const std::optional<std::string>& value, const std::string& text) {
    Line(Head(false) + Name(column) + (value ? " [" + *value + "]\r" : std::string("\r")) + text, 2);
  }
  void Warning(int column, const std::optional<std::string>& value, const std::string& text) {
    Line(Head(true) + Name(column) + (value ? " [" + *value + "]\r" : std::string("\r")) + text, 6);
  }
  void NumberError(int column, const std::string& value, const std::string& text) {
    Line("Chyba: {záznam č.: " + std::to_string(row_ + 1) + " } data položky - " + Name(column) + " [" + value +
             "]\r" + text,
         2);
  }
  void Line(const std::string& text, std::uint8_t kind) {
    db_.WarningsAndErrors().AddLine(text, kind);
    if (kind == 2) db_.ErrorsFlag = true;
    else db_.WarningsFlag = true;
  }

 private:
  payrolldata::Type_Db_obj& db_;
  const std::array<std::int32_t, kImportColumnCount>& fields_;
  std::int32_t row_;
  std::int32_t personal_ = 0;
  std::set<int> told_letters_;
};

std::string WholeText(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

int ColumnNamed(std::string_view name) {
  for (int c = 0; c < kImportColumnCount; ++c)
    if (ImportColumns()[static_cast<std::size_t>(c)].name == name) return c;
  return -1;
}

// A child's birth number read without a word to the protocol: the parts
// of a well-formed number whose date part decodes, else nothing (and the
// child is skipped).
std::pair<std::string, std::string> QuietBirthNumberParts(const std::string& text) {
  const std::string cell = text == "/" ? std::string() : text;
  const auto digits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  const auto slash = cell.find('/');
  if (cell.empty() || (slash != std::string::npos && slash != 6)) return {};
  const std::string first = cell.substr(0, 6);
  const std::size_t from = slash == std::string::npos ? 6 : 7;
  const std::string second = cell.size() > from ? core::TrimSpaces(cell.substr(from, 4)) : std::string();
  if (!digits(first) || !digits(second)) return {};
  std::uint8_t female = 0;
  core::TYPDATUM date{};
  core::BirthNumberToDate(first, female, date);
  if (date == core::TYPDATUM{}) return {};
  return {first, second};
}

constexpr const char* kNoBankRow = "nebude přidán řádek srážky do kmene\ra řádek o bankovním účtu do tabulky příjemců";

}  // namespace

bool TNewEmployeeImport::ImportRows(payrolldata::Type_Db_obj& db) {
  const std::uint8_t variant = KnownVariant(ctx_.variant);
  std::vector<pel::master::KmenImage> masters;
  std::vector<pel::master::TPersMemRecord> personnel;
  std::map<std::int32_t, std::string> numbers_of_file;  // personal number → full name
  std::map<std::string, std::string> birth_numbers_of_file;  // "part1/part2" → full name
  std::vector<payrolldata::Type_BankPrij_obj::Buffer> recipients;
  std::vector<std::int32_t> codes_of_file;  // of the recipients handed over
  bool functions_added = false;
  static const int kColUcetKod = ColumnNamed("UCETKOD"), kColUcetPredc = ColumnNamed("UCETPREDC"),
                   kColUcetCislo = ColumnNamed("UCETCISLO"), kColUcetSmKod = ColumnNamed("UCETSMKOD"),
                   kColKodVystB = ColumnNamed("KODVYSTB"), kColUcetVarS = ColumnNamed("UCETVARS"),
                   kColUcetKonS = ColumnNamed("UCETKONS"), kColUcetSpecS = ColumnNamed("UCETSPECS");
  for (std::int32_t r = 0; r < db.RecordCount(); ++r) {
    pel::master::KmenImage image;
    pel::master::TPersMemRecord pers;
    auto f = image.rec.f();
    RowReader row(db, field_of_column_, r);
    std::optional<payrolldata::Type_BankPrij_obj> recipient;

    // Identity.
    const std::optional<double> number_value = row.Number(kColOsCis);
    std::int32_t number = number_value ? static_cast<std::int32_t>(*number_value) : 0;
    if (variant == 3 && number < 100) number += 900;
    row.SetPersonalNumber(number);
    f.set_i32(km::OSCIS, number);
    const std::string first = row.Text(kColJmeno), surname = row.Text(kColPrijmeni);
    if (number != 0 && ctx_.employee_with_number) {
      if (const auto other = ctx_.employee_with_number(number))
        row.NumberError(kColOsCis, std::to_string(number), "Osobní číslo je již použito jiným zaměstnancem: " + *other);
    }
    if (const auto it = numbers_of_file.find(number); number != 0 && it != numbers_of_file.end())
      row.NumberError(kColOsCis, std::to_string(number),
                      "Osobní číslo již použito v tomto importním souboru jiným zaměstnancem: " + it->second);
    if (variant != 8 && row.Has(kColUtvar)) {
      const std::optional<double> unit = row.Number(kColUtvar);
      if (unit) {
        const auto u = static_cast<std::int32_t>(*unit);
        f.set_i32(km::UTVAR, u);
        if (ctx_.unit_exists && !ctx_.unit_exists(u))
          row.Line(row.Head(false) + row.Name(kColUtvar) + " [" + std::to_string(u) + "] chybí v číselníku středisek/útvarů", 2);
      }
    }
    f.set_text(km::KRESTNI, first);
    f.set_text(km::PRIJMENI, surname);
    if (first.empty()) row.Error(kColJmeno, std::nullopt, "Není vyplněno - je prázdné");
    if (surname.empty()) row.Error(kColPrijmeni, std::nullopt, "Není vyplněno - je prázdné");

    if (variant == 8) {
      f.set_text(km::JMENOIDX, payrolldata::JoinNameParts(surname, first, "", ""));
    } else {
      const auto small = [&](int column, const pel::master::FieldOf<pel::master::FieldType::UInt8>& target,
                             int max, const char* text, bool show) {
        if (!row.Has(column)) return std::uint8_t{0};
        const std::optional<double> v = row.Number(column);
        if (!v) return std::uint8_t{0};
        const auto b = static_cast<std::uint8_t>(*v);
        f.set_u8(target, b);
        if (b > max) row.Error(column, show ? std::optional<std::string>(WholeText(*v)) : std::nullopt, text);
        return b;
      };
      const std::uint8_t sex = small(kColPohlavi, km::POHLAVI, 1, "není správná hodnota 0 nebo 1", true);
      const std::uint8_t foreigner = small(kColCizinec, km::CIZINEC, 2, "není správná hodnota 0 nebo 1 nebo 2", true);
      (void)small(kColRezident, km::REZIDENT, 1, "nemá správnou hodnotu z číselníku", true);
      core::TYPDATUM born = row.Date(kColNarozen);
      if (born == core::TYPDATUM{})
        row.Warning(kColNarozen, std::string(), "není vyplněno - ale zkusíme doplnit dle rodného čísla");
      // The birth number's date part fills an empty birth date.
      if (row.Has(kColRodneCis)) {
        std::string part1, part2;
        (void)db.CheckBirthNumber(part1, part2, false, number, false, sex == 1, born,
                                  field_of_column_[static_cast<std::size_t>(kColRodneCis)], r);
        f.set_text(km::RODNECIS1, part1);
        f.set_text(km::RODNECIS2, part2);
        // One person, one active employment: a number in use, in the
        // company or earlier in this file, refuses the row (a concurrent
        // or repeated employment is entered through the form instead).
        const auto missing = [](const std::string& p) { return p.find_first_not_of("0 ") == std::string::npos; };
        if (!missing(part1) && !missing(part2)) {
          const std::string shown = part1 + "/" + part2;
          if (ctx_.employee_with_birth_number) {
            if (const auto other = ctx_.employee_with_birth_number(part1, part2))
              row.Error(kColRodneCis, shown, "Rodné číslo je již použito jiným zaměstnancem: " + *other);
          }
          if (const auto it = birth_numbers_of_file.find(shown); it != birth_numbers_of_file.end())
            row.Error(kColRodneCis, shown,
                      "Rodné číslo již použito v tomto importním souboru jiným zaměstnancem: " + it->second);
          else
            birth_numbers_of_file.emplace(shown, first + " " + surname);
        }
      }
      if (born != core::TYPDATUM{}) {
        f.set_u8(km::NAROZEND, born.DEN);
        f.set_u8(km::NAROZENM, born.MES);
        f.set_u16(km::NAROZENR, born.ROK);
      }
      const auto address = [&](int column, const pel::master::FieldOf<pel::master::FieldType::Text>& target) {
        const std::string t = row.Text(column);
        f.set_text(target, t);
        if (t.empty()) row.Warning(column, std::nullopt, "Není vyplněno - je prázdné");
        return t;
      };
      (void)address(kColAdrUlice, km::ADRESAULICE);
      (void)address(kColAdrCisPop, km::ADRESACISLO);
      (void)address(kColAdrCisOri, km::ADRESACISLOORIENTACNI);
      (void)address(kColAdrObec, km::ADRESAOBEC);
      const std::string psc = address(kColAdrPsc, km::ADRESAPSC);
      if (!psc.empty()) {
        std::string digits;
        for (char c : psc)
          if (c != ' ') digits += c;
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
          row.Error(kColAdrPsc, psc, "Není číslem");
      }
      const auto country = [&](int column, const pel::master::FieldOf<pel::master::FieldType::Text>& target) {
        std::string t = row.Text(column);
        if (t.empty() && foreigner == 0) t = "CZ";
        f.set_text(target, t);
        if (t.empty()) row.Warning(column, std::nullopt, "Není vyplněno - je prázdné");
      };
      country(kColAdrStat, km::ADRESASTAT);
      const std::optional<double> status = row.Number(kColRodStav);
      const std::uint8_t marital = status ? static_cast<std::uint8_t>(*status) : 0;
      if (status && row.Has(kColRodStav)) {
        f.set_u8(km::RODSTAV, marital);
        const std::string head = row.Head(marital == 0) + row.Name(kColRodStav) + " [" + WholeText(*status);
        if (marital == 0) row.Line(head + "]. Není uvedeno", 6);
        else if (marital > 6) row.Line(head + "]. Hodnota mimo číselník", 2);
      }
      std::string birth_name = row.Text(kColRodneJmeno);
      if (birth_name.empty() && (sex == 0 || (sex == 1 && marital == 1))) birth_name = surname;
      f.set_text(km::RODNEJMENO, birth_name);
      if (birth_name.empty()) row.Warning(kColRodneJmeno, std::nullopt, "Není vyplněno - je prázdné");
      const std::string title = row.Text(kColTitulyPred), title_after = row.Text(kColTitulyZa);
      f.set_text(km::TITUL, title);
      f.set_text(km::TITULZA, title_after);
      f.set_text(km::JMENOIDX, core::utf8_substr(payrolldata::JoinNameParts(surname, first, title, title_after), 0, 20));
      const std::string place = row.Text(kColMistoNar);
      f.set_text(km::MISTONAR, place);
      if (place.empty()) row.Warning(kColMistoNar, std::nullopt, "Není vyplněno - je prázdné");
      country(kColStObcan, km::STOBCANSTVI);

      // Employment and pay.
      const core::TYPDATUM start = row.Date(kColNastup);
      if (start == core::TYPDATUM{}) row.Warning(kColNastup, std::string(), "není vyplněno");
      f.set_u8(km::NASTUPD, start.DEN), f.set_u8(km::NASTUPM, start.MES), f.set_u16(km::NASTUPR, start.ROK);
      f.set_u8(km::VSTUPD, start.DEN), f.set_u8(km::VSTUPM, start.MES), f.set_u16(km::VSTUPR, start.ROK);
      const core::TYPDATUM end = row.Date(kColVystup);
      f.set_u8(km::VYSTUPD, end.DEN), f.set_u8(km::VYSTUPM, end.MES), f.set_u16(km::VYSTUPR, end.ROK);
      (void)small(kColDuvVystup, km::DUVVYSTUPU, 33, "není 0 až 33", true);
      // Health insurer: 0 is "none" (99); any other needs its levy row.
      if (row.Has(kColPojistovna)) {
        if (const std::optional<double> read = row.Number(kColPojistovna)) {
          auto insurer = static_cast<std::uint8_t>(*read);
          if (insurer == 0) insurer = 99;
          f.set_u8(km::POJISTOVNA, insurer);
          if (insurer != 99 && ctx_.insurer_has_levy_row && !ctx_.insurer_has_levy_row(insurer))
            row.Error(kColPojistovna, WholeText(*read),
                      "není 0, 99 nebo chybí naplněný řádek pro pojišťovnu: " + std::to_string(insurer) +
                          " v tabulce odvodů 2.6.1");
        }
      }
      // Tariff grade, class and scale.
      (void)small(kColPlatStupen, km::TARIFST, 12, "nemá správnou hodnotu z číselníku", true);
      (void)small(kColPlatTrida, km::TARIFTRIDA, 16, "nemá správnou hodnotu z číselníku", true);
      (void)small(kColStuPlatar, km::STUPNICEPT, 4, "nemá správnou hodnotu z číselníku", true);
      std::uint8_t pay_system = 0;
      if (variant != 3) pay_system = small(kColMzdSoust, km::MZDSOUST, 2, "není 0 nebo 1", true);
      if (const std::optional<double> base = row.Number(kColMzdZaklad); base && row.Has(kColMzdZaklad)) {
        if (pay_system == 1) {
          const double hundredths = std::round(*base * 100);
          if (std::abs(hundredths) > std::numeric_limits<std::int32_t>::max())
            row.Error(kColMzdZaklad, Fixed(*base, 2), "hodnota se nevejde do údaje");
          else f.set_i32(km::MZDZAKLAD, static_cast<std::int32_t>(hundredths));
        } else if (std::abs(*base - std::round(*base)) > 1e-9) {
          row.Error(kColMzdZaklad, Fixed(*base, 2), "musí být pro měsíční mzdovou soustavu celočíselné");
        } else {
          f.set_i32(km::MZDZAKLAD, static_cast<std::int32_t>(std::llround(*base)));
        }
      }

      // Hourly rate: as the wage base, and a whole number below 100000.
      if (const std::optional<double> rate = row.Number(kColOsobOHod); rate && row.Has(kColOsobOHod)) {
        if (pay_system == 1) {
          const double hundredths = std::round(*rate * 100);
          if (std::abs(hundredths) > std::numeric_limits<std::int32_t>::max())
            row.Error(kColOsobOHod, Fixed(*rate, 2), "hodnota se nevejde do údaje");
          else f.set_i32(km::OSOHOD, static_cast<std::int32_t>(hundredths));
        } else if (std::abs(*rate - std::round(*rate)) > 1e-9) {
          row.Error(kColOsobOHod, Fixed(*rate, 2), "musí být pro měsíční mzdovou soustavu celočíselné");
        } else if (*rate >= 100000) {
          row.Error(kColOsobOHod, Fixed(*rate, 2), "je větší než 99999;");
        } else {
          f.set_i32(km::OSOHOD, static_cast<std::int32_t>(std::llround(*rate)));
        }
      }
      // Coded items: the value is kept, a code outside its list is an
      // error that keeps the row from being handed over.
      const auto coded = [&](int column, const pel::master::FieldOf<pel::master::FieldType::UInt8>& target,
                             std::initializer_list<int> codes, const char* text) {
        if (!row.Has(column)) return;
        const std::optional<double> v = row.Number(column);
        if (!v) return;
        const auto b = static_cast<std::uint8_t>(*v);
        f.set_u8(target, b);
        if (std::find(codes.begin(), codes.end(), static_cast<int>(b)) == codes.end())
          row.Error(column, WholeText(*v), text);
      };
      coded(kColUplatSlevy, km::UPLATNENISLEVY, {0, 1}, "není 0 nebo 1");
      coded(kColUcastNaSP, km::SRAZITPOJISTNESOC, {0, 1}, "nemá správnou hodnotu z číselníku");
      coded(kColSrazetZP, km::SRAZITZDRAVPOJ, {0, 1, 2, 3}, "nemá správnou hodnotu z číselníku");
      if (ctx_.processed_year >= core::statutory::law_change_from(core::statutory::LawChange::kPensionerKind4).year)
        coded(kColDuchodce, km::DUCHODCE, {0, 1, 2, 3, 4, 5, 6, 7}, "nemá správnou hodnotu z číselníku");
      else coded(kColDuchodce, km::DUCHODCE, {0, 1, 2, 3, 5, 6, 7}, "nemá správnou hodnotu z číselníku");
      coded(kColStudujici, km::STUDUJICI, {0, 1}, "Nemá správnou hodnotu z číselníku");
      coded(kColSlevaInval, km::SLEVAINVAL, {0, 1, 2, 3, 4, 5}, "Nemá správnou hodnotu z číselníku");
      coded(kColKatZPrac, km::KATZPRAC, {0, 1, 2, 3, 4, 9}, "není 0 nebo správnou hodnotou z číselníku");
      coded(kColDruhCinn, km::PRACPOMER, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 22}, "nemá správnou hodnotu z číselníku");
      coded(kColSpecCinn, km::SPECPRACPOM, {0, 1, 3, 4, 5, 6}, "nemá správnou hodnotu z číselníku");

      // Variant 6's pay supplement, into the first supplement slot, by the
      // rules the editor applies to a supplement row.
      if (variant == 6) {
        using pel::master::Member;
        namespace pp = pel::master::pp_row;
        const std::uint8_t category = f.u8(km::KATZPRAC), activity = f.u8(km::PRACPOMER);
        const auto rule_line = [&](int column, const core::TRecHlasErr& rec) {
          row.Line("{záznam č.: " + std::to_string(r + 1) + " osobního čísla: " + std::to_string(number) +
                       " } data položky - " + row.Name(column) + "\r" + rec.Text + "(#" + std::to_string(rec.Code) +
                       ")",
                   2);
        };
        const std::optional<double> kind_read = row.Number(kColPriplDruh);
        const std::optional<double> type_read = row.Number(kColPriplTSaz);
        const std::optional<double> rate_read = row.Number(kColPriplSazba);
        const auto kind = static_cast<std::uint8_t>(kind_read.value_or(0));
        const auto rate_type = static_cast<std::uint8_t>(type_read.value_or(0));
        const double rate = rate_read.value_or(0);
        bool refused = !kind_read || !type_read || !rate_read;
        core::TRecHlasErr rec;
        rec.ProtocolForm = 1;
        if (payrolldata::CheckSupplementWageKind(false, category, 0, kind, activity, "13c-Příplatek: Druh mzdy", rec)) {
          f.set_u8(Member(km::PP, 1, pp::DRUH), kind);
        } else {
          rule_line(kColPriplDruh, rec);
          refused = true;
        }
        rec = core::TRecHlasErr{};
        rec.ProtocolForm = 1;
        if (payrolldata::CheckSupplementRateType(category, rate_type, "13b-Příplatek: Typ sazby", rec) &&
            payrolldata::CheckRateTypeForWageKind(kind, rate_type, "13b-Příplatek: Typ sazby", rec)) {
          f.set_u8(Member(km::PP, 1, pp::TYPSAZ), rate_type);
        } else {
          rule_line(kColPriplTSaz, rec);
          refused = true;
        }
        const bool all_set = kind != 0 && rate_type != 0 && std::llround(rate * 100) != 0;
        const bool none_set = kind == 0 && rate_type == 0 && std::llround(rate * 100) == 0;
        if (all_set) {
          if (payrolldata::IsDecimalRateType(rate_type)) {
            const double hundredths = std::round(rate * 100);
            if (std::abs(hundredths) > std::numeric_limits<std::int32_t>::max())
              row.Error(kColPriplSazba, Fixed(rate, 2), "hodnota se nevejde do údaje");
            else f.set_i32(Member(km::PP, 1, pp::SAZBA), static_cast<std::int32_t>(hundredths));
          } else if (std::abs(rate - std::round(rate)) > 1e-9) {
            row.Error(kColPriplSazba, std::nullopt,
                      "Podle hodnoty údaje Typ sazby [" + std::to_string(rate_type) +
                          "] očekáváme celé číslo a ne desetinné [" + Fixed(rate, 2) + "]");
          } else {
            f.set_i32(Member(km::PP, 1, pp::SAZBA), static_cast<std::int32_t>(std::llround(rate)));
          }
        } else if (!none_set && !refused) {
          row.Line(row.Head(false) + row.Name(kColPriplDruh) + ", " + row.Name(kColPriplTSaz) + ", " +
                       row.Name(kColPriplSazba) + "\r" + "některá z položek je nulová a jiná nenulová",
                   2);
        }
      }

      // Working time: a value beyond the 16-bit target is an error of its
      // column rather than a wrapped number of hours.
      const auto hours16 = [&](int column, double scaled, double shown) {
        const double v = std::round(scaled);
        if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max()) {
          row.Error(column, Fixed(shown, 2), "hodnota se nevejde do údaje");
          return std::optional<std::int16_t>();
        }
        return std::optional<std::int16_t>(static_cast<std::int16_t>(v));
      };
      if (const std::optional<double> weekly = row.Number(kColSkutUvaz); weekly && row.Has(kColSkutUvaz)) {
        const double scaled = variant == 3 ? *weekly * 500 : variant == 5 ? 4000 : *weekly * 100;
        if (const auto v = hours16(kColSkutUvaz, scaled, *weekly)) f.set_i16(km::SKUTUVAZEK, *v);
      } else if (variant == 5) {
        f.set_i16(km::SKUTUVAZEK, 4000);
      }
      if (variant == 3 || variant == 5) {
        f.set_i16(km::ZAKONUVAZEK, f.i16(km::SKUTUVAZEK));
      } else if (row.Has(kColZakonUvaz)) {
        if (const std::optional<double> legal = row.Number(kColZakonUvaz)) {
          const long long h = std::llround(*legal * 100);
          if (h == 0) {
            row.Line(row.Head(true) + row.Name(kColZakonUvaz) + " - je nulové.", 6);
          } else if (h == 3500 || h == 3675 || h == 3750 || h == 3875 || h == 4000) {
            f.set_i16(km::ZAKONUVAZEK, static_cast<std::int16_t>(h));
          } else {
            row.Error(kColZakonUvaz, Fixed(*legal, 2), "musí nabývat pouze hodnot: [ 35,00 36,75 37,50 38,75 40,00 ]");
          }
        }
      }

      // Function and classification.
      if (row.Has(kColFunkce)) {
        if (const std::optional<double> read = row.Number(kColFunkce)) {
          const auto function = static_cast<std::int32_t>(*read);
          const std::string shown = std::to_string(function);
          if (!ctx_.function_exists || ctx_.function_exists(function)) {
            f.set_i32(km::PROFESE, function);
          } else if (variant == 6 && ctx_.add_function && ctx_.add_function(function)) {
            functions_added = true;
            f.set_i32(km::PROFESE, function);
            row.Warning(kColFunkce, shown, "Nebyl v číselníku. Přidali jsme. Změňte si zkratku+název");
          } else {
            row.Warning(kColFunkce, shown, "Není v číselníku funkcí - přidejte hodnotu nejdříve sem");
          }
        }
      }
      if (row.Has(kColKZam)) {
        if (const std::optional<double> read = row.Number(kColKZam)) {
          const auto code = static_cast<std::int32_t>(*read);
          f.set_i32(km::KZAM, code);
          if (code != 0 && ctx_.kzam_exists && !ctx_.kzam_exists(code))
            row.Warning(kColKZam, std::to_string(code), "není v číselníku vydaném ČSÚ");
          else if (code == 0 && ctx_.kzam_required)
            row.Warning(kColKZam, std::to_string(code), "Není vyplněno");
        }
      }
      if (row.Has(kColKatZUct)) {
        if (const std::optional<double> read = row.Number(kColKatZUct)) {
          const auto category = static_cast<std::uint8_t>(*read);
          f.set_u8(km::KATZUCT, category);
          if (category == 0) row.Warning(kColKatZUct, WholeText(*read), "Není vyplněno");
          else if (category > 9) row.Error(kColKatZUct, WholeText(*read), "není 1 až 7");
        }
      }
      if (row.Has(kColVykonZUct)) {
        if (const std::optional<double> read = row.Number(kColVykonZUct))
          f.set_i32(km::VYKONZUCT, static_cast<std::int32_t>(*read));
      }
      if (row.Has(kColVzdelani)) {
        std::string level = row.Text(kColVzdelani);
        if (level.empty() || level == "0") level = "-";
        f.set_ch(km::VZDELANI, level[0]);
        if (level.size() != 1 || !payrolldata::IsKnownEducationCode(level, true))
          row.Error(kColVzdelani, level, "není naplněna nebo správnou hodnotou z číselníku");
      }
      if (row.Has(kColLau1)) {
        std::string district = row.Text(kColLau1);
        if (district == "0") {
          row.Warning(kColLau1, district, "není naplněna");
        } else if (district.empty() || district == "-" || district == "--") {
          f.set_text(km::LAU1, "      ");
        } else {
          if (variant == 7) district = "CZ0" + district;
          f.set_text(km::LAU1, district);
          if (!payrolldata::IsKnownDistrictCode(district, false))
            row.Error(kColLau1, district, "nemá správnou hodnotu z číselníku");
        }
      }
      if (row.Has(kColIcse)) {
        if (const std::optional<double> read = row.Number(kColIcse)) {
          const auto code = static_cast<int>(*read);
          if (!payrolldata::IsKnownPositionInEmployment(code, true))
            row.Error(kColIcse, WholeText(*read), "není nula nebo nemá správnou hodnotu z číselníku");
          else f.set_i16(km::POSTAVENIICSE, static_cast<std::int16_t>(code));
        }
      }

      // A scaled value stored in its target, or an error of its column
      // when it does not fit there.
      const auto scaled = [&](int column, double factor, int decimals, auto target) {
        if (!row.Has(column)) return;
        const std::optional<double> read = row.Number(column);
        if (!read) return;
        const double v = std::round(*read * factor);
        using Field = decltype(target);
        constexpr bool narrow = std::is_same_v<Field, pel::master::FieldOf<pel::master::FieldType::Int16>>;
        const double lo = narrow ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
        const double hi = narrow ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
        if (v < lo || v > hi) {
          row.Error(column, Fixed(*read, decimals), "hodnota se nevejde do údaje");
          return;
        }
        if constexpr (narrow) f.set_i16(target, static_cast<std::int16_t>(v));
        else f.set_i32(target, static_cast<std::int32_t>(v));
      };

      // Holiday: the variants without the category take the company's.
      std::uint8_t holiday_category = 0;
      bool holiday_items = variant == 0 || variant == 7;
      if (variant == 2 || variant == 3 || variant == 5 || variant == 6) {
        holiday_category = ctx_.holiday_category;
        f.set_u8(km::KATPRODOV, holiday_category);
        holiday_items = variant == 5;
      }
      if (holiday_items) {
        if (row.Has(kColSkupinaZam)) {
          if (const std::optional<double> group = row.Number(kColSkupinaZam)) {
            const auto g = static_cast<std::int32_t>(*group);
            f.set_i32(km::SKUPZAM, g);
            if (ctx_.employee_group_exists && !ctx_.employee_group_exists(g))
              row.Error(kColSkupinaZam, WholeText(*group), "chybí v číselníku skupin zaměstnanců");
          }
        }
        if (row.Has(kColKatProDov) && variant != 5) {
          if (const std::optional<double> read = row.Number(kColKatProDov)) {
            holiday_category = static_cast<std::uint8_t>(*read);
            // Variant 7's clients number the categories their own way.
            if (variant == 7) holiday_category = holiday_category == 4 ? 9 : holiday_category == 9 ? 5 : holiday_category;
            f.set_u8(km::KATPRODOV, holiday_category);
            static constexpr std::uint8_t kValid[] = {0, 1, 2, 4, 5, 7, 8, 9};
            if (std::find(std::begin(kValid), std::end(kValid), holiday_category) == std::end(kValid))
              row.Error(kColKatProDov, WholeText(*read), "nemá správnou hodnotu z číselníku");
          }
        }
        if (row.Has(kColRocNarDov)) {
          const std::optional<double> read = row.Number(kColRocNarDov);
          const std::string category = std::to_string(holiday_category);
          if (holiday_category == 5) {
            if (read && std::llround(*read * 10) == 0)
              row.Error(kColRocNarDov, Fixed(*read, 1), "nesmí být nulová pro Kategorii dovolené: " + category);
            else scaled(kColRocNarDov, 10, 1, km::ROCNINAROKDOV);
          } else if (holiday_category == 9) {
            if (read && std::llround(*read * 10) != 0)
              row.Error(kColRocNarDov, Fixed(*read, 1),
                        "je nenulové. Ale pro Kategorii dovolené: " + category +
                            " musí být 0. Přenastavíme na 0 podle kategorie 9");
            f.set_i16(km::ROCNINAROKDOV, 0);
          } else if (holiday_category != 3) {
            // The file's value gives way to the category's entitlement.
            const double days =
                payrolldata::AnnualHolidayDaysByCategory(holiday_category, 0, ctx_.holiday_days_category2);
            const long tenths = std::lround(days * 10);
            if (tenths > std::numeric_limits<std::int16_t>::max())
              row.Error(kColRocNarDov, std::to_string(tenths / 10), "hodnota se nevejde do údaje");
            else f.set_i16(km::ROCNINAROKDOV, static_cast<std::int16_t>(tenths));
          }
        }
        scaled(kColDovZus2020, 10, 1, km::DOVZUSTAT2020);
        scaled(kColDovUprHod, 100, 2, km::DOVUPRAVAHOD);
        scaled(kColDovDodHod, 100, 2, km::DOVDODATKOVAHOD);
        scaled(kColDovPrevHod, 100, 2, km::DOVPREVODHOD);
        scaled(kColDovCerpHod, 100, 2, km::DOVCERPANIHOD);
        scaled(kColDovHodPrac, 100, 2, km::DOVHODODPRAC);
        scaled(kColDovHNeodpr, 100, 2, km::DOVHODNEODPRAC);
      }

      // Quarter and averages.
      scaled(kColPrumZp, 100, 2, km::PRUMZP);
      if (row.Has(kColDnyCtvrLet)) {
        if (const std::optional<double> days = row.Number(kColDnyCtvrLet)) {
          if (*days < -99 || *days > 192) row.Error(kColDnyCtvrLet, WholeText(*days), "není z intervalu -99 až 192");
          else f.set_i16(km::DNYCTVRTLETI, static_cast<std::int16_t>(*days));
        }
      }
      scaled(kColHodCtvrLet, 100, 2, km::HODCTVRTLETI);
      scaled(kColHrMzCtvrtl, 1, 0, km::HRUBAMZDACTVRTLETI);
      scaled(kColFondPdQ, 100, 2, km::FONDPD_Q);
      scaled(kColHrMzdaQ, 1, 0, km::HRUBAMZDAIQ);
      scaled(kColHrMzdaQ + 1, 1, 0, km::HRUBAMZDAIIQ);
      scaled(kColHrMzdaQ + 2, 1, 0, km::HRUBAMZDAIIIQ);
      scaled(kColHrMzdaQ + 3, 1, 0, km::HRUBAMZDAIVQ);

      // The children: tax rebate rows, child n of the file in row n; a
      // child without a usable birth number is skipped.
      if (variant == 0 || variant == 2 || variant == 3 || variant == 5) {
        using pel::master::Member;
        namespace sl = pel::master::sleva_row;
        const int processed = ctx_.processed_month;
        for (int child = 0; child < 6 && row.Has(kColChildRodC + child); ++child) {
          const auto [part1, part2] = QuietBirthNumberParts(row.Text(kColChildRodC + child));
          if (core::TrimSpaces(part1).empty()) continue;
          f.set_text(Member(km::SLEVANADETI, child + 1, sl::RODCIS1), part1);
          f.set_text(Member(km::SLEVANADETI, child + 1, sl::RODCIS2), part2);
          f.set_text(Member(km::SLEVANADETI, child + 1, sl::KRESTNI), row.Text(kColChildJmen + child));
          f.set_text(Member(km::SLEVANADETI, child + 1, sl::PRIJMENI), row.Text(kColChildPrij + child));
          const auto order = Member(km::SLEVANADETI, child + 1, sl::MESVYSEDANZVYH);
          if (variant == 2 || variant == 5) f.set_ch(order, '-', processed);
          if (variant == 0 || variant == 3) {
            const bool year_first = variant == 3;
            const auto period = [&](int column) {
              core::TYPOBDOBI p;
              const std::int32_t field = field_of_column_[static_cast<std::size_t>(column)];
              if (year_first) (void)db.CheckPeriodYearMonth(p, r, false, number, field);
              else (void)db.CheckPeriodMonthYear(p, r, false, number, field);
              return p;
            };
            const core::TYPOBDOBI from = period(kColChildOdOb + child), to = period(kColChildDoOb + child);
            f.set_u16(Member(km::SLEVANADETI, child + 1, sl::ODROK), from.ROK);
            f.set_u8(Member(km::SLEVANADETI, child + 1, sl::ODMES), from.MES);
            f.set_u16(Member(km::SLEVANADETI, child + 1, sl::DOROK), to.ROK);
            f.set_u8(Member(km::SLEVANADETI, child + 1, sl::DOMES), to.MES);
            if (const std::optional<double> ztp = row.Number(kColChildZtp + child))
              f.set_u8(Member(km::SLEVANADETI, child + 1, sl::ZTPP), static_cast<std::uint8_t>(*ztp), 0);
            const std::string mark = row.Text(kColChildDZam + child);
            const std::string allowed = year_first ? "-0123N" : "-123N";
            if (mark.size() != 1 || allowed.find(mark[0]) == std::string::npos)
              row.Error(kColChildDZam + child, mark, year_first ? "není -, 1, 2, 3, N nebo 0" : "není -, 1, 2, 3, N");
            else f.set_ch(order, mark[0] == '0' ? 'N' : mark[0], processed);
          }
          for (int month = 0; month < 14; ++month)
            if (month != processed) f.set_ch(order, 'X', month);
        }
      }

      // The decisive period of the sickness benefits and its twelve months
      // of calendar days and assessment bases.
      if (variant == 0 && row.Has(kColDavNPObdOd)) {
        const auto index = [](int month, int year) { return year * 12 + month - 1; };
        const auto month_of = [](int i) { return core::TYPOBDOBI{static_cast<std::uint8_t>(i % 12 + 1),
                                                                 static_cast<std::uint16_t>(i / 12)}; };
        const auto text_of = [](const core::TYPOBDOBI& p) {
          return std::string(p.MES < 10 ? "0" : "") + std::to_string(p.MES) + "/" + std::to_string(p.ROK);
        };
        const int processed = index(ctx_.processed_month, ctx_.processed_year);
        const int starts = index(start.MES, start.ROK);
        core::TYPOBDOBI given;
        if (!db.CheckPeriodMonthYear(given, r, false, number,
                                     field_of_column_[static_cast<std::size_t>(kColDavNPObdOd)])) {
          row.Warning(kColDavNPObdOd, std::nullopt,
                      "není naplněno. Tím pádem budeme ignorovat všechny následující (i vyplněné) sloupce:\r"
                      "41-1 až 41-12; 43-1 až 43-12");
        } else {
          core::TYPOBDOBI candidate = given;
          if (given.MES == 0 || given.ROK == 0) {
            candidate = month_of(processed - 12);
            if (starts <= processed) {
              f.set_u8(km::PRODLRO_M, candidate.MES);
              f.set_u16(km::PRODLRO_R, candidate.ROK);
            }
            if (starts < processed)
              row.Warning(kColDavNPObdOd, std::nullopt,
                          "není naplněno. Ale datum nástupu je nižší než období zpracování.\r"
                          "Tuto položku tedy plníme hodnotou Období zpracování mínus rok: " + text_of(candidate));
          }
          const bool no_end = end.MES == 0 || end.ROK == 0 || index(end.MES, end.ROK) > processed;
          const core::TYPOBDOBI expected = month_of((no_end ? processed : index(end.MES, end.ROK)) - 12);
          if (candidate != expected) {
            row.Error(kColDavNPObdOd, text_of(candidate),
                      "je různé od období vyplývajícího z období zpracování, nástupu a výstupu: " + text_of(expected));
          } else {
            f.set_u8(km::PRODLRO_M, candidate.MES);
            f.set_u16(km::PRODLRO_R, candidate.ROK);
            for (int n = 1; n <= 12; ++n) {
              const core::TYPOBDOBI month = month_of(index(candidate.MES, candidate.ROK) + n - 1);
              const int month_days = core::DaysInMonthOfYear(month.ROK, month.MES);
              const int at = index(month.MES, month.ROK);
              const std::optional<double> days_read = row.Number(kColNPKalDny + n - 1);
              int days = days_read ? static_cast<int>(*days_read) : 0;
              const bool computed = days == 99;
              if (computed) days = at < starts ? 0 : at == starts ? month_days - start.DEN + 1 : month_days;
              if (days > month_days) {
                row.Error(kColNPKalDny + n - 1, std::to_string(days),
                          "je větší jak počet dnů v období: [" + text_of(month) + "]");
                days = 0;
              } else {
                f.set_u8(km::KDNYPRUMNP, static_cast<std::uint8_t>(days), n);
              }
              const std::optional<double> base_read = row.Number(kColNPVymZak + n - 1);
              const auto base = static_cast<std::int32_t>(base_read.value_or(0));
              if (base == 0 && days != 0 && !computed)
                row.Error(kColNPVymZak + n - 1, std::to_string(base),
                          "a počet kalendářních dnů je nenulový: [" + std::to_string(days) + "]");
              else f.set_i32(km::VYMZAKLNP, base, n);
            }
          }
        }
      }

      // Education field (variant 2) and abbreviation (variant 5).
      if (variant == 2 && row.Has(kColOborVzdel)) {
        const std::string field = row.Text(kColOborVzdel);
        f.set_text(km::OBORVZDELANI, field);
        if (field.empty())
          row.Warning(kColOborVzdel, field, "není naplněna");
        else if (!(ctx_.education_field_exists ? ctx_.education_field_exists(field)
                                               : personnel::IsEducationCodeRecognised(field)))
          row.Warning(kColOborVzdel, field,
                      "neodpovídají žádné platné kombinaci roku, školy, města, oboru. Hodnotu naplníme, ale "
                      "překontrolujte si prosím");
      }
      if (variant == 5 && row.Has(kColZkrZam)) {
        const std::string abbreviation = row.Text(kColZkrZam);
        f.set_text(km::ZKRATKAZAM, abbreviation);
        if (abbreviation.empty()) row.Warning(kColZkrZam, abbreviation, "není naplněna");
      }

      // The personnel record carries the e-mail address.
      if (variant == 0 || variant == 2 || variant == 5 || variant == 6 || variant == 7) {
        const std::string mail = row.Text(kColEmail);
        pers.set(pel::master::persmem::SOUKROMY_E_MAIL, core::FromUtf8(core::CodeTable::Windows1250, mail));
        if (!mail.empty() && !core::IsValidEmailAddress(mail))
          row.Error(kColEmail, mail, "Buď obsahuje nepovolené znaky nebo chybí \"@\" nebo \".\"");
        else if (mail.empty() && (variant == 2 || variant == 5))
          row.Line(row.Head(false) + row.Name(kColEmail) + "\r" + "Není vyplněno - je prázdné", 6);
      }

      // The bank account: a recipient of its own and the deduction row
      // that pays the wage to it.
      if (variant != 2) {
        const std::string account = row.Text(kColUcetCislo);
        if (account.empty()) {
          row.Warning(kColUcetCislo, std::nullopt, std::string("Není vyplněno - ") + kNoBankRow);
        } else if (!ctx_.first_payer_code) {
          row.Warning(kColUcetCislo, std::nullopt, std::string("Tabulka příkazců ve MZDY není vyplněna - ") + kNoBankRow);
        } else {
          recipient.emplace(&no_payers_);
          recipient->SetAccount(account);
        }
        if (recipient) {
          // The file's code first, then the personal number.
          const std::optional<double> file_code = row.Number(kColUcetKod);
          const std::int32_t tries[2] = {file_code ? static_cast<std::int32_t>(*file_code) : 0, number};
          std::int32_t code = 0;
          for (int t = 0; t < 2 && code == 0; ++t) {
            const std::int32_t c = tries[t];
            if (c == 0) continue;
            const bool in_table = ctx_.recipient_code_used && ctx_.recipient_code_used(c);
            const bool in_file = std::find(codes_of_file.begin(), codes_of_file.end(), c) != codes_of_file.end();
            if (!in_table && !in_file) {
              code = c;
            } else if (t == 0) {
              row.Warning(kColUcetKod, std::nullopt,
                          std::string(in_table ? "Kód příjemce - již je použito [" :
                                                 "Kód příjemce - již je použito v nově přihrávaných datech [") +
                              std::to_string(c) + "]\rZkusíme použít jako kód příjemce osobní číslo");
            } else {
              row.Warning(kColUcetKod, std::nullopt,
                          std::string(in_table ? "Nelze použít ani osobní číslo jako kód příjemce - již je použito\r"
                                               : "Nelze použít ani osobní číslo jako kód příjemce\r") +
                              "Nebude přidán řádek srážky do kmene\ra řádek o bankovním účtu do tabulky příjemců");
            }
          }
          if (code == 0) recipient.reset();
          else recipient->SetRecipientCode(code);
        }
        if (recipient) {
          recipient->SetPrefix(row.Text(kColUcetPredc));
          const std::optional<double> bank = row.Number(kColUcetSmKod);
          if (bank && *bank != 0) {
            recipient->SetBankCode(static_cast<std::uint16_t>(*bank));
          } else {
            row.Warning(kColUcetSmKod, std::nullopt, std::string("Není vyplněno - ") + kNoBankRow);
            recipient.reset();
          }
        }
        if (recipient) {
          recipient->SetVariableSymbol(row.Text(kColUcetVarS));
          const std::optional<double> constant = row.Number(kColUcetKonS);
          recipient->SetConstantSymbol(constant ? static_cast<std::int32_t>(*constant) : 0);
          using pel::master::Member;
          namespace sr = pel::master::sr_row;
          f.set_text(Member(km::SR, 0, sr::CISDOKL), row.Text(kColUcetSpecS));
          const std::optional<double> output = row.Number(kColKodVystB);
          auto output_code = static_cast<std::uint8_t>(output ? *output : 0);
          if (output_code == 0) output_code = 3;
          if (ctx_.bank_installed && !ctx_.bank_installed(output_code)) {
            row.Line(row.Head(true) + row.Name(kColKodVystB) + "\r" + "Tato banka není nainstalována [ č." +
                         std::to_string(output_code) + "]\r" + "Údaj měníme na 3 = HP, tištěný příkaz k úhradě",
                     6);
            output_code = 3;
          }
          f.set_u8(Member(km::SR, 0, sr::PORADI), 99);
          f.set_u8(Member(km::SR, 0, sr::DRUH), 22);
          f.set_i16(Member(km::SR, 0, sr::PRIJEMCE), 0);
          f.set_u8(Member(km::SR, 0, sr::ZAPIS), output_code);
          f.set_i32(Member(km::SR, 0, sr::PENUSTAV), recipient->RecipientCode());
          recipient->SetNote(core::utf8_substr(surname + " " + first, 0, 49));
          recipient->SetStoredPayerCode(*ctx_.first_payer_code);
        }
      }
    }
    if (variant != 8) f.set_i32(km::FU_KODMISTOVYKONUZUJOBCESMLOUVA, ctx_.place_of_work_code);
    numbers_of_file.emplace(number, first + " " + surname);
    if (!db.ErrorsFlag) {
      masters.push_back(std::move(image));
      personnel.push_back(pers);
      if (recipient) {
        codes_of_file.push_back(recipient->RecipientCode());
        recipients.push_back(recipient->RecordBuffer());
      }
    }
  }
  // The functions added stay in the code list even when the file fails.
  if (functions_added && ctx_.save_added_functions) ctx_.save_added_functions();
  if (db.ErrorsFlag) return false;
  pending_masters_ = std::move(masters);
  pending_personnel_ = std::move(personnel);
  pending_recipients_ = std::move(recipients);
  return true;
}

void TNewEmployeeImport::HandOverTo(TNewEmployeeEntry& entry) {
  entry.kind = kEntryImport;
  for (auto& m : masters_) entry.records.push_back(std::move(m));
  for (auto& p : personnel_) entry.personnel.push_back(p);
  for (auto& p : recipients_) entry.recipients.push_back(p);
  masters_.clear();
  personnel_.clear();
  recipients_.clear();
}

}  // namespace pel::editors::master
