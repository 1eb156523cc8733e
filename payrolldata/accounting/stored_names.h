#pragma once
// The name a notice or a rebate answers without its master record: the
// surname and first name of the copy it was generated with, each without
// the blanks its fixed-width field pads it with.
#include <string>
#include <string_view>

#include "core/text/S_STR.h"

namespace pel::payrolldata {

[[nodiscard]] inline std::string StoredSurnameAndName(std::string_view surname, std::string_view name) {
  return core::TrimRepeated(" ", surname, false, true) + " " + core::TrimRepeated(" ", name, false, true);
}

}  // namespace pel::payrolldata
