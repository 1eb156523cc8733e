#pragma once
// What a new month no longer needs once it is open: the work folders of the
// company year. Nothing here can stop the month; what could not be removed
// is listed in a window of non-critical errors.

namespace pel::mainwindow {

// The accounting folder and the month folders of months 1 to last_month;
// the window is shown only when something could not be removed. True when
// nothing failed.
bool CleanWorkFoldersAfterNewMonth(int last_month);

}  // namespace pel::mainwindow
