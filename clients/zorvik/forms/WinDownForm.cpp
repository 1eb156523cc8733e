/*
 * Runs the client's main window over one shared vector, items_, which the table model reads in
 * place. After the constructor, FormCreate has to take the lock, open the store and load the list
 * before the commands that need the store do anything. A command changes items_, refreshes the
 * model and then selects a row again, because a model reset drops the selection. Selections are
 * carried as positions in items_, not as table rows, so sorting and filtering may change freely.
 * The synchronisation, import and settings are reached through callbacks in setup_, and the final
 * save of the list happens in the destructor.
 */
#include "clients/zorvik/forms/WinDownForm.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QFileDialog>
#include <tuple>
#include <QStringDecoder>
#include <QFontDatabase>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <utility>

#include "clients/store/ClientArchive.h"
#include "clients/store/QueryListActions.h"
#include "clients/store/StoreMode.h"
#include "clients/zorvik/forms/DZDPNForm.h"
#include "core/codepages/code_pages.h"
#include "platform/files/shared_file.h"
#include "services/windows/U_Archiv.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"
#include "ui/viewers/HtmlHelp.h"

namespace pel::clients::zorvik::forms {
namespace {

namespace fs = std::filesystem;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The error_code form does not throw, so a folder that cannot be read counts as a missing file.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// The state pictures: one coloured mark per state number.
QIcon StatePicture(int state) {
  static const QColor colours[] = {QColor(230, 180, 0), QColor(200, 30, 30), QColor(40, 110, 220), QColor(30, 160, 60),
                                   Qt::gray,            Qt::gray,            QColor(120, 120, 120)};
  QPixmap pixmap(14, 14);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The range test guards the array of seven colours; a state outside 0 to 6, such as -1 or 7,
  // gets a black mark.
  painter.setBrush(state >= 0 && state <= 6 ? colours[state] : QColor(Qt::black));
  painter.setPen(Qt::NoPen);
  painter.drawEllipse(1, 1, 12, 12);
  return QIcon(pixmap);
}

constexpr const char* kCloseDuringSync = "Nejprve prosím klikněte na přerušit synchronizaci a poté ukončete";

}  // namespace

// ---- the model ---------------------------------------------------------------

QueryListModel::QueryListModel(std::vector<store::QueryItem>& items, QObject* parent)
    : QAbstractTableModel(parent), items_(items), columns_(ViewColumns(QueryListView::User)) {
  // No reset signals here, as no view can be attached yet. The model keeps a reference to the
  // caller's vector, so that vector must outlive the model's use, and a change to it shows after
  // Refresh.
  Rebuild();
}

int QueryListModel::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent gets 0, as Qt expects of a flat model.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}
int QueryListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant QueryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  // The row goes through rows_ to a position in items_. at() throws when that position no longer
  // exists, so removing items must be followed by Refresh before the view paints again.
  const auto& item = items_.at(static_cast<std::size_t>(rows_[static_cast<std::size_t>(index.row())]));
  const int column = column_of(index.column());
  // The state column has no text: the view gets a picture and a tooltip, and the bare number is
  // there under UserRole.
  if (column == FieldRealStrage) {
    if (role == Qt::DecorationRole) return StatePicture(item.state);
    if (role == Qt::ToolTipRole) return Q(store::QueryStateText(item.state));
    if (role == Qt::UserRole) return item.state;
    return {};
  }
  if (role == Qt::DisplayRole) return Q(ColumnText(item, column));
  if (role == Qt::TextAlignmentRole && column == FieldFSize) return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant QueryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  const auto& info = ColumnInfo(column_of(section));
  if (role == Qt::DisplayRole) return Q(info.caption);
  if (role == Qt::ToolTipRole && column_of(section) == FieldRealStrage) return QString::fromUtf8("Stav položky");
  return {};
}

void QueryListModel::sort(int column, Qt::SortOrder order) {
  // The view passes -1 when no column is marked; returning here leaves the order as it was.
  if (column < 0 || column >= columnCount()) return;
  // Kept as the field number, not the section, because the same section can hold another field
  // once SetView changes the columns.
  sort_column_ = column_of(column);
  sort_order_ = order;
  beginResetModel();
  Rebuild();
  endResetModel();
}

void QueryListModel::SetView(QueryListView view) {
  beginResetModel();
  view_ = view;
  // The sort field survives the change even when the new view lacks that column: Rebuild sorts by
  // the item's field and needs no visible section.
  columns_ = ViewColumns(view);
  Rebuild();
  endResetModel();
}

void QueryListModel::SetFilter(int date_tab, int state_position, const core::DateTimeParts& today) {
  beginResetModel();
  date_tab_ = date_tab;
  state_position_ = state_position;
  // The day is stored with the filter, so Rebuild judges the date tabs by the day of the last
  // SetFilter. Refresh does not move it on.
  today_ = today;
  Rebuild();
  endResetModel();
}

void QueryListModel::Refresh() {
  beginResetModel();
  Rebuild();
  endResetModel();
}

// Builds rows_, the map from table row to position in items_: when items 0, 2 and 5 pass the
// filter, row 1 stands for item 2. With a view attached it has to run between beginResetModel and
// endResetModel, since the row count can change.
void QueryListModel::Rebuild() {
  rows_.clear();
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (ItemShown(items_[i], date_tab_, state_position_, today_)) rows_.push_back(static_cast<int>(i));
  // Without a sort column the rows keep the order of items_.
  if (sort_column_ < 0) return;
  const int column = sort_column_;
  const auto less = [&](int a, int b) {
    const auto& x = items_[static_cast<std::size_t>(a)];
    const auto& y = items_[static_cast<std::size_t>(b)];
    // These fields are compared as numbers; as texts, 10 would come before 9.
    if (column == FieldRealStrage || column == FieldTypNum || column == FiTimeDifer || column == FieldnextTime) {
      const double u = column == FieldRealStrage ? x.state : column == FieldTypNum ? x.kind
                       : column == FiTimeDifer   ? x.time_difference : x.next_time;
      const double v = column == FieldRealStrage ? y.state : column == FieldTypNum ? y.kind
                       : column == FiTimeDifer   ? y.time_difference : y.next_time;
      return u < v;
    }
    const std::string s = ColumnText(x, column), t = ColumnText(y, column);
    // Date texts are compared as dates where CompareDateTexts yields a result; otherwise the text
    // comparison below decides.
    if (IsDateColumn(column))
      if (const auto c = CompareDateTexts(s, t)) return *c < 0;
    return QString::localeAwareCompare(Q(s), Q(t)) < 0;
  };
  // Descending order swaps the arguments instead of negating the result: a negated less would call
  // equal items smaller than each other, which std::stable_sort does not allow. Equal items thus
  // keep their order from items_ in both directions.
  std::stable_sort(rows_.begin(), rows_.end(), [&](int a, int b) {
    return sort_order_ == Qt::AscendingOrder ? less(a, b) : less(b, a);
  });
}

// Gives -1 for a field the present view does not show, and for -1 itself, which the header takes
// as no sort mark.
int QueryListModel::section_of(int column) const {
  const auto at = std::find(columns_.begin(), columns_.end(), column);
  return at == columns_.end() ? -1 : static_cast<int>(at - columns_.begin());
}

// Gives -1 for a row outside the table, so row 0 of an empty table is a valid question.
// SetCurrentItem takes that -1 as a request to clear the selection.
int QueryListModel::ItemOfRow(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)] : -1;
}

// The reverse of ItemOfRow. An item hidden by the filter has no row and gives -1.
int QueryListModel::RowOfItem(int item) const {
  const auto at = std::find(rows_.begin(), rows_.end(), item);
  return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
}

// ---- the window --------------------------------------------------------------

TWinDownForm::TWinDownForm(WinDownSetup setup, QWidget* parent) : QMainWindow(parent), setup_(std::move(setup)) {
  setObjectName("WinDownForm");
  // The mode comes first: whether messages may wait for an answer depends on the kind derived from
  // it.
  mode_ = ParseStartMode(setup_.arguments, Exists);
  kind_ = KindOfMode(mode_.mode);
  // A window nobody sees must never wait for an answer.
  messages_ = std::make_unique<store::ClientMessages>(!IsHiddenKind(kind_), setup_.seams);
  setWindowTitle(kClientTitle);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  navigation_ = new QWidget;
  navigation_->setObjectName("PnNavigace");
  auto* nav = new QHBoxLayout(navigation_);
  nav->setContentsMargins(0, 0, 0, 0);
  for (const auto& [name, text] : {std::pair{"BtPrvni", "|<"}, {"BtPredchozi", "<"}, {"BtDalsi", ">"}, {"BtPosledni", ">|"}}) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    nav->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, n = std::string(name)] {
      const int rows = model_->rowCount();
      if (rows == 0) return;
      // With nothing selected the row is -1; both the next and the previous button then land on
      // row 0.
      int row = model_->RowOfItem(CurrentItem());
      // The row is held within the table: with 5 rows, next on row 4 stays on 4 and previous on
      // row 0 stays on 0.
      row = n == "BtPrvni" ? 0 : n == "BtPosledni" ? rows - 1 : n == "BtDalsi" ? std::min(rows - 1, row + 1)
                                                                               : std::max(0, row - 1);
      SetCurrentItem(model_->ItemOfRow(row));
    });
  }
  // The portal's identifier of the current query, to be read out or copied
  // when the authority asks about an exchange.
  auto* ident_label = new QLabel(QString::fromUtf8("Identifikátor dotazu :"));
  ident_label->setObjectName("LbIdentDotazu");
  nav->addWidget(ident_label);
  ident_field_ = new QLineEdit;
  ident_field_->setObjectName("EdIdentDotazu");
  ident_field_->setReadOnly(true);
  ident_field_->setMinimumWidth(260);
  ident_label->setBuddy(ident_field_);
  nav->addWidget(ident_field_);
  nav->addStretch();
  layout->addWidget(navigation_);

  pages_ = new QTabWidget;
  pages_->setObjectName("PageControl");
  auto* list_page = new QWidget;
  list_page->setObjectName("TsSeznam");
  auto* list_layout = new QVBoxLayout(list_page);
  auto* filter_row = new QHBoxLayout;
  date_tabs_ = new QTabBar;
  date_tabs_->setObjectName("PgFiltr");
  for (const char* caption : kDateTabCaptions) date_tabs_->addTab(QString::fromUtf8(caption));
  state_filter_ = new QComboBox;
  state_filter_->setObjectName("CbView");
  state_filter_->setToolTip(QString::fromUtf8("Výběr filtru zobrazení"));
  filter_row->addWidget(date_tabs_, 1);
  auto* filter_label = new QLabel(QString::fromUtf8("Zobrazit dotazy :"));
  filter_label->setObjectName("LbZobrazitDotazy");
  filter_label->setBuddy(state_filter_);
  filter_row->addWidget(filter_label);
  filter_row->addWidget(state_filter_);
  list_layout->addLayout(filter_row);
  list_ = new QTableView;
  list_->setObjectName("OvcReportView1");
  // The model reads items_ directly and belongs to the window; it has to be set on the list before
  // the selection model is used further down.
  model_ = new QueryListModel(items_, this);
  list_->setModel(model_);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The list keeps its own order until the user picks a column.
  list_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
  // Turning sorting on sorts at once by the marked section. The -1 set just before makes
  // QueryListModel::sort return early, so the order of the list stays.
  list_->setSortingEnabled(true);
  list_->setWordWrap(false);
  // Row height follows the font, with 6 pixels to spare.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
  list_->horizontalHeader()->setStretchLastSection(true);
  // A reset can bring another set of columns, so the widths are set again after it. A width
  // dragged by the user therefore lasts until the next reset.
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { ApplyColumnWidths(); });
  list_->setStyleSheet("QTableView { background-color: #FFFFB0; }");  // 11599871, light yellow
  list_layout->addWidget(list_);
  state_line_ = new QLabel;
  state_line_->setObjectName("lbStav");
  list_layout->addWidget(state_line_);
  pages_->addTab(list_page, QString::fromUtf8("Sezna&m dotazů"));

  auto* detail_page = new QWidget;
  detail_page->setObjectName("TsPodrobne");
  auto* detail_layout = new QVBoxLayout(detail_page);
  detail_ = new QPlainTextEdit;
  detail_->setObjectName("MemoDetail");
  detail_->setReadOnly(true);
  // The custom policy replaces the standard pop-up of the text field with one that holds the copy
  // command alone.
  detail_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* copy = new QAction(QString::fromUtf8("&Kopírovat"), detail_);
  copy->setObjectName("MnKopirovat");
  connect(copy, &QAction::triggered, detail_, &QPlainTextEdit::copy);
  detail_->addAction(copy);
  connect(detail_, &QWidget::customContextMenuRequested, this, [this, copy](const QPoint& at) {
    QMenu menu(detail_);
    menu.addAction(copy);
    menu.exec(detail_->mapToGlobal(at));
  });
  // Which companion file of the selected query the text shows; the pressed
  // button is marked and its kind remembered for the next selection.
  auto* kinds = new QHBoxLayout;
  // The number in each entry is the file kind that ShowDetail passes to store::ItemFilePath; kind
  // 3 is also displayed differently there.
  for (const auto& [name, caption, kind] : {std::tuple{"SB3", "Odpo&věd (XML Data]", 8}, std::tuple{"SB4", "Chyb&y", 4},
                                            std::tuple{"BitBtn1", "Odpově&d (VREP) - zruseno", 3},
                                            std::tuple{"SB5", "Zá&znam přenosu dat - zruseno", 5}}) {
    auto* b = new QPushButton(QString::fromUtf8(caption));
    b->setObjectName(name);
    kinds->addWidget(b);
    // ShowDetail walks these pairs to mark the button of the kind on display.
    detail_kind_buttons_.emplace_back(b, kind);
    connect(b, &QPushButton::clicked, this, [this, kind = kind] {
      detail_kind_ = kind;
      ShowDetail();
    });
  }
  kinds->addStretch();
  detail_layout->addLayout(kinds);
  detail_layout->addWidget(detail_);
  auto* detail_buttons = new QHBoxLayout;
  auto* print_detail = new QPushButton(QString::fromUtf8("Tisk"));
  print_detail->setObjectName("BtTiskMemo");
  detail_buttons->addWidget(print_detail);
  auto* save_detail = new QPushButton(QString::fromUtf8("U&ložit zobr.data jako"));
  save_detail->setObjectName("BtSaveMemo");
  detail_buttons->addWidget(save_detail);
  connect(save_detail, &QPushButton::clicked, this, [this] { (void)SaveDetail(); });
  detail_buttons->addStretch();
  detail_layout->addLayout(detail_buttons);
  connect(print_detail, &QPushButton::clicked, this, [this] { (void)PrintDetail(); });
  pages_->addTab(detail_page, QString::fromUtf8("Dotazy pod&robně"));
  auto* notice_page = new QWidget;
  notice_page->setObjectName("TsNotifikace");
  notification_list_ = new notifications::forms::TNotificationListPage;
  (new QVBoxLayout(notice_page))->addWidget(notification_list_);
  pages_->addTab(notice_page, QString::fromUtf8("Seznam obdržených notifikací neschopenek"));
  layout->addWidget(pages_, 1);
  setCentralWidget(central);

  auto* status = new QStatusBar;
  status->setObjectName("StatusBar");
  gauge_ = new QProgressBar;
  gauge_->setObjectName("Gauge");
  gauge_->setToolTip(QString::fromUtf8("Probíhá odesílání"));
  gauge_->setMaximumHeight(14);
  status_text_ = new QLabel;
  status_text_->setObjectName("StatusText");
  sync_marker_ = new QLabel(QString::fromUtf8("A"));
  sync_marker_->setObjectName("ALabel");
  sync_marker_->hide();
  clock_ = new QLabel;
  clock_->setObjectName("Clock");
  clock_->setToolTip(QString::fromUtf8("Aktuální čas"));
  line_state_ = new QLabel(QString::fromUtf8("●"));
  line_state_->setObjectName("ShLineStat");
  status->addWidget(line_state_);
  status->addWidget(gauge_);
  status->addWidget(status_text_, 1);
  status->addPermanentWidget(sync_marker_);
  status->addPermanentWidget(clock_);
  auto* clock_tick = new QTimer(this);
  connect(clock_tick, &QTimer::timeout, this,
          [this] { clock_->setText(QTime::currentTime().toString("HH:mm:ss")); });
  clock_tick->start(1000);
  setStatusBar(status);

  // Actions and menus.
  auto* file_menu = menuBar()->addMenu(QString::fromUtf8("&Soubor"));
  auto* edit_menu = menuBar()->addMenu(QString::fromUtf8("Úprava"));
  auto* settings_menu = menuBar()->addMenu(QString::fromUtf8("&Nastavení"));
  // Opening this menu only opens it: the window stays up for its commands.
  auto* backup_menu = menuBar()->addMenu(QString::fromUtf8("Zálohování"));
  backup_menu->setObjectName("MnZalohovani");
  auto* help_menu = menuBar()->addMenu(QString::fromUtf8("Nápo&věda"));
  auto* archive = AddAction("AArchivace", "Archivovat");
  backup_menu->addAction(archive);
  connect(archive, &QAction::triggered, this, &TWinDownForm::AArchivaceExecute);
  auto* restore = AddAction("AExtrakce", "Obnovit data z archivu");
  backup_menu->addAction(restore);
  connect(restore, &QAction::triggered, this, &TWinDownForm::AExtrakceExecute);
  auto* import_action = AddAction("AFileImport", "&Načíst zdrojový soubor");
  import_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  file_menu->addAction(import_action);
  connect(import_action, &QAction::triggered, this, [this] { ImportSourceFile(); });
  query_action_ = AddAction("ADotazDZDPN", "Vytvořit dotaz na e-neschopenku");
  file_menu->addAction(query_action_);
  auto* print_list = AddAction("ATiskSeznamu", "Tisk seznamu dotazů");
  print_list->setShortcut(QKeySequence("Ctrl+P"));
  file_menu->addAction(print_list);
  connect(print_list, &QAction::triggered, this, [this] { (void)PrintQueryList(); });
  auto* close_action = AddAction("AZavrit", "&Zavřít");
  file_menu->addAction(close_action);
  connect(close_action, &QAction::triggered, this, &QWidget::close);
  connect(query_action_, &QAction::triggered, this, &TWinDownForm::OpenDzdpnQuery);
  // Disabled while it runs: the same item keeps a second entry out.
  auto* registrations = AddAction("ASeznamRegistr", "Přihlášení/odhlášení doplňkových neschopenek");
  file_menu->insertAction(close_action, registrations);
  connect(registrations, &QAction::triggered, this, [this, registrations] {
    // Without the callback the command does nothing.
    if (!registrations->isEnabled() || !setup_.registrations) return;
    registrations->setEnabled(false);
    // The exception is caught here so that the item is enabled again after a failed run too.
    try {
      setup_.registrations();
    } catch (const std::exception& e) {
      messages_->ShowClientMessage(e.what(), 'E');
    }
    registrations->setEnabled(true);
  });

  // A command with a null `run` is connected by name further down, because it needs an argument or
  // a call on the synchronisation port.
  struct ItemAction {
    const char* name;
    const char* caption;
    void (TWinDownForm::*run)();
  };
  const ItemAction actions[] = {
      {"ASynchPol", "Synchronizuj aktuální položku ", nullptr},
      {"ASynchron", "Synchronizovat dotazy e-neschopenek", nullptr},
      {"AClearpol", "Vymaž aktuální položku", &TWinDownForm::AClearpolExecute},
      {"ADelSelected", "Vymaž označené položky", &TWinDownForm::ADelSelectedExecute},
      {"AZakPol", "Zastav zpracování aktuální položky", &TWinDownForm::AZmrazPolozku},
      {"APovolpol", "Povol zpracování aktuální položky", &TWinDownForm::APovolpolExecute},
      {"AEndPolOK", "Ukonči zpracování položky - úspěšně", nullptr},
      {"AEndError", "Ukonči zpracování položky - chybně", nullptr},
      {"AZmenNazAktPol", "Změň název aktuální položky", &TWinDownForm::RenameCurrentItem},
  };
  for (const auto& a : actions) {
    QAction* action = AddAction(a.name, a.caption);
    edit_menu->addAction(action);
    // The same action object sits in the menu and in the list's pop-up, so enabling or disabling
    // it acts on both.
    list_->addAction(action);
    if (a.run) connect(action, &QAction::triggered, this, a.run);
    // Renaming is left out of the group that SetItemActionsEnabled switches, so it stays enabled
    // while another item command runs.
    if (std::string(a.name) != "AZmenNazAktPol") item_actions_.push_back(action);
  }
  // Only the query list's pop-up menu has the resend.
  auto* resend = AddAction("Poslatsouboroptovndomezd1", "Poslat soubor dotazu znovu do mezd ");
  list_->addAction(resend);
  connect(resend, &QAction::triggered, this, &TWinDownForm::ResendAnswerToPayroll);
  auto* stop = AddAction("AStopSynchr", "Přerušit synchronizaci");
  // Nothing runs yet, so there is nothing to stop; SetCycleRunning enables this and disables the
  // start command in exchange.
  stop->setEnabled(false);
  edit_menu->addAction(stop);
  // Qt builds the pop-up from the actions added to list_, in the order they were added.
  list_->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The lookup goes by object name and gives null for an unknown one, so a name changed in the
  // table above has to change here and in SetCycleRunning as well.
  findChild<QAction*>("ASynchron")->setShortcut(QKeySequence("Ctrl+R"));
  findChild<QAction*>("AClearpol")->setShortcut(QKeySequence(Qt::Key_Delete));
  // Limits the Delete key to the widget that has the focus, so pressing it in a text field does
  // not remove a query.
  findChild<QAction*>("AClearpol")->setShortcutContext(Qt::WidgetShortcut);
  connect(findChild<QAction*>("AEndPolOK"), &QAction::triggered, this, [this] { EndItemProcessingByHand(true); });
  connect(findChild<QAction*>("AEndError"), &QAction::triggered, this, [this] { EndItemProcessingByHand(false); });
  connect(findChild<QAction*>("ASynchron"), &QAction::triggered, this, [this] {
    // The port is optional; without it the synchronisation commands do nothing.
    if (setup_.sync) setup_.sync->UserSynchronization();
  });
  connect(findChild<QAction*>("ASynchPol"), &QAction::triggered, this, [this] {
    if (setup_.sync && CurrentItem() >= 0) setup_.sync->SynchronizeItem(CurrentItem());
  });
  connect(stop, &QAction::triggered, this, [this] {
    if (setup_.sync) setup_.sync->RequestStop();
  });
  auto* detailed = AddAction("PodrZobraz", "Podrobný seznam položek");
  detailed->setCheckable(true);
  edit_menu->addAction(detailed);
  connect(detailed, &QAction::toggled, this, [this](bool on) {
    // SetView has to come first, since the section of the sort field is looked up among the new
    // columns.
    model_->SetView(on ? QueryListView::Full : QueryListView::User);
    const int section = model_->section_of(model_->sort_column());
    // The header must stay silent here. If the new view lacks the sort column, the section is -1,
    // and the handler below would store -1 and so forget the chosen sort field.
    list_->horizontalHeader()->blockSignals(true);
    list_->horizontalHeader()->setSortIndicator(section, model_->sort_order());
    list_->horizontalHeader()->blockSignals(false);
    KeepViewState(model_->sort_column(), model_->sort_order());
  });
  connect(list_->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          [this](int section, Qt::SortOrder order) {
            // The field number is stored, because a section number means different fields in the
            // two views. A section outside the table is stored as -1, no sorting.
            KeepViewState(section >= 0 && section < model_->columnCount() ? model_->column_of(section) : -1, order);
          });
  auto* cleanup = AddAction("AOptimalizace", "Optimalizace a výmaz reportů");
  edit_menu->addAction(cleanup);
  connect(cleanup, &QAction::triggered, this, [this] {
    if (store_ && messages_->AskYesNo("Opravdu chcete smazat nadbytečné reporty ?"))
      GuardStore([&] { store::PeriodicCleanup(items_, Context()); });
  });
  auto* web = AddAction("AAktualizovat", "Aktualizovat z webu");
  help_menu->addAction(web);
  auto* version = AddAction("AVerze", "&Verze...");
  help_menu->addAction(version);
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  auto* help = AddAction("ANapoveda", "Nápověda");
  help->setShortcut(QKeySequence(Qt::Key_F1));
  connect(help, &QAction::triggered, this, &TWinDownForm::ShowHelp);
  connect(web, &QAction::triggered, this, [this] { messages_->ShowClientMessage("Zatím není implementováno.", 'W'); });
  const char* settings_items[] = {"Adresáře", "Certifikáty", "Připojení", "Uživatel", "Synchronizace"};
  for (int page = 0; page < 5; ++page) {
    auto* a = settings_menu->addAction(QString::fromUtf8(settings_items[page]));
    // The names run from ANastaveni0 to ANastaveni4, and the same number is passed to
    // show_settings as the page.
    a->setObjectName(QString("ANastaveni%1").arg(page));
    connect(a, &QAction::triggered, this, [this, page] {
      if (setup_.show_settings) setup_.show_settings(page);
    });
  }
  if (setup_.sync) {
    // The port keeps a callback that points to this window, so it may be called just while the
    // window exists.
    setup_.sync->items_changed = [this] { RefreshView(); };
  }

  // Timers; what most of them do belongs to the cycle and the commands.
  const auto timer = [this](const char* name, int interval) {
    // The timers are created stopped. FormCreate starts the import or query timer by start kind,
    // showEvent the offline timer and ArmSyncTimer the synchronisation timer.
    auto* t = new QTimer(this);
    t->setObjectName(name);
    t->setInterval(interval);
    return t;
  };
  sync_timer_ = timer("TimerSynchor", kSyncFormInterval);
  offline_timer_ = timer("OfflineTimer", kOfflineInterval);
  import_timer_ = timer("ImpTimer", kImportInterval);
  end_timer_ = timer("EndTimer", kEndInterval);
  query_timer_ = timer("DotazTimer", kQueryFormInterval);
  connect(sync_timer_, &QTimer::timeout, this, [this] {
    // The line announced the run that is now due, so it is cleared before the run starts.
    state_line_->clear();
    if (!closing_ && setup_.sync) setup_.sync->TimerExpired();
  });
  connect(offline_timer_, &QTimer::timeout, this, [this] {
    if (setup_.offline_timer) setup_.offline_timer();
  });
  connect(import_timer_, &QTimer::timeout, this, [this] {
    if (setup_.import_timer) setup_.import_timer();
  });
  connect(end_timer_, &QTimer::timeout, this, &TWinDownForm::EndTimerTimer);
  connect(query_timer_, &QTimer::timeout, this, &TWinDownForm::DotazTimerTimer);

  state_filter_->blockSignals(true);
  for (const char* text : kStateFilterTexts) state_filter_->addItem(QString::fromUtf8(text));
  state_filter_->setCurrentIndex(kAllStatesPosition);
  state_filter_->blockSignals(false);
  // Connected after the texts are filled in, so setting the first position does not run
  // ApplyFilter before the list is loaded.
  connect(state_filter_, &QComboBox::currentIndexChanged, this, [this] { ApplyFilter(); });
  connect(date_tabs_, &QTabBar::currentChanged, this, [this](int tab) {
    ApplyFilter();
    // showEvent raises applying_setting_ while it puts the stored tab in place; without the test
    // that value would be written straight back.
    if (!applying_setting_ && setup_.store_date_filter) setup_.store_date_filter(tab);
  });
  // The navigation buttons are shown on the pages other than the list, where the rows themselves
  // cannot be clicked.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) { ShowQueryNavigation(page != 0); });
  // This selection model was made by setModel. Setting another model later would create a new one
  // and leave this connection behind.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { ShowDetail(); });
  connect(list_, &QTableView::doubleClicked, this, [this] { RenameCurrentItem(); });

  // The dialog gets its clock from messages_, so the range it offers and the date filter go by the
  // same moment. Its warnings name the dialog as owner.
  dzdpn_form_ = new TDZDPNForm(
      [this](const std::string& text, const void* owner) { messages_->ShowClientFormMessage(text, owner, 'W'); },
      [this] { return store::DateTimeNumber(messages_->Now()); }, this);
  resize(1000, 640);
}

TWinDownForm::~TWinDownForm() {
  offline_timer_->stop();
  // Seen by the synchronisation timer's handler, which then leaves the port alone.
  closing_ = true;
  // An instance that never held the lock, or whose list did not load,
  // must not write over the list of the one that runs.
  if (!lock_not_held_ && !list_load_failed_ && list_file_) {
    // An exception that left a destructor would end the program, so a failed last save is
    // swallowed.
    try {
      (void)list_file_->Save(items_, store::SaveKind::Final);
    } catch (...) {
    }
  }
}

bool TWinDownForm::PrintQueryList() {
  // Prints from the model, so the paper shows the rows and columns as filtered, sorted and chosen
  // at the moment.
  return ui::PrintTableModelWithDialog(*model_, QString::fromUtf8("Seznam dotazů"), this);
}

bool TWinDownForm::PrintDetail() {
  // The text goes into a document of its own, so print has the fixed 8-point font even when the
  // page shows a kind 3 answer in the default font.
  QTextDocument document;
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(8);
  document.setDefaultFont(font);
  document.setPlainText(detail_->toPlainText());
  return ui::PrintDocumentWithDialog(document, QString::fromUtf8("Dotazy podrobně"), this);
}

bool TWinDownForm::SaveDetail() {
  std::error_code ec;
  std::string folder = setup_.settings_dir;
  // The starting folder is the settings folder if it exists, then the program folder from the
  // setup, then the folder of the running program.
  if (folder.empty() || !fs::is_directory(folder, ec))
    folder = setup_.program_dir.empty() ? QCoreApplication::applicationDirPath().toStdString() : setup_.program_dir;
  std::optional<std::string> chosen;
  // A callback in the setup takes the place of the file dialog; it gets the same starting folder.
  if (setup_.choose_detail_file) {
    chosen = setup_.choose_detail_file(folder);
  } else {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QString::fromUtf8("XML soubor (*.xml)"), QString::fromUtf8("Textový soubor (*.txt)")});
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    dialog.setDirectory(QString::fromStdString(folder));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      chosen = dialog.selectedFiles().front().toStdString();
  }
  // A cancelled choice ends quietly, with false and no message.
  if (!chosen || chosen->empty()) return false;
  // The lines as the page shows them, with the line ends of the client's
  // other files.
  std::string text = detail_->toPlainText().toStdString();
  std::string bytes;
  // Room for the added carriage returns is an estimate; the string grows by itself when there are
  // more lines.
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') bytes += "\r\n";
    else bytes += c;
  }
  // The last line gets its line end too: "a\nb" is written as "a\r\nb\r\n", while "a\n" gets no
  // second one and an empty text stays empty.
  if (!text.empty() && text.back() != '\n') bytes += "\r\n";
  std::string error;
  // A failed write is reported with the error text, and the caller gets false.
  if (!platform::write_file_atomically(*chosen, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), &error)) {
    messages_->ShowClientMessage("Nastala chyba při ukládání dat !!! (" + error + ")", 'E');
    return false;
  }
  return true;
}

void TWinDownForm::ShowHelp() {
  const std::string dir =
      setup_.program_dir.empty() ? QCoreApplication::applicationDirPath().toStdString() : setup_.program_dir;
  // The help file is looked for in the program folder; when it cannot be shown, the user gets a
  // message instead.
  if (!ui::ShowHelpFileContext(setup_.help, (fs::path(dir) / kHelpFileName).string(), kMainWindowHelpContext))
    messages_->ShowClientMessage(kNoHelpText, 'W');
}

// Adds the action to the window itself as well, so its shortcut does not depend on a menu. The
// object name matters: findChild uses it to find the action later.
QAction* TWinDownForm::AddAction(const char* name, const char* caption) {
  auto* action = new QAction(QString::fromUtf8(caption), this);
  action->setObjectName(name);
  addAction(action);
  return action;
}

void TWinDownForm::ShowDesktopNotification(const std::string& text) {
  messages_->ShowDesktopNotification(text, caption_suffix_);
}

core::DateTimeParts TWinDownForm::Today() const { return messages_->Now(); }

store::QueryListContext TWinDownForm::Context() {
  // Dereferences store_ and list_file_, so it may be called after FormCreate has made both. The
  // commands test store_ before they come here.
  return store::QueryListContext{*store_, setup_.folders, *messages_, *list_file_};
}

// Returns false in one case, when the lock cannot be taken. A list that failed to load or a store
// that did not open still gives true, and the window runs with what it has.
bool TWinDownForm::FormCreate() {
  first_activation_ = true;
  // Assumed until the lock is taken: after the early return below, the destructor and
  // KeepViewState see this flag and leave the files of the other instance alone.
  lock_not_held_ = true;
  last_download_ = 0;
  if (!lock_.Take(setup_.places.client_dir)) return false;
  lock_not_held_ = false;
  verbose_answer_log_ = Exists(setup_.places.client_dir + kVerboseAnswerMarker);
  store_ = store::StartClientStore(setup_.places, setup_.store_password, *messages_,
                                   setup_.earlier_store_password);
  // A failed load is remembered, because the destructor would otherwise save an incomplete list
  // over the good one.
  list_load_failed_ = !LoadListAndView();
  RestoreViewState();
  if (IsHiddenKind(kind_)) {
    hide();
    // Without a visible window the import starts from this timer.
    import_timer_->start();
  }
  // A store that did not open leaves the list as loaded and skips the rest.
  if (store_->store_mode() && !store_->is_open()) return true;
  try {
    // The counter file decides at which starts the cleanup is due. A failure in the counter or the
    // cleanup is swallowed, as the start must go on without it.
    if (AdvanceStartCounter(setup_.places.client_dir + kStartCounterFile)) {
      cleanup_ran_ = true;
      store::PeriodicCleanup(items_, Context());
    }
  } catch (...) {
  }
  // The dialog cannot open yet, as the window may not be visible; DotazTimerTimer waits for that.
  if (kind_ == StartKind::OpenQuery) query_timer_->start();
  ShowQueryNavigation(false);
  return true;
}

void TWinDownForm::InitFoldersAndCaption() {
  // The suffix is kept, because desktop notifications carry it as well.
  caption_suffix_ = CaptionSuffix(setup_.drive, setup_.company);
  setWindowTitle(Q(WindowCaption(setup_.year, caption_suffix_)));
  QApplication::setApplicationName(Q(std::string(kClientTitle) + " " + std::to_string(setup_.year)));
  // Names left empty in the setup are skipped, and a folder that cannot be created does not stop
  // the start.
  for (const std::string& folder :
       {setup_.folders.set, setup_.folders.exp, setup_.places.archive_dir, setup_.key_dir})
    if (!folder.empty()) (void)platform::create_data_folders(folder);
  // In store mode these three folders are not created on disk.
  if (!store_->store_mode())
    for (const std::string& folder : {setup_.folders.in, setup_.folders.out, setup_.folders.rep})
      if (!folder.empty()) (void)platform::create_data_folders(folder);
}

// Runs at the start and again after a restore, so it rebuilds the list file object and the view
// from nothing. The result tells whether the list may be saved over later.
bool TWinDownForm::LoadListAndView() {
  InitFoldersAndCaption();
  // A store that did not open leaves the list of the plain set folder.
  store::ClientStore* store = store_->store_mode() && !store_->is_open() ? nullptr : store_.get();
  list_file_ = std::make_unique<store::QueryListFile>(setup_.places.set_dir, *messages_, store);
  // Stays false when Load throws, so a reported failure also counts as not loaded.
  bool loaded = false;
  try {
    loaded = list_file_->Load(items_);
  } catch (const std::exception& e) {
    messages_->ShowClientMessage(e.what(), 'E');
  }
  // Runs after a failed load too, since the model has to match whatever items_ now holds.
  ApplyFilter();
  // Selects the first row shown. If the filter hides all items, ItemOfRow gives -1 and the
  // selection is cleared.
  if (!items_.empty()) SetCurrentItem(model_->ItemOfRow(0));
  ShowDetail();
  return loaded;
}

void TWinDownForm::RestoreViewState() {
  const ListViewState state = ReadListViewState(setup_.places.client_dir + kViewStateFile);
  // Setting the view and the sort order fires the same signals as a click by the user; the flag
  // keeps KeepViewState from writing a half-restored state over the file.
  restoring_view_ = true;
  // The view comes before the sort order, because the section of the sort field depends on the
  // columns shown.
  findChild<QAction*>("PodrZobraz")->setChecked(state.detailed);
  const int section = model_->section_of(state.sort_column);
  // A stored field that this view does not show leaves the list in its own order.
  if (section >= 0) list_->sortByColumn(section, state.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
  restoring_view_ = false;
}

void TWinDownForm::KeepViewState(int sort_column, Qt::SortOrder order) {
  // Only the instance that holds the company's lock keeps the state.
  if (restoring_view_ || lock_not_held_) return;
  ListViewState state;
  state.detailed = model_->view() == QueryListView::Full;
  state.sort_column = sort_column;
  state.descending = order == Qt::DescendingOrder;
  (void)WriteListViewState(setup_.places.client_dir + kViewStateFile, state);
}

void TWinDownForm::ApplyFilter() {
  // Read before SetFilter, whose model reset drops the current row.
  const int current = CurrentItem();
  model_->SetFilter(date_tabs_->currentIndex(), state_filter_->currentIndex(), Today());
  // If the new filter hides the item, SetCurrentItem clears the selection.
  if (current >= 0) SetCurrentItem(current);
}

// Called by the synchronisation port after it changed the items. The position is kept if it still
// exists; with item 7 selected and 5 items left, the first row is selected instead.
void TWinDownForm::RefreshView() {
  const int current = CurrentItem();
  model_->Refresh();
  SetCurrentItem(current >= 0 && current < static_cast<int>(items_.size()) ? current : model_->ItemOfRow(0));
  ShowDetail();
}

// Gives the position in items_, or -1 when no row is current; callers test for -1 before they
// index.
int TWinDownForm::CurrentItem() const {
  const QModelIndex index = list_->selectionModel()->currentIndex();
  return index.isValid() ? model_->ItemOfRow(index.row()) : -1;
}

void TWinDownForm::SetCurrentItem(int item) {
  const int row = model_->RowOfItem(item);
  if (row < 0) {
    list_->selectionModel()->clear();
  } else {
    list_->selectionModel()->setCurrentIndex(model_->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // Called directly as well, since no signal comes when the current row stays the same, while the
  // item's files may have changed.
  ShowDetail();
}

// Fills the identifier field and the text from the selected item's file of the chosen kind. Before
// FormCreate there is no store, so the text stays empty.
void TWinDownForm::ShowDetail() {
  const int current = CurrentItem();
  ident_field_->setText(current < 0 ? QString()
                                    : Q(items_[static_cast<std::size_t>(current)].correlation_id.value_or("")));
  if (current < 0 || !store_) {
    detail_->clear();
    return;
  }
  for (const auto& [button, kind] : detail_kind_buttons_)
    button->setStyleSheet(kind == detail_kind_ ? "color: purple; font-weight: bold;" : "");
  const auto& item = items_[static_cast<std::size_t>(current)];
  const std::string path = store::ItemFilePath(setup_.folders, detail_kind_, item.file_ident.value_or(""));
  std::string bytes;
  // Tells a missing file from an empty one: an existing file of length 0 counts as read.
  bool read = false;
  try {
    if (!path.empty() && store_->FileExists(path)) {
      bytes = store_->LoadBytes(path);
      read = true;
    }
  } catch (const std::exception&) {
    // Of the kinds the buttons offer, a failed read is reported for kind 3 alone; the others just
    // leave the text empty.
    if (detail_kind_ == 3)
      messages_->ShowClientMessage("Chyba při načítání souboru ( " + path + " ) !!!", 'E');
  }
  if (!read) {
    // Every kind the buttons offer may be missing without a word.
    detail_->clear();
    return;
  }
  // Kind 3 is first turned into readable text by AnswerRecordText and shown in the default font;
  // the other kinds appear as stored, in a fixed font.
  if (detail_kind_ == 3) {
    detail_->setFont(QFont());
    detail_->setPlainText(Q(store::AnswerRecordText(bytes)));
    return;
  }
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  fixed.setPointSize(8);
  detail_->setFont(fixed);
  // A text that is not UTF-8 is one of the suite's single-byte texts.
  QStringDecoder utf8(QStringDecoder::Utf8);
  // The type has to be spelled out: the decoder returns a proxy that does its work on conversion
  // to QString, and hasError means nothing before that. A Windows-1250 "č", byte E8, followed by a
  // plain letter is an error in UTF-8 and leads to the second decoding.
  QString text = utf8(QByteArray::fromStdString(bytes));
  if (utf8.hasError()) text = Q(core::ToUtf8(core::CodeTable::Windows1250, bytes));
  detail_->setPlainText(text);
}

void TWinDownForm::ApplyColumnWidths() {
  for (int section = 0; section < model_->columnCount(); ++section) {
    const int width = ColumnInfo(model_->column_of(section)).width;
    // A column without a width of its own gets 100 pixels.
    list_->setColumnWidth(section, width > 0 ? width : 100);
  }
}

void TWinDownForm::ShowQueryNavigation(bool visible) { navigation_->setVisible(visible); }

// Switched off around a command, so that a message box or dialog opened inside it does not let a
// second item command start.
void TWinDownForm::SetItemActionsEnabled(bool on) {
  for (QAction* action : item_actions_) action->setEnabled(on);
}

void TWinDownForm::ShowStatus(const std::string& text) { status_text_->setText(Q(" " + text)); }

void TWinDownForm::SetNextSyncLabel(const std::string& text) { state_line_->setText(Q(text)); }

void TWinDownForm::SetCycleRunning(bool running) {
  findChild<QAction*>("ASynchron")->setEnabled(!running);
  findChild<QAction*>("AStopSynchr")->setEnabled(running);
}

void TWinDownForm::ArmSyncTimer(const std::string& when_text, std::int64_t ms) {
  sync_timer_->setSingleShot(true);
  // A moment already past gives a negative wait, which becomes 0 and fires as soon as the event
  // loop runs. The upper limit, about 24.8 days, is the largest count of milliseconds an int can
  // hold.
  sync_timer_->start(static_cast<int>(std::clamp<std::int64_t>(ms, 0, INT32_MAX)));
  const QString hint = Q(" Automatická synchronizace na : " + when_text);
  sync_marker_->setToolTip(hint);
  // The clock carries the same hint until DisarmSyncTimer gives it back its own.
  clock_->setToolTip(hint);
  sync_marker_->show();
}

void TWinDownForm::DisarmSyncTimer() {
  sync_timer_->stop();
  sync_timer_->setInterval(0);
  sync_marker_->hide();
  sync_marker_->setToolTip({});
  clock_->setToolTip(QString::fromUtf8("Aktuální čas"));
}

void TWinDownForm::ShowLineState(bool online) {
  line_state_->setStyleSheet(online ? "color: green;" : "color: red;");
  line_state_->setToolTip(online ? "OnLine" : "OffLine");
}

// Handlers run inside this call, so a user command may change items_ or the selection before it
// returns. A caller must not hold references to items across it.
void TWinDownForm::PumpMessages() { QCoreApplication::processEvents(); }

void TWinDownForm::SaveList() {
  // Before FormCreate there is no list file and nothing to save.
  if (list_file_) GuardStore([&] { (void)list_file_->Save(items_, store::SaveKind::Automatic); });
}

// Reports a std::exception and returns normally, so the caller's next steps run after a failure
// too. That is why the deleting commands preset the row to select next.
void TWinDownForm::GuardStore(const std::function<void()>& work) {
  // A store that cannot be written must not take the window down with it.
  try {
    work();
  } catch (const std::exception& e) {
    messages_->ShowClientMessage(e.what(), 'E');
  }
}

// Gives the archive functions their packing, unpacking and reloading steps. The reload sets
// list_load_failed_ anew, so a good restore lets the destructor save the list again, and a bad one
// forbids it.
store::ArchiveSeams TWinDownForm::BackupSeams() {
  store::ArchiveSeams seams;
  seams.pack = [this](const std::string& archive, const std::string& data_dir) {
    services::TArchivDialog dialog(this);
    return dialog.ArchivujData(archive, data_dir, "");
  };
  seams.unpack = [this](const std::string& archive, const std::string& data_dir) {
    services::TArchivDialog dialog(this);
    return dialog.RozbalData(archive, data_dir, setup_.store_password);
  };
  // The list comes back from what was restored, also after a failure.
  seams.after_restore = [this] { list_load_failed_ = !LoadListAndView(); };
  return seams;
}

void TWinDownForm::AArchivaceExecute() {
  if (!store_) return;
  // The synchronisation would change items while their files are copied.
  DisarmSyncTimer();
  ShowStatus("Probíhá archivace dat.");
  SetItemActionsEnabled(false);
  // The list is written out before the packing, so the archive holds the items as they are now.
  SaveList();
  GuardStore([&] { (void)store::ArchiveClientData(*store_, setup_.places, *messages_, BackupSeams(), true); });
  ShowStatus("Archivace dat ukončena.");
  SetItemActionsEnabled(true);
}

void TWinDownForm::AExtrakceExecute() {
  if (!store_) return;
  // A synchronisation must not start while the files are being replaced. The timer stays stopped
  // afterwards until ArmSyncTimer is called.
  DisarmSyncTimer();
  SetItemActionsEnabled(false);
  ShowStatus("Probíhá obnova dat z archivu.");
  GuardStore([&] { (void)store::RestoreClientData(*store_, setup_.places, *messages_, BackupSeams()); });
  // Restored items could be hidden by the state filter chosen earlier, so it goes back to all
  // states; a changed position runs ApplyFilter through its signal.
  state_filter_->setCurrentIndex(kAllStatesPosition);
  SetItemActionsEnabled(true);
  ShowStatus("Obnova dat z archivu ukončena.");
}

void TWinDownForm::ImportSourceFile() {
  if (!setup_.import_file) return;
  const std::string start = setup_.program_dir;
  std::optional<std::string> file;
  // A callback in the setup takes the place of the file dialog.
  if (setup_.choose_source_file) {
    file = setup_.choose_source_file(start);
  } else {
    const QString path =
        QFileDialog::getOpenFileName(this, QString(), QString::fromStdString(start), QStringLiteral("XML Files (*.XML)"));
    if (!path.isEmpty()) file = path.toStdString();
  }
  if (!file || file->empty()) return;
  setup_.import_file(*file);
  // The import may have added items, and the model does not see them until it is refreshed.
  model_->Refresh();
}

void TWinDownForm::AClearpolExecute() {
  if (CurrentItem() < 0 || !store_) return;
  SetItemActionsEnabled(false);
  ShowStatus("Probíhá odstanění položky.");
  // Preset to the present item, so the selection stays in place if the deletion throws before it
  // gives a new position.
  int next = CurrentItem();
  GuardStore([&] { next = store::DeleteCurrentItem(items_, CurrentItem(), Context(), true); });
  // Has to come before SetCurrentItem: rows_ still holds the positions from before the deletion.
  model_->Refresh();
  SetCurrentItem(next);
  ShowStatus("Odstranění položky ukončeno.");
  SetItemActionsEnabled(true);
}

void TWinDownForm::ResendAnswerToPayroll() {
  if (!store_) return;
  SetItemActionsEnabled(false);
  ShowStatus("Probíhá zaslání položky.");
  const int item = CurrentItem();
  // A null pointer stands for no selection and is passed on. The pointer leads into items_, so it
  // holds while the vector neither grows nor shrinks.
  const store::QueryItem* current = item >= 0 ? &items_[static_cast<std::size_t>(item)] : nullptr;
  GuardStore([&] { store::ResendAnswerToPayroll(*store_, setup_.folders, current, setup_.hand_over, *messages_); });
  ShowStatus("Odeslání ukončeno.");
  SetItemActionsEnabled(true);
}

void TWinDownForm::ADelSelectedExecute() {
  if (!store_) return;
  // Marks positions in items_, not rows, since the table may be sorted: with 4 items and the
  // selected rows showing items 3 and 1, the marks are false, true, false, true.
  std::vector<bool> selected(items_.size(), false);
  bool any = false;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) {
    const int item = model_->ItemOfRow(index.row());
    if (item >= 0) selected[static_cast<std::size_t>(item)] = any = true;
  }
  // Nothing selected ends here, before the status line or the commands are touched.
  if (!any) return;
  SetItemActionsEnabled(false);
  ShowStatus("Probíhá odstanění položek.");
  int next = CurrentItem();
  GuardStore([&] { next = store::DeleteSelectedItems(items_, selected, CurrentItem(), Context()); });
  model_->Refresh();
  SetCurrentItem(next);
  ShowStatus("Odstranění položek ukončeno.");
  SetItemActionsEnabled(true);
}

// Removes the items that the answer called `name` supersedes, with their files, and returns their
// former positions in descending order. The caller can use them to correct positions of its own.
std::vector<std::size_t> TWinDownForm::RemoveSupersededPeriodItems(const std::string& name) {
  std::vector<std::size_t> removed;
  if (!store_) return removed;
  const int current = CurrentItem();
  GuardStore([&] {
    // Going from the end means an erase moves just the items already visited, so the recorded
    // positions are those from before the removal. The test n-- > 0 ends the loop without letting
    // the unsigned index wrap inside it.
    for (std::size_t n = items_.size(); n-- > 0;) {
      if (!SupersededByMonthAnswer(items_[n].name.value_or(""), name)) continue;
      // The files go first, while the item still holds the identifier that names them. If the
      // store throws, the loop ends, but the items removed up to then are still handled below.
      store::DeleteItemFiles(*store_, setup_.folders, items_[n].file_ident.value_or(""), store::kAllItemFiles,
                             *messages_);
      items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(n));
      removed.push_back(n);
    }
  });
  if (removed.empty()) return removed;
  // Each removal before the selected item moves it down by one: with item 4 selected and 3 and 1
  // removed, it becomes 2. If 4 and 1 go out of 5 items, 3 is cut to 2, the last one left.
  int next = current;
  if (current >= 0) {
    for (const std::size_t at : removed)
      if (static_cast<int>(at) < current) --next;
    // The selected item went: the one that followed it, else the last.
    if (std::find(removed.begin(), removed.end(), static_cast<std::size_t>(current)) != removed.end())
      next = std::min(next, static_cast<int>(items_.size()) - 1);
  }
  // The view reads the list: it must not keep rows of removed items while
  // the cycle lets window messages run.
  model_->Refresh();
  SetCurrentItem(next);
  SaveList();
  return removed;
}

// Shared frame of the commands that alter one item in place. The callback returns whether it
// changed something, and the list is saved just in that case. No item is added or removed, so the
// position stays valid, though the state filter may now hide the item.
void TWinDownForm::ChangeCurrent(const std::function<bool(store::QueryItem&)>& change) {
  const int current = CurrentItem();
  if (current < 0) return;
  SetItemActionsEnabled(false);
  ShowStatus("Probíhá změna stavu položky.");
  if (change(items_[static_cast<std::size_t>(current)])) SaveList();
  model_->Refresh();
  SetCurrentItem(current);
  ShowStatus("Změna stavu položky ukončeno.");
  SetItemActionsEnabled(true);
}

void TWinDownForm::AZmrazPolozku() { ChangeCurrent(FreezeItem); }
void TWinDownForm::APovolpolExecute() { ChangeCurrent(EnableItem); }

void TWinDownForm::EndItemProcessingByHand(bool successful) {
  // Tested before the question, so nobody is asked about an item that is not there.
  if (CurrentItem() < 0) return;
  if (!messages_->AskYesNo(kEndProcessingQuestion)) return;
  ChangeCurrent([successful](store::QueryItem& item) {
    EndItemProcessing(item, successful);
    // Ending an item by hand counts as a change without further test, so the list is saved.
    return true;
  });
}

void TWinDownForm::RenameCurrentItem() {
  const int current = CurrentItem();
  // A hidden window cannot ask for a name, so the command does nothing there.
  if (current < 0 || !messages_->interactive()) return;
  auto& item = items_[static_cast<std::size_t>(current)];
  std::optional<std::string> answer;
  if (setup_.ask_text) {
    answer = setup_.ask_text("Změna názvu položky", RenamePrompt(item), item.name.value_or(""));
  } else {
    bool ok = false;
    const QString text = QInputDialog::getText(this, QString::fromUtf8("Změna názvu položky"), Q(RenamePrompt(item)),
                                               QLineEdit::Normal, Q(item.name.value_or("")), &ok);
    // A cancelled input leaves `answer` without a value, which differs from an empty name that was
    // confirmed; RenameItem gets to judge the latter.
    if (ok) answer = text.toStdString();
  }
  if (answer && RenameItem(item, *answer)) {
    SaveList();
    model_->Refresh();
    SetCurrentItem(current);
  }
}

void TWinDownForm::OpenDzdpnQuery() {
  // Disabled while the dialog is open, so neither the menu nor the query timer can open it a
  // second time.
  query_action_->setEnabled(false);
  dzdpn_form_->ResetRange();
  dzdpn_form_->exec();
  // A cancelled dialog leaves confirmed() false and no query is created.
  if (dzdpn_form_->confirmed() && setup_.create_queries) setup_.create_queries(dzdpn_form_->from(), dzdpn_form_->to());
  query_action_->setEnabled(true);
}

void TWinDownForm::DotazTimerTimer() {
  // Stopped first, so it cannot fire again while the modal dialog runs its own event loop. It is
  // started again just as long as the window is not yet visible.
  query_timer_->stop();
  if (isVisible()) {
    query_action_->trigger();
  } else {
    query_timer_->start();
  }
}

void TWinDownForm::EndTimerTimer() {
  // An import still waiting for its timer comes first; the end timer keeps running and tries again
  // at its next tick.
  if (import_timer_->isActive()) return;
  if (setup_.sync && setup_.sync->Running()) {
    setup_.sync->RequestStop();
    // Lets waiting events run, so the synchronisation gets a chance to notice the request before
    // the window closes.
    QCoreApplication::processEvents();
  }
  close();
}

// Runs at each showing, but the first activation, the filling of the notifications and the first
// selection happen once. The flag is cleared near the end because steps on both sides of the
// repeated part depend on it.
void TWinDownForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (first_activation_) {
    try {
      if (setup_.first_activation) setup_.first_activation();
    } catch (...) {
    }
    notification_list_->FillNotificationList();
  }
  offline_timer_->start();
  if (setup_.next_sync_text) SetNextSyncLabel(setup_.next_sync_text());
  const int setting = setup_.date_filter_setting ? setup_.date_filter_setting() : 0;
  applying_setting_ = true;
  // Settings 1 to 5 choose a tab; any other value, such as 7, falls back to tab 0.
  date_tabs_->setCurrentIndex(setting >= 1 && setting <= 5 ? setting : 0);
  applying_setting_ = false;
  if (!mode_.import_file.empty()) {
    // Forgotten also when the import fails: it is never tried twice.
    const std::string file = std::exchange(mode_.import_file, std::string());
    try {
      if (setup_.import_file) setup_.import_file(file);
    } catch (...) {
    }
  }
  if (!first_activation_) return;
  first_activation_ = false;
  // Selects the first row unless loading or an import has already left one selected.
  if (IsInteractive() && model_->rowCount() > 0 && CurrentItem() < 0) SetCurrentItem(model_->ItemOfRow(0));
  if (IsInteractive()) notification_list_->SelectLastNotification();
}

// Decides whether the window may close and, if so, does the last work before the list is saved in
// the destructor. The client log is written before the decision, so a refused closing writes it as
// well.
void TWinDownForm::closeEvent(QCloseEvent* event) {
  SyncPort* sync = setup_.sync;
  if (sync && sync->Running()) {
    sync->RequestStop();
    QCoreApplication::processEvents();
  }
  bool allow = true;
  // The request and one round of events may not be enough. A user is then told to stop the
  // synchronisation first, while a hidden window goes on closing, as nobody could answer.
  if (sync && sync->Running() && IsInteractive()) {
    messages_->ShowClientMessage(kCloseDuringSync, 'W');
    allow = false;
  }
  (void)store::WriteClientLog(setup_.dzdpn_dir, last_download_, *messages_);
  const std::string lock_path = setup_.places.client_dir + "Febrix.lck";
  // The lock file should be there as long as this instance runs; if it cannot be found, the folder
  // is probably out of reach, and the user decides whether to close without the data being saved.
  if (allow && IsInteractive() && !Exists(lock_path)) {
    allow = messages_->AskYesNo("Varování, souborový systém má pravděpodobně výpadek, data se neuloží.\n\r"
                                "Chcete opravdu pokračovat ?\n\r(Přístup do adresáře :" +
                                setup_.places.client_dir + ")");
  }
  // A refusal returns before the answers are saved, the store is archived or the closed callback
  // runs.
  if (!allow) {
    event->ignore();
    return;
  }
  // A failure here or in the archiving below is swallowed, so it cannot keep the window open.
  try {
    if (setup_.save_answers) setup_.save_answers();
  } catch (...) {
  }
  if (store_ && store_->store_mode() && store_->is_open()) {
    try {
      store::ArchiveOnClose(*store_, setup_.places, *messages_);
    } catch (...) {
    }
  }
  event->accept();
  // Called last, after the event is accepted, so the owner hears of closings that really take
  // place.
  if (setup_.closed) setup_.closed();
}

}  // namespace pel::clients::zorvik::forms
