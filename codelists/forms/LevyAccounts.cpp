/*
 * Shows, edits and saves two tables of levy payment accounts, the social and the health one, with
 * a single screen class switched by a flag. An opening makes the screen, whose constructor loads
 * the needed lists into the shared table view; then the columns are declared, the form is built
 * and the modal run starts. The lists belong to the view and stay there, so a later opening with
 * the same view finds them loaded. Grid rows count from 1 below the heading, records from 0, so
 * grid row 1 shows record 0. Both tables share one file, and the edit watch compares just the half
 * that belongs to the open table.
 */
#include "codelists/forms/LevyAccounts.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "codelists/engine/BankTableRules.h"
#include "codelists/forms/CodeListScreen.h"
#include "codelists/forms/BankTables.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "payrolldata/levies/HealthInsurers.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/TableFormOpeners.h"

namespace pel::codelists {

namespace {

// Two separate types with the same content, so that LayerState hands out a different object for
// each table and both screens can exist side by side.
struct TSocialState : TScreenState<TLevyAccountsScreen> {};
struct THealthState : TScreenState<TLevyAccountsScreen> {};

TSocialState& SocialState() { return pel::base::CurrentAppContext().LayerState<TSocialState>(); }
THealthState& HealthState() { return pel::base::CurrentAppContext().LayerState<THealthState>(); }

// Callers load a list before moving it into the view. When this throws, the view's pointer is
// still null and the next opening tries the reading again.
void MustLoadLevyAccounts(core::TExtObjectList& list, const char* what) {
  if (list.Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error(std::string(what) + " cannot be read");
}

// Blank text counts as unreadable too: with fallback 0, both "" and "   " give 0, while " 120 " is
// trimmed and gives 120.
int IntOrLevyAccounts(const std::string& text, int fallback) {
  const std::string t = core::TrimSpaces(text);
  int error = 0;
  const int v = core::ValInt(t, error);
  return error != 0 || t.empty() ? fallback : v;
}

// The columns picked from a list, each with what it shows of the picked record.
enum class PickLevyAccounts { BankName, BankOutput, Payee, InsurerCode, InsurerName };
// The keys must match the column identifiers given in DeclareColumns. A column missing here, such
// as ZpZkr, yields no pick, and a record chosen for it puts no text in the cell.
constexpr auto kLevyAccountsPickColumns = platform::MakeComputedItems<PickLevyAccounts>({
    {"bcZkr", PickLevyAccounts::BankName},
    {"bcKVy", PickLevyAccounts::BankOutput},
    {"PjKod", PickLevyAccounts::Payee},
    {"KodPojistovna", PickLevyAccounts::InsurerCode},
    {"TxtPojistovna", PickLevyAccounts::InsurerName},
});

std::optional<PickLevyAccounts> LevyAccountsPickOf(const std::string& ident) {
  return kLevyAccountsPickColumns.ValueOf(ident);
}

// An empty optional equals neither value, so a column outside the pick table gives false.
bool IsInsurer(std::optional<PickLevyAccounts> pick) { return pick == PickLevyAccounts::InsurerCode || pick == PickLevyAccounts::InsurerName; }

// Both tables live in one file, each in its own half, and each save
// replaces only its own: the other table's save changes nothing here.
std::function<std::string(const std::string&)> OwnPart(bool health) {
  return [health](const std::string& content) {
    // The split is capped at the content's size because substr throws when it starts past the end.
    // For a file shorter than the health offset, the health part is empty and the social part is
    // the whole content.
    const std::size_t split = std::min(content.size(), payrolldata::kHealthTableOffset);
    return health ? content.substr(split) : content.substr(0, split);
  };
}

}  // namespace

// Flag 1 loads the health lists, any other value the social one. Lists already in the view are
// kept, so repeated calls read just what is missing.
void EnsureLevyListsLoaded(tableview::TExtTableIndexFilter& view, int flag) {
  if (!view.EOLBankyC) {
    auto banks = std::make_unique<payrolldata::TExtObjectListBankyC>();
    MustLoadLevyAccounts(*banks, "the bank code list");
    view.EOLBankyC = std::move(banks);
  }
  // The payee list has to be in place before the levy lists below, which take plain pointers to it
  // and to the bank codes. Those lists must therefore not be loaded in a different order.
  EnsureBankListsLoaded(view, true);
  if (flag == 1) {
    if (!view.EOLPojistovna) {
      auto insurers = std::make_unique<payrolldata::TExtObjectListPojistovna>();
      MustLoadLevyAccounts(*insurers, "the insurers");
      view.EOLPojistovna = std::move(insurers);
    }
    if (!view.EOLOdvodZdrPoj) {
      auto levies = std::make_unique<payrolldata::TExtObjectListOdvodZdrPoj>(
          view.EOLBankPrij.get(), view.EOLBankyC.get(), view.EOLPojistovna.get());
      MustLoadLevyAccounts(*levies, "the health levy accounts");
      view.EOLOdvodZdrPoj = std::move(levies);
    }
  } else if (!view.EOLOdvodSocPoj) {
    auto levies = std::make_unique<payrolldata::TExtObjectListOdvodSocPoj>(view.EOLBankPrij.get(), view.EOLBankyC.get());
    MustLoadLevyAccounts(*levies, "the levy accounts");
    view.EOLOdvodSocPoj = std::move(levies);
  }
}

TLevyAccountsScreen::TLevyAccountsScreen(tableview::TExtTableIndexFilter* data, bool health)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      health_(health),
      view_(data) {
  // Read by this opening: what the file held before the reading is what the
  // table stands on, so that an edit over an unchanged file needs no second
  // reading (and no second round of the reading's warnings).
  const bool reads_now = health ? !data->EOLOdvodZdrPoj : !data->EOLOdvodSocPoj;
  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // Must run before the lists are loaded, otherwise the content noted would not be the one from
  // before the reading. If the view already holds the list, or there are no start parameters to
  // give the path, nothing is noted.
  if (reads_now && start != nullptr) {
    payrolldata::TListEditSteps before;
    before.files = [path = start->GetLeviesTablePath()] { return std::vector<std::string>{path}; };
    before.own_part = OwnPart(health);
    watch_.NoteBeforeReading(before);
  }
  EnsureLevyListsLoaded(*data, health ? 1 : 2);
  RowSource = [this] { return RecordCount(); };
  PickIndexObjects = true;
}

// The form is freed here, while this class's members and overrides still exist; in the base
// destructor virtual calls would no longer reach them.
TLevyAccountsScreen::~TLevyAccountsScreen() { FreeForm(); }

// Dereferenced without a test: the constructor has loaded the list that matches health_, and the
// other one may be null.
core::TExtObjectList& TLevyAccountsScreen::List() const {
  if (health_) return *view_->EOLOdvodZdrPoj;
  return *view_->EOLOdvodSocPoj;
}

int TLevyAccountsScreen::RecordCount() const { return List().Count(); }

// Takes a record index from 0, not a grid row. Out of range gives null, which GetCellText shows as
// an empty cell and the saving skips.
records::Type_Data_obj* TLevyAccountsScreen::RecordAt(int index) const {
  if (index < 0 || index >= RecordCount()) return nullptr;
  if (health_) return view_->EOLOdvodZdrPoj->RecordAt(index);
  return view_->EOLOdvodSocPoj->RecordAt(index);
}

// Without lists the columns get neither pick values nor links, and the pick lists stay empty. With
// lists they are filled first, because the columns receive pointers to these members of the
// screen.
void TLevyAccountsScreen::DeclareColumns(bool lists) {
  if (lists) {
    bank_links_ = health_ ? ui::TStringList{"bcKVy", "bcZkr"} : ui::TStringList{"bcZkr", "bcKVy"};
    payee_links_ = {"PjKod"};
    insurer_links_ = {"KodPojistovna", "TxtPojistovna"};
    bank_names_.Assign(view_->EOLBankyC->ShortNameList());
    bank_outputs_.Assign(view_->EOLBankyC->OutputCodeList());
    payee_codes_.Assign(view_->EOLBankPrij->DistinctRecipientCodes());
    if (health_) {
      insurer_codes_.Assign(view_->EOLPojistovna->DistinctCodeList());
      insurer_names_.Assign(view_->EOLPojistovna->DistinctNameList());
    }
  }
  // In each call max_length equals the length of the mask with its leading "!": "!00" goes with 3,
  // and "!C" plus 19 times "c" with 21. Change both together.
  const auto column = [&](const char* ident, const char* hint, const char* caption, int width, int max_length,
                          std::string mask, bool editable, bool unique, std::uint8_t group,
                          const ui::TStringList* links, const ui::TStringList* values, std::uint8_t kind,
                          std::uint8_t format, std::uint8_t align) {
    AddColumn(ui::TSloupecRol::Create(ident, caption, std::move(mask), width, align, ident, format, max_length,
                                      editable, kind, group, lists ? values : nullptr, hint,
                                      links != nullptr ? ident : "", lists ? links : nullptr, unique, !unique));
  };
  if (health_) {
    column("KodPojistovna", "Kód zdravotní pojišťovny", "Kód", 40, 4, "!000", true, true, 32, &insurer_links_,
           &insurer_codes_.texts, 1, 0, 1);
    column("TxtPojistovna", "Název zdravotní pojišťovny", "Název", -380, 76, "!C" + std::string(74, 'c'), true, true,
           32, &insurer_links_, &insurer_names_.texts, 1, 1, 0);
    column("ZpZkr", "Zkratka zdravotní pojišťovny", "Zkratka", 80, 9, "!cccccccc", true, false, 228, nullptr, nullptr,
           0, 1, 0);
  } else {
    column("SpNaz", "Název odvodu", "Název", 170, 21, "!C" + std::string(19, 'c'), false, false, 228, nullptr, nullptr,
           0, 1, 0);
  }
  column("bcZkr", "Zkratka Banky pro kód výstupu", "Banka", 60, 5, "!CCCC", true, false, 12, &bank_links_,
         &bank_names_.texts, 1, 1, 0);
  column("bcKVy", "Kód výstupu", "Vý.", 35, 3, "!00", true, false, 12, &bank_links_, &bank_outputs_.texts, 1, 0, 1);
  column("PjKod", health_ ? "Kód příjemce" : "Kód Příjemce", "Kód Příjemce", health_ ? 85 : 75, 7, "!999990", true,
         false, 0, &payee_links_, &payee_codes_.texts, 1, 0, 1);
}

// The text is cleared first, so a row without a record comes out blank instead of keeping what the
// caller passed in.
void TLevyAccountsScreen::GetCellText(int row, int col, std::string& text) {
  text.clear();
  records::Type_Data_obj* record = RecordAt(row);
  if (record == nullptr) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(record->ItemText(id));
}

int TLevyAccountsScreen::FindRowById(int) { return -1; }

// Copies the grid into the records, then saves the whole list. Without a form there is no grid to
// read, and the result is false.
bool TLevyAccountsScreen::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const auto write = [&](int grid_row, int i) {
    records::Type_Data_obj* record = RecordAt(i);
    if (record == nullptr) return;
    // Every column is written back, the read-only ones included, under the column's own name as
    // the key. Grid columns count from 1 here.
    for (int c = 1; c <= Columns.Count(); ++c)
      (void)record->SetItemByKey(g.GetColumnName(c), core::TrimRepeated(" ", g.GetCells(c, grid_row), false, true));
  };
  if (health_) {
    payrolldata::TExtObjectListOdvodZdrPoj& list = *view_->EOLOdvodZdrPoj;
    // Health rows can be added and removed, so the list gets callbacks to delete and append
    // records as well as to write them. A new record needs the same three lists as those read from
    // the file.
    WriteGridOverList(GetDataRowCount(), list.Count(),
                      {[&list](int i) { list.Delete(i); },
                       [&] {
                         list.Add(std::make_unique<payrolldata::Type_OdvodZdrPoj_obj>(
                             view_->EOLBankPrij.get(), view_->EOLBankyC.get(), view_->EOLPojistovna.get()));
                       },
                       write});
  } else {
    // The five levies stay five: a row writes over its own levy only.
    const int rows = std::min(GetDataRowCount(), RecordCount());
    // With 6 grid rows and 5 records the smaller count, 5, holds: grid rows 1 to 5 go to records 0
    // to 4 and the sixth is left out.
    for (int i = 0; i < rows; ++i) write(i + 1, i);
  }
  // Set on every save, without comparing old and new values.
  List().Changed = true;
  // The two list classes differ, so both branches are cast to their common base to give the
  // conditional one type.
  core::TExtObjectListStream& list = health_ ? static_cast<core::TExtObjectListStream&>(*view_->EOLOdvodZdrPoj)
                                             : static_cast<core::TExtObjectListStream&>(*view_->EOLOdvodSocPoj);
  const bool saved = list.SaveAll();
  // The watch takes over the new state just after a successful save; after a failed one it keeps
  // what it knew before.
  if (saved) watch_.NoteSaved(EditSteps(), payrolldata::StillHeldForUpdate(list));
  return saved;
}

// Built anew on each call for locking and saving. The own part must be cut the same way as in the
// constructor, or the content noted there would be compared with a different half of the file.
payrolldata::TListEditSteps TLevyAccountsScreen::EditSteps() const {
  core::TExtObjectListStream& list = health_ ? static_cast<core::TExtObjectListStream&>(*view_->EOLOdvodZdrPoj)
                                             : static_cast<core::TExtObjectListStream&>(*view_->EOLOdvodSocPoj);
  payrolldata::TListEditSteps steps = payrolldata::ListEditSteps(list);
  steps.own_part = OwnPart(health_);
  return steps;
}

// Works with the watch filled by the constructor or by the last save; UnlockData ends the edit on
// the same list.
bool TLevyAccountsScreen::LockData() { return TakeListsForEdit(*this, watch_, EditSteps()); }

bool TLevyAccountsScreen::UnlockData() {
  return health_ ? view_->EOLOdvodZdrPoj->EndEdit() : view_->EOLOdvodSocPoj->EndEdit();
}

// A caller without table data of its own passes null and the related table opens over this
// screen's view, sharing its loaded lists.
void TLevyAccountsScreen::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                          tableview::THrprik* form, int mode, const std::string& alias) {
  OpenRelatedTable(unit, editable, data != nullptr ? data : view_, form, mode, alias);
}

// Single cells are all accepted. The output code and the payee code are judged together, over all
// rows, in CheckBeforeSave.
void TLevyAccountsScreen::CheckEditedCell(int, int, bool, std::string&, bool& accepted, const std::string&,
                                          std::string&, const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
}

// A refusal shows the message and hands back the grid position of the offending cell. The base
// check runs after this one has passed, and not at all without a grid.
void TLevyAccountsScreen::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr) return;
  // ColumnIndexByName counts from 0 and the grid's data columns from 1, hence the added 1.
  const int output_col = ColumnIndexByName("bcKVy") + 1;
  const int payee_col = ColumnIndexByName("PjKod") + 1;
  std::vector<TLevyPayeeRow> rows;
  // Row 0 is the heading, so rows[0] holds grid row 1. The refused row goes back to the grid
  // unshifted and therefore has to be counted from 1.
  for (int r = 1; r < grid->RowCount(); ++r) rows.push_back({grid->GetCells(output_col, r), grid->GetCells(payee_col, r)});
  if (const auto refused = CheckLevyPayeeCodes(rows)) {
    core::ShowInfoBox(refused->message, 'W');
    accepted = false;
    col = refused->column == "bcKVy" ? output_col : payee_col;
    row = refused->row;
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

// Turns a line of an open pick list into the record behind it. The index is a position in the
// shown list, which need not be the record's position, so each kind of column finds its record in
// its own way.
core::TObject* TLevyAccountsScreen::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  const std::optional<PickLevyAccounts> pick = LevyAccountsPickOf(ident);
  if (pick == PickLevyAccounts::BankName || pick == PickLevyAccounts::BankOutput) {
    // Bank texts are mapped back through PositionAt of the list that was shown; names and output
    // codes each have their own order.
    const int at = (pick == PickLevyAccounts::BankOutput ? bank_outputs_ : bank_names_).PositionAt(index);
    return at >= 0 && at < view_->EOLBankyC->Count() ? view_->EOLBankyC->RecordAt(at) : nullptr;
  }
  if (pick == PickLevyAccounts::Payee) {
    if (index < 0 || index >= static_cast<int>(payee_codes_.texts.size())) return nullptr;
    // The payee list holds distinct codes, so a line has no single record position; the payee is
    // looked up by the code itself. Unreadable text searches for 0.
    return view_->EOLBankPrij->FindByRecipientCode(IntOrLevyAccounts(payee_codes_.texts[static_cast<std::size_t>(index)], 0));
  }
  // The insurers are loaded for the health table alone, so health_ is tested before their list is
  // touched.
  if (health_ && IsInsurer(pick)) {
    const TSortedPickList& list = pick == PickLevyAccounts::InsurerCode ? insurer_codes_ : insurer_names_;
    if (index < 0 || index >= static_cast<int>(list.texts.size())) return nullptr;
    const std::string& picked = list.texts[static_cast<std::size_t>(index)];
    payrolldata::TExtObjectListPojistovna& insurers = *view_->EOLPojistovna;
    for (int i = 0; i < insurers.Count(); ++i) {
      payrolldata::Type_Pojistovna_obj* insurer = insurers.RecordAt(i);
      // Both sides are trimmed before comparing, and the first insurer with the same text wins
      // when several share it.
      if (core::TrimSpaces(insurer->ItemText(ident)) == core::TrimSpaces(picked)) return insurer;
    }
    return nullptr;
  }
  if (index > 0) return RecordAt(index);
  return TKovraRol::GetPickListObject(col, index, text);
}

// The record's type and the column must fit together, otherwise the text stays empty. A picked
// bank gives its short name for bcZkr and its output code for bcKVy, so one pick can fill both
// linked columns. A null object fails every cast and also leaves the text empty.
void TLevyAccountsScreen::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  const std::optional<PickLevyAccounts> pick = LevyAccountsPickOf(alias);
  if (auto* payee = dynamic_cast<payrolldata::Type_BankPrij_obj*>(object); payee != nullptr) {
    if (pick == PickLevyAccounts::Payee) text = std::to_string(payee->RecipientCode());
  } else if (auto* bank = dynamic_cast<payrolldata::Type_BankyC_obj*>(object); bank != nullptr) {
    if (pick == PickLevyAccounts::BankName) text = bank->ShortName();
    if (pick == PickLevyAccounts::BankOutput) text = std::to_string(bank->OutputCode());
  } else if (auto* insurer = dynamic_cast<payrolldata::Type_Pojistovna_obj*>(object);
             insurer != nullptr && health_ && IsInsurer(pick)) {
    text = core::TrimSpaces(insurer->ItemText(alias));
  }
}

namespace {

// A template because the two states are different types; health must agree with the state passed
// in. The columns are declared before BuildForm, and just a negative mode brings the pick lists.
template <class State>
void ShowLevyTable(State& st, bool health, const std::string& form_key, bool read_only,
                   const std::string& parameter_text, tableview::TExtTableIndexFilter* table_view,
                   core::TObject* selection, int mode) {
  const char* title = health ? kHealthLevyTitle : kSocialLevyTitle;
  if (!CreateScreen(
          st, title, table_view,
          [health](tableview::TExtTableIndexFilter* view) {
            return std::make_unique<TLevyAccountsScreen>(view, health);
          },
          health ? kHealthLevyOpeningFailure : ""))
    return;
  TLevyAccountsScreen& s = *st.screen;
  s.DeclareColumns(mode < 0);
  const int max_rows = health ? kHealthLevyMaxRows : kSocialLevyMaxRows;
  s.BuildForm(form_key, "Kovradesk", title, health, max_rows, read_only, health, health, 1, 1, parameter_text, mode,
              selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0}, nullptr, health ? 30040 : 30029, true);
  if (s.Form) {
    s.Form->FMaxRows = max_rows;
    s.Form->FReadOnly = read_only;
    // Rows can be added or removed in the health table alone, which matches SaveChanges, where the
    // social list keeps its length.
    s.Form->FRowsEditable = health;
    // The unset insurer 99 is the list's own last record.
    if (health) s.SetRowEditable(s.RecordCount(), false);
  }
  (void)s.ShowModalAndSave();
}

}  // namespace

void ShowLevyAccountsTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  ShowLevyTable(SocialState(), false, form_key, read_only, parameter_text, table_view, selection, mode);
}

// Closes the social screen; the health screen has its own state and is not affected.
bool CloseLevyAccountsTable() { return CloseScreen(SocialState()); }

void ShowHealthLevyAccountsTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                                 tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  ShowLevyTable(HealthState(), true, form_key, read_only, parameter_text, table_view, selection, mode);
}

bool CloseHealthLevyAccountsTable() { return CloseScreen(HealthState()); }

// Null while the table has no screen, so callers must test the result. The state keeps ownership
// of the screen.
TLevyAccountsScreen* LevyAccountsScreen() { return SocialState().screen.get(); }
TLevyAccountsScreen* HealthLevyAccountsScreen() { return HealthState().screen.get(); }

}  // namespace pel::codelists
