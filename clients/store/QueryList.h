#pragma once
// The sick-leave client's query list: one item per exchange with the portal,
// its states and kinds, the item's companion files and the list file
// "main.dat" (byte layout fixed: older clients and copies of it read it).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "clients/store/FilingKinds.h"

namespace pel::clients::store {

// State numbers of an item (field 11) and their texts (field 2).
inline constexpr int kStateWaiting = 0;   // sent, no answer yet
inline constexpr int kStateFailed = 1;    // finished with an error
inline constexpr int kStateReady = 2;     // created, waiting to be sent
inline constexpr int kStateDone = 3;      // finished successfully
inline constexpr int kStateStopped = 6;   // stopped by the user

// The state's text; empty for a number that is no state.
[[nodiscard]] std::string QueryStateText(int state);

// Kind numbers this client creates (the kinds: FilingKinds.h).
inline constexpr int kKindDzdpn = 17;
inline constexpr int kKindDzdpnV2 = 18;
inline constexpr int kKindDznp = 19;
inline constexpr int kKindCount = kSickLeaveKindCount;
// The GovTalk Class of the sick-leave client's kind; empty outside its kinds.
[[nodiscard]] std::string QueryKindClass(int kind);

// One item. Texts are UTF-8 in memory and Windows-1250 in the file; a text
// never set (no value) is told apart from an empty one, as the file does.
struct QueryItem {
  using Text = std::optional<std::string>;
  Text name;            // 0 interval or month of the query
  Text created;         // 1 creation time, the locale's date-time text
  Text state_text;      // 2
  Text result;          // 3 result summary
  Text correlation_id;  // 4 "-" until known
  Text note;            // 5
  Text file_ident;      // 6 stem of the companion file names
  Text sent;            // 7 send time, "-" until sent
  Text portal_stamp;    // 8
  Text hash;            // 9
  Text file_size;       // 10
  std::int32_t state = 0;  // 11
  Text server;          // 12 answer address: "-" none, "-1" finished
  double next_time = 0;    // 13 days since 30.12.1899
  std::int32_t time_difference = 0;  // 14
  Text reserve;         // 15
  Text kind_text;       // 16
  std::int32_t kind = 0;   // 17
  Text handed_over;     // 18 "", "A" handed over, "N" failed
  Text error_number;    // 19
  friend bool operator==(const QueryItem&, const QueryItem&) = default;
};

// Values an item has in the list file: the sick-leave client's twenty, or
// the e-submission client's eighteen (its items end with the kind number;
// the last two members are then not stored). The layout is otherwise one.
inline constexpr int kQueryItemValues = 20;
inline constexpr int kSubmissionItemValues = 18;

// The file's bytes for a list.
[[nodiscard]] std::vector<std::uint8_t> SerializeQueryList(const std::vector<QueryItem>& items,
                                                           int values = kQueryItemValues);

// What was read of a list file. A wrong signature reads nothing; damage
// inside the items ends the reading with the items before it kept.
struct QueryListRead {
  std::vector<QueryItem> items;
  bool bad_signature = false;
  bool damaged = false;          // fewer items than the header declares
  std::int32_t declared = 0;     // the header's count (0 with a bad signature)
};
[[nodiscard]] QueryListRead ParseQueryList(std::span<const std::uint8_t> bytes, int values = kQueryItemValues);

// Items whose creation text is blank once trimmed and stripped of "-" take
// their send time as creation text.
void RepairCreationTexts(std::vector<QueryItem>& items);

// Companion files of an item by kind: 1 I<id>.Xml, 2 O<id>.Xml (in, out),
// 3 R, 4 E, 5 C, 8 V <id>.Rep (report folder), 6 P, 7 S <id>.TXT (in);
// 10 RN.CSV, 11 RS.CSV, 13 RM.CSV, 14 DS.CSV in the export folder. Empty
// for any other kind.
struct ClientFolders {
  std::string in, out, rep, set, exp;  // each with its closing separator
};
[[nodiscard]] std::string ItemFilePath(const ClientFolders& folders, int kind, const std::string& file_ident);

}  // namespace pel::clients::store
