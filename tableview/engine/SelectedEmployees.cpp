#include "tableview/engine/SelectedEmployees.h"

namespace pel::tableview {

TSelectedEmployees& SelectedEmployees() {
  static TSelectedEmployees selections;
  return selections;
}

}  // namespace pel::tableview
