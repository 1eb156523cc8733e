#pragma once
// The small texts the change-notice prints share: a notice's item, the
// cleaned house number, a numeric company parameter, the employer's
// variable symbol for an insurer.

#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>

#include "payrolldata/payrolldata_fwd.h"

namespace pel::params {
class TParam;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::reports::healthnotices {

[[nodiscard]] std::string NoticeItem(payrolldata::Type_HlaseniZmen_obj& notice, std::string_view key);
// Blanks become zeros and a number of zeros only is no number. The padding
// of a stored text is not part of it: "12 " is 12, not 120.
[[nodiscard]] std::string CleanedNumber(std::string_view text);
// The place and the number with a blank between; without a number the
// place alone.
[[nodiscard]] std::string WithNumber(const std::string& place, const std::string& number);
// A company parameter read as a whole number 0-9999; 0 when it is none.
[[nodiscard]] int CompanyParameterNumber(const char* key);
// Today in the short date format.
[[nodiscard]] std::string TodayText();
[[nodiscard]] std::string RightAlignedCount(int number, std::size_t width);
// The employer's variable symbol for the insurer; empty when the levy
// recipients cannot be read (the box then stays blank).
[[nodiscard]] std::string InsurerPayerNumber(tableview::TExtTableIndexFilter& view, std::uint16_t insurer,
                                             params::TParam& p);
// A print over a caller's view has no notices to print: the print job's
// own no-data message. (A count of 0 would make the job count the view's
// employees instead.)
void TellNoNotices();
// The notice at the row of the index list of the view's change list, or
// null.
[[nodiscard]] payrolldata::Type_HlaseniZmen_obj* NoticeAtRow(tableview::TExtTableIndexFilter& view, int row,
                                                             int list);

}  // namespace pel::reports::healthnotices
