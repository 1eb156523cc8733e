#pragma once
// What the preview's print dialog asks through the current context
// (params::AppContext::LayerOpeners); unset, it does nothing more.

#include <functional>

#include "base/app/AppContext.h"

namespace pel::reportdesigner {

struct TPreviewOpeners {
  // Told after the user saved changed export passwords (the print job
  // stores them in the company parameters); unset, nobody is told.
  std::function<void(int)> saved_export_passwords;
};

}  // namespace pel::reportdesigner
