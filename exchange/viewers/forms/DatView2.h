#pragma once
// The data-file viewer: the fixed-record data files of a period's data
// folder with the usual file columns and what each file's label says
// (period, state, plant, description). Read-only: it never changes a file.
#include <QDialog>
#include <memory>
#include <string>

#include "exchange/viewers/DataFileInfo.h"

class QListWidget;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QStatusBar;
class QTreeWidget;

namespace pel::exchange::viewers {

class TFileViewForm : public QDialog {
  Q_OBJECT

 public:
  TFileViewForm(QWidget* owner, const std::string& folder);
  // Lists the folder's files anew (F5); a file's label is read once.
  void Refresh();
  // The views of the pop-up menu: 0 large icons, 1 small icons, 2 list,
  // 3 details (the label columns are shown in the details only).
  void SetView(int view);
  [[nodiscard]] int View() const { return view_; }
  // "Tisk": the window scaled to the page after the print dialog.
  void Print();

  QTreeWidget* LVDat = nullptr;
  QListWidget* LVIcons = nullptr;
  QStackedWidget* Views = nullptr;
  QMenu* PopupMenu = nullptr;
  QStatusBar* StatusBar = nullptr;
  QMenuBar* MainMenu = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string folder_;
  TSeznamInfoSouboObj infos_;
  int view_ = 3;
};

// The caption's tail: " " + folder + " ( volné místo: " + free MB + " MB )".
[[nodiscard]] std::string ViewerCaption(const std::string& folder);
// Shows the viewer over an existing folder modally; a missing folder opens
// nothing (false).
bool OpenDataFileViewer(const std::string& folder);
// The viewer of the current period's data folder as table form 104.
void RegisterDataFileViewerForm();

}  // namespace pel::exchange::viewers
