#pragma once
// The dialogs the accounting windows ask through their company's context
// (base::AppContext::LayerOpeners): a test or another program hands its
// own in; unset, each window uses its file dialog.

#include <functional>
#include <string>

namespace pel::accounting {

struct TAccountingFormOpeners {
  // The file of the posting templates' import (folder, proposed name);
  // empty when cancelled.
  std::function<std::string(const std::string& folder, const std::string& proposed)> choose_template_import_file;
  // The file of the re-posted items' import; empty when cancelled.
  std::function<std::string(const std::string& folder)> choose_reposted_import_file;
};

}  // namespace pel::accounting
