/*
 * Asks the two save questions in blocking dialogs and turns each answer into a bool, writing a
 * chosen file back into the caller's strings.
 */
#include "ui/dialogs/save_as.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QString>

#include "platform/dialogs/dialog_host.h"

namespace ui {

bool AskSaveAs(QWidget* parent, std::string& name, std::string& folder, const std::string& extension,
               bool folder_with_slash) {
  const QString proposed = QString::fromStdString(folder.empty() ? name : folder + "/" + name);
  const QString chosen = QFileDialog::getSaveFileName(parent, QStringLiteral("Uložit jako"), proposed,
                                                      QString::fromStdString(extension + " (*." + extension + ")"));
  // A cancelled dialog gives an empty string; name and folder then stay as the caller passed them.
  if (chosen.isEmpty()) return false;
  const QFileInfo info(chosen);
  name = info.fileName().toStdString();
  folder = info.absolutePath().toStdString();
  if (folder_with_slash) folder += "/";
  return true;
}

bool MayCloseAfterSaveQuestion(const std::string& question, const std::function<bool()>& save) {
  switch (platform::ask("Dotaz", question, 'Q', platform::Buttons::YesNoCancel, platform::Answer::Yes)) {
    case platform::Answer::Yes: return save();
    case platform::Answer::No: return true;
    // Cancel, like an answer other than Yes or No, keeps the form open.
    default: return false;
  }
}

}  // namespace ui
