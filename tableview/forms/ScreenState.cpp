#include "tableview/forms/ScreenState.h"

#include "params/files/TCommonException.h"
#include "tableview/forms/TableScreens.h"

namespace pel::tableview {

bool CreateScreen(const std::string& title, const std::function<void()>& create, const std::function<void()>& drop) {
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
    ShowFormOpeningFailure(title, {});
  }
  return false;
}

}  // namespace pel::tableview
