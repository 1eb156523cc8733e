/*
 * Shows the item tree as an editable two-column window and carries the edits into the report
 * record and its file. RebuildTree fills model_ and makes one row for each model node: rows_ runs
 * parallel to model_.Nodes, and a row holds its model index under kModelRole. An edit stays in its
 * row until MnUlozitClick passes the marked rows to WriteItem and then calls WriteFile once. The
 * base class leaves reading, writing and filter settings to TFormHJMHZ_zam and TFormHJMHZ_Firma,
 * and the two functions at the end open them modally.
 */
#include "filings/jmhz/editors/forms/JmhzEditorForms.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <memory>
#include <optional>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/catalogue/JmhzListCommands.h"
#include "filings/jmhz/forms/PropertyEditLink.h"
#include "filings/jmhz/forms/PropertyTree.h"
#include "filings/jmhz/forms/PublishedCodeLists.h"
#include "filings/jmhz/forms/TreePrint.h"
#include "filings/jmhz/forms/TreeRichText.h"
#include "filings/records/JmhzReportObjects.h"
#include "filings/records/JmhzReportList.h"
#include "base/files/CompanyPeriod.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::filings::jmhz::editors {

namespace jf = jmhz::forms;

namespace {

constexpr int kModelRole = Qt::UserRole + 7;

QString Q(const std::string& s) { return QString::fromStdString(s); }

void SetUnderline(QTreeWidgetItem* node, bool on) {
  QFont f = node->font(0);
  f.setUnderline(on);
  node->setFont(0, f);
}

void SetBold(QTreeWidgetItem* node, bool on) {
  for (int c = 0; c < 2; ++c) {
    QFont f = node->font(c);
    f.setBold(on);
    node->setFont(c, f);
  }
}

int PeriodMonth() {
  base::ICompanyPeriod* period = base::CompanyPeriod();
  return period != nullptr ? period->PeriodMonth() : 1;
}

}  // namespace

// The tree is not built in this constructor: RebuildTree calls ReadItem and BuildOptions, which
// the derived classes supply and which cannot be reached before their part of the object exists.
// Each derived constructor calls it itself.
TJmhzEditorForm::TJmhzEditorForm(QWidget* owner, TJmhzEditorContext context, TJmhzEditorKind kind)
    : QDialog(owner), context_(std::move(context)), kind_(kind) {
  month_ = context_.Month > 0 ? context_.Month : PeriodMonth();
  const bool employee = kind == TJmhzEditorKind::Employee;
  // The in-place editor takes its code lists from the catalogue of the open tree.
  SetPropertyCatalogueKind(employee ? kCatalogueJmhzPersonItems : kCatalogueJmhzEmployerItems);
  // Find tells whether code lists are in place already; an existing set is not replaced.
  if (!jf::PropertyCodeLists().Find) jf::InstallPublishedCodeLists();

  auto* menu = new QMenuBar(this);
  save_ = menu->addAction("Uložit ");
  save_->setObjectName("MnUlozit");
  // The enabled state doubles as the flag for unsaved changes: while it is off, ConfirmSaveChanges
  // asks nothing.
  save_->setEnabled(false);
  find_ = menu->addAction("Hledat");
  find_->setObjectName("Hledat1");
  find_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  print_ = menu->addAction("Tisk");
  print_->setObjectName("isk1");
  viewer_ = menu->addAction("Do prohlížečky");
  viewer_->setObjectName(employee ? "DoProhleky1" : "Doprohleky1");
  close_ = menu->addAction("Zavřít");
  close_->setObjectName(employee ? "Zavt1" : "zavt1");

  tree_ = new jf::TPropertyTree(this);
  tree_->setObjectName("VST3");
  tree_->setHeaderLabels({"Název položky", "Hodnota"});
  tree_->setFont(QFont("Arial", 12));
  tree_->setIndentation(19);

  description_ = new QPlainTextEdit(this);
  description_->setObjectName("MemPopis");
  description_->setReadOnly(true);
  heading_ = new QLabel("Popis položky:", this);
  heading_->setObjectName("LbNadpis0");
  path_ = new QLabel(this);
  path_->setObjectName("LbPopis90");
  path_->setWordWrap(true);

  auto* expand = new QPushButton("Rozbalit vše", this);
  expand->setObjectName("BtRozbal");
  auto* collapse = new QPushButton("Sbalit vše", this);
  collapse->setObjectName("BtSbalit");
  filter_by_form_ = new QCheckBox("Filtrovat podle typu formuláře (doporučeno)", this);
  filter_by_form_->setObjectName("ChFiltrovatPolozky");
  filter_by_form_->setChecked(true);
  hide_crossed_ = new QCheckBox(this);
  hide_crossed_->setObjectName("ChbKrizekPolozky");
  // Not shown, yet checked, and Visibility reads it: rows whose value begins with "#" are hidden
  // in both editors.
  hide_crossed_->setChecked(true);
  hide_crossed_->setVisible(false);
  direction_ = new QGroupBox("Směr vyhledávání", this);
  direction_->setObjectName("RadioGroupSmerHledani");
  auto* down = new QRadioButton("Dolů", direction_);
  down->setChecked(true);
  auto* up = new QRadioButton("Nahoru", direction_);
  auto* dir_layout = new QVBoxLayout(direction_);
  dir_layout->addWidget(down);
  dir_layout->addWidget(up);
  direction_->setVisible(false);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar");

  bottom_ = new QWidget(this);
  bottom_->setObjectName("PanelDolni");
  // The employee editor casts this layout and the outer one back to QHBoxLayout and QVBoxLayout to
  // insert its own controls, so their types must stay.
  auto* bottom_layout = new QHBoxLayout(bottom_);
  bottom_layout->addWidget(expand);
  bottom_layout->addWidget(collapse);
  bottom_layout->addWidget(filter_by_form_);

  auto* side = new QVBoxLayout;
  side->addWidget(heading_);
  side->addWidget(description_, 1);
  side->addWidget(path_);
  auto* body = new QHBoxLayout;
  body->addWidget(tree_, 3);
  body->addLayout(side, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addLayout(body, 1);
  layout->addWidget(bottom_);
  layout->addWidget(status_);

  // Just the value column of an item row with a kind above 1 can be edited. The test of
  // rebuilding_ comes before the model index is used, as the row and model_ may not belong
  // together during a rebuild.
  tree_->SetOnEditing([this](QTreeWidgetItem* node, int column) {
    const jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(node);
    if (rebuilding_ || column != 1 || n == nullptr) return false;
    const int m = node->data(0, kModelRole).toInt();
    return model_.Nodes[static_cast<std::size_t>(m)].Data.IsSection == 0 && n->Data.Kind > 1;
  });
  tree_->SetOnCreateEditor([](jf::TPropertyTree&, QTreeWidgetItem*, int) {
    return std::make_shared<jf::TPropertyEditLink>();
  });
  tree_->SetOnNodeChanged([this](QTreeWidgetItem* node) {
    jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(node);
    if (n == nullptr) return;
    node->setText(1, Q(n->Data.Value));
    if (n->Data.Changed != 0) {
      SetBold(node, true);
      save_->setEnabled(true);
    }
  });
  // Clearing and filling the tree can move the current row while model_ is already the new one, so
  // an old index could point past its nodes; hence the test of rebuilding_.
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    if (!rebuilding_) ShowDescription(node);
  });
  connect(expand, &QPushButton::clicked, tree_, &QTreeWidget::expandAll);
  connect(collapse, &QPushButton::clicked, tree_, &QTreeWidget::collapseAll);
  connect(hide_crossed_, &QCheckBox::clicked, this, [this] { ApplyFilter(EmptyItemsShown()); });
  connect(save_, &QAction::triggered, this, [this] { (void)MnUlozitClick(); });
  connect(find_, &QAction::triggered, this, [this] { HledatClick(); });
  connect(viewer_, &QAction::triggered, this, [this] { (void)jf::ShowTreeInViewer(*tree_); });
  // Closing goes through closeEvent, which asks about unsaved changes.
  connect(close_, &QAction::triggered, this, &QDialog::close);
}

TJmhzEditorForm::~TJmhzEditorForm() = default;

// A catalogue given in the context wins; an empty one means the built-in catalogue of the editor's
// kind.
std::span<const TUdajeHlaseniMPSV> TJmhzEditorForm::Catalogue() const {
  if (!context_.Catalogue.empty()) return context_.Catalogue;
  return kind_ == TJmhzEditorKind::Employee ? JmhzPersonItems() : JmhzEmployerItems();
}

// Reads every value again through ReadItem and makes all rows anew. Pointers to rows taken before
// the call are dead after it, which is why last_found_ is reset and rows_ refilled. The new rows
// are all visible, so ApplyFilter has to follow where the filters should hold.
void TJmhzEditorForm::RebuildTree() {
  rebuilding_ = true;
  const std::span<const TUdajeHlaseniMPSV> catalogue = Catalogue();
  model_ = BuildJmhzItemTree(
      catalogue, BuildOptions(), [this](const TUdajeHlaseniMPSV& item, int index) { return ReadItem(item, index); },
      &fill_errors_);
  tree_->setUpdatesEnabled(false);
  // An open in-place editor belongs to a row that clear() is about to delete.
  if (tree_->IsEditing()) tree_->CancelEditNode();
  tree_->clear();
  last_found_ = nullptr;
  rows_.assign(model_.Nodes.size(), nullptr);
  // Parents come before their children in this order, so the parent's row already stands in rows_
  // when a child needs it. The tree owns the rows through that parent.
  for (const int m : model_.TreeOrder()) {
    const TJmhzTreeNode& node = model_.Nodes[static_cast<std::size_t>(m)];
    jf::TPropertyNode* row = node.Parent < 0 ? new jf::TPropertyNode(tree_)
                                             : new jf::TPropertyNode(rows_[static_cast<std::size_t>(node.Parent)]);
    row->Data.Kind = node.Data.Kind;
    row->Data.Value = node.Data.Value;
    row->Data.CataloguePosition = node.Data.ItemIndex;
    row->setData(0, kModelRole, m);
    row->setText(0, Q(node.Data.Caption));
    row->setText(1, Q(node.Data.Value));
    if (node.Data.IsSection != 0) SetUnderline(row, true);
    rows_[static_cast<std::size_t>(m)] = row;
  }
  tree_->expandAll();
  tree_->setUpdatesEnabled(true);
  rebuilding_ = false;
}

void TJmhzEditorForm::ApplyFilter(bool show_empty) {
  // Edits live in the rows, so the model first takes over their values; otherwise a row just
  // filled in would be judged by its old, empty value.
  for (std::size_t m = 0; m < rows_.size(); ++m) model_.Nodes[m].Data.Value = rows_[m]->Data.Value;
  ApplyJmhzVisibility(model_, Catalogue(), Visibility(show_empty));
  tree_->setUpdatesEnabled(false);
  for (std::size_t m = 0; m < rows_.size(); ++m) rows_[m]->setHidden(!model_.Nodes[m].Visible);
  tree_->setUpdatesEnabled(true);
}

// Works in two stages: the marked values go into the record in memory, then WriteFile puts it on
// disk. On a failed write the rows stay bold and marked and save_ stays enabled, so the user can
// try again. With nothing accepted no file is written.
bool TJmhzEditorForm::MnUlozitClick() {
  const std::span<const TUdajeHlaseniMPSV> catalogue = Catalogue();
  std::vector<jf::TPropertyNode*> stored;
  for (const int m : model_.TreeOrder()) {
    jf::TPropertyNode* row = rows_[static_cast<std::size_t>(m)];
    const TJmhzNodeData& shape = model_.Nodes[static_cast<std::size_t>(m)].Data;
    if (shape.IsSection != 0 || row->Data.Changed == 0 || shape.ItemIndex < 0) continue;
    TJmhzNodeData node = shape;
    node.Value = row->Data.Value;
    // A value the record refuses stays marked and is not written.
    if (WriteItem(catalogue[static_cast<std::size_t>(shape.ItemIndex)], node)) stored.push_back(row);
  }
  if (!stored.empty()) {
    // Every accepted item in one write of the record: the file holds all of
    // this save or, when the write fails, none of it.
    if (WriteFile() != TJmhzSaveResult::Saved) return false;
    // Stays true from the first successful write, whatever happens later; the caller reads it
    // after the window closes.
    saved_ = true;
    for (jf::TPropertyNode* row : stored) {
      row->Data.Changed = 0;
      SetBold(row, false);
    }
  }
  save_->setEnabled(false);
  return true;
}

// True means the caller may go on: nothing to save, saved, or the user gave the changes up. Cancel
// and a failed save give false.
bool TJmhzEditorForm::ConfirmSaveChanges() {
  if (!save_->isEnabled()) return true;
  const platform::Answer a = platform::ask(kSaveQuestionCaption, kSaveQuestion, 'Q', platform::Buttons::YesNoCancel,
                                           platform::Answer::Cancel);
  if (a == platform::Answer::Yes) {
    (void)MnUlozitClick();
    // MnUlozitClick disables save_ when it ends well, so an enabled one means that the write
    // failed.
    return !save_->isEnabled();
  }
  if (a == platform::Answer::No) {
    save_->setEnabled(false);
    return true;
  }
  return false;
}

void TJmhzEditorForm::closeEvent(QCloseEvent* event) {
  if (ConfirmSaveChanges()) event->accept();
  else event->ignore();
}

// Lists the rows in tree order and starts one past last_found_; with last_found_ at index 4 the
// first row tried is 5. A miss, or an empty text, clears last_found_, so the next search begins at
// the top.
bool TJmhzEditorForm::FindNext(const std::string& text) {
  const QString wanted = Q(core::TrimSpaces(text));
  QTreeWidgetItem* found = nullptr;
  if (!wanted.isEmpty()) {
    std::vector<QTreeWidgetItem*> order;
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) order.push_back(*it);
    std::size_t start = 0;
    if (last_found_ != nullptr) {
      for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == last_found_) start = i + 1;
    }
    for (std::size_t i = start; i < order.size() && found == nullptr; ++i) {
      const jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(order[i]);
      if (order[i]->text(0).contains(wanted, Qt::CaseInsensitive) ||
          (n != nullptr && Q(n->Data.Value).contains(wanted, Qt::CaseInsensitive)))
        found = order[i];
    }
  }
  last_found_ = found;
  if (found != nullptr) {
    tree_->clearSelection();
    tree_->setCurrentItem(found);
    found->setSelected(true);
    tree_->scrollToItem(found, QAbstractItemView::PositionAtCenter);
  }
  return found != nullptr;
}

void TJmhzEditorForm::HledatClick() {
  // The search goes on from the last found node until the user stops asking.
  for (;;) {
    platform::TextRequest request;
    request.caption = "Vyhledej ve stromu";
    request.prompt = "Hledaný text:";
    request.initial = search_text_;
    const std::optional<std::string> text = platform::dialog_host().ask_text(request);
    if (!text) return;
    search_text_ = *text;
    if (!FindNext(search_text_)) {
      platform::show_message(platform::kInfoCaption, "Hledaný text nenalezen.", 'I');
      return;
    }
  }
}

// The node is null when no row is current, and the old description then stays.
void TJmhzEditorForm::ShowDescription(QTreeWidgetItem* node) {
  if (node == nullptr) return;
  const int m = node->data(0, kModelRole).toInt();
  const TJmhzNodeData& d = model_.Nodes[static_cast<std::size_t>(m)].Data;
  if (d.IsSection != 0 || d.ItemIndex < 0) {
    description_->clear();
    heading_->clear();
    path_->clear();
    return;
  }
  const TUdajeHlaseniMPSV& item = Catalogue()[static_cast<std::size_t>(d.ItemIndex)];
  description_->setPlainText(Q(JmhzItemDescription(item)));
  heading_->setText(Q(item.Title));
  // The text "nan" counts as no path. An item with Path "nan", Element "E" and code 10053 shows "E
  // (10053)".
  const bool has_path = !item.Path.empty() && item.Path != "nan";
  const std::string where = (has_path ? item.Path : item.Element) + "  (" + item.ItemCode + ")";
  path_->setText(Q(where));
  path_->setToolTip(Q(where));
}

// ---- the employee editor --------------------------------------------------------

TFormHJMHZ_zam::TFormHJMHZ_zam(QWidget* owner, Type_JMHZHlas_obj* record, TJmhzEditorContext context)
    : TJmhzEditorForm(owner, std::move(context), TJmhzEditorKind::Employee), record_(record) {
  setObjectName("FormHJMHZ_zam");
  setWindowTitle("Kovra - Editace JMHZ zaměstnance");
  form_label_ = new QLabel("Typ formuláře :", this);
  form_label_->setObjectName("LbTypFormular");
  prev_ = new QToolButton(this);
  prev_->setObjectName("SPPrev");
  prev_->setText("<");
  prev_->setToolTip("Předešlý záznam|Jdi na předešlý záznam");
  next_ = new QToolButton(this);
  next_->setObjectName("SPNext");
  next_->setText(">");
  next_->setToolTip("Další záznam|Jdi na další záznam");
  auto* top = new QHBoxLayout;
  top->addWidget(form_label_, 1);
  top->addWidget(prev_);
  top->addWidget(next_);
  static_cast<QVBoxLayout*>(layout())->insertLayout(0, top);

  hide_empty_ = new QCheckBox("Schovat prázdné položky", bottom_);
  hide_empty_->setObjectName("ChBSchovat");
  hide_nodes_ = new QCheckBox("Schovat prázdné uzly", bottom_);
  hide_nodes_->setObjectName("ChbUzly");
  hide_nodes_->setChecked(true);
  item_filter_ = new QGroupBox("Filtr položek :", bottom_);
  item_filter_->setObjectName("RGFiltr");
  auto* filter_layout = new QHBoxLayout(item_filter_);
  // The place of a button is its filter number: Visibility hands the index of the checked one to
  // ApplyJmhzVisibility, so the captions must keep the order of TJmhzItemFilter.
  int i = 0;
  for (const char* caption : {"1. Všechny", "2. Evidenční listy", "3. RZD (roční zúčtování)", "4. Děti(daň)"}) {
    auto* b = new QRadioButton(caption, item_filter_);
    b->setObjectName(QString("RGFiltr%1").arg(i++));
    filter_layout->addWidget(b);
    filter_buttons_.push_back(b);
    connect(b, &QRadioButton::clicked, this, [this] { ApplyFilter(EmptyItemsShown()); });
  }
  // setChecked does not emit clicked, so no filter runs here before the tree exists.
  filter_buttons_.front()->setChecked(true);
  auto* bl = static_cast<QHBoxLayout*>(bottom_->layout());
  bl->insertWidget(0, hide_nodes_);
  bl->insertWidget(0, hide_empty_);
  bl->addWidget(item_filter_);

  connect(hide_empty_, &QCheckBox::clicked, this, [this] { ApplyFilter(EmptyItemsShown()); });
  connect(hide_nodes_, &QCheckBox::clicked, this, [this] { ApplyFilter(EmptyItemsShown()); });
  connect(filter_by_form_, &QCheckBox::clicked, this, [this] { ReloadCurrent(); });
  connect(prev_, &QToolButton::clicked, this, [this] { SPPrevClick(); });
  connect(next_, &QToolButton::clicked, this, [this] { SPNextClick(); });
  connect(print_, &QAction::triggered, this, [this] { (void)jf::PrintTreeCommand(*tree_); });

  // This first tree is built before the form type is worked out; ShowRecord builds it again with
  // the type of the record.
  RebuildTree();
}

std::string TFormHJMHZ_zam::ReadItem(const TUdajeHlaseniMPSV& item, int index) {
  return ReadEmployeeItem(record_, item, index);
}

bool TFormHJMHZ_zam::WriteItem(const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node) {
  return WriteEmployeeItem(record_, item, node, month_, context_.RecordGuid, history_changed_);
}

TJmhzSaveResult TFormHJMHZ_zam::WriteFile() {
  if (context_.List == nullptr || record_ == nullptr) return TJmhzSaveResult::WriteFailed;
  return SaveJmhzRecord(*context_.List, *record_);
}

TJmhzBuildOptions TFormHJMHZ_zam::BuildOptions() const {
  return {TJmhzEditorKind::Employee, filter_by_form_->isChecked(), form_type_, month_};
}

bool TFormHJMHZ_zam::EmptyItemsShown() const { return !hide_empty_->isChecked(); }

TJmhzVisibility TFormHJMHZ_zam::Visibility(bool show_empty) const {
  int filter = 0;
  for (std::size_t i = 0; i < filter_buttons_.size(); ++i)
    if (filter_buttons_[i]->isChecked()) filter = static_cast<int>(i);
  return {show_empty, hide_crossed_->isChecked(), filter, hide_nodes_->isChecked()};
}

void TFormHJMHZ_zam::ShowRecord(Type_JMHZHlas_obj* record) {
  record_ = record;
  if (record_ == nullptr) return;
  // The form type must be set before RebuildTree, since BuildOptions passes it to the catalogue
  // filter.
  form_type_ = JmhzRecordFormType(*record_);
  form_label_->setText(QString("Typ formuláře :") + JmhzFormTypeText(form_type_));
  RebuildTree();
  ApplyFilter(EmptyItemsShown());
  auto text = [this](const char* code) { return core::TrimSpaces(record_->ItemText(JmhzEditorItemKey(code))); };
  setWindowTitle(Q("Editace JMHZ údaje zaměstnance: " + text("10053") + " " + text("10054") +
                   " ( Id. Zam. :" + std::to_string(record_->Idzam()) + ")"));
}

// Shows the record at a list position, or moves on when that record is not an employee's. It and
// Step call each other until an employee is found or there is no neighbour left. position_ is set
// before the record is looked up, because Step counts from it.
void TFormHJMHZ_zam::GoToPosition(int position, bool forward) {
  if (position < 0) position = 0;
  if (context_.List == nullptr) return;
  position_ = position;
  Type_JMHZHlas_obj* record = JMHZHlasRecordAt(*context_.List, position, -1);
  if (record == nullptr) return;
  if (record->Idzam() != 0) {
    ShowRecord(record);
    return;
  }
  // The submission summary is no employee's: passed over in the direction of travel.
  Step(forward);
}

// Moves one place in the order of the list screen and puts the focus back on the same item in the
// new tree. Without a neighbour it just turns off the arrow of that direction and turns on the
// other.
void TFormHJMHZ_zam::Step(bool forward) {
  const int target = forward ? NextPosition(rows_order_, position_) : PreviousPosition(rows_order_, position_);
  if (target < 0) {
    (forward ? next_ : prev_)->setEnabled(false);
    (forward ? prev_ : next_)->setEnabled(true);
    return;
  }
  // The row itself will not survive the rebuild, so its catalogue index is kept. The section mark
  // is needed too, since a section carries the index of its first entry, the same as that entry's
  // own row. With no current row, 0 and 0 stand for the item of entry 0.
  int remembered_index = 0;
  int remembered_section = 0;
  if (QTreeWidgetItem* focused = tree_->currentItem()) {
    const TJmhzNodeData& d = model_.Nodes[static_cast<std::size_t>(focused->data(0, kModelRole).toInt())].Data;
    remembered_index = d.ItemIndex;
    remembered_section = d.IsSection;
  }
  GoToPosition(target, forward);
  // Judged by position_, not target, because GoToPosition may have gone further past a record
  // without an employee.
  if (forward) {
    next_->setEnabled(!IsLastPosition(rows_order_, position_));
    prev_->setEnabled(true);
  } else {
    next_->setEnabled(true);
    prev_->setEnabled(!IsFirstPosition(rows_order_, position_));
  }
  // Cleared first, so no row stays current if the new tree lacks the item. When it is found, the
  // next search goes on from it.
  tree_->setCurrentItem(nullptr);
  last_found_ = nullptr;
  for (std::size_t m = 0; m < rows_.size(); ++m) {
    const TJmhzNodeData& d = model_.Nodes[m].Data;
    if (d.ItemIndex == remembered_index && d.IsSection == remembered_section) {
      last_found_ = rows_[m];
      tree_->setCurrentItem(rows_[m]);
      break;
    }
  }
}

void TFormHJMHZ_zam::SPPrevClick() {
  // Moving rebuilds the tree and drops edits held in the rows, so the question comes first.
  if (!ConfirmSaveChanges()) return;
  Step(false);
}

void TFormHJMHZ_zam::SPNextClick() {
  if (!ConfirmSaveChanges()) return;
  Step(true);
}

void TFormHJMHZ_zam::ReloadCurrent() {
  if (!ConfirmSaveChanges()) return;
  // Going to the same position builds the tree again with the new filter setting; if it holds no
  // employee, the step goes backwards.
  GoToPosition(position_, false);
  next_->setEnabled(true);
  prev_->setEnabled(!IsFirstPosition(rows_order_, position_));
}

// ---- the submission editor --------------------------------------------------------

TFormHJMHZ_Firma::TFormHJMHZ_Firma(QWidget* owner, Type_JMHZHlas_obj* data, TJmhzEditorContext context)
    : TJmhzEditorForm(owner, std::move(context), TJmhzEditorKind::Submission), data_(data) {
  setObjectName("FormHJMHZ_Firma");
  setWindowTitle("Kovra - Editace JMHZ Firma");
  connect(filter_by_form_, &QCheckBox::clicked, this, [this] {
    RebuildTree();
    ApplyFilter(true);
  });
  connect(print_, &QAction::triggered, this, [this] { PrintClick(); });
  // RebuildTree appends to fill_errors_, and PrintClick shows what has gathered there.
  fill_errors_.clear();
  RebuildTree();
  ApplyFilter(true);
}

std::string TFormHJMHZ_Firma::ReadItem(const TUdajeHlaseniMPSV& item, int) {
  if (data_ == nullptr || context_.List == nullptr) return {};
  return ReadSubmissionItem(context_.List->ParHlas(), item);
}

bool TFormHJMHZ_Firma::WriteItem(const TUdajeHlaseniMPSV& item, const TJmhzNodeData& node) {
  if (data_ == nullptr || context_.List == nullptr) return false;
  return WriteSubmissionItem(context_.List->ParHlas(), item, node, month_, context_.RecordGuid, history_changed_);
}

TJmhzSaveResult TFormHJMHZ_Firma::WriteFile() {
  if (context_.List == nullptr) return TJmhzSaveResult::WriteFailed;
  return SaveJmhzHeader(*context_.List);
}

TJmhzBuildOptions TFormHJMHZ_Firma::BuildOptions() const {
  // The form type is 0 because PassesBuildFilter returns for the submission before reading it.
  return {TJmhzEditorKind::Submission, filter_by_form_->isChecked(), 0, month_};
}

// Empty items and nodes are shown whatever the argument says; just the "#" values are hidden, and
// no item filter applies.
TJmhzVisibility TFormHJMHZ_Firma::Visibility(bool) const { return {true, hide_crossed_->isChecked(), 0, false}; }

void TFormHJMHZ_Firma::PrintClick() {
  // Before printing, the user sees the item numbers whose codes were not in their list, such as
  // "10001,10007,".
  platform::show_message("", fill_errors_, 'I');
  (void)jf::PrintTreeCommand(*tree_);
}

// ---- the list screen's commands --------------------------------------------------------

Type_JMHZHlas_obj* EditJmhzEmployeeRecord(const TJmhzEditorContext& context, std::int32_t employee_id,
                                          std::vector<std::string> rows, bool& saved, bool& history_changed) {
  SetPropertyCatalogueKind(kCatalogueJmhzPersonItems);
  // On this and the next early return `saved` and `history_changed` keep the caller's values.
  if (context.List == nullptr) return nullptr;
  int position = -1;
  Type_JMHZHlas_obj* record = FindJMHZHlasByNumber(*context.List, employee_id, position, -1);
  if (record == nullptr) return nullptr;
  TFormHJMHZ_zam form(nullptr, record, context);
  form.SetNavigation(std::move(rows));
  const bool arrows = context.List->Count() > 2;
  // Found by the object names given in the constructor; a renamed button would give a null pointer
  // here.
  form.findChild<QToolButton*>("SPPrev")->setEnabled(arrows);
  form.findChild<QToolButton*>("SPNext")->setEnabled(arrows);
  form.GoToPosition(position, false);
  form.exec();
  saved = form.Saved();
  history_changed = form.HistoryChanged();
  // The user may have moved on with the arrows, so this can be another record than the one opened.
  return form.Record();
}

Type_JMHZHlas_obj* EditJmhzSubmissionData(const TJmhzEditorContext& context, bool& saved, bool& history_changed) {
  if (context.List == nullptr) return nullptr;
  return OpenJmhzEmployerEditor(
      *context.List,
      [&context](Type_JMHZHlas_obj& record, const std::string& caption) {
        TFormHJMHZ_Firma form(nullptr, &record, context);
        form.setWindowTitle(Q(caption));
        form.exec();
        return TJmhzEmployerEditorResult{form.Saved(), form.HistoryChanged()};
      },
      saved, history_changed);
}

}  // namespace pel::filings::jmhz::editors
