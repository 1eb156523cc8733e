/*
 * Shows the first halves of the record sheets as rows of an e-mail list and prints, sends or edits
 * the chosen ones. The constructor builds two parallel sequences, the rows of the base list and
 * halves_, and the code relies on the same index meaning the same sheet in both. The base screen
 * sends its report run to RunSheets through a hook, and editing reloads the sheets and swaps the
 * pointers. The open screen is remembered per application context.
 */
#include "filings/eldp/forms/EldpMailList.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "core/text/S_STR.h"
#include "filings/eldp/forms/EldpSheetPrint.h"
#include "filings/eldp/forms/EldpEditedSheets.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "payrolldata/accounting/record_sheets.h"
#include "printtemplates/QjfMemberSet.h"
#include "printtemplates/forms/ReportDistributionList.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"

namespace pel::filings::eldpforms::mail {

namespace pd = payrolldata;
namespace rm = exchange::reportmail;
using printtemplates::kColOdeslId;
using printtemplates::kColPE010;
using printtemplates::kColPE042;
using printtemplates::kColVypLisD;
using printtemplates::kColY10d;
using printtemplates::kColY1b;
using printtemplates::kColY1e;
using printtemplates::kColZrusen;

namespace {

constexpr rm::MailListVariant kVariant = rm::MailListVariant::RecordSheets;

// One per application context, so two contexts do not see each other's screen.
struct TMailState {
  TEldpVKovraRoluj* screen = nullptr;  // owned by the e-mail lists' screens
};

TMailState& State() { return pel::base::CurrentAppContext().LayerState<TMailState>(); }

// A column takes its text either from the e-mail list's row or, with list_column -1, from the
// sheet item whose key is `ident`.
struct TColumn {
  const char* ident;
  const char* caption;
  const char* long_caption;
  const char* mask;
  int width;
  int list_column;  // of the e-mail list's row; -1 from the sheet
};

const std::vector<TColumn>& MailColumns() {
  static const std::vector<TColumn> columns = {
      {"ELutv", "Útvar", "Útvar", "!999990", 50, kColY1b},
      {"EL001", "Os.Číslo", "Osobní Číslo", "!9999990", 60, -1},
      {"vELPJ", "Příjmení a Jméno", "Příjmení a Jméno", "!Ccccccccccccccccccccccccccccc", 200, -1},
      {"EL204", "Rodné číslo", "Rodné číslo", "!Ccccccccccc", 90, -1},
      {"EL233", "List č.", "Pořadové číslo evidenčního listu", "!00", 40, -1},
      {"Y1e", "Id Zam.", "Identifikátor zaměstnance", "!999990", 60, kColY1e},
      {"Y10d", "Stav", "Pracovní stav", "!90", 42, kColY10d},
      {"Zrusen", "Zrušen", "Identifikace zrušení zaměstnanců", "!Cccccc", 50, kColZrusen},
      {"PE010", "E-mail", "E-mail zaměstnance", "!Cccccccccccccccccccccccccccccccccccccccccccccccccc", 120, kColPE010},
      {"ZObdobi", "Z Obdobi", "Z období", "!Cccc", 50, kColVypLisD},
      {"OdeslId", "Dat. odeslání", "Datum odeslání evid. listu", "!Cccccccccccccc", 80, kColOdeslId},
      {"PE042", "Typ Přílohy", "Typ přílohy", "!Ccc", 60, kColPE042},
  };
  return columns;
}

// Load filter that keeps one row per sheet; the second halves are not in this screen's list at
// all.
bool FirstHalf(core::TObject* record, int) { return static_cast<pd::Type_EvList_obj*>(record)->OrderNumber() == 1; }

// The hook holds a bare pointer to a screen that is still being constructed. RunSheets needs
// members created after the base class, so the hook must not be called before the constructor has
// ended.
rm::MailListHooks WithSheetsRun(rm::MailListHooks hooks, TEldpVKovraRoluj* screen) {
  hooks.run_report = [screen](const std::vector<int>& rows, int kind, const rm::ReportOptions&,
                              rm::TQJFFileSetObject* out) { return screen->RunSheets(rows, kind, out); };
  return hooks;
}

}  // namespace

TEldpVKovraRoluj::TEldpVKovraRoluj(tableview::TExtTableIndexFilter& view, const std::string& data_dir, int month,
                                   int year, rm::MailListHooks hooks)
    : TabAkKmUdKovraRoluj(kVariant, &view, {}, data_dir, month, year, WithSheetsRun(std::move(hooks), this)),
      view_(view) {
  sheets_ = std::make_unique<pd::TExtObjectListEvList>();
  // Without a readable file there is no screen: the exception leaves the constructor, and no
  // half-filled list is shown.
  if (sheets_->Load(FirstHalf) != core::LoadResult::Loaded) throw std::runtime_error("the sheet file cannot be read");
  sheets_->SortWithCompare(pd::CompareSheetKeys, -1, false);
  // Each sheet's row carries its employee's master and personal data.
  std::unordered_map<std::int32_t, rm::DistributionRow> by_id;
  // If an id occurs twice, emplace keeps the first row.
  for (rm::DistributionRow& r : printtemplates::DistributionRowsOf(view)) by_id.emplace(r.id, std::move(r));
  std::vector<rm::DistributionRow>& rows = List().Rows();
  for (int i = 0; i < sheets_->Count(); ++i) {
    pd::Type_EvList_obj* half = sheets_->RecordAt(i, -1);
    // Skipped before either push_back, so rows and halves_ keep equal length and matching indexes.
    if (half == nullptr) continue;
    master::Type_Kmen_obj* employee = EldpSheetEmployee(view.EOLKmen.get(), *half);
    rm::DistributionRow row;
    // A sheet whose employee is not found still gets a row, with default data. It can be seen and
    // edited, and GetCellText recognises it by the negative id.
    if (employee != nullptr) {
      const auto hit = by_id.find(std::atoi(core::TrimSpaces(employee->ItemText("Y1e")).c_str()));
      if (hit != by_id.end()) row = hit->second;
    }
    rows.push_back(std::move(row));
    halves_.push_back(half);
  }
}

// The form goes first, while sheets_ and halves_, which GetCellText reads, still exist.
TEldpVKovraRoluj::~TEldpVKovraRoluj() {
  FreeForm();
  chosen_.Free();
}

void TEldpVKovraRoluj::DeclareColumns() {
  for (const TColumn& c : MailColumns()) {
    // The mask without its leading "!" gives the length: "!00" is 3 - 1 = 2 characters.
    const int length = static_cast<int>(std::string_view(c.mask).size()) - 1;
    AddColumn(ui::TSloupecRol::Create(c.ident, c.caption, c.mask, c.width, 0, c.ident, 1, length, false, 0, 228,
                                      nullptr, c.long_caption, "", nullptr, false, false));
  }
}

// The text is emptied first, so a cell out of range or with an unknown column stays blank and
// keeps nothing of the cell before.
void TEldpVKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= static_cast<int>(halves_.size()) || col < 0 || col >= Columns.Count()) return;
  std::string ident;
  GetColumnDataId(row, col, ident);
  for (const TColumn& c : MailColumns()) {
    if (ident != c.ident) continue;
    if (c.list_column >= 0) {
      text = List().CellText(row, c.list_column);
      // A row without its employee's data has no attachment kind either.
      if (c.list_column == kColPE042 && List().Rows()[static_cast<std::size_t>(row)].id < 0) text.clear();
    } else {
      text = core::TrimSpaces(halves_[static_cast<std::size_t>(row)]->ItemText(ident));
    }
    return;
  }
}

void TEldpVKovraRoluj::ExecuteAction(int code) {
  // The grid's first row is the heading, so fewer than two rows means there is nothing to act on.
  if (!Form || Form->Stringgrid->RowCount() < 2 || halves_.empty()) return;
  if (code == 1) TabAkKmUdKovraRoluj::ExecuteAction(1);
  if (code == 2) (void)PrintReport();
  if (code == 3 || code == 4) EditCurrentSheet();
}

void TEldpVKovraRoluj::EditCurrentSheet() {
  // Grid row 1 is index 0 of halves_; on the heading the result is -1 and the method returns.
  const int row = Form->Stringgrid->Row() - 1;
  if (row < 0 || row >= static_cast<int>(halves_.size())) return;
  const std::int32_t key = pd::SheetKey(halves_[static_cast<std::size_t>(row)]->OwnerNumber(),
                                        halves_[static_cast<std::size_t>(row)]->OrderNumber());
  // The editor works on every half of the file (this list holds only the
  // first ones) and writes the edited copy.
  pd::TExtObjectListEvList all;
  if (all.Load(nullptr) != core::LoadResult::Loaded) return;
  all.SortWithCompare(pd::CompareSheetKeys, -1, false);
  // The order matters: the list has to stand on the edited copy before the editor opens, because
  // the editor writes in place.
  if (!MoveToEditedCopy(all) || !eldpforms::OpenEldpSheetEditor(Context, all, key)) return;
  all.CloseFile();
  // The rows show the sheets as the editor left them.
  auto sheets = std::make_unique<pd::TExtObjectListEvList>();
  if (sheets->Load(FirstHalf) != core::LoadResult::Loaded) return;
  sheets->SortWithCompare(pd::CompareSheetKeys, -1, false);
  std::vector<pd::Type_EvList_obj*> halves;
  // Each old half is looked up by owner and order number in the new list. The sequence of halves_
  // is kept, so the rows of the base list still match without being rebuilt.
  for (pd::Type_EvList_obj* old : halves_) {
    pd::Type_EvList_obj* now = sheets->FindByKey(pd::SheetKey(old->OwnerNumber(), old->OrderNumber()), -1);
    // A sheet that is no longer there: the rows stay as they were.
    if (now == nullptr) return;
    halves.push_back(now);
  }
  // Swapped only after every half was found. The old pointers die with the old list here, so
  // halves_ has to be replaced right after it.
  sheets_ = std::move(sheets);
  halves_ = std::move(halves);
  RefreshAtRow(Form->Stringgrid->Row());
}

bool TEldpVKovraRoluj::RunSheets(const std::vector<int>& rows, int kind, rm::TQJFFileSetObject* out) {
  // The sheets of the chosen employees, in the rows' order.
  std::vector<std::int32_t> keys;
  // Rows 4, 2, 4 give the keys of 4 and 2: the set drops repeats, the vector keeps the order.
  std::set<std::int32_t> taken;
  for (const int r : rows) {
    if (r < 0 || r >= static_cast<int>(halves_.size())) continue;
    pd::Type_EvList_obj* half = halves_[static_cast<std::size_t>(r)];
    const std::int32_t key = pd::SheetKey(half->OwnerNumber(), half->OrderNumber());
    if (taken.insert(key).second) keys.push_back(key);
  }
  if (keys.empty()) return false;
  // The selection is built on sheets_ itself, which the printing below receives, so it has to be
  // released on the normal path and on an exception alike; otherwise the list would stay narrowed.
  chosen_.Make(*sheets_, keys, [](core::TObject* item) -> std::optional<std::int32_t> {
    auto* half = dynamic_cast<pd::Type_EvList_obj*>(item);
    if (half == nullptr) return std::nullopt;
    return pd::SheetKey(half->OwnerNumber(), half->OrderNumber());
  });
  std::unique_ptr<printtemplates::IReportMemberSet> set;
  try {
    set = PrintEldpSheets(sheets_.get(), view_.EOLKmen.get(),
                          kind == 2 ? EldpPrintOption::BuildForSending : EldpPrintOption::Print, false);
  } catch (...) {
    chosen_.Free();
    throw;
  }
  chosen_.Free();
  // For printing the work is done. Kind 2 still has to hand its files to the caller, and fails if
  // no member set came back or there is no place for them.
  if (kind != 2) return true;
  auto* members = dynamic_cast<printtemplates::TQjfMemberSet*>(set.get());
  if (members == nullptr || out == nullptr) return false;
  *out = std::move(members->FileSet());
  return true;
}

void ShowEldpMailList(const std::string& table_code, bool read_only, const std::string& parameter,
                      tableview::TExtTableIndexFilter* filter, int mode) {
  rm::OpenMailListWith(kVariant, table_code, read_only, parameter, true, filter, mode,
                       [](tableview::TExtTableIndexFilter& view, const std::string& data_dir, int month, int year,
                          rm::MailListHooks hooks) -> std::unique_ptr<rm::TabAkKmUdKovraRoluj> {
                         auto screen = std::make_unique<TEldpVKovraRoluj>(view, data_dir, month, year, std::move(hooks));
                         // The pointer is only borrowed; ownership passes to the e-mail lists with
                         // the return.
                         State().screen = screen.get();
                         return screen;
                       });
}

bool CloseEldpMailList() {
  // Cleared before the close, so EldpMailListScreen cannot return a screen that is being
  // destroyed.
  State().screen = nullptr;
  return rm::CloseMailList(kVariant);
}

TEldpVKovraRoluj* EldpMailListScreen() { return State().screen; }

}  // namespace pel::filings::eldpforms::mail
