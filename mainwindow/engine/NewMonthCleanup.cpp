/*
 * Clears the work folders once a new month is open, gathering the messages in a protocol that is
 * shown only if it has marked lines.
 */
#include "mainwindow/engine/NewMonthCleanup.h"

#include <exception>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "payrolldata/newmonth/CleanFolders.h"

namespace pel::mainwindow {

bool CleanWorkFoldersAfterNewMonth(int last_month) {
  core::TExtInfotext window;
  window.AddLine("Nekritické, nedůležité chyby při úklidu/čištění složek", core::kLineHeading);
  // Stays false when the cleaning throws, so the caller gets false while the exception itself goes
  // no further than a warning line.
  bool clean = false;
  try {
    clean = payrolldata::CleanTemporaryFolders(last_month, window, false);
  } catch (const std::exception& e) {
    // The month is open whatever the folders say.
    window.AddLine(std::string("Nepodařilo se promazat/vyčistit složky: ") + e.what(), core::kLineWarning);
  }
  if (window.HasMarkedLines()) {
    core::TProtocolWindowSettings settings;
    settings.caption = "Úklid/čištění složek - nekritické, nedůležité chyby";
    (void)core::ProtocolViewer().ShowProtocol(window, settings);
  }
  return clean;
}

}  // namespace pel::mainwindow
