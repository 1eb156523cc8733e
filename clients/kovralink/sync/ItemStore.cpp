/*
 * Keeps the item files of the client in named folders and moves finished items from the main
 * instance to the archive instance. The two sides meet in a transfer folder: MoveItemFiles puts
 * item files there, WriteArchiveSet adds a set file with the list entries, and ImportArchiveSets
 * in the archive instance reads both back. An item leaves the source list only after its set file
 * is written, and the transfer folder is removed only after the archive has saved everything.
 * Moves, imports and deletions switch the store's auto-save off while they work and set it again
 * at the end.
 */
#include "clients/kovralink/sync/ItemStore.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "clients/store/QueryListFile.h"
#include "platform/files/shared_file.h"

namespace pel::clients::kovralink::sync {

namespace fs = std::filesystem;

namespace {

// The data folder of each kind, indexed by kind - 1; the file names are the
// item's own (kovralink::ItemFileName).
constexpr const char* kKindFolders[] = {"In", "Out", "Rep", "Rep", "Rep", "In", "In", "Rep"};

// Kinds count from 1, so kind 2 reads entry 1, "Out". Several kinds share a folder, hence the
// folder alone does not tell the kind. Outside the range the result is null, which the callers
// turn into an empty string.
const char* kind_folder(int kind) {
  if (kind < kFirstItemFileKind || kind > kLastItemFileKind) return nullptr;
  return kKindFolders[kind - 1];
}

// An empty folder stays empty; adding a slash would turn a relative path into one from the root.
std::string with_separator(std::string dir) {
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  return dir;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Binary mode keeps the bytes as they are on disk. The old content of `bytes` is replaced, even
// when reading fails midway and the result is false.
bool read_plain(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool write_plain(const std::string& path, const std::string& bytes) {
  if (!platform::create_data_folders(fs::path(path).parent_path().string())) return false;
  return platform::write_file_atomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Sizes are compared first because std::equal reads b over the length of a. The casts matter too:
// toupper is undefined for negative char values.
bool upper_equal(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The name built for an empty identifier serves as the mask: its first letter must begin the file
// name and the rest must end it, in either case. If the mask were "X.xml", then "x12.XML" would
// match and "y12.xml" would not.
bool matches_kind_mask(const std::string& file_name, int kind) {
  const std::string pattern = ItemFileName("", kind);
  const std::string ext = pattern.substr(1);
  // Without this length test the substr below could start before the beginning of a short name.
  if (file_name.size() < 1 + ext.size()) return false;
  if (std::toupper(static_cast<unsigned char>(file_name[0])) != pattern[0]) return false;
  return upper_equal(file_name.substr(file_name.size() - ext.size()), ext);
}

// Items that are ready, waiting or stopped do not qualify and stay in the list.
bool archivable_state(int state) {
  return state == kStateRejected || state == kStateAccepted || state == kStatePartlyAccepted;
}

}  // namespace

// The "A_" prefix keeps the store files of the two instances apart, "A_QVX.dta" beside "QVX.dta",
// even in one folder.
store::StoreFileNames QvxStoreNames(bool archive_instance) {
  const std::string prefix = archive_instance ? "A_" : "";
  return store::StoreFileNames{prefix + "QVX.dta", prefix + "QVX.old", prefix + "QVX_", prefix + "QVX.puv"};
}

std::string ItemFileFolderName(int kind) {
  const char* folder = kind_folder(kind);
  return folder == nullptr ? std::string() : std::string(folder);
}

// With data folder "D:/data" and kind 2 the path begins "D:/data/Out/". An unknown kind gives an
// empty path.
std::string ItemFilePath(const std::string& data_dir, const std::string& file_id, int kind) {
  const char* folder = kind_folder(kind);
  if (folder == nullptr) return {};
  return with_separator(data_dir) + folder + "/" + ItemFileName(file_id, kind);
}

// Guards each place where an identifier becomes a file name. Separators, a colon or ".." could
// lead out of the intended folder, and a zero byte could cut the path short. The ".." is refused
// anywhere, so "a..b" fails as well.
bool IsPlainFileIdent(const std::string& file_id) {
  if (file_id.empty() || file_id == "." || file_id == "..") return false;
  return file_id.find_first_of("/\\:") == std::string::npos && file_id.find("..") == std::string::npos &&
         file_id.find('\0') == std::string::npos;
}

// The result ends with a slash, so a file name can be appended directly. An unknown kind gives an
// empty string, which GetImportPathFile passes on.
std::string GetImportPath(const std::string& archive_client_dir, int kind) {
  const char* folder = kind_folder(kind);
  if (folder == nullptr) return {};
  return with_separator(archive_client_dir) + kTransferFolder + "/" + folder + "/";
}

std::string GetImportPathFile(const std::string& archive_client_dir, const std::string& file_id, int kind) {
  const std::string folder = GetImportPath(archive_client_dir, kind);
  return folder.empty() ? folder : folder + ItemFileName(file_id, kind);
}

// Lies beside "In", "Out" and "Rep", which are the folders LoadArchiveTransferFiles walks, so set
// files are not mistaken for item files there.
std::string ImportSetFolder(const std::string& archive_client_dir) {
  return with_separator(archive_client_dir) + kTransferFolder + "/Set/";
}

// The month is not padded and the year counts from 2000: March 2025 with the part "Exp" gives
// "Exparchiv3_25.zip", and "ArchivZamQVX3_25.zip" for the archive instance without a part.
std::string ArchiveFileName(bool archive_instance, const core::DateTimeParts& now, const std::string& name_part) {
  return name_part + (archive_instance ? "ArchivZamQVX" : "archiv") + std::to_string(now.month) + "_" +
         std::to_string(now.year - 2000) + ".zip";
}

// Compares the date as a number with 1 January of the year. For 2024 the bound is 20240101, so
// "2023-12-31" is before it and "2024-01-01" is not. An empty date counts as before any year,
// while a date with other characters does not.
bool IsBeforeYear(const std::string& import_date, int year) {
  std::string digits;
  for (char c : import_date) {
    if (c == ' ' || c == '-') continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    digits += c;
  }
  if (digits.empty()) return true;
  // Nine digits still fit a 32-bit long, so std::stol cannot overflow below.
  if (digits.size() > 9) return false;
  return std::stol(digits) < static_cast<long>(year) * 10000 + 101;
}

// The folders get their closing separator once here, because the methods append names to them
// directly. An empty settings_archive_dir stays empty and means that no folder was chosen.
ItemArchive::ItemArchive(store::ClientStore& store, ItemListPort& list, store::ClientMessages& messages,
                         ItemStorePlaces places, ArchiveSeams seams)
    : store_(store), list_(list), messages_(messages), places_(std::move(places)), seams_(std::move(seams)) {
  places_.client_dir = with_separator(places_.client_dir);
  places_.data_dir = with_separator(places_.data_dir);
  places_.archive_client_dir = with_separator(places_.archive_client_dir);
  if (!places_.settings_archive_dir.empty()) places_.settings_archive_dir = with_separator(places_.settings_archive_dir);
}

// An unset callback is skipped, so the methods report without testing for it; the next three
// helpers do the same.
void ItemArchive::Status(const std::string& text) {
  if (seams_.status) seams_.status(text);
}

void ItemArchive::Progress(int percent) {
  if (seams_.progress) seams_.progress(percent);
}

void ItemArchive::Notice(const std::string& text) {
  if (seams_.notice) seams_.notice(text);
}

void ItemArchive::StateLine(const std::string& text) {
  if (seams_.state_line) seams_.state_line(text);
}

bool ItemArchive::ArchiveStore(const std::string& name_part, bool from_user) {
  const std::string fallback = places_.client_dir + "Archiv/";
  std::string folder = from_user && !places_.settings_archive_dir.empty() ? places_.settings_archive_dir : fallback;
  // A chosen folder that cannot be created gives way to the client's own "Archiv/". The second
  // test then decides, and repeats harmlessly when the first one succeeded.
  if (!platform::create_data_folders(folder)) folder = fallback;
  if (!platform::create_data_folders(folder)) {
    messages_.ShowClientMessage("Archivační složku " + folder + " nelze vytvořit.", 'E');
    return false;
  }
  const store::ClientPlaces places{places_.client_dir, folder, places_.data_dir, places_.data_dir + "Set/"};
  const store::ArchiveNaming naming{ArchiveFileName(places_.archive_instance, messages_.Now(), name_part), ""};
  // The list is saved first, so the store being archived holds its current state.
  if (store_.store_mode() && from_user) (void)list_.SaveList();
  return store::ArchiveClientData(store_, places, messages_, seams_.store, from_user && name_part.empty(), naming);
}

// Looks for the archive of the current month, since the name is built from today's date.
bool ItemArchive::ExtrakceDat() {
  const std::string name = ArchiveFileName(places_.archive_instance, messages_.Now());
  std::string folder = places_.settings_archive_dir;
  // The chosen folder wins if it holds the archive, then "Archiv/" is tried. When neither holds
  // it, the chosen folder is used again, if there is one.
  if (folder.empty() || !exists(folder + name)) folder = places_.client_dir + "Archiv/";
  if (!exists(folder + name) && !places_.settings_archive_dir.empty()) folder = places_.settings_archive_dir;
  const store::ClientPlaces places{places_.client_dir, folder, places_.data_dir, places_.data_dir + "Set/"};
  const store::ArchiveNaming naming{name, store_.file_names().good_copy};
  Status("Probíhá obnova dat z archivu.");
  const bool restored = store::RestoreClientData(store_, places, messages_, seams_.store, naming);
  Status("Obnova dat z archivu ukončena.");
  return restored;
}

// False means the identifier was refused and nothing was touched. True does not promise that each
// file moved: a kind that fails stays in the store and the loop goes on. `save` is true for a
// single item; the batch passes false and has the store saved at its own end.
bool ItemArchive::MoveItemFiles(const std::string& file_id, bool save) {
  if (!IsPlainFileIdent(file_id)) {
    messages_.ShowClientMessage("Položku se souborem " + file_id + " nelze přesunout do archivu (nepřípustný název).",
                                'W');
    return false;
  }
  const bool was_auto = store_.auto_save();
  // Keeps the store from being saved after each removed file.
  if (store_.store_mode()) store_.SetAutoSave(false);
  for (int kind = kFirstItemFileKind; kind <= kLastItemFileKind; ++kind) {
    const std::string path = ItemFilePath(places_.data_dir, file_id, kind);
    Progress(kind * 20);
    try {
      if (!store_.FileExists(path)) continue;
      if (!platform::create_data_folders(GetImportPath(places_.archive_client_dir, kind))) {
        messages_.ShowClientMessage("Nepodařilo se soubor: " + path +
                                        " přesunout do archivu ( soubor je buď poškozen, nebo používán jinou aplikací)",
                                    'W');
        continue;
      }
      const std::string target = GetImportPathFile(places_.archive_client_dir, file_id, kind);
      // The item's file leaves the store only once its copy is whole in the
      // transfer folder: a failed copy keeps it where it was.
      bool copied = false;
      if (store_.store_mode()) {
        copied = store_.ExtractStoreFileTo(path, target);
      } else {
        copied = store::CopyFileAtomically(path, target);
      }
      // The list is marked as changed only when the file really left the store.
      if (copied && store_.RemoveFile(path)) list_.SetModified();
    } catch (const store::StoreError&) {
      // This kind stays in the store; the next kind follows.
    }
  }
  if (store_.store_mode()) {
    try {
      if (save) store_.Save();
      // Puts back the state found on entry. Within a batch that state is off, because the caller
      // switched it off before, so saving stays off between items.
      store_.SetAutoSave(was_auto);
    } catch (const store::StoreError& e) {
      messages_.ShowClientMessage(e.what(), 'E');
    }
  }
  Progress(0);
  return true;
}

// The indices refer to the list as it stands, so this must run before any of the items is removed.
bool ItemArchive::WriteArchiveSet(const std::string& set_id, const std::vector<int>& indices) {
  if (!IsPlainFileIdent(set_id)) return false;
  const std::string path = ImportSetFolder(places_.archive_client_dir) + set_id + ".dat";
  if (!write_plain(path, list_.SerializeItems(indices))) {
    messages_.ShowClientMessage("Seznam přesouvaných položek " + path + " nelze zapsat.", 'E');
    return false;
  }
  return true;
}

// The order is files, set file, list entry; a refusal or failure at any step leaves the entry in
// the list. The list is marked as changed but not saved here.
bool ItemArchive::MoveCurrentItemToArchive(int index) {
  if (index < 0 || index >= list_.ItemCount()) return false;
  const ItemFacts item = list_.Facts(index);
  if (!messages_.AskYesNo("Opravdu chcete položku přesunout do archivu ? ... " + item.name)) return false;
  if (!MoveItemFiles(item.file_id, true)) return false;
  // Without its set file the archive would never learn of the item: it
  // stays in this list, its files wait in the transfer folders.
  if (!WriteArchiveSet(item.file_id, {index})) return false;
  list_.RemoveItem(index);
  list_.SetModified();
  return true;
}

// Callers switch auto-save off first, and this method switches it on at the end, even for an empty
// batch. True means a set file was written and its items left the list.
bool ItemArchive::MoveItemsToArchive(const std::vector<int>& candidates) {
  // `candidates` run from the last item to the first.
  std::vector<int> taken;
  std::string set_id;
  for (int index : candidates) {
    const ItemFacts item = list_.Facts(index);
    // Holds for the first candidate: the "Exp" archive is made before any file is moved, and this
    // item's identifier names the set file for the whole batch.
    if (taken.empty() && set_id.empty()) {
      (void)ArchiveWithPrefix("Exp");
      set_id = item.file_id;
    }
    if (MoveItemFiles(item.file_id, false)) taken.push_back(index);
  }
  bool written = false;
  if (!taken.empty() && WriteArchiveSet(set_id, taken)) {
    written = true;
    // Removal runs from the highest index down, as each removal shifts the items behind it. Taking
    // 2 before 5 would make the second removal hit the item that was at 6.
    std::sort(taken.begin(), taken.end(), std::greater<>());
    for (int index : taken) list_.RemoveItem(index);
    list_.SetModified();
  }
  (void)list_.SaveList();
  if (store_.store_mode()) {
    try {
      store_.SetAutoSave(true);
    } catch (const store::StoreError& e) {
      messages_.ShowClientMessage(e.what(), 'E');
    }
  }
  return written;
}

// Marked items in other states still bring up the question but are not moved. Returns the number
// of items that left the list.
int ItemArchive::MoveMarkedItemsToArchive() {
  std::vector<int> candidates;
  bool any_marked = false;
  for (int i = list_.ItemCount() - 1; i >= 0; --i) {
    const ItemFacts item = list_.Facts(i);
    any_marked = any_marked || item.marked;
    if (item.marked && archivable_state(item.state)) candidates.push_back(i);
  }
  if (!any_marked || !messages_.AskYesNo("Opravdu chcete vybrané položky přesunout do archivu ?")) return 0;
  if (seams_.stop_auto_sync) seams_.stop_auto_sync();
  Status("Probíhá převod vybraných položek do archivu.");
  if (store_.store_mode()) store_.SetAutoSave(false);
  const int before = list_.ItemCount();
  (void)MoveItemsToArchive(candidates);
  Status("Převod dat ukončen.");
  // Counted from the list itself, so a batch whose set file could not be written gives 0.
  return before - list_.ItemCount();
}

// Ten items or fewer are left alone and give false. Above that the result is true even if nothing
// was old enough. For the processing year 2025 the bound is 1 January 2024, and items without a
// date count as old.
bool ItemArchive::PrevodOldPolozekDoArchivu(bool /*at_closing*/) {
  if (list_.ItemCount() <= 10) return false;
  if (store_.store_mode()) store_.SetAutoSave(false);
  std::vector<int> candidates;
  for (int i = list_.ItemCount() - 1; i >= 0; --i) {
    const ItemFacts item = list_.Facts(i);
    if (archivable_state(item.state) && IsBeforeYear(item.import_date, places_.processing_year - 1))
      candidates.push_back(i);
  }
  (void)MoveItemsToArchive(candidates);
  return true;
}

// Offers the move once a year to lists of 200 items or more. The marker file, "2025.dta" for that
// year, stops further offers; refusing leaves it unwritten.
void ItemArchive::OfferAutoArchiving() {
  const std::string marker = places_.client_dir + std::to_string(places_.processing_year) + ".dta";
  if (list_.ItemCount() < 200 || exists(marker)) return;
  if (!messages_.AskYesNo("Upozornění - spustil se automatický převod starých položek (starších 2let ) do archivu. "
                          "Chcete pokračovat ?\r\r( pokud zvolíte Ne ... tak se opět převod nabídne při příštím "
                          "ukončení )"))
    return;
  Status("Probíhá automatický převod starých položek do archivu.");
  // The window closes when it is done: the user is told to wait for that.
  StateLine("Převod dat do archivu (program se sám po převodu ukončí)");
  Notice("Probíhá automatický převod starých\rpoložek do archivu.\rVyčkejte prosím, dokud se\rprogram sám neukončí.");
  try {
    if (PrevodOldPolozekDoArchivu(true)) (void)write_plain(marker, std::to_string(places_.processing_year));
  } catch (const std::exception&) {
    // The closing goes on; the offer comes again at the next closing.
  }
  StateLine("");
  Status("Převod dat ukončen.");
  Notice("Převod ukončen, program se zavírá.");
}

// Takes the item files from the transfer folders into this instance's data. `complete` is only
// ever set to false here, so the caller must start it as true. The source files stay in place, and
// the caller decides whether the folder goes.
void ItemArchive::LoadArchiveTransferFiles(bool& complete) {
  const std::string transfer = places_.client_dir + kTransferFolder + "/";
  for (const char* folder : {"In", "Out", "Rep"}) {
    std::error_code ec;
    const fs::path dir = fs::path(transfer + folder);
    if (!fs::is_directory(dir, ec)) continue;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const std::string name = entry.path().filename().string();
      bool wanted = false;
      for (int kind = kFirstItemFileKind; kind <= kLastItemFileKind; ++kind)
        wanted = wanted || (ItemFileFolderName(kind) == folder && matches_kind_mask(name, kind));
      if (!wanted) {
        // Not an item file: left in place, so the folder is not removed.
        complete = false;
        continue;
      }
      // The file keeps its folder and name, so ItemFilePath finds it again from the item's
      // identifier.
      const std::string target = places_.data_dir + folder + "/" + name;
      try {
        if (store_.store_mode()) {
          std::string bytes;
          if (!read_plain(entry.path().string(), bytes)) {
            complete = false;
            continue;
          }
          store_.SaveBytes(bytes, target);
        } else if (!store::CopyFileAtomically(entry.path().string(), target)) {
          complete = false;
        }
      } catch (const store::StoreError&) {
        complete = false;
      }
    }
    if (ec) complete = false;
  }
}

// Runs in the archive instance and returns true only if all was taken over and saved. A missing
// transfer folder means there is nothing to import, and also gives false.
bool ItemArchive::ImportArchiveSets() {
  if (!places_.archive_instance) return false;
  const std::string transfer = places_.client_dir + kTransferFolder + "/";
  if (!fs::is_directory(transfer)) return false;
  Status("Probíhá import archivních položek.");
  Progress(5);
  Notice("Právě se importují údaje do archivu.\r\n\r\nPočkejte prosím než se import dokončí.");
  std::vector<fs::path> sets;
  std::error_code ec;
  const fs::path set_dir = fs::path(transfer + "Set");
  if (fs::is_directory(set_dir, ec)) {
    for (const auto& entry : fs::directory_iterator(set_dir, ec)) {
      if (entry.is_regular_file() && upper_equal(entry.path().extension().string(), ".dat"))
        sets.push_back(entry.path());
    }
  }
  if (ec) {
    messages_.ShowClientMessage("Chyba importu do archivu, kontaktujte Kovra, s.r.o.", 'E');
    Notice("");
    Progress(0);
    return false;
  }
  // Directory order is unspecified; sorting makes the items arrive in a repeatable order.
  std::sort(sets.begin(), sets.end());
  if (store_.store_mode()) store_.SetAutoSave(false);
  bool complete = true;
  std::vector<fs::path> taken;
  for (const fs::path& set : sets) {
    std::string bytes;
    // A refused set appends nothing, so the list is unchanged when the file is put aside below.
    if (read_plain(set.string(), bytes) && list_.AppendItems(bytes)) {
      list_.SetModified();
      taken.push_back(set);
      continue;
    }
    // Not a list: kept aside in the client folder for whoever looks into
    // it, never dropped with the transfer folder.
    const std::string kept = places_.client_dir + set.filename().string() + ".bad";
    fs::rename(set, kept, ec);
    if (ec) complete = false;
    messages_.ShowClientMessage("Soubor " + set.filename().string() + " není seznam položek, je uložen jako " + kept +
                                    ".",
                                'W');
  }
  LoadArchiveTransferFiles(complete);
  bool saved = list_.SaveList();
  if (store_.store_mode()) {
    try {
      store_.SetAutoSave(true);
    } catch (const store::StoreError& e) {
      // An error while auto-save is switched back counts as not saved, which keeps the transfer
      // folder for another attempt.
      saved = false;
      messages_.ShowClientMessage(e.what(), 'E');
    }
  }
  // Only what is safely in the archive's store and list lets the transfer
  // folder go; otherwise it waits for the next start. A set file goes once
  // the list holding its items is saved, so that the next start neither
  // loses nor doubles them.
  if (saved) {
    for (const fs::path& set : taken) fs::remove(set, ec);
    // When something was left over, the folder stays although the set files are gone. The next
    // start then loads the remaining item files again under the same names.
    if (complete) fs::remove_all(transfer, ec);
  }
  Notice("");
  Progress(0);
  Status("Import archivních položek ukončen.");
  return saved && complete;
}

// A kind without a file is no failure, so true means that no removal failed and the store took
// back its auto-save state.
bool ItemArchive::DeleteItemFiles(const std::string& file_id) {
  if (!IsPlainFileIdent(file_id)) return false;
  const bool was_auto = store_.auto_save();
  if (store_.store_mode()) store_.SetAutoSave(false);
  bool all = true;
  for (int kind = kFirstItemFileKind; kind <= kLastItemFileKind; ++kind) {
    const std::string path = ItemFilePath(places_.data_dir, file_id, kind);
    try {
      if (!store_.FileExists(path)) continue;
      // Success goes on to the next kind; a false result and a StoreError both fall through to the
      // message.
      if (store_.RemoveFile(path)) {
        list_.SetModified();
        continue;
      }
    } catch (const store::StoreError&) {
    }
    all = false;
    messages_.ShowClientMessage(
        "Nepodařilo se odstranit soubor: " + path + "( soubor je buď poškozen, nebo používán jinou aplikací)", 'W');
  }
  if (store_.store_mode()) {
    try {
      store_.SetAutoSave(was_auto);
    } catch (const store::StoreError& e) {
      all = false;
      messages_.ShowClientMessage(e.what(), 'E');
    }
  }
  Progress(0);
  return all;
}

// Removes the file of kind 5, kept in "Rep", for each item in the list; the items themselves stay.
void ItemArchive::DeleteSurplusReports() {
  if (!messages_.AskYesNo("Opravdu chcete smazat nadbytečné reporty ?")) return;
  const bool was_auto = store_.auto_save();
  if (store_.store_mode()) store_.SetAutoSave(false);
  for (int i = list_.ItemCount() - 1; i >= 0; --i) {
    const std::string path = ItemFilePath(places_.data_dir, list_.Facts(i).file_id, 5);
    bool removed = false;
    try {
      // A report that was not there counts as removed, so the message appears only for a file that
      // still exists or a store error.
      removed = store_.RemoveFile(path) || !store_.FileExists(path);
    } catch (const store::StoreError&) {
    }
    if (!removed)
      messages_.ShowClientMessage(
          "Nepodařilo se odstranit soubor: " + path + "( soubor je buď poškozen, nebo používán jinou aplikací)", 'E');
  }
  if (store_.store_mode()) {
    try {
      store_.SetAutoSave(was_auto);
    } catch (const store::StoreError& e) {
      messages_.ShowClientMessage(e.what(), 'E');
    }
  }
  (void)list_.SaveList();
}

}  // namespace pel::clients::kovralink::sync
