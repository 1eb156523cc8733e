#include "clients/sync/ExchangeJoin.h"

namespace pel::clients::sync {

void JoinExchange(SyncServices& services, exchange::PortalExchange& exchange, std::function<void()> pump) {
  services.prepare_text = [&exchange](const std::string& text, const std::string& answer_file,
                                      const std::string& address) {
    (void)exchange.SendString(text, answer_file, address);
  };
  services.prepare_file = [&exchange](const std::string& file, const std::string& answer_file) {
    (void)exchange.SendSoubor(file, answer_file);
  };
  services.perform = [&exchange, pump = std::move(pump)] { return exchange.Send(0, pump); };
  services.stop_exchange = [&exchange] { exchange.Stop(); };
}

void JoinItemFiles(SyncServices& services, store::ClientStore& store, const store::ClientFolders& folders) {
  services.item_file = [folders](char kind, const std::string& ident) {
    int number = 0;
    switch (kind) {
      case 'O': number = 2; break;
      case 'R': number = 3; break;
      case 'E': number = 4; break;
      case 'C': number = 5; break;
      case 'V': number = 8; break;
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
