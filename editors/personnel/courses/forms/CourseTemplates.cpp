/*
 * Shows and edits two lists of courses in one dialog: the templates, and the courses made from
 * them for several employees at once. A TSharedCourseGroup drives each list with its own index_,
 * current_ image and editing_ flag; Navigate loads and shows the record at index_, EnterEdit opens
 * it, and a successful Ok, Storno or Delete leads back to Navigate. The form keeps one group
 * active at a time and refuses to switch during an edit. A template reaches the other group
 * through New, which copies its content and the chosen employees.
 */
#include "editors/personnel/courses/forms/CourseTemplates.h"

#include "editors/personnel/courses/forms/CourseGroupControls.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "editors/personnel/courses/engine/CourseRules.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::personnel::courses {

namespace {



std::int32_t NumberOf(const payrolldata::Type_Cis_obj* e) { return e ? e->GetNumber() : 0; }

// The copy refers to the same employee objects and must not own them, or destroying it would
// delete employees that the source list still holds; they have to outlive the copy. A null source
// gives an empty list. The const_cast serves reading only.
std::unique_ptr<master::TExtObjectListKmen> NonOwningCopy(const master::TExtObjectListKmen* from) {
  auto list = std::make_unique<master::TExtObjectListKmen>();
  list->SetOwnsObjects(false);
  auto* source = const_cast<master::TExtObjectListKmen*>(from);
  for (int i = 0; source && i < source->Count(); ++i)
    if (master::Type_Kmen_obj* e = source->RecordAt(i)) list->AddRef(e);
  return list;
}

}  // namespace

// One of the two groups: navigator, edit panel, the records of its list.
class TSharedCourseGroup : public TCourseGroupControls {
 public:
  TSharedCourseGroup(TF_KurzySablony& form, payrolldata::TExtObjectListKurs& list, bool multi)
      : form_(form), list_(list), multi_(multi) {}

  void Build(QGroupBox* frame);
  void Navigate(int step, bool reset = false);
  void EnterEdit();
  void LeaveEdit();
  void Disable();
  void New();
  void Ok();
  void Storno();
  void Delete();
  [[nodiscard]] bool Editing() const { return editing_; }
  [[nodiscard]] const payrolldata::TKursImage& Current() const { return current_; }
  [[nodiscard]] const master::TExtObjectListKmen* Members() const;

  // Only the template group creates this button, and only the multi group de_DatumDO and
  // b_Splneno; in the other group the pointers stay null, hence the checks before use.
  QPushButton* b_Pouzit = nullptr;
  QPushButton *b_OK = nullptr, *b_Storno = nullptr, *b_Splneno = nullptr, *b_Ciselnik = nullptr, *b_Firma = nullptr;
  QLineEdit* de_DatumDO = nullptr;

 private:
  void Fill(QComboBox* combo, payrolldata::TExtObjectListCis* list);
  void ShowCurrent();
  void ReadControls();
  payrolldata::TExtObjectListCis* Codes() const { return form_.view_.EOLCis5.get(); }
  payrolldata::TExtObjectListCis* Firms() const { return form_.view_.EOLCis8.get(); }

  TF_KurzySablony& form_;
  payrolldata::TExtObjectListKurs& list_;
  bool multi_;
  payrolldata::TKursImage current_{};
  std::unique_ptr<master::TExtObjectListKmen> new_members_;
  // An index equal to the list's count stands for a new record that exists only in current_, or
  // for an empty list.
  int index_ = 0;
  bool editing_ = false;
  // Set when the user edits a control and cleared by Navigate; Ok reads the controls only when it
  // is set.
  bool changed_ = false;
};

void TSharedCourseGroup::Fill(QComboBox* combo, payrolldata::TExtObjectListCis* list) { FillCodeCombo(combo, list); }

void TSharedCourseGroup::Build(QGroupBox* frame) {
  auto name = [this](const char* part) { return "b_" + prefix + "_" + part; };
  auto* layout = new QVBoxLayout(frame);
  QHBoxLayout* nav = BuildNavigator(layout);
  if (!multi_) {
    b_Pouzit = NamedButton("b_Sablona_PouzitProNoveMulti", "Použít pro nové multi");
    nav->addWidget(b_Pouzit);
  }
  layout->addWidget(nav_panel);

  QGridLayout* edit = BeginEditPanel();
  b_Ciselnik = NamedButton(name("Ciselnik"), "...");
  b_Firma = NamedButton(name("Firma"), "...");
  edit->addWidget(new QLabel(QStringLiteral("Číselník")), 0, 0);
  edit->addWidget(cb_Ciselnik, 0, 1);
  edit->addWidget(b_Ciselnik, 0, 2);
  edit->addWidget(new QLabel(QStringLiteral("Upřesnění")), 1, 0);
  edit->addWidget(se_Text, 1, 1);
  edit->addWidget(new QLabel(QStringLiteral("Firma")), 2, 0);
  edit->addWidget(cb_Firma, 2, 1);
  edit->addWidget(b_Firma, 2, 2);
  if (multi_) {
    de_DatumDO = new QLineEdit;
    de_DatumDO->setObjectName(QStringLiteral("de_Multi_DatumDO"));
    de_DatumDO->setMaxLength(10);
    edit->addWidget(new QLabel(QStringLiteral("Termín DO")), 3, 0);
    edit->addWidget(de_DatumDO, 3, 1);
    b_Splneno = NamedButton("b_Multi_Splneno", "Splněno, přesun do historie");
    edit->addWidget(b_Splneno, 5, 1);
  }
  b_OK = NamedButton(name("OK"), "Zadáno OK");
  b_Storno = NamedButton(name("Storno"), "Storno");
  edit->addWidget(b_OK, 4, 1);
  edit->addWidget(b_Storno, 4, 2);
  layout->addWidget(edit_panel);
  Fill(cb_Ciselnik, Codes());
  Fill(cb_Firma, Firms());

  auto on = [](QPushButton* b, auto f) { QObject::connect(b, &QPushButton::clicked, b, f); };
  on(b_Zac, [this] { Navigate(kStepFirst); });
  on(b_Vzad, [this] { Navigate(kStepPrevious); });
  on(b_Vpred, [this] { Navigate(kStepNext); });
  on(b_Kon, [this] { Navigate(kStepLast); });
  on(b_Novy, [this] { New(); });
  on(b_Editovat, [this] { EnterEdit(); });
  on(b_Zrus, [this] { Delete(); });
  on(b_OK, [this] { Ok(); });
  on(b_Storno, [this] { Storno(); });
  if (b_Pouzit) on(b_Pouzit, [this] { form_.b_Sablona_PouzitProNoveMultiClick(); });
  // textEdited and activated come only from the user, not from setText or setCurrentIndex, so
  // ShowCurrent can fill the controls without marking the record as changed.
  auto changed = [this] { changed_ = true; };
  QObject::connect(se_Text, &QLineEdit::textEdited, se_Text, changed);
  QObject::connect(cb_Ciselnik, &QComboBox::activated, cb_Ciselnik, changed);
  QObject::connect(cb_Firma, &QComboBox::activated, cb_Firma, changed);
  if (de_DatumDO) QObject::connect(de_DatumDO, &QLineEdit::textEdited, de_DatumDO, changed);
  index_ = list_.Count() > 0 ? list_.Count() - 1 : 0;
}

// Past the end of the list there is no record to ask, so the pending employees are returned; that
// may be null, which ShowMembers takes as no rows.
const master::TExtObjectListKmen* TSharedCourseGroup::Members() const {
  if (index_ >= list_.Count()) return new_members_.get();
  return list_.ItemAt(index_)->Participants();
}

// Loads current_ from the list only when index_ points at a record. Past the end, reset clears the
// image, and without reset it stays as New prepared it: with 3 records New sets index_ to 3, and
// the prepared content is shown instead of being overwritten. This relies on StepNavigator leaving
// the index at the count for kStepStay.
void TSharedCourseGroup::Navigate(int step, bool reset) {
  const int count = list_.Count();
  const TNavigatorState state = StepNavigator(index_, count, step);
  index_ = state.index;
  counter->setText(QString::fromStdString(state.counter));
  b_Zac->setEnabled(state.back_enabled);
  b_Vzad->setEnabled(state.back_enabled);
  b_Vpred->setEnabled(state.forward_enabled);
  b_Kon->setEnabled(state.forward_enabled);
  b_Editovat->setEnabled(state.has_records);
  b_Zrus->setEnabled(state.has_records);
  if (b_Pouzit) b_Pouzit->setEnabled(state.has_records);
  b_Novy->setEnabled(true);
  if (index_ < count) {
    current_ = list_.ItemAt(index_)->Image();
    if (multi_) form_.L_Multi_OsCisZam->setText(QString::fromStdString("Zaměstnanci školení č.: " + std::to_string(current_.CourseNumber())));
  } else if (reset) {
    payrolldata::ClearNewCourseImage(current_);
  } else if (multi_) {
    form_.L_Multi_OsCisZam->setText(QStringLiteral("Zaměstnanci nového školení"));
  }
  ShowCurrent();
  if (multi_) form_.ShowMembers(Members());
  changed_ = false;
}

// A code that the drop-down does not list falls back to the entry numbered 0; if that is missing
// too, findData gives -1 and the selection is cleared.
void TSharedCourseGroup::ShowCurrent() {
  const int code = cb_Ciselnik->findData(NumberOf(current_.kind));
  cb_Ciselnik->setCurrentIndex(code >= 0 ? code : cb_Ciselnik->findData(0));
  const int firm = cb_Firma->findData(NumberOf(current_.company));
  cb_Firma->setCurrentIndex(firm >= 0 ? firm : cb_Firma->findData(0));
  se_Text->setText(QString::fromStdString(current_.Name()));
  if (de_DatumDO) de_DatumDO->setText(QString::fromStdString(core::DateToDotTextBlank(current_.Date(1))));
}

// Reads all the controls, not just the changed one. Entries are found by the number kept in the
// item data, and no selection gives a null kind or company.
void TSharedCourseGroup::ReadControls() {
  auto entry = [](payrolldata::TExtObjectListCis* list, const QComboBox* combo) {
    return list && combo->currentIndex() >= 0 ? list->FindByNumber(combo->currentData().toInt()) : nullptr;
  };
  current_.kind = entry(Codes(), cb_Ciselnik);
  current_.company = entry(Firms(), cb_Firma);
  current_.SetName(se_Text->text().toStdString());
  if (de_DatumDO) current_.SetDate(1, FieldDate(de_DatumDO->text().toStdString()));
}

void TSharedCourseGroup::EnterEdit() {
  editing_ = true;
  nav_panel->setEnabled(false);
  edit_panel->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{cb_Ciselnik, cb_Firma, se_Text, b_Ciselnik, b_Firma, b_OK,
                                                    b_Storno})
    w->setEnabled(true);
  if (de_DatumDO) de_DatumDO->setEnabled(true);
  if (b_Splneno) b_Splneno->setEnabled(true);
}

// Navigating with kStepStay reloads current_ from the list, which after Ok shows the stored record
// and after Storno drops what was typed into an existing one.
void TSharedCourseGroup::LeaveEdit() {
  editing_ = false;
  nav_panel->setEnabled(true);
  edit_panel->setEnabled(false);
  Navigate(kStepStay);
}

void TSharedCourseGroup::Disable() {
  nav_panel->setEnabled(false);
  edit_panel->setEnabled(false);
  hint->setVisible(true);
}

void TSharedCourseGroup::New() {
  // A copy, not a reference: in the template group Current() is the very image cleared on the next
  // line.
  const payrolldata::TKursImage from = form_.template_group_->Current();
  payrolldata::ClearNewCourseImage(current_);
  if (multi_) {
    // A copy of the current template for the chosen employees.
    current_.kind = from.kind;
    current_.company = from.company;
    current_.SetName(from.Name());
    new_members_ = NonOwningCopy(form_.chosen_.get());
  }
  current_.SetCourseNumber(NextCourseNumber(list_));
  index_ = list_.Count();
  EnterEdit();
  Navigate(kStepStay);
  // Has to follow Navigate, which would clear the flag again.
  changed_ = multi_;  // a new multi course carries the template's content
  EnterEdit();
}

// is_new is worked out first, because AddRecord changes the count: with 3 records the new one has
// index_ 3, and once the count is 4 LeaveEdit treats that index as a stored record. An existing
// record without changes is not written. If storing fails, the edit stays open and new_members_ is
// kept for another attempt.
void TSharedCourseGroup::Ok() {
  const bool is_new = index_ >= list_.Count();
  if (changed_) ReadControls();
  bool stored = true;
  if (is_new) {
    payrolldata::TKursImage image = current_;
    image.participants = multi_ ? new_members_.get() : nullptr;
    stored = list_.AddRecord(image);
  } else if (changed_) {
    stored = list_.UpdateRecord(current_, index_);
  }
  if (!stored) return;
  new_members_.reset();
  LeaveEdit();
}

// A cancelled new record has no place in the list, so index_ goes back to the last one, from 4 to
// 3 with 4 records.
void TSharedCourseGroup::Storno() {
  if (index_ >= list_.Count()) index_ = list_.Count() > 0 ? list_.Count() - 1 : 0;
  new_members_.reset();
  LeaveEdit();
}

void TSharedCourseGroup::Delete() {
  const std::string text = multi_ ? "Chcete zrušit aktuální záznam - MULTI?" : "Chcete zrušit aktuální záznam - šablony?";
  if (core::InformYesNo("Zrušit záznam?", text, false) != core::mrYes) return;
  if (index_ >= list_.Count()) return;
  list_.Delete(index_);
  if (!list_.SaveAll()) return;
  index_ = IndexAfterRemoval(index_, list_.Count());
  // reset is true once the list is empty, so that the deleted record's content does not remain in
  // current_.
  Navigate(kStepStay, list_.Count() == 0);
}

// ---- the form -------------------------------------------------------------------------------------

TF_KurzySablony::TF_KurzySablony(tableview::TExtTableIndexFilter& view, const master::TExtObjectListKmen* chosen,
                                 QWidget* parent)
    : QDialog(parent), view_(view), chosen_(NonOwningCopy(chosen)) {
  setObjectName(QStringLiteral("F_KursS"));
  setWindowTitle(QStringLiteral("Šablony kurzy, školení;   Kurzy vytvořené z šablon, společné více zaměstnancům"));
  // The code lists come from the view; the two shared lists are the form's
  // own, so that lists the view lent to others stay as they are.
  if (!view_.EOLCis5 || !view_.EOLCis8) {
    view_.EnsureCourseList(3);
  }
  // Both lists receive raw pointers to the view's code lists, and the groups read the same code
  // lists later, so the view must outlive the form.
  templates_ = std::make_unique<payrolldata::TExtObjectListKurs>(0, 4, view_.EOLCis5.get(), view_.EOLCis8.get());
  multis_ = std::make_unique<payrolldata::TExtObjectListKurs>(0, 3, view_.EOLCis5.get(), view_.EOLCis8.get(),
                                                              view_.EOLKmen.get());
  (void)templates_->Load(nullptr);
  (void)multis_->Load(nullptr);

  auto* layout = new QHBoxLayout(this);
  auto* groups = new QVBoxLayout;
  gb_Sablona = new QGroupBox(QStringLiteral(" Šablona "));
  gb_Sablona->setObjectName(QStringLiteral("gb_Sablona"));
  gb_Multi = new QGroupBox(QStringLiteral(" Neuskutečněné kurzy, školení společné pro více zaměstnanců  (Multi)"));
  gb_Multi->setObjectName(QStringLiteral("gb_Multi"));
  groups->addWidget(gb_Sablona);
  groups->addWidget(gb_Multi);
  layout->addLayout(groups);
  auto* members = new QVBoxLayout;
  L_Multi_OsCisZam = new QLabel;
  L_Multi_OsCisZam->setObjectName(QStringLiteral("L_Multi_OsCisZam"));
  vle_Multi_OsCisZam = new QTableWidget(0, 2);
  vle_Multi_OsCisZam->setObjectName(QStringLiteral("vle_Multi_OsCisZam"));
  vle_Multi_OsCisZam->setHorizontalHeaderLabels({QStringLiteral("Os.číslo"), QStringLiteral("Zaměstnanec")});
  vle_Multi_OsCisZam->setEditTriggers(QAbstractItemView::NoEditTriggers);
  members->addWidget(L_Multi_OsCisZam);
  members->addWidget(vle_Multi_OsCisZam);
  layout->addLayout(members);

  // The prefix must be set before Build, which forms the object names from it. The member label
  // and table have to exist by now, because the multi group's Navigate writes to them.
  template_group_ = std::make_unique<TSharedCourseGroup>(*this, *templates_, false);
  template_group_->prefix = "Sablona";
  template_group_->Build(gb_Sablona);
  multi_group_ = std::make_unique<TSharedCourseGroup>(*this, *multis_, true);
  multi_group_->prefix = "Multi";
  multi_group_->Build(gb_Multi);
  gb_Sablona->installEventFilter(this);
  gb_Multi->installEventFilter(this);
  template_group_->Navigate(kStepStay, true);
  multi_group_->Navigate(kStepStay, true);
  // The last call decides the starting state: templates active, the multi group disabled with its
  // hint shown.
  Activate(false);
  Activate(true);
}

// Defaulted here, where TSharedCourseGroup is a complete type; the unique_ptr members need that to
// delete the groups.
TF_KurzySablony::~TF_KurzySablony() = default;

bool TF_KurzySablony::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == gb_Sablona) gb_SablonaClick();
    else if (watched == gb_Multi) gb_MultiClick();
  }
  return QDialog::eventFilter(watched, event);
}

bool TF_KurzySablony::Editing() const { return template_group_->Editing() || multi_group_->Editing(); }

void TF_KurzySablony::gb_SablonaClick() {
  if (!template_active_ && !Editing()) Activate(true);
}

void TF_KurzySablony::gb_MultiClick() {
  if (template_active_ && !Editing()) Activate(false);
}

// Activate has to come before New, because it ends the edit state through LeaveEdit and would
// otherwise drop the record just begun.
void TF_KurzySablony::b_Sablona_PouzitProNoveMultiClick() {
  if (!template_active_ || Editing()) return;
  Activate(false);
  multi_group_->New();
}

// The employee table serves both groups: with templates it lists the chosen employees who would
// enter a new multi course, otherwise the participants of the current one. An open edit is not
// checked for here, so callers must ask Editing() first.
void TF_KurzySablony::Activate(bool templates) {
  template_active_ = templates;
  TSharedCourseGroup& on = templates ? *template_group_ : *multi_group_;
  TSharedCourseGroup& off = templates ? *multi_group_ : *template_group_;
  off.Disable();
  on.hint->setVisible(false);
  on.LeaveEdit();
  if (templates) {
    L_Multi_OsCisZam->setText(QStringLiteral("Vybraní zam. pro nové multi"));
    ShowMembers(chosen_.get());
  } else {
    L_Multi_OsCisZam->setText(
        QString::fromStdString("Zaměstnanci školení č.: " + std::to_string(multi_group_->Current().CourseNumber())));
    ShowMembers(multi_group_->Members());
  }
}

// The rows must exist before setItem; the table owns the new items and deletes those they replace.
// A null list gives no rows, a null record a blank row.
void TF_KurzySablony::ShowMembers(const master::TExtObjectListKmen* members) {
  auto* list = const_cast<master::TExtObjectListKmen*>(members);
  const int count = list ? list->Count() : 0;
  vle_Multi_OsCisZam->setRowCount(count);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = list->RecordAt(i);
    vle_Multi_OsCisZam->setItem(i, 0, new QTableWidgetItem(e ? QString::fromStdString(e->ItemText("Y1a")) : QString()));
    vle_Multi_OsCisZam->setItem(i, 1, new QTableWidgetItem(e ? QString::fromStdString(e->ItemText("Jmeno")) : QString()));
  }
}

// The result is false however the dialog ends. Ok and Delete do their storing while it is open,
// and an edit still open at closing is not stored.
bool OpenCourseTemplates(tableview::TExtTableIndexFilter& view, const master::TExtObjectListKmen* chosen) {
  TF_KurzySablony form(view, chosen);
  (void)form.exec();
  return false;
}

}  // namespace pel::editors::personnel::courses
