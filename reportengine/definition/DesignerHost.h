#pragma once
// What the report engine asks of the program to open its report designer:
// the engine cannot depend on the designer's windows, so the program
// installs one host that makes the designer window over a definition and
// shows it. Without a host a definition cannot be edited.

#include "reportengine/canvas/PravelCanvas.h"

namespace pel::reportengine {

class TSestavaTyp;
enum class TSestError : int;

// One opening of the designer.
struct TDesignRequest {
  TSestavaTyp* definition = nullptr;
  // The description is not taken from the template's I,0 line.
  bool fixed_description = false;
  // The caller's rectangle (empty: the window's own), position and window
  // state (2 maximised).
  TRect bounds;
  int position = 0;
  int window_state = 0;
  // A detail definition edited from its master's designer: that window
  // (the host's own object) owns the new one, which opens maximised.
  void* owner = nullptr;
  bool owned = false;
};

class IDesignerHost {
 public:
  virtual ~IDesignerHost() = default;
  // Shows the designer modally. seOK when it closed with its OK result,
  // sePreruseno otherwise; an owned opening whose loading failed answers
  // seJina, a plain one sePreruseno (the window is then not shown).
  virtual TSestError EditDefinition(TDesignRequest& request) = 0;
};

// The installed host; nullptr when none is.
[[nodiscard]] IDesignerHost* DesignerHost();
// Installs a host (nullptr removes it) and answers the previous one.
IDesignerHost* SetDesignerHost(IDesignerHost* host);

}  // namespace pel::reportengine
