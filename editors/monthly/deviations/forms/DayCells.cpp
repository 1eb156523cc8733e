#include "editors/monthly/deviations/forms/DayCells.h"

#include <optional>

#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "editors/monthly/deviations/engine/DayCellRules.h"
#include "editors/monthly/deviations/engine/DayPickLists.h"
#include "editors/monthly/deviations/engine/DeviationRows.h"
#include "params/company/TParam.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::editors::deviations {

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
  if (alias == "MPrDatum") {
    THourDayCellInput in{.day = text, .code = cell(kOdKod), .hours = cell(kHod), .year = s.year, .month = s.month_no,
                         .shown = shown, .fill = true, .sick_days_type = 0};
    std::string p902;
    double value = 0;
    if (params::CompanyParams().GetItemByKey("P902", p902, value)) in.sick_days_type = static_cast<int>(value);
    std::optional<std::string> hours;
    if (!CheckHourDayCell(in, s.employee, s.month, hours, message)) return false;
    if (hours) put(kHod, *hours);
    return true;
  }
  const bool end_cell = alias == "DenKo";
  const int own = end_cell ? kDenKo : kDenZa;
  TDayCellInput in;
  in.end_cell = end_cell;
  in.start = end_cell ? cell(kDenZa) : text;
  in.end = end_cell ? text : cell(kDenKo);
  in.code = cell(kOdKod);
  in.zvl = std::atoi(cell(kZvlDN).c_str());
  in.year = s.year;
  in.month = s.month_no;
  in.days_in_month = s.days;
  in.shown = shown;
  in.enable = in.clear = true;
  in.in_pick_list = s.screen.IsValueInPickList(s.grid_column(own), row - 1, text);
  TDayCellEffects fx;
  if (!CheckDayCell(in, s.employee, s.month, fx, message)) return false;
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
  if (!s.screen.Form || s.month == nullptr) return column_list;
  ui::TKovraGrid& g = *s.screen.Form->Stringgrid;
  const auto cell = [&](int column) {
    const int gc = s.grid_column(column);
    return gc > 0 ? g.GetCells(gc, row) : std::string();
  };
  if (core::TrimSpaces(cell(kOdKod)).empty()) {
    core::ShowInfoBox("Chyba nenaplněn kód odchylky.", 'W');
    return column_list;
  }
  const int column = alias == "DenZa" ? kDenZa : alias == "DenKo" ? kDenKo : kMPrDatum;
  list = DayPickList({.column = column, .code = cell(kOdKod), .start = cell(kDenZa), .zvl = cell(kZvlDN),
                      .hours = cell(kHod)},
                     *s.month, message);
  return &list;
}

}  // namespace pel::editors::deviations
