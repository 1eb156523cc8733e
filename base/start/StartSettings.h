#pragma once
// The plain settings of a run that start-up fills before and while it makes
// the start-parameter object: the suite roots, the command line, the
// file-creation delay and the metafile switch. They stand below that object
// and below the file layer, which read them, and know neither; the start
// unit (base/start/StartContext.h) fills them and resets them with the rest.

#include <string>
#include <vector>

namespace pel::base {

// The roots found by NaplnGlobProgRootPath; every object that parses a start
// code starts from them.  Native folders ending with '/'.
struct SuiteRoots {
  std::string program_root;
  std::string data_root;
};
[[nodiscard]] const SuiteRoots& GlobalRoots();
void SetGlobalRoots(SuiteRoots roots);

// The command line of the run (argument 0 is the program).
void SetCommandLine(std::vector<std::string> args);
[[nodiscard]] const std::vector<std::string>& CommandLine();

// Milliseconds the file layer waits after creating and after closing a new file.
[[nodiscard]] int FileCreationDelay();
void SetFileCreationDelay(int milliseconds);
void SetMetafileScalingCorrection(bool on);

// Puts every setting above back to the state before start-up.
void ResetStartSettings();

}  // namespace pel::base
