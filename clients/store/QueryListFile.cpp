/*
 * Reads the query list file into items and writes it back through a temporary file, backup copies
 * and a final rename. Load and Save are tied by `keep_damaged_`: Load sets it when the file on
 * disk still holds items that memory does not, and Save then puts that file aside before replacing
 * it. After the rename the list and its companions are also copied into the store in store mode.
 * DeleteItemFiles works on its own and needs only the store and the folders.
 */
#include "clients/store/QueryListFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/shared_file.h"

namespace pel::clients::store {

namespace fs = std::filesystem;

namespace {

// 7 gives "07" and 12 gives "12"; the copy names rely on the fixed width.
std::string two_digit_text(int value) { return value < 10 ? "0" + std::to_string(value) : std::to_string(value); }

// The error code form does not throw: a path that cannot be examined counts as missing, and so
// does a folder.
bool query_list_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

// The messages and the store are kept by reference and pointer, so both must outlive this object.
QueryListFile::QueryListFile(std::string set_dir, ClientMessages& messages, ClientStore* store,
                             ListFileLayout layout)
    : set_dir_(std::move(set_dir)), messages_(messages), store_(store), layout_(layout) {}

// 5 March 2024, 09:07 gives "2403050907.Dat". Seconds are left out, so copies within one minute
// share a name.
std::string QueryListFile::time_stamped_copy_name() const {
  const core::DateTimeParts now = messages_.Now();
  return set_dir_ + two_digit_text(now.year % 100) + two_digit_text(now.month) + two_digit_text(now.day) + two_digit_text(now.hour) +
         two_digit_text(now.minute) + ".Dat";
}

bool QueryListFile::Load(std::vector<QueryItem>& items) {
  keep_damaged_ = false;
  if (!query_list_exists(path())) return true;
  std::ifstream in(path(), std::ios::binary);
  std::vector<std::uint8_t> bytes;
  char buffer[1 << 16];
  // The last, shorter block makes read() fail but still has a count, so it is appended: 70000
  // bytes arrive as 65536 and 4464. The next read counts 0 and ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  const char kind = layout_.submission ? 'W' : 'E';
  const std::string reason_head = "Nastala chyba při načítání odeslaných položek.(";
  // A stream that stopped without meeting the end of the file was not opened or broke off while
  // reading.
  if (!in && !in.eof()) {
    items.clear();
    if (layout_.submission) {
      messages_.ShowClientMessage("Nastala chyba při načítání odeslaných položek , chyba souboru" + path(), kind);
      return false;
    }
    messages_.ShowClientMessage(reason_head + "soubor nelze číst), chyba souboru" + path(), kind);
    return true;
  }
  if (layout_.submission && bytes.size() < 12) {
    items.clear();
    return true;
  }
  QueryListRead read = ParseQueryList(bytes, layout_.values);
  items = std::move(read.items);
  if (read.bad_signature) {
    // The e-submission client keeps the file it could not read until a
    // save puts it aside: it may be the only copy of the items.
    keep_damaged_ = layout_.submission;
    messages_.ShowClientMessage(reason_head + "Chybná indikace streamu.), chyba souboru" + path(), kind);
    return true;
  }
  if (read.damaged) {
    keep_damaged_ = true;
    if (layout_.submission)
      messages_.ShowClientMessage(reason_head + "Chyba při načítání dat - data byla poškozena(požadovaný počet " +
                                      std::to_string(read.declared) + "/načítaný počet " +
                                      std::to_string(items.size()) + ").), chyba souboru" + path(),
                                  kind);
    else
      messages_.ShowClientMessage("Seznam odeslaných položek " + path() + " je poškozen: načteno " +
                                      std::to_string(items.size()) + " z " + std::to_string(read.declared) +
                                      " položek. Načtené položky se uloží při příštím uložení seznamu, poškozený "
                                      "soubor zůstane vedle něj jako kopie s časem uložení (.Dat).",
                                  'W');
  }
  RepairCreationTexts(items);
  return true;
}

// The result speaks of the list file alone: trouble with the backups or the store does not turn it
// false once the rename is done.
bool QueryListFile::Save(const std::vector<QueryItem>& items, SaveKind kind) {
  const std::string list = path();
  if (keep_damaged_) {
    // The e-submission client's list that did not read at all holds none
    // of its items: only the user's save or the last one replaces it.
    if (layout_.submission && kind == SaveKind::Automatic) return false;
    // The damaged list is the only copy of the items it lost: it stays
    // beside the new one under its own name.
    std::string error;
    // When the copy fails the save stops and the flag stays set, so the next save tries again
    // before touching the damaged file.
    if (!CopyFileAtomically(list, time_stamped_copy_name(), &error)) {
      messages_.ShowClientMessage("Nastala chyba při ukládání dat !!! (" + error + ")", 'E');
      return false;
    }
    keep_damaged_ = false;
  }

  const std::string temp = set_dir_ + kQueryListTemp;
  const std::vector<std::uint8_t> bytes = SerializeQueryList(items, layout_.values);
  (void)platform::create_data_folders(set_dir_);
  // The new list is written beside the old one first, so a full disk or an error here leaves
  // "main.dat" as it was.
  if (!platform::write_file_atomically(temp, bytes)) {
    messages_.ShowClientMessage("Nastala chyba při ukládání dat !!!", layout_.submission ? 'W' : 'E');
    if (query_list_exists(list)) (void)CopyFileAtomically(list, time_stamped_copy_name());
    return false;
  }

  // A list of 11 bytes or fewer still replaces "main.dat", but leaves "main.old", the month's copy
  // and the store as they are. Load draws the same line for the e-submission client with its test
  // for under 12 bytes.
  const bool complete = bytes.size() > 11;
  if (complete && query_list_exists(list)) {
    const core::DateTimeParts now = messages_.Now();
    const std::string month_copy = set_dir_ + two_digit_text(now.year % 100) + two_digit_text(now.month) + ".Dat";
    // Copies instead of the rename: "main.dat" is there at every moment.
    (void)CopyFileAtomically(list, set_dir_ + kQueryListOld);
    (void)CopyFileAtomically(list, month_copy);
  }
  if (query_list_exists(set_dir_ + kCaseTableFile)) (void)CopyFileAtomically(set_dir_ + kCaseTableFile, set_dir_ + kCaseTableOld);

  // The backups above must be taken before this step; afterwards the path already names the new
  // list. Temporary and target share a folder, so the rename stays within one file system.
  std::error_code ec;
  fs::rename(temp, list, ec);
  if (ec) {
    messages_.ShowClientMessage("Nastala chyba při ukládání dat !!! (" + ec.message() + ")", 'E');
    return false;
  }

  if (store_ != nullptr && store_->store_mode() && complete) {
    try {
      if (store_->is_open()) {
        // Auto-save is off while several files go in, and one explicit save follows them.
        store_->SetAutoSave(false);
        const auto copies = layout_.submission
                                ? std::vector<const char*>{kQueryListFile, kQueryListOld, "SetForm.INI", "SetForm.Dat"}
                                : std::vector<const char*>{kQueryListFile, kQueryListOld, kCaseTableOld};
        for (const char* name : copies)
          if (query_list_exists(set_dir_ + name)) (void)store_->CopyFile(set_dir_ + name, set_dir_ + name);
        store_->SetAutoSave(true);
        store_->Save();
        // The good copy is taken only at the last save, and only when the store file holds every
        // change.
        if (kind == SaveKind::Final && !store_->has_unsaved_changes())
          (void)CopyFileAtomically(store_->store_path(), store_->client_dir() + store_->file_names().good_copy);
      }
    } catch (const StoreError& e) {
      // The error may have come while auto-save was off, so it is switched on again before the
      // message.
      try {
        store_->SetAutoSave(true);
      } catch (const StoreError&) {
        // Told once below; the list itself is saved.
      }
      messages_.ShowClientMessage(e.what(), 'E');
    }
  }
  return true;
}

void DeleteItemFiles(ClientStore& store, const ClientFolders& folders, const std::string& file_ident,
                     std::span<const int> kinds, ClientMessages& messages) {
  for (const int kind : kinds) {
    const std::string path = ItemFilePath(folders, kind, file_ident);
    bool failed = false;
    try {
      // A file that does not exist is no failure; only one that is there and stays is reported.
      failed = store.FileExists(path) && !store.RemoveFile(path);
    } catch (const StoreError&) {
      failed = true;
    }
    if (failed)
      messages.ShowClientMessage("Nepodařilo se odstranit soubor: " + path +
                                     "( soubor je buď poškozen, nebo používán jinou aplikací)",
                                 'E');
  }
}

}  // namespace pel::clients::store
