/*
 * Lets the user enter the end of a sick-leave case by hand and writes it into the case's end
 * notice. TManualEndEntryForm holds the screen, checks and closing rules, and works with item
 * codes only; its two derived forms supply the codes and the record access for their generation.
 * Fill loads the edits, StoreEnd validates them and writes all items in one go, and close_state_
 * decides whether the dialog may close. ShowManualEndEntry is the entry point and returns true
 * once "Přidat do seznamu" has succeeded.
 */
#include "sickleave/forms/F_RucUkonceniDpn25.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "sickleave/forms/ControlLook.h"
#include "sickleave/forms/DateEntryCheck.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/screens/engine/QuarantineNote.h"

namespace pel::sickleave::forms {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Reads one item as text for an edit. A null record, an item that cannot be read and the blank
// date "00.00.0000" all come back empty, so callers need no checks of their own. The numeric value
// is not used.
template <class Record>
std::string EndFormItem(const Record* n, int code) {
  std::string text;
  double value = 0;
  if (n == nullptr || !NoticeItemByCode(*n, code, text, value)) return {};
  return text == "00.00.0000" ? std::string() : text;
}

// Writes on a copy, so that an item the notice cannot take leaves it as it was.
template <class Record>
bool WriteAll(Record* end, const std::vector<std::pair<int, std::string>>& items, int& failed) {
  // `failed` keeps the caller's value here; it is set only when a particular item is refused.
  if (end == nullptr) return false;
  Record changed = *end;
  for (const auto& [code, text] : items) {
    if (!SetNoticeItemByCode(changed, code, text)) {
      failed = code;
      return false;
    }
  }
  *end = changed;
  return true;
}

// The hint becomes the tool tip, which IsValidDateUkonceni reads back as the item's name, so
// changing a date's hint also changes its error messages.
QLineEdit* Edit(const char* name, const char* hint, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  e->setToolTip(QString::fromUtf8(hint));
  return e;
}

void AddRow(QFormLayout* form, const char* label, QWidget* field) { form->addRow(QString::fromUtf8(label), field); }

struct DoctorEdit {
  const char* name;
  const char* label;
};
// The order matters: the constructor numbers these edits consecutively from codes_.doctor_first,
// so the third row gets doctor_first + 2. Inserting or moving a row shifts the item codes of those
// after it.
constexpr DoctorEdit kDoctor[] = {
    {"se_Ukonceni_LekNazevPZS", "Název PZS"},   {"se_Ukonceni_LekJmenoLekare", "Jméno lékaře"},
    {"se_Ukonceni_LekUlice", "Ulice"},          {"se_Ukonceni_LekCisloPopisne", "Číslo popisné"},
    {"se_Ukonceni_LekCisloOrientacni", "Číslo orientační"}, {"se_Ukonceni_LekNazevObce", "Obec"},
    {"se_Ukonceni_LekPSC", "PSČ"},              {"se_Ukonceni_LekKodStatu", "Kód státu"},
};

// Filled by position, in the member order of TEndFormCodes, and parallel to kOlderCodes below.
// CaseStart of the 2025 form repeats 12316 as a literal, so the two must change together.
constexpr TEndFormCodes k25Codes{12319, 12332, 12320, 12930, 12306, 12316, 12338, 12610,
                                 12302, 12617, 12614, 12615, 12616};
// The codes 11510 and 11742 are repeated as literals in the older form's CaseStart and SourceNote.
constexpr TEndFormCodes kOlderCodes{11550, 11737, 11512, 11830, 11504, 11510, 11742, 11735,
                                    11501, 11508, 11505, 11506, 11507};

// Text that is no date gives a zero date, which CheckNeschopenDo recognises by its year 0.
core::TYPDATUM DateOf(const std::string& text) {
  core::TYPDATUM d{};
  if (!core::TypedDotTextToDate(core::TrimSpaces(text), true, d)) return {};
  return d;
}

}  // namespace

// Only builds the controls. The records belong to the derived forms and are not set yet while this
// runs, so each derived constructor calls Fill itself.
TManualEndEntryForm::TManualEndEntryForm(const TEndFormCodes& codes, const TEndFormEmployee& employee,
                                         QWidget* parent)
    : QDialog(parent), codes_(codes), employee_(employee), today_(core::TodayDate()) {
  setWindowTitle(QString::fromUtf8("Podrobné údaje o eNeschopence"));
  auto* top = new QVBoxLayout(this);

  auto* master = new QGroupBox(QString::fromUtf8(" Kmenové údaje "), this);
  master->setObjectName("gb_Kmen");
  auto* mf = new QFormLayout(master);
  e_Kmen_IDzam = Edit("e_Kmen_IDzam", "ID zaměstnance", master);
  e_Kmen_Prijmeni = Edit("e_Kmen_Prijmeni", "Příjmení", master);
  e_Kmen_Jmeno = Edit("e_Kmen_Jmeno", "Jméno", master);
  e_Kmen_RodneCislo = Edit("e_Kmen_RodneCislo", "Rodné číslo", master);
  e_Kmen_Narozen = Edit("e_Kmen_Narozen", "Datum narození", master);
  for (auto [label, e] : {std::pair{"ID zaměstnance", e_Kmen_IDzam}, {"Příjmení", e_Kmen_Prijmeni},
                          {"Jméno", e_Kmen_Jmeno}, {"Rodné číslo", e_Kmen_RodneCislo},
                          {"Datum narození", e_Kmen_Narozen}}) {
    // Shown for information, yet StoreEnd reads these edits back and writes their texts to the end
    // notice.
    e->setEnabled(false);
    AddRow(mf, label, e);
  }
  top->addWidget(master);

  gb_UkonceniNeschopnosti = new QGroupBox(QString::fromUtf8(" Ukončení neschopnosti "), this);
  gb_UkonceniNeschopnosti->setObjectName("gb_UkonceniNeschopnosti");
  auto* end_layout = new QHBoxLayout(gb_UkonceniNeschopnosti);
  auto* dpn = new QGroupBox(QString::fromUtf8(" DPN "), gb_UkonceniNeschopnosti);
  dpn->setObjectName("gb_Ukonceni_Dpn");
  auto* df = new QFormLayout(dpn);
  // The two dates are named by their captions in the check's messages.
  de_Ukonceni_DatumNeschopenDo = Edit("de_Ukonceni_DatumNeschopenDo", "Neschopen do", dpn);
  de_Ukonceni_DatumRucZad = Edit("de_Ukonceni_DatumRucZad", "Ručně zadáno", dpn);
  e_Ukonceni_TypDpn = Edit("e_Ukonceni_TypDpn", "Typ podání", dpn);
  e_Ukonceni_CisloRozhodnuti = Edit("e_Ukonceni_CisloRozhodnuti", "Číslo rozhodnutí", dpn);
  e_Ukonceni_DatumNeschopenOd = Edit("e_Ukonceni_DatumNeschopenOd", "Neschopen od", dpn);
  AddRow(df, "Typ podání", e_Ukonceni_TypDpn);
  AddRow(df, "Číslo rozhodnutí", e_Ukonceni_CisloRozhodnuti);
  AddRow(df, "Neschopen od", e_Ukonceni_DatumNeschopenOd);
  AddRow(df, "Neschopen do", de_Ukonceni_DatumNeschopenDo);
  AddRow(df, "Ručně zadáno", de_Ukonceni_DatumRucZad);
  // These three come from the source notice and are not in bound_, so StoreEnd does not write
  // them.
  for (QLineEdit* e : {e_Ukonceni_TypDpn, e_Ukonceni_CisloRozhodnuti, e_Ukonceni_DatumNeschopenOd}) {
    e->setEnabled(false);
    SetControlReadOnly(e, true);
  }
  end_layout->addWidget(dpn);
  auto* issued = new QGroupBox(QString::fromUtf8(" Vystavil "), gb_UkonceniNeschopnosti);
  issued->setObjectName("gb_Ukonceni_Vystavil");
  auto* vf = new QFormLayout(issued);
  // bound_ pairs each editable field with its item code. Fill loads by it, watches its edits for
  // changes, and StoreEnd writes by it, so a field added here takes part in all three.
  bound_ = {{de_Ukonceni_DatumNeschopenDo, codes_.end_date}, {de_Ukonceni_DatumRucZad, codes_.manual_date}};
  int doctor_code = codes_.doctor_first;
  for (const DoctorEdit& d : kDoctor) {
    QLineEdit* e = Edit(d.name, d.label, issued);
    AddRow(vf, d.label, e);
    doctor.push_back(e);
    bound_.emplace_back(e, doctor_code++);
  }
  end_layout->addWidget(issued);
  top->addWidget(gb_UkonceniNeschopnosti);

  rg_Ukonceni_KarantenaIzolace = new QGroupBox(QString::fromUtf8(" Karanténa, Izolace"), this);
  rg_Ukonceni_KarantenaIzolace->setObjectName("rg_Ukonceni_KarantenaIzolace");
  auto* rl = new QGridLayout(rg_Ukonceni_KarantenaIzolace);
  quarantine_ = new QButtonGroup(this);
  const char* choices[] = {"Není", "Karanténa", "Izolace"};
  for (int i = 0; i < 3; ++i) {
    auto* r = new QRadioButton(QString::fromUtf8(choices[i]), rg_Ukonceni_KarantenaIzolace);
    r->setObjectName(QString("rb_Ukonceni_KarantenaIzolace_%1").arg(i));
    // The button id is the quarantine state itself: Fill looks up the button by the state found in
    // the note, and QuarantineChoice returns the id as the state.
    quarantine_->addButton(r, i);
    rl->addWidget(r, 0, i);
  }
  top->addWidget(rg_Ukonceni_KarantenaIzolace);

  auto* actions = new QGroupBox(QString::fromUtf8(" Akce "), this);
  actions->setObjectName("gb_Akce");
  auto* al = new QHBoxLayout(actions);
  b_UkonceniRucZad_Pridat = new QPushButton(QString::fromUtf8("Přidat do seznamu"), actions);
  b_UkonceniRucZad_Pridat->setObjectName("b_UkonceniRucZad_Pridat");
  b_UkonceniRucZad_Zrusit = new QPushButton(QString::fromUtf8("Zrušit"), actions);
  b_UkonceniRucZad_Zrusit->setObjectName("b_UkonceniRucZad_Zrusit");
  // Push buttons in a dialog are auto-default otherwise, and Enter in an edit would press one of
  // them.
  b_UkonceniRucZad_Pridat->setAutoDefault(false);
  b_UkonceniRucZad_Zrusit->setAutoDefault(false);
  al->addWidget(b_UkonceniRucZad_Pridat);
  al->addWidget(b_UkonceniRucZad_Zrusit);
  top->addWidget(actions);

  connect(b_UkonceniRucZad_Pridat, &QPushButton::clicked, this, [this] { b_UkonceniRucZad_PridatClick(); });
  connect(b_UkonceniRucZad_Zrusit, &QPushButton::clicked, this, [this] { b_UkonceniRucZad_ZrusitClick(); });
}

// Must run once, from the derived constructor, since each call connects the change handlers again.
void TManualEndEntryForm::Fill() {
  ShowEmployee();
  e_Ukonceni_TypDpn->setText(Q(SourceItem(codes_.type_text)));
  e_Ukonceni_CisloRozhodnuti->setText(Q(SourceItem(codes_.decision)));
  e_Ukonceni_DatumNeschopenOd->setText(Q(SourceItem(codes_.start)));
  for (auto& [edit, code] : bound_) edit->setText(Q(EndItem(code)));
  // The note and the state found in it are kept as loaded, because StoreEnd builds the new note
  // from both and the user's choice.
  original_note_ = SourceNote();
  found_state_ = screens::QuarantineStateOfNote(original_note_);
  // Needs a state from 0 to 2, as there is no button for another id.
  quarantine_->button(found_state_)->setChecked(true);
  // Hidden for other benefits, but the checked button stays, so QuarantineChoice then returns the
  // state found in the note.
  rg_Ukonceni_KarantenaIzolace->setVisible(SourceBenefit() == 0);
  // Connected only after the texts are set, so that loading them does not count as a change by the
  // user.
  for (auto& [edit, code] : bound_) connect(edit, &QLineEdit::textChanged, this, [this] { ChangeSheetUkonceni(); });
  modified_ = false;
}

void TManualEndEntryForm::ShowEmployee() {
  e_Kmen_IDzam->setText(QString::number(employee_.id));
  e_Kmen_Prijmeni->setText(Q(employee_.surname));
  e_Kmen_Jmeno->setText(Q(employee_.first_name));
  e_Kmen_RodneCislo->setText(Q(employee_.birth_number));
  e_Kmen_Narozen->setText(Q(employee_.birth_date));
}

void TManualEndEntryForm::ChangeSheetUkonceni() { modified_ = true; }

void TManualEndEntryForm::SetFocusIfCan(QWidget* control) {
  // The form's own visibility is tested too, as a check may run while it is not shown.
  if (control != nullptr && isVisible() && control->isVisible() && control->isEnabled()) control->setFocus();
}

// Both dates are mandatory here. On success the edit holds the date in its normal form, which
// later steps read; on refusal the message has been shown and the focus goes back to the edit.
bool TManualEndEntryForm::IsValidDateUkonceni(QLineEdit* edit, bool not_after_today) {
  if (CheckDateEntry(edit, edit->toolTip().toStdString(), true, not_after_today, today_)) return true;
  SetFocusIfCan(edit);
  return false;
}

bool TManualEndEntryForm::CheckNeschopenDo() {
  if (!IsValidDateUkonceni(de_Ukonceni_DatumNeschopenDo, true)) return false;
  // Compared with the start of the case from CaseStart, not with the "Neschopen od" shown, which
  // comes from the source notice.
  const core::TYPDATUM from = DateOf(CaseStart());
  const core::TYPDATUM to = DateOf(de_Ukonceni_DatumNeschopenDo->text().toStdString());
  // An unknown start (year 0) skips the comparison. One day is a valid span: a start on 10.03.
  // accepts an end on 10.03. and refuses 09.03.
  if (from.ROK != 0 && core::DateToYmdNumber(from) > core::DateToYmdNumber(to)) {
    core::InformOk("Chyba", "Datum \"Neschopen Od\" nemůže být vyšší nežli datum \"Neschopen Do\"", this);
    SetFocusIfCan(de_Ukonceni_DatumNeschopenDo);
    return false;
  }
  return true;
}

int TManualEndEntryForm::QuarantineChoice() const {
  const int id = quarantine_->checkedId();
  // QButtonGroup gives -1 when no button is checked.
  return id < 0 ? screens::kNoQuarantine : id;
}

// Runs the checks first, each reporting its own error, then collects the employee's data, the
// bound edits and the note into one list. False means the end notice is unchanged and the user has
// been told why.
bool TManualEndEntryForm::StoreEnd() {
  if (!CheckNeschopenDo()) return false;
  // The day of the entry may lie ahead.
  if (!IsValidDateUkonceni(de_Ukonceni_DatumRucZad, false)) return false;
  // With nothing changed there is nothing to write, and this counts as success.
  if (!modified_) return true;
  const auto trimmed = [](const QLineEdit* e) { return core::TrimSpaces(e->text().toStdString()); };
  std::vector<std::pair<int, std::string>> writes = {
      {codes_.employee_id, trimmed(e_Kmen_IDzam)}, {codes_.birth_number, trimmed(e_Kmen_RodneCislo)},
      {codes_.first_name, trimmed(e_Kmen_Jmeno)},  {codes_.surname, trimmed(e_Kmen_Prijmeni)},
      {codes_.birth_date, e_Kmen_Narozen->text().toStdString()},
  };
  for (auto& [edit, code] : bound_) writes.emplace_back(code, edit->text().toStdString());
  const std::string note =
      screens::NoteWithQuarantineChoice(original_note_, found_state_, QuarantineChoice(), 150);  // the item cuts it
  // The note is handled as Windows-1250 up to here and becomes UTF-8 only for the write, like the
  // other texts in the list.
  writes.emplace_back(codes_.note, core::ToUtf8(core::CodeTable::Windows1250, note));
  int failed = 0;
  // One call for the whole list: WriteAll copies the record back only when every item was
  // accepted, so a refused item cannot leave the notice half written.
  if (!WriteEnd(writes, failed)) {
    std::string text;
    // Finds the refused text for the message. When no item was at fault, `failed` is still 0 and
    // the text stays empty unless an item has that code.
    for (const auto& [code, value] : writes)
      if (code == failed) text = value;
    core::InformOk("Interní chyba", "Údaj " + std::to_string(failed) + " nelze uložit [" + text + "]", this);
    return false;
  }
  return true;
}

void TManualEndEntryForm::b_UkonceniRucZad_PridatClick() {
  // Assumes success; either refusal below turns it into kCloseStayOpen, which makes FormCloseQuery
  // keep the dialog open.
  close_state_ = kCloseAdded;
  if (!modified_) {
    core::InformOk("Info", "Nemáte vyplněné povinné položky, nelze přidat", this);
    close_state_ = kCloseStayOpen;
  } else if (!StoreEnd()) {
    close_state_ = kCloseStayOpen;
  }
  if (FormCloseQuery()) accept();
}

void TManualEndEntryForm::b_UkonceniRucZad_ZrusitClick() {
  close_state_ = kCloseCancel;
  // Calls the base directly, passing over this form's own reject and its query. Nothing typed has
  // reached the end notice.
  QDialog::reject();
}

// Not a pure query: kCloseStayOpen blocks one close and is reset to kCloseCancel at once. After a
// refused "Přidat do seznamu" the form thus stays open, and the next attempt to close it by the
// window or Escape goes through.
bool TManualEndEntryForm::FormCloseQuery() {
  if (close_state_ == kCloseStayOpen) {
    close_state_ = kCloseCancel;
    return false;
  }
  return true;
}

void TManualEndEntryForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // QDialog's handler itself calls reject, so the query runs a second time; it passes again
  // because the state is no longer kCloseStayOpen.
  QDialog::closeEvent(event);
}

// Escape arrives here without a close event, so the query has to be asked here as well.
void TManualEndEntryForm::reject() {
  if (!FormCloseQuery()) return;
  close_state_ = kCloseCancel;
  QDialog::reject();
}

// ---- the 2025 generation ----

TF_Rucne_UkonceniDpnInfo25::TF_Rucne_UkonceniDpnInfo25(dpn25::Type_Neschopenka_obj& c,
                                                       const dpn25::Type_Dpn_obj& source,
                                                       const TEndFormEmployee& employee, QWidget* parent)
    : TManualEndEntryForm(k25Codes, employee, parent), case_(c), source_(source) {
  setObjectName("F_Rucne_UkonceniDpnInfo25");
  // Called here and not in the base, because Fill reads through case_ and source_, which are set
  // only now.
  Fill();
}

std::string TF_Rucne_UkonceniDpnInfo25::SourceItem(int code) const { return EndFormItem(&source_, code); }
std::string TF_Rucne_UkonceniDpnInfo25::EndItem(int code) const { return EndFormItem(case_.end, code); }
std::string TF_Rucne_UkonceniDpnInfo25::CaseStart() const {
  // The current notice goes before the starting one. With neither, the text is empty and
  // CheckNeschopenDo leaves out the comparison of dates.
  return EndFormItem(case_.current != nullptr ? case_.current : case_.start, 12316);
}
std::string TF_Rucne_UkonceniDpnInfo25::SourceNote() const { return source_.GetRemark(); }
int TF_Rucne_UkonceniDpnInfo25::SourceBenefit() const { return source_.GetBenefitKind(); }
bool TF_Rucne_UkonceniDpnInfo25::WriteEnd(const std::vector<std::pair<int, std::string>>& items, int& failed) {
  // Changes the end notice that the case points to, so the caller sees the result in its own case.
  return WriteAll(case_.end, items, failed);
}

// ---- the older generation ----

TF_Rucne_UkonceniDpnInfo::TF_Rucne_UkonceniDpnInfo(dpn::Type_Neschopenka_obj& c, const dpn::Type_Dpn_obj& source,
                                                   const TEndFormEmployee& employee, QWidget* parent)
    : TManualEndEntryForm(kOlderCodes, employee, parent), case_(c), source_(source) {
  setObjectName("F_Rucne_UkonceniDpnInfo");
  Fill();
}

std::string TF_Rucne_UkonceniDpnInfo::SourceItem(int code) const { return EndFormItem(&source_, code); }
std::string TF_Rucne_UkonceniDpnInfo::EndItem(int code) const { return EndFormItem(case_.end, code); }
std::string TF_Rucne_UkonceniDpnInfo::CaseStart() const {
  return EndFormItem(case_.current != nullptr ? case_.current : case_.start, 11510);
}
std::string TF_Rucne_UkonceniDpnInfo::SourceNote() const {
  // Items are read as UTF-8, while StoreEnd expects the note in Windows-1250 and converts it back
  // when writing.
  return core::FromUtf8(core::CodeTable::Windows1250, EndFormItem(&source_, 11742));
}
int TF_Rucne_UkonceniDpnInfo::SourceBenefit() const { return source_.GetBenefitKind(); }
bool TF_Rucne_UkonceniDpnInfo::WriteEnd(const std::vector<std::pair<int, std::string>>& items, int& failed) {
  return WriteAll(case_.end, items, failed);
}

namespace {
// Form is named by the caller and the record types are deduced, so both generations share one
// sequence.
template <class Form, class Case, class Record>
bool ShowEndForm(Case& c, const Record& source, const TEndFormEmployee& employee, QWidget* parent) {
  // Checked before the form opens: otherwise the user would fill it in and be refused only on
  // storing, when WriteAll meets the null notice.
  if (c.end == nullptr) {
    core::InformOk("Interní chyba", "Případ nemá připravené Ukončení", parent);
    return false;
  }
  Form form(c, source, employee, parent);
  // Accepted is reached only through b_UkonceniRucZad_PridatClick after StoreEnd has succeeded, so
  // true means the end notice is already written.
  return form.exec() == QDialog::Accepted;
}
}  // namespace

// The overload, chosen by the type of the case, decides which generation's form and item codes are
// used.
bool ShowManualEndEntry(dpn25::Type_Neschopenka_obj& c, const dpn25::Type_Dpn_obj& source,
                        const TEndFormEmployee& employee, QWidget* parent) {
  return ShowEndForm<TF_Rucne_UkonceniDpnInfo25>(c, source, employee, parent);
}

bool ShowManualEndEntry(dpn::Type_Neschopenka_obj& c, const dpn::Type_Dpn_obj& source,
                        const TEndFormEmployee& employee, QWidget* parent) {
  return ShowEndForm<TF_Rucne_UkonceniDpnInfo>(c, source, employee, parent);
}

}  // namespace pel::sickleave::forms
