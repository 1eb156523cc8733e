#include "filings/cssz/registrations/forms/PropertiesRegistrace.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGroupBox>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <memory>

#include "core/app/app_helpers.h"
#include "core/app/message_box.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/forms/PropertyEditLink.h"
#include "filings/jmhz/forms/PropertyTree.h"
#include "filings/jmhz/forms/TreePrint.h"
#include "filings/jmhz/forms/TreeRichText.h"
#include "payrolldata/registrations/Notices2026.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/forms/U_KovraFindDialog.h"

namespace pel::filings::registrations {

namespace pd = payrolldata;
namespace jf = jmhz::forms;

namespace {

constexpr int kNotRelevantRole = Qt::UserRole + 1;
constexpr int kCp1250 = 4;
// The pause after which typing in the tree starts a new search.
constexpr qint64 kIncrementalSearchTimeoutMs = 500;

// The employer items live in the file's header record under its own keys.
const char* HeaderKeyOf(std::string_view item_code) {
  if (item_code == "10004") return "SPP01";
  if (item_code == "10221") return "SPP11";
  if (item_code == "10120") return "SPP03";
  return nullptr;
}

// The block number of an identifier ("10386_01" 1), 0 without one.
int BlockNumberOf(std::string_view item_code) {
  const std::size_t at = item_code.find('_');
  if (at == std::string_view::npos) return 0;
  int n = 0;
  const std::string_view rest = item_code.substr(at + 1);
  const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
  return ec == std::errc() && end == rest.data() + rest.size() && n >= 1 ? n : 0;
}

// The value a code-list row shows: "code...name".
std::optional<std::string> CodeListText(const std::string& list_name, const std::string& code) {
  const jf::TPropertyCodeLists& lists = jf::PropertyCodeLists();
  if (!lists.Find) return code;  // no code lists installed: the code as it is
  const auto rows = lists.Find(list_name);
  if (!rows) return std::nullopt;
  for (const jf::CodeListRow& r : *rows)
    if (core::TrimSpaces(r.Code) == core::TrimSpaces(code)) return r.Code + "..." + r.Name;
  return std::nullopt;
}

bool ShownValue(const std::string& value) {
  const std::string t = core::TrimSpaces(value);
  return !t.empty() && t != "0...Nezadáno" && t.front() != '#';
}

}  // namespace

std::string RegItemNumber(std::string_view item_code) {
  std::int64_t number = 0;
  const std::size_t at = item_code.find('_');
  const std::string_view head = item_code.substr(0, at);
  (void)std::from_chars(head.data(), head.data() + head.size(), number);
  if (at != std::string_view::npos) number = number * 100 + BlockNumberOf(item_code);
  char buf[24];
  const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number, 16);
  (void)ec;
  std::string key(buf, end);
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key;
}

TPropertiesForm::TPropertiesForm(QWidget* owner, pd::Type_SocPO26_obj* notice, pd::Type_ParSocPO26_obj* header)
    : QDialog(owner), notice_(notice), header_(header) {
  setObjectName("PropertiesForm");
  setWindowTitle("Kovra - Editace položek exportu");
  jmhz::SetPropertyCatalogueKind(jmhz::kCatalogueRegItems);

  auto* menu = new QMenuBar(this);
  save_ = menu->addAction("Uložit ");
  save_->setObjectName("MnUlozit");
  save_->setEnabled(false);
  QAction* find = menu->addAction("Hledat");
  find->setObjectName("Hledat1");
  find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  find->setShortcutContext(Qt::WindowShortcut);
  addAction(find);
  connect(find, &QAction::triggered, this, [this] { Hledat1Click(); });
  QAction* print = menu->addAction("Tisk");
  print->setObjectName("isk1");
  QAction* viewer = menu->addAction("Do prohlížečky");
  viewer->setObjectName("Doprohleky1");
  QAction* close_action = menu->addAction("Zavřít");
  close_action->setObjectName("Zavt1");

  tree_ = new jf::TPropertyTree(this);
  tree_->setObjectName("VST3");
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({"Název položky", "Hodnota"});
  QFont font("Arial", 16);
  tree_->setFont(font);

  description_ = new QPlainTextEdit(this);
  description_->setObjectName("MemPopis");
  description_->setReadOnly(true);
  heading_ = new QLabel("Popis položky:", this);
  heading_->setObjectName("LbNadpis0");
  path_ = new QLabel(this);
  path_->setObjectName("LbPopis90");
  auto* expand = new QPushButton("Rozbalit vše", this);
  expand->setObjectName("BtRozbal");
  auto* collapse = new QPushButton("Sbalit vše", this);
  collapse->setObjectName("BtSbalit");
  hide_empty_ = new QCheckBox("Schovat prázdné položky", this);
  hide_empty_->setObjectName("ChBSchovat");
  hide_nodes_ = new QCheckBox("Schovat prázdné uzly", this);
  hide_nodes_->setObjectName("ChbUzly");
  hide_nodes_->setChecked(true);
  status_ = new QStatusBar(this);
  status_->setObjectName("StatusBar");
  tree_->installEventFilter(this);

  auto* side = new QVBoxLayout;
  side->addWidget(heading_);
  side->addWidget(description_, 1);
  side->addWidget(path_);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(expand);
  buttons->addWidget(collapse);
  buttons->addWidget(hide_empty_);
  buttons->addWidget(hide_nodes_);
  auto* body = new QHBoxLayout;
  body->addWidget(tree_, 3);
  body->addLayout(side, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  layout->addWidget(status_);

  tree_->SetOnEditing([this](QTreeWidgetItem* node, int column) {
    const jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(node);
    return !loading_ && column == 1 && n != nullptr && n->Data.Kind > 1;
  });
  tree_->SetOnCreateEditor([](jf::TPropertyTree&, QTreeWidgetItem*, int) {
    return std::make_shared<jf::TPropertyEditLink>();
  });
  tree_->SetOnNodeChanged([this](QTreeWidgetItem* node) {
    jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(node);
    if (n == nullptr) return;
    node->setText(1, QString::fromStdString(n->Data.Value));
    if (n->Data.Changed) {
      QFont bold = node->font(0);
      bold.setBold(true);
      node->setFont(0, bold);
      node->setFont(1, bold);
      save_->setEnabled(true);
    }
  });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { ShowDescription(node); });
  connect(expand, &QPushButton::clicked, tree_, &QTreeWidget::expandAll);
  connect(collapse, &QPushButton::clicked, tree_, &QTreeWidget::collapseAll);
  connect(hide_empty_, &QCheckBox::clicked, this, [this] { ApplyVisibility(); });
  connect(hide_nodes_, &QCheckBox::clicked, this, [this] { ApplyVisibility(); });
  connect(save_, &QAction::triggered, this, [this] { MnUlozitClick(); });
  connect(print, &QAction::triggered, this, [this] { (void)jf::PrintTreeCommand(*tree_); });
  connect(viewer, &QAction::triggered, this, [this] { (void)jf::ShowTreeInViewer(*tree_); });
  connect(close_action, &QAction::triggered, this, &QDialog::close);

  fill_errors_.clear();
  loading_ = true;
  LoadItems();
  if (hide_nodes_->isChecked()) ApplyVisibility();
  loading_ = false;
}

TPropertiesForm::~TPropertiesForm() = default;

void TPropertiesForm::GetTextVal(std::string_view item_code, int position, std::string& text) const {
  text.clear();
  if (notice_ == nullptr) return;
  if (const char* key = HeaderKeyOf(item_code)) {
    if (header_ != nullptr) text = core::TrimSpaces(header_->ItemText(key));
  } else if (const auto place = payrolldata::NoticeItemPlaceOf(item_code)) {
    const pd::TSocPO26Rec& r = notice_->Record();
    switch (place->type) {
      case payrolldata::ItemType::Text:
      case payrolldata::ItemType::Char:
        text = core::TrimSpaces(core::ToUtf8(kCp1250, payrolldata::ItemText(r, place->item)));
        break;
      case payrolldata::ItemType::Date: {
        const core::TYPDATUM d = payrolldata::ItemDate(r, place->item);
        if (d.ROK != 0) text = core::DateToDotText(d);
        break;
      }
      default: {
        const std::int64_t n = payrolldata::ItemNumber(r, place->item);
        if (n != 0) text = std::to_string(n);
        break;
      }
    }
  } else {
    // An item without a field of its own: what the notice's definitions
    // answer under its record key.
    std::string key = RegItemNumber(item_code);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    text = core::TrimSpaces(notice_->ItemText(key));
  }
  if (position >= 0 && text.empty() && position < static_cast<int>(jmhz::RegItems().size())) {
    const jmhz::TUdajeRegistraceZam& item = jmhz::RegItems()[static_cast<std::size_t>(position)];
    if (item.CodeList == "C_AN" || item.DataType == "číselník") text = "0";
  }
}

void TPropertiesForm::LoadItems() {
  std::string action, activity, relation;
  GetTextVal("10008", -1, action);
  GetTextVal("10239", -1, activity);
  GetTextVal("10502", -1, relation);
  tree_->clear();
  const auto items = jmhz::RegItems();
  std::map<std::string, QTreeWidgetItem*> sections;
  std::vector<std::string> order;
  for (const jmhz::TUdajeRegistraceZam& item : items)
    if (!sections.contains(item.Section)) {
      auto* node = new jf::TPropertyNode(tree_);
      node->setText(0, QString::fromStdString(item.Section));
      QFont underline = node->font(0);
      underline.setUnderline(true);
      node->setFont(0, underline);
      sections[item.Section] = node;
    }
  QTreeWidgetItem* block = nullptr;
  int block_number = 0;
  std::string block_section;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const jmhz::TUdajeRegistraceZam& item = items[i];
    const int position = static_cast<int>(i);
    QTreeWidgetItem* parent = sections[item.Section];
    if (const int b = BlockNumberOf(item.ItemCode); b >= 1) {
      if (block == nullptr || b != block_number || block_section != item.Section) {
        auto* node = new jf::TPropertyNode(parent);
        node->setText(0, QString::fromStdString(std::to_string(b) + ") " + item.Subsection));
        QFont underline = node->font(0);
        underline.setUnderline(true);
        node->setFont(0, underline);
        block = node;
        block_number = b;
        block_section = item.Section;
      }
      parent = block;
    } else {
      block = nullptr;
      block_number = 0;
    }
    auto* node = new jf::TPropertyNode(parent);
    node->Data.CataloguePosition = position;
    node->Data.Kind = static_cast<std::uint8_t>(jmhz::RegItemKind(position));
    node->setData(0, kNotRelevantRole, !jmhz::IsRegItemRelevant(action, activity, relation, position));
    node->setText(0, QString::fromStdString(item.Title + " (" + item.ItemCode + ")"));
    std::string value;
    GetTextVal(item.ItemCode, position, value);
    if (node->Data.Kind == jf::pekCodeList || node->Data.Kind == jf::pekFlag) {
      if (const auto shown = CodeListText(item.CodeList, value)) {
        value = *shown;
      } else if (value != "*") {
        value = kFillError;
        fill_errors_ += item.ItemCode + ",";
      }
    }
    node->Data.Value = value;
    node->setText(1, QString::fromStdString(value));
  }
  tree_->expandAll();
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) (*it)->setHidden((*it)->data(0, kNotRelevantRole).toBool());
}

void TPropertiesForm::ApplyVisibility() {
  const bool show_empty = !hide_empty_->isChecked();
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) nodes.push_back(*it);
  for (QTreeWidgetItem* node : nodes) {
    const jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(node);
    if (n == nullptr || n->Data.CataloguePosition < 0) {
      node->setHidden(false);
      continue;
    }
    bool shown = ShownValue(n->Data.Value) || show_empty;
    if (shown && node->data(0, kNotRelevantRole).toBool()) shown = false;
    node->setHidden(!shown);
  }
  if (!hide_nodes_->isChecked()) return;
  // From the last row up, so that a block hidden for its items hides its
  // section in turn.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    QTreeWidgetItem* node = *it;
    if (node->childCount() == 0) continue;
    bool any = false;
    for (int c = 0; c < node->childCount() && !any; ++c) any = !node->child(c)->isHidden();
    if (!any) node->setHidden(true);
  }
}

bool TPropertiesForm::StoreItem(std::string_view item_code, int kind, const std::string& value) {
  if (notice_ == nullptr) return false;
  if (const char* key = HeaderKeyOf(item_code)) return header_ != nullptr && header_->SetItemByKey(key, value);
  const auto place = payrolldata::NoticeItemPlaceOf(item_code);
  if (!place) return false;
  pd::TSocPO26Rec& r = notice_->Record();
  const std::string t = core::TrimSpaces(value);
  switch (place->type) {
    case payrolldata::ItemType::Text: {
      const std::string bytes = core::FromUtf8(kCp1250, t);
      // A value the field has no room for is refused, not cut.
      if (bytes.size() > place->width) return false;
      payrolldata::SetItemText(r, place->item, bytes);
      return true;
    }
    case payrolldata::ItemType::Char: {
      const std::string bytes = core::FromUtf8(kCp1250, t);
      if (bytes.size() > 1) return false;
      payrolldata::SetItemText(r, place->item, bytes);
      return true;
    }
    case payrolldata::ItemType::Date: {
      core::TYPDATUM d{};
      if (!core::DotTextToDate(t, true, d)) return false;
      payrolldata::SetItemDate(r, place->item, d);
      return true;
    }
    default: {
      std::int64_t n = 0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
      if (!t.empty() && (ec != std::errc() || end != t.data() + t.size())) return false;
      (void)kind;
      payrolldata::SetItemNumber(r, place->item, n);
      return true;
    }
  }
}

void TPropertiesForm::MnUlozitClick() {
  bool changed = false, left = false;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(*it);
    if (n == nullptr || !n->Data.Changed || n->Data.CataloguePosition < 0) continue;
    const jmhz::TUdajeRegistraceZam& item = jmhz::RegItems()[static_cast<std::size_t>(n->Data.CataloguePosition)];
    const std::string value =
        n->Data.Kind == jf::pekCodeList || n->Data.Kind == jf::pekFlag ? jf::ValueCode(n->Data.Value) : n->Data.Value;
    if (StoreItem(item.ItemCode, n->Data.Kind, value)) {
      n->Data.Changed = 0;
      changed = true;
    } else {
      left = true;
    }
  }
  if (changed) tree_->viewport()->update();
  // A row that could not be stored keeps its change to be saved again.
  save_->setEnabled(left);
}

void TPropertiesForm::ShowDescription(QTreeWidgetItem* node) {
  const jf::TPropertyNode* n = jf::TPropertyTree::NodeOf(node);
  if (n == nullptr || n->Data.CataloguePosition < 0) {
    description_->clear();
    heading_->clear();
    path_->clear();
    return;
  }
  const jmhz::TUdajeRegistraceZam& item = jmhz::RegItems()[static_cast<std::size_t>(n->Data.CataloguePosition)];
  description_->setPlainText(QString::fromStdString(jmhz::RegItemDescription(n->Data.CataloguePosition)));
  heading_->setText(QString::fromStdString(item.Title));
  path_->setText(QString::fromStdString(item.Path + "  (" + item.ItemCode + ")"));
}

void TPropertiesForm::closeEvent(QCloseEvent* event) {
  if (!save_->isEnabled()) {
    event->accept();
    return;
  }
  const platform::Answer a = platform::ask("Upozornění", kSaveQuestion, 'Q', platform::Buttons::YesNoCancel,
                                           platform::Answer::Cancel);
  if (a == platform::Answer::Yes) {
    MnUlozitClick();
    if (save_->isEnabled()) event->ignore();
    else event->accept();
  } else if (a == platform::Answer::No) {
    save_->setEnabled(false);
    event->accept();
  } else {
    event->ignore();
  }
}

void TPropertiesForm::Hledat1Click() {
  tableview::ShowKovraFindDialog(find_dialog_, this, [this](const std::string& text, bool, bool, bool, bool) {
    return FindNext(text);
  });
  if (find_dialog_ == nullptr) return;
  find_dialog_->setWindowTitle("Vyhledej ve stromu");
  // The tree is searched downwards without regard to letter case.
  find_dialog_->GBSmer->hide();
  find_dialog_->XUpCase->hide();
  find_dialog_->Zprava->hide();
}

namespace {
std::vector<QTreeWidgetItem*> AllNodes(QTreeWidget& tree) {
  std::vector<QTreeWidgetItem*> nodes;
  for (QTreeWidgetItemIterator it(&tree); *it != nullptr; ++it) nodes.push_back(*it);
  return nodes;
}
}  // namespace

bool TPropertiesForm::FindNext(const std::string& text) {
  const QString wanted = QString::fromStdString(text);
  if (wanted.isEmpty()) return false;
  const std::vector<QTreeWidgetItem*> nodes = AllNodes(*tree_);
  std::size_t from = 0;
  if (const auto at = std::find(nodes.begin(), nodes.end(), last_found_); at != nodes.end())
    from = static_cast<std::size_t>(at - nodes.begin()) + 1;
  for (std::size_t i = from; i < nodes.size(); ++i) {
    QTreeWidgetItem* node = nodes[i];
    if (!node->text(0).contains(wanted, Qt::CaseInsensitive) && !node->text(1).contains(wanted, Qt::CaseInsensitive))
      continue;
    last_found_ = node;
    for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent()) up->setExpanded(true);
    tree_->clearSelection();
    tree_->setCurrentItem(node);
    node->setSelected(true);
    tree_->scrollToItem(node);
    return true;
  }
  return false;
}

void TPropertiesForm::IncrementalSearch(const QString& typed) {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - typed_at_ > kIncrementalSearchTimeoutMs) typed_.clear();
  typed_at_ = now;
  typed_ += typed;
  status_->showMessage(QString::fromUtf8("Hledá se : ") + typed_);
  for (QTreeWidgetItem* node : AllNodes(*tree_)) {
    if (!node->text(0).startsWith(typed_, Qt::CaseInsensitive)) continue;
    for (QTreeWidgetItem* up = node->parent(); up != nullptr; up = up->parent()) up->setExpanded(true);
    tree_->setCurrentItem(node);
    tree_->scrollToItem(node);
    break;
  }
  // The search state ends when nothing more is typed in time.
  QTimer::singleShot(kIncrementalSearchTimeoutMs, this, [this, now] {
    if (typed_at_ != now) return;
    typed_.clear();
    status_->clearMessage();
  });
}

bool TPropertiesForm::eventFilter(QObject* watched, QEvent* event) {
  // An open editor gets its keys itself, not through the tree.
  if (watched == tree_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    if (plain && !text.isEmpty() && text.at(0).isPrint() && !(typed_.isEmpty() && text == " ")) {
      IncrementalSearch(text);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pel::filings::registrations
