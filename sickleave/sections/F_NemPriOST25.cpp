/*
 * Runs a modal dialog that edits the attachment of a benefit case, where the benefit kind and the
 * chosen parts of the case decide which questions appear. The constructor splits the stored
 * combination into parts, builds the controls, fills them from the record and then clears the
 * changed state. Later edits go through UpdateDependents, which shows or hides follow-up
 * questions, and ObecChange, which enables saving. SaveOstAttachment repeats the conditions used
 * for filling, so the two must be changed together. Edits reach the record and the write callback
 * on saving, and closing with unsaved changes asks first.
 */
#include "sickleave/sections/F_NemPriOST25.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>

#include "platform/dialogs/dialog_host.h"
#include "sickleave/sections/SectionControls.h"

namespace pel::sickleave::sections {

namespace {

// The attachment's items of the other benefits.
enum Code : int {
  // A sum of bits naming the parts of the case the attachment covers; the constructor takes it
  // apart.
  kCombination = 12628,
  kKindText = 12930,
  kEmployeeSurname = 12615, kEmployeeFirstName = 12614, kEmployeeBirthNumber = 12617, kEmployeeBirthDate = 12616,
  kTelephone = 12618, kEmail = 12619,
  kPersonSurname = 12623, kPersonFirstName = 12622, kPersonBirthNumber = 12625, kPersonBirthDate = 12624,
  // The reason code is shared by the care, maternity and paternity requests. Each has its own list
  // of reasons, so the same number means different things under different benefit kinds.
  kFrom = 12626, kTo = 12647, kReason = 12634,
  kSchoolIco = 12645, kSchoolName = 12644, kSingle = 12630, kChildUnder16 = 12631, kAlternating = 12633,
  kRelation = 12627, kHousehold = 12629, kOtherPersonBenefit = 12632, kOtherPersonWorks = 12646,
  kOtherPersonParagraph57 = 12643, kCaredPersonally = 12648, kPlannedShifts = 12673, kShiftsWorked = 12674,
  kSubstituteLeave = 12709, kWorkedLastDay = 12721, kBackToWork = 12718, kHoursWorked = 12720, kShiftLength = 12719,
};

// The position in the list is the number kept in the record, so entries may be appended but not
// reordered or removed. Position 2, the closed facility, is also tested by UpdateDependents and
// SaveOstAttachment.
const std::vector<std::string> kOseReasons = {
    "0...ošetřování nemocné osoby", "1...karanténa dítěte do 10 let",
    "2...zařízení, které navštěvuje dítě do 10 let, bylo uzavřeno", "3...osoba, která jinak o dítě pečuje, onemocněla"};
// Position 0 means that nothing was chosen, and UpdateDependents then hides the children in care.
const std::vector<std::string> kPpmReasons = {
    "0...nevybráno - PPM nastupuje matka",
    "1...svěřené mu do péče na základě rozhodnutí orgánu v § 32 odst. 1 písm. b) ZNP (ROZ)",
    "2...na základě dohody s matkou dítěte podle § 32 odst. 1 písm. e) ZNP (DOH)",
    "3...kvůli závažnému dlouhodobému onemocnění matky (ONE)", "4...jehož matka zemřela (UMR)"};
const std::vector<std::string> kOppReasons = {
    "0...jako otec dítěte(OTC)",
    "1...z důvodu převzetí dítěte do péče na základě rozhodnutí soudu o svěření dítěte do pěstounské péče nebo "
    "rozhodnutí orgánu v § 38 a) až e) a g) až i) ZNP (PEC)",
    "2...jako otec dítěte, které se narodilo mrtvé nebo zemřelo v období 6 týdnů ode dne narození (ZEM)"};
// This list and the next serve the same combo box and the same item. Number 4 is a person from the
// common household here but a brother or sister there, so the benefit kind has to select the list
// before a stored number is shown.
const std::vector<std::string> kOseRelations = {
    "0...Nevybráno",
    "1...Příbuzný v linii přímé (otec, matka, syn, dcera, prarodič, vnuk, vnučka) (PL)",
    "2...Manžel/ka pojištěnce (MA)",
    "3...Registrovaný/á partner/partnerka (RP)",
    "4...Jiné fyzické osoby ve společné domácnosti (SDO)",
    "5...Sourozenec pojištěnce (bratr, sestra) (SO)",
    "6...Rodič manžela/manželky nebo registrovaného partnera/partnerky (tchán, tchýně) (TCH)",
    "7...Jiný vztah (JIN)"};
const std::vector<std::string> kDloRelations = {
    "0...Nevybráno", "1...manžel/ka, registrovaný partner/ka", "2...otec/matka", "3...syn/dcera", "4...bratr/sestra",
    "5...manžel/ka, registrovaný partner/ka bratra/sestry", "6...druh/družka bratra/sestry", "7...prarodič",
    "8...vnuk/vnučka", "9...tchán/tchyně", "10..zeť/snacha", "11...synovec/neteř", "12...strýc/teta",
    "13...manžel/ka, registrovaný partner/ka otce/matky", "14...registrovaný partner/ka syna/dcery",
    "15...manžel/ka, registrovaný partner/ka prarodiče", "16...manžel/ka, registrovaný partner/ka vnuka/vnučky",
    "17...manžel/ka, registrovaný partner/ka tchána/tchýně", "18...manžel/ka, registrovaný partner/ka synovce/neteře",
    "19...manžel/ka, registrovaný partner/ka strýce/tety", "20...druh/družka otce/matky", "21...druh/družka syna/dcery",
    "22...druh/družka prarodiče", "23...druh/družka vnuka/vnučky", "24...druh/družka tchána/tchýně",
    "25...druh/družka synovce/neteře", "26...druh/družka strýce/tety", "27...druh/družka ošetřované osoby",
    "28...jiná fyzická osoba žijící s ošetřovanou osobou v domácnosti", "29...jiný vztah"};

QString Q(const std::string& s) { return QString::fromStdString(s); }
// Surrounding blanks are removed, so a field holding just spaces is stored as an empty text.
std::string S(const QString& s) { return s.trimmed().toStdString(); }

// Reads the number at the start of a text and gives 0 when there is none or it does not fit an
// int. "12abc" gives 12, while "" and " 3" give 0, because from_chars does not skip leading
// blanks. A minus sign is accepted, so callers have to expect negative results.
int WholeNumber(const std::string& text) {
  int v = 0;
  const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() ? v : 0;
}

// Adds the entries in list order, which makes the combo box index equal to the stored number.
QComboBox* Combo(QWidget* parent, QFormLayout* l, const char* name, const char* label,
                 const std::vector<std::string>& entries) {
  auto* c = Named<QComboBox>(parent, name, "");
  for (const std::string& e : entries) c->addItem(Q(e));
  l->addRow(QString::fromUtf8(label), c);
  return c;
}

// Falls back to the first entry when the number is negative or beyond the list. With the three
// paternity reasons, "2" selects the last one and "3" selects the first.
void ShowCombo(QComboBox* c, const std::string& code) {
  const int i = WholeNumber(code);
  c->setCurrentIndex(i >= 0 && i < c->count() ? i : 0);
}

}  // namespace

// Both directions use "1" for yes. Showing any other text, an empty one included, selects no, so
// an item that was never filled reads as a no and is written as "0" on saving.
std::string TYesNo::Text() const { return yes->isChecked() ? "1" : "0"; }
void TYesNo::Show(const std::string& text) const {
  (text == "1" ? yes : no)->setChecked(true);
}

// The order matters: the parts must be known before ShowOstAttachment, which tests them, and the
// controls must exist before they are ticked or filled.
TF_NemPriOST::TF_NemPriOST(TItemRecord& attachment, int benefit_kind, std::function<bool()> write, QWidget* parent)
    : QDialog(parent), record_(attachment), kind_(benefit_kind), write_(std::move(write)) {
  setObjectName("F_NemPriOST");
  setWindowTitle(QString::fromUtf8("Žádost o dávku / Podklady pro výplatu dávky"));
  // Bit 1 stands for the start, bit 2 for the duration and bit 4 for the end. A value of 5 is 1 +
  // 4, so the attachment covers the start and the end without the duration. An empty item gives 0
  // and no part.
  const int parts = WholeNumber(record_.Item(kCombination));
  start_ = (parts & 1) != 0;
  duration_ = (parts & 2) != 0;
  end_ = (parts & 4) != 0;
  // A paternity attachment always covers the whole case.
  if (kind_ == 5) start_ = duration_ = end_ = true;
  Build();
  chb_Vznik->setChecked(start_);
  chb_Trvani->setChecked(duration_);
  chb_Ukonceni->setChecked(end_);
  ShowOstAttachment();
  // What the filling changed is no change of the user's.
  changed_ = false;
  // Filling the facility name ran ObecChange, since textChanged also fires when the program sets
  // the text. Without these two resets the form could ask about saving right after it was opened.
  m_Ulozit->setEnabled(false);
}

// Creates the controls for all benefit kinds; ShowOstAttachment later hides the groups that do not
// apply. The small lambdas below keep each group, its layout and its naming in one pattern, and
// the signals are connected last.
void TF_NemPriOST::Build() {
  auto* top = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  m_Ulozit = menu->addAction(QString::fromUtf8("Uložit"));
  m_Ulozit->setObjectName("m_Ulozit");
  m_Zavrit = menu->addAction(QString::fromUtf8("Zavřít"));
  m_Zavrit->setObjectName("m_Zavrit");
  top->setMenuBar(menu);
  // The result can be dropped here because SaveOstAttachment reports a failure itself and leaves
  // the form changed.
  connect(m_Ulozit, &QAction::triggered, this, [this] { (void)SaveOstAttachment(); });
  connect(m_Zavrit, &QAction::triggered, this, &QDialog::close);

  // Gives every group made here a QFormLayout, on which the next lambda relies.
  const auto form_group = [this](QWidget* parent, const char* name, const char* caption) {
    QGroupBox* g = Group(parent, name, caption);
    new QFormLayout(g);
    return g;
  };
  // The cast is unchecked, so it may be used just for groups that come from form_group. The answer
  // groups made by yes_no have a horizontal layout and must not be passed in.
  const auto form = [](QGroupBox* g) { return static_cast<QFormLayout*>(g->layout()); };
  // Adds a labelled text field as a new row. Read-only fields display data of the record and are
  // left out of the change tracking at the end of Build.
  const auto text = [&](QGroupBox* g, const char* name, const char* label, bool read_only = false) {
    QLineEdit* e = TextEdit(g, name, 0);
    e->setReadOnly(read_only);
    form(g)->addRow(QString::fromUtf8(label), e);
    return e;
  };
  // Builds a question with two answers. Each pair sits in its own group box because Qt makes radio
  // buttons with a common parent exclusive; in a shared parent, answering one question would clear
  // another.
  const auto yes_no = [&](QGroupBox* parent, const std::string& name, const char* label, const char* yes,
                          const char* no) {
    TYesNo a;
    a.group = Group(parent, "rg_" + name, "");
    auto* l = new QHBoxLayout(a.group);
    a.yes = Named<QRadioButton>(a.group, "rb_" + name + "_ANO", yes);
    a.no = Named<QRadioButton>(a.group, "rb_" + name + "_NE", no);
    // One answer is selected from the start, so Text always has a definite value.
    a.no->setChecked(true);
    l->addWidget(a.yes);
    l->addWidget(a.no);
    form(parent)->addRow(QString::fromUtf8(label), a.group);
    return a;
  };
  // Builds a block of date pairs and keeps the first codes of the starts and the ends with it.
  // Pair n, counted from 0, belongs to from_code + n and to_code + n, so filling and saving need
  // nothing but the TPeriods object.
  const auto periods = [&](QGroupBox* parent, const std::string& name, const char* caption, int count, int from_code,
                           int to_code) {
    TPeriods p;
    p.group = form_group(parent, ("gb_" + name).c_str(), caption);
    p.from_code = from_code;
    p.to_code = to_code;
    for (int n = 1; n <= count; ++n) {
      auto* row = new QWidget(p.group);
      auto* l = new QHBoxLayout(row);
      l->setContentsMargins(0, 0, 0, 0);
      // Both lists grow together, because later loops take the length of the first and use it to
      // index the second.
      p.from.push_back(DateEdit(row, "de_" + name + "_Od_" + std::to_string(n), "od"));
      p.to.push_back(DateEdit(row, "de_" + name + "_Do_" + std::to_string(n), "do"));
      l->addWidget(p.from.back());
      l->addWidget(p.to.back());
      form(p.group)->addRow(QString(" %1. ").arg(n), row);
    }
    form(parent)->addRow(p.group);
    return p;
  };

  // The employee and the parts.
  gb_Zamestnanec = form_group(this, "gb_Zamestnanec", " Zaměstnanec ");
  e_TypDpn = text(gb_Zamestnanec, "e_TypDpn", "Typ pracovní neschopnosti", true);
  // The order surname, first name, birth number, birth date is repeated in the code arrays of
  // ShowOstAttachment. Changing it in one place would show a value under the wrong label.
  const char* names[] = {"e_Zamestnanec_Prijmeni", "e_Zamestnanec_Jmeno", "e_Zamestnanec_RodneCislo",
                         "e_Zamestnanec_DatumNarozeni"};
  const char* labels[] = {"Příjmení", "Jméno", "Rodné číslo", "Datum narození"};
  for (int i = 0; i < 4; ++i) employee_[static_cast<std::size_t>(i)] = text(gb_Zamestnanec, names[i], labels[i], true);
  se_ZamestnanecTelefon = text(gb_Zamestnanec, "se_ZamestnanecTelefon", "Kontaktní telefon");
  se_ZamestnanecEmail = text(gb_Zamestnanec, "se_ZamestnanecEmail", "Kontaktní e-mail");
  P_VTU = Named<QWidget>(this, "P_VTU", "");
  auto* vtu = new QHBoxLayout(P_VTU);
  chb_Vznik = Named<QCheckBox>(P_VTU, "chb_Vznik", "Vznik");
  chb_Trvani = Named<QCheckBox>(P_VTU, "chb_Trvani", QString::fromUtf8("Trvání").toStdString());
  chb_Ukonceni = Named<QCheckBox>(P_VTU, "chb_Ukonceni", QString::fromUtf8("Ukončení").toStdString());
  for (QCheckBox* b : {chb_Vznik, chb_Trvani, chb_Ukonceni}) {
    b->setEnabled(false);  // the parts are chosen when the attachment is made
    vtu->addWidget(b);
  }
  top->addWidget(gb_Zamestnanec);
  top->addWidget(P_VTU);

  // The request.
  gb_Zadost = form_group(this, "gb_Zadost", QString::fromUtf8(" Žádost o dávku ").toStdString().c_str());
  L_Zadost = Named<QLabel>(gb_Zadost, "L_Zadost", "");
  form(gb_Zadost)->addRow(L_Zadost);
  gb_DiteOsetrovanaOsoba = form_group(gb_Zadost, "gb_DiteOsetrovanaOsoba", "");
  const char* person_names[] = {"e_OST_Poj_Prijmeni", "e_OST_Poj_Jmeno", "e_OST_Poj_RodneCislo",
                                "e_OST_Poj_DatumNarozeni"};
  // The labels of the employee are reused in the same order. These fields are read-only and
  // SaveOstAttachment does not write them.
  for (int i = 0; i < 4; ++i)
    person_[static_cast<std::size_t>(i)] = text(gb_DiteOsetrovanaOsoba, person_names[i], labels[i], true);
  form(gb_Zadost)->addRow(gb_DiteOsetrovanaOsoba);
  de_Vznik_OST_OdeDne = DateEdit(gb_Zadost, "de_Vznik_OST_OdeDne", "od");
  form(gb_Zadost)->addRow("od", de_Vznik_OST_OdeDne);
  de_TrvUkon_OST_DoDne = DateEdit(gb_Zadost, "de_TrvUkon_OST_DoDne", "do");
  form(gb_Zadost)->addRow("do", de_TrvUkon_OST_DoDne);

  gb_Vznik_OSE_DLO = form_group(gb_Zadost, "gb_Vznik_OSE_DLO", " OSE/DLO - Vyberte/zadejte ");
  cb_Vznik_OSE_DuvodOsetrovani = Combo(gb_Vznik_OSE_DLO, form(gb_Vznik_OSE_DLO), "cb_Vznik_OSE_DuvodOsetrovani",
                                       "Důvod", kOseReasons);
  gb_OSE_ZavrenaSkola = form_group(gb_Vznik_OSE_DLO, "gb_OSE_ZavrenaSkola", "");
  se_Vznik_OSE_IcoZavreneSkoly = text(gb_OSE_ZavrenaSkola, "se_Vznik_OSE_IcoZavreneSkoly", "IČO zařízení");
  mem_Vznik_OSE_NazevZavreneSkoly = Named<QPlainTextEdit>(gb_OSE_ZavrenaSkola, "mem_Vznik_OSE_NazevZavreneSkoly", "");
  form(gb_OSE_ZavrenaSkola)->addRow(QString::fromUtf8("Název zařízení"), mem_Vznik_OSE_NazevZavreneSkoly);
  form(gb_Vznik_OSE_DLO)->addRow(gb_OSE_ZavrenaSkola);
  osamely_ = yes_no(gb_Vznik_OSE_DLO, "Vznik_OSE_JeOsamely", "Zaměstnanec osamělý", "je", "není");
  dite16_ = yes_no(gb_Vznik_OSE_DLO, "Vznik_OSE_vPeciDiteDo16let", "Dítě do 16 let v péči", "má", "nemá");
  stridani_ = yes_no(gb_Vznik_OSE_DLO, "Vznik_DLO_JeStridani", "Střídání v péči", "ano", "ne");
  // Starts with the list for care; ShowOstAttachment replaces the entries once the benefit kind
  // decides which list is valid.
  cb_Vznik_OSE_DLO_Vztah =
      Combo(gb_Vznik_OSE_DLO, form(gb_Vznik_OSE_DLO), "cb_Vznik_OSE_DLO_Vztah", "Vztah", kOseRelations);
  domacnost_ = yes_no(gb_Vznik_OSE_DLO, "Vznik_OSE_DLO_SpolecnaDomacnost", "Společná domácnost", "ano", "ne");
  narok_ppm_ = yes_no(gb_Vznik_OSE_DLO, "Vznik_OSE_DLO_NarokNaPPMjinouOsobou", "Jiná osoba pobírá PPM/RP", "ano", "ne");
  gb_Vznik_OSE_JinaOsoba = form_group(gb_Vznik_OSE_DLO, "gb_Vznik_OSE_JinaOsoba", "");
  narok_rp_ = yes_no(gb_Vznik_OSE_JinaOsoba, "Vznik_OSE_narokNaRPjinaOsobaNecerpaVolnoNeboOSVC",
                     "Jiná osoba nečerpá volno nebo je OSVČ", "ano", "ne");
  form(gb_Vznik_OSE_DLO)->addRow(gb_Vznik_OSE_JinaOsoba);
  gb_Vznik_OSE_DLO_Paragraf57 = form_group(gb_Vznik_OSE_DLO, "gb_Vznik_OSE_DLO_Paragraf57", "");
  paragraf57_ = yes_no(gb_Vznik_OSE_DLO_Paragraf57, "Vznik_OSE_DLO_jinaFOparagraf57", "Jiná osoba § 57", "ano", "ne");
  form(gb_Vznik_OSE_DLO)->addRow(gb_Vznik_OSE_DLO_Paragraf57);
  gb_TrvUkon_Osetrovani = form_group(gb_Vznik_OSE_DLO, "gb_TrvUkon_Osetrovani", QString::fromUtf8(" Ošetřování/péče ").toStdString().c_str());
  pecoval_ = yes_no(gb_TrvUkon_Osetrovani, "TrvUkon_OSE_DLO_PecovalOsobneCelouDobu",
                    "Péči zaměstnanec osobně poskytoval po celou dobu nepřítomnosti v zaměstnání", "ano", "ne");
  // Twelve pairs occupy 12649 to 12660 for the starts and 12661 to 12672 for the ends, which
  // reaches right up to 12673, the planned-shifts item. A higher count would overwrite
  // neighbouring items.
  pece_ = periods(gb_TrvUkon_Osetrovani, "TrvUkon_OSE_DLO_PeceVeDnech", "", 12, 12649, 12661);
  form(gb_Vznik_OSE_DLO)->addRow(gb_TrvUkon_Osetrovani);
  form(gb_Zadost)->addRow(gb_Vznik_OSE_DLO);

  gb_Vznik_PPM = form_group(gb_Zadost, "gb_Vznik_PPM", " PPM - Vyberte/zadejte ");
  cb_Vznik_PPM_DuvodPece = Combo(gb_Vznik_PPM, form(gb_Vznik_PPM), "cb_Vznik_PPM_DuvodPece", "Důvod", kPpmReasons);
  gb_PPM_DetiVpeci = form_group(gb_Vznik_PPM, "gb_PPM_DetiVpeci", QString::fromUtf8(" Děti v péči ").toStdString().c_str());
  // Two children with four fields each, in the order of child_codes used for filling and saving:
  // surname, first name, birth number, birth date.
  for (int n = 1; n <= 2; ++n) {
    auto& child = children_[static_cast<std::size_t>(n - 1)];
    const std::string k = std::to_string(n);
    child[0] = text(gb_PPM_DetiVpeci, ("se_Vznik_PPM_DetiVpeci_Prijmeni_" + k).c_str(), "Příjmení");
    child[1] = text(gb_PPM_DetiVpeci, ("se_Vznik_PPM_DetiVpeci_Jmeno_" + k).c_str(), "Jméno");
    child[2] = text(gb_PPM_DetiVpeci, ("se_Vznik_PPM_DetiVpeci_RodneCislo_" + k).c_str(), "Rodné číslo");
    // A plain text field despite its name, and it is stored as typed text with surrounding blanks
    // removed, without StoredDate.
    child[3] = text(gb_PPM_DetiVpeci, ("de_Vznik_PPM_DetiVpeci_DatumNarozeni_" + k).c_str(), "Datum narození");
  }
  form(gb_Vznik_PPM)->addRow(gb_PPM_DetiVpeci);
  form(gb_Zadost)->addRow(gb_Vznik_PPM);
  gb_Vznik_OPP = form_group(gb_Zadost, "gb_Vznik_OPP", " OPP - Vyberte/zadejte ");
  cb_Vznik_OPP_DuvodZadosti =
      Combo(gb_Vznik_OPP, form(gb_Vznik_OPP), "cb_Vznik_OPP_DuvodZadosti", "Důvod", kOppReasons);
  form(gb_Zadost)->addRow(gb_Vznik_OPP);
  top->addWidget(gb_Zadost);

  // The payment basis.
  gb_Podklady = form_group(this, "gb_Podklady", " Podklady pro výplatu dávky ");
  gb_TrvUkon_PlanovaneSmeny = form_group(gb_Podklady, "gb_TrvUkon_PlanovaneSmeny", "");
  planovane_ = yes_no(gb_TrvUkon_PlanovaneSmeny, "TrvUkon_OST_PlanovaneSmeny", "Plánované směny", "ano", "ne");
  gb_TrvUkon_PlanovaneSmenyOdpracoval = form_group(gb_TrvUkon_PlanovaneSmeny, "gb_TrvUkon_PlanovaneSmenyOdpracoval", "");
  odpracoval_ = yes_no(gb_TrvUkon_PlanovaneSmenyOdpracoval, "TrvUkon_OPP_OSE_PlanovaneSmenyOdpracoval",
                       "Odpracoval všechny plánované směny", "ano", "ne");
  form(gb_TrvUkon_PlanovaneSmeny)->addRow(gb_TrvUkon_PlanovaneSmenyOdpracoval);
  // Nine pairs: the starts take 12675 to 12683 and the ends 12684 to 12692, with the worked days
  // following at 12693.
  smeny_dlo_ = periods(gb_TrvUkon_PlanovaneSmeny, "TrvUkon_DLO_SmenyVeDnech", "", 9, 12675, 12684);
  form(gb_Podklady)->addRow(gb_TrvUkon_PlanovaneSmeny);
  // Eight pairs: 12693 to 12700 and 12701 to 12708, directly followed by the substitute-leave
  // answer at 12709.
  prace_ = periods(gb_Podklady, "TrvUkon_OST_PraceVeDnech", " Zaměstnanec pracoval ve dnech ", 8, 12693, 12701);
  volno_ = yes_no(gb_Podklady, "TrvUkon_DLO_PracovniVolno", "Náhradní volno", "ano", "ne");
  // Four pairs: 12710 to 12713 and 12714 to 12717, directly before the return date at 12718.
  volno_dny_ = periods(gb_Podklady, "TrvUkon_DLO_PracVolnoVeDnech", "", 4, 12710, 12714);
  gb_Ukonceni_PosledniDen = form_group(gb_Podklady, "gb_Ukonceni_PosledniDen", " Poslední den neschopnosti ");
  pracoval_posl_ = yes_no(gb_Ukonceni_PosledniDen, "Ukonceni_OSE_PracovalPoslDen", "zaměstnanec\npracoval", "ano", "ne");
  de_Ukonceni_OPP_DLO_DatumNavratDoPrace = DateEdit(gb_Ukonceni_PosledniDen, "de_Ukonceni_OPP_DLO_DatumNavratDoPrace", "");
  form(gb_Ukonceni_PosledniDen)
      ->addRow(QString::fromUtf8("zaměstnanec opětovně \nzahájil\nvýkon\nzaměstnání ode dne"),
               de_Ukonceni_OPP_DLO_DatumNavratDoPrace);
  ne_Ukonceni_OST_OdpracovalHod = text(gb_Ukonceni_PosledniDen, "ne_Ukonceni_OST_OdpracovalHod", "Odpracoval hodin");
  ne_Ukonceni_OST_DelkaSmeny = text(gb_Ukonceni_PosledniDen, "ne_Ukonceni_OST_DelkaSmeny", "Délka směny");
  form(gb_Podklady)->addRow(gb_Ukonceni_PosledniDen);
  top->addWidget(gb_Podklady);

  // Every editable control marks the form changed; the answers that show
  // other questions also switch them.
  for (QLineEdit* e : findChildren<QLineEdit*>())
    if (!e->isReadOnly()) connect(e, &QLineEdit::textEdited, this, [this] { ObecChange(); });
  // This signal fires for every change of the text, including one made by the program, unlike
  // textEdited of the single-line fields.
  connect(mem_Vznik_OSE_NazevZavreneSkoly, &QPlainTextEdit::textChanged, this, [this] { ObecChange(); });
  // activated reports the user's choice but not setCurrentIndex, so filling a combo box does not
  // get here. The follow-up questions are refreshed first, then the form is marked as changed.
  for (QComboBox* c : findChildren<QComboBox*>())
    connect(c, &QComboBox::activated, this, [this] {
      UpdateDependents();
      ObecChange();
    });
  // Covers the questions of all groups at once, which works because they were created above; a
  // question added after this loop would not mark the form as changed.
  for (QRadioButton* r : findChildren<QRadioButton*>())
    connect(r, &QRadioButton::clicked, this, [this] {
      UpdateDependents();
      ObecChange();
    });
}

// The flag and the menu action change together here and are reset together after filling and after
// a successful save, so the action is enabled exactly while there is something to save.
void TF_NemPriOST::ObecChange() {
  changed_ = true;
  m_Ulozit->setEnabled(true);
}

// Hides the conditional parts and then shows what the benefit kind and the parts of the case call
// for, filling each as it goes. Controls that are not shown are mostly left unfilled, which is why
// saving must skip them under the same conditions.
void TF_NemPriOST::ShowOstAttachment() {
  const auto item = [this](int code) { return record_.Item(code); };
  e_TypDpn->setText(Q(item(kKindText)));
  const int employee_codes[] = {kEmployeeSurname, kEmployeeFirstName, kEmployeeBirthNumber, kEmployeeBirthDate};
  for (int i = 0; i < 4; ++i) employee_[static_cast<std::size_t>(i)]->setText(Q(item(employee_codes[i])));
  se_ZamestnanecTelefon->setText(Q(item(kTelephone)));
  se_ZamestnanecEmail->setText(Q(item(kEmail)));
  for (QWidget* w : std::initializer_list<QWidget*>{P_VTU, gb_Zadost, gb_Podklady, gb_DiteOsetrovanaOsoba,
                                                    de_Vznik_OST_OdeDne, de_TrvUkon_OST_DoDne, gb_Vznik_OSE_DLO,
                                                    gb_Vznik_PPM, gb_Vznik_OPP, gb_TrvUkon_Osetrovani,
                                                    gb_Ukonceni_PosledniDen})
    w->hide();
  // Sickness and the equalisation allowance state nothing here.
  if (kind_ == 0 || kind_ == 4 || kind_ == 1) return;
  // From here on the kind has a request. What follows adds the person, the dates and one of the
  // three kind-specific groups.
  gb_Zadost->show();
  // Maternity names no single person; it has its own group with up to two children.
  if (kind_ != 3) {
    const int person_codes[] = {kPersonSurname, kPersonFirstName, kPersonBirthNumber, kPersonBirthDate};
    for (int i = 0; i < 4; ++i) person_[static_cast<std::size_t>(i)]->setText(Q(item(person_codes[i])));
    gb_DiteOsetrovanaOsoba->show();
  }
  if (start_) {
    SetDateText(de_Vznik_OST_OdeDne, item(kFrom));
    de_Vznik_OST_OdeDne->show();
  }
  // Paternity is left out here and in SaveOstAttachment alike, so its end-date item is neither
  // shown nor overwritten.
  if (DurationOrEnd() && kind_ != 5) {
    SetDateText(de_TrvUkon_OST_DoDne, item(kTo));
    de_TrvUkon_OST_DoDne->show();
  }
  if (CareKind()) {
    P_VTU->show();
    // Separates care, kind 2, from long-term care within the shared group. The reason, the
    // single-person and the child questions belong to the first, the alternating question to the
    // second.
    const bool ose = kind_ == 2;
    cb_Vznik_OSE_DuvodOsetrovani->setVisible(ose && start_);
    osamely_.group->setVisible(ose && start_);
    dite16_.group->setVisible(ose && start_);
    stridani_.group->setVisible(!ose && start_);
    for (QWidget* w : std::initializer_list<QWidget*>{cb_Vznik_OSE_DLO_Vztah, domacnost_.group, narok_ppm_.group})
      w->setVisible(start_);
    // The answers about the start of care are filled just when the attachment covers the start;
    // otherwise they keep their defaults and are not saved either.
    if (start_) {
      L_Zadost->setText(QString::fromUtf8("Zaměstnanec žádá o výplatu ošetřovného za obd."));
      gb_Vznik_OSE_DLO->setTitle(ose ? QString::fromUtf8(" OSE - Vyberte/zadejte ")
                                     : QString::fromUtf8(" OSE/DLO - Vyberte/zadejte "));
      ShowCombo(cb_Vznik_OSE_DuvodOsetrovani, item(kReason));
      se_Vznik_OSE_IcoZavreneSkoly->setText(Q(item(kSchoolIco)));
      mem_Vznik_OSE_NazevZavreneSkoly->setPlainText(Q(item(kSchoolName)));
      osamely_.Show(item(kSingle));
      dite16_.Show(item(kChildUnder16));
      stridani_.Show(item(kAlternating));
      // The entries are exchanged before the stored number is selected, since ShowCombo checks it
      // against the current length. A stored "12" is valid in the thirty long-term care relations,
      // but in the eight care relations it would fall back to the first entry.
      cb_Vznik_OSE_DLO_Vztah->clear();
      for (const std::string& e : ose ? kOseRelations : kDloRelations) cb_Vznik_OSE_DLO_Vztah->addItem(Q(e));
      ShowCombo(cb_Vznik_OSE_DLO_Vztah, item(kRelation));
      domacnost_.Show(item(kHousehold));
      narok_ppm_.Show(item(kOtherPersonBenefit));
      narok_rp_.Show(item(kOtherPersonWorks));
      paragraf57_.Show(item(kOtherPersonParagraph57));
    }
    // The group holds questions about the start as well as the days of care, so either part is
    // enough to show it.
    if (start_ || DurationOrEnd()) gb_Vznik_OSE_DLO->show();
    if (DurationOrEnd()) {
      gb_TrvUkon_Osetrovani->show();
      pecoval_.Show(item(kCaredPersonally));
      for (std::size_t n = 0; n < pece_.from.size(); ++n) {
        SetDateText(pece_.from[n], item(pece_.from_code + static_cast<int>(n)));
        SetDateText(pece_.to[n], item(pece_.to_code + static_cast<int>(n)));
      }
    }
  }
  // The maternity reason and the children are filled without regard to the chosen parts, and
  // SaveOstAttachment writes them the same way.
  if (kind_ == 3) {
    L_Zadost->setText(QString::fromUtf8("Nástup na peněžitou pomoc v mateřství"));
    gb_Vznik_PPM->show();
    ShowCombo(cb_Vznik_PPM_DuvodPece, item(kReason));
    const int child_codes[4] = {12637, 12635, 12641, 12639};  // of child 1; child 2 the next code
    for (std::size_t n = 0; n < 2; ++n)
      for (std::size_t i = 0; i < 4; ++i) children_[n][i]->setText(Q(item(child_codes[i] + static_cast<int>(n))));
  }
  if (kind_ == 5) {
    L_Zadost->setText(QString::fromUtf8("Zaměstnanec nastupuje na otcovskou"));
    gb_Vznik_OPP->show();
    ShowCombo(cb_Vznik_OPP_DuvodZadosti, item(kReason));
  }
  // Maternity states nothing for the payment.
  if (kind_ != 3 && DurationOrEnd()) {
    gb_Podklady->show();
    planovane_.Show(item(kPlannedShifts));
    odpracoval_.Show(item(kShiftsWorked));
    // The three period blocks are filled even if their questions are answered with no;
    // UpdateDependents decides afterwards which are visible. Answering yes later therefore brings
    // the stored dates back into view.
    for (const TPeriods* p : {&smeny_dlo_, &prace_, &volno_dny_})
      for (std::size_t n = 0; n < p->from.size(); ++n) {
        SetDateText(p->from[n], item(p->from_code + static_cast<int>(n)));
        SetDateText(p->to[n], item(p->to_code + static_cast<int>(n)));
      }
    volno_.Show(item(kSubstituteLeave));
    // Substitute leave is asked for long-term care, kind 6, and for no other kind.
    volno_.group->setVisible(kind_ == 6);
    prace_.group->setTitle(kind_ == 5 ? QString::fromUtf8(" Zaměstnanec pracoval v průběhu podpůrčí doby ve dnech ")
                                      : QString::fromUtf8(" Zaměstnanec pracoval ve dnech "));
    // The last-day group needs the end part itself; duration alone does not show it.
    if (end_) {
      gb_Ukonceni_PosledniDen->show();
      // For kind 2 the user answers whether the employee worked on the last day; the other kinds
      // give the date of the return instead.
      pracoval_posl_.group->setVisible(kind_ == 2);
      pracoval_posl_.Show(item(kWorkedLastDay));
      de_Ukonceni_OPP_DLO_DatumNavratDoPrace->setVisible(kind_ != 2);
      SetDateText(de_Ukonceni_OPP_DLO_DatumNavratDoPrace, item(kBackToWork));
      ne_Ukonceni_OST_OdpracovalHod->setText(Q(item(kHoursWorked)));
      ne_Ukonceni_OST_DelkaSmeny->setText(Q(item(kShiftLength)));
    }
  }
  // Needed because the setters used above do not emit the signals that would refresh the follow-up
  // questions. The early return for kinds without a request skips it, as their groups stay hidden.
  UpdateDependents();
}

// Works out the visibility of the follow-up questions from the current answers and the kind alone,
// so it gives the same result however often it runs. It neither clears values nor marks the form
// as changed.
void TF_NemPriOST::UpdateDependents() {
  // Entry 0 means that no special reason was chosen, so there are no children to name.
  gb_PPM_DetiVpeci->setVisible(cb_Vznik_PPM_DuvodPece->currentIndex() != 0);
  gb_OSE_ZavrenaSkola->setVisible(kind_ == 2 && cb_Vznik_OSE_DuvodOsetrovani->currentIndex() == 2);
  // Both follow-ups depend on another person drawing the benefit; the question about that person's
  // work is limited to kind 2. SaveOstAttachment applies the same two rules.
  const bool other = narok_ppm_.yes->isChecked();
  gb_Vznik_OSE_DLO_Paragraf57->setVisible(other);
  gb_Vznik_OSE_JinaOsoba->setVisible(other && kind_ == 2);
  // Planned shifts lead to different details: kinds 2 and 5 answer whether they were all worked,
  // kind 6 lists their days.
  const bool planned = planovane_.yes->isChecked();
  gb_TrvUkon_PlanovaneSmenyOdpracoval->setVisible(planned && (kind_ == 2 || kind_ == 5));
  smeny_dlo_.group->setVisible(planned && kind_ == 6);
  volno_dny_.group->setVisible(kind_ == 6 && volno_.yes->isChecked());
}

// Copies the answers into the record and then has it written, returning true only when the write
// succeeded. Each block carries the condition under which ShowOstAttachment filled its controls;
// writing a skipped control would replace a stored item with a default.
bool TF_NemPriOST::SaveOstAttachment() {
  const auto set = [this](int code, const std::string& text) { record_.SetItem(code, text); };
  set(kTelephone, S(se_ZamestnanecTelefon->text()));
  set(kEmail, S(se_ZamestnanecEmail->text()));
  // Writes the whole block of pairs, so a date the user emptied also replaces the old one in the
  // record.
  const auto store_periods = [&set](const TPeriods& p) {
    for (std::size_t n = 0; n < p.from.size(); ++n) {
      set(p.from_code + static_cast<int>(n), StoredDate(p.from[n]));
      set(p.to_code + static_cast<int>(n), StoredDate(p.to[n]));
    }
  };
  // Sickness and the allowances have no request, so for kinds 0, 1 and 4 just the telephone and
  // the e-mail are written.
  if (kind_ != 0 && kind_ != 4 && kind_ != 1) {
    if (start_) set(kFrom, StoredDate(de_Vznik_OST_OdeDne));
    if (DurationOrEnd() && kind_ != 5) set(kTo, StoredDate(de_TrvUkon_OST_DoDne));
    if (CareKind() && start_) {
      // The facility's name is cut to 200 characters before it is stored. The reason is saved as
      // the index of the combo box, the number ShowCombo reads back.
      if (kind_ == 2) {
        // The closed facility's name is kept unless its reason is chosen.
        if (cb_Vznik_OSE_DuvodOsetrovani->currentIndex() == 2) {
          set(kSchoolName, mem_Vznik_OSE_NazevZavreneSkoly->toPlainText().left(200).toStdString());
          set(kSchoolIco, S(se_Vznik_OSE_IcoZavreneSkoly->text()));
        }
        set(kSingle, osamely_.Text());
        set(kChildUnder16, dite16_.Text());
        set(kReason, std::to_string(cb_Vznik_OSE_DuvodOsetrovani->currentIndex()));
      } else {
        set(kAlternating, stridani_.Text());
      }
      set(kHousehold, domacnost_.Text());
      set(kOtherPersonBenefit, narok_ppm_.Text());
      // Without another person on the benefit the dependent answers are stored as "0", whatever is
      // still selected in their hidden groups.
      const bool other = narok_ppm_.Text() == "1";
      if (kind_ == 2) set(kOtherPersonWorks, other ? narok_rp_.Text() : "0");
      set(kOtherPersonParagraph57, other ? paragraf57_.Text() : "0");
      set(kRelation, std::to_string(cb_Vznik_OSE_DLO_Vztah->currentIndex()));
    }
    if (CareKind() && DurationOrEnd()) {
      set(kCaredPersonally, pecoval_.Text());
      store_periods(pece_);
    }
    if (kind_ == 3) {
      set(kReason, std::to_string(cb_Vznik_PPM_DuvodPece->currentIndex()));
      // The second child uses the next code of each kind: its surname goes to 12638 and its first
      // name to 12636.
      const int child_codes[4] = {12637, 12635, 12641, 12639};
      for (std::size_t n = 0; n < 2; ++n)
        for (std::size_t i = 0; i < 4; ++i)
          set(child_codes[i] + static_cast<int>(n), S(children_[n][i]->text()));
    }
    if (kind_ == 5) set(kReason, std::to_string(cb_Vznik_OPP_DuvodZadosti->currentIndex()));
    if (kind_ != 3 && DurationOrEnd()) {
      const bool planned = planovane_.Text() == "1";
      set(kPlannedShifts, planned ? "1" : "0");
      // A no to planned shifts forces this dependent answer to "0", so an earlier yes does not
      // stay in the record.
      if (kind_ == 2 || kind_ == 5) set(kShiftsWorked, planned ? odpracoval_.Text() : "0");
      // The shift days are written with a yes only; after a no the dates already in the record
      // stay as they are.
      if (kind_ == 6 && planned) store_periods(smeny_dlo_);
      // The worked days do not depend on the planned-shifts answer, so they are written either
      // way.
      store_periods(prace_);
      if (kind_ == 6) {
        set(kSubstituteLeave, volno_.Text());
        // As with the planned shifts, a no leaves the stored days of leave untouched.
        if (volno_.Text() == "1") store_periods(volno_dny_);
      }
      if (end_) {
        if (kind_ == 2)
          set(kWorkedLastDay, pracoval_posl_.Text());
        else
          set(kBackToWork, StoredDate(de_Ukonceni_OPP_DLO_DatumNavratDoPrace));
        set(kHoursWorked, S(ne_Ukonceni_OST_OdpracovalHod->text()));
        set(kShiftLength, S(ne_Ukonceni_OST_DelkaSmeny->text()));
      }
    }
  }
  bool written = false;
  try {
    // An unset callback counts as a failed write, the same as a callback returning false. The
    // record already holds the new values when the callback runs.
    written = write_ && write_();
  } catch (const std::exception&) {
    // An exception derived from std::exception becomes an ordinary failure, so the user gets the
    // message below and the dialog stays usable.
    written = false;
  }
  if (!written) {
    // The changes stay in the form, unsaved, and "Uložit" stays enabled.
    platform::show_message("Chyba", "Přílohu PN se nepodařilo zapsat do souboru.", 'E');
    // changed_ is left set on this path, so CanClose still asks and the save can be tried again.
    return false;
  }
  changed_ = false;
  m_Ulozit->setEnabled(false);
  return true;
}

// Decides whether the window may go away. An unchanged form closes without a question; Cancel
// keeps it open, and so does a Yes whose save failed, since the entries would otherwise be lost.
bool TF_NemPriOST::CanClose() {
  if (!changed_) return true;
  const platform::Answer a = platform::ask("Dotaz", "Chcete uložit provedené změny?", 'Q',
                                           platform::Buttons::YesNoCancel, platform::Answer::Yes);
  if (a == platform::Answer::Cancel || (a == platform::Answer::Yes && !SaveOstAttachment())) return false;
  // Reached after a No or a successful save. Clearing the flag means a further close request does
  // not repeat the question.
  changed_ = false;
  return true;
}

void TF_NemPriOST::reject() {
  // The window's close and Escape come here; the close question may keep
  // the form open.
  if (CanClose()) QDialog::reject();
}

// Shows the form and returns when it is closed. The dialog's result is ignored, because saving
// happens inside through the write callback and the caller learns of it there.
void ShowNemPriOST(TItemRecord& attachment, int benefit_kind, std::function<bool()> write, QWidget* parent) {
  TF_NemPriOST form(attachment, benefit_kind, std::move(write), parent);
  (void)form.exec();
}

}  // namespace pel::sickleave::sections
