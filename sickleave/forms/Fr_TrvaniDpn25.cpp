#include "sickleave/forms/Fr_TrvaniDpn25.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/codepages/code_pages.h"
#include "sickleave/forms/ControlLook.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::forms {

namespace {

struct BoundEdit {
  const char* name;
  const char* label;
  int code;
};

constexpr BoundEdit kCommon[] = {
    {"de_Trvani_DatumNeschopenOd", "Neschopen od", 12316},
    {"de_Trvani_DatumVystaveniKeDni", "Vystavení ke dni", 12317},
    {"se_Trvani_IDdpn", "ID notifikace", 12304},
    {"se_Trvani_IDpripadu", "ID případu", 12305},
    {"se_Trvani_Prijmeni", "Příjmení", 12340},
    {"se_Trvani_Jmeno", "Jméno", 12339},
    {"de_Trvani_NotifStazena", "Staženo", 12330},
    {"se_Trvani_RodneCislo", "Rodné číslo", 12342},
    {"de_Trvani_DatumNarozeni", "Datum narození", 12341},
    {"se_Trvani_DruhCinnosti", "Druh činnosti", 12314},
    {"se_Trvani_IC", "IČ", 12315},
};

constexpr BoundEdit kDoctor[] = {
    {"se_Trvani_LekNazevPZS", "Název PZS", 12320},     {"se_Trvani_LekJmenoLekare", "Jméno lékaře", 12321},
    {"se_Trvani_LekUlice", "Ulice", 12322},            {"se_Trvani_LekCisloPopisne", "Číslo popisné", 12323},
    {"se_Trvani_LekCisloOrientacni", "Číslo orientační", 12324}, {"se_Trvani_LekNazevObce", "Obec", 12325},
    {"se_Trvani_LekPSC", "PSČ", 12326},                {"se_Trvani_LekKodStatu", "Kód státu", 12327},
};

}  // namespace

TFr_ObecTrvaniDpn25::TFr_ObecTrvaniDpn25(const dpn25::Type_Dpn_obj& notice, QWidget* parent) : QWidget(parent) {
  setObjectName("Fr_ObecTrvaniDpn25");
  auto* top = new QHBoxLayout(this);
  auto* common = new QWidget(this);
  auto* cf = new QFormLayout(common);
  const auto add = [this](const BoundEdit& b, QWidget* owner, QFormLayout* form) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(b.name);
    e->setToolTip(QString::fromUtf8(b.label));
    form->addRow(QString::fromUtf8(b.label), e);
    bound_.emplace_back(e, b.code);
  };
  for (const BoundEdit& b : kCommon) add(b, common, cf);
  top->addWidget(common);
  gb_Trvani_Rozhodl = new QGroupBox(QString::fromUtf8(" Rozhodl "), this);
  gb_Trvani_Rozhodl->setObjectName("gb_Trvani_Rozhodl");
  auto* df = new QFormLayout(gb_Trvani_Rozhodl);
  for (const BoundEdit& b : kDoctor) add(b, gb_Trvani_Rozhodl, df);
  auto* right = new QVBoxLayout;
  right->addWidget(gb_Trvani_Rozhodl);
  mem_Trvani_PoznDpn = new QPlainTextEdit(this);
  mem_Trvani_PoznDpn->setObjectName("mem_Trvani_PoznDpn");
  right->addWidget(mem_Trvani_PoznDpn);
  top->addLayout(right);

  for (auto& [edit, code] : bound_) {
    std::string text;
    double value = 0;
    if (dpn25::NoticeItemByCode(notice, code, text, value) && text != "00.00.0000")
      edit->setText(QString::fromStdString(text));
  }
  mem_Trvani_PoznDpn->setPlainText(
      QString::fromStdString(core::ToUtf8(core::CodeTable::Windows1250, notice.GetRemark())).left(150));
}

void TFr_ObecTrvaniDpn25::SetReadOnly(bool read_only) {
  for (auto& [edit, code] : bound_) SetControlReadOnly(edit, read_only);
  SetControlReadOnly(mem_Trvani_PoznDpn, read_only);
}

}  // namespace pel::sickleave::forms
