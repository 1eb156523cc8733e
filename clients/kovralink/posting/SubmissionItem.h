#pragma once
// The communication step's working view of an e-submission item and the
// item store as the step reaches it. The row itself is the list's
// store::QueryItem, the one definition of an item's values: PostingView
// reads the step's fields from it (times as milliseconds) and StoreBack
// writes them back, so nothing else keeps a second copy of the fields.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clients/exchange/portal_exchange.h"
#include "clients/store/QueryList.h"

namespace pel::clients::kovralink::posting {

// Times are milliseconds since the epoch; 0 is "not set".
using Millis = std::int64_t;

// The item states.
enum ItemState : int { kWaiting = 0, kRejected = 1, kReady = 2, kAccepted = 3, kStopped = 6, kPartlyAccepted = 19 };

inline constexpr const char* kTextWaiting = "Čeká na zpracování";
inline constexpr const char* kTextAccepted = "Úspěšně odeslaná";
inline constexpr const char* kTextPartly = "Částečně přijato";
inline constexpr const char* kTextRejected = "Chybná";

struct SubmissionItem {
  std::string name;           // shown in messages
  std::string file_id;        // <id> of the item's files
  Millis import_date = 0;     // field 1
  std::string identifier;     // field 4, the CorrelationID
  std::string source_name;    // field 6
  Millis sent_time = 0;       // field 7; "-" in the list is 0 here
  bool sent_time_set = false;
  std::string gateway_time;   // field 8
  std::string size;           // field 10, as the list holds it
  int state = kReady;         // field 11
  std::string state_text;
  std::string address;        // field 12: answer address, "-" none, "-1" finished
  Millis next_time = 0;       // field 13
  int interval = 0;           // field 14, seconds
  std::string kind_name;      // field 16
  int kind = 0;               // field 17
  std::string note;
};

// The item store (plain folders or the protected archive) by store name.
class PostingStore : public exchange::ExchangeStore {
 public:
  // Writes the bytes whole (creating the file).
  virtual void SaveText(const std::string& name, const std::string& bytes) = 0;
};

// The step's fields of a list row and back. Texts never set stay unset
// unless the step gave them a value; the import date and the sent time are
// the row's local date-time texts ("dd.mm.yyyy hh:mm:ss"), the next time its
// day number.
[[nodiscard]] SubmissionItem PostingView(const store::QueryItem& row);
void StoreBack(const SubmissionItem& item, store::QueryItem& row);

// Notes go in front of the existing note, newest first.
inline void PrefixNote(SubmissionItem& item, const std::string& text) { item.note = text + item.note; }

}  // namespace pel::clients::kovralink::posting
