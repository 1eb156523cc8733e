/*
 * Runs the read-only browsers of the built-in code lists, all on one screen class that differs
 * only in its row source and its form description. An open function creates the screen in a
 * per-class slot of the application context, declares the columns, builds the form, adds the
 * import rows to its pop-up menu and shows it modally; the matching close function works on the
 * same slot. Cell texts are fetched from the list's records by column identifier. A successful
 * import of a published file closes the form and asks for it to be reopened, because the list
 * behind an open screen is not exchanged.
 */
#include "codelists/forms/BuiltInLists.h"

#include <algorithm>
#include <stdexcept>

#include <QAction>
#include <QFileDialog>
#include <QMenu>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "base/app/AppContext.h"
#include "payrolldata/accounting/premium_rebates.h"
#include "payrolldata/activity/ActivityKinds.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "records/builtin/code_lists.h"
#include "records/builtin/classifications.h"
#include "records/builtin/work_statuses.h"
#include "records/builtin/published_code_list_import.h"
#include "tableview/forms/WLForm.h"

namespace pel::codelists {

namespace {

// Builds the mask from one leading "!C" and the given number of "c": 3 gives "!Cccc". The count
// must not be negative, as the cast would turn it into a huge length.
std::string TextMask(int lower_c) { return "!C" + std::string(static_cast<std::size_t>(lower_c), 'c'); }

// The rows of a list that owns its entries as Type_Data_obj.
template <class List>
TBuiltInRows RowsOf(std::shared_ptr<List> list) {
  // The raw pointer is taken before the shared pointer is moved into the owner field. Both lambdas
  // use only the raw pointer, so they are valid just as long as the owner is kept beside them. An
  // entry of another type comes out as null, which GetCellText shows as an empty cell.
  List* l = list.get();
  return {std::move(list), [l] { return l->Count(); },
          [l](int i) { return dynamic_cast<records::Type_Data_obj*>(l->Items(i)); }};
}

// The code column of a statutory browser and its description column, which
// wraps its long texts unless the browser says otherwise.
TBuiltInColumn CodeColumn(const char* ident, const char* caption, const char* hint, int max_length, int width,
                          const char* mask) {
  return {ident, caption, hint, 0, max_length, 0, 1, width, mask};
}
TBuiltInColumn WrappedText(const char* ident, const char* caption) {
  // The caption serves as the hint too. The mask is 74 characters long, below the maximum length
  // of 85.
  return {ident, caption, caption, 3, 85, 2, 0, 50, TextMask(72)};
}

TBuiltInForm Statutory(const char* title, int help, int limit, std::string info, TBuiltInColumn code,
                       TBuiltInColumn text) {
  // The list of imports is left at its empty default, so a browser described through this helper
  // gets no import row; those that have one spell out the whole structure.
  return {title, help, limit, std::move(info), {std::move(code), std::move(text)}};
}

// The local struct is a different type for each screen class, so each browser has its own slot and
// several kinds can be held side by side, while two openings of the same class meet in one.
template <class Screen>
TScreenState<Screen>& BuiltInListsState() {
  struct TSlot {
    TScreenState<Screen> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// One chooser serves the whole process, unlike the screens, which belong to an application
// context. It starts empty, and an empty function means the file dialog is used.
TPublishedFileChooser& FileChooser() {
  static TPublishedFileChooser chooser;
  return chooser;
}

// How the pop-up row and its file dialog name a publisher's file.
struct TPublishedSource {
  // The first three texts go to the menu action: its label, its Qt object name and its status tip.
  // The caption titles the file dialog and is also what a chooser set from outside receives; the
  // filter is used by the dialog alone.
  const char* row;
  const char* object_name;
  const char* tip;
  const char* caption;
  const char* filter;
};

// Every id other than PostOffices gets the statistical office's texts, so a list from a further
// publisher needs a branch of its own here.
const TPublishedSource& SourceOf(records::CodeTableId id) {
  static const TPublishedSource statistical{
      "Načíst číselník ze souboru ČSÚ...", "PMenNactiCSU",
      "Načte klasifikaci ze souboru CSV, jak jej zveřejňuje Český statistický úřad", "Soubor číselníku ČSÚ (CSV)",
      "Soubory CSV (*.csv);;Všechny soubory (*)"};
  // Česká pošta hands its list out as db_pcobc.zip holding zv_pcobc.csv;
  // either is taken.
  static const TPublishedSource post{
      "Načíst zkratky pošt ze souboru České pošty...", "PMenNactiPostu",
      "Načte zkratky pošt podle PSČ ze seznamu PSČ částí obcí, jak jej zveřejňuje Česká pošta",
      "Seznam PSČ částí obcí České pošty (zv_pcobc.csv nebo db_pcobc.zip)",
      "Seznam PSČ (*.csv *.zip);;Všechny soubory (*)"};
  return id == records::CodeTableId::PostOffices ? post : statistical;
}

// Reads the publisher's file into the list's table file; after a good import
// the form closes asking to be opened again, so that it shows the new rows.
void ImportPublished(tableview::TKovraRol& s, records::CodeTableId id) {
  const TPublishedSource& source = SourceOf(id);
  const std::string caption = source.caption;
  std::string path;
  // A chooser that has been set replaces the dialog entirely, and then no window is opened to ask
  // for the path.
  if (FileChooser()) {
    path = FileChooser()(caption);
  } else {
    path = QFileDialog::getOpenFileName(s.Form.get(), QString::fromUtf8(caption), QString(),
                                        QString::fromUtf8(source.filter))
               .toStdString();
  }
  // A cancelled dialog returns an empty name, which ends the import without a message.
  if (path.empty()) return;
  const records::PublishedImportResult r = records::ImportPublishedCodeList(id, path);
  // The importer's message is shown for success and failure alike, only the kind of box differs.
  // After a failure the form stays open with the rows it had.
  core::ShowInfoBox(r.message, r.ok ? 'I' : 'W');
  if (!r.ok) return;
  // The flag is set before the form is closed, so that it is already in place when the modal run
  // ends.
  s.SetClosedFlag(1);
  if (s.Form) s.Form->close();
}

}  // namespace

void AddPublishedImport(tableview::TKovraRol& s, records::CodeTableId id) {
  // The action needs the form's pop-up menu, so this must run after BuildForm; earlier, or for a
  // form without that menu, it does nothing.
  if (!s.Form || s.Form->PopMemu == nullptr) return;
  const TPublishedSource& source = SourceOf(id);
  QAction* action = s.Form->PopMemu->addAction(QString::fromUtf8(source.row));
  action->setObjectName(QString::fromLatin1(source.object_name));
  action->setStatusTip(QString::fromUtf8(source.tip));
  // The lambda holds the screen by reference. Naming the form as the context object ties the
  // connection to it: once the form is destroyed, the action can no longer reach the screen.
  QObject::connect(action, &QAction::triggered, s.Form.get(), [&s, id] { ImportPublished(s, id); });
}

namespace {

// Every browser alike: the screen over the caller's view, its two columns,
// a form that is read-only whatever the caller asked, shown modally.
template <class Screen, class Make>
void OpenBrowser(const TBuiltInForm& def, const std::string& form_key, const std::string& parameter_text,
                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode, Make make) {
  // The slot outlives this call, so the screen is still there after the modal run and is released
  // by the browser's close function.
  auto& st = BuiltInListsState<Screen>();
  if (!CreateScreen(st, def.title, table_view, make)) return;
  Screen& s = *st.screen;
  s.DeclareColumns(def.columns);
  const bool info = !def.info_text.empty();
  // The fifth frame option is 6 with an information text and 0 without. It goes together with the
  // frame pointer passed to BuildForm, which is null in the second case; change both or neither.
  const tableview::TFrameOptions frames{1, 0, 1, 0, static_cast<std::uint8_t>(info ? 6 : 0), 0};
  // An imported classification may hold more rows than the program ships;
  // the limit only stops new rows, never hides loaded ones.
  const int limit = std::max(def.row_limit, s.RowCount());
  // With a described limit of 1136, a list of 1200 rows gets 1200, while one of 1100 keeps 1136.
  // The same value goes into the form's FMaxRows below.
  s.BuildForm(form_key, "Kovradesk", def.title, false, limit, true, false, true, 1, 1, parameter_text, mode, selection,
              frames, info ? s.InfoFrame(def.info_text) : nullptr, def.help_context, true);
  if (s.Form) {
    s.Form->FMaxRows = limit;
    s.Form->FReadOnly = true;
    s.Form->FRowsEditable = false;
    // The menu rows appear in the order of the description's list.
    for (const records::CodeTableId id : def.imported) AddPublishedImport(s, id);
  }
  (void)s.ShowModalAndSave();
}

}  // namespace

// Passing an empty function brings the file dialog back. The setting holds for all browsers until
// it is replaced.
void SetPublishedFileChooser(TPublishedFileChooser chooser) { FileChooser() = std::move(chooser); }

// ---- the screen ----------------------------------------------------------------------

TBuiltInListScreen::TBuiltInListScreen(tableview::TExtTableIndexFilter* data, TBuiltInRows rows)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      rows_(std::move(rows)) {
  // This is set in the body because the rows are a member and do not exist yet while the base
  // class is constructed. The lambda keeps the screen's address, so the screen must stay where it
  // was created; the count is asked of the list at each call.
  RowSource = [this] { return rows_.count(); };
}

// The form was given a plain pointer to the frame settings held by this object. Members are
// destroyed only after this body, so freeing the form here ends its use of them first.
TBuiltInListScreen::~TBuiltInListScreen() { FreeForm(); }

void TBuiltInListScreen::DeclareColumns(const std::vector<TBuiltInColumn>& columns) {
  for (const TBuiltInColumn& c : columns) {
    // The identifier is passed twice and is also the name under which GetCellText asks the record
    // for its text, so it must match an item of the record.
    AddColumn(ui::TSloupecRol::Create(c.ident, c.caption, c.mask, c.width, c.align, c.ident, c.format, c.max_length,
                                      false, c.editor, 228, nullptr, c.hint, "", nullptr, false, true));
  }
}

const core::TParamFramu* TBuiltInListScreen::InfoFrame(const std::string& text) {
  // The screen owns the settings and hands out a plain pointer. A second call would destroy the
  // earlier settings, so it must not happen while a form still uses them. OpenBrowser calls this
  // only when there is a text and passes null otherwise.
  frames_ = std::make_unique<core::TParamFramu>();
  // A plain information frame: the text, no fields, no totals.
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr,
                       std::make_unique<mainwindow::TFDolniNastav2>(text, "", "", "", false, false, false, false,
                                                                    false, false, false, false, -1, -1),
                       nullptr, nullptr);
  return frames_.get();
}

void TBuiltInListScreen::GetCellText(int row, int col, std::string& text) {
  // Clearing first makes the cell empty for a row outside the list and for a missing record.
  text.clear();
  if (row < 0 || row >= rows_.count()) return;
  records::Type_Data_obj* record = rows_.at(row);
  if (record == nullptr) return;
  // The text is chosen by the column's identifier and not by its position, so the order of the
  // columns in a description can change without touching this method.
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(record->ItemText(id));
}

// No lookup by id is offered: every id gives -1.
int TBuiltInListScreen::FindRowById(int) { return -1; }
// Nothing of a built-in list is ever written.
bool TBuiltInListScreen::SaveChanges() { return true; }
// Reports that no lock was taken, while unlocking always reports success, as there is nothing to
// release.
bool TBuiltInListScreen::LockData() { return false; }
bool TBuiltInListScreen::UnlockData() { return true; }

void TBuiltInListScreen::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                         tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

// Every text is accepted unchanged and no message is set; the forms are opened read-only, so there
// is no input to judge.
void TBuiltInListScreen::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                         std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

// ---- the lists -----------------------------------------------------------------------

TKatZpracKovraRoluj::TKatZpracKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<payrolldata::TObjectListKatZprac>())) {}
// As with its neighbours, the list is created in the base initializer and then lives in the
// screen's rows. Each opening therefore starts from a new list object.
TPracStavKovraRoluj::TPracStavKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListPracStav>())) {}
TPracPomerKovraRoluj::TPracPomerKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<payrolldata::TObjectListPracPomer>())) {}
TSpecPracPomKovraRoluj::TSpecPracPomKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListSpecPracPom>())) {}
TUplatneniSlevyKovraRoluj::TUplatneniSlevyKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListUplatneniSlevy>())) {}
TTypSazKovraRoluj::TTypSazKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListTypSaz>())) {}
// Only kind 1 selects the reduced list; 0, 2 or a negative number all give the full one.
TKatProDovKovraRoluj::TKatProDovKovraRoluj(tableview::TExtTableIndexFilter* data, int kind)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListKatProDov>(kind == 1))) {}
TKZamKovraRoluj::TKZamKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListKZam>())) {}
TCzNaceKovraRoluj::TCzNaceKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListCzNace>())) {}
TLauKovraRoluj::TLauKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, RowsOf(std::make_shared<records::TObjectListLau>())) {}

namespace {

// This list has to be loaded before it can be counted. Any result but Loaded throws while the base
// class is being initialized, so no insurer screen comes into being with a partly filled list.
TBuiltInRows InsurerRows() {
  auto list = std::make_shared<payrolldata::TExtObjectListPojistovna>();
  if (list->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the insurers cannot be listed");
  return RowsOf(std::move(list));
}

// Rows are fetched with ItemAt and need no cast, so RowsOf is not used. The rule is the same: take
// the raw pointer before the move and keep the owner with the lambdas.
TBuiltInRows ReasonRows() {
  auto list = std::make_shared<payrolldata::TObjectListDuvodSlevaPoj>();
  payrolldata::TObjectListDuvodSlevaPoj* l = list.get();
  return {std::move(list), [l] { return l->Count(); }, [l](int i) { return l->ItemAt(i); }};
}

}  // namespace

TPojistovnaKovraRoluj::TPojistovnaKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TBuiltInListScreen(data, InsurerRows()) {}
TDspKovraRoluj::TDspKovraRoluj(tableview::TExtTableIndexFilter* data) : TBuiltInListScreen(data, ReasonRows()) {}

// ---- what each browser shows ---------------------------------------------------------------

const TBuiltInForm& ProcessingCategoryForm() {
  static const TBuiltInForm f = Statutory(
      "Seznam kategorie zpracování ( údaj 1c ) ", 20013, 5, "",
      CodeColumn("KatZpKod", "Kat.zp.", "Kategorie zpracování", 5, 50, "!0000"),
      WrappedText("KatZpTxt", "Popis kategorie zpracování"));
  return f;
}

const TBuiltInForm& WorkStatusForm() {
  // The information text gives this browser a lower frame. Its description column is spelled out
  // because it differs from WrappedText in editor, format and length: the mask is 2 + 61 = 63
  // characters, exactly the maximum length.
  static const TBuiltInForm f = Statutory(
      "Seznam identifikátorů pracovního stavu ( údaj 10d ) ", 20104, 18,
      "( x = 0..7 - pracovní stav v okamžiku rozvázání pracovního poměru )   Údaj se vytváří automatizovaně zadáním "
      "příslušné odchylky od rozvrhu pracovní doby s datem ukončení 32, nebo ukončením pracovního poměru. Po "
      "ukončení dlouhodobé odchylky nutno údaj změnit na 0 s výjimkou mateřské dovolené, jejíž ukončení se indikuje "
      "automaticky po vyčerpání dnů na údaji 53b a pracovní stav se změní na 0. Pracovní stav 10 se zadá "
      "zaměstnancům, kteří mají nástup až příští měsíc, aby bylo možno vytvořit přihlášku na OSSZ a ZP.  Prac. stav "
      "30 (ve mzdách není počítán) lze s výhodou použít pro zaměstnance použité jen v personálním modulu.",
      CodeColumn("KodPracStav", "Prac. stav", "Identifikátor pracovního stavu", 4, 80, "!000"),
      {"TxtPracStav", "Popis identifikátoru pracovního stavu", "Popis identifikátoru pracovního stavu", 0, 63, 1, 0,
       50, TextMask(61)});
  return f;
}

const TBuiltInForm& ActivityTypeForm() {
  static const TBuiltInForm f = Statutory(
      "Seznam identifikátorů druhu činnosti( údaj 3f )", 20036, 11, "",
      CodeColumn("PracPomerKod", "Druh. čin.", "Identifikátor druhu činnosti", 4, 80, "!000"),
      WrappedText("PracPomerTxt", "Popis identifikátoru druhu činnosti"));
  return f;
}

const TBuiltInForm& ActivitySpecificationForm() {
  static const TBuiltInForm f = Statutory(
      "Seznam identifikátorů specifikace činnosti ( údaj 3e )", 20035, 7, "",
      CodeColumn("KodSpecPracPom", "Spec.Č.", "Identifikátor specifikace činnosti", 4, 80, "!000"),
      WrappedText("TxtSpecPracPom", "Popis identifikátoru specifikace činnosti"));
  return f;
}

const TBuiltInForm& TaxRebateClaimForm() {
  // The non-empty warning text is what makes OpenBrowser add the lower frame here.
  static const TBuiltInForm f = Statutory(
      "Seznam identifikátorů na uplatnění nároku na slevu na dani podle § 35ba ZDP ( údaj 23a )", 20231, 8,
      "Pozor! Tento údaj se vyplňuje podle prohlášení k dani a má vazbu na uplatnění daňového zvýhodnění na "
      "vyživované děti, slevu na dani z důvodu invalidity a studia.",
      CodeColumn("KodUplatneniSlevy", "Uplat.nár.", "Identifikátor uplatnění nároku na nezdanitelné části příjmů", 4,
                 80, "!000"),
      WrappedText("TxtUplatneniSlevy", "Popis identifikátoru uplatnění nároku na nezdanitelné části příjmů"));
  return f;
}

const TBuiltInForm& HealthInsurerForm() {
  // The negative width keeps the names' column at its width.
  static const TBuiltInForm f = Statutory(
      "Seznam zdravotních pojišťoven ČR", 50000, 8, "",
      CodeColumn("KodPojistovna", "Kód zdr. poj.", "Kód zdravotní pojišťovny", 4, 90, "!0000"),
      {"TxtPojistovna", "Název zdravotní pojišťovny", "Název zdravotní pojišťovny", 0, 75, 1, 0, -370, TextMask(72)});
  return f;
}

const TBuiltInForm& RateTypeForm() {
  static const TBuiltInForm f =
      Statutory("Seznam typů sazby ( údaj 13b - 17b )", 20132, 18, "",
                CodeColumn("TypSazKod", "typ sazby", "Identifikátor typů sazby", 4, 80, "!000"),
                WrappedText("TypSazTxt", "Popis identifikátoru typu sazby"));
  return f;
}

const TBuiltInForm& HolidayCategoryForm() {
  // One description serves both the reduced and the full list, so title, columns and limit are the
  // same for either kind.
  static const TBuiltInForm f = Statutory(
      "Seznam identifikátorů pro stanovení nároku na dovolenou ( ůdaj 52d )", 20524, 10,
      "Při proplácení nevybrané dovolené se vždy bere denní úvazek z údaje 52e",
      CodeColumn("KodKatProDov", "Kat. dov.", "Identifikátor kategorie pro stanovení nároku na dovolenou", 4, 80,
                 "!000"),
      WrappedText("TxtKatProDov", "Popis identifikátoru kategorie pro stanovení nároku na dovolenou"));
  return f;
}

const TBuiltInForm& OccupationClassificationForm() {
  // Spelled out in full because it names an import. An imported file may bring more than the 1936
  // rows set here, and the form's limit then follows the actual count.
  static const TBuiltInForm f{
      "Seznam kódů klasifikace zaměstnání dle ČSÚ",
      20231,
      1936,
      "Klasifikace zaměstnání (KZAM) - vysvětlivky a podrobnosti ke klasifikaci viz. Český statistický úřad",
      {{"KodKZam", "Numerický kód", "Numerický kód klasifikace zaměstnání", 0, 6, 0, 1, 100, "!000000"},
       {"TxtKZam", "Název ( třída ) zaměstnání", "Název zaměstnání", 0, 101, 1, 0, 50, TextMask(95)}},
      {records::CodeTableId::Occupations}};
  return f;
}

const TBuiltInForm& CzNaceForm() {
  // The code column takes a mask of "C" and alignment 0, where the occupations and territorial
  // units use "0" and alignment 1. The text column's mask, 2 + 96 characters, fills its maximum
  // length of 98.
  static const TBuiltInForm f{
      "Seznam Klasifikace ekonomických činností - CzNace",
      20231,
      1136,
      "Klasifikace zaměstnání (CzNace) - vysvětlivky a podrobnosti ke klasifikaci viz. Český statistický úřad",
      {{"KodCzNace", "Numerický kód", "Numerický kód Klasifikace ekonomických činností", 0, 9, 0, 0, 100, "!CCCCCCCC"},
       {"TxtCzNace", "Název (třída ) ekonomické činnosti", "Název ekonomické činnosti", 0, 98, 1, 0, 300,
        TextMask(96)}},
      {records::CodeTableId::Activities}};
  return f;
}

const TBuiltInForm& TerritorialUnitForm() {
  // Two ids give two import rows in the menu, the districts first. A successful import of either
  // closes this form with the request to reopen, even though the post offices are not among its
  // rows.
  static const TBuiltInForm f{
      "Seznam kódů územních statistických jednotek",
      20231,
      78,
      "Číselník klasifikace územních statistických jednotek (Lau1)",
      {{"KodKLau", "Numerický kód", "Numerický kód územních statistických jednotek", 0, 7, 0, 1, 150, "!000000"},
       {"TxtLau", "Název", "Název územní statistické jednotky", 0, 21, 1, 0, 200, TextMask(19)}},
      // The post-office abbreviations by postal code, which the registration
      // notices and the pension insurance records fill in beside a postal
      // code, are territorial data no list of the program shows: their
      // import sits with the districts'.
      {records::CodeTableId::Districts, records::CodeTableId::PostOffices}};
  return f;
}

const TBuiltInForm& PremiumDiscountReasonForm() {
  // The code column is written out because it needs format 1 and a one-character mask, while
  // CodeColumn fixes the format at 0. The imports are omitted and stay empty.
  static const TBuiltInForm f{
      "Seznam identifikátorů Důvod slevy pojistného ( údaj 65h )",
      20036,
      8,
      "",
      {{"DuvodSlevaPojKod", "Důvod", "Identifikátor Důvod slevy pojistného", 0, 2, 1, 1, 80, "C"},
       WrappedText("DuvodSlevaPojTxt", "Popis identifikátoru Důvod slevy pojistného")}};
  return f;
}

// ---- open and close --------------------------------------------------------------------

namespace {

// Fits the screens whose constructor takes nothing but the view; one that needs more has to call
// OpenBrowser with its own factory.
template <class Screen>
void OpenPlain(const TBuiltInForm& def, const std::string& form_key, const std::string& parameter_text,
               tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  OpenBrowser<Screen>(def, form_key, parameter_text, table_view, selection, mode,
                      [](tableview::TExtTableIndexFilter* view) { return std::make_unique<Screen>(view); });
}

}  // namespace

// The header only declares this template, so other source files can link only against the classes
// instantiated explicitly in this one. The result is a borrowed pointer that becomes invalid when
// the browser is closed.
template <class Screen>
Screen* ShownBuiltInList() {
  return BuiltInListsState<Screen>().screen.get();
}

// One use defines the open function, the close function and the instantiation of ShownBuiltInList
// for a screen class. The read-only argument is left unnamed because it has no effect. The names
// must match the header's declarations, and the macro must be used outside the unnamed namespace,
// or the functions could not be linked from elsewhere.
#define PEL_BROWSER(Screen, Open, Close, Form)                                                                 \
  void Open(const std::string& form_key, bool, const std::string& parameter_text,                           \
            tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {               \
    OpenPlain<Screen>(Form(), form_key, parameter_text, table_view, selection, mode);                       \
  }                                                                                                          \
  bool Close() { return CloseScreen(BuiltInListsState<Screen>()); }                                                      \
  template Screen* ShownBuiltInList<Screen>();

// A new browser with a plain constructor needs a line here, its declarations in the header, a
// screen class and a description.
PEL_BROWSER(TKatZpracKovraRoluj, OpenProcessingCategoryList, CloseProcessingCategoryList, ProcessingCategoryForm)
PEL_BROWSER(TPracStavKovraRoluj, OpenWorkStatusList, CloseWorkStatusList, WorkStatusForm)
PEL_BROWSER(TPracPomerKovraRoluj, OpenActivityTypeList, CloseActivityTypeList, ActivityTypeForm)
PEL_BROWSER(TSpecPracPomKovraRoluj, OpenActivitySpecificationList, CloseActivitySpecificationList,
            ActivitySpecificationForm)
PEL_BROWSER(TUplatneniSlevyKovraRoluj, OpenTaxRebateClaimList, CloseTaxRebateClaimList, TaxRebateClaimForm)
PEL_BROWSER(TPojistovnaKovraRoluj, OpenHealthInsurerList, CloseHealthInsurerList, HealthInsurerForm)
PEL_BROWSER(TTypSazKovraRoluj, OpenRateTypeList, CloseRateTypeList, RateTypeForm)
PEL_BROWSER(TKZamKovraRoluj, OpenOccupationClassificationList, CloseOccupationClassificationList,
            OccupationClassificationForm)
PEL_BROWSER(TCzNaceKovraRoluj, OpenCzNaceList, CloseCzNaceList, CzNaceForm)
PEL_BROWSER(TLauKovraRoluj, OpenTerritorialUnitList, CloseTerritorialUnitList, TerritorialUnitForm)
PEL_BROWSER(TDspKovraRoluj, OpenPremiumDiscountReasonList, ClosePremiumDiscountReasonList, PremiumDiscountReasonForm)
#undef PEL_BROWSER

void OpenHolidayCategoryList(const std::string& form_key, bool, const std::string& parameter_text, int kind,
                             tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  // This browser stands outside the macro because its constructor also takes the kind. The factory
  // captures it by value and passes it on with the view.
  OpenBrowser<TKatProDovKovraRoluj>(HolidayCategoryForm(), form_key, parameter_text, table_view, selection, mode,
                                    [kind](tableview::TExtTableIndexFilter* view) {
                                      return std::make_unique<TKatProDovKovraRoluj>(view, kind);
                                    });
}

void OpenHolidayCategoryListFull(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  // The fixed 0 selects the full list. This variant has the same parameters as the other open
  // functions, without the kind.
  OpenHolidayCategoryList(form_key, read_only, parameter_text, 0, table_view, selection, mode);
}

// Both ways of opening use the slot of the same class, so this one function closes either.
bool CloseHolidayCategoryList() { return CloseScreen(BuiltInListsState<TKatProDovKovraRoluj>()); }

// The macro does this for the other screens; without this line, callers in other files could not
// link the lookup for the holiday categories.
template TKatProDovKovraRoluj* ShownBuiltInList<TKatProDovKovraRoluj>();

}  // namespace pel::codelists
