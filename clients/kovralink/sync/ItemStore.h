#pragma once
// The e-submission client's item store and its archive: the item files of
// an instance live in the password-protected ZIP "QVX.dta" ("A_QVX.dta" in
// the archive instance) or as plain files below "Data/", always reached
// through `store::ClientStore`. Beside the store: the monthly archive copy
// and its restore, and the archive transfer by which the normal instance
// hands finished items to the archive instance through the folders
// "Import/In", "Import/Out", "Import/Rep" and "Import/Set" of the archive
// instance's client folder, taken in there at its next start.
//
// The normal instance only writes the transfer folders, the archive
// instance only reads and removes them. A transfer folder is removed only
// once what it held is in the archive's store and list.

#include <functional>
#include <string>
#include <vector>

#include "clients/kovralink/SubmissionItems.h"
#include "clients/kovralink/sync/ItemPorts.h"
#include "clients/store/ClientArchive.h"
#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"
#include "core/dates/S_DATE.h"

namespace pel::clients::kovralink::sync {

inline constexpr const char* kArchiveClientFolder = "KovrawireArchiv";
inline constexpr const char* kTransferFolder = "Import";
inline constexpr int kFirstItemFileKind = 1;
inline constexpr int kLastItemFileKind = 8;

// "QVX.dta" with its previous copy "QVX.old" (normal instance), "A_QVX.dta"
// and "A_QVX.old" (archive instance).
[[nodiscard]] store::StoreFileNames QvxStoreNames(bool archive_instance);

// The item files are named by kovralink::ItemFileName (the item's own
// naming, "I<id>.Xml" ... "V<id>.Rep" for kinds 1-8).
// The data folder of a kind: "In" (1, 6, 7), "Out" (2), "Rep" (3, 4, 5, 8).
[[nodiscard]] std::string ItemFileFolderName(int kind);
// `data_dir` + folder + "/" + file name; empty for an unknown kind.
[[nodiscard]] std::string ItemFilePath(const std::string& data_dir, const std::string& file_id, int kind);
// A file identifier that names a file and nothing else (no folder, no
// climbing, no drive): only those are moved, so an item never writes
// outside the transfer folders.
[[nodiscard]] bool IsPlainFileIdent(const std::string& file_id);

// The transfer folder of a kind in the archive instance's client folder
// ("<archive>/Import/In/"), and its file of an item.
[[nodiscard]] std::string GetImportPath(const std::string& archive_client_dir, int kind);
[[nodiscard]] std::string GetImportPathFile(const std::string& archive_client_dir, const std::string& file_id,
                                            int kind);
[[nodiscard]] std::string ImportSetFolder(const std::string& archive_client_dir);

// This month's archive name: "archiv3_26.zip" (normal instance, March 2026),
// "ArchivZamQVX3_26.zip" (archive instance), with `name_part` in front.
[[nodiscard]] std::string ArchiveFileName(bool archive_instance, const core::DateTimeParts& now,
                                          const std::string& name_part = "");

// Whether an import date (blanks and "-" ignored) lies before 1 January of
// `year`; an empty date is day 0 and lies before every year, a date that is
// no number does not.
[[nodiscard]] bool IsBeforeYear(const std::string& import_date, int year);

struct ItemStorePlaces {
  std::string client_dir;            // the instance's client folder, with its separator
  std::string data_dir;              // client_dir + "Data/"
  std::string archive_client_dir;    // the archive instance's client folder ("KovrawireArchiv/")
  std::string settings_archive_dir;  // "Pro archivaci" of the settings; may be empty
  bool archive_instance = false;
  int processing_year = 0;
};

// The window's side of the long operations.
struct ArchiveSeams {
  std::function<void(const std::string& text)> status;  // third status-bar panel
  std::function<void(int percent)> progress;            // the gauge
  // The panel that tells of a long run over the list (empty: hidden) and
  // the state line under the list.
  std::function<void(const std::string& text)> notice;
  std::function<void(const std::string& text)> state_line;
  store::ArchiveSeams store;                            // plain-mode packing, around a restore
  // Stops the automatic synchronisation, which would otherwise step items
  // whose files are being moved away.
  std::function<void()> stop_auto_sync;
};

class ItemArchive {
 public:
  ItemArchive(store::ClientStore& store, ItemListPort& list, store::ClientMessages& messages,
              ItemStorePlaces places, ArchiveSeams seams = {});

  // The month's archive copy of the store (plain mode: the packed data
  // folder) in the settings' archive folder (`from_user`) or "Archiv/".
  bool ArchiveStore(const std::string& name_part, bool from_user);
  // The safety copy "Exp..." made before items are moved.
  bool ArchiveWithPrefix(const std::string& name_part) { return ArchiveStore(name_part, false); }
  // "Obnovit data z archivu" from this month's archive.
  bool ExtrakceDat();

  // The files of an item into the transfer folders; true unless the item
  // could not be moved at all.
  bool MoveItemFiles(const std::string& file_id, bool save);
  // The items as the set file "<set_id>.dat" in "Import/Set/".
  bool WriteArchiveSet(const std::string& set_id, const std::vector<int>& indices);
  // After the question; any state.
  bool MoveCurrentItemToArchive(int index);
  // The marked items in state 1, 3 or 19; the count moved.
  int MoveMarkedItemsToArchive();
  // Items in state 1, 3 or 19 imported before 1 January of the year before
  // the processing year; false with 10 items or fewer.
  bool PrevodOldPolozekDoArchivu(bool at_closing);
  // At the closing of the normal instance, once a year from 200 items on.
  void OfferAutoArchiving();
  // Archive instance: the set files and transfer files taken in.
  bool ImportArchiveSets();

  bool DeleteItemFiles(const std::string& file_id);
  void DeleteSurplusReports();

 private:
  bool MoveItemsToArchive(const std::vector<int>& candidates);
  void LoadArchiveTransferFiles(bool& complete);
  void Status(const std::string& text);
  void Progress(int percent);
  void Notice(const std::string& text);
  void StateLine(const std::string& text);

  store::ClientStore& store_;
  ItemListPort& list_;
  store::ClientMessages& messages_;
  ItemStorePlaces places_;
  ArchiveSeams seams_;
};

}  // namespace pel::clients::kovralink::sync
