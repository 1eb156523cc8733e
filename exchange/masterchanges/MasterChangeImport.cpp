/*
 * Brings changes of employee master items into the master file, from a chosen text file and from
 * stores of changes that waited for their period. RunImport tests the conditions, takes the folder
 * lock and hands over to ImportChanges, which loads the master file, departments and stores.
 * ReadCheckAndStore then reads the file, has CheckChanges sort the rows into current_ and months_,
 * stores them and calls ApplyChanges for the current ones. Findings collect in sink_ and pass to
 * protocol_, which is finished before anything is stored. ReleaseStores ends a loaded run;
 * changes_written_ and store_settled_ tell it whether the current store may be deleted.
 */
#include "exchange/masterchanges/MasterChangeImport.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "payrolldata/dbf/ImportFiles.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "payrolldata/masterrules/change_file.h"
#include "payrolldata/masterrules/check_run_driver.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/CompanyPeriod.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "platform/files/folder_lock.h"
#include "records/logs/import_changes.h"
#include "records/logs/master_change_log.h"

namespace pel::exchange::masterchanges {

namespace fs = std::filesystem;
namespace kmen = pel::master::kmen;

namespace {

constexpr char kQ = '"';
constexpr const char* kStateOutText =
    "Import dat do úlohy mzdy lze provádět pouze ve stavu In (před výpočtem úlohy Mzdy).\r\n"
    "Vraťte se před výpočet a zkuste prosím znovu.";

// Kind 0 is the store of the period being processed, 1 to 12 the store of that month. The two
// parts are joined as they stand, with no separator added.
std::string StorePath(int kind) { return records::ImportChangesFolder(kind) + records::ImportChangesFileName(kind); }

// The error_code overload keeps a path that cannot be queried from throwing; it counts as not
// existing.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// A store that an import opened and, killed, never removed holds nothing:
// it is no store of waiting changes.
bool HoldsChanges(const std::string& path) {
  // A missing file sets ec too, so it gives false without a separate test for existence.
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return !ec && size > 0;
}

// Negative when the first period is the earlier one, hence the casts to int before subtracting.
// 01/2026 against 11/2025 gives 1 * 12 + 1 - 11 = 2.
int MonthsAfter(core::TYPOBDOBI later, core::TYPOBDOBI earlier) {
  return (static_cast<int>(later.ROK) - static_cast<int>(earlier.ROK)) * 12 + static_cast<int>(later.MES) -
         static_cast<int>(earlier.MES);
}

std::string PeriodText(core::TYPOBDOBI p) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02u/%04u", static_cast<unsigned>(p.MES), static_cast<unsigned>(p.ROK));
  return buf;
}

// Takes the values of the employee against which CheckChangeItem judges a change. The hours are
// kept as whole hundredths, so 3750 becomes 37.5; dividing by a double keeps the fraction.
payrolldata::ChangeEmployeeItems ItemsOf(const master::Type_Kmen_obj& employee) {
  const auto m = employee.m();
  payrolldata::ChangeEmployeeItems e;
  e.kz = m.u8(kmen::KATZPRAC);
  e.dc = m.u8(kmen::PRACPOMER);
  e.ps = m.u8(kmen::PRACSTAV);
  e.legal_hours = m.i16(kmen::ZAKONUVAZEK) / 100.0;
  e.wage_system = m.u8(kmen::MZDSOUST);
  return e;
}

// The time of the change as the store keeps it (date and "HH:MM:SS").
core::TDateTime ChangeTime(const payrolldata::TWVetaImportZmen& row) {
  // Zero stands for "no time" and RowOf reads it back that way.
  if (core::IsEmptyDate(row.changed_on)) return 0;
  core::TYPHODMINSEK t{};
  // A text of any other length leaves t at zero, so the change is dated to midnight of its day.
  // "13:05:09" gives 1 * 10 + 3 = 13 hours; positions 2 and 5 are the colons and are skipped.
  if (row.changed_at.size() == 8) {
    t.HOD = static_cast<std::uint8_t>((row.changed_at[0] - '0') * 10 + (row.changed_at[1] - '0'));
    t.MIN = static_cast<std::uint8_t>((row.changed_at[3] - '0') * 10 + (row.changed_at[4] - '0'));
    t.SEK = static_cast<std::uint8_t>((row.changed_at[6] - '0') * 10 + (row.changed_at[7] - '0'));
  }
  return core::DateTimeFromDateAndTime(row.changed_on, t);
}

// Turns a checked row into the form the store keeps; RowOf is the way back. The employee pointer
// is only lent by employees_, so the record must not be used after that list is gone.
records::TWVetaImportZmen StoreRecordOf(const payrolldata::TWVetaImportZmen& row, master::Type_Kmen_obj* employee) {
  records::TWVetaImportZmen r;
  r.personal_number = row.personal_number;
  r.item_code = row.item_id;
  r.item = row.label;
  r.time = ChangeTime(row);
  r.period = row.valid_from;
  // The stored value is cut to 100, while ApplyChanges in the same run works with the uncut text
  // held in current_.
  r.new_value = core::utf8_substr(row.new_value, 0, 100);
  // The same mark, as store_index, is how ReadCheckAndStore tells a fresh row from one that came
  // out of the store.
  r.record_number = -1;
  r.master = employee;
  return r;
}

// The record number goes into store_index, so a loaded row is not appended to its store a second
// time. No severity is copied, and CheckChanges judges the row anew.
payrolldata::TWVetaImportZmen RowOf(const records::TWVetaImportZmen& r) {
  payrolldata::TWVetaImportZmen row;
  row.personal_number = r.personal_number;
  row.item_id = r.item_code;
  row.label = r.item;
  row.valid_from = r.period;
  row.store_index = r.record_number;
  row.new_value = r.new_value;
  if (r.time != 0) {
    core::TYPDATUM d{};
    core::TYPHODMINSEKMILI t{};
    // If the time cannot be decoded, the row simply stays without date and time.
    if (core::DecodeDateTimeToRecs(r.time, d, t)) {
      row.changed_on = d;
      char buf[12];
      // Gives the eight characters that ChangeTime expects when it reads the text back.
      std::snprintf(buf, sizeof buf, "%02u:%02u:%02u", static_cast<unsigned>(t.HOD), static_cast<unsigned>(t.MIN),
                    static_cast<unsigned>(t.SEK));
      row.changed_at = buf;
    }
  }
  return row;
}

}  // namespace

// Period 03/2026 at 14:05:09 on 28 February 2026 gives MZ_ZMEN_03_2026_20260228_140509.TXT. The
// name has to keep this pattern, because RunImport accepts only names of change files.
std::string AutomaticChangeFileName(core::TYPOBDOBI period, const core::DateTimeParts& now) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "MZ_ZMEN_%02u_%04u_%04d%02d%02d_%02d%02d%02d.TXT", static_cast<unsigned>(period.MES),
                static_cast<unsigned>(period.ROK), now.year, now.month, now.day, now.hour, now.minute, now.second);
  return buf;
}

TMasterChangeImport::TMasterChangeImport(std::string folder) : folder_(std::move(folder)) {
  // Other methods append file names directly, so the slash must be there. An empty folder stays
  // empty instead of turning into the root.
  if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
  // Without a company period, period_ is not set here; ChangesWaiting therefore tests the month
  // before using it.
  if (base::ICompanyPeriod* p = base::CompanyPeriod()) period_ = core::MakePeriod(p->PeriodMonth(), p->PeriodYear());
}

// Deleting what the unique_ptr members hold needs the complete types, which the includes above
// provide.
TMasterChangeImport::~TMasterChangeImport() = default;

bool TMasterChangeImport::ChangesWaiting() const {
  // Month 0 would name the current store a second time, and a number above 12 has no store.
  if (period_.MES < 1 || period_.MES > 12) return false;
  // Changes can wait in two places: in the month's store, put there during an earlier period, or
  // in the current store, left by a run that did not finish.
  return HoldsChanges(StorePath(0)) || HoldsChanges(StorePath(period_.MES));
}

// Lets waiting changes be imported when there is no text file to choose. The created file serves
// as a name that RunImport can accept and later move; with automatic_ set, its contents are not
// read. The flag is set only once the file exists.
std::optional<std::string> TMasterChangeImport::PrepareAutomaticFile(const std::vector<std::string>& listed,
                                                                     const core::DateTimeParts& now) {
  if (!listed.empty() || !ChangesWaiting()) return std::nullopt;
  const std::string name = AutomaticChangeFileName(period_, now);
  if (!core::TryCreateFile(folder_ + name, 0,
                           "Nelze nastavit import pro změnu údajů uložených pro aktuální období zpracování z "
                           "předešlých období"))
    return std::nullopt;
  automatic_ = true;
  return name;
}

// Refusals up to and including the lock leave the file where it is, so it can be chosen again.
// Once ImportChanges has run, the file is moved whatever the result. The return value tells how
// the import ended, not whether the move succeeded.
bool TMasterChangeImport::RunImport(const std::string& file_name) {
  base::ICompanyPeriod* company = base::CompanyPeriod();
  if (company == nullptr || company->PayrollAfterComputation()) {
    core::InformOk("Info", kStateOutText);
    return false;
  }
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) {
    core::InformOk("Chyba", "Složka: " + folder_ + "neexistuje");
    return false;
  }
  // The name is a file of the folder and one of its change files, never a
  // way to another folder.
  if (file_name.empty() || !payrolldata::IsPlainFileName(file_name) ||
      !payrolldata::IsMasterChangeFileName(file_name) || !fs::is_regular_file(folder_ + file_name, ec)) {
    core::InformOk("Chyba", "V adresáři: " + folder_ + "\r" +
                                "není jediný vstupní soubor dle specifikací, typu: MZ_ZMEN_*.TXT");
    return false;
  }
  // One import at a time over the company's changes: each one loads the
  // stores of waiting changes and writes its own behind what it loaded, so
  // two at once would write over each other's waiting changes. The lock
  // ends with its holder, a killed program included.
  platform::FolderLock running;
  // The lock is a local object, so it also covers the move of the processed file and is released
  // on return.
  if (!running.try_lock(folder_)) {
    core::InformOk("Info", kImportBusyText);
    return false;
  }
  // Splits at the first dot: "MZ_ZMEN_a.b.TXT" gives the base "MZ_ZMEN_a" and the extension
  // "b.TXT", and joining them with a dot restores the name. The protocol takes the base with
  // ".rtf".
  const std::size_t dot = file_name.find('.');
  file_base_ = file_name.substr(0, dot);
  file_extension_ = dot == std::string::npos ? std::string() : file_name.substr(dot + 1);
  const bool ok = ImportChanges();
  (void)payrolldata::MoveProcessedFile(folder_, folder_ + (ok ? "Uspech" : "Neuspech"), file_base_, file_extension_);
  return ok;
}

// Returns true only if checking, storing and writing all went through. Once loading has begun,
// every way out passes through ReleaseStores, and exceptions end here as a message and false.
bool TMasterChangeImport::ImportChanges() {
  const std::string current_path = StorePath(0);
  // The month's store becomes the current one only if the current one holds nothing. Changes left
  // by an unfinished run go first, and the month's store then stays in place for a later run.
  if (!HoldsChanges(current_path) && Exists(StorePath(period_.MES))) {
    // An empty current store left by a killed import must not keep the
    // month's waiting changes out.
    if (Exists(current_path)) (void)core::RemoveFileIfEmpty(current_path);
    const fs::path from(StorePath(period_.MES));
    const fs::path to(current_path);
    std::error_code ec;
    // An error here is not tested, since the move that follows would fail and report it.
    fs::create_directories(to.parent_path(), ec);
    // After the move the month's changes live in the current store. If the run fails later, they
    // stay there and the next run finds them through the test above.
    if (!core::MoveFileChecked(from.parent_path().string() + "/", from.filename().string(),
                               to.parent_path().string() + "/", to.filename().string(), 0, false)) {
      core::InformOk("Info",
                     "Kontaktujte kvůli předešlé chybě prosím naši firmu.\rNepodařilo se zkopírovat data pro "
                     "aktuální měsíc ZMĚN do tabulek");
      return false;
    }
  }
  bool result = false;
  try {
    // This list owns the employee records; by_number_, current_ and months_ hold plain pointers
    // into it, so it has to outlive their use.
    employees_ = std::make_unique<master::TExtObjectListKmen>();
    employees_->KeepFileOpen = true;
    if (employees_->LoadIncludingStatus30({}) != core::LoadResult::Loaded)
      throw std::runtime_error("master file not loaded");
    // ApplyChanges locks and writes records through this list, so a stream is provided if loading
    // left none.
    if (employees_->FileStream() == nullptr)
      employees_->SetFileStream(master::TKmenStream::CreateWithSecondFile(employees_->GetFileName()));
    by_number_.clear();
    for (int k = 0; k < employees_->Count(); ++k) {
      master::Type_Kmen_obj* e = employees_->RecordAt(k);
      // Records without a personal number cannot be addressed by a change and are left out. If a
      // number occurs twice, emplace keeps the first record.
      if (e != nullptr && e->PersonalNumber() != 0) by_number_.emplace(e->PersonalNumber(), e);
    }
    departments_ = std::make_unique<payrolldata::TExtObjectListNazUt>();
    if (departments_->Load({}) != core::LoadResult::Loaded || departments_->Count() == 0) {
      core::InformOk("Info", "Nemáte zadáno žádné středisko (útvar)\rZadejte v hlavní nabídce: 2.9.1.");
      // This return skips the common release at the end of the method, so the release is done
      // here.
      ReleaseStores();
      return false;
    }
    current_store_ = std::make_unique<records::TExtObjectListImportZmen>(0);
    if (current_store_->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("store not loaded");
    for (int k = 0; k < current_store_->Count(); ++k) {
      const records::TWVetaImportZmen& r = current_store_->RecordAt(k)->Record();
      // The employee is still unknown; CheckChanges looks it up and drops the change if there is
      // none.
      current_.push_back({RowOf(r), nullptr});
    }
    for (int m = 1; m <= 12; ++m) {
      // The month being processed has no list here, so its entry stays null. Postponed changes lie
      // one to three months ahead and cannot fall into it.
      if (m == period_.MES) continue;
      month_stores_[m] = std::make_unique<records::TExtObjectListImportZmen>(m);
      if (month_stores_[m]->Load({}) != core::LoadResult::Loaded) throw std::runtime_error("store not loaded");
    }
    result = ReadCheckAndStore();
    if (result) core::InformOk("Info", "Import změn dokončen");
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se vše správně změnit");
    result = false;
  }
  ReleaseStores();
  return result;
}

// Gives nullptr for an unknown number. The pointer is valid until ReleaseStores.
master::Type_Kmen_obj* TMasterChangeImport::Employee(std::int32_t personal_number) const {
  const auto it = by_number_.find(personal_number);
  return it == by_number_.end() ? nullptr : it->second;
}

// Safe to call after a partly failed load, as resetting an empty pointer does nothing. The stores
// go before employees_, because their records carry pointers into it.
void TMasterChangeImport::ReleaseStores() {
  for (auto& store : month_stores_) store.reset();  // an empty store is deleted with its list
  // Must be noted before the reset, since the last branch below depends on it.
  const bool had_current = current_store_ != nullptr;
  // The list is released before its file is deleted, so that the deletion does not meet a file the
  // list still has open.
  current_store_.reset();
  current_.clear();
  for (auto& month : months_) month.clear();
  const std::string path = StorePath(0);
  // The store goes only when its changes are in the master file or none of them is left to apply.
  // In all other cases it is kept, so that the next run can try again.
  if ((changes_written_ || store_settled_) && Exists(path)) {
    if (!core::RemoveFileForce(path))
      core::InformOk("Chyba",
                     "Změny se podařilo všechny uložit do Kmenových údajů. Nyní se ovšem nepodařilo smazat jejich "
                     "interní DTA nebo TAB soubor:\r" +
                         path + "\r" +
                         "Ukončete akci, ukončete náš program, restartujte PC a zkuste přihrát znovu. Stejné změny "
                         "by se měly provést znovu\r" +
                         "A pokud se opět nepodaří soubor smazat, kontaktujte prosím naši firmu");
  } else if (had_current) {
    (void)core::RemoveFileIfEmpty(path);
  }
  // Cleared so that a further run of the same object does not delete a store on the strength of
  // this one.
  changes_written_ = false;
  store_settled_ = false;
  by_number_.clear();
  employees_.reset();
  departments_.reset();
}

// Adds a line without touching the error and warning flags. It goes through the sink so that it
// keeps its place among the findings.
void TMasterChangeImport::Plain(const std::string& text) {
  sink_.lines.push_back({payrolldata::ChangeProtocolLine::Window::Warnings, 0, text});
}

// Only the lines are cleared. The flags stay, because FinishReadProtocol is given them afterwards.
void TMasterChangeImport::FlushSink() {
  for (const payrolldata::ChangeProtocolLine& line : sink_.lines)
    protocol_.AddLine(line.text, static_cast<std::uint8_t>(line.kind));
  sink_.lines.clear();
}

// Nothing is stored or written to the master file until the protocol is finished. Leaving before
// that point sets neither flag, so waiting changes remain in the current store.
bool TMasterChangeImport::ReadCheckAndStore() {
  payrolldata::ChangeFileContents file;
  // In automatic mode this stays empty, and only the waiting changes are checked.
  if (!automatic_) {
    file = payrolldata::ReadMasterChangeFileAt(folder_ + file_base_ + "." + file_extension_);
    if (!file.ok) {
      sink_.Error("Chyba: " + file.message);
      FlushSink();
      (void)payrolldata::FinishReadProtocol(protocol_, true, false, folder_ + file_base_ + ".rtf");
      return false;
    }
    // The reader's findings of fields it could not read come first.
    sink_.lines = std::move(file.sink.lines);
    // Assigned, not merged, so flags from an earlier run do not carry over.
    sink_.error_flag = file.sink.error_flag;
    sink_.warning_flag = file.sink.warning_flag;
  }
  // The result is looked at only after the protocol is finished, so a broken-off check still
  // leaves its findings there.
  const bool checked = CheckChanges(file.rows);
  FlushSink();
  if (!payrolldata::FinishReadProtocol(protocol_, sink_.error_flag, sink_.warning_flag, folder_ + file_base_ + ".rtf"))
    return false;
  if (!checked) return false;

  if (!current_.empty()) {
    core::InformOk("Info",
                   "Údaje pro import změn byly zkontrolovány, data budou uložena a poté přidána do kmenových údajů");
    // Rows loaded from the store already have a place in it; appending them again would double
    // them.
    std::vector<Change> fresh;
    for (const Change& c : current_)
      if (c.row.store_index == -1) fresh.push_back(c);
    // Stored before the master file is touched, so that the changes survive if writing them fails.
    // A failed append does not stop the run, since current_ still holds everything.
    const bool appended = AppendToStore(*current_store_, fresh);
    if (!appended)
      core::InformOk("Varování",
                     "Při ukládání změn do interního DTA došlo k chybě. Ale změny jsou ještě v paměti programu a\r"
                     "budeme se je snažit uložit do kmenových údajů i přesto. Pokud se je vzápětí nepovede uložit "
                     "ani do kmene,\rdojde k přesunu zdrojového souboru se změnami do složky Neúspěch");
    // On failure the method leaves before store_settled_ is set, and ReleaseStores keeps the
    // store.
    if (!ApplyChanges()) {
      core::InformOk("Chyba", std::string(appended ? "Při ukládání změn do kmenových údajů došlo k chybě."
                                                   : "Při ukládání změn do kmenových údajů došlo také k chybě.") +
                                  " Dojde k přesunu zdrojového souboru změn do složky Neúspěch\rPřípadné změny, "
                                  "které čekají na aktivaci z předešlých měsíců zůstanou pořád k dispozici pro "
                                  "příští pokus");
      return false;
    }
  }
  // Waiting changes that failed their check now were reported and dropped;
  // kept, they would be checked and refused again by every later run.
  store_settled_ = true;
  // With store_settled_ already set, trouble in a month's store does not bring back changes that
  // have just been applied. The loop goes on after a failed month so that the others are still
  // saved, and the result is false in the end.
  bool month_failed = false;
  bool told = false;
  for (int m = 1; m <= 12; ++m) {
    if (months_[m].empty()) continue;
    if (!told) {
      core::InformOk("Info",
                     "Některé údaje pro import změn se týkají až následujícího období. Data byla zkontrolována,\r"
                     "budou uložena a poté přidána do kmenových údajů, aby se změny aktivovaly až v daném období");
      told = true;
    }
    // The null test covers the month being processed, for which no list was created.
    if (month_stores_[m] == nullptr || !AppendToStore(*month_stores_[m], months_[m])) {
      core::InformOk("Chyba",
                     "Při ukládání změn týkajících se následujícího období do interního DTA došlo k chybě.\r"
                     "dojde k přesunu zdrojového souboru se změnami do složky Neúspěch");
      month_failed = true;
    }
  }
  return !month_failed;
}

// An empty list counts as success and leaves the file alone. Exceptions become false, so the
// caller decides whether the run goes on.
bool TMasterChangeImport::AppendToStore(records::TExtObjectListImportZmen& store, const std::vector<Change>& changes) {
  if (changes.empty()) return true;
  try {
    for (const Change& c : changes)
      (void)store.Add(std::make_unique<records::Type_ImportZmen_obj>(StoreRecordOf(c.row, c.employee)));
    // The file is closed after its loading and opened again for writing before the new records are
    // appended.
    store.CloseFile();
    store.OpenForWrite();
    return store.AppendNew();
  } catch (const std::exception&) {
    return false;
  }
}

// Leaves in current_ what is to be applied now and in months_ what has to wait. Waiting changes
// come before those of the file, an order ApplyChanges relies on. False means an unexpected
// exception while checking the file; rows with errors are reported and left out without failing
// the run.
bool TMasterChangeImport::CheckChanges(std::vector<payrolldata::TWVetaImportZmen>& file_rows) {
  const std::string q(1, kQ);
  Plain(" ");
  Plain("--- Data ke změně z předešlého období ---");
  Plain(" ");
  std::vector<Change> kept;
  for (Change& c : current_) {
    payrolldata::TWVetaImportZmen& row = c.row;
    const std::string oc = std::to_string(row.personal_number);
    // The store does not give back a usable pointer, so the employee is found again in the list
    // loaded for this run.
    c.employee = Employee(row.personal_number);
    if (c.employee == nullptr) {
      sink_.Error("Chyba: {Data ke změně z předešlého období} v datech jsme nenašli zaměstnance s tímto Osobním "
                  "číslem [" + oc + "]\r" + "        Pro změnu údaje: " + q + row.label + q +
                  ", změnu hodnoty tohoto údaje na\r" + "        [" + row.new_value + "]");
      row.Raise(payrolldata::kSeverityError,
                "Chybné Osobní číslo - v datech vznklých z předešlého období jsme nenašli "
                "zaměstnance: [" +
                    oc + "] pro změnu údaje: " + q + row.label + q);
      continue;
    }
    // If the check adds no line of its own, the count is unchanged and a plain line confirms the
    // change. Each accepted change thus leaves a trace in the protocol.
    const std::size_t lines_before = sink_.lines.size();
    payrolldata::TDepartmentTable departments(*departments_);
    const payrolldata::ChangeItemOutcome outcome =
        CheckChangeItem(row, 0, false, ItemsOf(*c.employee), &departments, sink_);
    // Such a change is not put into kept and so disappears from current_.
    if (outcome != payrolldata::ChangeItemOutcome::Processed || row.severity >= payrolldata::kSeverityMissing) continue;
    if (sink_.lines.size() == lines_before)
      Plain("Data ke změně z předešlého období pro osobní číslo [" + oc + "]\r" + "        Pro změnu údaje: " + q +
            row.label + q + ", budou nastavena na hodnotu:\r" + "        [" + row.new_value + "]");
    kept.push_back(c);
  }
  current_ = std::move(kept);
  Plain(" ");
  // There are no file rows in automatic mode, so their heading is left out too.
  if (automatic_) return true;

  Plain(" ");
  Plain("--- Data ke změně z aktuálně vybraného souboru TXT ---");
  Plain(" ");
  try {
    for (std::size_t i = 0; i < file_rows.size(); ++i) {
      payrolldata::TWVetaImportZmen& row = file_rows[i];
      // A row whose fields could not be read was reported by the reader.
      if (row.severity >= payrolldata::kSeverityError) continue;
      // Counts from one. Rows the reader rejected are counted as well, so the numbers follow the
      // order of file.rows.
      const std::string n = std::to_string(i + 1);
      const std::string oc = std::to_string(row.personal_number);
      const std::size_t lines_before = sink_.lines.size();
      const std::string tail = "        Pro změnu údaje: " + q + row.label + q + ", změnu hodnoty tohoto údaje na\r" +
                               "        [" + row.new_value + "]";
      if (row.personal_number < 100) {
        sink_.Error("Chyba: {záznam č.: " + n + " } data položky - OSOBNI_CIS [" + oc + "]\r" +
                    "        Osobní číslo nesmí být menší než 100\r" + tail);
        row.Raise(payrolldata::kSeverityError, "Osobní číslo nesmí být menší než 100 [" + oc + "]");
        continue;
      }
      master::Type_Kmen_obj* employee = Employee(row.personal_number);
      if (employee == nullptr) {
        sink_.Error("Chyba: {záznam č.: " + n + " } data položky - OSOBNI_CIS [" + oc + "]\r" +
                    "        Chybné Osobní číslo - v datech jsme nenašli zaměstnance s tímto Osobním číslem\r" + tail);
        row.Raise(payrolldata::kSeverityError, "Chybné Osobní číslo - v datech jsme nenašli zaměstnance: [" + oc +
                                                   "] pro změnu údaje: " + q + row.label + q);
        continue;
      }
      const std::string head = "Chyba: {záznam č.: " + n + " pro osobní číslo: " + oc + " }";
      const payrolldata::AgreedItem* agreed = payrolldata::FindAgreedItem(row.item_id);
      // Deliberately no continue after this finding: the period and the value are still checked,
      // so one run reports everything wrong with the row. An unknown item is not judged here.
      if (row.new_value.empty() && agreed != nullptr && !agreed->empty_allowed) {
        sink_.Error(head + " data položky - NOV_HODN\r" + "        údaj " + q + row.label + q +
                    ", nová hodnota není uvedena-zadána (prázdný řetězec).");
        row.Raise(payrolldata::kSeverityMissing, "Nová hodnota nebyla uvedena-zadána");
      }
      const std::string p = PeriodText(row.valid_from);
      // With period_ 11/2025, a change valid from 01/2026 gives 2 and is postponed; one valid from
      // 03/2026 gives 4 and is refused. Zero passes all the branches below.
      const int ahead = MonthsAfter(row.valid_from, period_);
      if (ahead < 0) {
        sink_.Error(head + " data položky - OBD_OD\r" + "        Změna je nyní hlášena od Období, které je již " +
                    "minulostí [" + p + "] \r" + "        údaj " + q + row.label + q + ", nová hodnota měla být: [" +
                    row.new_value + "]. Řádek nezpracujeme.");
        row.Raise(payrolldata::kSeverityError, "Změna je hlášena od Období, které je již minulostí");
      } else if (ahead > 0 && row.severity > payrolldata::kSeverityPostponed) {
        // Tested before the postponing branch, so a faulty row is not announced as kept for later.
        sink_.Error(head + " data položky - OBD_OD\r" + "        Změna je hlášena až na další Období [" + p +
                    "]. Údaj " + q + row.label + q + ",\r" +
                    "        ale v některém údaji je chyba nebo nová hodnota nebyla uvedena. Nezpracujeme");
      } else if (ahead >= 1 && ahead <= 3) {
        sink_.Warning("Varování: {záznam č.: " + n + " pro osobní číslo: " + oc + " } data položky - OBD_OD\r" +
                      "        Změna je hlášena až na další Období [" + p + "]. Údaj " + q + row.label + q + ",\r" +
                      "        nová hodnota: [" + row.new_value + "]\r" +
                      "        pokud nebude v hodnotě chyba, tak tuto změnu uschováme pro použití v dalším období");
        row.Raise(payrolldata::kSeverityPostponed, "Změna je hlášena až na příští období " + p);
      } else if (ahead > 3) {
        sink_.Error(head + " data položky - OBD_OD\r" + "        Změna je hlášena daleko do budoucnosti [" + p +
                    "]. Údaj " + q + row.label + q + ",\r" + "        nová hodnota: [" + row.new_value +
                    "] nezpracujeme");
        row.Raise(payrolldata::kSeverityError, "Změna je hlášena daleko do budoucnosti " + p);
      }
      payrolldata::TDepartmentTable departments(*departments_);
      const payrolldata::ChangeItemOutcome outcome =
          CheckChangeItem(row, static_cast<int>(i + 1), true, ItemsOf(*employee), &departments, sink_);
      if (outcome != payrolldata::ChangeItemOutcome::Processed) continue;
      if (sink_.lines.size() == lines_before)
        Plain("záznam č.: " + n + " pro osobní číslo [" + oc + "]\r" + "        Pro změnu údaje: " + q + row.label +
              q + ", budou nastavena na hodnotu:\r" + "        [" + row.new_value + "]");
      // Only rows without findings or with a mere warning are applied now. Postponed ones go by
      // month, so 01/2026 lands in months_[1]; the range test keeps the index inside the array.
      // Rows of other severities remain only in the protocol.
      if (row.severity == 0 || row.severity == payrolldata::kSeverityWarning) {
        current_.push_back({row, employee});
      } else if (row.severity == payrolldata::kSeverityPostponed && row.valid_from.MES >= 1 &&
                 row.valid_from.MES <= 12) {
        months_[row.valid_from.MES].push_back({row, employee});
      }
    }
  } catch (const std::exception&) {
    sink_.Error("Chyba: Došlo k neočekávané chybě");
    return false;
  }
  return true;
}

// Writes employee by employee and stops at the first failure. Employees written before it stay
// written; as the current store is then kept, the next run sets the same values again.
bool TMasterChangeImport::ApplyChanges() {
  changes_written_ = !current_.empty();
  bool result = true;
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  std::unique_ptr<records::TZmenKmenUdStream> log;
  try {
    if (start == nullptr) throw std::runtime_error("no start parameters");
    const std::string log_path = start->GetPeriodDataDir(0) + "MZ_ZMKMA.DTA";
    // The log is created through its list when missing and closed again before the stream opens
    // it.
    if (!Exists(log_path)) {
      records::TExtObjectListZmenKmenUd created;
      created.CreateNewFile();
      created.CloseFile();
    }
    log = records::TZmenKmenUdStream::Create(log_path);
    // The changes of one employee stay together and keep their file order,
    // so that of two changes of one item the later wins.
    std::stable_sort(current_.begin(), current_.end(), [](const Change& a, const Change& b) {
      return a.row.personal_number < b.row.personal_number;
    });
    std::size_t i = 0;
    while (i < current_.size() && result) {
      master::Type_Kmen_obj* employee = current_[i].employee;
      // Finds the end of one employee's group: numbers 101, 101, 205 give the ranges 0 to 2 and 2
      // to 3, with the end excluded. Each record is thus locked and written once for all its
      // changes.
      std::size_t end = i;
      while (end < current_.size() && current_[end].employee == employee) ++end;
      // The record as the file holds it now, under its lock, so that what
      // another user saved meanwhile is neither lost nor logged wrongly.
      if (employees_->LockForChange(*employee) != master::TReadLockResult::Read) {
        result = false;
        break;
      }
      // Entries are held back until the record is written, so the log does not name changes that
      // never reached the master file.
      std::vector<std::unique_ptr<records::Type_ZmenKmenUd_obj>> entries;
      for (std::size_t k = i; k < end; ++k) {
        const payrolldata::TWVetaImportZmen& row = current_[k].row;
        auto entry = std::make_unique<records::Type_ZmenKmenUd_obj>();
        entry->SetItem(row.label);
        // Must be read before SetItemByCode replaces it. With two changes of one item, A to B and
        // then B to C, the second entry shows B as the old value.
        entry->SetOldValue(core::utf8_substr(core::TrimSpaces(employee->ItemText(row.label)), 0, 40));
        entry->SetNewValue(core::utf8_substr(row.new_value, 0, 40));
        entry->SetEmployeeId(employee->EmployeeId());
        entry->SetKind(1);
        if (!employee->SetItemByCode(row.item_id, 0, row.new_value)) throw std::runtime_error("item not set");
        entries.push_back(std::move(entry));
      }
      if (!employees_->WriteChanged(*employee, true)) {
        result = false;
        break;
      }
      // By now the record is written, so a failed log entry does not turn the import into a
      // failure.
      for (auto& entry : entries) (void)log->AppendEntry(*entry);
      i = end;
    }
  } catch (const std::exception&) {
    result = false;
  }
  // Takes back the flag set at the start, so that ReleaseStores does not delete the store of
  // changes that were not all written.
  if (!result) changes_written_ = false;
  return result;
}

}  // namespace pel::exchange::masterchanges
