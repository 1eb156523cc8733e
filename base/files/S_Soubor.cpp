#include "base/files/S_Soubor.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "core/text/utf8.h"
#include "base/start/StartSettings.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/fd_io.h"
#include "platform/files/handed_bytes.h"
#include "platform/files/held_replace.h"
#include "platform/files/shared_file.h"

namespace pel::base {

namespace fs = std::filesystem;

namespace {

constexpr const char* kTextCreateBlocked =
    "Soubor nelze založit, asi je blokován jiným uživatelem nebo OS - zkuste později ...\r\r";
constexpr const char* kTextCloseAfterCreate =
    "Soubor byl založen, ale nelze jej zavřít pro otevření s vhodnými parametry - zkuste "
    "později ...\r\r";
constexpr const char* kTextOpenBlocked =
    "Soubor je otevřen (blokován) jiným uživatelem - zkuste později ...\r\r";
constexpr const char* kTextSymbolicLink =
    "Soubor je symbolický odkaz na jiný soubor - datové soubory se přes odkazy neotevírají\r\r";

void show(const char* caption, const std::string& text) {
  platform::show_message(caption, text, 'E');
}

void pause_for_creation() {
  // The start unit reads the delay from its setting file.
  const int ms = std::clamp(FileCreationDelay(), 0, 1500);
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool combination_allowed(std::uint8_t kind, std::uint8_t ex, std::uint8_t nex) {
  switch (kind) {
    case kAccess_R_W:
    case kAccess_R_RW:
    case kAccess_Shared:
    case kAccess_RW_OK:
      return ex == kEx_Reset && nex == kNEx_Error;
    case kAccess_W_RW:
      return (ex == kEx_Error || ex == kEx_Rewrite) && nex == kNEx_Create;
    case kAccess_RW_W:
      return (ex == kEx_Reset || ex == kEx_Rewrite) && (nex == kNEx_Error || nex == kNEx_Create);
    case kAccess_RW_RW:
      return ex == kEx_Reset && (nex == kNEx_Error || nex == kNEx_Create);
    default:
      return true;  // kinds above 6 are not checked
  }
}

struct PlatformMode {
  platform::FileAccess access;
  platform::FileShare share;
};

PlatformMode platform_mode(std::uint8_t kind, bool after_creation) {
  using platform::FileAccess;
  using platform::FileShare;
  switch (kind) {
    case kAccess_R_W: return {FileAccess::Read, FileShare::Read};
    case kAccess_W_RW: return {FileAccess::Write, FileShare::None};
    case kAccess_RW_W:
      return {after_creation ? FileAccess::Write : FileAccess::ReadWrite, FileShare::Read};
    case kAccess_RW_RW:
      return {after_creation ? FileAccess::Write : FileAccess::ReadWrite, FileShare::None};
    case kAccess_Shared: return {FileAccess::Read, FileShare::ReadWrite};
    case kAccess_RW_OK: return {FileAccess::ReadWrite, FileShare::ReadWrite};
    default: return {FileAccess::Read, FileShare::None};  // kind 1 and anything above 6
  }
}

bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(platform::resolve_path_case(path), ec);
}

bool is_symbolic_link(const std::string& path) {
  std::error_code ec;
  return fs::is_symlink(platform::resolve_path_case(path), ec);
}

[[noreturn]] void raise(std::int32_t code, const std::string& message) {
  throw TVeryCommonFileStreamException(code, message);
}

}  // namespace

TCommonFileStreamException::TCommonFileStreamException(std::int32_t code,
                                                       const std::string& message,
                                                       const TCommonFileStream* stream)
    : TVeryCommonFileStreamException(
          code, (stream != nullptr ? stream->GetErrorDetail() + "\r" : std::string()) + message),
      stream_(stream) {}

TFileLayerSettings& FileLayerSettings() {
  static TFileLayerSettings settings;
  return settings;
}

bool IsNetworkLockingOn() { return FileLayerSettings().network_locking; }
void SetNetworkLockingOn(bool on) { FileLayerSettings().network_locking = on; }

std::string FileAccessKindText(std::uint8_t kind) {
  switch (kind) {
    case 0: return "R_W";
    case 1: return "R_RW";
    case 2: return "W_RW";
    case 3: return "RW_W";
    case 4: return "RW_RW";
    case 6: return "RW_OK";
    default: return "";
  }
}

std::string FileExistsActionText(std::uint8_t action) {
  switch (action) {
    case 0: return "Ex_Error";
    case 1: return "Ex_Reset";
    case 2: return "Ex_Rewrite";
    default: return "";
  }
}

std::string FileMissingActionText(std::uint8_t action) {
  switch (action) {
    case 0: return "NEx_Error";
    case 1: return "NEx_Create";
    default: return "";
  }
}

std::string FileOpenDetailText(const std::string& path, std::uint8_t kind,
                               std::uint8_t exists_action, std::uint8_t missing_action) {
  return path + "\r\r" + " Podrobněji ... [ " + FileAccessKindText(kind) + " - " +
         FileExistsActionText(exists_action) + " - " + FileMissingActionText(missing_action) +
         " ] ";
}

TOpenSpec TOpenSpec::ForRead(int mode) {
  TOpenSpec s;
  s.kind = mode == 0 ? kAccess_Shared : kAccess_R_RW;
  s.mode_ok = mode == 0 || mode == 1;
  return s;
}

TOpenSpec TOpenSpec::ForNew(int mode) {
  TOpenSpec s;
  s.kind = mode == 0 ? kAccess_W_RW : kAccess_RW_W;
  s.exists_action = mode == 0 ? kEx_Error : kEx_Rewrite;
  s.missing_action = kNEx_Create;
  s.writable = true;
  s.mode_ok = mode == 0 || mode == 1;
  return s;
}

TOpenSpec TOpenSpec::ForUpdate(int mode) {
  TOpenSpec s;
  s.kind = kAccess_RW_W;
  s.exists_action = kEx_Reset;
  s.missing_action = mode == 0 ? kNEx_Error : kNEx_Create;
  s.writable = true;
  s.mode_ok = mode == 0 || mode == 1;
  return s;
}

TOpenSpec TOpenSpec::ForShared() {
  TOpenSpec s;
  s.kind = kAccess_Shared;
  return s;
}

TOpenSpec TOpenSpec::ForSharedReadWrite(const std::string& path, bool with_lock_file) {
  TOpenSpec s;
  s.kind = kAccess_RW_OK;
  s.memory_copy = fs::path(path).extension().string() != ".LCK";
  s.writable = with_lock_file;
  s.with_lock_file = with_lock_file;
  return s;
}

TCommonFileStream::TCommonFileStream(const std::string& path, const TOpenSpec& spec) {
  path_ = path;
  Open(spec);
}

std::unique_ptr<TCommonFileStream> TCommonFileStream::CreateForRead(const std::string& path,
                                                                    int mode) {
  return std::make_unique<TCommonFileStream>(path, TOpenSpec::ForRead(mode));
}
std::unique_ptr<TCommonFileStream> TCommonFileStream::CreateNew(const std::string& path,
                                                                int mode) {
  return std::make_unique<TCommonFileStream>(path, TOpenSpec::ForNew(mode));
}
std::unique_ptr<TCommonFileStream> TCommonFileStream::CreateForUpdate(const std::string& path,
                                                                      int mode) {
  return std::make_unique<TCommonFileStream>(path, TOpenSpec::ForUpdate(mode));
}
std::unique_ptr<TCommonFileStream> TCommonFileStream::CreateShared(const std::string& path) {
  return std::make_unique<TCommonFileStream>(path, TOpenSpec::ForShared());
}
std::unique_ptr<TCommonFileStream> TCommonFileStream::CreateSharedReadWrite(
    const std::string& path, bool with_lock_file) {
  return std::make_unique<TCommonFileStream>(path,
                                             TOpenSpec::ForSharedReadWrite(path, with_lock_file));
}

void TCommonFileStream::Open(const TOpenSpec& spec) {
  kind_ = spec.kind;
  exists_action_ = spec.exists_action;
  missing_action_ = spec.missing_action;
  const std::string detail = GetErrorDetail();
  // A mode other than 0 or 1 would leave a stream that opened nothing.
  if (!spec.mode_ok) raise(1, "Interní chyba: \r" + detail);
  if (!combination_allowed(kind_, exists_action_, missing_action_))
    raise(1, "Interní chyba: \r" + detail);

  // A link in a data folder could send a write of ours to any file we may
  // write: it is refused before anything is opened or created.
  if (is_symbolic_link(path_)) raise(11, kTextSymbolicLink + detail);
  const bool exists = is_regular_file(path_);
  bool must_create = false;
  bool empty_after = false;
  if (kind_ <= kAccess_RW_OK) {
    switch (kind_) {
      case kAccess_W_RW:
        if (exists) {
          if (exists_action_ == kEx_Error) raise(2, "Soubor existuje\r" + detail);
          empty_after = exists_action_ == kEx_Rewrite;
        } else {
          must_create = true;
        }
        break;
      case kAccess_RW_W:
      case kAccess_RW_RW:
        if (exists) {
          empty_after = exists_action_ == kEx_Rewrite;
        } else {
          if (missing_action_ == kNEx_Error) raise(3, "Soubor neexistuje\r" + detail);
          must_create = true;
        }
        break;
      default:
        if (!exists) raise(3, "Soubor neexistuje\r" + detail);
        break;
    }
  }

  if (must_create) {
    platform::SharedFile creator;
    if (creator.create_new(path_, platform::FileShare::None) != platform::OpenError::None)
      raise(7, kTextCreateBlocked + detail);
    pause_for_creation();
    if (!creator.close()) raise(7, kTextCloseAfterCreate + detail);
    pause_for_creation();
  }

  const PlatformMode pm = platform_mode(kind_, must_create);
  switch (file_.open_existing(path_, pm.access, pm.share)) {
    case platform::OpenError::None: break;
    case platform::OpenError::SharingViolation: raise(7, kTextOpenBlocked + detail);
    case platform::OpenError::SymbolicLink: raise(11, kTextSymbolicLink + detail);
    default: raise(11, "Chyba při práci se souborem\r\r" + detail);
  }
  file_date_ = file_.modification_time();

  // Emptying an existing file is staged in memory and put in place in one
  // step; the old content stays on disk until then.
  // (An empty file has nothing to lose and is simply kept.)
  const std::int64_t old_size = file_.size();
  staged_rewrite_ = empty_after && exists && old_size > 0;
  if (staged_rewrite_) {
    // A file emptied to be written again mostly comes back about as long
    // as it was (a run's output of the month before): room for that from
    // the start spares the copy its moves while it grows record by record.
    copy_.reserve(static_cast<std::size_t>(old_size));
    has_copy_ = true;
    copy_active_ = true;
    staged_dirty_ = true;
  } else if (spec.memory_copy) {
    LoadMemoryCopy();
    has_copy_ = true;
    copy_active_ = true;
  }
  copy_pos_ = 0;
  if (file_.seek(0, SEEK_SET) != 0) raise(11, "Chyba při práci se souborem\r\r" + detail);
  writable_ = spec.writable;

  if (spec.with_lock_file) {
    slots_.assign(1, TRecLock{});
    if (IsNetworkLockingOn())
      lock_stream_ = CreateSharedReadWrite(CompanionPath(".LCK"), false);
  }
}

void TCommonFileStream::LoadMemoryCopy() {
  DrainOrRaise();
  const std::int64_t size = file_.size();
  if (size < 0 || file_.seek(0, SEEK_SET) != 0)
    raise(11, "Chyba při práci se souborem\r\r" + GetErrorDetail());
  if (platform::TakeHandedBytes(file_.native_handle(), copy_)) {
    if (file_.seek(size, SEEK_SET) != size) raise(11, "Chyba při práci se souborem\r\r" + GetErrorDetail());
    return;
  }
  // A copy of a huge page or more is read into huge pages; a smaller linked
  // working file is mapped (platform/memory/uninitialized_bytes.h).
  if (size > 0 && (copy_.read_into_huge_pages(file_.native_handle(), static_cast<std::size_t>(size)) ||
                   (map_copy_ && copy_.map_private(file_.native_handle(), static_cast<std::size_t>(size))))) {
    if (file_.seek(size, SEEK_SET) != size) raise(11, "Chyba při práci se souborem\r\r" + GetErrorDetail());
    return;
  }
  copy_.resize(static_cast<std::size_t>(size));
  if (size > 0 && file_.read_at(copy_.data(), copy_.size(), 0) != size) {
    copy_.clear();
    raise(11, "Chyba při práci se souborem\r\r" + GetErrorDetail());
  }
  // Where a read of the whole file would have left it.
  if (file_.seek(size, SEEK_SET) != size) raise(11, "Chyba při práci se souborem\r\r" + GetErrorDetail());
}

void TCommonFileStream::GrowCopy(std::size_t from, std::size_t end) {
  const std::size_t old = copy_.size();
  if (old >= end) return;
  copy_.resize(end);
  if (from > old) std::memset(copy_.data() + old, 0, std::min(from, end) - old);
}

bool TCommonFileStream::ReadsFromFile() const {
  return read_through_ || HasAnyLock() || semaphore_stream_ != nullptr;
}

bool TCommonFileStream::RefreshIfReplaced() {
  // A staged rewrite puts its own file in place; nothing to follow.
  if (!file_.is_open() || staged_rewrite_) return true;
  if (!DrainPending()) return false;
  const platform::FileIdentity open_now = platform::identity_of(file_.native_handle());
  const platform::FileIdentity at_path = platform::identity_at(file_.path());
  if (!at_path.known || !open_now.known || at_path == open_now) return true;
  const PlatformMode pm = platform_mode(kind_, false);
  platform::SharedFile fresh;
  if (fresh.open_existing(file_.path(), pm.access, pm.share) != platform::OpenError::None) return false;
  const std::int64_t position = file_.seek(0, SEEK_CUR);
  std::swap(file_, fresh);
  (void)fresh.close();
  if (position > 0) (void)file_.seek(position, SEEK_SET);
  file_date_ = file_.modification_time();
  if (has_copy_) {
    try {
      LoadMemoryCopy();
    } catch (const TVeryCommonFileStreamException&) {
      return false;
    }
    if (file_.seek(position < 0 ? 0 : position, SEEK_SET) < 0) return false;
  }
  return true;
}

TCommonFileStream::~TCommonFileStream() {
  if (semaphore_stream_) {
    try {
      (void)LockSemaphore(1, 0, false);
    } catch (...) {
      show("Interní chyba", "Zavření souboru - semafor\r(" + path_ + ")");
    }
  }
  if (lock_stream_) {
    try {
      for (std::size_t i = 0; i < slots_.size(); ++i) UnlockSlot(i);
      slots_.clear();
      lock_stream_.reset();
    } catch (...) {
      show("Interní chyba", "Zavření souboru - LockStream\r(" + path_ + ")");
    }
  }
  // Writes still waiting for the disk go now; a refusal the owner already
  // heard of at a flush is not reported twice.
  bool ok = pending_.empty() || DrainPending();
  try {
    ok = CommitRewrite() && ok;
  } catch (...) {
    ok = false;
  }
  // The file now holds the copy's bytes: a run's next step may take them
  // instead of reading the file again (platform/files/handed_bytes.h).
  if (ok && copy_in_file_ && staged_rewrite_ && !staged_dirty_ && file_.is_open() && !copy_.mapped()) platform::OfferHandedBytes(file_.native_handle(), copy_);
  copy_.clear();
  copy_active_ = false;
  if (!file_.close()) ok = false;
  if (!ok) show("Interní chyba", "Zavření souboru - Destroy\r(" + path_ + ")");
}

std::string TCommonFileStream::GetErrorDetail() const {
  return FileOpenDetailText(path_, kind_, exists_action_, missing_action_);
}

std::string TCommonFileStream::CompanionPath(const char* extension) const {
  fs::path p(path_);
  p.replace_extension(extension);
  return p.string();
}

std::int64_t TCommonFileStream::DiskSeek(std::int64_t position) {
  return file_.seek(position, SEEK_SET);
}

std::int32_t TCommonFileStream::Read(void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  if (!copy_active_) {
    DrainOrRaise();
    const std::int64_t n = file_.read(buffer, static_cast<std::size_t>(count));
    return n < 0 ? 0 : static_cast<std::int32_t>(n);
  }
  if (ReadsFromFile() && !staged_rewrite_) {
    // Fresh bytes from the disk, and the copy learns them too.
    DrainOrRaise();
    if (DiskSeek(copy_pos_) != copy_pos_) return 0;
    std::int64_t n = file_.read(buffer, static_cast<std::size_t>(count));
    if (n < 0) n = 0;
    if (n > 0) {
      GrowCopy(static_cast<std::size_t>(copy_pos_), static_cast<std::size_t>(copy_pos_ + n));
      std::memcpy(copy_.data() + copy_pos_, buffer, static_cast<std::size_t>(n));
      copy_pos_ += n;
    }
    return static_cast<std::int32_t>(n);
  }
  const auto size = static_cast<std::int64_t>(copy_.size());
  const std::int64_t n = std::clamp<std::int64_t>(size - copy_pos_, 0, count);
  if (n > 0) std::memcpy(buffer, copy_.data() + copy_pos_, static_cast<std::size_t>(n));
  copy_pos_ += n;
  return static_cast<std::int32_t>(n);
}

std::int64_t TCommonFileStream::ReadScattered(std::span<const std::span<std::uint8_t>> buffers) {
  if (copy_active_) return ReadScatteredFromCopy(buffers);
  return ReadScatteredFromDisk(buffers, -1);
}

std::int64_t TCommonFileStream::ReadScatteredAt(std::span<const std::span<std::uint8_t>> buffers,
                                                std::int64_t position) {
  if (copy_active_ || position < 0) {
    SeekChecked(position);
    return ReadScattered(buffers);
  }
  return ReadScatteredFromDisk(buffers, position);
}

std::int64_t TCommonFileStream::ReadScatteredFromCopy(std::span<const std::span<std::uint8_t>> buffers) {
  // The memory copy (and a read-through) keeps its own position: buffer by buffer.
  std::int64_t total = 0;
  for (const std::span<std::uint8_t> b : buffers) {
    const auto count = static_cast<std::int32_t>(b.size());
    const std::int32_t n = Read(b.data(), count);
    total += n;
    if (n != count) break;
  }
  return total;
}

std::int64_t TCommonFileStream::ReadScatteredFromDisk(std::span<const std::span<std::uint8_t>> buffers,
                                                      std::int64_t position) {
  // Straight from the disk into the callers' buffers: readv (preadv from a
  // position of its own) in runs of at most IOV_MAX buffers, continued
  // where a run was cut short.
  std::int64_t total = 0;
  DrainOrRaise();
  const int fd = file_.native_handle();
  std::vector<iovec> iov;
  iov.reserve(std::min<std::size_t>(buffers.size(), IOV_MAX));
  std::size_t next = 0;     // first buffer not yet read whole
  std::size_t offset = 0;   // bytes of that buffer already read
  while (next < buffers.size()) {
    iov.clear();
    for (std::size_t i = next; i < buffers.size() && iov.size() < IOV_MAX; ++i) {
      const std::size_t skip = i == next ? offset : 0;
      if (buffers[i].size() > skip) iov.push_back({buffers[i].data() + skip, buffers[i].size() - skip});
    }
    if (iov.empty()) break;
    const ssize_t n = position < 0 ? ::readv(fd, iov.data(), static_cast<int>(iov.size()))
                                   : ::preadv(fd, iov.data(), static_cast<int>(iov.size()),
                                              static_cast<off_t>(position + total));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    total += n;
    auto left = static_cast<std::size_t>(n);
    while (left > 0 && next < buffers.size()) {
      const std::size_t rest = buffers[next].size() - offset;
      if (left < rest) {
        offset += left;
        left = 0;
      } else {
        left -= rest;
        ++next;
        offset = 0;
      }
    }
    while (next < buffers.size() && buffers[next].empty()) ++next;
  }
  return total;
}

std::int32_t TCommonFileStream::Write(const void* buffer, std::int32_t count) {
  if (count <= 0) return 0;
  auto into_copy = [&] {
    GrowCopy(static_cast<std::size_t>(copy_pos_), static_cast<std::size_t>(copy_pos_ + count));
    std::memcpy(copy_.data() + copy_pos_, buffer, static_cast<std::size_t>(count));
    copy_pos_ += count;
  };
  if (staged_rewrite_) {
    into_copy();
    staged_dirty_ = true;
    return count;
  }
  if (pending_limit_ > 0) {
    const std::int32_t n = WriteBehind(buffer, count);
    if (n == count && copy_active_) into_copy();
    if (n > 0 && owns_file_) own_size_ = std::max(own_size_, GetPosition());
    return n;
  }
  if (!copy_active_) {
    const std::int64_t n = file_.write(buffer, static_cast<std::size_t>(count));
    return n < 0 ? 0 : static_cast<std::int32_t>(n);
  }
  if (DiskSeek(copy_pos_) != copy_pos_) return 0;
  const std::int64_t n = file_.write(buffer, static_cast<std::size_t>(count));
  if (n != count) return n < 0 ? 0 : static_cast<std::int32_t>(n);  // the copy stays as it was
  into_copy();
  return count;
}

std::int64_t TCommonFileStream::Seek(std::int64_t offset, int origin) {
  if (!copy_active_) {
    if (!pending_.empty()) {
      // Writes waiting in memory stand at their end; staying there costs no
      // system call, going elsewhere puts them on the disk first.
      const std::int64_t end = PendingEnd();
      if ((origin == 0 && offset == end) || (origin == 1 && offset == 0)) return end;
      if (!DrainPending()) return -1;
    }
    const int whence = origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET;
    return file_.seek(offset, whence);
  }
  std::int64_t base = 0;
  if (origin == 1) base = copy_pos_;
  if (origin == 2) base = static_cast<std::int64_t>(copy_.size());
  const std::int64_t target = base + offset;
  if (target < 0) return -1;
  copy_pos_ = target;
  return copy_pos_;
}

std::int64_t TCommonFileStream::GetSize() {
  if (copy_active_) return static_cast<std::int64_t>(copy_.size());
  if (owns_file_) return own_size_;
  DrainOrRaise();
  return file_.size();
}

std::int32_t TCommonFileStream::GetFileSize() {
  if (!staged_rewrite_) DrainOrRaise();
  const std::int64_t size = staged_rewrite_ ? static_cast<std::int64_t>(copy_.size()) : file_.size();
  if (size < 0 || size >= (std::int64_t{1} << 31))
    throw std::range_error("Range check error (" + path_ + ")");
  return static_cast<std::int32_t>(size);
}

std::int64_t TCommonFileStream::GetPosition() {
  if (copy_active_) return copy_pos_;
  if (!pending_.empty()) return PendingEnd();
  return file_.seek(0, SEEK_CUR);
}

bool TCommonFileStream::SeekChecked(std::int64_t position) {
  if (position < 0 || Seek(position, 0) != position) raise(9, "Chyba posun na disku");
  return true;
}

void TCommonFileStream::ReadExact(void* buffer, std::int32_t count) {
  if (count <= 0) return;
  const std::int32_t m = Read(buffer, count);
  if (m == 0) throw TCommonFileStreamException(6, "Přečteno NULA bytů - Konec souboru", this);
  if (m != count)
    throw TCommonFileStreamException(5, "Přečten jiný než požadovaný počet bytů", this);
}

void TCommonFileStream::WriteExact(const void* buffer, std::int32_t count) {
  if (count <= 0) return;
  const std::int32_t m = Write(buffer, count);
  if (m != count)
    throw TCommonFileStreamException(4,
                                     "Zapsán jiný než požadovaný počet bytů ( zapsáno " +
                                         std::to_string(m) + "z " + std::to_string(count) + " )",
                                     this);
}

void TCommonFileStream::ReadAt(void* buffer, std::int32_t count, std::int64_t position) {
  SeekChecked(position);
  ReadExact(buffer, count);
}

void TCommonFileStream::ReadPlaced(void* buffer, std::int32_t count, std::int64_t position) {
  if (copy_active_ || count <= 0 || position < 0) {
    ReadAt(buffer, count, position);
    return;
  }
  DrainOrRaise();
  auto* into = static_cast<std::uint8_t*>(buffer);
  std::int64_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(file_.native_handle(), into + done, static_cast<std::size_t>(count - done),
                              static_cast<off_t>(position + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += n;
  }
  if (done == 0) throw TCommonFileStreamException(6, "Přečteno NULA bytů - Konec souboru", this);
  if (done != count) throw TCommonFileStreamException(5, "Přečten jiný než požadovaný počet bytů", this);
}

void TCommonFileStream::WriteAt(const void* buffer, std::int32_t count, std::int64_t position) {
  SeekChecked(position);
  WriteExact(buffer, count);
}

void TCommonFileStream::WriteText(const std::string& bytes) {
  if (!bytes.empty()) WriteExact(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

void TCommonFileStream::WriteLine(const std::string& bytes) { WriteText(bytes + "\r\n"); }

void TCommonFileStream::TruncateAtPosition() {
  const std::int64_t pos = GetPosition();
  DrainOrRaise();
  if (pos < 0) raise(10, "Chyba zápis na disk");
  if (copy_active_) {
    if (static_cast<std::size_t>(pos) > copy_.size()) GrowCopy(static_cast<std::size_t>(pos), static_cast<std::size_t>(pos));
    else copy_.resize(static_cast<std::size_t>(pos));
    if (staged_rewrite_) {
      staged_dirty_ = true;
      return;
    }
  }
  if (!file_.truncate(pos)) raise(10, "Chyba zápis na disk");
  own_size_ = pos;
}

void TCommonFileStream::BeginStagedRewrite() {
  if (staged_rewrite_) return;
  copy_before_stage_ = has_copy_;
  LoadMemoryCopy();
  has_copy_ = true;
  copy_active_ = true;
  staged_rewrite_ = true;
  staged_dirty_ = false;
  copy_pos_ = 0;
}

void TCommonFileStream::BeginPrivateRewrite(std::string spare, bool map_linked) {
  const bool shared = SharesItsBytes();
  if (!shared && !staged_rewrite_ && copy_.empty() && pending_limit_ == 0 && file_.size() == 0) {
    // A file the run makes afresh (its instructions, its deductions) is its
    // own from the start: written straight into it block by block, it
    // needs no memory copy of its own growing to megabytes.
    has_copy_ = copy_active_ = false;
    copy_pos_ = 0;
    if (file_.seek(0, SEEK_SET) != 0) raise(11, "Chyba při práci se souborem\r\r" + GetErrorDetail());
    // Blocks of a quarter megabyte: few writes, and few fresh pages for
    // the block each of a run's new files holds.
    BeginSequentialWrites(std::size_t{1} << 18);
    // Nobody else writes it, so its size is what this stream made it: a
    // record appended at the end asks the system for nothing.
    owns_file_ = true;
    own_size_ = 0;
    return;
  }
  map_copy_ = shared && map_linked;
  BeginStagedRewrite();
  rewrite_in_place_ = true;
  spare_ = std::move(spare);
}

void TCommonFileStream::LoadReadCopy() {
  if (has_copy_) return;
  const std::int64_t position = GetPosition();
  LoadMemoryCopy();
  has_copy_ = true;
  copy_active_ = true;
  copy_pos_ = position < 0 ? 0 : position;
}

void TCommonFileStream::ReserveCopy(std::int64_t bytes) {
  if (!copy_active_ || bytes <= 0) return;
  copy_.reserve(static_cast<std::size_t>(bytes));
}

void TCommonFileStream::DiscardRewrite() {
  if (!staged_rewrite_) return;
  staged_rewrite_ = false;
  staged_dirty_ = false;
  copy_in_file_ = false;
  rewrite_in_place_ = false;
  spare_.clear();
  copy_.clear();
  has_copy_ = false;
  copy_active_ = false;
  copy_pos_ = 0;
  if (copy_before_stage_) {
    LoadMemoryCopy();
    has_copy_ = true;
    copy_active_ = true;
  }
  (void)file_.seek(0, SEEK_SET);
}

std::span<const std::uint8_t> TCommonFileStream::CopyBytes(std::int64_t position, std::int32_t count) const {
  if (!copy_active_ || (ReadsFromFile() && !staged_rewrite_) || position < 0 || count < 0 ||
      position + count > static_cast<std::int64_t>(copy_.size()))
    return {};
  return {copy_.data() + position, static_cast<std::size_t>(count)};
}

std::span<std::uint8_t> TCommonFileStream::StagedBytes(std::int64_t position, std::int32_t count) {
  if (!staged_rewrite_ || position < 0 || count < 0 || position + count > static_cast<std::int64_t>(copy_.size()))
    return {};
  staged_dirty_ = true;
  return {copy_.data() + position, static_cast<std::size_t>(count)};
}

bool TCommonFileStream::SharesItsBytes() const {
  struct stat st {};
  // A file that cannot be looked at is taken as shared: a new file is the
  // way that never changes anybody else's.
  return !file_.is_open() || ::fstat(file_.native_handle(), &st) != 0 || st.st_nlink != 1;
}

void TCommonFileStream::BeginSequentialWrites(std::size_t block_bytes) {
  if (staged_rewrite_) return;
  pending_limit_ = std::max<std::size_t>(block_bytes, 1);
  pending_.reserve(pending_limit_);
}

bool TCommonFileStream::FlushSequentialWrites() { return DrainPending(); }

std::int32_t TCommonFileStream::WriteBehind(const void* buffer, std::int32_t count) {
  if (pending_failed_) return 0;
  std::int64_t at = 0;
  if (copy_active_) {
    at = copy_pos_;
  } else if (!pending_.empty()) {
    at = PendingEnd();
  } else {
    at = file_.seek(0, SEEK_CUR);
    if (at < 0) return 0;
  }
  if (!pending_.empty() && at != PendingEnd() && !DrainPending()) return 0;
  if (pending_.empty()) pending_at_ = at;
  const auto* bytes = static_cast<const std::uint8_t*>(buffer);
  pending_.insert(pending_.end(), bytes, bytes + count);
  if (pending_.size() >= pending_limit_ && !DrainPending()) return 0;
  return count;
}

bool TCommonFileStream::DrainPending() {
  if (pending_.empty()) return !pending_failed_;
  // Without a memory copy the descriptor still stands where the waiting
  // writes begin (every seek elsewhere drained them); with one, every disk
  // operation seeks first.
  bool ok = !pending_failed_ && (!copy_active_ || DiskSeek(pending_at_) == pending_at_);
  ok = ok && file_.write(pending_.data(), pending_.size()) == static_cast<std::int64_t>(pending_.size());
  pending_.clear();
  if (!ok) pending_failed_ = true;
  return ok;
}

void TCommonFileStream::DrainOrRaise() {
  if (pending_limit_ > 0 && !DrainPending()) raise(10, "Chyba zápis na disk");
}

bool TCommonFileStream::CommitRewrite() {
  // A mapped copy whose file was cut under it holds zeros where the cut
  // pages were: neither written out nor taken as the file it was read from.
  if (staged_rewrite_ && copy_.lost()) return false;
  if (!staged_rewrite_ || !staged_dirty_) return true;
  if (rewrite_in_place_ && SharesItsBytes()) {
    // The working file is another name of a file someone else owns (a run
    // stages its large files as hard links): writing it in place would
    // change that file too. A new file takes the name instead, flushed as
    // little as the in-place write; the owner's file keeps its bytes.
    const PlatformMode pm = platform_mode(kind_, false);
    const platform::SpareReplace spared =
        spare_.empty() ? platform::SpareReplace::Unusable
                       : platform::replace_file_held_from_spare(file_, std::span<const std::uint8_t>(copy_), spare_,
                                                                pm.access, pm.share);
    if (spared == platform::SpareReplace::Failed) return false;
    if (spared == platform::SpareReplace::Unusable &&
        !platform::replace_file_held(file_, std::span<const std::uint8_t>(copy_), pm.access, pm.share, nullptr,
                                     platform::FileModeRule::DataFile, platform::FileFlush::Leave))
      return false;
    file_date_ = file_.modification_time();
    staged_dirty_ = false;
    copy_in_file_ = true;
    return true;
  }
  if (rewrite_in_place_) {
    if (file_.seek(0, SEEK_SET) != 0) return false;
    // A working file the run made afresh (its instructions, its deductions)
    // has none of the blocks yet.
    platform::reserve_blocks_for_write(file_.native_handle(), 0, copy_.size());
    std::size_t done = 0;
    while (done < copy_.size()) {
      const std::int64_t n = file_.write(copy_.data() + done, copy_.size() - done);
      if (n <= 0) return false;
      done += static_cast<std::size_t>(n);
    }
    if (!file_.truncate(static_cast<std::int64_t>(copy_.size()))) return false;
    staged_dirty_ = false;
    copy_in_file_ = true;
    return true;
  }
  // The stream takes the new file with its own share mode before the file
  // gets the name, so no other program comes in between the replacement
  // and the stream's next write or its release.
  const PlatformMode pm = platform_mode(kind_, false);
  const std::int64_t position = file_.seek(0, SEEK_CUR);
  if (!platform::replace_file_held(file_, std::span<const std::uint8_t>(copy_), pm.access, pm.share, nullptr,
                                   platform::FileModeRule::DataFile))
    return false;
  if (position > 0) (void)file_.seek(position, SEEK_SET);
  file_date_ = file_.modification_time();
  staged_dirty_ = false;
  copy_in_file_ = true;
  return true;
}

// ---- record locks ---------------------------------------------------------

void TCommonFileStream::CheckSlot(std::size_t slot) const {
  if (slot >= slots_.size())
    throw std::out_of_range("Lock slot " + std::to_string(slot) + " outside the table (" +
                            path_ + ")");
}

bool TCommonFileStream::LockRecordsAlways() {
  if (locks_always_) return lock_stream_ != nullptr;
  locks_always_ = true;
  if (lock_stream_) return true;
  const std::string path = CompanionPath(".LCK");
  try {
    // An installation without record locks may have no lock files; another
    // program making it at the same moment is as good.
    if (!is_regular_file(path)) (void)CreateNew(path, 0);
  } catch (const std::exception&) {
  }
  try {
    lock_stream_ = CreateSharedReadWrite(path, false);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool TCommonFileStream::LockInLockFile(std::int32_t offset, std::int32_t length) {
  if (!RealRecordLocks()) return true;
  if (lock_stream_) return lock_stream_->file_.lock_range(offset, length);
  // Without a lock file the stream's own share mode decides: a stream that
  // keeps other writers out may change any record.
  return kind_ != kAccess_R_W && kind_ != kAccess_Shared && kind_ != kAccess_RW_OK;
}

void TCommonFileStream::UnlockInLockFile(std::int32_t offset, std::int32_t length) {
  if (RealRecordLocks() && lock_stream_) lock_stream_->file_.unlock_range(offset, length);
}

bool TCommonFileStream::LockRegion(std::int32_t offset, std::int32_t length) {
  return LockRegionInSlot(0, offset, length);
}

TCommonFileStream::SlotTake TCommonFileStream::TakeSlotRange(std::size_t slot, std::int32_t offset,
                                                             std::int32_t length) {
  if (slot == 0 && slots_.empty()) slots_.resize(1);
  CheckSlot(slot);
  TRecLock& s = slots_[slot];
  if (s.held && s.offset == offset && s.length == length) return SlotTake::AlreadyHeld;
  if (s.held) {
    // The slot held another range: let it go rather than leak it.
    ReleaseSlotRange(slot);
    s.held = false;
  }
  if (!LockInLockFile(offset, length)) return SlotTake::Refused;
  s = TRecLock{true, offset, length};
  return SlotTake::Taken;
}

bool TCommonFileStream::LockMarkInSlot(std::size_t slot, std::int32_t offset) {
  return TakeSlotRange(slot, offset, 1) != SlotTake::Refused;
}

bool TCommonFileStream::LockRegionInSlot(std::size_t slot, std::int32_t offset,
                                         std::int32_t length) {
  const SlotTake take = TakeSlotRange(slot, offset, length);
  if (take != SlotTake::Taken) return take == SlotTake::AlreadyHeld;
  // Under the lock the stream must stand on the file that is there now;
  // when that cannot be, the lock is of no use and goes.
  if (!RefreshIfReplaced()) {
    ReleaseSlotRange(slot);
    slots_[slot].held = false;
    return false;
  }
  return true;
}

bool TCommonFileStream::LockRecord(std::int32_t n) { return LockRegion(n, 1); }

bool TCommonFileStream::LockRecordInSlot(std::size_t slot, std::int32_t n) {
  for (const TRecLock& s : slots_)
    if (s.held && s.offset == n && s.length == 1) return true;
  return LockRegionInSlot(slot, n, 1);
}

bool TCommonFileStream::LockRecordRange(std::int32_t first, std::int32_t last) {
  return LockRegion(first, last - first + 1);
}

bool TCommonFileStream::LockWholeFile() {
  // Every record a record lock can name, whatever the lock file's length:
  // the installation ships its lock files empty, and a range cut to the
  // file's length would leave the records beyond it to other users.
  constexpr std::int32_t kWholeRange = 99999998;
  if (!RealRecordLocks()) {
    if (slots_.empty()) slots_.resize(1);
    slots_[0] = TRecLock{true, 0, kWholeRange};
    return true;
  }
  return LockRegion(0, kWholeRange);
}

bool TCommonFileStream::IsRecordLocked(std::int32_t n) const {
  return !slots_.empty() && IsRecordLockedInSlot(0, n);
}

bool TCommonFileStream::IsRecordLockedInSlot(std::size_t slot, std::int32_t n) const {
  CheckSlot(slot);
  const TRecLock& s = slots_[slot];
  return s.held && s.offset == n && s.length == 1;
}

bool TCommonFileStream::HoldsRecord(std::int32_t n) const {
  return std::any_of(slots_.begin(), slots_.end(), [n](const TRecLock& s) {
    return s.held && s.length > 0 && n >= s.offset && n - s.offset < s.length;
  });
}

bool TCommonFileStream::HasAnyLock() const {
  return std::any_of(slots_.begin(), slots_.end(), [](const TRecLock& s) {
    return s.held && (s.offset != 0 || s.length != 0);
  });
}

void TCommonFileStream::UnlockSlot(std::size_t slot) {
  CheckSlot(slot);
  TRecLock& s = slots_[slot];
  if (!s.held) return;
  ReleaseSlotRange(slot);
  s.held = false;
}

void TCommonFileStream::ReleaseSlotRange(std::size_t slot) {
  // The locks of one stream are one set of bytes of the lock file: a whole-
  // file lock and a record lock overlap. Releasing one slot must not drop
  // a record that another slot of this stream still holds.
  const TRecLock& mine = slots_[slot];
  std::vector<std::pair<std::int64_t, std::int64_t>> kept;  // [begin, end)
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const TRecLock& o = slots_[i];
    if (i == slot || !o.held || o.length <= 0) continue;
    kept.emplace_back(o.offset, std::int64_t{o.offset} + o.length);
  }
  std::sort(kept.begin(), kept.end());
  std::int64_t from = mine.offset;
  const std::int64_t end = std::int64_t{mine.offset} + mine.length;
  for (const auto& [b, e] : kept) {
    if (e <= from || b >= end) continue;
    if (b > from) UnlockInLockFile(static_cast<std::int32_t>(from), static_cast<std::int32_t>(b - from));
    from = std::max(from, e);
  }
  if (from < end) UnlockInLockFile(static_cast<std::int32_t>(from), static_cast<std::int32_t>(end - from));
}

void TCommonFileStream::UnlockAll() { ReleaseSlotsFrom(0); }

void TCommonFileStream::ReleaseSlotsFrom(std::size_t first) {
  for (std::size_t i = first; i < slots_.size(); ++i) UnlockSlot(i);
  if (slots_.size() > 1) slots_.resize(std::max<std::size_t>(first, 1));
}

void TCommonFileStream::InitLockSlots(std::size_t count) {
  if (count == 0) return;
  for (std::size_t i = 0; i < slots_.size(); ++i) UnlockSlot(i);  // nothing stays locked unseen
  slots_.assign(count, TRecLock{});
}

void TCommonFileStream::AddLockSlot() { slots_.push_back(TRecLock{}); }

bool TCommonFileStream::StandsOnFilesAtPaths() {
  const platform::FileIdentity open = platform::identity_of(file_.native_handle());
  if (!open.known || !(open == platform::identity_at(file_.path()))) return false;
  return !lock_stream_ || lock_stream_->StandsOnFilesAtPaths();
}

std::int64_t TCommonFileStream::GetLockFileLength() {
  if (!lock_stream_) return 0;
  const std::int64_t size = lock_stream_->file_.size();
  return size < 0 ? 0 : size;
}

// ---- whole-file semaphore -------------------------------------------------

bool TCommonFileStream::LockSemaphore(int action, int purpose, bool may_ask) {
  const std::string path = CompanionPath(".LCS");
  if (action == 0) {
    if (semaphore_stream_) {
      show("Interní chyba", "Pokus o \"zamknutí\" souboru " + path_ + "\r" +
                                "Tento soubor již \"zamčen\" je.\r" +
                                "Informujte prosím naši firmu");
      return false;
    }
    for (;;) {
      for (int attempt = 1; attempt <= 3; ++attempt) {
        try {
          if (purpose == 0) {
            if (!is_regular_file(path)) {
              try {
                (void)CreateNew(path, 0);
              } catch (const TVeryCommonFileStreamException&) {
                // somebody else made it in the meantime, or cannot now: the open decides
              }
            }
            semaphore_stream_ = CreateForRead(path, 0);
          } else {
            semaphore_stream_ = CreateForUpdate(path, 1);
          }
          return true;
        } catch (const TVeryCommonFileStreamException&) {
          if (attempt < 3) std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
      }
      if (!may_ask) return false;
      const std::string text =
          purpose == 0
              ? "Soubor " + path_ + " nelze \"zamknout\" pro načtení údajů\r" +
                    "Pravděpodobně do něj zrovna jiný uživatel dělal změny. Chcete zkusit "
                    "znovu?\r" +
                    "Pokud ne, musíme akci zrušit!"
              : "Soubor " + path_ + " nelze \"zamknout\" pro uložení vašich změn.\r" +
                    "Pravděpodobně z něj zrovna četl jiný uživatel. Chcete zkusit znovu?\r" +
                    "Pokud ne, tak vaše změny nebudou uloženy!";
      if (!platform::ask_yes_no("Zkusit znovu?", text, true)) return false;
    }
  }
  if (action == 1) {
    if (!semaphore_stream_) {
      show("Interní chyba", "Pokus o \"odemknutí\" souboru " + path_ + "\r" +
                                "Tento soubor není \"zamčen\".\r" + "Informujte prosím naši firmu");
      return false;
    }
    semaphore_stream_.reset();
    // Another program may still hold it; then it stays, without a word.
    (void)platform::remove_if_not_held(path);
    return true;
  }
  return true;
}

// ---- helpers of the unit --------------------------------------------------

bool ValidateFolderEntry(const std::string& path, const std::string& info_text, bool required,
                         int maximum_length, bool may_create, bool create_without_asking) {
  if (required && path.empty()) {
    show("Chyba", "Tento údaj není vyplněn a je povinný\rZadejte adresář\r" + info_text);
    return false;
  }
  if (maximum_length > 0 && core::utf8_length(path) > static_cast<std::size_t>(maximum_length)) {
    show("Chyba", "Údaj má počet znaků delší než \"" + std::to_string(maximum_length) +
                      "\", což není povoleno\rZadejte jiný adresář\r" + info_text);
    return false;
  }
  std::error_code ec;
  if (path.empty() || fs::is_directory(platform::resolve_path_case(path), ec)) return true;
  if (!may_create) return false;
  if (!create_without_asking &&
      platform::ask("Dotaz", "Adresář " + path + " neexistuje\rChcete jej založit?\r" + info_text,
                    'Q', platform::Buttons::YesNo, platform::Answer::Yes) != platform::Answer::Yes)
    return false;
  if (!platform::create_data_folders(path) || !fs::is_directory(path, ec)) {
    show("Chyba", "Adresář " + path + " nelze založit\r" +
                      "Je třeba zadat celou cestu nebo vyberte myší rozbalením nabídky\r" +
                      info_text);
    return false;
  }
  return true;
}

bool CheckTextLengthLimit(const std::string& text, const std::string& info_text,
                          int maximum_length) {
  if (maximum_length <= 0) return true;
  if (core::utf8_length(text) <= static_cast<std::size_t>(maximum_length)) return true;
  show("Chyba", "Údaj má počet znaků delší než \"" + std::to_string(maximum_length) +
                    "\", což není povoleno\rZadejte jiný adresář\r" + info_text);
  return false;
}

bool CompletePendingFileReplace(const std::string& path) {
  std::error_code ec;
  const fs::path target(platform::resolve_path_case(path));
  const fs::path fresh(platform::resolve_path_case(fs::path(path).replace_extension(".New").string()));
  if (!fs::is_regular_file(fresh, ec)) return true;
  const fs::path old = fs::path(target).replace_extension(".Old");
  const bool had_target = fs::is_regular_file(target, ec);
  if (had_target) {
    const fs::path stale_old(platform::resolve_path_case(old.string()));
    if (fs::exists(stale_old, ec) && !fs::remove(stale_old, ec)) return true;
    // renames within one folder: each step is whole or not at all
    fs::rename(target, old, ec);
    if (ec) return true;
  }
  fs::rename(fresh, target, ec);
  if (ec && had_target) fs::rename(old, target, ec);
  return true;
}

}  // namespace pel::base
