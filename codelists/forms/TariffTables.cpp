/*
 * Runs two modal grid screens, one for the wage tariffs per grade and one for the guaranteed wage
 * per group, on a shared base that supplies the grade pick list. Opening creates the screen in the
 * state held by the app context, declares the columns, builds the form and shows it, in that
 * order. While the form is up, cells are filled from the record list through GetCellText and typed
 * text passes through CheckEditedCell. The list itself changes only when SaveChanges copies the
 * grid back into it and writes it out. LockData and SaveChanges share one edit watch per screen.
 */
#include "codelists/forms/TariffTables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "codelists/engine/GuaranteedRates.h"
#include "codelists/forms/CodeListScreen.h"
#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "params/users/user_rights.h"

namespace pel::codelists {

namespace {

// The slot struct is local to the function, so its type is distinct from the one in
// GuaranteedState and the two screens keep separate state in the app context.
TScreenState<TMzTarifKovraRoluj>& TariffState() {
  struct TSlot {
    TScreenState<TMzTarifKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}
TScreenState<TZarucMzdKovraRoluj>& GuaranteedState() {
  struct TSlot {
    TScreenState<TZarucMzdKovraRoluj> value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

// Shared by both openers and called after DeclareColumns. The limit of 16 rows equals the 16
// grades GetPickList can offer; raising one without the other would leave rows with no free grade.
// The form is tested before its fields are set because BuildForm may leave none.
void Build(tableview::TKovraRol& s, const std::string& form_key, const char* title, bool view_only,
           const std::string& parameter_text, int mode, core::TObject* selection) {
  s.BuildForm(form_key, "Kovradesk", title, true, kTariffMaxRows, view_only, true, true, 1, 1, parameter_text, mode,
              selection, tableview::TFrameOptions{1, 1, 1, 0, 0, 0}, nullptr, kTariffHelpContext, true);
  if (s.Form) {
    s.Form->FMaxRows = kTariffMaxRows;
    s.Form->FReadOnly = view_only;
    s.Form->FRowsEditable = true;
  }
}

// A typed rate as a number: "." and "," both stand for the decimal
// separator; unreadable text counts as 0.
double RateValue(const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  return core::StrToFloatDotDef(t, 0);
}

constexpr const char* kGradeZeroWarning = "Pozor, řádek s tarifním stupeněm 0 se neukládá !!!";

}  // namespace

// ---- the common part ------------------------------------------------------------------


TGradeTableScreen::TGradeTableScreen(tableview::TExtTableIndexFilter* data)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)) {}

TGradeTableScreen::~TGradeTableScreen() = default;

// Answers -1 for any id, so a lookup by id finds no row on either screen.
int TGradeTableScreen::FindRowById(int) { return -1; }

// Rebuilds the choices from the grid rather than the list, so grades typed but not yet saved
// already count as taken. With rows holding 1, 2 and 5, the row with 2 is offered 0, 2, 3, 4 and 6
// to 16. Columns other than the grade column keep the list passed in. The result points at the
// member grades_, which the next call for the grade column overwrites.
const ui::TStringList* TGradeTableScreen::GetPickList(const ui::TStringList* cell_list, const tableview::TRolTexts&,
                                                      std::string&, int grid_row, const std::string& alias,
                                                      const tableview::TRolTexts&) {
  if (alias != GradeColumn() || !Form) return cell_list;
  const ui::TKovraGrid& g = *Form->Stringgrid;
  // Column indexes count from 0 while the grid's data columns start at 1, hence the added one;
  // data rows start at 1 too.
  const int col = ColumnIndexByName(alias) + 1;
  const std::string own = core::TrimSpaces(g.GetCells(col, grid_row));
  grades_ = {"0"};
  // The cell's own grade goes in first because the loop below finds it in this very row and treats
  // it as used; without this line the current value would be missing from its own list.
  if (!own.empty() && own != "0") grades_.push_back(own);
  for (int n = 1; n <= 16; ++n) {
    const std::string grade = std::to_string(n);
    bool used = false;
    for (int r = 1; r <= GetDataRowCount() && !used; ++r)
      used = core::utf8_equal_no_case(core::TrimSpaces(g.GetCells(col, r)), grade);
    if (!used) grades_.push_back(grade);
  }
  return &grades_;
}

// Only informs: the caller's accepted flag is untouched, so a zero grade stays in the cell. The
// comparison is exact, so callers trim the text first.
void TGradeTableScreen::GradeColumnZeroWarning(const std::string& text, bool show_messages) {
  if (text == "0" && show_messages) core::ShowInfoBox(kGradeZeroWarning, 'W');
}

// ---- the wage tariffs -------------------------------------------------------------------

TMzTarifKovraRoluj::TMzTarifKovraRoluj(tableview::TExtTableIndexFilter* data)
    : TGradeTableScreen(data), list_(std::make_unique<payrolldata::TObjectListMzTarif>()) {
  RowSource = [this] { return list_->Count(); };
}

// The form is freed here, while list_ and this class's overrides still exist; left to the base
// destructor, it would outlive both.
TMzTarifKovraRoluj::~TMzTarifKovraRoluj() { FreeForm(); }

// The identifiers double as record keys: GetCellText passes them to ItemText and SaveChanges to
// SetItemByKey, so renaming one here means renaming it in those places and in CheckEditedCell.
void TMzTarifKovraRoluj::DeclareColumns() {
  AddColumn(ui::TSloupecRol::Create("Stup", "Stupeň", "!90", 60, 1, "Stup", 0, 3, true, 2, 228, nullptr,
                                    "Tarifní stupeň", "", nullptr, false, true));
  AddColumn(ui::TSloupecRol::Create("SzMes", "Měsíční sazba", "!99990", 100, 1, "SzMes", 0, 6, true, 0, 228, nullptr,
                                    "Měsíční sazba", "", nullptr, false, true));
  AddColumn(ui::TSloupecRol::Create("SzHod", "Hodinová sazba", "999.90", 110, 1, "SzHod", 5, 7, true, 0, 228,
                                    nullptr, "Hodinová sazba", "", nullptr, false, true));
}

// The row is a list index from 0, not a grid row. Grid rows beyond the list come out blank.
void TMzTarifKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  text = core::TrimSpaces(list_->RecordAt(row)->ItemText(id));
}

bool TMzTarifKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  // Copies one grid row into list record i, leaving out any column that isn't declared (index -1
  // gives col 0).
  const auto write = [&](int grid_row, int i) {
    for (const char* ident : {"Stup", "SzMes", "SzHod"}) {
      const int col = ColumnIndexByName(ident) + 1;
      if (col > 0) (void)list_->RecordAt(i)->SetItemByKey(ident, core::TrimSpaces(g.GetCells(col, grid_row)));
    }
  };
  WriteGridOverList(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<payrolldata::Type_MzTarif_obj>()); }, write});
  // SaveAll is an argument, so it has finished before NoteListSave receives its result together
  // with the watch that LockData used.
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

// Passes a reload step for the list along with the edit steps, which the guaranteed wage screen
// does not do.
bool TMzTarifKovraRoluj::LockData() {
  return TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_, [this] { return list_->Reload(); }));
}
bool TMzTarifKovraRoluj::UnlockData() { return list_->EndEdit(); }

// Trimming comes first, so a cell of blanks counts as empty and becomes a zero rate. Nothing is
// refused here; a zero grade only brings up the warning.
void TMzTarifKovraRoluj::CheckEditedCell(int, int, bool show_messages, std::string&, bool& accepted,
                                         const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                         const tableview::TRolTexts&) {
  accepted = true;
  text = core::TrimSpaces(text);
  if (alias == "SzHod" && text.empty()) text = "0.00";
  if (alias == "SzMes" && text.empty()) text = "0";
  if (alias == "Stup") GradeColumnZeroWarning(text, show_messages);
}

void OpenWageTariffTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                         tableview::TExtTableIndexFilter* table_view, core::TObject* selection, int mode) {
  auto& st = TariffState();
  if (!CreateScreen(st, kTariffTitle, table_view,
                    [](auto* view) { return std::make_unique<TMzTarifKovraRoluj>(view); }))
    return;
  TMzTarifKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  // Editing needs both a caller that allows it and the user's right to edit code lists.
  const bool view_only = read_only || !CodeListMayEdit();
  Build(s, form_key, kTariffTitle, view_only, parameter_text, mode, selection);
  (void)s.ShowModalAndSave();
}

bool CloseWageTariffTable() { return CloseScreen(TariffState()); }
// The pointer is borrowed; the screen state keeps ownership.
TMzTarifKovraRoluj* WageTariffScreen() { return TariffState().screen.get(); }

// ---- the guaranteed wages ------------------------------------------------------------------

TZarucMzdKovraRoluj::TZarucMzdKovraRoluj(tableview::TExtTableIndexFilter* data, int kind)
    : TGradeTableScreen(data),
      kind_(kind),
      list_(std::make_unique<payrolldata::TExtObjectListZarucMzd>(static_cast<std::uint8_t>(kind))) {
  (void)list_->Load(nullptr);
  RowSource = [this] { return list_->Count(); };
  ComputeWidths = false;
}

TZarucMzdKovraRoluj::~TZarucMzdKovraRoluj() { FreeForm(); }

void TZarucMzdKovraRoluj::DeclareColumns(bool salary_groups) {
  AddColumn(ui::TSloupecRol::Create("ZSkup", salary_groups ? "Skupina" : "Skup.prac.", "!90", 100, 1, "ZSkup", 0, 3,
                                    true, 2, 228, nullptr, salary_groups ? "Skupina" : "Skupina prací", "", nullptr,
                                    false, true));
  AddColumn(ui::TSloupecRol::Create("ZSzM", "Měsíční sazba", "!99990", 130, 1, "ZSzM", 0, 6, true, 0, 228, nullptr,
                                    "Měsíční sazba", "", nullptr, false, true));
  // This kind numbers the weekly working time, not the screen's kind_. It yields ZSzH, 2ZSzH,
  // 3ZSzH and 4ZSzH, and GetCellText reads the leading digit back, so the prefix must stay a
  // single digit.
  for (int kind = 1; kind <= 4; ++kind) {
    const std::string ident = kind == 1 ? "ZSzH" : std::to_string(kind) + "ZSzH";
    AddColumn(ui::TSloupecRol::Create(ident, "Hod.sazba (úvazek " + WeeklyHoursText(kind) + "h)", "999.90",
                                      kind == 1 ? 200 : 205, 1, ident, 5, 7, kind == 1, 0, 228, nullptr,
                                      "Hodinová sazba", "", nullptr, false, kind == 1));
  }
}

void TZarucMzdKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  if (row < 0 || row >= list_->Count()) return;
  std::string id;
  GetColumnDataId(row, col, id);
  payrolldata::Type_ZarucMzd_obj& record = *list_->RecordAt(row);
  // A prefixed identifier is a derived column: 3ZSzH gives digit 3, whose weekly hours turn the
  // record's hourly rate into the text shown. If the digit has no hours, the cell falls back to
  // the plain ZSzH text.
  if (id != "ZSzH" && id.find("ZSzH") != std::string::npos) {
    const int digit = id[0] >= '0' && id[0] <= '9' ? id[0] - '0' : 0;
    const double hours = WeeklyHoursOfKind(digit);
    if (hours > 0) {
      text = GuaranteedHourlyRateText(hours, record.GetHourlyRate());
      return;
    }
    id = "ZSzH";
  }
  text = core::TrimSpaces(record.ItemText(id));
}

bool TZarucMzdKovraRoluj::SaveChanges() {
  if (!Form) return false;
  ui::TKovraGrid& g = *Form->Stringgrid;
  const auto cell = [&](const char* ident, int grid_row) {
    const int col = ColumnIndexByName(ident) + 1;
    return col > 0 ? core::TrimSpaces(g.GetCells(col, grid_row)) : std::string();
  };
  // Only the group, the monthly and the 40-hour rate are the table's own.
  const auto write = [&](int grid_row, int i) {
    int error = 0;
    const int group = core::ValInt(cell("ZSkup", grid_row), error);
    const int monthly = core::ValInt(cell("ZSzM", grid_row), error);
    const double hourly = RateValue(cell("ZSzH", grid_row));
    // The group is clamped before narrowing to a byte, since 256 would otherwise wrap to 0. The
    // hourly rate is stored in hundredths and rounded, not cut: "1,15" times 100 is slightly below
    // 115 in floating point and would truncate to 114.
    list_->RecordAt(i)->Set(static_cast<std::uint8_t>(std::clamp(group, 0, 255)), monthly,
                            static_cast<std::int32_t>(std::lround(hourly * 100)));
  };
  WriteGridOverList(GetDataRowCount(), list_->Count(),
                    {[this](int i) { list_->Delete(i); },
                     [this] { list_->Add(std::make_unique<payrolldata::Type_ZarucMzd_obj>()); }, write});
  return payrolldata::NoteListSave(watch_, *list_, list_->SaveAll());
}

// The viewed table has no file behind it; an edited one without a file
// name would have nowhere to go, so it stays out of edit mode.
bool TZarucMzdKovraRoluj::LockData() {
  return kind_ != 2 ||
         (!list_->GetFileName().empty() && TakeListsForEdit(*this, watch_, payrolldata::ListEditSteps(*list_)));
}
// Mirrors LockData: kind 1 began no edit, so there is none to end and it reports success.
bool TZarucMzdKovraRoluj::UnlockData() { return kind_ != 2 || list_->EndEdit(); }

// A zero rate is refused only when messages are shown; a silent check accepts it. An emptied
// hourly cell becomes "0.00", reads as 0 and is therefore refused with the message.
void TZarucMzdKovraRoluj::CheckEditedCell(int, int row, bool show_messages, std::string& message, bool& accepted,
                                          const std::string& alias, std::string& text, const tableview::TRolTexts&,
                                          const tableview::TRolTexts&) {
  accepted = true;
  text = core::TrimSpaces(text);
  if (alias == "ZSzH") {
    if (text.empty()) text = "0.00";
    const double rate = RateValue(text);
    if (!(rate > 0) && show_messages) {
      message = "Chyba - hodinová sazba nemůže být nulová !";
      core::ShowInfoBox(message, 'E');
      accepted = false;
    }
    // The shorter weeks follow the typed rate at once.
    if (Form) {
      // Written straight into the grid because the list still holds the old rate until
      // SaveChanges, so GetCellText could not supply the new values. Both use
      // GuaranteedHourlyRateText, which keeps the shown figures consistent. This runs even when
      // the rate was refused.
      for (int kind = 2; kind <= 4; ++kind) {
        const int col = ColumnIndexByName(std::to_string(kind) + "ZSzH") + 1;
        if (col > 0) Form->Stringgrid->SetCells(col, row, GuaranteedHourlyRateText(WeeklyHoursOfKind(kind), rate));
      }
    }
    return;
  }
  if (alias == "ZSzM") {
    if (text.empty()) text = "0";
    if (!(RateValue(text) > 0) && show_messages) {
      message = "Chyba - měsíční sazba nemůže být nulová !";
      core::ShowInfoBox(message, 'E');
      accepted = false;
    }
    return;
  }
  if (alias == "ZSkup") GradeColumnZeroWarning(text, show_messages);
}

void OpenGuaranteedWageTable(const std::string& form_key, bool read_only, const std::string& parameter_text,
                             int kind, tableview::TExtTableIndexFilter* table_view, core::TObject* selection,
                             int mode) {
  // Checked before the state is touched, so a wrong kind creates no screen. The kind also selects
  // the list built in the constructor and whether LockData takes an edit.
  if (kind != 1 && kind != 2) {
    core::ShowInfoBox("Interní chyba - tabulka zaručené mzdy spuštěna s nesprávným parametrem", 'W');
    return;
  }
  auto& st = GuaranteedState();
  if (!CreateScreen(st, kGuaranteedWageTitle, table_view,
                    [kind](auto* view) { return std::make_unique<TZarucMzdKovraRoluj>(view, kind); }))
    return;
  TZarucMzdKovraRoluj& s = *st.screen;
  s.DeclareColumns(params::CompanyParams().HasWageClassification());
  // Kind 1 is view-only whatever the caller's flag or the user's rights, in step with LockData,
  // which takes no edit for it.
  const bool view_only =
      kind == 1 || read_only || !CodeListMayEdit();
  Build(s, form_key, kGuaranteedWageTitle, view_only, parameter_text, mode, selection);
  (void)s.ShowModalAndSave();
}

bool CloseGuaranteedWageTable() { return CloseScreen(GuaranteedState()); }
TZarucMzdKovraRoluj* GuaranteedWageScreen() { return GuaranteedState().screen.get(); }

}  // namespace pel::codelists
