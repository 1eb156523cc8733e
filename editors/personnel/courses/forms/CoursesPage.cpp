/*
 * Shows one employee's upcoming courses and medical examinations and lets the user browse, edit,
 * delete or move them to the history. A shared base class holds the widgets and the browse/edit
 * state; a template above it reaches the records through lists linked to the person, and two small
 * classes add the code lists, the history and the reports. A button handler works on a copy of the
 * current record, stores it through the list and then has the navigator show the list again.
 * EnterPage must have loaded the lists before the record actions run, because those use them
 * without a null test. One group is active at a time, and the switch is refused while either is
 * being edited.
 */
#include "editors/personnel/courses/forms/CoursesPage.h"

#include "editors/personnel/courses/forms/CourseGroupControls.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <utility>
#include <vector>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "editors/personnel/courses/engine/CourseRules.h"
#include "editors/personnel/courses/forms/CompletionDialogs.h"
#include "editors/personnel/courses/forms/CourseTemplates.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::personnel::courses {

namespace {




// A combo with no selection reads as 0, the same number that stands for "no code" in the checks of
// the record.
std::int32_t Selected(const QComboBox* combo) {
  return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Falls back to the entry numbered 0. If there is none either, findData gives -1 and the combo is
// left unselected, which Selected again reads as 0. Setting the index from code does not emit
// activated, so the flag of changes stays as it was.
void Select(QComboBox* combo, std::int32_t number) {
  const int at = combo->findData(number);
  combo->setCurrentIndex(at >= 0 ? at : combo->findData(0));
}

// A missing link and a link to entry 0 give the same result, so callers test for 0 only.
std::int32_t CodeNumberOrZero(const payrolldata::Type_Cis_obj* e) { return e ? e->GetNumber() : 0; }

// The way back from a number to a link. The pointer belongs to the code list and must be looked up
// again after that list is reloaded.
payrolldata::Type_Cis_obj* EntryOf(payrolldata::TExtObjectListCis* list, std::int32_t number) {
  return list ? list->FindByNumber(number) : nullptr;
}

// Null when no employee is set or the personal record is of another type. EnterPage refuses to
// load in that case, and the group actions rely on it.
master::Type_Pers_obj* PersonOf(const TPersonnelEditorContext& context) {
  return context.kmen ? dynamic_cast<master::Type_Pers_obj*>(context.kmen->PersonalRecord()) : nullptr;
}

// The three texts of a code deleted from its code list while records used it.
std::string DeletedCodeText(bool firm, bool medical, std::int32_t code) {
  // The company wins over the kind of group in the first sentence, while the other two follow the
  // group alone. Deleting company 12 from the examinations therefore names the table of companies
  // and the value 12, then speaks of examinations.
  const std::string first = firm ? "V tabulce firem jste zrušili řádek s hodnotou: "
                                 : (medical ? "V tabulce prohlídek jste zrušili řádek s hodnotou: "
                                            : "V tabulce kurzů jste zrušili řádek s hodnotou: ");
  const std::string second = medical ? "a tato hodnota již nemůže být použita pro žádnou zadanou prohlídku"
                                     : "a tato hodnota již nemůže být použita pro žádný zadaný kurz";
  const std::string third =
      medical ? "Ve všech prohlídkách tedy hodnotu vynulujeme !" : "Ve všech kurzech tedy hodnotu vynulujeme !";
  return first + std::to_string(code) + "\r" + second + "\r" + third;
}

}  // namespace

// ---- one group: its widgets and the rules of browsing and editing ---------------------------------

class TRequiredGroupBase : public TCourseGroupControls {
 public:
  TRequiredGroupBase(TCoursesPage& page, bool medical) : page_(page), medical_(medical) {}
  virtual ~TRequiredGroupBase() = default;

  void Build(QGroupBox* frame);

  // ---- data of the concrete group
  [[nodiscard]] virtual int Count() const = 0;
  // Fills the working copy that the controls show and edit. The list itself stays untouched until
  // Append or Rewrite.
  virtual void CopyCurrentFrom(int index) = 0;
  virtual void ResetCurrent() = 0;
  virtual void ShowCurrentExtra() {}
  [[nodiscard]] virtual std::string CurrentText() const = 0;
  [[nodiscard]] virtual core::TYPDATUM CurrentDue() const = 0;
  [[nodiscard]] virtual std::int32_t CurrentCode() const = 0;
  [[nodiscard]] virtual std::int32_t CurrentFirm() const = 0;
  // Changes the working copy only; nothing is stored here.
  virtual void SetCurrent(const std::string& text, core::TYPDATUM due, std::int32_t code, std::int32_t firm) = 0;
  // A number above 0 marks a record that comes from a multi course. EditClick then refuses to edit
  // it, and Navigate shows the number on the multi button.
  [[nodiscard]] virtual std::int32_t MultiNumber() const { return 0; }
  // Append, Rewrite and RemoveAt report whether the data were written. After a false from Append
  // or Rewrite the handlers keep the record in edit mode, so the input is not lost.
  [[nodiscard]] virtual bool Append() = 0;
  [[nodiscard]] virtual bool Rewrite(int index) = 0;
  [[nodiscard]] virtual bool RemoveAt(int index) = 0;
  // The copy into the history; false when cancelled or not written.
  [[nodiscard]] virtual bool MoveCopyToHistory(core::TYPDATUM& next_due, bool& repeat) = 0;
  // Removes the links to a code that was deleted from its code list, both in the list and in the
  // working copy.
  virtual void ClearCode(bool firm, std::int32_t number) = 0;
  [[nodiscard]] virtual payrolldata::TExtObjectListCis* Codes() const = 0;
  [[nodiscard]] virtual payrolldata::TExtObjectListCis* Firms() const = 0;
  // The kind equals the number of the person's linked list the report is about: 2 and 1 for
  // required and completed courses, 6 and 5 for examinations.
  virtual void Report(int kind) = 0;
  virtual void HistoryTable() = 0;

  // ---- the page's handlers
  void Navigate(int step, bool reset = false);
  void New();
  void EditClick();
  void OkClick();
  void StornoClick();
  void DeleteClick();
  void CompleteClick();
  void CodeListClick(bool firm);
  void EnterEdit();
  void LeaveEdit();
  void Deactivate(bool also_edit_panel);
  void SetHint(bool shown) { hint->setVisible(shown); }
  void FillCombos() {
    FillCodeCombo(cb_Ciselnik, Codes());
    FillCodeCombo(cb_Firma, Firms());
  }
  [[nodiscard]] bool Editing() const { return editing_; }
  [[nodiscard]] int Index() const { return index_; }
  void SetIndex(int index) { index_ = index; }

  // prefix "ZadKurs" or "ZadLekProhl"
  QWidget* report_panel = nullptr;
  QPushButton *b_OK = nullptr, *b_Storno = nullptr, *b_Splneno = nullptr;
  QPushButton *b_ObecKod = nullptr, *b_ObecFirma = nullptr;
  QPushButton *b_SestZad = nullptr, *b_SestHist = nullptr, *b_TabHistorie = nullptr;
  // This button and m_label exist in the course group only. They stay null for examinations, so
  // every use tests b_Multi first.
  QPushButton* b_Multi = nullptr;
  QLabel* m_label = nullptr;
  QLineEdit* de_DatumDO = nullptr;

 protected:
  TCoursesPage& page_;
  TCoursesPageCalls& Calls() { return page_.calls_; }
  bool medical_;

 private:
  void ReadControls();
  bool Validate();
  void EnableBrowsing(bool enabled);

  // An index equal to Count() means a new record that is not stored yet. With 3 records, 0 to 2
  // are stored ones and 3 is the new one.
  int index_ = 0;
  bool editing_ = false;
  // Tells that the controls may differ from the working copy. Navigate clears it, because it has
  // just filled the controls from that copy.
  bool changed_ = false;
  bool has_records_ = false;
};

// The concrete group must have set prefix before this runs, since the object names are made of it:
// "ZadKurs" gives "b_ZadKurs_OK".
void TRequiredGroupBase::Build(QGroupBox* frame) {
  auto name = [this](const char* part) { return "b_" + prefix + "_" + part; };
  auto* layout = new QVBoxLayout(frame);
  (void)BuildNavigator(layout);
  layout->addWidget(nav_panel);

  QGridLayout* edit = BeginEditPanel();
  de_DatumDO = new QLineEdit;
  de_DatumDO->setObjectName(QString::fromStdString("de_" + prefix + "_DatumDO"));
  de_DatumDO->setMaxLength(10);
  b_ObecKod = NamedButton(medical_ ? "b_ObecLekProhl" : "b_ObecSkoleni", "...");
  b_ObecFirma = NamedButton(medical_ ? "b_ObecZadLekProhlFirma" : "b_ObecZadKurzFirma", "...");
  edit->addWidget(new QLabel(QStringLiteral("Číselník")), 0, 0);
  edit->addWidget(cb_Ciselnik, 0, 1);
  edit->addWidget(b_ObecKod, 0, 2);
  edit->addWidget(new QLabel(QStringLiteral("Upřesnění")), 1, 0);
  edit->addWidget(se_Text, 1, 1);
  edit->addWidget(new QLabel(medical_ ? QStringLiteral("Lékařské zařízení") : QStringLiteral("Firma")), 2, 0);
  edit->addWidget(cb_Firma, 2, 1);
  edit->addWidget(b_ObecFirma, 2, 2);
  edit->addWidget(new QLabel(QStringLiteral("Termín DO")), 3, 0);
  edit->addWidget(de_DatumDO, 3, 1);
  if (!medical_) {
    m_label = new QLabel(QStringLiteral("M"));
    m_label->setObjectName(QStringLiteral("L_ZadKurs_M"));
    b_Multi = NamedButton("b_ZadKurs_Multi", "");
    edit->addWidget(m_label, 3, 2);
    edit->addWidget(b_Multi, 3, 3);
  }
  b_OK = NamedButton(name("OK"), "Zadáno OK");
  b_Storno = NamedButton(name("Storno"), "Storno");
  edit->addWidget(b_OK, 4, 1);
  edit->addWidget(b_Storno, 4, 2);
  layout->addWidget(edit_panel);
  // This button goes into the frame's own layout, not into the edit panel. Disabling the panel
  // does not reach it, so EnterEdit and LeaveEdit switch it by themselves.
  b_Splneno = NamedButton(name("Splneno"), "Splněno, přesun do historie");
  layout->addWidget(b_Splneno);

  report_panel = new QWidget;
  report_panel->setObjectName(QString::fromStdString("p_" + prefix + "_Sestavy"));
  auto* reports = new QHBoxLayout(report_panel);
  b_SestZad = NamedButton(name("SestZad"), medical_ ? "Sestava budoucích prohlídek" : "Sestava budoucích kurzů");
  b_SestHist = NamedButton(name("SestHist"), medical_ ? "Sestava uskuteč. prohlídek" : "Sestava uskutečněných kurzů");
  b_TabHistorie =
      NamedButton(name("TabHistorie"), medical_ ? "Tabulka uskuteč. prohlídek" : "Tabulka uskutečněných kurzů");
  reports->addWidget(b_SestZad);
  reports->addWidget(b_SestHist);
  reports->addWidget(b_TabHistorie);
  layout->addWidget(report_panel);

  // The button is also the context object, so a connection ends with its button. The handlers
  // capture the group, which must therefore live as long as its buttons can be clicked.
  auto on = [](QPushButton* b, auto f) { QObject::connect(b, &QPushButton::clicked, b, f); };
  on(b_Zac, [this] { Navigate(kStepFirst); });
  on(b_Vzad, [this] { Navigate(kStepPrevious); });
  on(b_Vpred, [this] { Navigate(kStepNext); });
  on(b_Kon, [this] { Navigate(kStepLast); });
  on(b_Novy, [this] { New(); });
  on(b_Editovat, [this] { EditClick(); });
  on(b_Zrus, [this] { DeleteClick(); });
  on(b_OK, [this] { OkClick(); });
  on(b_Storno, [this] { StornoClick(); });
  on(b_Splneno, [this] { CompleteClick(); });
  on(b_ObecKod, [this] { CodeListClick(false); });
  on(b_ObecFirma, [this] { CodeListClick(true); });
  on(b_SestZad, [this] { Report(medical_ ? 6 : 2); });
  on(b_SestHist, [this] { Report(medical_ ? 5 : 1); });
  on(b_TabHistorie, [this] { HistoryTable(); });
  if (b_Multi)
    on(b_Multi, [this] {
      if (Calls().course_templates) Calls().course_templates();
    });
  // The flag of changes follows the user's edits only, never the showing.
  auto changed = [this] { changed_ = true; };
  QObject::connect(se_Text, &QLineEdit::textEdited, se_Text, changed);
  QObject::connect(de_DatumDO, &QLineEdit::textEdited, de_DatumDO, changed);
  QObject::connect(cb_Ciselnik, &QComboBox::activated, cb_Ciselnik, changed);
  QObject::connect(cb_Firma, &QComboBox::activated, cb_Firma, changed);
}

// Moves by the step, sets the buttons for the new position and shows the record there. kStepStay
// only shows the current position again, which also discards unsaved changes to a stored record,
// because the working copy is read from the list once more.
void TRequiredGroupBase::Navigate(int step, bool reset) {
  const int count = Count();
  const TNavigatorState state = StepNavigator(index_, count, step);
  index_ = state.index;
  has_records_ = state.has_records;
  counter->setText(QString::fromStdString(state.counter));
  b_Zac->setEnabled(state.back_enabled);
  b_Vzad->setEnabled(state.back_enabled);
  b_Vpred->setEnabled(state.forward_enabled);
  b_Kon->setEnabled(state.forward_enabled);
  // These need a record to work on. A new record and the table of history are possible with an
  // empty list too, so they are enabled separately below.
  for (QPushButton* b : {b_Editovat, b_Zrus, b_Splneno, b_SestZad, b_SestHist}) b->setEnabled(state.has_records);
  b_Novy->setEnabled(true);
  b_TabHistorie->setEnabled(true);

  // With 3 records, index 2 copies the last one. Index 3 is the new record and keeps its working
  // copy unless reset is asked for. An empty list gives a cleared record in either case, so
  // nothing of a deleted one remains on screen.
  if (index_ < count) CopyCurrentFrom(index_);
  else if (reset || count == 0) ResetCurrent();
  Select(cb_Ciselnik, CurrentCode());
  Select(cb_Firma, CurrentFirm());
  se_Text->setText(QString::fromStdString(CurrentText()));
  de_DatumDO->setText(QString::fromStdString(core::DateToDotTextBlank(CurrentDue())));
  if (b_Multi) {
    const std::int32_t multi = MultiNumber();
    b_Multi->setText(multi >= 1 ? QString::number(multi) : QString());
    b_Multi->setVisible(multi >= 1);
    m_label->setVisible(multi >= 1);
  }
  changed_ = false;
}

// Enabling here takes no account of the position or of an empty list. LeaveEdit therefore calls
// Navigate afterwards, which switches off what does not apply.
void TRequiredGroupBase::EnableBrowsing(bool enabled) {
  nav_panel->setEnabled(enabled);
  report_panel->setEnabled(enabled);
  for (QPushButton* b : {b_Zac, b_Vzad, b_Vpred, b_Kon, b_Editovat, b_Novy, b_Zrus, b_SestZad, b_SestHist,
                         b_TabHistorie})
    b->setEnabled(enabled);
}

// Browsing is shut off for the whole edit, so index_ keeps pointing at the record that OK will
// store.
void TRequiredGroupBase::EnterEdit() {
  editing_ = true;
  EnableBrowsing(false);
  edit_panel->setEnabled(true);
  for (QWidget* w : std::initializer_list<QWidget*>{cb_Ciselnik, cb_Firma, se_Text, de_DatumDO, b_ObecKod,
                                                    b_ObecFirma, b_OK, b_Storno, b_Splneno})
    w->setEnabled(true);
}

// Used after storing and after giving up alike. The navigation inside reads the record from the
// list again, so whatever was not stored before this call is dropped.
void TRequiredGroupBase::LeaveEdit() {
  editing_ = false;
  for (QWidget* w : std::initializer_list<QWidget*>{cb_Ciselnik, cb_Firma, se_Text, de_DatumDO, b_ObecKod,
                                                    b_ObecFirma, b_OK, b_Storno, b_Splneno})
    w->setEnabled(false);
  EnableBrowsing(true);
  // What an empty list cannot do stays off, and so do the ends of the list.
  Navigate(kStepStay);
  // Must follow Navigate, which has just enabled the button for a non-empty list.
  b_Splneno->setEnabled(false);
  if (b_Multi) b_Multi->setEnabled(true);
}

// Stops browsing and changing in the group that is not active. The report panel is left alone, so
// its reports and history can still be opened.
void TRequiredGroupBase::Deactivate(bool also_edit_panel) {
  nav_panel->setEnabled(false);
  for (QPushButton* b : {b_Zac, b_Vzad, b_Vpred, b_Kon, b_Editovat, b_Novy, b_Zrus}) b->setEnabled(false);
  if (also_edit_panel) edit_panel->setEnabled(false);
}

// With 3 stored records the index becomes 3, one past the last, and OkClick, StornoClick and
// CompleteClick recognise the new record by that. Nothing is added to the list until it is
// confirmed.
void TRequiredGroupBase::New() {
  EnterEdit();
  ResetCurrent();
  index_ = Count();
  Navigate(kStepStay, true);
  // The navigator's own enabling is for browsing.
  EnterEdit();
}

// A course that belongs to a multi course is shared by several employees, so it is not edited from
// one employee's page.
void TRequiredGroupBase::EditClick() {
  if (MultiNumber() > 0) {
    (void)core::InformOk("Info", std::string(kMultiEditText));
    return;
  }
  EnterEdit();
}

void TRequiredGroupBase::ReadControls() {
  SetCurrent(se_Text->text().toStdString(), FieldDate(de_DatumDO->text().toStdString()), Selected(cb_Ciselnik), Selected(cb_Firma));
}

// Checks the working copy, not the controls, so changed controls must have been read before. On
// refusal the focus goes to the code list when a name is missing, otherwise to the text.
bool TRequiredGroupBase::Validate() {
  const TRecordCheck check = CheckRequiredRecord(!core::IsEmptyDate(CurrentDue()), CurrentText().empty(),
                                                 CurrentCode() == 0, CurrentFirm() == 0);
  if (check == TRecordCheck::Accepted) return true;
  (void)core::InformOk("Info", RefusalText(check, medical_));
  (check == TRecordCheck::NeedsName ? static_cast<QWidget*>(cb_Ciselnik) : se_Text)->setFocus();
  return false;
}

void TRequiredGroupBase::OkClick() {
  // Taken before storing, because Append raises the count. With 3 records and index 3 the record
  // is new; after Append the same index is that of the last stored one, so it needs no correction.
  const bool is_new = index_ >= Count();
  if (changed_) ReadControls();
  if (!Validate()) return;
  bool stored = true;
  if (is_new) stored = Append();
  else if (changed_) stored = Rewrite(index_);
  if (!stored) return;  // the data layer said why; the record stays in edit mode
  Navigate(kStepStay);
  LeaveEdit();
}

// A new record lies past the end, so the index returns to the last stored one: 3 of 3 becomes 2.
// An empty list would give -1, which is raised to 0. A stored record keeps its index, and
// LeaveEdit restores its values.
void TRequiredGroupBase::StornoClick() {
  if (index_ >= Count()) index_ = Count() - 1;
  if (index_ < 0) index_ = 0;
  LeaveEdit();
}

// The index must point at a stored record; for a new one there is nothing to remove. When the last
// record of the list goes, the reset clears the controls.
void TRequiredGroupBase::DeleteClick() {
  const std::string text = medical_ ? "Chcete zrušit aktuální záznam o lékařské prohlídce?"
                                    : "Chcete zrušit aktuální záznam o školení?";
  if (core::InformYesNo("Zrušit záznam?", text, false) != core::mrYes) return;
  if (index_ >= Count() || !RemoveAt(index_)) return;
  index_ = IndexAfterRemoval(index_, Count());
  Navigate(kStepStay, Count() == 0);
}

// Writes the history first and touches the required record only after that succeeded, so a
// cancelled dialog or a failed write leaves it in place. Then the record either gets the next due
// date and stays required, or it is removed.
void TRequiredGroupBase::CompleteClick() {
  if (changed_) ReadControls();
  if (NothingToComplete(!core::IsEmptyDate(CurrentDue()), CurrentText().empty(), CurrentCode() == 0)) {
    (void)core::InformOk("Info", std::string(kNothingToCompleteText));
    cb_Ciselnik->setFocus();
    return;
  }
  if (!Validate()) return;
  core::TYPDATUM next = core::EmptyDate();
  bool repeat = false;
  if (!MoveCopyToHistory(next, repeat)) return;
  const bool is_new = index_ >= Count();
  if (repeat) {
    // The repeated course or examination is kept as the same required record with the new date. If
    // storing fails, the form stays in edit mode and already shows that date.
    de_DatumDO->setText(QString::fromStdString(core::DateToDotText(next)));
    SetCurrent(CurrentText(), next, CurrentCode(), CurrentFirm());
    if (is_new ? Append() : Rewrite(index_)) {
      Navigate(kStepStay);
      LeaveEdit();
    }
    return;
  }
  // A new record was never in the required list, so there is nothing to delete and giving up the
  // edit is enough.
  if (is_new) {
    StornoClick();
    return;
  }
  // Asks the usual question before removing, so the user can still keep the required record.
  // LeaveEdit then shows whatever the list holds.
  DeleteClick();
  LeaveEdit();
}

// Lets the user pick a code from its table and perhaps change that table. A changed list is read
// anew before anything is selected, because the combos are refilled from it.
void TRequiredGroupBase::CodeListClick(bool firm) {
  QComboBox* combo = firm ? cb_Firma : cb_Ciselnik;
  payrolldata::TExtObjectListCis* list = firm ? Firms() : Codes();
  // Remembered before the table opens: it tells later whether the selected code survived the
  // changes.
  const std::int32_t current = Selected(combo);
  if (!Calls().code_list_table) return;
  bool changed = false;
  const std::string line = Calls().code_list_table(firm ? 69 : (medical_ ? 65 : 54), current, changed);
  std::int32_t chosen = 0;
  // Whether a line was chosen is kept apart from its number, because 0 is a possible number and
  // cannot mean "no choice".
  const bool has_choice = !line.empty() && (chosen = LeadingNumber(line), true);
  if (changed && list != nullptr) {
    page_.ReloadCodeList(*list);
    if (has_choice) {
      // Three outcomes after a reload: the chosen code is selected; without a choice the former
      // code is kept if it still exists; otherwise the user is told, the combo goes to 0 and the
      // records lose their links to it.
      Select(combo, chosen);
    } else if (current == 0 || list->FindByNumber(current) != nullptr) {
      Select(combo, current);
    } else {
      (void)core::InformOk("Chyba", DeletedCodeText(firm, medical_, current));
      Select(combo, 0);
      ClearCode(firm, current);
    }
  } else if (has_choice) {
    Select(combo, chosen);
  }
  // Selecting from code raises no signal of a user's edit, so the flag is set by hand. Without it
  // OkClick would not read the new code from the combo.
  changed_ = true;
}

// ---- the two concrete groups -------------------------------------------------------------------------

// What the two groups do alike over the person's linked list of their kind
// (`Records`, number ListNumber) and its record image (`Image`).
template <class Records, class Image, int ListNumber>
class TRequiredGroupOf : public TRequiredGroupBase {
 public:
  TRequiredGroupOf(TCoursesPage& page, bool medical, TPersonnelEditorContext& context)
      : TRequiredGroupBase(page, medical), context_(context) {}

  // Looked up at each use and not stored, since the page links and unlinks these lists as it is
  // entered and left. Null before loading or when the linked list is of another type.
  Records* List() const {
    master::Type_Pers_obj* person = PersonOf(context_);
    return person ? dynamic_cast<Records*>(person->LinkedList(ListNumber)) : nullptr;
  }
  payrolldata::TExtObjectListCis* Firms() const override { return context_.view->EOLCis8.get(); }

  int Count() const override { return List() ? List()->Count() : 0; }
  void CopyCurrentFrom(int index) override { current_ = List()->ItemAt(index)->Image(); }
  std::string CurrentText() const override { return current_.Name(); }
  core::TYPDATUM CurrentDue() const override { return current_.Date(1); }
  std::int32_t CurrentCode() const override { return CodeNumberOrZero(current_.kind); }
  std::int32_t CurrentFirm() const override { return CodeNumberOrZero(current_.company); }
  // The controls give numbers, while the record holds links, so both codes are looked up here. A
  // number that is not in its list leaves the link null, which reads back as 0.
  void SetCurrent(const std::string& text, core::TYPDATUM due, std::int32_t code, std::int32_t firm) override {
    current_.SetName(text);
    current_.SetDate(1, due);
    current_.kind = EntryOf(this->Codes(), code);
    current_.company = EntryOf(Firms(), firm);
  }
  bool Append() override {
    if (!List()->AddRecord(current_)) return false;
    // The working copy is taken from the list again, so it equals the stored record including what
    // the list may have filled in.
    current_ = List()->ItemAt(List()->Count() - 1)->Image();
    return true;
  }
  bool Rewrite(int index) override { return List()->UpdateRecord(current_, index); }
  // Deletes in memory, then writes the whole list.
  bool RemoveAt(int index) override {
    List()->Delete(index);
    return List()->SaveAll();
  }
  void ClearCode(bool firm, std::int32_t number) override {
    if (firm) List()->ClearCompanyLinks(number);
    else List()->ClearKindLinks(number);
    // The working copy is separate from the list, so its link has to be cleared as well.
    if (CodeNumberOrZero(firm ? current_.company : current_.kind) == number)
      (firm ? current_.company : current_.kind) = nullptr;
  }

  // Numbers of the links, kept while a code list is read anew.
  std::pair<std::int32_t, std::int32_t> CurrentNumbers() const { return {CurrentCode(), CurrentFirm()}; }
  // Must be given the numbers taken before the reload; the old links cannot be asked any more once
  // the entries are replaced.
  void RelinkCurrent(std::pair<std::int32_t, std::int32_t> numbers) {
    current_.kind = EntryOf(this->Codes(), numbers.first);
    current_.company = EntryOf(Firms(), numbers.second);
  }

 protected:
  // A new record: cleared by `clear`, the first entry of each code list.
  void ResetCurrentBy(void (*clear)(Image&)) {
    clear(current_);
    current_.kind = EntryOf(this->Codes(), 0);
    current_.company = EntryOf(Firms(), 0);
  }

  TPersonnelEditorContext& context_;
  // The working copy of the shown record; its kind and company point into the code lists.
  Image current_{};
};

// List 2 holds the person's required courses, list 1 the completed ones. List 1 is loaded only
// when an action needs it.
class TCourseGroup : public TRequiredGroupOf<payrolldata::TExtObjectListKurs, payrolldata::TKursImage, 2> {
 public:
  TCourseGroup(TCoursesPage& page, TPersonnelEditorContext& context) : TRequiredGroupOf(page, false, context) {
    prefix = "ZadKurs";
  }

  payrolldata::TExtObjectListCis* Codes() const override { return context_.view->EOLCis5.get(); }

  void ResetCurrent() override { ResetCurrentBy(payrolldata::ClearNewCourseImage); }
  std::int32_t MultiNumber() const override { return current_.CourseNumber(); }
  // The dialog gets its own copy, so cancelling leaves the working copy as it was. Without a
  // dialog set, nothing is completed.
  bool MoveCopyToHistory(core::TYPDATUM& next_due, bool& repeat) override {
    master::Type_Pers_obj* person = PersonOf(context_);
    if (!payrolldata::LoadCourseList(*person, 1, Codes(), nullptr, Firms())) return false;
    auto* history = dynamic_cast<payrolldata::TExtObjectListKurs*>(person->LinkedList(1));
    payrolldata::Type_Kurs_obj copy(current_, Codes(), Firms());
    auto& run = Calls().course_completion;
    if (!run || !run(copy, next_due, repeat)) return false;
    payrolldata::TKursImage done = copy.Image();
    // The image may still carry its position from the required list, which has no meaning in the
    // history.
    done.SetPosition(-1);
    return history->AddRecord(done);
  }
  void Report(int kind) override {
    master::Type_Pers_obj* person = PersonOf(context_);
    if (kind == 1 && !payrolldata::LoadCourseList(*person, 1, Codes(), nullptr, Firms())) return;
    if (Calls().course_report) Calls().course_report(kind, context_.kmen->EmployeeId());
    // Only the history is unlinked after its report. List 2 stays, because the page is working
    // with it.
    if (kind == 1) person->SetLinkedList(1, nullptr);
  }
  // The history is linked just for the time the table is open, so the called table must not keep
  // the reference.
  void HistoryTable() override {
    master::Type_Pers_obj* person = PersonOf(context_);
    if (!payrolldata::LoadCourseList(*person, 1, Codes(), nullptr, Firms())) return;
    if (Calls().course_history_table)
      Calls().course_history_table(*dynamic_cast<payrolldata::TExtObjectListKurs*>(person->LinkedList(1)));
    person->SetLinkedList(1, nullptr);
  }
};

// The counterpart for medical examinations: list 6 holds the required ones, list 5 the completed
// ones.
class TCheckGroup : public TRequiredGroupOf<payrolldata::TExtObjectListLekProhl, payrolldata::TLekProhlImage, 6> {
 public:
  TCheckGroup(TCoursesPage& page, TPersonnelEditorContext& context, payrolldata::TExtObjectListCis* kinds)
      : TRequiredGroupOf(page, true, context), kinds_(kinds) {
    prefix = "ZadLekProhl";
  }

  payrolldata::TExtObjectListCis* Codes() const override { return kinds_; }

  void ResetCurrent() override { ResetCurrentBy(payrolldata::ClearNewExaminationImage); }
  // Works as for courses, with list 5 as the target and the examination dialog.
  bool MoveCopyToHistory(core::TYPDATUM& next_due, bool& repeat) override {
    master::Type_Pers_obj* person = PersonOf(context_);
    if (!payrolldata::LoadExaminationList(*person, 5, Codes(), Firms())) return false;
    auto* history = dynamic_cast<payrolldata::TExtObjectListLekProhl*>(person->LinkedList(5));
    payrolldata::Type_LekProhl_obj copy(current_, Codes(), Firms());
    auto& run = Calls().check_completion;
    if (!run || !run(copy, next_due, repeat)) return false;
    payrolldata::TLekProhlImage done = copy.Image();
    done.SetPosition(-1);
    return history->AddRecord(done);
  }
  void Report(int kind) override {
    master::Type_Pers_obj* person = PersonOf(context_);
    if (kind == 5 && !payrolldata::LoadExaminationList(*person, 5, Codes(), Firms())) return;
    if (Calls().check_report) Calls().check_report(kind, context_.kmen->EmployeeId());
    if (kind == 5) person->SetLinkedList(5, nullptr);
  }
  void HistoryTable() override {
    master::Type_Pers_obj* person = PersonOf(context_);
    if (!payrolldata::LoadExaminationList(*person, 5, Codes(), Firms())) return;
    if (Calls().check_history_table)
      Calls().check_history_table(*dynamic_cast<payrolldata::TExtObjectListLekProhl*>(person->LinkedList(5)));
    person->SetLinkedList(5, nullptr);
  }

 private:
  // Owned by the page, unlike the company list, which comes from the view.
  payrolldata::TExtObjectListCis* kinds_;
};

// ---- the page ----------------------------------------------------------------------------------------

TCoursesPage::TCoursesPage(TPersonnelEditorContext& context, QWidget* parent) : TPersonnelPage(context, parent) {
  setObjectName(QStringLiteral("ts_SkoleniLekari"));
  // Must exist before the examination group, which keeps a plain pointer to it. It is filled on
  // the first EnterPage.
  check_kinds_ = std::make_unique<payrolldata::TExtObjectListPersCis>(7);
  courses_ = std::make_unique<TCourseGroup>(*this, context);
  checks_ = std::make_unique<TCheckGroup>(*this, context, check_kinds_.get());
  auto* layout = new QVBoxLayout(this);
  gb_Skoleni = new QGroupBox(QStringLiteral(" Kurzy, školení neuskutečněné - budoucí "));
  gb_Skoleni->setObjectName(QStringLiteral("gb_Skoleni"));
  gb_LekProhl = new QGroupBox(QStringLiteral("Lékařské prohlídky neuskutečněné - budoucí"));
  gb_LekProhl->setObjectName(QStringLiteral("gb_LekProhl"));
  courses_->Build(gb_Skoleni);
  checks_->Build(gb_LekProhl);
  layout->addWidget(gb_Skoleni);
  layout->addWidget(gb_LekProhl);
  gb_Skoleni->installEventFilter(this);
  gb_LekProhl->installEventFilter(this);
  // Default dialogs; both can be replaced through the page's calls.
  calls_.course_completion = RunCourseCompletionDialog;
  calls_.check_completion = RunMedicalCheckCompletionDialog;
}

// The linked lists hang on the person and not on the page, so they are taken off here. The context
// must still be alive at this point.
TCoursesPage::~TCoursesPage() { LeavePage(); }

// A click on a group's frame makes that group active. The event is passed on, not consumed.
bool TCoursesPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == gb_Skoleni) gb_SkoleniClick();
    else if (watched == gb_LekProhl) gb_LekProhlClick();
  }
  return TPersonnelPage::eventFilter(watched, event);
}

// Loads the lists and shows both groups. The code lists come first, because the records are linked
// to their entries while loading.
bool TCoursesPage::EnterPage() {
  master::Type_Pers_obj* person = PersonOf(context_);
  if (person == nullptr || context_.view == nullptr) return false;
  tableview::TExtTableIndexFilter& view = *context_.view;
  // The view keeps one shared course list: the page needs the multi courses.
  if (view.EOLKurs && view.EOLKurs->Kind() != 3) view.EOLKurs.reset();
  view.EnsureCourseList(3);
  if (check_kinds_->Count() == 0) (void)check_kinds_->Load(nullptr);
  // If either list fails to load, LeavePage takes off the one that may already be linked, so the
  // page is never half loaded.
  if (!payrolldata::LoadCourseList(*person, 2, view.EOLCis5.get(), view.EOLKurs.get(), view.EOLCis8.get()) ||
      !payrolldata::LoadExaminationList(*person, 6, check_kinds_.get(), view.EOLCis8.get())) {
    LeavePage();
    return false;
  }
  loaded_ = true;
  courses_->FillCombos();
  checks_->FillCombos();
  for (TRequiredGroupBase* g : {courses_.get(), checks_.get()}) {
    // Starts at the last record: 3 records give index 2, and an empty list gives 0.
    g->SetIndex(g->Count() > 0 ? g->Count() - 1 : 0);
    g->Navigate(kStepStay, true);
    g->LeaveEdit();
  }
  // Each group is activated once, and the order decides: the courses end as the active group.
  Activate(false);
  Activate(true);
  SetReadOnly(context_.readOnly);
  return true;
}

// May be called repeatedly and without a person. The shared course list is dropped only if this
// page had finished loading.
void TCoursesPage::LeavePage() {
  if (master::Type_Pers_obj* person = PersonOf(context_)) {
    for (int kind : {1, 2, 5, 6}) person->SetLinkedList(kind, nullptr);
  }
  if (context_.view && context_.view->EOLKurs && loaded_) context_.view->EOLKurs.reset();
  loaded_ = false;
}

bool TCoursesPage::Editing() const { return courses_->Editing() || checks_->Editing(); }

// Loads on the first showing only; a page already loaded is not read again.
void TCoursesPage::ShowValues() {
  if (!loaded_) (void)EnterPage();
}

void TCoursesPage::SetReadOnly(bool readOnly) {
  read_only_ = readOnly;
  gb_Skoleni->setEnabled(!readOnly);
  gb_LekProhl->setEnabled(!readOnly);
}

// Switching calls LeaveEdit, which would discard unsaved input, hence the test of both groups.
void TCoursesPage::gb_SkoleniClick() {
  if (!course_active_ && !Editing()) Activate(true);
}

void TCoursesPage::gb_LekProhlClick() {
  if (course_active_ && !Editing()) Activate(false);
}

// The callers make sure that nothing is being edited. The hint is shown on the inactive group.
void TCoursesPage::Activate(bool courses) {
  course_active_ = courses;
  TRequiredGroupBase& on = courses ? *courses_ : *checks_;
  TRequiredGroupBase& off = courses ? *checks_ : *courses_;
  on.SetHint(false);
  off.SetHint(true);
  on.LeaveEdit();
  on.nav_panel->setEnabled(true);
  on.edit_panel->setEnabled(true);
  // The edit panel of the examinations is disabled while courses are active, but not the other way
  // round. The course fields are already off by then, and the multi button in that panel stays
  // usable.
  off.Deactivate(courses);
}

// Reads one code list anew and repairs what points into it: the required courses, the
// examinations, the multi courses and both working copies. All are relinked whichever list was
// read, since an unchanged list just gives the same entries back.
void TCoursesPage::ReloadCodeList(payrolldata::TExtObjectListCis& list) {
  auto* course_group = static_cast<TCourseGroup*>(courses_.get());
  auto* check_group = static_cast<TCheckGroup*>(checks_.get());
  // Every record keeps raw links into the code lists: their numbers are
  // taken before the list is read anew and looked up again afterwards.
  struct Links {
    std::vector<std::pair<std::int32_t, std::int32_t>> courses, checks, multis;
  } links;
  payrolldata::TExtObjectListKurs* required = course_group->List();
  payrolldata::TExtObjectListLekProhl* checks = check_group->List();
  payrolldata::TExtObjectListKurs* multis = context_.view->EOLKurs.get();
  auto numbers = [](const auto& image) { return std::pair{CodeNumberOrZero(image.kind), CodeNumberOrZero(image.company)}; };
  // Numbers are paired with records by index, so the record lists must not change until the
  // relinking is done.
  for (int i = 0; required && i < required->Count(); ++i) links.courses.push_back(numbers(required->ItemAt(i)->Image()));
  for (int i = 0; checks && i < checks->Count(); ++i) links.checks.push_back(numbers(checks->ItemAt(i)->Image()));
  for (int i = 0; multis && i < multis->Count(); ++i) links.multis.push_back(numbers(multis->ItemAt(i)->Image()));
  const auto course_now = course_group->CurrentNumbers();
  const auto check_now = check_group->CurrentNumbers();

  (void)list.Load(nullptr);

  auto relink_courses = [this](payrolldata::TExtObjectListKurs* l, const auto& kept) {
    for (int i = 0; l && i < l->Count(); ++i) {
      payrolldata::TKursImage image = l->ItemAt(i)->Image();
      // If a record had kind 12 and 12 was deleted, the lookup finds nothing, the link becomes
      // null and the code then reads as 0.
      image.kind = EntryOf(context_.view->EOLCis5.get(), kept[i].first);
      image.company = EntryOf(context_.view->EOLCis8.get(), kept[i].second);
      l->ItemAt(i)->SetRecord(image);
    }
  };
  relink_courses(required, links.courses);
  relink_courses(multis, links.multis);
  for (int i = 0; checks && i < checks->Count(); ++i) {
    payrolldata::TLekProhlImage image = checks->ItemAt(i)->Image();
    image.kind = EntryOf(check_kinds_.get(), links.checks[i].first);
    image.company = EntryOf(context_.view->EOLCis8.get(), links.checks[i].second);
    checks->ItemAt(i)->SetRecord(image);
  }
  course_group->RelinkCurrent(course_now);
  check_group->RelinkCurrent(check_now);
  // The combos are filled from the new entries before selecting. A number that is gone falls back
  // to 0.
  courses_->FillCombos();
  checks_->FillCombos();
  Select(courses_->cb_Ciselnik, course_now.first);
  Select(courses_->cb_Firma, course_now.second);
  Select(checks_->cb_Ciselnik, check_now.first);
  Select(checks_->cb_Firma, check_now.second);
}

// The context is captured by reference and must outlive the page. The other calls, such as reports
// and code tables, are left for the caller to set; until then their buttons do nothing visible.
TPersonnelPage* MakeCoursesPage(TPersonnelEditorContext& context, QWidget* parent) {
  auto* page = new TCoursesPage(context, parent);
  TCoursesPageCalls& calls = page->Calls();
  calls.course_templates = [&context] {
    if (context.view) (void)OpenCourseTemplates(*context.view, nullptr);
  };
  return page;
}

}  // namespace pel::editors::personnel::courses
