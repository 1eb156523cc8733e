/*
 * Shows the log of master data changes in a grid that writes nothing back. The constructor loads
 * the employees and then the log, joins the two by employee id, and tries to load the users for
 * their names. Cells are answered on demand from these lists by the column's data id, so the lists
 * have to live as long as the form. Opening goes through a state kept in the application context:
 * the screen is created there, its columns are declared, the form is built and then run modally.
 * Closing and the screen accessor work on the same state.
 */
#include "codelists/forms/MasterChangeView.h"

#include <stdexcept>
#include <unordered_map>

#include "codelists/forms/CodeListScreen.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/ListFrames.h"
#include "base/app/AppContext.h"
#include "records/dfd/DFDFiles.h"

namespace pel::codelists {

namespace {

using TMasterChangeState = TScreenState<TabZKUKovraRoluj>;

// TSlot is local to this function, so the type that selects the layer state belongs to this screen
// alone.
TMasterChangeState& MasterChangeViewState() {
  struct TSlot {
    TMasterChangeState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Both callers trim the text first, so a value of nothing but blanks also ends as "--".
std::string OrDashes(std::string text) { return text.empty() ? "--" : text; }

}  // namespace

// The records:: qualifier matters: without it the call would find this very function and recurse.
std::string MasterItemName(const std::string& key) {
  return OrDashes(core::TrimSpaces(records::MasterItemName(core::TrimSpaces(key))));
}

// A list that cannot be read throws, and the lists made so far are released with their members.
// The log is declared after the employees and is therefore destroyed before them, so an employee
// attached to an entry outlives it.
TabZKUKovraRoluj::TabZKUKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      employees_(std::make_unique<master::TExtObjectListKmen>()),
      log_(std::make_unique<records::TExtObjectListZmenKmenUd>()) {
  if (employees_->LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded)
    throw std::runtime_error("the employees cannot be read");
  if (log_->Load(records::ZmenKmenUdChangedOnly) != core::LoadResult::Loaded)
    throw std::runtime_error("the change log cannot be read");
  // Each entry answers the personal number and the name from its employee.
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> by_id;
  // Indexed once, so the join needs no search through the employees for every entry. If an id
  // occurs twice, emplace keeps the first employee.
  for (int i = 0; i < employees_->Count(); ++i) {
    master::Type_Kmen_obj* e = employees_->RecordAt(i);
    if (e != nullptr) by_id.emplace(e->EmployeeId(), e);
  }
  // An entry whose employee is not in the list stays in the log without a master attached; it
  // still takes its row.
  for (int i = 0; i < log_->Count(); ++i) {
    records::Type_ZmenKmenUd_obj* entry = log_->RecordAt(i);
    const auto it = by_id.find(entry->EmployeeId());
    if (it != by_id.end()) entry->AttachMaster(it->second);
  }
  // Without the users the view still opens; only their names are missing.
  try {
    // Loaded into a local first: users_ is set after a full success and otherwise stays null,
    // which UserName tests.
    auto users = std::make_unique<params::TExtObjectListWPass>();
    if (users->Load(nullptr) == core::LoadResult::Loaded) {
      users->CloseFile();
      users_ = std::move(users);
    }
  } catch (const std::exception&) {
    users_.reset();
  }
  // Asks the log at the time of the call instead of keeping a number.
  RowSource = [this] { return log_->Count(); };
}

// Runs before the members are destroyed, so the form is freed while the lists behind its cells
// still exist.
TabZKUKovraRoluj::~TabZKUKovraRoluj() { FreeForm(); }

void TabZKUKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* item, const char* caption, const char* hint,
                          std::string mask, int max_length, std::uint8_t format, std::uint8_t align, int width) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, item, format, max_length, false,
                                      0, 228, nullptr, hint, "", nullptr, false, false));
  };
  // Builds a mask for text: text(27) is "!C" and 27 times "c", which makes 28 positions after the
  // "!".
  const auto text = [](int c) { return "!C" + std::string(static_cast<std::size_t>(c), 'c'); };
  column("DatTm", "vDtTm", "Datum změny", "Datum změny", "!" + std::string(19, 'c'), 21, 0, 2, 140);
  column("Y1a", "Y1a", "Os.Číslo", "Osobní Číslo", "!999990", 7, 0, 1, 45);
  column("Jmeno", "Jmeno", "Příjmení a Jméno", "Příjmení a Jméno", text(27), 29, 1, 0, 200);
  column("Udaj", "Udaj", "Id údaje", "Identifikační číslo údaje", "!ccccc", 6, 1, 0, 35);
  column("Nazev", "Nazev", "Název údaje", "Název údaje", text(30), 31, 1, 0, 200);
  column("PuvUd", "PuvUd", "Původní hodnota", "Původní hodnota", "!" + std::string(29, 'c'), 29, 1, 0, 200);
  column("NovUd", "NovUd", "Nová hodnota", "Nová hodnota", "!" + std::string(29, 'c'), 29, 1, 0, 200);
  column("MzUc", "MzUc", "Úč. Id", "Upravil(-a) účetní id. číslo", "!90", 3, 0, 1, 20);
  column("MzUcJm", "MzUcJm", "Účetní", "Upravil(-a) účetní Jméno a příjmení", text(37), 39, 1, 0, 250);
}

// Each call replaces the settings and destroys the previous ones, so a pointer from an earlier
// call must not be used any more.
const core::TParamFramu* TabZKUKovraRoluj::Frames() {
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
  return frames_.get();
}

// Three cases end in "--": no user list, an id the list does not know, and a blank name.
std::string TabZKUKovraRoluj::UserName(std::int32_t id) {
  if (!users_) return "--";
  params::Type_WPass_obj* user = users_->FindById(id);
  return OrDashes(user != nullptr ? core::TrimSpaces(user->ItemText("Ucetni")) : std::string());
}

// The user name and the item name are worked out here; every other column is asked of the entry by
// its data id. The catch keeps standard exceptions from reaching the grid.
void TabZKUKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  try {
    // A row outside the log takes the same way as a failed read: the throw is caught below and the
    // cell gets the error text.
    if (row < 0 || row >= log_->Count()) throw std::out_of_range("row");
    records::Type_ZmenKmenUd_obj* entry = log_->RecordAt(row);
    if (entry == nullptr) throw std::out_of_range("row");
    std::string id;
    GetColumnDataId(row, col, id);
    if (id == "MzUcJm") {
      text = UserName(entry->UserId());
    } else if (id == "Nazev") {
      text = MasterItemName(entry->Item());
    } else {
      text = core::TrimSpaces(entry->ItemText(id));
    }
  } catch (const std::exception&) {
    text = "Chyba";
  }
}

// Rows cannot be looked up by id here; the answer is the same for any id.
int TabZKUKovraRoluj::FindRowById(int) { return -1; }
// A view: nothing is ever written.
bool TabZKUKovraRoluj::SaveChanges() { return true; }
bool TabZKUKovraRoluj::LockData() { return true; }
bool TabZKUKovraRoluj::UnlockData() { return true; }

void TabZKUKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                       tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TabZKUKovraRoluj::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                       std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

// The columns are declared before BuildForm, and the row limit and the read-only flags are set on
// the finished form before it is shown. The result of the modal run is ignored, since SaveChanges
// has nothing to store.
void OpenMasterChangeView(const std::string& form_key, bool read_only, const std::string& parameter_text,
                          tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  TMasterChangeState& st = MasterChangeViewState();
  if (!CreateScreen(st, kMasterChangeTitle, table_view,
                    [](tableview::TExtTableIndexFilter* view) { return std::make_unique<TabZKUKovraRoluj>(view); }))
    return;
  TabZKUKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  const int rows = s.Log().Count();
  s.BuildForm(form_key, "Kovradesk", kMasterChangeTitle, true, rows, read_only, false, true, 1, 1, parameter_text,
              mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0}, s.Frames(), kMasterChangeHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = rows;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = false;
  }
  (void)s.ShowModalAndSave();
}

void OpenMasterChangeViewAll(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  OpenMasterChangeView(form_key, read_only, parameter_text, table_view, selection, mode);
}

bool CloseMasterChangeView() { return CloseScreen(MasterChangeViewState()); }

// Null while the state holds no screen.
TabZKUKovraRoluj* MasterChangeScreen() { return MasterChangeViewState().screen.get(); }

}  // namespace pel::codelists
