/*
 * Builds and runs the dialog through which a new employment enters the master list: typed by hand,
 * tied to an existing employment, taken back from the archive or imported from a file.
 * AddNewEmployeeFromList gathers the period's parameters, code lists, locks and import rules and
 * passes them as callbacks to AddNewEmployee; its run_form callback loads the archive and calls
 * RunNewEmployeeForm. In the dialog, kind_ holds the current choice: Choose sets it and fills the
 * candidate combo, ChosenCandidate reads the combo back, and done confirms, checks and builds the
 * record before the dialog may close. Candidates are raw pointers into the master and archive
 * lists, so those lists must outlive the form.
 */
#include "editors/master/form/F_NovZam.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <exception>
#include <memory>
#include <optional>

#include "core/app/birth_numbers.h"
#include "core/app/input_validators.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/screen/screen_helpers.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/master/engine/RegistryGuid.h"
#include "editors/master/newemployee/BirthNumberCheck.h"
#include "mainwindow/forms/EmployeeSelection.h"
#include "payrolldata/masterrules/rule_settings.h"
#include "mainwindow/engine/TableDispatch.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "core/app/current_user.h"
#include "base/files/S_Soubor.h"
#include "base/sessions/TGlobal.h"
#include "base/sessions/session_locks.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/installation_switches.h"
#include "params/users/user_rights.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/functions/PayrollFunctions.h"
#include "payrolldata/masterfile/MasterFileServices.h"

namespace pel::editors::master {

namespace kmen = pel::master::kmen;
using pel::master::Type_Kmen_obj;

namespace {

// Period states as GetState reports them and SetPeriod takes them. kStateIpe also decides
// personnel_clerk_in_ipe when the arguments for AddNewEmployee are put together.
constexpr std::uint8_t kStateIn = 1;
constexpr std::uint8_t kStateOut = 2;
constexpr std::uint8_t kStateIpe = 3;

// The other periods whose master files hand out the same employee IDs: for
// a personnel clerk in IPE the payroll IN and (when it exists) OUT data of
// the month before, for a payroll clerk in IN the personnel IPE data of the
// month after when it exists. False after the message when such a period's
// parameters cannot be read.
bool OtherPeriodMasters(const base::TParamSpust_obj& start, bool personnel_clerk,
                        std::vector<TOtherPeriodMaster>& out) {
  // The required flag decides what a missing parameter file means: an optional period is skipped,
  // while a required one goes on to the read and fails there with the message.
  struct Wanted {
    int month;
    std::uint8_t state;
    const char* name;
    bool required;
  };
  const int m = start.GetMonth();
  std::vector<Wanted> wanted;
  // Month 1 has no earlier month to look at, so it yields nothing. In IPE for month 5 a personnel
  // clerk gets IN-4, which must be readable, and OUT-4, which counts only if its parameter file
  // exists.
  if (personnel_clerk && start.GetState() == kStateIpe && m > 1) {
    wanted = {{m - 1, kStateIn, "IN", true}, {m - 1, kStateOut, "OUT", false}};
  } else if (!personnel_clerk && start.GetState() == kStateIn && m < 13) {
    // The upper bound lets month 12 look ahead to IPE-13, while month 13 itself has no follower.
    wanted = {{m + 1, kStateIpe, "IPE", false}};
  }
  for (const Wanted& w : wanted) {
    // A copy keeps the company, the user and the run mode of this start.
    base::TParamSpust_obj other = start;
    other.SetPeriod(static_cast<std::uint8_t>(w.month), w.state);
    const std::string param_file = other.GetParamFilePath();
    // Only absence is forgiven for an optional period. If its file exists but cannot be read, the
    // function still fails, because the employee IDs handed out there would stay unknown.
    if (!w.required && !std::filesystem::exists(param_file)) continue;
    bool read = false;
    try {
      // A null result and an exception both count as unreadable, so the two ways of failing end in
      // the same message.
      read = params::TParam::Create(param_file) != nullptr;
    } catch (const std::exception&) {
      read = false;
    }
    if (!read) {
      (void)core::InformOk("Chyba", std::string("Pro ") + (personnel_clerk ? "personální" : "mzdovou") +
                                        " účetní nelze načíst soubor parametrů " + w.name + "-" +
                                        std::to_string(w.month));
      // Entries pushed for an earlier period stay in out on this path, so the caller has to drop
      // the whole run and not use the partial list.
      return false;
    }
    out.push_back({other.GetPeriodDataDir(0) + "MZ_KMEN.DTA", w.name});
  }
  return true;
}

// The two converters between the UTF-8 strings of the data layer and Qt's text. q builds a
// std::string from its argument, so a null char pointer must not reach it; s is the way back.
QString q(const std::string& s) { return QString::fromUtf8(s.c_str()); }
std::string s(const QString& text) { return text.toUtf8().toStdString(); }

// The leading code of a code-list entry "code...text".
std::int32_t LeadingNumber(const std::string& text) {
  // Digits are read from the start up to the first other character: "120...Office" gives 120. An
  // empty text, or one that starts with something else, gives 0, so 0 also stands for "no code".
  std::int32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    // Stops the loop before the 32-bit value can overflow: at most 99999999 is multiplied by ten
    // again, so the largest possible result is 999999999.
    if (value > 99999999) break;
  }
  return value;
}

// Works on the visible text of the combo, so entries must keep their number in front. With nothing
// selected the text is empty and the code is 0.
std::int32_t LeadingCode(const QComboBox* box) { return LeadingNumber(s(box->currentText())); }

std::string FullName(const Type_Kmen_obj& e) {
  return core::TrimSpaces(e.m().text(kmen::PRIJMENI)) + " " + core::TrimSpaces(e.m().text(kmen::KRESTNI));
}

// Case-insensitive beginning and containment, as the counts compare.
bool StartsWith(const QString& text, const QString& prefix) { return text.startsWith(prefix, Qt::CaseInsensitive); }
bool Contains(const QString& text, const QString& part) { return text.contains(part, Qt::CaseInsensitive); }

}  // namespace

// Lays out the widgets, collects the candidates from the lists, then connects the signals and
// enters the "new" choice. The order matters at the end: Choose and UpdateCounts use the widgets
// and the candidate vectors, so both must be complete before they run.
TF_ZavZam::TF_ZavZam(const TNewEmployeeFormInput& input, QWidget* parent) : QDialog(parent), input_(input) {
  setObjectName("F_ZavZam");
  setWindowTitle(q("Zavést zaměstnance"));
  auto* outer = new QVBoxLayout(this);

  auto* choices = new QGroupBox(q(" Vyberte z možností "), this);
  auto* cl = new QHBoxLayout(choices);
  // The buttons share one parent, so Qt makes them exclude each other; checking one in code is
  // enough to clear the rest.
  auto radio = [&](const char* name, const char* caption) {
    auto* r = new QRadioButton(q(caption), choices);
    r->setObjectName(name);
    cl->addWidget(r);
    return r;
  };
  rb_NovyZam = radio("rb_NovyZam", "Nový zaměstnanec");
  rb_NovySoubeh = radio("rb_NovySoubeh", "Souběžný PP");
  rb_NovyOpakovany = radio("rb_NovyOpakovany", "Opakovaný PP");
  rb_NovyZArchivu = radio("rb_NovyZArchivu", "Z archívu");
  rb_ImportZam = radio("rb_ImportZam", "Import zaměstnanců");
  rb_NovyZam->setChecked(true);
  // The import only when the company's import is set up.
  if (input_.import) import_ = std::make_unique<TNewEmployeeImport>(*input_.import);
  // import_ is null when the input carries no import context. With the button disabled the import
  // choice cannot be clicked, which is what lets done use import_ and fr_ReadDbf without a null
  // test.
  rb_ImportZam->setEnabled(import_ != nullptr);
  outer->addWidget(choices);

  auto* entry = new QGroupBox(q(" Zadejte "), this);
  auto* form = new QFormLayout(entry);
  auto edit = [&](const char* name, const char* caption, int max_length) {
    auto* e = new QLineEdit(entry);
    e->setObjectName(name);
    if (max_length > 0) e->setMaxLength(max_length);
    // A null caption means the caller places the edit itself, as the two halves of the birth
    // number do in their shared row. The test also keeps the null pointer away from q.
    if (caption) form->addRow(q(caption), e);
    return e;
  };
  se_Prijmeni = edit("se_Prijmeni", "Příjmení", 28);
  se_Krestni = edit("se_Krestni", "Jméno", 20);
  se_Krestni->setToolTip(q("Dle Příjmení a jména hledáme případný souběh, OPP, archív."));
  se_RodneCis1 = edit("se_RodneCis1", nullptr, 6);
  se_RodneCis2 = edit("se_RodneCis2", nullptr, 4);
  const QString birth_hint =
      q("1. U cizinců zadejte až v 1.1. kmenových datech. Nebo můžete zadat nyní, \n"
        "    ale buďte si jistí, že zadáváte RČ pro ČSSZ tj. evidenční číslo.\n"
        "2. U ostatních (ne cizinec) doporučujeme RČ zadat.\n"
        "3. Dle zadaného RČ hledáme případný souběh, OPP, archív.");
  se_RodneCis1->setToolTip(birth_hint);
  se_RodneCis2->setToolTip(birth_hint);
  auto* birth = new QHBoxLayout;
  birth->addWidget(se_RodneCis1);
  birth->addWidget(new QLabel("/", entry));
  birth->addWidget(se_RodneCis2);
  birth->addWidget(new QLabel(q("U cizinců zadejte až v 1.1. kmenových datech"), entry));
  form->addRow(q("Rodné číslo"), birth);
  cb_OsCisHpOppIDarc = new QComboBox(entry);
  cb_OsCisHpOppIDarc->setObjectName("cb_OsCisHpOppIDarc");
  L_OsCisHpOppIDarc = new QLabel(q("Osobní číslo HP OPP"), entry);
  L_OsCisHpOppIDarc->setObjectName("L_OsCisHpOppIDarc");
  b_OsCisHpOppIDarc = new QPushButton(q("..."), entry);
  b_OsCisHpOppIDarc->setObjectName("b_OsCisHpOppIDarc");
  auto* candidate_row = new QHBoxLayout;
  candidate_row->addWidget(cb_OsCisHpOppIDarc, 1);
  candidate_row->addWidget(b_OsCisHpOppIDarc);
  form->addRow(L_OsCisHpOppIDarc, candidate_row);
  ne_OsCis = edit("ne_OsCis", "Osobní číslo", 6);
  // The validator limits what can be typed but admits 0 and an empty field; ValidateAndBuildRecord
  // turns both down.
  ne_OsCis->setValidator(new QIntValidator(0, 999999, ne_OsCis));
  // A code list beside its picker button, which opens the code-list table.
  const auto picked_row = [&](QComboBox* list, QPushButton*& button, const char* name) {
    button = new QPushButton(q("..."), entry);
    button->setObjectName(name);
    auto* row = new QHBoxLayout;
    row->addWidget(list, 1);
    row->addWidget(button);
    return row;
  };
  cb_Utvar = new QComboBox(entry);
  cb_Utvar->setObjectName("cb_Utvar");
  // The "number...name" form is a contract with LeadingNumber: the code stored in the record is
  // read back from this text.
  for (const auto& [number, name] : input_.units) cb_Utvar->addItem(q(std::to_string(number) + "..." + name));
  form->addRow(q("Útvar"), picked_row(cb_Utvar, b_Utvar, "b_Utvar"));
  de_Nastup = edit("de_Nastup", "Vznik PP (nepovinné)", 10);
  cb_Funkce = new QComboBox(entry);
  cb_Funkce->setObjectName("cb_Funkce");
  for (const auto& [number, text] : input_.functions) cb_Funkce->addItem(q(std::to_string(number) + "..." + text));
  form->addRow(q("Funkce (nepovinné)"), picked_row(cb_Funkce, b_Funkce, "b_Funkce"));
  outer->addWidget(entry);

  gb_VyhledanoZavest = new QGroupBox(q(" Počty zaměstnanců dle kritérií "), this);
  gb_VyhledanoZavest->setObjectName("gb_VyhledanoZavest");
  auto* found = new QFormLayout(gb_VyhledanoZavest);
  // Returns the button and the label as a pair that the callers tie to two members. The button
  // starts disabled, and UpdateCounts enables it once at least one candidate matches.
  auto count_row = [&](const char* caption, const char* button, const char* button_caption, const char* label) {
    auto* b = new QPushButton(q(button_caption), gb_VyhledanoZavest);
    b->setObjectName(button);
    b->setEnabled(false);
    auto* l = new QLabel(q("X zam."), gb_VyhledanoZavest);
    l->setObjectName(label);
    auto* row = new QHBoxLayout;
    row->addWidget(b);
    row->addWidget(l);
    found->addRow(q(caption), row);
    return std::pair{b, l};
  };
  std::tie(b_SoubehUkazat, L_SoubehPocetVyskytu) =
      count_row("Hlavní pro souběh", "b_SoubehUkazat", "Ukázat, vybrat HP", "L_SoubehPocetVyskytu");
  std::tie(b_OppUkazat, L_OppPocetVyskytu) =
      count_row("Ukončený pro opakovaný", "b_OppUkazat", "Ukázat, vybrat OPP", "L_OppPocetVyskytu");
  std::tie(b_ArcUkazat, L_ArcPocetVyskytu) = count_row("Archív", "b_ArcUkazat", "Ukázat, vybrat Archív", "L_ArcPocetVyskytu");
  outer->addWidget(gb_VyhledanoZavest);

  // The import file frame in the lower panel, over the import's own
  // settings; its inputs wait for the import's choice.
  if (import_) {
    // Stays unset without an import, so Choose tests the pointer before it touches the frame.
    fr_ReadDbf = new exchange::TFr_ReadDbf(this, kImportFilePrefix, ImportListMode(import_->Variant()),
                                           import_->Settings());
    fr_ReadDbf->DisableInputs();
    outer->addWidget(fr_ReadDbf);
  }

  auto* buttons = new QHBoxLayout;
  b_Storno = new QPushButton(q("Storno"), this);
  b_Storno->setObjectName("b_Storno");
  b_OK = new QPushButton("OK", this);
  b_OK->setObjectName("b_OK");
  b_OK->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(b_Storno);
  buttons->addWidget(b_OK);
  outer->addLayout(buttons);

  // The candidates: possible main employments (active, not concurrent
  // themselves) and ended employments (states 20 to 27, not concurrent).
  if (input_.masters != nullptr) {
    for (int i = 0; i < input_.masters->Count(); ++i) {
      Type_Kmen_obj* e = input_.masters->ItemAs<Type_Kmen_obj>(i);
      if (e == nullptr) continue;
      // States 8 to 19 fall into neither group, and a concurrent employment is left out of both,
      // so it can serve neither as a main employment nor as the one being repeated.
      const std::uint8_t status = e->WorkStatus();
      const bool concurrent = e->m().u8(kmen::SOUBEH) != 0;
      if (status < 8 && !concurrent) main_candidates_.push_back(e);
      if (status >= 20 && status <= 27 && !concurrent) ended_candidates_.push_back(e);
    }
  }
  // A choice with an empty candidate list is disabled, since there would be nothing to pick in the
  // combo.
  rb_NovySoubeh->setEnabled(!main_candidates_.empty());
  rb_NovyOpakovany->setEnabled(!ended_candidates_.empty());
  // A person comes back from the archive only when it holds somebody.
  if (input_.archive != nullptr) {
    // The archive's personnel file follows its master file.
    (void)EnsurePersonnelArchiveFile(input_.archive_files.personnel);
    for (int i = 0; i < input_.archive->Count(); ++i)
      if (Type_Kmen_obj* e = input_.archive->RecordAt(i)) archive_candidates_.push_back(e);
  }
  rb_NovyZArchivu->setEnabled(!archive_candidates_.empty());

  // clicked is emitted for the user's click and not for setChecked, so Choose can check the
  // matching radio button without calling itself again.
  connect(rb_NovyZam, &QRadioButton::clicked, this, [this] { Choose(kEntryNew); });
  connect(rb_NovySoubeh, &QRadioButton::clicked, this, [this] { Choose(kEntryConcurrent); });
  connect(rb_NovyOpakovany, &QRadioButton::clicked, this, [this] { Choose(kEntryRepeated); });
  connect(rb_NovyZArchivu, &QRadioButton::clicked, this, [this] { Choose(kEntryFromArchive); });
  connect(rb_ImportZam, &QRadioButton::clicked, this, [this] { Choose(kEntryImport); });
  // activated reports the user's choice only. Code that calls setCurrentIndex on this combo
  // therefore has to call CandidateChosen itself to fill the name and birth number.
  connect(cb_OsCisHpOppIDarc, &QComboBox::activated, this, [this] { CandidateChosen(); });
  connect(b_SoubehUkazat, &QPushButton::clicked, this, [this] { ShowAndChoose(kEntryConcurrent); });
  connect(b_OppUkazat, &QPushButton::clicked, this, [this] { ShowAndChoose(kEntryRepeated); });
  connect(b_ArcUkazat, &QPushButton::clicked, this, [this] { ShowAndChoose(kEntryFromArchive); });
  connect(b_OsCisHpOppIDarc, &QPushButton::clicked, this, [this] { PickCandidate(); });
  connect(b_Utvar, &QPushButton::clicked, this, [this] { PickIntoCombo(cb_Utvar, kUnitCodeList); });
  connect(b_Funkce, &QPushButton::clicked, this, [this] { PickIntoCombo(cb_Funkce, kFunctionCodeList); });
  // textEdited fires for typing and not for setText. Filling the edits from a candidate or
  // restoring typed text therefore starts no recount, and the counts go on describing what the
  // user typed.
  for (QLineEdit* e : {se_Prijmeni, se_Krestni, se_RodneCis1, se_RodneCis2})
    connect(e, &QLineEdit::textEdited, this, [this] { UpdateCounts(); });
  connect(b_Storno, &QPushButton::clicked, this, [this] {
    kind_ = kEntryNone;
    close_is_cancel_ = true;
    reject();
  });
  // accept leads into done, where the checks are made, so pressing OK does not necessarily close
  // the form.
  connect(b_OK, &QPushButton::clicked, this, [this] {
    close_is_cancel_ = false;
    accept();
  });
  Choose(kEntryNew);
  UpdateCounts();
}

// Switches the form to one kind of entry. It saves what was typed, sets kind_, adapts the import
// frame, and then either prepares for import, restores the typed person or lists the candidates of
// the chosen kind.
void TF_ZavZam::Choose(std::uint8_t kind) {
  // Typed names and birth numbers survive a switch of the choice.
  if (kind_ == kEntryNew) {
    int i = 0;
    for (QLineEdit* e : {se_Prijmeni, se_Krestni, se_RodneCis1, se_RodneCis2}) typed_[i++] = s(e->text());
  }
  // Must follow the saving above, which asks for the old kind, and come before CandidateChosen
  // below, which looks up the candidate by the new one.
  kind_ = kind;
  const bool importing = kind == kEntryImport;
  if (fr_ReadDbf != nullptr) {
    if (importing) {
      fr_ReadDbf->EnableInputs();
      fr_ReadDbf->FillFileList();
    } else {
      fr_ReadDbf->DisableInputs();
    }
  }
  if (importing) {
    for (QLineEdit* e : {se_Prijmeni, se_Krestni, se_RodneCis1, se_RodneCis2}) e->setEnabled(false);
    cb_OsCisHpOppIDarc->clear();
    cb_OsCisHpOppIDarc->setEnabled(false);
    b_OsCisHpOppIDarc->setEnabled(false);
    L_OsCisHpOppIDarc->setText(q("Osobní číslo HP OPP, ID archív"));
    gb_VyhledanoZavest->setVisible(false);
    rb_ImportZam->setChecked(true);
    // The import takes its people from the file, so the person's edits and the candidate combo
    // stay disabled and nothing is preselected.
    return;
  }
  const bool person_typed = kind == kEntryNew;
  for (QLineEdit* e : {se_Prijmeni, se_Krestni, se_RodneCis1, se_RodneCis2}) {
    e->setEnabled(person_typed);
    if (person_typed) e->clear();
  }
  gb_VyhledanoZavest->setVisible(person_typed);
  cb_OsCisHpOppIDarc->clear();
  cb_OsCisHpOppIDarc->setEnabled(!person_typed);
  b_OsCisHpOppIDarc->setEnabled(!person_typed);
  if (person_typed) {
    L_OsCisHpOppIDarc->setText(q("Osobní číslo HP OPP"));
    int i = 0;
    // The order of the four edits has to be the same as in the loop that filled typed_, since the
    // values are matched by position alone.
    for (QLineEdit* e : {se_Prijmeni, se_Krestni, se_RodneCis1, se_RodneCis2}) e->setText(q(typed_[i++]));
    rb_NovyZam->setChecked(true);
    return;
  }
  const bool concurrent = kind == kEntryConcurrent;
  const bool archive = kind == kEntryFromArchive;
  L_OsCisHpOppIDarc->setText(q(archive      ? "Původní ID zaměstnance v archívu (NE Osobní číslo)"
                               : concurrent ? "Osobní číslo hlavního pracovního poměru"
                                            : "Osobní číslo opakovaného pracovního poměru"));
  (archive ? rb_NovyZArchivu : concurrent ? rb_NovySoubeh : rb_NovyOpakovany)->setChecked(true);
  // A reference to one of the member vectors, which do not change after the constructor. Every
  // candidate adds one combo entry in the same order, so an index in the combo is also an index in
  // the vector; ShowAndChoose depends on this.
  const auto& candidates = CandidatesOf(kind);
  // The archive is listed by employee ID and never starts on the list's
  // current employee, who is no archived one.
  const std::int32_t preselected = archive ? archive_chosen_id_ : input_.current_id;
  int current = -1;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Type_Kmen_obj& e = *candidates[i];
    // The leading number differs by kind: the employee ID for the archive, the personal number
    // otherwise. ChosenCandidate and PickCandidate compare against the same number, so the three
    // have to change together.
    cb_OsCisHpOppIDarc->addItem(q(archive ? std::to_string(e.EmployeeId()) + "..." + FullName(e) + "[" +
                                                std::to_string(e.PersonalNumber()) + "]"
                                          : std::to_string(e.PersonalNumber()) + "..." + FullName(e)));
    if (e.EmployeeId() == preselected) current = static_cast<int>(i);
  }
  for (QLineEdit* e : {se_Prijmeni, se_Krestni, se_RodneCis1, se_RodneCis2}) e->clear();
  // The call is needed even for -1: Qt selects the first entry by itself when an empty combo is
  // filled, and that would look like a choice the user never made.
  cb_OsCisHpOppIDarc->setCurrentIndex(current);
  if (current >= 0) CandidateChosen();
}

// Looks in one of the two groups taken from the master list. If two employments carry the same
// personal number, the first in list order is returned; null means there is none.
Type_Kmen_obj* TF_ZavZam::CandidateByNumber(std::int32_t number, bool ended) const {
  for (Type_Kmen_obj* e : ended ? ended_candidates_ : main_candidates_)
    if (e->PersonalNumber() == number) return e;
  return nullptr;
}

// The last branch takes in whatever is neither archive nor concurrent, so callers should pass one
// of the three kinds that have candidates.
const std::vector<Type_Kmen_obj*>& TF_ZavZam::CandidatesOf(std::uint8_t kind) const {
  return kind == kEntryFromArchive ? archive_candidates_
         : kind == kEntryConcurrent ? main_candidates_
                                    : ended_candidates_;
}

// Finds the employment behind the combo's text by its leading number. Null comes back when no
// candidate has that number, as with an empty combo whose code is 0; callers have to test for it.
Type_Kmen_obj* TF_ZavZam::ChosenCandidate() const {
  const std::int32_t code = LeadingCode(cb_OsCisHpOppIDarc);
  if (kind_ != kEntryFromArchive) return CandidateByNumber(code, kind_ == kEntryRepeated);
  for (Type_Kmen_obj* e : archive_candidates_)
    if (e->EmployeeId() == code) return e;
  return nullptr;
}

void TF_ZavZam::CandidateChosen() {
  Type_Kmen_obj* e = ChosenCandidate();
  if (e == nullptr) return;
  // Remembered so that Choose can preselect the same person when the user leaves the archive
  // choice and returns to it.
  if (kind_ == kEntryFromArchive) archive_chosen_id_ = e->EmployeeId();
  // The edits are disabled for this kind of entry, so these values are for display.
  // ValidateAndBuildRecord takes the names from the candidate's own record.
  se_Prijmeni->setText(q(core::TrimSpaces(e->m().text(kmen::PRIJMENI))));
  se_Krestni->setText(q(core::TrimSpaces(e->m().text(kmen::KRESTNI))));
  se_RodneCis1->setText(q(core::TrimSpaces(e->m().text(kmen::RODNECIS1))));
  se_RodneCis2->setText(q(core::TrimSpaces(e->m().text(kmen::RODNECIS2))));
}

// Decides whether an employment fits what is typed. The birth number takes precedence: as soon as
// either half holds something, the names are ignored.
bool TF_ZavZam::Matches(const Type_Kmen_obj& e) const {
  const QString b1 = se_RodneCis1->text().trimmed(), b2 = se_RodneCis2->text().trimmed();
  const QString n1 = se_Prijmeni->text().trimmed(), n2 = se_Krestni->text().trimmed();
  const bool by_birth = !b1.isEmpty() || !b2.isEmpty();
  const QString first = by_birth ? b1 : n1, second = by_birth ? b2 : n2;
  const QString a = q(core::TrimSpaces(e.m().text(by_birth ? kmen::RODNECIS1 : kmen::PRIJMENI)));
  const QString b = q(core::TrimSpaces(e.m().text(by_birth ? kmen::RODNECIS2 : kmen::KRESTNI)));
  // With nothing typed nobody matches. Without this test the empty prefix would match everyone and
  // all the counts would show full lists.
  if (first.isEmpty() && second.isEmpty()) return false;
  if (second.isEmpty()) return StartsWith(a, first);
  // A second part alone is searched for in both parts joined by a slash. Typing 12 in the second
  // box finds 751205/0018, because the first part contains 12, as well as 800101/1234.
  if (first.isEmpty()) return Contains(a + "/" + b, second);
  return StartsWith(a, first) && StartsWith(b, second);
}

// Serves the three buttons beside the counts: shows the matching candidates and, once one is
// picked, switches the form to that kind with the person selected.
void TF_ZavZam::ShowAndChoose(std::uint8_t kind) {
  const bool archive = kind == kEntryFromArchive;
  pel::master::TExtObjectListKmen* among = archive ? input_.archive : input_.masters;
  if (among == nullptr) return;
  const auto& candidates = CandidatesOf(kind);
  std::vector<std::int32_t> ids;
  // The IDs must be collected before Choose runs, because Matches reads the edits and Choose
  // clears them.
  for (const Type_Kmen_obj* e : candidates)
    if (Matches(*e)) ids.push_back(e->EmployeeId());
  if (ids.empty()) return;
  std::optional<std::int32_t> chosen;
  try {
    chosen = mainwindow::PickEmployeeAmong(*among, ids, 11);
  } catch (const std::exception&) {
    // A failure in the picker is treated like closing it without a choice, so the form stays as it
    // was.
    chosen.reset();
  }
  if (!chosen) return;
  // The chosen person's employment, as if its choice had been clicked.
  if (archive) archive_chosen_id_ = *chosen;
  // Fills the combo for the new kind, which the index set below refers to. Coming from the "new"
  // choice it also saves the typed text.
  Choose(kind);
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i]->EmployeeId() == *chosen) {
      cb_OsCisHpOppIDarc->setCurrentIndex(static_cast<int>(i));
      CandidateChosen();
    }
}

// Opens the picker over all candidates of the current kind, without the filter by typed text. The
// "new" and import kinds have no candidates and return at once.
void TF_ZavZam::PickCandidate() {
  if (kind_ != kEntryConcurrent && kind_ != kEntryRepeated && kind_ != kEntryFromArchive) return;
  const bool archive = kind_ == kEntryFromArchive;
  pel::master::TExtObjectListKmen* among = archive ? input_.archive : input_.masters;
  if (among == nullptr) return;
  std::vector<std::int32_t> ids;
  for (const Type_Kmen_obj* e : CandidatesOf(kind_)) ids.push_back(e->EmployeeId());
  // The archive's list hands back the employee ID, the others the personal
  // number: what the combo's entries start with.
  std::optional<std::int32_t> chosen;
  try {
    chosen =
        mainwindow::PickEmployeeAmong(*among, ids, archive ? 18 : 10, input_.current_id > 0 ? input_.current_id : 0);
  } catch (const std::exception&) {
    chosen.reset();  // the combo keeps its selection
  }
  if (!chosen) return;
  for (int i = 0; i < cb_OsCisHpOppIDarc->count(); ++i) {
    // Compares with the leading number of each entry and not with its position, because the picker
    // hands back a number. If no entry carries it, the combo keeps its selection.
    if (LeadingNumber(s(cb_OsCisHpOppIDarc->itemText(i))) != *chosen) continue;
    cb_OsCisHpOppIDarc->setCurrentIndex(i);
    CandidateChosen();
    return;
  }
}

// Lets the user pick a code from the code-list table and selects the combo entry with that code.
// An empty result, or a code the combo does not have, leaves the selection alone.
void TF_ZavZam::PickIntoCombo(QComboBox* list, int code_list) {
  std::string chosen;
  mainwindow::PickCodeListValue(code_list, true, std::to_string(LeadingCode(list)), chosen, false);
  const std::string code = core::TrimSpaces(chosen);
  if (!code.empty())
    for (int i = 0; i < list->count(); ++i)
      if (LeadingNumber(s(list->itemText(i))) == LeadingNumber(code)) list->setCurrentIndex(i);
  // Falls back to the first entry when nothing is selected, so a filled list always ends up with a
  // selection.
  if (list->currentIndex() < 0 && list->count() > 0) list->setCurrentIndex(0);
}

// Recounts the matches in the three candidate groups after an edit and names the criterion in the
// frame's title. The positions in counts_ are main, ended and archived, and must agree with the
// order of rows below.
void TF_ZavZam::UpdateCounts() {
  const QString b1 = se_RodneCis1->text().trimmed(), b2 = se_RodneCis2->text().trimmed();
  const QString n1 = se_Prijmeni->text().trimmed(), n2 = se_Krestni->text().trimmed();
  // The birth number decides while any part of it is typed, the names
  // otherwise; a second part alone is looked for anywhere.
  const bool by_birth = !b1.isEmpty() || !b2.isEmpty();
  const QString first = by_birth ? b1 : n1, second = by_birth ? b2 : n2;
  const char* caption = " Počty zaměstnanců dle kritérií ";
  if (by_birth) caption = b2.isEmpty() ? " Počty zam. dle RČ1 " : b1.isEmpty() ? " Počty zam. dle RČ2 " : " Počty zam. dle RČ1/RČ2 ";
  else if (!n1.isEmpty() || !n2.isEmpty())
    caption = n2.isEmpty() ? " Počty zam. dle Příjmení " : n1.isEmpty() ? " Počty zam. dle Jméno "
                                                                        : " Počty zam. dle Příjmení Jméno ";
  gb_VyhledanoZavest->setTitle(q(caption));
  counts_ = {0, 0, 0};
  for (const Type_Kmen_obj* e : main_candidates_) counts_[0] += Matches(*e) ? 1 : 0;
  for (const Type_Kmen_obj* e : ended_candidates_) counts_[1] += Matches(*e) ? 1 : 0;
  for (const Type_Kmen_obj* e : archive_candidates_) counts_[2] += Matches(*e) ? 1 : 0;
  const std::pair<QPushButton*, QLabel*> rows[] = {
      {b_SoubehUkazat, L_SoubehPocetVyskytu}, {b_OppUkazat, L_OppPocetVyskytu}, {b_ArcUkazat, L_ArcPocetVyskytu}};
  for (std::size_t i = 0; i < 3; ++i) {
    rows[i].first->setEnabled(counts_[i] > 0);
    rows[i].second->setText(q(std::to_string(counts_[i]) + " zam."));
  }
}

// Checks the entry and builds hand_over_ from it. Returns 0 on success, 1 to 6 for the field that
// FocusOnCode should activate, or 99 when no single field is to blame. done calls it after the
// user has confirmed the candidate.
int TF_ZavZam::ValidateAndBuildRecord() {
  // toInt gives 0 for empty or unreadable text, so the one test for a positive number below covers
  // these cases too.
  const std::int32_t number = ne_OsCis->text().trimmed().toInt();
  const std::string surname = core::TrimRepeated(" ", s(se_Prijmeni->text()), false, true);
  const std::string first_name = core::TrimRepeated(" ", s(se_Krestni->text()), false, true);
  const std::string birth1 = core::TrimSpaces(s(se_RodneCis1->text()));
  const std::string birth2 = core::TrimSpaces(s(se_RodneCis2->text()));
  // Starts from a blank record on each try, so a value from an earlier failed attempt cannot
  // remain in the result.
  hand_over_ = pel::master::KmenImage{};
  if (number <= 0) {
    (void)core::InformOk("Chyba", "Není vyplněno osobní číslo");
    return 1;
  }
  if (input_.masters != nullptr) {
    if (Type_Kmen_obj* e = input_.masters->FindByPersonalNumber(number)) {
      (void)core::InformOk("Chyba", "Dané osobní číslo již existuje:\r" + std::to_string(number) + " " + FullName(*e));
      return 1;
    }
  }
  // An empty start date skips the checks. The typed text first passes the date check and is then
  // split into day, month and year, so "1.5.2020" is packed from 1, 5 and 2020; fewer than three
  // numbers count as a wrong date.
  std::string start_text = core::TrimSpaces(s(de_Nastup->text()));
  core::TRecHlasErr rec;
  rec.ShowAtOnce = true;
  // The start date may stay empty; a typed one must be a date.
  core::TYPDATUM start = core::EmptyDate();
  if (!start_text.empty()) {
    if (!core::ValidateDateText(start_text, true, "Vznik pracovního poměru", rec)) return 4;
    int d = 0, m = 0, y = 0;
    if (std::sscanf(start_text.c_str(), "%d.%d.%d", &d, &m, &y) != 3 || !core::TryPackDate(d, m, y, true, start))
      return 4;
  }
  // Stays null for a new person. For the other kinds it is set or the method returns, which is
  // what allows the later branch to use it without a test.
  Type_Kmen_obj* source = nullptr;
  if (kind_ == kEntryNew) {
    if (surname.empty()) {
      (void)core::InformOk("Chyba", "Není vyplněno příjmení");
      return 2;
    }
    if (first_name.empty()) {
      (void)core::InformOk("Chyba", "Není vyplněno Jméno");
      return 3;
    }
    if (!birth1.empty() && !birth2.empty()) {
      if (!core::ValidateAllowedChars(birth1, true, false, "Rodné číslo 1.část", rec)) return 5;
      if (!core::ValidateAllowedChars(birth2, true, false, "Rodné číslo 2.část", rec)) return 6;
      if (!core::CheckBirthNumberDatePart(birth1, true, "Rodné číslo 1.část", rec)) return 5;
      if (!core::CheckBirthNumberParts(birth1, birth2, true, true, "Rodné číslo 1. NEBO 2. část", rec)) return 5;
      if (input_.masters != nullptr) {
        TBirthNumberLists lists;
        lists.master = input_.masters;
        lists.archive = input_.archive;
        // The search covers the master list first. The archive is searched only when its choice is
        // available, so that the user can actually follow the hint and take the person back from
        // there.
        if (JeRodCisPouzitoPlusZobrazTytoZam(birth1, birth2, lists, true, false, false)) return 99;
        // The person may be in the archive, to be taken back from there.
        if (rb_NovyZArchivu->isEnabled() && JeRodCisPouzitoPlusZobrazTytoZam(birth1, birth2, lists, true, true, false))
          return 99;
      }
    }
  } else {
    source = ChosenCandidate();
    if (source == nullptr) return 99;
  }
  auto m = hand_over_.m();
  m.set_i32(kmen::OSCIS, number);
  // An empty function combo gives code 0, which is how a missing optional function reaches the
  // record.
  m.set_i32(kmen::UTVAR, LeadingCode(cb_Utvar));
  m.set_i32(kmen::PROFESE, LeadingCode(cb_Funkce));
  if (kind_ == kEntryNew) {
    m.set_text(kmen::PRIJMENI, surname);
    m.set_text(kmen::KRESTNI, first_name);
    m.set_text(kmen::JMENOIDX, payrolldata::JoinNameParts(surname, first_name, "", ""));
    if (!birth1.empty()) {
      m.set_text(kmen::RODNECIS1, birth1);
      m.set_text(kmen::RODNECIS2, birth2);
      std::uint8_t female = 0;
      core::TYPDATUM born{};
      core::BirthNumberToDate(birth1, female, born);
      // The date of birth and the sex are derived from the first part of the birth number, so the
      // user is not asked for them.
      m.set_date(kmen::NAROZEN, born);
      m.set_u8(kmen::POHLAVI, female);
    }
  } else {
    // Read from the source record and not from the edits, whose maximum length would cut a longer
    // text.
    const std::string s_surname = core::TrimSpaces(source->m().text(kmen::PRIJMENI));
    const std::string s_first = core::TrimSpaces(source->m().text(kmen::KRESTNI));
    m.set_text(kmen::PRIJMENI, s_surname);
    m.set_text(kmen::KRESTNI, s_first);
    m.set_text(kmen::JMENOIDX, payrolldata::JoinNameParts(s_surname, s_first, source->m().text(kmen::TITUL), ""));
    // The link to the main employment is stored only for a concurrent one. A repeated or archived
    // entry passes its origin on through source_id_ alone.
    if (kind_ == kEntryConcurrent) m.set_i32(kmen::SOUBEHOSCIS_ID, source->EmployeeId());
    source_id_ = source->EmployeeId();
  }
  if (!core::IsEmptyDate(start)) m.set_date(kmen::NASTUP, start);
  return 0;
}

// Translates the return code of ValidateAndBuildRecord into the field to correct. The numbers must
// match its return values; 99 has no field and leaves the focus where it is.
void TF_ZavZam::FocusOnCode(int code) {
  QWidget* target = nullptr;
  switch (code) {
    case 1: target = ne_OsCis; break;
    case 2: target = se_Prijmeni; break;
    case 3: target = se_Krestni; break;
    case 4: target = de_Nastup; break;
    case 5: target = se_RodneCis1; break;
    case 6: target = se_RodneCis2; break;
    default: break;
  }
  if (target != nullptr) target->setFocus();
}

// QDialog sends accept and reject through here. Returning without calling QDialog::done is what
// keeps the form open for another try, so each failed check or refused confirmation simply
// returns.
void TF_ZavZam::done(int result) {
  // Anything but "OK" is a cancel; the flag is set again for the next try.
  if (close_is_cancel_ || result != QDialog::Accepted) kind_ = kEntryNone;
  close_is_cancel_ = true;
  // Results of an earlier attempt are cleared before the new one, since the user may have changed
  // the kind or the candidate in between.
  source_id_ = 0;
  archived_.reset();
  if (kind_ == kEntryNone) {
    QDialog::done(QDialog::Rejected);
    return;
  }
  if (kind_ == kEntryImport) {
    // The frame's choice reaches the import's settings only once it has
    // passed its checks.
    if (!fr_ReadDbf->ValidateInputs()) return;
    // Has to come before RunImport, so that the import runs with the settings just confirmed in
    // the frame.
    fr_ReadDbf->StoreSettings();
    const std::string chosen = fr_ReadDbf->SelectedFile();
    if (import_->RunImport(chosen)) {
      QDialog::done(QDialog::Accepted);
      return;
    }
    // A failed file has left the folder and leaves the list; one that could
    // not be moved stays listed, to be offered again. The form stays open.
    std::error_code ec;
    // The folder and the file name are joined as they are, so the folder setting has to end with
    // its separator.
    if (!chosen.empty() && !std::filesystem::exists(import_->Settings().Folder + chosen, ec))
      fr_ReadDbf->RemoveSelectedFile();
    return;
  }
  if (kind_ == kEntryFromArchive) {
    Type_Kmen_obj* e = ChosenCandidate();
    if (e == nullptr) {
      (void)core::InformOk("Interní chyba", "Interní chyba - ID v archívu neexistuje\rKontaktujte prosím naši firmu");
      return;
    }
    if (core::InformYesNo("Potvrďte", "Osobní data zaměstnance budou převzata z archívu: " +
                                          std::to_string(e->PersonalNumber()) + " " + FullName(*e),
                          true) != 6)
      return;
    // Read before the fields are checked; if the check then fails, archived_ is reset further down
    // and the next OK reads the person again.
    archived_ = ReadArchivedPerson(*e, input_.archive_files);
  } else if (kind_ != kEntryNew) {
    Type_Kmen_obj* e = ChosenCandidate();
    const bool concurrent = kind_ == kEntryConcurrent;
    if (e == nullptr) {
      (void)core::InformOk("Interní chyba", concurrent ? "Interní chyba - osobní číslo hlavního PP neexistuje\r"
                                                         "Kontaktujte prosím naši firmu"
                                                       : "Interní chyba - osobní číslo opakovaného PP neexistuje\r"
                                                         "Kontaktujte prosím naši firmu");
      return;
    }
    const std::string who = std::to_string(e->PersonalNumber()) + " " + FullName(*e);
    const int answer =
        concurrent ? core::InformYesNo("Potvrďte hlavní PP", "K tomuto souběhu bude hlavním pracovním poměrem: " + who, true)
                   : core::InformYesNo("Potvrďte opakovaný PP",
                                       "K tomuto opakovanému PP bude předešlým pracovním poměrem: " + who, true);
    // Only the answer 6 goes on. Any other answer returns to the open form with the choice
    // unchanged.
    if (answer != 6) return;
  }
  const int code = ValidateAndBuildRecord();
  if (code != 0) {
    archived_.reset();
    FocusOnCode(code);
    return;
  }
  QDialog::done(QDialog::Accepted);
}

// Runs the dialog and turns its result into an entry. Without a unit the form is not opened at
// all, because an employee has to be assigned to one.
TNewEmployeeEntry RunNewEmployeeForm(const TNewEmployeeFormInput& input) {
  TNewEmployeeEntry out;
  if (input.units.empty()) {
    (void)core::InformOk("Info", "Nemáte zadáno žádné středisko (útvar)\rZadejte v hlavní nabídce: 2.9.1.");
    return out;
  }
  TF_ZavZam form(input);
  (void)form.exec();
  // The result of exec is not needed: done sets the kind to kEntryNone on a cancel, so the kind
  // alone tells how the form ended.
  out.kind = form.NewEntryKind();
  if (out.kind == kEntryNone) return out;
  if (out.kind == kEntryImport) {
    // The import object belongs to the form, so its rows must be handed over before the form goes
    // out of scope.
    form.Import()->HandOverTo(out);
    return out;
  }
  pel::master::KmenImage record = form.HandOver();
  // Concurrent and archived entries skip this, so their record leaves here without the company's
  // category and entitlement.
  if (out.kind == kEntryNew || out.kind == kEntryRepeated) {
    // The company's holiday category brings its annual entitlement with it.
    record.m().set_u8(kmen::KATPRODOV, input.holiday_category);
    payrolldata::SetAnnualHolidayByCategory(record.m());
  }
  record.m().set_i32(kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA, input.place_of_work_code);
  // The object made from the record gives it a companion of its own; the
  // pre-registration identifier goes there.
  auto employee = Type_Kmen_obj::CreateFromRecord(record);
  std::string guid;
  // The identifier is stored without the braces around it.
  core::RemoveBraces(NewRegistryGuid(), guid);
  employee->SetPreRegistrationGuid(guid);
  out.records.push_back(employee->Image());
  // Pushed in step with the record above, so that the two lists stay parallel; the personnel part
  // starts empty for a manual entry.
  out.personnel.emplace_back();
  out.source_id = form.SourceId();
  if (out.kind == kEntryFromArchive) out.archived = form.Archived();
  return out;
}

namespace {
// Set through SetNewEmploymentCopies and copied into the arguments of each later run. A change
// made while a run is in progress does not reach that run.
decltype(TAddNewEmployeeArgs::choose_copies) g_choose_copies;
decltype(TAddNewEmployeeArgs::copy_files) g_copy_files;
}  // namespace

void SetNewEmploymentCopies(decltype(TAddNewEmployeeArgs::choose_copies) choose,
                            decltype(TAddNewEmployeeArgs::copy_files) copy) {
  g_choose_copies = std::move(choose);
  g_copy_files = std::move(copy);
}

// Prepares what the import needs to know about the company: variant, settings and lookups. Two of
// the lookups keep a reference to masters, so that list must live as long as the returned context.
TImportContext CompanyImportContext(char p124, const std::string& company_id, const TImportClientLists& clients,
                                    const std::string& company_root, const std::string& payroll_folder,
                                    pel::master::TExtObjectListKmen& masters,
                                    const std::vector<std::pair<std::int32_t, std::string>>& units) {
  int code = 0;
  const auto id = static_cast<std::int32_t>(core::ValIntBlankZero(core::TrimSpaces(company_id), code));
  TImportContext ctx;
  // A company ID that does not parse as a number is passed on as 0.
  ctx.variant = ImportVariant(p124, code == 0 ? id : 0, clients);
  ctx.settings = DefaultImportSettings(ctx.variant, company_root, payroll_folder);
  // Answers with the employee's name so that the import can say who holds the number; an empty
  // optional means the number is free.
  ctx.employee_with_number = [&masters](std::int32_t number) -> std::optional<std::string> {
    Type_Kmen_obj* e = masters.FindByPersonalNumber(number);
    if (e == nullptr) return std::nullopt;
    return core::TrimSpaces(e->m().text(kmen::JMENOIDX));
  };
  ctx.employee_with_birth_number = [&masters](const std::string& part1,
                                              const std::string& part2) -> std::optional<std::string> {
    for (std::int32_t i = 0; i < masters.Count(); ++i) {
      Type_Kmen_obj* e = masters.RecordAt(i);
      if (e == nullptr) continue;
      const auto m = e->m();
      // Employments in states above 7 do not count here, so a person whose employment has ended
      // can be imported again under the same birth number. The stored parts are trimmed before
      // comparing and the given ones are not, so the caller passes them without surrounding
      // spaces.
      if (m.u8(kmen::PRACSTAV) <= 7 && core::TrimSpaces(m.text(kmen::RODNECIS1)) == part1 &&
          core::TrimSpaces(m.text(kmen::RODNECIS2)) == part2)
        return core::TrimSpaces(m.text(kmen::JMENOIDX));
    }
    return std::nullopt;
  };
  std::vector<std::int32_t> numbers;
  for (const auto& unit : units) numbers.push_back(unit.first);
  // The numbers are moved into the lambda, so this lookup does not depend on the caller's unit
  // list staying alive.
  ctx.unit_exists = [numbers = std::move(numbers)](std::int32_t unit) {
    return std::find(numbers.begin(), numbers.end(), unit) != numbers.end();
  };
  return ctx;
}

// Collects everything an adding run needs and starts it with AddNewEmployee. The callbacks refer
// to locals of this function, which works because the run finishes before the function returns;
// they must not be kept for later. False is returned when a precondition fails before the run.
bool AddNewEmployeeFromList(pel::master::TExtObjectListKmen& list, std::vector<std::int32_t>& keys) {
  base::TParamSpust_obj* start = base::StartParamsOrNull();
  params::TParam* param = params::CompanyParamsOrNull();
  // Without an open period or its company parameters there is nothing to add to, so this comes
  // before any message or check.
  if (start == nullptr || param == nullptr) return false;
  params::Type_Uziv_obj* user = params::LoggedInUser();
  bool personnel_clerk = false;
  if (!params::KontrolaAkceIco(1, param->GetCompanyId(), true)) return false;
  if (user != nullptr) {
    user->EvaluateAccess(16, true);
    if (user->AccessState() != 0) {
      (void)core::InformOk("Info", "Akci nelze provést:\r" + user->AccessMessage());
      return false;
    }
    std::string text;
    double value = 0;
    // Without a logged-in user, or without the item, the flag stays false and the run is treated
    // as that of a payroll clerk.
    personnel_clerk = user->GetItemByKey("TypUc", text, value) && value == 1;
  }
  // Reads a numeric company parameter. A missing key gives 0, so an absent switch behaves like one
  // that is turned off.
  auto number = [&](const char* key) {
    std::string text;
    double value = 0;
    return param->GetItemByKey(key, text, value) ? value : 0.0;
  };
  // The rules of the form and of its import judge by this company's switches.
  const payrolldata::ScopedRuleSettings rule_settings(payrolldata::RuleSettingsOf(*param));

  TNewEmployeeFormInput input;
  input.masters = &list;
  input.holiday_category = static_cast<std::uint8_t>(number("P084"));
  input.place_of_work_code = static_cast<std::int32_t>(number("P619"));
  payrolldata::TExtObjectListNazUt units;
  // If the units cannot be loaded the list stays empty, and RunNewEmployeeForm then shows its
  // message and returns without opening the form.
  if (units.Load(nullptr) == core::LoadResult::Loaded) {
    for (int i = 0; i < units.Count(); ++i) {
      auto* u = static_cast<payrolldata::Type_NazUt_obj*>(units.Items(i));
      input.units.emplace_back(u->GetNumber(), core::TrimRepeated(" ", u->GetName(), false, true));
    }
  }
  payrolldata::TExtObjectListExtMzdyCis functions(1);
  // Kept in a variable because it is needed again below, where it decides whether the import may
  // work with the function table itself.
  const bool functions_loaded = functions.Load(nullptr) == core::LoadResult::Loaded;
  if (functions_loaded) {
    for (int i = 0; i < functions.Count(); ++i) {
      auto* f = static_cast<payrolldata::Type_ExtCis_obj*>(functions.Items(i));
      input.functions.emplace_back(f->GetId(), core::TrimRepeated(" ", f->GetContent(), false, true));
    }
  }
  // Comes after the units are filled, because the context takes its own copy of their numbers. The
  // fields set below need input.import to exist.
  input.import = CompanyImportContext(static_cast<char>(param->GetParamP124()), param->GetCompanyId(),
                                      InstallationImportClientLists(),
                                      start->GetCompanyRootDir(), start->GetCompanyYearPayrollDir(), list,
                                      input.units);
  input.import->holiday_category = input.holiday_category;
  input.import->holiday_days_category2 = static_cast<std::int32_t>(number("P321"));
  input.import->processed_month = param->GetMonth();
  input.import->kzam_required = number("P322") != 0;
  input.import->place_of_work_code = input.place_of_work_code;
  input.import->function_exists = [functions = input.functions](std::int32_t function) {
    return std::any_of(functions.begin(), functions.end(), [function](const auto& f) { return f.first == function; });
  };
  input.import->processed_year = param->GetYear();

  payrolldata::TExtObjectListBankPrik payers;
  // Linked to payers by pointer, so payers has to be declared first; it is then also destroyed
  // last.
  payrolldata::TExtObjectListBankPrij recipients{&payers, false};
  // The import's recipients are checked against the table held since
  // before the form opened.
  input.import->recipient_code_used = [&recipients](std::int32_t code) {
    return recipients.FindByRecipientCode(code) != nullptr;
  };
  // The bank code list is read when an imported row first names a bank
  // output: entering employees by hand never needs it, and a company
  // without the list imports without the check.
  payrolldata::TExtObjectListBankyC banks;
  // Shared by reference between the callbacks below, so the list is read at most once per run,
  // whichever of them asks first. A failed read is remembered too and not repeated.
  int banks_read = 0;  // 0 not yet, 1 read, -1 not readable
  const auto read_banks = [&banks, &banks_read] {
    if (banks_read != 0) return;
    try {
      banks_read = banks.Load({}) == core::LoadResult::Loaded ? 1 : -1;
    } catch (const std::exception&) {
      banks_read = -1;
    }
  };
  input.import->bank_installed = [&banks, &banks_read, read_banks](std::uint8_t code) {
    read_banks();
    // With an unreadable list each code passes; otherwise the code has to be found in it.
    return banks_read < 0 || payrolldata::FindBankByOutputCodeQuiet(banks, code) != nullptr;
  };
  // The lists the import's rows are looked up in, read when an import first
  // runs; the levy table links its rows to the recipients held for the
  // adding. A function list that could not be read is never written: its
  // functions are judged by the entries offered.
  TCompanyImportLists import_lists(&recipients, &banks, functions_loaded ? &functions : nullptr);
  // The banks are read first, since import_lists was given a pointer to that list and not its
  // contents.
  input.import->make_lists_ready = [&import_lists, read_banks](TImportContext& ctx) {
    read_banks();
    import_lists.MakeReady(ctx);
  };

  // Declared outside the callbacks because the lock is taken in one and released in another. It
  // stays empty until begin_exclusive succeeds in opening it.
  std::unique_ptr<base::TCommonFileStream> exclusive;
  TAddNewEmployeeArgs args;
  args.masters = &list;
  args.files = TNewEmployeeFiles::OfPeriod(*start);
  pel::master::TExtObjectListKmen archive;
  archive.SourceKind = 4;
  input.archive_files = TEmployeeArchiveFiles::OfPeriod(*start);
  // Called for each opening of the form with the list's current employee. It refreshes the parts
  // of input that may have changed since the last opening and then runs the dialog.
  args.run_form = [&input, &payers, &archive, start](std::int32_t current_id) {
    input.current_id = current_id;
    // The archive as it lies when the form opens; without its file, or
    // when it cannot be read, nobody is offered from it.
    input.archive = nullptr;
    std::error_code ec;
    if (std::filesystem::exists(start->GetMasterArchiveFilePath(0), ec)) {
      try {
        if (archive.Load({}) == core::LoadResult::Loaded) input.archive = &archive;
      } catch (const std::exception&) {
        input.archive = nullptr;
      }
    }
    if (input.import) {
      // Cleared first, so that with no payer loaded the import gets no default and not the one
      // from an earlier opening.
      input.import->first_payer_code.reset();
      if (payers.Count() > 0) input.import->first_payer_code = payers.RecordAt(0)->PayerCode();
    }
    return RunNewEmployeeForm(input);
  };
  args.renewal = RenewalCompanyOf(*param);
  args.legal_weekly_hours = args.renewal->weekly_hours;
  args.multi_user = base::IsMultiUserInstallation();
  args.gdpr_log_kept = number("P326") != 0;
  args.personnel_clerk_in_ipe = personnel_clerk && start->GetState() == kStateIpe;
  // Without network locking the two callbacks are left unset, and the run goes on without taking
  // the lock.
  if (base::IsNetworkLockingOn()) {
    const auto facts = core::CurrentUserFacts();
    args.begin_exclusive = [&] {
      return base::RunExclusiveAction(base::DefaultCheckErrorReporter(), *start, facts ? facts->Login : std::string(),
                                      exclusive, 'M');
    };
    args.end_exclusive = [&] {
      // Tested because the release may be asked for when the lock was not obtained.
      if (exclusive) base::EndRunExclusiveAction(*start, exclusive);
    };
  }
  // Done before AddNewEmployee starts, so a failure here leaves no lock to release and no
  // recipient edit to end.
  if (!OtherPeriodMasters(*start, personnel_clerk, args.other_masters)) return false;
  // The recipient table is edited by this run alone: an import brings
  // recipients of its own.
  args.begin_recipients = [&] {
    try {
      // The order follows the dependency: payers first, then the recipients linked to them, and
      // editing begins only when both are loaded. A failed step or an exception gives false.
      return payers.Load({}) == core::LoadResult::Loaded && recipients.Load({}) == core::LoadResult::Loaded &&
             recipients.BeginEdit();
    } catch (const std::exception&) {
      return false;
    }
  };
  args.end_recipients = [&] { (void)recipients.EndEdit(); };
  args.recipients = &recipients;
  args.choose_copies = g_choose_copies;
  args.copy_files = g_copy_files;
  // The caller's vector is passed by address, so the keys of the rows to select reach the list
  // without going through the return value.
  args.selected_row_keys = &keys;
  return AddNewEmployee(args);
}

}  // namespace pel::editors::master
