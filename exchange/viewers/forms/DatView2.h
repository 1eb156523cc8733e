#pragma once
// The data-file viewer: the fixed-record data files of a period's data
// folder with the usual file columns and what each file's label says
// (period, state, plant, description), with the file list's own commands:
// copy, cut and paste through the clipboard, open, delete (into the trash,
// after a question) and rename.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "exchange/viewers/DataFileInfo.h"
#include "base/app/AppContext.h"

class QListWidget;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QStatusBar;
class QTreeWidget;

namespace pel::exchange::viewers {

// What the viewer windows ask through the current context
// (base::AppContext::LayerOpeners); unset, their own dialogs.
struct TViewerFormOpeners {
  // The new name asked at F2; none when cancelled. Unset, the input box.
  std::function<std::optional<std::string>(QWidget* owner, const std::string& name)> ask_name;
};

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

  // The file list's commands on the current file (the name in the list).
  [[nodiscard]] std::string CurrentName() const;
  void SelectName(const std::string& name);
  // Ctrl+C / Ctrl+X: the file onto the clipboard (cut: moved at the paste).
  void CopyCurrent(bool cut);
  // Ctrl+V: the clipboard's files into the folder; a name already there
  // gets the first free "name(n).ext", so nothing is overwritten.
  void PasteFiles();
  // Del: after the question, the file goes into the trash.
  void DeleteCurrent();
  // F2: a new plain name of the folder (asked through the context's
  // `TViewerFormOpeners::ask_name`).
  void RenameCurrent();
  // Ctrl+O: the file in its associated program.
  void OpenCurrent();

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
