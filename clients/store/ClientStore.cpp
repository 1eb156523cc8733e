/*
 * Keeps the client's files either as plain files or as encrypted entries of one zip container,
 * chosen by store_mode_. Open only checks the container; handle() opens it for work at the first
 * access, and Save or Close commits and drops that handle, so the next access after a Save opens
 * the file anew. Reads pass through locate and read_entry, writes through put_entry, which commits
 * at once unless auto-save is off. Lists of lines are UTF-8 in memory and Windows-1250 with CR LF
 * when written. Reading and writing entries report failure by StoreError.
 */
#include "clients/store/ClientStore.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"

namespace pel::clients::store {

namespace fs = std::filesystem;

namespace {

std::string trim_blanks(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

std::string zip_error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

std::string archive_error_text(zip_t* za) { return zip_error_strerror(zip_get_error(za)); }

// False when the file cannot be opened or a read breaks; an empty file is true with no bytes. A
// file that does not open leaves `bytes` as it was.
bool read_plain(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // One read of the whole file: lists of thousands of items are copied at
  // every save.
  bytes.clear();
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  return !in.bad();
}

void write_plain(const std::string& path, const std::string& bytes) {
  (void)platform::create_data_folders(fs::path(path).parent_path().string());
  std::string error;
  if (!platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error))
    throw StoreError("Soubor " + path + " nelze zapsat (" + error + ")");
}

// The end of the last line opens no further one: "a\r\nb\r\n" gives two lines, "a\r\n\r\n" gives
// "a" and an empty one, and no bytes give no lines. A last line without a line end counts as well.
std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(core::ToUtf8(core::CodeTable::Windows1250, line));
    start = end + 1;
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += core::FromUtf8(core::CodeTable::Windows1250, line) + "\r\n";
  return bytes;
}

std::string two_digits(int value) {
  return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// Entries are named by the last folder and the file name alone: "C:\Work\Data\list.txt" becomes
// "Data/list.txt", while "C:\list.txt" becomes "list.txt". Two paths that agree in those two parts
// therefore mean the same entry.
std::string StoreEntryName(const std::string& path) {
  std::string p = trim_blanks(path);
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  const auto slash = p.rfind('/');
  if (slash == std::string::npos) return p;
  const std::string name = p.substr(slash + 1);
  // A slash at position 0 has nothing before it; this search and the next line treat it apart so
  // that slash - 1 cannot wrap around.
  const auto before = p.rfind('/', slash == 0 ? 0 : slash - 1);
  std::string folder = before == std::string::npos || slash == 0 ? p.substr(0, slash) : p.substr(before + 1, slash - before - 1);
  // A drive letter alone ("C:") is no folder of the store.
  if (folder.size() == 2 && folder[1] == ':') folder.clear();
  if (folder.empty() || folder == "." || folder == "..") return trim_blanks(name);
  return trim_blanks(folder + "/" + name);
}

ClientStore::ClientStore(std::string client_dir, std::string password, bool store_mode)
    : ClientStore(std::move(client_dir), std::move(password), store_mode, StoreFileNames{}) {}

ClientStore::ClientStore(std::string client_dir, std::string password, bool store_mode, StoreFileNames names)
    : client_dir_(std::move(client_dir)),
      password_(std::move(password)),
      store_mode_(store_mode),
      names_(std::move(names)) {}

ClientStore::~ClientStore() {
  if (za_ != nullptr) {
    // Pending changes of a bulk change are committed as Save would; a
    // failure here can only be dropped.
    if (zip_close(za_) != 0) zip_discard(za_);
  }
}

// Works on a read-only handle of its own and leaves za_ alone, so it can test another file, such
// as an archive, under this store's password.
bool ClientStore::CanOpenContainer(const std::string& path, std::string* error) const {
  int code = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CHECKCONS | ZIP_RDONLY, &code);
  if (za == nullptr) {
    if (error) *error = "soubor " + path + " nelze otevřít (" + zip_error_text(code) + ")";
    return false;
  }
  // The password must open what the container holds, or nothing could be
  // read: an encrypted entry tells. The traditional encryption checks a
  // password by one byte only, so one wrong password in 256 passes that
  // check; the entry is read to its end, where its checksum catches the
  // rest. An entry with bytes is taken where there is one (an empty one has
  // nothing to check).
  zip_int64_t probe = -1;
  // With an empty encrypted entry at 0 and a filled one at 3, probe is first 0, then 3, and the
  // search ends. Entries without encryption are passed over; if there is no other kind, probe
  // stays -1 and the password is not tried.
  bool probe_has_bytes = false;
  for (zip_int64_t i = 0; !probe_has_bytes && i < zip_get_num_entries(za, 0); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_ENCRYPTION_METHOD) ||
        st.encryption_method == ZIP_EM_NONE)
      continue;
    const bool has_bytes = (st.valid & ZIP_STAT_SIZE) && st.size > 0;
    if (probe < 0 || has_bytes) {
      probe = i;
      probe_has_bytes = has_bytes;
    }
  }
  if (probe >= 0) {
    zip_file_t* f = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(probe), 0, password_.c_str());
    if (f == nullptr) {
      if (error) *error = "soubor " + path + " nelze otevřít (" + archive_error_text(za) + ")";
      zip_discard(za);
      return false;
    }
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) {
    }
    if (n < 0) {
      if (error) *error = "soubor " + path + " nelze otevřít (" + zip_error_strerror(zip_file_get_error(f)) + ")";
      zip_fclose(f);
      zip_discard(za);
      return false;
    }
    zip_fclose(f);
  }
  zip_discard(za);
  return true;
}

// A missing file is an error here, as the container is opened without leave to create it.
bool ClientStore::Open(std::string* error) {
  Close();
  if (!CanOpenContainer(store_path(), error)) return false;
  open_ = true;
  return true;
}

// True with an empty note: the store opened as it was. True with a note: the last good copy took
// its place. False always carries a note.
bool ClientStore::OpenOrFallBack(const core::DateTimeParts& now, std::string& note) {
  note.clear();
  std::string error;
  if (Open(&error)) return true;
  const std::string good = client_dir_ + names_.good_copy;
  std::error_code ec;
  if (!fs::exists(good, ec)) {
    note = "Chyba, " + error + ".";
    return false;
  }
  // 5 March 2024, 07:09 gives the digits 2403050709. The fixed width keeps the names in order of
  // time.
  const std::string kept = client_dir_ + names_.damaged_prefix + two_digits(now.year % 100) + two_digits(now.month) +
                           two_digits(now.day) + two_digits(now.hour) + two_digits(now.minute) + ".Bad";
  if (fs::exists(store_path(), ec)) {
    // The damaged store must be out of the way before the copy, which would otherwise replace it;
    // if it cannot be moved, nothing is copied.
    fs::rename(store_path(), kept, ec);
    if (ec) {
      note = "Chyba, " + error + "; poškozené úložiště nelze odložit (" + ec.message() + ").";
      return false;
    }
  }
  std::string copy_error;
  if (!CopyFileAtomically(good, store_path(), &copy_error) || !Open(&error)) {
    note = "Chyba, " + error + ".";
    return false;
  }
  // The second Open succeeded and left `error` alone, so it still holds the reason of the first
  // failure.
  note = "Chyba, " + error + "; použita poslední dobrá kopie " + good + ", poškozené úložiště zůstává jako " + kept +
         ".";
  return true;
}

// Commits what is pending but says nothing of a failure; a caller that must know calls Save first.
void ClientStore::Close() {
  if (za_ != nullptr) {
    if (zip_close(za_) != 0) zip_discard(za_);
    za_ = nullptr;
  }
  dirty_ = false;
  open_ = false;
}

zip* ClientStore::handle() {
  if (!open_) throw StoreError("Úložiště " + store_path() + " není otevřeno");
  if (za_ == nullptr) {
    int code = 0;
    za_ = zip_open(store_path().c_str(), 0, &code);
    if (za_ == nullptr)
      throw StoreError("Úložiště " + store_path() + " nelze otevřít (" + zip_error_text(code) + ")");
    // Rewriting an entry under another cipher, as put_entry asks for, first has to decrypt it
    // during zip_close, where no password can be passed.
    zip_set_default_password(za_, password_.c_str());
  }
  return za_;
}

// With auto-save off, a run of changes costs one rewrite of the container at the end instead of
// one for each change; switching it on again commits them.
void ClientStore::SetAutoSave(bool on) {
  auto_save_ = on;
  if (on && dirty_) Save();
}

void ClientStore::Save() {
  if (!open_) throw StoreError("Úložiště " + store_path() + " není otevřeno");
  if (za_ == nullptr) return;
  // libzip writes a temporary file beside the store and renames it over:
  // a failed save leaves the old store whole.
  if (zip_close(za_) != 0) {
    // The reason is read first because zip_discard frees it. The pending changes are lost, but
    // open_ stays true and the next access reads the store as last saved.
    const std::string why = archive_error_text(za_);
    zip_discard(za_);
    za_ = nullptr;
    dirty_ = false;
    throw StoreError("Úložiště " + store_path() + " nelze uložit (" + why + ")");
  }
  za_ = nullptr;
  dirty_ = false;
}

void ClientStore::commit_if_auto() {
  dirty_ = true;
  if (auto_save_) Save();
}

// Negative when there is no such entry. The index is good only until the next commit, as deletions
// renumber the entries.
std::int64_t ClientStore::locate(const std::string& entry) {
  // The exact name is looked up in the container's name table; only a name
  // written in another case costs the scan over every entry.
  zip_t* za = handle();
  const zip_int64_t exact = zip_name_locate(za, entry.c_str(), 0);
  return exact >= 0 ? exact : zip_name_locate(za, entry.c_str(), ZIP_FL_NOCASE);
}

std::string ClientStore::read_entry(std::int64_t index, const std::string& entry) {
  zip_t* za = handle();
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0)
    throw StoreError("Soubor " + entry + " úložiště nelze číst (" + archive_error_text(za) + ")");
  zip_file_t* f = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(index), 0, password_.c_str());
  if (f == nullptr) throw StoreError("Soubor " + entry + " úložiště nelze číst (" + archive_error_text(za) + ")");
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
    if (n < 0) {
      const std::string why = zip_error_strerror(zip_file_get_error(f));
      zip_fclose(f);
      throw StoreError("Soubor " + entry + " úložiště nelze číst (" + why + ")");
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  zip_fclose(f);
  return bytes;
}

void ClientStore::put_entry(const std::string& entry, const std::string& bytes) {
  zip_t* za = handle();
  // An empty entry has no buffer: the library would not free one of no
  // length.
  void* copy = nullptr;
  if (!bytes.empty()) {
    copy = std::malloc(bytes.size());
    if (copy == nullptr) throw StoreError("Nedostatek paměti pro " + entry);
    std::memcpy(copy, bytes.data(), bytes.size());
  }
  // With the last argument 1 the source takes over `copy` and frees it later. If the source was
  // not made, the buffer is still ours to free.
  zip_source_t* source = zip_source_buffer(za, copy, bytes.size(), copy != nullptr ? 1 : 0);
  if (source == nullptr) {
    std::free(copy);
    throw StoreError("Soubor " + entry + " nelze uložit do úložiště (" + archive_error_text(za) + ")");
  }
  // An entry of the same name in another case is replaced as well: the
  // store never holds two entries of one name.
  const zip_int64_t existing = zip_name_locate(za, entry.c_str(), ZIP_FL_NOCASE);
  zip_int64_t index = existing;
  // Replacing keeps the entry's old spelling of the name. Once either call succeeds the archive
  // owns the source; after a failure it is freed here.
  if (existing >= 0) {
    if (zip_file_replace(za, static_cast<zip_uint64_t>(existing), source, 0) != 0) index = -1;
  } else {
    index = zip_file_add(za, entry.c_str(), source, ZIP_FL_ENC_UTF_8);
  }
  if (index < 0) {
    zip_source_free(source);
    throw StoreError("Soubor " + entry + " nelze uložit do úložiště (" + archive_error_text(za) + ")");
  }
  const auto i = static_cast<zip_uint64_t>(index);
  if (zip_set_file_compression(za, i, ZIP_CM_STORE, 0) != 0 ||
      zip_file_set_encryption(za, i, ZIP_EM_AES_256, password_.c_str()) != 0)
    throw StoreError("Soubor " + entry + " nelze uložit do úložiště (" + archive_error_text(za) + ")");
  // The traditional cipher of the entries an earlier version wrote falls to
  // a known-plaintext attack: the store is rewritten under AES with this
  // change.
  for (zip_int64_t other = 0; other < zip_get_num_entries(za, 0); ++other) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(other), 0, &st) == 0 && (st.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
        st.encryption_method == ZIP_EM_TRAD_PKWARE &&
        zip_file_set_encryption(za, static_cast<zip_uint64_t>(other), ZIP_EM_AES_256, password_.c_str()) != 0)
      throw StoreError("Soubor " + std::string(st.name ? st.name : "") + " úložiště nelze zašifrovat (" +
                       archive_error_text(za) + ")");
  }
  commit_if_auto();
}

bool ClientStore::FileExists(const std::string& path) {
  if (!store_mode_) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
  }
  return locate(StoreEntryName(path)) >= 0;
}

// A missing file and an empty one look the same here; ask FileExists to tell them apart.
std::string ClientStore::LoadBytes(const std::string& path) {
  if (!store_mode_) {
    std::string bytes;
    if (!read_plain(path, bytes)) return {};
    return bytes;
  }
  const std::string entry = StoreEntryName(path);
  const std::int64_t index = locate(entry);
  return index < 0 ? std::string() : read_entry(index, entry);
}

// An unreadable plain file leaves `lines` as they were, whereas a missing entry of the store
// empties them.
void ClientStore::LoadStrings(std::vector<std::string>& lines, const std::string& path) {
  if (!store_mode_) {
    std::string bytes;
    if (read_plain(path, bytes)) lines = split_lines(bytes);
    return;
  }
  lines = split_lines(LoadBytes(path));
}

void ClientStore::SaveBytes(const std::string& bytes, const std::string& path) {
  if (!store_mode_) return write_plain(path, bytes);
  put_entry(StoreEntryName(path), bytes);
}

void ClientStore::SaveStrings(const std::vector<std::string>& lines, const std::string& path) {
  SaveBytes(join_lines(lines), path);
}

// In plain mode an existing target is refused; in store mode an entry of that name is replaced.
bool ClientStore::CopyFile(const std::string& source, const std::string& target) {
  if (!store_mode_) {
    std::error_code ec;
    if (fs::exists(target, ec)) return false;
    return CopyFileAtomically(source, target);
  }
  if (!open_) return false;
  std::string bytes;
  (void)read_plain(source, bytes);
  put_entry(StoreEntryName(target), bytes);
  return true;
}

// The modes differ for a missing file: plain mode answers false, the store answers true, since the
// entry is gone either way.
bool ClientStore::RemoveFile(const std::string& path) {
  if (!store_mode_) {
    std::error_code ec;
    return fs::remove(path, ec);
  }
  try {
    const std::int64_t index = locate(StoreEntryName(path));
    if (index < 0) return true;
    if (zip_delete(handle(), static_cast<zip_uint64_t>(index)) != 0) return false;
    commit_if_auto();
    return true;
  } catch (const StoreError&) {
    return false;
  }
}

// Asks for an open container in either mode. The bytes go out unconverted, so the file on disk
// equals the entry.
bool ClientStore::ExtractStoreFileTo(const std::string& path, const std::string& target) {
  if (trim_blanks(path).empty()) return false;
  if (!open_) throw StoreError("Úložiště " + store_path() + " není otevřeno");
  const std::string entry = StoreEntryName(path);
  const std::int64_t index = locate(entry);
  if (index < 0) return false;
  write_plain(target, read_entry(index, entry));
  return true;
}

namespace {
// No padding: March 2025 gives "3_25.zip" and March 2005 "3_5.zip".
std::string month_archive_tail(const core::DateTimeParts& now) {
  return std::to_string(now.month) + "_" + std::to_string(now.year - 2000) + ".zip";
}
}  // namespace

std::string MonthlyArchiveName(const core::DateTimeParts& now) { return "archiv" + month_archive_tail(now); }
std::string PrivateArchiveName(const core::DateTimeParts& now) { return "PrArchiv" + month_archive_tail(now); }

// The source is read whole before the target is touched, so an unreadable source leaves an
// existing target as it was.
bool CopyFileAtomically(const std::string& source, const std::string& target, std::string* error) {
  std::string bytes;
  if (!read_plain(source, bytes)) {
    if (error) *error = "soubor " + source + " nelze číst";
    return false;
  }
  (void)platform::create_data_folders(fs::path(target).parent_path().string());
  return platform::write_file_atomically(target, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), error);
}

}  // namespace pel::clients::store
