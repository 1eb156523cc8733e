/*
 * Builds and runs the dialogs in which one bank format's parameters are viewed, edited and saved.
 * TF_BankParamForm makes its own fields from the definition table and embeds a TF_GenBU frame,
 * whose parameter record both of them read and write. A form opens locked; Editovat reloads the
 * record and unlocks it, and the first change takes the file for writing. Saving runs the checks,
 * secures the file, stores the form's own fields in the record, and then lets the frame add its
 * settings and write everything at once. Each class has a loading_ flag that keeps values filled
 * in by code from counting as the user's changes.
 */
#include "payments/forms/BankParams.h"

#include <QAction>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <cstdlib>
#include <exception>
#include <tuple>

#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "mainwindow/engine/TableDispatch.h"
#include "base/files/S_Soubor.h"
#include "payments/bank/bank_format_params.h"
#include "payrolldata/banks/BankCodeList.h"
#include "platform/bytes/computed_items.h"

namespace pel::payments::forms {

namespace {

QString BankParamsQ(const std::string& s) { return QString::fromStdString(s); }
QString BankParamsQ(const char* s) { return QString::fromUtf8(s); }

// The order matters: ShowValues, ShowRecord and StoreRecord take index 1 as yes, while IsYes
// compares the text with "ANO".
QComboBox* BankParamsYesNo(QWidget* parent, const char* name) {
  auto* c = new QComboBox(parent);
  c->setObjectName(BankParamsQ(name));
  c->addItems({QStringLiteral("Ne"), QStringLiteral("Ano")});
  return c;
}

// Strips blanks at both ends only; tabs and inner blanks stay.
std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  // A text of blanks alone ends here, as substr would throw for a start of npos.
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The number before the first character that is not a digit (0 for none).
int LeadingNumber(const QString& text) {
  // "500...Business 24" gives 500, and a plain "31" gives 31.
  int n = 0;
  for (QChar c : text) {
    if (!c.isDigit()) break;
    n = n * 10 + c.digitValue();
  }
  return n;
}

void SelectByNumber(QComboBox* c, int number) {
  // The first character must be a digit, because LeadingNumber also returns 0 for a text without a
  // number, which would then match a search for 0.
  for (int i = 0; i < c->count(); ++i)
    if (!c->itemText(i).isEmpty() && c->itemText(i).at(0).isDigit() && LeadingNumber(c->itemText(i)) == number) {
      c->setCurrentIndex(i);
      return;
    }
  // An unknown number clears the selection instead of leaving the previous entry, which would look
  // like the stored value.
  c->setCurrentIndex(-1);
}

bool IsYes(const QComboBox* c) { return c->currentText().toUpper() == QStringLiteral("ANO"); }

constexpr const char* kCannotWrite =
    "Soubor parametrů banky nyní nelze otevřít pro zápis (pracuje s ním jiný uživatel).\r"
    "Provedené změny zůstávají ve formuláři; uložte je znovu později, nebo formulář zavřete bez uložení.";
// Unlike the message above, this one is final for the open form: EnsureWritable repeats it without
// trying the file again.
constexpr const char* kChangedElsewhere =
    "Parametry banky mezitím uložil jiný uživatel; tento formulář je ukazuje v dřívějším stavu.\r"
    "Změny z tohoto formuláře nelze uložit: zavřete jej bez uložení a otevřete znovu.";

}  // namespace

// ---- the general settings frame ------------------------------------------------------

TF_GenBU::TF_GenBU(QWidget* owner, int bank_type, const std::string& table_dir) : QFrame(owner) {
  setObjectName(QStringLiteral("F_GenBU"));
  // The record comes first, since ShowValues below reads the widgets' contents from it.
  params_ = std::make_unique<bank::TKonkrB>(bank_type, table_dir);
  auto* form = new QFormLayout(this);
  auto row = [&](const char* label, QWidget* w) { form->addRow(BankParamsQ(label), w); };
  yn_SpolKSnevyp = BankParamsYesNo(this, "yn_SpolKSnevyp");
  row("Zadat společný konstantní symbol do nevyplněných konst. symb.", yn_SpolKSnevyp);
  yn_OsToVs = BankParamsYesNo(this, "yn_OsToVs");
  row("Převést osobní čísla do nezadaných variabilních. symbolů", yn_OsToVs);
  yn_Disketa = BankParamsYesNo(this, "yn_Disketa");
  row("Záloha na disketu", yn_Disketa);
  de_DiskCesta = new QLineEdit(this);
  // Limits what can be typed; SaveSettings still checks whether the record takes the folder.
  de_DiskCesta->setMaxLength(static_cast<int>(bank::kBankFolderLength));
  de_DiskCesta->setObjectName(QStringLiteral("de_DiskCesta"));
  row("Záloha disk:\\cesta", de_DiskCesta);
  yn_NoFondZpracPrisp = BankParamsYesNo(this, "yn_NoFondZpracPrisp");
  row("Přičíst příspěvek pro penz. spol. nebo živ. pojišťění (M89,88,87,85,84), \nnezpracovávaný  v modulu "
      "Fondy, k vlastní srážce (S24,74,15,17,75) ",
      yn_NoFondZpracPrisp);
  yn_JmenaDoSes = BankParamsYesNo(this, "yn_JmenaDoSes");
  row("Uvádět jména v sestavě", yn_JmenaDoSes);
  yn_JmenaDoImpSoub = BankParamsYesNo(this, "yn_JmenaDoImpSoub");
  row("Uvádět jména v importním souboru", yn_JmenaDoImpSoub);
  yn_PrikazceNovyList = BankParamsYesNo(this, "yn_PrikazceNovyList");
  row("Jiný příkazce na nový list", yn_PrikazceNovyList);
  chb_Medium = new QCheckBox(QStringLiteral("Jiné médium "), this);
  chb_Medium->setObjectName(QStringLiteral("chb_Medium"));
  de_KopieMedium = new QLineEdit(this);
  de_KopieMedium->setMaxLength(static_cast<int>(bank::kBankFolderLength));
  de_KopieMedium->setObjectName(QStringLiteral("de_KopieMedium"));
  form->addRow(chb_Medium, de_KopieMedium);
  Chb_seiwin5 = new QCheckBox(BankParamsQ("Výstup pro Seiwin 5"), this);
  Chb_seiwin5->setObjectName(QStringLiteral("Chb_seiwin5"));
  Chb_seiwin5->setVisible(false);
  form->addRow(Chb_seiwin5);

  // Filled before the signals are connected, so the initial values do not pass through
  // GlobalChange.
  ShowValues();
  for (QComboBox* c : {yn_SpolKSnevyp, yn_OsToVs, yn_Disketa, yn_NoFondZpracPrisp})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { GlobalChange(); });
  // These three also tell the form through on_names, because the choice about names in the import
  // file decides whether the name replacement field is shown.
  for (QComboBox* c : {yn_JmenaDoSes, yn_JmenaDoImpSoub, yn_PrikazceNovyList})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      // GlobalChange tests loading_ itself, but on_names would run without this line.
      if (loading_) return;
      if (on_names) on_names();
      GlobalChange();
    });
  // textEdited comes from typing only, so setText in ShowValues raises no change.
  for (QLineEdit* e : {de_DiskCesta, de_KopieMedium})
    connect(e, &QLineEdit::textEdited, this, [this] { GlobalChange(); });
  // Leaving the field checks the entry alone. Whether a folder is required depends on the other
  // settings and is left for CheckAll at saving.
  connect(de_DiskCesta, &QLineEdit::editingFinished, this, [this] {
    if (de_DiskCesta->isEnabled()) (void)CheckBackupPath(false);
  });
  connect(de_KopieMedium, &QLineEdit::editingFinished, this, [this] {
    if (de_KopieMedium->isEnabled()) (void)CheckMediumPath();
  });
  // The folder can be edited only while its box is ticked. The clicked signal is not sent by
  // setChecked, so ShowValues sets the same state itself.
  auto medium_click = [this] {
    de_KopieMedium->setEnabled(chb_Medium->isChecked() && chb_Medium->isEnabled());
    GlobalChange();
  };
  connect(chb_Medium, &QCheckBox::clicked, this, medium_click);
  connect(Chb_seiwin5, &QCheckBox::clicked, this, medium_click);
  loading_ = false;
}

TF_GenBU::~TF_GenBU() = default;

// Callers other than the constructor must set loading_ first, since the combo boxes signal every
// change of index.
void TF_GenBU::ShowValues() {
  auto yn = [this](QComboBox* c, const char* key) { c->setCurrentIndex(params_->ItemValue(key) != 0 ? 1 : 0); };
  yn(yn_SpolKSnevyp, "UB074");
  yn(yn_OsToVs, "UB075");
  yn(yn_Disketa, "UB001");
  yn(yn_NoFondZpracPrisp, "UB005");
  yn(yn_JmenaDoSes, "UB082");
  yn(yn_JmenaDoImpSoub, "UB122");
  yn(yn_PrikazceNovyList, "UB126");
  de_DiskCesta->setText(BankParamsQ(Trim(params_->ItemText("UB002"))));
  de_KopieMedium->setText(BankParamsQ(Trim(params_->ItemText("UB091"))));
  // The item counts as ticked either as a non-zero number or as the text "A".
  chb_Medium->setChecked(params_->ItemValue("UB090") != 0 || params_->ItemText("UB090") == "A");
  de_KopieMedium->setEnabled(chb_Medium->isChecked());
}

void TF_GenBU::LockEdits() {
  for (QWidget* w : std::initializer_list<QWidget*>{yn_SpolKSnevyp, yn_OsToVs, yn_Disketa, de_DiskCesta,
                                                    yn_NoFondZpracPrisp, yn_JmenaDoSes, yn_JmenaDoImpSoub,
                                                    yn_PrikazceNovyList, chb_Medium, de_KopieMedium})
    w->setEnabled(false);
}

// Editovat calls this after ProbeWritable has succeeded, when the widgets already show the freshly
// read record.
void TF_GenBU::UnlockEdits() {
  for (QWidget* w : std::initializer_list<QWidget*>{yn_SpolKSnevyp, yn_OsToVs, yn_Disketa, de_DiskCesta,
                                                    yn_NoFondZpracPrisp, yn_JmenaDoSes, yn_JmenaDoImpSoub,
                                                    yn_PrikazceNovyList, chb_Medium, de_KopieMedium})
    w->setEnabled(true);
}

// Returns true at once when the file is already open for update, so it can be called repeatedly.
// Otherwise it tries to take the file and tells the user why it could not.
bool TF_GenBU::EnsureWritable() {
  if (params_->IsOpenForUpdate()) return true;
  if (!changed_elsewhere_) {
    try {
      if (params_->TakeForUpdate()) return true;
      // Saved by another user since this form showed it: written from here
      // it would lose their change.
      params_->ReopenForRead();
      // Set only after the reopening went through. If ReopenForRead throws, the lock message is
      // shown and the next call tries again; once set, the flag is not cleared by any method here.
      changed_elsewhere_ = true;
    } catch (const std::exception&) {
      core::InformOk("Chyba", kCannotWrite);
      return false;
    }
  }
  core::InformOk("Chyba", kChangedElsewhere);
  return false;
}

// The file is tried only while modified_ is still false, so a failure is reported at the first
// change and not again at every letter typed.
void TF_GenBU::GlobalChange() {
  if (loading_) return;
  // The first change takes the file for writing. When another user holds it
  // the change stays marked, and saving tries again.
  if (!modified_) (void)EnsureWritable();
  // Marked even if the file could not be taken, so that closing the form still asks about the
  // change.
  modified_ = true;
  if (on_change) on_change();
}

// Answers whether editing may begin; an exception from ReopenForBankType means no. On success both
// the frame and, through show_own, the form are filled again from the same fresh record.
bool TF_GenBU::ProbeWritable(const std::function<void()>& show_own) {
  try {
    params_->ReopenForBankType();
  } catch (const std::exception&) {
    return false;
  }
  // Read again: the edit starts from what is saved now, also when another
  // user saved since the form was opened.
  params_->ReopenForRead();
  // The earlier value is restored afterwards rather than set to false, so a call made during
  // loading does not end the loading.
  const bool was_loading = loading_;
  loading_ = true;
  ShowValues();
  if (show_own) show_own();
  loading_ = was_loading;
  return true;
}

// Of the four combinations only one is refused: no names in the reports but names in the import
// file.
bool TF_GenBU::CheckNames() {
  if (yn_JmenaDoSes->currentText().toUpper() == QStringLiteral("NE") && IsYes(yn_JmenaDoImpSoub)) {
    core::InformOk("Nepovolená kombinace",
                   "Pokud nechcete uvádět jména do sestav,\rtak je bohužel nelze uvádět ani do importního souboru");
    yn_JmenaDoImpSoub->setFocus();
    return false;
  }
  return true;
}

// With full set, as at saving, the folder may become compulsory; without it an empty entry is
// passed on as not required.
bool TF_GenBU::CheckBackupPath(bool full) {
  bool required = false;
  std::string caption = "Záloha disk:\\cesta";
  if (full) {
    // The folder is required when the diskette backup is off and the other medium gives no target.
    // For example, diskette "Ne" with the medium ticked but its folder blank makes it required;
    // filling the medium's folder lifts that.
    if (yn_Disketa->currentIndex() != 1 &&
        (!chb_Medium->isChecked() || Trim(de_KopieMedium->text().toStdString()).empty())) {
      required = true;
      caption =
          "Záloha disk:\\cesta - KDYŽ JE \"záloha na disketu = NE\ra médium = NE nebo nevyplněno\" )";
    }
  }
  // A folder of blanks is no folder: checked as it stood it would be made as
  // a directory named with blanks.
  if (!bank::ValidateBankFolderEntry(Trim(de_DiskCesta->text().toStdString()), caption, required)) {
    de_DiskCesta->setFocus();
    return false;
  }
  return true;
}

// With the box unticked the folder is not checked, although SaveSettings still stores its text.
bool TF_GenBU::CheckMediumPath() {
  if (!chb_Medium->isChecked()) return true;
  if (!bank::ValidateBankFolderEntry(Trim(de_KopieMedium->text().toStdString()),
                                     "Je zvolena záloha na médium; disk:\\cesta", true)) {
    de_KopieMedium->setFocus();
    return false;
  }
  return true;
}

// Stops at the first failure, so the user gets one message at a time with the focus on the field
// concerned.
bool TF_GenBU::CheckAll() { return CheckNames() && CheckBackupPath(true) && CheckMediumPath(); }

// Reads the combo box and not the record, so an unsaved choice changes the visible fields at once.
bool TF_GenBU::NamesInImportFile() const { return IsYes(yn_JmenaDoImpSoub); }

// Writes the whole record, including what StoreRecord has put into it before. On failure modified_
// stays set, so the changes are still asked about when the form closes.
bool TF_GenBU::SaveSettings() {
  if (!EnsureWritable()) return false;
  try {
    auto yn = [this](QComboBox* c, const char* key) { (void)params_->SetItemFlag(key, IsYes(c)); };
    yn(yn_SpolKSnevyp, "UB074");
    yn(yn_OsToVs, "UB075");
    yn(yn_Disketa, "UB001");
    yn(yn_NoFondZpracPrisp, "UB005");
    yn(yn_JmenaDoSes, "UB082");
    yn(yn_JmenaDoImpSoub, "UB122");
    yn(yn_PrikazceNovyList, "UB126");
    // A folder the record cannot hold is refused, not cut to another one.
    const std::tuple<QLineEdit*, const char*, const char*> folders[] = {
        {de_DiskCesta, "UB002", "Záloha disk:\\cesta"}, {de_KopieMedium, "UB091", "Jiné médium"}};
    // A refused folder returns before WriteParamsToFile is reached; the message names the field
    // and the focus moves to it.
    for (const auto& [edit, key, field] : folders) {
      const std::string folder = Trim(edit->text().toStdString());
      if (params_->SetItemByKey(key, folder)) continue;
      core::InformOk("Chyba", bank::BankFolderRefusal(field, folder));
      edit->setFocus();
      return false;
    }
    (void)params_->SetItemFlag("UB090", chb_Medium->isChecked());
    params_->WriteParamsToFile();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Při ukládání došlo k chybě");
    return false;
  }
  // Cleared only once the write has gone through without an exception.
  modified_ = false;
  return true;
}

// ---- the forms ----------------------------------------------------------------------------

TF_BankParamForm::TF_BankParamForm(QWidget* owner, int bank_type, payrolldata::TExtObjectListBankyC* banks,
                                   const std::string& table_dir)
    : QDialog(owner), def_(BankParamFormDef(bank_type)) {
  // The lookup returns nullptr for a type without a form, and everything below reads the
  // definition.
  if (def_ == nullptr) throw std::out_of_range("no parameter form for bank type " + std::to_string(bank_type));
  setObjectName(BankParamsQ(std::string("F_") + def_->prefix + "par"));
  setWindowTitle(BankParamsQ(def_->caption) + (bank_type == 11 ? BankParamsQ(" - aktualizace úvodních vět")
                                                     : BankParamsQ(" - Aktualizace úvodních vět")));
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  layout->setMenuBar(bar);
  const std::string p = def_->prefix;
  m_edit = bar->addAction(QStringLiteral("Editovat"));
  // The prefix gives names such as m_KBedit for the KB form.
  m_edit->setObjectName(BankParamsQ("m_" + p + "edit"));
  m_save = bar->addAction(BankParamsQ("Uložit"));
  m_save->setObjectName(BankParamsQ("m_" + p + "save"));
  m_quit = bar->addAction(QStringLiteral("Konec"));
  m_quit->setObjectName(BankParamsQ("m_" + p + "quit"));

  // Formats without own fields, such as type 12, get no empty group box.
  if (!def_->fields.empty()) {
    auto* panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("P_Vlastni"));
    auto* panel_layout = new QVBoxLayout(panel);
    for (const TParamFieldDef& f : def_->fields) BuildField(f, panel_layout, banks);
    layout->addWidget(panel);
  }
  // Created after the own fields, whose handlers use frame_ only when a signal arrives, but before
  // ShowRecord, which reads the frame's record.
  frame_ = new TF_GenBU(this, bank_type, table_dir);
  layout->addWidget(frame_);
  frame_->on_change = [this] { Changed(); };
  frame_->on_names = [this] { ShowOutputTypeFields(); };
  frame_->LockEdits();
  LockEdits(true);
  // The record must be shown first, because the visible fields follow from the output type now
  // selected in the combo box.
  ShowRecord();
  ShowOutputTypeFields();
  // Filling the form is not a change, so it starts unmodified with saving disabled; changes count
  // once loading_ is cleared below.
  m_save->setEnabled(false);
  frame_->SetModified(false);
  loading_ = false;

  connect(m_edit, &QAction::triggered, this, [this] { Editovat(); });
  connect(m_save, &QAction::triggered, this, [this] { Ulozit(); });
  // Goes through close(), so closeEvent can ask about unsaved changes.
  connect(m_quit, &QAction::triggered, this, [this] { close(); });
}

TF_BankParamForm::~TF_BankParamForm() = default;

// Behaviour that depends on a field's key and not on its kind. A default-constructed role means a
// plain field.
struct TF_BankParamForm::TFieldRole {
  // The client number and the fixed key stand right-aligned in their
  // positions, blanks in front.
  bool right_aligned = false;
  bool output_type = false;   // its choice shows or hides the output type's fields
  bool never_locked = false;  // editable even while the form is locked
  // Run when an entered number is left.
  void (*after_edit)(TF_BankParamForm& f) = nullptr;
};

// Looks the key up in a table built at compile time. Roles are static, so the returned reference
// stays valid after the call.
const TF_BankParamForm::TFieldRole& TF_BankParamForm::RoleOf(std::string_view key) {
  using F = TF_BankParamForm;
  static constexpr TFieldRole kRightAligned{.right_aligned = true};
  static constexpr TFieldRole kOutputType{.output_type = true};
  static constexpr TFieldRole kIntervalBeginning{.after_edit = [](F& f) { (void)f.FixIntervalAfterBeginning(); }};
  static constexpr TFieldRole kIntervalEnd{.after_edit = [](F& f) { (void)f.FixIntervalAfterEnd(); }};
  // Silent while the form is being filled or closed; otherwise its message could appear on top of
  // the question about saving.
  static constexpr TFieldRole kFirstFileNumber{.after_edit = [](F& f) {
    if (!f.loading_ && !f.closing_) (void)f.CheckFirstFileNumber();
  }};
  // BuildField reads each role for one kind only: right_aligned for Digits, after_edit for Number
  // and output_type for Choice. A key listed here with another kind of field would have no effect.
  static constexpr auto kRoles = platform::MakeComputedItems<TFieldRole>({
      {"UB013", kRightAligned},      {"UB017", kRightAligned},      {"UB021", kRightAligned},
      {"UB025", kRightAligned},      {"UB043", kRightAligned},      {"UB047", kRightAligned},
      {"UB014", kIntervalBeginning}, {"UB022", kIntervalBeginning}, {"UB044", kIntervalBeginning},
      {"UB118", kIntervalBeginning}, {"UB016", kIntervalEnd},       {"UB024", kIntervalEnd},
      {"UB046", kIntervalEnd},       {"UB120", kIntervalEnd},       {"UB015", kFirstFileNumber},
      {"UB023", kFirstFileNumber},   {"UB045", kFirstFileNumber},   {"UB119", kFirstFileNumber},
      {"UB033", kOutputType},        {"UB038", kOutputType},        {"UB039", kOutputType},
      {"UB076", kOutputType},        {"UB083", kOutputType},
      // RFB's ABO client name and RFBZ's file number.
      {"UB097", {.never_locked = true}}, {"UB132", {.never_locked = true}},
  });
  static constexpr TFieldRole kPlain{};
  const auto* row = kRoles.Find(key);
  return row != nullptr ? row->fn : kPlain;
}

// Creates one row, with its heading, label and note where given, and records the widget in
// fields_, through which the other methods reach it by key.
void TF_BankParamForm::BuildField(const TParamFieldDef& f, QVBoxLayout* panel,
                                  payrolldata::TExtObjectListBankyC* banks) {
  if (f.heading) {
    auto* h = new QLabel(BankParamsQ(f.heading), this);
    h->setObjectName(BankParamsQ(std::string("L_Nadpis_") + f.key));
    QFont bold = h->font();
    bold.setBold(true);
    h->setFont(bold);
    panel->addWidget(h);
  }
  auto* row = new QHBoxLayout;
  QLabel* label = nullptr;
  QWidget* w = nullptr;
  switch (f.kind) {
    case TParamFieldKind::Text: {
      auto* e = new QLineEdit(this);
      e->setMaxLength(f.size);
      connect(e, &QLineEdit::textEdited, this, [this] { frame_->GlobalChange(); });
      w = e;
      break;
    }
    case TParamFieldKind::Digits: {
      auto* e = new QLineEdit(this);
      e->setMaxLength(f.size);
      // Blanks are allowed besides digits because right-aligned values carry them in front.
      e->setValidator(new QRegularExpressionValidator(
          QRegularExpression(QStringLiteral("[0-9 ]{0,%1}").arg(f.size)), e));
      connect(e, &QLineEdit::textEdited, this, [this] { frame_->GlobalChange(); });
      const int width = f.size;
      // In the client number UB013, 10 wide, "1234" becomes six blanks and "1234" when the field
      // is left. A text that already fills the width gets no padding.
      if (RoleOf(f.key).right_aligned)
        connect(e, &QLineEdit::editingFinished, this, [e, width] {
          const std::string t = core::TrimRepeated(" ", e->text().toStdString(), false, true);
          const std::string aligned =
              t.size() < static_cast<std::size_t>(width) ? std::string(width - t.size(), ' ') + t : t;
          if (aligned != e->text().toStdString()) e->setText(BankParamsQ(aligned));
        });
      w = e;
      break;
    }
    case TParamFieldKind::Number: {
      auto* e = new QLineEdit(this);
      e->setValidator(new QIntValidator(0, f.size, e));
      connect(e, &QLineEdit::textEdited, this, [this] { frame_->GlobalChange(); });
      // The role's function is copied into the handler; fields without one get no connection.
      if (const auto after_edit = RoleOf(f.key).after_edit)
        connect(e, &QLineEdit::editingFinished, this, [this, after_edit] { after_edit(*this); });
      w = e;
      break;
    }
    case TParamFieldKind::Choice: {
      auto* c = new QComboBox(this);
      // The entries are made as "code...name", so the same leading-number reading works for them
      // as for the fixed choices, and the output code is what gets stored.
      if (std::string(f.key) == "UB099" && banks != nullptr) {
        banks->FillPickTexts();
        for (int i = 0; i < banks->Count(); ++i) {
          const auto* b = banks->RecordAt(i);
          if (b) c->addItem(BankParamsQ(std::to_string(b->OutputCode()) + "..." + b->ShortName()));
        }
      } else {
        for (const char* item : f.choices) c->addItem(BankParamsQ(item));
      }
      c->setMaxVisibleItems(22);
      const bool output_type = RoleOf(f.key).output_type;
      // Connected after the items are added, since the first item added to an empty combo box
      // moves the index to 0 and sends this signal.
      connect(c, &QComboBox::currentIndexChanged, this, [this, output_type] {
        if (loading_) return;
        if (output_type) ShowOutputTypeFields();
        frame_->GlobalChange();
      });
      w = c;
      break;
    }
    case TParamFieldKind::YesNo: {
      auto* c = BankParamsYesNo(this, f.name);
      connect(c, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_) frame_->GlobalChange();
      });
      w = c;
      break;
    }
    case TParamFieldKind::Check: {
      auto* c = new QCheckBox(BankParamsQ(f.caption), this);
      // The definitions hold one Check field, UB114. A second one would take over this pointer and
      // be treated as the variable-symbol switch.
      chb_VSobdCisloPodnNCS = c;
      connect(c, &QCheckBox::clicked, this, [this] {
        SetVariableSymbolMode();
        frame_->GlobalChange();
      });
      w = c;
      break;
    }
  }
  w->setObjectName(BankParamsQ(f.name));
  // A check box shows its caption itself, so its label stays null and SetShown has to test for
  // that.
  if (f.kind != TParamFieldKind::Check) {
    label = new QLabel(BankParamsQ(f.caption), this);
    label->setObjectName(BankParamsQ(std::string("L_") + f.name));
    row->addWidget(label);
  }
  row->addWidget(w, 1);
  if (std::string(f.key) == "UB099") {
    // The bank code list to pick from, in every state of the form.
    auto* pick = new QPushButton(QStringLiteral("..."), this);
    pick->setObjectName(QStringLiteral("b_VystBankaNCS"));
    auto* combo = static_cast<QComboBox*>(w);
    connect(pick, &QPushButton::clicked, this, [this, combo] {
      std::string chosen;
      mainwindow::PickCodeListValue(9, true, std::to_string(LeadingNumber(combo->currentText())), chosen, false);
      // An empty result leaves the selection as it is.
      if (Trim(chosen).empty()) return;
      // While viewing, the pick only shows the bank; while editing it is a
      // change like any other, so that it is saved and asked about.
      const bool editing = combo->isEnabled();
      // Silences the combo box's own handler, which would mark a change during viewing too; the
      // explicit call below replaces it.
      const QSignalBlocker quiet(combo);
      SelectByNumber(combo, std::atoi(Trim(chosen).c_str()));
      if (editing) frame_->GlobalChange();
    });
    row->addWidget(pick);
  }
  if (f.note) {
    auto* n = new QLabel(BankParamsQ(f.note), this);
    n->setObjectName(BankParamsQ(std::string("L_Pozn_") + f.key));
    row->addWidget(n);
  }
  panel->addLayout(row);
  // Keeps the order of the definitions, on which ShowRecord relies. The pointer to the definition
  // stays valid because the table is static.
  fields_.push_back({&f, w, label});
}

// Gives nullptr for a key this form does not have, which callers use to recognise the format.
QWidget* TF_BankParamForm::Field(const std::string& key) const {
  for (const Bound& b : fields_)
    if (key == b.def->key) return b.widget;
  return nullptr;
}

// A combo box gives its whole text, such as "2...Edifact". A missing field and a check box both
// give an empty string.
std::string TF_BankParamForm::FieldText(const char* key) const {
  QWidget* w = Field(key);
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text().toStdString();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText().toStdString();
  return {};
}

// Works on line edits alone and sends no textEdited, so callers that change a value must call
// GlobalChange themselves.
void TF_BankParamForm::SetFieldText(const char* key, const std::string& text) {
  if (auto* e = qobject_cast<QLineEdit*>(Field(key))) e->setText(BankParamsQ(text));
}

// Fills the own fields from the record. It must run with loading_ set, or the combo boxes would
// report changes.
void TF_BankParamForm::ShowRecord() {
  bank::TKonkrB& p = frame_->Params();
  for (const Bound& b : fields_) {
    const char* key = b.def->key;
    switch (b.def->kind) {
      case TParamFieldKind::Text:
        static_cast<QLineEdit*>(b.widget)->setText(BankParamsQ(p.ItemText(key)));
        break;
      case TParamFieldKind::Digits: {
        // A number item shown as digits (the NCS fee account) has no text.
        std::string text = p.ItemText(key);
        // A value of 123456 is shown as "123456", while 0 leaves the field empty.
        if (text.empty() && p.ItemValue(key) != 0) text = std::to_string(static_cast<long long>(p.ItemValue(key)));
        static_cast<QLineEdit*>(b.widget)->setText(BankParamsQ(text));
        break;
      }
      case TParamFieldKind::Number:
        static_cast<QLineEdit*>(b.widget)->setText(QString::number(static_cast<long long>(p.ItemValue(key))));
        break;
      case TParamFieldKind::Choice: {
        // A choice may be kept as text or as a number; the text is used when there is one,
        // otherwise the number.
        const std::string text = p.ItemText(key);
        const int number = text.empty() ? static_cast<int>(p.ItemValue(key)) : LeadingNumber(BankParamsQ(text));
        SelectByNumber(static_cast<QComboBox*>(b.widget), number);
        break;
      }
      case TParamFieldKind::YesNo:
        static_cast<QComboBox*>(b.widget)->setCurrentIndex(p.ItemValue(key) != 0 ? 1 : 0);
        break;
      case TParamFieldKind::Check:
        static_cast<QCheckBox*>(b.widget)->setChecked(p.ItemValue(key) != 0);
        // setChecked sends no clicked signal, so the mode is applied here, after UB107 has
        // received its text.
        SetVariableSymbolMode();
        break;
    }
  }
}

// Puts every own field into the record, hidden ones included; the file itself is written later by
// SaveSettings.
void TF_BankParamForm::StoreRecord() {
  bank::TKonkrB& p = frame_->Params();
  for (const Bound& b : fields_) {
    const char* key = b.def->key;
    switch (b.def->kind) {
      case TParamFieldKind::Text:
      case TParamFieldKind::Digits: {
        const std::string text = static_cast<QLineEdit*>(b.widget)->text().toStdString();
        // The variable-symbol mode stands in the field only as a reminder.
        if (b.def->kind == TParamFieldKind::Digits && text == "MMRRCisPod") break;
        (void)p.SetItemByKey(key, text);
        break;
      }
      case TParamFieldKind::Number:
        (void)p.SetItemByKey(key, static_cast<QLineEdit*>(b.widget)->text().toStdString());
        break;
      case TParamFieldKind::Choice: {
        auto* c = static_cast<QComboBox*>(b.widget);
        // Without a selection the item keeps its stored value. "3...Servis/B 24" is stored as "3".
        if (c->currentIndex() >= 0) (void)p.SetItemByKey(key, std::to_string(LeadingNumber(c->currentText())));
        break;
      }
      case TParamFieldKind::YesNo:
        (void)p.SetItemFlag(key, static_cast<QComboBox*>(b.widget)->currentIndex() == 1);
        break;
      case TParamFieldKind::Check:
        (void)p.SetItemFlag(key, static_cast<QCheckBox*>(b.widget)->isChecked());
        break;
    }
  }
}

void TF_BankParamForm::LockEdits(bool lock) {
  for (const Bound& b : fields_) {
    if (RoleOf(b.def->key).never_locked) continue;
    b.widget->setEnabled(!lock);
  }
  // Editovat calls SetVariableSymbolMode afterwards, which disables UB107 again if the box is
  // ticked.
  if (!lock && chb_VSobdCisloPodnNCS != nullptr && Field("UB107")) Field("UB107")->setEnabled(true);
}

// Ticking the box replaces the symbol with the reminder and disables the field; unticking enables
// it again.
void TF_BankParamForm::SetVariableSymbolMode() {
  auto* e = qobject_cast<QLineEdit*>(Field("UB107"));
  // Forms other than NCS lack both the field and the box and leave here.
  if (!e || !chb_VSobdCisloPodnNCS) return;
  if (chb_VSobdCisloPodnNCS->isChecked()) {
    // The reminder has 10 characters and just fits the field's maximum length. setText does not
    // apply the digits-only validator, so the letters get through.
    e->setText(QStringLiteral("MMRRCisPod"));
    e->setEnabled(false);
  } else {
    e->setEnabled(true);
    // Only the reminder is cleared. A symbol that was in the field before ticking is not brought
    // back, and one typed by the user is left alone.
    if (e->text() == QStringLiteral("MMRRCisPod")) e->clear();
  }
}

// Each form has at most one of these keys, so the first one found is its output type. The result
// is 0 for a form without one and also when nothing is selected.
int TF_BankParamForm::OutputTypeNumber() const {
  for (const char* key : {"UB033", "UB038", "UB039", "UB076", "UB083"})
    if (auto* c = qobject_cast<QComboBox*>(Field(key))) return LeadingNumber(c->currentText());
  return 0;
}

// The heading and the note are not kept in fields_; they are found by the object names BuildField
// gave them from the key.
void TF_BankParamForm::SetShown(const char* key, bool shown) {
  for (const Bound& b : fields_)
    if (std::string(key) == b.def->key) {
      b.widget->setVisible(shown);
      if (b.label) b.label->setVisible(shown);
      if (b.def->heading)
        if (auto* h = findChild<QLabel*>(BankParamsQ(std::string("L_Nadpis_") + key))) h->setVisible(shown);
      if (b.def->note)
        if (auto* n = findChild<QLabel*>(BankParamsQ(std::string("L_Pozn_") + key))) n->setVisible(shown);
    }
}

// The name replacement fields appear only for Multicash output, and only while names are not
// written to the import file.
void TF_BankParamForm::ShowOutputTypeFields() {
  const int type = OutputTypeNumber();
  const bool names = frame_ != nullptr && frame_->NamesInImportFile();
  switch (def_->bank_type) {
    // Multicash is number 1 here, but 2 in the RFB, SPB and HYPO forms.
    case 7:
      SetShown("UB136", type == 1);
      SetShown("UB137", type == 1 && !names);
      break;
    case 15:
      SetShown("UB138", type == 2);
      SetShown("UB139", type == 2 && !names);
      break;
    case 9:
      SetShown("UB035", type == 2);
      SetShown("UB037", type == 2 && !names);
      // Also true for 0, so the ABO client name is visible while no output type is selected.
      SetShown("UB097", type != 1 && type != 2);
      break;
    case 13: {
      // Covers 1, 3 and no selection. UB048 carries a heading and a note, which SetShown hides
      // along with it.
      const bool abo = type != 2;
      for (const char* key : {"UB042", "UB043", "UB044", "UB046", "UB045", "UB047", "UB078", "UB051", "UB050",
                              "UB048", "UB049"})
        SetShown(key, abo);
      SetShown("UB081", type == 3);
      SetShown("UB115", type == 2);
      SetShown("UB116", type == 2 && !names);
      break;
    }
    case 10:
      SetShown("UB041", type == 2);
      break;
    default:
      break;
  }
}

void TF_BankParamForm::Changed() {
  if (loading_) return;
  m_save->setEnabled(true);
}

void TF_BankParamForm::Editovat() {
  // Another user editing the parameters keeps this form for viewing.
  if (!frame_->ProbeWritable([this] {
        // The form's own flag has to be set too: its combo boxes test this one and not the
        // frame's.
        const bool was_loading = loading_;
        loading_ = true;
        ShowRecord();
        loading_ = was_loading;
      })) {
    core::InformOk("Chyba", "Soubor nelze zamknout, nelze editovat");
    return;
  }
  frame_->UnlockEdits();
  LockEdits(false);
  // Must follow LockEdits(false), which has just enabled UB107 regardless of the box.
  if (chb_VSobdCisloPodnNCS) SetVariableSymbolMode();
  m_edit->setEnabled(false);
}

void TF_BankParamForm::Ulozit() {
  (void)UlozData();
  m_save->setEnabled(false);
}

namespace {
// Reads blanks in front and then digits: "  12" gives 12, and an empty text gives 0.
int BankParamsNumber(const std::string& text) {
  int n = 0;
  for (char c : Trim(text)) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
  }
  return n;
}
}  // namespace

namespace {
// The file-number interval's items of the formats that keep one: its
// beginning, end and current number; nullptr for the others.
const char* const* IntervalKeys(int bank_type) {
  // Static, because the arrays are returned by pointer. The order is beginning, end, current
  // number, which is not the order of the key numbers.
  static const char* kb[] = {"UB014", "UB016", "UB015"};
  static const char* ipb[] = {"UB022", "UB024", "UB023"};
  static const char* spb[] = {"UB044", "UB046", "UB045"};
  static const char* fio[] = {"UB118", "UB120", "UB119"};
  switch (bank_type) {
    case 5: return kb;
    case 6: return ipb;
    case 13: return spb;
    case 27: return fio;
    default: return nullptr;
  }
}
}  // namespace

// Raises the end and the current number to a higher beginning: with 500 entered over an end of 300
// and a current number of 100, both become 500. It returns true in every case, so it can stand in
// the chain of checks.
bool TF_BankParamForm::FixIntervalAfterBeginning() {
  const char* const* k = IntervalKeys(def_->bank_type);
  if (k == nullptr) return true;
  const int b = BankParamsNumber(FieldText(k[0]));
  // The comma keeps both calls under the condition, so the form is marked as changed only when a
  // value was really moved.
  if (b > BankParamsNumber(FieldText(k[1]))) SetFieldText(k[1], std::to_string(b)), frame_->GlobalChange();
  if (b > BankParamsNumber(FieldText(k[2]))) SetFieldText(k[2], std::to_string(b)), frame_->GlobalChange();
  return true;
}

// The reverse correction: an end of 200 pulls a beginning of 500 and a current number of 600 down
// to 200.
bool TF_BankParamForm::FixIntervalAfterEnd() {
  const char* const* k = IntervalKeys(def_->bank_type);
  if (k == nullptr) return true;
  const int e = BankParamsNumber(FieldText(k[1]));
  if (e < BankParamsNumber(FieldText(k[0]))) SetFieldText(k[0], std::to_string(e)), frame_->GlobalChange();
  if (e < BankParamsNumber(FieldText(k[2]))) SetFieldText(k[2], std::to_string(e)), frame_->GlobalChange();
  return true;
}

// Corrects nothing, it only reports. Both bounds are allowed: for 1 to 100, the numbers 1 and 100
// pass while 0 and 101 are refused.
bool TF_BankParamForm::CheckFirstFileNumber() {
  const char* const* k = IntervalKeys(def_->bank_type);
  if (k == nullptr) return true;
  const char* first = k[0];
  const char* last = k[1];
  const char* start = k[2];
  const int f = BankParamsNumber(FieldText(start));
  const char* message = nullptr;
  if (f < BankParamsNumber(FieldText(first)))
    message = "První číslo souboru je menší než začátek intervalu souboru";
  else if (f > BankParamsNumber(FieldText(last)))
    message = "První číslo souboru je větší než konec intervalu souboru";
  if (message == nullptr) return true;
  core::InformOk("Chyba", message);
  if (QWidget* w = Field(start)) w->setFocus();
  return false;
}

// An empty name is refused only when the form was changed.
bool TF_BankParamForm::CheckFileName(const char* key) {
  const std::string name = FieldText(key);
  if (frame_->Modified() && Trim(name).empty()) {
    core::InformOk("Chyba", "Není vyplněn název souboru");
    return false;
  }
  static const std::string allowed = "!-_#$%^&(){}~@`";
  // The name is tested untrimmed, so a blank, a dot or an accented letter anywhere in it is
  // refused.
  for (char c : name) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    allowed.find(c) != std::string::npos;
    if (!ok) {
      core::InformOk("Chyba", std::string("V názvu souboru je neplatný znak \"") + c + "\"");
      if (QWidget* w = Field(key)) w->setFocus();
      return false;
    }
  }
  return true;
}

// One filled field is enough; the message appears when every one of them is blank.
bool TF_BankParamForm::RequireFilled(const std::vector<const char*>& keys, const char* message) {
  for (const char* key : keys)
    if (!core::TrimRepeated(" ", FieldText(key), false, true).empty()) return true;
  core::InformOk("Chyba", message);
  return false;
}

bool TF_BankParamForm::Kontroly() {
  // Every form runs the frame's checks first, NCS included: its backup
  // targets are read by the same order creation as every other format's.
  if (!frame_->CheckAll()) return false;
  const char* fill_orderer = "Vyplňte prosím alespoň Označení příkazce 1";
  switch (def_->bank_type) {
    case 5:
    case 6:
      // The corrections come before the range check. With an interval of 100 to 200 and a current
      // number of 250, the second one sets 250 to 200 and the check then passes.
      return CheckFileName("UB078") && FixIntervalAfterBeginning() && FixIntervalAfterEnd() && CheckFirstFileNumber();
    case 13:
      // The file name and the interval are checked for ABO output alone.
      if (OutputTypeNumber() != 1) return true;
      return CheckFileName("UB078") && FixIntervalAfterBeginning() && FixIntervalAfterEnd() && CheckFirstFileNumber();
    case 27: return FixIntervalAfterBeginning() && FixIntervalAfterEnd() && CheckFirstFileNumber();
    case 8: return RequireFilled({"UB079"}, "Vyplňte prosím Označení příkazce");
    case 20: return RequireFilled({"UB080"}, "Vyplňte prosím Označení příkazce");
    case 19: return RequireFilled({"UB067", "UB068", "UB069", "UB070"}, fill_orderer);
    case 23:
      return RequireFilled({"UB092"}, "Není vyplněn Swift (BIC) příkazce") &&
             RequireFilled({"UB093", "UB094", "UB095", "UB096"}, fill_orderer);
    case 28:
      return RequireFilled({"UB127"}, "Není vyplněn Swift (BIC) příkazce") &&
             RequireFilled({"UB128", "UB129", "UB130", "UB131"}, fill_orderer);
    case 29: return RequireFilled({"UB133"}, "Vyplňte prosím Identifikaci klienta ČNB");
    case 11: {
      // The fee account is kept as a 32-bit number: a wider one would be
      // stored as another account.
      const std::string account = Trim(FieldText("UB106"));
      // Comparing as text works because both sides have 10 digits: "2147483648" sorts after the
      // limit. Shorter numbers are below it anyway.
      if (account.size() == 10 && account > "2147483647") {
        core::InformOk("Chyba", "Číslo účtu poplatků je mimo rozsah (nejvýše 2147483647)");
        if (QWidget* w = Field("UB106")) w->setFocus();
        return false;
      }
      return true;
    }
    default: return true;
  }
}

// Returns false as soon as one step fails, which leaves the form open with its values and marked
// as changed.
bool TF_BankParamForm::UlozData() {
  if (!Kontroly()) return false;
  // The file first: taken afresh it is read again, which must not undo the
  // form's values stored below.
  if (!frame_->EnsureWritable()) return false;
  try {
    StoreRecord();
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Při ukládání došlo k chybě");
    return false;
  }
  // The frame asks for the file once more, which succeeds at once because it is already open for
  // update.
  return frame_->SaveSettings();
}

void TF_BankParamForm::closeEvent(QCloseEvent* event) {
  if (!frame_->Modified()) {
    event->accept();
    return;
  }
  // The question box takes the focus from the field being edited, which then reports that editing
  // has finished; the flag keeps the file-number check quiet meanwhile.
  closing_ = true;
  const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
  closing_ = false;
  // 2 is cancel and 6 is yes. Cancelling, or a save that fails, keeps the form open; any other
  // answer closes it and drops the changes.
  if (answer == 2 || (answer == 6 && !UlozData())) {
    event->ignore();
    return;
  }
  event->accept();
}

// Escape ends here. QDialog would hide the form without a close event, so it is sent through
// closeEvent and its question; that handler does not call the base class, so the two do not call
// each other in a loop.
void TF_BankParamForm::reject() { close(); }

// Returns when the dialog is closed. A bank type without a form makes the constructor throw, and
// the exception reaches the caller.
void ShowBankParamForm(QWidget* owner, int bank_type, payrolldata::TExtObjectListBankyC* banks) {
  TF_BankParamForm form(owner, bank_type, banks);
  form.exec();
}

}  // namespace pel::payments::forms
