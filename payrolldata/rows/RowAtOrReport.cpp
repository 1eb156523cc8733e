/*
 * Looks a row up by index and answers an index outside the list with a warning box and nullptr, so
 * callers must test the result.
 */
#include "payrolldata/rows/RowAtOrReport.h"

#include <string>

#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

core::TObject* RowAtOrReport(const core::TExtObjectList& list, int index, std::string_view list_name) {
  if (index < 0 || index >= list.Count()) {
    // The first number is the last valid index, so an empty list asked for index 0 reads "-1 < 0".
    platform::show_message(platform::kInfoCaption,
                           "CHYBA: Počet prvků {" + std::string(list_name) + "} je menší než hledaný Index: " +
                               std::to_string(list.Count() - 1) + " < " + std::to_string(index),
                           'W');
    return nullptr;
  }
  return list.Items(index);
}

}  // namespace pel::payrolldata
