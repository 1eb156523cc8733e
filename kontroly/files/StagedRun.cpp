#include "kontroly/files/StagedRun.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

#include "core/text/S_STR.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "platform/files/copy_range.h"
#include "platform/files/handed_bytes.h"
#include "platform/files/shared_file.h"
#include "platform/files/unique_fd.h"
#include "platform/threads/side_by_side.h"

namespace pel::kontroly {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCommitList = "COMMIT";

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

bool IsRunFile(const std::string& name) {
  const auto& names = RunFileNames();
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return core::SameAsciiTextNoCase(n, name); });
}

// The whole content of a file; false when it cannot be read.
bool ReadAll(const std::string& path, std::vector<std::uint8_t>& bytes) {
  platform::SharedFile file;
  if (file.open_existing(path, platform::FileAccess::Read, platform::FileShare::ReadWrite) !=
      platform::OpenError::None)
    return false;
  const std::int64_t size = file.size();
  if (size < 0) return false;
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::int64_t got = file.read(bytes.data() + done, bytes.size() - done);
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// The modification time a staged copy carries until the run writes it.  A
// write, a truncation or a file renamed over it gives it the time of the
// run, so at the commit a copy still carrying this time is unchanged and
// needs neither reading back nor comparing.
constexpr timespec kUntouchedStamp{1, 0};

bool CarriesUntouchedStamp(const struct stat& st) {
  return st.st_mtim.tv_sec == kUntouchedStamp.tv_sec && st.st_mtim.tv_nsec == kUntouchedStamp.tv_nsec;
}

// Copies a period file into the staging folder inside the kernel
// (copy_file_range, so the bytes never pass through the run's memory).  It
// is not flushed here: only the files that change are put in place, and
// those are flushed before the commit list is written.  `stamped` tells
// whether the copy carries the untouched stamp; where the file system cannot
// set it, the caller keeps the bytes to compare instead.
// `clone_only`: only where the file system clones (false, and no file left,
// elsewhere).
bool CopyStaged(const std::string& from, const std::string& to, bool& stamped, bool clone_only = false) {
  platform::SharedFile in;
  if (in.open_existing(from, platform::FileAccess::Read, platform::FileShare::ReadWrite) !=
      platform::OpenError::None)
    return false;
  platform::SharedFile out;
  if (out.create_new(to, platform::FileShare::ReadWrite) != platform::OpenError::None) return false;
  const std::int64_t size = in.size();
  if (size < 0) return false;
  std::int64_t done = 0;
  // A file system that shares extents between files (a reflink) makes the
  // copy without copying a byte; the copy is still a file of its own.
  if (size > 0 && ::ioctl(out.native_handle(), FICLONE, in.native_handle()) == 0) done = size;
  if (clone_only && done < size) {
    (void)out.close();
    (void)::unlink(to.c_str());
    return false;
  }
  while (done < size) {
    const ssize_t n = ::copy_file_range(in.native_handle(), nullptr, out.native_handle(), nullptr,
                                        static_cast<std::size_t>(size - done), 0);
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)) break;
    if (n <= 0) return false;
    done += n;
  }
  if (done < size) {
    // A file system without the in-kernel copy: through a buffer.
    std::vector<std::uint8_t> bytes(1 << 20);
    if (in.seek(done, SEEK_SET) != done || out.seek(done, SEEK_SET) != done) return false;
    while (done < size) {
      const std::int64_t got = in.read(bytes.data(), bytes.size());
      if (got <= 0) return false;
      std::int64_t put = 0;
      while (put < got) {
        const std::int64_t n = out.write(bytes.data() + put, static_cast<std::size_t>(got - put));
        if (n <= 0) return false;
        put += n;
      }
      done += got;
    }
  }
  // Put in place later, the file is a data file of the office's group
  // (kDataFileMode), whatever an older installation (0644) or a restore
  // (0600) had left it with.
  (void)::fchmod(out.native_handle(), platform::kDataFileMode);
  const timespec times[2] = {{0, UTIME_OMIT}, kUntouchedStamp};
  stamped = ::futimens(out.native_handle(), times) == 0;
  if (stamped) {
    struct stat st {};
    stamped = ::fstat(out.native_handle(), &st) == 0 && CarriesUntouchedStamp(st);
  }
  return out.close();
}

// Stages a large file as a second name of the period's own file: nothing is
// copied, and the run reads the pages the period's file already has in
// memory. It is safe only because every writer of the run replaces a staged
// file it changes by a new one (TCommonFileStream::CommitRewrite) instead of
// writing it in place; the commit checks that the period's file kept its
// bytes. False where the file system has no hard links (or refuses this
// one): the caller copies instead.
bool LinkStaged(const std::string& from, const std::string& to, StagedLink& link) {
  struct stat st {};
  if (::lstat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  // What the period's file is now; a write through the link would change it.
  if (::lstat(to.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    (void)::unlink(to.c_str());
    return false;
  }
  link = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
  return true;
}

bool SameLinkedFile(const struct stat& st, const StagedLink& link) {
  return static_cast<std::uint64_t>(st.st_dev) == link.device && static_cast<std::uint64_t>(st.st_ino) == link.inode;
}

bool LinkedFileKeptItsBytes(const struct stat& st, const StagedLink& link) {
  return st.st_size == link.size && st.st_mtim.tv_sec == link.modified_sec &&
         st.st_mtim.tv_nsec == link.modified_nsec;
}

// Whether two files hold the same bytes, read side by side in pieces; false
// when either cannot be read.
bool SameContent(const std::string& a, const std::string& b) {
  platform::SharedFile fa, fb;
  if (fa.open_existing(a, platform::FileAccess::Read, platform::FileShare::ReadWrite) != platform::OpenError::None ||
      fb.open_existing(b, platform::FileAccess::Read, platform::FileShare::ReadWrite) != platform::OpenError::None)
    return false;
  const std::int64_t size = fa.size();
  if (size < 0 || size != fb.size()) return false;
  // The pieces are read over, never zeroed first. Most calls stop at the
  // first piece, where a run's change shows (the label, the first records),
  // so the pieces start small and grow: a changed file costs a few pages of
  // each, not a megabyte.
  constexpr std::size_t kFirstPiece = std::size_t{64} << 10;
  constexpr std::size_t kPiece = std::size_t{1} << 20;
  const auto buffer = static_cast<std::size_t>(std::min<std::int64_t>(kPiece, size));
  const auto pa = std::make_unique_for_overwrite<std::uint8_t[]>(buffer);
  const auto pb = std::make_unique_for_overwrite<std::uint8_t[]>(buffer);
  std::size_t length = kFirstPiece;
  for (std::int64_t done = 0; done < size; length = std::min(length * 2, kPiece)) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(length), size - done));
    for (auto [file, piece] : {std::pair{&fa, pa.get()}, std::pair{&fb, pb.get()}}) {
      std::size_t got = 0;
      while (got < want) {
        const std::int64_t n = file->read(piece + got, want - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
      }
    }
    if (std::memcmp(pa.get(), pb.get(), want) != 0) return false;
    done += static_cast<std::int64_t>(want);
  }
  return true;
}

// Flushes the staged files to the disk before they are put in place. The
// write-back of every file is started first, so the large files are handed
// to the disk at once rather than one after another, and the flushes that
// follow wait for writes already under way: the first takes the journal
// commit that the others then find done. A thread of its own for each
// flush did the same for a thread's start and its pages each time.
bool SyncFiles(const std::vector<std::string>& paths) {
  std::vector<platform::SharedFile> files(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (files[i].open_existing(paths[i], platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite) !=
        platform::OpenError::None)
      return false;
  }
  for (auto& file : files) platform::start_writeback(file.native_handle());
  bool all = true;
  for (auto& file : files) all = file.sync() && all;
  for (auto& file : files) all = file.close() && all;
  return all;
}

// The run's files as the period folder spells them, in the order of
// RunFileNames, from one listing of the folder: looking each name up on its
// own walks the whole path again for every file the period lacks. As in a
// lookup by name, the exact spelling wins, else the first spelling in byte
// order. A folder that cannot be listed has none of them.
std::vector<std::pair<std::string, std::string>> FindRunFiles(const std::string& data_dir) {
  std::vector<std::vector<std::string>> spellings(RunFileNames().size());
  std::error_code ec;
  for (fs::directory_iterator it(data_dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto& names = RunFileNames();
    for (std::size_t i = 0; i < names.size(); ++i)
      if (core::SameAsciiTextNoCase(names[i], name)) spellings[i].push_back(name);
  }
  std::vector<std::pair<std::string, std::string>> found;
  for (std::size_t i = 0; i < spellings.size(); ++i) {
    std::vector<std::string>& names = spellings[i];
    if (names.empty()) continue;
    std::sort(names.begin(), names.end());
    // The exact spelling counts where it leads somewhere (not a dangling link).
    const auto exact = std::find(names.begin(), names.end(), RunFileNames()[i]);
    const std::string& chosen =
        exact != names.end() && fs::exists(data_dir + *exact, ec) ? *exact : names.front();
    found.emplace_back(chosen, data_dir + chosen);
  }
  return found;
}

// From this size a file is staged without a copy where it can be, and kept
// aside as a spare when a commit replaces it.
constexpr std::int64_t kLargeFile = 1 << 20;

// Keeps the period's file of the name, about to be replaced, aside as the
// spare of its name (a second name first, then put in place, so that the
// spare folder never holds half of it); a small or missing file, or one
// that cannot be kept, is simply replaced. A kill here leaves at most a
// spare that is also the period's file, which no writer uses, or a leftover
// second name, which the next run clears.
void KeepAsSpare(const std::string& data_dir, const std::string& name) {
  struct stat st {};
  if (::lstat((data_dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < kLargeFile) return;
  const std::string folder = data_dir + kSpareFolderName + "/";
  if (::mkdir(folder.c_str(), platform::kDataFolderMode) != 0 && errno != EEXIST) return;
  // Kept aside already by a commit killed before its rename.
  struct stat kept {};
  if (::lstat((folder + name).c_str(), &kept) == 0 && kept.st_dev == st.st_dev && kept.st_ino == st.st_ino) return;
  const std::string second = folder + ".keep-" + name;
  (void)::unlink(second.c_str());
  if (::link((data_dir + name).c_str(), second.c_str()) != 0) return;
  if (std::rename(second.c_str(), (folder + name).c_str()) != 0) (void)::unlink(second.c_str());
}

// Clears the spare folder of everything but the spares of run files (what a
// run killed while keeping one aside left).
void ClearSpareLeftovers(const std::string& data_dir) {
  std::error_code ec;
  const std::string folder = data_dir + kSpareFolderName;
  if (!fs::is_directory(fs::symlink_status(folder, ec))) {
    if (fs::exists(fs::symlink_status(folder, ec))) fs::remove_all(folder, ec);
    return;
  }
  std::vector<fs::path> stray;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsRunFile(name) || !it->is_regular_file(ec) || it->is_symlink(ec)) stray.push_back(it->path());
  }
  for (const fs::path& p : stray) fs::remove_all(p, ec);
}

void RenameOrThrow(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0)
    throw TGorvaxFileError(to, "Výsledek výpočtu nelze uložit na místo souboru");
}

}  // namespace

std::string SpareOf(const std::string& staged_path) {
  const fs::path staged(staged_path);
  return (staged.parent_path().parent_path() / kSpareFolderName / staged.filename()).string();
}

const std::vector<std::string>& RunFileNames() {
  static const std::vector<std::string> names = {
      "MZ_PARAM.DTA", "MZ_KMEN.DTA",  "MZ_MESP.DTA",  "MZ_ROZPD.DTA", "MZ_DAZUD.DTA",
      "MZ_DOVOL.DTA", "MZ_SRAZ.DTA",  "MZ_NAHPN.DTA", "MZ_VYSTU.DTA", "MZ_DOCH.DTA",
      "MZ_INSTR.DTA", "MZ_CHYBY.DTA", "MZ_VZDPP.DTA", "MZ_NAZMZ.DTA", "MZ_RKAL.DTA"};
  return names;
}

bool RecoverInterruptedRun(const std::string& data_dir_in) {
  const std::string data_dir = WithSlash(data_dir_in);
  const std::string staging = data_dir + kStagingFolderName + "/";
  std::error_code ec;
  const fs::file_status own = fs::symlink_status(data_dir + kStagingFolderName, ec);
  if (!fs::exists(own)) return false;
  // Only a folder of our own is finished; anything else of that name (a link
  // elsewhere) is merely removed.
  if (fs::is_directory(own) && fs::is_regular_file(fs::symlink_status(staging + kCommitList, ec))) {
    std::vector<std::uint8_t> list;
    if (!ReadAll(staging + kCommitList, list))
      throw TGorvaxFileError(staging + kCommitList, "Seznam souborů přerušeného výpočtu nelze přečíst");
    // The staged files were complete when the list was written: finish.
    std::string name;
    for (std::uint8_t c : list) {
      if (c != '\n') {
        name.push_back(static_cast<char>(c));
        continue;
      }
      if (!name.empty() && IsRunFile(name) && fs::is_regular_file(fs::symlink_status(staging + name, ec))) {
        KeepAsSpare(data_dir, name);
        RenameOrThrow(staging + name, data_dir + name);
      }
      name.clear();
    }
    if (!platform::sync_folder(data_dir)) throw TGorvaxFileError(data_dir, "Složku období nelze zapsat na disk");
  }
  fs::remove_all(data_dir + kStagingFolderName, ec);
  if (ec) throw TGorvaxFileError(staging, "Zbytky přerušeného výpočtu nelze odstranit");
  return true;
}

StagedRun::StagedRun(const std::string& data_dir)
    : data_dir_(WithSlash(data_dir)), staging_dir_(data_dir_ + kStagingFolderName + "/") {
  if (!lock_.try_lock(data_dir_)) {
    const int error = lock_.last_error();
    if (error == EWOULDBLOCK) throw TGorvaxFileError(data_dir_, "Nad obdobím právě běží jiný výpočet");
    // A file system without folder locks (some network shares) still
    // computes: the payroll program's exclusive-action lock keeps other
    // computations of the company away.
    if (error != ENOLCK && error != EOPNOTSUPP && error != EINVAL && error != EBADF)
      throw TGorvaxFileError(data_dir_, "Složku období nelze otevřít");
  }
  (void)RecoverInterruptedRun(data_dir_);
  ClearSpareLeftovers(data_dir_);
  std::error_code ec;
  if (!fs::create_directory(staging_dir_, ec) || ec)
    throw TGorvaxFileError(staging_dir_, "Pracovní složku výpočtu nelze založit");
  fs::permissions(staging_dir_, fs::status(data_dir_, ec).permissions(), ec);
  try {
    struct Staged {
      std::string from;
      std::string name;  // as found in the folder
      std::int64_t size = 0;
      bool copied = false;
      bool stamped = false;
      bool linked = false;
      StagedLink link;
    };
    std::vector<Staged> files;
    for (const auto& [name, found] : FindRunFiles(data_dir_)) {
      if (!fs::is_regular_file(found, ec)) continue;
      struct stat st {};
      if (::stat(found.c_str(), &st) != 0) throw TGorvaxFileError(found, "Soubor nelze přečíst");
      files.push_back({found, name, st.st_size, false, false, false, StagedLink{}});
    }
    const auto copy = [this](Staged& f) noexcept {
      try {
        f.copied = CopyStaged(f.from, staging_dir_ + f.name, f.stamped);
      } catch (...) {
        f.copied = false;
      }
    };
    // A large file is cloned where the file system can, else linked, and
    // copied only where neither works.
    const auto stage_large = [this, &copy](Staged& f) noexcept {
      try {
        const std::string to = staging_dir_ + f.name;
        f.copied = CopyStaged(f.from, to, f.stamped, true);
        if (!f.copied) f.copied = f.linked = LinkStaged(f.from, to, f.link);
      } catch (...) {
        f.copied = f.linked = false;
      }
      if (!f.copied) copy(f);
    };
    {
      // The large files are copied side by side, the small ones one after
      // another: each copy is a file of its own in the staging folder, so
      // they share nothing but the folder, and all of them have ended before
      // anything is checked or thrown away.
      std::vector<Staged*> large;
      for (Staged& f : files)
        if (f.size >= kLargeFile) large.push_back(&f);
      platform::RunSideBySide(large.size() + 1, [&](std::size_t i) {
        if (i < large.size()) {
          stage_large(*large[i]);
          return;
        }
        for (Staged& f : files)
          if (f.size < kLargeFile) copy(f);
      });
    }
    for (Staged& f : files) {
      if (!f.copied) throw TGorvaxFileError(f.from, "Soubor nelze připravit pro výpočet");
      if (f.linked) {
        linked_.emplace(f.name, f.link);
      } else if (!f.stamped) {
        std::vector<std::uint8_t> bytes;
        if (!ReadAll(f.from, bytes)) throw TGorvaxFileError(f.from, "Soubor nelze přečíst");
        originals_.emplace(f.name, std::move(bytes));
      } else {
        stamped_.insert(f.name);
      }
    }
  } catch (...) {
    Discard();
    throw;
  }
}

StagedRun::~StagedRun() {
  if (!done_) Discard();
}

void StagedRun::Discard() noexcept {
  std::error_code ec;
  fs::remove_all(data_dir_ + kStagingFolderName, ec);
  done_ = true;
}

void StagedRun::Commit() {
  std::vector<std::string> changed;
  std::vector<std::string> unchanged;
  std::error_code ec;
  // Dropping a large file's pages from memory, which its unlink does, takes
  // about as long as its flush; the copies that did not change are thrown
  // away while the changed ones are flushed.
  std::jthread drop_unchanged;
  try {
    for (const auto& entry : fs::directory_iterator(staging_dir_)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || entry.is_symlink() || !IsRunFile(name)) continue;
      const bool same = [&] {
        if (const auto link = linked_.find(name); link != linked_.end()) {
          struct stat st {};
          if (::lstat(entry.path().c_str(), &st) != 0)
            throw TGorvaxFileError(data_dir_ + name, "Výsledek výpočtu nelze přečíst");
          if (SameLinkedFile(st, link->second)) {
            // Still the period's own file: it must have kept its bytes.
            if (!LinkedFileKeptItsBytes(st, link->second))
              throw TGorvaxFileError(data_dir_ + name, "Soubor období byl během výpočtu změněn");
            return true;
          }
          // Replaced by the run: the period's file must still be as staged.
          struct stat own {};
          if (::lstat((data_dir_ + name).c_str(), &own) != 0 || !SameLinkedFile(own, link->second) ||
              !LinkedFileKeptItsBytes(own, link->second))
            throw TGorvaxFileError(data_dir_ + name, "Soubor období byl během výpočtu změněn");
          return SameContent(entry.path().string(), data_dir_ + name);
        }
        if (stamped_.count(name) != 0) {
          struct stat st {};
          if (::lstat(entry.path().c_str(), &st) != 0)
            throw TGorvaxFileError(data_dir_ + name, "Výsledek výpočtu nelze přečíst");
          // Written, perhaps with the bytes it had: an unchanged file is not
          // flushed and put in place again.
          return CarriesUntouchedStamp(st) || SameContent(entry.path().string(), data_dir_ + name);
        }
        if (const auto original = originals_.find(name); original != originals_.end()) {
          std::vector<std::uint8_t> bytes;
          if (!ReadAll(entry.path().string(), bytes))
            throw TGorvaxFileError(data_dir_ + name, "Výsledek výpočtu nelze přečíst");
          return original->second == bytes;
        }
        return false;
      }();
      (same ? unchanged : changed).push_back(name);
    }
    const auto drop = [this, &unchanged] {
      for (const std::string& name : unchanged) (void)::unlink((staging_dir_ + name).c_str());
    };
    try {
      drop_unchanged = std::jthread(drop);
    } catch (const std::system_error&) {
      drop();
    }
    std::vector<std::string> paths;
    for (const std::string& name : changed) paths.push_back(staging_dir_ + name);
    if (!SyncFiles(paths))
      throw TGorvaxFileError(data_dir_ + (changed.empty() ? std::string() : changed.front()),
                             "Výsledek výpočtu nelze zapsat na disk");
    std::vector<std::uint8_t> list;
    for (const std::string& name : changed) {
      list.insert(list.end(), name.begin(), name.end());
      list.push_back('\n');
    }
    std::string why;
    if (!platform::write_file_atomically(staging_dir_ + kCommitList, list, &why))
      throw TGorvaxFileError(data_dir_, "Výsledek výpočtu nelze uložit (" + why + ")");
  } catch (...) {
    if (drop_unchanged.joinable()) drop_unchanged.join();
    Discard();
    throw;
  }
  // From here on the run is complete: a failure leaves the list, and the
  // next run finishes putting the files in place.
  done_ = true;
  // A period file replaced by the rename loses its pages from memory with
  // its last link, most of a rename's time for a large file: each is held
  // open across the renames and let go side by side with the others.
  std::vector<platform::UniqueFd> replaced;
  for (const std::string& name : changed) {
    platform::UniqueFd old(::open((data_dir_ + name).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (old.valid()) replaced.push_back(std::move(old));
  }
  for (const std::string& name : changed) {
    KeepAsSpare(data_dir_, name);
    RenameOrThrow(staging_dir_ + name, data_dir_ + name);
  }
  if (!platform::sync_folder(data_dir_)) throw TGorvaxFileError(data_dir_, "Složku období nelze zapsat na disk");
  // The files are in place: what the run's writers kept of them may serve
  // the next run of the program.
  {
    std::vector<std::string> placed;
    for (const std::string& name : changed) placed.push_back(data_dir_ + name);
    platform::SealHandedBytes(placed);
  }
  platform::RunSideBySide(replaced.size(), [&replaced](std::size_t i) { replaced[i].reset(); });
  if (drop_unchanged.joinable()) drop_unchanged.join();
  fs::remove_all(data_dir_ + kStagingFolderName, ec);
}

}  // namespace pel::kontroly
