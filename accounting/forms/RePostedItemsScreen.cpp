#include "accounting/forms/RePostedItemsScreen.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "accounting/engine/work_files.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/ListFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "payrolldata/wageitems/U_NazMPol.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/ScreenState.h"

namespace pel::accounting {

namespace {

struct TRePostedState {
  std::unique_ptr<tableview::TExtTableIndexFilter> own_view;
  std::unique_ptr<TEdUcPoKovraRoluj> screen;
};

TRePostedState& RePostedState() {
  static TRePostedState state;
  return state;
}

bool CompanyKeepsItemsBeforeComputation() {
  params::TParam* company = params::CompanyParamsOrNull();
  if (company == nullptr) return false;
  std::string text;
  double value = 0;
  company->GetItemByKey("P905", text, value);
  return std::lround(value) != 0;
}

std::string RightTrimmedText(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

TEdUcPoKovraRoluj::TEdUcPoKovraRoluj(tableview::TExtTableIndexFilter* data, int mode)
    : TKovraRol(tableview::TKovraRolArgs::Create(1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      before_computation_(mode != -1) {
  tableview::TExtTableIndexFilter& view = *DataObject;
  if (!view.EOLKmen) {
    const int month = params::CompanyParamsOrNull() ? params::CompanyParams().GetMonth() : 1;
    view.NaplnData_Kmen_MzlPol({}, {}, month, month, 1, false, true, true, true);
  }
  for (int i = 0; view.EOLKmen && i < view.EOLKmen->Count(); ++i) {
    master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i, -1);
    if (e == nullptr) continue;
    RePostedEmployee r;
    r.employee_id = e->EmployeeId();
    r.personal_number = e->PersonalNumber();
    r.name = e->ItemText("Jmeno");
    r.home_centre = e->ItemInteger("Y59b");
    r.work_status = e->ItemByte("Y10d");
    r.processing_category = e->ItemByte("Y1c");
    r.rebate = e->ItemByte("Y23a");
    r.activity_kind = e->ItemByte("Y3f");
    r.concurrent = e->ItemByte("Y3j");
    by_number_.emplace(r.personal_number, r);
    number_of_id_.emplace(r.employee_id, r.personal_number);
  }
  view.EnsureWageItems2();
  const std::string dir = params::StartParams().GetPeriodTabDir(true);
  if (!before_computation_) {
    path_ = dir + std::string(kRePostedItemsFile);
    std::error_code ec;
    // Opening makes the empty file, as the list of the month starts.
    if (!std::filesystem::exists(path_, ec)) {
      std::filesystem::create_directories(dir, ec);
      WriteRePostedItems(path_, {});
    }
    items_ = ReadRePostedItems(path_);
  } else if (CompanyKeepsItemsBeforeComputation()) {
    items_ = ReadRePostedItems(dir + std::string(kRePostedBeforeComputationFile));
  }
  RowSource = [this] { return ItemCount(); };
}

TEdUcPoKovraRoluj::~TEdUcPoKovraRoluj() { FreeForm(); }

const RePostedEmployee* TEdUcPoKovraRoluj::EmployeeOfNumber(std::int32_t personal_number) const {
  const auto found = by_number_.find(personal_number);
  return found == by_number_.end() ? nullptr : &found->second;
}

std::string TEdUcPoKovraRoluj::WageItemAbbreviation(int number) const {
  if (number <= 0 || !DataObject || !DataObject->EOLNazMPol2) return {};
  payrolldata::Type_NazMPol_obj* item = DataObject->EOLNazMPol2->FindByNumber(number);
  return item ? item->GetAbbreviation() : std::string();
}

void TEdUcPoKovraRoluj::DeclareColumns() {
  const auto column = [&](const char* field, const char* caption, const char* hint, const char* mask, int length,
                          int width, std::uint8_t format, std::uint8_t align, bool editable) {
    AddColumn(ui::TSloupecRol::Create(field, caption, mask, width, align, field, format, length, editable, 0, 228,
                                      nullptr, hint, "", nullptr, false, false));
  };
  const bool editable = !before_computation_;
  column("Hms00", "Os.Číslo", "Osobní číslo zaměstnance", "!000000", 7, 60, 0, 1, editable);
  column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno zaměstnance", "!Cccccccccccccccccccccccccccc", 29, 200, 1, 0,
         false);
  column("Hms04", "Kód", "Kód mzdové položky", "!99", 3, 40, 0, 1, editable);
  column("Hms10", "Kč", "Částka mzdové položky", "!#######", 8, 140, 0, 1, editable);
  column("Hms03", "Nové nákl. stř.", "Středisko pro přeúčtování", "!999990", 7, 110, 0, 1, editable);
  column("Y59b", "Kmenové nákl. stř.", "Nákladové středisko 59b", "!999990", 7, 100, 0, 1, false);
  column("ZkrMP", "Zkratka kódu m.pol.", "Zkratka kódu mzdové položky", "!Ccccccccccccc", 14, 180, 1, 0, false);
  column("Y10d", "Stav", "Pracovní stav", "!9990", 4, 40, 0, 1, false);
}

const core::TParamFramu* TEdUcPoKovraRoluj::Frames() {
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(std::make_unique<mainwindow::TFMainNastav>(true), nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr);
  return frames_.get();
}

void TEdUcPoKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= ItemCount()) return;
  const RePostedItem& item = items_[static_cast<std::size_t>(row)];
  std::string id;
  GetColumnDataId(row, col, id);
  const auto number = number_of_id_.find(item.employee_id);
  // A record of no employee shows personal number 0 and no master items.
  const std::int32_t personal_number = number == number_of_id_.end() ? 0 : number->second;
  const RePostedEmployee* e = personal_number != 0 ? EmployeeOfNumber(personal_number) : nullptr;
  if (id == "Hms00") text = std::to_string(personal_number);
  else if (id == "Jmeno") text = e ? e->name : std::string();
  else if (id == "Y59b") text = e ? std::to_string(e->home_centre) : std::string();
  else if (id == "Y10d") text = e ? std::to_string(e->work_status) : std::string();
  else if (id == "ZkrMP") text = WageItemAbbreviation(item.wage_item);
  else if (id == "Hms03") text = std::to_string(item.new_centre);
  else if (id == "Hms04") text = std::to_string(item.wage_item);
  else if (id == "Hms10") text = std::to_string(item.amount);
}

int TEdUcPoKovraRoluj::FindRowById(int) { return -1; }

std::vector<RePostedRow> TEdUcPoKovraRoluj::GridRows() const {
  std::vector<RePostedRow> rows;
  if (!Form) return rows;
  ui::TKovraGrid& g = *Form->Stringgrid;
  auto& self = const_cast<TEdUcPoKovraRoluj&>(*this);
  const int number = self.ColumnIndexByName("Hms00") + 1, item = self.ColumnIndexByName("Hms04") + 1,
            amount = self.ColumnIndexByName("Hms10") + 1, centre = self.ColumnIndexByName("Hms03") + 1;
  for (int r = 1; r <= self.GetDataRowCount(); ++r)
    rows.push_back({RightTrimmedText(g.GetCells(number, r)), RightTrimmedText(g.GetCells(item, r)),
                    RightTrimmedText(g.GetCells(amount, r)), RightTrimmedText(g.GetCells(centre, r))});
  return rows;
}

void TEdUcPoKovraRoluj::CheckBeforeSave(ui::TKovraGrid* grid, bool& accepted, int& col, int& row) {
  accepted = true;
  if (grid == nullptr || before_computation_) return;
  // A record without its employee must never be stored.
  if (const auto refused =
          CheckRePostedRowsBeforeSave(GridRows(), [this](std::int32_t n) { return EmployeeOfNumber(n); })) {
    accepted = false;
    row = refused->row + 1;
    col = ColumnIndexByName("Hms00") + 1;
    core::ShowInfoBox(refused->message, 'W');
    return;
  }
  TKovraRol::CheckBeforeSave(grid, accepted, col, row);
}

bool TEdUcPoKovraRoluj::SaveChanges() {
  // The items entered before the computation are never saved here.
  if (before_computation_) return true;
  const std::vector<RePostedRow> rows = GridRows();
  const auto lookup = [this](std::int32_t n) { return EmployeeOfNumber(n); };
  if (CheckRePostedRowsBeforeSave(rows, lookup)) return false;
  try {
    std::vector<RePostedItem> items = RePostedRowsToItems(rows, lookup);
    WriteRePostedItems(path_, items);
    items_ = std::move(items);
  } catch (const AccountingIoError& e) {
    core::ShowInfoBox(e.what(), 'W');
    return false;
  }
  return true;
}

bool TEdUcPoKovraRoluj::LockData() { return true; }
bool TEdUcPoKovraRoluj::UnlockData() { return true; }

void TEdUcPoKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                        tableview::THrprik* form, int mode, const std::string& alias) {
  if (OpenTableForm) OpenTableForm(unit, editable, data, form, mode, alias);
}

void TEdUcPoKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                        const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                        const tableview::TRolTexts&) {
  accepted = true;
  std::optional<std::string> refusal;
  if (alias == "Hms10") {
    refusal = RePostedAmountRefusal(text);
    if (refusal) text = "0";
  } else if (alias == "Hms00") {
    const auto number = RePostedPersonalNumber(text);
    if (!number) refusal = "Nezadané os. číslo";
    else if (EmployeeOfNumber(*number) == nullptr)
      refusal = "Zaměstnanec s os. číslem " + std::to_string(*number) + " ve mzdách nenalezen.";
  } else if (alias == "Hms04" && !core::TrimSpaces(text).empty() && Form) {
    const auto number = RePostedPersonalNumber(Form->Stringgrid->GetCells(ColumnIndexByName("Hms00") + 1, row));
    const RePostedEmployee* e = number ? EmployeeOfNumber(*number) : nullptr;
    int code = 0;
    const int item = core::ValInt(core::TrimSpaces(text), code);
    if (code != 0) refusal = "Mzdová položka M" + core::TrimSpaces(text) + " nelze zadat.";
    else if (e != nullptr) refusal = RePostedWageItemRefusal(item, *e);
    else if (!IsEnterableWageItem(item)) refusal = "Mzdová položka M" + std::to_string(item) + " nelze zadat.";
  }
  if (!refusal) return;
  accepted = false;
  message = *refusal;
  if (show_messages) core::ShowInfoBox(*refusal, 'W');
}

void TEdUcPoKovraRoluj::CheckLoadedCell(int, int, int, std::string& message, bool& accepted,
                                        const std::string& alias, const std::string& text,
                                        const tableview::TRolTexts&, const tableview::TRolTexts&) {
  accepted = true;
  const std::string t = core::TrimSpaces(text);
  if (alias == "Hms00" && (t.empty() || t == "0")) {
    accepted = false;
    message = "Nezadané os. číslo";
  } else if (alias == "Hms04") {
    int code = 0;
    const int item = core::ValInt(t, code);
    if (t.empty()) {
      accepted = false;
    } else if (code != 0 || !IsEnterableWageItem(item)) {
      accepted = false;
      message = "Chybně zadaná mzdová položka M " + t + ".";
    }
  }
}

int TEdUcPoKovraRoluj::PreviousRowValueMode(const std::string&, std::string&) { return 3; }
bool TEdUcPoKovraRoluj::TransferData() { return true; }

bool TEdUcPoKovraRoluj::ImportGrid(std::vector<std::vector<std::string>> grid, std::vector<RePostedImportLine>& lines) {
  const bool taken = CheckImportedRePostedRows(
      grid, [this](std::int32_t n) { return EmployeeOfNumber(n); },
      [this](int item) -> std::optional<std::string> {
        const std::string a = WageItemAbbreviation(item);
        if (a.empty()) return std::nullopt;
        return a;
      },
      lines);
  if (taken && Form && !before_computation_) {
    lines.push_back({"Načítají se data do tabulky formuláře", false});
    ui::TKovraGrid source;
    source.SetColCount(grid.empty() ? 0 : static_cast<int>(grid[0].size()));
    source.SetRowCount(static_cast<int>(grid.size()));
    for (std::size_t r = 0; r < grid.size(); ++r)
      for (std::size_t c = 0; c < grid[r].size(); ++c)
        source.SetCells(static_cast<int>(c), static_cast<int>(r), grid[r][c]);
    AppendRowsFromGrid(&source, true);
    lines.push_back({"Výmaz nadbytečných dat", false});
    ClearNonEditableCells();
  }
  lines.push_back({"Import ukončen", false});
  return taken;
}

void OpenRePostedItems(const std::string& table_code, bool read_only, const std::string& parameter_text, int mode,
                       tableview::TExtTableIndexFilter* table_view) {
  TRePostedState& st = RePostedState();
  // Both texts name the second mode's caption, whichever was opened.
  if (!tableview::CreateScreen(
          std::string(kRePostedBeforeComputationTitle),
          [&] {
            if (table_view == nullptr) {
              st.own_view = std::make_unique<tableview::TExtTableIndexFilter>();
              table_view = st.own_view.get();
            }
            st.screen = std::make_unique<TEdUcPoKovraRoluj>(table_view, mode);
          },
          [&] {
            st.screen.reset();
            st.own_view.reset();
          }))
    return;
  TEdUcPoKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  const bool view_only = s.BeforeComputation() || read_only;
  const std::string title(s.BeforeComputation() ? kRePostedBeforeComputationTitle : kRePostedOwnItemsTitle);
  s.BuildForm(table_code, "Kovradesk", title, true, kRePostedRowLimit, view_only, !s.BeforeComputation(), true, 1, 1,
              parameter_text, mode, nullptr, tableview::TFrameOptions{1, 0, 1, 0, 0, 0}, s.Frames(), 50000, true);
  if (s.Form) {
    s.Form->FMaxRows = kRePostedRowLimit;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = !view_only;
  }
  (void)s.ShowModalAndSave();
}

bool CloseRePostedItems() {
  TRePostedState& st = RePostedState();
  const bool closed = tableview::CloseScreen(st.screen);
  st.own_view.reset();
  return closed;
}

TEdUcPoKovraRoluj* RePostedItemsScreen() { return RePostedState().screen.get(); }

void RegisterRePostedItemsScreens() {
  for (const int form : {kRePostedOwnItemsForm, kRePostedBeforeComputationForm})
    tableview::RegisterTableFormOpener(form, [form](const tableview::TTableFormCall& c) {
      OpenRePostedItems(c.table_code, c.read_only, c.parameter, form == kRePostedOwnItemsForm ? -1 : 2, c.filter);
      return CloseRePostedItems();
    });
}

}  // namespace pel::accounting
