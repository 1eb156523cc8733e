/*
 * Runs the dialog in which the user picks catalogue items as the columns of a named view, sets
 * conditions, months and export options, and has the output made. The state lives in doc_, where
 * the grid holds the columns and the other parts hold the options. ControlsToSettings copies the
 * controls into doc_ before a save, the load of a named view or an output. Table edits go through
 * TViewGridModel straight into doc_.grid, so code that changes the grid itself must refresh the
 * model. The save button's enabled state is the changed mark, and loading_ keeps filled-in text
 * from setting it.
 */
#include "tableview/forms/TVybtab.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QColor>
#include <QKeyEvent>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "core/app/message_box.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/forms/R_ExternPolVyb.h"
#include "tableview/forms/R_SouctPolVyb.h"
#include "tableview/forms/R_TextPolVyb.h"
#include "ui/viewers/FileInfo.h"

namespace pel::tableview {

namespace {

// Presets the kind to a question; a caller that wants another kind overwrites it afterwards, as
// the BitBtn8 handler does for its closing note.
platform::Message Question(const std::string& caption, const std::string& text) {
  platform::Message m;
  m.caption = caption;
  m.text = text;
  m.kind = 'Q';
  return m;
}

// These helpers convert between Qt's UTF-16 text and the UTF-8 std::string of the view code. The
// length of a std::string is therefore in bytes, not characters: "Název" has 5 characters but 6
// bytes.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
std::string Trimmed(const QString& s) { return s.trimmed().toStdString(); }

// The order matters beyond the screen: combo boxes filled from this list put their index into
// doc_.general, so 0 means "Ano" and 1 means "Ne". Swapping the two would reverse each setting
// kept that way.
const QStringList kAnoNe{"Ano", "Ne"};
constexpr int kViewChoiceHelpContext = 60030;
constexpr int kHelpContents = 50000;
const char* const kDiscardTail = "( pro případné uložení použíjte volbu \"Ulož výběr\" )";

}  // namespace

// ---- the column grid's model -------------------------------------------------

class TViewGridModel : public QAbstractTableModel {
 public:
  // Keeps no copy of the columns: reads and edits go straight to grid_. The changed callback runs
  // only after an accepted edit, so code that alters the grid from outside must call RowChanged or
  // Reset, and mark the view as changed, itself.
  TViewGridModel(TViewGrid& grid, std::function<void()> changed, QObject* parent)
      : QAbstractTableModel(parent), grid_(grid), changed_(std::move(changed)) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    // Grid row 0 is not shown, so model row i stands for grid row i + 1. With a RowCount() of 4
    // the table has 3 rows, and its last one, model row 2, reads grid row 3.
    return parent.isValid() ? 0 : grid_.RowCount() - 1;
  }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : kVgColumnCount; }
  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (o != Qt::Horizontal || section < 0 || section >= kVgColumnCount) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(ViewGridColumns()[section].heading);
    if (role == Qt::ToolTipRole) return QString::fromUtf8(ViewGridColumns()[section].hint);
    return {};
  }
  QVariant data(const QModelIndex& i, int role) const override {
    if (!i.isValid()) return {};
    const auto& r = grid_.Row(i.row() + 1);
    if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(r.cells[static_cast<std::size_t>(i.column())]);
    // Makes visible which rows the context menu actions for marked rows will work on. The mark
    // itself is switched in eventFilter by Shift with an arrow key.
    if (role == Qt::BackgroundRole && r.marked && i.column() > 0) return QColor(255, 240, 240);
    return {};
  }
  Qt::ItemFlags flags(const QModelIndex& i) const override {
    if (!i.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const auto& r = grid_.Row(i.row() + 1);
    // The number column stays read-only whatever its editable flag says, and a row without an
    // entry has nothing to write to. setData asks for these flags again, so a write that comes
    // from no editor is held to the same rule.
    if (r.entry && r.editable[static_cast<std::size_t>(i.column())] && i.column() != kVgNumber) f |= Qt::ItemIsEditable;
    return f;
  }
  // Choice cells take only their listed texts and store them in the entry.
  bool setData(const QModelIndex& i, const QVariant& v, int role) override {
    if (!i.isValid() || role != Qt::EditRole || !(flags(i) & Qt::ItemIsEditable)) return false;
    auto& r = grid_.Row(i.row() + 1);
    TSerchPolozkaObj& e = *r.entry;
    std::string text = S(v.toString());
    switch (i.column()) {
      case kVgSesName:
      case kVgExpName:
        // The limit is applied to the QString, before the change to UTF-8, so the cut can't fall
        // between the bytes of an accented letter. Both names are kept in the cells only; no field
        // of the entry is written for them.
        if (v.toString().size() > 99) text = S(v.toString().left(99));
        break;
      case kVgSum:
      case kVgHide:
        // Since other texts are refused here, the assignment below may take everything that isn't
        // "Ano" as false.
        if (text != "Ano" && text != "Ne") return false;
        (i.column() == kVgSum ? e.Souctovat : e.Skryvat) = text == "Ano";
        break;
      case kVgFormat: {
        const auto c = e.FormatChoices();
        // The allowed formats come from the entry, so they can differ from row to row. A text
        // outside this row's list leaves both the cell and the entry as they were.
        if (std::find(c.begin(), c.end(), text) == c.end()) return false;
        e.Format = text;
        break;
      }
      case kVgPeriod: {
        const auto& c = PeriodModeChoices();
        const auto it = std::find(c.begin(), c.end(), text);
        // A negative ObdobiIndex marks an entry without a choice of period, and such a row refuses
        // the edit. Otherwise the position in the list is stored, not the text: the third choice
        // is stored as 2.
        if (it == c.end() || e.ObdobiIndex < 0) return false;
        e.ObdobiIndex = static_cast<std::int32_t>(it - c.begin());
        break;
      }
      default: return false;
    }
    // Only an accepted text gets this far. A refused one has already returned, with the grid
    // untouched and the view not marked as changed.
    r.cells[static_cast<std::size_t>(i.column())] = text;
    emit dataChanged(i, i);
    changed_();
    return true;
  }
  // Takes a grid row, counted from 1. It is enough when only cell contents changed; when rows were
  // added, removed or moved, Reset is needed.
  void RowChanged(int row) {
    emit dataChanged(index(row - 1, 0), index(row - 1, kVgColumnCount - 1));
  }
  // Makes the table read all rows again. The view also loses its current cell, so a caller that
  // needs one must set it afterwards, as AddSelectedItem and DeleteColumnRow do.
  void Reset() {
    beginResetModel();
    endResetModel();
  }

 private:
  TViewGrid& grid_;
  std::function<void()> changed_;
};

namespace {

// The choice boxes of the sum, format, hide and period cells.
class ChoiceDelegate : public QStyledItemDelegate {
 public:
  // The grid is consulted only for the choices a row offers. Values go back through the model's
  // setData, so the checks there apply to what is picked here as well.
  ChoiceDelegate(TViewGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    QStringList items;
    const char* name = nullptr;
    const auto* e = grid_.Entry(i.row() + 1);
    switch (i.column()) {
      case kVgSum: items = kAnoNe; name = "CBAN"; break;
      case kVgHide: items = kAnoNe; name = "CBSkryvat"; break;
      case kVgFormat:
        // Returning null opens no editor. That is the outcome for a row without an entry and for
        // an item that offers no formats.
        if (!e) return nullptr;
        for (const auto& f : e->FormatChoices()) items << Q(f);
        if (items.isEmpty()) return nullptr;
        name = "CB_Format";
        break;
      case kVgPeriod:
        // The same test as in setData, so no box opens whose choice would then be refused.
        if (!e || e->ObdobiIndex < 0) return nullptr;
        for (const auto& p : PeriodModeChoices()) items << Q(p);
        name = "CbObdobi";
        break;
      default: {
        auto* ed = QStyledItemDelegate::createEditor(parent, o, i);
        // Stops the typing at the length to which setData would cut the text.
        if (auto* le = qobject_cast<QLineEdit*>(ed)) le->setMaxLength(99);
        return ed;
      }
    }
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& i) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      // The box can't be typed into, so this selects the matching choice. A cell text that isn't
      // among the choices leaves the first one selected.
      box->setCurrentText(i.data(Qt::EditRole).toString());
      return;
    }
    QStyledItemDelegate::setEditorData(editor, i);
  }
  void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      // The text is handed over rather than the index, because setData checks texts and works out
      // the stored value itself.
      m->setData(i, box->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, m, i);
  }

 private:
  TViewGrid& grid_;
};

}  // namespace

// ---- default dialogs ---------------------------------------------------------------

std::optional<std::string> TVybtabDialogs::SaveFileName(const std::string& title, const std::string& folder) {
  // Qt returns an empty string when the user cancels; it becomes nullopt, so callers need only one
  // test for "no file chosen". OpenFileName does the same.
  const QString f = QFileDialog::getSaveFileName(nullptr, Q(title), Q(folder), "Datový soubor (*.dat)");
  if (f.isEmpty()) return std::nullopt;
  return S(f);
}

std::optional<std::string> TVybtabDialogs::OpenFileName(const std::string& title, const std::string& folder) {
  const QString f =
      QFileDialog::getOpenFileName(nullptr, Q(title), Q(folder), "Datový soubor (*.dat);;Všechny soubory (*)");
  if (f.isEmpty()) return std::nullopt;
  return S(f);
}

// The answers for all views are returned as values of their own. Nothing is remembered here
// between calls, so acting on them for the remaining views is left to the caller.
TImportAnswer TVybtabDialogs::AskOverwrite(const std::string& view_name) {
  QMessageBox box(QMessageBox::Warning, "Výběr", Q("Importovaný výběr" + view_name + " již existuje chcete jej přepsat ?"));
  auto* yes = box.addButton("Ano", QMessageBox::YesRole);
  auto* no = box.addButton("Ne", QMessageBox::NoRole);
  auto* no_all = box.addButton("Ne všem", QMessageBox::NoRole);
  auto* yes_all = box.addButton("Ano všem", QMessageBox::YesRole);
  box.exec();
  const auto* b = box.clickedButton();
  if (b == yes) return TImportAnswer::Yes;
  if (b == yes_all) return TImportAnswer::YesToAll;
  if (b == no_all) return TImportAnswer::NoToAll;
  (void)no;
  // Also reached if the box ends without one of the three buttons tested above, so an overwrite is
  // reported only after a click on one of the yes buttons.
  return TImportAnswer::No;
}

std::optional<TVybtabDialogs::Picked> TVybtabDialogs::EditSumOrFormula(
    const std::vector<const TSerchPolozkaObj*>& offered, const std::string& formula, bool existing) {
  TFSouctPolVyb d;
  // The items point at entries that still belong to the caller's grid. The returned Picked holds
  // the same kind of pointers, so it must be used up before those rows are deleted or replaced.
  for (const TSerchPolozkaObj* e : offered) d.Items.push_back({e, 0});
  d.PrenastavPolozky();
  if (existing) {
    d.ChBVzorec->setChecked(true);
    d.EdVzorec->setText(Q(formula));
    d.ButtonSave->setText("Uložit");
  }
  // Accepting with no items left counts as a cancel, because a computed column needs at least one
  // item to work on.
  if (RunChoiceDialog(d) != QDialog::Accepted || d.Items.empty()) return std::nullopt;
  return Picked{d.FormulaText(), d.ChBVzorec->isChecked(), d.Items};
}
std::optional<TVybtabDialogs::Picked> TVybtabDialogs::EditComposedText(
    const std::vector<const TSerchPolozkaObj*>& offered, const std::string& text, bool existing) {
  TFTextPolVyb d;
  for (const TSerchPolozkaObj* e : offered) d.Items.push_back({e, 0});
  d.PrenastavPolozky();
  if (existing) {
    d.EdVzorec->setText(Q(text));
    d.ButtonSave->setText("Uložit");
  }
  if (RunChoiceDialog(d) != QDialog::Accepted || d.Items.empty()) return std::nullopt;
  // The middle value tells a formula from a sum in EditSumOrFormulaItem. EditComposedTextItem
  // doesn't read it, so it is simply false.
  return Picked{d.Template(), false, d.Items};
}
std::optional<TVybtabDialogs::ExternalItem> TVybtabDialogs::AddExternalItem() {
  TFExternPolVyb d;
  (void)RunChoiceDialog(d);
  // Whether an item was entered is judged by the alias: one that is blank or only spaces gives
  // nullopt, and no column is added.
  if (core::TrimSpaces(d.Alias()).empty()) return std::nullopt;
  return ExternalItem{d.Alias(), d.Name(), d.Length(), d.Numeric(), d.DefinitionFile()};
}
std::optional<std::vector<std::string>> TVybtabDialogs::EditConditions(const std::vector<std::string>& lines,
                                                                       bool numeric) {
  const base::AppContext& context = Context != nullptr ? *Context : base::CurrentAppContext();
  // The condition editor is reached through a hook of the application context. When no hook is
  // set, the lines come back unchanged, and EditCondition applies the same conditions again.
  if (context.openers.edit_item_conditions) return context.openers.edit_item_conditions(lines, numeric);
  return lines;
}

// ---- the form -----------------------------------------------------------------------

TVybtab::TVybtab(TVybtabEnv env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
  setObjectName("TVybtab");
  default_dialogs_.Context = env_.context;
  // A dialogs object supplied by the opener gets the form's context only if it has none yet, so a
  // context chosen by the opener is kept.
  if (env_.dialogs != nullptr && env_.dialogs->Context == nullptr) env_.dialogs->Context = env_.context;
  setWindowTitle(Q(std::to_string(env_.processingYear) + env_.captionTail));
  // The catalogue and the column builders take their item names from doc_.names, so it has to be
  // set before the first of them runs.
  doc_.names = env_.names;
  auto* layout = new QVBoxLayout(this);
  BuildMainMenu(layout);
  Pages = new QTabWidget(this);
  Pages->setObjectName("Pages");
  layout->addWidget(Pages);
  auto* p1 = new QWidget;
  auto* p2 = new QWidget;
  auto* p3 = new QWidget;
  Pages->addTab(p1, "Výběr");
  Pages->addTab(p2, "Obecné nastavení");
  Pages->addTab(p3, "Export nastavení");
  // All three pages must exist before data is loaded, because their handlers reach across: the
  // catalogue on the first page reads a check box on the second, and the file name field refreshes
  // a label on the third.
  BuildPageVyber(p1);
  BuildPageSettings(p2);
  BuildPageExport(p3);

  RefreshViewLists();
  // Loaded before the catalogue and the first columns are made, since both look up the user's own
  // names in this list.
  doc_.ownNames.Load(OwnNamesPath());
  RBAktMes->setText(
      QString("za aktuální měsíc %1/%2").arg(env_.processingMonth, 2, 10, QChar('0')).arg(env_.processingYear));
  // The month boxes need their entries before SettingsToControls can select the saved months in
  // them.
  FillMonthCombo(CBOd);
  FillMonthCombo(CBDo);
  // Loaded with false for the columns: what is wanted here are the saved settings, which the next
  // call puts on the screen.
  LoadViewFromFile(ViewsPath(), "", false, doc_);
  SettingsToControls();
  // Overrides the saved month choice that SettingsToControls has just shown, so the form opens on
  // the current month whatever OdDoCheck held.
  RBAktMes->setChecked(true);
  MonthControls(true);
  // A change of row already runs FillItemList through its signal. The direct call after it then
  // finds the same group and returns without doing the work twice.
  LbVybPol->setCurrentRow(0);
  FillItemList(false);
  if (!catalogue_.empty()) LbPol->setCurrentIndex(catalogue_model_->index(0));
  EdAktVybName->setText("Nezadáno");
  EdVybFileName->setText("Nezadáno");
  // The starting columns depend on RGSloupce, which SettingsToControls has filled by now. False
  // leaves out the clearing of the grid.
  StartNewView(false);
  // From here on a change of text counts as the user's own and enables the save button. The next
  // call then starts the form as unchanged.
  loading_ = false;
  SetChanged(false);
}

// The controls can still be read here, because Qt deletes child widgets in the base class
// destructor, after this body has run. Columns are left out of this save, so an unsaved view isn't
// written by it.
TVybtab::~TVybtab() {
  // The general settings are kept whenever the form goes.
  SaveOwnView("", false);
}

// Item editors, file pickers and the overwrite question are all fetched through here, so an opener
// that sets env_.dialogs replaces them together. The plain yes/no questions go through
// platform::dialog_host() instead.
TVybtabDialogs& TVybtab::Dialogs() { return env_.dialogs ? *env_.dialogs : default_dialogs_; }

// The files used by the form all sit in env_.winDir. The first holds the user's own views and the
// general settings; the one with the preset views is only read by this form.
std::string TVybtab::ViewsPath() const { return (std::filesystem::path(env_.winDir) / kViewsFileName).string(); }
std::string TVybtab::PresetViewsPath() const {
  return (std::filesystem::path(env_.winDir) / kPresetViewsFileName).string();
}
std::string TVybtab::OwnNamesPath() const {
  return (std::filesystem::path(env_.winDir) / kOwnNamesFileName).string();
}

// The connected lambdas run later, when the other pages exist too. Rows they pass on are grid
// rows, counted from 1. Without a current cell Qt reports row -1, which becomes 0, and
// DeleteColumnRow ignores that.
void TVybtab::BuildPageVyber(QWidget* page) {
  auto* g = new QGridLayout(page);
  LbVybPol = new QListWidget(page);
  LbVybPol->setObjectName("LbVybPol");
  for (const auto& grp : ViewItemGroups()) LbVybPol->addItem(QString::fromUtf8(grp.text));
  connect(LbVybPol, &QListWidget::currentRowChanged, this, [this] { FillItemList(false); });
  g->addWidget(LbVybPol, 0, 0, 3, 1);

  auto* heads = new QHBoxLayout;
  const char* captions[] = {"Poř.", "ID", " Název pro sestavy", "Název - export", "Vlastní název pro sestavy",
                            "Vlastní název pro export"};
  for (int tag = 1; tag <= 6; ++tag) {
    auto* b = new QPushButton(QString::fromUtf8(captions[tag - 1]), page);
    b->setObjectName(QString("btnSort%1").arg(tag));
    // The tag, 1 to 6, is what SortCatalogue receives as the column to sort by, so the captions
    // must stay in the order of the tags.
    b->setProperty("tag", tag);
    connect(b, &QPushButton::clicked, this, [this, tag] { SortClicked(tag); });
    heads->addWidget(b);
    SortButtons.push_back(b);
  }
  g->addLayout(heads, 0, 1);
  LbPol = new QListView(page);
  LbPol->setObjectName("LbPol");
  // Lets the list work out its layout from one line's size instead of measuring each line, which
  // counts with a long catalogue.
  LbPol->setUniformItemSizes(true);
  LbPol->setEditTriggers(QAbstractItemView::NoEditTriggers);
  catalogue_model_ = new QStringListModel(this);
  LbPol->setModel(catalogue_model_);
  QFont fixed("Monospace");
  fixed.setStyleHint(QFont::TypeWriter);
  LbPol->setFont(fixed);
  connect(LbPol, &QListView::doubleClicked, this,
          [this] { AddSelectedItem(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
  LbPol->installEventFilter(this);
  g->addWidget(LbPol, 1, 1);

  auto* find = new QHBoxLayout;
  EdFText = new QLineEdit(page);
  EdFText->setObjectName("EdFText");
  BtHledej = new QPushButton("Hledej", page);
  BtHledej->setObjectName("BtHledej");
  connect(BtHledej, &QPushButton::clicked, this, [this] { Search(); });
  connect(EdFText, &QLineEdit::returnPressed, this, [this] { Search(); });
  BTP1 = new QPushButton("+", page);
  BTP1->setObjectName("BTP1");
  BTP1->setToolTip("Přidat položku");
  connect(BTP1, &QPushButton::clicked, this,
          [this] { AddSelectedItem(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
  BTM1 = new QPushButton("-", page);
  BTM1->setObjectName("BTM1");
  BTM1->setToolTip("Odebrat položku");
  connect(BTM1, &QPushButton::clicked, this, [this] { DeleteColumnRow(VybGridTab->currentIndex().row() + 1); });
  BitBtnVypoctovaPol = new QPushButton("v +", page);
  BitBtnVypoctovaPol->setObjectName("BitBtnVypoctovaPol");
  BitBtnVypoctovaPol->setToolTip("Přidat vypočítávanou položku");
  // Row 0 asks for a new column. A double click on a formula cell passes the row of an existing
  // one, which is then edited in place.
  connect(BitBtnVypoctovaPol, &QPushButton::clicked, this, [this] { EditSumOrFormulaItem(0); });
  BitBtnTx = new QPushButton("tx +", page);
  BitBtnTx->setObjectName("BitBtnTx");
  BitBtnTx->setToolTip("Přidat vypočítávanou položku");
  connect(BitBtnTx, &QPushButton::clicked, this, [this] { EditComposedTextItem(0); });
  for (QWidget* w : std::initializer_list<QWidget*>{EdFText, BtHledej, BTP1, BTM1, BitBtnVypoctovaPol, BitBtnTx})
    find->addWidget(w);
  g->addLayout(find, 2, 1);

  VybGridTab = new QTableView(page);
  VybGridTab->setObjectName("VybGridTab");
  // The callback is how an edit in a cell reaches the save button; the model itself knows nothing
  // of the form.
  grid_model_ = new TViewGridModel(doc_.grid, [this] { SetChanged(true); }, this);
  VybGridTab->setModel(grid_model_);
  VybGridTab->setItemDelegate(new ChoiceDelegate(doc_.grid, VybGridTab));
  VybGridTab->verticalHeader()->setSectionsMovable(true);
  for (int c = 0; c < kVgColumnCount; ++c) VybGridTab->setColumnWidth(c, ViewGridColumns()[c].width);
  // The header reports positions from 0 and the grid counts from 1: dragging the third row to the
  // top gives from 2 and to 0, hence MoveRow(3, 1). Signals are blocked while the header is put
  // back, or that move would run this handler again and undo the change in the grid.
  connect(VybGridTab->verticalHeader(), &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
    // The model keeps the order; the header goes back to the identity.
    doc_.grid.MoveRow(from + 1, to + 1);
    VybGridTab->verticalHeader()->blockSignals(true);
    VybGridTab->verticalHeader()->moveSection(to, from);
    VybGridTab->verticalHeader()->blockSignals(false);
    grid_model_->Reset();
    SetChanged(true);
  });
  connect(VybGridTab, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (i.column() == kVgCondition) EditCondition(i.row() + 1);
    if (i.column() == kVgFormula) {
      const auto* e = doc_.grid.Entry(i.row() + 1);
      // Formulas and composed texts both keep their text in FormulaText, so the alias decides
      // which editor opens. A column with an empty text ignores the double click.
      if (e && !e->FormulaText.empty()) {
        if (IsComposedTextAlias(e->Alias))
          EditComposedTextItem(i.row() + 1);
        else
          EditSumOrFormulaItem(i.row() + 1);
      }
    }
  });
  VybGridTab->installEventFilter(this);
  g->addWidget(VybGridTab, 3, 0, 1, 2);
  AddExterPol = new QAction("AddExterPol", this);
  AddExterPol->setObjectName("AddExterPol");
  AddExterPol->setShortcut(QKeySequence("Ctrl+Shift+F10"));
  connect(AddExterPol, &QAction::triggered, this, [this] { AddExternalColumn(); });
  addAction(AddExterPol);
  DeleteVybRow = new QAction("DeleteVybRow", this);
  DeleteVybRow->setObjectName("DeleteVybRow");
  DeleteVybRow->setShortcut(QKeySequence("Alt+Z"));
  connect(DeleteVybRow, &QAction::triggered, this, [this] { DeleteColumnRow(VybGridTab->currentIndex().row() + 1); });
  addAction(DeleteVybRow);
  // The action pointer is taken by reference, so one call creates the action, stores it in its
  // member and puts it into the table's context menu.
  auto grid_action = [this](QAction*& a, const char* name, const char* text, std::function<void()> run) {
    a = new QAction(QString::fromUtf8(text), this);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, std::move(run));
    VybGridTab->addAction(a);
  };
  VybGridTab->setContextMenuPolicy(Qt::ActionsContextMenu);
  grid_action(Odstradek1, "Odstradek1", "Odstraň řádek",
              [this] { DeleteColumnRow(VybGridTab->currentIndex().row() + 1); });
  grid_action(OdstrOznRad, "OdstrOznRad", "Odstraň označené řádky", [this] {
    doc_.grid.DeleteMarkedRows();
    grid_model_->Reset();
    SetChanged(true);
  });
  grid_action(RozkopPodmOzn, "RozkopPodmOzn", "Rozkopíruj aktuální podmínku  na všechny označené ", [this] {
    // The grid has a current row of its own, which doesn't follow the table by itself. It must be
    // set first, or the condition would be copied from whichever row was current there before.
    doc_.grid.SetCurrentRow(VybGridTab->currentIndex().row() + 1);
    doc_.grid.CopyConditionToMarked();
    grid_model_->Reset();
    SetChanged(true);
  });
  grid_action(UlozVlastniNazev, "UlozVlastniNazev", "Ulož jako vlastní název pro sestavy",
              [this] { StoreOwnNames(true, false); });
  grid_action(UlozVlastniExpNazev, "UlozVlastniExpNazev", "Ulož jako vlastní název pro export",
              [this] { StoreOwnNames(false, true); });
  grid_action(Uloobanzvypolokydovlastnch1, "Uloobanzvypolokydovlastnch1", "Ulož oba názvy položky do vlastních",
              [this] { StoreOwnNames(true, true); });
  Vymavlastnnzev1 = new QAction("Vymaž vlastní název", this);
  Vymavlastnnzev1->setObjectName("Vymavlastnnzev1");
  connect(Vymavlastnnzev1, &QAction::triggered, this, [this] { ClearOwnNamesOfCatalogueLine(); });
  // A menu request leaves the focus where it is.
  Vyberpoloku1 = new QAction(QString::fromUtf8("Vyber položku"), this);
  Vyberpoloku1->setObjectName("Vyberpoloku1");
  connect(Vyberpoloku1, &QAction::triggered, this,
          [this] { AddSelectedItem(QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier)); });
  Vyberpolokupouijvlastnnzvy1 = new QAction(QString::fromUtf8("Vyber položku - použij vlastní názvy"), this);
  Vyberpolokupouijvlastnnzvy1->setObjectName("Vyberpolokupouijvlastnnzvy1");
  connect(Vyberpolokupouijvlastnnzvy1, &QAction::triggered, this, [this] { AddSelectedItem(true); });
  LbPol->setContextMenuPolicy(Qt::ActionsContextMenu);
  LbPol->addAction(Vyberpoloku1);
  LbPol->addAction(Vyberpolokupouijvlastnnzvy1);
  LbPol->addAction(Vymavlastnnzev1);

  auto* side = new QGridLayout;
  side->addWidget(new QLabel("Název výběru :"), 0, 0);
  EdAktVybName = new QLineEdit(page);
  EdAktVybName->setObjectName("EdAktVybName");
  side->addWidget(EdAktVybName, 0, 1);
  side->addWidget(new QLabel("Název výstupního souboru pro export:"), 1, 0);
  EdVybFileName = new QLineEdit(page);
  EdVybFileName->setObjectName("EdVybFileName");
  side->addWidget(EdVybFileName, 1, 1);
  connect(EdAktVybName, &QLineEdit::textChanged, this, [this] {
    if (!loading_) SetChanged(true);
  });
  connect(EdVybFileName, &QLineEdit::textChanged, this, [this] {
    // The name goes into doc_ even while a view is being loaded, because the path label is built
    // from doc_. Only the changed mark is held back then.
    doc_.exportPath.Name = Trimmed(EdVybFileName->text());
    if (!loading_) SetChanged(true);
    ShowExportPath();
  });
  BtBtnSave = new QPushButton("Ulož výběr", page);
  BtBtnSave->setObjectName("BtBtnSave");
  connect(BtBtnSave, &QPushButton::clicked, this, [this] {
    // A blank name is refused before anything is written. After the save the lists are read again,
    // so that a view saved under a new name shows up in them.
    const std::string name = Trimmed(EdAktVybName->text());
    if (name.empty()) {
      core::ShowInfoBox("Zadejte prosím název výběru", 'W');
      return;
    }
    SaveOwnView(name, true);
    RefreshViewLists();
    SetChanged(false);
  });
  BitBtn4 = new QPushButton("&Nový výběr", page);
  BitBtn4->setObjectName("BitBtn4");
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    if (Changed() && !AskDiscard("Předchozí výběr byl změněn a neuložen, chcete začít nový výběr?")) return;
    EdAktVybName->setText("Nezadáno");
    EdVybFileName->setText("Nezadáno");
    StartNewView(true);
    // The two setText calls above may have enabled the save button; a view just started counts as
    // unchanged, so that is taken back last.
    SetChanged(false);
  });
  side->addWidget(BtBtnSave, 2, 0);
  side->addWidget(BitBtn4, 2, 1);
  RBAktMes = new QRadioButton(page);
  RBAktMes->setObjectName("RBAktMes");
  RBOdDo = new QRadioButton("od měsíce", page);
  RBOdDo->setObjectName("RBOdDo");
  RBOdDo->setToolTip("Za měsíce se vypisují jen  M,S,H,K,P,U položky");
  CBOd = new QComboBox(page);
  CBOd->setObjectName("CBOd");
  CBDo = new QComboBox(page);
  CBDo->setObjectName("CBDo");
  // clicked is sent for the user's clicks but not for setChecked, so MonthControls can set both
  // radio buttons without being called again.
  connect(RBAktMes, &QRadioButton::clicked, this, [this] { MonthControls(true); });
  connect(RBOdDo, &QRadioButton::clicked, this, [this] { MonthControls(false); });
  side->addWidget(RBAktMes, 3, 0, 1, 2);
  side->addWidget(RBOdDo, 4, 0);
  side->addWidget(CBOd, 4, 1);
  side->addWidget(new QLabel("do"), 5, 0);
  side->addWidget(CBDo, 5, 1);
  ChBMesiceJednotlive = new QCheckBox("jednotlivě", page);
  ChBMesiceJednotlive->setObjectName("ChBMesiceJednotlive");
  ChBMesiceSoucet = new QCheckBox("součet", page);
  ChBMesiceSoucet->setObjectName("ChBMesiceSoucet");
  ChBAddVyberName = new QCheckBox("Přidat název výběru do názvu výstupu", page);
  ChBAddVyberName->setObjectName("ChBAddVyberName");
  ChBKmenDataInVzorecByAktMesic = new QCheckBox("Kmenové položky ve vypočítávaných pouze za aktuální měsíc ", page);
  ChBKmenDataInVzorecByAktMesic->setObjectName("ChBKmenDataInVzorecByAktMesic");
  ChbJednaPodmStaci = new QCheckBox("Musí být splněna alespoň jedna podmínka", page);
  ChbJednaPodmStaci->setObjectName("ChbJednaPodmStaci");
  side->addWidget(new QLabel("Hodnoty za měsíce :"), 6, 0);
  side->addWidget(ChBMesiceJednotlive, 6, 1);
  side->addWidget(ChBMesiceSoucet, 7, 1);
  side->addWidget(ChBAddVyberName, 8, 0, 1, 2);
  side->addWidget(ChBKmenDataInVzorecByAktMesic, 9, 0, 1, 2);
  side->addWidget(ChbJednaPodmStaci, 10, 0, 1, 2);
  g->addLayout(side, 0, 2, 3, 1);

  auto* lists = new QTabWidget(page);
  lists->setObjectName("ViewLists");
  auto* preset = new QWidget;
  auto* pl = new QVBoxLayout(preset);
  LbPrednVybery = new QListWidget(preset);
  LbPrednVybery->setObjectName("LbPrednVybery");
  BitBtn2 = new QPushButton("&Načti", preset);
  BitBtn2->setObjectName("BitBtn2");
  pl->addWidget(LbPrednVybery);
  pl->addWidget(BitBtn2);
  auto* own = new QWidget;
  auto* ol = new QVBoxLayout(own);
  LbSaveVybery = new QListWidget(own);
  LbSaveVybery->setObjectName("LbSaveVybery");
  BitBtn5 = new QPushButton("&Načti", own);
  BitBtn5->setObjectName("BitBtn5");
  BitBtnVymaz = new QPushButton("Vymaž", own);
  BitBtnVymaz->setObjectName("BitBtnVymaz");
  BitBtnVymaz->setToolTip("Vymaže výběr");
  ol->addWidget(LbSaveVybery);
  ol->addWidget(BitBtn5);
  ol->addWidget(BitBtnVymaz);
  LbSaveVybery->installEventFilter(this);
  LbPrednVybery->installEventFilter(this);
  lists->addTab(preset, "Přednastavené");
  lists->addTab(own, "Vlastní");
  // Shared by the button and the double click; Enter in the list arrives here too, because
  // eventFilter clicks the button. A refusal in AskDiscard leaves the present view as it was.
  auto load_own = [this] {
    if (auto* it = LbSaveVybery->currentItem()) {
      if (Changed() && !AskDiscard("Předchozí výběr byl změněn a neuložen, chcete opravdu načíst nový?")) return;
      LoadOwnView(S(it->text()), true);
    }
  };
  auto load_preset = [this] {
    if (auto* it = LbPrednVybery->currentItem()) {
      if (Changed() && !AskDiscard("Předchozí výběr byl změněn a neuložen, chcete opravdu načíst nový?")) return;
      LoadPresetView(S(it->text()));
    }
  };
  connect(BitBtn5, &QPushButton::clicked, this, load_own);
  connect(LbSaveVybery, &QListWidget::itemDoubleClicked, this, load_own);
  connect(BitBtn2, &QPushButton::clicked, this, load_preset);
  connect(LbPrednVybery, &QListWidget::itemDoubleClicked, this, load_preset);
  // Works on the saved file only. The columns on the screen stay, even if they were loaded from
  // the view being removed, and could be saved again under a name.
  const auto delete_own = [this] {
    auto* it = LbSaveVybery->currentItem();
    if (!it) return;
    RemoveView(ViewsPath(), S(it->text()));
    RefreshViewLists();
  };
  connect(BitBtnVymaz, &QPushButton::clicked, this, delete_own);
  Vymaz1 = new QAction("Vymaž", LbSaveVybery);
  Vymaz1->setObjectName("Vymaz1");
  Vymaz1->setToolTip("Vymaže výběr");
  LbSaveVybery->addAction(Vymaz1);
  LbSaveVybery->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(Vymaz1, &QAction::triggered, this, delete_own);
  g->addWidget(lists, 4, 0);

  auto* bottom = new QHBoxLayout;
  BitBtn1 = new QPushButton("Vytvoř výstup", page);
  BitBtn1->setObjectName("BitBtn1");
  connect(BitBtn1, &QPushButton::clicked, this, [this] { MakeOutput(); });
  CancelBtn = new QPushButton("Zavřít", page);
  CancelBtn->setObjectName("CancelBtn");
  // Goes through close() so that closeEvent gets the chance to ask about unsaved changes.
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::close);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, CancelBtn})
    bottom->addWidget(w);
  g->addLayout(bottom, 4, 1, 1, 2);
}

void TVybtab::BuildMainMenu(QVBoxLayout* layout) {
  auto* bar = new QMenuBar(this);
  bar->setObjectName("MainMenu");
  // Accepts the menu bar as well as a menu as the owner, since both offer addAction. The returned
  // action goes into a member, and its object name is set from the second argument.
  const auto item = [this](auto* owner, const char* name, const QString& text, auto&& slot) {
    QAction* a = owner->addAction(text);
    a->setObjectName(name);
    connect(a, &QAction::triggered, this, std::forward<decltype(slot)>(slot));
    return a;
  };
  Vytvorvystup1 = item(bar, "Vytvorvystup1", "Vytvoř výstup", [this] { MakeOutput(); });
  QMenu* views = bar->addMenu("Nastavení výběru");
  views->setObjectName("Nastavenvbru1");
  QMenu* exports = views->addMenu("Exportovat");
  exports->setObjectName("Exportovat1");
  Aktuln2 = item(exports, "Aktuln2", "Aktuální výběr", [this] { ExportCurrentView(); });
  Vechnyvbry1 = item(exports, "Vechnyvbry1", "Všechny výběry", [this] { ExportAllViews(); });
  Importovat1 = item(views, "Importovat1", "Importovat", [this] { ImportViewsFromFile(); });
  Zavrit1 = item(bar, "Zavrit1", "Zavřít", [this] { close(); });
  Zavrit1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  QMenu* help = bar->addMenu("Nápověda");
  help->setObjectName("Napoveda1");
  // Uses the opener's context if there is one and the application's current one otherwise, as
  // EditConditions does. The menu slots hold this lambda by value, because the local variable is
  // gone by the time they run.
  const auto show_help = [this](int topic) {
    (env_.context != nullptr ? *env_.context : base::CurrentAppContext()).ShowHelp(topic);
  };
  Aktuln1 = item(help, "Aktuln1", "Aktuální", [show_help] { show_help(kViewChoiceHelpContext); });
  Obsah1 = item(help, "Obsah1", "&Obsah", [show_help] { show_help(kHelpContents); });
  help->addSeparator();
  MVerze = item(help, "MVerze", "&Verze   ", [this] { ui::ShowVersionDialog(this); });
  layout->setMenuBar(bar);
}

// The order of the texts in these combo boxes is part of the stored settings: ControlsToSettings
// keeps positions, not texts. A text inserted in the middle would shift the meaning of settings
// saved earlier.
void TVybtab::BuildPageSettings(QWidget* page) {
  auto* g = new QGridLayout(page);
  int row = 0;
  // This helper and the two after it each fill the current row and move on by one, so the order of
  // the calls is the order on the page.
  auto combo = [&](const char* name, const char* label, const QStringList& items) {
    auto* b = new QComboBox(page);
    b->setObjectName(name);
    b->addItems(items);
    g->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
    g->addWidget(b, row++, 1);
    return b;
  };
  auto edit = [&](const char* name, const char* label) {
    auto* e = new QLineEdit(page);
    e->setObjectName(name);
    g->addWidget(new QLabel(QString::fromUtf8(label)), row, 0);
    g->addWidget(e, row++, 1);
    return e;
  };
  auto check = [&](const char* name, const char* label) {
    auto* c = new QCheckBox(QString::fromUtf8(label), page);
    c->setObjectName(name);
    g->addWidget(c, row++, 0, 1, 2);
    return c;
  };
  RGSloupce = combo("RGSloupce", "Základní zobrazované sloupce nového výběru",
                    {"Osobní Číslo ", "Osobní Číslo + Příjmení a jméno", "Id.Zam", "Id.Zam + Příjmení  a jméno",
                     "Žádné"});
  RBVyberDleStav = combo("RBVyberDleStav",
                         "Rozsah výběru zaměstnanců (nastavení rozsahu se ukládá spolu s výběrem)",
                         {"Všechny -  nezavedení (stav 30)", "Všechny + nezavedení (stav 30)",
                          "Jen zrušené (rozvázaný pracovní poměr)", "Dle výběru (př.: 0..10, 20)",
                          "Z archivu (stav 50)..v jiné volbě není archiv podporován",
                          "Všechny -  nezavedení (stav 30)  - zrušení (Zruš)"});
  // activated, and textEdited on the next field, are sent only for the user's own input.
  // AfterViewLoaded can therefore set both controls without the view being marked as changed.
  connect(RBVyberDleStav, &QComboBox::activated, this, [this] { SetChanged(true); });
  EdStavRozsah = edit("EdStavRozsah", "");
  connect(EdStavRozsah, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  g->addWidget(new QLabel("Předvolené součtování skupiny položek "), row++, 0);
  const char* families[] = {"Základní údaje", "Mzdové údaje", "Dovolená, nemocenská", "Průměrné výdělky",
                            "Nápočty, roční zúčtování daně", "Srážky ze mzdy", "Osobní údaje", "M položky",
                            "S položky", "H položky", "K položky", "P položky", "U položky", "Personální údaje",
                            "Ostatní údaje"};
  for (int i = 0; i < 15; ++i) {
    // Object names run from CBa1 to CBa14, and the last one is spelled Cba15; Qt compares object
    // names with regard to case. The vector counts from 0, so CBa[14] is the box named Cba15.
    const std::string name = i == 14 ? "Cba15" : "CBa" + std::to_string(i + 1);
    CBa.push_back(combo(name.c_str(), families[i], kAnoNe));
  }
  LNulovyNumZnak = edit("LNulovyNumZnak", "Hodnota položky pro prázdnou číselnou hodnotu : ");
  LNulovyTextZnak = edit("LNulovyTextZnak", "Hodnota položky pro prázdnou textovou hodnotu : ");
  LNulovyDatumZnak = edit("LNulovyDatumZnak", "Hodnota položky pro prázdnou datumovou hodnotu : ");
  LbDesOdDelovact = edit("LbDesOdDelovact", "Desetiný oddělovač (tečka) : ");
  LBPolOdDelovac = edit("LBPolOdDelovac", "Oddělovač položek : ");
  LBTextOdDelovac = edit("LBTextOdDelovac", "Oddělovač textu : ");
  CBVystKodovani = combo("CBVystKodovani", "Výstupní kódování :",
                         {"Latin2  (CP852)", "Kameník  (CP895)", "IBM (bez diakritiky)", "Windows-1250",
                          "Iso Latin2 ( 8859-2 )"});
  CBCSVvcetneNadpisu = combo("CBCSVvcetneNadpisu", "Exportovat včetně nadpisu :", kAnoNe);
  CBSouctovat = combo("CBSouctovat", "Zobrazit součty :", kAnoNe);
  CBFiltrPrav = combo("CBFiltrPrav", "Použít podmínky (filtrovací pravidla) :", kAnoNe);
  CBInfTerxt = combo("CBInfTerxt", "Tisknout hlavičku :", kAnoNe);
  CBOdstrRadky = combo("CBOdstrRadky", "Odstranit řádky neodpovídající podmínkám :", kAnoNe);
  LBTextPolozkyBezPodm = edit("LBTextPolozkyBezPodm", "Předtext položky neodpovídající podmínkám : ");
  LBTextPolozkyChybnePodm = edit("LBTextPolozkyChybnePodm", "Hodnota položky neodpovídající podmínkám : ");
  CbUplatneniPodminky =
      combo("CbUplatneniPodminky", "Uplatnit podmínku na :", {"Součet i měsíce", "Jen na měsíce", "Jen na součet"});
  CBImportWithSetting = combo("CBImportWithSetting", "Při importu načíst včetně nastavení  :", kAnoNe);
  ChbNulDataWarning = check("ChbNulDataWarning", "Upozorňovat na rozsah mimo dostupné měsíce (nulová data):");
  ChBShowZrusenePolozky = check("ChBShowZrusenePolozky", "Nabídnout ve výběru i zrušené a rezervní položky :");
  // Forced, because the group stays the same while the set of offered items changes; without it
  // FillItemList would return early.
  connect(ChBShowZrusenePolozky, &QCheckBox::toggled, this, [this] { FillItemList(true); });
  ChbPovolenaEditace = check("ChbPovolenaEditace", "Povolit editaci dat tabulky :");
  ChbLoadNamesFromVyb =
      check("ChbLoadNamesFromVyb", "Při načtení výběrů obnovovat názvy položek podle vlastních názvů :");
  // Hidden and in no layout, yet needed: SettingsToControls puts ShowMes into it and
  // ControlsToSettings reads it back, which carries the setting through a load and a save.
  CBRozMes = new QComboBox(page);
  CBRozMes->setObjectName("CBRozMes");
  CBRozMes->addItems(kAnoNe);
  CBRozMes->hide();
  BitBtn6 = new QPushButton("Ulož nastavení", page);
  BitBtn6->setObjectName("BitBtn6");
  connect(BitBtn6, &QPushButton::clicked, this, [this] { SaveOwnView("", false); });
  g->addWidget(BitBtn6, row++, 0);
}

void TVybtab::BuildPageExport(QWidget* page) {
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel("Předvolená cesta pro export souboru aktuálního výběru"), 0, 0, 1, 2);
  g->addWidget(new QLabel("Adresář"), 1, 0);
  DESaveDir = new QLineEdit(page);
  DESaveDir->setObjectName("DESaveDir");
  g->addWidget(DESaveDir, 1, 1);
  const char* labels[] = {"První volitelná položka", "Druhá volitelná položka", "Třetí volitelná položka"};
  // Addresses of the three members, so that one loop can create the boxes and store each in its
  // place. The connects further down rely on the members being filled here.
  QComboBox** boxes[] = {&CBSaveFileP1, &CBSaveFileP2, &CBSaveFileP3};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QComboBox(page);
    b->setObjectName(QString("CBSaveFileP%1").arg(i + 1));
    // An editable box also accepts typed text, and it lets setCurrentText show a stored text that
    // isn't among the offered parts.
    b->setEditable(true);
    for (const auto& c : FileNamePartChoices()) b->addItem(Q(c));
    g->addWidget(new QLabel(QString::fromUtf8(labels[i])), 2 + i, 0);
    g->addWidget(b, 2 + i, 1);
    *boxes[i] = b;
  }
  LbExportPath = new QLabel(page);
  LbExportPath->setObjectName("LbExportPath");
  g->addWidget(LbExportPath, 5, 0, 1, 2);
  auto changed = [this] {
    // While controls are filled from the view they must not read each other back.
    if (loading_) return;
    // All the fields are copied, whichever of them changed. ShowExportPath builds its text from
    // doc_, so it has to come after them.
    doc_.exportPath.Dir = S(DESaveDir->text());
    doc_.exportPath.Pol1 = S(CBSaveFileP1->currentText());
    doc_.exportPath.Pol2 = S(CBSaveFileP2->currentText());
    doc_.exportPath.Pol3 = S(CBSaveFileP3->currentText());
    ShowExportPath();
    SetChanged(true);
  };
  connect(DESaveDir, &QLineEdit::textChanged, this, changed);
  for (auto* b : {CBSaveFileP1, CBSaveFileP2, CBSaveFileP3}) connect(b, &QComboBox::currentTextChanged, this, changed);
  BitBtn8 = new QPushButton("Nastav pro všechny uložené výběry", page);
  BitBtn8->setObjectName("BitBtn8");
  connect(BitBtn8, &QPushButton::clicked, this, [this] {
    const auto m = Question("Výběr - nastavení převolených cest",
                            "Pozor...chcete opravdu změnit nastavení cest u všech vlastních výběrů ?");
    // No and Cancel both stop here. What gets applied is the path in doc_, not the controls; the
    // handlers above keep the two equal while the user types.
    if (platform::dialog_host().ask(m, platform::Buttons::YesNoCancel, platform::Answer::Yes) != platform::Answer::Yes)
      return;
    ApplyExportPathToEveryView(ViewsPath(), doc_.exportPath);
    // Reuses the question builder for a plain note, so the kind has to be changed before the
    // message is shown.
    auto info = Question("Info", "Nastavení provedeno.");
    info.kind = 'I';
    platform::dialog_host().show_message(info);
  });
  BitBtn3 = new QPushButton("Ulož nastavení", page);
  BitBtn3->setObjectName("BitBtn3");
  connect(BitBtn3, &QPushButton::clicked, this, [this] { SaveOwnView("", false); });
  g->addWidget(BitBtn8, 6, 0);
  g->addWidget(BitBtn3, 6, 1);
}

// There is no separate flag: the enabled save button is the record of unsaved changes. Enabling or
// disabling it for some other reason would also change when the form asks before closing, loading
// or starting a new view.
bool TVybtab::Changed() const { return BtBtnSave->isEnabled(); }
void TVybtab::SetChanged(bool changed) { BtBtnSave->setEnabled(changed); }

// True only for Yes. No and Cancel mean the same here, so callers simply stop and keep the present
// view.
bool TVybtab::AskDiscard(const std::string& first_line) {
  const auto m = Question("Výběr", first_line + "\r" + kDiscardTail);
  return platform::dialog_host().ask(m, platform::Buttons::YesNoCancel, platform::Answer::Yes) ==
         platform::Answer::Yes;
}

// ---- catalogue ------------------------------------------------------------------------

void TVybtab::FillItemList(bool force) {
  // While closeEvent is at work a refill is skipped. If the user cancels the closing, closing_ is
  // reset and the list follows the group again.
  if (closing_) return;
  const int group = LbVybPol->currentRow();
  // Skipping the refill also keeps the order the user has sorted the lines into. force is for
  // callers that changed what the lines contain, such as the own names or the check box for
  // cancelled items.
  if (group == last_group_ && !force) return;
  catalogue_ = FillCatalogue(group, ChBShowZrusenePolozky->isChecked(), doc_.names, doc_.ownNames);
  last_group_ = group;
  ShowCatalogue();
}

// The list gets exactly one line per catalogue_ element, in the same order. Other methods rely on
// this when they use the row of the list as an index into catalogue_, so whatever reorders or
// refills catalogue_ must call this afterwards.
void TVybtab::ShowCatalogue() {
  QStringList lines;
  lines.reserve(static_cast<int>(catalogue_.size()));
  for (const auto& l : catalogue_) lines << Q(CatalogueLineText(l, doc_.ownNames));
  catalogue_model_->setStringList(lines);
}

// Replacing the lines loses the selection, so the chosen item is noted first, by its IdentPol
// together with its DFDNameId, and looked up again in the new order. A row number would not do,
// since the sort moves the items.
void TVybtab::SortClicked(int tag) {
  const int current = LbPol->currentIndex().row();
  const std::string chosen =
      current >= 0 && current < static_cast<int>(catalogue_.size()) ? catalogue_[current].entry.IdentPol : "";
  const int chosen_file = current >= 0 && current < static_cast<int>(catalogue_.size())
                              ? catalogue_[current].entry.DFDNameId : 0;
  SortCatalogue(catalogue_, tag, sort_ascending_, doc_.ownNames);
  // One direction serves all headings and turns after each click. A click on another heading
  // therefore also sorts the opposite way from the click before it.
  sort_ascending_ = !sort_ascending_;
  ShowCatalogue();
  // With no selection before the sort, chosen is empty and no line gets selected.
  for (std::size_t i = 0; i < catalogue_.size(); ++i)
    if (!chosen.empty() && catalogue_[i].entry.IdentPol == chosen && catalogue_[i].entry.DFDNameId == chosen_file)
      LbPol->setCurrentIndex(catalogue_model_->index(static_cast<int>(i)));
}

// The current row is passed along so the search knows where the user stands; it is -1 when nothing
// is selected. A negative result leaves the selection alone.
void TVybtab::Search() {
  const int found = SearchCatalogue(catalogue_, doc_.ownNames, S(EdFText->text()), LbPol->currentIndex().row());
  if (found >= 0) LbPol->setCurrentIndex(catalogue_model_->index(found));
}

// ---- columns ----------------------------------------------------------------------------

void TVybtab::PlaceWithNames(std::unique_ptr<TSerchPolozkaObj> e, int row, bool sum, bool period_editable,
                             bool use_own_names) {
  // The names are copied out of the entry before it is moved into the grid, which owns it from
  // then on. The user's own names replace the defaults one by one: if only the export name is
  // stored, the report name stays the default.
  std::string rep = e->DefaultName;
  std::string exp = e->DefaultExpName;
  if (use_own_names) {
    std::string own_exp;
    std::string own_rep;
    if (doc_.ownNames.Find(e->IdentPol, own_exp, own_rep)) {
      if (!own_rep.empty()) rep = own_rep;
      if (!own_exp.empty()) exp = own_exp;
    }
  }
  e->Souctovat = sum;
  doc_.grid.PlaceEntry(row, std::move(e), rep, exp, period_editable);
}

// The grid gets a copy of the catalogue entry, so edits to the column don't reach the catalogue.
// Period and sum flag are worked out before the entry is moved away, as e is empty after
// PlaceWithNames. A negative target row means nothing can be placed.
void TVybtab::AddSelectedItem(bool use_own_names) {
  SetChanged(true);
  const int line = LbPol->currentIndex().row();
  if (line < 0 || line >= static_cast<int>(catalogue_.size())) return;
  SyncCurrentRow();
  const int row = doc_.grid.PrepareTargetRow();
  if (row < 0) return;
  auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateCopy(&catalogue_[line].entry));
  const auto period = AddedItemPeriod(*e);
  e->ObdobiIndex = period.mode;
  const bool sum = DefaultSumFlag(*e, doc_.general);
  PlaceWithNames(std::move(e), row, sum, period.editable, use_own_names);
  grid_model_->Reset();
  // Reset has cleared the current cell, so the new column's is set here. The grid row becomes a
  // model row by subtracting 1: grid row 5 is model row 4.
  VybGridTab->setCurrentIndex(grid_model_->index(row - 1, kVgSesName));
}

// Passes the table's current cell on to the grid, and must run before PrepareTargetRow when the
// user's position should count. Without a current cell the grid keeps the row it had.
void TVybtab::SyncCurrentRow() {
  if (VybGridTab->currentIndex().isValid()) doc_.grid.SetCurrentRow(VybGridTab->currentIndex().row() + 1);
}

// Accepts rows from 1 to RowCount() - 1, which shuts out the hidden row 0 and the 0 that callers
// pass when there is no current cell.
void TVybtab::DeleteColumnRow(int row) {
  if (row < 1 || row >= doc_.grid.RowCount()) return;
  doc_.grid.DeleteColumnRow(row);
  grid_model_->Reset();
  // The row that moved up becomes current, or the new last one if the last was deleted. With a
  // RowCount() of 4 after deleting row 4, min(4, 3) - 1 selects model row 2.
  VybGridTab->setCurrentIndex(grid_model_->index(std::min(row, doc_.grid.RowCount() - 1) - 1, kVgSesName));
  SetChanged(true);
}

// For the columns a new view starts with: they aren't summed, have period mode 0 and let the
// period be edited. The user's own names are used only if ChbLoadNamesFromVyb is ticked, while
// AddJmenoColumn always looks for them.
void TVybtab::AddBaseColumn(int file, const std::string& key) {
  const int row = doc_.grid.PrepareTargetRow();
  if (row < 0) return;
  auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(file, key, doc_.names));
  e->ObdobiIndex = 0;
  PlaceWithNames(std::move(e), row, false, true, ChbLoadNamesFromVyb->isChecked());
}

void TVybtab::AddJmenoColumn() {
  const int row = doc_.grid.PrepareTargetRow();
  if (row < 0) return;
  // Item 104a serves only as a base to start from; the fields that matter for this column are
  // overwritten below. IdentPol becomes "Jmeno", so own names are looked up under that key and not
  // under 104a.
  auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(1, "104a", doc_.names));
  e->IdentPol = "Jmeno";
  e->Alias = "XJmeno";
  e->DefaultName = "Příjmení a jméno";
  e->DefaultExpName = "Jmeno";
  e->PolTyp = kViewSpecialKind;
  e->ObdobiIndex = 0;
  e->IsNumerical = false;
  e->Delka = 29;
  e->Format = std::string(kFormatValue);
  e->Podminka = std::string(kNoCondition);
  PlaceWithNames(std::move(e), row, false, true, true);
}

// The cases follow the order of the texts in RGSloupce. Index 3, for example, puts 1e first and
// the name column after it, while index 4, "Žádné", adds nothing.
void TVybtab::StartNewView(bool clear) {
  if (clear) doc_.grid.DeleteAllColumnRows();
  switch (RGSloupce->currentIndex()) {
    case 0: AddBaseColumn(1, "1a"); break;
    case 1: AddBaseColumn(1, "1a"); AddJmenoColumn(); break;
    // Keys are stored without the "Y" that screens put before them.
    case 2: AddBaseColumn(1, "1e"); break;
    case 3: AddBaseColumn(1, "1e"); AddJmenoColumn(); break;
    default: break;
  }
  // Numbering comes after the columns are placed and before Reset, so the table reads finished
  // numbers.
  doc_.grid.NumberRows();
  grid_model_->Reset();
  doc_.grid.SetCurrentRow(1);
  VybGridTab->setCurrentIndex(grid_model_->index(0, kVgSesName));
}

// Adds a column that isn't taken from the catalogue: a computed one or an external item. The entry
// starts as a copy of item 104a and is then rewritten field by field. False means the grid had no
// row for it, and nothing was added; marking the view as changed is left to the caller.
bool TVybtab::AddCustomColumn(const std::string& key, const std::string& name, int kind, int file, bool numeric,
                              int width, const std::string& alias) {
  auto e = std::make_unique<TSerchPolozkaObj>(TSerchPolozkaObj::CreateByKey(1, "104a", doc_.names));
  SyncCurrentRow();
  const int row = doc_.grid.PrepareTargetRow();
  if (row < 0) return false;
  if (width != -1) {
    e->DFDNameId = file;
    e->Alias = alias;
    e->IdentPol = e->DefaultExpName = key;
    e->PolTyp = kind;
    e->DefaultName = name;
    e->Podminka = std::string(kNoCondition);
    e->Format = std::string(kFormatValue);
    int w = 0;
    // The name look-ups are optional hooks, so each is tested before the call. The width they
    // report through w counts only if a name came back; otherwise it is stored as 0.
    e->AbbrevName = doc_.names.AbbrevItemName ? doc_.names.AbbrevItemName(key, w) : std::string();
    e->AbbrevWidth = e->AbbrevName.empty() ? 0 : w;
    e->TextName = doc_.names.TextItemName ? doc_.names.TextItemName(key, w) : std::string();
    e->TextWidth = e->TextName.empty() ? 0 : w;
    e->FormulaText = kind == kViewComputedKind ? FormulaDisplayText(alias) : std::string();
    e->Value.clear();
    e->Delka = width;
    e->IsNumerical = numeric;
    e->IsDatum = false;
    e->GroupByte = 0;
  }
  e->ObdobiIndex = 4;
  // Copied first, because the entry is moved in the same call that needs its two names.
  const std::string rep = e->DefaultName;
  const std::string exp = e->DefaultExpName;
  doc_.grid.PlaceEntry(row, std::move(e), rep, exp, true);
  grid_model_->Reset();
  VybGridTab->setCurrentIndex(grid_model_->index(row - 1, kVgSesName));
  return true;
}

// Lists the columns a formula or text may refer to, from the top row down, and stops at the limit:
// of 30 suitable columns a limit of 26 gives the first 26. Computed columns are left out, so one
// can't be built on another. The pointers belong to the grid and end with their rows.
std::vector<const TSerchPolozkaObj*> TVybtab::OfferedVariables(std::size_t limit) const {
  std::vector<const TSerchPolozkaObj*> out;
  for (int r = 1; r < doc_.grid.RowCount() && out.size() < limit; ++r) {
    const auto* e = doc_.grid.Row(r).entry.get();
    if (e && e->PolTyp != kViewComputedKind) out.push_back(e);
  }
  return out;
}

// Row 0 creates a column; a positive row edits the one already there. Both ways end in the same
// text builders, but an existing entry is changed in place, so its position, format and condition
// stay.
void TVybtab::EditSumOrFormulaItem(int row) {
  TSerchPolozkaObj* existing = row > 0 ? doc_.grid.Entry(row) : nullptr;
  const auto offered = OfferedVariables(SIZE_MAX);
  if (offered.empty()) {
    core::ShowInfoBox("Pro vytvoření vypočítávané položky,\nmusí být ve vybraných položkách alespoň 1 nevypočítávaná "
                      "položka.\n\nVypočítávaná položka nelze vytvořit.\n", 'W');
    return;
  }
  // The test lets 676 items through, the number named in the message, and refuses from 677 on.
  if (offered.size() >= 677) {
    core::ShowInfoBox("Pro vytvoření vypočítávané položky je maximum 676 položek\n\nVypočítávaná položka nelze "
                      "vytvořit.\n", 'W');
    return;
  }
  // FormulaText carries a prefix that the editor doesn't show: "V:A+B" is passed on as "A+B". A
  // text without this prefix opens the editor with an empty formula.
  const std::string formula =
      existing && existing->FormulaText.rfind("V:", 0) == 0 ? existing->FormulaText.substr(2) : std::string();
  const auto picked = Dialogs().EditSumOrFormula(offered, formula, existing != nullptr);
  if (!picked || picked->picked.empty()) return;
  // Typed text makes it a formula even if the formula box isn't ticked. Only an unticked box with
  // no text gives a plain sum over the picked items.
  const bool as_formula = picked->viaFormula || !picked->text.empty();
  const TComputedColumnText t = as_formula ? BuildFormulaColumn(picked->text, picked->picked)
                                           : BuildSumColumn(picked->picked);
  if (existing) {
    existing->Alias = t.alias;
    existing->IdentPol = existing->DefaultExpName = existing->DefaultName = t.display;
    existing->ObdobiIndex = 4;
    existing->FormulaText = as_formula ? FormulaDisplayText(t.alias) : std::string();
    auto& cells = doc_.grid.Row(row).cells;
    // The table shows the cells and not the entry, so they must be brought into line by hand after
    // the entry has changed.
    cells[kVgKey] = cells[kVgExpName] = cells[kVgSesName] = t.display;
    cells[kVgFormula] = existing->FormulaText;
    grid_model_->Reset();
    SetChanged(true);
    return;
  }
  if (AddCustomColumn(t.display, t.display, kViewComputedKind, 1, true, 1, t.alias)) SetChanged(true);
}

// Works like EditSumOrFormulaItem, but offers at most the first 26 suitable columns, marks the
// result as not numeric and needs a text. An empty text is treated as a cancel, because there is
// no sum to fall back on.
void TVybtab::EditComposedTextItem(int row) {
  TSerchPolozkaObj* existing = row > 0 ? doc_.grid.Entry(row) : nullptr;
  const auto offered = OfferedVariables(26);
  if (offered.empty()) {
    core::ShowInfoBox("Pro vytvoření skládané textové položky,\nmusí být ve vybraných položkách alespoň 1 základní "
                      "položka.\n\nTextová položka nelze vytvořit.\n", 'W');
    return;
  }
  // Only a text with the prefix "T:" is taken over, without the prefix; anything else starts the
  // editor empty.
  const std::string text =
      existing && existing->FormulaText.rfind("T:", 0) == 0 ? existing->FormulaText.substr(2) : std::string();
  const auto picked = Dialogs().EditComposedText(offered, text, existing != nullptr);
  if (!picked || picked->text.empty() || picked->picked.empty()) return;
  const TComputedColumnText t = BuildComposedTextColumn(picked->text, picked->picked);
  if (existing) {
    existing->Alias = t.alias;
    existing->IdentPol = existing->DefaultExpName = existing->DefaultName = t.display;
    // Set again on an edit, since the composed result is text and must not be treated as a number.
    existing->IsNumerical = false;
    existing->FormulaText = FormulaDisplayText(t.alias);
    auto& cells = doc_.grid.Row(row).cells;
    cells[kVgKey] = cells[kVgExpName] = cells[kVgSesName] = t.display;
    cells[kVgFormula] = existing->FormulaText;
    grid_model_->Reset();
    SetChanged(true);
    return;
  }
  if (AddCustomColumn(t.display, t.display, kViewComputedKind, 1, false, 1, t.alias)) SetChanged(true);
}

void TVybtab::AddExternalColumn() {
  const auto item = Dialogs().AddExternalItem();
  if (!item) return;
  const std::string alias = core::TrimSpaces(item->alias);
  if (alias.empty()) return;
  int width = 0;
  try {
    std::size_t used = 0;
    width = std::stoi(core::TrimSpaces(item->width), &used);
    // std::stoi stops at the first character that isn't a digit, so the count of used characters
    // is compared with the whole length: "12x" uses 2 of 3 and is refused. Text without digits, or
    // a number too large for int, throws by itself and ends in the same message.
    if (used != core::TrimSpaces(item->width).size()) throw std::invalid_argument("width");
  } catch (const std::exception&) {
    core::ShowInfoBox("'" + item->width + "' is not a valid integer value", 'W');
    return;
  }
  // The alias without spaces around it serves as the key, and with an "X" in front as the column's
  // Alias: "ABC" gives key "ABC" and Alias "XABC".
  if (AddCustomColumn(alias, core::TrimSpaces(item->name), kViewSpecialKind, item->file, item->numeric, width,
                      "X" + alias))
    SetChanged(true);
}

// The condition can't be typed into its cell, as setData refuses that column. It is changed in the
// entry here, and the resulting text is then copied into the cell for display.
void TVybtab::EditCondition(int row) {
  TSerchPolozkaObj* e = doc_.grid.Entry(row);
  if (!e) return;
  ApplyConditionLines(*e, Dialogs().EditConditions(ConditionLines(*e), NumericConditionMode(*e)));
  doc_.grid.Row(row).cells[kVgCondition] = e->Podminka;
  grid_model_->RowChanged(row);
  SetChanged(true);
}

void TVybtab::StoreOwnNames(bool report, bool export_name) {
  const int row = VybGridTab->currentIndex().row() + 1;
  TSerchPolozkaObj* e = doc_.grid.Entry(row);
  // Own names are kept only for ordinary items, not for computed or special columns.
  if (!e || e->PolTyp != kViewItemKind) return;
  const auto& cells = doc_.grid.Row(row).cells;
  // The list keeps both names of a key: start from what it holds now.
  std::string own_exp;
  std::string own_rep;
  (void)doc_.ownNames.Find(e->IdentPol, own_exp, own_rep);
  TSerchPolozkaObj names = *e;
  names.ExpName = own_exp;
  names.NameOnSest = own_rep;
  const std::string rep = core::TrimSpaces(cells[kVgSesName]);
  const std::string exp = core::TrimSpaces(cells[kVgExpName]);
  // A blank cell, or a name that wasn't asked for, leaves the stored one as it is. Saving only the
  // report name thus keeps an export name stored earlier.
  if (report && !rep.empty()) names.NameOnSest = rep;
  if (export_name && !exp.empty()) names.ExpName = exp;
  if (doc_.ownNames.Update(names, true, OwnNamesPath())) FillItemList(true);
}

// Hands over a copy of the entry with both names empty, so the catalogue's own entry isn't
// touched. The forced refill then shows the lines with the updated list of names.
void TVybtab::ClearOwnNamesOfCatalogueLine() {
  const int line = LbPol->currentIndex().row();
  if (line < 0 || line >= static_cast<int>(catalogue_.size())) return;
  TSerchPolozkaObj names = catalogue_[static_cast<std::size_t>(line)].entry;
  if (names.PolTyp != kViewItemKind) return;
  names.ExpName.clear();
  names.NameOnSest.clear();
  if (doc_.ownNames.Update(names, true, OwnNamesPath())) FillItemList(true);
}

// ---- views ---------------------------------------------------------------------------------

void TVybtab::RefreshViewLists() {
  // The names are also kept in own_views_, which ImportViewsFromFile passes on as the list of
  // existing views. It must be refreshed after each change to the views file, or the import would
  // work with old names.
  own_views_ = ReadViewNames(ViewsPath());
  LbSaveVybery->clear();
  for (const auto& v : own_views_) LbSaveVybery->addItem(Q(v));
  LbPrednVybery->clear();
  for (const auto& v : ReadViewNames(PresetViewsPath())) LbPrednVybery->addItem(Q(v));
}

// Reads the controls first, so what is saved is what the user sees. With false for with_columns it
// serves as the plain save of the settings, used by both settings buttons and by the destructor.
bool TVybtab::SaveOwnView(const std::string& name, bool with_columns) {
  ControlsToSettings();
  TViewSaveContext ctx;
  ctx.ownNamesPath = OwnNamesPath();
  ctx.userId = env_.userId;
  ctx.now = core::NowDateTime();
  return SaveViewToFile(ViewsPath(), name, with_columns, doc_, ctx);
}

// Callers must have set loading_. Otherwise setting DESaveDir would run the export page's handler,
// which would copy the old texts of the three boxes over the values just loaded, before they could
// be shown.
void TVybtab::AfterViewLoaded(const std::string& name) {
  EdAktVybName->setText(Q(name));
  EdVybFileName->setText(Q(doc_.exportPath.Name));
  RBVyberDleStav->setCurrentIndex(doc_.range.Choice);
  EdStavRozsah->setText(Q(doc_.range.States));
  DESaveDir->setText(Q(doc_.exportPath.Dir));
  CBSaveFileP1->setCurrentText(Q(doc_.exportPath.Pol1));
  CBSaveFileP2->setCurrentText(Q(doc_.exportPath.Pol2));
  CBSaveFileP3->setCurrentText(Q(doc_.exportPath.Pol3));
  grid_model_->Reset();
  doc_.grid.SetCurrentRow(1);
  VybGridTab->setCurrentIndex(grid_model_->index(0, kVgSesName));
  ShowExportPath();
  SetChanged(false);
}

// The controls are copied into doc_ before the load, so settings the user changed but hasn't saved
// are not lost from it. AfterViewLoaded shows only what belongs to the view and doesn't refill the
// general settings.
void TVybtab::LoadOwnView(const std::string& name, bool with_columns) {
  loading_ = true;
  ControlsToSettings();
  LoadViewFromFile(ViewsPath(), name, with_columns, doc_);
  AfterViewLoaded(name);
  loading_ = false;
}

// Differs from LoadOwnView only in the file it reads. Its name goes into the name field, so saving
// puts the view among the user's own and leaves the preset file alone.
void TVybtab::LoadPresetView(const std::string& name) {
  loading_ = true;
  ControlsToSettings();
  LoadViewFromFile(PresetViewsPath(), name, true, doc_);
  AfterViewLoaded(name);
  loading_ = false;
}

// Writes only the current view, as it stands on the screen, so changes not yet saved are exported
// too. The save button keeps its state, since the user's own views file isn't touched.
void TVybtab::ExportCurrentView() {
  const std::string name = Trimmed(EdAktVybName->text());
  if (name.empty()) {
    core::ShowInfoBox("Zadejte prosím název výběru", 'W');
    return;
  }
  const auto file = Dialogs().SaveFileName("Zadejte soubor pro uložení nastavení výběru", transfer_folder_);
  if (!file) return;
  std::error_code ec;
  if (std::filesystem::exists(*file, ec) && !std::filesystem::remove(*file, ec)) {
    core::ShowInfoBox("Ukládání souboru se nezdařilo....soubor nelze přepsat", 'W');
    return;
  }
  ControlsToSettings();
  TViewSaveContext ctx;
  ctx.userId = env_.userId;
  ctx.now = core::NowDateTime();
  // The folder is remembered only after a successful save; the next file dialog, for export or
  // import, then starts there.
  if (SaveViewToFile(*file, name, true, doc_, ctx))
    transfer_folder_ = std::filesystem::path(*file).parent_path().string();
  else
    core::ShowInfoBox("Ukládání souboru se nezdařilo.", 'W');
}

// The current view is saved under its name first, then the views file is copied as a whole. That
// is why a name is required, and why the copy includes the latest changes.
void TVybtab::ExportAllViews() {
  const std::string name = Trimmed(EdAktVybName->text());
  if (name.empty()) {
    core::ShowInfoBox("Aktuální výběr není uložen...zadejte prosím název výběru", 'W');
    return;
  }
  const auto file = Dialogs().SaveFileName("Zadejte soubor pro uložení nastavení výběru", transfer_folder_);
  if (!file) return;
  std::error_code ec;
  if (std::filesystem::exists(*file, ec) && !std::filesystem::remove(*file, ec)) {
    core::ShowInfoBox("Ukládání souboru se nezdařilo....soubor nelze přepsat", 'W');
    return;
  }
  const bool saved = SaveOwnView(name, true);
  std::filesystem::copy_file(ViewsPath(), *file, std::filesystem::copy_options::overwrite_existing, ec);
  if (saved && !ec)
    transfer_folder_ = std::filesystem::path(*file).parent_path().string();
  else
    core::ShowInfoBox("Ukládání souboru se nezdařilo.", 'W');
  RefreshViewLists();
  SetChanged(false);
}

void TVybtab::ImportViewsFromFile() {
  if (Trimmed(EdAktVybName->text()).empty()) {
    core::ShowInfoBox("Aktuální výběr není uložen...zadejte prosím název výběru", 'W');
    return;
  }
  const auto file = Dialogs().OpenFileName("Vyberte soubor pro importování výběrů", transfer_folder_);
  if (!file) return;
  // The combo box holds the Ano/Ne list, so index 0 means that settings are imported as well. The
  // last argument is called with a view's name to get the user's decision about overwriting it.
  ImportViews(*file, ViewsPath(), CBImportWithSetting->currentIndex() == 0, own_views_,
              [this](const std::string& n) { return Dialogs().AskOverwrite(n); });
  RefreshViewLists();
}

// ---- settings and months --------------------------------------------------------------------

void TVybtab::SettingsToControls() {
  const auto& g = doc_.general;
  // The earlier value is put back at the end instead of false, so a caller that is still loading
  // isn't cut short by this call.
  const bool was = loading_;
  loading_ = true;
  DESaveDir->setText(Q(doc_.exportPath.Dir));
  CBSaveFileP1->setCurrentText(Q(doc_.exportPath.Pol1));
  CBSaveFileP2->setCurrentText(Q(doc_.exportPath.Pol2));
  CBSaveFileP3->setCurrentText(Q(doc_.exportPath.Pol3));
  CBVystKodovani->setCurrentIndex(g.VystKodovani);
  RGSloupce->setCurrentIndex(g.ZobrSloupce);
  LNulovyNumZnak->setText(Q(g.DefNumVal));
  LNulovyTextZnak->setText(Q(g.DefTextVal));
  LNulovyDatumZnak->setText(Q(g.DefDatVal));
  LbDesOdDelovact->setText(Q(g.DesOddel));
  LBTextOdDelovac->setText(Q(g.TXTOddel));
  CBCSVvcetneNadpisu->setCurrentIndex(g.CSVPrvniRadek);
  LBPolOdDelovac->setText(Q(g.PolOddel));
  CBSouctovat->setCurrentIndex(g.ShowSoucty);
  CBRozMes->setCurrentIndex(g.ShowMes);
  CBFiltrPrav->setCurrentIndex(g.UseRules);
  ChbPovolenaEditace->setChecked(g.PovolEditaciTabulky);
  ChBKmenDataInVzorecByAktMesic->setChecked(g.KmenDataInVzorecByAktMesic);
  ChbLoadNamesFromVyb->setChecked(g.NastavNazvyDleVyberu);
  // The toggled signal would refill the catalogue; it is blocked because this call only shows a
  // stored value.
  ChBShowZrusenePolozky->blockSignals(true);
  ChBShowZrusenePolozky->setChecked(g.ShowZrusenePolozky);
  ChBShowZrusenePolozky->blockSignals(false);
  ChbNulDataWarning->setChecked(g.NulWarning);
  CBInfTerxt->setCurrentIndex(g.PrintHead);
  // setChecked doesn't run MonthControls, so the month boxes are not enabled or disabled by this
  // line. The constructor calls MonthControls afterwards to bring them into line.
  RBOdDo->setChecked(g.OdDoCheck);
  ChBAddVyberName->setChecked(g.AddExpName);
  SelectMonthInCombo(CBOd, g.Od);
  SelectMonthInCombo(CBDo, g.Do);
  LBTextPolozkyBezPodm->setText(Q(g.TextPolozkyBezPodm));
  LBTextPolozkyChybnePodm->setText(Q(g.TextPolozkyChybnePodm));
  CBOdstrRadky->setCurrentIndex(g.CBOdstrRadky);
  CbUplatneniPodminky->setCurrentIndex(g.CBUplatneniPodminky);
  ChBMesiceSoucet->setChecked(g.MesiceZvlast);
  ChBMesiceJednotlive->setChecked(g.MesiceJednotlive);
  ChbJednaPodmStaci->setChecked(g.JednaPodmStaci);
  CBImportWithSetting->setCurrentIndex(g.ImportWithSetting);
  for (std::size_t i = 0; i < CBa.size(); ++i) CBa[i]->setCurrentIndex(g.CBa[i]);
  ShowExportPath();
  loading_ = was;
}

// The counterpart of SettingsToControls: a new setting needs a line in both, or it is lost on a
// save or not shown after a load. The state range is read here too, but shown by AfterViewLoaded.
void TVybtab::ControlsToSettings() {
  auto& g = doc_.general;
  doc_.exportPath.Dir = S(DESaveDir->text());
  doc_.exportPath.Pol1 = S(CBSaveFileP1->currentText());
  doc_.exportPath.Pol2 = S(CBSaveFileP2->currentText());
  doc_.exportPath.Pol3 = S(CBSaveFileP3->currentText());
  doc_.exportPath.Name = Trimmed(EdVybFileName->text());
  doc_.range.Choice = RBVyberDleStav->currentIndex();
  doc_.range.States = S(EdStavRozsah->text());
  g.VystKodovani = CBVystKodovani->currentIndex();
  g.ZobrSloupce = RGSloupce->currentIndex();
  g.DefNumVal = S(LNulovyNumZnak->text());
  g.DefTextVal = S(LNulovyTextZnak->text());
  g.DefDatVal = S(LNulovyDatumZnak->text());
  g.DesOddel = S(LbDesOdDelovact->text());
  g.TXTOddel = S(LBTextOdDelovac->text());
  g.CSVPrvniRadek = CBCSVvcetneNadpisu->currentIndex();
  g.PolOddel = S(LBPolOdDelovac->text());
  g.ShowSoucty = CBSouctovat->currentIndex();
  g.ShowMes = CBRozMes->currentIndex();
  g.UseRules = CBFiltrPrav->currentIndex();
  g.PovolEditaciTabulky = ChbPovolenaEditace->isChecked();
  g.KmenDataInVzorecByAktMesic = ChBKmenDataInVzorecByAktMesic->isChecked();
  g.NastavNazvyDleVyberu = ChbLoadNamesFromVyb->isChecked();
  g.ShowZrusenePolozky = ChBShowZrusenePolozky->isChecked();
  g.NulWarning = ChbNulDataWarning->isChecked();
  g.PrintHead = CBInfTerxt->currentIndex();
  g.OdDoCheck = RBOdDo->isChecked();
  g.AddExpName = ChBAddVyberName->isChecked();
  g.Od = CBOd->currentIndex();
  g.Do = CBDo->currentIndex();
  g.TextPolozkyBezPodm = S(LBTextPolozkyBezPodm->text());
  g.TextPolozkyChybnePodm = S(LBTextPolozkyChybnePodm->text());
  g.CBOdstrRadky = CBOdstrRadky->currentIndex();
  g.CBUplatneniPodminky = CbUplatneniPodminky->currentIndex();
  g.MesiceZvlast = ChBMesiceSoucet->isChecked();
  g.MesiceJednotlive = ChBMesiceJednotlive->isChecked();
  g.JednaPodmStaci = ChbJednaPodmStaci->isChecked();
  g.ImportWithSetting = CBImportWithSetting->currentIndex();
  // Box and stored value are matched by position alone, so the order in which BuildPageSettings
  // adds the boxes must not change.
  for (std::size_t i = 0; i < CBa.size(); ++i) g.CBa[i] = CBa[i]->currentIndex();
}

// Reads doc_ and not the controls, so a changed control must be copied into doc_ before this is
// called.
void TVybtab::ShowExportPath() {
  LbExportPath->setText(
      Q(ExportPathLabel(doc_.exportPath, env_.processingMonth, env_.processingYear, env_.companyNumber)));
}

void TVybtab::FillMonthCombo(QComboBox* box) {
  box->clear();
  // The processing year comes first and the year before it second, 24 entries in all. For 2024,
  // index 0 is 01/2024, index 11 is 12/2024 and index 13 is 02/2023.
  for (int year : {env_.processingYear, env_.processingYear - 1})
    for (int m = 1; m <= 12; ++m) box->addItem(QString("%1/%2").arg(m, 2, 10, QChar('0')).arg(year));
}

void TVybtab::SelectMonthInCombo(QComboBox* box, int index) {
  // Only 0 to 23 are positions in the box. Any other stored value, such as -1 from a box without a
  // selection, falls back to the first entry.
  box->setCurrentIndex(index < -23 || index > 23 || index < 0 ? 0 : index);
}

// Sets both radio buttons, as turning one on is what turns the other off. For the current month
// alone a total over months has no use, so the separate values are ticked, the total is cleared
// and both boxes are locked.
void TVybtab::MonthControls(bool current_only) {
  RBAktMes->setChecked(current_only);
  RBOdDo->setChecked(!current_only);
  CBOd->setEnabled(!current_only);
  CBDo->setEnabled(!current_only);
  if (current_only) {
    ChBMesiceSoucet->setChecked(false);
    ChBMesiceJednotlive->setChecked(true);
  }
  ChBMesiceSoucet->setEnabled(!current_only);
  ChBMesiceJednotlive->setEnabled(!current_only);
}

// ---- output and closing ------------------------------------------------------------------------

void TVybtab::MakeOutput() {
  if (!env_.builder) return;
  // At least one kind of month values must be chosen, so separate months are ticked if the total
  // isn't. This has to come before ControlsToSettings, or doc_ would still hold neither.
  if (!ChBMesiceSoucet->isChecked()) ChBMesiceJednotlive->setChecked(true);
  ControlsToSettings();
  TViewOutputContext ctx;
  ctx.viewName = S(EdAktVybName->text());
  ctx.currentMonthOnly = RBAktMes->isChecked();
  // Unlike the settings, which keep positions, the context gets the month texts, such as
  // "03/2024".
  ctx.monthFromText = S(CBOd->currentText());
  ctx.monthToText = S(CBDo->currentText());
  ctx.processingMonth = env_.processingMonth;
  ctx.processingYear = env_.processingYear;
  ctx.companyNumber = env_.companyNumber;
  ctx.viewsPath = ViewsPath();
  MakeViewOutput(doc_, ctx, *env_.builder);
  grid_model_->Reset();
}

// Returning true ends the key's handling, so neither the list nor the dialog acts on it again.
// Keys that match no case go on to the base class and then to the widget.
bool TVybtab::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && watched == LbPol) {
      AddSelectedItem(key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
    if (enter && watched == LbSaveVybery) {
      BitBtn5->click();
      return true;
    }
    if (enter && watched == LbPrednVybery) {
      // Clicking the button, and not loading directly, keeps the question about unsaved changes in
      // one place for mouse and keyboard.
      BitBtn2->click();
      return true;
    }
  }
  if (watched == VybGridTab && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = VybGridTab->currentIndex().row() + 1;
    SetChanged(true);
    if (key->modifiers() == Qt::ShiftModifier && key->key() == Qt::Key_Insert) {
      // Shift+Insert moves one row down. The event sent here passes through this filter again, but
      // without Shift it matches no case and reaches the table's own handling.
      QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
      QApplication::sendEvent(VybGridTab, &down);
      return true;
    }
    if (key->modifiers() == Qt::ShiftModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
      // Shift with an arrow marks or unmarks the row it leaves.
      if (row >= 1 && row < doc_.grid.RowCount()) {
        doc_.grid.Row(row).marked = !doc_.grid.Row(row).marked;
        grid_model_->RowChanged(row);
      }
      // row counts from 1 and next is a model row from 0. From grid row 3, Down gives 3, which is
      // grid row 4, and Up gives 1, which is grid row 2. At either end the mark still changes but
      // the cursor stays.
      const int next = key->key() == Qt::Key_Down ? row : row - 2;
      if (next >= 0 && next < grid_model_->rowCount())
        VybGridTab->setCurrentIndex(grid_model_->index(next, VybGridTab->currentIndex().column()));
      return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        VybGridTab->currentIndex().column() == kVgCondition) {
      EditCondition(row);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TVybtab::closeEvent(QCloseEvent* event) {
  // Set before the question is shown, and taken back only if the user cancels. Until then
  // FillItemList does nothing.
  closing_ = true;
  if (Changed()) {
    const auto m = Question("Výběr", "Výběr byl změněn, chcete jej před odchodem uložit?");
    const auto a = platform::dialog_host().ask(m, platform::Buttons::YesNoCancel, platform::Answer::Yes);
    if (a == platform::Answer::Cancel) {
      closing_ = false;
      // Ignoring the event keeps the form open with its changes still marked as unsaved.
      event->ignore();
      return;
    }
    if (a == platform::Answer::Yes) {
      // The columns are included in this save. After No, execution runs on to accept and the
      // column changes are dropped, though the destructor still saves the general settings.
      SaveOwnView(Trimmed(EdAktVybName->text()), true);
      SetChanged(false);
    }
  }
  event->accept();
}

}  // namespace pel::tableview
