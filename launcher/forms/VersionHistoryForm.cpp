#include "launcher/forms/VersionHistoryForm.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "core/dates/S_DATE.h"
#include "launcher/engine/InstalledVersions.h"

namespace pel::launcher {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// "DD.MM.YYYY" as a sortable number; a text that is no date counts as now.
long long date_key(const QString& text) {
  const QStringList p = text.trimmed().split(QLatin1Char('.'));
  bool ok1 = false, ok2 = false, ok3 = false;
  if (p.size() == 3) {
    const int d = p[0].toInt(&ok1), m = p[1].toInt(&ok2), y = p[2].toInt(&ok3);
    if (ok1 && ok2 && ok3 && d >= 1 && d <= 31 && m >= 1 && m <= 12 && y > 0) return y * 10000LL + m * 100 + d;
  }
  const core::DateTimeParts now = core::NowDateTimeRec();
  return now.year * 10000LL + now.month * 100 + now.day;
}

// Date columns compare as dates, the others as text without regard to case.
class VersionSort : public QSortFilterProxyModel {
 public:
  VersionSort(QObject* parent, std::vector<int> date_columns)
      : QSortFilterProxyModel(parent), date_columns_(std::move(date_columns)) {}

 protected:
  bool lessThan(const QModelIndex& a, const QModelIndex& b) const override {
    const QString ta = a.data().toString(), tb = b.data().toString();
    if (std::find(date_columns_.begin(), date_columns_.end(), a.column()) != date_columns_.end())
      return date_key(ta) < date_key(tb);
    return QString::compare(ta, tb, Qt::CaseInsensitive) < 0;
  }

 private:
  std::vector<int> date_columns_;
};

QTreeView* list(QWidget* parent, const char* name, const QStringList& headers, std::vector<int> date_columns,
                QStandardItemModel*& model) {
  auto* view = new QTreeView(parent);
  view->setObjectName(QString::fromLatin1(name));
  model = new QStandardItemModel(0, static_cast<int>(headers.size()), view);
  model->setHorizontalHeaderLabels(headers);
  auto* proxy = new VersionSort(view, std::move(date_columns));
  proxy->setSourceModel(model);
  view->setModel(proxy);
  view->setRootIsDecorated(false);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Unsorted at first; a click sorts ascending, the next descending.
  view->header()->setSortIndicatorShown(false);
  view->header()->setSectionsClickable(true);
  QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [view, proxy](int column) {
    const bool again = proxy->sortColumn() == column && proxy->sortOrder() == Qt::AscendingOrder;
    const Qt::SortOrder order = again ? Qt::DescendingOrder : Qt::AscendingOrder;
    proxy->sort(column, order);
    view->header()->setSortIndicatorShown(true);
    view->header()->setSortIndicator(column, order);
  });
  return view;
}

template <std::size_t N>
void add_rows(QStandardItemModel* model, const std::vector<std::array<std::string, N>>& rows) {
  for (const auto& row : rows) {
    QList<QStandardItem*> items;
    for (const std::string& cell : row) items << new QStandardItem(q(cell));
    model->appendRow(items);
  }
}

}  // namespace

TFDosVerForm::TFDosVerForm(const std::string& versions_path, int page, QWidget* parent)
    : QDialog(parent), set_(std::make_unique<TAktVerzionSet>(versions_path, true)) {
  setObjectName(QStringLiteral("FDosVerForm"));
  setWindowTitle(QStringLiteral("Seznam nainstalovaných verzí s texty"));
  pc_Stranky = new QTabWidget(this);
  pc_Stranky->setObjectName(QStringLiteral("pc_Stranky"));
  auto* versions = new QWidget(pc_Stranky);
  QStandardItemModel* history = nullptr;
  QStandardItemModel* current = nullptr;
  QStandardItemModel* texts = nullptr;
  lv_Historie = list(versions, "lv_Historie", {"Datum Instalace", "Úloha", "Verze", "Typ"}, {0}, history);
  lv_Aktualni = list(versions, "lv_Aktualni", {"Úloha", "Verze", "Datum Instalace"}, {2}, current);
  auto* vl = new QVBoxLayout(versions);
  vl->addWidget(new QLabel(QStringLiteral("Průbeh instalací konzolových verzí:"), versions));
  vl->addWidget(lv_Historie);
  vl->addWidget(new QLabel(QStringLiteral("Aktuální verze úloh :"), versions));
  vl->addWidget(lv_Aktualni);
  pc_Stranky->addTab(versions, QStringLiteral("Seznam verzí"));
  auto* text_page = new QWidget(pc_Stranky);
  lv_Texty = list(text_page, "lv_Texty", {"Název", "Z data"}, {1}, texts);
  b_Zobrazit = new QPushButton(QStringLiteral("Zobrazit vybraný text"), text_page);
  b_Zobrazit->setObjectName(QStringLiteral("b_Zobrazit"));
  auto* tl = new QVBoxLayout(text_page);
  tl->addWidget(lv_Texty);
  tl->addWidget(b_Zobrazit);
  pc_Stranky->addTab(text_page, QStringLiteral("Texty aktualizací"));
  b_Zavrit = new QPushButton(QStringLiteral("Zavřít"), this);
  b_Zavrit->setObjectName(QStringLiteral("b_Zavrit"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pc_Stranky);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch();
  bottom->addWidget(b_Zavrit);
  layout->addLayout(bottom);

  add_rows(history, VersionHistoryRows(*set_));
  add_rows(current, CurrentVersionRows(*set_));
  texts_folder_ = UpdateTextsFolder(versions_path);
  add_rows(texts, ListUpdateTexts(texts_folder_));
  pc_Stranky->setCurrentIndex(page == 1 ? 1 : 0);

  opener_ = [](const std::string& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(q(path))); };
  connect(b_Zobrazit, &QPushButton::clicked, this, [this] { OpenSelected(); });
  connect(lv_Texty, &QTreeView::doubleClicked, this, [this] { OpenSelected(); });
  connect(b_Zavrit, &QPushButton::clicked, this, &QDialog::accept);
}

TFDosVerForm::~TFDosVerForm() = default;

void TFDosVerForm::OpenSelected() {
  const QModelIndex at = lv_Texty->currentIndex();
  if (!at.isValid() || texts_folder_.empty()) return;
  const std::string name = at.siblingAtColumn(0).data().toString().toStdString();
  // Only a file the list itself shows, in the texts folder.
  if (name.empty() || name.find('/') != std::string::npos) return;
  opener_(texts_folder_ + (texts_folder_.ends_with('/') ? "" : "/") + name);
}

void ShowVersionsDialog(QWidget* owner, const std::string& versions_path, int page) {
  TFDosVerForm dialog(versions_path, page, owner);
  dialog.exec();
}

}  // namespace pel::launcher
