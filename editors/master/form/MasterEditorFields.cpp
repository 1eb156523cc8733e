// The editor's field states: focus colours, the frame around the focused
// field, the read-only marks, the item search, and the month rows and
// restricted views the opening sets up.
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/inform/F_Inform.h"
#include "editors/master/engine/ItemSearchPlace.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/EditorFieldStates.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenItems.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/DFDEditForms.h"
#include "ui/recordcontrols/edit_colors.h"

namespace pel::editors::master {

namespace {

// Name of the dynamic property that records whether a control is marked read-only.
// SetControlReadOnly writes it, and the field colours and the key filter for read-only combo boxes
// read it, so they follow this mark and not the widget's own flags. A control without the property
// reads as 0.
constexpr const char* kTag = "Tag";

int tag_of(const QWidget* w) { return w->property(kTag).toInt(); }

QColor to_colour(const std::optional<TRgb>& rgb) {
  // An absent colour stands for the palette's Base, the usual background of input fields, so such
  // a field follows the theme in use rather than a fixed value.
  if (!rgb) return QApplication::palette().color(QPalette::Base);
  return QColor(rgb->r, rgb->g, rgb->b);
}

// The platform's virtual-key code of a key; 0 for keys the filters never pass.
int virtual_key(int qt_key) {
  switch (qt_key) {
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: break;
  }
  // Qt numbers its function keys consecutively, so the offset from F1 carries over: F5 lies 4
  // after F1 and gives 112 + 4 = 116.
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F12) return 112 + (qt_key - Qt::Key_F1);
  return 0;
}

bool is_edit(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) != nullptr || qobject_cast<const QPlainTextEdit*>(w) != nullptr;
}

void set_edit_read_only(QWidget* w, bool read_only) {
  // The two edit classes have no common base that offers setReadOnly, hence one cast for each. Any
  // other widget passes through unchanged.
  if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(read_only);
  else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(read_only);
}

void set_tab_stop(QWidget* w, bool tab_stop) {
  if (w->focusPolicy() == Qt::NoFocus) return;  // display-only, never focused
  // ClickFocus takes the control out of the Tab order, yet a mouse click can still enter it, for
  // instance to select and copy its text.
  w->setFocusPolicy(tab_stop ? Qt::StrongFocus : Qt::ClickFocus);
}

// Whether a control can take the focus now: enabled, shown (a control on a
// page that is not shown is hidden) and focusable.
bool can_focus(const QWidget* w) { return w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus; }

// Text of a control as the user sees it, used to recognise a refused value and to search in
// values. Types not listed here, such as check boxes, give an empty text, so the item search finds
// them by their hint alone.
QString control_value_text(const QWidget* w) {
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->toPlainText();
  return {};
}

void hide_with_label(QWidget* w) {
  // Hiding a field alone would leave its label standing in the form, so the whole row is hidden
  // when the field belongs to its parent's form layout. The index test keeps setRowVisible away
  // from widgets that merely share the parent, such as those nested in a row's inner layout; these
  // are hidden singly.
  if (auto* form = qobject_cast<QFormLayout*>(w->parentWidget() ? w->parentWidget()->layout() : nullptr)) {
    if (form->indexOf(w) >= 0) {
      form->setRowVisible(w, false);
      return;
    }
  }
  w->setVisible(false);
}

}  // namespace

// ---- colours and the frame ----

void TF_Aktualizace_kmene::NastavbarvuPolozky(QWidget* control, bool focused) {
  // The colour depends on two things: the read-only mark in the Tag, and whether the focus has
  // just arrived or left. F_NastavColor and F_ObnovColor supply the second.
  ui::SetEditControlColor(control,
                          to_colour(FieldColour(IsReadOnlyTag(tag_of(control)),
                                                focused ? TFieldColourCase::Focused : TFieldColourCase::Left)));
}

void TF_Aktualizace_kmene::NastavRamecekOK() { Ramecek->setStyleSheet("QFrame { border: 2px solid navy; background: blue; }"); Ramecek->setProperty("error", false); }

void TF_Aktualizace_kmene::NastavRamecekError() { Ramecek->setStyleSheet("QFrame { border: 2px solid red; background: red; }"); Ramecek->setProperty("error", true); }

// Colours the control and puts the one shared frame around it. The frame becomes a sibling of the
// control first, because geometry() is relative to the parent and stackUnder works between
// siblings. A control at (10, 20) sized 100 x 24 gets a frame at (9, 19) sized 102 x 26, so a
// border of one pixel shows.
void TF_Aktualizace_kmene::F_NastavColor(QWidget* control) {
  NastavbarvuPolozky(control, true);
  QWidget* parent = control->parentWidget();
  if (parent == nullptr) return;
  if (Ramecek->parentWidget() != parent) Ramecek->setParent(parent);
  Ramecek->setGeometry(control->geometry().adjusted(-1, -1, 1, 1));
  Ramecek->stackUnder(control);
  // Needed on each call: F_ObnovColor hides the frame, and setParent hides a widget as well.
  Ramecek->show();
}

// Undoes F_NastavColor and also resets the frame to its normal look. An error frame therefore
// lasts until its field loses the focus and does not carry over to the next one.
void TF_Aktualizace_kmene::F_ObnovColor(QWidget* control) {
  NastavbarvuPolozky(control, false);
  Ramecek->hide();
  NastavRamecekOK();
}

// Moves the focus to a control and marks it with the red frame. The result is false, with nothing
// changed, when the control is null, when the editor is not visible, or when the control is
// disabled, hidden or not focusable; callers that need the focus to have really moved must test
// focusWidget() themselves.
bool TF_Aktualizace_kmene::FocusWithErrorFrame(QWidget* control) {
  if (control == nullptr || !isVisible() || !can_focus(control)) return false;
  // A control far down its page is scrolled to: the clerk sees the field
  // the message is about.
  ui::RevealControl(control);
  control->setFocus(Qt::OtherFocusReason);
  // Lets pending focus and paint events run now, while clicks and keystrokes wait, so the user
  // cannot move the focus away in between.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // Without an active window the focus event is not delivered; the frame
  // still goes round the control.
  if (QApplication::focusWidget() != control) F_NastavColor(control);
  // Has to come last: the focus change above can run F_ObnovColor for the field being left, and
  // that turns the frame back to normal.
  NastavRamecekError();
  return true;
}

// Keeps the refused control together with its text at that moment, for LeftAsRefused to compare
// against. Passing null clears the memory.
void TF_Aktualizace_kmene::RememberRefusal(QWidget* control) {
  refused_control_ = control;
  refused_value_ = control != nullptr ? control_value_text(control) : QString();
}

bool TF_Aktualizace_kmene::LeftAsRefused(QWidget* control) const {
  // True only while the same control still holds the very text that was refused. After a refusal
  // of "35", leaving with "35" counts as refused before, while "36" does not and is checked anew.
  return control != nullptr && control == refused_control_.data() && control_value_text(control) == refused_value_;
}

bool TF_Aktualizace_kmene::NumberTextRefused(QWidget* control) {
  auto* number = dynamic_cast<ui::TDFDNumEdit*>(control);
  // Unbound and read-only number fields are not judged, since the user's typing does not reach the
  // record through them.
  if (number == nullptr || !number->IsBound() || number->isReadOnly()) return false;
  const std::string refused = number->RefusedValue();
  // An empty text means there is nothing to refuse. Otherwise the text itself is the message
  // shown, and the true result tells the caller that the user has already been informed.
  if (refused.empty()) return false;
  core::InformOk("Chyba", refused);
  ShowRefusedField(number);
  return true;
}

bool TF_Aktualizace_kmene::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w == nullptr) return QDialog::eventFilter(watched, event);
  // The tab bar and the page control are dealt with before the switch because they are not fields:
  // they must get neither colour nor frame. A true result from the page handlers swallows the
  // event, so the page change it would have caused does not happen.
  if (w == PageControl1->tabBar()) return PageLeftByClick(event) || QDialog::eventFilter(watched, event);
  if (w == PageControl1) return PageLeftByKey(event) || QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::FocusIn: F_NastavColor(w); break;
    case QEvent::FocusOut: {
      // Colour and frame follow the bare focus event, even when the tests below find that the
      // field has not really been left; the next FocusIn paints them again.
      F_ObnovColor(w);
      // Opening a combo box's list or switching to another window does not
      // leave the field. Once the list is open the window system moves the
      // focus into it a second time, without the popup as its reason: that
      // is no leaving either, or the field that must be fixed would refuse
      // the very list its new value is picked from.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const QWidget* popup = QApplication::activePopupWidget();
      const QWidget* now = QApplication::focusWidget();
      const bool into_popup = popup != nullptr && now != nullptr && (now == popup || popup->isAncestorOf(now));
      const bool left = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !into_popup;
      // The day after an actual end follows the end before the end is
      // judged, and stays when it is refused.
      const bool actual_end =
          w->objectName() == QLatin1String("de_SkutVystup") || w->objectName() == QLatin1String("de_SkutPredVyst");
      // Left again as it was refused: told once, the clerk goes on.
      if (left && LeftAsRefused(w)) break;
      // The text has changed since the refusal, so the memory is dropped and the check below
      // judges the new value like any other.
      if (left && w == refused_control_.data()) refused_control_ = nullptr;
      if (actual_end) FieldLeft(w);
      // When the field is not really left, the short circuit skips the check, but the dependent
      // states are still brought up to date. When it is left, a failed check skips them, so that
      // other fields do not follow a refused value.
      if (!left || FieldCheckOnExit(w)) {
        if (!actual_end) FieldLeft(w);
        StatesOnLeave(w);
        if (left) (void)HolidayInputLeft(w);
      }
      break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      if (FirstPartKeyPressed(w, event)) return true;
      // QComboBox has no read-only mode of its own, so a locked one is kept from changing by
      // swallowing keys. The keyFilter property is set and cleared by SetControlReadOnly together
      // with the mark in the Tag.
      if (qobject_cast<QComboBox*>(w) != nullptr && IsReadOnlyTag(tag_of(w)) && w->property("keyFilter").toBool()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int vk = virtual_key(key->key());
        // Presses and releases have separate rules, so a key may pass in one direction and be
        // stopped in the other. Keys unknown to virtual_key are judged as code 0.
        const bool passes =
            event->type() == QEvent::KeyPress ? ReadOnlyComboKeyDownPasses(vk) : ReadOnlyComboKeyUpPasses(vk);
        if (!passes) return true;
      }
      break;
    default: break;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- read-only marks ----

std::vector<QWidget*> TF_Aktualizace_kmene::EditorControls() {
  // The list is collected once and then reused, so a control created after the first successful
  // call is not in it. Controls have to exist and be named before the first lock or item search.
  if (!controls_.empty()) return controls_;
  for (QWidget* w : findChildren<QWidget*>()) {
    // The note field is left out so that locking the whole form does not touch it;
    // ApplyReadOnlyState relies on this when it decides about saving. The frame is no field, and
    // the window test drops children of other windows owned by the editor, such as the search
    // window.
    if (w->window() != this || w == se_PoznamkaMem || w == Ramecek) continue;
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith("qt_")) continue;
    controls_.push_back(w);
  }
  return controls_;
}

// Finds a control of this window by object name through a map filled on the first call; controls
// added or renamed later are not found. If two share a name, emplace keeps the first. An unknown
// name gives null, which SetControlReadOnly accepts.
QWidget* TF_Aktualizace_kmene::Named(const QString& name) {
  if (named_.empty()) {
    for (QWidget* w : findChildren<QWidget*>()) {
      if (w->window() == this && !w->objectName().isEmpty()) named_.emplace(w->objectName().toStdString(), w);
    }
  }
  const auto it = named_.find(name.toStdString());
  return it == named_.end() ? nullptr : it->second;
}

// Switches one control between locked and free. The mark in the Tag decides whether there is
// anything to do, so repeating a call changes nothing for a marked control. Mark, colour, tab stop
// and the widget's own state are changed together, and locked_ remembers what SetFormReadOnly has
// to release later.
void TF_Aktualizace_kmene::SetControlReadOnly(QWidget* c, bool read_only) {
  if (c == nullptr) return;
  const int tag = tag_of(c);
  const bool whole_form = session_.ReadOnlyMode;
  if (read_only) {
    if (IsReadOnlyTag(tag)) return;
    locked_.push_back(c);
    const QColor locked = to_colour(FieldColour(true, TFieldColourCase::Switched));
    if (auto* combo = qobject_cast<QComboBox*>(c)) {
      c->setProperty(kTag, MarkReadOnlyTag(tag));
      c->setProperty("keyFilter", true);
      ui::SetEditControlColor(c, locked);
      // In a session that is read-only as a whole the locked controls stay in the Tab order, so
      // the user can still walk through the form. A control locked singly in an editable session
      // is passed over by Tab.
      set_tab_stop(c, whole_form);
      if (auto* dfd = dynamic_cast<ui::TDFDCmbBxEdit*>(combo)) dfd->SetReadOnly(true);
    } else if (is_edit(c)) {
      c->setProperty(kTag, MarkReadOnlyTag(tag));
      set_edit_read_only(c, true);
      ui::SetEditControlColor(c, locked);
      set_tab_stop(c, whole_form);
    } else if (typeid(*c) == typeid(QCheckBox)) {
      c->setProperty(kTag, MarkReadOnlyTag(tag));
      // A check box has no read-only state in Qt, so it is disabled instead. The typeid tests
      // accept the exact class only, which leaves classes derived from QCheckBox or QPushButton
      // untouched.
      c->setEnabled(false);
      set_tab_stop(c, whole_form);
    } else if (typeid(*c) == typeid(QPushButton)) {
      c->setProperty(kTag, MarkReadOnlyTag(tag));
    }
    return;
  }
  if (!IsReadOnlyTag(tag)) return;
  std::erase(locked_, c);
  const QColor free = to_colour(FieldColour(false, TFieldColourCase::Switched));
  if (auto* combo = qobject_cast<QComboBox*>(c)) {
    c->setProperty(kTag, UnmarkReadOnlyTag(tag));
    combo->setEditable(false);
    c->setProperty("keyFilter", false);
    ui::SetEditControlColor(c, free);
    set_tab_stop(c, true);
    if (auto* dfd = dynamic_cast<ui::TDFDCmbBxEdit*>(combo)) dfd->SetReadOnly(false);
  } else if (is_edit(c)) {
    c->setProperty(kTag, UnmarkReadOnlyTag(tag));
    set_edit_read_only(c, false);
    ui::SetEditControlColor(c, free);
    set_tab_stop(c, true);
  } else if (typeid(*c) == typeid(QCheckBox)) {
    c->setProperty(kTag, UnmarkReadOnlyTag(tag));
    c->setEnabled(true);
    set_tab_stop(c, true);
  } else if (typeid(*c) == typeid(QPushButton)) {
    c->setProperty(kTag, UnmarkReadOnlyTag(tag));
    c->setEnabled(true);
  }
}

void TF_Aktualizace_kmene::SetFormReadOnly(bool read_only) {
  // Unlocking touches only what is locked: the controls locked by design
  // and those an earlier opening locked.
  const std::vector<QWidget*> targets = read_only ? EditorControls() : locked_;
  // The loop runs over a copy on purpose: unlocking erases each control from locked_, which would
  // invalidate the iteration if it went over that member directly.
  for (QWidget* w : targets) {
    try {
      SetControlReadOnly(w, read_only);
    } catch (...) {
      // One control that cannot switch must not leave the rest as they were.
    }
  }
}

void TF_Aktualizace_kmene::ApplyReadOnlyState() {
  const bool ro = session_.ReadOnlyMode;
  // Comes before the fixed list below: in an editable session it releases whatever is in locked_,
  // including those fixed controls from an earlier opening, and they are then locked again.
  SetFormReadOnly(ro);
  std::vector<const char*> always = {"ne_ID_Zam", "DFDNumEdiIdPredPP", "e_Jmeno", "e_SheetDeti_ZamOsCis",
                                     "e_SheetDeti_ZamJmeno", "de_Vystup", "de_PredVyst",
                                     "DFDNumEditZustatekHod", "DFDNumEditZustatekDnu"};
  if (params::TParam* param = params::CompanyParamsOrNull(); param != nullptr && param->GetCustomVariantCode() == '8')
    always.push_back("ne_FreeDaysNarok");
  // These stay locked in an editable session too. In a read-only one they are normally marked
  // already, and the call returns at once.
  for (const char* name : always) SetControlReadOnly(Named(name), true);
  // A read-only opening may still save the note.
  M_Ulozit->setEnabled(!ro || !se_PoznamkaMem->isReadOnly());
}

// ---- item search ----

namespace {

// Search window over the editor's controls. It knows them as pairs of hint and widget and leaves
// the rest to two callbacks: one takes the user to a control, the other describes where it lies.
// It filters anew on each change of the text or of the value option.
class TFindMenuFormComponent : public QDialog {
 public:
  TFindMenuFormComponent(QWidget* owner, const std::vector<std::pair<QString, QWidget*>>& entries,
                         std::function<void(QWidget*)> go, std::function<QString(QWidget*)> place)
      : QDialog(owner), entries_(entries), go_(std::move(go)), place_(std::move(place)) {
    setObjectName("FindMenuForm");
    setWindowTitle(QString::fromUtf8("Hledat položku menu"));
    auto* layout = new QVBoxLayout(this);
    auto* search_row = new QHBoxLayout;
    text_ = new QLineEdit(this);
    text_->setObjectName("e_Hledat");
    BtHledat = new QPushButton(QString::fromUtf8("&Hledat"), this);
    BtHledat->setObjectName("BtHledat");
    // Enter in the search line is handled by returnPressed; as an auto-default button this one
    // could be pressed by the dialog for the same key.
    BtHledat->setAutoDefault(false);
    search_row->addWidget(text_, 1);
    search_row->addWidget(BtHledat);
    values_ = new QCheckBox(QString::fromUtf8("Hledat i v hodnotě položek"), this);
    values_->setObjectName("chb_HledatHodnotu");
    auto* heading = new QHBoxLayout;
    auto* item_heading = new QLabel(QString::fromUtf8("Položka"), this);
    LbHodnota = new QLabel(QString::fromUtf8("Hodnota"), this);
    LbHodnota->setObjectName("LbHodnota");
    LbHodnota->setVisible(false);
    heading->addWidget(item_heading, 1);
    heading->addWidget(LbHodnota);
    list_ = new QListWidget(this);
    list_->setObjectName("lb_Polozky");
    LbIndikace = new QLabel(QString::fromUtf8("...Nenalezeno"), this);
    LbIndikace->setObjectName("LbIndikace");
    LbIndikace->setVisible(false);
    layout->addLayout(search_row);
    layout->addWidget(values_);
    layout->addLayout(heading);
    layout->addWidget(list_, 1);
    layout->addWidget(LbIndikace);
    // Where the chosen control lies: its page and its place on it.
    MemoUmisteni = new QPlainTextEdit(this);
    MemoUmisteni->setObjectName("MemoUmisteni");
    MemoUmisteni->setReadOnly(true);
    MemoUmisteni->setMaximumHeight(48);
    layout->addWidget(MemoUmisteni);
    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
      // Without a current item the index becomes entries_.size(), which fails the range test below
      // and empties the description.
      const auto i = item != nullptr ? static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong()) : entries_.size();
      MemoUmisteni->setPlainText(i < entries_.size() && place_ ? place_(entries_[i].second) : QString());
    });
    connect(text_, &QLineEdit::textChanged, this, [this] { Refill(); });
    connect(text_, &QLineEdit::returnPressed, this, [this] { Refill(); });
    connect(BtHledat, &QPushButton::clicked, this, [this] { Refill(); });
    connect(values_, &QCheckBox::toggled, this, [this] { Refill(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
      const auto i = static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong());
      if (i < entries_.size()) go_(entries_[i].second);
    });
    Refill();
  }

  // Rebuilds the list from scratch. An empty search text is contained in every hint, so the window
  // opens with the full list, and the "not found" label appears only for a text that was really
  // typed.
  void Refill() {
    list_->clear();
    const QString wanted = text_->text().trimmed();
    const bool with_values = values_->isChecked();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const auto& [hint, control] = entries_[i];
      // Values are read at each refill and not stored, so the list shows what the fields hold at
      // that moment.
      const QString value = with_values ? control_value_text(control) : QString();
      const bool hit = hint.contains(wanted, Qt::CaseInsensitive) ||
                       (with_values && value.contains(wanted, Qt::CaseInsensitive));
      if (!hit) continue;
      auto* item = new QListWidgetItem(with_values ? hint + " =" + value : hint, list_);
      // The item carries its index in entries_, because list rows shift with the filter: if only
      // entry 3 matches, it stands in row 0 but still leads to entry 3.
      item->setData(Qt::UserRole, static_cast<qulonglong>(i));
      // A control on a page not shown cannot take the user there.
      if (!can_focus(control)) item->setForeground(Qt::gray);
    }
    LbHodnota->setVisible(with_values);
    LbIndikace->setVisible(!wanted.isEmpty() && list_->count() == 0);
  }

 private:
  // A reference, not a copy: the editor's list has to outlive this window, and since items hold
  // indexes into it, its order must not change while they are shown.
  const std::vector<std::pair<QString, QWidget*>>& entries_;
  std::function<void(QWidget*)> go_;
  std::function<QString(QWidget*)> place_;
  QPlainTextEdit* MemoUmisteni = nullptr;
  QPushButton* BtHledat = nullptr;
  QLabel* LbHodnota = nullptr;
  QLabel* LbIndikace = nullptr;
  QLineEdit* text_ = nullptr;
  QCheckBox* values_ = nullptr;
  QListWidget* list_ = nullptr;
};

}  // namespace

void TF_Aktualizace_kmene::HledatPolozkuClick() {
  QWidget* active = QApplication::focusWidget();
  // A focus in some other window, for example the search window itself, does not count as a
  // current field.
  if (active != nullptr && active->window() != this) active = nullptr;
  // Leaving the current field runs its check; a check that keeps the user
  // there stops the search.
  QWidget* id = findChild<QWidget*>("ne_ID_Zam");
  if (id != nullptr && active != nullptr && active != id) {
    (void)FocusWithErrorFrame(id);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (QApplication::focusWidget() != id) return;
  }
  // Puts the user back on the field the search was started from, after the detour through
  // ne_ID_Zam has run its leaving check.
  if (active != nullptr) (void)FocusWithErrorFrame(active);
  if (!search_list_built_) {
    for (QWidget* w : EditorControls()) {
      // The hint is the control's tooltip, so a control without one cannot be found. Labels and
      // direct children of the page control are no targets to jump to.
      if (qobject_cast<QLabel*>(w) != nullptr || w->parentWidget() == PageControl1) continue;
      const QString hint = w->toolTip().trimmed();
      if (!hint.isEmpty()) item_search_list_.emplace_back(hint, w);
    }
    // Sorted without regard to case; the stable sort keeps controls with equal hints in the order
    // in which they were collected.
    std::ranges::stable_sort(item_search_list_, [](const auto& a, const auto& b) {
      return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
    });
    search_list_built_ = true;
  }
  ShowFindWindow();
}

// Creates the window at the first search and reuses it, so its text and option survive between
// searches. Its entries refer to item_search_list_, which HledatPolozkuClick has filled and sorted
// before it calls this.
void TF_Aktualizace_kmene::ShowFindWindow() {
  if (FindMenuForm == nullptr) {
    FindMenuForm = new TFindMenuFormComponent(this, item_search_list_, [this](QWidget* control) {
      if (can_focus(control)) {
        activateWindow();
        control->setFocus(Qt::OtherFocusReason);
        return;
      }
      // The control cannot take the focus now, probably because its page is not shown. The page is
      // named to the user and not switched here, so the editor's own handling of page changes is
      // not bypassed.
      for (int p = 0; p < PageControl1->count(); ++p) {
        if (PageControl1->widget(p)->isAncestorOf(control)) {
          core::InformOk("Info", "Přejděte si na záložku..." + PageControl1->tabText(p).toStdString());
          return;
        }
      }
    }, [this](QWidget* control) {
      // The tab sheet that holds the control, at most 20 parents up.
      QWidget* sheet = control;
      int page = -1;
      for (int up = 0; up <= 20 && sheet != nullptr && page < 0; ++up) {
        // indexOf gives -1 for anything but a page, so the climb ends with sheet on the page
        // itself. That is what mapTo below needs: sheet must be an ancestor of the control, or the
        // control itself.
        page = PageControl1->indexOf(sheet);
        if (page < 0) sheet = sheet->parentWidget();
      }
      if (page < 0) return QString();
      QString text = PageControl1->tabText(page) + " - ";
      const QPoint at = control->mapTo(sheet, QPoint(0, 0));
      text += QString::fromStdString(ItemSearchPlaceText(at.x(), at.y(), sheet->width(), sheet->height()));
      if (!PageControl1->isTabVisible(page)) text += QString::fromUtf8(" (není zobrazená)");
      return text;
    });
  }
  FindMenuForm->show();
  FindMenuForm->raise();
  FindMenuForm->activateWindow();
}

// ---- month rows and restricted views ----

void TF_Aktualizace_kmene::SetSicknessBasePeriods() {
  pel::master::Type_Kmen_obj* record = session_.EditedRecord();
  if (record == nullptr) return;
  namespace items = pel::master::kmen_items;
  const TBasePeriod processing{static_cast<std::uint8_t>(processing_month_),
                               static_cast<std::uint16_t>(processing_year_)};
  // rows[i] supplies the label and the day list of the controls numbered i. It is computed from
  // the first base month stored in the record and from the processing month.
  const auto rows = SicknessBasePeriods(
      {record->m().u8(items::SicknessBaseFirstMonth), record->m().u16(items::SicknessBaseFirstYear)}, processing);
  auto* status = dynamic_cast<ui::TDFDCmbBxEdit*>(Named("cb_PracStav"));
  // The bases of an employee being put into the register come from his
  // first period, not from what is typed here.
  const bool locked = record->WorkStatus() == 30 || (status != nullptr && status->SelectedNumber() == 30) ||
                      activation_check_;
  for (int i = 0; i < kSicknessBaseRows; ++i) {
    const std::string n = std::to_string(i);
    if (auto* label = qobject_cast<QLabel*>(Named(QString::fromStdString("L_ObdobiNP_" + n))))
      label->setText(QString::fromStdString(rows[i].label()));
    auto* days = dynamic_cast<ui::TDFDCmbBxEdit*>(Named(QString::fromStdString("cb_KdnyPrumNP_" + n)));
    QWidget* base = Named(QString::fromStdString("ne_VymZaklNP_" + n));
    // The day list changes only with the length of the row's month.
    if (days != nullptr && (base_days_shown_[i] != rows[i].days() + 1 || days->count() != rows[i].days() + 1)) {
      base_days_shown_[i] = rows[i].days() + 1;
      std::vector<std::string> list;
      for (int d = 0; d <= rows[i].days(); ++d) list.push_back(std::to_string(d));
      const QString shown = days->currentText();
      days->SetItemsFromArray(list);
      // Refilling loses the selection, so it is restored by its text. A day count missing from the
      // new list, such as 31 in a month of 30 days, is not selected again.
      if (const int at = days->findText(shown); at >= 0) days->setCurrentIndex(at);
    }
    // This only ever locks; releasing the rows is left to SetFormReadOnly, which therefore has to
    // run before this method at a new opening.
    if (locked) {
      SetControlReadOnly(days, true);
      SetControlReadOnly(base, true);
    }
  }
}

void TF_Aktualizace_kmene::BindWeeklyHoursMonths(int processing_year) {
  for (int m = 1; m <= 12; ++m) {
    // Pads the month to two digits to match the control names: month 3 gives "03", and with it the
    // label "03/2024" for the processing year 2024.
    const QString mm = QString("%1").arg(m, 2, 10, QChar('0'));
    if (auto* label = qobject_cast<QLabel*>(Named("L_TydenUvazVMes_" + mm)))
      label->setText(mm + "/" + QString::number(processing_year));
    // The months only show the hours: the processed month's follows the
    // actual weekly hours, the others are what the months were computed with.
    if (QWidget* month = Named("ne_TydenUvazVMes_" + mm); month != nullptr && month->isEnabled())
      SetControlReadOnly(month, true);
  }
}

void TF_Aktualizace_kmene::HidePayrollOnlyControls() {
  static const char* const kSingles[] = {
      "ne_PrescasSazba", "ne_Naturalie1", "ne_Naturalie2", "ne_StravenkovyPausal", "ne_Akce", "cb_KatProDov",
      "b_KatProDov", "ne_SickDaysNarok", "ne_SickDays", "ne_SickDaysNarokHod", "ne_SickDaysHod",
      "ne_FreeDaysRocNar", "ne_FreeDaysNarok", "ne_FreeDaysCerp", "ne_RocniNarokDov", "ne_TPD", "ne_DenniUvaz",
      "ne_DovNarokHod", "ne_DovZustPredchRokyHod", "ne_DovZustat2020dny", "ne_DovCerpaniLonskeHod",
      "ne_DovCerpani2020dny", "ne_DovUpravaHod", "ne_DovDodatkovaHod", "ne_DovPrevodHod", "ne_DovCerpaniHod",
      "ne_DovHodOdprac", "ne_DovHodNeodprac", "ne_DovAbsenceHod", "ne_DovKracAbsenceHod",
      "ne_DovKracAbsenceHodVyp", "ne_KdnyNemoc", "ne_PDnyNemoc", "yn_NeplacNem", "ne_ZustatMatDov",
      "ne_ZustDovPoMDhod", "ne_NarokDovPoMDPristiRokHod", "de_MD_Od", "de_MD_Do", "de_DatumNarPoslDitete",
      "ne_DnyOtcovske", "ne_PrumZP", "ne_PrumZPNaslQ", "ne_PrumZPMinQ", "ne_TPDMinQ", "ne_TPDAktQ", "ne_TPDnasQ",
      "ne_PrumKontoPD", "ne_DohodyOdprHod", "ne_DohodyOdprHodZem", "ne_FondPD_Q", "ne_DnyCtvrtleti",
      "ne_HodCtvrtleti", "ne_HrubaMzdaCtvrtleti", "ne_HrubaMzdaIQ", "ne_HrubaMzdaIIQ", "ne_HrubaMzdaIIIQ",
      "ne_HrubaMzdaIVQ", "ne_FondHodRok", "ne_NezaplacHod", "cb_StatutarZast", "de_DatumPrihlSP",
      "ne_MzdProDuchod", "ne_KDnyPojisteni", "ne_KdnyVyloucDoby", "ne_MzdPoSkonceniPP", "ne_KdnyVyloucDobyMD",
      "ne_KDnyPojPoNaroku", "ne_KDnyNemPoNaroku", "ne_KDnyNeplPoNaroku", "de_InvalDuchPobiranOd",
      "ne_DlouhaNeprit", "ne_OdpracDnyRen", "ne_VZSocPoj", "ne_ZdanPrijem", "ne_DanZaklad", "ne_DanZaloha",
      "ne_DanSlevaDeti", "ne_DanBonus", "ne_DanSlevaPopl", "ne_Benefity", "ne_BenefityZdrav", "ne_PrispZivPoj",
      "ne_NedanPrispPPrip", "ne_NedanPrispDPSpor", "ne_NedanPrispPPoj", "ne_NedanPrispZivPoj", "ne_NedanPrispDIP",
      "ne_PrijemSrazDan", "ne_ZaklZvlDane", "ne_DanSrazkou", "ne_NedanPrispPDP", "ne_NedanPrispPDPMes",
      "ne_NedanPrispZivPojMes", "ne_NedanPrispPPripMes", "ne_NedanPrispDPSporMes", "ne_NedanPrispDIPMes",
      "ne_NedanPrispPPojMes", "de_ZacatekBankrotu", "cb_PrijemceBankrot", "b_PrijemceBankrot", "cb_ZapisBankrot",
      "b_ZapisBankrot", "cb_PenUstavBankrot", "b_PenUstavBankrot", "ne_SazbaBankrot", "ne_DluhBankrot",
      "ne_UhrazenoBankrot", "ne_DeponovanoBankrot", "se_CisDoklBankrot", "yn_BankrotSrazetBonus",
      "ne_VydajeISbankrot", "ne_VyzOsExistMin", "ne_UpravaZaklNezabavitelneCastky",
      "ne_MesUpravaZaklNezabavitelneCastky", "ne_HodnStravenky", "cb_RadekProSrazkuVratkyDane", "cb_ZalohaNaUcet",
      "cb_ROH", "ne_VyberciROH", "LbSml2024ABR"};
  // Numbered rows: prefix and the first and last row number.
  struct Rows {
    const char* prefix;
    int first, last;
  };
  static const Rows kRows[] = {
      {"cb_PP_Druh_", 1, 5}, {"b_PP_Druh_", 1, 5}, {"cb_PP_TypSaz_", 1, 5}, {"b_PP_TypSaz_", 1, 5},
      {"ne_PP_Sazba_", 1, 5}, {"chb_PP_DoPers_", 1, 5}, {"chb_PP_SmlOd2024_", 1, 5}, {"cb_PremMesObd_", 1, 2},
      {"cb_PremMesKod_", 1, 2}, {"b_PremMesKod_", 1, 2}, {"ne_PremMesProc_", 1, 2}, {"ne_PremMesZaklad_", 1, 2},
      {"cb_PremCasKod_", 1, 2}, {"b_PremCasKod_", 1, 2}, {"cb_PremCasTypSazby", 1, 2}, {"ne_PremCasSazba", 1, 2},
      {"de_AkceDeti_Datum_", 1, 7}, {"ne_AkceDeti_Kc_", 1, 7}, {"ne_AkceDeti_hod_", 1, 7},
      {"cb_KdnyPrumNP_", 0, 13}, {"ne_VymZaklNP_", 0, 13}, {"cb_SR_Poradi_", 0, 49}, {"cb_SR_Druh_", 0, 49},
      {"b_SR_Druh_", 0, 49}, {"cb_SR_Prijemce_", 0, 49}, {"b_SR_Prijemce_", 0, 49}, {"cb_SR_Zapis_", 0, 49},
      {"b_SR_Zapis_", 0, 49}, {"cb_SR_PenUstav_", 0, 49}, {"b_SR_PenUstav_", 0, 49}, {"ne_SR_Sazba_", 0, 49},
      {"ne_SR_Zustatek_", 0, 49}, {"ne_SR_DosudUhrazeno_", 0, 49}, {"se_SR_CisDokl_", 0, 49},
      {"ne_SR_Deponovano_", 0, 49}, {"de_SR_DatumDoruceni_", 0, 49}, {"se_SR_Doplneni_", 0, 49},
      {"se_SR_Poznamka_", 0, 49}, {"chb_SR_BezNarizeni_", 0, 49}};
  // Names without a control are skipped, so the tables may list rows that a form does not have.
  auto hide = [this](const QString& name) {
    if (QWidget* w = Named(name)) hide_with_label(w);
  };
  for (const char* name : kSingles) hide(QString::fromUtf8(name));
  for (const Rows& r : kRows) {
    // Both ends are included: a row of 0 to 49 covers 50 controls. The number is added without
    // padding or separator, so any underscore has to be part of the prefix.
    for (int i = r.first; i <= r.last; ++i) hide(QString::fromUtf8(r.prefix) + QString::number(i));
  }
  hide("chb_PP_SmlOd2024_1_Mes");
  hide("chb_PP_SmlOd2024_2_Mes");
  for (const char* name : {"de_Narok", "de_DuchOd", "ne_PocetVychovanychDeti", "de_InvalDuchPobiranOd"}) {
    // Set directly on the edit, without the mark in the Tag, the colour or an entry in locked_.
    // SetFormReadOnly(false) therefore does not release these fields unless they were also locked
    // through SetControlReadOnly.
    if (auto* e = qobject_cast<QLineEdit*>(Named(name))) e->setReadOnly(true);
  }
  for (const char* prefix : {"cb_SlevaMes_", "cb_Invalidita_", "cb_RocniUcastDP_"}) {
    // These do go into locked_, so a later SetFormReadOnly(false) would free them again; this
    // method has to run after it.
    for (int m = 1; m <= 12; ++m) SetControlReadOnly(Named(QString(prefix) + QString::number(m)), true);
  }
}

void TF_Aktualizace_kmene::SetStatusText(const std::string& text) {
  SB_AktKmene->showMessage(QString::fromStdString("  " + text));
}

}  // namespace pel::editors::master
