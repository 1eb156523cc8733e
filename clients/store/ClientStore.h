#pragma once
// The sick-leave client's files of its query items, its query list and its
// kept answers: either entries of the password-protected ZIP store
// "Febrix.dta" in the client folder (store mode) or plain files below
// "Data/" (plain mode). Every reader and writer of those files goes through
// here and never learns the mode.
//
// The store's entries are encrypted with AES-256 and stored uncompressed;
// the traditional PKWARE entries of stores made by earlier versions open
// unchanged and are rewritten under AES with the first change. An entry's name is the file's parent folder, "/"
// and its name ("Rep/V15.Rep"). Each change rewrites the container whole
// through a temporary file (auto-save), unless auto-save is off for a bulk
// change, which Save then commits. The password comes from the client's
// settings and is never shown or logged.

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dates/S_DATE.h"

struct zip;

namespace pel::clients::store {

inline constexpr const char* kStoreFile = "Febrix.dta";
inline constexpr const char* kStoreGoodCopy = "Febrix.old";
inline constexpr const char* kStoreRestoredAway = "Febrix.Zal";

// A store that cannot be read or written (a damaged container, a wrong
// password, a closed container): the text says which file and why.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Set/main.dat" of ".../Data/Set/main.dat" (also of a backslash path);
// the file name alone for a path without a folder. Blanks at both ends go.
[[nodiscard]] std::string StoreEntryName(const std::string& path);

// The store a client left when "SOFF.SET" took it out of store mode, kept
// under its former name.
inline constexpr const char* kStoreLeftBehind = "Febrix.Puv";

// The file names of one client's store in its folder: the sick-leave
// client keeps "Febrix.dta", the e-submission client "QVX.dta" (and its
// archive instance "A_QVX.dta"). A damaged store is kept aside as
// `damaged_prefix` + "yymmddhhmm.Bad"; `former` is the store left behind
// out of store mode.
struct StoreFileNames {
  std::string store = kStoreFile;
  std::string good_copy = kStoreGoodCopy;
  std::string damaged_prefix = "Febrix_";
  std::string former = kStoreLeftBehind;
};

class ClientStore {
 public:
  // `client_dir` ends with its separator.
  ClientStore(std::string client_dir, std::string password, bool store_mode);
  ClientStore(std::string client_dir, std::string password, bool store_mode, StoreFileNames names);
  ~ClientStore();
  ClientStore(const ClientStore&) = delete;
  ClientStore& operator=(const ClientStore&) = delete;

  [[nodiscard]] bool store_mode() const { return store_mode_; }
  [[nodiscard]] const std::string& client_dir() const { return client_dir_; }
  [[nodiscard]] std::string store_path() const { return client_dir_ + names_.store; }
  [[nodiscard]] const StoreFileNames& file_names() const { return names_; }

  // Opens the container (store mode). False, with the reason, when it is no
  // readable ZIP or the password does not open it; the file is left as is.
  bool Open(std::string* error = nullptr);
  // Whether a ZIP file is readable with the store password (an archive
  // before it replaces the store).
  [[nodiscard]] bool CanOpenContainer(const std::string& path, std::string* error = nullptr) const;
  // Opens it; when that fails and the good copy ("Febrix.old") exists, the damaged store is
  // kept beside it under a time-stamped name, the good copy takes its place
  // and is opened. `note` tells the user what happened (empty when the
  // store opened at once).
  bool OpenOrFallBack(const core::DateTimeParts& now, std::string& note);
  void Close();
  [[nodiscard]] bool is_open() const { return open_; }

  // Off: changes collect until Save. On again saves what collected.
  void SetAutoSave(bool on);
  [[nodiscard]] bool auto_save() const { return auto_save_; }
  // Commits the pending changes; throws StoreError when the container is
  // not open or cannot be written.
  void Save();
  [[nodiscard]] bool has_unsaved_changes() const { return dirty_; }

  // The operations of both modes (full paths in the client folder tree).
  [[nodiscard]] bool FileExists(const std::string& path);
  // The bytes; empty when missing.
  [[nodiscard]] std::string LoadBytes(const std::string& path);
  // Windows-1250 lines with CR LF (or LF) as UTF-8 lines. A missing entry
  // gives no lines; a missing plain file leaves `lines` as they are.
  void LoadStrings(std::vector<std::string>& lines, const std::string& path);
  void SaveBytes(const std::string& bytes, const std::string& path);
  void SaveStrings(const std::vector<std::string>& lines, const std::string& path);
  // Store: the source's bytes (empty when missing) become the target's
  // entry, false when the container is not open. Plain: copies, false when
  // the target exists or the copy failed.
  bool CopyFile(const std::string& source, const std::string& target);
  // True when deleted, and in store mode also when it was missing.
  bool RemoveFile(const std::string& path);
  // Writes the entry of `path` to the target file; false for an empty path.
  // Throws StoreError without an open container.
  bool ExtractStoreFileTo(const std::string& path, const std::string& target);

 private:
  zip* handle();  // the open container, opened again after a commit
  void commit_if_auto();
  std::int64_t locate(const std::string& entry);
  std::string read_entry(std::int64_t index, const std::string& entry);
  void put_entry(const std::string& entry, const std::string& bytes);

  std::string client_dir_;
  std::string password_;
  bool store_mode_;
  StoreFileNames names_;
  bool open_ = false;
  bool auto_save_ = true;
  bool dirty_ = false;
  zip* za_ = nullptr;
};

// Archive names of a month: "archiv3_26.zip" (March 2026), "archiv3_126.zip"
// (March 2126); the private copy made on entering store mode "PrArchiv...".
[[nodiscard]] std::string MonthlyArchiveName(const core::DateTimeParts& now);
[[nodiscard]] std::string PrivateArchiveName(const core::DateTimeParts& now);

// Copies a whole file through a temporary file beside the target; false
// when the source cannot be read or the target not written.
bool CopyFileAtomically(const std::string& source, const std::string& target, std::string* error = nullptr);

}  // namespace pel::clients::store
