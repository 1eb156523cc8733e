#pragma once
// The sort-order dialog `TSortDlg`: the user reorders a table's sort keys
// and picks ascending or descending order for each.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pel::tableview {

class TSortDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TSortDlg(QWidget* parent = nullptr);

  // Column 0 the order number, 1 the sort column's title, 2 "Vzestupně" or
  // "Sestupně".
  QTableWidget* SortGrid;
  QComboBox* ComboBox1;
  QLabel* LbSelected;
  QPushButton* BtNahoru;
  QPushButton* BtDolu;
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // Writes " 0", " 1", ... into column 0.
  void SetCiselnik();
  void MoveCurrentRow(bool up);

 private:
  void CellSelected(int row, int col);
  void ComboDone();
  int combo_row_ = -1;
};

}  // namespace pel::tableview
