/*
 * Shows one notice record of a case as a frame of grouped edits and writes the accepted edits back
 * to it. The constructor builds the groups, Fill loads the record into them, and ShowObec picks
 * the groups and locks that fit the benefit kind, the frame mode and the read-only state. Leaving
 * a date or patient edit runs its checks and tells the owner through the On... callbacks. The
 * modified flag links both halves: edits set it, and StoreObec does nothing without it. StoreObec
 * repeats the date checks and takes over either all its items or none.
 */
#include "sickleave/forms/Fr_ObecDpn25.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "sickleave/forms/ControlLook.h"
#include "sickleave/forms/DateEntryCheck.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/screens/engine/CaseDates.h"

namespace pel::sickleave::forms {

namespace {

// The previous case's ID when the link was ticked but no case was found.
constexpr const char* kUnknownPrevious = "neznámé";

// The item as text for an edit. An item that cannot be read and the zero date both come out blank,
// so callers cannot tell them apart.
std::string ShownItem(const dpn25::Type_Dpn_obj& n, int code) {
  std::string text;
  double value = 0;
  if (!dpn25::NoticeItemByCode(n, code, text, value)) return {};
  return text == "00.00.0000" ? std::string() : text;
}

// Each group made here gets a QFormLayout at once, because AddEdit and the constructor cast the
// group's layout to that type without a check.
QGroupBox* Group(const char* name, const char* caption, QWidget* parent) {
  auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
  g->setObjectName(name);
  new QFormLayout(g);
  return g;
}

void SetBold(QWidget* w) {
  QFont f = w->font();
  f.setBold(true);
  w->setFont(f);
}

}  // namespace

// Makes an edit for one notice item and ties it to the item's code in bound_, which Fill reads and
// StoreObec searches. The optional list collects edits that are locked and stored together. The
// group must have a QFormLayout. The label doubles as tooltip, and IsValidDateObec later passes
// that tooltip on as the field's name. Only typing emits textEdited, so the setText calls in Fill
// do not mark the frame as modified.
QLineEdit* TFr_ObecDpn25::AddEdit(const char* name, const char* label, int code, QWidget* group,
                                  std::vector<QLineEdit*>* list) {
  auto* e = new QLineEdit(group);
  e->setObjectName(name);
  e->setToolTip(QString::fromUtf8(label));
  static_cast<QFormLayout*>(group->layout())->addRow(QString::fromUtf8(label), e);
  bound_.emplace_back(e, code);
  if (list != nullptr) list->push_back(e);
  connect(e, &QLineEdit::textEdited, this, [this] { FrameObecChange(); });
  return e;
}

// Builds all groups whatever the benefit kind, since ShowObec decides later which ones are seen.
// The order at the end matters: first the fixed locks and connections, then Fill, then the
// unlocking of the incapacity dates, then ShowObec, and last the reset of the modified flag.
TFr_ObecDpn25::TFr_ObecDpn25(dpn25::Type_Dpn_obj& record, const dpn25::Type_Neschopenka_obj& c, int mode,
                             bool read_only, bool editable_incapacity, QWidget* parent)
    : QWidget(parent),
      record_(record),
      case_(c),
      mode_(mode),
      read_only_(read_only),
      editable_incapacity_(editable_incapacity),
      today_(core::TodayDate()) {
  setObjectName(mode == kFrameChange ? "Fr_ObecDpn25_Zmena" : "Fr_ObecDpn25");
  const std::string id = record_.GetNotificationId();
  // A kind 0 notice with the id 1, 2 or 3 counts as entered by hand. ShowObec then keeps its
  // hospitalisation edits open even when the frame is read-only.
  entered_by_hand_ = record_.GetKind() == 0 && (id == "1" || id == "2" || id == "3");

  auto* top = new QGridLayout(this);
  auto* person = Group("gb_Obec_Osoba", " Pacient / Pojištěnec / Dítě / Ošetřovaná osoba ", this);
  L_Obec_Osoba = new QLabel(person);
  L_Obec_Osoba->setObjectName("L_Obec_Osoba");
  static_cast<QFormLayout*>(person->layout())->addRow(L_Obec_Osoba);
  de_Obec_DatumNeschopenOd = AddEdit("de_Obec_DatumNeschopenOd", "Neschopen od", 12316, person, nullptr);
  de_Obec_DatumNeschopenDo = AddEdit("de_Obec_DatumNeschopenDo", "Neschopen do", 12319, person, nullptr);
  SetBold(de_Obec_DatumNeschopenOd);
  SetBold(de_Obec_DatumNeschopenDo);
  QLineEdit* ids[] = {AddEdit("se_Obec_IDdpn", "id (identifikace Dpn v e-odpovědi)", 12304, person, nullptr),
                      AddEdit("se_Obec_IDpripadu", "ID případu", 12305, person, nullptr),
                      AddEdit("de_Obec_NotifStazena", "Notifikace stažena", 12330, person, nullptr)};
  se_Obec_Prijmeni = AddEdit("se_Obec_Prijmeni", "Příjmení", 12340, person, &patient_);
  se_Obec_Jmeno = AddEdit("se_Obec_Jmeno", "Jméno", 12339, person, &patient_);
  se_Obec_RodneCislo = AddEdit("se_Obec_RodneCislo", "Rodné číslo", 12342, person, &patient_);
  de_Obec_DatumNarozeni = AddEdit("de_Obec_DatumNarozeni", "Datum narození", 12341, person, &patient_);
  top->addWidget(person, 0, 0);

  auto* issued = Group("gb_Obec_Vystavil", " Vystavil ", this);
  const std::pair<const char*, const char*> doctor[] = {
      {"se_Obec_LekNazevPZS", "Název PZS"}, {"se_Obec_LekJmenoLekare", "Lékař"}, {"se_Obec_LekUlice", "Ulice"},
      {"se_Obec_LekCisloPopisne", "Číslo popisné"}, {"se_Obec_LekCisloOrientacni", "Číslo orientační"},
      {"se_Obec_LekNazevObce", "Obec"}, {"se_Obec_LekPSC", "PSČ"}, {"se_Obec_LekKodStatu", "Stát"},
      {"se_Obec_LekTelefon", "Telefon"}, {"se_Obec_LekEmail", "Email"}};
  // The ten edits take consecutive codes in the order of the array, from 12320 for the first to
  // 12329 for the e-mail. Moving or inserting an entry would tie the edits after it to other
  // items.
  int code = 12320;
  for (const auto& [name, label] : doctor) AddEdit(name, label, code++, issued, &doctor_);
  top->addWidget(issued, 0, 1);

  auto* employment = Group("gb_Obec_Zamestnani", " Zaměstnání  ", this);
  AddEdit("se_Obec_DruhCinnosti", "Druh činnosti", 12314, employment, &employment_);
  AddEdit("se_Obec_IC", "IČ org.", 12315, employment, &employment_);
  {
    // The employee's telephone and e-mail share one line.
    QLineEdit* phone = AddEdit("se_Obec_ZamestnanecTelefon", "Zaměstnanec kontakty", 12618, employment, &employment_);
    QLineEdit* mail = AddEdit("se_Obec_ZamestnanecEmail", "Zaměstnanec kontakty", 12619, employment, &employment_);
    auto* form = static_cast<QFormLayout*>(employment->layout());
    auto* line = new QWidget(employment);
    auto* both = new QHBoxLayout(line);
    both->setContentsMargins(0, 0, 0, 0);
    // AddEdit has already given each edit its own row, so both rows are taken out again and the
    // edits moved into one line. They stay in bound_ and employment_ and keep their connections.
    for (QLineEdit* e : {phone, mail}) {
      const QFormLayout::TakeRowResult taken = form->takeRow(e);
      // takeRow hands over the label and the layout items without deleting them. The label widget
      // must go before its item, which is the way to reach it; deleting fieldItem removes only the
      // wrapper and leaves the edit alive.
      if (taken.labelItem != nullptr) delete taken.labelItem->widget();
      delete taken.labelItem;
      delete taken.fieldItem;
      both->addWidget(e);
    }
    form->addRow(QString::fromUtf8("Zaměstnanec kontakty"), line);
  }
  top->addWidget(employment, 1, 0);

  auto* notes = Group("gb_Obec_Poznamky", " Poznámky ČSSZ ", this);
  mem_Obec_PoznDpn = new QPlainTextEdit(notes);
  mem_Obec_PoznDpn->setObjectName("mem_Obec_PoznDpn");
  static_cast<QFormLayout*>(notes->layout())->addRow(mem_Obec_PoznDpn);
  top->addWidget(notes, 1, 1);

  auto* other = Group("gb_Obec_Ostatni", " Ostatní ", this);
  L_Obec_ZpusobVytvoreni = new QLabel(other);
  L_Obec_ZpusobVytvoreni->setObjectName("L_Obec_ZpusobVytvoreni");
  static_cast<QFormLayout*>(other->layout())->addRow(QString::fromUtf8("Způsob vytv."), L_Obec_ZpusobVytvoreni);
  de_Obec_DatumRucZad = AddEdit("de_Obec_DatumRucZad", "Ruční zadání", 12332, other, nullptr);
  de_Obec_DatumUpdate = AddEdit("de_Obec_DatumUpdate", "Aktualizace údajů", 12333, other, nullptr);
  L_TypZmeny1 = new QLabel(other);
  L_TypZmeny1->setObjectName("L_TypZmeny1");
  static_cast<QFormLayout*>(other->layout())->addRow(QString::fromUtf8("Typ změny"), L_TypZmeny1);
  top->addWidget(other, 2, 0);

  gb_Obec_PosledniDen = Group("gb_Obec_PosledniDen", " Poslední den v zaměstnání ", this);
  de_Obec_NaposledPracoval = AddEdit("de_Obec_NaposledPracoval", "Datum kdy zaměstnanec naposled pracoval", 12335,
                                     gb_Obec_PosledniDen, &last_day_);
  ne_Obec_NaposledOdpracovalHod =
      AddEdit("ne_Obec_NaposledOdpracovalHod", "a odpracoval(-a) hod", 12337, gb_Obec_PosledniDen, &last_day_);
  ne_Obec_DelkaSmenyPosl =
      AddEdit("ne_Obec_DelkaSmenyPosl", "délka směny byla hod", 12336, gb_Obec_PosledniDen, &last_day_);
  top->addWidget(gb_Obec_PosledniDen, 2, 1);

  // The sickness groups.
  gb_Obec_Upresneni = Group("gb_Obec_Upresneni", " Upřesnění neschopnosti ", this);
  cb_Obec_KodDruhuNemoci = new QComboBox(gb_Obec_Upresneni);
  cb_Obec_KodDruhuNemoci->setObjectName("cb_Obec_KodDruhuNemoci");
  cb_Obec_KodDruhuNemoci->addItems({QString::fromUtf8("0...Nemoc"), QString::fromUtf8("1...Úraz")});
  static_cast<QFormLayout*>(gb_Obec_Upresneni->layout())->addRow(QString::fromUtf8("Druh"), cb_Obec_KodDruhuNemoci);
  const std::pair<const char*, const char*> injuries[] = {
      {"chb_Obec_PracovniUraz", "Pracovní úraz"},
      {"chb_Obec_UrazJinaOsoba", "Úraz zaviněný jinou osobou"},
      {"chb_Obec_AlkoholOmamneLatky", "Úraz: alkohol, omamné látky"}};
  // The order of the boxes is also the order of their items: Fill and StoreObec use 12357 + i, so
  // the three boxes stand for 12357, 12358 and 12359.
  for (std::size_t i = 0; i < injury.size(); ++i) {
    injury[i] = new QCheckBox(QString::fromUtf8(injuries[i].second), gb_Obec_Upresneni);
    injury[i]->setObjectName(injuries[i].first);
    static_cast<QFormLayout*>(gb_Obec_Upresneni->layout())->addRow(injury[i]);
  }
  top->addWidget(gb_Obec_Upresneni, 3, 0);

  const char* address_labels[] = {"Ulice", "Číslo popisné", "Číslo orientační", "Obec", "Dodatek", "PSČ", "Stát",
                                  "Platí od", "Platí do"};
  // One row of codes per address, in the order of address_labels and address_names. The three
  // arrays have to be changed together, and the last two columns must stay the dates because the
  // name prefix depends on their position.
  const int address_codes[2][9] = {{12343, 12344, 12345, 12346, 12347, 12348, 12349, 12374, 12375},
                                   {12376, 12377, 12378, 12379, 12380, 12381, 12382, 12397, 12398}};
  const char* address_names[] = {"Ulice", "CisloPopisne", "CisloOrientacni", "NazevObce", "AdresaDodatek",
                                 "PSC", "KodStatu", "DatumAdresaOd", "DatumAdresaDo"};
  gb_Obec_Adresa = Group("gb_Obec_Adresa", " Adresa místa pobytu ", this);
  gb_Obec_Adresa2 = Group("gb_Obec_Adresa2", " Adresa místa pobytu 2 ", this);
  for (int a = 0; a < 2; ++a) {
    for (int i = 0; i < 9; ++i) {
      // The last two columns are dates and get the prefix de_, and the second address gets the
      // suffix 2. For a = 1 and i = 7 this gives de_Obec_DatumAdresaOd2 with the code 12397.
      const std::string name = std::string(i >= 7 ? "de_Obec_" : "se_Obec_") + address_names[i] + (a == 1 ? "2" : "");
      AddEdit(name.c_str(), address_labels[i], address_codes[a][i], a == 0 ? gb_Obec_Adresa : gb_Obec_Adresa2,
              &addresses_);
    }
  }
  top->addWidget(gb_Obec_Adresa, 3, 1);
  top->addWidget(gb_Obec_Adresa2, 4, 1);
  gb_Obec_Vychazky = Group("gb_Obec_Vychazky", " Vycházky 1-2 ", this);
  AddEdit("de_Obec_DatumVychazkyOd", "Vycházky od", 12360, gb_Obec_Vychazky, &outings_);
  AddEdit("de_Obec_DatumVychazkyDo", "Vycházky do", 12361, gb_Obec_Vychazky, &outings_);
  AddEdit("de_Obec_DatumVychazky2Od", "Vycházky 2 od", 12383, gb_Obec_Vychazky, &outings_);
  AddEdit("de_Obec_DatumVychazky2Do", "Vycházky 2 do", 12384, gb_Obec_Vychazky, &outings_);
  top->addWidget(gb_Obec_Vychazky, 4, 0);

  gb_Obec_Navaznost = Group("gb_Obec_Navaznost", " Návaznost ", this);
  chb_Obec_JeNavazujiciDpn = new QCheckBox(QString::fromUtf8("Dpn navazuje na předchozí"), gb_Obec_Navaznost);
  chb_Obec_JeNavazujiciDpn->setObjectName("chb_Obec_JeNavazujiciDpn");
  static_cast<QFormLayout*>(gb_Obec_Navaznost->layout())->addRow(chb_Obec_JeNavazujiciDpn);
  navaznost_details_ = new QWidget(gb_Obec_Navaznost);
  navaznost_details_->setObjectName("P_Obec_Navaznost");
  auto* details = new QFormLayout(navaznost_details_);
  details->setContentsMargins(0, 0, 0, 0);
  L_Obec_InternIDpredDpn_Hodnota = new QLabel(navaznost_details_);
  L_Obec_InternIDpredDpn_Hodnota->setObjectName("L_Obec_InternIDpredDpn_Hodnota");
  details->addRow(QString::fromUtf8("Předchozí\nDpn  -   ID"), L_Obec_InternIDpredDpn_Hodnota);
  auto* days = new QWidget(navaznost_details_);
  auto* days_line = new QHBoxLayout(days);
  days_line->setContentsMargins(0, 0, 0, 0);
  ne_Obec_PocDnuPredchDpn = new QLineEdit(days);
  ne_Obec_PocDnuPredchDpn->setObjectName("ne_Obec_PocDnuPredchDpn");
  days_line->addWidget(ne_Obec_PocDnuPredchDpn);
  days_line->addWidget(new QLabel(QString::fromUtf8("dnů"), days));
  details->addRow(QString::fromUtf8("Předchozí\nDpn trvala"), days);
  static_cast<QFormLayout*>(gb_Obec_Navaznost->layout())->addRow(navaznost_details_);
  top->addWidget(gb_Obec_Navaznost, 6, 0);
  connect(chb_Obec_JeNavazujiciDpn, &QCheckBox::clicked, this, [this] { chb_Obec_JeNavazujiciDpnClick(); });
  connect(ne_Obec_PocDnuPredchDpn, &QLineEdit::textEdited, this, [this] { FrameObecChange(); });

  gb_Obec_AtributyZmeny = Group("gb_Obec_AtributyZmeny", " Atributy změny ", this);
  const std::pair<const char*, const char*> attributes[] = {
      {"chb_ObecZmena_NeschopenOd", "Neschopen od"},       {"chb_ObecZmena_NeschopenDo", "Neschopen do"},
      {"chb_ObecZmena_AdresaMistaPobytu", "Adresa místa pobytu"}, {"chb_ObecZmena_Vychazky", "Vycházky"},
      {"chb_ObecZmena_Lekar", "Lékař"},                    {"chb_ObecZmena_UpresneniNeschopnosti", "Upřesnění neschopnosti"}};
  for (std::size_t i = 0; i < changed_attributes.size(); ++i) {
    auto* box = new QCheckBox(QString::fromUtf8(attributes[i].second), gb_Obec_AtributyZmeny);
    box->setObjectName(attributes[i].first);
    static_cast<QFormLayout*>(gb_Obec_AtributyZmeny->layout())->addRow(box);
    changed_attributes[i] = box;
    // The boxes only show which attributes the change names.
    connect(box, &QCheckBox::clicked, this, [this, i, box] {
      // A click has already flipped the box when this runs, so the bit loaded by Fill is put back,
      // with the box's signals blocked meanwhile.
      const QSignalBlocker block(box);
      box->setChecked(attribute_bits_[i]);
    });
  }
  top->addWidget(gb_Obec_AtributyZmeny, 5, 0);

  gb_Obec_Hospitalizace = new QGroupBox(QString::fromUtf8(" Hospitalizace "), this);
  gb_Obec_Hospitalizace->setObjectName("gb_Obec_Hospitalizace");
  // This group holds other groups instead of rows, so it gets a vertical layout and must not be
  // passed to AddEdit itself.
  auto* hl = new QVBoxLayout(gb_Obec_Hospitalizace);
  for (int i = 1; i <= 5; ++i) {
    auto* entry = Group(QString("gb_Obec_OST_Hospitalizace_%1").arg(i).toLatin1().constData(),
                        QString(" %1. ").arg(i).toLatin1().constData(), gb_Obec_Hospitalizace);
    const std::string from = "de_Obec_OST_Hospitalizace_" + std::to_string(i) + "od";
    const std::string to = "de_Obec_OST_Hospitalizace_" + std::to_string(i) + "do";
    // The starts use 12437 to 12441 and the ends 12442 to 12446, so the third hospitalisation is
    // the pair 12439 and 12444.
    AddEdit(from.c_str(), "Od", 12436 + i, entry, &hospitalisations_);
    AddEdit(to.c_str(), "Do", 12441 + i, entry, &hospitalisations_);
    hl->addWidget(entry);
    hospitalisation_entries[static_cast<std::size_t>(i - 1)] = entry;
  }
  top->addWidget(gb_Obec_Hospitalizace, 5, 1);

  // The form's own read-only edits.
  for (QLineEdit* e : ids) SetControlReadOnly(e, true);
  SetControlReadOnly(de_Obec_DatumNeschopenOd, true);
  SetControlReadOnly(de_Obec_DatumNeschopenDo, true);
  de_Obec_DatumRucZad->setEnabled(false);
  de_Obec_DatumUpdate->setEnabled(false);
  L_TypZmeny1->setVisible(false);

  connect(de_Obec_DatumNeschopenOd, &QLineEdit::editingFinished, this, [this] { de_Obec_DatumNeschopenOdExit(); });
  connect(de_Obec_DatumNeschopenDo, &QLineEdit::editingFinished, this, [this] { de_Obec_DatumNeschopenDoExit(); });
  for (QLineEdit* e : patient_)
    connect(e, &QLineEdit::editingFinished, this, [this, e] { PatientFieldExit(e); });
  connect(de_Obec_NaposledPracoval, &QLineEdit::editingFinished, this, [this] { de_Obec_NaposledPracovalExit(); });
  connect(ne_Obec_NaposledOdpracovalHod, &QLineEdit::editingFinished, this, [this] {
    // isModified is true only after typing since the last setText, so passing through the edit
    // without a change calls nothing.
    if (ne_Obec_NaposledOdpracovalHod->isModified()) {
      if (OnNaposledOdpracovalHodExit) OnNaposledOdpracovalHodExit();
      if (!modified_) FrameObecSaveChange();
    }
  });
  connect(ne_Obec_DelkaSmenyPosl, &QLineEdit::editingFinished, this, [this] {
    if (ne_Obec_DelkaSmenyPosl->isModified()) {
      if (OnDelkaSmenyPoslExit) OnDelkaSmenyPoslExit();
      if (!modified_) FrameObecSaveChange();
    }
  });
  // activated and clicked come from the user only; filling the combo box and the check boxes from
  // the record therefore does not count as a change.
  connect(cb_Obec_KodDruhuNemoci, &QComboBox::activated, this, [this] { FrameObecChange(); });
  for (QCheckBox* box : injury) connect(box, &QCheckBox::clicked, this, [this] { FrameObecChange(); });

  Fill();
  // For benefit kinds other than 0 a change notice names its type of change here. For kind 0 the
  // boxes of changed attributes tell what it changes instead.
  if (mode_ == kFrameChange && record_.GetBenefitKind() != 0) {
    L_TypZmeny1->setVisible(true);
    L_TypZmeny1->setText(QString::fromStdString(NoticeKindName(record_.GetKind(), record_.Fields().u8(dpn25::REPLACED_KIND))));
  }
  // The incapacity dates were locked above and are opened here only for records made by hand, and
  // only if the caller did not ask for read-only.
  if (!read_only_ && IsHandMadeCreationWay(record_.GetOrigin())) {
    SetControlReadOnly(de_Obec_DatumNeschopenOd, false);
    SetControlReadOnly(de_Obec_DatumNeschopenDo, false);
  }
  // The frame starts locked whatever the caller passed: this call sets read_only_ to true, so the
  // constructor's argument works only through the test above. With true, ShowObec leaves the two
  // incapacity dates as they were just set.
  ShowObec(true);
  // A freshly shown record counts as unchanged, so StoreObec returns at once until something is
  // edited.
  modified_ = false;
}

// Loads the record into the controls and notes each edit's text in loaded_, which DateChanged
// compares with later. It appends to loaded_ without clearing it, so a repeated load has to go
// through Reload. Visibility and locks are left to ShowObec.
void TFr_ObecDpn25::Fill() {
  for (auto& [edit, code] : bound_) {
    const std::string text = ShownItem(record_, code);
    edit->setText(QString::fromStdString(text));
    edit->setModified(false);
    loaded_.emplace_back(edit, text);
  }
  // The note is converted from Windows-1250 before it is cut, so the limit of 150 counts
  // characters of the QString and not bytes of UTF-8.
  mem_Obec_PoznDpn->setPlainText(
      QString::fromStdString(core::ToUtf8(core::CodeTable::Windows1250, record_.GetRemark())).left(150));
  if (Benefit() == 0) {
    std::string text;
    double value = 0;
    // Reads an item as a number; an item that cannot be read counts as 0, which leaves a box
    // unchecked and the combo box on its first entry.
    const auto byte = [&](int item) {
      return dpn25::NoticeItemByCode(record_, item, text, value) ? static_cast<int>(value) : 0;
    };
    cb_Obec_KodDruhuNemoci->setCurrentIndex(byte(12356) == 1 ? 1 : 0);
    {
      const QSignalBlocker quiet(chb_Obec_JeNavazujiciDpn);
      chb_Obec_JeNavazujiciDpn->setChecked(byte(12353) != 0);
    }
    // Without the link the day count is shown as 0, whatever the record holds in 12355.
    ShowPreviousCase(byte(12354), chb_Obec_JeNavazujiciDpn->isChecked() ? byte(12355) : 0);
    for (std::size_t i = 0; i < injury.size(); ++i) injury[i]->setChecked(byte(12357 + static_cast<int>(i)) != 0);
    if (mode_ == kFrameChange) {
      const int bits = byte(12350);
      // Bit i belongs to box i. A value of 5 has bits 0 and 2 set and checks "Neschopen od" and
      // "Adresa místa pobytu". The bits are also kept so that a click can be undone.
      for (std::size_t i = 0; i < changed_attributes.size(); ++i) {
        attribute_bits_[i] = (bits & (1 << i)) != 0;
        changed_attributes[i]->setChecked(attribute_bits_[i]);
      }
    }
  }
}

// Sets locks and visible groups for the benefit kind and frame mode, and can be called again to
// switch between reading and editing. It does not reload any record values. read_only is the
// general rule, with exceptions for patient data, hospitalisations and the incapacity details.
void TFr_ObecDpn25::ShowObec(bool read_only) {
  read_only_ = read_only;
  const int benefit = Benefit();
  // Patient edits stay open for these notices even in a read-only frame. StoreObec uses the same
  // condition to decide whether to write them, so the two must be changed together.
  const bool patient_editable = record_.GetKind() == 0 && (benefit == 2 || benefit == 5 || benefit == 6);
  for (QLineEdit* e : patient_) SetControlReadOnly(e, patient_editable ? false : read_only);
  for (QLineEdit* e : doctor_) SetControlReadOnly(e, read_only);
  for (QLineEdit* e : employment_) SetControlReadOnly(e, read_only);
  SetControlReadOnly(mem_Obec_PoznDpn, read_only);

  // All optional groups are hidden first and the fitting ones shown again below, so nothing stays
  // visible from an earlier call.
  for (QWidget* g : {static_cast<QWidget*>(gb_Obec_Upresneni), static_cast<QWidget*>(gb_Obec_Adresa),
                     static_cast<QWidget*>(gb_Obec_Adresa2), static_cast<QWidget*>(gb_Obec_Vychazky),
                     static_cast<QWidget*>(gb_Obec_AtributyZmeny), static_cast<QWidget*>(gb_Obec_Hospitalizace),
                     static_cast<QWidget*>(gb_Obec_Navaznost)})
    g->setVisible(false);
  if (HospitalisationsShown()) {
    gb_Obec_Hospitalizace->setVisible(true);
    // A change of care shows the one hospitalisation a change can bring.
    const bool first_only = mode_ == kFrameChange;
    // The loop starts at 1 because the first entry is shown in both modes.
    for (std::size_t i = 1; i < hospitalisation_entries.size(); ++i) hospitalisation_entries[i]->setVisible(!first_only);
    if (first_only) gb_Obec_Hospitalizace->setFixedWidth(131);
    for (QLineEdit* e : hospitalisations_) SetControlReadOnly(e, entered_by_hand_ ? false : read_only);
  }
  switch (benefit) {
    case 0: {
      L_Obec_Osoba->setText("Pacient");
      gb_Obec_Upresneni->setVisible(true);
      gb_Obec_Adresa->setVisible(true);
      gb_Obec_Adresa2->setVisible(true);
      gb_Obec_Vychazky->setVisible(true);
      // The change notice shows the attributes it changes.
      gb_Obec_AtributyZmeny->setVisible(mode_ == kFrameChange);
      if (mode_ == kFrameCurrentState) {
        gb_Obec_Navaznost->setVisible(true);
        // Locked, the group keeps its box: the link is checked by a click.
        SetGroupEditable(gb_Obec_Navaznost, !read_only);
        gb_Obec_Navaznost->setEnabled(true);
        QFont number = L_Obec_InternIDpredDpn_Hodnota->font();
        number.setBold(!read_only);
        L_Obec_InternIDpredDpn_Hodnota->setFont(number);
        SetControlReadOnly(ne_Obec_PocDnuPredchDpn, read_only);
        ShowNavaznostDetails();
      }
      SetControlReadOnly(cb_Obec_KodDruhuNemoci, read_only);
      for (QCheckBox* box : injury) SetControlReadOnly(box, read_only);
      for (QLineEdit* e : addresses_) SetControlReadOnly(e, read_only);
      for (QLineEdit* e : outings_) SetControlReadOnly(e, read_only);
      // editable_incapacity_ outranks read_only in both directions: when set, the group opens even
      // in a locked frame; when not set, its controls are disabled even in an open one.
      if (editable_incapacity_) {
        SetGroupEditable(gb_Obec_Upresneni, true);
      } else {
        cb_Obec_KodDruhuNemoci->setEnabled(false);
        for (QCheckBox* box : injury) box->setEnabled(false);
      }
      break;
    }
    case 2:
    case 6: L_Obec_Osoba->setText(QString::fromUtf8("Ošetřovaná osoba")); break;
    case 3:
    case 4: L_Obec_Osoba->setText(QString::fromUtf8("Pojištěnka")); break;
    case 5:
      L_Obec_Osoba->setText(QString::fromUtf8(record_.Fields().u8(dpn25::BENEFIT_FLAG) == 1 ? "Dítě" : "Otec"));
      break;
    default: break;
  }
  ShowOrigin();
  if (mode_ == kFrameCurrentState) {
    gb_Obec_PosledniDen->setVisible(true);
    SetGroupEditable(gb_Obec_PosledniDen, !read_only);
    for (QLineEdit* e : last_day_) SetControlReadOnly(e, read_only);
    // Switching to editing opens the incapacity dates for every benefit kind but 0. For kind 0
    // they keep the state the constructor gave them.
    if (!read_only && benefit != 0) {
      SetControlReadOnly(de_Obec_DatumNeschopenOd, false);
      SetControlReadOnly(de_Obec_DatumNeschopenDo, false);
    }
  } else {
    gb_Obec_PosledniDen->setVisible(false);
  }
}

// Tells whether the benefit kind and mode have hospitalisations. ShowObec uses it for display and
// StoreObec for writing, so hidden hospitalisation edits are never written.
bool TFr_ObecDpn25::HospitalisationsShown() const {
  switch (Benefit()) {
    // A change of care correcting its start brings no hospitalisation.
    case 2: return mode_ != kFrameChange || record_.Fields().u8(dpn25::REPLACED_KIND) != 1;
    case 5:
    case 6: return mode_ != kFrameChange;
    default: return false;
  }
}

// Shows how the record came about and the dates that go with it. Origin 1 shows only the date of
// manual entry, 2 and 5 only the date of update, 3 and 4 both, and other origins neither.
void TFr_ObecDpn25::ShowOrigin() {
  L_Obec_ZpusobVytvoreni->setText(QString::fromStdString(ShownItem(record_, 12929)));
  const int origin = record_.GetOrigin();
  de_Obec_DatumRucZad->setVisible(origin == 1 || origin == 3 || origin == 4);
  de_Obec_DatumUpdate->setVisible(origin == 2 || origin == 5 || origin == 3 || origin == 4);
}

// Shows the record again after it was changed outside the edits. loaded_ must be emptied first:
// DateChanged takes the first entry it finds for an edit, so old entries would win over the new
// ones. Locks stay as they are, and text not yet stored is overwritten.
void TFr_ObecDpn25::Reload() {
  loaded_.clear();
  Fill();
  ShowOrigin();
  modified_ = false;
}

// The typed date, or the empty date for blank text, for text made only of dots and zeros such as
// 00.00.0000, and for text that does not parse. Callers cannot tell these cases apart;
// IsValidDateObec does the check of the text itself.
core::TYPDATUM TFr_ObecDpn25::DateIn(const QLineEdit* edit) const {
  core::TYPDATUM d{};
  const std::string text = core::TrimSpaces(edit->text().toStdString());
  if (text.find_first_not_of(".0") == std::string::npos || !core::TypedDotTextToDate(text, true, d)) return {};
  return d;
}

// Compares with the text from the last Fill, not with the last accepted value, so a changed date
// counts as changed on each exit until Reload. Edits that were not loaded count as unchanged.
bool TFr_ObecDpn25::DateChanged(const QLineEdit* edit) const {
  for (const auto& [e, text] : loaded_) {
    if (e != edit) continue;
    core::TYPDATUM before{};
    if (!text.empty() && !core::TypedDotTextToDate(text, true, before)) before = {};
    // Dates are compared as values, so another spelling of the same day is no change. The second
    // test catches unreadable text typed into a blank edit: both sides give the empty date, but
    // only one of them is blank.
    return !(DateIn(edit) == before) || (text.empty() != edit->text().trimmed().isEmpty());
  }
  return false;
}

// Hidden and disabled controls are passed over, since they could not take the typing.
void TFr_ObecDpn25::SetFocusIfCan(QWidget* control) {
  if (control != nullptr && control->isVisible() && control->isEnabled()) control->setFocus();
}

// Shows the message first and moves the focus after it is closed. It returns false so that a check
// can refuse and return in one statement.
bool TFr_ObecDpn25::Refuse(const std::string& message, QLineEdit* focus) {
  core::InformOk("Chyba", message, this);
  SetFocusIfCan(focus);
  return false;
}

// Checks one date on its own, before any comparison with the others. Any edit other than the start
// and the end is treated as the last day worked. The rule depends on the origin and the benefit
// kind, and a date it does not check passes at once.
bool TFr_ObecDpn25::IsValidDateObec(QLineEdit* edit) {
  screens::TCaseDate which = screens::TCaseDate::LastWorked;
  if (edit == de_Obec_DatumNeschopenOd) which = screens::TCaseDate::Start;
  if (edit == de_Obec_DatumNeschopenDo) which = screens::TCaseDate::End;
  const screens::TCaseDateRule rule =
      screens::CaseDateEntryRule(which, IsHandMadeCreationWay(record_.GetOrigin()), Benefit());
  if (!rule.checked) return true;
  if (CheckDateEntry(edit, edit->toolTip().toStdString(), rule.required, rule.not_after_today, today_)) return true;
  SetFocusIfCan(edit);
  return false;
}

// Checks the start alone and then against the end and the last day worked. The verdict names the
// date at fault, so the focus may go to the last day worked instead of the start.
bool TFr_ObecDpn25::CheckNeschopenOd() {
  if (!IsValidDateObec(de_Obec_DatumNeschopenOd)) return false;
  const screens::TCaseDateVerdict v =
      screens::CheckStartAgainstOthers(DateIn(de_Obec_DatumNeschopenOd), DateIn(de_Obec_DatumNeschopenDo),
                                       DateIn(de_Obec_NaposledPracoval), record_.GetOrigin());
  if (v.accepted) return true;
  return Refuse(v.message, v.focus == screens::TCaseDate::Start ? de_Obec_DatumNeschopenOd : de_Obec_NaposledPracoval);
}

// The right side of the "or" runs only for a refused date, so the message appears just then and
// the result is false.
bool TFr_ObecDpn25::CheckNeschopenDo() {
  if (!IsValidDateObec(de_Obec_DatumNeschopenDo)) return false;
  const screens::TCaseDateVerdict v =
      screens::CheckEndAgainstStart(DateIn(de_Obec_DatumNeschopenOd), DateIn(de_Obec_DatumNeschopenDo));
  return v.accepted || Refuse(v.message, de_Obec_DatumNeschopenDo);
}

bool TFr_ObecDpn25::CheckNaposledPracoval() {
  if (!IsValidDateObec(de_Obec_NaposledPracoval)) return false;
  const screens::TCaseDateVerdict v =
      screens::CheckLastWorkedAgainstStart(DateIn(de_Obec_DatumNeschopenOd), DateIn(de_Obec_NaposledPracoval));
  return v.accepted || Refuse(v.message, de_Obec_NaposledPracoval);
}

// Makes the edit visible itself, because ShowOrigin may have hidden it for the record's former
// origin.
void TFr_ObecDpn25::ObstarejDatumUpdate() {
  de_Obec_DatumUpdate->setVisible(true);
  de_Obec_DatumUpdate->setText(QString::fromStdString(core::DateToDotText(today_)));
}

// Changes the origin in the record at once, without waiting for StoreObec, and then reads 12929
// again so that the label shows the new state.
void TFr_ObecDpn25::MarkUpdatedByHand() {
  (void)record_.MarkOriginEdited();
  L_Obec_ZpusobVytvoreni->setText(QString::fromStdString(ShownItem(record_, 12929)));
  ObstarejDatumUpdate();
}

// An unchanged date is left without any check, so tabbing through shows no message. A refused date
// neither marks the record nor reaches the owner. Typing has already set modified_, so the last
// line acts only if the flag has been cleared since.
void TFr_ObecDpn25::de_Obec_DatumNeschopenOdExit() {
  if (!DateChanged(de_Obec_DatumNeschopenOd) || !CheckNeschopenOd()) return;
  MarkUpdatedByHand();
  if (OnNeschopenOdExit) OnNeschopenOdExit();
  if (!modified_) FrameObecSaveChange();
}

void TFr_ObecDpn25::de_Obec_DatumNeschopenDoExit() {
  if (!DateChanged(de_Obec_DatumNeschopenDo) || !CheckNeschopenDo()) return;
  MarkUpdatedByHand();
  if (!modified_) FrameObecSaveChange();
}

// Shared exit of the four patient edits. The birth date is compared by value and the others by
// Qt's modified flag. No check is made here, so each change marks the record as edited by hand.
void TFr_ObecDpn25::PatientFieldExit(QLineEdit* edit) {
  const bool date = edit == de_Obec_DatumNarozeni;
  if (!(date ? DateChanged(edit) : edit->isModified())) return;
  MarkUpdatedByHand();
  // Surname is the default and the tests below replace it. The callback is held by pointer and
  // tested before the call, because calling an empty std::function throws.
  const std::function<void()>* event = &OnPrijmeniExit;
  if (edit == se_Obec_Jmeno) event = &OnJmenoExit;
  if (edit == se_Obec_RodneCislo) event = &OnRodneCisloExit;
  if (date) event = &OnDatumNarozeniExit;
  if (*event) (*event)();
  if (!modified_) FrameObecSaveChange();
  // Clearing the flag keeps the next exit from reporting the same edit again. For the birth date
  // it has no such effect, because DateChanged does not look at it.
  edit->setModified(false);
}

// Unlike the start, the end and the patient data, a new last day worked leaves the record's origin
// and update date alone.
void TFr_ObecDpn25::de_Obec_NaposledPracovalExit() {
  if (!DateChanged(de_Obec_NaposledPracoval) || !CheckNaposledPracoval()) return;
  if (OnNaposledPracovalExit) OnNaposledPracovalExit();
  if (!modified_) FrameObecSaveChange();
}

void TFr_ObecDpn25::ShowNavaznostDetails() {
  navaznost_details_->setVisible(chb_Obec_JeNavazujiciDpn->isChecked());
}

// An id of -1 stands for a ticked link without a case found and is shown as a word, which
// StoreObec turns back into -1. A negative day count leaves the count on screen untouched.
void TFr_ObecDpn25::ShowPreviousCase(int id, int days) {
  L_Obec_InternIDpredDpn_Hodnota->setText(id == -1 ? QString::fromUtf8(kUnknownPrevious) : QString::number(id));
  if (days >= 0) ne_Obec_PocDnuPredchDpn->setText(QString::number(days));
}

void TFr_ObecDpn25::ShowPreviousCase(const std::string& id, int days) {
  L_Obec_InternIDpredDpn_Hodnota->setText(QString::fromStdString(id));
  if (days >= 0) ne_Obec_PocDnuPredchDpn->setText(QString::number(days));
}

// setChecked does not emit clicked, so OnJeNavazujiciDpnClick is not called and the details have
// to be shown or hidden here.
void TFr_ObecDpn25::SetFollowsPrevious(bool follows) {
  chb_Obec_JeNavazujiciDpn->setChecked(follows);
  ShowNavaznostDetails();
}

// The owner's callback runs before the change is reported, so whatever it fills in is already on
// screen when OnChange fires.
void TFr_ObecDpn25::chb_Obec_JeNavazujiciDpnClick() {
  ShowNavaznostDetails();
  if (OnJeNavazujiciDpnClick) OnJeNavazujiciDpnClick();
  FrameObecChange();
}

// Reports a change while the user is still typing or choosing; FrameObecSaveChange does the same
// through OnSaveChange once an edit has been left.
void TFr_ObecDpn25::FrameObecChange() {
  modified_ = true;
  if (OnChange) OnChange();
}

void TFr_ObecDpn25::FrameObecSaveChange() {
  modified_ = true;
  if (OnSaveChange) OnSaveChange();
}

// Writes the edits into the record; true means stored or nothing to store. The three date checks
// run again because an edit can still hold a refused date after it was left, and the first failure
// ends the call with the record's items unwritten.
bool TFr_ObecDpn25::StoreObec() {
  if (!modified_) return true;
  if (!CheckNeschopenOd() || !CheckNeschopenDo() || !CheckNaposledPracoval()) return false;
  // Written on a copy: an item the record cannot take leaves it as it was.
  dpn25::Type_Dpn_obj changed = record_;
  std::vector<std::pair<int, std::string>> writes;
  const auto text = [](const QLineEdit* e) { return e->text().toStdString(); };
  writes.emplace_back(12316, text(de_Obec_DatumNeschopenOd));
  writes.emplace_back(12319, text(de_Obec_DatumNeschopenDo));
  const int benefit = Benefit();
  // Finds each edit's item through bound_. An edit that did not come from AddEdit would be skipped
  // without a word, which is why the link to the previous case is written out separately below.
  const auto write_bound = [&](const std::vector<QLineEdit*>& edits) {
    for (QLineEdit* e : edits)
      for (const auto& [edit, item] : bound_)
        if (edit == e) writes.emplace_back(item, text(e));
  };
  if (record_.GetKind() == 0 && (benefit == 2 || benefit == 5 || benefit == 6)) write_bound(patient_);
  if (benefit == 0) {
    writes.emplace_back(12356, std::to_string(cb_Obec_KodDruhuNemoci->currentIndex()));
    for (std::size_t i = 0; i < injury.size(); ++i)
      writes.emplace_back(12357 + static_cast<int>(i), injury[i]->isChecked() ? "A" : "N");
    write_bound(addresses_);
    write_bound(outings_);
    // Only the frame of the current state shows the link to the previous case, so only there is it
    // written.
    if (mode_ == kFrameCurrentState) {
      const bool follows = chb_Obec_JeNavazujiciDpn->isChecked();
      const std::string id = L_Obec_InternIDpredDpn_Hodnota->text().trimmed().toStdString();
      // Clears a count left over from a link that was unticked. setText does not emit textEdited,
      // so this does not report another change.
      if (!follows) ne_Obec_PocDnuPredchDpn->setText("0");
      writes.emplace_back(12353, follows ? "A" : "N");
      const std::string counted = core::TrimSpaces(text(ne_Obec_PocDnuPredchDpn));
      writes.emplace_back(12355, follows && !counted.empty() ? counted : std::string("0"));
      // The id is taken back from the label: no link gives 0, the word for an unknown case gives
      // -1, and any other text is passed on as it is. The word must match the one ShowPreviousCase
      // shows.
      writes.emplace_back(12354, !follows ? std::string("0") : id == kUnknownPrevious ? std::string("-1") : id);
    }
  }
  if (HospitalisationsShown()) write_bound(hospitalisations_);
  write_bound(last_day_);
  // The items go into the copy in the order they were collected. The first one refused is named to
  // the user with its value, and the return leaves record_ without any of the writes before it.
  for (const auto& [item, value] : writes) {
    if (!dpn25::SetNoticeItemByCode(changed, item, value)) {
      core::InformOk("Interní chyba", "Údaj " + std::to_string(item) + " nelze uložit [" + value + "]", this);
      return false;
    }
  }
  // Reached only when every item was accepted, so the record takes all changes in one step.
  record_ = changed;
  return true;
}

}  // namespace pel::sickleave::forms
