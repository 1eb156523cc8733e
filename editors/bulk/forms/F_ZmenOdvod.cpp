/*
 * Lets the clerk lower or raise the levy amounts for the banks, working directly on the caller's
 * rows. The constructor lays out one line of controls per row, in the health or the other group,
 * and controls_ keeps them under the same index as rows_. A new direction passes through
 * DirectionChanged, which sets the limits of the amount box; a new amount passes through
 * ChangeEdited, which stores it and enables OK. The event filter watches the amount boxes, and
 * OkClicked decides whether the dialog may close.
 */
#include "editors/bulk/forms/F_ZmenOdvod.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <string>

#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::editors::bulk {
namespace {

const QColor kMoneyGreen(192, 220, 192);
const QColor kInfoBackground(255, 255, 225);

// Base colours the text field of an edit or spin box, Button the face of a combo box; setting both
// lets one helper serve each kind of control used here.
void Colour(QWidget* w, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, c);
  p.setColor(QPalette::Button, c);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// "Z1".."Z7" for the health insurers, "O1".."O5" for the other levies.
QString RowTag(const TLevyRow& row, int index_in_group) {
  return (row.health ? QStringLiteral("Z") : QStringLiteral("O")) + QString::number(index_in_group);
}

// Clamps before the cast, as a spin box takes int: -5 becomes 0, and 3000000000 becomes
// 2147483647.
int ToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

TF_ZmenaOdvodu::TF_ZmenaOdvodu(std::vector<TLevyRow>& rows, QWidget* parent) : QDialog(parent), rows_(rows) {
  setObjectName(QStringLiteral("TF_ZmenaOdvodu"));
  setWindowTitle(QStringLiteral("Změňte..."));
  auto* outer = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Změna odvodů pro banky"), this);
  heading->setObjectName(QStringLiteral("L_Nadpis"));
  outer->addWidget(heading);
  auto* health = new QGroupBox(QStringLiteral("Zdravotní pojišťovny"), this);
  auto* other = new QGroupBox(QStringLiteral(" Vybrané ostatní odvody "), this);
  auto* health_grid = new QGridLayout(health);
  auto* other_grid = new QGridLayout(other);
  outer->addWidget(health);
  outer->addWidget(other);

  // Sized once, before the handlers are connected. They use index i for both vectors, so the
  // caller's rows must not grow, shrink or be reordered while the dialog is open.
  controls_.resize(rows_.size());
  int health_index = 0;
  int other_index = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    TLevyRow& row = rows_[i];
    // Each row starts without a change, whatever the caller's vector held from an earlier run.
    row.direction = TLevyDirection::Keep;
    row.change = 0;
    QGroupBox* group = row.health ? health : other;
    QGridLayout* grid = row.health ? health_grid : other_grid;
    const int line = row.health ? health_index++ : other_index++;
    const QString tag = RowTag(row, line + 1);

    auto* name = new QLineEdit(QString::fromStdString(row.name), group);
    name->setObjectName(QStringLiteral("e_Nazev_") + tag);
    name->setReadOnly(true);
    name->setFocusPolicy(Qt::NoFocus);
    auto* old_amount = new QSpinBox(group);
    old_amount->setObjectName(QStringLiteral("se_Puvodni_") + tag);
    // The default range of a spin box is 0 to 99 and would cut larger amounts.
    old_amount->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    old_amount->setValue(row.record ? static_cast<int>(row.old_amount) : 0);
    old_amount->setReadOnly(true);
    old_amount->setButtonSymbols(QAbstractSpinBox::NoButtons);
    old_amount->setFocusPolicy(Qt::NoFocus);
    old_amount->setToolTip(QStringLiteral("Původní hodnota odvodu"));
    auto* direction = new QComboBox(group);
    direction->setObjectName(QStringLiteral("cbx_Smer_") + tag);
    // The order of the texts must follow the values of TLevyDirection, because the index of the
    // combo box is cast to it and back.
    direction->addItems({QStringLiteral("snížit o"), QStringLiteral("neměnit"), QStringLiteral("zvýšit o")});
    direction->setCurrentIndex(static_cast<int>(TLevyDirection::Keep));
    direction->setToolTip(QStringLiteral("Volba snížení nebo \nnavýšení odvodu"));
    auto* change = new QSpinBox(group);
    change->setObjectName(QStringLiteral("se_Zmena_") + tag);
    // An empty range holds the amount at 0 until a direction is chosen.
    change->setRange(0, 0);
    change->setReadOnly(true);
    change->setButtonSymbols(QAbstractSpinBox::NoButtons);
    change->setFocusPolicy(Qt::NoFocus);
    change->setToolTip(QStringLiteral("Hodnota, o kterou se sníží nebo \nnavýší původní hodnota odvodu"));
    // Mouse presses on the number land on the line edit inside the spin box, so the filter is
    // installed on both.
    change->installEventFilter(this);
    if (QLineEdit* inner = change->findChild<QLineEdit*>()) inner->installEventFilter(this);
    controls_[i] = {direction, change};

    if (!row.record) {
      for (QWidget* w : {static_cast<QWidget*>(old_amount), static_cast<QWidget*>(direction),
                         static_cast<QWidget*>(change)})
        Colour(w, kMoneyGreen);
      // A row without a record cannot leave Keep, so its amount box stays read-only as well.
      direction->setEnabled(false);
      direction->setFocusPolicy(Qt::NoFocus);
    } else {
      Colour(change, kInfoBackground);
    }
    grid->addWidget(name, line, 0);
    grid->addWidget(old_amount, line, 1);
    grid->addWidget(direction, line, 2);
    grid->addWidget(change, line, 3);
    // Connected after the starting values are set; otherwise building the form would already count
    // as an edit.
    connect(direction, &QComboBox::currentIndexChanged, this, [this, i](int) { DirectionChanged(i); });
    connect(change, &QSpinBox::valueChanged, this, [this, i](int v) { ChangeEdited(i, v); });
  }

  auto* buttons = new QHBoxLayout();
  outer->addLayout(buttons);
  ok_ = new QPushButton(QStringLiteral("OK, uložit"), this);
  ok_->setObjectName(QStringLiteral("b_OK"));
  // With this off for both buttons the dialog has no default button, so Enter in an amount box
  // does not close it.
  ok_->setAutoDefault(false);
  ok_->setEnabled(false);
  auto* cancel = new QPushButton(QStringLiteral("Storno"), this);
  cancel->setObjectName(QStringLiteral("b_Storno"));
  cancel->setAutoDefault(false);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);
  connect(ok_, &QPushButton::clicked, this, [this] { OkClicked(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  modified_ = false;
}

// The row gets its new direction first, because the maximum taken below is worked out from the
// row. Going back to Keep makes the box read-only with the range 0 to 0.
void TF_ZmenaOdvodu::DirectionChanged(std::size_t i) {
  TLevyRow& row = rows_[i];
  QSpinBox* change = controls_[i].change;
  SetLevyDirection(row, static_cast<TLevyDirection>(controls_[i].direction->currentIndex()));
  const bool keep = row.direction == TLevyDirection::Keep;
  change->setReadOnly(keep);
  change->setFocusPolicy(keep ? Qt::NoFocus : Qt::StrongFocus);
  change->setButtonSymbols(keep ? QAbstractSpinBox::NoButtons : QAbstractSpinBox::UpDownArrows);
  Colour(change, keep ? kInfoBackground : QColor(Qt::white));
  // A lowering never takes more than the old amount.
  change->setRange(0, ToInt(keep ? 0 : LevyChangeMaximum(row)));
  // Comes after setRange, since a value above the previous maximum would be cut. If either call
  // alters the shown number, valueChanged fires and ChangeEdited runs before the call returns.
  change->setValue(ToInt(row.change));
}

// Also runs when DirectionChanged alters the number, so modified_ means that something was
// touched, not that a change is left.
void TF_ZmenaOdvodu::ChangeEdited(std::size_t i, int value) {
  SetLevyChange(rows_[i], value);
  modified_ = true;
  ok_->setEnabled(true);
}

bool TF_ZmenaOdvodu::eventFilter(QObject* watched, QEvent* event) {
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    QSpinBox* change = controls_[i].change;
    if (watched != change && watched != change->findChild<QLineEdit*>()) continue;
    // Explains why the box does not react and swallows the press. Rows without a record get no
    // message.
    if (event->type() == QEvent::MouseButtonPress && rows_[i].record &&
        rows_[i].direction == TLevyDirection::Keep) {
      (void)core::InformOk("Info", "Hodnotu nelze editovat, dokud nezměníte hodnotu v poli: Snížit/Zvýšit");
      return true;
    }
    // A direction left with the amount 0 changes nothing, so it is set back to Keep when the box
    // loses focus. The event still goes on to the control.
    if (event->type() == QEvent::FocusOut && watched == change && change->value() == 0 &&
        controls_[i].direction->currentIndex() != static_cast<int>(TLevyDirection::Keep))
      controls_[i].direction->setCurrentIndex(static_cast<int>(TLevyDirection::Keep));
    break;
  }
  return QDialog::eventFilter(watched, event);
}

// An amount set to 300 and then back to 0 leaves modified_ true with no change in the rows. The
// clerk is then asked whether to go on editing, and No cancels the dialog. With a real change, No
// to the save question returns to the form.
void TF_ZmenaOdvodu::OkClicked() {
  if (!modified_) {
    accept();
    return;
  }
  if (AnyLevyChange(rows_)) {
    if (platform::ask_yes_no("Uložit změny?", "Chcete skutečně uložit provedené změny?", true)) accept();
    return;
  }
  if (!platform::ask_yes_no("Pokračovat v editaci?", "Není zadána žádná změna, chcete pokračovat v editaci?", true))
    reject();
}

// The rows are altered while the clerk edits, also when the dialog is cancelled; the result alone
// tells whether the changes were confirmed.
bool AskLevyChanges(std::vector<TLevyRow>& rows) {
  TF_ZmenaOdvodu dialog(rows);
  core::RaiseNotesWindow(&dialog);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace pel::editors::bulk
