/*
 * Shows the 2026 registration notices of one type in a grid and carries out the actions on its
 * rows. The constructor loads employees and notices into memory, and GetCellText then serves each
 * cell from the notice or, for some columns, from the employee's master record. Exports and
 * actions turn grid rows into keys of number and kind and find the notices again by that key. The
 * open screen is owned by TListState in the application context: ShowRegistrationNoticeList fills
 * it, CloseRegistrationNoticeList closes it, and others borrow it through
 * RegistrationNoticeListScreen.
 */
#include "filings/cssz/registrations/forms/RegistrationList2026.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "base/app/AppContext.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/PropertiesRegistrace.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/jmhz/catalogue/CatalogueData.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/registrations/NoticeRowActions.h"
#include "payrolldata/registrations/Notices2026.h"
#include "platform/dialogs/dialog_host.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"

namespace pel::filings::registrations {

namespace pd = payrolldata;

namespace {

// Has to match the ident under which DeclareColumns adds the new variable symbol, a column present
// only for the types 7 and 9.
constexpr const char* kSymbolColumn = "27ee";

// Sole owner of the open screen. It lives in the context and not in a static variable, so each
// context has its own screen.
struct TListState {
  std::unique_ptr<TSocPOKovraRoluj> screen;
};

TListState& State() { return pel::base::CurrentAppContext().LayerState<TListState>(); }

// The columns whose text is the employee's master record's.
bool FromMasterRecord(std::string_view ident) {
  // An ident listed here is read from the employee, any other from the notice. A new column with
  // master data must be added here, or GetCellText will ask the notice for it.
  static constexpr std::array<std::string_view, 7> kMaster = {"Y3f",  "Y113a",      "Y112a",  "Y10d",
                                                              "Y10j", "YVystupRev", "STR_Ciz"};
  return std::find(kMaster.begin(), kMaster.end(), ident) != kMaster.end();
}

// A column of the screen: shown, never edited.
constexpr auto& Column = NoticeListColumn;

bool HasSymbolColumn(int type) { return type == 7 || type == 9; }

}  // namespace

std::string RegistrationListTitle(int type) {
  static constexpr std::array<const char*, 15> kTitles = {
      "nástup v měsíci", "výstup v měsíci", "nástup", "výstup", "změna", "oprava v měsíci", "výběr hlášení",
      "nástup, výstup v měsíci", "převod", "storno", "vznik příslušnosti", "skončení příslušnosti",
      "dohlášení údajů", "Před-registrace", "Nenastoupení(předregistrace)"};
  // Types count from 1 and the array from 0, so type 5 gives kTitles[4], "změna". Numbers outside
  // 1 to 15 get the general title and are not refused here; the constructor has its own range
  // check.
  if (type < 1 || type > 15) return "Aktualizace / Export / Tisk sestav přihlášek - odhlášek k nem. poj.";
  return std::string("Aktualizace / Export / Tisk sestav - ") + kTitles[static_cast<std::size_t>(type - 1)];
}

TSocPOKovraRoluj::TSocPOKovraRoluj(tableview::TExtTableIndexFilter* data, int type)
    : TNoticeRowsScreen(data), type_(type), title_(RegistrationListTitle(type)) {
  scopes_ = {"Všechny", "Vybrané (označené)", "Zrušené", "Nezrušené", "Aktuální řádek", "Zatržené"};
  employees_ = std::make_unique<master::TExtObjectListKmen>();
  employees_->KeepCancelled = false;
  // The Keep switches are set before Load runs. Only the two pre-registration types, 14 and 15,
  // turn on KeepStatus30.
  if (type == 14 || type == 15) employees_->KeepStatus30 = true;
  if (employees_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the master file cannot be read");
  // Seven columns of every row look their employee up: once by a table,
  // not by a walk through the master list per cell.
  employee_by_id_.reserve(static_cast<std::size_t>(employees_->Count()));
  // The table borrows pointers from employees_, so that list must not be reloaded while the table
  // is in use. Records without an identifier are left out, and for a repeated identifier emplace
  // keeps the first one.
  for (int i = 0; i < employees_->Count(); ++i)
    if (auto* k = dynamic_cast<master::Type_Kmen_obj*>(employees_->Items(i)); k && k->EmployeeId() != 0)
      (void)employee_by_id_.emplace(k->EmployeeId(), k);
  // Checked before the cast to eight bits, which would otherwise turn 256 into type 0 without
  // notice.
  if (type < 0 || type > 255) throw std::runtime_error("no such notice type");
  notices_ = std::make_unique<pd::TExtObjectListSocPO26>(static_cast<std::uint8_t>(type));
  // Entries of the month keep no exit date after the processed month.
  if (notices_->Load(type == 1 ? core::TItemFilter(pd::SocPO26ExitDateFilter) : core::TItemFilter()) !=
      core::LoadResult::Loaded)
    throw std::runtime_error("the notice file cannot be read");
  // The count is asked of the list each time, so the grid follows a notice list that has been read
  // again.
  RowSource = [this] { return notices_->Count(); };
}

TSocPOKovraRoluj::~TSocPOKovraRoluj() {
  // The form goes first, while the lists and overrides it draws its cells from still exist.
  // chosen_ was made over notices_ and is freed before the members are destroyed.
  FreeForm();
  chosen_.Free();
}

void TSocPOKovraRoluj::DeclareColumns() {
  AddColumn(Column("SP001", "Os.Číslo", "Osobní Číslo", "!9999990", 60));
  AddColumn(Column("SP048", "Id Zam.", "Identifikátor zaměstnance", "!999990", 60));
  AddColumn(Column("vPOPJ", "Příjmení a jméno", "Příjmení a jméno", "!Ccccccccccccccccccccccccccccc", 220));
  AddColumn(Column("2749", "Rodné číslo", "Rodné číslo", "!Ccccccccccc", 40));
  AddColumn(Column("Y3f", "DČ", "Druh činnosti", "!00", 35));
  AddColumn(Column("27ff", "DČ ČSSZ(62m)", "Druh činnosti ČSSZ", "!00", 35));
  AddColumn(Column("Y10d", "Stav", "Pracovní stav", "!90", 42));
  AddColumn(Column("STR_Ciz", "Cizinec", "Je cizinec", "!0", 30));
  AddColumn(Column("RVstup", "Dat.vstup.do z.", "Datum vstupu do zaměsnání", "!Ccccccccccc", 90));
  AddColumn(Column("RVyst", "Dat.ukon.z.", "Datum ukončení zaměsnání", "!Ccccccccccc", 90));
  AddColumn(Column("YVystupRev", "Výstup(kmen)", "Datum výstupu uvedený v 1.1 kmenových datech", "!9999999990", 95));
  AddColumn(Column("SP047", "Z.m.m.", "Zaveden minulý měsíc", "!Cc", 50));
  AddColumn(Column("SP046", "Zrušit", "Zrušit položku", "!Ccccc", 50));
  AddColumn(Column("SP2MR", "Typ ID", "", "!CC", 30));
  // When present, this column moves the later ones by one place. Code that needs a column should
  // therefore find it by ident, as ExecuteAction does with GridColumn, and not by a fixed
  // position.
  if (HasSymbolColumn(type_)) AddColumn(Column("27ee", "nvs", "nový variabilní symbol", "!Ccccccccccc", 80));
  AddColumn(Column("SP063", "zm.jméno,adresa", "Změna jména, adresy", "!Ccccccccccccc", 100));
  AddColumn(Column("SP2TMR", "Popis", "Typ akce popis", "!Cccccccccccccc", 30));
  AddColumn(Column("Y112a", "OIČ(IK MPSV)", "IK MPSV (Osobní identifikační číslo - OIČ)", "!ccccccccccc", 95));
  AddColumn(Column("Y113a", "ID PPV", "ID pracovněprávního vztahu (Identifikátor zaměstnání)",
                   "!cccccccccccccccccccccc", 110));
}

void TSocPOKovraRoluj::GetCellText(int row, int col, std::string& text) {
  // Cleared first, so a row without a notice, a column out of range or an unknown employee gives
  // an empty cell and not the text of the previous one.
  text.clear();
  pd::Type_SocPO26_obj* notice = pd::SocPO26RecordAt(*notices_, row, -1);
  if (notice == nullptr || col < 0 || col >= Columns.Count()) return;
  std::string ident;
  GetColumnDataId(row, col, ident);
  // An ident given for the single cell comes first; the column's own is used when there is none.
  if (ident.empty()) ident = Columns.Items(col)->Ident;
  if (FromMasterRecord(ident)) {
    // The notice's SP048 is the link to the master record. When no loaded employee has that
    // identifier, the cell stays empty and the notice's own items are not tried.
    const auto found = employee_by_id_.find(static_cast<std::int32_t>(notice->ItemInteger("SP048")));
    master::Type_Kmen_obj* employee = found == employee_by_id_.end() ? nullptr : found->second;
    if (employee != nullptr) text = core::TrimSpaces(employee->ItemText(ident));
  } else if (const auto place = payrolldata::NoticeItemPlaceOfKey(ident);
             place && (place->type == payrolldata::ItemType::Text || place->type == payrolldata::ItemType::Char)) {
    // Items under their record keys ("2749" ...) in the notice's own field.
    text = core::TrimSpaces(core::ToUtf8(4, payrolldata::ItemText(notice->Record(), place->item)));
  } else if (ident == kCancelColumn) {
    // Any nonzero mark counts as cancelled, the same test as in ToggleCurrentRow.
    text = notice->Record().u8(pd::SocPO26Layout::kCancelMark) != 0 ? kCancelledText : "";
  } else {
    text = core::TrimSpaces(notice->ItemText(ident));
  }
  // Comes last and takes the finished text by reference, so it applies to whichever branch
  // produced it.
  HideIfAgreement(row, ident, text);
}

int TSocPOKovraRoluj::FindRowById(int) { return -1; }

// Turns the rows of the scope into keys and makes the index of their notices in chosen_. The
// returned object serves the export menu as a sign of success; the notices themselves are read
// from Notices(). An unknown scope gives null without a message, an empty choice gives null after
// one.
tableview::TExtTableIndexFilter* TSocPOKovraRoluj::GetExportData(int scope) {
  std::vector<std::int32_t> keys;
  std::vector<int> rows;
  switch (scope) {
    case 0: GetCompositeKeys(kNumberColumn, kKindColumn, keys, rows, kKeyFactor, true); break;
    case 1: GetCompositeKeys(kNumberColumn, kKindColumn, keys, rows, kKeyFactor, false); break;
    case 2: GetCurrentRowCompositeKey(kNumberColumn, kKindColumn, keys, rows, kKeyFactor); break;
    case 3:
    // Scopes 3 and 5 both take the bookmarked rows.
    case 5: GetCompositeKeysBookmarked(kNumberColumn, kKindColumn, keys, rows, kKeyFactor, false); break;
    default: return nullptr;
  }
  // Zero is no valid key, as in the row actions below. Removing zeros before the test makes a
  // choice of nothing but such rows count as empty.
  std::erase(keys, 0);
  if (keys.empty()) {
    core::ShowInfoBox(kNoChosenNotices, 'W');
    return nullptr;
  }
  // Every notice of a chosen key, in the order of the chosen rows.
  chosen_.Make(*notices_, keys, [](core::TObject* item) -> std::optional<std::int32_t> {
    // An item of another class yields no key and so never matches. Several notices may share one
    // key, and all of them enter the index.
    auto* n = dynamic_cast<pd::Type_SocPO26_obj*>(item);
    if (n == nullptr) return std::nullopt;
    return static_cast<std::int32_t>(pd::NoticeRecordKey(n->Record()));
  });
  return DataObject;
}

void TSocPOKovraRoluj::ExecuteAction(int code) {
  // Applies to every code, so with an empty list even the message of code 2 does not appear.
  if (!Form || Form->Stringgrid->RowCount() < 2 || notices_->Count() == 0) return;
  switch (code) {
    case 1: {
      const std::int32_t key = CurrentRowKey();
      if (key == 0) return;
      // Remembered before the editor runs, so that the cell refreshed at the end is in the row the
      // action started from.
      const int grid_row = Form->Stringgrid->Row();
      // The notices as read: the save writes only over a notice nobody
      // else changed meanwhile.
      std::vector<std::pair<pd::Type_SocPO26_obj*, pd::TSocPO26Rec>> as_read;
      // Every notice of the key is copied, because the editor picks one by its own search and
      // which one is known only afterwards. The records are copied by value, so the edits do not
      // reach these copies.
      for (int i = 0; i < notices_->Count(); ++i)
        if (auto* n = dynamic_cast<pd::Type_SocPO26_obj*>(notices_->Items(i));
            n && pd::NoticeRecordKey(n->Record()) == key)
          as_read.emplace_back(n, n->Record());
      const auto* openers = Context.FindLayerOpeners<TRegistrationFormOpeners>();
      pd::Type_SocPO26_obj* notice = openers != nullptr && openers->open_item_editor
                                         ? openers->open_item_editor(*this, key)
                                         : OpenRegistrationItemEditor(*this, key);
      // Null means no editor was opened. Any other result names the edited notice without saying
      // that it changed, so the save below also runs after an editor closed without changes.
      if (notice == nullptr) return;
      // The editor changes the notice in memory only.
      const auto read = std::find_if(as_read.begin(), as_read.end(), [&](const auto& e) { return e.first == notice; });
      try {
        // The copy found is handed over as the state to compare with. The editor's last search
        // goes by number alone and may return a notice of another key; that one has no copy here
        // and is written by SaveNotice.
        if (read != as_read.end()) (void)pd::SaveRegistrationNotice(*notices_, *notice, read->second);
        else (void)notices_->SaveNotice(*notice);
      } catch (const std::exception&) {
        platform::show_message("Info", "S daty se již pracuje nebo jiná chyba", 'I');
        try {
          // After a failed write the notice file is opened for reading again. A second failure is
          // swallowed, as the user has already seen the message.
          notices_->OpenForRead();
        } catch (const std::exception&) {
        }
      }
      if (Form && (type_ == 7 || type_ == 8))
        SetGridCellText(grid_row, GridColumn(kKindColumn), core::TrimSpaces(notice->ItemText(kKindColumn)));
      return;
    }
    case 2: core::ShowInfoBox(kPrintNotAvailable, 'W'); return;
    case 3: ToggleCurrentRow(); return;
    case 4:
      // The same marking call as for a single row, but here MarkChosenRows supplies both the key
      // and the value.
      MarkChosenRows([this](std::int32_t key, std::uint8_t value) { return pd::SetRegistrationMark(*notices_, key, value); });
      return;
    case 5:
      NewVariableSymbolOfChosenRows(kSymbolColumn, [this](std::int32_t key, const std::string& symbol) {
        return pd::SetRegistrationNewVariableSymbol(*notices_, key, symbol);
      });
      return;
    default: return;
  }
}

void TSocPOKovraRoluj::ToggleCurrentRow() {
  const std::int32_t key = CurrentRowKey();
  if (key == 0) return;
  (void)pd::SetRegistrationMark(*notices_, key, 2);
  // Every row of the key shows the mark its notices now share, also when
  // the notices were read again after another user changed them.
  const pd::Type_SocPO26_obj* notice = pd::RegistrationNoticeOfRow(*notices_, key);
  // The notice may be gone once the list has been read again; the grid then stays as it is.
  if (notice == nullptr) return;
  ShowCancelMarkOfKey(key, notice->Record().u8(pd::SocPO26Layout::kCancelMark) != 0);
}

// ---- opening and closing -------------------------------------------------------------------

pd::Type_SocPO26_obj* OpenRegistrationItemEditor(TSocPOKovraRoluj& screen, std::int64_t row_key) {
  if (row_key <= 0) return nullptr;
  pd::TExtObjectListSocPO26& list = screen.Notices();
  // The last two digits of the key are the kind code and the rest is the number: 12347 gives
  // number 123 and code 47. Zero and negative keys were turned away above.
  const auto number = static_cast<std::int32_t>(row_key / 100);
  const int kind = static_cast<int>(row_key % 100);
  // The kind code first: it carries the 40 of a small-scope notice, which
  // the kind alone would miss and the number alone would take for the
  // employee's first notice.
  pd::Type_SocPO26_obj* notice = pd::FindSocPO26ByNumberAndCode(list, number, kind, -1);
  // Each further search is looser: first the plain kind, then the number alone, which accepts a
  // notice of any kind.
  if (notice == nullptr) notice = pd::FindSocPO26ByNumberAndKind(list, number, kind, -1);
  if (notice == nullptr) notice = pd::FindSocPO26ByNumber(list, number, -1);
  if (notice == nullptr) return nullptr;
  std::unique_ptr<TPropertiesForm> form;
  // Only the catalogue error is handled here; any other exception from the form goes on to the
  // caller.
  try {
    form = std::make_unique<TPropertiesForm>(nullptr, notice, list.Parameters());
  } catch (const jmhz::TCatalogueDataError& e) {
    // A missing or damaged item catalogue: said, and nothing edited.
    core::ShowInfoBox(e.what(), 'W');
    // Null makes ExecuteAction leave without saving.
    return nullptr;
  }
  std::string surname, first;
  // The position -1 is no catalogue position, so an empty name stays empty in the title and does
  // not turn into "0".
  form->GetTextVal("10053", -1, surname);
  form->GetTextVal("10054", -1, first);
  form->setWindowTitle(QString::fromStdString("Editace registrace zam.: " + surname + " " + first + " (" +
                                              std::to_string(notice->Record().PersonalNumber()) + ")"));
  // Blocks until the editor is closed. Its result is not used: the notice is returned in any case,
  // and writing it is left to the caller.
  form->exec();
  return notice;
}

void ShowRegistrationNoticeList(const std::string& table_code, bool read_only, const std::string& parameter, int type,
                                tableview::TExtTableIndexFilter* filter, int mode) {
  // The screen is built through the callback, so a constructor that throws does so inside this
  // call. The callback captures the arguments by reference and is usable only while the call
  // lasts.
  OpenNoticeRowsScreen(
      State().screen, RegistrationListTitle(type), kNoRegistrationNotices,
      [&] { return std::make_unique<TSocPOKovraRoluj>(filter, type); }, table_code, read_only, parameter, mode);
}

bool CloseRegistrationNoticeList() { return tableview::CloseScreen(State().screen); }

// The pointer is borrowed and null while no screen is open. Closing the screen ends its life, so
// callers should ask again each time and not keep it.
TSocPOKovraRoluj* RegistrationNoticeListScreen() { return State().screen.get(); }

void RegisterRegistrationNoticeList() {
  // The notices of the kind the menu row chose are built first; the list
  // opens only when the build let it.
  tableview::RegisterTableFormPreparation(kRegistrationBuildForm, [](std::uint8_t kind) {
    return regbuilder::BuildRegZecRecords(kind);
  });
  // The call's variant becomes the notice type, which decides the title, the filter and the extra
  // symbol column.
  const auto show = [](const tableview::TTableFormCall& c) {
    ShowRegistrationNoticeList(c.table_code, c.read_only, c.parameter, c.variant, c.filter, c.mode);
  };
  // The close function is registered together with the opener, so the screen in the context's slot
  // can be freed after it was shown.
  tableview::RegisterTableFormOpener(kRegistrationListForm, tableview::ShownAndFreed(show, &CloseRegistrationNoticeList));
}

}  // namespace pel::filings::registrations
