/*
 * Copies a finished month view into the lower frame's labels, day marks, holiday balances and day
 * cells, and works out nothing about the month itself.
 */
#include "editors/monthly/deviations/forms/MonthPanelFrame.h"

#include <QLabel>

#include "mainwindow/frames/FrameDolni3S.h"
#include "tableview/engine/GridSums.h"

namespace pel::editors::deviations {

namespace {

QColor PanelColour(TPanelColour c) {
  switch (c) {
    case TPanelColour::Blue:
      return {0, 0, 255};
    case TPanelColour::Red:
      return Qt::red;
    case TPanelColour::Black:
      break;
  }
  // Black leaves the switch to end here, as does a value outside the enumeration.
  return Qt::black;
}

}  // namespace

void DrawMonthPanel(mainwindow::TFrameDolni3S& panel, const TMonthPanelView& v, bool one_employee) {
  const auto put = [](QLabel* l, const std::string& text) { l->setText(QString::fromStdString(text)); };
  if (one_employee) {
    panel.LOdchCount->hide();
    if (panel.LbOdch != nullptr) panel.LbOdch->hide();
  } else {
    put(panel.LOdchCount, v.stored_count);
  }
  put(panel.LPracSt, v.work_status);
  put(panel.LKat, v.category);
  put(panel.LSpecPP, v.activity_spec);
  put(panel.LDruhCin, v.activity);
  put(panel.LbDPP, v.agreement_hours);
  // The empty range 0 to -1 with an empty text comes before the loop, so that marks of the
  // employee drawn before do not remain when the new one has none. A first day of 0 in the view
  // means there is no such mark.
  panel.SetDayMarks(0, -1, "", Qt::red);
  for (const TPanelMarks* marks : {&v.maternity, &v.parental})
    if (marks->first != 0) panel.ShowDayMarks(marks->first, marks->last, marks->text, PanelColour(marks->colour));
  if (v.computed) {
    put(panel.LbDovolena, tableview::FormatGeneralFloat(v.this_year));
    put(panel.LbDnyPredLonska, tableview::FormatGeneralFloat(v.old_days));
    if (v.previous_years_shown) put(panel.LbHodLonska, tableview::FormatGeneralFloat(v.previous_years));
  } else {
    panel.SetHolidayBalances(v.this_year, v.previous_years, v.old_days);
  }
  for (int i = 0; i < mainwindow::TFrameDolni3S::kDays; ++i) {
    const TPanelDay& d = v.days[static_cast<std::size_t>(i)];
    if (!d.shown) {
      panel.ShowDay(i, false);
      continue;
    }
    panel.SetDay(i, PanelColour(d.fill), d.hatched ? Qt::DiagCrossPattern : Qt::SolidPattern, PanelColour(d.number),
                 d.ratio, d.hint, d.no_meal_voucher);
  }
  if (v.paternity_mark) panel.ShowPaternityMark(*v.paternity_mark);
  // The deviation screen hides PMes when no employee is selected, so drawing has to bring it back.
  if (panel.PMes->isHidden()) panel.PMes->show();
}

}  // namespace pel::editors::deviations
