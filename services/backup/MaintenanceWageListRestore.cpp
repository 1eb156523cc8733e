// The wage-list restore of PayrollMaintenance.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "core/files/file_utils.h"
#include "core/files/safe_transaction.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/holiday/HolidayDraw.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/record.h"
#include "platform/dialogs/dialog_host.h"
#include "records/layouts/dovol.h"
#include "records/layouts/mzlmp.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/archive_settings.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

constexpr const char* kWageLists = "MZ_MZLMP.DTA";
constexpr const char* kSickLeave = "MZ_PNROK.DTA";
constexpr const char* kHoliday = "MZ_DOVOL.DTA";
constexpr const char* kClosing =
    "Zazálohujte data, ukončete program, již jej dále nespouštějte\r"
    "a co nejdříve informujte naši firmu";

// The callback lives in the application context, not in a static variable, so a lookup installed
// under one context belongs to that context.
TWageListLookup& lookup_slot() {
  struct TSlot {
    TWageListLookup value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

// The period's master list with employees of every status, searched by ID.
class MasterLookup {
 public:
  // Must succeed before find is called: list_ is null until then and find dereferences it
  // unchecked.
  bool load() {
    list_ = std::make_unique<master::TExtObjectListKmen>();
    return list_->LoadWithStatuses({}, 31, true, true, true) == core::LoadResult::Loaded;
  }
  // An unknown ID gives nullopt, which merge takes as "skip this employee", not as an error.
  std::optional<TWageListEmployee> find(std::int32_t id) {
    master::Type_Kmen_obj* e = list_->FindById(id);
    if (!e) return std::nullopt;
    return TWageListEmployee{e->m().u16(master::kmen::FPOS), e->FullName(false)};
  }

 private:
  std::unique_ptr<master::TExtObjectListKmen> list_;
};

// Fixed records of one file. The work copies live in our own work folder,
// which no other program opens, so plain streams serve here.
class RecordFile {
 public:
  // The size is measured once here. It stays right because write only overwrites existing records
  // and never lengthens the file.
  RecordFile(const std::string& path, std::size_t length, bool update)
      : length_(length),
        file_(path, update ? std::ios::in | std::ios::out | std::ios::binary : std::ios::in | std::ios::binary) {
    std::error_code ec;
    size_ = fs::file_size(path, ec);
    // On an error file_size returns the largest possible value; zero makes records() 0, so every
    // read and write is refused.
    if (ec) size_ = 0;
  }
  [[nodiscard]] bool is_open() const { return file_.is_open(); }
  // The division drops an incomplete last record: with a length of 100 and a size of 250 there are
  // 2 records and whole() is false.
  [[nodiscard]] std::size_t records() const { return size_ / length_; }
  [[nodiscard]] bool whole() const { return size_ % length_ == 0; }
  bool read(std::size_t n, std::vector<std::uint8_t>& record) {
    record.resize(length_);
    if (n >= records()) return false;
    // An earlier short read leaves the stream in a failed state, in which seeking and reading
    // would do nothing.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(n * length_));
    file_.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(length_));
    return static_cast<std::size_t>(file_.gcount()) == length_;
  }
  bool write(std::size_t n, const std::vector<std::uint8_t>& record) {
    if (n >= records()) return false;
    file_.clear();
    file_.seekp(static_cast<std::streamoff>(n * length_));
    file_.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(length_));
    // Flushing brings a write error into the stream state now, so the result reports it; otherwise
    // it could surface only when the file closes.
    file_.flush();
    return static_cast<bool>(file_);
  }

 private:
  std::size_t length_;
  std::size_t size_ = 0;
  std::fstream file_;
};

void manipMzlError(const std::string& text) { platform::show_message("Chyba", text, 'E'); }

std::int32_t wage_list_owner(const std::vector<std::uint8_t>& record) {
  return platform::ConstByteView(record).i32(payrolldata::mzlmp::ID_ZAM);
}
std::int32_t holiday_owner(const std::vector<std::uint8_t>& record) {
  return platform::ConstByteView(record).i32(payrolldata::dovol::ID_ZAM);
}

// Merges the extracted wage lists and holiday draw into the work copies.
bool merge(const std::string& work, const std::string& merged, const TWageListLookup& lookup,
           const std::string& data_folder) {
  RecordFile current_wl(merged + kWageLists, payrolldata::kWageListDRecordLength, true);
  RecordFile current_dov(merged + kHoliday, payrolldata::kCerpDovFileRecordLength, true);
  if (!current_wl.is_open() || !current_dov.is_open()) {
    manipMzlError("Nepodařilo se otevřít původní soubor mzdových listů\r" + data_folder + kWageLists);
    return false;
  }
  RecordFile backup_wl(work + kWageLists, payrolldata::kWageListDRecordLength, false);
  RecordFile backup_dov(work + kHoliday, payrolldata::kCerpDovFileRecordLength, false);
  if (!backup_wl.is_open() || !backup_dov.is_open()) {
    manipMzlError("Nepodařilo se otevřít rozzipovaný soubor mzdových listů\r" + work + kWageLists);
    return false;
  }
  // Record n of one file is paired with record n of the other, so the counts must agree and
  // neither file may end in a partial record.
  if (backup_wl.records() != backup_dov.records() || !backup_wl.whole() || !backup_dov.whole()) {
    manipMzlError("Soubory mzdového listu a čerpání dovolené v ZIP souboru nemají stejný počet prvků\r"
          "Obnova nebude provedena");
    return false;
  }
  std::vector<std::uint8_t> wl, dov, cur_wl, cur_dov;
  // Record 0 is left out, in line with the refusal of position 0 below. A backup of 4 records
  // merges 1, 2 and 3; one with 0 or 1 records merges nothing and still succeeds.
  for (std::size_t pos = 1; pos < backup_wl.records(); ++pos) {
    if (!backup_wl.read(pos, wl) || !backup_dov.read(pos, dov)) {
      manipMzlError("Nepodařilo se otevřít rozzipovaný soubor mzdových listů\r" + work + kWageLists);
      return false;
    }
    const std::int32_t id = wage_list_owner(wl);
    const std::optional<TWageListEmployee> employee = lookup(id);
    if (!employee) {
      platform::show_message("Info",
                             "V záloze je zaměstnanec s ID: " + core::IntToString(id) +
                                 ", ale v aktuálním kmenu není\r" +
                                 "Tento Mzdový list a roční čerpání dovolené tohoto zaměstnance přeskočíme",
                             'I');
      continue;
    }
    // The target comes from the current master data, not from the place in the backup: an employee
    // at record 5 there whose position is now 8 is written to record 8.
    const auto at = static_cast<std::size_t>(employee->position);
    if (employee->position <= 0 || !current_wl.read(at, cur_wl)) {
      manipMzlError("Mzdový list zaměstnance: " + employee->name + " nelze přečíst\r" + kClosing);
      return false;
    }
    if (!current_dov.read(at, cur_dov)) {
      manipMzlError("Roční čerpání dovolené zaměstnance: " + employee->name + " nelze přečíst\r" + kClosing);
      return false;
    }
    // Both owner checks come before the first write, so a wrong position cannot overwrite another
    // employee's record. Employees merged earlier in the loop are changed only in the work copies,
    // which the caller discards on failure.
    if (wage_list_owner(cur_wl) != id) {
      manipMzlError("Kmenová data zaměstnance: " + employee->name + "odkazují na chybnou pozici ve mzdových listech\r" +
            kClosing);
      return false;
    }
    if (holiday_owner(cur_dov) != id) {
      manipMzlError("Kmenová data zaměstnance: " + employee->name +
            "odkazují na chybnou pozici v ročním čerpání dovolené\r" + kClosing);
      return false;
    }
    if (!current_wl.write(at, wl)) {
      manipMzlError("Upravený mzdový list zaměstnance: " + employee->name + " nelze zapsat\r" + kClosing);
      return false;
    }
    if (!current_dov.write(at, dov)) {
      manipMzlError("Upravené roční čerpání dovolené zaměstnance: " + employee->name + " nelze zapsat\r" + kClosing);
      return false;
    }
  }
  return true;
}

}  // namespace

// Installing an empty lookup makes RestoreWageLists search the period's master list again.
TWageListLookup SetWageListLookup(TWageListLookup lookup) {
  TWageListLookup previous = std::move(lookup_slot());
  lookup_slot() = std::move(lookup);
  return previous;
}

// Extracts the three files, merges two of them into copies, swaps all three into the period folder
// and then checks the data. Failures before the swap leave the period's files alone; a failed
// check or an exception after it undoes the swap.
bool RestoreWageLists(const TManipBar& bar) {
  const auto step = [&](std::string_view text, int position) {
    if (bar) bar(text, position);
  };
  auto& sp = base::StartParams();
  const std::string base = sp.GetTempDir();
  const std::string data = sp.GetPeriodDataDir(0);
  std::string name;
  if (!core::CreateUniqueTimeFolder(base, name,
                                    "Akci nelze provést, nelze vytvořit \"výlučný\" podadresář v\r" + base))
    return false;
  const std::string work = base + name;
  // A separate subfolder is needed because the extracted files and the merged copies have the same
  // names.
  const std::string merged = work + "merged/";
  core::TSafeCopyLists lists;
  // True while the period's files are replaced and the undo is still possible; the exception
  // handler relies on it.
  bool swapped = false;
  // Every exit after the folder is created goes through here, so the work folder is removed on
  // failure and success alike.
  const auto finish = [&](bool result) {
    (void)RemoveFolderQuietly(work);
    return result;
  };

  try {
    step("Rozzipování souborů pro obnovu dat", 10);
    const std::string archive = ManipState().BackupFolder + ManipState().ArchiveName;
    for (const char* file : {kWageLists, kSickLeave, kHoliday}) {
      // A backup without one of the three files restores nothing.
      if (!core::UnzipToFolder(archive, work, file, "", "", GetArchiveSettings().period_password, false) ||
          !core::FileMaskExists(work + file)) {
        manipMzlError("Nepodařilo se rozzipovat záložní soubor\rObnova nebude provedena");
        return finish(false);
      }
    }

    // The merge works on copies; the period's files stay as they are
    // until all three can replace them together.
    step("Záloha původních souborů", 11);
    std::error_code ec;
    fs::create_directories(merged, ec);
    for (const char* file : {kWageLists, kHoliday}) {
      fs::copy_file(data + file, merged + file, fs::copy_options::overwrite_existing, ec);
      if (ec) {
        manipMzlError("Nepodařilo se otevřít původní soubor mzdových listů\r" + data + file);
        return finish(false);
      }
    }
    // The sick-leave file is not merged by employee; the backup's file replaces the current one
    // whole.
    fs::copy_file(work + kSickLeave, merged + kSickLeave, fs::copy_options::overwrite_existing, ec);
    if (ec) return finish(false);

    TWageListLookup lookup = lookup_slot();
    MasterLookup master;
    if (!lookup) {
      if (!master.load()) {
        manipMzlError("Nepodařilo se načíst kmenová data zaměstnanců\rObnova nebude provedena");
        return finish(false);
      }
      // The lambda refers to the local master, which therefore has to outlive the merge call. An
      // installed lookup takes precedence and the master list is then not loaded.
      lookup = [&master](std::int32_t id) { return master.find(id); };
    }
    if (!merge(work, merged, lookup, data)) return finish(false);

    step("Obnova souborů", 12);
    // One target folder for each of the three files; all are the period's data folder.
    const std::string targets = data + "\r" + data + "\r" + data;
    if (!core::SmazKopirujBezpecneVrat(
            data + kWageLists + "\r" + data + kHoliday + "\r" + data + kSickLeave,
            merged + kWageLists + "\r" + merged + kHoliday + "\r" + merged + kSickLeave, targets, "", "", base,
            lists))
      return finish(false);
    swapped = true;

    step("Kontrola data během obnovy souborů", 16);
    if (!CheckPeriodDataIntegrity("(init před razizuza ) nelze provést akci")) {
      step("Obnova souborů do původního stavu", 17);
      // Cleared before the undo, so that an exception thrown by it does not start a second undo in
      // the handler. The progress call above still runs with the flag set, so a throw there is
      // undone.
      swapped = false;
      (void)core::UndoSmazKopirujBezpecneVrat(base, lists);
      return finish(false);
    }
    step("Úklid pracovních souborů po obnově", 18);
    // The next call deletes the copies an undo would need, so from here the swap counts as final.
    swapped = false;
    (void)core::DeleteSafeCopyTempFolder(base + lists.subfolder, lists);
  } catch (const std::exception&) {
    // A failed undo returns before the message, because its text says that the data stayed in
    // their previous state.
    if (swapped && !core::UndoSmazKopirujBezpecneVrat(base, lists)) return finish(false);
    manipMzlError("Obnova nebyla dokončena, data zůstala v předchozím stavu");
    return finish(false);
  }
  (void)finish(true);
  // The new files are in place and the undo copies have been given up, so an exception here only
  // skips the success message and turns the result to false.
  try {
    step("Obnova souborů - závěr", 19);
  } catch (const std::exception&) {
    return false;
  }
  platform::show_message("Info", "Obnova v pořádku provedena", 'I');
  return true;
}

}  // namespace pel::services
