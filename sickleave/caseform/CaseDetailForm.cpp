/*
 * Runs the modal detail dialog of one sickness case and saves what the clerk changed in it. The
 * same template serves two record generations: controls are bound to item codes of the 2025
 * layout, and small overloads translate them for the older one. The constructor builds all
 * controls and then loads the case, first keeping a copy of each record; edits after that set the
 * per-tab and form-wide change flags. Saving checks the changed tabs, locks the records, reads
 * them back, merges the edits in and writes them in a fixed order. Leaving a tab and closing the
 * dialog consult the same flags, and work that depends on the surrounding program goes through the
 * services hooks.
 */
#include "sickleave/caseform/CaseDetailForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>
#include <memory>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "sickleave/records/BenefitKinds.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/records/DpnStream.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/screens/engine/AttachmentCreation.h"
#include "tableview/forms/F_InpCmb.h"
#include "sickleave/screens/engine/CaseDates.h"
#include "sickleave/screens/engine/DateEntry.h"

namespace pel::sickleave::caseform {

namespace {

// First entry of the employee combo. It stands for id 0, so choosing it unlinks the case from its
// employee.
constexpr const char* kNoEmployeeEntry = "0...ID není ve mzdách k dispozici";
constexpr const char* kStornoCaption = "S T O R N O V Á N O";
constexpr const char* kLeaveTabMessage = "Před opuštěním této záložky musíte údaje uložit";
constexpr const char* kRelinkCaption = "Varování - možný problém";
// Shown as the way of creation as soon as a hand-made start or end is corrected, together with
// origin 4.
constexpr const char* kCorrectedByHand = "Ruční akt. ručního";

// The dates the form checks itself, with the hints that name them in the
// messages.
struct DateHint {
  const char* edit;
  const char* hint;
};
// The hints become the tool tips of the edits when the layout is finished, and JudgeDate passes
// the tool tip on as the name of the field. Changing a hint therefore changes the wording of the
// error messages too.
constexpr DateHint kDateHints[] = {
    {"de_Vznik_DatumNeschopenOd", "Vznik: neschopen od"},
    {"de_Vznik_NaposledPracoval", "Vznik: Datum kdy zaměstnanec naposled pracoval"},
    {"de_Ukonceni_DatumNeschopenDo", "Ukončení: neschopen do"},
};

// The date an edit shows; the empty date (all zero) compares lowest.
std::int32_t ShownDay(const QLineEdit* e) {
  core::TYPDATUM d{};
  // A missing edit and unreadable text both give 0, the same as an empty date, so callers that
  // must tell a wrong date from none have to run JudgeDate first.
  if (e == nullptr || !core::ParseFlexibleDateText(e->text().trimmed().toStdString(), d)) return 0;
  return core::DateToYmdNumber(d);
}
// The read-only look: the edit keeps its tab stop and gets this colour.
const QColor kReadOnlyColour(192, 220, 193);

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }
// Employee names arrive in Windows-1250 while Q expects UTF-8. Passing a surname to Q without this
// step would break its diacritics.
std::string Utf8(const std::string& cp1250) { return core::ToUtf8(core::CodeTable::Windows1250, cp1250); }

// The older layout binds its own codes; the form speaks in those of the
// 2025 layout and asks each generation for its code (0: the older layout
// has no such item).
int OlderCode(int code) {
  // A run of consecutive codes that keeps its order in the older layout; one entry covers the run
  // through a constant distance.
  struct Range {
    int from, to, older;
  };
  static constexpr Range kRanges[] = {
      {12306, 12306, 11504}, {12339, 12339, 11505}, {12340, 12340, 11506}, {12341, 12341, 11507},
      {12342, 12342, 11508}, {12316, 12316, 11510}, {12304, 12304, 11503}, {12305, 12305, 11741},
      {12330, 12330, 11731}, {12320, 12327, 11512}, {12314, 12314, 11509}, {12315, 12315, 11547},
      {12356, 12356, 11520}, {12343, 12349, 11524}, {12374, 12375, 11764}, {12376, 12382, 11743},
      {12397, 12398, 11766}, {12360, 12361, 11531}, {12383, 12384, 11750}, {12332, 12332, 11737},
      {12333, 12333, 11738}, {12335, 12335, 11729}, {12337, 12337, 11730}, {12317, 12317, 11549},
      {12610, 12610, 11735}, {12338, 12338, 11742}, {12331, 12331, 11736}, {12452, 12452, 11772},
      {12925, 12925, 11825}, {12301, 12301, 11548}, {12403, 12403, 11555}, {12319, 12319, 11550},
      {12929, 12929, 11829}, {12608, 12609, 11732},
  };
  // The distance from the start of the run is carried over: 12322 lies in 12320 to 12327, which
  // starts at 11512, so it becomes 11512 + 2 = 11514. A new entry must not overlap an existing
  // one, because the first match wins.
  for (const Range& r : kRanges)
    if (code >= r.from && code <= r.to) return r.older + (code - r.from);
  // Codes outside the table end here, for example 12328 for the doctor's telephone. Callers test
  // for 0 before they touch the older record, so such fields read as empty and storing them does
  // nothing.
  return 0;
}

// The overloads from here to ReadRecord are the whole difference between the generations at record
// level. The record type picks one at compile time, so the form's template can use 2025 codes
// throughout.
bool ItemOf(const dpn25::Type_Dpn_obj& r, int code, std::string& text, double& value) {
  return dpn25::NoticeItemByCode(r, code, text, value);
}
// For a code without an older counterpart the result is false and text and value keep what the
// caller put in, which is why the callers set them to empty and 0 beforehand.
bool ItemOf(const dpn::Type_Dpn_obj& r, int code, std::string& text, double& value) {
  const int older = OlderCode(code);
  return older != 0 && dpn::NoticeItemByCode(r, older, text, value);
}
// An item the layout does not know and an item that is empty both come back as an empty string;
// callers can't tell them apart.
template <class Record>
std::string Item(const Record& r, int code) {
  std::string text;
  double value = 0;
  return ItemOf(r, code, text, value) ? text : std::string();
}
// Gives 0 for an unknown item as well, so a test such as "12621 equals 1" is simply false for an
// older record.
template <class Record>
double ItemValue(const Record& r, int code) {
  std::string text;
  double value = 0;
  return ItemOf(r, code, text, value) ? value : 0;
}
bool SetItem(dpn25::Type_Dpn_obj& r, int code, std::string_view text) {
  return dpn25::SetNoticeItemByCode(r, code, text);
}
// A false result means nothing was stored, either because the older layout has no such item or
// because the record refused the text.
bool SetItem(dpn::Type_Dpn_obj& r, int code, std::string_view text) {
  const int older = OlderCode(code);
  return older != 0 && dpn::SetNoticeItemByCode(r, older, text);
}
bool CaseItem(const dpn25::Type_Neschopenka_obj& c, int code, int selector, std::string& text, double& value) {
  return dpn25::CaseItemByCode(c, code, selector, text, value);
}
// Same translation as for a single notice, but the item is looked up over the whole case, with the
// selector passed through unchanged.
bool CaseItem(const dpn::Type_Neschopenka_obj& c, int code, int selector, std::string& text, double& value) {
  const int older = OlderCode(code);
  return older != 0 && dpn::CaseItemByCode(c, older, selector, text, value);
}
bool WriteRecord(dpn25::TDpnStream& stream, const dpn25::Type_Dpn_obj& r, bool unlock) {
  return dpn25::WriteNotice(stream, r, unlock);
}
// The unlock flag is handed on as given. The form passes false, because its own guard objects
// release the locks after the last write.
bool WriteRecord(dpn::TDpnStream& stream, const dpn::Type_Dpn_obj& r, bool unlock) {
  return dpn::WriteNotice(stream, r, unlock);
}
void ReadRecord(dpn25::TDpnStream& stream, dpn25::Type_Dpn_obj& r, std::int32_t n) { dpn25::ReadNotice(stream, r, n); }
void ReadRecord(dpn::TDpnStream& stream, dpn::Type_Dpn_obj& r, std::int32_t n) { dpn::ReadNotice(stream, r, n); }

// Edits and memos stay enabled, so their text can still be selected and copied, and show the lock
// by colour. Check boxes and combo boxes have no read-only state in Qt and are disabled instead. A
// null widget is accepted, so results of a search by name can be passed in directly.
void SwitchReadOnly(QWidget* w, bool read_only) {
  if (w == nullptr) return;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setReadOnly(read_only);
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    m->setReadOnly(read_only);
  } else {
    w->setEnabled(!read_only);
    return;
  }
  // The base colour is set in both directions; without the white branch an edit reopened for
  // typing would keep the read-only colour.
  QPalette p = w->palette();
  p.setColor(QPalette::Base, read_only ? kReadOnlyColour : QColor(Qt::white));
  w->setPalette(p);
}

// The entry of a code list shows its number, three dots and its text.
std::string ListText(const std::string& entry) {
  // "2...Text" gives "Text", the 3 skipping the dots themselves. An entry without dots is returned
  // whole.
  const auto dots = entry.find("...");
  return dots == std::string::npos ? entry : entry.substr(dots + 3);
}

// The fields of one group of a tab: object name, caption, item code and
// kind ('T' text, 'D' date, 'C' check box, 'K' combo box, 'M' memo).
struct FieldSpec {
  const char* name;
  const char* caption;
  // 0 creates the control without binding it to an item: it is then neither filled from a record
  // nor stored into one.
  int code;
  // 'D' builds the same line edit as 'T'. What makes a field a checked date is its object name
  // starting with "de_", so a new date field needs that prefix as well.
  char type;
};

}  // namespace

// Returns the first problem found as a ready message, or an empty string when the input may be
// saved. It shows nothing itself; SaveCase displays the text and stops.
std::string CheckAttachmentInput(const AttachmentInput& input) {
  // A field holding nothing but spaces counts as not filled in.
  auto empty = [](const std::string& s) { return core::TrimSpaces(s).empty(); };
  if (input.payment_way == 1 && (empty(input.account_number) || empty(input.bank_code)))
    return "Na záložce \"Příloha PN\" máte vybránu variantu Výplata na účet v ČR\r"
           "musíte zadat Číslo účtu a Směrový kód banky";
  // A postal order needs the town and the postcode together, but just one of the two house
  // numbers: a house number without an orientation number passes, and so does the reverse.
  if (input.payment_way == 3) {
    if (empty(input.postal_town) || empty(input.postal_postcode))
      return "Na záložce \"Příloha PN\" máte vybránu variantu Výplata poštovní poukázkou\r"
             "musíte zadat Obec a PSČ";
    if (empty(input.postal_house) && empty(input.postal_orientation))
      return "Na záložce \"Příloha PN\" máte vybránu variantu Výplata poštovní poukázkou\r"
             "Jedna z položek \"Číslo popisné, Číslo orientační\" musí být zadána";
  }
  // The length limit applies whatever the way of payment. A path of exactly 60 characters passes
  // and one of 61 is refused; the message counts files from 1, so index 0 is reported as file 1.
  for (std::size_t n = 0; n < input.file_paths.size(); ++n) {
    // Characters, not bytes: a path with diacritics is as long as it reads.
    if (core::utf8_length(core::TrimSpaces(input.file_paths[n])) > 60)
      return "Cesta na soubor přílohy " + std::to_string(n + 1) +
             " je delší než 60 znaků a bude uložena chybně.\rZadejte si soubor na kratší cestu.";
  }
  return {};
}

// ---- layout ----------------------------------------------------------------

namespace {

// Builds a group of bound fields into the layout; the controls are added
// to the bindings (and, for a switchable group, to `switched`).
QGroupBox* AddGroup(QWidget* parent, QVBoxLayout* into, const char* name, const char* caption,
                    std::initializer_list<FieldSpec> fields, std::vector<std::pair<QWidget*, int>>& bindings,
                    std::vector<QWidget*>* switched = nullptr) {
  // The group becomes the parent of its controls, so Qt deletes them with it; the bindings and the
  // switched list hold plain pointers that stay usable as long as the form lives.
  auto* group = new QGroupBox(QString::fromUtf8(caption), parent);
  group->setObjectName(name);
  auto* form = new QFormLayout(group);
  for (const FieldSpec& f : fields) {
    QWidget* w = nullptr;
    switch (f.type) {
      case 'C': w = new QCheckBox(QString::fromUtf8(f.caption), group); break;
      case 'K': w = new QComboBox(group); break;
      case 'M': w = new QPlainTextEdit(group); break;
      default: w = new QLineEdit(group); break;
    }
    w->setObjectName(f.name);
    // A check box carries its caption itself and takes the whole row. Since it has no separate
    // label, labelForField finds none for it.
    if (f.type == 'C')
      form->addRow(w);
    else
      form->addRow(QString::fromUtf8(f.caption), w);
    if (f.code) bindings.emplace_back(w, f.code);
    // Controls are appended in the order of the specification, and callers index into this list.
    // Reordering the fields of a group can therefore change which control such an index means.
    if (switched) switched->push_back(w);
  }
  into->addWidget(group);
  return group;
}

// Gives back two widgets: the scroll area as the result, for hiding the whole content, and the
// inner page through the reference. The inner page is given a QVBoxLayout here, which the callers
// rely on when they cast its layout.
QScrollArea* AddScrollBox(QWidget* page, QVBoxLayout* layout, const char* name, QWidget*& content,
                          const char* content_name) {
  auto* box = new QScrollArea(page);
  box->setObjectName(name);
  box->setWidgetResizable(true);
  content = new QWidget(box);
  content->setObjectName(content_name);
  new QVBoxLayout(content);
  box->setWidget(content);
  layout->addWidget(box);
  return box;
}

QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const char* caption) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  b->setObjectName(name);
  layout->addWidget(b);
  return b;
}

// Creates a plain edit that belongs to no binding; whoever calls this has to fill it explicitly,
// as Load does for the header and the employee panel.
QLineEdit* AddEdit(QWidget* parent, QFormLayout* form, const char* name, const char* caption) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  form->addRow(QString::fromUtf8(caption), e);
  return e;
}

// Searches all levels below the root and needs both the type and the object name to match,
// otherwise the result is null. The object names are thus part of how this code works and can't be
// changed freely.
template <class T>
T* Find(QObject* root, const char* name) {
  return root->findChild<T*>(QString::fromLatin1(name));
}

// The control type decides how an item is shown: text for edits and memos, non-zero as ticked for
// check boxes, and the number itself as the index for combo boxes. Setting the text of a line edit
// here does not emit textEdited, so filling is not mistaken for typing.
template <class Record>
void FillControl(QWidget* w, const Record& r, int code) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(Q(Item(r, code)));
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
    c->setChecked(ItemValue(r, code) != 0);
  } else if (auto* k = qobject_cast<QComboBox*>(w)) {
    // The stored number is used directly as the position, so the list must already be filled and
    // its entries must stand in the order of their codes.
    k->setCurrentIndex(static_cast<int>(ItemValue(r, code)));
  } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
    m->setPlainText(Q(Item(r, code)));
  }
}

// The counterpart of FillControl: a check box is stored as "A" or "N" and a combo box as its
// position, so entry 1 is stored as "1".
template <class Record>
void StoreControl(QWidget* w, Record& r, int code) {
  std::string text;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    text = S(e->text());
  } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
    text = c->isChecked() ? "A" : "N";
  } else if (auto* k = qobject_cast<QComboBox*>(w)) {
    text = std::to_string(k->currentIndex());
  } else {
    // Memos end here, so their text is displayed but not put back into the record by this
    // function.
    return;
  }
  (void)SetItem(r, code, text);
}

// The old entries go first, which allows refilling. The position of an entry is what gets stored,
// so "0..." has to come first and "1..." second.
void FillCombo(QComboBox* box, const std::vector<std::string>& entries) {
  box->clear();
  for (const std::string& e : entries) box->addItem(Q(e));
}

}  // namespace

// The case is kept by reference and must outlive the form, while the case list and the employee
// index may be null and are tested where they are used. The services are moved in before the body
// runs, because building the layout already calls some of them.
template <class G>
TCaseDetailForm<G>::TCaseDetailForm(QWidget* owner, Case& c, CaseList* cases, const EmployeeIndex* employees,
                                    Services services)
    : QDialog(owner), case_(c), cases_(cases), employees_(employees), services_(std::move(services)) {
  setObjectName("F_KonkrDpnInfo25");
  setWindowTitle(QString::fromUtf8("Podrobné údaje o eNeschopence"));
  setModal(true);
  resize(1033, 777);
  // The order matters: Load looks up and fills controls that BuildLayout has created, and the
  // section hooks called there expect no loaded data yet.
  BuildLayout();
  Load();
}

// The case is not owned by the form and lives on after it; without this reset its attachment
// pointer would refer to a deleted record.
template <class G>
TCaseDetailForm<G>::~TCaseDetailForm() {
  // An attachment only this form held goes with it.
  if (own_attachment_ && case_.attachment == own_attachment_.get()) case_.attachment = nullptr;
}

// Creates every fixed control of the dialog once, without reading the case. Which parts are
// visible, locked or filled is decided afterwards in Load and the Show methods. Signals are
// connected here as well, so Load has to neutralise what its own filling triggers.
template <class G>
void TCaseDetailForm<G>::BuildLayout() {
  auto* root = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  menu->setObjectName("DpnMenu");
  mUlozit_ = menu->addAction(QString::fromUtf8("Uložit"));
  mUlozit_->setObjectName("mUlozit");
  m_Zavrit_ = menu->addAction(QString::fromUtf8("Zavřít"));
  m_Zavrit_->setObjectName("m_Zavrit");
  root->setMenuBar(menu);
  connect(mUlozit_, &QAction::triggered, this, [this] { SaveCase(); });
  connect(m_Zavrit_, &QAction::triggered, this, [this] { close(); });

  // Header of the case.
  auto* nadpisy = new QWidget(this);
  nadpisy->setObjectName("P_Nadpisy");
  auto* nl = new QHBoxLayout(nadpisy);
  nl->addWidget(new QLabel("Typ", nadpisy));
  cb_TypDpn_ = new QComboBox(nadpisy);
  cb_TypDpn_->setObjectName("cb_TypDpn");
  // The position in this combo equals the benefit kind, 0 to 6, which lets Load select by the kind
  // directly. The box is disabled because it just displays the kind.
  for (int k = 0; k <= 6; ++k) cb_TypDpn_->addItem(Q(BenefitKindSelectionText(k)));
  cb_TypDpn_->setEnabled(false);
  nl->addWidget(cb_TypDpn_);
  L_Obec_Storno_ = new QLabel(QString::fromUtf8(kStornoCaption), nadpisy);
  L_Obec_Storno_->setObjectName("L_Obec_Storno");
  L_Obec_Storno_->hide();
  nl->addWidget(L_Obec_Storno_);
  root->addWidget(nadpisy);

  auto* obec = new QWidget(this);
  obec->setObjectName("P_Obec");
  auto* ol = new QFormLayout(obec);
  L_Obec_CisloRozhodnuti1_ = new QLabel(QString::fromUtf8("Číslo"), obec);
  L_Obec_CisloRozhodnuti1_->setObjectName("L_Obec_CisloRozhodnuti1");
  se_Obec_CisloRozhodnuti_ = new QLineEdit(obec);
  se_Obec_CisloRozhodnuti_->setObjectName("se_Obec_CisloRozhodnuti");
  // The number can't be typed here; ChangeDecisionNumber replaces the text after its own checks.
  // SaveCase reads the number from this edit, so the text is the pending value until then.
  se_Obec_CisloRozhodnuti_->setReadOnly(true);
  // The same limit of 18 is given to the dialog that asks for a new number, so an accepted answer
  // fits.
  se_Obec_CisloRozhodnuti_->setMaxLength(18);
  ol->addRow(L_Obec_CisloRozhodnuti1_, se_Obec_CisloRozhodnuti_);
  b_ZmenCisloRozhodnuti_ = new QPushButton(QString::fromUtf8("Změnit"), obec);
  b_ZmenCisloRozhodnuti_->setObjectName("b_ZmenCisloRozhodnuti");
  ol->addRow(b_ZmenCisloRozhodnuti_);
  se_Obec_Prijmeni_ = AddEdit(obec, ol, "se_Obec_Prijmeni", "Příjmení");
  se_Obec_Jmeno_ = AddEdit(obec, ol, "se_Obec_Jmeno", "Jméno");
  se_Obec_RodneCislo_ = AddEdit(obec, ol, "se_Obec_RodneCislo", "Rodné číslo");
  de_Obec_DatumNarozeni_ = AddEdit(obec, ol, "de_Obec_DatumNarozeni", "Datum narození");
  for (QLineEdit* e : {se_Obec_Prijmeni_, se_Obec_Jmeno_, se_Obec_RodneCislo_, de_Obec_DatumNarozeni_})
    SwitchReadOnly(e, true);
  root->addWidget(obec);
  connect(b_ZmenCisloRozhodnuti_, &QPushButton::clicked, this, [this] { ChangeDecisionNumber(); });

  auto* kmen = new QWidget(this);
  kmen->setObjectName("P_Kmen");
  auto* kl = new QFormLayout(kmen);
  cb_Kmen_IDzam_ = new QComboBox(kmen);
  cb_Kmen_IDzam_->setObjectName("cb_Kmen_IDzam");
  kl->addRow(QString::fromUtf8("ID zaměstnance"), cb_Kmen_IDzam_);
  b_Kmen_IDzam_ = new QPushButton("...", kmen);
  b_Kmen_IDzam_->setObjectName("b_Kmen_IDzam");
  kl->addRow(b_Kmen_IDzam_);
  e_Kmen_RodneCislo_ = AddEdit(kmen, kl, "e_Kmen_RodneCislo", "Rodné číslo");
  de_Kmen_DatumNarozeni_ = AddEdit(kmen, kl, "de_Kmen_DatumNarozeni", "Datum narození");
  se_Kmen_Prijmeni_ = AddEdit(kmen, kl, "se_Kmen_Prijmeni", "Příjmení");
  se_Kmen_Jmeno_ = AddEdit(kmen, kl, "se_Kmen_Jmeno", "Jméno");
  for (QLineEdit* e : {e_Kmen_RodneCislo_, de_Kmen_DatumNarozeni_, se_Kmen_Prijmeni_, se_Kmen_Jmeno_})
    SwitchReadOnly(e, true);
  // Both names are still filled by ShowEmployeeHeader although they are hidden; the combo entry
  // already shows them.
  se_Kmen_Prijmeni_->hide();
  se_Kmen_Jmeno_->hide();
  root->addWidget(kmen);
  // This signal also fires when the program itself changes the index. OnEmployeeChanged therefore
  // looks at relink_armed_, which is off while the combo is being filled.
  connect(cb_Kmen_IDzam_, &QComboBox::currentIndexChanged, this, [this](int i) { OnEmployeeChanged(i); });
  connect(b_Kmen_IDzam_, &QPushButton::clicked, this, [this] {
    if (!services_.choose_employee) return;
    std::optional<std::int32_t> id;
    try {
      id = services_.choose_employee();
    } catch (const std::exception&) {  // the picker's errors end the choice only
      id.reset();
    }
    // No choice and id 0 both leave the present link; unlinking is done with the first combo entry
    // instead.
    if (!id || *id == 0) return;
    // Selecting the entry is enough, since the index change leads to OnEmployeeChanged and the
    // relink. An id that is not in the combo has no effect.
    for (std::size_t i = 0; i < combo_ids_.size(); ++i)
      if (combo_ids_[i] == *id) cb_Kmen_IDzam_->setCurrentIndex(static_cast<int>(i));
  });

  pages_ = new QTabWidget(this);
  pages_->setObjectName("PageControl1");
  root->addWidget(pages_, 1);
  // The order of the names and captions has to match the kPage constants, which index the tabs,
  // the change flags and the read-only flags alike.
  const char* tab_names[kPageCount] = {"TabS_1Vznik", "TabS_2Trvani", "TabS_3Ukonceni",
                                       "TabS_4Zmeny", "TabS_5Aktual", "TabS_6PrilPn1"};
  const char* tab_captions[kPageCount] = {"Vznik", "Trvání", "Ukončení", "Změny", "Aktuální", "PřílohaPN"};
  for (int p = 0; p < kPageCount; ++p) {
    tabs_[static_cast<std::size_t>(p)] = new QWidget(pages_);
    tabs_[static_cast<std::size_t>(p)]->setObjectName(tab_names[p]);
    // Each tab is given a vertical layout here; the blocks below cast page->layout() to it without
    // a test.
    new QVBoxLayout(tabs_[static_cast<std::size_t>(p)]);
    pages_->addTab(tabs_[static_cast<std::size_t>(p)], QString::fromUtf8(tab_captions[p]));
  }

  // Tab Vznik.
  {
    QWidget* page = tabs_[kPageStart];
    auto* pl = static_cast<QVBoxLayout*>(page->layout());
    QWidget* content = nullptr;
    VznikScrollBox_ = AddScrollBox(page, pl, "VznikScrollBox", content, "P_Vznik");
    auto* cl = static_cast<QVBoxLayout*>(content->layout());
    std::vector<std::pair<QWidget*, int>> b;
    // Passing start_person_ puts these controls among those that ShowStartNotice switches for all
    // benefit kinds.
    AddGroup(content, cl, "gb_Vznik_Vystavil", " Vystavil ",
             {{"se_Vznik_LekNazevPZS", "Poskytovatel", 12320, 'T'}, {"se_Vznik_LekJmeno", "Lékař", 12321, 'T'},
              {"se_Vznik_LekUlice", "Ulice", 12322, 'T'}, {"se_Vznik_LekCisloPopisne", "Číslo popisné", 12323, 'T'},
              {"se_Vznik_LekCisloOrient", "Číslo orientační", 12324, 'T'}, {"se_Vznik_LekObec", "Obec", 12325, 'T'},
              {"se_Vznik_LekPSC", "PSČ", 12326, 'T'}, {"se_Vznik_LekStat", "Stát", 12327, 'T'},
              {"se_Vznik_LekTelefon", "Telefon", 12328, 'T'}, {"se_Vznik_LekEmail", "E-mail", 12329, 'T'}},
             b, &start_person_);
    AddGroup(content, cl, "gb_Vznik_Pacient", " Pacient / Pojištěnec / Dítě / Ošetřovaná osoba ",
             {{"de_Vznik_DatumNeschopenOd", "Neschopen od", 12316, 'D'}, {"se_Vznik_Jmeno", "Jméno", 12339, 'T'},
              {"se_Vznik_Prijmeni", "Příjmení", 12340, 'T'}, {"se_Vznik_RodneCislo", "Rodné číslo", 12342, 'T'},
              {"de_Vznik_DatumNarozeni", "Datum narození", 12341, 'D'},
              {"se_Vznik_IDdpn", "id (identifikace Dpn v e-odpovědi)", 12304, 'T'},
              {"de_Vznik_NotifikaceStazena", "Notifikace stažena", 12330, 'D'},
              {"se_Vznik_IDpripadu", "ID případu", 12305, 'T'}},
             b, &start_person_);
    AddGroup(content, cl, "gb_Vznik_Zamestnani", " Zaměstnání  ",
             {{"se_Vznik_DruhCinnosti", "Druh činnosti", 12314, 'T'}, {"se_Vznik_ICorg", "IČ org.", 12315, 'T'},
              {"se_Vznik_Telefon", "Telefon", 12618, 'T'}, {"se_Vznik_Email", "E-mail", 12619, 'T'}},
             b, &start_person_);
    // Collects the controls of the four sickness groups, including the outing times added by hand
    // below, so they can be tagged and switched together.
    std::vector<QWidget*> nem;
    nem_groups_[0] = AddGroup(content, cl, "gb_Vznik_NEM_Upresneni", " Upřesnění neschopnosti ",
                              {{"cb_Vznik_KodDruhuNemoci", "Druh nemoci", 12356, 'K'},
                               {"chb_Vznik_PracovniUraz", "Pracovní úraz", 12357, 'C'},
                               {"chb_Vznik_UrazJinaOsoba", "Úraz zaviněný jinou osobou", 12358, 'C'},
                               {"chb_Vznik_AlkoholOmamneLatky", "Úraz: alkohol, omamné látky", 12359, 'C'}},
                              b, &nem);
    nem_groups_[1] = AddGroup(content, cl, "gb_Vznik_NEM_AdresaMistaPobytu", " Adresa místa pobytu ",
                              {{"de_Vznik_Adr1PlatnostOd", "Platnost Od", 12374, 'D'},
                               {"de_Vznik_Adr1PlatnostDo", "Platnost Do", 12375, 'D'},
                               {"se_Vznik_Adr1Ulice", "Ulice", 12343, 'T'},
                               {"se_Vznik_Adr1CisloPopisne", "Číslo popisné", 12344, 'T'},
                               {"se_Vznik_Adr1CisloOrient", "Číslo orientační", 12345, 'T'},
                               {"se_Vznik_Adr1Obec", "Obec", 12346, 'T'}, {"se_Vznik_Adr1Dodatek", "Dodatek", 12347, 'T'},
                               {"se_Vznik_Adr1PSC", "PSČ", 12348, 'T'}, {"se_Vznik_Adr1Stat", "Stát", 12349, 'T'}},
                              b, &nem);
    nem_groups_[2] = AddGroup(content, cl, "gb_Vznik_NEM_AdresaMistaPobytu2", " Adresa místa pobytu 2 ",
                              {{"de_Vznik_Adr2PlatnostOd", "Platnost Od", 12397, 'D'},
                               {"de_Vznik_Adr2PlatnostDo", "Platnost Do", 12398, 'D'},
                               {"se_Vznik_Adr2Ulice", "Ulice", 12376, 'T'},
                               {"se_Vznik_Adr2CisloPopisne", "Číslo popisné", 12377, 'T'},
                               {"se_Vznik_Adr2CisloOrient", "Číslo orientační", 12378, 'T'},
                               {"se_Vznik_Adr2Obec", "Obec", 12379, 'T'}, {"se_Vznik_Adr2Dodatek", "Dodatek", 12380, 'T'},
                               {"se_Vznik_Adr2PSC", "PSČ", 12381, 'T'}, {"se_Vznik_Adr2Stat", "Stát", 12382, 'T'}},
                              b, &nem);
    nem_groups_[3] = AddGroup(content, cl, "gb_Vznik_NEM_Vychazky", " Vycházky 1-2 ",
                              {{"de_Vznik_Vych1Od", "Vycházky 1 Od", 12360, 'D'},
                               {"de_Vznik_Vych1Do", "Vycházky 1 Do", 12361, 'D'},
                               {"de_Vznik_Vych2Od", "Vycházky 2 Od", 12383, 'D'},
                               {"de_Vznik_Vych2Do", "Vycházky 2 Do", 12384, 'D'}},
                              b, &nem);
    // The six "Od" and "Do" times of each outing period.
    auto* times = static_cast<QFormLayout*>(nem_groups_[3]->layout());
    for (int period = 0; period < 2; ++period) {
      // Each outing period has twelve consecutive codes: 12362 to 12373 for the first and 12385 to
      // 12396 for the second.
      const int from = period == 0 ? 12362 : 12385;
      for (int t = 0; t < 6; ++t)
        for (int to = 0; to < 2; ++to) {
          const std::string name =
              "te_Vznik_Vych" + std::to_string(period + 1) + (to ? "Do" : "Od") + std::to_string(t + 1);
          auto* e = new QLineEdit(nem_groups_[3]);
          e->setObjectName(Q(name));
          times->addRow(Q(name.substr(8)), e);
          // Six "Od" codes come first and six "Do" codes follow. The third "Do" of the first
          // period has to = 1 and t = 2, giving 12362 + 6 + 2 = 12370.
          b.emplace_back(e, from + 6 * to + t);
          nem.push_back(e);
        }
    }
    cb_Vznik_KodDruhuNemoci_ = Find<QComboBox>(content, "cb_Vznik_KodDruhuNemoci");
    // The lists are filled now, before Load sets any index; on an empty combo box setCurrentIndex
    // would select nothing.
    FillCombo(cb_Vznik_KodDruhuNemoci_, IllnessKindList());
    std::vector<QWidget*> ose, ppm, opp, dlo;
    gb_ose_ = AddGroup(content, cl, "gb_Vznik_OSE", " Upřesnění ošetřovné",
                       {{"cb_Vznik_OCRtypCoronaV", "Typ OČR", 12452, 'K'},
                        {"chb_Vznik_OSE_Onemocnela", "Onemocněla", 12449, 'C'},
                        {"chb_Vznik_OSE_NarizenaKarantena", "Nařízená karanténa", 12450, 'C'},
                        {"chb_Vznik_OSE_NemuzePecovatODite", "Nemůže pečovat o dítě", 12451, 'C'},
                        {"de_Vznik_OSE_DatumOd", "Datum Od", 12722, 'D'}},
                       b, &ose);
    cb_Vznik_OCRtypCoronaV_ = Find<QComboBox>(content, "cb_Vznik_OCRtypCoronaV");
    FillCombo(cb_Vznik_OCRtypCoronaV_, NursingTypeList());
    gb_ppm_ = AddGroup(content, cl, "gb_Vznik_PPM", " Upřesnění peněžitá pomoc mat.",
                       {{"de_Vznik_PPM_DatumPorodu", "Datum porodu", 12447, 'D'},
                        {"de_Vznik_PPM_DatumOcekavanehoPorodu", "Očekávaný porod", 12448, 'D'}},
                       b, &ppm);
    gb_opp_ = AddGroup(content, cl, "gb_Vznik_OPP", " Upřesnění otcovská - dítě hosp. ",
                       {{"cb_Vznik_OPP_HospitalizaceDitete", "Otcovská", 12621, 'K'},
                        {"de_Vznik_OPP_HospitalizaceOd", "Hospital. Od", 12437, 'D'},
                        {"de_Vznik_OPP_HospitalizaceDo", "Hospital. Do", 12442, 'D'}},
                       b, &opp);
    cb_Vznik_OPP_HospitalizaceDitete_ = Find<QComboBox>(content, "cb_Vznik_OPP_HospitalizaceDitete");
    FillCombo(cb_Vznik_OPP_HospitalizaceDitete_,
              {"0...Otcovská: klasická", "1...Otcovská: hospitalizace dítěte"});
    // Element 0 is the combo box, so 1 and 2 are the "Od" and "Do" dates in the order of the
    // specification above. StoreStartTab relies on the first of the pair being "Od".
    opp_dates_ = {opp[1], opp[2]};
    // The codes 12437, 12442 and 12722 are bound in other kind groups too. That causes no clash on
    // saving: the 2025 form stores the group of the case's own kind, and the older layout has no
    // counterpart for these codes.
    gb_dlo_ = AddGroup(content, cl, "gb_Vznik_DLO", " Upřesnění dlouhodobé ošetřovné",
                       {{"de_Vznik_DLO_HospitalizaceOd", "Hospital. Od", 12437, 'D'},
                        {"de_Vznik_DLO_HospitalizaceDo", "Hospital. Do", 12442, 'D'},
                        {"chb_Vznik_DLO_InkurabilniStav", "Inkurabilní stav", 12453, 'C'},
                        {"chb_Vznik_DLO_NavazujiciRozhodnuti", "Navazující rozhodnutí", 12454, 'C'},
                        {"de_Vznik_DLO_DatumOd", "Datum Od", 12722, 'D'}},
                       b, &dlo);
    // These two controls are in no kind list and get no kind tag; StoreStartTab recognises them by
    // this group box as their parent.
    gb_PosledniDenPredDpn_ = AddGroup(content, cl, "gb_PosledniDenPredDpn", " Poslední den v zaměstnání ",
                                      {{"de_Vznik_NaposledPracoval", "Naposled pracoval", 12335, 'D'},
                                       {"ne_Vznik_NaposledOdpracovalHod", "Odpracoval hodin", 12337, 'T'}},
                                      b);
    auto* ostatni = AddGroup(content, cl, "gb_Vznik_Ostatni", " Ostatní ",
                             {{"de_Vznik_RucniZadani", "Ruční zadání", 12332, 'D'},
                              {"de_Vznik_AktualizaceUdaju", "Aktualizace údajů", 12333, 'D'}},
                             b);
    L_Vznik_ZpusobVytvoreni_ = new QLabel(ostatni);
    L_Vznik_ZpusobVytvoreni_->setObjectName("L_Vznik_ZpusobVytvoreni");
    static_cast<QFormLayout*>(ostatni->layout())->addRow(L_Vznik_ZpusobVytvoreni_);
    vznik_rucni_ = Find<QLineEdit>(ostatni, "de_Vznik_RucniZadani");
    vznik_aktualizace_ = Find<QLineEdit>(ostatni, "de_Vznik_AktualizaceUdaju");
    auto* pozn = AddGroup(content, cl, "gb_Vznik_PoznamkyCSSZ", " Poznámky ČSSZ ",
                          {{"mem_Vznik_PoznDpn", "", 12338, 'M'}}, b, &start_person_);
    mem_Vznik_PoznDpn_ = Find<QPlainTextEdit>(pozn, "mem_Vznik_PoznDpn");
    L_Vznik_Osoba_ = new QLabel("Osoba", content);
    L_Vznik_Osoba_->setObjectName("L_Vznik_Osoba");
    // Position 1 puts the label right after the doctor's group and before the person's group; both
    // were already added.
    cl->insertWidget(1, L_Vznik_Osoba_);
    de_Vznik_DatumNeschopenOd_ = Find<QLineEdit>(content, "de_Vznik_DatumNeschopenOd");
    SwitchReadOnly(de_Vznik_DatumNeschopenOd_, true);  // opened only for a hand-made start
    for (auto& [w, code] : b) start_fields_.push_back({w, code});
    // The groups of the kinds keep their controls for the read-only switch.
    for (QWidget* w : nem) w->setProperty("pel_kind", 0);
    // The numbers are the benefit kinds used in the switches of ShowStartNotice and StoreStartTab,
    // so a tag must equal the kind its group belongs to.
    for (QWidget* w : ose) w->setProperty("pel_kind", 2);
    for (QWidget* w : ppm) w->setProperty("pel_kind", 3);
    for (QWidget* w : opp) w->setProperty("pel_kind", 5);
    for (QWidget* w : dlo) w->setProperty("pel_kind", 6);
    // Typing into an editable control of the tab counts as a change of it.
    for (const Binding& f : start_fields_) {
      // textEdited and clicked report user actions alone, so filling the controls in Load leaves
      // the flag untouched.
      if (auto* e = qobject_cast<QLineEdit*>(f.control))
        connect(e, &QLineEdit::textEdited, this, [this] { SetTabChanged(kPageStart); });
      else if (auto* c = qobject_cast<QCheckBox*>(f.control))
        connect(c, &QCheckBox::clicked, this, [this] { SetTabChanged(kPageStart); });
    }
    // The illness kind and the note belong to what the attachment states.
    connect(cb_Vznik_KodDruhuNemoci_, &QComboBox::activated, this, [this] { SetTabChanged(kPageAttachment); });
    // Unlike the signals above, textChanged also fires when the program sets the text, hence the
    // read-only test. What still gets through during Load is cleared at its end.
    connect(mem_Vznik_PoznDpn_, &QPlainTextEdit::textChanged, this, [this] {
      if (!mem_Vznik_PoznDpn_->isReadOnly()) SetTabChanged(kPageAttachment);
    });
    for (QComboBox* k : {cb_Vznik_OCRtypCoronaV_, cb_Vznik_OPP_HospitalizaceDitete_})
      connect(k, &QComboBox::activated, this, [this] { SetTabChanged(kPageStart); });
  }

  // Tab Trvání.
  {
    QWidget* page = tabs_[kPageDuration];
    auto* pl = static_cast<QVBoxLayout*>(page->layout());
    // The newest duration notice has this fixed panel above the scroll box; the scroll box below
    // takes a frame for each earlier one.
    auto* last = new QWidget(page);
    last->setObjectName("P_LastTrvani");
    auto* ll = new QVBoxLayout(last);
    std::vector<std::pair<QWidget*, int>> b;
    AddGroup(last, ll, "gb_Trvani_Pacient", " Pacient ",
             {{"de_Trvani_DatumNeschopenOd", "Neschopen od", 12316, 'D'},
              {"de_Trvani_VystaveniKeDni", "Vystavení ke dni", 12317, 'D'},
              {"se_Trvani_IDdpn", "id (identifikace Dpn v e-odpovědi)", 12304, 'T'},
              {"se_Trvani_IDpripadu", "ID případu", 12305, 'T'},
              {"de_Trvani_NotifikaceStazena", "Notifikace stažena", 12330, 'D'},
              {"se_Trvani_Jmeno", "Jméno", 12339, 'T'}, {"se_Trvani_Prijmeni", "Příjmení", 12340, 'T'},
              {"se_Trvani_RodneCislo", "Rodné číslo", 12342, 'T'},
              {"de_Trvani_DatumNarozeni", "Datum narození", 12341, 'D'}},
             b);
    AddGroup(last, ll, "gb_Trvani_Rozhodl", " Rozhodl ",
             {{"se_Trvani_LekNazevPZS", "Poskytovatel", 12320, 'T'}, {"se_Trvani_LekJmeno", "Lékař", 12321, 'T'},
              {"se_Trvani_LekUlice", "Ulice", 12322, 'T'}, {"se_Trvani_LekCisloPopisne", "Číslo popisné", 12323, 'T'},
              {"se_Trvani_LekCisloOrient", "Číslo orientační", 12324, 'T'}, {"se_Trvani_LekObec", "Obec", 12325, 'T'},
              {"se_Trvani_LekPSC", "PSČ", 12326, 'T'}, {"se_Trvani_LekStat", "Stát", 12327, 'T'}},
             b);
    AddGroup(last, ll, "gb_Trvani_Zamestnani", " Zaměstnání ",
             {{"se_Trvani_DruhCinnosti", "Druh činnosti", 12314, 'T'}, {"se_Trvani_ICorg", "IČ org.", 12315, 'T'}},
             b);
    auto* pozn = AddGroup(last, ll, "gb_Trvani_PoznamkyCSSZ", " Poznámky ČSSZ ",
                          {{"mem_Trvani_PoznDpn", "", 12338, 'M'}}, b);
    mem_Trvani_PoznDpn_ = Find<QPlainTextEdit>(pozn, "mem_Trvani_PoznDpn");
    pl->addWidget(last);
    TrvaniScrollBox_ = AddScrollBox(page, pl, "TrvaniScrollBox", trvani_frames_, "P_TrvaniFrames");
    // No change signals are connected for these fields: the tab is for reading, and SaveCase
    // passes nothing but the number or the employee on to the durations.
    for (auto& [w, code] : b) duration_fields_.push_back({w, code});
  }

  // Tab Ukončení: the end notice, its actions and the employer's report.
  {
    QWidget* page = tabs_[kPageEnd];
    auto* pl = static_cast<QVBoxLayout*>(page->layout());
    QWidget* content = nullptr;
    UkonceniScrollBox_ = AddScrollBox(page, pl, "UkonceniScrollBox", content, "P_Ukonceni");
    auto* cl = static_cast<QVBoxLayout*>(content->layout());
    L_Ukonceni_Osoba_ = new QLabel("Osoba", content);
    L_Ukonceni_Osoba_->setObjectName("L_Ukonceni_Osoba");
    cl->addWidget(L_Ukonceni_Osoba_);
    std::vector<std::pair<QWidget*, int>> b;
    auto* person = AddGroup(content, cl, "gb_Ukonceni_Pacient", " Pacient ",
                            {{"se_Ukonceni_Jmeno", "Jméno", 12339, 'T'},
                             {"se_Ukonceni_Prijmeni", "Příjmení", 12340, 'T'},
                             {"se_Ukonceni_RodneCislo", "Rodné číslo", 12342, 'T'},
                             {"de_Ukonceni_DatumNarozeni", "Datum narození", 12341, 'D'},
                             {"de_Ukonceni_DatumNeschopenDo", "Neschopen do", 12319, 'D'}},
                            b);
    // The start date is built by hand instead of through AddGroup because its label has to stay
    // reachable: Load makes it bold when the date may be edited.
    L_Ukonceni_DatumNeschopenOd_ = new QLabel("Neschopen od", person);
    L_Ukonceni_DatumNeschopenOd_->setObjectName("L_Ukonceni_DatumNeschopenOd");
    de_Ukonceni_DatumNeschopenOd_ = new QLineEdit(person);
    de_Ukonceni_DatumNeschopenOd_->setObjectName("de_Ukonceni_DatumNeschopenOd");
    // The group has rows 0 to 4 with the end date in row 4, so inserting at 4 places the start
    // date directly above it.
    static_cast<QFormLayout*>(person->layout())->insertRow(4, L_Ukonceni_DatumNeschopenOd_,
                                                            de_Ukonceni_DatumNeschopenOd_);
    // Built outside AddGroup, the edit has to be bound explicitly; otherwise it would neither be
    // filled nor counted among the end fields.
    b.emplace_back(de_Ukonceni_DatumNeschopenOd_, 12316);
    de_Ukonceni_DatumNeschopenDo_ = Find<QLineEdit>(person, "de_Ukonceni_DatumNeschopenDo");
    AddGroup(content, cl, "gb_Ukonceni_Potvrdil", " Potvrdil ",
             {{"se_Ukonceni_LekNazevPZS", "Poskytovatel", 12320, 'T'}, {"se_Ukonceni_LekJmeno", "Lékař", 12321, 'T'},
              {"se_Ukonceni_LekObec", "Obec", 12325, 'T'}},
             b);
    AddGroup(content, cl, "gb_Ukonceni_Zamestnani", " Zaměstnání ",
             {{"se_Ukonceni_DruhCinnosti", "Druh činnosti", 12314, 'T'}, {"se_Ukonceni_ICorg", "IČ org.", 12315, 'T'}},
             b);
    auto* ostatni = AddGroup(content, cl, "gb_Ukonceni_Ostatni", " Ostatní ",
                             {{"de_Ukonceni_RucniZadani", "Ruční zadání", 12332, 'D'},
                              {"de_Ukonceni_AktualizaceUdaju", "Aktualizace údajů", 12333, 'D'}},
                             b);
    L_Ukonceni_ZpusobVytvoreni_ = new QLabel(ostatni);
    L_Ukonceni_ZpusobVytvoreni_->setObjectName("L_Ukonceni_ZpusobVytvoreni");
    static_cast<QFormLayout*>(ostatni->layout())->addRow(L_Ukonceni_ZpusobVytvoreni_);
    ukonceni_rucni_ = Find<QLineEdit>(ostatni, "de_Ukonceni_RucniZadani");
    ukonceni_aktualizace_ = Find<QLineEdit>(ostatni, "de_Ukonceni_AktualizaceUdaju");
    gb_Ukonceni_ose_ = new QGroupBox(QString::fromUtf8(" Upřesnění ošetřovné"), content);
    gb_Ukonceni_ose_->setObjectName("gb_Ukonceni_OSE");
    gb_Ukonceni_dlo_ = new QGroupBox(QString::fromUtf8(" Upřesnění dlouhodobé ošetřovné"), content);
    gb_Ukonceni_dlo_->setObjectName("gb_Ukonceni_DLO");
    cl->addWidget(gb_Ukonceni_ose_);
    cl->addWidget(gb_Ukonceni_dlo_);
    for (auto& [w, code] : b) end_fields_.push_back({w, code});
    // These two dates are the end fields this form stores itself; the remaining report fields
    // belong to the end section, which is stored through its hook.
    for (QLineEdit* e : {de_Ukonceni_DatumNeschopenOd_, de_Ukonceni_DatumNeschopenDo_})
      connect(e, &QLineEdit::textEdited, this, [this] { SetTabChanged(kPageEnd); });

    gb_HU_TlacitkaUkonceni_ = new QGroupBox(page);
    gb_HU_TlacitkaUkonceni_->setObjectName("gb_HU_TlacitkaUkonceni");
    auto* al = new QHBoxLayout(gb_HU_TlacitkaUkonceni_);
    b_Ukonceni_TiskFormulare_ = AddButton(gb_HU_TlacitkaUkonceni_, al, "b_Ukonceni_TiskFormulare", "Tisk formuláře");
    b_Ukonceni_ExportXML_ = AddButton(gb_HU_TlacitkaUkonceni_, al, "b_Ukonceni_ExportXML", "Export do XML");
    b_VytvorUkonceniRucne_ =
        AddButton(gb_HU_TlacitkaUkonceni_, al, "b_VytvorUkonceniRucne", "Vytvoření Ukončení ručně");
    pl->addWidget(gb_HU_TlacitkaUkonceni_);
    auto* hu = new QGroupBox(page);
    hu->setObjectName("gb_HlaseniZamestnavatele");
    auto* hl = new QVBoxLayout(hu);
    P_HU_HlaseniZamestnavatele_ = new QWidget(hu);
    P_HU_HlaseniZamestnavatele_->setObjectName("P_HU_HlaseniZamestnavatele");
    hl->addWidget(P_HU_HlaseniZamestnavatele_);
    L_HU_HvezdickaOdlisneDatumyUkonceni_ = new QLabel(" *", hu);
    L_HU_HvezdickaOdlisneDatumyUkonceni_->setObjectName("L_HU_HvezdickaOdlisneDatumyUkonceni");
    L_HU_TextOdlisneDatumyUkonceni_ = new QLabel(hu);
    L_HU_TextOdlisneDatumyUkonceni_->setObjectName("L_HU_TextOdlisneDatumyUkonceni");
    hl->addWidget(L_HU_HvezdickaOdlisneDatumyUkonceni_);
    hl->addWidget(L_HU_TextOdlisneDatumyUkonceni_);
    pl->addWidget(hu);
    end_section_ = P_HU_HlaseniZamestnavatele_;
    // The section needs its layout before the hook runs, because the hook receives an otherwise
    // empty widget to build its controls in.
    new QVBoxLayout(end_section_);
    if (services_.build_end_section) services_.build_end_section(*this, *end_section_);
    // The hook is looked at when the button is pressed, and an empty one is ignored, since calling
    // an empty std::function would throw.
    auto run = [](const std::function<void()>& f) {
      if (f) f();
    };
    connect(b_Ukonceni_TiskFormulare_, &QPushButton::clicked, this, [this, run] { run(services_.print_end); });
    connect(b_Ukonceni_ExportXML_, &QPushButton::clicked, this, [this, run] { run(services_.export_end); });
    connect(b_VytvorUkonceniRucne_, &QPushButton::clicked, this, [this] { CreateEndByHand(); });
    // A button without its action stays off.
    b_Ukonceni_TiskFormulare_->setEnabled(static_cast<bool>(services_.print_end));
    b_Ukonceni_ExportXML_->setEnabled(static_cast<bool>(services_.export_end));
  }

  // Tab Změny.
  {
    QWidget* page = tabs_[kPageChanges];
    ZmenyScrollBox_ =
        AddScrollBox(page, static_cast<QVBoxLayout*>(page->layout()), "ZmenyScrollBox", zmeny_frames_, "P_ZmenyFrames");
  }

  // Tab Aktuální.
  {
    QWidget* page = tabs_[kPageCurrent];
    auto* pl = static_cast<QVBoxLayout*>(page->layout());
    gb_Main_Aktual_ = new QGroupBox(page);
    gb_Main_Aktual_->setObjectName("gb_Main_Aktual");
    new QVBoxLayout(gb_Main_Aktual_);
    pl->addWidget(gb_Main_Aktual_);
    gb_Aktual_Akce_ = new QGroupBox(page);
    gb_Aktual_Akce_->setObjectName("gb_Aktual_Akce");
    auto* al = new QHBoxLayout(gb_Aktual_Akce_);
    auto* odhlasit = AddButton(gb_Aktual_Akce_, al, "b_OdhlasitRegistraci", "Odhlásit registraci");
    auto* znovu = AddButton(gb_Aktual_Akce_, al, "b_ZnovuRegistrovat", "Znovu zaregistrovat");
    pl->addWidget(gb_Aktual_Akce_);
    // The two buttons share one hook and differ in the argument: false withdraws the registration
    // and true registers again.
    connect(odhlasit, &QPushButton::clicked, this, [this] {
      if (services_.register_case) services_.register_case(false);
    });
    connect(znovu, &QPushButton::clicked, this, [this] {
      if (services_.register_case) services_.register_case(true);
    });
  }

  // Tab PřílohaPN.
  {
    QWidget* page = tabs_[kPageAttachment];
    auto* pl = static_cast<QVBoxLayout*>(page->layout());
    P_PrilohaPN_ = new QWidget(page);
    P_PrilohaPN_->setObjectName("P_PrilohaPN");
    new QVBoxLayout(P_PrilohaPN_);
    pl->addWidget(P_PrilohaPN_);
    attachment_section_ = P_PrilohaPN_;
    gb_PrilPN_aktivace_ = new QGroupBox(page);
    gb_PrilPN_aktivace_->setObjectName("gb_PrilPN_aktivace");
    auto* al = new QHBoxLayout(gb_PrilPN_aktivace_);
    b_VytvorPrilPN_ = AddButton(gb_PrilPN_aktivace_, al, "b_VytvorPrilPN",
                                G::kOlder ? "Vytvoření Přílohy pro nemocenskou" : "Vytvoření Přílohy");
    b_VytvorPrilPNvyberRozhObd_ = AddButton(gb_PrilPN_aktivace_, al, "b_VytvorPrilPNvyberRozhObd",
                                            "NE - Vytvoření Přílohy s výběrem Rozhodného období");
    // Stays hidden from here on; it is wired to the same method as the visible button.
    b_VytvorPrilPNvyberRozhObd_->hide();
    connect(b_VytvorPrilPN_, &QPushButton::clicked, this, [this] { CreateBenefitClaimAttachment(); });
    connect(b_VytvorPrilPNvyberRozhObd_, &QPushButton::clicked, this, [this] { CreateBenefitClaimAttachment(); });
    b_PPN_TiskFormulare_ = AddButton(gb_PrilPN_aktivace_, al, "b_PPN_TiskFormulare", "Tisk formuláře");
    b_PPN_ExportXML_ = AddButton(gb_PrilPN_aktivace_, al, "b_PPN_ExportXML", "Export do XML");
    b_PPN_TiskFormulare_->hide();
    b_PPN_ExportXML_->hide();
    pl->addWidget(gb_PrilPN_aktivace_);
    // The hook is tested first, so nobody gets a message about the decision number when there is
    // nothing to print. The check shows its own message when it refuses.
    connect(b_PPN_TiskFormulare_, &QPushButton::clicked, this, [this] {
      if (services_.print_attachment && CheckAttachmentDecisionNumber()) services_.print_attachment();
    });
    connect(b_PPN_ExportXML_, &QPushButton::clicked, this, [this] {
      if (services_.export_attachment && CheckAttachmentDecisionNumber()) services_.export_attachment();
    });
    // Runs before the search for date edits below, so the "de_" edits this hook creates get the
    // check on leaving as well.
    if (services_.build_attachment_section) services_.build_attachment_section(*this, *attachment_section_);
  }

  // Every typed date of the form is checked when it is left; the start,
  // last-worked and end dates by the form's own checks.
  de_Vznik_NaposledPracoval_ = findChild<QLineEdit*>("de_Vznik_NaposledPracoval");
  for (const DateHint& h : kDateHints)
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(h.edit))) e->setToolTip(QString::fromUtf8(h.hint));
  // Finds the edits that exist at this moment, including those of the two section hooks. Edits in
  // frames created later by Load are not connected here.
  for (QLineEdit* e : findChildren<QLineEdit*>()) {
    if (!e->objectName().startsWith("de_")) continue;
    connect(e, &QLineEdit::editingFinished, this, [this, e] {
      // editingFinished may also come from a locked edit; its value isn't the clerk's, so it is
      // not judged.
      if (e->isReadOnly()) return;
      // The fields with rules of their own are recognised first, and the general date hook takes
      // what is left. Moving it up would skip the comparisons between start, end and last working
      // day.
      if (e == de_Vznik_DatumNeschopenOd_)
        (void)CheckStartDate();
      else if (e == de_Vznik_NaposledPracoval_)
        (void)CheckLastWorkedDate();
      else if (e == de_Ukonceni_DatumNeschopenDo_)
        (void)CheckEndDate();
      else if (IsEndReportExitDate(*e))
        (void)IsValidDateUkonceni(e);
      else if (services_.check_date && !services_.check_date(*e))
        FocusIfPossible(e);
    });
  }

  // The page changes only when the page left allows it.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int now) {
    // Nothing to do when the page is the one already recorded.
    if (now == current_page_) return;
    const int left = current_page_;
    pages_->blockSignals(true);
    // The signal arrives after the switch, but KontrolaAktualPageControl judges the page that is
    // current. Going from tab 4 to tab 2, the code returns to 4, asks, and then moves on to 2 or
    // stays on 4. Signals are blocked so these moves don't call this handler again.
    pages_->setCurrentIndex(left);
    const bool allowed = KontrolaAktualPageControl();
    pages_->setCurrentIndex(allowed ? now : left);
    pages_->blockSignals(false);
    if (!allowed) return;
    // Recorded only after permission was given, so that a refused change leaves the next
    // comparison with the right page.
    current_page_ = now;
    if (now == kPageEnd) OnUkonceniShown();
  });
}

// ---- loading ---------------------------------------------------------------

template <class G>
void TCaseDetailForm<G>::OpenOnPage(int page) {
  // With signals blocked the leave check is skipped, since at opening no page is being left. The
  // work done on entering the end tab therefore has to be called explicitly below.
  pages_->blockSignals(true);
  pages_->setCurrentIndex(page);
  pages_->blockSignals(false);
  // Read back instead of copied from the argument, because the tab widget ignores an index that
  // does not exist.
  current_page_ = pages_->currentIndex();
  if (current_page_ == kPageEnd) OnUkonceniShown();
}

// Sets the flags alone. The controls follow when the Show and Apply methods run, so this has to be
// called before them.
template <class G>
void TCaseDetailForm<G>::SetAllReadOnly(bool flag) {
  read_only_form_ = flag;
  tab_read_only_.fill(flag);
}

template <class G>
void TCaseDetailForm<G>::EnableSave() {
  if (mUlozit_) mUlozit_->setEnabled(true);
}

// The names need converting from Windows-1250, whereas the birth number is passed on as it stands.
template <class G>
void TCaseDetailForm<G>::ShowEmployeeHeader(const EmployeeIdentity& e) {
  se_Kmen_Prijmeni_->setText(Q(Utf8(e.surname)));
  se_Kmen_Jmeno_->setText(Q(Utf8(e.first_name)));
  e_Kmen_RodneCislo_->setText(Q(e.birth_number));
  de_Kmen_DatumNarozeni_->setText(Q(core::DateToDotText(e.birth_date)));
}

template <class G>
void TCaseDetailForm<G>::ClearEmployeeFields() {
  for (QLineEdit* e : {se_Kmen_Prijmeni_, se_Kmen_Jmeno_, e_Kmen_RodneCislo_, de_Kmen_DatumNarozeni_}) e->clear();
}

// Avoids giving the focus to a field that is hidden, disabled or on a tab not in front. It does
// not change the page, so a refused date on another tab gets its message but no focus.
template <class G>
void TCaseDetailForm<G>::FocusIfPossible(QWidget* control) {
  if (control && isVisible() && control->isEnabled() && control->isVisible()) control->setFocus();
}

// The combo and combo_ids_ are parallel: entry i belongs to combo_ids_[i], with the "no employee"
// entry and id 0 at position 0. Both have to be cleared and extended together, or a choice would
// link the wrong employee.
template <class G>
void TCaseDetailForm<G>::FillEmployeeCombo() {
  cb_Kmen_IDzam_->clear();
  combo_ids_.clear();
  cb_Kmen_IDzam_->addItem(QString::fromUtf8(kNoEmployeeEntry));
  combo_ids_.push_back(0);
  if (employees_ == nullptr) return;
  // Without an index, just the first entry is offered.
  for (const EmployeeIdentity* e : employees_->All()) {
    cb_Kmen_IDzam_->addItem(Q(std::to_string(e->id) + "..." + Utf8(e->surname) + " " + Utf8(e->first_name)));
    combo_ids_.push_back(e->id);
  }
}

// Fills the whole form from the case in a fixed order: copies of the records, read-only flags, the
// tabs, the header, the locks, and finally the reset of the change flags. The order is needed
// because each later step uses what an earlier one has set.
template <class G>
void TCaseDetailForm<G>::Load() {
  Case& c = case_;
  // Before the form puts anything into them: what the file holds.
  for (const Record* r : {c.current, c.start, c.end, c.attachment, c.cancellation})
    if (r) RememberFiled(*r);
  for (const Record* r : c.durations) RememberFiled(*r);
  for (const Record* r : c.changes) RememberFiled(*r);
  // The reference for later: SaveCase compares the shown number with it, and ChangeDecisionNumber
  // lets the clerk return to it.
  loaded_decision_ = c.DecisionNumber();
  b_ZmenCisloRozhodnuti_->setEnabled(true);
  relink_armed_ = false;  // the combo is filled below without relinking
  modified_ = decision_changed_ = true;
  SetAllReadOnly(false);
  tab_changed_.fill(true);

  // Levels up to 4 may edit and 5 or more see everything read-only. Without the hook the form
  // stays editable.
  if (services_.edit_access && services_.edit_access() > 4) SetAllReadOnly(true);

  // The leading notice supplies the header, the caption and the employee. The current state comes
  // first, then the end, then the newest duration, then the start; a case with two durations and a
  // start but no end is led by its second duration.
  main_ = c.current              ? c.current
          : c.end                ? c.end
          : !c.durations.empty() ? c.durations.back()
                                 : c.start;
  // In the order of the tabs: start, duration and changes are locked, while end, current state and
  // attachment stay open. The test of read_only_form_ keeps this line from reopening a form that
  // was just locked.
  if (c.current && !read_only_form_) tab_read_only_ = {true, true, false, true, false, false};

  b_VytvorUkonceniRucne_->setEnabled(true);
  if (c.end) {
    b_VytvorUkonceniRucne_->setEnabled(false);
    b_Ukonceni_TiskFormulare_->setEnabled(true);
    b_Ukonceni_ExportXML_->setEnabled(true);
    // The older notices take the titles for every benefit kind.
    if ((G::kOlder || c.end->GetBenefitKind() == 0) && Item(*c.end, 12403).empty() && c.end->GetEmployee()) {
      // The titles are put into the record in memory only. The copy of the record was taken above,
      // before this change, so the next save of the end notice treats them as an edit of this
      // form.
      const std::string titles = services_.employee_titles ? services_.employee_titles(c.end->GetEmployee())
                                                           : MasterEmployeeTitles(c.end->GetEmployee());
      (void)SetItem(*c.end, 12403, Utf8(titles));
    }
  }

  // With no leading notice the rest of Load can't run. The flags are reset here too, so closing
  // the empty form does not ask about saving; a choice in the combo is ignored because main_ is
  // null.
  if (main_ == nullptr) {
    platform::show_message("Interní chyba", "Pro Neschopenku není k dispozici žádný z prvků Ukončení, Trvání, Vznik",
                           'E');
    FillEmployeeCombo();
    relink_armed_ = true;
    modified_ = decision_changed_ = false;
    tab_changed_.fill(false);
    mUlozit_->setEnabled(false);
    return;
  }

  // The caption: the case, its benefit kind and what the note says of it.
  const int kind = c.GetBenefitKind();
  // The caption grows in steps: item 12301, then the benefit kind without its number, for kind 2
  // also item 12452, and last the word found in the note.
  std::string caption = "Podrobné údaje o eNeschopence ID: " + Item(*main_, 12301);
  if (kind < 7) {
    caption += " - " + ListText(BenefitKindSelectionText(kind));
    if (kind == 2) {
      std::string text;
      double value = 0;
      (void)CaseItem(c, 12452, 0, text, value);
      caption += " - " + text;
    }
  }
  // Upper case makes the search independent of how the note was written. "KARAN" is tried first,
  // so a note mentioning both is titled as quarantine.
  const std::string note = core::utf8_upper(Item(*main_, 12338));
  if (note.find("KARAN") != std::string::npos)
    caption += " - Karanténa";
  else if (note.find("IZOL") != std::string::npos)
    caption += " - Izolace";
  setWindowTitle(Q(caption));

  // A cancelled case is read-only everywhere.
  if (main_->GetCancelled() || (c.cancellation && !c.cancellation->GetCancelled())) {
    // Reached when the leading notice is cancelled or the case has a cancellation that was not
    // itself cancelled. The label gets item 12925 of the cancellation when there is one.
    std::string label = kStornoCaption;
    if (c.cancellation) label += ": " + Item(*c.cancellation, 12925);
    L_Obec_Storno_->setText(Q(label));
    L_Obec_Storno_->show();
    // Comes after the per-tab flags were set, so it overrides the tabs left open for a case with a
    // current state.
    SetAllReadOnly(true);
  }

  FillEmployeeCombo();

  // Tab Vznik.
  if (c.start) {
    for (const Binding& f : start_fields_) FillControl(f.control, *c.start, f.code);
    // Hand-made notices show their times and kinds only where they hold them.
  } else {
    // Hiding the scroll box blanks the tab; the tab itself remains, and its caption changes below.
    VznikScrollBox_->hide();
  }
  gb_PosledniDenPredDpn_->hide();

  // Tab Trvání: the last notice in the panel, the earlier ones as frames.
  if (!c.durations.empty()) {
    for (const Binding& f : duration_fields_) FillControl(f.control, *c.durations.back(), f.code);
    // Writing i + 1 < size avoids the unsigned wrap-around of size - 1 on an empty list. With
    // three notices the frames show 0 and 1, and the panel above shows number 2.
    for (std::size_t i = 0; i + 1 < c.durations.size(); ++i) {
      // Earlier notices are there for reading, so the hooks of their frames are dropped after the
      // call.
      CurrentFrameHooks unused;
      QWidget* frame = services_.make_frame
                           ? services_.make_frame(trvani_frames_, *c.durations[i], FrameMode::Duration, unused)
                           : new QWidget(trvani_frames_);
      if (frame->objectName().isEmpty()) frame->setObjectName("Fr_ObecTrvaniDpn25");
      // The index makes the names distinct, for example "..._0" and "..._1"; a search by name
      // would otherwise stop at the first frame.
      frame->setObjectName(frame->objectName() + "_" + QString::number(static_cast<int>(i)));
      trvani_frames_->layout()->addWidget(frame);
      duration_frames_.push_back(frame);
    }
    if (c.durations.size() < 2) TrvaniScrollBox_->hide();
  } else {
    TrvaniScrollBox_->hide();
  }

  // Tab Ukončení.
  if (c.end) {
    for (const Binding& f : end_fields_) FillControl(f.control, *c.end, f.code);
    // The employer's report belongs to the hooked section, so the form fills its own bound fields
    // first and leaves the rest to the hook.
    if (services_.fill_end_section) services_.fill_end_section(*this);
  } else {
    UkonceniScrollBox_->hide();
    // The group box lies outside the scroll box and needs hiding separately.
    Find<QGroupBox>(this, "gb_HlaseniZamestnavatele")->hide();
  }

  // Tab Změny.
  for (std::size_t i = 0; i < c.changes.size(); ++i) {
    CurrentFrameHooks unused;
    QWidget* frame = services_.make_frame
                         ? services_.make_frame(zmeny_frames_, *c.changes[i], FrameMode::Change, unused)
                         : new QWidget(zmeny_frames_);
    if (frame->objectName().isEmpty()) frame->setObjectName("Fr_ObecDpn25");
    frame->setObjectName(frame->objectName() + "_" + QString::number(static_cast<int>(i)));
    zmeny_frames_->layout()->addWidget(frame);
    change_frames_.push_back(frame);
  }
  if (c.changes.empty()) ZmenyScrollBox_->hide();

  // Tab PřílohaPN.
  if (c.attachment) {
    if (services_.fill_attachment_section) services_.fill_attachment_section(*this);
  } else {
    P_PrilohaPN_->hide();
  }

  // Tab Aktuální.
  if (c.current) {
    // Both callbacks are set before the frame is made, so the frame receives them in place. The
    // opposite direction, such as changed, store and set_read_only, is called by this form later
    // and has to be supplied by the frame.
    current_hooks_.exited = [this](FrameField f, const std::string& text) { OnFrameExit(f, text); };
    current_hooks_.follow_up_clicked = [this] { CheckContinuity(); };
    QWidget* frame = services_.make_frame
                         ? services_.make_frame(gb_Main_Aktual_, *c.current, FrameMode::Current, current_hooks_)
                         : new QWidget(gb_Main_Aktual_);
    if (frame->objectName().isEmpty()) frame->setObjectName("Fr_ObecDpn25");
    gb_Main_Aktual_->layout()->addWidget(frame);
    has_current_frame_ = true;
    const int state_kind = c.current->GetBenefitKind();
    bool hidden = G::kOlder;  // the older cases are never registered
    // The registration buttons depend on kind and state: kinds 0 and 4 have none, 3 loses them
    // once item 12726 is non-zero, and the others once 12725 is. Kind 5 works the other way round:
    // 12621 = 0 hides them and 1 shows them.
    if (!G::kOlder) switch (state_kind) {
      case 0:
      case 4: hidden = true; break;
      case 3: hidden = ItemValue(*c.current, 12726) != 0; break;
      case 5: hidden = ItemValue(*c.current, 12621) == 0; break;
      default: hidden = ItemValue(*c.current, 12725) != 0; break;
    }
    gb_Aktual_Akce_->setVisible(!hidden);
  } else {
    gb_Main_Aktual_->hide();
  }

  // The older change of the decision number: care and long-term care
  // always, a sickness entered by hand only.
  if (G::kOlder) {
    // The current state, when there is one, decides how the case came into being. Without either
    // notice the way is -1, which equals none of the hand-made ways tested below.
    const Record* way_of = c.current ? c.current : c.start;
    const int way = way_of ? way_of->GetOrigin() : -1;
    b_ZmenCisloRozhodnuti_->setEnabled(kind == 2 || kind == 6 || (kind == 0 && (way == 1 || way == 4)));
    // The older notices know no telephone or e-mail.
    for (const char* name : {"se_Vznik_LekTelefon", "se_Vznik_LekEmail", "se_Vznik_Telefon", "se_Vznik_Email"}) {
      auto* e = Find<QLineEdit>(this, name);
      e->hide();
      // The caption is a separate label in the form layout, so hiding the edit alone would leave
      // the label standing.
      if (auto* form = qobject_cast<QFormLayout*>(e->parentWidget()->layout()); form && form->labelForField(e))
        form->labelForField(e)->hide();
    }
  }

  // Header and employee panel.
  cb_TypDpn_->setCurrentIndex(kind <= 6 ? kind : -1);
  se_Obec_CisloRozhodnuti_->setText(Q(Item(*main_, 12306)));
  se_Obec_Prijmeni_->setText(Q(Item(*main_, 12340)));
  se_Obec_Jmeno_->setText(Q(Item(*main_, 12339)));
  se_Obec_RodneCislo_->setText(Q(Item(*main_, 12342)));
  de_Obec_DatumNarozeni_->setText(Q(Item(*main_, 12341)));
  cb_Kmen_IDzam_->setCurrentIndex(0);
  const EmployeeIdentity* linked = nullptr;
  // The link is recognised by the address of the employee record, not by its id, because the
  // record pointer is what the notices carry.
  if (employees_ && main_->GetEmployee())
    for (const EmployeeIdentity* e : employees_->All())
      if (e->record == main_->GetEmployee()) linked = e;
  if (linked) {
    ShowEmployeeHeader(*linked);
    for (std::size_t i = 0; i < combo_ids_.size(); ++i)
      if (combo_ids_[i] == linked->id) cb_Kmen_IDzam_->setCurrentIndex(static_cast<int>(i));
    // Remembered so that closing without saving can tell whether the employee was changed
    // meanwhile. It stays at its initial value when no employee is found.
    loaded_employee_ = linked->record;
  } else {
    ClearEmployeeFields();
  }
  combo_reference_ = cb_Kmen_IDzam_->currentIndex();
  L_Obec_CisloRozhodnuti1_->setText(
      QString::fromUtf8(DecisionNumberHasMarker(c.DecisionNumber()) ? "Kovra interní č." : "Číslo"));

  // Tab captions.
  if (!c.start) pages_->setTabText(kPageStart, " -- (vznik)");
  if (c.durations.empty())
    pages_->setTabText(kPageDuration, QString::fromUtf8(" -- (trvání)"));
  else if (c.durations.size() >= 2)
    pages_->setTabText(kPageDuration, QString::fromUtf8("Trvání (%1)").arg(c.durations.size()));
  if (!c.end) pages_->setTabText(kPageEnd, QString::fromUtf8(" -- (ukončení)"));
  if (c.changes.empty())
    pages_->setTabText(kPageChanges, QString::fromUtf8(" -- (změny)"));
  else if (c.changes.size() >= 2)
    pages_->setTabText(kPageChanges, QString::fromUtf8("Změny (%1)").arg(c.changes.size()));
  if (!c.attachment) pages_->setTabText(kPageAttachment, QString::fromUtf8(" -- (přílohaPN)"));
  if (!c.current) pages_->setTabText(kPageCurrent, QString::fromUtf8(" -- (aktuální)"));

  if (c.attachment) {
    b_PPN_TiskFormulare_->show();
    b_PPN_ExportXML_->show();
    // Printing and export need a real date in item 12609; both an empty text and "00.00.0000" mean
    // there is none.
    const bool issued = !Item(*c.attachment, 12609).empty() && Item(*c.attachment, 12609) != "00.00.0000";
    b_PPN_TiskFormulare_->setEnabled(issued);
    b_PPN_ExportXML_->setEnabled(issued);
    if (tab_read_only_[kPageAttachment]) P_PrilohaPN_->setEnabled(false);
  }

  // The start notice: only a hand-made one without a current state opens
  // for editing, its start date only while the case has no end.
  if (c.start) {
    // A current state locks the start tab even when the form as a whole may be edited.
    if (tab_read_only_[kPageStart] || c.current) {
      ShowStartNotice(true);
    } else {
      const bool hand_made = IsHandMadeCreationWay(c.start->GetOrigin());
      // The start date is opened here by itself because ShowStartNotice deliberately leaves it out
      // of its switching.
      if (!c.end && hand_made) SwitchReadOnly(de_Vznik_DatumNeschopenOd_, false);
      ShowStartNotice(hand_made ? read_only_form_ : true);
    }
  }
  if (!c.durations.empty()) ShowDurationNotice(true);
  if (c.end) {
    SwitchReadOnly(de_Ukonceni_DatumNeschopenOd_, true);
    SwitchReadOnly(de_Ukonceni_DatumNeschopenDo_, true);
    // Needs three things together: no current state, an end entered by hand, and a form that may
    // be edited. The bold type marks the date as one the clerk can change.
    if (!c.current && IsHandMadeCreationWay(c.end->GetOrigin()) && !read_only_form_) {
      QFont bold = L_Ukonceni_DatumNeschopenOd_->font();
      bold.setBold(true);
      L_Ukonceni_DatumNeschopenOd_->setFont(bold);
      de_Ukonceni_DatumNeschopenOd_->setFont(bold);
      SwitchReadOnly(de_Ukonceni_DatumNeschopenOd_, false);
      SwitchReadOnly(de_Ukonceni_DatumNeschopenDo_, false);
    }
    // Locks the remaining end fields; the two dates just opened are left out there and keep their
    // state.
    ShowEndNotice(true, c.end->GetOrigin());
  }
  if (has_current_frame_) current_hooks_.set_read_only(tab_read_only_[kPageCurrent]);
  ApplyActionLocks();
  ApplyEmployeeLinkLock();

  // What the filling itself changed does not count.
  relink_armed_ = true;
  modified_ = decision_changed_ = false;
  // Has to stay at the end of Load: setting the note's text can already have marked the attachment
  // tab through textChanged. Left set, the flag would make an untouched form ask about saving.
  tab_changed_.fill(false);
  mUlozit_->setEnabled(false);
}

// Shows the group that fits the benefit kind and switches its controls. It hides all kind groups
// first, so it can be called again without leaving an old group visible. The start date is
// excluded because Load decides about it separately.
template <class G>
void TCaseDetailForm<G>::ShowStartNotice(bool read_only) {
  for (QWidget* w : start_person_)
    if (w != de_Vznik_DatumNeschopenOd_) SwitchReadOnly(w, read_only);
  for (QGroupBox* g : nem_groups_) g->hide();
  for (QGroupBox* g : {gb_ose_, gb_ppm_, gb_opp_, gb_dlo_}) g->hide();
  // The older notices have the sickness groups only, for every kind.
  const int kind = G::kOlder ? 0 : case_.GetBenefitKind();
  auto switch_kind = [&](int k) {
    // isValid has to be asked as well: an untagged control returns an invalid property whose toInt
    // is 0, and it would pass for a control of kind 0.
    for (const Binding& f : start_fields_)
      if (f.control->property("pel_kind").isValid() && f.control->property("pel_kind").toInt() == k)
        SwitchReadOnly(f.control, read_only);
  };
  switch (kind) {
    case 0:
      L_Vznik_Osoba_->setText("Pacient");
      for (QGroupBox* g : nem_groups_) g->show();
      switch_kind(0);
      break;
    case 2:
      L_Vznik_Osoba_->setText(QString::fromUtf8("Ošetřovaná osoba"));
      gb_ose_->show();
      switch_kind(2);
      break;
    case 3:
      L_Vznik_Osoba_->setText(QString::fromUtf8("Pojištěnka"));
      gb_ppm_->show();
      switch_kind(3);
      break;
    // Kind 4 changes the label and has no group of its own.
    case 4: L_Vznik_Osoba_->setText(QString::fromUtf8("Pojištěnka")); break;
    case 5: {
      // For kind 5, the value 1 in item 12621 stands for the child in hospital. It turns the label
      // to "Dítě" and shows the two hospital dates.
      const bool hospital = case_.start && ItemValue(*case_.start, 12621) == 1;
      L_Vznik_Osoba_->setText(QString::fromUtf8(hospital ? "Dítě" : "Otec"));
      gb_opp_->show();
      // Locked regardless of the argument, so the value that decides about the dates below can't
      // change while the form is open.
      SwitchReadOnly(cb_Vznik_OPP_HospitalizaceDitete_, true);
      for (QWidget* w : opp_dates_) {
        w->setVisible(hospital);
        // A hidden date takes its caption with it; the caption is a separate widget in the form
        // layout.
        if (auto* form = static_cast<QFormLayout*>(gb_opp_->layout()); form->labelForField(w))
          form->labelForField(w)->setVisible(hospital);
        if (hospital) SwitchReadOnly(w, read_only);
      }
      break;
    }
    case 6:
      L_Vznik_Osoba_->setText(QString::fromUtf8("Ošetřovaná osoba"));
      gb_dlo_->show();
      switch_kind(6);
      break;
    default: break;
  }
  if (case_.start) {
    L_Vznik_ZpusobVytvoreni_->setText(Q(Item(*case_.start, 12929)));
    const int way = case_.start->GetOrigin();
    // Origins 1, 3 and 4 show the date of manual entry, and 2, 3, 4 and 5 the date of the update.
    // A notice with origin 4 therefore shows both, one with origin 1 the first alone.
    vznik_rucni_->setVisible(way == 1 || way == 3 || way == 4);
    vznik_aktualizace_->setVisible(way == 2 || way == 5 || way == 3 || way == 4);
  }
}

template <class G>
void TCaseDetailForm<G>::ShowDurationNotice(bool read_only) {
  for (const Binding& f : duration_fields_) SwitchReadOnly(f.control, read_only);
}

// Shows and locks the end tab according to the kind and the way the notice was created. The two
// dates are skipped, since their state was chosen by Load and a second switch here would close
// them again.
template <class G>
void TCaseDetailForm<G>::ShowEndNotice(bool read_only, int creation_way) {
  for (const Binding& f : end_fields_)
    if (f.control != de_Ukonceni_DatumNeschopenOd_ && f.control != de_Ukonceni_DatumNeschopenDo_)
      SwitchReadOnly(f.control, read_only);
  if (case_.end) L_Ukonceni_ZpusobVytvoreni_->setText(Q(Item(*case_.end, 12929)));
  ukonceni_rucni_->setVisible(creation_way == 1 || creation_way == 3 || creation_way == 4);
  ukonceni_aktualizace_->setVisible(creation_way == 2 || creation_way == 5 || creation_way == 3 ||
                                    creation_way == 4);
  gb_Ukonceni_ose_->hide();
  gb_Ukonceni_dlo_->hide();
  // The end-of-sickness notice and its print, export and manual end are a
  // sickness's only (the older form fills and saves it for every kind).
  const bool sickness = case_.GetBenefitKind() == 0;
  // The report sits inside a group box, so the parent is hidden along with its frame and the hint
  // about differing dates.
  P_HU_HlaseniZamestnavatele_->parentWidget()->setVisible(sickness);
  gb_HU_TlacitkaUkonceni_->setVisible(sickness);
  switch (case_.GetBenefitKind()) {
    case 2:
      L_Ukonceni_Osoba_->setText(QString::fromUtf8("Ošetřovaná osoba"));
      gb_Ukonceni_ose_->show();
      break;
    case 6:
      L_Ukonceni_Osoba_->setText(QString::fromUtf8("Ošetřovaná osoba"));
      gb_Ukonceni_dlo_->show();
      break;
    case 0:
      // Disabling the container locks all controls the hook put into it, without this form having
      // to know them.
      if (tab_read_only_[kPageEnd]) P_HU_HlaseniZamestnavatele_->setEnabled(false);
      break;
    default: break;
  }
}

// The action buttons follow the lock of their tab as a group. A button that is off for another
// reason stays off when the group is enabled.
template <class G>
void TCaseDetailForm<G>::ApplyActionLocks() {
  gb_HU_TlacitkaUkonceni_->setEnabled(!tab_read_only_[kPageEnd]);
  gb_PrilPN_aktivace_->setEnabled(!tab_read_only_[kPageAttachment]);
}

template <class G>
void TCaseDetailForm<G>::ApplyEmployeeLinkLock() {
  cb_Kmen_IDzam_->setEnabled(!read_only_form_);
  // The picker relinks through the combo: it follows the combo's lock.
  b_Kmen_IDzam_->setEnabled(!read_only_form_);
}

// ---- the employee relink -----------------------------------------------------

template <class G>
void TCaseDetailForm<G>::PutComboBack() {
  relink_armed_ = false;
  combo_reference_ = cb_Kmen_IDzam_->currentIndex();
  relink_armed_ = true;
}

template <class G>
void TCaseDetailForm<G>::OnEmployeeChanged(int index) {
  // The guards cover the filling of the combo, an index of -1 after clearing, and a form without a
  // leading notice.
  if (!relink_armed_ || index < 0 || static_cast<std::size_t>(index) >= combo_ids_.size() || main_ == nullptr)
    return;
  const std::int32_t id = combo_ids_[static_cast<std::size_t>(index)];
  // Returning to the employee already linked asks nothing and marks nothing as changed.
  if (id == main_->GetEmployeeId()) return;
  RelinkTo(id);
}

// Moves the case to another employee, or to none with id 0. Questions and the lookup come first,
// before any part of the case is touched; then the id and the record are set, and finally the
// fields that depend on the employee are adapted. The result reaches the file with the next save.
template <class G>
void TCaseDetailForm<G>::RelinkTo(std::int32_t id) {
  Case& c = case_;
  if (c.end) {
    std::string question;
    // One question at most is asked: a filled end report takes precedence, and the attachment is
    // considered only when the report is not filled. A case without an end notice is relinked
    // without asking.
    if (services_.end_report_filled())
      question =
          "Chcete změnit navázání zaměstnance na tuto DPN, ale již máte zadáno UKONČENÍ Dpn - Datum vystavení\r"
          "nebo UKONČENÍ Dpn - Opravné podání. Ujistěte se prosím správností svého kroku\r"
          "Chcete navázání skutečně změnit? (je možné, že poté bude Ukončení i Přílohu PN nutné opravit)";
    else if (c.attachment && services_.attachment_report_filled())
      question =
          "Chcete změnit navázání zaměstnance na tuto DPN, ale již máte zadáno PŘÍLOHA PN - Datum vystavení\r"
          "nebo PŘÍLOHA PN- Opravné podání. Ujistěte se prosím správností svého kroku\r"
          "Chcete navázání skutečně změnit? (je možné, že poté bude Přílohu PN nutné opravit)";
    if (!question.empty() &&
        platform::ask(kRelinkCaption, question, 'W', platform::Buttons::YesNo, platform::Answer::No) !=
            platform::Answer::Yes) {
      PutComboBack();
      return;
    }
  }
  // Id 0 needs no employee and passes without a lookup result. Any other id must be found in the
  // index, if there is one.
  const EmployeeIdentity* found = employees_ ? employees_->ById(id) : nullptr;
  if (id != 0 && employees_ && found == nullptr) {
    platform::show_message(
        "Interní chyba",
        "Změnili jsme všem částem DPN identifikátor zaměstnance,\r"
        "ale nepodařilo se nám přenastavit Objekt kmenových údajů pro DPN\r"
        "Ukončete prosím ihned práci s eNeschopenkami a za chvíli zkuste znovu.\r"
        "Pokud potíže přetrvávají nebo se opakují, informujte prosím naši firmu",
        'E');
    PutComboBack();
    return;
  }
  // The id and the record pointer are set as a pair over the whole case; leaving one of them
  // behind would make the parts disagree about the employee.
  c.SetEmployeeId(id);
  c.SetEmployeeRecord(found ? found->record : nullptr);
  modified_ = true;
  EnableSave();
  combo_reference_ = cb_Kmen_IDzam_->currentIndex();
  if (c.EmployeeId() == 0) {
    ClearEmployeeFields();
    if (has_current_frame_) {
      // The shift length and the follow-up mark were derived from the former employment, so they
      // are cleared with the link. A message appears just for a value that was really set.
      if (current_hooks_.last_shift_length() != 0) {
        current_hooks_.set_last_shift_length(0);
        platform::show_message(
            "Info",
            "Zrušili jste přiřazení zaměstnance k neschopence (ID zaměstnance = 0).\r"
            "ale původní přiřazený již měl nastavenou Délku směny posledního dne v zaměstnání.\r"
            "Proto délku směny nulujeme",
            'I');
      }
      if (current_hooks_.follow_up()) {
        current_hooks_.set_follow_up(false);
        platform::show_message(
            "Info",
            "Zrušili jste přiřazení zaměstnance k neschopence (ID zaměstnance = 0).\r"
            "ale jeho původní přiřazený poměr již měl nastavenu návaznost na předchozí neschopnost.\r"
            "Proto návaznost na předchozí DPN rušíme",
            'I');
      }
    }
  } else if (found) {
    ShowEmployeeHeader(*found);
    if (has_current_frame_ && c.current) {
      // The shift lengths are refilled before the continuity check, because that check takes the
      // shift length as one of its inputs.
      current_hooks_.fill_shift_lengths(true, true);
      CheckContinuity();
      (void)SetItem(*c.current, 12614, Utf8(found->first_name));
      (void)SetItem(*c.current, 12615, Utf8(found->surname));
      (void)SetItem(*c.current, 12616, core::DateToDotText(found->birth_date));
      (void)SetItem(*c.current, 12617, found->birth_number);
    }
  }
}

// ---- the current-state frame -----------------------------------------------------

template <class G>
void TCaseDetailForm<G>::OnFrameExit(FrameField field, const std::string& text) {
  switch (field) {
    // The older frame reports no person fields.
    case FrameField::Surname:
      if (!G::kOlder) se_Obec_Prijmeni_->setText(Q(text));
      break;
    case FrameField::FirstName:
      if (!G::kOlder) se_Obec_Jmeno_->setText(Q(text));
      break;
    case FrameField::BirthNumber:
      if (!G::kOlder) se_Obec_RodneCislo_->setText(Q(text));
      break;
    case FrameField::BirthDate:
      if (!G::kOlder) de_Obec_DatumNarozeni_->setText(Q(text));
      break;
    case FrameField::IncapacityFrom: (void)current_hooks_.fill_shift_lengths(false, false); break;
    case FrameField::LastWorked: {
      const int result = current_hooks_.fill_shift_lengths(true, false);
      // On 1 or 2 the clerk is sent to the hours worked and the continuity check waits. Leaving
      // that field comes back here as HoursWorked and runs the check then.
      if (result == 1 || result == 2)
        current_hooks_.focus_hours_worked();
      else
        CheckContinuity();
      break;
    }
    case FrameField::HoursWorked:
    case FrameField::LastShiftLength: CheckContinuity(); break;
  }
}

// Looks for the earlier case that this one is said to continue, and does nothing unless the
// follow-up box is ticked. The cheap conditions come first: an employee, a start date, a last
// working day. The box is cleared when one of them is missing or the search contradicts the tick.
template <class G>
void TCaseDetailForm<G>::CheckContinuity() {
  if (!has_current_frame_ || !current_hooks_.follow_up()) return;
  // A message, and the box is cleared.
  auto refuse = [this](const char* caption, const std::string& text) {
    // The caption chooses the icon, 'E' for "Chyba" and 'I' otherwise. The comparison goes through
    // string_view because comparing two char pointers would compare addresses instead of texts.
    platform::show_message(caption, text, std::string_view(caption) == "Chyba" ? 'E' : 'I');
    current_hooks_.set_follow_up(false);
  };
  const int selected = cb_Kmen_IDzam_->currentIndex();
  // An index outside the list is treated as id 0 and ends in the refusal right below.
  const std::int32_t employee =
      selected >= 0 && static_cast<std::size_t>(selected) < combo_ids_.size() ? combo_ids_[static_cast<std::size_t>(selected)] : 0;
  if (employee == 0) {
    refuse("Info", "Neschopnost není navázána na žádného zaměstnance (jeho pracovně právní vztah)");
    return;
  }
  const FrameContinuityInput in = current_hooks_.continuity_input();
  if (core::IsEmptyDate(in.start)) {
    refuse("Info", "Není zadán údaj Neschopen-Od");
    return;
  }
  if (core::IsEmptyDate(in.last_worked)) {
    refuse("Info", "Není zadán údaj: Datum, kdy zaměstnanec naposled pracoval");
    return;
  }
  const std::vector<ContinuityCase> cases =
      services_.continuity_cases ? services_.continuity_cases() : std::vector<ContinuityCase>{};
  std::string comment;
  int found = -1;
  // The case's own id is passed along with the list. The comment and the position of the case
  // found come back through the references, and the returned code decides how they are used.
  const int code = FindPreviousSickLeave(cases, case_.CaseId(), employee, comment, found, in.shift_length,
                                         in.hours_worked, in.last_worked, in.start);
  switch (code) {
    case kSeveralPredecessors:
      refuse("Chyba",
             "Našli jsme více možných předchozích DPN, věnujte pozornost následujícímu komentáři a předchozí "
             "opravte:\r" + comment);
      return;
    case kShiftLengthMissing:
      refuse("Info", "Našli jsme možnou předchozí DPN. Přečtěte si komentář a doplňte chybějící:\r" + comment);
      return;
    case kNoPredecessor:
      // The tick stays in this case, because the clerk may enter the earlier case by hand; -1
      // stands for an unknown number of days.
      current_hooks_.show_previous("neznámé", -1);
      platform::show_message("Info", "Nenašli jsme žádnou předchozí DPN. Buď vyplňte ručně nebo zrušte návaznost",
                             'I');
      return;
    case kPredecessorNotContinuing:
      // The message depends on a comment being there, but the box is cleared either way.
      if (!comment.empty())
        platform::show_message("Info", "Tato DPN není navazující !! Věnujte pozornost následujícímu komentáři:\r" +
                                           comment, 'I');
      current_hooks_.set_follow_up(false);
      return;
    default: break;
  }
  // The position comes from the search and is checked against the list before it is used as an
  // index.
  if (found < 0 || static_cast<std::size_t>(found) >= cases.size()) return;
  // The previous case and, when both its dates are known, its days with
  // the last day counted only when not worked in full.
  const ContinuityCase& previous = cases[static_cast<std::size_t>(found)];
  // Stays at -1 unless both dates are known and the case is found in the list together with a
  // leading notice.
  int days = -1;
  // DpnDurationDays is called for 2025 notices alone. With if constexpr the block is not compiled
  // for the older generation, which shows the earlier case without its days.
  if constexpr (!G::kOlder) {
    if (!core::IsEmptyDate(previous.start) && !core::IsEmptyDate(previous.end) && cases_)
      if (const Case* p = cases_->FindCaseById(previous.case_id); p && p->Leading())
        days = dpn25::DpnDurationDays(*p->Leading(), false);
  }
  current_hooks_.show_previous(std::to_string(previous.case_id), days);
}

// ---- pages -------------------------------------------------------------------

template <class G>
bool TCaseDetailForm<G>::KontrolaAktualPageControl() {
  const int page = pages_->currentIndex();
  if (page == kPageEnd) {
    // For other kinds the end report is hidden, so a mark on this tab is dropped instead of
    // blocking the change.
    if (case_.GetBenefitKind() != 0) {
      tab_changed_[kPageEnd] = false;
      return true;
    }
    if (tab_changed_[kPageEnd]) {
      platform::show_message("Info", kLeaveTabMessage, 'I');
      return false;
    }
    return true;
  }
  if (page == kPageCurrent && has_current_frame_) {
    if (current_hooks_.changed()) {
      platform::show_message("Info", kLeaveTabMessage, 'I');
      return false;
    }
    // Unforced: a length the clerk saved stays while "naposled pracoval" stays.
    current_hooks_.fill_shift_lengths(false, false);
    // Follows the refill on purpose: a shift length filled in by the program must not count as a
    // change by the clerk.
    current_hooks_.clear_changed();
    tab_changed_[kPageCurrent] = false;
  }
  return true;
}

// Points out when the end notice and the current-state frame show different end dates. Both are
// compared as text, so they must be in the same written form; if the notice has "05.03.2025" and
// the frame "06.03.2025", the hint appears with the frame's date.
template <class G>
void TCaseDetailForm<G>::OnUkonceniShown() {
  if (!has_current_frame_ || !case_.end) return;
  const std::string frame_end = current_hooks_.end_date();
  if (Item(*case_.end, 12319) == frame_end) {
    L_HU_HvezdickaOdlisneDatumyUkonceni_->hide();
    L_HU_TextOdlisneDatumyUkonceni_->hide();
  } else {
    L_HU_HvezdickaOdlisneDatumyUkonceni_->show();
    L_HU_TextOdlisneDatumyUkonceni_->setText(
        Q(frame_end + " - Neschopen Do ze záložky \"Aktuální\" je přednostní."));
    L_HU_TextOdlisneDatumyUkonceni_->show();
  }
}

// ---- the decision number -------------------------------------------------------

template <class G>
void TCaseDetailForm<G>::ChangeDecisionNumber() {
  const std::string shown = core::TrimSpaces(S(se_Obec_CisloRozhodnuti_->text()));
  std::string answer;
  for (;;) {
    platform::TextRequest request{"Číslo rozhodnutí", "Zadejte nové Číslo rozhodnutí", shown, 18};
    const std::optional<std::string> typed = platform::dialog_host().ask_text(request);
    if (!typed) return;  // cancelled: the number stays
    answer.clear();
    // Blanks are dropped anywhere in the answer, so "12 34" becomes "1234".
    for (char ch : *typed)
      if (ch != ' ') answer += ch;
    // find_first_not_of gives npos for "000" and also for an empty text, so both fail this test
    // and go on to the handling below.
    if (answer.find_first_not_of('0') != std::string::npos) break;
    // An older care case may go without the authority's number: it gets
    // one of the program's own.
    if (G::kOlder && answer.empty() && case_.GetBenefitKind() == 2) {
      // The number is chosen in steps: a placeholder the case was loaded with is used again, one
      // that is already shown is kept by returning, and otherwise a new one is made. This way
      // repeated empty answers don't use up new numbers.
      if (IsDecisionNumberPlaceholder(loaded_decision_))
        answer = loaded_decision_;
      else if (IsDecisionNumberPlaceholder(shown))
        return;
      else
        answer = MakeDecisionNumber(2, case_.EmployeeId(), false);
      // No number could be made, so the shown one stays and nothing is marked.
      if (answer.empty()) return;
      se_Obec_CisloRozhodnuti_->setText(Q(answer));
      L_Obec_CisloRozhodnuti1_->setText(QString::fromUtf8("Kovra interní č."));
      decision_changed_ = true;
      EnableSave();
      return;
    }
    platform::show_message("Chyba", "V Čísle rozhodnutí nesmí být pouze nuly,", 'E');
  }
  // Compared in the fixed form, so a difference in writing alone does not count as a new number.
  if (DecisionNumberFixedForm(answer) == DecisionNumberFixedForm(shown)) return;
  // Going back to the loaded number must skip the search for duplicates, because the case in the
  // list still carries that number and would be found as its own duplicate.
  const bool back_to_loaded = DecisionNumberFixedForm(answer) == DecisionNumberFixedForm(loaded_decision_);
  if (!back_to_loaded) {
    answer = core::TrimSpaces(answer);
    if (answer.empty()) {
      platform::show_message("Chyba", "Musí být zadáno Číslo rozhodnutí", 'E');
      return;
    }
    if (cases_ && cases_->FindCaseByDecisionNumber(answer) != nullptr) {
      platform::show_message(
          "Chyba",
          "Vámi uvedené Číslo rozhodnutí už je použito. Musíte zadat pouze takové, které v seznamu nemáte", 'E');
      return;
    }
  }
  se_Obec_CisloRozhodnuti_->setText(Q(answer));
  L_Obec_CisloRozhodnuti1_->setText(QString::fromUtf8("Číslo"));
  decision_changed_ = true;
  EnableSave();
}

// ---- saving ------------------------------------------------------------------

template <class G>
std::vector<std::int32_t> TCaseDetailForm<G>::RecordNumbers() const {
  std::vector<std::int32_t> numbers;
  auto add = [&](const Record* r) {
    if (r && r->GetRecordNumber() >= 0) numbers.push_back(r->GetRecordNumber());
  };
  add(case_.current);
  add(case_.start);
  for (const Record* d : case_.durations) add(d);
  add(case_.end);
  for (const Record* ch : case_.changes) add(ch);
  add(case_.attachment);
  add(case_.cancellation);
  return numbers;
}

// Writes one record through the hook or, without it, straight to the list's stream. An exception
// becomes false, so the callers have one kind of failure to handle. The lock is kept, because
// further records may still have to be written under it.
template <class G>
bool TCaseDetailForm<G>::Write(Record& record) {
  try {
    if (services_.write_notice) return services_.write_notice(record);
    auto* stream = cases_ ? cases_->Notices().Stream() : nullptr;
    return stream != nullptr && WriteRecord(*stream, record, false);
  } catch (const std::exception&) {
    return false;
  }
}

// Tells three outcomes apart. NoFile means there is nothing to compare with, as for a new record
// or a form without a stream; Failed means the file could not be read, and this stops the save.
template <class G>
typename TCaseDetailForm<G>::ReadBack TCaseDetailForm<G>::ReadFiled(std::int32_t n, Record& into) {
  if (n < 0) return ReadBack::NoFile;
  try {
    if (services_.read_notice) return services_.read_notice(n, into) ? ReadBack::Read : ReadBack::Failed;
    auto* stream = cases_ ? cases_->Notices().Stream() : nullptr;
    if (stream == nullptr) return ReadBack::NoFile;
    // Has to be a named local: the scope must still be alive while ReadRecord runs, and an unnamed
    // temporary would end on this very line.
    base::TReadThroughScope from_file(*stream);
    ReadRecord(*stream, into, n);
    return ReadBack::Read;
  } catch (const std::exception&) {
    return ReadBack::Failed;
  }
}

// Keeps two copies of the record under its address, equal at first. One stands for the content of
// the file and the other for what the form showed; the merge needs both to tell the clerk's edits
// from changes made elsewhere. A second call for the same record replaces the pair.
template <class G>
void TCaseDetailForm<G>::RememberFiled(const Record& record) {
  filed_.insert_or_assign(&record, Filed{Record(record.RecordBuffer()), Record(record.RecordBuffer())});
}

template <class G>
void TCaseDetailForm<G>::StoreStartTab() {
  Record& start = *case_.start;
  if (G::kOlder) {
    // The older start takes the whole tab.
    for (const Binding& f : start_fields_) StoreControl(f.control, start, f.code);
    return;
  }
  const int kind = case_.GetBenefitKind();
  // Only controls tagged with the case's kind are taken. Several codes are bound in more than one
  // group, and a hidden group would otherwise overwrite the value of the visible one.
  auto store_kind = [&](int k) {
    for (const Binding& f : start_fields_)
      if (f.control->property("pel_kind").isValid() && f.control->property("pel_kind").toInt() == k)
        StoreControl(f.control, start, f.code);
  };
  switch (kind) {
    case 0:
    case 2:
    case 3:
    case 6: store_kind(kind); break;
    case 5:
      // The combo goes into the record first, because the next line reads the item back to decide
      // about the hospital dates.
      StoreControl(cb_Vznik_OPP_HospitalizaceDitete_, start, 12621);
      if (ItemValue(start, 12621) == 1)
        for (QWidget* w : opp_dates_)
          StoreControl(w, start, w == opp_dates_[0] ? 12437 : 12442);
      break;
    default: break;
  }
  for (const Binding& f : start_fields_)
    if (f.control->parentWidget() == gb_PosledniDenPredDpn_) StoreControl(f.control, start, f.code);
}

// The common gate for a single date: it shows the message, tries to focus the field and returns
// false, or puts the accepted text back in its normal form. A missing edit passes.
template <class G>
bool TCaseDetailForm<G>::JudgeDate(QLineEdit* edit, bool required, bool not_after_today) {
  if (edit == nullptr) return true;
  const screens::TDateEntryVerdict v = screens::JudgeDateEntry(S(edit->text()), S(edit->toolTip()), required,
                                                               not_after_today, services_.today());
  if (!v.accepted) {
    platform::show_message("Chyba", v.message, 'E');
    FocusIfPossible(edit);
    return false;
  }
  edit->setText(Q(v.text));
  return true;
}

// Returns false in all cases, so that a check can show its message and end in one return
// statement.
template <class G>
bool TCaseDetailForm<G>::RefuseDate(QLineEdit* edit, const char* message) {
  platform::show_message("Chyba", message, 'E');
  FocusIfPossible(edit);
  return false;
}

template <class G>
void TCaseDetailForm<G>::MarkCorrectedByHand(Record& notice, bool& edited_flag, QLabel* way, QWidget* update_date,
                                             int page) {
  // Closing without saving gives a start or end entered by hand its way back.
  if (notice.GetOrigin() == 1) edited_flag = true;
  notice.SetOrigin(4);
  way->setText(QString::fromUtf8(kCorrectedByHand));
  if (auto* e = qobject_cast<QLineEdit*>(update_date)) e->setText(Q(core::DateToDotText(services_.today())));
  update_date->show();
  SetTabChanged(page);
}

// Picks the rules for a date of the start tab. A start date that was not entered by hand is
// accepted unseen, since the clerk can't change it. Kinds 3 and 5 may begin in the future, and the
// last working day may be empty but not later than today.
template <class G>
bool TCaseDetailForm<G>::IsValidDateVznik(QLineEdit* edit) {
  bool required = true, not_after_today = false;
  if (case_.start) {
    if (edit == de_Vznik_DatumNeschopenOd_) {
      if (!screens::IsHandMadeOrigin(case_.start->GetOrigin())) return true;
      const int kind = cb_TypDpn_->currentIndex();
      not_after_today = kind != 3 && kind != 5;
    } else if (edit == de_Vznik_NaposledPracoval_) {
      required = false;
      not_after_today = true;
    }
  }
  return JudgeDate(edit, required, not_after_today);
}

template <class G>
bool TCaseDetailForm<G>::IsValidDateUkonceni(QLineEdit* edit) {
  bool required = true, not_after_today = false;
  if (case_.end && edit != nullptr) {
    // The report's edits are created by the section hook and this form has no pointers to them, so
    // their rules are chosen by object name.
    const QString name = edit->objectName();
    if (edit == de_Ukonceni_DatumNeschopenDo_) {
      if (!screens::IsHandMadeOrigin(case_.end->GetOrigin())) return true;
      not_after_today = true;
    } else if (name == QLatin1String("de_HU_DatumVystaveni")) {
      required = false;
    } else if (name.startsWith(QLatin1String("de_HU_VDobeDPNprace_"))) {
      required = false;
      not_after_today = true;
    } else if (name == QLatin1String("de_HU_DatumNavratDoPrace")) {
      // Needed only when the employer reports that the employee is back.
      const auto* employer = findChild<QRadioButton*>(QStringLiteral("rb_HU_HlaseniZamestnavatele"));
      const auto* returned = findChild<QCheckBox*>(QStringLiteral("yn_HU_NavratDoPrace"));
      required = employer != nullptr && employer->isChecked() && returned != nullptr && returned->isChecked();
      not_after_today = true;
    }
  }
  return JudgeDate(edit, required, not_after_today);
}

// The return to work and the periods worked during the incapacity are
// checked as they are left; the end report's other dates when it is saved.
template <class G>
bool TCaseDetailForm<G>::IsEndReportExitDate(const QLineEdit& edit) {
  const QString name = edit.objectName();
  return name == QLatin1String("de_HU_DatumNavratDoPrace") || name.startsWith(QLatin1String("de_HU_VDobeDPNprace_"));
}

// Checks the start date by itself, then against the end, then against today. The messages are
// shown one at a time, as the first failure ends the check. On success a hand-made start is marked
// as corrected, so this is more than a test.
template <class G>
bool TCaseDetailForm<G>::CheckStartDate() {
  QLineEdit* start = de_Vznik_DatumNeschopenOd_;
  if (!IsValidDateVznik(start)) return false;
  if (case_.end && ShownDay(start) > ShownDay(de_Ukonceni_DatumNeschopenDo_))
    return RefuseDate(start, "Datum \"Neschopen Od\" nemůže být vyšší nežli \"Neschopen Do\"");
  const int kind = case_.GetBenefitKind();
  if (kind != 3 && kind != 5 && ShownDay(start) > core::DateToYmdNumber(services_.today()))
    return RefuseDate(start,
                      "Datum \"Neschopen Od\" nemůže být vyšší nežli aktuální datum. Případně zkontrolujte datum v PC");
  if (case_.start && screens::IsHandMadeOrigin(case_.start->GetOrigin()))
    MarkCorrectedByHand(*case_.start, manual_start_edited_, L_Vznik_ZpusobVytvoreni_, vznik_aktualizace_, kPageStart);
  return true;
}

template <class G>
bool TCaseDetailForm<G>::CheckLastWorkedDate() {
  QLineEdit* worked = de_Vznik_NaposledPracoval_;
  if (!IsValidDateVznik(worked)) return false;
  // An empty day is allowed and has to leave before the comparison.
  if (ShownDay(worked) == 0) return true;
  // The same day is accepted: someone may have worked on the day the incapacity began.
  if (ShownDay(worked) > ShownDay(de_Vznik_DatumNeschopenOd_))
    return RefuseDate(worked, "Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\"");
  return true;
}

template <class G>
bool TCaseDetailForm<G>::CheckEndDate() {
  QLineEdit* end = de_Ukonceni_DatumNeschopenDo_;
  if (!IsValidDateUkonceni(end)) return false;
  // The start tab is the reference when there is a start notice, otherwise the start date shown on
  // the end tab is used.
  if (case_.start) {
    if (ShownDay(end) < ShownDay(de_Vznik_DatumNeschopenOd_)) {
      // Kept in a named string because RefuseDate takes a plain char pointer, which must stay
      // usable until the message has been shown.
      const std::string message = "Datum \"Neschopen Do\" nemůže být nižší nežli \"Neschopen Od\"[" +
                                  S(de_Vznik_DatumNeschopenOd_->text().trimmed()) + "]";
      return RefuseDate(end, message.c_str());
    }
  } else if (ShownDay(end) < ShownDay(de_Ukonceni_DatumNeschopenOd_)) {
    return RefuseDate(end, "Datum \"Neschopen Do\" nemůže být nižší nežli \"Neschopen Od\"");
  }
  const int kind = case_.GetBenefitKind();
  const bool by_hand = case_.end && screens::IsHandMadeOrigin(case_.end->GetOrigin());
  // Kinds 2, 4 and 6 may not end in the future, and a sickness may not if its end was entered by
  // hand. A sickness end from elsewhere and kinds 3 and 5 may lie after today.
  if ((kind == 2 || kind == 4 || kind == 6 || (kind == 0 && by_hand)) &&
      ShownDay(end) > core::DateToYmdNumber(services_.today()))
    return RefuseDate(end,
                      "Datum \"Neschopen Do\" nemůže být vyšší nežli aktuální datum. Případně zkontrolujte datum v PC");
  if (by_hand)
    MarkCorrectedByHand(*case_.end, manual_end_edited_, L_Ukonceni_ZpusobVytvoreni_, ukonceni_aktualizace_, kPageEnd);
  return true;
}

// An older care case may carry a number the program made up, and an attachment must not go out
// under it. It is let through when the attachment is marked as foreign or without a number; the
// 2025 generation has no such restriction.
template <class G>
bool TCaseDetailForm<G>::CheckAttachmentDecisionNumber() {
  if constexpr (!G::kOlder) {
    return true;
  } else {
    const bool foreign = services_.attachment_input && services_.attachment_input().foreign_without_number;
    if (foreign || !IsOwnCareDecisionNumber(case_.GetBenefitKind(), core::TrimSpaces(case_.DecisionNumber())))
      return true;
    platform::show_message("Chyba",
                           "Zadejte buď reálné Číslo rozhodnutí nebo v údaji \"Zahraniční/ošetřovné při uzavření\" "
                           "vyberte ANO",
                           'E');
    return false;
  }
}

// Saves the case in stages: checks, locks, putting the form's values into the records, reading
// back and merging, and writing. Until the last stage nothing reaches the file, so a refusal in
// the earlier ones leaves it as it was. It returns true only when all planned records were
// written.
template <class G>
bool TCaseDetailForm<G>::SaveCase() {
  Case& c = case_;
  // 1. A case belongs to an employee before it can be saved.
  const int selected = cb_Kmen_IDzam_->currentIndex();
  // The older generation is exempt and can be saved without an employee.
  if (!G::kOlder && (selected < 0 || static_cast<std::size_t>(selected) >= combo_ids_.size() ||
      combo_ids_[static_cast<std::size_t>(selected)] == 0)) {
    platform::show_message("Chyba", "Pracovní neschopnost nemáte přiřazenu k žádnému zaměstnanci", 'E');
    return false;
  }
  // 2. The number shown against the one loaded.
  const std::string number = core::TrimSpaces(S(se_Obec_CisloRozhodnuti_->text()));
  // Both sides are brought to the fixed form, so a number that merely looks different does not
  // cause every notice to be rewritten.
  const bool number_changed = DecisionNumberFixedForm(loaded_decision_) != DecisionNumberFixedForm(number);
  // 3.-5. The checks; each shows its own message.
  if (c.start && tab_changed_[kPageStart] &&
      (!CheckStartDate() || !CheckLastWorkedDate() || !services_.check_start_tab(*this)))
    return false;
  // A tab is checked only if it was changed; old data the clerk did not touch can't block the
  // save.
  if (c.end && tab_changed_[kPageEnd] && (!CheckEndDate() || !services_.check_end_tab(*this))) return false;
  if (c.attachment && tab_changed_[kPageAttachment] && !services_.check_attachment_tab(*this)) return false;
  if (c.attachment && services_.attachment_input) {
    const AttachmentInput input = services_.attachment_input();
    std::string problem = CheckAttachmentInput(input);
    // The way of payment is compulsory for an older sickness attachment. This test comes last and
    // its text replaces any message found before.
    if (G::kOlder && input.payment_way == 0 && c.GetBenefitKind() == 0)
      problem = "Na záložce \"Příloha PN\" nemáte vybrán způsob platby (účet v ČR nebo hotovost nebo pošt. "
                "poukázka)";
    if (!problem.empty()) {
      platform::show_message("Chyba", problem, 'E');
      return false;
    }
  }
  if (has_current_frame_) {
    // The lengths are filled in before the frame stores itself, so that the stored record already
    // contains them.
    current_hooks_.fill_shift_lengths(false, false);
    if (!current_hooks_.store()) return false;
  }

  // Every notice of the case is locked before the first write, all or
  // none, and let go on every way out.
  const std::vector<std::int32_t> numbers = RecordNumbers();
  auto* stream = cases_ ? cases_->Notices().Stream() : nullptr;
  const bool locked = services_.lock_notices ? services_.lock_notices(numbers)
                                             : stream != nullptr && stream->LockRecordList(numbers);
  struct Unlock {
    TCaseDetailForm* form;
    decltype(stream) s;
    bool held = true;
    // Can be called more than once; the held flag lets the release happen a single time, whether
    // it is called early or by the destructor.
    void Release() {
      if (!held) return;
      held = false;
      if (form->services_.unlock_notices)
        form->services_.unlock_notices();
      else if (s)
        s->UnlockAll();
    }
    ~Unlock() { Release(); }
  } unlock{this, stream};
  // The guard already exists at this point, so a failed attempt to lock is followed by a release
  // as well.
  if (!locked) {
    platform::show_message("Chyba",
                           "Neschopenku právě upravuje jiný uživatel.\rZměny nelze uložit, zkuste to prosím později.",
                           'E');
    return false;
  }
  // What the save writes, in its order; each step puts the form's values
  // into its record first and clears its flags once the record is written.
  struct Step {
    Record* record;
    std::function<void()> written;
  };
  std::vector<Step> steps;
  // The new number is put in at planning time, so no record can be queued with the old one. The
  // order of the calls below is the order of writing.
  auto plan = [&](Record& r, std::function<void()> written) {
    if (number_changed) r.SetDecisionNumber(number);
    steps.push_back({&r, std::move(written)});
  };
  // 6. The current state.
  // A relinked employee is in every part, the current state's too.
  if (c.current && (current_hooks_.changed() || number_changed || modified_))
    plan(*c.current, [this] { current_hooks_.clear_changed(); });
  // 8. The end notice, its start date taken from the start when empty.
  if (c.end) {
    // An end without a start date takes the one shown on the start tab. Marking the tab makes sure
    // the end notice is written with it.
    if (c.start && c.end->GetIncapacityFrom() == 0) {
      (void)SetItem(*c.end, 12316, S(de_Vznik_DatumNeschopenOd_->text()));
      tab_changed_[kPageEnd] = true;
    }
    if (modified_ || tab_changed_[kPageEnd] || number_changed) {
      // When just the number changed, the controls are not stored; the record keeps its contents
      // apart from the number.
      if (modified_ || tab_changed_[kPageEnd]) {
        // A locked date is not written back from the control, so the record keeps its own value.
        if (!de_Ukonceni_DatumNeschopenOd_->isReadOnly())
          StoreControl(de_Ukonceni_DatumNeschopenOd_, *c.end, 12316);
        if (!de_Ukonceni_DatumNeschopenDo_->isReadOnly())
          StoreControl(de_Ukonceni_DatumNeschopenDo_, *c.end, 12319);
        if (services_.store_end_section) services_.store_end_section(*this);
      }
      plan(*c.end, [this] { tab_changed_[kPageEnd] = false; });
    }
  }
  // 9. The durations take the number only.
  if (modified_ || number_changed)
    for (Record* d : c.durations) plan(*d, {});
  // 10. The start notice.
  if (c.start && (modified_ || tab_changed_[kPageStart] || number_changed)) {
    if (modified_ || tab_changed_[kPageStart]) StoreStartTab();
    plan(*c.start, [this] { tab_changed_[kPageStart] = false; });
  }
  // 11. The changes take the number only.
  if (modified_ || number_changed)
    for (Record* ch : c.changes) plan(*ch, {});
  // 12. The attachment.
  if (c.attachment && (modified_ || tab_changed_[kPageAttachment] || number_changed)) {
    if ((modified_ || tab_changed_[kPageAttachment]) && services_.store_attachment_section)
      services_.store_attachment_section(*this);
    plan(*c.attachment, [this] { tab_changed_[kPageAttachment] = false; });
  }
  // 13. The cancellation.
  if (c.cancellation && (modified_ || number_changed)) plan(*c.cancellation, {});

  // Another user, the absence export or the import may have written these
  // records since the form read them. Each is read back under the lock and
  // only what this form changed goes over it: a field the clerk edited is
  // saved as edited (the later save wins for the fields it edits), every
  // other field keeps what the file holds now, so another clerk's part,
  // the export's stamp and the import's state survive. When both changed
  // the same field the clerk is told after the save. All records are read
  // before the first write: a notice deleted or replaced meanwhile stops
  // the save with nothing written.
  auto refuse = [&](const char* text) {
    platform::show_message("Chyba", text, 'E');
    EnableSave();
    return false;
  };
  // The merged records are separate objects. If reading fails halfway, the form's own records
  // don't hold a half-finished merge.
  std::vector<Record> merged;
  merged.reserve(steps.size());
  bool both_changed = false;
  for (const Step& step : steps) {
    Record& ours = *step.record;
    Record now;
    const ReadBack read = ReadFiled(ours.GetRecordNumber(), now);
    if (read == ReadBack::Failed)
      return refuse("Záznam neschopenky se nepodařilo přečíst ze souboru.\rZměny nejsou uloženy, zkuste je prosím "
                    "uložit znovu.");
    if (read == ReadBack::NoFile) {
      // A record without a counterpart in the file has nothing to merge with and is written as the
      // form holds it.
      merged.emplace_back(ours.RecordBuffer());
    } else {
      const auto f = filed_.find(&ours);
      // Without a remembered copy the present content of the file serves as both references; then
      // each field that differs from the file counts as edited here.
      const Record& known = f != filed_.end() ? f->second.known : now;
      const Record& shown = f != filed_.end() ? f->second.shown : now;
      // Guards against a place in the file that now holds a different notice; merging into it
      // would mix two cases.
      if (!SameNotice(known, now))
        return refuse("Neschopenku mezitím smazal nebo nahradil jiný uživatel.\rZměny nejsou uloženy, zavřete "
                      "prosím formulář a otevřete neschopenku znovu.");
      Record m;
      if (MergeEditedNotice(known, shown, ours, now, m)) both_changed = true;
      merged.push_back(std::move(m));
    }
    // The merged record was built from record buffers, so the links to the employee and the
    // candidates are carried over separately.
    merged.back().SetEmployee(ours.GetEmployee());
    merged.back().SetCandidates(ours.GetCandidates());
  }

  // A write that fails ends the save with its message; what was written
  // stays written, the flags of the rest stay set and "Uložit" enabled.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!Write(merged[i]))
      return refuse("Záznam neschopenky se nepodařilo zapsat do souboru.\rZměny nejsou uloženy celé, zkuste je "
                    "prosím uložit znovu.");
    Record& ours = *steps[i].record;
    // Has to be taken before LoadRecord replaces the content of ours. The controls are not
    // refilled after a merge, so the form's earlier values are kept beside the merged ones; a
    // later save can then tell an untouched control from a real edit.
    Filed now{Record(merged[i].RecordBuffer()), Record(ours.RecordBuffer())};
    ours.LoadRecord(merged[i].RecordBuffer());
    filed_.insert_or_assign(&ours, std::move(now));
    // The flag is cleared record by record. After a failure in the middle, the next attempt
    // therefore concentrates on the tabs that are still marked.
    if (steps[i].written) steps[i].written();
  }

  // 14. The case is found by its new number from now on.
  if (cases_) {
    cases_->SortByIndex(CaseList::kOrderDecision, -1, false);
    // Needs the old number as the key to rename, so it has to run before loaded_decision_ is
    // overwritten below.
    if (number_changed) (void)cases_->Notices().RenameDecisionKey(loaded_decision_, number);
  }
  loaded_decision_ = number;
  modified_ = decision_changed_ = false;
  mUlozit_->setEnabled(false);
  if (both_changed) {
    unlock.Release();  // nobody waits on the records while the message is up
    platform::show_message("Upozornění",
                           "Neschopenku mezitím uložil i jiný uživatel a změnil některé z údajů, které jste upravili.\r"
                           "Uloženy jsou Vaše hodnoty, ostatní jeho změny zůstaly zachovány.",
                           'W');
  }
  return true;
}

// ---- closing -------------------------------------------------------------------

template <class G>
bool TCaseDetailForm<G>::CanClose() {
  bool can_close = true;
  // Read once at the start, because a successful save clears the frame's own mark while the
  // release of the locks below still asks about it.
  const bool frame_changed = has_current_frame_ && current_hooks_.changed();
  if (modified_ || decision_changed_ || tab_changed_[kPageStart] || tab_changed_[kPageDuration] ||
      tab_changed_[kPageEnd] || tab_changed_[kPageAttachment] || frame_changed) {
    const platform::Answer a = platform::ask("Dotaz", "Chcete uložit provedené změny?", 'Q',
                                             platform::Buttons::YesNoCancel, platform::Answer::Cancel);
    if (a == platform::Answer::Yes) {
      if (SaveCase())
        loaded_employee_ = main_ ? main_->GetEmployee() : nullptr;
      else
        can_close = false;
      manual_start_edited_ = manual_end_edited_ = false;
    } else if (a == platform::Answer::No) {
      // The case list keeps these objects: what the form changed in them
      // directly goes back.
      if (!G::kOlder && main_ && main_->GetEmployee() != loaded_employee_ && case_.current) {
        // The current state holds a copy of the employee's name, birth date and birth number,
        // written by the relink. The copy is rebuilt from the employee loaded originally, or
        // emptied when there was none.
        const EmployeeIdentity* was = nullptr;
        if (employees_ && loaded_employee_)
          for (const EmployeeIdentity* e : employees_->All())
            if (e->record == loaded_employee_) was = e;
        Record& s = *case_.current;
        (void)SetItem(s, 12614, was ? Utf8(was->first_name) : std::string());
        (void)SetItem(s, 12615, was ? Utf8(was->surname) : std::string());
        (void)SetItem(s, 12616, was ? core::DateToDotText(was->birth_date) : "00.00.0000");
        (void)SetItem(s, 12617, was ? was->birth_number : std::string());
      }
      // Gives the origin back its value from before MarkCorrectedByHand; the flag is set only when
      // that value was 1.
      if (manual_start_edited_ && case_.start) case_.start->SetOrigin(1);
      if (manual_end_edited_ && case_.end) case_.end->SetOrigin(1);
      manual_start_edited_ = manual_end_edited_ = false;
      if (!G::kOlder && services_.restore_payment) services_.restore_payment();
    } else {
      can_close = false;
    }
  }
  if (can_close && (tab_read_only_[kPageStart] || tab_read_only_[kPageDuration] || tab_read_only_[kPageEnd] ||
                    tab_read_only_[kPageAttachment] || frame_changed)) {
    if (services_.unlock_notices)
      services_.unlock_notices();
    else if (cases_ && cases_->Notices().Stream())
      cases_->Notices().Stream()->UnlockAll();
  }
  return can_close;
}

// The event is answered here and not handed to QDialog::closeEvent, which calls reject() and would
// put the question a second time. The menu item for closing arrives here too.
template <class G>
void TCaseDetailForm<G>::closeEvent(QCloseEvent* e) {
  if (CanClose())
    e->accept();
  else
    e->ignore();
}

// The form has no default button: Enter confirms what a field holds and
// never presses the first button of the window (the decision number's
// change would ask at once).
template <class G>
void TCaseDetailForm<G>::keyPressEvent(QKeyEvent* e) {
  // Enter on the numeric keypad carries the keypad modifier, which is masked out so that both
  // Enter keys behave alike. Combinations with Ctrl, Shift or Alt go on to QDialog.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

template <class G>
void TCaseDetailForm<G>::reject() {
  // Esc goes through the close question; a dropped-down list or calendar
  // takes Esc itself, so it closes only that.
  if (CanClose()) QDialog::reject();
}

// The end notice made by hand is written by the time the hook answers:
// the form shows it as if it had been loaded with the case, nothing unsaved.
template <class G>
void TCaseDetailForm<G>::CreateEndByHand() {
  if (!services_.create_end_manually || main_ == nullptr) return;
  // The hook is told whether unsaved changes exist and whether the tab is locked. Its false, or a
  // case still without an end, leaves the form as it was.
  if (!services_.create_end_manually(*main_, mUlozit_->isEnabled(), tab_read_only_[kPageEnd]) || !case_.end) return;
  tab_changed_.fill(false);
  modified_ = false;
  mUlozit_->setEnabled(false);
  // The end controls were hidden and empty until now, so this repeats for the new notice what Load
  // does for an existing one.
  for (const Binding& f : end_fields_) FillControl(f.control, *case_.end, f.code);
  if (services_.fill_end_section) services_.fill_end_section(*this);
  UkonceniScrollBox_->show();
  Find<QGroupBox>(this, "gb_HlaseniZamestnavatele")->setVisible(case_.GetBenefitKind() == 0);
  // A case takes one end notice, so the button goes off as soon as there is one.
  b_VytvorUkonceniRucne_->setEnabled(false);
  b_Ukonceni_TiskFormulare_->setEnabled(static_cast<bool>(services_.print_end));
  b_Ukonceni_ExportXML_->setEnabled(static_cast<bool>(services_.export_end));
  ShowEndNotice(tab_read_only_[kPageEnd], case_.end->GetOrigin());
}

// ---- opening -------------------------------------------------------------------

template <class G>
void TCaseDetailForm<G>::CreateBenefitClaimAttachment() {
  // The attachment is built from the records, so edits that are still only in the controls would
  // be missing from it.
  if (mUlozit_->isEnabled()) {
    platform::show_message("Info", "Pro správné vytvoření Přílohy PN je nutné údaje uložit", 'I');
    return;
  }
  Record* main = main_;
  master::Type_Kmen_obj* employee = nullptr;
  if (main != nullptr && main->GetEmployeeId() != 0) {
    employee = services_.attachment_employee
                   ? services_.attachment_employee(main->GetEmployeeId())
                   : const_cast<master::Type_Kmen_obj*>(static_cast<const master::Type_Kmen_obj*>(case_.EmployeeRecord()));
  }
  // A missing leading notice also ends here, because the employee stays null then. The code below
  // can therefore use main without testing it.
  if (employee == nullptr) {
    platform::show_message("Dpn musí být navázáno na Kmen",
                           "Pro vytvoření Přílohy pro nemocenskou je nutné mít tuto Dpn navázánu\r"
                           "na konkrétního zaměstnance - vyberte nahoře ID zaměstnance",
                           'W');
    return;
  }
  // The older generation knows no combination of parts and asks about a
  // missing duration notice whatever the benefit.
  const int kind = G::kOlder ? main->GetBenefitKind() : case_.GetBenefitKind();
  const bool ask_duration = G::kOlder || kind == 0;
  // The variant depends on the kind: 2 for a sickness and 1 for kinds 3, 4 and 5. Kinds 2 and 6
  // are asked about; without the chooser they get 5 and 0. The older generation keeps 0.
  int variant = 0;
  if (!G::kOlder) {
    if (kind == 0) variant = 2;
    else if (kind == 3 || kind == 4 || kind == 5) variant = 1;
    else if (kind == 2 || kind == 6) {
      const bool preset = kind == 2;
      if (services_.choose_combination) {
        const std::optional<int> chosen = services_.choose_combination(preset, false, preset);
        // An empty result means the choice was cancelled, and nothing has been reserved yet.
        if (!chosen) return;
        variant = *chosen;
      } else {
        variant = preset ? 5 : 0;
      }
    }
  }
  // The question appears when there is no duration notice and the case was not entered by hand. No
  // is the default, so a careless Enter does not create anything.
  if (ask_duration && case_.durations.empty() && !IsHandMadeCreationWay(main->GetOrigin()) &&
      platform::ask("Pokračovat?",
                    "Chcete vytvořit přílohu pro nemocenskou, ale nemáte k dispozici žádné potvrzení o Trvání DPN\r"
                    "Chcete skutečně pokračovat?",
                    'W', platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
    return;

  // The place of the attachment is reserved before anything is built: the
  // existing one is replaced in place, a new one takes a new record.
  auto* stream = cases_ ? cases_->Notices().Stream() : nullptr;
  std::int32_t position = -1;
  if (case_.attachment != nullptr) {
    if (platform::ask("Vytvořit znovu?",
                      "Znovuvytvoření smaže všechny doposud nastavené údaje a převezme\r"
                      "ze záložky \"Aktuální\" údaje týkající se Posledního dne v zaměstnání\r"
                      "Chcete pokračovat?",
                      'W', platform::Buttons::YesNo, platform::Answer::No) != platform::Answer::Yes)
      return;
    // The new attachment takes the record of the old one, so the file keeps a single attachment
    // for the case.
    position = case_.attachment->GetRecordNumber();
    const std::vector<std::int32_t> numbers{position};
    const bool locked = services_.lock_notices ? services_.lock_notices(numbers)
                                               : stream != nullptr && stream->LockRecordList(numbers);
    if (!locked) {
      platform::show_message("Nelze zamknout záznam", "Nelze nelze vyhradit data pro zápis", 'E');
      return;
    }
  } else {
    // The reserved position comes back through the argument, which is -1 before the call.
    const bool locked = services_.lock_new_notice ? services_.lock_new_notice(position)
                                                  : stream != nullptr && stream->LockNewRecord(position, true);
    if (!locked) {
      platform::show_message("Nelze zamknout záznam", "Nelze zapsat záznam pro přílohu - nelze vyhradit", 'E');
      return;
    }
  }
  // Created after a lock was obtained, so the refusals above don't release anything. It then
  // covers every later way out, including the end of the method.
  struct Unlock {
    TCaseDetailForm* form;
    decltype(stream) s;
    ~Unlock() {
      if (form->services_.unlock_notices)
        form->services_.unlock_notices();
      else if (s)
        s->UnlockAll();
    }
  } unlock{this, stream};

  screens::TAttachmentCreation how;
  how.benefit_kind = kind;
  how.combination = variant;
  how.record_position = position;
  how.employee = employee;
  how.today = services_.today();
  // The start parameters may be missing; the period and the computed mark then keep the defaults
  // of the structure.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    how.processing = core::TYPOBDOBI{sp->GetMonth(), sp->GetYear()};
    how.computed = sp->GetState() == 2;
  }
  if (params::TParam* p = params::CompanyParamsOrNull()) how.sign_place = core::TrimSpaces(p->ItemText("P405"));
  how.choose = [](const std::string& caption, const std::string& prompt, const std::vector<std::string>& items,
                  int preselect) { return tableview::AskComboChoice(caption, prompt, preselect, "", items, 14); };
  // Called after the other values are set, so the hook can replace any of them.
  if (services_.prepare_attachment_creation) services_.prepare_attachment_creation(how);
  auto made = std::make_unique<Record>();
  // False ends the creation with nothing written; the guard lets the reserved record go.
  if (!screens::CreateAttachmentRecord(case_, *main, how, assessment_table_, *made)) return;
  made->SetEmployee(main->GetEmployee());
  // The write comes before any change to the case, so memory and file agree about the attachment
  // if it fails.
  if (!Write(*made)) {
    // The case keeps its previous attachment; saying so beats a silent end.
    platform::show_message("Chyba", "Přílohu PN se nepodařilo zapsat do souboru.", 'E');
    return;
  }
  // An existing attachment is overwritten in place, so pointers to it elsewhere stay valid. A new
  // one is handed to the adopting hook, to the case list or, with neither, to this form, which
  // then deletes it in its destructor.
  if (case_.attachment != nullptr) {
    *case_.attachment = *made;
  } else if (services_.adopt_attachment) {
    case_.attachment = services_.adopt_attachment(std::move(made));
  } else if (cases_ != nullptr) {
    // The address is taken before the move, since made is empty afterwards.
    auto* raw = made.get();
    (void)cases_->Notices().Add(std::move(made));
    case_.attachment = raw;
  } else {
    own_attachment_ = std::move(made);
    case_.attachment = own_attachment_.get();
  }
  // The new attachment is what the file holds now.
  if (case_.attachment != nullptr) RememberFiled(*case_.attachment);
  tab_changed_.fill(false);
  mUlozit_->setEnabled(false);
  pages_->setTabText(kPageAttachment, QString::fromUtf8("PřílohaPN"));
  if (services_.fill_attachment_section) services_.fill_attachment_section(*this);
  P_PrilohaPN_->show();
  P_PrilohaPN_->setEnabled(true);
  b_PPN_TiskFormulare_->show();
  b_PPN_ExportXML_->show();
  // Reset a second time because filling the section can mark the tab as changed again; the
  // attachment has just been written and there is nothing to save.
  tab_changed_.fill(false);
  mUlozit_->setEnabled(false);
  // The older generation has no attachment for the other benefits.
  if (!G::kOlder && services_.other_benefit_dialog && case_.attachment != nullptr)
    services_.other_benefit_dialog(*case_.attachment);
  b_PPN_TiskFormulare_->setEnabled(true);
  b_PPN_ExportXML_->setEnabled(true);
}

// The member functions are defined in this source file, so other units can link against exactly
// these two generations. A further one would need its own line here.
template class TCaseDetailForm<Form25>;
template class TCaseDetailForm<FormOlder>;

namespace {
// Points to the dialog while it is running and is null otherwise. It does not own the form.
TF_KonkrDpnInfo25* g_open_form = nullptr;
TF_KonkrDpnInfo* g_open_older_form = nullptr;

// Runs the dialog to its end for either generation. It reports true whenever the dialog was shown,
// whether or not anything was saved.
template <class G>
bool ShowForm(typename G::Case& c, typename G::CaseList* cases, const EmployeeIndex* employees, int page_index,
              TCaseFormServices<G> services, TCaseDetailForm<G>*& open) {
  auto form = std::make_unique<TCaseDetailForm<G>>(nullptr, c, cases, employees, std::move(services));
  // Declared after the form and so destroyed before it: the global pointer is already null when
  // the form goes, also when an exception leaves the function.
  struct Clear {
    TCaseDetailForm<G>*& open;
    ~Clear() { open = nullptr; }
  } clear{open};
  // Set after the constructor has finished, so hooks called while the form is being built and
  // loaded still see no open form.
  open = form.get();
  // Page 0 is taken as "no particular page": a case with a current state opens on that tab. Any
  // other page asked for is kept.
  if (c.current && page_index == 0) page_index = kPageCurrent;
  form->OpenOnPage(page_index);
  form->exec();
  return true;
}
}  // namespace

// Null when no such dialog is open, so callers have to test the result. The pointer must not be
// kept beyond the life of the dialog.
TF_KonkrDpnInfo25* OpenCaseDetailForm() { return g_open_form; }
TF_KonkrDpnInfo* OpenOlderCaseDetailForm() { return g_open_older_form; }

// The two overloads differ in the record types, which choose the generation and its global
// pointer. The call returns after the dialog was closed.
bool ShowCaseDetailForm(dpn25::Type_Neschopenka_obj& c, dpn25::TExtObjectListNeschopenka25* cases,
                        const EmployeeIndex* employees, int page_index, CaseFormServices services) {
  return ShowForm<Form25>(c, cases, employees, page_index, std::move(services), g_open_form);
}

bool ShowCaseDetailForm(dpn::Type_Neschopenka_obj& c, dpn::TExtObjectListNeschopenka* cases,
                        const EmployeeIndex* employees, int page_index, OlderCaseFormServices services) {
  return ShowForm<FormOlder>(c, cases, employees, page_index, std::move(services), g_open_older_form);
}

}  // namespace pel::sickleave::caseform
