/*
 * Applies the engine's day and code rules to one row of a deviation grid. The row's cells are
 * gathered into an input struct, a rule function judges it, and the effects it answers are written
 * back as values, editable flags and pick lists. Two row numberings meet here: the grid's cells
 * take `row`, the screen's cell settings take `row - 1`. Engine columns pass through grid_column,
 * and a column that is not shown reads as empty and is skipped when written.
 */
#include "editors/monthly/deviations/forms/DayCells.h"

#include <exception>
#include <optional>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/CodeRowSetup.h"
#include "editors/monthly/deviations/engine/DayCellRules.h"
#include "editors/monthly/deviations/engine/DeviationChecks.h"
#include "editors/monthly/deviations/engine/DayPickLists.h"
#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "params/company/TParam.h"
#include "records/calendar/RocKal.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::editors::deviations {

namespace {

// The DZ or DK cell of grid row `row` holding `text`, with the row's other
// cells as the grid holds them.
TDayCellInput DayCellInput(const TDayCellScreen& s, bool end_cell, int row, const std::string& text) {
  // Dereferences the form, so a caller must have tested screen.Form first, as both do.
  ui::TKovraGrid& g = *s.screen.Form->Stringgrid;
  const auto cell = [&](int column) {
    const int gc = s.grid_column(column);
    return gc > 0 ? g.GetCells(gc, row) : std::string();
  };
  TDayCellInput in;
  in.end_cell = end_cell;
  // The cell being checked comes from `text`, its partner from the grid. Checking DK with "12"
  // while DZ holds "10" gives start "10" and end "12", whatever the grid still has in DK.
  in.start = end_cell ? cell(kDenZa) : text;
  in.end = end_cell ? text : cell(kDenKo);
  in.code = cell(kOdKod);
  // An empty or non-numeric cell counts as 0.
  in.zvl = std::atoi(cell(kZvlDN).c_str());
  in.year = s.year;
  in.month = s.month_no;
  in.days_in_month = s.days;
  in.in_pick_list = s.screen.IsValueInPickList(s.grid_column(end_cell ? kDenKo : kDenZa), row - 1, text);
  in.one_employee = s.one_employee;
  return in;
}

}  // namespace

bool CheckLoadedDayCell(const TDayCellScreen& s, const std::string& alias, int row, const std::string& text,
                        std::string& message) {
  message.clear();
  // Other columns pass unchecked, as does any cell while there is no form.
  if (!s.screen.Form || (alias != "DenZa" && alias != "DenKo")) return true;
  TDayCellInput in = DayCellInput(s, alias == "DenKo", row, text);
  in.enable = true;
  TDayCellEffects fx;
  if (!CheckDayCell(in, s.employee, s.month, fx, message)) return false;
  // A loaded row keeps its values; only the cells its days open are opened.
  const auto open = [&](int column) {
    // Passes only true: a loaded day can open a cell but does not close one.
    if (const int gc = s.grid_column(column); gc > 0) s.screen.SetCellEditable(gc, row - 1, true);
  };
  if (fx.end_editable) open(kDenKo);
  if (fx.hours_editable) open(kHod);
  return true;
}

bool CheckTypedDayCell(const TDayCellScreen& s, const std::string& alias, int row, std::string& text, bool shown,
                       std::string& message) {
  message.clear();
  if (!s.screen.Form) return true;
  ui::TKovraGrid& g = *s.screen.Form->Stringgrid;
  const auto cell = [&](int column) {
    const int gc = s.grid_column(column);
    return gc > 0 ? g.GetCells(gc, row) : std::string();
  };
  const auto put = [&](int column, const std::string& value) {
    if (const int gc = s.grid_column(column); gc > 0) g.SetCells(gc, row, value);
  };
  const auto open = [&](int column) {
    if (const int gc = s.grid_column(column); gc > 0) s.screen.SetCellEditable(gc, row - 1, true);
  };
  // Den(Datum) has its own rule, which can change only the hours cell; DZ and DK share the one
  // further down.
  if (alias == "MPrDatum") {
    THourDayCellInput in{.day = text, .code = cell(kOdKod), .hours = cell(kHod), .year = s.year, .month = s.month_no,
                         .shown = shown, .fill = true, .sick_days_type = 0};
    std::string p902;
    // Without a P902 parameter the type stays 0; a fractional value is cut to its whole part.
    double value = 0;
    if (params::CompanyParams().GetItemByKey("P902", p902, value)) in.sick_days_type = static_cast<int>(value);
    std::optional<std::string> hours;
    if (!CheckHourDayCell(in, s.employee, s.month, hours, message)) return false;
    // No value leaves the hours alone, while a present but empty one would clear them.
    if (hours) put(kHod, *hours);
    return true;
  }
  // An alias other than MPrDatum and DenKo is treated as the start cell.
  const bool end_cell = alias == "DenKo";
  TDayCellInput in = DayCellInput(s, end_cell, row, text);
  in.shown = shown;
  in.enable = in.clear = true;
  TDayCellEffects fx;
  if (!CheckDayCell(in, s.employee, s.month, fx, message)) return false;
  // Goes back through `text`, not into the grid, since the grid stores `text` after this check.
  if (fx.start) text = *fx.start;
  if (fx.end_editable) open(kDenKo);
  if (fx.hours_editable) open(kHod);
  if (fx.hours) put(kHod, *fx.hours);
  if (fx.zvl) put(kZvlDN, *fx.zvl);
  // A new start asks for its end again, unless the start was the end.
  if (!end_cell && !fx.start) put(kDenKo, std::string());
  return true;
}

const std::vector<std::string>* DayCellPickList(const TDayCellScreen& s, const std::string& alias, int row,
                                                const std::vector<std::string>* column_list,
                                                std::vector<std::string>& list, std::string& message) {
  message.clear();
  // Also guards the dereference of the month below.
  if (!s.screen.Form || s.month == nullptr) return column_list;
  ui::TKovraGrid& g = *s.screen.Form->Stringgrid;
  const auto cell = [&](int column) {
    const int gc = s.grid_column(column);
    return gc > 0 ? g.GetCells(gc, row) : std::string();
  };
  // The days offered depend on the code, so a row without one gets a notice and the column's own
  // list.
  if (core::TrimSpaces(cell(kOdKod)).empty()) {
    core::ShowInfoBox("Chyba nenaplněn kód odchylky.", 'W');
    return column_list;
  }
  const int column = alias == "DenZa" ? kDenZa : alias == "DenKo" ? kDenKo : kMPrDatum;
  list = DayPickList({.column = column, .code = cell(kOdKod), .start = cell(kDenZa), .zvl = cell(kZvlDN),
                      .hours = cell(kHod)},
                     *s.month, message);
  // Points at the caller's vector, which must live as long as the answered list is in use.
  return &list;
}

int WorkingDaysOfMonth(int year, int month) {
  try {
    const auto calendar = records::TRocKalData_obj::Create(year, false);
    // A missing calendar and a thrown std::exception both give 0, which a caller cannot tell from
    // a month without working days.
    return calendar ? calendar->WorkingDaysInMonth(month) : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

bool CheckCodeCell(const TDayCellScreen& s, int row, const std::string& text, const TCodeCellCheck& how,
                   std::set<std::vector<std::string>>& lists, std::string& message) {
  message.clear();
  const std::string t = core::TrimSpaces(text);
  // An emptied code is accepted and the row keeps its present setup.
  if (t.empty() || !s.screen.Form) return true;
  // A code the deviation code list does not hold is refused when typed as
  // well: the checks before the computation would refuse it ("Chybný kód
  // časové odchylky") and the month would not be computed.
  if (!how.in_pick_list) {
    message = "Hodnota kódu odch. není povolena.";
    if (how.shown) core::ShowInfoBox(message, 'W');
    return false;
  }
  const int code = std::atoi(t.c_str());
  const TWorkingMonthMaster& k = s.employee;
  // The second check runs only if the first passes, so the message belongs to the first refusal.
  if (!CheckWorkStatusForDeviations(code, k.work_status, how.shown, message) ||
      !CheckDeviationCodeForEmployee(code, k.category, k.activity, how.shown, message))
    return false;
  if (!how.apply) return true;
  // Only informs: its text goes into a local string and the code is accepted whatever comes out.
  if ((code == 9 || code == 1009) && how.shown && s.month != nullptr) {
    std::string info;
    CheckHolidayEntitlement(*s.month, true, code, 0, info);
  }
  const TCodeRowSetup setup = CodeRowSetup(
      {.code = code, .year = s.year, .month = s.month_no, .days_in_month = s.days, .working_days = how.working_days,
       .clear = how.clear},
      k, s.month);
  if (!setup.applies) return true;
  ui::TKovraGrid& g = *s.screen.Form->Stringgrid;
  // Emptying comes before the value so that value_if_empty sees the cleared cell. A cell holding
  // "8" with a conditional value "1" keeps "8", but becomes "1" if it is also emptied.
  const auto apply = [&](int column, const TCodeCell& cell) {
    const int gc = s.grid_column(column);
    if (gc <= 0) return;
    if (cell.emptied) g.SetCells(gc, row, std::string());
    if (cell.value && (!cell.value_if_empty || core::TrimSpaces(g.GetCells(gc, row)).empty()))
      g.SetCells(gc, row, *cell.value);
    // Set in both directions, so a new code can close cells that the previous one had opened.
    s.screen.SetCellEditable(gc, row - 1, cell.editable);
    // Equal lists are stored once and shared between cells. Elements of a std::set stay at their
    // address when others are inserted, so pointers given out earlier remain valid as long as the
    // set keeps them.
    if (cell.pick_list) s.screen.SetCellPickList(gc, row - 1, &*lists.insert(*cell.pick_list).first);
  };
  apply(kDenZa, setup.start);
  apply(kDenKo, setup.end);
  apply(kMPrDatum, setup.hour_day);
  apply(kHod, setup.hours);
  apply(kDnu, setup.days);
  apply(kZvlDN, setup.zvl);
  return true;
}

}  // namespace pel::editors::deviations
