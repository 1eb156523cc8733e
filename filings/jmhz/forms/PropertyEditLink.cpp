/*
 * Makes and drives the control that edits one value cell of a property tree in place. PrepareEdit
 * creates a hidden control to suit the node's kind, BeginEdit shows and focuses it, SetBounds lays
 * it over the column, and EndEdit writes its text to the node while CancelEdit drops it. An event
 * filter on the control and its children hands the keys to KeyDown and KeyUp, which ask the tree
 * to end or cancel the edit or to move to another row. The code lists and the attachment question
 * live in the current application context and can be replaced there. Code lists have to be set
 * before a code-list cell is edited, or its drop-down stays empty.
 */
#include "filings/jmhz/forms/PropertyEditLink.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "base/app/AppContext.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::filings::jmhz::forms {

namespace {

// The local struct gives this state a type of its own to be looked up by. The struct of the same
// name in attachment_ask_slot is a different type, so the two do not collide.
TPropertyCodeLists& code_lists_slot() {
  struct TSlot {
    TPropertyCodeLists value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The attachment button's width; it is as high as the row.
constexpr int kAttachmentButtonWidth = 42;

// The longest text an ending edit takes from a control's window text.
constexpr int kMaxWindowText = 1024;
constexpr int kDropDownRows = 15;
// Used both to show the picker and to read the stored value back. An ended edit stores text in
// this form, so after a change here PrepareEdit would throw on values saved before it.
const char* const kDateTimeFormat = "yyyy-MM-dd hh:mm:ss";

// Cuts spaces and control characters from both ends. The cast to unsigned char matters for UTF-8:
// the first byte of "Č" is 0xC4, which is negative as a signed char and would be cut as if it were
// blank.
std::string trim_controls(const std::string& s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Folds A to Z only, so the bytes of accented letters must match exactly. The sizes are compared
// first, which keeps the index valid in both strings.
bool equal_ascii_case(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The standard dialog. The filter's patterns are written in capitals; the
// file names on a Linux disk are mostly small letters, so each pattern is
// offered in both.
std::optional<QString> standard_attachment_ask(const TAttachmentChoice& choice, QWidget* parent) {
  QStringList filters;
  for (const QString& f : choice.Filter.split(";;")) {
    // The last bracket is the one that opens the patterns; a description may hold brackets too.
    // "Obrázek( jpg ) (*.JPG)" is split before "*.JPG" and becomes "Obrázek( jpg ) (*.JPG *.jpg)".
    const qsizetype open = f.lastIndexOf('(');
    if (open < 0 || !f.endsWith(')')) {
      filters << f;
      continue;
    }
    QStringList patterns = f.mid(open + 1, f.size() - open - 2).split(' ', Qt::SkipEmptyParts);
    // The loop appends to patterns, so it has to walk a separate copy.
    const QStringList upper = patterns;
    for (const QString& p : upper) patterns << p.toLower();
    filters << f.left(open) + "(" + patterns.join(' ') + ")";
  }
  QFileDialog dialog(parent, choice.Title, choice.StartFolder, filters.join(";;"));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  if (!choice.ProposedName.isEmpty()) dialog.selectFile(choice.ProposedName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

// Starts out with the standard dialog, so attachments can be chosen without SetAttachmentAsk
// having been called.
AttachmentAsk& attachment_ask_slot() {
  struct TSlot {
    AttachmentAsk value = standard_attachment_ask;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// The date edit with its calendar button: the text stays the value as the
// user wrote it; a day chosen in the calendar is written in the form of the
// text already there (ISO when the text is one, else day.month.year).
class TPropertyDateEdit : public QLineEdit {
 public:
  explicit TPropertyDateEdit(QWidget* parent) : QLineEdit(parent) {
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName("CalendarButton");
    QObject::connect(open, &QAction::triggered, this, [this] { show_calendar(); });
  }
  [[nodiscard]] QCalendarWidget* Calendar() const { return calendar_; }
  // The calendar is made on first use and then kept. Text that cannot be read as a date leaves its
  // selection as it stood.
  void show_calendar() {
    if (calendar_ == nullptr) {
      calendar_ = new QCalendarWidget(this);
      calendar_->setObjectName("DateCalendar");
      calendar_->setWindowFlags(Qt::Popup);
      QObject::connect(calendar_, &QCalendarWidget::clicked, this, [this](QDate day) { take_day(day); });
      // One choice may raise both signals. The second call is harmless, since it writes the same
      // day in the same form.
      QObject::connect(calendar_, &QCalendarWidget::activated, this, [this](QDate day) { take_day(day); });
    }
    const QDate shown = read_day();
    if (shown.isValid()) calendar_->setSelectedDate(shown);
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
  }
  void take_day(QDate day) {
    // The form has to be read from the old text before setText replaces it. For 7 March 2024,
    // "2024-03-05" turns into "2024-03-07", while "5.3.2024" or an empty field turns into
    // "07.03.2024".
    const bool iso = QDate::fromString(text().trimmed(), "yyyy-MM-dd").isValid();
    setText(day.toString(iso ? "yyyy-MM-dd" : "dd.MM.yyyy"));
    if (calendar_ != nullptr) calendar_->hide();
    setFocus();
  }

 private:
  // Tries the ISO form first, then day.month.year. When neither fits the result is an invalid
  // date, which show_calendar takes as nothing to select.
  [[nodiscard]] QDate read_day() const {
    const QString t = text().trimmed();
    QDate d = QDate::fromString(t, "yyyy-MM-dd");
    if (!d.isValid()) d = QDate::fromString(t, "d.M.yyyy");
    return d;
  }
  QCalendarWidget* calendar_ = nullptr;
};

// The calendar of the date-and-time picker: the month on the window
// colour, black texts, the title on the button shadow, the days of the
// other months in the button face.
void colour_picker_calendar(QCalendarWidget* calendar) {
  QPalette pal = calendar->palette();
  const QColor window = pal.color(QPalette::Window);
  const QColor face = pal.color(QPalette::Button);
  const QColor shadow = pal.color(QPalette::Dark);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(g, QPalette::Base, window);
    pal.setColor(g, QPalette::Text, Qt::black);
    pal.setColor(g, QPalette::WindowText, Qt::black);
  }
  // The calendar draws the days outside the month in the disabled group.
  pal.setColor(QPalette::Disabled, QPalette::Text, face);
  pal.setColor(QPalette::Disabled, QPalette::Base, window);
  calendar->setPalette(pal);
  // This is the name Qt itself gives the title bar inside the calendar. If it is not found, the
  // title keeps its usual colours.
  if (QWidget* title = calendar->findChild<QWidget*>("qt_calendar_navigationbar")) {
    QPalette tp = title->palette();
    tp.setColor(QPalette::Window, shadow);
    tp.setColor(QPalette::ButtonText, Qt::black);
    tp.setColor(QPalette::WindowText, Qt::black);
    title->setPalette(tp);
    // Without this the bar would not paint its own background, and the shadow colour set above
    // would not be seen.
    title->setAutoFillBackground(true);
  }
}

// The date-and-time picker with its check box; the value is the shown
// date and time while the box is checked, and empty while it is not.
class TPropertyDateTimePicker : public QWidget {
 public:
  explicit TPropertyDateTimePicker(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    check_ = new QCheckBox(this);
    check_->setObjectName("DateTimeCheck");
    picker_ = new QDateTimeEdit(this);
    picker_->setObjectName("DateTimePicker");
    picker_->setDisplayFormat(kDateTimeFormat);
    picker_->setCalendarPopup(true);
    // The calendar popup must be switched on before this line, because calendarWidget() returns
    // null without it.
    colour_picker_calendar(picker_->calendarWidget());
    row->addWidget(check_);
    row->addWidget(picker_, 1);
    setFocusProxy(picker_);
    QObject::connect(check_, &QCheckBox::toggled, picker_, &QWidget::setEnabled);
  }
  void Show(const QDateTime& value) {
    check_->setChecked(value.isValid());
    // Set directly as well as through the toggled signal: a new check box is already unchecked, so
    // setChecked(false) emits nothing and the picker would stay enabled.
    picker_->setEnabled(value.isValid());
    // With no value the current date and time is just a starting point. Text() still gives an
    // empty string until the box is checked.
    picker_->setDateTime(value.isValid() ? value : QDateTime::currentDateTime());
  }
  [[nodiscard]] QString Text() const { return check_->isChecked() ? picker_->text() : QString(); }
  [[nodiscard]] bool ListOpen() const { return picker_->calendarWidget()->isVisible(); }

 private:
  QCheckBox* check_ = nullptr;
  QDateTimeEdit* picker_ = nullptr;
};

// Hands the keys of an editor control and its children to the link.
class TPropertyEditorKeys : public QObject {
 public:
  TPropertyEditorKeys(TPropertyEditLink* link, QObject* parent) : QObject(parent), link_(link) {}
  // The editor is deleted later than the link lets go of it, and this filter lives as long as the
  // editor. Cutting the pointer keeps late key events from reaching a link that has moved on or is
  // gone.
  void Detach() { link_ = nullptr; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (link_ == nullptr) return false;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // A true result stops the event here; on false the control handles the key itself.
      return link_->KeyDown(qobject_cast<QWidget*>(watched), key->key(), key->modifiers());
    }
    if (event->type() == QEvent::KeyRelease) return link_->KeyUp(static_cast<QKeyEvent*>(event)->key());
    return false;
  }

 private:
  TPropertyEditLink* link_;
};

}  // namespace

void SetPropertyCodeLists(TPropertyCodeLists lists) { code_lists_slot() = std::move(lists); }
const TPropertyCodeLists& PropertyCodeLists() { return code_lists_slot(); }

// Gives the part before the first "...", so "R...řádný" yields "R". A value without the dots is
// taken as a code whole.
std::string ValueCode(const std::string& value) {
  const std::size_t dots = value.find("...");
  return dots == std::string::npos ? value : value.substr(0, dots);
}

// False has two meanings: the list was not found and the combo is empty, or the code is not in the
// list and the first row is shown. The caller can tell them apart by the current index, which is
// -1 in an empty combo.
bool FillCodeListComboAndSelect(QComboBox& combo, const std::string& name, const std::string& code, bool show_missing) {
  // Keeps clearing and selecting from being reported as changes to whoever listens to the combo.
  const QSignalBlocker quiet(&combo);
  combo.clear();
  const TPropertyCodeLists& lists = PropertyCodeLists();
  const std::optional<std::vector<CodeListRow>> rows = lists.Find ? lists.Find(name) : std::nullopt;
  if (!rows) {
    if (show_missing) platform::show_message(platform::kInfoCaption, "Číselník \"" + name + "\" nenalezen.", 'I');
    return false;
  }
  for (std::size_t i = 0; i < rows->size(); ++i) {
    const CodeListRow& row = (*rows)[i];
    combo.addItem(QString::fromStdString(trim_controls(row.Code + "..." + row.Name)), static_cast<int>(i));
  }
  combo.setCurrentIndex(0);
  for (std::size_t i = 0; i < rows->size(); ++i) {
    // Case is ignored for A to Z, and the first matching row wins if a code is repeated.
    if (equal_ascii_case((*rows)[i].Code, code)) {
      combo.setCurrentIndex(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

// An empty function brings the standard dialog back, so the slot is never empty and
// ChooseAttachment can call it without a check.
void SetAttachmentAsk(AttachmentAsk ask) { attachment_ask_slot() = ask ? std::move(ask) : AttachmentAsk(standard_attachment_ask); }

TAttachmentChoice AttachmentChoiceFor(const QString& edit_text) {
  TAttachmentChoice choice;
  choice.Title = "Vyberte soubor přílohy";
  choice.Filter =
      "Všechny povolené (*.DOC *.DOCX *.PDF *.RTF *.TXT *.XLS *.XLSX *.JPG);;"
      "Dokument( doc, docx, pdf, rtf, txt ) (*.DOC *.DOCX *.PDF *.RTF *.TXT);;"
      "Obrázek( jpg ) (*.JPG);;"
      "Tabulku( xls, xlsx ) (*.XLS *.XLSX)";
  QString proposed = edit_text;
  while (proposed.startsWith(' ')) proposed.remove(0, 1);
  while (proposed.endsWith(' ')) proposed.chop(1);
  choice.ProposedName = proposed;
  // "/data/a/x.pdf" starts the dialog in "/data/a/" if that folder exists. Without a slash or an
  // existing folder StartFolder keeps its default; the proposed name is the whole text in either
  // case.
  const qsizetype slash = proposed.lastIndexOf('/');
  if (slash >= 0) {
    const QString folder = proposed.left(slash + 1);
    if (QDir(folder).exists()) choice.StartFolder = folder;
  }
  return choice;
}

TPropertyEditLink::TPropertyEditLink() = default;

TPropertyEditLink::~TPropertyEditLink() { free_controls(); }

// Lets go of the current controls and resets the state of the edit. It may be called with nothing
// prepared, and PrepareEdit relies on that. The key filter is detached first, since the editor
// itself stays alive until its delayed deletion.
void TPropertyEditLink::free_controls() {
  if (auto* keys = static_cast<TPropertyEditorKeys*>(key_filter_.data())) keys->Detach();
  key_filter_.clear();
  delete attachment_button_.data();
  attachment_button_.clear();
  if (edit_) {
    // The control may still be handling the key that ended the edit.
    edit_->hide();
    edit_->deleteLater();
  }
  edit_.clear();
  attachment_edit_.clear();
  unlisted_shown_ = -1;
  entry_taken_ = false;
}

// Frees the former controls, then builds the new one hidden. It returns false without a tree or
// node and for a kind that has no editor. Edit_ is set at the very end, so after such a return or
// an exception the other methods find no control and do nothing.
bool TPropertyEditLink::PrepareEdit(TPropertyTree* tree, QTreeWidgetItem* node, int column) {
  tree_ = tree;
  node_ = node;
  column_ = column;
  free_controls();
  TPropertyNode* n = TPropertyTree::NodeOf(node);
  if (tree == nullptr || n == nullptr) return false;
  // The control is a child of the viewport, so its position is given in the viewport's
  // coordinates.
  QWidget* parent = tree->viewport();
  const QString value = QString::fromStdString(n->Data.Value);
  QWidget* editor = nullptr;
  switch (n->Data.Kind) {
    case pekText:
    case pekNumber:
    case pekNumberR: {
      auto* line = new QLineEdit(parent);
      line->setText(value);
      editor = line;
      break;
    }
    case pekCodeList:
    case pekFlag: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      combo->setMaxVisibleItems(kDropDownRows);
      const TPropertyCodeLists& lists = PropertyCodeLists();
      const std::string name = lists.NameAt ? lists.NameAt(n->Data.CataloguePosition) : std::string();
      // If the value is not in the list, the index of the row shown instead is remembered, which
      // is 0. If the list is missing or empty the index is -1, the same as no mark at all. EndEdit
      // uses the mark to keep the old value.
      if (!FillCodeListComboAndSelect(*combo, name, ValueCode(n->Data.Value), true)) unlisted_shown_ = combo->currentIndex();
      // Qt emits activated for a choice by the user, not for one made in code, and also when the
      // entry already shown is picked again. Picking the first row on purpose therefore counts as
      // a choice.
      QObject::connect(combo, &QComboBox::activated, combo, [this] { entry_taken_ = true; });
      editor = combo;
      break;
    }
    case pekFreeCombo:
    case pekValueCombo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      // Otherwise pressing Enter would add the typed text to the drop-down as a new entry.
      combo->setInsertPolicy(QComboBox::NoInsert);
      combo->setMaxVisibleItems(kDropDownRows);
      if (n->Data.Kind == pekValueCombo) combo->addItem(value);
      combo->setEditText(value);
      editor = combo;
      break;
    }
    case pekDate: {
      auto* date = new TPropertyDateEdit(parent);
      date->setText(value);
      editor = date;
      break;
    }
    case pekDateTime: {
      QDateTime shown;
      if (!value.isEmpty()) {
        // The value is parsed before the picker is created, so a value that cannot be read throws
        // without leaving a stray control behind. An empty value skips this and shows an unchecked
        // box.
        shown = QDateTime::fromString(value, kDateTimeFormat);
        if (!shown.isValid()) throw EConvertError("'" + n->Data.Value + "' není platný datum a čas");
      }
      auto* picker = new TPropertyDateTimePicker(parent);
      picker->Show(shown);
      editor = picker;
      break;
    }
    case pekFile: {
      auto* line = new QLineEdit(parent);
      line->setText(value);
      editor = line;
      // The same control as edit_. That this pointer is set is how the other methods recognise a
      // file cell.
      attachment_edit_ = line;
      auto* button = new QToolButton(parent);
      button->setObjectName("AttachmentButton");
      button->setText("...");
      button->setToolTip("Výběr přílohy");
      // A click on the button leaves the focus in the edit.
      button->setFocusPolicy(Qt::NoFocus);
      button->hide();
      QObject::connect(button, &QToolButton::clicked, button, [this] { ChooseAttachment(); });
      attachment_button_ = button;
      break;
    }
    default:
      return false;
  }
  editor->setObjectName("PropertyEditor");
  editor->hide();
  auto* keys = new TPropertyEditorKeys(this, editor);
  editor->installEventFilter(keys);
  // Keys go to the inner widget that has the focus, such as the line edit in a picker, so the
  // outer control's filter alone would miss them. Children made later, like the calendar of the
  // date edit, are not covered.
  for (QWidget* child : editor->findChildren<QWidget*>()) child->installEventFilter(keys);
  key_filter_ = keys;
  edit_ = editor;
  return true;
}

bool TPropertyEditLink::BeginEdit() {
  if (!edit_) return false;
  edit_->show();
  if (attachment_button_) attachment_button_->show();
  if (attachment_edit_) {
    attachment_edit_->setFocus();
    // With the whole path selected, typing replaces it.
    attachment_edit_->selectAll();
  } else {
    edit_->setFocus();
  }
  return true;
}

// Text from a file cell or a drop-down is returned in full; text from the other controls is cut at
// kMaxWindowText.
QString TPropertyEditLink::editor_text() const {
  if (attachment_edit_) return attachment_edit_->text();
  if (auto* combo = qobject_cast<QComboBox*>(edit_.data())) return combo->currentText();
  QString text;
  // The picker class has no Q_OBJECT macro, so qobject_cast cannot be used for it. The date edit
  // needs no branch of its own, being a QLineEdit.
  if (auto* picker = dynamic_cast<TPropertyDateTimePicker*>(edit_.data())) {
    text = picker->Text();
  } else if (auto* line = qobject_cast<QLineEdit*>(edit_.data())) {
    text = line->text();
  }
  return text.left(kMaxWindowText);
}

// Writes the text to the node unless the drop-down offered no real choice, then hides the
// controls. They are freed by the next PrepareEdit or by the destructor, not here.
bool TPropertyEditLink::EndEdit() {
  if (!edit_) return false;
  const std::string text = editor_text().toStdString();
  // A code-list drop-down left empty because its list was not found offers
  // no choice: its empty text must not wipe the value.
  auto* combo = qobject_cast<QComboBox*>(edit_.data());
  // Editable drop-downs are left out of this test, because a free combo normally has no entries
  // and its text still counts.
  bool no_choice = combo != nullptr && !combo->isEditable() && combo->count() == 0;
  // Nor does the entry a list lacking the value showed while nothing was
  // chosen: leaving the cell keeps the value as it was.
  if (combo != nullptr && unlisted_shown_ >= 0 && !entry_taken_ && combo->currentIndex() == unlisted_shown_)
    no_choice = true;
  if (tree_ && !no_choice) tree_->SetNodeValue(node_, text);
  hide_controls();
  if (tree_) tree_->setFocus();
  return true;
}

// Ends like EndEdit but leaves the node's value untouched.
bool TPropertyEditLink::CancelEdit() {
  if (!edit_) return false;
  hide_controls();
  if (tree_) tree_->setFocus();
  return true;
}

void TPropertyEditLink::hide_controls() {
  if (attachment_button_) attachment_button_->hide();
  if (edit_) edit_->hide();
}

QRect TPropertyEditLink::GetBounds() const { return edit_ ? edit_->geometry() : QRect(); }

void TPropertyEditLink::SetBounds(QRect r) {
  if (!edit_) return;
  // Edges as the tree's rectangles have them: right and bottom exclusive.
  int left = r.left();
  // Computed from the width because QRect::right() lies one pixel short of the exclusive edge.
  int right = r.left() + r.width();
  // Once the column is known, the rectangle passed in decides just the top and the height; left
  // and right come from the tree.
  if (tree_ && column_ >= 0) {
    left = tree_->ColumnLeft(column_);
    right = left + tree_->ColumnWidth(column_);
  }
  const int top = r.top();
  const int height = r.height();
  if (!attachment_button_) {
    edit_->setGeometry(left, top, right - left, height);
    return;
  }
  // A column too narrow for the button gives it 16; the edit keeps 8.
  const int w = right - left <= kAttachmentButtonWidth + 8 ? 16 : kAttachmentButtonWidth;
  // A column 100 wide gives the edit 58 and the button 42. One 40 wide gives 24 and 16. At 20 the
  // edit keeps its 8 and the button gets the remaining 12.
  const int edit_right = std::max(right - w, left + 8);
  edit_->setGeometry(left, top, edit_right - left, height);
  // The button is at least 12 high and centred on the row, so in a row 10 high it sticks out by 1
  // above and below.
  const int h = std::max(height, 12);
  attachment_button_->setGeometry(edit_right, top + (height - h) / 2, right - edit_right, h);
}

// The event is delivered at once and stays the caller's to release.
void TPropertyEditLink::ProcessMessage(QEvent* event) {
  if (edit_ && event != nullptr) QCoreApplication::sendEvent(edit_.data(), event);
}

bool TPropertyEditLink::list_open() const {
  if (auto* combo = qobject_cast<QComboBox*>(edit_.data())) return combo->view() != nullptr && combo->view()->isVisible();
  if (auto* picker = dynamic_cast<TPropertyDateTimePicker*>(edit_.data())) return picker->ListOpen();
  return false;
}

// True means the key is used up and the control does not see it. F4 is taken only in the edit of a
// file cell; elsewhere it passes on to the control.
bool TPropertyEditLink::KeyDown(QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
  if (key == Qt::Key_F4 && attachment_edit_ && target == attachment_edit_.data()) {
    ChooseAttachment();
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Ending releases this link: nothing of it may be touched afterwards.
    if (TPropertyTree* tree = tree_.data()) tree->EndEditNode();
    return true;
  }
  // The press is swallowed and the cancel waits for the release in KeyUp. Cancelling here would
  // move the focus to the tree, and the release would then arrive there.
  if (key == Qt::Key_Escape) return true;
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
    // While a list or calendar is open, the arrows move inside it and not between rows.
    if (list_open() || !tree_) return false;
    tree_->PostRowKey(key);
    return true;
  }
  return false;
}

bool TPropertyEditLink::KeyUp(int key) {
  if (key != Qt::Key_Escape) return false;
  // The tree is taken into a local first, because cancelling may release this link just as ending
  // does.
  if (TPropertyTree* tree = tree_.data()) tree->CancelEditNode();
  return true;
}

void TPropertyEditLink::ChooseAttachment() {
  QLineEdit* edit = attachment_edit_.data();
  if (edit == nullptr) return;
  const std::optional<QString> chosen = attachment_ask_slot()(AttachmentChoiceFor(edit->text()), edit);
  // The dialog runs an event loop of its own, during which the edit can be released, so the
  // pointer is tested again before use. A cancelled dialog leaves the text as it was.
  if (!chosen || !attachment_edit_) return;
  // The path goes into the edit alone; the node gets it when the edit ends.
  edit->setText(*chosen);
  edit->setFocus();
  edit->end(false);
}

}  // namespace pel::filings::jmhz::forms
