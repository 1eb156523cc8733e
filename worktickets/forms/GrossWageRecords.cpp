/*
 * Builds and shows a read-only grid of gross wage records, either for the employee picked in the
 * caller's list or for everybody. ShowView checks the caller's data, finds the employee and his
 * group, creates the screen and runs it modally. The screen object lives in one slot of the
 * application context, which the opening, closing and getter functions share. Its constructor
 * settles which records are shown and totals them, so the caption, the frames and the cells can
 * rely on that choice later.
 */
#include "worktickets/forms/GrossWageRecords.h"

#include <QCheckBox>
#include <QLocale>
#include <cmath>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "mainwindow/frames/FrameDolni.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/files/TCommonException.h"
#include "platform/bytes/computed_items.h"
#include "tableview/engine/SelectedEmployees.h"
#include "tableview/forms/ScreenState.h"

namespace pel::worktickets::forms {

namespace {

constexpr const char* kOpeningTitle = "Aktualizace souboru měsíčních položek - časové odchylky";

// One slot serves both the single-employee form and the form over all employees, so opening either
// replaces a screen left by the other.
struct TViewState {
  std::unique_ptr<TVypVHmzKovraRoluj> screen;
};
TViewState& GrossWageRecordsViewState() { return base::CurrentAppContext().LayerState<TViewState>(); }

void ShowView(const std::string& table_code, const std::string& parameter_text,
              tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode, int source_kind,
              bool all) {
  TViewState& st = GrossWageRecordsViewState();
  try {
    (void)params::CompanyParams();
    // The cast gives null for a view of another class. One employee's list refuses that, while the
    // list of all employees accepts it and comes out empty.
    auto* view = dynamic_cast<TWtTableIndexFilter*>(caller_view);
    if (caller_view == nullptr) {
      core::ShowInfoBox(kNoDataSent, 'E');
      return;
    }
    payrolldata::THrubeMzdyZam* group = nullptr;
    master::Type_Kmen_obj* employee = nullptr;
    if (!all) {
      if (view == nullptr || !view->GrossWages) {
        core::ShowInfoBox(kNoGrossWages, 'E');
        return;
      }
      const std::vector<std::int32_t>& chosen = tableview::SelectedEmployees().numbers;
      // With no selection the search falls back to personal number 1; with numbers 15 and 20
      // selected, only 15 is used.
      const std::int32_t n = chosen.empty() ? 1 : chosen.front();
      employee = caller_view->EOLKmen ? caller_view->EOLKmen->FindByPersonalNumber(n) : nullptr;
      if (employee == nullptr) {
        core::ShowInfoBox("Data zaměstnance s označením: " + std::to_string(n) + " nelze zobrazit.!!!", 'W');
        return;
      }
      // Groups are found by the internal employee id, not by the personal number, so the master
      // record has to be looked up first.
      group = view->GrossWages->FindById(employee->EmployeeId());
      if (group == nullptr) {
        core::ShowInfoBox("Zaměstnanec os.čis. " + std::to_string(n) + " nemá data hrubých mezd .!!!", 'W');
        return;
      }
    }
    // The screen keeps the view, the group and the employee as plain pointers, so the caller's
    // data has to outlive it.
    st.screen = std::make_unique<TVypVHmzKovraRoluj>(view, all, source_kind, group, employee);
  } catch (const base::TCommonException& e) {
    st.screen.reset();
    ShowOpeningFailure(kOpeningTitle, e.what());
    return;
  } catch (const std::exception&) {
    st.screen.reset();
    ShowOpeningFailure(kOpeningTitle, {});
    return;
  }
  TVypVHmzKovraRoluj& s = *st.screen;
  s.DeclareColumns();
  s.SetMinFormWidth(750);
  const int limit = all ? s.Rows().RecordCount() + 1 : 22;
  s.BuildForm(table_code, "Kovradesk", s.Caption(), false, limit, true, false, true, 1, 1, parameter_text, mode,
              selection, tableview::TFrameOptions{1, 1, 1, 0, 1, 0}, s.FrameSettings(), 50000, true);
  if (s.Form) {
    s.Form->FReadOnly = true;
    // The rows are gross-wage records: ended employees are not on offer.
    if (auto* ended = s.Form->findChild<QCheckBox*>(QStringLiteral("ChbFiltrujZrusene"))) ended->hide();
  }
  (void)s.ShowModalAndSave();
}

}  // namespace

TVypVHmzKovraRoluj::TVypVHmzKovraRoluj(TWtTableIndexFilter* data, bool all, int source_kind,
                                       payrolldata::THrubeMzdyZam* group, master::Type_Kmen_obj* employee)
    : TKovraRol(tableview::TKovraRolArgs::Create(-1, tableview::FilterClassOf<tableview::TExtTableIndexFilter>(),
                                                 data, false, true)),
      data_(data),
      all_(all),
      source_kind_(source_kind),
      employee_(employee),
      rows_(group) {
  // In this mode group is null. Without groups from the caller an empty collection is made
  // instead, so rows_ can be used below without a check.
  if (all_) {
    collected_ = data_ != nullptr && data_->GrossWages ? payrolldata::CollectDetailRecords(*data_->GrossWages)
                                                       : std::make_unique<payrolldata::THrubeMzdyZam>(false);
    rows_ = collected_.get();
  }
  // Must follow the choice of rows_ above, because it works on the chosen collection;
  // FrameSettings later reads the totals from the same object.
  rows_->SumAmountAndHours(all_);
  // In one employee's group one record is not listed: 5 records give 4 rows, and an empty group
  // gives 0 instead of -1. GetCellText shifts its index to match.
  RowSource = [this] { return all_ ? rows_->RecordCount() : std::max(rows_->RecordCount() - 1, 0); };
}

// The form calls back into this object for rows and cells, so it is freed while the members still
// exist.
TVypVHmzKovraRoluj::~TVypVHmzKovraRoluj() { FreeForm(); }

std::string TVypVHmzKovraRoluj::Caption() const {
  const std::string what = source_kind_ == 1 ? "Přehled vět vypočtených z pracovního lístku v Dazud za "
                                             : "Přehled vět vypočtených z pracovního lístku z výroby za ";
  if (all_) return what + "všechny zaměstnance";
  // employee_ is null in the list of all employees, so it may be used only after the return above.
  return what + "zaměstnance : " + employee_->FullName(false) + " os.čis. : " +
         std::to_string(static_cast<std::int32_t>(employee_->ItemValue("Y1a"))) + " ( id: " +
         std::to_string(employee_->EmployeeId()) + " )";
}

void TVypVHmzKovraRoluj::DeclareColumns() {
  // The ident doubles as the key by which GetCellText reads the value, so the two have to stay in
  // step.
  const auto column = [&](const char* ident, const char* header, const char* hint, int length, const char* mask,
                          int width, bool text, bool summed) {
    AddColumn(ui::TSloupecRol::Create(ident, header, mask, width, text ? 0 : 1, ident, text ? 1 : 0, length, false,
                                      0, 228, nullptr, hint, "", nullptr, false, false));
    Columns.Items(Columns.Count() - 1)->Summed = summed;
  };
  column("Y1b", "Útvar", "Útvar", 7, "!999990", 60, false, false);
  if (all_) {
    column("Y1a", "Os.Číslo", "Osobní číslo zaměstnance", 7, "!000000", 60, false, false);
    column("Jmeno", "Příjmení a Jméno", "Příjmení a jméno zaměstnance", 29, "!Cccccccccccccccccccccccccccc", 200,
           true, false);
  }
  column("Hm009", "Druh  mzdy", "Druh mzdy", 3, "!99", 50, false, false);
  column("Hm011", "Kč", "Částka mzdové položky", 8, "!#######", 120, false, true);
  // Hours are totalled only for a single employee, the same condition under which FrameSettings
  // shows its hours total.
  column("Hm012", "Hod", "Hodiny", 8, "!#######", 120, false, !all_);
  if (source_kind_ == 1) column("Hm013", "Stř.", "Středisko", 8, "!#######", 120, false, true);
  else column("Hm008", "Dny", "Dny", 8, "!#######", 120, false, true);
}

// The returned pointer belongs to this object and is replaced by the next call, so a caller must
// not keep it across calls.
const core::TParamFramu* TVypVHmzKovraRoluj::FrameSettings() {
  const std::string amount = std::to_string(rows_->AmountTotal);
  // Twelve significant digits hide the rounding noise of floating-point sums: 167.50000000000003
  // is shown as 167.5, with the decimal sign of the system locale.
  const std::string hours = QLocale::system().toString(rows_->HoursTotal, 'g', 12).toStdString();
  frames_ = std::make_unique<core::TParamFramu>();
  frames_->AddSettings(nullptr, nullptr, nullptr, nullptr,
                       std::make_unique<mainwindow::TFDolniNastav2>(
                           "Celkem Kč:", all_ ? "" : "Celkem hod.", amount, all_ ? "" : hours, true, !all_, false,
                           false, true, !all_, true, !all_, -1, -1),
                       nullptr, nullptr);
  return frames_.get();
}

namespace {

// The columns that are the employee's items, not the gross wage's: over all
// employees each row's own employee answers them; in one employee's list
// only the department (Útvar) comes from him.
struct TEmployeeColumn {
  bool in_own_list = false;
};

constexpr auto kEmployeeColumns = platform::MakeComputedItems<TEmployeeColumn>({
    {"Y1b", {.in_own_list = true}},
    {"Y1a", {}},
    {"Jmeno", {}},
});

}  // namespace

void TVypVHmzKovraRoluj::GetCellText(int row, int col, std::string& text) {
  text.clear();
  const std::string& key = Columns.Items(col)->Ident;
  // Grid row 0 is record 1 in one employee's list and record 0 in the list of all, as RowSource
  // counts them.
  const int record = all_ ? row : row + 1;
  double value = 0;
  const auto* employee_column = kEmployeeColumns.Find(key);
  if (!all_ && employee_column != nullptr && employee_column->fn.in_own_list) {
    text = core::TrimSpaces(employee_->ItemText(key));
    return;
  }
  if (all_ && employee_column != nullptr) {
    std::string id_text;
    (void)rows_->GetRowItemByKey(record, "Hm000", 0, value, id_text);
    // The id arrives as a double, so it is rounded rather than cut: 1233.9999 still finds employee
    // 1234. Without a master list or a match the cell stays empty.
    master::Type_Kmen_obj* e =
        data_ != nullptr && data_->EOLKmen ? data_->EOLKmen->FindById(static_cast<std::int32_t>(std::lround(value)))
                                           : nullptr;
    if (e != nullptr) text = core::TrimSpaces(e->ItemText(key));
    return;
  }
  (void)rows_->GetRowItemByKey(record, key, 0, value, text);
  text = core::TrimSpaces(text);
}

void TVypVHmzKovraRoluj::OpenRelatedForm(int unit, bool editable, tableview::TExtTableIndexFilter* data,
                                         tableview::THrprik* form, int mode, const std::string& alias) {
  PassRelatedForm(unit, editable, data, form, mode, alias);
}

void TVypVHmzKovraRoluj::PickObjectToCellText(core::TObject*, const std::string&, std::string& text) { text.clear(); }

// The unnamed flag is the caller's read-only wish; it is not needed, because ShowView makes the
// form read-only in any case.
void ShowGrossWageItemsOfEmployee(const std::string& table_code, bool, const std::string& parameter_text,
                                  tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode,
                                  int source_kind) {
  ShowView(table_code, parameter_text, caller_view, selection, mode, source_kind, false);
}

void ShowGrossWageItemsAll(const std::string& table_code, bool, const std::string& parameter_text,
                           tableview::TExtTableIndexFilter* caller_view, core::TObject* selection, int mode,
                           int source_kind) {
  ShowView(table_code, parameter_text, caller_view, selection, mode, source_kind, true);
}

bool CloseGrossWageItemsOfEmployee() { return tableview::CloseScreen(GrossWageRecordsViewState().screen); }
bool CloseGrossWageItemsAll() { return tableview::CloseScreen(GrossWageRecordsViewState().screen); }
TVypVHmzKovraRoluj* GrossWageItemsScreen() { return GrossWageRecordsViewState().screen.get(); }

}  // namespace pel::worktickets::forms
