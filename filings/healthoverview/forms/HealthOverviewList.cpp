/*
 * Runs the editable list screen of the payment overview: the constructor loads the records into
 * DataObject, DeclareColumns and BuildForm set up the grid, and ShowHealthPaymentOverviewList
 * drives these steps in that order before it shows the form. While the user edits, the grid holds
 * plain texts; the date checks read those texts, and only SaveChanges carries them back into the
 * records of list_. Printing goes the other way, from the records: SelectRecords picks them,
 * OverviewPrintsOf turns them into form numbers, and an opener found through the context does the
 * output. The screen object lives in the state of the current application context, which the close
 * and the row count also use.
 */
#include "filings/healthoverview/forms/HealthOverviewList.h"

#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <tuple>

#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/healthoverview/HealthPaymentOverview.h"
#include "mainwindow/frames/ListFrames.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/premium_overview.h"
#include "payrolldata/levies/LevyRecipients.h"
#include "platform/bytes/computed_items.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::filings::healthoverview {

namespace {

struct TOverviewState {
  std::unique_ptr<TPPPKovraRoluj> screen;
};

// The state belongs to the application context that is current at the call, so opening, closing
// and counting find the same screen only under the same context.
TOverviewState& State() { return pel::base::CurrentAppContext().LayerState<TOverviewState>(); }

constexpr std::uint8_t kInsurerGroup = 4;
constexpr std::uint8_t kNoGroup = 228;

// The code is read through the item's number, not its text; code starts at 0 so that a read which
// leaves it untouched gives 0, a code that none of the printed insurers has.
int InsurerOf(payrolldata::Type_PrehledPlatPoj_obj& r) {
  std::string text;
  double code = 0;
  (void)r.GetItemByKey("P_PojK", text, code);
  return static_cast<int>(code);
}

// Year, month and day in this order make the tuple comparison chronological: 01.03.2024 becomes
// (2024, 3, 1) and sorts after 28.02.2024, which is (2024, 2, 28).
auto Key(const core::TYPDATUM& d) { return std::tuple(d.ROK, d.MES, d.DEN); }

// An empty masked date shows only its dots; the record gives its empty
// date as zeros.
bool IsEmptyDate(const std::string& text) {
  // True for a text without characters too, since all_of holds for an empty range. "00.00.0000"
  // and " .  .    " count as empty, while "10.00.0000" does not because of its 1 and goes on to be
  // parsed as a date.
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '.' || c == '0'; });
}

// The columns that are not plain items: the dates (shown empty when the
// record has none) and the insurer, picked from the insurers by its code
// (also under the insurers' own name of the code) or its short name.
enum class Role { Date, InsurerCode, InsurerName };
// Items missing here have no role and are handled as plain text. A new date or insurer column must
// be entered here as well, or the cell display, the picking and the attaching on save pass it by.
constexpr auto kColumnRoles = platform::MakeComputedItems<Role>({
    {"P_Splatnost", Role::Date},
    {"P_DatOpravy", Role::Date},
    {"P_PojK", Role::InsurerCode},
    {"KodPojistovna", Role::InsurerCode},
    {"ZpZkr", Role::InsurerName},
});

std::optional<Role> RoleOf(const std::string& ident) {
  return kColumnRoles.ValueOf(ident);
}

}  // namespace

std::string DueDateFault(const std::string& text) {
  core::TYPDATUM d;
  return core::DotTextToDate(core::TrimSpaces(text), false, d) ? std::string() : kBadDueDateText;
}

// An empty correction date is accepted before any parsing, because a correction is optional. The
// order is compared only when the due date can be read; a bad due date is reported by DueDateFault
// instead. Equal days are refused: with the due date 08.02.2024, a correction of 08.02.2024 gives
// the "not later" message and 09.02.2024 passes.
std::string CorrectionDateFault(const std::string& text, const std::string& due) {
  const std::string t = core::TrimSpaces(text);
  if (IsEmptyDate(t)) return {};
  core::TYPDATUM correction, due_date;
  if (!core::DotTextToDate(t, false, correction)) return kBadCorrectionDateText;
  if (core::DotTextToDate(core::TrimSpaces(due), false, due_date) && Key(correction) <= Key(due_date))
    return kCorrectionNotLaterText;
  return {};
}

bool TakeInsurerRecord(TOverviewRecords& list, int insurer, bool remove) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it == nullptr || InsurerOf(**it) != insurer) continue;
    // A reverse iterator's base() points one element past the one it stands for, so the step with
    // std::next is needed to erase the found record and not its neighbour. The erase invalidates
    // the iterator, which is harmless because the function returns at once.
    if (remove) list.erase(std::next(it).base());
    return true;
  }
  return false;
}

// The list is taken by value because the found records are removed from it; the caller's own list
// stays whole and can still be handed to the print. Each insurer gives at most one form, even with
// several records. Records of 211, 111 and 205 give {111, 0}, {205, 2} and {211, 5}, whatever
// their order.
std::vector<TOverviewPrint> OverviewPrintsOf(TOverviewRecords records) {
  std::vector<TOverviewPrint> out;
  if (TakeInsurerRecord(records, 111, true)) out.push_back({111, 0});
  const int others[] = {201, 205, 207, 209, 211, 213};
  for (int n = 0; n < 6; ++n)
    if (TakeInsurerRecord(records, others[n], true)) out.push_back({others[n], n + 1});
  return out;
}

// The base class gets the data first, and DataObject is tested before anything reads it. A missing
// file must be computed before LoadPaymentOverview, which fills the list used from here on. The
// error_code form of exists does not throw: a path that cannot be examined counts as missing and
// leads to the computation.
TPPPKovraRoluj::TPPPKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(), data,
                                                 false, true)),
      mode_(mode) {
  if (DataObject == nullptr) throw std::runtime_error("no data object for the payment overview");
  std::error_code ec;
  // The result is not asked for: without a file the list stays empty.
  if (!std::filesystem::exists(base::StartParams().GetPremiumPaymentsOverviewFilePath(), ec))
    (void)ComputeHealthPaymentOverview();
  (void)DataObject->LoadPaymentOverview(false, {});
  // Only borrowed: DataObject owns the list, so list_ is valid as long as DataObject keeps that
  // same object.
  list_ = DataObject->EOLPrehledPlatPoj.get();
  if (list_ == nullptr) throw std::runtime_error("the payment overview cannot be read");
  print_choices_ = {"Všechny", "Vybrané (označené)"};
  RowSource = [this] { return list_->Count(); };
  PickIndexObjects = true;
  // The insurer columns become pick lists only for a negative mode and only when the insurers'
  // levies are loaded; otherwise they stay ordinary columns.
  if (mode_ < 0 && DataObject->EOLOdvodZdrPoj) {
    pick_lists_ = true;
    for (int i = 0; i < DataObject->EOLOdvodZdrPoj->Count(); ++i) {
      const payrolldata::Type_OdvodZdrPoj_obj* r = DataObject->EOLOdvodZdrPoj->RecordAt(i);
      // A null record still adds an empty text to both lists. That keeps position i the same
      // insurer in codes_, in short_names_ and in EOLOdvodZdrPoj, which GetPickListObject relies
      // on when it turns a picked index into a record.
      codes_.push_back(r ? std::to_string(r->InsurerCode()) : std::string());
      short_names_.push_back(r ? r->InsurerShortName() : std::string());
    }
    group_ = {"ZpZkr", "KodPojistovna"};
  }
}

// The form is freed in the destructor's body, while list_, the pick lists and the other members
// its callbacks may reach still exist; they are destroyed only after the body ends.
TPPPKovraRoluj::~TPPPKovraRoluj() { FreeForm(); }

void TPPPKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* ident, const char* caption, const char* long_caption, int width, int max_length,
                          const char* mask, std::uint8_t align, const ui::TStringList* values) {
    // Only the two columns given a value list can be grouped. Both then share one group number and
    // the same group_ of identifiers, and the lists are passed by address, which is why they are
    // members filled in the constructor before this runs.
    const bool grouped = pick_lists_ && values != nullptr;
    AddColumn(ui::TSloupecRol::Create(ident, caption, mask, width, align, ident, align == 1 ? 0 : 1, max_length, true,
                                      grouped ? 1 : 0, grouped ? kInsurerGroup : kNoGroup,
                                      grouped ? values : nullptr, long_caption, grouped ? ident : "",
                                      grouped ? &group_ : nullptr, false, false));
  };
  column("P_PojK", "Kód z.p.", "Kód zdravotní pojišťovny", 60, 4, "!0000", 1, &codes_);
  column("P_PocetZamPrehled", "Počet pojištěnců", "Počet pojištěnců pro přehled", 120, 6, "!Ccccc", 1, nullptr);
  column("P_VymZakladZP", "Součet vyměř.zákl.", "Součet vyměřovacích základů", 130, 10, "!Ccccccccc", 1, nullptr);
  column("ZpZkr", "Zkratka", "Zkratka zdravotní pojišťovny", 100, 8, "!ccccccccccccccccccc", 0, &short_names_);
  column("P_Pojistne", "Pojistné", "Pojistné pro zp", 130, 10, "!Ccccccccc", 1, nullptr);
  column("P_Splatnost", "Dat. splat. poj.", "Datum splatnosti pojistného", 90, 11, "!09/09/0000;1;_", 0, nullptr);
  column("P_DatOpravy", "Dat.opr.", "Datum opravy přehledu", 90, 11, "!09/09/0000;1;_", 0, nullptr);
}

void TPPPKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  // Row and column count from 0 here, as in list_ and Columns, unlike the grid coordinates used by
  // Cell and the checks, where both are one higher.
  if (row < 0 || row >= list_->Count() || col < 0 || col >= Columns.Count()) return;
  const std::string& ident = Columns.Items(col)->Ident;
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(ident));
  // A date the record does not have is shown as an empty cell.
  if (RoleOf(ident) == Role::Date && IsEmptyDate(text)) text.clear();
}

// Gives the text now in the grid, which may differ from the saved record. The added 1 steps over
// the grid's leading column; without a form or such a column the result is empty.
std::string TPPPKovraRoluj::Cell(const std::string& ident, int grid_row) {
  const int col = Form ? ColumnIndexByName(ident) + 1 : -1;
  return col > 0 ? Form->Stringgrid->GetCells(col, grid_row) : std::string();
}

void TPPPKovraRoluj::CheckEditedCell(int col, int row, bool show_messages, std::string& message, bool& accepted,
                                     const std::string& alias, std::string& text,
                                     const tableview::TRolTexts& col_texts, const tableview::TRolTexts& row_texts) {
  // The base class checks first, and its refusal stands with its own message. The correction date
  // is compared with the due date in the same grid row, so an unsaved change of the due date
  // already counts.
  TKovraRol::CheckEditedCell(col, row, show_messages, message, accepted, alias, text, col_texts, row_texts);
  if (!accepted) return;
  std::string fault;
  if (alias == "P_Splatnost") fault = DueDateFault(text);
  else if (alias == "P_DatOpravy") fault = CorrectionDateFault(text, Cell("P_Splatnost", row));
  if (fault.empty()) return;
  accepted = false;
  message = fault;
  if (show_messages) core::ShowInfoBox(fault, 'W');
}

// Repeats the date checks over the whole grid, because a due date changed later can spoil a
// correction date accepted earlier. It stops at the first fault and returns its cell in col and
// row.
void TPPPKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
  if (!accepted || grid == nullptr) return;
  const int insurer = ColumnIndexByName("P_PojK") + 1, due = ColumnIndexByName("P_Splatnost") + 1,
            correction = ColumnIndexByName("P_DatOpravy") + 1;
  // Row 0 is the heading. Rows without an insurer code, or with "0", are passed over, so an
  // unfilled row does not block the save by its missing dates.
  for (int r = 1; r < grid->RowCount(); ++r) {
    const std::string code = core::TrimSpaces(grid->GetCells(insurer, r));
    if (code.empty() || code == "0") continue;
    int c = due;
    std::string fault = DueDateFault(grid->GetCells(due, r));
    if (fault.empty()) {
      c = correction;
      fault = CorrectionDateFault(grid->GetCells(correction, r), grid->GetCells(due, r));
    }
    if (fault.empty()) continue;
    accepted = false;
    col = c;
    row = r;
    platform::show_message("Kovra", fault, 'W');
    return;
  }
}

bool TPPPKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Writes one grid row over record i. Columns are looked up by identifier, and one not found in
  // the grid leaves its item as it was.
  const auto write = [&](int grid_row, int i) {
    payrolldata::Type_PrehledPlatPoj_obj& record = *list_->RecordAt(i);
    for (int c = 0; c < Columns.Count(); ++c) {
      const std::string& ident = Columns.Items(c)->Ident;
      const int col = ColumnIndexByName(ident) + 1;
      if (col <= 0) continue;
      const std::string text = core::TrimRepeated(" ", g.GetCells(col, grid_row), false, true);
      if (RoleOf(ident) == Role::InsurerCode) {
        int code = 0;
        const std::int32_t insurer = core::ValInt(core::TrimSpaces(text), code);
        // The range is tested before the cast because a 16-bit code would wrap: 65647 would turn
        // into 111 and attach the wrong insurer. Unreadable, out-of-range or unknown codes attach
        // none, though the typed text is still set as the item below.
        record.AttachInsurer(DataObject->EOLOdvodZdrPoj && code == 0 && insurer >= 0 && insurer <= 65535
                                 ? DataObject->EOLOdvodZdrPoj->FindByInsurerCode(static_cast<std::uint16_t>(insurer))
                                 : nullptr);
      }
      (void)record.SetItemByKey(ident, text);
    }
  };
  codelists::WriteGridOverList(GetDataRowCount(), list_->Count(),
                               {[this](int i) { list_->Delete(i); },
                                [this] { list_->Add(std::make_unique<payrolldata::Type_PrehledPlatPoj_obj>()); },
                                write});
  // The result of SaveAll is reported to the same watch_ that LockData started the edit with, so
  // locking and saving must keep sharing it.
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

bool TPPPKovraRoluj::LockData() {
  return tableview::TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_));
}
bool TPPPKovraRoluj::UnlockData() { return list_->EndEdit(); }

void TPPPKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                     tableview::THrprik* form, int mode, const std::string& alias) {
  TKovraRol::OpenRelatedForm(unit, editable, data, form, mode, alias);
  OpenTableFormOfContext(unit, editable, data, form, mode, alias);
}

// Choice 1 matches by insurer code, not by row: one marked row brings in every record with that
// code, and the result keeps list order, not the order of marking. Marked texts that are not
// numbers are dropped; with nothing left the result is empty.
TOverviewRecords TPPPKovraRoluj::SelectRecords(int choice) {
  TOverviewRecords out;
  if (list_->Count() == 0) return out;
  std::vector<int> marked;
  if (choice == 1) {
    SetSelectionLock(0);
    tableview::TRolTexts values;
    std::uint8_t lock = 0;
    (void)GetMarkedColumnValues("P_PojK", values, lock);
    for (const std::string& v : values) {
      int code = 0;
      const std::int32_t n = core::ValInt(core::TrimSpaces(v), code);
      if (code == 0) marked.push_back(n);
    }
  }
  for (int i = 0; i < list_->Count(); ++i) {
    payrolldata::Type_PrehledPlatPoj_obj* r = list_->RecordAt(i);
    if (r == nullptr) continue;
    if (choice == 0 || std::find(marked.begin(), marked.end(), InsurerOf(*r)) != marked.end()) out.push_back(r);
  }
  return out;
}

// Both accepted codes start the same print. The dialog and the opener answer 1 for all and 2 for
// marked rows, with other answers ending the action, while SelectRecords counts from 0, hence the
// subtraction.
void TPPPKovraRoluj::ExecuteAction(int code) {
  if (!Form || (code != 1 && code != 2) || GetDataRowCount() == 0) return;
  const bool marked = Form->MarkedRowCount() > 0;
  const auto* openers = Context.FindLayerOpeners<THealthOverviewOpeners>();
  const int choice =
      openers != nullptr && openers->choose_records
          ? openers->choose_records(marked)
          : ui::ShowSelectionDialog({"Všechny", "Vybrané (označené)"}, marked ? 2 : 1, "Výběr", "");
  if (choice != 1 && choice != 2) return;
  const TOverviewRecords records = SelectRecords(choice - 1);
  if (records.empty()) return;
  const std::vector<TOverviewPrint> forms = OverviewPrintsOf(records);
  if (!forms.empty() && openers != nullptr && openers->print_overviews)
    openers->print_overviews(Form.get(), forms, records);
  // A print may have freed the parameters it found missing.
  (void)params::CompanyParams();
}

// Picks from either insurer column give the same levy record for the same index, so a code and a
// short name at one position belong together. An index outside the list gives null, and other
// columns are left to the base class.
core::TObject* TPPPKovraRoluj::GetPickListObject(int col, int index, const std::string& text) {
  const std::string ident = Form && col > 0 ? Form->Stringgrid->GetColumnName(col) : std::string();
  const std::optional<Role> role = RoleOf(ident);
  if ((role == Role::InsurerCode || role == Role::InsurerName) && DataObject->EOLOdvodZdrPoj)
    return index >= 0 && index < DataObject->EOLOdvodZdrPoj->Count() ? DataObject->EOLOdvodZdrPoj->RecordAt(index)
                                                                      : nullptr;
  return TKovraRol::GetPickListObject(col, index, text);
}

// The counterpart of GetPickListObject: one picked insurer gives its code or its short name
// depending on the column asked for. The text is cleared first, so a null or foreign object leaves
// an empty cell.
void TPPPKovraRoluj::PickObjectToCellText(core::TObject* object, const std::string& alias, std::string& text) {
  text.clear();
  auto* r = dynamic_cast<payrolldata::Type_OdvodZdrPoj_obj*>(object);
  if (r == nullptr) return;
  const std::optional<Role> role = RoleOf(alias);
  if (role == Role::InsurerCode) text = std::to_string(r->InsurerCode());
  else if (role == Role::InsurerName) text = r->InsurerShortName();
}

// ---- opening and closing -------------------------------------------------------------------

void ShowHealthPaymentOverviewList(const std::string& table_code, bool read_only, const std::string& parameter,
                                   tableview::TExtTableIndexFilter* filter, std::vector<std::string>* selection,
                                   int mode) {
  TOverviewState& st = State();
  (void)params::CompanyParams();
  if (!tableview::CreateScreen(
          kHealthOverviewTitle, [&] { st.screen = std::make_unique<TPPPKovraRoluj>(filter, mode); },
          [&] { st.screen.reset(); }))
    return;
  TPPPKovraRoluj& s = *st.screen;
  // The columns must be declared before BuildForm creates the grid, and the menus are added after
  // it because they need s.Form. ShowModalAndSave comes last, when the window is complete.
  s.DeclareColumns();
  s.FrameSettings = std::make_unique<core::TParamFramu>();
  s.FrameSettings->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
  const tableview::TFrameOptions frames{1, 1, 1, 0, 3, 0};
  s.BuildForm(table_code, "Kovradesk", kHealthOverviewTitle, !read_only, s.Overviews().Count(), read_only, true, true,
              1, 1, parameter, mode, nullptr, frames, s.FrameSettings.get(), kHealthOverviewHelpContext, true);
  (void)selection;
  if (s.Form && s.Form->PopMemu != nullptr) {
    QMenu* menu = s.Form->PopMemu->addMenu(QString::fromUtf8("Tisk přehledu"));
    menu->setObjectName(QStringLiteral("PMenPrehledTisk"));
    QAction* action = menu->addAction(QString::fromUtf8("Přehled o platbě ZP"));
    action->setObjectName(QStringLiteral("PMenPrehledTiskFormulare"));
    // The form is the connection's context object, so Qt drops the connection when the form is
    // destroyed and the captured screen reference is not used through it afterwards.
    QObject::connect(action, &QAction::triggered, s.Form.get(), [&s] { s.ExecuteAction(1); });
  }
  if (const auto* openers = s.Context.FindLayerOpeners<THealthOverviewOpeners>();
      s.Form && openers != nullptr && openers->build_export_menu)
    openers->build_export_menu(s);
  (void)s.ShowModalAndSave();
}

bool CloseHealthPaymentOverviewList() { return tableview::CloseScreen(State().screen); }

TPPPKovraRoluj* HealthPaymentOverviewScreen() { return State().screen.get(); }

// Counts records, not grid rows, so rows the user adds or removes show up here only once
// SaveChanges has fitted the list to the grid.
int PaymentOverviewRowCount() {
  TPPPKovraRoluj* s = State().screen.get();
  return s ? s->Overviews().Count() : 0;
}

}  // namespace pel::filings::healthoverview
