#include "master/kmen/TKmenStream.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/files/file_utils.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/MasterParams.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/file_replacement.h"
#include "platform/files/shared_file.h"
#include "base/sessions/session_locks.h"

namespace pel::master {

namespace {

using base::TOpenSpec;

enum OpenKind { kRead, kNew, kUpdate, kShared };

// A master file is read once front to back, record by record (16 KB each,
// thousands of them); a copy of the whole file in memory would only double
// the memory and the time, and reads from the disk are what a change of a
// record needs anyway.
TOpenSpec without_copy(TOpenSpec spec) {
  spec.memory_copy = false;
  return spec;
}

void show_file_error(const base::TCommonException& e) { e.Show(); }

}  // namespace

bool FillKmenLabel(base::TFixedFileStream& stream) {
  base::TFileLabel& label = stream.EnsureLabel('K');
  const auto p = CurrentMasterParams();
  if (!p) {
    platform::show_message("Interní chyba", "Jmenovku souboru nelze vyplnit bez parametrů firmy", 'E');
    return false;
  }
  label.PlantNumber = p->plant_number;
  label.Year = p->period.ROK;
  label.Month = p->period.MES;
  label.StateLetter = static_cast<std::uint8_t>(p->state_letter);
  label.RecordLength = static_cast<std::uint16_t>(stream.GetRecordLength());
  label.KindLetter = 'K';
  label.Byte(12) = 1;
  return true;
}

// ---- companion stream ----------------------------------------------------------

TKmenStream2::TKmenStream2(const std::string& path, const TOpenSpec& spec)
    : TExtFixedFileStream(path, spec, static_cast<std::int32_t>(kmen2::kSize)) {}

std::unique_ptr<TKmenStream2> TKmenStream2::CreateNew(const std::string& path, int mode) {
  return std::make_unique<TKmenStream2>(path, TOpenSpec::ForNew(mode));
}
std::unique_ptr<TKmenStream2> TKmenStream2::CreateForUpdate(const std::string& path, int mode) {
  return std::make_unique<TKmenStream2>(path, TOpenSpec::ForUpdate(mode));
}
std::unique_ptr<TKmenStream2> TKmenStream2::CreateShared(const std::string& path) {
  // Read-write for everybody; the record locks are the master file's.
  TOpenSpec spec = without_copy(TOpenSpec::ForSharedReadWrite(path, false));
  spec.writable = true;
  return std::make_unique<TKmenStream2>(path, spec);
}

bool TKmenStream2::WriteFileLabel(char /*kind_letter*/, bool release) {
  if (!FillKmenLabel(*this)) return false;
  return TFixedFileStream::WriteFileLabel('K', release);
}

// ---- master stream ----------------------------------------------------------------

TKmenStream::TKmenStream(const std::string& path, const TOpenSpec& spec)
    : TExtFixedFileStream(path, spec, static_cast<std::int32_t>(kmen::kSize)) {}

TKmenStream::~TKmenStream() { companion_.reset(); }

bool TKmenStream::StandsOnFilesAtPaths() {
  return companion_ && TExtFixedFileStream::StandsOnFilesAtPaths() && companion_->StandsOnFilesAtPaths();
}

std::string TKmenStream::CompanionPathOf(const std::string& master_path) {
  return core::AddSuffixBeforeExt(master_path, "2");
}

void TKmenStream::ProvideCompanion(int kind) {
  companion_records_ = 0;
  const std::string path = CompanionPathOf(GetFileName());
  try {
    if (kind != kNew && !std::filesystem::exists(platform::resolve_path_case(path))) {
      auto created = TKmenStream2::CreateNew(path, 0);
      if (!created->WriteFileLabel('K', false)) throw base::TCommonException(1, "label");
    }
  } catch (const std::exception& e) {
    // The file layer's reason and the file, so that the user can tell a
    // missing lock file or right from a full disk.
    platform::show_message("Chyba", "Nelze založit jmenovku souboru kmene2\r" + path + "\r" + e.what(), 'E');
    return;
  }
  try {
    switch (kind) {
      case kRead: companion_ = std::make_unique<TKmenStream2>(path, without_copy(TOpenSpec::ForRead(0))); break;
      case kNew: break;
      case kUpdate: companion_ = TKmenStream2::CreateForUpdate(path, 0); break;
      default: companion_ = TKmenStream2::CreateShared(path); break;
    }
  } catch (const base::TCommonException& e) {
    show_file_error(e);
    companion_.reset();
  }
}

std::unique_ptr<TKmenStream> TKmenStream::CreateForRead(const std::string& path) {
  auto s = std::make_unique<TKmenStream>(path, without_copy(TOpenSpec::ForRead(0)));
  s->ProvideCompanion(kRead);
  return s;
}

std::unique_ptr<TKmenStream> TKmenStream::CreateNew(const std::string& path, int mode) {
  auto s = std::make_unique<TKmenStream>(path, TOpenSpec::ForNew(mode));
  try {
    s->companion_ = TKmenStream2::CreateNew(CompanionPathOf(path), mode == 0 ? 1 : mode);
  } catch (const base::TCommonException&) {
    platform::show_message("Chyba", "Nelze založit jmenovku souboru kmene2", 'E');
  }
  return s;
}

std::unique_ptr<TKmenStream> TKmenStream::CreateForUpdate(const std::string& path, int mode) {
  auto s = std::make_unique<TKmenStream>(path, TOpenSpec::ForUpdate(mode));
  s->ProvideCompanion(kUpdate);
  return s;
}

std::unique_ptr<TKmenStream> TKmenStream::CreateWithSecondFile(const std::string& path) {
  auto s = std::make_unique<TKmenStream>(path, without_copy(TOpenSpec::ForSharedReadWrite(path, true)));
  s->ProvideCompanion(kShared);
  return s;
}

bool TKmenStream::ReadRawRecord(KmenImage& image, std::int32_t n) {
  if (!TFixedFileStream::ReadRawRecord(image.rec.bytes(), n)) return false;
  image.rec.f().clear(kmen::DATAKMENE2);  // never the stored bytes
  image.companion.reset();
  if (n < 0 || !companion_) return true;
  image.companion = std::make_unique<Kmen2Record>();
  FieldBytes c = image.companion->f();
  const std::int32_t id = image.m().i32(kmen::ID_ZAM);
  if (n < companion_->GetRecordCount()) {
    companion_->TFixedFileStream::ReadRawRecord(image.companion->bytes(), n);
    if (n >= 1 && id >= 1 && c.i32(kmen2::INDEXPRACOVNIKA) <= 0) c.set_i32(kmen2::INDEXPRACOVNIKA, id);
  } else {
    c.set_u16(kmen2::FPOS, static_cast<std::uint16_t>(n));
    c.set_i32(kmen2::INDEXPRACOVNIKA, id);
  }
  return true;
}

std::int32_t TKmenStream::ReadRawRecords(std::int32_t first, std::span<KmenImage* const> images,
                                         const std::function<bool(std::int32_t, const FieldBytes&)>& wants) {
  if (images.empty()) return 0;
  // A record passed over is read along into one scratch record (the reads
  // of a run go one after the other), and its companion neither read nor
  // zeroed: a load reading the records between two wanted ones pays only
  // the read for them. The scratch comes from the heap: a record of the
  // record pool's would start a slab of its own for the one record.
  std::unique_ptr<std::uint8_t[]> scratch;
  std::vector<std::span<std::uint8_t>> buffers;
  buffers.reserve(images.size());
  for (KmenImage* image : images) {
    if (image != nullptr) {
      buffers.emplace_back(image->rec.bytes());
      continue;
    }
    if (!scratch) scratch = std::make_unique_for_overwrite<std::uint8_t[]>(kmen::kSize);
    buffers.emplace_back(scratch.get(), kmen::kSize);
  }
  std::int32_t whole = TFixedFileStream::ReadRawRecords(first, buffers);
  if (!companion_) {
    for (std::int32_t i = 0; i < whole; ++i) {
      KmenImage* image = images[static_cast<std::size_t>(i)];
      if (image == nullptr) continue;
      image->rec.f().clear(kmen::DATAKMENE2);  // never the stored bytes
      image->companion.reset();
    }
    return whole;
  }
  // The companions of the records read, as far as the companion file goes;
  // a record refused on its master record counts as passed over from here.
  std::vector<KmenImage*> kept;
  if (wants) {
    kept.reserve(static_cast<std::size_t>(whole));
    for (std::int32_t i = 0; i < whole; ++i) {
      KmenImage* image = images[static_cast<std::size_t>(i)];
      if (image != nullptr && !wants(first + i, image->m())) {
        image->rec.f().clear(kmen::DATAKMENE2);  // never the stored bytes
        image = nullptr;
      }
      kept.push_back(image);
    }
    images = kept;
  }
  if (first + whole > companion_records_ && !(count_once_ && counted_)) {
    companion_records_ = companion_->GetRecordCount();
    counted_ = true;
  }
  const std::int32_t stored = std::clamp(companion_records_ - first, 0, whole);
  for (std::int32_t i = 0; i < whole; ++i) {
    KmenImage* image = images[static_cast<std::size_t>(i)];
    // Filled whole below: by the read, or zeroed where the companion file ends.
    if (image != nullptr && !image->companion) image->companion = std::make_unique<Kmen2Record>(ForOverwrite{});
  }
  // The stored companions in runs of the records kept one after the other:
  // a companion passed over is neither read nor copied.
  for (std::int32_t i = 0; i < stored;) {
    if (images[static_cast<std::size_t>(i)] == nullptr) {
      ++i;
      continue;
    }
    buffers.clear();
    const std::int32_t run = i;
    for (; i < stored && images[static_cast<std::size_t>(i)] != nullptr; ++i)
      buffers.emplace_back(images[static_cast<std::size_t>(i)]->companion->bytes());
    const std::int32_t got = companion_->TFixedFileStream::ReadRawRecords(first + run, buffers);
    if (got < i - run) {
      whole = run + got;  // the rest is read again record by record
      break;
    }
  }
  for (std::int32_t i = 0; i < whole; ++i) {
    KmenImage* const image_at = images[static_cast<std::size_t>(i)];
    if (image_at == nullptr) continue;
    KmenImage& image = *image_at;
    const std::int32_t n = first + i;
    image.rec.f().clear(kmen::DATAKMENE2);
    FieldBytes c = image.companion->f();
    const std::int32_t id = image.m().i32(kmen::ID_ZAM);
    if (i < stored) {
      ClearCompanionReserve(*image.companion);
      if (n >= 1 && id >= 1 && c.i32(kmen2::INDEXPRACOVNIKA) <= 0) c.set_i32(kmen2::INDEXPRACOVNIKA, id);
    } else {
      ZeroCompanion(*image.companion);
      c.set_u16(kmen2::FPOS, static_cast<std::uint16_t>(n));
      c.set_i32(kmen2::INDEXPRACOVNIKA, id);
    }
  }
  return whole;
}

void TKmenStream::CountCompanionsOncePerLoad(bool on) {
  count_once_ = on;
  counted_ = false;
}

bool TKmenStream::WriteRawRecord(const KmenImage& image, std::int32_t n) {
  if (!TFixedFileStream::WriteRawRecord(image.rec.bytes(), n)) return false;
  if (n > 0 && companion_ && image.companion) {
    return companion_->TFixedFileStream::WriteRawRecord(image.companion->bytes(), n);
  }
  return true;
}

TReadLockResult TKmenStream::ReadRecordRaw(KmenImage& image, std::int32_t n, bool lock, bool message) {
  if (n < 0 || n > 65535) throw core::RangeError("Číslo věty mimo rozsah: " + std::to_string(n));
  TReadLockResult status = TReadLockResult::Read;
  try {
    if (lock) {
      const bool was_locked = IsRecordLocked(n);
      const bool locked = LockRecord(n);
      if (!ReadRawRecord(image, n)) throw base::TVeryCommonFileStreamException(8, "Chyba čtení z disku");
      if (!locked) {
        if (!was_locked) UnlockSlot(0);
        status = TReadLockResult::ReadButLocked;
        if (message) {
          platform::show_message("Nelze \"zamknout\"", base::RecordHeldText(), 'W');
        }
      }
    } else {
      (void)ReadRawRecord(image, n);
    }
  } catch (const base::TCommonException& e) {
    if (lock && IsRecordLocked(n)) UnlockSlot(0);
    if (message) show_file_error(e);
    status = TReadLockResult::NotRead;
  }
  image.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(n));
  return status;
}

TReadLockResult TKmenStream::ReadRecord(KmenImage& image, std::int32_t n, bool lock, bool message) {
  KmenImage stored;
  const TReadLockResult status = ReadRecordRaw(stored, n, lock, message);
  if (static_cast<int>(status) < 2) {
    ConvertFileRecord(stored, LabelMonth());
    image = std::move(stored);
  } else {
    image.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(n));
  }
  return status;
}

void TKmenStream::ConvertFileRecord(KmenImage& image, int label_month) const {
  ConvertMasterRecordFromFile(image, label_month);
}

int TKmenStream::LabelMonth() const { return Label() ? Label()->Month : -1; }

bool TKmenStream::WriteRecord(KmenImage stored, bool unlock) {
  const std::int32_t n = stored.m().u16(kmen::FPOS);
  if (stored.companion) {
    FieldBytes c = stored.companion->f();
    c.set_u16(kmen2::FPOS, static_cast<std::uint16_t>(n));
    if (c.i32(kmen2::INDEXPRACOVNIKA) <= 0) c.set_i32(kmen2::INDEXPRACOVNIKA, stored.m().i32(kmen::ID_ZAM));
  }
  ConvertMasterRecordToFile(stored);
  // A record that another user may be changing is never written over: the
  // writer must hold its lock (or get it for this write). Without unlock a
  // lock that any slot holds counts, so a writer holding several employees'
  // records never has this write's transient lock release another of them.
  bool transient_lock = false;
  if (base::IsNetworkLockingOn() && (unlock ? !IsRecordLocked(n) : !HoldsRecord(n))) {
    if (unlock) {
      platform::show_message("Interní chyba", "Nastaveno \"Odemknout\" a není zamknuto", 'E');
      return false;
    }
    if (GetLockSlots().size() < 2) {
      if (GetLockSlots().empty()) InitLockSlots(1);
      AddLockSlot();
    }
    if (!LockRecordInSlot(1, n)) {
      platform::show_message("Nelze \"zamknout\"",
                             "S danými daty se právě pracuje, data nelze měnit\r(navíc už mezitím mohou "
                             "být jiná).\rPřihlášení uživatelé (kromě Vás):\r",
                             'W');
      return false;
    }
    transient_lock = true;
  }
  bool ok = false;
  try {
    ok = WriteRawRecord(stored, n);
  } catch (const base::TCommonException& e) {
    show_file_error(e);
    ok = false;
  }
  if (transient_lock) UnlockSlot(1);
  if (unlock && ok) UnlockSlot(0);
  return ok;
}

namespace {

}  // namespace

bool TKmenStream::ReplaceUnderWholeLock(const std::function<void()>& replace) {
  const auto busy = [] {
    platform::show_message("Nelze \"zamknout\"",
                           "S danými daty se právě pracuje, data nelze měnit\r(navíc už mezitím mohou "
                           "být jiná).\rPřihlášení uživatelé (kromě Vás):\r",
                           'W');
    return false;
  };
  // A lock over every record number there can be (the lock file's length
  // may be less than the number of records), in a slot of its own so that
  // a record this user holds stays held.
  const std::size_t slot = GetLockSlots().empty() ? 1 : GetLockSlots().size();
  if (GetLockSlots().empty()) InitLockSlots(1);
  AddLockSlot();
  const std::int64_t lock_length = std::max<std::int64_t>(GetLockFileLength() - 1, 65536 + 2);
  if (!LockRegionInSlot(slot, 0, static_cast<std::int32_t>(std::min<std::int64_t>(lock_length, INT32_MAX)))) {
    ReleaseSlotsFrom(slot);
    return busy();
  }
  bool ok = false;
  companion_records_ = 0;
  try {
    if (companion_ && !companion_->RefreshIfReplaced())
      throw base::TVeryCommonFileStreamException(11, "Chyba při práci se souborem\r\r" + companion_->GetErrorDetail());
    // Under the lock no other save of these files runs: what an earlier
    // save stopped half-way left behind goes.
    platform::remove_leftover_write_files(GetFileName());
    if (companion_) platform::remove_leftover_write_files(companion_->GetFileName());
    replace();
    // The stream goes on over the new files.
    if (!RefreshIfReplaced() || (companion_ && !companion_->RefreshIfReplaced()))
      throw base::TVeryCommonFileStreamException(11, "Chyba při práci se souborem\r\r" + GetErrorDetail());
    ok = true;
  } catch (const base::TCommonException& e) {
    show_file_error(e);
  }
  UnlockSlot(slot);
  ReleaseSlotsFrom(slot);
  return ok;
}

namespace {

std::int32_t prepare_for_file(KmenImage& stored, const std::optional<MasterParamValues>& params) {
  const std::int32_t n = stored.m().u16(kmen::FPOS);
  if (n < 1) throw base::TVeryCommonFileStreamException(10, "Chyba zápis na disk: věta bez pozice v souboru");
  if (stored.companion) {
    FieldBytes c = stored.companion->f();
    c.set_u16(kmen2::FPOS, static_cast<std::uint16_t>(n));
    if (c.i32(kmen2::INDEXPRACOVNIKA) <= 0) c.set_i32(kmen2::INDEXPRACOVNIKA, stored.m().i32(kmen::ID_ZAM));
  }
  ConvertMasterRecordToFile(stored, params);
  return n;
}

}  // namespace

std::int32_t TKmenStream::ToStoredForm(KmenImage& image) { return prepare_for_file(image, CurrentMasterParams()); }

bool TKmenStream::WriteWholeFile(int count, const std::function<KmenImage(int)>& image_at) {
  return ReplaceUnderWholeLock([&] {
    // The new files are the ones on the disk now, copied by the kernel,
    // with the list's records written over them one by one: a record and a
    // bounded write buffer in memory, whatever the company's size.
    std::string why;
    const auto failed = [&](const std::string& file) {
      return base::TVeryCommonFileStreamException(10, "Chyba zápis na disk\r" + file + "\r" + why);
    };
    platform::FileReplacement master_file;
    platform::FileReplacement companion_file;
    if (!master_file.begin(GetFileName(), true, platform::FileModeRule::DataFile, &why)) throw failed(GetFileName());
    const std::optional<MasterParamValues> params = CurrentMasterParams();
    bool master_written = true;
    bool companion_written = true;
    for (int i = 0; i < count && master_written && companion_written; ++i) {
      KmenImage stored = image_at(i);
      const std::int32_t n = prepare_for_file(stored, params);
      master_written = master_file.write_at(RecordOffset(n), stored.rec.bytes());
      if (master_written && companion_ && stored.companion) {
        if (!companion_file.started() &&
            !companion_file.begin(companion_->GetFileName(), true, platform::FileModeRule::DataFile, &why))
          throw failed(companion_->GetFileName());
        companion_written = companion_file.write_at(companion_->RecordOffset(n), stored.companion->bytes());
      }
    }
    // Both written out and flushed before either takes its name, so that a
    // write that fails (a full disk) leaves both files as they were; a
    // write that failed stopped the loop, and its file's prepare says why.
    if (!master_file.prepare(&why)) throw failed(GetFileName());
    if (companion_file.started() && !companion_file.prepare(&why)) throw failed(companion_->GetFileName());
    if (companion_file.started() && !companion_file.commit(&why)) throw failed(companion_->GetFileName());
    if (!master_file.commit(&why)) throw failed(GetFileName());
  });
}

bool TKmenStream::WriteChangedRecords(std::span<const KmenImage> images) {
  return ReplaceUnderWholeLock([&] {
    if (images.empty()) return;
    const std::optional<MasterParamValues> params = CurrentMasterParams();
    std::vector<KmenImage> stored(images.begin(), images.end());
    std::vector<platform::FilePatch> master_patches, companion_patches;
    for (KmenImage& image : stored) {
      const std::int32_t n = prepare_for_file(image, params);
      master_patches.push_back({RecordOffset(n), image.rec.bytes()});
      if (companion_ && image.companion)
        companion_patches.push_back({companion_->RecordOffset(n), image.companion->bytes()});
    }
    std::string why;
    if (!companion_patches.empty() &&
        !platform::patch_file_atomically(companion_->GetFileName(), companion_patches, &why,
                                         platform::FileModeRule::DataFile))
      throw base::TVeryCommonFileStreamException(10, "Chyba zápis na disk\r" + companion_->GetFileName() + "\r" + why);
    if (!platform::patch_file_atomically(GetFileName(), master_patches, &why, platform::FileModeRule::DataFile))
      throw base::TVeryCommonFileStreamException(10, "Chyba zápis na disk\r" + GetFileName() + "\r" + why);
  });
}

bool TKmenStream::WriteFileLabel(char /*kind_letter*/, bool release) {
  if (!FillKmenLabel(*this)) return false;
  return TFixedFileStream::WriteFileLabel('K', release);
}

void TKmenStream::SetReadThrough(bool on) {
  TCommonFileStream::SetReadThrough(on);
  if (companion_) companion_->TCommonFileStream::SetReadThrough(on);
}

}  // namespace pel::master
