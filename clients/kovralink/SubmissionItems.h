#pragma once
// The e-submission client's items: one filing handed to the client, held as
// a row of eighteen values (the sick-leave client's query item without its
// last two) with up to eight files named by a kind letter and the item's
// file identifier. The list file "main.dat" is the store's layout with
// eighteen values an item (store::SubmissionListLayout).

#include <string>

#include "clients/store/FilingKinds.h"
#include "clients/store/QueryList.h"

namespace pel::clients::kovralink {

using SubmissionItem = store::QueryItem;

// State numbers (value 11) and their texts (value 2).
inline constexpr int kStateWaiting = 0;
inline constexpr int kStateRejected = 1;
inline constexpr int kStateReady = 2;
inline constexpr int kStateAccepted = 3;
inline constexpr int kStateStopped = 6;
inline constexpr int kStatePartlyAccepted = 19;

// The state's text; empty for a number that is no state.
[[nodiscard]] std::string StateText(int state);
// Sets the number and its text together, as every change of state must.
void SetItemState(SubmissionItem& item, int state);

// Kinds 0-38. Kind 0 is the unknown one ("Nezjištěno").
inline constexpr int kKindCount = store::kESubmissionKindCount;
inline constexpr int kKindOzuspoj = 24;
inline constexpr int kKindJmhz = 34;
inline constexpr int kKindRegzec = 36;
// The kind's name (value 16 begins with it); empty outside the kinds.
[[nodiscard]] std::string KindName(int kind);

// Kind letter + identifier + extension ("I<id>.Xml", "R<id>.Rep", ...);
// empty for a kind outside 1-8.
[[nodiscard]] std::string ItemFileName(const std::string& file_ident, int kind);
// The store path of an item file; only its folder with `folder_only`;
// empty for an unknown kind.
[[nodiscard]] std::string GetPathFile(const store::ClientFolders& folders, const std::string& file_ident, int kind,
                                      bool folder_only = false);


}  // namespace pel::clients::kovralink
