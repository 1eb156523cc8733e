/*
 * Runs the dialog in which the fields of a new report proposal, their order and its style are
 * chosen. Fill puts the field names in the source list, the move buttons and double clicks carry
 * items between the two lists, and Choice reads the target list from top to bottom as the output
 * order. Items are moved, not copied, so a name taken into one list leaves the other. The target
 * list also lets a name be dragged to another place within it.
 */
#include "reportdesigner/wizard/forms/sest_new.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/dialogs/dialog_host.h"

namespace pel::reportdesigner::wizard {
namespace {

QString U(const char* text) { return QString::fromUtf8(text); }

// The pictures of the two style buttons: fields side by side under a head
// line, or one field per row with its label at the left.
QIcon StyleIcon(bool columns) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setPen(Qt::black);
  if (columns) {
    p.fillRect(2, 3, 28, 4, Qt::darkBlue);
    for (int c = 0; c < 3; ++c)
      for (int r = 0; r < 4; ++r) p.drawRect(2 + c * 10, 10 + r * 5, 7, 3);
  } else {
    for (int r = 0; r < 5; ++r) {
      p.fillRect(2, 3 + r * 6, 9, 3, Qt::darkBlue);
      p.drawRect(14, 3 + r * 6, 15, 3);
    }
  }
  return QIcon(pixmap);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* b = new QPushButton(U(caption), parent);
  b->setObjectName(U(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would press the
  // one with the focus; with this off, Enter goes to OKBtn, the default button.
  b->setAutoDefault(false);
  return b;
}

// The first selected position, -1 when nothing is selected.
int FirstSelection(const QListWidget* list) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) return i;
  return -1;
}

}  // namespace

// ---- the chosen list ----

TDstListBox::TDstListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// A drop counts only when it comes from this list and lies over a name other than the dragged one;
// the empty space below the last name is no target.
bool TDstListBox::DragOver(const QWidget* source, const QPoint& pos) const {
  if (source != this && source != viewport()) return false;
  const QListWidgetItem* over = itemAt(pos);
  return drag_index_ >= 0 && over != nullptr && row(over) != drag_index_;
}

// The dragged name takes the row its target had before the removal. In A, B, C, D, dragging A onto
// C removes A and inserts it at 2, giving B, C, A, D, behind the target; dragging D onto B gives
// A, D, B, C, ahead of it.
void TDstListBox::DragDrop(const QPoint& pos) {
  const QListWidgetItem* over = itemAt(pos);
  if (drag_index_ < 0 || over == nullptr) return;
  const int target = row(over);
  if (target == drag_index_) return;
  QListWidgetItem* moved = takeItem(drag_index_);
  insertItem(target, moved);
  clearSelection();
  setCurrentItem(moved);
  drag_index_ = -1;
}

void TDstListBox::mousePressEvent(QMouseEvent* event) {
  // Reset first, so that a press on empty space or with another button leaves nothing to drag.
  drag_index_ = -1;
  QListWidget::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) {
    if (const QListWidgetItem* item = itemAt(event->position().toPoint())) drag_index_ = row(item);
  }
}

void TDstListBox::mouseMoveEvent(QMouseEvent* event) {
  // While a name is dragged the selection stays as the press left it.
  if (drag_index_ >= 0 && (event->buttons() & Qt::LeftButton)) {
    setCursor(DragOver(viewport(), event->position().toPoint()) ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void TDstListBox::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (drag_index_ >= 0 && event->button() == Qt::LeftButton && DragOver(viewport(), pos)) {
    unsetCursor();
    DragDrop(pos);
    return;
  }
  // A release that moves nothing, such as one on the pressed name itself, ends the drag and goes
  // on to the list's normal handling.
  unsetCursor();
  drag_index_ = -1;
  QListWidget::mouseReleaseEvent(event);
}

// ---- the dialog ----

TDlgNovaSestava::TDlgNovaSestava(QWidget* parent) : QDialog(parent) {
  setObjectName("DlgNovaSestava");
  setWindowTitle(U("Návrh nové předlohy"));

  SrcLabel = new QLabel(U("Dostupné položky:"), this);
  SrcLabel->setObjectName("SrcLabel");
  SrcList = new QListWidget(this);
  SrcList->setObjectName("SrcList");
  SrcList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  SrcLabel->setBuddy(SrcList);
  DstLabel = new QLabel(U("Vybrané položky:"), this);
  DstLabel->setObjectName("DstLabel");
  DstList = new TDstListBox(this);
  DstList->setObjectName("DstList");
  DstLabel->setBuddy(DstList);

  IncludeBtn = Button(this, "IncludeBtn", ">");
  IncAllBtn = Button(this, "IncAllBtn", ">>");
  ExcludeBtn = Button(this, "ExcludeBtn", "<");
  ExAllBtn = Button(this, "ExAllBtn", "<<");

  auto* style_box = new QGroupBox(U("Styl předlohy:"), this);
  style_box->setObjectName("StyleBox");
  SBSloupec = new QToolButton(style_box);
  SBSloupec->setObjectName("SBSloupec");
  SBRadek = new QToolButton(style_box);
  SBRadek->setObjectName("SBRadek");
  auto* style_group = new QButtonGroup(this);
  for (QToolButton* b : {SBSloupec, SBRadek}) {
    b->setCheckable(true);
    b->setIconSize(QSize(32, 32));
    style_group->addButton(b);
  }
  // Exclusive checking keeps one of the two styles on, so ColumnStyle need only ask SBSloupec, and
  // checking that button in Fill also releases SBRadek.
  style_group->setExclusive(true);
  SBSloupec->setIcon(StyleIcon(true));
  SBSloupec->setToolTip(U("Sloupce"));
  SBRadek->setIcon(StyleIcon(false));
  SBRadek->setToolTip(U("Řádky"));
  SBSloupec->setChecked(true);

  CBSledovatPodle = new QCheckBox(U("Pol. podle názvu"), this);
  CBSledovatPodle->setObjectName("CBSledovatPodle");
  CBPopisyPolozek = new QCheckBox(U("Popisy položek"), this);
  CBPopisyPolozek->setObjectName("CBPopisyPolozek");
  CBPopisyPolozek->setChecked(true);
  CBPopisyTextem = new QCheckBox(U("Popisy textem"), this);
  CBPopisyTextem->setObjectName("CBPopisyTextem");

  BitBtn1 = Button(this, "BitBtn1", "&Formát papíru");
  OKBtn = Button(this, "OKBtn", "&Navrhnout");
  OKBtn->setDefault(true);
  RucneBtn = Button(this, "RucneBtn", "&Ručně");
  HelpBtn = Button(this, "HelpBtn", "Storno");

  // Layout: the two lists with the move buttons between them, the style
  // and the options below, the buttons at the foot.
  auto* src_col = new QVBoxLayout;
  src_col->addWidget(SrcLabel);
  src_col->addWidget(SrcList);
  auto* move_col = new QVBoxLayout;
  move_col->addStretch();
  for (QPushButton* b : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) move_col->addWidget(b);
  move_col->addStretch();
  auto* dst_col = new QVBoxLayout;
  dst_col->addWidget(DstLabel);
  dst_col->addWidget(DstList);
  auto* lists = new QHBoxLayout;
  lists->addLayout(src_col);
  lists->addLayout(move_col);
  lists->addLayout(dst_col);

  auto* style_row = new QHBoxLayout(style_box);
  style_row->addWidget(SBSloupec);
  style_row->addWidget(SBRadek);
  style_row->addStretch();
  auto* options = new QVBoxLayout;
  options->addWidget(CBSledovatPodle);
  options->addWidget(CBPopisyPolozek);
  options->addWidget(CBPopisyTextem);
  auto* middle = new QHBoxLayout;
  middle->addWidget(style_box);
  middle->addLayout(options);
  middle->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  for (QPushButton* b : {OKBtn, RucneBtn, HelpBtn}) buttons->addWidget(b);

  auto* all = new QVBoxLayout(this);
  all->addLayout(lists);
  all->addLayout(middle);
  all->addLayout(buttons);

  connect(IncludeBtn, &QPushButton::clicked, this, [this] { IncludeBtnClick(); });
  connect(ExcludeBtn, &QPushButton::clicked, this, [this] { ExcludeBtnClick(); });
  connect(IncAllBtn, &QPushButton::clicked, this, [this] { IncAllBtnClick(); });
  connect(ExAllBtn, &QPushButton::clicked, this, [this] { ExcAllBtnClick(); });
  connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
  connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    if (OnPaperFormat) OnPaperFormat();
  });
  connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(RucneBtn, &QPushButton::clicked, this, [this] { done(mrNo); });
  // HelpBtn carries the caption Storno and cancels; it opens no help.
  connect(HelpBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
  SetButtons();
}

void TDlgNovaSestava::Fill(const WizardSource& source, bool refer_by_name) {
  SrcList->clear();
  DstList->clear();
  for (const auto& f : source.fields) SrcList->addItem(QString::fromStdString(f.name));
  CBPopisyPolozek->setChecked(true);
  CBSledovatPodle->setChecked(refer_by_name);
  CBPopisyTextem->setChecked(false);
  SBSloupec->setChecked(true);
  // Needed after the refill, because changing the lists does not by itself enable or disable the
  // move buttons.
  SetButtons();
}

bool TDlgNovaSestava::ColumnStyle() const { return SBSloupec->isChecked(); }

WizardChoice TDlgNovaSestava::Choice() const {
  WizardChoice c;
  // The names go back as the text shown in the list; the layout code finds their fields by exact
  // comparison, so the item text must stay the plain field name.
  for (int i = 0; i < DstList->count(); ++i) c.chosen.push_back(DstList->item(i)->text().toStdString());
  c.column_style = ColumnStyle();
  c.refer_by_name = CBSledovatPodle->isChecked();
  c.labels = CBPopisyPolozek->isChecked();
  c.labels_as_text = CBPopisyTextem->isChecked();
  return c;
}

void TDlgNovaSestava::IncludeBtnClick() {
  // Read before the move, while the selection still exists. With B and C selected in A, B, C, D
  // the index is 1, and after the move row 1 is D, which becomes the new selection.
  const int index = FirstSelection(SrcList);
  MoveSelected(SrcList, DstList);
  SetItem(SrcList, index);
}

void TDlgNovaSestava::ExcludeBtnClick() {
  const int index = FirstSelection(DstList);
  MoveSelected(DstList, SrcList);
  SetItem(DstList, index);
}

// Taking row 0 until the list is empty keeps the order of the names, and they arrive behind those
// already in DstList.
void TDlgNovaSestava::IncAllBtnClick() {
  while (SrcList->count() > 0) DstList->addItem(SrcList->takeItem(0));
  SetItem(SrcList, 0);
}

void TDlgNovaSestava::ExcAllBtnClick() {
  while (DstList->count() > 0) SrcList->addItem(DstList->takeItem(0));
  SetItem(DstList, 0);
}

// From the last name to the first, so that a block of selected names
// arrives at the end of the other list in reverse order.
void TDlgNovaSestava::MoveSelected(QListWidget* from, QListWidget* to) {
  // Going down from the last row keeps the rows still to be visited valid when one is taken out.
  // With B and C selected in A, B, C, first C and then B is appended.
  for (int i = from->count() - 1; i >= 0; --i) {
    if (!from->item(i)->isSelected()) continue;
    QListWidgetItem* item = from->takeItem(i);
    item->setSelected(false);
    to->addItem(item);
  }
}

void TDlgNovaSestava::SetItem(QListWidget* list, int index) {
  list->setFocus();
  list->clearSelection();
  const int last = list->count() - 1;
  // No earlier selection (-1) means the first row, and a position past the end falls back to the
  // last: 3 with three names left gives 2. In an empty list last is -1, so index ends below 0 and
  // no row is selected.
  if (index < 0) index = 0;
  if (index > last) index = last;
  if (index >= 0) {
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  }
  SetButtons();
}

void TDlgNovaSestava::SetButtons() {
  const bool src_empty = SrcList->count() == 0;
  const bool dst_empty = DstList->count() == 0;
  IncludeBtn->setEnabled(!src_empty);
  IncAllBtn->setEnabled(!src_empty);
  ExcludeBtn->setEnabled(!dst_empty);
  ExAllBtn->setEnabled(!dst_empty);
}

void TDlgNovaSestava::done(int result) {
  // OK with nothing chosen shows the message and returns without reaching QDialog::done, so the
  // dialog stays open; the other results close it even with an empty list.
  if (result == mrOk && DstList->count() == 0) {
    platform::show_message("Informace", "Nebyly vybrány žádné položky. Návrh nemůže být proveden!", 'I');
    return;
  }
  QDialog::done(result);
}

// Closing the window from its frame ends in reject(), so it gives the same result as HelpBtn.
void TDlgNovaSestava::reject() { done(mrCancel); }

void TDlgNovaSestava::keyPressEvent(QKeyEvent* event) {
  // QDialog would turn Escape into reject(). It is caught first and pressed through to RucneBtn,
  // so the dialog ends with mrNo, not mrCancel; Escape with a modifier key goes on to the base
  // class.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    RucneBtn->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace pel::reportdesigner::wizard
