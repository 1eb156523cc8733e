#pragma once
// What the service windows ask through the current context
// (base::AppContext::LayerOpeners); unset, each window asks the user's
// rights itself.

#include <functional>

#include "base/app/AppContext.h"

namespace pel::services {

struct TServiceWindowOpeners {
  // Whether the logged-in user may change the backup passwords of the
  // connection settings; unset, the strict edit right.
  std::function<bool()> may_change_archive_passwords;
};

[[nodiscard]] inline const TServiceWindowOpeners* CurrentServiceWindowOpeners() {
  return base::CurrentAppContext().FindLayerOpeners<TServiceWindowOpeners>();
}

}  // namespace pel::services
