#pragma once
// The dialogs the work-ticket windows ask through their company's context
// (params::AppContext::LayerOpeners); unset, each window shows its own.

#include <functional>
#include <string>

namespace pel::worktickets::forms {

struct TWorkTicketFormOpeners {
  // Between two workplaces of the several-places export: false breaks the
  // export off, else `folder` is the next one.
  std::function<bool(std::string& folder, int last_workplace)> ask_next_folder;
};

}  // namespace pel::worktickets::forms
