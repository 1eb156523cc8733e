#pragma once
// The monthly archives of the sick-leave client ("Archiv/archiv<m>_<yy>.zip")
// and the restore of this month's archive. In store mode an archive is a
// copy of the store; in plain mode the "Data/" folder is packed and
// unpacked by the suite's archive dialog, which the caller hands in.

#include <functional>
#include <string>

#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"

namespace pel::clients::store {

struct ClientPlaces {
  std::string client_dir;   // with "Febrix.dta"
  std::string archive_dir;  // GetSickLeaveClientArchiveDir
  std::string data_dir;     // GetSickLeaveClientDataDir
  std::string set_dir;      // GetSickLeaveClientSetDir
};

struct ArchiveSeams {
  // Plain mode: packs the data folder into the archive / unpacks it there
  // (with the store password). True when done.
  std::function<bool(const std::string& archive, const std::string& data_dir)> pack;
  std::function<bool(const std::string& archive, const std::string& data_dir)> unpack;
  // Around the replacement of a restore: the settings and import windows
  // are closed before and made again after, and the query list reloaded.
  std::function<void()> before_restore;
  std::function<void()> after_restore;
};

// How another client names its archives: when set, the archive's file name
// instead of this month's "archiv<m>_<yy>.zip", and where a restore puts
// the current store instead of "Febrix.Zal".
struct ArchiveNaming {
  std::string archive_file;
  std::string restored_away;
};

// "Archivovat": this month's archive, replacing one of the same month.
// `announce` false makes a safety copy without the closing message.
bool ArchiveClientData(ClientStore& store, const ClientPlaces& places, ClientMessages& messages,
                       const ArchiveSeams& seams, bool announce = true, const ArchiveNaming& naming = {});
// At the window's close: this month's archive when there is none yet
// (store mode only).
void ArchiveOnClose(ClientStore& store, const ClientPlaces& places, ClientMessages& messages);
// "Obnovit data z archivu" from this month's archive after the question.
// An archive that the store password does not open is refused before
// anything changes. True when restored.
bool RestoreClientData(ClientStore& store, const ClientPlaces& places, ClientMessages& messages,
                       const ArchiveSeams& seams, const ArchiveNaming& naming = {});

}  // namespace pel::clients::store
