/*
 * Shows the caller's exchange settings in a grid of boxes and lists the files an import can take.
 * Data moves one way at a time: ShowSettings turns stored codes into box positions, and Chosen
 * turns the positions back into a new record, which the checks read and StoreSettings assigns to
 * the caller's. The file list is built from the controls, not from the stored record, so it
 * follows a folder or data type that has not been saved yet. StoreSettings does no checking of its
 * own, so ValidateInputs has to run and pass before it.
 */
#include "exchange/forms/Fr_GRDbf.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <initializer_list>
#include <utility>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "payrolldata/dbf/ImportFiles.h"
#include "base/files/S_Soubor.h"

namespace pel::exchange {

namespace {

// The captions in this source are UTF-8, and so is the text exchanged with the settings and file
// functions; these three helpers are where it crosses to and from QString.
QString q(const char* text) { return QString::fromUtf8(text); }
QString q(const std::string& text) { return QString::fromUtf8(text.c_str()); }
std::string s(const QString& text) { return text.toUtf8().toStdString(); }

// Upper limit for the folder including its trailing separator: 127 typed characters plus the
// separator still pass, 128 plus the separator are refused.
constexpr int kFolderChars = 128;

// The box shows the stored code as its entry "code...text"; a code the box
// does not know shows the default.
void ShowCode(QComboBox* box, std::uint8_t code, std::uint8_t fallback) {
  // Codes count from 1 and box positions from 0. In a box of five entries code 4 selects position
  // 3, while codes 0 and 6 are out of range and select the fallback's entry.
  const int n = box->count();
  box->setCurrentIndex(code >= 1 && code <= n ? code - 1 : fallback - 1);
}

// The reverse of ShowCode: position 0 gives code 1. A box with no selection has position -1 and
// gives 0, which is no valid code.
std::uint8_t CodeOf(const QComboBox* box) { return static_cast<std::uint8_t>(box->currentIndex() + 1); }

}  // namespace

TFr_ReadDbf::TFr_ReadDbf(QWidget* owner, std::string base_name, int list_mode, payrolldata::Type_ParamDb_obj& settings)
    : QWidget(owner), base_name_(std::move(base_name)), list_mode_(list_mode), settings_(settings) {
  setObjectName("Fr_ReadDbf");
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  int row = 0;
  // The object name is set apart from the caption because the widgets are looked up by it, as the
  // frame's tests do.
  const auto label = [&](const char* name, const char* caption) {
    auto* l = new QLabel(q(caption), this);
    l->setObjectName(name);
    return l;
  };
  const auto combo = [&](const char* name, std::initializer_list<const char*> entries) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    for (const char* e : entries) c->addItem(q(e));
    return c;
  };
  // The row advances only after the second widget is placed, so a label and its input share one
  // row.
  const auto add = [&](QLabel* l, QWidget* w) {
    l->setBuddy(w);
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row++, 1);
  };
  L_TypDb = label("L_TypDb", "Typ vstupních dat: DBF nebo TXT - textový s oddělovači  (CSV)");
  // The position of an entry is its stored code less one, in this box and in those below.
  // Reordering or inserting entries would change the meaning of settings already saved; IsDbf also
  // relies on DBF being first.
  cb_TypDb = combo("cb_TypDb", {"1...DBF", "2...TXT"});
  add(L_TypDb, cb_TypDb);
  L_KodCS = label("L_KodCS", "Kódování českých znaků");
  cb_KodCS = combo("cb_KodCS", {"1...PC 852 (Latin 2)", "2...Kameničtí", "3...IBM (bez diakritiky)",
                                "4...Windows 1250", "5...ISO-8852"});
  add(L_KodCS, cb_KodCS);
  L_Adresar = label("L_Adresar", "Adresář (složka)");
  de_Adresar = new QLineEdit(this);
  de_Adresar->setObjectName("de_Adresar");
  add(L_Adresar, de_Adresar);
  L_OddelovacPolozek = label("L_OddelovacPolozek", "Oddělovač položek");
  cb_OddelPol = combo("cb_OddelPol", {"1...středník", "2...mezera", "3...čárka"});
  add(L_OddelovacPolozek, cb_OddelPol);
  L_OddelovacZaznamu = label("L_OddelovacZaznamu", "Oddělovač záznamů (vět)");
  cb_OddelVet = combo("cb_OddelVet", {"1...nový řádek (CR+LF)", "2...mezera", "3...čárka", "4...středník"});
  add(L_OddelovacZaznamu, cb_OddelVet);
  L_OddelovacDesetin = label("L_OddelovacDesetin", "Desetinná čárka nebo tečka");
  cb_OddelDes = combo("cb_OddelDes", {"1...čárka", "2...tečka"});
  add(L_OddelovacDesetin, cb_OddelDes);
  L_Soubory = label("L_Soubory", "Soubor(y) pro Import");
  Lb_Soubory = new QListWidget(this);
  Lb_Soubory->setObjectName("Lb_Soubory");
  add(L_Soubory, Lb_Soubory);

  // Records are always lines; the other two start disabled until the
  // caller enables the inputs for text input.
  cb_OddelVet->setEnabled(false);
  cb_OddelPol->setEnabled(false);
  cb_OddelDes->setEnabled(false);
  // The settings go into the controls first, because the file list reads its folder and data type
  // from there.
  ShowSettings();
  FillFileList();
  // Connected only now, so that showing the settings does not run it.
  connect(cb_TypDb, &QComboBox::currentIndexChanged, this, [this] { DataTypeChanged(); });
  // A folder typed and left is checked and listed; the check also runs
  // before the import.
  connect(de_Adresar, &QLineEdit::editingFinished, this, [this] {
    // Text set by the program leaves the edit unmodified, so a folder shown from the settings is
    // not checked when the user merely passes through the field.
    if (!de_Adresar->isModified()) return;
    // Cleared before the check, whose message can take the focus away and so end the editing a
    // second time. A refused folder is not checked again here until it is edited, but
    // ValidateInputs checks it regardless.
    de_Adresar->setModified(false);
    if (CheckFolder()) FillFileList();
  });
}

void TFr_ReadDbf::ShowSettings() {
  // The defaults depend on the list mode and step in just for codes outside a box's range; the
  // folder has no fallback and is shown as stored.
  const payrolldata::Type_ParamDb_obj defaults = payrolldata::DefaultExchangeSettings(list_mode_);
  ShowCode(cb_TypDb, settings_.FileKind, defaults.FileKind);
  ShowCode(cb_KodCS, settings_.CodePage, defaults.CodePage);
  ShowCode(cb_OddelPol, settings_.FieldSeparator, defaults.FieldSeparator);
  ShowCode(cb_OddelVet, settings_.RecordSeparator, defaults.RecordSeparator);
  ShowCode(cb_OddelDes, settings_.DecimalSeparator, defaults.DecimalSeparator);
  de_Adresar->setText(q(settings_.Folder));
}

bool TFr_ReadDbf::IsDbf() const { return cb_TypDb->currentIndex() == 0; }

std::string TFr_ReadDbf::DataTypeExtension() const { return payrolldata::DataTypeExtension(CodeOf(cb_TypDb)); }

// Spaces around the typed text are dropped before the separator is added, so "DBF" and "DBF/" name
// the same folder.
std::string TFr_ReadDbf::TypedFolder() const { return core::FolderPath(core::TrimSpaces(s(de_Adresar->text()))); }

// Built from the controls into a new record, so the checks can judge a choice while the caller's
// settings stay as they were.
payrolldata::Type_ParamDb_obj TFr_ReadDbf::Chosen() const {
  payrolldata::Type_ParamDb_obj chosen;
  chosen.FileKind = CodeOf(cb_TypDb);
  chosen.CodePage = CodeOf(cb_KodCS);
  chosen.Folder = TypedFolder();
  chosen.FieldSeparator = CodeOf(cb_OddelPol);
  chosen.RecordSeparator = CodeOf(cb_OddelVet);
  chosen.DecimalSeparator = CodeOf(cb_OddelDes);
  return chosen;
}

void TFr_ReadDbf::DisableInputs() {
  // The element type is spelled out because labels, boxes and the edit have different pointer
  // types, from which no common one would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{L_TypDb, L_KodCS, L_Adresar, L_OddelovacPolozek,
                                                    L_OddelovacZaznamu, L_OddelovacDesetin, L_Soubory, cb_TypDb,
                                                    cb_KodCS, de_Adresar, cb_OddelPol, cb_OddelVet, cb_OddelDes})
    w->setEnabled(false);
}

void TFr_ReadDbf::EnableInputs() {
  L_Soubory->setEnabled(true);
  Lb_Soubory->setEnabled(true);
  // The other inputs are left as they are, not disabled. For this mode the caller therefore runs
  // DisableInputs first; the constructor disables just the three separator boxes.
  if (list_mode_ == payrolldata::kListStamped) return;
  for (QWidget* w : std::initializer_list<QWidget*>{L_TypDb, L_KodCS, L_Adresar, L_OddelovacPolozek,
                                                    L_OddelovacZaznamu, L_OddelovacDesetin, cb_TypDb, cb_KodCS,
                                                    de_Adresar})
    w->setEnabled(true);
  cb_OddelPol->setEnabled(!IsDbf());
  cb_OddelDes->setEnabled(!IsDbf());
}

void TFr_ReadDbf::DataTypeChanged() {
  // The same condition as in EnableInputs: switching to text must not open the separators in the
  // stamped mode.
  const bool separators = !IsDbf() && list_mode_ != payrolldata::kListStamped;
  cb_OddelPol->setEnabled(separators);
  cb_OddelDes->setEnabled(separators);
  FillFileList();
}

void TFr_ReadDbf::FillFileList() {
  // Emptied before the folder is looked at, so an empty folder field leaves an empty list and not
  // the files of the previous folder.
  Lb_Soubory->clear();
  const std::string folder = TypedFolder();
  if (folder.empty()) return;
  for (const std::string& name : payrolldata::ImportFileList(payrolldata::PlainFilesOfFolder(folder), base_name_,
                                                             list_mode_, DataTypeExtension()))
    Lb_Soubory->addItem(q(name));
  // Selecting the first row gives SelectedFile a name straight after filling; with no files it
  // returns an empty string.
  if (Lb_Soubory->count() > 0) Lb_Soubory->setCurrentRow(0);
}

bool TFr_ReadDbf::CheckFolder() {
  // Counted as it is stored, with its trailing separator: a longer folder
  // would be cut short in the settings record.
  const std::string typed = core::TrimSpaces(s(de_Adresar->text()));
  // An empty entry is passed on as it is, so that it is refused as a missing value and not treated
  // as a path.
  if (!base::ValidateFolderEntry(typed.empty() ? typed : TypedFolder(), "Adresář disk:\\cesta", true, kFolderChars,
                                 true, false)) {
    de_Adresar->setFocus();
    return false;
  }
  return true;
}

bool TFr_ReadDbf::CheckCodePage() {
  if (const auto refusal = payrolldata::CodePageRefusal(Chosen())) {
    (void)core::InformOk("Chyba", *refusal);
    return false;
  }
  return true;
}

// The two separators cannot be compared by code, since their boxes number the characters
// differently: the comma is 3 among the field separators and 1 among the decimal ones, and that
// pair is refused.
bool TFr_ReadDbf::CheckSeparators() {
  if (const auto refusal = payrolldata::SeparatorRefusal(Chosen())) {
    (void)core::InformOk("Chyba", *refusal);
    return false;
  }
  return true;
}

// Stops at the first refusal, so the user gets one message at a time. The folder check may also
// create a missing folder once the user agrees.
bool TFr_ReadDbf::ValidateInputs() { return CheckFolder() && CheckCodePage() && CheckSeparators(); }

void TFr_ReadDbf::StoreSettings() {
  settings_ = Chosen();
  // The edit takes over the stored spelling, separator included, and counts as unmodified, so
  // leaving it does not start another check.
  de_Adresar->setText(q(settings_.Folder));
  de_Adresar->setModified(false);
}

void TFr_ReadDbf::RemoveSelectedFile() {
  const int row = Lb_Soubory->currentRow();
  // takeItem hands the item over to the caller, so it has to be deleted here. With nothing
  // selected the row is -1 and nothing is removed.
  if (row >= 0) delete Lb_Soubory->takeItem(row);
  Lb_Soubory->setCurrentRow(Lb_Soubory->count() > 0 ? 0 : -1);
}

std::string TFr_ReadDbf::SelectedFile() const {
  const QListWidgetItem* item = Lb_Soubory->currentItem();
  return item ? s(item->text()) : std::string();
}

int TFr_ReadDbf::FileCount() const { return Lb_Soubory->count(); }

}  // namespace pel::exchange
