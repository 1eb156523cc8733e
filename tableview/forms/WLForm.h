#pragma once
// The grid edit form `THrprik`: one grid of `TKovraGrid` in which a list
// screen shows its rows, with the edit mode, the data lock and the save
// cycle (run by the Qt-free `TGridEditCycle`), the leave dialog, sorting by
// header clicks and by the sort items, and the form's settings files.

#include <QMainWindow>
#include <string>
#include <vector>

#include "tableview/engine/GridEditCycle.h"
#include "tableview/engine/GridSettings.h"
#include "tableview/engine/GridSort.h"
#include "ui/grid/KovraGrid.h"

class QAction;
class QToolButton;

namespace pel::tableview {

// The form's grid: a `TKovraGrid` that lets the form put its rows into a
// sorted order in one pass.
class TRolGrid : public ui::TKovraGrid {
 public:
  using ui::TKovraGrid::TKovraGrid;
  // order[i] is the 1-based data row that becomes row i + 1.
  void ApplyRowOrder(const std::vector<int>& order) { PermuteRows(1, order); }
};

class THrprik : public QMainWindow {
  Q_OBJECT
 public:
  explicit THrprik(QWidget* parent = nullptr);
  ~THrprik() override;

  TRolGrid* Stringgrid;
  QToolButton* SortButton;
  QAction* MUlozitZmeny;  // action `QSave`
  QAction* Editace;
  QAction* Vzestupne;
  QAction* Sestupn;
  QAction* MZavrit;

  // The edit, lock and save cycle; the list screen fills its callbacks.
  TGridEditCycle Edit;

  std::string FTableId;
  int FFormKind = 0;
  bool FKeepSettings = false;
  TGridSettingsPlace FSettingsPlace;  // folder, company, user of "MainTab.ini"
  TGridFormSettings FSettings;

  bool FSortAllowed = true;
  bool FSortReady = true;
  bool FSortAscending = true;
  bool FSorted = false;
  int FSortColumn = 1;
  int FLastSortColumn = 1;
  std::vector<std::string> FSortItems;
  std::string FSortText = "A===";

  // Single-column sort by a data column (header click, "Vzestupně", "Sestupně").
  void Stringrid1Sort(int col, int row, bool ascending);
  // Sort by the sort items.
  void SortByKeys(int row, bool ascending);
  // Sort items from their stored form, and back.
  void NastavSortPol(const std::string& stored);
  [[nodiscard]] std::string PredejSortPol() const;
  // An accepted change in the grid: data changed, save item enabled.
  void NastavPriznakEdit(bool changed);

  void LoadSettings();
  void SaveSettings();

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  [[nodiscard]] std::vector<TSortColumnInfo> SortColumns(int row) const;
  void ApplyOrder(const std::vector<int>& order);
  void SyncActions();
  void HeaderPressed(Qt::MouseButton button, int x, int y);
};

// The list screens' window; adds no behaviour.
class TRolujForm : public THrprik {
 public:
  using THrprik::THrprik;
};

}  // namespace pel::tableview
