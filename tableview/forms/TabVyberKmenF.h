#pragma once
// The item choice of a user table ("Upravit položky tabulky" of the grid
// form): master-data items chosen as extra columns of a list screen's table,
// kept in "PolTabulky.dat" under the table's name. The list screens read the
// file when they build their columns, so a change shows when the table is
// opened again.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "base/app/AppContext.h"
#include "tableview/engine/TableItemChoice.h"

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QListView;
class QListWidget;
class QPushButton;
class QTableView;

namespace pel::tableview {

class TItemListModel;
class TTableItemGridModel;

class TVybtabKmen : public QDialog {
  Q_OBJECT
 public:
  // `path` is the settings file, `table` its section.
  TVybtabKmen(std::string path, std::string table, std::string user_id, QWidget* parent = nullptr);
  ~TVybtabKmen() override;

  QListWidget* LbVybPol;  // the groups
  QListView* LbPol;       // the items of the group listed
  QLineEdit* EdFText;
  QPushButton* BtHledej;
  QTableView* VybGridTab;  // the chosen items
  QPushButton* BTP1;       // "+"
  QPushButton* BTM1;       // "-"
  QPushButton* BTNahoru;
  QPushButton* BTDolu;
  QPushButton* BtUloz;  // "Ulož nastavení"
  QPushButton* CancelBtn;
  QAction* AddExterPol;   // Ctrl+Shift+F10: an external item
  QAction* DeleteVybRow;  // Alt+Z
  QMenu* GridMenu;        // "Vyber položku", "Odstraň řádek", "Odstraň označené řádky"
  QAction* MnAktualni;    // "Nápověda": help on this window,
  QAction* MnObsah;       // the contents,
  QAction* MnVerze;       // the version

  void FillItemList(int group);
  void AddChosenItem();
  void DeleteItemRow();
  // Asks for an external item and puts it below the current row.
  void AddExternalItem();
  // Shift with the arrows, Shift+Insert or a click with Shift held.
  void ToggleRowMark();
  void DeleteMarkedRows();
  void MoveRow(int delta);
  void FindText();
  // Writes the table's section; false (the button stays enabled) when the
  // file could not be written.
  bool SaveTableItems();
  [[nodiscard]] bool Changed() const;
  [[nodiscard]] const TTableItemChoice& Choice() const { return choice_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The company the window was opened for (the context current then),
  // whose help viewer shows the window's help.
  base::AppContext& context_ = base::CurrentAppContext();
  void SetChanged(bool changed);
  void ShowChoice(int current);
  void MarkFound();
  int CurrentRow() const;

  std::string path_;
  std::string table_;
  std::string userId_;
  int listedGroup_ = -1;
  std::vector<TSerchPolozkaObj> items_;
  TItemListModel* itemModel_;
  TTableItemChoice choice_;
  TTableItemGridModel* gridModel_;
};

// Opens the item choice of a table modally and maximised over the settings
// file of the running program's Win folder.
void ShowTableItemChoice(const std::string& table_name);
// The same over a given file (the grid form's tests, a caller with its own
// folder).
void ShowTableItemChoiceAt(const std::string& path, const std::string& table_name, const std::string& user_id);

}  // namespace pel::tableview
