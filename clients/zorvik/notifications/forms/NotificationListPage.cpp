/*
 * Shows the kept notifications in a table and turns clicks on it into read marks, prints and
 * deletions. A fill reads the kept answers through the active time tab into rows_ and then builds
 * one table row per entry, so row n of the table belongs to rows_[n]; removal has to change both.
 * The flag marks_on_ is down while the code itself alters cells, so that cellChanged counts as a
 * user's read mark only when it is up. Attach supplies the sources and has to come before the
 * first useful fill.
 */
#include "clients/zorvik/notifications/forms/NotificationListPage.h"

#include <QAction>
#include <algorithm>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "clients/zorvik/print/NoticePrint.h"

namespace pel::clients::zorvik::notifications::forms {

namespace {

const QColor kBackground(255, 255, 176);
const QColor kUnread(0, 0, 166);
// The tab index is also the TimeFilter value, so the captions must keep the order of that enum; 4
// is Today.
constexpr int kTodayTab = 4;

QString Q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TNotificationListPage::TNotificationListPage(QWidget* parent) : QWidget(parent) {
  setObjectName("TsNotifikaceList");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  filter_ = new QTabBar;
  filter_->setObjectName("PgNotFilter");
  for (const char* caption : TimeFilterCaptions()) filter_->addTab(QString::fromUtf8(caption));
  filter_->setCurrentIndex(kTodayTab);
  top->addWidget(filter_, 1);
  position_ = new QLabel(QStringLiteral("1/1"));
  position_->setObjectName("LbPoradi");
  top->addWidget(position_);
  layout->addLayout(top);

  list_ = new QTableWidget(0, kColumnCount);
  list_->setObjectName("listboxDictionary");
  QStringList captions;
  for (const char* caption : NotificationColumnCaptions()) captions << QString::fromUtf8(caption);
  list_->setHorizontalHeaderLabels(captions);
  list_->verticalHeader()->hide();
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setShowGrid(true);
  list_->setWordWrap(false);
  list_->horizontalHeader()->setStretchLastSection(true);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(12);
  font.setBold(true);
  list_->setFont(font);
  QPalette palette = list_->palette();
  palette.setColor(QPalette::Base, kBackground);
  list_->setPalette(palette);
  list_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(list_, 1);

  auto* bottom = new QHBoxLayout;
  auto* note = new QLabel(QString::fromUtf8(
      "Pozn. : - přečtené položky si můžete označit zašktnutím\r\n            - čím větší číslo notifikace, tím "
      "novější položka"));
  note->setObjectName("LbPozn");
  bottom->addWidget(note, 1);
  bottom->addWidget(new QLabel(QString::fromUtf8("Poslední stažení dotazu :")));
  last_download_ = new QLabel(QStringLiteral("0000-00-00"));
  last_download_->setObjectName("LabelLastDownloadTime");
  bottom->addWidget(last_download_);
  layout->addLayout(bottom);

  menu_ = new QMenu(this);
  menu_->setObjectName("PopupNotifikace");
  auto add = [this](QMenu* menu, const char* name, const char* caption, std::function<void()> run) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    addAction(action);  // reachable by name from the page
  };
  QMenu* mark = menu_->addMenu(QString::fromUtf8("Označit"));
  add(mark, "Jakoprecten1", "Jako přečtené", [this] { MarkSelected(true); });
  add(mark, "Jakoneprecten1", "Jako nepřečtené", [this] { MarkSelected(false); });
  QMenu* print = menu_->addMenu(QString::fromUtf8("Tisk"));
  add(print, "Vechny1", "Všechny", [this] { PrintNotifications(PrintSelection::All); });
  add(print, "Jenaktualni1", "Jen aktuální", [this] { PrintNotifications(PrintSelection::Current); });
  add(print, "Vybran1", "Označené", [this] { PrintNotifications(PrintSelection::Selected); });
  add(print, "Jenneprectene1", "Jen nepřečtené", [this] { PrintNotifications(PrintSelection::Unread); });
  add(menu_, "SmazatNotifikace1", "Smazat Notifikaci/e", [this] {
    if (sources_.delete_notifications) sources_.delete_notifications(*this);
  });
  // The entry just added is the last action of the menu, so it has to be picked up before the next
  // one is added.
  delete_action_ = menu_->actions().back();
  add(menu_, "Ulozitabulku1", "Uloz tabulku do souboru", [this] {
    if (sources_.save_table) sources_.save_table(*this);
  });
  save_action_ = menu_->actions().back();
  delete_action_->setEnabled(false);
  save_action_->setEnabled(false);

  // The signals are connected after the controls are set up, so choosing the Today tab above does
  // not start a fill while the page is half built.
  connect(filter_, &QTabBar::currentChanged, this, [this](int tab) { PgNotFilterChange(tab); });
  // cellChanged also fires for texts, fonts and colours; ReadMarkChanged sorts out the check box
  // changes.
  connect(list_, &QTableWidget::cellChanged, this, [this](int row, int column) { ReadMarkChanged(row, column); });
  connect(list_, &QTableWidget::itemSelectionChanged, this, [this] { ShowPosition(); });
  connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { PrintNotifications(PrintSelection::Current); });
  connect(list_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(list_->viewport()->mapToGlobal(at)); });
}

// Replaces the whole set of sources, so a command missing from the new set has its entry disabled
// again. The list itself is not refilled here.
void TNotificationListPage::Attach(NotificationPageSources sources) {
  sources_ = std::move(sources);
  delete_action_->setEnabled(static_cast<bool>(sources_.delete_notifications));
  save_action_->setEnabled(static_cast<bool>(sources_.save_table));
}

// Each showing of the page rebuilds the list, so notifications that arrived while it was hidden
// appear without a further call.
void TNotificationListPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FillNotificationList();
}

void TNotificationListPage::ClearNotificationList() {
  // The earlier state is put back instead of a plain true, because a fill calls this with the
  // marks already off and needs them to stay off while it adds rows.
  const bool was = marks_on_;
  marks_on_ = false;
  list_->setRowCount(0);
  rows_.clear();
  marks_on_ = was;
}

void TNotificationListPage::FillNotificationList() {
  // Without kept answers, or in a hidden run, the list stays as it was; it is not emptied.
  if (sources_.kept == nullptr || (sources_.interactive && !sources_.interactive())) return;
  list_->setUpdatesEnabled(false);
  marks_on_ = false;
  ClearNotificationList();
  const answers::LocalTime today = sources_.clock ? sources_.clock() : answers::LocalTime{};
  // A tab bar without a current tab reports -1, which is raised to 0 and so means every download.
  // Tab 3 in March 2026 gives "2026-03", and a time such as "2026-03-04 18:00:00" contains it.
  const std::string filter = TimeFilterText(static_cast<TimeFilter>(std::max(0, filter_->currentIndex())), today);
  NotificationListing listing =
      ListNotifications(*sources_.kept, filter, sources_.index ? sources_.index() : nullptr);
  // When the kept answers hold no Notifikace, the label keeps its earlier text.
  if (listing.has_notifications) last_download_->setText(Q(listing.last_download));
  rows_ = std::move(listing.rows);
  // The rows are added in the order of rows_, which is what lets a table row number serve as an
  // index into it.
  for (const NotificationRow& row : rows_) AddNotificationRow(row);
  RenumberNotificationRows();
  list_->setUpdatesEnabled(true);
  marks_on_ = true;
}

void TNotificationListPage::AddNotificationRow(const NotificationRow& row) {
  const int at = list_->rowCount();
  list_->insertRow(at);
  for (int column = 0; column < kColumnCount; ++column) {
    auto* item = new QTableWidgetItem(Q(row.texts[static_cast<std::size_t>(column)]));
    // Column 0 alone can be checked; the edit triggers are off, so its check box is the one thing
    // a user can change in a row.
    item->setFlags(column == 0 ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable
                               : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (column == 0) item->setCheckState(row.read ? Qt::Checked : Qt::Unchecked);
    list_->setItem(at, column, item);
  }
  StyleRow(at);
}

// Writes the numbers from 1 into column 0 and then fits the column widths, which needs the final
// texts.
void TNotificationListPage::RenumberNotificationRows() {
  for (int row = 0; row < list_->rowCount(); ++row)
    if (QTableWidgetItem* item = list_->item(row, 0)) item->setText(QString::number(row + 1));
  list_->resizeColumnsToContents();
}

// Takes the state from the check box and not from rows_, so it serves a new row and a changed one
// alike. Unread rows are bold and blue, read ones plain and black. Setting fonts and colours
// raises cellChanged, hence callers keep marks_on_ down.
void TNotificationListPage::StyleRow(int row) {
  QTableWidgetItem* mark = list_->item(row, 0);
  const bool read = mark != nullptr && mark->checkState() == Qt::Checked;
  QFont font = list_->font();
  font.setBold(!read);
  for (int column = 0; column < kColumnCount; ++column)
    if (QTableWidgetItem* item = list_->item(row, column)) {
      item->setFont(font);
      item->setForeground(read ? QColor(Qt::black) : kUnread);
      item->setBackground(kBackground);
    }
}

// Carries a changed check box into rows_ and on into the kept answers. The bounds are checked
// against rows_, since the signal brings nothing but table positions.
void TNotificationListPage::ReadMarkChanged(int row, int column) {
  if (!marks_on_ || column != 0 || row < 0 || row >= static_cast<int>(rows_.size())) return;
  const bool read = list_->item(row, 0)->checkState() == Qt::Checked;
  NotificationRow& kept_row = rows_[static_cast<std::size_t>(row)];
  // A change in column 0 that leaves the check box as it was ends here, so the kept answers are
  // not marked for saving without need.
  if (kept_row.read == read) return;
  kept_row.read = read;
  if (sources_.kept != nullptr) SetReadMark(*sources_.kept, kept_row.object, read);
  // Restyling touches column 0 as well and would call this method again; with the flag down those
  // calls return at once.
  marks_on_ = false;
  StyleRow(row);
  marks_on_ = true;
}

// Changes nothing but the check boxes; the cellChanged signal then leads to ReadMarkChanged, which
// does the writing. Rows already in the wanted state cause no write.
void TNotificationListPage::MarkSelected(bool read) {
  for (int row : SelectedRows()) list_->item(row, 0)->setCheckState(read ? Qt::Checked : Qt::Unchecked);
}

// With row 1 current in a list of three the label reads "2/3". Without a current row it keeps its
// text, which is why PgNotFilterChange clears it for an empty list.
void TNotificationListPage::ShowPosition() {
  const int row = list_->currentRow();
  if (row >= 0) position_->setText(QString::number(row + 1) + "/" + QString::number(list_->rowCount()));
}

void TNotificationListPage::PgNotFilterChange(int) {
  FillNotificationList();
  if (list_->rowCount() == 0) position_->clear();
}

void TNotificationListPage::SelectLastNotification() {
  if (sources_.interactive && !sources_.interactive()) return;
  list_->clearSelection();
  QApplication::processEvents();
  // Counted after the pending events have run, since their handlers may have changed the list.
  const int count = list_->rowCount();
  if (count == 0) return;
  list_->selectRow(count - 1);
  list_->scrollToItem(list_->item(count - 1, 0));
}

void TNotificationListPage::RemoveNotificationRow(int row) {
  // Both the table and rows_ must hold the row; otherwise neither is touched, and they remain
  // aligned.
  if (row < 0 || row >= list_->rowCount() || row >= static_cast<int>(rows_.size())) return;
  const bool was = marks_on_;
  marks_on_ = false;
  list_->removeRow(row);
  rows_.erase(rows_.begin() + row);
  marks_on_ = was;
}

// Reads the table cells and not rows_, because the row numbers are written into the table alone. A
// cell without an item gives an empty text, so each row keeps its full number of columns.
std::vector<std::vector<std::string>> TNotificationListPage::ShownTable() const {
  std::vector<std::vector<std::string>> table;
  for (int row = 0; row < list_->rowCount(); ++row) {
    std::vector<std::string>& texts = table.emplace_back();
    for (int column = 0; column < list_->columnCount(); ++column) {
      const QTableWidgetItem* item = list_->item(row, column);
      texts.push_back(item != nullptr ? item->text().toStdString() : std::string());
    }
  }
  return table;
}

// Gives one entry per selected row, in the order of the selection model; callers that depend on an
// order have to sort, as DeleteNotifications does.
std::vector<int> TNotificationListPage::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : list_->selectionModel()->selectedRows()) rows.push_back(index.row());
  return rows;
}

bool TNotificationListPage::PrintNotifications(PrintSelection selection) {
  // The index lives in this call's frame, so a print callback must not keep the pointer after it
  // returns. It stays null when there is no prepare_index or when that throws.
  registered::RegistrationIndex fresh;
  const registered::RegistrationIndex* index = nullptr;
  if (sources_.prepare_index) {
    try {
      fresh = sources_.prepare_index();
      index = &fresh;
    } catch (const std::exception&) {
      // Printed without the employees of the benefit cases.
    }
  }
  const std::vector<int> selected = SelectedRows();
  // Checked after the index was prepared, so a request with nothing selected still costs one
  // preparation. Unread needs a selection to go ahead, although it then takes unread rows from the
  // whole list.
  if ((selection == PrintSelection::Selected || selection == PrintSelection::Unread) && selected.empty())
    return true;
  const std::vector<TListboxXmlObject> chosen = CollectForPrint(rows_, selection, list_->currentRow(), selected);
  if (sources_.print) {
    sources_.print(chosen, index);
  } else {
    static const security::ClientSettingsRecord kNoSettings;
    // Reached when no print callback was given; the closing call below belongs to this path alone.
    print::PrintSickLeaveNotices(chosen, sources_.settings ? *sources_.settings : kNoSettings, index,
                                 sources_.program_dir);
    print::EndSickLeaveNoticePrint();
  }
  return true;
}

}  // namespace pel::clients::zorvik::notifications::forms
