/*
 * Builds the two-list body shared by the column-choice frames and, on top of it, the wage-item
 * frame with its period boxes. A click on a group calls the derived ListGroup, keeps the result in
 * entries_ and shows one line per entry, so a row number is also an index into entries_. The
 * current line decides which add buttons are open, and a press on one goes through eventFilter to
 * the derived AddLine, which calls the handler in the settings object. Derived constructors add
 * their groups after the base has made the lists, and then call Recolour.
 */
#include "mainwindow/frames/FrameEdVybMzdUd.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <filesystem>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "mainwindow/frames/FrameHandlers.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/DFDFiles.h"

namespace pel::mainwindow {

namespace {
// Recolour searches the finished lines for this text, so it has to match the mark in the line text
// exactly.
constexpr const char* kEditMark = "*Editační*";
// 14811135 is 0xE1FFFF with red in the lowest byte, which gives red FF, green FF and blue E1.
const QColor kListColour(0xFF, 0xFF, 0xE1);  // the Windows value 14811135 (BGR)

QString U(const char* s) { return QString::fromUtf8(s); }
}  // namespace

bool EditAllSwitchPresent(const std::string& program_folder) {
  // With the error code passed in, a lookup that fails counts as an absent file instead of
  // throwing.
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(program_folder) / "ED.ON", ec);
}

TFuncNastavEdMzd::TFuncNastavEdMzd(THook* hook_field) {
  // The lambda stays bound to this address, so the hook must not be called after the object is
  // destroyed.
  if (hook_field) *hook_field = [this](QObject* sender, int code) { DefaultActionHook(sender, code); };
}

void TFuncNastavEdMzd::DefaultActionHook(QObject* sender, int) {
  if (DefaultAction) DefaultAction(sender);
}

// ---- the common body

TColumnChoiceFrame::TColumnChoiceFrame(QWidget* owner, bool has_settings, int help_context)
    : QFrame(owner), has_settings_(has_settings) {
  auto* grid = new QGridLayout(this);
  LbSkupina = new QLabel(U("Skupina položek  :"), this);
  LbVybPol = new QListWidget(this);
  LbVybPol->setObjectName(QStringLiteral("LbVybPol"));
  LbVybirane = new QLabel(U("Vybírané položky :"), this);
  LbPol = new QListWidget(this);
  LbPol->setObjectName(QStringLiteral("LbPol"));
  QFont mono(QStringLiteral("Courier New"));
  mono.setStyleHint(QFont::Monospace);
  LbPol->setFont(mono);
  for (QListWidget* l : {LbVybPol, LbPol}) {
    QPalette p = l->palette();
    p.setColor(QPalette::Base, kListColour);
    l->setPalette(p);
    l->setProperty("helpContext", help_context);
  }
  BtPridEdit = new QPushButton(U("Přidej editovanou  položku"), this);
  BtPridEdit->setObjectName(QStringLiteral("BtPridEdit"));
  BtPridEdit->setEnabled(false);
  BtPridNoEdit = new QPushButton(U("Přidej položku"), this);
  BtPridNoEdit->setObjectName(QStringLiteral("BtPridNoEdit"));
  BtPridNoEdit->setEnabled(false);
  BtOdeberPOl = new QPushButton(U("Odeber položku"), this);
  BtOdeberPOl->setObjectName(QStringLiteral("BtOdeberPOl"));
  EdFText = new QLineEdit(this);
  EdFText->setObjectName(QStringLiteral("EdFText"));
  Button1 = new QPushButton(U("Hledej"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  StatBar = new QStatusBar(this);
  StatBar->setObjectName(QStringLiteral("StatBar"));
  StatBar->setSizeGripEnabled(false);
  PanelPosition = new QLabel(StatBar);
  PanelPosition->setFixedWidth(70);
  PanelText = new QLabel(U("tip :  pro rychlejší nahrazování použíjte  editace - nahrad text"), StatBar);
  StatBar->addWidget(PanelPosition);
  StatBar->addWidget(PanelText, 1);

  grid->addWidget(LbSkupina, 0, 0);
  grid->addWidget(LbVybirane, 0, 1);
  // Both lists span rows 1 to 4 beside the buttons. Column 2 stays empty here, and the wage frame
  // puts its period boxes there.
  grid->addWidget(LbVybPol, 1, 0, 4, 1);
  grid->addWidget(LbPol, 1, 1, 4, 1);
  grid->addWidget(BtPridEdit, 1, 3);
  grid->addWidget(BtPridNoEdit, 2, 3);
  grid->addWidget(BtOdeberPOl, 3, 3);
  grid->addWidget(EdFText, 5, 1);
  grid->addWidget(Button1, 5, 3);
  grid->addWidget(StatBar, 6, 0, 1, 4);

  // The three buttons act on a mouse press over them, never on a key.
  for (QPushButton* b : {BtPridEdit, BtPridNoEdit, BtOdeberPOl}) b->installEventFilter(this);
  connect(LbVybPol, &QListWidget::itemClicked, this, [this] { FillItemList(); });
  connect(LbVybPol, &QListWidget::itemDoubleClicked, this, [this] { FillItemList(); });
  connect(LbPol, &QListWidget::itemClicked, this, [this] { SelectionChanged(); });
  // A double click adds the line read-only. It does not pass through the button, so AddLine has to
  // test for itself whether the button is enabled.
  connect(LbPol, &QListWidget::itemDoubleClicked, this, [this] { AddLine(false); });
  connect(Button1, &QPushButton::clicked, this, [this] { FindNextItem(); });
  connect(EdFText, &QLineEdit::returnPressed, this, [this] { FindNextItem(); });
  connect(EdFText, &QLineEdit::textChanged, this, [this] { Recolour(); });
}

bool TColumnChoiceFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto* b = qobject_cast<QPushButton*>(watched);
    // A press on an enabled button is handled here and consumed, so the button itself never sees
    // it and emits no click. A press on a disabled one takes the normal path and adds nothing.
    if (b && b->isEnabled()) {
      if (b == BtOdeberPOl) RemoveColumn();
      else AddLine(b == BtPridEdit);
      return true;
    }
  }
  if (event->type() == QEvent::KeyPress && qobject_cast<QPushButton*>(watched)) return true;
  return QFrame::eventFilter(watched, event);
}

void TColumnChoiceFrame::AktPozRadek(int row, int count) {
  PanelPosition->setText(QString::fromStdString("  " + std::to_string(row) + "/" + std::to_string(count)));
}

void TColumnChoiceFrame::SetStatusText(const std::string& text) { PanelText->setText(QString::fromStdString(text)); }

void TColumnChoiceFrame::FillItemList() {
  LbPol->clear();
  // The entries are emptied together with the list, since LineEntry relies on both having the same
  // rows.
  entries_.clear();
  if (!has_settings_ || LbVybPol->currentRow() < 0) {
    SelectionChanged();
    return;
  }
  entries_ = ListGroup(LbVybPol->currentRow());
  int n = 0;
  // The number passed for a line starts at 1 while rows start at 0, so row 0 gets number 1 and
  // belongs to entries_[0].
  for (const auto& e : entries_) LbPol->addItem(QString::fromStdString(tableview::ColumnChoiceLine(++n, e)));
  Recolour();
  SelectionChanged();
}

const tableview::TColumnChoiceItem* TColumnChoiceFrame::LineEntry(int line) const {
  // The pointer leads into entries_ and is good only until the next FillItemList. With no current
  // line the row is -1, which gives nullptr.
  return line >= 0 && line < static_cast<int>(entries_.size()) ? &entries_[static_cast<std::size_t>(line)] : nullptr;
}

void TColumnChoiceFrame::SelectionChanged() {
  const auto* e = LineEntry(LbPol->currentRow());
  BtPridNoEdit->setEnabled(e != nullptr);
  // AllowAll opens the editable button for each listed entry, but it still takes a current line.
  BtPridEdit->setEnabled(e != nullptr && (e->editable || AllowAll));
}

void TColumnChoiceFrame::FindNextItem() {
  std::vector<std::string> lines;
  for (int i = 0; i < LbPol->count(); ++i) lines.push_back(LbPol->item(i)->text().toStdString());
  const int hit = tableview::FindNextLine(lines, LbPol->currentRow(), EdFText->text().toStdString());
  // Moving the row from code emits no itemClicked, so the button states are refreshed by hand
  // below. A negative result leaves the current line where it was.
  if (hit >= 0) LbPol->setCurrentRow(hit);
  SelectionChanged();
}

void TColumnChoiceFrame::Recolour() {
  // Search text and lines are compared in upper case, so a search for "ab" also marks a line
  // holding "Tabulka". An empty search would be found in every line, which is why it is tested
  // separately. A hit in red takes precedence over the blue of the edit mark.
  const std::string wanted = core::utf8_upper(core::TrimSpaces(EdFText->text().toStdString()));
  for (int i = 0; i < LbPol->count(); ++i) {
    QListWidgetItem* it = LbPol->item(i);
    const std::string line = it->text().toStdString();
    QColor colour = Qt::black;
    if (!wanted.empty() && core::utf8_upper(line).find(wanted) != std::string::npos) colour = Qt::red;
    else if (line.find(kEditMark) != std::string::npos) colour = Qt::blue;
    it->setForeground(colour);
  }
  // The first group is a fixed blue and bold heading, whatever the search text. The count test
  // covers a call made before the groups are added.
  if (LbVybPol->count() > 0) {
    QFont bold = LbVybPol->item(0)->font();
    bold.setBold(true);
    LbVybPol->item(0)->setFont(bold);
    LbVybPol->item(0)->setForeground(Qt::blue);
  }
}

// ---- the wage items

TFramVybMzdUd::TFramVybMzdUd(QWidget* owner, TFuncNastavEdMzd* settings, int month, int year)
    : TColumnChoiceFrame(owner, settings != nullptr, 60030), settings_(settings) {
  setObjectName(QStringLiteral("FramVybMzdUd"));
  CBOd = new QComboBox(this);
  CBOd->setObjectName(QStringLiteral("CBOd"));
  CBDo = new QComboBox(this);
  CBDo->setObjectName(QStringLiteral("CBDo"));
  CBOd->setToolTip(U("Za měsíce se vypisují jen  M,S,H,K,P,U položky"));
  CBDo->setToolTip(CBOd->toolTip());
  // The cast relies on the base constructor having installed a QGridLayout. These cells are the
  // column it left free.
  auto* grid = static_cast<QGridLayout*>(layout());
  grid->addWidget(new QLabel(U("Období od :"), this), 1, 2);
  grid->addWidget(CBOd, 2, 2);
  grid->addWidget(new QLabel(U("do :"), this), 3, 2);
  grid->addWidget(CBDo, 4, 2);
  for (const auto& g : tableview::WageItemGroups()) LbVybPol->addItem(QString::fromStdString(g));
  Recolour();
  // Without settings the groups are still shown, but the key list and both period boxes stay
  // empty.
  if (!settings_) return;
  tableview::LoadEditableKeys(editable_keys_);
  // If either value is negative, both are replaced: month 5 with year -1 drops the 5 as well.
  // Without start parameters the list is asked for with 0 and 0.
  if (month < 0 || year < 0) {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    month = sp ? sp->GetMonth() : 0;
    year = sp ? sp->GetYear() : 0;
  }
  for (const auto& p : tableview::PeriodList(month, year)) {
    CBOd->addItem(QString::fromStdString(p));
    CBDo->addItem(QString::fromStdString(p));
  }
  if (CBOd->count() > 0) {
    // The preset range is the whole list, from its first period to its last.
    CBOd->setCurrentIndex(0);
    CBDo->setCurrentIndex(CBDo->count() - 1);
  }
}

std::vector<tableview::TColumnChoiceItem> TFramVybMzdUd::ListGroup(int group) {
  auto* dfd = records::DfdFiles();
  if (!dfd) return {};
  return tableview::ListWageItems(*dfd, group, editable_keys_);
}

void TFramVybMzdUd::AddLine(bool editable) {
  const auto* e = LineEntry(LbPol->currentRow());
  QPushButton* button = editable ? BtPridEdit : BtPridNoEdit;
  if (LbPol->count() == 0 || !e || !button->isEnabled() || !settings_) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The button is closed while the handler runs, so a repeated press or double click is turned
  // away by the test above. Restore opens it again and takes back the wait cursor on return or
  // throw, also when no handler is set.
  button->setEnabled(false);
  struct Restore {
    QPushButton* b;
    ~Restore() {
      b->setEnabled(true);
      QApplication::restoreOverrideCursor();
    }
  } restore{button};
  const auto& slot = editable ? settings_->AddEditable : settings_->AddReadOnly;
  if (!slot) {
    core::ShowInfoBox(kNotYetEntered, 'I');
    return;
  }
  // The entry is copied because the handler takes ownership of it, while the original stays in
  // entries_ for further adds. The months are taken from the texts shown in the two boxes at this
  // moment.
  slot(std::make_unique<tableview::TColumnChoiceItem>(*e), tableview::PeriodMonth(CBOd->currentText().toStdString()),
       tableview::PeriodMonth(CBDo->currentText().toStdString()));
}

void TFramVybMzdUd::RemoveColumn() {
  // Removing needs no current line in the item list, since it concerns the table's column and not
  // the entry chosen here.
  if (!settings_) return;
  if (settings_->Actions[2]) settings_->Actions[2](BtOdeberPOl);
  else core::ShowInfoBox(kNotYetEntered, 'I');
}

}  // namespace pel::mainwindow
