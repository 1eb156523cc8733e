/*
 * Runs the modal form on which a clerk types the start of a sick leave case by hand, for either of
 * two case classes. The constructor sets one pointer, case_ or older_, and the methods branch on
 * it. BuildControls creates and wires the controls, then ShowStart fills them from the start
 * record and resets the change tracking. Choosing an employee is written to the case at once,
 * while the typed values wait for the add button: StoreStart checks them in a fixed order and
 * writes the record, and CloseQuery then registers the case if its kind needs it and accepts the
 * dialog.
 */
#include "sickleave/manual/forms/F_RucVznikDpn25.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/app/birth_numbers.h"
#include "core/codepages/code_pages.h"
#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::manual {
namespace {

using dpn25::Type_Dpn_obj;

// The start notice's fields behind the address's and the doctor's edits,
// in the edits' order.
constexpr platform::StoredTextField kAddress[7] = {
    dpn25::STAY_1_STREET,   dpn25::STAY_1_HOUSE,    dpn25::STAY_1_ORIENTATION, dpn25::STAY_1_TOWN,
    dpn25::STAY_1_SUPPLEMENT, dpn25::STAY_1_POSTCODE, dpn25::STAY_1_COUNTRY};
// Runs in step with doctor_, doctor_names and doctor_captions: index 6 is the postcode in each of
// them. A reordering has to be made in all of them together, otherwise values land in the wrong
// record field. Indexes 8 and 9 must stay last, because the older form deletes those two edits and
// loops over the first eight.
constexpr platform::StoredTextField kDoctor[10] = {
    dpn25doctor::DOCTOR_PROVIDER, dpn25doctor::DOCTOR_NAME,      dpn25doctor::DOCTOR_STREET,
    dpn25doctor::DOCTOR_HOUSE,    dpn25doctor::DOCTOR_ORIENTATION, dpn25doctor::DOCTOR_TOWN,
    dpn25doctor::DOCTOR_POSTCODE, dpn25doctor::DOCTOR_COUNTRY,   dpn25doctor::DOCTOR_TELEPHONE,
    dpn25doctor::DOCTOR_EMAIL};

// Record text is kept in Windows-1250 while the controls hold Unicode, so typed text passes
// through here on its way into a record, trimmed first. A decision number used as a search key
// needs the same conversion, or a number with accented letters would not match the stored bytes.
std::string ToRecord(const QString& text) {
  return core::FromUtf8(core::CodeTable::Windows1250, text.trimmed().toStdString());
}
// The way back from ToRecord, for display. It does not trim, so outer spaces in the given bytes
// remain visible in the edit.
QString FromRecord(const std::string& bytes) {
  return QString::fromStdString(core::ToUtf8(core::CodeTable::Windows1250, bytes));
}
// For building messages, which are joined with UTF-8 literals of this source; record fields need
// ToRecord instead.
std::string Utf8(const QString& text) { return text.toStdString(); }

// The month must be 1 to 12, since it indexes the table directly; ParseTypedDate tests it before
// calling. Century years are leap years only when divisible by 400, so February has 29 days in
// 2000 and 28 in 1900.
int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0)) return 29;
  return kDays[month - 1];
}

// The parts of a typed date; the word of the first wrong part, or empty.
struct TypedDate {
  // Set for blank text and for text made of nothing but dots, zeros and spaces. Then wrong stays
  // null, so a caller has to test this before it takes the date as typed.
  bool empty = false;
  // Stays all zero unless the three parts passed the checks, which lets callers store it for a
  // blank edit too.
  core::TYPDATUM date{};
  // Points to a string literal, so nothing is owned or freed; null means no part was found wrong.
  const char* wrong = nullptr;
};
// Splits day.month.year after removing spaces, so "5. 3. 2024" is read as 5, 3 and 2024. It shows
// no message and changes no control; the callers decide whether an empty or wrong date matters.
TypedDate ParseTypedDate(const QString& typed) {
  TypedDate r;
  QString text = typed;
  text.remove(' ');
  // A date of zeros counts as not filled in: "00.00.0000" has nothing left once dots and zeros are
  // removed. A real date keeps at least one other digit, for instance the 2 in 2000.
  QString rest = text;
  rest.remove('.').remove('0');
  if (rest.isEmpty()) {
    r.empty = true;
    return r;
  }
  const QStringList parts = text.split('.');
  bool ok_day = false, ok_month = false, ok_year = false;
  const int day = parts.value(0).trimmed().toInt(&ok_day);
  const int month = parts.value(1).trimmed().toInt(&ok_month);
  // Whatever follows the second dot is taken as the year, put together again with its dots. So
  // "1.2.2024." yields "2024.", which is no number and is reported as a wrong year instead of the
  // tail being dropped silently. Missing parts come back as empty strings and fail the conversion.
  const QString year_text = parts.size() > 2 ? QStringList(parts.mid(2)).join('.') : QString();
  const int year = year_text.trimmed().toInt(&ok_year);
  // The year is judged first, then the month, then the day, because the length of the month can
  // only be looked up once the other two are in range. With several wrong parts the first in this
  // order is named: "31.2.2023" fails on the day, since that February has 28, while "5.3.24" fails
  // on the year.
  if (!ok_year || year < 1900 || year > 2100) {
    r.wrong = "Rok";
  } else if (!ok_month || month < 1 || month > 12) {
    r.wrong = "Měsíc";
  } else if (!ok_day || day < 1 || day > DaysInMonth(month, year)) {
    r.wrong = "Den";
  } else {
    r.date = core::TYPDATUM{static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(month),
                            static_cast<std::uint16_t>(year)};
  }
  return r;
}

// Compares year, then month, then day, so 1.2.2024 is later than 31.1.2024. Equal dates are not
// later, and the checks built on this therefore accept the same day.
bool Later(core::TYPDATUM a, core::TYPDATUM b) {
  return std::tie(a.ROK, a.MES, a.DEN) > std::tie(b.ROK, b.MES, b.DEN);
}
// Pads to a fixed form, 5.3.2024 becoming "05.03.2024". The zero date gives empty text, which
// ParseTypedDate reads back as empty, so an unset date survives a round trip through its edit.
QString DateText(core::TYPDATUM d) {
  if (d == core::TYPDATUM{}) return {};
  return QStringLiteral("%1.%2.%3")
      .arg(d.DEN, 2, 10, QChar('0'))
      .arg(d.MES, 2, 10, QChar('0'))
      .arg(d.ROK, 4, 10, QChar('0'));
}
// "08:30" gives HOD 8 and MIN 30. A part that is not a number counts as 0, since toInt returns 0
// on failure, and anything after a second colon is ignored.
core::TYPHODMINSEK TimeOf(const QString& text) {
  const QStringList parts = text.trimmed().split(':');
  core::TYPHODMINSEK t;
  if (parts.size() < 2) return t;
  t.HOD = static_cast<std::uint8_t>(parts[0].toInt());
  t.MIN = static_cast<std::uint8_t>(parts[1].toInt());
  return t;
}
// The zero time is shown as an empty edit, so unused outing rows stay blank instead of filling
// with zeros.
QString TimeText(core::TYPHODMINSEK t) {
  if (t == core::TYPHODMINSEK{}) return {};
  return QStringLiteral("%1:%2").arg(t.HOD, 2, 10, QChar('0')).arg(t.MIN, 2, 10, QChar('0'));
}
std::uint16_t Tenths(const QString& text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  return static_cast<std::uint16_t>(t.toDouble() * 10.0 + 0.5);
}

void Error(const std::string& text) { platform::show_message("Chyba", text, 'E'); }

// The position of an entry is the benefit kind itself: Kind() returns the combo index and that
// number is stored in the record. Entries must not be moved, and index 1 stands for a kind not
// chosen yet, which StoreStart refuses.
const char* const kKinds[7] = {"0...Nemocenské (NEM)",
                               "1...Nevyplněno",
                               "2...Ošetřovné (OSE)",
                               "3...Peněžitá pomoc v mateřství (PPM)",
                               "4...Vyrovnávací příspěvek v těhotenství a mateřství (VPM)",
                               "5...Otcovská (OPP)",
                               "6...Dlouhodobé ošetřovné (DLO)"};

}  // namespace

// The checker used when the context supplies none. A blank date passes unless required, and a good
// one is rewritten in the padded form, so "5.3.2024" becomes "05.03.2024". Since setText does not
// emit textEdited, that rewriting is not reported as the clerk's own typing.
bool CheckTypedDate(QLineEdit& edit, const QString& label, bool required, bool not_after_today,
                    core::TYPDATUM today) {
  const std::string name = "Údaj \"" + Utf8(label) + "\"";
  const TypedDate typed = ParseTypedDate(edit.text());
  if (typed.empty) {
    if (!required) return true;
    Error(name + " musí být vyplněn");
    return false;
  }
  if (typed.wrong) {
    // The message quotes the text without spaces, the way the parser saw it.
    QString text = edit.text();
    text.remove(' ');
    Error(name + " nemá správně zadán " + typed.wrong + " [" + Utf8(text) + "]");
    return false;
  }
  // The comparison is strict, so today's date itself is accepted.
  if (not_after_today && Later(typed.date, today)) {
    Error(name + " nesmí být vyšší než aktuální datum [případně zkontrolujte nastavení v PC]");
    return false;
  }
  edit.setText(DateText(typed.date));
  return true;
}

// Keeps the address of the case, not a copy, so the case has to outlive the form. The pointer is
// set before the body runs because BuildControls already depends on which of the two case classes
// is in use.
TF_Rucne_VznikDpnInfo25::TF_Rucne_VznikDpnInfo25(ManualStartContext& context, dpn25::Type_Neschopenka_obj& c,
                                                 QWidget* parent)
    : QDialog(parent), context_(context), case_(&c) {
  setObjectName("F_Rucne_VznikDpnInfo25");
  setWindowTitle("Podrobné údaje o eNeschopence");
  // The controls must exist before ShowStart, which writes into them and then hides most of the
  // sections.
  BuildControls();
  ShowStart();
}

// Same sequence for the older case class. With older_ set, BuildControls uses that form's control
// names where they differ and finally removes the controls its notice cannot hold.
TF_Rucne_VznikDpnInfo25::TF_Rucne_VznikDpnInfo25(ManualStartContext& context, dpn::Type_Neschopenka_obj& c,
                                                 QWidget* parent)
    : QDialog(parent), context_(context), older_(&c) {
  setObjectName("F_Rucne_VznikDpnInfo");
  setWindowTitle("Podrobné údaje o eNeschopence");
  BuildControls();
  ShowStart();
}

TF_Rucne_VznikDpnInfo25::~TF_Rucne_VznikDpnInfo25() = default;

// Creates the sections from top to bottom, connects the signals afterwards and trims the result
// for the older form last. Widgets belong to their Qt parents, so the member pointers are mere
// references and need no deletion in the destructor.
void TF_Rucne_VznikDpnInfo25::BuildControls() {
  auto* root = new QVBoxLayout(this);
  auto* tab = new QWidget(this);
  tab->setObjectName("ts_Vznik");
  root->addWidget(tab);
  auto* sheet = new QVBoxLayout(tab);
  // Hands back the grid of the new box, which the box owns; the box itself goes into the caller's
  // member so that whole sections can be shown and hidden later.
  auto group = [&](QGroupBox*& box, const char* name, const char* caption) {
    box = new QGroupBox(QString::fromUtf8(caption), tab);
    box->setObjectName(name);
    sheet->addWidget(box);
    return new QGridLayout(box);
  };
  // One logical column takes two grid cells, label and edit: column 0 uses cells 0 and 1, column 1
  // uses cells 2 and 3. The caption is also kept as the tooltip, from which IsValidDateVznik takes
  // the field's name for its messages. The signal is textEdited, not textChanged, so values filled
  // in by setText do not count as typing.
  auto edit = [this](QGridLayout* grid, QLineEdit*& e, const char* name, const char* caption, int row,
                     int column = 0) {
    e = new QLineEdit(grid->parentWidget());
    e->setObjectName(name);
    e->setToolTip(QString::fromUtf8(caption));
    auto* l = new QLabel(QString::fromUtf8(caption), grid->parentWidget());
    grid->addWidget(l, row, column * 2);
    grid->addWidget(e, row, column * 2 + 1);
    connect(e, &QLineEdit::textEdited, this, &TF_Rucne_VznikDpnInfo25::ChangeSheetVznik);
    return l;
  };
  // Leaves the placing in a grid and the signal connections to the caller, since some of these
  // combos share one cell and their handlers differ.
  auto combo = [this](QWidget* parent, QComboBox*& cb, const char* name, std::initializer_list<const char*> items) {
    cb = new QComboBox(parent);
    cb->setObjectName(name);
    for (const char* i : items) cb->addItem(QString::fromUtf8(i));
  };

  QGridLayout* g = group(gb_Zamestnanec, "gb_Zamestnanec", "Zaměstnanec");
  cb_Kmen_IDzam = new QComboBox(gb_Zamestnanec);
  cb_Kmen_IDzam->setObjectName("cb_Kmen_IDzam");
  // Each entry starts with the employee's id followed by three dots, and ChosenEmployeeId and the
  // search loops parse the id back from that text. This first entry therefore yields 0, the value
  // used for no employee. A change of the format has to be made in those places as well.
  cb_Kmen_IDzam->addItem(QString::fromUtf8("0...ID není ve mzdách k dispozici"));
  for (const ManualStartEmployee& e : context_.employees)
    cb_Kmen_IDzam->addItem(QString::number(e.id) + "..." + QString::fromStdString(e.surname + " " + e.first_name));
  g->addWidget(cb_Kmen_IDzam, 0, 0, 1, 3);
  b_Kmen_IDzam = new QPushButton("...", gb_Zamestnanec);
  b_Kmen_IDzam->setObjectName("b_Kmen_IDzam");
  // Push buttons in a QDialog are auto-default, so without this Enter in an edit could open the
  // picker.
  b_Kmen_IDzam->setAutoDefault(false);
  g->addWidget(b_Kmen_IDzam, 0, 3);
  // The older form binds the name and the birth date to its record.
  edit(g, e_Kmen_Prijmeni, older_ ? "se_Kmen_Prijmeni" : "e_Kmen_Prijmeni", "Příjmení", 1);
  edit(g, e_Kmen_Jmeno, older_ ? "se_Kmen_Jmeno" : "e_Kmen_Jmeno", "Jméno", 1, 1);
  edit(g, e_Kmen_RodneCislo, "e_Kmen_RodneCislo", "Rodné číslo", 2);
  edit(g, e_Kmen_DatumNarozeni, older_ ? "de_Kmen_DatumNarozeni" : "e_Kmen_DatumNarozeni", "Datum narození", 2, 1);
  // These four display the chosen employee's data and are filled by code alone, so typing in them
  // is ruled out.
  for (QLineEdit* e : {e_Kmen_Prijmeni, e_Kmen_Jmeno, e_Kmen_RodneCislo, e_Kmen_DatumNarozeni}) e->setEnabled(false);
  QLabel* telephone_label = edit(g, se_ZamestnanecTelefon, "se_ZamestnanecTelefon", "Kontaktní telefon", 3);
  QLabel* email_label = edit(g, se_ZamestnanecEmail, "se_ZamestnanecEmail", "Kontaktní email", 3, 1);

  g = group(gb_Vznik_AdresaMistaPobytu, "gb_Vznik_AdresaMistaPobytu",
            " Adresa místa pobytu (případně adresa, na kterou je vyplácen mzda, plat, či odměna) ");
  const char* address_names[7] = {"se_Vznik_Ulice",     "se_Vznik_CisloPopisne", "se_Vznik_CisloOrientacni",
                                  "se_Vznik_NazevObce", "se_Vznik_AdresaDodatek", "se_Vznik_PSC",
                                  "se_Vznik_KodStatu"};
  const char* address_captions[7] = {"Ulice", "Číslo popisné", "Číslo orientační", "Obec", "Dodatek", "PSČ", "Stát"};
  // Two fields to a row: index 5, the postcode, lands in row 2 in the second column pair.
  for (int i = 0; i < 7; ++i) edit(g, address_[i], address_names[i], address_captions[i], i / 2, i % 2);

  g = group(gb_PosledniDenPredDpn, "gb_PosledniDenPredDpn", " Posl. den v zaměstnání ");
  edit(g, de_Vznik_NaposledPracoval, "de_Vznik_NaposledPracoval", "Datum kdy zaměstnanec naposled pracoval", 0);
  edit(g, ne_Vznik_NaposledOdpracoval, "ne_Vznik_NaposledOdpracoval", "Odpracováno hodin", 1);
  edit(g, ne_Vznik_RucneDelkaSmenyPosl, "ne_Vznik_RucneDelkaSmenyPosl", "Délka směny", 2);

  g = group(gb_Neschopnost, "gb_Neschopnost", " DPN ");
  combo(gb_Neschopnost, cb_Vznik_TypDpn, older_ ? "cb_TypDpn" : "cb_Vznik_TypDpn", {});
  for (const char* k : kKinds) cb_Vznik_TypDpn->addItem(QString::fromUtf8(k));
  g->addWidget(cb_Vznik_TypDpn, 0, 0, 1, 2);
  combo(gb_Neschopnost, cb_Vznik_OCRtypCoronaV, "cb_Vznik_OCRtypCoronaV",
        {"0...OČR: klasické", "1...OČR: prodloužené (kovid, povodně apod.)"});
  combo(gb_Neschopnost, cb_Vznik_OPPtypHospitalizace, "cb_Vznik_OPPtypHospitalizace",
        {"0...Otcovská: klasická", "1...Otcovská: hospitalizace dítěte"});
  combo(gb_Neschopnost, cb_Vznik_PPM_MatkaPece, "cb_Vznik_PPM_MatkaPece",
        {"0...PPM nastupuje matka", "1...dítě svěřené do péče", "2...dohoda s matkou", "3...závažná nemoc matky",
         "4...matka zemřela"});
  // The three subtype combos lie on top of each other in one cell. That works because each belongs
  // to a different kind and the update methods show at most the one that fits.
  for (QComboBox* cb : {cb_Vznik_OCRtypCoronaV, cb_Vznik_OPPtypHospitalizace, cb_Vznik_PPM_MatkaPece})
    g->addWidget(cb, 1, 0, 1, 2);
  L_NeschopenOd = edit(g, de_Vznik_DatumNeschopenOd, "de_Vznik_DatumNeschopenOd", "Neschopen od", 2);
  L_RucZad = edit(g, de_Vznik_DatumRucZad, "de_Vznik_DatumRucZad", "Ručně zadáno", 3);
  // The clerk can see this date but not change it; it comes from the start record.
  de_Vznik_DatumRucZad->setReadOnly(true);
  L_CisloRozhodnuti = edit(g, se_Vznik_CisloRozhodnuti, "se_Vznik_CisloRozhodnuti", "Číslo rozhodnutí", 4);
  L_CisloRozhodnuti->setObjectName("L_CisloRozhodnuti");
  chb_Vznik_Zahranicni = new QCheckBox(QString::fromUtf8("Zahraniční"), gb_Neschopnost);
  chb_Vznik_Zahranicni->setObjectName("chb_Vznik_Zahranicni");
  g->addWidget(chb_Vznik_Zahranicni, 5, 0);

  g = group(gb_Vznik_LekarVystavil, "gb_Vznik_LekarVystavil", " Vystavil ");
  const char* doctor_names[10] = {"se_Vznik_LekNazevPZS",    "se_Vznik_LekJmenoLekare", "se_Vznik_LekUlice",
                                  "se_Vznik_LekCisloPopisne", "se_Vznik_LekCisloOrientacni",
                                  "se_Vznik_LekNazevObce",   "se_Vznik_LekPSC",         "se_Vznik_LekKodStatu",
                                  "se_Vznik_LekTelefon",     "se_Vznik_LekEmail"};
  const char* doctor_captions[10] = {"Název PZS", "Lékař", "Ulice", "Číslo popisné", "Číslo orientační",
                                     "Obec",      "PSČ",   "Stát",  "Telefon",       "Email"};
  // The labels are remembered just for the end of this method, where the older form deletes the
  // last two together with their edits.
  std::array<QLabel*, 10> doctor_labels{};
  for (int i = 0; i < 10; ++i)
    doctor_labels[i] = edit(g, doctor_[i], doctor_names[i], doctor_captions[i], i / 2, i % 2);

  if (older_)
    g = group(gb_Vznik_NEM_Upresneni, "gb_Vznik_UpresneniNeschopnosti", " Upřesnění neschopnosti ");
  else
    g = group(gb_Vznik_NEM_Upresneni, "gb_Vznik_NEM_Upresneni", " Upřesnění nemocenské");
  // Uses clicked, which a setChecked call does not emit, so loading a record leaves the change
  // tracking alone.
  auto check = [&](QCheckBox*& box, const char* name, const char* caption, int row) {
    box = new QCheckBox(QString::fromUtf8(caption), gb_Vznik_NEM_Upresneni);
    box->setObjectName(name);
    g->addWidget(box, row, 0);
    connect(box, &QCheckBox::clicked, this, &TF_Rucne_VznikDpnInfo25::ChangeSheetVznik);
  };
  check(chb_Vznik_NEM_PracovniUraz, "chb_Vznik_NEM_PracovniUraz", "Pracovní úraz", 0);
  check(chb_Vznik_NEM_UrazJinaOsoba, "chb_Vznik_NEM_UrazJinaOsoba", "Úraz zaviněný jinou osobou", 1);
  check(chb_Vznik_NEM_AlkoholOmamneLatky, "chb_Vznik_NEM_AlkoholOmamneLatky", "Úraz: alkohol, omamné látky", 2);

  g = group(rg_Vznik_KarantenaIzolace, "rg_Vznik_KarantenaIzolace", " Karanténa, Izolace");
  const char* quarantine[3] = {"Není", "Karanténa", "Izolace"};
  for (int i = 0; i < 3; ++i) {
    quarantine_[i] = new QRadioButton(QString::fromUtf8(quarantine[i]), rg_Vznik_KarantenaIzolace);
    quarantine_[i]->setObjectName(QStringLiteral("rb_Vznik_KarantenaIzolace%1").arg(i));
    g->addWidget(quarantine_[i], 0, i);
    connect(quarantine_[i], &QRadioButton::clicked, this, &TF_Rucne_VznikDpnInfo25::ChangeSheetVznik);
  }
  // Radio buttons with one parent exclude each other, so exactly one of the three is checked from
  // here on, starting with none of the two measures.
  quarantine_[0]->setChecked(true);

  g = group(gb_Vznik_Vychazky, "gb_Vznik_Vychazky", " Vycházky ");
  edit(g, de_Vznik_DatumVychazkyOd, "de_Vznik_DatumVychazkyOd", "Datum vycházky Od", 0);
  edit(g, de_Vznik_DatumVychazkyDo, "de_Vznik_DatumVychazkyDo", "Datum vycházky Do", 0, 1);
  for (int n = 0; n < 6; ++n) {
    // The strings live for one pass of the loop, which is enough because edit copies name and
    // caption into Qt strings. The names count from 1 and the arrays from 0, so walk_from_[0] is
    // the first outing.
    const std::string from = "se_Vznik_CasVychazky" + std::to_string(n + 1) + "Od";
    const std::string to = "se_Vznik_CasVychazky" + std::to_string(n + 1) + "Do";
    const std::string caption = " " + std::to_string(n + 1) + ". ";
    edit(g, walk_from_[n], from.c_str(), caption.c_str(), n + 1);
    edit(g, walk_to_[n], to.c_str(), caption.c_str(), n + 1, 1);
  }

  g = group(gb_DotazOST, "gb_DotazOST", " Dotaz registrace ");
  // Left without text here, as the heading depends on the kind; cb_Vznik_TypDpnChange fills it in
  // when it shows the section.
  L_Osoba = new QLabel(gb_DotazOST);
  L_Osoba->setObjectName("L_Osoba");
  g->addWidget(L_Osoba, 0, 0, 1, 4);
  g->addWidget(new QLabel(QString::fromUtf8("Pro případnou registraci na ČSSZstačí zadat: BUĎ Rodné číslo NEBO "
                                            "Příjmení, Jméno, Datum narození"),
                          gb_DotazOST),
               1, 0, 1, 4);
  edit(g, se_Vznik_Ost_RodneCislo, "se_Vznik_Ost_RodneCislo", "Rodné číslo", 2);
  edit(g, se_Vznik_Ost_Prijmeni, "se_Vznik_Ost_Prijmeni", "Příjmení", 3);
  edit(g, se_Vznik_Ost_Jmeno, "se_Vznik_Ost_Jmeno", "Jméno", 3, 1);
  edit(g, de_Vznik_Ost_DatumNarozeni, "de_Vznik_Ost_DatumNarozeni", "Datum narození", 4);

  auto* buttons = new QHBoxLayout;
  root->addLayout(buttons);
  b_VznikRucZad_Pridat = new QPushButton("Přidat do seznamu", this);
  b_VznikRucZad_Pridat->setObjectName("b_VznikRucZad_Pridat");
  b_VznikRucZad_Zrusit = new QPushButton("Zrušit", this);
  b_VznikRucZad_Zrusit->setObjectName("b_VznikRucZad_Zrusit");
  // Neither button may become the default one. Enter in an edit then just finishes that edit and
  // runs its checks, instead of adding or cancelling the case.
  for (QPushButton* b : {b_VznikRucZad_Pridat, b_VznikRucZad_Zrusit}) {
    b->setAutoDefault(false);
    b->setDefault(false);
    buttons->addWidget(b);
  }

  // Connected after the combos have been filled on purpose: adding the first item to an empty
  // combo moves its index from -1 to 0 and emits currentIndexChanged, which would run the handlers
  // on a half-built form.
  connect(cb_Kmen_IDzam, &QComboBox::currentIndexChanged, this, &TF_Rucne_VznikDpnInfo25::cb_Kmen_IDzamChange);
  connect(b_Kmen_IDzam, &QPushButton::clicked, this, &TF_Rucne_VznikDpnInfo25::b_Kmen_IDzamClick);
  connect(cb_Vznik_TypDpn, &QComboBox::currentIndexChanged, this, [this] {
    ChangeSheetVznik();
    cb_Vznik_TypDpnChange();
  });
  for (QComboBox* cb : {cb_Vznik_OCRtypCoronaV, cb_Vznik_OPPtypHospitalizace, cb_Vznik_PPM_MatkaPece}) {
    connect(cb, &QComboBox::currentIndexChanged, this, [this] {
      ChangeSheetVznik();
      SubtypeChange();
    });
  }
  connect(chb_Vznik_Zahranicni, &QCheckBox::clicked, this, [this] {
    ChangeSheetVznik();
    SubtypeChange();
  });
  // editingFinished comes on leaving the edit or pressing Enter, even if the text is the same as
  // before. The two handlers for the incapacity and last worked dates therefore compare with the
  // text seen last.
  connect(de_Vznik_DatumNeschopenOd, &QLineEdit::editingFinished, this,
          &TF_Rucne_VznikDpnInfo25::de_Vznik_DatumNeschopenOdExit);
  connect(de_Vznik_NaposledPracoval, &QLineEdit::editingFinished, this,
          &TF_Rucne_VznikDpnInfo25::de_Vznik_NaposledPracovalExit);
  connect(se_Vznik_Ost_RodneCislo, &QLineEdit::editingFinished, this,
          &TF_Rucne_VznikDpnInfo25::se_Vznik_Ost_RodneCisloExit);
  for (QLineEdit* e : {de_Vznik_DatumVychazkyOd, de_Vznik_DatumVychazkyDo, de_Vznik_Ost_DatumNarozeni})
    connect(e, &QLineEdit::editingFinished, this, &TF_Rucne_VznikDpnInfo25::ChangeSheetVznik);
  connect(b_VznikRucZad_Pridat, &QPushButton::clicked, this, &TF_Rucne_VznikDpnInfo25::b_VznikRucZad_PridatClick);
  connect(b_VznikRucZad_Zrusit, &QPushButton::clicked, this, &TF_Rucne_VznikDpnInfo25::b_VznikRucZad_ZrusitClick);

  if (older_) {
    // What the older notice has no place for is not offered at all.
    auto drop = [](auto*& w) {
      // Deleting a widget also takes it out of its layout and breaks its connections. The pointer
      // is nulled through the reference, so the later null tests in ShowStart can tell that the
      // control is absent.
      delete w;
      w = nullptr;
    };
    drop(telephone_label);
    drop(email_label);
    drop(se_ZamestnanecTelefon);
    drop(se_ZamestnanecEmail);
    for (int i : {8, 9}) {  // the doctor's telephone and e-mail
      drop(doctor_labels[i]);
      drop(doctor_[i]);
    }
    drop(chb_Vznik_Zahranicni);
    drop(cb_Vznik_OPPtypHospitalizace);
    drop(cb_Vznik_PPM_MatkaPece);
    drop(gb_DotazOST);  // with the person's edits and heading
    // These children were destroyed along with the group box, but drop nulls just the pointer it
    // is given. Without these assignments they would dangle.
    se_Vznik_Ost_Prijmeni = se_Vznik_Ost_Jmeno = se_Vznik_Ost_RodneCislo = de_Vznik_Ost_DatumNarozeni = nullptr;
    L_Osoba = nullptr;
  }
}

// Loads the record into the controls, then hides the sections that depend on kind or employee
// until a choice brings them up. Filling must not look like a choice by the clerk: with the two
// blockers in place, selecting the stored employee or kind does not run the handlers that write to
// the case or renew the decision number.
void TF_Rucne_VznikDpnInfo25::ShowStart() {
  const QSignalBlocker block_employee(cb_Kmen_IDzam);
  const QSignalBlocker block_kind(cb_Vznik_TypDpn);
  const Type_Dpn_obj* start = case_ ? case_->start : nullptr;
  for (QLineEdit* e : {e_Kmen_Prijmeni, e_Kmen_Jmeno, e_Kmen_RodneCislo, e_Kmen_DatumNarozeni}) e->clear();
  cb_Kmen_IDzam->setCurrentIndex(0);
  // In the older form this does the filling, and the block below is skipped because start comes
  // from case_.
  if (older_) ShowOlderStart();
  if (start) {
    // If no entry carries the stored id, the combo stays on the first one, which stands for no
    // employee.
    for (int i = 0; i < cb_Kmen_IDzam->count(); ++i)
      if (cb_Kmen_IDzam->itemText(i).section("...", 0, 0).toInt() == start->GetEmployeeId()) {
        cb_Kmen_IDzam->setCurrentIndex(i);
        break;
      }
    se_ZamestnanecTelefon->setText(FromRecord(start->Fields().text(dpn25::TELEPHONE)));
    se_ZamestnanecEmail->setText(FromRecord(start->Fields().text(dpn25::EMAIL)));
    for (int i = 0; i < 7; ++i) address_[i]->setText(FromRecord(start->Fields().text(kAddress[i])));
    for (int i = 0; i < 10; ++i) doctor_[i]->setText(FromRecord(start->Fields().text(kDoctor[i])));
    de_Vznik_NaposledPracoval->setText(DateText(start->Fields().get(dpn25::LAST_DAY_WORKED)));
    // A stored kind beyond the last entry, such as 7, falls back to entry 1, the kind not filled
    // in, so the index stays inside the list.
    cb_Vznik_TypDpn->setCurrentIndex(start->GetBenefitKind() <= 6 ? start->GetBenefitKind() : 1);
    de_Vznik_DatumNeschopenOd->setText(DateText(start->Fields().get(dpn25::INCAPACITY_FROM)));
    de_Vznik_DatumRucZad->setText(DateText(start->Fields().get(dpn25::MANUAL_ENTRY_DATE)));
    se_Vznik_CisloRozhodnuti->setText(FromRecord(start->GetDecisionNumber()));
    chb_Vznik_Zahranicni->setChecked(start->Fields().u8(dpn25::ABROAD) != 0);
    chb_Vznik_NEM_PracovniUraz->setChecked(start->Fields().u8(dpn25::WORK_INJURY) != 0);
    chb_Vznik_NEM_UrazJinaOsoba->setChecked(start->Fields().u8(dpn25::INJURY_BY_OTHER) != 0);
    chb_Vznik_NEM_AlkoholOmamneLatky->setChecked(start->Fields().u8(dpn25::ALCOHOL_OR_DRUGS) != 0);
    de_Vznik_DatumVychazkyOd->setText(DateText(start->Fields().get(dpn25::OUTING_FROM, 0)));
    de_Vznik_DatumVychazkyDo->setText(DateText(start->Fields().get(dpn25::OUTING_TO, 0)));
    for (int n = 0; n < 6; ++n) {
      walk_from_[n]->setText(TimeText(start->Fields().get(dpn25::OUTING_TIME_FROM, 0, n)));
      walk_to_[n]->setText(TimeText(start->Fields().get(dpn25::OUTING_TIME_TO, 0, n)));
    }
    se_Vznik_Ost_Prijmeni->setText(FromRecord(start->Fields().text(dpn25::PERSON_SURNAME)));
    se_Vznik_Ost_Jmeno->setText(FromRecord(start->Fields().text(dpn25::PERSON_FIRST_NAME)));
    se_Vznik_Ost_RodneCislo->setText(FromRecord(start->Fields().text(dpn25::PERSON_BIRTH_NUMBER)));
    de_Vznik_Ost_DatumNarozeni->setText(DateText(start->Fields().get(dpn25::PERSON_BIRTH_DATE)));
  }
  current_employee_index_ = cb_Kmen_IDzam->currentIndex();
  // The null test is needed because the older form has deleted some of these. The kind combo is
  // not in the list, so the clerk can always pick a kind, and that choice decides what appears
  // again.
  for (QWidget* w : std::initializer_list<QWidget*>{
           gb_Vznik_AdresaMistaPobytu, gb_PosledniDenPredDpn, gb_Vznik_LekarVystavil, gb_Vznik_NEM_Upresneni,
           gb_Vznik_Vychazky, gb_DotazOST, cb_Vznik_OCRtypCoronaV, cb_Vznik_OPPtypHospitalizace,
           cb_Vznik_PPM_MatkaPece, de_Vznik_DatumNeschopenOd, L_NeschopenOd, de_Vznik_DatumRucZad, L_RucZad,
           se_Vznik_CisloRozhodnuti, L_CisloRozhodnuti, chb_Vznik_Zahranicni})
    if (w) w->hide();
  rg_Vznik_KarantenaIzolace->show();
  // The starting points for detecting a change: the exit handlers and StoreStart compare the
  // current texts with these two.
  last_start_seen_ = de_Vznik_DatumNeschopenOd->text();
  last_worked_seen_ = de_Vznik_NaposledPracoval->text();
  // Reset at the very end, after the last control has been filled, so that loading itself never
  // counts as a change.
  modified_ = false;
  close_state_ = kCloseCancel;
}

// The index serves directly as the benefit kind, which holds as long as the combo is filled from
// kKinds in order.
int TF_Rucne_VznikDpnInfo25::Kind() const { return cb_Vznik_TypDpn->currentIndex(); }

bool TF_Rucne_VznikDpnInfo25::HasStart() const {
  return older_ ? older_->start != nullptr : case_->start != nullptr;
}

// The id held by the start record, as opposed to ChosenEmployeeId, which reads the combo.
// cb_Kmen_IDzamChange tells a real change by the difference between the two. Without a start the
// result is 0, the same as for no employee.
std::int32_t TF_Rucne_VznikDpnInfo25::StartEmployeeId() const {
  if (older_) return older_->start ? older_->start->GetEmployeeId() : 0;
  return case_->start ? case_->start->GetEmployeeId() : 0;
}

// Returned as an untyped pointer so that one method can serve both case classes; callers merely
// test it for null.
const void* TF_Rucne_VznikDpnInfo25::LinkedEmployee() const {
  return older_ ? older_->EmployeeRecord() : case_->EmployeeRecord();
}

// Takes the digits before the first three dots, so an entry starting "12..." gives 12. Text that
// is no number gives 0.
std::int32_t TF_Rucne_VznikDpnInfo25::ChosenEmployeeId() const {
  return cb_Kmen_IDzam->currentText().section("...", 0, 0).toInt();
}

// The pointer leads into the context's own list and stays good while that list is not changed.
// Null means that no entry has this id, which callers must expect for id 0.
const ManualStartEmployee* TF_Rucne_VznikDpnInfo25::FindEmployee(std::int32_t id) const {
  for (const ManualStartEmployee& e : context_.employees)
    if (e.id == id) return &e;
  return nullptr;
}

// A silent test, for rules that compare several dates: it neither reports nor tells blank from
// wrong. On failure the caller's date is left untouched, so callers that ignore the result rely on
// having zeroed it first.
bool TF_Rucne_VznikDpnInfo25::DateFilledAndValid(QLineEdit* edit, core::TYPDATUM& date) const {
  const TypedDate typed = ParseTypedDate(edit->text());
  if (typed.empty || typed.wrong) return false;
  date = typed.date;
  return true;
}

// Moves the case to another employee and refreshes whatever depends on it. Nothing happens without
// a start or when the chosen id is the one already stored, so picking the same person again does
// not overwrite an address the clerk has edited.
void TF_Rucne_VznikDpnInfo25::cb_Kmen_IDzamChange() {
  if (!employee_change_allowed_ || !HasStart()) return;
  const std::int32_t id = ChosenEmployeeId();
  if (id == StartEmployeeId()) return;
  const ManualStartEmployee* employee = FindEmployee(id);
  // Id 0 without a list entry is a legal choice and unlinks the employee. Another id that is not
  // in the list is an error, reported before the case has been touched.
  if (id != 0 && !employee) {
    platform::show_message("Interní chyba",
                           "Změnili jsme DPN identifikátor zaměstnance,\rale nepodařilo se nám přenastavit Objekt "
                           "kmenových údajů pro DPN\rUkončete prosím ihned práci s eNeschopenkami a za chvíli zkuste "
                           "znovu.\rPokud potíže přetrvávají nebo se opakují, informujte prosím naši firmu",
                           'E');
    current_employee_index_ = cb_Kmen_IDzam->currentIndex();
    return;
  }
  // Id and master record are set as a pair and at once, since UpdateEmployeeSections and
  // FillShiftLength below read the employee from the case and not from the combo.
  if (older_) {
    older_->SetEmployeeId(id);
    older_->SetEmployeeRecord(employee ? employee->master : nullptr);
  } else {
    case_->SetEmployeeId(id);
    case_->SetEmployeeRecord(employee ? employee->master : nullptr);
  }
  employee_changed_ = true;
  current_employee_index_ = cb_Kmen_IDzam->currentIndex();
  ShowEmployee(employee);
  UpdateEmployeeSections();
  core::TYPDATUM entered{}, worked{}, start{};
  // The shift length depends on the employee too, so it is looked up again even though the dates
  // are unchanged; hence the forced call. It is left out unless the three dates are valid and the
  // last worked day is not after the start, which also avoids messages about fields the clerk has
  // yet to fill.
  if (DateFilledAndValid(de_Vznik_DatumRucZad, entered) && DateFilledAndValid(de_Vznik_NaposledPracoval, worked) &&
      DateFilledAndValid(de_Vznik_DatumNeschopenOd, start) && !Later(worked, start))
    FillShiftLength(true);
}

// Replaces the employee's data and the address with the values from the list; a null employee
// clears them. The list holds UTF-8, not record bytes, which is why the texts do not go through
// FromRecord.
void TF_Rucne_VznikDpnInfo25::ShowEmployee(const ManualStartEmployee* employee) {
  auto set = [](QLineEdit* e, const std::string* text) { e->setText(text ? QString::fromStdString(*text) : QString()); };
  set(e_Kmen_Prijmeni, employee ? &employee->surname : nullptr);
  set(e_Kmen_Jmeno, employee ? &employee->first_name : nullptr);
  set(e_Kmen_RodneCislo, employee ? &employee->birth_number : nullptr);
  set(e_Kmen_DatumNarozeni, employee ? &employee->birth_date : nullptr);
  // The older form has deleted these two edits and their pointers are null.
  if (!older_) {
    set(se_ZamestnanecTelefon, employee ? &employee->telephone : nullptr);
    set(se_ZamestnanecEmail, employee ? &employee->email : nullptr);
  }
  const std::string* address[7] = {nullptr};
  // A copy without spaces, "110 00" becoming "11000". It is declared outside the block because the
  // address array points to it until the loop at the end has run.
  std::string postcode;
  if (employee) {
    postcode = employee->postcode;
    std::erase(postcode, ' ');
    address[0] = &employee->street;
    address[1] = &employee->house_number;
    address[2] = &employee->orientation_number;
    address[3] = &employee->town;
    address[5] = &postcode;
    address[6] = &employee->country;
  }
  for (int i = 0; i < 7; ++i) set(address_[i], address[i]);  // the supplement is always cleared
}

// Shows what makes sense only with an employee. In the older form the address follows the employee
// alone, so it is shown here; in the other form it also depends on the kind and is left to
// cb_Vznik_TypDpnChange.
void TF_Rucne_VznikDpnInfo25::UpdateEmployeeSections() {
  if (StartEmployeeId() == 0) {
    gb_Vznik_AdresaMistaPobytu->hide();
    gb_PosledniDenPredDpn->hide();
    return;
  }
  gb_PosledniDenPredDpn->show();
  if (older_) {
    gb_Vznik_AdresaMistaPobytu->show();
    if (Kind() == 1) {
      se_Vznik_CisloRozhodnuti->clear();
      se_Vznik_CisloRozhodnuti->hide();
      L_CisloRozhodnuti->hide();
    } else {
      UpdateOlderDecisionNumber();
    }
    return;
  }
  if (Kind() == 1) {
    se_Vznik_CisloRozhodnuti->hide();
    L_CisloRozhodnuti->hide();
  } else {
    UpdateDecisionNumber();
  }
}

// Lets the context's picker choose and uses the first id returned. Moving the combo index emits
// its signal, so the actual change runs through cb_Kmen_IDzamChange just as if the clerk had used
// the list. An empty answer or an id not in the list changes nothing.
void TF_Rucne_VznikDpnInfo25::b_Kmen_IDzamClick() {
  if (!context_.pick_employees) return;
  try {
    const std::vector<std::int32_t> chosen = context_.pick_employees(cb_Kmen_IDzam->currentText());
    if (chosen.empty()) return;
    for (int i = 0; i < cb_Kmen_IDzam->count(); ++i)
      if (cb_Kmen_IDzam->itemText(i).section("...", 0, 0).toInt() == chosen.front()) {
        cb_Kmen_IDzam->setCurrentIndex(i);
        break;
      }
  } catch (...) {
    // The picker's own failures leave the combo as it was.
  }
}

// Rebuilds the form for the chosen kind by hiding the optional sections first and then showing
// those the kind uses. Nothing from the previous kind can remain visible that way, and a new kind
// needs just its own case in the switch.
void TF_Rucne_VznikDpnInfo25::cb_Vznik_TypDpnChange() {
  if (older_) {
    OlderKindChange();
    return;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{gb_Vznik_AdresaMistaPobytu, gb_Vznik_LekarVystavil,
                                                    rg_Vznik_KarantenaIzolace, gb_Vznik_NEM_Upresneni,
                                                    gb_Vznik_Vychazky, gb_DotazOST, cb_Vznik_OCRtypCoronaV,
                                                    cb_Vznik_OPPtypHospitalizace, cb_Vznik_PPM_MatkaPece})
    w->hide();
  for (QComboBox* cb : {cb_Vznik_OCRtypCoronaV, cb_Vznik_OPPtypHospitalizace, cb_Vznik_PPM_MatkaPece}) {
    // Blocked so that the three resets do not each run SubtypeChange; the decision number is
    // updated once, after the switch.
    const QSignalBlocker block(cb);
    cb->setCurrentIndex(0);
  }
  switch (Kind()) {
    case 0:
      for (QWidget* w : std::initializer_list<QWidget*>{gb_Vznik_AdresaMistaPobytu, gb_Vznik_LekarVystavil,
                                                        rg_Vznik_KarantenaIzolace, gb_Vznik_NEM_Upresneni,
                                                        gb_Vznik_Vychazky})
        w->show();
      break;
    case 1:
      // No kind chosen means there is nothing to date or number, so the method leaves here and
      // skips the update and the dates shown at the end.
      for (QWidget* w : std::initializer_list<QWidget*>{de_Vznik_DatumNeschopenOd, L_NeschopenOd,
                                                        de_Vznik_DatumRucZad, L_RucZad, se_Vznik_CisloRozhodnuti,
                                                        L_CisloRozhodnuti, chb_Vznik_Zahranicni})
        w->hide();
      return;
    case 2:
      gb_DotazOST->show();
      cb_Vznik_OCRtypCoronaV->show();
      L_Osoba->setText(QString::fromUtf8("OŠETŘOVANÁ OSOBA"));
      break;
    case 3: cb_Vznik_PPM_MatkaPece->show(); break;
    case 5:
      gb_DotazOST->show();
      cb_Vznik_OPPtypHospitalizace->show();
      L_Osoba->setText(QString::fromUtf8("DÍTĚ"));
      break;
    case 6:
      gb_DotazOST->show();
      L_Osoba->setText(QString::fromUtf8("OŠETŘOVANÁ OSOBA"));
      break;
    default: break;
  }
  // Has to follow the resets above, because it reads the subtype combos to decide whether the
  // number is generated.
  UpdateDecisionNumber();
  for (QWidget* w :
       std::initializer_list<QWidget*>{de_Vznik_DatumNeschopenOd, L_NeschopenOd, de_Vznik_DatumRucZad, L_RucZad})
    w->show();
}

void TF_Rucne_VznikDpnInfo25::SubtypeChange() {
  if (older_) UpdateOlderDecisionNumber();
  else UpdateDecisionNumber();
}

// Decides whether the clerk types the decision number or the program makes one, and sets the
// caption and the enabled state to match. It runs after a change of employee, kind, subtype or the
// foreign box. Without an employee the number is hidden, since the generator needs an id.
void TF_Rucne_VznikDpnInfo25::UpdateDecisionNumber() {
  const std::int32_t id = StartEmployeeId();
  if (id == 0) {
    se_Vznik_CisloRozhodnuti->hide();
    L_CisloRozhodnuti->hide();
    chb_Vznik_Zahranicni->hide();
    return;
  }
  chb_Vznik_Zahranicni->show();
  const int kind = Kind();
  const bool abroad = chb_Vznik_Zahranicni->isChecked();
  // Stays 0 for a foreign case whatever the combos say, so the generator gets subtype 0 there.
  int subtype = 0;
  if (!abroad) {
    se_Vznik_CisloRozhodnuti->show();
    L_CisloRozhodnuti->show();
    cb_Vznik_OCRtypCoronaV->setVisible(kind == 2);
    cb_Vznik_PPM_MatkaPece->setVisible(kind == 3);
    cb_Vznik_OPPtypHospitalizace->setVisible(kind == 5);
    if (kind == 3) subtype = cb_Vznik_PPM_MatkaPece->currentIndex();
    if (kind == 5) subtype = cb_Vznik_OPPtypHospitalizace->currentIndex();
  }
  // A number is generated for a foreign case, for kind 4, for kind 3 unless the mother herself
  // starts, and for ordinary kind 5. So kind 3 with subtype 2 and kind 5 with subtype 0 get one,
  // while kind 3 with 0, kind 5 with 1 and kinds 0, 2 and 6 wait for a typed number.
  const bool internal = abroad || (kind == 3 && subtype != 0) || kind == 4 || (kind == 5 && subtype == 0);
  if (internal) {
    L_CisloRozhodnuti->setText(QString::fromUtf8("Kovra interní číslo rozhodnutí"));
    se_Vznik_CisloRozhodnuti->setText(QString::fromStdString(GenerateNumber(kind, id, subtype)));
    se_Vznik_CisloRozhodnuti->setEnabled(false);
  } else {
    L_CisloRozhodnuti->setText(QString::fromUtf8("Číslo rozhodnutí"));
    se_Vznik_CisloRozhodnuti->setEnabled(true);
  }
}

// Used after a refused check to bring the clerk to the field. A null, hidden or disabled control
// is passed over, so callers need not know what the present kind shows.
bool TF_Rucne_VznikDpnInfo25::SetFocusIfCan(QWidget* control) {
  if (!control || !isVisible() || !control->isVisible() || !control->isEnabled() ||
      control->focusPolicy() == Qt::NoFocus)
    return false;
  control->setFocus();
  return true;
}

// Applies the rules for one date edit: which may be blank, and which may lie in the future. The
// outing dates and the last worked day are optional. On failure the checker has already shown its
// message, and the focus goes back to the edit.
bool TF_Rucne_VznikDpnInfo25::IsValidDateVznik(QLineEdit& edit) {
  const bool optional = &edit == de_Vznik_DatumVychazkyOd || &edit == de_Vznik_DatumVychazkyDo ||
                        &edit == de_Vznik_NaposledPracoval;
  const bool future_allowed = Kind() == 3 || Kind() == 5;
  // The limit of today covers just the start and the last worked day, and is lifted for kinds 3
  // and 5. A start dated tomorrow is thus refused for kind 0 and accepted for kind 3.
  const bool not_after_today =
      (&edit == de_Vznik_DatumNeschopenOd || &edit == de_Vznik_NaposledPracoval) && !future_allowed;
  // A checker from the context takes precedence and gets the same arguments, apart from today's
  // date, which it has to know for itself.
  const bool ok = context_.check_date
                      ? context_.check_date(edit, edit.toolTip(), !optional, not_after_today)
                      : CheckTypedDate(edit, edit.toolTip(), !optional, not_after_today, context_.today);
  if (!ok) SetFocusIfCan(&edit);
  return ok;
}

// Blank passes. A given date must be valid by itself and not after the start; the same day is
// allowed. If the start is blank or wrong the comparison is skipped here, as StoreStart has
// checked the start just before.
bool TF_Rucne_VznikDpnInfo25::IsValidLastWorked() {
  if (ParseTypedDate(de_Vznik_NaposledPracoval->text()).empty) return true;
  if (!IsValidDateVznik(*de_Vznik_NaposledPracoval)) return false;
  core::TYPDATUM worked{}, start{};
  if (DateFilledAndValid(de_Vznik_NaposledPracoval, worked) && DateFilledAndValid(de_Vznik_DatumNeschopenOd, start) &&
      Later(worked, start)) {
    Error("Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\"");
    SetFocusIfCan(de_Vznik_NaposledPracoval);
    return false;
  }
  return true;
}

// Blank passes here, but IsValidWalkTo demands this date once the end of the outings is given. The
// first day of the incapacity itself is accepted.
bool TF_Rucne_VznikDpnInfo25::IsValidWalkFrom() {
  if (ParseTypedDate(de_Vznik_DatumVychazkyOd->text()).empty) return true;
  if (!IsValidDateVznik(*de_Vznik_DatumVychazkyOd)) return false;
  core::TYPDATUM from{}, start{};
  if (DateFilledAndValid(de_Vznik_DatumVychazkyOd, from) && DateFilledAndValid(de_Vznik_DatumNeschopenOd, start) &&
      Later(start, from)) {
    Error("\"Datum vycházky Od\" nemůže být nižší nežli \"Neschopen Od\"");
    SetFocusIfCan(de_Vznik_DatumVychazkyOd);
    return false;
  }
  return true;
}

// Tests the end against the start of the incapacity, then requires the beginning of the outings,
// then compares the two. With a start of 10.3., outings from 12.3. to 11.3. pass the first two
// tests and fail the third. Equal dates are accepted throughout.
bool TF_Rucne_VznikDpnInfo25::IsValidWalkTo() {
  if (ParseTypedDate(de_Vznik_DatumVychazkyDo->text()).empty) return true;
  if (!IsValidDateVznik(*de_Vznik_DatumVychazkyDo)) return false;
  core::TYPDATUM to{}, start{}, from{};
  auto refuse = [this](const char* text) {
    Error(text);
    SetFocusIfCan(de_Vznik_DatumVychazkyDo);
    return false;
  };
  if (DateFilledAndValid(de_Vznik_DatumVychazkyDo, to) && DateFilledAndValid(de_Vznik_DatumNeschopenOd, start) &&
      Later(start, to))
    return refuse("\"Datum vycházky Do\" nemůže být nižší nežli \"Neschopen Od\"");
  if (!DateFilledAndValid(de_Vznik_DatumVychazkyOd, from))
    return refuse("\"Datum vycházky Do\" je vyplněno, ale \"Datum vycházky Od\" není");
  if (Later(from, to)) return refuse("\"Datum vycházky Od\" nemůže být vyšší nežli \"Datum vycházky Do\"");
  return true;
}

// Looks up the length of the shift on the last worked day and puts it in its edit. Unless forced,
// it stops when that day is the one seen last, so a length the clerk has typed over is not
// replaced on merely leaving the field. Force is for changes the date does not show: another
// employee or another start.
void TF_Rucne_VznikDpnInfo25::FillShiftLength(bool force) {
  const ManualStartEmployee* employee = FindEmployee(StartEmployeeId());
  if (!LinkedEmployee() || !employee) {
    platform::show_message("Varování",
                           "Není nastaven zaměstnanec, nelze začít zjišťovat délku směny v den poslední práce před "
                           "neschopností",
                           'W');
    return;
  }
  // This check may show a message and move the focus, so the method is not a silent refresh.
  if (!IsValidDateVznik(*de_Vznik_DatumNeschopenOd)) return;
  if (!force && de_Vznik_NaposledPracoval->text() == last_worked_seen_) return;
  core::TYPDATUM start{}, worked{};
  (void)DateFilledAndValid(de_Vznik_DatumNeschopenOd, start);
  (void)DateFilledAndValid(de_Vznik_NaposledPracoval, worked);
  double length = 0;
  // A return of 0 from the lookup means success. With another result, or without a lookup in the
  // context, the edit keeps its present text.
  if (context_.find_shift_length && context_.find_shift_length(*employee, start, worked, length) == 0)
    ne_Vznik_RucneDelkaSmenyPosl->setText(QString::number(length));
  last_worked_seen_ = de_Vznik_NaposledPracoval->text();
}

void TF_Rucne_VznikDpnInfo25::de_Vznik_NaposledPracovalExit() {
  FillShiftLength(false);
  // FillShiftLength notes the date just when it runs to its end. Noting it here as well covers its
  // early returns, so leaving the field again does not start the same lookup.
  last_worked_seen_ = de_Vznik_NaposledPracoval->text();
  modified_ = true;
}

// A new start can change the shift length although the last worked day is the same, hence the
// forced call. The new text is noted only after both dates were valid and in order; until then
// each exit tries again.
void TF_Rucne_VznikDpnInfo25::de_Vznik_DatumNeschopenOdExit() {
  if (!LinkedEmployee() || de_Vznik_DatumNeschopenOd->text() == last_start_seen_) return;
  core::TYPDATUM start{}, worked{};
  if (DateFilledAndValid(de_Vznik_DatumNeschopenOd, start) && DateFilledAndValid(de_Vznik_NaposledPracoval, worked) &&
      !Later(worked, start)) {
    FillShiftLength(true);
    last_start_seen_ = de_Vznik_DatumNeschopenOd->text();
    modified_ = true;
  }
}

// Helps while typing: a valid birth number fills a blank birth date, and an existing date is
// compared with it. It only warns and keeps the text; refusing is left to IsValidPersonQuery when
// the case is added.
void TF_Rucne_VznikDpnInfo25::se_Vznik_Ost_RodneCisloExit() {
  if (!se_Vznik_Ost_RodneCislo) return;
  const std::string number = Utf8(se_Vznik_Ost_RodneCislo->text().trimmed());
  if (number.empty()) return;
  std::int32_t encoded = -1;
  std::string errors;
  if (!core::ValidateBirthNumber(number, encoded, true, errors)) {
    platform::show_message("Rodné číslo je chybné", errors, 'E');
    return;
  }
  core::TYPDATUM birth{};
  if (de_Vznik_Ost_DatumNarozeni->text().trimmed().isEmpty()) {
    de_Vznik_Ost_DatumNarozeni->setText(QString::fromStdString(core::BirthNumberToDateText(number)));
  } else if (!DateFilledAndValid(de_Vznik_Ost_DatumNarozeni, birth) || !core::BirthNumberMatchesDate(number, birth)) {
    Error("Datum neodpovídá rodnému číslu");
  }
}

// Makes sure that the person can be identified, either by birth number or by birth date with
// surname and first name. If both number and date are given they must agree. For a foreign case
// the number is neither validated nor compared, as it need not follow the domestic rules.
bool TF_Rucne_VznikDpnInfo25::IsValidPersonQuery() {
  const std::string number = Utf8(se_Vznik_Ost_RodneCislo->text().trimmed());
  const bool abroad = chb_Vznik_Zahranicni->isChecked();
  const bool date_empty = ParseTypedDate(de_Vznik_Ost_DatumNarozeni->text()).empty;
  if (number.empty() && date_empty) {
    Error("Musí být vyplněn aspoň jeden z údajů \"Rodné číslo\" nebo \"Datum narození\"");
    SetFocusIfCan(se_Vznik_Ost_RodneCislo);
    return false;
  }
  if (!number.empty() && !abroad) {
    std::int32_t encoded = -1;
    std::string errors;
    if (!core::ValidateBirthNumber(number, encoded, true, errors)) {
      Error(errors);
      SetFocusIfCan(se_Vznik_Ost_RodneCislo);
      return false;
    }
  }
  // Both being blank was refused above, so a number is present here and is enough by itself.
  if (date_empty) return true;
  if (!IsValidDateVznik(*de_Vznik_Ost_DatumNarozeni)) return false;
  if (!number.empty()) {
    core::TYPDATUM birth{};
    (void)DateFilledAndValid(de_Vznik_Ost_DatumNarozeni, birth);
    if (!abroad && !core::BirthNumberMatchesDate(number, birth)) {
      Error("\"Rodné číslo\" neodpovídá údaji \"Datum narození\"");
      SetFocusIfCan(se_Vznik_Ost_RodneCislo);
      return false;
    }
    return true;
  }
  // Reached with a date but no number, where the names become required.
  if (se_Vznik_Ost_Prijmeni->text().trimmed().isEmpty()) {
    Error("\"Příjmení\" není vyplněno");
    SetFocusIfCan(se_Vznik_Ost_Prijmeni);
    return false;
  }
  if (se_Vznik_Ost_Jmeno->text().trimmed().isEmpty()) {
    Error("\"Jméno\" není vyplněno");
    SetFocusIfCan(se_Vznik_Ost_Jmeno);
    return false;
  }
  return true;
}

// Starts from the wish to add and lowers it to refused if nothing was changed or StoreStart
// objects. CloseQuery then acts on the state alone, so it must come last.
void TF_Rucne_VznikDpnInfo25::b_VznikRucZad_PridatClick() {
  close_state_ = kCloseAdd;
  if (!employee_changed_ && !modified_) {
    close_state_ = kCloseRefused;
    platform::show_message("Info", "Nemáte vyplněné povinné položky, nelze přidat", 'I');
  } else if (!StoreStart()) {
    close_state_ = kCloseRefused;
  }
  CloseQuery();
}

void TF_Rucne_VznikDpnInfo25::b_VznikRucZad_ZrusitClick() { reject(); }

// Qt also calls this for Escape and for the window's close button, so setting the state here
// treats those like the cancel button.
void TF_Rucne_VznikDpnInfo25::reject() {
  close_state_ = kCloseCancel;
  QDialog::reject();
}

// Checks in the order employee, kind, decision number, uniqueness, dates and then the rules of the
// kind. The first failure shows its message, moves the focus and returns false. Writing comes
// last, so a refused form has not stored its typed values in the record.
bool TF_Rucne_VznikDpnInfo25::StoreStart() {
  if (ChosenEmployeeId() == 0) {
    Error("Musí být vybrán zaměstnanec, kterému DPN vytváříte");
    SetFocusIfCan(cb_Kmen_IDzam);
    return false;
  }
  if (Kind() == 1) {
    Error("Musí být vybrán Typ podání DPN");
    SetFocusIfCan(cb_Vznik_TypDpn);
    return false;
  }
  QString decision = se_Vznik_CisloRozhodnuti->text().trimmed();
  if (decision.isEmpty() && older_ && Kind() == 2) {
    // The older list numbers a care case itself when the clerk has none.
    decision = QString::fromStdString(GenerateNumber(2, ChosenEmployeeId(), cb_Vznik_OCRtypCoronaV->currentIndex()));
    se_Vznik_CisloRozhodnuti->setText(decision);
  }
  if (decision.isEmpty()) {
    Error("Musí být vyplněno Číslo rozhodnutí");
    SetFocusIfCan(se_Vznik_CisloRozhodnuti);
    return false;
  }
  {
    const void* other = nullptr;
    // Finding the case being edited is no conflict, otherwise adding it again after a refused
    // attempt would fail on its own number. The key is converted with ToRecord because the numbers
    // are stored that way.
    if (older_ && context_.older_cases) {
      const auto* found = context_.older_cases->FindCaseByDecisionNumber(ToRecord(decision));
      if (found != older_) other = found;
    } else if (!older_ && context_.cases) {
      const auto* found = context_.cases->FindCaseByDecisionNumber(ToRecord(decision));
      if (found != case_) other = found;
    }
    if (other) {
      Error("Vámi uvedené Číslo rozhodnutí už je použito. Musíte zadat pouze takové, které v seznamu nemáte");
      SetFocusIfCan(se_Vznik_CisloRozhodnuti);
      return false;
    }
  }
  if (!IsValidDateVznik(*de_Vznik_DatumNeschopenOd) || !IsValidDateVznik(*de_Vznik_DatumRucZad) ||
      !IsValidLastWorked())
    return false;
  if (!ParseTypedDate(de_Vznik_NaposledPracoval->text()).empty &&
      (de_Vznik_DatumNeschopenOd->text() != last_start_seen_ || de_Vznik_NaposledPracoval->text() != last_worked_seen_))
    FillShiftLength(false);
  const int kind = Kind();
  // Outings are checked where they are written: for kind 0, and for each kind in the older form,
  // since WriteOlderStart stores them regardless of the kind.
  if (kind == 0 || older_) {
    if (!IsValidWalkFrom() || !IsValidWalkTo()) return false;
  } else {
    // For kind 3 the person is the employee, and the section for the person is not shown. Copying
    // the data into its hidden edits lets the same check serve this kind too.
    if (kind == 3) {
      se_Vznik_Ost_Prijmeni->setText(e_Kmen_Prijmeni->text());
      se_Vznik_Ost_Jmeno->setText(e_Kmen_Jmeno->text());
      se_Vznik_Ost_RodneCislo->setText(e_Kmen_RodneCislo->text());
      de_Vznik_Ost_DatumNarozeni->setText(e_Kmen_DatumNarozeni->text());
    }
    // Kind 4 is absent from the list because WriteStart takes the employee as the person without
    // using these edits.
    if ((kind == 2 || kind == 3 || kind == 5 || kind == 6) && !IsValidPersonQuery()) return false;
  }
  if (modified_) {
    if (older_) WriteOlderStart(decision);
    else WriteStart(decision);
  }
  return true;
}

// Expects input that StoreStart has passed. Fields common to the kinds are written first; then
// kind 0 stores its address, doctor and outings and returns, while the others go on to the company
// data and their subtype.
void TF_Rucne_VznikDpnInfo25::WriteStart(const QString& decision) {
  Type_Dpn_obj* start = case_->start;
  if (!start) return;
  // A blank optional date becomes the zero date, which DateText later shows as blank again.
  auto date_of = [](QLineEdit* e) { return ParseTypedDate(e->text()).date; };
  start->SetEmployeeId(ChosenEmployeeId());
  start->Fields().set(dpn25::TELEPHONE, ToRecord(se_ZamestnanecTelefon->text()));
  start->Fields().set(dpn25::EMAIL, ToRecord(se_ZamestnanecEmail->text()));
  start->Fields().set(dpn25::LAST_DAY_WORKED, date_of(de_Vznik_NaposledPracoval));
  start->Fields().set(dpn25::HOURS_LAST_DAY_WORKED, Tenths(ne_Vznik_NaposledOdpracoval->text()));
  start->Fields().set(dpn25::SHIFT_LAST_DAY_WORKED, Tenths(ne_Vznik_RucneDelkaSmenyPosl->text()));

  // Kept in variables because they are used twice: for the employee, and through
  // person_is_employee for the person as well.
  const std::string surname = ToRecord(e_Kmen_Prijmeni->text());
  const std::string first_name = ToRecord(e_Kmen_Jmeno->text());
  const std::string birth_number = ToRecord(e_Kmen_RodneCislo->text());
  const core::TYPDATUM birth_date = date_of(e_Kmen_DatumNarozeni);
  start->Fields().set(dpn25::EMPLOYEE_SURNAME, surname);
  start->Fields().set(dpn25::EMPLOYEE_FIRST_NAME, first_name);
  start->Fields().set(dpn25::EMPLOYEE_BIRTH_NUMBER, birth_number);
  start->Fields().set(dpn25::EMPLOYEE_BIRTH_DATE, birth_date);

  const int kind = Kind();
  start->SetBenefitKind(static_cast<std::uint8_t>(kind));
  start->SetDecisionNumber(ToRecord(decision));
  start->Fields().set(dpn25::ABROAD, static_cast<std::uint8_t>(chb_Vznik_Zahranicni->isChecked() ? 1 : 0));
  start->Fields().set(dpn25::INCAPACITY_FROM, date_of(de_Vznik_DatumNeschopenOd));

  auto person_is_employee = [&] {
    start->Fields().set(dpn25::PERSON_SURNAME, surname);
    start->Fields().set(dpn25::PERSON_FIRST_NAME, first_name);
    start->Fields().set(dpn25::PERSON_BIRTH_NUMBER, birth_number);
    start->Fields().set(dpn25::PERSON_BIRTH_DATE, birth_date);
  };
  auto person_from_query = [&] {
    start->Fields().set(dpn25::PERSON_SURNAME, ToRecord(se_Vznik_Ost_Prijmeni->text()));
    start->Fields().set(dpn25::PERSON_FIRST_NAME, ToRecord(se_Vznik_Ost_Jmeno->text()));
    start->Fields().set(dpn25::PERSON_BIRTH_NUMBER, ToRecord(se_Vznik_Ost_RodneCislo->text()));
    start->Fields().set(dpn25::PERSON_BIRTH_DATE, date_of(de_Vznik_Ost_DatumNarozeni));
  };
  // Only this kind writes the address, the doctor, the injury boxes and the outings, which matches
  // the sections shown for it.
  if (kind == 0) {
    for (int i = 0; i < 7; ++i) start->Fields().set(kAddress[i], ToRecord(address_[i]->text()));
    person_is_employee();
    for (int i = 0; i < 10; ++i) start->Fields().set(kDoctor[i], ToRecord(doctor_[i]->text()));
    if (quarantine_[1]->isChecked()) start->SetRemark(ToRecord(QString::fromUtf8("Karanténa")));
    // Plain ASCII, identical in UTF-8 and Windows-1250, so unlike the line before it needs no
    // conversion.
    if (quarantine_[2]->isChecked()) start->SetRemark("Izolace");
    start->Fields().set(dpn25::WORK_INJURY, static_cast<std::uint8_t>(chb_Vznik_NEM_PracovniUraz->isChecked() ? 1 : 0));
    start->Fields().set(dpn25::INJURY_BY_OTHER, static_cast<std::uint8_t>(chb_Vznik_NEM_UrazJinaOsoba->isChecked() ? 1 : 0));
    start->Fields().set(dpn25::ALCOHOL_OR_DRUGS, static_cast<std::uint8_t>(chb_Vznik_NEM_AlkoholOmamneLatky->isChecked() ? 1 : 0));
    start->Fields().set(dpn25::OUTING_FROM, 0, date_of(de_Vznik_DatumVychazkyOd));
    start->Fields().set(dpn25::OUTING_TO, 0, date_of(de_Vznik_DatumVychazkyDo));
    for (int n = 0; n < 6; ++n) {
      start->Fields().set(dpn25::OUTING_TIME_FROM, 0, n, TimeOf(walk_from_[n]->text()));
      start->Fields().set(dpn25::OUTING_TIME_TO, 0, n, TimeOf(walk_to_[n]->text()));
    }
    return;
  }
  const ManualStartEmployee* employee = FindEmployee(ChosenEmployeeId());
  // Reduces the employee's activity type to one character. A single character is taken as it is, a
  // longer code beginning with Z becomes "Z", and the rest, including an unknown employee, gives
  // "-". So "1" stays "1", "ZA" gives "Z" and "AB" gives "-".
  std::string activity = "-";
  if (employee) {
    const std::string& a = employee->activity_type;
    if (a.size() == 1) activity = a;
    else if (!a.empty() && a[0] == 'Z') activity = "Z";
  }
  start->Fields().set(dpn25::VARIABLE_SYMBOL, ToRecord(QString::fromStdString(context_.company_variable_symbol)));
  start->Fields().set(dpn25::ACTIVITY_KIND, activity);
  start->Fields().set(dpn25::ORGANISATION_ID, ToRecord(QString::fromStdString(context_.company_ico)));
  // The flag holds the index of the subtype combo belonging to the kind, and NeedsRegistration
  // reads it back. Kinds 4 and 6 have no subtype and leave it alone. The person comes from the
  // typed section for kinds 2, 5 and 6, and is the employee for 3 and 4.
  switch (kind) {
    case 2:
      start->Fields().set(dpn25::BENEFIT_FLAG, static_cast<std::uint8_t>(cb_Vznik_OCRtypCoronaV->currentIndex()));
      person_from_query();
      break;
    case 3:
      start->Fields().set(dpn25::BENEFIT_FLAG, static_cast<std::uint8_t>(cb_Vznik_PPM_MatkaPece->currentIndex()));
      person_is_employee();
      break;
    case 4: person_is_employee(); break;
    case 5:
      start->Fields().set(dpn25::BENEFIT_FLAG, static_cast<std::uint8_t>(cb_Vznik_OPPtypHospitalizace->currentIndex()));
      person_from_query();
      break;
    case 6: person_from_query(); break;
    default: break;
  }
}

// Judges by the record and not by the controls, so it has to be asked after StoreStart has
// written. Kinds 2 and 6 register whatever their subtype, kind 3 with subtype 0 and kind 5 with a
// nonzero one. Kind 3 with subtype 1 does not.
bool TF_Rucne_VznikDpnInfo25::NeedsRegistration() const {
  if (older_) return false;  // the older list registers nothing
  const Type_Dpn_obj* start = case_->start;
  if (!start) return false;
  const int kind = start->GetBenefitKind();
  const std::uint8_t subtype = start->Fields().u8(dpn25::BENEFIT_FLAG);
  return kind == 2 || kind == 6 || (kind == 3 && subtype == 0) || (kind == 5 && subtype != 0);
}

// Turns the state left by the buttons into the dialog's end. Refused keeps the form open and
// resets the state, so that a later closing counts as cancelling. For adding, a failed
// registration also returns without accepting, and the clerk can correct the data and try again.
void TF_Rucne_VznikDpnInfo25::CloseQuery() {
  if (close_state_ == kCloseRefused) {
    close_state_ = kCloseCancel;
    return;
  }
  if (close_state_ == kCloseCancel) {
    reject();
    return;
  }
  if (NeedsRegistration()) {
    const ManualStartEmployee* employee = FindEmployee(ChosenEmployeeId());
    // If the employee is not in the list, the registration gets this object as constructed. The
    // names are converted to record bytes because the list holds UTF-8.
    RegisteredEmployee registered;
    if (employee) {
      registered.personal_number = employee->personal_number;
      registered.surname = ToRecord(QString::fromStdString(employee->surname));
      registered.first_name = ToRecord(QString::fromStdString(employee->first_name));
    }
    // case_ and its start are both set here, since NeedsRegistration returns false for the older
    // form and for a case without a start.
    if (!RegisterCaseAtCssz(*case_->start, registered, true, context_.registration_client)) return;
  }
  accept();
}

// Blocks until the form closes and returns true just when CloseQuery accepted it. The form lives
// on the stack and is gone on return, so results are passed on through the case.
bool ShowManualStartEntry(ManualStartContext& context, dpn25::Type_Neschopenka_obj& c, QWidget* parent) {
  TF_Rucne_VznikDpnInfo25 form(context, c, parent);
  return form.exec() == QDialog::Accepted;
}

bool ShowManualStartEntry(ManualStartContext& context, dpn::Type_Neschopenka_obj& c, QWidget* parent) {
  TF_Rucne_VznikDpnInfo form(context, c, parent);
  return form.exec() == QDialog::Accepted;
}

// A generator in the context takes precedence over the common one, and both get the same
// arguments.
std::string TF_Rucne_VznikDpnInfo25::GenerateNumber(int kind, std::int32_t id, int subtype) const {
  return context_.generate_decision_number ? context_.generate_decision_number(kind, id, subtype)
                                           : GenerateDecisionNumber(kind, id, subtype);
}

// The older notice's items that the item access does not write.
namespace {
// The first of seven consecutive codes, to which the index in address_ is added: index 3, the
// town, gives 11527 and the last is 11530.
constexpr int kOlderAddress = 11524;  // street ... country, as the 2025 edits
// The first of eight consecutive codes, ending at 11519. Only eight are used, because the older
// form has no telephone and e-mail of the doctor.
constexpr int kOlderDoctor = 11512;   // provider ... country

// An item that cannot be read comes back as empty text. The numeric output is required by the call
// but not used, and the text is taken as UTF-8 without FromRecord.
QString OlderItem(const dpn::Type_Dpn_obj& r, int code) {
  std::string text;
  double value = 0;
  return dpn::NoticeItemByCode(r, code, text, value) ? QString::fromStdString(text) : QString();
}
void SetOlderItem(dpn::Type_Dpn_obj& r, int code, const QString& text) {
  (void)dpn::SetNoticeItemByCode(r, code, text.trimmed().toStdString());
}
// Turns tenths back into hours, 75 giving "7.5" with a dot, which Tenths accepts. Zero is shown as
// blank.
QString HoursText(std::uint16_t tenths) { return tenths == 0 ? QString() : QString::number(tenths / 10.0); }
}  // namespace

// Called from ShowStart while the signals of the employee and kind combos are blocked, so
// selecting entries here does not run their handlers.
void TF_Rucne_VznikDpnInfo25::ShowOlderStart() {
  const dpn::Type_Dpn_obj* start = older_->start;
  if (!start) return;
  for (int i = 0; i < cb_Kmen_IDzam->count(); ++i)
    if (cb_Kmen_IDzam->itemText(i).section("...", 0, 0).toInt() == start->GetEmployeeId()) {
      cb_Kmen_IDzam->setCurrentIndex(i);
      break;
    }
  e_Kmen_Prijmeni->setText(FromRecord(start->GetSurname()));
  e_Kmen_Jmeno->setText(FromRecord(start->GetFirstName()));
  e_Kmen_RodneCislo->setText(FromRecord(start->GetBirthNumber()));
  e_Kmen_DatumNarozeni->setText(DateText(start->Fields().get(dpn::BIRTH_DATE)));
  for (int i = 0; i < 7; ++i) address_[i]->setText(OlderItem(*start, kOlderAddress + i));
  // Stops at eight because the last two pointers in doctor_ are null in this form.
  for (int i = 0; i < 8; ++i) doctor_[i]->setText(OlderItem(*start, kOlderDoctor + i));
  de_Vznik_NaposledPracoval->setText(DateText(start->Fields().get(dpn::LAST_DAY_WORKED)));
  ne_Vznik_NaposledOdpracoval->setText(HoursText(start->Fields().u16(dpn::HOURS_LAST_DAY_WORKED)));
  ne_Vznik_RucneDelkaSmenyPosl->setText(HoursText(start->Fields().u16(dpn::SHIFT_LAST_DAY_WORKED)));
  cb_Vznik_TypDpn->setCurrentIndex(start->GetBenefitKind() <= 6 ? start->GetBenefitKind() : 1);
  {
    // The caller's blockers do not cover this combo. Without this one, the index change would run
    // SubtypeChange and mark the freshly loaded form as changed. A stored value other than 1 is
    // shown as the ordinary care case.
    const QSignalBlocker block(cb_Vznik_OCRtypCoronaV);
    cb_Vznik_OCRtypCoronaV->setCurrentIndex(start->Fields().u8(dpn::CARE_KIND) == 1 ? 1 : 0);
  }
  de_Vznik_DatumNeschopenOd->setText(DateText(start->Fields().get(dpn::INCAPACITY_FROM)));
  de_Vznik_DatumRucZad->setText(DateText(start->Fields().get(dpn::MANUAL_ENTRY_DATE)));
  se_Vznik_CisloRozhodnuti->setText(FromRecord(start->GetDecisionNumber()));
  chb_Vznik_NEM_PracovniUraz->setChecked(start->Fields().u8(dpn::WORK_INJURY) != 0);
  chb_Vznik_NEM_UrazJinaOsoba->setChecked(start->Fields().u8(dpn::INJURY_BY_OTHER) != 0);
  chb_Vznik_NEM_AlkoholOmamneLatky->setChecked(start->Fields().u8(dpn::ALCOHOL_OR_DRUGS) != 0);
  de_Vznik_DatumVychazkyOd->setText(DateText(start->Fields().get(dpn::OUTING_FROM, 0)));
  de_Vznik_DatumVychazkyDo->setText(DateText(start->Fields().get(dpn::OUTING_TO, 0)));
  for (int n = 0; n < 6; ++n) {
    walk_from_[n]->setText(TimeText(start->Fields().get(dpn::OUTING_TIME_FROM, 0, n)));
    walk_to_[n]->setText(TimeText(start->Fields().get(dpn::OUTING_TIME_TO, 0, n)));
  }
}

// Starts by clearing the number, which belonged to the previous kind. The address is not touched,
// since in this form it depends on the employee and is handled by UpdateEmployeeSections.
void TF_Rucne_VznikDpnInfo25::OlderKindChange() {
  se_Vznik_CisloRozhodnuti->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{gb_Vznik_LekarVystavil, rg_Vznik_KarantenaIzolace,
                                                    gb_Vznik_NEM_Upresneni, gb_Vznik_Vychazky})
    w->hide();
  {
    // Blocked so that the number is updated once at the end and not already here.
    const QSignalBlocker block(cb_Vznik_OCRtypCoronaV);
    cb_Vznik_OCRtypCoronaV->setCurrentIndex(0);
  }
  const int kind = Kind();
  if (kind == 1) {
    for (QWidget* w : std::initializer_list<QWidget*>{de_Vznik_DatumNeschopenOd, L_NeschopenOd, de_Vznik_DatumRucZad,
                                                      L_RucZad, se_Vznik_CisloRozhodnuti, L_CisloRozhodnuti,
                                                      cb_Vznik_OCRtypCoronaV})
      w->hide();
    return;
  }
  if (kind == 0)
    for (QWidget* w : std::initializer_list<QWidget*>{gb_Vznik_LekarVystavil, rg_Vznik_KarantenaIzolace,
                                                      gb_Vznik_NEM_Upresneni, gb_Vznik_Vychazky})
      w->show();
  for (QWidget* w :
       std::initializer_list<QWidget*>{de_Vznik_DatumNeschopenOd, L_NeschopenOd, de_Vznik_DatumRucZad, L_RucZad})
    w->show();
  UpdateOlderDecisionNumber();
}

// The simpler rule of the older form: kinds 3, 4 and 5 get a generated number with subtype 0, the
// others a typed one. The care combo is handled before the test for an employee, so it follows the
// kind even when nobody is chosen.
void TF_Rucne_VznikDpnInfo25::UpdateOlderDecisionNumber() {
  const int kind = Kind();
  cb_Vznik_OCRtypCoronaV->setVisible(kind == 2);
  const std::int32_t id = StartEmployeeId();
  if (id == 0) {
    se_Vznik_CisloRozhodnuti->hide();
    L_CisloRozhodnuti->hide();
    return;
  }
  se_Vznik_CisloRozhodnuti->show();
  L_CisloRozhodnuti->show();
  if (kind == 3 || kind == 4 || kind == 5) {
    L_CisloRozhodnuti->setText(QString::fromUtf8("Kovra interní číslo rozhodnutí"));
    se_Vznik_CisloRozhodnuti->setText(QString::fromStdString(GenerateNumber(kind, id, 0)));
    se_Vznik_CisloRozhodnuti->setEnabled(false);
  } else {
    L_CisloRozhodnuti->setText(QString::fromUtf8("Číslo rozhodnutí"));
    // Removes a generated number when the form moves to a kind whose number has to be typed.
    se_Vznik_CisloRozhodnuti->clear();
    se_Vznik_CisloRozhodnuti->setEnabled(true);
  }
}

// Writes one set of fields whatever the kind, through three routes: the record's own setters, its
// fields, and numbered items for the address and the doctor.
void TF_Rucne_VznikDpnInfo25::WriteOlderStart(const QString& decision) {
  dpn::Type_Dpn_obj* start = older_->start;
  if (!start) return;
  start->SetPerson(ToRecord(e_Kmen_Jmeno->text()), ToRecord(e_Kmen_Prijmeni->text()),
                   ToRecord(e_Kmen_RodneCislo->text()), 0);
  start->Fields().set(dpn::BIRTH_DATE, ParseTypedDate(e_Kmen_DatumNarozeni->text()).date);
  // The care subtype has meaning for kind 2 alone; the other kinds store 0, so a value from an
  // earlier choice does not linger.
  start->Fields().set(dpn::CARE_KIND, Kind() == 2 ? static_cast<std::uint8_t>(cb_Vznik_OCRtypCoronaV->currentIndex())
                                                 : std::uint8_t{0});
  start->SetDecisionNumber(ToRecord(decision));
  start->Fields().set(dpn::WORK_INJURY, static_cast<std::uint8_t>(chb_Vznik_NEM_PracovniUraz->isChecked() ? 1 : 0));
  start->Fields().set(dpn::INJURY_BY_OTHER, static_cast<std::uint8_t>(chb_Vznik_NEM_UrazJinaOsoba->isChecked() ? 1 : 0));
  start->Fields().set(dpn::ALCOHOL_OR_DRUGS, static_cast<std::uint8_t>(chb_Vznik_NEM_AlkoholOmamneLatky->isChecked() ? 1 : 0));
  // The bound controls of the employee block and of the incapacity.
  start->SetEmployeeId(ChosenEmployeeId());
  for (int i = 0; i < 7; ++i) SetOlderItem(*start, kOlderAddress + i, address_[i]->text());
  start->Fields().set(dpn::LAST_DAY_WORKED, ParseTypedDate(de_Vznik_NaposledPracoval->text()).date);
  start->Fields().set(dpn::HOURS_LAST_DAY_WORKED, Tenths(ne_Vznik_NaposledOdpracoval->text()));
  start->Fields().set(dpn::SHIFT_LAST_DAY_WORKED, Tenths(ne_Vznik_RucneDelkaSmenyPosl->text()));
  start->SetBenefitKind(static_cast<std::uint8_t>(Kind()));
  start->Fields().set(dpn::INCAPACITY_FROM, ParseTypedDate(de_Vznik_DatumNeschopenOd->text()).date);
  start->Fields().set(dpn::MANUAL_ENTRY_DATE, ParseTypedDate(de_Vznik_DatumRucZad->text()).date);
  for (int i = 0; i < 8; ++i) SetOlderItem(*start, kOlderDoctor + i, doctor_[i]->text());
  // Stored for each kind, with blank dates as zero, which is why StoreStart runs the outing checks
  // for the older form without asking for the kind.
  start->Fields().set(dpn::OUTING_FROM, 0, ParseTypedDate(de_Vznik_DatumVychazkyOd->text()).date);
  start->Fields().set(dpn::OUTING_TO, 0, ParseTypedDate(de_Vznik_DatumVychazkyDo->text()).date);
  for (int n = 0; n < 6; ++n) {
    start->Fields().set(dpn::OUTING_TIME_FROM, 0, n, TimeOf(walk_from_[n]->text()));
    start->Fields().set(dpn::OUTING_TIME_TO, 0, n, TimeOf(walk_to_[n]->text()));
  }
  // Both choices go to the same item, and at most one is written because the radio buttons exclude
  // each other.
  if (quarantine_[1]->isChecked()) SetOlderItem(*start, 11742, QString::fromUtf8("Karanténa"));
  if (quarantine_[2]->isChecked()) SetOlderItem(*start, 11742, "Izolace");
}

}  // namespace pel::sickleave::manual
