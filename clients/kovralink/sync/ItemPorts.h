#pragma once
// What the store, archive, command and synchronisation engines of the
// e-submission client need of its item list and of the communication step.
// The item record and its list file belong to the main window's engine, the
// step to the posting engine; the window's assembly hands both in through
// these ports, so this folder reads an item only as `ItemFacts`.

#include <string>
#include <vector>

namespace pel::clients::kovralink::sync {

// Item states that decide what may be archived or stepped.
inline constexpr int kStateReady = 2;
inline constexpr int kStateWaiting = 0;
inline constexpr int kStateAccepted = 3;
inline constexpr int kStatePartlyAccepted = 19;
inline constexpr int kStateRejected = 1;
inline constexpr int kStateStopped = 6;

// The fields of one item that these engines read.
struct ItemFacts {
  std::string name;         // the item's name shown in the list
  std::string import_date;  // field 1, "yyyy-mm-dd" or "yyyymmdd"; empty when unknown
  std::string file_id;      // field 6: the identifier in the item's file names
  int state = kStateReady;
  std::string address;      // field 12: "-" no more communication, "-1" none due
  double next_time = 0;     // field 13: the next communication (days since 30.12.1899)
  bool marked = false;      // ticked in the list
};

class ItemListPort {
 public:
  virtual ~ItemListPort() = default;
  [[nodiscard]] virtual int ItemCount() const = 0;
  [[nodiscard]] virtual ItemFacts Facts(int index) const = 0;
  virtual void RemoveItem(int index) = 0;
  // The items at `indices` in the layout of the list file "main.dat" (an
  // item set file of the archive).
  [[nodiscard]] virtual std::string SerializeItems(const std::vector<int>& indices) const = 0;
  // Appends the items of such bytes; false (nothing appended) when they are
  // no list stream.
  virtual bool AppendItems(const std::string& bytes) = 0;
  virtual void SetModified() = 0;
  // Saves the list file; false when it could not be written.
  virtual bool SaveList() = 0;
};

// One communication step of an item (send, poll or delete); false when the
// step could not be made or its transfer failed, with the reason in
// `message`. May throw for an error inside the step.
class CommunicationPort {
 public:
  virtual ~CommunicationPort() = default;
  virtual bool CommunicateItem(int index, std::string& message) = 0;
  // Aborts a transfer in progress (the posting form's stop).
  virtual void StopTransfer() = 0;
};

}  // namespace pel::clients::kovralink::sync
