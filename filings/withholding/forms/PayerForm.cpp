/*
 * Builds a modal dialog from a table of groups and controls, fills it from a payer record and
 * writes the edits back when the user saves. The dialog knows only the abstract record and the
 * withholding item numbers; two adapters turn those into calls on the real records. controls_ maps
 * each item number to its widget, so filling, checking and storing all walk the same map. Saving
 * runs in a fixed order: check, store into the record, write the file, and only then clear the
 * changed mark. filling_ keeps the widgets' own signals from counting as edits while the record is
 * being shown.
 */
#include "filings/withholding/forms/PayerForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QVBoxLayout>

#include <climits>
#include <exception>

#include "filings/tax/TaxStatement.h"
#include "filings/withholding/WithholdingSettlement.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/dialogs/save_as.h"
#include "core/text/S_STR.h"

namespace pel::filings::withholding {

namespace {

// The form reaches the record of code 1 through the withholding numbers:
// both records keep the payer's items at the same places.
constexpr bool SamePlace(const TTaxField& withholding, const TTaxField& dependent) {
  // Item numbers must differ by exactly 1000: withholding item 6902 pairs with 5902. Offset, kind
  // and capacity must be equal too, because TDependentActivityPayer applies the withholding field
  // to the other record's bytes.
  return withholding.offset == dependent.offset && withholding.kind == dependent.kind &&
         withholding.capacity == dependent.capacity && withholding.item == dependent.item + 1000;
}
// Covers every field used in kGroups. Nothing ties the two lists together, so a control added
// there needs its field added here, or a difference in layout would go unnoticed at build time.
static_assert(SamePlace(vd2::c_orient, tax::vd6::c_orient) && SamePlace(vd2::c_pop, tax::vd6::c_pop) &&
              SamePlace(vd2::dic, tax::vd6::dic) && SamePlace(vd2::jmeno, tax::vd6::jmeno) &&
              SamePlace(vd2::naz_obce, tax::vd6::naz_obce) && SamePlace(vd2::opr_jmeno, tax::vd6::opr_jmeno) &&
              SamePlace(vd2::opr_postaveni, tax::vd6::opr_postaveni) &&
              SamePlace(vd2::opr_prijmeni, tax::vd6::opr_prijmeni) && SamePlace(vd2::prijmeni, tax::vd6::prijmeni) &&
              SamePlace(vd2::psc, tax::vd6::psc) && SamePlace(vd2::sest_email, tax::vd6::sest_email) &&
              SamePlace(vd2::sest_jmeno, tax::vd6::sest_jmeno) &&
              SamePlace(vd2::sest_prijmeni, tax::vd6::sest_prijmeni) &&
              SamePlace(vd2::sest_telef, tax::vd6::sest_telef) && SamePlace(vd2::sest_titul, tax::vd6::sest_titul) &&
              SamePlace(vd2::titul, tax::vd6::titul) && SamePlace(vd2::typ_ds, tax::vd6::typ_ds) &&
              SamePlace(vd2::ulice, tax::vd6::ulice) && SamePlace(vd2::zast_dat_nar, tax::vd6::zast_dat_nar) &&
              SamePlace(vd2::zast_ev_cislo, tax::vd6::zast_ev_cislo) && SamePlace(vd2::zast_ic, tax::vd6::zast_ic) &&
              SamePlace(vd2::zast_jmeno, tax::vd6::zast_jmeno) && SamePlace(vd2::zast_kod, tax::vd6::zast_kod) &&
              SamePlace(vd2::zast_nazev, tax::vd6::zast_nazev) &&
              SamePlace(vd2::zast_prijmeni, tax::vd6::zast_prijmeni) &&
              SamePlace(vd2::zast_typ, tax::vd6::zast_typ) && SamePlace(vd2::zkrobchjm, tax::vd6::zkrobchjm));

// Passes the calls straight to the withholding record, whose item numbers are the form's own. It
// holds a reference, so the record must outlive it.
class TWithholdingPayer final : public TPayerRecord {
 public:
  explicit TWithholdingPayer(TSrazDanPrijVyuct_obj& r) : r_(r) {}
  std::string ItemText(int item) const override {
    std::string text;
    // GetItem wants a place for a number as well; only the text is used. Its outcome is dropped,
    // so an item it does not fill comes back as the empty string set up here.
    std::int32_t value = 0;
    (void)r_.GetItem(item, text, value);
    return text;
  }
  bool SetItemText(int item, std::string_view text) override { return r_.SetItemText(item, text); }
  bool ReadOnly() const override { return r_.IsReadOnly(); }
  bool Write() override { return r_.WriteRecord(); }
  // Works the choice out on a copy and carries only c_drp back. The type itself reaches the record
  // later, when StoreControls stores the list's code.
  void TaxpayerTypeChosen(char type) override {
    Type_SrazDanPrijVyuct_obj copy;
    copy.LoadFromBuffer(r_.RecordBuffer());
    copy.SetText(vd2::typ_ds, std::string(1, type));
    NormalizeTaxpayerType(copy);
    r_.SetInt(vd2::c_drp, copy.Int(vd2::c_drp));
  }

 private:
  TSrazDanPrijVyuct_obj& r_;
};

// Lets the form's withholding numbers work on the other record by using the withholding field's
// offset and width on that record's buffer. This holds only while the static_assert above does.
class TDependentActivityPayer final : public TPayerRecord {
 public:
  explicit TDependentActivityPayer(tax::TDanPrijVyuct_obj& r) : r_(r) {}
  std::string ItemText(int item) const override {
    // An item number without a field gives an empty text.
    const auto f = vd2::FieldOfItem(item);
    return f ? tax::TaxFieldValueText(r_.RecordBuffer().Span(), *f) : std::string();
  }
  bool SetItemText(int item, std::string_view text) override {
    const auto f = vd2::FieldOfItem(item);
    // Both checks come before any byte is touched: an unknown item, or a field that would end
    // beyond byte 1043, is refused. A field at offset 1040 with width 4 would end at 1044 and
    // fail.
    if (!f || f->offset + tax::TaxFieldWidth(*f) > 1043) return false;
    // The withholding record parses the text; its bytes are the same
    // field's bytes in this record.
    Type_SrazDanPrijVyuct_obj scratch;
    // A text that cannot be parsed stops here, before the copy, which keeps the promise that a
    // refused item leaves the record unchanged.
    if (!scratch.SetItemText(item, text)) return false;
    // The whole width is copied, not just the length of the new text, so nothing of a longer
    // earlier value stays behind it.
    const auto from = scratch.RecordBuffer().Span().subspan(f->offset, tax::TaxFieldWidth(*f));
    std::copy(from.begin(), from.end(), r_.RecordBuffer().Span().begin() + f->offset);
    return true;
  }
  bool ReadOnly() const override { return r_.IsReadOnly(); }
  bool Write() override { return r_.WriteRecord(); }

 private:
  tax::TDanPrijVyuct_obj& r_;
};

// Chooses the widget and its typing aids. IsValid does not look at it; it goes by the kind of the
// record field.
enum class Kind { Text, Number, Date, List };

// One row of the form: name becomes the widget's object name, label its caption, and the item
// number of field its key in controls_. A field may therefore appear in one control only.
struct Control {
  const char* name;
  const char* label;
  const TTaxField* field;
  Kind kind;
};

struct Group {
  const char* name;
  const char* caption;
  // The list only points at its array. The array lives as long as kGroups because the braces stand
  // in the initialiser itself; a Group built in a function and returned would point at a dead
  // array.
  std::initializer_list<Control> controls;
};

// Only the part before the first dot is stored and compared, here F, P or L. The text after it can
// be reworded freely, but changing a code breaks the match with saved records.
const char* const kTaxpayerTypes[] = {"F...Fyzické osoby (živnost)", "P...Právnické osoby (s.r.o., a.s., v.o.s, ..)",
                                      "L...Plátcova pokladna"};
// The dash is a real code and is stored as such. A record with an empty value matches no entry and
// shows a blank list instead.
const char* const kRepresentativeTypes[] = {"-...Neuvedeno", "F...Fyzická osoba (živnost)",
                                            "P...Právnická osoba (s.r.o., a.s., v.o.s, ...)"};
const char* const kSigningCodes[] = {"--...nevyplněno",
                                     "1...zákonný zástupce",
                                     "2...ustanovený zástupce",
                                     "3...společný zástupce, smluvní zástupce",
                                     "4a...obecný zmocněnec - fyzická osoba i právnická osoba",
                                     "4b...fyzická osoba daňový poradce nebo advokát",
                                     "4c...právnická osoba vykonávající daňové poradenství",
                                     "5a...osoba spravující pozůstalost",
                                     "5b...zástupce osoby spravující pozůstalost",
                                     "6a...dědic po skončení řízení o pozůstalosti",
                                     "6b...zástupce dědice po skončení řízení o pozůstalosti",
                                     "7a...právní nástupce právnické osoby",
                                     "7b...zástupce právního nástupce právnické osoby"};

// The order here is the order on screen, for the groups as well as for the rows within them.
const Group kGroups[] = {
    {"gb_Identifikace", " Identifikace daňového subjektu ",
     {{"se_01_DIC", "01 Daňové identifikační číslo plátce daně", &vd2::dic, Kind::Text},
      {"cb_TypDanSubjektu", "Typ daňového subjektu", &vd2::typ_ds, Kind::List}}},
    {"gb_FyzickaOsoba", " Fyzická osoba ",
     {{"se_Prijmeni", "Příjmení", &vd2::prijmeni, Kind::Text},
      {"se_Jmeno", "Jméno", &vd2::jmeno, Kind::Text},
      {"se_Titul", "Titul", &vd2::titul, Kind::Text}}},
    {"gb_PravnickaOsoba", " Právnická osoba ",
     {{"se_NazevPravnicke", "Název právnické osoby", &vd2::zkrobchjm, Kind::Text}}},
    {"gb_MistoPobytu", " Místo pobytu ",
     {{"se_Ulice", "Ulice", &vd2::ulice, Kind::Text},
      {"ne_CisloPopisne", "Číslo popisné", &vd2::c_pop, Kind::Number},
      {"se_CisloOrientacni", "Číslo orientační", &vd2::c_orient, Kind::Text},
      {"se_PSC", "PSČ", &vd2::psc, Kind::Text},
      {"se_NazevObceMestskeCasti", "Název obce/městské části", &vd2::naz_obce, Kind::Text}}},
    {"gb_PodepisujiciOsoba", " Údaje o podepisující osobě ",
     {{"cb_ZastTyp", "Typ zástupce", &vd2::zast_typ, Kind::List},
      {"cb_ZastKod", "Kód podepisující osoby", &vd2::zast_kod, Kind::List}}},
    {"gb_ZastFyzickaOsoba", " Fyzická osoba ",
     {{"se_ZastPrijmeni", "Příjmení", &vd2::zast_prijmeni, Kind::Text},
      {"se_ZastJmeno", "Jméno", &vd2::zast_jmeno, Kind::Text},
      {"de_ZastDatumNarozeni", "Narozen/-a", &vd2::zast_dat_nar, Kind::Date},
      {"se_ZastEvCisDanPorad", "Evidenční číslo osvědčení daňového poradce", &vd2::zast_ev_cislo, Kind::Text}}},
    {"gb_ZastPravnickaOsoba", " Právnická osoba ",
     {{"se_ZastICpravnicke", "IČ právnické osoby", &vd2::zast_ic, Kind::Text},
      {"se_ZastNazevPravnicke", "Název právnické osoby", &vd2::zast_nazev, Kind::Text}}},
    {"gb_OpravnenaOsoba",
     " Fyzická osoba oprávněná k podpisu (je-li daň. subjekt či zástupce právnickou os.) s uvedením vztahu k "
     "právnické os. (např. jednatel. pověřený prac. atd.)",
     {{"se_OpravOsPrijmeni", "Příjmení", &vd2::opr_prijmeni, Kind::Text},
      {"se_OpravOsJmeno", "Jméno", &vd2::opr_jmeno, Kind::Text},
      {"se_OpravOsVztah", "Vztah k právnické osobě", &vd2::opr_postaveni, Kind::Text}}},
    {"gb_KontaktniOsoba", " Kontaktní osoba  ",
     {{"se_SestOsPrijmeni", "Příjmení", &vd2::sest_prijmeni, Kind::Text},
      {"se_SestOsJmeno", "Jméno", &vd2::sest_jmeno, Kind::Text},
      {"se_SestOsTitul", "Titul", &vd2::sest_titul, Kind::Text},
      {"se_SestOsTelefon", "Telefon", &vd2::sest_telef, Kind::Text},
      {"se_SestOsEmail", "Email", &vd2::sest_email, Kind::Text}}},
};

template <std::size_t N>
void Fill(QComboBox* combo, const char* const (&entries)[N]) {
  for (const char* e : entries) combo->addItem(QString::fromUtf8(e));
}

}  // namespace

// Cuts at the first dot, so "4a...obecný zmocněnec" gives "4a" and later dots, as in "s.r.o.", do
// no harm. Without a dot find returns npos and the whole entry comes back; an empty entry stays
// empty.
std::string CodeOfEntry(std::string_view entry) { return std::string(entry.substr(0, entry.find('.'))); }

// The adapter is the caller's to own but only refers to the record, which has to live longer.
std::unique_ptr<TPayerRecord> DependentActivityPayer(tax::TDanPrijVyuct_obj& record) {
  return std::make_unique<TDependentActivityPayer>(record);
}
std::unique_ptr<TPayerRecord> WithholdingPayer(TSrazDanPrijVyuct_obj& record) {
  return std::make_unique<TWithholdingPayer>(record);
}

// While the widgets are built record_ is still null, so any change signal in that time is ignored.
// The record is bound last, then shown, and the form starts out as unchanged.
TF_OPlatci::TF_OPlatci(QWidget* owner, TPayerRecord* record, int action_code)
    : QDialog(owner), action_code_(action_code) {
  setObjectName("F_OPlatci");
  setWindowTitle(QString::fromUtf8("Informace o daňovém subjektu"));
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  save_ = menu->addAction(QString::fromUtf8("Uložit"));
  save_->setObjectName("m_Ulozit");
  QAction* close = menu->addAction(QString::fromUtf8("Zavřít"));
  close->setObjectName("m_Zavrit");
  connect(save_, &QAction::triggered, this, [this] { (void)Save(); });
  // Goes through closeEvent, so the menu asks about unsaved changes as well. The local action
  // named close hides the method, hence this->.
  connect(close, &QAction::triggered, this, [this] { this->close(); });
  layout->setMenuBar(menu);

  panel_ = new QWidget(this);
  panel_->setObjectName("p_Formular");
  auto* panel_layout = new QVBoxLayout(panel_);
  for (const Group& g : kGroups) {
    auto* box = new QGroupBox(QString::fromUtf8(g.caption), panel_);
    box->setObjectName(g.name);
    auto* form = new QFormLayout(box);
    for (const Control& c : g.controls) {
      QWidget* w = nullptr;
      if (c.kind == Kind::List) {
        auto* combo = new QComboBox(box);
        // Any list field other than the two named here gets the signing codes, so a further list
        // needs its own branch.
        if (c.field->item == vd2::typ_ds.item) Fill(combo, kTaxpayerTypes);
        else if (c.field->item == vd2::zast_typ.item) Fill(combo, kRepresentativeTypes);
        else Fill(combo, kSigningCodes);
        // Connected after Fill: the first entry added moves the index from -1 to 0, which would
        // already emit the signal.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, item = c.field->item] {
          if (item == vd2::typ_ds.item) cb_TypDanSubjektuChange();
          else ne_GlobalChange();
        });
        w = combo;
      } else {
        auto* edit = new QLineEdit(box);
        if (c.kind == Kind::Text) edit->setMaxLength(c.field->capacity);
        // Keeps letters and minus signs from being typed, but an empty box is still possible;
        // IsValid puts that to the record's own parser.
        if (c.kind == Kind::Number) edit->setValidator(new QIntValidator(0, INT_MAX, edit));
        if (c.kind == Kind::Date) edit->setPlaceholderText("DD.MM.RRRR");
        // textChanged fires for setText as well as for typing, which is why ShowRecord needs
        // filling_.
        connect(edit, &QLineEdit::textChanged, this, [this] { ne_GlobalChange(); });
        w = edit;
      }
      w->setObjectName(c.name);
      controls_[c.field->item] = w;
      if (c.field->item == vd2::dic.item) {
        // The number is kept without its fixed country prefix.
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("CZ", box));
        row->addWidget(w);
        form->addRow(QString::fromUtf8(c.label), row);
      } else {
        form->addRow(QString::fromUtf8(c.label), w);
      }
    }
    panel_layout->addWidget(box);
  }
  layout->addWidget(panel_);

  // With any other code record_ stays null, and that alone makes showing, editing and saving do
  // nothing.
  if (action_code == 1 || action_code == 2) {
    record_ = record;
    read_only_ = record_ && record_->ReadOnly();
  } else {
    platform::show_message("Interní chyba", "Údaje o plátci zavolány s neplatným kódem akce", 'E');
  }
  ShowRecord();
  modified_ = false;
  save_->setEnabled(false);
  // A record its file holds only for reading is shown, never edited.
  panel_->setEnabled(record_ && !read_only_);
}

TF_OPlatci::~TF_OPlatci() = default;

void TF_OPlatci::showEvent(QShowEvent* event) {
  // Sets the panel's state again each time the form is shown, by the same rule as the constructor.
  panel_->setEnabled(record_ && !read_only_);
  QDialog::showEvent(event);
}

void TF_OPlatci::ShowRecord() {
  if (!record_) return;
  filling_ = true;
  for (const auto& [item, w] : controls_) {
    // Blanks around the stored value are dropped, so padding cannot keep a code from matching its
    // entry.
    const std::string value = pel::core::TrimSpaces(record_->ItemText(item));
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // Stays -1 when no entry has the record's code, which leaves the list blank. For "4a" in the
      // signing codes the loop ends with index 4.
      int index = -1;
      for (int i = 0; i < combo->count(); ++i)
        if (pel::core::TrimSpaces(CodeOfEntry(combo->itemText(i).toStdString())) == value) index = i;
      combo->setCurrentIndex(index);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      edit->setText(QString::fromStdString(value));
    }
  }
  filling_ = false;
}

void TF_OPlatci::ne_GlobalChange() {
  // Changes made by ShowRecord, on an unbound form or on a read-only record never enable saving.
  if (filling_ || !record_ || read_only_) return;
  modified_ = true;
  save_->setEnabled(true);
}

void TF_OPlatci::cb_TypDanSubjektuChange() {
  if (filling_ || !record_ || read_only_) return;
  // The cast holds because kGroups declares this field as a list.
  auto* combo = static_cast<QComboBox*>(controls_.at(vd2::typ_ds.item));
  const std::string entry = combo->currentText().toStdString();
  // The first character of the entry is its code, F, P or L. The text is empty when nothing is
  // selected, and front() must not be called then.
  if (action_code_ == 2 && !entry.empty()) record_->TaxpayerTypeChosen(entry.front());
  ne_GlobalChange();
}

bool TF_OPlatci::IsValid() {
  // A house number or a date the record cannot take would be dropped
  // silently; the user is told and the form stays as it is.
  for (const auto& [item, w] : controls_) {
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit) continue;
    const auto field = vd2::FieldOfItem(item);
    // Text fields are not checked, and lists were skipped above; what remains are the numbers and
    // dates, which have to be parsed.
    if (field->kind == TaxFieldKind::Text) continue;
    // Each entry is tried on a fresh scratch record, so the real one stays untouched until all of
    // them have passed.
    Type_SrazDanPrijVyuct_obj scratch;
    if (!scratch.SetItemText(item, edit->text().toStdString())) {
      platform::show_message("Chyba",
                             field->kind == TaxFieldKind::Date
                                 ? "Zadejte prosím datum ve tvaru DD.MM.RRRR."
                                 : "Zadejte prosím celé číslo.",
                             'E');
      // Stops at the first entry refused, in the order of item numbers, not of the screen.
      edit->setFocus();
      return false;
    }
  }
  return true;
}

void TF_OPlatci::StoreControls() {
  for (const auto& [item, w] : controls_) {
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // A blank list is skipped, so a code in the record that matches no entry survives a save
      // unless the user picks another.
      if (combo->currentIndex() >= 0) (void)record_->SetItemText(item, CodeOfEntry(combo->currentText().toStdString()));
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      (void)record_->SetItemText(item, edit->text().toStdString());
    }
  }
}

// True means written to the file. After a refused write the record in memory already holds the new
// values, while modified_ stays set and the save can be tried again.
bool TF_OPlatci::Save() {
  if (!record_ || read_only_) return false;
  if (!IsValid()) return false;
  StoreControls();
  // A refused write (its own message has been shown) keeps the changes on
  // the form so that nothing typed is lost.
  if (!record_->Write()) return false;
  modified_ = false;
  save_->setEnabled(false);
  return true;
}

bool TF_OPlatci::FormCloseQuery() {
  if (!modified_) return true;
  // Save is handed over as a callback returning bool, so the question's helper can tell a
  // completed save from a refused one.
  return ui::MayCloseAfterSaveQuestion(kSaveChangesQuestion, [this] { return Save(); });
}

void TF_OPlatci::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery()) event->accept();
  else event->ignore();
}

// True says only that the dialog ran without an exception, not that anything was saved. The form
// lives on the stack and is gone before the caller continues, so the record need only last for
// this call.
bool ShowPayerForm(int action_code, TPayerRecord& record, QWidget* owner) {
  try {
    TF_OPlatci form(owner, &record, action_code);
    (void)form.exec();
    return true;
  } catch (const std::exception&) {
    platform::show_message("Chyba", "Při zpracování: formulář Vyúčtování Daně z příjmu - údaje o plátci došlo k chybě",
                           'E');
    return false;
  }
}

bool ShowPayerIdentificationForm(tax::TDanPrijVyuct_obj& record, QWidget* owner) {
  // Held in a local because the form keeps a bare pointer to it for as long as the dialog runs.
  const auto payer = DependentActivityPayer(record);
  return ShowPayerForm(1, *payer, owner);
}

}  // namespace pel::filings::withholding
