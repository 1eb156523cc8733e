#pragma once
// The element controls of a section in their stacking order (last in
// front), read the way the user sees them: from the section's child
// widgets, which bringing forward and sending back reorder.

#include "reportdesigner/paper/Oddil.h"
#include "reportdesigner/paper/SesPrvek.h"

namespace pel::reportdesigner::paper::testing {

inline TSesPrvek* ElementAt(const TOddil* section, int i) {
  int n = 0;
  for (QObject* child : section->children()) {
    auto* e = dynamic_cast<TSesPrvek*>(child);
    if (e == nullptr || !section->HasElement(e)) continue;
    if (n++ == i) return e;
  }
  return nullptr;
}

}  // namespace pel::reportdesigner::paper::testing
