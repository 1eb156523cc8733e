#pragma once
// What the registration and ONZ notice windows ask through their company's
// context (base::AppContext::LayerOpeners); unset, each does its own.

#include <cstdint>
#include <functional>
#include <string>

#include "base/app/AppContext.h"

namespace pel::payrolldata {
class Type_SocPO26_obj;
}

namespace pel::filings::registrations {

class TSocPOKovraRoluj;
namespace onzlist {
class TSocPOKovraRoluj;
}

struct TRegistrationFormOpeners {
  // The item editor of the 2026 list's notice of a row key: the notice
  // edited, nullptr when none was opened; the screen writes the notice it
  // answers. Unset, OpenRegistrationItemEditor.
  std::function<payrolldata::Type_SocPO26_obj*(TSocPOKovraRoluj& screen, std::int64_t row_key)> open_item_editor;
  // The notice form of the ONZ list's row key; the form writes what it
  // changed. Unset, OpenRegistrationNoticeOfRow.
  std::function<void(onzlist::TSocPOKovraRoluj& screen, std::int64_t row_key)> open_notice_editor;
  // The print of the ONZ list's chosen notices on the official form (both
  // pages over the notice list's index list index_no); unset, both pages'
  // own prints.
  std::function<void(onzlist::TSocPOKovraRoluj& screen, int index_no)> print_notices;
  // Opens a web address of the export menus; unset, the desktop's browser.
  std::function<void(const std::string& address)> open_address;
};

[[nodiscard]] inline const TRegistrationFormOpeners* CurrentRegistrationFormOpeners() {
  return base::CurrentAppContext().FindLayerOpeners<TRegistrationFormOpeners>();
}

}  // namespace pel::filings::registrations
