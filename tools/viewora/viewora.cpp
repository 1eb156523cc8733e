#include "tools/viewora/viewora.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/archive/digests.h"
#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/process/process.h"
#include "printtemplates/forms/U_WinProhl.h"
#include "printtemplates/forms/U_passdial.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/qt_dialog_host.h"

namespace pel::viewora {
namespace {

namespace fs = std::filesystem;

bool ConsoleRequested() {
  const char* value = std::getenv("PEL_DIALOG_HOST");
  return value != nullptr && std::string_view(value) == "console";
}

// Writes what the viewer shows and closes it once the window is up.
void CloseAfterShowing(const std::string& report) {
  QTimer::singleShot(0, [report] {
    printtemplates::TQJMain* viewer = printtemplates::ViewerWindow();
    if (!viewer) return;
    const std::string text = "pages=" + std::to_string(viewer->PageCount()) + "\ntitle=" + viewer->Title + "\n";
    (void)platform::write_file_atomically(report, std::vector<std::uint8_t>(text.begin(), text.end()));
    viewer->close();
  });
}

}  // namespace

int RunViewora(int& argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Viewora");
  ui::PrepareWindowSystem(app);
  const bool console = ConsoleRequested();
  platform::ScopedDialogHost host(console ? std::unique_ptr<platform::DialogHost>(
                                                std::make_unique<platform::ConsoleDialogHost>())
                                          : std::make_unique<ui::QtDialogHost>());
  if (!console) printtemplates::InstallPasswordDialog();

  // The installation's cipher settings lie beside the program; without them
  // the built-in values stay.
  const fs::path folder = platform::own_program_path().parent_path();
  (void)core::LoadCipherSettings((folder / "CIPHER.INI").string());

  // The argument is only ever opened as a file.
  std::string file;
  if (argc > 1) {
    std::error_code ec;
    if (fs::is_regular_file(argv[1], ec)) file = argv[1];
  }
  if (const char* report = std::getenv("PEL_VIEWORA_SHOW_ONCE"); report && *report) CloseAfterShowing(report);

  printtemplates::TQJMain* viewer = printtemplates::CreateViewerWindow(nullptr);
  viewer->HelpFile = (folder / "VieworaHLP.chm").string();
  printtemplates::ShowViewer(nullptr, true, file.empty() ? nullptr : &file, true, true, nullptr);
  printtemplates::FreeViewerWindow();
  return 0;
}

}  // namespace pel::viewora
