#pragma once
// The work folders a new month no longer needs: the accounting folder of
// the company year and the folders named "MM_????????_????????" in the
// payroll, bank and fund folders. Only folders that lie inside the company
// year folder are removed, a folder reached through a symbolic link never
// is, and a failure is one line for the caller's window, never a stop.

#include <string>

namespace pel::core {
class TExtInfotext;
}

namespace pel::payrolldata {

// Each cleaner: true when its folders are gone. On a failure with report
// set it builds its message; when message holds a caption on entry the
// message is shown under it, otherwise message receives it.
[[nodiscard]] bool CleanAccountingFolder(bool report, std::string& message);
[[nodiscard]] bool CleanPayrollMonthFolders(int month, bool report, std::string& message);
[[nodiscard]] bool CleanBankMonthFolders(int month, bool report, std::string& message);
[[nodiscard]] bool CleanFundMonthFolders(int month, bool report, std::string& message);

// The three month cleaners of one month; each failure is an information
// line (kind 6) of the window and the next cleaner still runs.
bool CleanMonthTemporaryFolders(int month, core::TExtInfotext& window);
// The accounting folder, then, unless accounting_only, months 1 to
// last_month; true when nothing failed.
bool CleanTemporaryFolders(int last_month, core::TExtInfotext& window, bool accounting_only);

}  // namespace pel::payrolldata
