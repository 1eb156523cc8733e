/*
 * Runs the launcher's frame where the user picks a year, a task and a company and starts the task.
 * Choosing a year loads it from disk_, fills the tasks and builds one row per company, whose text
 * depends on the chosen task. The rows may be hidden or sorted, so companies are remembered by
 * number and not by row. year_ and task_ hold the current choice, and task_ comes from year_, so
 * it must be looked up again when the year is reloaded. After a program the launcher waited for,
 * the year is read again and the choice restored.
 */
#include "launcher/forms/FrSpust2.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

#include "core/text/czech_collator.h"
#include "core/text/utf8.h"
#include "base/start/TParamSpust_obj.h"

namespace pel::launcher {

namespace {

// The zeros make the numbers sort correctly as text: "002" comes before "010", where "2" would
// come after "10".
std::string three_digits(int n) {
  std::string s = std::to_string(n);
  return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

QListView* make_list(const char* name, QAbstractItemModel* model, QWidget* parent) {
  auto* view = new QListView(parent);
  view->setObjectName(name);
  view->setModel(model);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  return view;
}

int selected_row(const QListView* view) {
  const QModelIndex i = view->currentIndex();
  return i.isValid() ? i.row() : -1;
}

}  // namespace

// ---- the company rows -------------------------------------------------------------------

int TMultiListModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a valid parent is a row, and rows have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant TMultiListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
  const Row& r = rows_[static_cast<std::size_t>(index.row())];
  switch (role) {
    case Qt::DisplayRole: return QString::fromStdString(three_digits(r.company) + ". " + r.text);
    // Grey marks a position whose text reports a folder problem, as RebuildRows decides.
    case Qt::ForegroundRole: return r.has_object ? QColor(Qt::black) : QColor(0x8C, 0x8E, 0xA6);
    case Qt::FontRole: {
      QFont f;
      // Struck out means the position exists but its task is missing or the user has no rights to
      // it; RebuildRows gives mark 0 then and -1 otherwise.
      f.setStrikeOut(r.has_object && r.mark == 0);
      return f;
    }
    case Qt::UserRole: return r.company;
    default: return {};
  }
}

// The reset makes the view lose its current row, so callers read SelectedCompany before it and
// choose the company again after it.
void TMultiListModel::SetRows(std::vector<Row> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Changes one row in place, so the selection and the order stay as they are. A row out of range,
// such as -1 for no selection, is ignored.
void TMultiListModel::SetRowText(int row, const std::string& text) {
  if (row < 0 || row >= static_cast<int>(rows_.size())) return;
  rows_[static_cast<std::size_t>(row)].text = text;
  emit dataChanged(index(row), index(row));
}

// ---- the frame --------------------------------------------------------------------------

Tfr_Spust2::Tfr_Spust2(TEOL_KovraDisk& disks, Type_KovraDisk_obj& disk, const TLaunchUser& user,
                       params::TExtObjectListWright* rights, const TParamSpust_obj& launcher_sp,
                       base::RunProgramOwner* owner, bool show_empty, bool sort_by_name, QWidget* parent)
    : QWidget(parent),
      disks_(disks),
      disk_(disk),
      user_(user),
      rights_(rights),
      launcher_sp_(launcher_sp),
      owner_(owner),
      year_model_(new QStringListModel(this)),
      task_model_(new QStringListModel(this)),
      multi_model_(new TMultiListModel(this)) {
  setObjectName("fr_Spust2");
  Lb_Rok_ = make_list("Lb_Rok", year_model_, this);
  Lb_Uloha_ = make_list("Lb_Uloha", task_model_, this);
  Lb_Multi_ = make_list("Lb_Multi", multi_model_, this);
  // The selected company stands out in light yellow on the selection.
  QPalette pal = Lb_Multi_->palette();
  pal.setColor(QPalette::HighlightedText, QColor(0xFF, 0xFF, 0xE1));
  Lb_Multi_->setPalette(pal);
  b_Spustit_ = new QPushButton("Spustit", this);
  b_Spustit_->setObjectName("b_Spustit");
  b_Spustit_->setDefault(true);
  b_Konec_ = new QPushButton("Konec", this);
  b_Konec_->setObjectName("b_Konec");
  ChbEmptyPozNoVisible_ = new QCheckBox("Nezobrazovat prázdné pozice", this);
  ChbEmptyPozNoVisible_->setObjectName("ChbEmptyPozNoVisible");
  // The box says "do not show", the parameter says "show", hence the negation here and in
  // ShowsEmptyPositions.
  ChbEmptyPozNoVisible_->setChecked(!show_empty);
  SBSortMulti_ = new QToolButton(this);
  SBSortMulti_->setObjectName("SBSortMulti");
  SBSortMulti_->setText("Setřídění dle pořadí (multi)");
  SBSortMulti_->setCheckable(true);
  SBSortName_ = new QToolButton(this);
  SBSortName_->setObjectName("SBSortName");
  SBSortName_->setText("Setřídění dle abecedy");
  SBSortName_->setCheckable(true);
  SBSortName_->setChecked(sort_by_name);
  SBSortMulti_->setChecked(!sort_by_name);

  auto* left = new QVBoxLayout;
  auto* years = new QGroupBox("Rok zpracování", this);
  (new QVBoxLayout(years))->addWidget(Lb_Rok_);
  auto* tasks = new QGroupBox("Vybíraná úloha", this);
  (new QVBoxLayout(tasks))->addWidget(Lb_Uloha_);
  left->addWidget(years, 1);
  left->addWidget(tasks, 2);
  left->addWidget(b_Spustit_);
  left->addWidget(b_Konec_);
  auto* companies = new QGroupBox("Výběr firmy ( název + stav a období zpracování)", this);
  auto* right = new QVBoxLayout(companies);
  auto* sorts = new QHBoxLayout;
  sorts->addWidget(SBSortMulti_);
  sorts->addWidget(SBSortName_);
  sorts->addStretch();
  sorts->addWidget(ChbEmptyPozNoVisible_);
  right->addLayout(sorts);
  right->addWidget(Lb_Multi_);
  auto* all = new QHBoxLayout(this);
  all->addLayout(left, 1);
  all->addWidget(companies, 4);

  // Wheel events arrive at a list's viewport but key events at the list itself, so the filter sits
  // on both. The year list has no key filter, as Enter on a year starts nothing.
  for (QListView* list : {Lb_Rok_, Lb_Uloha_, Lb_Multi_}) list->viewport()->installEventFilter(this);
  for (QListView* list : {Lb_Uloha_, Lb_Multi_}) list->installEventFilter(this);
  connect(Lb_Rok_, &QListView::clicked, this, [this] { Lb_RokClick(); });
  connect(Lb_Uloha_, &QListView::clicked, this, [this] { Lb_UlohaClick(); });
  connect(Lb_Uloha_, &QListView::doubleClicked, this, [this] { b_SpustitClick(); });
  connect(Lb_Multi_, &QListView::doubleClicked, this, [this] { UlohaStartClick(); });
  connect(b_Spustit_, &QPushButton::clicked, this, [this] { UlohaStartClick(); });
  connect(b_Konec_, &QPushButton::clicked, this, [this] {
    if (QWidget* w = window()) w->close();
  });
  connect(ChbEmptyPozNoVisible_, &QCheckBox::clicked, this, [this] { Lb_UlohaClick(); });
  connect(SBSortMulti_, &QToolButton::clicked, this, [this] {
    // The clicked button has already changed its state, so the other one takes the opposite.
    // Clicking the pressed button again therefore switches to the other order, and one of the two
    // is always pressed.
    SBSortName_->setChecked(!SBSortMulti_->isChecked());
    SetritFirmy();
  });
  connect(SBSortName_, &QToolButton::clicked, this, [this] {
    SBSortMulti_->setChecked(!SBSortName_->isChecked());
    SetritFirmy();
  });

  QStringList year_texts;
  for (int i = 0; i < disk_.Count(); ++i) year_texts << QString::number(disk_.YearAt(i)->Year());
  // Years of four digits sort the same as text and as numbers, so the last row is the newest year
  // and is chosen below.
  year_texts.sort();
  year_model_->setStringList(year_texts);
  if (!year_texts.isEmpty()) {
    Lb_Rok_->setCurrentIndex(year_model_->index(static_cast<int>(year_texts.size()) - 1));
    // Setting the current row does not count as a click, so the loading is called directly.
    Lb_RokClick();
  }
}

Tfr_Spust2::~Tfr_Spust2() {
  // The clients this frame started close with it.
  if (submission_client_started_) CloseStartedClient(16, launcher_sp_.GetProgramRoot());
  if (sick_leave_client_started_) CloseStartedClient(19, launcher_sp_.GetProgramRoot());
}

bool Tfr_Spust2::eventFilter(QObject* watched, QEvent* event) {
  // Enter on a company or a task starts it, as a double click does.
  if (event->type() == QEvent::KeyPress && (watched == Lb_Multi_ || watched == Lb_Uloha_)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == Lb_Multi_)
        UlohaStartClick();
      else
        b_SpustitClick();
      // The key is consumed here, so it does not go on to the list or to a default button of the
      // window.
      return true;
    }
  }
  if (event->type() != QEvent::Wheel) return QWidget::eventFilter(watched, event);
  for (QListView* list : {Lb_Rok_, Lb_Uloha_, Lb_Multi_}) {
    if (watched != list->viewport()) continue;
    const int notches = static_cast<QWheelEvent*>(event)->angleDelta().y() / 120;
    const int rows = list->model()->rowCount();
    // The event is consumed even when no row changes, so the list does not scroll by itself.
    if (rows == 0 || notches == 0) return true;
    // Turning the wheel up gives a positive delta and moves to a lower row. From row 4 of 6, a
    // delta of -240 is -2 notches, 4 + 2 = 6, and the clamp gives the last row, 5. With nothing
    // selected the count starts at row 0.
    const int row = std::clamp(std::max(selected_row(list), 0) - notches, 0, rows - 1);
    list->setCurrentIndex(list->model()->index(row, 0));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Sets year_ to the selected year and reports success. A year disk_ already holds is taken as it
// is; only a year added here has the user's rights assigned.
bool Tfr_Spust2::LoadYear() {
  const int row = selected_row(Lb_Rok_);
  if (row < 0) return false;
  const int year = year_model_->index(row).data().toString().toInt();
  year_ = disk_.FindYear(year);
  if (year_ == nullptr) {
    year_ = disk_.AddYear(year);
    if (year_ == nullptr) return false;
    disk_.AssignRightsForYear(user_.id, rights_, year, user_.typ_uc);
  }
  return true;
}

void Tfr_Spust2::Lb_RokClick() {
  const int row = selected_row(Lb_Rok_);
  // Clicking the loaded year again keeps the rows and the selection instead of rebuilding them.
  if (row == loaded_year_) return;
  loaded_year_ = row;
  if (LoadYear()) {
    // The tasks come first, because RebuildRows takes each company's text for the selected task
    // name.
    FillTaskList();
    RebuildRows();
    b_Spustit_->setEnabled(true);
  } else {
    // A year that cannot be loaded leaves nothing to start: the lists are emptied, and without
    // task_ b_SpustitClick returns at once.
    task_model_->setStringList({});
    multi_model_->SetRows({});
    task_ = nullptr;
    b_Spustit_->setEnabled(false);
  }
}

std::string Tfr_Spust2::SelectedTaskName() const {
  const int row = selected_row(Lb_Uloha_);
  return row < 0 ? std::string() : task_model_->index(row).data().toString().toStdString();
}

// Lists the tasks of the selected company, or of the year's first one when none is selected. The
// task chosen before stays chosen by name; if the company lacks it, the first task is taken.
void Tfr_Spust2::FillTaskList() {
  if (year_ == nullptr) return;
  // Read before the new strings are set, since they reset the list and its selection.
  const std::string previous = SelectedTaskName().empty() ? "MZDY" : SelectedTaskName();
  const int company = SelectedCompany();
  Type_KovraMulti_obj* multi = company >= 0 ? year_->FindMulti(company) : nullptr;
  if (multi == nullptr) multi = year_->MultiAt(0);
  QStringList names;
  if (multi != nullptr)
    for (int i = 0; i < multi->Tasks().Count(); ++i) names << QString::fromStdString(multi->Tasks().TaskAt(i)->KeyName());
  task_model_->setStringList(names);
  int chosen = static_cast<int>(names.indexOf(QString::fromStdString(previous)));
  if (chosen < 0 && !names.isEmpty()) chosen = 0;
  if (chosen >= 0) Lb_Uloha_->setCurrentIndex(task_model_->index(chosen));
}

// Recognises a problem purely by the wording of TaskText, with case and diacritics exact, so a
// change of that wording changes which rows turn grey or are hidden. For DAZUD a text that also
// says "Pravděpodobně" is not a problem.
bool Tfr_Spust2::IsFolderProblemText(const std::string& text) const {
  if (text.find("adresář") == std::string::npos) return false;
  return !(SelectedTaskName() == "DAZUD" && text.find("Pravděpodobně") != std::string::npos);
}

// Builds the rows again for the selected task, sorts them and returns to the company selected
// before.
void Tfr_Spust2::RebuildRows() {
  if (year_ == nullptr) return;
  const int remembered = SelectedCompany();
  const std::string key = SelectedTaskName();
  std::vector<TMultiListModel::Row> rows;
  for (int i = 0; i < year_->Count(); ++i) {
    Type_KovraMulti_obj* multi = year_->MultiAt(i);
    TMultiListModel::Row row;
    row.company = multi->Number();
    row.text = year_->TaskText(key, row.company);
    const bool problem = IsFolderProblemText(row.text);
    // A hidden company gets no row at all, so a row number cannot serve as an index into year_.
    if (problem && ChbEmptyPozNoVisible_->isChecked()) continue;
    row.has_object = !problem;
    const Type_KovraInstUloha_obj* task = year_->FindTask(key, row.company);
    row.mark = task != nullptr && task->Rights() != 0 ? -1 : 0;
    rows.push_back(std::move(row));
  }
  multi_model_->SetRows(std::move(rows));
  SetritFirmy();
  // The company is chosen again here because SetRows has cleared the selection before SetritFirmy
  // could remember it. If it is now hidden or gone, the first row is taken.
  if (!SelectCompany(remembered) && multi_model_->rowCount() > 0)
    Lb_Multi_->setCurrentIndex(multi_model_->index(0));
}

void Tfr_Spust2::Lb_UlohaClick() {
  RebuildRows();
  // Looked up after the rebuild, which may have moved the selection to another company.
  task_ = ChosenTask();
}

void Tfr_Spust2::SetritFirmy() {
  const int remembered = SelectedCompany();
  std::vector<TMultiListModel::Row> rows = multi_model_->Rows();
  const bool by_name = SBSortName_->isChecked();
  const core::CzechCollator& collator = core::SharedCzechCollator();
  // By number, the key is the row as displayed, such as "012. " and the text. By name, a text
  // starting with '*' gets a key such as "Ž007*" for company 7; Ž ends the Czech alphabet, which
  // puts these rows behind the ordinary names. Upper case makes the order independent of letter
  // case.
  const auto key = [by_name](const TMultiListModel::Row& r) {
    if (!by_name) return core::utf8_upper(three_digits(r.company) + ". " + r.text);
    // Rows of problems come last, in the order of their numbers.
    if (!r.text.empty() && r.text[0] == '*') return core::utf8_upper("Ž" + three_digits(r.company) + r.text);
    return core::utf8_upper(r.text);
  };
  std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
    return collator.compare(key(a), key(b)) < 0;
  });
  multi_model_->SetRows(std::move(rows));
  (void)SelectCompany(remembered);
}

QStringList Tfr_Spust2::CompanyRows() const {
  QStringList out;
  for (int i = 0; i < multi_model_->rowCount(); ++i) out << multi_model_->index(i).data().toString();
  return out;
}

// Finds the row by company number, since sorting and hiding shift the rows. When the company is
// not shown, the selection stays unchanged and the result is false.
bool Tfr_Spust2::SelectCompany(int company) {
  const auto& rows = multi_model_->Rows();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].company == company) {
      Lb_Multi_->setCurrentIndex(multi_model_->index(static_cast<int>(i)));
      return true;
    }
  }
  return false;
}

int Tfr_Spust2::SelectedCompany() const {
  const int row = selected_row(Lb_Multi_);
  const auto& rows = multi_model_->Rows();
  return row < 0 || row >= static_cast<int>(rows.size()) ? -1 : rows[static_cast<std::size_t>(row)].company;
}

// Null when no year or company is chosen or the company does not have the selected task;
// b_SpustitClick then starts nothing.
Type_KovraInstUloha_obj* Tfr_Spust2::ChosenTask() const {
  if (year_ == nullptr) return nullptr;
  const int company = SelectedCompany();
  return company < 0 ? nullptr : year_->FindTask(SelectedTaskName(), company);
}

bool Tfr_Spust2::ShowsEmptyPositions() const { return !ChbEmptyPozNoVisible_->isChecked(); }
bool Tfr_Spust2::SortsByName() const { return SBSortName_->isChecked(); }

void Tfr_Spust2::UlohaStartClick() {
  // Companies may have different tasks, so the list is refilled for the selected company before
  // the task is looked up in it.
  FillTaskList();
  task_ = ChosenTask();
  b_SpustitClick();
}

// Reads the state of the current task again for the selected company and rewrites its row only if
// something changed. Kinds other than those tested here are left alone.
void Tfr_Spust2::RefreshCompanyRow() {
  if (task_ == nullptr || year_ == nullptr) return;
  const int kind = task_->Kind();
  if (kind != 0 && kind != 1 && kind != 2 && kind != 15 && kind != 17) return;
  const int company = SelectedCompany();
  Type_KovraMulti_obj* multi = year_->FindMulti(company);
  if (multi == nullptr) return;
  bool changed = false;
  multi->RefreshTask(kind, changed);
  if (changed) multi_model_->SetRowText(selected_row(Lb_Multi_), year_->TaskText(SelectedTaskName(), company));
}

void Tfr_Spust2::b_SpustitClick() {
  if (task_ == nullptr) return;
  RefreshCompanyRow();
  bool client = false;
  const bool ok = StartInstalledTask(*task_, user_, launcher_sp_, owner_, &client);
  // Remembered for the destructor, which closes the client of kind 16 or 19 according to the flag.
  // Any client kind other than 16 counts as the sick leave one.
  if (client) (task_->Kind() == 16 ? submission_client_started_ : sick_leave_client_started_) = true;
  // A program the launcher waited for may have created a company or moved
  // one to another period or state: every row is read again. A client
  // started to run beside the launcher has changed nothing yet.
  if (ok && client) RefreshCompanyRow();
  else if (ok) ReloadShownYear();
}

void Tfr_Spust2::ReloadShownYear() {
  if (year_ == nullptr) return;
  // The number is taken and task_ dropped before the reload, since both come from the year object
  // that year_ will no longer point to.
  const int year = year_->Year();
  task_ = nullptr;
  year_ = disk_.ReloadYear(year, user_.id, rights_, user_.typ_uc, revisions_);
  if (year_ == nullptr) {
    task_model_->setStringList({});
    multi_model_->SetRows({});
    b_Spustit_->setEnabled(false);
    return;
  }
  // The task and the company chosen stay chosen where they still exist.
  FillTaskList();
  // Follows FillTaskList because the row texts need the task name; the task itself is looked up
  // last, when both the name and the company are settled.
  RebuildRows();
  task_ = ChosenTask();
}

}  // namespace pel::launcher
