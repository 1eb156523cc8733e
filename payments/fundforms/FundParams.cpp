#include "payments/fundforms/FundParams.h"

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
#include <QVBoxLayout>
#include <stdexcept>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "base/files/S_Soubor.h"
#include "params/users/user_rights.h"
#include "params/users/rights_file.h"
#include "payments/funds/engine/U_KonkrF.h"

namespace pel::payments::fundforms {

namespace fundparams_detail {

QString QF(const std::string& s) { return QString::fromStdString(s); }
QString QF(const char* s) { return QString::fromUtf8(s); }

std::string RecordText(TKonkrF& w, const char* key) {
  std::string text;
  double value = 0;
  (void)w.GetItemByKey(key, text, value);
  return text;
}

std::string TrimBoth(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

constexpr const char* kCannotTake =
    "Soubor parametrů fondu nyní nelze otevřít pro zápis (pracuje s ním jiný uživatel).\r"
    "Provedené změny zůstávají ve formuláři; uložte je znovu později, nebo formulář zavřete bez uložení.";
constexpr const char* kChangedElsewhere =
    "Parametry fondu mezitím uložil jiný uživatel; tento formulář je ukazuje v dřívějším stavu.\r"
    "Změny z tohoto formuláře nelze uložit: zavřete jej bez uložení a otevřete znovu.";

}  // namespace fundparams_detail

using fundparams_detail::QF;

// ---- the general frame ---------------------------------------------------------------

TF_GenFU::TF_GenFU(QWidget* owner, TKonkrF& writer) : QFrame(owner), writer_(writer) {
  setObjectName(QStringLiteral("F_GenFU"));
  // The writer may have read its file long ago (the module keeps it for the
  // period): the form shows the file as saved now.
  if (!writer_.Editing()) (void)writer_.ReadData();
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QGroupBox(this);
  panel->setObjectName(QStringLiteral("Pn_Fspol"));
  root->addWidget(panel);
  auto* form = new QFormLayout(panel);
  // The texts take what the record keeps; the folders are measured by
  // their checks, which tell a folder too long.
  const auto edit = [this](const char* name, int width) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QF(name));
    if (width > 0) e->setMaxLength(width);
    return e;
  };
  se_IcoPF = edit("se_IcoPF", 8);
  se_ZkratkaDoSumV = edit("se_ZkratkaDoSumV", 30);
  yn_Disketa = new QComboBox(this);
  yn_Disketa->setObjectName(QStringLiteral("yn_Disketa"));
  yn_Disketa->addItems({QStringLiteral("Ne"), QStringLiteral("Ano")});
  de_DiskCesta = edit("de_DiskCesta", 0);
  chb_Medium = new QCheckBox(QF("Jiné médium "), this);
  chb_Medium->setObjectName(QStringLiteral("chb_Medium"));
  de_KopieMedium = edit("de_KopieMedium", 0);
  form->addRow(QF("IČ penzijního fondu"), se_IcoPF);
  form->addRow(QF("Popis do sum. věty"), se_ZkratkaDoSumV);
  form->addRow(QF("Záloha na disketu"), yn_Disketa);
  form->addRow(QF("Záloha disk:\\cesta"), de_DiskCesta);
  form->addRow(chb_Medium, de_KopieMedium);

  // Filling the controls is no change: Modified stays set until the owning
  // form clears it.
  Modified = true;
  se_IcoPF->setText(QF(fundparams_detail::RecordText(writer_, "F0006")));
  se_ZkratkaDoSumV->setText(QF(fundparams_detail::RecordText(writer_, "F0007")));
  yn_Disketa->setCurrentIndex(writer_.BackupToDiskette() ? 1 : 0);
  de_DiskCesta->setText(QF(fundparams_detail::TrimBoth(writer_.GetDiskFolder())));
  de_KopieMedium->setText(QF(fundparams_detail::TrimBoth(writer_.OtherMediumFolder())));
  chb_Medium->setChecked(writer_.CopyToOtherMedium());
  de_KopieMedium->setEnabled(chb_Medium->isChecked());
  se_IcoPF->setReadOnly(true);
  se_ZkratkaDoSumV->setReadOnly(true);

  for (QLineEdit* e : {se_IcoPF, se_ZkratkaDoSumV, de_DiskCesta, de_KopieMedium})
    connect(e, &QLineEdit::textEdited, this, [this] { GlobalChange(); });
  connect(yn_Disketa, &QComboBox::activated, this, [this] { GlobalChange(); });
  connect(chb_Medium, &QCheckBox::clicked, this, [this] {
    de_KopieMedium->setEnabled(chb_Medium->isChecked());
    GlobalChange();
  });
  connect(de_DiskCesta, &QLineEdit::editingFinished, this, [this] { (void)CheckBackupFolder(false); });
  connect(de_KopieMedium, &QLineEdit::editingFinished, this, [this] { (void)CheckMediumFolder(); });
}

TF_GenFU::~TF_GenFU() {
  try {
    writer_.EndEdit();
  } catch (const std::exception&) {
  }
}

bool TF_GenFU::TakeFileForWriting() {
  if (writer_.Editing()) return true;
  if (!changed_elsewhere_) {
    try {
      writer_.BeginEdit();
    } catch (const std::exception&) {
      core::InformOk("Chyba", fundparams_detail::kCannotTake);
      return false;
    }
    if (!writer_.ChangedSinceRead()) return true;
    // Saved by another user since this form showed it: written from here
    // it would lose their change.
    writer_.EndEdit();
    changed_elsewhere_ = true;
  }
  core::InformOk("Chyba", fundparams_detail::kChangedElsewhere);
  return false;
}

void TF_GenFU::GlobalChange() {
  // When another user holds the file the change stays marked and saving
  // tries to take the file again.
  if (!Modified) (void)TakeFileForWriting();
  Modified = true;
  if (OnModified) OnModified();
}

bool TF_GenFU::CheckBackupFolder(bool before_saving) {
  bool required = false;
  std::string caption = "Záloha disk:\\cesta";
  if (before_saving && yn_Disketa->currentIndex() != 1 &&
      (!chb_Medium->isChecked() || fundparams_detail::TrimBoth(de_KopieMedium->text().toStdString()).empty())) {
    required = true;
    caption = "Záloha disk:\\cesta - KDYŽ JE \"záloha na disketu = NE\ra médium = NE nebo nevyplněno\" )";
  }
  // A folder of blanks is no folder (it would be made as a name of blanks).
  if (!base::ValidateFolderEntry(fundparams_detail::TrimBoth(de_DiskCesta->text().toStdString()), caption, required, 40,
                                 true, false)) {
    de_DiskCesta->setFocus();
    return false;
  }
  return true;
}

bool TF_GenFU::CheckMediumFolder() {
  if (!chb_Medium->isChecked()) return true;
  if (!base::ValidateFolderEntry(fundparams_detail::TrimBoth(de_KopieMedium->text().toStdString()),
                                 "Je zvolena záloha na médium; disk:\\cesta", true, 40, true, false)) {
    de_KopieMedium->setFocus();
    return false;
  }
  return true;
}

bool TF_GenFU::CheckAll() { return CheckBackupFolder(true) && CheckMediumFolder(); }

bool TF_GenFU::StoreToRecord() {
  if (!TakeFileForWriting()) return false;
  (void)writer_.SetItemByKey("F0001", yn_Disketa->currentIndex() == 1 ? "1" : "0");
  (void)writer_.SetItemByKey("F0006", se_IcoPF->text().toStdString());
  (void)writer_.SetItemByKey("F0007", se_ZkratkaDoSumV->text().toStdString());
  (void)writer_.SetItemByKey("F0002", de_DiskCesta->text().toStdString());
  // Kept as typed also while the other medium is off.
  (void)writer_.SetItemByKey("F0003", chb_Medium->isChecked() ? "1" : "0");
  (void)writer_.SetItemByKey("F0004", de_KopieMedium->text().toStdString());
  if (!writer_.WriteData()) {
    core::InformOk("Chyba", "Při ukládání došlo k chybě");
    return false;
  }
  Modified = false;
  return true;
}

void TF_GenFU::DisableEdits() {
  for (QWidget* w : std::initializer_list<QWidget*>{se_IcoPF, se_ZkratkaDoSumV, yn_Disketa, de_DiskCesta, chb_Medium,
                                                    de_KopieMedium})
    w->setEnabled(false);
}

void TF_GenFU::EnableEdits() {
  for (QWidget* w : std::initializer_list<QWidget*>{se_IcoPF, se_ZkratkaDoSumV, yn_Disketa, de_DiskCesta, chb_Medium})
    w->setEnabled(true);
  de_KopieMedium->setEnabled(chb_Medium->isChecked());
}

// ---- the forms ------------------------------------------------------------------------

const std::vector<TFundParamFormDef>& FundParamFormDefs() {
  static const char* const kBranch = "Není zadáno přidělené Číslo pobočky";
  static const char* const kCompanyCode = "Není zadán Kód podniku přidělený fondem";
  static const char* const kCompanyNumber = "Není zadáno přidělené Číslo podniku";
  static const std::vector<TFundParamFormDef> defs = {
      {2, "SPF", "SPF: Penzijní fond České spořitelny ", {}},
      {4, "AXP", "AXP: Penzijní fond AXA", {{"se_CisPob_AXP", "Číslo pobočky", "F0401"}}},
      {5, "CPF", "CPF: Penzijní fond České pojišťovny", {{"se_KodOrg_CPF", "Číslo podniku", "F0501", kCompanyNumber}}},
      {6, "KBF", "KBF: Penzijní fond Komerční banky",
       {{"se_KodOrg_KBF", "Kód přidělený organizaci", "F0601", kCompanyCode}}},
      {7, "fNN", "NN: Penzijní fond NN",
       {{"se_KodOrg_fNN", "Číslo podniku", "F0701", "Není zadáno přidělené Číslo podniku (qqpppp)",
         {"qqpppp", "qq - předčíslí plátce", "pppp - kód hromadného plátce"}, true}}},
      {9, "CSOS", "CSOS: Penzijní fond ČSOB Stabilita",
       {{"se_KodOrg_CSOS", "Kód přidělený organizaci", "F0901", kCompanyCode}}},
      {11, "APF", "APF: Allianz penzijní fond", {{"se_CisPob_APF", "Číslo pobočky", "F1101", kBranch}}},
      {13, "AZP", "AZP: Životní pojištění Allianz",
       {{"se_CisPob_AZP", "Číslo pobočky", "F1302", kBranch},
        {"se_KodOrg_AZP", "Číslo rámcové smlouvy", "F1301", "Není zadáno přidělené Číslo rámcové smlouvy"}}},
      {16, "GEN", "GEN: Penzijní fond Generali", {{"se_KodOrg_GEN", "Kód organizace", "F1601", kCompanyNumber}}},
      {17, "CPZ", "CPZ: Životní pojištění České pojišťovny",
       {{"se_KodOrg_CPZ", "Číslo smlouvy o spolupráci", "F1701", "Není zadáno přidělené Číslo smlouvy o spolupráci"}}},
      {20, "CQPF", "AEPF: CONSEQ penzijní fond",
       {{"se_KodOrg_CQPF", "Kód přidělený organizaci", "F2001", kCompanyCode}}},
      {21, "RPS", "RPS: Raiffeisen Doplňkové penzijní spoření",
       {{"se_CisPob_RPS", "Číslo pobočky", "F2101", kBranch}}},
      {22, "CQPS", "CQPS: CONSEQ penzijní společnost",
       {{"se_CisPob_CQPS", "Číslo divize (pokud není - nevyplňujte)", "F2201"}}},
      {23, "AXS", "AXS: AXA penzijní společnost", {{"se_CisPob_AXS", "Číslo pobočky", "F2301"}}},
      {24, "COPS", "COPS: ČSOB penzijní společnost",
       {{"se_KodOrg_COPS", "Kód přidělený organizaci", "F2401", nullptr, {"(nepovinné)"}}}},
      {25, "CPPS", "CPPS: Česká pojišťovna penzijní společnost",
       {{"se_KodOrg_CPPS", "Číslo podniku", "F2501", kCompanyNumber}}},
      {26, "KBPS", "KBPS: Komerční banka penzijní společnost",
       {{"se_KodOrg_KBPS", "Kód přidělený organizaci", "F2601", kCompanyCode}}},
      {27, "SPPS", "SPPS: Penzijní společnost České spořitelny ", {}},
      {28, "REPS", "REPS: RENTEA Penzijní společnost", {}},
  };
  return defs;
}

const TFundParamFormDef* FundParamFormDef(int fund) {
  for (const TFundParamFormDef& d : FundParamFormDefs())
    if (d.fund == fund) return &d;
  return nullptr;
}

TF_FundParamForm::TF_FundParamForm(QWidget* owner, TKonkrF& writer, bool may_edit)
    : QDialog(owner), def_(FundParamFormDef(writer.FundNumber())) {
  if (def_ == nullptr)
    throw std::invalid_argument("no parameter form for fund " + std::to_string(writer.FundNumber()));
  const std::string t = def_->token;
  setObjectName(QF("F_" + t + "par"));
  setWindowTitle(QF(def_->caption) + QF(" - Aktualizace úvodních vět"));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  bar->setObjectName(QF("m_" + t));
  layout->setMenuBar(bar);
  m_edit = bar->addAction(QStringLiteral("Editovat"));
  m_edit->setObjectName(QF("m_" + t + "edit"));
  m_save = bar->addAction(QF("Uložit"));
  m_save->setObjectName(QF("m_" + t + "save"));
  m_quit = bar->addAction(QStringLiteral("Konec"));
  m_quit->setObjectName(QF("m_" + t + "quit"));

  frame_ = new TF_GenFU(this, writer);
  layout->addWidget(frame_);
  frame_->OnModified = [this] { m_save->setEnabled(true); };
  if (!def_->fields.empty()) {
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QF("Pn_" + t));
    auto* form = new QFormLayout(panel);
    for (const TFundOwnField& f : def_->fields) {
      auto* e = new QLineEdit(panel);
      e->setObjectName(QF(f.name));
      // The field takes as many characters as the record keeps of the item.
      const int width = writer.OwnItemCode(1) == f.key ? writer.OwnItemWidth(1) : writer.OwnItemWidth(2);
      if (width > 0) e->setMaxLength(width);
      e->setText(QF(fundparams_detail::RecordText(writer, f.key)));
      connect(e, &QLineEdit::textEdited, this, [this] { frame_->GlobalChange(); });
      if (f.hints.empty()) {
        form->addRow(QF(f.label), e);
      } else {
        auto* row = new QHBoxLayout;
        row->addWidget(e);
        auto* hints = new QVBoxLayout;
        for (const char* h : f.hints) hints->addWidget(new QLabel(QF(h), panel));
        row->addLayout(hints);
        form->addRow(QF(f.label), row);
      }
      fields_.push_back({&f, e});
    }
    layout->addWidget(panel);
  }
  layout->addStretch(1);
  frame_->DisableEdits();
  DisableFundEdits();
  m_edit->setEnabled(may_edit);
  m_save->setEnabled(false);
  frame_->Modified = false;

  connect(m_edit, &QAction::triggered, this, [this] { Editovat(); });
  connect(m_save, &QAction::triggered, this, [this] { Ulozit(); });
  connect(m_quit, &QAction::triggered, this, [this] { close(); });
}

TF_FundParamForm::~TF_FundParamForm() = default;

void TF_FundParamForm::DisableFundEdits() {
  for (const Bound& b : fields_) b.edit->setEnabled(false);
}

void TF_FundParamForm::EnableFundEdits() {
  for (const Bound& b : fields_) b.edit->setEnabled(true);
}

void TF_FundParamForm::Editovat() {
  if (!m_edit->isEnabled()) return;
  frame_->EnableEdits();
  EnableFundEdits();
  m_edit->setEnabled(false);
}

bool TF_FundParamForm::SaveParams() {
  for (const Bound& b : fields_) {
    const std::string raw = b.edit->text().toStdString();
    const std::string text =
        b.def->whole_number ? fundparams_detail::TrimBoth(raw) : core::TrimRepeated(" ", raw, false, true);
    const char* failed = nullptr;
    if (b.def->required != nullptr && text.empty()) failed = b.def->required;
    else if (b.def->whole_number && b.edit->maxLength() > 0 &&
             QString::fromStdString(text).size() < b.edit->maxLength())
      failed = "Číslo podniku (qqpppp) musí být zadáno celé i s nulami (délka 6 znaků)";
    if (failed != nullptr) {
      core::InformOk("Chyba", failed);
      b.edit->setFocus();
      return false;
    }
  }
  if (!frame_->CheckAll()) return false;
  TKonkrF& w = frame_->Writer();
  for (const Bound& b : fields_) (void)w.SetItemByKey(b.def->key, b.edit->text().toStdString());
  return frame_->StoreToRecord();
}

void TF_FundParamForm::Ulozit() {
  if (SaveParams()) m_save->setEnabled(false);
}

bool TF_FundParamForm::ConfirmClose() {
  if (!frame_->Modified) return true;
  const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
  if (answer == 2) return false;
  if (answer == 6) return SaveParams();
  return true;
}

void TF_FundParamForm::closeEvent(QCloseEvent* event) {
  if (ConfirmClose()) event->accept();
  else event->ignore();
}

void TF_FundParamForm::reject() { close(); }

void ShowFundParamForm(QWidget* owner, TKonkrF& writer) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  const bool may_edit = user != nullptr && (user->Rights() & params::kRightEdit) != 0;
  TF_FundParamForm form(owner, writer, may_edit);
  form.exec();
}

}  // namespace pel::payments::fundforms
