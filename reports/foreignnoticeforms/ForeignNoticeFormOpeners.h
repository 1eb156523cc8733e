#pragma once
// What the foreigner notice windows ask through the current context
// (base::AppContext::LayerOpeners); unset, each window uses its own.

#include <functional>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "payrolldata/payrolldata_fwd.h"

namespace pel::reports::foreignnoticeforms {

class TNastVystCizKovraRoluj;

// The texts of the notices' code tables, in table order (the position in
// the list is what the notice stores).
struct TNoticeChoiceLists {
  std::vector<std::string> branches;          // labour-office branches (12003, 12023)
  std::vector<std::string> statuses;          // foreigner status of a card (12012); 0 "Nenastaveno"
  std::vector<std::string> permit_kinds;      // 12022
  std::vector<std::string> employment_forms;  // 12027
  std::vector<std::string> end_types;         // the end-notice types; rows 1 to 7 are the ways of ending
  std::vector<std::string> variants;          // work-relation variants of a card (12028)
};

struct TForeignNoticeFormOpeners {
  // The notice form, shown modally for the list's notice; unset, the form
  // of this folder.
  std::function<void(TNastVystCizKovraRoluj& screen, payrolldata::Type_NastVystCiz_obj& notice)> open_notice_form;
  // The code tables of the notice form, filled where they are defined;
  // unset, the form's lists stay empty.
  std::function<TNoticeChoiceLists()> choice_lists;
  // A new GUID in its registry form with the braces; unset,
  // core::NewRegistryGuid.
  std::function<std::string()> new_guid;
};

[[nodiscard]] inline const TForeignNoticeFormOpeners* CurrentForeignNoticeFormOpeners() {
  return base::CurrentAppContext().FindLayerOpeners<TForeignNoticeFormOpeners>();
}

}  // namespace pel::reports::foreignnoticeforms
