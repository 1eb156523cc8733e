#pragma once
// Halvex, the installation helper: after the installation has put the
// program files in place it merges the delivered version files into
// SETLOOM.EXE and creates the first user (a year as the command), or installs
// and renames companies from the prepared parameter files (N, J, D, I) and
// then checks that every company is before its computation.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace platform {
class DialogHost;
}
namespace pel::base {
class TParamSpust_obj;
}

namespace pel::halvex {

class NewCompanyDialogs;

// The version files, in the order they are merged; the number is the index + 1.
[[nodiscard]] const std::vector<std::string>& VersionApplications();

inline constexpr int kVersionRecordSize = 20;

// The date and time packed as the FAT file system does: low 16 bits the time,
// high 16 bits the date.
[[nodiscard]] std::uint32_t PackedDateTime(int year, int month, int day, int hour, int minute, int second);

// Appends the first record of the version file to the record file (created
// when missing), bytes 10-13 replaced by the current date and time.
bool AppendVersionRecord(const std::string& version_file, const std::string& record_file);

// The suite root of argument 1 as the installation passes it: upper case,
// trimmed, a single letter taken as that drive's root. Mapped to the native
// folder that exists; nullopt when it cannot be mapped or does not exist.
[[nodiscard]] std::optional<std::string> SuiteRootFromArgument(std::string_view argument);

// What the helper needs from outside a run.
struct HalvexEnvironment {
  // The root of the suite the program belongs to (native, ending with '/').
  // Argument 1 must name this folder: nothing is written anywhere else.
  std::string own_suite_root;
  // Creates the first user; true when the user, the user file and PSW.PSW
  // were made. Missing: CreateFirstUser asks through the dialog host.
  std::function<bool(base::TParamSpust_obj&)> create_first_user;
  // The dialogs of command N; missing: asked through the dialog host.
  NewCompanyDialogs* new_company_dialogs = nullptr;
  // Today's date; missing: the system's.
  std::function<core::TYPDATUM()> today;
};

// Merges the version files of the year in argument 2 (args[0] is the program)
// when there are exactly two arguments. Throws for a year out of range; false
// when a version file could not be appended.
bool MergeVersionRecords(const std::vector<std::string>& args, const std::string& root);

// Shows the companies in state OUT when report_out is on; true when some
// company is in state OUT.
bool CheckCompaniesBeforeComputation(const std::string& root, bool report_out);

// The whole run (args[0] the program). 0 when every stage it ran succeeded or
// there was nothing to do, 1 after a failed stage, 2 when argument 1 is not
// the suite the program belongs to.
int RunHalvex(const std::vector<std::string>& args, const HalvexEnvironment& env);

}  // namespace pel::halvex
