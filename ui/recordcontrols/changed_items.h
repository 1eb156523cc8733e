#pragma once
// The items a save of the master-record editor changed: the saved copy and
// the edited record are compared byte by byte, each differing byte is mapped
// to the bound control of the form whose item covers it, and the items whose
// text really differs are listed with their old and new texts.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "records/dfd/Data_obj.h"
#include "records/logs/U_ZmenKmenUd.h"

namespace pel::records {

// The owned item definition of the first bound control of the form (in
// component order) whose item covers the 1-based record position; null when
// none does.
[[nodiscard]] const Type_Udaj_spec_obj* FindBoundSpecAtPosition(std::size_t position, QWidget* form);

// What the master file gives the comparison (the master layer lies above):
// the stored form of a record, and a record object over a record's bytes.
struct TMasterRecordServices {
  std::function<void(std::vector<std::uint8_t>& record)> normalize;
  std::function<std::unique_ptr<Type_Data_obj>(const std::vector<std::uint8_t>& record)> make_record;
};

}  // namespace pel::records
