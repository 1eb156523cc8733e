/*
 * Binds the cycle's file callbacks to the client's store, so that the cycle can name an item's
 * file by kind letter and identifier.
 */
#include "clients/sync/ExchangeJoin.h"

namespace pel::clients::sync {

void JoinItemFiles(SyncServices& services, store::ClientStore& store, const store::ClientFolders& folders) {
  // The folders are copied into this callback; the callbacks below hold the store by reference, so
  // it must outlive the services.
  services.item_file = [folders](char kind, const std::string& ident) {
    int number = 0;
    switch (kind) {
      case 'O': number = 2; break;
      case 'R': number = 3; break;
      case 'E': number = 4; break;
      case 'C': number = 5; break;
      case 'V': number = 8; break;
      // An unlisted letter is passed on as 0, and ItemFilePath decides what that gives.
      default: number = 0;
    }
    return store::ItemFilePath(folders, number, ident);
  };
  services.exists = [&store](const std::string& f) { return store.FileExists(f); };
  services.load_lines = [&store](const std::string& f) {
    std::vector<std::string> lines;
    store.LoadStrings(lines, f);
    return lines;
  };
  services.save_lines = [&store](const std::string& f, const std::vector<std::string>& lines) {
    store.SaveStrings(lines, f);
  };
  services.save_bytes = [&store](const std::string& f, const std::string& bytes) { store.SaveBytes(bytes, f); };
}

}  // namespace pel::clients::sync
