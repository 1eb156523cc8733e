/*
 * Builds the edit form of a premium statement and the small dialog that leads to it, and registers
 * that dialog with the table dispatcher. In the form, the record in memory leads: an accepted
 * control change goes into it, dependent sums are recomputed, and the record is shown back in the
 * controls under a flag that keeps the refill from counting as typing. The first accepted change
 * stamps the editor and the date and unlocks saving, and a save passes the missing-item check
 * before the file is written. The dialog holds just the period folder and the data source, so
 * printing, editing and recomputing work on that folder's files. Callbacks found in the company's
 * context can replace several of these steps; where they are unset, the functions here run.
 */
#include "filings/pvpoj/forms/PvpojForms.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/app/current_user.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "filings/pvpoj/PvpojCompanySource.h"
#include "filings/pvpoj/PvpojRebateList.h"
#include "filings/pvpoj/forms/PvpojStatementPrint.h"
#include "filings/pvpoj/forms/RebateListPrint.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/CompositeReport.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "tableview/engine/TableFormOpeners.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/app/button_column.h"
#include "ui/dialogs/save_as.h"

namespace pel::filings::pvpoj {

namespace {

// The dialog's help topic, shared with the other statistical filings.
constexpr int kDialogHelpContext = 60230;

// One row of the form. The item number ties the control to its field in the record and is its key
// in controls_; the label serves as row caption, tooltip and the name used in the missing-item
// message. editable is the row's own permission, which the constructor still combines with the
// view-only state of the file.
struct Control {
  const char* name;
  int item;
  bool editable;
  const char* label;
};

// The form's controls top to bottom; the computed ones are never editable.
constexpr Control kControls[] = {
    {"cb_typPodani", 5143, true, "Typ podání"},
    {"cb_kodOSSZ", 5103, true, "OSSZ"},
    {"se_corrIDstorna", 5105, true, "ID storna"},
    {"se_Nazev", 5108, true, "Název zaměstnavatele"},
    {"ne_IC", 5107, false, "IČ"},
    {"se_vs", 5114, true, "Variabilní symbol"},
    {"se_ulice", 5109, true, "Ulice"},
    {"se_cisloDomu", 5110, true, "Číslo domu"},
    {"se_obec", 5112, true, "Obec"},
    {"se_PSC", 5111, true, "PSČ"},
    {"cb_stat", 5113, true, "Stát"},
    {"ne_uhrnVymerovacichZakladuBezni", 5117, true, "Úhrn vyměřovacích základů"},
    {"ne_pojistneZamestnavateleBezni", 5118, false, "Pojistné zaměstnavatele"},
    {"ne_uhrnVymerovacichZakladuZachranari", 5121, true, "Úhrn vyměřovacích základů záchranářů"},
    {"ne_pojistneZamestnavateleZachranari", 5122, false, "Pojistné zaměstnavatele záchranářů"},
    {"ne_uhrnVymerovacichZakladuRizikZam", 5145, true, "Úhrn vyměřovacích základů rizikových zaměstnání"},
    {"ne_pojistneZamestnavateleRizikZam", 5146, false, "Pojistné rizikových zaměstnání"},
    {"ne_pojistneZamestnavateleCelkem", 5119, false, "Pojistné zaměstnavatele celkem"},
    {"ne_pojistneZamestnance", 5120, true, "Pojistné zaměstnance"},
    {"ne_pojistneCelkem", 5123, false, "Pojistné celkem"},
    {"ne_pocetZamestnancuSlevaZamestnavatele", 5126, false, "Počet zaměstnanců se slevou"},
    {"ne_UhrnVymerovacichZakladuSlevaZamestnavatele", 5125, false, "Úhrn základů se slevou"},
    {"ne_pojistneSlevaZamestnavatele", 5127, false, "Sleva na pojistném"},
    {"ne_pocetZamestnancuSlevaZamestnanci", 5147, true, "Počet zaměstnanců se slevou zaměstnance"},
    {"ne_UhrnVymerovacichZakladuSlevaZamestnanci", 5148, false, "Úhrn základů se slevou zaměstnance"},
    {"ne_UhrnSlevPojistneZamestnanci", 5149, false, "Úhrn slev zaměstnanců"},
    {"ne_pocetZamestnancuSlevaOvocnari", 5150, true, "Počet zaměstnanců se zemědělskou slevou"},
    {"ne_UhrnVymerovacichZakladuSlevaOvocnari", 5129, false, "Úhrn základů se zemědělskou slevou"},
    {"ne_UhrnSlevPojistneOvocnari", 5130, false, "Úhrn zemědělských slev"},
    {"ne_pojistneUhrada", 5128, false, "Pojistné k úhradě"},
    {"se_bankaCisloUctu", 5138, true, "Číslo účtu"},
    {"se_Prijmeni", 5139, false, "Příjmení"},
    {"se_Jmeno", 5140, false, "Jméno"},
    {"se_Telefon", 5141, false, "Telefon"},
    {"se_Email", 5144, false, "E-mail"},
    {"de_DatumVyplneni", 5142, true, "Datum vyplnění"},
    {"se_Poznamka", 5106, true, "Poznámka"},
};

// Gives null for an item without a row in kControls. MissingItemMessage uses the result unchecked,
// so the items it reports must have a row.
const Control* ControlOfItem(int item) {
  for (const Control& c : kControls)
    if (c.item == item) return &c;
  return nullptr;
}

// The items whose change makes Edited recompute the premiums: the three assessment base sums and
// the employees' premium. Another typed input of RecomputeStatementPremiums would have to be added
// here, or the shown sums would stay as they were after its edit.
bool Recomputes(int item) { return item == 5117 || item == 5121 || item == 5145 || item == 5120; }

// A choice entry is "code...text": the item takes the text before the first dot.
std::string CodeOfEntry(const QString& text) {
  // A text without a dot comes back whole, because find gives npos and substr then takes
  // everything: "0...Nevyplněno" gives "0", while "--" stays "--".
  const std::string t = text.toStdString();
  return t.substr(0, t.find('.'));
}

core::TYPDATUM SystemToday() {
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  // year_month_day converts from whole days, hence the floor above. Its parts convert explicitly
  // to unsigned or int only, so each one is cast twice to reach the narrower type.
  const std::chrono::year_month_day ymd{days};
  return core::TYPDATUM{static_cast<std::uint8_t>(static_cast<unsigned>(ymd.day())),
                        static_cast<std::uint8_t>(static_cast<unsigned>(ymd.month())),
                        static_cast<std::uint16_t>(static_cast<int>(ymd.year()))};
}

}  // namespace

// Opens the file, takes its record, builds one control per row of kControls and fills them at the
// end. The rates are kept for the recomputations that later edits start.
TF_25PrehledVysePojistneho::TF_25PrehledVysePojistneho(QWidget* owner, const std::string& period_dir,
                                                       const PvpojRates& rates)
    : QDialog(owner), rates_(rates) {
  setObjectName("F_25PrehledVysePojistneho");
  setWindowTitle(QString::fromUtf8("PVPOJ - Editace"));
  file_ = PvpojStatementFile::Open(period_dir);
  // Throwing inside the constructor means the destructor does not run, so its unchecked
  // file_->Close() never meets an empty pointer.
  if (!file_) throw std::runtime_error(kCannotLoadText);
  // Edits go into this member; the file gets them back only through Save in SaveStatement.
  record_ = file_->Record();

  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  save_ = menu->addAction(QString::fromUtf8("Uložit"));
  save_->setObjectName("m_Ulozit");
  // FirstChange enables the action and a successful save disables it again.
  save_->setEnabled(false);
  QAction* close = menu->addAction(QString::fromUtf8("Zavřít"));
  close->setObjectName("m_Zavrit");
  connect(save_, &QAction::triggered, this, [this] { (void)SaveStatement(); });
  connect(close, &QAction::triggered, this, [this] { this->close(); });
  layout->setMenuBar(menu);

  auto* scroll = new QScrollArea(this);
  auto* page = new QWidget(scroll);
  auto* form = new QFormLayout(page);
  period_ = new QLabel(page);
  period_->setObjectName("L_Obd");
  form->addRow(period_);
  const bool editable = !file_->ViewOnly();
  for (const Control& c : kControls) {
    // The text-edit branch below reads this pointer without a check, so a new row of that kind
    // needs an item that PvpojFieldByItem knows.
    const PvpojField* field = PvpojFieldByItem(c.item);
    QWidget* w = nullptr;
    if (c.item == 5143) {
      auto* combo = new QComboBox(page);
      combo->addItems({QString::fromUtf8("N...řádný"), QString::fromUtf8("Z...opravný"),
                       QString::fromUtf8("S...storno")});
      // Connected only after the entries are in. Adding the first entry makes Qt select index 0
      // and signal it, and KindChanged would then look for controls_[5143], which is set only at
      // the end of this pass.
      connect(combo, &QComboBox::currentIndexChanged, this, [this] { KindChanged(); });
      w = combo;
    } else if (c.item == 5103 || c.item == 5113) {
      auto* combo = new QComboBox(page);
      combo->setEditable(true);
      combo->addItem(QString::fromUtf8(c.item == 5103 ? "0...Nevyplněno" : "--"));
      connect(combo, &QComboBox::currentTextChanged, this, [this, item = c.item, combo] { Edited(item, combo); });
      w = combo;
    } else {
      auto* edit = new QLineEdit(page);
      // Only text fields get a length limit in the control; for other types the refusal by
      // SetItemText in Edited is what keeps a bad value out of the record.
      if (field->type == PvpojFieldType::Text) edit->setMaxLength(static_cast<int>(field->capacity));
      connect(edit, &QLineEdit::textChanged, this, [this, item = c.item, edit] { Edited(item, edit); });
      w = edit;
    }
    w->setObjectName(c.name);
    w->setToolTip(QString::fromUtf8(c.label));
    // Being disabled also matters later: MissingItemMessage skips disabled text edits when it
    // looks for refused values.
    w->setEnabled(editable && c.editable);
    // The map is ordered by item number and not by screen position, so loops over it meet 5103
    // before 5143 although the form shows 5143 first.
    controls_[c.item] = w;
    form->addRow(QString::fromUtf8(c.label), w);
  }
  auto* rebates = new QPushButton(QString::fromUtf8("Editace seznamu zaměstnanců se slevou"), page);
  rebates->setObjectName("BtnSlevaSeznam");
  rebates->setEnabled(editable);
  // It stands before the premium to pay, which it changes.
  int to_pay_row = form->rowCount();
  QFormLayout::ItemRole role{};
  // The row is looked up by the widget, so the button keeps its place when rows are added to or
  // removed from kControls.
  form->getWidgetPosition(controls_[5128], &to_pay_row, &role);
  form->insertRow(to_pay_row, rebates);
  connect(rebates, &QPushButton::clicked, this, [this] { BtnSlevaSeznamClick(); });
  scroll->setWidget(page);
  scroll->setWidgetResizable(true);
  layout->addWidget(scroll);
  // Has to come after the loop, since it writes to period_ and walks controls_, and it expects the
  // control of item 5105 to exist.
  ShowRecord();
  resize(785, 1000);
}

// file_ is set whenever this runs, because a constructor that could not open the file has thrown.
TF_25PrehledVysePojistneho::~TF_25PrehledVysePojistneho() { file_->Close(); }

// Brings the controls in line with the record and touches only those that differ. It runs after
// each accepted edit, so computed sums and the stamps of FirstChange appear at once.
void TF_25PrehledVysePojistneho::ShowRecord() {
  // Setting a text or an index sends the same signals as the user's typing. While this is true,
  // Edited and KindChanged return at once; without it a refill would re-enter them and mark the
  // statement as changed.
  filling_ = true;
  // Month 3 of 2025 gives "03/2025". Even the largest 8-bit and 16-bit values, "255/65535", fit
  // with the closing zero.
  char period[16];
  std::snprintf(period, sizeof period, "%02u/%04u", unsigned{record_.U8(TPvpSPRec::kMesic)},
                unsigned{record_.U16(TPvpSPRec::kRok)});
  period_->setText(period);
  for (const auto& [item, w] : controls_) {
    std::string text;
    (void)record_.GetItemText(item, text);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
      if (item == 5143) {
        // The numbers follow the order in which the constructor adds the entries (N, Z, S); a kind
        // other than Z or S is shown as N.
        const int index = text == "Z" ? 1 : text == "S" ? 2 : 0;
        combo->setCurrentIndex(index);
      } else if (combo->currentText().toStdString() != text &&
                 CodeOfEntry(combo->currentText()) != text) {
        // Reached only when neither the whole text nor its code equals the stored value, so a
        // chosen "code...text" entry keeps its text while the record holds just the code. An empty
        // item replaces "0...Nevyplněno" with an empty text, since the code "0" differs from it.
        combo->setEditText(QString::fromStdString(text));
      }
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // setText moves the cursor to the end, so rewriting an equal text after each keystroke would
      // disturb typing in the middle of a value.
      if (edit->text().toStdString() != text) edit->setText(QString::fromStdString(text));
    }
  }
  const char kind = static_cast<char>(record_.U8(TPvpSPRec::kTypPodani));
  // The ID of the cancelled statement is shown for kinds Z and S only; KindChanged empties it on
  // the return to N.
  controls_[5105]->setVisible(kind == 'Z' || kind == 'S');
  filling_ = false;
}

namespace {

// The logged-in user's name and phone; nobody's without a user.
PvpojContact LoggedInContact() {
  const std::optional<core::TCurrentUserFacts> user = core::CurrentUserFacts();
  if (!user) return {};
  return {core::TrimSpaces(user->Last), core::TrimSpaces(user->First), core::TrimSpaces(user->Phone),
          core::TrimSpaces(user->Email)};
}

}  // namespace

// Called after the record has taken a change and before ShowRecord, which then displays the
// stamps. "First" counts from the opening or from the last save: SaveStatement clears modified_,
// so the next change stamps the name, phone and date anew.
void TF_25PrehledVysePojistneho::FirstChange() {
  if (!modified_) {
    const auto* openers = context_.FindLayerOpeners<TPvpojFormOpeners>();
    const PvpojContact c = openers != nullptr && openers->current_contact ? openers->current_contact() : LoggedInContact();
    record_.SetText(TPvpSPRec::kPrijmeni, c.surname);
    record_.SetText(TPvpSPRec::kJmeno, c.first_name);
    record_.SetText(TPvpSPRec::kTelefon, c.phone);
    record_.SetDate(TPvpSPRec::kDatumVyplneni,
                    openers != nullptr && openers->today ? openers->today() : SystemToday());
  }
  modified_ = true;
  save_->setEnabled(true);
}

// Takes the control's text into the record, then stamps, recomputes where needed and refreshes the
// form. A refused text returns before FirstChange, so by itself it neither marks the statement as
// modified nor enables saving.
void TF_25PrehledVysePojistneho::Edited(int item, QWidget* control) {
  if (filling_ || ViewOnly()) return;
  std::string text;
  if (auto* combo = qobject_cast<QComboBox*>(control)) {
    text = CodeOfEntry(combo->currentText());
    // The two placeholder entries stand for "not filled in" and are stored as an empty item.
    if (text == "0" || text == "--") text.clear();
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    text = edit->text().toStdString();
  }
  // A value its field cannot hold stays in the control and is refused
  // again on saving; the record keeps the last good one.
  if (!record_.SetItemText(item, text)) return;
  FirstChange();
  if (Recomputes(item)) {
    try {
      RecomputeStatementPremiums(record_, rates_);
    } catch (const PvpojOverflow&) {
    }
  }
  ShowRecord();
}

void TF_25PrehledVysePojistneho::KindChanged() {
  if (filling_ || ViewOnly()) return;
  auto* combo = static_cast<QComboBox*>(controls_[5143]);
  // The letters are in the order of the combo's entries, so index 1 gives Z. With no selection the
  // index is -1 and N is taken.
  const char kind = "NZS"[combo->currentIndex() < 0 ? 0 : combo->currentIndex()];
  const char before = static_cast<char>(record_.U8(TPvpSPRec::kTypPodani));
  record_.SetU8(TPvpSPRec::kTypPodani, static_cast<std::uint8_t>(kind));
  // Only a change from another kind back to N drops the ID and the note; switching between Z and S
  // keeps both.
  if (kind == 'N' && before != 'N') {
    record_.SetText(TPvpSPRec::kCorrIDstorna, "");
    record_.SetText(TPvpSPRec::kPoznamka, "");
  }
  FirstChange();
  ShowRecord();
}

// Returns true when nothing is missing. Two passes: first the enabled text edits whose content the
// record would refuse, then the record's own required items. Each failure names one item, puts the
// focus on it and stops.
bool TF_25PrehledVysePojistneho::MissingItemMessage() {
  // Typed values the record refused count as missing.
  for (const auto& [item, w] : controls_) {
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (edit == nullptr || !edit->isEnabled()) continue;
    std::string stored;
    (void)record_.GetItemText(item, stored);
    // A difference alone is no error, as the same value can be written in another way; only a text
    // that SetItemText refuses is reported. The attempt is made on a temporary copy, so the check
    // leaves record_ as it was.
    if (edit->text().trimmed().toStdString() != stored && !TPvpSPRec(record_).SetItemText(item, edit->text().toStdString())) {
      platform::show_message(platform::kInfoCaption,
                             std::string("Doplňte si položku ") + ControlOfItem(item)->label + " prosím.", 'E');
      edit->setFocus();
      return false;
    }
  }
  // An item returned here needs a row in kControls, because both its label and its control are
  // used without a check.
  if (const auto missing = FirstMissingStatementItem(record_)) {
    platform::show_message(platform::kInfoCaption,
                           std::string("Doplňte si položku ") + ControlOfItem(*missing)->label + " prosím.", 'E');
    controls_[*missing]->setFocus();
    return false;
  }
  return true;
}

// Lets the list be edited, reads it again and compares its count and base sum with the statement.
// If either differs, the new totals are stored, the premiums recomputed and the statement saved at
// once.
void TF_25PrehledVysePojistneho::BtnSlevaSeznamClick() {
  if (ViewOnly()) return;
  // This method ends in a save, which would write pending typed changes along with the totals of
  // the list; they must be saved on their own first.
  if (modified_) {
    core::InformOk("Info",
                   "Než začnete editovat tabulku zaměstnanců se slevou, uložte nejdříve změny v tomto formuláři");
    return;
  }
  try {
    const auto* openers = context_.FindLayerOpeners<TPvpojFormOpeners>();
    if (openers != nullptr && openers->edit_rebate_list) openers->edit_rebate_list();
    const std::optional<PvpojRebateList> list =
        openers != nullptr && openers->rebate_list ? openers->rebate_list() : CompanyPvpojRebateList();
    // No list is treated as a default-constructed one and not as an error, so the statement's
    // totals then follow that.
    const PvpojRebateList now = list.value_or(PvpojRebateList{});
    std::string count_text, base_text;
    (void)record_.GetItemText(5126, count_text);
    (void)record_.GetItemText(5125, base_text);
    std::string told, consequence;
    // The comparison is between texts, so an item with an empty text differs from a count of 0 and
    // is taken as a change.
    if (std::to_string(now.count) != core::TrimSpaces(count_text)) {
      // Thrown to the handler at the end of this method, which shows the general reload message;
      // nothing is saved then.
      if (!record_.SetItemText(5126, std::to_string(now.count))) throw std::runtime_error("rebate count");
      told = "Změnu počtu zaměstnanců se slevou ";
    }
    if (std::to_string(now.base_sum) != core::TrimSpaces(base_text)) {
      if (!record_.SetItemText(5125, std::to_string(now.base_sum))) throw std::runtime_error("rebate base");
      // Continues the sentence or starts it. With both totals changed it reads "Změnu počtu
      // zaměstnanců se slevou a jejich Sumy vyměřovacích základů"; with only the base changed it
      // begins "Změnu Sumy".
      told += told.empty() ? "Změnu " : "a jejich ";
      told += "Sumy vyměřovacích základů ";
      consequence = "\ra z ní vyplývající změny Slevy na pojistném a Pojistného k úhradě ";
    }
    // The text doubles as the change flag: empty means both totals already agreed, so there is no
    // recomputation, save or message.
    if (told.empty()) return;
    RecomputeStatementPremiums(record_, rates_);
    ShowRecord();
    // Set before saving, so that if the check or the write fails, closing the form still asks
    // about the unsaved totals. FirstChange is not used here, so the name and date stamps stay as
    // they are.
    modified_ = true;
    if (!SaveStatement()) return;
    core::InformOk("Info", told + "(z poeditované tabulky) " + consequence + "jsme promítli do formuláře");
  } catch (const std::exception&) {
    core::InformOk("Chyba", "Nepodařilo se přenačíst údaje zaměstnanců se slevou, kontaktujte prosím naši firmu");
  }
}

bool TF_25PrehledVysePojistneho::SaveStatement() {
  if (ViewOnly()) return false;
  if (!MissingItemMessage()) return false;
  if (!file_->Save(record_)) return false;
  // Cleared only after a successful write; a failed one leaves the change pending for another
  // attempt or for the question on closing.
  modified_ = false;
  save_->setEnabled(false);
  return true;
}

// Three cases: a view-only form closes freely, a modified one goes through the save question, and
// an unmodified one is still checked for missing items, since the statement may have been
// incomplete when opened.
bool TF_25PrehledVysePojistneho::FormCloseQuery() {
  if (ViewOnly()) return true;
  if (modified_) return ui::MayCloseAfterSaveQuestion(kSaveQuestion, [this] { return SaveStatement(); });
  if (FirstMissingStatementItem(record_)) {
    (void)MissingItemMessage();
    // Only No lets the form close with the item missing; Yes and Cancel both keep it open for
    // correction.
    switch (platform::ask("Dotaz", kFixQuestion, 'Q', platform::Buttons::YesNoCancel, platform::Answer::Yes)) {
      case platform::Answer::No: return true;
      default: return false;
    }
  }
  return true;
}

// The menu's "Zavřít" comes here too, because it calls close(). An ignored event leaves the form
// open.
void TF_25PrehledVysePojistneho::closeEvent(QCloseEvent* event) {
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

// Only the construction is guarded, so false means the form could not be opened and not that
// something failed while it was in use. True says nothing about whether the user saved. The form
// is destroyed on return, which closes the statement file.
bool ShowPvpojStatementForm(QWidget* owner, const std::string& period_dir, const PvpojRates& rates) {
  std::unique_ptr<TF_25PrehledVysePojistneho> form;
  try {
    form = std::make_unique<TF_25PrehledVysePojistneho>(owner, period_dir, rates);
  } catch (const std::runtime_error&) {
    return false;
  }
  (void)form->exec();
  return true;
}

// ---- the dialog ----

void PrintPvpojStatementWithRebates(QWidget*, const std::string& period_dir) {
  // Frees both prepared prints on each way out, including the early return below. It is declared
  // before the jobs so that it outlives them, and the pointers stay usable until the combined
  // output has been shown.
  struct Free {
    ~Free() {
      FreePvpojStatementPrint();
      FreeRebateListPrint();
    }
  } free;
  printtemplates::TExtKovraSes* statement = PreparePvpojStatementPrint(period_dir);
  if (statement == nullptr) return;
  // The employees the rebate is claimed for follow the statement in the
  // same output; an empty list is not printed.
  std::vector<printtemplates::TExtKovraSes*> jobs{statement};
  if (CurrentRebateCount() > 0)
    if (printtemplates::TExtKovraSes* list = BuildRebateListPrint(nullptr)) jobs.push_back(list);
  for (printtemplates::TExtKovraSes* job : jobs) (void)job->Execute(true);
  (void)reports::ShowReportsAsOne(jobs);
}

void EditPvpojStatementAtItsRates(QWidget* owner, const std::string& period_dir) {
  TPvpSPRec r;
  // Read here only for its month and year, which select the rates; the form opens the statement
  // again for itself.
  if (ReadStatementFile(CurrentStatementPath(period_dir), r) != PvpojFileError::None) {
    platform::show_message(kErrorCaption, std::string(kOpenFailedText) + CurrentStatementPath(period_dir), 'E');
    return;
  }
  try {
    (void)ShowPvpojStatementForm(owner, period_dir,
                                 PvpojRates::OfPeriod({r.U8(TPvpSPRec::kMesic), r.U16(TPvpSPRec::kRok)}));
  } catch (...) {
  }
}

TMPSV_PVPOJDIAL::TMPSV_PVPOJDIAL(QWidget* owner, std::string period_dir, PvpojSource source)
    : QDialog(owner), period_dir_(std::move(period_dir)), source_(std::move(source)) {
  setObjectName("MPSV_PVPOJDIAL");
  setWindowTitle(QString::fromUtf8(" PVPOJ (verze 2025)"));
  setWindowFlag(Qt::Tool);
  resize(311, 221);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  QAction* close = menu->addAction(QString::fromUtf8("Zavřít"));
  close->setObjectName("menuClose");
  connect(close, &QAction::triggered, this, &QDialog::reject);
  QAction* help = menu->addAction(QString::fromUtf8("Nápověda"));
  help->setObjectName("Npov");
  connect(help, &QAction::triggered, this, [this] { context_.ShowHelp(kDialogHelpContext); });
  layout->setMenuBar(menu);
  auto* group = new QGroupBox(QString::fromUtf8("     Přehled o výši  pojistného     "), this);
  auto* buttons = new QVBoxLayout(group);
  ui::AddButtonColumn<TMPSV_PVPOJDIAL>(
      this, group, buttons,
      {{"BtTisk", "    Tisk                ", &TMPSV_PVPOJDIAL::BtTiskClick},
       {"BtExport", "Export do XML", &TMPSV_PVPOJDIAL::BtExportClick},
       {"BtEditace", "Editace údajů PVPOJ", &TMPSV_PVPOJDIAL::BtEditaceClick},
       {"BtObnovaData", "Znovunačíst vypočtená (původní) data", &TMPSV_PVPOJDIAL::BtObnovaDataClick}});
  // Found by object name, so this name has to stay equal to the one in the button table above.
  findChild<QPushButton*>("BtExport")->setToolTip("Export pvpoj");
  layout->addWidget(group);
}

void TMPSV_PVPOJDIAL::BtTiskClick() {
  // Looked up at the click and not in the constructor, so the dialog uses the callbacks set at
  // that moment.
  const auto* openers = context_.FindLayerOpeners<TPvpojFormOpeners>();
  if (openers != nullptr && openers->print_statement) openers->print_statement(this, period_dir_);
  else PrintPvpojStatementWithRebates(this, period_dir_);
}

// Exports nothing: the button only shows the notice.
void TMPSV_PVPOJDIAL::BtExportClick() { platform::show_message(platform::kInfoCaption, kExportWarning, 'W'); }

void TMPSV_PVPOJDIAL::BtEditaceClick() {
  const auto* openers = context_.FindLayerOpeners<TPvpojFormOpeners>();
  if (openers != nullptr && openers->edit_statement) openers->edit_statement(this, period_dir_);
  else EditPvpojStatementAtItsRates(this, period_dir_);
}

void TMPSV_PVPOJDIAL::BtObnovaDataClick() {
  // Both files are to go, since an edited statement left in the folder makes PreparePvpojDialog
  // read it in place of computing a new one.
  const std::string edited = EditedStatementPath(period_dir_);
  const std::string computed = NewStatementPath(period_dir_);
  if (!RemoveStatementFile(edited))
    platform::show_message(platform::kInfoCaption,
                           "Soubor :" + edited + "(editovaný) nelze odstranit , obnova se neprovede.", 'W');
  // A computed file that stays (held by another user) is not replaced.
  const bool removed = RemoveStatementFile(computed);
  if (!removed)
    platform::show_message(platform::kInfoCaption, "Soubor :" + computed + " nelze odstranit, obnova se neprovede.",
                           'W');
  TPvpSPRec r;
  // When the old computed file stayed, the second operand is not evaluated, so nothing is created
  // over it; this message then follows the previous one.
  if (!removed || !CreatePvpojStatement(period_dir_, source_, r))
    platform::show_message(platform::kInfoCaption,
                           "Soubor :" + computed + " nelze vytvořit, kontaktujte firmu Kovra, s.r.o.", 'W');
}

void TMPSV_PVPOJDIAL::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

bool PreparePvpojDialog(const std::string& period_dir, const PvpojSource& source) {
  TPvpSPRec r;
  std::error_code ec;
  // With the error code argument exists does not throw. A failed test counts as no edited
  // statement and leads on to the computation.
  if (std::filesystem::exists(EditedStatementPath(period_dir), ec)) return ReadPvpojStatement(period_dir, r);
  const std::string computed = NewStatementPath(period_dir);
  if (!RemoveStatementFile(computed)) {
    platform::show_message(platform::kInfoCaption,
                           "Soubor :" + computed + " nelze smazat, kontaktujte firmu Kovra, s.r.o.", 'W');
    return false;
  }
  return CreatePvpojStatement(period_dir, source, r);
}

void OpenPvpojDialog(QWidget* owner, const std::string& period_dir, const PvpojSource& source) {
  if (!PreparePvpojDialog(period_dir, source)) return;
  TMPSV_PVPOJDIAL dialog(owner, period_dir, source);
  (void)dialog.exec();
}

void RegisterPvpojDialogForm() {
  // The window, the period folder and the data source are fetched on each opening and not at
  // registration, so a later change of the processing period is followed.
  tableview::RegisterTableFormOpener(kPvpojDialogForm, [](const tableview::TTableFormCall&) {
    OpenPvpojDialog(QApplication::activeWindow(), base::StartParams().GetPeriodDataDir(0), CompanyPvpojSource());
    return ClosePvpojDialog();
  });
  // Form 205 makes the rebate list anew (asking before edits are lost) and
  // then shows it as form 204.
  tableview::RegisterTableFormPreparation(kRebateListRebuildForm,
                                          [](std::uint8_t) { return CreatePremiumRebateList(false); });
}

}  // namespace pel::filings::pvpoj
