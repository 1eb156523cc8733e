/*
 * Copies the client's store to an archive and puts an archive back in its place. In store mode
 * both ways are whole-file copies, so the store is saved or closed first and the file on disk
 * holds all changes; in plain mode the work goes to the pack and unpack functions of the caller.
 * Store failures travel as StoreError and end as an error message. A restore changes nothing until
 * the question, the existence check and, in store mode, the password check have passed.
 */
#include "clients/store/ClientArchive.h"

#include <filesystem>

#include "clients/store/QueryListFile.h"
#include "platform/files/shared_file.h"

namespace pel::clients::store {

namespace fs = std::filesystem;

namespace {

// A given file name wins over the monthly one; for March 2025 the latter is "archiv3_25.zip".
std::string this_month_archive(const ClientPlaces& places, const ClientMessages& messages,
                               const ArchiveNaming& naming) {
  const std::string name = naming.archive_file.empty() ? MonthlyArchiveName(messages.Now()) : naming.archive_file;
  return (fs::path(places.archive_dir) / name).string();
}

// The closing !ec matters: file_size returns the largest possible number on an error, which would
// pass as non-empty.
bool non_empty_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec) && fs::file_size(path, ec) > 0 && !ec;
}

// Puts the store of the archive in place of the current one; the current
// one goes to "Febrix.Zal" (an empty one is dropped). Undone when the copy
// fails.
void replace_store(ClientStore& store, const ClientPlaces& places, const std::string& archive,
                   const ArchiveNaming& naming) {
  const std::string current = store.store_path();
  // Plain joining of strings: client_dir, like set_dir below, must end with a separator.
  const std::string away =
      places.client_dir + (naming.restored_away.empty() ? std::string(kStoreRestoredAway) : naming.restored_away);
  std::error_code ec;
  // Close writes pending changes and lets go of the file. It comes before the size check and the
  // rename, or a later commit through the old handle could write the old store over the restored
  // one.
  store.Close();
  const bool kept = non_empty_file(current);
  if (kept) {
    fs::remove(away, ec);
    fs::rename(current, away, ec);
    if (ec) throw StoreError("Úložiště " + current + " nelze odložit (" + ec.message() + ")");
  } else {
    fs::remove(current, ec);
  }
  std::string error;
  if (!CopyFileAtomically(archive, current, &error)) {
    // The old store returns to its place and is opened again, so the client goes on with its
    // former data.
    if (kept) fs::rename(away, current, ec);
    (void)store.Open();
    throw StoreError("Obnova se nezdařila (" + error + ")");
  }
  if (!store.Open(&error)) throw StoreError("Obnova se nezdařila (" + error + ")");
  (void)platform::create_data_folders(places.set_dir);
  (void)store.ExtractStoreFileTo(places.set_dir + kQueryListFile, places.set_dir + kQueryListFile);
  // The first argument only names the entry by its last folder and file; the table leaves the
  // store under its old name and lands on disk under kCaseTableFile.
  if (store.FileExists(places.set_dir + kCaseTableOld))
    (void)store.ExtractStoreFileTo(places.set_dir + kCaseTableOld, places.set_dir + kCaseTableFile);
}

}  // namespace

bool ArchiveClientData(ClientStore& store, const ClientPlaces& places, ClientMessages& messages,
                       const ArchiveSeams& seams, bool announce, const ArchiveNaming& naming) {
  const std::string path = this_month_archive(places, messages, naming);
  if (!store.store_mode()) return seams.pack ? seams.pack(path, places.data_dir) : false;
  try {
    store.Save();
    std::string error;
    // The copy replaces an archive of the month only once it is whole.
    if (!CopyFileAtomically(store.store_path(), path, &error)) throw StoreError(error);
  } catch (const StoreError& e) {
    messages.ShowClientMessage(std::string("Archivace se nezdařila (") + e.what() + ")", 'E');
    return false;
  }
  if (announce) messages.ShowClientMessage("Archivace ukončena.\n\r(do souboru " + path + ")", 'I');
  return true;
}

void ArchiveOnClose(ClientStore& store, const ClientPlaces& places, ClientMessages& messages) {
  if (!store.store_mode() || !store.is_open()) return;
  const std::string path = this_month_archive(places, messages, {});
  std::error_code ec;
  // Later closes of the month leave an existing archive alone, so one made by hand is not replaced
  // either.
  if (fs::exists(path, ec)) return;
  try {
    store.Save();
    std::string error;
    if (!CopyFileAtomically(store.store_path(), path, &error)) throw StoreError(error);
  } catch (const StoreError& e) {
    messages.ShowClientMessage(std::string("Archivace se nezdařila (") + e.what() + ")", 'E');
  }
}

bool RestoreClientData(ClientStore& store, const ClientPlaces& places, ClientMessages& messages,
                       const ArchiveSeams& seams, const ArchiveNaming& naming) {
  const std::string path = this_month_archive(places, messages, naming);
  // A hidden client answers no here, so it never restores.
  if (!messages.AskYesNo("Opravdu chcete obnovit data z archivu ?\n\r(záložním souborem " + path + ") "))
    return false;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    messages.ShowClientMessage("Obnova nebude provedena - soubor :" + path + " neexistuje !!!", 'E');
    return false;
  }
  std::string error;
  if (store.store_mode() && !store.CanOpenContainer(path, &error)) {
    messages.ShowClientMessage("Obnova nebude provedena - " + error + ".", 'E');
    return false;
  }
  if (seams.before_restore) seams.before_restore();
  bool restored = false;
  try {
    if (store.store_mode()) {
      replace_store(store, places, path, naming);
      restored = true;
    } else {
      restored = seams.unpack ? seams.unpack(path, places.data_dir) : false;
    }
  } catch (const StoreError& e) {
    messages.ShowClientMessage(e.what(), 'E');
  }
  // The windows come back and the list is read again also after a failure.
  if (seams.after_restore) seams.after_restore();
  return restored;
}

}  // namespace pel::clients::store
