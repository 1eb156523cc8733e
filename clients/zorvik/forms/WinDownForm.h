#pragma once
// The sick-leave client's main window: it holds the company's lock, opens
// the store, loads and shows the query list with its filters, runs the
// user's item actions, owns the timers and ends the run in order (stop a
// running synchronization, write the client log, archive, final save).

#include <QAbstractTableModel>
#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clients/store/ClientArchive.h"
#include "clients/store/ClientLock.h"
#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"
#include "clients/store/HandOver.h"
#include "clients/store/QueryList.h"
#include "clients/store/QueryListActions.h"
#include "clients/store/QueryListFile.h"
#include "clients/zorvik/QueryView.h"
#include "clients/zorvik/StartUp.h"
#include "clients/zorvik/SyncPort.h"
#include "clients/zorvik/notifications/forms/NotificationListPage.h"
#include "ui/viewers/HtmlHelp.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QProgressBar;
class QTabBar;
class QTabWidget;
class QTableView;
class QTimer;
class QWidget;

namespace ui {
class IHtmlHelpControl;
}

namespace pel::clients::zorvik::forms {

class TDZDPNForm;

// The client's help: the file in the program's own folder and the main
// window's topic in it.
inline constexpr const char* kHelpFileName = "FebrixHLP.chm";
inline constexpr int kMainWindowHelpContext = 3000;
inline constexpr const char* kNoHelpText = ui::kNoHelpFileText;

// Where the client works and what the window is given from outside.
struct WinDownSetup {
  store::ClientPlaces places;    // client, archive, data and set folders
  store::ClientFolders folders;  // in, out, rep, set, exp
  std::string key_dir;
  std::string dzdpn_dir;  // hand-over folder with "Fbrx.Log"
  store::HandOverFolders hand_over;  // where the query list's resend writes an answer
  std::vector<std::string> arguments;  // without the program's name
  int year = 2026;
  char drive = 'C';
  std::string company = "001";
  std::string store_password = "ZVXPrivetLinden";
  // The password stores were made with before this one (the one every
  // installation shared): a store it opens is rewritten under the other.
  std::string earlier_store_password;
  store::MessageSeams seams;
  // A text asked of the user (title, prompt, pre-filled); none on cancel.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> ask_text;
  // Hands the confirmed DZDPN range (date-times) to the query creation.
  std::function<void(double from, double to)> create_queries;
  // The page of the settings form to show ("Adresáře" 0 ... "Synchronizace" 4).
  std::function<void(int page)> show_settings;
  // The timers whose work belongs to the commands and the cycle.
  std::function<void()> import_timer, offline_timer;
  // The date tab kept in the client settings (1-5; anything else the
  // first tab) and its change.
  std::function<int()> date_filter_setting;
  std::function<void(int)> store_date_filter;
  // "Přihlášení/odhlášení doplňkových neschopenek": the request lists sent
  // around the registered cases' table form.
  std::function<void()> registrations;
  // The window's close went through (a hidden window that is closed never
  // ends the application by itself: it was never shown).
  std::function<void()> closed;
  // Imports a filing named on the command line (at the first activation)
  // or chosen with "&Načíst zdrojový soubor".
  std::function<void(const std::string&)> import_file;
  // "&Načíst zdrojový soubor": the chosen file, nullopt when cancelled; a
  // file dialog in the program's folder when empty.
  std::function<std::optional<std::string>(const std::string& start_folder)> choose_source_file;
  // The first activation, before the notification list is filled: the
  // registered cases' table made ready for the rows' employees (failures
  // are the caller's to swallow).
  std::function<void()> first_activation;
  // The status line at every activation: when the next synchronization
  // is due, or that one is due now.
  std::function<std::string()> next_sync_text;
  // At close, before the archive copy: the kept answers saved when their
  // read marks or notifications changed.
  std::function<void()> save_answers;
  SyncPort* sync = nullptr;
  // The program's own folder, where the help file lies (empty: the
  // folder of the running program).
  std::string program_dir;
  // Shows the help file's topics (null: the help window of this platform).
  std::shared_ptr<ui::IHtmlHelpControl> help;
  // The settings' folder, where the detail text's save dialog opens when
  // it exists (else the program's folder).
  std::string settings_dir;
  // The save dialog of the detail text, opened in a folder: the file
  // chosen, none when cancelled (null: the platform's dialog).
  std::function<std::optional<std::string>(const std::string& folder)> choose_detail_file;
};

// The query list as the view shows it: the filtered items of the list in
// the view's columns, sorted by the chosen column (date columns by date).
class QueryListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit QueryListModel(std::vector<store::QueryItem>& items, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

  void SetView(QueryListView view);
  [[nodiscard]] QueryListView view() const { return view_; }
  void SetFilter(int date_tab, int state_position, const core::DateTimeParts& today);
  void Refresh();
  // The list's index of a row; -1 outside.
  [[nodiscard]] int ItemOfRow(int row) const;
  [[nodiscard]] int RowOfItem(int item) const;
  [[nodiscard]] int column_of(int section) const { return columns_.at(static_cast<std::size_t>(section)); }
  // The field the list is sorted by (-1 none) and the order.
  [[nodiscard]] int sort_column() const { return sort_column_; }
  [[nodiscard]] Qt::SortOrder sort_order() const { return sort_order_; }
  [[nodiscard]] int section_of(int column) const;

 private:
  void Rebuild();
  std::vector<store::QueryItem>& items_;
  QueryListView view_ = QueryListView::User;
  std::vector<int> columns_;
  std::vector<int> rows_;
  int date_tab_ = 0, state_position_ = kAllStatesPosition;
  core::DateTimeParts today_{};
  int sort_column_ = -1;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

class TWinDownForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TWinDownForm(WinDownSetup setup, QWidget* parent = nullptr);
  ~TWinDownForm() override;

  // False when another instance serves this company: the caller ends the
  // program without a word.
  bool FormCreate();

  [[nodiscard]] bool IsInteractive() const { return messages_->interactive(); }
  [[nodiscard]] StartKind start_kind() const { return kind_; }
  [[nodiscard]] const StartMode& start_mode() const { return mode_; }
  [[nodiscard]] bool store_mode() const { return store_ && store_->store_mode(); }
  [[nodiscard]] bool cleanup_ran() const { return cleanup_ran_; }
  [[nodiscard]] std::vector<store::QueryItem>& items() { return items_; }
  [[nodiscard]] store::ClientMessages& messages() { return *messages_; }
  // A desktop notification titled with the caption's company suffix.
  void ShowDesktopNotification(const std::string& text);
  [[nodiscard]] QueryListModel& model() { return *model_; }
  [[nodiscard]] TDZDPNForm& dzdpn_form() { return *dzdpn_form_; }
  // The page of received notifications; its sources are attached by the
  // program.
  [[nodiscard]] notifications::forms::TNotificationListPage& notification_list() { return *notification_list_; }
  // The client's store once FormCreate has started it (null before).
  [[nodiscard]] store::ClientStore* client_store() { return store_.get(); }
  // Saves the list as the automatic save does (a failure is shown).
  void SaveList();
  // The time of the last download that delivered notices (the client log).
  void SetLastDownload(double when) { last_download_ = when; }

  // The list and its view after a change from outside.
  void RefreshView();
  void SetCurrentItem(int item);
  [[nodiscard]] int CurrentItem() const;
  void ShowQueryNavigation(bool visible);
  void SetItemActionsEnabled(bool on);

  // What the synchronization cycle shows on the window.
  void ShowStatus(const std::string& text);  // the status panel, with one leading blank
  void SetNextSyncLabel(const std::string& text);
  void SetCycleRunning(bool running);  // exactly one of ASynchron / AStopSynchr enabled
  void ArmSyncTimer(const std::string& when_text, std::int64_t ms);
  void DisarmSyncTimer();
  void ShowLineState(bool online);
  static void PumpMessages();

  // Item actions.
  // "Archivovat" and "Obnovit data z archivu" of the menu "Zálohování".
  void AArchivaceExecute();
  void AExtrakceExecute();
  [[nodiscard]] store::ArchiveSeams BackupSeams();
  void AClearpolExecute();
  // "&Načíst zdrojový soubor": the chosen filing goes to the import.
  void ImportSourceFile();
  // "Poslat soubor dotazu znovu do mezd ": the current item's answer once
  // more to the payroll program.
  void ResendAnswerToPayroll();
  void ADelSelectedExecute();
  // The answer to a monthly query makes the other items of its month
  // superfluous (SupersededByMonthAnswer): they go with all their files,
  // from the end of the list, without a question; the selection stays on
  // its item or, when that went, moves to a neighbour; the list is saved.
  // The positions the removed items had, highest first.
  std::vector<std::size_t> RemoveSupersededPeriodItems(const std::string& name);
  void AZmrazPolozku();
  void APovolpolExecute();
  void EndItemProcessingByHand(bool successful);
  void RenameCurrentItem();
  void OpenDzdpnQuery();
  void EndTimerTimer();
  void DotazTimerTimer();
  // "Tisk seznamu dotazů": the rows and columns the list shows, after the
  // print dialog; false when it was cancelled.
  bool PrintQueryList();
  // The detail page's "Tisk": the detail text as it stands.
  bool PrintDetail();
  // "U&ložit zobr.data jako": the detail text's lines into a chosen file,
  // replaced whole; false when cancelled or not written (said).
  bool SaveDetail();
  // F1: the main window's topic of the help file, or a word that there is
  // no help when the file is missing.
  void ShowHelp();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool LoadListAndView();
  // The view and the sort column of the last run, and their keeping.
  void RestoreViewState();
  void KeepViewState(int sort_column, Qt::SortOrder order);
  void InitFoldersAndCaption();
  void ApplyFilter();
  void ApplyColumnWidths();
  void ShowDetail();
  void GuardStore(const std::function<void()>& work);
  void ChangeCurrent(const std::function<bool(store::QueryItem&)>& change);
  QAction* AddAction(const char* name, const char* caption);
  store::QueryListContext Context();
  [[nodiscard]] core::DateTimeParts Today() const;

  WinDownSetup setup_;
  StartMode mode_;
  StartKind kind_ = StartKind::Visible;
  std::unique_ptr<store::ClientMessages> messages_;
  store::ClientInstanceLock lock_;
  std::unique_ptr<store::ClientStore> store_;
  std::unique_ptr<store::QueryListFile> list_file_;
  std::vector<store::QueryItem> items_;
  std::string caption_suffix_;
  double last_download_ = 0;
  bool first_activation_ = true, closing_ = false, lock_not_held_ = true, list_load_failed_ = false;
  bool verbose_answer_log_ = false, cleanup_ran_ = false, applying_setting_ = false, restoring_view_ = false;

  QTabWidget* pages_;
  QTabBar* date_tabs_;
  QComboBox* state_filter_;
  QTableView* list_;
  QueryListModel* model_;
  QPlainTextEdit* detail_;
  // The detail buttons with the companion file kind each shows (the answer
  // record, 3, until another is pressed).
  std::vector<std::pair<QPushButton*, int>> detail_kind_buttons_;
  int detail_kind_ = 3;
  QWidget* navigation_;
  QLineEdit* ident_field_;
  QLabel* state_line_;
  QLabel* status_text_;
  QLabel* sync_marker_;
  QLabel* clock_;
  QLabel* line_state_;
  QProgressBar* gauge_;
  QTimer *sync_timer_, *offline_timer_, *import_timer_, *end_timer_, *query_timer_;
  std::vector<QAction*> item_actions_;
  QAction* query_action_;
  TDZDPNForm* dzdpn_form_;
  notifications::forms::TNotificationListPage* notification_list_;
};

}  // namespace pel::clients::zorvik::forms
