#include "codelists/forms/ScheduleCalendarFrame.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>
#include <optional>

#include "codelists/engine/ScheduleHolidays.h"
#include "core/dates/S_CALENDAR.h"
#include "core/text/S_NUM.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::codelists {

namespace {

constexpr const char* kWeekdays[] = {"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"};
constexpr const char* kHeads[] = {"Hodin", "Směna", "N/S"};

void Warn(const std::string& text) {
  (void)platform::ask("Kovra", text, 'W', platform::Buttons::Ok, platform::Answer::Ok);
}

// The totals with a decimal point whatever the process locale, as the
// cells show the hours.
std::string Fixed2(double v) { return core::FormatRealFixed(0, 2, false, v); }

}  // namespace

TScheduleCellModel::TScheduleCellModel(payrolldata::TScheduleCalendar& calendar, bool template_row, QObject* parent)
    : QAbstractTableModel(parent), calendar_(calendar), template_row_(template_row) {}

int TScheduleCellModel::TagAt(int row, int column) const {
  if (template_row_) return payrolldata::kCalendarFirstTemplateTag + column;
  const int cell = row * 7 + column / 3 + 1;
  return 3 * cell - 2 + column % 3;
}

int TScheduleCellModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : (template_row_ ? 1 : 6);
}
int TScheduleCellModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 21; }

QVariant TScheduleCellModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int tag = TagAt(index.row(), index.column());
  if (!template_row_ && tag > payrolldata::kCalendarLastGridTag) return {};
  const payrolldata::TCalendarLayout& l = calendar_.Layout();
  const int day = template_row_ ? 0 : l.DayOfTag(tag);
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    if (!template_row_ && day == 0) return {};
    if (const auto p = preview_.find(tag); p != preview_.end()) return QString::fromStdString(p->second);
    return QString::fromStdString(calendar_.CellText(tag));
  }
  if (role == Qt::ToolTipRole && day > 0) return QString::number(day);
  if (role == Qt::ForegroundRole && day > 0) return QColor(calendar_.IsHoliday(day) ? Qt::blue : Qt::black);
  if (role == Qt::UserRole) return tag;
  return {};
}

QVariant TScheduleCellModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  const QString head = QString::fromUtf8(kHeads[section % 3]);
  return section % 3 == 0 ? QString::fromUtf8(kWeekdays[section / 3]) + "\n" + head : head;
}

Qt::ItemFlags TScheduleCellModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const int tag = TagAt(index.row(), index.column());
  if (!template_row_ && (tag > payrolldata::kCalendarLastGridTag || calendar_.Layout().DayOfTag(tag) == 0))
    return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (calendar_.Editing()) f |= Qt::ItemIsEditable;
  return f;
}

bool TScheduleCellModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !calendar_.Editing()) return false;
  const int tag = TagAt(index.row(), index.column());
  // The blank "_" the editor shows is no character of the value.
  payrolldata::TCellCheck c = calendar_.CheckCell(tag, value.toString().replace('_', ' ').toStdString());
  if (c.accepted && template_row_) c = calendar_.ApplyTemplateCell(tag);
  if (!c.accepted) {
    Warn(c.message);
    return false;
  }
  emit dataChanged(index, index);
  if (Stored) Stored(tag);
  return true;
}

void TScheduleCellModel::Reload() {
  beginResetModel();
  preview_.clear();
  endResetModel();
}

void TScheduleCellModel::SetPreview(std::map<int, std::string> preview) {
  if (preview.empty() && preview_.empty()) return;
  preview_ = std::move(preview);
  emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

// The cell editors: their keys go to the frame first (moving on at the
// caret's ends, what may be typed), and a template cell's text is shown in
// the month while it is typed.
class TScheduleCellDelegate : public QStyledItemDelegate {
 public:
  TScheduleCellDelegate(TFramRozKalend* frame, QTableView* view, bool template_row)
      : QStyledItemDelegate(view), frame_(frame), view_(view), template_row_(template_row) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    editor->setObjectName("CellEditor");
    if (auto* line = qobject_cast<QLineEdit*>(editor); line != nullptr && template_row_) {
      const int tag = payrolldata::kCalendarFirstTemplateTag + index.column();
      QObject::connect(line, &QLineEdit::textEdited, frame_,
                       [frame = frame_, tag](const QString& text) { frame->PreviewTemplate(tag, text); });
    }
    return editor;
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress)
      if (auto* editor = qobject_cast<QWidget*>(watched))
        if (frame_->EditorKey(view_, editor, static_cast<QKeyEvent*>(event))) return true;
    return QStyledItemDelegate::eventFilter(watched, event);
  }

 private:
  TFramRozKalend* frame_;
  QTableView* view_;
  bool template_row_;
};

TFramRozKalend::TFramRozKalend(QWidget* parent, const payrolldata::Type_RozvrhPD_obj& record, int year, int month,
                               std::uint8_t entered_by)
    : QWidget(parent),
      calendar_(record, payrolldata::TCalendarLayout::For(year, month),
                MonthHolidays(year, month), entered_by) {
  setObjectName("FramRozKalend");
  caption_ = new QLabel(this);
  caption_->setObjectName("LbMesic");
  month_model_ = new TScheduleCellModel(calendar_, false, this);
  template_model_ = new TScheduleCellModel(calendar_, true, this);
  month_view_ = new QTableView(this);
  month_view_->setObjectName("GridMesic");
  month_view_->setModel(month_model_);
  template_view_ = new QTableView(this);
  template_view_->setObjectName("GridSablona");
  template_view_->setModel(template_model_);
  for (QTableView* v : {month_view_, template_view_}) {
    v->horizontalHeader()->setDefaultSectionSize(48);
    v->installEventFilter(this);
    auto* delegate = new TScheduleCellDelegate(this, v, v == template_view_);
    v->setItemDelegate(delegate);
    // A template cell left without storing shows the month as stored again.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] { month_model_->SetPreview({}); });
  }
  const auto stored = [this](int) {
    month_model_->Reload();
    RecomputeTotals();
    SetModified(true);
  };
  month_model_->Stored = stored;
  template_model_->Stored = stored;

  by_week_ = new QRadioButton(
      QString::fromUtf8("Rozvrh dle týdne (pokud zadán, pak se kalendář automaticky generuje i v dalších měsících )"),
      this);
  by_week_->setObjectName("RbDleTydne");
  by_month_ = new QRadioButton(QString::fromUtf8("Rozvrh dle měsíce"), this);
  by_month_->setObjectName("RbDleMesice");
  connect(by_week_, &QRadioButton::clicked, this, [this] { ModeClicked(true); });
  connect(by_month_, &QRadioButton::clicked, this, [this] { ModeClicked(false); });

  month_view_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(month_view_, &QTableView::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = month_view_->indexAt(at);
    if (!index.isValid() || !Editing()) return;
    QMenu menu(this);
    const std::pair<int, const char*> items[] = {
        {1, "Nastav tuto hodnotu na všechny pracovní dny"}, {3, "Nastav hodnotu  tuto na všechny dny"},
        {5, "Nastav tuto hodnotu na všechny soboty"},       {7, "Nastav tuto hodnotu na všechny neděle"},
        {2, "Nastav tento den na pracovní dny"},            {4, "Nastav tento den na všechny dny"},
        {6, "Nastav tento den na soboty"},                  {8, "Nastav tento den na neděle"},
        {0, "Vynuluj tento den"}};
    for (const auto& [tag, caption] : items) menu.addAction(QString::fromUtf8(caption))->setData(tag);
    int chosen = -1;
    if (const auto* openers = CurrentCodeListFormOpeners(); openers && openers->calendar_day_menu) {
      chosen = openers->calendar_day_menu(menu, at);
    } else if (QAction* a = menu.exec(month_view_->viewport()->mapToGlobal(at))) {
      chosen = a->data().toInt();
    }
    if (chosen >= 0) ApplyMenu(chosen, index);
  });
  auto* totals = new QGridLayout;
  const std::pair<const char*, const char*> items[] = {
      {"HNoc", "Počet hodin noční směny"},       {"HSkut", "Fond doby v hodinách (skutečný)"},
      {"Hplny", "Fond doby v hodinách (plný)"},  {"DPrac", "Počet pracovních dnů"},
      {"DKalend", "Počet kalendářních dnů"},     {"DNeprac", "Počet nepracovních dnů"},
      {"DSvatek", "Počet dnů ve svátek"},        {"HSvatek", "Počet hodin ve svátek"},
      {"D2sm", "Počet směn č.2"},                {"D3sm", "Počet směn č.3"},
      {"D4sm", "Počet směn č.4"},                {"Zadal", "Zadal"}};
  int row = 0;
  for (const auto& [key, caption] : items) {
    totals->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
    auto* value = new QLabel(this);
    value->setObjectName(QString("Lb") + key);
    totals->addWidget(value, row++, 1);
    totals_[key] = value;
  }
  BtOdstranit = new QPushButton(QString::fromUtf8("Od&stranit Rozvrh"), this);
  BtOdstranit->setObjectName("BtOdstranit");
  BtZavrit = new QPushButton(QString::fromUtf8("Zavřít rozvrh"), this);
  BtZavrit->setObjectName("BtZavrit");
  BtPredchozi = new QPushButton("<", this);
  BtPredchozi->setObjectName("BtPredchozi");
  BtPredchozi->setToolTip(QString::fromUtf8("předchozí rozvrh"));
  BtNasledujici = new QPushButton(">", this);
  BtNasledujici->setObjectName("BtNasledujici");
  BtNasledujici->setToolTip(QString::fromUtf8("následující rozvrh"));
  const auto arrow = [this](bool next) {
    if (Editing()) {
      Warn("Nelze zobrazit jiný rozvrh dokud neukončíte editaci");
      return;
    }
    if (next && OnNextSchedule) OnNextSchedule(Number(), true);
    if (!next && OnPreviousSchedule) OnPreviousSchedule(Number());
  };
  connect(BtPredchozi, &QPushButton::clicked, this, [arrow] { arrow(false); });
  connect(BtNasledujici, &QPushButton::clicked, this, [arrow] { arrow(true); });
  connect(BtOdstranit, &QPushButton::clicked, this, [this] {
    std::string question = "Opravdu chcete odstranit rozvrh č.: " + std::to_string(Number());
    if (EmployeeScheduleNumber != 0) question += " [" + std::to_string(EmployeeScheduleNumber) + "]";
    if (platform::ask("Kovra", question, 'W', platform::Buttons::YesNoCancel, platform::Answer::No) ==
            platform::Answer::Yes &&
        OnDeleteSchedule)
      OnDeleteSchedule(Number());
  });
  connect(BtZavrit, &QPushButton::clicked, this, [this] {
    if (OnCloseSchedule) OnCloseSchedule(Number());
  });

  auto* buttons = new QHBoxLayout;
  for (QWidget* w : {static_cast<QWidget*>(BtPredchozi), static_cast<QWidget*>(BtNasledujici),
                     static_cast<QWidget*>(BtOdstranit), static_cast<QWidget*>(BtZavrit)})
    buttons->addWidget(w);
  auto* left = new QVBoxLayout;
  left->addWidget(caption_);
  left->addWidget(month_view_);
  left->addWidget(by_month_);
  left->addWidget(by_week_);
  left->addWidget(template_view_);
  left->addWidget(new QLabel(QString::fromUtf8(
      "Poznámka k zadávání :\n     Hodin ... je denní pracovní úvazek v hodinách na dvě desetinná místa\n"
      "     Směna...je číslo směny 2 až 4 (první směna se nezadává)\n"
      "     N/S ......je označení noční směny nebo svátku dle číselníku :\n"
      "                   3...je svátek připadající na pracovní den (přebírá se z ročního kalendáře)"),
                            this));
  left->addLayout(buttons);
  auto* outer = new QHBoxLayout(this);
  outer->addLayout(left, 3);
  outer->addLayout(totals, 1);
  LoadRecord();
  SetEditing(false);
}

int TFramRozKalend::Number() const { return calendar_.Record().Number(); }

void TFramRozKalend::LoadRecord() {
  const payrolldata::TCalendarLayout& l = calendar_.Layout();
  caption_->setText(QString::fromStdString(core::utf8_upper(core::MonthName(l.month)) + " " + std::to_string(l.year)));
  const bool by_week = calendar_.ByWeek();
  by_week_->setChecked(by_week);
  by_month_->setChecked(!by_week);
  template_view_->setEnabled(by_week);
  month_model_->Reload();
  template_model_->Reload();
  RecomputeTotals();
}

bool TFramRozKalend::NactiNoveData(const payrolldata::Type_RozvrhPD_obj& record) {
  calendar_.Load(record);
  LoadRecord();
  return true;
}

void TFramRozKalend::RecomputeTotals() {
  const payrolldata::TScheduleTotals t = calendar_.Totals();
  const auto put = [this](const char* key, const std::string& text) { totals_[key]->setText(QString::fromStdString(text)); };
  put("HNoc", Fixed2(t.HNoc));
  put("Hplny", Fixed2(t.Hplny));
  put("HSkut", Fixed2(t.HSkut));
  put("HSvatek", Fixed2(t.HSvatek));
  put("D2sm", std::to_string(t.D2sm));
  put("D3sm", std::to_string(t.D3sm));
  put("D4sm", std::to_string(t.D4sm));
  put("DPrac", std::to_string(t.DPrac));
  put("DSvatek", std::to_string(t.DSvatek));
  put("DKalend", std::to_string(t.DKalend));
  put("DNeprac", std::to_string(t.DNeprac));
  put("Zadal", std::to_string(calendar_.Record().Record()[7]));
}

bool TFramRozKalend::ZkontrolujAPredejData() {
  const payrolldata::TScheduleCheck c = calendar_.FinalCheck();
  for (const std::string& m : c.messages) Warn(m);
  if (!c.ok && c.tag > 0 && c.tag <= payrolldata::kCalendarLastGridTag) {
    const int cell = (c.tag - 1) / 3 + 1;
    month_view_->setCurrentIndex(month_model_->index((cell - 1) / 7, ((cell - 1) % 7) * 3 + (c.tag - 1) % 3));
  }
  return c.ok;
}

void TFramRozKalend::SetEditing(bool on) {
  calendar_.SetEditing(on);
  by_week_->setEnabled(on);
  by_month_->setEnabled(on);
  month_model_->Reload();
  template_model_->Reload();
}

void TFramRozKalend::SetModified(bool flag) {
  modified_ = flag;
  if (OnModifiedChanged) OnModifiedChanged(flag);
}

void TFramRozKalend::ModeClicked(bool by_week) {
  template_view_->setEnabled(by_week);
  if (!Editing()) return;
  calendar_.SetByWeek(by_week);
  if (by_week && by_week_->isVisible()) {
    const payrolldata::TCellCheck c = calendar_.RegenerateFromTemplate();
    if (!c.accepted) Warn(c.message);
    month_model_->Reload();
    RecomputeTotals();
  }
  SetModified(true);
}

void TFramRozKalend::ApplyMenu(int menu_tag, const QModelIndex& at) {
  if (!Editing() || !at.isValid()) return;
  const int tag = month_model_->TagAt(at.row(), at.column());
  const int day = calendar_.Layout().DayOfTag(tag);
  if (day == 0) return;
  const int first = calendar_.Layout().HoursTagOfDay(day);
  payrolldata::TCellCheck c;
  if (menu_tag == 0) {
    for (int t = first; t < first + 3 && c.accepted; ++t) c = calendar_.CheckCell(t, "");
  } else if (menu_tag % 2 == 1) {
    c = calendar_.ApplyToDays(tag, calendar_.CellText(tag), menu_tag);
  } else {
    for (int t = first; t < first + 3 && c.accepted; ++t) c = calendar_.ApplyToDays(t, calendar_.CellText(t), menu_tag);
  }
  if (!c.accepted) Warn(c.message);
  month_model_->Reload();
  RecomputeTotals();
  SetModified(true);
}

void TFramRozKalend::HideTemplate() {
  template_view_->setVisible(false);
  by_week_->setVisible(false);
}

}  // namespace pel::codelists

namespace pel::codelists {

bool TFramRozKalend::eventFilter(QObject* watched, QEvent* event) {
  auto* view = qobject_cast<QTableView*>(watched);
  // An open cell editor takes its keys itself; the view sees only these.
  if (event->type() != QEvent::KeyPress || (view != month_view_ && view != template_view_))
    return QWidget::eventFilter(watched, event);
  using payrolldata::TCalendarKey;
  TCalendarKey key{};
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->key() == Qt::Key_Insert && k->modifiers().testFlag(Qt::ShiftModifier)) return true;
  switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Left: key = TCalendarKey::Back; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Right: key = TCalendarKey::Forward; break;
    case Qt::Key_Home: key = TCalendarKey::Home; break;
    case Qt::Key_End: key = TCalendarKey::End; break;
    case Qt::Key_Up: key = TCalendarKey::Up; break;
    case Qt::Key_Down: key = TCalendarKey::Down; break;
    default: return QWidget::eventFilter(watched, event);
  }
  if (!view->currentIndex().isValid()) return QWidget::eventFilter(watched, event);
  MoveFrom(view, key);
  return true;
}

void TFramRozKalend::MoveFrom(QTableView* view, payrolldata::TCalendarKey key) {
  const QModelIndex at = view->currentIndex();
  const bool tmpl = view == template_view_;
  // Tags count three cells a day from 1 (the grid) and from 112 (the template).
  const int tag = tmpl ? payrolldata::kCalendarFirstTemplateTag + at.column() : at.row() * 21 + at.column() + 1;
  const int to = calendar_.Layout().MoveTag(tag, key);
  view->setCurrentIndex(tmpl ? view->model()->index(0, to - payrolldata::kCalendarFirstTemplateTag)
                             : view->model()->index((to - 1) / 21, (to - 1) % 21));
}

bool TFramRozKalend::EditorKey(QTableView* view, QWidget* editor, QKeyEvent* key) {
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (line == nullptr) return false;
  if (key->key() == Qt::Key_Insert && key->modifiers().testFlag(Qt::ShiftModifier)) return true;  // no pasting
  using payrolldata::TCalendarKey;
  const bool at_start = line->cursorPosition() == 0 && !line->hasSelectedText();
  const bool at_end = line->cursorPosition() == line->text().size() && !line->hasSelectedText();
  std::optional<TCalendarKey> move;
  switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Backspace:
      if (at_start) move = TCalendarKey::Back;
      break;
    case Qt::Key_Right:
      if (at_end) move = TCalendarKey::Forward;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter: move = TCalendarKey::Forward; break;
    default: break;
  }
  const QModelIndex at = view->currentIndex();
  const int row = at.row(), column = at.column();
  if (move) {
    // The cell is stored before the caret leaves it; a refused value keeps it there.
    const QString text = line->text();
    emit view->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!view->model()->setData(at, text, Qt::EditRole)) {
      view->setCurrentIndex(view->model()->index(row, column));
      view->edit(view->currentIndex());
      return true;
    }
    // Storing reloads the month, which forgets the current cell.
    view->setCurrentIndex(view->model()->index(row, column));
    MoveFrom(view, *move);
    if (view->model()->flags(view->currentIndex()).testFlag(Qt::ItemIsEditable)) view->edit(view->currentIndex());
    return true;
  }
  const QString typed = key->text();
  if (typed.size() != 1 || typed[0].unicode() < 32 || typed[0].unicode() == 127) return false;  // control keys pass
  const QChar c = typed[0];
  if (c.isDigit()) return false;
  const int tag = view == template_view_ ? payrolldata::kCalendarFirstTemplateTag + at.column()
                                        : at.row() * 21 + at.column() + 1;
  const bool hours = payrolldata::TCalendarLayout::KindOfTag(tag) == payrolldata::TCellKind::Hours;
  if (c == ' ') {
    line->insert("_");
  } else if (hours && (c == '.' || c == ',')) {
    const payrolldata::TCellTyping t =
        payrolldata::TypeHoursSeparator(line->text().toStdString(), line->cursorPosition());
    line->setText(QString::fromStdString(t.text));
    line->setCursorPosition(t.caret);
  } else {
    return true;  // nothing else is typed into a cell
  }
  // What the editor's own typing would have said.
  emit line->textEdited(line->text());
  return true;
}

void TFramRozKalend::PreviewTemplate(int tag, const QString& text) {
  month_model_->SetPreview(calendar_.TemplatePreview(tag, text.toStdString()));
}

}  // namespace pel::codelists
