#pragma once
// The update window: the rows of the installed tasks and programs with the
// versions the portal offers, the states beside them, the description of
// the current row, and the menus and buttons that install or download.

#include <QDialog>
#include <memory>
#include <string>

class QAbstractListModel;
class QLabel;
class QListView;
class QMenu;
class QAction;
class QPushButton;
class QTextBrowser;

namespace pel::services {
class TDownLoadPanel;
}

namespace pel::refresko {

class TUpdater;
class UpdateRowsModel;

class TUpdateForm : public QDialog {
  Q_OBJECT
 public:
  explicit TUpdateForm(TUpdater& updater, QWidget* parent = nullptr);
  ~TUpdateForm() override;

  // Enables or disables the menus (but Konec and MVerze) and the row panel.
  void NastavVstupy(bool enabled);
  void SetStatusText(const std::string& text);
  // Enables the install button when some row is checked; whether one is.
  bool UpdateInstallButton();
  // Shows the description of the row.
  void ShowDescription(int row);

  QListView* MemAktVerze;
  QListView* LbStav;
  QTextBrowser* RichPopis;
  QLabel* LbAktStav;
  QPushButton *BtZavrit, *BtPrerusit, *BtNainstaluj;
  // The portal client's progress frame in the bottom panel; its status bar
  // shows during a long operation only.
  services::TDownLoadPanel* DownLoadPanel;
  QAction *MNainstalujVybrane, *MNainstalujVse, *MNainstalujSoubor;
  QAction *MStahniVybrane, *MStahniVse, *MStahniSoubor;
  QAction *MPripojeni, *MUzivatele, *MAdresare, *MKontrola, *MTextyInstalaci, *Konec, *MVerze;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void busy(bool on);
  void askFileAndRun(bool install);
  void checkServer();
  void stopRequested();
  void toggleCurrent();

  TUpdater& updater_;
  std::unique_ptr<UpdateRowsModel> rows_model_, state_model_;
  QList<QMenu*> menus_;
  bool action_done_ = false;
};

struct UpdaterWindowHooks;
// The window program's hooks: the update window shown modally and the
// connection settings dialog.
[[nodiscard]] UpdaterWindowHooks MakeUpdaterWindowHooks();

}  // namespace pel::refresko
