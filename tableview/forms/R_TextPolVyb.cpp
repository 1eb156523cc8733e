#include "tableview/forms/R_TextPolVyb.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "tableview/engine/ComputedItemCheck.h"

namespace pel::tableview {

namespace {

QTableWidgetItem* FixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

TFTextPolVyb::TFTextPolVyb(QWidget* parent) : QDialog(parent) {
  setObjectName("FTextPolVyb");
  setWindowTitle(QString::fromUtf8("Přidání skládané textové položky"));
  auto* root = new QVBoxLayout(this);
  auto* choose = new QLabel(QString::fromUtf8("Vyberte položky :"), this);
  choose->setObjectName("LbVyberte");
  root->addWidget(choose);
  PolGrid = new QTableWidget(this);
  PolGrid->setObjectName("PolGrid");
  PolGrid->setColumnCount(2);
  PolGrid->setHorizontalHeaderLabels({"", QString::fromUtf8("Položka")});
  PolGrid->verticalHeader()->hide();
  PolGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PolGrid->setColumnWidth(0, 40);
  PolGrid->setColumnWidth(1, 200);
  root->addWidget(PolGrid, 1);
  auto* note = new QLabel(QString::fromUtf8("Pozn. : textová proměná se zadává do závorek ...např: (A)"), this);
  note->setObjectName("LbPozn");
  root->addWidget(note);
  auto* edit = new QHBoxLayout;
  EdVzorec = new QLineEdit(this);
  EdVzorec->setObjectName("EdVzorec");
  BtCE = new QPushButton("CE", this);
  BtCE->setObjectName("BtCE");
  BtCE->setAutoDefault(false);
  edit->addWidget(EdVzorec, 1);
  edit->addWidget(BtCE);
  root->addLayout(edit);
  auto* bottom = new QHBoxLayout;
  ButtonSave = new QPushButton(QString::fromUtf8("Přidat"), this);
  ButtonSave->setObjectName("ButtonSave");
  ButtonCancel = new QPushButton(QString::fromUtf8("Zrušit"), this);
  ButtonCancel->setObjectName("ButtonCancel");
  ButtonCancel->setAutoDefault(false);
  bottom->addStretch();
  bottom->addWidget(ButtonSave);
  bottom->addWidget(ButtonCancel);
  root->addLayout(bottom);

  connect(BtCE, &QPushButton::clicked, this, [this] { EdVzorec->clear(); });
  connect(PolGrid, &QTableWidget::cellClicked, this, [this](int r, int c) {
    if (c != 0 || !PolGrid->item(r, 0)) return;
    EdVzorec->setText(EdVzorec->text() + PolGrid->item(r, 0)->text().trimmed());
    EdVzorec->setCursorPosition(static_cast<int>(EdVzorec->text().size()));
  });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { (void)AcceptText(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFTextPolVyb::PrenastavPolozky() {
  PolGrid->setRowCount(static_cast<int>(Items.size()));
  for (std::size_t k = 0; k < Items.size(); ++k) {
    Items[k].mark = 0;
    const int row = static_cast<int>(k);
    PolGrid->setItem(row, 0, FixedItem(QString::fromStdString("(" + VariableNameOfIndex(row) + ")")));
    PolGrid->setItem(row, 1,
                     FixedItem(Items[k].column ? QString::fromStdString(Items[k].column->DefaultExpName) : QString()));
  }
}

bool TFTextPolVyb::AcceptText() {
  template_ = core::TrimSpaces(EdVzorec->text().toStdString());
  std::vector<int> marks;
  marks.reserve(Items.size());
  for (const TViewVariable& v : Items) marks.push_back(v.mark);
  if (const auto refused = AcceptComposedText(template_, marks)) {
    core::ShowInfoBox(refused->text, refused->kind);
    return false;
  }
  std::vector<TViewVariable> kept;
  for (std::size_t k = 0; k < Items.size(); ++k) {
    if (marks[k] == 0) continue;
    kept.push_back(Items[k]);
    kept.back().mark = marks[k];
  }
  Items = std::move(kept);
  accept();
  return true;
}

void TFTextPolVyb::reject() {
  Items.clear();
  QDialog::reject();
}

}  // namespace pel::tableview
