/*
 * Turns a year, a place of study and a school type into an education code, and decodes such a code
 * back into the controls. A change runs downwards: CBRokChange refills the types and may call
 * CBTypSkolyChange, which either keeps to the built-in group list or shows the school rows and
 * fills them level by level. Whether those rows are hidden is also the mode that CbOborChange
 * reads. The database lines are shared by the run, while database_path_, modified_ and collected_
 * belong to one form. A rebuilt year index waits for the destructor, and a successful archive
 * update cancels that write.
 */
#include "editors/personnel/forms/FOboryVyb.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "core/app/map_links.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "editors/personnel/engine/EducationFields.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/drives/drives.h"
#include "platform/files/update_lock.h"
#include "services/backup/archive_settings.h"
#include "services/net/download.h"
#include "services/net/net_settings.h"
#include "services/net/portal_files.h"
#include "services/net/web_request.h"
#include "services/windows/ConnectionSettingsDialog.h"
#include "services/windows/U_Archiv.h"

namespace pel::editors::personnel {
namespace {

// Serves both as the name preselected in the file dialog and as the name looked up in the portal's
// list.
constexpr const char* kArchiveName = "LOborVzdelani.zip";
constexpr const char* kUpdated = "Aktualizace databaze v pořádku ukončena.";
constexpr const char* kUnpackFailed = "Chyba při rozbalování souboru : ";

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

// An index of -1 means nothing is chosen and gives an empty text, which select_text later refuses,
// so remembering an empty choice restores nothing.
std::string chosen(const QComboBox* combo) { return combo->currentIndex() < 0 ? std::string() : s(combo->currentText()); }

// Fills a combo without running its change handler and selects the text
// when the list holds it.
void set_items(QComboBox* combo, const std::vector<std::string>& items, const std::string& selected) {
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& item : items) combo->addItem(q(item));
  // The index is set even for an empty selection: Qt makes the first item added to an empty combo
  // current, and -1 undoes that. findText also gives -1 for a text the list lacks.
  combo->setCurrentIndex(selected.empty() ? -1 : combo->findText(q(selected)));
}

// Selects a text quietly; false when the combo does not hold it.
bool select_text(QComboBox* combo, const std::string& text) {
  const QSignalBlocker quiet(combo);
  const int at = text.empty() ? -1 : combo->findText(q(text));
  // The selection the combo had before stays when the text is not found.
  if (at < 0) return false;
  combo->setCurrentIndex(at);
  return true;
}

void clear_combo(QComboBox* combo) {
  const QSignalBlocker quiet(combo);
  combo->clear();
}

// Takes the getter as a member pointer so that the check for missing start parameters stands in
// one place; without them the folder is empty.
std::string start_dir(std::string (base::TParamSpust_obj::*folder)() const) {
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  return start != nullptr ? (start->*folder)() : std::string();
}

std::string net_settings_file() { return start_dir(&base::TParamSpust_obj::GetGlobalWinDir) + "Refresko.INI"; }

// The folder the archive is extracted into: the database's own.
std::string database_folder(const std::string& database_path) {
  // parent_path drops the separator, so it is put back for code that appends a file name directly:
  // "/data/x.csv" gives "/data/". The path must not be empty, which both menu handlers check
  // first.
  return std::filesystem::path(database_path).parent_path().string() + "/";
}

}  // namespace

// Builds the controls as children of the form, which deletes them, so the pointers in the class do
// not own anything. The object names are what findChild looks controls up by.
TOboryVybForm::TOboryVybForm(QWidget* parent) : QDialog(parent) {
  setObjectName("OboryVybForm");
  setWindowTitle(QString::fromUtf8("Obor vzdělání výběr"));
  setFixedSize(760, 300);

  MainMenu = new QMenuBar(this);
  MainMenu->setObjectName("MainMenu");
  MainMenu->setGeometry(0, 0, 760, 24);
  AktualizaceMenu = MainMenu->addMenu(QString::fromUtf8("   Aktualizovat databázi"));
  AktualizaceMenu->setObjectName("AktualizaceMenu");
  const auto action = [](QMenu* menu, const char* name, const char* caption) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    return a;
  };
  ZInternetu1 = action(AktualizaceMenu, "ZInternetu1", "Z internetu ");
  ZeSouboru1 = action(AktualizaceMenu, "ZeSouboru1", "Ze souboru");
  Nastaveni1 = action(AktualizaceMenu, "Nastaveni1", "Nastavení");
  WebIspv1 = MainMenu->addAction(QString::fromUtf8("Web ISPV"));
  WebIspv1->setObjectName("WebIspv1");

  const auto label = [this](const char* name, const char* caption, int x, int y, int w) {
    auto* l = new QLabel(QString::fromUtf8(caption), this);
    l->setObjectName(name);
    l->setGeometry(x, y, w, 20);
    return l;
  };
  const auto combo = [this](const char* name, int x, int y, int w) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setGeometry(x, y, w, 24);
    return c;
  };
  const auto refresh = [this](const char* name, int y) {
    auto* b = new QPushButton(QStringLiteral("↻"), this);
    b->setObjectName(name);
    b->setGeometry(722, y, 26, 24);
    return b;
  };

  LbRok = label("LbRok", "Rok ukončení studia:", 8, 36, 140);
  CBRok = combo("CBRok", 150, 33, 90);
  RGMistoStudia = new QGroupBox(QString::fromUtf8("Místo studia"), this);
  RGMistoStudia->setObjectName("RGMistoStudia");
  RGMistoStudia->setGeometry(260, 26, 260, 52);
  auto* places = new QHBoxLayout(RGMistoStudia);
  RbCR = new QRadioButton(QString::fromUtf8("ČR "), RGMistoStudia);
  RbCR->setObjectName("RbCR");
  RbZahranici = new QRadioButton(QString::fromUtf8("Zahraniční"), RGMistoStudia);
  RbZahranici->setObjectName("RbZahranici");
  places->addWidget(RbCR);
  places->addWidget(RbZahranici);
  // One button is checked from the start, so Foreign() has an answer before the user touches the
  // group.
  RbCR->setChecked(true);
  LbTyp = label("LbTyp", "Typ školy:", 8, 94, 140);
  CBTypSkoly = combo("CBTypSkoly", 150, 91, 570);
  BtnObnovTyp = refresh("BtnObnovTyp", 91);
  LbMesto = label("LbMesto", "Město:", 8, 125, 140);
  CbMesto = combo("CbMesto", 150, 120, 570);
  BtnObnovMesto = refresh("BtnObnovMesto", 120);
  LbSkola = label("LbSkola", "Škola:", 8, 152, 140);
  CbSkola = combo("CbSkola", 150, 149, 570);
  BtnObnovSkola = refresh("BtnObnovSkola", 149);
  // The field and code rows start at the same heights as the town and school rows.
  // ShowSchoolWidgets moves them down when those two rows appear.
  LbObor = label("LbObor", "Obor:", 8, 125, 140);
  CbObor = combo("CbObor", 150, 120, 570);
  BtnObnovObor = refresh("BtnObnovObor", 121);
  LbKod = label("LbKod", "Kód oboru vzdělání:", 8, 152, 140);
  EdOborVzdelani = new QLineEdit(this);
  EdOborVzdelani->setObjectName("EdOborVzdelani");
  EdOborVzdelani->setGeometry(150, 149, 300, 24);
  BtnVyhledat = new QPushButton(QString::fromUtf8("...Vyhledej z kódu"), this);
  BtnVyhledat->setObjectName("BtnVyhledat");
  BtnVyhledat->setGeometry(460, 149, 150, 24);
  BtnVyhledat->setEnabled(false);
  LbDatabaze = label("LbDatabaze", "", 150, 178, 400);
  BtnPrevzit = new QPushButton(QString::fromUtf8("Převzít"), this);
  BtnPrevzit->setObjectName("BtnPrevzit");
  BtnPrevzit->setGeometry(520, 264, 110, 28);
  BtnPrevzit->setDefault(true);
  BtnZrusit = new QPushButton(QString::fromUtf8("Zrušit"), this);
  BtnZrusit->setObjectName("BtnZrusit");
  BtnZrusit->setGeometry(638, 264, 110, 28);

  // A replaceable function, so that ZeSouboruClick can run without a modal dialog. It starts at
  // the root of the configured drive, or with no folder when there are no start parameters or the
  // path cannot be converted.
  ChooseArchive = [this] {
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    std::string folder;
    if (start != nullptr)
      folder = platform::try_to_native_path(start->GetDriveLetterText() + ":\\").value_or(std::string());
    QFileDialog dialog(this, QString(), q(folder), QStringLiteral("Archiv (*.Zip *.zip)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("zip"));
    dialog.selectFile(QString::fromUtf8(kArchiveName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
    return s(dialog.selectedFiles().front());
  };
  Unpack = [this](const std::string& archive, const std::string& folder, const std::string& password) {
    services::TArchivDialog unpacker(this);
    return unpacker.RozbalData(archive, folder, password);
  };

  // Qt emits activated and clicked for the user's actions, not for setCurrentIndex or setChecked.
  // Code that changes a control must therefore call the handler itself, as the decode does with
  // CBRokChange.
  connect(CBRok, &QComboBox::activated, this, [this] { CBRokChange(); });
  connect(RbCR, &QRadioButton::clicked, this, [this] { CBRokChange(); });
  connect(RbZahranici, &QRadioButton::clicked, this, [this] { CBRokChange(); });
  connect(CBTypSkoly, &QComboBox::activated, this, [this] { CBTypSkolyChange(); });
  connect(CbMesto, &QComboBox::activated, this, [this] { CbMestoChange(); });
  connect(CbSkola, &QComboBox::activated, this, [this] { CbSkolaChange(); });
  connect(CbObor, &QComboBox::activated, this, [this] { CbOborChange(); });
  // The refresh buttons run the same handlers as their combos, so a row can be evaluated again
  // without picking another entry.
  connect(BtnObnovTyp, &QPushButton::clicked, this, [this] { CBTypSkolyChange(); });
  connect(BtnObnovMesto, &QPushButton::clicked, this, [this] { CbMestoChange(); });
  connect(BtnObnovSkola, &QPushButton::clicked, this, [this] { CbSkolaChange(); });
  connect(BtnObnovObor, &QPushButton::clicked, this, [this] { CbOborChange(); });
  // Unlike activated, textChanged also fires for setText and clear, so the search button follows
  // codes written by the handlers as well as typed ones.
  connect(EdOborVzdelani, &QLineEdit::textChanged, this, [this] { EdOborVzdelaniChange(); });
  connect(BtnVyhledat, &QPushButton::clicked, this, [this] { (void)VyhledePolozkyDleOboruVzdelani(); });
  connect(BtnPrevzit, &QPushButton::clicked, this, &QDialog::accept);
  connect(BtnZrusit, &QPushButton::clicked, this, &QDialog::reject);
  connect(ZInternetu1, &QAction::triggered, this, [this] { ZInternetuClick(); });
  connect(ZeSouboru1, &QAction::triggered, this, [this] { ZeSouboruClick(); });
  connect(Nastaveni1, &QAction::triggered, this, [this] { services::EditNetSettings(this, net_settings_file(), 0); });
  connect(WebIspv1, &QAction::triggered, this,
          [] { (void)core::OpenUrlInBrowser(core::GetMapLinkSettings().education_fields_page, ""); });

  // Read once, so the update, its lock and the write at closing work on the same file. An empty
  // path turns the menu updates and that write into no-ops.
  database_path_ = EducationDatabasePath();
  {
    const QSignalBlocker quiet(CBRok);
    for (int year : StudyYears()) CBRok->addItem(QString::number(year));
    // If the default year were not in the list, the index would be -1, Year() would give 0 and
    // CBRokChange would leave the lists empty.
    CBRok->setCurrentIndex(CBRok->findText(QString::number(kDefaultStudyYear)));
  }
  ShowSchoolWidgets(false);
  CBRokChange();
}

TOboryVybForm::~TOboryVybForm() {
  if (!modified_ || database_path_.empty()) return;
  // The run's copy of the lines may be older than the file: another user
  // may have loaded a new database since. Only this form's change, the
  // rebuilt year index, goes onto the file as it is now.
  std::string error;
  if (!RebuildYearIndexInFile(database_path_, &error))
    (void)core::ShowInfoBox("Databázi oborů vzdělání se nepodařilo uložit : " + database_path_ + "\r" + error, 'W');
  // Drops the run's lines even when the write failed, so the next reader takes what the file holds
  // now.
  ResetEducationDatabase();
}

// Gives 0 when no year is selected or the text is not a number; CBRokChange stops on that value.
int TOboryVybForm::Year() const {
  int error = 0;
  const long year = core::ValIntBlankZero(s(CBRok->currentText()), error);
  return CBRok->currentIndex() < 0 || error != 0 ? 0 : static_cast<int>(year);
}

bool TOboryVybForm::Foreign() const { return RbZahranici->isChecked(); }

// The type's code stands in brackets at the end of its text: "Střední škola s maturitou[SSS]"
// stands for SSS.
std::string TOboryVybForm::TypeCode() const { return BracketCode(chosen(CBTypSkoly), true); }

// Asks isHidden and not isVisible, because a child of a form that is not on screen yet is never
// visible. The decode runs before the form is shown and needs the right mode already.
bool TOboryVybForm::SchoolRowsShown() const { return !CbMesto->isHidden(); }

// Switches between the two layouts. With the school rows shown the field combo moves from 120 to
// 177 and the code from 149 to 206, both 57 lower, and the date label keeps 29 below the code.
void TOboryVybForm::ShowSchoolWidgets(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{LbMesto, LbSkola, CbMesto, CbSkola, BtnObnovMesto, BtnObnovSkola})
    w->setVisible(shown);
  const int field = shown ? 177 : 120;
  const int code = shown ? 206 : 149;
  CbObor->move(CbObor->x(), field);
  LbObor->move(LbObor->x(), shown ? 180 : 125);
  BtnObnovObor->move(BtnObnovObor->x(), shown ? 178 : 121);
  EdOborVzdelani->move(EdOborVzdelani->x(), code);
  BtnVyhledat->move(BtnVyhledat->x(), code);
  LbKod->move(LbKod->x(), shown ? 208 : 152);
  LbDatabaze->move(LbDatabaze->x(), code + 29);
}

void TOboryVybForm::CBRokChange() {
  // Both choices are read before the combos are cleared, so that they can be restored if the new
  // year and place still offer them.
  const std::string field = chosen(CbObor);
  const std::string type = chosen(CBTypSkoly);
  clear_combo(CbObor);
  clear_combo(CBTypSkoly);
  // The group layout is the starting point; CBTypSkolyChange below brings the school rows back if
  // the type needs them.
  ShowSchoolWidgets(false);
  EdOborVzdelani->clear();
  const int year = Year();
  if (year == 0) return;
  set_items(CBTypSkoly, SchoolTypeTexts(SchoolTypesForYear(year, PlaceOfStudyCode(Foreign()))), "");
  // For such years CBTypSkolyChange leaves the field list alone, so it has to be filled here.
  if (UsesGroupListOnly(year, Foreign())) set_items(CbObor, FieldGroupTexts(), "");
  // The type comes before the field, because its handler clears the code and may refill the field
  // list.
  if (select_text(CBTypSkoly, type)) CBTypSkolyChange();
  // Restores the field in the group layout only; with schools shown, FillSchoolCombos has already
  // decided the selection. Running CbOborChange puts the new year into the code.
  if (!SchoolRowsShown() && select_text(CbObor, field)) CbOborChange();
}

void TOboryVybForm::CBTypSkolyChange() {
  const std::string type = TypeCode();
  EdOborVzdelani->clear();
  const int year = Year();
  // Here the fields do not depend on the type, so the list filled by CBRokChange stays with its
  // selection.
  if (UsesGroupListOnly(year, Foreign())) {
    ShowSchoolWidgets(false);
    return;
  }
  clear_combo(CbObor);
  // In the remaining years the type decides too, and the field list is rebuilt in either case.
  if (UsesGroupList(year, Foreign(), type)) {
    set_items(CbObor, FieldGroupTexts(), "");
    ShowSchoolWidgets(false);
    return;
  }
  (void)EnsureEducationDatabase();
  ShowDatabaseDate();
  ShowSchoolWidgets(true);
  FillSchoolCombos(0);
  // Level 0 may already select a town, for instance when there is just one, and that choice opens
  // level 1; a selected school opens level 2 in the same way. A type with a single database line
  // thus gets its code without further clicks.
  if (!chosen(CbMesto).empty()) FillSchoolCombos(1);
  if (!chosen(CbSkola).empty()) FillSchoolCombos(2);
}

void TOboryVybForm::FillSchoolCombos(int level) {
  // The qualified name is needed because the member function hides the free one. The current
  // choices go in, and the engine returns the lists to replace and the entries to select.
  const SchoolComboFill fill = personnel::FillSchoolCombos(
      EnsureEducationDatabase(), Year(), TypeCode(), level, {chosen(CbMesto), chosen(CbSkola), chosen(CbObor)},
      collected_);
  if (!fill.filled) return;
  // Kept for the next call, which gets it back as its last argument.
  collected_ = fill.collected;
  // A list that was not returned leaves its combo as it is, while the code below is replaced even
  // by an empty one.
  if (fill.towns) set_items(CbMesto, *fill.towns, fill.selected.town);
  if (fill.schools) set_items(CbSkola, *fill.schools, fill.selected.school);
  if (fill.fields) set_items(CbObor, *fill.fields, fill.selected.field);
  EdOborVzdelani->setText(q(fill.code));
}

void TOboryVybForm::CbMestoChange() {
  // School and field are cleared first, so that choices from the previous town do not enter the
  // query as selected.
  clear_combo(CbSkola);
  clear_combo(CbObor);
  FillSchoolCombos(1);
}

// Keeps the field combo, so the current field goes into the query along with the school.
void TOboryVybForm::CbSkolaChange() { FillSchoolCombos(2); }

void TOboryVybForm::CbOborChange() {
  const std::string field = chosen(CbObor);
  // With schools shown, the brackets of the field text hold the whole code. In the group layout
  // they hold just the group, and the code is composed: 1990, 110 and SSS give
  // "1990.00000.110SSS00.00000.0000".
  if (SchoolRowsShown())
    EdOborVzdelani->setText(q(BracketCode(field)));
  else if (!field.empty())
    EdOborVzdelani->setText(q(GroupEducationCode(Year(), BracketCode(field), TypeCode())));
}

void TOboryVybForm::EdOborVzdelaniChange() {
  BtnVyhledat->setEnabled(EdOborVzdelani->text().trimmed().size() == static_cast<qsizetype>(kEducationCodeLength));
}

void TOboryVybForm::ShowDatabaseDate() {
  const std::string date = DatabaseDate(EnsureEducationDatabase());
  LbDatabaze->setText(date.empty() ? QString() : QString::fromUtf8("Databáze z ") + q(date));
}

bool TOboryVybForm::VyhledePolozkyDleOboruVzdelani() {
  const std::string code = s(EdOborVzdelani->text());
  const EducationDecode d = DecodeEducationCode(code);
  if (d.stage == EducationDecode::Stage::TooShort) return false;
  // Emptied before CBRokChange runs, or it would remember the old type and field and try to
  // restore them.
  for (QComboBox* c : {CbMesto, CbSkola, CBTypSkoly, CbObor}) clear_combo(c);
  // The year combo, the place and the typed code are still untouched at this point.
  if (d.stage == EducationDecode::Stage::BadYear) return false;
  (void)select_text(CBRok, std::to_string(d.year));
  (d.foreign ? RbZahranici : RbCR)->setChecked(true);
  // Has to follow the year and the place, since it fills the types that the branches below select
  // from.
  CBRokChange();
  if (d.group) {
    if (select_text(CBTypSkoly, d.type_text)) {
      CBTypSkolyChange();
      (void)select_text(CbObor, d.field_text);
    }
  } else if (d.recognised && select_text(CBTypSkoly, d.type_text)) {
    // The decoded town and school are planted as single entries, so that CBTypSkolyChange finds
    // them chosen and hands them to the engine when it fills the real lists.
    set_items(CbMesto, {d.town}, d.town);
    set_items(CbSkola, {d.school}, d.school);
    CBTypSkolyChange();
    (void)select_text(CbObor, d.field_text);
  }
  // Comes last because the handlers above clear or overwrite the code.
  EdOborVzdelani->setText(q(d.code));
  return d.recognised;
}

void TOboryVybForm::RebuildYearIndex() {
  // Changes the shared lines at once, so a decode in this form already uses the new index; the
  // flag leaves the file to the destructor.
  if (personnel::RebuildYearIndex(EnsureEducationDatabase())) modified_ = true;
}

bool TOboryVybForm::UnpackEducationArchive(const std::string& archive, const std::string& folder) {
  // A missing archive has nothing to update the database with.
  std::error_code ec;
  // The error_code overload reports a path that cannot be examined as false instead of throwing.
  if (!std::filesystem::is_regular_file(archive, ec)) return false;
  // The new database replaces the file under the lock every change of it
  // honours, so that a rebuild of another user's form does not interleave.
  const platform::UpdateLock lock(database_path_);
  // The lock is held until the function returns, so it covers the whole extraction.
  if (!lock.locked()) return false;
  try {
    return Unpack(archive, folder, services::GetArchiveSettings().private_data_password);
  } catch (const std::exception&) {
    // An exception becomes the same false as a refused archive, and the caller shows the message.
    return false;
  }
}

void TOboryVybForm::DatabaseUpdated() {
  // The new file replaces whatever this form had changed in the old lines.
  modified_ = false;
  // Without this the run would go on using the lines read before the update. collected_ came from
  // those lines too and goes with them.
  ResetEducationDatabase();
  collected_.clear();
  (void)core::ShowInfoBox(kUpdated, 'I');
}

void TOboryVybForm::ZInternetuClick() {
  if (database_path_.empty()) return;
  services::TKovraNetSet settings(net_settings_file());
  services::SetCurrentNetSettings(&settings);
  // Clears the global settings pointer on every way out. The form's address is merely a non-null
  // value, without which unique_ptr would skip the deleter. Declared after settings, it is
  // destroyed first, so the pointer does not outlive its object.
  const std::unique_ptr<void, std::function<void(void*)>> release(this,
                                                                  [](void*) { services::SetCurrentNetSettings(nullptr); });
  services::EnsurePortalSettings(start_dir(&base::TParamSpust_obj::GetGlobalWinDir));
  std::string collected;
  const std::optional<services::PortalFileList> list = services::GetPortalFileList(collected);
  if (!list) return;
  const std::optional<std::string> link = services::FindPortalFile(*list, kArchiveName, true, collected);
  if (!link) return;
  const std::string zip = start_dir(&base::TParamSpust_obj::GetEducationFieldsZipPath);
  // The archive comes over https only, whatever the TLS switch says.
  const std::string address = services::ApplyTlsSwitch(services::PortalBaseAddress() + *link, true);
  // The conditions are tested from left to right, so nothing is downloaded without a target path
  // or an https address.
  if (zip.empty() || !services::IsHttpsAddress(address) || !services::DownloadToFile(collected, address, zip)) {
    (void)core::ShowInfoBox(std::string("Chyba při stahování souboru : ") + kArchiveName, 'W');
    return;
  }
  if (!UnpackEducationArchive(zip, database_folder(database_path_))) {
    (void)core::ShowInfoBox(std::string(kUnpackFailed) + kArchiveName, 'W');
    return;
  }
  // Reached after a successful extraction only; the earlier returns leave the shared lines and
  // modified_ as they were.
  DatabaseUpdated();
}

bool TOboryVybForm::UpdateEducationFromFile(const std::string& archive) {
  // Names the full path in the message, since the user picked the file; the download names just
  // the archive.
  if (!UnpackEducationArchive(archive, database_folder(database_path_))) {
    (void)core::ShowInfoBox(kUnpackFailed + archive, 'W');
    return false;
  }
  DatabaseUpdated();
  return true;
}

void TOboryVybForm::ZeSouboruClick() {
  if (database_path_.empty()) return;
  const std::string archive = ChooseArchive();
  // An empty name means the dialog was cancelled, and nothing is reported.
  if (archive.empty()) return;
  (void)UpdateEducationFromFile(archive);
}

}  // namespace pel::editors::personnel
