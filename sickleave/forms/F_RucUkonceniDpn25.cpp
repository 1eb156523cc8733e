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

std::string Item(const dpn25::Type_Dpn_obj* n, int code) {
  std::string text;
  double value = 0;
  if (n == nullptr || !dpn25::NoticeItemByCode(*n, code, text, value)) return {};
  return text;
}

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
  int code;
};
constexpr DoctorEdit kDoctor[] = {
    {"se_Ukonceni_LekNazevPZS", "Název PZS", 12320}, {"se_Ukonceni_LekJmenoLekare", "Jméno lékaře", 12321},
    {"se_Ukonceni_LekUlice", "Ulice", 12322},         {"se_Ukonceni_LekCisloPopisne", "Číslo popisné", 12323},
    {"se_Ukonceni_LekCisloOrientacni", "Číslo orientační", 12324}, {"se_Ukonceni_LekNazevObce", "Obec", 12325},
    {"se_Ukonceni_LekPSC", "PSČ", 12326},             {"se_Ukonceni_LekKodStatu", "Kód státu", 12327},
};

core::TYPDATUM DateOf(const std::string& text) {
  core::TYPDATUM d{};
  if (!core::TypedDotTextToDate(core::TrimSpaces(text), true, d)) return {};
  return d;
}

}  // namespace

TF_Rucne_UkonceniDpnInfo25::TF_Rucne_UkonceniDpnInfo25(dpn25::Type_Neschopenka_obj& c,
                                                       const dpn25::Type_Dpn_obj& source,
                                                       const TEndFormEmployee& employee, QWidget* parent)
    : QDialog(parent), case_(c), source_(source), employee_(employee), today_(core::TodayDate()) {
  setObjectName("F_Rucne_UkonceniDpnInfo25");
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
  for (QLineEdit* e : {e_Ukonceni_TypDpn, e_Ukonceni_CisloRozhodnuti, e_Ukonceni_DatumNeschopenOd}) {
    e->setEnabled(false);
    SetControlReadOnly(e, true);
  }
  end_layout->addWidget(dpn);
  auto* issued = new QGroupBox(QString::fromUtf8(" Vystavil "), gb_UkonceniNeschopnosti);
  issued->setObjectName("gb_Ukonceni_Vystavil");
  auto* vf = new QFormLayout(issued);
  bound_ = {{de_Ukonceni_DatumNeschopenDo, 12319}, {de_Ukonceni_DatumRucZad, 12332}};
  for (const DoctorEdit& d : kDoctor) {
    QLineEdit* e = Edit(d.name, d.label, issued);
    AddRow(vf, d.label, e);
    doctor.push_back(e);
    bound_.emplace_back(e, d.code);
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
  b_UkonceniRucZad_Pridat->setAutoDefault(false);
  b_UkonceniRucZad_Zrusit->setAutoDefault(false);
  al->addWidget(b_UkonceniRucZad_Pridat);
  al->addWidget(b_UkonceniRucZad_Zrusit);
  top->addWidget(actions);

  // Filling.
  ShowEmployee();
  e_Ukonceni_TypDpn->setText(Q(Item(&source_, 12930)));
  e_Ukonceni_CisloRozhodnuti->setText(Q(Item(&source_, 12306)));
  e_Ukonceni_DatumNeschopenOd->setText(Q(Item(&source_, 12316)));
  for (auto& [edit, code] : bound_) {
    std::string text = Item(case_.end, code);
    if (text == "00.00.0000") text.clear();
    edit->setText(Q(text));
  }
  original_note_ = source_.GetRemark();
  found_state_ = screens::QuarantineStateOfNote(original_note_);
  quarantine_->button(found_state_)->setChecked(true);
  rg_Ukonceni_KarantenaIzolace->setVisible(source_.GetBenefitKind() == 0);

  for (auto& [edit, code] : bound_) connect(edit, &QLineEdit::textChanged, this, [this] { ChangeSheetUkonceni(); });
  connect(b_UkonceniRucZad_Pridat, &QPushButton::clicked, this, [this] { b_UkonceniRucZad_PridatClick(); });
  connect(b_UkonceniRucZad_Zrusit, &QPushButton::clicked, this, [this] { b_UkonceniRucZad_ZrusitClick(); });
  modified_ = false;
}

void TF_Rucne_UkonceniDpnInfo25::ShowEmployee() {
  e_Kmen_IDzam->setText(QString::number(employee_.id));
  e_Kmen_Prijmeni->setText(Q(employee_.surname));
  e_Kmen_Jmeno->setText(Q(employee_.first_name));
  e_Kmen_RodneCislo->setText(Q(employee_.birth_number));
  e_Kmen_Narozen->setText(Q(employee_.birth_date));
}

void TF_Rucne_UkonceniDpnInfo25::ChangeSheetUkonceni() { modified_ = true; }

void TF_Rucne_UkonceniDpnInfo25::SetFocusIfCan(QWidget* control) {
  if (control != nullptr && isVisible() && control->isVisible() && control->isEnabled()) control->setFocus();
}

bool TF_Rucne_UkonceniDpnInfo25::IsValidDateUkonceni(QLineEdit* edit, bool not_after_today) {
  if (CheckDateEntry(edit, edit->toolTip().toStdString(), true, not_after_today, today_)) return true;
  SetFocusIfCan(edit);
  return false;
}

bool TF_Rucne_UkonceniDpnInfo25::CheckNeschopenDo() {
  if (!IsValidDateUkonceni(de_Ukonceni_DatumNeschopenDo, true)) return false;
  const dpn25::Type_Dpn_obj* with_start = case_.current != nullptr ? case_.current : case_.start;
  if (with_start == nullptr) return true;
  const core::TYPDATUM from = DateOf(Item(with_start, 12316));
  const core::TYPDATUM to = DateOf(de_Ukonceni_DatumNeschopenDo->text().toStdString());
  if (from.ROK != 0 && core::DateToYmdNumber(from) > core::DateToYmdNumber(to)) {
    core::InformOk("Chyba", "Datum \"Neschopen Od\" nemůže být vyšší nežli datum \"Neschopen Do\"", this);
    SetFocusIfCan(de_Ukonceni_DatumNeschopenDo);
    return false;
  }
  return true;
}

int TF_Rucne_UkonceniDpnInfo25::QuarantineChoice() const {
  const int id = quarantine_->checkedId();
  return id < 0 ? screens::kNoQuarantine : id;
}

bool TF_Rucne_UkonceniDpnInfo25::StoreEnd() {
  if (!CheckNeschopenDo()) return false;
  // The day of the entry may lie ahead.
  if (!IsValidDateUkonceni(de_Ukonceni_DatumRucZad, false)) return false;
  if (!modified_) return true;
  dpn25::Type_Dpn_obj& end = *case_.end;
  // Written on a copy first: an item the notice cannot take leaves the end
  // notice as it was.
  dpn25::Type_Dpn_obj changed = end;
  const auto trimmed = [](const QLineEdit* e) { return core::TrimSpaces(e->text().toStdString()); };
  std::vector<std::pair<int, std::string>> writes = {
      {12302, trimmed(e_Kmen_IDzam)},   {12617, trimmed(e_Kmen_RodneCislo)},
      {12614, trimmed(e_Kmen_Jmeno)},   {12615, trimmed(e_Kmen_Prijmeni)},
      {12616, e_Kmen_Narozen->text().toStdString()},
  };
  for (auto& [edit, code] : bound_) writes.emplace_back(code, edit->text().toStdString());
  const std::string note =
      screens::NoteWithQuarantineChoice(original_note_, found_state_, QuarantineChoice());
  writes.emplace_back(12338, core::ToUtf8(core::CodeTable::Windows1250, note));
  for (const auto& [code, text] : writes) {
    if (!dpn25::SetNoticeItemByCode(changed, code, text)) {
      core::InformOk("Interní chyba", "Údaj " + std::to_string(code) + " nelze uložit [" + text + "]", this);
      return false;
    }
  }
  end = changed;
  return true;
}

void TF_Rucne_UkonceniDpnInfo25::b_UkonceniRucZad_PridatClick() {
  close_state_ = kCloseAdded;
  if (!modified_) {
    core::InformOk("Info", "Nemáte vyplněné povinné položky, nelze přidat", this);
    close_state_ = kCloseStayOpen;
  } else if (!StoreEnd()) {
    close_state_ = kCloseStayOpen;
  }
  if (FormCloseQuery()) accept();
}

void TF_Rucne_UkonceniDpnInfo25::b_UkonceniRucZad_ZrusitClick() {
  close_state_ = kCloseCancel;
  QDialog::reject();
}

bool TF_Rucne_UkonceniDpnInfo25::FormCloseQuery() {
  if (close_state_ == kCloseStayOpen) {
    close_state_ = kCloseCancel;
    return false;
  }
  return true;
}

void TF_Rucne_UkonceniDpnInfo25::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TF_Rucne_UkonceniDpnInfo25::reject() {
  if (!FormCloseQuery()) return;
  close_state_ = kCloseCancel;
  QDialog::reject();
}

bool ShowManualEndEntry(dpn25::Type_Neschopenka_obj& c, const dpn25::Type_Dpn_obj& source,
                        const TEndFormEmployee& employee, QWidget* parent) {
  if (c.end == nullptr) {
    core::InformOk("Interní chyba", "Případ nemá připravené Ukončení", parent);
    return false;
  }
  TF_Rucne_UkonceniDpnInfo25 form(c, source, employee, parent);
  return form.exec() == QDialog::Accepted;
}

}  // namespace pel::sickleave::forms
