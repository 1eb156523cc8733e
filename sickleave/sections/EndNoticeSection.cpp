/*
 * Lets the user fill in the report that closes a sick-leave case, or the shorter care details that
 * replace it for two other benefit kinds. The constructor creates and wires the controls; Load
 * keeps the benefit kind, and LoadItems shows the matching groups and fills them from the end
 * record. User edits pass through handlers that adjust the visible questions and announce the
 * change, while filling_ keeps loading silent. Store picks its branch by the kind Load kept, so
 * Load must come first, and it runs its checks before writing, so a refused notice leaves the
 * record as it was.
 */
#include "sickleave/sections/EndNoticeSection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

#include "platform/dialogs/dialog_host.h"
#include "sickleave/sections/SectionControls.h"

namespace pel::sickleave::sections {

namespace {

// Codes of the end notice (data-field file 105).
constexpr int kEndTo = 12319;
constexpr int kEmployerFiles = 12399;
constexpr int kIssueDate = 12401;
constexpr int kCorrective = 12402;
constexpr int kReturned = 12404;
constexpr int kNoReturnReason = 12405;
constexpr int kReturnDate = 12406;
constexpr int kScheduledHours = 12407;
constexpr int kWorkedHours = 12408;
constexpr int kWorkedLastDay = 12409;
constexpr int kPaperReason = 12412;
// First of twelve consecutive codes: period n, counted from 0, starts at 12413 + n, so the last
// start is 12424. A thirteenth period would put its start into 12425, the code of the first end
// date.
constexpr int kWorkedFrom1 = 12413;
// The twelve end dates run from 12425 to 12436, in the same order as the starts.
constexpr int kWorkedTo1 = 12425;
constexpr int kCareType = 12452;
constexpr int kFellIll = 12449;
constexpr int kQuarantine = 12450;
constexpr int kCannotCare = 12451;
// Two benefit kinds share these codes: kind 2 uses both, kind 6 uses just the second for its
// single end date. What a stored value means therefore depends on the kind of the case.
constexpr int kDetailFrom = 12722;
constexpr int kDetailTo = 12723;

constexpr const char* kInfo = "Info";

// A yes read back from a record: the item text of a check box ("A") or of
// a byte the record holds ("1").
bool IsYes(const std::string& t) { return t == "A" || t == "1"; }

}  // namespace

// Creates the controls of all the groups whatever the benefit kind, because the kind is not known
// until Load, which then hides what does not apply. The wiring stands at the end since it collects
// controls with findChildren, and a control created after those loops would never report its
// changes.
TEndNoticeSection::TEndNoticeSection(QWidget* parent, bool older) : QWidget(parent), older_(older) {
  auto* top = new QVBoxLayout(this);
  gb_HlaseniZamestnavatele =
      Group(this, "gb_HlaseniZamestnavatele",
            " Hlášení zaměstnavatele/OSVČ při ukončení dočasné pracovní neschopnosti ");
  top->addWidget(gb_HlaseniZamestnavatele);
  auto* g = new QGridLayout(gb_HlaseniZamestnavatele);
  QWidget* box = gb_HlaseniZamestnavatele;
  rb_HU_HlaseniZamestnavatele = Named<QRadioButton>(box, "rb_HU_HlaseniZamestnavatele", "Hlášení zaměstnavatele");
  rb_HU_HlaseniOSVC =
      Named<QRadioButton>(box, "rb_HU_HlaseniOSVC", "Hlášení osoby dobrovolně nemocensky pojištěné");
  // The two radio buttons share one parent, so Qt keeps them exclusive and one of them has to
  // start checked. This is just the state before the first load; ShowHuChoice sets it again from
  // the record.
  rb_HU_HlaseniZamestnavatele->setChecked(true);
  chb_HU_OpravnePodani = Named<QCheckBox>(box, "chb_HU_OpravnePodani", "Oprav. podání");
  de_HU_DatumVystaveni = DateEdit(box, "de_HU_DatumVystaveni", "Ukončení: datum vystavení");
  L_HU_NavratDoPrace = Named<QLabel>(box, "L_HU_NavratDoPrace", "Zaměstnanec začal vykonávat zaměstnání");
  L_HU_NavratOSVC = Named<QLabel>(box, "L_HU_NavratOSVC", "Opětovně jsem začal vykonávat pojištěnou činnost ");
  yn_HU_NavratDoPrace = Named<QCheckBox>(box, "yn_HU_NavratDoPrace", "ano");
  L_HU_Dne = Named<QLabel>(box, "L_HU_Dne", "dne");
  de_HU_DatumNavratDoPrace = DateEdit(box, "de_HU_DatumNavratDoPrace", "Ukončení: datum návratu do práce");
  L_HU_ZDuvodu = Named<QLabel>(box, "L_HU_ZDuvodu", "z důvodu");
  se_HU_DuvodNEnavratDoPrace = TextEdit(box, "se_HU_DuvodNEnavratDoPrace", 10);
  gb_HU_PoslDen = Group(box, "gb_HU_PoslDen", " Posl. den neschopnosti ");
  auto* last = new QGridLayout(gb_HU_PoslDen);
  yn_HU_PosledniDenPracoval = Named<QCheckBox>(gb_HU_PoslDen, "yn_HU_PosledniDenPracoval", "zaměstnanec\npracoval");
  L_HU_PocetOdpracHodinPoslDenPD =
      Named<QLabel>(gb_HU_PoslDen, "L_HU_PocetOdpracHodinPoslDenPD", "zaměstnanec\nodpracoval");
  ne_HU_PocetOdpracHodinPoslDenPD = HoursEdit(gb_HU_PoslDen, "ne_HU_PocetOdpracHodinPoslDenPD");
  L_HU_PracovniDobaPoslDenPD = Named<QLabel>(
      gb_HU_PoslDen, "L_HU_PracovniDobaPoslDenPD",
      "Pracovní doba, která\npřipadla na poslední\nden neschopnosti\npodle rozvrhu\nsměn, činila\n(hod)");
  ne_HU_PracovniDobaPoslDenPD = HoursEdit(gb_HU_PoslDen, "ne_HU_PracovniDobaPoslDenPD");
  last->addWidget(yn_HU_PosledniDenPracoval, 0, 0);
  last->addWidget(L_HU_PocetOdpracHodinPoslDenPD, 0, 1);
  last->addWidget(ne_HU_PocetOdpracHodinPoslDenPD, 0, 2);
  last->addWidget(L_HU_PracovniDobaPoslDenPD, 1, 1);
  last->addWidget(ne_HU_PracovniDobaPoslDenPD, 1, 2);
  se_HU_DuvodVystaveniPisemne = TextEdit(box, "se_HU_DuvodVystaveniPisemne", 10);
  int row = 0;
  g->addWidget(rb_HU_HlaseniZamestnavatele, row, 0);
  g->addWidget(rb_HU_HlaseniOSVC, row, 1);
  g->addWidget(chb_HU_OpravnePodani, row, 2);
  g->addWidget(new QLabel("Datum vystavení", box), ++row, 0);
  g->addWidget(de_HU_DatumVystaveni, row, 1);
  g->addWidget(L_HU_NavratDoPrace, ++row, 0);
  // This label shares its grid cell with the one above. SetHuReporterKind shows exactly one of the
  // two, so they do not overlap on screen once a sickness notice is loaded.
  g->addWidget(L_HU_NavratOSVC, row, 0);
  g->addWidget(yn_HU_NavratDoPrace, row, 1);
  g->addWidget(L_HU_Dne, row, 2);
  g->addWidget(de_HU_DatumNavratDoPrace, row, 3);
  g->addWidget(L_HU_ZDuvodu, ++row, 2);
  g->addWidget(se_HU_DuvodNEnavratDoPrace, row, 3);
  g->addWidget(gb_HU_PoslDen, ++row, 0, 1, 4);
  g->addWidget(new QLabel("Důvod vystavení písemně", box), ++row, 0);
  g->addWidget(se_HU_DuvodVystaveniPisemne, row, 1);
  auto* periods = Group(box, "gb_HU_VDobeDPNprace",
                        " Pokud zaměstnanec v době dočasné pracovní neschopnosti vykonával práci, uveďte ve kterých "
                        "dnech ");
  auto* pg = new QGridLayout(periods);
  // Lays the twelve periods out in two blocks of six rows, each block three columns wide. For n =
  // 7, the eighth period, the row is 7 % 6 = 1 and the label column is (7 / 6) * 3 = 3, with its
  // dates in columns 4 and 5.
  for (int n = 0; n < 12; ++n) {
    const std::string number = std::to_string(n + 1);
    pg->addWidget(new QLabel(QString::fromStdString(" " + number + ". Datum Od-Do "), periods), n % 6, (n / 6) * 3);
    // The "de_" prefix of the object name matters: the wiring loop below recognises date fields by
    // it and attaches the typed-date check to them.
    worked_from_[n] = DateEdit(periods, "de_HU_VDobeDPNprace_Od_" + number, "Ukončení: výkon práce od");
    worked_to_[n] = DateEdit(periods, "de_HU_VDobeDPNprace_Do_" + number, "Ukončení: výkon práce do");
    pg->addWidget(worked_from_[n], n % 6, (n / 6) * 3 + 1);
    pg->addWidget(worked_to_[n], n % 6, (n / 6) * 3 + 2);
  }
  g->addWidget(periods, ++row, 0, 1, 4);

  gb_HU_TlacitkaUkonceni = Group(this, "gb_HU_TlacitkaUkonceni", "");
  auto* buttons = new QHBoxLayout(gb_HU_TlacitkaUkonceni);
  b_Ukonceni_TiskFormulare = Named<QPushButton>(gb_HU_TlacitkaUkonceni, "b_Ukonceni_TiskFormulare", "Tisk formuláře");
  b_Ukonceni_ExportXML = Named<QPushButton>(gb_HU_TlacitkaUkonceni, "b_Ukonceni_ExportXML", "Export do XML");
  buttons->addWidget(b_Ukonceni_TiskFormulare);
  buttons->addWidget(b_Ukonceni_ExportXML);
  top->addWidget(gb_HU_TlacitkaUkonceni);

  gb_Ukonceni_OSE_Upresneni = Group(this, "gb_Ukonceni_OSE_Upresneni", " Upřesnění ošetřovné");
  auto* ose = new QGridLayout(gb_Ukonceni_OSE_Upresneni);
  cb_Ukonceni_OCRtypCoronaV = Named<QComboBox>(gb_Ukonceni_OSE_Upresneni, "cb_Ukonceni_OCRtypCoronaV", "");
  // The position of an entry is what LoadItems and Store translate to and from the record, so the
  // entries must keep this order.
  cb_Ukonceni_OCRtypCoronaV->addItems({"0...OČR: klasické", "1...OČR: prodloužené (kovid, povodně apod.)"});
  chb_Ukonceni_OSE_Onemocnela = Named<QCheckBox>(gb_Ukonceni_OSE_Upresneni, "chb_Ukonceni_OSE_Onemocnela", "Onemocněla");
  chb_Ukonceni_OSE_NarizenaKarantena =
      Named<QCheckBox>(gb_Ukonceni_OSE_Upresneni, "chb_Ukonceni_OSE_NarizenaKarantena", "Nařízená karanténa");
  chb_Ukonceni_OSE_NemuzePecovatODite =
      Named<QCheckBox>(gb_Ukonceni_OSE_Upresneni, "chb_Ukonceni_OSE_NemuzePecovatODite", "Nemůže pečovat o dítě");
  de_Ukonceni_OSE_DatumOd = DateEdit(gb_Ukonceni_OSE_Upresneni, "de_Ukonceni_OSE_DatumOd", "Ukončení: ošetřovné od");
  de_Ukonceni_OSE_DatumDo = DateEdit(gb_Ukonceni_OSE_Upresneni, "de_Ukonceni_OSE_DatumDo", "Ukončení: ošetřovné do");
  ose->addWidget(cb_Ukonceni_OCRtypCoronaV, 0, 0, 1, 3);
  ose->addWidget(chb_Ukonceni_OSE_Onemocnela, 1, 0);
  ose->addWidget(chb_Ukonceni_OSE_NarizenaKarantena, 1, 1);
  ose->addWidget(chb_Ukonceni_OSE_NemuzePecovatODite, 1, 2);
  ose->addWidget(de_Ukonceni_OSE_DatumOd, 2, 0);
  ose->addWidget(de_Ukonceni_OSE_DatumDo, 2, 1);
  top->addWidget(gb_Ukonceni_OSE_Upresneni);
  gb_Ukonceni_DLO_Upresneni = Group(this, "gb_Ukonceni_DLO_Upresneni", " Upřesnění dlouhodobé ošetřovné");
  auto* dlo = new QHBoxLayout(gb_Ukonceni_DLO_Upresneni);
  de_Ukonceni_DLO_DatumDo = DateEdit(gb_Ukonceni_DLO_Upresneni, "de_Ukonceni_DLO_DatumDo", "Ukončení: dlouhodobé ošetřovné do");
  dlo->addWidget(de_Ukonceni_DLO_DatumDo);
  top->addWidget(gb_Ukonceni_DLO_Upresneni);

  // The buttons and check boxes are wired to clicked, which Qt emits for the user's action but not
  // for setChecked. Code that sets an answer itself must therefore call the matching Apply or
  // Change method, as SetLastDay does.
  connect(rb_HU_HlaseniZamestnavatele, &QRadioButton::clicked, this, [this] { rb_HU_HlaseniZamestnavateleClick(); });
  connect(rb_HU_HlaseniOSVC, &QRadioButton::clicked, this, [this] { rb_HU_HlaseniOSVCClick(); });
  connect(chb_HU_OpravnePodani, &QCheckBox::clicked, this, [this] { ChangeSheetUkonceni(); });
  connect(yn_HU_NavratDoPrace, &QCheckBox::clicked, this, [this] { yn_HU_NavratDoPraceChange(); });
  connect(yn_HU_PosledniDenPracoval, &QCheckBox::clicked, this, [this] { yn_HU_PosledniDenPracovalChange(); });
  connect(b_Ukonceni_TiskFormulare, &QPushButton::clicked, this, [this] { b_Ukonceni_TiskFormulareClick(); });
  connect(b_Ukonceni_ExportXML, &QPushButton::clicked, this, [this] { b_Ukonceni_ExportXMLClick(); });
  // The search is recursive, so it reaches the fields inside the nested groups, the twenty-four
  // period dates included. textEdited fires for typing and not for setText, so filling the fields
  // from a record does not come through here.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    connect(e, &QLineEdit::textEdited, this, [this] { ChangeSheetUkonceni(); });
    if (e->objectName().startsWith("de_"))
      connect(e, &QLineEdit::editingFinished, this, [this, e] {
        // The date is checked when the user leaves the field or presses Enter. The answer is
        // dropped here, so a refused date does not stop anything at this point.
        if (hooks.check_date) (void)hooks.check_date(e);
      });
  }
  // Unlike textEdited, valueChanged also fires when the program sets a value. This is why
  // LoadItems needs filling_, and why zeroing non-zero hours in CheckLastDayWorkedAgainstReturn
  // reports a change.
  for (QDoubleSpinBox* e : findChildren<QDoubleSpinBox*>())
    connect(e, &QDoubleSpinBox::valueChanged, this, [this] { ChangeSheetUkonceni(); });
  // Restricted to the care group because the check boxes of the notice were connected one by one
  // above; a loop over the whole section would report their clicks twice.
  for (QCheckBox* e : gb_Ukonceni_OSE_Upresneni->findChildren<QCheckBox*>())
    connect(e, &QCheckBox::clicked, this, [this] { ChangeSheetUkonceni(); });
  connect(cb_Ukonceni_OCRtypCoronaV, &QComboBox::activated, this, [this] { ChangeSheetUkonceni(); });
}

// The one place that emits Changed. Values set while LoadItems runs are not edits, so they are
// swallowed here.
void TEndNoticeSection::ChangeSheetUkonceni() {
  if (!filling_) emit Changed();
}

// Finds the last day of the incapacity: the surrounding form's current value wins, since it may
// have been edited after loading. Without that hook the given record answers, and with a null
// record the value LoadItems remembered.
std::string TEndNoticeSection::CurrentEnd(const TItemRecord* end) const {
  if (hooks.current_end_date) return hooks.current_end_date();
  return end != nullptr ? end->Item(kEndTo) : own_end_;
}

// The kind and the employee link must be taken over before LoadItems, which chooses groups and
// items by kind_. The case object itself is not kept.
void TEndNoticeSection::Load(const dpn25::Type_Neschopenka_obj& c, const TItemRecord& end) {
  kind_ = c.BenefitKind();
  has_employee_ = c.EmployeeRecord() != nullptr;
  LoadItems(end);
}

void TEndNoticeSection::Load(const dpn::Type_Neschopenka_obj& c, const TItemRecord& end) {
  kind_ = c.BenefitKind();
  has_employee_ = c.EmployeeRecord() != nullptr;
  LoadItems(end);
}

// Shows the groups for the benefit kind and fills them from the record. An older section with a
// kind other than sickness still fills the notice controls although their group is hidden, because
// Store writes them back for that form whatever the kind.
void TEndNoticeSection::LoadItems(const TItemRecord& end) {
  // Stays set until the last line of the method, so that setting spin boxes and answers neither
  // emits Changed nor starts messages or the shift lookup.
  filling_ = true;
  own_end_ = end.Item(kEndTo);
  const bool sickness = kind_ == 0;
  gb_HlaseniZamestnavatele->setVisible(sickness);
  gb_HU_TlacitkaUkonceni->setVisible(sickness);
  // The older end notices keep no care details.
  gb_Ukonceni_OSE_Upresneni->setVisible(!older_ && kind_ == 2);
  gb_Ukonceni_DLO_Upresneni->setVisible(!older_ && kind_ == 6);
  // The older form is tested first, so with kind 2 or 6 it takes this branch and not the care
  // branches below.
  if (sickness || older_) {
    SetDateText(de_HU_DatumVystaveni, end.Item(kIssueDate));
    yn_HU_NavratDoPrace->setChecked(IsYes(end.Item(kReturned)));
    SetDateText(de_HU_DatumNavratDoPrace, end.Item(kReturnDate));
    se_HU_DuvodNEnavratDoPrace->setText(QString::fromStdString(end.Item(kNoReturnReason)));
    yn_HU_PosledniDenPracoval->setChecked(IsYes(end.Item(kWorkedLastDay)));
    ne_HU_PocetOdpracHodinPoslDenPD->setValue(NumberOf(end.Item(kWorkedHours)));
    ne_HU_PracovniDobaPoslDenPD->setValue(NumberOf(end.Item(kScheduledHours)));
    se_HU_DuvodVystaveniPisemne->setText(QString::fromStdString(end.Item(kPaperReason)));
    // Period n is read from the n-th code after each base, the same arithmetic StoreNotice uses
    // for writing.
    for (int n = 0; n < 12; ++n) {
      SetDateText(worked_from_[n], end.Item(kWorkedFrom1 + n));
      SetDateText(worked_to_[n], end.Item(kWorkedTo1 + n));
    }
    // Has to come after the answers above are set, because it derives visibility from them. If the
    // return answer is no, it also clears the return date and the last-day answer just loaded;
    // done earlier, those values would be filled in again afterwards.
    ShowHuChoice(end);
  } else if (kind_ == 2) {
    // A text other than "1", an empty one included, selects the first entry.
    cb_Ukonceni_OCRtypCoronaV->setCurrentIndex(end.Item(kCareType) == "1" ? 1 : 0);
    chb_Ukonceni_OSE_Onemocnela->setChecked(IsYes(end.Item(kFellIll)));
    chb_Ukonceni_OSE_NarizenaKarantena->setChecked(IsYes(end.Item(kQuarantine)));
    chb_Ukonceni_OSE_NemuzePecovatODite->setChecked(IsYes(end.Item(kCannotCare)));
    SetDateText(de_Ukonceni_OSE_DatumOd, end.Item(kDetailFrom));
    SetDateText(de_Ukonceni_OSE_DatumDo, end.Item(kDetailTo));
  } else if (kind_ == 6) {
    SetDateText(de_Ukonceni_DLO_DatumDo, end.Item(kDetailTo));
  }
  // Taken after ShowHuChoice, which may have unticked the last-day answer. This is the baseline
  // against which a later answer counts as changed and a new shift lookup is worth making.
  remembered_last_day_ = yn_HU_PosledniDenPracoval->isChecked();
  remembered_hours_ = ne_HU_PracovniDobaPoslDenPD->value();
  filling_ = false;
}

// Restores who files the notice. An item that is neither "A" nor "1", such as an empty one,
// selects the voluntarily insured person.
void TEndNoticeSection::ShowHuChoice(const TItemRecord& end) {
  const bool employer = IsYes(end.Item(kEmployerFiles));
  (employer ? rb_HU_HlaseniZamestnavatele : rb_HU_HlaseniOSVC)->setChecked(true);
  // The radio button must already be checked here, because ApplyLastDayWorked reads it and not the
  // argument.
  SetHuReporterKind(employer);
  chb_HU_OpravnePodani->setChecked(IsYes(end.Item(kCorrective)));
}

// Switches the questions between the two kinds of filer. The employer answers yes or no about the
// return and may then state the last day; the insured person gives just the date of return.
void TEndNoticeSection::SetHuReporterKind(bool employer) {
  L_HU_NavratDoPrace->setVisible(employer);
  L_HU_NavratOSVC->setVisible(!employer);
  yn_HU_NavratDoPrace->setVisible(employer);
  if (employer) {
    // Runs before ApplyLastDayWorked because a missing return unticks the last-day answer, on
    // which the visibility of the hours depends.
    ApplyReturnToWork();
    gb_HU_PoslDen->setVisible(true);
    ApplyLastDayWorked();
    return;
  }
  // These controls are hidden but not emptied, so the hours typed for an employer's notice are
  // still there after switching away.
  for (QWidget* w : std::initializer_list<QWidget*>{L_HU_PocetOdpracHodinPoslDenPD, ne_HU_PocetOdpracHodinPoslDenPD,
                                                    L_HU_PracovniDobaPoslDenPD, ne_HU_PracovniDobaPoslDenPD,
                                                    L_HU_ZDuvodu, se_HU_DuvodNEnavratDoPrace, gb_HU_PoslDen})
    w->setVisible(false);
  // The date is shown unconditionally here: the insured person has no yes/no box that could reveal
  // it.
  L_HU_Dne->setVisible(true);
  de_HU_DatumNavratDoPrace->setVisible(true);
}

void TEndNoticeSection::rb_HU_HlaseniZamestnavateleClick() {
  SetHuReporterKind(true);
  ChangeSheetUkonceni();
}

void TEndNoticeSection::rb_HU_HlaseniOSVCClick() {
  SetHuReporterKind(false);
  ChangeSheetUkonceni();
}

// Makes the rest of the form follow the return answer: a yes asks for the date and allows the
// last-day question, a no asks for the reason. A no also withdraws the answers that make sense
// just after a return.
void TEndNoticeSection::ApplyReturnToWork() {
  const bool returned = yn_HU_NavratDoPrace->isChecked();
  L_HU_Dne->setVisible(returned);
  de_HU_DatumNavratDoPrace->setVisible(returned);
  L_HU_ZDuvodu->setVisible(!returned);
  se_HU_DuvodNEnavratDoPrace->setVisible(!returned);
  if (returned) {
    yn_HU_PosledniDenPracoval->setEnabled(true);
    return;
  }
  // Cleared before SetLastDay, whose handler may run the shift lookup and would otherwise pass on
  // the withdrawn date.
  de_HU_DatumNavratDoPrace->clear();
  SetLastDay(false);
  yn_HU_PosledniDenPracoval->setEnabled(false);
  yn_HU_NavratDoPrace->setFocus();
}

// An answer set by the program runs its change handler like a click, except
// while the section is being filled.
void TEndNoticeSection::SetLastDay(bool worked) {
  yn_HU_PosledniDenPracoval->setChecked(worked);
  // While loading, just the visibility is updated. The full handler could show a message, set the
  // loaded hours to zero or replace them from the lookup.
  if (filling_)
    ApplyLastDayWorked();
  else
    yn_HU_PosledniDenPracovalChange();
}

void TEndNoticeSection::yn_HU_NavratDoPraceChange() {
  ApplyReturnToWork();
  ChangeSheetUkonceni();
}

// The four hour controls need both a yes and the employer as filer. Calling this again without a
// changed answer has no further effect, so it can follow any change of either one.
void TEndNoticeSection::ApplyLastDayWorked() {
  const bool worked = yn_HU_PosledniDenPracoval->isChecked() && rb_HU_HlaseniZamestnavatele->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{L_HU_PocetOdpracHodinPoslDenPD, ne_HU_PocetOdpracHodinPoslDenPD,
                                                    L_HU_PracovniDobaPoslDenPD, ne_HU_PracovniDobaPoslDenPD})
    w->setVisible(worked);
}

// Runs after the user's click and after SetLastDay outside loading. The lookup follows only when
// the dates agree with the answer and the answer differs from the remembered one; if the check
// turned the answer back, it returns false and nothing is looked up.
void TEndNoticeSection::yn_HU_PosledniDenPracovalChange() {
  ApplyLastDayWorked();
  ChangeSheetUkonceni();
  if (CheckLastDayWorkedAgainstReturn() && yn_HU_PosledniDenPracoval->isChecked() != remembered_last_day_)
    (void)PripNaplnDelkuSmenyProNaposledPracNeboZacalPrac(0, true);
}

// Applies to an employer's notice with a return; anything else passes. Missing dates are refused
// before the comparison, so DateKey never gets an empty one here. Returning on the last day itself
// is accepted, while one day earlier is refused.
bool TEndNoticeSection::CheckReturnToWorkDate() {
  if (!rb_HU_HlaseniZamestnavatele->isChecked() || !yn_HU_NavratDoPrace->isChecked()) return true;
  const std::string end = CurrentEnd(nullptr);
  const std::string back = DateText(de_HU_DatumNavratDoPrace);
  const char* refusal = nullptr;
  if (IsEmptyDateText(end))
    refusal = "Chybí vyplnit datum \"Neschopen Do\" na záložce \"Aktuální\"";
  else if (IsEmptyDateText(back))
    refusal = "Není vyplněno datum \"Návratu do práce\"";
  else if (DateKey(back) < DateKey(end))
    refusal = "Datum \"Návratu do práce\" nemůže být nižší nežli \"Neschopen Do\"";
  if (refusal == nullptr) return true;
  platform::show_message("Chyba", refusal, 'E');
  return false;
}

// Keeps the last-day answer and the dates in step: "worked" requires the return date to equal the
// end of the incapacity. It does more than check, since it may flip the answer or zero the hours.
// After a refusal the answer already fits the dates, so a second attempt passes this check unless
// something else was changed.
bool TEndNoticeSection::CheckLastDayWorkedAgainstReturn() {
  if (!rb_HU_HlaseniZamestnavatele->isChecked()) return true;
  const std::string back = DateText(de_HU_DatumNavratDoPrace);
  // An empty return date never counts as equal, even when the end date is empty too.
  const bool same = !IsEmptyDateText(back) && DateKey(back) == DateKey(CurrentEnd(nullptr));
  if (yn_HU_PosledniDenPracoval->isChecked()) {
    if (same) return true;
    platform::show_message("Chyba",
                           "Je zakliknuto, že zaměstnanec poslední den nemoci již pracoval, ale datum \"Návratu do "
                           "práce\" není stejné jako \"Neschopen Do\"",
                           'E');
    // setChecked does not run the click handler, so the visibility is refreshed by hand on the
    // next line. The full handler would call this check again.
    yn_HU_PosledniDenPracoval->setChecked(false);
    ApplyLastDayWorked();
    return false;
  }
  // Without work on the last day both hours are zero, so values typed before the answer changed do
  // not reach the record. Store calls this check before CheckWholeHours, which then sees zeros and
  // not a hidden fraction.
  ne_HU_PocetOdpracHodinPoslDenPD->setValue(0);
  ne_HU_PracovniDobaPoslDenPD->setValue(0);
  // Without a return the answer is forced to no and there is nothing to
  // compare.
  if (!same || !yn_HU_NavratDoPrace->isChecked()) return true;
  platform::show_message("Chyba",
                         "Je zakliknuto, že zaměstnanec poslední den nemoci nepracoval, ale datum \"Návratu do "
                         "práce\" je stejné jako \"Neschopen Do\"",
                         'E');
  // The hours were set to zero just above, so they reappear empty of their former values and have
  // to be entered again.
  yn_HU_PosledniDenPracoval->setChecked(true);
  ApplyLastDayWorked();
  return false;
}

// Asks the shift_length hook for the planned hours of the last day. Without force it does nothing
// while the answer equals the remembered one; yn_HU_PosledniDenPracovalChange makes that
// comparison itself and then forces the call.
int TEndNoticeSection::PripNaplnDelkuSmenyProNaposledPracNeboZacalPrac(int mode, bool force) {
  // The older form looks the working time up whether or not an employee
  // is linked; the lookup then finds nothing itself.
  if ((!older_ && !has_employee_) || mode != 0) return 0;
  const bool answer = yn_HU_PosledniDenPracoval->isChecked();
  if (!force && answer == remembered_last_day_) return 0;
  int result = 0;
  if (hooks.shift_length) {
    double hours = 0;
    // Code 0 fills the field; other codes leave its value alone. For example, code 5 gives the
    // result 0, code 50 gives 1 and code 101 gives 2.
    const int code = hooks.shift_length(0, CurrentEnd(nullptr), DateText(de_HU_DatumNavratDoPrace), hours);
    if (code == 0)
      ne_HU_PracovniDobaPoslDenPD->setValue(hours);
    else if (code >= 11 && code <= 99)
      result = 1;
    else if (code >= 101)
      result = 2;
  }
  // Remembered even when the lookup found nothing or no hook is set, so an unforced call does not
  // repeat it until the answer changes again.
  remembered_last_day_ = answer;
  remembered_hours_ = ne_HU_PracovniDobaPoslDenPD->value();
  return result;
}

// Common gate of printing and export. The first reason that applies is the one shown: wrong
// benefit kind, then a missing issue date, then unsaved changes. Without an unsaved hook the data
// count as saved.
bool TEndNoticeSection::ActionAllowed(const char* kind_message) {
  const char* refusal = nullptr;
  if (kind_ != 0)
    refusal = kind_message;
  else if (DateText(de_HU_DatumVystaveni).empty() || IsEmptyDateText(DateText(de_HU_DatumVystaveni)))
    refusal = "Je nutné mít vyplněno Datum vystavení";
  else if (hooks.unsaved && hooks.unsaved())
    refusal = "Je nutné údaje uložit";
  if (refusal == nullptr) return true;
  platform::show_message(kInfo, refusal, 'I');
  return false;
}

void TEndNoticeSection::b_Ukonceni_TiskFormulareClick() {
  if (!ActionAllowed("Formulář Hlášení zaměstnavatele o ukončení Neschopnosti je k dispozici pouze pro Nemocenskou"))
    return;
  if (hooks.print) hooks.print();
}

void TEndNoticeSection::b_Ukonceni_ExportXMLClick() {
  if (!ActionAllowed(
          "Export do XML pro Hlášení zaměstnavatele o ukončení Neschopnosti je k dispozici pouze pro Nemocenskou"))
    return;
  if (hooks.export_xml) hooks.export_xml();
}

// Writes the controls into the record by form and benefit kind. Checks come before the first
// SetItem in each branch that has them, so false means the record was not touched, although the
// controls may have been corrected.
bool TEndNoticeSection::Store(TItemRecord& end) {
  if (older_) {
    // The older notice is stored for every benefit kind; its dates are
    // checked for a sickness only.
    if (kind_ == 0 && (!CheckReturnToWorkDate() || !CheckLastDayWorkedAgainstReturn())) return false;
    if (!CheckWholeHours()) return false;
    StoreNotice(end);
    return true;
  }
  // The care details are written as entered, without a check against other dates.
  if (kind_ == 2) {
    end.SetItem(kCareType, cb_Ukonceni_OCRtypCoronaV->currentIndex() == 1 ? "1" : "0");
    end.SetItem(kFellIll, chb_Ukonceni_OSE_Onemocnela->isChecked() ? "A" : "N");
    end.SetItem(kQuarantine, chb_Ukonceni_OSE_NarizenaKarantena->isChecked() ? "A" : "N");
    end.SetItem(kCannotCare, chb_Ukonceni_OSE_NemuzePecovatODite->isChecked() ? "A" : "N");
    end.SetItem(kDetailFrom, StoredDate(de_Ukonceni_OSE_DatumOd));
    end.SetItem(kDetailTo, StoredDate(de_Ukonceni_OSE_DatumDo));
    return true;
  }
  if (kind_ == 6) {
    end.SetItem(kDetailTo, StoredDate(de_Ukonceni_DLO_DatumDo));
    return true;
  }
  // The remaining kinds have nothing to keep in this section, which counts as success.
  if (kind_ != 0) return true;
  // Evaluation stops at the first failure, so the user gets one message at a time.
  if (!CheckReturnToWorkDate() || !CheckLastDayWorkedAgainstReturn() || !CheckWholeHours()) return false;
  StoreNotice(end);
  return true;
}

// The end notice keeps the two hours of the last day as whole hours; a
// fraction typed or looked up is refused by name rather than lost.
bool TEndNoticeSection::CheckWholeHours() {
  // Pairs each field with the wording used for it in the message, so the user can tell which of
  // the two was refused.
  const struct {
    QDoubleSpinBox* edit;
    const char* name;
  } hours[] = {
      {ne_HU_PocetOdpracHodinPoslDenPD, "zaměstnanec odpracoval"},
      {ne_HU_PracovniDobaPoslDenPD, "Pracovní doba, která připadla na poslední den neschopnosti podle rozvrhu směn"},
  };
  for (const auto& h : hours) {
    const double v = h.edit->value();
    // The margin absorbs the rounding of floating-point values: 8 differs from its nearest whole
    // number by 0 and passes, 7.5 differs by 0.5 and is refused.
    if (std::fabs(v - std::round(v)) < 0.05) continue;
    platform::show_message("Chyba",
                           std::string("Údaj \"") + h.name + "\" (" + HoursText(h.edit) +
                               " hod) musí být zadán v celých hodinách",
                           'E');
    h.edit->setFocus();
    return false;
  }
  return true;
}

// Copies the notice into the record without checking anything, so Store must have run its checks
// first. Controls that are hidden at the moment are written as well.
void TEndNoticeSection::StoreNotice(TItemRecord& end) {
  const bool employer = rb_HU_HlaseniZamestnavatele->isChecked();
  end.SetItem(kEmployerFiles, employer ? "A" : "N");
  end.SetItem(kCorrective, chb_HU_OpravnePodani->isChecked() ? "A" : "N");
  end.SetItem(kIssueDate, StoredDate(de_HU_DatumVystaveni));
  // This answer is kept as "1" or "0" while the filer above is kept as "A" or "N"; IsYes accepts
  // both forms when they are read back.
  end.SetItem(kReturned, yn_HU_NavratDoPrace->isChecked() ? "1" : "0");
  end.SetItem(kReturnDate, StoredDate(de_HU_DatumNavratDoPrace));
  end.SetItem(kNoReturnReason, se_HU_DuvodNEnavratDoPrace->text().toStdString());
  end.SetItem(kWorkedLastDay, yn_HU_PosledniDenPracoval->isChecked() ? "1" : "0");
  end.SetItem(kWorkedHours, HoursText(ne_HU_PocetOdpracHodinPoslDenPD));
  end.SetItem(kScheduledHours, HoursText(ne_HU_PracovniDobaPoslDenPD));
  end.SetItem(kPaperReason, se_HU_DuvodVystaveniPisemne->text().toStdString());
  for (int n = 0; n < 12; ++n) {
    end.SetItem(kWorkedFrom1 + n, StoredDate(worked_from_[n]));
    end.SetItem(kWorkedTo1 + n, StoredDate(worked_to_[n]));
  }
}

}  // namespace pel::sickleave::sections
