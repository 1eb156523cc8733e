/*
 * Both ways out, done for the buttons and closeEvent for the window, ask RefuseWhileRunning first,
 * so during an import the user gets a message and the dialog stays open.
 */
#include "exchange/forms/ImportDialog.h"

#include <QCloseEvent>

#include "core/inform/F_Inform.h"

namespace pel::exchange {

bool TImportDialog::RefuseWhileRunning() {
  if (!import_running_) return false;
  core::InformOk("Info", "V tuto chvíli nelze činnost ukončit\rstisknutím Enter pokračujte dále");
  return true;
}

void TImportDialog::done(int result) {
  if (RefuseWhileRunning()) return;
  QDialog::done(result);
}

void TImportDialog::closeEvent(QCloseEvent* event) {
  if (RefuseWhileRunning()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace pel::exchange
