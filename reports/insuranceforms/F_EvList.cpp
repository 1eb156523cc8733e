/*
 * Lets the user edit one half of a record sheet together with a few company parameters, working
 * directly on the objects the caller and the parameter store own. The controls are created from
 * item keys, filled while loading_ is set, and stay disabled until m_EditovatClick holds both the
 * sheet file and the parameter lock. From then on each change goes through MarkChanged, whose
 * flags decide what Save writes and whether closeEvent asks. Save moves the controls into the two
 * records first and writes the parameters before the sheet. Whatever was taken for editing is
 * given back on closing.
 */
#include "reports/insuranceforms/F_EvList.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

#include "core/app/input_validators.h"
#include "core/inform/F_Inform.h"
#include "core/inform/window_metrics.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "payrolldata/accounting/record_sheets.h"
#include "records/builtin/registration_code_tables.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/DFDEditForms.h"
#include "reports/insurance/RecordSheetEdit.h"
#include "ui/viewers/FileInfo.h"

namespace pel::reports {

using payrolldata::TExtObjectListEvList;
using payrolldata::Type_EvList_obj;

namespace {

constexpr int kSheetFile = payrolldata::kEvListDfdFile;
constexpr int kParamFile = 17;
constexpr const char* kParamWriteFailed = "Parametry organizace se nepodařilo uložit. Změny zůstaly neuložené.";

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }
std::string n(int i) { return std::to_string(i); }

// Excluded days, assessment base and deducted days: their row items, the
// row control names and the sum control each adds up to.
struct SumColumn {
  // The row number is appended to item and control, so row 2 of the first column is item B25_2
  // shown in ne_prubeh_VylDny_2. The two sum names are used as they stand.
  const char* item;
  const char* control;
  const char* sum_control;
  const char* sum_key;
};
// The position in this table is also the first index of row_numbers_, the index of sums_ and the
// offset from grid column 18, so the order must stay the same in all of them.
constexpr SumColumn kSumColumns[] = {{"B25_", "ne_prubeh_VylDny_", "ne_SVylDny", "EL216"},
                                     {"B24_", "ne_prubeh_Zakl_", "ne_SZakl", "EL217"},
                                     {"B26_", "ne_prubeh_DnyOdec_", "ne_SDnyOdec", "EL218"}};

// Adding 20 keeps the mark part at two digits, 21 to 33: row 1, mark 1 gives B3121 and row 2, mark
// 13 gives B3233.
std::string MarkKey(int row, int mark) { return "B3" + n(row) + n(mark + 20); }

}  // namespace

// The order matters: the pick lists must exist before BuildControls reads them, and the controls,
// actions and marks before LoadControls fills them. Blank items get their defaults in between, so
// the combo boxes have an entry to show. Without company parameters the form still opens, but
// m_EditovatClick does nothing and Save returns false.
TF_Evidencni_Listy::TF_Evidencni_Listy(TExtObjectListEvList& list, Type_EvList_obj& half, QWidget* owner)
    : QDialog(owner), list_(list), half_(half) {
  setObjectName("F_Evidencni_Listy");
  setWindowTitle(QString::fromUtf8(kRecordSheetFormCaption));
  records::BuildCountryPickList();
  records::BuildSocialSecurityOfficePickList();
  param_ = params::CompanyParamsOrNull();
  if (param_ == nullptr) {
    // Kept for the rest of the run, as every other screen would open it.
    if (auto opened = params::TParam::Open()) {
      // The plain pointer is taken before the move; ownership passes to the parameter store, and
      // param_ stays a borrowed pointer.
      param_ = opened.get();
      (void)params::SetCompanyParams(std::move(opened));
    }
  }
  if (param_ != nullptr) {
    param_->FillSheetCompanyData();
    // "0" is the code of the office list's "0...Nevyplněno" entry, so an unset office shows as not
    // filled in.
    if (param_->ItemText("P059").empty()) (void)param_->SetItemByKey("P059", "0");
  }
  // This changes the half in memory even if the user never edits. "-" is an entry of the
  // small-scope list, which has no blank one.
  for (int row = 1; row <= 3; ++row)
    if (half_.ItemText("B30_" + n(row)).empty()) (void)half_.SetItemByKey("B30_" + n(row), "-");
  BuildControls();
  LoadControls();
}

// closeEvent resets began_edit_ after ending the edit, so a form closed in the usual way does not
// end it a second time here.
TF_Evidencni_Listy::~TF_Evidencni_Listy() {
  // A form destroyed while editing gives the sheet file back for reading.
  if (began_edit_) (void)list_.EndEdit();
}

// Creates the control for the kind, hooks its change signal to MarkChanged and binds it to the
// item description found under file and key. The object name is what findChild looks for. The
// control starts disabled, and only callers that also put it into enabled_when_editing_ make it
// editable; the sums and the IČO are left out on purpose of display only.
QWidget* TF_Evidencni_Listy::AddBound(QWidget* parent, const char* name, const char* key, int file, Kind kind,
                                      const std::vector<std::string>* items, bool personal, bool param) {
  QWidget* w = nullptr;
  // w and b point to the same control through its two bases: the widget for layout and enabling,
  // the bound part for the item description.
  ui::TDfdBound* b = nullptr;
  // Captures the two flags by value, because the lambda runs long after AddBound has returned.
  const auto changed = [this, personal, param] { MarkChanged(personal, param); };
  switch (kind) {
    case Kind::Num: {
      auto* e = new ui::TDFDNumEdit(parent);
      connect(e, &QLineEdit::textChanged, this, changed);
      w = e;
      b = e;
      break;
    }
    case Kind::Str: {
      auto* e = new ui::TDFDStrEdit(parent);
      connect(e, &QLineEdit::textChanged, this, changed);
      w = e;
      b = e;
      break;
    }
    case Kind::Mask: {
      auto* e = new ui::TDFDStrMaskEdit(parent);
      e->setPlaceholderText("dd.mm.");
      connect(e, &QLineEdit::textChanged, this, changed);
      w = e;
      b = e;
      break;
    }
    case Kind::Date: {
      auto* e = new ui::TDFDDateEdit(parent);
      connect(e, &QLineEdit::textChanged, this, changed);
      w = e;
      b = e;
      break;
    }
    case Kind::Combo: {
      auto* c = new ui::TDFDCmbBxEdit(parent);
      // The entries go in before the signal is connected, so filling the list here does not count
      // as a change.
      if (items != nullptr) c->SetItemsFromArray(*items);
      connect(c, &QComboBox::currentIndexChanged, this, changed);
      w = c;
      b = c;
      break;
    }
  }
  w->setObjectName(name);
  records::Type_Udaj_spec_obj spec;
  if (spec.LoadByKey(file, key)) (void)b->SET_Udaj_spec(spec, false);
  w->setEnabled(false);
  bound_.push_back(w);
  return w;
}

// The menu comes first: MarkChanged enables m_Ulozit, and a control that changes while the form is
// still being built would otherwise reach a null action.
void TF_Evidencni_Listy::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  const auto action = [this, menu](const char* caption, const char* name) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    return a;
  };
  m_Editovat = action("Editovat", "m_Editovat");
  m_Ulozit = action("Uložit", "m_Ulozit");
  m_Zavrit = action("Zavřít", "m_Zavrit");
  m_Verze = action("Verze", "m_Verze");
  connect(m_Editovat, &QAction::triggered, this, [this] { m_EditovatClick(); });
  connect(m_Ulozit, &QAction::triggered, this, [this] { (void)m_UlozitClick(); });
  connect(m_Zavrit, &QAction::triggered, this, [this] { m_ZavritClick(); });
  connect(m_Verze, &QAction::triggered, this, [this] { ::ui::ShowVersionDialog(this); });

  static const std::vector<std::string> kTypes = {"01", "02", "03", "51", "52", "53", "91", "92", "93"};
  static const std::vector<std::string> kSmallScope = {"-", "A", "N"};

  auto* top = new QGridLayout;
  layout->addLayout(top);
  auto* header = new QGroupBox(QString::fromUtf8("List"), this);
  auto* hf = new QFormLayout(header);
  struct Field {
    const char* caption;
    const char* name;
    const char* key;
    Kind kind;
    // Tells MarkChanged that the field is personal data. Save hands the collected flag to
    // SaveRecordSheetHalf, and a new surname, for instance, then also reaches the other half of
    // the sheet.
    bool personal;
  };
  // Every field added this way becomes editable in SetEditing.
  const auto add_fields = [this](QWidget* box, QFormLayout* f, std::initializer_list<Field> fields) {
    for (const Field& x : fields) {
      QWidget* w = AddBound(box, x.name, x.key, kSheetFile, x.kind, nullptr, x.personal);
      f->addRow(QString::fromUtf8(x.caption), w);
      enabled_when_editing_.push_back(w);
    }
  };
  {
    QWidget* type = AddBound(header, "cb_TypELDP", "EL203", kSheetFile, Kind::Combo, &kTypes, true);
    hf->addRow(QString::fromUtf8("Druh"), type);
    enabled_when_editing_.push_back(type);
  }
  add_fields(header, hf,
             {{"Rok", "ne_Rok", "EL202", Kind::Num, false},
              {"Oprava ze dne", "d_OpravaZeDne", "EL232", Kind::Date, true},
              {"Datum vystavení", "d_DatVystaveni", "EL231", Kind::Date, true},
              {"Nástup", "d_Nastup", "EL230", Kind::Date, true}});
  top->addWidget(header, 0, 0);

  auto* person = new QGroupBox(QString::fromUtf8("Pojištěnec"), this);
  auto* pf = new QFormLayout(person);
  add_fields(person, pf,
             {{"Příjmení", "se_Prijmeni", "EL205", Kind::Str, true},
              {"Jméno", "se_Jmeno", "EL206", Kind::Str, true},
              {"Titul", "se_Titul", "EL207", Kind::Str, true},
              {"Rodné číslo", "se_RodneCis", "EL204", Kind::Str, false},
              {"Datum narození", "d_DatNar", "EL213", Kind::Date, true},
              {"Místo narození", "se_MistoNar", "EL215", Kind::Str, true},
              {"Rodné příjmení", "se_RodJmeno", "EL214", Kind::Str, true}});
  top->addWidget(person, 0, 1);

  auto* address = new QGroupBox(QString::fromUtf8("Adresa"), this);
  auto* af = new QFormLayout(address);
  add_fields(address, af,
             {{"Ulice", "se_Ulice", "EL209", Kind::Str, true},
              {"Číslo", "se_Cislo", "EL210", Kind::Str, true},
              {"Obec", "se_Obec", "EL208", Kind::Str, true},
              {"Pošta", "se_Posta", "EL211", Kind::Str, true},
              {"PSČ", "se_PSC", "EL212", Kind::Str, true}});
  {
    QWidget* state = AddBound(address, "cb_Stat", "EL234", kSheetFile, Kind::Combo, &records::CountryPickList());
    af->addRow(QString::fromUtf8("Stát"), state);
    enabled_when_editing_.push_back(state);
  }
  top->addWidget(address, 0, 2);

  auto* rows = new QGroupBox(QString::fromUtf8("Průběh pojištění"), this);
  auto* rg = new QGridLayout(rows);
  const char* headings[] = {"Kód", "Od", "Do", "Dny", "Malý rozsah"};
  for (int c = 0; c < 5; ++c) rg->addWidget(new QLabel(QString::fromUtf8(headings[c]), rows), 0, c);
  // Marks 1 to 13 take grid columns 5 to 17; the thirteenth is headed R instead of a number.
  for (int j = 1; j <= 13; ++j) rg->addWidget(new QLabel(j == 13 ? "R" : QString::number(j), rows), 0, 4 + j);
  const char* sum_headings[] = {"Vyl. dny", "Základ", "Další dny"};
  for (int c = 0; c < 3; ++c) rg->addWidget(new QLabel(QString::fromUtf8(sum_headings[c]), rows), 0, 18 + c);
  for (int row = 1; row <= 3; ++row) {
    const std::string r = n(row);
    // Holds r and rows by reference, so it may be used only within this pass of the loop.
    const auto add = [&](const std::string& name, const std::string& key, Kind kind, int column,
                         const std::vector<std::string>* items = nullptr) {
      QWidget* w = AddBound(rows, name.c_str(), key.c_str(), kSheetFile, kind, items);
      rg->addWidget(w, row, column);
      enabled_when_editing_.push_back(w);
      return w;
    };
    add("se_prubeh_Kod_" + r, "B19_" + r, Kind::Str, 0);
    add("sme_prubeh_Odd_" + r, "B20_" + r, Kind::Mask, 1);
    add("sme_prubeh_ddo_" + r, "B21_" + r, Kind::Mask, 2);
    add("ne_prubeh_Dny_" + r, "B22_" + r, Kind::Num, 3);
    add("cb_PrubehMalyRoz_" + r, "B30_" + r, Kind::Combo, 4, &kSmallScope);
    for (int j = 1; j <= 13; ++j) {
      auto* mark = new QCheckBox(rows);
      mark->setObjectName(qs("cb_prubeh_Mes" + r + "_" + n(j)));
      mark->setEnabled(false);
      mark->setStyleSheet("QCheckBox { background: yellow; }");
      // The filter recolours the box on focus, which shows a keyboard user which of the 39 marks
      // is current.
      mark->installEventFilter(this);
      connect(mark, &QCheckBox::toggled, this, [this] { MarkChanged(false, false); });
      marks_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(j - 1)] = mark;
      enabled_when_editing_.push_back(mark);
      rg->addWidget(mark, row, 4 + j);
    }
    for (int c = 0; c < 3; ++c) {
      const SumColumn& col = kSumColumns[c];
      // The cast relies on Kind::Num creating a TDFDNumEdit; another kind in this place would make
      // it invalid.
      auto* e = static_cast<ui::TDFDNumEdit*>(add(col.control + r, col.item + r, Kind::Num, 18 + c));
      row_numbers_[static_cast<std::size_t>(c)][static_cast<std::size_t>(row - 1)] = e;
      // A second connection on the same signal, next to the one to MarkChanged. c is copied, as
      // the loop variable is gone when the slot runs.
      connect(e, &QLineEdit::textChanged, this, [this, c] { UpdateSum(c); });
    }
  }
  rg->addWidget(new QLabel(QString::fromUtf8("Celkem"), rows), 4, 17);
  for (int c = 0; c < 3; ++c) {
    const SumColumn& col = kSumColumns[c];
    // Not entered in enabled_when_editing_, so the user cannot type a sum; it changes only through
    // UpdateSum.
    sums_[static_cast<std::size_t>(c)] =
        static_cast<ui::TDFDNumEdit*>(AddBound(rows, col.sum_control, col.sum_key, kSheetFile, Kind::Num));
    rg->addWidget(sums_[static_cast<std::size_t>(c)], 4, 18 + c);
  }
  layout->addWidget(rows);

  auto* company = new QGroupBox(QString::fromUtf8("Zaměstnavatel"), this);
  auto* cf = new QFormLayout(company);
  // Belongs to the parameter record, hence the last argument true: a change sets params_changed_
  // and makes Save write that record. No entries are passed, because the list is sorted first.
  office_ = static_cast<ui::TDFDCmbBxEdit*>(
      AddBound(company, "cb_CisloOkresuCSSZ", "P059", kParamFile, Kind::Combo, nullptr, false, true));
  {
    // Sorted by the shown text; the "0...Nevyplněno" entry stays first.
    std::vector<std::string> offices = records::SocialSecurityOfficePickList();
    std::sort(offices.begin(), offices.end());
    // The change signal is already connected here, so filling may set modified_; LoadControls
    // resets the flags afterwards.
    office_->SetItemsFromArray(offices);
  }
  // The tooltip is also the field name that cb_CisloOkresuCSSZExit passes to the message, so
  // changing it changes that text too.
  office_->setToolTip(QString::fromUtf8("Okresní správa sociálního zabezpečení"));
  office_->installEventFilter(this);
  cf->addRow(QString::fromUtf8("OSSZ"), office_);
  enabled_when_editing_.push_back(office_);
  cf->addRow(QString::fromUtf8("IČO"), AddBound(company, "ne_ICO", "P002", kParamFile, Kind::Num));
  vs_ = static_cast<QLineEdit*>(
      AddBound(company, "se_NovyVS_SSZ", "P088", kParamFile, Kind::Str, nullptr, false, true));
  vs_->setToolTip(QString::fromUtf8("Variabilní symbol"));
  vs_->installEventFilter(this);
  cf->addRow(QString::fromUtf8("Variabilní symbol"), vs_);
  enabled_when_editing_.push_back(vs_);
  // Has no item description of its own: LoadControls fills it from VP009 and Save returns it
  // through SetSheetCompanyName.
  org_name_ = new QLineEdit(company);
  org_name_->setObjectName("e_ModNazevOrg");
  org_name_->setMaxLength(100);
  org_name_->setEnabled(false);
  org_name_->installEventFilter(this);
  connect(org_name_, &QLineEdit::textChanged, this, [this] { MarkChanged(false, true); });
  cf->addRow(QString::fromUtf8("Název organizace"), org_name_);
  enabled_when_editing_.push_back(org_name_);
  layout->addWidget(company);
}

// Setting texts, entries and ticks fires the same signals as the user's input. loading_ makes
// MarkChanged and UpdateSum return at once, so a stored sum that differs from its rows, say 99, is
// shown as stored and the form does not count as modified.
void TF_Evidencni_Listy::LoadControls() {
  loading_ = true;
  view_only_ = true;
  if (param_ != nullptr)
    ui::ShowTwoRecordsInDfdEdits(this, kSheetFile, half_, *param_);
  else
    ui::ShowRecordInDfdEdits(this, half_);
  for (int row = 1; row <= 3; ++row)
    for (int j = 1; j <= 13; ++j) {
      std::string mark = half_.ItemText(MarkKey(row, j));
      // toupper is defined only for unsigned char values and EOF, hence the inner cast. A stored
      // "a" therefore ticks the box like "A"; a blank or any other text leaves it unticked.
      for (char& c : mark) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      marks_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(j - 1)]->setChecked(mark == "A");
    }
  org_name_->setText(param_ != nullptr ? qs(param_->ItemText("VP009")) : QString());
  loading_ = false;
  // The flags are reset last, which also drops changes noted while the controls were being built.
  modified_ = params_changed_ = personal_changed_ = false;
  m_Ulozit->setEnabled(false);
}

void TF_Evidencni_Listy::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  core::RaiseNotesWindow(this);
}

// m_Ulozit is left alone: it becomes available with the first change, not with the start of
// editing.
void TF_Evidencni_Listy::SetEditing(bool on) {
  view_only_ = !on;
  m_Editovat->setEnabled(!on);
  for (QWidget* w : enabled_when_editing_) w->setEnabled(on);
}

// Takes the sheet file first, then the parameter lock, and changes the form only when it has both.
// If the lock is refused, the sheet file is given back and the form stays read-only, so the user
// can try again.
void TF_Evidencni_Listy::m_EditovatClick() {
  if (!view_only_) return;
  if (param_ == nullptr) return;
  const auto* stream = list_.GetFileStream();
  // False when the list already has its file open for writing. The form then did not open it and
  // must not end that edit.
  const bool began = stream == nullptr || !stream->IsWritable();
  if (began && !list_.BeginEdit()) return;
  if (param_->ReadRecord(true) != base::TReadLockResult::Read) {
    param_->Unlock();
    if (began) (void)list_.EndEdit();
    return;
  }
  // Set only after both steps succeeded, since the failed path above has already ended its own
  // edit.
  began_edit_ = began;
  SetEditing(true);
}

// The flags only add up here: one personal change stays noted whatever is edited later, until a
// save or a reload resets it.
void TF_Evidencni_Listy::MarkChanged(bool personal, bool param) {
  if (loading_) return;
  modified_ = true;
  if (personal) personal_changed_ = true;
  if (param) params_changed_ = true;
  m_Ulozit->setEnabled(true);
}

// Adds the three rows of one column: 16, 40 and 18 show as 74. Each change of a row runs it, but
// not loading.
void TF_Evidencni_Listy::UpdateSum(int which) {
  if (loading_) return;
  std::int64_t sum = 0;
  for (ui::TDFDNumEdit* e : row_numbers_[static_cast<std::size_t>(which)]) sum += e->AsInteger();
  sums_[static_cast<std::size_t>(which)]->SetValue(static_cast<double>(sum));
}

// A name of blanks only counts as empty. Save calls this first, before anything is moved into the
// records.
bool TF_Evidencni_Listy::CheckOrganisationName() {
  if (!core::TrimSpaces(ss(org_name_->text())).empty()) return true;
  core::InformOk("Chyba", kOrganisationNameMissing);
  org_name_->setFocus();
  return false;
}

// Looks at the whole text, so it also catches pasted characters that passed no key check. The
// refused text stays in the control for correction.
bool TF_Evidencni_Listy::se_VS_SSZExit() {
  if (core::ValidateAllowedChars(ss(vs_->text()), false, false, ss(vs_->toolTip()), core::EditorCheckResult()))
    return true;
  vs_->setFocus();
  return false;
}

bool TF_Evidencni_Listy::cb_CisloOkresuCSSZExit() {
  std::string shown = ss(office_->currentText());
  // The entry of an unset office starts with "0" and is treated as blank, as is a text of dashes.
  // The copy keeps input and output of DashesToBlank apart.
  if (shown.starts_with("0")) shown.clear();
  else core::DashesToBlank(std::string(shown), shown);
  // ReportIfBlank returns true when it has reported a blank, so the sense is turned round here.
  if (!core::ReportIfBlank(shown, ss(office_->toolTip()), core::EditorCheckResult())) return true;
  office_->setFocus();
  return false;
}

bool TF_Evidencni_Listy::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == vs_) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    // Backspace, control characters and keys without text go through untouched; otherwise editing
    // keys would stop working in the field.
    if (!text.isEmpty() && text[0] != QChar('\b') && text[0].isPrint()) {
      char32_t key = text.toUcs4().value(0);
      core::RejectKeyNotInClass(key, false);
      // A refused character comes back as 0, and returning true swallows the key: typing 12a3
      // leaves 123.
      if (key == 0) return true;
    }
  }
  // A message box or a drop-down list taking the focus is no leaving: the
  // box of a refused value would otherwise check the control once more.
  const bool left = event->type() == QEvent::FocusOut &&
                    static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                    static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
  // The results are dropped because the checks show their message and move the focus back
  // themselves. Nothing is checked in a read-only form.
  if (left && !view_only_) {
    if (watched == vs_) (void)se_VS_SSZExit();
    else if (watched == org_name_) (void)CheckOrganisationName();
    else if (watched == office_) (void)cb_CisloOkresuCSSZExit();
  }
  if (auto* mark = qobject_cast<QCheckBox*>(watched)) {
    if (event->type() == QEvent::FocusIn) mark->setStyleSheet("QCheckBox { background: black; }");
    else if (event->type() == QEvent::FocusOut) mark->setStyleSheet("QCheckBox { background: yellow; }");
  }
  return QDialog::eventFilter(watched, event);
}

// Keeps the parameter lock, as the form stays open for further editing.
bool TF_Evidencni_Listy::m_UlozitClick() { return Save(false); }

// Works in a fixed order: name check, controls into both records, parameter file, month marks,
// sheet. A false return leaves modified_ set, so the change is still asked about on closing and
// can be saved again.
bool TF_Evidencni_Listy::Save(bool unlock) {
  if (!CheckOrganisationName()) return false;
  if (param_ == nullptr) return false;
  try {
    ui::StoreDfdEditsInTwoRecords(this, kSheetFile, half_, *param_);
  } catch (const ui::TFieldValueError& e) {
    core::InformOk("Chyba", e.what());
    ui::FocusRefusedControl(e);
    return false;
  } catch (const std::exception& e) {
    core::InformOk("Chyba", std::string("Údaje listu nelze uložit: ") + e.what());
    return false;
  }
  param_->SetSheetCompanyName(ss(org_name_->text()));
  // The parameter record is written only if one of its fields changed. The flag is reset straight
  // after the write, so when the sheet write fails afterwards, a repeated save does not write the
  // parameters again.
  if (params_changed_) {
    if (!param_->WriteRecord(unlock)) {
      core::InformOk("Chyba", kParamWriteFailed);
      return false;
    }
    params_changed_ = false;
  } else if (unlock) {
    param_->Unlock();
  }
  // All 39 marks are stored explicitly, so a mark that was blank before becomes "N".
  for (int row = 1; row <= 3; ++row)
    for (int j = 1; j <= 13; ++j)
      (void)half_.SetItemByKey(MarkKey(row, j),
                               marks_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(j - 1)]->isChecked()
                                   ? "A"
                                   : "N");
  // The engine stores a small-scope "-" as a blank and tells a failed write.
  if (!SaveRecordSheetHalf(list_, half_, personal_changed_)) return false;
  personal_changed_ = false;
  modified_ = false;
  m_Ulozit->setEnabled(false);
  return true;
}

// With changes, answer 2 keeps the form open, 6 closes only after a successful Save, and 7 drops
// the lock without writing. An editing form without changes still needs an organisation name
// before it closes. A read-only form closes without question.
void TF_Evidencni_Listy::closeEvent(QCloseEvent* event) {
  if (modified_) {
    const int answer = core::InformYesNoCancel("Dotaz", kAskSaveChanges, true);
    if (answer == 2 || (answer == 6 && !Save(true))) {
      event->ignore();
      return;
    }
    if (answer == 7 && param_ != nullptr) param_->Unlock();
  } else if (!view_only_) {
    if (!CheckOrganisationName()) {
      event->ignore();
      return;
    }
    if (param_ != nullptr) param_->Unlock();
  }
  // Ends the edit only if this form began it; resetting the flag keeps the destructor from
  // repeating it.
  if (began_edit_) (void)list_.EndEdit();
  began_edit_ = false;
  event->accept();
}

// The form lives on the stack and refers to the list and its half, so both must stay in place
// until exec returns.
void ShowRegistrationListsForm(TExtObjectListEvList& list, std::int32_t key) {
  Type_EvList_obj* half = list.FindByKey(key);
  if (half == nullptr) return;
  TF_Evidencni_Listy form(list, *half);
  form.exec();
}

}  // namespace pel::reports
