#include "core/archive/zip_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "core/archive/raw_deflate.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "platform/files/run_folders.h"
#include "platform/files/shared_file.h"

namespace pel::core {
namespace {

void inform(const std::string& caption, const std::string& text) { (void)InformOk(caption, text); }

std::vector<std::string> split_list(std::string_view list) {
  std::vector<std::string> items;
  if (list.empty()) return items;
  for (std::string& item : TSplitString(U'\r', list))
    if (!TrimSpaces(item).empty()) items.push_back(TrimSpaces(item));
  return items;
}

std::string join_list(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& i : items) out += (out.empty() ? "" : "\r") + i;
  return out;
}

std::string last_component(std::string_view path) {
  const std::string s = NativePath(path);
  const auto pos = s.rfind('/');
  return pos == std::string::npos ? s : s.substr(pos + 1);
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

[[noreturn]] void fail(const std::string& what) { throw FileOperationError(what); }

struct ZipCloser {
  void operator()(zip_t* z) const {
    if (z) zip_discard(z);
  }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
  void operator()(zip_file_t* f) const {
    if (f) zip_fclose(f);
  }
};
using ZipFilePtr = std::unique_ptr<zip_file_t, FileCloser>;

// A file to be stored deflated, handed to libzip already deflated: libzip
// deflates its members one after another on one thread, which made a
// backup of a company folder many times slower than copying it. The file
// is deflated in pieces side by side (DeflateFileRawInPieces) when libzip
// first asks about it, and libzip copies the stream as it is (encrypting
// it where a password is set). One member's deflated bytes are in memory
// at a time.
class TPackedMember {
 public:
  TPackedMember(std::string path, int level, const struct stat& st, TDeflateScratch* scratch)
      : path_(std::move(path)), level_(level), st_(st), scratch_(scratch) {
    zip_error_init(&error_);
  }
  ~TPackedMember() { zip_error_fini(&error_); }
  TPackedMember(const TPackedMember&) = delete;
  TPackedMember& operator=(const TPackedMember&) = delete;

  static zip_int64_t Callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<TPackedMember*>(state)->Answer(data, length, command);
  }

 private:
  zip_int64_t Answer(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
      case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        // What libzip records of a file it deflates itself: the file's
        // mode, and the level's mark in the general-purpose flags.
        auto* a = static_cast<zip_file_attributes_t*>(data);
        if (length < sizeof(*a)) {
          zip_error_set(&error_, ZIP_ER_INVAL, 0);
          return -1;
        }
        a->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES |
                    ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
        a->host_system = ZIP_OPSYS_UNIX;
        a->external_file_attributes = (static_cast<zip_uint32_t>(st_.st_mode) & 0xFFFFu) << 16;
        a->general_purpose_bit_mask = 0x0006;
        a->general_purpose_bit_flags = level_ == 1 ? 0x0004 : level_ == 9 ? 0x0002 : 0;
        return sizeof(*a);
      }
      case ZIP_SOURCE_STAT: {
        if (!known_ && !Pack()) return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME |
                    ZIP_STAT_ENCRYPTION_METHOD;
        st->size = size_;
        st->comp_size = comp_size_;
        st->comp_method = ZIP_CM_DEFLATE;
        st->crc = crc_;
        st->mtime = st_.st_mtime;
        st->encryption_method = ZIP_EM_NONE;
        return sizeof(zip_stat_t);
      }
      case ZIP_SOURCE_OPEN:
        at_ = 0;
        return bytes_ || Pack() ? 0 : -1;
      case ZIP_SOURCE_READ: {
        if (!bytes_) return -1;
        const std::size_t n =
            static_cast<std::size_t>(std::min<zip_uint64_t>(length, bytes_->bytes.size() - at_));
        std::memcpy(data, bytes_->bytes.data() + at_, n);
        at_ += n;
        return static_cast<zip_int64_t>(n);
      }
      case ZIP_SOURCE_CLOSE:
        // Read once into the archive: the bytes go, the facts stay.
        bytes_.reset();
        return 0;
      case ZIP_SOURCE_ERROR: return zip_error_to_data(&error_, data, length);
      case ZIP_SOURCE_FREE: delete this; return 0;
      default: zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
  }

  bool Pack() {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      zip_error_set(&error_, ZIP_ER_OPEN, errno);
      return false;
    }
    try {
      bytes_ = std::make_unique<TDeflatedFile>(
          DeflateFileRawInPieces(fd, level_, std::max(1u, std::thread::hardware_concurrency()), scratch_));
    } catch (const std::exception&) {
      bytes_.reset();
    }
    ::close(fd);
    if (!bytes_ || (known_ && (bytes_->size != size_ || bytes_->crc != crc_ || bytes_->bytes.size() != comp_size_))) {
      // Read again, the file is not what it was a moment ago.
      bytes_.reset();
      zip_error_set(&error_, ZIP_ER_READ, EIO);
      return false;
    }
    size_ = bytes_->size;
    crc_ = bytes_->crc;
    comp_size_ = bytes_->bytes.size();
    known_ = true;
    return true;
  }

  std::string path_;
  int level_;
  struct stat st_;
  TDeflateScratch* scratch_;  // the archive's, shared by its members
  zip_error_t error_;
  std::unique_ptr<TDeflatedFile> bytes_;
  std::size_t at_ = 0;
  bool known_ = false;
  std::uint64_t size_ = 0, comp_size_ = 0;
  std::uint32_t crc_ = 0;
};

// Adds `file` under `name`, deflated at `level` (libzip's 0: zlib's own
// default) and AES-encrypted with a non-empty password; the index. The
// scratch must outlive the archive's close.
zip_uint64_t add_packed_member(zip_t* z, const std::string& file, const std::string& name, int level,
                               const std::string& password, TDeflateScratch* scratch) {
  struct stat st {};
  const int probe = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (probe < 0 || ::fstat(probe, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (probe >= 0) ::close(probe);
    fail("Soubor " + file + " nelze číst");
  }
  ::close(probe);
  auto* member = new TPackedMember(file, level == 0 ? Z_DEFAULT_COMPRESSION : level, st, scratch);
  zip_source_t* source = zip_source_function(z, &TPackedMember::Callback, member);
  if (!source) {
    delete member;
    fail("Soubor " + file + " nelze číst");
  }
  const zip_int64_t index = zip_file_add(z, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (index < 0) {
    zip_source_free(source);
    fail("Soubor " + name + " nelze přidat do archivu");
  }
  const auto idx = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(z, idx, ZIP_CM_DEFLATE, static_cast<zip_uint32_t>(level)) != 0)
    fail("Nelze nastavit kompresi");
  if (!password.empty() && zip_file_set_encryption(z, idx, ZIP_EM_AES_256, password.c_str()) != 0)
    fail("Nelze nastavit šifrování");
  return idx;
}

ZipPtr open_for_reading(const std::string& archive) {
  int error = 0;
  zip_t* z = zip_open(NativePath(archive).c_str(), ZIP_RDONLY, &error);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, error);
    const std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    fail("Archiv " + archive + " nelze otevřít: " + text);
  }
  return ZipPtr(z);
}

// The stored path split into its components; refused when it is absolute,
// names a drive or climbs out with "..": such an entry would write outside
// the folder it is extracted to.
std::vector<std::string> safe_components(const std::string& stored) {
  const std::string s = NativePath(stored);
  if (s.empty() || s[0] == '/' || (s.size() >= 2 && s[1] == ':'))
    fail("Archiv obsahuje položku s absolutní cestou: " + stored);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= s.size()) {
    const auto pos = s.find('/', start);
    const std::string part = s.substr(start, pos == std::string::npos ? std::string::npos : pos - start);
    if (part == "..") fail("Archiv obsahuje položku mimo cílový adresář: " + stored);
    if (!part.empty() && part != ".") parts.push_back(part);
    if (pos == std::string::npos) break;
    start = pos + 1;
  }
  return parts;
}

// Makes a folder below the target, one level at a time, never through a
// symbolic link.
void make_folder_below(const std::string& target, const std::vector<std::string>& parts,
                       std::size_t count) {
  std::string path = target;
  for (std::size_t i = 0; i < count; ++i) {
    path += parts[i];
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) fail("Nelze vytvořit adresář " + path);
    } else if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
      fail("Nelze vytvořit adresář " + path + ": " + std::strerror(errno));
    }
    path += "/";
  }
}

// Writes bytes read from an open entry to a temporary file beside the
// target and renames it over the target (replacing a link, never writing
// through one).
void write_entry(zip_file_t* file, const std::string& target) {
  std::string temp = target + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) fail("Nelze zapsat soubor " + target + ": " + std::strerror(errno));
  // mkostemp makes the file for its owner only; what an archive restores
  // are the office's data files, which the other clerks must write too.
  bool ok = ::fchmod(fd, platform::kDataFileMode) == 0;
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0) break;
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(got)) {
      const ssize_t put = ::write(fd, buffer.data() + done, static_cast<std::size_t>(got) - done);
      if (put < 0) {
        if (errno == EINTR) continue;
        ok = false;
        break;
      }
      done += static_cast<std::size_t>(put);
    }
    if (!ok) break;
  }
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    fail("Chyba při rozbalování souboru " + target);
  }
}

bool password_error(int code) { return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD; }

std::map<std::string, std::vector<std::string>>& earlier_passwords() {
  static std::map<std::string, std::vector<std::string>> passwords;
  return passwords;
}

const std::vector<std::string>& earlier_passwords_of(const std::string& current) {
  static const std::vector<std::string> none;
  const auto found = earlier_passwords().find(current);
  return found != earlier_passwords().end() ? found->second : none;
}

// Opens an entry, asking for the password when it needs one that we do not
// have (up to the retry count); the working password is kept.
ZipFilePtr open_entry(zip_t* z, zip_uint64_t index, std::string& password, bool prompt) {
  zip_stat_t st;
  zip_stat_init(&st);
  const bool encrypted = zip_stat_index(z, index, 0, &st) == 0 &&
                         (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                         st.encryption_method != ZIP_EM_NONE;
  int attempts = 0;
  // The earlier passwords of the one given, once each, before the user;
  // never on an archive written under the installation's own password.
  int comment_length = 0;
  const char* comment = zip_get_archive_comment(z, &comment_length, ZIP_FL_ENC_RAW);
  const bool own_key = comment != nullptr &&
                       std::string_view(comment, static_cast<std::size_t>(comment_length)) == kInstallationKeyComment;
  static const std::vector<std::string> kNone;
  const std::vector<std::string> earlier_ones = own_key ? kNone : earlier_passwords_of(password);
  std::size_t earlier = 0;
  for (;;) {
    zip_file_t* f = encrypted && !password.empty()
                        ? zip_fopen_index_encrypted(z, index, 0, password.c_str())
                        : zip_fopen_index(z, index, 0);
    if (f) return ZipFilePtr(f);
    const int code = zip_error_code_zip(zip_get_error(z));
    zip_error_clear(z);
    if (encrypted && password_error(code) && earlier < earlier_ones.size()) {
      password = earlier_ones[earlier++];
      continue;
    }
    if (!encrypted || !password_error(code) || !prompt ||
        attempts >= TKovraUnZipper::kPasswordRetries)
      fail(password_error(code) ? std::string("Chybné nebo chybějící heslo archivu")
                                : std::string("Položku archivu nelze otevřít"));
    ++attempts;
    bool ok = false;
    password = InputTextDialog("Soubor vyžaduje heslo", "Zadejte heslo", 30, ok, "", true);
    if (!ok) password.clear();
  }
}

}  // namespace

void SetEarlierArchivePasswords(std::map<std::string, std::vector<std::string>> earlier_by_current) {
  for (auto& [current, earlier] : earlier_by_current)
    std::erase_if(earlier, [&](const std::string& p) { return p.empty() || p == current; });
  earlier_passwords() = std::move(earlier_by_current);
}

// ---- the unzipper -------------------------------------------------------------------------

TKovraUnZipper::TKovraUnZipper(std::string archive) : archive_(std::move(archive)) {}

void TKovraUnZipper::extract(const std::string& target_folder, std::string_view mask,
                             std::string_view exclusion_mask, bool restore_paths) {
  ZipPtr z = open_for_reading(archive_);
  const std::string target = FolderPath(target_folder);
  const zip_int64_t count = zip_get_num_entries(z.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), 0);
    if (!raw) fail("Položku archivu nelze přečíst");
    const std::string stored = raw;
    const std::vector<std::string> parts = safe_components(stored);
    const bool folder_entry = !stored.empty() && (stored.back() == '/' || stored.back() == '\\');
    if (parts.empty()) continue;
    const std::string& name = parts.back();
    if (!folder_entry) {
      if (!MatchesFileMask(mask, name)) continue;
      if (!exclusion_mask.empty() && MatchesFileMask(exclusion_mask, name)) continue;
    }
    if (folder_entry) {
      if (restore_paths) make_folder_below(target, parts, parts.size());
      continue;
    }
    std::string path = target;
    if (restore_paths) {
      make_folder_below(target, parts, parts.size() - 1);
      for (std::size_t k = 0; k + 1 < parts.size(); ++k) path += parts[k] + "/";
    }
    path += name;
    ZipFilePtr file = open_entry(z.get(), static_cast<zip_uint64_t>(i), password_, true);
    write_entry(file.get(), path);
    if (progress_ && !progress_(static_cast<double>(i + 1) / static_cast<double>(count)))
      throw ZipCancelled("Rozbalování archivu přerušeno");
  }
}

std::vector<std::uint8_t> TKovraUnZipper::read_entry(std::string_view name, bool prompt) {
  ZipPtr z = open_for_reading(archive_);
  const std::string wanted(name);
  const zip_int64_t index = zip_name_locate(z.get(), wanted.c_str(), ZIP_FL_NOCASE);
  if (index < 0) fail("Archiv " + archive_ + " neobsahuje soubor " + wanted);
  ZipFilePtr file = open_entry(z.get(), static_cast<zip_uint64_t>(index), password_, prompt);
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const zip_int64_t got = zip_fread(file.get(), buffer.data(), buffer.size());
    if (got < 0) fail("Chyba při čtení souboru " + wanted + " z archivu " + archive_);
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + got);
  }
  return bytes;
}

// ---- extraction -------------------------------------------------------------------------------

bool UnzipToFolder(std::string_view archive, std::string_view target_folder,
                   std::string_view mask, std::string_view exclusion_mask,
                   std::string_view delete_first_mask, std::string_view password,
                   bool restore_paths) {
  try {
    const std::string target = FolderPath(target_folder);
    std::error_code ec;
    std::filesystem::create_directories(target, ec);
    if (!is_directory(target)) return false;
    if (!delete_first_mask.empty() &&
        !RemoveFilesByMaskBlankMsg(target, delete_first_mask, false, false))
      return false;
    TKovraUnZipper unzipper{std::string(archive)};
    if (!password.empty()) unzipper.set_password(std::string(password));
    unzipper.extract(target, mask, exclusion_mask, restore_paths);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool UnzipToNewTempFolder(std::string_view archive, std::string_view mask,
                          std::string_view exclusion_mask, std::string_view base_folder,
                          std::string& subfolder, std::string_view password) {
  if (!exists(NativePath(archive))) {
    inform("Chyba", "Soubor " + std::string(archive) + " neexistuje");
    return false;
  }
  const std::string base = FolderPath(TrimSpaces(base_folder));
  if (!CreateUniqueTimeFolder(base, subfolder,
                              "Akci nelze provést, nelze vytvořit \"výlučný\" podadresář v\r" +
                                  base))
    return false;
  try {
    TKovraUnZipper unzipper{std::string(archive)};
    if (!password.empty()) unzipper.set_password(std::string(password));
    if (!exclusion_mask.empty())
      unzipper.extract(base + subfolder, mask, exclusion_mask, true);
    else
      unzipper.extract(base + subfolder, mask, "", false);
    return true;
  } catch (const std::exception&) {
    inform("Chyba", "Akci nelze provést, došlo k chybě při rozzipování");
    bool safe = false;
    (void)SmazAdresar(base + subfolder, false, safe, "");
    subfolder.clear();
    return false;
  }
}

bool RestoreFromZipSafely(std::string_view archive, std::string_view delete_list,
                          std::string_view target_path_list,
                          std::string_view by_time_target_path_list, std::string_view base_folder,
                          std::string& unzip_subfolder, TSafeCopyLists& lists,
                          std::string_view password, const TBeforeReplace& before_replace) {
  if (!UnzipToNewTempFolder(archive, "*.*", "", base_folder, unzip_subfolder, password))
    return false;
  const std::string base = FolderPath(TrimSpaces(base_folder));
  const std::string unzip = base + unzip_subfolder;
  std::vector<std::string> deletes = split_list(delete_list);
  const std::vector<std::string> targets = split_list(target_path_list);
  deletes.insert(deletes.end(), targets.begin(), targets.end());

  const auto sources_and_folders = [&](const std::vector<std::string>& items,
                                       std::vector<std::string>& sources,
                                       std::vector<std::string>& folders) {
    const PathListParts parts = SplitPathListFoldersNames(join_list(items));
    for (std::size_t i = 0; i < parts.names.size(); ++i) {
      sources.push_back(unzip + parts.names[i]);
      folders.push_back(parts.folders[i]);
    }
  };
  std::vector<std::string> sources, folders, by_time_sources, by_time_folders;
  sources_and_folders(targets, sources, folders);
  sources_and_folders(split_list(by_time_target_path_list), by_time_sources, by_time_folders);
  if (SmazKopirujBezpecneVrat(join_list(deletes), join_list(sources), join_list(folders),
                              join_list(by_time_sources), join_list(by_time_folders), base,
                              lists, before_replace))
    return true;
  lists.clear();
  bool safe = false;
  (void)SmazAdresar(unzip, false, safe, "");
  return false;
}

bool FinishZipRestore(std::string_view base_folder, std::string_view unzip_subfolder,
                      TSafeCopyLists& lists) {
  const std::string base = FolderPath(TrimSpaces(base_folder));
  const bool committed = DeleteSafeCopyTempFolder(base + lists.subfolder, lists);
  bool safe = false;
  const bool removed = SmazAdresar(base + std::string(unzip_subfolder), false, safe, "");
  return committed && removed;
}

bool UndoZipRestore(std::string_view base_folder, std::string_view unzip_subfolder,
                    TSafeCopyLists& lists) {
  const std::string base = FolderPath(TrimSpaces(base_folder));
  const bool undone = UndoSmazKopirujBezpecneVrat(base, lists);
  bool safe = false;
  (void)SmazAdresar(base + std::string(unzip_subfolder), false, safe, "");
  return undone;
}

// ---- writing ----------------------------------------------------------------------------------

namespace {

struct ZipWriteOptions {
  bool update = false;
  bool recurse = false;
  bool strip_paths = false;
  bool fastest = false;
  std::string password;
  std::string comment;
};

// The stored name of a file: without the drive or the leading separators
// and dots; only the name when paths are stripped.
std::string stored_name(const std::string& path, bool strip) {
  if (strip) return last_component(path);
  std::string s = NativePath(path);
  if (s.size() >= 2 && s[1] == ':') s = s.substr(2);
  std::size_t skip = 0;
  while (skip < s.size() && (s[skip] == '/' || s[skip] == '.')) ++skip;
  return s.substr(skip);
}

// The files one item of the list stands for: a file, the files of a folder,
// or those matching a mask; with recursion also the subfolders' files
// matching the item's name.
std::vector<std::string> files_of_item(const std::string& item, bool recurse) {
  std::string path = NativePath(item);
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  std::string folder = path;
  std::string mask = "*.*";
  if (!is_directory(path)) {
    const auto pos = path.rfind('/');
    folder = pos == std::string::npos ? std::string() : path.substr(0, pos);
    mask = pos == std::string::npos ? path : path.substr(pos + 1);
  }
  const std::string list = (folder.empty() ? std::string() : FolderPath(folder)) + mask;
  std::vector<std::string> files = split_list(ExpandPathList(list, ExpandKind::Files, false));
  if (recurse) {
    for (const std::string& sub : split_list(ExpandPathList(
             FolderPath(folder.empty() ? "." : folder) + "*.*", ExpandKind::Folders, true))) {
      for (const std::string& f :
           split_list(ExpandPathList(FolderPath(sub) + mask, ExpandKind::Files, false)))
        files.push_back(f);
    }
  }
  return files;
}

void add_files(zip_t* z, const std::string& list, const ZipWriteOptions& options, TDeflateScratch* scratch) {
  for (const std::string& item : split_list(list)) {
    for (const std::string& file : files_of_item(item, options.recurse)) {
      const std::string name = stored_name(file, options.strip_paths);
      if (name.empty()) continue;
      (void)add_packed_member(z, NativePath(file), name, options.fastest ? 1 : 0, options.password, scratch);
    }
  }
}

// Writes the archive: libzip writes a temporary file beside it and renames
// it over the archive only at a successful close.
void write_archive(const std::string& archive, const std::string& list,
                   const ZipWriteOptions& options) {
  int error = 0;
  const int flags = options.update ? ZIP_CREATE : (ZIP_CREATE | ZIP_TRUNCATE);
  const TDeflateScratchPtr scratch = MakeDeflateScratch();
  ZipPtr z(zip_open(NativePath(archive).c_str(), flags, &error));
  if (!z) fail("Archiv " + archive + " nelze vytvořit");
  add_files(z.get(), list, options, scratch.get());
  if (!options.comment.empty() &&
      zip_set_archive_comment(z.get(), options.comment.c_str(), static_cast<zip_uint16_t>(options.comment.size())) != 0)
    fail("Nelze zapsat komentář archivu");
  if (zip_close(z.get()) != 0) fail("Archiv " + archive + " nelze zapsat");
  (void)z.release();
}

}  // namespace

bool ZipFiles(std::string_view archive, std::string_view path_list, bool update, bool recurse,
              bool strip_paths, std::string_view password) {
  const std::string path = NativePath(archive);
  if (!update) (void)RemoveFileForce(path);
  try {
    // Deflate at its fastest: a backup of a company folder is hundreds of
    // megabytes, which the best level packs at a few megabytes a second for
    // a few per cent less. Every level is read back the same way, so older
    // archives restore as before.
    write_archive(path, std::string(path_list),
                  {update, recurse, strip_paths, true, std::string(password), {}});
    return true;
  } catch (const std::exception&) {
    inform("Chyba", "Zazipování nelze provést, došlo k chybě");
    // An archive being updated stays as it was; a new one is not left behind.
    if (!update) (void)RemoveFileForce(path);
    return false;
  }
}

bool ZipFilesToFolder(std::string_view folder, std::string_view archive_name,
                      std::string_view path_list, bool update, bool strip_paths,
                      std::string_view password) {
  return ZipFiles(FolderPath(folder) + std::string(archive_name), path_list, update, false,
                  strip_paths, password);
}

bool ArchiveFilesWithOverwriteCheck(std::string_view folder, std::string_view archive_name,
                                    std::string_view path_list, int mode,
                                    std::string_view password, std::string_view comment) {
  // A wrong call writes nothing, so it must not pass for a written archive.
  if (mode == 0) {
    inform("Interni chyba", "Chybné volání archivace souboru. (chyba 1004)");
    return false;
  }
  const std::string path = FolderPath(folder) + std::string(archive_name);
  if (mode == 1 && exists(path) &&
      InformYesNo("Přepsat soubor?",
                  "Soubor " + std::string(folder) + std::string(archive_name) + " již existuje\r" +
                      "Chcete jej přepsat ?",
                  true) != mrYes)
    return true;
  (void)RemoveFileForce(path);
  try {
    write_archive(path, std::string(path_list),
                  {false, false, true, true, std::string(password), std::string(comment)});
    return true;
  } catch (const std::exception&) {
    inform("Chyba", "Akci nelze provést, došlo k chybě při zipování");
    (void)RemoveFileForce(path);
    return false;
  }
}

bool ReadFileOrZipEntry(std::string_view path, std::string_view entry_name,
                        std::vector<std::uint8_t>* stream, std::string_view password) {
  if (!stream) return false;
  const std::string p = NativePath(path);
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  unsigned char head[4] = {0, 0, 0, 0};
  {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw FileOperationError("Soubor " + p + " nelze číst");
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (got < 0) throw FileOperationError("Soubor " + p + " nelze číst");
  }
  if (head[0] == 'P' && head[1] == 'K' && head[2] == 3 && head[3] == 4) {
    TKovraUnZipper unzipper(p);
    unzipper.set_password(std::string(password));
    *stream = unzipper.read_entry(entry_name, false);
    return true;
  }
  const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw FileOperationError("Soubor " + p + " nelze číst");
  stream->clear();
  std::vector<std::uint8_t> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      throw FileOperationError("Soubor " + p + " nelze číst");
    }
    if (got == 0) break;
    stream->insert(stream->end(), buffer.begin(), buffer.begin() + got);
  }
  ::close(fd);
  return true;
}

}  // namespace pel::core

namespace pel::core {
namespace {

struct PackState {
  const ZipProgress* progress = nullptr;
  bool cancelled = false;
};

void pack_progress(zip_t*, double fraction, void* state) {
  auto* s = static_cast<PackState*>(state);
  if (!s->cancelled && *s->progress && !(*s->progress)(fraction)) s->cancelled = true;
}

int pack_cancel(zip_t*, void* state) { return static_cast<PackState*>(state)->cancelled ? 1 : 0; }

}  // namespace

void PackFolderTrees(std::string_view archive, const std::vector<std::string>& folders,
                     std::string_view comment, std::string_view password, bool fastest,
                     const ZipProgress& progress, ZipPackResult* result) {
  const std::string path = NativePath(archive);
  int error = 0;
  const TDeflateScratchPtr scratch = MakeDeflateScratch();
  ZipPtr z(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error));
  if (!z) fail("Archiv " + path + " nelze vytvořit");
  const std::string pass(password);
  for (const std::string& folder : folders) {
    const std::filesystem::path base(NativePath(folder));
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(base, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code kind;
      if (!it->is_symlink() && it->is_directory(kind) && it->path().filename() == platform::kRunSpareFolderName) {
        it.disable_recursion_pending();
        continue;
      }
      // Links are stored neither as links nor as what they point to.
      if (it->is_symlink() || !it->is_regular_file()) continue;
      const std::string name = std::filesystem::relative(it->path(), base).generic_string();
      (void)add_packed_member(z.get(), it->path().string(), name, fastest ? 1 : 9, pass, scratch.get());
    }
    if (ec) fail("Složku " + folder + " nelze projít");
  }
  const std::string note(comment);
  if (!note.empty() && zip_set_archive_comment(z.get(), note.c_str(), static_cast<zip_uint16_t>(note.size())) != 0)
    fail("Nelze zapsat komentář archivu");
  PackState state{&progress, false};
  zip_register_progress_callback_with_state(z.get(), 0.01, pack_progress, nullptr, &state);
  zip_register_cancel_callback_with_state(z.get(), pack_cancel, nullptr, &state);
  if (zip_close(z.get()) != 0) {
    zip_error_t* e = zip_get_error(z.get());
    const bool full = zip_error_code_system(e) == ENOSPC;
    if (result) result->disk_full = full;
    if (state.cancelled) throw ZipCancelled("Archivace přerušena");
    fail("Archiv " + path + " nelze zapsat: " + zip_error_strerror(e));
  }
  (void)z.release();
}

void ExtractArchiveTree(std::string_view archive, std::string_view target_folder, std::string_view password,
                        const ZipProgress& progress) {
  TKovraUnZipper unzipper{std::string(archive)};
  unzipper.set_password(std::string(password));
  unzipper.set_progress(progress);
  unzipper.extract(std::string(target_folder), "*.*", "", true);
}

}  // namespace pel::core
