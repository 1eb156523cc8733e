#pragma once
// "Oznam. slevy" of the master-record editor opens the premium-discount
// notice, which belongs to the filings above this layer: the filing installs
// its opener when the program starts, and the editor hands it what the
// employee's discount fields show at the click.

#include <cstdint>
#include <functional>
#include <string>

#include "core/dates/S_DATE.h"

namespace pel::master {
class Type_Kmen_obj;
}
namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::editors::master {

struct TDiscountNoticeEntry {
  std::string participation_caption;  // cb_UcastNaNP ("65a - Účast na SP")
  std::string reason_caption;         // cb_DuvodSlevaPoj ("65h - Důvod slevy SP")
  core::TYPDATUM applied_from{};      // de_UplatnitSlevuSP_Od; all zero when empty
  core::TYPDATUM applied_to{};        // de_UplatnitSlevuSP_Do
  core::TYPDATUM registration{};      // de_RegistraceSlevaSP ("65m - Registrace")
  int processing_year = 0;
  int processing_month = 0;
  std::int32_t employee_id = 0;
};

using TDiscountNoticeOpener = std::function<void(const TDiscountNoticeEntry& entry,
                                                 tableview::TExtTableIndexFilter* filter,
                                                 pel::master::Type_Kmen_obj& record)>;

// Puts the opener in place (an empty one removes it) and gives back the
// previous one.
TDiscountNoticeOpener SetDiscountNoticeOpener(TDiscountNoticeOpener opener);
// The installed opener, or null.
[[nodiscard]] const TDiscountNoticeOpener* DiscountNoticeOpener();

}  // namespace pel::editors::master
