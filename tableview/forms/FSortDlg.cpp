#include "tableview/forms/FSortDlg.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pel::tableview {

TSortDlg::TSortDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("TSortDlg");
  setWindowTitle("Dialog");
  auto* title = new QLabel(QString::fromUtf8("Pořadí třídění tabulky :"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  SortGrid = new QTableWidget(0, 3, this);
  SortGrid->setObjectName("SortGrid");
  SortGrid->horizontalHeader()->hide();
  SortGrid->verticalHeader()->hide();
  SortGrid->verticalHeader()->setDefaultSectionSize(24);
  SortGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  SortGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  SortGrid->setColumnWidth(0, 15);
  SortGrid->setColumnWidth(1, 80);
  SortGrid->setColumnWidth(2, 90);
  ComboBox1 = new QComboBox(SortGrid->viewport());
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->addItems({QString::fromUtf8("Vzestupně"), QString::fromUtf8("Sestupně")});
  ComboBox1->hide();
  LbSelected = new QLabel(this);
  LbSelected->setObjectName("LbSelected");
  LbSelected->setFont(bold);
  BtNahoru = new QPushButton(QString::fromUtf8("Nahorů"), this);
  BtNahoru->setObjectName("BtNahoru");
  BtDolu = new QPushButton(QString::fromUtf8("Dolů     "), this);
  BtDolu->setObjectName("BtDolu");
  OKBtn = new QPushButton("Nastav", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QString::fromUtf8("Zrušit"), this);
  CancelBtn->setObjectName("CancelBtn");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(SortGrid);
  auto* moves = new QHBoxLayout;
  moves->addWidget(new QLabel("Posun :", this));
  moves->addWidget(BtNahoru);
  moves->addWidget(BtDolu);
  layout->addLayout(moves);
  auto* item = new QHBoxLayout;
  item->addWidget(new QLabel(QString::fromUtf8("Položka :"), this));
  item->addWidget(LbSelected);
  layout->addLayout(item);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtNahoru, &QPushButton::clicked, this, [this] { MoveCurrentRow(true); });
  connect(BtDolu, &QPushButton::clicked, this, [this] { MoveCurrentRow(false); });
  connect(SortGrid, &QTableWidget::cellClicked, this, &TSortDlg::CellSelected);
  connect(SortGrid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
    const QTableWidgetItem* it = row >= 0 ? SortGrid->item(row, 1) : nullptr;
    LbSelected->setText(it ? it->text() : QString());
  });
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboDone(); });
}

void TSortDlg::SetCiselnik() {
  for (int r = 0; r < SortGrid->rowCount(); ++r)
    SortGrid->setItem(r, 0, new QTableWidgetItem(" " + QString::number(r)));
}

void TSortDlg::MoveCurrentRow(bool up) {
  ComboDone();
  const int row = SortGrid->currentRow();
  const int to = up ? row - 1 : row + 1;
  if (row < 0 || to < 0 || to >= SortGrid->rowCount()) return;
  for (int c = 1; c < 3; ++c) {
    QTableWidgetItem* a = SortGrid->takeItem(row, c);
    QTableWidgetItem* b = SortGrid->takeItem(to, c);
    SortGrid->setItem(row, c, b);
    SortGrid->setItem(to, c, a);
  }
  SortGrid->setCurrentCell(to, SortGrid->currentColumn() < 0 ? 1 : SortGrid->currentColumn());
  SetCiselnik();
}

void TSortDlg::CellSelected(int row, int col) {
  if (col != 2) {
    ComboDone();
    return;
  }
  // The box keeps the item it showed last.
  const QRect r = SortGrid->visualItemRect(SortGrid->item(row, 2));
  ComboBox1->setGeometry(r.left() + 1, r.top() + 1, r.width() + 1, r.height() + 1);
  combo_row_ = row;
  ComboBox1->show();
  ComboBox1->setFocus();
}

void TSortDlg::ComboDone() {
  if (combo_row_ < 0) return;
  SortGrid->setItem(combo_row_, 2, new QTableWidgetItem(ComboBox1->currentText()));
  combo_row_ = -1;
  ComboBox1->hide();
  SortGrid->setFocus();
}

}  // namespace pel::tableview
