/*
 * Builds the bank module's dialogs in code and carries their answers back. The order kinds and the
 * sort order are asked through free functions that run a dialog and change the caller's variable
 * only after OK. The settings dialog works on a settings object it owns: it opens read-only,
 * editing reopens the file for update, and a save writes the combo boxes' values back. Its
 * modified_ flag links the steps, as it is set by a change, cleared only by a successful save and
 * checked on closing.
 */
#include "payments/forms/BankDialogs.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include <exception>

#include "core/inform/F_Inform.h"
#include "payrolldata/banks/BankSettings.h"
#include "payrolldata/banks/BankCodeList.h"

namespace pel::payments::forms {

namespace {
// Both overloads read their input as UTF-8, which the Czech captions need.
QString BankDialogsQ(const std::string& s) { return QString::fromStdString(s); }
QString BankDialogsQ(const char* s) { return QString::fromUtf8(s); }
constexpr const char* kNothingChosen = "Nebyla vybrána žádná kombinace, vytvoření neproběhne...";
}  // namespace

// ---- the order kinds ----------------------------------------------------------------------

TF_VyberVytvSFO::TF_VyberVytvSFO(QWidget* owner, const bank::TKindChoiceBoxes& boxes) : QDialog(owner) {
  // The position i is the same in boxes, boxes_ and bits_, and Clicked compares it with the
  // kChoice constants, so the order of the boxes must not be changed in one place alone.
  setObjectName(QStringLiteral("F_VyberVytvSFO"));
  setWindowTitle(BankDialogsQ("Výběr kombinací"));
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < bank::kKindChoiceCount; ++i) {
    const bank::TKindChoiceBox& b = boxes[static_cast<std::size_t>(i)];
    auto* c = new QCheckBox(BankDialogsQ(b.caption), this);
    c->setObjectName(BankDialogsQ(b.name));
    c->setEnabled(b.enabled);
    boxes_[static_cast<std::size_t>(i)] = c;
    bits_[static_cast<std::size_t>(i)] = b.bit;
    layout->addWidget(c);
    // Uses clicked and not toggled: clicked is not emitted by setChecked, so the changes that
    // Clicked makes to other boxes do not call it again.
    connect(c, &QCheckBox::clicked, this, [this, i] { Clicked(i); });
  }
  auto* buttons = new QHBoxLayout;
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  buttons->addWidget(b_Storno);
  buttons->addWidget(b_OK);
  layout->addLayout(buttons);
  // Until a box is clicked, Enter cancels; the first click makes OK the default button.
  b_Storno->setDefault(true);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
  bool any = false;
  for (QCheckBox* c : boxes_) any = any || c->isEnabled();
  // When no kind is on offer, the dialog can only be cancelled.
  b_OK->setEnabled(any);
}

// Keeps "all deductions" and its two parts, payouts and other deductions, from being chosen
// together. Other boxes only mark the dialog as modified.
void TF_VyberVytvSFO::Clicked(int index) {
  modified_ = true;
  b_Storno->setDefault(false);
  b_OK->setDefault(true);
  QCheckBox* all = boxes_[bank::kChoiceDeductions];
  QCheckBox* payouts = boxes_[bank::kChoicePayouts];
  QCheckBox* others = boxes_[bank::kChoiceOtherDeductions];
  // Ticking all deductions clears and locks both parts, so no order is asked for twice.
  if (index == bank::kChoiceDeductions) {
    payouts->setChecked(false);
    others->setChecked(false);
    payouts->setEnabled(!all->isChecked());
    others->setEnabled(!all->isChecked());
  } else if ((index == bank::kChoicePayouts || index == bank::kChoiceOtherDeductions) && payouts->isChecked() &&
             others->isChecked()) {
    // Both parts of the deductions are all deductions.
    all->setChecked(true);
    // setChecked emits no clicked signal, so the rule for the full choice is applied by hand. The
    // call goes one level deep, as it takes the first branch.
    Clicked(bank::kChoiceDeductions);
  }
}

// OK, Storno and Esc all end here, so this one place decides whether the dialog counts as
// confirmed. The result is the OR of the bits of the checked boxes.
void TF_VyberVytvSFO::done(int r) {
  result_ = 0;
  if (r == QDialog::Accepted && modified_)
    for (int i = 0; i < bank::kKindChoiceCount; ++i)
      if (boxes_[static_cast<std::size_t>(i)]->isChecked()) result_ |= bits_[static_cast<std::size_t>(i)];
  bool checked = false;
  for (QCheckBox* c : boxes_) checked = checked || c->isChecked();
  // OK without any click, or with every box cleared again, is turned into a rejection. The message
  // therefore appears for Storno too, and exec() returns Rejected with an empty result.
  if (r != QDialog::Accepted || !modified_ || !checked) {
    r = QDialog::Rejected;
    result_ = 0;
    core::InformOk("Info", kNothingChosen);
  }
  QDialog::done(r);
}

// On false, kinds keeps the value the caller passed in.
bool ChooseOrderKinds(QWidget* owner, const bank::TKindChoiceFacts& facts, std::uint16_t& kinds) {
  TF_VyberVytvSFO dialog(owner, bank::KindChoiceBoxes(facts));
  if (dialog.exec() != QDialog::Accepted) return false;
  kinds = dialog.ResultKinds();
  return true;
}

// ---- the sort order ------------------------------------------------------------------------

TF_VyberTridB::TF_VyberTridB(QWidget* owner, std::uint16_t kinds, int sort_kind) : QDialog(owner) {
  setObjectName(QStringLiteral("F_VyberTridB"));
  setWindowTitle(BankDialogsQ("Vyberte třídění"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(this);
  group->setObjectName(QStringLiteral("gb_Trideni"));
  auto* g = new QVBoxLayout(group);
  L_Souctovano = new QLabel(BankDialogsQ("Součtováno (srážky, fondy)"), group);
  L_Souctovano->setObjectName(QStringLiteral("L_Souctovano"));
  L_Nesouctovano = new QLabel(BankDialogsQ("Nesoučtováno"), group);
  L_Nesouctovano->setObjectName(QStringLiteral("L_Nesouctovano"));
  // The index in names and captions is the sort kind itself, which is also what SelectedSortKind
  // returns. Kinds 0 to 3 are the summed ones, 4 to 9 the others, so a new kind shifts the limit
  // of 4 used below and in ShowGroup.
  static const char* const names[10] = {"rb_PkPjJmeno", "rb_PkPjUtJmeno", "rb_PkPjOC", "rb_PkPjUtOC", "rb_PkJmeno",
                                        "rb_PkUtJmeno", "rb_PkOC",        "rb_PkUtOC", "rb_PkCastka", "rb_PkSmKod"};
  static const char* const captions[10] = {"Příkazce - příjemce - j&méno",
                                           "Příkazce - příjemce - ú&tvar - jméno",
                                           "Příkazce - příjemce - &osobní číslo",
                                           "Příkazce - příjemce - út&var - os. číslo",
                                           "Příkazce - jmé&no",
                                           "Příkazce - útv&ar - jméno",
                                           "Příkazce - o&sobní číslo",
                                           "Příkazce - útva&r - osobní číslo",
                                           "Příkazce - část&ka",
                                           "Příkazce - sm. kó&d banky příj."};
  const std::array<bool, 10> offered = bank::SortKindsOffered(kinds);
  // The labels are added just before kinds 0 and 4 and so become the headings of the two groups.
  // Kinds that do not suit the chosen order kinds stay visible but disabled.
  for (int k = 0; k < 10; ++k) {
    if (k == 0) g->addWidget(L_Souctovano);
    if (k == 4) g->addWidget(L_Nesouctovano);
    auto* rb = new QRadioButton(BankDialogsQ(captions[k]), group);
    rb->setObjectName(BankDialogsQ(names[k]));
    rb->setEnabled(offered[static_cast<std::size_t>(k)]);
    options_[static_cast<std::size_t>(k)] = rb;
    g->addWidget(rb);
    connect(rb, &QRadioButton::toggled, this, [this] { ShowGroup(); });
  }
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  b_OK = new QPushButton(QStringLiteral("OK"), this);
  b_OK->setObjectName(QStringLiteral("b_OK"));
  b_OK->setDefault(true);
  b_Storno = new QPushButton(QStringLiteral("Storno"), this);
  b_Storno->setObjectName(QStringLiteral("b_Storno"));
  buttons->addWidget(b_OK);
  buttons->addWidget(b_Storno);
  layout->addLayout(buttons);
  connect(b_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(b_Storno, &QPushButton::clicked, this, &QDialog::reject);
  // The value is used as an index without a check, so PreselectedSortKind must return 0 to 9.
  options_[static_cast<std::size_t>(bank::PreselectedSortKind(kinds, sort_kind))]->setChecked(true);
  ShowGroup();
}

// Falls back to 0 while no button is checked, as during construction.
int TF_VyberTridB::SelectedSortKind() const {
  for (int k = 0; k < 10; ++k)
    if (options_[static_cast<std::size_t>(k)]->isChecked()) return k;
  return 0;
}

// Underlines the heading of the group that holds the selected kind: kind 3 marks the summed
// heading, kind 4 the other.
void TF_VyberTridB::ShowGroup() {
  const bool summed = SelectedSortKind() < 4;
  auto style = [](QLabel* l, bool underline) {
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(underline);
    l->setFont(f);
  };
  style(L_Souctovano, summed);
  style(L_Nesouctovano, !summed);
}

// sort_kind goes both ways: it proposes the first selection and receives the new one, but only
// after OK.
bool ChooseSortKind(QWidget* owner, std::uint16_t kinds, int& sort_kind) {
  TF_VyberTridB dialog(owner, kinds, sort_kind);
  if (dialog.exec() != QDialog::Accepted) return false;
  sort_kind = dialog.SelectedSortKind();
  return true;
}

// ---- the module settings -------------------------------------------------------------------

TF_NastavBanky::TF_NastavBanky(QWidget* owner, payrolldata::TExtObjectListBankyC* banks, const std::string& path)
    : QDialog(owner) {
  setObjectName(QStringLiteral("F_NastavBanky"));
  setWindowTitle(BankDialogsQ("Obecné nastavení"));
  // Read before the widgets are made, because the stored values select the entries below. Nothing
  // is caught here, so a failure leaves the constructor as an exception.
  settings_ = std::make_unique<payrolldata::TBankParam>(path);
  settings_->OpenForRead();
  settings_->ReadSettings();
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  M_Editovat = bar->addAction(QStringLiteral("&Editovat"));
  M_Editovat->setObjectName(QStringLiteral("M_Editovat"));
  M_Ulozit = bar->addAction(BankDialogsQ("&Uložit"));
  M_Ulozit->setObjectName(QStringLiteral("M_Ulozit"));
  M_Zavrit = bar->addAction(BankDialogsQ("&Zavřít"));
  M_Zavrit->setObjectName(QStringLiteral("M_Zavrit"));
  auto* form = new QFormLayout;
  cb_DefaultBanka = new QComboBox(this);
  cb_DefaultBanka->setObjectName(QStringLiteral("cb_DefaultBanka"));
  cb_DefaultBanka->setMaxVisibleItems(22);
  // Without a bank list the box stays empty, and missing records are skipped. Each entry keeps the
  // bank's output code as its data, so the position in the list has no meaning.
  if (banks != nullptr)
    for (int i = 0; i < banks->Count(); ++i)
      if (const auto* b = banks->RecordAt(i))
        cb_DefaultBanka->addItem(BankDialogsQ(std::to_string(b->OutputCode()) + "..." + b->ShortName()), b->OutputCode());
  cb_SpecUceBanka = new QComboBox(this);
  cb_SpecUceBanka->setObjectName(QStringLiteral("cb_SpecUceBanka"));
  cb_SpecUceBanka->addItem(BankDialogsQ("0...nepoužívá se"), 0);
  cb_SpecUceBanka->addItem(BankDialogsQ("56...Helios green"), 56);
  form->addRow(BankDialogsQ("Předvolená banka"), cb_DefaultBanka);
  form->addRow(BankDialogsQ("Příkazy do účetnictví"), cb_SpecUceBanka);
  layout->addLayout(form);
  // Selects by code. If no entry has the stored code, findData returns -1 and nothing is selected.
  cb_DefaultBanka->setCurrentIndex(cb_DefaultBanka->findData(static_cast<int>(settings_->default_bank)));
  cb_SpecUceBanka->setCurrentIndex(cb_SpecUceBanka->findData(static_cast<int>(settings_->accounting_output)));
  // Connected only after filling and preselecting, since both change the index and would mark the
  // dialog as modified.
  connect(cb_DefaultBanka, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
  connect(cb_SpecUceBanka, &QComboBox::currentIndexChanged, this, [this] { Changed(); });
  connect(M_Editovat, &QAction::triggered, this, [this] { Editovat(); });
  connect(M_Ulozit, &QAction::triggered, this, [this] { Ulozit(); });
  connect(M_Zavrit, &QAction::triggered, this, [this] { close(); });
  // The flag starts as true in the class, so it has to be cleared here; otherwise closing an
  // untouched dialog would ask about saving.
  modified_ = false;
  M_Ulozit->setEnabled(false);
  cb_DefaultBanka->setEnabled(false);
  cb_SpecUceBanka->setEnabled(false);
}

TF_NastavBanky::~TF_NastavBanky() = default;

// The file is open for reading, so it is closed before it is opened for update. If that fails, the
// user is told, the file is reopened for reading and the combo boxes stay locked.
void TF_NastavBanky::Editovat() {
  settings_->Close();
  try {
    settings_->OpenForUpdate();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Soubor nelze zamknout, nelze editovat");
    // A second failure is swallowed; the values on show were read earlier and do not depend on the
    // open file.
    try {
      settings_->OpenForRead();
    } catch (const std::exception&) {
    }
    return;
  }
  edit_mode_ = true;
  M_Editovat->setEnabled(false);
  cb_DefaultBanka->setEnabled(true);
  cb_SpecUceBanka->setEnabled(true);
}

void TF_NastavBanky::Changed() {
  modified_ = true;
  M_Ulozit->setEnabled(true);
}

// Copies the selected codes into the settings object and writes them. A failed write returns with
// modified_ still set, which is how closeEvent learns of it, and saving can be tried again.
void TF_NastavBanky::Ulozit() {
  settings_->default_bank = static_cast<std::uint8_t>(cb_DefaultBanka->currentData().toInt());
  settings_->accounting_output = static_cast<std::uint8_t>(cb_SpecUceBanka->currentData().toInt());
  try {
    settings_->WriteSettings();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Při ukládání došlo k chybě");
    return;
  }
  modified_ = false;
  M_Ulozit->setEnabled(false);
  core::InformOk("Info", "Změna nastavení se uskuteční až při dalším spuštění úlohy");
}

// Asks only when there are unsaved changes. Answer 2 keeps the dialog open, 6 saves first, and any
// other answer closes it and drops the changes.
void TF_NastavBanky::closeEvent(QCloseEvent* event) {
  if (modified_) {
    const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
    if (answer == 2) {
      event->ignore();
      return;
    }
    if (answer == 6) {
      Ulozit();
      // Ulozit returns nothing, so a flag still set means the save failed; the dialog then stays
      // open and the changes are not lost.
      if (modified_) {
        event->ignore();
        return;
      }
    }
  }
  event->accept();
}

// Esc calls reject, which in QDialog would hide the window without closeEvent. Going through
// close() makes it ask about unsaved changes too.
void TF_NastavBanky::reject() { close(); }

}  // namespace pel::payments::forms
