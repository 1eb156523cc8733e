#include "kontroly/files/StagedRun.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "kontroly/files/GorvaxFileErrors.h"
#include "platform/drives/drives.h"
#include "platform/files/shared_file.h"

namespace pel::kontroly {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCommitList = "COMMIT";

std::string WithSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

bool IsRunFile(const std::string& name) {
  const auto& names = RunFileNames();
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameName(n, name); });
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

// A staged copy. It is not flushed here: only the files that change are put
// in place, and those are flushed before the commit list is written.
bool WriteCopy(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  platform::SharedFile file;
  if (file.create_new(path, platform::FileShare::ReadWrite) != platform::OpenError::None) return false;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::int64_t put = file.write(bytes.data() + done, bytes.size() - done);
    if (put <= 0) return false;
    done += static_cast<std::size_t>(put);
  }
  return file.close();
}

// Flushes a staged file to the disk before it is put in place.
bool SyncFile(const std::string& path) {
  platform::SharedFile file;
  if (file.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::ReadWrite) !=
      platform::OpenError::None)
    return false;
  const bool synced = file.sync();
  return file.close() && synced;
}

void RenameOrThrow(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0)
    throw TGorvaxFileError(to, "Výsledek výpočtu nelze uložit na místo souboru");
}

}  // namespace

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
      if (!name.empty() && IsRunFile(name) && fs::is_regular_file(fs::symlink_status(staging + name, ec)))
        RenameOrThrow(staging + name, data_dir + name);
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
  std::error_code ec;
  if (!fs::create_directory(staging_dir_, ec) || ec)
    throw TGorvaxFileError(staging_dir_, "Pracovní složku výpočtu nelze založit");
  fs::permissions(staging_dir_, fs::status(data_dir_, ec).permissions(), ec);
  try {
    for (const std::string& name : RunFileNames()) {
      const auto found = platform::find_existing_case_insensitive(data_dir_ + name);
      if (!found || !fs::is_regular_file(*found, ec)) continue;
      const std::string actual = fs::path(*found).filename().string();
      std::vector<std::uint8_t> bytes;
      if (!ReadAll(*found, bytes)) throw TGorvaxFileError(*found, "Soubor nelze přečíst");
      if (!WriteCopy(staging_dir_ + actual, bytes))
        throw TGorvaxFileError(*found, "Soubor nelze připravit pro výpočet");
      // Put in place later, the file keeps the access rights it had.
      struct stat st {};
      if (::stat(found->c_str(), &st) == 0) ::chmod((staging_dir_ + actual).c_str(), st.st_mode & 07777);
      originals_.emplace(actual, std::move(bytes));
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
  std::error_code ec;
  try {
    for (const auto& entry : fs::directory_iterator(staging_dir_)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || entry.is_symlink() || !IsRunFile(name)) continue;
      std::vector<std::uint8_t> bytes;
      if (!ReadAll(entry.path().string(), bytes))
        throw TGorvaxFileError(data_dir_ + name, "Výsledek výpočtu nelze přečíst");
      const auto original = originals_.find(name);
      if (original != originals_.end() && original->second == bytes) continue;
      if (!SyncFile(entry.path().string()))
        throw TGorvaxFileError(data_dir_ + name, "Výsledek výpočtu nelze zapsat na disk");
      changed.push_back(name);
    }
    std::vector<std::uint8_t> list;
    for (const std::string& name : changed) {
      list.insert(list.end(), name.begin(), name.end());
      list.push_back('\n');
    }
    std::string why;
    if (!platform::write_file_atomically(staging_dir_ + kCommitList, list, &why))
      throw TGorvaxFileError(data_dir_, "Výsledek výpočtu nelze uložit (" + why + ")");
  } catch (...) {
    Discard();
    throw;
  }
  // From here on the run is complete: a failure leaves the list, and the
  // next run finishes putting the files in place.
  done_ = true;
  for (const std::string& name : changed) RenameOrThrow(staging_dir_ + name, data_dir_ + name);
  if (!platform::sync_folder(data_dir_)) throw TGorvaxFileError(data_dir_, "Složku období nelze zapsat na disk");
  fs::remove_all(data_dir_ + kStagingFolderName, ec);
}

}  // namespace pel::kontroly
