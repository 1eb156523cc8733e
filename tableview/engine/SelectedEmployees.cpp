/*
 * Hands out one shared selection record, held as layer state of the current application context.
 */
#include "base/app/AppContext.h"
#include "tableview/engine/SelectedEmployees.h"

namespace pel::tableview {

TSelectedEmployees& SelectedEmployees() {
  struct TSlot {
    TSelectedEmployees value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace pel::tableview
