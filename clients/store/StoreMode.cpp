/*
 * Decides at start whether the client works with an encrypted zip store or with plain folders, and
 * moves the data between the two. StartClientStore drives it: it first brings existing containers
 * under the current password, then looks at the store file and the off marker and opens, packs or
 * unpacks the store. ChooseStorePasswords supplies the two passwords it needs and gets a key of
 * this account from OwnStoreKey. A new or rekeyed store is finished before the data it replaces is
 * removed.
 */
#include "clients/store/StoreMode.h"

#include <zip.h>

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/files/shared_file.h"
#include "platform/files/unique_fd.h"

namespace pel::clients::store {

namespace fs = std::filesystem;

namespace {

// An error while looking, such as a folder without access, counts as missing.
bool store_path_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The outcome is not reported. Where a new archive follows, ZIP_EXCL makes its creation fail if
// the old file is still there.
void remove_file(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

void remove_tree(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
}

// Refuses entry names that could lead out of the target folder once joined to it: absolute ones,
// those with a backslash or colon, and those with ".." as a whole part. "In/../../x" is refused,
// while "a..b" passes.
bool safe_relative(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos || name.find(':') != std::string::npos)
    return false;
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

}  // namespace

bool PackFolderIntoStore(const std::string& folder, const std::string& store_path, const std::string& password,
                         std::string* error) {
  std::vector<std::pair<std::string, std::string>> files;  // entry name, path
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec))
      files.emplace_back(fs::relative(it->path(), folder, ec).generic_string(), it->path().string());
  // An error that ended the walk stops the packing, since the list of files would be incomplete.
  if (ec) {
    if (error) *error = "složku " + folder + " nelze projít (" + ec.message() + ")";
    return false;
  }
  // Sorted by entry name, so the order in the store does not depend on the order the folder is
  // read in.
  std::sort(files.begin(), files.end());
  remove_file(store_path);
  int code = 0;
  zip_t* za = zip_open(store_path.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
  if (za == nullptr) {
    if (error) *error = "úložiště " + store_path + " nelze vytvořit";
    return false;
  }
  // The reason is read before zip_discard, which frees the archive and its error with it. The
  // unfinished store file is removed too.
  const auto fail = [&](const std::string& why) {
    if (error) *error = why + " (" + zip_error_strerror(zip_get_error(za)) + ")";
    zip_discard(za);
    remove_file(store_path);
    return false;
  };
  for (const auto& [name, path] : files) {
    // libzip only notes the path here and reads the file in zip_close, so the files must stay in
    // place until then and a read error can surface there.
    zip_source_t* source = zip_source_file(za, path.c_str(), 0, -1);
    if (source == nullptr) return fail("soubor " + path + " nelze číst");
    const zip_int64_t index = zip_file_add(za, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // A successful zip_file_add takes over the source; after a failed one it still belongs to
      // the caller.
      zip_source_free(source);
      return fail("soubor " + path + " nelze uložit do úložiště");
    }
    const auto i = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 1) != 0 ||
        zip_file_set_encryption(za, i, ZIP_EM_AES_256, password.c_str()) != 0)
      return fail("soubor " + path + " nelze uložit do úložiště");
  }
  // A store without entries would not be written at all: a fresh client
  // gets its set folder as the one entry.
  if (files.empty() && zip_dir_add(za, "Set/", ZIP_FL_ENC_UTF_8) < 0) return fail("úložiště nelze vytvořit");
  // Entries are compressed, encrypted and written here. After a failure the archive is still open,
  // so `fail` can read its error and discard it.
  if (zip_close(za) != 0) return fail("úložiště " + store_path + " nelze zapsat");
  // The store holds birth numbers and diagnoses: the user's alone.
  (void)::chmod(store_path.c_str(), 0600);
  return true;
}

// Stops at the first entry that fails; files written before it stay in the folder.
bool UnpackStoreInto(const std::string& store_path, const std::string& password, const std::string& folder,
                     std::string* error) {
  int code = 0;
  zip_t* za = zip_open(store_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (za == nullptr) {
    if (error) *error = "úložiště " + store_path + " nelze otevřít";
    return false;
  }
  bool ok = true;
  for (zip_int64_t i = 0; ok && i < zip_get_num_entries(za, 0); ++i) {
    const char* raw = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
    const std::string name = raw ? raw : "";
    // Folder entries are skipped because the parents of each file are created below; an empty
    // folder is therefore not restored.
    if (!name.empty() && name.back() == '/') continue;
    if (!safe_relative(name)) {
      if (error) *error = "úložiště obsahuje nepřípustný název " + name;
      ok = false;
      break;
    }
    zip_file_t* f = zip_fopen_index_encrypted(za, static_cast<zip_uint64_t>(i), 0, password.c_str());
    if (f == nullptr) {
      if (error) *error = "soubor " + name + " úložiště nelze číst (" + zip_error_strerror(zip_get_error(za)) + ")";
      ok = false;
      break;
    }
    std::string bytes;
    char buffer[65536];
    // zip_fread gives 0 at the end of the entry and a negative number on an error. The sign is
    // tested before the write, so an entry that broke off is not written as a shortened file.
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    zip_fclose(f);
    const std::string target = (fs::path(folder) / name).string();
    std::string why;
    if (n < 0 || !platform::create_data_folders(fs::path(target).parent_path().string(), &why) ||
        !platform::write_file_atomically(target, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &why)) {
      if (error) *error = "soubor " + target + " nelze zapsat " + why;
      ok = false;
    }
  }
  // Closes the archive without writing, which is all a reader needs.
  zip_discard(za);
  return ok;
}

// Gives the 64 hex digits kept in the key file, creating folder and file on first use. Without a
// value, `error` holds the reason.
std::optional<std::string> OwnStoreKey(const fs::path& key_file, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  const fs::path folder = key_file.parent_path();
  std::error_code ec;
  // The result is not looked at, because the stat below settles it: a directory owned by the
  // effective user has to be there.
  fs::create_directories(folder, ec);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
    return fail("složku " + folder.string() + " klíče úložiště nelze založit");
  // The mask 077 picks the rights of group and others: 0755 leaves 055 and is narrowed to 0700,
  // while 0700 leaves 0 and stays.
  if ((st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    return fail("složku " + folder.string() + " nelze uzavřít ostatním účtům");
  // An existing key is never made anew: stores encrypted with it could no longer be opened.
  if (!store_path_exists(key_file.string())) {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return fail("klíč úložiště nelze vytvořit");
    std::string hex;
    static constexpr char kDigits[] = "0123456789abcdef";
    // Each byte gives two digits, the high half first: 0xA7 becomes "a7", so 32 bytes make 64
    // characters.
    for (const unsigned char b : bytes) {
      hex += kDigits[b >> 4];
      hex += kDigits[b & 15];
    }
    OPENSSL_cleanse(bytes.data(), bytes.size());
    std::string why;
    // O_EXCL: of two clients starting at once, one key stays.
    const int fd = ::open(key_file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      // fsync brings the key to the disk before any store depends on it. A partly written file is
      // removed, or later starts would find it and report it as damaged.
      const bool written = ::write(fd, hex.data(), hex.size()) == static_cast<ssize_t>(hex.size()) && ::fsync(fd) == 0;
      ::close(fd);
      if (!written) {
        remove_file(key_file.string());
        return fail("klíč úložiště " + key_file.string() + " nelze zapsat");
      }
    } else if (errno != EEXIST) {
      return fail("klíč úložiště " + key_file.string() + " nelze zapsat");
    }
    // When the file already existed, the key made here is dropped unused and the one in the file
    // is read below.
    OPENSSL_cleanse(hex.data(), hex.size());
  }
  // Type, owner and rights are taken from the open descriptor, so they belong to the very file
  // that is read. A symbolic link in its place makes the open fail.
  const platform::UniqueFd fd(::open(key_file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
    return fail("klíč úložiště " + key_file.string() + " nelze číst");
  // Unlike the folder's, the file's rights are not narrowed: a key that other accounts could reach
  // is refused.
  if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
    return fail("klíč úložiště " + key_file.string() + " je přístupný i jiným účtům počítače");
  std::string key(64, '\0');
  // Fewer than 64 bytes, say 63, count as damaged.
  if (::read(fd.get(), key.data(), key.size()) != static_cast<ssize_t>(key.size()))
    return fail("klíč úložiště " + key_file.string() + " je poškozen");
  return key;
}

// Builds a second archive beside the store, with each entry read under the old password and added
// under the new one. The store itself is not touched before the final rename, so a failure on the
// way leaves it usable with the old password.
bool RekeyStore(const std::string& store_path, const std::string& old_password, const std::string& new_password,
                std::string* error) {
  int code = 0;
  zip_t* from = zip_open(store_path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (from == nullptr) {
    if (error) *error = "úložiště " + store_path + " nelze otevřít";
    return false;
  }
  const std::string temporary = store_path + ".new";
  remove_file(temporary);
  zip_t* to = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_EXCL, &code);
  // `to` is captured by reference and may be null, so this also serves when the new archive could
  // not be created.
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    zip_discard(from);
    if (to != nullptr) zip_discard(to);
    remove_file(temporary);
    return false;
  };
  if (to == nullptr) return fail("úložiště " + temporary + " nelze vytvořit");
  for (zip_int64_t i = 0; i < zip_get_num_entries(from, 0); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* raw = zip_get_name(from, index, 0);
    const std::string name = raw ? raw : "";
    if (!name.empty() && name.back() == '/') {
      if (zip_dir_add(to, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) return fail("úložiště nelze přepsat");
      continue;
    }
    zip_file_t* f = zip_fopen_index_encrypted(from, index, 0, old_password.c_str());
    if (f == nullptr) return fail("soubor " + name + " úložiště nelze číst");
    std::string bytes;
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    zip_fclose(f);
    if (n < 0) return fail("soubor " + name + " úložiště nelze číst");
    // The source keeps its own copy: the bytes are wiped here at once.
    void* copy = std::malloc(bytes.empty() ? 1 : bytes.size());
    // At least one byte is requested because malloc(0) may return null, which would look like a
    // failure for an empty entry.
    if (copy == nullptr) return fail("úložiště nelze přepsat");
    std::memcpy(copy, bytes.data(), bytes.size());
    OPENSSL_cleanse(bytes.data(), bytes.size());
    // The final 1 hands the buffer to libzip, which releases it with free(); hence malloc and not
    // the string's own memory. It is read only in zip_close, long after `bytes` is gone.
    zip_source_t* source = zip_source_buffer(to, copy, bytes.size(), 1);
    if (source == nullptr) {
      std::free(copy);
      return fail("úložiště nelze přepsat");
    }
    const zip_int64_t added = zip_file_add(to, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
      zip_source_free(source);
      return fail("soubor " + name + " nelze uložit do úložiště");
    }
    const auto at = static_cast<zip_uint64_t>(added);
    // Entries are stored uncompressed here, while PackFolderIntoStore deflates them. The method is
    // recorded with each entry, so reading is the same for both.
    if (zip_set_file_compression(to, at, ZIP_CM_STORE, 0) != 0 ||
        zip_file_set_encryption(to, at, ZIP_EM_AES_256, new_password.c_str()) != 0)
      return fail("soubor " + name + " nelze uložit do úložiště");
  }
  // Keeps the one folder entry an empty store needs, as in PackFolderIntoStore.
  if (zip_get_num_entries(from, 0) == 0 && zip_dir_add(to, "Set/", ZIP_FL_ENC_UTF_8) < 0)
    return fail("úložiště nelze přepsat");
  if (zip_close(to) != 0) return fail("úložiště " + temporary + " nelze zapsat");
  // A successful zip_close has freed the archive, so the pointer must not reach `fail` again.
  to = nullptr;
  zip_discard(from);
  std::error_code ec;
  // The rights are narrowed before the file takes the store's name. The comma runs the rename
  // first and then tests the error code it filled. `fail` no longer fits here, as both archives
  // are closed.
  if (::chmod(temporary.c_str(), 0600) != 0 || (fs::rename(temporary, store_path, ec), ec)) {
    remove_file(temporary);
    if (error) *error = "úložiště " + store_path + " nelze nahradit";
    return false;
  }
  return true;
}

// The second value is the password existing stores may still be under; empty means there is
// nothing to move. An installation with a password of its own keeps it. Otherwise the account's
// key is used, and if that cannot be had the shipped password stays in use, with the reason in
// `error`.
StorePasswords ChooseStorePasswords(const std::string& installation_password, const std::string& shipped_password,
                                    const fs::path& key_file, std::string* error) {
  if (installation_password != shipped_password) return {installation_password, {}};
  if (std::optional<std::string> key = OwnStoreKey(key_file, error)) return {std::move(*key), shipped_password};
  return {shipped_password, {}};
}

void MoveStoresToPassword(const std::string& client_dir, const StoreFileNames& names, const std::string& archive_dir,
                          const std::string& password, const std::string& earlier_password, ClientMessages& messages) {
  if (earlier_password.empty() || earlier_password == password) return;
  // The store, its good copy, the one left behind out of store mode and
  // the archives made of it: each is read and restored with the one
  // password, so all of them move to it.
  std::vector<std::string> containers = {client_dir + names.store, client_dir + names.good_copy,
                                         client_dir + names.former};
  std::error_code ec;
  // A missing archive folder sets the error code and simply adds no archives.
  for (fs::directory_iterator it(archive_dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == ".zip") containers.push_back(it->path().string());
  // These two objects serve only to try the passwords on each container.
  const ClientStore now(client_dir, password, true, names);
  const ClientStore before(client_dir, earlier_password, true, names);
  for (const std::string& container : containers) {
    std::string why;
    // A container that already opens with the new password is skipped, and one that opens with
    // neither is left alone. The function can thus run at each start, and a container that failed
    // is tried again next time. One failure does not hold up the others.
    if (store_path_exists(container) && !now.CanOpenContainer(container) && before.CanOpenContainer(container) &&
        !RekeyStore(container, earlier_password, password, &why))
      messages.ShowClientMessage("Chyba, úložiště nelze zašifrovat vlastním klíčem (" + why + ").", 'E');
  }
}

// The off marker and the store file pick the case. No marker: an existing store is opened, a
// missing one is packed from the plain folders. Marker set: a store is unpacked once and renamed,
// and without a store the plain folders are used.
std::unique_ptr<ClientStore> StartClientStore(const ClientPlaces& places, const std::string& password,
                                              ClientMessages& messages, const std::string& earlier_password) {
  const std::string dta = places.client_dir + kStoreFile;
  // Must come before the store is opened, which is done with the new password only.
  MoveStoresToPassword(places.client_dir, StoreFileNames{}, places.archive_dir, password, earlier_password, messages);
  const bool off = store_path_exists(places.client_dir + kStoreOffMarker);
  for (const std::string& folder : {places.set_dir, places.archive_dir, places.client_dir + "Export/"})
    (void)platform::create_data_folders(folder);
  const auto plain = [&] {
    for (const char* sub : {"In/", "Out/", "Rep/"}) (void)platform::create_data_folders(places.data_dir + sub);
    return std::make_unique<ClientStore>(places.client_dir, password, false);
  };
  // Opening may fall back to something other than the current store; the note it leaves is shown
  // to the user.
  const auto open_store = [&] {
    auto store = std::make_unique<ClientStore>(places.client_dir, password, true);
    std::string note;
    (void)store->OpenOrFallBack(messages.Now(), note);
    if (!note.empty()) messages.ShowClientMessage(note, 'E');
    return store;
  };

  if (!off && store_path_exists(dta)) return open_store();
  if (!off) {
    std::string error;
    (void)platform::create_data_folders(places.data_dir);
    // The probe opens the new store with the password before any plain file is removed. If packing
    // or probing fails, the store file goes and the plain folders stay in use; with no store and
    // no marker, the next start tries again.
    ClientStore probe(places.client_dir, password, true);
    if (!PackFolderIntoStore(places.data_dir, dta, password, &error) || !probe.CanOpenContainer(dta, &error)) {
      messages.ShowClientMessage("Chyba , Nelze přejít na šifrovaný režim, kontaktujte prosím firmu Kovra, s.r.o.",
                                 'E');
      remove_file(dta);
      return plain();
    }
    const std::string private_copy = places.archive_dir + PrivateArchiveName(messages.Now());
    // An older copy of that name and a store left behind earlier are cleared, so what remains
    // belongs to the new store.
    remove_file(private_copy);
    remove_file(places.client_dir + kStoreLeftBehind);
    // What the store now holds leaves the plain folders only once the copy
    // of the store in the archive folder is whole.
    if (CopyFileAtomically(dta, private_copy)) {
      remove_file(places.set_dir + "Odpovedy.xml");
      remove_file(places.set_dir + "NotStr.Rep");
      for (const char* sub : {"In/", "Out/", "Rep/"}) remove_tree(places.data_dir + sub);
    }
    // Reached also when the archive copy failed; the plain files then remain beside the store.
    return open_store();
  }
  if (store_path_exists(dta) && !store_path_exists(places.client_dir + kStoreLeftBehind)) {
    std::string error;
    // Files left in the plain in-folder from before store mode must not mix
    // with the store's own.
    remove_tree(places.data_dir + "In/");
    // If unpacking fails the client goes on with the store although the marker is set, since the
    // store still holds the data.
    if (!UnpackStoreInto(dta, password, places.data_dir, &error)) {
      messages.ShowClientMessage("Chyba, úložiště nelze rozbalit (" + error + "), zůstává šifrovaný režim.", 'E');
      return open_store();
    }
    std::error_code ec;
    // Under its new name the store is no longer found at the next start, which then goes straight
    // to the plain folders and does not unpack over newer files.
    fs::rename(dta, places.client_dir + kStoreLeftBehind, ec);
    return plain();
  }
  // A store and one left behind earlier both exist: neither is unpacked, renamed or removed here.
  if (store_path_exists(dta)) return std::make_unique<ClientStore>(places.client_dir, password, true);  // not opened
  return plain();
}

}  // namespace pel::clients::store
