/*
 * Runs the modal dialogs that record when a required course or medical check took place and, if
 * wanted, when the next one is due. RunCompletion builds the dialog from the caller's record, runs
 * it, and writes the fields back through StoreInto only after a confirmed close. The base class
 * holds the repeat part, the buttons and the closing logic, and asks the derived class for
 * CheckActualDates and ActualDate. OK and the window's close button pass through FormCloseQuery,
 * while Storno and Escape skip the checks.
 */
#include "editors/personnel/courses/forms/CompletionDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "editors/personnel/courses/engine/CourseRules.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"

namespace pel::editors::personnel::courses {

namespace {


// Hands the widget back with its own type, so that creating, naming and keeping it fit into one
// expression. The widget has no parent yet; the form layout it is later added to makes the dialog
// its owner.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QComboBox* OneItemCombo(const char* name, const std::string& text) {
  auto* c = Named(new QComboBox, name);
  c->addItem(QString::fromStdString(text));
  c->setCurrentIndex(0);
  c->setEnabled(false);
  return c;
}

QLineEdit* DateField(const char* name) {
  auto* e = Named(new QLineEdit, name);
  e->setMaxLength(10);
  e->setPlaceholderText(QStringLiteral("DD.MM.RRRR"));
  return e;
}

QLineEdit* ShownField(const char* name, const std::string& text) {
  auto* e = Named(new QLineEdit, name);
  e->setText(QString::fromStdString(text));
  e->setEnabled(false);
  return e;
}

core::TYPDATUM DateOf(const QLineEdit* e) { return FieldDate(e->text().toStdString()); }
bool Empty(const QLineEdit* e) { return core::IsEmptyDate(DateOf(e)); }

// An empty text leaves out the message and only moves the focus, as FormCloseQuery does for a
// missing next due date.
void Refuse(QLineEdit* field, std::string_view text) {
  if (!text.empty()) (void)core::InformOk("Chyba", std::string(text));
  field->setFocus();
}

}  // namespace

// ---- shared part -----------------------------------------------------------------------

TCompletionDialogBase::TCompletionDialogBase(QWidget* parent) : QDialog(parent) { setModal(true); }

void TCompletionDialogBase::AddRepeatPart(QFormLayout* form, const char* repeat_caption, const char* next_caption) {
  chb_Opakovat = Named(new QCheckBox(QString::fromUtf8(repeat_caption)), "chb_Opakovat");
  form->addRow(chb_Opakovat);
  form->addRow(new QLabel(QStringLiteral("Vyberte libovolná políčka pro zadání, ostatní se přepočítá (od posledního)")));
  cb_PocetMesicu = Named(new QComboBox, "cb_PocetMesicu");
  for (const char* m : {"0", "3", "6", "9", "12", "18"}) cb_PocetMesicu->addItem(QString::fromLatin1(m));
  cb_PocetRoku = Named(new QComboBox, "cb_PocetRoku");
  for (int y = 0; y <= 10; ++y) cb_PocetRoku->addItem(QString::number(y));
  de_DalsiTerminDO = DateField("de_DalsiTerminDO");
  form->addRow(QStringLiteral("Počet měsíců"), cb_PocetMesicu);
  form->addRow(QStringLiteral("Počet roků"), cb_PocetRoku);
  form->addRow(QString::fromUtf8(next_caption), de_DalsiTerminDO);
  // The new check box is off, so this call disables the months, years and next date from the
  // start; the signal connected below would come only with the first toggle.
  chb_OpakovatClick();

  b_Storno = Named(new QPushButton(QStringLiteral("Storno")), "b_Storno");
  b_OK = Named(new QPushButton(QStringLiteral("OK")), "b_OK");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(b_Storno);
  buttons->addWidget(b_OK);
  form->addRow(buttons);

  // Connected only after the drop-downs are filled. Adding the first item moves a drop-down from
  // no selection to index 0 and emits currentIndexChanged, which would run RecomputeNextDate while
  // de_DalsiTerminDO is still null.
  connect(chb_Opakovat, &QCheckBox::toggled, this, [this] { chb_OpakovatClick(); });
  connect(cb_PocetMesicu, &QComboBox::currentIndexChanged, this, [this] { cb_PocetMesicuChange(); });
  connect(cb_PocetRoku, &QComboBox::currentIndexChanged, this, [this] { cb_PocetRokuChange(); });
  connect(b_Storno, &QPushButton::clicked, this, [this] { b_StornoClick(); });
  connect(b_OK, &QPushButton::clicked, this, [this] { OkClicked(); });
}

bool TCompletionDialogBase::Repeat() const { return chb_Opakovat->isChecked(); }

// Unticking the box disables the date field but does not clear it, so the flag is asked first; a
// date left over from an earlier choice is not returned.
core::TYPDATUM TCompletionDialogBase::NextDueDate() const {
  return Repeat() ? DateOf(de_DalsiTerminDO) : core::EmptyDate();
}

void TCompletionDialogBase::chb_OpakovatClick() {
  const bool on = chb_Opakovat->isChecked();
  cb_PocetMesicu->setEnabled(on);
  cb_PocetRoku->setEnabled(on);
  de_DalsiTerminDO->setEnabled(on);
}

void TCompletionDialogBase::cb_PocetMesicuChange() { RecomputeNextDate(); }
void TCompletionDialogBase::cb_PocetRokuChange() { RecomputeNextDate(); }

// Overwrites the next due date, also one typed by hand, when months or years change; a date typed
// afterwards stays until the next such change. The courses:: prefix is needed because the member
// NextDueDate would otherwise hide the function that does the calculation.
void TCompletionDialogBase::RecomputeNextDate() {
  const core::TYPDATUM next = courses::NextDueDate(ActualDate(), LeadingNumber(cb_PocetMesicu->currentText().toStdString()),
                                                   LeadingNumber(cb_PocetRoku->currentText().toStdString()));
  de_DalsiTerminDO->setText(QString::fromStdString(core::DateToDotTextBlank(next)));
}

// Calls done directly, since reject is overridden to come back here. storno_ is never set back, so
// a dialog object serves for one run.
void TCompletionDialogBase::b_StornoClick() {
  storno_ = true;
  confirmed_ = false;
  done(QDialog::Rejected);
}

bool TCompletionDialogBase::FormCloseQuery() {
  if (storno_) return true;
  if (!CheckActualDates()) return false;
  if (Repeat() && Empty(de_DalsiTerminDO)) {
    Refuse(de_DalsiTerminDO, {});
    return false;
  }
  return true;
}

// The flags are set before done, so a close event that comes while the dialog is closing finds
// closing_ set and is accepted without a second round of checks.
void TCompletionDialogBase::OkClicked() {
  if (!FormCloseQuery()) return;
  confirmed_ = true;
  closing_ = true;
  done(QDialog::Accepted);
}

void TCompletionDialogBase::reject() {
  // Escape is "Storno".
  b_StornoClick();
}

// Decides about the event itself and does not call QDialog::closeEvent, which would go through
// reject and so count as Storno, skipping the checks. After passed checks confirmed_ is still
// false, so RunCompletion stores nothing.
void TCompletionDialogBase::closeEvent(QCloseEvent* event) {
  // The window's close button checks the fields as "OK" does but never
  // confirms.
  if (closing_ || storno_ || FormCloseQuery()) {
    event->accept();
    if (!closing_ && !storno_) {
      closing_ = true;
      done(QDialog::Rejected);
    }
    return;
  }
  event->ignore();
}

// ---- courses -------------------------------------------------------------------------------

TF_ZpracujKursy::TF_ZpracujKursy(const payrolldata::Type_Kurs_obj& source, QWidget* parent)
    : TCompletionDialogBase(parent) {
  setObjectName(QStringLiteral("F_ZpracujKursy"));
  setWindowTitle(QStringLiteral("Převedení kursu do historie a případné zavedení dalšího termínu"));
  auto* form = new QFormLayout(this);
  // A record without a kind, and likewise one without a company, shows an empty item instead of
  // reading through a null pointer.
  cb_TextCis = OneItemCombo("cb_TextCis", source.Image().kind ? source.Image().kind->GetContent() : "");
  e_TextUpresneni = ShownField("e_TextUpresneni", source.Image().Name());
  // setMaxLength also cuts text already in the field: a name of 45 characters is shown as its
  // first 40. This affects the display only, as StoreInto does not write the name.
  e_TextUpresneni->setMaxLength(40);
  cb_Firma = OneItemCombo("cb_Firma", source.Image().company ? source.Image().company->GetContent() : "");
  de_TerminDO = ShownField("de_TerminDO", core::DateToDotTextBlank(source.Image().Date(1)));
  form->addRow(QStringLiteral("Název z číselníku (obecný)"), cb_TextCis);
  form->addRow(QStringLiteral("Název podrobný (konkrétní)"), e_TextUpresneni);
  form->addRow(QStringLiteral("Školící firma"), cb_Firma);
  form->addRow(new QLabel(QStringLiteral("Školitel")));
  form->addRow(QStringLiteral("Datum termínu, DO kterého má (mělo) být školení (kurs,zkouška) uskutečněno"),
               de_TerminDO);
  form->addRow(new QLabel(QStringLiteral("Pokud je datum konání termínu OD stejný jako DO - Vyplňte jeden z nich. "
                                         "Druhý se doplní automaticky stejně.")));
  de_SkutekOD = DateField("de_SkutekOD");
  de_SkutekDO = DateField("de_SkutekDO");
  ne_Cena = Named(new QLineEdit, "ne_Cena");
  ne_Cena->setMaxLength(9);
  // Owned by the line edit. Standard notation keeps out exponents such as 1e5, and the Czech
  // locale makes the comma the decimal separator, which StoreInto must turn back into a point.
  auto* price = new QDoubleValidator(0, 9999999, 2, ne_Cena);
  price->setNotation(QDoubleValidator::StandardNotation);
  price->setLocale(QLocale(QLocale::Czech));
  ne_Cena->setValidator(price);
  ne_Cena->setText(QStringLiteral("0,00"));
  form->addRow(QStringLiteral("Datum termínu, OD kterého se školení (kurs, zkouška) skutečně konalo"), de_SkutekOD);
  form->addRow(QStringLiteral("Datum termínu, DO kterého se školení (kurs, zkouška) skutečně konalo"), de_SkutekDO);
  form->addRow(QStringLiteral("Cena"), ne_Cena);
  AddRepeatPart(form,
                "Opakovaný kurs, zkouška (zaškrtněte, pokud rovnou chcete zadat termín, do kterého má být uskutečněn)",
                "Datum termínu, DO kterého musí být další kurs, zkouška uskutečněna");
  connect(de_SkutekOD, &QLineEdit::editingFinished, this, [this] { de_SkutekODExit(); });
  connect(de_SkutekDO, &QLineEdit::editingFinished, this, [this] { de_SkutekDOExit(); });
}

void TF_ZpracujKursy::de_SkutekODExit() { LeaveActualDate(true); }
void TF_ZpracujKursy::de_SkutekDOExit() { LeaveActualDate(false); }

// from tells which field was left: true for OD, false for DO. Text in fill_other goes into the
// opposite field, and on wrong order the focus returns to the field just left. setText does not
// emit editingFinished, so filling one field does not start the check of the other.
void TF_ZpracujKursy::LeaveActualDate(bool from) {
  const TDateOrderResult r = CheckActualDateOrder(de_SkutekOD->text().toStdString(), de_SkutekDO->text().toStdString(), from);
  if (!r.fill_other.empty()) (from ? de_SkutekDO : de_SkutekOD)->setText(QString::fromStdString(r.fill_other));
  if (r.wrong_order) Refuse(from ? de_SkutekOD : de_SkutekDO, kDateOrderText);
}

bool TF_ZpracujKursy::CheckActualDates() {
  if (Empty(de_SkutekOD)) {
    Refuse(de_SkutekOD, "Není vyplněno datum skutečného konání kursu (zkoušky) - OD");
    return false;
  }
  if (Empty(de_SkutekDO)) {
    Refuse(de_SkutekDO, "Není vyplněno datum skutečného konání kursu (zkoušky) - DO");
    return false;
  }
  if (ActualDatesOutOfOrder(de_SkutekOD->text().toStdString(), de_SkutekDO->text().toStdString())) {
    Refuse(de_SkutekOD, kDateOrderText);
    return false;
  }
  return true;
}

// The next due date counts from the last day of the course, not from its first.
core::TYPDATUM TF_ZpracujKursy::ActualDate() const { return DateOf(de_SkutekDO); }

// Date 1, the due date shown in de_TerminDO, is left alone; the start goes to 2 and the end to 3.
// The image is a local copy and takes effect only through SetRecord.
void TF_ZpracujKursy::StoreInto(payrolldata::Type_Kurs_obj& course) const {
  payrolldata::TKursImage image = course.Image();
  image.SetDate(2, DateOf(de_SkutekOD));
  image.SetDate(3, DateOf(de_SkutekDO));
  course.SetRecord(image);
  QString price = ne_Cena->text();
  price.remove(QChar(' ')).remove(QChar(0xA0)).replace(QChar(','), QChar('.'));
  // The record keeps whole crowns.
  const long crowns = std::lround(std::clamp(price.toDouble(), 0.0, 9999999.0));
  (void)course.SetItemByKey("UH003", std::to_string(crowns));
}

// ---- medical checks ---------------------------------------------------------------------------

TF_ZpracujLekProhl::TF_ZpracujLekProhl(const payrolldata::Type_LekProhl_obj& source, QWidget* parent)
    : TCompletionDialogBase(parent) {
  setObjectName(QStringLiteral("F_ZpracujLekProhl"));
  setWindowTitle(QStringLiteral("Převedení lékařské prohlídky do historie a případné zavedení další - opakované"));
  auto* form = new QFormLayout(this);
  cb_TextCis = OneItemCombo("cb_TextCis", source.Image().kind ? source.Image().kind->GetContent() : "");
  e_TextUpresneni = ShownField("e_TextUpresneni", source.Image().Name());
  e_TextUpresneni->setMaxLength(40);
  cb_Firma = OneItemCombo("cb_Firma", source.Image().company ? source.Image().company->GetContent() : "");
  de_TerminDO = ShownField("de_TerminDO", core::DateToDotTextBlank(source.Image().Date(1)));
  form->addRow(QStringLiteral("Název z číselníku (obecný)"), cb_TextCis);
  form->addRow(QStringLiteral("Název podrobný (konkrétní)"), e_TextUpresneni);
  form->addRow(QStringLiteral("Lékařské zařízení"), cb_Firma);
  form->addRow(new QLabel(QStringLiteral("Lékař")));
  form->addRow(QStringLiteral("Datum termínu, DO kterého má (měla) být lékařská prohlídka uskutečněna"), de_TerminDO);
  de_Skutek_d = DateField("de_Skutek_d");
  form->addRow(QStringLiteral("Datum termínu, KDY se lékařská prohlídka skutečně konala"), de_Skutek_d);
  AddRepeatPart(form,
                "Opakovaná prohlídka (zaškrtněte, pokud rovnou chcete zadat termín, do kterého má být uskutečněna)",
                "Datum termínu, DO kterého musí být další lékařská prohlídka uskutečněna");
}

bool TF_ZpracujLekProhl::CheckActualDates() {
  if (Empty(de_Skutek_d)) {
    Refuse(de_Skutek_d, "Není vyplněno datum skutečného konání lékařské prohlídky");
    return false;
  }
  return true;
}

core::TYPDATUM TF_ZpracujLekProhl::ActualDate() const { return DateOf(de_Skutek_d); }

// Only date 2 is written; this dialog asks for a single day and has no price.
void TF_ZpracujLekProhl::StoreInto(payrolldata::Type_LekProhl_obj& check) const {
  payrolldata::TLekProhlImage image = check.Image();
  image.SetDate(2, DateOf(de_Skutek_d));
  check.SetRecord(image);
}

// ---- the calls ----------------------------------------------------------------------------------

namespace {
// The caller names Dialog, while Record is deduced from the argument. When the result is false,
// next_due and repeat also keep the caller's values. The fields can still be read after exec
// because the dialog object lives until this function returns.
template <typename Dialog, typename Record>
bool RunCompletion(Record& record, core::TYPDATUM& next_due, bool& repeat) {
  Dialog dialog(record);
  (void)dialog.exec();
  if (!dialog.Confirmed()) return false;
  dialog.StoreInto(record);
  repeat = dialog.Repeat();
  next_due = dialog.NextDueDate();
  return true;
}
}  // namespace

bool RunCourseCompletionDialog(payrolldata::Type_Kurs_obj& course, core::TYPDATUM& next_due, bool& repeat) {
  return RunCompletion<TF_ZpracujKursy>(course, next_due, repeat);
}

bool RunMedicalCheckCompletionDialog(payrolldata::Type_LekProhl_obj& check, core::TYPDATUM& next_due,
                                     bool& repeat) {
  return RunCompletion<TF_ZpracujLekProhl>(check, next_due, repeat);
}

}  // namespace pel::editors::personnel::courses
