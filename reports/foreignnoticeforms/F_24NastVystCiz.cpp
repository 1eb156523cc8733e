/*
 * Shows and edits one foreigner notice in a dialog built in code. The constructor builds the
 * widgets, fills them from the notice and its linked employee record, and leaves them locked until
 * m_EditovatClick has opened the notice file for writing. Edits live in the widgets alone until
 * SaveRecord copies them into the notice and passes it to the list held by the view. Two numbers
 * steer the form: notice_kind_ picks the heading and the information text, while file_kind_
 * decides which items are used. The tests of file_kind_ for 3, 4 and 5 recur in filling, locking,
 * showing and saving, so a field added for one kind has to be added in all of them.
 */
#include "reports/foreignnoticeforms/F_24NastVystCiz.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/RegistryGuid.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "payrolldata/foreignnotices/ForeignEmployeeFactsOf.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"

namespace pel::reports::foreignnoticeforms {

namespace {

// QString's std::string conversions read and write UTF-8, which the Czech texts passing through
// this pair depend on.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

// The edit's text without the spaces around it, cut to the field's width.
std::string Field(const QLineEdit* e, std::size_t width) {
  // Trimming comes before the cut, so leading spaces don't use up the width: with width 6, "  110
  // 00 " is stored as "110 00".
  return core::utf8_substr(core::TrimSpaces(S(e->text())), 0, width);
}

// Empty or unparsable text gives an all-zero date, which DateText shows as an empty string again.
// The failure branch returns a fresh value rather than d, so that nothing the parser may have left
// in d reaches the record.
core::TYPDATUM DateOf(const QLineEdit* e) {
  core::TYPDATUM d{};
  if (!core::DotTextToDate(core::TrimSpaces(S(e->text())), true, d)) return core::TYPDATUM{};
  return d;
}

// A zero year marks a date that isn't filled in; it is shown as empty text instead of as zeros.
std::string DateText(core::TYPDATUM d) { return d.ROK == 0 ? std::string() : core::DateToDotText(d); }

// The owner passed to these small builders becomes the Qt parent and deletes the widget, so the
// raw pointers kept in the class need no delete.
QComboBox* Combo(QWidget* owner, const char* name) {
  auto* c = new QComboBox(owner);
  c->setObjectName(QString::fromLatin1(name));
  return c;
}
// The width limits typing and also cuts text set by the program. SaveRecord repeats the same
// numbers in its Field calls (30 for ne_CisloKarty, 6 for ne_PSC), so change both places together.
QLineEdit* Edit(QWidget* owner, const char* name, int width) {
  auto* e = new QLineEdit(owner);
  e->setObjectName(QString::fromLatin1(name));
  e->setMaxLength(width);
  return e;
}
QLabel* Shown(QWidget* owner, const char* name) {
  auto* l = new QLabel(owner);
  l->setObjectName(QString::fromLatin1(name));
  return l;
}
// Every group gets a QFormLayout here, and NastVystCizRow relies on that when it casts the layout
// without a check. A group passed there must come from this function.
QGroupBox* Group(QWidget* owner, const char* name, const char* caption) {
  auto* g = new QGroupBox(QString::fromUtf8(caption), owner);
  g->setObjectName(QString::fromLatin1(name));
  new QFormLayout(g);
  return g;
}
void NastVystCizRow(QGroupBox* g, const char* label, QWidget* field) {
  static_cast<QFormLayout*>(g->layout())->addRow(QString::fromUtf8(label), field);
}

// A position outside the list selects nothing: with three texts 0 to 2 are accepted, while 3 or -1
// give index -1. For the branches, the permit kind and the employment form SaveRecord skips a
// negative index, so a stored number the list doesn't know survives a save.
void Fill(QComboBox* c, const std::vector<std::string>& texts, int position) {
  c->clear();
  for (const std::string& t : texts) c->addItem(Q(t));
  c->setCurrentIndex(position >= 0 && position < c->count() ? position : -1);
}

// Any number other than 0 to 2 reads as not stated; ShowEmployeeData passes 3 on purpose when
// there is no employee record.
const char* RelationText(int kind) {
  switch (kind) {
    case 0: return "Pracovní poměr";
    case 1: return "Dohoda o pracovní činnosti";
    case 2: return "Dohoda o provedení práce";
    default: return "Neuvedeno";
  }
}

// A missing employee record gives empty text, which lets the callers fill their labels without
// testing the pointer each time.
std::string Item(master::Type_Kmen_obj* e, int code) {
  return e ? core::TrimSpaces(e->ItemTextByCode(code, 0)) : std::string();
}

// Empty parts are dropped together with their separator: "Brno", "", "CZ" becomes "Brno, CZ".
std::string Joined(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (p.empty()) continue;
    if (!out.empty()) out += ", ";
    out += p;
  }
  return out;
}

}  // namespace

// The carriage return splits the heading into two parts for the label; the constructor turns it
// into a space for the window title. A kind outside 1 to 4 gives an empty heading.
std::string NoticeFormHeading(int notice_kind) {
  switch (notice_kind) {
    case 1: return "Informace o nástupu\rEU/EHP";
    case 2: return "Informace o Ukončení\rEU/EHP";
    case 3: return "Sdělení o nástupu\rcizince";
    case 4: return "Sdělení o výstupu\rcizince";
    default: return {};
  }
}

// The notice and the view are kept as references, so both must outlive the form. The order of the
// steps matters: the widgets have to exist before anything fills them, and the groups are shown or
// hidden at the end, once same_month_ is known.
TF_24NVC::TF_24NVC(QWidget* owner, bool edit_allowed, int notice_kind, int file_kind,
                   payrolldata::Type_NastVystCiz_obj& notice, tableview::TExtTableIndexFilter& view)
    : QDialog(owner), notice_(notice), view_(view), notice_kind_(notice_kind), file_kind_(file_kind) {
  setObjectName("F_24NVC");
  BuildWindow();
  m_Editovat->setEnabled(edit_allowed);
  std::string heading = NoticeFormHeading(notice_kind);
  Formular->setText(Q(heading));
  // The label already has its text, so the heading can be altered in place: "Informace o
  // nástupu\rEU/EHP" ends the title as "Informace o nástupu EU/EHP".
  std::replace(heading.begin(), heading.end(), '\r', ' ');
  setWindowTitle(Q("Aktualizace údajů cizinci: " + heading));
  if (notice_kind == 1 || notice_kind == 2) same_month_ = payrolldata::StartsAndEndsInSamePeriod(notice_);
  // The lists go before the values because filling the way of ending runs
  // cb_SdeleniUkonceniChange, which clears the date edits that don't fit the choice. Run after
  // SetValuesForm, it would wipe dates just loaded.
  FillChoiceLists();
  SetValuesForm();
  ShowEmployeeData();
  // Filling the form can itself mark it as changed, through cb_SdeleniUkonceniChange. The flag and
  // the save action are therefore reset here, after all the loading; otherwise closing an
  // untouched form would ask about saving.
  changed_ = false;
  m_Ulozit->setEnabled(false);
  LockFields();
  ShowGroupsForKind();
}

TF_24NVC::~TF_24NVC() = default;

// Creates all widgets whatever the kind, so no member pointer is null later and the other methods
// can use them without tests. Groups that depend on the kind are members, since ShowGroupsForKind
// toggles them; those shown for every kind stay local variables.
void TF_24NVC::BuildWindow() {
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  outer->setMenuBar(bar);
  // With a menu given, the action goes into that menu; with nullptr it lands directly on the bar
  // and works like a button.
  const auto action = [this](QMenu* menu, QMenuBar* top, const char* name, const char* text) {
    QAction* a = menu ? menu->addAction(QString::fromUtf8(text)) : top->addAction(QString::fromUtf8(text));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  m_Ulozit = action(nullptr, bar, "m_Ulozit", "Uložit");
  m_Editovat = action(nullptr, bar, "m_Editovat", "Editovat");
  QMenu* print = bar->addMenu(QString::fromUtf8("Tisk"));
  print->setObjectName("m_Tisk");
  m_TiskFormulare = action(print, nullptr, "m_TiskFormulare", "Tisk formuláře");
  m_Zavrit = action(nullptr, bar, "m_Zavrit", "Zavřít");
  m_Verze = action(nullptr, bar, "m_Verze", "Verze");
  connect(m_Ulozit, &QAction::triggered, this, [this] { m_UlozitClick(); });
  connect(m_Editovat, &QAction::triggered, this, [this] { m_EditovatClick(); });
  connect(m_TiskFormulare, &QAction::triggered, this, [this] { m_TiskFormulareClick(); });
  connect(m_Zavrit, &QAction::triggered, this, [this] { m_ZavritClick(); });
  connect(m_Verze, &QAction::triggered, this, [this] { m_VerzeClick(); });

  Formular = Shown(this, "Formular");
  QFont bold = Formular->font();
  bold.setBold(true);
  Formular->setFont(bold);
  outer->addWidget(Formular);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QString::fromUtf8("ÚP - krajská pobočka "), this));
  cb_KrajPob = Combo(this, "cb_KrajPob");
  top->addWidget(cb_KrajPob);
  outer->addLayout(top);

  auto* employee = Group(this, "gb_Zamestnanec", " Zaměstnanec ");
  l_OsCislo = Shown(employee, "l_OsCislo");
  l_Jmeno = Shown(employee, "l_Jmeno");
  l_Narozen = Shown(employee, "l_Narozen");
  l_RodneCislo = Shown(employee, "l_RodneCislo");
  l_Pohlavi = Shown(employee, "l_Pohlavi");
  NastVystCizRow(employee, "Osobní číslo", l_OsCislo);
  NastVystCizRow(employee, "Příjmení a jméno", l_Jmeno);
  NastVystCizRow(employee, "Datum narození", l_Narozen);
  NastVystCizRow(employee, "Rodné číslo nebo Evidenční číslo", l_RodneCislo);
  NastVystCizRow(employee, "Pohlaví", l_Pohlavi);
  outer->addWidget(employee);

  gb_Informace = Group(this, "gb_Informace", " Informace ");
  l_Informace = Shown(gb_Informace, "l_Informace");
  l_Informace->setFont(bold);
  l_Informace->setStyleSheet("color: #b8860b;");
  NastVystCizRow(gb_Informace, "", l_Informace);
  outer->addWidget(gb_Informace);

  gb_TrvalyPobyt = Group(this, "gb_TrvalyPobyt", " Trvalý pobyt ");
  l_TrvalyPobyt = Shown(gb_TrvalyPobyt, "l_TrvalyPobyt");
  NastVystCizRow(gb_TrvalyPobyt, "", l_TrvalyPobyt);
  outer->addWidget(gb_TrvalyPobyt);
  gb_Doklady = Group(this, "gb_Doklady", " Doklady ");
  outer->addWidget(gb_Doklady);
  gb_Dorucovani = Group(this, "gb_Dorucovani", " Doručování ");
  l_Dorucovani = Shown(gb_Dorucovani, "l_Dorucovani");
  NastVystCizRow(gb_Dorucovani, "", l_Dorucovani);
  outer->addWidget(gb_Dorucovani);

  gb_Cizinec = Group(this, "gb_Cizinec", " Cizinec ");
  cb_CizinecJe = Combo(gb_Cizinec, "cb_CizinecJe");
  NastVystCizRow(gb_Cizinec, "Statut", cb_CizinecJe);
  outer->addWidget(gb_Cizinec);

  gb_Povoleni = Group(this, "gb_Povoleni", " Pracovní oprávnění ");
  cb_DruhPovoleni = Combo(gb_Povoleni, "cb_DruhPovoleni");
  cb_VydalaKrajPob = Combo(gb_Povoleni, "cb_VydalaKrajPob");
  ne_CisloKarty = Edit(gb_Povoleni, "ne_CisloKarty", 30);
  ne_VydanoDne = Edit(gb_Povoleni, "ne_VydanoDne", 10);
  ne_PlatnostDo = Edit(gb_Povoleni, "ne_PlatnostDo", 10);
  NastVystCizRow(gb_Povoleni, "", cb_DruhPovoleni);
  NastVystCizRow(gb_Povoleni, "Vydala krajská pobočka ÚP", cb_VydalaKrajPob);
  NastVystCizRow(gb_Povoleni, "Číslo karty nebo číslo jednací", ne_CisloKarty);
  NastVystCizRow(gb_Povoleni, "Povolení nebo karta - vydáno dne", ne_VydanoDne);
  NastVystCizRow(gb_Povoleni, "Povolení nebo karta - platnost do", ne_PlatnostDo);
  outer->addWidget(gb_Povoleni);
  gb_VPM = Group(this, "gb_VPM", " Číslo volného pracovního místa vedeného na ÚP");
  ne_CisloVPM = Edit(gb_VPM, "ne_CisloVPM", 15);
  NastVystCizRow(gb_VPM, "", ne_CisloVPM);
  outer->addWidget(gb_VPM);

  auto* work = Group(this, "gb_Zamestnani", " Zaměstnání ");
  l_ZamestnanOd = Shown(work, "l_ZamestnanOd");
  l_ZamestnanDo = Shown(work, "l_ZamestnanDo");
  l_PracVztah = Shown(work, "l_PracVztah");
  NastVystCizRow(work, "Zaměstnán od", l_ZamestnanOd);
  NastVystCizRow(work, "Zaměstnán do", l_ZamestnanDo);
  l_Profese = Shown(work, "l_Profese");
  l_Zarazeni = Shown(work, "l_Zarazeni");
  NastVystCizRow(work, "Profese CZ-ISCO", l_Profese);
  NastVystCizRow(work, "Zařazení CZ-NACE", l_Zarazeni);
  NastVystCizRow(work, "Prac. právní vztah", l_PracVztah);
  gb_Varianta = Group(work, "gb_Varianta", "");
  cb_Varianta = Combo(gb_Varianta, "cb_Varianta");
  NastVystCizRow(gb_Varianta, "Varianta prac. vztahu", cb_Varianta);
  NastVystCizRow(work, "", gb_Varianta);
  gb_FormaZam = Group(work, "gb_FormaZam", "");
  cb_FormaZam = Combo(gb_FormaZam, "cb_FormaZam");
  ch_Agentura = new QCheckBox(QString::fromUtf8("Dočasné přidělení agenturou práce"), gb_FormaZam);
  ch_Agentura->setObjectName("ch_Agentura");
  NastVystCizRow(gb_FormaZam, "Forma zaměstnání", cb_FormaZam);
  NastVystCizRow(gb_FormaZam, "", ch_Agentura);
  NastVystCizRow(work, "", gb_FormaZam);
  outer->addWidget(work);

  auto* place = Group(this, "gb_MistoVykonu", " Místo výkonu ");
  ne_Ulice = Edit(place, "ne_Ulice", 40);
  ne_Obec = Edit(place, "ne_Obec", 40);
  ne_PSC = Edit(place, "ne_PSC", 6);
  ne_CisPopis = Edit(place, "ne_CisPopis", 10);
  ne_CisOrient = Edit(place, "ne_CisOrient", 8);
  m_JinyPopis = new QPlainTextEdit(place);
  m_JinyPopis->setObjectName("m_JinyPopis");
  NastVystCizRow(place, "Ulice", ne_Ulice);
  NastVystCizRow(place, "Obec", ne_Obec);
  NastVystCizRow(place, "PSČ", ne_PSC);
  NastVystCizRow(place, "č. popisné", ne_CisPopis);
  NastVystCizRow(place, "č. orientační", ne_CisOrient);
  NastVystCizRow(place, "Nebo jiný popis", m_JinyPopis);
  outer->addWidget(place);

  gb_Vzdelani = Group(this, "gb_Vzdelani", " Vzdělání ");
  l_Vzdelani = Shown(gb_Vzdelani, "l_Vzdelani");
  cb_VzdelaniPozad = Combo(gb_Vzdelani, "cb_VzdelaniPozad");
  NastVystCizRow(gb_Vzdelani, "Nejvyšší dosažené vzdělání (dle KKOV)", l_Vzdelani);
  NastVystCizRow(gb_Vzdelani, "Vzdělání požadované pro výkon povolání (dle KKOV)", cb_VzdelaniPozad);
  outer->addWidget(gb_Vzdelani);

  gb_Ukonceni = Group(this, "gb_Ukonceni", "Způsob  ukončení ");
  cb_SdeleniUkonceni = Combo(gb_Ukonceni, "cb_SdeleniUkonceni");
  ne_DatumUkonceni = Edit(gb_Ukonceni, "ne_DatumUkonceni", 10);
  ne_NepotrebujeOd = Edit(gb_Ukonceni, "ne_NepotrebujeOd", 10);
  // These two labels are created by hand instead of through NastVystCizRow because
  // cb_SdeleniUkonceniChange must hide each label together with its edit.
  l_DatumUkonceni = new QLabel(QString::fromUtf8("Datum ukončení nebo\r\npředčasného ukončení"), gb_Ukonceni);
  l_DatumUkonceni->setObjectName("l_DatumUkonceni");
  l_NepotrebujeOd = new QLabel(QString::fromUtf8("Povolení, kartu\r\nnepotřebuje od"), gb_Ukonceni);
  l_NepotrebujeOd->setObjectName("l_NepotrebujeOd");
  NastVystCizRow(gb_Ukonceni, "", cb_SdeleniUkonceni);
  static_cast<QFormLayout*>(gb_Ukonceni->layout())->addRow(l_DatumUkonceni, ne_DatumUkonceni);
  static_cast<QFormLayout*>(gb_Ukonceni->layout())->addRow(l_NepotrebujeOd, ne_NepotrebujeOd);
  outer->addWidget(gb_Ukonceni);

  auto* request = Group(this, "gb_Pozadavek", " Požadavek  ");
  ne_IdPozadavku = Edit(request, "ne_IdPozadavku", 50);
  ne_PredchoziId = Edit(request, "ne_PredchoziId", 50);
  b_GenerujIDpozadavku = new QPushButton(QString::fromUtf8("Generovat nové ID"), request);
  b_GenerujIDpozadavku->setObjectName("b_GenerujIDpozadavku");
  NastVystCizRow(request, "ID požadavku", ne_IdPozadavku);
  NastVystCizRow(request, "předchozí ID", ne_PredchoziId);
  NastVystCizRow(request, "", b_GenerujIDpozadavku);
  outer->addWidget(request);

  connect(b_GenerujIDpozadavku, &QPushButton::clicked, this, [this] { b_GenerujIDpozadavkuClick(); });
  // This combo has its own handler, since the choice also switches the date fields; that handler
  // ends by calling ne_GlobalChange itself.
  connect(cb_SdeleniUkonceni, &QComboBox::activated, this, [this] { cb_SdeleniUkonceniChange(); });
  // The signals for combos, edits and the check box are ones Qt sends for user actions, not for
  // setCurrentIndex, setText or setChecked, so loading values doesn't count as a change. Code that
  // sets such a field on the user's behalf has to call ne_GlobalChange itself.
  for (QComboBox* c : {cb_KrajPob, cb_CizinecJe, cb_DruhPovoleni, cb_VydalaKrajPob, cb_FormaZam, cb_VzdelaniPozad})
    connect(c, &QComboBox::activated, this, [this] { ne_GlobalChange(); });
  for (QLineEdit* e : {ne_CisloKarty, ne_VydanoDne, ne_PlatnostDo, ne_CisloVPM, ne_Ulice, ne_Obec, ne_PSC,
                       ne_CisPopis, ne_CisOrient, ne_DatumUkonceni, ne_NepotrebujeOd, ne_IdPozadavku, ne_PredchoziId})
    connect(e, &QLineEdit::textEdited, this, [this] { ne_GlobalChange(); });
  // QPlainTextEdit reports program changes too, which is why FillChoiceLists blocks its signals
  // while setting the text.
  connect(m_JinyPopis, &QPlainTextEdit::textChanged, this, [this] { ne_GlobalChange(); });
  connect(ch_Agentura, &QCheckBox::clicked, this, [this] { ne_GlobalChange(); });
}

// Loads the combos that the file kind uses and selects the stored values in them; combos of other
// kinds stay empty and SaveRecord doesn't read them.
void TF_24NVC::FillChoiceLists() {
  const auto* openers = CurrentForeignNoticeFormOpeners();
  // Without registered openers, or without their choice_lists function, the lists are empty and
  // the combos filled from them have no selection.
  const TNoticeChoiceLists lists = openers && openers->choice_lists ? openers->choice_lists() : TNoticeChoiceLists{};
  Fill(cb_KrajPob, lists.branches, notice_.LabourOfficeBranch());
  if (file_kind_ == 3 || file_kind_ == 4) {
    Fill(cb_DruhPovoleni, lists.permit_kinds, notice_.PermitKind());
    Fill(cb_VydalaKrajPob, lists.branches, notice_.PermitBranch());
    Fill(cb_FormaZam, lists.employment_forms, notice_.EmploymentForm());
    ch_Agentura->setChecked(notice_.PlacedByAgency());
  }
  if (file_kind_ == 3 || file_kind_ == 5) {
    // Row 0 stands for no education given, so the code list starts at row 1.
    std::vector<std::string> levels{"-...nevyplněno"};
    int selected = 0;
    const char stored = notice_.RequiredEducation();
    for (const std::string& entry : payrolldata::EducationCodeList()) {
      if (entry.empty()) continue;
      levels.push_back(entry);
      // The record holds just the first character of an entry. The row is the size after the push
      // less one: if the second entry matches, levels has three items and selected becomes 2. A
      // stored zero or space keeps row 0.
      if (stored != 0 && stored != ' ' && entry[0] == stored) selected = static_cast<int>(levels.size()) - 1;
    }
    Fill(cb_VzdelaniPozad, levels, selected);
  }
  if (file_kind_ == 4) {
    std::vector<std::string> ways;
    // Entry 0 is left out and at most entries 1 to 7 are taken, so a row is the stored number less
    // one: way 4 sits in row 3. SaveRecord adds the one back, and the row numbers in
    // cb_SdeleniUkonceniChange rest on the same shift.
    for (std::size_t i = 1; i < lists.end_types.size() && i <= 7; ++i) ways.push_back(lists.end_types[i]);
    Fill(cb_SdeleniUkonceni, ways, notice_.WayOfEnding() - 1);
    cb_SdeleniUkonceniChange();
  }
  if (file_kind_ == 5) {
    Fill(cb_CizinecJe, lists.statuses, notice_.ForeignerStatus());
    Fill(cb_Varianta, lists.variants, 0);
  }
  // Unlike an edit's textEdited, textChanged would fire here and call ne_GlobalChange during
  // loading.
  m_JinyPopis->blockSignals(true);
  m_JinyPopis->setPlainText(Q(notice_.OtherPlaceDescription()));
  m_JinyPopis->blockSignals(false);
}

// Fills the text fields from the notice, with the permit and ending items read just for the kinds
// that use them.
void TF_24NVC::SetValuesForm() {
  try {
    ne_IdPozadavku->setText(Q(notice_.RequestId()));
    ne_PredchoziId->setText(Q(notice_.PreviousRequestId()));
    ne_Ulice->setText(Q(notice_.WorkStreet()));
    ne_Obec->setText(Q(notice_.PlaceOfWork()));
    ne_PSC->setText(Q(notice_.WorkPostcode()));
    ne_CisPopis->setText(Q(notice_.WorkHouseNumber()));
    ne_CisOrient->setText(Q(notice_.WorkOrientationNumber()));
    if (file_kind_ == 3 || file_kind_ == 4) {
      ne_CisloKarty->setText(Q(notice_.PermitNumber()));
      ne_VydanoDne->setText(Q(DateText(notice_.PermitIssued())));
      ne_PlatnostDo->setText(Q(DateText(notice_.PermitValidUntil())));
      ne_CisloVPM->setText(Q(notice_.VacancyNumber()));
    }
    if (file_kind_ == 4) {
      ne_DatumUkonceni->setText(Q(DateText(notice_.DateOfEnding())));
      ne_NepotrebujeOd->setText(Q(DateText(notice_.PermitNotNeededFrom())));
    }
  } catch (const std::exception& e) {
    // A failure part way leaves the remaining edits unfilled. Setting read_only_ makes
    // CheckBeforeSave pass, so the status check can't hold the form open after a failed load.
    core::InformOk("Chyba", std::string("Chyba načtení dat - SetValuesForm :") + e.what());
    load_error_ = true;
    read_only_ = true;
    m_Ulozit->setEnabled(false);
  }
}

// Fills the labels that are display only; nothing here is read back by SaveRecord. The employee
// record may be null, so each use of it goes through Item or tests the pointer.
void TF_24NVC::ShowEmployeeData() {
  master::Type_Kmen_obj* e = notice_.GetLinkedRecord();
  l_OsCislo->setText(Q(Item(e, 2)));
  l_Jmeno->setText(Q(e ? e->FullName(false) : std::string()));
  l_Narozen->setText(Q(Item(e, 6)));
  double value = 0;
  std::string birth, registration;
  (void)notice_.GetItem({}, 12035, value, birth, 0);
  (void)notice_.GetItem({}, 12036, value, registration, 0);
  // Item 12035 is preferred, and item 12036 appears when the first is empty.
  l_RodneCislo->setText(Q(birth.empty() ? registration : birth));
  l_Pohlavi->setText(Q(e && e->ItemValueByCode(10, 0) != 0 ? "žena" : "muž"));
  l_ZamestnanOd->setText(Q(DateText(notice_.EntryDate())));
  l_ZamestnanDo->setText(Q(DateText(notice_.EndDate())));
  l_TrvalyPobyt->setText(
      Q(Joined({Item(e, 385), Item(e, 386), Item(e, 439), Item(e, 387), Item(e, 388), Item(e, 389)})));
  // Without a delivery postcode there is no delivery address.
  const std::string postcode = Item(e, 903);
  l_Dorucovani->setText(postcode.empty() ? QString()
                                         : Q(Joined({Item(e, 899), Item(e, 900), Item(e, 901), Item(e, 902),
                                                     postcode})));
  const std::string level = Item(e, 35);
  // An empty level and a lone "-" both count as not given and leave the label blank.
  l_Vzdelani->setText(level.empty() || level == "-"
                          ? QString()
                          : Q(level + " ... " + payrolldata::EducationLevelName(level)));
  // The occupation by its number; only the number when the list lacks it.
  const std::string occupation = Item(e, 31);
  std::string profession = occupation + " ... ";
  // The lookup is by number, and atoi turns empty or non-numeric text into 0, so such an
  // occupation is looked up as code 0.
  if (const auto* o = occupations_.FindByCode(static_cast<std::int32_t>(std::atoi(occupation.c_str()))))
    profession += core::TrimSpaces(o->StoredText());
  l_Profese->setText(Q(profession));
  std::string activity;
  double value_918 = 0;
  if (params::TParam* p = params::CompanyParamsOrNull(); p && p->GetItemByKey("P918", activity, value_918)) {
    activity = core::TrimSpaces(activity);
    // The label is set when the company parameter exists and its code is in the list; otherwise it
    // stays empty, with not even the bare code shown.
    if (const auto* a = activities_.FindByCodeText(activity))
      l_Zarazeni->setText(Q(activity + "..." + core::TrimSpaces(a->StoredText())));
  }
  l_PracVztah->setText(QString::fromUtf8(RelationText(e ? static_cast<int>(e->ItemValueByCode(19, 0)) : 3)));
}

// The one list of fields that LockFields and UnlockFields walk, so the two can't drift apart. It
// depends on file_kind_ and must cover what SaveRecord reads for that kind.
std::vector<QWidget*> TF_24NVC::EditableFields() const {
  std::vector<QWidget*> out{cb_KrajPob, ne_Ulice, ne_Obec, ne_PSC, ne_CisPopis, ne_CisOrient, m_JinyPopis,
                            ne_IdPozadavku, ne_PredchoziId};
  if (file_kind_ == 3 || file_kind_ == 4)
    out.insert(out.end(), {cb_DruhPovoleni, cb_VydalaKrajPob, ne_CisloKarty, ne_VydanoDne, ne_PlatnostDo,
                           ne_CisloVPM, cb_FormaZam, ch_Agentura});
  if (file_kind_ == 3 || file_kind_ == 5) out.push_back(cb_VzdelaniPozad);
  if (file_kind_ == 4) out.insert(out.end(), {cb_SdeleniUkonceni, ne_DatumUkonceni, ne_NepotrebujeOd});
  if (file_kind_ == 5) out.push_back(cb_CizinecJe);
  return out;
}

void TF_24NVC::LockFields() {
  for (QWidget* w : EditableFields()) {
    // Text fields become read-only rather than disabled, so their content can still be selected
    // and copied. Combos and the check box have no read-only state and are disabled.
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(true);
    else w->setEnabled(false);
  }
  cb_Varianta->setEnabled(false);
}

void TF_24NVC::UnlockFields() {
  for (QWidget* w : EditableFields()) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(false);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(false);
    else w->setEnabled(true);
  }
  // The variant has one row only.
  cb_Varianta->setEnabled(false);
}

// Shows the groups that belong to the file kind. The groups themselves carry the state, so single
// fields inside need no handling, apart from the relation label.
void TF_24NVC::ShowGroupsForKind() {
  const bool notice = file_kind_ == 3 || file_kind_ == 4;
  gb_VPM->setVisible(notice);
  gb_Povoleni->setVisible(notice);
  gb_FormaZam->setVisible(notice);
  gb_Cizinec->setVisible(file_kind_ == 5);
  gb_Varianta->setVisible(file_kind_ == 5);
  l_PracVztah->setVisible(file_kind_ == 5);
  gb_Vzdelani->setVisible(file_kind_ == 3 || file_kind_ == 5);
  gb_Ukonceni->setVisible(file_kind_ == 4);
  const bool addresses = file_kind_ != 4;
  gb_TrvalyPobyt->setVisible(addresses);
  gb_Doklady->setVisible(addresses);
  gb_Dorucovani->setVisible(addresses);
  std::string info;
  if (file_kind_ == 5) {
    // For notice kind 2 this text wins even when the start and end share a month. The constructor
    // computes same_month_ for kinds 1 and 2, so the second text can appear for kind 1 alone.
    if (notice_kind_ == 2) info = "Pokud se nezměnilo datum ukončení zaměstnání, \r\ntak se Informační karta znovu nezasílá";
    else if (same_month_) info = "Nástup i Ukončení ve stejném měsíci. \r\nKartu vidíte v obou menu Nástup i Ukončení";
  }
  l_Informace->setText(Q(info));
  gb_Informace->setVisible(!info.empty());
}

// Lets at most one of the two dates be entered. Row 3 takes the date from which the permit isn't
// needed, rows 1, 2, 4, 5 and 6 take the date of ending, and row 0 or no selection takes neither.
// A field that gets hidden is also cleared, because SaveRecord reads both edits whether they are
// visible or not.
void TF_24NVC::cb_SdeleniUkonceniChange() {
  const int p = cb_SdeleniUkonceni->currentIndex();
  const bool ending = p == 1 || p == 2 || p == 4 || p == 5 || p == 6;
  if (!ending) ne_DatumUkonceni->clear();
  if (p != 3) ne_NepotrebujeOd->clear();
  ne_DatumUkonceni->setVisible(ending);
  l_DatumUkonceni->setVisible(ending);
  ne_NepotrebujeOd->setVisible(p == 3);
  l_NepotrebujeOd->setVisible(p == 3);
  ne_GlobalChange();
}

// The common end of every change: closeEvent asks about saving once changed_ is set, and it stays
// set until a write succeeds.
void TF_24NVC::ne_GlobalChange() {
  changed_ = true;
  m_Ulozit->setEnabled(true);
}

// Replaces the request ID with a new GUID, taken from the registered generator if there is one and
// from NewRegistryGuid otherwise. The previous ID field isn't touched.
void TF_24NVC::b_GenerujIDpozadavkuClick() {
  std::string guid;
  try {
    const auto* openers = CurrentForeignNoticeFormOpeners();
    guid = openers && openers->new_guid ? openers->new_guid() : core::NewRegistryGuid();
  } catch (const std::exception&) {
    // An exception is treated like an empty result, so both end in the same message below and the
    // existing ID stays.
    guid.clear();
  }
  // The braces of the usual registry form are removed: "{1A2B}" would become "1A2B".
  guid.erase(std::remove_if(guid.begin(), guid.end(), [](char c) { return c == '{' || c == '}'; }), guid.end());
  if (guid.empty()) {
    master::Type_Kmen_obj* e = notice_.GetLinkedRecord();
    core::InformOk("Chyba", "Nepodařilo se vytvořit \"idPozadavku\" pro zaměstnance\rOČ: " + Item(e, 2) + " " +
                                (e ? e->FullName(false) : std::string()));
    return;
  }
  ne_IdPozadavku->setText(Q(guid));
  // setText doesn't send textEdited, so the change has to be reported by hand.
  ne_GlobalChange();
}

// Leaves view mode. The fields are unlocked after OpenForWrite has returned, so a failure to open
// leaves them locked and the edit action available for another try.
void TF_24NVC::m_EditovatClick() {
  payrolldata::TExtObjectListNastVystCiz* list = view_.EOLNastVystCiz.get();
  try {
    // Thrown to be caught a few lines below, so that a missing list is reported the same way as a
    // failed opening.
    if (list == nullptr) throw base::TCommonException(0, "Seznam oznámení není načten");
    list->OpenForWrite();
  } catch (const base::TCommonException& e) {
    // Another user has the file: the form stays as it is, read-only.
    e.Show();
    return;
  } catch (const std::exception& e) {
    core::InformOk("Chyba", e.what());
    return;
  }
  read_only_ = false;
  m_Editovat->setEnabled(false);
  UnlockFields();
  // Focus comes after unlocking, because a disabled combo can't take it.
  cb_KrajPob->setFocus();
}

// For file kind 5, row 0 means that no status was chosen and is refused. No selection at all (-1)
// passes, and SaveRecord then keeps the stored status.
bool TF_24NVC::CheckForeignerStatus() {
  if (file_kind_ != 5 || cb_CizinecJe->currentIndex() != 0) return true;
  if (cb_CizinecJe->isVisible() && cb_CizinecJe->isEnabled()) cb_CizinecJe->setFocus();
  core::InformOk("Chyba", "Musí být zadán Status cizince");
  return false;
}

bool TF_24NVC::CheckBeforeSave() { return read_only_ || CheckForeignerStatus(); }

// Collects the fields into a working copy and replaces the notice's record in one step, so the
// checks and all the setters are done before the notice changes.
bool TF_24NVC::SaveRecord(bool skip_checks) {
  if (!skip_checks && !CheckBeforeSave()) return false;
  payrolldata::Type_NastVystCiz_obj work;
  // Starting from the full record keeps the items this form doesn't edit; a blank one would erase
  // them on writing.
  work.Record() = notice_.Record();
  work.SetPosition(notice_.Position());
  if (cb_KrajPob->currentIndex() >= 0) work.SetLabourOfficeBranch(cb_KrajPob->currentIndex());
  if (file_kind_ == 5 && cb_Varianta->currentIndex() >= 0) work.SetWorkRelationVariant(cb_Varianta->currentIndex());
  work.SetRequestId(Field(ne_IdPozadavku, 50));
  work.SetPreviousRequestId(Field(ne_PredchoziId, 50));
  work.SetWorkStreet(Field(ne_Ulice, 40));
  work.SetPlaceOfWork(Field(ne_Obec, 40));
  work.SetWorkHouseNumber(Field(ne_CisPopis, 10));
  work.SetWorkOrientationNumber(Field(ne_CisOrient, 8));
  work.SetWorkPostcode(Field(ne_PSC, 6));
  // The multi-line field has no typing limit, so this cut to 120 is what bounds its text.
  work.SetOtherPlaceDescription(core::utf8_substr(core::TrimSpaces(S(m_JinyPopis->toPlainText())), 0, 120));
  if (file_kind_ == 3 || file_kind_ == 5) {
    const std::string level = S(cb_VzdelaniPozad->currentText());
    // The placeholder row, no selection and any text starting with "-" are stored as 0; otherwise
    // the first character of the row goes into the record, the same one FillChoiceLists looks for.
    const bool none = cb_VzdelaniPozad->currentIndex() <= 0 || level.empty() || level[0] == '-';
    work.SetRequiredEducation(none ? 0 : level[0]);
  }
  if (file_kind_ == 3 || file_kind_ == 4) {
    if (cb_DruhPovoleni->currentIndex() >= 0) work.SetPermitKind(cb_DruhPovoleni->currentIndex());
    if (cb_VydalaKrajPob->currentIndex() >= 0) work.SetPermitBranch(cb_VydalaKrajPob->currentIndex());
    if (cb_FormaZam->currentIndex() >= 0) work.SetEmploymentForm(cb_FormaZam->currentIndex());
    work.SetPermitNumber(Field(ne_CisloKarty, 30));
    work.SetPermitIssued(DateOf(ne_VydanoDne));
    work.SetPermitValidUntil(DateOf(ne_PlatnostDo));
    work.SetVacancyNumber(Field(ne_CisloVPM, 15));
    work.SetPlacedByAgency(ch_Agentura->isChecked());
  }
  // Kind 3 has no ending group, so any number stored there is reset.
  if (file_kind_ == 3) work.SetWayOfEnding(0);
  if (file_kind_ == 4) {
    work.SetWayOfEnding(cb_SdeleniUkonceni->currentIndex() + 1);
    work.ClearByteAfterDateOfEnding();
    work.SetDateOfEnding(DateOf(ne_DatumUkonceni));
    work.SetPermitNotNeededFrom(DateOf(ne_NepotrebujeOd));
  }
  // Row 0 is possible here when the checks were skipped; the stored status is then left as it was.
  if (file_kind_ == 5 && cb_CizinecJe->currentIndex() > 0) work.SetForeignerStatus(cb_CizinecJe->currentIndex());
  notice_.Record() = work.Record();
  payrolldata::TExtObjectListNastVystCiz* list = view_.EOLNastVystCiz.get();
  // The changed mark goes away only after a successful write, so the save action stays enabled for
  // another attempt.
  if (list != nullptr && list->WriteRecord(notice_)) {
    changed_ = false;
    m_Ulozit->setEnabled(false);
  }
  return true;
}

void TF_24NVC::m_UlozitClick() { (void)SaveRecord(false); }

void TF_24NVC::m_TiskFormulareClick() { ::ui::PrintFormWithDialog(this); }

// Closing goes through closeEvent, so the menu item asks the same question about unsaved changes
// as the window's close button.
void TF_24NVC::m_ZavritClick() { close(); }

void TF_24NVC::m_VerzeClick() { ::ui::ShowVersionDialog(this); }

// Yes closes the form if SaveRecord passes its checks, No drops the edits without any check, and
// any other answer keeps the form open.
void TF_24NVC::closeEvent(QCloseEvent* event) {
  if (changed_) {
    switch (core::InformYesNoCancel("Dotaz", "Chcete uschovat provedené změny?", true)) {
      case core::mrYes:
        if (SaveRecord(false)) event->accept();
        else event->ignore();
        return;
      case core::mrNo: event->accept(); return;
      default: event->ignore(); return;
    }
  }
  // With nothing changed there is no question, but the status check still decides whether the form
  // may close.
  if (CheckBeforeSave()) event->accept();
  else event->ignore();
}

// exec blocks until the form is closed, which keeps the notice and view references valid for the
// form's whole life. After it returns, the caller's notice holds the new values if a save took
// place.
void ShowForeignerNoticeForm(int notice_kind, int file_kind, payrolldata::Type_NastVystCiz_obj& notice,
                             tableview::TExtTableIndexFilter& view) {
  TF_24NVC form(nullptr, true, notice_kind, file_kind, notice, view);
  form.exec();
}

}  // namespace pel::reports::foreignnoticeforms
