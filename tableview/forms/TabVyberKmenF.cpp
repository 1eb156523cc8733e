/*
 * Builds a dialog in which the user picks items from grouped lists and arranges them as the
 * columns of one table, then stores the arrangement in a file. The left list shows the items of
 * the chosen group and reddens those holding the search text. The right grid is a Qt model over
 * choice_, which holds the real rows. Buttons, menu, keys and dragging all change choice_ first,
 * then reset the model, because the view does not notice such changes itself. Edits enable the
 * save button, and its enabled state decides whether closing asks about saving. Two free functions
 * at the end open the dialog.
 */
#include "tableview/forms/TabVyberKmenF.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QBrush>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/forms/R_ExternPolVyb.h"
#include "tableview/forms/R_SouctPolVyb.h"
#include "tableview/forms/WLForm.h"
#include "ui/viewers/FileInfo.h"

namespace pel::tableview {

namespace {

constexpr const char* kCaption = "Volitelné přidání -  ubrání prvků (sloupců) tabulky";

// The company, its period and state, as every window of the program shows
// them; the window's own title when the company parameters cannot be read.
std::string CompanyCaption() {
  // The caption is read while the form is being constructed, so a failure here must not escape: a
  // missing item and a thrown exception both end in kCaption, and the form still opens.
  try {
    params::TParam& p = params::CompanyParams();
    std::string name, period, state;
    double value = 0;
    if (!p.GetItemByKey("P001", name, value) || !p.GetItemByKey("VP001", period, value) ||
        !p.GetItemByKey("VP010", state, value))
      return kCaption;
    return core::TrimSpaces(name) + " - " + period + " " + core::TrimSpaces(state);
  } catch (const std::exception&) {
    return kCaption;
  }
}

}  // namespace

// Entries holding the search text are drawn red, on light pink when
// selected; the model tells them by kMatchRole.
constexpr int kMatchRole = Qt::UserRole + 1;

// The list texts with one found flag per line. FillItemList replaces the strings before MarkFound
// renews the flags, so for a moment the two lengths can differ; the bounds test in data() answers
// "not found" for a line that has no flag yet.
class TItemListModel : public QStringListModel {
 public:
  using QStringListModel::QStringListModel;
  std::vector<bool> matches;
  QVariant data(const QModelIndex& i, int role) const override {
    if (role == kMatchRole) return i.row() < static_cast<int>(matches.size()) && matches[static_cast<std::size_t>(i.row())];
    if (role == Qt::ForegroundRole)
      return QBrush(data(i, kMatchRole).toBool() ? QColor(Qt::red) : QColor(Qt::black));
    return QStringListModel::data(i, role);
  }
};

// A selected line is painted with the palette's highlight colours and not with the model's
// ForegroundRole, so the red of a found entry has to be set again here. The base call comes first
// because it fills the palette that is then changed.
class TItemListDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    if (!(o->state & QStyle::State_Selected)) return;
    if (i.data(kMatchRole).toBool()) {
      o->palette.setColor(QPalette::Highlight, QColor(0xFF, 0xF0, 0xF0));
      o->palette.setColor(QPalette::HighlightedText, Qt::red);
    } else {
      o->palette.setColor(QPalette::HighlightedText, Qt::white);
    }
  }
};

constexpr const char* kRowMime = "application/x-pel-table-item-row";

// Columns: 0 the row number, 1 "Název v tabulce" (editable), 2 "Id. pol.".
// An empty choice shows one empty row, as the table has nothing to list.
class TTableItemGridModel : public QAbstractTableModel {
 public:
  // The model keeps a reference to the choice, which must outlive it, and calls changed after each
  // edit or drop made through the view. Changes made directly on the choice need a Reset() from
  // the caller.
  TTableItemGridModel(TTableItemChoice& choice, std::function<void()> changed, QObject* parent)
      : QAbstractTableModel(parent), choice_(choice), changed_(std::move(changed)) {}
  // At least one row is reported even when the choice is empty, so a valid index does not prove
  // that a row exists behind it. With Count() 0, row 0 shows the number 1 and empty texts; data()
  // and flags() therefore compare with Count() before touching Rows().
  int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : std::max(1, choice_.Count()); }
  int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section > 2) return {};
    // The long captions show as the headings' hints.
    static const char* const heading[] = {"", "Název v tabulce", "Id. pol."};
    static const char* const hint[] = {"", "Název položky zobrazený v tabulce", "Identifikátor položky"};
    if (role == Qt::DisplayRole) return QString::fromUtf8(heading[section]);
    if (role == Qt::ToolTipRole && section > 0) return QString::fromUtf8(hint[section]);
    return {};
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (role == Qt::BackgroundRole) {
      if (i.column() == 0 || i.row() >= choice_.Count() || !choice_.Rows()[static_cast<std::size_t>(i.row())].marked)
        return {};
      return QBrush(QColor(0xFF, 0xF0, 0xF0));
    }
    // EditRole gets the same text as DisplayRole, so the cell editor opens with the present
    // caption and not with an empty field.
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    if (i.column() == 0) return i.row() + 1;
    if (i.row() >= choice_.Count()) return QString();
    const TTableItemRow& r = choice_.Rows()[static_cast<std::size_t>(i.row())];
    return QString::fromStdString(i.column() == 1 ? r.sesName : r.item.IdentPol);
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    // An invalid index stands for the free area around the rows. Accepting drops there is what
    // lets a row be dropped below the last one.
    if (!i.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
    if (i.row() < choice_.Count()) f |= Qt::ItemIsDragEnabled;
    if (i.column() == 1 && i.row() < choice_.Count()) f |= Qt::ItemIsEditable;
    return f;
  }
  // Rows are dragged to another place; the dragged row travels as its
  // number.
  Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
  QStringList mimeTypes() const override { return {kRowMime}; }
  QMimeData* mimeData(const QModelIndexList& list) const override {
    if (list.isEmpty()) return nullptr;
    auto* m = new QMimeData;
    // The selection covers whole rows and only one at a time, so the indexes passed in are cells
    // of the same row and the first one is enough. The fourth row travels as the text "3".
    m->setData(kRowMime, QByteArray::number(list.front().row()));
    return m;
  }
  bool dropMimeData(const QMimeData* m, Qt::DropAction action, int row, int, const QModelIndex& parent) override {
    if (action != Qt::MoveAction || !m || !m->hasFormat(kRowMime)) return false;
    bool ok = false;
    const int from = m->data(kRowMime).toInt(&ok);
    // Dropped on a row: to its place; between rows or below the last: there.
    int to = parent.isValid() ? parent.row() : (row < 0 ? choice_.Count() : row);
    // A gap is numbered as if the dragged row were still in its place, so a move downwards lands
    // one lower. With five rows, row 1 dropped in the gap before row 4 gives to = 4, then 3, and
    // Move(1, 2). Row 3 dropped before row 1 keeps to = 1 and gives Move(3, -2). A drop into the
    // gap just below the row itself gives to == from and changes nothing.
    if (!parent.isValid() && to > from) --to;
    to = std::clamp(to, 0, choice_.Count() - 1);
    if (!ok || from == to || !choice_.Move(from, to - from)) return false;
    Reset();
    moved_ = to;
    changed_();
    return true;
  }
  // The row the last drop put the dragged row on (-1 before any).
  int moved_ = -1;
  // The test of flags() refuses the empty row and the two columns that are not edited, so Row() is
  // reached only for an existing row. The cut counts QString characters; in UTF-8 an accented
  // caption may still take more than 15 bytes.
  bool setData(const QModelIndex& i, const QVariant& v, int role) override {
    if (role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
    // The column's caption holds at most 15 characters.
    choice_.Row(i.row()).sesName = v.toString().left(15).toStdString();
    emit dataChanged(i, i);
    changed_();
    return true;
  }
  // A full reset suits any change of the choice, also one of the row count, but the view loses its
  // current row and selection by it. Callers that need the row afterwards must note it before the
  // reset and select it again.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  TTableItemChoice& choice_;
  std::function<void()> changed_;
};

// Builds the widgets, connects them and only then loads the data. The order matters: filling the
// item list reads EdFText and itemModel_, and SetChanged uses BtUloz, so these must exist before
// the first group is selected or the choice is read.
TVybtabKmen::TVybtabKmen(std::string path, std::string table, std::string user_id, QWidget* parent)
    : QDialog(parent), path_(std::move(path)), table_(std::move(table)), userId_(std::move(user_id)) {
  setObjectName("VybtabKmen");
  setWindowTitle(QString::fromStdString(CompanyCaption()));
  auto* root = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  menu->setObjectName("MainMenu");
  QMenu* file = menu->addMenu(QString::fromUtf8("Soubor"));
  QAction* close_item = file->addAction(QString::fromUtf8("Zavřít"));
  close_item->setObjectName("MnZavrit");
  close_item->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(close_item, &QAction::triggered, this, [this] { close(); });
  QMenu* help = menu->addMenu(QString::fromUtf8("Nápověda"));
  MnAktualni = help->addAction(QString::fromUtf8("Aktuální"));
  MnAktualni->setObjectName("MnAktualni");
  MnObsah = help->addAction(QString::fromUtf8("Obsah"));
  MnObsah->setObjectName("MnObsah");
  MnVerze = help->addAction(QString::fromUtf8("Verze"));
  MnVerze->setObjectName("MnVerze");
  // The program's help viewer is the one every grid form uses.
  connect(MnAktualni, &QAction::triggered, this, [this] {
    context_.ShowHelp(60030);
  });
  connect(MnObsah, &QAction::triggered, this, [this] {
    context_.ShowHelp(50000);
  });
  connect(MnVerze, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  root->setMenuBar(menu);
  auto* body = new QHBoxLayout;
  root->addLayout(body);

  auto* left = new QVBoxLayout;
  body->addLayout(left, 1);
  LbVybPol = new QListWidget(this);
  LbVybPol->setObjectName("LbVybPol");
  for (const std::string& g : TableItemGroups()) LbVybPol->addItem(QString::fromStdString(g));
  left->addWidget(LbVybPol);
  auto* find = new QHBoxLayout;
  EdFText = new QLineEdit(this);
  EdFText->setObjectName("EdFText");
  BtHledej = new QPushButton(QString::fromUtf8("Hledej"), this);
  BtHledej->setObjectName("BtHledej");
  find->addWidget(EdFText);
  find->addWidget(BtHledej);
  left->addLayout(find);
  auto* heading = new QLabel(QString::fromUtf8("Poř.       ID         Popis                              Název"), this);
  heading->setObjectName("LbPolNadpis");
  left->addWidget(heading);
  LbPol = new QListView(this);
  LbPol->setObjectName("LbPol");
  // The entries of a QStringListModel are editable by default; without this a double click could
  // open an editor on the line, while here it is meant to add the item.
  LbPol->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  LbPol->setFont(fixed);
  itemModel_ = new TItemListModel(this);
  LbPol->setModel(itemModel_);
  LbPol->setItemDelegate(new TItemListDelegate(LbPol));
  left->addWidget(LbPol, 1);

  auto* middle = new QVBoxLayout;
  body->addLayout(middle);
  const auto button = [this, middle](const char* name, const char* text, const char* hint) {
    auto* b = new QPushButton(QString::fromUtf8(text), this);
    b->setObjectName(name);
    if (hint) b->setToolTip(QString::fromUtf8(hint));
    middle->addWidget(b);
    return b;
  };
  middle->addStretch();
  BTP1 = button("BTP1", "+", "Přidat položku");
  BTM1 = button("BTM1", "-", "Odebrat položku");
  BTNahoru = button("BTNahoru", "▲", "Posunout řádek nahoru");
  BTDolu = button("BTDolu", "▼", "Posunout řádek dolů");
  middle->addStretch();

  // The callback reaches BtUloz, which is created further down, so nothing may edit the grid
  // through the model before that button exists.
  gridModel_ = new TTableItemGridModel(choice_, [this] { SetChanged(true); }, this);
  VybGridTab = new QTableView(this);
  VybGridTab->setObjectName("VybGridTab");
  VybGridTab->setModel(gridModel_);
  VybGridTab->setSelectionBehavior(QAbstractItemView::SelectRows);
  VybGridTab->setSelectionMode(QAbstractItemView::SingleSelection);
  VybGridTab->verticalHeader()->hide();
  VybGridTab->setDragEnabled(true);
  VybGridTab->setAcceptDrops(true);
  VybGridTab->setDropIndicatorShown(true);
  VybGridTab->setDragDropMode(QAbstractItemView::DragDrop);
  VybGridTab->setDefaultDropAction(Qt::MoveAction);
  // With overwriting off the view offers the gaps between rows as drop places, which dropMimeData
  // needs to receive a row number without a parent.
  VybGridTab->setDragDropOverwriteMode(false);
  VybGridTab->setColumnWidth(0, 25);
  VybGridTab->setColumnWidth(1, 150);
  VybGridTab->setColumnWidth(2, 130);
  body->addWidget(VybGridTab, 1);

  auto* bottom = new QHBoxLayout;
  auto* note = new QLabel(QString::fromUtf8("Pozn.: změny se projeví až po novém otevření tabulky"), this);
  note->setObjectName("LbPozn");
  bottom->addWidget(note, 1);
  BtUloz = new QPushButton(QString::fromUtf8("Ulož nastavení"), this);
  BtUloz->setObjectName("BtUloz");
  CancelBtn = new QPushButton(QString::fromUtf8("Zavřít"), this);
  CancelBtn->setObjectName("CancelBtn");
  bottom->addWidget(BtUloz);
  bottom->addWidget(CancelBtn);
  root->addLayout(bottom);

  AddExterPol = new QAction(this);
  AddExterPol->setObjectName("AddExterPol");
  AddExterPol->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F10));
  AddExterPol->setShortcutContext(Qt::WindowShortcut);
  // This action sits in no menu or button, so adding it to the dialog is what makes its shortcut
  // work.
  addAction(AddExterPol);
  DeleteVybRow = new QAction(QString::fromUtf8("Odstraň řádek"), this);
  DeleteVybRow->setObjectName("DeleteVybRow");
  DeleteVybRow->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Z));
  DeleteVybRow->setShortcutContext(Qt::WindowShortcut);
  addAction(DeleteVybRow);
  GridMenu = new QMenu(this);
  GridMenu->setObjectName("GridMenu");
  QAction* pick = GridMenu->addAction(QString::fromUtf8("Vyber položku"));
  pick->setObjectName("MnVyberPolozku");
  GridMenu->addAction(DeleteVybRow);
  QAction* marked = GridMenu->addAction(QString::fromUtf8("Odstraň označené řádky"));
  marked->setObjectName("MnOdstranOznacene");
  VybGridTab->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a table view the requested position is given in the viewport's coordinates, so it is
  // mapped from the viewport and not from the view.
  connect(VybGridTab, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { GridMenu->popup(VybGridTab->viewport()->mapToGlobal(p)); });
  connect(AddExterPol, &QAction::triggered, this, [this] { AddExternalItem(); });
  connect(DeleteVybRow, &QAction::triggered, this, [this] { DeleteItemRow(); });
  connect(pick, &QAction::triggered, this, [this] { AddChosenItem(); });
  connect(marked, &QAction::triggered, this, [this] { DeleteMarkedRows(); });
  // Two filters are needed: key presses arrive at the table itself, mouse presses at its viewport.
  VybGridTab->installEventFilter(this);
  VybGridTab->viewport()->installEventFilter(this);

  connect(LbVybPol, &QListWidget::currentRowChanged, this, [this](int g) {
    // Filling the group already listed again would reset the list and lose its current entry.
    if (g != listedGroup_) FillItemList(g);
  });
  connect(LbPol, &QListView::doubleClicked, this, [this] { AddChosenItem(); });
  connect(LbPol, &QListView::activated, this, [this] { AddChosenItem(); });
  connect(BtHledej, &QPushButton::clicked, this, [this] { FindText(); });
  connect(EdFText, &QLineEdit::returnPressed, this, [this] { FindText(); });
  connect(EdFText, &QLineEdit::textChanged, this, [this] { MarkFound(); });
  connect(BTP1, &QPushButton::clicked, this, [this] { AddChosenItem(); });
  connect(BTM1, &QPushButton::clicked, this, [this] { DeleteItemRow(); });
  connect(BTNahoru, &QPushButton::clicked, this, [this] { MoveRow(-1); });
  connect(BTDolu, &QPushButton::clicked, this, [this] { MoveRow(1); });
  connect(BtUloz, &QPushButton::clicked, this, [this] { (void)SaveTableItems(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { close(); });

  // Selecting the first group fires currentRowChanged, which fills the item list through the
  // connection made above. Moved before that connect, it would leave the list empty.
  LbVybPol->setCurrentRow(0);
  if (itemModel_->rowCount() > 0) LbPol->setCurrentIndex(itemModel_->index(0));
  choice_.Read(path_, table_);
  gridModel_->Reset();
  VybGridTab->selectRow(0);
  // This comes last so that nothing done while loading counts as a change; the form starts with
  // saving disabled.
  SetChanged(false);
}

TVybtabKmen::~TVybtabKmen() = default;

// items_, the lines of itemModel_ and its matches run in parallel: entry i of each belongs to the
// same item. AddChosenItem and FindText use a list row directly as an index into items_, so
// sorting or filtering only one of them would pick wrong items. The printed numbers start at 1.
void TVybtabKmen::FillItemList(int group) {
  listedGroup_ = group;
  items_ = TableItemsOfGroup(group);
  QStringList lines;
  lines.reserve(static_cast<int>(items_.size()));
  for (std::size_t i = 0; i < items_.size(); ++i)
    lines << QString::fromStdString(TableItemLineText(static_cast<int>(i) + 1, items_[i]));
  itemModel_->setStringList(lines);
  MarkFound();
}

// Runs after each change of the search text and after each refill. The flags are replaced behind
// the view's back, so dataChanged over all lines makes it repaint; an empty list has no valid
// range to report.
void TVybtabKmen::MarkFound() {
  itemModel_->matches = TableItemsContaining(items_, EdFText->text().toStdString());
  if (itemModel_->rowCount() > 0)
    emit itemModel_->dataChanged(itemModel_->index(0), itemModel_->index(itemModel_->rowCount() - 1));
}

// Returns the view's row, which is -1 without a current cell and may be 0 for the placeholder row
// of an empty choice. Callers that index the choice must compare it with Count().
int TVybtabKmen::CurrentRow() const {
  const QModelIndex i = VybGridTab->currentIndex();
  return i.isValid() ? i.row() : -1;
}

void TVybtabKmen::AddChosenItem() {
  const int at = LbPol->currentIndex().isValid() ? LbPol->currentIndex().row() : -1;
  if (at < 0 || at >= static_cast<int>(items_.size())) return;
  // Below the current row, or into the empty row of an empty table.
  const int row = choice_.Add(items_[static_cast<std::size_t>(at)], choice_.Count() == 0 ? -1 : CurrentRow());
  gridModel_->Reset();
  VybGridTab->selectRow(row);
  SetChanged(true);
}

// After the reset the row is selected again and the current cell is put into column 1, the only
// editable one.
void TVybtabKmen::ShowChoice(int current) {
  gridModel_->Reset();
  VybGridTab->selectRow(current);
  VybGridTab->setCurrentIndex(gridModel_->index(current, 1));
}

void TVybtabKmen::AddExternalItem() {
  TFExternPolVyb d(this);
  (void)RunChoiceDialog(d);
  // An empty alias after the dialog means that there is nothing to add, so the choice stays
  // unchanged.
  if (core::TrimSpaces(d.Alias()).empty()) return;
  int width = 0;
  try {
    width = std::stoi(core::TrimSpaces(d.Length()));
  } catch (const std::exception&) {
    return;  // the dialog does not close on a length that is no number
  }
  const TSerchPolozkaObj item = ExternalTableItem(d.Alias(), d.Name(), width, d.Numeric(), d.DefinitionFile());
  const int row = choice_.Add(item, choice_.Count() == 0 ? -1 : CurrentRow());
  choice_.Row(row).sesName = item.DefaultName;
  ShowChoice(row);
  SetChanged(true);
}

void TVybtabKmen::ToggleRowMark() {
  const int row = CurrentRow();
  if (row < 0 || row >= choice_.Count()) return;
  choice_.ToggleMark(row);
  gridModel_->Reset();
  // The reset has cleared the current cell; it is set again because the key handling calls
  // CurrentRow() right after this to step to the neighbouring row.
  VybGridTab->setCurrentIndex(gridModel_->index(row, 1));
}

// With no marked row neither the grid nor the save button changes. Row 0 can be shown even when
// every row was removed, as the model then still has its placeholder row.
void TVybtabKmen::DeleteMarkedRows() {
  if (choice_.RemoveMarked() == 0) return;
  ShowChoice(0);
  SetChanged(true);
}

bool TVybtabKmen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == VybGridTab && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    SetChanged(true);
    if (k->modifiers() & Qt::ShiftModifier) {
      const int key = k->key();
      if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Insert) {
        ToggleRowMark();
        // Shift with an arrow marks the row being left and then steps on: on row 2, Shift+Down
        // toggles row 2 and goes to row 3. Insert steps down as well, and at either end the
        // current row stays. Returning true keeps the table from handling the key a second time.
        const int row = CurrentRow() + (key == Qt::Key_Up ? -1 : 1);
        if (row >= 0 && row < gridModel_->rowCount()) VybGridTab->setCurrentIndex(gridModel_->index(row, 1));
        return true;
      }
    }
  }
  if (watched == VybGridTab->viewport() && event->type() == QEvent::MouseButtonPress) {
    auto* m = static_cast<QMouseEvent*>(event);
    if (m->modifiers() & Qt::ShiftModifier) {
      const QModelIndex at = VybGridTab->indexAt(m->position().toPoint());
      if (at.isValid()) {
        // ToggleRowMark works on the current row, so the clicked row must become current first. A
        // Shift click beside the rows marks nothing but is consumed too.
        VybGridTab->setCurrentIndex(at);
        ToggleRowMark();
      }
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TVybtabKmen::DeleteItemRow() {
  const int row = CurrentRow();
  if (row < 0 || row >= choice_.Count()) return;
  choice_.Remove(row);
  gridModel_->Reset();
  // The row that moved up into the gap is selected, or the new last one. Removing row 4 of five
  // leaves Count() 4 and selects min(4, 3) = 3; removing the only row selects row 0, the
  // placeholder.
  VybGridTab->selectRow(std::min(row, std::max(0, choice_.Count() - 1)));
  SetChanged(true);
}

void TVybtabKmen::MoveRow(int delta) {
  const int row = CurrentRow();
  // A move that the choice refuses leaves the grid, the selection and the save button as they are.
  if (!choice_.Move(row, delta)) return;
  gridModel_->Reset();
  VybGridTab->selectRow(row + delta);
  SetChanged(true);
}

// The search is given the current entry as its starting point, or -1 when there is none. A
// negative result leaves the current entry where it is.
void TVybtabKmen::FindText() {
  const int from = LbPol->currentIndex().isValid() ? LbPol->currentIndex().row() : -1;
  const int found = SearchTableItems(items_, EdFText->text().toStdString(), from);
  if (found >= 0) LbPol->setCurrentIndex(itemModel_->index(found));
}

// The result matters to closeEvent, which keeps the form open when saving fails.
bool TVybtabKmen::SaveTableItems() {
  if (!choice_.Save(path_, table_, userId_, core::NowDateTime())) {
    // The choice stays unsaved, so closing still offers to save it.
    core::ShowInfoBox("Nastavení položek tabulky nelze uložit do souboru " + path_ + ".", 'E');
    return false;
  }
  SetChanged(false);
  return true;
}

// There is no separate flag: the enabled state of BtUloz is the record of unsaved changes. Code
// that enables or disables the button for another reason would also change whether closing asks.
bool TVybtabKmen::Changed() const { return BtUloz->isEnabled(); }

void TVybtabKmen::SetChanged(bool changed) { BtUloz->setEnabled(changed); }

void TVybtabKmen::closeEvent(QCloseEvent* e) {
  if (Changed()) {
    switch (platform::ask("Výběr", "Chcete nastavení před odchodem uložit?", 'W', platform::Buttons::YesNoCancel,
                          platform::Answer::Yes)) {
      case platform::Answer::Yes:
        // A failed save cancels the closing, so the user's arrangement is not lost with the form.
        if (!SaveTableItems()) {
          e->ignore();
          return;
        }
        break;
      case platform::Answer::No:
        break;
      // Cancel, and any answer other than yes or no, keeps the form open.
      default:
        e->ignore();
        return;
    }
  }
  e->accept();
  // The base handler hides the dialog through reject(), which is what ends a running exec().
  QDialog::closeEvent(e);
}

void ShowTableItemChoiceAt(const std::string& path, const std::string& table_name, const std::string& user_id) {
  TVybtabKmen form(path, table_name, user_id);
  form.setWindowState(Qt::WindowMaximized);
  if (const auto* openers = base::CurrentAppContext().FindLayerOpeners<TGridFormOpeners>();
      openers && openers->show_table_item_choice) {
    // The form lives on this function's stack, so the opener has to finish with it before
    // returning and must not keep a reference to it.
    openers->show_table_item_choice(form);
    return;
  }
  (void)form.exec();
}

void ShowTableItemChoice(const std::string& table_name) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters there is neither a folder nor a user number, so nothing opens.
  if (!sp) return;
  // The file name is appended directly, so the folder has to end with its separator.
  ShowTableItemChoiceAt(sp->GetPayrollWinDir() + "PolTabulky.dat", table_name, std::to_string(sp->GetUserNumber()));
}

}  // namespace pel::tableview
