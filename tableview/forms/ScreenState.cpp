#include "tableview/forms/ScreenState.h"

#include "core/app/message_box.h"
#include "params/files/TCommonException.h"
#include "tableview/forms/TableScreens.h"

namespace pel::tableview {

bool CreateScreen(const std::string& title, const std::function<void()>& create, const std::function<void()>& drop,
                  const std::string& other_failure) {
  try {
    (void)params::CompanyParams();
    create();
    return true;
  } catch (const TOpeningDeclined&) {
    drop();
  } catch (const params::TCommonException& e) {
    drop();
    ShowFormOpeningFailure(title, e.what());
  } catch (const std::exception&) {
    drop();
    if (other_failure.empty()) ShowFormOpeningFailure(title, {});
    else core::ShowInfoBox(other_failure, 'W');
  }
  return false;
}

}  // namespace pel::tableview
