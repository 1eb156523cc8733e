// shots: the work is in shots.cpp.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs/console_dialog_host.h"
#include "platform/dialogs/dialog_host.h"
#include "tools/shots/shots.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const platform::ScopedDialogHost host(std::make_unique<platform::ConsoleDialogHost>());
  return pel::tools::RunShots(std::vector<std::string>(argv, argv + argc));
}
