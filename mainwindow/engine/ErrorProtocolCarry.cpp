#include "mainwindow/engine/ErrorProtocolCarry.h"

#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/errorlog/ErrorLog.h"

namespace pel::mainwindow {

void CarryOverErrorProtocol() {
  const std::string path = base::StartParams().GetPeriodDataDir(0) + "WM_CHYBY.DTA";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  try {
    payrolldata::TExtObjectListMzErrorLog list(false, path);
    // The carried protocol is the new month's own and stays.
    list.SetDeleteFileOnDestroy(false);
    if (list.Load(nullptr) != core::LoadResult::Loaded) return;
    (void)list.CarryToNextMonth();
  } catch (const std::exception&) {
    // The protocol is information only: the new month stands without it.
  }
}

}  // namespace pel::mainwindow
