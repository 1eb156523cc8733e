/*
 * Gives submission items their state texts, kind names and file paths; the rules for paths and
 * kinds come from the store's functions.
 */
#include "clients/kovralink/SubmissionItems.h"

#include <filesystem>

namespace pel::clients::kovralink {

std::string StateText(int state) {
  switch (state) {
    case kStateReady: return "Připravena k odeslání";
    case kStateWaiting: return "Čeká na zpracování";
    case kStateAccepted: return "Úspěšně odeslaná";
    case kStatePartlyAccepted: return "Částečně přijato";
    case kStateRejected: return "Chybná";
    case kStateStopped: return "Zastavena/Čeká na odeslání";
    default: return {};
  }
}

// Change the state through here, or its number and text drift apart.
void SetItemState(SubmissionItem& item, int state) {
  item.state = state;
  item.state_text = StateText(state);
}

std::string KindName(int kind) {
  const store::FilingKind* row = store::FindFilingKind(kind);
  return row != nullptr ? row->list_name : "";
}

std::string ItemFileName(const std::string& file_ident, int kind) {
  if (kind < 1 || kind > 8) return {};
  // Empty folders suffice because only the last part of the path is kept; the naming rule thus
  // stays in ItemFilePath.
  return std::filesystem::path(store::ItemFilePath(store::ClientFolders{}, kind, file_ident)).filename().string();
}

std::string GetPathFile(const store::ClientFolders& folders, const std::string& file_ident, int kind,
                        bool folder_only) {
  if (kind < 1 || kind > 8) return {};
  const std::string path = store::ItemFilePath(folders, kind, file_ident);
  if (!folder_only) return path;
  // Cuts off exactly the file name's length, so the folder keeps its closing separator.
  return path.substr(0, path.size() - ItemFileName(file_ident, kind).size());
}

}  // namespace pel::clients::kovralink
