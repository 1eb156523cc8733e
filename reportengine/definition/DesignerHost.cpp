/*
 * Turns the two ways of editing a definition into one request and hands it to the installed host,
 * then points the evaluator back at the definition.
 */
#include "reportengine/definition/DesignerHost.h"

#include "platform/dialogs/dialog_host.h"
#include "reportengine/definition/SestavaTyp.h"
#include "reportengine/expression/SestCalc.h"

namespace pel::reportengine {

namespace {
// Not owned: nothing here deletes it, so a host must outlive its installation.
IDesignerHost* g_host = nullptr;
}  // namespace

IDesignerHost* DesignerHost() { return g_host; }

IDesignerHost* SetDesignerHost(IDesignerHost* host) {
  IDesignerHost* previous = g_host;
  g_host = host;
  return previous;
}

namespace {

// Without a host the user sees an error message, and the caller's own `no_window` code comes back
// with the resolver left untouched.
TSestError RunDesigner(TSestavaTyp& definition, TDesignRequest& request, TSestError no_window) {
  IDesignerHost* host = DesignerHost();
  if (!host) {
    platform::show_message("Chyba", "Nedostatek systémových prostředků", 'E');
    return no_window;
  }
  TSestError result = host->EditDefinition(request);
  // The designer answered the evaluator's names while it was open.
  SetCalcResolver(&definition);
  return result;
}

}  // namespace

TSestError TSestavaTyp::Edit(const TRect& bounds, int position, int window_state) {
  TDesignRequest request;
  request.definition = this;
  request.fixed_description = FixedDescription;
  request.bounds = bounds;
  request.position = position;
  request.window_state = window_state;
  return RunDesigner(*this, request, TSestError::sePreruseno);
}

// Leaves `bounds` empty and `position` 0, and answers seJina without a host, where Edit answers
// sePreruseno.
TSestError TSestavaTyp::EditOwned(void* owner, bool fixed_description) {
  TDesignRequest request;
  request.definition = this;
  request.fixed_description = fixed_description;
  request.owner = owner;
  request.owned = true;
  request.window_state = 2;
  return RunDesigner(*this, request, TSestError::seJina);
}

}  // namespace pel::reportengine
