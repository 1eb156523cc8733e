#pragma once
// The e-submission client's main window: it holds the instance's lock,
// chooses the store, loads and shows the company's item list with its
// filters and detail page, runs the user's item actions and saves the
// list after every change and at the close.

#include <QAbstractTableModel>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clients/kovralink/ItemList.h"
#include "clients/kovralink/StartUp.h"
#include "clients/kovralink/SubmissionItems.h"
#include "clients/store/ClientLock.h"
#include "clients/store/ClientMessages.h"
#include "clients/store/QueryListFile.h"
#include "ui/viewers/HtmlHelp.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableView;
class QToolBar;
class QWidget;

namespace pel::clients::store {
class ClientStore;
}

namespace pel::clients::kovralink::forms {

// What the window calls of the client's other parts, by the names of their
// functions; each may be left empty (the window then works on plain files
// and offers nothing of that part).
struct BentrixParts {
  // The store (the ZIP store or the plain data folders).
  std::function<bool()> ConvertToZipStore;           // pack the data folder into the new store
  std::function<bool()> UnpackStore;                 // unpack the store into the data folder
  std::function<bool()> OpenStore;                   // open the present store; true when open
  // Once the instance is this run's: its older stores move to the store's key.
  std::function<void()> MoveStoresToPassword;
  std::function<bool(const std::string& path)> QVXFileExists;
  std::function<std::optional<std::string>(const std::string& path)> QVXReadFile;
  std::function<void(const SubmissionItem& item)> DeleteItemFiles;
  std::function<void()> OfferAutoArchiving;          // the normal instance's two-year archiving at the close
  std::function<void()> ArchiveStore;                // the archive copy after the final save
  std::function<void()> CloseStore;
  store::ClientStore* list_store = nullptr;          // takes the copies of main.dat in ZIP mode
  // The synchronisation runs.
  std::function<bool()> SynchronisationRunning;
  std::function<void()> AStopSynchrExecute;
  std::function<std::string()> NextSyncText;
  // The import of a handed-over file (at the first showing of the window).
  std::function<void(const std::string& file)> ImportHandOverFile;
  // The settings form on a page (0 "Adresáře" ... 4 "Synchronizace") and the
  // date tab kept in the settings.
  std::function<void(int page)> ShowSettings;
  std::function<int()> DateFilterSetting;
  std::function<void(int tab)> StoreDateFilter;
  // The actions the other parts carry out, each named after its action:
  // the runs, the import, the emergency completion (with the list code of
  // its action: 4, 5, 7, 8), the store and the archive. Those on an item
  // get the current item (-1 when none).
  std::function<void()> ASynchronizace;
  std::function<void(int item)> ASynchPolExecute;
  std::function<void()> AFileImportExecute;
  // "Dotaz na pracovní neschopnost (DZDPN)" and "Oděšli aktuální položku
  // znovu" (on the current item): both end in the import.
  std::function<void()> DotaznaparcovnneschopnostDZDPN1Click;
  std::function<void(int item)> MnSendZnovuClick;
  std::function<void(int code)> NouzoveDoplneni;
  std::function<void()> AArchivaceExecute;
  // "Obnovit data z archivu": the list and the store from this month's archive.
  std::function<void()> AExtrakceExecute;
  // "Optimalizace a výmaz reportů".
  std::function<void()> DeleteSurplusReports;
  std::function<void(int item)> MoveCurrentItemToArchive;
  // The list's pop-up "Přesuň označené položky do archivu QVX".
  std::function<void()> MnPresunOznPolArchivClick;
  std::function<void()> MnArchivace2LetClick;
  std::function<void()> BtArchivClick;
};

// The client's help file beside the program and its topics.
inline constexpr const char* kKovralinkHelpFile = "QVXHLP.chm";
inline constexpr int kKovralinkHelpContext = 3000;
inline constexpr int kKovralinkErrorIndexContext = 3080;

struct BentrixSetup {
  std::string company_dir;       // KOVRA/DATA/<ccc>/ below the data root
  std::string program_year_dir;  // KOVRA/<yyyy>/ below the program root
  std::vector<std::string> arguments;  // without the program's name
  char drive = 'C';
  int company = 1;
  int year = 2026;
  store::MessageSeams seams;
  // A text asked of the user (title, prompt, pre-filled); none on cancel.
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> ask_text;
  // A file name to save to (caption, filter, start folder); none on cancel
  // (null: the save dialog).
  std::function<std::optional<std::string>(const std::string&, const std::string&, const std::string&)> ask_save_path;
  // The folder of the output XML files of the settings (the save's start).
  std::function<std::string()> output_xml_dir;
  // The window's state file ("Main" in the program folder); none: not kept.
  std::string state_file;
  // The clock; the system's when none.
  std::function<core::DateTimeParts()> today;
  // The program's own folder, where the help file lies (empty: the
  // running program's folder).
  std::string program_dir;
  // Shows the help file's topics (null: the help window of this platform).
  std::shared_ptr<ui::IHtmlHelpControl> help;
  BentrixParts parts;
};

// The item list as the view shows it: the items that pass the filter, in
// the view's columns, sorted by the chosen column (date columns by date).
class ItemListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  ItemListModel(std::vector<SubmissionItem>& items, std::function<std::string(const SubmissionItem&)> source_text,
                QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order) override;

  void SetView(ItemListView view);
  [[nodiscard]] ItemListView view() const { return view_; }
  void SetFilter(const ListFilter& filter, const core::DateTimeParts& today);
  [[nodiscard]] const ListFilter& filter() const { return filter_; }
  void Refresh();
  [[nodiscard]] int ItemOfRow(int row) const;
  [[nodiscard]] int RowOfItem(int item) const;
  [[nodiscard]] int column_of(int section) const { return columns_.at(static_cast<std::size_t>(section)); }
  // The sort column (an item value number), -1 when the list keeps its order.
  [[nodiscard]] int sort_column() const { return sort_column_; }
  [[nodiscard]] Qt::SortOrder sort_order() const { return sort_order_; }

 private:
  void Rebuild();
  std::vector<SubmissionItem>& items_;
  std::function<std::string(const SubmissionItem&)> source_text_;
  ItemListView view_ = ItemListView::AllUser;
  std::vector<int> columns_;
  std::vector<int> rows_;
  ListFilter filter_;
  core::DateTimeParts today_{};
  int sort_column_ = -1;
  Qt::SortOrder sort_order_ = Qt::AscendingOrder;
};

class TBentrixForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TBentrixForm(BentrixSetup setup, QWidget* parent = nullptr);
  ~TBentrixForm() override;

  // False when the instance's lock is held by another one: the message has
  // been shown and the caller ends the program.
  bool FormCreate();

  [[nodiscard]] bool archive_mode() const { return archive_; }
  [[nodiscard]] bool zip_mode() const { return zip_mode_; }
  [[nodiscard]] bool list_loaded() const { return !list_load_failed_; }
  [[nodiscard]] bool closing() const { return closing_; }
  [[nodiscard]] const InstanceFolders& folders() const { return folders_; }
  [[nodiscard]] const std::string& hand_over_file() const { return hand_over_file_; }
  [[nodiscard]] std::vector<SubmissionItem>& items() { return items_; }
  [[nodiscard]] ItemListModel& model() { return *model_; }
  // Whether the item's row is among the rows marked (selected) in the list.
  [[nodiscard]] bool IsItemMarked(int item) const;
  // "Tisk seznamu položek": the list as the view shows it; false for a
  // cancelled print dialog.
  bool PrintItemList();
  // A topic of the help file "QVXHLP.chm", or a word that there is none.
  void ShowHelp(int context);
  [[nodiscard]] store::ClientMessages& messages() { return *messages_; }
  [[nodiscard]] int search_counter() const { return search_counter_; }

  // Used after every change of the list and by the import.
  bool SaveData();
  bool SaveItemList(bool final_save);
  [[nodiscard]] std::string GetPathFile(const std::string& file_ident, int kind, bool folder_only = false) const;
  void ShowStatus(const std::string& text);
  void SetListProgress(int percent);
  // The panel over the list that tells of a long run ("PanelHlaska"); an
  // empty text hides it. The state line under the list.
  void ShowNotice(const std::string& text);
  void SetStateLine(const std::string& text);
  void EnableActions(bool on);
  void EnableImportActions(bool on);
  void EnableSyncActions(bool on);
  // The list again after a change from outside (an import, a run).
  void RefreshView();

  // The list screen.
  void ApplyListFilter(int choice);
  void CbViewChange(int choice);
  void PgFiltrChange(int tab);
  void BtHledatClick();
  void ShowCurrentItem();
  void ClearItemDetail();
  void ShowItemFile(int kind);
  [[nodiscard]] std::string ReadItemXmlText(const std::string& path);
  void SetCurrentItem(int item);
  [[nodiscard]] int CurrentItem() const;

  // Item actions.
  void AClearpolExecute();
  void ADelSelectedExecute();
  void AZmenNazAktPolExecute();
  void AZmrazPolozku();
  void APovolpolExecute();
  void AEndPolOKExecute();
  void AEndErrorExecute();
  void APokracujExecute();

  // The detail page's commands: save the shown text, find in it.
  void SaveShownText();
  void FindInShownText();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  bool InitItemList();
  void InitCompanyFolders();
  bool LoadItemList();
  void ApplyArchiveLayout();
  bool FormCloseQuery();
  void FormClose();
  void EndItemProcessing(ItemEnd end);
  void DeleteFilesOf(const SubmissionItem& item);
  void RestoreWindowState();
  void StoreWindowState();
  void ChangeCurrent(const std::function<bool(SubmissionItem&)>& change);
  void SwitchActions(const std::vector<std::string>& names, bool on);
  QAction* AddAction(QMenu* menu, const char* name, const char* caption);
  [[nodiscard]] core::DateTimeParts Today() const;
  [[nodiscard]] std::string SourceText(const SubmissionItem& item);

  BentrixSetup setup_;
  bool archive_ = false, zip_wanted_ = false, zip_mode_ = false, store_present_ = false;
  bool start_failed_ = true, list_load_failed_ = false, closing_ = false, modified_ = false, shown_once_ = false;
  int search_counter_ = 999;
  int shown_kind_ = 1;
  std::string hand_over_file_;
  StoreFileNames names_;
  InstanceFolders folders_;
  std::unique_ptr<store::ClientMessages> messages_;
  store::ClientInstanceLock lock_;
  std::unique_ptr<store::QueryListFile> list_file_;
  std::vector<SubmissionItem> items_;

  QTabWidget* pages_;
  QWidget* top_panel_;
  QComboBox* state_filter_;
  QTabBar* date_tabs_;
  QLineEdit* search_;
  QTableView* list_;
  ItemListModel* model_;
  QLabel* position_;
  QLabel* state_line_;
  QLabel* notice_panel_ = nullptr;
  QLineEdit *detail_name_, *detail_state_, *detail_ident_, *detail_company_, *detail_sent_, *detail_stamp_;
  std::vector<QPushButton*> detail_buttons_;
  QPlainTextEdit* detail_text_;
  QLabel* status_text_;
  QProgressBar* gauge_;
  QToolBar* tool_bar_;
  QMenu *communication_menu_, *file_menu_, *settings_menu_, *backup_menu_;
};

}  // namespace pel::clients::kovralink::forms
