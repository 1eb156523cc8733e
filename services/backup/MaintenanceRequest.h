#pragma once
// One data-maintenance request as the main window's commands ask for it
// (the backup before an action, the restores and copies by number) and the
// one entry that runs it. The window that runs a request stands above the
// main window; the program installs it as the runner.

#include <cstdint>
#include <functional>
#include <string>

namespace pel::services {

struct TManipRequest {
  std::uint16_t code = 0;
  std::uint8_t flag = 0;  // 1: ask before an existing archive is overwritten
  std::string text;       // the caller's folder
  std::uint8_t state = 1;
  friend bool operator==(const TManipRequest&, const TManipRequest&) = default;
};

// Runs a request; true when it was done.
using TMaintenanceRunner = std::function<bool(const TManipRequest&)>;
// Installs the runner (an empty one puts back the refusal); the previous one.
TMaintenanceRunner SetMaintenanceRunner(TMaintenanceRunner runner);
// The one entry of every request. Without a runner: "Info" "Archívní a
// bezpečnostní kopie nejsou v této verzi programu k dispozici." and false;
// an exception of the runner: "chyba ArchivniBezpecnostniKopie" and false.
bool ArchivniBezpecnostniKopie(const TManipRequest& request);

}  // namespace pel::services
