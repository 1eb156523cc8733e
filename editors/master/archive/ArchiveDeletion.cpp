/*
 * Erases the selected employees from the four archive files in one run that either completes or
 * tries to put the old files back. The run asks the user, reserves log positions, reads and locks
 * the files, builds the new contents in memory, writes backups and then replaces the files, with
 * the log entries last. Disk contents travel through files_, whose flags tell the rollback which
 * files to undo, while state_ keeps locks and log positions until the end. The steps depend on
 * this order: nothing in the archive is overwritten before the reading, the rebuild and all the
 * backups have succeeded.
 */
#include "editors/master/archive/ArchiveDeletion.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/app/current_user.h"
#include "core/inform/F_Inform.h"
#include "core/progress/TShowObject.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "base/files/CompanyPeriod.h"
#include "base/files/TFixedFileStream.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/masterfile/MasterFileServices.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "platform/bytes/record.h"
#include "platform/files/shared_file.h"
#include "records/layouts/wpkmen.h"
#include "records/layouts/wpuzd.h"
#include "records/logs/gdpr_log.h"
#include "records/logs/log_record_io.h"

namespace pel::editors::master {

namespace {

namespace kmen = pel::master::kmen;
namespace kmen2 = pel::master::kmen2;
namespace wpkmen = pel::records::wpkmen;
namespace wpuzd = pel::records::wpuzd;
using TPersonalRecord = platform::ByteRecord<wpkmen::kSize>;
using TUserDataRecord = platform::ByteRecord<wpuzd::kSize>;
// Rebuild copies stored records of these lengths into the fixed-size record types without a bounds
// check, so a layout of another size must fail at compile time instead of overrunning the copy.
static_assert(wpkmen::kSize == pel::master::kPersFileSize, "a personal record is its layout's length");
static_assert(wpuzd::kSize == static_cast<std::size_t>(payrolldata::kUzivDataFileRecordLength),
              "a user-data record is its layout's length");
using pel::master::FieldBytes;
using pel::master::TExtObjectListKmen;
using pel::master::Type_Kmen_obj;

// Indexes into files_, and also the order in which the files are read, backed up and replaced.
// kRoles must stay last because it serves as the number of files.
enum FileRole : std::size_t { kMaster, kCompanion, kPers, kUserData, kRoles };

constexpr const char* kNotDone = "Zrušení zaměstnanců z archívu nebude provedeno";

// Carries a finished message for the user out of the loop in Rebuild. It does not derive from
// std::exception, so its own handler shows the exact text while other errors get the general
// message.
struct TStop {
  std::string text;
};

// The error_code overload turns a failed query into false instead of an exception. A directory of
// that name does not count as a file.
bool RegularFileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::resolve_path_case(path), ec);
}

// A view into `bytes`, not a copy, valid only while the vector is unchanged. There is no range
// check: the caller must ensure that n lies between 0 and the record count less one. The offset is
// multiplied as size_t, so it does not overflow 32 bits.
std::span<const std::uint8_t> record_of(const std::vector<std::uint8_t>& bytes, std::int32_t length, std::int32_t n) {
  return {bytes.data() + static_cast<std::size_t>(n) * static_cast<std::size_t>(length),
          static_cast<std::size_t>(length)};
}

void append(std::vector<std::uint8_t>& to, std::span<const std::uint8_t> record) {
  to.insert(to.end(), record.begin(), record.end());
}

}  // namespace

bool IsIdSelected(const std::vector<std::int32_t>& SelectedRowKeys, std::int32_t id) {
  return std::find(SelectedRowKeys.begin(), SelectedRowKeys.end(), id) != SelectedRowKeys.end();
}

// What the run holds between its steps: the locks of the archive files and
// the reserved GDPR log positions, released when the run ends whatever
// happened.
struct TArchiveDeletion::TState {
  // Either lock may be null: the run may stop before it is taken, and a missing personnel archive
  // is never opened.
  std::unique_ptr<base::TFixedFileStream> master_lock;
  std::unique_ptr<base::TFixedFileStream> pers_lock;
  records::TExtObjectListGdprLog gdpr;
  // One log position for each selected key, reserved before it is known how many of the keys the
  // archive really holds.
  std::vector<std::int32_t> reserved;
  // Filled by Rebuild in archive order, not in the order of selection; entry k is written with
  // reserved[k].
  std::vector<records::TGdprLogEvent> removed;

  // The log's stream is obtained from gdpr, so it is unlocked before CloseFile is called.
  ~TState() {
    if (records::TGdprLogStream* s = gdpr.GetFileStream()) s->UnlockAll();
    gdpr.CloseFile();
    if (master_lock) master_lock->UnlockAll();
    if (pers_lock) pers_lock->UnlockAll();
  }
};

// The list is held by reference and must outlive the run; the keys and the environment are the
// run's own.
TArchiveDeletion::TArchiveDeletion(TExtObjectListKmen& list, std::vector<std::int32_t> SelectedRowKeys,
                                   TListActionEnv env)
    : list_(list), keys_(std::move(SelectedRowKeys)), env_(std::move(env)) {}

// Defined here because destroying the unique_ptr needs the complete TState, which the header only
// declares.
TArchiveDeletion::~TArchiveDeletion() = default;

bool TArchiveDeletion::DeleteEmployeesFromArchive() {
  if (list_.SourceKind != 4) {
    core::InformOk("Interní chyba", "Má se pracovat s archívem a přitom není volán s \"KmenArc\"");
    return false;
  }
  if (env_.edit_access_state != 0) {
    core::InformOk("Info", "Akci nelze provést:\r" + env_.access_message);
    return false;
  }
  if (core::InformYesNo("Natrvalo zrušit vybrané?",
                        "Chcete natrvalo odstranit ze systému Kovra vybrané zaměstnance?", false) != core::mrYes)
    return false;
  // Without start parameters no archive path can be formed, so the run ends before anything is
  // locked.
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return false;
  const std::string master = sp->GetMasterArchiveFilePath(0);
  // Fresh entries clear the flags and bytes of an earlier run on the same object, which the
  // rollback would otherwise act on.
  files_.assign(kRoles, {});
  const auto set = [this](std::size_t role, std::string path, std::string backup, std::size_t length) {
    files_[role].path = std::move(path);
    files_[role].backup = std::move(backup);
    files_[role].record_length = static_cast<std::int32_t>(length);
  };
  set(kMaster, master, sp->GetArchiveDir() + "MZ_KMPA.DTA", kmen::kSize);
  set(kCompanion, pel::master::TKmenStream::CompanionPathOf(master), sp->GetArchiveDir() + "MZ_KMPA2.DTA", kmen2::kSize);
  set(kPers, sp->GetPersonnelMasterArchivePath(), sp->GetPersonnelArchiveDir() + "WP_KMPA.DTA",
      pel::master::kPersFileSize);
  set(kUserData, sp->GetPersonnelDataArchivePath(), sp->GetPersonnelArchiveDir() + "WP_UDPA.DTA",
      static_cast<std::size_t>(payrolldata::kUzivDataFileRecordLength));
  state_ = std::make_unique<TState>();

  state_->reserved.assign(keys_.size(), 0);
  // Reserving comes before any archive file is opened: if the log cannot be had, the deletion is
  // refused while there is still nothing to undo.
  if (!state_->gdpr.OpenAndReserve(state_->reserved)) {
    core::InformOk("Chyba", "Nepodařilo se zamknout soubor: " + state_->gdpr.GetFileName() +
                                "nebo jiná chyba\rNelze přidat zaměstnancům Gdpr záznam - zaměstnance nezrušíme.\r"
                                "Zkuste za chvíli nebo informujte naši firmu");
    state_.reset();
    return false;
  }
  bool done = false;
  // A failure in these three steps needs no rollback, since none of them writes to the archive
  // files themselves. From Replace on, a failure may leave some files new and others old, so it
  // goes through the rollback.
  if (ReadArchive() && Rebuild() && BackUp()) {
    if (Replace() && WriteGdprEntries()) {
      done = true;
    } else {
      RollBackArchiveDeletion();
    }
  }
  // The results of retiring the compressed archives are ignored, because the deletion already
  // stands. The list is walked from its end so that deleting an entry does not shift those still
  // to be visited.
  if (done) {
    (void)payrolldata::RetirePayrollArchiveZip(true);
    (void)payrolldata::RetirePersonnelArchiveZip(true);
    // The screen's list follows the archive as it is now.
    for (int i = list_.Count() - 1; i >= 0; --i)
      if (Type_Kmen_obj* e = list_.RecordAt(i); e != nullptr && IsIdSelected(keys_, e->EmployeeId())) list_.Delete(i);
  }
  // Releases the locks and the log, and must come after the rollback so that the old files are
  // restored while the run still holds them.
  state_.reset();
  return done;
}

// The archive files as they lie on the disk, under the locks of the master
// and personnel archives. A file that is not a whole number of records is
// damaged: nothing is changed then.
bool TArchiveDeletion::ReadArchive() {
  try {
    for (std::size_t role = 0; role < kRoles; ++role) {
      TArchiveFile& f = files_[role];
      // Settles on the spelling the file really has on disk, so that Replace later writes to that
      // file and not to a second one differing only in letter case.
      f.path = RegularFileExists(f.path) ? platform::resolve_path_case(f.path) : f.path;
      f.existed = RegularFileExists(f.path);
      // A missing file is no error here: its old_bytes stay empty and Rebuild counts zero records
      // in it.
      if (!f.existed) continue;
      std::unique_ptr<base::TFixedFileStream> stream;
      // Only the master and personnel files are locked; their locks stand for the companion and
      // the user data too, which are merely read.
      if (role == kMaster || role == kPers) {
        stream = base::TFixedFileStream::CreateSharedReadWrite(f.path, f.record_length, true);
        // The lock covers the whole file, so a single record held by another user is enough to
        // refuse the run.
        if (!stream->LockWholeFile()) {
          core::InformOk("Nelze \"zamknout\"", "S archívem právě pracuje jiný uživatel\r" + f.path + "\r" + kNotDone);
          return false;
        }
      } else {
        stream = base::TFixedFileStream::CreateForRead(f.path, 0, f.record_length);
      }
      {
        base::TReadThroughScope from_file(*stream);
        const auto size = static_cast<std::int64_t>(stream->GetFileSize());
        f.old_bytes.assign(static_cast<std::size_t>(size), 0);
        if (size > 0) stream->ReadAt(f.old_bytes.data(), static_cast<std::int32_t>(size), 0);
      }
      // Rebuild finds the record count by integer division, which would silently drop an
      // incomplete tail. With a record length of 100, for example, 250 bytes leave a remainder of
      // 50 and are refused.
      if (f.old_bytes.size() % static_cast<std::size_t>(f.record_length) != 0) {
        core::InformOk("Chyba", "Archívní soubor je poškozen (neúplná věta na konci): " + f.path + "\r" + kNotDone);
        return false;
      }
      // Moving the stream into state_ keeps the lock beyond this pass of the loop; the other two
      // streams close here.
      if (role == kMaster) state_->master_lock = std::move(stream);
      if (role == kPers) state_->pers_lock = std::move(stream);
    }
  } catch (const std::exception& e) {
    core::InformOk("Chyba", std::string("Archív nelze přečíst\r") + e.what() + "\r" + kNotDone);
    return false;
  }
  // Nothing in the archive: nothing to do.
  return !files_[kMaster].old_bytes.empty();
}

// The new archive files in memory: the employees not marked, in their old
// order, each at the next position from 0 in every file, its personnel and
// user-data records moved along with it.
bool TArchiveDeletion::Rebuild() {
  const TArchiveFile& master = files_[kMaster];
  const TArchiveFile& companion = files_[kCompanion];
  const TArchiveFile& pers = files_[kPers];
  const TArchiveFile& user_data = files_[kUserData];
  // The division is exact because ReadArchive has refused files with a partial record.
  const auto count = [](const TArchiveFile& f) {
    return static_cast<std::int32_t>(f.old_bytes.size() / static_cast<std::size_t>(f.record_length));
  };
  const std::int32_t records = count(master), companions = count(companion), R = count(pers),
                     user_records = count(user_data);
  for (std::size_t role = 0; role < kRoles; ++role) files_[role].new_bytes.clear();
  // Reads the ID from the record as stored, without converting the record first.
  const auto id_at = [&](std::int32_t r) {
    const auto raw = record_of(master.old_bytes, master.record_length, r);
    pel::master::KmenImage image(pel::master::ForOverwrite{});
    // A record shorter than the image leaves no stale bytes behind it.
    std::fill(std::copy(raw.begin(), raw.end(), image.rec.bytes().begin()), image.rec.bytes().end(), 0);
    return image.m().i32(kmen::ID_ZAM);
  };
  // A pass of its own, because the progress bar needs the number of kept employees before the
  // first one is moved.
  std::int32_t remaining = 0;
  for (std::int32_t r = 0; r < records; ++r) {
    if (!IsIdSelected(keys_, id_at(r))) ++remaining;
  }
  core::TPassBar progress("Přesun zaměstnanců do archívu", remaining);
  // r is the old position and p the new one. With 101, 102, 103, 104 stored and 102 removed, 103
  // is read at r = 2 and written at p = 1.
  std::int32_t p = 0;
  try {
    for (std::int32_t r = 0; r < records; ++r) {
      pel::master::KmenImage image(pel::master::ForOverwrite{});
      const auto raw = record_of(master.old_bytes, master.record_length, r);
      std::fill(std::copy(raw.begin(), raw.end(), image.rec.bytes().begin()), image.rec.bytes().end(), 0);
      const std::int32_t id = image.m().i32(kmen::ID_ZAM);
      if (IsIdSelected(keys_, id)) {
        // Its GDPR entry names the employee as the archive held him.
        auto employee = Type_Kmen_obj::CreateForLoad();
        // The conversion for reading works on this copy, so `image` stays in its stored form.
        employee->ImageForLoad().rec = image.rec;
        pel::master::ConvertMasterRecordFromFile(employee->ImageForLoad(), -1);
        employee->RecordLoaded();
        // Only collected here; the entries are written once the new files are in place.
        state_->removed.push_back({.employee_id = id,
                                   .action = kGdprActionArchiveErase,
                                   .first_name = employee->ItemTextByCode(378, 0),
                                   .surname = employee->ItemTextByCode(377, 0),
                                   .identifier = employee->ItemTextByCode(2996, 0),
                                   .identifier_kind = 1});
        // p is not advanced, so the next kept employee closes the gap.
        continue;
      }
      // The text counts from zero: three kept employees show "0 / 2" to "2 / 2".
      progress.Step(p, std::to_string(p) + " / " + std::to_string(remaining - 1));
      // Positions end at 65535.
      if (p > 65535) throw core::RangeError("Pozice v archívu mimo rozsah: " + std::to_string(p));
      const std::int32_t q = image.m().i32(kmen::PPOS);
      TPersonalRecord pers_record;
      TUserDataRecord user_record;
      // Covers a negative position such as -1, one past the end, and a missing personnel file,
      // where R is 0. The employee then gets new records carrying his ID.
      if (q < 0 || q >= R) {
        pers_record.set(wpkmen::ID_ZAM, id);
        user_record.set(wpuzd::ID_ZAM, id);
      } else {
        const auto stored = record_of(pers.old_bytes, pers.record_length, q);
        std::copy(stored.begin(), stored.end(), pers_record.Bytes().begin());
        // Copying on would tie another person's data to this employee, so the whole run stops
        // while everything is still only in memory.
        if (pers_record.i32(wpkmen::ID_ZAM) != id)
          throw TStop{"Chyba - pozice v archívu personálních dat je jiného zaměstnance\r" + std::string(kNotDone)};
        // User data lie at the same position as the personnel record. With q = 1 and a single
        // user-data record the run stops instead of reading past the end.
        if (q >= user_records)
          throw TStop{"Chyba čtení - Archívní personální uživatelská data na pozici: " + std::to_string(q) + "\r" +
                      kNotDone};
        const auto user = record_of(user_data.old_bytes, user_data.record_length, q);
        std::copy(user.begin(), user.end(), user_record.Bytes().begin());
        // Unlike a foreign personnel record, foreign user data do not stop the run: they are
        // dropped and an empty record with the right ID takes their place.
        if (user_record.i32(wpuzd::ID_ZAM) != id) {
          user_record.Clear();
          user_record.set(wpuzd::ID_ZAM, id);
        }
      }
      // Both positions become p because every file gains exactly one record per kept employee. An
      // employee first in the archive with his personnel record at 2 ends with 0 in both fields.
      image.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(p));
      image.m().set_i32(kmen::PPOS, p);
      std::vector<std::uint8_t> second(kmen2::kSize, 0);
      // A companion record of another employee (or the label an opening of
      // the list gave a missing companion file) is not his: an empty one.
      FieldBytes c{std::span<std::uint8_t>(second)};
      // The companion is found by the old master position r, not by q. If the file is shorter than
      // the master, the record stays empty.
      if (r < companions) {
        const auto stored = record_of(companion.old_bytes, companion.record_length, r);
        std::copy(stored.begin(), stored.end(), second.begin());
        // An owner of zero or less names nobody, so the contents are kept and the ID is filled in
        // below; only a positive foreign ID empties the record.
        const std::int32_t owner = c.i32(kmen2::INDEXPRACOVNIKA);
        if (owner > 0 && owner != id) std::fill(second.begin(), second.end(), 0);
      }
      c.set_u16(kmen2::FPOS, static_cast<std::uint16_t>(p));
      if (c.i32(kmen2::INDEXPRACOVNIKA) <= 0) c.set_i32(kmen2::INDEXPRACOVNIKA, id);
      // The four appends belong together: leaving one out would shift all later records of that
      // file against the others.
      append(files_[kMaster].new_bytes, image.rec.bytes());
      append(files_[kCompanion].new_bytes, second);
      append(files_[kPers].new_bytes, pers_record.Span());
      append(files_[kUserData].new_bytes, user_record.Span());
      ++p;
    }
  } catch (const TStop& stop) {
    core::InformOk("Chyba", stop.text);
    return false;
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Došlo k chybě při rušení zaměstnanců z archívu\rKontaktujte prosím naši firmu");
    return false;
  }
  return true;
}

// Each existing archive file copied over its backup.
bool TArchiveDeletion::BackUp() {
  for (TArchiveFile& f : files_) {
    // A file that did not exist gets no backup, and its backed_up stays false; the rollback
    // deletes such a file instead of restoring it.
    if (!f.existed) continue;
    std::string why;
    // Writes the bytes ReadArchive loaded, so the backup and the rebuilt files come from the same
    // reading.
    if (!platform::write_file_atomically(f.backup, f.old_bytes, &why)) {
      core::InformOk("Nekritická chyba",
                     "Při pokusu o zálohu archívu před optimalizací došlo k chybě\r"
                     "Informujte prosím co nejdříve naši firmu.");
      // Despite the mild title of the message, this ends the run: Replace is not reached without a
      // full set of backups.
      return false;
    }
    f.backed_up = true;
  }
  return true;
}

// The new files put in place, each whole or not at all.
bool TArchiveDeletion::Replace() {
  // Also creates files that were missing. If every employee was removed, the new contents are
  // empty and the files are written with zero length.
  for (TArchiveFile& f : files_) {
    std::string why;
    if (!platform::write_file_atomically(f.path, f.new_bytes, &why)) {
      core::InformOk("Chyba", "Chyba zápisu archívu: " + f.path + "\r" + why +
                                  "\rVše se pokusíme vrátit do předchozího stavu");
      return false;
    }
    // Set only after a successful write. If the second file fails, only the master carries the
    // flag and the rollback touches nothing else.
    f.replaced = true;
  }
  return true;
}

bool TArchiveDeletion::WriteGdprEntries() {
  const auto fail = [] {
    core::InformOk("Chyba",
                   "Nepodařilo se provést Gdpr záznam o výmazu zaměstnanců\rVše se pokusíme vrátit do předchozího "
                   "stavu\rZkuste později a informujte naši firmu");
    return false;
  };
  // None of the selected IDs was in the archive; with nothing to log, the run still counts as
  // successful.
  if (state_->removed.empty()) return true;
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  base::ICompanyPeriod* company = base::CompanyPeriod();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  records::TGdprLogStream* stream = state_->gdpr.GetFileStream();
  // Each entry draws on all four sources, so if one is missing the run fails before the first
  // entry and the caller rolls the files back.
  if (!user || company == nullptr || sp == nullptr || stream == nullptr) return fail();
  try {
    for (std::size_t k = 0; k < state_->removed.size(); ++k) {
      const records::TGdprLogEntry entry = records::MakeGdprLogEntry(
          state_->removed[k], *user,
          {records::logs::LogClockNow(), company->PeriodMonth(), company->PeriodYear(), sp->GetState(),
           state_->reserved[k], {}});
      // The last argument is true only for the final entry: with three removed employees it is
      // false, false, true.
      if (!stream->WriteEntry(entry, k + 1 == state_->removed.size())) return fail();
    }
  } catch (const std::exception&) {
    return fail();
  }
  return true;
}

bool TArchiveDeletion::RollBackArchiveDeletion() {
  bool ok = true;
  try {
    // User data, personnel records, then the master records with their
    // companion: the reverse of the order they were backed up in.
    for (std::size_t role : {kUserData, kPers, kMaster, kCompanion}) {
      TArchiveFile& f = files_[role];
      // Files this run did not replace still hold their old contents and are left alone.
      if (!f.replaced) continue;
      if (f.backed_up) {
        // Restores from the bytes kept in memory, not from the backup file. A failure is
        // remembered, but the loop goes on so that as many files as possible return.
        if (!platform::write_file_atomically(f.path, f.old_bytes)) ok = false;
      } else if (!f.existed) {
        std::error_code ec;
        std::filesystem::remove(f.path, ec);
        // Success is judged by whether the file is gone, not by the error code of the removal.
        if (RegularFileExists(f.path)) ok = false;
      }
    }
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok)
    core::InformOk("Chyba",
                   "Při mazání v archívu zaměstnanců došlo k chybě a\rnepodařilo se vše vrátit zpět do stavu před "
                   "akcí.\rJe možné, že v archívu je smazáno více zaměstnanců\rUkončete co nejdříve náš program - "
                   "proveďte zálohu dat\ra kontaktujte prosím co nejdříve naši firmu!");
  return ok;
}

bool DeleteEmployeesFromArchive(TExtObjectListKmen& list, const std::vector<std::int32_t>& SelectedRowKeys,
                                const TListActionEnv& env) {
  // One object serves one run, with its own copy of the keys and the environment; the list is the
  // caller's and is changed in place on success.
  TArchiveDeletion action(list, SelectedRowKeys, env);
  return action.DeleteEmployeesFromArchive();
}

}  // namespace pel::editors::master
