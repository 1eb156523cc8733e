/*
 * Shows the older notices of one kind as a list and carries out the user's actions on them. The
 * constructor loads employees and notices, cells are then read live from those lists, and each
 * action finds its notices through the row key. Export and print share GetExportData, which makes
 * the chosen keys the notice list's current index list; whoever asked for it must free it
 * afterwards. The open screen is held in the application context's state, and the functions at the
 * end open it, close it and register it with the table dispatcher.
 */
#include "filings/cssz/registrations/forms/OlderRegistrationList.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/RegistrationNoticeOfRow.h"
#include "filings/cssz/registrations/forms/OlderRegistrationPrint.h"
#include "filings/cssz/registrations/onzbuilder/OnzBuilder.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "payrolldata/registrations/NoticeRowActions.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::filings::registrations::onzlist {

namespace pd = payrolldata;

namespace {

// Must match the identifier under which DeclareColumns adds the symbol column, as the rows are
// repainted through it.
constexpr const char* kSymbolColumn = "SP062";

// Owns the one open list of an application context; an empty pointer means that no list is open.
struct TListState {
  std::unique_ptr<TSocPOKovraRoluj> screen;
};

TListState& State() { return pel::base::CurrentAppContext().LayerState<TListState>(); }

// A column of the screen: shown, never edited.
constexpr auto& Column = NoticeListColumn;

// The new symbol is shown for the kinds titled "výběr hlášení" and "převod".
bool HasSymbolColumn(int type) { return type == 7 || type == 9; }

std::optional<std::int32_t> KeyOfNotice(core::TObject* item) {
  auto* n = dynamic_cast<pd::Type_SocPO_obj*>(item);
  if (n == nullptr) return std::nullopt;
  // The kind code the key column shows: the kind, +40 for a small scale.
  const pd::TSocPOOldRec& r = n->Record();
  // Personal number 1234 with kind code 1 gives 123401, and with the small-scale code 41 it gives
  // 123441. This must agree with the key the grid composes from SP001 and SP2MR, or chosen rows
  // would find no notice. The product is formed in 64 bits before it is narrowed; a seven-digit
  // number with a two-digit code fits in 32 bits.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(r.PersonalNumber()) * TNoticeRowsScreen::kKeyFactor + r.KindCode());
}

}  // namespace

namespace {
// The official form's two pages of the chosen notices as one print.
void PrintBothNoticePages(TSocPOKovraRoluj& screen, int index_no) {
  QWidget* owner = screen.Form ? screen.Form.get() : nullptr;
  // Page 2 is merged into the output of page 1, so the order is fixed. The jobs are freed on both
  // ways out, and an exception still reaches the caller.
  try {
    PrintOnzNoticePage1(owner, screen.Notices(), index_no);
    PrintOnzNoticePage2(owner, screen.Notices(), index_no);
  } catch (...) {
    FreeOnzNoticeJobs();
    throw;
  }
  FreeOnzNoticeJobs();
}
}  // namespace

std::string OnzListTitle(int type) {
  static constexpr std::array<const char*, 9> kTitles = {
      "nástup v měsíci", "výstup v měsíci", "nástup", "výstup", "změna", "oprava v měsíci", "výběr hlášení",
      "nástup, výstup v měsíci", "převod"};
  // Guards the array access below: type 9 reads index 8, "převod", while type 0 or 10 gets the
  // general title.
  if (type < 1 || type > 9) return "Aktualizace / Export / Tisk sestav přihlášek - odhlášek k nem. poj.";
  return std::string("Aktualizace / Export / Tisk sestav ONZ ") + kTitles[static_cast<std::size_t>(type - 1)];
}

TSocPOKovraRoluj::TSocPOKovraRoluj(tableview::TExtTableIndexFilter* data, int type)
    : TNoticeRowsScreen(data), type_(type), title_(OnzListTitle(type)) {
  scopes_ = {"Všechny", "Vybrané (označené)", "Zrušené", "Nezrušené", "Aktuální řádek", "Zatržené"};
  employees_ = std::make_unique<master::TExtObjectListKmen>();
  // Has to be set before Load, which does the reading.
  employees_->KeepCancelled = false;
  if (employees_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the master file cannot be read");
  // Every row looks its employee up: once by a table, not by a walk
  // through the master list per cell.
  employee_by_number_.reserve(static_cast<std::size_t>(employees_->Count()));
  for (int i = 0; i < employees_->Count(); ++i)
    if (auto* k = dynamic_cast<master::Type_Kmen_obj*>(employees_->Items(i)); k && k->PersonalNumber() != 0)
      (void)employee_by_number_.emplace(k->PersonalNumber(), k);
  // Checked before the cast below, which would otherwise turn 256 into 0 and load another kind.
  if (type < 0 || type > 255) throw std::runtime_error("no such notice kind");
  notices_ = std::make_unique<pd::TExtObjectListSocPO>(static_cast<std::uint8_t>(type));
  // Entries of the month keep no exit date after the processed month.
  if (notices_->Load(type == 1 ? core::TItemFilter(pd::SocPOOldExitDateFilter) : core::TItemFilter()) !=
      core::LoadResult::Loaded)
    throw std::runtime_error("the notice file cannot be read");
  // The count is asked for afresh each time, over the whole notice list and not over a chosen
  // index list.
  RowSource = [this] { return notices_->Count(); };
}

TSocPOKovraRoluj::~TSocPOKovraRoluj() {
  // The form goes first, while the notices and this class's cell reading still exist; once the
  // destructor body ends, virtual calls no longer reach this class. The index list is then
  // released while its notice list is still alive.
  FreeForm();
  chosen_.Free();
}

// SP001 and SP2MR have to be among the columns because row keys are composed from them. SP046
// carries the cancel text that exports search for, and Y3f feeds the agreements switch.
void TSocPOKovraRoluj::DeclareColumns() {
  AddColumn(Column("SP001", "Os.Číslo", "Osobní Číslo", "!9999990", 60));
  AddColumn(Column("vPOPJ", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 220));
  AddColumn(Column("SP005", "Rodné číslo", "Rodné číslo", "!Ccccccccccc", 40));
  AddColumn(Column("Y3f", "DČ", "Druh činnosti", "!00", 35));
  AddColumn(Column("RVstup", "Dat.vstup.do z.", "Datum vstupu do zaměsnání", "!Ccccccccccc", 90));
  AddColumn(Column("RVyst", "Dat.ukon.z.", "Datum ukončení zaměsnání", "!Ccccccccccc", 90));
  AddColumn(Column("SP047", "Z.m.m.", "Zaveden minulý měsíc", "!Cc", 50));
  AddColumn(Column("SP046", "Zrušit", "Zrušit položku", "!Ccccc", 50));
  AddColumn(Column("SP2MR", "Typ ID", "Typ akce podání..> 10 pro MR", "!CC", 30));
  if (HasSymbolColumn(type_)) AddColumn(Column("SP062", "nvs", "nový variabilní symbol", "!Ccccccccccc", 80));
  AddColumn(Column("SP063", "zm.jméno,adresa", "Změna jména, adresy", "!Ccccccccccccc", 100));
  AddColumn(Column("SP2TMR", "Popis", "Typ akce popis", "!Cccccccccccccc", 30));
}

// Clearing first means that a row without a notice or a column out of range gives an empty cell.
// The other texts come from three sources: the employee for the activity kind, the mark byte for
// the cancel column, and the notice itself for the rest.
void TSocPOKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  pd::Type_SocPO_obj* notice = pd::SocPOOldRecordAt(*notices_, row, -1);
  if (notice == nullptr || col < 0 || col >= Columns.Count()) return;
  std::string ident;
  GetColumnDataId(row, col, ident);
  // A cell without an identifier of its own falls back to that of its column.
  if (ident.empty()) ident = Columns.Items(col)->Ident;
  if (ident == kActivityColumn) {
    // The older notice knows its employee by the personal number only.
    const auto found = employee_by_number_.find(notice->Record().PersonalNumber());
    master::Type_Kmen_obj* employee = found == employee_by_number_.end() ? nullptr : found->second;
    if (employee != nullptr) text = core::TrimSpaces(employee->ItemText(ident));
  } else if (ident == kCancelColumn) {
    // GetExportData selects the cancelled and not cancelled rows by comparing this cell's text, so
    // the two must use the same constant.
    text = notice->Record().u8(pd::SocPOOldLayout::kCancelMark) != 0 ? kCancelledText : "";
  } else {
    text = core::TrimSpaces(notice->ItemText(ident));
  }
  // Must come last, when the text is final and trimmed, because the agreement codes are compared
  // exactly.
  HideIfAgreement(row, ident, text);
}

tableview::TExtTableIndexFilter* TSocPOKovraRoluj::GetExportData(int scope) {
  std::vector<std::int32_t> keys;
  std::vector<int> rows;
  switch (scope) {
    case 0: GetCompositeKeys(kNumberColumn, kKindColumn, keys, rows, kKeyFactor, true); break;
    case 1: GetCompositeKeys(kNumberColumn, kKindColumn, keys, rows, kKeyFactor, false); break;
    case 2: GetCompositeKeysMatching(kNumberColumn, kKindColumn, kCancelColumn, kCancelledText, keys, rows, kKeyFactor); break;
    case 3: GetCompositeKeysMatching(kNumberColumn, kKindColumn, kCancelColumn, "", keys, rows, kKeyFactor); break;
    case 4: GetCurrentRowCompositeKey(kNumberColumn, kKindColumn, keys, rows, kKeyFactor); break;
    case 5: GetCompositeKeysBookmarked(kNumberColumn, kKindColumn, keys, rows, kKeyFactor, false); break;
    default: return nullptr;
  }
  // Zero stands for no key and must not reach the selection. From here on rows no longer lines up
  // with keys, and it is not used again.
  std::erase(keys, 0);
  // The cancelled and the not cancelled rows give an empty list: an
  // export of them says it has nothing to write.
  if (keys.empty() && scope != 2 && scope != 3) {
    core::ShowInfoBox("Výběru neodpovídají žádné položky.", 'W');
    return nullptr;
  }
  // The selection is stored in the notice list as its current index list; the returned view itself
  // is the same object for every scope.
  chosen_.Make(*notices_, keys, KeyOfNotice);
  return DataObject;
}

void TSocPOKovraRoluj::ExecuteAction(int code) {
  if (!Form || Form->Stringgrid->RowCount() < 2 || notices_->Count() == 0) return;
  switch (code) {
    case 1: {
      const std::int32_t key = CurrentRowKey();
      if (key == 0) return;
      // A registered opener for the editor takes precedence; without one the notice is opened in
      // the form belonging to its row.
      if (const auto* openers = Context.FindLayerOpeners<TRegistrationFormOpeners>();
          openers != nullptr && openers->open_notice_editor)
        openers->open_notice_editor(*this, key);
      else
        (void)OpenRegistrationNoticeOfRow(Notices(), Type(), key);
      return;
    }
    case 2: Print(); return;
    case 3: ToggleCurrentRow(); return;
    case 4:
      MarkChosenRows(
          [this](std::int32_t key, std::uint8_t value) { return pd::SetRegistrationNoticeCancelled(*notices_, key, value); });
      return;
    case 5:
      NewVariableSymbolOfChosenRows(kSymbolColumn, [this](std::int32_t key, const std::string& symbol) {
        return pd::SetRegistrationNoticeSymbol(*notices_, key, symbol);
      });
      return;
    default: return;
  }
}

void TSocPOKovraRoluj::Print() {
  const int start = HasMarkedRows() ? 1 : 0;  // "Vybrané (označené)" or "Všechny"
  // The dialog answers from 1, the scopes count from 0: choosing "Zrušené" returns 3 and becomes
  // scope 2. An answer below 1 is no choice.
  const int chosen = ui::ShowSelectionDialog(scopes_, start, title_, "");
  if (chosen < 1 || type_ < 1 || type_ > 9) return;
  if (GetExportData(chosen - 1) == nullptr) return;
  // Reached with an empty list for the cancelled and not cancelled scopes, which GetExportData
  // lets through without a warning of its own.
  if (notices_->CountOf(notices_->PrectiIndexOL()) == 0) {
    core::ShowInfoBox(kNoChosenRows, 'W');
  } else if (const auto* openers = Context.FindLayerOpeners<TRegistrationFormOpeners>();
             openers != nullptr && openers->print_notices) {
    openers->print_notices(*this, notices_->PrectiIndexOL());
  } else {
    PrintBothNoticePages(*this, notices_->PrectiIndexOL());
  }
  // Makes the index list from before the print current again.
  chosen_.Free();
}

void TSocPOKovraRoluj::ToggleCurrentRow() {
  const std::int32_t key = CurrentRowKey();
  if (key == 0) return;
  // The value 2 asks for the opposite of the present mark, where the bulk action passes 0 or 1.
  // The call tells only whether it worked, so the new state is read back from a notice below.
  if (!pd::SetRegistrationNoticeCancelled(*notices_, key, 2)) return;
  // Every row of the key shows the mark its notices now share.
  const pd::Type_SocPO_obj* notice = pd::RegistrationNoticeOfRow(*notices_, key);
  if (notice == nullptr) return;
  ShowCancelMarkOfKey(key, notice->Record().u8(pd::SocPOOldLayout::kCancelMark) != 0);
}


// ---- opening and closing -------------------------------------------------------------------

void ShowOnzNoticeList(const std::string& table_code, bool read_only, const std::string& parameter, int type,
                       tableview::TExtTableIndexFilter* filter, int mode) {
  // The lambda constructs the screen inside CreateScreen, so that an exception from the
  // constructor, such as an unreadable notice file, is dealt with there and no list opens.
  OpenNoticeRowsScreen(
      State().screen, OnzListTitle(type), kNoOnzNotices,
      [&] { return std::make_unique<TSocPOKovraRoluj>(filter, type); }, table_code, read_only, parameter, mode);
}

bool CloseOnzNoticeList() { return tableview::CloseScreen(State().screen); }

TSocPOKovraRoluj* OnzNoticeListScreen() { return State().screen.get(); }

void RegisterOnzNoticeList() {
  // The builder of the chosen kind runs first; the list opens only when it
  // built the notices.
  tableview::RegisterTableFormPreparation(kOnzBuildForm, [](std::uint8_t kind) {
    return regonzbuilder::BuildOnzRecords(kind);
  });
  const auto show = [](const tableview::TTableFormCall& c) {
    ShowOnzNoticeList(c.table_code, c.read_only, c.parameter, c.variant, c.filter, c.mode);
  };
  // Pairs the showing with the closing, so the screen does not stay in the state after its modal
  // run. The call's variant is the notice kind.
  tableview::RegisterTableFormOpener(kOnzListForm, tableview::ShownAndFreed(show, &CloseOnzNoticeList));
}

}  // namespace pel::filings::registrations::onzlist
