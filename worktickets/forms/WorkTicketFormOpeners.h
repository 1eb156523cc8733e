#pragma once
// The dialogs the work-ticket windows ask through their company's context
// (base::AppContext::LayerOpeners); unset, each window shows its own:
// the message box, the open dialog or the documents' head dialog.

#include <functional>
#include <string>

namespace pel::worktickets::forms {

class THMDKovraRoluj;
struct TDocumentHead;

// The answers of the workplace import's two questions beyond yes and no.
enum class TReloadAnswer { Yes, No, Cancel, YesToAll };
enum class TMissingAnswer { Abort, Retry, Ignore };

struct TWorkTicketFormOpeners {
  // Between two workplaces of the several-places export: false breaks the
  // export off, else `folder` is the next one.
  std::function<bool(std::string& folder, int last_workplace)> ask_next_folder;
  // The workplace import's "Pracoviště nn již bylo načteno chcete jej
  // přenačíst ?" and its missing-files question.
  std::function<TReloadAnswer(const std::string& text)> ask_reload;
  std::function<TMissingAnswer(const std::string& text)> ask_missing;
  // What the production import's "Ruční výběr" asks for: the file chosen
  // from the start folder, empty when cancelled.
  std::function<std::string(const std::string& start_folder)> choose_production_file;
  // The head of a document in preparation (mode 0 add, 1 edit): true when
  // confirmed, `head` then holds what was entered.
  std::function<bool(int mode, THMDKovraRoluj& screen, TDocumentHead& head)> edit_document_head;
};

}  // namespace pel::worktickets::forms
