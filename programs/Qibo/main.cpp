// Qibo: the unpacking is the small-programs library's; the window system is made
// for its message boxes and password question.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "tools/smallprograms/small_programs.h"
#include "ui/app/window_system.h"
#include "ui/dialogs/qt_dialog_host.h"

int main(int argc, char** argv) {
  std::unique_ptr<QApplication> window_system;
  return pel::smallprograms::RunQibo(std::vector<std::string>(argv, argv + argc),
                                 [&]() -> std::unique_ptr<platform::DialogHost> {
                                   window_system = std::make_unique<QApplication>(argc, argv);
                                   ui::PrepareWindowSystem(*window_system);
                                   return std::make_unique<ui::QtDialogHost>();
                                 });
}
