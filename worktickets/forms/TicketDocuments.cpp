/*
 * Drives two grid screens over lists held in a shared table view: one edits the register of
 * document numbers and texts, the other keeps documents with their ticket lines until they are
 * posted to the month's ticket file. Opening a screen takes an edit lock, builds the screen object
 * and shows it; screen, private view and lock then stay in a per-context state until the matching
 * close function clears them. The register is written back when its grid is saved, while the
 * document buttons change the list in memory, save it at once and reload the grid. Posting has a
 * fixed order: employee locks, lines into the ticket file, removal of the document, recomputation.
 */
#include "worktickets/forms/TicketDocuments.h"

#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/FrameKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "payrolldata/departments/Departments.h"
#include "platform/bytes/computed_items.h"
#include "tableview/forms/ScreenState.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"

namespace pel::worktickets::forms {

namespace {

// The member order matters: destruction runs from the bottom up, so the screen goes before the
// view it points into, and the lock is released last.
struct TRegisterState {
  TWtFileLock lock;
  std::unique_ptr<TWtTableIndexFilter> own_view;
  std::unique_ptr<THDokKovraRoluj> screen;
};
TRegisterState& DocumentRegisterState() { return base::CurrentAppContext().LayerState<TRegisterState>(); }
// own_view stays null when the caller passes a usable view; the screen then works on the caller's
// lists and must not outlive them.
struct TUpdateState {
  TWtFileLock lock;
  std::unique_ptr<TWtTableIndexFilter> own_view;
  std::unique_ptr<THMDKovraRoluj> screen;
};
TUpdateState& Update() { return base::CurrentAppContext().LayerState<TUpdateState>(); }

// Reduces a list entry to its key by cutting at the first " [": "12 [Sklad]" gives "12". Without a
// bracket, find returns npos and the whole text is kept, trimmed.
std::string KeyOf(const std::string& text) { return core::TrimSpaces(text.substr(0, text.find(" ["))); }

// Runs make and turns an exception into a message and false. Whatever make had stored before it
// threw stays there, so the callers reset the screen, the view and the lock themselves.
template <class Make>
bool Opened(const std::string& title, Make make) {
  // The company parameters are asked for before make, with the result dropped: if that call
  // throws, no lock has been taken and no screen built.
  try {
    (void)params::CompanyParams();
    make();
    return true;
  } catch (const base::TCommonException& e) {
    ShowOpeningFailure(title, e.what());
  } catch (const TWtFileError& e) {
    ShowOpeningFailure(title, e.what());
  } catch (const std::exception&) {
    // Exceptions other than the two known classes are reported without their text.
    ShowOpeningFailure(title, {});
  }
  return false;
}

// The cells of the list of documents in preparation, by column: the
// document's place in the list, its number of tickets and its head.
constexpr auto kDocumentCells = platform::MakeComputedItems<std::string (*)(const TTicketDocument&, int row)>({
    {"HCUX0", [](const TTicketDocument&, int row) { return std::to_string(row + 1); }},
    {"HCUX1", [](const TTicketDocument& d, int) { return std::to_string(d.Tickets.size()); }},
    {"HCU4", [](const TTicketDocument& d, int) { return std::to_string(d.Department); }},
    {"HCU3", [](const TTicketDocument& d, int) { return std::to_string(d.DocumentNumber); }},
    {"HCU14", [](const TTicketDocument& d, int) { return core::TrimSpaces(d.UnitCode); }},
});

// The register's cells: the number; every other column is the text.
constexpr auto kRegisterCells = platform::MakeComputedItems<std::string (*)(const Type_HDok_obj&)>({
    {"HM_1DI", [](const Type_HDok_obj& d) { return std::to_string(d.DocumentNumber); }},
    {"HM_2DT", [](const Type_HDok_obj& d) { return core::TrimSpaces(d.DocumentText); }},
});

}  // namespace

const char* DocumentUpdateCaption(int kind) {
  return kind == 3 ? "Aktualizace souboru úkolové mzdy dle dokladu" : "Aktualizace souboru časové mzdy dle dokladu";
}

// ---- the register ------------------------------------------------------------------------

THDokKovraRoluj::THDokKovraRoluj(TWtTableIndexFilter* data, TWtModule module)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      module_(std::move(module)) {
  // A list already in the view is kept, so the screen then edits the same records as the other
  // users of that view.
  if (!data_->Documents) data_->Documents = std::make_unique<TObjectListHDok>(module_.Folders.Table, module_.Label);
  // The count is read from the list at each call, so rows follow records added or erased later.
  RowSource = [this] { return static_cast<int>(data_->Documents->Documents().size()); };
}

// The form is freed here, while the members and overrides of this class still exist; by the time
// the base destructor runs they are gone.
THDokKovraRoluj::~THDokKovraRoluj() { FreeForm(); }

void THDokKovraRoluj::DeclareColumns() {
  AddColumn(ui::TSloupecRol::Create("HM_1DI", "Doklad číslo(Id)", "9999", 92, 1, "HM_1DI", 0, 5, true, 0, 228, nullptr,
                                    "Číslo dokladu", "", nullptr, false, false));
  AddColumn(ui::TSloupecRol::Create("HM_2DT", "Doklad popis", std::string(50, 'C'), 300, 0, "HM_2DT", 1, 51, true, 0,
                                    228, nullptr, "Doklad popis", "", nullptr, false, false));
}

// Rows count from 0 here, and a row outside the list gives an empty text instead of reading past
// the records.
void THDokKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const auto& docs = data_->Documents->Documents();
  if (row < 0 || row >= static_cast<int>(docs.size())) return;
  const Type_HDok_obj& d = docs[static_cast<std::size_t>(row)];
  const auto* cell = kRegisterCells.Find(Columns.Items(col)->Ident);
  text = cell != nullptr ? cell->fn(d) : core::TrimSpaces(d.DocumentText);
}

// Checks the number column alone; cells of the other column are accepted as typed. The comparison
// is made on the trimmed text, so " 0 " is refused like "0", while an empty cell passes.
void THDokKovraRoluj::CheckEditedCell(int col, int row, bool, std::string& message, bool& accepted,
                                      const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                      const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  if (alias != "HM_1DI") return;
  const std::string t = core::TrimSpaces(text);
  // The error mark and the message are written for an accepted value too, with false and an empty
  // text, so the cell reflects the latest check.
  accepted = t != "0" && t != "-";
  if (!accepted) message = t + " není povolená hodnota, zadejte si prosím jinou.";
  (void)SetCellError(col, row, !accepted);
  (void)WriteCellMessage(col, row, message);
}

// Copies the grid over the records and writes the file if each value was taken. False means that
// nothing was saved: there is no form, a value was refused or the write failed, the last two after
// a message.
bool THDokKovraRoluj::SaveChanges() {
  if (!Form) return false;
  std::vector<Type_HDok_obj>& docs = data_->Documents->Documents();
  std::string refused;
  // The three callbacks erase a record, append an empty one and fill the record at index from a
  // grid row. The last one looks the record up by index on each call, because erasing and
  // appending can move the vector's elements.
  WriteGridOverRecords(GetDataRowCount(), static_cast<int>(docs.size()),
                       {[&](int i) { docs.erase(docs.begin() + i); }, [&] { docs.emplace_back(); },
                        [&](int grid_row, int index) {
                          Type_HDok_obj& d = docs[static_cast<std::size_t>(index)];
                          for (const char* ident : {"HM_1DI", "HM_2DT"}) {
                            const std::string value = core::TrimSpaces(CellForSave(*this, grid_row, ident));
                            // The remaining cells are still copied after a refusal, but the
                            // message names the first refused value and its grid row.
                            if (!d.SetItemByKey(ident, value) && refused.empty())
                              refused = "\"" + value + "\" - řádek (" + std::to_string(grid_row) + ")";
                          }
                        }});
  if (!refused.empty()) {
    core::ShowInfoBox("Chybná hodnota v tabulce dokladů: " + refused + "\rTabulka nebyla uložena.", 'W');
    return false;
  }
  try {
    data_->Documents->SaveAll();
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(std::string(e.what()) + "\rTabulka nebyla uložena.", 'W');
    return false;
  }
  return true;
}

void THDokKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                      tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

void ShowDocumentTable(const std::string& table_code, bool read_only, const std::string& parameter_text,
                       tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode) {
  TRegisterState& st = DocumentRegisterState();
  // The cast gives null both for a missing view and for one of another class; in both cases the
  // screen gets a view of its own.
  auto* view = dynamic_cast<TWtTableIndexFilter*>(caller_view);
  if (!Opened(kDocumentRegisterTitle, [&] {
        // The lock call can change read_only, so it has to come before BuildForm and the form
        // flags, which take their editing state from it.
        TakeEditLock(st.lock, JoinPath(CurrentModule().Folders.Table, kDocumentFileName), kWholeFileEditKey,
                     read_only);
        if (view == nullptr) {
          st.own_view = std::make_unique<TWtTableIndexFilter>();
          view = st.own_view.get();
        }
        st.screen = std::make_unique<THDokKovraRoluj>(view, CurrentModule());
      })) {
    // The screen is dropped before the view because it holds a plain pointer to it. Unlocking ends
    // an opening that failed after the lock was taken.
    st.screen.reset();
    st.own_view.reset();
    st.lock.Unlock();
    return;
  }
  THDokKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", kDocumentRegisterTitle, false, 2500, read_only, true, true, 1, 1,
              parameter_text, mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0}, nullptr, 50000, true);
  if (s.Form) {
    s.Form->FMaxRows = 2500;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
  }
  (void)s.ShowModalAndSave();
}

// Clears the state in the order screen, view, lock. The view and the lock are given up whatever
// CloseScreen answers; the result just passes that answer on.
bool CloseDocumentTable() {
  TRegisterState& st = DocumentRegisterState();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  st.lock.Unlock();
  return closed;
}

// Null while no register screen exists, so callers have to test it.
THDokKovraRoluj* DocumentTableScreen() { return DocumentRegisterState().screen.get(); }

// ---- the documents in preparation ----------------------------------------------------------

THMDKovraRoluj::THMDKovraRoluj(TWtTableIndexFilter* data, TWtModule module, int kind)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      module_(std::move(module)),
      kind_(kind) {
  // The employee list is loaded when the view has none yet; one that is already there is reused
  // without reading the file again.
  if (!data_->Employees) {
    data_->Employees = std::make_unique<TExtObjectListDazudNda>();
    (void)data_->Employees->LoadIndexFile(JoinPath(module_.Folders.Data, kEmployeeListFileName));
  }
  // Unlike the other lists this one is made anew each time, since the kind decides the file: a
  // view used before for time documents would otherwise show them on the piece screen.
  data_->DocumentTickets = std::make_unique<TObjectListHCUM_D>(
      JoinPath(module_.Folders.Data, kind_ == 3 ? kPieceDocumentFileName : kTimeDocumentFileName));
  if (!data_->Units) data_->Units = std::make_unique<TObjectListHKJ>(module_.Folders.Table, module_.Label);
  if (!data_->Documents) data_->Documents = std::make_unique<TObjectListHDok>(module_.Folders.Table, module_.Label);
  // Has to run before the department texts are taken from EOLNazUt. If that list is still null
  // afterwards, DepartmentTexts stays empty and the head dialog offers no department.
  data_->EnsureUnits();
  if (data_->EOLNazUt) DepartmentTexts = data_->EOLNazUt->NewNumberNameList();
  DocumentTexts = data_->Documents->DocumentTexts();
  UnitTexts = data_->Units->CodeNameTexts();
  // Adds a bare "0" to the unit codes. The head dialog offers fixed lists, so without this entry a
  // document with unit "0" could be neither chosen nor preselected.
  UnitTexts.push_back("0");
  RowSource = [this] { return static_cast<int>(data_->DocumentTickets->Documents().size()); };
}

THMDKovraRoluj::~THMDKovraRoluj() { FreeForm(); }

void THMDKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* header, const char* hint, const char* mask, int width,
                          bool text) {
    AddColumn(ui::TSloupecRol::Create(ident, header, mask, width, text ? 0 : 1, ident, text ? 1 : 0, 11, false, 0,
                                      228, nullptr, hint, "", nullptr, false, false));
  };
  column("HCUX0", "Id.", "Id pozice dokladu..automatická hodnota", "99", 22, false);
  column("HCUX1", "Položek", "Počet zadaných položek", "99", 22, false);
  column("HCU4", "Útvar/Nákladové středisko", "Útvar(nákladové středisko)", "999999", 47, false);
  column("HCU3", "Číslo dokladu", "Číslo dokladu", "9999", 52, false);
  column("HCU14", "Kalkulační jednice/zakázka", "Kalkulační jednice - zakázka", "Cccccccccc", 80, true);
}

// Ties the frame's button numbers to the document actions. The result is owned by frames_, so the
// pointer is valid until the next call or the end of the screen.
const core::TParamFramu* THMDKovraRoluj::FrameSettings() {
  auto settings = std::make_unique<mainwindow::TFFuncNastav>();
  auto& a = settings->Actions;
  a[1] = [this](QObject*) { NewDocument(); };
  a[5] = [this](QObject*) { EditDocument(); };
  a[6] = [this](QObject*) { DeleteDocument(); };
  a[7] = [this](QObject*) { ShowItemsOrNew(); };
  a[2] = [this](QObject*) { PostDocument(); };
  a[3] = [this](QObject*) { PostAllDocuments(); };
  // The check agrees for every button, so view-only mode is enforced inside the actions that
  // change documents, through RefusedForViewing.
  settings->Check = [](QObject*, int) { return true; };
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr, std::move(settings), nullptr, nullptr);
  return frames_.get();
}

void THMDKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const auto& docs = data_->DocumentTickets->Documents();
  if (row < 0 || row >= static_cast<int>(docs.size())) return;
  const TTicketDocument& d = docs[static_cast<std::size_t>(row)];
  // A column without an entry in the table leaves the cell empty; there is no fallback as in the
  // register.
  if (const auto* cell = kDocumentCells.Find(Columns.Items(col)->Ident)) text = cell->fn(d, row);
}

// Finds the document through the position shown in HCUX0, which GetCellText fills with the row
// plus one: a row showing 3 gives index 2. An empty row yields no number or one outside the list,
// hence -1.
int THMDKovraRoluj::CurrentDocument() {
  if (!Form) return -1;
  std::vector<std::int32_t> ids;
  GetCurrentRowInteger("HCUX0", ids);
  const int position = ids.empty() ? 0 : ids.front();
  if (position < 1 || position > static_cast<int>(Documents().Documents().size())) return -1;
  return position - 1;
}

bool THMDKovraRoluj::SaveDocuments() {
  try {
    return Documents().SaveAll(module_.UserByte);
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(e.what(), 'W');
    return false;
  }
}

void THMDKovraRoluj::Reload() {
  if (!Form) return;
  ReloadGrid(-1, false, true);
  // The last document gone: only the empty row stays.
  if (Documents().Documents().empty()) {
    // Blanks the first data row, then cuts the grid to two rows, the header and that row, so no
    // text of the deleted document remains visible.
    ui::TKovraGrid& g = *Form->Stringgrid;
    for (int c = 1; c <= Columns.Count(); ++c) g.SetCells(c, 1, "");
    g.SetRowCount(2);
  }
}

bool THMDKovraRoluj::EditHead(int mode, TDocumentHead& head) {
  const auto* openers = Context.FindLayerOpeners<TWorkTicketFormOpeners>();
  return openers != nullptr && openers->edit_document_head ? openers->edit_document_head(mode, *this, head)
                                                           : ShowDocumentHeadDialog(mode, *this, head);
}

// Asks for the head, stores a document without lines and goes straight on to entering them.
// Cancelling the dialog leaves the list as it was.
void THMDKovraRoluj::NewDocument() {
  if (RefusedForViewing()) return;
  TDocumentHead head;
  if (!EditHead(0, head)) return;
  TTicketDocument d;
  // The number is kept in 16 bits, so the parsed value is clamped first: "40000" becomes 32767
  // instead of wrapping to a negative number. Text that is no number gives 0.
  d.DocumentNumber = static_cast<std::int16_t>(std::clamp<long long>(std::atoll(head.Document.c_str()), -32768, 32767));
  d.Department = std::atoi(head.Department.c_str());
  d.UnitCode = head.Unit.substr(0, 10);
  Documents().Documents().push_back(d);
  (void)SaveDocuments();
  Reload();
  // Row 0 is the header, so the document just appended stands in the row equal to the list's size.
  // ShowDocumentItems reads the current row, so the row must be set after the reload and before
  // that call.
  if (Form) Form->Stringgrid->SetRow(static_cast<int>(Documents().Documents().size()));
  ShowDocumentItems();
}

void THMDKovraRoluj::EditDocument() {
  if (RefusedForViewing()) return;
  const int i = CurrentDocument();
  if (i < 0) {
    core::ShowInfoBox("Nelze upravovat prázdný řádek", 'W');
    return;
  }
  TTicketDocument& d = Documents().Documents()[static_cast<std::size_t>(i)];
  // The dialog works on a copy of the head, so cancelling leaves the document unchanged.
  TDocumentHead head{std::to_string(d.Department), std::to_string(d.DocumentNumber), core::TrimSpaces(d.UnitCode)};
  if (!EditHead(1, head)) return;
  d.Department = std::atoi(head.Department.c_str());
  d.DocumentNumber = static_cast<std::int16_t>(std::clamp<long long>(std::atoll(head.Document.c_str()), -32768, 32767));
  d.UnitCode = head.Unit.substr(0, 10);
  (void)SaveDocuments();
  Reload();
}

void THMDKovraRoluj::DeleteDocument() {
  if (RefusedForViewing()) return;
  const int i = CurrentDocument();
  if (i < 0) {
    core::ShowInfoBox("Nelze smazat nezadaný - prázdný řádek", 'W');
    return;
  }
  if (core::AskYesNoInfo("Opravdu chcete vymazat aktuální řádek ?") != platform::Answer::Yes) return;
  // The ticket lines kept in the document go with it. Later documents move up by one, and the
  // reload gives them their new positions.
  Documents().Documents().erase(Documents().Documents().begin() + i);
  (void)SaveDocuments();
  Reload();
}

void THMDKovraRoluj::ShowItemsOrNew() {
  if (CurrentDocument() < 0) NewDocument();
  else ShowDocumentItems();
}

// Passes the choice to the ticket-entry table through the shared view: ChosenDocument counts from
// 1. DocumentsChanged is cleared before opening, so that a true value afterwards comes from this
// visit and calls for a reload.
void THMDKovraRoluj::ShowDocumentItems() {
  const int i = CurrentDocument();
  if (i < 0) return;
  data_->ChosenDocument = i + 1;
  data_->DocumentsChanged = false;
  mainwindow::OpenTableForm(kind_ == 3 ? 109 : 108, view_only_, "HCU2", data_, nullptr, -1);
  if (data_->DocumentsChanged) Reload();
}

std::string THMDKovraRoluj::DocumentFilePath() const {
  return JoinPath(module_.Folders.Data, kind_ == 3 ? kPieceDocumentFileName : kTimeDocumentFileName);
}

bool THMDKovraRoluj::RefusedForViewing() {
  if (!view_only_) return false;
  core::ShowInfoBox(EditedElsewhereMessage(DocumentFilePath()), 'W');
  return true;
}

// The locks are taken on the month's ticket file, not on the file of documents. The caller owns
// the lock object and so decides how long they are held.
bool THMDKovraRoluj::TakeLineOwners(const std::vector<std::size_t>& documents, TWtFileLock& owners) {
  const bool piece = kind_ == 3;
  const std::string path = JoinPath(module_.Folders.Data, piece ? kPieceTicketFileName : kTimeTicketFileName);
  std::vector<std::int64_t> keys;
  for (std::size_t i : documents)
    for (const auto& t : Documents().Documents()[i].Tickets) keys.push_back(EmployeeEditKey(t.PersonalNumber()));
  // An employee may occur in many lines and several documents; sorting and removing duplicates
  // leaves one key for each.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys.empty()) return true;
  std::int64_t refused = -1;
  if (owners.TryLockAll(path, keys, &refused)) return true;
  // The refused key is turned back into a personal number by subtracting one, so key 124 is shown
  // as 123. If no key was reported, refused stays -1 and the message names nobody.
  const std::string who = refused > 0 ? " " + std::to_string(refused - 1) : std::string();
  core::ShowInfoBox("Lístky zaměstnance" + who + " právě edituje jiný uživatel,\rdoklady nebyly přihrány.", 'W');
  return false;
}

bool THMDKovraRoluj::PostLines(const std::vector<std::size_t>& documents) {
  const bool piece = kind_ == 3;
  const std::string path = JoinPath(module_.Folders.Data, piece ? kPieceTicketFileName : kTimeTicketFileName);
  // No ticket save of another user may fall between reading the file and
  // writing it back with the lines.
  TWtFileLock save;
  if (!save.Lock(path, kSaveKey, 5000)) {
    core::ShowInfoBox("Soubor " + path + " právě ukládá jiný uživatel,\rdoklady nebyly přihrány.", 'W');
    return false;
  }
  try {
    // The file is read after the save lock is held, so the lines are added to its current content.
    TObjectListHCUM tickets(path, module_.Label, piece ? 'U' : 'C');
    for (std::size_t i : documents) {
      const auto& lines = Documents().Documents()[i].Tickets;
      // Lines go in from last to first, in the order of documents given. PostAllDocuments passes
      // the last document first, so document 0 with lines A, B and document 1 with line C are
      // appended as C, B, A.
      for (auto it = lines.rbegin(); it != lines.rend(); ++it) tickets.Records().push_back(*it);
    }
    tickets.SaveAll(module_.Label, module_.UserByte);
  } catch (const TWtFileError& e) {
    core::ShowInfoBox(std::string(e.what()) + "\rDoklady nebyly přihrány.", 'W');
    return false;
  }
  return true;
}

// Rebuilds the wage tables from a freshly loaded employee list. An error is reported but not
// passed on: the lines are already in the ticket file, so the posting stands and just the
// recomputation is missing.
void THMDKovraRoluj::RecomputeAfterPosting(const char* failure) {
  try {
    TExtObjectListDazudNda employees;
    (void)employees.LoadIndexFile(JoinPath(module_.Folders.Data, kEmployeeListFileName));
    (void)RecomputeWageTables(kind_ == 3 ? 2 : 1, module_.Folders, module_.Label, employees, CurrentSupplements(),
                              module_.UserByte);
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string(failure) + e.what(), 'W');
  }
}

void THMDKovraRoluj::PostDocument() {
  if (RefusedForViewing()) return;
  const int i = CurrentDocument();
  if (i < 0) {
    core::ShowInfoBox("Nelze upravovat prázdný řádek", 'W');
    return;
  }
  auto& docs = Documents().Documents();
  const std::vector<std::size_t> posted{static_cast<std::size_t>(i)};
  // Noted now because the document is erased before the recomputation that depends on it.
  const bool with_lines = !docs[posted.front()].Tickets.empty();
  // Held until the index is rebuilt over the posted lines.
  TWtFileLock owners;
  // If the locks or the write fail, the document stays in the list and can be posted again. A
  // document without lines skips both steps and is simply removed.
  if (with_lines && (!TakeLineOwners(posted, owners) || !PostLines(posted))) return;
  // Removal follows the successful write; in the other order a failed write would lose the lines.
  docs.erase(docs.begin() + i);
  (void)SaveDocuments();
  if (with_lines) RecomputeAfterPosting("Přepočet tabulky po přihrání dokladu neproběhl: ");
  Reload();
}

void THMDKovraRoluj::PostAllDocuments() {
  auto& docs = Documents().Documents();
  if (docs.empty()) return;
  if (RefusedForViewing()) return;
  std::vector<std::size_t> with_lines;
  // Collects indexes from the end. The test compares before decrementing, so the unsigned index
  // stops cleanly at 0: of three documents with the middle one empty, the result is 2, 0.
  for (std::size_t i = docs.size(); i-- > 0;)
    if (!docs[i].Tickets.empty()) with_lines.push_back(i);
  TWtFileLock owners;
  // With no lines at all, nothing is locked or written and the posting counts as done. Otherwise
  // the lines of all the documents go into the file in a single save.
  const bool posted = with_lines.empty() || (TakeLineOwners(with_lines, owners) && PostLines(with_lines));
  if (posted) {
    docs.clear();
  } else {
    // After a failed posting the documents with lines are kept for another attempt, and the empty
    // ones are removed, since they had nothing to post.
    docs.erase(std::remove_if(docs.begin(), docs.end(), [](const TTicketDocument& d) { return d.Tickets.empty(); }),
               docs.end());
  }
  (void)SaveDocuments();
  if (posted && !with_lines.empty()) RecomputeAfterPosting("Přepočet tabulky po přihrání dokladů neproběhl: ");
  Reload();
}

void THMDKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                     tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

bool ShowDocumentHeadDialog(int mode, THMDKovraRoluj& screen, TDocumentHead& head) {
  QDialog dialog;
  dialog.setObjectName("NovyDokladForm");
  dialog.setWindowTitle(QStringLiteral("Přidání nového dokladu"));
  // The layouts and widgets made with new end up owned by the dialog, which deletes them when it
  // leaves the scope.
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  // Builds a list with a blank first entry and preselects the value when exactly one item has its
  // key, ignoring case. For items "10 [A]" and "12 [B]" and the value "12", the match is index 2,
  // because the blank takes 0. With no match or several, the blank stays selected.
  const auto combo = [&](const char* name, const char* caption, const ui::TStringList& items,
                         const std::string& value) {
    auto* c = new QComboBox(&dialog);
    c->setObjectName(name);
    c->addItem(QString());
    int matches = 0, match = 0;
    for (const std::string& item : items) {
      c->addItem(QString::fromStdString(item));
      if (core::utf8_equal_no_case(KeyOf(item), core::TrimSpaces(value))) {
        ++matches;
        match = c->count() - 1;
      }
    }
    if (matches == 1) c->setCurrentIndex(match);
    form->addRow(QString::fromUtf8(caption), c);
    return c;
  };
  QComboBox* department = combo("cbStredisko", "Středisko :", screen.DepartmentTexts, head.Department);
  QComboBox* document = combo("cbDoklad", "Doklad :", screen.DocumentTexts, head.Document);
  QComboBox* unit = combo("cbKJ", "Kalkulační jednice :", screen.UnitTexts, head.Unit);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(mode == 0 ? QStringLiteral("Přidat") : QStringLiteral("Upravit"), &dialog);
  ok->setObjectName("BtOK");
  auto* cancel = new QPushButton(QStringLiteral("Zrušit"), &dialog);
  cancel->setObjectName("BtZrusit");
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // A missing department or document leaves the dialog open after the message. The unit is not
  // checked and may stay blank.
  QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
    if (KeyOf(department->currentText().toStdString()).empty()) {
      core::ShowInfoBox("Středisko musí být vyplněno.", 'W');
      return;
    }
    if (KeyOf(document->currentText().toStdString()).empty()) {
      core::ShowInfoBox("Doklad musí být vyplněn.", 'W');
      return;
    }
    dialog.accept();
  });
  if (dialog.exec() != QDialog::Accepted) return false;
  // The head is written after acceptance alone, and gets the bare keys without the bracketed
  // names.
  head.Department = KeyOf(department->currentText().toStdString());
  head.Document = KeyOf(document->currentText().toStdString());
  head.Unit = KeyOf(unit->currentText().toStdString());
  return true;
}

void ShowDocumentUpdate(const std::string& table_code, bool, const std::string& parameter_text, int kind,
                        tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode) {
  TUpdateState& st = Update();
  auto* view = dynamic_cast<TWtTableIndexFilter*>(caller_view);
  const std::string title = DocumentUpdateCaption(kind);
  if (!Opened(title, [&] {
        if (view == nullptr) {
          st.own_view = std::make_unique<TWtTableIndexFilter>();
          view = st.own_view.get();
        }
        // The screen is built before the lock is taken because it supplies the path to lock, which
        // depends on the kind.
        st.screen = std::make_unique<THMDKovraRoluj>(view, CurrentModule(), kind);
        // The grid is read-only whatever the caller says; whether the
        // buttons may change the documents is the lock's answer.
        bool view_only = false;
        TakeEditLock(st.lock, st.screen->DocumentFilePath(), kWholeFileEditKey, view_only);
        st.screen->SetViewOnly(view_only);
      })) {
    // If locking throws, the screen already exists and still points into the view, so it is
    // released first.
    st.screen.reset();
    st.own_view.reset();
    st.lock.Unlock();
    return;
  }
  THMDKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.BuildForm(table_code, "Kovradesk", title, false, 20, true, false, true, 1, 1, parameter_text, mode, selection,
              tableview::TFrameOptions{1, 1, 1, 0, 13, 0}, s.FrameSettings(), 90001, true);
  // Grid cells cannot be typed into; changes go through the frame's buttons, which follow the
  // view-only flag set above.
  if (s.Form) s.Form->FReadOnly = true;
  (void)s.ShowModalAndSave();
}

// Must run after the screen is done with: it frees the edit lock on the document file, which
// otherwise stays held in the state.
bool CloseDocumentUpdate() {
  TUpdateState& st = Update();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  st.lock.Unlock();
  return closed;
}

THMDKovraRoluj* DocumentUpdateScreen() { return Update().screen.get(); }

}  // namespace pel::worktickets::forms
