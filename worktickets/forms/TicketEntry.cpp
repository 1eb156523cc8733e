/*
 * Shows, checks, prices and saves wage tickets in an editable grid, either those of one employee
 * or those of one document. The mode picks the variant: 0 and 1 are time and piece wages of an
 * employee, 2 and 3 the same by document. ShowWageTableScreen creates the screen, lets Prepare
 * find the rows, takes the employee lock, and then declares columns and builds the form. An edited
 * cell goes through CheckEditedCell, which fills defaults, checks, prices and writes the row back
 * to the grid. CheckBeforeSave tests the rows once more, and SaveChanges turns grid texts into
 * tickets.
 */
#include "worktickets/forms/TicketEntry.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <filesystem>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/WageItems.h"
#include "platform/bytes/computed_items.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/forms/ScreenState.h"

namespace pel::worktickets::forms {

namespace {

// The screen holds a raw pointer to its view, so own_view comes first here and is destroyed after
// the screen. It is filled when the caller brings no usable view.
struct TWageTableState {
  std::unique_ptr<TWtTableIndexFilter> own_view;
  std::unique_ptr<THCUMKovraRoluj> screen;
};
TWageTableState& State() { return base::CurrentAppContext().LayerState<TWageTableState>(); }

// The fixed look of a column: texts, mask and widths. How the column behaves, with its pick list,
// check and saving, is kept apart in TColumnRole under the same ident.
struct TColumn {
  const char* ident;
  const char* header;
  const char* hint;
  bool editable;
  bool required;
  int length;
  const char* mask;
  int width;
  int pick_width;
};

// Every column of the table; TicketColumns gives each mode's order.
const std::vector<TColumn>& AllColumns() {
  // The flag editable is the column's starting state. ApplyRowKind can open or close the cell of a
  // single row later, according to the row's wage kind and rate type.
  static const std::vector<TColumn> c{
      {"HCU2", "Os.Číslo", "Osobní Číslo", true, true, 7, "!999990", 60, 130},
      {"HMZ03", "Příjmení a Jméno", "Příjmení a jméno", true, false, 29, "!Cccccccccccccccccccccccccccc", 140, 50},
      {"HCU3", "Doklad", "Číslo dokladu", true, false, 5, "9999", 52, 0},
      {"HCU4", "Útvar", "Útvar(nákladové středisko)", true, true, 7, "999999", 47, 202},
      {"HCU5", "Druh mzdy", "Druh mzdy", true, true, 3, "99", 55, 125},
      {"HCU7", "Sm/D", "Směna případně den", true, false, 3, "99", 42, 0},
      {"HCU6", "Hodiny", "Počet odpracovaných hodin", true, false, 8, "#999.99", 58, 0},
      {"HCU13", "Výkon práce", "Výkon práce", true, false, 6, "!99990", 60, 180},
      {"HCU10", "OdpracMJV", "Odpracované množství jednotek výroby", true, false, 9, "99999.99", 80, 0},
      {"HCU11", "Typ sazby", "Typ sazby", true, true, 3, "!99", 45, 365},
      {"HCU12", "Sazba Kč", "Sazba Kč", false, false, 7, "999.99", 60, 120},
      {"HCU16", "Mzda   ", "Mzda Kč", false, false, 8, "#9999999", 90, 0},
      {"HCU8", "Typ", "Typ normoČasu", false, false, 2, "c", 30, 90},
      {"HCU9", "čas", "čas normočas", false, false, 8, "9999.99", 30, 0},
      {"HCU14", "Kalk.Jed./Zak.", "Kalkulační jednice - zakázka", false, false, 11, "Cccccccccc", 80, 170},
      {"HCU17", "NormoHod", "NormoHod", false, false, 8, "9999.99", 50, 0},
      {"HCU23", "Plnění %", "Plnění %", false, false, 7, "999.99", 35, 0},
      {"HCU15", "%", "Premie procento", false, false, 4, "999", 25, 0},
      {"HCU19", "Druh", "Prémie Druh", false, false, 6, "99999", 35, 95},
      {"HCU18", "Kč   ", "Prémie Kč", false, false, 10, "#99999999", 55, 0},
      {"HCU22", "IdZ", "Identifikátor úživatele, který zadal", false, false, 4, "#9999", 45, 0},
  };
  return c;
}

const TColumn& ColumnOf(const std::string& ident) {
  // An ident missing from the table yields the first entry, HCU2, instead of failing. A new ident
  // returned by TicketColumns therefore needs its own entry above, or it appears under the header
  // of the personal number.
  for (const TColumn& c : AllColumns())
    if (ident == c.ident) return c;
  return AllColumns().front();
}

// The key of a pick-list text "6 [Za sazbu ...]".
std::string KeyOf(const std::string& text) { return core::TrimSpaces(text.substr(0, text.find(" ["))); }

}  // namespace

// A typed cell under its column's check: the value (a check may clear it),
// the row with it, and the row checks of the ticket rules it runs.
struct THCUMKovraRoluj::TCellCheck {
  // These are references into the running CheckEditedCell call, so a TCellCheck must not be kept
  // after it. The checks of the ticket rules read row, while a check that wants to change the
  // typed value changes v; the caller copies v into the row afterwards.
  THCUMKovraRoluj& s;
  std::string& v;
  TRowTexts& row;
  int grid_row;
  const TTicketRowContext& ctx;
  std::string& message;
  // The messages are appended, so a text left by an earlier check also makes this one fail.
  // Chained with &&, the checks stop at the first failure. The reported column is dropped, because
  // the error is shown on the edited cell.
  bool Run(int code) {
    std::string column;
    message += CheckTicketRow(code, row, ctx, column);
    return message.empty();
  }
};

// The defaults describe a numeric column that is saved, has no list and takes any value. A column
// not named in RoleOf gets exactly these, so the table there lists just the departures from them.
struct THCUMKovraRoluj::TColumnRole {
  // The values offered (none when the table is for viewing only); a picked
  // text "6 [...]" stands for its key.
  ui::TStringList THCUMKovraRoluj::*list = nullptr;
  bool fixed = false;         // only the list's values may be chosen
  bool text = false;          // a text, not a number
  bool closed_in_piece = false;   // the piece modes set the wage kind themselves
  bool required_entry20 = false;  // required under the entry type 20
  const char* field = nullptr;    // the item shown when it is not the column's own
  bool saved = true;          // false: shown only, never written to the ticket
  bool dash = false;          // an empty value is shown and typed as "-"
  bool (*check)(TCellCheck& c) = nullptr;  // none: any value is taken
};

// Both the table and the plain role have static storage, so callers may hold the returned
// reference. The lists are given as pointers to members and are bound to a screen in
// DeclareColumns.
const THCUMKovraRoluj::TColumnRole& THCUMKovraRoluj::RoleOf(std::string_view ident) {
  using S = THCUMKovraRoluj;
  // The department and the unit take "-" and "0" for none.
  static constexpr auto kNoneForDashOrZero = [](TCellCheck& c) {
    // Clearing v also empties the cell: for a typed "-" the row gets "", which differs from the
    // typed key, so CheckEditedCell returns "" as the new text.
    if (c.v == "-" || c.v == "0") c.v.clear();
    return true;
  };
  static constexpr auto kRoles = platform::MakeComputedItems<TColumnRole>({
      {"HMZ03", {.text = true, .saved = false}},
      {"HCU4", {.list = &S::departments_, .check = kNoneForDashOrZero}},
      {"HCU5",
       {.list = &S::wage_kinds_,
        .closed_in_piece = true,
        .check =
            [](TCellCheck& c) {
              TRowTexts& row = c.row;
              if (c.v.empty()) {
                // Without a wage kind the row takes the rules of kind -1 and the empty value is
                // accepted with no further check.
                c.s.ApplyRowKind(-1, c.grid_row);
                return true;
              }
              // Zero counts as a rate type when the text is exactly "0", which tells it from a
              // missing or unreadable one. So "" gives -1, "0" gives 0 and "6" gives 6.
              int r = row["HCU11"].empty() || (CellNumber(row["HCU11"]) == 0 && row["HCU11"] != "0")
                          ? -1
                          : static_cast<int>(CellNumber(row["HCU11"]));
              const int kind = RowKindOf(static_cast<int>(CellNumber(c.v)), r, c.s.settings_.Entry20());
              if (kind != -1 && !c.Run(6030)) return false;
              if (r >= 0) {
                // If r no longer matches the cell after RowKindOf, the row takes the new rate type
                // before check 6070 reads it.
                if (r != CellNumber(row["HCU11"])) row["HCU11"] = std::to_string(r);
                std::string rate_column;
                const std::string rate_message = CheckTicketRow(6070, row, c.ctx, rate_column);
                const int rate_col = c.s.ColumnIndexByName("HCU11") + 1;
                // A wage kind may be right while the rate type beside it no longer fits. The error
                // is then put on the rate type cell and kept out of c.message, so the wage kind
                // itself is still accepted.
                if (!rate_message.empty() && rate_col > 0) {
                  (void)c.s.SetCellError(rate_col, c.grid_row, true);
                  (void)c.s.WriteCellMessage(rate_col, c.grid_row, rate_message);
                }
              }
              // Comes after the checks, so a refused wage kind leaves the row's open and closed
              // cells as they were.
              c.s.ApplyRowKind(kind, c.grid_row);
              return true;
            }}},
      {"HCU6", {.dash = true, .check = [](TCellCheck& c) { return c.Run(10) && c.Run(6120); }}},
      {"HCU7", {.list = &S::shifts_, .fixed = true, .check = [](TCellCheck& c) { return c.Run(6050); }}},
      {"HCU8",
       {.list = &S::norm_types_, .fixed = true, .text = true, .check = [](TCellCheck& c) { return c.Run(6060); }}},
      {"HCU11",
       {.list = &S::rate_types_,
        .fixed = true,
        .check =
            [](TCellCheck& c) {
              // An empty rate type is passed as -1, because 0 is a rate type of its own in the
              // pick list.
              int r = c.v.empty() ? -1 : static_cast<int>(CellNumber(c.v));
              const int kind = RowKindOf(static_cast<int>(CellNumber(c.row["HCU5"])), r, c.s.settings_.Entry20());
              if (kind != -1 && !c.Run(6070)) return false;
              c.s.ApplyRowKind(kind, c.grid_row);
              // With a wage computed beforehand the rate plays no part, so it is set to zero in
              // the row and reaches the grid through PutRowTexts.
              if (r == 4) c.row["HCU12"] = "0.00";
              return true;
            }}},
      {"HCU12", {.check = [](TCellCheck& c) { return c.Run(20) && c.Run(6080); }}},
      {"HCU13",
       {.list = &S::work_kinds_,
        .required_entry20 = true,
        .check =
            [](TCellCheck& c) {
              const std::string& v = c.v;
              // CellNumber gives 0 for a real zero too, so texts made of zeros are let through
              // separately: "0" and "000" pass, while an empty cell and "-" are refused.
              const bool whole = !v.empty() && v != "-" &&
                                 (CellNumber(v) != 0 || v == "0" || v.find_first_not_of('0') == std::string::npos);
              if (!whole) {
                c.message = "Chyba, druh práce musí být číslo";
                return false;
              }
              // The limit applies under entry type 20 from wage kind 50 upwards. With wage kind
              // 50, 699 is refused and 700 passes; with wage kind 49 neither is tested.
              if (c.s.settings_.Entry20() && CellNumber(c.row["HCU5"]) > 49 && CellNumber(v) < 700) {
                c.message = "Chyba, výkon práce musí být větší než 699";
                return false;
              }
              if (v == "0") c.v.clear();
              return true;
            }}},
      {"HCU14", {.list = &S::units_, .text = true, .check = kNoneForDashOrZero}},
      {"HCU16", {.check = [](TCellCheck& c) { return c.Run(6100); }}},
      {"HCU18", {.check = [](TCellCheck& c) { return c.Run(6160); }}},
      {"HCU19", {.list = &S::premium_kinds_, .fixed = true, .check = [](TCellCheck& c) { return c.Run(6160); }}},
      {"HCU22", {.saved = false}},
      {"HCU23", {.field = "HMZ24", .saved = false}},
  });
  static constexpr TColumnRole kPlain{};
  const auto* row = kRoles.Find(ident);
  return row != nullptr ? row->fn : kPlain;
}

namespace {

// The cells that are not the ticket's items as stored.
using TicketCell = std::string (*)(const Type_HCUM_obj& t, TExtObjectListDazudNda& employees, std::int32_t variant);
// Idents missing here fall through to TicketItemText. The "-" put in for empty hours is turned
// back into an empty value by SaveChanges through the dash flag of the column's role, so the two
// must be changed together.
constexpr auto kTicketCells = platform::MakeComputedItems<TicketCell>({
    {"HMZ03",
     [](const Type_HCUM_obj& t, TExtObjectListDazudNda& employees, std::int32_t) {
       // The name is not taken from the ticket but looked up by personal number; an employee
       // missing from the list gives an empty name.
       const Type_DazudNdx_obj* e = employees.FindByPersonalNumber(t.PersonalNumber());
       return e != nullptr ? e->Name : std::string();
     }},
    {"HCU6",
     [](const Type_HCUM_obj& t, TExtObjectListDazudNda&, std::int32_t variant) {
       std::string text = TicketItemText(t, "HCU6", variant);
       return text.empty() ? std::string("-") : text;
     }},
});

}  // namespace

std::string TicketCellText(const Type_HCUM_obj& ticket, const std::string& ident, TExtObjectListDazudNda& employees,
                           std::int32_t variant_code) {
  if (const auto* cell = kTicketCells.Find(ident)) return cell->fn(ticket, employees, variant_code);
  return TicketItemText(ticket, ident, variant_code);
}

// Mode 0 falls under the default. The text serves as the title of an opening failure and as the
// start of the form's caption, which Prepare extends.
const char* WageTableCaption(int mode) {
  switch (mode) {
    case 1: return "Tabulka úkolové mzdy";
    case 2: return "Tabulka časové mzdy - po dokladech";
    case 3: return "Tabulka úkolové mzdy - po dokladech";
    default: return "Tabulka časové mzdy";
  }
}

// Parts the view already has are reused and missing ones are loaded into it, so a table opened
// from the employee list shares that list's records. The view has to outlive the screen.
THCUMKovraRoluj::THCUMKovraRoluj(TWtTableIndexFilter* data, TWtModule module, int mode, bool read_only)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      module_(std::move(module)),
      params_(CurrentSupplements()),
      mode_(mode),
      read_only_(read_only),
      caption_(WageTableCaption(mode)) {
  const TWtSettings s = ReadModuleSettings(module_.Folders.Data);
  settings_ = MakeTicketEntrySettings(s.CountedKinds, s.EntryType);
  if (!data_->Employees) {
    data_->Employees = std::make_unique<TExtObjectListDazudNda>();
    (void)data_->Employees->LoadIndexFile(JoinPath(module_.Folders.Data, kEmployeeListFileName));
  }
  if (!data_->Tariff)
    data_->Tariff = std::make_unique<TObjectListHsazby>(module_.Folders.Table, module_.Label, module_.VariantCode);
  if (!data_->Units) data_->Units = std::make_unique<TObjectListHKJ>(module_.Folders.Table, module_.Label);
  // Goes through rows_ at each call, because Prepare may point it at the tickets of a document
  // after construction.
  RowSource = [this] { return static_cast<int>(rows_->size()); };
  CheckLoadedData = true;
}

THCUMKovraRoluj::~THCUMKovraRoluj() { FreeForm(); }

// The file depends on piece or time wages alone; the tables by employee and by document use the
// same one.
std::string THCUMKovraRoluj::TicketPath() const {
  return JoinPath(module_.Folders.Data, IsPieceMode(mode_) ? kPieceTicketFileName : kTimeTicketFileName);
}

// Must follow Prepare, which sets the document, the personal number and the index used here.
// Tables by document return at once and take no lock in this method.
void THCUMKovraRoluj::TakeEmployeeLock() {
  if (document_ != nullptr || personal_number_ <= 0) return;
  // The lock gets read_only_ along with the key, and ShowWageTableScreen asks IsReadOnly again
  // afterwards. Without the lock the rows loaded by Prepare stay as they are.
  TakeEditLock(edit_lock_, TicketPath(), EmployeeEditKey(personal_number_), read_only_);
  if (!edit_lock_.Held()) return;
  // What another user saved before the lock was had is what this one edits.
  TExtObjectListDazudNda fresh;
  (void)fresh.LoadIndexFile(data_->Employees->FileName());
  // Replacing the records invalidates pointers into the old ones, so employee_ is looked up again
  // before anything uses it. The index and the tickets are then reloaded to match the fresh list.
  data_->Employees->Records() = fresh.Records();
  employee_ = data_->Employees->FindByPersonalNumber(personal_number_);
  if (employee_ != nullptr && index_->LoadFromEmployeeList(data_->Employees.get()) == 0)
    own_rows_ = LoadEmployeeTickets(TicketPath(), module_.Label, IsPieceMode(mode_) ? 'U' : 'C', *index_,
                                    personal_number_);
}

// Finds the rows to show and completes the caption. On false the message has already been shown,
// and the caller just discards the screen.
bool THCUMKovraRoluj::Prepare() {
  if (IsDocumentMode(mode_)) {
    // The chosen document is counted from 1, so 1 means the first element and 0 means none. Both
    // ends are tested before it is used as an index.
    const int chosen = data_->ChosenDocument;
    if (!data_->DocumentTickets || chosen < 1 ||
        chosen > static_cast<int>(data_->DocumentTickets->Documents().size())) {
      core::ShowInfoBox("Interní chyba, po dokladech musí být tabulka naplněna.", 'W');
      return false;
    }
    // Both pointers lead into the view's own documents, not to copies. They hold as long as the
    // list of documents is neither reloaded nor resized while the screen is open.
    document_ = &data_->DocumentTickets->Documents()[static_cast<std::size_t>(chosen - 1)];
    rows_ = &document_->Tickets;
    caption_ += " ( Doklad : " + std::to_string(document_->DocumentNumber) +
                " /Sředisko : " + std::to_string(document_->Department) + " /Kj: " + document_->UnitCode + " )";
    return true;
  }
  const std::vector<std::int32_t>& chosen = tableview::SelectedEmployees().numbers;
  // The employee comes from the shared selection that the employee list fills before opening this
  // table. With nothing selected the number keeps its earlier value and the lookup below decides.
  if (!chosen.empty()) personal_number_ = chosen.front();
  const std::string refused = "Data zaměstnance s označením: " + std::to_string(personal_number_) +
                              " nelze editovat.!!!";
  employee_ = data_->Employees->FindByPersonalNumber(personal_number_);
  if (employee_ == nullptr) {
    core::ShowInfoBox(refused, 'W');
    return false;
  }
  caption_ += " : " + employee_->Name + " - Osobní číslo : " + std::to_string(personal_number_);
  const bool piece = IsPieceMode(mode_);
  index_ = std::make_unique<TExtObjectListDazudIdx>(
      JoinPath(module_.Folders.Index, piece ? kPieceIndexFileName : kTimeIndexFileName), piece ? 'u' : 'c');
  // A result other than 0 is a failure. The index has to be loaded first, because
  // LoadEmployeeTickets finds the employee's tickets through it.
  if (index_->LoadFromEmployeeList(data_->Employees.get()) != 0) {
    core::ShowInfoBox(refused + "\n\r" +
                          (piece ? "Nelze načíst soubor úkolová mzda - index" : "Nelze načíst soubor časová mzda - index"),
                      'W');
    return false;
  }
  own_rows_ = LoadEmployeeTickets(TicketPath(), module_.Label, piece ? 'U' : 'C', *index_, personal_number_);
  return true;
}

// Columns receive pointers to the list members, so the lists are filled first and must live as
// long as the columns. In a read-only table they are neither filled nor attached. This has to run
// before BuildForm, once the lock has settled whether the table can be edited.
void THCUMKovraRoluj::DeclareColumns() {
  const bool piece = IsPieceMode(mode_);
  if (!read_only_) {
    rate_types_ = {"0 [Za uvedenou sazbu(pro M55=náhrada 100%) ]",
                   "1 [Za sazbu osob.třídy pracovníka(M55=náhrada prostoje)]",
                   "2 [Za sazbu prům.výdělku(úkol.mz.za sazbu na jedn.výkonu)(M55=náhr.počasí)]",
                   "3 [U příplatku za přesčas za III.sazbu]",
                   "4 [Za předem vypočtenou mzdu]",
                   "5 [Za uvedené procento průměrného výdělku]",
                   "6 [Za sazbu úkolového sazebníku]",
                   "7 [Za uvedenou sazbu s doplatkem do tarifu osobní třídy]",
                   "8 [Za předem vypočtenou mzdu s doplatkem do tar. třídy]",
                   "9 [Za uvedenou sazbu s doplatkem do průměrného výdělku]",
                   "10 [Za uvedenou denní sazbu]",
                   "16 [Za sazbu úkolového sazebníku počítanou na den]",
                   "20 [Sazbou za ztížené pracovní prostředí]"};
    // Entry type 20 offers a shorter choice of wage kinds; for instance 10 and 12 are missing from
    // it.
    const std::vector<int> kinds =
        settings_.Entry20()
            ? std::vector<int>{11, 20, 21, 22, 24, 30, 43, 52, 53, 55, 60, 71, 93}
            : std::vector<int>{10, 11, 13, 12, 14, 15, 16, 17, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                               30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43, 44, 45, 46, 47, 48,
                               50, 52, 53, 54, 55, 56, 57, 60, 61, 71, 72, 73, 86, 91, 92, 93};
    wage_kinds_.clear();
    // Each kind with the name of its wage item; without the table of wage
    // items (or a name) the number stands alone.
    std::unique_ptr<payrolldata::TExtObjectListNazMPol> names;
    const std::string names_path = platform::resolve_path_case(base::StartParams().GetWageItemNamesFilePath());
    if (std::filesystem::exists(names_path)) {
      names = std::make_unique<payrolldata::TExtObjectListNazMPol>();
      if (names->Load(nullptr) != core::LoadResult::Loaded) names.reset();
    }
    for (int k : kinds) {
      const std::string name = names ? core::TrimSpaces(names->ItemName(k)) : std::string{};
      wage_kinds_.push_back(name.empty() ? std::to_string(k) : std::to_string(k) + " [" + name + "]");
    }
    // Under entry type 20 the choice is 0 or 30. Otherwise it is 0, 30 to 38 and 43 to 49, so 39
    // to 42 are not offered as premiums.
    premium_kinds_ = {"0"};
    if (settings_.Entry20()) {
      premium_kinds_.push_back("30 [Prémie z nákladu]");
    } else {
      for (int k = 30; k <= 38; ++k) premium_kinds_.push_back(std::to_string(k) + " [Prémie z nákladu]");
      for (int k = 43; k <= 49; ++k) premium_kinds_.push_back(std::to_string(k) + " [Prémie ze zisku]");
    }
    norm_types_ = {"H [Hodinový]", "M [Minutový]", "-"};
    shifts_.clear();
    for (int d = 0; d <= 99; ++d) shifts_.push_back(std::to_string(d));
    work_kinds_ = data_->Tariff->WorkTypeTexts(mode_, true);
    if (work_kinds_.empty()) work_kinds_.push_back("0");
    units_ = data_->Units->CodeNameTexts();
    // The marks "-" and "0" let the user pick no unit; the column's check turns either into an
    // empty value. The departments get the same two below.
    units_.push_back("-");
    units_.push_back("0");
    data_->EnsureUnits();
    departments_.clear();
    // The names can still be missing after EnsureUnits, and then the list holds just the two marks
    // for none.
    if (data_->EOLNazUt) departments_ = data_->EOLNazUt->NewNumberNameList();
    departments_.push_back("-");
    departments_.push_back("0");
    // The order is that of text, so "10 [...]" stands before "2 [...]". The list of shifts is left
    // out and keeps its numeric order from 0 to 99.
    for (ui::TStringList* l : {&rate_types_, &wage_kinds_, &premium_kinds_, &norm_types_, &work_kinds_, &units_,
                               &departments_})
      std::sort(l->begin(), l->end());
  }
  std::vector<std::string> idents = TicketColumns(mode_);
  if (params::CompanyParams().IsVp013Set()) idents.push_back("HCU22");
  for (const std::string& ident : idents) {
    const TColumn& c = ColumnOf(ident);
    const TColumnRole& role = RoleOf(ident);
    const bool text = role.text;
    // In the piece tables the wage kind is closed whatever AllColumns says, since CheckEditedCell
    // puts 12 there itself.
    const bool editable = role.closed_in_piece ? !piece : c.editable;
    const bool required = c.required || (role.required_entry20 && settings_.Entry20());
    const ui::TStringList* values = read_only_ || role.list == nullptr ? nullptr : &(this->*role.list);
    const std::string field = role.field != nullptr ? role.field : ident;
    // The choice mode is 2 when the value must come from the list, 1 when the list merely helps
    // with typing and 0 without a list.
    AddColumn(ui::TSloupecRol::Create(ident, c.header, c.mask, c.width, text ? 0 : 1, field, text ? 1 : 0, c.length,
                                      editable, values ? (role.fixed ? 2 : 1) : 0, 228, values, c.hint, "", nullptr,
                                      false, required));
    Columns.Items(Columns.Count() - 1)->PickListWidth = c.pick_width;
  }
}

// In a table by employee the argument is ignored and the opened employee is returned. In a table
// by document each row names its own, and an empty, zero or unknown number gives null, which
// callers must expect.
const Type_DazudNdx_obj* THCUMKovraRoluj::EmployeeOf(const std::string& personal_number) const {
  if (!IsDocumentMode(mode_)) return employee_;
  const std::string t = core::TrimSpaces(personal_number);
  if (t.empty() || CellNumber(t) == 0) return nullptr;
  return data_->Employees->FindByPersonalNumber(static_cast<std::int32_t>(CellNumber(t)));
}

// The context borrows its pointers from the screen and its view, so it is made anew for each use.
// The employee may be null, as in a document row whose number is not filled in yet.
TTicketRowContext THCUMKovraRoluj::Context(const Type_DazudNdx_obj* employee) const {
  TTicketRowContext ctx;
  ctx.Mode = mode_;
  ctx.Entry20 = settings_.Entry20();
  ctx.Employee = employee;
  ctx.Params = &params_;
  ctx.Tariff = data_->Tariff.get();
  ctx.Units = data_->Units.get();
  ctx.VariantCode = module_.VariantCode;
  return ctx;
}

// Here the column is counted from 0, as in Columns, and the text comes from the stored tickets,
// not from the grid. A row beyond the tickets, such as a new one, gets an empty text.
void THCUMKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= static_cast<int>(rows_->size())) return;
  const Type_HCUM_obj& t = (*rows_)[static_cast<std::size_t>(row)];
  text = TicketCellText(t, Columns.Items(col)->Ident, *data_->Employees, module_.VariantCode);
}

// The grid has one column before the data, so data column c is read at c + 1. Without a form the
// result is empty.
TRowTexts THCUMKovraRoluj::RowTexts(int grid_row) const {
  TRowTexts row;
  if (!Form) return row;
  for (int c = 0; c < Columns.Count(); ++c)
    row[Columns.Items(c)->Ident] = core::TrimSpaces(Form->Stringgrid->GetCells(c + 1, grid_row));
  // Just columns with a pick list are cut to their key, so that a " [" inside ordinary text, such
  // as a name, survives.
  for (auto& [key, text] : row)
    if (RoleOf(key).list != nullptr) text = KeyOf(text);
  return row;
}

// The edited cell is not written to the grid but handed back in edited_text, because its new text
// is returned through the caller's own parameter. Items of the row without a column are skipped.
void THCUMKovraRoluj::PutRowTexts(int grid_row, const TRowTexts& row, const std::string& edited,
                                  std::string& edited_text) {
  for (const auto& [key, value] : row) {
    const int col = ColumnIndexByName(key) + 1;
    if (col <= 0) continue;
    if (key == edited) edited_text = value;
    else Form->Stringgrid->SetCells(col, grid_row, value);
  }
}

// Sets which cells of one row can be edited, from the rules for its kind. Cells without a rule
// keep their state.
void THCUMKovraRoluj::ApplyRowKind(int kind, int grid_row) {
  if (!Form) return;
  ui::TKovraGrid& g = *Form->Stringgrid;
  for (const auto& [key, rule] : RowKindLine(mode_, kind, settings_.Entry20())) {
    const int col = ColumnIndexByName(key) + 1;
    if (col <= 0) continue;
    const bool default_editable = Columns.Items(col - 1)->Editable || rule.What == TCellRule::Kind::Edit;
    // An Edit rule opens the cell even when its column is closed by default, and the other rules
    // close it. A read-only table opens none.
    g.SetCellEditable(col, grid_row, rule.What == TCellRule::Kind::Edit && default_editable && !read_only_);
    // A forced value replaces what the user typed, so an error left from the old value is removed
    // with it.
    if (rule.What == TCellRule::Kind::Force) {
      g.SetCells(col, grid_row, rule.Text);
      (void)SetCellError(col, grid_row, false);
      (void)WriteCellMessage(col, grid_row, "");
    }
  }
}

bool THCUMKovraRoluj::CheckCell(const std::string& ident, std::string& v, TRowTexts& row, int grid_row,
                                const Type_DazudNdx_obj* employee, std::string& message) {
  const TColumnRole& role = RoleOf(ident);
  if (role.check == nullptr) return true;
  const TTicketRowContext ctx = Context(employee);
  TCellCheck check{*this, v, row, grid_row, ctx, message};
  return role.check(check);
}

// The row is worked out in a copy of its texts. A refused value returns before pricing and before
// PutRowTexts, so defaults filled in on the way do not reach the grid.
void THCUMKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                                      const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                      const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  if (!Form) return;
  std::string v = KeyOf(text);
  TRowTexts texts = RowTexts(row);
  // The typed value is laid over the text read from the grid, so defaults, checks and pricing see
  // the new value.
  texts[alias] = v;
  const Type_DazudNdx_obj* employee = EmployeeOf(alias == "HCU2" ? v : texts["HCU2"]);
  // The name follows the chosen employee.
  if (alias == "HCU2") texts["HMZ03"] = employee ? employee->Name : "";
  // A document row may be filled before its employee is known. Defaults and checks are then
  // skipped and the value is accepted; CheckBeforeSave later refuses the row if it has a wage kind
  // and still no employee.
  const bool skip_checks = IsDocumentMode(mode_) && employee == nullptr;
  if (!skip_checks) {
    if (IsPieceMode(mode_) && alias != "HCU5") texts["HCU5"] = "12";
    // Entering the document number fills an empty department with the employee's cost centre, or
    // with his department when the cost centre is 0: cost centre 0 and department 410 give "410".
    if (!IsDocumentMode(mode_) && alias == "HCU3" && texts["HCU4"].empty() && employee != nullptr)
      texts["HCU4"] = std::to_string(employee->CostCentre != 0 ? employee->CostCentre : employee->Department);
    if (mode_ == 0 && settings_.Entry20() && (alias == "HCU5" || alias == "HCU3")) {
      if (CellNumber(texts["HCU5"]) == 0 && texts["HCU5"] != "0") texts["HCU5"] = "11";
      const std::string& rate = texts["HCU11"];
      // The rate type may be replaced while it is empty, unreadable or 1. A choice such as 6, or
      // an explicit "0", is left alone.
      const bool rate_open = rate.empty() || (CellNumber(rate) == 0 && rate != "0") || CellNumber(rate) == 1;
      if (rate_open) {
        // Kept before the switch, because rate refers to the entry that the cases overwrite.
        const bool was_one = CellNumber(rate) == 1;
        switch (CellNumber(texts["HCU5"])) {
          case 20: texts["HCU11"] = "2"; break;
          case 24: texts["HCU11"] = "20"; break;
          case 30: texts["HCU11"] = "0"; texts["HCU12"] = "0.00"; break;
          case 43: texts["HCU11"] = "4"; texts["HCU12"] = "0.00"; break;
          case 55: texts["HCU11"] = "0"; break;
          case 71: texts["HCU11"] = "10"; texts["HCU12"] = "0.00"; break;
          default:
            // This takes two edits: with wage kind 11 and no rate type, the first sets the rate
            // type to 1. The next edit of the wage kind or document number finds 1 and sets an
            // empty premium kind to 30.
            if (!was_one) texts["HCU11"] = "1";
            else if (texts["HCU19"].empty()) texts["HCU19"] = "30";
            break;
        }
      }
    }
    // Runs after the defaults, so the checks judge the completed row.
    accepted = CheckCell(alias, v, texts, row, employee, message);
  }
  if (!accepted) {
    (void)SetCellError(col, row, true);
    (void)WriteCellMessage(col, row, message);
    if (show_messages) core::ShowInfoBox(message, 'W');
    return;
  }
  (void)SetCellError(col, row, false);
  (void)WriteCellMessage(col, row, "");
  // The check may have cleared v, and pricing has to use the cleared value.
  texts[alias] = v;
  const TTicketRowContext ctx = Context(employee);
  if (IsPieceMode(mode_)) PricePieceRow(texts, ctx);
  else PriceTimeRow(texts, ctx);
  // The typed text keeps its own form unless the pricing rewrote it.
  std::string edited = text;
  PutRowTexts(row, texts, alias, edited);
  // When the key is unchanged the picked text stays whole: "6 [...]" with 6 in the row keeps its
  // description. If pricing made it "0", the cell becomes "0".
  text = edited == KeyOf(text) ? text : edited;
}

// Refuses nothing. It uses the rate type cell as the moment to open and close the cells of a
// loaded row, and returns at once for the other columns, so the work is done once per row.
void THCUMKovraRoluj::CheckLoadedCell(int, int row, int, std::string& message, bool& accepted,
                                      const std::string& alias, const std::string& text,
                                      const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  message.clear();
  if (alias != "HCU11" || !Form) return;
  const int wage_col = ColumnIndexByName("HCU5") + 1;
  const std::string w = wage_col > 0 ? core::TrimSpaces(Form->Stringgrid->GetCells(wage_col, row)) : "";
  int r = static_cast<int>(CellNumber(KeyOf(text)));
  ApplyRowKind(RowKindOf(static_cast<int>(CellNumber(w)), r, settings_.Entry20()), row);
}

// Returns the first problem through col and row, so the grid can point to it. Grid rows are
// counted from 1 here, and rows without a wage kind are left out of these checks.
void THCUMKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  const int wage_col = ColumnIndexByName("HCU5") + 1;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    if (wage_col <= 0 || core::TrimSpaces(grid->GetCells(wage_col, r)).empty()) continue;
    const TRowTexts texts = RowTexts(r);
    const Type_DazudNdx_obj* employee = EmployeeOf(texts.count("HCU2") ? texts.at("HCU2") : std::string());
    // A document row is a ticket of some employee: one without a known
    // employee would be saved unchecked and priced without his pay.
    if (IsDocumentMode(mode_) && employee == nullptr) {
      core::ShowInfoBox(std::string(kRowWithoutEmployee) + " - řádek (" + std::to_string(r) + ")", 'W');
      accepted = false;
      col = ColumnIndexByName("HCU2") + 1;
      row = r;
      return;
    }
    const TTicketRowContext ctx = Context(employee);
    // The checks run in the order given for the mode, on the texts now in the grid, and the first
    // one that counts ends the search.
    for (int code : SaveChecksOf(mode_)) {
      std::string column;
      const std::string message = CheckTicketRow(code, texts, ctx, column);
      if (message.empty()) continue;
      const int c = ColumnIndexByName(column) + 1;
      // A problem in a cell the user cannot edit does not block saving. One in a column that is
      // not in the table still does, and is reported with column 0.
      if (c > 0 && !grid->IsCellEditable(c, r)) continue;
      core::ShowInfoBox(message + " - řádek (" + std::to_string(r) + ")", 'W');
      accepted = false;
      col = std::max(c, 0);
      row = r;
      return;
    }
  }
  // The general checks of the base class come last, once the ticket rules have found nothing.
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

// Widths and captions are matched by position, six of each, so a change to one list needs the same
// change in the other. The condensed widths exist for the piece tables and are ignored for time
// wages.
TWageTableBand WageTableHeaderBand(int mode, bool condensed) {
  const bool piece = IsPieceMode(mode);
  condensed = condensed && piece;
  std::vector<std::string> widths;
  switch (mode) {
    case 0: widths = {"186", "121", "73", "244", "165", "123"}; break;
    case 2: widths = {"186", "121", "90", "285", "85", "123"}; break;
    case 1:
      widths = condensed ? std::vector<std::string>{"104", "415", "63", "223", "34", "120"}
                         : std::vector<std::string>{"276", "403", "77", "250", "100", "124"};
      break;
    default:
      widths = condensed ? std::vector<std::string>{"210", "410", "63", "150", "26", "120"}
                         : std::vector<std::string>{"200", "583", "77", "215", "10", "123"};
      break;
  }
  return {widths, {"", "", piece ? "Normočas" : "", "", "", "Prémie"}};
}

// The limit is inclusive: a piece table is condensed at a width of 1199 and not at 1200. A width
// of 0, passed when there is no screen, counts as narrow.
bool UseCondensedLayout(int mode, int screen_width, bool font_installed) {
  return IsPieceMode(mode) && screen_width <= 1199 && font_installed;
}

// The totals are summed from rows_, so cells edited in the grid but not saved are not in them. The
// rows must be prepared and the condensed flag set before this is called.
const core::TParamFramu* THCUMKovraRoluj::FrameSettings() {
  double hours = 0;
  std::int64_t premium = 0, wage = 0;
  for (const Type_HCUM_obj& t : *rows_) {
    // Hours are stored in hundredths, so 750 adds 7.5. They count for selected wage kinds, while
    // premium and wage are summed over all tickets.
    if (IsCountedInHours(settings_, t.WageKind())) hours += t.Hours() / 100.0;
    premium += t.Premium();
    wage += t.Wage();
  }
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(
      nullptr, nullptr, nullptr, nullptr,
      mainwindow::TFDolniNastav2::CreateFull(
          {"Hodiny celkem:", "Prémie celkem Kč:", "Mzda celkem Kč:", ""},
          {MoneyText(hours), std::to_string(premium), std::to_string(wage), ""},
          {true, true, true, false, false, false, false, false, true, true, true, false, true, true, true, false}, -1,
          -1, -1, -1),
      [this] {
        TWageTableBand band = WageTableHeaderBand(mode_, condensed_);
        return std::make_unique<mainwindow::TFHStrNastav>(std::move(band.Widths), std::move(band.Captions));
      }(),
      nullptr);
  return frames_.get();
}

bool THCUMKovraRoluj::SaveChanges() {
  if (!Form) return false;
  // The work is done on a copy, so a refused value or a failed save leaves the loaded tickets
  // unchanged.
  std::vector<Type_HCUM_obj> rows = *rows_;
  const int n = GetDataRowCount();
  // The copy follows the grid's row count: added rows start as empty tickets, and surplus ones at
  // the end are dropped.
  rows.resize(static_cast<std::size_t>(std::max(n, 0)));
  std::string refused;
  for (int r = 1; r <= n; ++r) {
    Type_HCUM_obj& t = rows[static_cast<std::size_t>(r - 1)];
    if (document_ != nullptr) {
      // These items belong to the whole document and are taken from it; in the other tables the
      // personal number is likewise the opened employee's.
      t.SetDocumentNumber(document_->DocumentNumber);
      t.SetDepartment(document_->Department);
      t.SetUnitCode(core::TrimSpaces(document_->UnitCode));
    } else {
      t.SetPersonalNumber(personal_number_);
    }
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const TColumnRole& role = RoleOf(ident);
      if (!role.saved) continue;
      // The description of a picked value is cut off, so "6 [...]" is stored as 6. Columns marked
      // as not saved, such as the name, were skipped above.
      std::string value = KeyOf(CellForSave(*this, r, ident));
      if (role.dash && value == "-") value.clear();
      // The first refused value is remembered for the message, and the loop still goes through the
      // remaining cells.
      if (!t.SetItemByKey(ident, value) && refused.empty())
        refused = Columns.Items(c)->ShortCaption + " \"" + value + "\" - řádek (" + std::to_string(r) + ")";
    }
  }
  // A text the ticket cannot hold must not be dropped in silence.
  if (!refused.empty()) {
    core::ShowInfoBox("Chybná hodnota v tabulce: " + refused + "\rTabulka nebyla uložena.", 'W');
    return false;
  }
  try {
    if (document_ != nullptr) {
      // SaveAll writes from the document itself, so the new tickets must be put there first. The
      // old ones are put back when it returns false. Assigning the contents keeps the vector in
      // place, so rows_ still points to it.
      const std::vector<Type_HCUM_obj> before = document_->Tickets;
      document_->Tickets = rows;
      if (!data_->DocumentTickets->SaveAll(module_.UserByte)) {
        document_->Tickets = before;
        return false;
      }
      data_->DocumentsChanged = true;
      return true;
    }
    const bool piece = IsPieceMode(mode_);
    const bool saved = SaveEmployeeTicketsShared(TicketPath(), module_.Label, piece ? 'U' : 'C', *data_->Employees,
                                                 *index_, personal_number_, rows, module_.UserByte);
    // The save works on the shared employee list and may replace its records, so the pointer is
    // renewed before the result is looked at, after a failure as well.
    employee_ = data_->Employees->FindByPersonalNumber(personal_number_);
    if (!saved) return false;
    own_rows_ = rows;
    return true;
  } catch (const TWtFileError& e) {
    // A file error ends as a message and false, so the exception does not pass through the form's
    // save handling.
    core::ShowInfoBox(std::string(e.what()) + "\rTabulka nebyla uložena.", 'W');
    return false;
  }
}

void THCUMKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                      tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

// The order matters: Prepare finds the rows, the lock may reload them, and columns and form depend
// on both. A failure before the form is built leaves neither screen nor own view behind.
void ShowWageTableScreen(const std::string& table_code, bool read_only, const std::string& parameter_text, int mode,
                         tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int form_mode) {
  TWageTableState& st = State();
  // A null caller_view or one of another type gives null, and the screen then gets a view of its
  // own.
  auto* view = dynamic_cast<TWtTableIndexFilter*>(caller_view);
  const std::string title = WageTableCaption(mode);
  try {
    (void)params::CompanyParams();
    if (view == nullptr) {
      st.own_view = std::make_unique<TWtTableIndexFilter>();
      view = st.own_view.get();
    }
    st.screen = std::make_unique<THCUMKovraRoluj>(view, CurrentModule(), mode, read_only);
    if (!st.screen->Prepare()) {
      st.screen.reset();
      st.own_view.reset();
      return;
    }
    st.screen->TakeEmployeeLock();
    // The lock can change the answer, so the local flag is refreshed before it reaches the form.
    read_only = st.screen->IsReadOnly();
  } catch (const base::TCommonException& e) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(title, e.what());
    return;
  } catch (const TWtFileError& e) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(title, e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    st.own_view.reset();
    ShowOpeningFailure(title, {});
    return;
  }
  THCUMKovraRoluj& s = *st.screen;
  {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Has to precede FrameSettings, which picks the widths of the header band by this flag.
    s.SetCondensed(UseCondensedLayout(mode, screen != nullptr ? screen->geometry().width() : 0,
                                      QFontDatabase::families().contains(QString::fromLatin1(kCondensedFontFamily))));
  }
  s.DeclareColumns();
  // The form may hold as many rows as one document or one employee can have tickets, whichever the
  // table shows.
  const int limit = IsDocumentMode(mode) ? static_cast<int>(kDocumentTickets) : static_cast<int>(kIndexSlots);
  s.BuildForm(table_code, "Kovradesk", s.Caption(), false, limit, read_only, true, true, 1, 1, parameter_text,
              form_mode, selection, tableview::TFrameOptions{1, 1, 1, 0, 1, 1}, s.FrameSettings(), 90001, true);
  if (s.Form) {
    s.Form->FMaxRows = limit;
    s.Form->FReadOnly = read_only;
    s.Form->FRowsEditable = !read_only;
    if (s.Form->Stringgrid != nullptr) {
      // The condensed family is set at 8 points to match the narrower columns. Time tables use 10
      // points, and a piece table at full width keeps the grid's own font.
      QFont font = s.Form->Stringgrid->font();
      if (s.Condensed()) {
        font.setFamily(QString::fromLatin1(kCondensedFontFamily));
        font.setPointSize(8);
      } else if (!IsPieceMode(mode)) {
        font.setPointSize(10);
      }
      s.Form->Stringgrid->setFont(font);
    }
  }
  (void)s.ShowModalAndSave();
}

bool CloseWageTableScreen() {
  TWageTableState& st = State();
  // The screen is closed before own_view is released, because it reads its rows through that view.
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

THCUMKovraRoluj* WageTableScreen() { return State().screen.get(); }

}  // namespace pel::worktickets::forms
