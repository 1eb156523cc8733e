#pragma once
// An item list held in memory behind the list port (its set files in a
// small text layout of its own: the real layout is the list file's), and a
// communication step that follows a script.

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "clients/kovralink/sync/ItemPorts.h"

namespace pel::clients::kovralink::sync::testing {

class FakeItemList : public ItemListPort {
 public:
  std::vector<ItemFacts> items;
  int saves = 0;
  bool save_fails = false;
  bool modified = false;

  [[nodiscard]] int ItemCount() const override { return static_cast<int>(items.size()); }
  [[nodiscard]] ItemFacts Facts(int index) const override { return items.at(static_cast<std::size_t>(index)); }
  void RemoveItem(int index) override { items.erase(items.begin() + index); }
  [[nodiscard]] std::string SerializeItems(const std::vector<int>& indices) const override {
    std::string out = "ITEMS\n";
    for (int i : indices) {
      const ItemFacts& f = items.at(static_cast<std::size_t>(i));
      out += f.file_id + "|" + std::to_string(f.state) + "|" + f.import_date + "|" + f.name + "\n";
    }
    return out;
  }
  bool AppendItems(const std::string& bytes) override {
    if (bytes.rfind("ITEMS\n", 0) != 0) return false;
    std::istringstream in(bytes.substr(6));
    std::string line;
    while (std::getline(in, line)) {
      ItemFacts f;
      std::istringstream fields(line);
      std::string state;
      std::getline(fields, f.file_id, '|');
      std::getline(fields, state, '|');
      std::getline(fields, f.import_date, '|');
      std::getline(fields, f.name, '|');
      f.state = std::stoi(state);
      items.push_back(f);
    }
    return true;
  }
  void SetModified() override { modified = true; }
  bool SaveList() override {
    ++saves;
    return !save_fails;
  }

  [[nodiscard]] std::vector<std::string> Ids() const {
    std::vector<std::string> out;
    for (const ItemFacts& f : items) out.push_back(f.file_id);
    return out;
  }
};

inline ItemFacts Item(const std::string& id, int state, const std::string& date = "2026-01-10") {
  ItemFacts f;
  f.file_id = id;
  f.name = "Položka " + id;
  f.state = state;
  f.import_date = date;
  f.address = "https://portal/" + id;
  return f;
}

// Each step runs `on_step` (which may move the item on, fail or throw).
class ScriptedStep : public CommunicationPort {
 public:
  std::function<bool(int index, std::string& message)> on_step;
  std::vector<int> stepped;
  int stops = 0;
  bool CommunicateItem(int index, std::string& message) override {
    stepped.push_back(index);
    return on_step ? on_step(index, message) : true;
  }
  void StopTransfer() override { ++stops; }
};

}  // namespace pel::clients::kovralink::sync::testing
