/*
 * Runs a dialog that composes a computed column, either from plus and minus signs ticked beside
 * variables or from a typed formula. Items has to be filled before PrenastavPolozky draws it; from
 * then on grid row k stands for Items[k], whose mark is the truth the sign boxes are redrawn from.
 * The check box tells which of the two ways counts. Acceptance reduces Items to the variables used
 * and stores the formula, while cancelling empties both.
 */
#include "tableview/forms/R_SouctPolVyb.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/app/message_box.h"
#include "base/app/AppContext.h"
#include "tableview/engine/ComputedItemCheck.h"
#include "tableview/forms/WLForm.h"

namespace pel::tableview {

namespace {

constexpr const char* kHelp =
    "Maximální rozsah proměných je A..Z\r\nPoužitelné operátory jsou :\r\n+  -  *  /  (  )\r\nAbs (absolutní "
    "hodnota)\r\nSqr, Sqrt (druhá mocnina a odmocnina)\r\nTrunc (ořezání desetiné části)\r\nFrac (zachování desetiné "
    "části a ořezání celých)\r\nRound (zaokrouhlení) \r\nPř.: ABS((A+B*F/23)-100)";

QString Box(bool set) { return set ? QString::fromUtf8("☒") : QString::fromUtf8("☐"); }

// The grid takes ownership of the item and deletes the one it replaces, so ShowSigns can set new
// items each time.
QTableWidgetItem* FixedItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

// An opener registered on the current context runs the dialog in place of exec. The answer is then
// what accept or reject stored, so the opener has to end the dialog through one of them.
int RunChoiceDialog(QDialog& dialog) {
  if (const auto* openers = base::CurrentAppContext().FindLayerOpeners<TGridFormOpeners>();
      openers && openers->run_choice_dialog) {
    openers->run_choice_dialog(dialog);
    return dialog.result();
  }
  return dialog.exec();
}

TFSouctPolVyb::TFSouctPolVyb(QWidget* parent) : QDialog(parent) {
  setObjectName("FSouctPolVyb");
  setWindowTitle(QString::fromUtf8("Přidání vypočítávané položky"));
  auto* root = new QHBoxLayout(this);

  auto* left = new QVBoxLayout;
  root->addLayout(left, 1);
  PolGrid = new QTableWidget(this);
  PolGrid->setObjectName("PolGrid");
  PolGrid->setColumnCount(4);
  PolGrid->setHorizontalHeaderLabels({"", "+", "-", QString::fromUtf8("Položka")});
  PolGrid->verticalHeader()->hide();
  PolGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  PolGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  PolGrid->setColumnWidth(0, 20);
  PolGrid->setColumnWidth(1, 25);
  PolGrid->setColumnWidth(2, 25);
  PolGrid->setColumnWidth(3, 200);
  // Lets eventFilter see the keys before the table handles them.
  PolGrid->installEventFilter(this);
  left->addWidget(PolGrid, 1);

  auto* right = new QVBoxLayout;
  root->addLayout(right, 1);
  ChBVzorec = new QCheckBox(QString::fromUtf8("přes vzorec"), this);
  ChBVzorec->setObjectName("ChBVzorec");
  right->addWidget(ChBVzorec);
  EdVzorec = new QLineEdit(this);
  EdVzorec->setObjectName("EdVzorec");
  right->addWidget(EdVzorec);
  auto* ops = new QGridLayout;
  right->addLayout(ops);
  const struct {
    const char* name;
    const char* caption;
  } buttons[] = {{"BtPlus", "+"},   {"BtMinus", "-"}, {"BtKrat", "*"},     {"BtDeleno", "/"},
                 {"BtLZav", "("},   {"BtPZav", ")"},  {"BtAbs", "Abs"},    {"BtSqr", "Sqr"},
                 {"BtSqrt", "Sqrt"}, {"BtTrunc", "Trunc"}, {"BtRound", "Round"}, {"BtFrac", "Frac"}};
  int n = 0;
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
    button->setObjectName(b.name);
    button->setAutoDefault(false);
    // Six buttons to a row: "Sqrt" is number 8 and lands in row 1, column 2. The twelve fill rows
    // 0 and 1, and CE and the test button sit in row 2, so a thirteenth would collide with CE.
    ops->addWidget(button, n / 6, n % 6);
    ++n;
    OperatorButtons.push_back(button);
    connect(button, &QPushButton::clicked, this, [this, button] { Append(button->text()); });
  }
  BtCE = new QPushButton("CE", this);
  BtCE->setObjectName("BtCE");
  BtCE->setAutoDefault(false);
  ops->addWidget(BtCE, 2, 0);
  BtTest = new QPushButton("Test vzorce", this);
  BtTest->setObjectName("BtTest");
  BtTest->setAutoDefault(false);
  ops->addWidget(BtTest, 2, 1, 1, 2);
  LbNapoveda = new QLabel(QString::fromUtf8(kHelp).replace("\r\n", "\n"), this);
  LbNapoveda->setObjectName("LbNapoveda");
  right->addWidget(LbNapoveda);
  right->addStretch();
  auto* bottom = new QHBoxLayout;
  ButtonSave = new QPushButton(QString::fromUtf8("Přidat"), this);
  ButtonSave->setObjectName("ButtonSave");
  ButtonCancel = new QPushButton(QString::fromUtf8("Zrušit"), this);
  ButtonCancel->setObjectName("ButtonCancel");
  ButtonCancel->setAutoDefault(false);
  bottom->addStretch();
  bottom->addWidget(ButtonSave);
  bottom->addWidget(ButtonCancel);
  right->addLayout(bottom);

  connect(BtCE, &QPushButton::clicked, this, [this] { EdVzorec->clear(); });
  connect(BtTest, &QPushButton::clicked, this, [this] { (void)CheckFormula(true); });
  // textEdited is emitted for typing only, not for setText or clear, so the operator buttons and
  // CE leave the check box as it is.
  connect(EdVzorec, &QLineEdit::textEdited, this, [this] { ChBVzorec->setChecked(true); });
  connect(PolGrid, &QTableWidget::cellClicked, this, [this](int r, int c) { CellClicked(r, c); });
  connect(ButtonSave, &QPushButton::clicked, this, [this] { (void)AcceptSelection(); });
  connect(ButtonCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void TFSouctPolVyb::PrenastavPolozky() {
  PolGrid->setRowCount(static_cast<int>(Items.size()));
  for (std::size_t k = 0; k < Items.size(); ++k) {
    TViewVariable& v = Items[k];
    // Drawing the list anew also drops signs set earlier.
    v.mark = 0;
    const int row = static_cast<int>(k);
    PolGrid->setItem(row, 0, FixedItem(QString::fromStdString(VariableNameOfIndex(row))));
    PolGrid->setItem(row, 3, FixedItem(v.column ? QString::fromStdString(v.column->DefaultExpName) : QString()));
    ShowSigns(row);
  }
}

// The mark equals the number of the ticked grid column, 1 for plus and 2 for minus, and 0 ticks
// neither. One number per row means both boxes can never be ticked together.
void TFSouctPolVyb::ShowSigns(int row) {
  const int mark = Items[static_cast<std::size_t>(row)].mark;
  PolGrid->setItem(row, 1, FixedItem(Box(mark == 1)));
  PolGrid->setItem(row, 2, FixedItem(Box(mark == 2)));
}

void TFSouctPolVyb::Append(const QString& text) {
  EdVzorec->setText(EdVzorec->text() + text);
  EdVzorec->setCursorPosition(static_cast<int>(EdVzorec->text().size()));
}

void TFSouctPolVyb::ToggleSign(int row, int column) {
  // Callers may pass any cell: the name columns 0 and 3, or a row of -1 when nothing is current,
  // change nothing.
  if (row < 0 || row >= static_cast<int>(Items.size()) || (column != 1 && column != 2)) return;
  int& mark = Items[static_cast<std::size_t>(row)].mark;
  mark = ToggledSign(mark, column);
  ShowSigns(row);
}

void TFSouctPolVyb::CellClicked(int row, int column) {
  if (column == 0) {
    // A click on the variable's letter adds it to the formula, but only while the formula way is
    // chosen; otherwise it has no effect.
    if (ChBVzorec->isChecked()) Append(PolGrid->item(row, 0)->text().trimmed());
    return;
  }
  // A click in any column but the first switches to the sign way, even on the item name, where no
  // sign changes. The formula text stays in its field.
  ChBVzorec->setChecked(false);
  ToggleSign(row, column);
}

bool TFSouctPolVyb::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PolGrid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int column = PolGrid->currentColumn();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && (column == 1 || column == 2)) {
      ToggleSign(PolGrid->currentRow(), column);
      // Consuming the key keeps Enter from travelling on to the dialog, where it would press the
      // default button.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TFSouctPolVyb::CheckFormula(bool report_ok) {
  const auto refused = CheckFormulaText(EdVzorec->text().toStdString());
  if (refused) {
    // A refusal may come without a text; then nothing is shown and only the result tells of it.
    if (!refused->text.empty()) core::ShowInfoBox(refused->text, refused->kind);
    return false;
  }
  if (report_ok) core::ShowInfoBox(std::string(kFormulaOk), 'I');
  return true;
}

bool TFSouctPolVyb::AcceptSelection() {
  // The check works on a copy because it may rewrite the marks; Items is changed only once the
  // outcome is known.
  std::vector<int> marks;
  marks.reserve(Items.size());
  for (const TViewVariable& v : Items) marks.push_back(v.mark);
  const TComputedAccept a = AcceptComputedChoice(ChBVzorec->isChecked(), EdVzorec->text().toStdString(), marks);
  // Stored on refusal too, so the formula is meaningful only after the dialog was accepted.
  formula_ = a.formula;
  if (!a.ok) {
    // A refused formula keeps the signs the user ticked; a refused variable
    // has cleared them.
    for (std::size_t k = 0; k < Items.size(); ++k) {
      Items[k].mark = marks[k];
      ShowSigns(static_cast<int>(k));
    }
    if (a.message) core::ShowInfoBox(a.message->text, a.message->kind);
    return false;
  }
  std::vector<TViewVariable> kept;
  for (std::size_t k = 0; k < Items.size(); ++k) {
    // The marks returned by the check decide, not those in Items. With marks 1, 0, 2 the first and
    // third variables are kept, carrying 1 and 2.
    if (marks[k] == 0) continue;
    kept.push_back(Items[k]);
    kept.back().mark = marks[k];
  }
  Items = std::move(kept);
  accept();
  return true;
}

// Escape and closing the window arrive here as well, so after any of them there is no variable and
// no formula left to add.
void TFSouctPolVyb::reject() {
  Items.clear();
  formula_.clear();
  QDialog::reject();
}

}  // namespace pel::tableview
