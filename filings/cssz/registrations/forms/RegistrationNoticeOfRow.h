#pragma once
// The notice of the older registration list screen's current row in its
// editor. The row is its key, personal number x 100 + kind code.

#include <cstdint>

namespace pel::payrolldata {
class Type_SocPO_obj;
class TExtObjectListSocPO;
}  // namespace pel::payrolldata

namespace pel::filings {

// The notice of the row opened in the editor modally; nullptr (and no
// window) when no notice matches the key.
payrolldata::Type_SocPO_obj* OpenRegistrationNoticeOfRow(payrolldata::TExtObjectListSocPO& list, int list_kind,
                                                         std::int64_t row_key);

}  // namespace pel::filings
