#include "filings/eldp/forms/EldpSheetList.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "core/app/message_box.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "filings/eldp/creation/EldpMonthPeriods.h"
#include "filings/eldp/forms/EldpMailList.h"
#include "filings/eldp/forms/EldpSheetPrint.h"
#include "filings/eldp/forms/FrameExport2.h"
#include "mainwindow/frames/FrameDolni.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "platform/bytes/computed_items.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::filings::eldpforms {

namespace pd = payrolldata;

namespace {

constexpr const char* kNumberColumn = "EL001";
constexpr const char* kOrderColumn = "EL233";
constexpr const char* kCancelColumn = "ELzru";

struct TListState {
  std::unique_ptr<TEldpVKovraRoluj> screen;
};

TListState& EldpPrintListState() { return pel::base::CurrentAppContext().LayerState<TListState>(); }

// A column of the screen: shown, never edited.
std::unique_ptr<ui::TSloupecRol> Column(const char* ident, const char* caption, const char* long_caption,
                                        const char* mask, int width) {
  const int length = static_cast<int>(std::string_view(mask).size()) - 1;
  return ui::TSloupecRol::Create(ident, caption, mask, width, 0, ident, 1, length, false, 0, 228, nullptr,
                                 long_caption, "", nullptr, false, false);
}

std::int32_t KeyOf(pd::Type_EvList_obj& half) { return pd::SheetKey(half.OwnerNumber(), half.OrderNumber()); }

// The columns shown from the sheet's employee rather than from the sheet.
using EmployeeCell = std::string (*)(master::Type_Kmen_obj& employee);
constexpr auto kEmployeeCells = platform::MakeComputedItems<EmployeeCell>({
    {"ELutv", [](master::Type_Kmen_obj& e) { return core::TrimSpaces(e.ItemText("Y1b")); }},
    {"Y56def",
     [](master::Type_Kmen_obj& e) { return core::DateToTextMask(e.ItemDate("Y56def", true), "RRRR.MM.DD", false); }},
    {"Y62i", [](master::Type_Kmen_obj& e) { return core::TrimSpaces(e.ItemText("Y62i")); }},
});

}  // namespace

TEldpVKovraRoluj::TEldpVKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-99, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  employees_ = std::make_unique<master::TExtObjectListKmen>();
  employees_->KeepCancelled = false;
  if (employees_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the master file cannot be read");
  sheets_ = std::make_unique<pd::TExtObjectListEvList>();
  if (sheets_->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("the sheet file cannot be read");
  sheets_->SortWithCompare(pd::CompareSheetKeys, -1, false);
  RowSource = [this] { return sheets_->Count(); };
}

TEldpVKovraRoluj::~TEldpVKovraRoluj() {
  FreeForm();
  chosen_.Free();
}

void TEldpVKovraRoluj::DeclareColumns() {
  AddColumn(Column("ELutv", "Útvar", "Útvar", "!999990", 50));
  AddColumn(Column("EL001", "Os.Číslo", "Osobní Číslo", "!9999990", 60));
  AddColumn(Column("vELPJ", "Příjmení a Jméno", "Příjmení a Jméno", "!Ccccccccccccccccccccccccccccc", 220));
  AddColumn(Column("EL204", "Rodné číslo", "Rodné číslo", "!Ccccccccccc", 90));
  AddColumn(Column("EL233", "List č.", "Pořadové číslo evidenčního listu", "!00", 40));
  AddColumn(Column("Y56def", "Dat.odchod důchod", "Datum odchodu do důchodu", "!Ccccccccc", 90));
  AddColumn(Column("Y62i", "Měsíc př. odes.", "Měsíc předchozího odeslání", "!90", 50));
  AddColumn(Column("ELzru", "Zrušit", "Zrušit ev.list", "!Ccccc", 50));
}

void TEldpVKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  pd::Type_EvList_obj* half = sheets_->RecordAt(row, -1);
  if (half == nullptr || col < 0 || col >= Columns.Count()) return;
  const std::string ident = Columns.Items(col)->Ident;
  if (const auto* cell = kEmployeeCells.Find(ident)) {
    if (master::Type_Kmen_obj* employee = EldpSheetEmployee(employees_.get(), *half)) text = cell->fn(*employee);
    return;
  }
  text = core::TrimSpaces(half->ItemText(ident));
  // With the switch on, a row whose employee's row is not checked goes
  // after the load.
  if (checked_only_ && ident == kNumberColumn && Form && !Form->ZjistiZdaMaCTrueZalozku(text)) {
    if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
    InvalidRows->push_back(std::to_string(row));
  }
}

void TEldpVKovraRoluj::CheckedOnlyClick(bool on) {
  checked_only_ = on;
  SetDetailFrameOption(on);
  Refresh();
  (void)MoveRowToBookmark();
  if (on) RepaintGrid();
}

std::int32_t TEldpVKovraRoluj::RowKey(int grid_row) {
  int code = 0;
  const std::int32_t owner = core::ValInt(core::TrimSpaces(GetGridCellText(grid_row, GridColumn(kNumberColumn))), code);
  if (code != 0) return 0;
  const std::int32_t order = core::ValInt(core::TrimSpaces(GetGridCellText(grid_row, GridColumn(kOrderColumn))), code);
  if (code != 0 || order < 1 || order > 255) return 0;
  return pd::SheetKey(owner, order);
}

std::vector<std::int32_t> TEldpVKovraRoluj::RowKeys(const std::function<bool(int grid_row)>& take,
                                                    std::vector<int>* rows) {
  std::vector<std::int32_t> keys;
  if (!Form) return keys;
  for (int r = 1; r < Form->Stringgrid->RowCount(); ++r) {
    if (!take(r)) continue;
    const std::int32_t key = RowKey(r);
    if (key == 0) continue;
    keys.push_back(key);
    if (rows) rows->push_back(r);
  }
  return keys;
}

std::vector<int> TEldpVKovraRoluj::RowsOfKey(std::int32_t key) {
  std::vector<int> rows;
  (void)RowKeys([&](int r) { return RowKey(r) == key; }, &rows);
  return rows;
}

std::vector<std::int32_t> TEldpVKovraRoluj::SubsetKeys(int subset) {
  std::vector<std::int32_t> keys;
  std::vector<int> rows;
  switch (subset) {
    case kAllSheets: keys = RowKeys([](int) { return true; }); break;
    // The marked rows bring the other half of their sheet along.
    case kMarkedSheets: GetPairKeys(kNumberColumn, kOrderColumn, keys, rows, false); break;
    case kCurrentSheet: GetCurrentRowKeyPair(kNumberColumn, kOrderColumn, keys, rows); break;
    case kCheckedSheets: keys = RowKeys([this](int r) { return Form->Stringgrid->GetCellCheckMark(0, r) != 0; }); break;
    case kCancelledSheets:
    case kActiveSheets: {
      const bool cancelled = subset == kCancelledSheets;
      keys = RowKeys([&](int r) {
        pd::Type_EvList_obj* half = sheets_->FindByKey(RowKey(r), -1);
        return half != nullptr && (half->ItemInteger(kCancelColumn) == 1) == cancelled;
      });
      break;
    }
    default: break;
  }
  std::erase(keys, 0);
  // The current row's pair comes first; the grid's order puts the odd half first.
  if (subset == kCurrentSheet) std::sort(keys.begin(), keys.end());
  std::vector<std::int32_t> unique;
  std::set<std::int32_t> seen;
  for (std::int32_t k : keys)
    if (seen.insert(k).second) unique.push_back(k);
  return unique;
}

pd::TExtObjectListEvList* TEldpVKovraRoluj::ExportSheets(int subset) {
  const std::vector<std::int32_t> keys = SubsetKeys(subset);
  if (keys.empty()) {
    core::ShowInfoBox(kEldpNoChosenSheets, 'W');
    return nullptr;
  }
  chosen_.Make(*sheets_, keys, [](core::TObject* item) -> std::optional<std::int32_t> {
    auto* half = dynamic_cast<pd::Type_EvList_obj*>(item);
    if (half == nullptr) return std::nullopt;
    return KeyOf(*half);
  });
  return sheets_.get();
}

tableview::TExtTableIndexFilter* TEldpVKovraRoluj::GetExportData(int subset) {
  return ExportSheets(subset) != nullptr ? DataObject : nullptr;
}

bool TEldpVKovraRoluj::Reactivate() {
  chosen_.Free();
  return true;
}

bool TEldpVKovraRoluj::ChangeCancelMarks(const std::vector<std::int32_t>& keys, int value) {
  const std::string edited = EditedSheetsPath();
  if (edited.empty()) return false;
  // Holding the file the list was read from keeps another process that
  // writes it out during the replace, and tells us when one already does.
  std::unique_ptr<pd::TEvListStream> held;
  try {
    held = pd::TEvListStream::CreateForUpdate(sheets_->GetFileName(), 0);
  } catch (const std::exception&) {
    core::InformOk("Info", kEldpBusyText);
    return false;
  }
  std::vector<std::pair<pd::Type_EvList_obj*, pd::TEvListRecord>> before;
  for (std::int32_t key : keys) {
    for (std::int32_t k : {key, pd::CompanionSheetKey(key)}) {
      pd::Type_EvList_obj* half = sheets_->FindByKey(k, -1);
      if (half == nullptr) continue;
      if (std::any_of(before.begin(), before.end(), [&](const auto& b) { return b.first == half; })) continue;
      before.emplace_back(half, half->Record());
      half->SetCancelled(value);
    }
  }
  if (before.empty()) return false;
  std::string error;
  if (!WriteEditedSheets(*sheets_, edited, error)) {
    for (auto& [half, record] : before) half->CopyFromRecord(record);
    core::InformOk("Chyba", std::string(kEldpSaveFailed) + (error.empty() ? "" : "\r" + error));
    return false;
  }
  held.reset();
  // From now on the list is the edited copy's: the sheet editor writes there.
  sheets_->CloseFile();
  sheets_->SetFileName(edited);
  try {
    sheets_->OpenForRead();
  } catch (const std::exception&) {
    // The list keeps what it shows; its next load tells what is wrong.
  }
  return true;
}

void TEldpVKovraRoluj::ShowCancelMarks(const std::vector<std::int32_t>& keys) {
  const int col = GridColumn(kCancelColumn);
  for (std::int32_t key : keys)
    for (std::int32_t k : {key, pd::CompanionSheetKey(key)}) {
      pd::Type_EvList_obj* half = sheets_->FindByKey(k, -1);
      if (half == nullptr) continue;
      const std::string text = core::TrimSpaces(half->ItemText(kCancelColumn));
      for (int r : RowsOfKey(k)) SetGridCellText(r, col, text);
    }
}

void TEldpVKovraRoluj::ExecuteAction(int code) {
  if (!Form || Form->Stringgrid->RowCount() < 2 || sheets_->Count() == 0) return;
  switch (code) {
    case 1: {
      const std::int32_t key = RowKey(Form->Stringgrid->Row());
      if (key == 0 || !MoveToEditedCopy(*sheets_)) return;
      if (OpenEldpSheetEditor(Context, *sheets_, key)) RefreshAtRow(Form->Stringgrid->Row());
      return;
    }
    case 2: {
      // A marked row brings its pair along (the note says so).
      bool any_marked = false;
      for (int r = 1; r < Form->Stringgrid->RowCount() && !any_marked; ++r)
        any_marked = Form->Stringgrid->IsCellMarked(1, r) != 0;
      bool with_copy = false;
      const int choice = ui::ShowSelectionDialogEx(
          {"Všechny", "Vybrané (označené)", "Zrušené", "Nezrušené", "Aktuální řádek", "Zatržené"}, with_copy,
          any_marked ? kMarkedSheets : kCurrentSheet, "", kEldpPrintNote, kEldpPrintCopyBox, 0, 0);
      if (choice <= 0) return;
      const std::vector<std::int32_t> keys = SubsetKeys(choice - 1);
      if (keys.empty()) {
        core::ShowInfoBox(kEldpNothingToPrint, 'W');
        return;
      }
      chosen_.Make(*sheets_, keys, [](core::TObject* item) -> std::optional<std::int32_t> {
        auto* half = dynamic_cast<pd::Type_EvList_obj*>(item);
        if (half == nullptr) return std::nullopt;
        return KeyOf(*half);
      });
      try {
        (void)PrintEldpSheets(sheets_.get(), employees_.get(), EldpPrintOption::Print, with_copy);
      } catch (...) {
        chosen_.Free();
        throw;
      }
      chosen_.Free();
      return;
    }
    case 3: {
      const std::int32_t key = RowKey(Form->Stringgrid->Row());
      if (key == 0) return;
      if (ChangeCancelMarks({key}, 2)) ShowCancelMarks({key});
      return;
    }
    case 4: {
      std::vector<int> marked_rows;
      const std::vector<std::int32_t> marked = RowKeys([this](int r) { return Form->Stringgrid->IsCellMarked(1, r) != 0; }, &marked_rows);
      if (marked.empty()) return;
      // The first marked row decides for all of them.
      const bool restore = !GetGridCellText(marked_rows.front(), GridColumn(kCancelColumn)).empty();
      if (ChangeCancelMarks(marked, restore ? 0 : 1)) ShowCancelMarks(marked);
      return;
    }
    case 5: core::ShowInfoBox(kEldpUnused, 'W'); return;
    default: return;
  }
}

// ---- opening and closing -------------------------------------------------------------------

void ShowEldpPrintList(const std::string& table_code, bool read_only, const std::string& parameter,
                       tableview::TExtTableIndexFilter* filter, int mode) {
  TListState& st = EldpPrintListState();
  if (!tableview::CreateScreen(
          kEldpPrintListTitle, [&] { st.screen = std::make_unique<TEldpVKovraRoluj>(filter); },
          [&] { st.screen.reset(); }, kEldpLoadError))
    return;
  TEldpVKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.Context.LayerOpeners<TEldpFormOpeners>().export_source = {
      .sheets = [&s](int subset) { return s.ExportSheets(subset); }, .reactivate = [&s] { (void)s.Reactivate(); }};
  const auto clear_source = [&s] { s.Context.LayerOpeners<TEldpFormOpeners>().export_source = {}; };
  try {
    s.BuildForm(table_code, "Kovradesk", kEldpPrintListTitle, false, 50000, read_only, false, true, 1, 1, parameter,
                mode, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 2, 0}, nullptr, 0, true);
    if (s.Form) {
      s.Form->FReadOnly = true;
      s.Form->FRowsEditable = false;
      if (auto* bottom = s.Form->findChild<mainwindow::TFrameDolniS*>()) {
        bottom->ShowCheckedOnlySwitch(true);
        bottom->OnCheckedOnly = [&s](QObject*, int row_mode) { s.CheckedOnlyClick(row_mode == 3); };
      }
    }
    (void)s.ShowModalAndSave();
  } catch (...) {
    clear_source();
    throw;
  }
  clear_source();
}

bool CloseEldpPrintList() { return tableview::CloseScreen(EldpPrintListState().screen); }

TEldpVKovraRoluj* EldpPrintListScreen() { return EldpPrintListState().screen.get(); }

void RegisterEldpLists() {
  // The year's sheets are built first, in the mode of the menu row's table
  // variant; the print list (after form 118) or the e-mail list (after 183)
  // opens only when the build let it.
  for (const int form : {kEldpPrintBuildForm, kEldpMailBuildForm})
    tableview::RegisterTableFormPreparation(form, [](std::uint8_t mode) {
      return eldpcreation::RunCreateEldpData(mode);
    });
  tableview::RegisterTableFormOpener(kEldpListForm, [](const tableview::TTableFormCall& c) {
    if (c.mode == kEldpMailListMode) {
      mail::ShowEldpMailList(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
      return mail::CloseEldpMailList();
    }
    try {
      ShowEldpPrintList(c.table_code, c.read_only, c.parameter, c.filter, c.mode);
    } catch (...) {
      (void)CloseEldpPrintList();
      throw;
    }
    return CloseEldpPrintList();
  });
  RegisterEldpExportMenu();
}

}  // namespace pel::filings::eldpforms
