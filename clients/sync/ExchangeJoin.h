#pragma once
// The cycle's exchange over the client's portal exchange, and the item
// files over the client's store.

#include <functional>
#include <string>
#include <vector>

#include "clients/exchange/portal_exchange.h"
#include "clients/store/ClientStore.h"
#include "clients/store/QueryList.h"
#include "clients/sync/SyncCycle.h"

namespace pel::clients::sync {

// The exchange's store is the client's store (files by their full path).
class StoreForExchange : public exchange::ExchangeStore {
 public:
  explicit StoreForExchange(store::ClientStore& store) : store_(store) {}
  bool Exists(const std::string& name) override { return store_.FileExists(name); }
  std::string Load(const std::string& name) override { return store_.LoadBytes(name); }
  void SaveLines(const std::string& name, const std::vector<std::string>& lines) override {
    store_.SaveStrings(lines, name);
  }

 private:
  store::ClientStore& store_;
};

// Fills the exchange members of the services: the text and file messages,
// the send (with `pump` run while the worker posts) and the stop. The
// exchange is the client's portal exchange or the exchange window that owns
// one and shows it, which answer the same calls.
template <class Exchange>
void JoinExchange(SyncServices& services, Exchange& exchange, std::function<void()> pump) {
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

// Fills the file members of the services: the item's files by kind letter
// in the client's folders, read and written through the store.
void JoinItemFiles(SyncServices& services, store::ClientStore& store, const store::ClientFolders& folders);

}  // namespace pel::clients::sync
