/*
 * Builds and runs the modal editor of one employee's personnel data, a dialog of seven tabs, two
 * of which come from factories registered from outside. The constructor builds the controls and
 * then opens the record: it works out whether the user may edit, locks and re-reads the record,
 * and fills the controls. Edits set flags per page. The personnel record is written as a whole on
 * Save or at closing, while a user-data page is written as soon as it is left. Closing runs one
 * query that settles the current page, offers to save, releases the lock and refreshes the
 * archive. The last function checks rights and data before it shows the form.
 */
#include "editors/personnel/editor/F_Pers1_6.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <map>
#include <system_error>

#include "core/app/map_links.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "master/pers/PersonalTexts.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "payrolldata/userdata/UserDataDefinitions.h"
#include "records/builtin/registration_code_tables.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/recordcontrols/DFDEditForms.h"
#include "records/dfd/Udaj_spec.h"
#include "tableview/engine/U_WTIF.h"
#include "ui/app/form_print.h"
#include "ui/viewers/FileInfo.h"

namespace pel::editors::personnel {

namespace fs = std::filesystem;

namespace {

// TSlot is local to the function and so a type of its own. LayerState<TSlot> here and the one in
// course_factory are therefore different instantiations, although the two structs look alike.
TPersonnelPageFactory& pay_factory() {
  struct TSlot {
    TPersonnelPageFactory value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
TPersonnelPageFactory& course_factory() {
  struct TSlot {
    TPersonnelPageFactory value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// These numbers go with every bound control and decide how it is treated: keys of kPersFile are
// normalised before the lookup, fields of kUserDataFile are moved as plain texts, and RecordOfFile
// turns the number into a record.
constexpr int kPersFile = 34;
constexpr int kMasterFile = 1;
constexpr int kUserDataFile = 69;

// The position in this list is what the record stores under PE_KT01 to PE_KT10: "Mobil zaměstnání"
// is kept as 3. Entries may be added at the end, but reordering them would change the meaning of
// saved data. A longer list also needs the upper limit 11 in ShowValues raised.
const std::vector<std::string>& contact_kinds() {
  static const std::vector<std::string> items = {
      "--", "Telefon zaměstnání", "Telefon soukromý", "Mobil zaměstnání", "Mobil soukromý", "Fax zaměstnání",
      "Fax soukromý", "Pager zaměstnání", "Pager soukromý", "IM(icq) zaměstnání", "IM(icq) soukromý", "Jiný"};
  return items;
}

// Stored by position like the contact kinds, under PE_R1 to PE_R5: "B" is kept as 4 and "T" as 15.
// ShowValues limits the value to 15, so that limit and this list must change together.
const std::vector<std::string>& licence_groups() {
  static const std::vector<std::string> items = {"--", "A1", "A",   "B1",  "B",  "C1", "C", "D1",
                                                 "D",  "BE", "C1E", "CE", "D1E", "DE", "AM", "T"};
  return items;
}

// Pads to two places for item keys and control names: 7 gives "07", 12 stays "12".
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char holding a non-ASCII byte can be.
std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// With the error_code overload a file that cannot be queried counts as missing instead of
// throwing. A folder of that name gives false too.
bool file_exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(core::NativePath(path), ec);
}

// The entries of a personnel code list as its combo boxes show them:
// number, three dots, text; empty when the list is not there.
std::vector<std::string> code_list_entries(int kind) {
  std::vector<std::string> out;
  try {
    if (!file_exists(payrolldata::PersonnelCodeListPath(kind))) return out;
    payrolldata::TExtObjectListPersCis list(static_cast<std::uint8_t>(kind));
    // Any result other than Loaded gives an empty list, the same answer as a missing file.
    if (list.Load({}) != core::LoadResult::Loaded) return out;
    for (int i = 0; i < list.Count(); ++i) {
      payrolldata::Type_Cis_obj* e = list.RecordAt(i);
      if (e == nullptr) continue;
      // Number 0 with the text "--" is the "nothing chosen" entry and is shown without its number.
      // Any other entry gets the number in front: 3 with " Text " becomes "3...Text".
      out.push_back(e->GetNumber() == 0 && core::TrimSpaces(e->GetContent()) == "--"
                        ? "--"
                        : std::to_string(e->GetNumber()) + "..." + core::TrimSpaces(e->GetContent()));
    }
  } catch (const std::exception&) {
    // An error halfway drops the entries read so far, so a combo box gets the whole list or none.
    // With none, Collect leaves the stored item alone.
    out.clear();
  }
  return out;
}

// The box is made without a parent; adding it to the page's layout hands it to the widget that
// layout belongs to. The caller gets the grid inside the box, not the box.
QGridLayout* group(QVBoxLayout* page, const char* title) {
  auto* box = new QGroupBox(QString::fromUtf8(title));
  auto* grid = new QGridLayout(box);
  page->addWidget(box);
  return grid;
}

void label(QGridLayout* grid, int row, int column, const char* text) {
  grid->addWidget(new QLabel(QString::fromUtf8(text)), row, column);
}

}  // namespace

// Must run before a form is constructed, because BuildPages reads the factories while it creates
// the tabs. An empty factory is allowed and gives a blank tab.
void SetPersonnelPageFactories(TPersonnelPageFactory payDevelopment, TPersonnelPageFactory courses) {
  pay_factory() = std::move(payDevelopment);
  course_factory() = std::move(courses);
}

// The employee and the view are kept by reference and must outlive the form. The order matters:
// the personnel record and the context are set first because the page factories receive the
// context, and Open comes last because it fills controls that BuildPages has created.
TF_Aktualizace_pers::TF_Aktualizace_pers(QWidget* owner, pel::master::Type_Kmen_obj& employee,
                                         pel::tableview::TExtTableIndexFilter& view)
    : QDialog(owner), kmen_(employee), view_(view) {
  setObjectName("F_Aktualizace_pers");
  setModal(true);
  setMinimumSize(800, 580);
  resize(940, 720);
  // The cast gives null when the employee has no personnel record attached or one of another type.
  // The form still opens then, but Open makes it read-only and shows no values.
  pers_ = dynamic_cast<pel::master::Type_Pers_obj*>(kmen_.PersonalRecord());
  context_.kmen = &kmen_;
  context_.view = &view_;
  archive_list_ = view_.EOLPers && view_.EOLPers->FileKind == pel::master::TExtObjectListPers::kArchiveFile;
  BuildPages();
  Open();
}

TF_Aktualizace_pers::~TF_Aktualizace_pers() {
  if (view_.EOLPers && view_.EOLPers->Stream() != nullptr) {
    // A form freed without its close query leaves no lock behind either.
    if (!closed_ && !read_only_) view_.EOLPers->Stream()->UnlockAll();
    // Ends the edit mode that LockRecord marks on the stream. The stream belongs to the view's
    // list and lives on after the form, so the mark must not stay behind.
    view_.EOLPers->Stream()->ClearEditMode();
  }
  if (pers_ != nullptr) pers_->FreeLinkedLists();
  // Only parameters this form had to create are dropped. Those that existed before it was opened
  // are still in use elsewhere.
  if (created_params_) params::ResetCompanyParams();
}

// ---- building ---------------------------------------------------------------------

template <typename T>
T* TF_Aktualizace_pers::AddBound(QGridLayout* grid, int row, int column, const char* name, const std::string& key,
                                 int file, int page) {
  // Creates a control, ties it to one item of a record and lists it in bound_, from which
  // ShowValues fills it and the save methods collect it. The caller gets the typed control back
  // and can add pick-list entries or hide it.
  auto* control = new T;
  control->setObjectName(name);
  grid->addWidget(control, row, column);
  records::Type_Udaj_spec_obj spec;
  // The normalised key is the one kept in bound_. User-data keys such as "_st01" are looked up as
  // written.
  const std::string definition_key = file == kPersFile ? pel::master::NormalisePersonalItemKey(key) : key;
  // A key the definition file lacks leaves the control unbound and
  // disabled: bound to another item it would show and save a wrong value.
  if (spec.LoadByKey(file, definition_key) && control->SET_Udaj_spec(spec, false)) {
    // The control goes in twice: as a widget, for casts to the Qt classes, and as the bound
    // interface, through which values are set, read and checked.
    bound_.push_back({control, control, file, page, definition_key});
  } else {
    control->setEnabled(false);
  }
  Watch(control, page);
  return control;
}

// These combo boxes are not entered in bound_. Their index is moved by hand in ShowValues and
// CollectPersonnelValues, so a new one needs a line in both.
QComboBox* TF_Aktualizace_pers::AddPlainCombo(QGridLayout* grid, int row, int column, const QString& name,
                                              const std::vector<std::string>& items, int page) {
  auto* combo = new QComboBox;
  combo->setObjectName(name);
  for (const std::string& i : items) combo->addItem(QString::fromStdString(i));
  grid->addWidget(combo, row, column);
  Watch(combo, page);
  return combo;
}

// textEdited and activated fire for what the user does, not for setText or setCurrentIndex, so
// filling the form does not mark it as changed. A control that is neither a line edit nor a combo
// box is not watched here and needs its own connection, as the mail check box has.
void TF_Aktualizace_pers::Watch(QWidget* control, int page) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    connect(edit, &QLineEdit::textEdited, this, [this, page] { MarkChanged(page); });
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    connect(combo, &QComboBox::activated, this, [this, page] { MarkChanged(page); });
  }
}

void TF_Aktualizace_pers::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  menu->setObjectName("M_Pers");
  M_Ulozit = menu->addAction(QString::fromUtf8("Uložit"));
  M_Ulozit->setObjectName("M_Ulozit");
  QMenu* print = menu->addMenu(QString::fromUtf8("Tisk"));
  print->setObjectName("M_Tisk");
  QAction* print_form = print->addAction(QString::fromUtf8("Tisk formuláře"));
  print_form->setObjectName("F_Aktualizace_kmeneMT_TiskForm");
  connect(print_form, &QAction::triggered, this, [this] { ui::PrintFormWithDialog(this); });
  M_Zavrit = menu->addAction(QString::fromUtf8("Zavřít"));
  M_Zavrit->setObjectName("M_Zavrit");
  QAction* version = menu->addAction(QString::fromUtf8("Verze"));
  version->setObjectName("M_Verze");
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  // Save first settles the current page as if it were being left: user data are written, and a
  // course record still being edited stops the save. The false keeps the record locked, since the
  // form stays open for more edits.
  connect(M_Ulozit, &QAction::triggered, this, [this] {
    if (CheckPageBeforeLeave()) (void)SavePersonnelRecord(false);
  });
  // close() leads to closeEvent, so this menu item asks the same questions as the close box.
  connect(M_Zavrit, &QAction::triggered, this, [this] { close(); });
  layout->setMenuBar(menu);

  // The header panel is the same on every page.
  Panel1 = new QWidget(this);
  Panel1->setObjectName("Panel1");
  auto* header = new QHBoxLayout(Panel1);
  // Adds a caption and its value side by side. The value is read once, here, and is not updated
  // while the form is open.
  const auto head = [&](const char* caption, const char* name, const std::string& value) {
    header->addWidget(new QLabel(QString::fromUtf8(caption)));
    auto* l = new QLabel(QString::fromStdString(value));
    l->setObjectName(name);
    header->addWidget(l);
  };
  head("Útvar", "L_Utvar", kmen_.ItemText("Y1b"));
  head("Os.Čís.", "L_OsCis", kmen_.ItemText("Y1a"));
  head("", "L_Jmeno", kmen_.FullName(false));
  head("ID", "L_ID", kmen_.ItemText("Y1e"));
  head("Kat", "L_Kat", kmen_.ItemText("Y1c"));
  head("Prac.st.", "L_PracSt", kmen_.ItemText("Y10d"));
  layout->addWidget(Panel1);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->setDocumentMode(true);
  layout->addWidget(PageControl1);
  const char* captions[kPageCount] = {"Základní údaje", "Pracovní poměr / Vzdělání", "Platový a funkční vývoj",
                                      "Školení - Lékaři", "Další údaje", "Data 1", "Data 2"};
  const char* names[kPageCount] = {"TS_ZaklUdaje", "TS_PracPomerVzdel", "TS_PlatovyFunkcniVyvoj", "TS_SkoleniLekari",
                                   "TS_DalsiUdaje", "TS_Data1", "TS_Data2"};
  // Stays null for the two factory pages. That tells the loop to put them into the tab directly,
  // without a scroll area, and leaves the five own pages to be filled below.
  QWidget* own[kPageCount] = {};
  // Tabs are added in the order of the page constants, so a tab index and a page constant are the
  // same number. The change flags, external_ and PageChangedTo all rely on this.
  for (int p = 0; p < kPageCount; ++p) {
    QWidget* page = nullptr;
    if (p == kPayDevelopment) page = PlaceExternalPage(p, pay_factory());
    else if (p == kCourses) page = PlaceExternalPage(p, course_factory());
    else page = own[p] = new QWidget;
    page->setObjectName(names[p]);
    if (own[p] == nullptr) {
      PageControl1->addTab(page, QString::fromUtf8(captions[p]));
      continue;
    }
    // The form's own pages hold more rows than its smallest size shows:
    // they scroll rather than squeeze their rows together.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QString::fromUtf8(names[p]) + "_Scroll");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    PageControl1->addTab(scroll, QString::fromUtf8(captions[p]));
  }
  BuildBasicPage(own[kBasic]);
  BuildEmploymentPage(own[kEmployment]);
  BuildFurtherPage(own[kFurther]);
  BuildUserDataPage(own[kData1], 1, kData1);
  BuildUserDataPage(own[kData2], 11, kData2);
  // Connected only after the tabs exist: the first addTab makes tab 0 current and emits
  // currentChanged, which would run the page checks on a half-built form.
  connect(PageControl1, &QTabWidget::currentChanged, this, &TF_Aktualizace_pers::PageChangedTo);

  auto* status = new QStatusBar(this);
  // Open writes the reason why the form is read-only into this label, hence the bold red text.
  SB_AktPers = new QLabel(status);
  SB_AktPers->setObjectName("SB_AktPers");
  SB_AktPers->setStyleSheet("color: red; font-weight: bold; padding-top: 3px;");
  status->addWidget(SB_AktPers, 1);
  layout->addWidget(status);
}

// If there is no factory, or it returns null, the tab gets an empty widget and external_ keeps
// null for it. That is why the loops over external_ test for null. The page is made without a
// parent and the tab widget adopts it.
QWidget* TF_Aktualizace_pers::PlaceExternalPage(int page, const TPersonnelPageFactory& factory) {
  TPersonnelPage* made = factory ? factory(context_, nullptr) : nullptr;
  if (made == nullptr) return new QWidget;
  external_[page] = made;
  connect(made, &TPersonnelPage::Changed, this, [this, page] { MarkChanged(page); });
  return made;
}

void TF_Aktualizace_pers::BuildBasicPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  v->addLayout(top);
  // The photo with its two buttons.
  auto* photo = new QGroupBox(QString::fromUtf8("Foto"));
  auto* pv = new QVBoxLayout(photo);
  i_Foto = new QLabel;
  i_Foto->setObjectName("i_Foto");
  i_Foto->setFixedSize(120, 150);
  // The picture is stretched to the fixed 120 by 150 label without keeping its proportions.
  i_Foto->setScaledContents(true);
  pv->addWidget(i_Foto);
  auto* load = new QPushButton(QString::fromUtf8("Nahrát"));
  load->setObjectName("b_FotoNahrat");
  auto* remove = new QPushButton(QString::fromUtf8("Zrušit"));
  remove->setObjectName("b_FotoZrusit");
  pv->addWidget(load);
  pv->addWidget(remove);
  connect(load, &QPushButton::clicked, this, &TF_Aktualizace_pers::b_FotoNahratClick);
  connect(remove, &QPushButton::clicked, this, &TF_Aktualizace_pers::b_FotoZrusitClick);
  top->addWidget(photo);

  auto* contacts_box = new QGroupBox(QString::fromUtf8(" Kontakty "));
  auto* cv = new QVBoxLayout(contacts_box);
  top->addWidget(contacts_box, 1);
  QGridLayout* mail = group(cv, " Typ: e-mail ");
  chb_VyplatniListkyMailem = new QCheckBox(QString::fromUtf8("Výplatní lístky e-mailem"));
  chb_VyplatniListkyMailem->setObjectName("chb_VyplatniListkyMailem");
  // clicked is emitted for the user's click but not by setChecked, so loading the value or putting
  // it back after a failed copy does not mark the page.
  connect(chb_VyplatniListkyMailem, &QCheckBox::clicked, this, [this] { MarkChanged(kBasic); });
  mail->addWidget(chb_VyplatniListkyMailem, 0, 0, 1, 2);
  label(mail, 1, 0, "Typ výplatního lístku mailem");
  auto* kind = AddBound<ui::TDFDCmbBxEdit>(mail, 1, 1, "cb_TypVyplListkuMailem", "PE042", kPersFile, kBasic);
  kind->SetItemsFromArray({"0...QJO", "1...PDF"});
  label(mail, 2, 0, "Heslo pro PDF");
  AddBound<ui::TDFDStrEdit>(mail, 2, 1, "se_HesloProPDF", "PE043", kPersFile, kBasic)->setEchoMode(QLineEdit::Password);
  label(mail, 3, 0, "Zaměstnání  e-mail (použit pro zasílání)");
  AddBound<ui::TDFDStrEdit>(mail, 3, 1, "se_EmailZam", "PE010", kPersFile, kBasic);
  label(mail, 4, 0, "Soukromý e-mail");
  AddBound<ui::TDFDStrEdit>(mail, 4, 1, "se_EmailDom", "PE011", kPersFile, kBasic);

  QGridLayout* other =
      group(cv, " Typ: Ostatní               Hodnota/údaj1                                Poznámka/údaj2 ");
  // Control names carry the plain number and item keys the two-digit one: row 3 has
  // se_Kontakt_Udaj_3 bound to PE_KU03. The c_str() of the temporary name is valid until the call
  // ends, and setObjectName has made its own QString by then.
  for (int n = 1; n <= 10; ++n) {
    const std::string nn = two_digits(n);
    contact_kinds_.push_back(
        AddPlainCombo(other, n, 0, QString("stcb_Kontakt_Typ_%1").arg(n), contact_kinds(), kBasic));
    AddBound<ui::TDFDStrEdit>(other, n, 1, ("se_Kontakt_Udaj_" + std::to_string(n)).c_str(), "PE_KU" + nn, kPersFile,
                              kBasic);
    AddBound<ui::TDFDStrEdit>(other, n, 2, ("se_Kontakt_Poznamka_" + std::to_string(n)).c_str(), "PE_KP" + nn,
                              kPersFile, kBasic);
  }

  // The pick list is built before it is read; the one copy then serves the state column of all
  // five documents.
  records::BuildCountryPickList();
  const std::vector<std::string> countries = records::CountryPickList();
  QGridLayout* docs = group(v, " Doklady, průkazy");
  label(docs, 0, 1, "Číslo");
  label(docs, 0, 2, "Platnost do");
  label(docs, 0, 3, "Vydal stát");
  label(docs, 0, 4, "Orgán, který doklad vydal");
  struct Row {
    const char* caption;
    const char *number, *number_key, *valid, *valid_key, *state, *state_key, *authority, *authority_key;
  };
  // One row for each document: its caption, then control name and item key for number, validity,
  // issuing state and authority. The order within a row must follow the fields of Row, because
  // they are all plain strings and a swap would still compile.
  static const Row rows[] = {
      {"Trvalý pobyt", "se_CisDoklTrvalyPobyt", "PE041", "de_PlatnostTrvalyPobytDo", "PE053",
       "cb_TrvalyPobytVydalStat", "PE054", "se_OrganTrvalyPobytVydal", "PE055"},
      {"Pas", "se_CisloPasu", "PE036", "de_PlatnostPasuDo_d", "PE037", "cb_PasVydalStat", "PE048", "se_OrganPasVydal",
       "PE051"},
      {"Občanský průkaz", "se_CisloOP", "PE002", "de_PlatnostOPdo_d", "PE035", "cb_ObcankuVydalStat", "PE047",
       "se_OrganObcankuVydal", "PE052"},
      {"Jiný doklad", "se_JinyPrukazCislo", "PE045", "de_JinyPrukazPlatnostDo", "PE046", "cb_JinyPrukazVydalStat",
       "PE050", "se_OrganJinyPrukazVydal", "PE057"},
      {"Řidičský průkaz", "se_CisloRP", "PE038", "de_PlatnostRPdo_d", "PE039", "cb_RidicakVydalStat", "PE049",
       "se_OrganRidicakVydal", "PE056"}};
  int r = 1;
  for (const Row& row : rows) {
    label(docs, r, 0, row.caption);
    AddBound<ui::TDFDStrEdit>(docs, r, 1, row.number, row.number_key, kPersFile, kBasic);
    AddBound<ui::TDFDDateEdit>(docs, r, 2, row.valid, row.valid_key, kPersFile, kBasic);
    AddBound<ui::TDFDCmbBxEdit>(docs, r, 3, row.state, row.state_key, kPersFile, kBasic)->SetItemsFromArray(countries);
    AddBound<ui::TDFDStrEdit>(docs, r, 4, row.authority, row.authority_key, kPersFile, kBasic);
    ++r;
    if (std::string(row.number) == "se_JinyPrukazCislo") {
      AddBound<ui::TDFDStrEdit>(docs, r++, 0, "se_JinyPrukazTyp", "PE044", kPersFile, kBasic);
    }
  }
  // The series of the identity card is kept but no longer shown.
  AddBound<ui::TDFDStrEdit>(docs, r, 1, "se_SerOP", "PE003", kPersFile, kBasic)->hide();
  label(docs, ++r, 0, "Skupiny");
  // The five combo boxes take columns 1 to 5, and their order in licence_groups_ gives the item:
  // the first is PE_R1, the last PE_R5.
  for (int n = 1; n <= 5; ++n)
    licence_groups_.push_back(AddPlainCombo(docs, r, n - 1 + 1, QString("stcb_Ridicak_%1").arg(n), licence_groups(),
                                            kBasic));
  // Groups the definition file has no item for cannot be kept: disabled
  // rather than dropped silently at the save.
  records::Type_Udaj_spec_obj group_spec;
  // PE_R1 is looked up for the whole set: if it is missing, all five boxes are disabled.
  if (!group_spec.LoadByKey(kPersFile, pel::master::NormalisePersonalItemKey("PE_R1")))
    for (QComboBox* g : licence_groups_) g->setEnabled(false);
  label(docs, ++r, 0, "Export");
  AddBound<ui::TDFDYesNoEdit>(docs, r, 1, "yn_RidicProExport", "PE040", kPersFile, kBasic);

  // BtMapaBydlisteClick finds street, both house numbers and town by their object names. Renaming
  // one of these controls gives no error; that part would just be missing from the map search.
  QGridLayout* address = group(v, " Přechodné bydliště ");
  label(address, 0, 0, "Ulice");
  AddBound<ui::TDFDStrEdit>(address, 0, 1, "se_UlicePrech", "PE005", kPersFile, kBasic);
  label(address, 0, 2, "Číslo");
  label(address, 0, 3, "popisné");
  AddBound<ui::TDFDStrEdit>(address, 0, 4, "se_CisloPopPrech", "PE032", kPersFile, kBasic);
  label(address, 0, 5, "orientační");
  AddBound<ui::TDFDStrEdit>(address, 0, 6, "se_CisloOriPrech", "PE033", kPersFile, kBasic);
  label(address, 1, 0, "Obec");
  AddBound<ui::TDFDStrEdit>(address, 1, 1, "se_ObecPrech", "PE004", kPersFile, kBasic);
  label(address, 1, 2, "PSČ");
  AddBound<ui::TDFDStrEdit>(address, 1, 4, "se_PSCprech", "PE034", kPersFile, kBasic);
  label(address, 1, 5, "Stát:    CZ");
  auto* map = new QPushButton(QString::fromUtf8(" > Najít na mapě"));
  map->setObjectName("BtMapaBydliste");
  address->addWidget(map, 1, 6);
  connect(map, &QPushButton::clicked, this, &TF_Aktualizace_pers::BtMapaBydlisteClick);
}

// Builds the controls for the contract, education and languages. Combo boxes fed by
// code_list_entries may stay empty when the list cannot be read, and Collect then skips them.
void TF_Aktualizace_pers::BuildEmploymentPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  QGridLayout* work = group(v, " Pracovní poměr ");
  label(work, 0, 0, "Poslední dodatek smlouvy");
  AddBound<ui::TDFDDateEdit>(work, 0, 1, "de_PoslDodatPS", "PE012", kPersFile, kEmployment);
  label(work, 1, 0, "Datum vystavení prac. smlouvy");
  AddBound<ui::TDFDDateEdit>(work, 1, 1, "de_PracSmlDatumVystaveni", "PE031", kPersFile, kEmployment);
  label(work, 2, 0, "Vynětí z evidenčního stavu");
  AddBound<ui::TDFDDateEdit>(work, 2, 1, "de_VynetiES", "PE013", kPersFile, kEmployment);
  label(work, 3, 0, "Zkušební doba v měsících");
  AddBound<ui::TDFDCmbBxEdit>(work, 3, 1, "cb_ZkusDoba", "PE014", kPersFile, kEmployment)
      ->SetItemsFromArray({"0", "1", "2", "3", "4", "5", "6"});
  label(work, 4, 0, "Pracoviště");
  AddBound<ui::TDFDCmbBxEdit>(work, 4, 1, "cb_Pracoviste", "PE009", kPersFile, kEmployment)
      ->SetItemsFromArray(code_list_entries(2));

  QGridLayout* education = group(v, " Vzdělání ");
  label(education, 0, 0, "Ukončeno");
  AddBound<ui::TDFDDateEdit>(education, 0, 1, "de_VzdelaniUkonceno", "PE017", kPersFile, kEmployment);
  label(education, 1, 0, "Obor vyučení/studia");
  AddBound<ui::TDFDCmbBxEdit>(education, 1, 1, "cb_OborC", "PE018", kPersFile, kEmployment)
      ->SetItemsFromArray(code_list_entries(4));
  label(education, 2, 0, "Obor - upřesnění");
  AddBound<ui::TDFDStrEdit>(education, 2, 1, "se_OborText", "PE028", kPersFile, kEmployment);

  QGridLayout* languages = group(v, " Jazykové znalosti ");
  label(languages, 0, 0, "Stupeň");
  label(languages, 0, 1, "Jazyk");
  // Both lists are read from their files once and used for all five rows. The keys here have a
  // single digit, PE_JS1 and PE_JJ1, unlike the contact keys.
  const std::vector<std::string> levels = code_list_entries(6);
  const std::vector<std::string> names = code_list_entries(3);
  for (int n = 1; n <= 5; ++n) {
    AddBound<ui::TDFDCmbBxEdit>(languages, n, 0, ("cb_JazykoveZnalosti_Stupen_" + std::to_string(n)).c_str(),
                                "PE_JS" + std::to_string(n), kPersFile, kEmployment)
        ->SetItemsFromArray(levels);
    AddBound<ui::TDFDCmbBxEdit>(languages, n, 1, ("cb_JazykoveZnalosti_Jazyk_" + std::to_string(n)).c_str(),
                                "PE_JJ" + std::to_string(n), kPersFile, kEmployment)
        ->SetItemsFromArray(names);
  }
  v->addStretch();
}

void TF_Aktualizace_pers::BuildFurtherPage(QWidget* page) {
  auto* v = new QVBoxLayout(page);
  QGridLayout* children = group(v, "");
  label(children, 0, 0, "Počet vychovaných dětí");
  // Shown for information only. Qt leaves a widget that was disabled by itself disabled when its
  // page is enabled, so SetPagesEnabled does not open it for editing.
  AddBound<ui::TDFDNumEdit>(children, 0, 1, "ne_PocetDeti", "PE021", kPersFile, kFurther)->setEnabled(false);
  label(children, 1, 0,
        "Tento údaj je od 2013 přesunut (zkontrolujte ve Mzdy - Nápočty - 63g Počet vychovaných dětí)");
  QGridLayout* spouse = group(v, "Manžel{-ka}");
  label(spouse, 0, 0, "Jméno");
  AddBound<ui::TDFDStrEdit>(spouse, 0, 1, "se_ManzelJmeno", "PE023", kPersFile, kFurther);
  label(spouse, 1, 0, "Příjmení");
  AddBound<ui::TDFDStrEdit>(spouse, 1, 1, "se_ManzelPrijmeni", "PE022", kPersFile, kFurther);
  label(spouse, 2, 0, "Narozen");
  AddBound<ui::TDFDDateEdit>(spouse, 2, 1, "d_ManzelNarozen", "PE024", kPersFile, kFurther);
  label(spouse, 3, 0, "Rodné číslo");
  // The number is held as two items, the part before the slash in PE025 and the part after it in
  // PE026.
  AddBound<ui::TDFDNumEdit>(spouse, 3, 1, "ne_ManzelRodCis1", "PE025", kPersFile, kFurther);
  label(spouse, 3, 2, "/");
  AddBound<ui::TDFDNumEdit>(spouse, 3, 3, "ne_ManzelRodCis2", "PE026", kPersFile, kFurther);
  v->addStretch();
}

// Builds ten slots from first_slot on: 1 gives slots 01 to 10, 11 gives 11 to 20. Every panel,
// caption and control gets a name ending in its slot number, and Open finds them by these names to
// set captions and hide what is not defined.
void TF_Aktualizace_pers::BuildUserDataPage(QWidget* page, int first_slot, int page_index) {
  auto* v = new QVBoxLayout(page);
  for (int slot = first_slot; slot < first_slot + 10; ++slot) {
    const std::string nn = two_digits(slot);
    auto* panel = new QGroupBox;
    panel->setObjectName(QString::fromStdString("P_UD_" + nn));
    panel->setProperty("tag", slot);
    auto* grid = new QGridLayout(panel);
    auto* title = new QLabel;
    title->setObjectName(QString::fromStdString("L_Udaj_" + nn));
    grid->addWidget(title, 0, 0);
    // Name prefixes and key prefix for the four parts of a slot. The same control and caption
    // names are listed again in Open, in this order, and must be kept in step.
    const struct {
      const char* control;
      const char* caption;
      const char* key;
    } parts[] = {{"se_ShortText_", "L_ShortText_", "_st"},
                 {"se_LongText_", "L_LongText_", "_lt"},
                 {"de_Datum1_", "L_Datum1_", "_d1"},
                 {"de_Datum2_", "L_Datum2_", "_d2"}};
    // Column 0 holds the slot's title; the four pairs of caption and control then fill columns 1
    // to 8.
    int column = 1;
    for (const auto& part : parts) {
      auto* caption = new QLabel;
      caption->setObjectName(QString::fromStdString(part.caption + nn));
      grid->addWidget(caption, 0, column++);
      const std::string name = part.control + nn;
      QWidget* control =
          part.control[0] == 'd'
              ? static_cast<QWidget*>(AddBound<ui::TDFDDateEdit>(grid, 0, column++, name.c_str(), part.key + nn,
                                                                 kUserDataFile, page_index))
              : AddBound<ui::TDFDStrEdit>(grid, 0, column++, name.c_str(), part.key + nn, kUserDataFile, page_index);
      control->setProperty("tag", slot);
    }
    v->addWidget(panel);
  }
  v->addWidget(new QLabel(
      QString::fromUtf8("Poznámka : položky si nastavte v nabídce 2.A.9 - Definice personálních uživatelských  dat")));
  v->addStretch();
}

// ---- opening -------------------------------------------------------------------------

void TF_Aktualizace_pers::Open() {
  PageControl1->setCurrentIndex(0);
  previous_page_ = 0;
  // Without a photo of the employee the common default picture is shown.
  ShowPhoto(file_exists(PhotoPath()) ? PhotoPath() : DefaultPhotoPath());

  // The parameters are created when nobody has done so yet, and the flag tells the destructor to
  // drop them again.
  if (params::CompanyParamsOrNull() == nullptr) {
    created_params_ = true;
    (void)params::CompanyParams();
  }

  // The user data of the employee as the file holds them now.
  const std::uint8_t mode = archive_list_ ? 4 : 0;
  // The steps build on each other: the lists must exist before the definitions are loaded and the
  // records linked to the employees, and only then can this employee's record be asked for.
  view_.EnsureUserData(mode);
  if (view_.DefUzivData) (void)view_.DefUzivData->Load();
  view_.LinkUserData();
  user_data_ = view_.UserDataOf(kmen_);
  // An employee without user data gets an empty record owned by the form, already carrying his id
  // and position, so the pages work the same way and SaveUserData can write it.
  if (user_data_ == nullptr) {
    own_user_data_ = std::make_unique<payrolldata::Type_UzivData_obj>();
    own_user_data_->employee_id = kmen_.EmployeeId();
    own_user_data_->record_number = kmen_.Ppos();
    user_data_ = own_user_data_.get();
  }
  user_data_->SetMaster(&kmen_);
  if (view_.EOLUzivData && user_data_->record_number > 0) {
    try {
      view_.EOLUzivData->OpenForUpdate();
      payrolldata::Type_UzivData_obj fresh;
      // The values from the file replace those in memory only if the record there has no owner or
      // belongs to this employee. A record of somebody else, or a failed read, leaves the values
      // as they were.
      if (view_.EOLUzivData->ReadFromFile(user_data_->record_number, fresh) &&
          (fresh.employee_id == 0 || fresh.employee_id == kmen_.EmployeeId()))
        user_data_->values = fresh.values;
      view_.EOLUzivData->CloseFile();
    } catch (const std::exception&) {
      // The file is closed on the error path as well, and the form carries on with the values
      // already in memory.
      view_.EOLUzivData->CloseFile();
    }
  }
  // The slots by their definitions.
  for (int slot = 1; slot <= payrolldata::kUserDataItems; ++slot) {
    const std::string nn = two_digits(slot);
    payrolldata::TUserDataEntry entry;
    if (view_.DefUzivData) entry = view_.DefUzivData->definitions.at(slot - 1);
    const auto named = [&](const std::string& name) { return findChild<QWidget*>(QString::fromStdString(name)); };
    named("P_UD_" + nn)->setVisible(entry.used);
    static_cast<QLabel*>(named("L_Udaj_" + nn))->setText(QString::fromStdString(entry.name));
    const std::pair<bool, std::string> parts[] = {{entry.short_text_used, entry.short_text_caption},
                                                  {entry.long_text_used, entry.long_text_caption},
                                                  {entry.date1_used, entry.date1_caption},
                                                  {entry.date2_used, entry.date2_caption}};
    const char* controls[] = {"se_ShortText_", "se_LongText_", "de_Datum1_", "de_Datum2_"};
    const char* captions[] = {"L_ShortText_", "L_LongText_", "L_Datum1_", "L_Datum2_"};
    for (int i = 0; i < 4; ++i) {
      auto* caption = static_cast<QLabel*>(named(captions[i] + nn));
      caption->setText(QString::fromStdString(parts[i].second));
      caption->setVisible(parts[i].first);
      named(controls[i] + nn)->setVisible(parts[i].first);
    }
  }

  // Access for the edit right; being in state OUT alone keeps the form
  // editable.
  if (params::Type_Uziv_obj* user = params::LoggedInUser()) {
    user->EvaluateAccess(16, false);
    read_only_reason_ = AccessReadOnlyReason(user->AccessState(), user->GetAccessMessageOneLine());
    // Any state but kAccessOk makes the form read-only. It still opens, so the data can be viewed.
    read_only_ = user->AccessState() != params::kAccessOk;
  } else {
    read_only_ = true;
    read_only_reason_ = "Nemáte dostatečná práva pro editaci";
  }
  // An archive list or a missing personnel record rules out editing whatever the user's rights
  // are. Both tests stand before LockRecord, which uses pers_ without checking it.
  if (archive_list_) read_only_ = true;
  if (pers_ == nullptr) read_only_ = true;
  // Only an editable form asks for the lock. LockRecord may still turn the form read-only, so the
  // caption, the values and the page states are all set after it.
  if (!read_only_) LockRecord();

  TPersonnelCaptionFacts facts;
  facts.archive = view_.PersonalDataKind() == 4;
  params::TParam* company = params::CompanyParamsOrNull();
  facts.state_out = company != nullptr && company->IsStateOut();
  facts.read_only = read_only_;
  facts.period = company != nullptr ? company->GetPeriodText() : "";
  setWindowTitle(QString::fromStdString(PersonnelEditorCaption(facts)));

  // Comes after LockRecord because that replaces the record in memory with the one just read from
  // the file.
  if (pers_ != nullptr) ShowValues();
  context_.readOnly = read_only_;
  SetPagesEnabled();
  // Cleared after the values are shown, so that a change reported by an external page while it was
  // being filled does not count as an edit.
  changed_.fill(false);
  changed_since_open_.fill(false);
  data_written_ = false;
  unsaved_ = false;
  // Stays off until MarkChanged reports an edit on one of the pages saved with the personnel
  // record.
  M_Ulozit->setEnabled(false);
  SB_AktPers->setText(QString::fromStdString("  " + read_only_reason_));
}

// Gets the personnel record ready for editing, or sets read_only_ together with the reason for the
// status line. Needs pers_ to be set. It opens the stream if necessary, reads the record afresh
// and refuses employees that have been cancelled.
void TF_Aktualizace_pers::LockRecord() {
  pel::master::TPersStream* stream = nullptr;
  try {
    if (view_.EOLPers) {
      if (view_.EOLPers->Stream() == nullptr) view_.EOLPers->OpenStream();
      stream = view_.EOLPers->Stream();
    }
  } catch (const std::exception&) {
    // A stream that cannot be opened is handled like a missing one: the form turns read-only
    // instead of failing.
    stream = nullptr;
  }
  if (stream == nullptr) {
    read_only_ = true;
    read_only_reason_ = kRecordBusyReason;
    return;
  }
  stream->MarkEditMode();
  namespace kmen = pel::master::kmen;
  pel::master::TPersMemRecord record;
  const auto m = kmen_.m();
  const pel::master::TPersReadResult read = stream->ReadRecord(record, pers_->RecordPosition(), kmen_.EmployeeId(),
                                                               true, m.text(kmen::STOBCANSTVI), m.u8(kmen::CIZINEC));
  if (read != pel::master::TPersReadResult::Read) {
    // The read may fail with the record already locked. The lock is then released, because a
    // read-only form would not release it later.
    if (stream->IsRecordLocked(pers_->RecordPosition())) stream->UnlockAll();
    read_only_ = true;
    read_only_reason_ = kRecordBusyReason;
    return;
  }
  // Editing starts from what the file holds now, not from the copy the list loaded earlier.
  // Without this a save could put old values over somebody else's changes.
  pers_->SetRecord(record);
  // Tested after the read, so a cancelled employee is still shown with current values, but the
  // lock is given back at once.
  if (kmen_.LoadMarker() != 0) {
    stream->UnlockAll();
    read_only_ = true;
    read_only_reason_ = kCancelledEmployeeReason;
  }
}

// A combo box without entries (a code list that is not there) has nothing
// to say about its item: the record keeps what it holds.
void TF_Aktualizace_pers::Collect(const Bound& b, records::Type_Data_obj& record) {
  // The user data hold their values, not the record the definitions
  // describe: they take the items as texts.
  if (b.file == kUserDataFile) {
    // The texts are trimmed before they are stored, so a field with only spaces is saved as empty.
    if (auto* edit = qobject_cast<QLineEdit*>(b.control))
      (void)record.SetItemByKey(b.key, core::TrimSpaces(edit->text().toStdString()));
    return;
  }
  if (auto* combo = qobject_cast<QComboBox*>(b.control); combo != nullptr && combo->currentIndex() < 0) return;
  (void)b.bound->GET_Value(record);
}

// May return null, for an unknown number or for a record that does not exist, so callers must test
// the result.
records::Type_Data_obj* TF_Aktualizace_pers::RecordOfFile(int file) const {
  switch (file) {
    case kPersFile: return pers_;
    case kMasterFile: return &kmen_;
    case kUserDataFile: return user_data_;
    default: return nullptr;
  }
}

// Copies the records into the controls and needs pers_ to be set. Contact kinds, licence groups
// and the mail switch are set by hand, the rest through bound_, and the external pages fill
// themselves at the end.
void TF_Aktualizace_pers::ShowValues() {
  std::string text;
  double value = 0;
  for (int n = 1; n <= 10; ++n) {
    (void)pers_->GetItemByKey("PE_KT" + two_digits(n), text, value);
    // A number outside the list is limited to its ends: 15 selects entry 11 and a negative number
    // selects "--".
    contact_kinds_[n - 1]->setCurrentIndex(std::clamp(static_cast<int>(value), 0, 11));
  }
  for (int n = 1; n <= 5; ++n) {
    (void)pers_->GetItemByKey("PE_R" + std::to_string(n), text, value);
    licence_groups_[n - 1]->setCurrentIndex(std::clamp(static_cast<int>(value), 0, 15));
  }
  for (const Bound& b : bound_) {
    records::Type_Data_obj* record = RecordOfFile(b.file);
    if (record == nullptr) continue;
    if (b.file == kUserDataFile) {
      if (auto* edit = qobject_cast<QLineEdit*>(b.control)) edit->setText(QString::fromStdString(record->ItemText(b.key)));
      continue;
    }
    (void)b.bound->SET_Value(*record, false);
  }
  (void)pers_->GetItemByKey("PE020", text, value);
  // Remembers the switch as it was loaded. CopyMailSwitch compares with it to see whether the
  // master record needs a change, and goes back to it when the copy fails.
  mail_switch_opened_ = value != 0;
  chb_VyplatniListkyMailem->setChecked(mail_switch_opened_);
  for (TPersonnelPage* page : external_)
    if (page != nullptr) page->ShowValues();
}

void TF_Aktualizace_pers::SetPagesEnabled() {
  // Disables the contents of the pages, not the tabs, so a read-only form can still be leafed
  // through.
  for (int p = 0; p < kPageCount; ++p) PageControl1->widget(p)->setEnabled(!read_only_);
  for (TPersonnelPage* page : external_)
    if (page != nullptr) page->SetReadOnly(read_only_);
}

// Two flags are kept for each page: changed_ is cleared by a save, while changed_since_open_ stays
// set until the form closes, because the archive refresh must know what was edited at any time.
void TF_Aktualizace_pers::MarkChanged(int page) {
  if (read_only_) return;
  changed_[page] = true;
  changed_since_open_[page] = true;
  // The course and user-data pages are saved by rules of their own.
  if (page == kBasic || page == kEmployment || page == kPayDevelopment || page == kFurther) M_Ulozit->setEnabled(true);
}

// ---- pages ---------------------------------------------------------------------------

bool TF_Aktualizace_pers::CheckPageBeforeLeave() {
  // Settles the page being left and returns false when the user has to stay on it. Page changes,
  // Save and closing all go through here. Without a personnel record there is nothing to settle.
  if (pers_ == nullptr) return true;
  // The tab widget reports a change after it has happened, so its current index is already the new
  // page. previous_page_ still names the one being left.
  const int page = previous_page_;
  switch (page) {
    case kCourses:
      // The course page writes its records one by one; one still being
      // edited must be settled on the page itself.
      if (external_[kCourses] != nullptr && external_[kCourses]->Editing()) {
        core::InformOk("Ukončete editační mód",
                       "Nejprve data uložte, stornujte nebo převeďte do historie\r(Jste v editačním módu školení, "
                       "lékařské prohlídky)");
        return false;
      }
      return true;
    case kData1:
    case kData2:
      if (changed_[page]) {
        // User data are written on leaving the page, without a question. If that fails the changed
        // flag stays set and the user stays on the page.
        if (!SaveUserData(page)) return false;
        data_written_ = true;
        changed_[page] = false;
      }
      return true;
    default:
      // Nothing is written here: these pages share the personnel record, which is saved as a
      // whole. The flag makes the close query ask about it.
      if (changed_[page]) unsaved_ = true;
      return true;
  }
}

void TF_Aktualizace_pers::PageChangedTo(int index) {
  // Switching back with setCurrentIndex emits the signal again. The flag keeps that second call
  // from running the checks once more.
  if (reverting_page_) return;
  if (!CheckPageBeforeLeave()) {
    reverting_page_ = true;
    PageControl1->setCurrentIndex(previous_page_);
    reverting_page_ = false;
    return;
  }
  const int left = previous_page_;
  // The old page is told it is being left before the new one is entered, and only after the check
  // above has passed.
  if (left >= 0 && left < kPageCount && external_[left] != nullptr) external_[left]->LeavePage();
  if (index >= 0 && index < kPageCount && external_[index] != nullptr && !external_[index]->EnterPage()) {
    // A page that cannot load its lists is not shown: back to the one left.
    reverting_page_ = true;
    PageControl1->setCurrentIndex(left);
    reverting_page_ = false;
    // The page left has already had its LeavePage call, so it has to be entered again.
    // previous_page_ still points to it, as it is moved on only at the end.
    if (external_[left] != nullptr) (void)external_[left]->EnterPage();
    return;
  }
  previous_page_ = index;
  // Applies the read-only state again, now that the new page has been entered.
  SetPagesEnabled();
}

// Collects the fields of the given page only, but writes the whole user-data record. Returns false
// after telling the user when the write fails.
bool TF_Aktualizace_pers::SaveUserData(int page) {
  for (const Bound& b : bound_)
    if (b.file == kUserDataFile && b.page == page) Collect(b, *user_data_);
  // A record never saved before gets its position and owner here. Existing values are left alone,
  // so a record keeps its place in the file.
  if (user_data_->record_number < 1) user_data_->record_number = kmen_.Ppos();
  if (user_data_->employee_id == 0) user_data_->employee_id = kmen_.EmployeeId();
  std::unique_ptr<payrolldata::TExtObjectListUzivData> own_list;
  payrolldata::TExtObjectListUzivData* list = view_.EOLUzivData.get();
  // If the view has no user-data list, a temporary one of the same kind is used: 4 for the
  // archive, 0 otherwise. It lives until the method returns.
  if (list == nullptr) {
    own_list = std::make_unique<payrolldata::TExtObjectListUzivData>(archive_list_ ? 4 : 0);
    list = own_list.get();
  }
  bool written = false;
  try {
    list->OpenForUpdate();
    written = list->WriteRecord(*user_data_);
  } catch (const std::exception&) {
    written = false;
  }
  // Runs after success and after an exception alike, and before the message, so the file is not
  // held open while the user reads it.
  list->CloseFile();
  if (!written)
    core::InformOk("Chyba", "Personální uživatelská data se nepodařilo uložit\rKontaktujte prosím naši firmu");
  return written;
}

// ---- saving ----------------------------------------------------------------------------

void TF_Aktualizace_pers::CollectPersonnelValues() {
  // The list position itself is stored: the second contact set to "Telefon soukromý" writes "2" to
  // PE_KT02. ShowValues reads it back the same way.
  for (int n = 1; n <= 10; ++n)
    (void)pers_->SetItemByKey("PE_KT" + two_digits(n), std::to_string(contact_kinds_[n - 1]->currentIndex()));
  for (int n = 1; n <= 5; ++n)
    (void)pers_->SetItemByKey("PE_R" + std::to_string(n), std::to_string(licence_groups_[n - 1]->currentIndex()));
  (void)pers_->SetItemByKey("PE020", chb_VyplatniListkyMailem->isChecked() ? "1" : "0");
}

// Keeps the copy of the mail switch in the master data equal to PE020. It has to run after
// CollectPersonnelValues, which stores the wanted value, and before the record is written, because
// a failed copy puts the old value back into it.
void TF_Aktualizace_pers::CopyMailSwitch() {
  const bool wanted = chb_VyplatniListkyMailem->isChecked();
  // mail_switch_opened_ holds the value both places last agreed on. While the box shows the same,
  // the master file is not touched.
  if (wanted == mail_switch_opened_) return;
  // Puts back both the check box and the collected item, so the record about to be written does
  // not differ from the master data.
  const auto restore = [this] {
    chb_VyplatniListkyMailem->setChecked(mail_switch_opened_);
    (void)pers_->SetItemByKey("PE020", mail_switch_opened_ ? "1" : "0");
  };
  // Starts as a failure, and an exception sets it to the same value, so only a result returned by
  // the copy itself can count as written.
  TMailSwitchCopy result = TMailSwitchCopy::OpenFailed;
  std::unique_ptr<pel::master::TExtObjectListKmen> own;
  pel::master::TExtObjectListKmen* list = view_.EOLKmen.get();
  if (list == nullptr) {
    own = std::make_unique<pel::master::TExtObjectListKmen>();
    list = own.get();
  }
  try {
    result = CopyPayslipMailSwitch(*list, kmen_, wanted, base::StartParams().GetMasterFilePath());
  } catch (const std::exception&) {
    result = TMailSwitchCopy::OpenFailed;
  }
  switch (result) {
    case TMailSwitchCopy::Written:
      // The new value becomes the one to compare with, so another save without a change does not
      // write the master file again.
      mail_switch_opened_ = wanted;
      // The employee in memory is brought into line with the file as well, for whoever else uses
      // the same object.
      kmen_.m().set_u8(pel::master::kmen::VYPLATNILISTKYMAILEM, wanted ? 1 : 0);
      break;
    // Neither this case nor the failures below stop the save: the switch goes back to its old
    // value and the other changes are still written.
    case TMailSwitchCopy::Held:
      core::InformOk("Info",
                     "Do Kmene nelze uložit změnu údaje \"Výplatní lístky mailem\" - údaje Kmene edituje jiný "
                     "uživatel\rHodnotu vrátíme na původní stav a zkuste ji změnit později. Všechny případné ostatní "
                     "změny údajů uložíme");
      restore();
      break;
    case TMailSwitchCopy::WriteFailed:
      core::InformOk("Info",
                     "Do Kmene se nepodařilo uložit změnu údaje \"Výplatní lístky mailem\"\rHodnotu vrátíme na "
                     "původní stav a zkuste ji změnit později. Všechny případné ostatní změny údajů uložíme");
      restore();
      break;
    case TMailSwitchCopy::OpenFailed:
      core::InformOk("Chyba",
                     "Nepodařilo se otevřít soubor kmenových dat, nelze uložit kopii nastavení mailu\rProsíme, "
                     "kontaktujte s tímto hlášením naši firmu");
      restore();
      break;
  }
}

// Writes all pages that share the personnel record. Fields are checked, then collected, then
// external pages add their values and save their own files, and the record is written last. With
// release_lock the lock goes with the write. Returns false if nothing was written to the record,
// leaving the change flags set.
bool TF_Aktualizace_pers::SavePersonnelRecord(bool release_lock) {
  if (pers_ == nullptr || read_only_) return false;
  // A field holding what its item cannot take is refused before the record
  // takes anything.
  for (const Bound& b : bound_) {
    if (b.file != kPersFile || b.bound == nullptr) continue;
    if (const std::string refused = b.bound->RefusedValue(); !refused.empty()) {
      core::InformOk("Chyba", refused);
      // Leads the user to the refused field. Only the first one is reported; the next turns up at
      // the next attempt.
      ui::FocusRefusedControl(ui::TFieldValueError(b.control, refused));
      return false;
    }
  }
  CollectPersonnelValues();
  CopyMailSwitch();
  for (const Bound& b : bound_)
    if (b.file == kPersFile) Collect(b, *pers_);
  // An external page can stop the save by returning false, and the personnel record is then not
  // written. Its values must be collected before its own files are saved.
  for (TPersonnelPage* page : external_) {
    if (page == nullptr) continue;
    if (!page->CollectValues()) return false;
    if (!page->SaveOwnFiles()) return false;
  }
  pel::master::TPersStream* stream = view_.EOLPers ? view_.EOLPers->Stream() : nullptr;
  const std::int32_t position = pers_->RecordPosition();
  // The lock is released with the write only if the caller wants it and the record is really
  // locked. The Save menu passes false to go on editing, the close query passes true. A missing
  // stream counts as a failed write.
  const bool written =
      stream != nullptr && stream->WriteRecord(pers_->Record(), release_lock && stream->IsRecordLocked(position));
  if (!written) {
    core::InformOk("Chyba", "Personální údaje se nepodařilo uložit\rKontaktujte prosím naši firmu");
    return false;
  }
  data_written_ = true;
  unsaved_ = false;
  // The flags of the course and user-data pages are left out because this write does not cover
  // them. changed_since_open_ is not touched either, since the archive refresh needs it.
  for (int p : {kBasic, kEmployment, kPayDevelopment, kFurther}) changed_[p] = false;
  for (TPersonnelPage* page : external_)
    if (page != nullptr) page->ClearModified();
  M_Ulozit->setEnabled(false);
  return true;
}

// ---- closing ---------------------------------------------------------------------------

bool TF_Aktualizace_pers::FormCloseQuery() {
  if (pers_ == nullptr) return true;
  // Comes before the test of unsaved_, because it is this check that sets the flag for edits on
  // the page still open.
  if (!CheckPageBeforeLeave()) return false;
  if (unsaved_ && !read_only_) {
    const int answer = core::InformYesNoCancel("Dotaz", "Chcete uložit provedené změny?", true);
    // Answer 2 keeps the form open and 6 saves first; a failed save keeps the form open too. Any
    // other answer closes without saving.
    if (answer == 2) return false;
    if (answer == 6 && !SavePersonnelRecord(true)) return false;
  }
  // Also covers closing without changes or without saving, where no write has released the lock.
  if (!read_only_ && view_.EOLPers && view_.EOLPers->Stream() != nullptr) view_.EOLPers->Stream()->UnlockAll();
  RefreshPersonnelArchive();
  return true;
}

// Puts the files changed by this form into an existing PERS.ZIP. Does nothing for an archive list
// or when nothing was written, and does not create an archive that is not there.
void TF_Aktualizace_pers::RefreshPersonnelArchive() {
  if (archive_list_ || !data_written_) return;
  // The file name is joined on directly, so the folder must come with its trailing separator.
  const std::string archive = base::StartParams().GetPersonnelDir() + "PERS.ZIP";
  if (!file_exists(archive)) return;
  std::vector<std::string> files;
  // These four pages end up in one file, so it is added once however many of them were edited.
  // Edits on the user-data pages alone add only the user-data file.
  if (changed_since_open_[kBasic] || changed_since_open_[kEmployment] || changed_since_open_[kPayDevelopment] ||
      changed_since_open_[kFurther])
    files.push_back(base::StartParams().GetPersonnelMasterFilePath());
  if (changed_since_open_[kData1] || changed_since_open_[kData2])
    files.push_back(view_.EOLUzivData ? view_.EOLUzivData->FileName()
                                      : payrolldata::TExtObjectListUzivData(0).FileName());
  if (files.empty()) return;
  // A failed refresh keeps the archive as it was: it is the only copy of
  // the personnel data the backup takes along.
  if (!RefreshArchive(archive, files, packer_))
    core::InformOk("Chyba", "Archiv personálních dat " + archive +
                                " se nepodařilo obnovit, zůstává v předchozím stavu");
}

void TF_Aktualizace_pers::closeEvent(QCloseEvent* event) {
  // Once the query has passed, a further close event is accepted without asking again.
  if (closed_) {
    event->accept();
    return;
  }
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  // Set before done() is called, so a close or reject that follows from it passes straight through
  // instead of starting a second query.
  closed_ = true;
  event->accept();
  // Ends the exec() call in ShowPersonnelEditor, which does not look at the result.
  QDialog::done(QDialog::Rejected);
}

void TF_Aktualizace_pers::reject() {
  // Escape runs the close query like the close box does.
  if (closed_) QDialog::reject();
  else close();
}

// ---- photo and map -----------------------------------------------------------------------

std::string TF_Aktualizace_pers::PhotoPath() const {
  // The name in upper case as the program has always written it; the
  // folders stay as the installation spells them (the file system tells
  // cases apart).
  const fs::path path(base::StartParams().GetPersonnelEmployeeFilePath(kmen_.EmployeeId(), 9));
  // Only the file name is raised: a path such as /data/Pers/f12.jpg would become
  // /data/Pers/F12.JPG.
  return (path.parent_path() / upper(path.filename().string())).string();
}

// The name is appended as it is, so the folder has to end with a separator.
std::string TF_Aktualizace_pers::DefaultPhotoPath() const { return base::StartParams().GetGlobalWinDir() + "FOTO.JPG"; }

void TF_Aktualizace_pers::ShowPhoto(const std::string& path) {
  QPixmap picture;
  // A file that is no picture shows nothing; the form stays usable.
  if (!picture.load(QString::fromStdString(core::NativePath(path)))) picture = QPixmap();
  i_Foto->setPixmap(picture);
  shown_photo_ = path;
}

void TF_Aktualizace_pers::b_FotoNahratClick() {
  std::string chosen;
  // A function set here takes the place of the file dialog, so a picture can be chosen without any
  // window.
  if (choose_picture_) {
    chosen = choose_picture_();
  } else {
    chosen = QFileDialog::getOpenFileName(this, QString(), QString(), QString::fromUtf8("Obrázek JPEG (*.jpg)"))
                 .toStdString();
  }
  // An empty name means the choice was cancelled; the present photo stays.
  if (chosen.empty()) return;
  const fs::path picked(chosen);
  const std::string photo = PhotoPath();
  const fs::path target(core::NativePath(photo));
  const std::string folder = upper(picked.parent_path().string()) + "/";
  const std::string employee_folder = upper(target.parent_path().string()) + "/";
  if (folder != employee_folder && upper(picked.filename().string()) != upper(target.filename().string())) {
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    // Overwrites an earlier photo of the employee. This happens on disk at once and does not wait
    // for Save. If it fails, the picture on the form stays as it was.
    if (!fs::copy_file(picked, target, fs::copy_options::overwrite_existing, ec) || ec) {
      core::InformOk("Chyba", "Soubor " + chosen + " nelze zkopírovat do " + photo);
      return;
    }
  }
  // Shows the employee's stored file, not the one picked, so the user sees what will appear the
  // next time.
  ShowPhoto(file_exists(photo) ? photo : DefaultPhotoPath());
}

void TF_Aktualizace_pers::b_FotoZrusitClick() {
  const std::string photo = PhotoPath();
  if (!file_exists(photo)) return;
  // The file is deleted at once, independent of Save. The default picture appears only if the
  // deletion succeeded; otherwise the photo stays on view.
  if (core::RemoveFileForce(photo)) ShowPhoto(DefaultPhotoPath());
}

// Reads what is on the screen, including edits not yet saved. An unknown control name gives an
// empty text.
std::string TF_Aktualizace_pers::Text(const char* control) const {
  auto* edit = findChild<QLineEdit*>(control);
  return edit != nullptr ? edit->text().toStdString() : std::string();
}

void TF_Aktualizace_pers::BtMapaBydlisteClick() {
  // Every byte of the address but the unreserved ones is percent-encoded
  // (a "&" or "#" in a street name must not end the query), and the browser
  // gets the link as one argument, never through a shell.
  std::string address = core::JoinAddressParts("", Text("se_UlicePrech"), Text("se_CisloPopPrech"),
                                               Text("se_CisloOriPrech"), "", "");
  const std::string town = core::TrimSpaces(Text("se_ObecPrech"));
  // The comma is added only between two parts: "Lipová 12" and "Brno" give "Lipová 12, Brno", and
  // a town without a street stands alone.
  if (!town.empty()) address += (address.empty() ? "" : ", ") + town;
  (void)core::OpenUrlInBrowser(core::CzechMapSearchUrl(core::UrlEscapeAddress(address)), core::GetPreferredBrowser());
}

// Returns after the form is closed. The form is a local object, so its destructor has ended the
// edit mode by the time the caller goes on.
void ShowPersonnelEditor(QWidget* owner, pel::master::Type_Kmen_obj& employee,
                         pel::tableview::TExtTableIndexFilter& view) {
  TF_Aktualizace_pers form(owner, employee, view);
  form.exec();
}

}  // namespace pel::editors::personnel

namespace pel::editors::personnel {

// Finds the employee and checks everything the form takes for granted before showing it. An
// unknown employee or a view without its employee list ends the call without a message; missing
// rights, a cancelled employee or missing data are explained to the user.
void OpenPersonnelEditorForEmployee(QWidget* owner, pel::tableview::TExtTableIndexFilter* view,
                                    std::int32_t employee_id) {
  if (view == nullptr || !view->EOLKmen) return;
  pel::master::Type_Kmen_obj* employee = view->EOLKmen->FindById(employee_id);
  if (employee == nullptr) return;
  params::Type_Uziv_obj* user = params::LoggedInUser();
  if (user == nullptr) {
    core::InformOk("Info", "Nemáte dostatečná práva pro nahlížení ani editaci");
    return;
  }
  // This is the check for getting in at all. The form evaluates the edit right separately in Open
  // and turns read-only if it is missing.
  user->EvaluateAccess(4, false);
  // The personnel data are kept for the current period only: an auxiliary
  // edit of another month has none to show.
  if (user->AccessState() == params::kAccessAuxiliary) {
    core::InformOk("Info", "Personální údaje jsou k dispozici pouze v aktuálním měsíci");
    return;
  }
  if (user->AccessState() != params::kAccessOk) {
    core::InformOk("Info", "Akci nelze provést:\r" + user->AccessMessage());
    return;
  }
  // The archive lists cancelled employees as such; elsewhere they are closed.
  constexpr int kArchiveList = 4;
  // A non-zero marker means a cancelled employee. He is let through only from the archive list,
  // where the form is read-only.
  if (view->EOLKmen->SourceKind != kArchiveList && employee->LoadMarker() != 0) {
    core::InformOk("Info", "Údaje zrušeného zaměstnance nelze aktualizovat !");
    return;
  }
  // A lambda rather than a stored pointer, because LoadPersonalData may attach a record between
  // the calls, and each use must look again.
  const auto record = [&] { return dynamic_cast<pel::master::Type_Pers_obj*>(employee->PersonalRecord()); };
  if (record() == nullptr && !view->LoadPersonalData(false, false, -1)) return;
  // A position of zero or less means there is no stored record to show. LockRecord reads from this
  // position, so it has to be valid before the form opens.
  if (record() == nullptr || record()->RecordPosition() <= 0) {
    core::InformOk("Info", "Personální údaje zaměstnance nejsou k dispozici.");
    return;
  }
  ShowPersonnelEditor(owner, *employee, *view);
}

}  // namespace pel::editors::personnel
