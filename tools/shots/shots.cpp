#include "tools/shots/shots.h"

#include <QPixmap>
#include <cstdio>
#include <filesystem>

#include "launcher/forms/F_App.h"
#include "params/start/StartContext.h"
#include "testsupport/fixtures/run_fixture.h"

namespace pel::tools {

namespace {

// The launcher after the sample user's log-in: a re-login of a known login
// asks no password, so the picture needs no one at the keyboard.
bool ShootKovra(const std::string& root, const std::string& folder) {
  const std::string kovra = root + "KOVRA/2026/GLOBAL/EXE/Kovra";
  if (!params::NaplnGlobProgRootPath(kovra)) return false;
  launcher::TF_Application window(launcher::TKovraAppOptions{kovra, {}, nullptr});
  if (!window.StartedOk() || !window.Prihlas(false, testsupport::kRunUserLogin)) return false;
  window.resize(1000, 560);
  window.show();
  const bool saved = window.grab().save(QString::fromStdString(folder + "kovra.png"), "PNG");
  window.close();
  return saved;
}

}  // namespace

int RunShots(const std::vector<std::string>& args) {
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: shots <suite root> <folder>\n");
    return 2;
  }
  std::string root = args[1];
  std::string folder = args[2];
  if (root.back() != '/') root += '/';
  if (folder.back() != '/') folder += '/';
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (!ShootKovra(root, folder)) {
    std::fprintf(stderr, "shots: the launcher's picture was not made\n");
    return 1;
  }
  std::printf("%skovra.png\n", folder.c_str());
  return 0;
}

}  // namespace pel::tools
