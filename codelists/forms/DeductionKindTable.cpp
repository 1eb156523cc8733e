/*
 * Shows the deduction kinds with their accounts, lets the permitted cells be edited and saves them
 * together with a second table of debit accounts. The accounting code of the company decides which
 * columns and frames appear. Rows are neither added nor removed, so grid and list are matched by
 * position, and the cells of kinds the payroll depends on are locked after the form is built and
 * when editing starts. Locking, saving and rereading treat both tables as one unit. After the
 * modal run the screen stays in the context's state, where SelectMarkedDeductionKinds can still
 * read the marks.
 */
#include "codelists/forms/DeductionKindTable.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QWidget>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "platform/bytes/computed_items.h"

namespace pel::codelists {

namespace {

using TDeductionState = TScreenState<TATabDrSrKovraRoluj>;

// One state for each application context. The slot type is local, so no other function can ask for
// the same one by accident.
TDeductionState& DeductionKindTableState() {
  struct TSlot {
    TDeductionState value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Kinds whose abbreviation and full name the payroll itself relies on.
constexpr std::array<int, 24> kNamedKinds{1,  2,  11, 15, 17, 18, 19, 20, 21, 22, 23, 24,
                                          25, 26, 27, 28, 29, 46, 48, 49, 50, 59, 74, 75};
// Kind 76 is tested apart from the array. For 46 the answer is true, for 47 it is false. No kind
// is both named and kept, so the order in which the two tests are asked does not matter.
bool IsNamedKind(int kind) {
  return kind == 76 || std::find(kNamedKinds.begin(), kNamedKinds.end(), kind) != kNamedKinds.end();
}
// Kinds the payroll keeps whole: nothing from the abbreviation on is edited.
bool IsKeptKind(int kind) { return (kind >= 51 && kind <= 58) || kind == 60; }

// The columns that are not plain text: account numbers (an empty cell
// stands for 0), the posting codes
// (a digit, blanks, ZZ or SS) and the flag saved as 0 for N.
enum class Role { AccountNumber, PostingCode, Flag };
// One table for three places: FormatCellText, SaveChanges and CheckEditedCell all ask it for the
// role, so a column added here is shown, saved and checked by the same rule.
constexpr auto kColumnRoles = platform::MakeComputedItems<Role>({
    {"UcPMD", Role::AccountNumber},
    {"UcPD", Role::AccountNumber},
    {"Vykon", Role::AccountNumber},
    {"UcetD", Role::AccountNumber},
    {"OsUc1", Role::PostingCode},
    {"OsUc2", Role::PostingCode},
    {"OsUc3", Role::PostingCode},
    {"SU", Role::Flag},
});

// A column that is not in the table gives an empty optional. Comparing that with a role is simply
// false, so callers need not test for it first.
std::optional<Role> RoleOf(const std::string& ident) {
  return kColumnRoles.ValueOf(ident);
}

bool DigitOrBlank(char c) { return c == ' ' || (c >= '0' && c <= '9'); }

}  // namespace

// Chooses between the two column layouts and also between the two sets of frame widths, so both
// have to be asked with the same code. Codes 38 and 89 give the extended layout, 20 and 90 the
// short one.
bool HasExtendedAccountColumns(std::uint8_t code) {
  return (code >= 10 && code <= 19) || code == 26 || code == 38 || code == 53 || (code >= 60 && code <= 80) ||
         code == 83 || code == 89 || (code >= 91 && code <= 99);
}

namespace {

// An opener registered for the context takes precedence over the company's parameter.
std::uint8_t AccountingCode() {
  if (const auto* openers = CurrentCodeListFormOpeners(); openers && openers->deduction_accounting_code)
    return openers->deduction_accounting_code();
  return params::CompanyParams().GetParamP125();
}

}  // namespace

TATabDrSrKovraRoluj::TATabDrSrKovraRoluj(tableview::TExtTableIndexFilter* data, std::uint16_t list_kind)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      centres_(std::make_unique<payrolldata::TExtObjectListNazUt>()) {
  // Read anew for every screen, so that a table another user saved
  // meanwhile is never overwritten by a stale copy.
  if (centres_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the cost centres cannot be read");
  // The kinds are given a pointer to the cost centres, so the centres are loaded first and have to
  // outlive this list.
  list_ = std::make_unique<payrolldata::TExtObjectListUcSraz>(centres_.get(), list_kind);
  if (list_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the deduction kinds cannot be read");
  accounts_ = std::make_unique<payrolldata::TUcMDSraz>();
  RowSource = [this] { return list_->Count(); };
  PickIndexObjects = true;
}

// Frees the form while the lists it reads through the overrides and RowSource are still there.
TATabDrSrKovraRoluj::~TATabDrSrKovraRoluj() { FreeForm(); }

// The columns are handed pointers to the value lists, which are therefore members and not locals:
// they must stay in place for as long as the columns use them. Without lists the columns are the
// same, only without anything to pick from.
void TATabDrSrKovraRoluj::DeclareColumns(bool lists, std::uint8_t accounting_code) {
  if (lists) {
    su_values_ = {"A", "N"};
    month_values_ = {"", "mm"};
    // Emptied first, so that a second call does not append the centres again. Both lists are
    // filled in the order of centres_, which makes one position mean the same centre in both and
    // in GetPickListObject.
    centre_numbers_.clear();
    centre_names_.clear();
    for (int i = 0; i < centres_->Count(); ++i) {
      auto* c = centres_->RecordAt(i);
      centre_numbers_.push_back(std::to_string(c->GetNumber()));
      centre_names_.push_back(core::TrimSpaces(c->GetName()));
    }
    // The entry for no centre comes last, one position past the real ones. With five centres it
    // has index 5, for which GetPickListObject returns null and PickObjectToCellText an empty
    // cell.
    centre_numbers_.push_back("--");
    centre_names_.push_back("--");
    links_ = {"NUT01", "NUT02"};
  }
  const auto column = [&](const char* ident, const char* caption, std::string mask, int width, std::uint8_t align,
                          std::uint8_t format, int max_length, std::uint8_t editor, std::uint8_t group,
                          const ui::TStringList* values, const char* hint, bool required) {
    // Group 228 marks a column that stands alone: SU and FakM2 have a list there but no link.
    // NUT01 and NUT02 share group 15 and are given links_, which names them both.
    const bool with_list = lists && values != nullptr;
    // The number of the kind is never typed; it identifies the row and decides which of its other
    // cells are locked.
    const bool editable = std::string(ident) != "DruhS";
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length,
                                      editable, editor, group, with_list ? values : nullptr, hint,
                                      with_list && group != 228 ? ident : "",
                                      with_list && group != 228 ? &links_ : nullptr, false, required));
  };
  column("DruhS", "DRUH", "!99", 50, 1, 0, 3, 0, 228, nullptr, "Druh srážky ze mzdy", false);
  column("ZkrSr", "Zkratka druhu sr.", "!Ccccccccccccc", 140, 0, 1, 14, 0, 228, nullptr,
         "Zkratka druhu srážky ze mzdy", false);
  column("SU", "SU", "!L", 30, 2, 1, 2, 2, 228, &su_values_, "Srážku rozúčtovat", true);
  if (HasExtendedAccountColumns(accounting_code)) {
    // Code 89 widens only the credit account, to eight digits; the other account columns of this
    // layout keep six. The length is again one more than the mask's digits, 9 or 7.
    const bool long_account = accounting_code == 89;
    column("UcetD", "Účet Dal", long_account ? "!00000000" : "!000000", long_account ? 80 : 60, 1, 0,
           long_account ? 9 : 7, 0, 228, nullptr, "Účet Dal", false);
    column("OsUc1", "1", "!cc", 25, 1, 1, 3, 0, 228, nullptr, "Osobní Účet", false);
    column("OsUc2", "2", "!cc", 25, 1, 1, 3, 0, 228, nullptr, "Osobní Účet", false);
    column("OsUc3", "3", "!cc", 25, 1, 1, 3, 0, 228, nullptr, "Osobní Účet", false);
    column("FakM1", "1", "!000", 45, 1, 0, 4, 0, 228, nullptr, "Faktura Měs.", false);
    column("FakM2", "2", "!LL", 45, 1, 1, 3, 2, 228, &month_values_, "Faktura Měsíc", false);
    column("Vykon", "Výkon", "!000000", 46, 1, 0, 7, 0, 228, nullptr, "Výkon", false);
    column("UcPMD", "MD", "!000000", 50, 1, 0, 7, 0, 228, nullptr, "Podrozvaha Účetnictví - Má Dáti", false);
    column("UcPD", "D", "!000000", 50, 1, 0, 7, 0, 228, nullptr, "Podrozvaha Účetnictví - Dal", false);
    column("NUT01", "Středisko", "!000000", 60, 1, 0, 7, 1, 15, &centre_numbers_, "Nákladové středisko", false);
    column("NUT02", "Název Střediska", "!C" + std::string(29, 'c'), 260, 0, 1, 31, 1, 15, &centre_names_,
           "Název nákladového střediska", false);
  } else {
    // The short layout has eight digits in each account column and leaves out the personal
    // account, invoice month, performance and cost centre.
    column("UcetD", "Účet Dal", "!00000000", 80, 1, 0, 9, 0, 228, nullptr, "Účet Dal", false);
    column("UcPMD", "MD", "!00000000", 50, 1, 0, 9, 0, 228, nullptr, "Podrozvaha Účetnictví - Má Dáti", false);
    column("UcPD", "D", "!00000000", 50, 1, 0, 9, 0, 228, nullptr, "Podrozvaha Účetnictví - Dal", false);
  }
  // Has to stay the last column: FixBuiltInKindCells locks everything from ZkrSr up to this one,
  // and a column placed behind it would remain editable for the kept kinds.
  column("NazSr", "Plný Název", "!C" + std::string(26, 'c'), 240, 0, 1, 28, 0, 228, nullptr,
         "Plný název srážky ze mzdy", false);
}

void TATabDrSrKovraRoluj::FixBuiltInKindCells() {
  if (!Form) return;
  const int first = ColumnIndexByName("ZkrSr") + 1;
  const int last = ColumnIndexByName("NazSr") + 1;
  // The smaller of both counts keeps RecordAt inside the list if the grid has more rows than there
  // are kinds.
  const int rows = std::min(GetDataRowCount(), list_->Count());
  for (int r = 0; r < rows; ++r) {
    const int kind = list_->RecordAt(r)->GetKind();
    // For kind 55 each cell from the abbreviation to the full name is locked. Kind 22 loses only
    // those two and its accounts can still be edited. Kind 40 is left entirely open.
    if (IsKeptKind(kind)) {
      for (int c = first; c <= last; ++c) SetCellEditable(c, r, false);
    } else if (IsNamedKind(kind)) {
      SetCellEditable(first, r, false);
      SetCellEditable(last, r, false);
    }
  }
}

void TATabDrSrKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // The grid may ask for a row beyond the list; it gets an empty text.
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

int TATabDrSrKovraRoluj::FindRowById(int) { return -1; }

void TATabDrSrKovraRoluj::FormatCellText(const std::string& ident, int, std::string& text) {
  // Shows account 0 as an empty cell. SaveChanges does the reverse and stores an empty account
  // cell as 0, so the value survives being shown and saved.
  if (RoleOf(ident) == Role::AccountNumber && core::TrimSpaces(text) == "0") text.clear();
}

bool TATabDrSrKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const int n = GetDataRowCount();
  const int m = list_->Count();
  // Record i belongs to grid row i + 1, which holds only while both sides have the same number of
  // rows; cells are copied under that condition alone.
  if (n == m && n > 0) {
    for (int i = 0; i < n; ++i) {
      payrolldata::Type_UcSraz_obj& record = *list_->RecordAt(i);
      for (int c = 0; c < Columns.Count(); ++c) {
        const std::string& ident = Columns.Items(c)->Ident;
        // The grid column is looked up by identifier, because the order of the columns in the grid
        // need not be that of Columns. A column missing from the grid is skipped, and its field
        // keeps its value.
        const int grid_col = ColumnIndexByName(ident) + 1;
        if (grid_col <= 0) continue;
        std::string value = core::TrimSpaces(g.GetCells(grid_col, i + 1));
        const std::optional<Role> role = RoleOf(ident);
        // Turns what is shown into what is stored: an empty account becomes 0, and N in the flag
        // column becomes 0 while A is passed on as it is.
        if (role == Role::AccountNumber && value.empty()) value = "0";
        if (role == Role::Flag && value == "N") value = "0";
        (void)record.SetItemByKey(ident, value);
      }
    }
  } else if (n == 0 && m == 0) {
    for (int i = m - 1; i >= 0; --i) list_->Delete(i);
  }
  // The debit accounts are written first. If that fails, the kinds are not written and the caller
  // sees a failed save.
  if (!accounts_->Save()) return false;
  const bool saved = list_->SaveAll();
  // The watch is told only when both tables were saved, so that the user's own save can be told
  // from a change made elsewhere.
  if (saved) watch_.NoteSaved(EditSteps(), payrolldata::StillHeldForUpdate(*list_));
  return saved;
}

// Describes to the edit watch how the two tables are held as one: which files to look at, how to
// take both, give both back and read both again. The steps capture this, so they must not be used
// after the screen is gone.
payrolldata::TListEditSteps TATabDrSrKovraRoluj::EditSteps() {
  payrolldata::TListEditSteps steps;
  steps.files = [this] { return std::vector<std::string>{list_->GetFileName(), accounts_->FilePath()}; };
  // Takes both or neither: when the accounts cannot be opened for writing, the edit already begun
  // on the kinds is ended again, so that no other user is kept out by a failed attempt.
  steps.begin_edit = [this] {
    if (!list_->BeginEdit()) return false;
    if (accounts_->OpenForWrite()) return true;
    (void)list_->EndEdit();
    return false;
  };
  steps.end_edit = [this] { (void)UnlockData(); };
  // The debit accounts are saved with the kinds: they are read again too.
  steps.reload = [this] {
    // The accounts are reread only after the kinds were loaded; either failure makes the whole
    // step fail.
    return list_->Load(nullptr) == core::LoadResult::Loaded && accounts_->Reread();
  };
  return steps;
}

bool TATabDrSrKovraRoluj::LockData() {
  // The cells of the built-in kinds are fixed again as part of taking the lists, since the rows
  // may have been read anew by then.
  return TakeListsForEdit(*this, watch_, EditSteps(), [this] { FixBuiltInKindCells(); });
}

bool TATabDrSrKovraRoluj::UnlockData() {
  // Both are closed before the results are combined. Written as one && expression, a failure with
  // the kinds would leave the accounts open.
  const bool list_closed = list_->EndEdit();
  const bool accounts_closed = accounts_->CloseFile();
  return list_closed && accounts_closed;
}

void TATabDrSrKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

void TATabDrSrKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string& message, bool& accepted,
                                          const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  accepted = true;
  const std::optional<Role> role = RoleOf(alias);
  if (role == Role::PostingCode) {
    // The text is not trimmed in this branch, because a blank is a valid posting code. An empty
    // cell is accepted.
    if (text.empty()) return;
    const auto refuse = [&](const char* why) {
      message = why;
      accepted = false;
      if (show_messages) core::ShowInfoBox(why, 'W');
    };
    // A single character must be a digit or a blank, so 7 passes, while one Z is refused until the
    // second is typed. Sizes are bytes: an accented letter takes two in UTF-8, reaches the test
    // below and is refused there.
    if (text.size() == 1) {
      if (!DigitOrBlank(text[0])) refuse("V toto poli lze pouze zapsat číslo, mezeru, ZZ nebo SS !!!");
      return;
    }
    // The comparison ignores case, so zz passes like ZZ, but the text itself is left as typed. A
    // digit and a blank may be mixed, as in " 4".
    const std::string upper = core::utf8_upper(text);
    const bool ok = (text.size() == 2 && DigitOrBlank(text[0]) && DigitOrBlank(text[1])) || upper == "ZZ" ||
                    upper == "SS";
    if (!ok) refuse("V toto poli lze pouze zapsat číslo, 2 mezery, ZZ nebo SS !!!");
    return;
  }
  if (role == Role::AccountNumber) {
    // Account numbers are never refused, only rewritten without blanks and leading zeros: 000450
    // becomes 450, and 000 becomes empty, which is later saved as 0.
    const std::string trimmed = core::TrimSpaces(text);
    const std::size_t digit = trimmed.find_first_not_of('0');
    text = digit == std::string::npos ? std::string() : trimmed.substr(digit);
  }
}

// Requires an abbreviation and a full name for kinds up to 30 before the general check of the base
// class runs. The first gap found ends the check; col and row then name the cell to go to, and the
// base class is not asked.
void TATabDrSrKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  const int kind_col = ColumnIndexByName("DruhS") + 1;
  const int abbreviation_col = ColumnIndexByName("ZkrSr") + 1;
  const int name_col = ColumnIndexByName("NazSr") + 1;
  for (int r = 1; r <= GetDataRowCount(); ++r) {
    int error = 0;
    // Kind 30 is still checked and kind 31 is the first to be skipped, in keeping with the limit
    // of 31 in the messages.
    if (core::ValInt(core::TrimSpaces(grid->GetCells(kind_col, r)), error) > 30) continue;
    const char* why = nullptr;
    int at = 0;
    // The abbreviation comes first, so a row lacking both texts is reported for the abbreviation.
    if (core::TrimSpaces(grid->GetCells(abbreviation_col, r)).empty()) {
      why = "Pro druh srážky menší než 31,\r\nmusí být vždy vyplněna položka pro zkratku !!!";
      at = abbreviation_col;
    } else if (core::TrimSpaces(grid->GetCells(name_col, r)).empty()) {
      why = "Pro druh srážky menší než 31,\r\nmusí být vždy vyplněna položka pro plný název !!!";
      at = name_col;
    }
    if (why != nullptr) {
      core::ShowInfoBox(why, 'W');
      accepted = false;
      col = at;
      row = r;
      return;
    }
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

core::TObject* TATabDrSrKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  // Without a form or a real column the name is empty instead of being read from the grid.
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  // The index is the position in the value lists, which equals the position in centres_. The
  // closing "--" entry falls outside the range and gives null.
  if (CentreColumnOf(ident).has_value()) return index >= 0 && index < centres_->Count() ? centres_->Items(index) : nullptr;
  if (index > 0) return index < list_->Count() ? list_->Items(index) : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

void TATabDrSrKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  // A cast from null or from another kind of record gives null, and the cell stays empty.
  auto* centre = dynamic_cast<payrolldata::Type_NazUt_obj*>(object);
  if (centre == nullptr) return;
  const std::optional<TCentreColumn> column = CentreColumnOf(alias);
  // One chosen centre serves both linked columns: for centre 120 the NUT01 cell gets the text 120
  // and the NUT02 cell gets its name.
  if (column == TCentreColumn::Number) text = std::to_string(centre->GetNumber());
  if (column == TCentreColumn::Name) text = core::TrimSpaces(centre->GetName());
}

// Builds the settings for the frames around the grid. The screen keeps ownership through frames_,
// so the returned pointer is good until the next call or the end of the screen.
const core::TParamFramu* TATabDrSrKovraRoluj::MakeFrameSettings(bool extended) {
  const auto account = [](std::int32_t number) { return std::to_string(number); };
  // The accounts are shown here; they are kept in their own table.
  std::array<bool, 16> flags{};
  // The sixteen flags are four groups of four. The first, third and fourth groups are set and the
  // second, 4 to 7, stays false; i = 1 sets flags 1, 9 and 13.
  for (std::size_t i = 0; i < 4; ++i) flags[i] = flags[8 + i] = flags[12 + i] = true;
  std::vector<std::string> widths, captions;
  // Widths and captions belong together by position, six of each for the extended layout and three
  // for the short one.
  if (extended) {
    widths = {"301", "79", "92", "47", "103", "362"};
    captions = {"", "Osobní účet", "Fakt. Měs.", "", "Podrozvahové účty", ""};
  } else {
    widths = {"322", "124", "360"};
    captions = {"", "Podrozvahové účty", ""};
  }
  frames_ = std::make_unique<core::TParamFramu>();
  // The four captions and the four accounts are likewise matched by position, so a change to one
  // order needs the same change in the other.
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr,
                       mainwindow::TFDolniNastav2::CreateFull(
                           {"Účty - MD Zaměstnanci:", "MD Společníci:", "D pro Deponaci:", "MD DPP:"},
                           {account(accounts_->GetEmployeeAccount()), account(accounts_->GetPartnerAccount()),
                            account(accounts_->GetDepositAccount()), account(accounts_->GetDppAccount())},
                           flags, -1, -1, -1, -1),
                       std::make_unique<mainwindow::TFHStrNastav>(std::move(widths), std::move(captions)), nullptr);
  return frames_.get();
}

void OpenDeductionKindTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                            int list_kind, tableview::TExtTableIndexFilter* table_view, core::TObject* selection,
                            int mode) {
  TDeductionState& st = DeductionKindTableState();
  // List kind 3922 is opened for choosing and gets the title for it; any other kind gets the
  // editing title.
  const std::string title = list_kind == 3922 ? kDeductionKindChoiceTitle : kDeductionKindTitle;
  // Filled in while the screen is being made and used again below, so that columns and frame
  // settings are based on one reading of the code.
  std::uint8_t code = 0;
  // Both lists name the table by its editing title.
  if (!CreateScreen(st, kDeductionKindTitle, table_view, [&](tableview::TExtTableIndexFilter* view) {
        code = AccountingCode();
        return std::make_unique<TATabDrSrKovraRoluj>(view, static_cast<std::uint16_t>(list_kind == 0 ? 1 : list_kind));
      }))
    return;
  TATabDrSrKovraRoluj& s = *st.screen;
  // Pick lists exist only for a negative mode; every other mode shows the same columns without
  // them.
  s.DeclareColumns(mode < 0, code);
  s.ComputeWidths = false;
  // The bulk operation's choice (mode 4) has no accounts and no band.
  const tableview::TFrameOptions frames =
      mode == 4 ? tableview::TFrameOptions{2, 1, 1, 0, 0, 0} : tableview::TFrameOptions{1, 1, 1, 0, 1, 1};
  const core::TParamFramu* frame_settings = mode == 4 ? nullptr : s.MakeFrameSettings(HasExtendedAccountColumns(code));
  s.BuildForm(form_key, "Kovradesk", title, false, kDeductionKindMaxRows, read_only, false, true, 1, 1,
              parameter_text, mode, selection, frames, frame_settings, kDeductionKindHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kDeductionKindMaxRows;
    s.Form->FReadOnly = read_only;
    // The set of kinds is fixed, and SaveChanges counts on it: cells are copied only while grid
    // and list have equally many rows.
    s.Form->FRowsEditable = false;
    // The account frame's offer of ended employees means nothing for kinds.
    if (mode != 4)
      if (auto* ended = s.Form->findChild<QWidget*>("ChbFiltrujZrusene")) ended->hide();
    // A read-only form needs no cell locks of its own. If editing starts later, LockData applies
    // them.
    if (!read_only) s.FixBuiltInKindCells();
  }
  (void)s.ShowModalAndSave();
}

bool CloseDeductionKindTable() {
  return CloseScreen(DeductionKindTableState());
}

TATabDrSrKovraRoluj* DeductionKindScreen() { return DeductionKindTableState().screen.get(); }

// Translates the marked cells of one column into an index list over the kinds, ordered as the
// marks are. That index list belongs to the screen's list, so it has to be read before
// CloseDeductionKindTable. Without a screen index_list is -1 and the lock keeps the caller's
// value.
bool SelectMarkedDeductionKinds(const std::string& column, int& index_list, std::uint8_t& lock) {
  index_list = -1;
  TATabDrSrKovraRoluj* s = DeductionKindScreen();
  if (s == nullptr) return false;
  tableview::TRolTexts texts;
  const bool any = s->GetMarkedColumnValues(column, texts, lock);
  // The kind's cell may be shown with leading zeros.
  std::vector<int> marked;
  for (const std::string& t : texts) {
    int error = 0;
    const int kind = core::ValInt(core::TrimSpaces(t), error);
    // An unreadable text still takes up a place as -1, so that the positions in marked remain
    // those of the texts.
    marked.push_back(error == 0 ? kind : -1);
  }
  // The position of a kind among the marks becomes its sorting place. Marks 07 and 03 are parsed
  // to 7 and 3 and get places 0 and 1, so kind 7 precedes kind 3 wherever they stand in the list.
  // Kinds without a mark are left out, and a number marked twice counts at its first place.
  index_list = s->Kinds().CreateSortedIndexList(
      [&marked](core::TObject* item, std::int32_t& place) {
        const auto* kind = dynamic_cast<payrolldata::Type_UcSraz_obj*>(item);
        if (kind == nullptr) return false;
        const auto at = std::find(marked.begin(), marked.end(), static_cast<int>(kind->GetKind()));
        if (at == marked.end()) return false;
        place = static_cast<std::int32_t>(at - marked.begin());
        return true;
      },
      -1);
  return any;
}

}  // namespace pel::codelists
