/*
 * Imports monthly wage items, deductions or deviations from a DBF or text file into the period's
 * data, as a whole file or not at all. Importuj checks the folder and file name, ImportFile opens
 * the target and cleans up after it, and ReadAndImport reads the cells, has ImportItemRows turn
 * them into items and then passes those to the target. TMsoItemTarget is the target over the real
 * lists and has to be used in the order Prepare, Add, SaveFrom, Release. The number of items found
 * by Prepare travels through to SaveFrom, so that earlier items are kept when more are appended.
 */
#include "exchange/itemimport/MonthlyItemImport.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "payrolldata/dbf/ImportFiles.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/deductionkinds/DeductionKindFile.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "payrolldata/wageitems/WageItems.h"

namespace pel::exchange::itemimport {

namespace fs = std::filesystem;

namespace {

// Whole numbers are written without decimals and others with two: 34.0 gives "34" and 7.5 gives
// "7.50". The size limit keeps the cast to long long within range.
std::string NumberText(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  // "." whatever the process locale: the item's text is parsed back.
  char buf[64];
  const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  return std::string(buf, written.ptr);
}

}  // namespace

const TItemImportType& ItemImportType(int type) {
  // The order of the fields is a contract: column i ends up in values[i], and ImportItemRows reads
  // by position, for example values[4] as the hours of a deviation. A type's number is its place
  // in this table plus one.
  static const std::array<TItemImportType, 3> types = {
      TItemImportType{kWageItems, "Mzdové položky", "MZDPOLOZ", "MZ_MESPM.DTA",
                      {{-1, 'L', "OSOBNI_CIS", 'N', 6, 0},
                       {-1, 'B', "KOD_MZDY", 'N', 2, 0},
                       {-1, 'L', "KC", 'N', 7, 0},
                       {-1, 'B', "OBDOBI", 'N', 2, 0}}},
      TItemImportType{kDeductions, "Srážky", "SRAZKY", "MZ_MESPS.DTA",
                      {{-1, 'L', "OSOBNI_CIS", 'N', 6, 0},
                       {-1, 'B', "DRUH_SRAZK", 'N', 2, 0},
                       {-1, 'L', "KC", 'N', 7, 0},
                       {-1, 'W', "VERITEL", 'N', 4, 0}}},
      TItemImportType{kDeviations, "Odchylky", "ODCHYLKY", "MZ_MESPO.DTA",
                      {{-1, 'L', "OSOBNI_CIS", 'N', 6, 0},
                       {-1, 'W', "KOD_ODCHYL", 'N', 4, 0},
                       {-1, 'B', "DEN_ZAC", 'N', 2, 0},
                       {-1, 'B', "DEN_KON", 'N', 2, 0},
                       {-1, 'R', "HOD", 'N', 6, 2},
                       {-1, 'W', "ZVL", 'N', 3, 0}}},
  };
  // Checked before the lookup, since type 0 would turn into a huge index.
  if (type < 1 || type > 3) throw std::out_of_range("item import type");
  return types[static_cast<std::size_t>(type - 1)];
}

// The returned function keeps a reference to masters, so the list must outlive it; the set of
// groups is moved in and belongs to the function.
std::function<std::optional<std::int32_t>(std::int32_t)> EmployeeIdLookup(master::TExtObjectListKmen& masters,
                                                                         std::set<std::int32_t> groups,
                                                                         bool only_groups) {
  return [&masters, groups = std::move(groups), only_groups](std::int32_t number) -> std::optional<std::int32_t> {
    master::Type_Kmen_obj* e = masters.FindByPersonalNumber(number);
    // A cancelled employee is treated just like one who does not exist.
    if (e == nullptr || e->Cancelled) return std::nullopt;
    const std::int32_t group = e->m().i32(master::kmen::SKUPZAM);
    // Group 0 passes even under the restriction. With the groups 2 and 5 allowed, employees of
    // groups 0, 2 and 5 are found and one of group 3 is not.
    if (only_groups && group != 0 && groups.count(group) == 0) return std::nullopt;
    return e->EmployeeId();
  };
}

std::string AlreadyExistsText(int type) {
  return "Soubor: " + ItemImportType(type).name + " po dokladech již existuje.\r" +
         "Buď jej přihrajte jednotlivým zaměstnancům: 1.2." + std::to_string(type) + " nebo jej zrušte";
}

// Checks every row and logs each error, but hands back items only if all rows pass. Type-specific
// meanings are settled here: the second value is the wage item, deduction kind or deviation code.
bool ImportItemRows(int type, const std::vector<TItemRow>& rows, const TItemImportLookups& lookups,
                    std::uint8_t user_id, core::TExtInfotext& protocol, std::vector<TNewItem>& items) {
  const TItemImportType& t = ItemImportType(type);
  bool failed = false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto& v = rows[r].values;
    bool row_ok = true;
    // The text passed in closes the bracket opened here. A first day of 40 in the first row is
    // logged with "DEN_ZAC [40] - není číslem: 0,1,..,33" and record number 0, as rows are counted
    // from zero.
    const auto wrong = [&](int field, const std::string& text) {
      protocol.AddLine("Chyba: " + t.name + " {záznam č.: " + std::to_string(r) + " } data položky - " +
                           t.fields[static_cast<std::size_t>(field)].Name + " [" + NumberText(v[static_cast<std::size_t>(field)]) +
                           text,
                       core::kLineError);
      row_ok = false;
    };
    std::optional<std::int32_t> id;
    // The range is tested before the cast, because converting a double that does not fit the
    // integer is undefined. A number out of range, or a lookup that was not supplied, leaves id
    // empty and is reported as an unknown employee.
    if (lookups.employee_id && v[0] >= INT32_MIN && v[0] <= INT32_MAX)
      id = lookups.employee_id(static_cast<std::int32_t>(v[0]));
    if (!id) wrong(0, "] - neexistuje ve skupině nikdo s takovým osobním číslem");
    const int code = static_cast<int>(v[1]);
    // A lookup that was not supplied refuses the code, here and for the other two types, so
    // nothing gets in unchecked.
    if (type == kWageItems && !(lookups.wage_item_exists && lookups.wage_item_exists(code)))
      wrong(1, "] - neexistuje mzdová položka s tímto číslem");
    if (type == kDeductions && !(lookups.deduction_kind_exists && lookups.deduction_kind_exists(code)))
      wrong(1, "] - neexistuje druh srážky s tímto číslem");
    if (type == kDeviations) {
      if (!(lookups.deviation_exists && lookups.deviation_exists(code)))
        wrong(1, "] - neexistuje odchylka s tímto číslem");
      // The two limits differ: 33 is still accepted as the first day, while the last day ends at
      // 32.
      if (v[2] > 33) wrong(2, "] - není číslem: 0,1,..,33");
      if (v[3] > 32) wrong(3, "] - není číslem: 0,1,..,32");
    }
    if (!row_ok) failed = true;
    // After the first bad row the remaining rows are still checked, so the protocol shows all
    // errors at once, but no more items are built. It also protects the use of id below, as a row
    // without one has failed.
    if (failed) continue;
    TNewItem item;
    item.type = type;
    item.employee_id = *id;
    item.user_id = user_id;
    item.code = code;
    if (type == kDeviations) {
      item.first_day = static_cast<std::uint8_t>(v[2]);
      item.last_day = static_cast<std::uint8_t>(v[3]);
      // Rounded to hundredths, matching the two decimals of the HOD field: 7.496 becomes 7.5.
      item.hours = std::round(v[4] * 100) / 100;
      item.shared16 = static_cast<std::uint16_t>(v[5]);
    } else {
      item.amount = static_cast<std::int32_t>(v[2]);
      // One 16-bit field serves all three types: the period for wage items, the creditor for
      // deductions and, in the branch above, the ZVL value for deviations.
      item.shared16 = static_cast<std::uint16_t>(v[3]);
    }
    items.push_back(item);
  }
  // Drops the items of the good rows that came before the first bad one.
  if (failed) items.clear();
  return !failed;
}

// ---- the import of a form ----------------------------------------------------------------

TMonthlyItemImport::TMonthlyItemImport(TItemImportLookups lookups, payrolldata::Type_ParamDb_obj settings,
                                       std::string period_data_dir, std::uint8_t user_id, TItemTarget& target)
    : lookups_(std::move(lookups)),
      settings_(std::move(settings)),
      period_data_dir_(std::move(period_data_dir)),
      user_id_(user_id),
      target_(target) {}

std::vector<std::string> TMonthlyItemImport::CandidateFiles() const {
  // The files beginning with the type's name, of the format's extension.
  return payrolldata::ImportFileList(payrolldata::PlainFilesOfFolder(settings_.Folder), ItemImportType(type_).prefix, 4,
                                     payrolldata::DataTypeExtension(settings_.FileKind));
}

// Applies to the first import of a type only; later files are meant to add to what the first one
// wrote.
bool TMonthlyItemImport::KontrolaNotExistSouboryPoDokl() {
  if (!FirstImport(type_)) return true;
  std::error_code ec;
  // Joined without a separator, so the period folder must already end with one.
  const std::string path = period_data_dir_ + ItemImportType(type_).target_file;
  // A missing file and one under 30 bytes both pass. The size is asked for only once the file is
  // known to exist, and the error code keeps a file system failure from throwing.
  if (fs::is_regular_file(path, ec) && fs::file_size(path, ec) >= 30 && !ec) {
    core::InformOk("Chyba", AlreadyExistsText(type_));
    return false;
  }
  return true;
}

// A refusal in the checks leaves the input file where it is. Once ImportFile has run, the file is
// moved to Uspech or Neuspech depending on the result, so it is not offered again from the import
// folder.
bool TMonthlyItemImport::Importuj(const std::string& file_name) {
  protocol_.clear();
  if (!KontrolaNotExistSouboryPoDokl()) return false;
  const std::string& folder = settings_.Folder;
  std::string format;
  settings_.FormatText(format);
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    core::InformOk("Chyba", "Složka: " + folder + "neexistuje");
    return false;
  }
  const std::vector<std::string> candidates = CandidateFiles();
  if (candidates.empty()) {
    core::InformOk("Chyba", "V adresáři: " + folder + "\r" + "není jediný vstupní soubor dle specifikací, typu: " +
                                ItemImportType(type_).prefix + "*." + format);
    return false;
  }
  // Only a file the folder offers is read or moved.
  if (!payrolldata::IsPlainFileName(file_name) ||
      std::find(candidates.begin(), candidates.end(), file_name) == candidates.end()) {
    core::InformOk("Chyba", "Soubor: " + file_name + " není vstupním souborem složky: " + folder);
    return false;
  }
  // Split at the first dot: "SRAZKY1.TXT" gives "SRAZKY1" and "TXT". The name must contain a dot,
  // otherwise the substr for the extension would throw.
  const std::string base = file_name.substr(0, file_name.find('.'));
  const std::string extension = file_name.substr(base.size() + 1);
  const bool ok = ImportFile(base, extension);
  (void)payrolldata::MoveProcessedFile(folder, folder + (ok ? "Uspech/" : "Neuspech/"), base, extension);
  // The flag is cleared after a success only, so a failed first file leaves the next attempt under
  // the same strict checks.
  if (ok) first_[static_cast<std::size_t>(type_)] = false;
  return ok;
}

// Wraps the reading so that the target is released on every path, whether Prepare refuses, the
// reading fails or an exception is thrown.
bool TMonthlyItemImport::ImportFile(const std::string& base, const std::string& extension) {
  const bool first = FirstImport(type_);
  const std::optional<int> count = target_.Prepare(type_, first);
  if (!count) {
    // A list refused because it already holds items is left as it is: only
    // a file this import started empty may be removed.
    target_.Release();
    return false;
  }
  bool ok = false;
  try {
    ok = ReadAndImport(base, extension, *count);
  } catch (const std::exception&) {
    ok = false;
  }
  // Released before the removal below, because the list still has the target file open for
  // writing.
  target_.Release();
  // Only a first import may delete the file, as Prepare found it without items. After a later
  // import it holds the items of earlier files and has to stay.
  if (!ok && first) target_.RemoveTargetFile(type_);
  return ok;
}

// The parameter first is the number of items already in the target, which is also the index of the
// first new one.
bool TMonthlyItemImport::ReadAndImport(const std::string& base, const std::string& extension, int first) {
  const TItemImportType& t = ItemImportType(type_);
  payrolldata::Type_Db_obj db(t.name);
  const bool text = settings_.FileKind == 2;
  if (!db.PrepareOutput(settings_.Folder + base + "." + extension, text, true, settings_.CodePage)) return false;
  if (text && !db.SetSeparators(payrolldata::FieldSeparatorText(settings_.FieldSeparator),
                                payrolldata::RecordSeparatorText(settings_.RecordSeparator), false, false,
                                payrolldata::DecimalSeparatorChar(settings_.DecimalSeparator)))
    return false;
  // Holds the number the reader assigned to each expected field, so the columns are later
  // addressed through it and not by their place in the table.
  std::vector<std::int32_t> numbers(t.fields.size(), -1);
  for (std::size_t i = 0; i < t.fields.size(); ++i) {
    // A copy, because the table behind t is constant and shared by all imports.
    payrolldata::TDbfFieldDef f = t.fields[i];
    if (!db.AddFieldGetNumber(f, numbers[i])) return false;
  }
  // Each step needs the one before it, so the chain stops at the first failure. The report below
  // is written even then, to tell the user what went wrong.
  bool ok = db.PrepareRead() && db.OpenInput() && db.CheckAllRows();
  std::vector<TNewItem> items;
  if (ok) {
    std::vector<TItemRow> rows(static_cast<std::size_t>(db.RecordCount()));
    for (std::int32_t r = 0; r < db.RecordCount(); ++r) {
      for (std::size_t i = 0; i < t.fields.size(); ++i) {
        std::string cell;
        db.CellText(r, numbers[i], cell);
        // A blank cell is no error here: the field keeps the initial value of its row, and
        // ImportItemRows decides whether that is acceptable.
        if (core::TrimSpaces(cell).empty()) continue;
        payrolldata::TDbValue v;
        if (!db.ConvertFieldValue(v, r, false, numbers[i])) {
          // The loop goes on after a failed conversion, so the remaining cells are tried as well
          // before the import is given up.
          ok = false;
          continue;
        }
        rows[static_cast<std::size_t>(r)].values[i] = t.fields[i].InputKind == 'R' ? v.Real : static_cast<double>(v.Int);
      }
    }
    // Skipped when a cell failed to convert, as the rows would hold gaps. Errors go into the
    // reader's own list, so they appear in the same report as its own.
    if (ok && !ImportItemRows(type_, rows, lookups_, user_id_, db.WarningsAndErrors(), items)) {
      db.ErrorsFlag = true;
      ok = false;
    }
  }
  if (db.ErrorsFlag) ok = false;
  const bool report = db.FinishReadReport(settings_.Folder + base + ".rtf");
  for (const auto& l : db.WarningsAndErrors().Lines()) protocol_ += std::to_string(l.Kind) + " " + l.Text + "\n";
  // A report that could not be written also stops the import, before anything has been added to
  // the target.
  if (!ok || !report) return false;
  std::string format;
  settings_.FormatText(format);
  try {
    for (const TNewItem& item : items) target_.Add(item);
    // A failed save is turned into an exception, so it ends in the same message as a failed Add.
    if (!target_.SaveFrom(first)) throw std::runtime_error("not saved");
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Soubor: " + base + format + " se nepodařilo importovat do - " + t.name + " po dokladech");
    return false;
  }
  core::InformOk("Info", "Soubor: " + base + format + " byl importován do - " + t.name + " po dokladech");
  return true;
}

// ---- the target over the period's lists -------------------------------------------------

TMsoItemTarget::TMsoItemTarget(master::TExtObjectListKmen& masters, payrolldata::TExtObjectListNazMPol* wage_items,
                               payrolldata::TExtObjectListUcSraz* deduction_kinds,
                               payrolldata::TExtObjectListOdchylky* deviations)
    : masters_(masters), wage_items_(wage_items), deduction_kinds_(deduction_kinds), deviations_(deviations) {}

TMsoItemTarget::~TMsoItemTarget() = default;

// Loads the present list, then opens its file for writing and returns the number of items in it.
// An empty result means refused, with the user already told; the list may still be held then, so
// the caller has to call Release.
std::optional<int> TMsoItemTarget::Prepare(int type, bool first_import) {
  const std::string name = ItemImportType(type).name;
  type_ = type;
  try {
    if (type == kWageItems) list_ = payrolldata::TExtObjectListMSO::CreateWageItems(masters_.FileStream(), wage_items_);
    else if (type == kDeductions)
      list_ = payrolldata::TExtObjectListMSO::CreateDeductions(masters_.FileStream(), deduction_kinds_);
    else list_ = payrolldata::TExtObjectListMSO::CreateDeviations(masters_.FileStream(), deviations_);
    if (list_->LoadFile(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("not loaded");
    // Checked again on the loaded list, since the test in KontrolaNotExistSouboryPoDokl goes by
    // the file's size alone.
    if (first_import && list_->Count() > 0) {
      core::InformOk("Chyba", AlreadyExistsText(type));
      return std::nullopt;
    }
    const int count = list_->Count();
    // Loading and writing use separate openings, so the file is closed before it is opened for
    // writing.
    list_->CloseFile();
    // Caught apart from other failures because a refused opening is probably another user's doing;
    // the message then lists who is logged in, if the start parameters are available.
    try {
      list_->OpenForWrite();
    } catch (const base::TCommonException&) {
      std::string users;
      if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) users = base::GetLoggedInUsersText(*sp, "");
      core::InformOk("Chyba", "Nepodařilo otevřít soubor: " + name + " v režimu pro zápis.\r" +
                                  "Pravděpodobně s ním pracuje jiný uživatel nebo došlo k neočekávané chybě.\r" + users);
      return std::nullopt;
    }
    return count;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se inicializovat soubor: " + name);
    return std::nullopt;
  }
}

// Builds a record of the item's type, then fills in what all types share. A definition list that
// was not supplied is skipped, and the record goes without its definition.
void TMsoItemTarget::Add(const TNewItem& item) {
  if (!list_) throw std::logic_error("no list");
  std::unique_ptr<payrolldata::Type_MSO_obj> r;
  if (item.type == kWageItems) {
    r = payrolldata::Type_MSO_obj::CreateWageItem(wage_items_);
    r->SetTypPo(payrolldata::kMsoWageItem);
    if (wage_items_ != nullptr) r->SetWageItemDefinition(wage_items_->FindByNumber(item.code));
  } else if (item.type == kDeductions) {
    r = payrolldata::Type_MSO_obj::CreateDeduction(deduction_kinds_, nullptr, nullptr);
    r->SetTypPo(payrolldata::kMsoDeduction);
    if (deduction_kinds_ != nullptr) r->SetDeductionAccount(deduction_kinds_->FindByKind(item.code));
  } else {
    r = payrolldata::Type_MSO_obj::CreateDeviation(deviations_);
    // Codes above 1000 are hour deviations and the rest day deviations: 1000 is still a day
    // deviation, 1001 an hour one.
    r->SetTypPo(item.code > 1000 ? payrolldata::kMsoHourDeviation : payrolldata::kMsoDayDeviation);
    if (deviations_ != nullptr) r->SetDeviation(deviations_->FindByCode(static_cast<std::int16_t>(item.code)));
    r->SetFirstDay(item.first_day);
    r->SetLastDay(item.last_day);
    r->SetHours(item.hours);
    // The file keeps the deviation's code itself.
    r->SetKeptCode(static_cast<std::uint16_t>(item.code));
  }
  r->SetEmployeeId(item.employee_id);
  // ImportItemRows sets no amount for deviations, so for them this passes on the initial value of
  // TNewItem.
  r->SetAmount(item.amount);
  r->SetEnteredBy(item.user_id);
  r->SetShared16(item.shared16);
  // Looked up by the internal id that EmployeeIdLookup returned, not by the personal number from
  // the input file.
  r->SetMaster(masters_.FindById(item.employee_id));
  (void)list_->Add(std::move(r));
}

// Writes from the given index on. Without a list, before Prepare or after Release, it reports
// failure.
bool TMsoItemTarget::SaveFrom(int first) { return list_ && list_->SaveFrom(first); }

void TMsoItemTarget::Release() { list_.reset(); }

// The folder comes from the start parameters and not from the import object; without them nothing
// is removed. The result is ignored, as the import has already failed by then.
void TMsoItemTarget::RemoveTargetFile(int type) {
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    (void)core::RemoveFileForce(sp->GetPeriodDataDir(0) + ItemImportType(type).target_file);
}

}  // namespace pel::exchange::itemimport
