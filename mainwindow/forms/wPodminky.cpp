/*
 * Builds and runs the five-row dialog in which an item's conditions are edited. EditItemConditions
 * hands the caller's lines to the one dialog kept in the current application context, Start
 * spreads them over the rows, and exec() runs until done() lets the dialog go. After OK, done()
 * checks the rows and rebuilds List; after any other way of closing it empties List. The list then
 * moves back to the caller, so the form owns it only during the call. Reading, writing and
 * checking a stored line is left to LoadConditionLine, BuildConditionLines and
 * CheckConditionValue.
 */
#include "mainwindow/forms/wPodminky.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

#include "core/app/message_box.h"
#include "core/inform/window_metrics.h"
#include "mainwindow/engine/ItemConditions.h"
#include "base/app/AppContext.h"
#include "tableview/forms/TVybtab.h"

namespace pel::mainwindow {

namespace {

QString Q(const char* text) { return QString::fromUtf8(text); }

}  // namespace

TPodminkyForm::TPodminkyForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TPodminkyForm");
  setWindowTitle(Q("Zadání podmínek položky"));
  setToolTip(Q("Zadání podmínek pro položku"));
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  outer->addLayout(grid);
  // The third name has a small "a"; a search by objectName is case sensitive and must use the same
  // spelling.
  const char* join_names[] = {"CbAn1", "CbAn2", "Cban3", "CbAn4"};
  for (int r = 0; r < 5; ++r) {
    grid->addWidget(new QLabel(Q("Položka :"), this), r, 0);
    auto* cb = new QComboBox(this);
    cb->setObjectName(QStringLiteral("CB%1").arg(r + 1));
    cb->setMaxVisibleItems(32);
    auto* ed = new QLineEdit(this);
    ed->setObjectName(QStringLiteral("EdVal%1").arg(r + 1));
    grid->addWidget(cb, r, 1);
    grid->addWidget(ed, r, 2);
    CB[static_cast<std::size_t>(r)] = cb;
    EdVal[static_cast<std::size_t>(r)] = ed;
    cb->installEventFilter(this);
    ed->installEventFilter(this);
    if (r < 4) {
      auto* join = new QComboBox(this);
      join->setObjectName(QString::fromLatin1(join_names[r]));
      for (const char* j : kConditionJoins) join->addItem(Q(j));
      join->installEventFilter(this);
      grid->addWidget(join, r, 3);
      Joins[static_cast<std::size_t>(r)] = join;
    }
  }
  outer->addWidget(new QLabel(Q("Pozn.: - Aa....nerozlišuje velká a malá písmena"), this));
  outer->addWidget(new QLabel(Q("- datum se zadává ve formátu den.měsíc.rok"), this));
  auto* buttons = new QHBoxLayout;
  BtOK = new QPushButton(Q("OK"), this);
  BtOK->setObjectName("BtOK");
  BtVynuluj = new QPushButton(Q("Vynuluj podmínky"), this);
  BtVynuluj->setObjectName("BtVynuluj");
  buttons->addWidget(BtOK);
  buttons->addWidget(BtVynuluj);
  outer->addLayout(buttons);
  connect(BtOK, &QPushButton::clicked, this, [this] {
    // accept() leads straight to done(), which tells OK from other ways of closing by this flag,
    // so it has to be set first.
    OkPressed = true;
    accept();
  });
  connect(BtVynuluj, &QPushButton::clicked, this, [this] { ClearConditions(); });
}

// Only reads the lines. The caller puts them into List itself, since done() works on List and not
// on this argument.
void TPodminkyForm::Start(TConditionLines* lines, bool numeric) {
  Numeric = numeric;
  OkPressed = false;
  // The number operators stand at the end of the table, so a text item takes just its first part
  // (13 entries against 19) and a box index means the same operator in both cases.
  const int entries = numeric ? static_cast<int>(kConditionOperators.size()) : kTextAndDateOperators;
  for (int r = 0; r < 5; ++r) {
    QComboBox* cb = CB[static_cast<std::size_t>(r)];
    // The dialog is reused, so the entries of the previous call must go before new ones are added.
    cb->clear();
    for (int i = 0; i < entries; ++i) cb->addItem(Q(kConditionOperators[static_cast<std::size_t>(i)].text));
    cb->setCurrentIndex(0);
    EdVal[static_cast<std::size_t>(r)]->clear();
    if (r < 4) Joins[static_cast<std::size_t>(r)]->setCurrentIndex(0);
  }
  if (lines == nullptr) return;
  // Counted apart from i, so a line that cannot be read is skipped without leaving an empty row.
  // The test i + 1 < size() also holds for an empty list, where size() - 1 would wrap round.
  int row = 0;
  // The last line is the description.
  for (std::size_t i = 0; i + 1 < lines->size() && row < 5; ++i) {
    const auto loaded = LoadConditionLine((*lines)[i], entries);
    if (!loaded) continue;
    CB[static_cast<std::size_t>(row)]->setCurrentIndex(loaded->operator_index);
    JoinOf(row)->setCurrentIndex(loaded->join);
    EdVal[static_cast<std::size_t>(row)]->setText(QString::fromStdString(loaded->value));
    ++row;
  }
}

bool TPodminkyForm::CheckRow(int row) {
  const std::size_t r = static_cast<std::size_t>(row - 1);
  // The box index is not the stored code: index 7 is stored as code 13, as in "13031.12.2026",
  // which is code 13, join 0 and the date.
  const int code = ConditionCodeOfIndex(CB[r]->currentIndex());
  const std::string warning = CheckConditionValue(code, EdVal[r]->text().toStdString());
  if (warning.empty()) return true;
  EdVal[r]->setFocus();
  core::ShowInfoBox(warning, 'W');
  return false;
}

void TPodminkyForm::BuildConditionList() {
  std::vector<TConditionRow> rows;
  for (int r = 0; r < 5; ++r)
    rows.push_back({CB[static_cast<std::size_t>(r)]->currentIndex(), JoinOf(r)->currentIndex(),
                    EdVal[static_cast<std::size_t>(r)]->text().toStdString()});
  TConditionLines lines = BuildConditionLines(rows);
  // Null stands for "OK without a condition"; an empty list stands for "closed without OK". The
  // two must stay apart for the caller.
  if (lines.empty()) {
    List.reset();
    return;
  }
  if (!List) List = std::make_unique<TConditionLines>();
  *List = std::move(lines);
}

// Changes the boxes only. The stored conditions go when OK follows and BuildConditionList finds
// nothing to keep.
void TPodminkyForm::ClearConditions() {
  for (int r = 0; r < 5; ++r) {
    EdVal[static_cast<std::size_t>(r)]->clear();
    CB[static_cast<std::size_t>(r)]->setCurrentIndex(0);
  }
}

void TPodminkyForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
  CB[0]->setFocus();
}

void TPodminkyForm::done(int result) {
  if (OkPressed) {
    for (int r = 1; r <= 5; ++r) {
      if (CheckRow(r)) continue;
      // Taken back because the dialog stays open: a later Escape would otherwise count as OK.
      OkPressed = false;
      return;  // stays open on the offending value
    }
    BuildConditionList();
    QDialog::done(QDialog::Accepted);
    return;
  }
  // Emptied but not freed, so a caller who gave a list gets one back and a caller who gave none
  // gets null.
  if (List) List->clear();
  QDialog::done(result == QDialog::Accepted ? QDialog::Rejected : result);
}

bool TPodminkyForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QWidget*>(watched)) {
      // Enter walks through the fields and is consumed here, so it cannot reach a default button
      // of the dialog.
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

TPodminkyForm* ItemConditionsDialog() {
  // One dialog per company, kept for its later questions.
  struct TSlot {
    TPodminkyForm* dialog = nullptr;
    TSlot() = default;
    // Two slots with the same pointer would delete the dialog twice.
    TSlot(const TSlot&) = delete;
    TSlot& operator=(const TSlot&) = delete;
    // A window outliving the application (the program's own context at
    // the process's end) is left to the end of the process.
    ~TSlot() {
      if (QCoreApplication::instance() != nullptr) delete dialog;
    }
  };
  TSlot& slot = pel::base::CurrentAppContext().LayerState<TSlot>();
  // Made without a parent, so the slot is its only owner.
  if (slot.dialog == nullptr) slot.dialog = new TPodminkyForm();
  return slot.dialog;
}

std::unique_ptr<TConditionLines> EditItemConditions(std::unique_ptr<TConditionLines> lines, bool numeric, QWidget*) {
  TPodminkyForm* d = ItemConditionsDialog();
  d->List = std::move(lines);
  // Start reads the lines through a plain pointer, so List must already hold them and keep them.
  d->Start(d->List.get(), numeric);
  d->exec();
  return std::move(d->List);
}

std::function<std::optional<std::vector<std::string>>(const std::vector<std::string>& lines, bool numeric)>
ItemConditionsDialogEditor() {
  return [](const std::vector<std::string>& lines, bool numeric) -> std::optional<std::vector<std::string>> {
    // The form keeps no list for an item without conditions.
    auto edited = EditItemConditions(lines.empty() ? nullptr : std::make_unique<TConditionLines>(lines), numeric,
                                     nullptr);
    // nullopt means no conditions remain; an empty vector means the dialog was closed, and the
    // view choice form then keeps its old condition.
    if (!edited) return std::nullopt;
    return std::move(*edited);
  };
}

}  // namespace pel::mainwindow
