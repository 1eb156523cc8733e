#pragma once
// What the foreigner notice windows ask through the current context
// (params::AppContext::LayerOpeners); unset, each window uses its own.

#include <functional>

#include "params/app/AppContext.h"

namespace pel::payrolldata {
class Type_NastVystCiz_obj;
}

namespace pel::reports::foreignnoticeforms {

class TNastVystCizKovraRoluj;

struct TForeignNoticeFormOpeners {
  // The notice form, shown modally for the list's notice; unset, the form
  // of this folder.
  std::function<void(TNastVystCizKovraRoluj& screen, payrolldata::Type_NastVystCiz_obj& notice)> open_notice_form;
};

[[nodiscard]] inline const TForeignNoticeFormOpeners* CurrentForeignNoticeFormOpeners() {
  return params::CurrentAppContext().FindLayerOpeners<TForeignNoticeFormOpeners>();
}

}  // namespace pel::reports::foreignnoticeforms
