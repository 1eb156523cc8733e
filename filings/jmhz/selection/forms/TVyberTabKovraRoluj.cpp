/*
 * Shows the chosen columns of the employees as a modal read-only grid. SelectionOutputBuilder
 * turns the column view's request into column definitions and run settings, loads the employees
 * and wage sheets of the needed months, and opens the screen. For each cell the grid asks the
 * table engine, which draws its values from a SelectionData such as ViewSelectionData, the one
 * that reads the loaded view. The current app context holds one screen at a time. Screen, data and
 * view refer to each other without owning, so they are released in that order, the screen first.
 */
#include "filings/jmhz/selection/forms/TVyberTabKovraRoluj.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/text/S_NUM.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/reconciliation/TaxReconciliation.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/rtf/SystemVariables.h"
#include "printtemplates/values/ViewItemTexts.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/engine/ViewColumn.h"
#include "tableview/forms/WLForm.h"

namespace pel::filings::jmhzselection {

namespace {

// Returns the owning pointer itself by reference, so a caller that resets or replaces it destroys
// the current screen. It is null while no screen is held.
std::unique_ptr<TVyberTabKovraRoluj>& Screen() {
  struct TSlot {
    std::unique_ptr<TVyberTabKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Null for a missing list or a row outside it, which the callers answer with an empty value. The
// cast is unchecked, so the list must hold Type_Kmen_obj entries.
master::Type_Kmen_obj* EmployeeOfRow(tableview::TExtTableIndexFilter& view, int row) {
  if (!view.EOLKmen || row < 0 || row >= view.EOLKmen->Count()) return nullptr;
  return static_cast<master::Type_Kmen_obj*>(view.EOLKmen->GetItemChecked(row, -1));
}

// The wage-sheet slot of a table letter, and the list name that picks the
// working-day half of the day slot.
struct WageSlot {
  // Minus one marks a letter without a slot; WageListText then answers with empty text.
  int slot = -1;
  const char* list_name = "";
};
// P and K share slot 3 and are told apart by the list name alone, so slot and name must be passed
// on together.
WageSlot SlotOfTable(char table) {
  switch (table) {
    case 'H': return {0, ""};
    case 'M': return {1, ""};
    case 'S': return {2, ""};
    case 'P': return {3, "MzlPD"};
    case 'K': return {3, "MzlKD"};
    case 'U': return {4, ""};
    default: return {};
  }
}

// Whether the reports of the processed month are built (P024), after which
// its wage sheets hold the month's figures.
bool MonthsReportsBuilt() {
  // Missing company parameters count as not built, and so do a blank, "0" or "N"; any other text
  // counts as built.
  params::TParam* company = params::CompanyParamsOrNull();
  if (company == nullptr) return false;
  const std::string built = core::TrimSpaces(company->ItemText("P024"));
  return !built.empty() && built != "0" && built != "N";
}

// What the period cannot give the chosen months: told before the screen
// opens, so a month read as zeros is never taken for a month of zeros.
void WarnOfMonthsWithoutSheets(const SelectionTableRun& run, bool warn, int month, bool state_out) {
  // At most one of the two messages appears. With processing month 3, a range up to 5 reaches past
  // the data and gives the first. A range 1 to 3 gives the second, provided month_count is not -1
  // and the reports are not built. Months of the previous year are negative, so they do not
  // trigger the first.
  if (!warn) return;
  if (month < run.month_to || month < run.month_from) {
    core::ShowInfoBox("Upozornění - máte vybrán měsíc(rozsah od - do) mimo dostupná data.\r"
                      "Údaje tohoto měsíce budou načtená jako nulová.",
                      'W');
  } else if (month == run.month_to && run.month_count != -1 && !MonthsReportsBuilt()) {
    core::ShowInfoBox(std::string(run.month_from == run.month_to ? "Za vybraný měsíc není dostupný mzdový list."
                                                                 : "Za některý vybraný měsíc není dostupný mzdový list.") +
                          "\rData tohoto měsíce budou načtená jako nulová.\r" +
                          (state_out ? "Pro naplnění aktuálního měsíce proveďte vytvoření sestav."
                                     : "Pro naplnění aktuálního měsíce proveďte výpočet a vytvoření sestav."),
                      'W');
  }
}

}  // namespace

// Turns the signed month range into two plain spans, one per year. From -10 to 2 with month_count
// 2 gives 10 to 12 of the previous year and 1 to 2 of this one. From -8 to -10 with month_count -1
// gives 8 to 10 of the previous year.
WageSheetMonths WageSheetMonthsOf(const SelectionTableRun& run, int processing_month, bool period_in) {
  WageSheetMonths m;
  const bool last = run.month_from < 0 || run.month_to < 0;
  // A positive month_count alone is enough to bring in this year, even when both ends of the range
  // lie in the previous one; the previous year's span then runs to December.
  const bool now = run.month_from > 0 || run.month_to > 0 || run.month_count > 0;
  if (last) {
    m.last_from = -run.month_from;
    m.last_to = now ? 12 : -run.month_to;
  }
  // In January with period_in set, this year's span is not derived from the run at all; the clamps
  // below still shape the result.
  if (now && !(processing_month == 1 && period_in)) {
    if (last) {
      m.this_from = 1;
      m.this_to = std::max(run.month_count, run.month_to);
    } else if (run.month_count > 0) {
      // The span is widened to include month_count: a range 5 to 6 with month_count 3 loads 3 to
      // 6. A month_from of 0 gives 0 here and is lifted to 1 by the clamp.
      m.this_from = std::min(run.month_from, run.month_count);
      m.this_to = std::max(run.month_count, run.month_to);
    } else {
      m.this_from = run.month_from;
      m.this_to = run.month_to;
    }
  }
  // The start must be clamped first, because it is the lower bound for the end. The result
  // therefore lies within 1 to 12 and does not run backwards.
  m.this_from = std::clamp(m.this_from, 1, 12);
  m.this_to = std::clamp(m.this_to, m.this_from, 12);
  return m;
}

// ---- the data of a table view ------------------------------------------------------------

int ViewSelectionData::EmployeeCount() const { return view_.EOLKmen ? view_.EOLKmen->Count() : 0; }

// Reads the row from the view as loaded. An unknown code throws rather than giving empty text, so
// that it can be told from an item that is merely blank.
std::string ViewSelectionData::MasterItem(int row, const std::string& code) {
  double value = 0;
  std::string text;
  if (!view_.GetRowItemByKey(row, code, -1, value, text)) throw std::runtime_error("unknown master item " + code);
  return core::TrimSpaces(text);
}

// Keeps a reference to the view, which must outlive this object. A processing year of 0 is
// accepted and replaced when the code texts or calendar values are first needed.
ViewSelectionData::ViewSelectionData(tableview::TExtTableIndexFilter& view, int processing_month,
                                     int processing_year)
    : view_(view), processing_month_(processing_month), processing_year_(processing_year) {}

ViewSelectionData::~ViewSelectionData() = default;

// Loads the employee list of another month once and keeps it by month index. A failed load is kept
// as null, so the cells of that month do not try the file again.
master::TExtObjectListKmen* ViewSelectionData::MonthSnapshot(int month) {
  auto it = snapshots_.find(month);
  if (it == snapshots_.end()) {
    // Month 3 selects 3 and month -3 selects 15. Month 0 would select 12, so the caller has to
    // exclude it beforehand.
    auto list = std::make_unique<master::TExtObjectListKmen>();
    // This year's months by their number, last year's after them.
    list->MonthSelector = month > 0 ? month : 12 - month;
    bool loaded = false;
    try {
      loaded = list->Load({}) == core::LoadResult::Loaded;
    } catch (const std::exception&) {
    }
    it = snapshots_.emplace(month, loaded ? std::move(list) : nullptr).first;
  }
  return it->second.get();
}

std::optional<std::string> ViewSelectionData::MasterItemInMonth(int row, const std::string& code, int month) {
  // The processing month comes from the view itself and needs no snapshot.
  if (month == processing_month_) return MasterItem(row, code);
  if (month == 0 || month < -12 || month > 12) return std::nullopt;
  master::Type_Kmen_obj* e = EmployeeOfRow(view_, row);
  master::TExtObjectListKmen* snapshot = e != nullptr ? MonthSnapshot(month) : nullptr;
  // Matched by employee ID, because the same row number in another month's list may be a different
  // person.
  master::Type_Kmen_obj* then = snapshot != nullptr ? snapshot->FindById(e->EmployeeId()) : nullptr;
  // A missing month or employee gives nullopt, while a code the record does not know throws below;
  // the two outcomes must stay distinct.
  if (then == nullptr) return std::nullopt;
  double value = 0;
  std::string text;
  if (!then->GetItemByKey(code, text, value)) throw std::runtime_error("unknown master item " + code);
  return core::TrimSpaces(text);
}

// Month -11 reads month 11 of the previous year's lists, month 11 the same month of this year's.
// The sum month 13 is refused here with empty text, so a range has to be asked for month by month.
std::string ViewSelectionData::WageListText(int row, char table, int item, int month) {
  master::Type_Kmen_obj* e = EmployeeOfRow(view_, row);
  const WageSlot s = SlotOfTable(table);
  if (e == nullptr || s.slot < 0 || month == 0 || month < -12 || month > 12) return {};
  const int year = month < 0 ? 1 : 0;
  // A month the view did not load has no lists: its values count as zero.
  payrolldata::TKmenWageLists* lists = payrolldata::WageListTablesOrNull(*e);
  if (lists == nullptr) return {};
  const payrolldata::TMzlMonthTable* t = year == 1 ? lists->PrevYearWageLists : lists->WageLists;
  // Both the year's table and the month's slot must exist before the text is read.
  if (t == nullptr || t->At(month < 0 ? -month : month, s.slot) == nullptr) return {};
  return core::TrimSpaces(
      payrolldata::WageListText(*e, month < 0 ? -month : month, s.slot, item, "", s.list_name, year));
}

std::string ViewSelectionData::CompanyParameter(const std::string& code) {
  double value = 0;
  std::string text;
  if (!params::CompanyParams().GetItemByKey(code, text, value)) throw std::runtime_error("unknown parameter " + code);
  return core::TrimSpaces(text);
}

namespace {

// An item of a settlement or refund record: its own composed items by key,
// the others by their item number.
std::string SettlementText(records::Type_Data_obj& record, const std::string& code) {
  // The record's own key lookup goes first; only a code it rejects is tried as an item number. The
  // code "12" may then read item 12, while one that is not a positive number throws.
  double value = 0;
  std::string text;
  if (record.GetItemByKey(code, text, value)) return core::TrimSpaces(text);
  int error = 0;
  const std::int32_t number = core::ValIntBlankZero(core::TrimSpaces(code), error);
  if (error != 0 || number <= 0 || !record.GetItem({}, number, value, text, 0))
    throw std::runtime_error("unknown settlement item " + code);
  return core::TrimSpaces(text);
}

}  // namespace

void ViewSelectionData::LoadSettlements() {
  if (settlements_read_) return;
  // Set before loading, so a failed attempt is not repeated for every cell; settlements and
  // refunds then stay empty for the life of this object.
  settlements_read_ = true;
  auto list = std::make_unique<payrolldata::TExtObjectListRZD>(payrolldata::kRzdLabelYear);
  try {
    if (list->Load({}) != core::LoadResult::Loaded) return;
  } catch (const std::exception&) {
    // A settlement file of another year is no settlement of this one.
    return;
  }
  std::vector<payrolldata::Type_VypRZD_obj> refunds;
  // An unreadable refund file leaves the refunds empty but keeps the settlements usable.
  if (ReadRefundFile(list->RefundFilePath(), refunds)) refunds_ = std::move(refunds);
  settlements_ = std::move(list);
}

std::string ViewSelectionData::AnnualSettlementItem(int row, const std::string& code) {
  master::Type_Kmen_obj* e = EmployeeOfRow(view_, row);
  if (e == nullptr) return {};
  LoadSettlements();
  if (!settlements_) return {};
  // An employee's settlement is the last one with his ID.
  payrolldata::Type_RZD_obj* found = nullptr;
  // The loop runs to the end without a break, so a later match replaces an earlier one.
  for (int i = 0; i < settlements_->Count(); ++i)
    if (payrolldata::Type_RZD_obj* s = settlements_->GetItem(i); s != nullptr && s->EmployeeId() == e->EmployeeId())
      found = s;
  if (found == nullptr) return {};
  return SettlementText(*found, code);
}

std::string ViewSelectionData::TaxRefundItem(int row, const std::string& code) {
  master::Type_Kmen_obj* e = EmployeeOfRow(view_, row);
  if (e == nullptr) return {};
  LoadSettlements();
  // Walking backwards finds the employee's last refund first, the same choice as for settlements.
  // The refunds are filled only after the settlement list has loaded.
  for (auto it = refunds_.rbegin(); it != refunds_.rend(); ++it) {
    if (it->EmployeeId() == e->EmployeeId()) return SettlementText(*it, code);
  }
  return {};
}

std::string ViewSelectionData::BankPayeeField(const std::string& payee_code, const std::string& field) {
  int code = 0;
  // A payee code that is not a number, or is zero, means no payee and gives empty text, not an
  // error.
  const std::int32_t number = core::ValIntBlankZero(core::TrimSpaces(payee_code), code);
  if (code != 0 || number == 0) return {};
  // Loaded once, on the first payee asked for.
  if (!view_.EOLBankPrij) view_.EnsureBankOrderLists(0);
  const payrolldata::Type_BankPrij_obj* payee =
      view_.EOLBankPrij ? view_.EOLBankPrij->FindByRecipientCode(number) : nullptr;
  if (payee == nullptr) return {};
  double value = 0;
  std::string text;
  if (!const_cast<payrolldata::Type_BankPrij_obj*>(payee)->GetItemByKey(field, text, value))
    throw std::runtime_error("unknown payee field " + field);
  return core::TrimSpaces(text);
}

namespace {

// The company parameters take precedence over the start parameters; 0 is returned when neither is
// there.
int CompanyYear() {
  if (params::TParam* p = params::CompanyParamsOrNull()) return p->GetYear();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp != nullptr ? sp->GetYear() : 0;
}

// Searching backwards from position 0 can match only at the start, so the rest of the name is not
// scanned.
bool HasPrefix(const std::string& name, const char* prefix) { return name.rfind(prefix, 0) == 0; }

}  // namespace

printtemplates::values::ViewItemTexts& ViewSelectionData::Texts() {
  if (!texts_) {
    // The year must be settled before the object is built, since it is passed on just once. The
    // replaced year stays in the member, so the calendar values use it too.
    if (processing_year_ == 0) processing_year_ = CompanyYear();
    texts_ = std::make_unique<printtemplates::values::ViewItemTexts>(view_, processing_year_);
  }
  return *texts_;
}

// The numbered values the templates know as system variables: a code names
// its number after its third character ("Pvr16" the working days of the
// month asked for).
std::string ViewSelectionData::CalendarValue(const std::string& code, int month) {
  if (!calendar_values_) {
    if (processing_year_ == 0) processing_year_ = CompanyYear();
    calendar_values_ = std::make_unique<printtemplates::rtf::SystemVariables>(processing_year_, processing_month_);
  }
  return calendar_values_->SystemVariableValue(code, month);
}

std::string ViewSelectionData::PersonalCodeListText(int list, const std::string& number) {
  return Texts().PersonnelCodeText(list, core::TrimSpaces(number));
}

// The name is the column's own text or abbreviation name, or else the
// item's code, whose "TXT_"/"ZKR_" name says which table describes it.
std::string ViewSelectionData::CodeListText(const std::string& item_name, const std::string& value,
                                            bool abbreviation) {
  // A name that already carries the prefix is used as it stands; any other is first mapped to its
  // abbreviation or text name. If no such name exists the result is empty.
  if (abbreviation) {
    const std::string name = HasPrefix(item_name, "ZKR_") ? item_name : tableview::AbbrevItemName(item_name);
    return name.empty() ? std::string() : printtemplates::rtf::AbbrevItemValue(name, value, Texts());
  }
  const std::string name = HasPrefix(item_name, "TXT_") ? item_name : tableview::TextItemName(item_name);
  return name.empty() ? std::string() : printtemplates::rtf::TextItemValue(name, value, Texts());
}

// ---- the screen ---------------------------------------------------------------------------

TVyberTabKovraRoluj::TVyberTabKovraRoluj(tableview::TExtTableIndexFilter* view, std::vector<SelectionColumn> defs,
                                         const SelectionTableRun& run, SelectionData& data, int processing_month,
                                         int processing_year)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 view, false, true)),
      table_(std::move(defs), run, data, processing_month, processing_year),
      removes_rows_(run.filter_rule && run.remove_rows) {
  // Opened without a view, the screen makes an empty one and owns it, so that DataObject is set in
  // either case.
  if (DataObject == nullptr) {
    own_view_ = std::make_unique<tableview::TExtTableIndexFilter>();
    DataObject = own_view_.get();
  }
  // Captures the data by reference: it must live as long as the screen, and the row count is asked
  // afresh at each call.
  RowSource = [&data] { return data.EmployeeCount(); };
}

// Frees the form while the table and the screen's own view still exist; by the time the base
// destructor runs, those members are gone.
TVyberTabKovraRoluj::~TVyberTabKovraRoluj() { FreeForm(); }

void TVyberTabKovraRoluj::DeclareColumns() {
  for (const GridColumn& c : table_.Columns()) {
    const std::uint8_t align = c.align == ColumnAlign::Right ? 1 : c.align == ColumnAlign::Centre ? 2 : 0;
    // A maximum length of 5 gives the mask "!ccccc"; 0 is raised to 1 so the mask keeps one
    // character. A width of 10 becomes 70.
    const int length = std::max(c.max_length, 1);
    auto col = ui::TSloupecRol::Create(c.id, c.short_caption, "!" + std::string(static_cast<std::size_t>(length), 'c'),
                                       std::max(c.width, 1) * 7, align, c.id, align == 1 ? 0 : 1, length, false, 0, 0,
                                       nullptr, c.long_caption, "", nullptr, false, false);
    AddColumn(std::move(col));
  }
}

void TVyberTabKovraRoluj::GetCellText(int row, int col, std::string& text) {
  // The text is computed before the status is read below, so that the row list reflects this
  // cell's condition as well.
  text = table_.CellText(row, col);
  if (!removes_rows_) return;
  // The base removes the rows listed here once every cell is filled (the
  // list is made anew by every build); a row leaves the list again when a
  // later column meets its condition.
  if (!InvalidRows) InvalidRows = std::make_unique<tableview::TRolTexts>();
  const std::vector<std::string>& status = table_.RowStatus();
  const std::string key = std::to_string(row);
  auto at = std::find(InvalidRows->begin(), InvalidRows->end(), key);
  // A row beyond the end of the status list counts as not failing. If row 4 has status "2", "4" is
  // added once; when a later cell finds its status at "1", the entry is erased.
  const bool failing = row < static_cast<int>(status.size()) && status[static_cast<std::size_t>(row)] == "2";
  if (failing && at == InvalidRows->end()) InvalidRows->push_back(key);
  if (!failing && at != InvalidRows->end()) InvalidRows->erase(at);
}

void OpenSelectionTable(const std::string& screen_id, const std::string& caption_prefix,
                        std::vector<SelectionColumn> defs, const SelectionTableRun& run, SelectionData& data,
                        int processing_month, int processing_year, tableview::TExtTableIndexFilter* view) {
  // Without columns nothing happens, and a screen already held stays as it is.
  if (defs.empty()) return;
  auto& screen = Screen();
  // The old screen is destroyed before the new one is constructed, so the two do not exist side by
  // side.
  screen.reset();
  screen = std::make_unique<TVyberTabKovraRoluj>(view, std::move(defs), run, data, processing_month, processing_year);
  TVyberTabKovraRoluj& s = *screen;
  // The columns must be declared before BuildForm, which builds the grid from them.
  s.DeclareColumns();
  const std::string title = caption_prefix + kSelectionTableTitle + " " +
                            RangeCaption(run.month_from, run.month_to, processing_year);
  const tableview::TFrameOptions frames{1, 1, 1, 0, 0, 0};
  // The employee count is capped at the row limit and, for an empty list, raised to 1 below.
  const int rows = std::min(data.EmployeeCount(), kSelectionTableRowLimit);
  s.BuildForm(screen_id, "Kovradesk", title, false, kSelectionTableRowLimit, false, false, true, 1, 1, "", -24,
              nullptr, frames, nullptr, kSelectionTableHelpContext, false);
  if (s.Form) {
    s.Form->FMaxRows = std::max(rows, 1);
    s.Form->FReadOnly = true;
    s.Form->PridejExpMenu();
  }
  (void)s.ShowModalAndSave();
}

// Returns the screen's closed flag and hands back its sort columns. The sort is read before the
// form is freed, the flag after it, and both before the screen is destroyed. Without a screen it
// returns false and leaves sort untouched.
bool CloseSelectionTable(std::string& sort) {
  auto& screen = Screen();
  if (!screen) return false;
  sort = screen->GetSortColumns();
  screen->FreeForm();
  const bool closed = screen->GetClosedFlag() != 0;
  screen.reset();
  return closed;
}

// A borrowed pointer, null when no screen is held and dangling once the screen is closed or
// replaced.
TVyberTabKovraRoluj* SelectionTableScreen() { return Screen().get(); }

// ---- the column view's output ---------------------------------------------------------------

SelectionColumn SelectionColumnOf(const tableview::TSerchPolozkaObj& item) {
  SelectionColumn c;
  c.item_code = item.IdentPol;
  c.source_kind = static_cast<std::uint8_t>(item.DFDNameId);
  c.item_class = item.PolTyp == tableview::kViewComputedKind ? 2 : 1;
  // A computed item carries its formula here, a plain one its identifier with an X in front: "12"
  // becomes "X12".
  c.item_name = c.item_class == 2 ? item.FormulaText : "X" + item.IdentPol;
  // The view's marker for no condition becomes an empty string, which the engine evaluates as an
  // empty list.
  if (item.Podminka != tableview::kNoCondition) c.conditions = item.Podminka;
  c.month_mode = item.ObdobiIndex;
  c.displayed_part = item.Format.empty() ? std::string(tableview::kFormatValue) : item.Format;
  c.text_name = item.TextName;
  c.abbrev_name = item.AbbrevName;
  // The captions stand in for each other: a blank short one takes the default name, and a blank
  // default name takes the short caption. Both are empty only if the item has neither.
  c.short_caption = item.NameOnSest.empty() ? item.DefaultName : item.NameOnSest;
  c.long_caption = item.DefaultName.empty() ? c.short_caption : item.DefaultName;
  c.sum = item.Souctovat;
  c.width = item.Delka > 0 ? item.Delka : 10;
  c.numeric = item.IsNumerical;
  c.date = item.IsDatum;
  c.column_id = item.Work1;
  c.wage_item_number = item.ItemNumber;
  return c;
}

SelectionTableRun SelectionRunOf(const tableview::TViewOutputRequest& r) {
  SelectionTableRun run;
  run.zero_text_date = r.emptyDateText;
  run.zero_text_text = r.emptyText;
  run.zero_text_number = r.emptyNumberText;
  run.master_by_processing_month = r.masterItemsCurrentMonthOnly;
  run.one_condition_suffices = r.oneConditionSuffices;
  run.months_individually = r.monthsOneByOne;
  run.months_summed = r.monthsAsSum;
  run.notmet_replacement = r.failingValue;
  run.notmet_prefix = r.failingPrefix;
  run.condition_mode = r.conditionScope;
  run.remove_rows = r.removeFailingRows;
  run.filter_rule = r.applyConditions;
  // The request's processing month arrives as month_count, which WageSheetMonthsOf uses to widen
  // this year's span; -1 there switches off the warning about unbuilt reports.
  run.month_count = r.processingMonth;
  run.month_to = r.lastMonth;
  run.month_from = r.firstMonth;
  return run;
}

void SelectionOutputBuilder::Build(const tableview::TViewOutputRequest& request) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  // Without start parameters the run falls back to month 1 and year 0, the year that
  // ViewSelectionData fills in later.
  const int month = sp ? sp->GetMonth() : 1;
  const int year = sp ? sp->GetYear() : 0;
  std::vector<SelectionColumn> defs;
  for (const tableview::TSerchPolozkaObj* item : request.columns)
    if (item != nullptr) defs.push_back(SelectionColumnOf(*item));
  if (defs.empty()) return;
  const SelectionTableRun run = SelectionRunOf(request);
  view_ = std::make_unique<tableview::TExtTableIndexFilter>();
  try {
    // The employee filter works on its own copy of the settings, independent of this builder.
    const tableview::TViewEmployeeFilter filter = filter_;
    const tableview::TEmployeeFilter employees = [filter](master::Type_Kmen_obj& e) {
      return filter.Passes(e.WorkStatus(), e.CancelFlag() != 0);
    };
    const bool period_in = sp != nullptr && sp->GetState() == 1;
    const WageSheetMonths m = WageSheetMonthsOf(run, month, period_in);
    view_->NaplnData_Kmen_MzlPol(employees, {}, m.this_from, m.this_to, 2, false, true, true, true);
    // Missing personnel data stops the output: the view is dropped and no screen opens. Missing
    // wage sheets, by contrast, only bring a warning.
    if (request.needPersonnelData && !view_->LoadPersonalData(false, false, -1)) {
      core::ShowInfoBox("Chyba při načítání personálních dat.", 'W');
      view_.reset();
      return;
    }
    if (request.needWageItems) {
      std::error_code ec;
      if (m.last_from > 0) {
        // The error code form of exists does not throw on a file system error; such a file simply
        // counts as missing.
        if (sp != nullptr && std::filesystem::exists(sp->GetWageListFilePath(true), ec))
          view_->LoadWageSheets(m.last_from, m.last_to, 2, -1, true, {});
        else
          core::ShowInfoBox("Upozornění - údaje z loňského roku nejsou dostupné\ra budou načtená jako nulová.", 'W');
      }
      WarnOfMonthsWithoutSheets(run, request.warnEmptyMonths, month, !period_in);
      // This year's sheets are read with the employees; without the year's
      // wage-list file there were none to read, and the screen opens on zeros.
      const bool this_year = run.month_from > 0 || run.month_to > 0 || run.month_count > 0;
      // The same January exception as in WageSheetMonthsOf: where no span of this year was
      // derived, a missing file is no reason to warn.
      if (this_year && !(month == 1 && period_in) && request.warnEmptyMonths &&
          (sp == nullptr || !std::filesystem::exists(sp->GetWageListFilePath(false), ec)))
        core::ShowInfoBox("Za některý vybraný měsíc není dostupný mzdový list.\r"
                          "Data tohoto měsíce budou načtená jako nulová",
                          'W');
    }
  } catch (const std::exception& e) {
    core::ShowInfoBox(std::string(e.what()) + "\rChyba při načítání dat do formuláře: \rVýběrová tabulka\r- formulář "
                                              "nebude spuštěn",
                      'W');
    // Drops the partly filled view, so a failed load leaves nothing for a screen to open on.
    view_.reset();
    return;
  }
  // View and data are members because the screen refers to both, and it stays in its slot after
  // the modal call until Finish reads its sort.
  data_ = std::make_unique<ViewSelectionData>(*view_, month, year);
  OpenSelectionTable(request.outputId, request.namePrefix, std::move(defs), run, *data_, month, year, view_.get());
}

std::optional<std::string> SelectionOutputBuilder::Finish() {
  std::string sort;
  // Noted before closing, which empties the slot. It lets the caller tell a missing screen,
  // nullopt, from one without sort columns, an empty string.
  const bool had_screen = SelectionTableScreen() != nullptr;
  (void)CloseSelectionTable(sort);
  // The data refers to the view and goes first; the screen that used both is already closed.
  data_.reset();
  view_.reset();
  if (!had_screen) return std::nullopt;
  return sort;
}

}  // namespace pel::filings::jmhzselection
