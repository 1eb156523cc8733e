#pragma once
// The data-file viewer: the fixed-record data files of a period's data
// folder with the usual file columns and what each file's label says
// (period, state, plant, description). Read-only: it never changes a file.
#include <QDialog>
#include <memory>
#include <string>

#include "exchange/viewers/DataFileInfo.h"

class QStatusBar;
class QTreeWidget;
class QMenuBar;

namespace pel::exchange::viewers {

class TFileViewForm : public QDialog {
  Q_OBJECT

 public:
  TFileViewForm(QWidget* owner, const std::string& folder);
  // Lists the folder's files anew (F5); a file's label is read once.
  void Refresh();

  QTreeWidget* LVDat = nullptr;
  QStatusBar* StatusBar = nullptr;
  QMenuBar* MainMenu = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string folder_;
  TSeznamInfoSouboObj infos_;
};

// The caption's tail: " " + folder + " ( volné místo: " + free MB + " MB )".
[[nodiscard]] std::string ViewerCaption(const std::string& folder);
// Shows the viewer over an existing folder modally; a missing folder opens
// nothing (false).
bool OpenDataFileViewer(const std::string& folder);
// The viewer of the current period's data folder as table form 104.
void RegisterDataFileViewerForm();

}  // namespace pel::exchange::viewers
